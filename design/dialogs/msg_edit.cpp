#include "design/dialogs/msg_edit.h"

#include <string_view>

#include "design/dialogs/status_messages.h"
#include "engine/builtins/set_state.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

const MessageMapEntry CMsgEdit::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CMsgEdit::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CMsgEdit::OnKillFocus),
    VORN_MESSAGE(WM_CHAR, CMsgEdit::OnChar),
};
const MessageMap CMsgEdit::messageMap{"CMsgEdit", &CTEdit::messageMap, CMsgEdit::messageEntries};

namespace {
constexpr std::u16string_view kFileNameRefusals = u"*|<>?\"";
constexpr char16_t kBackspace = 8;
}  // namespace

char16_t CurrentDecimalSeparator() { return GetSetState().point; }

bool FilterStyledChar(uint32_t style, char16_t ch, bool textEmpty, bool ctrlDown, char16_t& passed) {
  passed = ch;
  if (ctrlDown || ch == kBackspace) return true;
  const bool asciiDigit = ch <= 127 && IsAsciiDigit(ch);
  if (style & kMsgEditDigits) return asciiDigit;
  if (style & kMsgEditDecimal) return asciiDigit || ch == CurrentDecimalSeparator();
  const char16_t translated = LocaleTranslateChar(ch);
  if ((style & kMsgEditNoFileChars) && kFileNameRefusals.find(ch) != std::u16string_view::npos) return false;
  if ((style & kMsgEditNoAlnum) && IsAlnumCharStrict(translated)) return false;
  if ((style & kMsgEditAlnumOnly) && !IsAlnumCharStrict(translated)) return false;
  passed = translated;
  if (style & kMsgEditIdentifier) {
    if (IsAlphaCharStrict(translated)) return true;
    if (textEmpty) return false;
    return IsAlnumCharStrict(translated) || translated == u'_';
  }
  if (style & kMsgEditUpperCase) passed = CharToUpper(translated);
  return true;
}

bool CMsgEdit::Attach(UINT itemId, CWnd* dialog, uint32_t message, uint32_t inputStyle) {
  SetMessage(message, inputStyle);
  if (!SubclassDlgItem(itemId, dialog)) return false;
  if (inputStyle == kMsgEditIdentifier) LimitText(kProgramMaxNameLength);
  return true;
}

void CMsgEdit::SetMessage(uint32_t message, uint32_t inputStyle) {
  messageId = message;
  style = inputStyle;
}

LRESULT CMsgEdit::OnChar(WPARAM wParam, LPARAM lParam) {
  char16_t passed = 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (!FilterStyledChar(style, static_cast<char16_t>(wParam), GetWindowTextLengthW(hwnd) == 0, ctrl, passed)) {
    MessageBeep(MB_ICONWARNING);
    return 0;
  }
  return PassChar(passed, lParam);
}

LRESULT CMsgEdit::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, messageId); }

LRESULT CMsgEdit::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, messageId); }

}  // namespace vorn
