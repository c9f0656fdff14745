/*
 * Checks the property bag of a plain object: how names and numeric keys become member ids, which
 * accesses raise errors, and what keeps objects alive. In most tests an interned name goes through
 * FindMember to an id, and reads and writes then use that id. The fixture makes a new object for
 * each test and compares the count of live bags before and after, so a reference that a test
 * forgets shows up in its TearDown. Two tests stand outside the fixture: the order of the name
 * map's entries, and the queue that frees a long chain of objects without recursion.
 */
#include "engine/objects/property_bag.h"

#include <gtest/gtest.h>

#include "engine/objects/object_base.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

class PropertyBag : public ::testing::Test {
 protected:
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    // Clears the error state an earlier test may have left behind.
    Errors() = ErrorState{};
    // Counted before the test's own object is made, so that the count has to return to this value
    // once that object is released.
    live_ = LiveBagCount();
    bag_ = NewPlainObject();
  }
  void TearDown() override {
    if (bag_) bag_->Release();
    EXPECT_EQ(LiveBagCount(), live_) << "every object is freed with its last reference";
  }
  uint32_t Create(const char16_t* name, uint32_t flags = kSlotCreate) {
    uint32_t id = 0;
    // Succeeds for a name that already exists too and then gives its present id, so Create can be
    // called twice for one member.
    EXPECT_TRUE(bag_->FindMember(Name(name), &id, flags));
    return id;
  }
  void Put(uint32_t id, int32_t value) {
    Cell v;
    v->SetInt(value);
    bag_->SetMember(id, *v);
  }
  int32_t Get(uint32_t id) {
    Cell v;
    bag_->GetMember(id, *v);
    return v->Int();
  }
  CBDispatchBagDebug* bag_ = nullptr;
  uint32_t live_ = 0;
};

TEST_F(PropertyBag, NewNamesTakeSlotsInOrderWithTheAssignedFlag) {
  // Ids of named members are 0x20000 plus the slot number: the first slot is 0x20000, the second
  // 0x20001.
  EXPECT_EQ(Create(u"first"), 0x20000u);
  EXPECT_EQ(Create(u"second"), 0x20001u);
  EXPECT_EQ(Create(u"FIRST"), 0x20000u) << "names fold case";
  EXPECT_EQ(bag_->GetDynamicFlags(0x20000), kSlotAssigned);
  uint32_t id = 0;
  EXPECT_FALSE(bag_->FindMember(Name(u"third"), &id, 0)) << "no create: not found";
  EXPECT_FALSE(bag_->FindMember(Name(u"third"), &id, kMemberRoutineBit | kSlotCreate))
      << "routine lookups never create";
  EXPECT_EQ(bag_->SlotCount(), 2u);
}

TEST_F(PropertyBag, ValuesRoundTripAndAClearedSlotRevivesWithItsId) {
  const uint32_t a = Create(u"a");
  Put(a, 5);
  EXPECT_EQ(Get(a), 5);
  // The slot is marked and stays in place. A plain lookup then misses it, while a creating one
  // gives it back under the same id without its old value 5.
  bag_->ClearDynamicValue(a);
  EXPECT_EQ(bag_->GetDynamicFlags(a), kSlotAssigned | kSlotCleared);
  uint32_t id = 0;
  EXPECT_FALSE(bag_->FindMember(Name(u"a"), &id, 0));
  EXPECT_EQ(Create(u"a"), a);
  EXPECT_EQ(bag_->GetDynamicFlags(a), kSlotAssigned);
  Cell v;
  bag_->GetMember(a, *v);
  EXPECT_EQ(v->type, kTypeLogical) << "a revived slot starts as false";
}

TEST_F(PropertyBag, NumericIndexesAreKeysOfTheNameMap) {
  Cell five, minusOne;
  five->SetInt(5);
  minusOne->SetInt(-1);
  const VarType* k5[] = {&*five};
  const VarType* km1[] = {&*minusOne};
  uint32_t id = 0;
  EXPECT_FALSE(bag_->ElementMemberId(1, k5, &id, 0));
  ASSERT_TRUE(bag_->ElementMemberId(1, k5, &id, kSlotCreate));
  uint32_t mapped = 0;
  // An index is filed under its value with 0x10000 set: 5 becomes 0x10005. For -1 that bit is
  // already set, so the key stays -1.
  EXPECT_TRUE(bag_->NameMap().Lookup(0x10005, &mapped));
  EXPECT_EQ(mapped, id);
  ASSERT_TRUE(bag_->ElementMemberId(1, km1, &id, kSlotCreate));
  EXPECT_TRUE(bag_->NameMap().Lookup(-1, &mapped)) << "the sign-extended key already has 0x10000";
  EXPECT_EQ(mapped, id);
}

TEST_F(PropertyBag, ProtectedMembersNeedInsideMode) {
  const uint32_t p = Create(u"secret");
  Put(p, 1);
  bag_->ProtectMember(Name(u"secret"));
  EXPECT_EQ(bag_->GetDynamicFlags(p) & 0x802u, 0x802u);
  EXPECT_EQ(ErrorOf([&] { Get(p); }), 374u);
  EXPECT_EQ(ErrorOf([&] { Put(p, 2); }), 374u);
  // Returns the mode that was in force, 0 here, and the test restores it at the end.
  EXPECT_EQ(bag_->EnterInsideMode(), 0);
  EXPECT_EQ(Get(p), 1);
  bag_->SetInsideMode(0);
}

TEST_F(PropertyBag, ReadOnlyMembersRefuseWrites) {
  CBDispatchBagDebug* child = NewPlainObject();
  SetObjectMember(bag_->Self(), child->Self(), Name(u"child"));
  // The member holds its own reference by now, so the child lives on in the bag.
  child->Release();
  uint32_t id = 0;
  ASSERT_TRUE(bag_->FindMember(Name(u"child"), &id, 0));
  EXPECT_EQ(bag_->GetDynamicFlags(id), 0x45u);
  EXPECT_EQ(ErrorOf([&] { Put(id, 1); }), 282u);
  const uint32_t w = Create(u"w");
  bag_->SetDynamicWord(w, kAttrReadOnly);
  EXPECT_EQ(ErrorOf([&] { Put(w, 1); }), 282u);
}

TEST_F(PropertyBag, ReleasedObjectsRefuseEveryMemberOperation) {
  const uint32_t a = Create(u"a");
  CBDispatchBagDebug* held = NewPlainObject();
  Cell v;
  v->SetObject(held->Self());
  held->Release();
  bag_->SetMember(a, *v);
  // From here the bag's member is the only holder of the second object, so releasing the bag's
  // contents has to free it.
  v->Clear();
  const uint32_t before = LiveBagCount();
  EXPECT_EQ(ReleaseRoutine(bag_->Self()), 1);
  // The count drops by one and not by two: the released bag itself still exists, because the
  // fixture holds a reference to it.
  EXPECT_EQ(LiveBagCount(), before - 1) << "released contents are freed at once";
  EXPECT_EQ(bag_->IsReleased(), 1);
  uint32_t id = 0;
  EXPECT_EQ(ErrorOf([&] { bag_->FindMember(Name(u"a"), &id, kSlotCreate); }), 281u);
  EXPECT_EQ(ErrorOf([&] { Get(a); }), 281u);
  EXPECT_EQ(ErrorOf([&] { Put(a, 1); }), 281u);
  EXPECT_EQ(ErrorOf([&] { bag_->ProtectMember(Name(u"a")); }), 281u);
}

TEST_F(PropertyBag, ACodeValueStoredInAPropertyNoLongerKeepsItsObjectAlive) {
  CBDispatchBagDebug* source = NewPlainObject();
  Cell pointer;
  pointer->SetFunctionPointer(Name(u"SOMEROUTINE"), 0, source->Self());
  // One reference is the test's own, the other belongs to the code value in the cell.
  EXPECT_EQ(RefcountRoutine(source->Self()), 2);
  bag_->SetMember(Create(u"handler"), *pointer);
  pointer->Clear();
  // Clearing the cell brings the count back to 1, so the copy stored in the bag holds no
  // reference.
  EXPECT_EQ(RefcountRoutine(source->Self()), 1);
  const uint32_t before = LiveBagCount();
  source->Release();
  EXPECT_EQ(LiveBagCount(), before - 1);
  Cell read;
  // 0x20000 is the first slot, the one made for "handler". The value can still be read after its
  // object is gone and keeps its type, but w[1] is 0.
  bag_->GetMember(0x20000, *read);
  EXPECT_EQ(read->type, kTypeFunctionPointer);
  EXPECT_EQ(read->w[1], 0u);
}

TEST_F(PropertyBag, ReferenceCountsFollowTheCellsThatHoldTheObject) {
  EXPECT_EQ(RefcountRoutine(bag_->Self()), 1);
  {
    Cell a, b;
    a->SetObject(bag_->Self());
    AssignValue(*a, *b);
    // The fixture's reference plus one for each of the two cells; both cells give theirs back at
    // the end of the block.
    EXPECT_EQ(RefcountRoutine(bag_->Self()), 3);
  }
  EXPECT_EQ(RefcountRoutine(bag_->Self()), 1);
  // The counter's result is taken off the count: 1 - 1 = 0. It is shared by all objects, so it is
  // removed again below.
  SetObjectLockCounter([](ISupports*) { return 1; });
  EXPECT_EQ(RefcountRoutine(bag_->Self()), 0) << "the designer's window locks are not counted";
  SetObjectLockCounter(nullptr);
}

TEST_F(PropertyBag, TheSlotLimitIsLifted) {
  uint32_t id = 0;
  for (int i = 0; i < 9000; ++i) {
    std::u16string name = u"p";
    // Appends the digits lowest first: 12 gives "p21" and 0 just "p". The names are all different,
    // so 9000 slots are made and the last id is 0x20000 + 8999.
    for (int n = i; n; n /= 10) name += static_cast<char16_t>(u'0' + n % 10);
    ASSERT_TRUE(bag_->FindMember(InternNameString(name), &id, kSlotCreate));
  }
  EXPECT_EQ(id, 0x20000u + 8999u);
  Put(id, 7);
  EXPECT_EQ(Get(id), 7);
}

TEST_F(PropertyBag, SharedOperationsByName) {
  Cell v;
  v->SetInt(3);
  EXPECT_FALSE(SetMemberByName(bag_->Self(), u"x", *v)) << "never creates";
  bag_->SetMember(Create(u"x"), *v);
  // Names fold case, so "X" clashes with the existing "x".
  EXPECT_EQ(ErrorOf([&] { EnsureNewMemberName(bag_->Self(), u"X"); }), 145u);
  // The member holds the integer 3, which cannot be called.
  EXPECT_EQ(ErrorOf([&] {
              Cell r;
              CallMember(bag_->Self(), Name(u"x"), true, 0, nullptr, *r);
            }),
            258u);
  uint32_t id = 0;
  EXPECT_EQ(ErrorOf([&] { GetMemberOrError(bag_, Name(u"nothere"), &id, false); }), 167u);
  SetPropertyText(bag_->Self(), u"flag", u"text");
  EXPECT_TRUE(IsCustomProperty(bag_->Self(), u"flag"));
  EXPECT_FALSE(IsCustomProperty(bag_->Self(), u"x"));
  Cell t;
  t->SetLogical(0);
  bag_->SetMember(Create(u"on"), *t);
  // The member already holds a logical, so the text is converted to that type and "TRUE" is stored
  // as 1, not as text.
  SetPropertyText(bag_->Self(), u"on", u"TRUE");
  Cell read;
  ASSERT_TRUE(GetMemberByName(bag_->Self(), u"on", *read));
  EXPECT_EQ(read->type, kTypeLogical);
  EXPECT_EQ(read->Int(), 1);
}

TEST_F(PropertyBag, ClassQualifiedNamesWalkTheBaseClasses) {
  const uint16_t base = Name(u"BASECLS"), derived = Name(u"DERIVEDCLS"), member = Name(u"INIT");
  const uint16_t qualified = Name(u"BASECLS::INIT");
  SetBaseClass(derived, base);
  Cell c;
  // The class itself has no such member, so the search goes on to its base. The cell receives the
  // interned number of "BASECLS::INIT" as an integer.
  FindClassMember(*c, derived, member);
  EXPECT_EQ(c->type, kTypeInteger);
  EXPECT_EQ(c->Int(), qualified);
  EXPECT_EQ(ErrorOf([&] { FindClassMember(*c, derived, Name(u"MISSING")); }), 289u);
  // -1 stands for no base class; this undoes the link made above.
  SetBaseClass(derived, -1);
  EXPECT_EQ(BaseClassOf(derived), -1);
}

TEST(MemberNameMapOrder, BucketsInOrderNewestFirst) {
  MemberNameMap map;
  map.SetAt(1, 10);    // bucket 0
  map.SetAt(16, 20);   // bucket 1
  map.SetAt(2, 30);    // bucket 0, before key 1
  map.SetAt(1, 11);    // replaces, keeps its place
  std::vector<int32_t> keys;
  for (const auto* e : map.InOrder()) keys.push_back(e->key);
  // Bucket 0 comes first with its newest key in front, so 2 precedes 1, and 16 follows from bucket
  // 1. Setting key 1 again changed its value to 11 but not its place.
  EXPECT_EQ(keys, (std::vector<int32_t>{2, 1, 16}));
  uint32_t v = 0;
  EXPECT_TRUE(map.Lookup(1, &v));
  EXPECT_EQ(v, 11u);
}

TEST(ReleaseQueue, ReleasesCausedWhileDrainingDoNotNest) {
  struct Chain final : CSupports {
    Chain* next = nullptr;
    int* depth;
    int* deepest;
    explicit Chain(int* d, int* m) : depth(d), deepest(m) {}
    ~Chain() override {
      // Counts the destructors running at the same moment. If each link destroyed the next from
      // inside its own destructor, this would climb to 1001.
      ++*depth;
      *deepest = std::max(*deepest, *depth);
      EXPECT_EQ(PendingReleaseCount(), 0u);
      // Called while the outer ReleaseQueued is still draining, so the link is only queued here
      // and destroyed after this destructor returns. The last link passes null.
      ReleaseQueued(next);
      --*depth;
    }
  };
  int depth = 0, deepest = 0;
  Chain* head = new Chain(&depth, &deepest);
  Chain* tail = head;
  // Assigns from right to left: the new link is hung on the old tail and then becomes the tail.
  for (int i = 0; i < 1000; ++i) tail = tail->next = new Chain(&depth, &deepest);
  ReleaseQueued(head);
  EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace vorn
