// CComboBoxEx: the standard combo box with the system's dialog edit as its
// edit part, attached where the platform leaves the combo box's edit to the
// program (never on the NT platform, which this system reports); and
// CMsgCombo, which shows its status message while it has the focus. Beside
// them the combo routines the dialogs share: the edit child of a combo box,
// a drop-down fitted to at most 13 items, a drop-down width fitted to the
// widest item, and the list of the default database's table types.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controls/edit/dialog_edit.h"
#include "host/framework/standard_controls.h"

namespace vorn {

class CComboBoxEx : public CComboBox {
  VORN_MESSAGE_MAP()

 public:
  void AttachEdit();
  CTEdit edit;

 protected:
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
};

class CMsgCombo : public CComboBoxEx {
  VORN_MESSAGE_MAP()

 public:
  bool Attach(UINT itemId, CWnd* dialog, uint32_t messageId);
  uint32_t messageId = 0;

 protected:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

// The first child, or its next sibling when the first is the list
// ("ComboLBox"), when that is an "Edit"; else null.
HWND FindComboEdit(HWND combo);
// The most items a fitted drop-down shows.
inline constexpr int kComboDropDownItems = 13;
// The combo box's height, in its parent's client coordinates, becomes the
// selection field + min(count, 13) items + 9 pixels; place and width stay.
void FitComboDropDown(CComboBox* combo, CWnd* parent);
// The drop-down width becomes the widest item text in the combo box's font
// plus `margin`, when that differs from the current width.
void SetWidthToItems(CComboBox* combo, int margin);
// Empties the combo box and adds the default database's table types in
// their order; when every add succeeded, selects `selected` and fits the
// drop-down. False at the first add that failed.
// An entry's text ("" for an index out of range), the index of the entry
// whose whole text is `text` ignoring case (-1 for none), and the colours
// an owner-drawn entry is drawn in: grey on the button face when the box is
// disabled, the highlight colours when selected, else the window colours.
std::u16string ComboEntryText(const CComboBox& combo, int index);
int ComboFindExact(const CComboBox& combo, const std::u16string& text);
void ComboEntryColors(bool enabled, bool selected, COLORREF& ink, COLORREF& paper);
bool FillTableTypeComboBox(CComboBox* combo, const std::u16string& selected, CWnd* parent);
bool FillTableTypeList(CComboBox* combo, const std::vector<std::u16string>& types, const std::u16string& selected,
                       CWnd* parent);

}  // namespace vorn
