// Opening an engine cursor: field cells and descriptors of people.dbf, the
// owner's table facts, a table written by our engine, a damaged table.
#include "data/engine/vxe_rowset.h"

#include <cstdio>
#include <memory>

#include "data/engine/field_values.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/exceptions.h"
#include "vxe/index.h"
#include "data_fixture.h"

namespace vorn::data {
namespace {

struct Owned {
  template <class T>
  void operator()(T* object) const {
    object->Release();
  }
};

class RowsetTest : public DataLayerTest {
 protected:
  void Open(const char16_t* name, bool exclusive = false) {
    cursor_.reset();  // a cursor goes before its owner
    rowset_.reset(new CRowset());
    rowset_->cursorNumber = 7;
    ISupports* object = VxeEngine()->CreateObject(u"Rowset");
    cursor_.reset(static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative)));
    OpenTableIntoRowset(*rowset_, *cursor_, *Database(), name, false, exclusive);
  }
  // The fields as python3-dbfread sees them: "NAME C 10 0 1" per line.
  std::string PythonFields(const std::string& leaf) {
    // The offset of a field is the sum of the lengths before it, after the deletion byte.
    return RunPython(leaf,
                     "o = 1\nfor f in dbfread.DBF(path).fields:\n  print(f.name, f.type, f.length, f.decimal_count, o)\n"
                     "  o += f.length");
  }
  // The same facts from the cursor's native descriptors and cells.
  std::string CursorFields() {
    std::string out;
    for (size_t i = 0; i < cursor_->FieldCount(); ++i) {
      const vxe::FieldDesc& d = cursor_->NativeDescAt(i);
      const char letters[] = "CNMLDF_GB?I@O+";
      const char letter = d.type >= 513 && d.type <= 526 ? letters[d.type - 513] : '?';
      out += d.name + " " + letter + " " + std::to_string(FieldCell::Width(cursor_->FieldCellOf(i))) + " " +
             std::to_string(d.units2) + " " + std::to_string(FieldCell::Offset(cursor_->FieldCellOf(i))) + "\n";
    }
    return out;
  }
  std::unique_ptr<CRowset, Owned> rowset_;
  std::unique_ptr<CVXERowSet, Owned> cursor_;
};

TEST_F(RowsetTest, PeopleOpensWithItsFieldCellsAndTableFacts) {
  Start();
  Open(u"people.dbf");
  ASSERT_TRUE(cursor_->IsOpen());
  EXPECT_EQ(rowset_->state, kStateBrowse);
  EXPECT_NE(rowset_->handle, 0u);
  ASSERT_EQ(cursor_->FieldCount(), 2u);
  const VarType& name = cursor_->FieldCellOf(0);
  const VarType& age = cursor_->FieldCellOf(1);
  EXPECT_EQ(name.type, 25);
  EXPECT_EQ(age.type, 21);
  EXPECT_EQ(FieldCell::Driver(name), 7);
  EXPECT_EQ(FieldCell::Driver(age), 7);
  EXPECT_EQ(FieldCell::Position(age), 1);
  EXPECT_EQ(FieldCell::Offset(name), 1);
  EXPECT_EQ(FieldCell::Offset(age), 11);
  EXPECT_EQ(FieldCell::Width(name), 10);
  EXPECT_EQ(FieldCell::Width(age), 3);
  EXPECT_TRUE(FieldCell::Flags(name) & kFieldVisible);
  EXPECT_EQ(PythonFields("people.dbf"), "NAME C 10 0 1\nAGE N 3 0 11\n");
  EXPECT_EQ(CursorFields(), "NAME C 10 0 1\nAGE N 3 0 11\n");
  // The owner learns the table's facts; the first record is read.
  EXPECT_EQ(rowset_->tableLevel, 3);
  EXPECT_EQ(rowset_->tableDriver, u"TAZRA");
  EXPECT_EQ(rowset_->tableKindCode, 1);
  EXPECT_FALSE(rowset_->nullCapable);
  EXPECT_FALSE(rowset_->endOfSet);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cursor_->RecordBuffer()), 14), " ANN        31");
  EXPECT_NE(rowset_->lastUpdate, kBlankDay);
  EXPECT_NE(cursor_->QueryInterface(kIidDataDriver), nullptr);
  cursor_->Close();
  EXPECT_EQ(rowset_->handle, 0u);
  EXPECT_EQ(rowset_->state, kStateClosed);
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(RowsetTest, AnEmptyTableLeavesTheOwnerAtTheEndWithABlankRecord) {
  Start();
  MakeTable("empty.dbf", 7, {TableField("CODE", vxe::kNativeChar, 4)});
  Open(u"EMPTY.DBF");
  ASSERT_TRUE(cursor_->IsOpen());
  EXPECT_TRUE(rowset_->endOfSet);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cursor_->RecordBuffer()), 5), "     ");
  EXPECT_TRUE(rowset_->nullCapable);
  EXPECT_EQ(rowset_->tableKindCode, 5);
}

TEST_F(RowsetTest, ADescriptorOfLengthMinusOneTakesItsNameLengthPlusTwo) {
  Start();
  ISupports* object = VxeEngine()->CreateObject(u"DataDriver");
  auto* driver = static_cast<CVXEDataDriver*>(QueryAs<CSupports>(object, kIidDataDriver));
  driver->Attach(u"TAZRA", Database(), 1);
  vxe::FieldDesc desc;
  desc.name = "REMARK";
  desc.type = vxe::kNativeChar;
  desc.units1 = -1;
  desc.offset = 5;
  VarType cell{};
  FitCellToDescriptor(cell, desc, *driver);
  EXPECT_EQ(desc.units1, 8);
  EXPECT_EQ(FieldCell::Width(cell), 8);
  EXPECT_EQ(FieldCell::Offset(cell), 5);
  // A fixed-width type keeps the width the cell builder gave it.
  desc.type = vxe::kNativeDate;
  desc.units1 = 8;
  FieldCell::SetWidth(cell, 8);
  FitCellToDescriptor(cell, desc, *driver);
  EXPECT_EQ(FieldCell::Width(cell), 8);
  driver->Release();
}

TEST_F(RowsetTest, MovesPositionAndTheFirstFieldAccessReads) {
  Start();
  Open(u"people.dbf");
  ASSERT_TRUE(cursor_->RecordFetched());  // the open reads the first record
  EXPECT_EQ(cursor_->RecordNumber(), 1);
  EXPECT_EQ(cursor_->Move(1), 1);
  EXPECT_FALSE(cursor_->RecordFetched());
  cursor_->RefreshRecord();
  EXPECT_TRUE(cursor_->RecordFetched());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cursor_->RecordBuffer()), 4), " BOB");
  EXPECT_EQ(cursor_->RecordNumber(), 2);
  EXPECT_EQ(cursor_->Navigate(CVXERowSet::kLast, 0), 1);
  EXPECT_EQ(cursor_->RecordNumber(), 3);
  EXPECT_EQ(cursor_->Move(1), 0);
  EXPECT_TRUE(rowset_->endOfSet);
  EXPECT_EQ(cursor_->RecordState(), CVXERowSet::kAfterLast);
  EXPECT_EQ(RaisedError([&] { cursor_->CheckEndOfSet(); }), 65u);
  EXPECT_EQ(cursor_->Navigate(CVXERowSet::kRecordNumber, 2), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(cursor_->RecordBuffer()), 4), " BOB");
  EXPECT_EQ(RaisedError([&] { cursor_->Navigate(CVXERowSet::kRecordNumber, 9); }), 5u);
  EXPECT_EQ(cursor_->RecordCount(), 3);
  EXPECT_EQ(cursor_->CountRecords(), 3);
}

TEST_F(RowsetTest, MovingBeforeTheFirstRecord) {
  Start();
  // A rowset ends up at the end of the set.
  Open(u"people.dbf");
  EXPECT_EQ(cursor_->Move(-1), 0);
  EXPECT_TRUE(rowset_->endOfSet);
  cursor_->Close();
  // A work-area cursor stays on the first record with the beginning indicator.
  cursor_.reset();
  rowset_.reset(new CRowset());
  rowset_->workArea = 0;
  ISupports* object = VxeEngine()->CreateObject(u"Rowset");
  cursor_.reset(static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative)));
  OpenTableIntoRowset(*rowset_, *cursor_, *Database(), u"people.dbf", false, false);
  EXPECT_EQ(cursor_->Move(-1), 1);
  EXPECT_TRUE(rowset_->atBeginning);
  EXPECT_FALSE(rowset_->endOfSet);
  EXPECT_EQ(cursor_->RecordNumber(), 1);
  EXPECT_EQ(cursor_->CheckEndOfSet(), 0);
}

TEST_F(RowsetTest, OnlyLevel7TablesKeepNulls) {
  Start();
  for (int level : {3, 4, 5, 7}) {
    const std::string leaf = "level" + std::to_string(level) + ".dbf";
    MakeTable(leaf.c_str(), level, {TableField("CODE", vxe::kNativeChar, 4)});
    Open(CurrentToWide(leaf).c_str());
    ASSERT_TRUE(cursor_->IsOpen()) << level;
    EXPECT_EQ(rowset_->nullCapable, level == 7) << level;
    EXPECT_EQ(cursor_->NullCapable(), level == 7) << level;
    cursor_->Close();
  }
}

TEST_F(RowsetTest, AHeaderWithoutADateGivesABlankLastUpdate) {
  Start();
  std::vector<uint8_t> bytes = Bytes("people.dbf");
  bytes[1] = bytes[2] = bytes[3] = 0;  // year, month, day of the last update
  WriteBytes("undated.dbf", bytes);
  Open(u"undated.dbf");
  ASSERT_TRUE(cursor_->IsOpen());
  EXPECT_EQ(rowset_->lastUpdate, kBlankDay);
  Open(u"people.dbf");
  EXPECT_NE(rowset_->lastUpdate, kBlankDay);
}

TEST_F(RowsetTest, ACountTheEngineCannotGiveIsTheWalkToTheEnd) {
  Start();
  Open(u"people.dbf", true);
  ASSERT_TRUE(cursor_->IsOpen());
  // The file loses its last record behind the exclusive cursor's back: the
  // engine's exact count fails on it, the walk reaches the two left.
  std::filesystem::resize_file(Path("people.dbf"), Bytes("people.dbf")[8] + 256 * Bytes("people.dbf")[9] + 2 * 14 + 5);
  ASSERT_EQ(vxe::ForceReread(rowset_->handle), 0);
  uint32_t exact = 0;
  ASSERT_NE(vxe::ExactCount(rowset_->handle, exact), 0);
  EXPECT_EQ(cursor_->CountRecords(), 2);
  // The walk comes back to the row the cursor stood on.
  EXPECT_EQ(cursor_->RecordNumber(), 1);
}

TEST(RowsetKindsTest, TableKindCodes) {
  EXPECT_EQ(TableKindCode(u"cantrix", 7), 4);
  EXPECT_EQ(TableKindCode(u"TAZRA", 3), 1);
  EXPECT_EQ(TableKindCode(u"TAZRA", 4), 2);
  EXPECT_EQ(TableKindCode(u"TaZrA", 5), 5);
  EXPECT_EQ(TableKindCode(u"TAZRA", 7), 5);
  EXPECT_EQ(TableKindCode(u"TAZRA", 25), 3);
}

TEST_F(RowsetTest, QueryForTheDataDriverBeforeOpenAnswersNull) {
  Start();
  ISupports* object = VxeEngine()->CreateObject(u"Rowset");
  EXPECT_EQ(object->QueryInterface(kIidDataDriver), nullptr);
  EXPECT_EQ(LastUpdateDay(0), kBlankDay);
  object->Release();
}

TEST_F(RowsetTest, ALevel4TableWithAMemoMatchesWhatPythonReads) {
  Start();
  MakeTable("notes.dbf", 4,
            {TableField("TITLE", vxe::kNativeChar, 20), TableField("PRICE", vxe::kNativeNumeric, 8, 2),
             TableField("SEEN", vxe::kNativeDate, 8), TableField("OK", vxe::kNativeLogical, 1),
             TableField("BODY", vxe::kNativeMemo, 10), TableField("RATE", vxe::kNativeFloat, 10, 4)});
  Open(u"notes.dbf");
  ASSERT_TRUE(cursor_->IsOpen());
  EXPECT_EQ(CursorFields(), PythonFields("notes.dbf"));
  EXPECT_EQ(FieldCell::BlobKind(cursor_->FieldCellOf(4)), kBlobText);
  EXPECT_EQ(FieldCell::Decimals(cursor_->FieldCellOf(1)), 2);
}

TEST_F(RowsetTest, ADamagedTableGivesTheEngineErrorAndLosesNothing) {
  Start();
  for (const std::vector<uint8_t>& bytes : std::vector<std::vector<uint8_t>>{
           std::vector<uint8_t>(20, 0x03),
           // a header of 40 bytes whose field descriptor runs past it
           [] {
             std::vector<uint8_t> h(66, 0);
             h[0] = 0x03;
             h[8] = 40;
             h[10] = 11;
             h[32] = 'A';
             h[43] = 'C';
             h[48] = 10;
             h[64] = 0x0D;
             return h;
           }()}) {
    WriteBytes("broken.dbf", bytes);
    std::u16string argument;
    EXPECT_EQ(RaisedError([&] { Open(u"broken.dbf"); }, &argument), 239u);
    EXPECT_NE(argument.find(u"broken.dbf"), std::u16string::npos) << std::string(argument.begin(), argument.end());
    EXPECT_EQ(Bytes("broken.dbf"), bytes);
    EXPECT_EQ(OpenCursorCount(), 0);
    EXPECT_EQ(rowset_->handle, 0u);
    Open(u"people.dbf");
    EXPECT_TRUE(cursor_->IsOpen());
    cursor_->Close();
  }
}

// The value lists offered for "indexName" (the index names, sorted) and
// "masterFields" (the master's fields in their order).
TEST_F(RowsetTest, TheValueListsOfIndexNameAndMasterFields) {
  Start();
  Open(u"people.dbf");
  for (const char* tag : {"NAME", "AGE"}) {
    vxe::IndexDesc d;
    d.tagName = tag;
    d.keyExpression = tag;
    ASSERT_EQ(vxe::AddIndex(Database()->handle, rowset_->handle, d), 0) << tag;
  }
  auto* values = QueryAs<IEnumStrings>(static_cast<CSupports*>(cursor_.get()), kIidEnumStrings);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->Count(u"INDEXNAME"), 2);
  std::vector<std::u16string> list{u"kept"};
  values->Fill(list, u"indexName");
  EXPECT_EQ(list, (std::vector<std::u16string>{u"kept", u"AGE", u"NAME"}));
  EXPECT_EQ(values->Count(u"masterFields"), 0);  // no master yet
  values->Fill(list, u"filter");
  EXPECT_EQ(list.size(), 3u);

  std::unique_ptr<CRowset, Owned> master(new CRowset());
  ISupports* object = VxeEngine()->CreateObject(u"Rowset");
  std::unique_ptr<CVXERowSet, Owned> masterCursor(static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative)));
  master->SetNative(masterCursor.get());
  OpenTableIntoRowset(*master, *masterCursor, *Database(), u"people.dbf", false, false);
  rowset_->SetMasterRowset(master.get());
  list.clear();
  values->Fill(list, u"masterFields");
  EXPECT_EQ(list, (std::vector<std::u16string>{u"NAME", u"AGE"}));
  rowset_->SetMasterRowset(nullptr);
}

// masterExpr (reached through the rowset's interface; a program sees a
// property of its own) keeps any text: with a master it applies the link of
// masterFields again (refused without them, the text staying), and an
// empty one drops the link.
TEST_F(RowsetTest, MasterExprAppliesTheLinkOfMasterFieldsAgain) {
  Start();
  Open(u"people.dbf");
  rowset_->SetNative(cursor_.get());
  vxe::IndexDesc d;
  d.tagName = "NAME";
  d.fieldCount = 1;
  d.keyFields[0] = 1;  // NAME
  ASSERT_EQ(vxe::AddIndex(Database()->handle, rowset_->handle, d), 0);
  rowset_->SetMasterExpr(u"UPPER(NAME)");  // no master: only kept
  EXPECT_EQ(rowset_->masterExpr, u"UPPER(NAME)");
  EXPECT_FALSE(rowset_->linked);

  std::unique_ptr<CRowset, Owned> master(new CRowset());
  ISupports* object = VxeEngine()->CreateObject(u"Rowset");
  std::unique_ptr<CVXERowSet, Owned> masterCursor(static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative)));
  master->SetNative(masterCursor.get());
  // The master's field values are read through its slot.
  const int slot = RegisterDataObjectSlot(static_cast<CSupports*>(master.get()));
  master->cursorNumber = static_cast<uint16_t>(slot);
  OpenTableIntoRowset(*master, *masterCursor, *Database(), u"people.dbf", false, false);
  rowset_->SetMasterRowset(master.get());
  try {
    rowset_->SetMasterExpr(u"NAME");
    ADD_FAILURE() << "a link without fields was taken";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 163);  // no link fields
  }
  EXPECT_EQ(rowset_->masterExpr, u"NAME");
  EXPECT_FALSE(rowset_->linked);

  EXPECT_NO_THROW(rowset_->SetMasterFields(u"NAME"));
  EXPECT_TRUE(rowset_->linked);
  EXPECT_NO_THROW(rowset_->SetMasterExpr(u"TRIM(NAME)"));
  EXPECT_TRUE(rowset_->linked);
  EXPECT_EQ(rowset_->masterExpr, u"TRIM(NAME)");
  EXPECT_EQ(rowset_->MasterRowset(), master.get());

  rowset_->SetMasterExpr(u" ");
  EXPECT_EQ(rowset_->MasterRowset(), nullptr);
  EXPECT_FALSE(rowset_->linked);
  EXPECT_TRUE(rowset_->masterFields.empty());
  EXPECT_TRUE(rowset_->masterExpr.empty());
  rowset_->SetNative(nullptr);
  FreeDataObjectSlot(slot);
}

// The unlock-pending word: an unlock while it is set clears it and keeps
// the lock; the next unlock gives the lock back.
TEST_F(RowsetTest, AnUnlockWhileUnlockIsPendingKeepsTheLock) {
  Start();
  Open(u"people.dbf");
  rowset_->SetNative(cursor_.get());
  ASSERT_EQ(cursor_->Move(1), 1);
  for (uint16_t kind : {1, 2}) {
    ASSERT_EQ(LockRowset(rowset_.get(), kind, true), 0) << kind;
    auto held = [&] { return kind == 1 ? cursor_->IsRecordLocked() : cursor_->IsTableLocked(); };
    ASSERT_TRUE(held()) << kind;
    rowset_->unlockPending = 1;
    EXPECT_EQ(LockRowset(rowset_.get(), kind, false), 0);
    EXPECT_TRUE(held()) << kind;
    EXPECT_EQ(rowset_->unlockPending, 0);
    EXPECT_EQ(LockRowset(rowset_.get(), kind, false), 0);
    EXPECT_FALSE(held()) << kind;
  }
  rowset_->SetNative(nullptr);
}

// The constraint kinds a table has, from its checks: a required field that
// is not the first check counts; the record-level checks are numbered by
// themselves, whatever field checks stand between them.
TEST_F(RowsetTest, ConstraintKindsAndRecordConstraintsOfALevel7Table) {
  Start();
  vxe::TableDesc t;
  t.name = "checked";
  t.level = 7;
  t.fields = {TableField("NAME", vxe::kNativeChar, 8), TableField("AGE", vxe::kNativeNumeric, 3)};
  vxe::FieldCheck first, age, name, second;
  first.constraint = "AGE > 0";
  age.field = 2;
  age.minimum = "  1";
  name.field = 1;
  name.required = true;
  second.constraint = "NAME <> ''";
  t.checks = {first, age, name, second};
  ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  Open(u"checked.dbf");
  EXPECT_EQ(cursor_->HasConstraint(8), 1);
  EXPECT_EQ(cursor_->HasConstraint(16), 1);
  EXPECT_EQ(cursor_->HasConstraint(32), 0);
  EXPECT_EQ(cursor_->HasConstraint(4), 0);
  const auto list = cursor_->ListRecordConstraints();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, u"Constraint1");
  EXPECT_EQ(list[0].text, u"AGE > 0");
  EXPECT_EQ(list[1].name, u"Constraint2");
  EXPECT_EQ(list[1].text, u"NAME <> ''");
  EXPECT_EQ(list[1].kind, 8);
  Open(u"people.dbf");
  for (int kind : {8, 16, 32}) EXPECT_EQ(cursor_->HasConstraint(kind), 0) << kind;
  EXPECT_TRUE(cursor_->ListRecordConstraints().empty());
}

}  // namespace
}  // namespace vorn::data
