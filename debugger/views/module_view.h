// CDebuggerModuleView: the page of a source window that shows one module
// read-only, with the state bits of each line; the stop's line carries the
// current-line bits (1 and 4) and is kept in sight. An 18-pixel margin on
// the left shows bitmap 3150 on a breakpoint line, 3151 on the current
// line and 3152 on a line that is both (purple transparent); nothing is
// drawn there while no breakpoint exists anywhere and no line is current.
// A double click in the margin toggles the clicked line's breakpoint
// (command 8105 to the main frame).
#pragma once
#include <cstdint>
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

  // Reads the file (lines of the system code page); false, and nothing
  // changed, when it cannot be read.
  bool LoadFile(const std::u16string& path);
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
  void LoadMarks();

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
