// The terminal's error actions, end to end through a program: 4 reports the
// error's line on standard error, 2 writes the error log only, 5 both, 0
// neither (1 and 3 act as 0 and 2 without a web server); each run ends as
// after Cancel. The log entry holds the lines of the report, each ended by
// CR LF.
#include "programs/vorn/terminal_app.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class TerminalAppTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterOutputDevices(&devices_);
    RegisterApplicationServices(&app_);
    SetEngineRunning(true);
    app_.started = true;
  }
  void TearDown() override {
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
  }
  testing::ScratchFolder folder_{"terminal-app", testing::ScratchFolder::kEnter};
  testing::CaptureOutput devices_;
  TerminalApplication app_;
};

std::string FileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(TerminalAppTest, ErrorActionsReportLogBothOrNothing) {
  struct Case {
    int action;
    bool reported, logged;
  };
  std::ofstream("ord.prg") << "? 1\n? zz\n";
  for (const Case& c : std::vector<Case>{{0, false, false}, {1, false, false}, {2, false, true},
                                         {3, false, true}, {4, true, false}, {5, true, true}}) {
    SCOPED_TRACE("error action " + std::to_string(c.action));
    std::filesystem::remove("VornErr.log");
    app_.errorAction = c.action;
    app_.failed = false;
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(RunProgramFile(u"ord.prg"), CEndPromptException);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, c.reported ? "ord.prg(2): error 167 in ORD: Variable undefined:  ZZ\n" : "");
    EXPECT_EQ(std::filesystem::exists("VornErr.log"), c.logged);
  }
  // The entry of the last run: date and time, program, source file, routine,
  // line, error number, message, "--".
  std::vector<std::string> lines;
  const std::string log = FileText("VornErr.log");
  for (size_t at = 0, end; (end = log.find('\n', at)) != log.npos; at = end + 1) lines.push_back(log.substr(at, end - at));
  ASSERT_EQ(lines.size(), 8u) << log;
  EXPECT_FALSE(lines[0].empty());
  EXPECT_EQ(lines[1], "vorn");
  EXPECT_TRUE(lines[2].ends_with("ord.prg")) << lines[2];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
            (std::vector<std::string>{"ORD", "2", "167", "Variable undefined:  ZZ", "--"}));
  EXPECT_EQ(log.size(), log.rfind("--\n") + 3) << "nothing after the entry";
}

}  // namespace
}  // namespace vorn
