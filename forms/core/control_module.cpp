/*
 * Brings a control into being, for a language constructor call or for a designer, from the class's
 * ControlClassInfo row. Both paths settle a name id, let info.construct make the control in its
 * container, then take its language object and reference it for the result. They differ at the
 * end: the language path makes and shows the window at once if the control may have one, while the
 * designer path hands the object to the container and places it on the form. RegisterControlModule
 * is what makes the two paths reachable.
 */
#include "forms/core/control_module.h"

#include "forms/core/control_names.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/services/program_kind.h"
#include "forms/core/component_names.h"
#include "forms/core/place_control.h"
#include "forms/core/container_interface.h"
#include "forms/core/window_classes.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// The caller's reference is let go when the step ends, also on an error.
struct HeldForStep {
  ISupports* object;
  ~HeldForStep() { object->Release(); }
};

}  // namespace

void ConstructControl(CPellanPanelObject* control, IControlContainer* container, int32_t nameId,
                      const ControlClassInfo& info) {
  if (info.windowStyle) {
    control->kind_ = info.kind;
    control->className = RegisterControlWindowClass(info);
    control->style = info.windowStyle;
    control->registerClassName = info.className;
    if (info.colors) control->colorNormal = info.colors;
  }
  // The name id is the control's before it enters the list, so that an
  // earlier control of the same name gives up its place.
  if (nameId >= 0) control->SetNameId(nameId);
  // A null container is allowed: the control then belongs to no list but still gets its font and
  // text.
  if (container) container->AddControl(control);
  control->defaultName = info.className;
  control->ApplyFont(nullptr);
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  control->SetText(name ? name : info.className);
}

void ConstructFromLanguage(const ControlClassInfo& info, CVar& result, uint32_t argc, CVar* const* args) {
  // args[0] is read on the next line, so an empty argument list has to be refused first.
  if (argc == 0) ThrowRuntimeError(58, u"1");
  const VarType& parent = *args[0];
  const VarType* name = argc >= 2 ? args[1] : nullptr;
  // With the parent alone the id stays -1, so ConstructControl stores no name and the text becomes
  // the class name.
  const int32_t nameId = argc >= 2 ? ControlNameIdFromArgs(info.className, argc, &parent, name) : -1;
  IControlContainer* container = ParentContainerFromArg(parent);
  // The refusal comes before info.construct, so there is no half-made control to take back.
  if (!container->AcceptsKind(info.kind)) ThrowRuntimeError(kErrorKindNotAllowed);
  CPellanPanelObject* control = info.construct(container, nameId);
  ISupports* object = control->GetLanguageObject();
  if (name && name->type != kTypeLogical) control->GetNameId();
  object->AddRef();
  // The hold lets go only at the end of the function, after the result has been given the object.
  HeldForStep hold{object};
  if (control->CanCreateWindow()) {
    control->CreateWindowStep();
    control->DisplayStep();
  }
  control->registerClassName = info.className;
  result.SetObject(object);
}

ISupports* CreateForDesigner(const ControlClassInfo& info, IControlContainer* container, const RECT& bounds,
                             const char16_t* nameBase) {
  std::u16string name;
  const uint16_t nameId =
      GenerateComponentName(nameBase ? std::u16string(nameBase) : UpperText(info.className), container, &name);
  CPellanPanelObject* control = info.construct(container, nameId);
  ISupports* object = control->GetLanguageObject();
  container->TakeNewControlObject(object);
  if (CDefWind* form = container->FormWindow()) PlaceNewControl(form, bounds, control);
  control->registerClassName = info.className;
  object->AddRef();
  return object;
}

void RegisterControlModule(const ControlClassInfo& info, NativeEntry constructor, ControlCreateRoutine create) {
  // A class whose constructor the interpreter holds registers its row only.
  if (info.constructorName)
    RegisterClassName({info.constructorName, constructor,
                       static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag), 4, kNativeVariadic});
  // The constructor name is already registered here, so in a runtime that leaves the class out
  // only the create routine is missing.
  if (RunningAsRuntime() && !RuntimeRegistersControl(info.className)) return;
  RegisterCreateRoutine(info.className, info.kind, create);
}

}  // namespace vorn
