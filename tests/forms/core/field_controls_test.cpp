#include "forms/core/field_controls.h"

#include <gtest/gtest.h>

#include "engine/builtins/settings_store.h"
#include "engine/interp/value.h"
#include "forms/core/control_base.h"

namespace vorn {
namespace {

TEST(FieldControls, AFieldsValueTypeChoosesItsControlAndEditor) {
  struct Case {
    uint8_t type;
    int32_t kind, editorType;
  };
  const Case cases[] = {
      {kTypeLogical, kKindCheckBox, 2},
      {kTypeNumber, kKindSpinBox, 3},
      {kTypeDate, kKindSpinBox, 3},
      {kTypeString, kKindEntryField, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControlKindForValue(c.type), c.kind) << int(c.type);
    EXPECT_EQ(ControlIdToCellEditorType(c.kind), c.editorType) << int(c.type);
  }
  EXPECT_EQ(ControlIdToCellEditorType(kKindComboBox), 4);
  EXPECT_EQ(ControlIdToCellEditorType(kKindEditor), 5);
  EXPECT_EQ(ControlIdToCellEditorType(kKindImage), 1) << "any other kind edits as an entry field";
}

// A read-only number or date, or a ComponentTypes setting that is on,
// keeps the entry field; a lookup gives the combo box whatever the type.
TEST(FieldControls, TheSettingsAndTheFieldTurnAKindBackIntoAnEntryField) {
  EXPECT_EQ(ControlKindForField({kTypeNumber, true}), kKindEntryField);
  EXPECT_EQ(ControlKindForField({kTypeDate, true}), kKindEntryField);
  EXPECT_EQ(ControlKindForField({kTypeLogical, false, true}), kKindComboBox);
  SetComponentTypesComponentTypeLogical(1);
  EXPECT_EQ(ControlKindForField({kTypeLogical}), kKindEntryField);
  EXPECT_EQ(ControlKindForField({kTypeLogical, false, false, true}), kKindCheckBox) << "the ForTables setting";
  SetComponentTypesComponentTypeLogical(0);
  EXPECT_EQ(ControlKindForField({kTypeLogical}), kKindCheckBox);
}

// A blob's logical subtype tells binary data (an image) and OLE objects
// from the others (a memo is told by its value type); their settings turn them into entry fields as the others do.
TEST(FieldControls, BinaryAndOleFieldsGetTheirOwnKinds) {
  struct Case {
    const char16_t* subType;
    int32_t kind;
  };
  const Case cases[] = {
      {u"BINARY", kKindImage}, {u"GRAPHIC", kKindImage}, {u"OLEOBJ", kKindOle}, {u"MEMO", kKindEntryField},
  };
  for (const Case& c : cases) {
    FieldKindQuery query{kTypeString};
    SetBlobKind(query, c.subType);
    EXPECT_EQ(ControlKindForField(query), c.kind) << std::string(c.subType, c.subType + 3);
  }
  FieldKindQuery binary{kTypeString};
  SetBlobKind(binary, u"BINARY");
  binary.forTables = true;
  EXPECT_EQ(ControlKindForField(binary), kKindEntryField) << "ComponentTypeBinaryForTables is on by default";
  SetComponentTypesComponentTypeOLE(1);
  FieldKindQuery ole{kTypeString};
  SetBlobKind(ole, u"OLEOBJ");
  EXPECT_EQ(ControlKindForField(ole), kKindEntryField);
  SetComponentTypesComponentTypeOLE(0);
  EXPECT_EQ(ControlIdToCellEditorType(kKindOle), 1) << "a grid edits them as entry fields";
}

TEST(FieldControls, ACaptionIsTheFieldNameWithBlanksForUnderscores) {
  EXPECT_EQ(FieldCaptionText(u"FIRST_NAME"), u"FIRST NAME");
  EXPECT_EQ(FieldCaptionText(u"_ID_"), u"ID");
  EXPECT_EQ(FieldCaptionText(u"___"), u"");
}

// How wide a field's control is made, in characters, and the grid editor
// types turned back into control kinds.
TEST(FieldControls, AFieldsControlIsAsWideAsItsValueAndTheMargins) {
  struct Case {
    int32_t kind, length;
    uint8_t type;
    bool century, noMargin;
    double width;
  };
  const Case cases[] = {
      {kKindEntryField, 20, kTypeString, false, false, 22},  // NAME C(20)
      {kKindEntryField, 20, kTypeString, false, true, 20},
      {kKindSpinBox, 3, kTypeNumber, false, false, 7},
      {kKindSpinBox, 8, kTypeDate, true, false, 14},
      {kKindEntryField, 8, kTypeDate, false, false, 10},
      {kKindCheckBox, 1, kTypeLogical, false, false, -1},
      {kKindEntryField, 1, kTypeLogical, false, false, 7},  // "false" and the margins
      {kKindEditor, 10, kTypeString, false, false, 20},
      {kKindComboBox, 0, kTypeString, false, false, -1},   // nothing to measure
      {kKindImage, 10, kTypeString, false, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlWidthForValue(c.kind, c.length, c.type, c.century, c.noMargin), c.width) << c.kind;
  for (int32_t type = 1; type <= 6; ++type)
    EXPECT_EQ(ControlIdToCellEditorType(CellEditorTypeToControlId(type)), type == 6 ? 1 : type) << type;
}

}  // namespace
}  // namespace vorn
