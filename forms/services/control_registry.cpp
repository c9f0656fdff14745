/*
 * Builds the process's list of placeable classes on first use and answers lookups by name or id
 * from it. Records add themselves to the registry while being constructed, and a separate store
 * owns them, so the registry holds plain pointers. Control modules later attach their create
 * routines to these records or append new ones. Pictures are fetched from the bitmap cache only
 * when something is about to be drawn, and palette-owned records give them back through their
 * hold.
 */
#include "forms/services/control_registry.h"

#include "engine/interp/text_utils.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/program_kind.h"
#include "forms/services/bitmap_cache.h"
#include "host/framework/dc.h"
#include "host/os/modules.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr int32_t kPageStandard = 31836, kPageDataAccess = 31834, kPageReport = 31835;
constexpr int32_t kAll = kDesignerForm | kDesignerReport | kDesignerDataModule;
constexpr int32_t kFormReport = kDesignerForm | kDesignerReport;

// The built-in records, in registry and palette order. A data component is
// a member of the object designed, not a control of a container: it may be
// placed anywhere.
struct BuiltInRecord {
  const char16_t* className;
  // The class id also picks the picture cell: id 5 reads the small image at x = 5 * 16 = 80 and
  // the large one at 5 * 24 = 120. Changing an id therefore changes the picture too.
  int32_t classId, designerMask, page, helpId;
  bool placeAnywhere;
};
// clang-format off
constexpr BuiltInRecord kBuiltInRecords[] = {
//   class name        id  designers      page              help  anywhere
    {u"Pointer",        0, kAll,          -1,               801, false},  // 1
    {u"Text",           4, kFormReport,   kPageStandard,    804, false},  // 2
    {u"TextLabel",      1, kFormReport,   kPageStandard,    813, false},  // 3
    {u"EntryField",     6, kDesignerForm, kPageStandard,    806, false},  // 4
    {u"PushButton",     5, kDesignerForm, kPageStandard,    805, false},  // 5
    {u"CheckBox",      13, kDesignerForm, kPageStandard,    847, false},  // 6
    {u"RadioButton",   12, kDesignerForm, kPageStandard,    846, false},  // 7
    {u"Line",           3, kFormReport,   kPageStandard,    803, false},  // 8
    {u"Editor",        15, kDesignerForm, kPageStandard,    815, false},  // 9
    {u"ListBox",       10, kDesignerForm, kPageStandard,    810, false},  // 10
    {u"ComboBox",      11, kDesignerForm, kPageStandard,    845, false},  // 11
    {u"Image",         16, kFormReport,   kPageStandard,    816, false},  // 12
    {u"Shape",         18, kFormReport,   kPageStandard,    818, false},  // 13
    {u"Container",     24, kFormReport,   kPageStandard,    824, false},  // 14
    {u"Grid",          58, kDesignerForm, kPageStandard,    848, false},  // 15
    {u"Browse",        17, kDesignerForm, kPageStandard,    817, false},  // 16
    {u"Sound",         70, 0,             kPageStandard,    820, false},  // 17
    {u"Rectangle",      2, kFormReport,   kPageStandard,    802, false},  // 18
    {u"Progress",      22, kDesignerForm, kPageStandard,    822, false},  // 19
    {u"PaintBox",      20, kDesignerForm, kPageStandard,    820, false},  // 20
    {u"NoteBook",      23, kDesignerForm, kPageStandard,    823, false},  // 21
    {u"TreeView",      26, kDesignerForm, kPageStandard,    826, false},  // 22
    {u"Slider",        21, kDesignerForm, kPageStandard,    821, false},  // 23
    {u"VScrollBar",     9, kDesignerForm, kPageStandard,    809, false},  // 24
    {u"HScrollBar",     7, kDesignerForm, kPageStandard,    807, false},  // 25
    {u"TabBox",        19, kDesignerForm, kPageStandard,    819, false},  // 26
    {u"SpinBox",       14, kDesignerForm, kPageStandard,    814, false},  // 27
    {u"OLE",            8, kDesignerForm, kPageStandard,    808, false},  // 28
    {u"ActiveX",       34, kFormReport,   kPageStandard,    836, false},  // 29
    {u"ReportViewer",  59, kFormReport,   kPageStandard,    864, false},  // 30
    {u"Query",         48, kAll,          kPageDataAccess,  828, true},   // 31
    {u"StoredProc",    51, kAll,          kPageDataAccess,  838, true},   // 32
    {u"Database",      49, kAll,          kPageDataAccess,  829, true},   // 33
    {u"Session",       50, kAll,          kPageDataAccess,  830, true},   // 34
    {u"DataModRef",    54, kFormReport,   kPageDataAccess,  849, true},   // 35
    {u"StreamFrame",   56, kDesignerReport, kPageReport,    850, false},  // 36
    {u"Group",         35, kDesignerReport, kPageReport,    837, false},  // 37
};
// clang-format on

// The records of the registry live as long as the process.
std::vector<std::unique_ptr<CControlRegisterItem>>& BuiltInStore() {
  // Never deleted, so the plain pointers in the registry stay valid until the process ends. Growth
  // of the vector moves only the owning pointers, not the records.
  static auto* store = new std::vector<std::unique_ptr<CControlRegisterItem>>();
  return *store;
}

CStockControlRegister*& RegistrySlot() {
  static CStockControlRegister* registry = nullptr;
  return registry;
}

CStockControlRegister* MakeRegistry() {
  auto* registry = new CStockControlRegister();
  // The slot must be filled before the first record is made: each constructor below calls
  // GetControlRegistry to append itself, and with an empty slot that call would enter this
  // function again without end.
  RegistrySlot() = registry;
  const bool runtime = RunningAsRuntime();
  for (const BuiltInRecord& row : kBuiltInRecords) {
    // A class skipped here can still get a record later: RegisterCreateRoutine finds none and
    // appends one with no designer and no page. In a runtime that happens to PushButton, for one.
    if (runtime && !RuntimeRegistersControl(row.className)) continue;
    // The constructor does the appending, so table order becomes registry order. The store only
    // takes ownership afterwards.
    auto record = std::make_unique<CControlRegisterItem>(row.designerMask, row.classId, nullptr, row.className,
                                                         row.page, -1, nullptr, kPaletteSmallImages,
                                                         row.classId * kPaletteImageWidth, 0, -1, -1, row.helpId, true);
    record->placeAnywhere = row.placeAnywhere ? 1 : 0;
    BuiltInStore().push_back(std::move(record));
  }
  return registry;
}

}  // namespace

std::u16string MakeUpperCopy(std::u16string_view text) { return UpperFirstChar(text); }

CControlRegisterItem::CControlRegisterItem(int32_t designerMask, int32_t classId, ControlCreateRoutine create,
                                           std::u16string className, int32_t page, int32_t order,
                                           CBitmap* smallBitmap, int32_t smallBitmapId, int32_t smallX,
                                           int32_t smallY, int32_t smallWidth, int32_t smallHeight, int32_t helpId,
                                           bool selfRegistering)
    : className(std::move(className)),
      designerMask(designerMask),
      classId(classId),
      create(create),
      page(page),
      order(order),
      smallBitmap(smallBitmap),
      smallBitmapId(smallBitmapId),
      largeBitmapId(selfRegistering ? kPaletteLargeImages : -1),
      smallX(smallX),
      largeX(selfRegistering ? classId * kPaletteLargeWidth : 0),
      smallY(smallY),
      smallWidth(smallWidth == -1 ? kPaletteImageWidth : smallWidth),
      smallHeight(smallHeight == -1 ? kPaletteImageHeight : smallHeight),
      helpId(helpId) {
  // Only the address is stored at this point, while a derived part would not be constructed yet.
  // The registry has no removal, so a self-registering record must outlive every lookup.
  if (selfRegistering) GetControlRegistry().Append(this);
}

std::u16string CControlRegisterItem::DisplayName() const {
  std::u16string name = ClassName();
  // Done before the trim, so that an underscore at an edge becomes a blank the trim can remove.
  // "my_grid" shows as "my grid".
  UnderscoresToBlanks(name);
  return TrimBlanks(name);
}

CControlRegisterItem* CControlRegisterItem::PictureRecord() {
  LoadBitmaps();
  // A failed load still leaves a cache item in smallBitmap, so the pointer alone proves nothing;
  // the handle decides.
  return smallBitmap && smallBitmap->GetSafeHandle() ? this : nullptr;
}

bool CControlRegisterItem::DrawDragCursor(CDC* dc, COLORREF background, int x, int y) {
  // Bitmap, cell position and size all come from the record returned here, which an override may
  // make a different one from this.
  CControlRegisterItem* shown = PictureRecord();
  if (!shown) return false;
  DrawTransparentBitmap(dc, shown->smallBitmap, background, kPaletteTransparent, x, y, shown->smallWidth,
                        shown->smallHeight, shown->smallX, shown->smallY, false);
  return true;
}

void CControlRegisterItem::ReleaseResources() {
  // The cache finds its items by id and module, so both releases must come before the module is
  // cleared below. Every pointer is nulled after its release, which makes a second call do
  // nothing.
  if (smallBitmap) TheBitmapCache().Release(smallBitmapId, module);
  if (largeBitmap) TheBitmapCache().Release(largeBitmapId, module);
  smallBitmap = largeBitmap = nullptr;
  if (iconBitmap) DeleteObject(iconBitmap);
  iconBitmap = nullptr;
  if (module) FreeLibrary(module);
  module = nullptr;
}

void CControlRegisterItem::SetBitmap(CBitmap* small) {
  smallBitmap = small;
  // The old icon copy goes even when the new bitmap is null or has no handle, so an icon never
  // outlives the picture it was made from.
  if (iconBitmap) DeleteObject(iconBitmap);
  iconBitmap = nullptr;
  if (!small || !small->GetSafeHandle()) return;
  // A cell of the standard size can be drawn straight from the bitmap and needs no copy. A cell of
  // 32 by 30 gets one, so the size fields must be set before this call.
  if (smallWidth == kPaletteImageWidth && smallHeight == kPaletteImageHeight) return;
  iconBitmap = PaletteIconCopy(static_cast<HBITMAP>(small->GetSafeHandle()));
}

// The caller owns the returned bitmap and must delete it; the record does so in SetBitmap and
// ReleaseResources. The source picture is only read.
HBITMAP PaletteIconCopy(HBITMAP picture) {
  BITMAP info{};
  if (!picture || !GetObjectW(picture, sizeof info, &info)) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with the memory DC: a new memory DC holds a monochrome
  // bitmap, and the copy would lose its colours.
  HBITMAP icon = CreateCompatibleBitmap(screen, kPaletteImageWidth, kPaletteImageHeight);
  HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, icon);
  RECT all{0, 0, kPaletteImageWidth, kPaletteImageHeight};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(to, &all, white);
  DeleteObject(white);
  // The source is the whole bitmap, not one cell: a picture of 32 by 30 is halved in both
  // directions.
  StretchBlt(to, 0, 0, kPaletteImageWidth, kPaletteImageHeight, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // The old objects go back before the DCs are deleted, which leaves the icon selected nowhere, so
  // its owner can later select or delete it.
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  return icon;
}

void CControlRegisterItem::LoadBitmaps() {
  // An id of -1 means there is no such picture. The null test keeps each record to one count per
  // bitmap however often this runs, matching the single release in ReleaseResources. A bitmap that
  // failed to load is not tried again, since its item is not null.
  if (!smallBitmap && smallBitmapId != -1) SetBitmap(TheBitmapCache().Get(smallBitmapId, module));
  if (!largeBitmap && largeBitmapId != -1) largeBitmap = TheBitmapCache().Get(largeBitmapId, module);
}

void ReleaseRegisterItem::operator()(CControlRegisterItem* item) const {
  if (!item || !item->owned) return;
  // Called before the delete because the record's destructor gives nothing back, and while the
  // object is whole, so that an override in a derived kind runs.
  item->ReleaseResources();
  delete item;
}

// When the name is unknown, classId keeps the value the caller put in; only the result tells the
// two cases apart.
bool CStockControlRegister::FindIdByClassName(std::u16string_view name, int32_t& classId) const {
  const CControlRegisterItem* record = FindByName(name);
  if (record) classId = record->classId;
  return record != nullptr;
}

CControlRegisterItem* CStockControlRegister::FindById(int32_t classId) const {
  // If several records share an id, the earliest registered one wins.
  for (CControlRegisterItem* record : records_)
    if (record->classId == classId) return record;
  return nullptr;
}

CControlRegisterItem* CStockControlRegister::FindByName(std::u16string_view name) const {
  // The registry's class names are ASCII.
  for (CControlRegisterItem* record : records_)
    if (EqualsAsciiNoCase(record->ClassName(), name)) return record;
  return nullptr;
}

bool CStockControlRegister::First(CControlRegisterItem*& record) const {
  // An empty registry sets the caller's pointer to null as well as answering false.
  record = records_.empty() ? nullptr : records_.front();
  return record != nullptr;
}

CStockControlRegister& GetControlRegistry() {
  if (CStockControlRegister* registry = RegistrySlot()) return *registry;
  return *MakeRegistry();
}

namespace {

RegisterItemFinder& PaletteItemFinder() {
  // A static inside the function is ready whenever it is first asked for, whatever the start-up
  // order of other modules.
  static RegisterItemFinder finder = nullptr;
  return finder;
}

}  // namespace

void SetPaletteItemFinder(RegisterItemFinder finder) { PaletteItemFinder() = finder; }

CControlRegisterItem* FindControlRegisterItem(std::u16string_view className) {
  // The registry is asked first, so a built-in class hides a palette's class of the same name.
  // With no finder set, an unknown name gives null.
  if (CControlRegisterItem* record = GetControlRegistry().FindByName(className)) return record;
  if (RegisterItemFinder finder = PaletteItemFinder()) return finder(className);
  return nullptr;
}

CControlRegisterItem* RegisterCreateRoutine(std::u16string_view className, int32_t classId,
                                            ControlCreateRoutine create) {
  // Only the built-in list: a palette's records are freed at its next reload, and start-up must not load one.
  if (CControlRegisterItem* record = GetControlRegistry().FindByName(className)) {
    // The record keeps its own id, page and designers; the classId argument is not used here.
    // Registering the class again replaces the routine.
    record->create = create;
    return record;
  }
  // Mask 0 and page -1 keep the new record off the designers and pages, while lookups by name and
  // id find it. It joins the registry inside the constructor, and the store then owns it.
  auto record = std::make_unique<CControlRegisterItem>(0, classId, create, std::u16string(className), -1, -1, nullptr,
                                                       kPaletteSmallImages, classId * kPaletteImageWidth, 0, -1, -1,
                                                       -1, true);
  BuiltInStore().push_back(std::move(record));
  return BuiltInStore().back().get();
}

bool RuntimeRegistersControl(std::u16string_view className) {
  static constexpr std::u16string_view kRuntimeClasses[] = {u"POINTER", u"TEXT",  u"ENTRYFIELD", u"CHECKBOX",
                                                            u"EDITOR",  u"IMAGE", u"GRID",       u"SOUND",
                                                            u"SPINBOX", u"OLE",   u"ACTIVEX",    u"REPORTVIEWER"};
  // The table is in capitals and compared exactly, so a new entry must be too. "EntryField"
  // becomes "ENTRYFIELD" and matches; "PushButton" has no entry and gives false.
  const std::u16string wanted = UpperText(className);
  for (std::u16string_view name : kRuntimeClasses)
    if (name == wanted) return true;
  return false;
}

}  // namespace vorn
