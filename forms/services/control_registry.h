// The control registry: one registration record (CControlRegisterItem) per
// class that a designer can place, in palette order. One start-up list
// makes the built-in records, the Pointer first; each control module then
// hands its create routine to its class's record (a class outside the list
// appends a record of its own). The palettes, the design surface, the
// field palette, the viewer forms and the engine's class lookup ask it by
// class name or id; a record whose class this program does not make has no
// create routine and creates nothing.
//
// The palettes keep lists of records of their own: the built-in ones point
// into the registry, the kinds made at run time (custom classes, ActiveX
// controls, fields) derive from CControlRegisterItem and are owned by the
// list that made them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/framework/gdi_object.h"
#include "host/os/gdi_types.h"

namespace vorn {

struct ISupports;
struct IControlContainer;
class CDefWind;
class CDC;

// Makes a control the designer drops: bounds in the container's pixels
// (left, top, right, bottom); className null for the class's own name.
// Answers the new control's language object, referenced once for the caller.
using ControlCreateRoutine = ISupports* (*)(IControlContainer* container, const RECT& bounds,
                                             const char16_t* className);

// Designer kinds (bits of a designer mask); 8 marks a custom class's record.
enum DesignerKind : int32_t { kDesignerForm = 1, kDesignerReport = 2, kDesignerDataModule = 4, kDesignerCustom = 8 };

constexpr int32_t kPaletteImageWidth = 16, kPaletteImageHeight = 15;
constexpr int32_t kPaletteSmallImages = 400, kPaletteLargeImages = 430;
constexpr int32_t kPaletteLargeWidth = 24, kPaletteLargeHeight = 23;
// The colour of the palette pictures that shows the background.
constexpr COLORREF kPaletteTransparent = RGB(128, 0, 128);

// A new bitmap of 16 by 15 pixels: white, the whole picture drawn scaled
// over it; null when the picture is none.
HBITMAP PaletteIconCopy(HBITMAP picture);
// "PushButton" -> "Pushbutton": lower case with an upper first character.
std::u16string MakeUpperCopy(std::u16string_view text);

class CControlRegisterItem {
 public:
  // With selfRegistering the record takes the large image (cell class id of
  // bitmap 430) and is appended to the registry. Width and height -1 are
  // 16 and 15.
  CControlRegisterItem(int32_t designerMask, int32_t classId, ControlCreateRoutine create, std::u16string className,
                       int32_t page, int32_t order, CBitmap* smallBitmap, int32_t smallBitmapId, int32_t smallX,
                       int32_t smallY, int32_t smallWidth, int32_t smallHeight, int32_t helpId, bool selfRegistering);
  virtual ~CControlRegisterItem() = default;
  CControlRegisterItem(const CControlRegisterItem&) = delete;
  CControlRegisterItem& operator=(const CControlRegisterItem&) = delete;

  virtual std::u16string ClassName() const { return className; }
  // The text handed to the create routine when no class name is given.
  virtual std::u16string NameBase() const { return MakeUpperCopy(ClassName()); }
  // The class name with every "_" a blank, trimmed.
  virtual std::u16string DisplayName() const;
  // Draws the small cell with its top left at (x, y), the background
  // colour for the picture's transparent one; false when there is no
  // picture. The palette's buttons and its drag cursor draw through it.
  bool DrawDragCursor(CDC* dc, COLORREF background, int x, int y);
  // The record whose picture shows for this one, its bitmaps loaded:
  // itself when its small picture loads, else null (a record of another
  // kind may name a stand-in). The palette, its drag cursor and the
  // inspector all draw through it.
  virtual CControlRegisterItem* PictureRecord();
  // Gives the bitmaps back to the bitmap cache, deletes the icon copy and
  // frees a library module of the record's own.
  virtual void ReleaseResources();
  // The new object, referenced once for the caller, or null. The container
  // may be replaced (a Container made around a control its parent refuses);
  // `second`, when given, receives a second object made with it (a field's
  // label, counted too), or null.
  virtual ISupports* CreateControl(IControlContainer*& container, CDefWind* designWindow, RECT rect,
                                   const char16_t* className, ISupports** second);
  // A field record of a query answers its field and query member names (a
  // report places such a field as a text that reads its value); false for
  // every other record.
  virtual bool FieldSource(std::u16string& /*field*/, std::u16string& /*query*/) const { return false; }

  // The container takes the class, or the record may go anywhere; class
  // ids 37 to 45 also when free kinds are allowed.
  bool CanPlaceOn(IControlContainer* container, bool allowFreeKinds) const;
  // Stores the small bitmap; when the small cell is not 16 by 15 the whole
  // bitmap scaled to that on white becomes the record's icon copy.
  void SetBitmap(CBitmap* small);
  // Takes the small and large bitmaps from the cache when not loaded yet.
  void LoadBitmaps();
  int32_t ClassId() const { return classId; }
  int32_t HelpId() const { return helpId; }

  // The fields, in the order of the record's layout.
  std::u16string className;
  int32_t designerMask;
  int32_t classId;
  ControlCreateRoutine create;
  int32_t page;   // a string number, -k - 2 the palette's named page k, -1 none
  int32_t order;  // sort key within a page; -1 until a palette list sets it
  CBitmap* smallBitmap;
  CBitmap* largeBitmap = nullptr;
  HBITMAP iconBitmap = nullptr;  // owned
  int32_t smallBitmapId, largeBitmapId;
  int32_t smallX, largeX, smallY, largeY = 0;
  int32_t smallWidth, largeWidth = kPaletteLargeWidth;
  int32_t smallHeight, largeHeight = kPaletteLargeHeight;
  int32_t helpId;
  int32_t owned = 0;           // a palette list releases and deletes it
  HMODULE module = nullptr;    // of the bitmaps; null: the language resource library
  int32_t placeAnywhere = 0;
};

// A palette list's hold on a record: an owned record gives back its
// resources and goes with the hold; a registry record stays.
struct ReleaseRegisterItem {
  void operator()(CControlRegisterItem* item) const;
};
using RegisterItemHold = std::unique_ptr<CControlRegisterItem, ReleaseRegisterItem>;

class CStockControlRegister {
 public:
  // The first record whose class name equals the name, case ignored.
  bool FindIdByClassName(std::u16string_view name, int32_t& classId) const;
  CControlRegisterItem* FindById(int32_t classId) const;
  CControlRegisterItem* FindByName(std::u16string_view name) const;
  bool First(CControlRegisterItem*& record) const;
  const std::vector<CControlRegisterItem*>& Records() const { return records_; }
  // The registration of a record constructed as self-registering.
  void Append(CControlRegisterItem* record) { records_.push_back(record); }

 private:
  std::vector<CControlRegisterItem*> records_;
};

// The registry, with the built-in records made on first use (a built
// application's registry holds only the classes the runtime makes).
CStockControlRegister& GetControlRegistry();
// The record of a class (case ignored): the registry's, else one a palette
// made (a custom class, an ActiveX control) through the finder the
// palettes register; null when unknown.
CControlRegisterItem* FindControlRegisterItem(std::u16string_view className);
using RegisterItemFinder = CControlRegisterItem* (*)(std::u16string_view className);
void SetPaletteItemFinder(RegisterItemFinder finder);
// A control module's registration: its create routine goes to its class's
// record; a class without one gets a record of its own with the class id,
// on no designer and no page, appended.
CControlRegisterItem* RegisterCreateRoutine(std::u16string_view className, int32_t classId,
                                            ControlCreateRoutine create);
// Whether a built application's registry has a record for the class (case
// ignored): only the classes the runtime makes by registry id. Programs
// still create every class.
bool RuntimeRegistersControl(std::u16string_view className);

}  // namespace vorn
