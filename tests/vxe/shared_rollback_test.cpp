// A rollback on a table two processes share takes back only what its own
// transaction did: another process's change to a record in the same block,
// its key in the same index page, its appended records and the header's
// count stay, whether the transaction is rolled back by its process or,
// after that process was killed, by the next open. The transaction runs in
// a fork of the test, driven step by step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/database.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

class SharedRollbackTest : public VxeTest {
 protected:
  void MakeTable() {
    for (const char* leaf : {"t.dbf", "t.mdx"}) std::filesystem::remove(Path(leaf));
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(Name("P", i));
    CreateNamesTable("t", names);
  }
  static std::string Name(const char* prefix, int i) {
    std::string s = prefix + std::to_string(i);
    s.resize(10, ' ');
    return s;
  }
  static void Append(CursorHandle c, const std::string& name) { AppendName(c, name); }
  static void Rename(CursorHandle c, uint32_t n, const std::string& name) {
    std::vector<uint8_t> rec(64);
    ASSERT_EQ(SetToRecordNo(c, n), kOk);
    ASSERT_EQ(GetCurrent(c, true, rec.data(), nullptr), kOk);
    FieldValue v = name;
    ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  }
  // The records as "name" or "*name" (deleted), in record order.
  static std::vector<std::string> Records(CursorHandle c) {
    std::vector<std::string> out;
    std::vector<uint8_t> rec(64);
    EXPECT_EQ(SetToBegin(c), kOk);
    RecordProps p;
    while (GetNext(c, false, rec.data(), &p) == kOk) {
      std::string name(reinterpret_cast<const char*>(rec.data() + 1), 10);
      out.push_back((p.deleted ? "*" : "") + name.substr(0, name.find(' ')));
    }
    return out;
  }
  // The record the tag finds by `name`, 0 for none.
  static uint32_t Seek(CursorHandle c, const std::string& name) {
    std::string key = name;
    key.resize(10, ' ');
    bool exact = false;
    RecordProps p;
    if (SwitchToIndex(c, "", "NAME", false) != kOk) return 0;
    if (SetToKey(c, 0, reinterpret_cast<const uint8_t*>(key.data()), 10, &exact) != kOk || !exact) return 0;
    return GetCurrent(c, false, nullptr, &p) == kOk ? p.physicalNo : 0;
  }

  // The other process: opens t shared, begins a transaction and runs its
  // steps as GoOther() asks; after the last it rolls back or is killed.
  void Start(const std::vector<std::function<void(CursorHandle)>>& steps, bool killed,
             const std::string& table = "t") {
    StartOther(
        [this, &steps, killed, table](int step) {
          if (step == 0) {
            OpenTableArgs a;
            a.name = table;
            ASSERT_EQ(OpenTable(db_, a, theirs_), kOk);
            ASSERT_EQ(BeginTransaction(db_, 0, transaction_), kOk);
          }
          if (static_cast<size_t>(step) < steps.size()) return steps[static_cast<size_t>(step)](theirs_);
          if (killed) raise(SIGKILL);
          ASSERT_EQ(EndTransaction(transaction_, false), kOk);
          ASSERT_EQ(CloseCursor(theirs_), kOk);
        },
        static_cast<int>(steps.size()) + 1);
  }
  CursorHandle theirs_ = 0;
  TransactionHandle transaction_ = 0;

  // Record n's memo (field 5 of the people table) set to `text`, or read.
  static void SetMemo(CursorHandle c, uint32_t n, const std::string& text) {
    std::vector<uint8_t> rec(64);
    ASSERT_EQ(SetToRecordNo(c, n), kOk);
    ASSERT_EQ(GetCurrent(c, true, rec.data(), nullptr), kOk);
    const FieldValue v = text;
    ASSERT_EQ(PutField(c, 5, rec.data(), &v), kOk);
    ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  }
  static std::string Memo(CursorHandle c, uint32_t n) {
    std::vector<uint8_t> rec(64);
    EXPECT_EQ(SetToRecordNo(c, n), kOk);
    EXPECT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
    EXPECT_EQ(OpenBlob(c, rec.data(), 5, 1), kOk);
    uint32_t size = 0, read = 0;
    EXPECT_EQ(BlobSize(c, rec.data(), 5, size), kOk);
    std::string text(size, '\0');
    if (size) {
      EXPECT_EQ(GetBlob(c, rec.data(), 5, 0, size, text.data(), read), kOk);
    }
    FreeBlob(c, rec.data(), 5);
    return text;
  }
};

// Each case: what the transaction does (in steps), what this process does
// between its steps without a transaction, and what the table holds after
// the rollback.
struct Case {
  const char* what;
  std::vector<std::function<void(CursorHandle)>> theirs;  // the transaction's steps
  std::function<void(CursorHandle)> ours;                  // after the transaction's first step
  std::vector<std::string> records;
  std::vector<std::pair<std::string, uint32_t>> keys;      // name -> record (0: no key)
};

TEST_F(SharedRollbackTest, TakesBackOnlyItsOwnTransactionsWork) {
  const std::vector<std::string> ten = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"};
  auto with = [&](std::vector<std::string> tail, size_t replace = 99, const std::string& by = "") {
    std::vector<std::string> r = ten;
    if (replace < r.size()) r[replace] = by;
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
  };
  const std::vector<Case> cases = {
      {"a record beside one it changed, a key beside its key",
       {[](CursorHandle c) { Rename(c, 1, Name("Z", 1)); }},
       [](CursorHandle c) { Rename(c, 2, Name("P", 11)); },
       with({}, 1, "P11"),
       {{"P0", 1}, {"Z1", 0}, {"P11", 2}, {"P1", 0}}},
      {"records appended after its own: its own go or are marked deleted, the count stays",
       {[](CursorHandle c) { Append(c, Name("A", 1)); }, [](CursorHandle c) { Append(c, Name("A", 2)); }},
       [](CursorHandle c) { Append(c, Name("B", 1)); },
       with({"*A1", "B1"}),
       {{"B1", 12}, {"A2", 0}, {"P9", 10}}},
      {"an inner level cut off what it appended, another appended there",
       {[this](CursorHandle c) {
         TransactionHandle inner = 0;
         ASSERT_EQ(BeginTransaction(db_, 0, inner), kOk);
         Append(c, Name("A", 1));
         ASSERT_EQ(EndTransaction(inner, false), kOk);
       }},
       [](CursorHandle c) { Append(c, Name("B", 1)); },
       with({"B1"}),
       {{"B1", 11}, {"A1", 0}}},
      {"no one else appended: the count and the size go back",
       {[](CursorHandle c) { Append(c, Name("A", 1)); }},
       [](CursorHandle c) { Rename(c, 4, Name("Q", 3)); },
       with({}, 3, "Q3"),
       {{"A1", 0}, {"Q3", 4}, {"P3", 0}}},
  };
  for (const bool killed : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + (killed ? " (killed)" : " (rolled back)"));
      MakeTable();
      const uint64_t size = std::filesystem::file_size(Path("t.dbf"));
      Start(k.theirs, killed);
      GoOther();
      CursorHandle c = Open("t");
      k.ours(c);
      ASSERT_EQ(CloseCursor(c), kOk);
      for (size_t step = 1; step < k.theirs.size(); ++step) GoOther();
      GoOther(killed);
      const int status = FinishOther();
      EXPECT_TRUE(killed ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      c = Open("t");
      EXPECT_EQ(Records(c), k.records);
      for (const auto& [name, n] : k.keys) EXPECT_EQ(Seek(c, name), n) << name;
      ASSERT_EQ(CloseCursor(c), kOk);
      if (k.records.size() == 10) {
        EXPECT_EQ(std::filesystem::file_size(Path("t.dbf")), size);
      }
      for (const char* leaf : {"t.dbf.jnl", "t.mdx.jnl"}) EXPECT_FALSE(std::filesystem::exists(Path(leaf))) << leaf;
    }
  }
}

// A memo the transaction rewrote goes back; the memo another process
// wrote after it, in blocks past the transaction's, stays.
TEST_F(SharedRollbackTest, TakesBackItsMemoAndKeepsAnothersWrittenAfter) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "rolled back");
    for (const char* leaf : {"m.dbf", "m.dbt"}) std::filesystem::remove(Path(leaf));
    ASSERT_EQ(CreatePeople("m", 3), kOk);
    CursorHandle c = Open("m");
    AppendPerson(c, "ANN", 1, 1990, true, "memo of ann");
    AppendPerson(c, "BOB", 2, 1991, false, "memo of bob");
    ASSERT_EQ(CloseCursor(c), kOk);
    const std::vector<std::function<void(CursorHandle)>> theirs = {
        [](CursorHandle c) { SetMemo(c, 1, std::string(2000, 'x')); }};
    Start(theirs, killed, "m");
    GoOther();
    c = Open("m");
    SetMemo(c, 2, "bob's memo, written after");
    ASSERT_EQ(CloseCursor(c), kOk);
    GoOther(killed);
    const int status = FinishOther();
    EXPECT_TRUE(killed ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    c = Open("m");
    EXPECT_EQ(Memo(c, 1), "memo of ann");
    EXPECT_EQ(Memo(c, 2), "bob's memo, written after");
    ASSERT_EQ(CloseCursor(c), kOk);
  }
}

}  // namespace
}  // namespace vorn::vxe
