// Local SQL over the engine's tables: canned and live answers, bound
// parameters, changes through the virtual tables, name resolution, the
// definition statements, base tables, the trace callback and answers
// written into tables.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>

#include "tests/vxe/kill_steps.h"
#include "tests/vxe/vxe_fixture.h"
#include "vxe/index.h"

// Every fdatasync of this test program passes through here, on to the
// system's. While a test holds syncs back, the first one made on a thread
// other than the main one (a journal's run synced beside its writer) waits
// a while and then notes whether the watched bytes of a table were still as
// they were: a writer that went on into that run without waiting for its
// sync would have changed them by then.
namespace {
struct SyncHold {
  std::string table;
  off_t offset = 0;
  std::vector<uint8_t> bytes;
  std::atomic<int> held{0}, changed{0};
};
std::atomic<SyncHold*> syncHold{nullptr};
}  // namespace

extern "C" int fdatasync(int fd) {
  if (vorn::vxe::kill_steps::LastStep()) raise(SIGKILL);
  SyncHold* hold = syncHold.load();
  if (hold && gettid() != getpid() && hold->held.fetch_add(1) == 0) {
    usleep(100000);
    std::vector<uint8_t> now(hold->bytes.size());
    const int table = open(hold->table.c_str(), O_RDONLY | O_CLOEXEC);
    if (table < 0 || pread(table, now.data(), now.size(), hold->offset) != static_cast<ssize_t>(now.size()) ||
        now != hold->bytes)
      hold->changed.fetch_add(1);
    if (table >= 0) close(table);
  }
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace vorn::vxe {
namespace {

class SqlTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    TableDesc t;
    t.name = "people";
    t.fields = {Field("NAME", kNativeChar, 10), Field("AGE", kNativeNumeric, 3)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    CursorHandle c = Open("people");
    for (auto [name, age] : {std::pair{"ANN", 31}, {"BOB", 42}, {"CID", 27}}) Append(c, name, age);
    CloseCursor(c);
  }
  void Append(CursorHandle c, const std::string& name, double age) {
    std::vector<uint8_t> rec(22);
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    FieldValue v = name;
    ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    v = age;
    ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  // Prepares and runs a text; the answer (if any) in `answer`.
  Result Run(const std::string& text, CursorHandle* answer = nullptr, int64_t kind = 2) {
    StatementHandle s = 0;
    if (Result r = AllocStatement(db_, kQueryLanguageSql, s)) return r;
    SetStatementProp(s, kStmtAnswerKind, PropValue{kind});
    Result r = Prepare(s, text);
    if (r == kOk) r = Execute(s, answer);
    FreeStatement(s);
    return r;
  }
  // The records of a cursor as "NAME AGE" lines (trimmed names).
  std::vector<std::string> Rows(CursorHandle c) {
    std::vector<std::string> rows;
    CursorProps p;
    GetCursorProps(c, p);
    std::vector<uint8_t> rec(p.recordSize);
    SetToBegin(c);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      std::string row;
      for (uint16_t f = 1; f <= p.fieldCount; ++f) {
        FieldValue v;
        bool blank = false;
        GetField(c, f, rec.data(), v, blank);
        if (!row.empty()) row += " ";
        if (blank) row += "-";
        else if (auto* s = std::get_if<std::string>(&v)) row += s->substr(0, s->find_last_not_of(' ') + 1);
        else if (auto* d = std::get_if<double>(&v)) row += std::to_string(static_cast<long long>(*d));
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<std::string> Table(const std::string& name) {
    CursorHandle c = Open(name);
    const auto TheRows = Rows(c);
    CloseCursor(c);
    return TheRows;
  }
};

using Lines = std::vector<std::string>;

TEST_F(SqlTest, CannedAnswerIsATemporaryReadOnlyTableThatGoesWithItsCursor) {
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select name from people where age > 30 order by name desc", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"BOB", "ANN"}));
  CursorProps p;
  ASSERT_EQ(GetCursorProps(answer, p), kOk);
  EXPECT_EQ(p.isTemporary, 1);
  EXPECT_EQ(p.isSqlResult, 1);
  EXPECT_EQ(p.numberingKind, 1);
  EXPECT_EQ(p.openMode, 1u);
  std::vector<FieldDesc> fields;
  SetCursorProp(answer, kCursorTranslateMode, PropValue{int64_t{0}});
  GetFieldDescs(answer, fields);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].type, kNativeChar);
  EXPECT_EQ(fields[0].units1, 10);  // the base field's width
  PropValue file;
  GetCursorProp(answer, kCursorFileName, file);
  const std::string path = std::get<std::string>(file);
  EXPECT_TRUE(std::filesystem::exists(path));
  CloseCursor(answer);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).parent_path()));
  // Computed columns take their type from their values.
  ASSERT_EQ(Run("select count(*) as n, avg(age) as mean, upper(max(name)) || '!' as shout from people group by age > 30 "
                "order by 1",
                &answer),
            kOk);
  EXPECT_EQ(Rows(answer), (Lines{"1 27 CID!", "2 36 BOB!"}));
  CloseCursor(answer);
  // Without an answer cursor asked for, the rows are dropped.
  EXPECT_EQ(Run("select * from people"), kOk);
}

TEST_F(SqlTest, ParametersAreBoundNeverSpliced) {
  StatementHandle s = 0;
  ASSERT_EQ(AllocStatement(db_, kQueryLanguageSql, s), kOk);
  ASSERT_EQ(Prepare(s, "select name from people where name = :n or age = :a"), kOk);
  // A text of 255 bytes in its slot, then an integer, then a null.
  uint8_t record[600] = {};
  const std::string hostile = "x' OR '1'='1";
  std::memcpy(record, hostile.c_str(), hostile.size() + 1);
  int32_t age = 42, one = 1, null = -1;
  ParamDesc d[2] = {{1, kParamString, 255, 0, 256, 258}, {2, kParamInt32, 0, 300, 4, 305}};
  std::memcpy(record + 258, &one, 4);
  std::memcpy(record + 300, &age, 4);
  std::memcpy(record + 305, &one, 4);
  ASSERT_EQ(BindParams(s, 2, d, record), kOk);
  CursorHandle answer = 0;
  ASSERT_EQ(Execute(s, &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"BOB"}));
  CloseCursor(answer);
  // A long text by address; the statement keeps its values for the next run.
  const std::string longText = std::string(300, 'y');
  const char* address = longText.c_str();
  std::memcpy(record, &address, sizeof address);
  d[0].length = kLongTextSlot;
  std::memcpy(record + 305, &null, 4);
  ASSERT_EQ(BindParams(s, 2, d, record), kOk);
  std::memset(record, 0, sizeof record);
  ASSERT_EQ(Execute(s, &answer), kOk);
  EXPECT_TRUE(Rows(answer).empty());
  CloseCursor(answer);
  ASSERT_EQ(Prepare(s, "select length(:t), :t is null from people where age = 27"), kOk);
  std::memcpy(record, &address, sizeof address);
  ParamDesc t{1, kParamString, 300, 0, kLongTextSlot, 20};
  ASSERT_EQ(BindParams(s, 1, &t, record), kOk);
  ASSERT_EQ(Execute(s, &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"300 0"}));
  CloseCursor(answer);
  std::memcpy(record + 20, &null, 4);
  ASSERT_EQ(BindParams(s, 1, &t, record), kOk);
  ASSERT_EQ(Execute(s, &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"- 1"}));
  CloseCursor(answer);
  // Binding a parameter the text does not have is refused.
  ParamDesc third{3, kParamInt32, 0, 300, 4, 305};
  EXPECT_EQ(BindParams(s, 1, &third, record), kInvalidParameter);
  FreeStatement(s);
  EXPECT_EQ(Table("people"), (Lines{"ANN 31", "BOB 42", "CID 27"}));
}

TEST_F(SqlTest, ChangesGoThroughTheEngineTables) {
  ASSERT_EQ(Run("insert into people (name, age) values ('DEE', 19)"), kOk);
  ASSERT_EQ(Run("update people set age = age + 1 where name in ('ANN', 'DEE')"), kOk);
  ASSERT_EQ(Run("delete from people where age > 40"), kOk);
  CursorHandle c = Open("people");
  EXPECT_EQ(Rows(c), (Lines{"ANN 32", "BOB 42", "CID 27", "DEE 20"}));  // BOB is marked deleted
  std::vector<uint8_t> rec(22);
  RecordProps props;
  SetToRecordNo(c, 2);
  GetCurrent(c, false, rec.data(), &props);
  EXPECT_EQ(props.deleted, 1);
  CloseCursor(c);
  // Deleted records are not seen by the statements.
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select count(*) from people", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"3"}));
  CloseCursor(answer);
  // A value that does not fit is refused with the engine's code.
  EXPECT_EQ(Run("update people set age = 12345"), kValueTooBig);
}

// A statement that changes a shared table no other cursor writes locks the
// table once for its changes instead of each record, and gives it up when
// they end. Another cursor's record lock sends it the way of a lock per
// record, which stops at that record and changes nothing, as another
// cursor's table lock refuses it; so does a table whose records tell who
// locked them last (each record changed is locked and tells it).
TEST_F(SqlTest, ChangesLockTheTableOnceWhenNoOneElseWritesIt) {
  CursorHandle other = Open("people");
  auto afterwards = [&] {
    EXPECT_EQ(AcquireTableLock(other, 1), kOk);
    EXPECT_EQ(ReleaseTableLock(other, 1), kOk);
  };
  ASSERT_EQ(Run("update people set age = age + 1"), kOk);
  afterwards();
  ASSERT_EQ(Run("insert into people select name, age + 10 from people"), kOk);
  afterwards();
  ASSERT_EQ(Run("delete from people where age > 40"), kOk);
  afterwards();
  // The deleted records are still there, marked.
  const Lines changed{"ANN 32", "BOB 43", "CID 28", "ANN 42", "BOB 53", "CID 38"};
  EXPECT_EQ(Rows(other), changed);
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select count(*) from people", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"3"}));
  CloseCursor(answer);
  // Record 3 locked by another cursor: refused there, nothing changed.
  ASSERT_EQ(SetToRecordNo(other, 3), kOk);
  ASSERT_EQ(GetCurrent(other, true, nullptr, nullptr), kOk);
  EXPECT_EQ(Run("update people set age = 50"), kRecordLocked);
  ASSERT_EQ(ReleaseAllRecordLocks(other), kOk);
  ASSERT_EQ(AcquireTableLock(other, 1), kOk);
  EXPECT_EQ(Run("update people set age = 50"), kTableLocked);
  ASSERT_EQ(ReleaseTableLock(other, 1), kOk);
  EXPECT_EQ(Rows(other), changed);
  // Refused at its third record, after rewriting two: they go back.
  EXPECT_EQ(Run("update people set age = case when name = 'CID' then 12345 else 1 end"), kValueTooBig);
  EXPECT_EQ(Rows(other), changed);
  ASSERT_EQ(CloseCursor(other), kOk);
  // A table with lock information: each record changed tells its lock.
  TableDesc t;
  t.name = "locks";
  t.fields = {Field("_TAZRALOCK", kNativeChar, 16), Field("N", kNativeNumeric, 3)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("locks");
  std::vector<uint8_t> record(20);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(InitRecord(c, record.data()), kOk);
    ASSERT_EQ(Insert(c, false, record.data()), kOk);
  }
  ASSERT_EQ(Run("update locks set n = 5"), kOk);
  ASSERT_EQ(SetToBegin(c), kOk);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(GetNext(c, false, record.data(), nullptr), kOk);
    EXPECT_EQ(record[1] | (record[2] << 8), 1) << i;  // one change
    EXPECT_NE(record[1 + 5], ' ') << i;                // the year of the lock
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 17), 3), "  5") << i;
  }
  CloseCursor(c);
}

// Inside a program's transaction the records a statement changed stay
// locked until the transaction ends, as a record command's do, so that no
// other process changes what the rollback takes back; the process's own
// cursors share those locks: a statement, a command through a cursor and a
// statement again change record 1 in turn. Another process is refused the
// record until the rollback, and its change then stays.
TEST_F(SqlTest, RecordsChangedInATransactionStayLockedForOthersAndSharedByTheProcesssCursors) {
  CursorHandle theirs = 0;
  std::vector<uint8_t> rec(22);
  StartOther(
      [&](int step) {
        if (step == 0) {
          theirs = Open("people");
          ASSERT_EQ(SetToRecordNo(theirs, 1), kOk);
          EXPECT_EQ(GetCurrent(theirs, true, rec.data(), nullptr), kRecordLocked);
          return;
        }
        ASSERT_EQ(GetCurrent(theirs, true, rec.data(), nullptr), kOk);
        const FieldValue v = 77.0;
        ASSERT_EQ(PutField(theirs, 2, rec.data(), &v), kOk);
        ASSERT_EQ(Modify(theirs, rec.data(), true), kOk);
        ASSERT_EQ(CloseCursor(theirs), kOk);
      },
      2);
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  EXPECT_EQ(Run("update people set age = 50 where name = 'ANN'"), kOk);
  CursorHandle ours = Open("people");
  ASSERT_EQ(SetToRecordNo(ours, 1), kOk);
  ASSERT_EQ(GetCurrent(ours, true, rec.data(), nullptr), kOk);
  const FieldValue v = 60.0;
  ASSERT_EQ(PutField(ours, 2, rec.data(), &v), kOk);
  ASSERT_EQ(Modify(ours, rec.data(), true), kOk);
  EXPECT_EQ(Run("update people set age = age + 1 where name = 'ANN'"), kOk);
  EXPECT_EQ(Rows(ours), (Lines{"ANN 61", "BOB 42", "CID 27"}));
  GoOther();
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Rows(ours), (Lines{"ANN 31", "BOB 42", "CID 27"}));
  GoOther();
  const int status = FinishOther();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Rows(ours), (Lines{"ANN 77", "BOB 42", "CID 27"}));
  // Its locks are all given up: the table can be locked whole.
  EXPECT_EQ(AcquireTableLock(ours, 1), kOk);
  CloseCursor(ours);
}

// A statement refused part way inside a program's transaction takes back
// only its own changes on the shared table; the earlier statement's stay
// until the transaction's rollback.
TEST_F(SqlTest, ARefusedStatementInsideATransactionTakesBackOnlyItsOwnChanges) {
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  ASSERT_EQ(Run("update people set age = 50 where name = 'ANN'"), kOk);
  ASSERT_EQ(Run("insert into people values ('DAN', 1)"), kOk);
  EXPECT_EQ(Run("update people set age = case when name = 'CID' then 12345 else 2 end"), kValueTooBig);
  EXPECT_EQ(Table("people"), (Lines{"ANN 50", "BOB 42", "CID 27", "DAN 1"}));
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  EXPECT_EQ(Table("people"), (Lines{"ANN 31", "BOB 42", "CID 27"}));
}

// A statement that rewrites a table of many journal blocks and is refused
// at its last record gives the table back byte for byte: every block it
// reached was saved before it was written, however many went under one sync.
class LargeTableSqlTest : public SqlTest {
 protected:
  // A table "wide" of 6 MB (more blocks than the first runs saved ahead):
  // 30,000 records of 205 bytes, ages i % 100, the last named "LAST".
  void MakeWideTable() {
    TableDesc t;
    t.name = "wide";
    t.fields = {Field("NAME", kNativeChar, 200), Field("AGE", kNativeNumeric, 3)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    CursorHandle c = Open("wide", true);
    std::vector<uint8_t> rec(205);
    const int records = 30000;
    for (int i = 1; i <= records; ++i) {
      ASSERT_EQ(InitRecord(c, rec.data()), kOk);
      FieldValue v = std::string(i == records ? "LAST" : "P");
      ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
      v = static_cast<double>(i % 100);
      ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
      ASSERT_EQ(Insert(c, false, rec.data()), kOk);
    }
    ASSERT_EQ(CloseCursor(c), kOk);
  }
};

TEST_F(LargeTableSqlTest, AStatementRefusedAtTheEndOfALargeTableGivesEveryBlockBack) {
  MakeWideTable();
  const std::vector<uint8_t> before = Bytes("wide.dbf");
  EXPECT_EQ(Run("update wide set age = case when name = 'LAST' then 12345 else age + 1 end"), kValueTooBig);
  EXPECT_EQ(Bytes("wide.dbf"), before);
  EXPECT_FALSE(std::filesystem::exists(Path("wide.dbf.jnl")));
  ASSERT_EQ(Run("update wide set age = age + 1 where name <> 'LAST'"), kOk);
  EXPECT_NE(Bytes("wide.dbf"), before);
}

// A statement going on through its table has the next run of blocks saved
// while it finishes the run it is in, that run's sync beside it; it writes
// into the new run only once the sync is done.
TEST_F(LargeTableSqlTest, AStatementWritesIntoARunSavedBesideItOnlyAfterItsSync) {
  MakeWideTable();
  const std::vector<uint8_t> before = Bytes("wide.dbf");
  SyncHold hold;
  hold.table = Path("wide.dbf");
  hold.offset = 16 * 65536;  // the first block after the first run (16 blocks)
  hold.bytes.assign(before.begin() + hold.offset, before.begin() + hold.offset + 65536);
  syncHold = &hold;
  const Result r = Run("update wide set age = age + 1");
  syncHold = nullptr;
  ASSERT_EQ(r, kOk);
  EXPECT_GT(hold.held.load(), 0);
  EXPECT_EQ(hold.changed.load(), 0);
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select sum(age) from wide", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"1515000"}));
  CloseCursor(answer);
}

// An UPDATE rewrites only the columns it sets: another's bytes stay as
// stored, also where they are not as the engine would lay its value out.
TEST_F(SqlTest, AnUpdateLeavesTheColumnsItDoesNotSetAsStored) {
  CursorHandle c = Open("people");
  std::vector<uint8_t> rec(22);
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(GetCurrent(c, true, rec.data(), nullptr), kOk);
  std::memcpy(rec.data() + 11, "42 ", 3);  // AGE laid out to the left
  ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  ASSERT_EQ(Run("update people set name = lower(name) where age > 30"), kOk);
  ASSERT_EQ(Run("update people set age = age + 1 where name = 'CID'"), kOk);
  EXPECT_EQ(Rows(c), (Lines{"ann 31", "bob 42", "CID 28"}));
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data() + 1), 13), "bob       42 ");
  CloseCursor(c);
}

TEST_F(SqlTest, NamesResolveOrFailWithTheEnginesCodes) {
  const std::vector<uint8_t> before = Bytes("people.dbf");
  EXPECT_EQ(Run("select * from nosuch"), kTableNotFound);
  std::string context;
  ASSERT_EQ(ErrorContext(kContextTable, context), kOk);
  EXPECT_EQ(context, "nosuch");
  EXPECT_EQ(Run("selec * from people"), kSqlError);
  ASSERT_EQ(ErrorContext(kContextSqlMessage, context), kOk);
  EXPECT_NE(context.find("syntax error"), std::string::npos) << context;
  EXPECT_EQ(Run("select 1; delete from people"), kSqlError);
  // A name with a quote in it is quoted as an identifier.
  std::filesystem::copy_file(Path("people.dbf"), Path("o\"dd.dbf"));
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select count(*) from \"o\"\"dd\"", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"3"}));
  CloseCursor(answer);
  // Two tables and one name twice.
  ASSERT_EQ(Run("select a.name from people a join people b on a.age < b.age group by a.name order by 1", &answer), kOk);
  EXPECT_EQ(Rows(answer), (Lines{"ANN", "CID"}));
  CloseCursor(answer);
  EXPECT_EQ(Bytes("people.dbf"), before);
  StatementHandle procedure = 0;
  EXPECT_EQ(PrepareProcedure(db_, "anything", procedure), kRequestRefused);
}

TEST_F(SqlTest, DefinitionStatementsUseTheEnginesTableCalls) {
  const std::vector<uint8_t> before = Bytes("people.dbf");
  EXPECT_EQ(Run("CREATE TABLE people (x CHAR(1))"), kTargetExists);
  EXPECT_EQ(Bytes("people.dbf"), before);
  // Without the data layer's step that swaps the rewritten files in.
  EXPECT_EQ(Run("ALTER TABLE people ADD x CHAR(1)"), kNotSupported);
  EXPECT_EQ(Run("CREATE TABLE t (x CHAR(0))"), kSqlError);
  ASSERT_EQ(Run("create table t (name char(5), n numeric(5,1))"), kOk);
  ASSERT_EQ(Run("create unique index byname on people (name)"), kOk);
  CursorHandle c = Open("people");
  EXPECT_EQ(IndexCount(c), 1);
  IndexDesc desc;
  ASSERT_EQ(GetIndexDesc(c, 1, desc), kOk);
  EXPECT_EQ(desc.tagName, "BYNAME");
  CloseCursor(c);
  ASSERT_EQ(Run("drop index people.byname"), kOk);
  c = Open("people");
  EXPECT_EQ(IndexCount(c), 0);
  CloseCursor(c);
  // One statement at a time, as for the other statements: a second one
  // after ";" is refused and the first is not run either.
  EXPECT_EQ(Run("drop table t; drop table people"), kSqlError);
  EXPECT_EQ(Run("create table u (x char(1)); garbage"), kSqlError);
  EXPECT_FALSE(std::filesystem::exists(Path("u.dbf")));
  ASSERT_EQ(Run("drop table t ;; "), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbf")));
  EXPECT_EQ(Run("drop table t"), kTableNotFound);
}

TEST_F(SqlTest, EqualityOnATaggedFieldScansTheKeyRange) {
  ASSERT_EQ(Run("create index byname on people (name)"), kOk);
  ASSERT_EQ(Run("insert into people values ('BOBBY', 7)"), kOk);
  struct Case {
    const char* sql;
    Lines rows;
  };
  const Case cases[] = {
      {"select age from people where name = 'BOB'", {"42"}},  // not BOBBY, though its key starts alike
      {"select age from people where name = 'BO'", {}},
      {"select age from people where name = 'bob'", {}},
      {"select age from people where name = 'BOBBY-LONGER'", {}},
      {"select age from people where name = NULL", {}},
      {"select count(*) from people where name = ''", {"0"}},
      {"select a.age from people a join people b on a.name = b.name where b.age > 30 order by 1", {"31", "42"}},
  };
  for (const Case& c : cases) {
    CursorHandle answer = 0;
    ASSERT_EQ(Run(c.sql, &answer), kOk) << c.sql;
    EXPECT_EQ(Rows(answer), c.rows) << c.sql;
    CloseCursor(answer);
  }
}

// The scan passes over records that fail a comparison of a numeric column
// with a number before SQLite sees them, and reads numeric digits straight
// into the result: the answers stay SQLite's own, for blank fields (NULL),
// negative and fractional values, a text only the full number reader takes
// ("1e2" is 100), a text that reads as no number (a damaged field: 0, as
// every other reader of the field has it), and constants that are texts or fractions; and equalities of a character
// column with a text, compared by bytes (trailing blanks are no part of a
// field's value) unless another collation is asked for.
TEST_F(SqlTest, ComparisonsTheScanMakesKeepSQLitesAnswers) {
  CursorHandle c = Open("people");
  for (auto [name, age] : {std::pair{"EVE", -5.0}, {"FAY", 0.0}, {"GUS", 0.0}, {"HAL", 0.0}}) Append(c, name, age);
  std::vector<uint8_t> rec(14);
  ASSERT_EQ(InitRecord(c, rec.data()), kOk);
  FieldValue v = std::string("DAN");
  ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
  ASSERT_EQ(Insert(c, false, rec.data()), kOk);  // AGE blank
  CloseCursor(c);
  // FAY's age as "1e2", HAL's as "x9 ": header 97 bytes, records of 14, AGE at 11.
  std::vector<uint8_t> bytes = Bytes("people.dbf");
  std::memcpy(bytes.data() + 97 + 4 * 14 + 11, "1e2", 3);
  std::memcpy(bytes.data() + 97 + 6 * 14 + 11, "x9 ", 3);
  WriteBytes("people.dbf", bytes);
  struct Case {
    const char* sql;
    Lines rows;
  };
  const Case cases[] = {
      {"select name from people where age > 30 order by 1", {"ANN", "BOB", "FAY"}},
      {"select name from people where age = 100", {"FAY"}},
      {"select name from people where age <= 0 order by 1", {"EVE", "GUS", "HAL"}},
      {"select name from people where age < 27.5 order by 1", {"CID", "EVE", "GUS", "HAL"}},
      {"select name from people where age >= 42 and age < 101 order by 1", {"BOB", "FAY"}},
      {"select name from people where 30 < age and age <> 42 order by 1", {"ANN", "FAY"}},
      {"select name from people where age > '30' order by 1", {"ANN", "BOB", "FAY"}},
      {"select name from people where age is null order by 1", {"DAN"}},
      {"select count(*) from people where age > -5.5", {"7"}},
      {"select sum(age) from people where age > 0", {"200"}},
      {"select age from people where name = 'BOB'", {"42"}},
      {"select count(*) from people where name = 'BOB '", {"0"}},
      {"select count(*) from people where name = 'bob'", {"0"}},
      {"select age from people where name = 'bob' collate nocase", {"42"}},
      {"select count(*) from people where name = ''", {"0"}},
      {"select name from people where name = 'FAY' and age = 100", {"FAY"}},
      // Literals the scan decides alone (SQLite no longer tests them) and
      // values it compares as SQLite does: whole numbers a double cannot
      // hold, NULL, blobs and texts (above every number).
      {"select count(*) from people where age < 9007199254740993", {"7"}},
      {"select count(*) from people where age > -9223372036854775808", {"7"}},
      {"select count(*) from people where age = 42.0", {"1"}},
      {"select count(*) from people where age >= 1e300", {"0"}},
      {"select count(*) from people where age > null", {"0"}},
      {"select count(*) from people where age < x'00'", {"7"}},
      {"select count(*) from people where age > 'abc'", {"0"}},
      {"select count(*) from people where age <= '42'", {"6"}},
      {"select count(*) from people a join people b on a.age < b.name", {"56"}},
      {"select count(*) from people a join people b on a.age > b.name", {"0"}},
      // Orders (a numeric column's the scan sorts itself): NULL first, equal
      // keys in the order of the table, as SQLite's own sort leaves them.
      {"select name from people order by age", {"DAN", "EVE", "GUS", "HAL", "CID", "ANN", "BOB", "FAY"}},
      {"select name from people order by age desc", {"FAY", "BOB", "ANN", "CID", "GUS", "HAL", "EVE", "DAN"}},
      {"select group_concat(name) from people group by age", {"DAN", "EVE", "GUS,HAL", "CID", "ANN", "BOB", "FAY"}},
      {"select name from people order by name desc limit 3", {"HAL", "GUS", "FAY"}},
      {"select name from people where age < 40 order by age desc, name", {"ANN", "CID", "GUS", "HAL", "EVE"}},
  };
  for (const Case& k : cases) {
    CursorHandle answer = 0;
    ASSERT_EQ(Run(k.sql, &answer), kOk) << k.sql;
    EXPECT_EQ(Rows(answer), k.rows) << k.sql;
    CloseCursor(answer);
  }
}

TEST_F(SqlTest, LiveAnswerIsTheBaseTableLimitedToItsRecords) {
  CursorHandle answer = 0;
  ASSERT_EQ(Run("select * from people where age < 40", &answer, 1), kOk);
  CursorProps p;
  GetCursorProps(answer, p);
  EXPECT_EQ(p.isTemporary, 0);
  EXPECT_EQ(p.fieldCount, 2);
  EXPECT_EQ(p.openMode, 0u);
  EXPECT_EQ(Rows(answer), (Lines{"ANN 31", "CID 27"}));
  CloseCursor(answer);
  // A chosen column list, aggregates and orderings come canned even when
  // live is asked for.
  for (const char* text : {"select name from people where age < 40", "select * from people order by age"}) {
    ASSERT_EQ(Run(text, &answer, 1), kOk);
    GetCursorProps(answer, p);
    EXPECT_EQ(p.isTemporary, 1) << text;
    CloseCursor(answer);
  }
}

// A handle prepared again without a WHERE keeps no trace of the condition
// the text before it had: its constrained answer takes any record.
TEST_F(SqlTest, AStatementPreparedAgainForgetsTheConditionItHadBefore) {
  StatementHandle s = 0;
  ASSERT_EQ(AllocStatement(db_, kQueryLanguageSql, s), kOk);
  SetStatementProp(s, kStmtAnswerKind, PropValue{int64_t{1}});
  SetStatementProp(s, kStmtConstrained, PropValue{int64_t{1}});
  ASSERT_EQ(Prepare(s, "select * from people where age < 40"), kOk);
  ASSERT_EQ(Prepare(s, "select * from people"), kOk);
  CursorHandle answer = 0;
  ASSERT_EQ(Execute(s, &answer), kOk);
  Append(answer, "DOT", 55);
  EXPECT_EQ(Rows(answer).size(), 4u);
  CloseCursor(answer);
  FreeStatement(s);
}

uint16_t Trace(uint16_t, uintptr_t data, void* info) {
  const auto* record = static_cast<const uint8_t*>(info);
  const size_t length = record[4] | (record[5] << 8);
  reinterpret_cast<std::vector<std::string>*>(data)->push_back(
      std::string(reinterpret_cast<const char*>(record + 6), length));
  return 0;
}

TEST_F(SqlTest, BaseTablesTraceAndSavedAnswers) {
  std::vector<std::string> traced;
  char buffer[256];
  ASSERT_EQ(RegisterCallback(0, kCallbackSqlTrace, reinterpret_cast<uintptr_t>(&traced), buffer, sizeof buffer, Trace),
            kOk);
  StatementHandle s = 0;
  ASSERT_EQ(AllocStatement(db_, kQueryLanguageSql, s), kOk);
  ASSERT_EQ(Prepare(s, "select name, age * 2 as twice from people where age > 30 order by name"), kOk);
  std::string table;
  ASSERT_EQ(GetBaseTable(s, "name", table), kOk);
  EXPECT_EQ(table, "people");
  ASSERT_EQ(GetBaseTable(s, "TWICE", table), kOk);
  EXPECT_EQ(table, "");
  PropValue v = std::string("NAME");
  ASSERT_EQ(GetStatementProp(s, kStmtBaseTable, v), kOk);
  EXPECT_EQ(std::get<std::string>(v), "people");
  CursorHandle answer = 0;
  ASSERT_EQ(Execute(s, &answer), kOk);
  ASSERT_EQ(WriteAnswerToTable(answer, db_, "older", "TAZRA"), kOk);
  CloseCursor(answer);
  FreeStatement(s);
  EXPECT_EQ(Table("older"), (Lines{"ANN 62", "BOB 84"}));
  EXPECT_EQ(traced, (Lines{"select name, age * 2 as twice from people where age > 30 order by name"}));
  RegisterCallback(0, kCallbackSqlTrace, 0, nullptr, 0, nullptr);
}

}  // namespace
}  // namespace vorn::vxe
