// Record filters on a work area's cursor: the NEXT count and WHILE answers
// of the filter callback, and which parts of a FOR condition the engine
// evaluates itself (the callback counter tells); the locks of a shared table
// against another holder.
#include "data/workarea/record_filter.h"

#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "data_fixture.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/program_driver.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"
#include "vxe/file_io.h"
#include "vxe/layers.h"
#include "host/os/system_info.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vorn::data {
namespace {

class RecordFilterTest : public ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    TableOpenRequest request;
    request.tableName = u"people.dbf";
    request.tableKind = 1;
    UseTable(0, request, OpenFlags());
    driver_ = CurrentWorkAreaSet().DriverOf(0);
    ASSERT_NE(driver_, nullptr);
  }
  virtual uint16_t OpenFlags() const { return kOpenExclusive; }
  void TearDown() override {
    CloseWorkArea(0);
    ProgramDataTest::TearDown();
  }
  // The callback calls a command line makes.
  uint64_t CallbacksOf(std::u16string_view line, std::u16string* output = nullptr) {
    const uint64_t before = FilterCallbackCount();
    const std::u16string out = Run(line);
    if (output) *output = out;
    return FilterCallbackCount() - before;
  }
  // An engine move and what the filter answered it.
  vxe::Result Move(bool forward) {
    const vxe::CursorHandle c = driver_->EngineCursor();
    return forward ? vxe::GetNext(c, false, nullptr, nullptr) : vxe::GetPrior(c, false, nullptr, nullptr);
  }
  CFenwaDriver* driver_ = nullptr;
};

TEST_F(RecordFilterTest, ANextCountPassesTheCurrentRecordFreeAndStopsAfterItsLast) {
  driver_->GoToRecord(1, 0);
  ScanState state;
  {
    CFilter next(1, 3);
    next.Install(*driver_, state);
    EXPECT_EQ(Move(true), 0);  // record 2
    EXPECT_FALSE(state.endFlag);
    EXPECT_EQ(Move(true), 0);  // record 3, the last the count allows
    EXPECT_TRUE(state.endFlag);
    EXPECT_EQ(state.stopReason, 4);
    EXPECT_EQ(state.stopRecord, 3u);
    // The same record offered again passes again; a new one stops the scan.
    ASSERT_EQ(vxe::SetToRecordNo(driver_->EngineCursor(), 2), 0);
    EXPECT_EQ(Move(true), 0);
    EXPECT_EQ(state.lastAnswer, vxe::kFilterPass);
    EXPECT_EQ(Move(false), vxe::kBeginOfFile);  // record 2 is new to the count
    EXPECT_EQ(state.lastAnswer, vxe::kFilterStop);
  }
  driver_->GoToRecord(1, 0);
  state = ScanState{};
  {
    CFilter next(1, 1);
    next.Install(*driver_, state);
    EXPECT_EQ(Move(true), vxe::kEndOfFile);
    EXPECT_EQ(state.lastAnswer, vxe::kFilterStop);
    EXPECT_EQ(state.stopReason, 4);
  }
  // The filters are gone with their objects.
  std::vector<vxe::FilterDesc> left;
  ASSERT_EQ(vxe::ListFilters(driver_->EngineCursor(), left), 0);
  EXPECT_TRUE(left.empty());
}

TEST_F(RecordFilterTest, AWhileTurningFalseStopsTheScanOnThatRecord) {
  driver_->GoToRecord(1, 0);
  ScanState state;
  ConditionCode text;
  text.text = u"age < 40";
  CFilter w(CFilter::kWhile, 1, text);
  w.Install(*driver_, state);
  EXPECT_FALSE(w.HasTree());
  EXPECT_EQ(Move(true), vxe::kEndOfFile);
  EXPECT_EQ(state.lastAnswer, vxe::kFilterStop);
  EXPECT_EQ(state.stopReason, 64);
  EXPECT_EQ(state.stopRecord, 2u);
}

TEST_F(RecordFilterTest, TheEngineEvaluatesWhatItCanAndTheCallbackTheRest) {
  struct Case {
    const char16_t* line;
    bool callbacks;
    const char16_t* output;
  } cases[] = {
      {u"COUNT FOR age > 30 TO n", false, u"\n         2"},
      {u"COUNT FOR 30 < age .AND. .NOT. age = 42 TO n", false, u"\n         1"},
      {u"COUNT FOR age > 0 .AND. (age > 0 .AND. (age > 0 .AND. age < 40)) TO n", false, u"\n         2"},
      // "=" on texts depends on SET EXACT: never the engine's.
      {u"COUNT FOR name = \"B\" TO n", true, u"\n         1"},
      {u"COUNT FOR UPPER(name) == \"CID\" TO n", true, u"\n         1"},
  };
  Run(u"SET EXACT OFF");
  for (const Case& c : cases) {
    std::u16string out;
    const uint64_t calls = CallbacksOf(std::u16string(c.line) + u"; ? n", &out);
    EXPECT_EQ(calls > 0, c.callbacks) << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    EXPECT_EQ(out, c.output);
  }
  // Split: the engine keeps age > 30; the callback sees only BOB (ANN is the
  // starting record, which the scope tests itself; CID fails the tree).
  std::u16string out;
  EXPECT_EQ(CallbacksOf(u"COUNT FOR age > 30 .AND. LEFT(name, 1) = \"B\" TO n; ? n", &out), 1u);
  EXPECT_EQ(out, u"\n         1");
  // The 18th operand held at once stops the translation: all through the callback.
  std::u16string deep = u"age > 0";
  for (int i = 1; i <= 18; ++i) deep = u"age > " + std::u16string(1, u'0') + u" .AND. (" + deep + u")";
  EXPECT_EQ(CallbacksOf(u"COUNT FOR " + deep + u" TO n; ? n", &out), 2u);
  EXPECT_EQ(out, u"\n         3");
}

// SET FILTER on a numeric field: the engine's tree alone, also after a
// watched variable of it was assigned and the filter installed again; on a
// text, the callback.
TEST_F(RecordFilterTest, SetFilterRunsThroughTheTreeAndFollowsItsVariables) {
  std::u16string out;
  EXPECT_EQ(CallbacksOf(u"SET FILTER TO age > 30; COUNT TO n; ? n", &out), 0u);
  EXPECT_EQ(out, u"\n         2");
  EXPECT_EQ(CallbacksOf(u"lim = 40; SET FILTER TO age > lim; COUNT TO n; ? n; lim = 20; COUNT TO n; ? n", &out), 0u);
  EXPECT_EQ(out, u"\n         1\n         3");
  EXPECT_GT(CallbacksOf(u"SET FILTER TO name = \"B\"; COUNT TO n; ? n", &out), 0u);
  EXPECT_EQ(out, u"\n         1");
  EXPECT_EQ(CallbacksOf(u"SET FILTER TO; COUNT TO n; ? n", &out), 0u);
  EXPECT_EQ(out, u"\n         3");
}

TEST_F(RecordFilterTest, ConditionErrorsComeAfterTheEngineCallWithNothingLeftOnTheCursor) {
  struct Case {
    const char16_t* line;
    unsigned error;
  } cases[] = {
      {u"COUNT FOR age TO n", 163},       // a number is no condition
      {u"COUNT FOR nosuchvar > 1 TO n", 167},
      {u"COUNT FOR age > 1 .AND. form = 1 TO n", 204},
  };
  for (const Case& c : cases) {
    Run(u"GO 2");
    unsigned raised = 0;
    try {
      Run(c.line);
    } catch (const RuntimeError& e) {
      raised = e.number;
    }
    EXPECT_EQ(raised, c.error);
    EXPECT_EQ(FilterError().number, 0);
    std::vector<vxe::FilterDesc> left;
    ASSERT_EQ(vxe::ListFilters(driver_->EngineCursor(), left), 0);
    EXPECT_TRUE(left.empty());
  }
  // A text condition compiles where the scope starts.
  long seen = WalkRecordScope(*driver_, 1 | 0x20, 0, ConditionCode{nullptr, u"age < 40"}, ConditionCode{}, [] {});
  EXPECT_EQ(seen, 2);
}

// A Rowset's filter and locate conditions: comparisons of its fields with
// constants run in the engine, texts compared as filterOptions and
// locateOptions say; what the engine cannot evaluate runs in the callback.
class RowsetConditionTest : public RecordFilterTest {
 protected:
  uint16_t OpenFlags() const override { return kOpenNotExclusive; }
};

TEST_F(RowsetConditionTest, TheEngineEvaluatesTheRowsetsComparisonsByItsOptions) {
  Run(u"q = NEW Query(\"select * from people\"); r = q.rowset");
  struct Case {
    int options;
    const char16_t* condition;
    bool callbacks;
    const char16_t* output;
  } cases[] = {
      {0, u"AGE > 30", false, u"\n         2 ANN       "},
      {0, u"NAME = 'BOB'", false, u"\n         1 BOB       "},
      {0, u"NAME = 'B'", false, u"\n         0           "},  // the whole length
      {1, u"NAME = 'B'", false, u"\n         1 BOB       "},
      {1, u"NAME = 'b'", false, u"\n         0           "},
      {2, u"NAME = 'bob'", false, u"\n         1 BOB       "},
      {3, u"'c' = NAME .OR. AGE < 28", false, u"\n         1 CID       "},
      // The engine keeps AGE > 30; the callback sees what passes it.
      {0, u"AGE > 30 .AND. LEFT(NAME, 1) = 'B'", true, u"\n         1 BOB       "},
      {0, u"UPPER(NAME) = 'CID'", true, u"\n         1 CID       "},
  };
  for (const Case& c : cases) {
    std::u16string out;
    const uint64_t calls = CallbacksOf(u"r.filterOptions = " + std::u16string(1, u'0' + c.options) + u"; r.filter = \"" +
                                           c.condition + u"\"; ? r.count(), r.fields[\"NAME\"].value",
                                       &out);
    const std::string text(c.condition, c.condition + std::char_traits<char16_t>::length(c.condition));
    EXPECT_EQ(calls > 0, c.callbacks) << text;
    EXPECT_EQ(out, c.output) << text;
  }
  // A locate takes locateOptions; its next match runs through the same tree.
  std::u16string out;
  EXPECT_EQ(CallbacksOf(u"r.clearFilter(); r.locateOptions = 3; ? r.applyLocate(\"NAME = 'c' .OR. NAME = 'a'\"), "
                        u"r.fields[\"NAME\"].value, r.locateNext(), r.fields[\"NAME\"].value, r.locateNext()",
                        &out),
            0u);
  EXPECT_EQ(out, u"\ntrue ANN        true CID        false");
}

// A second holder of the same table (its own open of the file, as another
// process has) keeps record 1 locked.
class SharedLockTest : public RecordFilterTest {
 protected:
  uint16_t OpenFlags() const override { return kOpenNotExclusive; }
  void SetUp() override {
    RecordFilterTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenOtherHolder());
    ASSERT_EQ(vxe::SetToRecordNo(other_, 1), 0);
    ASSERT_EQ(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);
  }
  void TearDown() override {
    vxe::CloseCursor(other_);
    RecordFilterTest::TearDown();
  }
  // The second holder's own open of the table the work area shares.
  void OpenOtherHolder() {
    ASSERT_EQ(driver_->OpenModeCode(), 1);
    vxe::DatabaseHandle db = 0;
    ASSERT_EQ(vxe::OpenDatabase("", {}, db), 0);
    vxe::OpenTableArgs args;
    args.name = folder_ + "/people.dbf";
    ASSERT_EQ(vxe::OpenTable(db, args, other_), 0);
  }
  vxe::CursorHandle other_ = 0;
};

TEST_F(SharedLockTest, ALockAnotherHoldsIsRefusedAfterTheRetriesAndTakenOnceFree) {
  EXPECT_EQ(Run(u"SET REPROCESS TO 3; GO 1; ? RLOCK(), LOCK(\"2,1\", 1), RECNO()"), u"\nfalse false          1");
  EXPECT_EQ(Run(u"? FLOCK()"), u"\nfalse");
  // The list walk locked 2 before 1 failed; UNLOCK gives it up.
  EXPECT_EQ(Run(u"UNLOCK; GO 2; ? RLOCK()"), u"\ntrue");
  std::vector<uint32_t> locked;
  ASSERT_TRUE(driver_->LockedRecordNumbers(locked));
  EXPECT_EQ(locked, std::vector<uint32_t>{2});
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);
  EXPECT_EQ(Run(u"GO 1; ? RLOCK(), FLOCK()"), u"\ntrue true");
  // Now the other holder is the one refused.
  ASSERT_EQ(vxe::SetToRecordNo(other_, 3), 0);
  EXPECT_NE(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);
  Run(u"UNLOCK ALL");
  ASSERT_TRUE(driver_->LockedRecordNumbers(locked));
  EXPECT_TRUE(locked.empty());
  uint16_t held = 9;
  vxe::TableLockCount(driver_->EngineCursor(), 1, held);
  EXPECT_EQ(held, 0);
  EXPECT_EQ(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);
}

// REPLACE on a shared table locks each record for its change and gives the
// lock up when the command ends; a record another holds stops it with 109
// after the retries, the record unchanged. An RLOCK the program took stays.
TEST_F(SharedLockTest, ReplaceTakesAndGivesUpItsOwnLocksAndKeepsTheProgramsOnes) {
  auto raised = [&](std::u16string_view line) -> unsigned {
    try {
      Run(line);
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0u;
  };
  Run(u"SET REPROCESS TO 2");
  EXPECT_EQ(raised(u"GO 1; REPLACE age WITH 99"), 109u);
  EXPECT_EQ(Run(u"? age, LOCK()"), u"\n 31 false");
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);

  EXPECT_EQ(Run(u"GO 2; REPLACE age WITH 43; ? age"), u"\n 43");
  EXPECT_EQ(driver_->LockStateCode(), 0);
  ASSERT_EQ(vxe::SetToRecordNo(other_, 2), 0);
  EXPECT_EQ(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);  // free again
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);

  EXPECT_EQ(Run(u"GO 3; ? RLOCK(); GO 1; GO 3; REPLACE age WITH 28; ? age"), u"\ntrue\n 28");
  ASSERT_EQ(vxe::SetToRecordNo(other_, 3), 0);
  EXPECT_NE(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);  // still the program's
  Run(u"UNLOCK");
  EXPECT_EQ(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);

  // In lock-failure mode 2 a refused lock is error 223, not .F.
  GetSetState().lockFailureMode = 2;
  EXPECT_EQ(raised(u"GO 3; ? RLOCK()"), 223u);
  EXPECT_EQ(raised(u"? FLOCK()"), 223u);
  EXPECT_EQ(raised(u"? LOCK(\"0\", 1)"), 223u);
  GetSetState().lockFailureMode = 0;
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);
}

// A table's append region held past the engine's short step (a writer
// stopped mid-append) is a lock conflict that APPEND retries as SET
// REPROCESS says: a bounded count ends in 108 with nothing appended, -1
// waits until the holder lets go.
TEST_F(SharedLockTest, AnAppendRegionHeldPastAStepIsRetriedAsReprocessSays) {
  // Another process holds the region until told to go.
  int held[2], go[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(go), 0);
  const std::string path = folder_ + "/people.dbf";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    const char ok = fd >= 0 && vxe::TryLock(fd, true, vxe::kAppendRegion) ? 'y' : 'n';
    (void)!::write(held[1], &ok, 1);
    char c;
    (void)!::read(go[0], &c, 1);
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(held[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  const std::u16string before = Run(u"? RECCOUNT()");
  unsigned raised = 0;
  try {
    Run(u"SET REPROCESS TO 2; APPEND BLANK");
  } catch (const RuntimeError& e) {
    raised = e.number;
  }
  EXPECT_EQ(raised, 108u);
  EXPECT_EQ(Run(u"? RECCOUNT()"), before);

  std::thread release([&] {
    // Longer than the engine waits by itself: only the retries get past it.
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * vxe::kShortLockWaitMs));
    (void)!::write(go[1], "x", 1);
  });
  EXPECT_EQ(Run(u"SET REPROCESS TO -1; APPEND BLANK; ? RECNO() = RECCOUNT()"), u"\ntrue");
  release.join();
  int status = 0;
  ::waitpid(child, &status, 0);
  for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
}

// A relation makes the child's Rowset a detail of the parent's, and the
// link goes with the relation and with either table; a table opened in the
// internal work area gets no clone layer, one of a user area does.
class RelationLinkTest : public RecordFilterTest {
 protected:
  uint16_t OpenFlags() const override { return kOpenNotExclusive; }
};

TEST_F(RelationLinkTest, TheChildsRowsetFollowsItsParentsWhileTheyAreRelated) {
  Run(u"SELECT 2; USE people AGAIN ALIAS p2; SELECT 1; SET RELATION TO RECNO() INTO p2");
  CFenwaDriver* child = CurrentWorkAreaSet().DriverOf(1);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Rowset().MasterRowset(), &driver_->Rowset());
  EXPECT_EQ(child->Rowset().masterExpr, u"RECNO()");
  EXPECT_EQ(Run(u"GO 2; ? p2->name"), u"\nBOB       ");
  Run(u"SET RELATION TO");
  EXPECT_EQ(child->Rowset().MasterRowset(), nullptr);
  EXPECT_TRUE(driver_->Rowset().Details().empty());
  // Closing the child drops the link too.
  Run(u"SET RELATION TO RECNO() INTO p2; SELECT 2; USE; SELECT 1");
  EXPECT_TRUE(driver_->Rowset().Details().empty());

  EXPECT_EQ(vxe::LayerKind(driver_->EngineCursor()), vxe::kLayerClone);
  TableOpenRequest request;
  request.tableName = u"people.dbf";
  request.tableKind = 1;
  UseTable(226, request, kOpenNotExclusive);
  CFenwaDriver* internal = CurrentWorkAreaSet().DriverOf(226);
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(vxe::LayerKind(internal->EngineCursor()), vxe::kLayerEngine);
  CloseWorkArea(226);
}

// The automatic lock before an edit reads the record again and tells the
// rowset when another holder changed it since it was read; on a table with
// lock information its change counter tells.
TEST_F(SharedLockTest, AnAutomaticLockTellsARecordChangedSinceItWasRead) {
  CRowset& rowset = driver_->Rowset();
  auto changedWhenLocked = [&](uint32_t n, bool otherWrites) {
    Run(u"GO " + std::u16string(1, char16_t(u'0' + n)) + u"; ? age");
    if (otherWrites) {
      std::vector<uint8_t> record(64);
      EXPECT_EQ(vxe::SetToRecordNo(other_, n), 0);
      EXPECT_EQ(vxe::GetCurrent(other_, true, record.data(), nullptr), 0);
      record[12] = '9';  // AGE 42 becomes 92
      EXPECT_EQ(vxe::Modify(other_, record.data(), true), 0);
    }
    EXPECT_EQ(driver_->LockCurrentRecord(false), 0u);
    const bool changed = rowset.rowChanged;
    driver_->ReleaseAutomaticLocks(true);
    return changed;
  };
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);
  EXPECT_FALSE(changedWhenLocked(2, false));
  EXPECT_TRUE(changedWhenLocked(2, true));
  EXPECT_EQ(Run(u"? age"), u"\n 92");
  EXPECT_FALSE(changedWhenLocked(3, false));
}

// A table with lock information (CONVERT adds it): the engine writes who
// takes a lock into it and counts the rewrites, and a refused lock names the
// holder (373 a record, 372 the table) in place of 109 and 108.
class LockInfoTest : public SharedLockTest {
 protected:
  uint16_t OpenFlags() const override { return kOpenExclusive; }
  void SetUp() override {
    RecordFilterTest::SetUp();
    Run(u"CONVERT; USE people SHARED; SET REPROCESS TO 1");
    driver_ = CurrentWorkAreaSet().DriverOf(0);
    ASSERT_NO_FATAL_FAILURE(OpenOtherHolder());
    char16_t name[128];
    DWORD size = 128;
    ASSERT_TRUE(GetUserNameW(name, &size));
    holder_ = name;
  }
  RuntimeError Raised(std::u16string_view line) {
    try {
      Run(line);
    } catch (const RuntimeError& e) {
      return e;
    }
    return RuntimeError(0, u"");
  }
  // The change counter of record n as the other holder reads it.
  int Changes(uint32_t n) {
    std::vector<uint8_t> record(64);
    vxe::SetToRecordNo(other_, n);
    vxe::GetCurrent(other_, false, record.data(), nullptr);
    return record[14] | (record[15] << 8);  // the field follows the deletion byte, NAME and AGE
  }
  std::u16string holder_;
};

TEST_F(LockInfoTest, ARefusedLockNamesItsHolderAndRewritesAreCounted) {
  ASSERT_EQ(vxe::SetToRecordNo(other_, 2), 0);
  ASSERT_EQ(vxe::GetCurrent(other_, true, nullptr, nullptr), 0);
  RuntimeError e = Raised(u"GO 2; REPLACE age WITH 43");
  EXPECT_EQ(e.number, 373u);
  EXPECT_EQ(e.argument, holder_);
  // LKSYS() tells the refused lock (0-2) and the record's last lock (3-5).
  EXPECT_EQ(Run(u"? LKSYS(2) + \"|\" + LKSYS(5), LKSYS(1) == DTOC(DATE()), LEN(LKSYS(3)), SUBSTR(LKSYS(0), 3, 1)"),
            u"\n" + holder_ + u"|" + holder_ + u" true          8 :");
  // Past 5: the warning 164, and an empty text.
  EXPECT_NE(Run(u"? \"[\" + LKSYS(6) + \"]\"").find(u"\n[]"), std::u16string::npos);
  ASSERT_EQ(vxe::ReleaseAllRecordLocks(other_), 0);
  // Each rewrite counts, the lock information stays with the record, and
  // the listing shows no lock information.
  EXPECT_EQ(Run(u"REPLACE age WITH 44; REPLACE age WITH 45; DISPLAY"), u"\n       2  BOB         45  \n");
  EXPECT_EQ(Changes(2), 2);
  // Another holder's rewrite is what CHANGE() tells, until the record is read again.
  EXPECT_EQ(Run(u"? CHANGE()"), u"\nfalse");
  std::vector<uint8_t> record(64);
  ASSERT_EQ(vxe::SetToRecordNo(other_, 2), 0);
  ASSERT_EQ(vxe::GetCurrent(other_, true, record.data(), nullptr), 0);
  ASSERT_EQ(vxe::Modify(other_, record.data(), true), 0);
  EXPECT_EQ(Run(u"? CHANGE()"), u"\ntrue");
  // The automatic lock before an edit reads it again: changed, by the counter.
  EXPECT_EQ(driver_->LockCurrentRecord(false), 0u);
  EXPECT_TRUE(driver_->Rowset().rowChanged);
  driver_->ReleaseAutomaticLocks(true);
  EXPECT_EQ(Run(u"? CHANGE()"), u"\nfalse");
  ASSERT_EQ(vxe::AcquireTableLock(other_, 1), 0);
  EXPECT_EQ(Run(u"? FLOCK()"), u"\nfalse");
  // An array of two rows is appended under the table's lock.
  e = Raised(u"DECLARE rows[2, 2]; APPEND FROM ARRAY rows");
  EXPECT_EQ(e.number, 372u);
  EXPECT_EQ(e.argument, holder_);
  EXPECT_EQ(Run(u"GO 2; ? age"), u"\n 45");
  ASSERT_EQ(vxe::ReleaseTableLock(other_, 1), 0);
}

}  // namespace
}  // namespace vorn::data
