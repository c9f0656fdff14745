// The navigator's model over a fixture folder: each file lands on its tab
// with its subtype, compiled files are listed once, backups and the Other
// patterns, the list's order with the new items first, the verbs and menus
// an item offers, deletion of files and tables, the database's tables, the
// search path, the refresh rule and the texts of the details view.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_actions.h"
#include "engine/builtins/settings_store.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "ide/navigator/file_delete.h"
#include "ide/navigator/navigator_model.h"

namespace vorn::navigator {
namespace {

std::u16string U16(const std::string& s) { return Utf8ToUtf16(s); }

// Each test works in its own temporary folder, with the settings file inside it, so neither the
// user's files nor saved settings can change a result.
struct NavigatorModelTest : ::testing::Test {
  std::filesystem::path folder;
  std::u16string folderText;  // ends in "/"
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_navigator_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    folderText = U16(folder.string() + "/");
    InitSettingsFileName(U16((folder / "VORN.INI").string()));
    // The patterns are kept in memory once read. Forgetting them makes the next request read the
    // settings file just chosen instead of using an earlier test's list.
    ForgetOtherFilesPatterns();
    // An answer left over from an earlier test would be taken by the first question here.
    ClearModalAnswers();
  }
  void TearDown() override {
    ClearModalAnswers();
    InitSettingsFileName(u"");
    ForgetOtherFilesPatterns();
    // Removed last, after the settings file name no longer points into the folder.
    std::filesystem::remove_all(folder);
  }
  // Writes size times the letter x, so the size of a file is exactly the number given; the sort
  // and table tests count on it.
  void Make(const std::string& name, size_t size = 1) {
    std::ofstream(folder / name) << std::string(size, 'x');
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder / name); }
  // A model over the fixture folder alone.
  void Load(CNavigatorModel& model, int tab = 0) {
    // The order is fixed: the path is set, the files are read from it, and then the list for one
    // tab is made from them. Tests look up their items again after each Load instead of keeping
    // pointers from the list before.
    model.searchPath = folderText + u";";
    model.ReloadFiles();
    model.RebuildList(tab);
  }
  // Names are compared exactly in the form the list shows, which is a capital first letter and the
  // rest small: a.prg is found as A.prg. Null means not listed.
  const CProjectFileItem* Find(const CNavigatorModel& model, std::u16string_view name) {
    for (const CProjectFileItem* item : model.DisplayList())
      if (item->name == name) return item;
    return nullptr;
  }
  // Turns a name into the index in the current list that SetSelection wants. FAIL marks the test
  // failed and leaves only this helper, with the selection as it was.
  void Select(CNavigatorModel& model, std::u16string_view name) {
    const auto& list = model.DisplayList();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->name == name) return model.SetSelection(static_cast<int>(i));
    FAIL() << "not listed";
  }
};

TEST_F(NavigatorModelTest, EachFileLandsOnItsTabWithItsSubtype) {
  for (const char* name : {"a.prg", "a.pro", "lone.pro", "f.wfm", "f.wfo", "solo.wfo", "r.rep", "t.dbf", "t.mdx",
                           "n.txt", "h.h", "Backup of x.prg", "MixedCase.PRG"})
    Make(name);
  CNavigatorModel model;
  Load(model);
  // A subtype of -1 stands beside a type where the list keeps none, as for programs, tables and
  // the lone solo.wfo. noSource is true just for lone.pro and solo.wfo, whose sources are absent,
  // while a.pro and f.wfo have theirs.
  const struct {
    const char16_t* name;
    int type, subtype;
    bool noSource;
  } rows[] = {
      {u"A.prg", 4, -1, false},    {u"Lone.pro", 4, -1, true},   {u"F.wfm", 2, 2, false},
      {u"Solo.wfo", 2, -1, true},  {u"R.rep", 3, 3, false},      {u"T.dbf", 5, -1, false},
      {u"N.txt", 9, 17, false},    {u"H.h", 9, 20, false},       {u"Mixedcase.prg", 4, -1, false},
  };
  for (const auto& row : rows) {
    const CProjectFileItem* item = Find(model, row.name);
    ASSERT_NE(item, nullptr) << Utf16ToUtf8(row.name);
    EXPECT_EQ(item->type, row.type) << Utf16ToUtf8(row.name);
    EXPECT_EQ(item->subtype, row.subtype) << Utf16ToUtf8(row.name);
    EXPECT_EQ(item->noSource, row.noSource) << Utf16ToUtf8(row.name);
  }
  // A compiled file beside its source is listed once, as the source; an
  // index file belongs to no tab; a backup shows only when asked.
  EXPECT_EQ(Find(model, u"A.pro"), nullptr);
  EXPECT_EQ(Find(model, u"F.wfo"), nullptr);
  EXPECT_EQ(Find(model, u"T.mdx"), nullptr);
  EXPECT_EQ(Find(model, u"Backup of x.prg"), nullptr);
  // The switch is set before Load, so that the files are read and listed again with it on.
  model.showBackupFiles = true;
  Load(model);
  EXPECT_NE(Find(model, u"Backup of x.prg"), nullptr);
}

TEST_F(NavigatorModelTest, OtherPatternsClassifyWhatTheyFind) {
  Make("f.wfm");
  Make("n.txt");
  // The new list replaces the built-in one, so n.txt matches nothing here and only the form is
  // left.
  SetOtherFilesPatterns(u"*.wfm");
  CNavigatorModel model;
  Load(model, kOtherType);
  ASSERT_EQ(model.DisplayList().size(), 1u);  // no new item on the Other tab
  const CProjectFileItem& form = *model.DisplayList()[0];
  // The Other tab keeps an item's real kind: the form is still type 2 with its own picture and
  // menu, not type 9.
  EXPECT_EQ(form.type, 2);
  EXPECT_EQ(form.subtype, 2);
  EXPECT_EQ(CNavigatorModel::ItemImageIndex(form), 2);
  EXPECT_EQ(model.ItemMenuOf(form).menu, 1350);
}

TEST(NavigatorPatterns, TheListIsNormalisedAndTheBuiltInOneStandsForQuestionMark) {
  // In the first row blanks before an entry go but the one after "*.txt" stays, the comma becomes
  // a semicolon and the empty entries vanish, which gives "*.txt ;*.h".
  const struct {
    const char16_t* text;
    const char16_t* parsed;
  } rows[] = {
      {u" *.txt ,, ; *.h", u"*.txt ;*.h"},
      {u"*.a;*.b", u"*.a;*.b"},
      {u"  ", u""},
      {u"*.a , *.b", u"*.a ;*.b"},
  };
  for (const auto& row : rows) EXPECT_EQ(ParsePatternList(row.text), row.parsed) << Utf16ToUtf8(row.text);
  // A longer text is cut to the limit, not refused.
  EXPECT_EQ(ParsePatternList(std::u16string(400, u'x')).size(), kMaxPatternText);
  EXPECT_EQ(DefaultOtherFilesPatterns(), u"*.cc,*.h,*.iwz,*.htm,*.html,*.exe,*.wav,*.txt");
}

TEST_F(NavigatorModelTest, APatternListLongerThanSeventyNineCharactersIsReadBackWhole) {
  std::u16string list;
  // Each entry has five characters, such as "*.xa;", so thirty of them make 150, well over 79.
  // After z the letters start again, and the repeated entries must come back too.
  for (int i = 0; i < 30; ++i) list += u"*.x" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u";";
  ASSERT_GT(list.size(), 79u);
  SetOtherFilesPatterns(list);
  ForgetOtherFilesPatterns();  // as at a later start
  EXPECT_EQ(GetOtherFilesPatterns(), list);
  // A single question mark asks for the built-in list; it is not kept as a pattern.
  SetOtherFilesPatterns(u"?");
  EXPECT_EQ(GetOtherFilesPatterns(), DefaultOtherFilesPatterns());
}

TEST(NavigatorTypes, ClassifyGivesTypeAndSubtype) {
  // The flag chooses the result: false gives the type, true the subtype. The name alone decides,
  // as none of these files exist, and a name without an extension falls to 9 and 20, just like a
  // header.
  const struct {
    const char16_t* path;
    int type, subtype;
  } rows[] = {
      {u"x.wfm", 2, 2}, {u"x.cfo", 2, 9}, {u"x.mnu", 2, 13}, {u"x.poo", 2, 14}, {u"x.reo", 3, 3},
      {u"x.lab", 3, 12}, {u"x.prg", 4, 4}, {u"x.db", 5, 5}, {u"x.dmo", 7, 7}, {u"x.cdm", 7, 11},
      {u"x.jpeg", 8, 8}, {u"x.cc", 9, 15}, {u"x.h", 9, 20}, {u"x.exe", 9, 18}, {u"x.wav", 9, 16},
      {u"noextension", 9, 20},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ClassifyFileName(row.path, false), row.type) << Utf16ToUtf8(row.path);
    EXPECT_EQ(ClassifyFileName(row.path, true), row.subtype) << Utf16ToUtf8(row.path);
  }
}

TEST_F(NavigatorModelTest, TheAllTabListsNewItemsInTypeOrderThenEveryFileOnce) {
  for (const char* name : {"b.prg", "a.txt", "c.wfm"}) Make(name);
  SetOtherFilesPatterns(u"*.txt;*.prg");
  CNavigatorModel model;
  Load(model, 0);
  std::vector<std::u16string> paths;
  // New items have an empty name, so their path stands in for it; it holds only the extension that
  // the new file would get.
  for (const CProjectFileItem* item : model.DisplayList()) paths.push_back(item->IsNewItem() ? item->path : item->name);
  const std::vector<std::u16string> expected = {
      u".prj", u".wfm", u".cfm", u".mnu", u".pop", u".rep", u".crp", u".lab", u".prg", u".dbf", u".sql",
      u".dmd", u".cdm", u".bmp",
      // the .prg file is found by its type and by the Other patterns: listed once
      u"A.txt", u"B.prg", u"C.wfm"};
  EXPECT_EQ(paths, expected);
}

TEST_F(NavigatorModelTest, SortOrdersBreakTiesByName) {
  Make("b.prg", 10);
  Make("a.prg", 10);
  Make("c.prg", 5);
  CNavigatorModel model;
  // The order is set before Load, because the list is sorted while it is being built.
  model.fileSort = kSortSize;
  Load(model, 4);
  std::vector<std::u16string> names;
  for (const CProjectFileItem* item : model.DisplayList()) names.push_back(item->name);
  // C.prg comes first with 5 bytes although its name is last; the two files of 10 bytes follow by
  // name. The new item, with its empty name, stays on top whatever the order.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"C.prg", u"A.prg", u"B.prg"}));
}

TEST_F(NavigatorModelTest, DefaultVerbsRunThroughTheFileActions) {
  Make("p.prg");
  Make("k.cc");
  CNavigatorModel model;
  std::vector<std::u16string> commands;
  // The runner takes the place of really running anything: it builds the command text and stores
  // it, so the test sees what would have been run.
  model.runner = [&](FileKind kind, int action, const std::u16string& path) {
    commands.push_back(BuildFileActionCommand(nullptr, kind, action, path).command);
  };
  Load(model, 4);
  Select(model, u"P.prg");
  model.RunSelectedItem(true);  // a double-click runs a program
  Load(model, kOtherType);
  Select(model, u"K.cc");
  // The same call with false picks the other default verb, so the flag alone separates running
  // from designing.
  model.RunSelectedItem(false);  // a class source is designed: opened as text
  ASSERT_EQ(commands.size(), 2u);
  // The command uses the path as it is on disk, p.prg, and not the P.prg that the list shows.
  EXPECT_EQ(commands[0], u"DO ('" + folderText + u"p.prg')");
  EXPECT_EQ(commands[1], u"MODIFY COMMAND ('" + folderText + u"k.cc')");
}

TEST_F(NavigatorModelTest, ItemMenusFollowTheKind) {
  Make("n.txt");
  Make("p.prg");
  CNavigatorModel model;
  Load(model, 2);
  // On a tab with a new item that item comes first, so index 0 is enough here; the ASSERT guards
  // the assumption.
  ASSERT_TRUE(model.DisplayList()[0]->IsNewItem());
  EXPECT_EQ(model.ItemMenuOf(*model.DisplayList()[0]).menu, 1300);
  EXPECT_FALSE(model.ItemMenuOf(*model.DisplayList()[0]).openAsText);
  Load(model, kOtherType);
  const ItemMenu text = model.ItemMenuOf(*Find(model, u"N.txt"));
  // A text file may be opened as text but not compiled, while the program below allows both and
  // debugging as well.
  EXPECT_EQ(text.menu, 1401);
  EXPECT_TRUE(text.openAsText);
  EXPECT_FALSE(text.compile);
  Load(model, 4);
  const ItemMenu program = model.ItemMenuOf(*Find(model, u"P.prg"));
  EXPECT_EQ(program.menu, 1370);
  EXPECT_TRUE(program.openAsText && program.compile && program.debug);
}

TEST_F(NavigatorModelTest, DeletingASourceDeletesItsCompiledFileAndAHeaderLooksForNone) {
  Make("x.prg");
  Make("x.pro");
  Make("y.h");
  Make("y.ho");  // what a compiled header would be named: never touched
  CNavigatorModel model;
  Load(model, 0);
  // An index of -1 means no selection, so what follows depends only on the Select calls.
  model.SetSelection(-1);
  Select(model, u"X.prg");
  EXPECT_TRUE(model.DeleteSelectedFile(false));
  EXPECT_FALSE(Exists("x.prg"));
  EXPECT_FALSE(Exists("x.pro"));
  // No new Load comes between the deletions: the list must still offer Y.h after X.prg has gone.
  Select(model, u"Y.h");
  EXPECT_TRUE(model.DeleteSelectedFile(false));
  EXPECT_FALSE(Exists("y.h"));
  EXPECT_TRUE(Exists("y.ho"));
  // A new item, and no selection at all, delete nothing.
  Load(model, 4);
  model.SetSelection(0);
  EXPECT_FALSE(model.DeleteSelectedFile(false));
  // An index past the end counts as no selection, so the deletion is refused instead of reading
  // outside the list.
  model.SetSelection(99);
  EXPECT_FALSE(model.DeleteSelectedFile(false));
  // A path with a wildcard is refused as a whole; it is not spread over the files it would match.
  EXPECT_FALSE(DeleteNavigatorFile(folderText + u"*.prg", true, true, false, false));
}

TEST_F(NavigatorModelTest, TheTablesTabListsTheDatabasesTables) {
  Make("people.dbf", 123);
  CNavigatorModel model;
  // The tables come from the database's own list, and the folder is used only to find their files.
  // PEOPLE.DBF therefore finds people.dbf on disk whatever its case, and gone.dbf has no file at
  // all.
  model.database = NavigatorDatabase{u"MYDATA", folderText, 1, u"", {u"PEOPLE.DBF", u"gone.dbf"}};
  Load(model, kTablesType);
  // The new item and two tables make three: people.dbf lies in the search path as well but is not
  // listed a second time.
  ASSERT_EQ(model.DisplayList().size(), 3u);
  EXPECT_TRUE(model.DisplayList()[0]->IsNewItem());
  const CProjectFileItem* people = Find(model, u"People.dbf");
  ASSERT_NE(people, nullptr);
  // The path keeps the database's spelling between colons, while the name shown is put into the
  // list's form.
  EXPECT_EQ(people->path, u":MYDATA:PEOPLE.DBF");
  EXPECT_EQ(people->size, 123);
  EXPECT_NE(people->date, 0);
  EXPECT_EQ(Find(model, u"Gone.dbf")->size, 0);  // its file is not there
  // A server's tables have no folder and so no file: the date is 0 and names are shown unchanged.
  // In the path a name with a blank is quoted, as in :SRV:"order lines", while orders needs no
  // quotes.
  model.database = NavigatorDatabase{u"SRV", u"", 2, u"odbc", {u"orders", u"order lines"}};
  Load(model, kTablesType);
  const CProjectFileItem* lines = Find(model, u"order lines");
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->path, u":SRV:\"order lines\"");
  EXPECT_TRUE(lines->serverTable);
  EXPECT_EQ(lines->date, 0);
  EXPECT_EQ(CNavigatorModel::ItemImageIndex(*lines), 18);
  EXPECT_EQ(Find(model, u"orders")->path, u":SRV:orders");
}

TEST_F(NavigatorModelTest, ATableIsDeletedOnlyAfterYes) {
  std::vector<std::u16string> ran;
  // The runner is shared by the whole process, so it is kept here and put back at the end. The
  // test's own runners hold a reference to ran and must not be called once the test is over.
  TableCommandRunner saved = RegisteredTableCommandRunner();
  RegisteredTableCommandRunner() = [&](std::u16string_view command) {
    // Zero reports success, so the deletion stops after this one command; the second runner below
    // returns 1 to refuse each one.
    ran.emplace_back(command);
    return 0u;
  };
  PushModalAnswer(u"box 7");  // No
  EXPECT_FALSE(DeleteNavigatorFile(u":MYDATA:PEOPLE.DBF", false, false, false, false));
  EXPECT_TRUE(ran.empty());
  PushModalAnswer(u"box 6");  // Yes
  // The apostrophe in the name makes the command use double quotes, since a single quote would end
  // the text early. The semicolon and the ampersand go through unchanged.
  EXPECT_TRUE(DeleteNavigatorFile(u":MYDATA:it's;x&.dbf", false, false, false, false));
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0], u"DELETE TABLE (\":MYDATA:it's;x&.dbf\")");
  // A server that refuses the delete gets a DROP, but only of a name SQL
  // takes as one.
  ran.clear();
  RegisteredTableCommandRunner() = [&](std::u16string_view command) {
    ran.emplace_back(command);
    return 1u;
  };
  PushModalAnswer(u"box 6");
  // The result is false although a DROP was tried, because this runner refuses that command as
  // well. The name already has double quotes, so DELETE TABLE puts single ones around it.
  EXPECT_FALSE(DeleteNavigatorFile(u":SRV:\"order lines\"", false, false, true, false));
  EXPECT_EQ(ran, (std::vector<std::u16string>{u"DELETE TABLE (':SRV:\"order lines\"')",
                                              u"DROP TABLE :SRV:\"order lines\""}));
  ran.clear();
  PushModalAnswer(u"box 6");
  // The second quote closes the name after a, so the rest would be read as further SQL. DROP TABLE
  // takes the name without quotes of its own, so the command is left out and only the DELETE is
  // run.
  EXPECT_FALSE(DeleteNavigatorFile(u":SRV:\"a\";erase x\"", false, false, true, false));
  EXPECT_EQ(ran.size(), 1u);  // no DROP of that text
  RegisteredTableCommandRunner() = saved;
}

TEST(NavigatorSearchPath, TheCurrentFolderComesOnceAndOnlyWhenAsked) {
  // With the flag off the extra folders are ignored and only the current folder is used.
  EXPECT_EQ(BuildSearchPath(u"C:\\work\\", false, u"C:\\other"), u"C:\\work\\;");
  EXPECT_EQ(BuildSearchPath(u"C:\\work\\", true, u"C:\\other"), u"C:\\work\\;C:\\other\\;");
  // The list already names the current folder, in another case, so it is not put in front again.
  // Each entry gets its last backslash and a capital drive letter: c:\other becomes C:\other\.
  EXPECT_EQ(BuildSearchPath(u"C:\\work\\", true, u"c:\\other;C:\\WORK"), u"C:\\other\\;C:\\WORK\\;");
  EXPECT_EQ(BuildSearchPath(u"C:\\work\\", true, u""), u"C:\\work\\;");
  // The semicolon that closes the path does not make an empty last entry.
  EXPECT_EQ(SplitSearchPath(u"C:\\a\\;C:\\b\\;"), (std::vector<std::u16string>{u"C:\\a\\", u"C:\\b\\"}));
}

TEST(NavigatorRefresh, ARefreshRunsOnlyWhileShownAndAtTheCommandLevel) {
  EXPECT_TRUE(RefreshRunsNow(true, true));
  EXPECT_FALSE(RefreshRunsNow(false, true));  // hidden or minimized: pending
  EXPECT_FALSE(RefreshRunsNow(true, false));  // a program runs: pending
  EXPECT_TRUE(IdleRefreshRunsNow(true, true, 0));
  EXPECT_TRUE(IdleRefreshRunsNow(true, true, kTablesType));
  // Shown and at the command level is not enough when idle: the tab counts too, and tab 3 does not
  // refresh where 0 and the tables tab do.
  EXPECT_FALSE(IdleRefreshRunsNow(true, true, 3));
}

TEST(NavigatorTexts, TimesFollowTheLocalesClock) {
  const TimeConventions twelve{false, false, u":", u"am", u"pm"};
  const TimeConventions twentyFour{true, true, u".", u"", u""};
  // The hour sits above bit 11 and the minute above bit 5, as in DOS file times; the low five
  // bits, the seconds, stay 0. So 13:05 is 13 * 2048 + 5 * 32 = 26784.
  auto packed = [](int hour, int minute) { return static_cast<uint16_t>(hour << 11 | minute << 5); };
  // Midnight and noon are the edge cases of the twelve-hour clock: hour 0 shows as 12 with am, and
  // hour 12 stays 12 but takes pm. The other clock keeps the hour and fills it to two digits,
  // 09.07.
  const struct {
    uint16_t time;
    const TimeConventions* conventions;
    const char16_t* text;
  } rows[] = {
      {packed(12, 5), &twelve, u"12:05pm"}, {packed(13, 5), &twelve, u"1:05pm"},
      {packed(0, 30), &twelve, u"12:30am"},  {packed(9, 7), &twentyFour, u"09.07"},
      {packed(23, 59), &twentyFour, u"23.59"},
  };
  for (const auto& row : rows) EXPECT_EQ(NavigatorTimeText(row.time, *row.conventions), row.text);
}

TEST(NavigatorItems, ALongWordBreaksInsideItselfAndLinesFitTheLimit) {
  // Each character counts as seven units, so the breaks do not depend on an installed font.
  const TextWidth width = [](std::u16string_view text) { return static_cast<int>(text.size()) * 7; };
  const int limit = 70;  // ten characters
  CProjectFileItem item(u"Averyveryverylongname.prg", u"x", 0, 0, 0, 0, 4, -1, false, false);
  item.WrapName(true, limit, width);
  ASSERT_GE(item.lines, 2);
  // The loop leaves out the last line. Writing i + 1 < size() rather than i < size() - 1 keeps it
  // right for an empty list, where the unsigned subtraction would wrap.
  for (size_t i = 0; i + 1 < item.nameLines.size(); ++i) EXPECT_LE(width(item.nameLines[i]), limit);
  // Joined again, the lines must give the 25 characters of the name: a break may neither lose a
  // character nor add one, such as a hyphen.
  std::u16string joined;
  for (const std::u16string& line : item.nameLines) joined += line;
  EXPECT_EQ(joined, u"Averyveryverylongname.prg");
  CProjectFileItem report(u"My report.rep", u"x", 0, 0, 0, 0, 3, 3, false, false);
  // With false the extension is left out. The nine characters that remain measure 63, under the
  // limit of 70, so the blank does not cause a break.
  report.WrapName(false, limit, width);
  EXPECT_EQ(report.nameLines, (std::vector<std::u16string>{u"My report"}));
}

TEST(NavigatorKeys, TheAlsoLookInRowTakesPartOnlyWhileTheSearchPathIsOn) {
  // Going forward from the tabs shows the choices: the patterns field when the Other tab is on,
  // else the list if something is selected, else the Look In field. From the list the round starts
  // again at Browse.
  const struct {
    int from;
    bool forward, searchPath, other, selected;
    int to;
  } rows[] = {
      {kFocusBrowse, true, false, false, false, kFocusTabs},      {kFocusBrowse, true, true, false, false, kFocusAlsoLookIn},
      {kFocusTabs, false, false, false, false, kFocusBrowse},     {kFocusTabs, false, true, false, false, kFocusAddFolder},
      {kFocusTabs, true, false, true, true, kFocusPatterns},      {kFocusTabs, true, false, false, true, kFocusList},
      {kFocusTabs, true, false, false, false, kFocusLookIn},      {kFocusList, true, false, false, false, kFocusBrowse},
      {kFocusLookInEdit, false, false, true, false, kFocusPatterns}, {kFocusList, false, false, true, true, kFocusPatterns},
  };
  for (const auto& r : rows)
    EXPECT_EQ(NextFocusControl(r.from, r.forward, r.searchPath, r.other, r.selected), r.to) << r.from << " " << r.forward;
  // A letter whose control takes no part gives 0: a needs the search path to be on and f needs the
  // Other tab, while L works without either.
  EXPECT_EQ(MnemonicControl(u'a', false, false), 0);
  EXPECT_EQ(MnemonicControl(u'a', true, false), kFocusAlsoLookIn);
  EXPECT_EQ(MnemonicControl(u'L', false, false), kFocusLookIn);
  EXPECT_EQ(MnemonicControl(u'f', false, false), 0);
  EXPECT_EQ(MnemonicControl(u'f', false, true), kFocusPatterns);
  EXPECT_EQ(HelpOfControl(kFocusLookInEdit, kTablesType, 0).statusString, 32104);
  EXPECT_EQ(HelpOfControl(kFocusList, 0, 4).helpContext, 722);
}

TEST(NavigatorTexts, TooWideTextsAreShortenedAsTheListAndTheCaptionDo) {
  // The width test simply counts characters, so the limits below are text lengths.
  auto within = [](size_t n) { return [n](std::u16string_view text) { return text.size() <= n; }; };
  // A "." never stays before the dots.
  EXPECT_EQ(ShortenListName(u"Report.for.march.rep", within(11)), u"Report.f...");
  // Ten characters leave room for seven beside the dots, "Report."; its own dot goes as well, so
  // the result has nine. With eleven there is room for "Report.f" and the dots.
  EXPECT_EQ(ShortenListName(u"Report.for.march.rep", within(10)), u"Report...");
  EXPECT_EQ(ShortenListName(u"Short.prg", within(20)), u"Short.prg");
  const std::u16string forms = u"Forms (*.wfm, *.cfm, *.mnu, *.pop)";
  // A caption that fits exactly, here 34 characters, is left as it is.
  EXPECT_EQ(ShortenTypeCaption(forms, within(forms.size())), forms);
  // Whole entries are dropped from the end and replaced by "...)": without *.pop the caption has
  // 32 characters, which fits in 33.
  EXPECT_EQ(ShortenTypeCaption(forms, within(33)), u"Forms (*.wfm, *.cfm, *.mnu, ...)");
  // Dropping one entry still leaves 32 characters, so a second one goes too, and 25 fit in 27.
  EXPECT_EQ(ShortenTypeCaption(forms, within(27)), u"Forms (*.wfm, *.cfm, ...)");
  // Without a "," characters go one by one, the ")" kept.
  EXPECT_EQ(ShortenTypeCaption(u"Programs (*.prg)", within(15)), u"Programs (*...)");
}

}  // namespace
}  // namespace vorn::navigator
