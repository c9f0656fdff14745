/*
 * Routes operations on a built-in class instance, by member id, to the inner object's elements,
 * the class map's members or the bag's dynamic properties. A class property is reached through its
 * member record: QueryInterface yields the interface the record belongs to, and the accessor is
 * called there with an AccessorValue. Methods and events are bindings kept per instance, copied
 * from the map when first needed. Change and protection bits sit beside them, indexed by property
 * position or routine index. Constructed instances join one shared list, which the class-name
 * search walks, and leave it on ReleaseObject or destruction.
 */
#include "engine/objects/auto_dispatch.h"

#include <algorithm>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/run_context.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/member_enum.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

namespace {

// A function-local static is built on first use, so an instance made during static initialisation
// still finds a list. The list holds plain pointers without references, so an instance has to take
// itself off before it dies.
std::list<CAutoDispatch*>& LiveInstances() {
  static std::list<CAutoDispatch*> list;
  return list;
}

// While this is null, PutRoutine skips the test and accepts a handler for an event without asking.
EventAssignmentCheck eventCheck = nullptr;

// A binding is one number with two readings: up to 0xFFFF it is a small number that owns nothing,
// with 0 for no routine, and above that it is the address of a reference-counted memory block.
bool IsCodeblockBinding(uint64_t binding) { return binding > 0xFFFF; }

void ReleaseBinding(uint64_t binding) {
  if (IsCodeblockBinding(binding)) MemBlockRelease(reinterpret_cast<void*>(binding));
}

}  // namespace

bool& ProtectedTouched() {
  static bool touched = false;
  return touched;
}

void SetEventAssignmentCheck(EventAssignmentCheck check) { eventCheck = check; }

CAutoDispatch::CAutoDispatch(ISupports* inner, CDispatchMap* map) : map_(map), inner_(inner) {
  // Property positions run from 1 to p, so the vectors get p + 1 places and place 0 stays spare:
  // three properties use places 1 to 3 of four.
  const uint32_t p = map->PropertyCount();
  propertyWords_.assign(p + 1, 0);
  propertyProtected_.assign(p + 1, false);
  if (inner_) {
    inner_->AddRef();
    innerIndex_ = QueryAs<IIndex>(inner_, kIidIndex);
    innerValue_ = QueryAs<IInnerValue>(inner_, kIidInnerValue);
  }
  SetClass(map->ClassNameId());
  liveEntry_ = LiveInstances().insert(LiveInstances().end(), this);
  live_ = true;
}

CAutoDispatch::~CAutoDispatch() {
  // References taken and given up during teardown must not start a second one.
  refCount_ = 10000;
  // ReleaseObject clears inner_ when it gives up the reference, so the inner object is not
  // released twice.
  if (!Released() && inner_) inner_->Release();
  inner_ = nullptr;
  LeaveLiveList();
  for (uint64_t binding : bindings_) ReleaseBinding(binding);
  bindings_.clear();
}

CAutoDispatch* NewClassObject(ISupports* inner, CDispatchMap* map) { return new CAutoDispatch(inner, map); }

// Both ReleaseObject and the destructor come here. The flag lets the second call do nothing, since
// erasing the same list iterator twice is undefined.
void CAutoDispatch::LeaveLiveList() {
  if (!live_) return;
  LiveInstances().erase(liveEntry_);
  live_ = false;
}

ISupports* CAutoDispatch::QueryInterface(int id) {
  if (id == kIidProperties) return static_cast<IProperties*>(this);
  // The bag answers before the inner object, so an interface that both offer comes from this
  // object.
  if (ISupports* own = CBDispatchBag::QueryInterface(id)) return own;
  // These four describe the language object itself. Passing them on could hand the caller the
  // inner object's own container in place of this one.
  if (id == kIidMemberContainer || id == kIidNotify || id == kIidDispatchBag || id == kIidBag) return nullptr;
  return !Released() && inner_ ? inner_->QueryInterface(id) : nullptr;
}

// ---- routine state ----

void CAutoDispatch::MakeRoutineState() {
  // The copy is made once per instance. Queries that should not cause it test routineState_
  // instead, as IsMemberProtected and RoutineKind do.
  if (routineState_) return;
  CopyMethodBindings(map_, bindings_);
  routineProtected_.assign(size_t(map_->EventCount()) + map_->MethodCount() + 1, false);
  routineState_ = true;
}

// Throws 167 for an id the class map does not know, so callers use the record without a null test.
const MemberRecord* CAutoDispatch::PropertyOf(uint32_t memberId, uint32_t* interfaceNumber) {
  const MemberRecord* record = LookupClassMember(map_, memberId, interfaceNumber);
  if (!record) ThrowRuntimeError(167);
  return record;
}

void CAutoDispatch::CheckProtected(bool protectedBit, const MemberRecord* record) {
  if (!protectedBit) return;
  // Set before the mode test, so a permitted read from inside the object is recorded as well as a
  // refused one.
  ProtectedTouched() = true;
  if (!InsideMode()) ThrowRuntimeError(374, record ? record->name : u"");
}

// ---- member operations ----

bool CAutoDispatch::FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) {
  RequireLive();
  // The class map is asked first, so a class member wins over a dynamic property of the same name.
  if (ClassMapLookup(map_, nameId, memberId)) return true;
  return CBDispatchBag::FindMember(nameId, memberId, flags);
}

bool CAutoDispatch::ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                                    uint32_t flags) {
  RequireLive();
  // With an indexed inner object the subscripts name its elements, and the inner id is translated
  // so that GetMember and SetMember can recognise it. Otherwise the bag resolves them.
  if (!innerIndex_) return CBDispatchBag::ElementMemberId(count, subscripts, memberId, flags);
  uint32_t inner = 0;
  if (!innerIndex_->IndexIdOfKey(count, subscripts, &inner, flags)) return false;
  *memberId = InnerToMemberId(inner);
  return true;
}

void CAutoDispatch::GetMember(uint32_t memberId, VarType& out) {
  RequireLive();
  if (IsInnerMemberId(memberId)) {
    if (!innerIndex_) ThrowRuntimeError(193);
    innerIndex_->IndexGetValue(MemberToInnerId(memberId), out);
    return;
  }
  // Ids from 0x10000 up belong to the bag. Below that the routine bit separates methods and events
  // from properties, and the low 15 bits are the routine index or property position.
  if (memberId >= 0x10000) {
    CBDispatchBag::GetMember(memberId, out);
    return;
  }
  CVar& cell = *AsCVar(&out);
  if (memberId & kMemberRoutineBit) {
    MakeRoutineState();
    const uint32_t index = memberId & 0x7FFF;
    if (index >= bindings_.size()) ThrowRuntimeError(167);
    CheckProtected(routineProtected_[index], nullptr);
    // An empty binding reads as a null value. Otherwise the cell gets the routine together with
    // this object, on which it is to run.
    if (bindings_[index])
      cell.SetRoutine(bindings_[index], Self());
    else
      cell.SetFixedString(kTypeNullCode, 0);
    return;
  }
  uint32_t interfaceNumber = 0;
  const MemberRecord* record = PropertyOf(memberId, &interfaceNumber);
  CheckProtected(propertyProtected_[memberId & 0x7FFF], record);
  ISupports* iface = QueryInterface(static_cast<int>(interfaceNumber));
  AccessorValue value;
  // The accessor gets the caller's cell along with the value fields. The last argument of the call
  // chooses the direction: 0 reads here, 1 writes in SetMember.
  value.cell = &out;
  CallInterfaceOperation(static_cast<int>(interfaceNumber), static_cast<unsigned>(record->accessor), iface, &value,
                         0);
  AccessorValueToCell(*record, value, cell);
}

void CAutoDispatch::SetMember(uint32_t memberId, const VarType& value) {
  RequireLive();
  if (IsInnerMemberId(memberId)) {
    if (!innerIndex_) ThrowRuntimeError(193);
    innerIndex_->IndexPutValue(MemberToInnerId(memberId), value);
    return;
  }
  if (memberId >= 0x10000) {
    CBDispatchBag::SetMember(memberId, value);
    return;
  }
  if (memberId & kMemberRoutineBit) {
    PutRoutine(memberId, value);
  } else {
    uint32_t interfaceNumber = 0;
    const MemberRecord* record = PropertyOf(memberId, &interfaceNumber);
    const uint32_t position = memberId & 0x7FFF;
    // The set is empty until ConstructorRefresh or MarkMemberChanged makes it, and until then
    // assignments are not recorded.
    if (!propertyChanged_.empty()) propertyChanged_[position] = true;
    // This test does not go through CheckProtected, so a write leaves ProtectedTouched as it was.
    if (!InsideMode() && propertyProtected_[position]) ThrowRuntimeError(374, record->name);
    // A property can be read-only for the whole class through its record, or for this instance
    // through its attribute word.
    if ((record->flags & kRecordReadOnly) || (propertyWords_[position] & kAttrReadOnly)) ThrowRuntimeError(282, record->name);
    AccessorValue converted;
    CellToAccessorValue(*record, value, converted);
    ISupports* iface = QueryInterface(static_cast<int>(interfaceNumber));
    CallInterfaceOperation(static_cast<int>(interfaceNumber), static_cast<unsigned>(record->accessor), iface,
                           &converted, 1);
  }
  // Reached after class properties and routines alike. The element and bag branches have returned
  // before this point.
  FireChange(0);
}

void CAutoDispatch::PutRoutine(uint32_t memberId, const VarType& valueIn) {
  MakeRoutineState();
  const CVar& value = *AsCVar(&valueIn);
  const uint32_t index = memberId & 0x7FFF;
  const uint32_t methods = map_->MethodCount();
  if (index >= bindings_.size()) ThrowRuntimeError(167);
  // Methods come first in the index, then events: with 5 methods, index 7 is the event at place 2
  // of the map, whose event number is a separate value.
  const bool isEvent = index >= methods;
  const int32_t eventNumber = isEvent ? map_->EventNumber(index - methods) : -1;
  if (isEvent && eventCheck && !eventCheck(eventNumber, QueryInterface(kIidEventCheck))) ThrowRuntimeError(135);
  if (!routineChanged_.empty()) routineChanged_[index] = true;
  uint64_t binding = 0;
  // Null and false both clear the routine. True has no meaning as a routine and raises 192.
  if (value.type == kTypeNull || value.type == kTypeNullCode || value.type == kTypeLogical) {
    if (value.type == kTypeLogical && value.Int()) ThrowRuntimeError(192);
  } else {
    binding = value.RoutineOf();  // 163 for any other kind
    if (IsCodeblockBinding(binding)) MemBlockAddRef(reinterpret_cast<void*>(binding));
  }
  // The new block already has its reference and the old one is released last. Assigning a
  // codeblock over itself would otherwise free it while it is still in use.
  const uint64_t previous = bindings_[index];
  bindings_[index] = binding;
  // The bitset lets HasEventHandler answer without touching the bindings. Event numbers outside
  // its size are not recorded in it.
  if (isEvent && eventNumber >= 0 && eventNumber < static_cast<int32_t>(eventHandlers_.size()))
    eventHandlers_[static_cast<size_t>(eventNumber)] = binding != 0;
  ReleaseBinding(previous);
  // Told last, so that the receiver sees the new binding and handler bit already in place.
  if (isEvent)
    if (auto* told = QueryAs<IHandlerAssigned>(Self(), kIidHandlerAssigned)) told->HandlerAssigned(memberId, binding != 0);
}

ISupports* CAutoDispatch::NewEnum() {
  RequireLive();
  return NewMemberEnumerator(this);
}

void CAutoDispatch::ReleaseObject() {
  if (Released() || !inner_) return;
  LeaveLiveList();
  // Releasing the inner object can lead to releases of this one. The extra reference keeps it
  // alive until the final Release below.
  AddRef();
  ISupports* inner = inner_;
  // The pointers are cleared before the inner object is released, so a call that comes back in
  // during its teardown finds no inner object.
  inner_ = nullptr;
  innerIndex_ = nullptr;
  innerValue_ = nullptr;
  inner->Release();
  CBDispatchBag::ReleaseObject();
  Release();
}

ISupports* CAutoDispatch::ContainingForm() {
  if (Released() || !inner_) return nullptr;
  auto* form = QueryAs<IGetFormObj>(inner_, kIidGetFormObj);
  return form ? form->GetFormObject() : nullptr;
}

// The result is -1 when the inner object does not offer the value interface, and also after
// ReleaseObject.
int32_t CAutoDispatch::ActivateOwnWorkAreaSet() { return innerValue_ ? innerValue_->InnerValue() : -1; }

void CAutoDispatch::ProtectMember(uint16_t nameId) {
  RequireLive();
  uint32_t id = 0;
  if (!ClassMapLookup(map_, nameId, &id)) {
    CBDispatchBag::ProtectMember(nameId);
    return;
  }
  if (id & kMemberRoutineBit) {
    // The protection bits for routines have no size until this state exists, so it has to be made
    // before the bit is set.
    MakeRoutineState();
    routineProtected_[id & 0x7FFF] = true;
  } else {
    propertyProtected_[id & 0x7FFF] = true;
  }
}

void CAutoDispatch::ConstructorRefresh(int flag) {
  const uint32_t p = map_->PropertyCount();
  // Any nonzero flag marks the properties and routines as changed, and zero makes the present
  // state the unchanged baseline. Place 0 belongs to no property and is put back to false.
  propertyChanged_.assign(p + 1, flag != 0);
  propertyChanged_[0] = false;
  routineChanged_.assign(size_t(map_->EventCount()) + map_->MethodCount(), flag != 0);
  MarkSlotsBaseline(flag == 1);
  if (flag != 0 || Released()) return;
  // Carry the baseline to the children held in dynamic properties: objects
  // whose "parent" member is this object.
  std::vector<ISupports*> children;
  // Children are gathered first and called afterwards, so their code does not run in the middle of
  // the walk over the slots.
  for (uint32_t slot = 0; slot < SlotCount(); ++slot) {
    const CVar& c = SlotCell(slot);
    if (c.type == kTypeObject) children.push_back(c.Ptr<ISupports>(0));
  }
  // An indexed object that lists its elements as members (an associative
  // array) holds children in its elements too. Its cursor is the program's
  // as well, so the walk leaves it where it stood.
  auto* elements = QueryAs<IEnumProps>(Self(), kIidEnumProps);
  if (elements && QueryInterface(kIidIndex)) {
    std::vector<uint8_t> position(elements->PositionSize());
    elements->GetPosition(position.data());
    for (bool more = elements->First(); more && !elements->AtEnd(); more = elements->Skip(1) != 0) {
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      elements->GetCurrentValue(value);
      if (value.type == kTypeObject) children.push_back(value.Ptr<ISupports>(0));  // the element keeps it
    }
    elements->SetPosition(position.data());
  }
  for (ISupports* child : children) {
    // Held for the length of the calls, which could otherwise drop the last reference to the
    // child.
    child->AddRef();
    CVar parent = LogicalFalseCell();
    ReleaseCellOnExit guard{parent};
    IBDispatch* container = GetMemberContainer(child);
    uint32_t id = 0;
    if (container && container->FindMember(InternNameString(u"parent"), &id, 0)) {
      // Inside mode lets a protected "parent" member be read without error 374, and the child's
      // earlier mode is put back afterwards.
      const int previous = container->EnterInsideMode();
      container->GetMember(id, parent);
      container->SetInsideMode(previous);
      // An object that is merely referred to has another parent and is left alone. A true child
      // gets flag 0 and passes the baseline on to its own children in turn.
      if (parent.type == kTypeObject && parent.Ptr<ISupports>(0) == Self()) container->MarkBaseline(0);
    }
    child->Release();
  }
}

int CAutoDispatch::HasEventHandler(int eventNumber) {
  if (Released() || eventNumber < 0 || eventNumber >= static_cast<int>(eventHandlers_.size())) return 0;
  // Handlers count as absent while the run context is compiling, so events do not fire then.
  if (CurrentRunContext() && CurrentRunContext()->Has(RunFlag::Compiling)) return 0;
  const bool bit = eventHandlers_[static_cast<size_t>(eventNumber)];
  // An inner object with the fire-events interface decides for itself. Without it, the form has to
  // be in run mode, and an object with no form needs just the handler bit.
  if (auto* fire = QueryAs<IFireEvents>(inner_, kIidFireEvents)) return fire->CanFireEvents() && bit ? 1 : 0;
  auto* form = QueryAs<IGetFormObj>(inner_, kIidGetFormObj);
  return (!form || form->RunMode()) && bit ? 1 : 0;
}

// ---- flags and words of class members ----

uint32_t CAutoDispatch::GetDynamicFlags(uint32_t id) {
  RequireLive();
  if (id >= 0x10000) return CBDispatchBag::GetDynamicFlags(id);
  if (id & kMemberRoutineBit) return 0;
  // Flags of a class property come from its record in the map, not from this instance. An unknown
  // id gives 0.
  const MemberRecord* record = LookupClassMember(map_, id, nullptr);
  return record ? record->flags : 0;
}

void CAutoDispatch::SetDynamicFlags(uint32_t id, uint32_t flags) {
  RequireLive();
  // Ids of class members are ignored, since their flags belong to the class record.
  if (id >= 0x10000) CBDispatchBag::SetDynamicFlags(id, flags);
}

uint32_t CAutoDispatch::GetDynamicWord(uint32_t id) {
  RequireLive();
  if (id >= 0x10000) return CBDispatchBag::GetDynamicWord(id);
  if (id & kMemberRoutineBit) return 0;
  const uint32_t position = id & 0x7FFF;
  return position < propertyWords_.size() ? propertyWords_[position] : 0;
}

void CAutoDispatch::SetDynamicWord(uint32_t id, uint32_t word) {
  RequireLive();
  if (id >= 0x10000) {
    CBDispatchBag::SetDynamicWord(id, word);
    return;
  }
  const uint32_t position = id & 0x7FFF;
  // The word is cut to 16 bits, so 0x12345 is kept as 0x2345. Routine ids and positions past the
  // end are ignored.
  if (!(id & kMemberRoutineBit) && position < propertyWords_.size())
    propertyWords_[position] = static_cast<uint16_t>(word);
}

// ---- IProperties ----

int CAutoDispatch::SetMemberChanged(uint32_t memberNumber, int on) {
  // The argument is a member number, not a member id, and has to be translated to a position. An
  // unknown number, or a set not yet made, gives 0 and changes nothing.
  const int32_t position = PropertyPosition(map_, memberNumber);
  if (position < 0 || propertyChanged_.empty()) return 0;
  const int previous = propertyChanged_[static_cast<size_t>(position)] ? 1 : 0;
  propertyChanged_[static_cast<size_t>(position)] = on != 0;
  return previous;
}

bool CAutoDispatch::DiffersFromDefault(const MemberRecord& record, uint32_t memberId) {
  // Without a default there is nothing to compare with, so the property counts as different.
  if (!(record.flags & kRecordHasDefault)) return true;
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  const bool previous = InsideMode();
  // The read goes through GetMember, which would refuse a protected property from outside. The
  // mode is restored on the throwing path too.
  SetInsideMode(1);
  try {
    GetMember(memberId, value);
  } catch (const CException&) {
    SetInsideMode(previous);
    throw;
  }
  SetInsideMode(previous);
  const MemberDefault& d = record.defaultValue;
  switch (record.valueType) {
    case kMemberInteger: case kMemberEnumeration: case kMemberPaperSize: case kMemberPaperSource:
      // The default is taken as a signed 16-bit number, so a stored 0xFFFF compares as -1.
      return value.ToInt() != static_cast<int16_t>(d.integer);
    case kMemberNumber:
      return value.ToDouble() != d.number;
    case kMemberLogical:
      return (value.ToLogical() != 0) != (d.integer != 0);
    case kMemberObject:
      return value.type == kTypeObject;  // a null default equals null, 60 and false
    default:
      // Here the kind of the current value chooses the test: a logical compares with the integer
      // default, a null equals a missing text, and a string compares without regard to ASCII case.
      if (value.type == kTypeLogical) return (value.Int() != 0) != (d.integer != 0);
      if (value.Is(kFlagNullKind) && !value.Is(kFlagCharacter)) return d.text != nullptr;
      if (value.type == kTypeString) return !EqualsAsciiNoCase(value.View(), d.text ? d.text : u"");
      return true;
  }
}

bool CAutoDispatch::IsMemberProtected(uint32_t memberId) const {
  if (memberId >= 0x10000) return false;
  const uint32_t index = memberId & 0x7FFF;
  // Before the routine state exists no routine can be protected, because ProtectMember makes that
  // state first.
  if (memberId & kMemberRoutineBit) return routineState_ && index < routineProtected_.size() && routineProtected_[index];
  return index < propertyProtected_.size() && propertyProtected_[index];
}

bool CAutoDispatch::PropertyDiffersFromDefault(uint32_t memberId) {
  const MemberRecord* record = LookupClassMember(map_, memberId, nullptr);
  return !record || DiffersFromDefault(*record, memberId);
}

int CAutoDispatch::MarkMemberChanged(uint32_t memberId, int on) {
  if (memberId >= 0x10000) {
    const uint32_t flags = CBDispatchBag::GetDynamicFlags(memberId);
    // Slots of the bag store the opposite sense, a flag for unchanged, so the bit is inverted both
    // when read and when written.
    const int before = (flags & kSlotUnchanged) ? 0 : 1;
    CBDispatchBag::SetDynamicFlags(memberId, on ? (flags & ~kSlotUnchanged) : (flags | kSlotUnchanged));
    return before;
  }
  if (memberId & kMemberRoutineBit) return 0;
  const MemberRecord* record = LookupClassMember(map_, memberId, nullptr);
  if (!record) return 0;
  if (propertyChanged_.empty()) {
    const uint32_t p = map_->PropertyCount();
    // The first call builds the set by comparing the properties with their defaults. It is filled
    // in a local vector, so a property read that throws leaves no half-made set behind.
    std::vector<bool> made(p + 1, false);
    for (uint32_t position = 1; position <= p; ++position)
      made[position] = DiffersFromDefault(*map_->PropertyRecord(position - 1), position);
    propertyChanged_ = std::move(made);
  }
  return SetMemberChanged(record->number, on);
}

int CAutoDispatch::IsMemberChanged(uint32_t memberNumber) {
  const int32_t position = PropertyPosition(map_, memberNumber);
  if (position < 0 || propertyChanged_.empty()) return 0;
  return propertyChanged_[static_cast<size_t>(position)] ? 1 : 0;
}

// Gives 0 for anything but a method, events included, 2 for a method still bound as in the class
// and 3 for one bound otherwise in this instance.
int CAutoDispatch::RoutineKind(uint32_t memberId) {
  if (memberId >= 0x10000 || !(memberId & kMemberRoutineBit)) return 0;
  const uint32_t index = memberId & 0x7FFF;
  if (index >= map_->MethodCount()) return 0;
  if (!routineState_) return 2;
  return bindings_[index] != map_->MethodBinding(index) ? 3 : 2;
}

int CAutoDispatch::RestoreMethod(uint32_t memberId, uint64_t* binding) {
  const int kind = RoutineKind(memberId);
  // Kind 3 also proves that the bindings have been copied, so indexing them below is valid. For
  // other kinds the caller's binding is left untouched.
  if (kind != 3) return kind;
  const uint32_t index = memberId & 0x7FFF;
  const uint64_t previous = bindings_[index];
  bindings_[index] = map_->MethodBinding(index);
  ReleaseBinding(previous);
  if (binding) *binding = bindings_[index];
  return 3;
}

// ---- live instances ----

ISupports* FindNamedInstance(std::u16string_view className, bool after, const VarType* cell) {
  std::u16string upper(className);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  // A text that is not in the name table cannot be the name of a class, so the list need not be
  // walked. The comparison below is then between numbers.
  const int nameId = NameTableFind(std::u16string_view(upper));
  if (nameId < 0) return nullptr;
  auto& list = LiveInstances();
  auto start = list.begin();
  if (after) {
    ISupports* given = cell ? AsCVar(cell)->GetObject() : nullptr;
    auto it = std::find_if(list.begin(), list.end(), [&](CAutoDispatch* o) { return o->Self() == given; });
    // If the given object is not in the list, the search ends instead of starting over, so a loop
    // that steps through the instances cannot begin again by accident.
    if (it == list.end() || (*it)->Released()) return nullptr;
    start = std::next(it);
  }
  for (auto it = start; it != list.end(); ++it) {
    CAutoDispatch* o = *it;
    if (o->Released() || !o->Inner() || o->ClassId() != nameId) continue;
    o->AddRef();
    return o->Self();
  }
  return nullptr;
}

// Counts the list, so an object that has gone through ReleaseObject is left out even while
// references to it remain.
uint32_t LiveInstanceCount() { return static_cast<uint32_t>(LiveInstances().size()); }

}  // namespace vorn
