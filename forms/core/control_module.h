// The shape every control module shares: a control class gives one
// ControlClassInfo (its names, kind and language class) and a constructor
// (container, name id); ControlModule<Info, Control> then supplies its
// language constructor ("CLASS::CLASS", NEW Class(parent [, name])), its
// designer create routine and its start-up registration (the class name
// with the built-in routines, the create routine with the class's record of
// the control registry, which holds its designers, page and help number).
// ConstructControl holds the constructor steps all classes run.
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "engine/interp/value.h"
#include "engine/objects/native_routines.h"
#include "forms/services/control_registry.h"

namespace vorn {

struct IControlContainer;

struct ControlClassInfo {
  const char16_t* className;        // "Container": register name, default name, text
  const char16_t* constructorName;  // "CONTAINER::CONTAINER"
  int32_t kind;                     // also the class id of its registry record
  CPellanPanelObject* (*construct)(IControlContainer* container, int32_t nameId);
  // The control's window and look, which the constructor steps give every
  // new control of the class with its kind and class name: the window class
  // (null: none), the window style (0: the control's constructor sets all
  // these itself) and the colour text colorNormal starts with (null: none).
  // A class with a cursor is registered on first use when nothing
  // registered it before; the others are the start-up's or the platform's.
  const char16_t* windowClass = nullptr;
  uint32_t windowStyle = 0;
  const char16_t* colors = nullptr;
  UINT classStyle = 0;
  unsigned classCursor = 0;
};

// The constructor steps every class shares, run first by the control's own
// constructor: with a window style in the row the control takes its kind,
// window class, style, class name and colours from it; then the name id is
// stored, the control enters the container (replacing one of the same
// name), the designer notes it, the font is applied and the text is the
// class name or the control's name.
void ConstructControl(CPellanPanelObject* control, IControlContainer* container, int32_t nameId,
                      const ControlClassInfo& info);
// NEW Class(parent [, name]): error 58 "1" without arguments, 59 "2" with
// more than two, 127 when the parent's container refuses the kind; the
// window is made when the parent may have it now.
void ConstructFromLanguage(const ControlClassInfo& info, CVar& result, uint32_t argc, CVar* const* args);
// The designer drops a control: a unique component name from the base
// (null: the class name), handed to the container and placed on its form
// window with the bounds; the language object, referenced for the caller.
ISupports* CreateForDesigner(const ControlClassInfo& info, IControlContainer* container, const RECT& bounds,
                             const char16_t* nameBase);
// The class name among the built-in routines and the create routine with
// the class's registry record.
void RegisterControlModule(const ControlClassInfo& info, NativeEntry constructor, ControlCreateRoutine create);

template <const ControlClassInfo& Info>
struct ControlModule {
  static void LanguageConstructor(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
    ConstructFromLanguage(Info, result, argc, args);
  }
  static ISupports* DesignerCreate(IControlContainer* container, const RECT& bounds, const char16_t* nameBase) {
    return CreateForDesigner(Info, container, bounds, nameBase);
  }
  static void Register() { RegisterControlModule(Info, LanguageConstructor, DesignerCreate); }
};

}  // namespace vorn
