// The positions a report saves of its queries: one per Query object among
// the members of the report, in member order, none at the end of set, and
// no entry for a query whose rowset has no cursor.
#include <gtest/gtest.h>

#include <vector>

#include "data/engine/bookmarks.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/rowset_object.h"
#include "data_fixture.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"

namespace vorn::data {
namespace {

class ReportPositionsTest : public ProgramDataTest {
 protected:
  void TearDown() override {
    RunCommandLine(u"RELEASE ALL");
    ProgramDataTest::TearDown();
  }
  ISupports* Object(const char16_t* name) {
    std::vector<uint8_t> work(kNestedBufferSize);
    CVar* v = EvaluateExpressionText(name, work.data());
    EXPECT_TRUE(v && v->type == kTypeObject) << capture_.Take().size();
    ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
    if (v) v->Release();
    return object;
  }
};

TEST_F(ReportPositionsTest, EachQueryOfTheReportKeepsItsRow) {
  Start();
  for (const char16_t* line :
       {u"f = NEW Object()", u"f.title = \"people\"", u"f.second = NEW Query(\"select * from people\")",
        u"f.first = NEW Query(\"select * from people\")", u"f.closed = NEW Query()", u"f.second.rowset.goto(2)",
        u"f.first.rowset.last()", u"f.first.rowset.next()"})
    RunCommandLine(line);
  ISupports* second = Object(u"f.second.rowset");
  ISupports* first = Object(u"f.first.rowset");
  CBookMarkArray array;
  SaveQueryPositions(array, Object(u"f"));
  ASSERT_EQ(array.rowsets.size(), 2u);
  ASSERT_EQ(array.cells.size(), 2u);
  // In the bag's member order, whichever that is; the lists stay in step.
  const size_t at = array.rowsets[0] == second ? 0 : 1;
  EXPECT_EQ(array.rowsets[at], second);
  EXPECT_EQ(array.rowsets[1 - at], first);
  ASSERT_NE(array.cells[at], nullptr);
  EXPECT_EQ(array.cells[at]->type, kTypeBookmark);
  EXPECT_EQ(array.cells[1 - at], nullptr) << "at its end of set";
  // The saved row is where the rowset goes back to.
  CRowset* r = RowsetOf(second);
  r->Native()->Navigate(CVXERowSet::kFirst, 0);
  const CDbBookmark* mark = BookmarkOfValueObject(array.cells[at]->Ptr<ISupports>(0));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(r->Native()->GoToBookmark(*mark), 0u);
  EXPECT_EQ(r->Native()->RecordNumber(), 2);
}

}  // namespace
}  // namespace vorn::data
