// The Editor's window: on a form in design it takes no typing; on a
// running form it does.
#include "controls/editor/pellan_modi_comm.h"

#include "forms/window/def_form_wind.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using EditorWindowTest = FormFixture;

TEST_F(EditorWindowTest, AnEditorInDesignIsDisabledAndOnARunningFormEnabled) {
  const bool running[] = {false, true};
  for (const bool run : running) {
    auto* form = new CDefFormWind();
    form->SetRunMode(run);
    ASSERT_TRUE(form->CreateFormWindow());
    auto* editor = new CPellanModiComm(form);
    editor->CreateWindowIfNeeded();
    ASSERT_NE(editor->hwnd, nullptr) << run;
    EXPECT_EQ(IsWindowEnabled(editor->hwnd) != 0, run);
    ReleaseFormWindow(form);
  }
}

}  // namespace
}  // namespace vorn
