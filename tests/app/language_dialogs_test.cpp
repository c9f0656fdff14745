// The language's dialogs below the functions: the type list a types text
// gives, a typed name completed with the type's other extension, the
// custom colours read from and written to their setting, and the texts
// GETFONT() answers for the effects and families.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "app/color_and_font_dialogs.h"
#include "app/language_file_dialog.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/dialog_functions.h"
#include "host/framework/win_app.h"
#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "platform/file_kinds.h"
#include "host/os/text.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

TEST(LanguageFileDialog, TypesTextGivesTheTypeList) {
  const struct {
    const char16_t* types;
    const char16_t* initialName;
    std::vector<std::u16string> patterns;
    int index;
  } rows[] = {
      {u"prg,.wfm,xyz", u"*.wfm", {u"*.prg", u"*.wfm", u"*.xyz"}, 2},
      {u"prg,.wfm,xyz", u"a.abc", {u"*.prg", u"*.wfm", u"*.xyz"}, 3},  // another extension: the count
      {u"prg ; wfm", u"name", {u"*.prg", u"*.wfm"}, 0},               // no extension: the first
      {u"", u"*.*", {u"*.*"}, 1},
      {u"prg,,a/b", u"", {u"*.prg"}, 0},       // an empty piece and a path are dropped
      {u" *.p , . ,a\\b", u"", {u"*.*"}, 0},   // nothing usable: all files alone
  };
  for (const auto& row : rows) {
    const FileTypeFilter filter = BuildTypesFilter(row.types, row.initialName);
    std::vector<std::u16string> patterns;
    for (const FileTypeEntry& e : filter.entries) patterns.push_back(e.patterns);
    EXPECT_EQ(patterns, row.patterns) << Utf16ToUtf8(row.types);
    EXPECT_EQ(filter.index, row.index) << Utf16ToUtf8(row.types);
  }
  const FileTypeFilter three = BuildTypesFilter(u"prg,.wfm,xyz", u"");
  EXPECT_EQ(three.entries[2].text, u".xyz Files (*.xyz)");
  EXPECT_NE(three.entries[0].text.find(u"(*.prg)"), std::u16string::npos);
}

TEST(LanguageFileDialog, TypedNameTakesTheTypesOtherExtension) {
  const fs::path dir = fs::temp_directory_path() / ("vorn-lfd-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "b.pro").put('x');
  std::ofstream(dir / "\u65e5.prg").put('x');
  const std::u16string folder = HostToWindowsPath(dir.string());
  FileDialogRequest request;
  request.pattern = folder + u"\\*.prg";
  request.fileTypes = u"Programs (*.prg;*.pro)|*.prg;*.pro";
  request.prefill = true;
  FileDialogAnswer answer;
  ClearModalAnswers();
  // "c" is missing under both extensions, and a name the narrow character
  // set cannot hold is refused too: the dialog stays open for "b".
  for (const char16_t* line : {u"file c", u"box 1", u"file \u65e5.prg", u"box 1", u"file b"}) PushModalAnswer(line);
  ASSERT_TRUE(RunLanguageFileDialog(request, answer, nullptr));
  ASSERT_EQ(answer.names.size(), 1u);
  EXPECT_EQ(answer.names[0], folder + u"\\b.pro");
  EXPECT_EQ(RememberedDialogFolder(), folder);
  // Help asks for the open dialog's topic; then cancel answers nothing.
  PushModalAnswer(u"dialog 1038");
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(RunLanguageFileDialog(request, answer, nullptr));
  EXPECT_EQ(LastHelpRequest().context, 575u);
  ClearModalAnswers();
  RememberedDialogFolder().clear();
  fs::remove_all(dir);
}

// The action radios as they were when the dialog went: text, shown, checked.
struct ActionRadio {
  std::u16string text;
  bool shown = false, checked = false;
  bool operator==(const ActionRadio&) const = default;
};
std::map<int, ActionRadio> radiosSeen;
HHOOK radioWatch = nullptr;
void SeeRadios(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id >= 211 && id <= 213 && !radiosSeen.count(id)) {
      char16_t text[64] = {};
      GetWindowTextW(child, text, 64);
      radiosSeen[id] = {text, (GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0,
                        SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED};
    }
    SeeRadios(child);
  }
}
LRESULT WatchRadios(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) SeeRadios(reinterpret_cast<HWND>(wParam));
  return CallNextHookEx(radioWatch, code, wParam, lParam);
}

// With an action choice the dialog offers the type's two actions: 212 the
// first (run), 211 the second, checked as preset; a type of no known kind
// hides them. The choice stored is the radio checked for a name of the type.
TEST(LanguageFileDialog, TheActionChoiceOffersTheTypesTwoActions) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  const fs::path dir = fs::temp_directory_path() / ("vorn-lfd-actions-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"a.prg", "a.xyz"}) std::ofstream(dir / name).put('x');
  const std::u16string folder = HostToWindowsPath(dir.string());
  const std::u16string run = FileKindRunVerb(FileKindPrg()), design = FileKindDesignVerb(FileKindPrg());
  ASSERT_FALSE(run.empty());
  ASSERT_FALSE(design.empty());
  const struct {
    const char16_t* types;
    const char16_t* file;
    int preset, stored;
    std::map<int, ActionRadio> radios;
  } rows[] = {
      {u"prg", u"a.prg", 211, 211, {{211, {design, true, true}}, {212, {run, true, false}}, {213, {u"Action:", true, false}}}},
      {u"prg", u"a.prg", 212, 212, {{211, {design, true, false}}, {212, {run, true, true}}, {213, {u"Action:", true, false}}}},
      {u"xyz", u"a.xyz", 211, 212, {{211, {u"", false, false}}, {212, {u"", false, true}}, {213, {u"Action:", false, false}}}},
  };
  radioWatch = SetWindowsHookExW(WH_CBT, WatchRadios, nullptr, GetCurrentThreadId());
  for (const auto& row : rows) {
    radiosSeen.clear();
    FileDialogRequest request;
    request.pattern = folder + u"\\*." + std::u16string(row.types);
    request.fileTypes = row.types;
    PushModalAnswer(u"file " + folder + u"\\" + row.file);
    FileDialogAnswer answer;
    int choice = row.preset;
    ASSERT_TRUE(RunLanguageFileDialog(request, answer, nullptr, &choice)) << Utf16ToUtf8(row.file);
    EXPECT_EQ(choice, row.stored) << Utf16ToUtf8(row.types) << " " << row.preset;
    EXPECT_EQ(radiosSeen, row.radios) << Utf16ToUtf8(row.types) << " " << row.preset;
  }
  // Cancelled: the caller's value stays.
  PushModalAnswer(u"cancel");
  FileDialogRequest request;
  FileDialogAnswer answer;
  int choice = 212;
  EXPECT_FALSE(RunLanguageFileDialog(request, answer, nullptr, &choice));
  EXPECT_EQ(choice, 212);
  UnhookWindowsHookEx(radioWatch);
  ClearModalAnswers();
  RememberedDialogFolder().clear();
  fs::remove_all(dir);
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

// One database with two tables.
struct OneDatabase : ILookInDatabases {
  std::vector<std::u16string> DatabaseNames() override { return {u"mydb"}; }
  bool TableNames(std::u16string_view database, std::vector<std::u16string>& names) override {
    if (database != u"mydb") return false;
    names = {u"ORDERS", u"lines"};
    return true;
  }
  bool TableExists(std::u16string_view database, std::u16string_view table) override {
    // Asked while the dialog shows the tables: each has the table image.
    if (HWND list = GetDlgItem(GetActiveWindow(), 216)) {
      auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
      int width = 0, height = 0;
      if (images && ImageList_GetIconSize(images, &width, &height)) imageSize = {width, height};
      LVITEMW item{};
      item.mask = LVIF_IMAGE;
      item.iImage = -1;
      if (SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) firstImage = item.iImage;
    }
    return database == u"mydb" && (table == u"orders" || table == u"lines");
  }
  std::pair<int, int> imageSize{0, 0};
  int firstImage = -1;
};

TEST(LanguageFileDialog, ATableOfADatabaseIsChosenInTheLookInList) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  SetCurrentResourceHandle(library);
  OneDatabase databases;
  RegisterLookInDatabases(&databases);
  FileDialogRequest request;
  request.pattern = u"*.dbf";
  request.options = 4;  // databases in the look-in list
  ClearModalAnswers();
  // A table the database lacks is refused and the dialog stays open.
  for (const char16_t* line : {u"dialog 1 2025=mydb 1152=gone", u"box 1", u"dialog 1 1152=orders"}) PushModalAnswer(line);
  FileDialogAnswer answer;
  ASSERT_TRUE(RunLanguageFileDialog(request, answer, nullptr));
  EXPECT_EQ(answer.names, std::vector<std::u16string>{u"orders"});
  EXPECT_EQ(answer.databaseAlias, u"mydb");
  EXPECT_EQ(databases.imageSize, std::make_pair(14, 12)) << "bitmap 611's images";
  EXPECT_EQ(databases.firstImage, 0);
  // Without databases offered the dialog has no look-in list: the name is a file's.
  request.options = 0;
  PushModalAnswer(u"dialog 1 2025=mydb 1152=orders");
  PushModalAnswer(u"box 1");
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(RunLanguageFileDialog(request, answer, nullptr));
  ClearModalAnswers();
  RegisterLookInDatabases(nullptr);
  SetCurrentResourceHandle(nullptr);
  FreeLibrary(library);
}

TEST(CustomColors, SettingFillsTheSoundEntriesInOrder) {
  CustomColors().fill(7);
  ReadCustomColors(u"1, 2,3");
  EXPECT_EQ(CustomColors()[0], 1u);
  EXPECT_EQ(CustomColors()[2], 3u);
  EXPECT_EQ(CustomColors()[3], 7u) << "entries not reached keep their values";
  // Pieces that are not numbers from 0 to 16777215 are skipped.
  ReadCustomColors(u"x,16777216,-1,,16777215,5");
  EXPECT_EQ(CustomColors()[0], 16777215u);
  EXPECT_EQ(CustomColors()[1], 5u);
  EXPECT_EQ(CustomColors()[2], 3u);
  CustomColors().fill(0);
  ReadCustomColors(u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18");
  EXPECT_EQ(CustomColorsText(), u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  CustomColors().fill(0);
}

// The font dialog holds the current work-area set only while it runs: a
// chosen and a cancelled font both give the use back, and the set is the
// current one afterwards.
TEST(FontDialog, GivesBackItsHoldOfTheWorkAreaSet) {
  data::CWorkAreaContext& set = data::GetWorkAreaSetOf(data::CurrentSessionSlot());
  const int uses = set.UseCount();
  for (const char16_t* answer : {u"font DejaVu Sans,12,BI", u"cancel"}) {
    PushModalAnswer(answer);
    FontChoice font;
    ChooseFontDialog(nullptr, font, nullptr);
    EXPECT_EQ(set.UseCount(), uses) << Utf16ToUtf8(answer);
    EXPECT_EQ(&data::CurrentWorkAreaSet(), &set) << Utf16ToUtf8(answer);
  }
  ClearModalAnswers();
}

TEST(DialogFunctions, FontAndColourTexts) {
  const struct {
    int weight;
    bool italic, underline, strikeOut;
    uint8_t family;
    const char16_t* text;
  } rows[] = {
      {700, true, false, false, 0x22, u"Face,12,BI,Swiss"},
      {400, false, false, false, 0, u"Face,12"},
      {599, false, true, true, 0x12, u"Face,12,US,Roman"},
      {400, false, false, false, 0x31, u"Face,12,Modern"},
      {600, false, false, false, 0x40, u"Face,12,B,Script"},
      {400, true, false, false, 0x5F, u"Face,12,I,Decorative"},
      {400, false, false, false, 0x60, u"Face,12,Modern"},
  };
  for (const auto& row : rows) {
    FontChoice font{u"Face", 12, row.weight, row.italic, row.underline, row.strikeOut, row.family};
    EXPECT_EQ(FontChoiceText(font), row.text) << Utf16ToUtf8(row.text);
  }
  EXPECT_EQ(ColorChoiceText(0xFF0000), u"0,0,255");
  EXPECT_EQ(ColorChoiceText(0x0180FF), u"255,128,1");
}

}  // namespace
}  // namespace vorn
