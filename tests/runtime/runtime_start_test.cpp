// The runtime's command line (a table of lines), the launcher's handle
// digits, the web application's marker and the launcher's notice.
#include "runtime/runtime_command_line.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/compiler/executable_builder.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "runtime/page_file_system.h"
#include "runtime/runtime_start.h"

namespace vorn {
namespace {

struct LineCase {
  const char* line;
  const char16_t* folder;  // the settings folder, "" for none; "*" the test folder
  int pipe, window, page;
  bool crash, web, launcher;
  uint32_t handle;
  const char16_t* program;  // empty: none named
  const char* rest;         // what is left for the arguments
};

class RuntimeCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("vornrun_line_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "app");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(RuntimeCommandLine, SwitchesProgramAndRest) {
  const std::u16string app = HostToWindowsPath((dir_ / "app").string());
  const std::u16string slashed = app + u"\\";
  const std::string a = Utf16ToUtf8(app);
  const std::vector<LineCase> cases = {
      {"myapp a b", u"", 0, -1, -1, true, false, false, 0, u"myapp", " a b"},
      // The folder directly after the letter, with or without its backslash.
      {"-c@ myapp", u"*", 0, -1, -1, true, false, false, 0, u"myapp", ""},
      {"-C@\\ myapp", u"*", 0, -1, -1, true, false, false, 0, u"myapp", ""},
      // A folder that does not exist is passed over; a blank leaves it empty
      // and the folder becomes the program.
      {"-C/no/such/folder myapp", u"", 0, -1, -1, true, false, false, 0, u"myapp", ""},
      {"-C c:\\app x", u"", 0, -1, -1, true, false, false, 0, u"c:\\app", " x"},
      {"-PN3 -PW7 -PR2 myapp", u"", 3, 7, 2, true, false, false, 0, u"myapp", ""},
      // No digits fix the window all the same.
      {"-PW myapp", u"", 0, 0, -1, true, false, false, 0, u"myapp", ""},
      {"-pw-5 myapp", u"", 0, -5, -1, true, false, false, 0, u"myapp", ""},
      {"-PZmyapp", u"", 0, -1, -1, true, false, false, 0, u"myapp", ""},
      {"-X -U -W myapp", u"", 0, -1, -1, false, true, false, 0, u"myapp", ""},
      // The launcher's window: no program is named, the rest stays.
      {"-h@0000ABCD more", u"", 0, -1, -1, true, false, true, 0xABCD, u"", "more"},
      {"-h@0000abcd", u"", 0, -1, -1, true, false, true, 0, u"", ""},
      // An upper-case H is no launcher switch: the scan stops there.
      {"-H@0000ABCD myapp", u"", 0, -1, -1, true, false, false, 0, u"", "-H@0000ABCD myapp"},
      {"-X -Q myapp", u"", 0, -1, -1, false, false, false, 0, u"", "-Q myapp"},
      // Quoted names are taken whole; an unclosed quote runs to the blank.
      {"\"my app.exe\" one", u"", 0, -1, -1, true, false, false, 0, u"my app.exe", " one"},
      {"'my app' one", u"", 0, -1, -1, true, false, false, 0, u"my app", " one"},
      {"\"my app one", u"", 0, -1, -1, true, false, false, 0, u"\"my", " app one"},
      {"-X", u"", 0, -1, -1, false, false, false, 0, u"", ""},
  };
  for (const LineCase& c : cases) {
    std::string text = c.line;
    if (size_t at = text.find('@'); at != std::string::npos && text[at - 1] != 'h' && text[at - 1] != 'H')
      text.replace(at, 1, a);
    const std::u16string line = Utf8ToUtf16(text);
    RuntimeSwitches s;
    const size_t rest = ParseRuntimeStartupSwitches(line, s);
    const std::u16string folder = std::u16string_view(c.folder) == u"*" ? slashed : c.folder;
    EXPECT_EQ(folder, s.settingsFolder) << c.line;
    EXPECT_EQ(c.pipe, s.pipeNumber) << c.line;
    EXPECT_EQ(c.window, s.windowMode) << c.line;
    EXPECT_EQ(c.page, s.pageRequest) << c.line;
    EXPECT_EQ(c.crash, s.crashTrapping) << c.line;
    EXPECT_EQ(c.web, s.web) << c.line;
    EXPECT_EQ(c.launcher, s.hasLauncher) << c.line;
    if (c.launcher && c.handle == 0xABCD) {
      EXPECT_EQ(0xABCDu, s.launcher) << c.line;
    }
    EXPECT_EQ(std::u16string(c.program), s.programName) << c.line;
    EXPECT_EQ(*c.program != 0, s.programNamed) << c.line;
    EXPECT_EQ(Utf8ToUtf16(c.rest), line.substr(rest)) << c.line;
  }
}

TEST(RuntimeLauncherHandle, DigitsAsTheLauncherWritesThem) {
  EXPECT_EQ(0x0000ABCDu, ParseLauncherHandle(u"0000ABCD"));
  EXPECT_EQ(0x12345678u, ParseLauncherHandle(u"12345678"));
  // Lower-case letters are not their hexadecimal values: 'a' adds 42.
  EXPECT_EQ(42u * 16 * 16 * 16 + 43u * 16 * 16 + 44u * 16 + 45u, ParseLauncherHandle(u"0000abcd"));
}

TEST(RuntimeCommandWords, ArgumentsStayTheWordsGiven) {
  const CommandWords words({u"-X", u"my app.exe", u"a", u"b c; \"d\""});
  EXPECT_EQ(u"-X \"my app.exe\" a \"b c; \"d\"\"", words.line);
  RuntimeSwitches s;
  const size_t rest = ParseRuntimeStartupSwitches(words.line, s);
  EXPECT_EQ(u"my app.exe", s.programName);
  EXPECT_EQ((std::vector<std::u16string>{u"a", u"b c; \"d\""}), words.From(rest));
  // A switch the scan stops inside leaves the rest of its word.
  const CommandWords cut({u"-PZx", u"y"});
  RuntimeSwitches t;
  EXPECT_EQ((std::vector<std::u16string>{u"y"}), cut.From(ParseRuntimeStartupSwitches(cut.line, t)));
  EXPECT_EQ(u"x", t.programName);
}

TEST(RuntimeStartCommand, QuotesEachWordAsQel) {
  EXPECT_EQ(u"DO ('app.pro')", *MakeRuntimeStartCommand(u"app.pro", {}));
  EXPECT_EQ(u"DO ('app.pro') WITH 'a','b \"c\"',\"it's\"",
            *MakeRuntimeStartCommand(u"app.pro", {u"a", u"b \"c\"", u"it's"}));
  EXPECT_FALSE(MakeRuntimeStartCommand(u"app.pro", {u"'\"]"}));
}

TEST(RuntimeWebMarker, TwoMarkersMakeAWebApplication) {
  auto count = [](const std::string& text) {
    return CountWebMarkers(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  };
  EXPECT_EQ(0, count("IsNotAWebApp IsNotAWebApp"));
  EXPECT_EQ(1, count("xx Is   AWebApp IsNotAWebApp"));
  EXPECT_EQ(2, count("Is   AWebApp Is   AWebApp"));
  // The scan goes on 13 bytes after a place: one that begins inside them is not counted.
  EXPECT_EQ(1, count("Is   AWebApIs   AWebApp"));
  EXPECT_EQ(2, count("Is   AWebApp.Is   AWebApp"));
}

class RuntimeLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandardControls();
    dir_ = std::filesystem::temp_directory_path() / ("vornrun_launch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // An application file: `front` as its launcher, then one archived program.
  std::string Build(const std::string& front) {
    const std::string program = (dir_ / "main.pro").string();
    std::ofstream(program, std::ios::binary) << std::string("\x3A\x16\xAB\x00 program", 13);
    const std::string exe = (dir_ / "app.exe").string();
    std::ofstream(exe, std::ios::binary) << front;
    AppendArchive(Utf8ToUtf16(exe), {Utf8ToUtf16(program)}, false);
    return exe;
  }
  static int Notices(HWND window) {
    int n = 0;
    MSG m;
    while (PeekMessageW(&m, window, kMsgLauncherNotice, kMsgLauncherNotice, PM_REMOVE)) ++n;
    return n;
  }
  std::filesystem::path dir_;
};

TEST_F(RuntimeLauncher, WebMarkersInTheLaunchersWindow) {
  std::string front(0x6200 + 0x100, '\0');
  front += "Is   AWebApp";
  front.resize(0x6200 + 0x110, '\0');
  const std::string once = front + std::string(0x100, '\0');
  front += "Is   AWebApp";
  CPageFileSystem archive;
  ASSERT_EQ(0, archive.Open(Build(front), true));
  EXPECT_TRUE(archive.WebMarked());
  ASSERT_EQ(0, archive.Open(Build(front), false)) << "-W: no scan";
  EXPECT_FALSE(archive.WebMarked());
  ASSERT_EQ(0, archive.Open(Build(once), true));
  EXPECT_FALSE(archive.WebMarked());
  // Before the window, and a file too short to reach it.
  ASSERT_EQ(0, archive.Open(Build("Is   AWebApp Is   AWebApp"), true));
  EXPECT_FALSE(archive.WebMarked());
}

TEST_F(RuntimeLauncher, ToldOnceAtTheStartOrAtTheEnd) {
  const std::string exe = Build("#!");
  const std::u16string name = HostToWindowsPath(exe);
  HWND window = CreateWindowExW(0, u"Static", name.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  RuntimeSwitches switches;
  switches.hasLauncher = true;
  switches.launcher = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
  {
    CPageFileSystem archive;
    const std::string path = RuntimeApplicationPath(switches, archive);
    EXPECT_EQ(std::filesystem::path(exe), std::filesystem::path(path)) << "the window's text names the application";
    ASSERT_EQ(0, archive.Open(path));
    EXPECT_TRUE(archive.LauncherAlive());
    archive.NotifyLauncher();
    archive.NotifyLauncher();
    archive.Close();
    archive.Close();
    EXPECT_EQ(1, Notices(window));
  }
  {
    CPageFileSystem archive;
    ASSERT_EQ(0, archive.Open(RuntimeApplicationPath(switches, archive)));
    EXPECT_EQ(0, Notices(window));
  }
  EXPECT_EQ(1, Notices(window)) << "the archive's end tells a launcher not told yet";
  DestroyWindow(window);
  CPageFileSystem gone;
  EXPECT_TRUE(RuntimeApplicationPath(switches, gone).empty()) << "a launcher that is gone names nothing";
}

}  // namespace
}  // namespace vorn
