// The spin edit's steps, filter and range, and the colour combo box's list,
// lookups and drawn entries, bound to the tests' small dialog.
#include <string>

#include "design/dialogs/color_combo_box.h"
#include "design/dialogs/spin_box_edit.h"
#include "engine/objects/dialog_checks.h"
#include "forms/services/builders.h"
#include "host/framework/dialog.h"
#include "host/os/gdi.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Attaches a spin edit or a colour combo box to the controls of a small real dialog, drives it by
// keys and messages, and reads the result from window text, list entries and drawn pixels. Open
// has to run before a control is attached. The spin tests open a new dialog for each row and end
// the row by unsubclassing the control and destroying the window, while the colour fixture keeps
// one dialog and one subclassed combo box for the whole test.
struct BoundDialog : KitFixture {
  std::unique_ptr<CDialog> d;
  void Open() {
    d = std::make_unique<CDialog>(kFieldsDialog, frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    ShowWindow(dialog, SW_SHOW);
  }
  void TearDown() override {
    // A test may have destroyed the window already, so the handle is tested first. The dialog
    // object goes before the base fixture is torn down, because the fixture's frame was its
    // parent.
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    KitFixture::TearDown();
  }
};

using SpinTest = BoundDialog;

TEST_F(SpinTest, StepsThatWouldLeaveTheRangeDoNothing) {
  // An integer field steps by 1 and a real one by 0.125. A step that lands on a limit is taken
  // (0.875 becomes 1.000), but one that would pass it is dropped, not cut to the limit: 0.95 stays
  // 0.950. The modify flag is set only where the text changed.
  struct Row {
    bool real;
    float low, high, start;
    int key;
    std::u16string text;
    bool modified;
  } rows[] = {
      {false, 0, 10, 10, VK_UP, u"10", false},
      {false, 0, 10, 0, VK_DOWN, u"0", false},
      {false, 0, 10, 4, VK_UP, u"5", true},
      {false, -5, 5, -4, VK_DOWN, u"-5", true},
      {true, 0, 1, 0.95f, VK_UP, u" 0.950", false},  // 1.075 is above 1
      {true, 0, 1, 0.875f, VK_UP, u" 1.000", true},
      {true, 0, 1, 0.125f, VK_DOWN, u" 0.000", true},
  };
  for (const Row& row : rows) {
    Open();
    CSpinBoxEdit spin;
    if (row.real)
      ASSERT_TRUE(spin.AttachReal(kFirstEdit, d.get(), row.low, row.high, row.start, 0));
    else
      ASSERT_TRUE(spin.AttachInteger(kFirstEdit, d.get(), static_cast<int32_t>(row.low),
                                     static_cast<int32_t>(row.high), static_cast<int32_t>(row.start), 0));
    SetFocus(spin.hwnd);
    Pump();
    Key(row.key);
    EXPECT_EQ(Text(kFirstEdit), row.text) << row.start;
    EXPECT_EQ(spin.SendMessage(EM_GETMODIFY) != 0, row.modified) << row.start;
    // The spin object is local to this pass of the loop, so it must let go of the window before
    // either of them goes.
    spin.UnsubclassWindow();
    d->DestroyWindow();
  }
}

TEST_F(SpinTest, TypedCharactersAreDigitsAndAMinusWhereTheRangeIsNegative) {
  struct Row {
    int32_t low;
    std::u16string typed, text;
    int beeps;
  } rows[] = {
      {0, u"-", u"7", 1},
      {-5, u"-", u"-7", 0},
      {0, u"abc", u"7", 3},
      {0, u"1.", u"17", 1},  // no separator in an integer field
  };
  for (const Row& row : rows) {
    Open();
    CSpinBoxEdit spin;
    ASSERT_TRUE(spin.AttachInteger(kFirstEdit, d.get(), row.low, 100, 7, 0));
    SetFocus(spin.hwnd);
    // The caret goes in front of the 7, so accepted characters land before it: "-" gives "-7", and
    // "1." gives "17" with one beep for the refused point.
    spin.SendMessage(EM_SETSEL, 0, 0);
    Pump();
    // The beep counter keeps running from row to row, so only the difference counts.
    const UINT before = MessageBeepCount();
    Type(row.typed);
    EXPECT_EQ(Text(kFirstEdit), row.text) << Utf16ToUtf8(row.typed);
    EXPECT_EQ(MessageBeepCount() - before, static_cast<UINT>(row.beeps)) << Utf16ToUtf8(row.typed);
    spin.UnsubclassWindow();
    d->DestroyWindow();
  }
}

TEST(SpinText, AFieldIntegerIsAWhole32BitNumber) {
  EXPECT_EQ(ParseFieldInteger(u" -12 "), -12);
  EXPECT_EQ(ParseFieldInteger(u"2147483647"), 2147483647);
  EXPECT_EQ(ParseFieldInteger(u"-2147483648"), INT32_MIN);
  // One above the largest 32-bit value gives no number; it neither wraps nor stops at the limit.
  // Trailing letters and an empty text are refused in the same way.
  EXPECT_FALSE(ParseFieldInteger(u"2147483648"));
  EXPECT_FALSE(ParseFieldInteger(u"12a"));
  EXPECT_FALSE(ParseFieldInteger(u""));
}

// ---- the colour combo box

struct ColorTest : BoundDialog {
  CColorComboBox colors;
  void SetUp() override {
    BoundDialog::SetUp();
    Open();
    ASSERT_TRUE(colors.SubclassDlgItem(kCombo, d.get()));
  }
  void TearDown() override {
    // The combo box object outlives the window, so it is detached before the base class destroys
    // the dialog.
    colors.UnsubclassWindow();
    BoundDialog::TearDown();
  }
  std::u16string EntryText(int i) const {
    // CB_GETLBTEXT takes no buffer length, so the buffer must be longer than the longest entry.
    char16_t buffer[128] = {};
    colors.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  uint32_t EntryColor(int i) const {
    return static_cast<uint32_t>(colors.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i)));
  }
};

TEST_F(ColorTest, NamedColoursComeLargestFirstAndTheAreasFollowByDisplayText) {
  FillColorComboBox(&colors, true);
  const int named = colors.GetCount();
  EXPECT_EQ(named, 140);
  // Equal neighbours pass, so names that share one colour value may stand side by side.
  for (int i = 1; i < named; ++i) EXPECT_GE(EntryColor(i - 1), EntryColor(i)) << i;
  EXPECT_EQ(colors.GetCurSel(), 0);

  FillColorComboBox(&colors, false);
  // The second fill replaces the first: 140 named colours and 23 areas, not 140 more.
  ASSERT_EQ(colors.GetCount(), named + 23);
  EXPECT_EQ(colors.areas.size(), 23u);
  // The comparison starts at the second area, because the entry before the first area is a named
  // colour and those are ordered by value.
  for (int i = named + 1; i < named + 23; ++i)
    EXPECT_LT(CompareNoCase(EntryText(i - 1), EntryText(i)), 0) << Utf16ToUtf8(EntryText(i));
  // Every area's display text is listed once.
  for (unsigned id = 20620; id <= 20642; ++id)
    EXPECT_GE(colors.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(LoadStringResource(id).c_str())),
              named)
        << id;
}

TEST_F(ColorTest, SelectingAndFindingColourTexts) {
  FillColorComboBox(&colors, false);
  const int count = colors.GetCount();
  // -2 is neither an index nor the -1 of a failed lookup, so an index left unwritten would show.
  int index = -2;
  // The result tells whether an entry was added, not whether the text was found: "red" is found
  // and still answers false. Only the index tells a found colour from an unknown one.
  EXPECT_FALSE(colors.SelectColor(u"red", index, true));
  EXPECT_EQ(EntryText(index), u"red");
  EXPECT_EQ(colors.GetCount(), count);

  EXPECT_TRUE(colors.SelectColor(u"0x123456", index, true));
  EXPECT_EQ(index, count);
  EXPECT_EQ(colors.GetCurSel(), count);
  EXPECT_EQ(EntryText(count), u"0x123456");

  EXPECT_FALSE(colors.SelectColor(u"no such colour", index, true));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(colors.SelectColor(u"", index, true));
  EXPECT_EQ(colors.GetCount(), count + 1);

  // An area is looked up by its fixed name but listed under its display text from the string
  // resources. GetColorName turns the entry back into the fixed name, and refuses for an ordinary
  // named colour.
  const int face = colors.FindColor(u"BtnFace");
  ASSERT_GE(face, 0);
  EXPECT_EQ(EntryText(face), LoadStringResource(20634));
  std::u16string area;
  ASSERT_TRUE(colors.GetColorName(face, area));
  EXPECT_EQ(area, u"BtnFace");
  EXPECT_FALSE(colors.GetColorName(colors.FindColor(u"red"), area));

  // A colour code of a named colour's value finds that colour's entry.
  EXPECT_EQ(EntryText(colors.FindColor(u"0x0000FF")), u"red");
  EXPECT_EQ(colors.FindColor(u"nothing at all"), -1);
}

TEST_F(ColorTest, WithoutTheColourBuilderTheCommonColourDialogChooses) {
  RegisterPropertyPickers(nullptr);
  FillColorComboBox(&colors, true);
  const int count = colors.GetCount();
  // The answer is queued first, because the dialog opens and closes inside ChooseColor.
  PushModalAnswer(u"color 18,52,86");
  std::u16string chosen;
  EXPECT_TRUE(colors.ChooseColor(&chosen)) << "a new colour is added";
  // The code is written blue, green, red: 18, 52, 86 are 0x12, 0x34, 0x56, and red ends in the low
  // byte.
  EXPECT_EQ(chosen, u"0x563412");
  EXPECT_EQ(colors.GetCount(), count + 1);
  EXPECT_EQ(EntryText(colors.GetCurSel()), chosen);
  // A named colour chosen selects its entry; a cancelled dialog changes nothing.
  PushModalAnswer(u"color 255,0,0");
  // False covers both an existing colour and a cancelled dialog, so a caller cannot take it for a
  // cancel.
  EXPECT_FALSE(colors.ChooseColor(&chosen));
  EXPECT_EQ(EntryText(colors.GetCurSel()), u"red");
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(colors.ChooseColor(&chosen));
  EXPECT_EQ(EntryText(colors.GetCurSel()), u"red");
  EXPECT_EQ(colors.GetCount(), count + 1);
}

TEST_F(ColorTest, AnEntryIsDrawnAsASwatchAndItsText) {
  FillColorComboBox(&colors, true);
  const int red = colors.FindColor(u"red");
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.itemID = static_cast<UINT>(red);
  item.hDC = dc;
  item.rcItem = RECT{0, 0, 200, 20};
  item.itemData = EntryColor(red);
  colors.DrawItem(item);
  EXPECT_EQ(GetPixel(dc, 5, 10) & 0xFFFFFF, 0x0000FFu);   // the swatch, 5 pixels in
  // The swatch covers x 5 to 19, so 20 is the first column outside it.
  EXPECT_EQ(GetPixel(dc, 19, 10) & 0xFFFFFF, 0x0000FFu);  // 15 wide
  EXPECT_NE(GetPixel(dc, 20, 10) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(GetPixel(dc, 5, 2) & 0xFFFFFF, 0x0000FFu);    // 3 from the top
  EXPECT_EQ(GetPixel(dc, 5, 3) & 0xFFFFFF, 0x0000FFu);
  // The text starts at x 32: nothing but the window colour between the frame and it.
  const COLORREF paper = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  bool inked = false;
  for (int x = 22; x < 32; ++x)
    for (int y = 0; y < 20; ++y) EXPECT_EQ(GetPixel(dc, x, y) & 0xFFFFFF, paper) << x << "," << y;
  // One pixel that differs from the window colour is enough, so the check does not depend on the
  // font or its smoothing.
  for (int x = 32; x < 60 && !inked; ++x)
    for (int y = 0; y < 20; ++y) inked = inked || (GetPixel(dc, x, y) & 0xFFFFFF) != paper;
  EXPECT_TRUE(inked);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace vorn::kit_tests
