// CDebuggerModuleView: the page of a source window that shows one module
// read-only, with the state bits of each line; the stop's line carries the
// current-line bits (1 and 4) and is kept in sight. An 18-pixel margin on
// the left shows bitmap 3150 on a breakpoint line, 3151 on the current
// line and 3152 on a line that is both (purple transparent); nothing is
// drawn there while no breakpoint exists anywhere and no line is current.
// A double click in the margin toggles the clicked line's breakpoint
// (command 8105 to the main frame). While the program is stopped, resting
// the mouse on a word shows its value in a tip, asked of the engine
// (request 9, kind 1); moving within that word asks nothing more.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/framework/gdi_object.h"
#include "host/framework/view.h"

namespace vorn::debugger {

class CDebuggerModuleView : public CView {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDebuggerModuleView)

 public:
  // Line-state bits.
  static constexpr uint8_t kCurrentLine = 0x1, kBreakpointLine = 0x2, kCurrentLineShown = 0x4;

  // Reads the file (lines of the system code page) and records its time;
  // false, and nothing changed, when it cannot be read. Nothing is ever
  // written or created.
  bool LoadFile(const std::u16string& path);
  // Whether the file changed on disk after it was read: its time now is
  // later than the recorded one (equal times are no change; no record, no
  // change). A view that takes the focus reads a changed file again, with
  // its breakpoint marks and the stop's line.
  bool FileChangedOnDisk() const;
  // The recorded time moves back by that many seconds (the test hook's
  // way to make a file written in the same second count as newer).
  void AgeRecordedTime(int seconds);
  const std::u16string& FileName() const { return file_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  const std::u16string& LineText(int32_t line) const;  // 1-based
  uint8_t LineState(int32_t line) const;

  // Marks the line (the first executable one at or after it) and answers it.
  int32_t ShowCurrentLine(int32_t line);
  void ClearCurrentLine();
  // Sets or clears the breakpoint bit of a line of the file.
  void SetBreakpointMark(int32_t line, bool on);
  void ClearBreakpointMarks();
  int32_t CurrentLine() const { return current_; }
  // The first line at or after `line` (-1: the caret's, which then moves
  // there) that can hold a breakpoint: by the engine's list of the file
  // when the store has it, else by reading the text.
  int32_t NextExecutableLine(int32_t line);
  // The mark the margin shows for a line: 3150-3152, or 0.
  UINT MarkOf(int32_t line) const;
  static constexpr int kMarginWidth = 18, kRowHeight = 16;
  // The line under a point of the client area (0 below the last line).
  int32_t LineAt(int y) const;
  // The text search (the Find dialog's state): flags 1 a match was found,
  // 2 the search covers the text from a boundary (reaching the other end
  // ends it), 4 backward, 8 match case, 16 whole words; the counter of
  // replacements stays 0 (nothing is ever replaced); the text at most 79
  // characters.
  struct SearchState {
    uint32_t flags = 96;
    int32_t counter = 0;
    std::u16string text;
  };
  SearchState search;
  static constexpr uint32_t kFound = 1, kCovered = 2, kBackward = 4, kMatchCase = 8, kWholeWords = 16;
  static constexpr size_t kSearchTextChars = 79;
  // The word around the caret: at most 256 characters up to blanks, tabs
  // or one of |<>?,"';/*+=()^&{} (the point is part of a word), cut to 79.
  std::u16string WordAtCaret() const;
  // Finds the next occurrence from the caret; `box` shows a message (its
  // text and style) and answers the button. True when a match was found
  // (it becomes the selection and the caret goes to it).
  bool FindNext(const std::function<int(const std::u16string& text, UINT style)>& box);
  bool AtTextStart() const { return caret_ == 1 && caretColumn_ == 1; }
  bool AtTextEnd() const;
  int32_t CaretColumn() const { return caretColumn_; }
  void SetCaret(int32_t line, int32_t column);
  void CancelSelection();
  // The selection's line, first column and length (line 0: none).
  int32_t SelectionLine() const { return selLine_; }
  int32_t SelectionColumn() const { return selColumn_; }
  int32_t SelectionLength() const { return selLength_; }

  // The text a watch can be made of: the selected text (its line, at most
  // 1000 characters) while the caret is on a line that is not empty, when
  // it starts with a letter; else empty (commands 8185 and 8080).
  std::u16string ExpressionAtCursor() const;

  // The tip for the word under the point (nothing outside the text).
  void ShowValueTip(POINT point);
  const std::u16string& TipText() const { return tipText_; }
  // The x where a column of a line starts.
  int TextX(int32_t line, int32_t column) const;
  int32_t TipRequests() const { return tipRequests_; }
  int32_t CaretLine() const { return caret_; }
  void SetCaretLine(int32_t line);
  int32_t TopLine() const { return top_; }
  // Scrolls so that the line is in the middle (top line at least 1).
  void CenterLine(int32_t line);

  void OnDraw(CDC* dc) override;

 private:
  int32_t VisibleRows() const;
  LRESULT OnButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnDoubleClick(WPARAM, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM lParam);
  void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam);
  void EnsureTip();
  // The column under x of a line (1-based; 0 left of the text).
  int32_t ColumnAt(int32_t line, int x) const;
  void LoadMarks();

  // Where the text matches from (line, column), looking one way.
  bool Search(int32_t fromLine, int32_t fromColumn, int32_t toLine, bool backward, int32_t& line, int32_t& column) const;
  bool MatchesAt(const std::u16string& text, size_t at) const;

  std::optional<std::tm> fileTime_;
  int32_t caretColumn_ = 1;
  int32_t selLine_ = 0, selColumn_ = 0, selLength_ = 0;
  HWND tip_ = nullptr;
  RECT tipRect_{};
  int32_t tipLine_ = 0;
  std::u16string tipText_;
  int32_t tipRequests_ = 0;
  bool buttonDown_ = false;
  CBitmap marks_[3];
  bool marksLoaded_ = false;

  std::u16string file_;
  std::vector<std::u16string> lines_;
  std::vector<uint8_t> states_;
  int32_t current_ = 0;
  int32_t caret_ = 1;
  int32_t top_ = 1;
};

}  // namespace vorn::debugger
