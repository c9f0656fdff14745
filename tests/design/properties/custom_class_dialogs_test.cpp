// The custom class lists and dialogs over the test frame: the lists read
// around holes and written back from 0, a name listed in another case,
// the full list, duplicates, a class file that does not load, the checks
// of the save and base class dialogs, and the class chooser's filter.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/properties/custom_class_dialogs.h"
#include "design/properties/property_pages.h"
#include "design/properties/toolbars_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "platform/file_resolution.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// The sum of what the palette hook was called with. It outlives a test, so SetUp sets it back to
// 0.
int paletteReloads = 0;

struct ClassMessages : RecordedMessages {
  std::vector<std::u16string> asked;
  int safetyWhileAsked = -1;
  bool GetFileDialogFull(const FileDialogRequest&, FileDialogAnswer& answer) override {
    safetyWhileAsked = GetSetState().switches[kSetSafety];
    if (asked.empty()) return false;
    answer.names = {asked.front()};
    asked.erase(asked.begin());
    return true;
  }
};

struct CustomClassTest : ReportingKitFixture<ClassMessages> {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  std::filesystem::path folder;
  void SetUp() override {
    ReportingKitFixture::SetUp();
    paletteReloads = 0;
    RegisteredPaletteRefresh().controlPalettes = [](int reload) { paletteReloads += reload; };
    folder = std::filesystem::temp_directory_path() / ("vorn-cc-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The hook is cleared here because the registration is shared and would otherwise stay set for
    // later tests.
    RegisteredPaletteRefresh().controlPalettes = nullptr;
    std::filesystem::remove_all(folder);
    ReportingKitFixture::TearDown();
  }
  // Writes a file into the test's folder and returns its full path. The stream is a temporary, so
  // it is closed and the text is on disk before the path is returned.
  std::u16string File(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << text;
    return Utf8ToUtf16(path.string());
  }
  // The default "-" tells a missing key from an empty one: an empty CC1 reads as "", a deleted CC2
  // as "-".
  std::u16string Key(int i) { return ReadSettingString(u"CustomClasses", u"CC" + Utf8ToUtf16(std::to_string(i)), u"-", 300); }
};

TEST_F(CustomClassTest, TheListsAreReadAroundHolesAndWrittenBackFromZero) {
  WriteSettingString(u"CustomClasses", u"CC0", u"a.cc");
  // The empty value is the hole: reading skips it, and it is also the first free index.
  WriteSettingString(u"CustomClasses", u"CC1", u"");
  WriteSettingString(u"CustomClasses", u"CC2", u"b.cc");
  EXPECT_EQ(ReadCustomEntries(CustomList::kClassFiles), (std::vector<std::u16string>{u"a.cc", u"b.cc"}));
  EXPECT_EQ(FirstFreeCustomIndex(CustomList::kClassFiles), 1);
  // The name matches b.cc without regard to case, so the call succeeds and writes nothing; the
  // hole at CC1 stays empty.
  EXPECT_TRUE(RegisterCustomClassFile(u"B.CC")) << "listed in another case";
  EXPECT_EQ(Key(1), u"");
  {
    CSetupCCDialog d(frame);
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    EXPECT_EQ(d.classFiles.GetCount(), 2);
    EXPECT_EQ(d.classFiles.GetCurSel(), 0);
    // OnOK gathers the result into the dialog's members, and ApplyResult writes it to the store,
    // so the order matters. The two names move to CC0 and CC1, and the old CC2 is deleted.
    d.OnOK();
    d.ApplyResult();
  }
  EXPECT_EQ(Key(0), u"a.cc");
  EXPECT_EQ(Key(1), u"b.cc");
  EXPECT_EQ(Key(2), u"-") << "the key of 2 is gone";
  // A name that needs quotes is written quoted and read back without them.
  EXPECT_TRUE(RegisterCustomClassFile(u"my classes.cc"));
  EXPECT_EQ(ReadCustomEntries(CustomList::kClassFiles).back(), u"my classes.cc");
}

TEST_F(CustomClassTest, AFullListAndTheFocusOfAddAndRemove) {
  // Indexes 0 to 97 give 98 entries, one below the limit of 99, so the Add button is still
  // enabled.
  for (int i = 0; i < 98; ++i) WriteCustomEntry(CustomList::kClassFiles, i, u"f" + Utf8ToUtf16(std::to_string(i)) + u".cc");
  const std::u16string last = File("last.cc", "CLASS Last OF FORM CUSTOM\nENDCLASS\n");
  {
    CSetupCCDialog d(frame);
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 201)));
    // The answer has to be queued before the click, because the file dialog runs inside that
    // SendMessageW.
    PushModalAnswer(u"file " + last);
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(201, BN_CLICKED), 0);
    EXPECT_EQ(d.classFiles.GetCount(), 99);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201))) << "99 entries";
    // Add has just been disabled and cannot keep the focus, so Remove gets it.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 202));
    // The dialog goes without OnOK or ApplyResult, so the store still has 98 entries and index 98
    // is free for the steps below.
    d.DestroyWindow();
  }
  // A name that is already listed succeeds; a new one fails once index 98 is filled and all 99
  // places are taken.
  EXPECT_TRUE(RegisterCustomClassFile(u"f3.cc"));
  WriteCustomEntry(CustomList::kClassFiles, 98, u"x.cc");
  EXPECT_FALSE(RegisterCustomClassFile(u"y.cc")) << "full";
  // Clearing from index 1 leaves just f0.cc, so one click on Remove empties the list, disables the
  // button and moves the focus to Add.
  ClearCustomEntriesFrom(CustomList::kClassFiles, 1);
  CSetupCCDialog d(frame);
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(202, BN_CLICKED), 0);
  EXPECT_EQ(d.classFiles.GetCount(), 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 201));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 202)));
  d.DestroyWindow();
}

// (A class file that does not load is left out: tests/qel/design/custom_classes.prg.)
TEST_F(CustomClassTest, DuplicatesAreRefusedAndARemovedFileReloadsThePalettes) {
  const std::u16string good = File("good.cc", "CLASS GoodForm OF FORM CUSTOM\nENDCLASS\n");
  // The open parenthesis and the absent ENDCLASS make this a file that cannot be compiled.
  const std::u16string bad = File("bad.cc", "CLASS Broken OF FORM CUSTOM\n   x = (\n");
  WriteCustomEntry(CustomList::kClassFiles, 0, u"old.cc");
  CSetupCCDialog d(frame);
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  // AddEntry returns the index of the new entry, here 1 after old.cc, or -1 for a duplicate. The
  // broken file still gets index 2, so its contents do not keep it out of the list.
  EXPECT_EQ(d.classFiles.AddEntry(good, false), 1);
  EXPECT_EQ(d.classFiles.AddEntry(good, false), -1);
  EXPECT_EQ(d.classFiles.AddEntry(bad, false), 2);
  EXPECT_EQ(d.classFiles.GetCount(), 3) << "the second good one refused";
  ASSERT_FALSE(reports.texts.empty());
  EXPECT_EQ(reports.texts[0], u"This file is in the list already.");
  // Remove works on the selected entry, so old.cc is selected first.
  d.classFiles.SetCurSel(0);
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(202, BN_CLICKED), 0);  // old.cc goes
  d.OnOK();
  EXPECT_EQ(d.removedFiles, (std::vector<std::u16string>{u"old.cc"}));
  EXPECT_EQ(d.classEntries.size(), 2u);
  EXPECT_TRUE(d.classEntries[0].isNew);
  // With the entries emptied by hand, ApplyResult has no class file to deal with, and the single
  // palette reload comes from removedFiles alone.
  d.classEntries.clear();
  d.ApplyResult();
  EXPECT_EQ(ReadCustomEntries(CustomList::kClassFiles), (std::vector<std::u16string>{}));
  EXPECT_EQ(paletteReloads, 1) << "a file was removed";
}

TEST_F(CustomClassTest, SaveAsCustomClassChecksWhatIsTyped) {
  CSaveCCDialog d(frame, DesignKind::kForm);
  // The members are set before the window is created, because the dialog fills its controls from
  // them.
  d.classFile = u"mine.cc";
  d.className = u"A, B";
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201))) << "several classes";
  // Each OnOK up to the comparison fails one check and adds one message: an empty name, a name
  // that starts with a digit, then a valid name with an empty file.
  SetDlgItemTextW(dialog, 201, u"");
  d.OnOK();
  SetDlgItemTextW(dialog, 201, u"9lives");
  d.OnOK();
  SetDlgItemTextW(dialog, 201, u"Good");
  SetDlgItemTextW(dialog, 200, u"");
  d.OnOK();
  EXPECT_EQ(reports.texts, (std::vector<std::u16string>{u"Enter a class name.", u"The class name is not a valid name.",
                                                          u"Enter a file name."}));
  // The browse keeps SAFETY off while it asks, and as it was after.
  static int safetyWhileAsked = -1;
  static FileResolverServices asking;
  // Starting from the current services replaces the file dialog alone and keeps the others.
  asking = FileResolver();
  asking.fileDialog = [](const FileDialogAsk&) -> std::optional<std::u16string> {
    safetyWhileAsked = GetSetState().switches[kSetSafety];
    return std::u16string(u"picked.cc");
  };
  SetFileResolverServices(&asking);
  // The switch is set to 1 first, so the 0 seen during the question and the 1 afterwards show both
  // the change and its undoing.
  GetSetState().switches[kSetSafety] = 1;
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(203, BN_CLICKED), 0);
  SetFileResolverServices(nullptr);
  EXPECT_EQ(safetyWhileAsked, 0);
  EXPECT_EQ(GetSetState().switches[kSetSafety], 1);
  EXPECT_EQ(Text(200), u"picked.cc");
  // As a custom design file: the other file and no load.
  CheckRadioButton(dialog, 204, 205, 204);
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(204, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 202)));
  SetDlgItemTextW(dialog, 200, u"mine.cfm");
  SetDlgItemTextW(dialog, 201, u"MineForm");
  d.OnOK();
  EXPECT_TRUE(d.savedAsCustomDesign);
  EXPECT_EQ(d.customFile, u"mine.cfm");
  EXPECT_EQ(d.className, u"MineForm");
}

TEST_F(CustomClassTest, TheBaseClassAndTheChooser) {
  const std::u16string base = File("base.cfm",
                                   "CLASS FirstForm OF FORM CUSTOM\nENDCLASS\nCLASS Helper OF OBJECT\nENDCLASS\n"
                                   "CLASS SecondForm OF FORM CUSTOM\nENDCLASS\n");
  // The extension has four characters, and cutting them off makes the dialog find the file by its
  // default extension.
  std::u16string typed = base.substr(0, base.size() - 4);  // without ".cfm"
  {
    CSetBaseFormDialog d(frame, DesignKind::kForm);
    d.fileName = typed;
    d.className = u"SecondForm";
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    // This combo box lists all three classes, Helper too, so SecondForm is at index 2.
    EXPECT_EQ(SendDlgItemMessageW(dialog, 201, CB_GETCOUNT, 0, 0), 3) << "looked up with .cfm";
    EXPECT_EQ(SendDlgItemMessageW(dialog, 201, CB_GETCURSEL, 0, 0), 2);
    d.OnOK();
    EXPECT_TRUE(d.fileName.ends_with(u"/base.cfm")) << Utf16ToUtf8(d.fileName);
    EXPECT_EQ(d.className, u"SecondForm");
  }
  {
    CSetBaseFormDialog d(frame, DesignKind::kForm);
    d.fileName = u"nowhere.cfm";
    d.className = u"X";
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    // The file does not exist and supplies no classes, so one is added and selected by hand; OnOK
    // then gets a class whose file is missing.
    SendDlgItemMessageW(dialog, 201, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"X"));
    SendDlgItemMessageW(dialog, 201, CB_SETCURSEL, 0, 0);
    d.OnOK();
    ASSERT_EQ(reports.texts.size(), 1u);
    EXPECT_EQ(reports.texts[0], u"File nowhere.cfm does not exist.");
    SetDlgItemTextW(dialog, 200, u"");
    d.OnOK();
    EXPECT_EQ(reports.texts.back(), u"Enter a file name.") << "a class without a file";
    // The button clears file and class together, and with both empty OnOK accepts where a class
    // alone was refused.
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(202, BN_CLICKED), 0);
    d.OnOK();
    EXPECT_EQ(d.fileName, u"");
    EXPECT_EQ(d.className, u"") << "both cleared";
  }
  CChooseClassDialog chooser(frame, base, u"FORM");
  ASSERT_TRUE(chooser.CreateModeless(frame));
  dialog = chooser.hwnd;
  ASSERT_EQ(chooser.classes.GetCount(), 2) << "only the forms";
  // Helper is filtered out, so index 1 is SecondForm, although it is the third class in the file.
  chooser.classes.SetCurSel(1);
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(200, LBN_DBLCLK), reinterpret_cast<LPARAM>(chooser.classes.hwnd));
  EXPECT_EQ(chooser.chosen, u"SecondForm");
}

}  // namespace
}  // namespace vorn::kit_tests
