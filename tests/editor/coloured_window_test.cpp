// A coloured editor window: a short program in the programming language,
// chosen from the file name, painted in the default colour scheme against
// its golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "editor/colouring/languages.h"
#include "editor/requests.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "tests/editor/test_kernel_api.h"
#include "tests/golden_png.h"

namespace vorn::editor {
namespace {

// Takes an editor from a file name to painted pixels, then checks the option that keeps the
// language from the kernel. Both tests put a test kernel into the global's host and register the
// languages before a view is made. The views live in an inner scope, so they are gone before the
// kernel API is destroyed. SelectColouringMode returns the language it chose, and
// IDEApi_GetSyntaxMode shows what the kernel received.
TEST(ColouredWindowTest, ProgramSnippetMatchesTheGolden) {
  // The last argument, 0, leaves a FONTCONFIG_FILE already in the environment as it is.
  setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
  CScrivoGlobal global(nullptr);
  EditorHost* host = &global.Host();
  host->kernel = test::CreateTestKernelApi();
  RegisterColouringLanguages(host->kernel);
  auto frame = std::make_unique<CWnd>();
  ASSERT_TRUE(frame->CreateEx(0, nullptr, u"editor", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 120}, nullptr, 0));
  {
    HDC dc = GetDC(frame->GetSafeHwnd());
    ASSERT_TRUE(BuildEditorFontSet(dc, u"Courier New", -13, 0, host->colors));
    ReleaseDC(frame->GetSafeHwnd(), dc);
    CScrivoEditWindow window(host, u"Editor block type");
    global.ApplyEditorSettingsToWindow(window);
    IDEApi_InsertText(host->kernel->runCommands, window.Position(),
                      u"// a comment\r\nclass Box of Object\r\n   this.name = \"box\"\r\n   x = 12.5 + 7\r\nendclass");
    EXPECT_EQ(SelectColouringMode(window, kEditorKindSource, u"box.prg"), kLanguageProgram);
    EXPECT_EQ(IDEApi_GetSyntaxMode(host->kernel->runCommands, window.Position()), kLanguageProgram);
    // Back to the first character, so the picture does not depend on where the insertion left the
    // position.
    window.MoveTo(1, 1);
    window.AttachWindow(NativeWindow(frame->GetSafeHwnd()));
    // Covers the whole 400 by 120 frame created above.
    window.InvalidateRect(ViewRect{0, 0, 400, 120});
    testing_pictures::ExpectMatchesGolden(frame->GetSafeHwnd(), EDITOR_GOLDENS, "coloured_program");
  }
  frame->DestroyWindow();
  DestroyEditKernelApi(host->kernel);
  // The global and its host outlive the kernel API, so the host must not keep a pointer to it.
  host->kernel = nullptr;
}

// Without the colouring option the kernel gets no language.
TEST(ColouredWindowTest, ColouringSwitchOffSendsNoLanguage) {
  CScrivoGlobal global(nullptr);
  EditorHost* host = &global.Host();
  host->kernel = test::CreateTestKernelApi();
  RegisterColouringLanguages(host->kernel);
  {
    CScrivoView view(host, 0, true);
    view.Instance()->optionWord &= ~kOptionAutoColors;
    // The return value still names SQL with the option off; only the kernel is told none.
    EXPECT_EQ(SelectColouringMode(view, 0x2000, u"x.sql"), kLanguageSql);
    EXPECT_EQ(IDEApi_GetSyntaxMode(host->kernel->runCommands, view.Position()), kLanguageNone);
    view.Instance()->optionWord |= kOptionAutoColors;
    // Same kind and name as before, so the option bit alone accounts for the change from none to
    // SQL.
    SelectColouringMode(view, 0x2000, u"x.sql");
    EXPECT_EQ(IDEApi_GetSyntaxMode(host->kernel->runCommands, view.Position()), kLanguageSql);
  }
  DestroyEditKernelApi(host->kernel);
  host->kernel = nullptr;
}

}  // namespace
}  // namespace vorn::editor
