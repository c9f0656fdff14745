// TextLabels and Lines on an HTML page, read back from the renderer's stream.
#include "forms/core/container_control.h"
#include "controls/simple/line.h"
#include "controls/simple/text.h"
#include "controls/simple/text_label.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/form_window_base.h"
#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

struct SimpleHtml : StreamTest {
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
    for (const auto& r : Records(Bytes())) text += r.bytes.substr(0, r.bytes.find('\0'));
    return text;
  }
};

TEST_F(SimpleHtml, ALabelWritesItsTextAtItsPlace) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* label = new CPellanLabel(form);
  label->SetText(u"Go");
  label->SetInitialRect({10, 20, 110, 40});
  label->colorNormal = u"btnface";
  label->WriteHtml();
  auto* right = new CPellanLabel(form);
  right->SetText(u"Total");
  right->SetInitialRect({10, 50, 110, 70});
  right->colorNormal = u"red/white";
  right->AlignHorizontal(2, true);
  right->AlignVertical(1, true);
  right->WriteHtml();
  // A label's text is plain text, perhaps from a table: it never becomes
  // markup (and with prefixEnable off its "&" is no mnemonic).
  auto* data = new CPellanLabel(form);
  data->PrefixEnable(false, true);
  data->SetText(u"<script>alert(\"x\")</script> & co");
  data->SetInitialRect({10, 80, 110, 100});
  data->WriteHtml();
  const std::string body = Body();
  // "btnface" in any case writes colour 0: no font colour.
  EXPECT_NE(body.find("<td align=left valign=top width=100 height=20>Go</td>"), std::string::npos) << body;
  EXPECT_NE(body.find("<td align=right valign=middle width=100 height=20><font color=\"#ff0000\">Total</font></td>"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("height=20>&lt;script&gt;alert(&#34;x&#34;)&lt;/script&gt; &amp; co</td>"), std::string::npos)
      << body;
  EXPECT_EQ(body.find("<script>"), std::string::npos) << body;
  form->Release();
}

// A Text with a link target is wrapped in one anchor, unless it holds one
// of its own already (blanks after "<" and a lower-case a included); its
// picture formats it first.
TEST_F(SimpleHtml, ATextWritesItsFormattedTextInAnAnchorToTheLinkTarget) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  const struct {
    const char16_t* text;
    const char16_t* picture;
    int top;
  } texts[] = {
      {u"Go", u"", 20},
      {u"< a href=x>In</a>", u"", 50},
      {u"up", u"@!", 80},
  };
  for (const auto& t : texts) {
    auto* text = new CPellanText(form);
    text->SetText(t.text);
    text->SetPicture(t.picture);
    text->SetInitialRect({10, t.top, 110, t.top + 20});
    text->colorNormal = u"btnface";
    text->SetLinkTarget(u"t.htm");
    text->WriteHtml();
  }
  const std::string body = Body();
  EXPECT_NE(body.find("<td align=left valign=top width=100 height=20><A HREF=\"t.htm\">Go</A></td>"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find(">< a href=x>In</a></td>"), std::string::npos) << body;
  EXPECT_NE(body.find("<A HREF=\"t.htm\">UP</A>"), std::string::npos) << body;
  form->Release();
}

// Rendered as HTML the frame grows to the control and the context's link
// target holds only for that call.
TEST_F(SimpleHtml, ATextRenderedAsHtmlTakesTheLinkTargetForThatCallOnly) {
  auto* form = new CDefWind();
  form->SetMetric(kMetricPixels);
  auto* text = new CPellanText(form);
  text->SetText(u"Go");
  text->SetInitialRect({10, 5, 110, 25});
  CPellanText::RenderContext context{nullptr, {0, 100, 400, 101}, CPellanText::kRenderHtml, u"t.htm"};
  EXPECT_TRUE(text->Render(context));
  EXPECT_GE(context.frame.bottom, 120);
  text->WriteHtml();
  const std::string body = Body();
  EXPECT_NE(body.find("<A HREF=\"t.htm\">Go</A>"), std::string::npos) << body;
  EXPECT_NE(body.find(">Go</td>"), std::string::npos) << body;  // the second, without a target
  form->Release();
}

// On a report page a Text that suppresses duplicates writes the second of
// two equal values as an empty text; a different value shows again, and on
// a form nothing is suppressed.
TEST_F(SimpleHtml, ADuplicateTextOnAReportIsWrittenEmpty) {
  auto* holder = new CPellanPane(nullptr);
  auto* text = new CPellanText(holder);
  text->SuppressIfDuplicate(true, true);
  for (const char16_t* value : {u"Same", u"Same", u"Other"}) {
    text->SetText(value);
    text->WriteHtmlAt(0, 0, 100, 20);
  }
  auto* form = new CDefWind();
  auto* onForm = new CPellanText(form);
  onForm->SuppressIfDuplicate(true, true);
  onForm->SetText(u"Twice");
  onForm->WriteHtmlAt(0, 40, 100, 20);
  onForm->WriteHtmlAt(0, 60, 100, 20);
  const std::string body = Body();
  size_t same = 0, twice = 0;
  for (size_t at = body.find(">Same<"); at != std::string::npos; at = body.find(">Same<", at + 1)) ++same;
  for (size_t at = body.find(">Twice<"); at != std::string::npos; at = body.find(">Twice<", at + 1)) ++twice;
  EXPECT_EQ(same, 1u) << body;
  EXPECT_EQ(twice, 2u) << body;
  EXPECT_NE(body.find(">Other<"), std::string::npos) << body;
  form->Release();
  holder->Release();
}

TEST_F(SimpleHtml, ALineIsARuleOfItsPensWidthFromItsLeftmostEnd) {
  auto* form = new CDefWind();
  auto* line = new CPellanLine(form);
  line->SetPixelRect({120, 30, 20, 30});
  line->PenWidth(4, true);
  line->WriteHtml();
  const std::string body = Body();
  EXPECT_NE(body.find("<td width=20>"), std::string::npos) << body;
  EXPECT_NE(body.find("<td valign=top width=100 height=1><HR SIZE=4>"), std::string::npos) << body;
  form->Release();
}

}  // namespace
}  // namespace vorn
