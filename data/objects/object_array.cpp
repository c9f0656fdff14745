/*
 * Keeps an ordered list of counted objects that the language can index by number or name,
 * enumerate, and change through add and delete. items_ holds the order, and names_ maps a name to
 * a zero-based position in it, so any change of order must correct the map as well. Positions seen
 * by the language start at 1. NewObjectArray registers the classes and wraps the native array in a
 * language object, which then keeps it alive.
 */
#include "data/objects/object_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "data/engine/engine_text.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotDatabase = 38;
constexpr unsigned kErrorBadArgument = 163;
constexpr unsigned kErrorBadIndex = 193;
constexpr unsigned kErrorReadOnly = 282;
constexpr unsigned kTextObjectKind = 20136;  // "object", the argument of 163
// Flag bit for IndexIdOfKey: a key that matches nothing gives false instead of an error.
constexpr uint32_t kQuietLookup = 2;

[[noreturn]] void NotAnObject() { ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextObjectKind)); }

bool IsDatabase(ISupports* object) { return object && object->QueryInterface(kIidDatabase); }

}  // namespace

// The owner is stored without a reference. An owner such as CDbIndex holds its array, so counting
// back would form a cycle that never frees.
CObjectArray::CObjectArray(ISupports* owner, uint16_t nameId, ObjectArrayKind kind)
    : parent_(owner), nameId_(nameId), kind_(kind) {}

CObjectArray::~CObjectArray() {
  // With the count raised, an AddRef and Release pair made by a dying item cannot bring it to zero
  // and start the destructor a second time.
  refCount_ = 10000;  // items released below may look back at the array
  Clear();
  // current_ carries a reference of its own, separate from the one the list held for the same
  // object.
  if (current_) current_->Release();
  current_ = nullptr;
}

// Each interface is a different base at its own address, so callers must cast back from the very
// type returned here, as AsArray does.
ISupports* CObjectArray::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidEnumProps: return static_cast<IEnumProps*>(this);
    case kIidIndex: return static_cast<IIndex*>(this);
    case kIidName: return static_cast<IName*>(this);
    case kIidObjectArray: return static_cast<IObjectArray*>(this);
    default: return nullptr;
  }
}

std::u16string CObjectArray::MapKey(std::u16string_view name) const {
  // Storing and searching both pass through here and must run under the same caseSensitive_
  // setting, because keys already stored are not rebuilt when AddNamed changes it.
  return caseSensitive_ ? std::u16string(name) : UpperWide(name);
}

// Turns a language key into a zero-based position. Text is always a name, so "2" looks for an item
// called 2. With three items, 2.7 is floored to 2 and gives position 1, while 0.9 and 3.5 are out
// of range. A key of another type throws even when quiet.
int32_t CObjectArray::Lookup(const VarType& key, bool quiet) {
  if (key.Is(kFlagCharacter)) {
    auto found = names_.find(MapKey(key.View()));
    if (found != names_.end()) return found->second;
  } else if (key.Is(kFlagNumeric)) {
    const double n = AsCVar(&key)->ToDouble();
    if (n >= 1 && n <= Size()) return static_cast<int32_t>(std::floor(n)) - 1;
  } else {
    ThrowRuntimeError(kErrorBadArgument);
  }
  if (!quiet) ThrowRuntimeError(kErrorBadIndex);
  return -1;
}

bool CObjectArray::IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) {
  const bool quiet = (flags & kQuietLookup) != 0;
  if (count != 1) {
    if (quiet) return false;
    ThrowRuntimeError(kErrorBadIndex);
  }
  // The id handed out is the position plus 1, which leaves 0 free to mean no element;
  // IndexGetValue takes the 1 off again. On failure innerId is not written.
  const int32_t index = Lookup(*keys[0], quiet);
  if (index < 0) return false;
  *innerId = static_cast<uint32_t>(index) + 1;
  return true;
}

void CObjectArray::IndexPutValue(uint32_t, const VarType&) { ThrowRuntimeError(kErrorReadOnly); }

void CObjectArray::IndexGetValue(uint32_t innerId, VarType& out) {
  ISupports* item = innerId ? ItemAt(static_cast<int32_t>(innerId) - 1) : nullptr;
  if (!item) ThrowRuntimeError(kErrorBadIndex);
  CVar cell = LogicalFalseCell();
  cell.SetObject(item);
  // The temporary cell holds the item only while it is copied to the output, and is released
  // afterwards to balance that hold.
  AssignValue(cell, out);
  cell.Release();
}

ISupports* CObjectArray::ItemAt(int32_t index) const {
  return index >= 0 && index < Count() ? items_[size_t(index)] : nullptr;
}

// Takes over the caller's reference instead of adding one. If the name is already present, the map
// entry moves to the new item, and the earlier one can still be reached by number.
int32_t CObjectArray::AddNamed(std::u16string_view name, ISupports* item, bool caseSensitive) {
  caseSensitive_ = caseSensitive;
  const int32_t index = Size();
  items_.push_back(item);
  names_[MapKey(name)] = index;
  return index;
}

bool CObjectArray::FindByName(std::u16string_view name, int32_t* index, ISupports** item) {
  auto found = names_.find(MapKey(name));
  if (found == names_.end()) return false;
  // Both outputs are optional, and the item comes back without an added reference.
  if (index) *index = found->second;
  if (item) *item = ItemAt(found->second);
  return true;
}

// Getter and setter in one. The database check runs before anything changes, so a refused value
// leaves the old current item in place. Passing null with `set` clears it.
ISupports* CObjectArray::Current(ISupports* value, int set) {
  if (set && value != current_) {
    if (kind_ == kObjectArrayDatabases && value && !IsDatabase(value)) ThrowRuntimeError(kErrorNotDatabase);
    if (value) value->AddRef();
    if (current_) current_->Release();
    current_ = value;
  }
  return current_;
}

// All checks come before the reference is taken, so a rejected object leaves the array and the
// object's count as they were.
bool CObjectArray::Add(const VarType& value) {
  ISupports* object = value.type == kTypeObject ? AsCVar(&value)->GetObject() : nullptr;
  if (!object) NotAnObject();
  auto* named = QueryAs<IName>(object, kIidName);
  if (!named) ThrowRuntimeError(kErrorBadArgument);
  // An empty list admits any object that has a name. Otherwise class names are compared without
  // regard to case, and an object with no member container is compared as an empty name.
  if (!allowedClasses_.empty()) {
    IBDispatch* container = GetMemberContainer(object);
    const std::u16string className = container ? UpperWide(container->ClassNameText()) : std::u16string();
    const bool allowed = std::any_of(allowedClasses_.begin(), allowedClasses_.end(),
                                     [&](const std::u16string& c) { return UpperWide(c) == className; });
    if (!allowed) ThrowRuntimeError(kErrorBadArgument);
  }
  // AddNamed does not count, so the array's own reference is taken here. The name is read once,
  // and a later renaming of the item does not update the map.
  object->AddRef();
  AddNamed(named->NameText(), object, false);
  return true;
}

void CObjectArray::RemapAbove(int32_t removed) {
  // Closes the gap left by a removed item: after position 1 goes, entries 2 and 3 become 1 and 2.
  for (auto& [name, index] : names_)
    if (index > removed) --index;
}

bool CObjectArray::Delete(const VarType& key) {
  // The lookup is not quiet, so a bad key throws here and the index below is in range.
  const int32_t index = Lookup(key, false);
  ISupports* item = items_[size_t(index)];
  // When the current database is deleted, the first item takes its place. If the deleted item is
  // itself the first, there is no current item afterwards. Releasing here cannot destroy it, since
  // the list still holds its own reference.
  if (kind_ == kObjectArrayDatabases && item == current_ && IsDatabase(item)) {
    current_->Release();
    current_ = nullptr;
    if (index != 0 && !items_.empty()) {
      current_ = items_[0];
      current_->AddRef();
    }
  }
  // The map entry of the item goes, whichever name it was stored under.
  for (auto it = names_.begin(); it != names_.end(); ++it)
    if (it->second == index) {
      names_.erase(it);
      // Erasing invalidates the iterator, so the loop must stop here. An item whose name was taken
      // over by a later one has no entry, and then nothing is erased.
      break;
    }
  RemapAbove(index);
  items_.erase(items_.begin() + index);
  // Released last, when neither the list nor the map refers to the item any longer, because this
  // may destroy it.
  item->Release();
  return true;
}

// Appends and then swaps the new item down, so Add's checks apply and the map stays in step. With
// a, b, c and position 1, the swaps (3,2) and (2,1) give a, new, b, c. The position is zero-based
// and clamped, so a negative one means the front.
void CObjectArray::Insert(int32_t position, const VarType& object) {
  Add(object);
  position = std::clamp(position, 0, Size() - 1);
  for (int32_t i = Size() - 1; i > position; --i) Swap(i, i - 1);
}

void CObjectArray::Swap(int32_t i, int32_t j) {
  if (!ItemAt(i) || !ItemAt(j)) ThrowRuntimeError(kErrorBadIndex);
  std::swap(items_[size_t(i)], items_[size_t(j)]);
  for (auto& [name, index] : names_) {
    // The else matters: without it, an entry just moved from i to j would be moved straight back.
    if (index == i) index = j;
    else if (index == j) index = i;
  }
}

void CObjectArray::Clear() {
  std::vector<ISupports*> items;
  // The list is emptied before any item is released, so an item that looks back at the array finds
  // it empty instead of half released.
  items.swap(items_);
  names_.clear();
  for (ISupports* item : items) item->Release();
}

std::u16string CObjectArray::NameText() {
  if (kind_ == kObjectArrayFields) return u"fields";
  const char16_t* text = nameId_ ? NameTableText(nameId_) : nullptr;
  return text ? std::u16string(text) : std::u16string();
}

// ---- the enumeration ----

bool CObjectArray::First() {
  // Succeeds on an empty array too; GetCurrentValue then finds no item and leaves the cell
  // untouched.
  position_ = 0;
  return true;
}

int CObjectArray::Skip(int32_t n) {
  // Computed in 64 bits so a large n cannot overflow. The position equal to the size is allowed as
  // the end: with three items, a step from 2 to 3 works and the next one returns 0.
  const int64_t target = int64_t(position_) + n;
  if (n == 0 || target < 0 || target > Size()) return 0;
  position_ = static_cast<int32_t>(target);
  return 1;
}

void CObjectArray::GetPosition(uint8_t* out) { std::memcpy(out, &position_, sizeof position_); }
// The position is restored without a range check; the readers go through ItemAt, which returns
// null for a position outside the list.
void CObjectArray::SetPosition(const uint8_t* in) { std::memcpy(&position_, in, sizeof position_); }

bool CObjectArray::Last() {
  position_ = std::max(Size() - 1, 0);
  return true;
}

void CObjectArray::GetCurrentValue(CVar& cell) {
  if (ISupports* item = ItemAt(position_)) cell.SetObject(item);
}

void CObjectArray::PutCurrentValue(const VarType&) { ThrowRuntimeError(kErrorReadOnly); }

std::u16string CObjectArray::CurrentName(size_t length) {
  ISupports* item = ItemAt(position_);
  // `length` includes room for a terminator, so 8 allows 7 characters. Refusing 0 here keeps the
  // subtraction below from wrapping around.
  if (!item || length == 0) return {};
  std::u16string name;
  if (auto* named = QueryAs<IName>(item, kIidName)) {
    name = named->NameText();
  } else {
    // An item without a name interface falls back on its map key, which is in upper case unless
    // the array is case sensitive.
    for (const auto& [key, index] : names_)
      if (index == position_) name = key;
  }
  return name.substr(0, length - 1);
}

// ---- the language classes ----

namespace {

IObjectArray* AsArray(ISupports* iface) { return static_cast<IObjectArray*>(iface); }

intptr_t SizeAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsArray(iface)->Size();
  return 0;
}

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsArray(iface)->Parent();
  return 0;
}

intptr_t CurrentAccessor(ISupports* iface, AccessorValue* value, int set) {
  // The incoming object is passed on even for a read, where Current ignores it because `set` is 0.
  value->object = AsArray(iface)->Current(value->object, set);
  return 0;
}

void MethodAdd(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(AsArray(t)->Add(*args[0]));
}

void MethodDelete(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(AsArray(t)->Delete(*args[0]));
}

enum : uint32_t { kSizeRecord = kObjectArrayRecords, kParentRecord, kCurrentRecord };
// clang-format off
const MemberRecord kArrayRows[] = {
    //       number          name         cat  type            flags            interface        op
    Property(kSizeRecord,    u"size",     0,   kMemberInteger, kRecordReadOnly, kIidObjectArray, 0),
    Property(kParentRecord,  u"parent",   0,   kMemberObject,  kRecordReadOnly, kIidObjectArray, 1),
    Property(kCurrentRecord, u"current",  0,   kMemberObject,  0,               kIidObjectArray, 2),
};
const uint16_t kArrayMembers[] = {kRecordClassName, kRecordBaseClassName, kSizeRecord, kParentRecord,
                                  kEndOfMembers};
const uint16_t kDatabaseArrayMembers[] = {kRecordClassName, kRecordBaseClassName, kSizeRecord, kParentRecord,
                                          kCurrentRecord, kEndOfMembers};
const uint32_t kAnyResult[] = {kTypeLogical};
const MethodSignature kOneArgument = {1 | 0x8000, kAnyResult};
const MethodRecord kArrayMethods[] = {
    //  name         interface        entry         signature      kind text
    {-1, u"add",     kIidObjectArray, MethodAdd,    &kOneArgument, 0,   0},
    {-1, u"delete",  kIidObjectArray, MethodDelete, &kOneArgument, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

void RegisterObjectArrayClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kArrayRows, std::size(kArrayRows));
  RegisterInterfaceOperation(kIidObjectArray, 0, SizeAccessor);
  RegisterInterfaceOperation(kIidObjectArray, 1, ParentAccessor);
  RegisterInterfaceOperation(kIidObjectArray, 2, CurrentAccessor);
  for (BuiltinClass c : {kClassObjectArray, kClassFieldArray, kClassIndexArray, kClassParamsArray})
    SetClassMembers(c, kArrayMembers, kArrayMethods);
  SetClassMembers(kClassDatabaseArray, kDatabaseArrayMembers, kArrayMethods);
  // Error arrays get no method table, so scripts can read their size and parent but have no add or
  // delete.
  SetClassMembers(kClassErrorArray, kArrayMembers, nullptr);
}

ISupports* NewObjectArray(ISupports* owner, uint16_t nameId, int32_t kind) {
  RegisterObjectArrayClasses();
  // Kinds outside 1 to 4 behave as plain arrays, yet the class is still chosen from the original
  // number, so such a kind can have a class of its own.
  const auto arrayKind = kind >= 1 && kind <= 4 ? static_cast<ObjectArrayKind>(kind) : kObjectArrayPlain;
  auto* array = new CObjectArray(owner, nameId, arrayKind);
  CAutoDispatch* object = NewBuiltinObject(ObjectArrayClassOfKind(kind), static_cast<CSupports*>(array));
  array->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  // A plain back pointer without a reference: the language object already holds the array, and
  // counting both ways would keep the pair alive forever.
  array->dispatch_ = self;
  return self;
}

CObjectArray* ObjectArrayOf(ISupports* object) {
  // Other classes answer the interface too (a grid's Columns array).
  auto* array = QueryAs<IObjectArray>(object, kIidObjectArray);
  // The dynamic cast gives null for other implementers of the interface, so a non-null result
  // really is this class.
  return array ? dynamic_cast<CObjectArray*>(array) : nullptr;
}

}  // namespace vorn::data
