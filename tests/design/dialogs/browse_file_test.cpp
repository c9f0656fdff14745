// The browse button of a file-name field: the language's save dialog asks
// before it takes an existing file because SAFETY is on while it runs, and
// SAFETY is as it was afterwards; the chosen file becomes the field's text
// and marks it modified; a cancelled dialog leaves the field alone.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/browse_file.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/framework/dialog.h"
#include "host/os/controls.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

namespace fs = std::filesystem;
constexpr FileKind kProgramKind = 23;  // .prg

struct BrowseFileTest : KitFixture {
  fs::path folder;
  std::u16string before;
  std::unique_ptr<CDialog> d;
  CWnd edit;
  void SetUp() override {
    KitFixture::SetUp();
    folder = fs::temp_directory_path() / ("vorn-browse-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "kept.prg") << "? 1\n";
    char16_t cwd[512] = {};
    GetCurrentDirectoryW(512, cwd);
    before = cwd;
    SetCurrentDirectoryW(HostToWindowsPath(folder.string()).c_str());
    d = std::make_unique<CDialog>(kFieldsDialog, frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    edit.Attach(GetDlgItem(dialog, kFirstEdit));
    edit.SetWindowText(u"start.prg");
    edit.SendMessage(EM_SETMODIFY, 0);
  }
  void TearDown() override {
    edit.Detach();
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    SetCurrentDirectoryW(before.c_str());
    fs::remove_all(folder);
    KitFixture::TearDown();
  }
};

TEST_F(BrowseFileTest, ASaveDialogAsksBeforeItTakesAnExistingFileAndTheFieldTakesTheName) {
  GetSetState().switches[kSetSafety] = 0;
  PushModalAnswer(u"file kept.prg");
  PushModalAnswer(u"box 6");  // the question whether to replace it
  EXPECT_TRUE(BrowseFileIntoEdit(&edit, kProgramKind, false, d.get()));
  EXPECT_FALSE(TakeModalAnswer(u"box")) << "the question was asked: SAFETY was on";
  EXPECT_EQ(GetSetState().switches[kSetSafety], 0) << "and is off again";
  const std::u16string text = edit.GetWindowText();
  EXPECT_EQ(text.substr(text.size() - 8), u"kept.prg");
  EXPECT_NE(edit.SendMessage(EM_GETMODIFY), 0);

  GetSetState().switches[kSetSafety] = 1;
  edit.SendMessage(EM_SETMODIFY, 0);
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(BrowseFileIntoEdit(&edit, kProgramKind, true, d.get()));
  EXPECT_EQ(edit.GetWindowText(), text);
  EXPECT_EQ(edit.SendMessage(EM_GETMODIFY), 0);
  EXPECT_EQ(GetSetState().switches[kSetSafety], 1);
}

}  // namespace
}  // namespace vorn::kit_tests
