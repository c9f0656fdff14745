/*
 * Gives script code its view of a grid's columns: a wrapper object for a source column, and an
 * array that holds such wrappers by name and by position. A member access travels from a
 * registered accessor through PropsOfFace to a CColumnProps method, which works on the source
 * column and answers null or zero once that column is forgotten. The array keeps items_, names_
 * and map_ in step, and an element keeps its position until Clear empties all three. Both New
 * functions register the class first, then tie the native part and its language object together
 * through the uncounted back pointer `object`.
 */
#include "grid/column_objects.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/engine/engine_text.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_builders.h"
#include "forms/core/control_base.h"
#include "forms/core/metrics.h"
#include "forms/core/form_interfaces.h"
#include "forms/services/inspector.h"
#include "forms/core/form_window_base.h"
#include "forms/services/builders.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kKindForColumnLink = 69;

// Null at any stage gives null, so callers need one test for a missing object and for an object
// that is no grid source. The dynamic_cast is needed because QueryInterface answers a plain
// ISupports pointer.
IGridSource* GridSourceOf(ISupports* object) {
  ISupports* part = object ? object->QueryInterface(kIidGridSource) : nullptr;
  return part ? dynamic_cast<IGridSource*>(part) : nullptr;
}

// The container of the grid that owns a column: widths are in its metric.
IControlContainer* GridContainerOf(IGridSourceColumn* column) {
  // Each link of the chain column, source, owner, control may be missing. The null that comes out
  // then makes Width work in plain pixels.
  IGridSource* source = column ? column->GetSource() : nullptr;
  ISupports* owner = source ? source->GetOwner() : nullptr;
  auto* control = QueryAs<CPellanPanelObject>(owner, kIidControl);
  return control ? control->Container() : nullptr;
}

// A value of another type gives null rather than an error, which leaves it to the caller to raise
// one or to answer null.
ISupports* ObjectArgumentOf(const VarType& value) {
  return value.type == kTypeObject ? AsCVar(&value)->GetObject() : nullptr;
}

}  // namespace

// ---- GridColumn

CColumnProps::CColumnProps(IGridSourceColumn* column, std::u16string_view name, ISupports* holder)
    : column_(column), name_(name), holder_(holder) {}

CColumnProps::~CColumnProps() {
  // The column may have been given another object in the meantime, so its back pointer is cleared
  // only while it still names this one. Without the clearing the column would keep a pointer to an
  // object that is gone.
  if (column_ && column_->GetColumnObject() == object) column_->SetColumnObject(nullptr);
}

// The pointers are handed out without AddRef. The name and parent interfaces depend on state: an
// object with an empty name or no holder does not answer them, so a GridColumn gains both when it
// is stored in an array and loses both when that array is cleared.
ISupports* CColumnProps::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidColumnProps: return static_cast<IColumnProps*>(this);
    case kIidName: return name_.empty() ? nullptr : static_cast<IName*>(this);
    case kIidGetParent: return holder_ ? static_cast<IGetParent*>(this) : nullptr;
    default: return nullptr;
  }
}

ISupports* CColumnProps::EditorControl() { return column_ ? column_->GetEditorControl() : nullptr; }
ISupports* CColumnProps::HeadingControl() { return column_ ? column_->GetHeadingControl() : nullptr; }

// The answer is read back from the column after the store, so the caller sees what the column
// kept, which need not be the value passed in.
ISupports* CColumnProps::DataLink(ISupports* value, bool set) {
  if (!column_) return nullptr;
  if (set) column_->SetDataLink(value, kKindForColumnLink);
  return column_->GetDataLink();
}

// Answers 1 only when the column took a field. With no column, no grid, a false answer from the
// column or a RuntimeError it answers 0, and then neither the member mark nor the inspector is
// touched.
int CColumnProps::DataLinkBuilder(ISupports* object) {
  if (!column_ || !Grid()) return 0;
  try {
    if (!column_->SetDataLinkFromEditor(Grid())) return 0;
  } catch (const RuntimeError&) {
    return 0;  // a field the column refuses leaves it as it was
  }
  if (object) MarkMemberSet(object, u"dataLink");
  // The inspector shows the column again, with its new field.
  auto* grid = QueryAs<CPellanPanelObject>(Grid(), kIidControl);
  // The tool is asked for only when there is an object to show, the owner is a panel control and
  // the inspector is open, so binding a field does not bring up a closed inspector.
  IPropertiesTool* tool = object && grid && InspectorShown() ? GetPropertiesTool() : nullptr;
  if (tool) tool->InspectFor(object, dynamic_cast<IDesignSurface*>(grid->FormWindow()), 1);
  return 1;
}

int32_t CColumnProps::EditorType(int32_t value, bool set) {
  if (!column_) return 0;
  if (set) column_->SetEditorType(value);
  return column_->GetEditorType();
}

// Script widths are in the metric of the grid's container, while the column stores whole pixels. A
// width that converts to 50.6 pixels is stored as 51, and the answer is converted back from 51, so
// it can differ slightly from the value assigned.
double CColumnProps::Width(double value, bool set) {
  if (!column_) return 0;
  IControlContainer* container = GridContainerOf(column_);
  if (set) {
    const double pixels = container ? container->ConvertX(container->Metric(), kMetricPixels, value) : value;
    // The test comes before rounding: -0.4 pixels is refused although it would round to 0. The
    // column keeps its width, and the nested call takes the read path to answer it.
    if (pixels < 0) {
      RaiseError(192);
      return Width(0, false);
    }
    column_->SetWidth(static_cast<int>(std::lround(pixels)));
  }
  const double pixels = column_->GetWidth();
  return container ? container->ConvertX(kMetricPixels, container->Metric(), pixels) : pixels;
}

// This is the owner of the column's source, not the array that holds the object. It becomes null
// as soon as the column is forgotten.
ISupports* CColumnProps::Grid() {
  IGridSource* source = column_ ? column_->GetSource() : nullptr;
  return source ? source->GetOwner() : nullptr;
}

// Makes the native part first and then the language object around it. The local reference to the
// native part is dropped once the language object has its own, so both go together; the reference
// to the language object passes to the caller.
ISupports* NewColumnProps(IGridSourceColumn* column, std::u16string_view name, ISupports* holder) {
  RegisterGridColumnClass();
  auto* props = new CColumnProps(column, name, holder);
  CAutoDispatch* made = NewBuiltinObject(kClassGridColumn, static_cast<CSupports*>(props));
  props->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(made)->Self();
  // Stored without a count, since the language object already holds this part and a counted
  // pointer back would keep both alive for good. The destructor compares it with the column's
  // object.
  props->object = self;
  return self;
}

IColumnProps* ColumnPropsOf(ISupports* object) { return QueryAs<IColumnProps>(object, kIidColumnProps); }

// ---- the Columns array

CColumnObjectArray::CColumnObjectArray(ISupports* grid) : grid_(grid) {}

// Clear does more than release the elements: it also takes this array out of them as their holder,
// which matters for elements that live on elsewhere.
CColumnObjectArray::~CColumnObjectArray() { Clear(); }

ISupports* CColumnObjectArray::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidIndex: return static_cast<IIndex*>(this);
    case kIidName: return static_cast<IName*>(this);
    case kIidObjectArray: return static_cast<data::IObjectArray*>(this);
    default: return nullptr;
  }
}

// Lookups and insertions by a caller's name both pass through here, so "Price" and "PRICE" reach
// the same element while caseSensitive_ is off. Add can search map_ directly because its names are
// already upper-case letters and digits.
std::u16string CColumnObjectArray::MapKey(std::u16string_view name) const {
  return caseSensitive_ ? std::u16string(name) : data::UpperWide(name);
}

// Turns a script key into an id that is the position plus one. Bit 2 of flags asks for a false
// answer instead of an error on a wrong key count or a number out of range; a key that is neither
// text nor number raises error 163 in both modes. A text key always gets an id, even in quiet
// mode, because an unknown name is added.
bool CColumnObjectArray::IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) {
  const bool quiet = (flags & 2) != 0;
  if (count != 1) {
    if (quiet) return false;
    RaiseError(193);
  }
  const VarType& key = *keys[0];
  if (key.Is(kFlagCharacter)) {
    const std::u16string name = MapKey(key.View());
    auto it = map_.find(name);
    if (it == map_.end()) {
      // A new name makes an empty element at the end.
      items_.push_back(nullptr);
      names_.push_back(name);
      // The new position is the size after the push less one: with two elements present, a new
      // name gets position 2 and so id 3.
      it = map_.emplace(name, static_cast<int32_t>(items_.size()) - 1).first;
    }
    *innerId = static_cast<uint32_t>(it->second) + 1;
    return true;
  }
  if (key.Is(kFlagNumeric)) {
    const int32_t n = AsCVar(&key)->ToLong();
    // Numbers do not extend the array as names do. With three elements, 1 to 3 are accepted and 0
    // or 4 is refused.
    if (n < 1 || n > Size()) {
      if (quiet) return false;
      RaiseError(193);
    }
    *innerId = static_cast<uint32_t>(n);
    return true;
  }
  RaiseError(163);
  return false;
}

// An element made by a mere lookup of a new name is still empty, so reading it raises error 167;
// the name keeps its place for a later assignment.
void CColumnObjectArray::IndexGetValue(uint32_t innerId, VarType& out) {
  const int32_t index = static_cast<int32_t>(innerId) - 1;
  ISupports* element = ItemAt(index);
  if (!element) RaiseError(167);
  static_cast<CVar&>(out).SetObject(element);
}

// The index must already be in range; the callers check it or have just made the slot.
void CColumnObjectArray::Store(int32_t index, ISupports* element) {
  IColumnProps* props = ColumnPropsOf(element);
  if (!props) RaiseErrorArg(163, std::u16string_view(u"GridColumn Object"));
  // The element learns its name and its parent here. The parent is the array's language object, so
  // `object` must be set before anything is stored; NewColumnObjectArray sets it before handing
  // the array out.
  props->SetHolder(object, names_[static_cast<size_t>(index)]);
  // The new reference is taken before the old one is released. Storing the same object in its own
  // slot again would otherwise risk freeing it in between.
  element->AddRef();
  if (ISupports* old = std::exchange(items_[static_cast<size_t>(index)], element)) old->Release();
}

void CColumnObjectArray::IndexPutValue(uint32_t innerId, const VarType& value) {
  const int32_t index = static_cast<int32_t>(innerId) - 1;
  if (index < 0 || index >= Size()) RaiseError(193);
  ISupports* element = ObjectArgumentOf(value);
  if (!ColumnPropsOf(element)) RaiseErrorArg(163, std::u16string_view(u"GridColumn Object"));
  Store(index, element);
}

// Adds under the first free name of the form COLUMN plus a number. With COLUMN1 and COLUMN3 taken,
// the element becomes COLUMN2, yet it goes to the end of the array, since position follows
// insertion and not the number.
bool CColumnObjectArray::Add(const VarType& value) {
  if (value.type != kTypeObject) RaiseErrorArg(163, std::u16string_view(u"Object"));
  ISupports* element = AsCVar(&value)->GetObject();
  if (!ColumnPropsOf(element)) RaiseErrorArg(163, std::u16string_view(u"GridColumn Object"));
  std::u16string name;
  for (int n = 1; n <= 99999; ++n) {
    std::u16string digits;
    // Digits come out lowest first and are put in front: 12 gives "2", then "12".
    for (int v = n; v > 0; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    name = u"COLUMN" + digits;
    if (!map_.count(name)) break;
  }
  AddNamed(name, element);
  return true;
}

// A known name keeps its position and has its element replaced; an unknown one gets a new slot at
// the end. The three containers grow together, because map_ holds positions that index the other
// two.
void CColumnObjectArray::AddNamed(std::u16string_view name, ISupports* element) {
  const std::u16string key = MapKey(name);
  auto it = map_.find(key);
  if (it == map_.end()) {
    items_.push_back(nullptr);
    names_.push_back(key);
    it = map_.emplace(key, static_cast<int32_t>(items_.size()) - 1).first;
  }
  Store(it->second, element);
}

// Deleting, inserting and swapping are all refused with error 199. That keeps the positions in
// map_ valid, as no element moves while the array is filled.
bool CColumnObjectArray::Delete(const VarType&) {
  RaiseError(199);
  return false;
}

ISupports* CColumnObjectArray::Current(ISupports*, int) {
  RaiseError(199);
  return nullptr;
}

void CColumnObjectArray::Insert(int32_t, const VarType&) { RaiseError(199); }
void CColumnObjectArray::Swap(int32_t, int32_t) { RaiseError(199); }

void CColumnObjectArray::Clear() {
  // The elements are moved to a local list and the members emptied first, so code that runs during
  // a Release finds an empty, consistent array instead of one with released pointers.
  std::vector<ISupports*> items = std::move(items_);
  items_.clear();
  names_.clear();
  map_.clear();
  for (ISupports* element : items) {
    if (!element) continue;
    // The holder pointer is not counted, so it must be cleared before the array lets go of an
    // element that a script may still hold.
    if (IColumnProps* props = ColumnPropsOf(element)) props->SetHolder(nullptr, u"");
    element->Release();
  }
}

// Takes a position from 0, unlike script keys and inner ids, which start at 1. Null stands both
// for an empty element and for a position out of range.
ISupports* CColumnObjectArray::ItemAt(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(items_.size()) ? items_[static_cast<size_t>(index)] : nullptr;
}

ISupports* CColumnObjectArray::ObjectOfColumn(IGridSourceColumn* column) const {
  for (ISupports* element : items_)
    if (IColumnProps* props = ColumnPropsOf(element); props && props->SourceColumn() == column) return element;
  return nullptr;
}

ISupports* NewColumnObjectArray(ISupports* grid) {
  RegisterGridColumnClass();
  data::RegisterObjectArrayClasses();
  auto* array = new CColumnObjectArray(grid);
  CAutoDispatch* made = NewBuiltinObject(kClassObjectArray, static_cast<CSupports*>(array));
  array->Release();
  ISupports* self = static_cast<CBDispatchBag*>(made)->Self();
  array->object = self;
  return self;
}

// The interface alone does not tell which class implements it, so the dynamic_cast gives null for
// any other kind of object array.
CColumnObjectArray* ColumnArrayOf(ISupports* object) {
  auto* array = QueryAs<data::IObjectArray>(object, kIidObjectArray);
  return array ? dynamic_cast<CColumnObjectArray*>(array) : nullptr;
}

// ---- the GridColumn class

namespace {

// Undoes exactly the cast that QueryInterface makes for kIidColumnProps. With several base classes
// the addresses differ, so a pointer from another interface must not be passed here.
CColumnProps* PropsOfFace(ISupports* iface) { return static_cast<CColumnProps*>(static_cast<IColumnProps*>(iface)); }

// The accessors share one pattern: the value arrives in and leaves through the AccessorValue field
// of the member's type, and the return value is 0. The dataLink builder differs, as its return
// value is the result.
intptr_t ColumnEditorControl(ISupports* iface, AccessorValue* v, int) {
  v->object = PropsOfFace(iface)->EditorControl();
  return 0;
}
intptr_t ColumnHeadingControl(ISupports* iface, AccessorValue* v, int) {
  v->object = PropsOfFace(iface)->HeadingControl();
  return 0;
}
intptr_t ColumnDataLink(ISupports* iface, AccessorValue* v, int set) {
  v->object = PropsOfFace(iface)->DataLink(v->object, set != 0);
  return 0;
}
intptr_t ColumnDataLinkBuilder(ISupports* iface, AccessorValue* v, int) {
  return PropsOfFace(iface)->DataLinkBuilder(v ? v->object : nullptr);
}
intptr_t ColumnEditorType(ISupports* iface, AccessorValue* v, int set) {
  v->integer = PropsOfFace(iface)->EditorType(v->integer, set != 0);
  return 0;
}
intptr_t ColumnWidth(ISupports* iface, AccessorValue* v, int set) {
  v->number = PropsOfFace(iface)->Width(v->number, set != 0);
  return 0;
}
intptr_t ColumnParent(ISupports* iface, AccessorValue* v, int) {
  v->object = PropsOfFace(iface)->Grid();
  return 0;
}

enum : uint16_t {
  kColumnEditorControlRecord = kGridColumnRecords, kColumnHeadingControlRecord, kColumnDataLinkRecord,
  kColumnEditorTypeRecord, kColumnWidthRecord, kColumnParentRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
// This number sits between width (4) and parent (6). The dataLink record and the registration both
// use it, so the three must agree.
constexpr int16_t kColumnDataLinkBuilder = 5;
// clang-format off
const MemberRecord kColumnRows[] = {
    //       number                        name                cat type            flags interface        op
    Property(kColumnEditorControlRecord,   u"editorControl",   0,  kMemberObject,  kRo,  kIidColumnProps, 0),
    Property(kColumnHeadingControlRecord,  u"headingControl",  0,  kMemberObject,  kRo,  kIidColumnProps, 1),
    Property(kColumnDataLinkRecord,        u"dataLink",        0,  kMemberObject,  kRecordHasBuilder, kIidColumnProps, 2, {0, 0, nullptr}, 0, kColumnDataLinkBuilder),
    Property(kColumnEditorTypeRecord,      u"editorType",      0,  kMemberInteger, 0,    kIidColumnProps, 3),
    Property(kColumnWidthRecord,           u"width",           0,  kMemberNumber,  0,    kIidColumnProps, 4),
    Property(kColumnParentRecord,          u"parent",          0,  kMemberObject,  kRo,  kIidColumnProps, 6),
};
// clang-format on
const uint16_t kGridColumnMembers[] = {
    kRecordClassName, kRecordBaseClassName, kColumnDataLinkRecord, kColumnEditorTypeRecord,
    kColumnEditorControlRecord, kColumnHeadingControlRecord, kColumnWidthRecord, kColumnParentRecord, kEndOfMembers,
};

void SetNullCell(CVar& result) {
  // Released before the type is overwritten, as the type is what tells which content the cell
  // holds.
  result.Release();
  result.type = kTypeNull;
}

// NEW GridColumn(grid): a new source column of the grid (its automatic
// columns go) and its object; null for an object without a grid source.
void NativeNewGridColumn(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  IGridSource* source = GridSourceOf(ObjectArgumentOf(*args[0]));
  if (!source) {
    SetNullCell(result);
    return;
  }
  IGridSourceColumn* column = source->AddColumn();
  // With no name and no holder yet, the object answers neither its name nor a parent interface
  // until an array stores it.
  ISupports* object = NewColumnProps(column, u"", nullptr);
  column->SetColumnObject(object);
  result.SetObject(object);
  // NewColumnProps left one reference with this function. It is given up only after the result has
  // the object.
  object->Release();
}

}  // namespace

// The flag makes repeated calls harmless, which the New functions rely on. Each operation number
// registered here must match the one in its row of kColumnRows, or a member would reach the wrong
// accessor.
void RegisterGridColumnClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kColumnRows, std::size(kColumnRows));
  RegisterInterfaceOperation(kIidColumnProps, 0, ColumnEditorControl);
  RegisterInterfaceOperation(kIidColumnProps, 1, ColumnHeadingControl);
  RegisterInterfaceOperation(kIidColumnProps, 2, ColumnDataLink);
  RegisterInterfaceOperation(kIidColumnProps, 3, ColumnEditorType);
  RegisterInterfaceOperation(kIidColumnProps, 4, ColumnWidth);
  RegisterInterfaceOperation(kIidColumnProps, kColumnDataLinkBuilder, ColumnDataLinkBuilder);
  RegisterInterfaceOperation(kIidColumnProps, 6, ColumnParent);
  SetClassMembers(kClassGridColumn, kGridColumnMembers, nullptr);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  RegisterClassName({u"GRIDCOLUMN::GRIDCOLUMN", NativeNewGridColumn, kConstructor, 4, kNativeVariadic});
}

}  // namespace vorn
