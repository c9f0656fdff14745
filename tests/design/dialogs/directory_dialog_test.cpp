// The program's own folder dialog over a temporary tree mapped as drive T:
// the tree opened along the start folder, a missing start folder, the
// answers of OK, "*" reading the whole tree once (a link back to a folder
// on the path is not followed), the file list and the drive list.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/dialogs/directory_dialog.h"
#include "engine/services/app.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

namespace fs = std::filesystem;

// `buffer` is both input and output: Open writes the start folder into it, the dialog is built
// over it, and Ok reads the answer back from it. It therefore has to outlive `d`, and Open has to
// run before the other helpers, which use `d` unchecked.
struct FolderDialogTest : KitFixture {
  fs::path root;
  std::u16string before;
  char16_t buffer[260] = {};
  std::unique_ptr<CDirectoryDialog> d;

  void SetUp() override {
    KitFixture::SetUp();
    root = fs::temp_directory_path() / ("vorn-folders-" + std::to_string(getpid()));
    fs::remove_all(root);
    // Below T: stand TEMP, with ALPHA and SUB in it and DEEP in SUB, and ZED beside TEMP: six
    // folders with the root, the number a complete read must reach.
    for (const char* f : {"TEMP/SUB/DEEP", "TEMP/ALPHA", "ZED"}) fs::create_directories(root / f);
    std::ofstream(root / "TEMP/SUB/a.txt") << "x";
    std::ofstream(root / "TEMP/SUB/b.txt") << "x";
    // LOOP lies in TEMP/SUB and leads back to TEMP, so a reader that followed it would come round
    // to SUB again without end.
    fs::create_directory_symlink(root / "TEMP", root / "TEMP/SUB/LOOP");
    SetDriveFolder(u'T', root.string());
    char16_t cwd[512] = {};
    GetCurrentDirectoryW(512, cwd);
    before = cwd;
  }
  void TearDown() override {
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    // A test may have made T:\TEMP the current folder, so the old one comes back before T: loses
    // its mapping and the tree is deleted.
    SetCurrentDirectoryW(before.c_str());
    SetDriveFolder(u'T', "");
    fs::remove_all(root);
    KitFixture::TearDown();
  }
  // A view need not end in a null, so the terminator is written by hand. The text must be shorter
  // than the 260 units of `buffer`; an empty one writes the terminator alone.
  void Open(std::u16string_view start) {
    std::copy(start.begin(), start.end(), buffer);
    buffer[start.size()] = 0;
    d = std::make_unique<CDirectoryDialog>(buffer, frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
  }
  std::vector<std::u16string> Entries(CListBox& list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i));
    return out;
  }
  std::u16string SelectedEntry() { return d->folders.GetText(d->folders.GetCurSel()); }
  // Ctrl is pressed and pumped before the character goes out, so that it counts as held while the
  // list handles the star. Without the release, the plain '-' and '+' sent later would arrive with
  // Ctrl down.
  void StarWithCtrl() {
    InjectKey(VK_CONTROL, true);
    Pump();
    d->folders.SendMessage(WM_CHAR, u'*', 1);
    InjectKey(VK_CONTROL, false);
    Pump();
  }
  std::u16string Ok() {
    d->OnOK();
    return buffer;
  }
};

TEST_F(FolderDialogTest, TheTreeOpensAlongTheStartFolderAndOkAnswersItInCapitals) {
  Open(u"T:\\TEMP\\SUB");
  EXPECT_EQ(Entries(d->folders),
            (std::vector<std::u16string>{u"t:", u"temp", u"alpha", u"sub", u"deep", u"zed"}))
      << "the link back to temp is no folder of its own";
  EXPECT_EQ(SelectedEntry(), u"sub");
  EXPECT_EQ(Text(kFolderPathText), u"t:\\temp\\sub");
  EXPECT_EQ(Entries(d->files), (std::vector<std::u16string>{u"a.txt", u"b.txt"}));
  EXPECT_EQ(Ok(), u"T:\\TEMP\\SUB");
  d->folders.SetCurSel(0);
  // LB_SETCURSEL sends the parent no LBN_SELCHANGE, so the path text and the file list are
  // refreshed by a direct call.
  d->ShowFolderFiles();
  EXPECT_EQ(Text(kFolderPathText), u"t:\\");
  EXPECT_EQ(Ok(), u"T:\\") << "a drive root keeps its separator";
}

TEST_F(FolderDialogTest, AMissingStartFolderOpensTheDrivesCurrentFolder) {
  SetCurrentDirectoryW(u"T:\\TEMP");
  Open(u"T:\\NOWHERE");
  EXPECT_EQ(SelectedEntry(), u"temp");
  EXPECT_EQ(Entries(d->folders), (std::vector<std::u16string>{u"t:", u"temp", u"alpha", u"sub", u"zed"}));
  d.reset();
  Open(u"");
  EXPECT_EQ(SelectedEntry(), u"temp") << "no start folder: the current one";
}

TEST_F(FolderDialogTest, StarWithCtrlReadsTheWholeTreeOnceAndLeavesALinkLoop) {
  Open(u"T:\\TEMP\\SUB");
  EXPECT_EQ(d->foldersRead, 3) << "t:, temp and sub";
  StarWithCtrl();
  EXPECT_EQ(d->foldersRead, 6) << "alpha, deep and zed more";
  EXPECT_EQ(SelectedEntry(), u"sub");
  const auto all = Entries(d->folders);
  StarWithCtrl();
  EXPECT_EQ(d->foldersRead, 6) << "nothing is read twice";
  EXPECT_EQ(Entries(d->folders), all);
  // Row 1 is temp. Closing it hides alpha, sub and deep; '+' brings back alpha and sub but not
  // deep, although sub was open before.
  d->folders.SetCurSel(1);
  d->folders.SendMessage(WM_CHAR, u'-', 1);
  EXPECT_EQ(Entries(d->folders), (std::vector<std::u16string>{u"t:", u"temp", u"zed"}));
  d->folders.SendMessage(WM_CHAR, u'+', 1);
  EXPECT_EQ(Entries(d->folders), (std::vector<std::u16string>{u"t:", u"temp", u"alpha", u"sub", u"zed"}))
      << "opened again, its children closed";
}

TEST_F(FolderDialogTest, TheDriveListShowsTheMappedLettersAsFixedDrives) {
  Open(u"T:\\TEMP");
  std::vector<std::u16string> entries;
  for (int i = 0; i < d->drives.GetCount(); ++i) {
    // The length leaves out the terminator that CB_GETLBTEXT also writes, hence one unit more for
    // the buffer and the cut afterwards.
    const auto n = d->drives.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
    std::u16string text(static_cast<size_t>(n) + 1, u'\0');
    d->drives.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    entries.push_back(text);
  }
  // An entry is three units long: a leading unit, here 4, then the letter and the colon. The size
  // check below relies on that.
  const std::u16string t{static_cast<char16_t>(4), u't', u':'};
  ASSERT_NE(std::find(entries.begin(), entries.end(), t), entries.end());
  EXPECT_EQ(d->drives.GetCurSel(), static_cast<int>(std::find(entries.begin(), entries.end(), t) - entries.begin()));
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.size() != 3; }), 0)
      << "no volume labels";
  EXPECT_TRUE(d->glyphs[0].handle) << "the strip of the common controls";
}

}  // namespace
}  // namespace vorn::kit_tests
