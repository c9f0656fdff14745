// The table designer's field grid over real structure objects: which cells
// may be entered for the type and table kind, the editors' ranges and the
// commit messages, and the name editor's typing rules per table kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/table_structure_object.h"
#include "design/table/field_grid.h"
#include "platform/char_services.h"
#include "resources/strings.h"
#include "tests/data/data_fixture.h"
#include "vxe/types.h"

namespace vorn {
namespace {

using data::CTableStructure;

class FieldGridTest : public data::DataLayerTest {
 protected:
  void SetUp() override {
    DataLayerTest::SetUp();
    Start();
  }
  void TearDown() override {
    for (CTableStructure* s : made_) s->Release();
    made_.clear();
    DataLayerTest::TearDown();
  }
  CTableStructure& NewStructure(int tableType, const char16_t* name = u"t") {
    TableFileSpec spec;
    InitTableFileSpecOfType(spec, tableType);
    spec.fileName = name;
    CTableStructure* s = CTableStructure::New(spec, Database(), 0);
    made_.push_back(s);
    return *s;
  }
  CTableStructure& Open(const char16_t* name) {
    TableFileSpec spec;
    InitTableFileSpec(spec);
    spec.fileName = name;
    CTableStructure* s = CTableStructure::New(spec, Database(), 1);
    made_.push_back(s);
    return *s;
  }
  // The driver's position of the type whose name begins with the text; -1 for none.
  static int TypeNamed(CTableStructure& s, std::u16string_view prefix) {
    for (int type : s.AvailableTypes())
      if (data::UpperWide(s.DataDriver()->FieldTypeName(static_cast<size_t>(type), false)).starts_with(prefix))
        return type;
    return -1;
  }
  // A grid whose messages are kept.
  CFieldGrid Grid(CTableStructure& s, int state = 0) {
    CFieldGrid grid(&s, state, [this](const std::u16string& m) { messages_.push_back(m); }, [this] { ++beeps_; });
    grid.Fill();
    return grid;
  }
  std::vector<CTableStructure*> made_;
  std::vector<std::u16string> messages_;
  int beeps_ = 0;
};

TEST_F(FieldGridTest, WidthsAndDecimalsFollowTheTypeAndTheTableKind) {
  CTableStructure& tazra = NewStructure(1);
  ASSERT_TRUE(tazra.AppendField());
  const int numeric = TypeNamed(tazra, u"NUMERIC");
  ASSERT_GE(numeric, 0);
  ASSERT_TRUE(tazra.SetFieldType(0, numeric));
  ASSERT_TRUE(tazra.SetFieldWidth(0, 10));
  ASSERT_TRUE(tazra.SetFieldDecimals(0, 2));
  // A number's point and sign take two places of a Tazra field's width.
  EXPECT_EQ(tazra.MaxDecimalsOf(0), 8);
  EXPECT_EQ(tazra.MinWidthOf(0), 4);
  EXPECT_TRUE(CanEnterCell(tazra, 0, kGridDecimals, 0, false));
  CFieldGrid grid = Grid(tazra);
  grid.Place(0, kGridDecimals);
  grid.Type(u"9");
  EXPECT_FALSE(grid.Commit());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], StrPrintfRes(31340, {8, 2, 10}));
  grid.Type(u"8");
  EXPECT_EQ(grid.EditorText(), u"98") << "the refused text stays in the editor";
  grid.SetEditorText(u"8");
  EXPECT_TRUE(grid.Commit());
  grid.Place(0, kGridWidth);
  grid.Type(u"3");
  EXPECT_FALSE(grid.Commit());
  EXPECT_EQ(messages_.back(), StrPrintfRes(31337, {10, tazra.MaxWidthOf(0), 2}));
  // With 8 decimals the width may not go below 10.
  EXPECT_EQ(tazra.MinWidthOf(0), 10);

  // A fixed-width type: neither width nor decimals.
  const int date = TypeNamed(tazra, u"DATE");
  ASSERT_TRUE(tazra.SetFieldType(0, date));
  EXPECT_FALSE(CanEnterCell(tazra, 0, kGridWidth, 0, false));
  EXPECT_FALSE(CanEnterCell(tazra, 0, kGridDecimals, 0, false));
  EXPECT_EQ(tazra.FieldDecimals(0), 0);
  // A type that cannot be indexed has no index cell, and loses its index.
  ASSERT_TRUE(tazra.SetFieldType(0, TypeNamed(tazra, u"CHARACTER")));
  ASSERT_TRUE(tazra.SetFieldIndex(0, 1));
  EXPECT_EQ(tazra.FieldIndex(0), 1);
  ASSERT_TRUE(tazra.SetFieldType(0, TypeNamed(tazra, u"MEMO")));
  EXPECT_FALSE(CanEnterCell(tazra, 0, kGridIndex, 0, false));
  EXPECT_EQ(tazra.FieldIndex(0), 0);

  // No allowance in a Cantrix table: a width of 10 takes 10 decimals where
  // the type has decimals; and its index cells wait for a primary key.
  CTableStructure& cantrix = NewStructure(2, u"c.db");
  ASSERT_TRUE(cantrix.AppendField());
  EXPECT_EQ(cantrix.DecimalAllowance(), 0);
  for (int type : cantrix.AvailableTypes()) {
    ASSERT_TRUE(cantrix.SetFieldType(0, type));
    if (cantrix.DataDriver()->IsFixedWidth(static_cast<size_t>(type)) ||
        cantrix.DataDriver()->MaxDecimals(static_cast<size_t>(type)) < 10 || cantrix.MaxWidthOf(0) < 10)
      continue;
    ASSERT_TRUE(cantrix.SetFieldWidth(0, 10));
    EXPECT_EQ(cantrix.MaxDecimalsOf(0), 10);
  }
  ASSERT_TRUE(cantrix.SetFieldType(0, TypeNamed(cantrix, u"ALPHA")));
  EXPECT_FALSE(CanEnterCell(cantrix, 0, kGridIndex, 0, false));
  // The type list never offers the lock field.
  for (CTableStructure* s : {&tazra, &cantrix})
    for (int type : s->AvailableTypes())
      EXPECT_NE(s->DataDriver()->NativeTypeAt(static_cast<size_t>(type)), vxe::kNativeLockInfo);
}

TEST_F(FieldGridTest, TheLockFieldAndReadOnlyRowsTakeNoInput) {
  MakeTable("locked.dbf", 4, {TableField("NAME", vxe::kNativeChar, 10), TableField("_TAZRALOCK", vxe::kNativeChar, 16)});
  CTableStructure& s = Open(u"locked");
  ASSERT_EQ(s.FieldCount(), 2);
  EXPECT_FALSE(s.IsKindLocked(0));
  EXPECT_TRUE(s.IsKindLocked(1));
  for (int kind = kGridNumber; kind <= kGridIndex; ++kind) {
    EXPECT_FALSE(CanEnterCell(s, 0, kind, 1, true)) << kind;
    EXPECT_FALSE(CanEnterCell(s, 3, kind, 0, true)) << "read-only, kind " << kind;
  }
  // Only the name cell is visited in such a row; typing leaves it as it is.
  EXPECT_TRUE(CanEnterCell(s, 0, kGridName, 1, false));
  CFieldGrid grid = Grid(s);
  grid.Place(1, kGridName);
  grid.Type(u"X");
  EXPECT_EQ(grid.EditorText(), u"_TAZRALOCK");
  // Added-fields-only: the loaded fields are read-only, a new one is not.
  ASSERT_TRUE(s.AppendField());
  EXPECT_FALSE(CanEnterCell(s, kDesignAddFieldsOnly, kGridType, 0, false));
  EXPECT_TRUE(CanEnterCell(s, kDesignAddFieldsOnly, kGridType, 2, false));
}

TEST_F(FieldGridTest, NamesAreTypedAndCommittedByTheDriversRules) {
  CTableStructure& tazra = NewStructure(1);
  CTableStructure& cantrix = NewStructure(2, u"c.db");
  // character typed, caret, selection -> Tazra, Cantrix (0: refused)
  const struct {
    char16_t typed;
    size_t caret, selected;
    char16_t tazra, cantrix;
  } kCases[] = {
      {u'a', 0, 0, u'A', u'A'},
      {u'b', 1, 0, u'B', u'b'},
      {u'c', 0, 2, u'C', u'c'},
      {u'1', 0, 0, 0, u'1'},
      {u'1', 3, 0, u'1', u'1'},
      {u' ', 2, 0, 0, u' '},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FilterNameCharacter(tazra, u"", c.caret, c.selected, c.typed), c.tazra) << char(c.typed) << c.caret;
    EXPECT_EQ(FilterNameCharacter(cantrix, u"", c.caret, c.selected, c.typed), c.cantrix) << char(c.typed) << c.caret;
  }
  // Typed whole: a digit first only beeps; past the longest name, beeps.
  CFieldGrid grid = Grid(tazra);
  grid.Type(u"1");
  EXPECT_EQ(grid.EditorText(), u"");
  EXPECT_EQ(beeps_, 1);
  grid.Type(u"abcdefghijkl");
  EXPECT_EQ(grid.EditorText(), u"ABCDEFGHIJ");
  EXPECT_EQ(beeps_, 3);

  // The commit's messages: empty, another field's name, refused characters.
  grid.ClearEditor();
  EXPECT_FALSE(grid.Commit());
  EXPECT_EQ(messages_.back(), ResourceString(31330));
  grid.SetEditorText(u"NAME");
  ASSERT_TRUE(grid.Commit());
  ASSERT_TRUE(grid.AddField());
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(CellText(tazra, kGridName, 1), u"") << "a blank new field shows no name";
  EXPECT_FALSE(tazra.FieldName(1).empty()) << "the structure names it";
  grid.SetEditorText(u"name");
  EXPECT_FALSE(grid.Commit());
  EXPECT_EQ(messages_.back(), StrPrintfRes(31331, {u"name"}));
  grid.SetEditorText(u"A-B$");
  EXPECT_FALSE(grid.Commit());
  EXPECT_EQ(messages_.back(), StrPrintfRes(31335, {u"-$", u"A-B$"}));
  EXPECT_EQ(tazra.FieldName(0), u"NAME");
}

TEST_F(FieldGridTest, TypingGoesInAtTheCaretAndAppliedCellsKeepTheCurrentOne) {
  CTableStructure& cantrix = NewStructure(2, u"c.db");
  CFieldGrid grid = Grid(cantrix);
  grid.SetEditorText(u"ity");
  grid.PlaceCaret(0);
  grid.Type(u"c");  // a first character at position 0 is a capital
  EXPECT_EQ(grid.EditorText(), u"City");
  grid.PlaceCaret(2);
  grid.Type(u"x");
  EXPECT_EQ(grid.EditorText(), u"Cixty");
  EXPECT_EQ(grid.Caret(), 3u);
  grid.Backspace();
  EXPECT_EQ(grid.EditorText(), u"City");
  grid.Select(1, 3);  // a selection is replaced, or goes with Backspace
  grid.Type(u"o");
  EXPECT_EQ(grid.EditorText(), u"Coy");
  grid.Select(0, 2);
  grid.Backspace();
  EXPECT_EQ(grid.EditorText(), u"y");
  grid.PlaceCaret(0);
  grid.Backspace();  // nothing before the caret
  EXPECT_EQ(grid.EditorText(), u"y");
  // A name at the driver's longest takes nothing more in the middle.
  CTableStructure& tazra = NewStructure(1);
  CFieldGrid full = Grid(tazra);
  full.SetEditorText(u"ABCDEFGHIJ");
  full.PlaceCaret(3);
  const int beeps = beeps_;
  full.Type(u"z");
  EXPECT_EQ(full.EditorText(), u"ABCDEFGHIJ");
  EXPECT_EQ(beeps_, beeps + 1);
  // A value applied from elsewhere goes through the cell's rules and
  // leaves the current cell and its editor as they were.
  ASSERT_TRUE(full.Commit());
  ASSERT_TRUE(full.AddField());
  full.SetEditorText(u"SECOND");
  ASSERT_TRUE(full.Commit());
  full.Place(1, kGridName);
  full.Type(u"TH");
  EXPECT_TRUE(full.ApplyCell(0, kGridName, u"FIRST"));
  EXPECT_EQ(tazra.FieldName(0), u"FIRST");
  EXPECT_FALSE(full.ApplyCell(0, kGridName, u"SECOND"));
  EXPECT_EQ(messages_.back(), StrPrintfRes(31331, {u"SECOND"}));
  EXPECT_EQ(tazra.FieldName(0), u"FIRST");
  EXPECT_EQ(full.Row(), 1);
  EXPECT_EQ(full.Column(), kGridName);
  EXPECT_EQ(full.EditorText(), u"TH");
}

TEST_F(FieldGridTest, KeysMoveTheCellAndLeaveBlankRowsOut) {
  CTableStructure& s = NewStructure(1);
  CFieldGrid grid = Grid(s);
  ASSERT_EQ(s.FieldCount(), 1);
  grid.Type(u"name");
  ASSERT_TRUE(grid.Tab(false));
  EXPECT_EQ(grid.Column(), kGridType);
  ASSERT_TRUE(grid.Tab(false));
  EXPECT_EQ(grid.Column(), kGridWidth);
  ASSERT_TRUE(grid.Tab(false));
  EXPECT_EQ(grid.Column(), kGridIndex) << "a character field has no decimals";
  ASSERT_TRUE(grid.Tab(false));
  EXPECT_EQ(s.FieldCount(), 2) << "past the last row a field is added";
  EXPECT_EQ(grid.Row(), 1);
  // Shift+Tab from the blank last row removes it without a question.
  ASSERT_TRUE(grid.Tab(true));
  EXPECT_EQ(s.FieldCount(), 1);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.Column(), kGridIndex);
  EXPECT_TRUE(messages_.empty());
  // Down on the last row adds a field; a read-only grid stays.
  ASSERT_TRUE(grid.Down());
  EXPECT_EQ(s.FieldCount(), 2);
  ASSERT_TRUE(grid.Up());
  EXPECT_EQ(s.FieldCount(), 1) << "going up from a blank last row drops it";
  CFieldGrid readOnly = Grid(s, 3);
  ASSERT_TRUE(readOnly.Down());
  EXPECT_EQ(s.FieldCount(), 1);
}

}  // namespace
}  // namespace vorn
