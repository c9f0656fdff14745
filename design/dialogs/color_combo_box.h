// CColorComboBox: an owner-drawn drop-down list of colours, a swatch before
// each name: the named colours (largest value first), then, unless asked
// for named colours only, the 23 system colour areas by their display
// texts. Each entry's item data is its colour. A colour text not listed is
// added at the end; the choose button beside it runs the colour builder.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/dialogs/combo_box_ex.h"
#include "host/os/menus.h"

namespace vorn {

// One system colour area the list shows: its name ("BtnFace") and the
// display text of its string resource.
struct WindowsColorInfo {
  std::u16string name, text;
};

// The text's left offset in an entry: swatch, gap, text.
inline constexpr int ColorComboTextOffset = 32;
inline constexpr UINT kChooseColorTitle = 30064;

class CColorComboBox : public CComboBoxEx {
  VORN_MESSAGE_MAP()

 public:
  // CB_ADDSTRING, then the colour as item data: the index, or CB_ERR / CB_ERRSPACE.
  int AddColor(const std::u16string& text, uint32_t value);
  // True only when it added an entry; outIndex is the entry found or added (-1 none).
  bool SelectColor(const std::u16string& text, int& outIndex, bool select);
  int FindColor(const std::u16string& text) const;
  // The area name of an entry whose text is an area's display text.
  bool GetColorName(int index, std::u16string& outName) const;
  void FitDropDownWidth();
  // Binds the combo box and the choose button without subclassing and fills the list.
  void AttachWithButton(CWnd* dialog, UINT comboId, UINT buttonId);
  void DetachWithButton();
  // Runs the colour builder on the shown colour; true when an entry was added.
  bool ChooseColor(std::u16string* outText);
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

  std::vector<WindowsColorInfo> areas;
  CButton chooseButton;

 private:
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
};

void FillColorComboBox(CColorComboBox* combo, bool namedOnly);
// The colour of a text: the named colours, the system colour areas, then
// every colour notation; none for a text no parser takes.
std::optional<uint32_t> ColorValueOfText(const std::u16string& text);

}  // namespace vorn
