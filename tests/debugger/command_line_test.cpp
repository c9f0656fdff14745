// The debugger's start-up decisions: the switches of its command line, the
// settings file they choose, the language library it finds and the pipe
// and semaphore names of a number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "debugger/debugger_app.h"
#include "debugger/zqv_comm.h"
#include "host/os/paths.h"

namespace vorn::debugger {
namespace {

TEST(DebuggerCommandLine, Switches) {
  struct Case {
    const char16_t* line;
    bool attach;
    int32_t pipe;
    const char16_t* folder;
    const char16_t* program;
  } cases[] = {
      {u"", false, 0, u"", u""},
      {u"-d1234", true, 1234, u"", u""},
      {u"-D 77", true, 77, u"", u""},
      // After a blank before the number no further switch is read.
      {u"-d 77 -Fprog", true, 77, u"", u""},
      {u"-d5 -Fprog", true, 5, u"", u"prog.prg"},
      {u"  -Cc:\\dbg\\ -Fprog", false, 0, u"c:\\dbg\\", u"prog.prg"},
      {u"-fprog.txt", false, 0, u"", u"prog.txt"},
      {u"-Fdir.x\\prog", false, 0, u"", u"dir.x\\prog.prg"},
      // Another letter ends the switches.
      {u"-X -d3", false, 0, u"", u""},
      // The number is read to at most 20 characters.
      {u"-d0000000000000000000012", true, 0, u"", u""},
  };
  for (const Case& c : cases) {
    const DebuggerCommandLine got = ParseDebuggerCommandLine(c.line);
    SCOPED_TRACE(std::string(got.programFile.begin(), got.programFile.end()));
    EXPECT_EQ(got.attach, c.attach);
    EXPECT_EQ(got.pipeNumber, c.pipe);
    EXPECT_EQ(got.settingsFolder, c.folder);
    EXPECT_EQ(got.programFile, c.program);
  }
  // A program file name is cut at 259 characters (and then has no extension).
  std::u16string longName(u"-F");
  longName.append(300, u'a').append(u".prg");
  std::u16string cut(259, u'a');
  cut.append(u".prg");
  EXPECT_EQ(ParseDebuggerCommandLine(longName).programFile, cut);
}

TEST(DebuggerCommandLine, SettingsFile) {
  EXPECT_EQ(DebuggerSettingsFile(u"c:\\dbg\\", u"c:\\prog\\"), u"c:\\dbg\\VORNDEBUG.INI");
  // A folder without its separator still names the folder.
  EXPECT_EQ(DebuggerSettingsFile(u"c:\\dbg", u"c:\\prog\\"), u"c:\\dbg\\VORNDEBUG.INI");
  EXPECT_EQ(DebuggerSettingsFile(u"", u"c:\\prog\\"), u"c:\\prog\\VORNDEBUG.INI");
}

TEST(DebuggerLanguageLibrary, TheCodesAreTriedInTheirOrder) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vorn-debugger-language-" + std::to_string(::getpid()));
  const std::u16string windowsFolder = HostToWindowsPath((folder / "").string());
  auto install = [&](std::initializer_list<const char*> names) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : names) std::ofstream(folder / name) << "x";
  };
  // One primitive step: the letters at the offset, either case, or any file.
  install({"vornd_en.dll", "VORND_IT.DLL"});
  std::u16string found;
  EXPECT_TRUE(FindLanguageFile(windowsFolder + u"VORND_??.DLL", 6, u"it", false, found));
  EXPECT_EQ(found, windowsFolder + u"VORND_IT.DLL");
  EXPECT_FALSE(FindLanguageFile(windowsFolder + u"VORND_??.DLL", 6, u"DE", false, found));
  EXPECT_TRUE(FindLanguageFile(windowsFolder + u"VORND_??.DLL", 6, u"", true, found));
  EXPECT_NE(found.find(u"VORND_"), std::u16string::npos);

  struct Case {
    std::initializer_list<const char*> installed;
    const char* setting;  // [CommandSettings] Language of VORN.INI, null: no file
    const char16_t* user;
    const char16_t* language;  // the one found, null: none
  } cases[] = {
      {{"VORND_EN.DLL", "VORND_IT.DLL"}, "IT", u"ENU", u"IT"},
      {{"VORND_EN.DLL", "VORND_IT.DLL"}, "ITA", u"ENU", u"EN"},  // three letters: not read
      {{"VORND_EN.DLL", "VORND_JA.DLL"}, nullptr, u"JPN", u"JA"},
      {{"VORND_EN.DLL"}, "DE", u"FRA", u"EN"},
      {{"VORND_FR.DLL"}, nullptr, u"DEU", u"FR"},  // any installed one, its letters
      {{"VORN_EN.DLL"}, nullptr, u"ENU", nullptr},
  };
  for (const Case& c : cases) {
    install(c.installed);
    LanguageFileSearch search;
    search.programFolder = windowsFolder;
    if (c.setting) {
      std::ofstream(folder / "VORN.INI") << "[CommandSettings]\nLanguage=" << c.setting << "\n";
      search.settingsFile = windowsFolder + u"VORN.INI";
    }
    search.section = u"CommandSettings";
    search.key = u"Language";
    search.pattern = u"VORND_??.DLL";
    search.userLanguage = c.user;
    std::u16string file, language;
    SCOPED_TRACE(*c.installed.begin());
    EXPECT_EQ(FindLanguageLibrary(search, file, &language), c.language != nullptr);
    if (c.language) {
      EXPECT_EQ(language, c.language);
      EXPECT_EQ(file, windowsFolder + u"VORND_" + c.language + u".DLL");
    }
  }
  fs::remove_all(folder);
}

TEST(DebuggerPipe, Names) {
  struct Case {
    bool attach;
    int32_t number;
    const char16_t* pipe;
    const char16_t* semaphore;
  } cases[] = {
      {false, 0, u"\\\\.\\pipe\\DEBUGGER", u"DebuggerSemaphore0"},
      {true, 0, u"\\\\.\\pipe\\DEBUGGER", u"DebuggerSemaphore0"},
      {true, 1234, u"\\\\.\\pipe\\DEBUGGER1234", u"DebuggerSemaphore1234"},
  };
  for (const Case& c : cases) {
    CZqvComm comm;
    std::u16string name;
    comm.Start(false, -1);  // only the machine list
    ASSERT_TRUE(comm.BuildPipeName(c.number, name, c.attach));
    EXPECT_EQ(name, c.pipe);
    EXPECT_EQ(comm.SemaphoreName(), c.semaphore);
  }
}

}  // namespace
}  // namespace vorn::debugger
