// The Browse over a work area holding NAME, QTY and PRICE: the columns its
// field list builds (or every field without one), their headings and
// read-only marks, a calculated column's values, the errors of bad lists,
// and the row height a font gives.
#include "controls/lists/browse_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "tests/grid/list_controls_fixture.h"

namespace vorn {
namespace {

class BrowseControlTest : public ListControlsTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    Run(u"CREATE TABLE stock (name CHAR(10), qty NUMERIC(5,0), price NUMERIC(8,2))");
    Run(u"USE stock");
    Run(u"APPEND BLANK");
    Run(u"REPLACE name WITH \"nut\", qty WITH 3, price WITH 2.5");
    Run(u"APPEND BLANK");
    Run(u"REPLACE name WITH \"bolt\", qty WITH 4, price WITH 1");
    Run(u"GO TOP");
    Run(u"f = NEW Form()");
  }
  void TearDown() override {
    Run(u"RELEASE ALL");
    Run(u"CLOSE TABLES");
    ProgramDataTest::TearDown();
  }
  // f.b, a Browse with its columns built as its window would build them.
  CPellanBrowse* Browse(const char16_t* fields) {
    Run(u"f.b = NEW Browse(f)");
    Run(std::u16string(u"f.b.fields = \"") + fields + u"\"");
    auto* browse = static_cast<CPellanBrowse*>(QueryAs<CPellanPanelObject>(Object(u"f.b"), kIidControl));
    if (browse) browse->Bind();
    return browse;
  }
  static std::u16string Heading(CGridSourceColumn* column) {
    std::u16string text;
    column->heading.GetValueText(&text);
    return text;
  }
};

TEST_F(BrowseControlTest, TheFieldListChoosesTheColumns) {
  CPellanBrowse* browse = Browse(u"name /R /10, total = qty * price /H = 'Total'");
  ASSERT_NE(browse, nullptr);
  CRowsetGridSource* source = browse->Source();
  ASSERT_EQ(source->ColumnCount(), 2u);
  EXPECT_EQ(source->Column(0)->field->fieldName, u"NAME");
  EXPECT_EQ(Heading(source->Column(1)), u"Total");
  CVar cell{};
  cell.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(source->Column(0)->GetEditorControl(), u"enabled", cell));
  EXPECT_FALSE(cell.ToLogical()) << "/R makes the column read-only";
  cell.Release();
  cell.MakeEmpty();
  source->Column(1)->field->GetValue(cell, false);
  EXPECT_EQ(ValueToText(cell), u"         7.50") << "the calculated column reads the current row";
  cell.Release();
  Run(u"SKIP");
  cell.MakeEmpty();
  source->Column(1)->field->GetValue(cell, false);
  EXPECT_EQ(ValueToText(cell), u"         4.00");
  cell.Release();
}

TEST_F(BrowseControlTest, WithoutAListEveryFieldIsAColumn) {
  CPellanBrowse* browse = Browse(u"");
  ASSERT_NE(browse, nullptr);
  ASSERT_EQ(browse->Source()->ColumnCount(), 3u);
  EXPECT_EQ(browse->Source()->Column(2)->field->fieldName, u"PRICE");
  // Without a table the browse shows nothing.
  Run(u"USE");
  Run(u"f.c = NEW Browse(f)");
  auto* empty = static_cast<CPellanBrowse*>(QueryAs<CPellanPanelObject>(Object(u"f.c"), kIidControl));
  ASSERT_NE(empty, nullptr);
  empty->Bind();
  EXPECT_EQ(empty->Source()->ColumnCount(), 0u);
  EXPECT_EQ(empty->Source()->GetRowset(), nullptr);
}

TEST_F(BrowseControlTest, ABadListRaisesItsErrorAndKeepsTheText) {
  Browse(u"name, qty");
  EXPECT_EQ(RaisedError([&] { Run(u"f.b.fields = \"name /H = 1\""); }), 0u)
      << "a heading is evaluated only when the columns are built";
  Run(u"f.b.fields = \"name, qty\"");
  EXPECT_EQ(RaisedError([&] { Run(u"f.b.fields = \"name /x\""); }), 63u);
  EXPECT_EQ(RaisedError([&] { Run(u"f.b.fields = \"nosuch\""); }), 167u) << "the entry's own error";
  EXPECT_EQ(Run(u"? f.b.fields"), u"\nname, qty");
  EXPECT_EQ(RaisedError([&] { Run(u"x = NEW Browse()"); }), 58u);
  EXPECT_EQ(RaisedError([&] { Run(u"f.b.alias = \"no such\""); }), 63u);
  // Under SET FIELDS a field of the list must be listed (a variable of
  // its name lets the entry evaluate).
  Run(u"qty = 5");
  Run(u"SET FIELDS TO name");
  EXPECT_EQ(RaisedError([&] { Browse(u"qty"); }), 25u);
  Run(u"SET FIELDS TO");
  Run(u"SET FIELDS OFF");
}

// scrollBar sets both of the grid's bars alike: 1 to 3 as they are, any
// other value as 0 (no bars); the number itself is kept.
TEST_F(BrowseControlTest, TheScrollBarSetsBothBars) {
  CPellanBrowse* browse = Browse(u"");
  ASSERT_NE(browse, nullptr);
  struct Case {
    int32_t value, bars;
  };
  for (const Case c : {Case{2, 2}, Case{7, 0}, Case{3, 3}, Case{-1, 0}, Case{1, 1}}) {
    EXPECT_EQ(browse->ScrollBar(c.value, true), c.value);
    EXPECT_EQ(browse->ScrollBarMode(false, 0, false), c.bars) << c.value;
    EXPECT_EQ(browse->ScrollBarMode(true, 0, false), c.bars) << c.value;
  }
}

TEST_F(BrowseControlTest, TheRowHeightFollowsTheFont) {
  Run(u"f.metric = 6");
  Run(u"f.b = NEW Browse(f)");
  Run(u"f.b.fontSize = 12");
  auto* browse = static_cast<CPellanBrowse*>(QueryAs<CPellanPanelObject>(Object(u"f.b"), kIidControl));
  ASSERT_NE(browse, nullptr);
  browse->Bind();
  EXPECT_EQ(browse->CellHeight(0, false), 21.0) << "pixels, the form's metric";
  EXPECT_EQ(CPellanBrowse::RowHeightForFont(12, 96), 21);
  EXPECT_EQ(CPellanBrowse::RowHeightForFont(8, 96), 15);
  EXPECT_EQ(CPellanBrowse::RowHeightForFont(20, 96), 35);
}

}  // namespace
}  // namespace vorn
