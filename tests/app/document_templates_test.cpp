// The environment's document templates: 37 made in their order, all but
// the first registered, each with its tool bar and its status-bar panes.
#include <gtest/gtest.h>

#include "app/document_templates.h"
#include "app/tool_bars.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "host/framework/win_app.h"

namespace vorn {
namespace {

TEST(DocumentTemplates, ThirtyEightMadeAndThirtySevenRegistered) {
  CWinApp app(u"VORN");
  std::unique_ptr<CEnvironmentTemplate> first = CreateDocumentTemplates(app);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->resourceId, 1100u);
  EXPECT_EQ(first->toolBarId, 1000u);
  ASSERT_EQ(app.documentTemplates.size(), 37u);
  // The image file window: the web browser window's resources and bar.
  const auto* image = static_cast<CEnvironmentTemplate*>(DocTemplateOf(app, 36));
  EXPECT_EQ(image->resourceId, 1132u);
  EXPECT_EQ(image->toolBarId, 1023u);
  const auto* command = static_cast<CEnvironmentTemplate*>(DocTemplateOf(app, 0));
  EXPECT_EQ(command->resourceId, 1102u);
  EXPECT_EQ(command->toolBarId, 1001u);
  EXPECT_EQ(command->toolBarButtons, 11);
  EXPECT_EQ(command->panes, (std::vector<UINT>{0, 30013, 30012, 30011, 30003}));
  // The source editor of a form design: the form designer's bar, the editor's panes.
  const auto* formSource = static_cast<CEnvironmentTemplate*>(DocTemplateOf(app, 19));
  EXPECT_EQ(formSource->resourceId, 1108u);
  EXPECT_EQ(formSource->toolBarId, 1010u);
  EXPECT_EQ(formSource->panes, (std::vector<UINT>{0, 30009, 30003}));
  // Every template's standard tool bar has its button count; the designers add the alignment bar.
  for (CommandTarget* target : app.documentTemplates) {
    const auto* t = static_cast<CEnvironmentTemplate*>(target);
    const std::vector<UINT>* buttons = StandardToolBarButtons(t->resourceId, t->toolBarId);
    ASSERT_NE(buttons, nullptr) << t->resourceId;
    EXPECT_EQ(static_cast<int>(buttons->size()), t->toolBarButtons) << t->resourceId << " " << t->toolBarId;
    EXPECT_NE(t->bars[0], nullptr);
    EXPECT_EQ(t->bars[1] != nullptr, t->toolBarId == 1010 || t->toolBarId == 1011 || t->toolBarId == 1013)
        << t->resourceId;
  }
  DestroyDocumentTemplates(app);
  EXPECT_TRUE(app.documentTemplates.empty());
}

// The table designer: 197 while SET DESIGN is OFF, else 198 with its name
// until the designer exists.
TEST(DocumentTemplates, TheTableDesignerNeedsSetDesignOn) {
  int& design = GetSetState().switches[kSetDesign];
  const int saved = design;
  for (int on : {0, 1}) {
    design = on;
    try {
      OpenTableStructureDesigner(u"t.dbf");
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, on ? 198u : 197u);
    }
  }
  design = saved;
}

}  // namespace
}  // namespace vorn
