// The class registry: 109 class maps in registration order, lookup by name
// (the first of the two "Text" classes, never TextLabel), the event lists
// that the maps carry, and the single Application object.
#include "engine/objects/class_registry.h"

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/objects/events.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class ClassRegistryTest : public testing::QelTest {};

TEST_F(ClassRegistryTest, CollectClassMapsLeavesOneMapPerClass) {
  std::vector<CDispatchMap*> maps(5, nullptr);  // whatever the target held goes
  CollectClassMaps(maps);
  ASSERT_EQ(maps.size(), 109u);
  EXPECT_EQ(std::u16string(NameTableText(maps[0]->ClassNameId())), u"ARRAY");
  EXPECT_EQ(std::u16string(NameTableText(maps[108]->ClassNameId())), u"DESIGNER");
  for (BuiltinClass unused : {kClassParamsArray, kClassVBControl, kClassOleAutoClient, kClassNativeObject, kClassText2,
                              kClassWindowContainer})
    EXPECT_EQ(maps[size_t(unused)], BuiltinClassMap(unused)) << "classes nothing creates have maps too";
  std::vector<CDispatchMap*> again;
  CollectClassMaps(again);
  EXPECT_EQ(again, maps) << "a map is built once";
}

TEST_F(ClassRegistryTest, LookupByNameFindsTheFirstClassOfThatName) {
  for (const char16_t* name : {u"text", u"TEXT", u"Text"}) {
    CDispatchMap* map = FindClassMapByName(name);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map, BuiltinClassMap(kClassText));
    EXPECT_NE(map, BuiltinClassMap(kClassText2));
    EXPECT_NE(map, BuiltinClassMap(kClassTextLabel));
  }
  EXPECT_EQ(FindClassMapByName(u"textlabel"), BuiltinClassMap(kClassTextLabel));
  EXPECT_EQ(FindClassMapByName(u"Tex"), nullptr);
  EXPECT_EQ(FindClassMapByName(u"dataModules"), BuiltinClassMap(kClassDataModules));
  const BuiltinClass byKind[] = {kClassObjectArray, kClassDatabaseArray, kClassFieldArray, kClassIndexArray,
                                 kClassErrorArray, kClassObjectArray};
  for (int32_t kind = 0; kind < 6; ++kind) EXPECT_EQ(ObjectArrayClassOfKind(kind), byKind[kind]) << kind;
}

TEST_F(ClassRegistryTest, MapsCarryTheEventListsOfTheirClasses) {
  struct Case {
    BuiltinClass number;
    std::vector<int32_t> events;
  };
  const Case cases[] = {
      {kClassArray, {}},
      {kClassApplication, {49}},
      {kClassEnum, {1}},
      {kClassTimer, {53}},
      {kClassQuery, {69, 70, 72, 71}},
      {kClassDesigner, {109, 46, 110}},
      {kClassLine, {51, 52, 106, 105}},
  };
  for (const Case& c : cases) {
    CDispatchMap* map = BuiltinClassMap(c.number);
    std::vector<int32_t> events;
    for (uint32_t i = 0; i < map->EventCount(); ++i) events.push_back(map->EventNumber(i));
    EXPECT_EQ(events, c.events) << int(c.number);
  }
  // A form's preRender (104), which fires before it renders as a web page,
  // comes after its other 28 events, so that their member ids stay.
  EXPECT_EQ(BuiltinClassMap(kClassForm)->EventCount(), 29u);
  EXPECT_EQ(BuiltinClassMap(kClassForm)->EventNumber(28), 104);
  EXPECT_EQ(BuiltinClassMap(kClassSubForm)->EventCount(), 29u);
  // The check boxes and radio buttons take a valid check (27) as every control does.
  EXPECT_EQ(BuiltinClassMap(kClassRadioButton)->EventCount(), 21u);
  EXPECT_EQ(BuiltinClassMap(kClassCheckBox)->EventNumber(5), 27);
  // The event members are found by their names, the last event of a name winning.
  uint32_t id = 0;
  EXPECT_TRUE(ClassMapLookup(BuiltinClassMap(kClassTimer), EventNameIdOf(53), &id));
}

TEST_F(ClassRegistryTest, TheApplicationObjectIsMadeOnce) {
  ISupports* first = GetApplicationObject();
  ISupports* second = GetApplicationObject();
  EXPECT_EQ(first, second);
  const uint32_t count = first->AddRef();
  first->Release();
  ISupports* third = GetApplicationObject();
  EXPECT_EQ(third->AddRef(), count + 1);
  third->Release();
  Cell name;
  ASSERT_TRUE(GetMemberByName(first, u"className", *name));
  EXPECT_EQ(name->View(), u"APPLICATION");
  for (ISupports* o : {first, second, third}) o->Release();
}

}  // namespace
}  // namespace vorn
