// The enumeration union over several objects, as the inspector shows a
// multiple selection: common values, disagreeing values as an empty string
// of type 5, members only one object has, and writes converted per member.
#include "engine/objects/enum_union.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class EnumUnionTest : public testing::QelTest {
 protected:
  // cursor_ is a second interface of the object behind union_, not an object of its own, so it
  // must not be used once TearDown has released union_.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) objects_.push_back(NewPlainObject()->Self());
    union_ = NewEnumUnion();
    cursor_ = QueryAs<IEnumProps>(union_, kIidEnumProps);
  }
  void TearDown() override {
    union_->Release();
    for (ISupports* o : objects_) o->Release();
  }
  static void PutLogical(ISupports* o, const char16_t* name, int v) {
    Cell c;
    c->SetLogical(v);
    Put(o, name, *c);
  }
  static int32_t Read(ISupports* o, const char16_t* name) {
    Cell c;
    EXPECT_TRUE(GetMemberByName(o, name, *c));
    return c->type == kTypeLogical ? c->Int() : c->ToLong();
  }
  void AddAll() {
    auto* adder = QueryAs<IEnumUnion>(union_, kIidEnumUnion);
    for (ISupports* o : objects_) adder->AddObject(o);
  }
  // Moves the union to the member of that name; false when it has none.
  bool To(const char16_t* name) {
    // On success the cursor stays on the member, ready for reading or writing its value; after a
    // miss it stands at the end. The name is compared in the spelling the name table holds.
    for (cursor_->First(); !cursor_->AtEnd(); cursor_->Skip(1))
      if (cursor_->CurrentName(255) == std::u16string(NameTableText(Name(name)))) return true;
    return false;
  }
  std::vector<ISupports*> objects_;
  ISupports* union_ = nullptr;
  IEnumProps* cursor_ = nullptr;
};

TEST_F(EnumUnionTest, CommonValuesShowAndDisagreeingOnesAreEmpty) {
  // First must come before AtEnd, which the comma operator guarantees.
  EXPECT_TRUE((cursor_->First(), cursor_->AtEnd())) << "an empty union is at its end at once";
  for (int i = 0; i < 3; ++i) {
    PutInt(objects_[i], u"width", 10);
    // The values 0, 1 and 2 disagree, while width is 10 in each object.
    PutInt(objects_[i], u"value", i);
  }
  AddAll();
  Cell cell;
  ASSERT_TRUE(To(u"width"));
  cursor_->GetCurrentValue(*cell);
  EXPECT_EQ(cell->ToLong(), 10);
  EXPECT_EQ(cursor_->CurrentType(), kEnumTypeDynamic);
  ASSERT_TRUE(To(u"value"));
  cursor_->GetCurrentValue(*cell);
  EXPECT_EQ(cell->type, kTypeString);
  EXPECT_EQ(cell->Len(), 0u);
  EXPECT_EQ(cursor_->CurrentType(), 5);
  EXPECT_TRUE(QueryAs<IEnumUnion>(union_, kIidEnumUnion)->IsSameSet(union_));
}

// The write must reach the owner without creating the member in an object that lacks it.
TEST_F(EnumUnionTest, AMemberOfOneObjectIsWrittenToThatObjectAlone) {
  PutInt(objects_[1], u"extra", 1);
  AddAll();
  ASSERT_TRUE(To(u"extra"));
  Cell seven;
  seven->SetInt(7);
  cursor_->PutCurrentValue(*seven);
  EXPECT_EQ(Read(objects_[1], u"extra"), 7);
  Cell missing;
  EXPECT_FALSE(GetMemberByName(objects_[0], u"extra", *missing));
}

// The callback is a plain function and can't capture a local variable, so its counter lives
// outside the test.
uint32_t changes = 0;
uint32_t CountChange(uintptr_t, ISupports*, uint32_t) { return ++changes; }

TEST_F(EnumUnionTest, TextsConvertToEachMembersKind) {
  // The members start as logical values, so a text written through the union has to be converted,
  // not stored as a string.
  for (ISupports* o : objects_) PutLogical(o, u"enabled", 0);
  AddAll();
  QueryAs<INotify>(union_, kIidNotify)->Advise(1, CountChange, 0, 0, 0);
  ASSERT_TRUE(To(u"enabled"));
  struct Case {
    const char16_t* text;
    int expected;
  };
  // In these cases only False gives 0, and even xyz counts as true. As xyz follows true, that
  // write changes no value.
  const Case cases[] = {{u"true", 1}, {u"xyz", 1}, {u"False", 0}, {u"T", 1}};
  for (const Case& c : cases) {
    Cell text;
    text->SetString(c.text);
    cursor_->PutCurrentValue(*text);
    for (ISupports* o : objects_) EXPECT_EQ(Read(o, u"enabled"), c.expected) << std::string(c.text, c.text + 1);
  }
  // Four writes to three objects give 4 calls, not 12: one for each write through the union,
  // including the one that changed nothing.
  EXPECT_EQ(changes, std::size(cases)) << "subscribers are told of each write";
}

}  // namespace
}  // namespace vorn
