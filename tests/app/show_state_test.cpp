// The show state over stand-in windows: the quiet flag keeps everything
// shown, state 0 hides the main frame alone, a state without the tool
// windows hides and disables the command window, and a hold is taken only
// from a hidden state and cleared by any later change.
#include <gtest/gtest.h>

#include "app/show_state.h"
#include "app/the_app.h"
#include "engine/objects/application_object.h"
#include "host/os/controls.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

ShellWindows standIns;
ShellWindows StandIns() { return standIns; }

class ShowStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandardControls();
    standIns.mainFrame = CreateWindowExW(0, u"Static", u"frame", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    standIns.commandWindow = CreateWindowExW(0, u"Static", u"command", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    shell.windows = StandIns;
  }
  void TearDown() override {
    DestroyWindow(standIns.mainFrame);
    DestroyWindow(standIns.commandWindow);
    InterfaceQuiet() = false;
  }
  CShell shell;
};

TEST_F(ShowStateTest, QuietFlagKeepsEverythingShown) {
  InterfaceQuiet() = true;
  for (int asked : {0, 1, 6, 9}) {
    EXPECT_EQ(shell.SetState(asked), 5) << asked;
    EXPECT_EQ(shell.state, 5) << asked;
  }
  EXPECT_TRUE(IsWindowVisible(standIns.mainFrame));
}

TEST_F(ShowStateTest, StatesSwitchTheFrameAndTheToolWindows) {
  EXPECT_EQ(shell.SetState(0), 5);
  EXPECT_FALSE(IsWindowVisible(standIns.mainFrame));
  EXPECT_TRUE(IsWindowVisible(standIns.commandWindow)) << "state 0 leaves the tool windows as they are";
  EXPECT_TRUE(IsWindowEnabled(standIns.commandWindow));
  EXPECT_EQ(shell.SetState(1), 0);
  EXPECT_TRUE(IsWindowVisible(standIns.mainFrame));
  EXPECT_FALSE(IsWindowVisible(standIns.commandWindow));
  EXPECT_FALSE(IsWindowEnabled(standIns.commandWindow));
  EXPECT_EQ(shell.SetState(5), 1);
  EXPECT_TRUE(IsWindowVisible(standIns.commandWindow));
  EXPECT_TRUE(IsWindowEnabled(standIns.commandWindow));
}

TEST_F(ShowStateTest, HoldNeedsAHiddenStateAndAnyChangeClearsIt) {
  shell.Hold(true);
  EXPECT_EQ(shell.state, 5);
  EXPECT_EQ(shell.holdFlag, 0);
  shell.SetState(6);
  shell.Hold(true);
  EXPECT_EQ(shell.state, 9);
  EXPECT_EQ(shell.holdFlag, 1);
  EXPECT_EQ(shell.savedState, 6);
  shell.SetState(5);
  EXPECT_EQ(shell.holdFlag, 0);
  shell.Hold(false);
  EXPECT_EQ(shell.state, 5) << "a cleared hold brings nothing back";
  // Hidden while forms run, but none runs: an update shows everything again.
  shell.SetState(6);
  shell.Update();
  EXPECT_EQ(shell.state, 5);
}

// While a line an ON command left waits for the main loop, the forms'
// reports change nothing; once it ran, the next report shows everything.
TEST_F(ShowStateTest, APendingLineHoldsOffTheFormsReports) {
  CTheApp app({});
  shell.SetState(6);
  app.pendingCommandLine = u"? 1";
  shell.Update();
  EXPECT_EQ(shell.state, 6);
  app.pendingCommandLine.clear();
  shell.Update();
  EXPECT_EQ(shell.state, 5);
}

}  // namespace
}  // namespace vorn
