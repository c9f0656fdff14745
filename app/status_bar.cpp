/*
 * Shows messages, panes and a temporary progress bar in a frame's status bar. StatusBarProgress
 * makes the progress control when there is none, moves it on later calls and removes it when
 * current equals total. The status bar keeps the pointer to the control, and null there means no
 * progress is showing. The message functions all go through SetStatusText.
 */
#include "app/status_bar.h"

#include <algorithm>
#include <cstdint>

#include "engine/builtins/set_state.h"
#include "host/framework/frame_wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int64_t kLargestRange = 65535;
constexpr int kProgressGap = 50;  // between the label and the bar

int LabelWidth(CWnd* frame, std::u16string_view label) {
  if (label.empty() || !frame || !frame->hwnd) return 0;
  HDC dc = GetDC(frame->hwnd);
  SIZE size{};
  GetTextExtentPoint32W(dc, label.data(), static_cast<int>(label.size()), &size);
  ReleaseDC(frame->hwnd, dc);
  return size.cx;
}

}  // namespace

const MessageMapEntry CSystemStatusBar::messageEntries[] = {
    VORN_MESSAGE(WM_SETTEXT, CSystemStatusBar::OnSetText),
};
const MessageMap CSystemStatusBar::messageMap{"CSystemStatusBar", &CStatusBar::messageMap,
                                              CSystemStatusBar::messageEntries};

CSystemStatusBar::~CSystemStatusBar() { RemoveStatusBarProgress(this); }

LRESULT CSystemStatusBar::OnSetText(WPARAM wParam, LPARAM lParam) {
  const auto* text = reinterpret_cast<const char16_t*>(lParam);
  // A null pointer is replaced by an empty string before it is passed on.
  if (!text || !*text) return DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(u""));
  return Default();
}

void StatusBarProgress(CSystemStatusBar* bar, std::u16string_view label, int64_t total, int64_t current,
                       bool throttled) {
  if (!bar || !bar->hwnd) return;
  if (!bar->progress) {
    RECT area{};
    bar->GetItemRect(0, &area);
    area.left += LabelWidth(bar->GetParent(), label) + kProgressGap;
    auto* control = new CProgressCtrlForStatusBar;
    if (!control->Create(WS_CHILD | WS_VISIBLE, area, bar, kStatusProgressId)) {
      delete control;
      return;
    }
    int64_t range = std::clamp<int64_t>(total, 0, INT32_MAX);
    // Totals above 65535 are divided by 100 until they fit, and the divisor grows to match:
    // 10000000 becomes 100000, then 1000, with the divisor 10000 times larger. Positions are
    // divided by the same divisor below.
    while (range > kLargestRange) {
      range /= 100;
      control->divisor *= 100;
    }
    control->SetRange32(0, static_cast<int>(range));
    bar->progress = control;
  }
  const int interval = GetSetState().odometer;
  // With throttling and an interval of 100, the bar moves at 1, 100, 200 and so on, and at the
  // total. The interval is tested first because a remainder by 0 is undefined.
  const bool setsPosition =
      !throttled || current == 1 || current == total || (interval > 0 && current % interval == 0);
  if (setsPosition) {
    int low = 0, high = 0;
    bar->progress->GetRange(low, high);
    // Past the total the bar is full; before the start, empty.
    bar->progress->SetPos(static_cast<int>(std::clamp<int64_t>(current / bar->progress->divisor, 0, high)));
  }
  if (current == total) RemoveStatusBarProgress(bar);
}

void RemoveStatusBarProgress(CSystemStatusBar* bar) {
  if (!bar || !bar->progress) return;
  CProgressCtrlForStatusBar* control = bar->progress;
  // Cleared before the window is destroyed, so code that runs meanwhile finds no control that is
  // half gone.
  bar->progress = nullptr;
  if (control->hwnd) control->DestroyWindow();
  delete control;
}

void SetStatusText(CFrameWnd* frame, const std::u16string& text, bool updateNow) {
  if (!frame) return;
  frame->SetMessageText(text);
  // Repaints at once, for a caller that will not return to the message loop soon.
  if (CStatusBar* bar = frame->GetStatusBar(); bar && updateNow) bar->UpdateWindow();
}

void SetStatusMessage(CFrameWnd* frame, unsigned stringId, bool updateNow) {
  SetStatusText(frame, std::u16string(ResourceString(stringId)), updateNow);
}

void ClearStatusMessage(CFrameWnd* frame, bool updateNow) { SetStatusText(frame, u"", updateNow); }

void SetTemplateStatusPanes(CStatusBar* bar, const UINT* ids, int count) {
  // The texts are blanked only after SetIndicators has succeeded in making the panes.
  if (!bar || !bar->SetIndicators(ids, count)) return;
  for (int k = 0; k < count; ++k) bar->SetPaneText(k, u"", true);
}

void ResetStatusBarPanes(CStatusBar* bar) {
  if (!bar) return;
  const UINT message = ID_SEPARATOR;
  bar->SetIndicators(&message, 1);
  bar->Invalidate();
}

}  // namespace vorn
