/*
 * Builds old binary files in memory and checks the code each parser returns, 0 for success and
 * another number for a refusal. Condition files go through two steps: ParseConditionFile fills a
 * list of conditions, and MakeConditionFilter turns that list into filter text, asking KindOf for
 * the kind of each field. Label and report files start as a zero-filled image with a few bytes
 * set, which must parse before single changes to it are tried.
 */
#include "engine/interp/legacy_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

using namespace std::string_literals;

// One condition of a query condition file: two unused bytes, the field, the
// comparison code, an unused byte, the value, the grouping and connector code.
std::string Condition(const std::string& field, int code, const std::string& value, int connector) {
  // The s suffix keeps the two leading zero bytes; as a plain C string the literal would end at
  // the first one and add nothing.
  return "\0\0"s + field + '\0' + static_cast<char>(code) + '\0' + value + '\0' + static_cast<char>(connector);
}

// The count is one digit character, so two conditions start with byte 3 and '2', and the
// conditions follow with nothing between them.
std::string ConditionFile(const std::vector<std::string>& conditions) {
  std::string b = "\3"s + static_cast<char>('0' + conditions.size());
  for (const std::string& c : conditions) b += c;
  return b;
}

// The table of the examples: NAME character, AGE numeric, BORN date, OK
// logical, NOTE memo.
int KindOf(std::u16string_view field) {
  // Names match in upper case although the files below hold them in lower case. The -1 for an
  // unknown field is what leads to result 40 for CITY.
  if (field == u"NAME") return 25;
  if (field == u"AGE") return 21;
  if (field == u"BORN") return 24;
  if (field == u"OK") return 23;
  if (field == u"NOTE") return 26;
  return -1;
}

struct FilterCase {
  std::vector<std::string> conditions;
  std::u16string text;
};

TEST(ConditionFilesTest, ConditionsBecomeTheFilterText) {
  // In the last byte, 1 to 4 give .AND., .OR., .AND..NOT. and .OR..NOT., while 0x40 opens a group
  // and 0x10 closes one: 0x41 on AGE<30 yields "(AGE<30.AND.". A date literal is wrapped in CTOD,
  // but DATE() is kept as it stands. Code 14 on a character field gives empty text and still
  // returns 0.
  const FilterCase cases[] = {
      {{}, u""},
      {{Condition("name", 2, "ABC", 0)}, u"AT(ABC,NAME)=1"},
      {{Condition("age", 10, "30", 1), Condition("age", 13, "40", 0)}, u"AGE>30.AND.AGE<=40"},
      {{Condition("age", 0, "30", 4), Condition("name", 7, "'B'", 0)}, u"AGE=30.OR..NOT.AT('B',NAME)=0"},
      {{Condition("age", 12, "30", 0x41), Condition("name", 4, "'N'", 0x10)},
       u"(AGE<30.AND.RIGHT(TRIM(NAME),LEN('N'))='N')"},
      {{Condition("born", 11, "01/02/2024", 2), Condition("born", 0, "DATE()", 0)},
       u"BORN>=CTOD(\"01/02/2024\").OR.BORN=DATE()"},
      {{Condition("ok", 1, "", 3), Condition("ok", 0, "x", 0)}, u".NOT.OK.AND..NOT.OK"},
      {{Condition("age", 5, "+1", 0)}, u"AGE+1"},
      {{Condition("name", 14, "x", 0)}, u""},
  };
  for (const FilterCase& c : cases) {
    std::vector<QueryCondition> conditions;
    ASSERT_EQ(ParseConditionFile(ConditionFile(c.conditions), conditions), 0u);
    std::u16string text, name;
    EXPECT_EQ(MakeConditionFilter(conditions, KindOf, 1000, text, name), 0u);
    EXPECT_EQ(text, c.text);
  }
}

TEST(ConditionFilesTest, FieldsAreCheckedAndTheTextIsBounded) {
  std::vector<QueryCondition> conditions;
  std::u16string text, name;
  ASSERT_EQ(ParseConditionFile(ConditionFile({Condition("city", 0, "'X'", 0)}), conditions), 0u);
  EXPECT_EQ(MakeConditionFilter(conditions, KindOf, 1000, text, name), 40u);
  EXPECT_EQ(name, u"CITY");
  // The same list is parsed into again, so the old conditions must be replaced: a CITY left in
  // front would give 40 again instead of 26.
  ASSERT_EQ(ParseConditionFile(ConditionFile({Condition("note", 0, "'X'", 0)}), conditions), 0u);
  EXPECT_EQ(MakeConditionFilter(conditions, KindOf, 1000, text, name), 26u);
  EXPECT_EQ(name, u"NOTE");
  const std::string value(255, '1');
  // The room of a value is counted twice before it is written.
  std::vector<std::string> many(3, Condition("age", 0, value, 1));
  // Each "AGE=", value and ".AND." takes 264 characters. Before the third value 528 are used, and
  // 2 * 255 more makes 1038, past the limit of 1000, although the finished text would stay below
  // 800. With two conditions the sum is 264 + 510, which fits.
  ASSERT_EQ(ParseConditionFile(ConditionFile(many), conditions), 0u);
  EXPECT_EQ(MakeConditionFilter(conditions, KindOf, 1000, text, name), 18u);
  many.pop_back();
  ASSERT_EQ(ParseConditionFile(ConditionFile(many), conditions), 0u);
  EXPECT_EQ(MakeConditionFilter(conditions, KindOf, 1000, text, name), 0u);
}

TEST(ConditionFilesTest, DamagedFilesAreRefused) {
  const std::string good = ConditionFile({Condition("age", 0, "1", 1), Condition("name", 0, "'A'", 0)});
  // '/' is the character just before '0', so it reads as a count of -1. The 9-byte cut ends right
  // after the comparison code of the first condition.
  const std::string damaged[] = {
      "",
      "\2" + good.substr(1),                                       // format mark
      "\3" "8",                                                     // count past 7
      "\3/",                                                        // count below 0
      ConditionFile({Condition("longername1", 0, "1", 0)}),        // an 11-byte name
      ConditionFile({Condition("age", 0, std::string(256, '1'), 0)}),  // a 256-byte value
      good.substr(0, good.size() - 1),                              // the last connector missing
      good.substr(0, 9),                                            // cut inside a condition
      "\3" "1\0\0age"s,                                             // a name without its 0 byte
  };
  for (const std::string& b : damaged) {
    std::vector<QueryCondition> conditions;
    EXPECT_EQ(ParseConditionFile(b, conditions), 18u) << b.size();
  }
}

TEST(LegacyFormFilesTest, DamagedDefinitionsGetTheirFamilysError) {
  LabelFileDefinition label;
  std::string lbl(kLabelFileSize, '\0');
  lbl[0] = 2;
  lbl[71] = 1;  // one across
  lbl[1033] = 2;
  EXPECT_EQ(ParseLabelFile(lbl, label), 0u);
  EXPECT_EQ(ParseLabelFile(lbl.substr(0, 1033), label), 14u);
  // The length is unchanged here and just the first 16 bytes differ, which separates a foreign
  // file (15) from a damaged one (14).
  EXPECT_EQ(ParseLabelFile("Tazra IV Generic" + lbl.substr(16), label), 15u);
  std::string heightPast = lbl;
  heightPast[61] = 17;
  EXPECT_EQ(ParseLabelFile(heightPast, label), 14u);

  ReportFileDefinition report;
  std::string frm(kReportFileSize, '\0');
  frm[0] = 2;
  frm[1988] = 2;
  frm[1974] = 80;  // page width
  // Two 0xFF bytes read as a signed 16-bit -1, the value the title check below expects.
  for (int at : {1964, 1966, 1968, 1970, 1972}) frm[at] = frm[at + 1] = '\xFF';
  EXPECT_EQ(ParseReportFile(frm, report), 0u);
  EXPECT_EQ(report.title, -1);
  EXPECT_EQ(ParseReportFile(frm.substr(0, 1989), report), 19u);
  EXPECT_EQ(ParseReportFile("Tazra IV Generic" + frm.substr(16), report), 13u);
  std::string offsetPast = frm;
  // The low byte comes first: 0xA0 is 160, and 5 * 256 + 160 = 1440.
  offsetPast[114] = '\xA0';  // text 0 at offset 1440
  offsetPast[115] = 5;
  EXPECT_EQ(ParseReportFile(offsetPast, report), 19u);
  std::string widthZero = frm;
  widthZero[1982] = 1;  // one column of width 0
  EXPECT_EQ(ParseReportFile(widthZero, report), 19u);
}

}  // namespace
}  // namespace vorn
