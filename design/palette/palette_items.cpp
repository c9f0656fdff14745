#include "design/palette/palette_items.h"

#include <algorithm>

#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/designer/stream_files.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "platform/find_file.h"
#include "design/dialogs/activex_chooser.h"
#include "host/os/gdi.h"
#include "engine/objects/events.h"
#include "forms/core/control_aggregate.h"
#include "forms/language/form_object.h"
#include "engine/objects/procedure_manager.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/services/control_registry.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int32_t kFormReport = kDesignerForm | kDesignerReport;
constexpr int32_t kAllDesigners = kDesignerForm | kDesignerReport | kDesignerDataModule;

bool IsDataComponent(int32_t classId) {
  return classId == kClassQuery || classId == kClassStoredProc || classId == kClassDatabase ||
         classId == kClassSession || classId == kClassDataModRef;
}

// The table's row of a class name that this program makes, or null.
const PaletteClassRow* MadeClassRow(std::u16string_view name) {
  for (size_t i = 1; i < kPaletteClassCount; ++i)
    if (UpperText(kPaletteClasses[i].className) == UpperText(name))
      return FindControlRegisterItem(kPaletteClasses[i].className) ? &kPaletteClasses[i] : nullptr;
  return nullptr;
}

// ---- the palette table ----

constexpr unsigned kDesignerFolder = 33718, kFormsFolder = 33720, kPaletteTableName = 33712;

std::u16string PaletteFolder() {
  return LoadedHomeFolder() + std::u16string(ResourceString(kDesignerFolder)) +
         std::u16string(ResourceString(kFormsFolder));
}

struct PaletteTableRow {
  std::u16string className, fileName, category, designer;
  int32_t bitmapId = 0, x = 0, y = 0, width = 0, height = 0, order = 0;
};

// A field's value: a character field trimmed on both sides, a number; a
// field of another type (or none) reads as empty or 0.
std::u16string TextField(data::CRowset* rowset, std::u16string_view name) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit release{value};
  try {
    if (!field || !GetMemberByName(field, u"value", value) || !value.Is(kFlagCharacter)) return {};
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return {};
  }
  std::u16string text(value.View());
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

int32_t NumberField(data::CRowset* rowset, std::u16string_view name) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit release{value};
  try {
    if (!field || !GetMemberByName(field, u"value", value) || !value.Is(kFlagNumeric)) return 0;
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return 0;
  }
  return static_cast<int32_t>(value.ToDouble());
}

// The rows of the palette table; none when it is missing or cannot be
// opened (the table is then not consulted).
std::vector<PaletteTableRow> ReadPaletteTable() {
  std::vector<PaletteTableRow> rows;
  const std::u16string path = PaletteTablePath();
  if (!FileExists(path)) return rows;
  ISupports* query = nullptr;
  try {
    query = data::CreateDefaultQuery(path, false, true);
  } catch (const RuntimeError&) {
    Errors().current = 0;
  }
  if (!query) return rows;
  struct ReleaseQuery {
    ISupports* query;
    ~ReleaseQuery() { query->Release(); }
  } releaseQuery{query};
  data::CRowset* rowset = data::RowsetOf(data::QueryRowsetObject(query));
  if (!rowset) return rows;
  for (rowset->First(); !rowset->endOfSet; rowset->Next()) {
    PaletteTableRow row;
    row.className = TextField(rowset, u"CLASSNAME");
    row.fileName = TextField(rowset, u"FILENAME");
    row.category = TextField(rowset, u"CATEGORY");
    row.designer = TextField(rowset, u"DESIGNER");
    row.bitmapId = NumberField(rowset, u"BITMAPID");
    row.x = NumberField(rowset, u"XOFFSET");
    row.y = NumberField(rowset, u"YOFFSET");
    row.width = NumberField(rowset, u"WIDTH");
    row.height = NumberField(rowset, u"HEIGHT");
    row.order = NumberField(rowset, u"ORDER");
    rows.push_back(std::move(row));
  }
  return rows;
}

// The designers a DESIGNER letter names; a letter of no designer counts as
// blank (all of them).
int32_t DesignerMaskOfLetter(std::u16string_view designer) {
  switch (designer.empty() ? u' ' : UpperText(designer.substr(0, 1))[0]) {
    case u'F': return kDesignerForm;
    case u'R': return kDesignerReport;
    case u'D': return kDesignerDataModule;
    case u'N': return 0;
    default: return kAllDesigners;
  }
}

// A FILENAME with a drive or a leading separator is used as it is, any
// other lies in the designers' forms folder.
std::u16string PictureLibraryPath(const std::u16string& name) {
  if ((!name.empty() && (name[0] == u'\\' || name[0] == u'/')) || (name.size() > 1 && name[1] == u':')) return name;
  return PaletteFolder() + name;
}

// The page of a category: the named page it already has, else a new one.
int32_t AddCustomPage(PaletteList& list, const std::u16string& category) {
  std::vector<std::u16string>& names = list.PageNames();
  for (size_t k = 0; k < names.size(); ++k)
    if (SameNameNoCase(names[k], category)) return -static_cast<int32_t>(k) - 2;
  names.push_back(category);
  return -static_cast<int32_t>(names.size()) - 1;
}

void AppendCustomClasses(PaletteList& list, int32_t designerKind) {
  // The declared classes by name, with the base each names.
  std::vector<std::pair<std::u16string, std::u16string>> declared;
  CProcedure& procedures = TheProcedure();
  procedures.BeginClassEnum();
  for (std::u16string name, base; procedures.NextClass(name, base);) declared.emplace_back(UpperText(name), base);
  const auto baseOf = [&](const std::u16string& name) -> const std::u16string* {
    for (const auto& [own, base] : declared)
      if (own == UpperText(name)) return &base;
    return nullptr;
  };
  const std::vector<PaletteTableRow> table = ReadPaletteTable();
  std::vector<std::unique_ptr<CCustomPlaceItem>> found;
  std::vector<int32_t> orders;  // the sort key of each found item
  bool sortNeeded = false;
  for (const auto& [own, firstBase] : declared) {
    if (MadeClassRow(own) || std::any_of(found.begin(), found.end(), [&](const auto& f) { return f->ClassName() == own; }))
      continue;
    // The nearest ancestor the registry makes; a chain that loops ends.
    const PaletteClassRow* base = nullptr;
    std::u16string at = firstBase;
    for (int steps = 0; !at.empty() && !base && steps < 64; ++steps) {
      base = MadeClassRow(at);
      if (base) break;
      const std::u16string* next = baseOf(at);
      at = next ? *next : std::u16string();
    }
    if (!base || !(base->designerMask & designerKind)) continue;
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const PaletteTableRow& r) { return SameNameNoCase(r.className, own); });
    if (row != table.end() && !(DesignerMaskOfLetter(row->designer) & designerKind)) continue;
    auto item = std::make_unique<CCustomPlaceItem>(own, *base);
    item->page = kPageCustom;
    const std::u16string library = row != table.end() ? PictureLibraryPath(row->fileName) : std::u16string();
    if (row != table.end() && !row->fileName.empty() && FileExists(library)) {
      // A library that does not load leaves the bitmap to the language
      // resource library.
      item->SetPicture({LoadLibraryW(library.c_str()), row->bitmapId, row->x, row->y, row->width, row->height});
      if (!row->category.empty()) {
        item->page = AddCustomPage(list, row->category);
        sortNeeded = true;
      }
      orders.push_back(row->order);
    } else {
      // The base class's place in the palette order.
      orders.push_back(static_cast<int32_t>(base - kPaletteClasses));
      sortNeeded = true;
    }
    found.push_back(std::move(item));
  }
  // Named pages first (the later named before the earlier), then the
  // resource pages; by order within a page.
  std::vector<size_t> index(found.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  if (sortNeeded)
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
      const int32_t pa = found[a]->page, pb = found[b]->page;
      if ((pa <= -2) != (pb <= -2)) return pa <= -2;
      if (pa != pb) return pa < pb;
      return orders[a] < orders[b];
    });
  for (size_t i : index) list.Append(std::move(found[i]));
}

// The ActiveX page's caption.
constexpr int32_t kPageActiveX = 31829;
constexpr int kToolboxWidth = 16, kToolboxHeight = 15;

// A toolbox picture as the palette shows it: as it is up to 16 by 15, else
// a copy scaled to that on white (the original goes).
HBITMAP PaletteSizedPicture(HBITMAP picture, SIZE& size) {
  BITMAP info{};
  if (!GetObjectW(picture, sizeof info, &info)) return picture;
  size = SIZE{info.bmWidth, info.bmHeight};
  if (info.bmWidth <= kToolboxWidth && info.bmHeight <= kToolboxHeight) return picture;
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
  HBITMAP scaled = CreateCompatibleBitmap(screen, kToolboxWidth, kToolboxHeight);
  HGDIOBJ oldFrom = SelectObject(from, picture), oldTo = SelectObject(to, scaled);
  RECT all{0, 0, kToolboxWidth, kToolboxHeight};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(to, &all, white);
  DeleteObject(white);
  StretchBlt(to, 0, 0, kToolboxWidth, kToolboxHeight, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  ReleaseDC(nullptr, screen);
  DeleteObject(picture);
  size = SIZE{kToolboxWidth, kToolboxHeight};
  return scaled;
}

void AppendActiveXControls(PaletteList& list) {
  for (COCXInfo& info : LoadActiveXComponentList(true)) {
    if (!info.bitmap) continue;
    auto item = std::make_unique<CActiveXPlaceItem>(info.className, GuidText(info.clsid), info.bitmap);
    info.bitmap = nullptr;
    item->page = kPageActiveX;
    list.Append(std::move(item));
  }
}

}  // namespace

CActiveXPlaceItem::CActiveXPlaceItem(std::u16string displayName, std::u16string classIdText, HBITMAP picture)
    : displayName_(std::move(displayName)), classIdText_(std::move(classIdText)), picture_(picture) {
  if (picture_) picture_ = PaletteSizedPicture(picture_, pictureSize_);
}

CActiveXPlaceItem::~CActiveXPlaceItem() {
  if (picture_) DeleteObject(picture_);
}

ISupports* CActiveXPlaceItem::CreateControl(IControlContainer*& container, CDefWind*, RECT rect, ISupports** second) {
  if (second) *second = nullptr;
  const ControlRegisterItem* row = FindControlRegisterItem(u"ActiveX");
  if (!row) return nullptr;
  ISupports* object = CreateRegistryControl(*row, container, rect, nullptr);
  if (!object) return nullptr;
  CVar classId{};
  classId.MakeEmpty();
  classId.SetString(classIdText_);
  // A class that cannot be made leaves the control showing its placeholder.
  SetMemberByName(object, u"classId", classId);
  classId.Release();
  return object;
}

// Palette order; Sound (mask 0) is on no palette.
const PaletteClassRow kPaletteClasses[] = {
    {u"Pointer", 0, kAllDesigners, -1, 801},
    {u"Text", 4, kFormReport, kPageStandard, 804},
    {u"TextLabel", 1, kFormReport, kPageStandard, 813},
    {u"EntryField", 6, kDesignerForm, kPageStandard, 806},
    {u"PushButton", 5, kDesignerForm, kPageStandard, 805},
    {u"CheckBox", 13, kDesignerForm, kPageStandard, 847},
    {u"RadioButton", 12, kDesignerForm, kPageStandard, 846},
    {u"Line", 3, kFormReport, kPageStandard, 803},
    {u"Editor", 15, kDesignerForm, kPageStandard, 815},
    {u"ListBox", 10, kDesignerForm, kPageStandard, 810},
    {u"ComboBox", 11, kDesignerForm, kPageStandard, 845},
    {u"Image", 16, kFormReport, kPageStandard, 816},
    {u"Shape", 18, kFormReport, kPageStandard, 818},
    {u"Container", 24, kFormReport, kPageStandard, 824},
    {u"Grid", 58, kDesignerForm, kPageStandard, 848},
    {u"Browse", 17, kDesignerForm, kPageStandard, 817},
    {u"Sound", 70, 0, kPageStandard, 820},
    {u"Rectangle", 2, kFormReport, kPageStandard, 802},
    {u"Progress", 22, kDesignerForm, kPageStandard, 822},
    {u"PaintBox", 20, kDesignerForm, kPageStandard, 820},
    {u"NoteBook", 23, kDesignerForm, kPageStandard, 823},
    {u"TreeView", 26, kDesignerForm, kPageStandard, 826},
    {u"Slider", 21, kDesignerForm, kPageStandard, 821},
    {u"VScrollBar", 9, kDesignerForm, kPageStandard, 809},
    {u"HScrollBar", 7, kDesignerForm, kPageStandard, 807},
    {u"TabBox", 19, kDesignerForm, kPageStandard, 819},
    {u"SpinBox", 14, kDesignerForm, kPageStandard, 814},
    {u"OLE", 8, kDesignerForm, kPageStandard, 808},
    {u"ActiveX", 34, kFormReport, kPageStandard, 836},
    {u"ReportViewer", 59, kFormReport, kPageStandard, 864},
    {u"Query", kClassQuery, kAllDesigners, kPageDataAccess, 828},
    {u"StoredProc", kClassStoredProc, kAllDesigners, kPageDataAccess, 838},
    {u"Database", kClassDatabase, kAllDesigners, kPageDataAccess, 829},
    {u"Session", kClassSession, kAllDesigners, kPageDataAccess, 830},
    {u"DataModRef", kClassDataModRef, kFormReport, kPageDataAccess, 849},
    {u"StreamFrame", 56, kDesignerReport, kPageReport, 850},
    {u"Group", 35, kDesignerReport, kPageReport, 837},
};
const size_t kPaletteClassCount = sizeof(kPaletteClasses) / sizeof(kPaletteClasses[0]);

std::u16string PaletteList::PageName(int32_t page) const {
  if (page <= -2) {
    const size_t k = static_cast<size_t>(-page - 2);
    return k < pageNames_.size() ? pageNames_[k] : std::u16string();
  }
  return page > 0 ? std::u16string(ResourceString(static_cast<unsigned>(page))) : std::u16string();
}

void PaletteList::Clear() {
  items_.clear();
  pageNames_.clear();
  ++generation_;
}

CPlaceItem* PaletteList::Append(std::unique_ptr<CPlaceItem> item) {
  item->order = static_cast<int32_t>(items_.size());
  items_.push_back(std::move(item));
  return items_.back().get();
}

CPlaceItem* PaletteList::FindByName(std::u16string_view name) const {
  for (const auto& item : items_)
    if (SameNameNoCase(item->ClassName(), name)) return item.get();
  return nullptr;
}

int PaletteList::IndexOf(const CPlaceItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

bool SameNameNoCase(std::u16string_view a, std::u16string_view b) { return UpperText(a) == UpperText(b); }

std::unique_ptr<CPlaceItem> MakePointerItem() {
  const PaletteClassRow& row = kPaletteClasses[0];
  auto item = std::make_unique<CRegistryPlaceItem>(nullptr, row.className, row.classId, row.helpId);
  item->page = row.page;
  return item;
}

void LoadComponentItems(PaletteList& list, int32_t designerKind) {
  list.Clear();
  list.Append(MakePointerItem());
  for (size_t i = 1; i < kPaletteClassCount; ++i) {
    const PaletteClassRow& row = kPaletteClasses[i];
    if (!(row.designerMask & designerKind)) continue;
    const ControlRegisterItem* registered = FindControlRegisterItem(row.className);
    // A class this program does not make has no button.
    if (!registered && !IsDataComponent(row.classId)) continue;
    auto item = std::make_unique<CRegistryPlaceItem>(registered, row.className, row.classId, row.helpId);
    item->page = row.page;
    // Data components are members of the object designed, in any container.
    item->placeAnywhere = IsDataComponent(row.classId);
    list.Append(std::move(item));
  }
  if (designerKind != kDesignerDataModule) {
    AppendCustomClasses(list, designerKind);
    AppendActiveXControls(list);
  }
}

std::u16string PaletteTablePath() { return PaletteFolder() + std::u16string(ResourceString(kPaletteTableName)); }

CCustomPlaceItem::~CCustomPlaceItem() {
  if (bitmap_) DeleteObject(bitmap_);
  if (picture_.module) FreeLibrary(picture_.module);
}

HBITMAP CCustomPlaceItem::PictureBitmap() const {
  if (!bitmapTried_ && picture_.bitmapId >= 0) {
    bitmapTried_ = true;
    HINSTANCE from = picture_.module ? picture_.module : CurrentResourceHandle();
    bitmap_ = LoadBitmapW(from, MAKEINTRESOURCEW(picture_.bitmapId));
  }
  return bitmap_;
}

ISupports* CCustomPlaceItem::CreateControl(IControlContainer*& container, CDefWind*, RECT rect, ISupports** second) {
  if (second) *second = nullptr;
  ISupports* parent = container ? container->FormObjectOfContainer() : nullptr;
  if (!parent) return nullptr;
  const int before = container->ControlCount();
  // The class's own constructor runs as the program would run it. When it
  // fails, what it added before the error goes again, so that the form is
  // left as it was; the error then takes its course (shown once).
  try {
    ExecuteStreamedSource(u"PARAMETER FormObj\r\nlocal made\r\nmade = new " + className_ + u"(FormObj)\r\n", parent);
  } catch (...) {
    for (int n = container->ControlCount(); n > before; --n)
      if (CPellanPanelObject* added = container->ControlAt(n - 1); added && added->Aggregate())
        added->Aggregate()->ReleaseControl();
    throw;
  }
  const int after = container->ControlCount();
  CPellanPanelObject* control = after > before ? container->ControlAt(before) : nullptr;
  ISupports* object = control ? control->GetLanguageObject() : nullptr;
  if (!object) return nullptr;
  // Every control the constructor added moves by the rectangle's origin.
  for (int i = before; i < after; ++i)
    if (CPellanPanelObject* added = container->ControlAt(i)) {
      const RECT r = added->GetDesignRect();
      added->SetDesignRect({r.left + rect.left, r.top + rect.top, r.right + rect.left, r.bottom + rect.top});
    }
  object->AddRef();
  // The new control hears onDesignOpen with .T.: it was placed, not read
  // from a file.
  if (CFormObject* form = FormObjectOf(container->FormObject())) {
    FormLifeState& life = form->Life();
    const bool eventsBefore = life.eventsEnabled;
    life.eventsEnabled = true;
    try {
      FireEvent52(object, 1);
    } catch (...) {
      life.eventsEnabled = eventsBefore;
      object->Release();
      throw;
    }
    life.eventsEnabled = eventsBefore;
  }
  return object;
}

}  // namespace vorn
