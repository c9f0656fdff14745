/*
 * Turns print operations into text writes and cursor moves on the current output window. Nothing
 * is held here: the position is read from the window at each call, so setting another window
 * between two calls changes both the target and the position. The pause prompt, which works
 * through the window's own methods, and the slot that holds the current window are defined here
 * too.
 */
#include "report/output/console_print_driver.h"

#include <string>

#include "report/output/output_window.h"
#include "report/printing/item_layout.h"

namespace vorn {

char16_t* CConsolePrintDriver::GetName(char16_t* buffer, int size) { return CopyToDeviceBuffer(u"SCREEN", buffer, size); }

char16_t* CConsolePrintDriver::GetDeviceText(char16_t* buffer, int size) {
  return CopyToDeviceBuffer(u"SCREEN", buffer, size);
}

// The window writes in its own current colours: the record's pair is not
// the screen's to choose.
int CConsolePrintDriver::PutChar(char16_t c, uint32_t flags, const OutputAttributes&) {
  if (IOutputWindow* window = CurrentOutputWindow()) window->WriteText(&c, flags, 1, kCurrentColours);
  return 1;
}

int CConsolePrintDriver::PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes*) {
  if (IOutputWindow* window = CurrentOutputWindow()) window->WriteText(text, flags, count, kCurrentColours);
  return 1;
}

int CConsolePrintDriver::PutItem(OutputItem& item) { return LayOutItem(*this, item); }

int CConsolePrintDriver::CarriageReturn() {
  if (IOutputWindow* window = CurrentOutputWindow()) window->MoveCursor(window->CursorRow(), 0);
  return 1;
}

int CConsolePrintDriver::NewLine() {
  if (IOutputWindow* window = CurrentOutputWindow()) window->WriteText(u"", kOutputNewLine, 0, kCurrentColours);
  return 1;
}

int CConsolePrintDriver::LineFeed() {
  if (IOutputWindow* window = CurrentOutputWindow()) window->WriteText(u"", 2, 0, kCurrentColours);
  return 1;
}

// The column is cut to a whole number, so 12.7 goes to column 12; the row stays as the window has
// it.
int CConsolePrintDriver::SetColumn(double column) {
  if (IOutputWindow* window = CurrentOutputWindow()) window->MoveCursor(window->CursorRow(), static_cast<int>(column));
  return 1;
}

int CConsolePrintDriver::SetRow(double row) {
  if (IOutputWindow* window = CurrentOutputWindow()) window->MoveCursor(static_cast<int>(row), window->CursorColumn());
  return 1;
}

// SetRow keeps the column and SetColumn keeps the row, so it takes both to reach the cell before
// the text goes out.
int CConsolePrintDriver::SayAt(double row, double column, const char16_t* text, int count) {
  SetRow(row);
  SetColumn(column);
  return PutText(text, count, 0, nullptr);
}

double CConsolePrintDriver::GetRow() {
  IOutputWindow* window = CurrentOutputWindow();
  return window ? window->CursorRow() : 0.0;
}

double CConsolePrintDriver::GetColumn() {
  IOutputWindow* window = CurrentOutputWindow();
  return window ? window->CursorColumn() : 0.0;
}

// The position is read before the prompt moves it. After the key the cursor goes back, blanks as
// long as the prompt cover it, and the second move undoes their advance, so output goes on where
// it stopped.
bool IOutputWindow::MorePause(std::u16string_view prompt) {
  const int row = CursorRow(), column = CursorColumn();
  const int count = static_cast<int>(prompt.size());
  WriteText(prompt.data(), 0, count, kCurrentColours);
  const bool goOn = WaitKey();
  const std::u16string blanks(prompt.size(), u' ');
  MoveCursor(row, column);
  WriteText(blanks.data(), 0, count, kCurrentColours);
  MoveCursor(row, column);
  return goOn;
}

// Answers a reference to the one slot, so a caller sets the window by assigning to the call; it is
// null until then.
IOutputWindow*& CurrentOutputWindow() {
  static IOutputWindow* window = nullptr;
  return window;
}

}  // namespace vorn
