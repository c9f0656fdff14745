// The Timer object on the test clock: each tick of a running timer queues
// one onTimer call for the main loop (ticks do not coalesce), and a new
// timer takes the table entry, and so the timer id, that a destroyed one
// left free.
#include "engine/objects/timer_object.h"

#include <gtest/gtest.h>

#include "engine/interp/program_driver.h"
#include "engine/interp/task_queue.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "host/os/clock.h"
#include "host/os/message_queue.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Registers the task queue as notifier, so an onTimer call is queued there, and captures the
// output to show when it runs.
class TimerObjectTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterNotifier(&TaskQueue());
    RegisterOutputDevices(&capture_);
    // Time stands still until `AdvanceTestClock` moves it, which makes ticks exact. Messages left
    // by earlier tests are then dropped.
    UseTestClock(1000, 0);
    DiscardMainMessages();
  }
  void TearDown() override {
    // The variable outlives the command that made it, so its timer is released here, while the
    // queue and the output device are still registered.
    RunCommandLine(u"RELEASE tm_a");
    DiscardMainMessages();
    UseRealClock();
    RegisterOutputDevices(nullptr);
    RegisterNotifier(nullptr);
  }
  testing::CaptureOutput capture_;
};

TEST_F(TimerObjectTest, EachTickQueuesOneOnTimerCall) {
  RunCommandLine(u"tm_a = NEW Timer()");
  RunCommandLine(u"tm_a.onTimer = {; ?? 'tick '}");
  RunCommandLine(u"tm_a.interval = 0.5");
  RunCommandLine(u"tm_a.enabled = .T.");
  for (int tick = 0; tick < 2; ++tick) {
    // An interval of 0.5 seconds is 500 ms: nothing is due after 499, and one more millisecond
    // brings the tick.
    AdvanceTestClock(499);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    AdvanceTestClock(1);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    // Dispatching only queues the onTimer call. The output stays empty until
    // `DispatchMainMessages` runs both calls.
    DispatchMessageW(&m);
  }
  EXPECT_EQ(TaskQueue().Count(), 2u) << "two calls wait for the main loop";
  EXPECT_EQ(capture_.out, u"");
  EXPECT_FALSE(DispatchMainMessages());
  EXPECT_EQ(capture_.out, u"tick tick ");
  RunCommandLine(u"tm_a.enabled = .F.");
  // Ten intervals pass, so a timer still running would show.
  AdvanceTestClock(5000);
  DispatchMainMessages();
  EXPECT_EQ(capture_.out, u"tick tick ") << "a stopped timer ticks no more";
}

TEST_F(TimerObjectTest, ATickTakenBeforeItsTimerDiedDoesNothing) {
  RunCommandLine(u"tm_a = NEW Timer()");
  RunCommandLine(u"tm_a.onTimer = {; ?? 'tick '}");
  RunCommandLine(u"tm_a.interval = 0.5");
  RunCommandLine(u"tm_a.enabled = .T.");
  AdvanceTestClock(500);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  RunCommandLine(u"RELEASE tm_a");  // the last reference: the timer dies
  // The message was already taken from the queue, so destroying the timer could not withdraw it.
  // The dispatch must cope with an id that has no timer.
  DispatchMessageW(&m);
  EXPECT_EQ(TaskQueue().Count(), 0u);
  DispatchMainMessages();
  EXPECT_EQ(capture_.out, u"");
}

TEST_F(TimerObjectTest, ANewTimerTakesTheEntryADestroyedOneLeft) {
  ISupports* first = NewTimerObject();
  ISupports* second = NewTimerObject();
  ISupports* third = NewTimerObject();
  const int32_t freed = TimerOf(second)->TableIndex();
  // The freed entry lies between two live ones, so getting its index again shows reuse rather than
  // growth at the end.
  second->Release();
  ISupports* fourth = NewTimerObject();
  CTazraTimer* timer = TimerOf(fourth);
  EXPECT_EQ(timer->TableIndex(), freed);
  // The second argument tells setting (1) from reading (0); the calls with `(0, 0)` below only
  // read the state.
  EXPECT_EQ(timer->Enabled(1, 1), 1);
  EXPECT_EQ(timer->TimerId(), freed + 1) << "the timer id is the table index + 1";
  EXPECT_EQ(timer->Interval(0, 1), 0.0) << "an interval of 0 runs at the shortest elapse";
  EXPECT_EQ(timer->Enabled(0, 0), 1);
  EXPECT_EQ(timer->Interval(1e12, 1), 1e12) << "an elapse past 32 bits runs at the longest one";
  EXPECT_EQ(timer->Enabled(0, 0), 1);
  for (ISupports* object : {first, third, fourth}) object->Release();
}

}  // namespace
}  // namespace vorn
