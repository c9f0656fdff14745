// The built-in routine registry (its start-up order and binding) and the
// control constructors over a stand-in of the control services.
#include "engine/interp/routine_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/name_table.h"
#include "engine/interp/control_constructors.h"
#include "engine/interp/errors.h"
#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "engine/services/controls.h"

namespace vorn {
namespace {

class RoutineRegistryTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the tests share one interpreter: names interned and routines
  // bound by one test are still there for the next.
  static void SetUpTestSuite() { InitInterpreter(); }
};

// Registering fills the pending list and binding moves its records to where FindExternFunction
// looks. The names are copied out first because binding empties the list they come from.
TEST_F(RoutineRegistryTest, StartUpListKeepsItsOrderAndBindingEmptiesIt) {
  RegisterBuiltinRoutines();
  std::vector<std::u16string> names;
  for (const BuiltinRoutineRecord& r : PendingBuiltinRoutines()) names.push_back(r.name);
  // The positions checked below pin the order, so a routine added, removed or moved in the
  // start-up list changes the numbers here.
  ASSERT_EQ(names.size(), 41u);
  EXPECT_EQ(names.front(), u"Date::Date");
  EXPECT_EQ(names[4], u"StreamFrame::StreamFrame");
  EXPECT_EQ(names[8], u"TEXTLABEL::TEXTLABEL");
  EXPECT_EQ(names[18], u"SOUND::SOUND");
  EXPECT_EQ(names[30], u"Array::Array");
  EXPECT_EQ(names[38], u"GETDBCOLOR");
  EXPECT_EQ(names.back(), u"Exception::Exception");
  BindBuiltinRoutines();
  EXPECT_TRUE(PendingBuiltinRoutines().empty());
  for (const std::u16string& name : names) {
    const CExternFunction* routine = FindExternFunction(InternNameString(name));
    ASSERT_NE(routine, nullptr) << names.size();
    EXPECT_EQ(routine->kind, kNativeSystemRoutine);
  }
  // The list spells this name Date::Date, and the upper-case spelling must reach the same record,
  // so the lookup by interned name ignores case.
  const CExternFunction* date = FindExternFunction(InternNameString(u"DATE::DATE"));
  EXPECT_EQ(date->flag, 0x8001u);
  EXPECT_EQ(date->types.at(0), 30u);
}

// A name found missing is found once a declaration binds it, and a routine
// declared again is the new one: what a lookup kept never hides either.
TEST_F(RoutineRegistryTest, LookupsFollowLaterDeclarations) {
  const uint16_t id = InternNameString(u"LATERROUTINE");
  EXPECT_EQ(FindExternFunction(id), nullptr);
  // The miss is repeated on purpose: if the first lookup left a remembered "not found", this one
  // uses it, and the binding below must still replace it.
  EXPECT_EQ(FindExternFunction(id), nullptr);
  EXPECT_EQ(BindExternDeclaration(u"LATERROUTINE", false, kNativeSystemRoutine, nullptr, 2, nullptr, 0, 7), id);
  const CExternFunction* routine = FindExternFunction(id);
  ASSERT_NE(routine, nullptr);
  EXPECT_EQ(routine->argCount, 2u);
  BindExternDeclaration(u"LATERROUTINE", true, kNativeSystemRoutine, nullptr, 3, nullptr, 0, 7);
  // Looked up afresh and not through the earlier pointer, since the second declaration may have
  // put another record in its place.
  ASSERT_NE(FindExternFunction(id), nullptr);
  EXPECT_EQ(FindExternFunction(id)->argCount, 3u);
  EXPECT_TRUE(FindExternFunction(id)->variadic);
}

// Answers 0 when the call succeeds, 1 when the name has no routine, and otherwise the number of
// the raised error. The pointers stay valid because args is not resized after they are taken.
unsigned ErrorOfCall(const char16_t* name, std::vector<CVar> args) {
  const CExternFunction* routine = FindExternFunction(InternNameString(name));
  if (!routine) return 1;
  std::vector<CVar*> pointers;
  for (CVar& a : args) pointers.push_back(&a);
  CVar result{};
  result.type = kTypeLogical;
  try {
    CallExternFunction(*routine, nullptr, result, static_cast<uint32_t>(pointers.size()), pointers.data());
  } catch (const RuntimeError& e) {
    return e.number;
  }
  result.Release();
  return 0;
}

// An unbound name would give 1, so each of these numbers also shows that the routine was found and
// that the failure came from calling it.
TEST_F(RoutineRegistryTest, RoutinesOfMissingSubsystemsFailByTheirKind) {
  EXPECT_EQ(ErrorOfCall(u"FORM::FORM", {}), 343u);     // a constructor: no such class here
  EXPECT_EQ(ErrorOfCall(u"GETDBCOLOR", {}), 306u);     // a function: the outside call fails
  EXPECT_EQ(ErrorOfCall(u"FINDFIRST", {}), 306u);
  EXPECT_EQ(ErrorOfCall(u"INSPECT", {}), 306u);  // no designer registered an inspector
  EXPECT_EQ(ErrorOfCall(u"TEXTLABEL::TEXTLABEL", {}), 58u);
}

// A container that takes labels only and makes plain objects for them.
class FakeContainer : public CSupports {};

struct FakeControls : IControlServices {
  FakeContainer container;
  std::u16string className;
  // A string argument such as "form1" stands for the container, which spares the test a real form;
  // other types take the base class's path.
  ISupports* ParentContainerFromArg(const VarType& parent) override {
    if (parent.type == kTypeString) return &container;
    return IControlServices::ParentContainerFromArg(parent);
  }
  // Only kind 1 is taken. TextLabel passes with it, while Rectangle has another kind and ends in
  // error 127.
  bool ContainerAcceptsKind(ISupports*, int kind) override { return kind == 1; }
  ISupports* CreateControl(int, ISupports*, int32_t) override { return NewPlainObject()->Self(); }
  void SetControlClassName(ISupports*, std::u16string_view name) override { className = name; }
};

TEST_F(RoutineRegistryTest, ControlConstructorsOverTheControlServices) {
  FakeControls fake;
  // The fake lives on this test's stack, so it must be unregistered before the function returns or
  // the services would point at a dead object.
  RegisterControlServices(&fake);
  CVar form{};
  form.type = kTypeLogical;
  form.SetString(u"form1");
  CVar result{};
  result.type = kTypeLogical;
  CVar* args[] = {&form};
  ControlConstructorEntry(u"textlabel")(nullptr, result, 1, args);
  EXPECT_EQ(result.type, kTypeObject);
  // The entry is found from "textlabel" in lower case, yet the object gets the class name in its
  // own spelling.
  EXPECT_EQ(fake.className, u"TextLabel");
  result.Release();
  try {
    ControlConstructorEntry(u"Rectangle")(nullptr, result, 1, args);
    ADD_FAILURE() << "a container that refuses the kind";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 127u);
  }
  RegisterControlServices(nullptr);
  form.Release();
  // A class without a control constructor gives a null entry and raises nothing, so a caller has
  // to test the pointer before calling it.
  EXPECT_EQ(ControlConstructorEntry(u"Grid"), nullptr);
}

TEST_F(RoutineRegistryTest, DefaultControlNamesAreMadeUnique) {
  IControlServices& controls = Controls();
  CBDispatchBagDebug* parent = NewPlainObject();
  CVar parentCell{};
  parentCell.type = kTypeLogical;
  parentCell.SetObject(parent->Self());
  uint32_t id = 0;
  // Puts TEXTLABEL1 on the parent, so the first default name is taken and the next call has to
  // move on to TEXTLABEL2.
  parent->FindMember(InternNameString(u"TEXTLABEL1"), &id, 8);
  CVar flag{};
  flag.type = kTypeLogical;
  flag.SetLogical(1);
  // The second argument is a logical and not a text, so it names nothing and a default name is
  // made from the class name and a number.
  EXPECT_EQ(NameTableText(static_cast<uint16_t>(controls.ControlNameIdFromArgs(u"TextLabel", 2, &parentCell, &flag))),
            std::u16string(u"TEXTLABEL2"));
  CVar given{};
  given.type = kTypeLogical;
  // Differs from the existing member only in case and still collides. A given name is refused with
  // error 145, not renumbered as a default one is.
  given.SetString(u"textlabel1");
  try {
    controls.ControlNameIdFromArgs(u"TextLabel", 2, &parentCell, &given);
    ADD_FAILURE() << "a name the parent already has";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 145u);
  }
  given.Release();
  // The released cell is set back to a plain logical before it takes its next text.
  given.type = kTypeLogical;
  given.SetString(u"Title");
  EXPECT_EQ(NameTableText(static_cast<uint16_t>(controls.ControlNameIdFromArgs(u"TextLabel", 2, &parentCell, &given))),
            std::u16string(u"TITLE"));
  given.Release();
  parentCell.Release();
  parent->Release();
}

}  // namespace
}  // namespace vorn
