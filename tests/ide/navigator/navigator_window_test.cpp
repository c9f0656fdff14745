// The navigator's window in a main frame: opened once from its template by
// View > Navigator, its ten tabs, the refresh services while it is
// minimized and after it is restored, Enter in the list running the
// selected item, the caption of a tab, and nothing done without a
// navigator.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <utime.h>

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
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/navigator/project_view.h"
#include "platform/path_names.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/exceptions.h"
#include "engine/builtins/stored_settings.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/golden_png.h"

namespace vorn::navigator {
namespace {

struct NavigatorApp : CTheApp {
  NavigatorApp() : CTheApp({}) {}
};

// Each test gets its own temporary folder, which serves as both the settings file's place and the
// current folder. A tab, position or icon type stored by one test is therefore not found by the
// next, and a list holds just the files the test itself made.
struct NavigatorWindowTest : testing_frames::MainFrameFixture<NavigatorApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path folder;
  std::u16string previousFolder;
  void SetUp() override {
    // mkdtemp writes the generated letters over the six X's in the string's own buffer, so the
    // pattern has to be a modifiable string. The finished path is read back from it.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_navigator_window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // The settings file, the current folder and the navigator's registration all come before the
    // base SetUp, so the application and its main frame start with them in place.
    InitSettingsFileName(Utf8ToUtf16((folder / "VORN.INI").string()));
    ForgetOtherFilesPatterns();
    previousFolder = GetCurrentDirectoryName();
    ChangeCurrentDirectory(Utf8ToUtf16(folder.string()));
    RegisterNavigator();
    MainFrameFixture::SetUp();
    // A fatal failure inside the base SetUp leaves only that function. Without this check the
    // templates would be created for an application that is not fully set up.
    if (HasFatalFailure()) return;
    first = CreateDocumentTemplates(app);
    ShowWindow(frameHandle, SW_SHOW);
  }
  void TearDown() override {
    // A test may end with the frame already destroyed, hence the IsWindow check. The window goes
    // first, then the templates, then what the base fixture holds.
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    DestroyDocumentTemplates(app);
    MainFrameFixture::TearDown();
    RegisterNavigatorServices(nullptr);
    // The process must leave the temporary folder before it is deleted, or its current folder
    // would no longer exist. The settings name is cleared too, since it points into that folder.
    ChangeCurrentDirectory(previousFolder);
    InitSettingsFileName(u"");
    ForgetOtherFilesPatterns();
    std::filesystem::remove_all(folder);
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the next line can list it. The name may contain a subfolder, as in "sub/inside.prg", but that
  // folder must exist already.
  void Make(const std::string& name) { std::ofstream(folder / name) << "x"; }
  // A file with a fixed date (17 May 2020, 10:30), so pictures keep it.
  void MakeDated(const std::filesystem::path& path, size_t size) {
    // The content is written and the stream closed before the time is set, because a later write
    // would change the modification time again. The stamp counts seconds since 1970: 18399 days of
    // 86400 seconds plus 37800 gives 10:30 UTC.
    std::ofstream(path) << std::string(size, 'x');
    const utimbuf stamp{1589711400, 1589711400};
    utime(path.c_str(), &stamp);
  }
  // Selects the first item with this display name and returns its index, or returns -1 and leaves
  // the selection alone. The match is exact, so callers pass the name as the list shows it:
  // "Notes.txt" for a file made as "notes.txt". Only the items of the tab now shown can be found.
  int SelectName(CProjectView* view, std::u16string_view name) {
    const auto& list = view->model.DisplayList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->name == name) {
        view->model.SetSelection(static_cast<int>(i));
        return static_cast<int>(i);
      }
    return -1;
  }
  // Sends the View > Navigator command as the menu would, then handles the messages this left in
  // the queue. The result is null when no navigator came up, so callers assert it before use.
  CProjectView* Open() {
    SendMessageW(frameHandle, WM_COMMAND, 2101, 0);
    Pump();
    return NavigatorView();
  }
  // The view lies inside a frame window of its own. Closing, minimizing and restoring are
  // addressed to that frame, not to the view.
  HWND FrameOf(CProjectView* view) { return vorn::GetParent(view->hwnd); }
  // Looks in the model's list, not on the disk, so a file made after the last reload is not found.
  // The refresh tests depend on that difference.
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
  // The tab is checked after the view is gone, so the 4 has to come from the stored setting and
  // not from a live window.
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

TEST_F(NavigatorWindowTest, WithoutASavedPlaceTheListShowsFiveCellsBySix) {
  for (int iconType : {1, 0}) {
    // The icon type is set before the window opens, because the opening size is worked out from
    // the cells of that type.
    SetNavigatorIconType(iconType);
    CProjectView* view = Open();
    ASSERT_NE(view, nullptr);
    RECT list{};
    GetClientRect(view->files.hwnd, &list);
    // The client area leaves out a scroll bar that is shown but includes its room when it is
    // hidden. With a bar of 17 pixels and cells of 100, the width is 500 with the bar and 517
    // without it; both come to five cells.
    const int bar = view->files.scrollBarShown ? 0 : GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(list.right - bar, 5 * view->files.cellWidth) << "icon type " << iconType;
    EXPECT_EQ(list.bottom, 6 * view->files.cellHeight) << "icon type " << iconType;
    SendMessageW(FrameOf(view), WM_CLOSE, 0, 0);
    Pump();
    // An empty rectangle stands for no saved place. It is set after the close has been handled, so
    // the second icon type is again sized from its cells and not from a place left by the first
    // round.
    SetNavigatorPosition(SettingRect{});
  }
}

TEST_F(NavigatorWindowTest, AMinimizedNavigatorRefreshesOnceWhenRestored) {
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  HWND navigatorFrame = FrameOf(view);
  ShowWindow(navigatorFrame, SW_MINIMIZE);
  Pump();
  Make("late.prg");
  // The count is taken after the opening, the tab change and the minimizing, so reloads caused by
  // those do not enter the comparison.
  const int reloads = view->model.reloads;
  // Two requests are made so that the later check for exactly one more reload also proves that
  // pending refreshes are merged, not queued one by one.
  RefreshNavigator();
  RefreshNavigator();
  EXPECT_EQ(view->model.reloads, reloads) << "minimized: only pending";
  EXPECT_TRUE(view->model.refreshPending);
  EXPECT_FALSE(Lists(view, u"Late.prg"));
  ShowWindow(navigatorFrame, SW_RESTORE);
  // WM_MDIACTIVATE goes to the parent of the navigator's frame, the window that manages the child
  // frames, with the frame to activate in wParam. The reload is checked only after the queue has
  // been handled.
  SendMessageW(vorn::GetParent(navigatorFrame), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(navigatorFrame), 0);
  Pump();
  EXPECT_EQ(view->model.reloads, reloads + 1);
  EXPECT_FALSE(view->model.refreshPending);
  EXPECT_TRUE(Lists(view, u"Late.prg"));
  // Shown at the command level, a refresh runs at once.
  Make("later.prg");
  // No messages are pumped between this call and the check, so the reload must happen inside the
  // call itself.
  RefreshNavigator();
  EXPECT_TRUE(Lists(view, u"Later.prg"));
}

TEST_F(NavigatorWindowTest, EnterInTheListRunsTheSelectedItem) {
  Make("hello.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  std::vector<std::u16string> commands;
  // The runner is replaced so that Enter executes nothing: the command text is built as usual and
  // only recorded. The lambda refers to the local vector, which must live as long as keys are sent
  // to the list.
  view->model.runner = [&](FileKind kind, int action, const std::u16string& path) {
    commands.push_back(BuildFileActionCommand(nullptr, kind, action, path).command);
  };
  const auto& list = view->model.DisplayList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->name == u"Hello.prg") view->model.SetSelection(static_cast<int>(i));
  // The path keeps the file's own spelling, "hello.prg", while the display name starts with a
  // capital.
  EXPECT_NE(SelectedNavigatorPath().find(u"hello.prg"), std::u16string::npos);
  vorn::SetFocus(view->files.hwnd);
  SendMessageW(view->files.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(commands.size(), 1u);
  // Only the start is compared, since the rest holds the temporary folder's path, which differs
  // from run to run. The later CREATE COMMAND carries no path and can be compared whole.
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
  // The answer is queued beforehand because the message box is raised inside the next call, which
  // would otherwise have nothing to answer it.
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
  // The expected ending shows where the text is cut: among the patterns, with the closing bracket
  // still at the end.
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
  // Plays a whole drag as mouse messages to the list. These carry client coordinates, so the
  // screen target is converted and may lie far outside the list. The first move of 5 pixels begins
  // the drag, the second carries it to the target, and the release drops it. The item's position
  // serves directly as a client position because the list is not scrolled.
  auto drag = [&](POINT screenTarget) {
    POINT start{hello->x + 25, hello->y + 3};
    POINT target = screenTarget;
    ScreenToClient(view->files.hwnd, &target);
    SendMessageW(view->files.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    SendMessageW(view->files.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 5, start.y));
    SendMessageW(view->files.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    SendMessageW(view->files.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(target.x, target.y));
  };
  // The drop arrives as a posted message, so it is taken from the queue, filtered to this window
  // and this message; an empty result means nothing was posted. The names are read before
  // DragFinish, which releases the handle.
  auto takeDrop = [](HWND window) -> std::vector<std::u16string> {
    MSG msg;
    if (!PeekMessageW(&msg, window, WM_DROPFILES, WM_DROPFILES, PM_REMOVE)) return {};
    auto names = DropFileNames(reinterpret_cast<HDROP>(msg.wParam));
    DragFinish(reinterpret_cast<HDROP>(msg.wParam));
    return names ? *names : std::vector<std::u16string>{};
  };
  // The point lies inside the first window, which covers 850 to 910 across and 100 to 160 down.
  // The second covers 300 to 360 down, so 320 hits only that one.
  drag(POINT{870, 120});
  EXPECT_EQ(takeDrop(taker), std::vector<std::u16string>{hello->path});
  drag(POINT{870, 320});
  EXPECT_TRUE(takeDrop(refuser).empty()) << "a window without the accept-files style gets nothing";
  EXPECT_EQ(GetCapture(), nullptr);
  DestroyWindow(taker);
  DestroyWindow(refuser);
}

TEST_F(NavigatorWindowTest, TheListScrollsAndPagesByRows) {
  // Counting from 100 gives names f100 to f189, all with three digits, so their alphabetical order
  // is also their numerical order.
  for (int i = 0; i < 90; ++i) Make("f" + std::to_string(100 + i) + ".prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  CProjectFilesWindow& files = view->files;
  RECT client{};
  GetClientRect(files.hwnd, &client);
  ASSERT_GT(files.listHeight, client.bottom);
  EXPECT_TRUE(files.scrollBarShown) << "a list higher than the window scrolls";
  // Only rows that fit completely count, and at least one: a window 250 pixels high with cells of
  // 40 gives 6. From Home, at y 0, Page Down should then reach y 240.
  const int rows = std::max(1, static_cast<int>(client.bottom) / files.cellHeight);
  vorn::SetFocus(files.hwnd);
  SendMessageW(files.hwnd, WM_KEYDOWN, VK_HOME, 0);
  SendMessageW(files.hwnd, WM_KEYDOWN, VK_NEXT, 0);
  const CProjectFileItem* reached = view->model.GetSelectedItem();
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(reached->y, rows * files.cellHeight) << "Page Down goes as many rows as the window shows";
  EXPECT_EQ(reached->x, 0) << "in the same column";
  EXPECT_GT(files.topPixel, 0) << "and scrolls the item into view";
  SendMessageW(files.hwnd, WM_KEYDOWN, VK_END, 0);
  // The lowest scroll position puts the list's end at the window's bottom edge: a list of 1000
  // pixels in a window of 250 stops at 750.
  EXPECT_EQ(files.topPixel, files.listHeight - client.bottom);
  SendMessageW(files.hwnd, WM_KEYDOWN, VK_PRIOR, 0);
  const int pagedUp = view->model.Selection();
  EXPECT_EQ(view->model.DisplayList()[static_cast<size_t>(pagedUp)]->y,
            view->model.DisplayList().back()->y - rows * files.cellHeight);
  // A click lands on the item under it in the scrolled list.
  const CProjectFileItem& item = *view->model.DisplayList()[static_cast<size_t>(pagedUp)];
  // Items keep their position within the whole list, while ItemAt takes a point in the window, so
  // the scroll offset is subtracted. An item at y 600 with the list scrolled by 550 is found at 50
  // and just below.
  EXPECT_EQ(files.ItemAt(item.x + 25, item.y - files.topPixel + 2), pagedUp);
  SendMessageW(files.hwnd, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(files.topPixel, 0);
}

TEST_F(NavigatorWindowTest, AListWhosePictureCannotBeMadeIsCutInHalvesAndSaid) {
  for (int i = 0; i < 90; ++i) Make("f" + std::to_string(100 + i) + ".prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  const size_t all = view->model.DisplayList().size();
  ASSERT_EQ(all, 91u);
  RECT client{};
  GetClientRect(view->files.hwnd, &client);
  // Half the full height makes one halving enough. In five columns, for example, 91 items take 19
  // rows and the limit is nine and a half; the 45 items left by the integer division take 9.
  const int limit = view->files.listHeight / 2;
  ASSERT_GT(limit, client.bottom) << "the window shows less than half the list";
  // The check is shared state that outlasts this test's locals, so the limit is captured by value
  // and the check is reset below. From here on only EXPECT is used, so a failed comparison does
  // not skip that reset.
  SetListBitmapCheck([limit](int, int height) { return height <= limit; });
  PushModalAnswer(u"box 1");
  view->RebuildAndPaint();
  EXPECT_TRUE(view->files.listWasCut);
  EXPECT_LE(view->files.listHeight, limit);
  EXPECT_EQ(view->model.DisplayList().size(), all / 2) << "one halving was enough";
  EXPECT_EQ(view->model.DisplayList().front()->name, u"") << "the first half kept";
  EXPECT_FALSE(TakeModalAnswer(u"box").has_value()) << "message 30150 was shown";
  // No picture at all: the list is emptied, the window disabled.
  SetListBitmapCheck([](int, int) { return false; });
  PushModalAnswer(u"box 1");
  view->RebuildAndPaint();
  EXPECT_TRUE(view->model.DisplayList().empty());
  EXPECT_FALSE(IsWindowEnabled(view->files.hwnd));
  // With the usual check back and leftover answers removed, another rebuild must bring back all 91
  // items: a cut affects what is displayed, not what the model can list again.
  SetListBitmapCheck(nullptr);
  ClearModalAnswers();
  view->RebuildAndPaint();
  EXPECT_EQ(view->model.DisplayList().size(), all);
  EXPECT_FALSE(view->files.listWasCut);
}

TEST_F(NavigatorWindowTest, ItemMenusComeFromTheResourcesWithOpenAsTextAdded) {
  Make("hello.prg");
  Make("notes.txt");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  // Shows the tab, picks the item and returns its menu as command ids, with 0 for a separator. An
  // empty name picks the first item, the new one. An item not found or a menu not built gives an
  // empty vector, which fails the comparison.
  auto entries = [&](std::u16string_view name, int tab) {
    view->SelectTab(tab);
    std::vector<UINT> ids;
    const auto& list = view->model.DisplayList();
    const CProjectFileItem* item = name.empty() ? list.front() : nullptr;
    for (const CProjectFileItem* candidate : list)
      if (!name.empty() && candidate->name == name) item = candidate;
    if (!item) return ids;
    HMENU loaded = nullptr;
    HMENU popup = BuildNavigatorItemMenu(view->model, *item, &loaded);
    if (!popup) return ids;
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
      ids.push_back((GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? 0
                                                                                              : GetMenuItemID(popup, i));
    // Only the loaded menu is destroyed, and only after the ids have been read, because
    // DestroyMenu takes a menu's submenus with it.
    DestroyMenu(loaded);
    return ids;
  };
  EXPECT_EQ(entries(u"", 2), (std::vector<UINT>{4400})) << "the new form's menu 1300";
  // The added entry, 2451, stands after the first separator in both file menus. The new form's
  // menu above does not get it.
  EXPECT_EQ(entries(u"Hello.prg", 4), (std::vector<UINT>{4450, 0, 2451, 0, 2454, 2455, 0, 4421, 4420}))
      << "a program: run, open as text, compile and debug, delete, properties";
  EXPECT_EQ(entries(u"Notes.txt", 9), (std::vector<UINT>{4525, 0, 2451, 0, 4421, 4420})) << "menu 1401";
  // The menu's Properties entry reaches the view's item properties.
  SelectName(view, u"Notes.txt");
  EXPECT_THROW(SendMessageW(view->hwnd, WM_COMMAND, 4420, 0), RuntimeError) << "198 without the dialog registered";
}

TEST_F(NavigatorWindowTest, KeysMoveTheFocusByMnemonicsAndEscapeRestoresTheLookInEntry) {
  std::filesystem::create_directory(folder / "more");
  Make("more/extra.prg");
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  view->SelectTab(4);
  const std::u16string current = GetCurrentDirectoryName();
  // Escape with the list closed: the remembered entry, the folder unchanged.
  vorn::SetFocus(view->lookIn);
  SetWindowTextW(view->lookIn, u"somewhere else");
  SendMessageW(view->hwnd, WM_COMMAND, 2332, 0);
  char16_t text[300] = {};
  GetWindowTextW(view->lookIn, text, 300);
  EXPECT_EQ(std::u16string(text), current);
  EXPECT_EQ(GetCurrentDirectoryName(), current);
  // Alt+letter: the look-in label's L; the also-look-in row's A only while
  // the search path is on; the Other tab's F only there.
  vorn::SetFocus(view->tabs);
  EXPECT_NE(SendMessageW(view->tabs, WM_SYSCHAR, u'l', 0), 1);
  EXPECT_EQ(view->FocusedControl(), kLookInCombo);
  EXPECT_FALSE(view->HandleMnemonic(u'a'));
  EXPECT_FALSE(view->HandleMnemonic(u'f'));
  // From the look-in box's edit, Alt+letters reach the view too.
  view->SelectTab(kOtherType);
  // The combo's edit is a child window that receives the keys itself, so an Alt+letter typed there
  // reaches the view only if it is passed on.
  HWND lookInEdit = GetWindow(view->lookIn, GW_CHILD);
  ASSERT_NE(lookInEdit, nullptr);
  vorn::SetFocus(lookInEdit);
  SendMessageW(lookInEdit, WM_SYSCHAR, u'f', 0);
  EXPECT_EQ(view->FocusedControl(), kOtherFilesEdit);
  // The tab is left and shown again before the second try, which uses a capital F: the mnemonic
  // does not depend on case.
  view->SelectTab(4);
  view->SelectTab(kOtherType);
  EXPECT_TRUE(view->HandleMnemonic(u'F'));
  EXPECT_EQ(view->FocusedControl(), kOtherFilesEdit);
  view->SelectTab(4);
  // The search path on: the row shows, takes part in the focus order and
  // lists its folders.
  SetNavigatorSearchPath(1);
  // The setting, the model's flag and the row's visibility are three separate things, so the test
  // switches each of them by hand.
  view->model.searchPathOn = true;
  view->ShowAlsoLookInRow(true);
  EXPECT_TRUE(IsWindowVisible(view->alsoLookIn));
  EXPECT_TRUE(view->HandleMnemonic(u'a'));
  EXPECT_EQ(view->FocusedControl(), kAlsoLookInEdit);
  // The second argument is a step: focus goes one control on from the browse button, which is the
  // row's edit while the row is shown.
  view->FocusControl(kLookInBrowse, 1);
  EXPECT_EQ(view->FocusedControl(), kAlsoLookInEdit) << "the browse button, then the also-look-in edit";
  // A chosen folder replaces a list that would grow past 259 characters.
  SetWindowTextW(view->alsoLookIn, std::u16string(250, u'x').c_str());
  const std::u16string more = Utf8ToUtf16((folder / "more").string());
  view->AddAlsoLookInFolder(more, false);
  EXPECT_EQ(GetSetState().path, more);
  EXPECT_TRUE(Lists(view, u"Extra.prg"));
  view->model.searchPathOn = false;
  view->ShowAlsoLookInRow(false);
  EXPECT_FALSE(IsWindowVisible(view->alsoLookIn));
  // The search path belongs to the shared SET state, not to the window, so it is emptied here to
  // keep it from the tests that follow.
  ApplyTextCommandSetting(u"PATH", u"", u"");
}

// Pictures of the list: small icons of every type, and the details view
// with its header, a long name shortened and the sizes and dates.
TEST_F(NavigatorWindowTest, PictureOfTheListInSmallIconsAndDetails) {
  static HMODULE buttons = LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str());
  ASSERT_NE(buttons, nullptr);
  // A folder of a fixed name: the look-in box shows it.
  const std::filesystem::path pictures = std::filesystem::temp_directory_path() / "vorn_navigator_pictures";
  // Because the name is fixed, a run that was broken off can have left the folder behind, and its
  // files would show up in the pictures.
  std::filesystem::remove_all(pictures);
  std::filesystem::create_directory(pictures);
  // A failed ASSERT returns from the test at once. The destructor still runs then, so the folder
  // is removed on every such return.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{pictures};
  // One name for each of several file types, and one too long for its column. All get the same
  // size and date, so the details differ only by name and type.
  for (const char* name : {"main.prg", "orders.wfm", "sales.rep", "customer.dbf", "notes.txt", "logo.bmp",
                           "A report with a very long name indeed.rep"})
    MakeDated(pictures / name, 1234);
  // The frame and the navigator get fixed sizes, as the layout, and with it the picture, depends
  // on them.
  vorn::MoveWindow(frameHandle, 0, 0, 640, 480, true);
  CProjectView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->ApplyTypedLocation(Utf8ToUtf16(pictures.string())));
  vorn::MoveWindow(FrameOf(view), 0, 0, 620, 360, true);
  view->SelectTab(0);
  SendMessageW(view->hwnd, WM_COMMAND, 2426, 0);  // small icons
  Pump();
  RECT tab{};
  SendMessageW(view->tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  RECT tabsClient{};
  GetClientRect(view->tabs, &tabsClient);
  EXPECT_EQ(tab.right - tab.left, NavigatorTabWidth(tabsClient.right)) << "ten equal tabs fill the row";
  testing_pictures::ExpectMatchesGolden(frameHandle, NAVIGATOR_GOLDEN, "navigator_small_icons");
  SendMessageW(view->hwnd, WM_COMMAND, 2427, 0);  // details
  vorn::SetFocus(view->files.hwnd);
  view->files.ScrollIntoView(SelectName(view, u"Notes.txt"));
  Pump();
  testing_pictures::ExpectMatchesGolden(frameHandle, NAVIGATOR_GOLDEN, "navigator_details");
  // Large icons are not compared with a stored picture; they are only saved when the environment
  // variable names a file.
  SendMessageW(view->hwnd, WM_COMMAND, 2425, 0);  // large icons
  Pump();
  if (std::getenv("VORN_NAVIGATOR_PICTURE")) SaveWindowPng(frameHandle, std::getenv("VORN_NAVIGATOR_PICTURE"));
  SendMessageW(view->hwnd, WM_COMMAND, 2426, 0);
}

// Checks the arithmetic without any window. A width of 117 divides evenly into tabs of 10; 300
// gives 28, using 297 pixels; 641 gives 62, using 637. Rounding down leaves at most 9 pixels over
// and keeps the tabs from overrunning the row.
TEST(NavigatorTabs, TenEqualTabsFillTheRow) {
  for (int width : {117, 300, 641}) {
    EXPECT_EQ(NavigatorTabWidth(width), (width - 17) / 10);
    EXPECT_LE(NavigatorTabWidth(width) * kTabCount + 17, width);
  }
}

}  // namespace
}  // namespace vorn::navigator
