// The engine statement behind a local Query (a live answer's cursor takes
// the update mode updateWhere asks for) and the default-database routines.
#include "data/engine/vxe_query.h"

#include "data/engine/vxe_rowset.h"
#include "data/objects/query_object.h"
#include "data/objects/sql_text.h"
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
