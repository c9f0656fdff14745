// TableDef objects driving the data driver's create and restructure: a
// table made from a definition's fields, key and index objects, a loaded
// definition changed and written back with backups, and what the engine or
// the model refuses; the definition's version, key and field helpers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "data/engine/table_def_save.h"
#include "data/engine/table_structure.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/table_def.h"
#include "engine/objects/assoc_array.h"
#include "platform/char_services.h"
#include "tests/data/data_fixture.h"
#include "vxe/cursor.h"
#include "vxe/cantrix_integrity.h"
#include "vxe/index.h"
#include "vxe/restructure.h"

namespace vorn::data {
namespace {

// Gives each test a started data layer, its database handle and a list that keeps the created
// objects alive until the test ends.
class TableDefTest : public DataLayerTest {
 protected:
  void SetUp() override {
    DataLayerTest::SetUp();
    Start();
    db_ = Database()->handle;
  }
  // The objects are released before the base class takes the data layer down, so none of them
  // outlives the layer it works with.
  void TearDown() override {
    for (ISupports* o : objects_) o->Release();
    objects_.clear();
    DataLayerTest::TearDown();
  }
  // The reference returned stays valid for the whole test because `objects_` holds the object.
  // Tests of the CANTRIX format make their definitions by hand, as this one sets the type TAZRA.
  CTableDef& NewDef(const char16_t* name) {
    ISupports* self = NewTableDefObject(nullptr, true);
    objects_.push_back(self);
    CTableDef& def = *TableDefOf(self);
    def.SetTableName(name);
    def.SetTableType(u"TAZRA");
    return def;
  }
  static CFieldProps& AddField(CTableDef& def, const char16_t* name, const char16_t* type, int width = 0,
                               int decimals = 0) {
    return AddDefField(def, name, type, width, decimals);
  }
  // The file is read by a Python library and not by the engine under test, so an error shared by
  // the engine's reader and writer would still show. The first line printed holds the fields, then
  // comes one line a record.
  std::string Read(const std::string& leaf) const {
    return RunPython(leaf, "t = dbfread.DBF(path)\n"
                           "print([(f.name, f.type, f.length) for f in t.fields])\n"
                           "for r in t: print(list(r.values()))");
  }
  // Opens the table anew to list the tags as stored, as "tag=key expression". Index numbers start
  // at 1. The cursor is closed before returning so that a later rebuild does not meet the table
  // open.
  std::vector<std::string> Tags(const char* table) {
    vxe::OpenTableArgs a;
    a.name = table;
    vxe::CursorHandle c = 0;
    EXPECT_EQ(vxe::OpenTable(db_, a, c), 0);
    std::vector<std::string> tags;
    for (uint16_t n = 1, count = vxe::IndexCount(c); n <= count; ++n) {
      vxe::IndexDesc d;
      if (vxe::GetIndexDesc(c, n, d) == 0) tags.push_back(d.tagName + "=" + d.keyExpression);
    }
    vxe::CloseCursor(c);
    return tags;
  }
  vxe::DatabaseHandle db_ = 0;
  // One reference for each object, given back in TearDown.
  std::vector<ISupports*> objects_;
};

TEST_F(TableDefTest, CreatesTheTableOfItsFieldsKeyAndIndexes) {
  CTableDef& def = NewDef(u"people2");
  // The blanks around the level are trimmed. It is set before the first field, because the attempt
  // after the fields is ignored.
  def.SetVersion(u" 7 ");
  EXPECT_EQ(def.version, u"7");
  AddField(def, u"NAME", u"CHARACTER", 10);
  AddField(def, u"AGE", u"NUMERIC", 3);
  AddField(def, u"BORN", u"DATE", 8);
  // With fields the level stays.
  def.SetVersion(u"4");
  EXPECT_EQ(def.version, u"7");
  // The key stops at the first name that is no field.
  ASSERT_TRUE(def.SetKeyFields({u"name", u"AGE", u"NOSUCH", u"BORN"}));
  EXPECT_EQ(def.primaryKey, u"NAME;AGE");
  ASSERT_TRUE(def.SetKeyFields({u"NAME"}));
  ISupports* tag = NewDbIndexObject(nullptr, 1, true);
  CDbIndex* index = DbIndexOf(tag);
  index->indexName = u"OLDEST";
  index->expression = u"AGE";
  index->descending = true;
  // The array keeps its own reference to the object. The cell's and the creator's are therefore
  // both released after Add, and the index lives on with the definition.
  CVar cell{};
  cell.SetObject(tag);
  ObjectArrayOf(def.indexes)->Add(cell);
  cell.Release();
  tag->Release();

  const TableDefSaveResult made = CreateTableFromDef(def);
  ASSERT_TRUE(made.ok) << made.result;
  // The key became a tag named PRIMARY, placed ahead of the index object's own tag.
  EXPECT_EQ(Tags("people2"), (std::vector<std::string>{"PRIMARY=NAME", "OLDEST=AGE"}));

  // Loaded again, the key reads as the primary tag's expression.
  CTableDef& again = NewDef(u"people2");
  again.Load();
  EXPECT_EQ(again.primaryKey, u"NAME");
  EXPECT_EQ(again.version, u"7");
  EXPECT_EQ(again.FieldCount(), 3);
  // FindField ignores case and gives a position counted from 0, so the third field is at 2.
  size_t at = 0;
  EXPECT_TRUE(again.FindField(u"born", at));
  EXPECT_EQ(at, 2u);
  // Once loaded, the key is an index object as well: one was added before creation, but two are
  // found here, the key first.
  ASSERT_EQ(again.Indexes().size(), 2u);
  EXPECT_TRUE(again.Indexes()[0]->primary && again.Indexes()[0]->distinct);
  EXPECT_TRUE(again.Indexes()[1]->descending);
}

TEST_F(TableDefTest, LevelFourTableIsReadByAnOutsideReader) {
  CTableDef& def = NewDef(u"people3");
  AddField(def, u"NAME", u"CHARACTER", 10);
  AddField(def, u"AGE", u"NUMERIC", 3);
  // The type is given as the single letter here, and the field comes out as a date just as with
  // DATE.
  AddField(def, u"BORN", u"D", 8);
  ASSERT_TRUE(CreateTableFromDef(def).ok);
  EXPECT_EQ(Read("people3.dbf"), "[('NAME', 'C', 10), ('AGE', 'N', 3), ('BORN', 'D', 8)]\n");
}

TEST_F(TableDefTest, RefusedStructuresCreateNothing) {
  // A field name of 12 characters at level 4: the engine's refusal.
  CTableDef& longName = NewDef(u"bad1");
  longName.SetVersion(u"4");
  AddField(longName, u"ABCDEFGHIJKL", u"CHARACTER", 10);
  // The two kinds of refusal are reported apart: the engine's code comes in `result`, while the
  // definition's own checks below set `pendingError`, with `pendingText` naming the culprit where
  // there is one.
  const TableDefSaveResult r1 = CreateTableFromDef(longName);
  EXPECT_FALSE(r1.ok);
  EXPECT_NE(r1.result, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("bad1.dbf")));
  // Two autoincrement fields: pending error 122.
  CTableDef& twoAuto = NewDef(u"bad2");
  twoAuto.SetVersion(u"7");
  AddField(twoAuto, u"A", u"AUTOINCREMENT", 4);
  AddField(twoAuto, u"B", u"AUTOINCREMENT", 4);
  const TableDefSaveResult r2 = CreateTableFromDef(twoAuto);
  EXPECT_FALSE(r2.ok);
  EXPECT_EQ(r2.pendingError, 122);
  EXPECT_FALSE(std::filesystem::exists(Path("bad2.dbf")));
  // A name twice: 28 with the name.
  CTableDef& twice = NewDef(u"bad3");
  AddField(twice, u"NAME", u"CHARACTER", 10);
  // Names are compared without regard to case, and the text reported is the second spelling,
  // "name".
  AddField(twice, u"name", u"CHARACTER", 10);
  const TableDefSaveResult r3 = CreateTableFromDef(twice);
  EXPECT_EQ(r3.pendingError, 28);
  EXPECT_EQ(r3.pendingText, u"name");
  EXPECT_FALSE(std::filesystem::exists(Path("bad3.dbf")));
}

TEST_F(TableDefTest, IndexObjectsAreCheckedBeforeAnythingIsMade) {
  // Makes a table of NAME and AGE with one index object, which the caller's function fills in
  // before it is added, and returns what creation reported. Each call needs a table name of its
  // own, since the files are looked for afterwards.
  auto withIndex = [&](const char16_t* table, auto setUp) -> TableDefSaveResult {
    CTableDef& def = NewDef(table);
    AddField(def, u"NAME", u"CHARACTER", 10);
    AddField(def, u"AGE", u"NUMERIC", 3);
    ISupports* tag = NewDbIndexObject(nullptr, 0, true);
    setUp(*DbIndexOf(tag));
    CVar cell{};
    cell.SetObject(tag);
    ObjectArrayOf(def.indexes)->Add(cell);
    cell.Release();
    tag->Release();
    return CreateTableFromDef(def);
  };
  // A key field the definition does not have: 40 with its name.
  const TableDefSaveResult unknown = withIndex(u"bad4", [](CDbIndex& x) {
    x.indexName = u"BYX";
    x.fieldList = u"NAME; NOSUCH";
  });
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.pendingError, 40);
  EXPECT_EQ(unknown.pendingText, u"NOSUCH");
  // No key at all: 174; no name: 166; a key longer than 220: 183.
  EXPECT_EQ(withIndex(u"bad5", [](CDbIndex& x) { x.indexName = u"EMPTY"; x.fieldList = u" ; "; }).pendingError, 174);
  EXPECT_EQ(withIndex(u"bad6", [](CDbIndex& x) { x.fieldList = u"NAME"; }).pendingError, 166);
  // The key itself is just NAME. It is the condition of 221 characters, one over the limit, that
  // gets the index refused.
  EXPECT_EQ(withIndex(u"bad7", [](CDbIndex& x) {
              x.indexName = u"LONG";
              x.fieldList = u"NAME";
              x.forExpression = std::u16string(221, u'A');
            }).pendingError,
            183);
  for (const char* leaf : {"bad4.dbf", "bad5.dbf", "bad6.dbf", "bad7.dbf"})
    EXPECT_FALSE(std::filesystem::exists(Path(leaf))) << leaf;
  // A field list of one field is that field's key, found without regard to case.
  const TableDefSaveResult made = withIndex(u"good1", [](CDbIndex& x) {
    x.indexName = u"BYAGE";
    x.fieldList = u"age";
  });
  ASSERT_TRUE(made.ok) << made.result;
  EXPECT_EQ(Tags("good1"), (std::vector<std::string>{"BYAGE=AGE"}));
}

TEST_F(TableDefTest, RestructuresTheLoadedTableKeepingItsRecords) {
  AddTag("people", "NAME", 1);
  AddTag("people", "AGE", 2);
  // Taken after the tags are added, because adding them may change the table file, and the backup
  // must equal the file as it is just before the rebuild.
  const std::vector<uint8_t> original = Bytes("people.dbf");
  CTableDef& def = NewDef(u"people");
  def.Load();
  ASSERT_EQ(def.FieldCount(), 2);
  // Widening NAME leaves its tag usable, so that tag must be there after the rebuild.
  def.FieldPropsAt(0)->length = 20;
  def.FieldPropsAt(1)->fieldName = u"YEARS";  // its tag goes, not rebuilt
  AddField(def, u"BORN", u"DATE", 8);
  const TableDefSaveResult r = RestructureTableFromDef(def);
  ASSERT_TRUE(r.ok) << r.result;
  EXPECT_EQ(Read("people.dbf"),
            "[('NAME', 'C', 20), ('YEARS', 'N', 3), ('BORN', 'D', 8)]\n"
            "['ANN', 31, None]\n['BOB', 42, None]\n['CID', 27, None]\n");
  // The table and its index file are backed up separately, as .dbk and .tbk.
  EXPECT_EQ(Bytes("people.dbk"), original);
  EXPECT_TRUE(std::filesystem::exists(Path("people.tbk")));
  EXPECT_EQ(Tags("people"), std::vector<std::string>{"NAME=NAME"});

  // A field removed and the remaining tag deleted: both go.
  CTableDef& next = NewDef(u"people");
  next.Load();
  next.RemoveField(1);
  ASSERT_EQ(next.RemovedFields().size(), 1u);
  // Change state 2 marks the index as deleted; the index itself goes when the table is rebuilt.
  next.Indexes()[0]->SetChangeState(2);
  ASSERT_TRUE(RestructureTableFromDef(next).ok);
  EXPECT_EQ(Read("people.dbf"),
            "[('NAME', 'C', 20), ('BORN', 'D', 8)]\n['ANN', None]\n['BOB', None]\n['CID', None]\n");
  EXPECT_TRUE(Tags("people").empty());
}

// A table of the second format: NAME A10 (the key), AGE N with an index,
// "HOME TOWN" A10 (a name a DBF could not take), three records.
void MakeSecondFormatTable(vxe::DatabaseHandle db, bool ageIndex = true) {
  vxe::TableDesc t;
  t.name = "pc.db";
  t.driverType = "CANTRIX";
  // Builds a field from its name, type number and size. AGE is given size 0, and a listing of the
  // table then shows its width as 8.
  auto field = [](const char* name, uint16_t type, int16_t size) {
    vxe::FieldDesc d;
    d.name = name;
    d.type = type;
    d.units1 = size;
    return d;
  };
  t.fields = {field("NAME", 0x101, 10), field("AGE", 0x102, 0), field("HOME TOWN", 0x101, 10)};
  ASSERT_EQ(vxe::CreateTable(db, false, t), 0);
  vxe::OpenTableArgs a;
  a.name = "pc.db";
  // Indexes are added through an exclusive cursor, opened after the table is created.
  a.exclusive = true;
  vxe::CursorHandle c = 0;
  ASSERT_EQ(vxe::OpenTable(db, a, c), 0);
  // Key fields are numbers counted from 1: 1 is NAME here, and the 2 used below is AGE.
  vxe::IndexDesc key;
  key.primary = 1;
  key.fieldCount = 1;
  key.keyFields[0] = 1;
  ASSERT_EQ(vxe::AddIndex(db, c, key), 0);
  vxe::IndexDesc age;
  age.fileName = "BYAGE";
  age.fieldCount = 1;
  age.keyFields[0] = 2;
  if (ageIndex) {
    ASSERT_EQ(vxe::AddIndex(db, c, age), 0);
  }
  vxe::CursorProps p;
  ASSERT_EQ(vxe::GetCursorProps(c, p), 0);
  // The records go in out of order, CID first, so that a listing starting with ANN shows that the
  // key sorts them.
  for (const auto& [name, years, town] : {std::tuple{"CID", 27.0, "Bern"}, {"ANN", 31.0, "Oslo"}, {"BOB", 42.0, "Rome"}}) {
    std::vector<uint8_t> rec(p.recordSize);
    ASSERT_EQ(vxe::InitRecord(c, rec.data()), 0);
    const vxe::FieldValue values[] = {std::string(name), years, std::string(town)};
    // Field numbers count from 1 while the array counts from 0, hence i + 1.
    for (uint16_t i = 0; i < 3; ++i) ASSERT_EQ(vxe::PutField(c, static_cast<uint16_t>(i + 1), rec.data(), &values[i]), 0);
    ASSERT_EQ(vxe::Insert(c, false, rec.data()), 0);
  }
  ASSERT_EQ(vxe::CloseCursor(c), 0);
}

// The fields, records (in the table's order) and index names of a table.
std::string Listing(vxe::DatabaseHandle db, const char* table) {
  vxe::OpenTableArgs a;
  a.name = table;
  vxe::CursorHandle c = 0;
  // A table that does not open gives a text of its own, so the comparison in the test fails with a
  // readable message.
  if (vxe::OpenTable(db, a, c) != 0) return "not opened";
  std::vector<vxe::FieldDesc> descs;
  vxe::GetFieldDescs(c, descs);
  std::string out;
  for (const vxe::FieldDesc& d : descs) out += d.name + "/" + std::to_string(d.units1) + " ";
  vxe::CursorProps p;
  vxe::GetCursorProps(c, p);
  std::vector<uint8_t> rec(p.recordSize);
  vxe::SetToBegin(c);
  // The result is not 0 once the records run out, which ends the loop. The error chain is cleared
  // after it so that this expected end is not left behind for a later call.
  while (vxe::GetNext(c, false, rec.data(), nullptr) == 0) {
    out += "|";
    for (uint16_t i = 1; i <= descs.size(); ++i) {
      vxe::FieldValue v;
      bool blank = false;
      vxe::GetField(c, i, rec.data(), v, blank);
      // A blank field shows as "-", and a number is cut to a whole one. Thus a record without a
      // birth date reads "ANN 31 - ".
      if (blank) out += "-";
      else if (const auto* text = std::get_if<std::string>(&v)) out += *text;
      else if (const auto* number = std::get_if<double>(&v)) out += std::to_string(static_cast<int>(*number));
      out += " ";
    }
  }
  vxe::ClearErrorChain();
  out += "|";
  for (uint16_t n = 1, count = vxe::IndexCount(c); n <= count; ++n) {
    vxe::IndexDesc d;
    // The primary index shows as "key", the others by their file names; the table just made ends
    // in "key BYAGE".
    if (vxe::GetIndexDesc(c, n, d) == 0) out += (d.primary ? std::string("key") : d.fileName) + " ";
  }
  vxe::CloseCursor(c);
  return out;
}

TEST_F(TableDefTest, ASecondFormatTableIsRebuiltWithItsRecordsIndexesAndBackups) {
  MakeSecondFormatTable(db_);
  ASSERT_EQ(Listing(db_, "pc.db"), "NAME/10 AGE/8 HOME TOWN/10 |ANN 31 Oslo |BOB 42 Rome |CID 27 Bern |key BYAGE ");
  // Kept to be compared with the file after each refused rebuild, and with the backup after the
  // one that succeeds.
  const std::vector<uint8_t> original = Bytes("pc.db");
  ISupports* self = NewTableDefObject(nullptr, true);
  objects_.push_back(self);
  CTableDef& def = *TableDefOf(self);
  def.SetTableType(u"CANTRIX");
  def.SetTableName(u"pc.db");
  def.Load();
  ASSERT_EQ(def.FieldCount(), 3);
  // A name the format refuses (over 25 characters) changes nothing.
  def.FieldPropsAt(2)->fieldName = u"A NAME OF TWENTY-SIX CHARS";
  EXPECT_FALSE(RestructureTableFromDef(def).ok);
  EXPECT_EQ(Bytes("pc.db"), original);
  // Nor does a key field moved from the front, where the key must be.
  def.FieldPropsAt(2)->fieldName = u"HOME TOWN";
  // The key field goes to second place and is moved back after the refusal. The same definition is
  // used for the rebuild further down, so it must be as it was by then.
  def.MoveField(0, 1);
  EXPECT_FALSE(RestructureTableFromDef(def).ok);
  EXPECT_EQ(Bytes("pc.db"), original);
  def.MoveField(1, 0);
  // Neither refused rebuild may leave a work file behind. `rfind(prefix, 0) != 0` means that the
  // name does not start with the prefix.
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    EXPECT_TRUE(e.path().filename().string().rfind("ZQV", 0) != 0 && e.path().filename().string().rfind("Temp", 0) != 0)
        << e.path();
  def.FieldPropsAt(0)->length = 20;           // widened: the key follows it
  def.FieldPropsAt(1)->fieldName = u"YEARS";  // renamed: its index stays
  def.RemoveField(2);
  AddField(def, u"BORN", u"DATE", 4);
  // One rebuild has to carry out all the changes at once: a wider key field, a renamed one, a
  // removed one and a new one.
  const TableDefSaveResult r = RestructureTableFromDef(def);
  ASSERT_TRUE(r.ok) << std::hex << r.result;
  // BORN was asked for with width 4 and is listed with 8. It is blank in each record, since the
  // old table had nothing to fill it with.
  EXPECT_EQ(Listing(db_, "pc.db"), "NAME/20 YEARS/8 BORN/8 |ANN 31 - |BOB 42 - |CID 27 - |key BYAGE ");
  EXPECT_EQ(Bytes("Backup of pc.db"), original);
  EXPECT_TRUE(std::filesystem::exists(Path("Backup of pc.px")));
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    EXPECT_TRUE(e.path().filename().string().rfind("ZQV", 0) != 0 && e.path().filename().string().rfind("Temp", 0) != 0)
        << e.path();

  // The index dropped and the key given up: the table keeps no index
  // file, its backup (the table as it was) keeps them all; a third rebuild
  // leaves none of them beside the backup of the table without indexes.
  auto rebuild = [&](bool dropIndexes) {
    // The new object goes straight into `objects_`, which keeps it until TearDown, so the
    // reference holds for the whole rebuild.
    CTableDef& next = *TableDefOf(objects_.emplace_back(NewTableDefObject(nullptr, true)));
    next.SetTableType(u"CANTRIX");
    next.SetTableName(u"pc.db");
    next.Load();
    if (dropIndexes) {
      // In this format the loaded key is not among the index objects, so one is found although the
      // table has a key too. That is why the key needs DropKey as well as the index its deleted
      // mark.
      ASSERT_EQ(next.Indexes().size(), 1u);
      next.Indexes()[0]->SetChangeState(2);
      next.DropKey();
    }
    ASSERT_TRUE(RestructureTableFromDef(next).ok);
    EXPECT_EQ(Listing(db_, "pc.db"), "NAME/20 YEARS/8 BORN/8 |ANN 31 - |BOB 42 - |CID 27 - |");
  };
  // Collects the key and index files, backups included. A folder is listed in no particular order,
  // so the names are sorted before they are compared.
  auto indexFiles = [&] {
    std::vector<std::string> leaves;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
      const std::string leaf = e.path().filename();
      if (leaf.find(".px") != std::string::npos || leaf.find(".x") != std::string::npos) leaves.push_back(leaf);
    }
    std::sort(leaves.begin(), leaves.end());
    return leaves;
  };
  rebuild(true);
  EXPECT_EQ(indexFiles(), (std::vector<std::string>{"Backup of pc.px", "Backup of pc.xg0"}));
  rebuild(false);
  EXPECT_TRUE(indexFiles().empty());
}

TEST_F(TableDefTest, ASecondFormatTableIsCreatedWithItsOwnTypesAndKey) {
  ISupports* self = NewTableDefObject(nullptr, true);
  objects_.push_back(self);
  CTableDef& def = *TableDefOf(self);
  def.SetTableType(u"CANTRIX");
  def.SetTableName(u"made.db");
  AddField(def, u"CODE", u"ALPHA", 6);
  AddField(def, u"PRICE", u"MONEY", 8);
  AddField(def, u"SEEN", u"DATE", 4);
  AddField(def, u"HOME TOWN", u"ALPHA", 12);
  ASSERT_TRUE(def.SetKeyFields({u"CODE"}));
  // Field positions count from 0: 1 is PRICE and 3 is HOME TOWN. The stored checks number the same
  // fields from 1.
  def.FieldPropsAt(1)->minimum.SetDouble(0.5);
  def.FieldPropsAt(3)->required = true;
  def.FieldPropsAt(3)->defaultValue.SetString(std::u16string_view(u"Oslo"));
  ISupports* byTown = NewDbIndexObject(def.dispatch, 0, true);
  DbIndexOf(byTown)->indexName = u"BYTOWN";
  DbIndexOf(byTown)->fieldList = u"HOME TOWN";
  // The array takes over the creator's reference here, so no Release follows, unlike with Add
  // above.
  ObjectArrayOf(def.indexes)->AddNamed(u"BYTOWN", byTown, true);
  // A key expression is no index of this format: refused, nothing made.
  ISupports* byExpression = NewDbIndexObject(def.dispatch, 0, true);
  DbIndexOf(byExpression)->indexName = u"UP";
  DbIndexOf(byExpression)->expression = u"UPPER(CODE)";
  ObjectArrayOf(def.indexes)->AddNamed(u"UP", byExpression, true);
  EXPECT_EQ(CreateTableFromDef(def).pendingError, 236);
  EXPECT_FALSE(std::filesystem::exists(Path("made.db")));
  // The definition survives the refusal and is used again. An index that was never stored and is
  // marked deleted is simply passed over, so the second attempt succeeds.
  DbIndexOf(byExpression)->SetChangeState(2);  // a new index marked deleted
  const TableDefSaveResult r = CreateTableFromDef(def);
  ASSERT_TRUE(r.ok) << std::hex << r.result << " " << r.pendingError;
  EXPECT_EQ(Listing(db_, "made.db"), "CODE/6 PRICE/8 SEEN/8 HOME TOWN/12 |key BYTOWN ");
  CTableDef& loaded = *TableDefOf(objects_.emplace_back(NewTableDefObject(nullptr, true)));
  loaded.SetTableType(u"CANTRIX");
  loaded.SetTableName(u"made.db");
  loaded.Load();
  // The types must come back under the names they were created with, though the engine itself
  // knows them by numbers.
  std::u16string types;
  for (size_t i = 0; i < loaded.FieldCount(); ++i) types += loaded.FieldPropsAt(i)->type + u" ";
  EXPECT_EQ(types, u"ALPHA MONEY DATE ALPHA ");
  EXPECT_EQ(loaded.primaryKey, u"CODE");
  // The checks are the table's: a blank town takes the default, a price
  // below the minimum is refused.
  vxe::OpenTableArgs a;
  a.name = "made.db";
  vxe::CursorHandle c = 0;
  ASSERT_EQ(vxe::OpenTable(db_, a, c), 0);
  std::vector<vxe::ValidityCheck> checks;
  ASSERT_EQ(vxe::GetValidityChecks(c, checks), 0);
  // Fields without a check are not listed: four fields give two entries, PRICE as field 2 and HOME
  // TOWN after it.
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0].field, 2);
  EXPECT_EQ(std::get<double>(checks[0].minimum), 0.5);
  EXPECT_TRUE(checks[1].required);
  EXPECT_EQ(std::get<std::string>(checks[1].defaultValue), "Oslo");
  vxe::CloseCursor(c);

  // The loaded Field objects carry the checks; a rebuild writes them as
  // they are then: the minimum gone, a maximum and a new default given.
  CTableDef& edited = *TableDefOf(objects_.emplace_back(NewTableDefObject(nullptr, true)));
  edited.SetTableType(u"CANTRIX");
  edited.SetTableName(u"made.db");
  edited.Load();
  EXPECT_EQ(edited.FieldPropsAt(1)->minimum.ToDouble(), 0.5);
  EXPECT_TRUE(edited.FieldPropsAt(3)->required);
  EXPECT_EQ(edited.FieldPropsAt(3)->defaultValue.View(), u"Oslo");
  EXPECT_FALSE(edited.FieldPropsAt(0)->required);
  // Emptying the value takes the check away, which is why `hasMin` is expected to be false further
  // down, not a minimum of 0.
  edited.FieldPropsAt(1)->minimum.MakeEmpty();
  edited.FieldPropsAt(1)->maximum.SetDouble(99);
  edited.FieldPropsAt(3)->defaultValue.SetString(std::u16string_view(u"Rome"));
  AddField(edited, u"NOTE", u"ALPHA", 4);
  // The new field is at position 4, so its check is stored for field 5. It is required but has no
  // default, and the two must be kept apart.
  edited.FieldPropsAt(4)->required = true;
  ASSERT_TRUE(RestructureTableFromDef(edited).ok);
  ASSERT_EQ(vxe::OpenTable(db_, a, c), 0);
  // The vector still holds the checks read before the rebuild, so it is emptied first.
  checks.clear();
  ASSERT_EQ(vxe::GetValidityChecks(c, checks), 0);
  vxe::CloseCursor(c);
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].field, 2);
  EXPECT_FALSE(checks[0].hasMin);
  EXPECT_EQ(std::get<double>(checks[0].maximum), 99);
  EXPECT_EQ(std::get<std::string>(checks[1].defaultValue), "Rome");
  EXPECT_TRUE(checks[1].required);
  EXPECT_EQ(checks[2].field, 5);
  EXPECT_TRUE(checks[2].required);
  EXPECT_FALSE(checks[2].hasDefault);
}

TEST_F(TableDefTest, ASecondFormatRebuildKilledDuringTheSwapLeavesAWholeTable) {
  // The family is five files (table, key, index and its upper level, no
  // blobs), or three (table, no blobs, key): after a kill at any rename of
  // the swap the next open finds the table as it was or as rebuilt, with
  // its key and index.
  for (const bool ageIndex : {true, false})
  for (int killAt = 1;; ++killAt) {
    // The two listings differ only in the width of NAME, 10 or 20, which tells the old table from
    // the rebuilt one. Records and indexes must be the same in both.
    const std::string indexes = ageIndex ? "|key BYAGE " : "|key ";
    const std::string before = "NAME/10 AGE/8 HOME TOWN/10 |ANN 31 Oslo |BOB 42 Rome |CID 27 Bern " + indexes;
    const std::string after = "NAME/20 AGE/8 HOME TOWN/10 |ANN 31 Oslo |BOB 42 Rome |CID 27 Bern " + indexes;
    // Each round starts in an empty folder, so nothing left by the run killed before can affect
    // the next one.
    for (const auto& e : std::filesystem::directory_iterator(folder_)) std::filesystem::remove(e.path());
    MakeSecondFormatTable(db_, ageIndex);
    // The table is made before the fork, so the child works on finished files and the parent can
    // examine what the child's death left.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ends the child at the rename with this number, counted from 1.
      ExitAtRename(killAt);
      CTableDef& def = *TableDefOf(NewTableDefObject(nullptr, true));
      def.SetTableType(u"CANTRIX");
      def.SetTableName(u"pc.db");
      def.Load();
      def.FieldPropsAt(0)->length = 20;
      // `_exit` skips the parent's clean-up code copied into the child. The codes tell the
      // outcomes apart: 3 for a rebuild that finished, 1 for one that was refused; any other means
      // that the child was stopped on the way.
      _exit(RestructureTableFromDef(def).ok ? 3 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << killAt;
    // Opening the table for the listing is also the step that has to put a half-done swap right,
    // so the file pc.db.jns is looked for after it, not before.
    const std::string listing = Listing(db_, "pc.db");
    EXPECT_TRUE(listing == before || listing == after) << ageIndex << killAt << ": " << listing;
    EXPECT_FALSE(std::filesystem::exists(Path("pc.db.jns"))) << ageIndex << killAt;
    // With `killAt` beyond the last rename the child gets through and exits with 3. The loop thus
    // covers each rename without having to know how many there are.
    if (WEXITSTATUS(status) == 3) break;  // no rename left to be killed at
  }
}

TEST_F(TableDefTest, DefaultValuesAreRefusedOnATableThatRulesTieToAnother) {
  MakeSecondFormatTable(db_);
  vxe::TableDesc orders;
  orders.name = "orders.db";
  vxe::FieldDesc name;
  name.name = "NAME";
  name.type = 0x101;
  name.units1 = 10;
  orders.fields = {name};
  ASSERT_EQ(vxe::CreateTable(db_, false, orders), 0);
  // The rule is added by a restructure of the existing table: field 1 of orders.db refers to field
  // 1 of pc.db, both counted from 1.
  vxe::RestructureDesc link;
  link.name = "orders.db";
  vxe::IntegrityChange change;
  change.rule.name = "BYNAME";
  change.rule.otherTable = "pc";
  change.rule.fields = {1};
  change.rule.otherFields = {1};
  link.integrity = {change};
  vxe::RestructuredFiles made;
  ASSERT_EQ(vxe::RestructureTable(db_, link, made), 0);
  // Read after the rule is in place, so the comparison at the end covers the refused default
  // alone.
  const std::vector<uint8_t> original = Bytes("orders.db");
  CTableDef& def = *TableDefOf(objects_.emplace_back(NewTableDefObject(nullptr, true)));
  def.SetTableType(u"CANTRIX");
  def.SetTableName(u"orders.db");
  def.Load();
  def.FieldPropsAt(0)->defaultValue.SetString(std::u16string_view(u"ANN"));
  // This refusal is thrown as a RuntimeError, unlike those above that come back in the result, and
  // it must come before the file is touched.
  try {
    RestructureTableFromDef(def);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 45u);
  }
  EXPECT_EQ(Bytes("orders.db"), original);
}

TEST_F(TableDefTest, ARenamedRebuildLeavesTheOldTableAndAConversionKeepsCvt) {
  const std::vector<uint8_t> original = Bytes("people.dbf");
  CTableDef& def = NewDef(u"people");
  def.Load();
  AddField(def, u"BORN", u"DATE", 8);
  // The name is changed after loading, so the records come from people.dbf and the result goes to
  // people4.dbf. The source is not replaced, so no backup is made of it.
  def.SetTableName(u"people4");
  ASSERT_TRUE(RestructureTableFromDef(def).ok);
  EXPECT_EQ(Bytes("people.dbf"), original);
  EXPECT_FALSE(std::filesystem::exists(Path("people.dbk")));
  EXPECT_EQ(Read("people4.dbf"),
            "[('NAME', 'C', 10), ('AGE', 'N', 3), ('BORN', 'D', 8)]\n"
            "['ANN', 31, None]\n['BOB', 42, None]\n['CID', 27, None]\n");
  // Under a name that is taken: refused, both tables as they were.
  const std::vector<uint8_t> made = Bytes("people4.dbf");
  CTableDef& again = NewDef(u"people");
  again.Load();
  again.SetTableName(u"people4");
  AddField(again, u"X", u"CHARACTER", 2);
  EXPECT_FALSE(RestructureTableFromDef(again).ok);
  EXPECT_EQ(Bytes("people4.dbf"), made);
  EXPECT_EQ(Bytes("people.dbf"), original);

  CTableDef& converted = NewDef(u"people");
  converted.Load();
  // The mark changes the backup's extension: the old table is kept as .cvt, and no .dbk appears.
  converted.conversionMark = true;
  converted.FieldPropsAt(0)->length = 12;
  ASSERT_TRUE(RestructureTableFromDef(converted).ok);
  EXPECT_EQ(Bytes("people.cvt"), original);
  EXPECT_FALSE(std::filesystem::exists(Path("people.dbk")));
}

TEST_F(TableDefTest, ValidityChecksOfALevelSevenTableGoBothWays) {
  CTableDef& def = NewDef(u"checked");
  def.SetVersion(u"7");
  AddField(def, u"NAME", u"CHARACTER", 8);
  AddField(def, u"AGE", u"NUMERIC", 3);
  // One field gets the required mark and a default, the other a range and a lookup, so a check
  // stored for the wrong field would show after loading.
  def.FieldPropsAt(0)->required = true;
  def.FieldPropsAt(0)->defaultValue.SetString(std::u16string_view(u"nobody"));
  def.FieldPropsAt(1)->minimum.SetDouble(1);
  def.FieldPropsAt(1)->maximum.SetDouble(120);
  def.FieldPropsAt(1)->lookupSql = u"SELECT * FROM ages";
  ASSERT_TRUE(CreateTableFromDef(def).ok);
  CTableDef& again = NewDef(u"checked");
  again.Load();
  EXPECT_TRUE(again.customProperties);
  EXPECT_EQ(again.FieldPropsAt(1)->lookupSql, u"SELECT * FROM ages");
  const CFieldProps& name = *again.FieldPropsAt(0);
  const CFieldProps& age = *again.FieldPropsAt(1);
  EXPECT_TRUE(name.required);
  EXPECT_EQ(std::u16string(name.defaultValue.View()), u"nobody");
  EXPECT_FALSE(age.required);
  EXPECT_EQ(age.minimum.ToDouble(), 1);
  EXPECT_EQ(age.maximum.ToDouble(), 120);
  EXPECT_FALSE(age.defaultValue.Is(kFlagNumeric));  // no default stored
}

// The table's constraints come back named by their numbers, and a
// restructure writes the definition's checks and constraints as they are
// now in place of the table's, keeping the old table as "Backup of" it.
TEST_F(TableDefTest, ALevelSevenRestructureWritesTheDefinitionsChecksAndConstraints) {
  // Stores a text under a name in an associative array: the name is first turned into an element
  // id, which has to work for a name not there yet, and the value is then put under that id.
  auto put = [](ISupports* assoc, const char16_t* name, const char16_t* value) {
    auto* index = QueryAs<IIndex>(assoc, kIidIndex);
    CVar key, text;
    key.MakeEmpty();
    text.MakeEmpty();
    key.SetString(std::u16string_view(name));
    text.SetString(std::u16string_view(value));
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    ASSERT_TRUE(index->IndexIdOfKey(1, keys, &id, 8));
    index->IndexPutValue(id, text);
    key.Release();
    text.Release();
  };
  // Writes the constraints in the order of the array as "name=text;", so one comparison covers
  // names, texts and order.
  auto constraints = [](CTableDef& def) {
    std::vector<std::u16string> names, texts;
    ListProperties(def.constraints, names, texts);
    std::u16string out;
    for (size_t i = 0; i < names.size(); ++i) out += names[i] + u"=" + texts[i] + u";";
    return out;
  };
  CTableDef& def = NewDef(u"checked");
  def.SetVersion(u"7");
  AddField(def, u"NAME", u"CHARACTER", 8);
  AddField(def, u"AGE", u"NUMERIC", 3);
  def.FieldPropsAt(0)->required = true;
  def.FieldPropsAt(1)->minimum.SetDouble(1);
  put(def.constraints, u"adult", u"AGE >= 18");
  def.FieldPropsAt(1)->lookupSql = u"SELECT * FROM ages";
  ASSERT_TRUE(CreateTableFromDef(def).ok);
  CTableDef& loaded = NewDef(u"checked");
  loaded.Load();
  // The name `adult` is not kept by the table: the constraint comes back under its number, 1.
  EXPECT_EQ(constraints(loaded), u"1=AGE >= 18;");
  EXPECT_EQ(loaded.FieldPropsAt(1)->lookupSql, u"SELECT * FROM ages");
  loaded.FieldPropsAt(1)->lookupSql.clear();  // the attribute goes
  loaded.FieldPropsAt(0)->required = false;
  loaded.FieldPropsAt(1)->minimum.SetDouble(5);
  // Added under a name beside the loaded "1". After the rebuild it is the second constraint and
  // comes back as 2.
  put(loaded.constraints, u"named", u"NAME > ' '");
  AddField(loaded, u"TOWN", u"CHARACTER", 10);
  loaded.FieldPropsAt(2)->required = true;
  loaded.FieldPropsAt(2)->lookupSql = u"SELECT * FROM towns";
  // Taken before the rebuild, to be compared with the backup.
  const std::vector<uint8_t> before = Bytes("checked.dbf");
  ASSERT_TRUE(RestructureTableFromDef(loaded).ok);
  // A level-7 table is rebuilt as a copy: its backup is "Backup of" its name.
  EXPECT_EQ(Bytes("Backup of checked.dbf"), before);
  EXPECT_FALSE(std::filesystem::exists(Path("checked.dbk")));
  CTableDef& again = NewDef(u"checked");
  again.Load();
  EXPECT_FALSE(again.FieldPropsAt(0)->required);
  EXPECT_EQ(again.FieldPropsAt(1)->minimum.ToDouble(), 5);
  EXPECT_TRUE(again.FieldPropsAt(2)->required);
  EXPECT_EQ(again.FieldPropsAt(2)->lookupSql, u"SELECT * FROM towns");
  EXPECT_TRUE(again.FieldPropsAt(1)->lookupSql.empty());
  EXPECT_EQ(constraints(again), u"1=AGE >= 18;2=NAME > ' ';");
}

TEST_F(TableDefTest, KeyAndFieldHelpers) {
  CTableDef& def = NewDef(u"t");
  AddField(def, u"A", u"CHARACTER", 5);
  AddField(def, u"B", u"CHARACTER", 5);
  AddField(def, u"C", u"CHARACTER", 5);
  // The second argument is the position the field ends up at: A, B, C becomes B, C, A.
  def.MoveField(0, 2);
  EXPECT_EQ(def.FieldPropsAt(0)->fieldName, u"B");
  EXPECT_EQ(def.FieldPropsAt(2)->fieldName, u"A");
  ASSERT_TRUE(def.SetKeyFields({u"B", u"C"}));
  // The state records what was done to the key: 2 after setting it, 3 after dropping it.
  EXPECT_EQ(def.keyState, 2);
  std::vector<std::u16string> names;
  EXPECT_TRUE(def.GetKeyFields(names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"B", u"C"}));
  ASSERT_TRUE(def.DropKey());
  EXPECT_EQ(def.keyState, 3);
  EXPECT_TRUE(def.primaryKey.empty());
  EXPECT_FALSE(def.HasAutoincField());
  AddField(def, u"N", u"AUTOINCREMENT", 4);
  EXPECT_TRUE(def.HasAutoincField());
}

TEST_F(TableDefTest, PickListsAndTheChangeTest) {
  CTableDef& def = NewDef(u"t");
  auto* picks = static_cast<IEnumStrings*>(def.QueryInterface(kIidEnumStrings));
  ASSERT_NE(picks, nullptr);
  std::vector<std::u16string> types, levels, languages, none;
  // The property name is matched without regard to case, as the spelling in the next call shows.
  EXPECT_EQ(picks->Count(u"tabletype"), 3);
  picks->Fill(types, u"tableType");
  EXPECT_EQ(types, (std::vector<std::u16string>{u"TAZRA", u"CANTRIX", u"FOXPRO"}));
  picks->Fill(levels, u"version");
  EXPECT_EQ(levels, (std::vector<std::u16string>{u"3", u"4", u"5", u"7"}));
  // The languages are counted as one until they are asked for, then come sorted.
  EXPECT_EQ(picks->Count(u"language"), 1);
  picks->Fill(languages, u"language");
  ASSERT_GT(languages.size(), 1u);
  // The order checked is that of StrCollate, not that of the character codes, which can differ for
  // accented letters.
  EXPECT_TRUE(std::is_sorted(languages.begin(), languages.end(),
                             [](const std::u16string& a, const std::u16string& b) { return StrCollate(a, b) < 0; }));
  EXPECT_EQ(picks->Count(u"tableName"), 0);
  // A property without a pick list counts 0 and adds nothing to the vector.
  picks->Fill(none, u"tableName");
  EXPECT_TRUE(none.empty());

  // A definition counts as changed by itself, its key or an index object.
  EXPECT_FALSE(def.IsModified());
  def.SetKeyFields({u"NOSUCH"});
  EXPECT_FALSE(def.IsModified());  // an unknown name sets no key
  AddField(def, u"A", u"CHARACTER", 5);
  EXPECT_TRUE(def.IsModified());
  CTableDef& other = NewDef(u"u");
  ISupports* index = NewDbIndexObject(other.dispatch, 1, true);
  objects_.push_back(index);
  // Two owners hold the index: `objects_` for the test and the array for the definition. Without
  // the extra reference the object would be released once too often.
  index->AddRef();  // the array takes this reference
  ObjectArrayOf(other.indexes)->AddNamed(u"X", index, true);
  // Adding the index object does not mark the definition as changed; the flag on the index itself
  // does.
  EXPECT_FALSE(other.IsModified());
  DbIndexOf(index)->modified = true;
  EXPECT_TRUE(other.IsModified());
}

TEST(TableStructureWidths, TypeChangeWidths) {
  // In the first row 40 lies between the default 20 and the maximum 254 and neither type has a
  // fixed width, so it is kept. In the second, 15 is below 20, and the result is 10, not the
  // default.
  struct Case {
    int oldWidth;
    bool oldFixed;
    int newDefault, newMax;
    bool newFixed;
    int expected;
  } cases[] = {
      {40, false, 20, 254, false, 40},  // between the default and the maximum: kept
      {15, false, 20, 254, false, 10},  // below the default: 10
      {254, false, 20, 254, false, 10}, // at the maximum: 10
      {8, true, 10, 254, false, 10},    // from a fixed width: 10
      {40, false, 8, 8, true, 8},       // to a fixed width: its width
      {40, false, 5, 8, false, 5},      // a maximum of 10 or less: the default
  };
  for (const Case& c : cases)
    EXPECT_EQ(WidthAfterTypeChange(c.oldWidth, c.oldFixed, c.newDefault, c.newMax, c.newFixed), c.expected)
        << c.oldWidth << " " << c.newDefault << " " << c.newMax;
}

}  // namespace
}  // namespace vorn::data
