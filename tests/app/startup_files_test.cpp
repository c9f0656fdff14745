// The files start-up looks for beside the program: the runtime stub that
// BUILD copies, and the help file of the loaded language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/engine_startup.h"
#include "app/help_file.h"
#include "engine/compiler/version_text.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/text.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Checks how the runtime stub and the help file are found, using real files in a scratch folder
// named after the process id. The registry directory lies inside that folder and is named by
// VORN_REGISTRY_DIR, so SetUp() sets the variable before it resets the registry, and TearDown()
// resets again before the folder goes. Windows() turns host paths into the form the tested
// functions take.
class StartupFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vorn-startup-files-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "registry");
    setenv("VORN_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
    ResetRegistryForTests();
  }
  void TearDown() override {
    ResetRegistryForTests();
    unsetenv("VORN_REGISTRY_DIR");
    fs::remove_all(folder_);
  }
  // The result ends in a backslash, so a file name can be appended directly.
  std::u16string Windows(const fs::path& path) { return HostToWindowsPath(path.string()) + u"\\"; }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tested code opens it.
  void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  fs::path folder_;
};

TEST_F(StartupFilesTest, RuntimeStubIsGenuineOnlyWithItsPrefix) {
  // The prefix is the first and third characters of the version text, skipping the one between,
  // followed by the notice.
  const std::string prefix = std::string{static_cast<char>(kProgramVersionText[0]),
                                         static_cast<char>(kProgramVersionText[2])} +
                             kRuntimeStubNotice;
  std::string otherVersion = prefix;
  // The row made from this holds only while the third character of the version text is not '9'.
  otherVersion[1] = '9';
  const struct {
    const char* what;
    std::string bytes;  // empty: no file
    int valid;
  } rows[] = {
      {"genuine", prefix + "#!/bin/sh\n", 1},
      {"exactly the prefix", prefix, 1},
      {"another version", otherVersion + "x", 0},
      {"another notice", prefix.substr(0, 2) + "VORN runtime program stuB", 0},
      {"shorter than the prefix", prefix.substr(0, 26), 0},
      {"missing", "", 0},
  };
  for (const auto& row : rows) {
    // Without this the "missing" row would find the file of the row before it.
    fs::remove(folder_ / "VORNstub.bin");
    if (!row.bytes.empty()) Write(folder_ / "VORNstub.bin", row.bytes);
    EXPECT_EQ(TestRuntimeStub(Windows(folder_)), row.valid) << row.what;
  }
}

TEST_F(StartupFilesTest, HelpFileOfTheLanguageFromTheRegistrysList) {
  fs::create_directory(folder_ / "help");
  Write(folder_ / "help" / "VORN_DE.HLP", "help");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\Help", &key), ERROR_SUCCESS);
  auto set = [key](const char16_t* name, DWORD type, std::u16string value) {
    // The size is in bytes and includes the terminating null: two for each UTF-16 unit.
    RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
  };
  std::u16string helpFolder = Windows(folder_ / "help");
  // The list holds folders without the closing backslash; HelpFileName() puts one in when it joins
  // the name.
  helpFolder.pop_back();
  set(u"VORN_EN.HLP", REG_SZ, helpFolder);  // listed, but not there
  set(u"VORN_DE.HLP", REG_SZ, helpFolder);
  set(u"VORN_FR.HLP", REG_EXPAND_SZ, helpFolder);
  RegCloseKey(key);

  const struct {
    const char16_t* code;
    bool found;
    const char16_t* pattern;
  } rows[] = {
      {u"FR", false, u"VORN_??.HLP"},
      {u"EN", false, u"VORN_??.HLP"},
      {u"de", true, u"VORN_DE.HLP"},
      {u"??", true, u"VORN_DE.HLP"},
  };
  for (const auto& row : rows) {
    std::u16string pattern = kHelpFilePattern;
    EXPECT_EQ(FindLanguageHelpFile(pattern, row.code), row.found) << Utf16ToUtf8(row.code);
    EXPECT_EQ(pattern, row.pattern) << Utf16ToUtf8(row.code);
  }
  std::u16string fixed = u"VORN_DE.HLP";  // once found, the name stays
  EXPECT_FALSE(FindLanguageHelpFile(fixed, u"EN"));
  EXPECT_EQ(fixed, u"VORN_DE.HLP");
  const std::u16string program = Windows(folder_);
  // A plain text value under the file's name gives the folder; otherwise the name is joined to the
  // program's folder, as for the unresolved pattern, which has no value in the list.
  EXPECT_EQ(HelpFileName(program, u"VORN_DE.HLP"), helpFolder + u"\\VORN_DE.HLP");
  EXPECT_EQ(HelpFileName(program, u"VORN_FR.HLP"), program + u"VORN_FR.HLP");  // not a plain text
  EXPECT_EQ(HelpFileName(program, u"VORN_??.HLP"), program + u"VORN_??.HLP");
}

}  // namespace
}  // namespace vorn
