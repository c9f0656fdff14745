/*
 * Stores the members of language objects and offers access to them by name. A name or index key
 * maps to a member id, the id holds a slot number, and the slot number indexes three parallel
 * stores: value cells, flags and attribute words. Callers find the id first and then read or write
 * through it, with the checks for released objects, protection and read-only members made on the
 * way. The free functions in the second half do both steps for an object that offers a member
 * container. Other layers plug in through registered hooks, and existing bags are linked in one
 * global list.
 */
#include "engine/objects/property_bag.h"

#include <algorithm>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/native_routines.h"
#include "engine/interp/value_access.h"

namespace vorn {

namespace {

// Takes a negative id as "no name" and gives an empty text, so a class id that may be absent can
// be passed straight in.
std::u16string NameOf(int32_t nameId) {
  if (nameId < 0) return {};
  const char16_t* text = NameTableText(static_cast<uint16_t>(nameId));
  return text ? std::u16string(text) : std::u16string();
}

// Every live bag, newest first, so that the end of a run can look for
// objects that only hold each other (object_cycles.h).
struct LiveBagList {
  // Linked through the bags' own liveNext_ and livePrev_; the constructor and destructor keep
  // count in step with it.
  CBDispatchBag* first = nullptr;
  uint32_t count = 0;
} liveBags;
uint32_t nextSerial = 0;
int32_t objectNameId = -1;
NotifySinkFactory sinkFactory = nullptr;
SourceFileUnloader sourceUnloader = nullptr;
ObjectLockCounter lockCounter = nullptr;
MemberRoutineRunner routineRunner = nullptr;

bool IsCodeValue(const VarType& c) { return c.type == kTypeCodeblock || c.type == kTypeFunctionPointer; }

// A copy of a value that is never a member reference: a slot must hold the
// member's value, not a way to write through to it.
struct PlainValue {
  // Object values with a nonzero word 2 are treated as member references and resolved in a private
  // copy. Other values are only borrowed, so the caller's value must outlive this object. As
  // source may point at the copy inside, a PlainValue must not itself be copied.
  explicit PlainValue(const VarType& value) : source(&value) {
    if (value.Is(kFlagObjectKind) && value.Word(2) != 0) {
      copy.CopyValueFrom(value);
      copy.flags = value.flags & kOwnBits;
      copy.sysvar = 0;
      copy.AddRef();
      ResolveMemberReference(copy);
      source = &copy;
      owned = true;
    }
  }
  ~PlainValue() {
    if (owned) copy.Release();
  }
  const VarType* source;
  CVar copy{};
  bool owned = false;
};

}  // namespace

// ---- the name map ----

bool MemberNameMap::Lookup(int32_t key, uint32_t* value) const {
  // The index finds the entry; the bucket chains serve only the enumeration order. On a miss
  // *value stays as it was.
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  *value = entries_[static_cast<size_t>(it->second)].value;
  return true;
}

void MemberNameMap::SetAt(int32_t key, uint32_t value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    // A known key keeps its entry, so a new value does not move the member in the order.
    entries_[static_cast<size_t>(it->second)].value = value;
    return;
  }
  const uint32_t bucket = BucketOf(key);
  const auto at = static_cast<int32_t>(entries_.size());
  // The new entry becomes the head of its bucket and points at the old head. Chains hold positions
  // in entries_, not pointers, and so survive the vector's growth.
  entries_.push_back({key, value, heads_[bucket]});
  heads_[bucket] = at;
  index_.emplace(key, at);
}

void MemberNameMap::Clear() {
  entries_.clear();
  index_.clear();
  // -1 ends a chain; 0 would be a real entry, the first one.
  std::fill(std::begin(heads_), std::end(heads_), -1);
}

// Goes bucket by bucket and, within a bucket, from the newest entry to the oldest, which is not
// the order of creation. The pointers lead into entries_, so they are void once a member is added
// or the map is cleared.
std::vector<const MemberNameMap::Entry*> MemberNameMap::InOrder() const {
  std::vector<const Entry*> out;
  out.reserve(entries_.size());
  for (uint32_t b = 0; b < kBuckets; ++b)
    for (int32_t i = heads_[b]; i >= 0; i = entries_[static_cast<size_t>(i)].next) out.push_back(&entries_[static_cast<size_t>(i)]);
  return out;
}

// ---- hooks and globals ----

uint16_t ObjectNameId() {
  // The id is interned on first need, so a bag can be made before anyone calls InitObjectNameId.
  if (objectNameId < 0) InitObjectNameId();
  return static_cast<uint16_t>(objectNameId);
}
void InitObjectNameId() { objectNameId = InternNameString(u"Object"); }
// The hooks start as null, and the code works without them: there is then no change sink, no
// source file is unloaded, the lock count is 0 and CallMember raises 258.
void SetNotifySinkFactory(NotifySinkFactory factory) { sinkFactory = factory; }
void SetSourceFileUnloader(SourceFileUnloader unloader) { sourceUnloader = unloader; }
void SetObjectLockCounter(ObjectLockCounter counter) { lockCounter = counter; }
int32_t CountObjectLocks(ISupports* object) { return lockCounter ? lockCounter(object) : 0; }
void SetMemberRoutineRunner(MemberRoutineRunner runner) { routineRunner = runner; }
uint32_t LiveBagCount() { return liveBags.count; }

// The pointers carry no reference. A caller that may cause releases while walking them must take
// its own first.
std::vector<CBDispatchBag*> LiveBags() {
  std::vector<CBDispatchBag*> bags;
  bags.reserve(liveBags.count);
  for (CBDispatchBag* bag = liveBags.first; bag; bag = bag->liveNext_) bags.push_back(bag);
  return bags;
}

// ---- the bag ----

CBDispatchBag::CBDispatchBag() : classNameId_(ObjectNameId()) {
  // New bags go in at the head, which gives the newest-first order.
  liveNext_ = liveBags.first;
  if (liveNext_) liveNext_->livePrev_ = this;
  liveBags.first = this;
  ++liveBags.count;
}

CBDispatchBag::~CBDispatchBag() {
  // The bag leaves the live list only after its contents are gone, so code run by those releases
  // still finds it there. The steps do nothing for a bag that ReleaseObject has already emptied.
  DropSink();
  ReleaseSourceFiles();
  FreeCells();
  if (livePrev_)
    livePrev_->liveNext_ = liveNext_;
  else
    liveBags.first = liveNext_;
  if (liveNext_) liveNext_->livePrev_ = livePrev_;
  --liveBags.count;
}

ISupports* CBDispatchBag::QueryInterface(int id) {
  switch (id) {
    case kIidMemberContainer:
      // Each interface is a base of its own and may lie at its own address, so the cast must name
      // the one the caller will convert back to.
      return static_cast<IBDispatch*>(this);
    case kIidDispatchBag:
      return static_cast<IBDispatchBag*>(this);
    case kIidBag:
      return Self();
    case kIidNotify:
      // The sink is made only when someone first asks for it; until then FireChange does nothing.
      // A released bag makes no new one, since DropSink would not run again before destruction.
      if (!sinkObject_ && sinkFactory && !released_) {
        sinkObject_ = sinkFactory(Self());
        sink_ = QueryAs<INotify>(sinkObject_, kIidNotify);
      }
      return sink_;
    default:
      return nullptr;
  }
}

void CBDispatchBag::RequireLive() {
  if (released_) ThrowRuntimeError(281);
}

void CBDispatchBag::FireChange(uint32_t code) {
  if (sink_) sink_->FireChange(code);
}

void CBDispatchBag::DropSink() {
  if (!sinkObject_) return;
  // The sink hears of the release while it is still attached. The fields are cleared before it is
  // given up, so a call coming back finds no sink.
  ISupports* sink = sinkObject_;
  if (sink_) sink_->FireRelease();
  sinkObject_ = nullptr;
  sink_ = nullptr;
  ReleaseQueued(sink);
}

void CBDispatchBag::FreeCells() {
  CVar* cells = cells_;
  cells_ = nullptr;
  // With the count at 0, CheckedSlot refuses any id handed out earlier.
  slotCount_ = capacity_ = 0;
  // The contents go after the bag forgot them: a release they cause may come
  // back to this object and must find it empty.
  if (cells) GetAllocBlockVars().FreeBlock(cells);
}

uint32_t CBDispatchBag::AllocSlot(uint32_t flags) {
  if (slotCount_ >= kMaxDynamicSlots) ThrowRuntimeError(107);
  if (slotCount_ == capacity_) {
    // Capacity goes 4, 8, 16 and so on up to kMaxDynamicSlots. cells_ is replaced here, so no
    // reference to a cell may be held across a call that can create a member.
    const uint32_t grown = capacity_ == 0 ? 4 : std::min(capacity_ * 2, kMaxDynamicSlots);
    cells_ = cells_ ? GetAllocBlockVars().ResizeBlock(cells_, grown) : GetAllocBlockVars().AllocBlock(grown);
    capacity_ = grown;
  }
  const uint32_t slot = slotCount_++;
  slotFlags_.resize(slotCount_, 0);
  slotWords_.resize(slotCount_, 0);
  // kSlotCreate is only the request and is not stored. The caller's other bits become the slot's
  // flags, which is how SetObjectMember makes a read-only child.
  slotFlags_[slot] = (flags & ~kSlotCreate) | kSlotAssigned;
  slotWords_[slot] = 0;
  return slot;
}

// Guards cell, flag and word access by id: an id without a slot of its own, or one past the slots
// in use, raises 193.
uint32_t CBDispatchBag::CheckedSlot(uint32_t id) const {
  const uint32_t slot = SlotOfMemberId(id);
  if (!IsBagMemberId(id) || slot >= slotCount_) ThrowRuntimeError(193);
  return slot;
}

bool CBDispatchBag::FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) {
  RequireLive();
  uint32_t id = 0;
  if (nameMap_.Lookup(NameKey(nameId), &id)) {
    const uint32_t slot = SlotOfMemberId(id);
    if (slot < slotCount_ && (slotFlags_[slot] & kSlotCleared)) {
      // A cleared member counts as missing. Creating it again revives the same slot with fresh
      // flags, so ids held elsewhere stay valid; a search for a routine never revives it.
      if (!(flags & kSlotCreate) || (flags & kMemberRoutineBit)) return false;
      slotFlags_[slot] = (flags & ~kSlotCreate) | kSlotAssigned;
    }
    *memberId = id;
    return true;
  }
  // A routine search neither creates a member nor finds the two class names. It does find live
  // members of other kinds, so the caller must test the value's type.
  if (flags & kMemberRoutineBit) return false;
  // className and baseClassName are common to every object; no property of
  // those names is ever made, so the name map never holds them.
  if (const char16_t* text = NameTableText(nameId)) {
    for (uint32_t m : {kBagClassName, kBagBaseClassName})
      if (AsciiUpperText(kBagClassMembers[m - kBagClassName]) == text) {
        *memberId = m;
        return true;
      }
  }
  if (!(flags & kSlotCreate)) return false;
  const uint32_t slot = AllocSlot(flags);
  id = kMemberDynamicBit | slot;
  // The name is entered only once the slot exists: AllocSlot may raise 107, and a name entered
  // earlier would then point at no slot.
  nameMap_.SetAt(NameKey(nameId), id);
  *memberId = id;
  return true;
}

bool CBDispatchBag::ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                                    uint32_t flags) {
  RequireLive();
  if (count == 0) return false;
  // Only the first subscript counts. Index keys share the map with names but lie outside the range
  // of name keys.
  const int32_t key = IndexKey(ValueToShort(*subscripts[0]));
  uint32_t id = 0;
  if (nameMap_.Lookup(key, &id)) {
    const uint32_t slot = SlotOfMemberId(id);
    if (slot < slotCount_ && (slotFlags_[slot] & kSlotCleared)) {
      if (!(flags & kSlotCreate)) return false;
      slotFlags_[slot] = (flags & ~kSlotCreate) | kSlotAssigned;
    }
    *memberId = id;
    return true;
  }
  if (!(flags & kSlotCreate)) return false;
  const uint32_t slot = AllocSlot(flags);
  id = kMemberDynamicBit | slot;
  nameMap_.SetAt(key, id);
  *memberId = id;
  // A newly made element is announced with code 8, where a stored value uses 0. A revived one is
  // not announced.
  FireChange(8);
  return true;
}

void CBDispatchBag::GetMember(uint32_t memberId, VarType& out) {
  RequireLive();
  // The class names have no slot; their text is made from the class ids on each read.
  if (memberId == kBagClassName || memberId == kBagBaseClassName) {
    CVar value{};
    value.SetString(std::u16string_view(memberId == kBagClassName ? ClassNameText() : ClassNameText2()));
    AssignValue(value, out);
    value.Clear();
    return;
  }
  const uint32_t slot = CheckedSlot(memberId);
  // Protected members can be read and written only in inside mode, which code of the object turns
  // on.
  if (!insideMode_ && (slotFlags_[slot] & kSlotProtected)) ThrowRuntimeError(374);
  AssignValue(cells_[slot], out);
}

void CBDispatchBag::StoreIntoSlot(uint32_t slot, const VarType& value) {
  // Resolving comes before the cell is touched, so an error raised there leaves the old value in
  // place.
  PlainValue plain(value);
  CVar& cell = cells_[slot];
  AssignValue(*plain.source, cell);
  // A property never keeps alive the object a code value was taken from.
  if (IsCodeValue(cell) && cell.w[1] != 0) {
    // The cell forgets the owner before the release, because that release may destroy the owner
    // and lead back to this slot.
    ISupports* owner = cell.Ptr<ISupports>(1);
    cell.w[1] = cell.w[2] = 0;
    ObjectRelease(owner);
  }
}

void CBDispatchBag::SetMember(uint32_t memberId, const VarType& value) {
  RequireLive();
  if (memberId == kBagClassName || memberId == kBagBaseClassName)
    ThrowRuntimeError(282, kBagClassMembers[memberId - kBagClassName]);
  const uint32_t slot = CheckedSlot(memberId);
  if (!insideMode_ && (slotFlags_[slot] & kSlotProtected)) ThrowRuntimeError(374);
  // A member can be read-only by its slot flag or by its attribute word; either one is enough.
  // Inside mode does not lift this.
  if ((slotFlags_[slot] & kSlotReadOnly) || (slotWords_[slot] & kAttrReadOnly)) ThrowRuntimeError(282);
  StoreIntoSlot(slot, value);
  // Sent after the store, so a listener that reads the member gets the new value.
  FireChange(0);
}

ISupports* CBDispatchBag::NewEnum() {
  RequireLive();
  return NewMemberEnumerator(this);
}

void CBDispatchBag::ReleaseObject() {
  if (released_) return;
  AddRef();  // the object must outlive what releasing its contents causes
  // Set before anything is freed: code run by the releases then gets 281 from most calls, and a
  // second ReleaseObject returns at once. The emptied object lives on until its last reference
  // goes.
  released_ = true;
  ReleaseSourceFiles();
  FreeCells();
  slotFlags_.clear();
  slotWords_.clear();
  DropSink();
  Release();
}

void CBDispatchBag::TakeSourceFileName(std::u16string_view name) {
  // An empty name is the request to give up the files collected so far.
  if (name.empty()) {
    ReleaseSourceFiles();
    return;
  }
  sourceFiles_.emplace_back(name);
}

void CBDispatchBag::ReleaseSourceFiles() {
  // The list is emptied before unloading, so a call coming back does not unload a file twice.
  // Files go in reverse: taken as a, b, they are unloaded as b, a.
  std::vector<std::u16string> files;
  files.swap(sourceFiles_);
  if (sourceUnloader)
    for (auto it = files.rbegin(); it != files.rend(); ++it) sourceUnloader(*it);
}

// Points into the list, so it holds only until a name is added or the files are released.
const std::u16string* CBDispatchBag::LastSourceFile() {
  return sourceFiles_.empty() ? nullptr : &sourceFiles_.back();
}

// Turns inside mode on and answers the earlier state, which the caller needs to restore it.
uint8_t CBDispatchBag::FrameObjectByte() {
  const bool previous = insideMode_;
  insideMode_ = true;
  return previous ? 1 : 0;
}

void CBDispatchBag::ProtectMember(uint16_t nameId) {
  RequireLive();
  uint32_t id = 0;
  // Creates the member when it is missing, so a name can be protected before it has a value.
  FindMember(nameId, &id, kSlotCreate);
  if (!IsBagMemberId(id)) return;  // className and baseClassName are read-only anyway
  slotFlags_[SlotOfMemberId(id)] |= kSlotProtected | kSlotProtectMark;
}

std::u16string CBDispatchBag::ClassNameText() { return NameOf(ClassId()); }
std::u16string CBDispatchBag::ClassNameText2() { return NameOf(GetClassNameId2()); }

// Skips the protection and read-only checks of SetMember; this is the way to fill a member that
// programs may not write.
void CBDispatchBag::StoreDynamicValue(uint32_t id, const VarType& value) {
  RequireLive();
  StoreIntoSlot(CheckedSlot(id), value);
  FireChange(0);
}

// The name and slot stay, but lookups without kSlotCreate no longer find the member. Protection,
// read-only and custom marks go with the value.
void CBDispatchBag::ClearDynamicValue(uint32_t id) {
  const uint32_t slot = CheckedSlot(id);
  cells_[slot].Clear();
  slotFlags_[slot] = (slotFlags_[slot] & kSlotAssigned) | kSlotCleared;
}

uint32_t CBDispatchBag::GetDynamicFlags(uint32_t id) { return slotFlags_[CheckedSlot(id)]; }
// Replaces the whole set, so to add a bit read the flags first. Unlike SetDynamicWord it also
// marks the bag as changed.
void CBDispatchBag::SetDynamicFlags(uint32_t id, uint32_t flags) {
  slotFlags_[CheckedSlot(id)] = flags;
  changed_ = true;
}
uint32_t CBDispatchBag::GetDynamicWord(uint32_t id) { return slotWords_[CheckedSlot(id)]; }
void CBDispatchBag::SetDynamicWord(uint32_t id, uint32_t word) { slotWords_[CheckedSlot(id)] = word; }

// The answer is the slot count, whether or not the object was found. The work is the side effect:
// the first slot holding the object passes from unchanged to changed. A null object touches
// nothing.
uint32_t CBDispatchBag::FindDynamicSlotOfObject(ISupports* object) {
  for (uint32_t slot = 0; object && slot < slotCount_; ++slot) {
    const CVar& c = cells_[slot];
    if (c.type != kTypeObject || c.Ptr<ISupports>(0) != object) continue;
    if (slotFlags_[slot] & kSlotUnchanged) {
      slotWords_[slot] |= kAttrChanged;
      slotFlags_[slot] &= ~kSlotUnchanged;
    }
    break;
  }
  return slotCount_;
}

// On clears the unchanged flag in all slots and off sets it, so the argument runs opposite to the
// flag.
void CBDispatchBag::MarkSlotsBaseline(bool on) {
  for (uint32_t slot = 0; slot < slotCount_; ++slot) {
    if (on)
      slotFlags_[slot] &= ~kSlotUnchanged;
    else
      slotFlags_[slot] |= kSlotUnchanged;
  }
  changed_ = true;
}

CBDispatchBagDebug::CBDispatchBagDebug() : serial_(++nextSerial) {}
CBDispatchBagDebug::~CBDispatchBagDebug() = default;

CBDispatchBagDebug* NewPlainObject() { return new CBDispatchBagDebug(); }

// ---- shared operations ----

IBDispatch* GetMemberContainer(ISupports* object) {
  // Boxed values answer 2 with a container that offers only find, get and set.
  return dynamic_cast<IBDispatch*>(QueryAs<IMemberContainer>(object, kIidMemberContainer));
}

void AddRefObject(ISupports* object) { ObjectAddRef(object); }

namespace {

// The member id of a name on an object, without creating; false when the
// object has no member container or no such member.
bool FindByName(ISupports* object, std::u16string_view name, IBDispatch** container, uint32_t* id) {
  *container = GetMemberContainer(object);
  // On a false answer *container tells the cases apart: null when there is no container, set when
  // only the member is missing.
  if (!*container) return false;
  return (*container)->FindMember(InternNameString(name), id, 0);
}

// Sees protected members as well; out is untouched when the member is missing.
bool ReadInside(ISupports* object, std::u16string_view name, CVar& out) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  if (!FindByName(object, name, &container, &id)) return false;
  ReadMemberInside(container, id, out);
  return true;
}

// Starts as logical .F., which is also what a caller is left with when nothing gets written into
// it.
CVar EmptyCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

}  // namespace

void ReadMemberInside(IBDispatch* container, uint32_t memberId, VarType& out) {
  // The earlier mode is put back, not simply switched off, so a read nested in another inside
  // access does not end that access.
  const int previous = container->EnterInsideMode();
  try {
    container->GetMember(memberId, out);
  } catch (const CException&) {
    container->SetInsideMode(previous);
    throw;
  }
  container->SetInsideMode(previous);
}

bool ReadMemberInsideByName(ISupports* object, std::u16string_view name, CVar& out) {
  return ReadInside(object, name, out);
}

// Reads as an outsider, so a protected member raises 374 here, unlike in ReadMemberInsideByName.
// False only means that the member was not found.
bool GetMemberByName(ISupports* object, std::u16string_view name, VarType& out) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  if (!FindByName(object, name, &container, &id)) return false;
  container->GetMember(id, out);
  return true;
}

bool SetMemberByName(ISupports* object, std::u16string_view name, const VarType& value) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  if (!FindByName(object, name, &container, &id)) return false;
  MarkChangedInParent(object);
  container->SetMember(id, value);
  return true;
}

// Marks a member as set without writing a value. The change is announced even when the object
// offers no IProperties.
void MarkMemberSet(ISupports* object, std::u16string_view name) {
  IBDispatch* members = GetMemberContainer(object);
  uint32_t id = 0;
  if (!members || !members->FindMember(InternNameString(name), &id, 0)) return;
  if (auto* properties = QueryAs<IProperties>(object, kIidProperties)) properties->MarkMemberChanged(id, 1);
  members->NotifyChanged();
}

// A parent holds its child under the child's name: for a button named OK on a form, the form's
// member OK passes from unchanged to changed. An object without a text name or an object as parent
// is left alone.
void MarkChangedInParent(ISupports* object) {
  CVar name = EmptyCell(), parent = EmptyCell();
  struct Cleanup {
    CVar &a, &b;
    ~Cleanup() {
      a.Release();
      b.Release();
    }
  } cleanup{name, parent};
  if (!ReadInside(object, u"name", name) || name.type != kTypeString) return;
  if (!ReadInside(object, u"parent", parent) || parent.type != kTypeObject) return;
  // Borrowed from the parent cell, which Cleanup releases only at return, so owner stays valid
  // throughout.
  ISupports* owner = parent.Ptr<ISupports>(0);
  IBDispatch* container = GetMemberContainer(owner);
  auto* bag = QueryAs<IBDispatchBag>(owner, kIidDispatchBag);
  if (!container || !bag || container->IsReleased()) return;
  uint32_t id = 0;
  if (!container->FindMember(InternNameString(name.View()), &id, 0)) return;
  const uint32_t flags = bag->GetDynamicFlags(id);
  // A slot already marked as changed is not written again.
  if (!(flags & kSlotUnchanged)) return;
  bag->SetDynamicWord(id, bag->GetDynamicWord(id) | kAttrChanged);
  bag->SetDynamicFlags(id, flags & ~kSlotUnchanged);
}

uint16_t EnsureNewMemberName(ISupports* object, std::u16string_view name) {
  const uint16_t nameId = InternNameString(name);
  uint32_t id = 0;
  // A cleared member counts as free, since this search does not find it. An object without a
  // container accepts the name.
  if (IBDispatch* container = GetMemberContainer(object))
    if (container->FindMember(nameId, &id, 0)) ThrowRuntimeError(145, name);
  return nameId;
}

// Adds bits to the slot flags, whereas SetMemberFlags works on the attribute word; the two sets of
// bits must not be mixed.
void AddMemberFlags(ISupports* object, uint16_t nameId, uint32_t bits) {
  IBDispatch* container = GetMemberContainer(object);
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  uint32_t id = 0;
  if (!container || !bag || !container->FindMember(nameId, &id, 0)) return;
  bag->SetDynamicFlags(id, bag->GetDynamicFlags(id) | bits);
}

void SetObjectMember(ISupports* object, ISupports* member, uint16_t nameId) {
  IBDispatch* container = GetMemberContainer(object);
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  if (!container || !bag) return;
  uint32_t id = 0;
  // The read-only and child bits apply only when the member is created or revived; a live one
  // keeps its flags. The store must go through StoreDynamicValue, as SetMember would raise 282 on
  // the read-only slot.
  if (!container->FindMember(nameId, &id, kSlotCreate | kSlotReadOnly | kSlotChild)) return;
  CVar value = EmptyCell();
  value.SetObject(member);
  bag->StoreDynamicValue(id, value);
  value.Release();
}

bool SetMemberFlags(ISupports* object, std::u16string_view name, uint32_t bits, bool on) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  if (!bag || !FindByName(object, name, &container, &id)) return false;
  const uint32_t word = bag->GetDynamicWord(id);
  bag->SetDynamicWord(id, on ? (word | bits) : (word & ~bits));
  return true;
}

bool SetNumberByName(ISupports* object, std::u16string_view name, double value) {
  CVar cell = LogicalFalseCell();
  cell.SetDouble(value);
  const bool set = SetMemberByName(object, name, cell);
  cell.Release();
  return set;
}

bool SetObjectByName(ISupports* object, std::u16string_view name, ISupports* value) {
  CVar cell = LogicalFalseCell();
  cell.SetObject(value);
  const bool set = SetMemberByName(object, name, cell);
  cell.Release();
  return set;
}

// value is written only when a number was found, so the caller can preset a default.
bool GetNumberByName(ISupports* object, std::u16string_view name, double& value) {
  CVar cell = LogicalFalseCell();
  const bool found = GetMemberByName(object, name, cell) && cell.Is(kFlagNumeric);
  if (found) value = cell.ToDouble();
  cell.Release();
  return found;
}

void ClearMemberByName(ISupports* object, std::u16string_view name) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  if (bag && FindByName(object, name, &container, &id)) bag->ClearDynamicValue(id);
}

void SetPropertyText(ISupports* object, std::u16string_view name, std::u16string_view text) {
  IBDispatch* container = GetMemberContainer(object);
  if (!container) return;
  const uint16_t nameId = InternNameString(name);
  uint32_t id = 0;
  const bool existed = container->FindMember(nameId, &id, 0);
  if (!existed && !container->FindMember(nameId, &id, kSlotCreate)) return;
  CVar current = EmptyCell(), value = EmptyCell();
  struct Cleanup {
    CVar &a, &b;
    ~Cleanup() {
      a.Release();
      b.Release();
    }
  } cleanup{current, value};
  // The type of the present value decides how the text is taken. With .T. there, "false" stores
  // .F. and "maybe" stores .T. again; a number stays as it is. Only a new or character member
  // takes the text itself.
  if (existed) container->GetMember(id, current);
  if (!existed || current.Is(kFlagCharacter)) {
    value.SetString(text);
  } else if (current.type == kTypeLogical) {
    if (EqualsAsciiNoCase(text, u".T.") || EqualsAsciiNoCase(text, u"true"))
      value.SetLogical(1);
    else if (EqualsAsciiNoCase(text, u".F.") || EqualsAsciiNoCase(text, u"false"))
      value.SetLogical(0);
    else
      value.Assign(current);
  } else {
    value.Assign(current);
  }
  // Runs even when the old value was kept, so the change is announced and the member becomes
  // custom in each case.
  container->SetMember(id, value);
  if (auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag); bag && IsBagMemberId(id))
    bag->SetDynamicFlags(id, bag->GetDynamicFlags(id) | kSlotCustom);
}

bool IsCustomProperty(ISupports* object, std::u16string_view name) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  if (!bag || !FindByName(object, name, &container, &id)) return false;
  return (bag->GetDynamicFlags(id) & kSlotCustom) != 0;
}

bool CanTakeCustomProperty(ISupports* object, std::u16string_view name) {
  IBDispatch* container = nullptr;
  uint32_t id = 0;
  if (!FindByName(object, name, &container, &id)) return true;
  auto* bag = QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  // An existing member may be overwritten only when it is custom or cleared; built-in properties
  // refuse.
  return bag && IsBagMemberId(id) && (bag->GetDynamicFlags(id) & (kSlotCustom | kSlotCleared)) != 0;
}

std::vector<std::pair<std::u16string, std::u16string>> CustomPropertyTexts(ISupports* object) {
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  auto* bag = dynamic_cast<CBDispatchBag*>(QueryAs<IBDispatchBag>(object, kIidDispatchBag));
  if (!bag) return pairs;
  // The pairs come in the map's order. Casting a key back to 16 bits restores the name id: key
  // -25536 gives 40000.
  for (const MemberNameMap::Entry* e : bag->NameMap().InOrder()) {
    // Names only (numeric keys lie above the 16-bit range).
    if (e->key < -32768 || e->key > 32767 || !IsBagMemberId(e->value)) continue;
    const uint32_t slot = SlotOfMemberId(e->value);
    // Releasing an object empties its slots but not its name map, so the count is tested first;
    // otherwise GetDynamicFlags would raise 193. Custom members that hold no text are left out.
    if (slot >= bag->SlotCount() || !(bag->GetDynamicFlags(e->value) & kSlotCustom)) continue;
    const CVar& cell = bag->SlotCell(slot);
    if (cell.Is(kFlagCharacter))
      pairs.emplace_back(NameOf(static_cast<uint16_t>(e->key)), std::u16string(cell.View()));
  }
  return pairs;
}

void GetMemberOrError(IMemberContainer* container, uint16_t nameId, uint32_t* id, bool create) {
  if (!container->FindMember(nameId, id, create ? uint32_t(kSlotCreate) : 0u)) ThrowRuntimeError(167, NameOf(nameId));
}

void GetMemberIdChecked(IMemberContainerOps* container, uint32_t count, const VarType* const* keys, uint32_t* id,
                        bool create) {
  if (!container->ElementMemberId(count, keys, id, create ? uint32_t(kSlotCreate) : 0u)) ThrowRuntimeError(193);
}

ISupports* GetEnumPropsSource(IBDispatch* container) { return container->NewEnum(); }

namespace {

// The routine member nameId of the object into `routine` (left empty when
// there is none).
void LoadRoutineMember(ISupports* object, int32_t nameId, CVar& routine) {
  // The value is read in inside mode, so protected methods are found too.
  IBDispatch* container = GetMemberContainer(object);
  uint32_t id = 0;
  if (!container || nameId == -1 || !container->FindMember(static_cast<uint16_t>(nameId), &id, kMemberRoutineBit))
    return;
  ReadMemberInside(container, id, routine);
}

}  // namespace

bool CallMember(ISupports* object, int32_t nameId, bool keepResult, uint32_t argc, const VarType* const* args,
                CVar& result) {
  CVar routine = EmptyCell();
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Release(); }
  } cleanup{routine};
  LoadRoutineMember(object, nameId, routine);
  // A missing member, a member that is not code and an unregistered runner all end in the same
  // error.
  if (!IsCodeValue(routine) || !routineRunner) ThrowRuntimeError(258, NameOf(nameId));
  routineRunner(object, routine, argc, args, result);
  // The answer tells whether result holds a value, not whether the call succeeded.
  if (keepResult) return true;
  result.Clear();
  return false;
}

bool CallMethodByName(ISupports* object, const char16_t* name, uint32_t argc, const VarType* const* args) {
  CVar result = EmptyCell();
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Release(); }
  } cleanup{result};
  CallMember(object, NameTableInternSz(name), true, argc, args, result);
  // Only a logical .F. counts as false; a method that returns the number 0 gives true.
  return !(result.type == kTypeLogical && result.Int() == 0);
}

bool HasRoutineMember(ISupports* object, int32_t nameId) {
  CVar routine = EmptyCell();
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Release(); }
  } cleanup{routine};
  LoadRoutineMember(object, nameId, routine);
  // Tests the same conditions as CallMember, but answers false where that raises.
  if (!IsCodeValue(routine) || !routineRunner) return false;
  // A built-in class's own method is bound to its interface routine.
  if (routine.type == kTypeFunctionPointer) {
    const CExternFunction* native = FindExternFunction(static_cast<uint16_t>(routine.GetFunctionPointer()));
    if (native && native->kind == kNativeInterfaceRoutine) return false;
  }
  return true;
}

int32_t ReleaseRoutine(ISupports* object) {
  if (IBDispatch* container = GetMemberContainer(object)) container->ReleaseObject();
  return 1;
}

int32_t RefcountRoutine(ISupports* object) {
  if (!object) return 0;
  // AddRef answers the new count, so one is taken off: with 3 references it gives 4, hence 3, and
  // with one lock among them the answer is 2.
  const int32_t count = static_cast<int32_t>(object->AddRef()) - 1;
  object->Release();
  return count - CountObjectLocks(object);
}

// ---- class-qualified names ----

void SetBaseClass(uint16_t classNameId, int32_t baseNameId) { SetParentClass(classNameId, baseNameId); }
int32_t BaseClassOf(uint16_t classNameId) { return ParentClassOf(classNameId); }

void FindClassMember(CVar& cell, uint16_t classNameId, uint16_t memberNameId) {
  int32_t cls = classNameId;
  // A cycle in the map would never end the walk: each class is tried once.
  for (int guard = 0; cls >= 0 && guard < 0x8000; ++guard) {
    // The search starts at the class itself and moves to its base, so a class's own member hides
    // one of the same name further up. For B derived from A with the member only in A, the first
    // round finds nothing and the second answers A's. cell is written only on success.
    const int found = NameTableFindQualified(static_cast<uint16_t>(cls), memberNameId);
    if (found >= 0) {
      cell.SetInt(found);
      return;
    }
    cls = BaseClassOf(static_cast<uint16_t>(cls));
  }
  ThrowRuntimeError(289, NameOf(memberNameId));
}

}  // namespace vorn
