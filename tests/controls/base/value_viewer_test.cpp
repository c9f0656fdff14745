// A viewer asked for a kind whose control class is not there opens no
// form and raises nothing.
#include "controls/base/value_viewer.h"

#include <initializer_list>

#include "engine/interp/value.h"
#include "forms/window/def_wind.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ValueViewerTest = FormFixture;

TEST_F(ValueViewerTest, KindsWithoutTheirControlClassOpenNothing) {
  CVar value;
  value.MakeEmpty();
  value.SetString(u"binary x.bmp");
  const int formsBefore = CDefWind::OpenWindowCount();
  for (int32_t kind : std::initializer_list<int32_t>{kViewerImage, kViewerSound, kViewerOle, kViewerReport, kViewerReportFile, 0, 99}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(OpenFieldViewerForm(kind, u"x - Image", nullptr, value, nullptr, 0, u""), nullptr);
    EXPECT_EQ(CDefWind::OpenWindowCount(), formsBefore);
  }
  value.Release();
}

}  // namespace
}  // namespace vorn
