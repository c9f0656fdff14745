// The table driver of a work area over people.dbf: record numbers and
// moves, the record layer (append, delete, recall, zap, pack and their
// refusals), opening, aliases and temporary tables, listing texts, and the
// files it writes as python3-dbfread reads them.
#include "data/workarea/fenwa_driver.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "data/engine/error_mapping.h"
#include "data/engine/reindex.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/engine/vxe_table.h"
#include "data_fixture.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/os/modal_answers.h"
#include "vxe/index.h"

namespace vorn::data {
namespace {

// Every driver made through OpenDriver goes into drivers_, so TearDown can close and release it
// even when a test stops early at a failed ASSERT.
class TableDriverTest : public DataLayerTest {
 protected:
  // A driver for work area `area` with `leaf` open; null when the open failed.
  CFenwaDriver* OpenDriver(const char16_t* leaf, uint16_t flags = kOpenExclusive, uint16_t area = 0) {
    auto* driver = new CFenwaDriver(area);
    // Stored before the open is tried, so a driver whose open fails is still released at the end
    // and can be inspected through drivers_.back() although OpenDriver answers null.
    drivers_.push_back(driver);
    TableOpenRequest request;
    request.tableName = leaf;
    request.tableKind = 1;
    lastOpen_ = driver->OpenTable(request, flags, -1);
    return lastOpen_ ? nullptr : driver;
  }
  void TearDown() override {
    for (CFenwaDriver* d : drivers_) {
      // Some tests have closed their driver already. That does no harm, because closing a closed
      // driver answers 0.
      d->CloseTable();
      d->Release();
    }
    drivers_.clear();
    // These settings and the pending error outlive a single test, so they are put back here;
    // otherwise a SAFETY switch left at 1 would make a later ZAP ask and be declined.
    GetSetState().network = false;
    GetSetState().switches[kSetSafety] = 0;
    Errors().current = 0;
    DataLayerTest::TearDown();
  }
  // The first field of the current record in its full column width, so a NAME of 10 shows BOB
  // followed by seven blanks.
  static std::u16string Name(CFenwaDriver& d) {
    std::u16string text;
    d.FieldDisplayText(*d.FieldCellAt(0), text);
    return text;
  }
  // "NAME AGE" per record and the header's record count, as python3-dbfread reads the file.
  std::string PythonRecords(const std::string& leaf) {
    // The last line printed counts only the records that are not marked deleted: with four records
    // and one of them marked it is 3.
    return RunPython(leaf,
                     "t = dbfread.DBF(path)\nfor r in t:\n  print(r['NAME'], r['AGE'])\nprint(len(t))");
  }
  std::vector<CFenwaDriver*> drivers_;
  // Overwritten by each OpenDriver call, so it has to be read before the next open.
  uint16_t lastOpen_ = 0;
};

TEST_F(TableDriverTest, RecordNumbersAtTheEndAndWhileAppending) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->RecordNumber(), 1);
  EXPECT_EQ(d->Alias(), u"PEOPLE");
  d->GoBottom(0);
  // One step past the last of three records is allowed and gives the number 4, the count plus one.
  // A second step from there raises error 4.
  d->SkipNext(1);
  EXPECT_TRUE(d->Eof());
  EXPECT_EQ(d->RecordNumber(), 4);
  EXPECT_EQ(RaisedError([&] { d->SkipNext(1); }), 4u);
  d->GoTop(0);
  // While the new record is pending the count already includes it (3 + 1 = 4), but the number
  // stays at 3, although the cursor stood on record 1 before. Abandoning it takes the count back
  // to 3.
  d->BeginAppendRecord();
  EXPECT_EQ(d->AppendState(), 3);
  EXPECT_EQ(d->RecordNumber(), 3);
  EXPECT_EQ(d->RecordCount(), 4);
  d->AbandonRecord();
  EXPECT_EQ(d->RecordCount(), 3);
  d->GoToRecord(2, 0);
  // A move to a record that does not exist raises error 5 and leaves the cursor where it was, so
  // the name read next is still that of record 2.
  EXPECT_EQ(RaisedError([&] { d->GoToRecord(9, 0); }), 5u);
  EXPECT_EQ(Name(*d), u"BOB       ");
  // The change counter: a header byte 13 of 0 counts as 1 and becomes 2.
  ASSERT_EQ(Bytes("people.dbf")[13], 0);
  EXPECT_EQ(d->IncrementChangeCounter(), 1);
  EXPECT_EQ(Bytes("people.dbf")[13], 2);
}

TEST_F(TableDriverTest, TheStatusBarTextsNameTheTableAndTheRecordsPlace) {
  Start();
  // Asked for in capitals, to show that the status text does not simply repeat the name given to
  // the open.
  CFenwaDriver* d = OpenDriver(u"PEOPLE.DBF");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->StatusTableText(), u"people.dbf");
  EXPECT_EQ(d->StatusLockText(), u"Exclusive");
  d->GoToRecord(2, 0);
  EXPECT_EQ(d->StatusPositionText(), u"Rec 2/3");
  d->GoBottom(0);
  d->SkipNext(1);
  // At the end the text gives the record count, 3, and not the record number, which is 4 there.
  EXPECT_EQ(d->StatusPositionText(), u"End of 3");
  d->GoTop(0);
  d->BeginAppendRecord();
  EXPECT_EQ(d->StatusPositionText(), u"Rec 3/4, Pending");
  d->AbandonRecord();
}

TEST_F(TableDriverTest, AppendedStoredDeletedAndPackedRecordsAreWhatPythonReads) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  ASSERT_NE(d, nullptr);
  d->AppendRecord(0);
  EXPECT_EQ(d->RecordNumber(), 4);  // the new record is current
  // AppendRecord has already saved a blank record, so these stores edit an existing record and
  // need a SaveRecord of their own to reach the file.
  d->StoreValueInField(*d->FieldCellAt(0), Text(u"DEE"));
  d->StoreValueInField(*d->FieldCellAt(1), Integer(19));
  d->SaveRecord();
  d->GoToRecord(2, 0);
  // The result tells the two cases apart: 0 when the mark was set now, 1 when it was there before.
  EXPECT_EQ(d->DeleteRecord(1), 0);
  EXPECT_TRUE(d->IsDeleted());
  const std::vector<uint8_t> deleted = Bytes("people.dbf");
  EXPECT_EQ(d->DeleteRecord(1), 1);  // already marked: nothing happens
  EXPECT_EQ(Bytes("people.dbf"), deleted);
  EXPECT_EQ(PythonRecords("people.dbf"), "ANN 31\nCID 27\nDEE 19\n3\n");  // dbfread skips the deleted record
  // PACK asks nothing, under SET SAFETY too.
  GetSetState().switches[kSetSafety] = 1;
  EXPECT_EQ(d->PackTable(), 0);
  GetSetState().switches[kSetSafety] = 0;
  EXPECT_EQ(d->RecordCount(), 3);
  // Record 2 was current and is gone after the pack; the cursor is now on the first record.
  EXPECT_EQ(Name(*d), u"ANN       ");
  d->CloseTable();
  EXPECT_EQ(PythonRecords("people.dbf"), "ANN 31\nCID 27\nDEE 19\n3\n");
  const std::vector<uint8_t> bytes = Bytes("people.dbf");
  // The record count is a little-endian number in header bytes 4 to 7: 3, 0, 0, 0 reads as 3. The
  // pack has to lower it from 4, not just drop the record.
  EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, 3);
}

TEST_F(TableDriverTest, RecallAndDeleteMarks) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  EXPECT_EQ(d->RecallRecord(), 10756);  // no mark: answered, not raised
  d->DeleteRecord(1);
  EXPECT_EQ(d->RecallRecord(), 0);
  EXPECT_FALSE(d->IsDeleted());
  // Header bytes 8 and 9 hold the header length, low byte first, so this index is the first byte
  // of record 1, its deletion mark. A blank there means the record is not deleted.
  EXPECT_EQ(Bytes("people.dbf")[Bytes("people.dbf")[8] + 256 * Bytes("people.dbf")[9]], ' ');
}

TEST_F(TableDriverTest, ZapAsksFirstAndTheUnattendedAnswerKeepsTheTable) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  const std::vector<uint8_t> before = Bytes("people.dbf");
  GetSetState().switches[kSetSafety] = 1;
  // ZapTable answers 0 when the question is declined as well as when it empties the table, so only
  // the bytes and the record count show what happened.
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(Bytes("people.dbf"), before);
  EXPECT_EQ(d->RecordCount(), 3);
  GetSetState().switches[kSetSafety] = 0;
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(d->RecordCount(), 0);
  EXPECT_TRUE(d->Eof());
  // An empty table: nothing to ask and nothing for the engine.
  GetSetState().switches[kSetSafety] = 1;
  const std::vector<uint8_t> empty = Bytes("people.dbf");
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(Bytes("people.dbf"), empty);
}

// The file's inode and modification time: a rewrite swaps the inode, a
// write in place moves the time (set back first so that any write shows).
struct FileStamp {
  ino_t inode;
  timespec modified;
  // timespec has no equality operator, so both of its parts are compared by hand.
  bool operator==(const FileStamp& o) const {
    return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};
FileStamp StampOf(const std::string& path) {
  // The word struct is needed here because stat is also the name of the function called below.
  struct stat st {};
  stat(path.c_str(), &st);
  return {st.st_ino, st.st_mtim};
}
// Call it right before the step under test. Without the old time, a write that follows closely on
// an earlier one could leave the same time stamp and go unnoticed. The inode does not change here.
FileStamp AgeFile(const std::string& path) {
  const timespec old[2] = {{946684800, 0}, {946684800, 0}};  // 1 January 2000
  utimensat(AT_FDCWD, path.c_str(), old, 0);
  return StampOf(path);
}

TEST_F(TableDriverTest, RecallWithoutAMarkAndZapOfAnEmptyTableLeaveTheFileAlone) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  ASSERT_NE(d, nullptr);
  // Aged after the open, so anything the open itself wrote is not blamed on the recall.
  FileStamp before = AgeFile(Path("people.dbf"));
  EXPECT_EQ(d->RecallRecord(), 10756);
  EXPECT_EQ(StampOf(Path("people.dbf")), before);
  GetSetState().switches[kSetSafety] = 0;
  ASSERT_EQ(d->ZapTable(), 0);
  ASSERT_EQ(d->RecordCount(), 0);
  // SAFETY on with a Yes waiting: an empty table asks nothing and the
  // engine is not called; the Yes is left for the next ZAP, which asks.
  GetSetState().switches[kSetSafety] = 1;
  PushModalAnswer(u"box 6");
  before = AgeFile(Path("people.dbf"));
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(StampOf(Path("people.dbf")), before);
  // With one record in the table ZAP has something to ask about and takes the waiting Yes. Had the
  // ZAP of the empty table used it up, this one would be declined and the count would stay at 1.
  d->AppendRecord(0);
  ASSERT_EQ(d->RecordCount(), 1);
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(d->RecordCount(), 0);
  EXPECT_NE(StampOf(Path("people.dbf")).inode, before.inode);  // rewritten aside and swapped in
  // Drops an answer that a failed check may have left, so it cannot reply to a question in a later
  // test.
  ClearModalAnswers();
}

TEST_F(TableDriverTest, AppendBlankSavesTheNewRecordAtOnce) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  ASSERT_NE(d, nullptr);
  d->AppendRecord(0);
  // Back in browse state and unmodified: no edit is waiting, so the record does not depend on a
  // later save or close to reach the file.
  EXPECT_EQ(d->Rowset().state, kStateBrowse);
  EXPECT_FALSE(d->Rowset().modified);
  const std::vector<uint8_t> bytes = Bytes("people.dbf");
  EXPECT_EQ(bytes[4], 4);  // the header counts it before any store
  // The blank record prints as an empty name, a space and None, because dbfread reads a blank
  // number as None.
  EXPECT_EQ(PythonRecords("people.dbf"), "ANN 31\nBOB 42\nCID 27\n None\n4\n");
}

TEST_F(TableDriverTest, ReindexingATableWithoutIndexesChangesNothing) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  ASSERT_NE(d, nullptr);
  // Any record but the first will do: a rebuild that lost the position and went to the top would
  // then be noticed.
  d->GoToRecord(2, 0);
  const FileStamp before = AgeFile(Path("people.dbf"));
  for (bool keep : {false, true}) {
    CReindex reindex(*d, keep);
    EXPECT_EQ(reindex.RemovedCount(), 0);
    reindex.Rebuild();
  }
  EXPECT_EQ(d->RecordNumber(), 2);
  EXPECT_EQ(StampOf(Path("people.dbf")), before);
}

TEST_F(TableDriverTest, AReindexThatFailsIsRaisedAfterThePositionIsBack) {
  Start();
  // A production index made beside the table, which then opens read-only:
  // the rebuild is refused, and the refusal is not lost.
  vxe::OpenTableArgs args;
  args.name = "people.dbf";
  args.exclusive = true;
  CursorHandle cursor = 0;
  ASSERT_EQ(vxe::OpenTable(Database()->handle, args, cursor), 0);
  vxe::IndexDesc tag;
  tag.tagName = "NAMES";
  tag.fieldCount = 1;
  tag.keyFields[0] = 1;
  ASSERT_EQ(vxe::AddIndex(Database()->handle, cursor, tag), 0);
  ASSERT_EQ(vxe::CloseCursor(cursor), 0);
  CFenwaDriver* d = OpenDriver(u"people.dbf", kOpenReadOnly);
  ASSERT_NE(d, nullptr);
  // The driver was not told about the index; it found it by opening the table. Without this check
  // the rebuild might have nothing to do and nothing to refuse.
  ASSERT_EQ(d->IndexCount(), 1);
  d->GoToRecord(2, 0);
  const std::vector<uint8_t> index = Bytes("people.mdx");
  CReindex reindex(*d, true);
  EXPECT_NE(RaisedError([&] { reindex.Rebuild(); }), 0u);
  // The error must not cut the restoring of the position short: record 2 is current again although
  // Rebuild raised.
  EXPECT_EQ(d->RecordNumber(), 2);
  EXPECT_EQ(Bytes("people.mdx"), index);
}

TEST_F(TableDriverTest, AnEmptyTableOpensWithoutAnError) {
  Start();
  // With no first record to stand on, the open ends at the end of file. That must not count as a
  // failure or leave an error pending.
  MakeTable("empty.dbf", 3, {TableField("NAME", vxe::kNativeChar, 10)});
  CFenwaDriver* d = OpenDriver(u"empty.dbf");
  ASSERT_NE(d, nullptr) << lastOpen_;
  EXPECT_TRUE(lastOpen_ == 0 || lastOpen_ == vxe::kEndOfFile) << lastOpen_;
  EXPECT_EQ(Errors().current, 0);
  EXPECT_TRUE(d->IsOpen());
  EXPECT_TRUE(d->Eof());
  EXPECT_EQ(d->RecordCount(), 0);
}

TEST_F(TableDriverTest, ARecordThatCannotBeWrittenAtTheCloseIsReportedAfterIt) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf", kOpenReadOnly);
  ASSERT_NE(d, nullptr);
  // Set by hand, because only the flag is needed to make the close try to save the current record.
  d->Rowset().modified = true;  // an edit the engine will refuse to write
  // The failed save is raised only once the table is closed: the driver is no longer open and no
  // engine cursor is left behind.
  EXPECT_NE(RaisedError([&] { d->CloseTable(); }), 0u);
  EXPECT_FALSE(d->IsOpen());
  EXPECT_EQ(OpenCursorCount(), 0);
  EXPECT_EQ(d->CloseTable(), 0);
}

TEST_F(TableDriverTest, ChangesAreRefusedOnReadOnlyAndSharedNetworkTables) {
  Start();
  CFenwaDriver* ro = OpenDriver(u"people.dbf", kOpenReadOnly);
  ASSERT_NE(ro, nullptr);
  EXPECT_EQ(ro->OpenModeCode(), 2);
  for (auto op : std::vector<std::function<void()>>{[&] { ro->AppendRecord(0); }, [&] { ro->InsertRecord(0, 0); },
                                                   [&] { ro->ZapTable(); }, [&] { ro->PackTable(); }})
    EXPECT_EQ(RaisedError(op), 287u);
  // The read-only driver gives up the table before the shared one opens it.
  ro->CloseTable();
  CFenwaDriver* shared = OpenDriver(u"people.dbf", 0);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->OpenModeCode(), 1);
  GetSetState().network = true;
  // With SAFETY on, the unattended answer would end ZapTable with 0 before it came to the refusal,
  // and no error would be raised.
  GetSetState().switches[kSetSafety] = 0;  // ZAP refuses once it is allowed to go on
  for (auto op : std::vector<std::function<void()>>{[&] { shared->InsertRecord(0, 0); }, [&] { shared->ZapTable(); },
                                                   [&] { shared->PackTable(); }})
    EXPECT_EQ(RaisedError(op), 110u);
  // After seven refused changes the table still matches the fixture byte for byte.
  EXPECT_EQ(Bytes("people.dbf"), testing_files::ReadFileBytes(std::string(DATA_FIXTURES) + "/people.dbf"));
}

TEST_F(TableDriverTest, InsertAfterTheLastRecordAppendsABlankRecord) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  d->GoBottom(0);
  // The cursor is on the last record, so the insert has nothing to move and works as an append:
  // record 4 of 4.
  d->InsertRecord(0, 0);
  EXPECT_EQ(d->RecordCount(), 4);
  EXPECT_EQ(d->RecordNumber(), 4);
  EXPECT_EQ(Name(*d), u"          ");
  // Between two records the new one takes the next number, the rest move on.
  d->GoTop(0);
  // From record 1 the blank goes in as number 2; the old records 2 to 4 become 3 to 5.
  d->InsertRecord(0, 0);
  EXPECT_EQ(d->RecordCount(), 5);
  EXPECT_EQ(d->RecordNumber(), 2);
  EXPECT_EQ(Name(*d), u"          ");
}

TEST_F(TableDriverTest, QueriesAliasesAndTemporaryTables) {
  Start();
  auto* fresh = new CFenwaDriver(5);
  EXPECT_NE(fresh->QueryInterface(kIidField), nullptr);  // before the open
  EXPECT_EQ(fresh->QueryInterface(kIidTableDriver), static_cast<ISupports*>(fresh));
  // This driver was made without OpenDriver, so TearDown does not know it and it is released here.
  fresh->Release();

  std::filesystem::create_directory(Path("sub"));
  // The same file name in another folder, so that both tables would be called PEOPLE. The first
  // keeps the name and the second gets _2.
  std::filesystem::copy_file(Path("people.dbf"), Path("sub/people.dbf"));
  CFenwaDriver* first = OpenDriver(u"people.dbf", kOpenExclusive, 0);
  CFenwaDriver* second = OpenDriver(u"sub/people.dbf", kOpenExclusive, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Alias(), u"PEOPLE");
  EXPECT_EQ(second->Alias(), u"_2");
  EXPECT_EQ(second->AliasIndex(), -1);

  // A copy is opened, because the flag makes CloseTable delete the file.
  std::filesystem::copy_file(Path("people.dbf"), Path("scratch.dbf"));
  CFenwaDriver* temp = OpenDriver(u"scratch.dbf", kOpenExclusive | kOpenDeleteOnClose, 2);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->CloseTable(), 0);
  EXPECT_FALSE(std::filesystem::exists(Path("scratch.dbf")));

  // A table that does not exist: error 30 pending with its name, the driver closed.
  EXPECT_EQ(OpenDriver(u"nosuch.dbf", kOpenExclusive, 3), nullptr);
  EXPECT_NE(lastOpen_, 0);
  EXPECT_EQ(Errors().current, 30);
  EXPECT_EQ(Errors().sharedArgument, u"nosuch.dbf");
  // OpenDriver answered null, but the failed driver is still the last one in drivers_.
  EXPECT_FALSE(drivers_.back()->IsOpen());
}

TEST_F(TableDriverTest, DisplayTextsAndTypeLetters) {
  Start();
  MakeTable("misc.dbf", 3,
            {TableField("OK", vxe::kNativeLogical, 1), TableField("CODE", vxe::kNativeChar, 2),
             TableField("AMOUNT", vxe::kNativeNumeric, 3), TableField("SEEN", vxe::kNativeDate, 8),
             TableField("BODY", vxe::kNativeMemo, 10)});
  CFenwaDriver* d = OpenDriver(u"misc.dbf");
  ASSERT_NE(d, nullptr);
  std::u16string letters;
  // One letter for each field in table order, so the string checks the five types at once.
  for (size_t i = 0; i < d->FieldCount(); ++i) letters += d->FieldTypeLetter(*d->FieldCellAt(i));
  EXPECT_EQ(letters, u"LCNDM");
  d->AppendRecord(0);
  d->StoreValueInField(*d->FieldCellAt(1), Text(u"AB"));
  d->StoreValueInField(*d->FieldCellAt(2), Integer(5));
  TestValue day(int32_t{0});
  // The date is a day number: 1 January 2000 is 2451545, and 59 days later is 29 February.
  day.SetDate(2451604);  // 29 February 2000
  d->StoreValueInField(*d->FieldCellAt(3), day);
  d->SaveRecord();
  EXPECT_EQ(RunPython("misc.dbf", "print(next(iter(dbfread.DBF(path)))['SEEN'])"), "2000-02-29\n");
  std::u16string text;
  d->FieldDisplayText(*d->FieldCellAt(0), text);
  EXPECT_EQ(text, u".F.");
  d->FieldDisplayText(*d->FieldCellAt(1), text);
  // A column is as wide as the wider of name and value. CODE has four letters and its field two,
  // so AB gets two blanks; AMOUNT has six and its field three, so the 5 is set right behind five
  // blanks.
  EXPECT_EQ(text, u"AB  ");
  d->FieldDisplayText(*d->FieldCellAt(2), text);
  EXPECT_EQ(text, u"     5");
  d->FieldHeaderText(*d->FieldCellAt(2), text);
  EXPECT_EQ(text, u"AMOUNT");  // as wide as the value column, which the name widens
}

TEST_F(TableDriverTest, ADateTimeFieldTextIsItsDateDigitsAndItsClock) {
  Start();
  MakeTable("stamps.db", 0, {TableField("AT", 0x10D, 0)});  // a time-stamp field
  CFenwaDriver* d = OpenDriver(u"stamps.db");
  ASSERT_NE(d, nullptr);
  VarType& at = *d->FieldCellAt(0);
  d->AppendRecord(0);
  d->SaveRecord();
  // A blank one keeps the layout: zero digits and a clock of blanks.
  EXPECT_EQ(d->FieldValueText(at), u"00000000         ");
  TestValue stamp(int32_t{0});
  // The time is counted in milliseconds from midnight: 50400000 + 300000 + 6000 = 50706000.
  stamp.SetDateTime(2451604, 14 * 3600000 + 5 * 60000 + 6000);  // 29 February 2000 14:05:06
  d->StoreValueInField(at, stamp);
  d->SaveRecord();
  EXPECT_EQ(d->FieldValueText(at), u"20000229 14:05:06");
  // With the switch at 0 the clock has twelve hours: 14 becomes 02 and PM is added, which makes
  // the text three characters longer.
  GetSetState().switches[kSetHours] = 0;
  EXPECT_EQ(d->FieldValueText(at), u"20000229 02:05:06 PM");
  // Put back by hand, since TearDown does not reset this switch and the text checked below is on
  // the 24-hour clock.
  GetSetState().switches[kSetHours] = 1;
  // LIST shows the same value in the SET DATE picture.
  std::u16string text;
  d->FieldDisplayText(at, text);
  EXPECT_EQ(text, u"02/29/00 14:05:06");
}

TEST_F(TableDriverTest, CopyStructureMakesAnEmptyTableWithTheSameFields) {
  Start();
  CFenwaDriver* d = OpenDriver(u"people.dbf");
  TableOpenRequest target;
  target.tableName = u"shape.dbf";
  // The source has three records, yet the new table must count 0: only names, types and lengths
  // are carried over.
  d->CopyStructure(target);
  EXPECT_EQ(RunPython("shape.dbf",
                      "t = dbfread.DBF(path)\nfor f in t.fields:\n  print(f.name, f.type, f.length)\nprint(len(t))"),
            "NAME C 10\nAGE N 3\n0\n");
}

// Makes a folder unwritable even for root (immutable), or answers false.
bool LockFolder(const std::string& folder, bool lock) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first and only one bit is changed, so others on the folder survive. If they
  // cannot be read, nothing is set.
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = lock ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  // The mode bits stop an ordinary user, who may not set the immutable flag. On unlocking the flag
  // has to go first, because an immutable folder refuses a change of mode.
  chmod(folder.c_str(), lock ? 0555 : 0755);
  // For an ordinary user the mode is enough, so a failed ioctl still counts as success. For root
  // only the flag holds, and false tells the caller that the folder is not locked.
  return done || geteuid() != 0;
}

TEST_F(TableDriverTest, APackThatCannotWriteLeavesTheTableAsItWasAndOpen) {
  Start();
  MakeTable("notes.dbf", 4, {TableField("TITLE", vxe::kNativeChar, 8), TableField("BODY", vxe::kNativeMemo, 10)});
  CFenwaDriver* d = OpenDriver(u"notes.dbf");
  ASSERT_NE(d, nullptr);
  d->AppendRecord(0);
  // The marked record gives the pack something to remove; the close and reopen then put both files
  // in a settled state before their bytes are kept.
  d->DeleteRecord(1);
  d->CloseTable();
  d = OpenDriver(u"notes.dbf");
  const std::vector<uint8_t> table = Bytes("notes.dbf"), memo = Bytes("notes.dbt");
  if (!LockFolder(folder_, true)) GTEST_SKIP() << "the folder cannot be made read-only";
  GetSetState().switches[kSetSafety] = 0;  // PACK and ZAP go on without asking
  // A locked folder still lets existing files be written but no new one be made, which is what a
  // rewrite beside the table needs. The errors are only stored here and checked after the unlock,
  // so the folder is writable again whatever they are.
  const unsigned error = RaisedError([&] { d->PackTable(); });
  const unsigned zapError = RaisedError([&] { d->ZapTable(); });
  LockFolder(folder_, false);
  EXPECT_EQ(error, 239u);
  EXPECT_NE(zapError, 0u);
  EXPECT_EQ(Bytes("notes.dbf"), table);
  EXPECT_EQ(Bytes("notes.dbt"), memo);
  EXPECT_TRUE(d->IsOpen());
  // The record marked deleted still counts until a pack succeeds.
  EXPECT_EQ(d->RecordCount(), 1);
  // Once the folder is writable again ZAP empties both files.
  EXPECT_EQ(d->ZapTable(), 0);
  EXPECT_EQ(d->RecordCount(), 0);
  // The memo file is cut back to a single block of 512 bytes, not removed.
  EXPECT_EQ(Bytes("notes.dbt").size(), 512u);
  // Another marked record, so that the pack of the table object below has work to do as well.
  d->AppendRecord(0);
  d->DeleteRecord(1);

  // The table object packs by closing and reopening: open again after a failure too.
  d->CloseTable();
  CVXETable* table2 = NewVXETable();
  table2->Database(Database(), true);
  table2->TableName(u"notes.dbf", true);
  table2->Open(0);
  ASSERT_TRUE(LockFolder(folder_, true));
  EXPECT_EQ(RaisedError([&] { table2->Pack(); }), 239u);
  LockFolder(folder_, false);
  EXPECT_TRUE(table2->IsOpen());
  // The same object packs once the folder is writable, which shows that the failed attempt left it
  // usable. The one marked record goes, so the count is 0.
  table2->Pack();
  EXPECT_TRUE(table2->IsOpen());
  EXPECT_EQ(table2->RecordCount(), 0);
  table2->Release();
}

// USE ... EXCLUSIVE is refused ("in use"); a structure reader opens shared.
TEST_F(TableDriverTest, AnExclusiveOpenOfATableAnotherProcessHoldsIsRefusedOrReadShared) {
  Start();
  // Two pipes keep the processes in step: on ready the child reports whether it holds the table,
  // on done the parent tells it to let go.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  if (child == 0) {
    // Each side closes the ends it does not use. Otherwise a read would not end when the other
    // process dies, since the reader itself would keep the write end open.
    close(ready[0]);
    close(done[1]);
    vxe::OpenTableArgs args;
    args.name = Path("people.dbf");
    vxe::CursorHandle c = 0;
    const char ok = vxe::OpenTable(Database()->handle, args, c) == 0 ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    char wait;
    (void)!read(done[0], &wait, 1);
    // _exit leaves without running the exit handlers and test clean-up that the child copied from
    // its parent; the system closes its files, which ends the hold.
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char ok = 0;
  const ssize_t got = read(ready[0], &ok, 1);
  close(ready[0]);
  // No byte came, so the child ended before it could report. Its status is collected here and the
  // test fails rather than waiting.
  if (got != 1) {
    int status = 0;
    waitpid(child, &status, 0);
    close(done[1]);
    FAIL() << "the holding process ended with status " << status;
  }
  ASSERT_EQ(ok, 'y');
  CVXETable* table = NewVXETable();
  table->Database(Database(), true);
  table->TableName(u"people.dbf", true);
  table->RetryOpen(true, true);
  int answer = -1;
  EXPECT_EQ(table->TryOpen(0, answer), vxe::kTableInUse);
  // The refused attempt must leave the object closed, so that the same object can then open the
  // table shared.
  EXPECT_FALSE(table->IsOpen());
  EXPECT_EQ(table->Open(2), 2);
  EXPECT_EQ(table->CursorProps().shareMode, 0u);
  table->Release();
  (void)!write(done[1], "x", 1);
  close(done[1]);
  int status = 0;
  // Waiting for the child collects it and makes sure that its hold on the table is over before
  // TearDown runs.
  waitpid(child, &status, 0);
}

TEST_F(TableDriverTest, ATableCutInItsLastRecordReadsEveryWholeRecord) {
  Start();
  std::vector<uint8_t> bytes = Bytes("people.dbf");
  const size_t header = bytes[8] + 256 * bytes[9];
  // A record takes 14 bytes: the deletion mark, 10 for NAME and 3 for AGE. So 33 bytes follow the
  // header, while its count still says 3 records.
  bytes.resize(header + 2 * 14 + 5);  // two records and part of the third
  WriteBytes("cut.dbf", bytes);
  CFenwaDriver* d = OpenDriver(u"cut.dbf");
  ASSERT_NE(d, nullptr);
  std::vector<std::u16string> names;
  // The walk has to stop by Eof after the second record: the five bytes left over must not appear
  // as a third name or raise an error.
  for (d->GoTop(0); !d->Eof(); d->Skip(1, 0)) names.push_back(Name(*d));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"ANN       ", u"BOB       "}));
}

}  // namespace
}  // namespace vorn::data
