// DBF tables and cursors: exact file bytes, moves, writes, memos, whole-table
// operations, locks between processes, and damaged files.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>

#include "tests/vxe/vxe_fixture.h"
#include "host/os/clock.h"
#include "vxe/dbf_format.h"

namespace vorn::vxe {
namespace {

class DbfTest : public VxeTest {
 protected:
  // A level-4 people table (the fixture's fields) holding Ann, Bob and Cy.
  void CreateThreePeople(const std::string& name) {
    ASSERT_EQ(CreatePeople(name, 4), kOk);
    CursorHandle c = Open(name, true);
    for (const char* n : {"Ann", "Bob", "Cy"}) AppendPerson(c, n, 1, 2000, true, "");
    CloseCursor(c);
  }
};

std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t at, size_t n) {
  return std::vector<uint8_t>(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}
std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST_F(DbfTest, HeaderBytesAfterAppendsByLevel) {
  struct Case {
    int level;
    uint8_t version;
    size_t fieldsAt, descSize;
  } cases[] = {{3, 0x83, 32, 32}, {4, 0x8B, 32, 32}, {7, 0x8C, 68, 48}};
  for (const Case& k : cases) {
    const std::string name = "t" + std::to_string(k.level);
    ASSERT_EQ(CreatePeople(name, k.level), kOk);
    CursorHandle c = Open(name, true);
    AppendPerson(c, "Ann", 12.5, 1990, true, "");
    AppendPerson(c, "Bob", -3, 1985, false, "");
    ASSERT_EQ(CloseCursor(c), kOk);
    const std::vector<uint8_t> b = Bytes(name + ".dbf");
    const uint16_t headerSize = static_cast<uint16_t>(k.fieldsAt + 5 * k.descSize + 1);
    const uint16_t recordSize = 1 + 10 + 8 + 8 + 1 + 10;
    // version, 2024-03-09, count 2, header size, record size
    EXPECT_EQ(Slice(b, 0, 12), (std::vector<uint8_t>{k.version, 124, 3, 9, 2, 0, 0, 0,
                                                     static_cast<uint8_t>(headerSize), static_cast<uint8_t>(headerSize >> 8),
                                                     static_cast<uint8_t>(recordSize), 0}))
        << k.level;
    EXPECT_EQ(b[29], 0x03) << "language byte of TZWINUS0";
    // The first descriptor: NAME, C, width 10.
    const size_t d = k.fieldsAt;
    EXPECT_EQ(Slice(b, d, 4), Text("NAME"));
    EXPECT_EQ(b[d + 4], 0);
    EXPECT_EQ(b[d + (k.level == 7 ? 32 : 11)], 'C');
    EXPECT_EQ(b[d + (k.level == 7 ? 33 : 16)], 10);
    // AMOUNT N(8,2)
    EXPECT_EQ(b[d + k.descSize + (k.level == 7 ? 34 : 17)], 2);
    if (k.level == 7) {
      EXPECT_EQ(Slice(b, 32, 8), Text("TZWINUS0"));
    }
    ASSERT_EQ(b.size(), headerSize + 2u * recordSize + 1);
    EXPECT_EQ(b[headerSize - 1], 0x0D);
    EXPECT_EQ(Slice(b, headerSize, recordSize), Text(" Ann          12.5019900714T          "));
    EXPECT_EQ(Slice(b, headerSize + recordSize, recordSize), Text(" Bob          -3.0019850714F          "));
    EXPECT_EQ(b.back(), 0x1A);
  }
}

// Appending on a later day restamps the last update and counts the records,
// whether the count is published per append (shared) or at close (exclusive).
TEST_F(DbfTest, HeaderAfterAppendsOnALaterDay) {
  for (const bool exclusive : {false, true}) {
    SetTodayForTests(2024, 3, 9);
    ASSERT_EQ(CreatePeople("later", 4), kOk);
    CursorHandle c = Open("later", exclusive);
    AppendPerson(c, "Ann", 1, 2000, true, "");
    ASSERT_EQ(CloseCursor(c), kOk);
    SetTodayForTests(2025, 1, 2);
    c = Open("later", exclusive);
    AppendPerson(c, "Bob", 2, 2000, true, "");
    AppendPerson(c, "Cy", 3, 2000, true, "memo");
    ASSERT_EQ(CloseCursor(c), kOk);
    const std::vector<uint8_t> b = Bytes("later.dbf");
    EXPECT_EQ(Slice(b, 0, 8), (std::vector<uint8_t>{0x8B, 125, 1, 2, 3, 0, 0, 0})) << exclusive;
    EXPECT_EQ(b.size(), 32 + 5 * 32 + 1 + 3 * 38 + 1u) << exclusive;
    ASSERT_EQ(DeleteTable(db_, "later", ""), kOk);
  }
}

// Without a fixed test date the stamp is the program's date, which SET DATE
// TO moves through the host clock (never the machine's clock).
TEST_F(DbfTest, LastUpdateFollowsTheProgramClock) {
  SetTodayForTests(0, 0, 0);
  SYSTEMTIME wanted{};
  wanted.wYear = 2031;
  wanted.wMonth = 7;
  wanted.wDay = 14;
  wanted.wHour = 12;
  ASSERT_TRUE(SetLocalTime(&wanted));
  ASSERT_EQ(CreatePeople("clock", 3), kOk);
  ResetClockOffset();
  const std::vector<uint8_t> b = Bytes("clock.dbf");
  EXPECT_EQ(Slice(b, 1, 3), (std::vector<uint8_t>{131, 7, 14}));
}

TEST_F(DbfTest, MemoBytesByLevel) {
  ASSERT_EQ(CreatePeople("m3", 3), kOk);
  TableDesc t;
  t.name = "m4";
  t.level = 4;
  t.memoBlockSize = 64;
  t.fields = {Field("NOTES", kNativeMemo)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);

  CursorHandle c3 = Open("m3", true);
  AppendPerson(c3, "A", 1, 2000, true, "hello");
  ASSERT_EQ(CloseCursor(c3), kOk);
  std::vector<uint8_t> m = Bytes("m3.dbt");
  ASSERT_EQ(m.size(), 1024u);
  EXPECT_EQ(Slice(m, 0, 4), (std::vector<uint8_t>{2, 0, 0, 0}));  // next free block
  EXPECT_EQ(Slice(m, 512, 7), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', 0x1A, 0x1A}));

  CursorHandle c4 = Open("m4", true);
  std::vector<uint8_t> rec(11);
  ASSERT_EQ(InitRecord(c4, rec.data()), kOk);
  ASSERT_EQ(OpenBlob(c4, rec.data(), 1, 0), kOk);
  const std::string text(100, 'x');
  ASSERT_EQ(PutBlob(c4, rec.data(), 1, 0, static_cast<uint32_t>(text.size()), text.data()), kOk);
  ASSERT_EQ(Insert(c4, false, rec.data()), kOk);
  ASSERT_EQ(CloseCursor(c4), kOk);
  m = Bytes("m4.dbt");
  ASSERT_EQ(m.size(), 64u + 128u);  // header block, then 108 bytes in two 64-byte blocks
  EXPECT_EQ(Slice(m, 0, 4), (std::vector<uint8_t>{3, 0, 0, 0}));
  EXPECT_EQ(Slice(m, 8, 2), Text("m4"));
  EXPECT_EQ(Slice(m, 20, 2), (std::vector<uint8_t>{64, 0}));
  EXPECT_EQ(Slice(m, 64, 8), (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00, 108, 0, 0, 0}));
  const std::vector<uint8_t> dbf = Bytes("m4.dbf");
  EXPECT_EQ(Slice(dbf, 32 + 32 + 1, 11), Text("          1"));
}

TEST_F(DbfTest, MovesReadsAndResultCodes) {
  ASSERT_EQ(CreatePeople("p", 4), kOk);
  CursorHandle c = Open("p");
  for (const char* n : {"Ann", "Bob", "Cy"}) AppendPerson(c, n, 1, 2000, true, std::string("memo of ") + n);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.fieldCount, 5);
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.tableType, "TAZRA");
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(SetToBegin(c), kOk);
  EXPECT_EQ(GetPrior(c, false, rec.data(), nullptr), kBeginOfFile);
  RecordProps rp;
  ASSERT_EQ(GetNext(c, false, rec.data(), &rp), kOk);
  EXPECT_EQ(rp.physicalNo, 1u);
  FieldValue v;
  bool blank = true;
  ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<std::string>(v), "Ann");
  ASSERT_EQ(GetField(c, 3, rec.data(), v, blank), kOk);
  uint16_t m, d;
  int16_t y;
  ASSERT_EQ(DateDecode(std::get<EngineDate>(v), m, d, y), kOk);
  EXPECT_EQ(y, 2000);
  ASSERT_EQ(GetRelative(c, 2, false, rec.data(), &rp), kOk);
  EXPECT_EQ(rp.physicalNo, 3u);
  EXPECT_EQ(GetNext(c, false, rec.data(), nullptr), kEndOfFile);
  EXPECT_EQ(GetCurrent(c, false, rec.data(), nullptr), kEndOfFile);
  ASSERT_EQ(GetPrior(c, false, nullptr, nullptr), kOk);  // lazy: positions only
  Bookmark third, first{1};
  ASSERT_EQ(GetBookmark(c, third), kOk);
  int order = 0;
  ASSERT_EQ(CompareBookmarks(c, first, third, order), kOk);
  EXPECT_EQ(order, -1);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(OpenBlob(c, rec.data(), 5, 1), kOk);
  EXPECT_EQ(OpenBlob(c, rec.data(), 5, 1), kBlobAlreadyOpen);
  uint32_t size = 0, read = 0;
  ASSERT_EQ(BlobSize(c, rec.data(), 5, size), kOk);
  char text[32] = {};
  ASSERT_EQ(GetBlob(c, rec.data(), 5, 0, sizeof text, text, read), kOk);
  EXPECT_EQ(std::string(text, read), "memo of Cy");
  EXPECT_EQ(GetBlob(c, rec.data(), 5, 100, 4, text, read), kBlobPastEnd);
  EXPECT_EQ(PutBlob(c, rec.data(), 5, 0, 1, "x"), kBlobNotWritable);
  ASSERT_EQ(FreeBlob(c, rec.data(), 0), kOk);

  // Delete, hide deleted, undelete; counts follow.
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(Delete(c), kOk);
  uint32_t n = 0;
  ASSERT_EQ(SetCursorProp(c, kCursorShowDeleted, PropValue{int64_t{0}}), kOk);
  EXPECT_EQ(GetCurrent(c, false, rec.data(), nullptr), kRecordDeleted);
  ASSERT_EQ(ExactCount(c, n), kOk);
  EXPECT_EQ(n, 2u);
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 3u);
  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(GetNext(c, false, nullptr, nullptr), kOk);
  ASSERT_EQ(GetNext(c, false, nullptr, &rp), kOk);
  EXPECT_EQ(rp.physicalNo, 3u);  // record 2 is skipped
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(Undelete(c), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), &rp), kOk);
  EXPECT_EQ(rp.deleted, 0);

  // Modify keeps the other fields and the memo.
  v = std::string("Bea");
  ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
  ASSERT_EQ(Modify(c, rec.data(), true), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<std::string>(v), "Bea");

  // Field value checks.
  v = 123456.0;
  EXPECT_EQ(PutField(c, 2, rec.data(), &v), kValueTooBig);
  EXPECT_EQ(VerifyField(c, 2, v), kValueTooBig);
  ASSERT_EQ(PutField(c, 2, rec.data(), nullptr), kOk);
  ASSERT_EQ(GetField(c, 2, rec.data(), v, blank), kOk);
  EXPECT_TRUE(blank);
  EXPECT_EQ(SetToRecordNo(c, 9), kEndOfFile);

  // Native mode answers the stored bytes and native types.
  ASSERT_EQ(SetCursorProp(c, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}}), kOk);
  std::vector<FieldDesc> fields;
  ASSERT_EQ(GetFieldDescs(c, fields), kOk);
  EXPECT_EQ(fields[1].type, kNativeNumeric);
  EXPECT_EQ(fields[1].offset, 11);
  ASSERT_EQ(GetField(c, 3, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<std::string>(v), "20000714");
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(CloseCursor(c), kInvalidHandle);
}

// A record lent from the read-ahead stays what was read: before the engine
// overwrites or frees those bytes (a refill, a rewrite of the record, the
// close) it copies them into the holder's own buffer; a holder that ended
// its lending is never written to.
TEST_F(DbfTest, LentRecordsStayAsRead) {
  ASSERT_EQ(CreatePeople("lend", 4), kOk);
  OpenTableArgs a;
  a.name = "lend";
  a.exclusive = true;
  CursorHandle c = 0;
  ASSERT_EQ(OpenTable(db_, a, c), kOk);
  for (int i = 1; i <= 2000; ++i) AppendPerson(c, "P" + std::to_string(i), i, 2000, true, "");
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  std::vector<uint8_t> own(p.recordSize, 0), other(p.recordSize);
  auto name = [&](const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record) + 1, 5); };
  ScanPin pin;
  LentRecord holder;
  RecordProps props;

  ASSERT_EQ(SetToBegin(c), kOk);
  ASSERT_EQ(LendNext(pin, c, own.data(), holder, &props), kOk);
  ASSERT_EQ(LendNext(pin, c, own.data(), holder, &props), kOk);
  EXPECT_TRUE(holder.lent);
  EXPECT_NE(holder.record, own.data());
  EXPECT_EQ(name(holder.record), "P2   ");
  EXPECT_EQ(props.seqNo, 2u);
  // A read far away refills the read-ahead.
  ASSERT_EQ(SetToRecordNo(c, 1990), kOk);
  ASSERT_EQ(GetCurrent(c, false, other.data(), nullptr), kOk);
  EXPECT_FALSE(holder.lent);
  EXPECT_EQ(holder.record, own.data());
  EXPECT_EQ(name(own.data()), "P2   ");

  // The lent record rewritten through the cursor: the holder keeps the old bytes.
  ASSERT_EQ(LendNext(pin, c, own.data(), holder, &props), kOk);
  ASSERT_TRUE(holder.lent);
  EXPECT_EQ(name(holder.record), "P1991");
  std::vector<uint8_t> changed(holder.record, holder.record + p.recordSize);
  std::memcpy(changed.data() + 1, "NEW  ", 5);
  ASSERT_EQ(Modify(c, changed.data(), false), kOk);
  EXPECT_FALSE(holder.lent);
  EXPECT_EQ(name(own.data()), "P1991");

  // A holder that ended its lending is left alone by the next refill.
  ASSERT_EQ(LendNext(pin, c, own.data(), holder, &props), kOk);
  ASSERT_TRUE(holder.lent);
  EndLending(c, holder);
  EXPECT_FALSE(holder.lent);
  EXPECT_EQ(name(own.data()), "P1992");
  std::fill(own.begin(), own.end(), 'x');
  holder.lent = true;
  holder.record = other.data();
  ASSERT_EQ(SetToRecordNo(c, 1), kOk);
  ASSERT_EQ(GetCurrent(c, false, other.data(), nullptr), kOk);
  EXPECT_EQ(own[1], 'x');
  holder.lent = false;

  // The close copies the lent record first; a move that only positions lends nothing.
  ASSERT_EQ(LendNext(pin, c, nullptr, holder, nullptr), kOk);
  EXPECT_FALSE(holder.lent);
  ASSERT_EQ(LendNext(pin, c, own.data(), holder, &props), kOk);
  ASSERT_TRUE(holder.lent);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_FALSE(holder.lent);
  EXPECT_EQ(name(own.data()), "P3   ");
  // The pin of a closed cursor is not used again.
  EXPECT_EQ(LendNext(pin, 0x30100001, own.data(), holder, &props), kInvalidHandle);
}

TEST_F(DbfTest, Level7BinaryFieldsAndAutoIncrement) {
  TableDesc t;
  t.name = "l7";
  t.level = 7;
  t.fields = {Field("ID", kNativeAutoInc), Field("QTY", kNativeLong), Field("PRICE", kNativeDouble),
              Field("AT", kNativeTimeStamp), Field("A_LONGER_FIELD_NAME", kNativeChar, 3)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("l7", true);
  std::vector<uint8_t> rec(1 + 4 + 4 + 8 + 8 + 3);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    FieldValue v = int32_t{-1 - i};
    ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
    v = 2.5;
    ASSERT_EQ(PutField(c, 3, rec.data(), &v), kOk);
    EXPECT_EQ(VerifyField(c, 1, FieldValue{int32_t{5}}), kReadOnlyField);
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  FieldValue v;
  bool blank;
  ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<int32_t>(v), 2);
  ASSERT_EQ(GetField(c, 2, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<int32_t>(v), -2);
  ASSERT_EQ(GetField(c, 4, rec.data(), v, blank), kOk);
  EXPECT_TRUE(blank);  // a null timestamp
  PropValue next;
  ASSERT_EQ(GetCursorProp(c, kCursorNextAutoInc, next), kOk);
  EXPECT_EQ(std::get<int64_t>(next), 3);
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> b = Bytes("l7.dbf");
  const size_t header = 68 + 5 * 48 + 1;
  EXPECT_EQ(Slice(b, 68 + 40, 4), (std::vector<uint8_t>{3, 0, 0, 0}));  // next autoincrement of ID
  EXPECT_EQ(Slice(b, 68 + 4 * 48, 20), Text(std::string("A_LONGER_FIELD_NAME") + std::string(1, 0)));
  const size_t second = header + rec.size();
  EXPECT_EQ(Slice(b, second + 1, 8), (std::vector<uint8_t>{0x80, 0, 0, 2, 0x7F, 0xFF, 0xFF, 0xFE}));
}

TEST_F(DbfTest, CreateRefusesBadDefinitions) {
  TableDesc t;
  t.name = "bad";
  t.level = 4;
  t.fields = {Field("1ST", kNativeChar, 5)};
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidFieldName);
  t.fields = {Field("A", kNativeChar, 5), Field("a", kNativeChar, 5)};
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidFieldName);
  // A type of a higher level: the refusal names the level it needs.
  t.fields = {Field("A", kNativeLong)};
  EXPECT_EQ(CreateTable(db_, false, t), kNeedsLevel7);
  t.fields = {Field("A", kNativeBinary, 10)};
  EXPECT_EQ(CreateTable(db_, false, t), kNeedsLevel5);
  t.level = 3;
  t.fields = {Field("A", kNativeFloat, 8, 2)};
  EXPECT_EQ(CreateTable(db_, false, t), kNeedsLevel4);
  t.level = 4;
  t.fields = {Field("A", kNativeChar, 0)};
  EXPECT_EQ(CreateTable(db_, false, t), kInvalidParameter);
  t.fields = {Field("A", kNativeChar, 5)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  EXPECT_EQ(CreateTable(db_, false, t), kTargetExists);
  CursorHandle c = Open("bad");
  EXPECT_EQ(CreateTable(db_, true, t), kTableInUse);  // never replaces a table in use
  CloseCursor(c);
  EXPECT_EQ(CreateTable(db_, true, t), kOk);
}

TEST_F(DbfTest, WholeTableOperations) {
  ASSERT_EQ(CreatePeople("src", 4), kOk);
  CursorHandle c = Open("src", true);
  AppendPerson(c, "Ann", 1, 2000, true, "one");
  AppendPerson(c, "Bob", 2, 2000, true, "two");
  AppendPerson(c, "Cy", 3, 2000, true, "three");
  ASSERT_EQ(SetToRecordNo(c, 2), kOk);
  ASSERT_EQ(Delete(c), kOk);
  EXPECT_EQ(CopyTable(db_, "src", "", "copy", false), kFileLocked);  // open exclusively
  std::filesystem::permissions(Path("src.dbf"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Files of the user's that bear the first temporary names stay untouched.
  std::vector<std::string> userFiles;
  for (unsigned attempt = 0; attempt < 3; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "ZQV%05u.tmp", (static_cast<unsigned>(getpid()) * 31u + attempt) % 100000u);
    userFiles.push_back(name);
    WriteBytes(name, Text("user data"));
  }
  ASSERT_EQ(PackTable(c), kOk);
  for (const std::string& name : userFiles) {
    EXPECT_EQ(Bytes(name), Text("user data")) << name;
    std::filesystem::remove(Path(name));
  }
  EXPECT_EQ(std::filesystem::status(Path("src.dbf")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);  // the pack keeps them
  std::vector<uint8_t> rec(38);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(OpenBlob(c, rec.data(), 5, 1), kOk);
  char text[8];
  uint32_t read;
  ASSERT_EQ(GetBlob(c, rec.data(), 5, 0, sizeof text, text, read), kOk);
  EXPECT_EQ(std::string(text, read), "three");  // memos survive the pack
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Bytes("src.dbf")[4], 2);

  ASSERT_EQ(CopyTable(db_, "src", "", "copy", false), kOk);
  EXPECT_EQ(Bytes("copy.dbf"), Bytes("src.dbf"));
  EXPECT_EQ(Bytes("copy.dbt"), Bytes("src.dbt"));
  EXPECT_EQ(CopyTable(db_, "src", "", "copy", false), kTargetExists);
  EXPECT_EQ(RenameTable(db_, "copy", "", "src"), kTargetExists);
  ASSERT_EQ(RenameTable(db_, "copy", "", "moved"), kOk);
  EXPECT_FALSE(std::filesystem::exists(Path("copy.dbt")));
  EXPECT_TRUE(std::filesystem::exists(Path("moved.dbt")));

  c = Open("moved");
  EXPECT_EQ(EmptyTable(c), kNeedExclusive);
  EXPECT_EQ(DeleteTable(db_, "moved", ""), kTableInUse);
  CloseCursor(c);
  c = Open("moved", true);
  ASSERT_EQ(EmptyTable(c), kOk);
  uint32_t n;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 0u);
  CloseCursor(c);
  EXPECT_EQ(Bytes("moved.dbt").size(), 512u);  // back to the header block
  ASSERT_EQ(DeleteTable(db_, "MOVED", ""), kOk);  // names ignore case
  EXPECT_FALSE(std::filesystem::exists(Path("moved.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Path("moved.dbt")));
  EXPECT_EQ(DeleteTable(db_, "moved", ""), kTableNotFound);
}

// A record inserted with a deletion mark in its buffer is written marked in
// one write (a copy of a deleted record); any other first byte is written
// live. A .db table's rows take no mark from the buffer.
TEST_F(DbfTest, AnInsertKeepsTheBuffersDeletionMark) {
  ASSERT_EQ(CreatePeople("marks", 4), kOk);
  CursorHandle c = Open("marks", true);
  std::vector<uint8_t> rec(38);
  for (uint8_t first : {'*', ' ', 'X'}) {
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    rec[0] = first;
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  ASSERT_EQ(CloseCursor(c), kOk);
  const std::vector<uint8_t> b = Bytes("marks.dbf");
  const size_t header = b[8] | (b[9] << 8), size = b[10] | (b[11] << 8);
  EXPECT_EQ(b[header], '*');
  EXPECT_EQ(b[header + size], ' ');
  EXPECT_EQ(b[header + 2 * size], ' ');

  TableDesc t;
  t.name = "marks.db";
  t.fields = {Field("NAME", 0x101, 10)};
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  c = Open("marks.db", true);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  rec.assign(p.recordSize, 0);
  ASSERT_EQ(InitRecord(c, rec.data()), kOk);
  rec[0] = '*';
  ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  uint32_t n = 0;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 1u);
  ASSERT_EQ(SetToBegin(c), kOk);
  EXPECT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
}

// Runs `body` in a child process; answers its exit status.
template <typename F>
int InChild(F body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Copies of every descriptor of this process open on `path`: more holders
// of the same open file descriptions, as a mapping of the file not yet torn
// down, a child between fork and exec or a kernel thread would be.
std::vector<int> HoldDescriptionsOf(const std::string& path) {
  std::vector<int> held;
  char target[PATH_MAX];
  if (!realpath(path.c_str(), target)) return held;
  std::vector<int> fds;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') fds.push_back(atoi(e->d_name));
    }
    closedir(d);
  }
  for (const int fd : fds) {
    char link[64], name[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, name, sizeof name - 1);
    if (n <= 0) continue;
    name[n] = 0;
    if (std::strcmp(name, target) == 0) held.push_back(dup(fd));
  }
  return held;
}

// A table written through an exclusive cursor (appends through the mapped
// window, a production tag) and closed is open to the next cursor at once,
// shared or exclusive, even while its old open file descriptions live on.
TEST_F(DbfTest, AClosedTableIsFreeEvenWhileItsDescriptionsLiveOn) {
  ASSERT_EQ(CreatePeople("stock", 4), kOk);
  CursorHandle c = Open("stock", true);
  for (const char* n : {"A1", "B2"}) AppendPerson(c, n, 5, 2000, true, "");
  IndexDesc d;
  d.tagName = "NAME";
  d.keyExpression = "NAME";
  d.expression = 1;
  ASSERT_EQ(AddIndex(db_, c, d), kOk);
  std::vector<int> held;
  for (const char* leaf : {"stock.dbf", "stock.mdx", "stock.dbt"}) {
    for (const int fd : HoldDescriptionsOf(Path(leaf))) held.push_back(fd);
  }
  ASSERT_GE(held.size(), 2u) << "the table's and its index's descriptors";
  ASSERT_EQ(CloseCursor(c), kOk);
  OpenTableArgs a;
  a.name = "stock";
  c = 0;
  EXPECT_EQ(OpenTable(db_, a, c), kOk) << "a shared open after the exclusive close";
  if (c) {
    EXPECT_EQ(CloseCursor(c), kOk);
  }
  a.exclusive = true;
  c = 0;
  EXPECT_EQ(OpenTable(db_, a, c), kOk) << "an exclusive open after it";
  if (c) {
    EXPECT_EQ(CloseCursor(c), kOk);
  }
  for (const int fd : held) close(fd);
}

TEST_F(DbfTest, SharingAndLocksAcrossCursorsAndProcesses) {
  ASSERT_EQ(CreatePeople("shared", 4), kOk);
  CursorHandle a = Open("shared");
  AppendPerson(a, "Ann", 1, 2000, true, "");
  // Exclusive opens conflict with any other open, in this process and in others.
  CursorHandle b = 0;
  OpenTableArgs args;
  args.name = "shared";
  args.exclusive = true;
  EXPECT_EQ(OpenTable(db_, args, b), kTableInUse);
  EXPECT_EQ(InChild([&] {
              CursorHandle x = 0;
              return OpenTable(db_, args, x) == kTableInUse ? 0 : 1;
            }),
            0);
  // A record lock here refuses the same lock in another process, not another record.
  ASSERT_EQ(SetToRecordNo(a, 1), kOk);
  ASSERT_EQ(GetCurrent(a, true, nullptr, nullptr), kOk);
  bool locked = false;
  ASSERT_EQ(IsRecordLocked(a, locked), kOk);
  EXPECT_TRUE(locked);
  EXPECT_EQ(InChild([&] {
              CursorHandle x = 0;
              OpenTableArgs shared;
              shared.name = "shared";
              if (OpenTable(db_, shared, x) != kOk) return 1;
              if (SetToRecordNo(x, 1) != kOk || GetCurrent(x, true, nullptr, nullptr) != kRecordLocked) return 2;
              std::vector<uint8_t> rec(38);
              if (GetCurrent(x, false, rec.data(), nullptr) != kOk || Modify(x, rec.data(), true) != kRecordLocked) return 3;
              if (AcquireTableLock(x, 1) != kTableLocked) return 4;
              AppendPerson(x, "Kid", 2, 2001, false, "");  // appends do not need the record
              return 0;
            }),
            0);
  uint32_t n;
  ASSERT_EQ(QuickCount(a, n), kOk);
  EXPECT_EQ(n, 2u);  // the child's append is seen
  ASSERT_EQ(ReleaseAllRecordLocks(a), kOk);
  EXPECT_EQ(ReleaseAllRecordLocks(a), kNoLockHeld);
  ASSERT_EQ(AcquireTableLock(a, 1), kOk);
  EXPECT_EQ(InChild([&] {
              CursorHandle x = 0;
              OpenTableArgs shared;
              shared.name = "shared";
              if (OpenTable(db_, shared, x) != kOk) return 1;
              if (SetToRecordNo(x, 2) != kOk || GetCurrent(x, true, nullptr, nullptr) != kTableLocked) return 2;
              return 0;
            }),
            0);
  ASSERT_EQ(ReleaseTableLock(a, 1), kOk);
  CloseCursor(a);
  // An exclusive open here refuses shared opens elsewhere.
  a = Open("shared", true);
  EXPECT_EQ(InChild([&] {
              CursorHandle x = 0;
              OpenTableArgs shared;
              shared.name = "shared";
              return OpenTable(db_, shared, x) == kFileLocked ? 0 : 1;
            }),
            0);
  CloseCursor(a);
}

TEST_F(DbfTest, KilledBetweenAppendsKeepsCompletedRecords) {
  ASSERT_EQ(CreatePeople("crash", 4), kOk);
  const pid_t pid = fork();
  if (pid == 0) {
    CursorHandle c = Open("crash", true);
    for (int i = 0;; ++i) {
      AppendPerson(c, "R" + std::to_string(i), i, 2000, true, i % 3 ? "" : "memo");
      if (i == 200) kill(getpid(), SIGKILL);  // no close, no header flush
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  CursorHandle c = Open("crash");
  uint32_t n = 0;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 201u);
  std::vector<uint8_t> rec(38);
  ASSERT_EQ(SetToRecordNo(c, 199), kOk);
  ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
  FieldValue v;
  bool blank;
  ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk);
  EXPECT_EQ(std::get<std::string>(v), "R198");
  ASSERT_EQ(OpenBlob(c, rec.data(), 5, 1), kOk);
  uint32_t size = 0;
  ASSERT_EQ(BlobSize(c, rec.data(), 5, size), kOk);
  EXPECT_EQ(size, 4u);
}

// Exclusive appends go through a mapping of the file's end with space reserved
// ahead; a kill leaves that space (and maybe half a record) after the end mark.
TEST_F(DbfTest, KilledMappedAppendsAreRecoveredByTheNextOpen) {
  ASSERT_EQ(CreatePeople("big", 4), kOk);
  constexpr int kRecords = 120000;  // several windows of 38-byte records
  const pid_t pid = fork();
  if (pid == 0) {
    CursorHandle c = Open("big", true);
    for (int i = 0; i < kRecords; ++i) AppendPerson(c, "R" + std::to_string(i), i % 1000, 2000, true, "");
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const size_t headerSize = 32 + 5 * 32 + 1, recordSize = 38;
  const size_t exact = headerSize + kRecords * recordSize + 1;
  ASSERT_GT(Bytes("big.dbf").size(), exact);  // the reserved space is still there
  // A read-only open sees every record and leaves the file alone.
  CursorHandle c = Open("big", false, true);
  uint32_t n = 0;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, static_cast<uint32_t>(kRecords));
  CloseCursor(c);
  ASSERT_GT(Bytes("big.dbf").size(), exact);
  // A writable open sets the file right: the count on disk, the end mark last.
  c = Open("big");
  std::vector<uint8_t> rec(recordSize);
  ASSERT_EQ(SetToEnd(c), kOk);
  ASSERT_EQ(GetPrior(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::string(rec.begin() + 1, rec.begin() + 8), "R119999");
  CloseCursor(c);
  const std::vector<uint8_t> b = Bytes("big.dbf");
  ASSERT_EQ(b.size(), exact);
  EXPECT_EQ(Get32(b.data() + 4), static_cast<uint32_t>(kRecords));
  EXPECT_EQ(b.back(), 0x1A);
}

// Settling gives back the space reserved ahead of mapped appends and writes
// the header: the file is then exactly the table, for any listing or outside
// reader, and appends go on.
TEST_F(DbfTest, SettledTablesShowTheirOwnSize) {
  ASSERT_EQ(CreatePeople("few", 4), kOk);
  CursorHandle c = Open("few", true);
  for (int i = 0; i < 3; ++i) AppendPerson(c, "R" + std::to_string(i), i, 2000, true, "");
  const size_t headerSize = 32 + 5 * 32 + 1, recordSize = 38;
  ASSERT_GT(Bytes("few.dbf").size(), headerSize + 3 * recordSize + 1) << "appends reserve space ahead";
  ASSERT_EQ(SettleTables(), kOk);
  std::vector<uint8_t> b = Bytes("few.dbf");
  EXPECT_EQ(b.size(), headerSize + 3 * recordSize + 1);
  EXPECT_EQ(Get32(b.data() + 4), 3u);
  EXPECT_EQ(b.back(), 0x1A);
  AppendPerson(c, "R3", 3, 2000, true, "");
  uint32_t n = 0;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 4u);
  CloseCursor(c);
  b = Bytes("few.dbf");
  EXPECT_EQ(b.size(), headerSize + 4 * recordSize + 1);
  EXPECT_EQ(Get32(b.data() + 4), 4u);
  EXPECT_EQ(SettleTables(), kOk) << "nothing to settle";
}

// A file that may not grow (a full disk, a size limit): appends fail with a
// result code, never a fault on a mapped page, and the table keeps every
// record reported as inserted.
TEST_F(DbfTest, AppendsIntoAFileThatCannotGrow) {
  ASSERT_EQ(CreatePeople("full", 4), kOk);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    CursorHandle c = Open("full", true);
    std::vector<uint8_t> rec(38);
    InitRecord(c, rec.data());
    uint32_t inserted = 0;
    Result r = kOk;
    while ((r = Insert(c, false, rec.data())) == kOk) ++inserted;
    if (r != kDiskFull || inserted == 0) _exit(1);
    if (CloseCursor(c) != kOk) _exit(2);
    c = Open("full");
    uint32_t n = 0;
    _exit(QuickCount(c, n) == kOk && n == inserted ? 0 : 3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<uint8_t> b = Bytes("full.dbf");
  const size_t headerSize = 32 + 5 * 32 + 1;
  EXPECT_EQ(b.size(), headerSize + Get32(b.data() + 4) * 38u + 1);
  EXPECT_EQ(b.back(), 0x1A);
}

TEST_F(DbfTest, AProgramEndingWithoutCloseLeavesTheTableExact) {
  ASSERT_EQ(CreatePeople("left", 4), kOk);
  const pid_t pid = fork();
  if (pid == 0) {
    CursorHandle c = Open("left", true);
    for (int i = 0; i < 1000; ++i) AppendPerson(c, "R" + std::to_string(i), i, 2000, true, "");
    std::exit(0);  // no CloseCursor, no DbiExit: the static tables go
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const std::vector<uint8_t> b = Bytes("left.dbf");
  EXPECT_EQ(Get32(b.data() + 4), 1000u);
  EXPECT_EQ(b.size(), 32 + 5 * 32 + 1 + 1000 * 38 + 1u);
}

TEST_F(DbfTest, WhatAKilledAppendLeavesAfterTheEndMark) {
  CreateThreePeople("k");
  CursorHandle c = 0;
  const std::vector<uint8_t> good = Bytes("k.dbf");
  const size_t headerSize = 32 + 5 * 32 + 1, recordSize = 38;
  struct Case {
    const char* what;
    uint32_t headerCount;
    uint8_t thirdFlag;   // the deletion byte of record 3
    size_t zerosAfter;   // bytes of reserved space after the file
    std::string tail;    // and then these
    uint32_t count;      // as opened
    size_t size;         // after a writable open
  } cases[] = {
      {"count behind, end mark last", 1, ' ', 0, "", 3, good.size()},
      {"record 3 half written, count behind", 1, 0x1A, 4096, "", 2, headerSize + 2 * recordSize + 1},
      {"record 3 half written, count current", 2, 0x1A, 4096, "", 2, headerSize + 2 * recordSize + 1},
      {"count current, space reserved", 3, ' ', 4096, "", 3, good.size()},
      {"no end mark after the count", 1, 'X', 0, "", 1, good.size()},
      {"count behind, other bytes far past the end", 1, ' ', 100, "!", 3, good.size() + 101},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> b = good;
    Put32(b.data() + 4, k.headerCount);
    b[headerSize + 2 * recordSize] = k.thirdFlag;
    b.resize(b.size() + k.zerosAfter, 0);
    b.insert(b.end(), k.tail.begin(), k.tail.end());
    WriteBytes("k.dbf", b);
    c = Open("k");
    uint32_t n = 0;
    ASSERT_EQ(QuickCount(c, n), kOk);
    EXPECT_EQ(n, k.count) << k.what;
    CloseCursor(c);
    const std::vector<uint8_t> after = Bytes("k.dbf");
    EXPECT_EQ(after.size(), k.size) << k.what;
    if (k.count > k.headerCount) {
      EXPECT_EQ(Get32(after.data() + 4), k.count) << k.what;
    }
  }
  // Bytes past the end mark that are not ours (not zeros) stay.
  std::vector<uint8_t> b = good;
  b.push_back('!');
  WriteBytes("k.dbf", b);
  CloseCursor(c = Open("k"));
  EXPECT_EQ(Bytes("k.dbf"), b);
}

// A numeric field's digits read without the general number reader give
// exactly what it gives, bit for bit; texts outside the quick form are left to it.
TEST(QuickNumber, ReadsAsTheNumberReaderDoesOrRefuses) {
  std::mt19937_64 random(63);
  char text[40];
  for (int i = 0; i < 200000; ++i) {
    const int places = static_cast<int>(random() % 8);
    const int digits = 1 + static_cast<int>(random() % 15);
    const long long whole = static_cast<long long>(random() % 1000000000000000ll);
    long long limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    double value = static_cast<double>(whole % limit);
    for (int p = 0; p < places; ++p) value /= 10;
    if (random() % 2) value = -value;
    const int width = std::snprintf(text, sizeof text, "%*.*f", 20, places, value);
    double quick = 0;
    const bool taken = QuickNumberOfText(reinterpret_cast<const uint8_t*>(text), static_cast<size_t>(width), quick);
    int significant = 0;
    for (const char* c = text; *c; ++c) significant += *c >= '0' && *c <= '9';
    if (significant > 15) {
      EXPECT_FALSE(taken) << text;
      continue;
    }
    ASSERT_TRUE(taken) << text;
    const double read = std::strtod(text, nullptr);
    EXPECT_EQ(std::memcmp(&quick, &read, sizeof read), 0) << text;
  }
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  const Case cases[] = {
      {"   12.50", true, 12.5}, {"-0      ", true, -0.0}, {"  -.5   ", true, -0.5}, {"  7.    ", true, 7},
      {"\0\0 42\0 ", true, 42}, {"        ", false, 0}, {"   -    ", false, 0}, {"  .     ", false, 0},
      {"  1e2   ", false, 0},     {" 12 34  ", false, 0}, {"  +5    ", false, 0}, {" 1.2.3  ", false, 0},
      {"********", false, 0},     {"  0x10  ", false, 0}, {"  nan   ", false, 0},
  };
  for (const Case& k : cases) {
    double value = 99;
    EXPECT_EQ(QuickNumberOfText(reinterpret_cast<const uint8_t*>(k.text), 8, value), k.taken) << k.text;
    if (k.taken) {
      EXPECT_EQ(value, k.value) << k.text;
      EXPECT_EQ(std::signbit(value), std::signbit(k.value)) << k.text;
    }
  }
}

// A number laid out without the general formatter reads exactly as the
// formatter lays it out (ties to even and negative zeros included): whole
// numbers, numbers of a few places as programs store them, numbers of any
// size and places, and ties.
TEST(QuickNumber, LaysOutNumbersAsTheFormatterDoes) {
  std::mt19937_64 random(64);
  char expected[64];
  uint8_t laid[32];
  size_t taken = 0, tried = 0;
  auto check = [&](double d, size_t width, size_t decimals) {
    ++tried;
    const int n = std::snprintf(expected, sizeof expected, "%*.*f", static_cast<int>(width), static_cast<int>(decimals), d);
    if (!LayOutNumber(d, width, decimals, laid)) return;
    ++taken;
    ASSERT_EQ(n, static_cast<int>(width)) << expected;
    ASSERT_EQ(std::string(reinterpret_cast<char*>(laid), width), std::string(expected)) << d << " " << decimals;
  };
  for (int i = 0; i < 400000; ++i) {
    const size_t width = 1 + random() % 20, decimals = random() % 2 ? 0 : random() % std::min<size_t>(width, 16);
    double d = 0;
    switch (i % 4) {
      case 0: d = static_cast<double>(static_cast<int64_t>(random() % 100000000000000000ll) >> (random() % 60)); break;
      case 1: d = static_cast<double>(random() % 10000000) / std::pow(10.0, static_cast<double>(random() % 5)); break;
      case 2: d = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 70)); break;
      default: d = (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, static_cast<double>(decimals)); break;
    }
    if (random() % 2) d = -d;
    check(d, width, decimals);
  }
  for (double d : {-0.0, 0.0, -0.001, 0.125, 2.5, 3.5, 1.005, 0.1, 1e15, -1e16, 999999999999999.0})
    for (size_t decimals : {0, 1, 2, 3}) check(d, 20, decimals);
  EXPECT_GT(taken, tried / 3);
  // The values programs store most are laid out here.
  for (double d : {250.75, -0.1, 0.3, 1234567.89, 0.0}) {
    EXPECT_TRUE(LayOutNumber(d, 12, 2, laid)) << d;
    check(d, 12, 2);
  }
  for (double refused : {1e15, -1e16, 0.125}) EXPECT_FALSE(LayOutNumber(refused, 20, 2, laid)) << refused;
  EXPECT_FALSE(LayOutNumber(1.0, 20, 16, laid));
}

// An exclusive cursor rewrites records through a mapping of the file: a
// kill part way leaves every rewrite it reported done (in whichever window
// it was made) and a table that opens as before.
TEST_F(DbfTest, KilledRewritesKeepEveryRewriteMade) {
  ASSERT_EQ(CreatePeople("rewrite", 4), kOk);
  constexpr int kRecords = 120000, kRewritten = 90000;  // 38-byte records over several 2 MiB windows
  CursorHandle c = Open("rewrite", true);
  for (int i = 0; i < kRecords; ++i) AppendPerson(c, "R" + std::to_string(i), i % 1000, 2000, true, "");
  ASSERT_EQ(CloseCursor(c), kOk);
  const pid_t pid = fork();
  if (pid == 0) {
    CursorHandle w = Open("rewrite", true);
    std::vector<uint8_t> rec(38);
    for (int i = 0; i < kRewritten; ++i) {
      if (GetNext(w, false, rec.data(), nullptr) != kOk) _exit(1);
      const FieldValue v = 5000.0 + i % 7;
      if (PutField(w, 2, rec.data(), &v) != kOk || Modify(w, rec.data(), true) != kOk) _exit(1);
      if (i % 1000 == 999 && Delete(w) != kOk) _exit(1);
    }
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  c = Open("rewrite", false, true);
  const PropValue show = int64_t{1};
  ASSERT_EQ(SetCursorProp(c, kCursorShowDeleted, show), kOk);
  std::vector<uint8_t> rec(38);
  RecordProps props;
  int seen = 0, wrong = 0;
  for (int i = 0; GetNext(c, false, rec.data(), &props) == kOk; ++i, ++seen) {
    FieldValue v;
    bool blank = false;
    ASSERT_EQ(GetField(c, 2, rec.data(), v, blank), kOk);
    const double expected = i < kRewritten ? 5000.0 + i % 7 : i % 1000;
    const bool deleted = i < kRewritten && i % 1000 == 999;
    wrong += std::get<double>(v) != expected || (props.deleted != 0) != deleted;
  }
  EXPECT_EQ(seen, kRecords);
  EXPECT_EQ(wrong, 0);
  CloseCursor(c);
}

// The mapping of a table's records goes when the file is cut or replaced
// under the cursor (a pack, an empty, a rolled-back transaction's appends):
// rewrites after it land in the file the cursor now has.
TEST_F(DbfTest, RewritesAfterTheFileShrankLandInTheFileAsItIs) {
  ASSERT_EQ(CreatePeople("shrink", 4), kOk);
  CursorHandle c = Open("shrink", true);
  for (int i = 0; i < 60000; ++i) AppendPerson(c, "R" + std::to_string(i), i % 1000, 2000, true, "");
  std::vector<uint8_t> rec(38);
  auto rewriteAll = [&](double amount) {
    ASSERT_EQ(SetToBegin(c), kOk);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      const FieldValue v = amount;
      ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
      ASSERT_EQ(Modify(c, rec.data(), true), kOk);
    }
  };
  auto amounts = [&]() {
    std::map<double, int> counts;
    CursorHandle r = Open("shrink", false, true);
    while (GetNext(r, false, rec.data(), nullptr) == kOk) {
      FieldValue v;
      bool blank = false;
      GetField(r, 2, rec.data(), v, blank);
      ++counts[std::get<double>(v)];
    }
    CloseCursor(r);
    return counts;
  };
  rewriteAll(1);
  ASSERT_EQ(SetToBegin(c), kOk);
  for (int i = 0; GetNext(c, false, rec.data(), nullptr) == kOk; ++i) {
    if (i >= 1000) {
      ASSERT_EQ(Delete(c), kOk);
    }
  }
  ASSERT_EQ(PackTable(c), kOk);
  rewriteAll(2);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(amounts(), (std::map<double, int>{{2, 1000}}));
  c = Open("shrink", true);
  TransactionHandle tx = 0;
  ASSERT_EQ(BeginTransaction(db_, 0, tx), kOk);
  for (int i = 0; i < 30000; ++i) AppendPerson(c, "T", 3, 2000, true, "");
  ASSERT_EQ(EndTransaction(tx, false), kOk);
  rewriteAll(4);
  ASSERT_EQ(EmptyTable(c), kOk);
  for (int i = 0; i < 500; ++i) AppendPerson(c, "E", 5, 2000, true, "");
  rewriteAll(6);
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(amounts(), (std::map<double, int>{{6, 500}}));
}

TEST_F(DbfTest, DamagedFilesGiveResultCodes) {
  ASSERT_EQ(CreatePeople("good", 4), kOk);
  {
    CursorHandle c = Open("good", true);
    AppendPerson(c, "Ann", 1, 2000, true, "memo text");
    CloseCursor(c);
  }
  const std::vector<uint8_t> dbf = Bytes("good.dbf"), dbt = Bytes("good.dbt");
  const size_t headerSize = 32 + 5 * 32 + 1;
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;  // written at `at`; empty with at < size: truncate there
    Result open;
  } cases[] = {
      {"truncated prefix", 20, {}, kHeaderCorrupt},
      {"truncated descriptors", 100, {}, kHeaderCorrupt},
      {"unknown version", 0, {0x30}, kUnknownTableType},
      {"header size past the file", 8, {0xFF, 0x7F}, kHeaderCorrupt},
      {"header size cuts a descriptor", 8, {40, 0}, kHeaderCorrupt},
      {"no terminator", headerSize - 1, {'X'}, kHeaderCorrupt},
      {"record size too small", 10, {5, 0}, kHeaderCorrupt},
      {"unknown field type", 32 + 11, {'Z'}, kHeaderCorrupt},
      {"date of width 9", 64 + 32 + 16, {9}, kHeaderCorrupt},
      {"empty field name", 32, {0}, kHeaderCorrupt},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> b = dbf;
    if (k.bytes.empty()) {
      b.resize(k.at);
    } else {
      std::copy(k.bytes.begin(), k.bytes.end(), b.begin() + static_cast<long>(k.at));
    }
    WriteBytes("bad.dbf", b);
    WriteBytes("bad.dbt", dbt);
    CursorHandle c = 0;
    OpenTableArgs a;
    a.name = "bad";
    EXPECT_EQ(OpenTable(db_, a, c), k.open) << k.what;
    if (c) CloseCursor(c);
  }
  // A count past the records the file holds: only the whole records are read.
  std::vector<uint8_t> b = dbf;
  b[4] = 0xFF;
  b[5] = 0xFF;
  WriteBytes("bad.dbf", b);
  CursorHandle c = Open("bad");
  uint32_t n;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 1u);
  CloseCursor(c);

  // Memo pointers and blocks.
  struct MemoCase {
    const char* what;
    std::string pointer;            // the field text
    std::vector<uint8_t> memoHead;  // written at block 1 of the .dbt
  } memoCases[] = {
      {"block past the end", "     99999", {}},
      {"not a number", "   12x    ", {}},
      {"bad value header", "         1", {0x00, 0x00, 0x08, 0x00}},
      {"length past the end", "         1", {0xFF, 0xFF, 0x08, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"length below its header", "         1", {0xFF, 0xFF, 0x08, 0x00, 4, 0, 0, 0}},
  };
  const size_t memoField = headerSize + 1 + 10 + 8 + 8 + 1;
  for (const MemoCase& k : memoCases) {
    std::vector<uint8_t> table = dbf, memo = dbt;
    std::copy(k.pointer.begin(), k.pointer.end(), table.begin() + static_cast<long>(memoField));
    std::copy(k.memoHead.begin(), k.memoHead.end(), memo.begin() + 512);
    WriteBytes("bad.dbf", table);
    WriteBytes("bad.dbt", memo);
    c = Open("bad");
    std::vector<uint8_t> rec(38);
    ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk) << k.what;
    EXPECT_EQ(OpenBlob(c, rec.data(), 5, 1), kMemoCorrupt) << k.what;
    CloseCursor(c);
  }
  std::filesystem::remove(Path("bad.dbt"));
  WriteBytes("bad.dbf", dbf);
  OpenTableArgs a;
  a.name = "bad";
  EXPECT_EQ(OpenTable(db_, a, c), kMemoMissing);
}

// A header whose header size, record size and field widths disagree would
// read every record shifted (and a PACK would then write the shift back):
// the open and the whole-table copy refuse it and leave the file as it was.
TEST_F(DbfTest, HeadersWhoseSizesDisagreeAreRefusedUntouched) {
  CreateThreePeople("good");
  const std::vector<uint8_t> dbf = Bytes("good.dbf"), dbt = Bytes("good.dbt");
  // Descriptors at 32 + 32 i: NAME C(10), AMOUNT N(8,2), BORN, OK, NOTES; width at +16.
  const uint8_t headerSize = 32 + 5 * 32 + 1, recordSize = 38;
  struct Edit {
    size_t at;
    std::vector<uint8_t> bytes;
  };
  struct Case {
    const char* what;
    std::vector<Edit> edits;
  } cases[] = {
      {"record size twice the fields", {{10, {2 * recordSize, 0}}}},
      {"record size one past the fields", {{10, {recordSize + 1, 0}}}},
      {"record size one short of the fields", {{10, {recordSize - 1, 0}}}},
      {"header size 16 past the terminator", {{8, {headerSize + 16, 0}}}},
      {"header size 1 past the terminator", {{8, {headerSize + 1, 0}}}},
      {"header size 16 past the terminator, too far for the count", {{8, {headerSize + 16, 0}}, {headerSize, {0}}}},
      {"header size short of the descriptors", {{8, {headerSize - 1, 0}}}},
      {"header size below the prefix and a terminator", {{8, {32, 0}}}},
      {"a field of width 0", {{32 + 16, {0}}, {10, {recordSize - 10, 0}}}},
      {"a C field of width 255", {{32 + 16, {255}}, {10, {(recordSize - 10 + 255) & 0xFF, 1}}}},
      {"an N field of width 21", {{64 + 16, {21}}, {10, {recordSize - 8 + 21, 0}}}},
      {"level 7 over 32-byte descriptors", {{0, {0x8C}}}},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> b = dbf;
    for (const Edit& e : k.edits) std::copy(e.bytes.begin(), e.bytes.end(), b.begin() + static_cast<long>(e.at));
    WriteBytes("bad.dbf", b);
    WriteBytes("bad.dbt", dbt);
    for (const bool exclusive : {false, true}) {
      CursorHandle c = 0;
      OpenTableArgs a;
      a.name = "bad";
      a.exclusive = exclusive;
      EXPECT_EQ(OpenTable(db_, a, c), kHeaderCorrupt) << k.what;
      if (c) CloseCursor(c);
    }
    EXPECT_EQ(CopyTable(db_, "bad", "", "copied", true), kHeaderCorrupt) << k.what;
    EXPECT_EQ(Bytes("bad.dbf"), b) << k.what;
    EXPECT_FALSE(std::filesystem::exists(Path("copied.dbf"))) << k.what;
    std::filesystem::remove(Path("copied.dbf"));
  }
}

// A header that lies consistently (a field's width and the record size
// changed together) over more records than it can hold is refused; a table
// whose memo a read found damaged is read on, but no pack or emptying
// rewrites it in this session.
TEST_F(DbfTest, ConsistentLiesAndDamagedMemosAreNotRewritten) {
  ASSERT_EQ(CreatePeople("good", 4), kOk);
  {
    CursorHandle c = Open("good", true);
    for (int i = 0; i < 30; ++i) AppendPerson(c, "P" + std::to_string(i), i, 2000, true, "memo " + std::to_string(i));
    CloseCursor(c);
  }
  const std::vector<uint8_t> dbf = Bytes("good.dbf"), dbt = Bytes("good.dbt");
  const size_t headerSize = 32 + 5 * 32 + 1, recordSize = 38;
  struct Case {
    const char* what;
    size_t widthAt;
    uint8_t width, recordSize;
  } lies[] = {
      {"AMOUNT N(8) -> N(12)", 64 + 16, 12, recordSize + 4},
      {"NAME C(10) -> C(14)", 32 + 16, 14, recordSize + 4},
      {"NAME C(10) -> C(25)", 32 + 16, 25, recordSize + 15},
  };
  for (const Case& k : lies) {
    std::vector<uint8_t> b = dbf;
    b[k.widthAt] = k.width;
    b[10] = k.recordSize;
    WriteBytes("bad.dbf", b);
    WriteBytes("bad.dbt", dbt);
    CursorHandle c = 0;
    OpenTableArgs a;
    a.name = "bad";
    a.exclusive = true;
    EXPECT_EQ(OpenTable(db_, a, c), kHeaderCorrupt) << k.what;
    if (c) CloseCursor(c);
    EXPECT_EQ(Bytes("bad.dbf"), b) << k.what;
  }
  // The second record's memo pointer past the end of the memo file.
  std::vector<uint8_t> table = dbf;
  const std::string pointer = "     99999";
  std::copy(pointer.begin(), pointer.end(), table.begin() + static_cast<long>(headerSize + recordSize + 1 + 10 + 8 + 8 + 1));
  WriteBytes("damaged.dbf", table);
  WriteBytes("damaged.dbt", dbt);
  CursorHandle c = Open("damaged");
  std::vector<uint8_t> rec(recordSize);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  ASSERT_EQ(GetNext(c, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(OpenBlob(c, rec.data(), 5, 1), kMemoCorrupt);
  CloseCursor(c);
  c = Open("damaged", true);
  EXPECT_EQ(PackTable(c), kMemoCorrupt);
  EXPECT_EQ(EmptyTable(c), kMemoCorrupt);
  CloseCursor(c);
  EXPECT_EQ(Bytes("damaged.dbf"), table);
  // Another table is packed as before.
  c = Open("good", true);
  EXPECT_EQ(PackTable(c), kOk);
  CloseCursor(c);
}

// What real writers leave in and around a header is read as it stands.
TEST_F(DbfTest, WhatOtherWritersLeaveInTheHeaderIsRead) {
  CreateThreePeople("good");
  const std::vector<uint8_t> dbf = Bytes("good.dbf"), dbt = Bytes("good.dbt");
  const size_t headerSize = 32 + 5 * 32 + 1;
  // `bytes` go in after the terminator, the header size growing with them.
  auto after = [&](const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> b = dbf;
    b.insert(b.begin() + static_cast<long>(headerSize), bytes.begin(), bytes.end());
    b[8] = static_cast<uint8_t>((headerSize + bytes.size()) & 0xFF);
    b[9] = static_cast<uint8_t>((headerSize + bytes.size()) >> 8);
    return b;
  };
  std::vector<uint8_t> backlink(263, 0);
  const std::string database = "..\\data\\sales.dbc";
  std::copy(database.begin(), database.end(), backlink.begin());
  std::vector<uint8_t> garbage = dbf;
  for (size_t d = 32; d < headerSize - 1; d += 32) {
    for (size_t i : {12, 13, 14, 15, 18, 20, 23, 30}) garbage[d + i] = static_cast<uint8_t>(0xA5 + i);
  }
  std::vector<uint8_t> noEndMark = dbf, countShort = dbf, reserved = dbf;
  noEndMark.pop_back();
  countShort[4] = 2;
  reserved.resize(reserved.size() + 4096, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"0x0D then 0x00", after({0})},
      {"a backlink of 263 bytes", after(backlink)},
      {"zeros after the terminator", after(std::vector<uint8_t>(8, 0))},
      {"garbage in the descriptors' reserved bytes", garbage},
      {"no end mark", noEndMark},
      {"a count one short of the file", countShort},
      {"space reserved after the end mark", reserved},
  };
  for (const Case& k : cases) {
    WriteBytes("other.dbf", k.bytes);
    WriteBytes("other.dbt", dbt);
    CursorHandle c = Open("other");
    std::vector<std::string> names;
    std::vector<uint8_t> rec(38);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      FieldValue v;
      bool blank = false;
      ASSERT_EQ(GetField(c, 1, rec.data(), v, blank), kOk) << k.what;
      names.push_back(std::get<std::string>(v));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cy"})) << k.what;
    CloseCursor(c);
  }
}

// The version byte 0x03 serves levels 3 to 5: a table without memo fields
// may hold up to 255 fields, and more than 128 make it level 4.
TEST_F(DbfTest, FieldCountsOfTablesWithoutMemo) {
  TableDesc t;
  t.name = "wide";
  t.level = 4;
  for (int i = 0; i < 200; ++i) t.fields.push_back(Field(("F" + std::to_string(i)).c_str(), kNativeChar, 1));
  ASSERT_EQ(CreateTable(db_, false, t), kOk);
  CursorHandle c = Open("wide");
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.fieldCount, 200);
  EXPECT_EQ(p.level, 4);
  CloseCursor(c);
  // A header of `fields` C(1) descriptors.
  auto table = [](size_t fields) {
    const size_t headerSize = 32 + 32 * fields + 1;
    std::vector<uint8_t> b(headerSize + 1, 0);
    b[0] = 0x03;
    b[8] = static_cast<uint8_t>(headerSize);
    b[9] = static_cast<uint8_t>(headerSize >> 8);
    b[10] = static_cast<uint8_t>((fields + 1) & 0xFF);
    b[11] = static_cast<uint8_t>((fields + 1) >> 8);
    for (size_t i = 0; i < fields; ++i) {
      uint8_t* d = b.data() + 32 + 32 * i;
      const std::string name = "F" + std::to_string(i);
      std::copy(name.begin(), name.end(), d);
      d[11] = 'C';
      d[16] = 1;
    }
    b[headerSize - 1] = 0x0D;
    b[headerSize] = 0x1A;
    return b;
  };
  struct Case {
    size_t fields;
    Result open;
    int level;
  } cases[] = {{128, kOk, 3}, {129, kOk, 4}, {255, kOk, 4}, {256, kHeaderCorrupt, 0}};
  for (const Case& k : cases) {
    WriteBytes("made.dbf", table(k.fields));
    OpenTableArgs a;
    a.name = "made";
    c = 0;
    EXPECT_EQ(OpenTable(db_, a, c), k.open) << k.fields;
    if (!c) continue;
    ASSERT_EQ(GetCursorProps(c, p), kOk);
    EXPECT_EQ(p.fieldCount, k.fields);
    EXPECT_EQ(p.level, k.level) << k.fields;
    CloseCursor(c);
  }
}

TEST_F(DbfTest, RandomlyDamagedHeadersNeverCrash) {
  ASSERT_EQ(CreatePeople("good", 7), kOk);
  {
    CursorHandle c = Open("good", true);
    for (int i = 0; i < 5; ++i) AppendPerson(c, "N" + std::to_string(i), i, 1999, i % 2, "memo " + std::to_string(i));
    CloseCursor(c);
  }
  const std::vector<uint8_t> dbf = Bytes("good.dbf"), dbt = Bytes("good.dbt");
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> b = dbf, m = dbt;
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      const size_t at = random() % 340;  // header and the first records
      b[at] = static_cast<uint8_t>(random());
      m[random() % m.size()] = static_cast<uint8_t>(random());
    }
    if (round % 7 == 0) b.resize(random() % b.size());
    WriteBytes("fuzz.dbf", b);
    WriteBytes("fuzz.dbt", m);
    CursorHandle c = 0;
    OpenTableArgs a;
    a.name = "fuzz";
    if (OpenTable(db_, a, c) != kOk) continue;
    CursorProps p;
    ASSERT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      for (uint16_t f = 1; f <= p.fieldCount; ++f) {
        FieldValue v;
        bool blank;
        GetField(c, f, rec.data(), v, blank);
        if (OpenBlob(c, rec.data(), f, 1) == kOk) {
          uint32_t size = 0, read = 0;
          BlobSize(c, rec.data(), f, size);
          std::vector<char> data(std::min<uint32_t>(size, 1 << 20));
          GetBlob(c, rec.data(), f, 0, static_cast<uint32_t>(data.size()), data.data(), read);
          FreeBlob(c, rec.data(), f);
        }
      }
    }
    CloseCursor(c);
  }
}

}  // namespace
}  // namespace vorn::vxe
