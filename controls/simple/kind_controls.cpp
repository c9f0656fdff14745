#include "controls/simple/kind_controls.h"

#include "forms/core/control_module.h"
#include "controls/media/paint_box.h"
#include "controls/media/rectangle.h"
#include "controls/simple/text_label.h"

namespace vorn {

namespace {

const ControlClassInfo* const kKindControls[] = {
    &kTextLabelInfo,  // kind 1
    &kRectangleInfo,  // kind 2
    &kPaintBoxInfo,   // kind 20
};

}  // namespace

CPellanPanelObject* CreateControlOfKind(int kind, IControlContainer* container, int32_t nameId) {
  for (const ControlClassInfo* info : kKindControls) {
    if (info->kind != kind) continue;
    CPellanPanelObject* control = info->construct(container, nameId);
    control->GetLanguageObject();  // the object holds the control from here on
    control->AddRef();
    return control;
  }
  return nullptr;
}

}  // namespace vorn
