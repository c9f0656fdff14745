// The debugger's settings: the defaults of a missing file, the rectangle
// form, and a writer's value seen by later readers without the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "debugger/debugger_settings.h"
#include "host/os/text.h"

namespace vorn::debugger {
namespace {

TEST(DebuggerSettings, DefaultsRectanglesAndWriters) {
  const std::string folder = "/tmp/vorndebug-settings-" + std::to_string(getpid());
  const std::string file = folder + "/VORNDEBUG.INI";
  std::remove(file.c_str());
  ::mkdir(folder.c_str(), 0700);
  InitSettingsFileName(Utf8ToUtf16(file));
  ForgetDebuggerSettings();
  EXPECT_EQ(GetOptionsShowExceptions(), 1);
  EXPECT_EQ(GetBreakpointsSaveBreakpoints(), 1);
  EXPECT_EQ(GetOptionsVariablesThis(), 1);
  EXPECT_EQ(GetOptionsVariablesGlobals(), 1);
  EXPECT_EQ(GetOptionsVariablesSystem(), 0);
  EXPECT_EQ(GetToolbarsStackComponent(), 0);
  EXPECT_EQ(GetToolbarsStackComponentFloat(), 1);
  EXPECT_EQ(GetToolbarsVariableComponentDockable(), 1);
  EXPECT_FALSE(IsSetRect(GetDesktopPosition()));
  // A rectangle as four numbers.
  WriteSettingString(u"SourceWindow", u"Position", u"10 20 300 400");
  EXPECT_EQ(GetSourceWindowPosition(), (SettingRect{10, 20, 300, 400}));
  // A writer's value is kept: the file changed behind it is not read again.
  SetOptionsShowExceptions(0);
  WriteSettingInt(u"Options", u"ShowExceptions", 1);
  EXPECT_EQ(GetOptionsShowExceptions(), 0);
  ForgetDebuggerSettings();
  EXPECT_EQ(GetOptionsShowExceptions(), 1);
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
  InitSettingsFileName(u"");
}

}  // namespace
}  // namespace vorn::debugger
