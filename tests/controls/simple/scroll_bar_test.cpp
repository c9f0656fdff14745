// The ScrollBar's requests: every notification queues one apply message
// and leaves only the latest request pending, so that a burst of them
// moves the thumb once; the mouse hook is held while any bar has a window.
#include "controls/simple/scroll_bar.h"

#include "engine/services/schedule.h"
#include "forms/core/form_window.h"
#include "host/os/controls.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ScrollBarTest = FormFixture;

struct RunningBar {
  CDefFormWind* form;
  CPellanScrollBar* bar;
  explicit RunningBar(FormFixture& fixture) {
    form = fixture.RunningFormWindow(300, 200);
    bar = new CPellanScrollBar(form, -1);
    bar->CreateWindowIfNeeded();
  }
  ~RunningBar() { FormFixture::ReleaseFormWindow(form); }
};

TEST_F(ScrollBarTest, ABurstOfRequestsAppliesTheLatestOnce) {
  RunningBar t(*this);
  ASSERT_NE(t.bar->hwnd, nullptr);
  struct Case {
    int codes[3];
    int thumb;
    int32_t expected;
  };
  // clang-format off
  const Case cases[] = {
      {{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN},           0,  2},  // one step, not three
      {{SB_THUMBTRACK, SB_THUMBTRACK, SB_PAGEDOWN},       40, 3},  // the latest wins; a page moves by one
      {{SB_LINEDOWN, SB_THUMBTRACK, SB_ENDSCROLL},        60, 60}, // the end of a scroll is no request
      {{SB_BOTTOM, SB_ENDSCROLL, SB_ENDSCROLL},           0,  100},
      {{SB_LINEDOWN, SB_ENDSCROLL, SB_ENDSCROLL},         0,  100}, // past the range: nothing
      {{SB_TOP, SB_LINEUP, SB_LINEUP},                    0,  99},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (int code : c.codes) t.bar->QueueScrollRequest(code, c.thumb);
    for (int i = 0; i < 3; ++i) t.bar->ApplyPendingRequest();
    EXPECT_FALSE(t.bar->HasPendingRequest());
    EXPECT_EQ(t.bar->Position(), c.expected) << c.codes[0] << " " << c.codes[1] << " " << c.codes[2];
  }
}

// After a step fires onChange, what its handler queued runs (the
// notifier's RunAll); a request that moves nothing runs nothing.
TEST_F(ScrollBarTest, AStepRunsTheQueuedTasksAfterItsChange) {
  struct CountingSchedule final : DroppingSchedule {
    int runs = 0;
    void RunAll() override { ++runs; }
  } schedule;
  ITazraSchedule& before = GetNotifier();
  RegisterNotifier(&schedule);
  {
    RunningBar t(*this);
    t.bar->QueueScrollRequest(SB_LINEDOWN, 0);
    t.bar->ApplyPendingRequest();
    EXPECT_EQ(schedule.runs, 1);
    t.bar->QueueScrollRequest(SB_TOP, 0);
    t.bar->ApplyPendingRequest();
    t.bar->QueueScrollRequest(SB_LINEUP, 0);  // already at the top
    t.bar->ApplyPendingRequest();
    EXPECT_EQ(schedule.runs, 2);
  }
  RegisterNotifier(&before);
}

TEST_F(ScrollBarTest, TheMouseHookIsHeldWhileABarHasAWindow) {
  const int before = CPellanScrollBar::HookedWindowCount();
  {
    RunningBar t(*this);
    EXPECT_EQ(CPellanScrollBar::HookedWindowCount(), before + 1);
    t.bar->RangeMax(50, true);  // a new window: still one
    EXPECT_EQ(CPellanScrollBar::HookedWindowCount(), before + 1);
    EXPECT_EQ(t.bar->RangeMax(40000, true), kScrollBarRangeLimit);
  }
  EXPECT_EQ(CPellanScrollBar::HookedWindowCount(), before);
}

}  // namespace
}  // namespace vorn
