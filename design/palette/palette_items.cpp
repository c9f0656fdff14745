#include "design/palette/palette_items.h"

#include <algorithm>
#include <optional>

#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/designer/stream_files.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "platform/find_file.h"
#include "design/dialogs/activex_chooser.h"
#include "design/palette/palette_bar.h"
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

constexpr int32_t kAllDesigners = kDesignerForm | kDesignerReport | kDesignerDataModule;

// The registry record of a class name that this program makes, or null.
CControlRegisterItem* MadeClassRecord(std::u16string_view name) {
  CControlRegisterItem* record = GetControlRegistry().FindByName(name);
  return record && record->classId != kClassPointer && record->create ? record : nullptr;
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

// A field's value when it is of the type `flag` names; false for a field
// of another type or none.
bool FieldValue(data::CRowset* rowset, std::u16string_view name, uint32_t flag, CVar& value) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  try {
    return field && GetMemberByName(field, u"value", value) && value.Is(flag);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
}

// A character field trimmed on both sides, a number; a field of another
// type (or none) reads as empty or 0.
std::u16string TextField(data::CRowset* rowset, std::u16string_view name) {
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit release{value};
  return FieldValue(rowset, name, kFlagCharacter, value) ? TrimBlanks(value.View()) : std::u16string();
}

int32_t NumberField(data::CRowset* rowset, std::u16string_view name) {
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit release{value};
  return FieldValue(rowset, name, kFlagNumeric, value) ? static_cast<int32_t>(value.ToDouble()) : 0;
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
  // The palette table is read at the first class that may show.
  std::optional<std::vector<PaletteTableRow>> table;
  std::vector<std::unique_ptr<CControlRegisterItemCustom>> found;
  std::vector<int32_t> orders;  // the sort key of each found item
  bool sortNeeded = false;
  for (const auto& [own, firstBase] : declared) {
    if (MadeClassRecord(own) || std::any_of(found.begin(), found.end(), [&](const auto& f) { return f->className == own; }))
      continue;
    // The nearest ancestor the registry makes; a chain that loops ends.
    CControlRegisterItem* base = nullptr;
    std::u16string at = firstBase;
    for (int steps = 0; !at.empty() && !base && steps < 64; ++steps) {
      base = MadeClassRecord(at);
      if (base) break;
      const std::u16string* next = baseOf(at);
      at = next ? *next : std::u16string();
    }
    if (!base || !(base->designerMask & designerKind)) continue;
    if (!table) table = ReadPaletteTable();
    const auto row = std::find_if(table->begin(), table->end(),
                                  [&](const PaletteTableRow& r) { return SameNameNoCase(r.className, own); });
    const bool listed = row != table->end();
    if (listed && !(DesignerMaskOfLetter(row->designer) & designerKind)) continue;
    auto item = std::make_unique<CControlRegisterItemCustom>(own, *base);
    item->page = kPageCustom;
    const std::u16string library = listed ? PictureLibraryPath(row->fileName) : std::u16string();
    if (listed && !row->fileName.empty() && FileExists(library)) {
      // A library that does not load leaves the bitmap to the language
      // resource library.
      item->module = LoadLibraryW(library.c_str());
      item->smallBitmapId = row->bitmapId;
      item->smallX = row->x;
      item->smallY = row->y;
      item->smallWidth = row->width > 0 ? row->width : kPaletteImageWidth;
      item->smallHeight = row->height > 0 ? row->height : kPaletteImageHeight;
      item->largeBitmapId = -1;
      item->largeX = 0;
      if (!row->category.empty()) {
        item->page = AddCustomPage(list, row->category);
        sortNeeded = true;
      }
      orders.push_back(row->order);
    } else {
      // The base class's place in the palette order (its registry position).
      orders.push_back(base->order);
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

// A toolbox picture as the palette shows it: as it is up to 16 by 15, else
// a copy scaled to that on white (the original goes).
HBITMAP PaletteSizedPicture(HBITMAP picture, SIZE& size) {
  BITMAP info{};
  if (!GetObjectW(picture, sizeof info, &info)) return picture;
  size = SIZE{info.bmWidth, info.bmHeight};
  if (info.bmWidth <= kPaletteImageWidth && info.bmHeight <= kPaletteImageHeight) return picture;
  HBITMAP scaled = PaletteIconCopy(picture);
  DeleteObject(picture);
  size = SIZE{kPaletteImageWidth, kPaletteImageHeight};
  return scaled;
}

void AppendActiveXControls(PaletteList& list) {
  for (COCXInfo& info : LoadActiveXComponentList(true)) {
    if (!info.bitmap) continue;
    list.Append(std::make_unique<CControlRegisterItemOCX>(info.className, GuidText(info.clsid), info.bitmap));
    info.bitmap = nullptr;
  }
}

}  // namespace

CControlRegisterItemOCX::CControlRegisterItemOCX(std::u16string displayName, std::u16string classIdText,
                                                 HBITMAP picture)
    : CControlRegisterItem(kDesignerForm | kDesignerReport, 34, nullptr, std::move(displayName), kPageActiveX, -1,
                           nullptr, -1, 0, 0, -1, -1, 842, false),
      classIdText_(std::move(classIdText)) {
  SIZE size{kPaletteImageWidth, kPaletteImageHeight};
  if (picture) picture_.Attach(PaletteSizedPicture(picture, size));
  smallWidth = size.cx;
  smallHeight = size.cy;
  if (picture_.GetSafeHandle()) smallBitmap = &picture_;
}

CControlRegisterItemOCX::~CControlRegisterItemOCX() { ReleaseResources(); }

void CControlRegisterItemOCX::ReleaseResources() {
  // The picture is the record's own, not the cache's.
  smallBitmap = nullptr;
  picture_.DeleteObject();
  if (iconBitmap) DeleteObject(iconBitmap);
  iconBitmap = nullptr;
}

ISupports* CControlRegisterItemOCX::CreateControl(IControlContainer*& container, CDefWind*, RECT rect,
                                                  const char16_t*, ISupports** second) {
  if (second) *second = nullptr;
  CControlRegisterItem* record = GetControlRegistry().FindByName(u"ActiveX");
  ISupports* object = record ? record->CreateControl(container, nullptr, rect, nullptr, nullptr) : nullptr;
  if (!object) return nullptr;
  CVar classId{};
  classId.MakeEmpty();
  classId.SetString(classIdText_);
  // A class that cannot be made leaves the control showing its placeholder.
  SetMemberByName(object, u"classId", classId);
  classId.Release();
  return object;
}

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

CControlRegisterItem* PaletteList::Append(CControlRegisterItem* record) {
  items_.emplace_back(record);
  return record;
}

CControlRegisterItem* PaletteList::Append(std::unique_ptr<CControlRegisterItem> record) {
  record->owned = 1;
  if (record->order == -1) record->order = static_cast<int32_t>(items_.size());
  items_.emplace_back(record.release());
  return items_.back().get();
}

void PaletteList::LoadBitmaps() {
  for (const auto& item : items_) {
    if (!item->smallBitmap)
      item->LoadBitmaps();
    else if (!item->iconBitmap)
      item->SetBitmap(item->smallBitmap);
    if (!item->largeBitmap && item->largeBitmapId != -1) item->LoadBitmaps();
  }
}

CControlRegisterItem* PaletteList::FindByName(std::u16string_view name) const {
  for (const auto& item : items_)
    if (SameNameNoCase(item->ClassName(), name)) return item.get();
  return nullptr;
}

int PaletteList::IndexOf(const CControlRegisterItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<int>(i);
  return -1;
}

bool SameNameNoCase(std::u16string_view a, std::u16string_view b) { return UpperText(a) == UpperText(b); }

CControlRegisterItem* PointerRecord() {
  CControlRegisterItem* record = nullptr;
  GetControlRegistry().First(record);
  return record;
}

void LoadComponentItems(PaletteList& list, int32_t designerKind) {
  RegisterDataComponentRoutines();
  list.Clear();
  const auto& records = GetControlRegistry().Records();
  for (size_t i = 0; i < records.size(); ++i) {
    CControlRegisterItem* record = records[i];
    if (!(record->designerMask & designerKind)) continue;
    // A class this program does not make has no button.
    if (record->classId != kClassPointer && !record->create) continue;
    record->order = static_cast<int32_t>(i);
    list.Append(record);
  }
  if (designerKind != kDesignerDataModule) {
    AppendCustomClasses(list, designerKind);
    AppendActiveXControls(list);
  }
  list.LoadBitmaps();
}

CControlRegisterItem* FindInComponentPalettes(std::u16string_view className) {
  // Only lists already loaded: the finder runs while windows paint, and a
  // load gave every record its bitmaps.
  for (CPaletteBar* palette : {&GetFormControlPalette(), &GetReportControlPalette()})
    if (const PaletteList* list = palette->LoadedList())
      if (CControlRegisterItem* record = list->FindByName(className)) return record;
  return nullptr;
}

std::u16string PaletteTablePath() { return PaletteFolder() + std::u16string(ResourceString(kPaletteTableName)); }

CControlRegisterItemCustom::CControlRegisterItemCustom(std::u16string className, CControlRegisterItem& base)
    : CControlRegisterItem(kDesignerCustom, base.classId, nullptr, std::move(className), kPageCustom, -1, nullptr,
                           kPaletteSmallImages, base.classId * kPaletteImageWidth, 0, -1, -1, base.helpId, false),
      base_(base) {
  largeBitmapId = kPaletteLargeImages;
  largeX = base.classId * kPaletteLargeWidth;
}

CControlRegisterItem* CControlRegisterItemCustom::PictureRecord() {
  // A picture that does not load shows the base class's.
  if (CControlRegisterItem* own = CControlRegisterItem::PictureRecord()) return own;
  return base_.PictureRecord();
}

ISupports* CControlRegisterItemCustom::CreateControl(IControlContainer*& container, CDefWind*, RECT rect,
                                                     const char16_t*, ISupports** second) {
  if (second) *second = nullptr;
  ISupports* parent = container ? container->FormObjectOfContainer() : nullptr;
  if (!parent) return nullptr;
  const int before = container->ControlCount();
  // The class's own constructor runs as the program would run it. When it
  // fails, what it added before the error goes again, so that the form is
  // left as it was; the error then takes its course (shown once).
  try {
    ExecuteStreamedSource(u"PARAMETER FormObj\r\nlocal made\r\nmade = new " + className + u"(FormObj)\r\n", parent);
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
