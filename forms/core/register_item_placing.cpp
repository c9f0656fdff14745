// The placing operations of a registration record: whether a container
// takes it and how it is made there (with the Container wrap). They sit on
// the form core, which the registry's own floor lies below.
#include "forms/core/container_interface.h"
#include "forms/services/control_registry.h"

namespace vorn {

namespace {

constexpr int32_t kContainerClass = 24;
constexpr int32_t kFirstFreeKind = 37, kLastFreeKind = 45;

}  // namespace

ISupports* CControlRegisterItem::CreateControl(IControlContainer*& container, CDefWind*, RECT rect,
                                               const char16_t* name, ISupports** second) {
  if (second) *second = nullptr;
  if (!create || !container) return nullptr;
  const std::u16string base = name ? std::u16string(name) : NameBase();
  if (!container->AcceptsKind(classId)) {
    // A Container at the rectangle holds the control at its origin.
    CControlRegisterItem* box = GetControlRegistry().FindById(kContainerClass);
    if (!box || !box->create || !container->AcceptsKind(kContainerClass)) return nullptr;
    ISupports* made = box->create(container, rect, box->NameBase().c_str());
    IControlContainer* inner = made ? ContainerOf(made) : nullptr;
    if (made) made->Release();  // its parent holds it
    if (!inner) return nullptr;
    container = inner;
    rect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    if (rect.right < 0) rect.right = 0;
    if (rect.bottom < 0) rect.bottom = 0;
  }
  return create(container, rect, base.c_str());
}

bool CControlRegisterItem::CanPlaceOn(IControlContainer* container, bool allowFreeKinds) const {
  if (placeAnywhere) return true;
  if (container && container->AcceptsKind(classId)) return true;
  return classId >= kFirstFreeKind && classId <= kLastFreeKind && allowFreeKinds;
}

}  // namespace vorn
