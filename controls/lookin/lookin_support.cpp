#include "controls/lookin/lookin_support.h"

#include <algorithm>

#include "engine/services/status_bar.h"
#include "platform/char_services.h"
#include "platform/text_api.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

// The parent is looked up for each message: a control may be moved to
// another host between its focus notices.
LRESULT TellParent(CWnd& control, UINT message, WPARAM wParam) {
  CWnd* parent = control.GetParent();
  return parent ? UniSendMessage(parent->GetSafeHwnd(), message, wParam, 0) : 0;
}

// The host sees a focus change bracketed: when the end notice arrives the
// control has the focus, so the host's own prompt can replace the control's.
template <typename Handle>
LRESULT Bracketed(CWnd& control, UINT id, Handle handle) {
  TellParent(control, kChildSetFocusBegin, id);
  const LRESULT result = handle();
  TellParent(control, kChildSetFocusEnd, id);
  return result;
}

}  // namespace

const MessageMapEntry CDirectoryAndDatabaseComboBox::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CDirectoryAndDatabaseComboBox::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CDirectoryAndDatabaseComboBox::OnKillFocus),
    VORN_MESSAGE(WM_CHAR, CDirectoryAndDatabaseComboBox::OnChar),

};
const MessageMap CDirectoryAndDatabaseComboBox::messageMap{"CDirectoryAndDatabaseComboBox", &CWnd::messageMap,
                                                           CDirectoryAndDatabaseComboBox::messageEntries};

LRESULT CDirectoryAndDatabaseComboBox::OnSetFocus(WPARAM, LPARAM) {
  return Bracketed(*this, kLookInComboId, [&] {
    if (!prompt_.empty())
      if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(prompt_);
    return Default();
  });
}

LRESULT CDirectoryAndDatabaseComboBox::OnKillFocus(WPARAM, LPARAM) {
  if (!prompt_.empty())
    if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ResetText();
  return Default();
}

// With the wide text layer a character goes on as it came; without it the
// combo box's own procedure takes it anew from its parts (the repeat count
// low, the key flags high), as a narrow window expects it.
LRESULT CDirectoryAndDatabaseComboBox::OnChar(WPARAM wParam, LPARAM lParam) {
  if (WideApiAvailable) return Default();
  const WORD repeat = LOWORD(lParam), flags = HIWORD(lParam);
  return DefWindowProc(WM_CHAR, wParam, MAKELPARAM(repeat, flags));
}

const MessageMapEntry CDirectoryGlyphButton::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CDirectoryGlyphButton::OnSetFocus),
    VORN_MESSAGE(WM_SYSCHAR, CDirectoryGlyphButton::OnSysChar),

};
const MessageMap CDirectoryGlyphButton::messageMap{"CDirectoryGlyphButton", &CWnd::messageMap,
                                                   CDirectoryGlyphButton::messageEntries};

LRESULT CDirectoryGlyphButton::OnSetFocus(WPARAM, LPARAM) {
  return Bracketed(*this, kLookInBrowseId, [&] { return Default(); });
}

LRESULT CDirectoryGlyphButton::OnSysChar(WPARAM wParam, LPARAM) {
  if (TellParent(*this, kChildSysChar, wParam) != 0) return 0;
  return Default();
}

int CStringArraySortable::CompareCollate(const std::u16string* a, const std::u16string* b) {
  return StrCollate(*a, *b);
}

int CStringArraySortable::CompareNoCase(const std::u16string* a, const std::u16string* b) {
  return StrCollateNoCase(*a, *b);
}

// A sort moves the strings' handles, never their characters.
void CStringArraySortable::Sort() {
  std::sort(begin(), end(), [](const std::u16string& a, const std::u16string& b) { return CompareCollate(&a, &b) < 0; });
}

void CStringArraySortable::SortNoCase() {
  std::sort(begin(), end(), [](const std::u16string& a, const std::u16string& b) { return CompareNoCase(&a, &b) < 0; });
}

}  // namespace vorn
