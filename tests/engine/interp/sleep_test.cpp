// SLEEP on the test clock: the longest pause is taken in poll slices and
// the clock moves by exactly that much; out-of-range pauses are refused.
#include <gtest/gtest.h>

#include "engine/interp/exceptions.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "host/os/clock.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class SleepTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterOutputDevices(&capture_);
    UseTestClock(1000, 0);
  }
  void TearDown() override {
    UseRealClock();
    RegisterOutputDevices(nullptr);
  }
  testing::CaptureOutput capture_;
};

TEST_F(SleepTest, TheLongestPauseRunsOnTheClock) {
  const DWORD start = GetTickCount();
  RunCommandLine(u"SLEEP 65000");
  EXPECT_EQ(TicksSince(start), 65000000u);
}

TEST_F(SleepTest, PausesOutOfRangeAreRefused) {
  for (const char16_t* line : {u"SLEEP 65001", u"SLEEP -1", u"SLEEP 0.0005", u"SLEEP UNTIL '25:99'"}) {
    const DWORD start = GetTickCount();
    try {
      RunCommandLine(line);
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 192);
    }
    EXPECT_EQ(TicksSince(start), 0u);
  }
}

}  // namespace
}  // namespace vorn
