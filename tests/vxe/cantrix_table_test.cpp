// Tables of the second format (.db and .MB): the bytes written, values of
// every stored type read back, sequence numbering and autoincrement numbers
// across a reopen, damaged files refused with the engine's codes, and a
// table written back whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/restructure.h"
#include "vxe/cantrix_format.h"
#include "vxe/cantrix_table.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/family_swap.h"
#include "vxe/sql.h"

namespace vorn::vxe {
namespace {

class CantrixTest : public VxeTest {
 protected:
  // NAME A(10), AMOUNT N, BORN D, OK L, SMALL S, BIG I, NOTES M (leader 5), ID +.
  void CreateSample(const std::string& name) {
    TableDesc t;
    t.name = name;
    t.fields = {Field("NAME", 0x101, 10), Field("AMOUNT", 0x102), Field("BORN", 0x104), Field("OK", 0x10E),
                Field("SMALL", 0x105),    Field("BIG", 0x10B),    Field("NOTES", 0x106, 5), Field("ID", 0x10F)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
  }
  void Append(CursorHandle c, const std::vector<FieldValue>& values) { AppendValues(c, values); }
  FieldValue Read(CursorHandle c, const std::vector<uint8_t>& rec, uint16_t field) {
    FieldValue v;
    bool blank = false;
    EXPECT_EQ(GetField(c, field, rec.data(), v, blank), kOk);
    return v;
  }
  std::string Memo(CursorHandle c, std::vector<uint8_t>& rec, uint16_t field) {
    EXPECT_EQ(OpenBlob(c, rec.data(), field, 1), kOk);
    uint32_t size = 0, read = 0;
    EXPECT_EQ(BlobSize(c, rec.data(), field, size), kOk);
    std::string text(size, '\0');
    if (size) {
      EXPECT_EQ(GetBlob(c, rec.data(), field, 0, size, text.data(), read), kOk);
    }
    FreeBlob(c, rec.data(), field);
    return text;
  }
  // ids.db: records a, b, e numbered 1, 2, 5 (c and d deleted).
  void MakeIds() {
    CreateSample("ids.db");
    CursorHandle c = Open("ids.db", true);
    for (int i = 0; i < 5; ++i) Append(c, {std::string(1, static_cast<char>('a' + i))});
    CursorProps p;
    ASSERT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    for (uint32_t n : {3u, 4u}) {
      ASSERT_EQ(SetToRecordNo(c, n), kOk);
      ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
      ASSERT_EQ(Delete(c), kOk);
    }
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  static EngineDate Day(int y, int m, int d) {
    EngineDate date;
    DateEncode(static_cast<uint16_t>(m), static_cast<uint16_t>(d), static_cast<int16_t>(y), date);
    return date;
  }
};

TEST_F(CantrixTest, WritesTheDocumentedBytes) {
  CreateSample("sample.db");
  CursorHandle c = Open("sample.db", true);
  Append(c, {std::string("ANN"), 31.0, Day(1995, 3, 4), int16_t{1}, int32_t{-2}, int32_t{70000},
             std::string("a memo longer than its leader"), std::monostate{}});
  Append(c, {std::string("BOB"), -1.5, std::monostate{}, int16_t{0}, std::monostate{}, std::monostate{},
             std::string("tiny"), std::monostate{}});
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> b = Bytes("sample.db");
  // Record: 10 + 8 + 4 + 1 + 2 + 4 + 15 + 4 = 48 bytes; one 4 KiB block after a 2 KiB header.
  ASSERT_EQ(b.size(), 0x800u + 4096u);
  EXPECT_EQ(Get16(&b[0x00]), 48);
  EXPECT_EQ(Get16(&b[0x02]), 0x800);
  EXPECT_EQ(b[0x04], 2);
  EXPECT_EQ(b[0x05], 4);
  EXPECT_EQ(Get32(&b[0x06]), 2u);
  EXPECT_EQ(Get16(&b[0x0C]), 1);  // blocks in the file
  EXPECT_EQ(Get16(&b[0x0E]), 1);  // first
  EXPECT_EQ(Get16(&b[0x10]), 1);  // last
  EXPECT_EQ(Get16(&b[0x21]), 8);
  EXPECT_EQ(b[0x39], 0x0C);
  EXPECT_EQ(Get32(&b[0x49]), 3u);  // the next autoincrement number
  const std::vector<uint8_t> types(b.begin() + 0x78, b.begin() + 0x78 + 16);
  EXPECT_EQ(types, (std::vector<uint8_t>{0x01, 10, 0x06, 8, 0x02, 4, 0x09, 1, 0x03, 2, 0x04, 4, 0x0C, 15, 0x16, 4}));
  const size_t nameAt = 0x78 + 16 + 4 + 32;
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[nameAt]), "sample.db");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[nameAt + 261]), "NAME");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[nameAt + 261 + 5]), "AMOUNT");
  // Block 1: no next, no previous, the last record at 48.
  const uint8_t* block = &b[0x800];
  EXPECT_EQ(Get16(block), 0);
  EXPECT_EQ(Get16(block + 2), 0);
  EXPECT_EQ(Get16(block + 4), 48);
  const uint8_t* r1 = block + 6;
  const std::vector<uint8_t> first(r1, r1 + 34);
  const int32_t day = Day(1995, 3, 4).days;
  const std::vector<uint8_t> expected = {
      'A', 'N', 'N', 0, 0, 0, 0, 0, 0, 0,                  // A, zero padded
      0xC0, 0x3F, 0, 0, 0, 0, 0, 0,                         // 31.0, sign bit set
      static_cast<uint8_t>((day >> 24) ^ 0x80), static_cast<uint8_t>(day >> 16), static_cast<uint8_t>(day >> 8),
      static_cast<uint8_t>(day),                            // the day number
      0x81,                                                 // true
      0x7F, 0xFE,                                           // -2
      0x80, 0x01, 0x11, 0x70,                               // 70000
      'a', ' ', 'm', 'e', 'm'};                             // the memo's leader
  EXPECT_EQ(first, expected);
  // The memo's pointer: its own block at 4096 (index 0xFF), length, modifier.
  EXPECT_EQ(Get32(r1 + 34), 0x10FFu);
  EXPECT_EQ(Get32(r1 + 38), 29u);
  const uint8_t* r2 = r1 + 48;
  const std::vector<uint8_t> minus(r2 + 10, r2 + 18);
  EXPECT_EQ(minus, (std::vector<uint8_t>{0x40, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // -1.5 inverted
  EXPECT_EQ(r2[22], 0x80);                                                                     // false
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r2 + 29), 4), "tiny");  // short values stay in the record
  EXPECT_EQ(Get32(r2 + 34), 0u);
  EXPECT_EQ(Get32(r2 + 38), 4u);
  const std::vector<uint8_t> mb = Bytes("sample.mb");
  ASSERT_EQ(mb.size(), 8192u);
  EXPECT_EQ(mb[4096], 2);
  EXPECT_EQ(Get16(&mb[4097]), 1);
  EXPECT_EQ(Get32(&mb[4099]), 29u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&mb[4105]), 29), "a memo longer than its leader");
}

TEST_F(CantrixTest, ReadsBackEveryValueAndNumbersBySequence) {
  CreateSample("sample.db");
  CursorHandle c = Open("sample.db", true);
  Append(c, {std::string("ANN"), 31.25, Day(1995, 3, 4), int16_t{1}, int32_t{-2}, int32_t{-70000},
             std::string(5000, 'x'), std::monostate{}});
  Append(c, {std::string("BOB"), std::monostate{}, std::monostate{}, int16_t{0}, std::monostate{}, std::monostate{},
             std::string("tiny"), std::monostate{}});
  ASSERT_EQ(CloseCursor(c), kOk);
  c = Open("sample.db", false, true);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.tableType, "CANTRIX");
  EXPECT_EQ(p.tableName, "sample.db");
  EXPECT_EQ(p.numberingKind, 1);
  std::string dbName, driver;
  ASSERT_EQ(CursorNames(c, dbName, driver), kOk);
  EXPECT_EQ(driver, "CANTRIX");
  ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}}), kOk);
  std::vector<FieldDesc> descs;
  ASSERT_EQ(GetFieldDescs(c, descs), kOk);
  ASSERT_EQ(descs.size(), 8u);
  EXPECT_EQ(descs[0].type, 0x101);
  EXPECT_EQ(descs[6].type, 0x106);
  EXPECT_EQ(descs[7].type, 0x10F);
  ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{kTranslateLogical}}), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  RecordProps props;
  ASSERT_EQ(GetNext(c, false, rec.data(), &props), kOk);
  EXPECT_EQ(props.seqNo, 1u);
  EXPECT_EQ(std::get<std::string>(Read(c, rec, 1)), "ANN");
  EXPECT_EQ(std::get<double>(Read(c, rec, 2)), 31.25);
  EXPECT_EQ(std::get<EngineDate>(Read(c, rec, 3)).days, Day(1995, 3, 4).days);
  EXPECT_EQ(std::get<int16_t>(Read(c, rec, 4)), 1);
  EXPECT_EQ(std::get<int32_t>(Read(c, rec, 5)), -2);
  EXPECT_EQ(std::get<int32_t>(Read(c, rec, 6)), -70000);
  EXPECT_EQ(Memo(c, rec, 7), std::string(5000, 'x'));
  EXPECT_EQ(std::get<int32_t>(Read(c, rec, 8)), 1);
  ASSERT_EQ(GetNext(c, false, rec.data(), &props), kOk);
  EXPECT_EQ(props.seqNo, 2u);
  FieldValue v;
  bool blank = false;
  ASSERT_EQ(GetField(c, 2, rec.data(), v, blank), kOk);
  EXPECT_TRUE(blank);
  EXPECT_EQ(std::get<int16_t>(Read(c, rec, 4)), 0);
  EXPECT_EQ(Memo(c, rec, 7), "tiny");
  EXPECT_EQ(std::get<int32_t>(Read(c, rec, 8)), 2);
  EXPECT_EQ(GetNext(c, false, rec.data(), &props), kEndOfFile);
  ASSERT_EQ(CloseCursor(c), kOk);
}

// Numbers 1, 2 and 5 (3 and 4 deleted) stay through a reopen; the next is 6.
TEST_F(CantrixTest, KeepsAutoincrementNumbers) {
  MakeIds();
  CursorHandle c = Open("ids.db", true);
  Append(c, {std::string("f")});
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(SetToBegin(c), kOk);
  std::vector<int32_t> ids;
  while (GetNext(c, false, rec.data(), nullptr) == kOk) ids.push_back(std::get<int32_t>(Read(c, rec, 8)));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 5, 6}));
  ASSERT_EQ(CloseCursor(c), kOk);
}

// A rebuild copies the numbers 1, 2, 5 as they are, and the next record of
// the rebuilt table gets 6.
TEST_F(CantrixTest, ARebuildKeepsAutoincrementNumbers) {
  MakeIds();
  RestructureDesc d;
  d.name = "ids.db";
  for (uint16_t n = 1; n <= 8; ++n) {
    RestructureField f;
    f.formerNumber = n;
    d.fields.push_back(f);
  }
  RestructureField wider;
  wider.operation = kFieldModify;
  wider.formerNumber = 1;
  wider.field = Field("NAME", 0x101, 20);
  d.fields[0] = wider;
  RestructuredFiles made;
  ASSERT_EQ(RestructureTable(db_, d, made), kOk);
  CursorHandle c = Open(made.table, true);
  Append(c, {std::string("f")});
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(SetToBegin(c), kOk);
  std::vector<std::pair<std::string, int32_t>> rows;
  while (GetNext(c, false, rec.data(), nullptr) == kOk)
    rows.emplace_back(std::get<std::string>(Read(c, rec, 1)), std::get<int32_t>(Read(c, rec, 8)));
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, int32_t>>{{"a", 1}, {"b", 2}, {"e", 5}, {"f", 6}}));
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(DeleteCantrixTable(made.table), kOk);
}

TEST_F(CantrixTest, ExclusiveOpensAndSecondWritersConflictAndUnchangedTablesAreNotRewritten) {
  CreateSample("t.db");
  const std::vector<uint8_t> before = Bytes("t.db");
  CursorHandle a = Open("t.db", true);
  OpenTableArgs args;
  args.name = "t.db";
  CursorHandle b = 0;
  EXPECT_EQ(OpenTable(db_, args, b), kFileLocked);
  ASSERT_EQ(CloseCursor(a), kOk);
  EXPECT_EQ(Bytes("t.db"), before);
  a = Open("t.db");
  // One writer at a time (each would write its own copy back), readers beside it.
  EXPECT_EQ(OpenTable(db_, args, b), kFileLocked);
  args.readOnly = true;
  EXPECT_EQ(OpenTable(db_, args, b), kOk);
  ASSERT_EQ(CloseCursor(b), kOk);
  ASSERT_EQ(CloseCursor(a), kOk);
  EXPECT_EQ(DeleteTable(db_, "t.db", ""), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("t.db")));
  EXPECT_FALSE(std::filesystem::exists(Path("t.mb")));
}

// A table written back takes its place with every file of its family or
// not at all: a rename refused at any step leaves the old table, blob and
// index files (a full folder refuses the same way), the close says so and
// the changes stay in the kept working copy; inside a transaction too,
// whose commit then keeps the old family. A process killed at any rename
// leaves a family the next open finds whole, the old or the new one.
TEST_F(CantrixTest, AWriteBackPutsTheWholeFamilyInPlaceOrNone) {
  CreateSample("f.db");
  auto run = [&](const std::string& text) {
    StatementHandle s = 0;
    ASSERT_EQ(AllocStatement(db_, kQueryLanguageSql, s), kOk);
    EXPECT_EQ(Prepare(s, text), kOk) << text;
    EXPECT_EQ(Execute(s, nullptr), kOk) << text;
    FreeStatement(s);
  };
  run(R"(INSERT INTO "f.db" (NAME, SMALL, NOTES) VALUES ('ann', 1, 'first'))");
  run(R"(CREATE INDEX NAME ON "f.db" (NAME))");
  run(R"(CREATE INDEX BOTH ON "f.db" (SMALL, NAME))");
  using Files = std::map<std::string, std::vector<uint8_t>>;
  auto family = [&] {
    Files files;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      files[e.path().filename().string()] = Bytes(e.path().filename().string());
    return files;
  };
  const Files before = family();
  ASSERT_EQ(before.size(), 6u) << "a table, its blob file and two indexes of two files each";
  auto restore = [&] {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directory(folder_);
    for (const auto& [leaf, bytes] : before) WriteBytes(leaf, bytes);
  };
  // Appends a record and closes; answers the close's result.
  auto change = [&] {
    CursorHandle c = Open("f.db");
    Append(c, {std::string("bob"), std::monostate{}, std::monostate{}, std::monostate{}, int32_t{2},
               std::monostate{}, std::string("second")});
    return CloseCursor(c);
  };
  // The table and both indexes agree (an index out of step is refused).
  auto records = [&] {
    CursorHandle c = Open("f.db");
    uint32_t n = 0;
    EXPECT_EQ(QuickCount(c, n), kOk);
    for (const char* tag : {"NAME", "BOTH"}) {
      EXPECT_EQ(SwitchToIndex(c, "", tag, false), kOk) << tag;
      uint32_t seen = 0;
      std::vector<uint8_t> rec(512);
      EXPECT_EQ(SetToBegin(c), kOk);
      while (GetNext(c, false, rec.data(), nullptr) == kOk) ++seen;
      EXPECT_EQ(seen, n) << tag;
    }
    EXPECT_EQ(CloseCursor(c), kOk);
    return n;
  };
  for (const bool transaction : {false, true}) {
    bool written = false;
    for (int failAt = 1; !written && failAt < 20; ++failAt) {
      SCOPED_TRACE((transaction ? "in a transaction, rename " : "rename ") + std::to_string(failAt));
      int step = 0;
      SetSwapRenameStepForTests([&](const std::string& from, const std::string& to) {
        if (++step == failAt) {
          errno = EIO;
          return -1;
        }
        return std::rename(from.c_str(), to.c_str());
      });
      TransactionHandle tx = 0;
      if (transaction) {
        ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
      }
      const Result closed = change();
      SetSwapRenameStepForTests(nullptr);
      written = closed == kOk;
      // A transaction's write-back that failed leaves nothing to commit;
      // one that went through goes back with the rollback.
      if (transaction) {
        ASSERT_EQ(EndTransaction(tx, !written), kOk);
      }
      EXPECT_EQ(family() == before, !written || transaction);
      const std::vector<UnsavedCopy> kept = TakeUnsavedCopies();
      if (written) {
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(records(), transaction ? 1u : 2u);
        restore();
        continue;
      }
      EXPECT_EQ(closed, 0x2406);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].table, Path("f.db"));
      std::filesystem::remove_all(std::filesystem::path(kept[0].keptAs).parent_path());
      EXPECT_EQ(records(), 1u);
    }
    EXPECT_TRUE(written);
  }
  // Killed at each rename: the next open finishes the swap.
  bool finished = false;
  for (int killAt = 1; !finished && killAt < 20; ++killAt) {
    SCOPED_TRACE("killed at rename " + std::to_string(killAt));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The working copy of the killed close stays with the test's files.
      setenv("TMPDIR", (folder_ + ".copies").c_str(), 1);
      std::filesystem::create_directory(folder_ + ".copies");
      int step = 0;
      SetSwapRenameStepForTests([&](const std::string& from, const std::string& to) {
        if (++step == killAt) raise(SIGKILL);
        return std::rename(from.c_str(), to.c_str());
      });
      _exit(change() == kOk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    finished = WIFEXITED(status);
    ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0 : WIFSIGNALED(status)) << status;
    // The new family whole, or the old one (its files as they were).
    const uint32_t n = records();
    EXPECT_TRUE(n == 2u || (n == 1u && family() == before)) << n;
    EXPECT_FALSE(std::filesystem::exists(Path("f.db.jns")));
    if (finished) {
      EXPECT_EQ(n, 2u);
    }
    restore();
  }
  EXPECT_TRUE(finished);
  std::filesystem::remove_all(folder_ + ".copies");
}

// A persistent lock keeps a second process out, not the holder; it stays on
// the table when the holder's changes write the table anew.
TEST_F(CantrixTest, PersistentLocksAreSeenByASecondProcess) {
  CreateSample("p.db");
  auto otherProcessOpens = [&] {
    const pid_t child = fork();
    if (child == 0) {
      OpenTableArgs args;
      args.name = "p.db";
      CursorHandle h = 0;
      const Result r = OpenTable(db_, args, h);
      // Closed, so that the working copy the open made goes with it.
      if (r == kOk) CloseCursor(h);
      _exit(r == kOk ? 0 : r == kFileLocked ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(PersistentLock(db_, "p.db", "TAZRA"), kNotSupported);
  ASSERT_EQ(PersistentLock(db_, "p", "CANTRIX"), kOk);
  EXPECT_EQ(otherProcessOpens(), 1);
  CursorHandle c = Open("p.db", true);
  Append(c, {std::string("ANN")});
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(otherProcessOpens(), 1);
  ASSERT_EQ(PersistentUnlock(db_, "p.db", "CANTRIX"), kOk);
  EXPECT_EQ(PersistentUnlock(db_, "p.db", "CANTRIX"), kNoLockHeld);
  EXPECT_EQ(otherProcessOpens(), 0);
}

// A table written back takes a new file's place: the locks this process
// holds on it (a reader still open, the persistent lock) hold on the new
// file from the moment it has the name, and inside a transaction on the
// file a rollback puts back too, so a second process can neither open it
// exclusively nor write it meanwhile.
TEST_F(CantrixTest, LocksHeldOnATableHoldOnItsNewFileAfterAWriteBack) {
  CreateSample("p.db");
  // 0: opened; 1: refused as locked; 2: refused otherwise.
  auto otherProcessOpens = [&](bool exclusive) {
    const pid_t child = fork();
    if (child == 0) {
      OpenTableArgs args;
      args.name = "p.db";
      args.exclusive = exclusive;
      CursorHandle h = 0;
      const Result r = OpenTable(db_, args, h);
      if (r == kOk) CloseCursor(h);
      _exit(r == kOk ? 0 : r == kFileLocked || r == kTableInUse ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
  };
  auto writeBack = [&](const char* name) {
    CursorHandle w = Open("p.db");
    Append(w, {std::string(name)});
    ASSERT_EQ(CloseCursor(w), kOk);
  };
  {
    SCOPED_TRACE("a reader open beside the writer");
    CursorHandle reader = Open("p.db", false, true);
    writeBack("ANN");
    EXPECT_EQ(otherProcessOpens(true), 1);
    EXPECT_EQ(otherProcessOpens(false), 0);  // a second writer, once the first is gone
    ASSERT_EQ(CloseCursor(reader), kOk);
    EXPECT_EQ(otherProcessOpens(true), 0);
  }
  {
    SCOPED_TRACE("the persistent lock");
    ASSERT_EQ(PersistentLock(db_, "p", "CANTRIX"), kOk);
    writeBack("BOB");
    EXPECT_EQ(otherProcessOpens(false), 1);
    ASSERT_EQ(PersistentUnlock(db_, "p.db", "CANTRIX"), kOk);
    EXPECT_EQ(otherProcessOpens(false), 0);
  }
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "inside a transaction, committed" : "inside a transaction, rolled back");
    CursorHandle reader = Open("p.db", false, true);
    TransactionHandle tx = 0;
    ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
    writeBack("CID");
    EXPECT_EQ(otherProcessOpens(true), 1);
    ASSERT_EQ(EndTransaction(tx, commit), kOk);
    EXPECT_EQ(otherProcessOpens(true), 1);
    // The file the level ended with carries the reader's lock on to the next.
    writeBack("DAN");
    EXPECT_EQ(otherProcessOpens(true), 1);
    ASSERT_EQ(CloseCursor(reader), kOk);
    EXPECT_EQ(otherProcessOpens(true), 0);
  }
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "the persistent lock, committed" : "the persistent lock, rolled back");
    ASSERT_EQ(PersistentLock(db_, "p", "CANTRIX"), kOk);
    TransactionHandle tx = 0;
    ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
    writeBack("EVE");
    ASSERT_EQ(EndTransaction(tx, commit), kOk);
    EXPECT_EQ(otherProcessOpens(false), 1);
    writeBack("FAY");
    EXPECT_EQ(otherProcessOpens(false), 1);
    ASSERT_EQ(PersistentUnlock(db_, "p.db", "CANTRIX"), kOk);
    EXPECT_EQ(otherProcessOpens(false), 0);
  }
}

// Damaged files: each is refused with its code and stays as it was.
TEST_F(CantrixTest, RefusesDamagedFiles) {
  CreateSample("good.db");
  CursorHandle c = Open("good.db", true);
  for (int i = 0; i < 200; ++i) Append(c, {std::string("row")});  // 85 records a block: three blocks
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> good = Bytes("good.db");
  ASSERT_EQ(Get16(&good[0x0C]), 3);
  const size_t block2 = 0x800 + 4096;
  struct Case {
    const char* what;
    size_t at;
    uint16_t word;
    Result code;
  } cases[] = {
      {"a link back to the first block", 0x800, 1, kFileCorrupt},
      {"a link past the last block", 0x800, 9, kFileCorrupt},
      {"a previous block that disagrees", block2 + 2, 3, kFileCorrupt},
      {"more records in a block than it holds", block2 + 4, 48 * 100, kFileCorrupt},
      {"a record count above the blocks' room", 0x06, 60000, kFileCorrupt},
      {"a record size the fields do not add up to", 0x00, 47, kHeaderCorrupt},
      {"a header larger than the file", 0x02, 0xF000, kHeaderCorrupt},
      {"an unknown field type", 0x78, 0x63, kHeaderCorrupt},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> bad = good;
    Put16(&bad[k.at], k.word);
    WriteBytes("bad.db", bad);
    std::filesystem::copy_file(Path("good.mb"), Path("bad.mb"), std::filesystem::copy_options::overwrite_existing);
    OpenTableArgs args;
    args.name = "bad.db";
    CursorHandle h = 0;
    EXPECT_EQ(OpenTable(db_, args, h), k.code) << k.what;
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(Bytes("bad.db"), bad) << k.what;
  }
}

// The format's own password: asked for until the session was given it;
// the records on disk are not plain text; changes keep the protection.
TEST_F(CantrixTest, ProtectedTablesOpenWithTheSessionsPassword) {
  TableDesc t;
  t.name = "secret.db";
  t.fields = {Field("NAME", 0x101, 10)};
  t.options = {{"PASSWORD", "secret"}};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  const std::vector<uint8_t> empty = Bytes("secret.db");
  OpenTableArgs args;
  args.name = "secret.db";
  args.exclusive = true;
  CursorHandle c = 0;
  EXPECT_EQ(OpenTable(db_, args, c), 0x2902);
  ASSERT_EQ(AddPassword("wrong"), kOk);
  EXPECT_EQ(OpenTable(db_, args, c), 0x2902);
  EXPECT_EQ(Bytes("secret.db"), empty);
  ASSERT_EQ(AddPassword("secret"), kOk);
  ASSERT_EQ(OpenTable(db_, args, c), kOk);
  Append(c, {std::string("ANNABELLE")});
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> b = Bytes("secret.db");
  const std::string text(b.begin(), b.end());
  EXPECT_EQ(text.find("ANNABELLE"), std::string::npos);
  DbiExit();
  Start("");
  EXPECT_EQ(OpenTable(db_, args, c), 0x2902);
  ASSERT_EQ(AddPassword("secret"), kOk);
  ASSERT_EQ(OpenTable(db_, args, c), kOk);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::get<std::string>(Read(c, rec, 1)), "ANNABELLE");
  ASSERT_EQ(CloseCursor(c), kOk);
}

TEST_F(CantrixTest, CreatesFromDbfAndLogicalTypes) {
  TableDesc t;
  t.name = "mixed";
  t.driverType = "CANTRIX";
  t.fields = {Field("NAME", kNativeChar, 12), Field("QTY", kNativeNumeric, 5, 2), Field("NOTE", kNativeMemo),
              Field("WHEN", kLogicalTimeStamp), Field("N16", kLogicalInt16)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CantrixLayout layout;
  const std::vector<uint8_t> b = Bytes("mixed.db");
  ASSERT_EQ(DecodeCantrixHeader(b.data(), b.size(), b.size(), layout), kOk);
  ASSERT_EQ(layout.fields.size(), 5u);
  const std::vector<std::pair<uint8_t, uint8_t>> expected = {
      {kCxAlpha, 12}, {kCxNumber, 8}, {kCxMemo, 20}, {kCxTimeStamp, 8}, {kCxShort, 2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(layout.fields[i].type, expected[i].first) << i;
    EXPECT_EQ(layout.fields[i].size, expected[i].second) << i;
  }
  EXPECT_TRUE(std::filesystem::exists(Path("mixed.mb")));
  EXPECT_EQ(CreateTable(db_, false, t), kTargetExists);
  t.fields.push_back(Field("name", kNativeChar, 3));
  t.name = "twice.db";
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidFieldName);
  EXPECT_FALSE(std::filesystem::exists(Path("twice.db")));
}

// Packed decimals (#): 17 bytes in the record, the places in the header's
// size byte, digits fixed-point and every byte inverted below zero, so that
// byte order is value order; values round to the places and come back.
TEST_F(CantrixTest, PackedDecimalsKeepTheirPlaces) {
  TableDesc t;
  t.name = "bcd.db";
  t.fields = {Field("PRICE", 0x111, 32, 2)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("bcd.db", true);
  for (double v : {1234.5, -0.25, 0.0, 2.0 / 3.0}) Append(c, {v});
  Append(c, {std::monostate{}});
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> b = Bytes("bcd.db");
  EXPECT_EQ(Get16(&b[0x00]), 17);
  EXPECT_EQ(b[0x78], 0x17);
  EXPECT_EQ(b[0x79], 2);  // the places
  const uint8_t* rec = &b[0x800 + 6];
  const std::vector<uint8_t> first(rec, rec + 17), second(rec + 17, rec + 34);
  // 1234.50 at 2 places: the digits ...000123450, the last three bytes 12 34 50.
  std::vector<uint8_t> want(17, 0);
  want[0] = 0x82;
  want[14] = 0x12, want[15] = 0x34, want[16] = 0x50;
  EXPECT_EQ(first, want);
  std::vector<uint8_t> minus(17, 0);
  minus[0] = 0x82;
  minus[16] = 0x25;
  for (uint8_t& x : minus) x = static_cast<uint8_t>(~x);
  EXPECT_EQ(second, minus);
  EXPECT_TRUE(std::all_of(rec + 68, rec + 85, [](uint8_t x) { return x == 0; }));  // blank
  c = Open("bcd.db");
  FieldDesc d;
  std::vector<FieldDesc> descs;
  ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}}), kOk);
  ASSERT_EQ(GetFieldDescs(c, descs), kOk);
  EXPECT_EQ(descs[0].type, 0x111);
  EXPECT_EQ(descs[0].units2, 2);
  ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{kTranslateLogical}}), kOk);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> r(p.recordSize);
  std::vector<double> got;
  while (GetNext(c, false, r.data(), nullptr) == kOk) {
    FieldValue v;
    bool blank = false;
    ASSERT_EQ(GetField(c, 1, r.data(), v, blank), kOk);
    got.push_back(blank ? -99.0 : std::get<double>(v));
  }
  EXPECT_EQ(got, (std::vector<double>{1234.5, -0.25, 0.0, 0.67, -99.0}));
  ASSERT_EQ(CloseCursor(c), kOk);
  t.name = "wide.db";
  t.fields = {Field("PRICE", 0x111, 32, 19)};
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidParameter);
}

// Validity checks kept in the .val file: a new record takes the defaults,
// a write outside a check is refused with the table unchanged, and the
// checks come back when the table opens; a damaged .val keeps it closed.
TEST_F(CantrixTest, ValidityChecksAreKeptAndEnforced) {
  TableDesc t;
  t.name = "v.db";
  t.fields = {Field("NAME", 0x101, 10), Field("AGE", 0x102), Field("BORN", 0x104)};
  ValidityCheck name;
  name.field = 1;
  name.required = true;
  ValidityCheck age;
  age.field = 2;
  age.hasMin = age.hasMax = age.hasDefault = true;
  age.minimum = 0.0;
  age.maximum = int32_t{130};
  age.defaultValue = 18.0;
  ValidityCheck born;
  born.field = 3;
  born.hasMin = true;
  born.minimum = Day(1900, 1, 1);
  t.validity = {name, age, born};
  ValidityCheck wrongKind = born;
  wrongKind.minimum = std::string("1900");
  t.validity.push_back(wrongKind);
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidParameter);
  EXPECT_FALSE(std::filesystem::exists(Path("v.db")));
  t.validity.pop_back();
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("v.db", true);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.checkCount, 3);
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(InitRecord(c, rec.data()), kOk);
  EXPECT_EQ(std::get<double>(Read(c, rec, 2)), 18.0);
  EXPECT_EQ(Insert(c, false, rec.data()), kValueRequired);
  struct Case {
    FieldValue age, born;
    Result result;
  } cases[] = {
      {-1.0, Day(1950, 1, 1), kBelowMinimum},
      {131.0, Day(1950, 1, 1), kAboveMaximum},
      {40.0, Day(1899, 12, 31), kBelowMinimum},
      {130.0, std::monostate{}, kOk},
  };
  const FieldValue ann = std::string("ANN");
  for (const Case& k : cases) {
    ASSERT_EQ(PutField(c, 1, rec.data(), &ann), kOk);
    ASSERT_EQ(PutField(c, 2, rec.data(), &k.age), kOk);
    ASSERT_EQ(PutField(c, 3, rec.data(), std::holds_alternative<std::monostate>(k.born) ? nullptr : &k.born), kOk);
    EXPECT_EQ(Insert(c, false, rec.data()), k.result);
  }
  EXPECT_EQ(VerifyField(c, 2, FieldValue{200.0}), kAboveMaximum);
  EXPECT_EQ(VerifyField(c, 1, FieldValue{}), kValueRequired);
  uint32_t count = 0;
  ASSERT_EQ(ExactCount(c, count), kOk);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(CloseCursor(c), kOk);
  c = Open("v.db");
  std::vector<ValidityCheck> back;
  ASSERT_EQ(GetValidityChecks(c, back), kOk);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_TRUE(back[0].required);
  EXPECT_EQ(std::get<int32_t>(back[1].maximum), 130);
  EXPECT_EQ(std::get<EngineDate>(back[2].minimum).days, Day(1900, 1, 1).days);
  ASSERT_EQ(CloseCursor(c), kOk);
  std::vector<uint8_t> val = Bytes("v.val");
  val[4] = 2;  // no longer a checks file
  WriteBytes("v.val", val);
  OpenTableArgs args;
  args.name = "v.db";
  CursorHandle h = 0;
  EXPECT_EQ(OpenTable(db_, args, h), kFileCorrupt);
  ASSERT_EQ(DeleteTable(db_, "v.db", ""), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("v.val")));
}

// A process killed inside nested transactions, each of whose levels wrote
// the .db anew, leaves the next open the table as it was and nothing of
// the transaction beside it (no stash, no marker).
TEST_F(CantrixTest, ATableAProcessKilledInsideNestedTransactionsWroteComesBackAsItWas) {
  CreateSample("t.db");
  CursorHandle c = Open("t.db", true);
  Append(c, {std::string("a"), FieldValue{}, FieldValue{}, FieldValue{}, FieldValue{}, FieldValue{}, std::string("memo")});
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> table = Bytes("t.db"), blobs = Bytes("t.mb");
  const pid_t child = fork();
  if (child == 0) {
    for (int level = 0; level < 2; ++level) {
      TransactionHandle tx = 0;
      OpenTableArgs args;
      args.name = "t.db";
      CursorHandle w = 0;
      CursorProps p;
      if (BeginTransaction(db_, 0, tx) != kOk || OpenTable(db_, args, w) != kOk || GetCursorProps(w, p) != kOk) _exit(1);
      std::vector<uint8_t> rec(p.recordSize);
      const FieldValue name = std::string(1, static_cast<char>('b' + level));
      if (InitRecord(w, rec.data()) != kOk || PutField(w, 1, rec.data(), &name) != kOk ||
          Insert(w, false, rec.data()) != kOk || CloseCursor(w) != kOk)
        _exit(2);
    }
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_NE(Bytes("t.db"), table);
  c = Open("t.db");
  uint32_t count = 0;
  ASSERT_EQ(ExactCount(c, count), kOk);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Bytes("t.db"), table);
  EXPECT_EQ(Bytes("t.mb"), blobs);
  for (const auto& e : std::filesystem::directory_iterator(Path("")))
    EXPECT_EQ(e.path().filename().string().find(".jn"), std::string::npos) << e.path();
}

// A change whose working copy cannot be kept for the open level is refused
// and changes nothing; the next change keeps it, and the rollback gives
// the table back as the level found it.
TEST_F(CantrixTest, AChangeWhoseCopyCannotBeKeptForItsLevelIsRefused) {
  CreateSample("t.db");
  CursorHandle c = Open("t.db", true);
  Append(c, {std::string("a")});
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  // Where the level's copy goes, something else already is.
  const std::string taken = FindCursor(c)->cantrix->folder + "/level-" + std::to_string(tx);
  testing_files::WriteFileBytes(taken, {});
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  const FieldValue b = std::string("b");
  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(PutField(c, 1, rec.data(), &b), kOk);
  EXPECT_EQ(Modify(c, rec.data(), true), kNoWriteAccess);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::get<std::string>(Read(c, rec, 1)), "a");
  std::filesystem::remove(taken);
  ASSERT_EQ(PutField(c, 1, rec.data(), &b), kOk);
  ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::get<std::string>(Read(c, rec, 1)), "a");
  ASSERT_EQ(CloseCursor(c), kOk);
}

}  // namespace
}  // namespace vorn::vxe
