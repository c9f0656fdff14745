// The frame's output window, headless: the frame makes it over its work
// area as the current output window; ? and ?? write into its grid and show
// in the frame's picture, CLEAR empties it, a key that KEYBOARD fed is what
// INKEY(0) answers, and the window goes when the frame does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/frame_window.h"
#include "app/more_dialog.h"
#include "app/show_state.h"
#include "tests/app/main_frame_fixture.h"
#include "app/the_app.h"
#include "design/dialogs/prompt_dialogs.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "report/output/device_creation.h"
#include "report/output/output_window.h"
#include "report/output_window/display_window.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

struct OutputApp : CTheApp {
  OutputApp() : CTheApp({}) {}
};

struct OutputWindowFixture : testing_frames::MainFrameFixture<OutputApp> {
  static void SetUpTestSuite() {
    InitInterpreter();
    InitOutputDrivers();
    InitColorTable();
    InitCompiler();
  }
  IOutputWindow* before = nullptr;
  void SetUp() override {
    before = CurrentOutputWindow();
    app.UseTypeAheadQueue(std::make_unique<CMessageQue>());
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    frame->MoveWindow(0, 0, 480, 300);
    frame->ShowWindow(SW_SHOW);
  }
};

TEST_F(OutputWindowFixture, TheFramesOutputWindowShowsPrintedLinesAndClearEmptiesIt) {
  CDisplayWindow* window = frame->outputWindow.get();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CurrentOutputWindow(), static_cast<IOutputWindow*>(window));
  // 80 columns by 100 rows, grown to the columns the work area shows.
  EXPECT_GE(window->Columns(), 80);
  EXPECT_EQ(window->Rows(), 100);
  EXPECT_EQ(window->GetWindowText(), u"Results");
  // It covers the work area, and follows it.
  RECT client{}, area{};
  vorn::GetClientRect(frame->mdiClient, &client);
  window->GetClientRect(&area);
  EXPECT_GT(area.right, client.right - 40);
  RunCommandLine(u"? \"Hello\"");
  RunCommandLine(u"?? \"world\"");
  EXPECT_EQ(window->RowText(1).substr(0, 12), u"Helloworld  ");
  frame->UpdateWindow();
  window->UpdateWindow();
  testing_pictures::ExpectMatchesGolden(frame->hwnd, APP_GOLDEN, "output_window_hello");
  RunCommandLine(u"CLEAR");
  EXPECT_EQ(window->RowText(1), std::u16string(window->Columns(), u' '));
  EXPECT_EQ(window->CursorRow(), 0);
  window->UpdateWindow();
  testing_pictures::ExpectMatchesGolden(frame->hwnd, APP_GOLDEN, "output_window_cleared");
}

// A paged listing that fills the frame's output window shows the "More"
// pause (dialog 1070): OK goes on for another window full, Cancel ends the
// listing there. While the environment is hidden for running forms no
// pause shows and the listing runs through.
TEST_F(OutputWindowFixture, APagedListingPausesInTheMoreDialog) {
  CDisplayWindow* window = frame->outputWindow.get();
  ASSERT_NE(window, nullptr);
  const int rows = window->VisibleRows();
  ASSERT_GT(rows, 1);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("vorn-more-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(file);
    for (int i = 1; i <= 5 * rows; ++i) out << "line " << i << "\n";
  }
  const std::u16string command = u"TYPE " + Utf8ToUtf16(file.string()) + u" MORE";
  // The last listed line in the grid: the one above the cursor's row.
  const auto lastLine = [&] {
    std::u16string text = window->RowText(window->CursorRow() - 1);
    return Utf16ToUtf8(text.substr(0, text.find_last_not_of(u' ') + 1));
  };
  SetMorePrompt(&ShowMorePrompt);
  PushModalAnswer(u"dialog 1");
  PushModalAnswer(u"cancel");
  RunCommandLine(u"CLEAR");
  RunCommandLine(command);
  EXPECT_FALSE(TakeModalAnswer(u"dialog")) << "both pauses were shown";
  // The heading and the lines make a window full before each pause.
  EXPECT_EQ(lastLine(), "line " + std::to_string(2 * rows - 1)) << "Cancel ended the listing at the second pause";
  // Hidden for forms: the scripted cancel is never asked.
  TheShell().state = 6;
  PushModalAnswer(u"cancel");
  RunCommandLine(command);
  TheShell().state = 5;
  EXPECT_EQ(lastLine(), "line " + std::to_string(5 * rows));
  EXPECT_TRUE(TakeModalAnswer(u"cancel")) << "no pause ran";
  SetMorePrompt(nullptr);
  std::filesystem::remove(file);
}

TEST_F(OutputWindowFixture, TheContextMenusCopyCopiesTheSelectionAndIsGreyWithoutOne) {
  CAugmentedDisplayWindow* window = frame->outputWindow.get();
  ASSERT_NE(window, nullptr);
  RunCommandLine(u"? \"copy me\"");
  window->ExtendSelection(0, window->LineHeight());
  window->ExtendSelection(4 * window->CharWidth(), window->LineHeight());
  ASSERT_TRUE(window->HasSelection());
  PushModalAnswer(u"menu 57634");
  window->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window->hwnd), MAKELPARAM(10, 10));
  MSG posted;  // the menu's command
  while (PeekMessageW(&posted, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&posted);
  EXPECT_FALSE(window->HasSelection());
  ASSERT_TRUE(OpenClipboard(window->hwnd));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "copy");
  GlobalUnlock(data);
  CloseClipboard();
  // The command's state follows the selection.
  struct State : CommandUpdate {
    bool enabled = true;
    void Enable(bool on) override { enabled = on; }
  } state;
  HandlerCall call{};
  call.update = &state;
  EXPECT_TRUE(window->OnCmdMsg(0xE122, kUpdateCommandCode, call));
  EXPECT_FALSE(state.enabled);
}

// The output window is one of the frame's MDI children: active at first and
// listed in the Window menu; closed, it only hides (it stays the screen
// device's window) and hands the activation on; the next output shows it
// again behind the document in front, and picking it from the list brings
// it forward. A wait for a key in it leaves the document in front active.
TEST_F(OutputWindowFixture, TheOutputWindowIsAnMdiChildThatClosingHides) {
  CDisplayWindow* window = frame->outputWindow.get();
  ASSERT_NE(window, nullptr);
  const HWND output = window->hwnd;
  EXPECT_EQ(vorn::GetParent(output), frame->mdiClient);
  EXPECT_NE(GetWindowLongW(output, GWL_EXSTYLE) & WS_EX_MDICHILD, 0);
  EXPECT_EQ(frame->MDIGetActive(), window);
  const auto active = [&] { return reinterpret_cast<HWND>(SendMessageW(frame->mdiClient, WM_MDIGETACTIVE, 0, 0)); };
  // A second child in front.
  auto* other = new CMDIChildWnd;
  other->deleteOnDestroy = true;
  ASSERT_TRUE(other->LoadFrame(1100, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame));
  EXPECT_EQ(active(), other->hwnd);
  SendMessageW(frame->mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(output), 0);
  window->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(output));
  EXPECT_FALSE(IsWindowVisible(output));
  EXPECT_EQ(CurrentOutputWindow(), static_cast<IOutputWindow*>(window));
  EXPECT_EQ(active(), other->hwnd) << "the activation went on to the document";
  RunCommandLine(u"? \"shown again\"");
  EXPECT_TRUE(IsWindowVisible(output));
  EXPECT_EQ(active(), other->hwnd) << "output does not take the activation";
  // A key awaited in the output window: the document stays in front.
  PostMessageW(output, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(window->WaitKey(500, 0) & 0xFF, static_cast<uint32_t>('A'));
  EXPECT_EQ(active(), other->hwnd);
  // Hidden again, a pick from the Window menu's list shows it.
  window->SendMessage(WM_CLOSE, 0, 0);
  SendMessageW(frame->mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(output), 0);
  EXPECT_TRUE(IsWindowVisible(output));
  EXPECT_EQ(active(), output);
  other->DestroyWindow();
}

TEST_F(OutputWindowFixture, TheWindowGoesWithTheFrameAndTheScreenDeviceGetsBackItsWriter) {
  ASSERT_NE(frame->outputWindow, nullptr);
  frame->DestroyWindow();
  frame = nullptr;  // it deleted itself
  EXPECT_EQ(CurrentOutputWindow(), before);
}

}  // namespace
}  // namespace vorn
