// The tool tips of an open form: a tool for each control window with a
// speedTip, made again when a tip changes.
#include "engine/objects/property_bag.h"
#include "forms/services/control_registry.h"
#include "host/os/common_controls.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct FormToolTipsTest : FormFixture {};

std::u16string TipOf(HWND tips, HWND window) {
  char16_t text[80] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  return text;
}

TEST_F(FormToolTipsTest, ControlsWithASpeedTipAreToolsOfTheFormsTipControl) {
  CDefFormWind* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  ISupports* tipped = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 100, 30}, nullptr);
  ISupports* plain = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 40, 100, 60}, nullptr);
  CVar text{};
  text.MakeEmpty();
  text.SetString(u"Your name");
  ASSERT_TRUE(SetMemberByName(tipped, u"speedTip", text));
  form->CreateToolTips();
  HWND tips = form->ToolTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  HWND tippedWindow = QueryAs<CPellanPanelObject>(tipped, kIidControl)->WindowHandle();
  EXPECT_EQ(TipOf(tips, tippedWindow), u"Your name");
  // A tip given while the form is open makes the tips again.
  text.SetString(u"Anything");
  ASSERT_TRUE(SetMemberByName(plain, u"speedTip", text));
  text.Release();
  EXPECT_NE(form->ToolTips(), tips);
  EXPECT_FALSE(IsWindow(tips)) << "the old tip control went";
  EXPECT_EQ(SendMessageW(form->ToolTips(), TTM_GETTOOLCOUNT, 0, 0), 2);
  tipped->Release();
  plain->Release();
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
