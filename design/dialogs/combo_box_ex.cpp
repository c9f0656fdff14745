#include "design/dialogs/combo_box_ex.h"

#include <algorithm>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_database.h"
#include "design/dialogs/status_messages.h"
#include "engine/objects/window_utilities.h"
#include "host/os/gdi.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CComboBoxEx::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CComboBoxEx::OnCreate),
};
const MessageMap CComboBoxEx::messageMap{"CComboBoxEx", &CComboBox::messageMap, CComboBoxEx::messageEntries};

const MessageMapEntry CMsgCombo::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CMsgCombo::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CMsgCombo::OnKillFocus),
};
const MessageMap CMsgCombo::messageMap{"CMsgCombo", &CComboBoxEx::messageMap, CMsgCombo::messageEntries};

namespace {
constexpr DWORD kPlatformNt = 2;
constexpr int kDropDownExtra = 9;

bool ClassIs(HWND window, const char16_t* name) {
  char16_t buffer[21] = {};
  GetClassNameW(window, buffer, 21);
  return CompareNoCase(buffer, name) == 0;
}
}  // namespace

void CComboBoxEx::AttachEdit() {
  if (PlatformId() == kPlatformNt || edit.hwnd) return;
  if (HWND child = FindComboEdit(hwnd)) edit.SubclassWindow(child);
}

LRESULT CComboBoxEx::OnCreate(WPARAM, LPARAM) {
  const LRESULT result = Default();
  AttachEdit();
  return result;
}

bool CMsgCombo::Attach(UINT itemId, CWnd* dialog, uint32_t message) {
  messageId = message;
  if (!SubclassDlgItem(itemId, dialog)) return false;
  AttachEdit();
  return true;
}

LRESULT CMsgCombo::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, messageId); }

LRESULT CMsgCombo::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, messageId); }

HWND FindComboEdit(HWND combo) {
  HWND child = GetWindow(combo, GW_CHILD);
  if (child && ClassIs(child, u"ComboLBox")) child = GetWindow(child, GW_HWNDNEXT);
  return child && ClassIs(child, u"Edit") ? child : nullptr;
}

void FitComboDropDown(CComboBox* combo, CWnd* parent) {
  RECT r{};
  combo->GetWindowRect(&r);
  POINT corner{r.left, r.top};
  ScreenToClient(parent->hwnd, &corner);
  const int field = static_cast<int>(combo->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  const int item = static_cast<int>(combo->SendMessage(CB_GETITEMHEIGHT, 0));
  const int shown = std::min(combo->GetCount(), kComboDropDownItems);
  combo->MoveWindow(corner.x, corner.y, r.right - r.left, field + std::max(shown, 0) * item + kDropDownExtra, true);
}

void SetWidthToItems(CComboBox* combo, int margin) {
  HDC dc = GetDC(combo->hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(combo->SendMessage(WM_GETFONT)));
  int widest = 0;
  for (int i = 0, count = combo->GetCount(); i < count; ++i) {
    const LRESULT length = combo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
    if (length <= 0) continue;
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &size);
    widest = std::max<int>(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(combo->hwnd, dc);
  const int width = widest + margin;
  if (combo->SendMessage(CB_GETDROPPEDWIDTH) != width) combo->SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width));
}

bool FillTableTypeList(CComboBox* combo, const std::vector<std::u16string>& types, const std::u16string& selected,
                       CWnd* parent) {
  combo->SendMessage(CB_RESETCONTENT);
  for (const std::u16string& type : types) {
    const int at = combo->AddString(type);
    if (at == CB_ERR || at == CB_ERRSPACE) return false;
  }
  combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(selected.c_str()));
  FitComboDropDown(combo, parent);
  return true;
}

bool FillTableTypeComboBox(CComboBox* combo, const std::u16string& selected, CWnd* parent) {
  data::CDbSession* session = data::DefaultSession();
  data::CDatabase* database = session ? session->defaultDatabase : nullptr;
  const std::vector<std::u16string> types = database ? database->Native().TableTypes() : std::vector<std::u16string>{};
  return FillTableTypeList(combo, types, selected, parent);
}

std::u16string ComboEntryText(const CComboBox& combo, int index) {
  const LRESULT length = combo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

int ComboFindExact(const CComboBox& combo, const std::u16string& text) {
  const LRESULT at =
      combo.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  return at < 0 ? -1 : static_cast<int>(at);
}

void ComboEntryColors(bool enabled, bool selected, COLORREF& ink, COLORREF& paper) {
  if (!enabled) {
    ink = GetSysColor(COLOR_GRAYTEXT);
    paper = GetSysColor(COLOR_BTNFACE);
  } else if (selected) {
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    paper = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    ink = GetSysColor(COLOR_WINDOWTEXT);
    paper = GetSysColor(COLOR_WINDOW);
  }
}

}  // namespace vorn
