// The command window's panes: the settings read as a share and a position,
// the panes laid out for each position, the separator dragged past the
// view's end, its five painted lines, and the results pane keeping every
// character up to its limit and dropping the oldest lines beyond it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/frame_window.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CommandWindow, SettingsGiveTheShareAndThePosition) {
  const struct {
    int percent;
    float ratio;
  } ratios[] = {{25, 0.25f}, {100, 1.0f}, {0, 0.5f}, {150, 0.5f}, {-5, 0.5f}};
  for (const auto& r : ratios) EXPECT_FLOAT_EQ(PaneRatioOfPercent(r.percent), r.ratio) << r.percent;
  for (const auto& [value, position] : {std::pair{3, 3}, {4, 4}, {7, 0}, {-1, 0}})
    EXPECT_EQ(PanePositionOf(value), position) << value;
}

TEST(CommandWindow, PanesLieAsThePositionSays) {
  const PaneRects upper = LayOutPanes(0, 0.25f, 300, 405);
  EXPECT_TRUE(SameRect(upper.input, RECT{0, 0, 300, 100}));
  EXPECT_TRUE(SameRect(upper.separator, RECT{0, 100, 300, 105}));
  EXPECT_TRUE(SameRect(upper.results, RECT{0, 105, 300, 405}));
  // Position 3: side by side with the results pane first.
  const PaneRects right = LayOutPanes(3, 0.25f, 405, 300);
  EXPECT_TRUE(SameRect(right.results, RECT{0, 0, 100, 300}));
  EXPECT_TRUE(SameRect(right.separator, RECT{100, 0, 105, 300}));
  EXPECT_TRUE(SameRect(right.input, RECT{105, 0, 405, 300}));
  // Dragged past the view's end the first pane takes the whole size.
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 1000), 1.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, -1000), 0.0f);
  EXPECT_FLOAT_EQ(DraggedRatio(0.25f, 400, 100), 0.5f);
}

TEST(CommandWindow, AStoredPlaceIsKeptWithinTheWorkArea) {
  const RECT area{0, 0, 800, 600};
  const struct {
    RECT stored, placed;
  } rows[] = {
      {{10, 20, 310, 220}, {10, 20, 310, 220}},
      {{900, 700, 1200, 900}, {500, 400, 800, 600}},   // beyond the right and bottom
      {{-50, -40, 250, 160}, {0, 0, 300, 200}},        // before the left and top
      {{0, 0, 0, 0}, {0, 301, 600, 600}},              // none stored: below the middle
  };
  for (const auto& row : rows) EXPECT_TRUE(SameRect(PlaceInWorkArea(row.stored, area), row.placed)) << row.stored.left;
}

TEST(CommandWindow, SeparatorPaintsItsFiveLines) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF lines[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192), RGB(0, 0, 0)};
  PaintSeparator(dc, RECT{0, 2, 20, 7}, false);
  PaintSeparator(dc, RECT{10, 8, 15, 20}, true);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(GetPixel(dc, 4, 2 + k), lines[k]) << "across, line " << k;
    EXPECT_EQ(GetPixel(dc, 10 + k, 15), lines[k]) << "along, line " << k;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(CommandWindow, ResultsPaneKeepsItsOutputUpToTheLimit) {
  RegisterStandardControls();
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_POPUP | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL,
                              0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  const std::u16string line = std::u16string(38, u'x') + u"\r\n";
  for (int k = 0; k < 1000; ++k) AppendToResultsPane(edit, line);
  EXPECT_EQ(GetWindowTextLengthW(edit), 40000) << "past the edit's default limit, nothing is dropped";
  // A small limit: the oldest lines go, whole, and the newest text stays.
  SetWindowTextW(edit, u"");
  for (char16_t c = u'a'; c <= u'j'; ++c) AppendToResultsPane(edit, std::u16string(8, c) + u"\r\n", 50);
  std::u16string shown(64, u'\0');
  shown.resize(static_cast<size_t>(GetWindowTextW(edit, shown.data(), 64)));
  EXPECT_LE(shown.size(), 50u);
  EXPECT_EQ(shown.substr(shown.size() - 10), u"jjjjjjjj\r\n");
  EXPECT_EQ(shown.size() % 10, 0u) << "only whole lines are dropped";
  DestroyWindow(edit);
}

std::vector<std::u16string> linesRun;
void RecordLine(std::u16string_view line) {
  linesRun.emplace_back(line);
  OutputText(u"\nran " + std::u16string(line));
}

// The command window opened through its document template in a main frame.
struct CommandWindowFixture : ::testing::Test {
  CWinApp app{u"VORN"};
  HMODULE library = nullptr;
  CFrameWindow* frame = nullptr;
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path settings;
  CDualPaneView* view = nullptr;
  void SetUp() override {
    settings = std::filesystem::temp_directory_path() / ("vorn-cw-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(settings);
    InitSettingsFileName(Utf8ToUtf16(settings.string()));
    WriteSettingInt(u"CommandWindow", u"Minimized", 0);
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    app.mainWindow = frame;
    first = CreateDocumentTemplates(app);
    SetCommandLineRunner(RecordLine);
    linesRun.clear();
  }
  void Open() {
    CDocument* document = DocTemplateOf(app, 0)->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    HWND frameHandle = CommandWindowFrameHandle();
    ASSERT_NE(frameHandle, nullptr);
    view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(GetWindow(frameHandle, GW_CHILD)));
    for (HWND c = GetWindow(frameHandle, GW_CHILD); !view && c; c = GetWindow(c, GW_HWNDNEXT))
      view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(c));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(GetWindowLongPtrW(frameHandle, GWL_STYLE) & WS_VISIBLE) << "the template shows the frame";
  }
  void TearDown() override {
    SetCommandLineRunner(nullptr);
    if (frame->hwnd && IsWindow(frame->hwnd)) frame->DestroyWindow();
    DestroyDocumentTemplates(app);
    app.mainWindow = nullptr;
    SetCurrentResourceHandle(nullptr);
    FreeLibrary(library);
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  RECT PlaceOf(HWND pane) {
    RECT r;
    GetWindowRect(pane, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : corners) ScreenToClient(view->hwnd, &p);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
};

TEST_F(CommandWindowFixture, PanesFollowTheSettingsAndThePosition) {
  Open();
  EXPECT_FLOAT_EQ(view->ratio, 0.25f);
  view->MoveWindow(0, 0, 300, 405);
  view->LayOut();
  EXPECT_TRUE(SameRect(PlaceOf(view->inputPane), RECT{0, 0, 300, 100}));
  EXPECT_TRUE(SameRect(PlaceOf(view->separator->hwnd), RECT{0, 100, 300, 105}));
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), RECT{0, 105, 300, 405}));
  // The separator dragged with the mouse: down on it, up 1000 pixels lower.
  HWND bar = view->separator->hwnd;
  SendMessageW(bar, WM_LBUTTONDOWN, 0, 0);
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(0, 1000));
  EXPECT_FLOAT_EQ(view->ratio, 1.0f);
  EXPECT_TRUE(SameRect(PlaceOf(view->inputPane), RECT{0, 0, 300, 400})) << "the input pane takes the whole height";
  SendMessageW(bar, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_FLOAT_EQ(view->ratio, 0.5f);
  view->ratio = 0.25f;
  view->SetPanePosition(3);
  EXPECT_EQ(view->separator->orientation, 3) << "the separator is made again, upright";
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), RECT{0, 0, 73, 405}));
  EXPECT_TRUE(SameRect(PlaceOf(view->separator->hwnd), RECT{73, 0, 78, 405}));
}

TEST_F(CommandWindowFixture, ALineTypedRunsAndItsOutputShowsInTheResultsPane) {
  Open();
  SetWindowTextW(view->inputPane, u"? 1 + 1");
  SendMessageW(view->inputPane, EM_SETSEL, 7, 7);
  SendMessageW(view->inputPane, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(linesRun, std::vector<std::u16string>{u"? 1 + 1"});
  char16_t shown[64] = {};
  GetWindowTextW(view->resultsPane, shown, 64);
  EXPECT_EQ(std::u16string(shown), u"\r\nran ? 1 + 1");
}

TEST_F(CommandWindowFixture, HidingTheInputPaneGivesUpItsRoom) {
  Open();
  HWND frameHandle = CommandWindowFrameHandle();
  MoveWindow(frameHandle, 10, 20, 300, 200, kTrue);
  RECT pane;
  GetWindowRect(view->inputPane, &pane);
  const int h = pane.bottom - pane.top;
  ASSERT_GT(h, 0);
  const auto shown = [](HWND w) { return (GetWindowLongPtrW(w, GWL_STYLE) & WS_VISIBLE) != 0; };
  view->HideInputPane();
  EXPECT_FALSE(shown(view->inputPane));
  auto* frame = dynamic_cast<CDualPaneWnd*>(CWnd::FromHandlePermanent(frameHandle));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(SameRect(frame->normalPlace, RECT{10, 20 + h + 5, 309, 219}));
  RECT client;
  view->GetClientRect(&client);
  EXPECT_TRUE(SameRect(PlaceOf(view->resultsPane), client)) << "the results pane fills the view";
  view->ShowInputPane();
  EXPECT_TRUE(shown(view->inputPane));
  EXPECT_TRUE(SameRect(frame->normalPlace, RECT{10, 20, 310, 220}));
}

TEST_F(CommandWindowFixture, ClosingMinimizedKeepsTheLastNormalPlace) {
  Open();
  HWND frameHandle = CommandWindowFrameHandle();
  MoveWindow(frameHandle, 10, 20, 300, 200, kTrue);
  view->SetPanePosition(2);
  ShowWindow(frameHandle, SW_MINIMIZE);
  SendMessageW(frameHandle, WM_CLOSE, 0, 0);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"Minimized", 0), 1);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"Open", 0), 1);
  EXPECT_EQ(ReadSettingRect(u"CommandWindow", u"Position"), (SettingRect{10, 20, 310, 220}));
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"PanePosition", 0), 2);
  EXPECT_EQ(ReadSettingInt(u"CommandWindow", u"PaneRatio", 0), 25);
  EXPECT_EQ(CommandWindowFrameHandle(), nullptr);
}

}  // namespace
}  // namespace vorn
