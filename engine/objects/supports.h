// The common base of language objects: an interface query by a small integer
// id (slot 0), add a reference (slot 1) and release (slot 2; freed at zero).
// Also the few interfaces that value cells call: the member container (2),
// the event sink (19) and the inner value cell of boxed dates and strings
// (180, 185).
#pragma once
#include <cstdint>

namespace vorn {

struct VarType;

enum InterfaceId : int {
  kIidMemberContainer = 2,
  kIidArray = 3,
  kIidSelf = 4,
  kIidNotify = 19,
  kIidException = 119,
  kIidInnerDate = 180,
  kIidInnerString = 185,
};

struct ISupports {
  virtual ISupports* QueryInterface(int id) = 0;  // null when the object lacks it
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  virtual ~ISupports() = default;
};

template <class I>
I* QueryAs(ISupports* object, int id) {
  return object ? static_cast<I*>(object->QueryInterface(id)) : nullptr;
}

struct IMemberContainer : ISupports {
  // Finds a member by name id (flags 8: create a custom member when absent).
  virtual bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) = 0;
  virtual void GetMember(uint32_t memberId, VarType& out) = 0;
  virtual void SetMember(uint32_t memberId, const VarType& value) = 0;
};

struct INotify : ISupports {
  virtual void Notify(int code) = 0;  // 1 watched cell assigned, 2 watched temporary cell freed
};

struct IInnerValueCell : ISupports {
  virtual VarType* InnerCell() = 0;
};

}  // namespace vorn

namespace vorn {

constexpr int kIidLockTester = 229;
// The lock tester of a locked record or table: 0 when the lock is free.
struct ILockTester : ISupports {
  virtual int Test(int value) = 0;
};

}  // namespace vorn
