// The entry-field picture engine: templates from pictures and values, the
// keystroke test under the cursor, the commit back to raw text, and the
// entered date's digits.
#include "controls/edit/entry_context.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/builtins/display_picture.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/value.h"
#include "platform/locale.h"

namespace vorn {
namespace {

class EntryContextTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = GetSetState(); }
  void TearDown() override {
    GetSetState() = saved;
    CodePageFlags = savedFlags;
    SetEntryInsertState(true);
  }
  SetState saved;
  uint32_t savedFlags = CodePageFlags;
};

EntryValueInfo ValueOf(uint8_t type) {
  EntryValueInfo v;
  v.type = type;
  v.flags = TypeFlags(type);
  return v;
}

// Types keys as the edit window does in overwrite state: literal places are
// stepped over, an accepted key replaces the character under the cursor.
std::u16string Type(CEntryContext& e, std::u16string_view keys) {
  if (e.text.size() < e.templ.size()) e.text.resize(e.templ.size(), u' ');
  for (char16_t key : keys) {
    while (e.IsLiteralAt(e.cursor)) ++e.cursor;
    char16_t c = key;
    if (e.AcceptKey(c)) e.text[static_cast<size_t>(e.cursor++)] = c;
  }
  return e.text;
}

TEST_F(EntryContextTest, PicturesGiveTemplatesFunctionsAndTyping) {
  SetEntryInsertState(false);
  CEntryContext e;
  e.SetPicture(u"@R 999-999");
  EXPECT_EQ(e.templ, u"999-999");
  EXPECT_EQ(e.functions, u"R");
  e.text = u"   -   ";  // the display shows the literals in place
  EXPECT_EQ(Type(e, u"1a23456"), u"123-456");
  EXPECT_EQ(e.UnformatText(e.text), u"123456");
  EXPECT_EQ(e.lastEditPosition, 5);

  // "!" as a function builds an all-"X" template of the field's width;
  // "@!" as a picture moves the code into the functions and builds none.
  CEntryContext upper;
  upper.SetWidth(4);
  upper.SetFunctions(u"!");
  EXPECT_FALSE(upper.BuildDefaultTemplate(u""));
  EXPECT_EQ(upper.templ, u"XXXX");
  EXPECT_EQ(Type(upper, u"ab1c"), u"AB1C");
  CEntryContext atBang;
  atBang.SetPicture(u"@!");
  EXPECT_EQ(atBang.functions, u"!");
  EXPECT_EQ(atBang.templ, u"");
  EXPECT_EQ(atBang.noPicture, 0);
  atBang.SetFunctions(u"z");
  atBang.SetPicture(u"@! 99");  // set again: the codes do not pile up
  EXPECT_EQ(atBang.functions, u"Z!");
  EXPECT_EQ(atBang.templ, u"99");

  // Logical positions: L takes T, F and the words' letters; Y only the words'.
  CEntryContext logical;
  logical.templ = u"LY";
  logical.text = u"  ";
  char16_t c = u't';
  EXPECT_TRUE(logical.AcceptCharAt(c));
  EXPECT_EQ(c, u'T');
  logical.cursor = 1;
  c = u'T';
  EXPECT_FALSE(logical.AcceptCharAt(c));
  EXPECT_EQ(c, u' ');  // a refused key gives back the character in place
  c = u'y';
  EXPECT_TRUE(logical.AcceptCharAt(c));
  EXPECT_EQ(c, u'Y');
}

TEST_F(EntryContextTest, SplitEntryPictureCases) {
  struct Case {
    std::u16string picture;
    std::u16string picture2;
    std::u16string functions;
    int scroll;
  } cases[] = {
      {u"XXX", u"XXX", u"", 0},                 // no "@": unchanged
      {u"@S12 xx!", u"XX!", u"S12", 12},        // scroll width, template upper-cased
      {u"@S123456", u"", u"S123456", 12345},   // at most five digits make the number
      {u"@SZ 99", u"99", u"Z", 0},              // "S" without a number is dropped
      {u"@!R (999) x", u"(999) X", u"!R", 0},   // "R" ends the list
      {u"@DZ 999", u"99/99/99", u"D", 0},       // "D" gives the date picture and ends the list
  };
  for (const Case& k : cases) {
    std::u16string picture = k.picture, functions;
    EXPECT_EQ(SplitEntryPicture(picture, functions), k.scroll) << std::string(k.picture.begin(), k.picture.end());
    EXPECT_EQ(picture, k.picture2);
    EXPECT_EQ(functions, k.functions);
  }
}

TEST_F(EntryContextTest, DatePictureFollowsCenturyFormatAndMark) {
  SetState& set = GetSetState();
  EXPECT_EQ(MakeDatePicture(), u"99/99/99");
  set.switches[kSetCentury] = 1;
  set.dateFormat = kDateYmd;
  set.dateSeparator = u'-';
  EXPECT_EQ(MakeDatePicture(), u"9999-99-99");
  set.dateFormat = kDateGerman;
  set.dateSeparator = u'.';
  EXPECT_EQ(MakeDatePicture(), u"99.99.9999");
  CEntryContext e;
  e.SetPicture(u"@E");
  EXPECT_EQ(e.templ, u"99.99.9999");
}

TEST_F(EntryContextTest, DefaultTemplatesByValueKind) {
  CEntryContext number;
  number.value = ValueOf(kTypeNumber);
  number.BuildDefaultTemplate(u"1234.50");
  EXPECT_EQ(number.templ, u"9999.99999999");  // 10 + SET DECIMALS 2 + 1
  number.BuildDefaultTemplate(u"   12");
  EXPECT_EQ(number.templ, u"9999999999");

  CEntryContext logical;
  logical.value = ValueOf(kTypeLogical);
  logical.BuildDefaultTemplate(u"true");
  EXPECT_EQ(logical.templ, u"LXXXX");

  CEntryContext field;  // a numeric field of 6 with 2 decimals
  field.value = ValueOf(7);
  field.value.linked = field.value.hasField = true;
  field.value.fieldLength = 6;
  field.value.fieldDecimals = 2;
  field.BuildDefaultTemplate(u"  0.00");
  EXPECT_EQ(field.templ, u"999.99");

  CEntryContext hashes;
  hashes.SetWidth(3);
  hashes.SetFunctions(u"#");
  hashes.BuildDefaultTemplate(u"");
  EXPECT_EQ(hashes.templ, u"###");

  CEntryContext date;
  date.value = ValueOf(kTypeDate);
  EXPECT_TRUE(date.BuildDefaultTemplate(u"  /  /  "));
  EXPECT_EQ(date.templ, u"99/99/99");

  CEntryContext object;
  object.value = ValueOf(kTypeObject);
  object.BuildDefaultTemplate(u"object");
  EXPECT_EQ(object.templ, u"");
}

TEST_F(EntryContextTest, NumbersAreTypedFromTheRightInInsertState) {
  CEntryContext e;
  e.value = ValueOf(kTypeNumber);
  e.SetPicture(u"999.99");
  EXPECT_EQ(e.numericMode, 1);
  e.text = u"   .00";
  e.cursor = 3;
  char16_t c = u'1';
  int at = -1;
  EXPECT_TRUE(e.AcceptKey(c, &at));
  EXPECT_EQ(at, 2);  // the digit goes left of the point
  e.cursor = 0;      // left of the number: moved to its first character
  c = u'2';
  EXPECT_TRUE(e.AcceptKey(c, &at));
  EXPECT_EQ(e.cursor, 3);
  e.cursor = 4;      // in the decimals: tested in place
  EXPECT_TRUE(e.AcceptKey(c, &at));
  EXPECT_EQ(at, 4);
  e.text = u"123.00";  // no room on the left
  e.cursor = 3;
  c = u'4';
  EXPECT_FALSE(e.AcceptKey(c, &at));
  c = u'x';
  e.text = u"   .00";
  EXPECT_FALSE(e.AcceptKey(c, &at));
  EXPECT_EQ(c, u' ');
}

TEST_F(EntryContextTest, PlacesOutsideTheTextAreRefused) {
  CEntryContext e;
  e.value = ValueOf(kTypeNumber);
  e.SetPicture(u"999");
  struct Case {
    std::u16string text;
    int cursor;
    bool insert;
  } cases[] = {{u"", 0, true}, {u"", 5, true}, {u"   ", -3, false}, {u"   ", 9, false}, {u" 1", 9, true}};
  for (const Case& k : cases) {
    SetEntryInsertState(k.insert);
    e.text = k.text;
    e.cursor = k.cursor;
    char16_t c = u'1';
    int at = -1;
    const bool accepted = e.AcceptKey(c, &at);
    EXPECT_TRUE(!accepted || (at >= 0 && at < 3)) << k.cursor;
    EXPECT_EQ(e.text, k.text);
  }
}

TEST_F(EntryContextTest, InputMethodModesOfK) {
  CodePageFlags |= kCodePageJapanese | kCodePageDbcs;
  struct Case {
    std::u16string functions;
    int mode;
  } cases[] = {{u"K4", 0x85}, {u"K5", 0x84}, {u"K0", 0}, {u"K1", 0x81}, {u"K6", 0x86}, {u"K9", -1}};
  for (const Case& k : cases) {
    CEntryContext e;
    e.SetFunctions(k.functions);
    EXPECT_EQ(e.inputMethodMode, k.mode) << k.mode;
  }
  CEntryContext number;  // numbers are typed with the input method off
  number.value = ValueOf(kTypeInteger);
  number.SetFunctions(u"P3");
  EXPECT_EQ(number.inputMethodMode, 0);
  EXPECT_EQ(number.phoneticCode, 3);
}

TEST_F(EntryContextTest, CommitTexts) {
  struct Case {
    std::u16string functions;
    char16_t point, separator;
    std::u16string text;
    std::u16string raw;
  } cases[] = {
      {u"(", u'.', u',', u"(  12.00)", u"-12.00"},
      {u"(", u'.', u',', u"   12.00 ", u"12.00"},
      {u"X", u'.', u',', u"12.00 DB", u"-12.00"},
      {u"C", u'.', u',', u"12.00 CR", u"12.00"},
      {u"", u',', u'.', u"1.234,50", u"1234.50"},
      {u"", u'.', u',', u"$1,234.50", u"1234.50"},
      {u"", u'.', u',', u"**12.50", u"12.50"},
  };
  for (const Case& k : cases) {
    GetSetState().point = k.point;
    GetSetState().separator = k.separator;
    CEntryContext e;
    e.value = ValueOf(kTypeNumber);
    e.SetFunctions(k.functions);
    EXPECT_EQ(e.UnformatText(k.text), k.raw) << std::string(k.text.begin(), k.text.end());
  }
  CEntryContext character;  // a character value is left alone without "R"
  character.SetPicture(u"999-999");
  EXPECT_EQ(character.UnformatText(u"123-456"), u"123-456");
}

TEST_F(EntryContextTest, EnteredDatesGiveTheirDigits) {
  SetState& set = GetSetState();
  set.dateFormat = kDateAmerican;
  set.epoch = 1950;
  set.epochLowDigits = 50;
  set.epochCentury = 1900;
  struct Case {
    bool century;
    std::u16string text;
    std::string record;
    bool blank;
  } cases[] = {
      {false, u"02/01/49", "20490201", false},
      {false, u"02/01/51", "19510201", false},
      {false, u"2 /1 /5 ", "20050201", false},   // parts typed short are right-aligned
      {false, u"  /  /  ", "00000000", true},
      {true, u"02/01/1999", "19990201", false},
      {true, u"02/01/49  ", "20490201", false},  // two year digits in a four-digit place
      {true, u"02/01/0044 BC", "00440201B", false},
  };
  for (const Case& k : cases) {
    set.switches[kSetCentury] = k.century ? 1 : 0;
    char record[10];
    EXPECT_EQ(DateTextToDigits(k.text, record), k.blank);
    EXPECT_EQ(std::string(record), k.record) << std::string(k.text.begin(), k.text.end());
  }
}

}  // namespace
}  // namespace vorn
