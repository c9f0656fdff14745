// The output window of the terminal front end: the screen device's text
// goes to the output devices' screen writer (UTF-8 on standard output, with
// the terminal's own pause of a listing that fills the screen). A stream
// cannot go back on its line: a cursor move to the left starts a new line.
#pragma once
#include "report/output/output_window.h"

namespace vorn {

class CTerminalOutputWindow final : public IOutputWindow {
 public:
  void WriteText(const char16_t* text, uint32_t flags, int count, uint16_t colourPair) override;
  void MoveCursor(int row, int column) override;
  int CursorRow() override { return row_; }
  int CursorColumn() override;
  void Clear() override;
  bool WaitKey() override;
  // The terminal's rows above its bottom one; 24 rows when it does not say.
  int VisibleRows() override;
  bool MorePause(std::u16string_view prompt) override;
  bool PausesListings() override;

 private:
  int row_ = 0;  // the row the last cursor move asked for
};

// The terminal window, made once.
CTerminalOutputWindow& TerminalOutputWindow();

}  // namespace vorn
