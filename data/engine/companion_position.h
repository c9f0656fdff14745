// CCompanionPositionObject: the part of every data component (Query,
// StoredProc, Database, Session, data module and its reference) that keeps
// its place on a design surface and the companion window that shows it
// there (interface 163, engine/objects/companion.h). It belongs to its
// component's inner object, which answers 163 with it; queries, references
// and releases go to that owner.
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/companion.h"

namespace vorn::data {

class CCompanionPositionObject final : public ICompanionPositionObject {
 public:
  CCompanionPositionObject(ISupports* owner, int32_t bitmapId) : owner_(owner), bitmapId_(bitmapId) {}
  ~CCompanionPositionObject();
  CCompanionPositionObject(const CCompanionPositionObject&) = delete;
  CCompanionPositionObject& operator=(const CCompanionPositionObject&) = delete;

  ISupports* QueryInterface(int id) override { return owner_->QueryInterface(id); }
  uint32_t AddRef() override { return owner_->AddRef(); }
  uint32_t Release() override { return owner_->Release(); }

  double Left(double value, bool set) override;
  double Top(double value, bool set) override;
  double Width(double value, bool set) override;
  double Height(double value, bool set) override;
  ISupports* ShowCompanion(ISupports* window, bool create, ISupports* object) override;
  void SetBitmapId(int32_t id) override { bitmapId_ = id; }
  int32_t GetBitmapId() override { return bitmapId_; }
  int32_t GetNameId() override { return nameId_; }
  void SetNameId(int32_t id) override { nameId_ = id; }
  void RemoveOwnerMember(ISupports* object, ISupports* owner) override;
  ISupports* GetCompanion() override { return companion_ ? companion_->ControlPart() : nullptr; }
  void SetNameFromId(int32_t id) override;
  std::u16string GetName() override { return name_; }
  bool LeftSet() const override { return leftSet_; }
  bool TopSet() const override { return topSet_; }
  void ForgetCompanion() override { companion_ = nullptr; }

 private:
  ISupports* owner_;  // not counted: the owner holds this part
  double left_ = -1.0, top_ = -1.0, width_ = 0.0, height_ = 0.0;
  bool leftSet_ = false, topSet_ = false;
  int32_t bitmapId_;
  ICompanionWindow* companion_ = nullptr;
  int32_t nameId_ = -1;
  std::u16string name_;
};

}  // namespace vorn::data
