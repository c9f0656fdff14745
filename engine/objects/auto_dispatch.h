// Built-in class objects: CAutoDispatch is the language object of every
// instance of a built-in class (a form, a control, a rowset, an array, the
// application object). It joins the class map (properties, methods, events),
// the inner object that implements the class (on whose interfaces the member
// records' accessors are called) and the bag it derives from (dynamic
// properties that Qel code adds). The class registry's factories make
// instances with NewClassObject; designers find live ones by class name.
#pragma once
#include <bitset>
#include <cstdint>
#include <list>
#include <string_view>
#include <vector>

#include "engine/objects/class_maps.h"
#include "engine/objects/property_bag.h"

namespace vorn {

// The automation client's object derives from it (ole_auto.h).
class CAutoDispatch : public CBDispatchBag, public IProperties {
 public:
  CAutoDispatch(ISupports* inner, CDispatchMap* map);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CBDispatchBag::AddRef(); }
  uint32_t Release() override { return CBDispatchBag::Release(); }

  // IBDispatch
  bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) override;
  bool ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                       uint32_t flags) override;
  void GetMember(uint32_t memberId, VarType& out) override;
  void SetMember(uint32_t memberId, const VarType& value) override;
  ISupports* NewEnum() override;
  void ReleaseObject() override;
  ISupports* ContainingForm() override;
  int32_t GetClassNameId2() override { return map_->ClassNameId(); }
  void Reserved10(int) override {}
  void ProtectMember(uint16_t nameId) override;
  int32_t ActivateOwnWorkAreaSet() override;
  void ConstructorRefresh(int flag) override;  // MarkBaseline
  int HasEventHandler(int eventNumber) override;

  // IBDispatchBag, for class members
  uint32_t GetDynamicFlags(uint32_t id) override;
  void SetDynamicFlags(uint32_t id, uint32_t flags) override;
  uint32_t GetDynamicWord(uint32_t id) override;
  void SetDynamicWord(uint32_t id, uint32_t word) override;

  // IProperties
  int SetMemberChanged(uint32_t memberNumber, int on) override;
  int MarkMemberChanged(uint32_t memberId, int on) override;
  int IsMemberChanged(uint32_t memberNumber) override;
  int RoutineKind(uint32_t memberId) override;
  int RestoreMethod(uint32_t memberId, uint64_t* binding) override;

  CDispatchMap* Map() const { return map_; }
  ISupports* Inner() const { return inner_; }

  // What the member enumerator reads of the per-instance state. A class
  // member id's routine index (methods, then events) or property position.
  bool IsMemberProtected(uint32_t memberId) const;
  bool HasPropertyChangedSet() const { return !propertyChanged_.empty(); }
  bool HasRoutineChangedSet() const { return !routineChanged_.empty(); }
  bool IsRoutineChanged(uint32_t routineIndex) const {
    return routineIndex < routineChanged_.size() && routineChanged_[routineIndex];
  }
  // Whether the property's current value differs from its record's default
  // (true for records without a default).
  bool PropertyDiffersFromDefault(uint32_t memberId);

 protected:
  ~CAutoDispatch() override;

 private:
  void MakeRoutineState();
  void PutRoutine(uint32_t memberId, const VarType& value);
  const MemberRecord* PropertyOf(uint32_t memberId, uint32_t* interfaceNumber);
  void CheckProtected(bool protectedBit, const MemberRecord* record);
  bool DiffersFromDefault(const MemberRecord& record, uint32_t memberId);
  void LeaveLiveList();

  CDispatchMap* map_;
  std::vector<uint64_t> bindings_;      // methods, then events; empty until needed
  bool routineState_ = false;
  std::vector<bool> propertyChanged_;   // P + 1 bits when made
  std::vector<bool> routineChanged_;    // E + M bits when made
  std::vector<bool> propertyProtected_; // P + 1 bits
  std::vector<bool> routineProtected_;  // E + M + 1 bits
  std::vector<uint16_t> propertyWords_; // P + 1 attribute words
  std::bitset<112> eventHandlers_;
  ISupports* inner_;
  IInnerValue* innerValue_ = nullptr;   // interface 34 of the inner object
  IIndex* innerIndex_ = nullptr;        // interface 57
  // The instance's place in the list of live instances (creation order), so
  // that leaving it costs the same however many instances live.
  std::list<CAutoDispatch*>::iterator liveEntry_;
  bool live_ = false;
};

// A new instance holding the creator's first reference.
CAutoDispatch* NewClassObject(ISupports* inner, CDispatchMap* map);

// The first live instance (creation order) whose class name is the text,
// with a reference for the caller; after given: the search starts behind
// the object in cell. Null when none.
ISupports* FindNamedInstance(std::u16string_view className, bool after, const VarType* cell);
uint32_t LiveInstanceCount();

// Set when a protected member was touched (read by the reference-text builder).
bool& ProtectedTouched();

// The assignment check of an event (the events unit sets it): false refuses
// a handler (error 135); true for events without a check. It is given the
// object's interface 24.
using EventAssignmentCheck = bool (*)(int32_t eventNumber, ISupports* checkInterface);
void SetEventAssignmentCheck(EventAssignmentCheck check);

}  // namespace vorn
