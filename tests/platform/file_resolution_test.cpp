/*
 * Runs the file name resolver, its dialog path, the folder and root helpers, shell associations
 * and the temporary folder against real scratch folders on disk. The resolver reaches its
 * surroundings through a table of callbacks, and the fixture installs one whose variable answers
 * come from a single static record, so a test steers the resolver by changing that record between
 * calls. Callbacks that raise an error or end the program throw instead, which turns those
 * outcomes into values a test can check. Fixture tests run with the scratch folder as the current
 * directory, and most expected names are built on its Windows form. The last two tests stand
 * outside the fixture and clean up their own process-wide settings.
 */
#include "platform/file_resolution.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "platform/find_file.h"
#include "platform/path_names.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// What the interpreter would answer, driven by each test.
struct Answers {
  // Entries may be split by commas, semicolons or blanks, so an entry that holds a blank has to be
  // quoted.
  std::u16string searchPath;
  // While this is false an existing file is overwritten without a question, and confirm is not
  // consulted.
  bool safetyAndConsole = false;
  bool confirm = true;
  // Counts the overwrite questions, so a test can tell "not asked" from "asked and answered yes".
  int asked = 0;
  unsigned componentLength = 255;
  // An empty optional stands for a cancelled dialog.
  std::optional<std::u16string> dialogAnswer;
  FileDialogAsk lastAsk;
};
// A function-local static lets the captureless callbacks below reach the answers. It outlives each
// test, so SetUp has to reset it.
Answers& A() {
  static Answers answers;
  return answers;
}

// Thrown in place of ending the program, to unwind out of the resolver. It is unrelated to
// FileResolutionError, so ErrorOf lets it through and EXPECT_THROW can tell a refusal from an
// error.
struct EndedQuietly {};

// Builds the callback table. With withDialog false the fileDialog entry stays empty, which the
// resolver answers with error 198 when a name needs the dialog.
FileResolverServices TestServices(bool withDialog) {
  FileResolverServices s;
  // Knows one alias whose prefix is five characters long: ":lib:tools" loses them and becomes
  // "C:\lib\tools". For other names it returns false and leaves out untouched.
  s.resolveSourceAlias = [](std::u16string_view name, std::u16string& out) {
    if (name.substr(0, 5) != u":lib:") return false;
    out = u"C:\\lib\\" + std::u16string(name.substr(5));
    return true;
  };
  s.searchPath = [] { return A().searchPath; };
  s.safetyAndConsoleOn = [] { return A().safetyAndConsole; };
  s.confirmOverwrite = [](std::u16string_view, bool) {
    ++A().asked;
    return A().confirm;
  };
  s.endQuietly = [] { throw EndedQuietly{}; };
  s.raiseError = [](unsigned n, std::u16string_view arg) { throw FileResolutionError{n, std::u16string(arg)}; };
  // The offset of 1000 keeps operating system errors apart from the resolver's own numbers, such
  // as 7 or 185, so a test can tell which callback was used.
  s.raiseFileError = [](unsigned windowsError, unsigned, std::u16string_view name) {
    throw FileResolutionError{1000 + windowsError, std::u16string(name)};
  };
  s.maxComponentLength = [](std::u16string_view) { return A().componentLength; };
  if (withDialog)
    s.fileDialog = [](const FileDialogAsk& ask) {
      A().lastAsk = ask;
      return A().dialogAnswer;
    };
  return s;
}

class FileResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is shared by the whole process, so answers from an earlier test would otherwise
    // leak into this one.
    A() = Answers{};
    saved_ = fs::current_path();
    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all then clears what an interrupted run with the same id left behind.
    folder_ = fs::temp_directory_path() / ("vorn_resolve_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "my dir");
    fs::current_path(folder_);
    services_ = TestServices(true);
    SetFileResolverServices(&services_);
    // Has to follow the change of directory, since it reads the current one.
    here_ = GetCurrentDirectoryName();
  }
  void TearDown() override {
    // Takes the table out before the fixture, and services_ with it, is destroyed.
    SetFileResolverServices(nullptr);
    // Leaves the scratch folder before deleting it, so the process does not keep a removed
    // directory as its current one.
    fs::current_path(saved_);
    fs::remove_all(folder_);
  }
  void Touch(const fs::path& p) { std::ofstream(folder_ / p) << "x"; }
  // The error number a call raises, 0 for none.
  template <typename F>
  unsigned ErrorOf(F call, std::u16string* argument = nullptr) {
    // Only FileResolutionError is caught. If the call succeeds, argument keeps whatever it held,
    // so a test that reuses the string must check the number first.
    try {
      call();
    } catch (const FileResolutionError& e) {
      if (argument) *argument = e.argument;
      return e.number;
    }
    return 0;
  }

  fs::path saved_, folder_;
  FileResolverServices services_;
  // The scratch folder in Windows form with a trailing backslash, so a file name can be appended
  // directly.
  std::u16string here_;
};

// Kind 23 supplies "prg" and kind 1 "wfm", but only to a name without an extension; the closing
// dot of "name." already counts as one. Kind 97 supplies none. "sub\..\a" is reduced to "a" by its
// text alone, as no folder "sub" exists here.
TEST_F(FileResolution, NamesGetTheKindsExtensionAndAFullPath) {
  struct Case {
    const char16_t* text;
    FileKind kind;
    const char16_t* expected;  // after the current folder
  };
  const Case cases[] = {
      {u"  prog  ", 23, u"prog.prg"},    {u"notes.txt", 23, u"notes.txt"}, {u"name.", 23, u"name."},
      {u"sub\\..\\a", 1, u"a.wfm"},      {u"any", 97, u"any"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileName(c.kind, c.text, 0), here_ + c.expected) << fs::path(c.text);
  // Cleaning only trims the outer blanks: the inner blank stays, and neither extension nor folder
  // is added.
  EXPECT_EQ(ResolveFileName(23, u" keep me ", kResolveCleanOnly), u"keep me");
  EXPECT_EQ(ResolveFileName(23, u":lib:tools", 0), u"C:\\lib\\tools.prg") << "a source alias expands first";
  EXPECT_EQ(ResolveFileName(30, u":mydb:orders", 0), u":mydb:orders") << "a table of a database alias stays";
  std::u16string argument;
  // The 270-character part exceeds the limit of 255 that maxComponentLength reports, which gives
  // error 185.
  EXPECT_EQ(ErrorOf([&] { ResolveFileName(23, u"sub\\" + std::u16string(270, u'x'), 0); }, &argument), 185u);
  EXPECT_EQ(argument.substr(0, 4), u"sub\\") << "the relative part is the argument";
}

// A search that fails has three outcomes, chosen by flags: error 7 with the completed name
// "x.prg", an empty string with kResolveMayBeMissing, or the full name in the current folder when
// kResolveKeepUnfound is added.
TEST_F(FileResolution, SearchPathFindsOrReportsTheFile) {
  Touch("my dir/found.prg");
  Touch("here.prg");
  // Three entries with both separators. The first does not exist and must be passed over, and the
  // quotes hold "my dir" together.
  A().searchPath = u"nowhere, 'my dir';other";
  EXPECT_EQ(ResolveFileName(23, u"found", kResolveSearchPath), here_ + u"my dir\\found.prg");
  EXPECT_EQ(ResolveFileName(23, u"here", kResolveSearchPath), here_ + u"here.prg") << "the current folder first";
  std::u16string argument;
  EXPECT_EQ(ErrorOf([&] { ResolveFileName(23, u"x", kResolveSearchPath); }, &argument), 7u);
  EXPECT_EQ(argument, u"x.prg");
  EXPECT_EQ(ResolveFileName(23, u"x", kResolveSearchPath | kResolveMayBeMissing), u"");
  EXPECT_EQ(ResolveFileName(23, u"x", kResolveSearchPath | kResolveMayBeMissing | kResolveKeepUnfound),
            here_ + u"x.prg");
  EXPECT_EQ(SearchFileInPathList(u"found.prg", u"\"my dir\""), here_ + u"my dir\\found.prg");
  EXPECT_EQ(SearchFileInPathList(u"found.prg", u"my dir"), u"") << "unquoted, the blank separates two entries";
}

// A built application: the archive holds "packed.txt", its folder holds
// "beside.txt"; no alias expands and a plain search raises nothing.
TEST_F(FileResolution, TheRuntimeFindsAnApplicationsFiles) {
  // This table is local to the test, so services_ must be installed again before the function
  // returns.
  FileResolverServices runtime = TestServices(false);
  runtime.runtimeProgram = [] { return true; };
  runtime.archiveHolds = [](std::u16string_view path) { return path.ends_with(u"packed.txt"); };
  // Gives the path back for an archived file, another folder for one beside the program, and an
  // empty string for "not found", after which the search path is tried.
  runtime.locateApplicationFile = [](std::u16string_view path) {
    if (path.ends_with(u"packed.txt")) return std::u16string(path);
    return path.ends_with(u"beside.txt") ? std::u16string(u"C:\\app\\beside.txt") : std::u16string();
  };
  SetFileResolverServices(&runtime);
  Touch("my dir/onpath.txt");
  A().searchPath = u"'my dir'";
  // With locate, locateApplicationFile decides; with archived, archiveHolds does, and it knows
  // only "packed.txt". That is why "beside.txt" resolves with the first and raises error 7 with
  // the second.
  constexpr unsigned locate = kResolveSearchPath | kResolveLocateApplication;
  constexpr unsigned archived = kResolveSearchPath | kResolveInArchive;
  struct Case {
    const char16_t* text;
    unsigned flags;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"packed.txt", locate, here_ + u"packed.txt"},
      {u"beside.txt", locate, u"C:\\app\\beside.txt"},
      {u"packed.txt", archived, here_ + u"packed.txt"},
      {u"onpath.txt", locate, here_ + u"my dir\\onpath.txt"},    // the search path follows
      {u"onpath.txt", archived, here_ + u"my dir\\onpath.txt"},
      {u"nowhere", kResolveSearchPath, u"nowhere.prg"},            // as built, no error
      {u"nowhere", kResolveSearchPath | kResolveMayBeMissing, u"nowhere.prg"},
      {u":lib:tools", 0, u":lib:tools"},                          // no alias expands
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveFileName(23, c.text, c.flags), c.expected) << fs::path(c.text);
  EXPECT_EQ(ErrorOf([&] { ResolveFileName(23, u"beside.txt", archived); }), 7u) << "only the archive counts";
  EXPECT_EQ(ErrorOf([&] { ResolveFileName(23, u"nowhere", locate); }), 7u);
  SetFileResolverServices(&services_);
}

// An existing file leads to a question only when safetyAndConsole is on, and a refusal ends
// through endQuietly. A file that does not exist yet is tested by creating it.
TEST_F(FileResolution, AWriteAsksBeforeOverwritingAndProvesACreate) {
  Touch("old.txt");
  const std::u16string old = here_ + u"old.txt";
  EXPECT_EQ(ResolveFileName(97, u"old.txt", kResolveForWrite), old);
  EXPECT_EQ(A().asked, 0) << "SAFETY or CONSOLE off: no question";
  A().safetyAndConsole = true;
  EXPECT_EQ(ResolveFileName(97, u"old.txt", kResolveForWrite), old);
  EXPECT_EQ(A().asked, 1);
  A().confirm = false;
  EXPECT_THROW(ResolveFileName(97, u"old.txt", kResolveForWrite), EndedQuietly);
  EXPECT_TRUE(fs::exists(folder_ / "old.txt"));
  // confirm is still false here, so a question about the new file would end in EndedQuietly; the
  // returned name shows that none was asked.
  EXPECT_EQ(ResolveFileName(97, u"new.txt", kResolveForWrite), here_ + u"new.txt");
  EXPECT_FALSE(fs::exists(folder_ / "new.txt")) << "the proving create leaves no file";
  std::u16string argument;
  // The folder does not exist, so the create fails and the error arrives through raiseFileError,
  // carrying the full name instead of the relative one.
  EXPECT_GT(ErrorOf([&] { ResolveFileName(97, u"missing\\new.txt", kResolveForWrite); }, &argument), 1000u);
  EXPECT_EQ(argument, here_ + u"missing\\new.txt");
}

TEST_F(FileResolution, ShortNameVolumes) {
  // Twelve characters are eight for the name, a dot and three for the extension. "longername.text"
  // is therefore cut in both parts to "longerna.tex".
  A().componentLength = 12;
  EXPECT_FALSE(SupportsLongFileNames(u""));
  EXPECT_EQ(ResolveFileName(97, u"longername.text", 0), here_ + u"longerna.tex");
  EXPECT_EQ(ResolveFileName(23, u"averylongname", 0), here_ + u"averylon.prg");
  // Without a given extension a short name is marked by turning its last character into K, so PRG
  // becomes PRK. On a long-name volume a prefix is put before the file name instead.
  EXPECT_EQ(MakeBackupFileName(u"C:\\PROG.PRG", std::nullopt), u"C:\\PROG.PRK");
  EXPECT_EQ(MakeBackupFileName(u"C:\\README", std::nullopt), u"C:\\READMK") << "no extension: still the last character";
  EXPECT_EQ(MakeBackupFileName(u"C:\\PROG.PRG", u"BAK"), u"C:\\PROG.BAK");
  EXPECT_EQ(ErrorOf([&] { ResolveFileName(97, u"a b.txt", 0); }), 185u) << "a blank on a short-name volume";
  A().componentLength = 255;
  EXPECT_TRUE(SupportsLongFileNames(u""));
  EXPECT_EQ(MakeBackupFileName(u"C:\\dir\\prog.prg", std::nullopt), u"C:\\dir\\Backup of prog.prg");
  EXPECT_EQ(MakePrefixedFileName(u"C:\\dir\\prog.prg"), u"C:\\dir\\Edit of prog.prg");
}

TEST_F(FileResolution, TemporaryAndExcerptNames) {
  // The carriage return is dropped while the tab becomes a blank, so the fourteen characters kept
  // are "abcdefghijkl", a blank and "m".
  const std::u16string excerpt = MakeExcerptFileName(u"  a\\b:c'd/e*f|g<h>i?j\"k\rl\tmnopqrstuvwxyz  ", 64);
  // Only the part from the quote onward has a fixed expectation, so its position is looked up
  // first.
  const size_t open = excerpt.find(u" '");
  ASSERT_NE(open, std::u16string::npos);
  EXPECT_EQ(excerpt.substr(open), u" 'abcdefghijkl m...'.txt") << "14 characters, the unsafe ones gone";
  // The "x" after the folder is taken as a file name and dropped; the temporary file lands in the
  // folder itself.
  const std::u16string temp = MakeTempFileNameIn(here_ + u"x", u"ab");
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.substr(0, here_.size()), here_);
  EXPECT_TRUE(FileExists(temp)) << "the name is made as a file";
}

TEST_F(FileResolution, TheDialogRoad) {
  std::u16string argument;
  SetFileResolverServices(nullptr);
  FileResolverServices noDialog = TestServices(false);
  SetFileResolverServices(&noDialog);
  EXPECT_EQ(ErrorOf([&] { ResolveWildcardFileName(23, u"*.prg", 0, 20589); }, &argument), 198u)
      << "no windows: no dialog to answer";
  SetFileResolverServices(&services_);
  // dialogAnswer is still empty from SetUp, which the resolver reports as nullopt, not as an
  // error. The lone "?" reaches the dialog as "*.prg", the pattern for the kind.
  EXPECT_EQ(ResolveWildcardFileName(23, u"?", 0, 20589), std::nullopt) << "cancelled";
  EXPECT_EQ(A().lastAsk.initialName, u"*.prg");
  EXPECT_FALSE(A().lastAsk.save);
  A().dialogAnswer = u"picked";
  // The answer is resolved like a typed name and gains the kind's extension and the current
  // folder; the "sub\" of the request only shapes the dialog's initial name.
  EXPECT_EQ(ResolveWildcardFileName(23, u"sub\\", 0, 20589), here_ + u"picked.prg");
  EXPECT_EQ(A().lastAsk.initialName, u"sub\\.prg");
  // With these flags the answer comes back as the dialog gave it, without a folder in front.
  // kResolveForWrite makes it a save dialog, and the option flag arrives as the number 9.
  EXPECT_EQ(ResolveWildcardFileName(97, u"*", kResolveForWrite | kResolveSaveOption9, 20588), u"picked");
  EXPECT_TRUE(A().lastAsk.save);
  EXPECT_EQ(A().lastAsk.option, 9u);
  // The dialog would still answer "picked", so getting "plain.prg" proves it was not consulted.
  EXPECT_EQ(ResolveWildcardFileName(23, u"plain", 0, 20589), here_ + u"plain.prg") << "no wildcard: no dialog";
}

TEST_F(FileResolution, FindFileFiltersEntries) {
  Touch("seen.txt");
  Touch(".hidden.txt");
  fs::create_directories(folder_ / "dir.txt");
  CFindFile search;
  std::vector<std::u16string> names;
  // First and Next return true when there is nothing more to read, the reverse of a usual "found"
  // result, so Name is valid only after false.
  for (bool done = search.First(here_ + u"*.txt", 0x80); !done; done = search.Next()) names.push_back(search.Name());
  // With filter 0x80 both the dot file and the folder are skipped, although their names match the
  // pattern.
  EXPECT_EQ(names, std::vector<std::u16string>{u"seen.txt"});
  EXPECT_TRUE(search.First(here_ + u"*.none", 0x80)) << "nothing matches";
  EXPECT_FALSE(search.First(here_ + u"*.txt", 0x10)) << "a folder passes the folder filter";
  EXPECT_EQ(search.Name(), u"dir.txt");
  EXPECT_TRUE(FileExists(here_ + u".hidden.txt"));
  EXPECT_FALSE(FileExists(here_ + u"dir.txt"));
  EXPECT_EQ(CreateDirectoryOrError(here_ + u"dir.txt"), 183u) << "already exists";
  // The first call removes the file and returns 0; the second finds nothing and returns -1.
  EXPECT_EQ(DeleteNamedFile(here_ + u"seen.txt"), 0);
  EXPECT_EQ(DeleteNamedFile(here_ + u"seen.txt"), -1);
  EXPECT_EQ(FileTitleCaption(u"Editor", u"C:\\a\\prog.prg"), u"prog.prg - Editor") << "no registered extension";
}

TEST_F(FileResolution, RootsFoldersAndLongNames) {
  fs::create_directories(folder_ / "Long Folder Name");
  Touch("Long Folder Name/file.text");
  // The drive letter and its colon, taken from the real current folder so that the test does not
  // depend on which letter it gets.
  const std::u16string drive = here_.substr(0, 2);
  EXPECT_EQ(GetPathRoot(u"dir\\x"), drive) << "no root: the current one";
  EXPECT_EQ(DriveRootOfPath(u"d:\\x"), u"D:");
  EXPECT_TRUE(SameRoot(u"c:\\a", u"C:\\b"));
  EXPECT_FALSE(SameRoot(u"C:\\a", u"D:\\a"));
  EXPECT_TRUE(RootIsCurrentRoot(here_ + u"x"));
  EXPECT_FALSE(RootIsCurrentRoot(u"x"));
  // Only two equal separators in a row are merged, and a forward slash is not turned into a
  // backslash.
  EXPECT_EQ(CollapseSeparators(u"C:\\a\\\\b//c"), u"C:\\a\\b/c");
  // A blank calls for long names whatever the flag says; the 13-letter part counts only when the
  // flag is true.
  EXPECT_TRUE(NeedsLongFileName(u"C:\\a b\\x", false));
  EXPECT_FALSE(NeedsLongFileName(u"C:\\averylongname\\x", false));
  EXPECT_TRUE(NeedsLongFileName(u"C:\\averylongname\\x", true));
  // The result is the offset at which the relative part starts, so 0 means the path lies outside
  // the current folder.
  EXPECT_EQ(RelativeToCurrentDir(here_ + u"sub\\x"), here_.size());
  EXPECT_EQ(RelativeToCurrentDir(u"D:\\elsewhere\\x"), 0u);
  std::u16string full;
  // Outer blanks and the closing separator are removed before the check. On failure the output is
  // cleared, so it never keeps the earlier folder.
  EXPECT_TRUE(CheckDirectory(u" Long Folder Name\\ ", full));
  EXPECT_EQ(full, here_ + u"Long Folder Name");
  EXPECT_EQ(GetCurrentDirectoryName(), here_) << "the current folder stays";
  EXPECT_FALSE(CheckDirectory(u"missing", full));
  EXPECT_TRUE(full.empty());
  EXPECT_TRUE(DirectoryOfPathExists(here_ + u"x.txt"));
  // A bare file name has no folder part, and that counts as no existing folder.
  EXPECT_FALSE(DirectoryOfPathExists(u"x.txt"));
  std::u16string path = here_ + u"long folder name\\FILE.TEXT";
  // With true, only a path holding a tilde is worked on. With false each part is matched against
  // the disk regardless of case and takes the spelling found there.
  ExpandShortPathName(path, true);
  EXPECT_EQ(path, here_ + u"long folder name\\FILE.TEXT") << "no tilde: left alone";
  ExpandShortPathName(path, false);
  EXPECT_EQ(path, here_ + u"Long Folder Name\\file.text") << "each part as the folder spells it";
  EXPECT_NE(ChangeCurrentDirectory(u"missing"), 0u);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// File associations come from HKEY_CLASSES_ROOT of the registry stand-in,
// which the program seeds with nothing.
TEST(FileAssociations, OpenCommandFromTheExtensionsType) {
  const fs::path folder = fs::temp_directory_path() / ("vorn-assoc-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // Points the registry at a fresh folder, so no association exists until the test sets one.
  setenv("VORN_REGISTRY_DIR", folder.c_str(), 1);
  ResetRegistryForTests();
  // The old text shows that a failed lookup clears the output string.
  std::u16string command = u"left over";
  EXPECT_FALSE(GetShellOpenCommand(u"C:\\data\\a.txt", command, u"C:\\data\\a.txt"));
  EXPECT_EQ(command, u"");
  EXPECT_FALSE(HasExecutableAssociation(u"C:\\"));
  // Stores the default value of a key. The size is in bytes, two for each UTF-16 unit.
  auto set = [](const char16_t* key, std::u16string value) {
    RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() * 2));
  };
  set(u".txt", u"txtfile");
  set(u"txtfile\\shell\\open\\command", u"edit");
  set(u".lst", u"lstfile");
  set(u"lstfile\\shell\\open\\command", u"view %l -n %1 %l");
  // A command without a placeholder gets the argument appended in quotes, which are not doubled if
  // already there. When %1 is present it alone is replaced and %l stays as text; %l is filled in
  // only when there is no %1.
  const struct {
    const char16_t* path;
    const char16_t* argument;
    const char16_t* expected;
  } cases[] = {
      {u"a.txt", u"C:\\My Files\\a.txt", u"edit \"C:\\My Files\\a.txt\""},
      {u"a.txt", u"\"C:\\x.txt\"", u"edit \"C:\\x.txt\""},
      {u"b.lst", u"b.lst", u"view %l -n b.lst %l"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(GetShellOpenCommand(c.path, command, c.argument)) << Utf16ToUtf8(c.path);
    EXPECT_EQ(command, c.expected);
  }
  set(u"lstfile\\shell\\open\\command", u"view %l");
  EXPECT_TRUE(GetShellOpenCommand(u"b.lst", command, u"b.lst"));
  EXPECT_EQ(command, u"view b.lst");
  ResetRegistryForTests();
  unsetenv("VORN_REGISTRY_DIR");
  fs::remove_all(folder);
}

// The folder of temporary files the settings choose: only an existing
// folder, given a trailing backslash; empty goes back to the system's.
TEST(TemporaryFolder, OnlyAnExistingFolderIsChosen) {
  const std::u16string system = TemporaryFolderName();
  const fs::path folder = fs::temp_directory_path() / ("vorn-chosen-temp-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::u16string windows = HostToWindowsPath(folder.string());
  // A refused folder must leave the earlier choice in force, which the next line checks.
  EXPECT_FALSE(SetTemporaryFolderName(windows + u"\\nosuch"));
  EXPECT_EQ(TemporaryFolderName(), system);
  EXPECT_TRUE(SetTemporaryFolderName(windows));
  EXPECT_EQ(TemporaryFolderName(), windows + u"\\");
  const std::u16string made = MakeTempFileName(u"Tmp");
  EXPECT_EQ(made.rfind(windows + u"\\", 0), 0u) << Utf16ToUtf8(made);
  // The host's form of the name (as the settings file may hold it) counts too.
  EXPECT_TRUE(SetTemporaryFolderName(Utf8ToUtf16(folder.string())));
  EXPECT_EQ(TemporaryFolderName(), windows + u"\\");
  // Also serves as cleanup: the choice lasts beyond this test, so it is dropped before the folder
  // is deleted.
  EXPECT_TRUE(SetTemporaryFolderName(u""));
  EXPECT_EQ(TemporaryFolderName(), system);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vorn
