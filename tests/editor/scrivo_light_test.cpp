// The light editor window of the designers (a coloured snippet against its
// golden picture, its size and scroll messages), the editor font given as
// text to every open editor, the global object's message forwarding to the
// current editor, and the driver's text modes the window draws in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "editor/colouring/languages.h"
#include "editor/named_commands.h"
#include "editor/requests.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_light.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/japanese_text.h"
#include "tests/editor/test_kernel_api.h"
#include "tests/golden_png.h"

namespace vorn::editor {
namespace {

class LightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    host = &global.Host();
    host->kernel = test::CreateTestKernelApi();
    RegisterColouringLanguages(host->kernel);
    frame = std::make_unique<CWnd>();
    ASSERT_TRUE(frame->CreateEx(0, nullptr, u"light", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 96}, nullptr, 0));
  }
  void TearDown() override {
    frame->DestroyWindow();
    DestroyEditKernelApi(host->kernel);
    host->kernel = nullptr;
  }
  CScrivoGlobal global{nullptr};
  EditorHost* host = nullptr;
  std::unique_ptr<CWnd> frame;
};

TEST_F(LightTest, SnippetInItsLanguageMatchesTheGolden) {
  std::unique_ptr<CScrivoLight> light(CreateScrivoLight(
      frame.get(), RECT{0, 0, 320, 96}, host, kLanguageProgram,
      u"// the sample\r\nclass Box of Object\r\n   x = 12.5 + 7\r\nendclass\r\nreturn", 1));
  ASSERT_NE(light, nullptr);
  RunEntry run = host->kernel->runCommands;
  EXPECT_EQ(IDEApi_GetSyntaxMode(run, light->View().Position()), kLanguageProgram);
  EXPECT_EQ(light->View().Instance()->lineCount, 5);
  EXPECT_FALSE(light->View().IsModified());
  testing_pictures::ExpectMatchesGolden(frame->GetSafeHwnd(), EDITOR_GOLDENS, "light_window");

  // Another language: the kernel takes it.
  light->SelectColouringLanguage(kLanguageSql);
  EXPECT_EQ(IDEApi_GetSyntaxMode(run, light->View().Position()), kLanguageSql);
  // Smaller: two rows of 16 pixels show; scrolling down by a line moves the top.
  SendMessageW(light->GetSafeHwnd(), WM_SIZE, 0, (40 << 16) | 320);
  EXPECT_EQ(light->View().TopLine(), 0);
  SendMessageW(light->GetSafeHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(light->View().TopLine(), 1);
}

TEST_F(LightTest, NoKernelNoWindow) {
  EditorHost empty;
  EXPECT_EQ(CreateScrivoLight(frame.get(), RECT{0, 0, 100, 40}, &empty, kLanguageNone, u"x", 1), nullptr);
  EXPECT_EQ(CreateScrivoLight(frame.get(), RECT{0, 0, 100, 40}, nullptr, kLanguageNone, u"x", 1), nullptr);
}

TEST_F(LightTest, FontTextReachesEveryOpenEditor) {
  CScrivoEditWindow a(host, u"block"), b(host, u"block");
  global.AddOpenEditor(&a);
  global.AddOpenEditor(&b);
  ASSERT_TRUE(global.ApplyEditorFont(u"Courier New,20"));
  EXPECT_EQ(EditorFontSet().height, -27);  // 20 points at 96 pixels an inch
  int tall = EditorFontSet().lineHeight;
  ASSERT_TRUE(global.ApplyEditorFont(u" Courier New , 9"));
  EXPECT_EQ(EditorFontSet().height, -12);
  EXPECT_LT(EditorFontSet().lineHeight, tall);
  // No face, or a size that gives no font: refused, the set stays.
  EXPECT_FALSE(global.ApplyEditorFont(u",12"));
  EXPECT_FALSE(global.ApplyEditorFont(u"Courier New,0"));
  EXPECT_EQ(EditorFontSet().height, -12);
  global.RemoveOpenEditor(&a);
  global.RemoveOpenEditor(&b);
}

// A window that records the messages it gets.
struct RecordingWnd : CWnd {
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_USER + 7) seen.push_back({message, UINT(wParam)});
    if (message == WM_COMMAND) return 42;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<UINT, UINT>> seen;
};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

TEST_F(LightTest, MessagesForwardedToTheCurrentEditor) {
  CWinApp app(u"forwarding");
  RecordingWnd main, editorWindow;
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
  ASSERT_TRUE(editorWindow.CreateEx(0, nullptr, u"ed", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 40}, &main, 0));
  app.mainWindow = &main;
  CScrivoEditWindow editor(host, u"block");
  editor.AttachWindow(NativeWindow(editorWindow.GetSafeHwnd()));

  // No current editor: nothing goes anywhere.
  SetCurrentEditor(nullptr);
  EXPECT_FALSE(global.ForwardPostedMessage(WM_USER + 7, 1, 0));
  EXPECT_EQ(global.ForwardSentMessage(WM_COMMAND, 2061, 0), 0);

  SetCurrentEditor(&editor);
  EXPECT_TRUE(global.ForwardPostedMessage(WM_USER + 7, 3, 0));
  EXPECT_TRUE(global.ForwardPostedMessage(WM_QUIT, 0, 0));
  Pump();
  ASSERT_EQ(editorWindow.seen.size(), 1u);
  EXPECT_EQ(editorWindow.seen[0].second, 3u);
  ASSERT_EQ(main.seen.size(), 1u);  // WM_QUIT became command 2049 for the main window
  EXPECT_EQ(main.seen[0], std::make_pair(UINT(WM_COMMAND), 2049u));

  // New (2015) and Print (2030) go to the main window, the focus back to the
  // editor; other commands to the editor.
  SetFocus(main.GetSafeHwnd());
  EXPECT_EQ(global.ForwardSentMessage(WM_COMMAND, 2030, 0), 42);
  EXPECT_EQ(main.seen.back(), std::make_pair(UINT(WM_COMMAND), 2030u));
  EXPECT_EQ(GetFocus(), editorWindow.GetSafeHwnd());
  EXPECT_EQ(global.ForwardSentMessage(WM_COMMAND, 2061, 0), 42);
  EXPECT_EQ(editorWindow.seen.back(), std::make_pair(UINT(WM_COMMAND), 2061u));
  EXPECT_EQ(main.seen.size(), 2u);
  SetCurrentEditor(nullptr);
  app.mainWindow = nullptr;
  editorWindow.DestroyWindow();
  main.DestroyWindow();
}

TEST(TextModes, ConversionsKeepTheCountAndTheModeStays) {
  EXPECT_EQ(LocaleTextMode(), 1);
  LocaleTextConversionPair convert = LocaleTextConversions();
  const char16_t source[] = u"abc 12";
  char16_t out[6] = {};
  convert.toMode2(source, out, 6);
  convert.fromMode2(out, out, 6);
  EXPECT_EQ(std::u16string(out, 6), u"abc 12");
}

}  // namespace
}  // namespace vorn::editor
