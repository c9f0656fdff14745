/*
 * Creates controls for native constructor calls. A class name selects a table row, and the entry
 * function instantiated for that row passes it to ConstructControl. There the first argument is
 * resolved to a container, which must accept the row's kind before the control is created, named,
 * given a window and returned as the result.
 */
#include "engine/interp/control_constructors.h"

#include <array>
#include <string>
#include <utility>

#include "engine/interp/errors.h"
#include "engine/services/controls.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

struct ControlClass {
  const char16_t* className;  // as written: the default control name and the class-name text
  int containerKind;          // what the container is asked whether it takes
};

// clang-format off
// class name      container kind
const ControlClass kControlClasses[] = {
    {u"StreamFrame", 56},  // 0
    {u"TextLabel",    1},  // 1
    {u"SpinBox",     14},  // 2
    {u"TabBox",      19},  // 3
    {u"Sound",       70},  // 4
    {u"Rectangle",    2},  // 5
    {u"ScrollBar",    7},  // 6
    {u"NoteBook",    23},  // 7
    {u"PaintBox",    20},  // 8
    {u"Progress",    22},  // 9
    {u"Slider",      21},  // 10
    {u"ActiveX",     34},  // 11
};
// clang-format on
constexpr size_t kControlClassCount = sizeof kControlClasses / sizeof kControlClasses[0];

void ConstructControl(const ControlClass& cls, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc == 0) ThrowRuntimeError(58, u"1");
  IControlServices& controls = Controls();
  const VarType& parent = *args[0];
  const VarType* name = argc >= 2 ? args[1] : nullptr;
  // Without a second argument the name id is -1.
  const int32_t nameId = name ? controls.ControlNameIdFromArgs(cls.className, argc, &parent, name) : -1;
  ISupports* container = controls.ParentContainerFromArg(parent);
  if (!controls.ContainerAcceptsKind(container, cls.containerKind)) ThrowRuntimeError(127);
  ISupports* control = controls.CreateControl(cls.containerKind, container, nameId);
  if (!control) ThrowRuntimeError(343, cls.className);
  struct Hold {
    ISupports* object;
    // Gives back the creation reference on every way out, including the throw below when there is
    // no language object.
    ~Hold() { object->Release(); }
  } hold{control};
  // A logical value in the name's place, such as false, skips this step.
  if (name && name->type != kTypeLogical) controls.ComputeControlNameId(control);
  ISupports* object = controls.ControlLanguageObject(control);
  if (!object) ThrowRuntimeError(343, cls.className);
  if (controls.CanCreateControlWindow(control)) controls.CreateAndShowControlWindow(control);
  controls.SetControlClassName(control, cls.className);
  result.SetObject(object);  // the result's own reference
}

// A NativeEntry receives no row, so the row number is compiled into the function itself.
template <size_t Row>
void ControlConstructor(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  static_assert(Row < kControlClassCount);
  ConstructControl(kControlClasses[Row], result, argc, args);
}

template <size_t... Rows>
constexpr auto EntriesFor(std::index_sequence<Rows...>) {
  return std::array<NativeEntry, sizeof...(Rows)>{&ControlConstructor<Rows>...};
}
// Entry i serves table row i: TabBox in row 3 gets ControlConstructor<3>, which asks for kind 19.
constexpr auto kEntries = EntriesFor(std::make_index_sequence<kControlClassCount>());

}  // namespace

// Letter case is ignored; an unknown name gives null.
NativeEntry ControlConstructorEntry(std::u16string_view className) {
  for (size_t i = 0; i < kControlClassCount; ++i)
    if (UpperText(className) == UpperText(kControlClasses[i].className)) return kEntries[i];
  return nullptr;
}

}  // namespace vorn
