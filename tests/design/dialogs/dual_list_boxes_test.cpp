// The dual list boxes over a dialog of layout 1: moves with item data and
// their selections, refused duplicates, returns a hook refuses, and the
// buttons, default button and focus that follow the two lists.
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "engine/services/app.h"
#include "host/framework/dialog.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

constexpr UINT kDualDialog = 4903;

// Returns are allowed until a test sets the flag, so one fixture serves both answers of the hook.
struct Picker : CDualListBoxes {
  bool refuseReturns = false;
  bool CanReturnItem(uint32_t) override { return !refuseReturns; }
};

// The dialog is a real window with two list boxes and their buttons, and `lists` works on it
// through the control ids 2030 to 2035. Messages that the lists report are caught in `reports`, so
// a test can count them.
struct DualTest : KitFixture {
  RecordedMessages reports;
  std::unique_ptr<CDialog> d;
  Picker lists;
  void SetUp() override {
    KitFixture::SetUp();
    RegisterApplicationServices(&reports);
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 200;
    t.cy = 120;
    t.title = u"Pick";
    t.items = {KitItem(u"ListBox", u"", 2030, WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 4, 4, 70, 80),
               KitItem(u"ListBox", u"", 2031, WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 126, 4, 70, 80),
               KitItem(u"Button", u"&Add", 2032, WS_TABSTOP, 78, 4, 44, 14),
               KitItem(u"Button", u"A&dd All", 2033, WS_TABSTOP, 78, 20, 44, 14),
               KitItem(u"Button", u"&Remove", 2034, WS_TABSTOP, 78, 36, 44, 14),
               KitItem(u"Button", u"R&emove All", 2035, WS_TABSTOP, 78, 52, 44, 14),
               KitItem(u"Button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 20, 100, 50, 14),
               KitItem(u"Button", u"Cancel", IDCANCEL, WS_TABSTOP, 76, 100, 50, 14)};
    // The template has to be registered before the dialog is created, because CDialog gets only
    // its number.
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kDualDialog), BuildDialogTemplate(t));
    d = std::make_unique<CDialog>(kDualDialog, frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    // Mouse input reaches visible windows only, and the drag test injects real moves and clicks.
    ShowWindow(dialog, SW_SHOW);
    // Attach comes last: it needs the dialog pointer, and the controls must already exist.
    // TearDown goes the other way and detaches while the window still stands.
    lists.dialog = d.get();
    lists.Attach();
  }
  void TearDown() override {
    lists.Detach();
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    RegisterApplicationServices(nullptr);
    KitFixture::TearDown();
  }
  // Each entry carries 100 plus the row it was added at, so "b" in {a, b, c} gets 101. The number
  // stays with the entry when it moves and shows whether its data went along.
  void Fill(CListBox& list, std::initializer_list<const char16_t*> texts) {
    for (const char16_t* text : texts) {
      const int at = list.AddString(text);
      list.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), 100 + at);
    }
  }
  std::vector<std::u16string> Texts(CListBox& list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i));
    return out;
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)); }
  // DM_GETDEFID returns the id in the low word and a flag in the high word, so the whole result
  // would not compare equal to an id.
  UINT DefaultId() const { return LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)); }
};

TEST_F(DualTest, WithNothingChosenAddIsTheDefaultAndOkAndRemoveAreOff) {
  Fill(lists.available, {u"a", u"b"});
  // Fill talks to the list box directly and leaves the buttons as they were. The moves further
  // down refresh them without such a call.
  lists.UpdateButtons();
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_EQ(DefaultId(), 2032u);
  EXPECT_TRUE(Enabled(2032));
  EXPECT_FALSE(Enabled(2034));
  EXPECT_FALSE(Enabled(2035));
  lists.available.SetCurSel(0);
  ASSERT_TRUE(lists.MoveSelectedItem(true, true));
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_EQ(DefaultId(), static_cast<UINT>(IDOK));
  EXPECT_EQ(lists.chosen.SendMessage(LB_GETITEMDATA, 0), 100);  // the item data moved along
}

TEST_F(DualTest, TheFocusLeavesAButtonThatHasNothingLeftToDo) {
  Fill(lists.available, {u"a"});
  lists.available.SetCurSel(0);
  SetFocus(GetDlgItem(dialog, 2032));
  ASSERT_TRUE(lists.MoveSelectedItem(true, true));
  // An emptied list has no selection, which reads as -1.
  EXPECT_EQ(lists.available.GetCurSel(), -1);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2034));  // the last available entry moved
  SetFocus(GetDlgItem(dialog, 2034));
  ASSERT_TRUE(lists.RemoveSelectedItem());
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2032));  // the last chosen entry went back
  EXPECT_EQ(Texts(lists.available), (std::vector<std::u16string>{u"a"}));
}

TEST_F(DualTest, CopyingAllRefusesEachDuplicateOnceAndInsertsAfterTheSelection) {
  Fill(lists.available, {u"a", u"b", u"c"});
  Fill(lists.chosen, {u"x", u"b", u"y"});
  // The selected row is the anchor, and each inserted entry becomes the next one. With x at row 0
  // selected, a goes to row 1, b is refused because it is already there, and c follows a at row 2.
  lists.chosen.SetCurSel(0);
  ASSERT_TRUE(lists.MoveAllItems(false, false));
  EXPECT_EQ(Texts(lists.chosen), (std::vector<std::u16string>{u"x", u"a", u"c", u"b", u"y"}));
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], u"b is chosen already.");
  EXPECT_EQ(lists.available.GetCount(), 3);  // copied, not moved

  // With the third of five chosen entries selected a new entry becomes the fourth.
  lists.available.ResetContent();
  Fill(lists.available, {u"n"});
  lists.available.SetCurSel(0);
  // Row 2 is c, so n lands at row 3, pushes b and y down and takes the selection.
  lists.chosen.SetCurSel(2);
  ASSERT_TRUE(lists.MoveSelectedItem(true, true));
  EXPECT_EQ(lists.chosen.GetText(3), u"n");
  EXPECT_EQ(lists.chosen.GetCurSel(), 3);
}

TEST_F(DualTest, AReturnTheHookRefusesTakesTheEntryOutOfBothLists) {
  Fill(lists.chosen, {u"x", u"y"});
  lists.refuseReturns = true;
  // y is the last row, so after its removal the selection falls back to row 0. The refused entry
  // is still dropped from the chosen list; the hook decides only whether it reappears among the
  // available ones.
  lists.chosen.SetCurSel(1);
  ASSERT_TRUE(lists.RemoveSelectedItem());
  EXPECT_EQ(Texts(lists.chosen), (std::vector<std::u16string>{u"x"}));
  EXPECT_EQ(lists.available.GetCount(), 0);
  EXPECT_EQ(lists.chosen.GetCurSel(), 0);
  lists.chosen.SetCurSel(-1);
  EXPECT_FALSE(lists.RemoveSelectedItem());  // nothing selected
  EXPECT_FALSE(lists.MoveSelectedItem(true, true));
}

TEST_F(DualTest, DraggingAChosenEntryPutsItBeforeTheRowItIsDroppedOn) {
  Fill(lists.chosen, {u"a", u"b", u"c", u"d", u"e"});
  // Gives the middle of a row in screen coordinates, which the injected mouse input expects,
  // whereas LB_GETITEMRECT answers in client coordinates.
  auto rowPoint = [&](int row) {
    RECT item{};
    lists.chosen.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(lists.chosen.hwnd, &p);
    return p;
  };
  // The second entry dragged with the mouse onto the fourth.
  const POINT from = rowPoint(1), to = rowPoint(3);
  InjectMouseMove(from.x, from.y);
  // Each step is pumped before the next, so that press, move and release are handled in turn as
  // one drag.
  Pump();
  InjectMouseButton(0, true, from.x, from.y);
  Pump();
  InjectMouseMove(to.x, to.y);
  Pump();
  InjectMouseButton(0, false, to.x, to.y);
  Pump();
  // b leaves row 1 and goes in before d. Taking it out moves d from row 3 up to row 2, so b ends
  // at row 2 and not 3.
  EXPECT_EQ(Texts(lists.chosen), (std::vector<std::u16string>{u"a", u"c", u"b", u"d", u"e"}));
  EXPECT_EQ(lists.chosen.SendMessage(LB_GETITEMDATA, 2), 101) << "the item data moves with the entry";
  EXPECT_EQ(lists.chosen.GetCurSel(), 2);
  // Below the last row it goes to the end; onto itself or the row below, nowhere.
  RECT client{};
  GetClientRect(lists.chosen.hwnd, &client);
  // Dropped takes the source row and a client point, so the edge cases need no mouse. The point
  // near the lower edge lies under the last row, and a goes from row 0 to the end.
  lists.chosen.Dropped(0, POINT{4, client.bottom - 2});
  EXPECT_EQ(Texts(lists.chosen), (std::vector<std::u16string>{u"c", u"b", u"d", u"e", u"a"}));
  RECT row{};
  lists.chosen.SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  // Dropping row 0 on row 1 means "before row 1", which is where c already stands, so the order
  // must not change.
  lists.chosen.Dropped(0, POINT{4, row.top + 1});
  EXPECT_EQ(Texts(lists.chosen), (std::vector<std::u16string>{u"c", u"b", u"d", u"e", u"a"}));
}

}  // namespace
}  // namespace vorn::kit_tests
