// The Grid control over a six-row table, its window made in a headless
// top-level window as its form would make it: the bookmarks of its
// selected rows and the vertical bar's modes.
#include <gtest/gtest.h>

#include <string>

#include "controls/lists/grid_control.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "tests/grid/list_controls_fixture.h"

namespace vorn {
namespace {

// Each test gets a fresh six-row table, one letter per row from A to F, and a grid shown over it
// inside `top`. Tests act on the grid from two sides: program lines set its properties through
// `f.g`, while `Key` sends keys straight to the C++ object. Bookmarks read from the grid are
// turned back into names through the rowset `q`, so a selection can be checked by its data.
class GridControlTest : public ListControlsTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    Run(u"CREATE TABLE six (name CHAR(10))");
    Run(u"USE six");
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E", u"F"}) {
      Run(u"APPEND BLANK");
      Run(std::u16string(u"REPLACE name WITH \"") + name + u"\"");
    }
    // USE with no name closes the table in the work area before the grid is shown over it.
    Run(u"USE");
    grid = ShowGrid(u"six", top);
  }
  void TearDown() override {
    // The child window goes before its parent, and both go before the program's variables are
    // released. The null checks let this run after a SetUp that made no grid.
    if (grid && grid->hwnd) grid->DestroyWindow();
    if (top.hwnd) top.DestroyWindow();
    Run(u"q.active = .F.");
    Run(u"RELEASE ALL");
    ProgramDataTest::TearDown();
  }
  void Key(UINT key, bool shift = false) {
    if (shift) InjectKey(VK_SHIFT, true);
    // Shift goes through the message queue, so it has to be pumped before the key is dispatched;
    // the pump at the end does the same for its release.
    Pump();
    grid->DispatchKey(key);
    if (shift) InjectKey(VK_SHIFT, false);
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // The name on the row a bookmark value marks.
  std::u16string NameAt(const VarType& bookmark) {
    // The bookmark reaches the program through a public variable. The goto moves the rowset, so
    // read the grid's selection before calling this.
    Run(u"PUBLIC bm");
    AssignValue(bookmark, *MemoryVariableCell(InternNameString(u"bm")));
    Run(u"q.rowset.goto(bm)");
    std::u16string name = Run(u"?? TRIM(q.rowset.fields[\"NAME\"].value)");
    return name;
  }

  // A line that must run: an error or an end of the run fails the test.
  std::u16string Run(std::u16string_view line) {
    try {
      return ProgramDataTest::Run(line);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << std::string(line.begin(), line.end()) << ": error " << e.number;
    } catch (...) {
      const std::u16string out = capture_.Take();
      ADD_FAILURE() << std::string(line.begin(), line.end()) << ": " << std::string(out.begin(), out.end());
    }
    return {};
  }

  CPellanGrid* grid = nullptr;
  CWnd top;
};

TEST_F(GridControlTest, SelectedRowsAreBookmarksOfTheRowsTheUserSelected) {
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->hwnd, nullptr);
  Run(u"f.g.multiSelect = .T.");
  // On a fresh selection the first Down takes row A without moving; the two Shift+Down keys then
  // add B and C.
  Key(VK_DOWN);
  Key(VK_DOWN, true);
  Key(VK_DOWN, true);
  ASSERT_EQ(grid->SelectedRowCount(), 3u);
  CVar rows{};
  rows.MakeEmpty();
  grid->SelectedRows(rows);
  CFixedArray* list = ArrayOf(rows);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 3);
  std::u16string names;
  for (int k = 1; k <= 3; ++k) names += NameAt(*list->ElementAddress(k));
  EXPECT_EQ(names, u"ABC");
  rows.Release();
  // With rowSelect alone: the first selected row's bookmark.
  Run(u"f.g.multiSelect = .F.");
  Run(u"f.g.rowSelect = .T.");
  Key(VK_DOWN);
  CVar one{};
  one.MakeEmpty();
  grid->SelectedRows(one);
  EXPECT_EQ(ArrayOf(one), nullptr);
  ASSERT_EQ(one.type, kTypeBookmark);
  EXPECT_FALSE(NameAt(one).empty()) << "the one selected row";
  one.Release();
}

TEST_F(GridControlTest, AVerticalBarLeavingShownAndDisabledIsEnabledAgain) {
  ASSERT_NE(grid, nullptr);
  // Mode 3 shows the bar disabled, so the step to mode 1 must enable the window again as well as
  // keep it visible.
  Run(u"f.g.vScrollBar = 3");
  EXPECT_TRUE(IsWindowVisible(grid->VerticalBar().hwnd));
  EXPECT_FALSE(IsWindowEnabled(grid->VerticalBar().hwnd));
  Run(u"f.g.vScrollBar = 1");
  EXPECT_TRUE(IsWindowVisible(grid->VerticalBar().hwnd));
  EXPECT_TRUE(IsWindowEnabled(grid->VerticalBar().hwnd));
  Run(u"f.g.vScrollBar = 0");
  EXPECT_FALSE(IsWindowVisible(grid->VerticalBar().hwnd));
}

}  // namespace
}  // namespace vorn
