// A form's language object runs its code in the form's work-area set: the
// object's container asks the form window for its inner value, which makes
// the form's set current and answers it.
#include <gtest/gtest.h>

#include "data/engine/data_layer.h"
#include "data/workarea/data_sessions.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct FormDataSessionTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitInterpreter();
    InitCompiler();
    data::InitDataLayer();
  }
};

TEST_F(FormDataSessionTest, TheFormObjectsContainerActivatesAndAnswersTheFormsSet) {
  const int slot = data::NewSessionSlot();
  data::CreateSessionForSlot(slot);
  data::ActivateWorkAreaSet(slot);
  CDefFormWind* window = NewFormWindow();
  data::ActivateWorkAreaSet(0);
  IBDispatch* container = GetMemberContainer(window->LanguageObject());
  ASSERT_TRUE(container);
  EXPECT_EQ(container->ActivateOwnWorkAreaSet(), slot);
  EXPECT_EQ(data::CurrentSessionSlot(), slot);

  data::ActivateWorkAreaSet(0);
  CDefFormWind* plain = NewFormWindow();  // made in the main set
  data::ActivateWorkAreaSet(slot);
  EXPECT_EQ(GetMemberContainer(plain->LanguageObject())->ActivateOwnWorkAreaSet(), 0);
  EXPECT_EQ(data::CurrentSessionSlot(), 0);
  ReleaseFormWindow(plain);
  ReleaseFormWindow(window);
  data::EndSessionSlot(slot);
}

}  // namespace
}  // namespace vorn
