// A control's value as display text, and a form sized to a control's content.
#include <cmath>
#include <limits>

#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/core/form_view.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Checks the text a value gets from a picture, and the width a form takes when it is sized to a
// control's content. Shown turns the formatter's optional result into a plain string for
// comparing; the second test reads the form's width back through its language object, once in
// pixels and once in characters.
struct ControlFormatTest : FormFixture {};

std::string Shown(const VarType& value, std::u16string_view picture) {
  // A missing result becomes "none", so it can't pass for a value whose text is empty.
  const std::optional<std::u16string> text = CPellanPanelObject::FormatValueText(value, picture, u"");
  return text ? Utf16ToUtf8(*text) : "none";
}

TEST_F(ControlFormatTest, AValueIsLaidOutByItsPicture) {
  CVar value{};
  value.MakeEmpty();
  value.SetDouble(12.5);
  // Three places stand before the point, so 12.5 gets one leading blank and a second decimal.
  EXPECT_EQ(Shown(value, u"999.99"), " 12.50");
  value.SetDouble(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Shown(value, u"").find("nan"), std::string::npos) << "NaN shows as the largest number";
  value.SetFixedString(kTypeNullString, 0);
  EXPECT_EQ(Shown(value, u"XXX"), "");
  value.SetString(u"abc");
  EXPECT_EQ(Shown(value, u"!!"), "AB");
  value.Release();
}

TEST_F(ControlFormatTest, AFormTakesAClientSizeWithItsBorderInWholeUnits) {
  CDefFormWind* form = NewFormWindow();
  ISupports* object = form->LanguageObject();
  CVar metric{};
  metric.MakeEmpty();
  metric.SetInt(kMetricPixels);
  ASSERT_TRUE(SetMemberByName(object, u"metric", metric));
  ASSERT_TRUE(form->CreateFormWindow());
  auto* control = new TestControl(form->View(), kKindPushButton);
  RECT outer{}, client{};
  GetWindowRect(form->hwnd, &outer);
  GetClientRect(form->hwnd, &client);
  // A client rectangle starts at 0, so its right edge is its width. With an 8-pixel border in all,
  // content 300 wide needs a form 308 wide.
  const int borderX = (outer.right - outer.left) - client.right;
  CVar width{};
  width.MakeEmpty();
  control->ResizeFormToFit(300, 40);
  ASSERT_TRUE(GetMemberByName(object, u"width", width));
  EXPECT_EQ(width.ToDouble(), 300 + borderX);
  // In characters the size is cut to whole units.
  metric.SetInt(kMetricChars);
  form->DestroyFormWindow();
  ASSERT_TRUE(SetMemberByName(object, u"metric", metric));
  ASSERT_TRUE(form->CreateFormWindow());
  control->ResizeFormToFit(300, 40);
  ASSERT_TRUE(GetMemberByName(object, u"width", width));
  EXPECT_EQ(width.ToDouble(), std::trunc(width.ToDouble()));
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
