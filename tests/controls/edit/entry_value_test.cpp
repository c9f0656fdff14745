// An entry field's value over its edit window: what it shows focused and
// not, the commit back to a value (dates in the epoch's window, refused
// dates), maxLength, the full-field test, the edit-state answers and the
// first text of a new field.
#include "controls/edit/entry_value.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/edit/clipboard_text.h"
#include "controls/edit/entry_phonetic.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/objects/date_text.h"
#include "host/os/clipboard.h"
#include "host/os/modal_answers.h"

namespace vorn {
namespace {

class EntryValue : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetSetState();
    value_.Init();
  }
  void TearDown() override {
    value_.Release();
    GetSetState() = saved_;
    SetEntryInsertState(true);
    ClearModalAnswers();
  }
  // A field of the value's kind with a picture, shown focused or not.
  void Show(CStringEdit& edit, std::u16string_view picture, bool focused, bool selectAll = true) {
    edit.value = EntryValueInfoOf(value_);
    edit.SetPicture(picture);
    ShowEntryValue(edit, value_, focused, selectAll);
  }
  SetState saved_;
  CVar value_;
};

TEST_F(EntryValue, ShownFocusedAndNot) {
  // While focused "$" and "*" edit as digits; leaving shows the full picture.
  value_.SetDouble(1234.5);
  CStringEdit focused, left;
  Show(focused, u"$$$,$$9.99", true);
  Show(left, u"$$$,$$9.99", false);
  EXPECT_EQ(focused.text, u"  1,234.50");
  EXPECT_EQ(focused.templ, u"$$$,$$9.99");  // the template itself is kept
  EXPECT_EQ(focused.simplifiedTemplate, 1);
  EXPECT_EQ(left.text, u"$$1,234.50");
  EXPECT_EQ(left.simplifiedTemplate, 0);
  EXPECT_EQ(left.cursor, left.TextLength());  // a numeric field with selectAll keeps its cursor at the end
  // Codes that only decorate are blanked while focused.
  EditingPicture p = SimplifiedPicture(u"999.99", u"(C", true, false);
  EXPECT_EQ(p.functions, u"  ");
  EXPECT_TRUE(p.simplified);
  EXPECT_EQ(SimplifiedPicture(u"$99", u"!", false, true).templ, u"$99");  // the symbol shown after the text

  // selectAll takes a character value without its trailing blanks.
  value_.SetString(u"Ann   ");
  CStringEdit name;
  Show(name, u"", true);
  EXPECT_EQ(name.text, u"Ann" + std::u16string(22, u' '));  // an own value edits in the width of 25
  EXPECT_EQ(name.templ, std::u16string(25, u'X'));
  EXPECT_TRUE(name.HasSelection());
  EXPECT_EQ(name.SelectionLow(), 0);
  EXPECT_EQ(name.SelectionHigh(), 3);
  CStringEdit noSelect;
  Show(noSelect, u"", true, false);
  EXPECT_FALSE(noSelect.HasSelection());
  EXPECT_EQ(noSelect.cursor, 0);
}

TEST_F(EntryValue, CommitConvertsToTheOldType) {
  SetState& set = GetSetState();
  set.dateFormat = kDateAmerican;
  set.switches[kSetCentury] = 0;
  SetEpochYear(1950);
  // Two-digit years fall into the epoch's window.
  value_.InitDate(kBlankDate);
  struct Row {
    const char16_t* typed;
    const char16_t* committed;  // shown with SET CENTURY ON
  } rows[] = {{u"02/01/49", u"02/01/2049"}, {u"02/01/51", u"02/01/1951"}, {u"  /  /  ", u"          "}};
  for (const Row& row : rows) {
    CStringEdit edit;
    Show(edit, u"", false);
    EXPECT_EQ(edit.templ, u"99/99/99");
    edit.ReplaceText(row.typed);
    CVar committed;
    committed.Init();
    ASSERT_TRUE(EntryTextToValue(edit, value_, committed));
    ASSERT_EQ(committed.type, kTypeDate);
    set.switches[kSetCentury] = 1;
    EXPECT_EQ(DateToText(committed.Int()), row.committed);
    set.switches[kSetCentury] = 0;
  }
  // A refused date keeps the text and gives no value.
  CStringEdit wrong;
  Show(wrong, u"", false);
  wrong.ReplaceText(u"02/30/99");
  CVar untouched;
  untouched.Init();
  untouched.SetInt(7);
  EXPECT_FALSE(EntryTextToValue(wrong, value_, untouched));
  EXPECT_EQ(wrong.text, u"02/30/99");
  EXPECT_EQ(untouched.Int(), 7);

  // Numbers come back from their edit text, the marks of the codes read.
  CVar number;
  number.Init();
  number.SetDouble(0);
  CStringEdit amount;
  amount.value = EntryValueInfoOf(number);
  amount.SetPicture(u"@( 999.99");
  amount.ReplaceText(u"( 12.50)");
  CVar committed;
  committed.Init();
  EntryTextAsValue(amount, number, committed);  // reading alone
  EXPECT_DOUBLE_EQ(committed.Num(), -12.5);
  EXPECT_EQ(amount.lastEditPosition, 0);
  ASSERT_TRUE(EntryTextToValue(amount, number, committed));
  EXPECT_DOUBLE_EQ(committed.Num(), -12.5);
}

TEST_F(EntryValue, WidthFullnessAndEditState) {
  CStringEdit edit;
  EXPECT_EQ(SetEntryMaxLength(edit, 5000), 2000);
  EXPECT_EQ(SetEntryMaxLength(edit, 0), 2000);
  EXPECT_EQ(SetEntryMaxLength(edit, -3), 2000);
  EXPECT_EQ(SetEntryMaxLength(edit, 5), 5);

  // Full: a number without blanks; text at the width or the template's end.
  struct Row {
    uint8_t type;
    const char16_t* picture;
    const char16_t* text;
    int cursor;
    bool full;
  } rows[] = {
      {kTypeNumber, u"999", u" 12", 3, false},
      {kTypeNumber, u"999", u"123", 0, true},
      {kTypeString, u"", u"abcde", 5, true},
      {kTypeString, u"", u"abcd ", 4, false},
      {kTypeString, u"999", u"123  ", 3, false},  // a numeric template fills by its blanks
      {kTypeString, u"@R 99-9", u"12-3 ", 4, true},
  };
  for (const Row& row : rows) {
    CStringEdit e;
    e.value.type = row.type;
    e.value.flags = TypeFlags(row.type);
    e.SetWidth(5);
    e.SetPicture(row.picture);
    e.text = row.text;
    e.cursor = row.cursor;
    EXPECT_EQ(EntryFieldIsFull(e), row.full) << std::string(row.text, row.text + 5);
  }

  edit.text = u"abcde";
  edit.selecting = 1;
  edit.selectionAnchor = 1;
  edit.selectionEnd = 3;
  ASSERT_TRUE(WriteClipboardText(nullptr, u"x"));
  EntryEditState state = EntryEditStateOf(edit);
  EXPECT_FALSE(state.canUndo);
  EXPECT_TRUE(state.canCut && state.canCopy && state.canPaste && state.canClear && state.canSelectAll);
  edit.memo = 1;
  edit.modified = 1;
  edit.selectionAnchor = 0;
  edit.selectionEnd = 5;
  state = EntryEditStateOf(edit);
  EXPECT_TRUE(state.canUndo && state.canCopy);
  EXPECT_FALSE(state.canCut || state.canPaste || state.canClear || state.canSelectAll);

  EXPECT_EQ(EntryFirstText(u"ENTRYFIELD1"), u"Entryfield1");
}

TEST_F(EntryValue, PhoneticReadingsKeepTheKana) {
  // Hiragana, katakana, the prolonged mark and half-width katakana stay.
  const std::u16string reading = u"\u3042A\u30AB1\u30FC\uFF71\u6F22";
  EXPECT_EQ(PhoneticReading(reading, 5), u"\u3042\u30AB\u30FC\uFF71");
  EXPECT_EQ(PhoneticReading(reading, 3), reading);
  EXPECT_EQ(PhoneticReading(reading, 0), reading);
}

}  // namespace
}  // namespace vorn
