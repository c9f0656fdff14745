// Local transactions: rollback writes the table and its memo back byte for
// byte and commit keeps the changes, both leaving no journal; levels nest; a
// process killed inside a transaction (at any file step, its commit too)
// is rolled back by the next open, its indexes agreeing, every table it
// wrote together; a journal cut
// short in its last entry is taken back as far as it is whole; a damaged
// journal stops the open and leaves both files as they are; a folder that
// cannot be synced fails the write or the commit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/vxe/kill_steps.h"
#include "tests/vxe/vxe_fixture.h"
#include "vxe/database.h"
#include "vxe/journal.h"
#include "vxe/restructure.h"

// Every fsync of this test program passes through here, on to the system's:
// while a test watches a journal's name, each sync of a folder notes
// whether that name was still there.
// While `failFolderSyncs` is set, every sync of a folder fails as a disk
// that cannot write would make it fail.
namespace {
const char* watchedJournal = nullptr;
std::vector<bool>* folderSyncs = nullptr;
std::atomic<bool> failFolderSyncs{false};
}  // namespace

// The steps a child may be killed at (kill_steps.h); fdatasync counts in
// the SQL test's interposer.
using vorn::vxe::kill_steps::LastStep;

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
  if (LastStep()) {
    if (size > 1) (void)syscall(SYS_pwrite64, fd, buffer, size / 2, offset);
    raise(SIGKILL);
  }
  return syscall(SYS_pwrite64, fd, buffer, size, offset);
}
extern "C" int ftruncate(int fd, off_t size) {
  if (LastStep()) raise(SIGKILL);
  return static_cast<int>(syscall(SYS_ftruncate, fd, size));
}
extern "C" int unlink(const char* path) {
  if (LastStep()) raise(SIGKILL);
  return static_cast<int>(syscall(SYS_unlink, path));
}

// While `failRenameTo` is set, the next rename to a name that ends with it
// fails as a disk that cannot write would make it fail.
namespace {
const char* failRenameTo = nullptr;
}  // namespace
extern "C" int rename(const char* from, const char* to) {
  const size_t n = failRenameTo ? std::strlen(failRenameTo) : 0, m = std::strlen(to);
  if (n && m >= n && std::strcmp(to + m - n, failRenameTo) == 0) {
    failRenameTo = nullptr;
    errno = EIO;
    return -1;
  }
  return static_cast<int>(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

extern "C" int fsync(int fd) {
  if (LastStep()) raise(SIGKILL);
  struct stat st;
  const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  if (folderSyncs && folder) folderSyncs->push_back(access(watchedJournal, F_OK) == 0);
  if (folder && failFolderSyncs) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace vorn::vxe {
namespace {

// The syncs of folders while it lives, and whether the journal had its name then.
struct FolderSyncWatch {
  std::string journal;
  std::vector<bool> journalThere;
  explicit FolderSyncWatch(std::string path) : journal(std::move(path)) {
    watchedJournal = journal.c_str();
    folderSyncs = &journalThere;
  }
  ~FolderSyncWatch() {
    folderSyncs = nullptr;
    watchedJournal = nullptr;
  }
};

// A journal's numbers as the journal unit writes them: little-endian
// words, FNV-1a header sums, and this release's entry sums (eight bytes, a
// little-endian word, at a step).
void Put(std::vector<uint8_t>& to, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) to.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t Fnv(const uint8_t* p, size_t n, uint32_t h = 2166136261u) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}
uint32_t WordSum(const uint8_t* p, size_t n) {
  uint64_t h = 0xCBF29CE484222325ull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w = 0;
    for (int k = 7; k >= 0; --k) w = (w << 8) | p[i + k];
    h = (h ^ w) * 0x100000001B3ull;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// A whole-blocks journal of a file of `size` bytes, of transaction
// `number`, naming `master` (empty: it is one), with one entry of `image`
// at 0 when given.
std::vector<uint8_t> WholeBlocksJournal(uint64_t size, uint64_t number, const std::string& master,
                                        const std::vector<uint8_t>& image) {
  std::vector<uint8_t> j = {'V', 'X', 'E', 'J', 'R', 'N', 'L', '4'};
  Put(j, size, 8);
  Put(j, 0, 4);  // the sum, below
  Put(j, 0, 4);
  Put(j, number, 8);
  Put(j, master.size(), 2);
  j.insert(j.end(), master.begin(), master.end());
  const uint32_t sum = Fnv(j.data() + 20, j.size() - 20, Fnv(j.data(), 16));
  for (int i = 0; i < 4; ++i) j[16 + i] = static_cast<uint8_t>(sum >> (8 * i));
  if (!image.empty()) {
    std::vector<uint8_t> entry;
    Put(entry, 0, 8);
    Put(entry, image.size(), 4);
    entry.insert(entry.end(), image.begin(), image.end());
    Put(entry, WordSum(entry.data(), entry.size()), 4);
    j.insert(j.end(), entry.begin(), entry.end());
  }
  return j;
}

class JournalTest : public VxeTest {
 protected:
  void MakeTable() {
    ASSERT_EQ(CreatePeople("t", 4), kOk);
    CursorHandle c = Open("t");
    AppendPerson(c, "ANN", 1, 1990, true, "memo of ann");
    AppendPerson(c, "BOB", 2, 1991, false, "memo of bob");
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  // Changes every kind of thing a transaction may change: a record
  // rewritten with a longer memo, a record deleted, a record appended.
  void ChangeEverything(CursorHandle c) {
    std::vector<uint8_t> rec(4096);
    ASSERT_EQ(SetToRecordNo(c, 1), kOk);
    ASSERT_EQ(GetCurrent(c, true, rec.data(), nullptr), kOk);
    FieldValue v = std::string("ZED");
    ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    v = std::string(2000, 'x');
    ASSERT_EQ(PutField(c, 5, rec.data(), &v), kOk);
    ASSERT_EQ(Modify(c, rec.data(), true), kOk);
    ASSERT_EQ(SetToRecordNo(c, 2), kOk);
    ASSERT_EQ(Delete(c), kOk);
    AppendPerson(c, "CID", 3, 1992, true, "memo of cid");
  }
  // The bytes [at, at + width) of each record, in the cursor's order.
  static std::vector<std::string> FieldBytes(CursorHandle c, size_t at, size_t width) {
    std::vector<std::string> seen;
    std::vector<uint8_t> rec(64);
    EXPECT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) seen.emplace_back(reinterpret_cast<char*>(rec.data() + at), width);
    return seen;
  }
  // The memo of record n of a people table.
  static std::string MemoOf(CursorHandle c, uint32_t n) {
    std::vector<uint8_t> rec(4096);
    uint32_t size = 0, read = 0;
    if (SetToRecordNo(c, n) != kOk || GetCurrent(c, false, rec.data(), nullptr) != kOk ||
        OpenBlob(c, rec.data(), 5, 1) != kOk || BlobSize(c, rec.data(), 5, size) != kOk)
      return std::string("(unreadable)");
    std::string text(size, '\0');
    if (size && GetBlob(c, rec.data(), 5, 0, size, text.data(), read) != kOk) text = "(unreadable)";
    FreeBlob(c, rec.data(), 5);
    return text;
  }
  uint32_t Count(CursorHandle c) {
    uint32_t n = 0;
    EXPECT_EQ(QuickCount(c, n), kOk);
    return n;
  }
  // A child process opens t (exclusively or not), begins a transaction
  // (killed at that file step from then on: kill_steps.h) and runs `body`
  // on the cursor and the transaction, then exits with status 0; answers
  // its wait status (-1 when it could not start). `alone`: no cursor and no
  // transaction, as a statement that makes its own runs.
  template <typename Body>
  int InATransactionInAChild(Body body, bool exclusive = false, long killAtStep = -1, bool alone = false) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
      CursorHandle c = 0;
      OpenTableArgs a;
      a.name = "t";
      a.exclusive = exclusive;
      TransactionHandle tx = 0;
      if (!alone && OpenTable(db_, a, c) != kOk) _exit(1);
      kill_steps::stepsLeft = killAtStep;
      if (!alone && BeginTransaction(db_, 0, tx) != kOk) _exit(1);
      body(c, tx);
      kill_steps::stepsLeft = -1;
      _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child ? status : -1;
  }
  // The files of a test by name, and their bytes.
  using Files = std::map<std::string, std::vector<uint8_t>>;
  // Runs `body` and a commit in a transaction of a child, killed at its
  // first file step, then at its second, and so on until it finishes; each
  // run starts from `files` (no journal), and after it `check(finished)`
  // looks at what the next open finds. `statement`: `body` runs alone (no
  // cursor, no transaction) and its SQL statement makes its own level.
  template <typename Body, typename Check>
  void KillAtEveryStep(const Files& files, bool exclusive, Body body, Check check, bool statement = false) {
    bool finished = false;
    for (long step = 0; !finished && step < 5000; ++step) {
      SCOPED_TRACE((statement ? "a statement, killed at step " : exclusive ? "exclusive, killed at step "
                                                                             : "shared, killed at step ") +
                   std::to_string(step));
      for (const auto& [leaf, bytes] : files) {
        std::filesystem::remove(Path(leaf + ".jnl"));
        std::filesystem::remove(Path(leaf));
        WriteBytes(leaf, bytes);
      }
      const int status = InATransactionInAChild(
          [&](CursorHandle c, TransactionHandle tx) {
            body(c);
            if (!statement && EndTransaction(tx, true) != kOk) _exit(5);
          },
          exclusive, step, statement);
      ASSERT_NE(status, -1);
      finished = WIFEXITED(status);
      ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status)) << status;
      check(finished);
      for (const auto& [leaf, bytes] : files) EXPECT_FALSE(std::filesystem::exists(Path(leaf + ".jnl"))) << leaf;
    }
    EXPECT_TRUE(finished);
  }
  // The same, killed after `body`.
  template <typename Body>
  void DieInsideATransaction(Body body) {
    const int status = InATransactionInAChild([&](CursorHandle c, TransactionHandle) {
      body(c);
      raise(SIGKILL);
    });
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  }
  // A copy "old" of the table with a record of its own; its files' bytes.
  void MakeOldCopy(std::vector<uint8_t>& table, std::vector<uint8_t>& memo) {
    ASSERT_EQ(CopyTable(db_, "t", "", "old", false), kOk);
    CursorHandle c = Open("old");
    AppendPerson(c, "OLD", 9, 1980, true, "older memo");
    ASSERT_EQ(CloseCursor(c), kOk);
    table = Bytes("old.dbf");
    memo = Bytes("old.dbt");
  }
  bool Journal() const { return std::filesystem::exists(Path("t.dbf.jnl")) || std::filesystem::exists(Path("t.dbt.jnl")); }
  // c.db: a .db of a text NAME and a long, with the record "OLD".
  // AppendToDb adds a record through a cursor of its own, whose close
  // writes the table anew (no assertions: a child calls it too); DbNames
  // reads the names back.
  void MakeDb() {
    TableDesc t;
    t.name = "c.db";
    t.fields = {Field("NAME", 0x101, 10), Field("N", 0x10B)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    ASSERT_EQ(AppendToDb("OLD"), kOk);
  }
  Result AppendToDb(const char* name) {
    OpenTableArgs a;
    a.name = "c.db";
    CursorHandle w = 0;
    CursorProps p;
    if (Result r = OpenTable(db_, a, w)) return r;
    Result r = GetCursorProps(w, p);
    std::vector<uint8_t> rec(p.recordSize);
    const FieldValue v = std::string(name);
    if (r == kOk) r = InitRecord(w, rec.data());
    if (r == kOk) r = PutField(w, 1, rec.data(), &v);
    if (r == kOk) r = Insert(w, false, rec.data());
    const Result closed = CloseCursor(w);
    return r ? r : closed;
  }
  std::vector<std::string> DbNames() {
    CursorHandle c = Open("c.db");
    const std::vector<std::string> seen = FieldBytes(c, 1, 10);
    EXPECT_EQ(CloseCursor(c), kOk);
    return seen;
  }
  void TwoTablesKilledAtAnyStepLeaveBothOldOrBothNew();
};

// The same over a folder in memory, where there is one: its listing gives
// a folder's names in another order than a disk's, and the recovery of a
// transaction over two tables must not depend on it.
class JournalInMemoryTest : public JournalTest {
 protected:
  void SetUp() override {
    struct statfs fs;
    if (statfs("/dev/shm", &fs) != 0 || fs.f_type != TMPFS_MAGIC) GTEST_SKIP() << "no folder in memory";
    JournalTest::SetUp();
  }
  std::string Root() const override { return "/dev/shm"; }
};

TEST_F(JournalTest, RollbackWritesEverythingBackAndCommitKeepsIt) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  CursorHandle c = Open("t");
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ChangeEverything(c);
  EXPECT_TRUE(std::filesystem::exists(Path("t.dbf.jnl")));
  EXPECT_EQ(Count(c), 3u);
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  EXPECT_FALSE(Journal());
  EXPECT_EQ(Count(c), 2u);  // the open cursor sees the table as it was

  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ChangeEverything(c);
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  EXPECT_FALSE(Journal());
  EXPECT_EQ(Count(c), 3u);
  EXPECT_NE(Bytes("t.dbf"), table);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(EndTransaction(tx, true), kInvalidHandle);
}

// A table the database opened from another folder lies outside what its
// transaction journals: no change reaches it while the transaction is open
// (a rollback answering success would leave the change), and it changes
// again once the transaction has ended.
TEST_F(JournalTest, ATableOutsideTheDatabasesFolderIsNotChangedInsideItsTransaction) {
  std::filesystem::create_directory(Path("other"));
  ASSERT_EQ(CreatePeople("other/t", 4), kOk);
  CursorHandle c = Open("other/t");
  AppendPerson(c, "ANN", 1, 1990, true, "memo of ann");
  const std::vector<uint8_t> table = Bytes("other/t.dbf"), memo = Bytes("other/t.dbt");
  std::vector<uint8_t> rec(4096);
  ASSERT_EQ(SetToRecordNo(c, 1), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  FieldValue v = std::string(2000, 'x');
  ASSERT_EQ(PutField(c, 5, rec.data(), &v), kOk);
  for (const bool commit : {false, true}) {
    TransactionHandle tx = 0;
    ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
    EXPECT_EQ(Modify(c, rec.data(), true), kInTransaction);
    EXPECT_EQ(Delete(c), kInTransaction);
    ASSERT_EQ(EndTransaction(tx, commit), kOk);
    EXPECT_EQ(Bytes("other/t.dbf"), table);
    EXPECT_EQ(Bytes("other/t.dbt"), memo);
    EXPECT_FALSE(std::filesystem::exists(Path("other/t.dbf.jnl")));
  }
  EXPECT_EQ(Modify(c, rec.data(), true), kOk);
  EXPECT_EQ(MemoOf(c, 1), std::string(2000, 'x'));
  ASSERT_EQ(CloseCursor(c), kOk);
}

// A commit is done once the journal's name is off the disk too: its folder
// is synced after the name went, since a crash that brought the journal
// back would have the next open roll the committed changes back. Of a
// family's journals that is the master's (here the memo's, written first:
// a longer memo goes down before its record); the others count as
// committed once it is gone. An inner level's commit leaves that to the
// outermost.
TEST_F(JournalTest, ACommitSyncsTheFolderAfterTheJournalGoes) {
  MakeTable();
  CursorHandle c = Open("t");
  TransactionHandle outer = 0, inner = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, outer), kOk);
  ChangeEverything(c);
  ASSERT_EQ(BeginTransaction(db_, 0, inner), kOk);
  ChangeEverything(c);
  {
    FolderSyncWatch watch(Path("t.dbf.jnl2"));
    ASSERT_EQ(EndTransaction(inner, true), kOk);
    EXPECT_EQ(watch.journalThere, std::vector<bool>{}) << "an inner commit syncs no folder";
  }
  FolderSyncWatch watch(Path("t.dbt.jnl"));
  ASSERT_EQ(EndTransaction(outer, true), kOk);
  EXPECT_FALSE(Journal());
  EXPECT_EQ(watch.journalThere, std::vector<bool>{false}) << "one sync of the folder, after the names went";
  ASSERT_EQ(CloseCursor(c), kOk);
}

// The journal's name must be on the disk before the table is written, and
// its removal before a commit counts as done: a folder that cannot be
// synced fails the write (the table left as it was) and the commit (the
// changes stand, said to be not safely down), never passed over.
TEST_F(JournalTest, AFolderThatCannotBeSyncedFailsTheWriteAndTheCommit) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf");
  for (const bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    CursorHandle c = Open("t", exclusive);
    TransactionHandle tx = 0;
    ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
    std::vector<uint8_t> rec(4096);
    ASSERT_EQ(SetToRecordNo(c, 1), kOk);
    ASSERT_EQ(GetCurrent(c, true, rec.data(), nullptr), kOk);
    FieldValue v = std::string("ZED");
    ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    failFolderSyncs = true;
    EXPECT_NE(Modify(c, rec.data(), true), kOk);
    failFolderSyncs = false;
    EXPECT_EQ(Bytes("t.dbf"), table);
    // A journal whose sync failed once is not trusted again (a sync tried
    // again may report the lost bytes as written): the transaction writes
    // no more; a rollback ends it and the next one writes.
    EXPECT_NE(Modify(c, rec.data(), true), kOk);
    EXPECT_EQ(Bytes("t.dbf"), table);
    ASSERT_EQ(EndTransaction(tx, false), kOk);
    EXPECT_EQ(Bytes("t.dbf"), table);
    EXPECT_FALSE(Journal());
    ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
    ASSERT_EQ(Modify(c, rec.data(), true), kOk);
    ASSERT_EQ(EndTransaction(tx, false), kOk);
    EXPECT_EQ(Bytes("t.dbf"), table);
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  CursorHandle c = Open("t");
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  AppendPerson(c, "CID", 3, 1992, true, "");
  failFolderSyncs = true;
  EXPECT_EQ(EndTransaction(tx, true), 0x2406);
  failFolderSyncs = false;
  EXPECT_FALSE(Journal());
  EXPECT_EQ(Count(c), 3u);
  ASSERT_EQ(CloseCursor(c), kOk);
}

TEST_F(JournalTest, AnInnerRollbackUndoesOnlyItsOwnChanges) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf");
  CursorHandle c = Open("t");
  TransactionHandle outer = 0, inner = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, outer), kOk);
  AppendPerson(c, "CID", 3, 1992, true, "");
  ASSERT_EQ(BeginTransaction(db_, 0, inner), kOk);
  EXPECT_EQ(EndTransaction(outer, true), kInvalidParameter);  // the inner level ends first
  AppendPerson(c, "DAN", 4, 1993, true, "");
  ASSERT_EQ(EndTransaction(inner, false), kOk);
  EXPECT_EQ(Count(c), 3u);
  ASSERT_EQ(EndTransaction(outer, false), kOk);
  EXPECT_EQ(Count(c), 2u);
  EXPECT_EQ(Bytes("t.dbf"), table);
  ASSERT_EQ(CloseCursor(c), kOk);
}

// An exclusive cursor rewrites through its mapping of the file inside
// transactions too: over several journal blocks an inner rollback takes
// back only the inner level's rewrites, the outer one gives the file back
// byte for byte.
TEST_F(JournalTest, AnExclusiveCursorsRewritesGoBackLevelByLevel) {
  ASSERT_EQ(CreatePeople("t", 4), kOk);
  CursorHandle c = Open("t", true);
  for (int i = 0; i < 6000; ++i) AppendPerson(c, "P", i, 1990, true, "");  // 4 blocks of 64 KiB
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> table = Bytes("t.dbf");
  c = Open("t", true);
  auto addToEvery = [&](double added) {
    std::vector<uint8_t> rec(64);
    FieldValue v;
    bool blank = false;
    ASSERT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      ASSERT_EQ(GetField(c, 2, rec.data(), v, blank), kOk);
      v = std::get<double>(v) + added;
      ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
      ASSERT_EQ(Modify(c, rec.data(), true), kOk);
    }
  };
  auto amounts = [&] {
    std::vector<double> seen;
    std::vector<uint8_t> rec(64);
    FieldValue v;
    bool blank = false;
    EXPECT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk && GetField(c, 2, rec.data(), v, blank) == kOk)
      seen.push_back(std::get<double>(v));
    return seen;
  };
  TransactionHandle outer = 0, inner = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, outer), kOk);
  addToEvery(1000);
  ASSERT_EQ(BeginTransaction(db_, 0, inner), kOk);
  addToEvery(2000);
  ASSERT_EQ(EndTransaction(inner, false), kOk);
  std::vector<double> expected;
  for (int i = 0; i < 6000; ++i) expected.push_back(i + 1000);
  EXPECT_EQ(amounts(), expected);
  ASSERT_EQ(EndTransaction(outer, false), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
}

// An exclusive cursor's first rewrite saves the blocks after it as well,
// under one sync; closed inside the transaction it lets others write the
// table, and what it saved ahead but never wrote is theirs: the rollback
// takes back its own rewrite and leaves another process's after it.
TEST_F(JournalTest, BlocksSavedAheadOfAnExclusiveCursorThatItNeverWroteStayAsOthersWriteThem) {
  ASSERT_EQ(CreatePeople("t", 4), kOk);
  CursorHandle c = Open("t", true);
  for (int i = 0; i < 6000; ++i) AppendPerson(c, "P", i, 1990, true, "");  // 4 blocks of 64 KiB
  ASSERT_EQ(CloseCursor(c), kOk);
  auto rename = [&](CursorHandle h, uint32_t n, const char* name) {
    std::vector<uint8_t> rec(64);
    FieldValue v = std::string(name);
    return SetToRecordNo(h, n) == kOk && GetCurrent(h, true, rec.data(), nullptr) == kOk &&
           PutField(h, 1, rec.data(), &v) == kOk && Modify(h, rec.data(), true) == kOk;
  };
  auto nameOf = [&](uint32_t n) {
    CursorHandle h = Open("t");
    std::vector<uint8_t> rec(64);
    EXPECT_EQ(SetToRecordNo(h, n), kOk);
    EXPECT_EQ(GetCurrent(h, false, rec.data(), nullptr), kOk);
    EXPECT_EQ(CloseCursor(h), kOk);
    return std::string(reinterpret_cast<char*>(rec.data() + 1), 3);
  };
  // The other process, started before the transaction (a fork inside it
  // would share its journals).
  StartOther(
      [&](int) {
        CursorHandle h = Open("t");
        ASSERT_TRUE(rename(h, 5000, "HIS"));
        ASSERT_EQ(CloseCursor(h), kOk);
      },
      1);
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  c = Open("t", true);
  ASSERT_TRUE(rename(c, 1, "OUR"));
  ASSERT_EQ(CloseCursor(c), kOk);
  GoOther();
  const int status = FinishOther();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(nameOf(1), "P  ");
  EXPECT_EQ(nameOf(5000), "HIS");
}

TEST_F(JournalTest, AProcessKilledInsideATransactionIsRolledBackByTheNextOpen) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  DieInsideATransaction([&](CursorHandle c) { ChangeEverything(c); });
  EXPECT_TRUE(Journal());
  EXPECT_NE(Bytes("t.dbf"), table);
  CursorHandle c = Open("t");
  EXPECT_EQ(Count(c), 2u);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  EXPECT_FALSE(Journal());
  ASSERT_EQ(CloseCursor(c), kOk);
}

// A transaction that renames records across several 64 KiB blocks and
// appends, then commits, killed at each of its file steps in turn (each
// write, the last one torn, each sync, cut and removal): the next open
// finds the table as it was or as committed, never between, and its tag
// agrees with it, with the table open exclusively (writes through the
// mapping, whole blocks journaled) or shared (bytes and appends journaled).
TEST_F(JournalTest, ATransactionKilledAtAnyStepLeavesTheOldOrTheNewTableWithItsTagInStep) {
  auto name = [](const char* prefix, int i) {
    std::string n = prefix + std::to_string(i);
    n.resize(10, ' ');
    return n;
  };
  std::vector<std::string> before;
  for (int i = 0; i < 12000; ++i) before.push_back(name("P", i));  // 14-byte records: three blocks
  CreateNamesTable("t", before);
  const std::vector<uint32_t> renamed = {1, 4700, 9400, 12000};
  std::vector<std::string> after = before;
  for (const uint32_t n : renamed) after[n - 1] = name("Q", static_cast<int>(n));
  after.push_back(name("R", 1));
  after.push_back(name("R", 2));
  auto names = [&](CursorHandle c) { return FieldBytes(c, 1, 10); };
  const Files files = {{"t.dbf", Bytes("t.dbf")}, {"t.mdx", Bytes("t.mdx")}};
  for (const bool exclusive : {true, false}) {
    int oldSeen = 0;
    KillAtEveryStep(
        files, exclusive,
        [&](CursorHandle c) {
          std::vector<uint8_t> rec(64);
          for (const uint32_t n : renamed) {
            FieldValue v = name("Q", static_cast<int>(n));
            if (SetToRecordNo(c, n) != kOk || GetCurrent(c, true, rec.data(), nullptr) != kOk ||
                PutField(c, 1, rec.data(), &v) != kOk || Modify(c, rec.data(), true) != kOk)
              _exit(4);
          }
          for (int i = 1; i <= 2; ++i) {
            std::vector<uint8_t> fresh = RecordNamed(c, name("R", i));
            if (Insert(c, false, fresh.data()) != kOk) _exit(4);
          }
        },
        [&](bool finished) {
          CursorHandle c = Open("t");
          const std::vector<std::string> now = names(c);
          EXPECT_TRUE(now == before || now == after) << now.size() << " records";
          oldSeen += now == before;
          if (finished) {
            EXPECT_EQ(now, after);
          }
          std::vector<std::string> sorted = now;
          std::sort(sorted.begin(), sorted.end());
          ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
          EXPECT_EQ(names(c), sorted);
          ASSERT_EQ(CloseCursor(c), kOk);
        });
    EXPECT_GT(oldSeen, 3);
  }
}

// An UPDATE of every record of a table of 20 blocks, as its statement's own
// level (its runs of blocks saved ahead, the next one synced beside it, the
// blocks it leaves behind handed to the disk as it goes), killed at each
// file step: the next open finds every record as it was or every one
// updated, and the tag in step.
TEST_F(JournalTest, AStatementKilledAtAnyStepLeavesTheOldOrTheNewTable) {
  std::vector<std::string> before;
  for (int i = 0; i < 90000; ++i) before.push_back("P" + std::to_string(i % 100));
  CreateNamesTable("t", before);
  auto ages = [&](CursorHandle c) {
    const std::vector<std::string> all = FieldBytes(c, 11, 3);
    return std::set<std::string>(all.begin(), all.end());
  };
  const std::set<std::string> blank = {"   "}, seven = {"  7"};
  KillAtEveryStep(
      {{"t.dbf", Bytes("t.dbf")}, {"t.mdx", Bytes("t.mdx")}}, false,
      [&](CursorHandle) {
        StatementHandle update = 0;
        if (AllocStatement(db_, kQueryLanguageSql, update) != kOk || Prepare(update, "UPDATE t SET age = 7") != kOk ||
            Execute(update, nullptr) != kOk)
          _exit(4);
      },
      [&](bool finished) {
        CursorHandle c = Open("t");
        const std::set<std::string> now = ages(c);
        EXPECT_TRUE(now == blank || now == seven) << now.size() << " ages";
        if (finished) {
          EXPECT_EQ(now, seven);
        }
        uint32_t keys = 0;
        ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
        ASSERT_EQ(SetToBegin(c), kOk);
        while (GetNext(c, false, nullptr, nullptr) == kOk) ++keys;
        EXPECT_EQ(keys, before.size());
        ASSERT_EQ(CloseCursor(c), kOk);
      },
      true);
}

// The same for a table and its memo file: a record rewritten with a
// longer memo, one deleted, one appended with a memo. The memo's journal
// and the table's go at the commit one after the other: killed between
// the two, the next open finds both committed, not the table alone.
TEST_F(JournalTest, ATransactionKilledAtAnyStepLeavesTheOldOrTheNewMemos) {
  MakeTable();
  const auto memoOf = MemoOf;
  const Files files = {{"t.dbf", Bytes("t.dbf")}, {"t.dbt", Bytes("t.dbt")}};
  for (const bool exclusive : {true, false}) {
    KillAtEveryStep(
        files, exclusive, [&](CursorHandle c) { ChangeEverything(c); },
        [&](bool finished) {
          CursorHandle c = Open("t");
          const uint32_t n = Count(c);
          if (n == 2 && !finished) {
            EXPECT_EQ(memoOf(c, 1), "memo of ann");
            EXPECT_EQ(memoOf(c, 2), "memo of bob");
          } else {
            EXPECT_EQ(n, 3u);
            EXPECT_EQ(memoOf(c, 1), std::string(2000, 'x'));
            EXPECT_EQ(memoOf(c, 3), "memo of cid");
          }
          ASSERT_EQ(CloseCursor(c), kOk);
        });
  }
}

// A transaction that writes a keyed .db anew at two nested levels and
// commits both, killed at each of its file steps in turn: the next open
// finds the table as it was or as committed, never without it, and no
// marker of the transaction is left to take a committed table away.
TEST_F(JournalTest, ATransactionOverADbKilledAtAnyStepLeavesTheOldOrTheNewTable) {
  MakeDb();
  auto append = [&](const char* name) { return AppendToDb(name) == kOk; };
  const Files files = {{"c.db", Bytes("c.db")}};
  int oldSeen = 0, newSeen = 0;
  KillAtEveryStep(
      files, false,
      [&](CursorHandle) {
        TransactionHandle outer = 0, inner = 0;
        if (BeginTransaction(db_, 0, outer) != kOk || !append("MID") || BeginTransaction(db_, 0, inner) != kOk ||
            !append("NEW") || EndTransaction(inner, true) != kOk || EndTransaction(outer, true) != kOk)
          _exit(5);
      },
      [&](bool finished) {
        const std::vector<std::string> names = DbNames();
        const std::vector<std::string> before = {"OLD       "}, after = {"OLD       ", "MID       ", "NEW       "};
        if (finished) {
          EXPECT_EQ(names, after);
        }
        EXPECT_TRUE(names == before || names == after) << names.size();
        (names == before ? oldSeen : newSeen)++;
        for (const char* left : {"c.db.jnc", "c.db.jnd2", "c.db.jnl"})
          EXPECT_FALSE(std::filesystem::exists(Path(left))) << left;
      },
      true);
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

// A .db generation whose files cannot take their places inside an inner
// level leaves the table as the level had it (the close says so), and the
// commits keep what the outer level wrote.
TEST_F(JournalTest, ADbGenerationThatCannotTakeItsPlaceLeavesTheTableAsTheLevelHadIt) {
  MakeDb();
  auto append = [&](const char* name) { return AppendToDb(name); };
  auto names = [&] { return DbNames(); };
  TransactionHandle outer = 0, inner = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, outer), kOk);
  ASSERT_EQ(append("MID"), kOk);
  for (const bool first : {true, false}) {
    ASSERT_EQ(BeginTransaction(db_, 0, inner), kOk);
    // The inner level's first write sets the outer level's generation
    // aside; its second replaces its own.
    if (!first) {
      ASSERT_EQ(append("NEW"), kOk);
    }
    failRenameTo = "/c.db";
    EXPECT_NE(append("LOST"), kOk);
    EXPECT_EQ(failRenameTo, nullptr);
    const std::vector<std::string> kept =
        first ? std::vector<std::string>{"OLD       ", "MID       "}
              : std::vector<std::string>{"OLD       ", "MID       ", "NEW       "};
    EXPECT_EQ(names(), kept) << first;
    ASSERT_EQ(EndTransaction(inner, !first), kOk);
  }
  ASSERT_EQ(EndTransaction(outer, true), kOk);
  EXPECT_EQ(names(), (std::vector<std::string>{"OLD       ", "MID       ", "NEW       "}));
  for (const auto& e : std::filesystem::directory_iterator(Path("")))
    EXPECT_EQ(e.path().filename().string().find(".jn"), std::string::npos) << e.path();
}

// A transaction over two tagged tables, one with memos: the people table
// gets a longer memo, a deleted and an appended record, the names table
// (shared, opened inside the transaction) renamed and appended records;
// killed at each file step, its commit too, the next open of either table
// (the one or the other first) finds both as they were or both committed,
// each tag in step with its table.
void JournalTest::TwoTablesKilledAtAnyStepLeaveBothOldOrBothNew() {
  MakeTable();
  {
    CursorHandle c = Open("t", true);
    AddNameTag(c);
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  auto name = [](const char* prefix, int i) {
    std::string n = prefix + std::to_string(i);
    n.resize(10, ' ');
    return n;
  };
  std::vector<std::string> before;
  for (int i = 0; i < 6000; ++i) before.push_back(name("P", i));  // two blocks
  CreateNamesTable("n", before);
  std::vector<std::string> after = before;
  for (const uint32_t r : {1u, 6000u}) after[r - 1] = name("Q", static_cast<int>(r));
  after.push_back(name("R", 1));
  const Files files = {{"t.dbf", Bytes("t.dbf")}, {"t.dbt", Bytes("t.dbt")}, {"t.mdx", Bytes("t.mdx")},
                       {"n.dbf", Bytes("n.dbf")}, {"n.mdx", Bytes("n.mdx")}};
  // Both tables' names, in record order and in their tag's.
  auto state = [&](bool namesFirst) {
    std::vector<std::string> people, names;
    for (const bool names_ : {namesFirst, !namesFirst}) {
      CursorHandle c = Open(names_ ? "n" : "t");
      std::vector<std::string> seen = FieldBytes(c, 1, 10);
      std::vector<std::string> sorted = seen;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
      EXPECT_EQ(FieldBytes(c, 1, 10), sorted) << (names_ ? "names" : "people") << " tag";
      if (!names_) seen.push_back(MemoOf(c, 1));
      EXPECT_EQ(CloseCursor(c), kOk);
      (names_ ? names : people) = seen;
    }
    return std::make_pair(people, names);
  };
  // The people's names, then the first one's memo.
  const std::vector<std::string> peopleBefore = {"ANN       ", "BOB       ", "memo of ann"},
                                 peopleAfter = {"ZED       ", "BOB       ", "CID       ", std::string(2000, 'x')};
  for (const bool exclusive : {true, false}) {
    int step = 0, oldSeen = 0;
    KillAtEveryStep(
        files, exclusive,
        [&](CursorHandle c) {
          ChangeEverything(c);
          OpenTableArgs a;
          a.name = "n";
          CursorHandle n = 0;
          if (OpenTable(db_, a, n) != kOk) _exit(4);
          std::vector<uint8_t> rec(64);
          for (const uint32_t r : {1u, 6000u}) {
            FieldValue v = name("Q", static_cast<int>(r));
            if (SetToRecordNo(n, r) != kOk || GetCurrent(n, true, rec.data(), nullptr) != kOk ||
                PutField(n, 1, rec.data(), &v) != kOk || Modify(n, rec.data(), true) != kOk)
              _exit(4);
          }
          std::vector<uint8_t> fresh = RecordNamed(n, name("R", 1));
          if (Insert(n, false, fresh.data()) != kOk || CloseCursor(n) != kOk) _exit(4);
        },
        [&](bool finished) {
          const auto [people, names] = state(++step % 2 == 0);
          const bool old = people == peopleBefore && names == before;
          EXPECT_TRUE(old || (people == peopleAfter && names == after))
              << people.size() << " people, " << names.size() << " names";
          oldSeen += old;
          if (finished) {
            EXPECT_FALSE(old);
          }
        });
    EXPECT_GT(oldSeen, 3);
  }
}

TEST_F(JournalTest, ATransactionOverTwoTablesKilledAtAnyStepLeavesBothOldOrBothNew) {
  TwoTablesKilledAtAnyStepLeaveBothOldOrBothNew();
}
TEST_F(JournalInMemoryTest, ATransactionOverTwoTablesKilledAtAnyStepLeavesBothOldOrBothNew) {
  TwoTablesKilledAtAnyStepLeaveBothOldOrBothNew();
}

// A journal names its transaction's master (its first journal, which a
// commit removes first): found without it, or beside
// another transaction's master of that name, it was committed and goes
// unread; beside its own master it is written back with it.
TEST_F(JournalTest, AJournalWhoseMasterIsGoneWasCommitted) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  const auto journal = WholeBlocksJournal;
  std::vector<uint8_t> renamed = table;
  renamed[(table[8] | (table[9] << 8)) + 1] = 'Q';
  const struct {
    const char* what;
    uint64_t masterNumber;  // 0: no master there
    const std::vector<uint8_t>& expected;
  } cases[] = {
      {"its master gone", 0, table},
      {"beside its own master", 7, renamed},
      {"beside another transaction's master", 8, table},
  };
  for (const auto& c : cases) {
    WriteBytes("t.dbf", table);
    WriteBytes("t.dbf.jnl", journal(table.size(), 7, "t.dbt.jnl", renamed));
    if (c.masterNumber) WriteBytes("t.dbt.jnl", journal(memo.size(), c.masterNumber, "", {}));
    CursorHandle h = Open("t");
    EXPECT_EQ(CloseCursor(h), kOk);
    EXPECT_EQ(Bytes("t.dbf"), c.expected) << c.what;
    EXPECT_EQ(Bytes("t.dbt"), memo) << c.what;
    EXPECT_FALSE(Journal()) << c.what;
  }
  // A journal cut short inside its header's master name (killed as it was
  // made) guarded no write: it goes.
  const std::vector<uint8_t> sibling = journal(table.size(), 7, "t.dbt.jnl", renamed);
  WriteBytes("t.dbf.jnl", std::vector<uint8_t>(sibling.begin(), sibling.begin() + 38));
  CursorHandle h = Open("t");
  EXPECT_EQ(CloseCursor(h), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_FALSE(Journal());
}

// A damaged journal that another dead transaction left on another table of
// the folder stops only the opens of that transaction's tables: one whose
// header names another transaction waits for its own table's open, which
// it stops; one whose header names this table's transaction, or is too
// damaged to say, stops this open too, and nothing is written back.
TEST_F(JournalTest, ADamagedJournalOfAnotherTableStopsOnlyTheOpensOfItsTransactionsTables) {
  MakeTable();
  ASSERT_EQ(CreatePeople("u", 4), kOk);
  const std::vector<uint8_t> table = Bytes("t.dbf"), other = Bytes("u.dbf");
  std::vector<uint8_t> renamed = table;
  renamed[(table[8] | (table[9] << 8)) + 1] = 'Q';
  // u's journal with its entry's sum broken, or its header's size.
  auto damaged = [&](uint64_t number, const std::string& master, bool header) {
    std::vector<uint8_t> j = WholeBlocksJournal(other.size(), number, master, other);
    j[header ? 8 : j.size() - 1] ^= 1;
    return j;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> journal;
    bool opens;
  } cases[] = {
      {"another transaction's master", damaged(8, "", false), true},
      {"another transaction's, naming its master", damaged(8, "v.dbf.jnl", false), true},
      {"t's transaction's", damaged(7, "t.dbf.jnl", false), false},
      {"one whose header is damaged", damaged(8, "", true), false},
  };
  for (const auto& c : cases) {
    WriteBytes("t.dbf", table);
    WriteBytes("t.dbf.jnl", WholeBlocksJournal(table.size(), 7, "", renamed));
    WriteBytes("u.dbf.jnl", c.journal);
    OpenTableArgs a;
    a.name = "t";
    CursorHandle h = 0;
    EXPECT_EQ(OpenTable(db_, a, h), c.opens ? kOk : kFileCorrupt) << c.what;
    if (h) {
      EXPECT_EQ(CloseCursor(h), kOk);
    }
    EXPECT_EQ(Bytes("t.dbf"), c.opens ? renamed : table) << c.what;
    EXPECT_EQ(std::filesystem::exists(Path("t.dbf.jnl")), !c.opens) << c.what;
    EXPECT_EQ(Bytes("u.dbf.jnl"), c.journal) << c.what;
    a.name = "u";
    EXPECT_EQ(OpenTable(db_, a, h), kFileCorrupt) << c.what;
    EXPECT_EQ(Bytes("u.dbf"), other) << c.what;
  }
}

TEST_F(JournalTest, ATableRenamedAndDroppedComesBackAtRollbackAndGoesAtCommit) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  CursorHandle c = Open("t");
  ChangeEverything(c);
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(RenameTable(db_, "t", "", "u"), kOk);
  c = Open("u");
  AppendPerson(c, "DAN", 4, 1993, true, "memo of dan");
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_EQ(DeleteTable(db_, "u", ""), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("u.dbf")));
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  EXPECT_FALSE(std::filesystem::exists(Path("u.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Path("u.dbt.jnd")));
  EXPECT_FALSE(Journal());
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnr")));
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbt.jnr")));

  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(RenameTable(db_, "t", "", "u"), kOk);
  ASSERT_EQ(DeleteTable(db_, "u", ""), kOk);
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  for (const char* gone : {"t.dbf", "t.dbt", "u.dbf", "u.dbt", "u.dbf.jnd", "u.dbt.jnd"})
    EXPECT_FALSE(std::filesystem::exists(Path(gone))) << gone;
}

TEST_F(JournalTest, ACopyInsideATransactionGoesAtRollbackAndGivesBackTheTableItReplaced) {
  MakeTable();
  std::vector<uint8_t> old, oldMemo;
  MakeOldCopy(old, oldMemo);
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(CopyTable(db_, "t", "", "fresh", false), kOk);
  ASSERT_EQ(CopyTable(db_, "t", "", "old", true), kOk);
  EXPECT_EQ(Bytes("old.dbf"), Bytes("t.dbf"));
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Bytes("old.dbf"), old);
  EXPECT_EQ(Bytes("old.dbt"), oldMemo);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Path("t.dbf")).parent_path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old.dbf", "old.dbt", "t.dbf", "t.dbt"}));

  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(CopyTable(db_, "t", "", "old", true), kOk);
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  EXPECT_EQ(Bytes("old.dbf"), Bytes("t.dbf"));
  EXPECT_FALSE(std::filesystem::exists(Path("old.dbf.jnd")));
}

TEST_F(JournalTest, ATableCreatedOverAnotherInsideATransactionGivesItBackAtRollback) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  TableDesc other;
  other.name = "t";
  other.level = 4;
  other.fields = {Field("CODE", kNativeChar, 3), Field("TEXT", kNativeMemo)};
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(CreateTable(db_, true, other), kOk);
  other.name = "n";
  ASSERT_EQ(CreateTable(db_, false, other), kOk);
  EXPECT_NE(Bytes("t.dbf"), table);
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  EXPECT_FALSE(std::filesystem::exists(Path("n.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Path("n.dbt")));
}

TEST_F(JournalTest, PackingEmptyingOrRestructuringInsideATransactionIsRefusedAndTouchesNothing) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf");
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  CursorHandle c = Open("t", true);
  EXPECT_EQ(PackTable(c), kInTransaction);
  EXPECT_EQ(EmptyTable(c), kInTransaction);
  EXPECT_EQ(Count(c), 2u);
  ASSERT_EQ(CloseCursor(c), kOk);
  RestructureDesc d;
  d.name = "t";
  d.pack = true;
  RestructuredFiles made;
  EXPECT_EQ(RestructureTable(db_, d, made), kInTransaction);
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  EXPECT_EQ(Bytes("t.dbf"), table);
}

TEST_F(JournalTest, ATableDroppedByAProcessKilledInsideATransactionComesBackAtTheNextOpen) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  DieInsideATransaction([&](CursorHandle c) {
    ChangeEverything(c);
    if (CloseCursor(c) != kOk || DeleteTable(db_, "t", "") != kOk) _exit(1);
  });
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf")));
  CursorHandle c = Open("t");
  EXPECT_EQ(Count(c), 2u);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  EXPECT_FALSE(Journal());
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnd")));
  ASSERT_EQ(CloseCursor(c), kOk);
}

TEST_F(JournalTest, ATableRenamedByAProcessKilledInsideATransactionComesBackAtTheNextOpen) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf"), memo = Bytes("t.dbt");
  DieInsideATransaction([&](CursorHandle c) {
    ChangeEverything(c);
    if (CloseCursor(c) != kOk || RenameTable(db_, "t", "", "u") != kOk) _exit(1);
    OpenTableArgs a;
    a.name = "u";
    CursorHandle u = 0;
    if (OpenTable(db_, a, u) != kOk) _exit(1);
    AppendPerson(u, "DAN", 4, 1993, true, "memo of dan");
    if (CloseCursor(u) != kOk || RenameTable(db_, "u", "", "v") != kOk) _exit(1);
  });
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf")));
  EXPECT_TRUE(std::filesystem::exists(Path("v.dbf")));
  // Its last name is not a table the transaction made: opening it gives
  // the table back to its name first.
  OpenTableArgs a;
  a.name = "v";
  CursorHandle v = 0;
  EXPECT_EQ(OpenTable(db_, a, v), kTableNotFound);
  CursorHandle c = Open("t");
  EXPECT_EQ(Count(c), 2u);
  EXPECT_EQ(Bytes("t.dbf"), table);
  EXPECT_EQ(Bytes("t.dbt"), memo);
  ASSERT_EQ(CloseCursor(c), kOk);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Path("t.dbf")).parent_path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"t.dbf", "t.dbt"}));
}

TEST_F(JournalTest, ARenameCommittedLeavesNoMarkers) {
  MakeTable();
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(RenameTable(db_, "t", "", "u"), kOk);
  EXPECT_TRUE(std::filesystem::exists(Path("t.dbf.jnr")));
  ASSERT_EQ(EndTransaction(tx, true), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnr")));
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbt.jnr")));
  CursorHandle c = Open("u");
  EXPECT_EQ(Count(c), 2u);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf")));
}

TEST_F(JournalTest, ATableCopiedOverAnotherByAProcessKilledInsideATransactionGivesItBackAtTheNextOpen) {
  MakeTable();
  std::vector<uint8_t> old, oldMemo;
  MakeOldCopy(old, oldMemo);
  DieInsideATransaction([&](CursorHandle c) {
    if (CloseCursor(c) != kOk || CopyTable(db_, "t", "", "old", true) != kOk) _exit(1);
    if (CopyTable(db_, "t", "", "fresh", false) != kOk) _exit(1);
  });
  EXPECT_EQ(Bytes("old.dbf"), Bytes("t.dbf"));
  CursorHandle c = Open("old");
  EXPECT_EQ(Count(c), 3u);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Bytes("old.dbf"), old);
  EXPECT_EQ(Bytes("old.dbt"), oldMemo);
  OpenTableArgs a;
  a.name = "fresh";
  CursorHandle f = 0;
  EXPECT_NE(OpenTable(db_, a, f), kOk);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Path("t.dbf")).parent_path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old.dbf", "old.dbt", "t.dbf", "t.dbt"}));
}

TEST_F(JournalTest, ADamagedJournalStopsTheOpenAndTouchesNothing) {
  MakeTable();
  const std::vector<uint8_t> table = Bytes("t.dbf");
  const auto put = Put;
  const auto fnv = [](const uint8_t* p, size_t n) { return Fnv(p, n); };
  const auto wordSum = WordSum;
  auto entrySum = [&](const std::vector<uint8_t>& entry, char version) {
    return version == '3' ? wordSum(entry.data(), entry.size()) : fnv(entry.data(), entry.size());
  };
  // A journal of the table's original size whose header says `size`, with
  // one whole entry of n bytes 'z' at `offset`: of the earlier release
  // (version '1', whole blocks only) or of this one, with its word saying
  // how the file is taken back (0 whole blocks, 1 a table others write too).
  auto journal = [&](uint64_t size, bool headerSum, uint64_t offset, uint32_t n, char version = '1',
                     uint32_t takeBack = 0) {
    std::vector<uint8_t> j = {'V', 'X', 'E', 'J', 'R', 'N', 'L', static_cast<uint8_t>(version)};
    put(j, size, 8);
    uint32_t sum = fnv(j.data(), 16);
    if (version != '1') {
      for (int i = 0; i < 4; ++i) sum = (sum ^ static_cast<uint8_t>(takeBack >> (8 * i))) * 16777619u;
    }
    put(j, headerSum ? sum : 0, 4);
    put(j, takeBack, 4);
    std::vector<uint8_t> entry;
    put(entry, offset, 8);
    put(entry, n, 4);
    entry.resize(entry.size() + n, 'z');
    put(entry, entrySum(entry, version), 4);
    j.insert(j.end(), entry.begin(), entry.end());
    return j;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"a size the header's checksum does not match", journal(10, false, 0, 4)},
      {"an entry past the original size", journal(table.size(), true, 65536, 16)},
      {"an entry running over the original size", journal(table.size(), true, 0, static_cast<uint32_t>(table.size() + 1))},
      {"a whole block's entry off the block's start", journal(table.size(), true, 4, 16, '2')},
      {"a table's entry running over its block's end", journal(70000, true, 65530, 16, '2', 1)},
      {"an unknown way to take the file back", journal(table.size(), true, 0, 16, '2', 9)},
      {"a way to take back the header's checksum does not match", [&] {
         std::vector<uint8_t> j = journal(table.size(), true, 64, 16, '2', 1);
         j[20] = 0;
         return j;
       }()},
      {"an unknown release", journal(table.size(), true, 0, 16, '5')},
      {"an entry summed as the release before sums", [&] {
         std::vector<uint8_t> j = journal(table.size(), true, 0, 16, '3');
         j.resize(j.size() - 4);
         put(j, fnv(j.data() + 24, j.size() - 24), 4);
         return j;
       }()},
  };
  for (const auto& c : cases) {
    WriteBytes("t.dbf.jnl", c.bytes);
    OpenTableArgs a;
    a.name = "t";
    CursorHandle h = 0;
    EXPECT_EQ(OpenTable(db_, a, h), kFileCorrupt) << c.what;
    EXPECT_EQ(Bytes("t.dbf"), table) << c.what;
    EXPECT_EQ(Bytes("t.dbf.jnl"), c.bytes) << c.what;
  }
  // A journal its process left before its header was whole (killed right
  // after making it) guarded no write: it goes and the table opens as it is.
  for (const size_t size : {size_t{0}, size_t{10}}) {
    std::vector<uint8_t> bytes = journal(table.size(), true, 0, 16, '3');
    bytes.resize(size);
    WriteBytes("t.dbf.jnl", bytes);
    OpenTableArgs a;
    a.name = "t";
    CursorHandle h = 0;
    EXPECT_EQ(OpenTable(db_, a, h), kOk) << size;
    EXPECT_EQ(CloseCursor(h), kOk);
    EXPECT_EQ(Bytes("t.dbf"), table) << size;
    EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnl"))) << size;
  }
  // A journal that ends inside its last entry (killed in its write, or a
  // crash before it was all down) guarded no write with that entry: the
  // whole entries before it are written back, the rest goes, and the table
  // opens. With none whole (a crash before the first sync ended) the table
  // stays as it is.
  const std::vector<uint8_t> one = journal(table.size(), true, 0, 16, '3');
  // A whole entry holding the table with its first name's first letter
  // changed, then one cut short.
  std::vector<uint8_t> renamed = table;
  renamed[(table[8] | (table[9] << 8)) + 1] = 'Q';
  std::vector<uint8_t> two(one.begin(), one.begin() + 24), entry;
  put(entry, 0, 8);
  put(entry, renamed.size(), 4);
  entry.insert(entry.end(), renamed.begin(), renamed.end());
  put(entry, wordSum(entry.data(), entry.size()), 4);
  two.insert(two.end(), entry.begin(), entry.end());
  two.insert(two.end(), one.begin() + 24, one.end());
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t keep;  // bytes of the journal left
    const std::vector<uint8_t>& expected;
  } torn[] = {
      {"in the entry's offset and count", one, 24 + 7, table},
      {"in its bytes", one, 24 + 12 + 9, table},
      {"in its sum", one, one.size() - 1, table},
      {"in the entry after a whole one", two, two.size() - 11, renamed},
  };
  for (const auto& c : torn) {
    std::filesystem::remove(Path("t.dbf"));
    WriteBytes("t.dbf", table);
    WriteBytes("t.dbf.jnl", std::vector<uint8_t>(c.bytes.begin(), c.bytes.begin() + c.keep));
    OpenTableArgs a;
    a.name = "t";
    CursorHandle h = 0;
    EXPECT_EQ(OpenTable(db_, a, h), kOk) << c.what;
    EXPECT_EQ(CloseCursor(h), kOk);
    EXPECT_EQ(Bytes("t.dbf"), c.expected) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnl"))) << c.what;
  }
  // A sound journal is written back by the next open: an earlier release's
  // whole block, or the bytes of records of a table others write too and
  // appended to since (its header stays, which is everyone's), as far as
  // they are still as the dead process wrote them (its entry of what it
  // wrote), not where another process changed them since.
  const size_t headerSize = table[8] | (table[9] << 8);
  auto wrote = [&](std::vector<uint8_t> j, size_t from, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> entry;
    put(entry, from, 8);
    put(entry, bytes.size() | 0x20000000u, 4);
    entry.insert(entry.end(), bytes.begin(), bytes.end());
    put(entry, entrySum(entry, static_cast<char>(j[7])), 4);
    j.insert(j.end(), entry.begin(), entry.end());
    return j;
  };
  const std::vector<uint8_t> records(table.begin() + 4, table.end());
  std::vector<uint8_t> changedSince = records;
  changedSince.back() ^= 1;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t from, to;  // the bytes that become 'z'
  } sound[] = {
      {"an earlier release's block", journal(table.size(), true, 0, static_cast<uint32_t>(table.size())), 0,
       table.size()},
      {"a record's bytes", wrote(journal(headerSize, true, 4, table.size() - 4, '2', 1), 4, records), headerSize,
       table.size()},
      {"a record changed since", wrote(journal(headerSize, true, 4, table.size() - 4, '2', 1), 4, changedSince), 0, 0},
      {"this release's block", journal(table.size(), true, 0, static_cast<uint32_t>(table.size()), '3'), 0,
       table.size()},
      {"this release's record bytes", wrote(journal(headerSize, true, 4, table.size() - 4, '3', 1), 4, records),
       headerSize, table.size()},
  };
  for (const auto& c : sound) {
    std::filesystem::remove(Path("t.dbf"));
    WriteBytes("t.dbf", table);
    WriteBytes("t.dbf.jnl", c.bytes);
    std::vector<uint8_t> expected = table;
    std::fill(expected.begin() + c.from, expected.begin() + c.to, 'z');
    ASSERT_EQ(RecoverFamily(Path("t.dbf")), kOk) << c.what;
    EXPECT_EQ(Bytes("t.dbf"), expected) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path("t.dbf.jnl"))) << c.what;
  }
}

}  // namespace
}  // namespace vorn::vxe
