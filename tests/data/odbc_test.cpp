// The ODBC engine against the installed driver manager and the SQLite ODBC
// driver, over data-source files of the tests' own (never the machine's).
#include "data/engine/odbc/odbc_engine.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>

#include "data/engine/odbc/odbc_query.h"
#include "data/engine/odbc/odbc_row_source.h"
#include "data/engine/integrity.h"
#include "data/engine/table_def_save.h"
#include "data/engine/table_structure.h"
#include "data/engine/vxe_query.h"
#include "data/objects/app_databases.h"
#include "data/objects/database_names.h"
#include "data/objects/database_object.h"
#include "data/objects/parameter_object.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/table_def.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/sql_text.h"
#include "engine/objects/property_bag.h"
#include "tests/data/data_fixture.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::data {
namespace {

constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
constexpr const char* kSources[] = {"Zeta", "Alpha", "Mid"};

// The driver manager reads where its settings files are once a process, at
// its first use, and keeps what it read until the process ends. So the
// process has one settings folder, written before any test runs and never
// changed (removed at the end); each test starts its data sources'
// databases anew in it.
std::string& OdbcFolder() {
  static std::string folder;
  return folder;
}

std::string OdbcPath(const std::string& leaf) { return OdbcFolder() + "/" + leaf; }

const bool kOdbcSettingsWritten = [] {
  char pattern[] = "/tmp/vorn-odbc-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  OdbcFolder() = pattern;
  std::ofstream(OdbcPath("odbcinst.ini")) << "[SQLite3]\nDescription=SQLite3\nDriver=" << kDriver << "\n";
  std::ofstream ini(OdbcPath("user.ini"));
  for (const char* name : kSources)
    ini << "[" << name << "]\nDriver=SQLite3\nDatabase=" << OdbcPath(std::string(name) + ".db") << "\n\n";
  ini.close();
  setenv("ODBCSYSINI", OdbcFolder().c_str(), 1);
  setenv("ODBCINI", OdbcPath("user.ini").c_str(), 1);
  std::atexit([] { std::filesystem::remove_all(OdbcFolder()); });
  return true;
}();

class OdbcTest : public DataLayerTest {
 protected:
  void SetUp() override {
    DataLayerTest::SetUp();
    if (!std::filesystem::exists(kDriver)) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
    ASSERT_TRUE(kOdbcSettingsWritten);
    // The driver manager's installer library keeps the configuration it read
    // in a cache of its own until the process ends; held loaded here, that
    // cache stays reachable when the leak checker looks at the end, instead
    // of being reported from a module already gone.
    static void* installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    (void)installer;
    for (const char* name : kSources) std::filesystem::remove(OdbcPath(std::string(name) + ".db"));
    const std::string make = "sqlite3 " + OdbcPath("Alpha.db") +
                             " \"create table people(name text, age integer); insert into people values('ANN', 31);\"";
    ASSERT_EQ(std::system(make.c_str()), 0);
    engine_ = new CODBC();
    engine_->Start();
  }
  void TearDown() override {
    if (engine_) engine_->Release();
    DataLayerTest::TearDown();
  }
  CODBCDatabase* Connect(const char16_t* source, const char16_t* login = u"") {
    auto* db = static_cast<CODBCDatabase*>(static_cast<CSupports*>(engine_->CreateObject(u"Database")));
    db->Open(source, login);
    return db;
  }
  CODBC* engine_ = nullptr;
};

// Which columns may name a row in the WHERE of a save: not binary or long
// ones, not those the driver says cannot be searched with "=", not those of
// a type the driver calls unknown (a server's json).
TEST(OdbcRowNames, ColumnsThatCanNameARow) {
  struct Case {
    int16_t sqlType;
    const char* typeName;
    int columnSearchable, typeSearchable;
    bool names;
  };
  const Case cases[] = {
      {4, "INTEGER", 3, 3, true},   {12, "varchar", 3, 3, true},   {12, "CHARACTER", -1, -1, true},
      {-2, "BLOB", 3, 3, false},    {-3, "bytea", 2, 2, false},    {-4, "bytea", 2, 2, false},
      {-1, "text", 3, 3, false},    {-10, "ntext", 3, 3, false},   {12, "unknown", 2, -1, false},
      {12, "UNKNOWN", 2, -1, false}, {12, "geometry", 0, -1, false}, {12, "xml", 2, 1, false},
      {4, "int4", 2, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdbcColumnNamesRows(c.sqlType, c.typeName, c.columnSearchable, c.typeSearchable), c.names) << c.typeName;
}

TEST_F(OdbcTest, DataSourcesAndObjectKinds) {
  ASSERT_TRUE(engine_->IsStarted());
  std::vector<std::u16string> names;
  ASSERT_TRUE(engine_->GetDatabaseNames(names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Zeta", u"Alpha", u"Mid"}));
  std::u16string version = u"kept";
  EXPECT_FALSE(engine_->GetVersionText(version));
  ISupports* rowset = engine_->CreateObject(u"rowset");
  ASSERT_NE(rowset, nullptr);
  rowset->Release();
  EXPECT_EQ(engine_->CreateObject(u"WorkArea"), nullptr);
  // A statement object, which a Query makes its engine statement.
  ISupports* statement = engine_->CreateObject(u"query");
  ASSERT_NE(statement, nullptr);
  EXPECT_NE(statement->QueryInterface(kIidQueryNative), nullptr);
  EXPECT_NE(SqlStatementOf(statement), nullptr);
  statement->Release();
}

TEST_F(OdbcTest, ConnectionsSchemasAndDriverErrors) {
  CODBCDatabase* db = Connect(u"Alpha", u"someone");
  EXPECT_TRUE(db->Connected());
  EXPECT_EQ(db->GetSchema(u"Tables"), (std::vector<std::u16string>{u"people"}));
  EXPECT_TRUE(db->GetSchema(u"PROCEDURES").empty());  // SQLite has none
  EXPECT_TRUE(db->GetSchema(u"nonsense").empty());
  EXPECT_EQ(db->GetSchema(u"databases").size(), 3u);
  db->ExecuteSql(u"insert into people values ('BOB', 42)");
  try {
    db->ExecuteSql(u"selec nonsense");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 239u);
    EXPECT_NE(e.argument.find(u"syntax error"), std::u16string::npos) << std::string(e.argument.begin(), e.argument.end());
  }
  db->Close();
  EXPECT_FALSE(db->Connected());
  db->Release();
  // A data source that does not exist: reported without raising, or raised.
  auto* other = static_cast<CODBCDatabase*>(static_cast<CSupports*>(engine_->CreateObject(u"Database")));
  EXPECT_EQ(other->OpenWithLogin(u"NoSuchSource", u"u/p"), 239);
  EXPECT_EQ(Errors().current, 239u);
  EXPECT_FALSE(Errors().sharedArgument.empty());
  Errors().current = 0;
  EXPECT_THROW(other->Open(u"NoSuchSource", u""), RuntimeError);
  other->Release();
}

TEST_F(OdbcTest, AnswersWalkTheirRows) {
  CODBCDatabase* db = Connect(u"Alpha");
  db->ExecuteSql(u"insert into people values ('BOB', 42)");
  auto* rowset = static_cast<CODBCRowSet*>(static_cast<CSupports*>(engine_->CreateObject(u"Rowset")));
  EXPECT_EQ(rowset->Open(), 0);  // no statement yet
  SqlHandle statement = db->OpenAnswer(u"select name, age from people order by name");
  rowset->SetStatement(statement);
  ASSERT_EQ(rowset->Open(), 2);
  EXPECT_EQ(rowset->Columns()[0].name, u"name");
  EXPECT_EQ(rowset->Columns()[1].name, u"age");
  EXPECT_TRUE(rowset->Navigate(1, 0));   // first
  EXPECT_TRUE(rowset->Navigate(0, 1));   // the next
  EXPECT_FALSE(rowset->Navigate(0, 1));  // past the end
  EXPECT_TRUE(rowset->Navigate(3, 1));   // row 1
  EXPECT_FALSE(rowset->Navigate(9, 1));  // no such move
  rowset->Release();
  engine_->FreeHandle(kHandleStmt, statement);
  db->Release();
}

// A query's parameter value, by name.
void SetParameter(CQuery& query, const char16_t* name, const CVar& value) {
  auto* index = static_cast<IIndex*>(query.Params()->QueryInterface(kIidIndex));
  TestValue key(name);
  const VarType* keys[] = {&key};
  uint32_t id = 0;
  ASSERT_TRUE(index->IndexIdOfKey(1, keys, &id, 8));
  index->IndexPutValue(id, value);
}

// The rows of a cursor, each as its field values joined by "|".
std::vector<std::string> Rows(vxe::CursorHandle cursor) {
  std::vector<vxe::FieldDesc> fields;
  vxe::GetFieldDescs(cursor, fields);
  vxe::CursorProps props;
  vxe::GetCursorProps(cursor, props);
  std::vector<uint8_t> buffer(props.recordSize);
  std::vector<std::string> rows;
  vxe::SetToBegin(cursor);
  while (vxe::GetNext(cursor, false, buffer.data(), nullptr) == 0) {
    std::string row;
    for (const vxe::FieldDesc& f : fields) {
      if (f.type == vxe::kLogicalBlob) {
        uint32_t size = 0, read = 0;
        std::string text;
        vxe::OpenBlob(cursor, buffer.data(), f.number, 1);
        vxe::BlobSize(cursor, buffer.data(), f.number, size);
        text.resize(size);
        vxe::GetBlob(cursor, buffer.data(), f.number, 0, size, text.data(), read);
        vxe::FreeBlob(cursor, buffer.data(), f.number);
        row += (row.empty() ? "" : "|") + text.substr(0, read);
        continue;
      }
      vxe::FieldValue v;
      bool blank = false;
      vxe::GetField(cursor, f.number, buffer.data(), v, blank);
      if (!row.empty()) row += "|";
      if (blank) row += "-";
      else if (auto* text = std::get_if<std::string>(&v)) row += *text;
      else if (auto* number = std::get_if<double>(&v)) row += std::to_string(static_cast<long long>(*number));
      else if (auto* integer = std::get_if<int32_t>(&v)) row += std::to_string(*integer);
      else row += "?";
    }
    rows.push_back(row);
  }
  return rows;
}

// An ODBCDatabase object opened on a data source.
ISupports* OpenedOdbcDatabase(const char16_t* source) {
  ISupports* object = NewDatabaseObject(kKindOdbc);
  EXPECT_TRUE(SetMemberByName(object, u"dataSource", TestValue(source)));
  TestValue on(1);
  on.SetLogical(1);
  EXPECT_TRUE(SetMemberByName(object, u"active", on));
  return object;
}

// A data source taken by name for the look-in list: it opens without a
// session, joins the application's databases as their current one and
// leaves the session's current database alone.
TEST_F(OdbcTest, ADataSourceTakenByNameJoinsTheApplicationsDatabasesWithoutASession) {
  Start();
  CObjectArray& databases = *ObjectArrayOf(AppDatabasesObject());
  CDatabase* sessionCurrent = DefaultSession()->currentDatabase;
  ISupports* made = nullptr;
  ASSERT_NE(FindOrOpenDatabase(&made, u"Alpha", 2), 0);
  CDatabase* db = DatabaseOfObject(made);
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->Active(false, false));
  EXPECT_EQ(db->session, nullptr);
  EXPECT_EQ(databases.Count(), 2);
  EXPECT_EQ(databases.Current(nullptr, 0), made);
  EXPECT_EQ(DefaultSession()->currentDatabase, sessionCurrent);
}

TEST_F(OdbcTest, AnAnswerFieldNamesTheTableItComesFrom) {
  Start();
  ISupports* object = OpenedOdbcDatabase(u"Alpha");
  ISupports* queryObject = NewQueryObject(DatabaseOfObject(object), kQueryPlain);
  CQuery& query = *QueryOfObject(queryObject);
  query.SetSql(u"select name, age * 2 as twice from people where age > 30");
  std::u16string table;
  EXPECT_TRUE(query.GetBaseTable(u"NAME", table));
  EXPECT_EQ(table, u"people");
  EXPECT_TRUE(query.GetBaseTable(u"twice", table));
  EXPECT_EQ(table, u"");
  EXPECT_FALSE(query.GetBaseTable(u"nosuch", table));
  queryObject->Release();
  object->Release();
}

TEST_F(OdbcTest, AnOdbcDatabaseAnswersQueriesWithItsRows) {
  Start();
  // The data dialogs list the data sources after the engine's aliases.
  CDatabaseNamesArray names;
  names.Fill();
  std::vector<std::u16string> odbc;
  for (const auto& item : names.Items())
    if (item.engine == 2) odbc.push_back(item.name);
  EXPECT_EQ(odbc, (std::vector<std::u16string>{u"Alpha", u"Mid", u"Zeta"}));
  ISupports* object = OpenedOdbcDatabase(u"Alpha");
  CDatabase* db = DatabaseOfObject(object);
  ASSERT_TRUE(OdbcConnectionOf(*db)->Connected());
  CVar className{};
  ASSERT_TRUE(GetMemberByName(object, u"className", className));
  EXPECT_EQ(className.View(), u"ODBCDATABASE");
  className.Release();
  EXPECT_FALSE(GetMemberByName(object, u"session", className));  // no session, no table utilities
  OdbcConnectionOf(*db)->ExecuteSql(u"insert into people values ('BOB', 42), ('CID', 27), ('" +
                                    std::u16string(300, u'L') + u"', 50)");
  ISupports* queryObject = NewQueryObject(db, kQueryPlain);
  CQuery& query = *QueryOfObject(queryObject);
  // Every text is a statement on the data source, "select *" too.
  query.SetSql(u"select * from people where age > :min order by name");
  SetParameter(query, u"min", Integer(30));
  query.SetActive(true);
  ASSERT_TRUE(query.active);
  EXPECT_EQ(Rows(query.Rowset().handle),
            (std::vector<std::string>{"ANN|31", "BOB|42", std::string(300, 'L') + "|50"}));
  EXPECT_TRUE(query.Rowset().First());
  // A parameter is bound: a value with quotes in it is only a value.
  query.SetActive(false);
  query.SetSql(u"select name from people where name = :who");
  SetParameter(query, u"who", Text(u"x' OR '1'='1"));
  query.SetActive(true);
  EXPECT_TRUE(Rows(query.Rowset().handle).empty());
  query.SetActive(false);
  SetParameter(query, u"who", Text(u"CID"));
  query.SetActive(true);
  EXPECT_EQ(Rows(query.Rowset().handle), (std::vector<std::string>{"CID"}));
  // Computed columns and a parameter without a value.
  query.SetActive(false);
  query.SetSql(u"select count(*) as n, max(age) from people");
  query.SetActive(true);
  EXPECT_EQ(Rows(query.Rowset().handle), (std::vector<std::string>{"4|50"}));
  query.SetActive(false);
  query.SetSql(u"select name from people where age = :nothing");
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { query.SetActive(true); }, &argument), 378u);
  EXPECT_EQ(argument, u"nothing");
  query.SetSql(u"selec nonsense");
  EXPECT_EQ(RaisedError([&] { query.SetActive(true); }, &argument), 239u);
  EXPECT_NE(argument.find(u"syntax error"), std::u16string::npos);
  // A quiet query only records the failure and leaves with code 16.
  query.queryFlags = kQueryQuiet;
  Errors().current = 0;
  EXPECT_EQ(EndOfRunCode([&] { query.SetActive(true); }), Resumption::LeaveQuietly);
  EXPECT_EQ(Errors().current, 239u);
  EXPECT_NE(Errors().sharedArgument.find(u"syntax error"), std::u16string::npos);
  Errors().current = 0;
  query.queryFlags = 0;
  queryObject->Release();
  // A stored procedure without parameters is called as "{ call name}";
  // SQLite has no procedures and refuses the call.
  ISupports* procedure = NewQueryObject(db, kQueryStoredProc);
  ASSERT_TRUE(SetMemberByName(procedure, u"procedureName", Text(u"tally")));
  EXPECT_EQ(RaisedError([&] { QueryOfObject(procedure)->SetActive(true); }, &argument), 239u);
  EXPECT_EQ(QueryOfObject(procedure)->workingSql, u"{ call tally}");
  procedure->Release();
  TestValue off(0);
  off.SetLogical(0);
  ASSERT_TRUE(SetMemberByName(object, u"active", off));
  EXPECT_FALSE(OdbcConnectionOf(*db)->Connected());
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(OdbcTest, StatementTextsRunThroughATemporaryQuery) {
  Start();
  ISupports* object = OpenedOdbcDatabase(u"Alpha");
  CDatabase* db = DatabaseOfObject(object);
  // A statement without an answer, then one with an answer that is dropped.
  ExecuteSqlThroughQuery(*db, u"insert into people values ('BOB', 42)", kQueryPlain, nullptr, 0, -1);
  ExecuteSqlThroughQuery(*db, u"select * from people", kQueryPlain, nullptr, 0, -1);
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { ExecuteSqlThroughQuery(*db, u"update people set age = :x", kQueryPlain, nullptr, 0, -1); },
                        &argument),
            378u);
  EXPECT_EQ(RaisedError([&] { ExecuteSqlThroughQuery(*db, u"update nosuch set x = 1", kQueryPlain, nullptr, 0, -1); }),
            239u);
  ISupports* queryObject = NewQueryObject(db, kQueryPlain);
  CQuery& query = *QueryOfObject(queryObject);
  query.SetSql(u"select name from people order by name");
  query.SetActive(true);
  EXPECT_EQ(Rows(query.Rowset().handle), (std::vector<std::string>{"ANN", "BOB"}));
  queryObject->Release();
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST_F(OdbcTest, ALiveAnswerOfOneTableWritesItsChangesToTheDataSource) {
  Start();
  ISupports* object = OpenedOdbcDatabase(u"Alpha");
  CDatabase* db = DatabaseOfObject(object);
  CODBCDatabase& source = *OdbcConnectionOf(*db);
  source.ExecuteSql(u"insert into people values ('BOB', 42), ('CID', 27)");
  ISupports* queryObject = NewQueryObject(db, kQueryPlain);
  CQuery& query = *QueryOfObject(queryObject);
  CRowset& rowset = query.Rowset();
  auto field = [&](int i) { return FieldOfObject(ObjectArrayOf(rowset.fields)->ItemAt(i)); };
  // The rows of a statement, read by a query of their own.
  auto rowsOf = [&](std::u16string_view sql) {
    ISupports* reader = NewQueryObject(db, kQueryPlain);
    CQuery& read = *QueryOfObject(reader);
    read.SetSql(sql);
    read.SetActive(true);
    std::vector<std::string> rows = Rows(read.Rowset().handle);
    reader->Release();
    return rows;
  };
  auto table = [&] { return rowsOf(u"select name, age from people order by name"); };
  query.SetSql(u"select * from people where age > :min order by name");
  SetParameter(query, u"min", Integer(30));
  query.SetActive(true);
  ASSERT_TRUE(rowset.live);
  // An edit, a new row and a deletion, each in the data source first.
  ASSERT_TRUE(rowset.First());
  field(1)->SetValue(Integer(33), false);
  EXPECT_TRUE(rowset.Save());
  ASSERT_TRUE(rowset.BeginAppend());
  field(0)->SetValue(Text(u"DEE"), false);
  field(1)->SetValue(Integer(55), false);
  EXPECT_TRUE(rowset.Save());
  ASSERT_TRUE(rowset.First());
  ASSERT_TRUE(rowset.Next());
  EXPECT_TRUE(rowset.Delete());
  EXPECT_EQ(table(), (std::vector<std::string>{"ANN|33", "CID|27", "DEE|55"}));
  // A row changed in the data source since it was read is refused, and
  // the source keeps the other change.
  ASSERT_TRUE(rowset.First());
  source.ExecuteSql(u"update people set age = 34 where name = 'ANN'");
  field(1)->SetValue(Integer(35), false);
  EXPECT_EQ(RaisedError([&] { rowset.Save(); }), 239u);
  EXPECT_EQ(table(), (std::vector<std::string>{"ANN|34", "CID|27", "DEE|55"}));
  rowset.Abandon();
  query.SetActive(false);
  // A value with quotes is only a value.
  query.SetSql(u"select * from people where name = 'CID'");
  query.SetActive(true);
  ASSERT_TRUE(rowset.First());
  field(0)->SetValue(Text(u"x' OR '1'='1"), false);
  EXPECT_TRUE(rowset.Save());
  EXPECT_EQ(table(), (std::vector<std::string>{"ANN|34", "DEE|55", "x' OR '1'='1|27"}));
  query.SetActive(false);
  // updateWhere 1 names a row by its key alone: a change another made to
  // another column does not stop an edit.
  source.ExecuteSql(u"create table items(id integer primary key, label text, qty integer)");
  source.ExecuteSql(u"insert into items values (1, 'one', 5)");
  query.updateWhere = 1;
  query.SetSql(u"select * from items");
  query.SetActive(true);
  source.ExecuteSql(u"update items set qty = 6");
  ASSERT_TRUE(rowset.First());
  field(1)->SetValue(Text(u"uno"), false);
  EXPECT_TRUE(rowset.Save());
  query.SetActive(false);
  query.updateWhere = 0;
  query.SetSql(u"select label, qty from items");
  query.SetActive(true);
  EXPECT_EQ(Rows(rowset.handle), (std::vector<std::string>{"uno|6"}));
  query.SetActive(false);
  // Time stamps come as time stamps when every value reads as one, and an
  // edit sends the new one.
  source.ExecuteSql(u"create table events(at timestamp, note timestamp)");
  source.ExecuteSql(u"insert into events values ('2024-03-09 10:30:15.250', '2024-03-09 10:30:00'), "
                    u"(null, 'soon')");
  query.SetSql(u"select * from events");
  query.SetActive(true);
  std::vector<vxe::FieldDesc> descs;
  vxe::GetFieldDescs(rowset.handle, descs);
  ASSERT_EQ(descs.size(), 2u);
  EXPECT_EQ(descs[0].type, vxe::kLogicalTimeStamp);
  EXPECT_EQ(descs[1].type, vxe::kLogicalString);
  ASSERT_TRUE(rowset.First());
  CVar at{};
  field(0)->GetValue(at, false);
  EXPECT_EQ(MomentText(at), "2024-03-09 10:30:15.250");
  at.SetDateTime(at.Int() + 1, 0);
  field(0)->SetValue(at, false);
  at.Release();
  EXPECT_TRUE(rowset.Save());
  query.SetActive(false);
  query.SetSql(u"select count(*) from events where at = '2024-03-10 00:00:00'");
  query.SetActive(true);
  EXPECT_EQ(Rows(rowset.handle), (std::vector<std::string>{"1"}));
  query.SetActive(false);
  // A column list is a read-only copy (the same rowset, writable a moment
  // ago, keeps no source of the old answer).
  query.SetSql(u"select name from people");
  query.SetActive(true);
  EXPECT_FALSE(rowset.live);
  query.SetActive(false);
  // An answer with a memo (a text longer than a character field holds) is
  // writable: the memo's text names the row and goes to the data source.
  source.ExecuteSql(u"create table notes(id integer primary key, body text)");
  source.ExecuteSql(u"insert into notes values (1, '" + std::u16string(300, u'L') + u"')");
  query.SetSql(u"select * from notes");
  query.SetActive(true);
  EXPECT_TRUE(rowset.live);
  ASSERT_TRUE(rowset.First());
  field(0)->SetValue(Integer(2), false);
  EXPECT_TRUE(rowset.Save());
  const std::u16string longer(400, u'M');
  field(1)->SetValue(Text(longer.c_str()), false);
  EXPECT_TRUE(rowset.Save());
  query.SetActive(false);
  EXPECT_EQ(rowsOf(u"select id, length(body), substr(body, 400, 1) from notes"), (std::vector<std::string>{"2|400|M"}));
  // A short text of a wide column takes a longer one whole.
  source.ExecuteSql(u"insert into notes values (3, 'short')");
  query.SetSql(u"select * from notes where id = 3");
  query.SetActive(true);
  ASSERT_TRUE(rowset.First());
  field(1)->SetValue(Text(longer.c_str()), false);
  EXPECT_TRUE(rowset.Save());
  query.SetActive(false);
  EXPECT_EQ(rowsOf(u"select id, length(body) from notes where id = 3"), (std::vector<std::string>{"3|400"}));
  queryObject->Release();
  object->Release();
  EXPECT_EQ(OpenCursorCount(), 0);
}

TEST(OdbcTexts, RowStatementsBindEveryValue) {
  const std::vector<OdbcAnswerColumn> columns{{"id", 4}, {"na\"me", 12}, {"age", 4}};
  const OdbcRow before{std::string("7"), std::string("ANN"), std::nullopt};
  const OdbcRow after{std::string("7"), std::string("BOB"), std::string("3")};
  OdbcRowStatement s = OdbcUpdateStatement("people", columns, before, after, {true, true, true});
  EXPECT_EQ(s.text, "UPDATE people SET \"na\"\"me\" = ?, \"age\" = ? WHERE \"id\" = ? AND \"na\"\"me\" = ? AND \"age\" IS NULL");
  EXPECT_EQ(s.values, (std::vector<std::optional<std::string>>{"BOB", "3", "7", "ANN"}));
  s = OdbcUpdateStatement("people", columns, before, before, {true, false, false});
  EXPECT_TRUE(s.text.empty());  // nothing changed: nothing sent
  s = OdbcInsertStatement("people", columns, before);
  EXPECT_EQ(s.text, "INSERT INTO people (\"id\", \"na\"\"me\") VALUES (?, ?)");
  s = OdbcDeleteStatement("people", columns, before, {true, false, false});
  EXPECT_EQ(s.text, "DELETE FROM people WHERE \"id\" = ?");
  EXPECT_EQ(s.values, (std::vector<std::optional<std::string>>{"7"}));
  std::u16string table;
  EXPECT_TRUE(SelectAllOfOneTable(u"select * from \"my table\" where a = 1 order by b", table));
  EXPECT_EQ(table, u"\"my table\"");
  for (const char16_t* other : {u"select a from t", u"select * from t x", u"select * from t, u",
                                u"select * from t group by a", u"select * from t union select * from u"})
    EXPECT_FALSE(SelectAllOfOneTable(other, table)) << std::string(other, other + std::char_traits<char16_t>::length(other));
}

// The value of a StoredProc's Parameter object by name.
CParameter* ParameterNamed(CQuery& query, const char16_t* name) {
  CVar entry{};
  if (!QueryParameterValue(query, name, entry) || entry.type != kTypeObject) return nullptr;
  CParameter* parameter = ParameterOfObject(entry.GetObject());
  entry.Release();
  return parameter;
}

// Texts reach the data source as UTF-8, SQLite's own form, and come back
// into an answer in its table's set: statement texts, bound values and the
// values a live answer writes back; a text the answer's set cannot show is
// left as the source holds it when another column of its row changes.
TEST_F(OdbcTest, TextsTravelInTheDataSourcesForm) {
  Start();
  ISupports* object = OpenedOdbcDatabase(u"Alpha");
  CDatabase* db = DatabaseOfObject(object);
  OdbcConnectionOf(*db)->ExecuteSql(u"insert into people values ('Caf\u00e9', 1)");
  const auto sqlite = [&](const std::string& sql) {
    const std::string command = "sqlite3 " + OdbcPath("Alpha.db") + " \"" + sql + "\" > " + Path("out.txt");
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(Path("out.txt"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  sqlite("insert into people values ('Th\xc3\xa9', 2), ('\xe4\xb8\xad', 3)");
  ISupports* queryObject = NewQueryObject(db, kQueryPlain);
  CQuery& query = *QueryOfObject(queryObject);
  query.SetSql(u"select name from people where name = :n or age between 2 and 9 order by age");
  SetParameter(query, u"n", Text(u"Caf\u00e9"));
  query.SetActive(true);
  EXPECT_EQ(Rows(query.Rowset().handle), (std::vector<std::string>{"Caf\xe9", "Th\xe9", "?"}));
  query.SetActive(false);
  query.SetSql(u"select * from people where age between 2 and 9 order by age");
  query.SetActive(true);
  CRowset& rowset = query.Rowset();
  auto field = [&](int i) { return FieldOfObject(ObjectArrayOf(rowset.fields)->ItemAt(i)); };
  ASSERT_TRUE(rowset.First());
  field(0)->SetValue(Text(u"Cr\u00e8me"), false);
  EXPECT_TRUE(rowset.Save());
  ASSERT_TRUE(rowset.Next());
  field(1)->SetValue(Integer(4), false);
  EXPECT_TRUE(rowset.Save());
  query.SetActive(false);
  EXPECT_EQ(sqlite("select hex(name), age from people order by age"),
            "436166C3A9|1\n4372C3A86D65|2\nE4B8AD|4\n414E4E|31\n");
  queryObject->Release();
  object->Release();
}

TEST_F(DataLayerTest, StoredProcedureParametersGoInAndComeBack) {
  Start();
  // A driver manager of the tests' own has the procedure the SQLite driver cannot.
  DestroyOdbcEngine();
  CreateOdbcEngine(true, CurrentToWide(FAKE_ODBC_MANAGER));
  ASSERT_TRUE(OdbcEngine()->IsStarted());
  ISupports* object = OpenedOdbcDatabase(u"Fake");
  ISupports* procedureObject = NewQueryObject(DatabaseOfObject(object), kQueryStoredProc);
  CQuery& procedure = *QueryOfObject(procedureObject);
  // Naming the procedure describes its parameters; the return value has no name.
  ASSERT_TRUE(SetMemberByName(procedureObject, u"procedureName", Text(u"tally")));
  ASSERT_EQ(procedure.ParamNames(), (std::vector<std::u16string>{u"Parameter", u"n", u"label"}));
  EXPECT_EQ(ParameterNamed(procedure, u"Parameter")->type, kParamResult);
  EXPECT_EQ(ParameterNamed(procedure, u"label")->type, kParamOut);
  CParameter* n = ParameterNamed(procedure, u"n");
  EXPECT_EQ(n->type, kParamIn);
  n->value.Clear();
  n->value.SetInt(21);
  procedure.SetActive(true);
  EXPECT_EQ(procedure.workingSql, u"{? = call tally(?,?)}");
  EXPECT_EQ(ParameterNamed(procedure, u"Parameter")->value.Int(), 42);
  EXPECT_EQ(ParameterNamed(procedure, u"label")->value.View(), u"n=21");
  EXPECT_EQ(n->value.Int(), 21);  // input only: left as it was
  procedureObject->Release();
  object->Release();
}

TEST_F(DataLayerTest, StoredProcedureDatesAndTimesComeBack) {
  Start();
  DestroyOdbcEngine();
  CreateOdbcEngine(true, CurrentToWide(FAKE_ODBC_MANAGER));
  ISupports* object = OpenedOdbcDatabase(u"Fake");
  ISupports* procedureObject = NewQueryObject(DatabaseOfObject(object), kQueryStoredProc);
  CQuery& procedure = *QueryOfObject(procedureObject);
  ASSERT_TRUE(SetMemberByName(procedureObject, u"procedureName", Text(u"due")));
  ASSERT_EQ(procedure.ParamNames(), (std::vector<std::u16string>{u"n", u"day", u"at", u"back"}));
  // Described dates and times start as nulls of their types.
  EXPECT_EQ(ParameterNamed(procedure, u"day")->value.type, kTypeNullDate);
  EXPECT_EQ(ParameterNamed(procedure, u"at")->value.type, kTypeNullDateTime);
  EXPECT_EQ(ParameterNamed(procedure, u"back")->type, kParamInOut);
  ParameterNamed(procedure, u"n")->value.SetInt(7);
  ParameterNamed(procedure, u"back")->value.SetTime((9 * 60 + 15) * 60000);
  procedure.SetActive(true);
  EXPECT_EQ(procedure.workingSql, u"{ call due(?,?,?,?)}");
  vxe::EngineDate date{};
  ASSERT_EQ(vxe::DateEncode(1, 7, 2026, date), vxe::kOk);
  const CVar& day = ParameterNamed(procedure, u"day")->value;
  EXPECT_EQ(day.type, kTypeDate);
  EXPECT_EQ(day.Int(), vxe::JulianDayOf(date));
  const CVar& at = ParameterNamed(procedure, u"at")->value;
  EXPECT_EQ(at.type, kTypeDateTime);
  EXPECT_EQ(at.Int(), vxe::JulianDayOf(date));
  EXPECT_EQ(at.Word(1), (10u * 60 + 30) * 60000 + 15250);
  const CVar& back = ParameterNamed(procedure, u"back")->value;
  EXPECT_EQ(back.type, kTypeTime);
  EXPECT_EQ(back.Int(), (10 * 60 + 15) * 60000);
  procedureObject->Release();
  object->Release();
}

TEST(OdbcTexts, DatesAndTimesBothWays) {
  vxe::EngineDate date{};
  ASSERT_EQ(vxe::DateEncode(2, 29, 2024, date), vxe::kOk);
  CVar v;
  v.MakeEmpty();
  v.SetDate(vxe::JulianDayOf(date));
  EXPECT_EQ(MomentText(v), "2024-02-29");
  v.SetDateTime(vxe::JulianDayOf(date), (23 * 60 + 5) * 60000 + 7004);
  EXPECT_EQ(MomentText(v), "2024-02-29 23:05:07.004");
  v.SetDateTime(vxe::JulianDayOf(date), 0);
  EXPECT_EQ(MomentText(v), "2024-02-29 00:00:00");
  v.SetTime(3600000);
  EXPECT_EQ(MomentText(v), "01:00:00");
  CVar out;
  out.MakeEmpty();
  ASSERT_TRUE(MomentOfText(kTypeDateTime, "2024-02-29 23:05:07.0041234", out));
  EXPECT_EQ(out.Int(), vxe::JulianDayOf(date));
  EXPECT_EQ(out.Word(1), (23u * 60 + 5) * 60000 + 7004);
  ASSERT_TRUE(MomentOfText(kTypeDateTime, "2024-02-29", out));  // a date alone is midnight
  EXPECT_EQ(out.Word(1), 0u);
  ASSERT_TRUE(MomentOfText(kTypeTime, "12:00:00.5", out));
  EXPECT_EQ(out.Int(), 12 * 3600000 + 500);
  EXPECT_FALSE(MomentOfText(kTypeDate, "2023-02-29", out));
  EXPECT_FALSE(MomentOfText(kTypeDate, "yesterday", out));
  EXPECT_FALSE(MomentOfText(kTypeTime, "24:00:00", out));
  EXPECT_FALSE(MomentOfText(kTypeTime, "", out));
  out.Release();
  v.Release();
}

TEST(OdbcTexts, LoginSplitAndProcedureCalls) {
  std::u16string user, password;
  SplitLogin(u"scott", user, password);
  EXPECT_EQ(user, u"scott");
  EXPECT_EQ(password, u"");
  SplitLogin(u"scott/ti/ger", user, password);
  EXPECT_EQ(user, u"scott");
  EXPECT_EQ(password, u"ti/ger");
  EXPECT_EQ(ProcedureCallText(u"name", false, 0), u"{ call name}");
  EXPECT_EQ(ProcedureCallText(u"name", true, 2), u"{? = call name(?,?)}");
  EXPECT_EQ(ProcedureCallText(u"p", false, 1), u"{ call p(?)}");
}

TEST_F(DataLayerTest, OdbcWithoutItsLibraryStaysNotStarted) {
  CODBC* engine = new CODBC();
  engine->Start(u"NOSUCHODBC.DLL");
  EXPECT_FALSE(engine->IsStarted());
  std::vector<std::u16string> names{u"x"};
  EXPECT_TRUE(engine->GetDatabaseNames(names));
  EXPECT_TRUE(names.empty());
  engine->Release();
}

}  // namespace
}  // namespace vorn::data

namespace vorn::data {
namespace {

// The schema SQLite keeps of a table of the data source Alpha, blanks run
// together.
std::string SqliteSchema(const char* table) {
  const std::string command = "sqlite3 " + OdbcPath("Alpha.db") + " \"select sql from sqlite_master where tbl_name = '" +
                              table + "' order by type desc, name\"";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

class ServerTableTest : public OdbcTest {
 protected:
  void SetUp() override {
    OdbcTest::SetUp();
    if (IsSkipped()) return;
    Start();
    database_ = OpenedOdbcDatabase(u"Alpha");
  }
  void TearDown() override {
    for (ISupports* o : objects_) o->Release();
    if (database_) database_->Release();
    OdbcTest::TearDown();
  }
  CTableDef& NewDef(const char16_t* name) {
    ISupports* self = NewTableDefObject(nullptr, true);
    objects_.push_back(self);
    CTableDef& def = *TableDefOf(self);
    def.SetDatabase(DatabaseOfObject(database_));
    def.SetTableName(name);
    return def;
  }
  static CFieldProps& AddField(CTableDef& def, const char16_t* name, const char16_t* type, int width = 0,
                               int decimals = 0) {
    return AddDefField(def, name, type, width, decimals);
  }
  static void AddIndex(CTableDef& def, const char16_t* name, const char16_t* fields, bool unique = false) {
    ISupports* tag = NewDbIndexObject(nullptr, 0, true);
    DbIndexOf(tag)->indexName = name;
    DbIndexOf(tag)->fieldList = fields;
    DbIndexOf(tag)->unique = unique;
    CVar cell{};
    cell.SetObject(tag);
    ObjectArrayOf(def.indexes)->Add(cell);
    cell.Release();
    tag->Release();
  }
  ISupports* database_ = nullptr;
  std::vector<ISupports*> objects_;
};

TEST_F(ServerTableTest, ADefinitionMakesLoadsAndChangesATableOfTheDataSource) {
  CTableDef& def = NewDef(u"parts");
  AddField(def, u"ID", u"integer").required = true;
  CFieldProps& label = AddField(def, u"LABEL", u"VARCHAR", 20);
  label.defaultValue.SetString(u"it's new");  // a value, never statement text
  CFieldProps& price = AddField(def, u"PRICE", u"NUMERIC", 8, 2);
  price.minimum.SetDouble(0);
  AddField(def, u"MADE", u"DATE");
  ASSERT_TRUE(def.SetKeyFields({u"ID"}));
  AddIndex(def, u"BYLABEL", u"LABEL");
  const TableDefSaveResult made = CreateTableFromDef(def);
  ASSERT_TRUE(made.ok) << made.pendingError << " " << std::string(made.pendingText.begin(), made.pendingText.end());
  EXPECT_EQ(SqliteSchema("parts"),
            "CREATE TABLE parts (ID INTEGER NOT NULL,LABEL VARCHAR(20) DEFAULT 'it''s new',PRICE NUMERIC(8,2) "
            "CHECK (PRICE>=0),MADE DATE,PRIMARY KEY (ID))\nCREATE INDEX BYLABEL ON parts (LABEL)\n");
  OdbcConnectionOf(*DatabaseOfObject(database_))->ExecuteSql(u"insert into parts (ID, PRICE) values (1, 2.5), (2, 3)");

  // Loaded: the columns, the key the driver tells and the rows.
  CTableDef& loaded = NewDef(u"parts");
  loaded.Load();
  EXPECT_EQ(loaded.FieldCount(), 4);
  EXPECT_EQ(loaded.primaryKey, u"ID");
  EXPECT_EQ(loaded.recordCount, 2);
  // The catalog's required columns and defaults.
  size_t at = 0;
  ASSERT_TRUE(loaded.FindField(u"ID", at));
  EXPECT_TRUE(loaded.FieldPropsAt(at)->required);
  ASSERT_TRUE(loaded.FindField(u"LABEL", at));
  EXPECT_FALSE(loaded.FieldPropsAt(at)->required);
  EXPECT_EQ(loaded.FieldPropsAt(at)->defaultValue.View(), u"it's new");
  // Changed: a column added, one renamed, one dropped, the index dropped and another made.
  AddField(loaded, u"STOCK", u"INTEGER");
  ASSERT_TRUE(loaded.FindField(u"LABEL", at));
  loaded.FieldPropsAt(at)->fieldName = u"TITLE";
  ASSERT_TRUE(loaded.FindField(u"MADE", at));
  loaded.RemoveField(at);
  // The driver tells the key's index too, which is the primary index.
  ASSERT_EQ(loaded.Indexes().size(), 2u);
  EXPECT_TRUE(loaded.Indexes()[0]->primary);
  CDbIndex& byLabel = *loaded.Indexes()[1];
  EXPECT_EQ(byLabel.indexName, u"BYLABEL");
  EXPECT_EQ(byLabel.fieldList, u"LABEL");
  EXPECT_FALSE(byLabel.unique || byLabel.primary);
  byLabel.SetChangeState(kIndexRemoved);
  AddIndex(loaded, u"BYPRICE", u"PRICE; ID", true);
  const TableDefSaveResult changed = RestructureTableFromDef(loaded);
  ASSERT_TRUE(changed.ok) << changed.pendingError << " "
                          << std::string(changed.pendingText.begin(), changed.pendingText.end());
  EXPECT_EQ(SqliteSchema("parts"),
            "CREATE TABLE parts (ID INTEGER NOT NULL,TITLE VARCHAR(20) DEFAULT 'it''s new',PRICE NUMERIC(8,2) "
            "CHECK (PRICE>=0), STOCK INTEGER,PRIMARY KEY (ID))\nCREATE UNIQUE INDEX BYPRICE ON parts (PRICE,ID)\n");
  CTableDef& again = NewDef(u"parts");
  again.Load();
  EXPECT_EQ(again.FieldCount(), 4);
  // Renamed, the table keeps its rows under the new name.
  again.SetTableName(u"stock");
  ASSERT_TRUE(RestructureTableFromDef(again).ok);
  EXPECT_EQ(OdbcConnectionOf(*DatabaseOfObject(database_))->GetSchema(u"tables"),
            (std::vector<std::u16string>{u"people", u"stock"}));
  again.SetTableName(u"x y");
  EXPECT_EQ(RestructureTableFromDef(again).pendingError, 71);
  ASSERT_EQ(again.Indexes().size(), 2u);
  EXPECT_EQ(again.Indexes()[1]->fieldList, u"PRICE;ID");
  EXPECT_TRUE(again.Indexes()[1]->unique && !again.Indexes()[1]->primary);
  EXPECT_EQ(again.recordCount, 2);
}

TEST_F(ServerTableTest, RefusedDefinitionsMakeNothing) {
  auto refused = [&](const char16_t* table, auto setUp) {
    CTableDef& def = NewDef(table);
    AddField(def, u"ID", u"INTEGER");
    setUp(def);
    return CreateTableFromDef(def);
  };
  // A definition without fields.
  CTableDef& empty = NewDef(u"t0");
  EXPECT_EQ(CreateTableFromDef(empty).pendingError, 49);
  // A name that is not one goes into no statement.
  TableDefSaveResult r = refused(u"x; drop table people", [](CTableDef&) {});
  EXPECT_EQ(r.pendingError, 71);
  r = refused(u"t1", [](CTableDef& d) { AddField(d, u"A B", u"INTEGER"); });
  EXPECT_EQ(r.pendingError, 71);
  EXPECT_EQ(r.pendingText, u"A B");
  r = refused(u"t2", [](CTableDef& d) { AddField(d, u"A", u"INTEGER) ; drop table people; --"); });
  EXPECT_EQ(r.pendingError, 26);
  // Index objects: no expressions, a name, fields of the definition.
  r = refused(u"t3", [](CTableDef& d) { AddIndex(d, u"BYX", u"ID; NOSUCH"); });
  EXPECT_EQ(r.pendingError, 40);
  EXPECT_EQ(r.pendingText, u"NOSUCH");
  r = refused(u"t4", [](CTableDef& d) { AddIndex(d, u"", u"ID"); });
  EXPECT_EQ(r.pendingError, 166);
  r = refused(u"t5", [](CTableDef& d) { AddIndex(d, u"BYNONE", u" ; "); });
  EXPECT_EQ(r.pendingError, 174);
  // The data source's refusal comes back with its message.
  r = refused(u"t6", [](CTableDef& d) { AddField(d, u"ID", u"INTEGER"); });
  EXPECT_EQ(r.pendingError, 239);
  EXPECT_NE(r.pendingText.find(u"duplicate column"), std::u16string::npos);
  EXPECT_EQ(OdbcConnectionOf(*DatabaseOfObject(database_))->GetSchema(u"tables"),
            (std::vector<std::u16string>{u"people"}));
  // Changes the data source cannot take are refused by name.
  CTableDef& people = NewDef(u"people");
  people.Load();
  EXPECT_EQ(people.recordCount, 1);
  people.FieldPropsAt(0)->length = 99;
  EXPECT_EQ(RaisedError([&] { RestructureTableFromDef(people); }), 198u);
  CTableDef& required = NewDef(u"people");
  required.Load();
  required.FieldPropsAt(1)->required = true;
  EXPECT_EQ(RaisedError([&] { RestructureTableFromDef(required); }), 198u);
  // A new limit is a check the table gets; SQLite adds none to a table
  // that exists, and says so.
  CTableDef& limited = NewDef(u"people");
  limited.Load();
  limited.FieldPropsAt(1)->minimum.SetDouble(0);
  const TableDefSaveResult check = RestructureTableFromDef(limited);
  EXPECT_EQ(check.pendingError, 239);
  EXPECT_NE(check.pendingText.find(u"syntax error"), std::u16string::npos);
  // A table that is not there: the driver's error, nothing loaded.
  CTableDef& missing = NewDef(u"nosuch");
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { missing.Load(); }, &argument), 239u);
  EXPECT_NE(argument.find(u"no such table"), std::u16string::npos);
  EXPECT_FALSE(missing.loaded);
}

TEST_F(ServerTableTest, TheConstraintsOfADataSourceTellItsUniqueKeysAndDefaults) {
  const std::string make = "sqlite3 " + OdbcPath("Alpha.db") +
                           " \"create table stock(id integer primary key, code text unique, qty integer default 5,"
                           " label text default 'none', note text check (length(note) < 9));\"";
  ASSERT_EQ(std::system(make.c_str()), 0);
  auto* constraints = QueryAs<IConstraint>(DatabaseOfObject(database_), kIidConstraint);
  ASSERT_NE(constraints, nullptr);
  const std::u16string table = u"stock";
  std::vector<std::u16string> read;
  CIndexConstraintInfo entry;
  for (bool more = constraints->BeginConstraints(1 | 2 | 8 | 32, entry, &table); more;
       more = constraints->NextConstraint(entry)) {
    const std::string kind = std::to_string(entry.kind);
    std::u16string line = std::u16string(kind.begin(), kind.end()) + u" [" + entry.text + u"]";
    for (const std::u16string& f : entry.fields) line += u" " + f;
    read.push_back(line);
  }
  // Primary keys first, then the defaults (a text as the driver gives it),
  // the unique keys last; the driver tells no checks.
  EXPECT_EQ(read, (std::vector<std::u16string>{u"1 [] id", u"32 [5] qty", u"32 [none] label", u"2 [] code"}));
  // A candidate key is a primary or a unique one.
  auto* integrity = QueryAs<IIntegrity>(DatabaseOfObject(database_), kIidIntegrity);
  ASSERT_NE(integrity, nullptr);
  std::vector<CIntegrityKey> keys;
  ASSERT_TRUE(integrity->CandidateKeys(u"stock", keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].fields, (std::vector<std::u16string>{u"code"}));
}

TEST_F(ServerTableTest, TheRulesOfADataSourceAreItsForeignKeys) {
  const std::string make = "sqlite3 " + OdbcPath("Alpha.db") +
                           " \"create table cust(id integer primary key, name text);"
                           " create table orders(ono integer primary key, cust integer references cust(id)"
                           " on delete cascade, qty integer);\"";
  ASSERT_EQ(std::system(make.c_str()), 0);
  auto* integrity = QueryAs<IIntegrity>(DatabaseOfObject(database_), kIidIntegrity);
  ASSERT_NE(integrity, nullptr);
  EXPECT_FALSE(integrity->IsTazra() || integrity->IsCantrix());
  std::vector<CIntegrityRule> rules;
  ASSERT_TRUE(integrity->ReadRules(rules));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].firstTable, u"orders");
  EXPECT_EQ(rules[0].secondTable, u"cust");
  EXPECT_EQ(rules[0].firstFields, (std::vector<std::u16string>{u"cust"}));
  EXPECT_EQ(rules[0].secondFields, (std::vector<std::u16string>{u"id"}));
  EXPECT_EQ(rules[0].actions, 1);  // deletes cascade, updates do not
  // The database's constraint enumeration: primary keys before foreign
  // keys; a foreign key's own and referred fields alternate.
  auto* constraints = QueryAs<IConstraint>(DatabaseOfObject(database_), kIidConstraint);
  ASSERT_NE(constraints, nullptr);
  std::vector<std::u16string> read;
  CIndexConstraintInfo entry;
  for (bool more = constraints->BeginConstraints(4 | 1, entry, nullptr); more; more = constraints->NextConstraint(entry)) {
    std::u16string line = std::u16string(1, char16_t(u'0' + entry.kind)) + u" " + entry.table + u" " + entry.text;
    for (const std::u16string& f : entry.fields) line += u" " + f;
    read.push_back(line);
  }
  EXPECT_EQ(read, (std::vector<std::u16string>{u"1 cust  id", u"1 orders  ono", u"4 orders cust cust id"}));
  const std::u16string filter = u"orders";
  ASSERT_TRUE(constraints->BeginConstraints(1, entry, &filter));
  EXPECT_EQ(entry.table, u"");  // one table asked for: not named again
  EXPECT_FALSE(constraints->NextConstraint(entry));
  std::vector<CIntegrityKey> keys;
  ASSERT_TRUE(integrity->CandidateKeys(u"cust", keys));
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].fields, (std::vector<std::u16string>{u"id"}));
  EXPECT_EQ(keys[0].descriptors.size(), 1u);
  EXPECT_FALSE(integrity->CandidateKeys(u"people", keys));  // no key
  std::vector<std::u16string> names;
  std::vector<vxe::FieldDesc> descriptors;
  ASSERT_TRUE(integrity->FieldNames(u"orders", names, descriptors));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"ONO", u"CUST", u"QTY"}));  // as the answer names them
  EXPECT_EQ(descriptors.size(), 3u);
  integrity->RuleNames(names);
  EXPECT_EQ(names.size(), 3u);
  // SQLite adds no constraint to a table that exists: its refusal is the
  // driver's message, and nothing changes.
  CIntegrityRule rule = rules[0];
  rule.name = u"BYCUST";
  Errors().current = 0;
  EXPECT_FALSE(integrity->CreateRule(rule));
  EXPECT_EQ(Errors().current, 239u);
  EXPECT_NE(Errors().sharedArgument.find(u"syntax error"), std::u16string::npos);
  // A name that is not one makes no statement.
  rule.name = u"x; drop table cust";
  EXPECT_FALSE(integrity->DropRule(rule));
  EXPECT_EQ(Errors().current, 71u);
  Errors().current = 0;
  ASSERT_TRUE(integrity->ReadRules(rules));
  EXPECT_EQ(rules.size(), 1u);
  EXPECT_FALSE(integrity->FieldNames(u"nosuch", names, descriptors));
  Errors().current = 0;
}

}  // namespace
}  // namespace vorn::data
