// The lock-retry wait: its status text names the table (a table lock), the
// record number (when given) and the holder, "another user" when none is
// known; it answers true once the lock tester finds the lock free.
#include "engine/interp/message_boxes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Busy for the first `busyTests` tests, free after.
struct CountingLock final : ILockTester {
  int busyTests = 0;
  int tests = 0;
  ISupports* QueryInterface(int id) override { return id == kIidLockTester ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  int Test(int) override { return ++tests <= busyTests ? 1 : 0; }
};

class RetryLockedTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterOutputDevices(&devices_); }
  void TearDown() override { RegisterOutputDevices(nullptr); }
  testing::CaptureOutput devices_;
};

TEST_F(RetryLockedTest, TheWaitNamesTableRecordAndHolder) {
  struct Case {
    int recordSwitch, recordNumber;
    const char16_t* holder;
    const char16_t* text;
  } cases[] = {
      {0, 0, u"", u"people.dbf is locked by another user. Waiting..."},
      {0, 0, u"ANN", u"people.dbf is locked by ANN. Waiting..."},
      {1, 0, u"", u"Locked by another user. Waiting for the lock to be released..."},
      {1, 7, u"ANN", u"Record 7 of people.dbf is locked by ANN. Waiting..."},
  };
  for (const Case& c : cases) {
    CountingLock lock;
    lock.busyTests = 1;
    devices_.status.clear();
    EXPECT_TRUE(AskRetryLocked(0, c.recordSwitch, c.recordNumber, u"people.dbf", c.holder, 9, &lock));
    EXPECT_EQ(devices_.status, c.text);
    EXPECT_EQ(lock.tests, 2);
  }
}

TEST_F(RetryLockedTest, AFreeLockEndsTheWaitAtOnceWithoutAText) {
  CountingLock lock;
  EXPECT_TRUE(AskRetryLocked(0, 1, 0, u"people.dbf", u"", 9, &lock));
  EXPECT_EQ(lock.tests, 1);
  EXPECT_TRUE(devices_.status.empty());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

std::vector<WebErrorDetails> written;
void KeepPage(const WebErrorDetails& details) { written.push_back(details); }

TEST(AppMessageBoxTest, AWebApplicationWritesTheTextIntoThePageAndAsksNobody) {
  written.clear();
  SetWebErrorPageWriter(&KeepPage);
  SetRunningAsRuntime(true);
  SetRunningAsWebApplication(true);
  EXPECT_EQ(AppMessageBox(u"The file cannot be opened.", u"VORN", kMbYesNo), kIdCancel);
  SetRunningAsWebApplication(false);
  SetRunningAsRuntime(false);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].number, kWebErrorTextNumber);
  EXPECT_EQ(written[0].message, u"The file cannot be opened.");
  EXPECT_TRUE(written[0].programName.empty() && written[0].line == 0);
  // Not a web application: the box, no page.
  AppMessageBox(u"Shown", u"VORN", kMbOk);
  EXPECT_EQ(written.size(), 1u);
  SetWebErrorPageWriter(nullptr);
}

}  // namespace
}  // namespace vorn
