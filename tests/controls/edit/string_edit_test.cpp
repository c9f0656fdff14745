// The single-line edit windows headless: template typing (numbers like a
// calculator, dates part by part, literals kept), the plain editing keys
// and the clipboard, the caret's width, the mouse with its auto-scroll
// timer on the test clock, the standard edit messages, partial repaints,
// and the date and time checks before a commit.
#include "controls/edit/string_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/edit/clipboard_text.h"
#include "controls/edit/entry_checks.h"
#include "controls/edit/entry_keys.h"
#include "controls/edit/dialog_edit.h"
#include "engine/builtins/set_state.h"
#include "engine/objects/date_text.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/value.h"
#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/snapshot.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/framework/win_app.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/controls/test_parent.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

// A field that is not bound: every edit may go ahead.
const EntryMayEdit kMayEdit = [] { return true; };

// The edit window as an owner control drives it: characters, keys and the
// focus routed to the window's own handlers.
class TestEdit : public CStringEdit {
 public:
  // Characters, keys and focus changes go straight to the edit window's handlers and count as
  // handled; the rest takes the base class's path. GetKeyState returns a signed short whose top
  // bit means the key is down, hence the tests for less than 0.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CHAR: CharacterKey(static_cast<char16_t>(wParam)); return 0;
      case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam), GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
        return 0;
      case WM_SETFOCUS: GainFocus(); return 0;
      case WM_KILLFOCUS: LoseFocus(); return 0;
      default: return CStringEdit::WindowProc(message, wParam, lParam);
    }
  }
};

// The flags are derived from the type, so the two are set together; a field given only one of them
// would describe itself inconsistently.
EntryValueInfo ValueOf(uint8_t type) {
  EntryValueInfo v;
  v.type = type;
  v.flags = TypeFlags(type);
  return v;
}

// Each test gets its own parent window, a test clock and one edit window that Make fills and
// creates. Settings, clock, insert state and queued answers are shared by the whole program, so
// TearDown puts them back for the next test.
class StringEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetSetState();
    UseTestClock(1000, 0);
    parent_ = testing_windows::MakeTestParent(u"StringEditParent", &DefWindowProcW, 300, 40);
    // The beep counter runs on from test to test. Its value here is the base that Beeps()
    // subtracts.
    beeps_ = MessageBeepCount();
  }
  void TearDown() override {
    // Tests that loop over rows destroy the window themselves, so it may be gone already. The
    // child goes before its parent.
    if (edit_.hwnd) edit_.DestroyWindow();
    DestroyWindow(parent_);
    UseRealClock();
    GetSetState() = saved_;
    SetEntryInsertState(true);
    ClearModalAnswers();
  }
  // The window with a fixed font, the given value kind, picture and text.
  void Make(uint8_t type, std::u16string_view picture, std::u16string_view text, int width = 200) {
    edit_.value = ValueOf(type);
    // The same object serves row after row, so the position left by the last row is cleared before
    // the new picture and text are set.
    edit_.cursor = edit_.firstVisible = 0;
    // Tests that need another width call SetWidth after Make, since this line would overwrite an
    // earlier setting.
    edit_.width = 25;
    edit_.SetPicture(picture);
    edit_.SetText(text);
    // A picture can leave the template empty. The default one is then built from the text, for
    // which the text has to be set first.
    if (edit_.templ.empty() && !picture.empty()) edit_.BuildDefaultTemplate(text);
    // The flag is a stored answer of HasLiterals(), so it is taken only once the template is
    // final.
    edit_.hasLiterals = edit_.HasLiterals() ? 1 : 0;
    ASSERT_TRUE(edit_.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, 20}, CWnd::FromHandle(parent_), 7));
    // With a fixed-pitch font each character has the same width, and tests can work out pixel
    // positions as 2 + n * CharWidth().
    edit_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
    // Brings the field into its focused state through GainFocus, as the caret and typing tests
    // need it.
    edit_.SetFocus();
  }
  void Type(std::u16string_view keys) {
    for (char16_t c : keys) edit_.SendMessage(WM_CHAR, c, 0);
  }
  int CharWidth() {
    HDC dc = GetDC(edit_.hwnd);
    // A device context from GetDC does not come with the window's font. The font Make set is
    // selected here too, or the width measured would not be the one drawn.
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, u"8", 1, &size);
    ReleaseDC(edit_.hwnd, dc);
    return size.cx;
  }
  int Beeps() const { return static_cast<int>(MessageBeepCount() - beeps_); }

  SetState saved_;
  HWND parent_ = nullptr;
  UINT beeps_ = 0;
  TestEdit edit_;
};

// Each row types its keys one by one into a fresh window and checks text and cursor. In "   .00"
// with the cursor at the point, 1 gives "  1.00" and 2 gives " 12.00", the cursor staying at 3
// while the digits move left. In a date the separator closes a part: "1/" turns the first two
// places into " 1" and moves on.
TEST_F(StringEdit, Typing) {
  // \b is Backspace, \x14 Ctrl+T, \x7f Ctrl+Backspace, \x19 Ctrl+Y; the
  // rest are typed characters.
  struct Row {
    const char* name;
    uint8_t type;
    const char16_t* picture;
    bool insert;
    const char16_t* text;
    int cursor;
    const char16_t* keys;
    const char16_t* expected;
    int expectedCursor;
  } rows[] = {
      {"digits enter from the right", kTypeNumber, u"999.99", true, u"   .00", 3, u"12", u" 12.00", 3},
      {"the point moves into the decimals", kTypeNumber, u"999.99", true, u"   .00", 3, u"12.5", u" 12.50", 5},
      {"separators follow the digits", kTypeNumber, u"999,999.99", true, u"       .00", 7, u"1234",
       u"  1,234.00", 7},
      {"backspace closes the digits up", kTypeNumber, u"999.99", true, u"   .00", 3, u"12\b", u"  1.00", 3},
      {"a full integer part refuses", kTypeNumber, u"99.99", true, u"  .00", 2, u"123", u"12.00", 2},
      {"letters are refused", kTypeNumber, u"999.99", true, u"   .00", 3, u"a1", u"  1.00", 3},
      {"a lone zero gives way", kTypeNumber, u"999.99", true, u"  0.00", 0, u"7", u"  7.00", 3},
      {"a cleared number takes digits again", kTypeNumber, u"999", true, u"123", 3, u"\x19" u"45", u" 45", 3},
      {"date parts right-aligned by the separator", kTypeDate, u"@D", true, u"  /  /  ", 0, u"1/2/99",
       u" 1/ 2/99", 8},
      {"backspace over a literal", kTypeDate, u"@D", true, u" 1/  /  ", 3, u"\b", u"  /  /  ", 1},
      {"literals are stepped over", kTypeString, u"@R 999-999", false, u"", 0, u"123456", u"123-456", 7},
      {"a template longer than the width", kTypeString, u"@R 9999999999-9999999999-9999999999", false, u"", 0,
       u"111111111122222222223333333333", u"1111111111-2222222222-3333333333", 32},
      {"a refused character keeps the text", kTypeString, u"@R 999-999", false, u"", 0, u"1x2", u"12 -   ", 2},
      // Without a template the window edits freely up to its width.
      {"typing inserts", kTypeString, u"", true, u"ac", 1, u"b", u"abc", 2},
      {"overwrite replaces", kTypeString, u"", false, u"ac", 1, u"b", u"ab", 2},
      {"overwrite pads up to the cursor", kTypeString, u"", false, u"a", 3, u"d", u"a  d", 4},
      {"backspace deletes left", kTypeString, u"", true, u"abc", 2, u"\b", u"ac", 1},
      {"Ctrl+T deletes through the next blank", kTypeString, u"", true, u"ab cd", 0, u"\x14", u"cd", 0},
      {"Ctrl+Backspace deletes the word on the left", kTypeString, u"", true, u"ab cd", 5, u"\x7f", u"ab ", 3},
      {"Ctrl+Y clears", kTypeString, u"", true, u"ab cd", 2, u"\x19", u"", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetEntryInsertState(row.insert);
    Make(row.type, row.picture, row.text);
    // Set after Make, which gives the focus, so that the row's start does not depend on where the
    // focus leaves the cursor.
    edit_.SetCursor(row.cursor, false);
    Type(row.keys);
    EXPECT_EQ(edit_.text, row.expected);
    EXPECT_EQ(edit_.cursor, row.expectedCursor);
    // Make creates the window anew for each row, so this one has to be gone first.
    edit_.DestroyWindow();
  }
}

TEST_F(StringEdit, RefusedKeysRingOnlyWithTheBell) {
  Make(kTypeNumber, u"999", u"   ");
  // The bell switch decides only about the sound; the refusal itself is the same with it on or
  // off.
  GetSetState().switches[kSetBell] = 0;
  Type(u"x");
  EXPECT_EQ(Beeps(), 0);
  GetSetState().switches[kSetBell] = 1;
  Type(u"x");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(edit_.text, u"   ");
  // A refused key must not mark the field as modified, or leaving it would look like an edit.
  EXPECT_EQ(edit_.modified, 0);
}

TEST_F(StringEdit, DeletingInTemplates) {
  SetEntryInsertState(false);
  Make(kTypeString, u"@R 99-99", u"12-34");
  edit_.SetCursor(1, false);
  edit_.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  // In overwrite state Delete blanks the place under the cursor and does not pull the rest left,
  // so 34 stays behind its dash.
  EXPECT_EQ(edit_.text, u"1 -34");
  edit_.Select(0, 5);
  edit_.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(edit_.text, u"  -  ");  // the literal stays
  edit_.DestroyWindow();

  // Numbers re-pack: the integer digits close up to the point, the decimals to the left.
  Make(kTypeNumber, u"9999.99", u"1234.56");
  // Takes out the 2 of 1234. The 1 on its left moves right to close the gap against the point, and
  // a blank comes in at the front.
  edit_.Select(1, 2);
  edit_.SendMessage(WM_CHAR, 8, 0);
  EXPECT_EQ(edit_.text, u" 134.56");
  // Takes out the 5 of .56. Decimals close towards the point: the 6 moves left and a 0 fills the
  // last place.
  edit_.Select(5, 6);
  edit_.SendMessage(WM_CHAR, 8, 0);
  EXPECT_EQ(edit_.text, u" 134.60");
  edit_.SendMessage(WM_CHAR, 25, 0);  // Ctrl+Y
  // Clearing a number empties the integer places but keeps the point and its zeros.
  EXPECT_EQ(edit_.text, u"    .00");
}

TEST_F(StringEdit, TheWidthIsAHardLimit) {
  // A trailing blank gives way in insert state, then the text is cut to
  // the width; at the width itself nothing more is taken.
  Make(kTypeString, u"", u"ab ");
  edit_.SetWidth(3);
  edit_.SetCursor(0, false);
  GetSetState().switches[kSetBell] = 1;
  Type(u"x");
  EXPECT_EQ(edit_.text, u"xab");
  // From "xab" with the cursor at 1, y makes "xyab", cut to "xya"; z makes "xyza", cut to "xyz".
  // The cursor is then at the width of 3, so w is refused, with the test's only beep.
  Type(u"yzw");
  EXPECT_EQ(edit_.text, u"xyz");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(StringEdit, PasteTypesUpToTheWidth) {
  Make(kTypeString, u"", u"");
  edit_.SetWidth(3);
  ASSERT_TRUE(WriteClipboardText(edit_.hwnd, u"12345\r\nmore"));
  // With SET CONFIRM OFF a full field moves on while typing. The paste must leave the switch as it
  // found it, which is checked below.
  GetSetState().switches[kSetConfirm] = 0;
  GetSetState().switches[kSetBell] = 1;
  // Character 22 is Ctrl+V.
  edit_.SendMessage(WM_CHAR, 22, 0);
  EXPECT_EQ(edit_.text, u"123");
  EXPECT_EQ(Beeps(), 0);  // only what fits was typed
  EXPECT_EQ(GetSetState().switches[kSetConfirm], 0);
  edit_.DestroyWindow();

  // Pasted text goes through the template: refused characters are dropped
  // with the bell, the literal places are kept.
  SetEntryInsertState(false);
  Make(kTypeString, u"@R 99-99", u"");
  ASSERT_TRUE(WriteClipboardText(edit_.hwnd, u"1a234"));
  // 1 is taken, a is refused with one beep, 2 fills the first part, and 3 and 4 go in behind the
  // dash, which is passed over.
  edit_.SendMessage(WM_CHAR, 22, 0);
  EXPECT_EQ(edit_.text, u"12-34");
  EXPECT_EQ(Beeps(), 1);
  // Copy starts at the first editable place the template accepts.
  edit_.selecting = 1;  // from the literal: no move pushes the selection's start
  // The selection runs from the dash at 2 to the end at 5. Its ends are set directly, and the copy
  // is expected to drop the dash and give "34".
  edit_.selectionAnchor = 2;
  edit_.selectionEnd = 5;
  // Character 3 is Ctrl+C.
  edit_.SendMessage(WM_CHAR, 3, 0);
  std::u16string copied;
  ASSERT_TRUE(ReadClipboardText(edit_.hwnd, copied));
  EXPECT_EQ(copied, u"34");
}

TEST_F(StringEdit, CaretWidth) {
  Make(kTypeString, u"", u"abc");
  const int w = CharWidth();
  struct Row {
    bool insert;
    int cursor;
    int width;
  } rows[] = {{false, 1, w}, {false, 3, 1}, {true, 1, 1}};
  // In overwrite state the caret covers the character it would replace. At 3, behind "abc", there
  // is none to cover, so it narrows to one pixel, the width it has in insert state.
  for (const Row& row : rows) {
    SetEntryInsertState(row.insert);
    edit_.SetCursor(row.cursor, false);
    HWND caretWindow = nullptr;
    RECT caret{};
    ASSERT_TRUE(VisibleCaret(&caretWindow, &caret));
    EXPECT_EQ(caretWindow, edit_.hwnd);
    EXPECT_EQ(caret.right - caret.left, row.width) << row.insert << " " << row.cursor;
    // The text starts two pixels inside the window, so position 1 lies at 2 + w.
    EXPECT_EQ(caret.left, 2 + row.cursor * w);
  }
  // With a selection the caret is a line again.
  SetEntryInsertState(false);
  // The overwrite state alone would give a wide caret here, since a character stands at the
  // cursor; the selection takes precedence.
  edit_.Select(0, 2);
  EXPECT_EQ(edit_.caretWidth, 1);
}

TEST_F(StringEdit, MouseSelection) {
  Make(kTypeString, u"", u"ab cd     ");
  const int w = CharWidth();
  // A click far right of the text puts the caret after its last non-blank.
  edit_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 5));
  edit_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
  // The text is ten characters long, but its last non-blank ends at 5.
  EXPECT_EQ(edit_.cursor, 5);
  EXPECT_FALSE(edit_.HasSelection());
  // Dragging selects; a double click selects the word.
  edit_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 + w / 4, 5));
  // The drag starts a quarter into the first cell, which counts as position 0, and ends on the
  // edge between the second and third cells, position 2.
  edit_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + 2 * w, 5));
  edit_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2 + 2 * w, 5));
  EXPECT_EQ(edit_.SelectionLow(), 0);
  EXPECT_EQ(edit_.SelectionHigh(), 2);
  edit_.CancelSelection();
  edit_.SetCursor(4, false);
  // The point falls on the cell of "d", and the word "cd" runs from 3 to 5.
  edit_.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2 + 4 * w, 5));
  EXPECT_EQ(edit_.SelectionLow(), 3);
  EXPECT_EQ(edit_.SelectionHigh(), 5);
}

TEST_F(StringEdit, DraggingLeftScrollsOnTheTimer) {
  std::u16string long_text(60, u'x');
  Make(kTypeString, u"", long_text, 100);
  // Make sets the width to 25; the field needs all 60 places before the cursor can go to the end
  // of the text.
  edit_.SetWidth(60);
  edit_.SetCursor(60, false);
  const int first = edit_.firstVisible;
  // Each tick below scrolls one place to the left, so there must be more than three hidden places
  // to scroll through.
  ASSERT_GT(first, 5);
  edit_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
  POINT outside{-10, 5};
  ClientToScreen(edit_.hwnd, &outside);
  // The pointer is really put at the place that the move message below reports, so both ways of
  // asking for it agree while the timer runs.
  SetCursorPos(outside.x, outside.y);
  // Mouse coordinates travel as 16-bit words: -10 is sent as 0xFFF6 and is -10 again once read as
  // a signed word.
  edit_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-10 & 0xFFFF, 5));
  // The move itself only brings the cursor to the first visible place; scrolling is left to the
  // timer.
  EXPECT_EQ(edit_.cursor, first);
  MSG msg{};
  for (int tick = 1; tick <= 3; ++tick) {
    // Advances by exactly one period, so each pass of the loop delivers one tick: one place
    // scrolled, with the cursor following the left edge.
    AdvanceTestClock(kAutoScrollMs);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_EQ(edit_.firstVisible, first - tick);
    EXPECT_EQ(edit_.cursor, first - tick);
  }
  edit_.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-10 & 0xFFFF, 5));
  AdvanceTestClock(kAutoScrollMs);
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(edit_.firstVisible, first - 3);  // the timer ended with the button
  // Releasing the button must also give up the mouse capture, or other windows would get no mouse
  // input.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(StringEdit, StandardEditMessages) {
  Make(kTypeString, u"", u"");
  edit_.SetWidth(20);
  EXPECT_EQ(edit_.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"hello world")), 1);
  EXPECT_EQ(edit_.SendMessage(WM_GETTEXTLENGTH), 11);
  EXPECT_EQ(edit_.SendMessage(EM_LINELENGTH), 11);
  char16_t buffer[6];
  // The size of 6 includes the closing null, so five characters are copied and counted.
  EXPECT_EQ(edit_.SendMessage(WM_GETTEXT, 6, reinterpret_cast<LPARAM>(buffer)), 5);
  EXPECT_EQ(std::u16string(buffer), u"hello");
  // The ends are given in reverse. The selection still covers 6 to 8, the "wo" of "world", and
  // EM_GETSEL reports the lower end first.
  EXPECT_EQ(edit_.SendMessage(EM_SETSEL, 8, 6), 1);
  DWORD start = 0, end = 0;
  EXPECT_EQ(edit_.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
            MAKELPARAM(6, 8));
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 8u);
  // Text set with WM_SETTEXT does not count as a change by the user; the replacement below does.
  EXPECT_EQ(edit_.SendMessage(EM_GETMODIFY), 0);
  edit_.SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"WO"));
  EXPECT_EQ(edit_.text, u"hello WOrld");
  EXPECT_EQ(edit_.SendMessage(EM_GETMODIFY), 1);
  edit_.SendMessage(WM_COMMAND, kEditSelectAll, 0);
  EXPECT_EQ(edit_.SelectionLow(), 0);
  EXPECT_EQ(edit_.SelectionHigh(), 11);
}

TEST_F(StringEdit, TypingRepaintsOnlyFromTheCursor) {
  Make(kTypeString, u"", u"aaaa");
  edit_.backgroundColour = RGB(255, 255, 255);
  edit_.textColour = RGB(0, 0, 0);
  edit_.Invalidate(false);
  // Paints the whole field now. An area still waiting for paint would be drawn later and wipe out
  // the mark set below.
  edit_.UpdateWindow();
  const int w = CharWidth();
  // Paint a mark over the first character's cell that a full repaint would clear.
  HDC dc = GetDC(edit_.hwnd);
  SetPixel(dc, 2, 1, RGB(255, 0, 0));
  ReleaseDC(edit_.hwnd, dc);
  edit_.SetCursor(2, false);
  // The b goes in at 2, so the cells from 2 on change. The first cell lies to their left, and the
  // red mark in it survives only if it is not painted again.
  Type(u"b");
  EXPECT_EQ(edit_.text, u"aabaa");
  EXPECT_EQ(WindowPixel(parent_, 2, 1), RGB(255, 0, 0));
  EXPECT_NE(WindowPixel(parent_, 2 + 2 * w + 1, 1), RGB(255, 0, 0));
}

TEST_F(StringEdit, DateAndTimeChecksBeforeCommit) {
  GetSetState().dateFormat = kDateAmerican;
  struct Row {
    const char16_t* text;
    unsigned message;  // 0: committed
    const char16_t* normalised;
  } rows[] = {
      {u"02/30/99", 20573, nullptr},
      {u"13/01/99", 20572, nullptr},
      {u"12/31/  ", 20571, nullptr},
      {u"  /  /  ", 0, u"  /  /  "},
      {u"2 /3 /99", 0, u" 2/ 3/99"},
  };
  for (const Row& row : rows) {
    // A copy, because the check writes the normalised date back into the string it is given.
    std::u16string text = row.text;
    const std::u16string message = CheckEntryDate(text, false);
    // The three refused rows differ in their fault and so in their message: a day that February
    // lacks, a month 13, and a year left blank. A date blank in all its parts is accepted.
    EXPECT_EQ(message, row.message ? ResourceString(row.message) : u"") << std::string(text.begin(), text.end());
    if (row.normalised) {
      // Each digit is moved to the right of its two places: "2 /3 /99" becomes " 2/ 3/99".
      EXPECT_EQ(text, row.normalised);
    }
  }
  // Function E reads the FRENCH order for the check alone.
  std::u16string french = u"30/01/99";
  // In the American order 30 would be the month and the date refused. It passes since the day is
  // read first, and the program's own date order must be unchanged afterwards.
  EXPECT_EQ(CheckEntryDate(french, true), u"");
  EXPECT_EQ(GetSetState().dateFormat, kDateAmerican);

  struct TimeRow {
    const char16_t* text;
    // The fault tells which part is wrong: 1 the hour, 2 the minute, 3 the second, 0 none. The
    // other number counts the parts read, so "12:30" gives 2 and a blank time 0.
    int fault, read;
  } times[] = {{u"12:30:00", 0, 3}, {u"  :  :  ", 0, 0}, {u"24:00:00", 1, 0}, {u"12:60:00", 2, 0},
               {u"12:00:61", 3, 0},  {u"1a:00:00", 1, 0}, {u"01:30:00 PM", 0, 3}, {u"13:30:00 PM", 1, 0},
               {u"12:30", 0, 2},     {u"12:30:15.25", 0, 3}, {u"12:4294967336:00", 2, 0}};
  // With PM the hour 13 is a fault, though it is a valid one without. The minute 4294967336 is
  // 2^32 + 40; it would pass as 40 if the digits were gathered in 32 bits with wraparound.
  for (const TimeRow& row : times) {
    // Starts at a value no row expects, so the parser has to set the fault even when there is
    // none.
    int fault = -1;
    const int read = ParseTimeFields(row.text, fault);
    EXPECT_EQ(fault, row.fault) << std::string(row.text, row.text + 8);
    // A faulty time returns -1 whatever the row's count says.
    EXPECT_EQ(read, row.fault ? -1 : row.read) << std::string(row.text, row.text + 8);
  }
}

TEST_F(StringEdit, ARefusedCommitKeepsTextAndFocus) {
  GetSetState().dateFormat = kDateAmerican;
  SetEntryInsertState(false);
  Make(kTypeDate, u"@D", u"02/30/99");
  // Starts away from 0 so that the move to the front after the refusal can be seen.
  edit_.SetCursor(6, false);
  EXPECT_FALSE(CheckEntryBeforeCommit(edit_));
  EXPECT_EQ(edit_.text, u"02/30/99");
  EXPECT_EQ(edit_.cursor, 0);  // Home
  EXPECT_EQ(GetFocus(), edit_.hwnd);
  // A valid date with its digits out of place: the same check now accepts it and tidies the text
  // as it commits.
  edit_.ReplaceText(u"2 / 1/99");
  EXPECT_TRUE(CheckEntryBeforeCommit(edit_));
  EXPECT_EQ(edit_.text, u" 2/ 1/99");
}

TEST_F(StringEdit, ALockedTextRefusesEdits) {
  Make(kTypeString, u"", u"abc");
  // The lock is a bit in the flags of the CEntryContext part, not in value.flags, which describe
  // the type.
  edit_.CEntryContext::flags |= kEntryReadOnly;
  edit_.SetCursor(1, false);
  Type(u"x");
  EXPECT_EQ(edit_.text, u"abc");
  edit_.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(edit_.text, u"abc");
}

TEST_F(StringEdit, AMemoShowsItsGlyphThroughTheMask) {
  // The rows by the kind the field reports, blank kinds with 0x80 added.
  const int rows[][2] = {{1, 1}, {2, 0}, {3, 2}, {4, 4}, {5, 3}, {0x81, 7}, {0x82, 7}, {0x84, 7}, {0x85, 6}, {0x83, 5}, {9, 5}};
  // A kind outside the listed ones, such as 9, falls back to row 5, the row that blank kind 3 uses
  // too.
  for (const auto& row : rows) EXPECT_EQ(MemoGlyphRow(row[0]), row[1]) << row[0];

  // The glyphs come from the language resource library.
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  Make(kTypeString, u"", u"");
  edit_.memo = 1;
  edit_.memoKind = 2;
  // A strong green, so a corner cut away by the mask can be told from anything the glyph draws.
  edit_.backgroundColour = RGB(0, 255, 0);
  edit_.Invalidate(false);
  edit_.UpdateWindow();
  // Centred in the 200 x 20 field: the glyph's corners are cut away by the
  // mask and show the background; its page edge is drawn.
  const int left = (200 - kMemoGlyphWidth) / 2, top = (20 - kMemoGlyphHeight) / 2;
  EXPECT_EQ(WindowPixel(parent_, left, top), RGB(0, 255, 0));
  EXPECT_EQ(WindowPixel(parent_, left + 3, top + 13), RGB(64, 64, 64));
  // Far to the left of the centred glyph, so nothing but the background may show there.
  EXPECT_EQ(WindowPixel(parent_, 5, 10), RGB(0, 255, 0));
  // The resource handle is reset before the library is freed; otherwise later resource lookups
  // would go to a module that is no longer loaded.
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

// The mouse over a memo's glyph shows the arrow; off the glyph, and over a
// field that holds text, the field leaves the cursor to its class, whose
// cursor (that of every field of the class) never changes.
TEST_F(StringEdit, TheArrowShowsOverAMemosGlyph) {
  Make(kTypeString, u"", u"");
  const auto classCursor = [&] { return reinterpret_cast<HCURSOR>(GetClassLongPtrW(edit_.hwnd, GCLP_HCURSOR)); };
  const HCURSOR before = classCursor();
  HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  const auto shownAt = [&](int x, int y) {
    // Clears the cursor before each probe, so an arrow found afterwards was set by this move and
    // is not left from the last one.
    SetCursor(nullptr);
    POINT at{x, y};
    ClientToScreen(edit_.hwnd, &at);
    // The move enters as real input would, and pumping the queue then delivers it to the window
    // under the pointer.
    InjectMouseMove(at.x, at.y);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return GetCursor();
  };
  edit_.memo = 1;
  EXPECT_EQ(shownAt(100, 10), arrow);
  EXPECT_NE(shownAt(5, 10), arrow);
  EXPECT_EQ(shownAt(100, 10), arrow);
  edit_.memo = 0;
  // The same point as before, now without the memo flag: the arrow depends on the glyph, not on
  // the place.
  EXPECT_NE(shownAt(100, 10), arrow);
  // Changing the class cursor would have changed it for the other fields of the class as well.
  EXPECT_EQ(classCursor(), before);
}

TEST_F(StringEdit, AFullFieldMovesOnUnlessConfirm) {
  using R = EntryKeyResult;
  struct Row {
    const char* name;
    uint8_t type;
    const char16_t* picture;
    const char16_t* text;
    int width, cursor;
    bool confirm;
    const char16_t* keys;
    R last;  // the answer to the last key
  } rows[] = {
      {"the width is reached", kTypeString, u"", u"", 3, 0, false, u"abc", R::kMoveNext},
      {"not yet full", kTypeString, u"", u"", 3, 0, false, u"ab", R::kHandled},
      {"SET CONFIRM ON stays", kTypeString, u"", u"", 3, 0, true, u"abc", R::kHandled},
      {"a numeric template without blanks", kTypeString, u"999", u"", 25, 0, false, u"123", R::kMoveNext},
      {"the template's end", kTypeString, u"@R 99-9", u"", 25, 0, false, u"123", R::kMoveNext},
      {"a number without blanks", kTypeNumber, u"999.99", u"   .00", 25, 3, false, u"123", R::kMoveNext},
      {"a number with room left", kTypeNumber, u"999.99", u"   .00", 25, 3, false, u"12", R::kHandled},
      {"a refused key does not move", kTypeString, u"99", u"1 ", 25, 1, false, u"x", R::kHandled},
      {"Tab is the form's", kTypeString, u"", u"", 3, 0, false, u"\t", R::kLeftToForm},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Numbers are typed in insert state, the text rows in overwrite state.
    SetEntryInsertState(row.type == kTypeNumber);
    GetSetState().switches[kSetConfirm] = row.confirm;
    Make(row.type, row.picture, row.text);
    // Follows Make, which sets the width back to 25. Three of the rows need a width of 3 to fill
    // up.
    edit_.SetWidth(row.width);
    edit_.SetCursor(row.cursor, false);
    R last = R::kHandled;
    // Calls the key function directly, since the answer to a key is what counts here. Only the
    // last one is kept: with a width of 3, a and b are handled, and c fills the field and asks to
    // move on.
    for (char16_t c : std::u16string_view(row.keys)) last = EntryFieldCharacter(edit_, c, kMayEdit);
    EXPECT_EQ(last, row.last);
    edit_.DestroyWindow();
  }
  // A locked field refuses typing with the bell but still copies.
  GetSetState().switches[kSetBell] = 1;
  // Takes a new base, because rows above may have rung for refused keys.
  beeps_ = MessageBeepCount();
  Make(kTypeString, u"", u"abc");
  edit_.CEntryContext::flags |= kEntryReadOnly;
  EXPECT_EQ(EntryFieldCharacter(edit_, u'x', kMayEdit), R::kHandled);
  EXPECT_EQ(edit_.text, u"abc");
  EXPECT_EQ(Beeps(), 1);
  edit_.Select(0, 2);
  // Ctrl+C changes nothing in the field, so the lock lets it through, and the beep count stays at
  // 1.
  EntryFieldCharacter(edit_, 3, kMayEdit);
  std::u16string copied;
  ASSERT_TRUE(ReadClipboardText(edit_.hwnd, copied));
  EXPECT_EQ(copied, u"ab");
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(StringEdit, ArrowsLeaveTheFieldAtItsEnds) {
  using R = EntryKeyResult;
  Make(kTypeString, u"", u"abc");
  edit_.SetCursor(0, false);
  // With the cursor at 0 there is nothing left to move over, so the key becomes a request for the
  // previous field.
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_LEFT, false, false, false, kMayEdit), R::kMovePrevious);
  // The same window still has text to its right: the key moves the cursor from 0 to 1 and the
  // focus stays.
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_RIGHT, false, false, false, kMayEdit), R::kHandled);
  EXPECT_EQ(edit_.cursor, 1);
  edit_.SetCursor(3, false);
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_RIGHT, true, false, false, kMayEdit), R::kHandled);  // Shift keeps selecting
  // Without Shift, the same key at the same place, behind the last character, leaves the field.
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_RIGHT, false, false, false, kMayEdit), R::kMoveNext);
  edit_.scrollWidth = 10;  // a scrolling field stays
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_RIGHT, false, false, false, kMayEdit), R::kHandled);
  // PgUp and PgDn are dropped unless the form is an MDI child.
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_NEXT, false, false, false, kMayEdit), R::kHandled);
  EXPECT_EQ(EntryFieldKeyDown(edit_, VK_NEXT, false, false, true, kMayEdit), R::kLeftToForm);
}

TEST_F(StringEdit, PictureOfFieldsWithSelectionTemplateAndMemo) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  // The system colours are set on each field, so the picture does not depend on the colours a new
  // field starts with.
  auto colours = [](CStringEdit& e) {
    e.textColour = GetSysColor(COLOR_WINDOWTEXT);
    e.backgroundColour = GetSysColor(COLOR_WINDOW);
  };
  // A right-aligned number (function J), a date in its template and a memo
  // glyph, not focused; then the focused field with a selection.
  TestEdit number, date, memo;
  number.value = ValueOf(kTypeNumber);
  number.SetPicture(u"@J 999,999.99");
  number.SetText(u"  1,234.50");
  date.value = ValueOf(kTypeDate);
  date.SetPicture(u"@D");
  date.SetText(u"12/31/99");
  memo.memo = 1;
  memo.memoKind = 2;
  // The rows start at 24 and are 18 high with a step of 20, which leaves the top of the parent
  // free for the focused field.
  int y = 24;
  for (TestEdit* e : {&number, &date, &memo}) {
    colours(*e);
    ASSERT_TRUE(e->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, y, 150, y + 18}, CWnd::FromHandle(parent_), 8));
    e->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 0);
    y += 20;
  }
  number.GainFocus();  // measures and aligns as the focus would, then leaves
  number.LoseFocus();
  // The fixture's parent is 40 high, but the lowest field ends at 82.
  MoveWindow(parent_, 0, 0, 160, 90, true);
  Make(kTypeString, u"", u"Selected words", 150);
  colours(edit_);
  MoveWindow(edit_.hwnd, 0, 2, 150, 18, true);
  edit_.Select(0, 8);
  // Paints the parent and its children at once, so that the picture is complete before it is
  // compared.
  RedrawWindow(parent_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  testing_pictures::ExpectMatchesGolden(parent_, EDIT_GOLDEN, "edit_windows");
  // These windows belong to local objects, so they are destroyed here while the objects still
  // exist.
  for (TestEdit* e : {&number, &date, &memo}) e->DestroyWindow();
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

// Long runs of mixed keys on every kind of template: the cursor stays in
// the field and the literal places keep their characters.
TEST_F(StringEdit, RandomKeysKeepTheTemplate) {
  struct Field {
    uint8_t type;
    const char16_t* picture;
    const char16_t* text;
  } fields[] = {{kTypeNumber, u"999,999.99", u"       .00"}, {kTypeNumber, u"@Z 999", u"   "},
                {kTypeDate, u"@D", u"  /  /  "},           {kTypeString, u"@R (999) 999-9999", u""},
                {kTypeString, u"@!", u"abc"},                {kTypeString, u"", u"some words here"}};
  const char16_t typed[] = u"0123456789abcXY .,-/+\b\x14\x19\x7f";
  const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_INSERT};
  // A fixed seed repeats the same keys on each run, so a failing step can be found again. It is
  // not reset between fields, so each one gets a different stretch of the sequence.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // Takes the upper half of the state, since the low bits of such a generator repeat after short
    // cycles.
    return (seed >> 16) % n;
  };
  for (const Field& field : fields) {
    for (bool insert : {true, false}) {
      SCOPED_TRACE(std::string(field.picture, field.picture + std::char_traits<char16_t>::length(field.picture)));
      SetEntryInsertState(insert);
      Make(field.type, field.picture, field.text);
      // A copy taken before the typing, as the measure for the checks below.
      const std::u16string templ = edit_.templ;
      // Numbers are left out: their separators come and go with the digits, as the blank at the
      // comma's place in "       .00" shows.
      const bool literalsKept = edit_.TemplateMode() && !edit_.NumericEditing();
      for (int step = 0; step < 1000; ++step) {
        // About one step in four is an editing key, with Shift in a third of these and Ctrl in a
        // quarter. The other steps type a character; the closing null of the list is never drawn.
        if (next(4) == 0)
          edit_.KeyDown(keys[next(std::size(keys))], next(3) == 0, next(4) == 0);
        else
          edit_.CharacterKey(typed[next(std::size(typed) - 1)]);
        ASSERT_GE(edit_.cursor, 0);
        // The limit is the larger of width and template, because a template may be longer than the
        // field's width. The cursor may stand one place beyond it.
        ASSERT_LE(edit_.cursor, std::max<int>(edit_.width, static_cast<int>(templ.size())) + 1);
        ASSERT_LE(edit_.TextLength(), std::max<int>(edit_.width, static_cast<int>(templ.size())));
        if (literalsKept) {
          for (size_t i = 0; i < templ.size(); ++i) {
            if (edit_.IsLiteralAt(static_cast<int>(i))) {
              // Reports the step, which together with the fixed seed leads back to the key that
              // damaged the literal.
              ASSERT_EQ(edit_.text[i], templ[i]) << step;
            }
          }
        }
      }
      edit_.DestroyWindow();
    }
  }
}

TEST(TEditTest, IgnoreBlanksSwallowsTypedBlanks) {
  UseTestClock(1000, 0);
  HWND parent = testing_windows::MakeTestParent(u"TEditParent", &DefWindowProcW, 200, 40);
  CTEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 150, 20}, CWnd::FromHandle(parent), 3));
  // While this is set a typed blank is dropped without an effect on the characters around it: "a
  // b" arrives as "ab".
  edit.ignoreBlanks = 1;
  for (char16_t c : std::u16string_view(u"a b")) edit.SendMessage(WM_CHAR, c, 0);
  EXPECT_EQ(edit.GetWindowText(), u"ab");
  edit.ignoreBlanks = 0;
  edit.SendMessage(WM_CHAR, u' ', 0);
  EXPECT_EQ(edit.GetWindowText(), u"ab ");
  // The edit is a local object, so its window is destroyed explicitly, and before the parent that
  // holds it.
  edit.DestroyWindow();
  DestroyWindow(parent);
  UseRealClock();
}

}  // namespace
}  // namespace vorn
