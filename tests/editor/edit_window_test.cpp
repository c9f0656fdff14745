// The editor window on headless windows: a picture of coloured lines with a
// block and the right margin against its golden, caret shapes and the grey
// caret, font sets (refused heights, variants that do not widen the cell,
// the set's life with the windows) and the clipboard in the editor's own
// block format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "host/framework/wnd.h"
#include "host/os/clipboard.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "tests/editor/kernel/command_list_builder.h"
#include "tests/golden_png.h"

namespace vorn::editor {
namespace {

using test::CommandListBuilder;

// Colours lines by their first character: '*' a comment (1), '#' a
// reserved word (2), '"' a string (5).
void ClassifyByFirstCharacter(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t, LanguageRecord*) {
  uint8_t c = 0;
  if (count > 0) c = chars[0] == u'*' ? 1 : chars[0] == u'#' ? 2 : chars[0] == u'"' ? 5 : 0;
  for (int i = 0; i < count; ++i) classes[i] = c;
}

// Colours each character by itself: 'i' a comment (1), 'W' a reserved
// word (2), so a line of "iWiW..." has a run a character.
void ClassifyEachCharacter(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t, LanguageRecord*) {
  for (int i = 0; i < count; ++i) classes[i] = chars[i] == u'i' ? 1 : chars[i] == u'W' ? 2 : 0;
}

class TestEditWindow : public CScrivoEditWindow {
 public:
  using CScrivoEditWindow::CScrivoEditWindow;
  // The caret table is checked on an 8 x 16 cell.
  void UseCell(int w, int h) {
    cellWidth_ = int16_t(w);
    lineHeight_ = int16_t(h);
  }
  int SpaceWidth() const { return spaceWidth_; }
};

class EditWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0); }
  void SetUp() override {
    global = std::make_unique<CScrivoGlobal>(nullptr);
    host = &global->Host();
    host->kernel = CreateEditKernelApi(1, [](char16_t c) { return int(c == u' ' || c == u'\t'); },
                                       [](char16_t c) { return int(c < 128 && std::isalnum(int(c))); },
                                       [](char16_t c) { return int(c >= u'A' && c <= u'Z'); },
                                       [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); },
                                       [](char16_t c) { return char16_t(c >= u'a' && c <= u'z' ? c - 32 : c); },
                                       [](int32_t n, const void* s, void* d) { std::memmove(d, s, size_t(n)); },
                                       &std::free, [](int32_t n) { return std::malloc(size_t(n)); }, kKernelApiVersion);
    host->kernel->defineLanguage(nullptr, nullptr, &ClassifyByFirstCharacter, nullptr, 0, 9, host->kernel);
    host->kernel->defineLanguage(nullptr, nullptr, &ClassifyEachCharacter, nullptr, 0, 10, host->kernel);
    frame = std::make_unique<CWnd>();
    ASSERT_TRUE(frame->CreateEx(0, nullptr, u"editor", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 200}, nullptr, 0));
  }
  void TearDown() override {
    window.reset();
    frame->DestroyWindow();
    DestroyEditKernelApi(host->kernel);
    host->kernel = nullptr;
  }
  TestEditWindow& Make(const std::u16string& text, bool coloured = false, const char16_t* face = u"Courier New") {
    HDC dc = GetDC(frame->GetSafeHwnd());
    EXPECT_TRUE(BuildEditorFontSet(dc, face, -13, 0, host->colors));
    ReleaseDC(frame->GetSafeHwnd(), dc);
    window = std::make_unique<TestEditWindow>(host, u"Editor block type");
    global->ApplyEditorSettingsToWindow(*window);
    if (!text.empty()) IDEApi_InsertText(host->kernel->runCommands, window->Position(), text.c_str());
    if (coloured) {
      CommandListBuilder list;
      list.Add("SetSyntaxMode", {9}).Add("EndList");
      window->Run(list.Data());
    }
    window->AttachWindow(NativeWindow(frame->GetSafeHwnd()));
    return *window;
  }
  void Run(std::initializer_list<std::pair<const char*, std::vector<unsigned long long>>> commands) {
    CommandListBuilder list;
    for (auto& [name, operands] : commands) list.Add(name, operands);
    list.Add("EndList");
    window->Run(list.Data());
    window->UpdateAllViews(true);
  }
  std::unique_ptr<CScrivoGlobal> global;
  EditorHost* host = nullptr;
  std::unique_ptr<CWnd> frame;
  std::unique_ptr<TestEditWindow> window;
};

TEST_F(EditWindowTest, ColouredLinesABlockAndTheRightMarginMatchTheGolden) {
  TestEditWindow& w = Make(u"* a comment line\r\n#define RESERVED\r\n\"a string\" and more", true);
  window->Instance()->rightMargin = 30;
  BlockInfo block;
  block.begin = {3, 2};
  block.end = {9, 3};
  w.SelectRange(block, 3);
  w.InvalidateRect(ViewRect{0, 0, 400, 200});
  testing_pictures::ExpectMatchesGolden(frame->GetSafeHwnd(), EDITOR_GOLDENS, "coloured_lines");
}

// In a proportional face the columns are measured in the face: narrow
// letters take less room than wide ones, a click lands on the character
// under it, the caret stands after the characters before it, and the
// columns past the text are space widths.
TEST_F(EditWindowTest, AProportionalFaceMeasuresItsColumns) {
  TestEditWindow& w = Make(u"iiii\r\nWWWW", false, u"DejaVu Sans");
  ASSERT_EQ(w.Position()->fixedPitch, 0);
  HDC dc = GetDC(frame->GetSafeHwnd());
  HGDIOBJ old = SelectObject(dc, EditorFontSet().fonts[0]);
  const auto extent = [&](const char16_t* text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text, int(std::char_traits<char16_t>::length(text)), &size);
    return int32_t(size.cx);
  };
  const int32_t narrow = extent(u"ii"), wide = extent(u"WW"), fourNarrow = extent(u"iiii");
  SelectObject(dc, old);
  ReleaseDC(frame->GetSafeHwnd(), dc);
  ASSERT_LT(narrow, wide);
  EXPECT_EQ(w.PixelOfColumn(1, 3), narrow);
  EXPECT_EQ(w.PixelOfColumn(2, 3), wide);
  EXPECT_EQ(w.RunWidth(2, 1, 2), wide);
  EXPECT_EQ(w.PixelOfColumn(1, 7), fourNarrow + 2 * w.SpaceWidth()) << "two columns past the text";
  EXPECT_EQ(w.ColumnFromX(2, w.LeftMargin() + wide + 1), 3);
  w.MoveTo(2, 3);
  SetFocus(frame->GetSafeHwnd());
  w.PlaceCaret(2, 1);
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_NEAR(caret.x, w.LeftMargin() + wide, 3) << "the insert caret's own offset aside";
}

// A line of more runs than a paint's first buffer holds is measured all
// the same: it paints without a beep and its columns are its characters'
// widths, not cells.
TEST_F(EditWindowTest, AProportionalLineOfManyRunsIsMeasuredWithoutABeep) {
  std::u16string many;
  for (int i = 0; i < 200; ++i) many += u"iW";
  TestEditWindow& w = Make(many, false, u"DejaVu Sans");
  ASSERT_EQ(w.Position()->fixedPitch, 0);
  Run({{"SetSyntaxMode", {10}}});
  const UINT beeps = MessageBeepCount();
  w.InvalidateRect(ViewRect{0, 0, 400, 200});
  EXPECT_EQ(MessageBeepCount(), beeps);
  EXPECT_LT(w.RunWidth(1, 1, 1), w.RunWidth(1, 2, 1));
  EXPECT_LT(w.RunWidth(1, 299, 1), w.RunWidth(1, 300, 1)) << "past the 256th run";
}

TEST_F(EditWindowTest, CaretShapesByCursorStateAndMode) {
  TestEditWindow& w = Make(u"ab\tc\r\nprotected");
  w.UseCell(8, 16);
  const uint8_t classicInsert[4] = {1, 2, 2, 2}, classicOvertype[4] = {4, 3, 3, 3};
  w.SetCaretShapes(classicInsert, classicOvertype);
  SetFocus(frame->GetSafeHwnd());
  struct Case {
    const char* name;
    bool insert;
    int column;
    int32_t line;
    CaretPlace expected;
  } cases[] = {
      {"overtype on a character: the full cell", false, 1, 1, {4, 0, 8, 16, false, 4}},
      {"overtype past the end: a thick top bar", false, 12, 1, {4 + 8 * 11, 0, 8, 6, false, 3}},
      {"insert on a character: an underline", true, 2, 1, {4 + 8, 13, 8, 3, false, 1}},
      {"insert inside a tab: a thick underline", true, 5, 1, {4 + 8 * 4, 10, 8, 6, false, 2}},
      {"a protected line: grey", true, 1, 2, {4, 16 + 13, 8, 3, true, 1}},
  };
  w.SetLineAttributes(2, 2, 0x400, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditKernelState* k = w.Instance();
    k->modes = uint16_t(c.insert ? (k->modes | kModeInsert) : (k->modes & ~kModeInsert));
    w.Position()->cursorColumn = int16_t(c.column);
    w.Position()->cursorLine = c.line;
    w.PlaceCaret(c.column - 1, c.line - 1);
    const CaretPlace& got = w.Caret();
    EXPECT_EQ(got.shape, c.expected.shape);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.grey, c.expected.grey);
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST_F(EditWindowTest, FontSetsRefuseTinyHeightsAndFollowTheWindows) {
  HDC dc = GetDC(frame->GetSafeHwnd());
  for (int height : {-1, 0, 1}) EXPECT_FALSE(BuildAltFontSet(dc, u"Courier New", height, 0, host->colors));
  // Only bold is used: the italic variants do not widen the fixed cell.
  ColorTable boldOnly = BuiltInColorTable(0);
  for (ColorRecord& r : boldOnly.classes) r.italic = r.underline = 0;
  boldOnly.classes[2].bold = 1;
  ASSERT_TRUE(BuildAltFontSet(dc, u"Courier New", -13, 0, boldOnly));
  const FontSet& alt = AltFontSet();
  EXPECT_TRUE(alt.fixedPitch);
  EXPECT_EQ(alt.cellWidth, std::max(alt.averageWidth, alt.averageWidth + 0));
  for (int v = 0; v < 8; ++v) EXPECT_GE(alt.cellExtra[v], 0);
  ResetAltFontInfo();
  EXPECT_EQ(AltFontSet().fonts[0], nullptr);
  ReleaseDC(frame->GetSafeHwnd(), dc);

  Make(u"x");
  EXPECT_NE(EditorFontSet().fonts[0], nullptr);
  EXPECT_EQ(CScrivoEditWindow::LiveWindows(), 1);
  window.reset();
  EXPECT_EQ(CScrivoEditWindow::LiveWindows(), 0);
  EXPECT_EQ(EditorFontSet().fonts[0], nullptr);
  EXPECT_EQ(EditorFontSet().height, -1);
  Make(u"y");
  EXPECT_NE(EditorFontSet().fonts[0], nullptr);
}

TEST_F(EditWindowTest, ClipboardKeepsTheBlockTypeAndBoundsAppending) {
  TestEditWindow& w = Make(u"abcd\r\nefgh\r\nijkl");
  UINT format = CScrivoEditWindow::PrivateFormat();
  ASSERT_NE(format, 0u);
  // Registered once: a second window keeps the id.
  {
    TestEditWindow other(host, u"Editor block type");
    EXPECT_EQ(CScrivoEditWindow::PrivateFormat(), format);
  }
  // A column block copied and pasted comes back as a column block.
  BlockInfo block;
  block.columns = 1;
  block.begin = {2, 1};
  block.end = {4, 2};
  w.SelectRange(block, 2);
  ASSERT_EQ(IDEApi_GetBlockType(host->kernel->runCommands, w.Position()), 2);
  w.CopyToClipboard(CF_TEXT);
  ASSERT_TRUE(IsClipboardFormatAvailable(format));
  IDEApi_SetBlockType(host->kernel->runCommands, w.Position(), 3);
  w.MoveTo(3, 1);
  EditKernel* k = EditKernel::From(w.Instance());
  k->optionWord = 0;  // no block to overwrite
  w.PasteFromClipboard(CF_TEXT);
  EXPECT_EQ(IDEApi_GetBlockType(host->kernel->runCommands, w.Position()), 3);
  char16_t* line = w.GetTextAt(3, 6);
  EXPECT_EQ(std::u16string(line), u"bcdijk");  // a column: the line kept its own text after the paste
  delete[] line;

  // Appending a 600-character block to 65 000 bytes leaves the clipboard.
  std::string big(65000, 'z');
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, big.size() + 1);
  std::memcpy(GlobalLock(memory), big.c_str(), big.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  w.ClearAll();
  IDEApi_InsertText(host->kernel->runCommands, w.Position(), std::u16string(600, u'q').c_str());
  w.SelectAll(true);
  w.AppendBlockToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL now = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(now))).size(), 65000u);
  GlobalUnlock(now);
  CloseClipboard();
}

}  // namespace
}  // namespace vorn::editor
