// The Escape interrupt as a user meets it: pressed while a program loops,
// it ends the program back at the prompt with "Interrupted" on the status
// line; pressed while a command of the prompt runs it is reported in the
// error panel, whose answer Cancel ends the command; with ON ESCAPE
// stored that command runs instead. Also the inheritance of run contexts.
#include "engine/objects/run_escape.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/startup.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Escape is pressed at the n-th interrupt check.
struct EscapeApplication final : testing::TestApplication {
  int checksUntilEscape = -1;
  std::vector<std::u16string> interruptions;  // the panel's messages
  void InterruptCheck() override {
    if (checksUntilEscape > 0 && --checksUntilEscape == 0) ReturnToPrompt(1, 1);
  }
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    if (report.interruption) interruptions.emplace_back(report.message);
    return ErrorChoice::Cancel;
  }
};

class EscapeTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterOutputDevices(&devices_);
    RegisterApplicationServices(&app_);
    SetEngineRunning(true);
  }
  void TearDown() override {
    SetEngineRunning(false);
    SetOnEscapeRunner(nullptr);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
  }
  testing::ScratchFolder folder_{"escape", testing::ScratchFolder::kEnter};
  testing::CaptureOutput devices_;
  EscapeApplication app_;
};

TEST_F(EscapeTest, EscapeEndsARunningProgramAtThePrompt) {
  std::ofstream("loop.prg") << "FOR i = 1 TO 100000\n"
                               "NEXT\n"
                               "? 'never'\n";
  app_.checksUntilEscape = 50;
  EXPECT_THROW(RunProgramFile(u"loop"), CEndPromptException);
  EXPECT_EQ(devices_.out.find(u"never"), std::u16string::npos);
  EXPECT_EQ(devices_.status, u"Interrupted");
  EXPECT_TRUE(app_.boxes.empty()) << "no dialog: the program just ends";
  // The prompt works again afterwards.
  devices_.out.clear();
  app_.checksUntilEscape = -1;
  RunCommandLine(u"? 'again'");
  EXPECT_EQ(devices_.out, u"\nagain");
}

TEST_F(EscapeTest, AtThePromptEscapeIsReportedAndEndsTheCommand) {
  EXPECT_FALSE(IsProgramExecuting());
  EXPECT_THROW(ReturnToPrompt(1, 1), CEndPromptException);
  EXPECT_THROW(ReturnToPrompt(1, 0), CEndPromptException);
  ASSERT_EQ(app_.interruptions.size(), 2u);
  EXPECT_NE(app_.interruptions[0], app_.interruptions[1]) << "strings 20550 and 20551";
  // A loop typed at the prompt ends on the key.
  app_.checksUntilEscape = 50;
  EXPECT_THROW(RunCommandLine(u"FOR i = 1 TO 100000 ; NEXT"), CEndPromptException);
  EXPECT_EQ(app_.interruptions.size(), 3u);
}

int onEscapeKind = 0;
bool StoredOnEscape(int kind) {
  onEscapeKind = kind;
  return true;
}

TEST_F(EscapeTest, OnEscapeRunsInsteadWhetherOrNotAProgramRuns) {
  SetOnEscapeRunner(StoredOnEscape);
  EXPECT_EQ(ReturnToPrompt(1, 1), 0);
  EXPECT_EQ(onEscapeKind, 6);
  EXPECT_EQ(ReturnToPrompt(0, 1), 0);
  EXPECT_EQ(onEscapeKind, 11);
  EXPECT_TRUE(app_.boxes.empty());
  std::ofstream("loop2.prg") << "FOR i = 1 TO 100000\nNEXT\n? 'after'\n";
  app_.checksUntilEscape = 5;
  onEscapeKind = 0;
  RunProgramFile(u"loop2");
  EXPECT_EQ(onEscapeKind, 6) << "the stored command ran inside the program";
  EXPECT_NE(devices_.out.find(u"after"), std::u16string::npos) << "the program was not ended for it";
  EXPECT_TRUE(devices_.status.empty());
}

TEST(RunContexts, ANestedRecordInheritsAndUnlinkingRestores) {
  RunContext outer;
  PushRunContext(outer);
  outer.Set(RunFlag::NoMessageEcho);
  {
    RunContextScope inner;
    EXPECT_EQ(inner->flags[1], outer.flags[1]);
    inner->Set(RunFlag::Compiling);
    EXPECT_EQ(CurrentRunContext(), &*inner);
  }
  EXPECT_EQ(CurrentRunContext(), &outer);
  EXPECT_FALSE(outer.Has(RunFlag::Compiling));
  PopRunContext(outer);
}

}  // namespace
}  // namespace vorn
