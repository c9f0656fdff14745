// A PushButton whose window class is registered is a bitmap push-button
// window and sends its settings to it as window attributes.
#include "controls/simple/push_button.h"

#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using PushButtonTest = FormFixture;

TEST_F(PushButtonTest, OnTheBitmapButtonClassItsSettingsBecomeWindowAttributes) {
  ASSERT_NE(LoadLibraryW(Utf8ToUtf16(VORN_STEPSKIN).c_str()), nullptr);
  CDefWind* form = OpenForm();
  auto* button = new CPellanButton(form, -1);
  button->Toggle(true, true);
  button->CreateWindowStep();
  ASSERT_NE(button->WindowHandle(), nullptr);
  char16_t name[32] = {};
  GetClassNameW(button->WindowHandle(), reinterpret_cast<LPWSTR>(name), 32);
  EXPECT_EQ(std::u16string(name), u"BQenBtnIIa");
  // The colours of "BtnText/BtnFace" and the images shown (toggle and the
  // image count are set only: the window answers 0 for them).
  uint32_t foreground = 0, background = 0;
  ParseColorPair(u"BtnText/BtnFace", foreground, background);
  EXPECT_EQ(button->GetAttribute(19), static_cast<LRESULT>(foreground));
  EXPECT_EQ(button->GetAttribute(18), static_cast<LRESULT>(background));
  EXPECT_EQ(button->GetAttribute(0), 1);
  button->SpeedBar(true, true);
  EXPECT_EQ(button->GetAttribute(16), 2);
  EXPECT_EQ(button->GetAttribute(6), 1);
  button->Value(true, true);
  EXPECT_TRUE(button->Value(false, false));
}

}  // namespace
}  // namespace vorn
