// The rowset grid source over a real table: its columns from the fields,
// the row cache, the grid following the rowset's notices, bookmarks given
// back, the count that never walks, and the errors of binding.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/vxe_rowset.h"
#include "data/objects/rowset_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/names.h"
#include "engine/services/schedule.h"
#include "engine/interp/nested_eval.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "controls/edit/entry_field.h"
#include "forms/core/data_link.h"
#include "forms/startup/forms_layer.h"
#include "controls/fonts/font_object.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "grid/cell_editor_factory.h"
#include "grid/column_objects.h"
#include "grid/grid_style.h"
#include "report/output/colors.h"
#include "grid/rowset_grid_source.h"
#include "grid/spin_box_cell_edit.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "engine/services/app.h"
#include "grid/hosted_cell_editor.h"
#include "host/os/user_types.h"
#include "tests/data/data_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

// A grid that logs the IGrid notices the source sends it.
class RecordingGrid : public CGrid {
 public:
  std::vector<std::string> log;
  void RowMovedDown() override { Log("RowMovedDown", [&] { CGrid::RowMovedDown(); }); }
  void RowMovedUp() override { Log("RowMovedUp", [&] { CGrid::RowMovedUp(); }); }
  void ReloadFromSource() override { Log("ReloadFromSource", [&] { CGrid::ReloadFromSource(); }); }
  void RefreshRows() override { Log("RefreshRows", [&] { CGrid::RefreshRows(); }); }
  void RefreshCurrentRow() override { Log("RefreshCurrentRow", [&] { CGrid::RefreshCurrentRow(); }); }
  void BeginAppendRow() override { Log("BeginAppendRow", [&] { CGrid::BeginAppendRow(); }); }
  void EndAppendRow() override { Log("EndAppendRow", [&] { CGrid::EndAppendRow(); }); }
  void ReloadRows() override { Log("ReloadRows", [&] { CGrid::ReloadRows(); }); }
  void DropRowState() override { Log("DropRowState", [&] { CGrid::DropRowState(); }); }
  void ResyncToSource(bool keep) override { Log("ResyncToSource", [&] { CGrid::ResyncToSource(keep); }); }
  void RepaintCurrentRow() override { Log("RepaintCurrentRow", [&] { CGrid::RepaintCurrentRow(); }); }

 private:
  // Only what the source calls: the grid's own calls within are left out.
  template <class F>
  void Log(const char* name, F forward) {
    if (depth_ == 0) log.emplace_back(name);
    ++depth_;
    forward();
    --depth_;
  }
  int depth_ = 0;
};

class RowsetSourceTest : public data::ProgramDataTest {
 protected:
  static void SetUpTestSuite() {
    ProgramDataTest::SetUpTestSuite();
    RegisterFormsLayer();
    // Numbers edit in spin boxes, as in the programs (whichever test of
    // this program registered the list controls first).
    RegisterSpinBoxCellEditor();
  }
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    Run(u"CREATE TABLE crew (name CHAR(20), age NUMERIC(3,0), ok BOOLEAN, notes BLOB(10,1))");
    Run(u"USE crew");
    for (int i = 1; i <= 40; ++i) {
      Run(u"APPEND BLANK");
      const std::string line = "REPLACE name WITH \"P" + std::to_string(i) + "\", age WITH " + std::to_string(i) +
                               ", ok WITH " + (i % 2 ? ".T." : ".F.");
      Run(std::u16string(line.begin(), line.end()));
    }
    Run(u"USE");
    Run(u"q = NEW Query(\"select * from crew\")");
    rowsetObject = Object(u"q.rowset");
    rowset = data::RowsetOf(rowsetObject);
    source = NewRowsetGridSource(nullptr);
  }
  void TearDown() override {
    DropGrid();
    if (source) source->Release();
    source = nullptr;
    Run(u"RELEASE ALL");
    ProgramDataTest::TearDown();
  }
  // A grid of `rows` visible rows over the source, in a headless window.
  void ShowGrid(int rows = 10) {
    source->AttachRowset(rowsetObject);
    const int height = 18 + rows * 18 - 1;
    top.CreateEx(0, nullptr, u"grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, height}, nullptr, 0);
    grid = std::make_unique<RecordingGrid>();
    grid->AttachSource(source, 1, 1, 1, 1);
    grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 500, height}, &top, 7);
    grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, height));
    grid->log.clear();
  }
  void DropGrid() {
    grid.reset();
    if (top.hwnd) top.DestroyWindow();
  }
  // A cell's display text, less the blanks a character field pads it with.
  std::u16string Cell(int mode, int row, int column) {
    std::u16string text;
    source->GetCellText(mode, row, column, &text);
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
  }
  std::u16string Try(const char16_t* line) {
    try {
      return Run(line);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "error " << e.number << " " << std::string(e.argument.begin(), e.argument.end());
      return {};
    } catch (...) {
      std::u16string out = capture_.Take();
      ADD_FAILURE() << "line failed: " << std::string(out.begin(), out.end());
      return out;
    }
  }
  std::vector<std::string> Moves(const char16_t* line) {
    grid->log.clear();
    Run(line);
    return grid->log;
  }

  ISupports* rowsetObject = nullptr;
  data::CRowset* rowset = nullptr;
  CRowsetGridSource* source = nullptr;
  CWnd top;
  std::unique_ptr<RecordingGrid> grid;
};

TEST_F(RowsetSourceTest, ColumnsFollowTheFieldsInOrder) {
  EXPECT_EQ(source->GetColumnWidth(0), 20);
  EXPECT_EQ(source->GetColumnWidth(2), 100) << "no rowset";
  ShowGrid();
  ASSERT_EQ(source->ColumnCount(), 4u);
  EXPECT_EQ(grid->GetColumnCount(), 4);
  const std::u16string headings[] = {u"NAME", u"AGE", u"OK", u"NOTES"};
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(Cell(3, 0, c), headings[c - 1]);
  EXPECT_EQ(source->GetColumnWidth(0), 20);
  EXPECT_EQ(source->GetColumnWidth(1), 200);
  EXPECT_EQ(source->GetColumnWidth(3), 30) << "a check box: 10 times the larger of 2 and 3";
  EXPECT_EQ(source->Column(2)->GetEditorType(), 2);
  EXPECT_EQ(Cell(3, 1, 1), u"P1");
  int count = 0;
  EXPECT_TRUE(source->GetRowCount(&count));
  EXPECT_EQ(count, 40);
  EXPECT_TRUE(grid->SourceCountsRows());
}

TEST_F(RowsetSourceTest, TheRowCacheSeeksByWalkingOnceAndJumpingAfter) {
  source->AttachRowset(rowsetObject);
  Run(u"q.rowset.goto(5)");
  // A source built while the rowset stood on its fifth row counts that as row 0.
  source->AttachRowset(nullptr);
  source->AttachRowset(rowsetObject);
  source->AttachGrid(nullptr);
  CRowsetCache* cache = source->Column(0)->cache;
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->Seek(0, rowset), 0) << "the row it stands on";
  EXPECT_EQ(rowset->StatusRecordNumber(), 5);
  EXPECT_EQ(Cell(0, 4, 1), u"P8") << "grid row 4 is cache row 3";
  EXPECT_EQ(cache->Seek(100, rowset), 1) << "past the last row";
  EXPECT_EQ(rowset->StatusRecordNumber(), 40);
  EXPECT_EQ(cache->RowCount(), 36);
  const uint32_t reads = rowset->Native()->BufferedReads();
  EXPECT_EQ(cache->Seek(3, rowset), 0);
  EXPECT_EQ(rowset->StatusRecordNumber(), 8) << "one jump back";
  EXPECT_LE(rowset->Native()->BufferedReads() - reads, 1u);
  EXPECT_EQ(Cell(0, 2, 1), u"P6");
}

TEST_F(RowsetSourceTest, TheGridFollowsTheRowsetsNotices) {
  ShowGrid(10);
  EXPECT_EQ(Moves(u"q.rowset.next()"), std::vector<std::string>{"RowMovedDown"});
  EXPECT_EQ(Moves(u"q.rowset.next(-1)"), std::vector<std::string>{"RowMovedUp"});
  EXPECT_EQ(Moves(u"q.rowset.next(5)"), std::vector<std::string>{"RefreshCurrentRow"});
  EXPECT_EQ(grid->MarkerRow(), 5) << "the sixth line";
  EXPECT_EQ(Moves(u"q.rowset.last()"), std::vector<std::string>{"RefreshRows"});
  EXPECT_EQ(grid->MarkerRow(), grid->PaintedRows() - 1) << "the last row on the bottom line";
  // A step past the end sets the stop, and the step back does not scroll.
  EXPECT_TRUE(Moves(u"q.rowset.next()").empty());
  EXPECT_NE(source->ModeFlags() & CRowsetGridSource::kForwardStopped, 0);
  EXPECT_TRUE(Moves(u"q.rowset.next(-1)").empty());
  EXPECT_EQ(Moves(u"q.rowset.first()"), std::vector<std::string>{"ReloadFromSource"});
  EXPECT_EQ(grid->MarkerRow(), 0);
  EXPECT_EQ(Moves(u"q.rowset.beginAppend()"), std::vector<std::string>{"BeginAppendRow"});
  EXPECT_TRUE(grid->NewRowShown());
  const std::vector<std::string> abandoned = Moves(u"q.rowset.abandon()");
  EXPECT_NE(std::find(abandoned.begin(), abandoned.end(), "EndAppendRow"), abandoned.end());
  const std::vector<std::string> filtered = Moves(u"q.rowset.filter = \"age > 30\"");
  EXPECT_NE(std::find(filtered.begin(), filtered.end(), "ReloadRows"), filtered.end());
  int count = 0;
  EXPECT_FALSE(source->GetRowCount(&count)) << "a filtered set is never counted by walking";
  Run(u"q.rowset.filter = \"\"");
  // A notice inside a batch is answered and changes nothing.
  source->BeginBatch();
  grid->log.clear();
  EXPECT_TRUE(source->Notify(nullptr, data::kNoticeNavigated, 1, 1));
  EXPECT_TRUE(grid->log.empty());
  source->EndBatch();
  EXPECT_EQ(Moves(u"q.active = .F."), std::vector<std::string>{"DropRowState"});
  EXPECT_EQ(source->LiveBookmarks(), 0);
}

TEST_F(RowsetSourceTest, ABatchBringsTheRowAndItsChangesBack) {
  ShowGrid(10);
  Run(u"q.rowset.goto(3)");
  Run(u"q.rowset.fields[\"name\"].value = \"Zed\"");
  ASSERT_TRUE(rowset->modified);
  grid->RelayoutAndRepaint(false);
  EXPECT_TRUE(rowset->modified) << "painting saves nothing";
  EXPECT_EQ(rowset->StatusRecordNumber(), 3);
  EXPECT_EQ(Cell(3, 3, 1), u"Zed");
  Run(u"q.rowset.abandon()");
  const std::string out = RunPython("crew.dbf", "print(list(dbfread.DBF(path))[2]['NAME'])");
  EXPECT_EQ(out, "P3\n");
  // Permission requests: abandon is granted, the others after the commit.
  EXPECT_TRUE(source->Notify(nullptr, data::kActionAbandon, 0, 0));
  EXPECT_TRUE(source->Notify(nullptr, data::kActionSave, 0, 0));
}

// The cell of NAME on the third line of a grid of rows of 18 below a
// heading of 18, right of the indicator.
constexpr RECT kNameRow3{21, 54, 221, 71};

TEST_F(RowsetSourceTest, ACellIsEditedThroughItsEntryFieldAndSavedWithTheRow) {
  ShowGrid(10);
  Run(u"q.rowset.goto(3)");
  HWND editor = source->OpenCellEditor(1, 3, kNameRow3.left, kNameRow3.top, kNameRow3.right, kNameRow3.bottom,
                                       grid.get(), 0, 0, false, false);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(IsWindow(editor));
  EXPECT_EQ(GetParent(editor), grid->hwnd);
  DWORD from = 9, to = 0;
  SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_GE(to, 2u) << "the whole text selected";
  for (char16_t c : std::u16string(u"Zed")) SendMessageW(editor, WM_CHAR, c, 1);
  // A repaint of every row leaves the open edit as it is.
  grid->RelayoutAndRepaint(false);
  EXPECT_TRUE(IsWindow(editor));
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(source->CommitCellEdit(), 1);
  Run(u"q.rowset.save()");
  EXPECT_EQ(RunPython("crew.dbf", "print(list(dbfread.DBF(path))[2]['NAME'])"), "Zed\n");
  EXPECT_EQ(source->CancelCellEdit(), 0);
  EXPECT_FALSE(IsWindow(editor)) << "the editor's window is gone";
  EXPECT_EQ(Cell(3, 3, 1), u"Zed");
}

TEST_F(RowsetSourceTest, ARefusedValueKeepsTheEditorOpenAndTheTableUnchanged) {
  ShowGrid(10);
  Run(u"PUBLIC ed");
  ISupports* editorControl = source->GetColumn(1)->GetEditorControl();
  ASSERT_NE(editorControl, nullptr);
  static_cast<CVar*>(MemoryVariableCell(InternNameString(u"ed")))->SetObject(editorControl);
  Run(u"ed.valid = {|| this.value <= 150}");
  Run(u"q.rowset.goto(3)");
  const RECT age{222, 54, 252, 71};
  HWND editor =
      source->OpenCellEditor(2, 3, age.left, age.top, age.right, age.bottom, grid.get(), 0, 0, false, false);
  ASSERT_NE(editor, nullptr);
  for (char16_t c : std::u16string(u"200")) SendMessageW(editor, WM_CHAR, c, 1);
  EXPECT_EQ(source->CommitCellEdit(), 2);
  EXPECT_TRUE(IsWindow(editor)) << "the editor stays open";
  EXPECT_EQ(source->CommitCellEdit(), 2);
  EXPECT_EQ(RunPython("crew.dbf", "print(list(dbfread.DBF(path))[2]['AGE'])"), "3\n");
  // Abandon is granted even while the editor holds a value valid refuses.
  EXPECT_TRUE(source->Notify(nullptr, data::kActionAbandon, 0, 0));
  EXPECT_FALSE(source->Notify(nullptr, data::kActionSave, 0, 0)) << "a save waits for a value valid takes";
  source->CancelCellEdit();
  editor = source->OpenCellEditor(2, 3, age.left, age.top, age.right, age.bottom, grid.get(), 0, 0, false, false);
  ASSERT_NE(editor, nullptr);
  for (char16_t c : std::u16string(u"99")) SendMessageW(editor, WM_CHAR, c, 1);
  EXPECT_EQ(source->CommitCellEdit(), 1) << "a value valid takes";
  source->CancelCellEdit();
}

TEST_F(RowsetSourceTest, TheHeadingControlHoldsTheTextAndFiresTheHeadingsMouseEvents) {
  ShowGrid(5);
  Try(u"PUBLIC hd, seen");
  ISupports* heading = source->GetColumn(1)->GetHeadingControl();
  ASSERT_NE(heading, nullptr);
  static_cast<CVar*>(MemoryVariableCell(InternNameString(u"hd")))->SetObject(heading);
  EXPECT_EQ(Try(u"? hd.value"), u"\nAGE");
  Try(u"hd.value = \"Years\"");
  EXPECT_EQ(Cell(3, 0, 2), u"Years");
  Try(u"seen = NEW Array()");
  Try(u"hd.onLeftMouseDown = {|fl, c, r| seen.add(LTRIM(STR(fl)) + \",\" + LTRIM(STR(c)) + \",\" + LTRIM(STR(r)))}");
  // A press on the second heading, at 20 pixels into it: the point is 0, 0.
  grid->HeadingWindow().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200 + 20, 5));
  // Mouse events are posted: they run when the queue is served.
  GetNotifier().RunAll();
  EXPECT_EQ(Try(u"? seen.size"), u"\n         1");
  EXPECT_EQ(Try(u"? seen[1]"), u"\n1,0,0");
}

// The grid's rows bitmap: dark pixels inside a rectangle, and whether two
// rectangles of the same size hold the same picture.
int DarkPixels(HBITMAP bitmap, const RECT& r) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) ++n;
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  return n;
}
bool SamePicture(HBITMAP bitmap, const RECT& a, int dy) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  bool same = true;
  for (int y = a.top; y < a.bottom && same; ++y)
    for (int x = a.left; x < a.right && same; ++x) same = GetPixel(dc, x, y) == GetPixel(dc, x, y + dy);
  SelectObject(dc, old);
  DeleteDC(dc);
  return same;
}

TEST_F(RowsetSourceTest, PictureShowsEachRowWithItsOwnValues) {
  ShowGrid(10);
  grid->RelayoutAndRepaint(false);
  HBITMAP rows = grid->RowsBitmap();
  ASSERT_NE(rows, nullptr);
  // Rows of 17 at a pitch of 18 from y 18; NAME from x 21. AGE, a spin
  // box, is wider than its three digits by the buttons' square (the row's
  // height), and its digits show.
  const RECT name1{22, 18, 120, 35};
  EXPECT_GT(DarkPixels(rows, name1), 10) << "the first row's name is drawn";
  EXPECT_FALSE(SamePicture(rows, name1, 18)) << "P1 and P2, not the current row twice";
  const RECT age = grid->Columns()[2]->rect;
  EXPECT_EQ(age.right - age.left, 30 + 17);
  EXPECT_GT(DarkPixels(rows, RECT{age.left, 18, age.right, 35}), 5) << "the first row's age is drawn";
  // The OK column: the box of 13 centred in its cell, ticked on odd rows.
  const int x = grid->Columns()[3]->rect.left + 9;
  const RECT inside1{x, 21, x + 11, 32};
  const int ticked = DarkPixels(rows, inside1), plain = DarkPixels(rows, RECT{x, 39, x + 11, 50});
  EXPECT_GT(ticked, 8);
  EXPECT_EQ(plain, 0);
  EXPECT_GT(DarkPixels(rows, RECT{x - 1, 38, x + 12, 51}), 20) << "an empty box is still a box";
  top.UpdateWindow();
  grid->UpdateWindow();
  grid->IndicatorWindow().UpdateWindow();
  grid->HeadingWindow().UpdateWindow();
  grid->VerticalBar().UpdateWindow();
  testing_pictures::ExpectMatchesGolden(top.hwnd, GRID_GOLDEN, "rowset_crew");
}

TEST_F(RowsetSourceTest, APaintReadsOnlyTheRowsItShows) {
  ShowGrid(10);
  const int capacity = grid->VisibleRowCapacity();
  ASSERT_EQ(capacity, 10);
  const uint32_t before = rowset->Native()->BufferedReads();
  grid->RelayoutAndRepaint(false);
  EXPECT_LE(rowset->Native()->BufferedReads() - before, static_cast<uint32_t>(2 * capacity + 4)) << "a whole paint";
  const uint32_t paged = rowset->Native()->BufferedReads();
  grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid->TopRowNumber(), 10);
  EXPECT_LE(rowset->Native()->BufferedReads() - paged, static_cast<uint32_t>(2 * capacity + 4)) << "a page down";
}

TEST_F(RowsetSourceTest, AClickPlacesTheCaretAndTheRowsetGoingEmptiesTheGrid) {
  ShowGrid(10);
  Run(u"q.rowset.goto(3)");
  // A click far right in the cell of "P3" puts the caret after its text.
  HWND editor = source->OpenCellEditor(1, 3, kNameRow3.left, kNameRow3.top, kNameRow3.right, kNameRow3.bottom,
                                       grid.get(), kNameRow3.left + 150, kNameRow3.top + 5, false, true);
  ASSERT_NE(editor, nullptr);
  DWORD from = 0, to = 0;
  SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, to) << "a caret, no selection";
  EXPECT_GE(from, 2u);
  source->CancelCellEdit();
  // A second rowset rebuilds columns that were made from the fields.
  Run(u"q2 = NEW Query(\"select name, age from crew\")");
  source->AttachRowset(Object(u"q2.rowset"));
  EXPECT_EQ(source->ColumnCount(), 2u);
  EXPECT_EQ(grid->GetColumnCount(), 2);
  // The rowset going away leaves nothing of it behind.
  source->Notify(nullptr, data::kNoticeDetach, 0, 0);
  EXPECT_EQ(source->GetRowset(), nullptr);
  EXPECT_EQ(source->LiveBookmarks(), 0);
  EXPECT_EQ(source->ColumnCount(), 0u);
  EXPECT_EQ(source->GetColumnWidth(1), 100);
}

TEST_F(RowsetSourceTest, TheColumnContainerAnswersForAHostWithoutAForm) {
  CColumnContainer container;
  EXPECT_EQ(container.CharUnitWidth(), 10);
  EXPECT_EQ(container.CharUnitHeight(), 25);
  EXPECT_EQ(container.Metric(), 0);
  EXPECT_FALSE(container.HasControlNamed(u"Cell"));
  EXPECT_EQ(container.ControlAt(0), nullptr);
  EXPECT_EQ(container.IndexOfControl(nullptr), -1);
  container.RemoveControlAt(0);
}

TEST_F(RowsetSourceTest, BindingErrorsAndEditorTypes) {
  ShowGrid(5);
  Run(u"o = NEW Object()");
  ISupports* plain = Object(u"o");
  EXPECT_EQ(RaisedError([&] { source->AttachRowset(plain); }), 60u);
  IGridSourceColumn* name = source->GetColumn(0);
  IGridSourceColumn* age = source->GetColumn(1);
  EXPECT_EQ(RaisedError([&] { name->SetEditorType(6); }), 192u);
  EXPECT_EQ(RaisedError([&] { age->SetEditorType(5); }), 46u);
  IGridSourceColumn* added = source->InsertColumn(9);
  EXPECT_EQ(RaisedError([&] { added->SetEditorType(5); }), 0u) << "an unbound column";
  EXPECT_EQ(RaisedError([&] { added->SetDataLink(nullptr, 69); }), 388u);
  // A column keeps an editor it has when it gets a field of another kind.
  IGridSourceColumn* combo = source->InsertColumn(9);
  combo->SetEditorType(4);
  combo->SetDataLink(age->GetDataLink(), 69);
  EXPECT_EQ(combo->GetEditorType(), 4);
  EXPECT_EQ(static_cast<CGridSourceColumn*>(combo)->cache, static_cast<CGridSourceColumn*>(age)->cache)
      << "columns of one rowset share a cache";
  for (size_t k = 0; k < source->ColumnCount(); ++k) EXPECT_EQ(source->Column(k)->index, static_cast<int>(k));
  source->MoveColumn(0, 3);
  for (size_t k = 0; k < source->ColumnCount(); ++k) EXPECT_EQ(source->Column(k)->index, static_cast<int>(k));
}

// The editor factory: a type whose module registered a maker gets that
// editor, every other type the entry field, and editorType reads back the
// type asked for either way.
TEST_F(RowsetSourceTest, ColumnsTakeTheEditorsTheirTypesRegistered) {
  ShowGrid(5);
  IGridSourceColumn* name = source->GetColumn(0);
  ASSERT_FALSE(HasCellEditorType(5));
  name->SetEditorType(5);
  EXPECT_EQ(name->GetEditorType(), 5);
  EXPECT_NE(dynamic_cast<CEntryFieldCellEdit*>(name->GetCellEditor()), nullptr) << "no editor of its own yet";
  static int made = 0;
  RegisterCellEditorType(5, []() -> std::unique_ptr<CCellEditor> {
    ++made;
    return std::make_unique<CEntryFieldCellEdit>();
  });
  name->SetEditorType(5);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Cell(kGridRowModeFind, 1, 1), u"P1") << "the new editor is bound to the field";
  RegisterCellEditorType(5, nullptr);
  EXPECT_FALSE(HasCellEditorType(5));
  EXPECT_TRUE(HasCellEditorType(2));
  EXPECT_FALSE(HasCellEditorType(6));
}

// An owner of the source that answers the grid's colours and fonts as the
// Grid control does behind its interfaces 288 and 289.
class StyleOwner final : public ISupports, public IGridStyle {
 public:
  ISupports* QueryInterface(int id) override {
    return id == kIidGridFontProps || id == kIidHeadingFontProps ? static_cast<ISupports*>(this) : nullptr;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  std::u16string GridColorNormal(bool heading) override { return heading ? headingNormal : normal; }
  std::u16string GridColorHighLight() override { return highLight; }
  std::u16string GridBgColor() override { return u"gray"; }
  GridFontSetting GridFont(bool heading) override { return heading ? headings : cells; }

  std::u16string normal = u"W+/B", highLight, headingNormal = u"R/BtnFace";
  GridFontSetting cells{u"Arial", 12}, headings{u"Arial", 9, true};
};

COLORREF Fore(std::u16string_view pair) {
  uint32_t fore = 0, back = 0;
  ParseColorPair(pair, fore, back);
  return static_cast<COLORREF>(fore);
}
COLORREF Back(std::u16string_view pair) {
  uint32_t fore = 0, back = 0;
  ParseColorPair(pair, fore, back);
  return static_cast<COLORREF>(back);
}

// What a column leaves empty or null follows the grid, now and after the
// grid changes; what it sets is its own and is what it reads back.
TEST_F(RowsetSourceTest, ColumnsFollowTheGridsColoursAndFontsWhereTheySetNone) {
  StyleOwner owner;
  source->Release();
  source = NewRowsetGridSource(&owner);
  ShowGrid(5);
  auto* column = static_cast<CGridSourceColumn*>(source->GetColumn(0));
  auto* editor = dynamic_cast<CEntryFieldCellEdit*>(column->GetCellEditor());
  ASSERT_NE(editor, nullptr);
  ISupports* control = column->GetEditorControl();
  auto member = [&](const char16_t* name) {
    CVar cell{};
    cell.MakeEmpty();
    EXPECT_TRUE(GetMemberByName(control, name, cell)) << std::string(name, name + 3);
    std::u16string text = cell.Is(kFlagNullKind) ? u"null" : ValueToText(cell);
    cell.Release();
    return text;
  };
  auto assign = [&](ISupports* object, const char16_t* name, const CVar& value) {
    EXPECT_TRUE(SetMemberByName(object, name, value));
  };
  CVar text{};
  text.MakeEmpty();
  // Never set: the grid's pair, reading back empty.
  EXPECT_EQ(editor->GetCellTextColor(), Fore(u"W+/B"));
  EXPECT_EQ(editor->GetCellBackColor(), Back(u"W+/B"));
  EXPECT_EQ(member(u"colorNormal"), u"");
  text.SetString(std::u16string_view(u"R/G"));
  assign(control, u"colorNormal", text);
  EXPECT_EQ(editor->GetCellBackColor(), Back(u"R/G"));
  EXPECT_EQ(member(u"colorNormal"), u"R/G");
  text.SetString(std::u16string_view(u""));
  assign(control, u"colorNormal", text);
  EXPECT_EQ(editor->GetCellBackColor(), Back(u"W+/B")) << "back to the grid's";
  EXPECT_EQ(member(u"colorNormal"), u"");
  // A white background of its own and no highlight: the live editor is white too.
  text.SetString(std::u16string_view(u"N/W"));
  assign(control, u"colorNormal", text);
  EXPECT_EQ(editor->Control()->colorHighLight, u"N/W");
  EXPECT_EQ(editor->GetHighlightBackColor(), Back(u"N/W"));
  // A later change of the grid reaches only what the column left to it.
  owner.normal = u"GR/N";
  source->ApplyColumnFonts(kStyleColorNormal);
  EXPECT_EQ(editor->GetCellBackColor(), Back(u"N/W"));
  text.SetString(std::u16string_view(u""));
  assign(control, u"colorNormal", text);
  EXPECT_EQ(editor->GetCellBackColor(), Back(u"GR/N"));
  // fontBold null follows the grid's, false does not.
  auto* font = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(editor->Control()), kIidFontProps);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FontName(u"", false), u"Arial");
  EXPECT_EQ(member(u"fontBold"), u"null");
  owner.cells.bold = true;
  source->ApplyColumnFonts(kStyleFontBold);
  EXPECT_TRUE(font->FontBold(false, false));
  CVar logical{};
  logical.SetLogical(0);
  assign(control, u"fontBold", logical);
  EXPECT_FALSE(font->FontBold(false, false));
  EXPECT_EQ(member(u"fontBold"), u"false");
  owner.cells.bold = true;
  source->ApplyColumnFonts(kStyleFontBold);
  EXPECT_FALSE(font->FontBold(false, false)) << "its own false stays";
  CVar null{};
  null.SetFixedString(kTypeNullLogical, 0);
  assign(control, u"fontBold", null);
  EXPECT_TRUE(font->FontBold(false, false));
  // The heading takes the grid's heading colour and font, never the cells'.
  ISupports* heading = column->GetHeadingControl();
  text.SetString(std::u16string_view(u""));
  assign(heading, u"colorNormal", text);
  EXPECT_EQ(column->heading.GetCellTextColor(), Fore(u"R/BtnFace"));
  EXPECT_EQ(column->heading.GetCellBackColor(), kCellNoColor) << "a heading is drawn over the heading row";
  auto* headingFont =
      QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(column->heading.Control()), kIidFontProps);
  ASSERT_NE(headingFont, nullptr);
  EXPECT_TRUE(headingFont->FontBold(false, false));
  owner.headings.bold = false;
  source->ApplyColumnFonts(kStyleFontBold);
  EXPECT_TRUE(headingFont->FontBold(false, false)) << "a cell flag leaves the headings";
  source->ApplyColumnFonts(kStyleFontBold << kStyleHeadingShift);
  EXPECT_FALSE(headingFont->FontBold(false, false));
  text.Release();
  // The owner goes with this test: so does the source that follows it.
  DropGrid();
  source->Release();
  source = nullptr;
}

// The requests the rowset asks of the grid wait for the open edit; the
// rowset going away takes the editor with it.
TEST_F(RowsetSourceTest, RequestsCommitFirstAndTheRowsetGoingEndsTheEdit) {
  ShowGrid(10);
  Run(u"PUBLIC ed");
  ISupports* editorControl = source->GetColumn(1)->GetEditorControl();
  static_cast<CVar*>(MemoryVariableCell(InternNameString(u"ed")))->SetObject(editorControl);
  Run(u"ed.valid = {|| this.value <= 150}");
  Run(u"q.rowset.goto(3)");
  const RECT age{222, 54, 252, 71};
  HWND editor =
      source->OpenCellEditor(2, 3, age.left, age.top, age.right, age.bottom, grid.get(), 0, 0, false, false);
  ASSERT_NE(editor, nullptr);
  for (char16_t c : std::u16string(u"200")) SendMessageW(editor, WM_CHAR, c, 1);
  EXPECT_TRUE(source->Notify(nullptr, data::kActionAppend, 0, 0)) << "append is granted whatever the commit says";
  EXPECT_FALSE(source->Notify(nullptr, data::kActionSave, 0, 0));
  EXPECT_TRUE(IsWindow(editor));
  source->Notify(nullptr, data::kNoticeDetach, 0, 0);
  EXPECT_FALSE(IsWindow(editor)) << "editing ended with the rowset";
  EXPECT_EQ(source->ColumnCount(), 0u);
  EXPECT_EQ(source->LiveBookmarks(), 0);
}

// A column bound to a field of another rowset reads through a cache of its
// own; the editors answer the names programs know them by.
TEST_F(RowsetSourceTest, ColumnsOfAnotherRowsetGetTheirOwnCache) {
  ShowGrid(5);
  Run(u"q2 = NEW Query(\"select name from crew\")");
  ISupports* other = Object(u"q2.rowset.fields[\"NAME\"]");
  IGridSourceColumn* added = source->InsertColumn(9);
  added->SetDataLink(other, 69);
  auto* first = static_cast<CGridSourceColumn*>(source->GetColumn(0));
  auto* mine = static_cast<CGridSourceColumn*>(added);
  ASSERT_NE(mine->cache, nullptr);
  EXPECT_NE(mine->cache, first->cache);
  EXPECT_EQ(static_cast<CGridSourceColumn*>(source->GetColumn(1))->cache, first->cache);
  auto name = [](ISupports* object) {
    auto* named = QueryAs<IName>(object, kIidName);
    return named ? named->NameText() : u"(none)";
  };
  EXPECT_EQ(name(first->GetEditorControl()), u"editorControl");
  EXPECT_EQ(name(first->GetHeadingControl()), u"headingControl");
  // Their parent is the column's GridColumn, once it has one.
  EXPECT_EQ(QueryAs<IGetParent>(first->GetEditorControl(), kIidGetParent), nullptr);
  ISupports* columnObject = NewColumnProps(first, u"NAME", nullptr);
  first->SetColumnObject(columnObject);
  for (ISupports* control : {first->GetEditorControl(), first->GetHeadingControl()}) {
    auto* parent = QueryAs<IGetParent>(control, kIidGetParent);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetParent(), columnObject);
  }
  first->SetColumnObject(nullptr);
  columnObject->Release();
}

// Painting keeps inside the cell: a name far wider than its column leaves
// the cells right of it as they are on a row with no name.
TEST_F(RowsetSourceTest, ATextWiderThanItsCellIsClippedToTheCell) {
  // Rows 3 and 4 differ only in their names: a long one and none.
  Run(u"q.rowset.goto(3)");
  Run(u"q.rowset.fields[\"name\"].value = REPLICATE(\"W\", 20)");
  Run(u"q.rowset.save()");
  Run(u"q.rowset.goto(4)");
  Run(u"q.rowset.fields[\"name\"].value = \"\"");
  Run(u"q.rowset.fields[\"age\"].value = 3");
  Run(u"q.rowset.fields[\"ok\"].value = .T.");
  Run(u"q.rowset.save()");
  Run(u"q.rowset.first()");
  ShowGrid(10);
  source->GetColumn(0)->SetWidth(30);
  grid->RelayoutAndRepaint(true);
  ASSERT_EQ(grid->Columns()[1]->width, 30);
  HBITMAP rows = grid->RowsBitmap();
  // Row 3 from y 54, row 4 from y 72; AGE begins right of NAME's line.
  const RECT age = grid->Columns()[2]->rect;
  ASSERT_EQ(age.left, 52);
  EXPECT_GT(DarkPixels(rows, RECT{22, 54, 51, 71}), 10) << "the name shows in its cell";
  EXPECT_GT(DarkPixels(rows, RECT{age.left, 54, age.right, 71}), 5) << "and the age beside it";
  EXPECT_TRUE(SamePicture(rows, RECT{52, 54, 400, 71}, 18)) << "nothing of the name past its cell";
}

// An editor asked to begin on a grid without a window does not go live.
TEST_F(RowsetSourceTest, AnEditorDoesNotBeginOnAGridWithoutAWindow) {
  ShowGrid(5);
  CWnd noWindow;
  auto* editor = dynamic_cast<CHostedCellEditor*>(source->GetColumn(0)->GetCellEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->BeginEdit(&noWindow, 0, 0, 50, 17));
  EXPECT_FALSE(editor->Live());
  EXPECT_EQ(editor->GetEditorWindow() ? editor->GetEditorWindow()->hwnd : nullptr, nullptr);
}

// An error raised while a value is committed refuses the commit and is
// written to the error log, not dropped.
TEST_F(RowsetSourceTest, AnErrorWhileCommittingRefusesAndIsReported) {
  ShowGrid(10);
  Run(u"PUBLIC ed");
  ISupports* editorControl = source->GetColumn(0)->GetEditorControl();
  static_cast<CVar*>(MemoryVariableCell(InternNameString(u"ed")))->SetObject(editorControl);
  Run(u"ed.valid = {|| NOSUCHFUNCTION_IN_GRID()}");
  Run(u"q.rowset.goto(3)");
  HWND editor = source->OpenCellEditor(1, 3, kNameRow3.left, kNameRow3.top, kNameRow3.right, kNameRow3.bottom,
                                       grid.get(), 0, 0, false, false);
  ASSERT_NE(editor, nullptr);
  const std::string log = ResolveWindowsPathForCreate(App().ErrorLogFile());
  std::remove(log.c_str());
  SendMessageW(editor, WM_CHAR, u'X', 1);
  EXPECT_EQ(source->CommitCellEdit(), kGridEditRefused);
  EXPECT_TRUE(IsWindow(editor)) << "the editor stays open";
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("NOSUCHFUNCTION_IN_GRID"), std::string::npos) << log << ": " << text;
  source->CancelCellEdit();
  std::remove(log.c_str());
}

// A row number the rowset cannot reach answers false: past the last row,
// or when the move raises an error, which goes to the error log and
// leaves the rowset on its row.
TEST_F(RowsetSourceTest, AFailingMoveToARowNumberAnswersFalseAndIsReported) {
  ShowGrid(10);
  EXPECT_TRUE(source->GoToRowNumber(7));
  EXPECT_FALSE(source->GoToRowNumber(41));
  Run(u"q.rowset.goto(3)");
  Run(u"q.rowset.canNavigate = {|| NOSUCHFUNCTION_IN_GOTO()}");
  const std::string log = ResolveWindowsPathForCreate(App().ErrorLogFile());
  std::remove(log.c_str());
  EXPECT_FALSE(source->GoToRowNumber(5));
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("NOSUCHFUNCTION_IN_GOTO"), std::string::npos) << log << ": " << text;
  Run(u"q.rowset.canNavigate = null");
  EXPECT_EQ(source->Rowset()->StatusRecordNumber(), 3);
  std::remove(log.c_str());
}

// The count is kept between moves and read again once rows come or go.
TEST_F(RowsetSourceTest, TheCountFollowsAppendsAndDeletes) {
  ShowGrid(5);
  int count = 0;
  ASSERT_TRUE(source->GetRowCount(&count));
  EXPECT_EQ(count, 40);
  Run(u"q.rowset.next(3)");
  ASSERT_TRUE(source->GetRowCount(&count));
  EXPECT_EQ(count, 40);
  Run(u"q.rowset.beginAppend()");
  Run(u"q.rowset.fields[\"NAME\"].value = \"New\"");
  Run(u"q.rowset.save()");
  ASSERT_TRUE(source->GetRowCount(&count));
  EXPECT_EQ(count, 41);
  Run(u"q.rowset.delete()");
  ASSERT_TRUE(source->GetRowCount(&count));
  EXPECT_EQ(count, 40);
}

}  // namespace
}  // namespace vorn
