// The property bag: the language-side half of every object Qel code sees.
// CBDispatchBag turns interned member names into member ids and stores the
// dynamic properties that assignments create; CBDispatchBagDebug is the plain
// object of new Object() and OBJECT(). Built-in class objects derive from
// the bag (auto_dispatch.h). Also the shared member operations over any
// object's interfaces 2 and 21 that the interpreter and other subsystems
// call, the class hierarchy map of class-qualified names, and the native
// routines "Release", "Refcount" and "Object::Object".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

// ---- member ids ----

constexpr uint32_t kMemberRoutineBit = 0x8000;   // below 0x10000: methods, then events
constexpr uint32_t kMemberKeyBit = 0x10000;      // numeric keys of the name map (never ids)
constexpr uint32_t kMemberDynamicBit = 0x20000;  // dynamic property: the bag's slot
constexpr uint32_t kMemberInnerMark = 0x40000;   // bits 16-18 == 4: inner object's index id
constexpr uint32_t kMaxDynamicSlots = 0x20000;   // slots 0 .. 0x1FFFF keep bits 16-18 at 2 or 3

inline bool IsInnerMemberId(uint32_t id) { return ((id >> 16) & 7) == 4; }
inline bool IsBagMemberId(uint32_t id) { return id >= 0x10000 && !IsInnerMemberId(id); }
inline bool IsRoutineMemberId(uint32_t id) { return id < 0x10000 && (id & kMemberRoutineBit); }
inline uint32_t InnerToMemberId(uint32_t inner) {
  return (inner & 0xFFFF) | kMemberInnerMark | ((inner >> 16) << 19);
}
inline uint32_t MemberToInnerId(uint32_t id) { return (id & 0xFFFF) | ((id >> 19) << 16); }
inline uint32_t SlotOfMemberId(uint32_t id) { return (id - kMemberDynamicBit) & (kMaxDynamicSlots - 1); }
// The name map's key of a name id (sign-extended) and of a numeric index.
inline int32_t NameKey(uint16_t nameId) { return static_cast<int16_t>(nameId); }
inline int32_t IndexKey(int16_t index) { return static_cast<int32_t>(index) | static_cast<int32_t>(kMemberKeyBit); }

// Flag word of a dynamic slot.
enum : uint32_t {
  kSlotReadOnly = 0x1,
  kSlotProtectMark = 0x2,
  kSlotAssigned = 0x4,
  kSlotCreate = 0x8,  // in GetIdOfName's flags: create when missing
  kSlotCleared = 0x10,
  kSlotChild = 0x40,
  kSlotUnchanged = 0x80,
  kSlotProtected = 0x800,
  kSlotCustom = 0x80000,
};
// Attribute word of a dynamic slot.
// kAttrNotSaved: the design source writer leaves the member out;
// kAttrHidden: the inspector does not list it (a designer sets both by kind).
enum : uint32_t { kAttrChanged = 0x1, kAttrReadOnly = 0x2, kAttrNotSaved = 0x4, kAttrHidden = 0x8 };

// The map from a 32-bit key to a member id: 17 buckets, a key going to
// bucket (key / 16) mod 17, new keys at the head of their bucket; the last
// value stored for a key wins. Enumeration walks buckets 0 to 16, each from
// its head (the order designers save in).
class MemberNameMap {
 public:
  static constexpr uint32_t kBuckets = 17;
  struct Entry {
    int32_t key;
    uint32_t value;
    int32_t next;  // index of the next entry of the bucket, -1 at the end
  };
  bool Lookup(int32_t key, uint32_t* value) const;
  void SetAt(int32_t key, uint32_t value);
  void Clear();
  size_t Count() const { return entries_.size(); }
  // Entries in enumeration order.
  std::vector<const Entry*> InOrder() const;
  int32_t Head(uint32_t bucket) const { return heads_[bucket]; }
  const Entry& At(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
  static uint32_t BucketOf(int32_t key) { return (static_cast<uint32_t>(key) / 16) % kBuckets; }

 private:
  int32_t heads_[kBuckets] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::vector<Entry> entries_;
  std::unordered_map<int32_t, int32_t> index_;  // key -> entry, so lookups stay constant time
};

// ---- the bag ----

// The members every bag answers before its dynamic properties: className
// (the class name id's text) and baseClassName (the built-in class), both
// read-only, with these member ids (0 is no member). Classes with a class
// map answer them from its first two records instead.
enum : uint32_t { kBagClassName = 1, kBagBaseClassName = 2 };
inline constexpr std::u16string_view kBagClassMembers[] = {u"className", u"baseClassName"};

// The name id of "Object" that plain bags start with.
uint16_t ObjectNameId();
void InitObjectNameId();

class CBDispatchBag : public CSupports, public IBDispatch, public IBDispatchBag {
 public:
  CBDispatchBag();

  // ISupports: 2, 19, 21 and 74.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* Self() { return static_cast<CSupports*>(this); }

  // IBDispatch
  bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) override;
  bool ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                       uint32_t flags) override;
  void GetMember(uint32_t memberId, VarType& out) override;
  void SetMember(uint32_t memberId, const VarType& value) override;
  ISupports* NewEnum() override;
  void ReleaseObject() override;
  ISupports* ContainingForm() override { return nullptr; }
  void SetClass(uint16_t classId) override { classNameId_ = classId; }
  int32_t ClassId() override { return classNameId_; }
  // A plain object and a Qel class resting on one rest on Object.
  int32_t GetClassNameId2() override { return ObjectNameId(); }
  void TakeSourceFileName(std::u16string_view name) override;
  void ReleaseSourceFiles() override;
  uint8_t FrameObjectByte() override;
  void SetInsideMode(int on) override { insideMode_ = (on & 1) != 0; }
  void ProtectMember(uint16_t nameId) override;
  const std::u16string* LastSourceFile() override;
  int32_t ActivateOwnWorkAreaSet() override { return -1; }
  void NotifyChanged() override { FireChange(0); }
  void NotifyRefresh() override { FireChange(64); }
  std::u16string ClassNameText() override;
  std::u16string ClassNameText2() override;
  void ConstructorRefresh(int) override {}
  int HasEventHandler(int) override { return 0; }
  int IsReleased() override { return released_ ? 1 : 0; }

  // IBDispatchBag
  void StoreDynamicValue(uint32_t id, const VarType& value) override;
  void ClearDynamicValue(uint32_t id) override;
  uint32_t GetDynamicFlags(uint32_t id) override;
  void SetDynamicFlags(uint32_t id, uint32_t flags) override;
  uint32_t GetDynamicWord(uint32_t id) override;
  void SetDynamicWord(uint32_t id, uint32_t word) override;
  uint32_t FindDynamicSlotOfObject(ISupports* object) override;

  // State the derived classes and the enumerators read.
  const MemberNameMap& NameMap() const { return nameMap_; }
  uint32_t SlotCount() const { return slotCount_; }
  const CVar& SlotCell(uint32_t slot) const { return cells_[slot]; }
  bool InsideMode() const { return insideMode_; }
  bool Released() const { return released_; }
  bool HasBaseline() const { return changed_; }
  void SetBaselineBit() { changed_ = true; }

 protected:
  ~CBDispatchBag() override;
  // The sink told of changes, when somebody asked for interface 19.
  void FireChange(uint32_t code);
  void RequireLive();  // error 281 when released
  // Every dynamic slot's unchanged mark (0x80): cleared when on, set when off.
  void MarkSlotsBaseline(bool on);

 private:
  uint32_t AllocSlot(uint32_t flags);
  void DropSink();
  void FreeCells();
  uint32_t CheckedSlot(uint32_t id) const;  // error 193 for a slot the bag never had
  void StoreIntoSlot(uint32_t slot, const VarType& value);

  MemberNameMap nameMap_;
  ISupports* sinkObject_ = nullptr;
  INotify* sink_ = nullptr;
  std::vector<uint32_t> slotFlags_;
  std::vector<uint32_t> slotWords_;
  uint32_t slotCount_ = 0;
  uint32_t capacity_ = 0;
  bool changed_ = false;
  bool insideMode_ = false;
  bool released_ = false;
  CVar* cells_ = nullptr;
  int32_t classNameId_;
  std::vector<std::u16string> sourceFiles_;
  // The list of live bags.
  friend std::vector<CBDispatchBag*> LiveBags();
  CBDispatchBag* liveNext_ = nullptr;
  CBDispatchBag* livePrev_ = nullptr;
};

// The plain object of new Object() and OBJECT(): the bag with a serial
// number from a program-wide counter.
class CBDispatchBagDebug final : public CBDispatchBag {
 public:
  CBDispatchBagDebug();
  uint32_t Serial() const { return serial_; }

 private:
  ~CBDispatchBagDebug() override;
  uint32_t serial_;
};

// A new plain object, holding its creator's reference.
CBDispatchBagDebug* NewPlainObject();
// Bags alive now (every class derived from the bag counts).
uint32_t LiveBagCount();
// Every bag alive now, the newest first.
std::vector<CBDispatchBag*> LiveBags();


// Made on the first query for interface 19: the object's sink with the
// object as sender (a CSupports1 object answering 19). Until a factory is
// set, a bag has no sink and answers null for 19.
using NotifySinkFactory = ISupports* (*)(ISupports* sender);
void SetNotifySinkFactory(NotifySinkFactory factory);
// Asked to unload an attached source file (operation 12), when set.
using SourceFileUnloader = void (*)(std::u16string_view fileName);
void SetSourceFileUnloader(SourceFileUnloader unloader);
// The number of locked windows whose language object is the object (the form
// designer's lock manager); 0 until the designer sets it.
using ObjectLockCounter = int32_t (*)(ISupports* object);
void SetObjectLockCounter(ObjectLockCounter counter);
int32_t CountObjectLocks(ISupports* object);

// ---- shared operations over interfaces 2 and 21 ----

IBDispatch* GetMemberContainer(ISupports* object);
void AddRefObject(ISupports* object);
bool GetMemberByName(ISupports* object, std::u16string_view name, VarType& out);
// Reads with inside mode on (protected members too), restoring the mode.
void ReadMemberInside(IBDispatch* container, uint32_t memberId, VarType& out);
bool ReadMemberInsideByName(ISupports* object, std::u16string_view name, CVar& out);
bool SetMemberByName(ISupports* object, std::u16string_view name, const VarType& value);
// The same with a number or an object (the cell is made and let go here).
bool SetNumberByName(ISupports* object, std::u16string_view name, double value);
bool SetObjectByName(ISupports* object, std::u16string_view name, ISupports* value);
// The member's value when the member holds a number.
bool GetNumberByName(ISupports* object, std::u16string_view name, double& value);
void MarkChangedInParent(ISupports* object);
// The designer writes what the member `name` now holds into the source:
// the member is marked as set and the object's members tell of a change.
void MarkMemberSet(ISupports* object, std::u16string_view name);
uint16_t EnsureNewMemberName(ISupports* object, std::u16string_view name);  // error 145
void AddMemberFlags(ISupports* object, uint16_t nameId, uint32_t bits);
void SetObjectMember(ISupports* object, ISupports* member, uint16_t nameId);
// Null (false) when the object has no such member or lacks 2 or 21.
bool SetMemberFlags(ISupports* object, std::u16string_view name, uint32_t bits, bool on);
void ClearMemberByName(ISupports* object, std::u16string_view name);
void SetPropertyText(ISupports* object, std::u16string_view name, std::u16string_view text);
bool IsCustomProperty(ISupports* object, std::u16string_view name);
// Whether a custom property of that name may be made: no member has the
// name, or only a custom one or one whose value was cleared.
bool CanTakeCustomProperty(ISupports* object, std::u16string_view name);
// The custom properties holding text, as name and text pairs in the order
// the object enumerates its members.
std::vector<std::pair<std::u16string, std::u16string>> CustomPropertyTexts(ISupports* object);
// obj.name (error 167 with the name) and obj[index, ...] (error 193).
void GetMemberOrError(IMemberContainer* container, uint16_t nameId, uint32_t* id, bool create);
void GetMemberIdChecked(IMemberContainerOps* container, uint32_t count, const VarType* const* keys,
                        uint32_t* id, bool create);
ISupports* GetEnumPropsSource(IBDispatch* container);

// Runs a routine member with the object as THIS; set by the routine-call
// service. Without it CallMember raises 258 for every member.
using MemberRoutineRunner = void (*)(ISupports* object, const VarType& routine, uint32_t argc,
                                     const VarType* const* args, CVar& result);
void SetMemberRoutineRunner(MemberRoutineRunner runner);
// Calls the routine member nameId (-1: none) of the object: error 258 when it
// is missing or holds no routine. Answers whether a result was kept in result.
bool CallMember(ISupports* object, int32_t nameId, bool keepResult, uint32_t argc,
                const VarType* const* args, CVar& result);
// Calls the method `name` of the object (a subclass's own version decides)
// with the arguments: false only when it answered logical false.
bool CallMethodByName(ISupports* object, const char16_t* name, uint32_t argc = 0,
                      const VarType* const* args = nullptr);
// Whether the object holds a routine member of that name that CallMember
// would run (a built-in class's own methods are not such members).
bool HasRoutineMember(ISupports* object, int32_t nameId);

// The native routines "Release" (ReleaseObject on the member container;
// answers 1) and "Refcount" (references less the designer's window locks).
int32_t ReleaseRoutine(ISupports* object);
int32_t RefcountRoutine(ISupports* object);

// ---- class-qualified names ----

void SetBaseClass(uint16_t classNameId, int32_t baseNameId);
int32_t BaseClassOf(uint16_t classNameId);  // -1 when the class has no entry
// Stores into cell (as an integer) the name id of CLASS::MEMBER found from
// the class up its bases; error 289 with the member's name at the end.
void FindClassMember(CVar& cell, uint16_t classNameId, uint16_t memberNameId);

}  // namespace vorn
