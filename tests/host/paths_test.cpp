/*
 * Checks how Windows file names become host paths and back, and how the Win32-style file calls
 * behave on top of that mapping. The fixture makes a real folder with one small file, maps it as
 * drive T: and deletes it after the test, so expected host paths are built from that folder's
 * path. The first tests cover name mapping and the lookup that ignores case; the later ones open,
 * lock, search for and name files through T:. Failures are read from the last-error value right
 * after the failing call, before another call can replace it.
 */
#include "host/os/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/text.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A test folder mapped as drive T:, with "Dir/X.txt" on disk.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests in one process reuse
    // the same name, so TearDown must empty it before the next SetUp.
    root_ = fs::temp_directory_path() / ("vorn-paths-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Dir");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it, so
    // the four bytes are on disk before a test opens the file.
    std::ofstream(root_ / "Dir" / "X.txt") << "data";
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against an
    // unmapped T:.
    ASSERT_TRUE(SetDriveFolder(u'T', root_.string()));
  }
  void TearDown() override {
    SetDriveFolder(u'T', "");
    // Also removes what tests add, such as README or Late.txt, so the next test starts with X.txt
    // alone.
    fs::remove_all(root_);
  }
  fs::path root_;
};

// Mapping works on the name alone: rows 3 and 4 keep the spelling they were given although the
// disk has Dir/X.txt. In row 6 the "." is dropped and ".." takes b away, which leaves a/c.
TEST_F(PathsTest, WindowsNamesMapToHostPaths) {
  struct Case {
    std::u16string name;
    DWORD error;
    std::string host;  // "@" stands for the test folder
  };
  // name, error, host path                                          // row
  const Case cases[] = {
      {u"C:\\home\\x.dbf", 0, "/home/x.dbf"},                           // 1
      {u"c:/home/x.dbf", 0, "/home/x.dbf"},                             // 2
      {u"T:\\Dir\\X.TXT", 0, "@/Dir/X.TXT"},                            // 3
      {u"t:/dir\\x.txt", 0, "@/dir/x.txt"},                             // 4
      {u"T:\\..\\..\\etc", 0, "@/etc"},                                 // 5: never above the drive
      {u"T:\\a\\.\\b\\..\\c", 0, "@/a/c"},                              // 6
      {u"sub\\file.prg", 0, "sub/file.prg"},                            // 7: relative stays relative
      {u"Q:\\x", ERROR_PATH_NOT_FOUND, ""},                             // 8: drive not mapped
      {u"\\\\server\\share\\x", ERROR_BAD_NETPATH, ""},                 // 9
      {u"T:\\a|b", ERROR_INVALID_NAME, ""},                             // 10
      {u"T:\\a:b", ERROR_INVALID_NAME, ""},                             // 11
  };
  for (const Case& c : cases) {
    std::string out;
    const DWORD error = WindowsToHostPath(c.name, out);
    std::string want = c.host;
    // Row 6's "@/a/c" becomes the folder's path followed by "/a/c".
    if (!want.empty() && want[0] == '@') want = root_.string() + want.substr(1);
    EXPECT_EQ(error, c.error) << Utf16ToUtf8(c.name);
    // After an error the code is the whole answer; the content of out is not checked.
    if (!c.error) {
      EXPECT_EQ(out, want) << Utf16ToUtf8(c.name);
    }
  }
}

// The test folder also lies below the host root, which C: stands for, so the more specific drive
// T: has to win. The folder itself keeps a trailing backslash, and a relative path changes its
// separators but gains no drive.
TEST_F(PathsTest, HostPathsGoBackToTheDriveThatHoldsThem) {
  EXPECT_EQ(HostToWindowsPath("/home/x.dbf"), u"C:\\home\\x.dbf");
  EXPECT_EQ(HostToWindowsPath(root_.string() + "/Dir/X.txt"), u"T:\\Dir\\X.txt");
  EXPECT_EQ(HostToWindowsPath(root_.string()), u"T:\\");
  EXPECT_EQ(HostToWindowsPath("rel/a"), u"rel\\a");
}

TEST_F(PathsTest, LookupIgnoresCaseAndPrefersTheExactName) {
  // Neither DIR nor x.TXT is spelled like this on disk, so the folder and the file are both
  // matched without regard to case.
  EXPECT_EQ(ResolveWindowsPath(u"T:\\DIR\\x.TXT"), (root_ / "Dir" / "X.txt").string());
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\missing.txt"), "");
  // This needs a host file system that tells case apart. Until now x.txt would have led to X.txt;
  // from here each spelling must find its own file.
  std::ofstream(root_ / "Dir" / "x.txt") << "other";  // both spellings on disk
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\x.txt"), (root_ / "Dir" / "x.txt").string());
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\X.txt"), (root_ / "Dir" / "X.txt").string());
  // A new name keeps its spelling below the folder found regardless of case.
  EXPECT_EQ(ResolveWindowsPathForCreate(u"T:\\DIR\\New.dbf"), (root_ / "Dir" / "New.dbf").string());
  // Letters beyond ASCII fold too; names of another length never match.
  std::ofstream(root_ / "Dir" / "\xc3\xa9t\xc3\xa9.txt") << "summer";
  // The file name holds U+00E9 as the UTF-8 bytes C3 A9, while the lookup asks for the capital
  // U+00C9.
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\\u00c9T\u00c9.TXT"), (root_ / "Dir" / "\xc3\xa9t\xc3\xa9.txt").string());
  // Folding changes case but does not strip accents, so a plain E does not match.
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\ETE.TXT"), "");
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\X.TXTS"), "");
}

// Kept listings give the answers a fresh scan gives, and last no longer than
// their scope: a file made meanwhile is found once the scope has ended.
TEST_F(PathsTest, KeptFolderListingsAnswerAsAScanDoes) {
  std::ofstream(root_ / "Dir" / "\xc3\xa9t\xc3\xa9.txt") << "summer";
  const std::u16string names[] = {u"T:\\DIR\\x.TXT", u"T:\\Dir\\X.txt", u"T:\\dir\\missing.txt",
                                  u"T:\\DIR\\\u00c9T\u00c9.TXT", u"T:\\Dir\\ETE.TXT", u"T:\\NoDir\\a.txt"};
  // Answers taken before any listing is kept are the yardstick for the same lookups inside the
  // scope.
  std::vector<std::string> scanned;
  for (const std::u16string& name : names) scanned.push_back(ResolveWindowsPath(name));
  {
    const ScopedFolderListings listings;
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(ResolveWindowsPath(names[i]), scanned[i]) << i;
    {
      // Ending the inner scope must not end the outer one: LATE.TXT is still missed below, so the
      // outer listing is still in use.
      const ScopedFolderListings inner;
      EXPECT_EQ(ResolveWindowsPath(names[0]), scanned[0]);
    }
    EXPECT_EQ(ResolveWindowsPath(names[0]), scanned[0]);
    std::ofstream(root_ / "Dir" / "Late.txt") << "late";
    EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\Late.txt"), (root_ / "Dir" / "Late.txt").string());  // as written
    EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\LATE.TXT"), "");  // the kept listing predates it
  }
  EXPECT_EQ(ResolveWindowsPath(u"T:\\Dir\\LATE.TXT"), (root_ / "Dir" / "Late.txt").string());
}

TEST_F(PathsTest, CreateFileFindsTheFileWhateverItsCase) {
  // Both the folder and the file are spelled differently from the disk, so the open has to go
  // through the lookup.
  HANDLE h = CreateFileW(u"T:\\DIR\\X.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[8] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(h, buffer, 8, &read, nullptr));
  // The file has 4 bytes and the buffer 8, so the read is short; the string takes its length from
  // the count, not from a terminator.
  EXPECT_EQ(std::string(buffer, read), "data");
  EXPECT_TRUE(CloseHandle(h));
}

TEST_F(PathsTest, FileErrorsCarryTheWindowsNumbers) {
  struct Case {
    std::u16string name;
    DWORD disposition;
    DWORD error;
  };
  // name, disposition, last error                                   // row
  const Case cases[] = {
      {u"T:\\Dir\\none.txt", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},     // 1
      {u"T:\\NoDir\\none.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},   // 2
      {u"T:\\NoDir\\new.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},    // 3
      {u"T:\\Dir\\x.txt", CREATE_NEW, ERROR_FILE_EXISTS},              // 4
      {u"T:\\Dir", OPEN_EXISTING, ERROR_ACCESS_DENIED},                // 5: a folder
      {u"T:\\Dir\\*.txt", OPEN_EXISTING, ERROR_INVALID_NAME},          // 6
      {u"Q:\\x.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},             // 7
  };
  for (const Case& c : cases) {
    // Clears the code left by the previous row. Rows 2 and 3 expect the same error, so a stale
    // value could otherwise pass.
    SetLastError(0);
    // Rows 1 and 2 separate a missing file from a missing folder. Row 4 asks for x.txt while the
    // disk has X.txt, so CREATE_NEW must treat the two as one name.
    EXPECT_EQ(CreateFileW(c.name.c_str(), GENERIC_READ, 0, nullptr, c.disposition, 0, nullptr), INVALID_HANDLE_VALUE)
        << Utf16ToUtf8(c.name);
    EXPECT_EQ(GetLastError(), c.error) << Utf16ToUtf8(c.name);
  }
}

TEST_F(PathsTest, TwoExclusiveOpensGiveASharingViolation) {
  // Share mode 0 allows no second open, whatever access it asks for.
  HANDLE first = CreateFileW(u"T:\\Dir\\X.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // The other spelling shows that the conflict belongs to the file and not to the name used to
  // open it.
  EXPECT_EQ(CreateFileW(u"t:\\dir\\x.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(DeleteFileW(u"T:\\Dir\\X.txt"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Closing ends the exclusive hold; without it the shared opens below would fail too.
  CloseHandle(first);
  // Readers that share reading do not conflict; a writer then does.
  HANDLE a = CreateFileW(u"T:\\Dir\\X.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE b = CreateFileW(u"T:\\Dir\\X.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(a, INVALID_HANDLE_VALUE);
  EXPECT_NE(b, INVALID_HANDLE_VALUE);
  // The new handle would let others read, but a and b do not share writing, so its write access is
  // refused.
  EXPECT_EQ(CreateFileW(u"T:\\Dir\\X.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(PathsTest, ByteRangeLocksExcludeEachOther) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE a = CreateFileW(u"T:\\Dir\\X.txt", GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE b = CreateFileW(u"T:\\Dir\\X.txt", GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
  // Arguments are offset low and high, then length low and high, so a holds bytes 100 to 109. The
  // file is 4 bytes long: a range may lie past its end.
  ASSERT_TRUE(LockFile(a, 100, 0, 10, 0));
  EXPECT_FALSE(LockFile(b, 105, 0, 1, 0));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  EXPECT_TRUE(LockFile(b, 110, 0, 1, 0));  // adjacent, not overlapping
  // A lock belongs to the handle that took it, so b cannot release the range a holds.
  EXPECT_FALSE(UnlockFile(b, 100, 0, 10, 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_TRUE(UnlockFile(a, 100, 0, 10, 0));
  // Byte 105 was refused to b while a held it; the same request works once a has let go.
  EXPECT_TRUE(LockFile(b, 105, 0, 1, 0));
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(PathsTest, FindFirstFileMatchesWildcardsTheWindowsWay) {
  std::ofstream(root_ / "Dir" / "README") << "";
  std::ofstream(root_ / "Dir" / "b.PRG") << "";
  struct Case {
    std::u16string mask, name;
    bool match;
  };
  // mask, name, matches                 // row
  const Case cases[] = {
      {u"*.*", u"README", true},          // 1
      {u"*.", u"README", true},           // 2
      {u"*.", u"b.PRG", false},           // 3
      {u"*.prg", u"b.PRG", true},         // 4
      {u"?.prg", u"b.PRG", true},         // 5
      {u"??.prg", u"b.PRG", false},       // 6
      {u"readme.*", u"README", true},     // 7
      {u"x*", u"X.txt", true},            // 8
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.mask, c.name), c.match) << Utf16ToUtf8(c.mask) << " " << Utf16ToUtf8(c.name);
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"T:\\dir\\*.PRG", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"b.PRG");
  // b.PRG is the sole match, so the second step ends the search.
  EXPECT_FALSE(FindNextFileW(search, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(search));
  // A search without a match gives no handle, so there is nothing to close.
  EXPECT_EQ(FindFirstFileW(u"T:\\dir\\*.zzz", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(PathsTest, FullNamesAndTemporaryNames) {
  char16_t buffer[MAX_PATH];
  char16_t* part = nullptr;
  // The count leaves out the terminator, and part is set to point into buffer at the last
  // component.
  const DWORD n = GetFullPathNameW(u"T:\\Dir\\..\\Dir\\X.txt", MAX_PATH, buffer, &part);
  EXPECT_EQ(std::u16string(buffer, n), u"T:\\Dir\\X.txt");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(std::u16string(part), u"X.txt");
  // The name has 12 characters; with its terminator it needs 13, and 4 are offered.
  EXPECT_EQ(GetFullPathNameW(u"T:\\Dir\\X.txt", 4, buffer, nullptr), 13u);  // the size needed
  // A unique number of 0 asks the call to choose one and create the file. Of the prefix ZQVX the
  // first three characters are used.
  const UINT unique = GetTempFileNameW(u"T:\\Dir", u"ZQVX", 0, buffer);
  ASSERT_NE(unique, 0u);
  const std::u16string name(buffer);
  // Ten characters are the 7 of the folder with its backslash plus the 3 of the prefix.
  EXPECT_EQ(name.substr(0, 10), u"T:\\Dir\\ZQV");
  EXPECT_EQ(name.substr(name.size() - 4), u".TMP");
  EXPECT_NE(GetFileAttributesW(buffer), INVALID_FILE_ATTRIBUTES);  // made, exclusively
  EXPECT_EQ(GetFileAttributesW(u"T:\\Dir") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
}  // namespace vorn
