// Unique member names: base + 1, 2, 3 ... until the object has no member of
// that name; a name of a file is taken as it is while it is free.
#include "engine/objects/member_names.h"

#include <gtest/gtest.h>

#include "engine/objects/object_base.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

// The name table is set up before the bag, whose members are keyed by interned names. Each test
// gets a fresh bag, so numbers taken in one test do not affect another.
class MemberNames : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    Errors() = ErrorState{};
    bag_ = NewPlainObject();
  }
  void TearDown() override { bag_->Release(); }
  ISupports* Object() { return bag_->Self(); }
  CBDispatchBagDebug* bag_ = nullptr;
};

TEST_F(MemberNames, TheFirstFreeNumberAfterTheBase) {
  PutInt(Object(), u"QUERY1", 1);
  PutInt(Object(), u"QUERY2", 2);
  struct Case {
    const char16_t* base;
    const char16_t* unique;  // UniqueMemberName
    const char16_t* free;    // FreeOrUniqueMemberName
  };
  // QUERY1 and QUERY2 are taken, so QUERY gives QUERY3. The number is appended and never replaces
  // digits: QUERY1 as a base gives QUERY11. Results come back in upper case.
  for (const Case& c : {Case{u"QUERY", u"QUERY3", u"QUERY"}, Case{u"query", u"QUERY3", u"QUERY"},
                        Case{u"QUERY1", u"QUERY11", u"QUERY11"}, Case{u"Session", u"SESSION1", u"SESSION"}}) {
    // The message copies six characters, so a base needs at least five plus its terminator.
    EXPECT_EQ(UniqueMemberName(Object(), c.base), c.unique) << std::string(c.base, c.base + 6);
    EXPECT_EQ(UniqueMemberName2(Object(), c.base), c.unique);
    EXPECT_EQ(FreeOrUniqueMemberName(Object(), c.base), c.free);
  }
}

TEST_F(MemberNames, FindOrNameMemberMakesTheNameWhenNoneIsGiven) {
  PutInt(Object(), u"DATABASE1", 1);
  std::u16string name;
  // An empty name is filled in with the first free one, here DATABASE2, and the member's id is
  // returned. A name already given is only looked up and stays unchanged.
  const uint32_t made = FindOrNameMember(Object(), &name, u"DATABASE");
  EXPECT_EQ(name, u"DATABASE2");
  EXPECT_NE(made, 0u);
  std::u16string given = u"DATABASE1";
  uint32_t existing = 0;
  ASSERT_TRUE(GetMemberContainer(Object())->FindMember(Name(u"DATABASE1"), &existing, 0));
  EXPECT_EQ(FindOrNameMember(Object(), &given, u"DATABASE"), existing);
  EXPECT_EQ(given, u"DATABASE1");
}

}  // namespace
}  // namespace vorn
