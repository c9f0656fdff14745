// The table structure model, creating tables from it and restructuring
// them with backups, and what a failed or interrupted swap leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "data/engine/table_backups.h"
#include "data/engine/table_create_options.h"
#include "data/engine/table_structure.h"
#include "engine/builtins/set_state.h"
#include "tests/data/data_fixture.h"
#include "vxe/index.h"

namespace vorn::data {
namespace {

// RenameInExpression edits its string in place, matches a name without regard to case and reports
// whether it replaced something. ExpressionUsesField applies the same whole-word rule without
// changing the text.
TEST(TableStructureText, RenameInExpressionReplacesWholeWordsOnly) {
  struct Case {
    const char* expression;
    const char* expected;  // nullptr: unchanged
  } cases[] = {
      {"AMOUNT+TAX", "TOTAL+TAX"},
      {"amount", "TOTAL"},
      {"AMOUNT and TAX > 0", "TOTAL and TAX > 0"},
      {"TAX > 0 .AND. AMOUNT > 1", "TAX > 0 .AND. TOTAL > 1"},
      {"X = 1 or AMOUNT", "X = 1 or TOTAL"},
      {"AMOUNTS+MYAMOUNT", nullptr},
      {"STR(AMOUNT,10)+AMOUNT", "STR(TOTAL,10)+TOTAL"},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, because the call writes into the string and c.expression is
    // still needed for the comparison below.
    std::string e = c.expression;
    EXPECT_EQ(RenameInExpression(e, "AMOUNT", "TOTAL"), c.expected != nullptr) << c.expression;
    // In a nullptr case a false result is not enough: the text must also come back as it went in,
    // so MYAMOUNT keeps its tail.
    EXPECT_EQ(e, c.expected ? c.expected : c.expression);
  }
  EXPECT_TRUE(ExpressionUsesField("UPPER(name)+CITY", "NAME"));
  EXPECT_FALSE(ExpressionUsesField("UPPER(NAMES)+CITY", "NAME"));
  // NAME stands here as a whole word but after a semicolon, and that part of the text does not
  // count as a use.
  EXPECT_FALSE(ExpressionUsesField("CITY; NAME", "NAME"));
  // A key of several fields is joined as characters, so the number goes through STR and the date
  // through DTOS. A lone field, as in the next check, stays bare and keeps its own type.
  EXPECT_EQ(BuildKeyExpression({{"NAME", 'C'}, {"AGE", 'N'}, {"BORN", 'D'}}), "NAME+STR(AGE)+DTOS(BORN)");
  EXPECT_EQ(BuildKeyExpression({{"BORN", 'D'}}), "BORN");
}

TEST(TableStructureText, CreateOptionsAndFieldAttributes) {
  // The block sizes live in settings shared by the whole process, so they are saved here and put
  // back straight after the call, before the results are checked.
  const int iblock = GetSetState().indexBlockSize, mblock = GetSetState().memoBlockSize;
  GetSetState().indexBlockSize = 1;
  GetSetState().memoBlockSize = 8;
  const TableOptions options = BuildTableCreateOptions("tazra", 15, "TZWINUS0", 7, "NAME:a=1");
  GetSetState().indexBlockSize = iblock;
  GetSetState().memoBlockSize = mblock;
  // The index setting 1 comes out as 1024 bytes and the memo setting 8 as 512. The options are
  // compared as a list, so their order counts too.
  EXPECT_EQ(options, (TableOptions{{"MEMO FILE BLOCK SIZE", "512"},
                                   {"MDX BLOCK SIZE", "1024"},
                                   {"LEVEL", "7"},
                                   {"XBFLDATTRIB", "NAME:a=1"},
                                   {"LANGDRIVER", "TZWINUS0"}}));
  // For this table type no options are built at all, although a level and field attributes are
  // passed.
  EXPECT_EQ(BuildTableCreateOptions("CANTRIX", 11, "", 4, "x"), TableOptions{});
  // AGE has no attributes and leaves no trace in the text. Colons and semicolons separate the
  // parts, so inside a value they are escaped: a:b becomes a\:b and 3;4 becomes 3\;4.
  EXPECT_EQ(FieldAttributeText({{"NAME", {{"caption", "a:b"}, {"width", "3;4"}}}, {"AGE", {}}, {"BORN", {{"x", "1"}}}}),
            "NAME:caption=a\\:b;width=3\\;4;BORN:x=1");
}

class TableStructureTest : public DataLayerTest {
 protected:
  void SetUp() override {
    DataLayerTest::SetUp();
    // Database() is asked for its handle only after Start, and db_ then serves every test of the
    // class.
    Start();
    db_ = Database()->handle;
  }
  void TearDown() override {
    // The hook set by the failed-rename test refers to local variables of that test, so it must be
    // gone before the base class does its own clean-up.
    SetRenameStepForTests(nullptr);
    DataLayerTest::TearDown();
  }
  // The record numbers a key finds in a tag.
  uint32_t Seek(const char* table, const char* tag, const std::string& key) {
    vxe::OpenTableArgs a;
    a.name = table;
    vxe::CursorHandle c = 0;
    // These are EXPECT checks because the ASSERT forms return without a value and compile only in
    // void functions.
    EXPECT_EQ(vxe::OpenTable(db_, a, c), 0);
    EXPECT_EQ(vxe::SwitchToIndex(c, "", tag, false), 0);
    uint32_t recordNo = 0;
    const vxe::Result r = vxe::SetToKey(c, 0, reinterpret_cast<const uint8_t*>(key.data()),
                                        static_cast<uint16_t>(key.size()), nullptr, &recordNo);
    vxe::CloseCursor(c);
    // Record numbers start at 1, so 0 is free to mean that the key was not found.
    return r == 0 ? recordNo : 0;
  }
  std::vector<std::string> Leaves() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_)) names.push_back(e.path().filename());
    // A directory iterator gives its entries in no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& leaf) const {
    // Python's dbfread reads the file independently of the engine, so a mistake shared by the
    // engine's reader and writer would still show. The field list comes first, then one line per
    // record. Python's errors are merged into the output and so appear in a failed comparison.
    return testing_files::RunShell("/usr/bin/python3 -c \"import dbfread\n"
               "t = dbfread.DBF('" + folder_ + "/" + leaf + "')\n"
               "print([(f.name, f.type, f.length) for f in t.fields])\n"
               "for r in t: print(list(r.values()))\" 2>&1");
  }
  // A table TITLE C10, BODY M made at `level` with one record.
  void MakeNotes(const char* name, int level, const std::string& title, const std::string& body) {
    TableStructure create(db_, name, 0, level);
    ASSERT_TRUE(create.AddField("TITLE", 'C', 10, 0));
    ASSERT_TRUE(create.AddField("BODY", 'M', 10, 0));
    // The TITLE tag gives the table an index file, which the memo backup test later compares with
    // its backup. The model counts fields from 0, while the cursor calls below count from 1: TITLE
    // is 0 here and 1 in PutField.
    create.SetFieldIndex(0, 1);
    ASSERT_EQ(create.Save(), 0);
    vxe::OpenTableArgs a;
    a.name = name;
    vxe::CursorHandle c = 0;
    ASSERT_EQ(vxe::OpenTable(db_, a, c), 0);
    // One byte for the deletion mark comes ahead of the fields, then 10 for TITLE and 10 for the
    // memo reference, 21 in all.
    std::vector<uint8_t> rec(1 + 10 + 10);
    ASSERT_EQ(vxe::InitRecord(c, rec.data()), 0);
    vxe::FieldValue v = title;
    ASSERT_EQ(vxe::PutField(c, 1, rec.data(), &v), 0);
    // The memo is opened and filled through the record buffer before the insert, so that the
    // stored record already refers to its text.
    ASSERT_EQ(vxe::OpenBlob(c, rec.data(), 2, 0), 0);
    ASSERT_EQ(vxe::PutBlob(c, rec.data(), 2, 0, static_cast<uint32_t>(body.size()), body.data()), 0);
    ASSERT_EQ(vxe::Insert(c, false, rec.data()), 0);
    ASSERT_EQ(vxe::CloseCursor(c), 0);
  }
  vxe::DatabaseHandle db_ = 0;
};

TEST_F(TableStructureTest, ModelRules) {
  // These tests pass 0 for a table still to be made and 1 for an existing one that Load reads.
  // Nothing is saved here; the rules are checked on the model alone.
  TableStructure s(db_, "empty", 0);
  ASSERT_TRUE(s.AppendNewField());
  EXPECT_EQ(s.Field(0).name, "NEWFIELD");
  EXPECT_EQ(s.Field(0).type, 'C');
  EXPECT_EQ(s.Field(0).width, 10);
  EXPECT_EQ(s.Field(0).decimals, 0);
  EXPECT_TRUE(s.Field(0).defaultName);
  s.AddLockField(30);
  EXPECT_EQ(s.Field(1).name, "_TAZRALOCK");
  // The width asked for is 30, yet the field comes out 16 wide.
  EXPECT_EQ(s.Field(1).width, 16);
  // Names are compared without regard to case, so newfield collides with the NEWFIELD appended
  // above. The refusal also leaves an error number and the offending name to be picked up.
  EXPECT_FALSE(s.AddField("newfield", 'N', 5, 0));
  EXPECT_EQ(s.LastError(), kStructureDuplicateName);
  EXPECT_EQ(s.PendingError(), 28);
  EXPECT_EQ(s.PendingErrorText(), "newfield");
  EXPECT_FALSE(s.AddField("ABCDEFGHIJKL", 'C', 5, 0));  // 12 characters at level 4
  EXPECT_EQ(s.LastError(), kStructureInvalidName);
  while (s.FieldCount() < s.MaxFields()) ASSERT_TRUE(s.AddField("F" + std::to_string(s.FieldCount()), 'L', 1, 0));
  EXPECT_FALSE(s.AddField("ONEMORE", 'C', 5, 0));
  EXPECT_EQ(s.LastError(), kStructureTooManyFields);
  EXPECT_EQ(s.PendingError(), 36);
  // The field limit holds for the ready-made new field as well as for AddField.
  EXPECT_FALSE(s.AppendNewField());
}

TEST_F(TableStructureTest, RenamingAFieldCarriesIntoIndexExpressions) {
  TableStructure s(db_, "t", 0);
  ASSERT_TRUE(s.AddField("AMOUNT", 'N', 8, 2));
  ASSERT_TRUE(s.AddField("TAX", 'N', 8, 2));
  StructureIndex x;
  x.indexName = "SUM";
  x.expression = "AMOUNT+TAX";
  x.forExpression = "AMOUNT > 0 and TAX > 0";
  s.Indexes().push_back(x);
  // Both the key and the FOR condition must follow the rename; otherwise the index would refer to
  // a field that no longer exists.
  ASSERT_TRUE(s.RenameField(0, "TOTAL"));
  EXPECT_EQ(s.Indexes()[0].expression, "TOTAL+TAX");
  EXPECT_EQ(s.Indexes()[0].forExpression, "TOTAL > 0 and TAX > 0");
  // The first field is called TOTAL by now, so the second cannot take that name in lower case
  // either.
  EXPECT_FALSE(s.RenameField(1, "total"));
  EXPECT_EQ(s.LastError(), kStructureDuplicateName);
}

TEST_F(TableStructureTest, CreatesATableWithItsPrimaryKeyAndTags) {
  TableStructure s(db_, "people2", 0);
  ASSERT_TRUE(s.AddField("NAME", 'C', 10, 0));
  ASSERT_TRUE(s.AddField("AGE", 'N', 3, 0));
  ASSERT_TRUE(s.AddField("BORN", 'D', 8, 0));
  // State 2 makes a descending tag, as the description shows below; state 1 is what the other
  // tests use for a plain one.
  s.SetFieldIndex(1, 2);
  EXPECT_EQ(s.FieldIndexState(1), 2);
  s.SetPrimaryKey({"NAME", "AGE", "BORN"});
  const vxe::TableDesc d = s.CreateDescription();
  // The primary key is set after the AGE tag but is described first. Its three fields are folded
  // into one key expression.
  ASSERT_EQ(d.indexes.size(), 2u);
  EXPECT_EQ(d.indexes[0].tagName, "Primary");
  EXPECT_EQ(d.indexes[0].unique, 33);
  EXPECT_EQ(d.indexes[0].expression, 1);
  EXPECT_EQ(d.indexes[0].keyExpression, "NAME+STR(AGE)+DTOS(BORN)");
  EXPECT_EQ(d.indexes[1].tagName, "AGE");
  EXPECT_EQ(d.indexes[1].descending, 1);
  // An empty list takes the primary key away again, so the save writes the AGE tag alone.
  s.SetPrimaryKey({});
  ASSERT_EQ(s.Save(), 0);
  EXPECT_EQ(Read("people2.dbf"), "[('NAME', 'C', 10), ('AGE', 'N', 3), ('BORN', 'D', 8)]\n");
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/people2.mdx"));

  TableStructure twice(db_, "ids", 0);
  twice.SetLevel(7);
  ASSERT_TRUE(twice.AddField("A", '+', 4, 0));
  // The model accepts a second autoincrement field. Only Save refuses the pair, and it must do so
  // before a file appears.
  ASSERT_TRUE(twice.AddField("B", '+', 4, 0));
  EXPECT_NE(twice.Save(), 0);
  EXPECT_EQ(twice.PendingError(), 122);
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/ids.dbf"));
}

TEST_F(TableStructureTest, RestructureKeepsTheRecordsAndLeavesBackups) {
  AddTag("people", "NAME", 1);
  AddTag("people", "AGE", 2);
  TableStructure s(db_, "people", 1);
  ASSERT_EQ(s.Load(), 0);
  ASSERT_EQ(s.FieldCount(), 2u);
  EXPECT_EQ(s.RecordCount(), 3u);
  ASSERT_EQ(s.Indexes().size(), 2u);
  ASSERT_TRUE(s.AddField("BORN", 'D', 8, 0));
  s.SetFieldWidth(0, 20);
  ASSERT_TRUE(s.RenameField(1, "YEARS"));  // the AGE tag named the old name: dropped
  // The bytes are read before the save, since the backup has to equal the old file exactly.
  const std::vector<uint8_t> table = testing_files::ReadFileBytes(folder_ + "/people.dbf");
  ASSERT_EQ(s.Save(), 0);
  EXPECT_EQ(Read("people.dbf"),
            "[('NAME', 'C', 20), ('YEARS', 'N', 3), ('BORN', 'D', 8)]\n"
            "['ANN', 31, None]\n['BOB', 42, None]\n['CID', 27, None]\n");
  EXPECT_EQ(testing_files::ReadFileBytes(folder_ + "/people.dbk"), table);
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/people.tbk"));
  EXPECT_EQ(Seek("people", "NAME", "BOB"), 2u);
  // A second model reads the tags back from disk, so the check does not rest on what the first one
  // still holds in memory.
  TableStructure again(db_, "people", 1);
  ASSERT_EQ(again.Load(), 0);
  ASSERT_EQ(again.Indexes().size(), 1u);
  EXPECT_EQ(again.Indexes()[0].indexName, "NAME");
  for (const std::string& leaf : Leaves()) EXPECT_NE(leaf.substr(0, 3), "ZQV") << leaf;
}

TEST_F(TableStructureTest, ATableWithAMemoGetsAllThreeBackups) {
  MakeNotes("notes", 4, "first", "a long memo\r\nwith two lines");
  const auto memo = testing_files::ReadFileBytes(folder_ + "/notes.dbt");
  const auto index = testing_files::ReadFileBytes(folder_ + "/notes.mdx");

  TableStructure s(db_, "notes", 1);
  ASSERT_EQ(s.Load(), 0);
  s.SetFieldWidth(0, 30);
  ASSERT_EQ(s.Save(), 0);
  EXPECT_EQ(testing_files::ReadFileBytes(folder_ + "/notes.mbk"), memo);
  EXPECT_EQ(testing_files::ReadFileBytes(folder_ + "/notes.tbk"), index);
  // Trailing zero bytes are stripped from the memo before comparing. The expected text has doubled
  // backslashes because repr prints the line break as escapes.
  EXPECT_EQ(testing_files::RunShell("/usr/bin/python3 -c \"import dbfread\n"
                "for r in dbfread.DBF('" + folder_ + "/notes.dbf'): print(repr(r['TITLE']), repr(r['BODY'].rstrip(chr(0))))\" 2>&1"),
            "'first' 'a long memo\\r\\nwith two lines'\n");
  EXPECT_EQ(Seek("notes", "TITLE", "first"), 1u);
}

// A level-3 table that gains a binary field is rewritten at level 5 (the
// lower levels have no such field), its memo carried into the new memo kind.
TEST_F(TableStructureTest, ABinaryFieldRaisesALowLevelTableToLevelFive) {
  const std::string body = "kept\r\nacross the levels";
  MakeNotes("old", 3, "first", body);
  vxe::OpenTableArgs a;
  a.name = "old";
  vxe::CursorHandle c = 0;

  TableStructure s(db_, "old", 1);
  ASSERT_EQ(s.Load(), 0);
  EXPECT_EQ(s.RestructureLevel(), 3);
  ASSERT_TRUE(s.AddField("PIC", 'B', 10, 0));
  // The level follows from the fields as soon as one is added, before anything is saved.
  EXPECT_EQ(s.RestructureLevel(), 5);
  ASSERT_EQ(s.Save(), 0);
  ASSERT_EQ(vxe::OpenTable(db_, a, c), 0);
  vxe::CursorProps props;
  ASSERT_EQ(vxe::GetCursorProps(c, props), 0);
  EXPECT_EQ(props.level, 5);
  // The buffer is sized from the reopened cursor, because the added field and the new level change
  // the record length.
  std::vector<uint8_t> got(props.recordSize);
  ASSERT_EQ(vxe::SetToBegin(c), 0);
  ASSERT_EQ(vxe::GetNext(c, false, got.data(), nullptr), 0);
  ASSERT_EQ(vxe::OpenBlob(c, got.data(), 2, 1), 0);
  std::string text(64, '\0');
  uint32_t read = 0;
  ASSERT_EQ(vxe::GetBlob(c, got.data(), 2, 0, 64, text.data(), read), 0);
  // The buffer holds 64 bytes and the memo is shorter, so the string is cut to the count actually
  // read before it is compared.
  text.resize(read);
  EXPECT_EQ(text, body);
  vxe::FreeBlob(c, got.data(), 0);
  ASSERT_EQ(vxe::CloseCursor(c), 0);
}

TEST_F(TableStructureTest, AFailedRenameLeavesTheOriginalFilesAsTheyWere) {
  AddTag("people", "NAME", 1);
  // Taken once, before the first pass: backups made in one pass stay in the folder for the next
  // and are still recognised as additions.
  const std::vector<std::string> before = Leaves();
  const auto table = testing_files::ReadFileBytes(folder_ + "/people.dbf");
  const auto index = testing_files::ReadFileBytes(folder_ + "/people.mdx");
  // Each rename of the swap fails once in turn, as a full disk would make it.
  for (int failAt = 1; failAt <= 4; ++failAt) {
    int step = 0;
    SetRenameStepForTests([&](const std::string& from, const std::string& to) {
      // Only the one rename whose number matches fails. With failAt 3, the first two really
      // happen, the third is refused, and later ones work again, so the moves that undo the swap
      // can succeed.
      if (++step == failAt) {
        // The hook stands in for rename and so must set errno too; Save is expected to report this
        // value as kDiskFull.
        errno = ENOSPC;
        return -1;
      }
      return std::rename(from.c_str(), to.c_str());
    });
    TableStructure s(db_, "people", 1);
    ASSERT_EQ(s.Load(), 0);
    ASSERT_TRUE(s.AddField("BORN", 'D', 8, 0));
    EXPECT_EQ(s.Save(), vxe::kDiskFull) << failAt;
    EXPECT_EQ(s.LastError(), kStructureSaveFailed);
    EXPECT_EQ(testing_files::ReadFileBytes(folder_ + "/people.dbf"), table) << failAt;
    EXPECT_EQ(testing_files::ReadFileBytes(folder_ + "/people.mdx"), index) << failAt;
    for (const std::string& leaf : Leaves()) EXPECT_NE(leaf.substr(0, 3), "ZQV") << leaf << " at " << failAt;
    // Only backups of the untouched table may have been added.
    for (const std::string& leaf : Leaves()) {
      if (std::find(before.begin(), before.end(), leaf) == before.end()) {
        EXPECT_TRUE(leaf == "people.dbk" || leaf == "people.tbk") << leaf;
      }
    }
  }
}

TEST_F(TableStructureTest, AProcessKilledDuringTheSwapLeavesAWholeTable) {
  // The restructure adds a field and a tag: after a kill at any rename of
  // the swap, the next open finds the table and its index of one kind.
  const std::string oldTable = "[('NAME', 'C', 10), ('AGE', 'N', 3)]\n['ANN', 31]\n['BOB', 42]\n['CID', 27]\n";
  const std::string newTable = "[('NAME', 'C', 10), ('AGE', 'N', 3), ('BORN', 'D', 8)]\n"
                               "['ANN', 31, None]\n['BOB', 42, None]\n['CID', 27, None]\n";
  for (int killAt = 1; killAt <= 4; ++killAt) {
    // The previous pass may have left either the old or the new table, so each pass starts from an
    // empty folder and a fresh copy.
    for (const std::string& leaf : Leaves()) std::filesystem::remove(folder_ + "/" + leaf);
    std::filesystem::copy_file(std::string(DATA_FIXTURES) + "/people.dbf", folder_ + "/people.dbf");
    AddTag("people", "NAME", 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ExitAtRename(killAt);
      TableStructure s(db_, "people", 1);
      // The child must not use ASSERT, which would return into the test runner's copy of the
      // process. It reports a failed start by exit code, and _exit skips the clean-up that belongs
      // to the parent.
      if (s.Load() != 0 || !s.AddField("BORN", 'D', 8, 0)) _exit(1);
      // The tag on AGE gives the new index two tags against the old one's single tag, which lets
      // the parent tell which index it found.
      s.SetFieldIndex(1, 1);
      s.Save();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that died from a signal or could not prepare the restructure ends the test here,
    // before its files are judged.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The open finishes the swap; then the files are read from outside.
    EXPECT_EQ(Seek("people", "NAME", "BOB"), 2u) << killAt;
    const std::string read = Read("people.dbf");
    // Each whole output is compared, so a mixture of old fields and new records matches neither
    // text and fails.
    const bool newKind = read == newTable;
    EXPECT_TRUE(newKind || read == oldTable) << killAt << ": " << read;
    EXPECT_EQ(Seek("people", "AGE", "42") != 0 || newKind, newKind) << killAt;
    TableStructure tags(db_, "people", 1);
    ASSERT_EQ(tags.Load(), 0);
    // The index must be of the same kind as the table: two tags beside the new structure, one
    // beside the old.
    EXPECT_EQ(tags.Indexes().size(), newKind ? 2u : 1u) << killAt;
    for (const std::string& leaf : Leaves()) EXPECT_NE(leaf.substr(0, 3), "ZQV") << leaf << " at " << killAt;
    // By now the table has been opened again, and the swap's .jns file must no longer be there.
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/people.dbf.jns")) << killAt;
  }
}

}  // namespace
}  // namespace vorn::data
