// The inspector's value kinds: style, edit flags and builder of a row of
// each kind (one table), the refinement of the open kinds, enumerated
// entries, typed numbers and logical texts, the type list's names and the
// conversions of a type change.
#include "design/inspector/inspector_values.h"

#include <gtest/gtest.h>

#include "engine/builtins/set_state.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

// Checks the inspector's value functions without any window: a test fills variables with typed
// values, passes them to a function and compares the kind, style, text or converted value that
// comes back. The interpreter is started once for the whole suite, before the first test builds a
// value. Tests that parse numbers change the decimal point in the shared set state and put the old
// one back afterwards.
class InspectorValues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
};

// Ties a variable's Init and Release to a scope. Tables that point at a cell's v rely on the cell
// being declared before them and outliving them.
struct Cell {
  CVar v{};
  Cell() { v.Init(); }
  ~Cell() { v.Release(); }
};

TEST_F(InspectorValues, EachKindHasItsStyleFlagsAndBuilder) {
  Cell integer, logical, text, date, stamp, time, object, nullObject, block;
  integer.v.SetInt(7);
  logical.v.SetLogical(1);
  text.v.SetString(u"abc");
  date.v.SetDate(2460000);
  stamp.v.SetDateTime(2460000, 3600000);
  time.v.SetTime(3600000);
  // Nulls carry a type of their own. This one is a null object, the value of a reference that
  // refers to nothing.
  nullObject.v.SetFixedString(kTypeNullObject, 0);
  // Rows that differ in one input show its effect: the read-only flag turns a string from the text
  // style with 0x843 into display-only with no flags, and the reference list flag turns 0x03 into
  // 0x443.
  struct Case {
    int kind;
    uint32_t flags;
    const VarType* value;
    int page;
    bool recent;
    int style;
    uint16_t editFlags;
  } cases[] = {
      {kRowKindInteger, 0, &integer.v, 0, false, kStyleNumber, 0x05},
      {kRowKindLogical, 0, &logical.v, 0, false, kStyleLogical, 0xC3},
      {kRowKindString, 0, &text.v, 0, false, kStyleText, 0x843},
      {kRowKindString, kMemberReadOnly, &text.v, 0, false, kStyleDisplayOnly, 0x00},
      {kRowKindColor, 0, &text.v, 0, false, kStyleText, 0x843},
      {kRowKindEnumerated, 0, &integer.v, 0, false, kStyleList, 0xC3},
      {kRowKindDate, 0, &date.v, 0, false, kStyleDate, 0x09},
      {kRowKindDateTime, 0, &stamp.v, 0, false, kStyleDateTime, 0x11},
      {kRowKindTime, 0, &time.v, 0, false, kStyleTime, 0x21},
      {kRowKindObjectRef, 0, &nullObject.v, 0, false, kStyleReference, 0x03},
      {kRowKindObjectRef, kMemberReferenceList, &nullObject.v, 0, false, kStyleReference, 0x443},
      {kRowKindEvent, 0, &logical.v, 1, false, kStyleText, 0x943},
      {kRowKindName, 0, &text.v, 0, true, kStyleText, 0x243},
      {kRowKindString, kMemberLiveTyping | kMemberDesignDisplayOnly, &text.v, 0, false, kStyleDisplayOnly, 0},
      {kRowKindHidden, 0, &text.v, 0, false, kStyleNone, 0},
      {kRowKindNever, 0, &text.v, 0, false, kStyleNone, 0},
      {kRowKindCodeblock, 0, &text.v, 0, false, kStyleDisplayOnly, 0x840},
      {16, 0, &text.v, 0, false, kStyleText, 0x03},  // kinds 16 and 17 get no empty builder button
  };
  for (const Case& c : cases) {
    RowFacts facts;
    // The row's kind and the member's kind are the same here, so the table does not cover a
    // refined kind. Design mode is on for all the rows.
    facts.kind = facts.memberKind = c.kind;
    facts.memberFlags = c.flags;
    facts.value = c.value;
    facts.page = c.page;
    facts.designMode = true;
    facts.hasRecentTexts = c.recent;
    EXPECT_EQ(RowEditStyle(facts), c.style) << "kind " << c.kind << " flags " << c.flags;
    EXPECT_EQ(RowEditFlags(facts), c.editFlags) << "kind " << c.kind << " flags " << c.flags;
  }
}

TEST_F(InspectorValues, OpenKindsTakeTheKindOfTheValueHeld) {
  Cell logical, number, text, block, stamp, time, date, nullCode;
  logical.v.SetLogical(0);
  number.v.SetDouble(1.5);
  text.v.SetString(u"x");
  stamp.v.SetDateTime(2460000, 5);
  time.v.SetTime(5);
  date.v.SetDate(2460000);
  nullCode.v.SetFixedString(kTypeNullCode, 0);
  EXPECT_EQ(RefineKind(kRowKindAny, logical.v), kRowKindLogical);
  EXPECT_EQ(RefineKind(kRowKindNullable, number.v), kRowKindNumber);
  EXPECT_EQ(RefineKind(kRowKindAny, text.v), kRowKindString);
  EXPECT_EQ(RefineKind(kRowKindAny, stamp.v), kRowKindDateTime);
  EXPECT_EQ(RefineKind(kRowKindAny, time.v), kRowKindTime);
  EXPECT_EQ(RefineKind(kRowKindAny, date.v), kRowKindDate);
  EXPECT_EQ(RefineKind(kRowKindAny, nullCode.v), kRowKindAny);  // display-only
  // Only the open kinds look at the value. A string row keeps its kind even while it holds a
  // logical.
  EXPECT_EQ(RefineKind(kRowKindString, logical.v), kRowKindString);
}

TEST_F(InspectorValues, EnumeratedValuesShowTheirEntry) {
  // Entries end with a zero, and the literal's own closing zero ends the list. The literal is
  // split because \0 followed directly by the digit of "0 - Zero" would be read as one longer
  // octal escape and swallow that digit.
  const char numbered[] = "2 - Two\0" "0 - Zero\0" "-1 - Minus\0";
  const char plain[] = "Left\0Center\0Right\0";
  const auto n = EnumEntries(numbered);
  const auto p = EnumEntries(plain);
  ASSERT_EQ(n.size(), 3u);
  EXPECT_TRUE(EntriesNumbered(n));
  EXPECT_FALSE(EntriesNumbered(p));
  // In a numbered list the value is matched with the number in front of the text, so 2 finds the
  // first entry here.
  EXPECT_EQ(EnumEntryText(n, 2), u"2 - Two");
  EXPECT_EQ(EnumEntryText(n, 0), u"0 - Zero");
  EXPECT_EQ(EnumEntryText(n, -1), u"-1 - Minus");
  // Without numbers the value is the position counted from 0, so 2 is the third entry. Values
  // outside the list, -1 and 3, give an empty text.
  EXPECT_EQ(EnumEntryText(p, 2), u"Right");
  EXPECT_EQ(EnumEntryText(p, -1), u"");
  EXPECT_EQ(EnumEntryText(p, 3), u"");
  EXPECT_EQ(EntryNumber(u"0 - Zero"), 0);
  Cell value;
  value.v.SetInt(2);
  EXPECT_EQ(RowDisplayText(kRowKindEnumerated, value.v, 0, numbered, nullptr), u"2 - Two");
}

TEST_F(InspectorValues, TypedNumbersAndLogicalTexts) {
  SetState& set = GetSetState();
  const char16_t point = set.point;
  // The decimal point belongs to the shared set state, so the old one is kept and put back after
  // the number cases.
  set.point = u',';
  // A whole number becomes an integer and one with a fraction a number. 99999999999 does not fit
  // in 32 bits and is refused. A blank is null where null is allowed and refused elsewhere.
  struct Case {
    const char16_t* text;
    bool nullable;
    bool accepted;
    uint8_t type;
    double value;
  } cases[] = {
      {u"1,5", false, true, kTypeNumber, 1.5},   {u"12", false, true, kTypeInteger, 12},
      {u"99999999999", false, false, 0, 0},      {u" ", true, true, kTypeNull, 0},
      {u" ", false, false, 0, 0},                {u"abc", false, false, 0, 0},
      {u"-3", false, true, kTypeInteger, -3},
  };
  for (const Case& c : cases) {
    Cell out;
    EXPECT_EQ(NumberFromText(c.text, c.nullable, out.v), c.accepted) << std::string(c.text, c.text + 3);
    // A refused text has no type or value to compare.
    if (!c.accepted) continue;
    EXPECT_EQ(out.v.type, c.type);
    if (c.type != kTypeNull) {
      EXPECT_DOUBLE_EQ(out.v.ToDouble(), c.value);
    }
  }
  set.point = point;
  // Unlike numbers, no text is refused: "yes" is not among the words for true and gives false. An
  // empty text is a null logical where null is allowed, otherwise false.
  struct Logical {
    const char16_t* text;
    bool nullable;
    uint8_t type;
    int truth;
  } logicals[] = {
      {u"TRUE", false, kTypeLogical, 1}, {u".t.", false, kTypeLogical, 1}, {u"yes", false, kTypeLogical, 0},
      {u"", true, kTypeNullLogical, 0},  {u"null", true, kTypeNullLogical, 0}, {u"", false, kTypeLogical, 0},
  };
  for (const Logical& c : logicals) {
    Cell out;
    LogicalFromText(c.text, c.nullable, out.v);
    EXPECT_EQ(out.v.type, c.type);
    if (c.type == kTypeLogical) {
      EXPECT_EQ(out.v.Int() != 0, c.truth != 0);
    }
  }
}

TEST_F(InspectorValues, TypeNamesAndTypeChanges) {
  // The names come in a fixed order. Twelve bits are set but ten names come back, so not every bit
  // adds a name.
  EXPECT_EQ(TypeMaskNames(0xFFF), (std::vector<std::u16string>{u"logical", u"numeric", u"date", u"integer",
                                                               u"character", u"object", u"null", u"time",
                                                               u"date-time", u"code block"}));
  // Upper and lower case make no difference, and an unknown name gives 0, which is no type bit.
  EXPECT_EQ(TypeBitFromName(u"NUMERIC"), kTypeBitNumber);
  EXPECT_EQ(TypeBitFromName(u"code block"), kTypeBitCodeblock);
  EXPECT_EQ(TypeBitFromName(u"nothing"), 0u);
  Cell logical;
  logical.v.SetLogical(1);
  // The source is a logical in every case. Asked for a number, it becomes an integer 1 or 0 after
  // the shown text. The change to null depends on the events argument: a null code block with it,
  // a null string without.
  struct Case {
    uint32_t bit;
    const char16_t* shown;
    bool events;
    uint8_t type;
    double value;
  } cases[] = {
      {kTypeBitNumber, u"true", false, kTypeInteger, 1}, {kTypeBitNumber, u"false", false, kTypeInteger, 0},
      {kTypeBitNull, u"true", true, kTypeNullCode, 0},   {kTypeBitNull, u"true", false, kTypeNullString, 0},
      {kTypeBitString, u"true", false, kTypeString, 0},  {kTypeBitInteger, u"true", false, kTypeInteger, 1},
  };
  for (const Case& c : cases) {
    Cell out;
    ASSERT_TRUE(ConvertForTypeChange(c.bit, logical.v, c.shown, c.events, out.v));
    EXPECT_EQ(out.v.type, c.type) << c.bit;
    // The value column counts only for integers; the 0 in the other rows is a filler.
    if (c.type == kTypeInteger) {
      EXPECT_EQ(out.v.Int(), c.value);
    }
  }
  Cell text;
  text.v.SetString(u"2,5");
  SetState& set = GetSetState();
  const char16_t point = set.point;
  // The text "2,5" reads as 2.5 only while the decimal point is a comma.
  set.point = u',';
  Cell number;
  ASSERT_TRUE(ConvertForTypeChange(kTypeBitNumber, text.v, u"2,5", false, number.v));
  EXPECT_EQ(number.v.type, kTypeNumber);
  EXPECT_DOUBLE_EQ(number.v.ToDouble(), 2.5);
  set.point = point;
  // There is no conversion from a text to an object, so the change is refused.
  EXPECT_FALSE(ConvertForTypeChange(kTypeBitObject, text.v, u"x", false, number.v));
}

TEST_F(InspectorValues, NullsShowTheNullWordAndNumbersNoLeadingBlanks) {
  Cell null, integer;
  null.v.SetFixedString(kTypeNullString, 0);
  integer.v.SetInt(42);
  EXPECT_EQ(RowDisplayText(kRowKindString, null.v, 0, nullptr, nullptr), u"null");
  EXPECT_EQ(RowDisplayText(kRowKindInteger, integer.v, 0, nullptr, nullptr), u"42");
  Cell unlinked;
  // An event row that holds a logical false shows an empty text and not the word for false.
  unlinked.v.SetLogical(0);
  EXPECT_EQ(RowDisplayText(kRowKindEvent, unlinked.v, 0, nullptr, nullptr), u"");
}

}  // namespace
}  // namespace vorn
