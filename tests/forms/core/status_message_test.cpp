// The status line follows the control that has the focus: its own
// statusMessage, else its form's, also when either changes meanwhile.
#include "engine/objects/property_bag.h"
#include "engine/services/status_bar.h"
#include "forms/services/control_registry.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Stands in for the program's status bar and checks which text reaches it as the focus moves
// between two controls of one form. The fixture registers the recording bar for each test and puts
// the earlier one back afterwards. The test sets statusMessage on the form and the controls
// through their language objects, moves the focus, and reads the last text the bar was given.
struct RecordingBar final : IStatusBarServices {
  std::u16string shown;
  // Copies the text, so a test can compare it after the caller's buffer has gone; only the latest
  // text is kept.
  void ShowStatusText(std::u16string_view text) override { shown = text; }
  bool StatusBarVisible() override { return true; }
  bool ToggleStatusBar() override { return true; }
  bool SpeedBar() override { return true; }
  bool SetSpeedBar(bool visible) override { return visible; }
};

struct StatusMessageTest : FormFixture {
  RecordingBar bar;
  IStatusBarServices* kept = nullptr;
  void SetUp() override {
    FormFixture::SetUp();
    kept = RegisteredStatusBar();
    RegisterStatusBarServices(&bar);
  }
  void TearDown() override {
    // The bar is a member of this fixture, so its registration must end before the fixture is
    // destroyed.
    RegisterStatusBarServices(kept);
    FormFixture::TearDown();
  }
  // Returns void because ASSERT_TRUE leaves the function with a plain return.
  static void SetText(ISupports* object, const char16_t* property, const char16_t* text) {
    CVar cell{};
    cell.MakeEmpty();
    cell.SetString(text);
    ASSERT_TRUE(SetMemberByName(object, property, cell));
    cell.Release();
  }
};

TEST_F(StatusMessageTest, TheFocusControlShowsItsOwnMessageElseItsFormsAtOnce) {
  CDefFormWind* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  ShowWindow(frameHandle, SW_SHOW);
  form->ShowWindow(SW_SHOW);
  ISupports* formObject = form->LanguageObject();
  SetText(formObject, u"statusMessage", u"the form");
  ISupports* plain = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 100, 30}, nullptr);
  ISupports* told = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 40, 100, 60}, nullptr);
  SetText(told, u"statusMessage", u"the field");
  auto* plainControl = QueryAs<CPellanPanelObject>(plain, kIidControl);
  auto* toldControl = QueryAs<CPellanPanelObject>(told, kIidControl);
  ::vorn::SetFocus(plainControl->WindowHandle());
  EXPECT_EQ(bar.shown, u"the form") << "a control without a message shows its form's";
  EXPECT_EQ(CPellanPanelObject::StatusLineControl(), plainControl);
  ::vorn::SetFocus(toldControl->WindowHandle());
  EXPECT_EQ(bar.shown, u"the field");
  SetText(told, u"statusMessage", u"changed");
  EXPECT_EQ(bar.shown, u"changed") << "the focus control's new message shows at once";
  // Stored though not displayed: the text appears once the focus returns to this control.
  SetText(plain, u"statusMessage", u"not shown");
  EXPECT_EQ(bar.shown, u"changed") << "another control's does not";
  ::vorn::SetFocus(plainControl->WindowHandle());
  // The focused control now has its own message, so emptying the form's must not blank the line.
  SetText(formObject, u"statusMessage", u"");
  EXPECT_EQ(bar.shown, u"not shown") << "the form's change goes through its current control";
  plain->Release();
  told->Release();
  ReleaseFormWindow(form);
  // With the form gone, no pointer to its last focused control may remain.
  EXPECT_EQ(CPellanPanelObject::StatusLineControl(), nullptr);
}

}  // namespace
}  // namespace vorn
