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

TEST(FieldControls, ACaptionIsTheFieldNameWithBlanksForUnderscores) {
  EXPECT_EQ(FieldCaptionText(u"FIRST_NAME"), u"FIRST NAME");
  EXPECT_EQ(FieldCaptionText(u"_ID_"), u"ID");
  EXPECT_EQ(FieldCaptionText(u"___"), u"");
}

}  // namespace
}  // namespace vorn
