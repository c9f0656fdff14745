#include "report/output/terminal_output_window.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "engine/services/keyboard.h"
#include "engine/services/print_device.h"
#include "engine/services/output.h"

namespace vorn {

void CTerminalOutputWindow::WriteText(const char16_t* text, uint32_t flags, int count, uint16_t) {
  // A new line or a line feed of the screen device comes as an empty text.
  const bool lineEnd = count == 0 && (flags & kOutputNewLine) != 0;
  const std::u16string_view view = lineEnd ? std::u16string_view(u"\n")
                                           : std::u16string_view(text, count > 0 ? static_cast<size_t>(count) : 0);
  GetOutputDevices().OutputText(view, lineEnd ? 0 : flags);
}

int CTerminalOutputWindow::CursorColumn() { return static_cast<int>(GetOutputDevices().OutputColumn()); }

void CTerminalOutputWindow::MoveCursor(int row, int column) {
  const int from = CursorColumn();
  if (row == row_ && column == from) return;
  std::u16string pad;
  if (column < from || row > row_) pad.push_back(u'\n');
  pad.append(static_cast<size_t>(column < from || row > row_ ? column : column - from), u' ');
  GetOutputDevices().WriteScreen(pad, 0);
  row_ = row;
}

void CTerminalOutputWindow::Clear() {
  row_ = 0;
  GetOutputDevices().ClearOutputWindow();
}

bool CTerminalOutputWindow::WaitKey() {
  constexpr int32_t kEscapeKey = 27, kInterrupted = -1;
  const int32_t key = vorn::WaitKey(0);
  return key != kEscapeKey && key != kInterrupted;
}

int CTerminalOutputWindow::VisibleRows() {
  winsize size{};
  return ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 1 ? size.ws_row : 24;
}

CTerminalOutputWindow& TerminalOutputWindow() {
  static CTerminalOutputWindow window;
  return window;
}

}  // namespace vorn
