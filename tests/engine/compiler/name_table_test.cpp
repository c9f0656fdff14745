/*
 * Checks the table that gives names their numeric ids: case folding, the cut at 110 characters,
 * growth of the entry area, its upper bound, reset and class-qualified names. The table is global,
 * so the fixture rebuilds it before and after each test; ids then start from 0, which the tests
 * count on. The last test turns free text into identifiers and needs no fixture.
 */
#include "engine/compiler/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler/pools.h"
#include "engine/interp/exceptions.h"
#include "host/os/global_memory.h"

namespace vorn {
namespace {

// A table as at start-up: the entry area not yet allocated.
void FreshNameTable() {
  NameTable& t = TheNameTable();
  GlobalUnlockFree(t.entries);
  t.entries = nullptr;
  t.capacity = 0;
  t.areaBytes = 0x4000;
  InitNameTable();
}

class NameTableTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshNameTable(); }
  void TearDown() override { FreshNameTable(); }
};

std::u16string Name(int i) {
  std::u16string s = u"N";
  for (char c : std::to_string(i)) s += static_cast<char16_t>(c);
  return s;
}

TEST_F(NameTableTest, InterningIsCaseInsensitive) {
  const uint16_t a = NameTableInternSz(u"abc");
  EXPECT_EQ(NameTableInternSz(u"ABC"), a);
  // The length cuts the text to "aBc".
  EXPECT_EQ(NameTableIntern(u"aBcdef", 3), a);
  EXPECT_EQ(std::u16string(NameTableText(a)), u"ABC");
  EXPECT_EQ(NameTableFind(u"AbC"), a);
  EXPECT_EQ(NameTableFind(u"abcd"), -1);
  EXPECT_NE(NameTableInternSz(u"abd"), a);
  // Exact interning does not upper-case: another name.
  EXPECT_NE(NameTableInternExact(u"abc"), a);
}

TEST_F(NameTableTest, IdsAreHandedOutInOrderAndEntriesStartClean) {
  EXPECT_EQ(NameTableInternSz(u"FIRST"), 0);
  EXPECT_EQ(NameTableInternSz(u"SECOND"), 1);
  const NameEntry* e = NameTableEntry(1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->aliasArea, -1);
  EXPECT_EQ(e->variable, nullptr);
  EXPECT_EQ(e->procedure, nullptr);
  EXPECT_EQ(NameTableEntry(2), nullptr);
}

TEST_F(NameTableTest, OverlongTextsAreNeverFound) {
  const std::u16string long111(111, u'Q');
  const uint16_t id = NameTableIntern(long111.data(), long111.size());
  // Interning keeps 110 characters; finding the 111-character text fails.
  EXPECT_EQ(std::u16string(NameTableText(id)), std::u16string(110, u'Q'));
  EXPECT_EQ(NameTableFind(long111.c_str()), -1);
  EXPECT_EQ(NameTableFind(std::u16string(110, u'q').c_str()), id);
}

// The first area of 0x3FF0 = 16368 bytes holds 744 entries of 22 bytes. The 745th name adds 0x4000
// bytes, which raises the capacity to 32752 / 22 = 1488.
TEST_F(NameTableTest, FirstGrowthAtThe745thNameKeepsEarlierIds) {
  const NameTable& t = TheNameTable();
  EXPECT_EQ(t.capacity, 0x3FF0 / kNameEntryBytes);  // 744
  for (int i = 0; i < 744; ++i) ASSERT_EQ(NameTableIntern(Name(i).data(), Name(i).size()), i);
  EXPECT_EQ(t.capacity, 744);
  EXPECT_EQ(t.freeHead, -1);
  EXPECT_EQ(NameTableIntern(Name(744).data(), Name(744).size()), 744);
  EXPECT_EQ(t.capacity, (0x3FF0 + 0x4000) / kNameEntryBytes);
  EXPECT_EQ(t.areaBytes, 0x3FF0 + 0x4000);
  // Steps of 93 end exactly on 744, so both the first id and the newest are checked.
  for (int i = 0; i <= 744; i += 93) {
    EXPECT_EQ(std::u16string(NameTableText(static_cast<uint16_t>(i))), Name(i));
    EXPECT_EQ(NameTableFind(Name(i)), i);
  }
}

// 40000 different names are more than the table takes, so the loop must end in error 216; names
// stored before that remain readable.
TEST_F(NameTableTest, TheTableStopsAt32767Entries) {
  try {
    for (int i = 0; i < 40000; ++i) NameTableIntern(Name(i).data(), Name(i).size());
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 216);
  }
  EXPECT_EQ(NameTableCount(), TheNameTable().capacity);
  EXPECT_LE(TheNameTable().capacity, 32767);
  EXPECT_EQ(std::u16string(NameTableText(32000)), Name(32000));
}

TEST_F(NameTableTest, ResetDropsEveryName) {
  NameTableInternSz(u"GONE");
  InitNameTable();
  EXPECT_EQ(NameTableFind(u"GONE"), -1);
  EXPECT_EQ(NameTableCount(), 0);
  EXPECT_EQ(NameTableInternSz(u"NEW"), 0);
}

TEST_F(NameTableTest, ClassQualifiedNames) {
  const uint16_t cls = NameTableInternSz(u"Form1");
  const uint16_t member = NameTableInternSz(u"Init");
  // Looking up a qualified name does not create it.
  EXPECT_EQ(NameTableFindQualified(cls, member), -1);
  const uint16_t q = NameTableInternQualified(cls, member);
  EXPECT_EQ(std::u16string(NameTableText(q)), u"FORM1::INIT");
  EXPECT_EQ(NameTableFindQualified(cls, member), q);
}

// A blank is dropped and the letter after it raised, while a leading digit or another sign becomes
// "_": "2nd Total $" turns into "_ndTotal_". Other letters become small, and the result is cut to
// 31 characters.
TEST(NameTableText, IdentifiersFromAnyText) {
  struct Case { std::u16string in, out; };
  const std::vector<Case> cases = {
      {u"", u""},
      {u"first name", u"firstName"},
      {u"2nd Total $", u"_ndTotal_"},
      {u"Customer-ID", u"customer_id"},
      {u"~x y", u"~xY"},
      {std::u16string(40, u'a'), std::u16string(31, u'a')},
  };
  // c is a copy, because TextToIdentifier changes its argument.
  for (Case c : cases) {
    TextToIdentifier(c.in);
    EXPECT_EQ(c.in, c.out);
  }
  EXPECT_EQ(IsIdentifier(u"_a1"), 1);
  EXPECT_EQ(IsIdentifier(u"~a"), 1);
  EXPECT_EQ(IsIdentifier(u"a~"), 0);
  EXPECT_EQ(IsIdentifier(u"1a"), 0);
  EXPECT_EQ(IsIdentifier(u"\u00e9t\u00e9"), 1);
}

}  // namespace
}  // namespace vorn
