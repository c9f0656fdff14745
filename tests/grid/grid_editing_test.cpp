// The grid's side of editing a cell, over a test source that opens a real
// child window as its editor and logs each opening with its rectangle and
// flags: where a parked editor goes, what Esc does, the new-row argument,
// the owner told of a pending cell change, a refused commit stopping the
// key or click that asked, right clicks, Shift+click ranges and a moved
// column's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "tests/grid/fake_grid_source.h"

namespace vorn {
namespace {

using testing_grid::FakeGridSource;

void PumpEditingQueue() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// One call of OpenCellEditor as the source saw it.
struct Opening {
  int column, row;
  RECT rect;
  int clickX, clickY;
  bool newRow, takeClick;
};

// A source column that only keeps the width the grid gives it.
class WidthColumn final : public IGridSourceColumn {
 public:
  void NotifyChanged() override {}
  ICellEdit* GetCellEditor() override { return nullptr; }
  ICellEdit* GetCellEditorAgain() override { return nullptr; }
  void SetDataLink(ISupports*, int) override {}
  bool SetDataLinkFromEditor(ISupports*) override { return false; }
  ISupports* GetDataLink() override { return nullptr; }
  ISupports* GetEditorControl() override { return nullptr; }
  ISupports* GetHeadingControl() override { return nullptr; }
  void SetEditorType(int) override {}
  int GetEditorType() override { return 1; }
  void SetWidth(int pixels) override { width = pixels; }
  int GetWidth() override { return width; }
  void SetColumnObject(ISupports*) override {}
  ISupports* GetColumnObject() override { return nullptr; }
  IGridSource* GetSource() override { return nullptr; }
  void ReloadEditor() override {}
  int width = 0;
};

// A source whose editor is an "Edit" child of the grid; commits answer
// `commitAnswer`, AppendRow shows the new row as a rowset's notice does.
class EditingSource : public FakeGridSource {
 public:
  EditingSource(int rows, std::vector<int> widths) : FakeGridSource(rows, std::move(widths)) {}
  ~EditingSource() override { DropEditor(); }
  HWND OpenCellEditor(int column, int row, int left, int top, int right, int bottom, CWnd* owner, int clickX,
                      int clickY, bool newRow, bool takeClick) override {
    FakeGridSource::OpenCellEditor(column, row, left, top, right, bottom, owner, clickX, clickY, newRow, takeClick);
    openings.push_back({column, row, RECT{left, top, right, bottom}, clickX, clickY, newRow, takeClick});
    if (throwOnOpen) throw std::runtime_error("the editor could not be made");
    if (!owner || !owner->hwnd) return nullptr;
    if (!editor || !IsWindow(editor))
      editor = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, left, top, right - left, bottom - top,
                               owner->hwnd, nullptr, nullptr, nullptr);
    else
      MoveWindow(editor, left, top, right - left, bottom - top, true);
    return editor;
  }
  int CommitCellEdit() override {
    FakeGridSource::CommitCellEdit();
    return commitAnswer;
  }
  int CancelCellEdit() override {
    FakeGridSource::CancelCellEdit();
    DropEditor();
    return 0;
  }
  void AppendRow() override {
    FakeGridSource::AppendRow();
    if (grid) grid->BeginAppendRow();
  }
  IGridSourceColumn* GetColumn(int index) override {
    return index >= 0 && index < 4 ? &widthColumns[index] : nullptr;
  }
  void DropEditor() {
    if (editor && IsWindow(editor)) DestroyWindow(editor);
    editor = nullptr;
  }
  std::vector<Opening> openings;
  WidthColumn widthColumns[4];
  int commitAnswer = 1;
  bool throwOnOpen = false;
  HWND editor = nullptr;
};

// A grid that counts what it tells its owner.
class OwnedGrid : public CGrid {
 public:
  void OnCurrentCellChanged() override { ++cellChanges; }
  void OnCellEditorShown() override { ++editorsShown; }
  int cellChanges = 0;
  int editorsShown = 0;
};

struct Editing : ::testing::Test {
  void Show(int rows, int width = 300, int height = 200) {
    source = std::make_unique<EditingSource>(rows, std::vector<int>{50, 50, 50, 50});
    source->notifyMoves = true;
    top.CreateEx(0, nullptr, u"grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}, nullptr, 0);
    grid = std::make_unique<OwnedGrid>();
    grid->AttachSource(source.get(), 1, 1, 1, 1);
    grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &top, 7);
    grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    source->Clear();
    source->openings.clear();
  }
  void TearDown() override {
    grid.reset();
    if (top.hwnd) top.DestroyWindow();
    source.reset();
  }
  // The centre of a data cell: column c from 1, visible line k from 0
  // (rows of 17 at a pitch of 18 under a heading row of 18; the data
  // columns begin right of the indicator at x 21).
  static POINT CellPoint(int c, int k) { return POINT{21 + (c - 1) * 51 + 25, 18 + k * 18 + 8}; }
  void Click(int c, int k) {
    const POINT p = CellPoint(c, k);
    grid->ClickCell(p.x, p.y);
  }
  void ShiftClick(int c, int k) {
    InjectKey(VK_SHIFT, true);
    PumpEditingQueue();
    Click(c, k);
    InjectKey(VK_SHIFT, false);
    PumpEditingQueue();
  }

  std::unique_ptr<EditingSource> source;
  CWnd top;
  std::unique_ptr<OwnedGrid> grid;
};

TEST_F(Editing, AnEditorForARowOutOfViewWaitsAboveTheWindow) {
  Show(50);
  grid->PlaceCellEditor(1);
  ASSERT_TRUE(grid->Editing());
  EXPECT_GE(source->openings.back().rect.top, 0) << "over the cell while the row shows";
  // The bar scrolls the view a page on; the current row stays behind.
  grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  ASSERT_GT(grid->TopRowNumber(), 1);
  source->openings.clear();
  grid->PlaceCellEditor(1);
  ASSERT_EQ(source->openings.size(), 1u);
  EXPECT_EQ(source->openings.back().rect.bottom, -100);
  EXPECT_EQ(source->openings.back().rect.top, -grid->GetRowHeight() - 100);
  EXPECT_TRUE(grid->Editing()) << "it still takes keys";
}

TEST_F(Editing, EscTakesTheStoredValueBackOnlyWhileEditing) {
  Show(6);
  grid->DispatchKey(VK_ESCAPE);
  EXPECT_EQ(source->Count("RefreshCellEditor"), 0) << "no editor, nothing to take back";
  grid->PlaceCellEditor(2);
  ASSERT_TRUE(grid->Editing());
  source->Clear();
  grid->DispatchKey(VK_ESCAPE);
  EXPECT_EQ(source->Count("SetEditorButtonState"), 1);
  ASSERT_EQ(source->Count("RefreshCellEditor"), 1);
  // The cell is painted again after the editor took its value back.
  const auto refreshed = std::find(source->calls.begin(), source->calls.end(), "RefreshCellEditor");
  const bool repainted = std::any_of(refreshed, source->calls.end(), [](const std::string& c) {
    return c.rfind("PaintCell(", 0) == 0 || c.rfind("PaintRow(", 0) == 0 || c.rfind("GetCellText(", 0) == 0;
  });
  EXPECT_TRUE(repainted);
  EXPECT_TRUE(grid->Editing()) << "Esc keeps the editor open";
}

TEST_F(Editing, TheNewRowArgumentIsSetExactlyWhileTheNewRowShows) {
  Show(3);
  grid->PlaceCellEditor(1);
  grid->DispatchKey(VK_DOWN);
  grid->DispatchKey(VK_DOWN);
  ASSERT_EQ(source->current, 3);
  for (const Opening& o : source->openings) EXPECT_FALSE(o.newRow) << "row " << o.row;
  source->openings.clear();
  grid->DispatchKey(VK_DOWN);
  ASSERT_TRUE(grid->NewRowShown());
  ASSERT_FALSE(source->openings.empty());
  EXPECT_TRUE(source->openings.back().newRow);
  // Up leaves the untouched new row; the editor opens on a stored row again.
  source->openings.clear();
  grid->DispatchKey(VK_UP);
  EXPECT_FALSE(grid->NewRowShown());
  ASSERT_FALSE(source->openings.empty());
  for (const Opening& o : source->openings) EXPECT_FALSE(o.newRow);
}

TEST_F(Editing, APendingCellChangeTellsTheOwnerEvenOnTheSameCell) {
  Show(6);
  grid->PlaceCellEditor(2);
  const int changes = grid->cellChanges;
  grid->PlaceCellEditor(2);
  EXPECT_EQ(grid->cellChanges, changes) << "the same cell: nothing to tell";
  grid->SetCellChangePending(true);
  grid->PlaceCellEditor(2);
  EXPECT_EQ(grid->cellChanges, changes + 1);
  EXPECT_FALSE(grid->GetCellChangePending()) << "cleared once told";
}

TEST_F(Editing, ARefusedCommitStopsTheKeyOrClickThatAskedForIt) {
  Show(6);
  Click(2, 1);
  ASSERT_EQ(source->current, 2);
  ASSERT_EQ(grid->CurrentColumnIndex(), 2);
  source->commitAnswer = kGridEditRefused;
  source->Clear();
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Down", [&] { grid->DispatchKey(VK_DOWN); }},
      {"Up", [&] { grid->DispatchKey(VK_UP); }},
      {"Tab", [&] { grid->DispatchKey(VK_TAB); }},
      {"Page Down", [&] { grid->DispatchKey(VK_NEXT); }},
      {"a click on another row", [&] { Click(3, 4); }},
      {"a right click", [&] { grid->RightClickCell(CellPoint(1, 0).x, CellPoint(1, 0).y); }},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(source->current, 2) << c.what;
    EXPECT_EQ(grid->CurrentColumnIndex(), 2) << c.what;
    EXPECT_TRUE(grid->Editing()) << c.what;
  }
  EXPECT_EQ(source->Count("CancelCellEdit"), 0) << "the editor was never closed";
  EXPECT_EQ(source->rowMoves, 0);
}

TEST_F(Editing, AnErrorOpeningTheEditorReachesTheCallerAndTheGridGoesOn) {
  Show(6);
  source->throwOnOpen = true;
  EXPECT_THROW(grid->PlaceCellEditor(1), std::runtime_error);
  EXPECT_FALSE(grid->Editing());
  source->throwOnOpen = false;
  // Not busy any more: the move's notice reaches the grid, the marker follows.
  grid->DispatchKey(VK_DOWN);
  EXPECT_EQ(source->current, 2);
  EXPECT_EQ(grid->MarkerRow(), 1);
  EXPECT_TRUE(grid->Editing());
}

// Home, End, Left and Right move between cells while the editor was placed
// by a key, and stay in the editor once it was clicked or typed into.
TEST_F(Editing, LeftStaysInAClickedEditorAndMovesFromAPlacedOne) {
  Show(6);
  Click(3, 1);
  ASSERT_EQ(grid->EditorKeyMode(), 2);
  HWND editor = grid->EditorWindow();
  ASSERT_NE(editor, nullptr);
  SendMessageW(editor, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(grid->CurrentColumnIndex(), 3) << "clicked: Left moves the caret";
  grid->DispatchKey(VK_TAB);
  ASSERT_EQ(grid->CurrentColumnIndex(), 4);
  ASSERT_EQ(grid->EditorKeyMode(), 1);
  SendMessageW(grid->EditorWindow(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(grid->CurrentColumnIndex(), 3) << "placed by a key: Left goes to the previous cell";
  SendMessageW(grid->EditorWindow(), WM_CHAR, u'x', 0);
  EXPECT_EQ(grid->EditorKeyMode(), 2) << "typing keeps the keys in the editor";
  SendMessageW(grid->EditorWindow(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(grid->CurrentColumnIndex(), 3);
}

TEST_F(Editing, ARightClickMovesTheCellAndPassesNoClick) {
  Show(6);
  Click(1, 0);
  ASSERT_FALSE(source->openings.empty());
  EXPECT_TRUE(source->openings.back().takeClick) << "a left click goes to the editor";
  EXPECT_NE(source->openings.back().clickX, 0);
  source->openings.clear();
  const POINT p = CellPoint(3, 2);
  grid->RightClickCell(p.x, p.y);
  EXPECT_EQ(source->current, 3);
  EXPECT_EQ(grid->CurrentColumnIndex(), 3);
  ASSERT_FALSE(source->openings.empty());
  const Opening& o = source->openings.back();
  EXPECT_EQ(o.clickX, 0);
  EXPECT_EQ(o.clickY, 0);
  EXPECT_FALSE(o.takeClick);
}

TEST_F(Editing, AShiftClickSelectsFromTheAnchorToTheClickedRow) {
  Show(8);
  grid->multiSelect = true;
  Click(1, 1);
  ASSERT_EQ(grid->SelectedRowCount(), 1u);
  ShiftClick(1, 4);
  EXPECT_EQ(source->current, 5);
  ASSERT_EQ(grid->SelectedRowCount(), 4u) << "rows 2 to 5";
  std::vector<int> rows;
  for (size_t k = 0; k < grid->SelectedRowCount(); ++k) rows.push_back(testing_grid::BookmarkRow(grid->SelectedRowAt(k)));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5}));
  // Upward from the clicked row to the anchor works the same way.
  Click(1, 6);
  ShiftClick(1, 3);
  EXPECT_EQ(grid->SelectedRowCount(), 4u) << "rows 4 to 7";
}

TEST_F(Editing, AnAnchorBeyondAThousandRowsEachWaySelectsNothingNew) {
  Show(2600);
  grid->multiSelect = true;
  // The anchor: a row selected far away, on neither side within reach.
  source->current = 1;
  grid->SelectRow(source->GetBookmark());
  source->current = 1300;
  grid->ReloadRows();
  ASSERT_GE(grid->MarkerRow(), 0);
  const int line = grid->MarkerRow();
  ShiftClick(1, line + 1);
  EXPECT_EQ(source->current, 1301);
  EXPECT_EQ(grid->SelectedRowCount(), 1u) << "only the anchor";
}

TEST_F(Editing, AMovedColumnSizedWritesTheWidthOfTheColumnItShows) {
  Show(6);
  ASSERT_TRUE(grid->ExchangeColumns(1, 2));
  ASSERT_EQ(grid->Columns()[1]->sourceColumn, 2);
  // The first data column's right border, in the heading window (which
  // starts at the indicator's right edge, x 20): 51; dragged 20 right.
  CGridHeaderWnd& headings = grid->HeadingWindow();
  headings.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(51, 5));
  headings.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(71, 5));
  headings.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(71, 5));
  EXPECT_EQ(grid->Columns()[1]->width, 70);
  EXPECT_EQ(source->widthColumns[1].width, 70) << "the second source column, shown first";
  EXPECT_EQ(source->widthColumns[0].width, 0) << "the first source column was not sized";
}

}  // namespace
}  // namespace vorn
