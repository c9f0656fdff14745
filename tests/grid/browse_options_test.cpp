// A browse's field list over a work area holding NAME, QTY and PRICE: the
// items and options each text gives, and the error each bad text raises.
#include "controls/lists/browse_options.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/lists/grid_control.h"
#include "engine/objects/array_object.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "tests/grid/list_controls_fixture.h"

namespace vorn {
namespace {

// Follows a browse's field list from text to column. The parser splits it into items whose options
// are still source text, CBrowseOptions evaluates headings, pictures, colours and messages into
// column settings, and ApplyFieldOptions hands those to a Grid's columns. The last test leaves
// field lists aside and adds columns to the Grid directly. Entries are evaluated against the
// current work area, so the stock table must be open there whenever a list is parsed or built.
class BrowseFieldListTest : public ListControlsTest {
 protected:
  // The one blank row gives the entries something to evaluate on: there qty is 0, so qty > 0 is a
  // valid expression that happens to be false.
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    Run(u"CREATE TABLE stock (name CHAR(10), qty NUMERIC(5,0), price NUMERIC(8,2))");
    Run(u"USE stock");
    Run(u"APPEND BLANK");
  }
  void TearDown() override {
    Run(u"USE");
    ProgramDataTest::TearDown();
  }
  std::vector<BrowseFieldItem> Parse(const char16_t* text) { return ParseBrowseFieldList(text); }
  // f.g, a Grid over q, a Query of the stock table (closed in its work
  // area), its columns made as when the grid meets its source with its window.
  CPellanGrid* GridOverStock() {
    // A test that evaluates entries after this has to open the table again with USE stock.
    Run(u"USE");
    Run(u"q = NEW Query(\"select * from stock\")");
    Run(u"f = NEW Form()");
    Run(u"f.g = NEW Grid(f)");
    Run(u"f.g.dataLink = q.rowset");
    auto* grid = static_cast<CPellanGrid*>(QueryAs<CPellanPanelObject>(Object(u"f.g"), kIidControl));
    // No window is opened in these tests, so the meeting of grid and source that makes the columns
    // is brought about by hand.
    if (grid) grid->Source()->AttachGrid(grid);
    return grid;
  }
  // A member as text, for comparison. A code block has no text to compare and shows as (code); a
  // name the object does not know shows as (none), so a failed lookup appears in the failure
  // message.
  static std::u16string Member(ISupports* object, const char16_t* name) {
    CVar cell{};
    cell.MakeEmpty();
    if (!GetMemberByName(object, name, cell)) return u"(none)";
    std::u16string text = cell.type == kTypeCodeblock ? u"(code)" : ValueToText(cell);
    cell.Release();
    return text;
  }
};

TEST_F(BrowseFieldListTest, EntriesAndTheirOptions) {
  EXPECT_TRUE(Parse(u"").empty());
  // Names come back in capitals, while expressions and headings keep their spelling and even their
  // quotes, because parsing does not evaluate the options. A bare number such as /10 is the width.
  const auto two = Parse(u"name /R /10, total = qty * price /H = \"Total\"");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].name, u"NAME");
  EXPECT_TRUE(two[0].readOnly);
  EXPECT_EQ(two[0].width, 10);
  EXPECT_TRUE(two[0].expression.empty());
  EXPECT_EQ(two[1].name, u"TOTAL");
  EXPECT_EQ(two[1].expression, u"qty * price");
  EXPECT_EQ(two[1].heading, u"\"Total\"");
  EXPECT_FALSE(two[1].readOnly);
  EXPECT_EQ(two[1].valueType, kTypeNumber);
  struct Range {
    const char16_t* text;
    const char16_t *low, *high;
    bool required;
  };
  // The comma after /B separates the two bounds and starts no new entry. A bound left out is an
  // empty text, and /F after the range makes it required: "1, 9 /F" gives low 1, high 9, required.
  const Range ranges[] = {
      {u"qty /B = 1", u"1", u"", false},
      {u"qty /B = , 9", u"", u"9", false},
      {u"qty /B = 1, 9 /F", u"1", u"9", true},
  };
  for (const Range& r : ranges) {
    const auto items = Parse(r.text);
    // The message takes eight characters without looking for the end, so a text added to this
    // table must be at least that long.
    ASSERT_FALSE(items.empty()) << std::string(r.text, r.text + 8);
    EXPECT_EQ(items[0].rangeLow, r.low);
    EXPECT_EQ(items[0].rangeHigh, r.high);
    EXPECT_EQ(items[0].rangeRequired, r.required);
  }
  // Here /F follows /V and so marks the validation, not a range, as required. A backslash
  // introduces an option just as a slash does.
  const auto valid = Parse(u"qty /V = qty > 0 /E = \"no\" /F, price \\W = qty > 1 /P = \"999\" /C = \"R/W\"");
  ASSERT_EQ(valid.size(), 2u);
  EXPECT_EQ(valid[0].valid, u"qty > 0");
  EXPECT_EQ(valid[0].errorMessage, u"\"no\"");
  EXPECT_TRUE(valid[0].validRequired);
  EXPECT_EQ(valid[1].when, u"qty > 1");
  EXPECT_EQ(valid[1].picture, u"\"999\"");
  EXPECT_EQ(valid[1].color, u"\"R/W\"");
  const auto aliased = Parse(u"stock->qty name");
  ASSERT_EQ(aliased.size(), 1u) << "text that is no entry ends the list";
  EXPECT_EQ(aliased[0].name, u"STOCK->QTY");
  // Cutting at every slash would leave the heading as "str(qty".
  const auto divided = Parse(u"price /H = str(qty / 2)");
  ASSERT_EQ(divided.size(), 1u);
  EXPECT_EQ(divided[0].heading, u"str(qty / 2)") << "a division inside an option's expression";
}

TEST_F(BrowseFieldListTest, BadTextsRaiseTheirErrors) {
  struct Case {
    const char16_t* text;
    unsigned error;
    const char16_t* argument;
  };
  // A null argument means that only the error number is compared. An /E without a /V, a second
  // width, a second /F for the same check and an empty first entry all give 63; a repeated /H
  // gives 98 and names the option.
  const Case cases[] = {
      {u"qty /E = \"no\"", 63, nullptr},
      {u"name /H = \"a\" /H = \"b\"", 98, u"H"},
      {u"name /H \"a\"", 67, u"="},
      {u"name /x", 63, nullptr},
      {u"name /10 /12", 63, nullptr},
      {u"name /\"ten\"", 163, u"numeric"},
      {u"qty /V = qty > 0 /F /F", 63, nullptr},
      {u", name", 63, nullptr},
  };
  for (const Case& c : cases) {
    std::u16string argument;
    EXPECT_EQ(RaisedError([&] { Parse(c.text); }, &argument), c.error) << std::string(c.text, c.text + 10);
    if (c.argument) {
      EXPECT_EQ(argument, c.argument);
    }
  }
  EXPECT_NE(RaisedError([&] { Parse(u"nosuchfield"); }), 0u) << "an entry is evaluated once";
}

// The columns' options take the values of their expressions; a heading,
// picture, colour or message that is no text raises its error and leaves
// the columns as they were.
TEST_F(BrowseFieldListTest, ColumnsTakeTheValuesOfTheirOptions) {
  // Two entries, not three: x9 is the upper bound of qty's range. The two /F do not clash, since
  // the first belongs to /V and the second to /B.
  CBrowseOptions options(u"name /H = \"Wh\" + \"o\" /P = \"@!\", qty /10 /V = qty > 0 /E = \"no\" /F /B = 1, x9 /F");
  ASSERT_TRUE(options.BuildColumns());
  ASSERT_EQ(options.Columns().size(), 2u);
  const BrowseColumnOptions& name = options.Columns()[0];
  EXPECT_TRUE(name.hasHeading);
  EXPECT_EQ(name.heading, u"Who");
  EXPECT_EQ(name.picture, u"@!");
  const BrowseColumnOptions& qty = options.Columns()[1];
  EXPECT_EQ(qty.errorMessage, u"no");
  // The condition stays source text, whereas the message beside it has been evaluated and lost its
  // quotes.
  EXPECT_EQ(qty.valid, u"qty > 0");
  EXPECT_TRUE(qty.validRequired);
  EXPECT_TRUE(qty.rangeRequired);
  EXPECT_EQ(qty.rangeHigh, u"x9");
  EXPECT_EQ(qty.width, 10);
  CBrowseOptions empty(u"");
  EXPECT_FALSE(empty.BuildColumns());
  // The first entry is good and the second has a number for its picture, so this also shows that
  // columns built before the error are dropped.
  CBrowseOptions bad(u"name, qty /P = 5");
  std::u16string argument;
  EXPECT_EQ(RaisedError([&] { bad.BuildColumns(); }, &argument), 163u);
  EXPECT_EQ(argument, u"character");
  EXPECT_TRUE(bad.Columns().empty()) << "no half-built set";
}

// Options for more columns than the grid has reach the grid's columns only.
TEST_F(BrowseFieldListTest, TheOptionsReachTheGridsColumns) {
  CPellanGrid* grid = GridOverStock();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Source()->ColumnCount(), 3u);
  // GridOverStock closed the table, and the entries below need its fields.
  Run(u"USE stock");
  // Four entries for three columns. The last names NAME again with another heading, and the first
  // column must still say Who afterwards.
  CBrowseOptions options(
      u"name /H = \"Who\" /R /5, qty /V = qty > 0 /E = \"no\" /F, price /B = 2, x9 /F /C = \"R/W\", name /H = \"More\"");
  ASSERT_TRUE(options.BuildColumns());
  ApplyFieldOptions(*grid, options);
  CGridSourceColumn* first = grid->Source()->Column(0);
  std::u16string heading;
  first->heading.GetValueText(&heading);
  EXPECT_EQ(heading, u"Who");
  // An option's width counts characters, so /5 becomes five of the container's character units.
  EXPECT_EQ(first->GetWidth(), 5 * grid->Container()->CharUnitWidth());
  EXPECT_EQ(Member(first->GetEditorControl(), u"enabled"), u"false");
  ISupports* second = grid->Source()->Column(1)->GetEditorControl();
  EXPECT_EQ(Member(second, u"validErrorMsg"), u"no");
  // On the column's editor the condition is a code block made from the text.
  EXPECT_EQ(Member(second, u"valid"), u"(code)");
  EXPECT_EQ(Member(second, u"validRequired"), u"true");
  EXPECT_EQ(Member(grid->Source()->Column(2)->GetEditorControl(), u"colorNormal"), u"R/W");
  Run(u"q.active = .F.");
  Run(u"RELEASE ALL");
}

// The designer's and the Browse's operations on a Grid: a column for a
// field, named in `columns`; the GridColumn of a grid column; the query
// and field of each column.
TEST_F(BrowseFieldListTest, TheGridAddsAColumnForAFieldAndNamesIt) {
  CPellanGrid* grid = GridOverStock();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->Source()->ColumnCount(), 3u);
  ISupports* added = grid->AddColumnForField(Object(u"q.rowset.fields[\"PRICE\"]"), 0, u"cost");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(grid->Source()->ColumnCount(), 1u) << "the automatic columns make way";
  // The column was named in small letters and is found in capitals.
  EXPECT_EQ(Object(u"f.g.columns[\"COST\"]"), added);
  // Positions count from 1, and one past the last column gives null.
  EXPECT_EQ(grid->ColumnObjectAt(1), added);
  EXPECT_EQ(grid->ColumnObjectAt(2), nullptr);
  ISupports* second = grid->AddColumnForField(Object(u"q.rowset.fields[\"NAME\"]"), 0, u"who");
  EXPECT_EQ(grid->ColumnObjectAt(2), second);
  EXPECT_EQ(Object(u"f.g.columns[2]"), second);
  Run(u"o = NEW Object()");
  // A plain Object is not a field, so it is refused with 388 before any column is made.
  EXPECT_EQ(RaisedError([&] { grid->AddColumnForField(Object(u"o"), 0, u"bad"); }), 388u);
  EXPECT_EQ(grid->Source()->ColumnCount(), 2u) << "a refused field adds no column";
  CVar names{};
  names.MakeEmpty();
  // One row for each column, holding the query's name and the field's name. Elements count from 1
  // along the rows, so 2 and 4 are the field names of the first and second column.
  grid->ColumnFieldNames(names);
  CFixedArray* table = ArrayOf(names);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Rows(), 2);
  EXPECT_EQ(table->Columns(), 2);
  EXPECT_TRUE(table->ElementAddress(1)->Is(kFlagCharacter)) << "the query's name";
  EXPECT_EQ(ValueToText(*table->ElementAddress(2)), u"PRICE");
  EXPECT_EQ(ValueToText(*table->ElementAddress(4)), u"NAME");
  names.Release();
  CVar rows{};
  rows.MakeEmpty();
  grid->SelectedRows(rows);
  EXPECT_EQ(rows.type, kTypeNull) << "no window, no selection";
  rows.Release();
  Run(u"q.active = .F.");
  Run(u"RELEASE ALL");
}

}  // namespace
}  // namespace vorn
