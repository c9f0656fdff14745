/*
 * Turns an edit control into a bounded number field whose text is the only copy of the value. An
 * Attach method binds the control and sets range, step and filter; after that each step reads the
 * text, computes the neighbouring value, tests it and writes it back. Integer and real fields
 * share the same 32-bit members, and realValued tells which way to read them. Typing is filtered
 * by character only, so the text can still be no valid number, and Spin then leaves it alone.
 */
#include "design/dialogs/spin_box_edit.h"

#include <cstdlib>
#include <string>

#include "design/dialogs/msg_edit.h"
#include "design/dialogs/status_messages.h"
#include "engine/objects/number_text.h"
#include "host/os/input.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CSpinBoxEdit::messageEntries[] = {
    VORN_MESSAGE(WM_CHAR, CSpinBoxEdit::OnChar),
    VORN_MESSAGE(WM_KEYDOWN, CSpinBoxEdit::OnKeyDown),
    VORN_MESSAGE(WM_SETFOCUS, CSpinBoxEdit::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CSpinBoxEdit::OnKillFocus),
};
const MessageMap CSpinBoxEdit::messageMap{"CSpinBoxEdit", &CSpinEdit::messageMap, CSpinBoxEdit::messageEntries};

namespace {
constexpr size_t kSpinTextCapacity = 30;  // at most 29 characters are read
// One eighth is exact both in binary and in three decimals, so a multiple of it that fits the
// shown width is read back unchanged for the next step.
constexpr float kRealStep = 0.125f;

std::u16string SpinText(const CWnd& edit) {
  char16_t buffer[kSpinTextCapacity] = {};
  GetWindowTextW(edit.hwnd, buffer, static_cast<int>(kSpinTextCapacity));
  return buffer;
}
}  // namespace

std::u16string SpinRealText(double value) {
  char16_t buffer[64] = {};
  NumberToText(value, 6, 3, buffer);
  return buffer;
}

// " -12 " gives -12, while an empty text, a lone "-" and "1 2" give none. Only spaces are trimmed,
// not tabs.
std::optional<int32_t> ParseFieldInteger(std::u16string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && text[i] == u' ') ++i;
  while (end > i && text[end - 1] == u' ') --end;
  bool negative = false;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == end) return std::nullopt;
  long long value = 0;
  for (; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
    // Stops before value can overflow, yet lets 2147483648 through because it is valid after a
    // minus sign; the range test below refuses it as a positive number.
    if (value > 0x80000000LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 0x7FFFFFFFLL || value < -0x80000000LL) return std::nullopt;
  return static_cast<int32_t>(value);
}

// The initial value is written as given, without a check against the range. If the item cannot be
// subclassed, filter is not set here and only messageId has changed.
bool CSpinBoxEdit::AttachInteger(UINT itemId, CWnd* dialog, int32_t low, int32_t high, int32_t initialValue,
                                 uint32_t message) {
  messageId = message;
  if (!SubclassDlgItem(itemId, dialog)) return false;
  SetWindowText(Utf8ToUtf16(std::to_string(initialValue)));
  minimum = low;
  maximum = high;
  allowNegative = low < 0;
  filter = true;
  ShowSpin(true);
  step = 1;
  return true;
}

bool CSpinBoxEdit::AttachReal(UINT itemId, CWnd* dialog, float low, float high, float initialValue,
                              uint32_t message) {
  messageId = message;
  if (!SubclassDlgItem(itemId, dialog)) return false;
  SetWindowText(SpinRealText(initialValue));
  // The bounds are stored as float bit patterns and must be read through RealMinimum and
  // RealMaximum; compared as integers, negative floats would sort the wrong way round.
  minimum = std::bit_cast<int32_t>(low);
  maximum = std::bit_cast<int32_t>(high);
  allowNegative = low < 0;
  filter = true;
  ShowSpin(true);
  realValued = true;
  step = std::bit_cast<int32_t>(kRealStep);
  return true;
}

// Direction 0 steps up, any other value down.
void CSpinBoxEdit::Spin(int direction) {
  if (!filter) return;
  std::u16string text = SpinText(*this);
  std::u16string next;
  if (realValued) {
    // strtof expects "." in the C locale, so the user's separator is replaced first.
    if (const size_t at = text.find(CurrentDecimalSeparator()); at != std::u16string::npos) text[at] = u'.';
    const std::string narrow = Utf16ToUtf8(text);
    char* end = nullptr;
    const float x = std::strtof(narrow.c_str(), &end);
    if (end == narrow.c_str()) return;  // no number: outside every range
    const float moved = direction == 0 ? x + RealStep() : x - RealStep();
    // Only the bound in the direction of the step is tested, so a typed value beyond the range can
    // be stepped back. With a maximum of 10, 9.9 stays put because 10.025 is too large, while 15
    // can go down to 14.875.
    if (direction == 0 ? moved > RealMaximum() : moved < RealMinimum()) return;
    next = SpinRealText(moved);
  } else {
    const std::optional<int32_t> v = ParseFieldInteger(text);
    if (!v) return;
    // The sum is made in 64 bits, so a step up from 2147483647 is refused by the test below
    // instead of overflowing.
    const long long moved = direction == 0 ? static_cast<long long>(*v) + step : static_cast<long long>(*v) - step;
    if (direction == 0 ? moved > maximum : moved < minimum) return;
    next = Utf8ToUtf16(std::to_string(moved));
  }
  SetWindowText(next);
  // Text set by code does not count as an edit by the user, so the flag is set by hand, after the
  // text.
  SendMessage(EM_SETMODIFY, 1);
}

LRESULT CSpinBoxEdit::OnChar(WPARAM wParam, LPARAM) {
  const char16_t ch = static_cast<char16_t>(wParam);
  // Control combinations pass because shortcuts such as Ctrl+C also arrive as characters. Position
  // is not checked: "1-2" can be typed where "-" is allowed, and ParseFieldInteger then refuses
  // it.
  const bool passes = GetKeyState(VK_CONTROL) < 0 || !filter || (ch >= u'0' && ch <= u'9') || ch == 8 ||
                      (ch == u'-' && allowNegative) || (realValued && ch == CurrentDecimalSeparator());
  if (!passes) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  return Default();
}

// Up and Down end here, since the edit control would otherwise move its caret on them.
LRESULT CSpinBoxEdit::OnKeyDown(WPARAM wParam, LPARAM) {
  if (wParam == VK_UP) {
    Spin(0);
    return 0;
  }
  if (wParam == VK_DOWN) {
    Spin(1);
    return 0;
  }
  return Default();
}

LRESULT CSpinBoxEdit::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, messageId); }

LRESULT CSpinBoxEdit::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, messageId); }

}  // namespace vorn
