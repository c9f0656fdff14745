#include "app/command_window.h"

#include <algorithm>

#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

HWND commandWindowFrame = nullptr;

}  // namespace

float PaneRatioOfPercent(int percent) {
  const float ratio = static_cast<float>(percent) / 100.0f;
  return ratio > 0 && ratio <= 1 ? ratio : 0.5f;
}

int PanePositionOf(int value) { return value >= 0 && value <= 4 ? value : 0; }

bool IsSideBySide(int position) { return position == 2 || position == 3; }

PaneRects LayOutPanes(int position, float ratio, int width, int height) {
  const bool side = IsSideBySide(position);
  const int length = side ? width : height;
  const int first = static_cast<int>(static_cast<float>(std::max(length - kSeparatorSize, 0)) * ratio);
  const auto span = [&](int from, int to) {
    return side ? RECT{from, 0, to, height} : RECT{0, from, width, to};
  };
  const RECT one = span(0, first), bar = span(first, first + kSeparatorSize),
             two = span(first + kSeparatorSize, std::max(length, first + kSeparatorSize));
  const bool inputFirst = position % 2 == 0;
  return {inputFirst ? one : two, bar, inputFirst ? two : one};
}

float DraggedRatio(float ratio, int size, int offset) {
  if (size <= 0) return ratio;
  const int first = std::clamp(static_cast<int>(static_cast<float>(size) * ratio) + offset, 0, size);
  return static_cast<float>(first) / static_cast<float>(size);
}

void PaintSeparator(HDC dc, const RECT& bar, bool sideBySide) {
  static constexpr COLORREF kLines[kSeparatorSize] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128),
                                                      RGB(192, 192, 192), RGB(0, 0, 0)};
  for (int k = 0; k < kSeparatorSize; ++k) {
    const RECT line = sideBySide ? RECT{bar.left + k, bar.top, bar.left + k + 1, bar.bottom}
                                 : RECT{bar.left, bar.top + k, bar.right, bar.top + k + 1};
    HBRUSH brush = CreateSolidBrush(kLines[k]);
    FillRect(dc, &line, brush);
    DeleteObject(brush);
  }
}

void AppendToResultsPane(HWND edit, std::u16string_view text, size_t limit) {
  if (SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) < static_cast<LRESULT>(limit)) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  std::u16string added(text.substr(text.size() > limit ? text.size() - limit : 0));
  const size_t length = static_cast<size_t>(GetWindowTextLengthW(edit));
  if (length + added.size() > limit) {
    // The oldest lines make room: a tenth of the limit more than needed goes
    // at once, cut at a line's start, so that a long listing trims seldom.
    const size_t excess = std::min(length, length + added.size() - limit + limit / 10);
    const LRESULT line = SendMessageW(edit, EM_LINEFROMCHAR, excess, 0);
    LRESULT cut = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0);
    if (cut < 0 || static_cast<size_t>(cut) < excess) cut = static_cast<LRESULT>(length);
    SendMessageW(edit, EM_SETSEL, 0, cut);
    SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
  }
  const LRESULT end = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(added.c_str()));
}

HWND CommandWindowFrameHandle() { return commandWindowFrame; }
void SetCommandWindowFrameHandle(HWND frame) { commandWindowFrame = frame; }

}  // namespace vorn
