/*
 * Runs the array object's field listing, file choosing and sorting through its C++ element
 * interface. The fixture owns the arrays it hands out until TearDown, while work areas,
 * application services and the precision setting are shared state reached through globals. A test
 * registers its own stub for these and then calls the fill method, which asks the registered stub
 * for its data and reshapes or fills the array. TearDown then unregisters the stubs and restores
 * the precision.
 */
#include "engine/objects/array_object.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/set_state.h"
#include "engine/interp/startup.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class ArrayObjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override { Errors() = ErrorState{}; }
  void TearDown() override {
    // NewArray keeps one reference per array here, and this gives them back. The stubs are locals
    // of the test bodies, so the registrations are reset before a later test could follow a
    // pointer to one.
    for (ISupports* o : objects_) o->Release();
    RegisterWorkAreas(nullptr);
    RegisterApplicationServices(nullptr);
    GetSetState().precision = 10;
  }
  // Storage order puts the columns before the rows: {6, 3} makes 3 rows of 6 columns. The cell
  // serves just to reach the array behind the object; the reference in objects_ keeps the result
  // valid after the cell is gone.
  CFixedArray& NewArray(std::vector<int32_t> sizesStorageOrder) {
    ISupports* o = NewArrayObject(uint16_t(sizesStorageOrder.size()), sizesStorageOrder.data());
    objects_.push_back(o);
    Cell c;
    c->SetObject(o);
    return *ArrayOf(*c);
  }
  std::vector<ISupports*> objects_;
};

// One open table with two fields in the selected work area 3.
struct OneTable final : IWorkAreas {
  int SelectedWorkArea() override { return 3; }
  int WorkAreaCount() override { return kDefaultWorkAreaCount; }
  int32_t DriverHandle(int workArea) override { return workArea == 3 ? 7 : -1; }
  int WorkAreaOfDriver(int32_t handle) override { return handle == 7 ? 3 : -1; }
  int AliasWorkArea(uint16_t) override { return -1; }
  VarType* CachedField(uint16_t, int32_t) override { return nullptr; }
  VarType* FieldListFind(uint16_t, int32_t) override { return nullptr; }
  void EvaluateFieldExpression(VarType&, CVar&) override {}
  void AssignField(VarType&, const VarType&) override {}
  bool CurrentTableField(int n, TableFieldDescription& out) override {
    // PAID has length 0 here on purpose, so the length 1 found in the array must come from
    // FillFields.
    static const TableFieldDescription fields[] = {{u"NAME", u'C', 20, 0}, {u"PAID", u'L', 0, 0}};
    if (n < 0 || n >= 2) return false;
    out = fields[n];
    return true;
  }
};

TEST_F(ArrayObjectTest, FieldsListTheSelectedTableAndNeedAnOpenOne) {
  CFixedArray& a = NewArray({2, 2});
  try {
    a.FillFields();
    ADD_FAILURE() << "no table is open by default";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 34u);
    EXPECT_EQ(e.argument, u"  1") << "the work area, from 1";
  }
  OneTable table;
  RegisterWorkAreas(&table);
  ASSERT_EQ(a.FillFields(), 2);
  EXPECT_EQ(a.Rows(), 2);
  EXPECT_EQ(a.Columns(), 4);
  EXPECT_EQ(a.ElementAddress(1)->View(), u"NAME");
  EXPECT_EQ(a.ElementAddress(2)->View(), u"C");
  EXPECT_EQ(a.ElementAddress(3)->Int(), 20);
  // The 2 by 2 array has become 2 rows of 4 columns, so element 7 is row 2, column 3: the length
  // of PAID.
  EXPECT_EQ(a.ElementAddress(7)->Int(), 1) << "a logical field's length is 1";
  CFixedArray& wide = NewArray({6, 3});
  EXPECT_EQ(wide.FillFields(), 2);
  EXPECT_EQ(wide.Rows(), 3) << "a large enough table keeps its shape";
  // With 6 columns to a row, element 7 is the first one of row 2.
  EXPECT_EQ(wide.ElementAddress(7)->View(), u"PAID");
}

struct ChoosingApp final : testing::TestApplication {
  FileDialogRequest asked;
  std::u16string alias;
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& answer) override {
    asked = request;
    answer.names = {u"a.dbf", u"b.dbf"};
    answer.databaseAlias = alias;
    return true;
  }
};

TEST_F(ArrayObjectTest, GetFileFillsOneNamePerChoiceWithTheDatabaseAlias) {
  CFixedArray& a = NewArray({3, 2});
  EXPECT_EQ(a.GetFile(u"*.*", u"", true, u""), 0) << "the headless dialog cancels";
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.DimensionCount(), 1);
  ChoosingApp app;
  RegisterApplicationServices(&app);
  ASSERT_EQ(a.GetFile(u"*.dbf", u"Tables", false, u"DBF"), 2);
  EXPECT_TRUE(app.asked.multiple);
  EXPECT_EQ(app.asked.options, 4u);
  EXPECT_EQ(app.asked.title, u"Tables");
  EXPECT_EQ(a.ElementAddress(2)->View(), u"b.dbf");
  app.alias = u"MYDB";
  ASSERT_EQ(a.GetFile(u"*.*", u"", true, u""), 2);
  EXPECT_EQ(app.asked.options, 0u);
  EXPECT_EQ(a.ElementAddress(1)->View(), u":MYDB:a.dbf");
}

TEST_F(ArrayObjectTest, SortComparesNumbersToThePrecisionSetting) {
  // The keys differ in their 12th significant digit.
  auto sorted = [&](int precision) {
    GetSetState().precision = precision;
    CFixedArray& a = NewArray({3});
    a.ElementAddress(1)->SetDouble(1.00000000002);
    a.ElementAddress(2)->SetDouble(1.00000000001);
    a.ElementAddress(3)->SetDouble(0.5);
    a.Sort(1, 3, 0);
    return std::vector<double>{a.ElementAddress(1)->Num(), a.ElementAddress(2)->Num(), a.ElementAddress(3)->Num()};
  };
  // At 10 digits the first two keys compare equal, so 1.00000000002 stays ahead as it was stored.
  EXPECT_EQ(sorted(10), (std::vector<double>{0.5, 1.00000000002, 1.00000000001})) << "equal keys keep their order";
  EXPECT_EQ(sorted(20), (std::vector<double>{0.5, 1.00000000001, 1.00000000002}));
}

}  // namespace
}  // namespace vorn
