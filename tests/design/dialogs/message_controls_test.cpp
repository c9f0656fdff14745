// The position-saving dialog, the message edit's input filter and status
// message, the message buttons and the combo routines, over the tests'
// small dialogs in a headless main frame.
#include <string>

#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/save_position_dialog.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Ties the position-saving dialog to the plain test template, so that a test chooses just the key.
// A null key stands for a dialog that saves no position.
class PlacedDialog : public CSavePositionDialog {
 public:
  PlacedDialog(CWnd* parent, const char16_t* key) : CSavePositionDialog(kPlainDialog, parent, key) {}
};

using PositionTest = KitFixture;

struct Placement {
  RECT rect;
};

// Opens a dialog of key `key` modeless, answers its window rectangle and
// closes it (which saves).
RECT OpenAndClose(CWnd* parent, const char16_t* key, POINT moveTo = {-1, -1}) {
  // The dialog lives on the stack, so its window has to be destroyed before the function returns;
  // that is also the moment its place is saved.
  PlacedDialog d(parent, key);
  EXPECT_TRUE(d.CreateModeless(parent));
  RECT r{};
  d.GetWindowRect(&r);
  // The rectangle was read before the move, so the caller gets the place where the dialog opened,
  // not the one that is saved. A negative x leaves the dialog where it is.
  if (moveTo.x >= 0) {
    d.MoveWindow(moveTo.x, moveTo.y, r.right - r.left, r.bottom - r.top, true);
  }
  d.DestroyWindow();
  return r;
}

std::u16string Decimal(long v) { return Utf8ToUtf16(std::to_string(v)); }

TEST_F(PositionTest, ReopensAtASavedPlaceOnlyWhenTheSizeIsTheTemplatesExactly) {
  // The template's own place and size first (a key with nothing saved).
  const RECT first = OpenAndClose(frame, u"FindText");
  // The rows below are built from the measured size, because it depends on the font. Only the
  // first has four sound numbers, exactly this size and a place on a screen; each of the others
  // breaks one of these conditions.
  const long w = first.right - first.left, h = first.bottom - first.top;
  struct Row {
    std::u16string saved;
    POINT expected;  // {-1,-1}: the template's place
  } rows[] = {
      {u"10 10 " + Decimal(10 + w) + u" " + Decimal(10 + h), {10, 10}},
      {u"10 10 " + Decimal(12 + w) + u" " + Decimal(10 + h), {-1, -1}},  // two pixels wider
      {u"10 20 30", {-1, -1}},
      {u"10 x0 " + Decimal(10 + w) + u" " + Decimal(10 + h), {-1, -1}},
      {u"-5000 -5000 " + Decimal(-5000 + w) + u" " + Decimal(-5000 + h), {-1, -1}},  // off every screen
      {u"", {-1, -1}},
  };
  for (const Row& row : rows) {
    // Written anew for every row, because closing the dialog of the row before has saved that
    // dialog's own rectangle under the same key.
    WriteSettingString(kDialogPositionSection, u"FindText", row.saved);
    PlacedDialog d(frame, u"FindText");
    ASSERT_TRUE(d.CreateModeless(frame));
    RECT r{};
    d.GetWindowRect(&r);
    const POINT expected = row.expected.x < 0 ? POINT{first.left, first.top} : row.expected;
    EXPECT_EQ(r.left, expected.x) << Utf16ToUtf8(row.saved);
    EXPECT_EQ(r.top, expected.y) << Utf16ToUtf8(row.saved);
    EXPECT_EQ(r.right - r.left, w);
    d.DestroyWindow();
  }
}

TEST_F(PositionTest, ClosingWritesTheRectangleAndAnEmptyKeyCentresAndWritesNothing) {
  // The dialog opens at its usual place, is moved to 120, 80 and closed. The saved text holds
  // left, top, right and bottom, so a dialog 300 by 200 would save "120 80 420 280".
  const RECT r = OpenAndClose(frame, u"More", {120, 80});
  const long w = r.right - r.left, h = r.bottom - r.top;
  EXPECT_EQ(ReadSettingString(kDialogPositionSection, u"More", u"", 80),
            u"120 80 " + Decimal(120 + w) + u" " + Decimal(80 + h));

  WriteSettingString(kDialogPositionSection, u"More", u"");
  // Empties the section, so that the check for no keys at the end can fail only through what the
  // dialog without a key writes.
  RemoveSetting(kDialogPositionSection, u"More");
  PlacedDialog centred(frame, nullptr);
  ASSERT_TRUE(centred.CreateModeless(frame));
  RECT own{}, owner{};
  centred.GetWindowRect(&own);
  frame->GetWindowRect(&owner);
  // The middles are halved in whole pixels, so they may differ by one when the two sizes are not
  // both even or both odd.
  EXPECT_NEAR((own.left + own.right) / 2, (owner.left + owner.right) / 2, 1);
  EXPECT_NEAR((own.top + own.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
  centred.DestroyWindow();
  EXPECT_TRUE(ReadSettingKeys(kDialogPositionSection).empty());
}

// Blanks and tabs may stand around the numbers, and negative numbers pass. Too few or too many
// numbers, letters, and a number too large for 32 bits are refused.
TEST(RectSetting, TakesFourIntegersAndNothingElse) {
  struct Row {
    const char16_t* text;
    bool ok;
  } rows[] = {{u"1 2 3 4", true},   {u" 1\t2  3 4 ", true}, {u"-1 -2 3 4", true}, {u"1 2 3", false},
              {u"1 2 3 4 5", false}, {u"1 2 3 4x", false}, {u"a 2 3 4", false},  {u"1 2 3 99999999999", false},
              {u"", false}};
  for (const Row& row : rows) {
    RECT r{};
    EXPECT_EQ(ParseRectSetting(row.text, r), row.ok) << Utf16ToUtf8(row.text);
  }
  RECT r{};
  // The numbers fill left, top, right and bottom in that order, so the first, -1, is the left side
  // and the last, 4, the bottom.
  ASSERT_TRUE(ParseRectSetting(u"-1 -2 3 4", r));
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.bottom, 4);
}

// ---- the input filter

class FieldsDialog : public CDialog {
 public:
  explicit FieldsDialog(CWnd* parent) : CDialog(kFieldsDialog, parent) {}
  bool OnInitDialog() override {
    // The first edit, the other button and the combo box share one message, while the second edit
    // has none. The status test moves between them and relies on that difference.
    edit.Attach(kFirstEdit, this, 30036, style);
    AttachMsgControl(other, kOtherButton, this, 30036);
    combo.Attach(kCombo, this, 30036);
    return CDialog::OnInitDialog();
  }
  // Read while the dialog is being initialised, so it has to be set before CreateModeless; a later
  // change does not reach the edit.
  uint32_t style = 0;
  CMsgEdit edit;
  CMsgButton other;
  CMsgCombo combo;
};

struct FieldsTest : KitFixture {
  std::unique_ptr<FieldsDialog> fields;
  // May be called more than once in a test: the new dialog replaces the old object, whose window
  // the test has destroyed by then. Focus ends on the first edit, where Type then sends its
  // characters.
  void Open(uint32_t style) {
    fields = std::make_unique<FieldsDialog>(frame);
    fields->style = style;
    ASSERT_TRUE(fields->CreateModeless(frame));
    dialog = fields->hwnd;
    ShowWindow(dialog, SW_SHOW);
    SetFocus(GetDlgItem(dialog, kFirstEdit));
    Pump();
  }
  // The window is destroyed before the object that serves it, and both before the fixture takes
  // down the main frame.
  void TearDown() override {
    if (fields && fields->hwnd) fields->DestroyWindow();
    fields.reset();
    KitFixture::TearDown();
  }
};

TEST_F(FieldsTest, TheStyleDecidesWhatTypedCharactersReachTheText) {
  struct Row {
    uint32_t style;
    std::u16string typed, text;
    int beeps;
  } rows[] = {
      {kMsgEditDigits, u"1a2", u"12", 1},
      {kMsgEditDigits | kMsgEditUpperCase, u"7b", u"7", 1},           // digits first: nothing upper-cased
      {kMsgEditDecimal, u"1.5,", u"1.5", 1},
      {kMsgEditDecimal | kMsgEditUpperCase, u"a", u"", 1},
      {kMsgEditNoFileChars, u"a*|<>?\"b", u"ab", 6},
      {kMsgEditNoAlnum, u"a1-+", u"-+", 2},
      {kMsgEditAlnumOnly, u"a-1_", u"a1", 2},
      {kMsgEditIdentifier, u"1_a1_-", u"a1_", 3},
      {kMsgEditIdentifier | kMsgEditUpperCase, u"ab", u"ab", 0},   // the identifier rule upper-cases nothing
      {kMsgEditUpperCase, u"ab1", u"AB1", 0},
      {0, u"a b", u"a b", 0},
  };
  // Each refused character beeps once. In the identifier row "1_a1_-" the leading 1 and _ are
  // refused because a name must start with a letter; a, 1 and _ then pass and the minus is
  // refused, which makes three beeps and "a1_".
  for (const Row& row : rows) {
    Open(row.style);
    // Taken after Open, so that a beep while the dialog opens would not count for the typed text.
    const UINT before = MessageBeepCount();
    Type(row.typed);
    EXPECT_EQ(Text(kFirstEdit), row.text) << row.style << " " << Utf16ToUtf8(row.typed);
    EXPECT_EQ(MessageBeepCount() - before, static_cast<UINT>(row.beeps)) << row.style;
    fields->DestroyWindow();
  }
}

TEST_F(FieldsTest, BackspaceAndCtrlAlwaysPassAndAnIdentifierStopsAtTheLongestName) {
  Open(kMsgEditDigits);
  Type(u"12");
  Type(u"\b");
  EXPECT_EQ(Text(kFirstEdit), u"1");
  // Ctrl+V pastes although "v" is no digit.
  InjectKey(VK_CONTROL, true);
  Pump();
  const UINT before = MessageBeepCount();
  // 0x16 is the character Ctrl+V produces. The Ctrl key is pressed and pumped first, so that the
  // filter sees it held down; the test checks that there is no beep, not what is pasted.
  InjectChar(0x16);
  Pump();
  InjectKey(VK_CONTROL, false);
  Pump();
  EXPECT_EQ(MessageBeepCount(), before);
  fields->DestroyWindow();

  Open(kMsgEditIdentifier);
  // The forty letters are all allowed in a name, so what stops the text is its length and not the
  // character rule.
  Type(std::u16string(40, u'n'));
  EXPECT_EQ(Text(kFirstEdit).size(), static_cast<size_t>(kProgramMaxNameLength));
}

TEST_F(FieldsTest, AControlWithAMessageShowsItWhileFocusedAndClearsItAfter) {
  Open(0);
  EXPECT_EQ(StatusText(), u"Read only");
  SetFocus(GetDlgItem(dialog, kSecondEdit));
  Pump();
  EXPECT_EQ(StatusText(), u"");
  SetFocus(GetDlgItem(dialog, kOtherButton));
  Pump();
  EXPECT_EQ(StatusText(), u"Read only");
  // Both moves are made before any message is pumped. The message cleared on the way through the
  // second edit must not end up wiping the one the combo box shows.
  SetFocus(GetDlgItem(dialog, kSecondEdit));
  SetFocus(GetDlgItem(dialog, kCombo));
  Pump();
  EXPECT_EQ(StatusText(), u"Read only");
}

// ---- combo routines

TEST_F(FieldsTest, ADropDownShowsAtMostThirteenItems) {
  Open(0);
  CComboBox& combo = fields->combo;
  // An index of -1 asks for the height of the closed box's field, 0 for that of a list item. The
  // assertion that they differ makes sure that mixing them up would fail the height check.
  const int field = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  const int item = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, 0));
  ASSERT_GT(field, item);
  // One count above the limit and one below it: 40 items give the height of 13, and 5 items the
  // height of 5. The field and 9 pixels are added in both cases.
  for (int count : {40, 5}) {
    combo.SendMessage(CB_RESETCONTENT);
    for (int i = 0; i < count; ++i) combo.AddString(u"item " + Decimal(i));
    RECT before{};
    combo.GetWindowRect(&before);
    FitComboDropDown(&combo, fields.get());
    // The window keeps its face; the height beyond it is the dropped list's.
    RECT after{};
    combo.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.bottom - after.top, field + std::min(count, 13) * item + 9) << count;
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
  }
}

TEST_F(FieldsTest, TheComboEditIsTheEditChildAndTheNtPlatformKeepsItsOwn) {
  Open(0);
  HWND combo = GetDlgItem(dialog, kCombo);
  HWND edit = FindComboEdit(combo);
  ASSERT_NE(edit, nullptr);
  char16_t name[16] = {};
  GetClassNameW(edit, name, 16);
  EXPECT_EQ(std::u16string(name), u"Edit");
  // On this platform the combo box does not get its edit wrapped, so the wrapper stays without a
  // window although FindComboEdit finds the child.
  EXPECT_EQ(fields->combo.edit.hwnd, nullptr);  // the platform answers NT
  // A list child first is passed over.
  HWND parent = CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"ComboLBox", u"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  HWND second = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindComboEdit(parent), second);
  HWND lone = CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"Button", u"", WS_CHILD, 0, 0, 10, 10, lone, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindComboEdit(lone), nullptr);
}

TEST_F(FieldsTest, TheDropDownWidthFitsTheWidestItem) {
  Open(0);
  CComboBox& combo = fields->combo;
  combo.AddString(u"a");
  combo.AddString(u"a much longer item text");
  SetWidthToItems(&combo, 32);
  const int fitted = static_cast<int>(combo.SendMessage(CB_GETDROPPEDWIDTH));
  // A short item added last must not narrow the list, as the widest item decides. The second
  // argument is the room added to it: going from 32 to 16 makes the width exactly 16 less.
  combo.AddString(u"a");
  SetWidthToItems(&combo, 16);
  EXPECT_EQ(combo.SendMessage(CB_GETDROPPEDWIDTH), fitted - 16);
  EXPECT_GT(fitted, 100);
}

TEST_F(FieldsTest, TheTableTypesAreListedInOrderAndTheGivenOneSelected) {
  Open(0);
  CComboBox& combo = fields->combo;
  // The types must stay in the order given. If the box sorted them, Cantrix would come first and
  // the selection would be 0 instead of 1.
  ASSERT_TRUE(FillTableTypeList(&combo, {u"Tazra", u"Cantrix", u"Text"}, u"Cantrix", fields.get()));
  ASSERT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetCurSel(), 1);
  char16_t first[16] = {};
  combo.SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(std::u16string(first), u"Tazra");
}

}  // namespace
}  // namespace vorn::kit_tests
