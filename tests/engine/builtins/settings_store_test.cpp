/*
 * Checks the settings file and what is kept in it: typed values, source aliases, the home folder
 * and the recent lists. Each test works in a temporary folder of its own, where Use writes a
 * VORN.INI and points the store at it. Typed getters keep the first value they read until the file
 * is named again, while the raw read and write functions go by section and key, so the order of
 * reads, writes and naming matters. Aliases map short names to folders in both directions. The
 * recent lists are loaded, changed in memory and saved back.
 */
#include "engine/builtins/settings_store.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/builtins/recent_lists.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/startup.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class SettingsStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vorn-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The file is named but does not exist yet: reads give defaults, and the first write creates
    // it.
    Use("");
  }
  void TearDown() override {
    // The store lets go of the file before its folder is removed.
    InitSettingsFileName(u"");
    fs::remove_all(folder_);
  }
  // A settings file with these lines (none: no file at all).
  void Use(const std::string& lines) {
    const fs::path file = folder_ / "VORN.INI";
    // Each call replaces the whole file. The stream is a temporary that closes at the end of this
    // statement, so the text is on disk before the store is pointed at it.
    if (!lines.empty()) std::ofstream(file) << lines;
    InitSettingsFileName(file.u16string());
  }
  // The bytes come back as they are in the file, so a test can look for the \r\n line ends.
  std::string FileText() {
    std::ifstream in(folder_ / "VORN.INI");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder_;
};

TEST_F(SettingsStore, AFreshFileGivesEveryDefault) {
  // The count covers the whole table of settings and has to follow when one is added or removed.
  EXPECT_EQ(SettingCount(), 267u);
  EXPECT_EQ(GetScrivoEditorUndoLimit(), 32767);
  EXPECT_EQ(GetScrivoEditorLineLength(), 1024);
  EXPECT_EQ(GetReportDesignerSliderPosition(), -1);
  EXPECT_EQ(GetProjectExplorerSliderPosition(), -1);
  EXPECT_EQ(GetNavigatorOtherFilesSkeletonList(), u"?");
  EXPECT_EQ(GetFormDesignerLastCC(), u"");
  EXPECT_EQ(GetDesktopPosition(), SettingRect{});
  // A colour without an entry is an empty optional, not a default colour.
  EXPECT_FALSE(GetScrivoIDEColorsComment().has_value());
  EXPECT_EQ(GetFormDesignerGridPixelUnits(), (SettingPair{7, 11}));
  EXPECT_EQ(GetErrorHandlingErrorAction(), 4);
  EXPECT_EQ(GetComponentTypesComponentTypeMemoForTables(), 1);
  EXPECT_EQ(GetToolbarsFieldDrawMode(), 3);
}

TEST_F(SettingsStore, TypedValuesReadAsTheirTextSays) {
  // Numbers are taken from the left and the missing ones are 0, so "10 20" gives 10, 20, 0, 0.
  // Reading stops at the first character that does not belong, so "1,2,3,4" gives just the 1.
  Use("[Desktop]\nPosition=10 20\n[Editor]\nPosition=1,2,3,4\n[MenuDesigner]\nPosition=a b c d\n"
      "[FormDesigner]\nGridPixelUnits=0 5\n[ScrivoIDEColors]\nComment=1 2 3 4 5 6\nError=300 0 0 -1 16777221 1 2\n"
      "String=1 2 x\n[ScrivoEditor]\nUndoLimit=-7x\n");
  EXPECT_EQ(GetDesktopPosition(), (SettingRect{10, 20, 0, 0}));
  EXPECT_EQ(GetEditorPosition(), (SettingRect{1, 0, 0, 0})) << "only blanks and tabs separate numbers";
  EXPECT_EQ(GetMenuDesignerPosition(), SettingRect{}) << "garbage reads as zeros";
  EXPECT_EQ(GetFormDesignerGridPixelUnits(), (SettingPair{0, 5}));
  EXPECT_FALSE(GetScrivoIDEColorsComment()) << "six numbers are too few";
  EXPECT_FALSE(GetScrivoIDEColorsString());
  // A colour takes seven numbers: three style bytes, the text and background colours, then two
  // flags. In the Error entry -1 is the text colour and 16777221 the background.
  const std::optional<SettingColor> error = GetScrivoIDEColorsError();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->style[0], 44) << "the low byte of 300";
  EXPECT_EQ(error->text, -1);
  EXPECT_EQ(error->background, 16777221);
  EXPECT_EQ(error->flags[1], 2);
  EXPECT_EQ(GetScrivoEditorUndoLimit(), -7);
  // An absent colour entry is read again on every call.
  WriteSettingString(u"ScrivoIDEColors", u"Comment", u"1 2 3 4 5 6 7");
  EXPECT_TRUE(GetScrivoIDEColorsComment());
}

TEST_F(SettingsStore, ValuesAreReadOnceAndWrittenAtOnce) {
  EXPECT_EQ(GetScrivoEditorTabSize(), 3);
  // The raw write changes the file only. The getter above has already kept 3, so it goes on giving
  // 3.
  WriteSettingInt(u"ScrivoEditor", u"TabSize", 8);
  EXPECT_EQ(GetScrivoEditorTabSize(), 3) << "a value once read is kept";
  SetScrivoEditorIndentSize(-7);
  EXPECT_EQ(GetScrivoEditorIndentSize(), -7) << "a setter before the getter: the file holds it";
  EXPECT_EQ(ReadSettingInt(u"ScrivoEditor", u"IndentSize", 0), -7);
  const std::u16string longText(200, u'x');
  SetFormDesignerLastCC(longText);
  // Naming the file again makes the getter go back to it: of the 200 characters, 149 return.
  InitSettingsFileName((folder_ / "VORN.INI").u16string());
  EXPECT_EQ(GetFormDesignerLastCC(), longText.substr(0, 149));
  SetDesktopPosition({1, -2, 3, 4});
  SetScrivoOceanColorsFloat(SettingColor{{1, 2, 3}, -1, 5, {6, 7}});
  // A line end left inside the value would turn the "b" into a line of its own in the file.
  SetFormDesignerBaseFormClassName(u"a\r\nb");
  EXPECT_NE(FileText().find("Position=1 -2 3 4\r\n"), std::string::npos);
  EXPECT_NE(FileText().find("Float=1 2 3 -1 5 6 7\r\n"), std::string::npos);
  EXPECT_NE(FileText().find("BaseFormClassName=ab\r\n"), std::string::npos) << "no line ends inside a value";
}

// A number outside the range its users take, or beyond 32 bits, reads as the
// setting's default; one without digits reads as 0, which counts as a value.
TEST_F(SettingsStore, NumbersOutsideTheirRangeReadAsTheDefault) {
  struct Case {
    const char* file;
    int32_t (*get)();
    int32_t expected;
  };
  // Rows stand on both sides of a limit: ListSize takes 9 but not 10, ErrorLogMaxSize takes 2048
  // but not 2049. TabSize is held only to 32 bits here, so -2147483648 is taken and one less is
  // not. Text starting with 0x is read as hexadecimal.
  const Case cases[] = {
      // file                                            getter                           expected
      {"[RecentFiles]\nListSize=2147483647\n",         GetRecentFilesListSize,          5},
      {"[RecentFiles]\nListSize=10\n",                 GetRecentFilesListSize,          5},
      {"[RecentFiles]\nListSize=9\n",                  GetRecentFilesListSize,          9},
      {"[RecentProjects]\nListSize=-1\n",              GetRecentProjectsListSize,       5},
      {"[RecentProjects]\nListSize=lots\n",            GetRecentProjectsListSize,       0},
      {"[ErrorHandling]\nErrorAction=6\n",             GetErrorHandlingErrorAction,     4},
      {"[ErrorHandling]\nErrorAction=-2147483648\n",   GetErrorHandlingErrorAction,     4},
      {"[ErrorHandling]\nErrorLogMaxSize=2049\n",      GetErrorHandlingErrorLogMaxSize, 100},
      {"[ErrorHandling]\nErrorLogMaxSize=2048\n",      GetErrorHandlingErrorLogMaxSize, 2048},
      {"[ScrivoEditor]\nTabSize=99999999999\n",        GetScrivoEditorTabSize,          3},
      {"[ScrivoEditor]\nTabSize=2147483648\n",         GetScrivoEditorTabSize,          3},
      {"[ScrivoEditor]\nTabSize=-2147483649\n",        GetScrivoEditorTabSize,          3},
      {"[ScrivoEditor]\nTabSize=-2147483648\n",        GetScrivoEditorTabSize,          INT32_MIN},
      {"[ScrivoEditor]\nTabSize=0x10\n",               GetScrivoEditorTabSize,          16},
      {"[ScrivoEditor]\nTabSize=x\n",                  GetScrivoEditorTabSize,          0},
  };
  for (const Case& c : cases) {
    // Written and named anew for each row. Several rows read TabSize, and the getter would
    // otherwise repeat the first value.
    Use(c.file);
    EXPECT_EQ(c.get(), c.expected) << c.file;
  }
  Use("[Directories]\nCurrent=4294967296\n");
  // 4294967296 is 2 to the power 32. Cut to 32 bits it would read as 0, so the 7 shows that it was
  // refused and not cut.
  EXPECT_EQ(ReadSettingInt(u"Directories", u"Current", 7), 7) << "the primitive too";
}

TEST_F(SettingsStore, KeysOfASectionInTheirOrder) {
  Use("[SourcePath]\nb=1\nA=2\nc=\n");
  // The keys keep the order and the letter case of the file, and a key with an empty value is
  // listed too.
  EXPECT_EQ(ReadSettingKeys(u"SourcePath"), (std::vector<std::u16string>{u"b", u"A", u"c"}));
  EXPECT_TRUE(ReadSettingKeys(u"Nothing").empty());
}

TEST_F(SettingsStore, NoFileReadsDefaultsAndWritesNothing) {
  InitSettingsFileName(u"");
  EXPECT_EQ(GetScrivoEditorUndoLimit(), 32767);
  // With no file name set, a write reports failure through its return value.
  EXPECT_FALSE(WriteSettingInt(u"ScrivoEditor", u"UndoLimit", 1));
  // What a setter wrote is read back as written, though no file took it.
  SetImageViewerPosition({1, 2, 3, 4});
  EXPECT_EQ(GetImageViewerPosition(), (SettingRect{1, 2, 3, 4}));
  SetDesktopViewerSizeToFit(0);
  EXPECT_EQ(GetDesktopViewerSizeToFit(), 0);
}

// ---- source aliases ----

TEST_F(SettingsStore, SourceAliasesExpandAndComeBack) {
  // Trail ends in a backslash, B lies inside A, and Empty has no folder; the rows below depend on
  // these differences.
  Use("[SourcePath]\nForms=C:\\App\\QelClasses\\Forms\nTrail=D:\\T\\\nA=C:\\App\nB=C:\\App\\Sub\nEmpty=\n");
  struct Expand {
    const char16_t* name;
    const char16_t* expected;  // null: not expanded
  };
  // The form is :name:rest. The name matches in any letter case, and folder and rest are joined by
  // exactly one backslash, whether the folder, the rest, both or neither brings one. A missing
  // colon, an empty name, an empty rest or an alias without a folder is not expanded.
  const Expand expansions[] = {
      {u":Forms:Customer.wfm", u"C:\\App\\QelClasses\\Forms\\Customer.wfm"},
      {u":forms:Customer.wfm", u"C:\\App\\QelClasses\\Forms\\Customer.wfm"},
      {u":Forms:\\Customer.wfm", u"C:\\App\\QelClasses\\Forms\\Customer.wfm"},
      {u":Trail:x.prg", u"D:\\T\\x.prg"},
      {u":Trail:\\x.prg", u"D:\\T\\x.prg"},
      {u":Forms:", nullptr},
      {u"Forms:x", nullptr},
      {u":Forms", nullptr},
      {u"::x", nullptr},
      {u":Empty:x", nullptr},
      {u":Nosuch:x", nullptr},
  };
  for (const Expand& e : expansions) {
    // Filled beforehand to show that a failed call leaves the output alone.
    std::u16string out = u"unchanged";
    EXPECT_EQ(ResolveSourceAlias(e.name, out), e.expected != nullptr) << fs::path(e.name);
    EXPECT_EQ(out, e.expected ? e.expected : u"unchanged") << fs::path(e.name);
  }
  const std::u16string longName = u":" + std::u16string(256, u'a') + u":x";
  std::u16string out;
  EXPECT_FALSE(ResolveSourceAlias(longName, out)) << "an alias name above 255 characters";
  struct Reverse {
    const char16_t* path;
    const char16_t* expected;
  };
  // The longest matching folder wins, so a file below C:\App\Sub gets B although A matches too.
  // Only whole folder names match: FormsOld is not Forms and falls back to A. The rest keeps its
  // leading backslash when the file lies deeper than the alias folder. With Trail, whose folder
  // already ends in a backslash, the rest has none, and a file directly in D:\T gets no alias.
  const Reverse reverses[] = {
      {u"C:\\App\\QelClasses\\Forms\\Customer.wfm", u":Forms:Customer.wfm"},
      {u"c:\\app\\qelclasses\\forms\\Customer.wfm", u":Forms:Customer.wfm"},
      {u"C:\\App\\QelClasses\\Forms\\Old\\Customer.wfm", u":Forms:\\Old\\Customer.wfm"},
      {u"C:\\App\\QelClasses\\FormsOld\\Customer.wfm", u":A:\\QelClasses\\FormsOld\\Customer.wfm"},
      {u"C:\\App\\Sub\\Deep\\x.prg", u":B:\\Deep\\x.prg"},
      {u"D:\\T\\x.prg", nullptr},
      {u"D:\\T\\Old\\x.prg", u":Trail:Old\\x.prg"},
      {u"x.prg", nullptr},
  };
  for (const Reverse& r : reverses) {
    std::u16string back;
    EXPECT_EQ(ToSourceAliasPath(r.path, back), r.expected != nullptr) << fs::path(r.path);
    if (r.expected) {
      EXPECT_EQ(back, r.expected) << fs::path(r.path);
    }
  }
  // The terminator must fit too.
  const std::u16string exact = u":Forms:Customer.wfm";
  // The limit counts the terminator. The result has 19 characters, so 19 is too small and 20 is
  // enough.
  EXPECT_FALSE(ToSourceAliasPath(u"C:\\App\\QelClasses\\Forms\\Customer.wfm", out, exact.size()));
  EXPECT_TRUE(ToSourceAliasPath(u"C:\\App\\QelClasses\\Forms\\Customer.wfm", out, exact.size() + 1));
  const std::u16string full = u"C:\\App\\QelClasses\\Forms\\Customer.wfm";
  // The same rule in the other direction: 36 characters need a limit of 37.
  EXPECT_FALSE(ResolveSourceAlias(u":Forms:Customer.wfm", out, full.size()));
  EXPECT_TRUE(ResolveSourceAlias(u":Forms:Customer.wfm", out, full.size() + 1));
}

TEST_F(SettingsStore, TheStartUpLoadAddsTheMissingDefaultsWhoseFoldersExistOnce) {
  // The user's entries: an empty alias in lower case, and a path of 303 characters.
  Use("[SourcePath]\nforms=\nLong=C:\\" + std::string(300, 'd') + "\n");
  const fs::path home = folder_ / "Product";
  // Only these four folders exist, so only their aliases can be added. Forms is already in the
  // file as "forms" and is not added again.
  for (const char* sub : {"QelClasses/Forms", "QelClasses/FormControls", "Media/Images", "Web/Wizards"})
    fs::create_directories(home / sub);
  const std::u16string homeFolder = home.u16string() + u"/";
  LoadSourceAliases(homeFolder);
  const std::vector<std::u16string> names = ListSourceAliasNames();
  // The user's entries stay first and in their order; the added ones follow.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"forms", u"Long", u"FormControls", u"Images", u"WebWizards"}))
      << "a user's empty Forms stays; no alias of a folder that is not there";
  EXPECT_EQ(GetSourceAliasPath(u"Forms"), u"");
  EXPECT_EQ(GetSourceAliasPath(u"Images"), (home / "Media/Images").u16string()) << "as this machine writes it";
  const std::string once = FileText();
  LoadSourceAliases(homeFolder);
  EXPECT_EQ(FileText(), once) << "a second start adds nothing";
  // A limit of 255 includes the terminator, so 254 of the 303 characters come back.
  EXPECT_EQ(GetSourceAliasPath(u"Long", 255).size(), 254u);
  LoadSourceAliases(u"C:\\No\\Such\\Home\\");
  EXPECT_EQ(FileText(), once) << "a home without the folders adds nothing";
}

TEST_F(SettingsStore, TheHomeFolderIsAboveTheProgramsFolder) {
  // The program name and the folder that holds it are taken off, and the result ends in a
  // backslash. A program directly in the root stays at the root.
  EXPECT_EQ(LoadHomeFolderSetting(u"C:\\Product\\Bin\\program"), u"C:\\Product\\");
  EXPECT_EQ(LoadHomeFolderSetting(u"C:\\program"), u"C:\\");
  Use("[CommandSettings]\n_TZWINHOME=" + folder_.string() + "\n");
  // The setting wins when its folder exists, and gets the closing backslash it lacked. Otherwise
  // the program's own place decides, as below.
  EXPECT_EQ(LoadHomeFolderSetting(u"C:\\Product\\Bin\\program"), folder_.u16string() + u"\\");
  Use("[CommandSettings]\n_TZWINHOME=/no/such/folder\n");
  EXPECT_EQ(LoadHomeFolderSetting(u"C:\\Product\\Bin\\program"), u"C:\\Product\\");
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The recent lists over the same kind of settings file.
TEST_F(SettingsStore, RecentListsKeepTheNewestFirstAndComeBack) {
  // An entry is a path, a comma and the action number. The last comma separates them, so a path
  // may hold commas. The entry numbers give the order, not the lines: 0 comes before 1 although it
  // is written second.
  Use("[RecentFiles]\nListSize=3\n1=C:\\old,with comma.prg,2\n0=C:\\b.prg,12\n[RecentProjects]\nListSize=0\n");
  // This file has to exist, because AddFile passes over a missing one.
  std::ofstream(folder_ / "real.txt") << "x";
  const std::u16string real = (folder_ / "real.txt").u16string();
  LoadRecentLists();
  EXPECT_EQ(RecentFiles().Items(), (std::vector<CRecentItem>{{u"C:\\b.prg", 12}, {u"C:\\old,with comma.prg", 2}}));
  CMRUList& mru = RecentListManager();
  // The list starts with two entries and holds three. The real file makes it three, and :db:orders
  // pushes out the one with the comma in its path. The two calls after that add nothing.
  mru.AddFile(real, 64, 1);
  mru.AddFile(u":db:orders", 30, 3);  // no file needed
  mru.AddFile((folder_ / "missing.txt").u16string(), 64, 1);
  mru.AddFile((folder_ / "x.TmP").u16string(), 97, 1);
  // Stops the test when the size is wrong, since the lines below index into the list.
  ASSERT_EQ(RecentFiles().Items().size(), 3u) << "the oldest went";
  EXPECT_EQ(RecentFiles().Items()[0].path, u":db:orders");
  EXPECT_EQ(RecentFiles().Items()[1].path, real);
  std::u16string upper = real;
  // Upper-cases the ASCII letters, to get the same path in a different letter case.
  for (char16_t& c : upper) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
  mru.SetSuspended(1);
  mru.AddFile(real, 64, 5);
  EXPECT_EQ(RecentFiles().Items()[1].action, 1) << "suspended: nothing recorded";
  mru.Reset();
  // The path is compared without regard to letter case, so the old entry is replaced and
  // :db:orders moves from first to second.
  RecentFiles().Add(upper, 5);
  EXPECT_EQ(RecentFiles().Items()[0], (CRecentItem{upper, 5})) << "one entry, at the front, with the newer action";
  EXPECT_EQ(RecentFiles().Items().size(), 3u);
  mru.AddFile((folder_ / "p.prj").u16string(), 0, 4);
  EXPECT_TRUE(RecentProjects().Items().empty()) << "ListSize 0 records nothing";
  SaveRecentLists();
  // Loading replaces what is in memory, so the checks below see what was saved.
  LoadRecentLists();
  EXPECT_EQ(RecentFiles().Items()[0], (CRecentItem{upper, 5}));
  EXPECT_EQ(RecentFiles().Items()[1].path, u":db:orders");
}

}  // namespace
}  // namespace vorn
