#include "engine/objects/assoc_array.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interp/startup.h"
#include "tests/engine/objects/object_test_support.h"

namespace vorn {
namespace {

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
      const std::u16string text(k->View());
      keys.push_back(text);
      array_->NextKey(*k, &text);
    }
    return keys;
  }
  std::vector<std::u16string> CursorOrder() {
    std::vector<std::u16string> keys;
    array_->EnumFirst();
    while (!array_->EnumAtEnd()) {
      keys.push_back(array_->EnumCurrentName(64));
      if (!array_->EnumSkip(1)) break;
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
  EXPECT_EQ(MapOrder(), (Keys{u"one", u"five", u"four", u"two", u"three"})) << "newest first within a bucket";
  const std::u16string two = u"two";
  EXPECT_TRUE(array_->RemoveKey(&two));
  EXPECT_FALSE(array_->RemoveKey(&two));
  EXPECT_EQ(array_->KeyCount(), 4);
  EXPECT_EQ(MapOrder(), (Keys{u"one", u"five", u"four", u"three"}));
  EXPECT_EQ(CursorOrder(), (Keys{u"one", u"three", u"four", u"five"})) << "the removed slot is passed over";
  Put(u"six", 6);
  EXPECT_EQ(CursorOrder(), (Keys{u"one", u"three", u"four", u"five", u"six"})) << "slots are never reused";
}

TEST_F(AssocArrayTest, CursorMovesOverPresentKeysOnly) {
  Put(u"a", 1);
  Put(u"b", 2);
  Put(u"c", 3);
  const std::u16string b = u"b";
  array_->RemoveKey(&b);
  EXPECT_TRUE(array_->EnumLast());
  EXPECT_EQ(array_->EnumCurrentName(64), u"c");
  EXPECT_TRUE(array_->EnumSkip(-1));
  EXPECT_EQ(array_->EnumCurrentName(64), u"a");
  EXPECT_TRUE(array_->EnumAtBeginning());
  EXPECT_FALSE(array_->EnumSkip(-1)) << "before the first key";
  EXPECT_EQ(array_->EnumCurrentName(64), u"a") << "a refused move leaves the position";
  EXPECT_FALSE(array_->EnumSkip(0));
  EXPECT_TRUE(array_->EnumSkip(2));
  EXPECT_TRUE(array_->EnumAtEnd()) << "one step past the last key is the end";
  EXPECT_FALSE(array_->EnumSkip(1));
  EXPECT_TRUE(array_->EnumSkip(-1));
  EXPECT_EQ(array_->EnumCurrentName(2), u"c");
  Cell v;
  array_->EnumGetValue(*v);
  EXPECT_EQ(v->Int(), 3);

  Put(u"longer", 4);
  array_->EnumLast();
  EXPECT_EQ(array_->EnumCurrentName(4), u"lon") << "cut to length - 1";
  array_->RemoveAll();
  EXPECT_TRUE(array_->EnumFirst());
  EXPECT_TRUE(array_->EnumAtEnd());
  EXPECT_EQ(array_->EnumCurrentName(64), u"");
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
  EXPECT_EQ(ErrorOf([&] { a->IndexIdOfKey(1, keys, &position, 8); }), 282u);
  a->SetReadOnly(false);
  ASSERT_TRUE(a->IndexIdOfKey(1, keys, &position, 8));
  a->IndexPutValue(position, *v);
  a->SetReadOnly(true);
  EXPECT_EQ(ErrorOf([&] { a->IndexPutValue(position, *v); }), 282u);
  EXPECT_EQ(ErrorOf([&] { a->RemoveAll(); }), 282u);
  EXPECT_EQ(a->EnumCurrentFlags(), 1u);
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
  EXPECT_EQ(values, (Keys{u"         1", u"         5"}));
}

}  // namespace
}  // namespace vorn
