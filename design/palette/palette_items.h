// The item lists of the palettes. kPaletteClasses is the one table of the
// classes the designers place, in palette order: each class's designer
// mask (bit 1 form, 2 report, 4 data module), page and help number. A
// component palette's list (LoadComponentItems) is the Pointer, then every
// class of the table whose mask holds the designer kind and that the
// control registry makes (the data components are made by the designer
// itself), the custom classes of loaded programs and, but for data
// modules, the ActiveX controls of the palette's list that have a toolbox
// picture; each item's order is its position in the list.
//
// PaletteList owns the items of one palette and its page names; a
// generation number changes at every reload, so that a drag token of an
// older list names nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/designer/place_item.h"

namespace vorn {

struct PaletteClassRow {
  const char16_t* className;
  int32_t classId;
  int32_t designerMask;
  int32_t page;  // string number of the page's caption; -1 none
  int32_t helpId;
};
extern const PaletteClassRow kPaletteClasses[];
extern const size_t kPaletteClassCount;

// Page captions.
constexpr int32_t kPageStandard = 31836, kPageDataAccess = 31834, kPageReport = 31835, kPageCustom = 31831;

class PaletteList {
 public:
  std::vector<std::unique_ptr<CPlaceItem>>& Items() { return items_; }
  const std::vector<std::unique_ptr<CPlaceItem>>& Items() const { return items_; }
  // The named pages (page -k - 2 is names[k]).
  std::vector<std::u16string>& PageNames() { return pageNames_; }
  // The caption of a page number: a string, a named page, or empty.
  std::u16string PageName(int32_t page) const;
  uint32_t Generation() const { return generation_; }
  // Forgets the items; the generation moves on.
  void Clear();
  // Appends, the position becoming the item's order.
  CPlaceItem* Append(std::unique_ptr<CPlaceItem> item);
  // The item of a class name (case ignored), or null.
  CPlaceItem* FindByName(std::u16string_view name) const;
  int IndexOf(const CPlaceItem* item) const;

 private:
  std::vector<std::unique_ptr<CPlaceItem>> items_;
  std::vector<std::u16string> pageNames_;
  uint32_t generation_ = 1;
};

// An ActiveX control of the palette's list (settings "Components"): named
// by its display name, shown with its toolbox picture (owned; a picture
// larger than 16 by 15 is a copy scaled to that on white), it makes an
// ActiveX control of its class (class id 34, help 842).
class CActiveXPlaceItem final : public CPlaceItem {
 public:
  CActiveXPlaceItem(std::u16string displayName, std::u16string classIdText, HBITMAP picture);
  ~CActiveXPlaceItem() override;
  CActiveXPlaceItem(const CActiveXPlaceItem&) = delete;
  CActiveXPlaceItem& operator=(const CActiveXPlaceItem&) = delete;
  std::u16string ClassName() const override { return displayName_; }
  std::u16string DisplayName() const override { return displayName_; }
  int32_t ClassId() const override { return 34; }
  int32_t HelpId() const override { return 842; }
  ISupports* CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, ISupports** second) override;
  HBITMAP Picture() const { return picture_; }
  SIZE PictureSize() const { return pictureSize_; }
  const std::u16string& ClassIdText() const { return classIdText_; }

 private:
  std::u16string displayName_, classIdText_;
  HBITMAP picture_;
  SIZE pictureSize_{0, 0};
};

// Two names equal when case is ignored.
bool SameNameNoCase(std::u16string_view a, std::u16string_view b);
// The Pointer entry, first of every palette.
std::unique_ptr<CPlaceItem> MakePointerItem();
// Fills the list of a component palette of the designer kind: the
// built-in classes, then the loaded classes written in Qel whose ancestry
// reaches a control class of the designer, on the custom page by name.
void LoadComponentItems(PaletteList& list, int32_t designerKind);

// The palette table (string 33712 in the designers' forms folder below the
// home folder): per custom class, the designers it shows on (DESIGNER's
// first letter), its page (CATEGORY), its order and its picture (BITMAPID
// at XOFFSET, YOFFSET, WIDTH by HEIGHT in the library FILENAME). Its path.
std::u16string PaletteTablePath();

// Where a custom class's picture comes from when the palette table names
// one: a bitmap of a library (null: the language resource library).
struct CustomPicture {
  HMODULE module = nullptr;
  int32_t bitmapId = -1, x = 0, y = 0, width = 0, height = 0;
};

// A class written in Qel that derives from a control class: made by its
// own constructor in the container, then moved to the rectangle's corner.
class CCustomPlaceItem final : public CPlaceItem {
 public:
  CCustomPlaceItem(std::u16string className, const PaletteClassRow& base)
      : className_(std::move(className)), base_(base) {}
  ~CCustomPlaceItem() override;
  CCustomPlaceItem(const CCustomPlaceItem&) = delete;
  CCustomPlaceItem& operator=(const CCustomPlaceItem&) = delete;
  // The picture the palette table gave (the item frees its library).
  const CustomPicture& Picture() const { return picture_; }
  void SetPicture(const CustomPicture& picture) { picture_ = picture; }
  // The loaded bitmap of that picture, kept with the item; null when it
  // does not load.
  HBITMAP PictureBitmap() const;
  std::u16string ClassName() const override { return className_; }
  int32_t ClassId() const override { return base_.classId; }
  int32_t HelpId() const override { return base_.helpId; }
  // The control class whose picture and rules it takes.
  const PaletteClassRow& Base() const { return base_; }
  ISupports* CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, ISupports** second) override;

 private:
  std::u16string className_;
  const PaletteClassRow& base_;
  CustomPicture picture_;
  mutable HBITMAP bitmap_ = nullptr;
  mutable bool bitmapTried_ = false;
};

}  // namespace vorn
