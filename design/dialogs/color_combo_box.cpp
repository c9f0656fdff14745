#include "design/dialogs/color_combo_box.h"
#include "design/dialogs/combo_box_ex.h"

#include <algorithm>

#include "engine/objects/dialog_checks.h"
#include "engine/objects/window_utilities.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

const MessageMapEntry CColorComboBox::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CColorComboBox::OnDrawItem),
};
const MessageMap CColorComboBox::messageMap{"CColorComboBox", &CComboBoxEx::messageMap,
                                            CColorComboBox::messageEntries};

namespace {

struct ColorInfo {
  std::u16string name;
  uint32_t value;
};

bool CompareColorValues(const ColorInfo& a, const ColorInfo& b) { return a.value > b.value; }
bool CompareColorNames(const ColorInfo& a, const ColorInfo& b) { return CompareNoCase(a.name, b.name) < 0; }

constexpr int kSwatchLeft = 5, kSwatchMargin = 3, kSwatchWidth = 15;

}  // namespace

std::optional<uint32_t> ColorValueOfText(const std::u16string& text) {
  uint32_t value = 0;
  if (LookupColorTable(text, value)) return value;
  if (LookupSysColorName(text, value)) return value;
  return ParseColorName(text, false);
}

void FillColorComboBox(CColorComboBox* combo, bool namedOnly) {
  combo->SendMessage(CB_RESETCONTENT);
  combo->areas.clear();
  std::vector<ColorInfo> named;
  for (const NamedColorEntry& entry : ListNamedColors()) named.push_back({std::u16string(entry.name), entry.color});
  std::stable_sort(named.begin(), named.end(), CompareColorValues);
  std::vector<ColorInfo> areaEntries;
  if (!namedOnly) {
    std::vector<std::u16string> names;
    std::vector<unsigned> strings;
    ListColorAreaNames(names, strings);
    for (size_t i = 0; i < names.size(); ++i) {
      const std::u16string text = LoadStringResource(strings[i]);
      combo->areas.push_back({names[i], text});
      areaEntries.push_back({text, ParseColorName(names[i], false).value_or(0)});
    }
    std::stable_sort(areaEntries.begin(), areaEntries.end(), CompareColorNames);
  }
  for (const ColorInfo& c : named) combo->AddColor(c.name, c.value);
  for (const ColorInfo& c : areaEntries) combo->AddColor(c.name, c.value);
  combo->FitDropDownWidth();
  combo->SetCurSel(0);
}

int CColorComboBox::AddColor(const std::u16string& text, uint32_t value) {
  const int at = AddString(text);
  if (at == CB_ERR || at == CB_ERRSPACE) return at;
  SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(value));
  return at;
}

bool CColorComboBox::SelectColor(const std::u16string& text, int& outIndex, bool select) {
  outIndex = -1;
  if (text.empty()) return false;
  if (const int found = ComboFindExact(*this, text); found >= 0) {
    outIndex = found;
    return false;
  }
  const std::optional<uint32_t> value = ColorValueOfText(text);
  if (!value) return false;  // no parser takes it: not found
  const int added = AddColor(text, *value);
  if (added == CB_ERR || added == CB_ERRSPACE) return false;
  outIndex = added;
  if (select) SetCurSel(added);
  return true;
}

int CColorComboBox::FindColor(const std::u16string& text) const {
  if (!text.empty())
    if (const int found = ComboFindExact(*this, text); found >= 0) return found;
  for (const WindowsColorInfo& area : areas)
    if (CompareNoCase(area.name, text) == 0) return ComboFindExact(*this, area.text);
  const std::optional<uint32_t> value = text.empty() ? std::nullopt : ParseColorName(text, false);
  if (!value) return -1;
  for (int i = 0, count = GetCount(); i < count; ++i)
    if (static_cast<uint32_t>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))) == *value) return i;
  return -1;
}

bool CColorComboBox::GetColorName(int index, std::u16string& outName) const {
  const std::u16string text = ComboEntryText(*this, index);
  for (const WindowsColorInfo& area : areas)
    if (CompareNoCase(area.text, text) == 0) {
      outName = area.name;
      return true;
    }
  return false;
}

void CColorComboBox::FitDropDownWidth() { SetWidthToItems(this, ColorComboTextOffset); }

void CColorComboBox::AttachWithButton(CWnd* dialog, UINT comboId, UINT buttonId) {
  Attach(vorn::GetDlgItem(dialog->hwnd, static_cast<int>(comboId)));
  chooseButton.Attach(vorn::GetDlgItem(dialog->hwnd, static_cast<int>(buttonId)));
  FillColorComboBox(this, false);
}

void CColorComboBox::DetachWithButton() {
  Detach();
  chooseButton.Detach();
}

bool CColorComboBox::ChooseColor(std::u16string* outText) {
  std::u16string text = GetWindowText();
  if (const size_t comma = text.find(u','); comma != std::u16string::npos) text = text.substr(comma + 1);
  bool added = false;
  if (PropertyPickers().RunColorPropertyDialog(LoadStringResource(kChooseColorTitle), text, vorn::GetActiveWindow())) {
    int index = -1;
    added = SelectColor(text, index, true);
    if (index != -1) {
      SetCurSel(index);
      FitDropDownWidth();
    }
  }
  if (outText) *outText = text;
  return added;
}

LRESULT CColorComboBox::OnDrawItem(WPARAM, LPARAM lParam) {
  if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) DrawItem(*item);
  return 1;
}

void CColorComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (static_cast<int>(item.itemID) < 0) return;
  const std::u16string text = ComboEntryText(*this, static_cast<int>(item.itemID));
  if (text.empty()) return;
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  COLORREF ink, paper;
  ComboEntryColors(IsWindowEnabled(), (item.itemState & ODS_SELECTED) != 0, ink, paper);
  HBRUSH background = CreateSolidBrush(paper);
  FillRect(dc, &r, background);
  DeleteObject(background);
  // The swatch, framed one pixel outside with the current pen and brush.
  const RECT swatch{r.left + kSwatchLeft, r.top + kSwatchMargin, r.left + kSwatchLeft + kSwatchWidth,
                    r.bottom - kSwatchMargin};
  Rectangle(dc, swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1);
  HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(item.itemData) & 0xFFFFFF);
  FillRect(dc, &swatch, fill);
  DeleteObject(fill);
  // The text in the default font, centred on the item height.
  HGDIOBJ old = SelectObject(dc, DefaultFont());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int itemHeight = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0));
  const int y = r.top + (itemHeight - metrics.tmHeight) / 2;
  SetTextColor(dc, ink);
  SetBkColor(dc, paper);
  const RECT clip{r.left + ColorComboTextOffset, r.top, r.right, r.bottom};
  ExtTextOutW(dc, r.left + ColorComboTextOffset, y, ETO_CLIPPED, &clip, text.c_str(), static_cast<UINT>(text.size()),
              nullptr);
  SelectObject(dc, old);
  if ((item.itemState & ODS_FOCUS) && !SendMessage(CB_GETDROPPEDSTATE)) DrawFocusRect(dc, &r);
}

}  // namespace vorn
