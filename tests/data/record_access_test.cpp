// The engine cursor's record life cycle and field writes: lazy reads,
// the client-side filter, bookmarks, appends, edits, saves and deletes, and
// the write rules of the field kinds.
#include <cmath>
#include <filesystem>
#include <memory>

#include "data/engine/error_mapping.h"
#include "data/engine/vxe_field.h"
#include "data_fixture.h"
#include "engine/interp/value.h"

namespace vorn::data {
namespace {

// Runs an engine cursor against small tables on disk and checks what its moves, field writes and
// saves leave behind, in the rowset and in the file. Each fixture test calls Start first and then
// Open, which binds a fresh cursor to the shared rowset_. Moves go through the cursor or the
// rowset, while values pass through Fields with a Cell. The FieldWriteRulesTest cases call the
// conversion functions directly and need no table.
class RecordAccessTest : public DataLayerTest {
 protected:
  // May be called again within a test: the earlier rowset is released first. The cursor number is
  // the same each time, which the bookmark test relies on to tell two tables apart.
  void Open(const char16_t* name, bool readOnly = false, uint16_t workArea = kNoWorkArea) {
    if (rowset_) rowset_->Release();
    rowset_ = new CRowset();
    rowset_->cursorNumber = 3;
    rowset_->workArea = workArea;
    ISupports* object = VxeEngine()->CreateObject(u"Rowset");
    auto* cursor = static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative));
    rowset_->SetNative(cursor);
    // The cursor is still used on the next line, so the rowset must already hold it through
    // SetNative before this reference goes.
    cursor->Release();
    OpenTableIntoRowset(*rowset_, *cursor, *Database(), name, readOnly, true);
  }
  // The rowset goes before the base class tears down. It is null here when a test has already
  // released it.
  void TearDown() override {
    if (rowset_) rowset_->Release();
    DataLayerTest::TearDown();
  }
  CVXERowSet& Cursor() { return *rowset_->Native(); }
  CVXEField& Fields() { return Cursor().Fields(); }
  // In people.dbf cell 0 is a text ten wide and cell 1 a number three wide.
  VarType& Cell(size_t i) { return Cursor().FieldCellOf(i); }
  // The text keeps the field's full width, so expected names carry trailing blanks: BOB is
  // followed by seven.
  std::u16string Name() {
    std::u16string text;
    Fields().ReadText(Cell(0), text, 0, 10, 6);
    return text;
  }
  // Holds the test's own reference. Whoever releases it early must also set it to null, or the
  // next Open or TearDown releases it twice.
  CRowset* rowset_ = nullptr;
};

TEST_F(RecordAccessTest, OnlyTheFirstFieldAccessAfterAMoveReadsTheRecord) {
  Start();
  Open(u"people.dbf");
  // Counted after the open, so reads made by opening the table don't matter. Two moves add none;
  // the name then costs one read, and the number comes from the same buffered record.
  const uint32_t afterOpen = Cursor().BufferedReads();
  Cursor().Move(1);
  Cursor().Move(1);
  EXPECT_EQ(Cursor().BufferedReads(), afterOpen);
  EXPECT_EQ(Name(), u"CID       ");
  EXPECT_EQ(Fields().AsInteger(Cell(1)), 27);
  EXPECT_EQ(Cursor().BufferedReads(), afterOpen + 1);
}

TEST_F(RecordAccessTest, AClientFilterRejectingEveryRecordEndsTheMoveAtTheEnd) {
  Start();
  Open(u"people.dbf");
  int offered = 0;
  Cursor().SetClientFilter([&](const uint8_t*, const vxe::RecordProps&) {
    ++offered;
    return 0;
  });
  Cursor().Navigate(CVXERowSet::kFirst, 0);
  EXPECT_TRUE(rowset_->endOfSet);
  // Each of the three records was offered once before the move gave up.
  EXPECT_EQ(offered, 3);
  // A filter that keeps BOB only; a filter answering no logical value raises 163 after the move.
  Cursor().SetClientFilter([](const uint8_t* record, const vxe::RecordProps&) { return record[1] == 'B' ? 1 : 0; });
  // Byte 0 of a record is its deletion mark, so record[1] is the first letter of the name. Only
  // BOB passes, and the next move finds nothing and returns 0.
  Cursor().Navigate(CVXERowSet::kFirst, 0);
  EXPECT_EQ(Name(), u"BOB       ");
  EXPECT_EQ(Cursor().Move(1), 0);
  // Set on a record, a filter that rejects everything ends the next move at the end.
  Cursor().SetClientFilter(nullptr);
  Cursor().Navigate(CVXERowSet::kFirst, 0);
  Cursor().SetClientFilter([](const uint8_t*, const vxe::RecordProps&) { return 0; });
  EXPECT_EQ(Cursor().Move(1), 0);
  EXPECT_TRUE(rowset_->endOfSet);
  // 7 is neither 0 nor 1, so it counts as no logical answer.
  Cursor().SetClientFilter([](const uint8_t*, const vxe::RecordProps&) { return 7; });
  EXPECT_EQ(RaisedError([&] { Cursor().Navigate(CVXERowSet::kFirst, 0); }), 163u);
  Errors().current = 0;
}

TEST_F(RecordAccessTest, BookmarksReturnToTheirRecordAndBelongToOneCursor) {
  Start();
  Open(u"people.dbf");
  Cursor().Move(1);
  CDbBookmark bob;
  Cursor().GetBookmark(bob);
  EXPECT_EQ(bob.cursorNumber, 3);
  Cursor().Navigate(CVXERowSet::kLast, 0);
  // A null second bookmark stands for the current position: record 2 against record 3 gives -1,
  // and 0 once the cursor is back on it. 5 means the two can't be compared.
  EXPECT_EQ(Cursor().CompareBookmarks(bob, nullptr), -1);
  EXPECT_EQ(Cursor().GoToBookmark(bob), 0u);
  EXPECT_EQ(Name(), u"BOB       ");
  EXPECT_EQ(Cursor().CompareBookmarks(bob, nullptr), 0);
  CDbBookmark other = bob;
  other.cursorNumber = 9;
  Cursor().Navigate(CVXERowSet::kFirst, 0);
  // A refused bookmark leaves the cursor where it was, on ANN.
  EXPECT_EQ(Cursor().GoToBookmark(other), 184u);
  EXPECT_EQ(Name(), u"ANN       ");
  EXPECT_EQ(Cursor().CompareBookmarks(bob, &other), 5);
  // A cursor of the same number on another table refuses what the closed
  // cursor handed out; one on the same table opened again takes it.
  std::filesystem::copy_file(folder_ + "/people.dbf", folder_ + "/others.dbf");
  Open(u"others.dbf");
  EXPECT_EQ(rowset_->cursorNumber, bob.cursorNumber);
  EXPECT_EQ(Cursor().GoToBookmark(bob), 184u);
  EXPECT_EQ(Cursor().CompareBookmarks(bob, nullptr), 5);
  Open(u"people.dbf");
  EXPECT_EQ(Cursor().GoToBookmark(bob), 0u);
  EXPECT_EQ(Name(), u"BOB       ");
  EXPECT_EQ(Cursor().CompareBookmarks(bob, nullptr), 0);
  CDbBookmark again;
  Cursor().GetBookmark(again);
  CDbBookmark copy = again;
  EXPECT_EQ(Cursor().GoToBookmark(copy), 0u);
}

TEST_F(RecordAccessTest, AppendEditSaveAndDeleteThroughTheRecordBuffer) {
  Start();
  Open(u"people.dbf");
  ASSERT_TRUE(rowset_->BeginAppend());
  EXPECT_EQ(rowset_->state, kStateAppend);
  EXPECT_EQ(Fields().PutValue(Cell(0), Text(u"DEE"), true), 0u);
  EXPECT_EQ(Fields().PutValue(Cell(1), Integer(19), true), 0u);
  ASSERT_TRUE(rowset_->Save());
  EXPECT_EQ(rowset_->state, kStateBrowse);
  EXPECT_EQ(Cursor().RecordNumber(), 4);
  EXPECT_EQ(Name(), u"DEE       ");
  // An edit after a move reads the record first, so the other field stays.
  ASSERT_TRUE(rowset_->Goto(2));
  // The field has no decimals, so 43.4 is stored as 43.
  EXPECT_EQ(Fields().PutValue(Cell(1), Number(43.4), true), 0u);
  EXPECT_TRUE(rowset_->modified);
  ASSERT_TRUE(rowset_->First());  // the move posts the edit
  ASSERT_TRUE(rowset_->Goto(2));
  EXPECT_EQ(Name(), u"BOB       ");
  EXPECT_EQ(Fields().AsInteger(Cell(1)), 43);
  // An abandoned append leaves the table as it was.
  rowset_->BeginAppend();
  Fields().PutValue(Cell(0), Text(u"EVE"), true);
  rowset_->Abandon();
  EXPECT_EQ(Cursor().CountRecords(), 4);
  // A work-area cursor stays on the record it deleted, which now bears the mark.
  rowset_->Release();
  rowset_ = nullptr;
  Open(u"people.dbf", false, 0);
  Cursor().Navigate(CVXERowSet::kRecordNumber, 2);
  rowset_->Delete();
  EXPECT_TRUE(Cursor().IsDeleted());
  EXPECT_EQ(Cursor().RecordNumber(), 2);
  // Released before the file's bytes are read back.
  rowset_->Release();
  rowset_ = nullptr;
  // Header bytes 8 and 9 hold the header length, low byte first, which is where record 1 starts. A
  // record takes 1 + 10 + 3 = 14 bytes, so 14 further on lies the deletion mark of record 2.
  EXPECT_EQ(Bytes("people.dbf")[Bytes("people.dbf")[8] + 256 * Bytes("people.dbf")[9] + 14], '*');
}

TEST_F(RecordAccessTest, PutValueRulesInOrder) {
  Start();
  std::u16string letter;
  Open(u"people.dbf");
  // A value of the wrong type is refused with 163, and the last argument receives the letter of
  // the type the field wants.
  EXPECT_EQ(Fields().PutValue(Cell(1), Text(u"12"), true, &letter), 163u);
  EXPECT_EQ(letter, u"N");
  Cursor().Navigate(CVXERowSet::kLast, 0);
  // One step past the last record leaves no record to write to, hence 65.
  Cursor().Move(1);
  EXPECT_EQ(Fields().PutValue(Cell(1), Integer(1), true), 65u);
  Open(u"people.dbf", true);
  EXPECT_EQ(Fields().PutValue(Cell(1), Integer(1), true), 213u);
  // The autoincrement field of a level-7 table is read-only.
  MakeTable("counted.dbf", 7, {TableField("ID", vxe::kNativeAutoInc, 4)});
  Open(u"counted.dbf");
  // The append gives the write a record to land in, so the refusal comes from the field itself.
  rowset_->BeginAppend();
  EXPECT_EQ(Fields().PutValue(Cell(0), Integer(5), true), 286u);
}

TEST_F(RecordAccessTest, AForcedSaveThatFailsKeepsTheEditAndTheEngineResult) {
  Start();
  Open(u"people.dbf", true);  // the engine refuses every write
  ResetEngineErrors();
  // Set by hand, because PutValue on a read-only table is refused with 213 and would leave no edit
  // to save.
  rowset_->modified = true;
  // Starts as true so that the false below proves SaveRecord wrote it.
  bool moved = true;
  EXPECT_EQ(RaisedError([&] { EXPECT_EQ(Cursor().SaveRecord(true, moved), 0); }), 0u);
  EXPECT_NE(LastEngineError(), 0);
  EXPECT_TRUE(rowset_->modified);
  EXPECT_FALSE(moved);
  // Without force the same failure is raised.
  EXPECT_NE(RaisedError([&] { Cursor().SaveRecord(false, moved); }), 0u);
  // Drops the pending edit, which could never be saved, before teardown releases the rowset.
  rowset_->modified = false;
}

// Kind 5 takes -32767 to 65534, so both -32768 and 65535 give 192. Kind 6 takes the whole signed
// 32-bit range.
TEST(FieldWriteRulesTest, IntegerKindsKeepTheirRanges) {
  struct Case {
    uint8_t kind;
    double value;
    uint32_t result;
  } cases[] = {
      {5, 65535, 192}, {5, 65534, 0}, {5, -32767, 0}, {5, -32768, 192}, {12, 70000, 192},
      {6, 2147483647, 0}, {6, 2147483648.0, 192}, {6, -2147483648.0, 0}, {6, -2147483649.0, 192}, {13, 1e12, 192},
  };
  for (const Case& c : cases) {
    CVar v{};
    v.SetDouble(c.value);
    int32_t out = 0;
    EXPECT_EQ(IntegerForKind(c.kind, v, out), c.result) << int(c.kind) << " " << c.value;
  }
  CVar n{};
  n.SetDouble(-12.9);
  int32_t out = 0;
  // The fraction is cut off toward zero: -12.9 gives -12, not -13.
  EXPECT_EQ(IntegerForKind(5, n, out), 0u);
  EXPECT_EQ(out, -12);
}

TEST(FieldWriteRulesTest, ADateWrittenToADateTimeIsMidnightAndNumbersFitTheirField) {
  CVar date{};
  date.SetDate(2451545);  // 1 January 2000
  vxe::EngineTimeStamp stamp;
  // The flag and the time below start with wrong values, so the checks prove that the calls set
  // them.
  bool blank = true;
  ASSERT_EQ(TimeStampOfValue(date, stamp, blank), 0u);
  EXPECT_FALSE(blank);
  vxe::EngineDate day;
  uint32_t time = 99;
  ASSERT_EQ(vxe::TimeStampDecode(stamp, day, time), 0);
  EXPECT_EQ(vxe::JulianDayOf(day), 2451545);
  EXPECT_EQ(time, 0u);
  TestValue text(u"x");
  EXPECT_EQ(TimeStampOfValue(text, stamp, blank), 163u);
  EXPECT_EQ(NumberFieldText(19, 3, 0), " 19");
  // A number whose whole part doesn't fit fills the field with asterisks.
  EXPECT_EQ(NumberFieldText(12345, 3, 0), "***");
  EXPECT_EQ(NumberFieldText(-1.5, 6, 2), " -1.50");
  // The quick digit-by-digit texts and the rounded ones alike.
  struct Case {
    double value;
    // Decimals give way before the whole part does: 7 with nine decimals needs 11 places, loses
    // one decimal at width 10 and all of them at width 1. 70 at width 1 has nothing left to drop
    // and becomes an asterisk. A minus sign takes a place too, so -123 overflows width 3.
    int width, decimals;
    const char* text;
  } cases[] = {{1234.5, 12, 2, "     1234.50"}, {-0.5, 6, 2, " -0.50"}, {0.5, 4, 0, "   1"},  {2.5, 4, 0, "   3"},
               {0.125, 6, 2, "  0.13"},        {0.1, 6, 2, "  0.10"},  {-0.0, 4, 1, " 0.0"},  {0, 3, 0, "  0"},
               {1e15, 20, 3, "1000000000000000.000"}, {123, 3, 0, "123"}, {-123, 3, 0, "***"}, {999.999, 8, 2, " 1000.00"},
               {7, 11, 9, "7.000000000"}, {7, 10, 9, "7.00000000"}, {7, 1, 9, "7"}, {70, 1, 9, "*"}, {1e-7, 12, 9, " 0.000000100"}, {4503599627370497.0, 20, 0, "    4503599627370497"}};
  // Halves round away from zero, 2.5 to 3 and 0.125 to 0.13, and negative zero prints without a
  // sign. 4503599627370497 is 2^52 + 1: adding 0.5 to it in a double would already give the next
  // integer, so it must pass through unchanged.
  for (const Case& c : cases) EXPECT_EQ(NumberFieldText(c.value, c.width, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST_F(RecordAccessTest, CompareTextAndDisplayTexts) {
  Start();
  Open(u"people.dbf");
  TestValue empty(u""), ann(u"ANN"), annBlank(u"AB "), ab(u"AB");
  // With false the second text sets how far the comparison runs, so an empty one matches anything
  // and ANN matches the padded field. With true the whole texts count, except for trailing blanks.
  EXPECT_EQ(Fields().CompareText(false, Cell(0), empty), 0);
  EXPECT_EQ(Fields().CompareText(false, Cell(0), ann), 0);
  EXPECT_EQ(Fields().CompareText(true, annBlank, ab), 0);
  EXPECT_NE(Fields().CompareText(true, Cell(0), ab), 0);
  TestValue blanks(u"   ");
  EXPECT_EQ(Fields().CompareText(true, empty, blanks), 0);
  EXPECT_EQ(Fields().DisplayText(Cell(0)), u"ANN       ");
  EXPECT_EQ(Fields().DisplayText(Cell(1)), u" 31");
  // Kinds without a listing form list as blanks of the field's width.
  for (uint8_t kind : {9, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    // A copy of the number cell with only its kind changed keeps the width of three, hence three
    // blanks.
    VarType other = Cell(1);
    other.type = kind;
    EXPECT_EQ(Fields().DisplayText(other), u"   ") << int(kind);
  }
}

}  // namespace
}  // namespace vorn::data
