// Work areas over the table driver: a table opened in an area is what the
// interpreter's names, field reads and assignments reach.
#include "data/workarea/work_areas.h"

#include "data/objects/field_object.h"
#include "data/objects/update_set_object.h"
#include "data/workarea/commands/copy_commands.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/fenwa_driver.h"
#include "data_fixture.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/objects/file_streams.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn::data {
namespace {

class WorkAreasTest : public ProgramDataTest {
 protected:
  static void Use(int area, const char16_t* name, uint16_t flags = kOpenExclusive) {
    TableOpenRequest request;
    request.tableName = name;
    request.tableKind = 1;
    UseTable(area, request, flags);
  }
};

TEST_F(WorkAreasTest, QelReadsAndAssignsTheFieldsOfTheSelectedArea) {
  Start();
  Use(0, u"people.dbf");
  EXPECT_EQ(Run(u"? name, age"), u"\nANN         31");
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(0);
  ASSERT_NE(driver, nullptr);
  driver->Skip(1, 0);
  EXPECT_EQ(Run(u"? people->name"), u"\nBOB       ");
  TestValue age(int32_t{43});
  WorkAreas().AssignField(*driver->FieldCellAt(1), age);
  EXPECT_EQ(Run(u"? age + 1"), u"\n        44");
  EXPECT_EQ(WorkAreas().AliasWorkArea(static_cast<uint16_t>(NameTableFind(u"PEOPLE"))), 0);
  CloseWorkArea(0);
  EXPECT_EQ(WorkAreas().DriverHandle(0), -1);
  EXPECT_EQ(CFenwaDriver::LiveCount(), 0);
}

TEST_F(WorkAreasTest, TheRoadLeavesATablePythonReads) {
  Start();
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  for (const char16_t* line : {u"USE people", u"GO BOTTOM", u"APPEND BLANK", u"REPLACE name WITH \"DEE\", age WITH 19",
                               u"USE"})
    Run(line);
  EXPECT_EQ(RunPython("people.dbf", "t = dbfread.DBF(path)\nfor r in t:\n  print(r['NAME'], r['AGE'])\nprint(len(t))"),
            "ANN 31\nBOB 42\nCID 27\nDEE 19\n4\n");
  // The header's last update is today's date.
  const std::vector<uint8_t> bytes = Bytes("people.dbf");
  int16_t year = 0;
  uint16_t month = 0, day = 0;
  vxe::DateDecode(vxe::Today(), month, day, year);
  EXPECT_EQ(bytes[1], year - 1900);
  EXPECT_EQ(bytes[2], month);
  EXPECT_EQ(bytes[3], day);
}

// COPY TO moves whole records when the fields keep the source's order, a
// field map for another order, and builds records value by value for
// calculated fields and fields of other work areas; the record path's own
// driver is gone afterwards.
TEST_F(WorkAreasTest, CopyToTakesThePathItsFieldListAllows) {
  Start();
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  const CopyPathCounts before = CopyPaths();
  struct Case {
    const char16_t* command;
    int batch, fieldMap, record;
  } cases[] = {
      {u"COPY TO a", 1, 0, 0},
      {u"COPY TO b RECORD 3", 1, 0, 0},
      {u"COPY TO c FIELDS name, age", 1, 0, 0},
      {u"COPY TO d FIELDS age, name", 0, 1, 0},
      {u"COPY TO e FIELDS age", 1, 0, 0},
      {u"COPY TO f FIELDS age, people2->name", 0, 0, 1},
  };
  Run(u"SET TALK OFF");
  Run(u"USE people");
  std::filesystem::copy_file("people.dbf", "people2.dbf");
  Run(u"USE people2 IN 2");
  CopyPathCounts expected = before;
  for (const Case& c : cases) {
    Run(c.command);
    expected.batch += c.batch, expected.fieldMap += c.fieldMap, expected.record += c.record;
    EXPECT_EQ(CopyPaths().batch, expected.batch) << ToUtf8(c.command);
    EXPECT_EQ(CopyPaths().fieldMap, expected.fieldMap) << ToUtf8(c.command);
    EXPECT_EQ(CopyPaths().record, expected.record) << ToUtf8(c.command);
  }
  Run(u"SET FIELDS TO name, twice = age * 2");
  Run(u"COPY TO g");
  EXPECT_EQ(CopyPaths().record, expected.record + 1);
  Run(u"CLOSE ALL");
  EXPECT_EQ(CFenwaDriver::LiveCount(), 0);
  EXPECT_EQ(RunPython("g.dbf", "t = dbfread.DBF(path)\nprint([(f.name, f.type, f.length) for f in t.fields])\n"
                               "for r in t:\n  print(r['NAME'], r['TWICE'])"),
            "[('NAME', 'C', 10), ('TWICE', 'N', 20)]\nANN 62\nBOB 84\nCID 54\n");
}

TEST_F(WorkAreasTest, AFailedUseLeavesTheAreaClosed) {
  Start();
  std::u16string argument;
  EXPECT_EQ(RaisedError([] { Use(3, u"nosuch"); }, &argument), 30u);
  EXPECT_EQ(argument, u"nosuch");
  EXPECT_EQ(WorkAreas().DriverHandle(3), -1);
  EXPECT_EQ(CurrentWorkAreaSet().FirstFreeArea(), 0);
  Use(0, u"people.dbf", 0);
  Use(1, u"people.dbf", 0);  // another area: the alias is taken, so "_2"
  EXPECT_EQ(CurrentWorkAreaSet().DriverOf(1)->Alias(), u"_2");
  EXPECT_EQ(CurrentWorkAreaSet().FirstFreeArea(), 2);
}


// A frame whose file dialog keeps what it was asked and answers cancel.
struct DialogRecorder : testing::TestApplication {
  std::vector<FileDialogRequest> asked;
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer&) override {
    asked.push_back(request);
    return false;
  }
};

TEST_F(WorkAreasTest, FreeAreasSelectionAndAliasTexts) {
  Start();
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (int area = 0; area < 3; ++area) set.SetDriver(area, 500 + area);  // stand-in handles: used
  EXPECT_EQ(FindFreeWorkArea(false, -1), 3);
  EXPECT_EQ(FindFreeWorkArea(false, 3), 4);  // the excluded number counts as used
  for (int area = 0; area < 224; ++area) set.SetDriver(area, 500 + area);
  EXPECT_EQ(FindFreeWorkArea(false, -1), 0xFFFF);  // area 224 is handed out only by number
  EXPECT_EQ(RaisedError([] { FindFreeWorkArea(true, -1); }), 209u);
  EXPECT_EQ(WorkAreas().FirstFreeWorkArea(), -1);  // SELECT() answers 0
  for (int area = 0; area < 224; ++area) set.SetDriver(area, -1);

  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { set.Select(227); }, &argument), 157u);
  EXPECT_EQ(argument, u"DbSelect");
  set.Select(226);  // the internal work area
  EXPECT_EQ(set.Selected(), 226);
  set.Select(0);
  EXPECT_EQ(RaisedError([] { GetTableDriver(4); }, &argument), 34u);
  EXPECT_EQ(argument, u"  5");

  EXPECT_EQ(QuoteAliasName(u"PEOPLE"), u"PEOPLE");
  EXPECT_EQ(QuoteAliasName(u"MY TABLE"), u":MY TABLE:");
  EXPECT_EQ(QuoteText(u"a b"), u"\"a b\"");
  EXPECT_TRUE(IsPlainName(u"~tmp"));
  EXPECT_TRUE(IsPlainName(u"a.b_1"));
  EXPECT_FALSE(IsPlainName(u"1abc"));
  EXPECT_FALSE(IsPlainName(u""));
}

TEST_F(WorkAreasTest, TableNamesTheirTypeAndTheFileDialog) {
  Start();
  DialogRecorder frame;
  RegisterApplicationServices(&frame);
  struct Restore {
    ~Restore() { RegisterApplicationServices(nullptr); }
  } restore;
  TableOpenRequest request;
  request.tableKind = 1;
  ASSERT_TRUE(SettleTableName(u"sales.db", false, request, 20598));
  EXPECT_EQ(request.tableKind, 2);  // the extension decides, whatever was asked
  request.tableKind = 5;
  ASSERT_TRUE(SettleTableName(u"sales.dbf", false, request, 20598));
  EXPECT_EQ(request.tableKind, 5);
  request.tableKind = 1;
  ASSERT_TRUE(SettleTableName(u"people", false, request, 20598));
  EXPECT_EQ(request.tableKind, 1);
  EXPECT_EQ(request.tableName, u"people");

  EXPECT_FALSE(SettleTableName(u"?", false, request, 20598));
  EXPECT_FALSE(SettleTableName(u"", true, request, 20598));
  EXPECT_FALSE(SettleTableName(u"data\\p*", false, request, 20598));
  ASSERT_EQ(frame.asked.size(), 3u);
  EXPECT_EQ(frame.asked[0].pattern, u"*.dbf");
  EXPECT_EQ(frame.asked[1].pattern, u"*.dbf");
  EXPECT_EQ(frame.asked[2].pattern, u"data\\p*.dbf");
  EXPECT_EQ(frame.asked[0].options, 2u);

  // A prefix names a database of the engine's configuration; the table part
  // left empty asks in that database.
  const std::string config = Path("vxe.cfg");
  std::ofstream(config) << "[DATABASES/SALES/DB OPEN]\nTYPE = STANDARD\nPATH = " << folder_ << "\n";
  ASSERT_EQ(vxe::LoadConfiguration(config), 0);
  EXPECT_FALSE(SettleTableName(u":sales:", false, request, 20598));
  ASSERT_EQ(frame.asked.size(), 4u);
  EXPECT_EQ(frame.asked[3].pattern, u"*.dbf");
  EXPECT_EQ(frame.asked[3].options, 6u);
  ASSERT_TRUE(SettleTableName(u":sales:\"my people.dbf\"", false, request, 20598));
  EXPECT_EQ(request.tableName, u"my people.dbf");
  EXPECT_EQ(request.databaseName, u"sales");
  ASSERT_TRUE(CurrentWorkAreaSet().LookupDatabaseName(u"SALES"));
  ASSERT_EQ(vxe::LoadConfiguration(""), 0);
}

TEST_F(WorkAreasTest, TheAutoincrementFieldOfALevelSevenTableIsReadOnly) {
  Start();
  MakeTable("counted.dbf", 7, {TableField("ID", vxe::kNativeAutoInc, 10), TableField("NAME", vxe::kNativeChar, 10)});
  Use(0, u"counted.dbf");
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(0);
  ASSERT_NE(driver, nullptr);
  driver->AppendRecord(0);
  TestValue five(int32_t{5});
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { driver->StoreValueInField(*driver->FieldCellAt(0), five); }, &argument), 286u);
  EXPECT_EQ(argument, u"COUNTED->ID");
  CloseWorkArea(0);
}

TEST_F(WorkAreasTest, TheSameTableIsTheSameFileNotTheSameNameInAnotherCase) {
  Start();
  std::filesystem::copy_file(Path("people.dbf"), Path("PEOPLE.DBF"));
  Use(0, u"people.dbf");
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(0);
  ASSERT_NE(driver, nullptr);
  TableOpenRequest request;
  request.tableKind = 1;
  for (const char16_t* name : {u"people", u"people.dbf", u"./people.dbf"}) {
    request.tableName = name;
    EXPECT_TRUE(driver->IsSameTable(request, false)) << std::string(name, name + 4);
    EXPECT_TRUE(driver->IsSameTable(request, true));
  }
  request.tableName = u"PEOPLE.DBF";  // another file on this system
  EXPECT_FALSE(driver->IsSameTable(request, false));
  request.tableName = u"nosuch";
  EXPECT_FALSE(driver->IsSameTable(request, false));
  CloseWorkArea(0);
}

// Switching data sessions: a set held by a use keeps its selected area, SET
// settings and tables while another is current and gets them back; a set
// nobody holds is discarded, its tables closed, when another takes over.
TEST_F(WorkAreasTest, SessionSwitchesKeepHeldSetsAndDiscardUnheldOnes) {
  Start();
  Use(0, u"people.dbf");
  Run(u"SELECT 5");
  Run(u"SET DECIMALS TO 4");
  const int first = NewSessionSlot();
  EXPECT_EQ(first, 1);
  CreateSessionForSlot(first);
  EXPECT_EQ(NewSessionSlot(), 2);
  AddRefWorkAreaSet(first);
  EXPECT_EQ(ActivateWorkAreaSet(first), 0);
  EXPECT_EQ(CurrentSessionSlot(), first);
  EXPECT_EQ(Run(u"? SELECT(), WORKAREA(), SET(\"DECIMALS\")"), u"\n         1          1          2");
  std::filesystem::copy_file(folder_ + "/people.dbf", folder_ + "/crew.dbf");
  const std::u16string crew = CurrentToWide(folder_ + "/crew.dbf");
  Use(2, crew.c_str());
  Run(u"SELECT 3");
  Run(u"SET DECIMALS TO 3");
  EXPECT_EQ(ActivateWorkAreaSet(0), first);
  EXPECT_EQ(Run(u"? WORKAREA(), ALIAS(1), SET(\"DECIMALS\")"), u"\n         5 PEOPLE          4");
  ASSERT_TRUE(HasOwnWorkAreaSet(first));
  ActivateWorkAreaSet(first);
  EXPECT_EQ(Run(u"? WORKAREA(), ALIAS(), SET(\"DECIMALS\")"), u"\n         3 CREW          3");
  // The last use given back while the set is current: slot 0 takes over and
  // the set goes with its table.
  ReleaseWorkAreaSet(first, true);
  EXPECT_EQ(CurrentSessionSlot(), 0);
  EXPECT_FALSE(HasOwnWorkAreaSet(first));
  EXPECT_EQ(CFenwaDriver::LiveCount(), 1);
  // Activating a slot without a session of its own activates slot 0 itself.
  EXPECT_EQ(&GetWorkAreaSetOf(first), &GetWorkAreaSetOf(0));
  ActivateWorkAreaSet(first);
  EXPECT_EQ(CurrentSessionSlot(), 0);
  Run(u"SET DECIMALS TO 2");
}

}  // namespace
}  // namespace vorn::data

namespace vorn::data {
namespace {

TEST_F(WorkAreasTest, ACalculatedItemOfSetFieldsHasAFieldObjectThatReadsItsWorkArea) {
  Start();
  Run(u"USE people");
  Run(u"SET FIELDS TO name, twice = age * 2, label = TRIM(name) + '!'");
  const auto& list = CurrentWorkAreaSet().FieldList();
  ASSERT_EQ(list.size(), 3u);
  const auto twice = CurrentWorkAreaSet().CalculatedFieldOf(list[1]);
  const auto label = CurrentWorkAreaSet().CalculatedFieldOf(list[2]);
  ASSERT_TRUE(twice && twice->fieldObject && label && label->fieldObject);
  CFieldProps* field = FieldOfObject(twice->fieldObject);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->kind, kFieldWorkAreaRef);
  EXPECT_EQ(field->fieldName, u"TWICE");
  EXPECT_EQ(field->decimalLength, 2);
  EXPECT_EQ(FieldOfObject(label->fieldObject)->length, 4) << "the display width of ANN!";
  auto valueOf = [](CFieldProps* f) {
    CVar v{};
    f->GetValue(v, false);
    const double n = v.Is(kFlagFloating) ? v.Num() : v.Int();
    v.Release();
    return n;
  };
  EXPECT_EQ(valueOf(field), 62);
  Run(u"SKIP");
  EXPECT_EQ(valueOf(field), 84);
  // The item reads only.
  TestValue five(int32_t{5});
  EXPECT_EQ(RaisedError([&] { field->SetValue(five, false); }), 286u);
  // With its table closed it reads null, and a write finds no row.
  twice->fieldObject->AddRef();
  ISupports* kept = twice->fieldObject;
  Run(u"USE");
  CVar v{};
  field->GetValue(v, false);
  EXPECT_EQ(v.type, kTypeNull);
  EXPECT_EQ(RaisedError([&] { field->SetValue(five, false); }), 220u);
  Run(u"CLEAR FIELDS");
  kept->Release();
  EXPECT_EQ(CFenwaDriver::LiveCount(), 0);
}

TEST_F(WorkAreasTest, AFieldObjectIsMadeOnlyForACalculatedWorkAreaReference) {
  Start();
  VarType plain{};
  plain.type = kTypeInteger;
  EXPECT_EQ(RaisedError([&] { FieldRefRowsetValue(plain, u"X"); }), 395u);
  VarType calculated{};
  calculated.type = kTypeCalculatedField;
  calculated.w[0] = 0xFFFF;
  EXPECT_EQ(RaisedError([&] { FieldRefRowsetValue(calculated, u"X"); }), 34u);
}

// The sort dialog's sort of an update set: its source Rowset's records by
// the fields given (descending, case-insensitive) into its destination
// table; a source that is no Rowset or a destination that is no text is refused.
TEST_F(WorkAreasTest, AnUpdateSetSortsItsRowsetIntoANewTable) {
  Start();
  Run(u"u = NEW UpdateSet()");
  Run(u"q = NEW Query(\"select * from people\")");
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* value = EvaluateExpressionText(u"u", work.data());
  ASSERT_TRUE(value && value->type == kTypeObject);
  ISupports* u = value->GetObject();
  EXPECT_EQ(RaisedError([&] { UpdateSetSort(u, {{0, 1}}); }), 379u);  // source still a text
  Run(u"u.source = q.rowset");
  EXPECT_EQ(RaisedError([&] { UpdateSetSort(u, {{0, 1}}); }), 380u);  // nor a destination name: ""
  Run(u"u.destination = 5");
  EXPECT_EQ(RaisedError([&] { UpdateSetSort(u, {{0, 1}}); }), 380u);
  Run(u"u.destination = \"byage\"");
  UpdateSetSort(u, {{1, 1}});  // AGE descending
  Run(u"USE byage");
  EXPECT_EQ(Run(u"LIST OFF"), u"\n BOB         42 \n ANN         31 \n CID         27 \n");
  Run(u"USE");
  Run(u"u.destination = \":nosuch:byname\"");  // the prefix is passed over
  UpdateSetSort(u, {{2, 0}});
  Run(u"USE byname");
  EXPECT_EQ(Run(u"LIST OFF name"), u"\n ANN        \n BOB        \n CID        \n");
  Run(u"USE");
  Run(u"RELEASE ALL");
}

// A memo field of a real table opened as a stream: its text read, rewritten
// through a safe save and read again by the table commands once the record
// is posted; a stream of the empty memo of another record starts empty.
TEST_F(WorkAreasTest, AMemoStreamReadsAndRewritesTheMemoOfARealTable) {
  Start();
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  for (const char16_t* line : {u"CREATE TABLE notes (id CHAR(3), body BLOB(10,1))", u"USE notes EXCLUSIVE",
                               u"APPEND BLANK", u"REPLACE id WITH \"one\", body WITH \"old text\"", u"APPEND BLANK",
                               u"GO 1"})
    Run(line);
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(0);
  ASSERT_NE(driver, nullptr);
  VarType* body = driver->FieldCellAt(1);
  ASSERT_NE(body, nullptr);
  auto readAll = [](CMemoFileStream& s) {
    std::u16string text;
    char16_t buffer[4];
    for (uint32_t n; (n = s.ReadText(buffer, 4)) != 0;) text.append(buffer, n);
    return text;
  };
  {
    CMemoFileStream stream;
    FileException error;
    ASSERT_TRUE(stream.OpenOnField(body, kModeReadWrite, &error));
    EXPECT_EQ(stream.GetLength(), 8u);
    EXPECT_EQ(readAll(stream), u"old text");
    EXPECT_TRUE(stream.AtEnd());
    stream.BeginSafeSave();
    const std::u16string text = u"caf\u00e9 au lait, a longer text";
    EXPECT_EQ(stream.WriteText(text.data(), static_cast<uint32_t>(text.size())), text.size());
    stream.CommitSafeSave(false);
    stream.SeekToBegin();
    EXPECT_EQ(readAll(stream), text);
  }
  Run(u"GO 2");
  EXPECT_EQ(Run(u"? LEN(body)"), u"\n         0");
  Run(u"GO 1");
  EXPECT_EQ(Run(u"? body"), u"\ncaf\u00e9 au lait, a longer text");
  Run(u"GO 2");
  {
    CMemoFileStream stream;
    FileException error;
    ASSERT_TRUE(stream.OpenOnField(body, kModeReadWrite, &error));
    EXPECT_EQ(readAll(stream), u"");
    stream.Write("xy", 2);
  }
  Run(u"USE");
  Run(u"USE notes");
  EXPECT_EQ(Run(u"? body"), u"\ncaf\u00e9 au lait, a longer text");
  Run(u"SKIP");
  EXPECT_EQ(Run(u"? body"), u"\nxy");
  // A value stream on the memo field reads the current record's text and
  // stores what it writes over it back into the field.
  {
    Run(u"GO 1");
    CVarFileStream stream;
    stream.Attach(AsCVar(CurrentWorkAreaSet().DriverOf(0)->FieldCellAt(1)));
    char16_t buffer[8];
    ASSERT_EQ(stream.ReadText(buffer, 4), 4u);
    EXPECT_EQ(std::u16string(buffer, 4), u"caf\u00e9");
    stream.SeekToBegin();
    EXPECT_EQ(stream.WriteText(u"Tea", 3), 3u);
  }
  EXPECT_EQ(Run(u"? body"), u"\nTea\u00e9 au lait, a longer text");
  Run(u"USE");
  // A field that holds no memo is refused as a file.
  Run(u"USE people");
  CMemoFileStream stream;
  FileException error;
  EXPECT_FALSE(stream.OpenOnField(CurrentWorkAreaSet().DriverOf(0)->FieldCellAt(0), kModeRead, &error));
  Run(u"USE");
}

}  // namespace
}  // namespace vorn::data
