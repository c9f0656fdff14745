// A built application's control registry: only the classes the runtime
// makes by registry id have records, the Pointer first, with their
// designers and class ids; the others stay creatable by programs. Run in a child
// process: the runtime's kind is a fact for the whole process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/lists/grid_control.h"
#include "engine/services/program_kind.h"
#include "forms/services/control_registry.h"
#include "forms/startup/forms_layer.h"

namespace vorn {
namespace {

// 0 when every row is as the runtime's registry must hold it.
int CheckRuntimeRegistry() {
  SetRunningAsRuntime();
  RegisterFormsLayer();
  RegisterListControls();
  struct Row {
    const char16_t* name;
    int32_t designerMask, classId;
  };
  int failures = 0;
  for (const Row& row : {Row{u"CheckBox", 1, 13}, Row{u"EntryField", 1, 6}, Row{u"Grid", 1, 58}}) {
    const CControlRegisterItem* item = FindControlRegisterItem(row.name);
    if (!item || item->designerMask != row.designerMask || item->classId != row.classId || !item->create) ++failures;
  }
  for (const char16_t* name : {u"PushButton", u"ListBox", u"TreeView"})
    if (FindControlRegisterItem(name)) ++failures;
  for (const CControlRegisterItem* item : GetControlRegistry().Records())
    if (!RuntimeRegistersControl(item->className)) ++failures;
  CControlRegisterItem* first = nullptr;
  if (!GetControlRegistry().First(first) || first->ClassName() != u"Pointer") ++failures;
  return failures;
}

TEST(RuntimeControlRegistry, HoldsTheRuntimesClassesOnly) {
  EXPECT_EXIT(std::exit(CheckRuntimeRegistry()), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(RuntimeRegistersControl(u"reportviewer"));
  EXPECT_FALSE(RuntimeRegistersControl(u"Rectangle"));
}

}  // namespace
}  // namespace vorn
