// The Grid printed as a document onto the PDF printer, read back with
// pdfinfo and pdftotext: every row from the first on, a sheet for each
// slice of columns that fits across the paper, page ranges passing over the
// rows of the pages before them, and the grid put back afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/mdi_child.h"
#include "controls/lists/grid_control.h"
#include "engine/interp/errors.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/printing.h"
#include "host/os/window_tree.h"
#include "tests/grid/list_controls_fixture.h"
#include "tests/run_tool.h"

namespace vorn {
namespace {

class GridPrintTest : public ListControlsTest {
 protected:
  void SetUp() override {
    if (!testing_tools::HaveTool("pdftotext") || !testing_tools::HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
    ProgramDataTest::SetUp();
    Start();
  }
  void TearDown() override {
    DropGrid();
    ProgramDataTest::TearDown();
  }
  // The form, its grid and the table go.
  void DropGrid() {
    if (grid && grid->hwnd) grid->DestroyWindow();
    if (top.hwnd) top.DestroyWindow();
    if (grid) Run(u"q.active = .F.");
    Run(u"RELEASE ALL");
    grid = nullptr;
    std::filesystem::remove(Path("wide.dbf"));
  }
  // A table of `columns` character fields C01.. and `rows` rows whose cells
  // read R<row>C<column>, shown by a grid of a form.
  void MakeGrid(int columns, int rows) {
    std::u16string create = u"CREATE TABLE wide (";
    for (int c = 1; c <= columns; ++c) create += (c > 1 ? u", " : u"") + Name(c) + u" CHAR(7)";
    Run(create + u")");
    Run(u"USE wide");
    for (int r = 1; r <= rows; ++r) {
      Run(u"APPEND BLANK");
      std::u16string replace = u"REPLACE ";
      for (int c = 1; c <= columns; ++c) replace += (c > 1 ? u", " : u"") + Name(c) + u" WITH \"" + Cell(r, c) + u"\"";
      Run(replace);
    }
    Run(u"USE");
    grid = ShowGrid(u"wide", top);
    ASSERT_NE(grid, nullptr);
  }
  static std::u16string Name(int c) { return c < 10 ? u"C0" + Digits(c) : u"C" + Digits(c); }
  static std::u16string Cell(int r, int c) { return u"R" + Digits(r) + u"C" + Digits(c); }
  static std::u16string Digits(int n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }
  static std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

  // The grid's rows a page holds on the PDF printer.
  int RowsPerPage() {
    HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
    CTZWPrintInfo request;
    grid->PreparePrint(request);
    grid->BeginPrint(dc, request);
    const int rows = grid->PrintJob() ? grid->PrintJob()->rowsPerPage : 0;
    grid->EndPrint(dc, request);
    DeleteDC(dc);
    return rows;
  }
  // Prints pages `from` to `to` (all with from 0) the way the frame's page
  // loop does; answers each sheet's text.
  std::vector<std::string> Print(UINT from = 0, UINT to = 0) {
    HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
    const std::string file = Path("grid.pdf");
    const std::u16string output(file.begin(), file.end());
    DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), u"Grid", output.c_str(), nullptr, 0};
    EXPECT_GT(StartDocW(dc, &document), 0);
    CTZWPrintInfo request;
    grid->PreparePrint(request);
    if (from) {
      request.dialog.Flags |= PD_PAGENUMS;
      request.dialog.nFromPage = static_cast<WORD>(from);
      request.dialog.nToPage = static_cast<WORD>(to);
    }
    grid->BeginPrint(dc, request);
    for (request.currentPage = from ? from : 1; !to || request.currentPage <= to; ++request.currentPage) {
      if (!grid->PrintFits(request)) break;
      StartPage(dc);
      grid->PrintPage(dc, request);
      EndPage(dc);
    }
    grid->EndPrint(dc, request);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    const std::string info = testing_tools::RunTool("pdfinfo '" + file + "'");
    const size_t at = info.find("Pages:");
    sheets = at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    std::vector<std::string> out(1);
    for (char c : testing_tools::RunTool("pdftotext -layout '" + file + "' -")) {
      if (c == '\f') out.emplace_back();
      else out.back() += c;
    }
    if (out.back().empty()) out.pop_back();
    std::filesystem::remove(file);
    return out;
  }
  static bool Shows(const std::string& sheet, const std::u16string& word) {
    const std::string w = Narrow(word);
    for (size_t at = sheet.find(w); at != std::string::npos; at = sheet.find(w, at + 1)) {
      const size_t after = at + w.size();
      if (after == sheet.size() || !std::isdigit(static_cast<unsigned char>(sheet[after]))) return true;
    }
    return false;
  }
  // The rows a sheet shows of column c, as their first and last row number.
  static std::pair<int, int> RowsShown(const std::string& sheet, int c, int rows) {
    int first = 0, last = 0;
    for (int r = 1; r <= rows; ++r)
      if (Shows(sheet, Cell(r, c))) {
        if (!first) first = r;
        last = r;
      }
    return {first, last};
  }

  CPellanGrid* grid = nullptr;
  CWnd top;
  int sheets = 0;
};

// Twelve columns of 100 pixels are wider than the paper: each page's rows
// print once for each slice, on a sheet of its own; the heading row is
// on every sheet.
TEST_F(GridPrintTest, AWideGridPrintsEachPageOncePerColumnSlice) {
  MakeGrid(12, 3);
  const int perPage = RowsPerPage();
  ASSERT_GT(perPage, 5);
  DropGrid();
  const int rows = 2 * perPage + 3;
  MakeGrid(12, rows);
  const std::vector<std::string> printed = Print();
  ASSERT_EQ(sheets, 6) << "three pages of two slices";
  ASSERT_EQ(printed.size(), 6u);
  // Where the first slice ends: its last column is on it, the next is not.
  int split = 0;
  while (split < 12 && Shows(printed[0], Name(split + 1))) ++split;
  ASSERT_GT(split, 2);
  ASSERT_LT(split, 12);
  for (size_t s = 0; s < 6; ++s) {
    const int page = static_cast<int>(s / 2);
    const bool left = s % 2 == 0;
    const int shownColumn = left ? 1 : 12, hiddenColumn = left ? 12 : 1;
    EXPECT_TRUE(Shows(printed[s], Name(shownColumn))) << s;
    EXPECT_FALSE(Shows(printed[s], Name(hiddenColumn))) << s;
    EXPECT_TRUE(Shows(printed[s], Name(left ? split : split + 1))) << s;
    const std::pair<int, int> expected{page * perPage + 1, std::min(rows, (page + 1) * perPage)};
    EXPECT_EQ(RowsShown(printed[s], shownColumn, rows), expected) << s;
    EXPECT_EQ(RowsShown(printed[s], hiddenColumn, rows), std::make_pair(0, 0)) << s;
  }
}

// A column wider than the paper goes alone on its sheet; the columns
// before and after it get sheets of their own.
TEST_F(GridPrintTest, AColumnWiderThanThePaperIsPrintedAlone) {
  MakeGrid(3, 4);
  grid->Source()->Column(1)->SetWidth(3000);
  grid->RelayoutAndRepaint(true);
  const std::vector<std::string> printed = Print();
  ASSERT_EQ(sheets, 3);
  ASSERT_EQ(printed.size(), 3u);
  for (int c = 1; c <= 3; ++c)
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(Shows(printed[static_cast<size_t>(s)], Name(c)), s == c - 1) << c << " on " << s;
      EXPECT_EQ(Shows(printed[static_cast<size_t>(s)], Cell(4, c)), s == c - 1) << c << " on " << s;
    }
}

// Pages 3 to 5 pass over the rows of two pages first; the grid counts its
// rows, so the dialog offers a range up to page 255 of at most 65535.
TEST_F(GridPrintTest, APageRangePassesOverTheRowsOfTheEarlierPages) {
  MakeGrid(2, 3);
  const int perPage = RowsPerPage();
  ASSERT_GT(perPage, 5);
  CTZWPrintInfo dialog;
  grid->PreparePrint(dialog);
  EXPECT_EQ(dialog.GetMaxPage(), 65535u);
  EXPECT_EQ(dialog.GetToPage(), 255u);
  // A filtered rowset is not counted: no page range is offered then.
  Run(u"q.rowset.filter = \"C01 <> 'x'\"");
  ASSERT_FALSE(grid->SourceCountsRows());
  CTZWPrintInfo uncounted;
  uncounted.dialog.Flags |= PD_PAGENUMS;
  grid->PreparePrint(uncounted);
  EXPECT_EQ(uncounted.dialog.Flags & PD_PAGENUMS, 0u);
  EXPECT_EQ(uncounted.GetMaxPage(), 65535u);
  DropGrid();
  const int rows = 4 * perPage + 2;
  MakeGrid(2, rows);
  const std::vector<std::string> printed = Print(3, 5);
  ASSERT_EQ(sheets, 3) << "pages 3, 4 and the last rows on 5";
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(RowsShown(printed[0], 1, rows), std::make_pair(2 * perPage + 1, 3 * perPage));
  EXPECT_EQ(RowsShown(printed[1], 1, rows), std::make_pair(3 * perPage + 1, 4 * perPage));
  EXPECT_EQ(RowsShown(printed[2], 1, rows), std::make_pair(4 * perPage + 1, rows));
}

// Printing begins at the first row whatever the grid shows, and afterwards
// the row that was current is the grid's top row, its columns scrolled back
// as they were; a one-row table prints its row.
TEST_F(GridPrintTest, TheGridComesBackWithTheCurrentRowOnTop) {
  MakeGrid(12, 8);
  Run(u"q.rowset.next(4)");
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  grid->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  const int scrolled = grid->FirstScrolledColumn();
  ASSERT_GT(scrolled, 1);
  const std::vector<std::string> printed = Print();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(RowsShown(printed[0], 1, 8), std::make_pair(1, 8));
  EXPECT_EQ(grid->TopRowNumber(), 5);
  EXPECT_EQ(grid->FirstScrolledColumn(), scrolled);
  EXPECT_EQ(Narrow(Run(u"?? TRIM(q.rowset.fields[\"C01\"].value)")), "R5C1");
  Run(u"q.rowset.next(-1)");
  EXPECT_EQ(grid->PrintJob(), nullptr);
}

TEST_F(GridPrintTest, AOneRowTablePrintsItsRow) {
  MakeGrid(2, 1);
  const std::vector<std::string> printed = Print();
  ASSERT_EQ(sheets, 1);
  EXPECT_TRUE(Shows(printed[0], Cell(1, 2)));
}

}  // namespace
}  // namespace vorn
