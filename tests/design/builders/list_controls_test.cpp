// The design side of the ListBox and the ComboBox: their rows in the
// control registry, and their dataSource row, which runs the data-source
// builder over the list's text (OK gives the list the text the builder
// wrote, cancel leaves it; answered by the modal script).
#include <string>
#include <vector>

#include "controls/lists/grid_control.h"
#include "data/engine/data_layer.h"
#include "design/builders/property_builders.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "forms/services/builders.h"
#include "forms/startup/forms_layer.h"
#include "tests/design/builders/member_builder.h"
#include "tests/forms/registry_rows.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct ListControls : ReportingKitFixture<RecordedMessages> {
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
    RegisterFormsLayer();
    RegisterListControls();
  }
  void SetUp() override {
    ReportingKitFixture::SetUp();
    data::InitDataLayer();
    RegisterPropertyBuilders();
    Run(u"f = NEW Form()");
    Run(u"f.lb = NEW ListBox(f)");
    Run(u"f.cb = NEW ComboBox(f)");
  }
  void TearDown() override {
    RegisterPropertyPickers(nullptr);
    Run(u"RELEASE ALL");
    data::ShutdownDataLayer();
    ReportingKitFixture::TearDown();
  }
  static void Run(std::u16string_view line) {
    EXPECT_EQ(RunCommandLineKeepingError(line), 0u) << Utf16ToUtf8(line);
  }
  static CVar* Evaluate(const std::u16string& expression, std::vector<uint8_t>& work) {
    work.assign(kNestedBufferSize, 0);
    return EvaluateExpressionText(expression.c_str(), work.data());
  }
  static ISupports* Object(const std::u16string& expression) {
    std::vector<uint8_t> work;
    CVar* v = Evaluate(expression, work);
    ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
    if (v) v->Release();
    return object;
  }
  static std::u16string Source(const std::u16string& list) {
    std::vector<uint8_t> work;
    CVar* v = Evaluate(list + u".dataSource", work);
    std::u16string text(v && v->Is(kFlagCharacter) ? v->View() : std::u16string_view());
    if (v) v->Release();
    return text;
  }
};

TEST_F(ListControls, OKGivesTheListTheBuiltTextAndCancelKeepsIt) {
  // The ListBox gives its text back as written, the ComboBox with its keyword's own spelling.
  const struct {
    std::u16string list, built;
  } rows[] = {{u"f.lb", u"FILE *.prg"}, {u"f.cb", u"filename *.prg"}};
  for (const auto& [list, built] : rows) {
    Run(list + u".dataSource = \"filename *.txt\"");
    PushModalAnswer(u"dialog 1 ?202=*.txt 202=*.prg");
    EXPECT_EQ(RunMemberBuilder(Object(list), u"dataSource"), 1) << Utf16ToUtf8(list);
    EXPECT_FALSE(TakeModalAnswer(u"dialog"));
    EXPECT_EQ(Source(list), built);
    PushModalAnswer(u"dialog 2");
    EXPECT_EQ(RunMemberBuilder(Object(list), u"dataSource"), 0);
    EXPECT_EQ(Source(list), built);
  }
  EXPECT_TRUE(reports.texts.empty());
}

// A builder that fails passes its error on to the inspector, which shows
// it: a missing dialog must not look like a cancel.
TEST_F(ListControls, AFailingBuilderPassesItsErrorOn) {
  RegisterPropertyPickers(nullptr);
  try {
    RunMemberBuilder(Object(u"f.lb"), u"dataSource");
    ADD_FAILURE() << "the builder answered";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 198);
  }
}

TEST_F(ListControls, TheirRegistryRows) {
  ExpectRegistryRow({u"ListBox", 1, 10, 160, 810});
  ExpectRegistryRow({u"ComboBox", 1, 11, 176, 845});
}

}  // namespace
}  // namespace vorn::kit_tests
