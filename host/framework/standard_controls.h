// Thin window objects over the standard controls: CStatic, CEdit, CButton,
// CListBox, CComboBox and CScrollBar create their class and wrap the
// messages the system's windows send them. Each is a CWnd, so a control
// bound with SubclassDlgItem runs its object's message map first.
#pragma once
#include <string>

#include "host/framework/wnd.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"

namespace vorn {

class CStatic : public CWnd {
 public:
  using CWnd::Create;
  bool Create(const std::u16string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
    return CWnd::Create(u"Static", text.c_str(), style, rect, parent, id);
  }
};

class CEdit : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Edit", u"", style, rect, parent, id);
  }
  void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
  void LimitText(int limit) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
  void ReplaceSel(const std::u16string& text) { SendMessage(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(text.c_str())); }
};

class CButton : public CWnd {
 public:
  using CWnd::Create;
  bool Create(const std::u16string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Button", text.c_str(), style, rect, parent, id);
  }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

class CListBox : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"ListBox", u"", style, rect, parent, id);
  }
  int AddString(const std::u16string& text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  std::u16string GetText(int index) const {
    const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
  }
  int SetItemDataPtr(int index, void* data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data)));
  }
  int GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
  void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
};

class CComboBox : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"ComboBox", u"", style, rect, parent, id);
  }
  int AddString(const std::u16string& text) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
};

class CScrollBar : public CWnd {
 public:
  using CWnd::Create;
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"ScrollBar", u"", style, rect, parent, id);
  }
};

}  // namespace vorn
