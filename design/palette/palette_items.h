// The item lists of the palettes. A component palette's list
// (LoadComponentItems) holds the records of the control registry whose
// designer mask holds the designer kind and that this program makes, in
// registry order (the Pointer first), then the custom classes of loaded
// programs and, but for data modules, the ActiveX controls of the palette's
// list that have a toolbox picture: records the list made and owns. Every
// record of a loaded list has its bitmaps from the bitmap cache.
//
// PaletteList holds the records of one palette and its page names; a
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

// Page captions.
constexpr int32_t kPageCustom = 31831, kPageActiveX = 31829;

class PaletteList {
 public:
  std::vector<RegisterItemHold>& Items() { return items_; }
  const std::vector<RegisterItemHold>& Items() const { return items_; }
  // The named pages (page -k - 2 is names[k]).
  std::vector<std::u16string>& PageNames() { return pageNames_; }
  // The caption of a page number: a string, a named page, or empty.
  std::u16string PageName(int32_t page) const;
  uint32_t Generation() const { return generation_; }
  // Forgets the items (the owned ones give back their bitmaps and go); the
  // generation moves on.
  void Clear();
  // Appends a registry record, which the list does not own.
  CControlRegisterItem* Append(CControlRegisterItem* record);
  // Appends a record the list made and owns; one without an order takes
  // its position.
  CControlRegisterItem* Append(std::unique_ptr<CControlRegisterItem> record);
  // Every record takes its bitmaps from the cache when it has none yet.
  void LoadBitmaps();
  // The item of a class name (case ignored), or null.
  CControlRegisterItem* FindByName(std::u16string_view name) const;
  int IndexOf(const CControlRegisterItem* item) const;

 private:
  std::vector<RegisterItemHold> items_;
  std::vector<std::u16string> pageNames_;
  uint32_t generation_ = 1;
};

// An ActiveX control of the palette's list (settings "Components"): named
// by its display name, shown with its toolbox picture (owned, not the
// cache's; a picture larger than 16 by 15 is a copy scaled to that on
// white), it makes an ActiveX control of its class (class id 34, page
// 31829, help 842).
class CControlRegisterItemOCX final : public CControlRegisterItem {
 public:
  CControlRegisterItemOCX(std::u16string displayName, std::u16string classIdText, HBITMAP picture);
  ~CControlRegisterItemOCX() override;
  std::u16string DisplayName() const override { return className; }
  void ReleaseResources() override;
  ISupports* CreateControl(IControlContainer*& container, CDefWind* designWindow, RECT rect,
                           const char16_t* className, ISupports** second) override;
  const std::u16string& ClassIdText() const { return classIdText_; }

 private:
  std::u16string classIdText_;
  CBitmap picture_;
};

// Two names equal when case is ignored.
bool SameNameNoCase(std::u16string_view a, std::u16string_view b);
// The Pointer record, first of the registry and of every palette.
CControlRegisterItem* PointerRecord();
// The record of a class that the form's or the report's component palette
// made (a custom class, an ActiveX control), its bitmaps loaded; null when
// neither loaded list names it (a list is never loaded for the lookup).
// The palettes register it as the registry's finder.
CControlRegisterItem* FindInComponentPalettes(std::u16string_view className);
// Fills the list of a component palette of the designer kind: the
// built-in classes, then the loaded classes written in Qel whose ancestry
// reaches a control class of the designer, on the custom page by name.
void LoadComponentItems(PaletteList& list, int32_t designerKind);

// The palette table (string 33712 in the designers' forms folder below the
// home folder): per custom class, the designers it shows on (DESIGNER's
// first letter), its page (CATEGORY), its order and its picture (BITMAPID
// at XOFFSET, YOFFSET, WIDTH by HEIGHT in the library FILENAME). Its path.
std::u16string PaletteTablePath();

// A class written in Qel that derives from a control class: made by its
// own constructor in the container, then moved to the rectangle's corner.
// Its class id and help number are its base class's; its picture is the
// palette table's (a bitmap of the library the record frees) or the base
// class's.
class CControlRegisterItemCustom final : public CControlRegisterItem {
 public:
  CControlRegisterItemCustom(std::u16string className, CControlRegisterItem& base);
  // The class's name with its first letter alone in upper case.
  std::u16string ClassName() const override { return MakeUpperCopy(className); }
  // Its own picture, else the base class's.
  CControlRegisterItem* PictureRecord() override;
  ISupports* CreateControl(IControlContainer*& container, CDefWind* designWindow, RECT rect,
                           const char16_t* className, ISupports** second) override;

 private:
  CControlRegisterItem& base_;
};

}  // namespace vorn
