// The onClick attributes of a control's element, from the handlers a
// language object holds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "html/web/html.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

using EventAttributesTest = testing::QelTest;

// Adds nothing to CSupports; it merely gives the push button an inner object to be built around.
struct Component final : CSupports {};

TEST_F(EventAttributesTest, HandlersBecomeOnClickAttributes) {
  IHTML* html = GetHtmlRenderer();
  auto* inner = new Component();
  CAutoDispatch* button = NewBuiltinObject(kClassPushButton, inner);
  // The test drops its own reference once the button exists, and does not touch inner again.
  inner->Release();
  std::u16string attributes = u"kept", scripts;
  html->BuildEventAttributes(button->Self(), 41, &attributes, &scripts, u"PB1");
  EXPECT_EQ(attributes, u"kept") << "no handler, nothing changes";
  EXPECT_EQ(scripts, u"");

  uint32_t id = 0;
  // The handler's slot is looked up by the name of event 41. The same id then takes both the
  // routine and the code block below.
  ASSERT_TRUE(button->FindMember(EventNameIdOf(41), &id, 0));
  Cell routine;
  // The part after the "::" is what shows up in the page: FORM1::PB1_ONCLICK gives
  // this.PB1_ONCLICK() in the attribute, and the script assigns that function to the form's PB1
  // element.
  routine->SetFunctionPointer(Name(u"FORM1::PB1_ONCLICK"), 0, nullptr);
  button->SetMember(id, *routine);
  attributes.clear();
  html->BuildEventAttributes(button->Self(), 41, &attributes, &scripts, u"PB1");
  EXPECT_EQ(attributes, u" onClick=\"this.PB1_ONCLICK()\"");
  EXPECT_EQ(scripts, u" <script type=\"text/javascript\"> document.forms[0].PB1.PB1_ONCLICK=PB1_ONCLICK</script>");

  // Stores a code block in a variable, so that evaluating the variable's name below yields the
  // block itself as a value.
  RunCommandLine(u"html_click = {; ?? \"<b>\" + 'x & y'}");
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* block = EvaluateExpressionText(u"html_click", buffer.data());
  ASSERT_TRUE(block && block->type == kTypeCodeblock);
  // The member must be set before the value is released, since SetMember reads it. Marking it
  // kTypeFree afterwards leaves no codeblock type on a value already given up.
  button->SetMember(id, *block);
  block->Release();
  block->type = kTypeFree;
  attributes.clear();
  scripts.clear();
  html->BuildEventAttributes(button->Self(), 41, &attributes, &scripts, u"PB1");
  // The block's text (the leading ";" left out) is the quoted value, escaped
  // so that its quotes, "&" and "<" stay inside the attribute.
  EXPECT_EQ(std::string(attributes.begin(), attributes.end()), " onClick=\" ?? &#34;&lt;b&gt;&#34; + 'x &amp; y'\"");
  // A block's text fits in the attribute itself, so unlike the routine it needs no script.
  EXPECT_EQ(scripts, u"");
  // Drops the test's reference to the button, the last step because every call above goes through
  // it.
  button->Release();
}

}  // namespace
}  // namespace vorn
