// The boxed value object behind date objects (41): a reference-counted
// object that owns one inner value cell. The full Date class builds on it;
// string objects (42) are String objects (string_class.h).
#include <atomic>

#include "engine/interp/conversions.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

namespace {

class BoxedValue final : public IMemberContainer, public IInnerValueCell {
 public:
  explicit BoxedValue(int innerIid) : innerIid_(innerIid) {
    inner_.flags = 0;
    inner_.sysvar = 0;
    inner_.Init();
  }
  CVar& Inner() { return inner_; }

  ISupports* QueryInterface(int id) override {
    if (id == kIidMemberContainer || id == kIidSelf) return static_cast<IMemberContainer*>(this);
    if (id == innerIid_) return static_cast<IInnerValueCell*>(this);
    return nullptr;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  bool FindMember(uint16_t, uint32_t*, uint32_t) override { return false; }
  void GetMember(uint32_t, VarType& out) override { AsCVar(&out)->SetLogical(0); }
  void SetMember(uint32_t, const VarType&) override {}
  VarType* InnerCell() override { return &inner_; }

 private:
  ~BoxedValue() override { inner_.Release(); }
  // The reference count and inner cell are the object's only state.
  uint32_t refs_ = 1;
  int innerIid_;
  CVar inner_;
};

}  // namespace

ISupports* NewDateObjectFromValue(int32_t day, int32_t time) {
  auto* object = new BoxedValue(kIidInnerDate);
  object->Inner().SetDateTime(day, time);
  return static_cast<IMemberContainer*>(object);
}

}  // namespace vorn
