// The Container on an HTML page, read back from the renderer's stream.
#include "forms/core/container_control.h"

#include "forms/core/metrics.h"
#include "forms/core/form_window_base.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

struct ContainerHtml : StreamTest {
  void SetUp() override {
    StreamTest::SetUp();
    InitNameTable();
    InitObjectNameId();
    RegisterFormsLayer();
  }
  std::string Body() {
    GetHtmlRenderer()->WritePageBody(0, u"");
    FlushHtmlRecord(false);
    std::string text;
    // Each record counts up to its first zero byte. Without one, find answers npos and substr
    // takes the whole record.
    for (const auto& r : Records(Bytes())) text += r.bytes.substr(0, r.bytes.find('\0'));
    return text;
  }
};

TEST_F(ContainerHtml, AVisibleContainerIsAPanelOfItsPlaceNameChildrenAndColour) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* pane = new CPellanPane(form);
  pane->SetNameId(InternNameString(u"PANE1"));
  pane->SetInitialRect({0, 0, 200, 100});
  // The text is foreground, slash, background. Only the part after the slash is expected on the
  // page, where 0x00FF00 becomes 0,255,0.
  pane->colorNormal = u"0x0000FF/0x00FF00";  // background green
  auto* inner = new CPellanPane(pane);
  inner->htmlText = u"stale";
  // Writing the outer pane also clears the text its child still held from before, and puts the
  // number of its children, 1, into the page.
  pane->WriteHtml();
  EXPECT_EQ(inner->htmlText, u"");
  const std::string body = Body();
  EXPECT_NE(body.find("width=200 height=100>"), std::string::npos) << body;
  EXPECT_NE(body.find("<param name=panelName value=\"PANE1\" >"), std::string::npos);
  EXPECT_NE(body.find("<param name=colorString value=\"0,255,0\">"), std::string::npos);
  EXPECT_NE(body.find("<param name=count value=1>"), std::string::npos);
  form->Release();
}

TEST_F(ContainerHtml, AHiddenContainerWritesNothing) {
  auto* form = new CDefWind();
  auto* pane = new CPellanPane(form);
  pane->SetVisibleBit(false);
  pane->WriteHtml();
  // The page body is still written, so the test looks for the panel's element and not for an empty
  // text.
  EXPECT_EQ(Body().find("applet"), std::string::npos);
  form->Release();
}

}  // namespace
}  // namespace vorn
