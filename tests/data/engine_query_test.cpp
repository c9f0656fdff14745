// The engine statement behind a local Query: a live answer's cursor takes
// the update mode the query's updateWhere asks for.
#include "data/engine/vxe_query.h"

#include "data/objects/query_object.h"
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

}  // namespace
}  // namespace vorn::data
