/*
 * Checks an index object's change state and key buffer, then the conversion between key
 * expressions and field lists in both directions. People() supplies the field lookups for both
 * conversions, so those cases need no open table. Each index is reached through DbIndexOf, but
 * released through the ISupports pointer that NewDbIndexObject returned.
 */
#include "data/objects/index_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vorn::data {
namespace {

// A table of NAME C, "first name" C, CITY C, AGE N and BORN D.
KeyFieldFinder People() {
  // Static, so the map outlives this call: the returned lambdas use it later. Its keys must be
  // upper case because lookups fold the name first.
  static const std::map<std::u16string, std::pair<int, char16_t>> fields = {
      {u"NAME", {1, u'C'}}, {u"FIRST NAME", {2, u'C'}}, {u"CITY", {3, u'C'}}, {u"AGE", {4, u'N'}}, {u"BORN", {5, u'D'}}};
  auto upper = [](std::u16string_view s) {
    std::u16string u(s);
    for (char16_t& c : u) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
    return u;
  };
  KeyFieldFinder f;
  f.number = [=](std::u16string_view name) {
    auto it = fields.find(upper(name));
    // 0 means no such field; the type lookup answers 'C' for an unknown name, so only the number
    // tells the two apart.
    return it == fields.end() ? 0 : it->second.first;
  };
  f.type = [=](std::u16string_view name) {
    auto it = fields.find(upper(name));
    return it == fields.end() ? u'C' : it->second.second;
  };
  return f;
}

TEST(IndexObjects, ChangeStateFollowsTheFlags) {
  ISupports* made = NewDbIndexObject(nullptr, 0, true);
  CDbIndex* fresh = DbIndexOf(made);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ChangeState(), 1);
  // On an object made with true, 2 reads back as 0; the one made with false below reads back 2.
  fresh->SetChangeState(2);
  EXPECT_EQ(fresh->ChangeState(), 0);
  made->Release();

  ISupports* read = NewDbIndexObject(nullptr, 1, false);
  CDbIndex* existing = DbIndexOf(read);
  EXPECT_EQ(existing->ChangeState(), 0);
  existing->type = 1;  // as the type accessor writes it: no change
  EXPECT_EQ(existing->ChangeState(), 0);
  existing->unique = true;
  existing->modified = true;
  EXPECT_EQ(existing->ChangeState(), 3);
  existing->SetChangeState(2);
  EXPECT_EQ(existing->ChangeState(), 2);
  existing->SetChangeState(0);
  EXPECT_EQ(existing->ChangeState(), 0);
  const uint8_t key[] = {1, 2, 3};
  existing->SetKeyData(key, 3);
  existing->SetKeyData(key, 1);
  EXPECT_EQ(existing->KeyData().size(), 3u);  // the buffer keeps its largest size
  read->Release();
}

TEST(IndexObjects, KeyExpressionsAndTheirFields) {
  // An empty list means the whole text is refused: NAME+NOSUCH does not even yield field 1. The
  // flag is 1 for UPPER(NAME) but 0 when UPPER covers only one of two fields.
  const struct {
    const char16_t* text;
    std::vector<int> numbers;
    int caseFlag;
  } cases[] = {
      {u"UPPER(first name)+CITY", {2, 3}, 0},
      {u"UPPER(NAME)", {1}, 1},
      {u"NAME+STR(AGE)+DTOS(BORN)", {1, 4, 5}, 0},
      {u" name + city ", {1, 3}, 0},
      {u"LEFT(NAME,3)", {}, 0},
      {u"STR(AGE,5)", {}, 0},
      {u"NAME+NOSUCH", {}, 0},
      {u"NAME-CITY", {}, 0},
      {u"", {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<int> numbers;
    std::vector<std::u16string> names;
    int caseFlag = -1;
    ParseKeyFieldList(c.text, numbers, names, caseFlag, People());
    EXPECT_EQ(numbers, c.numbers) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(names.size(), c.numbers.size());
    if (!c.numbers.empty()) {
      EXPECT_EQ(caseFlag, c.caseFlag);
    }
  }
  EXPECT_EQ(BuildKeyExpression({u"NAME", u"AGE", u"BORN"}, People()), u"NAME+STR(AGE)+DTOS(BORN)");
  // A lone date field stays bare; DTOS and STR appear only when fields are joined.
  EXPECT_EQ(BuildKeyExpression({u"BORN"}, People()), u"BORN");
}

}  // namespace
}  // namespace vorn::data
