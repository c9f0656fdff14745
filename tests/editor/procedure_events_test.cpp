// The event links of a designed form over built-in Form and PushButton
// objects: a new handler named after the button and the event (a free
// name when that one is taken) and linked to form class::method with the
// button as context, an existing handler found again, the outline's event
// handlers, deleting a handler unlinking every event bound to it, and
// relinking after the class was renamed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/procedure_design.h"
#include "editor/procedure_events.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/startup.h"
#include "engine/interp/value.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "tests/editor/event_handler_name.h"
#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

struct EventsComponent final : CSupports {};

std::u16string EventsWide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Each test gets its own kernel, form and button. Load then adds the view and the design, so a
// test that works on the objects alone can leave it out.
class ProcedureEventsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
  void SetUp() override {
    api = CreateEditKernelApi(1, &test::AsciiIsBlank, &test::AsciiIsWord, &test::AsciiIsUpper, &test::AsciiLower,
                              &test::AsciiUpper, &test::MoveBytes, &test::FaultingAllocator::Release,
                              &test::FaultingAllocator::Allocate, kKernelApiVersion);
    host.kernel = api;
    form = Make(kClassForm);
    button = Make(kClassPushButton);
    // The button has to be a member of the form: the tests collect and relink events starting from
    // the form and expect to reach the button's links through it.
    SetObjectMember(form->Self(), button->Self(), NameTableInternSz(u"PUSHBUTTON1"));
    // The button's name as a member of its own.
    CVar name = StringCell(u"PUSHBUTTON1");
    uint32_t id = 0;
    ASSERT_TRUE(button->FindMember(InternNameString(u"name"), &id, 8));
    button->SetMember(id, name);
    name.Release();
  }
  // Teardown runs from user to used: the design was built over the view, and the view over the
  // host that points to the kernel, so the kernel goes last. Both resets do nothing in a test that
  // never called Load.
  void TearDown() override {
    design.reset();
    view.reset();
    button->Release();
    form->Release();
    DestroyEditKernelApi(api);
  }
  // The component's creating reference is dropped once the object has been built around it. The
  // caller owns the returned object and must release it, as TearDown does.
  static CAutoDispatch* Make(BuiltinClass number) {
    auto* inner = new EventsComponent();
    CAutoDispatch* object = NewBuiltinObject(number, inner);
    inner->Release();
    return object;
  }
  static CVar StringCell(const std::u16string& text) {
    CVar c{};
    char16_t* p = c.NewString(uint32_t(text.size()));
    std::copy(text.begin(), text.end(), p);
    return c;
  }
  CProcedureDesign& Load(const std::vector<std::string>& lines) {
    view = std::make_unique<CScrivoView>(&host, 0, true);
    std::u16string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? u"\r\n" : u"") + EventsWide(lines[i]);
    view->InsertText(text.c_str());
    view->MoveTo(1, 1);
    design = std::make_unique<CProcedureDesign>(view.get());
    design->SetDesignObject(form->Self());
    design->designChanged = [this] { ++designChanges; };
    return *design;
  }
  static std::u16string Handler(ISupports* object, const char16_t* event) {
    return testing_events::HandlerName(object, event);
  }
  EditorHost host;
  KernelApi* api = nullptr;
  std::unique_ptr<CScrivoView> view;
  std::unique_ptr<CProcedureDesign> design;
  CAutoDispatch* form = nullptr;
  CAutoDispatch* button = nullptr;
  int designChanges = 0;
};

// PUSHBUTTON1_onClick exists here as source text only; no event is linked to it until a test does
// so.
const std::vector<std::string> kEventForm = {
    "** END HEADER -- Do not remove this line",
    "class Form1 of Form",
    "   this.PUSHBUTTON1 = new PushButton(this)",
    "",
    "   function PUSHBUTTON1_onClick",
    "      return",
    "endclass",
};

TEST_F(ProcedureEventsTest, ANewHandlerIsNamedMadeAndLinked) {
  CProcedureDesign& d = Load(kEventForm);
  ASSERT_TRUE(d.EditEventHandler(button->Self(), u"onClick"));
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"FORM1::PUSHBUTTON1_ONCLICK1");
  const CScrivoContextInfo* made = d.Outline().FindMethod(u"Form1", u"PUSHBUTTON1_onClick1");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->kind, kOutlineEventHandler);
  EXPECT_EQ(view->Position()->cursorLine, made->firstLine + 1);
  EXPECT_EQ(designChanges, 1);
  // The linked handler is found again: the cursor goes into its body.
  view->MoveTo(1, 1);
  ASSERT_TRUE(d.EditEventHandler(button->Self(), u"onClick"));
  EXPECT_EQ(view->Position()->cursorLine, made->firstLine + 1);
  EXPECT_EQ(designChanges, 1);

  std::vector<uint16_t> ids;
  CollectEventHandlerIds(form->Self(), ids);
  // Only the new handler is collected; the older function has no link and is left out.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(d.IsFunctionMember(ids[0]));
}

TEST_F(ProcedureEventsTest, DeletingAHandlerUnlinksItsEvents) {
  CProcedureDesign& d = Load(kEventForm);
  uint16_t id = InternQualifiedName(u"Form1", u"PUSHBUTTON1_onClick");
  ASSERT_TRUE(LinkEvent(button->Self(), u"onClick", id, button->Self()));
  ASSERT_TRUE(LinkEvent(button->Self(), u"onHelp", id, button->Self()));
  std::vector<EventLink> links;
  CollectEventLinks(form->Self(), id, links);
  // Both events share one handler id, so one search from the form returns two links.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].object, button->Self());
  EXPECT_EQ(d.Outline().FindMethod(u"form1", u"pushbutton1_onclick")->kind, kOutlineEventHandler);
  view->MoveTo(6, 1);
  EXPECT_EQ(d.DeleteMethodAtCursor(), kOutlineEventHandler);
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"");
  EXPECT_EQ(Handler(button->Self(), u"onHelp"), u"");
  // Two events were unlinked, yet the deletion reports a single change.
  EXPECT_EQ(designChanges, 1);
}

TEST_F(ProcedureEventsTest, RenamedClassesRelinkTheirEvents) {
  uint16_t id = InternQualifiedName(u"Form1", u"PUSHBUTTON1_onClick");
  ASSERT_TRUE(LinkEvent(button->Self(), u"onClick", id, button->Self()));
  // No link names the class Other, so nothing is relinked and the answer is false. The next call
  // matches Form1 although it is written form1.
  EXPECT_FALSE(RelinkClassEvents(form->Self(), u"Other", u"Form2"));
  EXPECT_TRUE(RelinkClassEvents(form->Self(), u"form1", u"Form2"));
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"FORM2::PUSHBUTTON1_ONCLICK");
  // An empty new class name removes the links instead of renaming them.
  EXPECT_TRUE(RelinkClassEvents(form->Self(), u"Form2", u""));
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"");
}

}  // namespace
}  // namespace vorn::editor
