/*
 * Checks the collector that frees objects kept alive only by each other. Each test builds cycles
 * out of member and array references, drops its own references and then compares the number of
 * objects the collector reports freed. The live count taken before each test must be reached again
 * at its end, which also catches objects freed too late or not at all.
 */
#include "engine/objects/object_cycles.h"

#include <gtest/gtest.h>

#include "engine/interp/startup.h"
#include "engine/objects/array_object.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

class ObjectCycles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    Errors() = ErrorState{};
    live_ = LiveBagCount();
  }
  void TearDown() override { EXPECT_EQ(LiveBagCount(), live_) << "every object is freed in the end"; }
  // An object cell whose member `name` holds `target`.
  static void Link(ISupports* object, const char16_t* name, ISupports* target) {
    // The cell's own reference ends with this function, so only the member keeps the target
    // afterwards.
    Cell c;
    c->SetObject(target);
    Put(object, name, *c);
  }
  static ISupports* NewArray(int32_t size) { return NewArrayObject(1, &size); }
  uint32_t live_ = 0;
};

TEST_F(ObjectCycles, GroupsThatOnlyHoldEachOtherAreFreed) {
  // A plain object holding itself; two holding each other; an Array holding
  // an object that holds the Array.
  ISupports* self = NewPlainObject()->Self();
  Link(self, u"me", self);
  ISupports* a = NewPlainObject()->Self();
  ISupports* b = NewPlainObject()->Self();
  Link(a, u"other", b);
  Link(b, u"other", a);
  ISupports* array = NewArray(2);
  ISupports* element = NewPlainObject()->Self();
  Link(element, u"owner", array);
  {
    // These cells hold references to the array and the element. The block ends before the
    // collection so that they do not count as holders from outside.
    Cell holder, e;
    holder->SetObject(array);
    e->SetObject(element);
    ArrayOf(*holder)->IndexPutValue(0, *e);
  }
  for (ISupports* o : {self, a, b, array, element}) o->Release();
  EXPECT_GT(LiveBagCount(), live_) << "the counts alone keep them";
  // The five are the object holding itself, the pair, the array and its element.
  EXPECT_EQ(ReleaseUnreachableObjects(), 5u);
}

TEST_F(ObjectCycles, WhatIsHeldFromOutsideStaysWithAllItReaches) {
  ISupports* a = NewPlainObject()->Self();
  ISupports* b = NewPlainObject()->Self();
  Link(a, u"other", b);
  Link(b, u"other", a);
  PutInt(b, u"n", 7);
  // Now only a holds b, while a still has this test's reference, so b must survive through a.
  b->Release();
  EXPECT_EQ(ReleaseUnreachableObjects(), 0u) << "a is held by this test";
  Cell read;
  uint32_t id = 0;
  ASSERT_TRUE(GetMemberContainer(a)->FindMember(Name(u"other"), &id, 0));
  GetMemberContainer(a)->GetMember(id, *read);
  // The pointer is borrowed from the cell and stays valid while read holds b.
  ISupports* other = read->Ptr<ISupports>(0);
  ASSERT_TRUE(GetMemberContainer(other)->FindMember(Name(u"n"), &id, 0));
  Cell n;
  GetMemberContainer(other)->GetMember(id, *n);
  EXPECT_EQ(n->Int(), 7) << "b, reached through a, keeps its members";
  // The cell is a holder of b from outside. Left filled, it would keep b and, through b, a as
  // well, and the collection below would free neither.
  read->Clear();
  a->Release();
  EXPECT_EQ(ReleaseUnreachableObjects(), 2u);
}

}  // namespace
}  // namespace vorn
