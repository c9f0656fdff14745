#include "report/output/terminal_output_window.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/print_device.h"
#include "engine/services/output.h"

namespace vorn {

void CTerminalOutputWindow::WriteText(const char16_t* text, uint32_t flags, int count, uint16_t) {
  // A new line or a line feed of the screen device comes as an empty text.
  const bool lineEnd = count == 0 && (flags & kOutputNewLine) != 0;
  std::u16string_view view = lineEnd ? std::u16string_view(u"\n")
                                     : std::u16string_view(text, count > 0 ? static_cast<size_t>(count) : 0);
  // A paged listing counts its line ends on a terminal that a person reads
  // (a file or a pipe never waits), and only while the terminal is the
  // output window: echoing another window's text, that window counts.
  constexpr uint32_t kCountLines = 0x04;
  const bool current = CurrentOutputWindow() == this;
  const bool counts = (flags & kCountLines) && current && PausesListings();
  if (lineEnd || !counts) {
    // Other text starts the count anew; a new line alone does not, since
    // a listing that ends its lines by new lines counted them already.
    if (current && !lineEnd) ResetConsoleLineCount();
    GetOutputDevices().OutputText(view, lineEnd ? 0 : flags & ~kCountLines);
    return;
  }
  while (!view.empty()) {
    const size_t end = view.find(u'\n');
    const size_t n = end == std::u16string_view::npos ? view.size() : end + 1;
    GetOutputDevices().OutputText(view.substr(0, n), flags & ~kCountLines);
    view.remove_prefix(n);
    if (end != std::u16string_view::npos) CountConsoleLine();
  }
}

bool CTerminalOutputWindow::PausesListings() { return ::isatty(STDOUT_FILENO) && OutputWindowExists(); }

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
  const int rows = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 1 ? size.ws_row : 24;
  // The bottom row holds the line being written (and the pause's prompt).
  return rows - 1;
}

// The prompt stands on the line under the listing and is wiped in place.
// Ctrl+C at the pause is the interrupt, as anywhere.
bool CTerminalOutputWindow::MorePause(std::u16string_view prompt) {
  constexpr int32_t kEscapeKey = 27, kInterrupted = -1;
  GetOutputDevices().OutputText(prompt, 0);
  std::fflush(stdout);
  const int32_t key = vorn::WaitKey(0);
  std::fputs("\r\x1b[K", stdout);
  if (key == kInterrupted) App().InterruptCheck();
  return key != kEscapeKey && key != kInterrupted;
}

CTerminalOutputWindow& TerminalOutputWindow() {
  static CTerminalOutputWindow window;
  return window;
}

}  // namespace vorn
