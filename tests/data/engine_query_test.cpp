// The engine statement behind a local Query (a live answer's cursor takes
// the update mode updateWhere asks for) and the default-database routines.
#include "data/engine/vxe_query.h"

#include "data/engine/data_layer.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_engine.h"

#include "data/engine/vxe_rowset.h"
#include "data/objects/query_object.h"
#include "data/objects/object_array.h"
#include "data/objects/sql_text.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/objects/property_bag.h"
#include "tests/data/data_fixture.h"
#include "vxe/cursor.h"

namespace vorn::data {
namespace {

using EngineQueryTest = DataLayerTest;

TEST_F(EngineQueryTest, UpdateWhereSetsTheAnswerCursorsUpdateMode) {
  Start();
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  query.SetSql(u"select * from people where age > 30");
  const struct {
    int32_t updateWhere;
    int64_t mode;
  } cases[] = {{0, 0}, {1, 2}, {2, 1}};
  for (const auto& c : cases) {
    query.updateWhere = c.updateWhere;
    query.SetActive(true);
    ASSERT_TRUE(query.active);
    vxe::PropValue mode;
    ASSERT_EQ(vxe::GetCursorProp(query.Rowset().handle, vxe::kCursorUpdateMode, mode), 0);
    EXPECT_EQ(std::get<int64_t>(mode), c.mode) << c.updateWhere;
    query.SetActive(false);
  }
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

// The first field of the first row of a query's answer, as a number.
double FirstNumber(CQuery& query) {
  vxe::CursorHandle c = query.Rowset().handle;
  vxe::CursorProps props;
  vxe::GetCursorProps(c, props);
  std::vector<uint8_t> record(props.recordSize);
  vxe::SetToBegin(c);
  if (vxe::GetNext(c, false, record.data(), nullptr) != 0) return -1;
  vxe::FieldValue v;
  bool blank = false;
  vxe::GetField(c, 1, record.data(), v, blank);
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  return -2;
}

TEST_F(EngineQueryTest, TextParametersOfAnyLengthAreBoundWholeAndTheStatementStaysWithParameters) {
  Start();
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  query.SetSql(u"select length(:t) as n from people where age = 31");
  auto* index = static_cast<IIndex*>(query.Params()->QueryInterface(kIidIndex));
  for (size_t length : {size_t{255}, size_t{256}, size_t{4000}}) {
    TestValue key(u"t"), text(std::u16string(length, u'x').c_str());
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    ASSERT_TRUE(index->IndexIdOfKey(1, keys, &id, 8));
    index->IndexPutValue(id, text);
    query.SetActive(true);
    EXPECT_EQ(FirstNumber(query), static_cast<double>(length));
    EXPECT_NE(query.handle, 0) << "kept for the next execution";
    query.SetActive(false);
  }
  query.SetSql(u"select count(*) as n from people");
  query.SetActive(true);
  EXPECT_EQ(FirstNumber(query), 3.0);
  EXPECT_EQ(query.handle, 0) << "released after the execution";
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, DefaultQueriesQuoteTheirTableAndPackTablesOfTheDefaultDatabase) {
  Start();
  ISupports* object = CreateDefaultQuery(u"people", false, false, u"where age > 30");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(QueryOfObject(object)->sql, u"select * from people where age > 30");
  EXPECT_EQ(QueryOfObject(object)->Rowset().Native()->CountRecords(), 2);
  object->Release();
  // A name that is no plain identifier is quoted, its own quote doubled: it
  // stays one name, which no table has.
  const char16_t* hostile = u"people\" where \"1\"=\"1";
  EXPECT_EQ(CreateDefaultQuery(hostile, false, true), nullptr);
  EXPECT_NE(RaisedError([&] { CreateDefaultQuery(hostile, false, false); }), 0u);
  EXPECT_EQ(QuotedSqlName(u"a\"b c"), u"\"a\"\"b c\"");
  EXPECT_EQ(OpenCursorCount(), 0);
  // packTable of the default database.
  vxe::CursorHandle c = 0;
  vxe::OpenTableArgs args;
  args.name = "people.dbf";
  ASSERT_EQ(vxe::OpenTable(Database()->handle, args, c), 0);
  ASSERT_EQ(vxe::SetToBegin(c), 0);
  ASSERT_EQ(vxe::GetNext(c, true, nullptr, nullptr), 0);
  ASSERT_EQ(vxe::Delete(c), 0);
  ASSERT_EQ(vxe::CloseCursor(c), 0);
  EXPECT_TRUE(PackTableInDefaultDatabase(u"people"));
  EXPECT_EQ(RunPython("people.dbf", "print(len(dbfread.DBF(path)))"), "2\n");
}

}  // namespace
}  // namespace vorn::data

namespace vorn::data {
namespace {

// A member of a language object set to another object (or null).
void SetObjectMember(ISupports* object, std::u16string_view member, ISupports* value) {
  CVar cell;
  cell.MakeEmpty();
  if (value) cell.SetObject(value);
  else cell.SetFixedString(kTypeNullObject, 0);
  ASSERT_TRUE(SetMemberByName(object, member, cell));
  cell.Release();
}

ISupports* OpenPeopleQuery(CDatabase* database) {
  ISupports* object = NewQueryObject(database, kQueryPlain);
  QueryOfObject(object)->SetSql(u"select * from people");
  QueryOfObject(object)->SetActive(true);
  return object;
}

TEST_F(EngineQueryTest, AQueryStateComesBackOverTheSameStatementOnly) {
  Start();
  ISupports* object = OpenPeopleQuery(Database());
  CQuery& query = *QueryOfObject(object);
  CRowset& rowset = query.Rowset();
  rowset.First();
  rowset.Next();
  ISupports* state = query.SaveState();
  rowset.Last();
  EXPECT_EQ(rowset.Native()->RecordNumber(), 3);
  EXPECT_TRUE(query.RestoreState(state));
  EXPECT_EQ(rowset.Native()->RecordNumber(), 2);
  EXPECT_FALSE(query.RestoreState(nullptr));
  EXPECT_FALSE(query.RestoreState(object)) << "no saved state";
  // Another statement's rows are not the saved one's.
  query.SetSql(u"select * from people where age > 0");
  ASSERT_TRUE(query.active);
  EXPECT_FALSE(query.RestoreState(state));
  state->Release();
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, TheDependencyKeyFollowsMastersAndLookupsAndEndsInACircle) {
  Start();
  ISupports* first = OpenPeopleQuery(Database());
  ISupports* second = OpenPeopleQuery(Database());
  ISupports* third = OpenPeopleQuery(Database());
  CQuery& q1 = *QueryOfObject(first);
  CQuery& q2 = *QueryOfObject(second);
  CQuery& q3 = *QueryOfObject(third);
  EXPECT_EQ(q1.DependencyKey(), -100);
  SetObjectMember(second, u"masterSource", first);
  EXPECT_EQ(q2.DependencyKey(), -99);
  auto nameField = [](CQuery& q) { return ObjectArrayOf(q.Rowset().fields)->ItemAt(0); };
  SetObjectMember(nameField(q3), u"lookupRowset", q2.RowsetObject());
  EXPECT_EQ(q3.DependencyKey(), -98);
  // A lookup back to the first query closes a circle: the walk ends there.
  SetObjectMember(nameField(q1), u"lookupRowset", q3.RowsetObject());
  EXPECT_EQ(q1.DependencyKey(), -97);
  // The objects linked to the first rowset: the query that follows it.
  std::vector<ISupports*> linked;
  q1.Rowset().CollectLinkedObjects(linked);
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(QueryOfObject(linked[0]), &q2);
  // The details of a chain, at every depth.
  q2.Rowset().SetMasterRowset(&q1.Rowset());
  q3.Rowset().SetMasterRowset(&q2.Rowset());
  std::vector<CRowset*> details;
  q1.Rowset().CollectDetails(details);
  EXPECT_EQ(details, (std::vector<CRowset*>{&q2.Rowset(), &q3.Rowset()}));
  q3.Rowset().SetMasterRowset(nullptr);
  q2.Rowset().SetMasterRowset(nullptr);
  SetObjectMember(nameField(q1), u"lookupRowset", nullptr);
  SetObjectMember(nameField(q3), u"lookupRowset", nullptr);
  for (ISupports* object : {third, second, first}) object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, TheEngineMakesStatementsAndTableDriversOfNoWorkArea) {
  Start();
  ISupports* statement = VxeEngine()->CreateObject(u"Query");
  ASSERT_NE(statement, nullptr);
  EXPECT_NE(statement->QueryInterface(kIidQueryNative), nullptr);
  EXPECT_NE(SqlStatementOf(statement), nullptr);
  statement->Release();
  ISupports* driver = VxeEngine()->CreateObject(u"workarea");
  ASSERT_NE(driver, nullptr);
  EXPECT_NE(driver->QueryInterface(kIidTableDriver), nullptr);
  driver->Release();
  EXPECT_EQ(VxeEngine()->CreateObject(u"Nothing"), nullptr);
}

TEST_F(EngineQueryTest, AnAnswerFieldNamesTheTableItComesFrom) {
  Start();
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  query.SetSql(u"select name, age * 2 as twice from people where age > 30 order by name");
  std::u16string table = u"kept";
  EXPECT_TRUE(query.GetBaseTable(u"NAME", table));
  EXPECT_EQ(table, u"people");
  EXPECT_TRUE(query.GetBaseTable(u"twice", table));
  EXPECT_EQ(table, u"");
  EXPECT_EQ(query.handle, 0) << "prepared for the question only";
  query.SetSql(u"select nonsense from");
  EXPECT_FALSE(query.GetBaseTable(u"NAME", table));
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, AnSqlFileInASourceAliasFolderIsNamedInTheAliasForm) {
  Start();
  std::filesystem::create_directory(Path("sub"));
  std::ofstream(Path("sub/older.sql")) << "select * from people where age > 30\r\n";
  InitSettingsFileName(CurrentToWide(Path("VORN.INI")));
  SetSourceAliasPath(u"queries", CurrentToWide(Path("sub")));
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  const std::u16string statement = u"select * from people where age > 30";
  query.SetSql(u"@" + CurrentToWide(Path("sub/older.sql")));
  EXPECT_EQ(query.sql, u"@:queries:older.sql");
  EXPECT_EQ(query.loadedSql, statement);
  query.SetSql(u"@:queries:older");
  EXPECT_EQ(query.sql, u"@:queries:older");
  EXPECT_EQ(query.loadedSql, statement);
  // A name without a folder stays as written.
  query.SetSql(u"@people");
  EXPECT_EQ(query.sql, u"@people");
  SetSourceAliasPath(u"queries", std::nullopt);
  InitSettingsFileName(u"");
  object->Release();
}

TEST_F(EngineQueryTest, AQueryRewritesItsOwnStatement) {
  Start();
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  query.SetSql(u"select * from people where age > 30");
  query.SetActive(true);
  bool changed = false;
  EXPECT_EQ(query.SetOrderBy({u"name desc"}, changed), 1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(query.sql, u"select * from people where age > 30 ORDER BY name DESC");
  EXPECT_TRUE(query.active);
  EXPECT_EQ(query.Rowset().Native()->CountRecords(), 2);
  const int32_t handle = query.handle;
  // The same items (case and blanks aside): no reopen.
  EXPECT_EQ(query.SetOrderBy({u"  NAME   DESC"}, changed), 1);
  EXPECT_FALSE(changed);
  EXPECT_EQ(query.handle, handle);
  EXPECT_EQ(query.SetOrderBy({}, changed), 0);
  // A field no table of the statement has stays as given; the reopen fails
  // and the previous statement comes back, open.
  changed = false;
  EXPECT_EQ(query.SetOrderBy({u"no such field"}, changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_EQ(query.sql, u"select * from people where age > 30 ORDER BY name DESC");
  EXPECT_TRUE(query.active);
  EXPECT_EQ(query.QualifyOrderField(u"age", u"select * from people ORDER BY "), u"age");
  EXPECT_EQ(query.QualifyOrderField(u"x y", u"select * from people ORDER BY "), u"x y");
  EXPECT_FALSE(query.active) << "a trial preparation closes the query";
  EXPECT_EQ(OpenCursorCount(), 0);
  query.SetActive(true);
  // WHERE: the old condition in parentheses, AND, the new one; before ORDER BY.
  EXPECT_EQ(query.AddWhereCondition(u"age < 40"), 1);
  EXPECT_EQ(query.sql, u"select * from people WHERE (age > 30) AND age < 40 ORDER BY name DESC");
  EXPECT_TRUE(query.active);
  EXPECT_EQ(query.Rowset().Native()->CountRecords(), 1);
  EXPECT_EQ(query.AddWhereCondition(u"  "), 0);
  EXPECT_EQ(query.AddWhereCondition(u"nonsense ="), 0);
  EXPECT_EQ(query.sql, u"select * from people WHERE (age > 30) AND age < 40 ORDER BY name DESC");
  EXPECT_TRUE(query.active);
  query.SetActive(false);
  EXPECT_EQ(query.MakeDeleteStatement(u"name = 'ANN'"), 1);
  EXPECT_EQ(query.sql, u"DELETE from people WHERE ((age > 30) AND age < 40) AND name = 'ANN'");
  query.SetSql(u"select * from people a, people b");
  EXPECT_EQ(query.MakeDeleteStatement(u"x = 1"), 0);
  EXPECT_EQ(query.sql, u"select * from people a, people b");
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, AQuietStatementFailureIsRecordedAndLeavesWithCode16) {
  Start();
  // Through the Database's statement execution: the call returns, the error stays recorded.
  ExecuteSqlThroughQuery(*Database(), u"select nonsense from", kQueryPlain, nullptr, kQueryQuiet, -1);
  EXPECT_NE(LastEngineError(), 0);
  KeepEngineResult(0);
  EXPECT_NE(RaisedError([&] { ExecuteSqlThroughQuery(*Database(), u"select nonsense from", kQueryPlain, nullptr, 0, -1); }),
            0u);
  // An open of a quiet query ends with the interpreter's code 16.
  ISupports* object = NewQueryObject(Database(), kQueryPlain);
  CQuery& query = *QueryOfObject(object);
  query.queryFlags = kQueryQuiet;
  query.SetSql(u"select * from nowhere");
  EXPECT_EQ(EndOfRunCode([&] { query.SetActive(true); }), Resumption::LeaveQuietly);
  EXPECT_FALSE(query.active);
  EXPECT_NE(LastEngineError(), 0);
  query.SetSql(u"select * from people");
  query.SetActive(true);
  EXPECT_EQ(query.Rowset().Native()->CountRecords(), 3);
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(EngineQueryTest, TheWorkAreaAliasIdKeepsItsNameWhenGivenNone) {
  Start();
  ISupports* object = NewQueryObject(Database(), kQueryEvaluated);
  CQuery& query = *QueryOfObject(object);
  EXPECT_EQ(query.WorkAreaAliasId(), -1);
  query.SetWorkAreaAliasId(5);
  query.SetWorkAreaAliasId(-1);
  query.SetWorkAreaAliasId(0xFFFF);
  EXPECT_EQ(query.WorkAreaAliasId(), 5);
  EXPECT_FALSE(query.ProducesRowset()) << "an embedded statement answers only into a work area";
  query.queryFlags = kQueryToWorkArea;
  EXPECT_TRUE(query.ProducesRowset());
  // A local database keeps no stored procedures.
  EXPECT_EQ(query.Count(u"procedureName"), 0);
  object->Release();
}

}  // namespace
}  // namespace vorn::data

namespace vorn::data {
namespace {

using QueryFieldsTest = ProgramDataTest;

// A level-7 table's validity checks and its field attributes reach the
// Field objects of any rowset over it, not only a TableDef's: required,
// minimum, maximum and default as values, and a lookupSQL attribute opens
// the field's lookup (kept, not opened twice, across a requery).
TEST_F(QueryFieldsTest, ALevelSevenTablesChecksAndLookupAttributeReachTheRowsetsFields) {
  Start();
  Run(u"CREATE TABLE kinds (code CHAR(1), label CHAR(6))");
  Run(u"INSERT INTO kinds (code, label) VALUES ('a', 'adult')");
  vxe::TableDesc t;
  t.name = "checked";
  t.level = 7;
  t.fields = {TableField("NAME", vxe::kNativeChar, 8), TableField("AGE", vxe::kNativeNumeric, 3),
              TableField("KIND", vxe::kNativeChar, 1)};
  vxe::FieldCheck name, age;
  name.field = 1;
  name.required = true;
  name.defaultValue = "nobody  ";
  age.field = 2;
  age.minimum = "  1";
  age.maximum = "120";
  t.checks = {name, age};
  t.options = {{"XBFLDATTRIB", "KIND:caption=Kind;lookupSQL=select code, label from kinds"}};
  ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  Run(u"INSERT INTO checked (name, age, kind) VALUES ('ANN', 31, 'a')");
  Run(u"q = NEW Query(\"select * from checked\")");
  Run(u"f = q.rowset.fields");
  EXPECT_EQ(Run(u"? f[\"NAME\"].required, f[\"NAME\"].default, f[\"AGE\"].required, f[\"AGE\"].minimum, "
                u"f[\"AGE\"].maximum"),
            u"\ntrue nobody false          1.00        120.00");
  EXPECT_EQ(Run(u"? f[\"KIND\"].lookupSQL, f[\"KIND\"].value"), u"\nselect code, label from kinds adult ");
  Run(u"k = f[\"KIND\"].lookupRowset");
  Run(u"q.requery()");
  EXPECT_EQ(Run(u"? f[\"KIND\"].lookupRowset == k, f[\"AGE\"].minimum, f[\"KIND\"].value"), u"\ntrue          1.00 adult ");
  // A table without checks: nothing required, no values.
  Run(u"p = NEW Query(\"select * from people\")");
  EXPECT_EQ(Run(u"? p.rowset.fields[\"AGE\"].required, TYPE(\"p.rowset.fields['AGE'].minimum\")"), u"\nfalse L");
  // A table definition keeps the lookup's text and opens nothing.
  Run(u"t = NEW TableDef()");
  Run(u"t.tableName = \"checked\"");
  Run(u"t.load()");
  EXPECT_EQ(Run(u"? t.fields[\"KIND\"].lookupSQL, t.fields[\"KIND\"].lookupRowset == null, t.fields[\"NAME\"].required"),
            u"\nselect code, label from kinds true true");
  Run(u"RELEASE q, p, f, k, t");
  EXPECT_EQ(OpenCursorCount(), 0);

  // A field that looks up its own table: the lookup's fields open none of theirs.
  t.name = "selfish";
  t.options = {{"XBFLDATTRIB", "KIND:lookupSQL=select * from selfish"}};
  ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  Run(u"INSERT INTO selfish (name, age, kind) VALUES ('e', 7, 'e')");
  Run(u"s = NEW Query(\"select * from selfish\")");
  EXPECT_EQ(Run(u"? s.rowset.fields[\"KIND\"].value, s.rowset.fields[\"KIND\"].lookupRowset.fields[1].lookupRowset == null"),
            u"\n         7 true");
  Run(u"RELEASE s");

  // A lookup attribute naming a table that is not there fails the open with
  // the engine's error, and the query stays closed with nothing left open.
  t.name = "unlooked";
  t.options = {{"XBFLDATTRIB", "KIND:lookupSQL=select code, label from nosuch"}};
  ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  Run(u"u = NEW Query()");
  Run(u"u.sql = \"select * from unlooked\"");
  EXPECT_EQ(RaisedError([&] { Run(u"u.active = .T."); }), 239u);
  EXPECT_EQ(Run(u"? u.active, u.rowset.state"), u"\nfalse          0");
  Run(u"RELEASE u");
  EXPECT_EQ(OpenCursorCount(), 0);
}

}  // namespace
}  // namespace vorn::data
