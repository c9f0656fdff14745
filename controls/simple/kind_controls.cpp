#include "controls/simple/kind_controls.h"

#include <vector>

#include "forms/core/control_module.h"
#include "controls/simple/text_label.h"

namespace vorn {

namespace {

// The classes made by kind: the TextLabel here, the others as their
// modules register (the controls of the rooms above this one).
std::vector<const ControlClassInfo*>& KindControls() {
  static std::vector<const ControlClassInfo*> classes{&kTextLabelInfo};
  return classes;
}

}  // namespace

void AddKindControl(const ControlClassInfo& info) {
  for (const ControlClassInfo* each : KindControls())
    if (each->kind == info.kind) return;
  KindControls().push_back(&info);
}

CPellanPanelObject* CreateControlOfKind(int kind, IControlContainer* container, int32_t nameId) {
  for (const ControlClassInfo* info : KindControls()) {
    if (info->kind != kind) continue;
    CPellanPanelObject* control = info->construct(container, nameId);
    control->GetLanguageObject();  // the object holds the control from here on
    control->AddRef();
    return control;
  }
  return nullptr;
}

}  // namespace vorn
