#include "data/engine/companion_position.h"

#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"

namespace vorn::data {

CCompanionPositionObject::~CCompanionPositionObject() {
  if (ICompanionWindow* companion = companion_) {
    companion_ = nullptr;
    companion->ComponentGone();
  }
}

double CCompanionPositionObject::Left(double value, bool set) {
  if (set) {
    left_ = value;
    leftSet_ = true;
    if (companion_) companion_->PositionAssigned();
  }
  return left_;
}

double CCompanionPositionObject::Top(double value, bool set) {
  if (set) {
    top_ = value;
    topSet_ = true;
    if (companion_) companion_->PositionAssigned();
  }
  return top_;
}

double CCompanionPositionObject::Width(double value, bool set) {
  if (set) width_ = value;
  return width_;
}

double CCompanionPositionObject::Height(double value, bool set) {
  if (set) height_ = value;
  return height_;
}

ISupports* CCompanionPositionObject::ShowCompanion(ISupports* window, bool create, ISupports* object) {
  if (companion_) return companion_->ControlPart();
  CompanionMaker maker = RegisteredCompanionMaker();
  if (!maker || !window || !window->QueryInterface(kIidControlContainer)) return nullptr;
  companion_ = maker(window, object, *this, create);
  return companion_ ? companion_->ControlPart() : nullptr;
}

void CCompanionPositionObject::SetNameFromId(int32_t id) {
  if (id < 0) return;
  const char16_t* text = NameTableText(static_cast<uint16_t>(id));
  name_ = text ? text : u"";
}

void CCompanionPositionObject::RemoveOwnerMember(ISupports*, ISupports* owner) {
  if (name_.empty() || !owner) return;
  IBDispatch* members = GetMemberContainer(owner);
  uint32_t memberId = 0;
  if (!members || members->IsReleased()) return;
  if (!members->FindMember(NameTableIntern(name_.data(), name_.size()), &memberId, 0) || !memberId) return;
  if (auto* bag = QueryAs<IBDispatchBag>(owner, kIidDispatchBag)) bag->ClearDynamicValue(memberId);
}

}  // namespace vorn::data
