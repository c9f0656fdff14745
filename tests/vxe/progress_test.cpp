// Progress reports of the long operations: which percentages each reports,
// a stop from any report (the last included) leaving the table as it was,
// and the cursor refusing writes and closing while the program is asked.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/batch_copy.h"
#include "vxe/progress.h"

namespace vorn::vxe {
namespace {

// Registration passes the address of a test's Heard, so that object has to be alive whenever an
// operation reports. Tables are filled before listening starts, which keeps the appends and
// deletions of the setup out of the expected lists.
class ProgressTest : public VxeTest {
 protected:
  struct Heard {
    std::vector<std::string> reports;  // "33", or "-1 1000 records"
    int stopAt = -1;                   // answer 2 at this report (0-based)
    std::function<void()> during;      // run at each report
  };
  // Reads the first two bytes of the report as a signed little-endian number: 21 00 gives 33,
  // while FF FF gives -1, and then the text from the third byte on is added. The report is stored
  // before `during` runs and before the stop is decided, so with stopAt 2 the third report (3 - 1
  // == 2) is the one answered with 2.
  static uint16_t Listen(uint16_t type, uintptr_t client, void* info) {
    auto* heard = reinterpret_cast<Heard*>(client);
    const auto* bytes = static_cast<const uint8_t*>(info);
    const auto percent = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    std::string text = std::to_string(percent);
    if (percent < 0) text += std::string(" ") + reinterpret_cast<const char*>(bytes + 2);
    if (type == kCallbackProgress) heard->reports.push_back(text);
    if (heard->during) heard->during();
    return static_cast<int>(heard->reports.size()) - 1 == heard->stopAt ? 2 : 1;
  }
  // The parameter type of RegisterCallback picks the static overload of Listen; the Heard's
  // address comes back to it as `client`.
  void Listen(Heard& heard) {
    ASSERT_EQ(RegisterCallback(0, kCallbackProgress, reinterpret_cast<uintptr_t>(&heard), buffer_, sizeof buffer_,
                               Listen),
              kOk);
  }
  // A table of n people, every second one deleted unless `keepAll`, open exclusively.
  CursorHandle People(const std::string& name, int n, bool keepAll = false) {
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(CreatePeople(name, 4), kOk);
    CursorHandle c = Open(name, true);
    for (int i = 0; i < n; ++i) {
      // Names count down while amounts count up: with n = 3000 record 1 is P3000 with amount 0,
      // record 3000 is P1 with amount 2999.
      AppendPerson(c, "P" + std::to_string(n - i), i, 2000, true, "");
      if (!keepAll && i % 2 == 1) {
        // Relies on the append leaving the cursor on the new record. Odd i means that the even
        // record numbers are deleted.
        EXPECT_EQ(Delete(c), kOk);
      }
    }
    return c;
  }
  // Hands the result back unchecked, since callers expect kOk, kCancelled or kBusy from it.
  static Result AddTag(CursorHandle c, const std::string& tag, const std::string& key) {
    IndexDesc d;
    d.tagName = tag;
    d.keyExpression = key;
    d.expression = 1;
    return AddIndex(0, c, d);
  }
  // Deleted records count too until a pack drops them: 3000 people with half deleted still give
  // 3000.
  static uint32_t Count(CursorHandle c) {
    uint32_t n = 0;
    EXPECT_EQ(QuickCount(c, n), kOk);
    return n;
  }
  // Record numbers start at 1, so Numbers(3) is {1, 2, 3}.
  static std::vector<uint32_t> Numbers(uint32_t n) {
    std::vector<uint32_t> all(n);
    for (uint32_t i = 0; i < n; ++i) all[i] = i + 1;
    return all;
  }
  uint8_t buffer_[130] = {};
};

using Reports = std::vector<std::string>;

TEST_F(ProgressTest, EachOperationReportsEveryThousandAndHundredAtItsEnd) {
  CursorHandle c = People("people", 3000);
  Heard heard;
  Listen(heard);
  struct Case {
    const char* name;
    std::function<Result()> run;
    Reports want;
  };
  uint32_t copied = 0;
  // The order of the cases matters: the text read needs the file the text copy wrote, and the pack
  // leaves 1500 of 3000 records for those after it. Percentages are cut, not rounded: 1000 of 1500
  // gives 66. The reindex counts both tags together, 2 x 1500 = 3000, hence 33, 66, 100.
  const Case cases[] = {
      {"copy of 2500", [&] { return CopyRecordsToNewTable(c, Numbers(2500), {}, db_, "copy", false, copied); },
       {"40", "80", "100"}},
      {"text copy", [&] { return CopyRecordsToText(c, Numbers(3000), {}, Path("people.txt"), 0, copied); },
       {"33", "66", "100"}},
      {"text read", [&] { return ReadTextRecords(c, Path("people.txt"), 0, [](uint8_t*) { return kOk; }); },
       {"33", "66", "100"}},
      {"index build", [&] { return AddTag(c, "NAME", "NAME"); }, {"33", "66", "100"}},
      {"pack: its pass only, not the index rebuilt after it", [&] { return PackTable(c); }, {"33", "66", "100"}},
      {"second tag", [&] { return AddTag(c, "AMOUNT", "AMOUNT"); }, {"66", "100"}},
      {"reindex: both tags as one", [&] { return RegenerateIndexes(c); }, {"33", "66", "100"}},
      {"small copy: none", [&] { return CopyRecordsToNewTable(c, Numbers(999), {}, db_, "small", false, copied); },
       {}},
  };
  for (const Case& k : cases) {
    heard.reports.clear();
    EXPECT_EQ(k.run(), kOk) << k.name;
    EXPECT_EQ(heard.reports, k.want) << k.name;
  }
  EXPECT_EQ(Count(c), 1500u);
}

TEST_F(ProgressTest, SqlStatementReportsItsRecordsByCount) {
  CursorHandle c = People("people", 2500, true);
  // People opens the table exclusively, so its cursor is closed before the statement runs on the
  // table.
  ASSERT_EQ(CloseCursor(c), kOk);
  Heard heard;
  Listen(heard);
  // The first failing step decides the result, and the statement is freed on every path.
  auto run = [&](const std::string& text) {
    StatementHandle s = 0;
    Result r = AllocStatement(db_, kQueryLanguageSql, s);
    if (r == kOk) r = Prepare(s, text);
    if (r == kOk) r = Execute(s, nullptr);
    FreeStatement(s);
    return r;
  };
  ASSERT_EQ(run("UPDATE people SET amount = 7"), kOk);
  EXPECT_EQ(heard.reports, (Reports{"-1 1000 records", "-1 2000 records", "100"}));
  // Stopped at its last report, the statement changes nothing.
  heard.reports.clear();
  // Counted from 0, this is the third report, the "100". The list has to be emptied first, as the
  // stop is found by its length.
  heard.stopAt = 2;
  EXPECT_EQ(run("UPDATE people SET amount = 0"), kCancelled);
  EXPECT_EQ(heard.reports.size(), 3u);
  c = Open("people");
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> record(p.recordSize);
  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(GetNext(c, false, record.data(), nullptr), kOk);
  FieldValue v;
  bool blank = false;
  ASSERT_EQ(GetField(c, 2, record.data(), v, blank), kOk);
  // The 7 of the first statement, not the 0 of the stopped one.
  EXPECT_EQ(std::get<double>(v), 7.0);
  CloseCursor(c);
}

// A statement alone on its table saves the blocks ahead of its writes with
// them: stopped at its last report over a table of several such stretches,
// it leaves every record and the file's size as they were; let run, it
// changes every record.
TEST_F(ProgressTest, SqlStatementStoppedAfterWritingAheadLeavesEveryRecord) {
  CursorHandle c = People("people", 60000, true);  // 2.3 MB
  ASSERT_EQ(CloseCursor(c), kOk);
  const auto size = std::filesystem::file_size(Path("people.dbf"));
  auto run = [&](const std::string& text) {
    StatementHandle s = 0;
    Result r = AllocStatement(db_, kQueryLanguageSql, s);
    if (r == kOk) r = Prepare(s, text);
    if (r == kOk) r = Execute(s, nullptr);
    FreeStatement(s);
    return r;
  };
  auto amounts = [&] {
    std::vector<double> seen;
    CursorHandle h = Open("people");
    // 60000 records take about 2.3 MB, some 38 bytes each, so 64 bytes hold one.
    std::vector<uint8_t> record(64);
    FieldValue v;
    bool blank = false;
    EXPECT_EQ(SetToBegin(h), kOk);
    // Any failed read ends the loop as well; the list is then too short and the comparison with
    // `before` fails.
    while (GetNext(h, false, record.data(), nullptr) == kOk && GetField(h, 2, record.data(), v, blank) == kOk)
      seen.push_back(std::get<double>(v));
    CloseCursor(h);
    return seen;
  };
  std::vector<double> before;
  for (int i = 0; i < 60000; ++i) before.push_back(i);
  ASSERT_EQ(amounts(), before);
  Heard heard;
  // One report per thousand takes the places 0 to 59, so place 60 is the closing one, when all
  // records have been gone through.
  heard.stopAt = 60;
  Listen(heard);
  EXPECT_EQ(run("UPDATE people SET amount = amount + 1"), kCancelled);
  EXPECT_EQ(heard.reports.size(), 61u);
  EXPECT_EQ(amounts(), before);
  EXPECT_EQ(std::filesystem::file_size(Path("people.dbf")), size);
  heard.stopAt = -1;
  ASSERT_EQ(run("UPDATE people SET amount = amount + 1"), kOk);
  // Exactly one step up from the starting amounts: a record still changed by the stopped run would
  // now be 2 higher.
  for (double& d : before) d += 1;
  EXPECT_EQ(amounts(), before);
}

TEST_F(ProgressTest, StopAtTheLastReportLeavesTheTableAsItWas) {
  CursorHandle c = People("people", 3000);
  Heard heard;
  heard.stopAt = 2;
  Listen(heard);
  EXPECT_EQ(PackTable(c), kCancelled);
  EXPECT_EQ(heard.reports, (Reports{"33", "66", "100"}));
  // The deleted half is still there; a finished pack would leave 1500.
  EXPECT_EQ(Count(c), 3000u);
  // Without this the list would already hold three entries and the stop at place 2 would never be
  // met.
  heard.reports.clear();
  EXPECT_EQ(AddTag(c, "NAME", "NAME"), kCancelled);
  EXPECT_EQ(IndexCount(c), 0u);
  EXPECT_FALSE(std::filesystem::exists(Path("people.mdx")));
  uint32_t copied = 0;
  heard.reports.clear();
  EXPECT_EQ(CopyRecordsToNewTable(c, Numbers(3000), {}, db_, "copy", false, copied), kCancelled);
  EXPECT_FALSE(std::filesystem::exists(Path("copy.dbf")));
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    // Searching backwards from position 0 can match only at the start of a name, so this tests for
    // the prefix.
    EXPECT_EQ(entry.path().filename().string().rfind("ZQV", 0), std::string::npos) << entry.path();
  }
}

TEST_F(ProgressTest, TheCursorIsReadButNotChangedOrClosedWhileTheProgramIsAsked) {
  CursorHandle c = People("people", 2000);
  Heard heard;
  std::vector<Result> refused;
  std::vector<uint32_t> read;
  // Runs inside the outer PackTable, once per report. The read moves the cursor to record 1 in the
  // middle of the pack, which must still finish correctly.
  heard.during = [&] {
    CursorProps p;
    GetCursorProps(c, p);
    std::vector<uint8_t> record(p.recordSize);
    RecordProps rp;
    if (SetToBegin(c) == kOk && GetNext(c, false, record.data(), &rp) == kOk) read.push_back(rp.physicalNo);
    refused.push_back(Insert(c, false, record.data()));
    refused.push_back(Modify(c, record.data(), true));
    refused.push_back(Delete(c));
    refused.push_back(PackTable(c));
    refused.push_back(AddTag(c, "OTHER", "NAME"));
    // CloseCursor takes the handle by reference and may set it to 0; the copy keeps `c` usable for
    // the rest of the test.
    CursorHandle same = c;
    refused.push_back(CloseCursor(same));
  };
  Listen(heard);
  ASSERT_EQ(PackTable(c), kOk);
  EXPECT_EQ(heard.reports, (Reports{"50", "100"}));
  // One successful read of record 1 for each of the two reports.
  EXPECT_EQ(read, (std::vector<uint32_t>{1, 1}));
  for (Result r : refused) EXPECT_EQ(r, kBusy);
  // The outer pack did its whole work despite the calls made during it: 1000 of 2000 records
  // remain, and the refused AddTag left no index.
  EXPECT_EQ(Count(c), 1000u);
  EXPECT_EQ(IndexCount(c), 0u);
  EXPECT_EQ(CloseCursor(c), kOk);
}

}  // namespace
}  // namespace vorn::vxe
