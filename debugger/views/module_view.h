// CDebuggerModuleView: the page of a source window, a source editor (the
// edit kernel and its view, keys through the editor's key map) showing one
// module that is never written back. The editor's line attributes carry
// the line-state bits: 1 highlight (the stop's line in the editor's
// highlight colours), 2 breakpoint, 4 current line; the stop's line is
// kept in sight. An 18-pixel margin on the left shows bitmap 3150 on a
// breakpoint line, 3151 on the current line and 3152 on a line that is
// both (purple transparent), painted by the editor's line-fill hook;
// nothing is drawn there while no breakpoint exists anywhere and no line
// is current. A double click in the margin toggles the clicked line's
// breakpoint (command 8105 to the main frame). While the program is
// stopped, resting the mouse on a word shows its value in a tip, asked of
// the engine (request 9, kind 1; moving within that word asks nothing
// more); a text selected with the mouse is asked as it stands (kind 0)
// and becomes the expression a watch is made of (8185).
// The file is loaded as the debugger's editor loads it: a file another
// page shows already is a second view of that text (nothing read again);
// lines longer than the editor's maximum raise it by 128 characters a try
// up to 4096, beyond that string 34100 says why the text stays empty.
// Over the margin the mouse shows cursor 201; files dropped on the window
// go to the main frame, which opens them.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/framework/view.h"

namespace vorn::editor {
class CScrivoEditWindow;
}

namespace vorn::debugger {

class CDebuggerSourcePane;

class CDebuggerModuleView : public CView {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDebuggerModuleView)

 public:
  CDebuggerModuleView();
  ~CDebuggerModuleView() override;

  // Line-state bits.
  static constexpr uint8_t kCurrentLine = 0x1, kBreakpointLine = 0x2, kCurrentLineShown = 0x4;
  // The editor's state after a load: 2 loaded (or a second view), 1024 the
  // file is read-only, 2048 it was opened for reading.
  static constexpr uint32_t kStateLoaded = 2, kStateReadOnly = 1024, kStateOpenedForReading = 2048;

  // Loads the file into the editor (lines of the system code page) and
  // records its time; false, and the editor empty, when it cannot be read
  // or a line is too long even for the longest editor line. Nothing is
  // ever written or created.
  bool LoadFile(const std::u16string& path);
  uint32_t EditorState() const { return editorState_; }
  // How many times the last load raised the line limit.
  int LoadRetries() const { return loadRetries_; }
  // Whether the file changed on disk after it was read: its time now is
  // later than the recorded one (equal times are no change; no record, no
  // change). A view that takes the focus reads a changed file again, with
  // its breakpoint marks and the stop's line.
  bool FileChangedOnDisk() const;
  // The recorded time moves back by that many seconds (the test hook's
  // way to make a file written in the same second count as newer).
  void AgeRecordedTime(int seconds);
  const std::u16string& FileName() const { return file_; }
  int32_t LineCount() const;
  std::u16string LineText(int32_t line) const;  // 1-based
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
  static constexpr int kMarginWidth = 18;
  // The height of a row of text, in pixels.
  int RowHeight() const;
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
  // The Find command's start: the word at the caret becomes the search
  // text (flag 1 when there is one), the search covers nothing yet, and the
  // choices of the last search through the editor's find record are added.
  void StartFindCommand();
  // Finds the next occurrence from the caret through the source editor's
  // search with its find record (this view's own text and choices); `box`
  // shows a message (its text and style) and answers the button. True when
  // a match was found (it becomes the selection, the caret at its end).
  bool FindNext(const std::function<int(const std::u16string& text, UINT style)>& box);
  bool AtTextStart() const { return CaretLine() == 1 && CaretColumn() == 1; }
  bool AtTextEnd() const;
  // The caret's column counts characters of its line from 1.
  int32_t CaretColumn() const;
  void SetCaret(int32_t line, int32_t column);
  void CancelSelection();
  // The selection's line, first column and length (line 0: none).
  int32_t SelectionLine() const;
  int32_t SelectionColumn() const;
  int32_t SelectionLength() const;
  // The selected text (its first line, at most 1000 characters).
  std::u16string SelectedText() const;
  // F1 in the source window: help for the selected text (trailing blanks
  // removed) as a key word when there is a selection, else the source
  // editor's help context.
  void ContextHelp();

  // The name of the file the caret stands on (at most 260 characters,
  // trimmed) when that file exists, else empty with the name found as the
  // `suggestion` for a file dialog. The name ends at tabs, line ends,
  // apostrophes and brackets; a first try also at blanks, double quotes and
  // *|<>?,;/+=, a second one at double quotes and *|<>? only.
  std::u16string FileNameAtCaret(std::u16string* suggestion = nullptr) const;

  // Copy: the selected text, else the value a tip shows, on the clipboard;
  // there is something to copy while either is there.
  bool HasSelectionOrTip() const;
  void CopyToClipboard();

  // The text a watch can be made of: the last tip expression (a selection
  // shown as a tip), else the selected text (its line, at most 1000
  // characters), while the caret is on a line that is not empty, when it
  // starts with a letter; else empty (commands 8185 and 8080).
  std::u16string ExpressionAtCursor() const;
  // The expression became a watch: the mouse's last place is forgotten.
  void ForgetMousePosition() { mouse_ = POINT{}; }

  // The tip for the word under the point, or for the selection (nothing
  // outside the text).
  void ShowValueTip(POINT point, bool fromSelection = false);
  const std::u16string& TipText() const { return tipText_; }
  const std::u16string& LastTipExpression() const { return lastTipExpression_; }
  // The x where a column of a line starts.
  int TextX(int32_t line, int32_t column) const;
  int32_t TipRequests() const { return tipRequests_; }
  int32_t CaretLine() const;
  void SetCaretLine(int32_t line);
  int32_t TopLine() const;
  // The first visible column, from 1.
  int32_t LeftColumn() const;
  // Scrolls so that the line is in the middle (top line at least 1).
  void CenterLine(int32_t line);
  // The editor's window (mouse and keys go there) and its view.
  HWND EditorWindow() const;
  editor::CScrivoEditWindow* Editor() const;

  void OnDraw(CDC* dc) override;

  // ---- the editor pane's messages, on top of the editor's own ----
  void PaneButtonDown();
  void PaneButtonUp(POINT point);
  void PaneMouseMove(WPARAM buttons, POINT point);
  void PaneKeyDown();
  void PaneFocus();
  // The mouse's cursor at a point of the editor's window: cursor 201 over
  // the margin, the arrow to the right of it.
  HCURSOR MarginCursor(POINT point) const;
  // A double click at the point; true when the margin took it.
  bool PaneDoubleClick(POINT point);
  void RelayToTip(UINT message, WPARAM wParam, LPARAM lParam);
  // The margin's marks for the row whose top is `top`.
  void DrawLineMarks(void* dc, int top);
  // False while a tip is computed: the editor's refresh then does nothing.
  bool LineUpdatesOn() const { return lineUpdates_; }

 private:
  LRESULT OnCreate(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  bool EnsurePane();
  void EnsureTip();
  void LoadMarks();
  void SetLineBits(int32_t line, uint8_t bits, bool on);
  // The read step: the file's text into the editor, the limit raised as
  // long lines need; false when it cannot be read or does not fit.
  bool ReadSourceFile(const std::u16string& path);
  // Another page showing the file already (none: null).
  CDebuggerModuleView* OtherViewOf(const std::u16string& path) const;
  // Caret column and character index of the line.
  int32_t IndexOfColumn(int32_t line, int32_t column) const;
  int32_t ColumnOfIndex(int32_t line, int32_t index) const;

  void Select(int32_t line, int32_t column, int32_t length);

  std::unique_ptr<CDebuggerSourcePane> pane_;
  std::optional<std::tm> fileTime_;
  uint32_t editorState_ = 0;
  int loadRetries_ = 0;
  HWND tip_ = nullptr;
  RECT tipRect_{};
  int32_t tipLine_ = 0;
  std::u16string tipText_;
  std::u16string lastTipExpression_;
  bool tipFromSelection_ = false;
  POINT mouse_{};
  int32_t tipRequests_ = 0;
  bool buttonDown_ = false;
  bool lineUpdates_ = true;
  struct Marks;
  std::unique_ptr<Marks> marks_;
  bool marksLoaded_ = false;
  mutable HCURSOR marginCursor_ = nullptr;

  std::u16string file_;
  int32_t current_ = 0;
};

}  // namespace vorn::debugger
