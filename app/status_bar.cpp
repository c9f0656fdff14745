#include "app/status_bar.h"

#include "engine/builtins/set_state.h"
#include "host/framework/frame_wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr long long kLargestRange = 65535;
constexpr long long kLargestCount = 999999;
constexpr int kProgressGap = 50;  // between the label and the bar

int LabelWidth(CWnd* frame, const std::u16string& label) {
  if (label.empty() || !frame || !frame->hwnd) return 0;
  HDC dc = GetDC(frame->hwnd);
  SIZE size{};
  GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
  ReleaseDC(frame->hwnd, dc);
  return size.cx;
}

// The resource text with each "%s" replaced by the next number in turn.
std::u16string WithNumbers(unsigned id, std::initializer_list<long long> numbers) {
  std::u16string text(ResourceString(id));
  size_t from = 0;
  for (long long n : numbers) {
    const size_t at = text.find(u"%s", from);
    if (at == std::u16string::npos) break;
    std::u16string digits;
    for (char c : std::to_string(n)) digits += static_cast<char16_t>(c);
    text.replace(at, 2, digits);
    from = at + digits.size();
  }
  return text;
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
  if (!text || !*text) return DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(u""));
  return Default();
}

void StatusBarProgress(CSystemStatusBar* bar, const std::u16string& label, long long total, long long current,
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
    long long range = total < 0 ? 0 : total;
    while (range > kLargestRange) {
      range /= 100;
      control->divisor *= 100;
    }
    control->SetRange32(0, static_cast<int>(range));
    bar->progress = control;
  }
  const int interval = GetSetState().odometer;
  const bool setsPosition =
      !throttled || current == 1 || current == total || (interval > 0 && current % interval == 0);
  if (setsPosition) bar->progress->SetPos(static_cast<int>(current / bar->progress->divisor));
  if (current == total) RemoveStatusBarProgress(bar);
}

void RemoveStatusBarProgress(CSystemStatusBar* bar) {
  if (!bar || !bar->progress) return;
  CProgressCtrlForStatusBar* control = bar->progress;
  bar->progress = nullptr;
  if (control->hwnd) control->DestroyWindow();
  delete control;
}

std::u16string FormatRecordStatusText(long long number, long long count, bool atBeginning, bool atEnd, bool pending) {
  std::u16string text;
  if (count > kLargestCount) {
    if (atBeginning)
      text = ResourceString(30030);
    else if (atEnd)
      text = ResourceString(30032);
    else if (number != -1)
      text = WithNumbers(30028, {number});
  } else if (atBeginning) {
    text = WithNumbers(30029, {count});
  } else if (atEnd) {
    text = WithNumbers(30031, {count});
  } else if (number != -1) {
    text = WithNumbers(30027, {number, count});
  }
  if (pending) {
    if (!text.empty()) text += u", ";
    text += ResourceString(30033);
  }
  return text;
}

void SetStatusText(CFrameWnd* frame, const std::u16string& text, bool updateNow) {
  if (!frame) return;
  frame->SetMessageText(text);
  if (CStatusBar* bar = frame->GetStatusBar(); bar && updateNow) bar->UpdateWindow();
}

void SetStatusMessage(CFrameWnd* frame, unsigned stringId, bool updateNow) {
  SetStatusText(frame, std::u16string(ResourceString(stringId)), updateNow);
}

void ClearStatusMessage(CFrameWnd* frame, bool updateNow) { SetStatusText(frame, u"", updateNow); }

void SetTemplateStatusPanes(CStatusBar* bar, const UINT* ids, int count) {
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
