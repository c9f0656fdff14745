/*
 * Maps key texts to cells in two layers: a hash map turns a key into a slot number, and the slot
 * indexes a growing block of cells plus two parallel vectors with the slot's key and whether it is
 * still present. Lookups through IIndex hand out slot + 1, which the get and put calls take back.
 * The class's methods turn their arguments into texts and forward to the same object, whose
 * read-only flag guards changes to keys and values. Keys can be walked in two orders: firstKey and
 * nextKey follow the hash buckets, the member cursor follows the slot numbers.
 */
#include "engine/objects/assoc_array.h"

#include <algorithm>
#include <new>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/method_args.h"
#include "engine/objects/native_routines.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextCharacterKind = 20131;  // argument of error 163 for a missing key text

CVar FalseCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

}  // namespace

// ---- the key map ----

uint32_t AssocKeyMap::BucketOf(std::u16string_view key) {
  // For "ab" this gives 97 x 33 + 98 = 3299, and 3299 % 17 = 1. The formula and the bucket count
  // decide the order in which programs see their keys, so changing either reorders every
  // firstKey/nextKey loop.
  uint32_t h = 0;
  for (char16_t c : key) h = h * 33 + c;
  return h % kBuckets;
}

namespace {

bool IsPlainText(std::u16string_view text) {
  for (char16_t c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

}  // namespace

// The bucket must be BucketOf(key). Collation is tried only inside that bucket, so two texts that
// collate equal but hash to different buckets remain separate keys.
int32_t AssocKeyMap::FindEntry(std::u16string_view key, uint32_t bucket) const {
  const auto exact = exact_.find(std::u16string(key));
  if (exact != exact_.end()) return exact->second;
  if (IsPlainText(key)) {
    for (int32_t e : unusual_[bucket])
      if (StrCollate(entries_[size_t(e)].key, key) == 0) return e;
    return -1;
  }
  // A key with characters outside the plain range may collate equal to a plain one, so here the
  // whole chain has to be compared, not just the unusual entries.
  for (int32_t e = heads_[bucket]; e >= 0; e = entries_[size_t(e)].next)
    if (StrCollate(entries_[size_t(e)].key, key) == 0) return e;
  return -1;
}

int32_t AssocKeyMap::Find(std::u16string_view key) const {
  const int32_t e = FindEntry(key, BucketOf(key));
  return e < 0 ? -1 : entries_[size_t(e)].slot;
}

// The key must not be in the map yet: emplace keeps an existing exact text, which would leave the
// index on the older entry. NewSlot's caller looks the key up first.
void AssocKeyMap::Add(std::u16string_view key, int32_t slot) {
  const uint32_t bucket = BucketOf(key);
  int32_t e;
  if (!freeEntries_.empty()) {
    e = freeEntries_.back();
    freeEntries_.pop_back();
    entries_[size_t(e)] = {std::u16string(key), slot, heads_[bucket]};
  } else {
    e = static_cast<int32_t>(entries_.size());
    entries_.push_back({std::u16string(key), slot, heads_[bucket]});
  }
  heads_[bucket] = e;
  exact_.emplace(std::u16string(key), e);
  if (!IsPlainText(key)) unusual_[bucket].push_back(e);
  ++count_;
}

int32_t AssocKeyMap::Remove(std::u16string_view key) {
  const uint32_t bucket = BucketOf(key);
  const int32_t e = FindEntry(key, bucket);
  if (e < 0) return -1;
  // The walk needs no end test because FindEntry has just found e in this bucket. Holding the
  // address of the link lets the head and a middle entry be unhooked the same way.
  int32_t* link = &heads_[bucket];
  while (*link != e) link = &entries_[size_t(*link)].next;
  Entry& entry = entries_[size_t(e)];
  *link = entry.next;
  // Erased by the stored text, since the caller's key may only collate equal to it, and before
  // entry.key is cleared below.
  exact_.erase(entry.key);
  std::erase(unusual_[bucket], e);
  const int32_t slot = entry.slot;
  entry.key.clear();
  freeEntries_.push_back(e);
  --count_;
  return slot;
}

void AssocKeyMap::Clear() {
  for (int32_t& head : heads_) head = -1;
  for (std::vector<int32_t>& list : unusual_) list.clear();
  entries_.clear();
  freeEntries_.clear();
  exact_.clear();
  count_ = 0;
}

const std::u16string* AssocKeyMap::FirstFrom(uint32_t bucket) const {
  for (; bucket < kBuckets; ++bucket)
    if (heads_[bucket] >= 0) return &entries_[size_t(heads_[bucket])].key;
  return nullptr;
}

// The pointer returned here and by Next refers to a text inside entries_, so it must be used or
// copied before the next Add, Remove or Clear.
const std::u16string* AssocKeyMap::First() const { return FirstFrom(0); }

// With "a", "b" and "r" added in that order, "a" and "r" share bucket 12 and "b" is in 13, so the
// walk gives r, a, b. A removed key has no successor: a loop that removes keys must fetch the next
// one first.
const std::u16string* AssocKeyMap::Next(std::u16string_view key) const {
  const uint32_t bucket = BucketOf(key);
  const int32_t e = FindEntry(key, bucket);
  if (e < 0) return nullptr;
  const int32_t next = entries_[size_t(e)].next;
  return next >= 0 ? &entries_[size_t(next)].key : FirstFrom(bucket + 1);
}

// ---- the array ----

namespace {

// The key text of a method argument: none for a null value.
bool KeyArgument(const CVar& value, std::u16string& text) {
  if (value.Is(kFlagNullKind)) return false;
  text = ValueText(value);
  return true;
}

[[noreturn]] void NoKeyText() { ThrowRuntimeError(163, ResourceString(kTextCharacterKind)); }

}  // namespace

// A source alias array starts out read-only, so SetReadOnly(false) has to come before its first
// key can be added.
CAssociativeArray::CAssociativeArray(AssocArrayKind kind) : kind_(kind), readOnly_(kind == kSourceAliasArray) {}

CAssociativeArray::~CAssociativeArray() {
  if (cells_) GetAllocBlockVars().FreeBlock(cells_);
}

// No reference is added to the pointer returned. Each case picks the base that belongs to the id,
// which is what makes the casts back in AsAssoc and QueryAs valid.
ISupports* CAssociativeArray::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidEnumProps: return static_cast<IEnumProps*>(this);
    case kIidIndex: return static_cast<IIndex*>(this);
    case kIidAssociativeArray: return static_cast<IAssociativeArray*>(this);
    default: return nullptr;
  }
}

void CAssociativeArray::RequireWritable() const {
  if (readOnly_) ThrowRuntimeError(282);
}

int32_t CAssociativeArray::NewSlot(std::u16string_view key) {
  if (slotsUsed_ == capacity_) {
    // Capacity grows by half, rounded up: 0, 4, 6, 9, 14. The sum is made in 64 bits so that the
    // limit below is tested on an unwrapped number.
    const int64_t capacity = capacity_ == 0 ? 4 : capacity_ + (int64_t(capacity_) + 1) / 2;
    if (capacity > 0x7FFFFFFF / 20) ThrowRuntimeError(107);
    try {
      cells_ = cells_ ? GetAllocBlockVars().ResizeBlock(cells_, uint32_t(capacity))
                      : GetAllocBlockVars().AllocBlock(uint32_t(capacity));
    } catch (const std::bad_alloc&) {
      ThrowRuntimeError(107);
    }
    capacity_ = static_cast<int32_t>(capacity);
  }
  // Slots are numbered in order of first use and not reused after RemoveKey, so slot order stays
  // the order of adding. A key removed and added again moves to the end.
  const int32_t slot = slotsUsed_++;
  slotKeys_.emplace_back(key);
  slotPresent_.push_back(true);
  keys_.Add(key, slot);
  return slot;
}

bool CAssociativeArray::IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId,
                                     uint32_t flags) {
  if (count != 1 || keys[0]->type == kTypeNull) ThrowRuntimeError(193);
  const std::u16string key = ValueText(*keys[0]);
  int32_t slot = keys_.Find(key);
  if (slot < 0) {
    // Flag 8 asks for a missing key to be created. Without it the lookup changes nothing and
    // leaves innerId unset, so reading an absent key works on a read-only array too.
    if (!(flags & 8)) return false;
    RequireWritable();
    slot = NewSlot(key);
  }
  *innerId = static_cast<uint32_t>(slot) + 1;
  return true;
}

void CAssociativeArray::IndexPutValue(uint32_t innerId, const VarType& value) {
  RequireWritable();
  if (innerId == 0 || innerId > uint32_t(slotsUsed_)) ThrowRuntimeError(193);
  AssignValue(value, cells_[innerId - 1]);
}

void CAssociativeArray::IndexGetValue(uint32_t innerId, VarType& out) {
  if (innerId == 0 || innerId > uint32_t(slotsUsed_)) ThrowRuntimeError(193);
  AssignValue(cells_[innerId - 1], out);
}

void CAssociativeArray::FirstKey(CVar& out) {
  if (const std::u16string* key = keys_.First())
    out.SetString(std::u16string_view(*key));
  else
    out.SetLogical(0);
}

void CAssociativeArray::NextKey(CVar& out, const std::u16string* key) {
  if (!key) NoKeyText();
  if (const std::u16string* next = keys_.Next(*key))
    out.SetString(std::u16string_view(*next));
  else
    out.SetLogical(0);
}

bool CAssociativeArray::IsKey(const std::u16string* key) {
  if (!key) NoKeyText();
  return keys_.Find(*key) >= 0;
}

bool CAssociativeArray::RemoveKey(const std::u16string* key) {
  RequireWritable();
  // A null key simply answers false here, whereas NextKey and IsKey raise error 163. The read-only
  // check above comes first and raises in either case.
  if (!key) return false;
  const int32_t slot = keys_.Remove(*key);
  if (slot < 0) return false;
  cells_[slot].Release();
  // The emptied cell stays in the block as a gap; the cursor passes over it because slotPresent_
  // is false.
  cells_[slot].Init();
  slotPresent_[size_t(slot)] = false;
  return true;
}

bool CAssociativeArray::RemoveAll() {
  RequireWritable();
  if (cells_) GetAllocBlockVars().FreeBlock(cells_);
  cells_ = nullptr;
  keys_.Clear();
  slotKeys_.clear();
  slotPresent_.clear();
  // Capacity must return to 0 together with cells_, so that the next NewSlot allocates a block
  // afresh.
  slotsUsed_ = capacity_ = position_ = 0;
  return true;
}

// ---- the member cursor ----

bool CAssociativeArray::First() {
  position_ = 0;
  while (position_ < slotsUsed_ && !SlotPresent(position_)) ++position_;
  return true;
}

bool CAssociativeArray::Last() {
  int32_t slot = slotsUsed_ - 1;
  while (slot >= 0 && !SlotPresent(slot)) --slot;
  position_ = slot >= 0 ? slot : slotsUsed_;
  return true;
}

// Works on a copy of the position, so a move that fails halfway changes nothing. With slots 0 and
// 2 present and 1 removed, Skip(1) from 0 reaches 2, another reaches the end (3) and still answers
// 1, and a third answers 0. Skip(3) from 0 answers 0 and stays at 0.
int CAssociativeArray::Skip(int32_t n) {
  if (n == 0) return 0;
  int32_t at = position_;
  for (; n > 0; --n) {
    if (at >= slotsUsed_) return 0;
    do ++at;
    while (at < slotsUsed_ && !SlotPresent(at));
  }
  for (; n < 0; ++n) {
    // A position set from outside may lie beyond the slots; min brings it to the end, so stepping
    // back finds the last present key.
    int32_t before = std::min(at, slotsUsed_) - 1;
    while (before >= 0 && !SlotPresent(before)) --before;
    if (before < 0) return 0;
    at = before;
  }
  position_ = at;
  return 1;
}

// The position is 4 bytes, little-endian.
void CAssociativeArray::GetPosition(uint8_t* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(static_cast<uint32_t>(position_) >> (8 * i));
}

void CAssociativeArray::SetPosition(const uint8_t* in) {
  // Each byte is widened to unsigned before shifting, so a high top byte does not shift into the
  // sign of an int. The number is taken unchecked; the methods that use it test the slot.
  position_ = static_cast<int32_t>(uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24);
}

bool CAssociativeArray::AtBeginning() {
  for (int32_t slot = 0; slot < std::min(position_, slotsUsed_); ++slot)
    if (SlotPresent(slot)) return false;
  return true;
}

// A position set from outside may name no key (a removed slot, the end, a
// number beyond the slots): there is no cell to read or write then.
void CAssociativeArray::GetCurrentValue(CVar& cell) {
  if (SlotPresent(position_))
    AssignValue(cells_[position_], cell);
  else
    cell.Clear();
}

void CAssociativeArray::PutCurrentValue(const VarType& value) {
  // Off a key the value is dropped without an error, even on a read-only array, because the check
  // sits in IndexPutValue.
  if (SlotPresent(position_)) IndexPutValue(static_cast<uint32_t>(position_) + 1, value);
}

std::u16string CAssociativeArray::CurrentName(size_t length) {
  // The zero test also keeps length - 1 from wrapping to a huge count. A length of 4 cuts "colour"
  // to "col".
  if (!SlotPresent(position_) || length == 0) return {};
  return slotKeys_[size_t(position_)].substr(0, length - 1);
}

// ---- the language class ----

namespace {

IAssociativeArray* AsAssoc(ISupports* iface) { return static_cast<IAssociativeArray*>(iface); }

intptr_t FirstKeyAccessor(ISupports* iface, AccessorValue* value, int) {
  AsAssoc(iface)->FirstKey(*AsCVar(value->cell));
  return 0;
}

void MethodNextKey(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  std::u16string key;
  AsAssoc(t)->NextKey(result, KeyArgument(*args[0], key) ? &key : nullptr);
}

void MethodIsKey(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  std::u16string key;
  result.SetLogical(AsAssoc(t)->IsKey(KeyArgument(*args[0], key) ? &key : nullptr));
}

void MethodRemoveKey(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  std::u16string key;
  result.SetLogical(AsAssoc(t)->RemoveKey(KeyArgument(*args[0], key) ? &key : nullptr));
}

void MethodRemoveAll(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsAssoc(t)->RemoveAll());
}

void MethodCount(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetInt(AsAssoc(t)->KeyCount());
}


// clang-format off
const MemberRecord kAssocRows[] = {
    //       number  name          cat  type           flags            interface              op
    Property(kAssocArrayRecords + 0,    u"firstKey",  0,   kMemberValue,  kRecordReadOnly, kIidAssociativeArray,  0),  // 744
};
const uint16_t kAssocMembers[] = {kRecordClassName, kRecordBaseClassName, kAssocArrayRecords, kEndOfMembers};
const uint32_t kAnyResult[] = {kTypeLogical};
// All five methods share this signature, so each checks its own argument count with CheckArgCount.
const MethodSignature kAnyArguments = {1 | 0x8000, kAnyResult};
const MethodRecord kAssocMethods[] = {
    //  name            interface             entry            signature       kind text
    {-1, u"nextKey",    kIidAssociativeArray, MethodNextKey,   &kAnyArguments, 0,   0},  // 1
    {-1, u"isKey",      kIidAssociativeArray, MethodIsKey,     &kAnyArguments, 0,   0},  // 2
    {-1, u"removeKey",  kIidAssociativeArray, MethodRemoveKey, &kAnyArguments, 0,   0},  // 3
    {-1, u"removeAll",  kIidAssociativeArray, MethodRemoveAll, &kAnyArguments, 0,   0},  // 4
    {-1, u"count",      kIidAssociativeArray, MethodCount,     &kAnyArguments, 0,   0},  // 5
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kAssocEvents[] = {kEndOfEvents};
// clang-format on
ClassDescriptor assocClass = {u"AssocArray", kAssocMembers, kAssocMethods, kAssocEvents, nullptr};
// Both classes share the same tables, so removeKey and removeAll exist here too; the read-only
// flag is what makes them raise error 282.
ClassDescriptor sourceAliasClass = {u"SourceAliasArray", kAssocMembers, kAssocMethods, kAssocEvents, nullptr};

}  // namespace

ISupports* NewAssocArrayDispatch(AssocArrayKind kind) {
  RegisterAssocArrayClass();
  auto* array = new CAssociativeArray(kind);
  CAutoDispatch* object = NewClassObject(static_cast<CSupports*>(array),
                                         ClassMapOf(kind == kSourceAliasArray ? sourceAliasClass : assocClass));
  // Gives up the creating reference. The array is still used below, so the language object must
  // hold its own by now.
  array->Release();
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  array->dispatch_ = self;
  return self;
}

ISupports* NewAssocArrayObject() { return NewAssocArrayDispatch(kAssocArray); }

// The downcast holds only while CAssociativeArray is the one class that answers this interface id.
CAssociativeArray* AssocArrayOf(ISupports* object) {
  auto* assoc = QueryAs<IAssociativeArray>(object, kIidAssociativeArray);
  return assoc ? static_cast<CAssociativeArray*>(assoc) : nullptr;
}

// Appends to both vectors without clearing them, and keeps them in step: keys[i] belongs to
// values[i].
bool ListProperties(ISupports* object, std::vector<std::u16string>& keys, std::vector<std::u16string>& values) {
  auto* index = QueryAs<IIndex>(object, kIidIndex);
  auto* assoc = QueryAs<IAssociativeArray>(object, kIidAssociativeArray);
  if (!index || !assoc) return false;
  CVar key = FalseCell(), value = FalseCell();
  assoc->FirstKey(key);
  if (key.type != kTypeString) return false;
  while (key.type == kTypeString) {
    // Copied because NextKey writes its answer into the key cell while still needing the old text.
    const std::u16string text(key.View());
    uint32_t position = 0;
    const VarType* keyCells[1] = {&key};
    if (index->IndexIdOfKey(1, keyCells, &position, 0)) {
      index->IndexGetValue(position, value);
      keys.push_back(text);
      values.push_back(ValueText(value));
    }
    assoc->NextKey(key, &text);
  }
  key.Release();
  value.Release();
  return true;
}

void NativeNewAssocArray(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewAssocArrayObject();
  result.SetObject(object);
  object->Release();
}

// Also called on each creation by NewAssocArrayDispatch, so the flag keeps the records from being
// added twice.
void RegisterAssocArrayClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kAssocRows, std::size(kAssocRows));
  RegisterInterfaceOperation(kIidAssociativeArray, 0, FirstKeyAccessor);
}

}  // namespace vorn
