// The navigator's window in a main frame: opened once from its template by
// View > Navigator, its ten tabs, the refresh services while it is
// minimized and after it is restored, Enter in the list running the
// selected item, the caption of a tab, and nothing done without a
// navigator.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/file_actions.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "engine/builtins/settings_store.h"
#include "engine/services/navigator.h"
#include "host/os/common_controls.h"
#include "host/os/drag_drop.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/navigator/project_view.h"
#include "platform/path_names.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn::navigator {
namespace {

struct NavigatorApp : CTheApp {
  NavigatorApp() : CTheApp({}) {}
};

struct NavigatorWindowTest : testing_frames::MainFrameFixture<NavigatorApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path folder;
  std::u16string previousFolder;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_navigator_window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    InitSettingsFileName(Utf8ToUtf16((folder / "VORN.INI").string()));
    ForgetOtherFilesPatterns();
    previousFolder = GetCurrentDirectoryName();
    ChangeCurrentDirectory(Utf8ToUtf16(folder.string()));
    RegisterNavigator();
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    first = CreateDocumentTemplates(app);
    ShowWindow(frameHandle, SW_SHOW);
  }
  void TearDown() override {
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    DestroyDocumentTemplates(app);
    MainFrameFixture::TearDown();
    RegisterNavigatorServices(nullptr);
    ChangeCurrentDirectory(previousFolder);
    InitSettingsFileName(u"");
    ForgetOtherFilesPatterns();
    std::filesystem::remove_all(folder);
  }
  void Make(const std::string& name) { std::ofstream(folder / name) << "x"; }
  CProjectView* Open() {
    SendMessageW(frameHandle, WM_COMMAND, 2101, 0);
    Pump();
    return NavigatorView();
  }
  HWND FrameOf(CProjectView* view) { return vorn::GetParent(view->hwnd); }
  bool Lists(CProjectView* view, std::u16string_view name) {
    for (const CProjectFileItem* item : view->model.DisplayList())
      if (item->name == name) return true;
    return false;
  }
};

TEST_F(NavigatorWindowTest, ViewNavigatorOpensTheOneNavigatorWithTenTabs) {
  Make("hello.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  char16_t title[64] = {};
  GetWindowTextW(FrameOf(view), title, 64);
  EXPECT_EQ(std::u16string(title), u"Navigator");
  EXPECT_EQ(SendMessageW(view->tabs, TCM_GETITEMCOUNT, 0, 0), kTabCount);
  EXPECT_EQ(view->SelectedTab(), 1) << "the CurrentTab setting's default";
  EXPECT_EQ(view->TypeCaptionText(2), u"Forms (*.wfm, *.cfm, *.mnu, *.pop)");
  EXPECT_EQ(view->TypeCaptionText(0), u"All files");
  view->SelectTab(4);
  EXPECT_TRUE(Lists(view, u"Hello.prg"));
  HWND navigatorFrame = FrameOf(view);
  EXPECT_EQ(Open(), view) << "a second View > Navigator activates the one there is";
  EXPECT_EQ(FrameOf(view), navigatorFrame);
  EXPECT_EQ(SelectedNavigatorPath(), u".prg") << "the tab's first item, the new program, is selected";
  if (std::getenv("VORN_NAVIGATOR_PICTURE")) SaveWindowPng(frameHandle, std::getenv("VORN_NAVIGATOR_PICTURE"));
  SendMessageW(navigatorFrame, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(NavigatorView(), nullptr);
  EXPECT_EQ(GetNavigatorCurrentTab(), 4) << "the shown tab is kept";
  // Without a navigator every service does nothing.
  RefreshNavigator();
  RefreshNavigatorIfIdle();
  NotifyNavigatorFileChanged(u"");
  RepaintNavigatorFile(u"x");
  EXPECT_EQ(SelectedNavigatorPath(), u"");
}

TEST_F(NavigatorWindowTest, AMinimizedNavigatorRefreshesOnceWhenRestored) {
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  HWND navigatorFrame = FrameOf(view);
  ShowWindow(navigatorFrame, SW_MINIMIZE);
  Pump();
  Make("late.prg");
  const int reloads = view->model.reloads;
  RefreshNavigator();
  RefreshNavigator();
  EXPECT_EQ(view->model.reloads, reloads) << "minimized: only pending";
  EXPECT_TRUE(view->model.refreshPending);
  EXPECT_FALSE(Lists(view, u"Late.prg"));
  ShowWindow(navigatorFrame, SW_RESTORE);
  SendMessageW(vorn::GetParent(navigatorFrame), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(navigatorFrame), 0);
  Pump();
  EXPECT_EQ(view->model.reloads, reloads + 1);
  EXPECT_FALSE(view->model.refreshPending);
  EXPECT_TRUE(Lists(view, u"Late.prg"));
  // Shown at the command level, a refresh runs at once.
  Make("later.prg");
  RefreshNavigator();
  EXPECT_TRUE(Lists(view, u"Later.prg"));
}

TEST_F(NavigatorWindowTest, EnterInTheListRunsTheSelectedItem) {
  Make("hello.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  std::vector<std::u16string> commands;
  view->model.runner = [&](FileKind kind, int action, const std::u16string& path) {
    commands.push_back(BuildFileActionCommand(nullptr, kind, action, path).command);
  };
  const auto& list = view->model.DisplayList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->name == u"Hello.prg") view->model.SetSelection(static_cast<int>(i));
  EXPECT_NE(SelectedNavigatorPath().find(u"hello.prg"), std::u16string::npos);
  vorn::SetFocus(view->files.hwnd);
  SendMessageW(view->files.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].rfind(u"DO (", 0), 0u) << Utf16ToUtf8(commands[0]);
  // Home selects the first item, the new program.
  SendMessageW(view->files.hwnd, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_TRUE(view->model.GetSelectedItem()->IsNewItem());
  SendMessageW(view->files.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1], u"CREATE COMMAND");
}

TEST_F(NavigatorWindowTest, ATypedFolderIsListedAndAMissingOneIsSaid) {
  std::filesystem::create_directory(folder / "sub");
  Make("sub/inside.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  EXPECT_TRUE(view->ApplyTypedLocation(Utf8ToUtf16((folder / "sub").string())));
  EXPECT_TRUE(Lists(view, u"Inside.prg"));
  const std::u16string current = GetCurrentDirectoryName();
  PushModalAnswer(u"box 1");
  EXPECT_FALSE(view->ApplyTypedLocation(Utf8ToUtf16((folder / "nowhere").string())));
  EXPECT_EQ(GetCurrentDirectoryName(), current) << "the current folder stays";
  const HWND focus = vorn::GetFocus();
  EXPECT_TRUE(focus == view->lookIn || vorn::GetParent(focus) == view->lookIn) << "the combo or its edit";
  // A caption wider than its control is shortened, the full text kept.
  vorn::MoveWindow(view->caption, 0, 0, 60, 20, true);
  view->SetCaption(view->TypeCaptionText(2));
  char16_t shown[128] = {};
  GetWindowTextW(view->caption, shown, 128);
  EXPECT_NE(std::u16string(shown), view->captionText);
  EXPECT_TRUE(std::u16string(shown).ends_with(u"...)")) << Utf16ToUtf8(shown);
}

TEST_F(NavigatorWindowTest, AFileDraggedOntoAWindowThatTakesFilesIsDroppedThere) {
  Make("hello.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  const CProjectFileItem* hello = nullptr;
  for (const CProjectFileItem* item : view->model.DisplayList())
    if (item->name == u"Hello.prg") hello = item;
  ASSERT_NE(hello, nullptr);
  // Two windows beside the main frame: one takes files, one does not.
  vorn::MoveWindow(frameHandle, 0, 0, 800, 600, true);
  HWND taker = CreateWindowExW(WS_EX_ACCEPTFILES, u"Static", u"", WS_POPUP | WS_VISIBLE, 850, 100, 60, 60, frameHandle,
                               nullptr, nullptr, nullptr);
  HWND refuser = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 850, 300, 60, 60, frameHandle, nullptr,
                                 nullptr, nullptr);
  auto drag = [&](POINT screenTarget) {
    POINT start{hello->x + 25, hello->y + 3};
    POINT target = screenTarget;
    ScreenToClient(view->files.hwnd, &target);
    SendMessageW(view->files.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    SendMessageW(view->files.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 5, start.y));
    SendMessageW(view->files.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    SendMessageW(view->files.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
  };
  auto takeDrop = [](HWND window) -> std::vector<std::u16string> {
    MSG msg;
    if (!PeekMessageW(&msg, window, WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) return {};
    auto names = DropFileNames(reinterpret_cast<HDROP>(msg.wParam));
    DragFinish(reinterpret_cast<HDROP>(msg.wParam));
    return names ? *names : std::vector<std::u16string>{};
  };
  drag(POINT{870, 120});
  EXPECT_EQ(takeDrop(taker), std::vector<std::u16string>{hello->path});
  drag(POINT{870, 320});
  EXPECT_TRUE(takeDrop(refuser).empty()) << "a window without the accept-files style gets nothing";
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(taker);
  DestroyWindow(refuser);
}

TEST(NavigatorTabs, TenEqualTabsFillTheRow) {
  for (int width : {117, 300, 641}) {
    EXPECT_EQ(NavigatorTabWidth(width), (width - 17) / 10);
    EXPECT_LE(NavigatorTabWidth(width) * kTabCount + 17, width);
  }
}

}  // namespace
}  // namespace vorn::navigator
