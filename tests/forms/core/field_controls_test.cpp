#include "forms/core/field_controls.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorn
