// The language registry and keyword lookup of the engine table: fixed slots
// and chain ids, release hooks, hashing with shared home slots, case rules,
// and tables built from a keyword definition text.
#include "editor/kernel/keyword_languages.h"
#include "tests/editor/kernel/kernel_fixture.h"
#include "tests/editor/kernel/stream_host.h"

namespace vorn::editor::test {
namespace {

int g_released = 0;
void CountRelease(LanguageRecord*) { ++g_released; }

// The length is passed with the word. A match gives the class of its table; a word found in no
// table gives 3.
int Find(LanguageRecord* record, const char16_t* word) {
  return Engine::LookupKeyword(record, word, static_cast<int16_t>(std::u16string(word).size()));
}

// These tests need only the entry table, so no kernel is made and k stays null; the fixture's
// destructor releases the table.
class LanguageTest : public KernelTest {
 protected:
  LanguageTest() { api = NewApi(); }
};

TEST_F(LanguageTest, DefiningAnIdAgainReleasesTheFirstDefinitionOnce) {
  g_released = 0;
  LanguageRecord* first = api->defineLanguage(&CountRelease, nullptr, nullptr, nullptr, 0, 3, api);
  ASSERT_EQ(first, &api->languages[3]);
  EXPECT_EQ(api->isLanguageDefined(3, api), 3);
  EXPECT_EQ(api->isLanguageDefined(4, api), 0);
  // Id 0 counts as defined without any definition and answers 1, whereas other ids answer with
  // themselves or 0.
  EXPECT_EQ(api->isLanguageDefined(0, api), 1);
  api->defineLanguage(nullptr, nullptr, nullptr, nullptr, 0, 3, api);
  EXPECT_EQ(g_released, 1);
}

TEST_F(LanguageTest, NewIdsLiveInTheChainAndAreEnumeratedAfterTheFixedSlots) {
  // The fixed slots take ids 0 to 7, so the first new id is 8.
  EXPECT_EQ(api->newLanguageId(api), 8);
  EXPECT_EQ(api->newLanguageId(api), 9);
  api->defineLanguage(nullptr, nullptr, nullptr, nullptr, 0, 9, api);
  api->defineLanguage(nullptr, nullptr, nullptr, nullptr, 0, 2, api);
  EXPECT_EQ(api->isLanguageDefined(9, api), 9);
  // Handing out an id does not define it: 8 was never passed to defineLanguage and is not found.
  EXPECT_EQ(api->findLanguage(api, 8), nullptr);
  std::vector<int> seen;
  api->enumLanguages(&seen, [](void* user, LanguageRecord* r) {
    static_cast<std::vector<int>*>(user)->push_back(r->id);
    // Returning 0 lets the enumeration go on. Id 2 is seen first although 9 was defined before it.
    return 0;
  }, api);
  EXPECT_EQ(seen, (std::vector<int>{2, 9}));
}

TEST_F(LanguageTest, LookupByCaseRuleSharedHomeSlotsAndLengths) {
  // "AB" and "BA" share a home slot (the same character sum); "ZZZ" is longest.
  KeywordEntry folded[] = {{-1, 0, u"AB"}, {-1, 0, u"BA"}, {-1, 0, u"IF"}};
  KeywordEntry exact[] = {{-1, 0, u"ZZZ"}};
  // 100 and 0 are start values for the shortest and longest keyword, and defineLanguage replaces
  // them with the real lengths. The 0 or 1 after them selects any case or exact case, and the last
  // number is the class a match returns.
  KeywordTable tables[] = {{folded, 3, 100, 0, 0, 5}, {exact, 1, 100, 0, 1, 6}};
  LanguageRecord* r = api->defineLanguage(nullptr, nullptr, nullptr, tables, 2, 1, api);
  EXPECT_EQ(Find(r, u"AB"), 5);
  EXPECT_EQ(Find(r, u"ba"), 5);  // through the chain, in any case
  EXPECT_EQ(Find(r, u"iF"), 5);
  EXPECT_EQ(Find(r, u"ZZZ"), 6);
  EXPECT_EQ(Find(r, u"zzz"), 3);  // exact case: only the stored form
  EXPECT_EQ(Find(r, u"ABCDEFGH"), 3);
  EXPECT_EQ(Find(r, u"CA"), 3);
  EXPECT_EQ(tables[0].shortest, 2);
  EXPECT_EQ(tables[1].longest, 3);
}

TEST_F(LanguageTest, AKeywordTextBuildsOneTablePerSection) {
  StreamSlot& s = g_streamSlots[1];
  s = StreamSlot{};
  s.narrow = true;
  // Reading seven bytes at a time makes section names and keywords fall across the borders between
  // reads.
  s.chunk = 7;
  // The text mixes both kinds of line end, indented words, a blank line and a line before the
  // first section; none of these may add a keyword.
  s.bytes = "ignored\r\n[words]\r\n  IF\n\tELSE\r\n\r\n[empty]\n[types]\nINT\n" + std::string(80, 'L') + "\n";
  const char* names[] = {"[words]", "[types]", "[empty]"};
  const uint8_t classes[] = {10, 11, 12};
  KeywordTable* tables = nullptr;
  uint8_t count = 0;
  ASSERT_EQ(api->loadKeywordFile(&tables, &count, 0, classes, names, 3, 1, &SlotReader, api), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(tables[0].count, 2);
  EXPECT_EQ(tables[0].colorClass, 10);
  // Tables come in the order of the text, so [empty] is second. The class goes by the matching
  // name, which is why "int" still gets 11 from the third table.
  EXPECT_EQ(tables[1].count, 0);
  EXPECT_EQ(tables[2].count, 2);
  LanguageRecord* r = api->defineLanguage(nullptr, nullptr, nullptr, tables, count, 4, api);
  EXPECT_EQ(Find(r, u"else"), 10);
  EXPECT_EQ(Find(r, u"int"), 11);
  EXPECT_EQ(tables[1].shortest, 100);  // a section without keywords never matches
  std::u16string cut(64, u'L');
  EXPECT_EQ(Find(r, cut.c_str()), 11);  // lines are cut at 64 characters
  api->freeKeywordTables(count, tables, api);
}

// Each pass lets a later allocation fail. Whether loading then succeeds or not, the number of live
// blocks must return to its earlier value, and a failed load must leave the table pointer null.
TEST_F(LanguageTest, AnAllocationFailureInTheTablesIsAnsweredNotDereferenced) {
  for (long failAt = 1; failAt <= 6; ++failAt) {
    StreamSlot& s = g_streamSlots[1];
    s = StreamSlot{};
    s.narrow = true;
    s.bytes = "[a]\nX\n[b]\nY\n";
    const char* names[] = {"[a]", "[b]"};
    const uint8_t classes[] = {1, 2};
    KeywordTable* tables = nullptr;
    uint8_t count = 0;
    long live = FaultingAllocator::live;
    FaultingAllocator::failAt = FaultingAllocator::allocations + failAt;
    int ok = api->loadKeywordFile(&tables, &count, 0, classes, names, 2, 1, &SlotReader, api);
    FaultingAllocator::failAt = 0;
    if (ok) {
      api->freeKeywordTables(count, tables, api);
    } else {
      EXPECT_EQ(tables, nullptr);
    }
    EXPECT_EQ(FaultingAllocator::live, live) << "allocation " << failAt;
  }
}

}  // namespace
}  // namespace vorn::editor::test
