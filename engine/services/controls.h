// What the engine's control constructors (NEW TextLabel(form) ...) need of
// the control subsystems: the parent's control container, the new
// control's name, whether the container takes the control's kind, making
// the control and its window, and its language object. The forms and
// control subsystems register their implementation at start-up; until then
// the default has no forms and no control containers, so every parent is
// refused with error 293.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

struct IControlServices {
  virtual ~IControlServices() = default;
  // The control container of a parent argument: a text names an open form,
  // an object answers interface 127; error 293 when there is none.
  virtual ISupports* ParentContainerFromArg(const VarType& parent);
  // The name id of a new control: a logical name, or a name equal to the
  // default name, gives the default name made unique among the parent's
  // members (1, 2, 3 ... appended); another name gives its id, error 145
  // when the parent already has a member of that name. 58 "1" without
  // arguments, 59 "2" with more than two.
  virtual int32_t ControlNameIdFromArgs(std::u16string_view defaultName, uint32_t argc, const VarType* parent,
                                        const VarType* name);
  // Container operation 29: whether it takes a control of that kind.
  virtual bool ContainerAcceptsKind(ISupports* container, int kind);
  // The control of that kind for the container, its window object's create
  // step done (one reference for the caller); null when this build has none.
  virtual ISupports* CreateControl(int kind, ISupports* container, int32_t nameId);
  // The control's name id computed from its name.
  virtual void ComputeControlNameId(ISupports*) {}
  // The control's language object (no reference added), or null.
  virtual ISupports* ControlLanguageObject(ISupports* control) { return control; }
  virtual bool CanCreateControlWindow(ISupports*) { return false; }
  virtual void CreateAndShowControlWindow(ISupports*) {}
  virtual void SetControlClassName(ISupports*, std::u16string_view) {}
  // The control registry's lookup: the class id of the first registered
  // class of that name (case ignored); false when none has it.
  virtual bool FindControlClassId(std::u16string_view /*className*/, int32_t& /*classId*/) { return false; }
  // Container operation 17 (a control of the upper-cased name) or, with
  // `subForms`, 41 (a subform of it); false without forms.
  virtual bool ContainerHasControlNamed(ISupports*, std::u16string_view, bool) { return false; }
};

IControlServices& Controls();
void RegisterControlServices(IControlServices* services);  // null restores the default

}  // namespace vorn
