// The framework's string map: its walk through the 17 buckets (newest key
// first in each), values replaced in place, keys removed from the middle
// of a bucket, a map with its own key comparison, and every key of a large
// map walked once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/framework/string_map.h"

namespace vorn {
namespace {

template <class Value>
std::vector<std::u16string> Walk(const CMapString<Value>& map) {
  std::vector<std::u16string> keys;
  std::u16string key;
  Value value{};
  for (auto position = map.GetStartPosition(); position;) {
    map.GetNextAssoc(position, key, value);
    keys.push_back(key);
  }
  return keys;
}

// Buckets of the keys: "AB" and "ab" 1, "Q" 13, "A" and "R" 14, "B" 15.
TEST(StringMap, WalksTheBucketsInOrderNewestKeyFirst) {
  CMapString<int> map;
  int n = 0;
  for (const char16_t* key : {u"A", u"AB", u"R", u"ab", u"Q", u"B"}) map[key] = ++n;
  EXPECT_EQ(Walk(map), (std::vector<std::u16string>{u"ab", u"AB", u"Q", u"R", u"A", u"B"}));
  EXPECT_EQ(map.GetCount(), 6u);
  map.SetAt(u"A", 10);
  EXPECT_EQ(*map.Lookup(u"A"), 10);
  EXPECT_EQ(Walk(map), (std::vector<std::u16string>{u"ab", u"AB", u"Q", u"R", u"A", u"B"})) << "replaced in place";
  EXPECT_TRUE(map.RemoveKey(u"R"));
  EXPECT_FALSE(map.RemoveKey(u"R"));
  EXPECT_EQ(map.Lookup(u"R"), nullptr);
  EXPECT_EQ(Walk(map), (std::vector<std::u16string>{u"ab", u"AB", u"Q", u"A", u"B"}));
  map[u"R"] = 3;
  EXPECT_EQ(Walk(map), (std::vector<std::u16string>{u"ab", u"AB", u"Q", u"R", u"A", u"B"})) << "back at its bucket's head";
  EXPECT_EQ(map.Lookup(u"a"), nullptr) << "exact keys by default";
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// "AB" and "ab" share bucket 1, so the map's own comparison decides.
TEST(StringMap, ItsOwnComparisonMakesKeysTheSame) {
  CMapString<int> map(SameIgnoringCase);
  map[u"AB"] = 1;
  ASSERT_NE(map.Lookup(u"ab"), nullptr);
  map[u"ab"] += 1;
  EXPECT_EQ(map.GetCount(), 1u);
  EXPECT_EQ(Walk(map), std::vector<std::u16string>{u"AB"}) << "the key keeps its first text";
  EXPECT_EQ(*map.Lookup(u"AB"), 2);
  EXPECT_TRUE(map.RemoveKey(u"ab"));
  EXPECT_TRUE(map.IsEmpty());
}

TEST(StringMap, ALargeMapWalksEveryKeyOnce) {
  CMapString<std::u16string> map;
  for (int i = 0; i < 1000; ++i) map[u"key" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                                     std::u16string(static_cast<size_t>(i / 10), u'x')] = u"v";
  const std::vector<std::u16string> walked = Walk(map);
  EXPECT_EQ(walked.size(), 1000u);
  EXPECT_EQ(std::set<std::u16string>(walked.begin(), walked.end()).size(), 1000u);
  for (size_t i = 1; i < walked.size(); ++i)
    EXPECT_LE(CMapString<int>::BucketOf(walked[i - 1]), CMapString<int>::BucketOf(walked[i]));
}

}  // namespace
}  // namespace vorn
