// The error panel: which ways on it offers for a report, and its answer as
// the engine's choice, the panel run headless by the modal script.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/exit_panel.h"
#include "host/framework/win_app.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "tests/engine/test_support.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

struct ExitPanelFixture : ::testing::Test {
  testing::ScratchFolder folder{"exit-panel"};
  std::u16string file;
  void SetUp() override {
    file = HostToWindowsPath(folder.Write("exit_panel_test.prg", "? 1\n"));
    ClearModalAnswers();
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    SetCurrentResourceHandle(library);
  }
  HMODULE library = nullptr;
  void TearDown() override {
    SetCurrentResourceHandle(nullptr);
    if (library) FreeLibrary(library);
    ClearModalAnswers();
  }
};

TEST_F(ExitPanelFixture, TheWaysOnThatCanWork) {
  const struct {
    unsigned number;
    bool compiling, fileExists;
    bool fix, ignore, suspend, debug;
  } rows[] = {
      {163, false, true, true, true, true, true},
      {107, false, true, false, false, false, false},  // error 107: only Cancel
      {22, false, true, true, false, false, false},
      {292, false, true, true, false, true, false},
      {163, true, true, true, true, false, false},     // while compiling: no Suspend, no Debug
      {163, false, false, false, true, true, false},   // no source file: no Fix, no Debug
  };
  for (const auto& row : rows) {
    ErrorReport report;
    report.number = row.number;
    report.compiling = row.compiling;
    report.file = row.fileExists ? file : u"C:\\no\\such.prg";
    EXPECT_EQ(CExitPanel::CanFix(report), row.fix) << row.number;
    EXPECT_EQ(CExitPanel::CanIgnore(report), row.ignore) << row.number;
    EXPECT_EQ(CExitPanel::CanSuspend(report), row.suspend) << row.number;
    EXPECT_EQ(CExitPanel::CanDebug(report), row.debug) << row.number;
  }
}

TEST_F(ExitPanelFixture, ItsButtonIsTheEnginesChoice) {
  ErrorReport report;
  report.number = 163;
  report.message = u"Data type mismatch.";
  report.file = file;
  report.routine = u"MAIN";
  report.line = 3;
  EXPECT_EQ(ErrorChoiceOfButton(kPanelFix), ErrorChoice::Fix);
  EXPECT_EQ(ErrorChoiceOfButton(kPanelSuspend), ErrorChoice::Suspend);
  EXPECT_EQ(ErrorChoiceOfButton(kPanelDebug), ErrorChoice::Debug);
  PushModalAnswer(u"dialog 5");
  EXPECT_EQ(ErrorChoiceOfButton(RunExitPanel(report, nullptr)), ErrorChoice::Ignore);
  PushModalAnswer(u"cancel");
  EXPECT_EQ(ErrorChoiceOfButton(RunExitPanel(report, nullptr)), ErrorChoice::Cancel);
  // Without the environment's editor (its fix) and suspend loop, Fix and
  // Suspend are disabled: a press of one is refused and the panel waits for
  // the next. Debug hands the run to the debugger.
  for (const char16_t* refused : {u"dialog 105", u"dialog 106"}) {
    PushModalAnswer(refused);
    PushModalAnswer(u"dialog 5");
    EXPECT_EQ(ErrorChoiceOfButton(RunExitPanel(report, nullptr)), ErrorChoice::Ignore) << Utf16ToUtf8(refused);
  }
  PushModalAnswer(u"dialog 107");
  EXPECT_EQ(ErrorChoiceOfButton(RunExitPanel(report, nullptr)), ErrorChoice::Debug);
}

TEST_F(ExitPanelFixture, AFileNameOf80CharactersShowsAsItsNamePart) {
  ErrorReport report;
  report.number = 163;
  report.message = u"Data type mismatch.";
  report.file = u"C:\\" + std::u16string(68, u'f') + u"\\main.prg";
  ASSERT_EQ(report.file.size(), 80u);
  report.routine = u"MAIN";
  report.line = 3;
  PushModalAnswer(u"cancel");
  ::testing::internal::CaptureStderr();
  RunExitPanel(report, nullptr);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("main.prg"), std::string::npos) << told;
  EXPECT_EQ(told.find("ffff"), std::string::npos) << told;
}

// The panel as the user sees it: the message, the file, the routine and
// the line, and the ways on (error 107 leaves only Cancel enabled).
TEST_F(ExitPanelFixture, ThePanelsPicture) {
  ErrorReport report;
  report.number = 107;
  report.message = u"Operation not supported during transaction.";
  report.file = u"C:\\work\\orders.prg";
  report.routine = u"POST";
  report.line = 42;
  testing_pictures::ExpectPictureMatchesGolden(
      [&](const std::string& path) {
        const std::string shots = folder.Text() + "/shots";
        std::filesystem::create_directories(shots);
        setenv("VORN_SNAPSHOTS", shots.c_str(), 1);
        PushModalAnswer(u"cancel");
        ::testing::internal::CaptureStderr();
        RunExitPanel(report, nullptr);
        ::testing::internal::GetCapturedStderr();
        unsetenv("VORN_SNAPSHOTS");
        std::error_code error;
        std::filesystem::copy_file(shots + "/dialog-1.png", path, std::filesystem::copy_options::overwrite_existing,
                                   error);
        return !error;
      },
      APP_GOLDEN, "error_panel");
}

}  // namespace
}  // namespace vorn
