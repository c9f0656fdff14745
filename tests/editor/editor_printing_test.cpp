// Printing a source editor's text onto the PDF printer, read back with
// pdfinfo and pdftotext: a text of several pages prints as many pages as the layout's lines per page give,
// each with the title on top and the page text, number and date below;
// only the block's lines for a selection; the file name as the header of a
// window without a title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/editor_commands.h"
#include "editor/editor_printing.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "host/os/gdi.h"
#include "host/os/printing.h"
#include "resources/strings.h"
#include "tests/editor/test_kernel_api.h"
#include "tests/run_tool.h"

namespace vorn::editor {
namespace {

namespace fs = std::filesystem;

// The title can be changed, so a test can empty it and make the fixed file name the header. The
// view is borrowed from the fixture, which keeps it alive while printing.
class PrintSite : public SourceEditorSite {
 public:
  explicit PrintSite(CScrivoView* view) : view_(view) {}
  CScrivoView* EditorView() override { return view_; }
  std::u16string Title() override { return title; }
  std::u16string FileName() override { return u"listing.prg"; }
  uint32_t Kind() override { return 0x1000; }
  HWND Window() override { return nullptr; }
  std::u16string title = u"Listing Title";

 private:
  CScrivoView* view_;
};

class EditorPrintingTest : public ::testing::Test {
 protected:
  static constexpr int kLines = 400;
  // Without the two PDF tools the test is skipped before anything is built, which leaves host
  // null. The settings folder goes into the environment before the global object is made.
  void SetUp() override {
    if (!testing_tools::HaveTool("pdftotext") || !testing_tools::HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
    folder = fs::temp_directory_path() / ("vorn-editor-print-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "windows");
    setenv("VORN_WINDOWS_DIR", (folder / "windows").c_str(), 1);
    global = std::make_unique<CScrivoGlobal>(nullptr);
    host = &global->Host();
    host->kernel = test::CreateTestKernelApi();
    view = std::make_unique<CScrivoEditWindow>(host, u"Editor block type");
    global->ApplyEditorSettingsToWindow(*view);
    site = std::make_unique<PrintSite>(view.get());
    std::u16string text;
    for (int n = 1; n <= kLines; ++n) {
      std::string line = "line " + std::to_string(n);
      // The last line gets no break, so the text has exactly 400 lines and not an empty one more.
      text += std::u16string(line.begin(), line.end()) + (n < kLines ? u"\r\n" : u"");
    }
    IDEApi_InsertText(host->kernel->runCommands, view->Position(), text.c_str());
  }
  void TearDown() override {
    // TearDown runs after a skipped SetUp too; host is then still null and there is nothing to
    // take down.
    if (host == nullptr) return;
    view.reset();
    DestroyEditKernelApi(host->kernel);
    host->kernel = nullptr;
    unsetenv("VORN_WINDOWS_DIR");
    fs::remove_all(folder);
  }
  HDC Printer() { return CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr); }
  // The printed file's pages as texts.
  std::vector<std::string> Print(bool selection) {
    HDC dc = Printer();
    std::string written;
    EXPECT_TRUE(PrintEditorDocument(*site, dc, selection, u"Editor listing", &written));
    DeleteDC(dc);
    std::string text = testing_tools::RunTool("pdftotext -layout '" + written + "' -");
    // The leading "0" keeps stoi from throwing when the field is missing: "" becomes 0, and "7" is
    // read as "07", still 7.
    pages = std::stoi("0" + Field(testing_tools::RunTool("pdfinfo '" + written + "'"), "Pages:"));
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == '\f') out.emplace_back();
      else out.back() += c;
    }
    // pdftotext closes each page with a form feed, so "a\fb\f" splits into "a", "b" and an empty
    // text, which is dropped.
    if (out.back().empty()) out.pop_back();
    fs::remove(written);
    return out;
  }
  // Returns what follows the name up to the end of its line, without leading blanks: "Pages:   7"
  // gives "7". A missing name gives an empty text.
  static std::string Field(const std::string& info, const std::string& name) {
    size_t at = info.find(name);
    if (at == std::string::npos) return "";
    size_t from = info.find_first_not_of(' ', at + name.size());
    return info.substr(from, info.find('\n', from) - from);
  }
  // The layout is read between BeginPrinting and EndPrinting, on the same kind of printer that
  // Print uses, so the number fits the pages printed later.
  int LinesPerPage() {
    HDC dc = Printer();
    CEditorPrinting printing(*site);
    EXPECT_TRUE(printing.BeginPrinting(dc));
    int n = printing.Layout()->linesPerPage;
    const PrintLayout& l = *printing.Layout();
    // The top margin is one line plus the larger of a line and the unprintable edge: with a line
    // height of 100, an edge of 60 gives 200 and an edge of 150 gives 250.
    EXPECT_EQ(l.topMargin, l.lineHeight + std::max(l.lineHeight, l.physicalOffsetY));
    EXPECT_EQ(l.bodyHeight, GetDeviceCaps(dc, VERTRES) - 2 * l.topMargin);
    printing.EndPrinting();
    DeleteDC(dc);
    return n;
  }
  static bool Has(const std::string& page, const std::string& line) {
    std::istringstream in(page);
    for (std::string row; std::getline(in, row);) {
      size_t a = row.find_first_not_of(' ');
      size_t b = row.find_last_not_of(' ');
      if (a != std::string::npos && row.substr(a, b - a + 1) == line) return true;
    }
    return false;
  }

  fs::path folder;
  std::unique_ptr<CScrivoGlobal> global;
  EditorHost* host = nullptr;
  std::unique_ptr<CScrivoEditWindow> view;
  std::unique_ptr<PrintSite> site;
  int pages = 0;
};

TEST_F(EditorPrintingTest, PagesCarryTheTitleAndTheFooter) {
  int perPage = LinesPerPage();
  ASSERT_GT(perPage, 0);
  std::vector<std::string> printed = Print(false);
  // Rounds up, so a part page counts: at 60 lines a page, (400 + 59) / 60 gives 7.
  int expected = (kLines + perPage - 1) / perPage;
  ASSERT_GT(expected, 1);
  EXPECT_EQ(pages, expected);
  ASSERT_EQ(int(printed.size()), expected);
  std::string pageText(ResourceString(31560).begin(), ResourceString(31560).end());
  for (int p = 0; p < expected; ++p) {
    EXPECT_NE(printed[size_t(p)].find("Listing Title"), std::string::npos) << p;
    // The blank behind the number keeps page 1 from matching the footer of page 10.
    EXPECT_NE(printed[size_t(p)].find(pageText + std::to_string(p + 1) + " "), std::string::npos) << p;
    int first = p * perPage + 1;
    EXPECT_TRUE(Has(printed[size_t(p)], "line " + std::to_string(first))) << p;
    EXPECT_FALSE(Has(printed[size_t(p)], "line " + std::to_string(first - 1))) << p;
  }
}

TEST_F(EditorPrintingTest, TheSelectionPrintsItsLinesAlone) {
  BlockInfo block;
  block.begin = {1, 10};
  block.end = {4, 12};
  view->SelectRange(block, 3);
  std::vector<std::string> printed = Print(true);
  EXPECT_EQ(pages, 1);
  ASSERT_EQ(printed.size(), 1u);
  for (int n : {10, 11, 12}) EXPECT_TRUE(Has(printed[0], "line " + std::to_string(n))) << n;
  for (int n : {1, 9, 13}) EXPECT_FALSE(Has(printed[0], "line " + std::to_string(n))) << n;
}

TEST_F(EditorPrintingTest, AnUntitledWindowPrintsTheFileNameOnTop) {
  site->title.clear();
  std::vector<std::string> printed = Print(false);
  ASSERT_FALSE(printed.empty());
  EXPECT_NE(printed[0].find("listing.prg"), std::string::npos);
}

}  // namespace
}  // namespace vorn::editor
