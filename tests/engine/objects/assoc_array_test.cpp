/*
 * Checks the associative array from three sides: the element interface that finds, creates and
 * writes keys, the walk in map order, and the member cursor that enumerates keys as if they were
 * members. Keys live in numbered slots handed out in order of adding, and also in hash buckets,
 * which is why the two walks give different orders. The fixture makes a new array for each test,
 * and its helpers work on that one object. Further tests cover baselines, read-only arrays and the
 * listing of keys with value texts.
 */
#include "engine/objects/assoc_array.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

// object_ carries the one reference that TearDown releases; array_ is a second pointer to the same
// array and must not be used after that.
class AssocArrayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    Errors() = ErrorState{};
    object_ = NewAssocArrayObject();
    array_ = AssocArrayOf(object_);
    ASSERT_NE(array_, nullptr);
  }
  void TearDown() override { object_->Release(); }

  // aa[key] = value through the element interface, creating the key.
  void Put(const char16_t* key, int32_t value) {
    Cell k, v;
    k->SetString(key);
    v->SetInt(value);
    const VarType* keys[1] = {&*k};
    uint32_t position = 0;
    // The last argument 8 lets the lookup add a missing key; with 0 it would just return false.
    // The position it stores is what IndexPutValue takes. A failed ASSERT leaves this helper but
    // not the calling test.
    ASSERT_TRUE(array_->IndexIdOfKey(1, keys, &position, 8));
    array_->IndexPutValue(position, *v);
  }
  bool Has(const char16_t* key) {
    const std::u16string text(key);
    return array_->IsKey(&text);
  }
  std::vector<std::u16string> MapOrder() {
    std::vector<std::u16string> keys;
    Cell k;
    array_->FirstKey(*k);
    while (k->type == kTypeString) {
      // NextKey overwrites the cell while it needs the previous key to find its place, so the key
      // is copied out first. After the last key the cell no longer holds a string, which ends the
      // loop.
      const std::u16string text(k->View());
      keys.push_back(text);
      array_->NextKey(*k, &text);
    }
    return keys;
  }
  // The member cursor, as whatever enumerates the object's members asks for
  // it: interface 6 of the language object.
  IEnumProps* Members() { return QueryAs<IEnumProps>(object_, kIidEnumProps); }
  std::vector<std::u16string> CursorOrder() {
    std::vector<std::u16string> keys;
    IEnumProps* cursor = Members();
    cursor->First();
    while (!cursor->AtEnd()) {
      keys.push_back(cursor->CurrentName(64));
      // Skip returns the number of keys it reached, and the end is not a key. From the last key it
      // therefore returns 0, which stops the loop.
      if (!cursor->Skip(1)) break;
    }
    return keys;
  }

  ISupports* object_ = nullptr;
  CAssociativeArray* array_ = nullptr;
};

using Keys = std::vector<std::u16string>;

TEST_F(AssocArrayTest, MapOrderFollowsTheBucketsAndTheCursorTheOrderOfAdding) {
  // Buckets (h x 33 + c, mod 17): one 0, two 6, three 7, four 6, five 3.
  for (const char16_t* key : {u"one", u"two", u"three", u"four", u"five"}) Put(key, 1);
  // For "one" the hash runs 111, 111 x 33 + 110 = 3773, 3773 x 33 + 101 = 124610, which is 17 x
  // 7330, so bucket 0. "two" and "four" share bucket 6, where the later "four" comes first.
  EXPECT_EQ(MapOrder(), (Keys{u"one", u"five", u"four", u"two", u"three"})) << "newest first within a bucket";
  const std::u16string two = u"two";
  EXPECT_TRUE(array_->RemoveKey(&two));
  EXPECT_FALSE(array_->RemoveKey(&two));
  EXPECT_EQ(array_->KeyCount(), 4);
  EXPECT_EQ(MapOrder(), (Keys{u"one", u"five", u"four", u"three"}));
  EXPECT_EQ(CursorOrder(), (Keys{u"one", u"three", u"four", u"five"})) << "the removed slot is passed over";
  Put(u"six", 6);
  // The five keys took slots 0 to 4 and "two" left slot 1 empty. "six" goes to slot 5; in slot 1
  // it would show up between "one" and "three".
  EXPECT_EQ(CursorOrder(), (Keys{u"one", u"three", u"four", u"five", u"six"})) << "slots are never reused";
}

TEST_F(AssocArrayTest, CursorMovesOverPresentKeysOnly) {
  Put(u"a", 1);
  Put(u"b", 2);
  Put(u"c", 3);
  const std::u16string b = u"b";
  array_->RemoveKey(&b);
  IEnumProps* cursor = Members();
  ASSERT_NE(cursor, nullptr);
  EXPECT_TRUE(cursor->Last());
  EXPECT_EQ(cursor->CurrentName(64), u"c");
  // The keys stand in slots 0 and 2. Passing over the empty slot 1 does not count, so this is one
  // step.
  EXPECT_EQ(cursor->Skip(-1), 1);
  EXPECT_EQ(cursor->CurrentName(64), u"a");
  EXPECT_TRUE(cursor->IsAtBeginning());
  EXPECT_EQ(cursor->Skip(-1), 0) << "before the first key";
  EXPECT_EQ(cursor->CurrentName(64), u"a") << "a refused move leaves the position";
  EXPECT_EQ(cursor->Skip(0), 0);
  // From "a" the first step reaches "c" and counts; the second goes past it to the end and does
  // not. Skip(-1) from there returns to "c", not to "a".
  EXPECT_EQ(cursor->Skip(2), 1);
  EXPECT_TRUE(cursor->IsAtEnd()) << "one step past the last key is the end";
  EXPECT_EQ(cursor->Skip(1), 0);
  EXPECT_EQ(cursor->Skip(-1), 1);
  // The length includes room for a terminator, so 2 is just enough for one character.
  EXPECT_EQ(cursor->CurrentName(2), u"c");
  Cell v;
  cursor->GetCurrentValue(*v);
  EXPECT_EQ(v->Int(), 3);

  Put(u"longer", 4);
  cursor->Last();
  EXPECT_EQ(cursor->CurrentName(4), u"lon") << "cut to length - 1";
  EXPECT_EQ(std::u16string(cursor->NameText()), u"longer");
  array_->RemoveAll();
  // First returns true even with no keys left, so a caller has to ask AtEnd before reading.
  EXPECT_TRUE(cursor->First());
  EXPECT_TRUE(cursor->AtEnd());
  EXPECT_EQ(cursor->CurrentName(64), u"");
}

TEST_F(AssocArrayTest, TheCursorReadsWritesAndKeepsPositionsOfKeys) {
  Put(u"a", 1);
  Put(u"b", 2);
  Put(u"c", 3);
  IEnumProps* cursor = Members();
  cursor->First();
  cursor->Skip(1);
  Cell position;
  cursor->PositionValue(*position, false);
  ASSERT_EQ(position->type, kTypeString);
  // The position travels as a string with one character per byte. "b" was added second, so its
  // slot is 1; the explicit length 4 keeps the zero characters in the comparison.
  EXPECT_EQ(position->View(), std::u16string_view(u"\x01\0\0\0", 4)) << "the slot, 4 bytes little-endian";
  Cell ten;
  ten->SetInt(10);
  cursor->Value(*ten, true);
  cursor->First();
  cursor->PositionValue(*position, true);
  EXPECT_EQ(cursor->CurrentName(64), u"b");
  Cell v;
  cursor->Value(*v, false);
  EXPECT_EQ(v->Int(), 10) << "written through the cursor";

  // A position that names no key (a removed slot, one beyond the slots):
  // nothing to read, nothing written, no name.
  const std::u16string b = u"b";
  array_->RemoveKey(&b);
  // Slot 1 held the removed "b", and 200 lies beyond the three slots used. The key count after the
  // loop shows that writing at such a position creates no key.
  for (uint8_t slot : {uint8_t(1), uint8_t(200)}) {
    const uint8_t bytes[4] = {slot, 0, 0, 0};
    cursor->SetPosition(bytes);
    cursor->GetCurrentValue(*v);
    EXPECT_EQ(v->type, kTypeLogical);
    EXPECT_FALSE(v->ToLogical());
    cursor->PutCurrentValue(*ten);
    EXPECT_EQ(cursor->CurrentName(64), u"");
  }
  EXPECT_EQ(array_->KeyCount(), 2);
}

TEST_F(AssocArrayTest, EveryKeyIsADynamicMemberWithFixedFacts) {
  Put(u"k", 1);
  IEnumProps* cursor = Members();
  cursor->First();
  Cell cell;
  EXPECT_EQ(cursor->CurrentType(), kEnumTypeDynamic);
  EXPECT_EQ(cursor->EnumString(), nullptr);
  EXPECT_EQ(cursor->StdProp(), 12);
  EXPECT_EQ(cursor->CurrentFlags(), 0u) << "writable";
  EXPECT_EQ(cursor->PositionSize(), 4u);
  for (int32_t minusOne : {cursor->EnumClassNameId(), int32_t(cursor->ExtraAccessor()), cursor->CurrentKey()})
    EXPECT_EQ(minusOne, -1);
  for (intptr_t zero : {intptr_t(cursor->CurrentWord()), intptr_t(cursor->EventWord()), intptr_t(cursor->MethodWord()),
                        intptr_t(cursor->IsStreamed()), intptr_t(cursor->IsChild()), cursor->Builder(0),
                        cursor->Builder(1), intptr_t(cursor->GetDefaultValue(*cell)),
                        intptr_t(cursor->CheckEventAssignment())})
    EXPECT_EQ(zero, 0);
  EXPECT_EQ(cursor->EnumClassNameText(), u"");
  EXPECT_EQ(cursor->ParameterText(64), u"");
  EXPECT_EQ(cursor->DefaultHandlerText(64), u"");
}

TEST_F(AssocArrayTest, TheBaselineReachesChildrenHeldInElements) {
  // The child, another built-in object, names the array as its parent.
  ISupports* child = NewAssocArrayObject();
  IBDispatch* childMembers = GetMemberContainer(child);
  Cell parent, element;
  parent->SetObject(object_);
  uint32_t parentId = 0;
  // The parent member is created in the child's own bag, and its unchanged flag serves as the
  // probe: it is clear until a baseline reaches the child.
  ASSERT_TRUE(childMembers->FindMember(Name(u"parent"), &parentId, kSlotCreate));
  childMembers->SetMember(parentId, *parent);
  auto unchangedSinceBaseline = [&] {
    return (QueryAs<IBDispatchBag>(child, kIidDispatchBag)->GetDynamicFlags(parentId) & kSlotUnchanged) != 0;
  };
  element->SetObject(child);
  Put(u"first", 1);
  Cell k;
  k->SetString(u"child");
  const VarType* keys[1] = {&*k};
  uint32_t position = 0;
  ASSERT_TRUE(array_->IndexIdOfKey(1, keys, &position, 8));
  array_->IndexPutValue(position, *element);
  IEnumProps* cursor = Members();
  cursor->Last();
  EXPECT_FALSE(unchangedSinceBaseline());
  GetMemberContainer(object_)->MarkBaseline(0);
  EXPECT_TRUE(unchangedSinceBaseline()) << "the child got its baseline";
  EXPECT_EQ(cursor->CurrentName(64), u"child") << "the walk leaves the cursor where it stood";
  // Array and child hold each other at this point. Without emptying the array, the releases here
  // and in TearDown could not bring either count to zero.
  array_->RemoveAll();  // the child's parent member holds the array
  element->Clear();
  child->Release();
}

TEST_F(AssocArrayTest, KeysAreFoundWithoutCreatingAndTheEmptyTextIsAKey) {
  Cell k;
  k->SetString(u"absent");
  const VarType* keys[1] = {&*k};
  uint32_t position = 0;
  EXPECT_FALSE(array_->IndexIdOfKey(1, keys, &position, 0));
  EXPECT_EQ(array_->KeyCount(), 0);
  Put(u"", 5);
  EXPECT_TRUE(Has(u""));
  EXPECT_EQ(array_->KeyCount(), 1);
  Cell null;
  null->SetFixedString(kTypeNull, 0);
  const VarType* nullKey[1] = {&*null};
  EXPECT_EQ(ErrorOf([&] { array_->IndexIdOfKey(1, nullKey, &position, 8); }), 193u);
  // The count of 2 is more than the one pointer in keys, so this relies on the count being refused
  // before a second key is read.
  EXPECT_EQ(ErrorOf([&] { array_->IndexIdOfKey(2, keys, &position, 8); }), 193u);
  EXPECT_EQ(ErrorOf([&] { array_->IsKey(nullptr); }), 163u);
  Cell out;
  EXPECT_EQ(ErrorOf([&] { array_->NextKey(*out, nullptr); }), 163u);
}

TEST_F(AssocArrayTest, TheSourceAliasArrayIsReadOnlyUntilItsOwnerAllowsWriting) {
  ISupports* aliases = NewAssocArrayDispatch(kSourceAliasArray);
  CAssociativeArray* a = AssocArrayOf(aliases);
  Cell k, v;
  k->SetString(u"Forms");
  v->SetString(u"C:\\forms");
  const VarType* keys[1] = {&*k};
  uint32_t position = 0;
  // Creating a key counts as a change, so the lookup itself is refused while the array is
  // read-only. After the key exists, a write through the position it gave is refused in the same
  // way.
  EXPECT_EQ(ErrorOf([&] { a->IndexIdOfKey(1, keys, &position, 8); }), 282u);
  a->SetReadOnly(false);
  ASSERT_TRUE(a->IndexIdOfKey(1, keys, &position, 8));
  a->IndexPutValue(position, *v);
  a->SetReadOnly(true);
  EXPECT_EQ(ErrorOf([&] { a->IndexPutValue(position, *v); }), 282u);
  EXPECT_EQ(ErrorOf([&] { a->RemoveAll(); }), 282u);
  EXPECT_EQ(QueryAs<IEnumProps>(aliases, kIidEnumProps)->CurrentFlags(), 1u) << "keys are read-only members";
  EXPECT_EQ(a->KeyCount(), 1) << "the refused changes left it as it was";
  aliases->Release();
}

TEST_F(AssocArrayTest, ListPropertiesGivesKeysAndValueTextsInMapOrder) {
  std::vector<std::u16string> keys, values;
  EXPECT_FALSE(ListProperties(object_, keys, values)) << "no keys";
  Put(u"one", 1);
  Put(u"five", 5);
  ASSERT_TRUE(ListProperties(object_, keys, values));
  EXPECT_EQ(keys, (Keys{u"one", u"five"}));
  // Integers are shown right-aligned in ten characters, hence nine spaces before each digit.
  EXPECT_EQ(values, (Keys{u"         1", u"         5"}));
}

}  // namespace
}  // namespace vorn
