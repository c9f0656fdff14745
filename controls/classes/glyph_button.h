// CGlyphButton: a push button whose window is of the bitmap push-button
// class "BQenBtnIIa", which the resource library the application loads
// registers. Settings go to the window with BBM_SETATTR (WM_USER + 6: an
// attribute index and its value; bitmaps stay the caller's). The base of
// the PushButton control's class and of the dialogs' and editors' buttons.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr const char16_t* kGlyphButtonClass = u"BQenBtnIIa";
inline constexpr UINT kGlyphButtonGetAttribute = WM_USER + 5, kGlyphButtonSetAttribute = WM_USER + 6;

class CGlyphButton : public CButton {
 public:
  using CButton::Create;
  // False when the class is not registered (no resource library loaded).
  bool Create(const std::u16string& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kGlyphButtonClass, caption.c_str(), style, rect, parent, id);
  }
  void SetAttribute(WPARAM index, LPARAM value) { SendMessage(kGlyphButtonSetAttribute, index, value); }
  LRESULT GetAttribute(WPARAM index) const { return SendMessage(kGlyphButtonGetAttribute, index); }
};

}  // namespace vorn
