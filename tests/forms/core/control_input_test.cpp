// The common control window procedure and the control events, headless with
// injected keys and messages sent to control windows: the focus moving in
// tab order with the valid and when checks, Enter as Tab, the key event's
// answers, the mouse events in the form's metric, onChange and the guards
// of onGotFocus. Handlers are routines whose calls a recording notifier
// logs as "NAME(arguments)" and answers as each test says.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/core/control_events.h"
#include "forms/core/control_input.h"
#include "forms/core/container_control.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/services/schedule.h"
#include "forms/core/metrics.h"
#include "host/os/input.h"
#include "host/os/modal_answers.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Drives control windows with injected keys and sent messages and compares the event handlers'
// calls, as text, with what is expected. The fixture registers a recorder as the notifier, opens a
// shown form in run mode and gives it a language object. A test makes controls with Make, ties
// routine names to events with Handle, and may set what a routine answers. Each call that reaches
// the recorder adds a line, and Log returns those lines and empties the list, so a check covers
// the events since the last one. Handlers have to be set before the message that fires them.
struct Recorder final : ITazraSchedule {
  // Handle fills this map. A target it doesn't hold would be logged with an empty name.
  std::map<TaskTarget, std::string> names;
  std::vector<std::string> log;
  // What a routine answers (true: it left *result), by name; none: nothing.
  std::map<std::string, std::function<bool(CVar*)>> answers;

  std::string Line(TaskTarget target, const TaskCells& cells) {
    std::string line = names[target] + "(";
    for (size_t i = 0; i < cells.size(); ++i) {
      const CVar* c = cells[i];
      const double v = c->type == kTypeLogical ? c->Int() : c->ToDouble();
      char text[32];
      // %g drops trailing zeros, so a whole number such as 4 is logged as 4 and the expected
      // strings stay short.
      std::snprintf(text, sizeof text, "%g", v);
      line += (i ? "," : "") + std::string(text);
    }
    return line + ")";
  }
  // The cells made here are freed by Post or RunNow, whichever is handed them.
  TaskCells AllocTempCellArray(uint32_t count) override {
    TaskCells cells;
    for (uint32_t i = 0; i < count; ++i) cells.push_back(ValueCellBlock());
    return cells;
  }
  // A posted call is logged at once and isn't kept for later, so the log shows the order of
  // posting.
  TaskHandle Post(ISupports*, TaskTarget target, uint32_t, TaskCells&& cells, uint32_t*) override {
    log.push_back(Line(target, cells));
    FreeTaskCells(cells);
    return 1;
  }
  bool RunNow(ISupports*, TaskTarget target, uint32_t, TaskCells&& cells, CVar* result) override {
    const std::string name = names[target];
    log.push_back(Line(target, cells));
    // The line is built before the cells go, and the cells go before the answer runs, so an answer
    // that throws leaves none behind.
    FreeTaskCells(cells);
    auto it = answers.find(name);
    // False means that the routine left no result, which is also what a routine without an entry
    // in answers gives.
    return it != answers.end() && it->second(result);
  }
  void Remove(TaskHandle) override {}
  void RunAll() override {}
  void ExecuteCommand(std::u16string_view) override {}
  bool IsEmpty() override { return true; }
  void DiscardAll() override {}
};

// A control that also keeps the characters that reached its own procedure.
class KeyControl : public TestControl {
 public:
  using TestControl::TestControl;
  std::u16string typed;
  // Lets a test choose what IsDataBound says without a real data source.
  bool bound = false;
  bool IsDataBound() const override { return bound; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) typed.push_back(static_cast<char16_t>(wParam));
    return TestControl::WindowProc(message, wParam, lParam);
  }

 protected:
  // Protected, so a test can't delete a control directly; its life ends through Release.
  ~KeyControl() override = default;
};

struct FormPart final : CSupports {};

struct ControlInput : FormFixture {
  CDefWind* form = nullptr;
  ISupports* formObject = nullptr;
  Recorder recorder;
  // The switch as it was before the test. It is shared state, so TearDown puts it back.
  int32_t cuaEnter = 0;

  void SetUp() override {
    FormFixture::SetUp();
    InitEventNameTable();
    RegisterNotifier(&recorder);
    // The last mouse point outlives a test. Left at 5,5 by an earlier one, it would swallow a
    // first move to 5,5.
    ResetLastMousePoint();
    cuaEnter = GetSetState().switches[kSetCuaEnter];
    form = OpenForm();
    // Only controls of a shown form take the focus: the frame is shown too.
    for (HWND h = form->hwnd; h; h = GetParent(h)) ShowWindow(h, SW_SHOW);
    form->SetRunMode(true);
    form->SetMetric(kMetricPixels);
    // The form's object over a plain part: the form lets its events fire.
    auto* part = new FormPart();
    formObject = NewBuiltinObject(kClassForm, part)->Self();
    part->Release();
    form->SetLanguageObject(formObject);
  }
  void TearDown() override {
    // The window goes first, while the form still has its object and the recorder is still
    // registered, so an event fired on the way down finds both. The form then lets go of the
    // object before the fixture releases it.
    form->DestroyFormWindow();
    form->SetLanguageObject(nullptr);
    form->Release();
    formObject->Release();
    RegisterNotifier(nullptr);
    GetSetState().switches[kSetCuaEnter] = cuaEnter;
    ClearModalAnswers();
    FormFixture::TearDown();
  }
  // A control of the kind at a row of its own, with its window and a
  // language object of the class that holds it from now on.
  KeyControl* Make(int kind, IControlContainer* container = nullptr) {
    if (!container) container = form;
    auto* c = new KeyControl(container, kind);
    c->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Rows are 20 high and 30 apart, so controls don't overlap: a count of 2 gives 60 to 80.
    const int top = 30 * container->ControlCount();
    c->SetInitialRect({10, top, 90, top + 20});
    ISupports* object = NewBuiltinObject(kClassEntryField, static_cast<CPellanPanelObject*>(c))->Self();
    c->SetLanguageObject(object);
    // Drops the reference from new. The pointer returned below is borrowed, and callers must not
    // release it.
    c->Release();
    // In a container without a window yet, the control stays without one too, until the container
    // creates its own.
    if (CWnd* parent = container->ContainerWindow(); parent && parent->hwnd) c->CreateWindowIfNeeded();
    return c;
  }
  // The routine NAME handles the event of the object.
  void Handle(ISupports* object, int32_t event, const char* name) {
    IBDispatch* members = GetMemberContainer(object);
    uint32_t id = 0;
    // A failed assertion here leaves only Handle; the test itself goes on.
    ASSERT_TRUE(members && members->FindMember(EventNameIdOf(event), &id, 0));
    std::u16string routine(name, name + std::strlen(name));
    CVar handler{};
    handler.SetFunctionPointer(Name(routine.c_str()), 0, nullptr);
    // Keyed by the target taken from the stored value, the same one the recorder is later called
    // with.
    recorder.names[handler.GetFunctionPointer()] = name;
    members->SetMember(id, handler);
  }
  // For routines that do leave a result. Tests that need no result, or an exception, write to
  // answers themselves.
  void Answer(const char* name, std::function<void(CVar*)> set) {
    recorder.answers[name] = [set](CVar* result) {
      set(result);
      return true;
    };
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  static void Key(int virtualKey, bool shift = false) {
    // Shift goes down before the key and up after it, so the key counts as shifted. Pump then
    // empties the queue, so a test can check the effects as soon as Key returns.
    if (shift) InjectKey(VK_SHIFT, true);
    InjectKey(virtualKey, true);
    InjectKey(virtualKey, false);
    if (shift) InjectKey(VK_SHIFT, false);
    Pump();
  }
  static void Send(CPellanPanelObject* c, UINT message, WPARAM flags, int x, int y) {
    // Goes straight to the control's window, past the queue and any hit test, so x and y are in
    // that control's client area.
    SendMessageW(c->WindowHandle(), message, flags, MAKELPARAM(x, y));
  }
  std::string Log() {
    std::string all;
    for (const std::string& line : recorder.log) all += (all.empty() ? "" : " ") + line;
    recorder.log.clear();
    return all;
  }
};

TEST_F(ControlInput, TheWindowIsSubclassedWhileItLives) {
  KeyControl* c = Make(kKindCheckBox);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(c->hwnd, GWLP_WNDPROC)), &ControlWindowProc);
  EXPECT_EQ(ControlOfWindow(c->hwnd), c);
  HWND old = c->hwnd;
  c->DestroyControlWindow();
  EXPECT_EQ(ControlOfWindow(old), nullptr);
  c->CreateWindowIfNeeded();
  // The new window has to be subclassed again, since the link to the control went with the old
  // one.
  EXPECT_EQ(ControlOfWindow(c->hwnd), c);
  // Messages still reach the control's own procedure through it.
  c->messages.clear();
  SendMessageW(c->hwnd, WM_USER + 7, 0, 0);
  EXPECT_TRUE(c->Got(WM_USER + 7));
}

// A procedure put above the control's (as a tool tip subclasses its tool)
// keeps ours in the chain: the window's own procedure still gets every
// message, the last ones of its end too, so that it frees what it holds.
WNDPROC procedureBelowAbove = nullptr;
LRESULT AboveProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(procedureBelowAbove, hwnd, message, wParam, lParam);
}

TEST_F(ControlInput, AProcedureSubclassedAboveTheControlsStillReachesTheWindowAfterIt) {
  KeyControl* c = Make(kKindCheckBox);
  procedureBelowAbove = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(c->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AboveProc)));
  ASSERT_EQ(procedureBelowAbove, &ControlWindowProc);
  UnsubclassControlWindow(c);
  // The control is no longer found from its window, yet ControlWindowProc is still below AboveProc
  // in the chain, so it has to keep passing messages on.
  EXPECT_EQ(ControlOfWindow(c->hwnd), nullptr);
  c->messages.clear();
  SendMessageW(c->hwnd, WM_USER + 7, 0, 0);
  EXPECT_TRUE(c->Got(WM_USER + 7));
  HWND old = c->hwnd;
  c->DestroyControlWindow();
  EXPECT_FALSE(IsWindow(old));
  EXPECT_TRUE(c->Got(WM_DESTROY));
  EXPECT_TRUE(c->Got(WM_NCDESTROY));
  EXPECT_EQ(c->hwnd, nullptr);  // the framework let go of the handle
}

TEST_F(ControlInput, TabFollowsTabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
  KeyControl* a = Make(kKindCheckBox);
  KeyControl* refuses = Make(kKindCheckBox);
  KeyControl* disabled = Make(kKindCheckBox);
  KeyControl* line = Make(kKindLine);
  KeyControl* c = Make(kKindCheckBox);
  EnableWindow(disabled->hwnd, 0);
  Handle(refuses->LanguageObject(), 28, "WHEN");
  Answer("WHEN", [](CVar* r) { r->SetLogical(false); });
  Handle(c->LanguageObject(), 28, "WHEN_C");
  SetFocus(a->hwnd);
  EXPECT_EQ(form->GetFocusControl(), a->Window());
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), c->hwnd);
  EXPECT_EQ(form->GetFocusControl(), c->Window());
  // Only two controls are asked: the first refuses, the disabled one and the line are passed over
  // without a call, and WHEN_C gives no answer, which counts as consent.
  EXPECT_EQ(Log(), "WHEN(0) WHEN_C(0)");
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), a->hwnd) << "from the last control to the first";
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), c->hwnd) << "backwards from the first to the last";
  (void)line;
}

TEST_F(ControlInput, ShiftTabFromTheFirstControlEntersAFinalContainerAtItsEnd) {
  KeyControl* first = Make(kKindPushButton);
  auto* pane = new CPellanPane(form);
  pane->GetLanguageObject();
  pane->SetInitialRect({100, 10, 300, 200});
  // The pane has no window yet, so both inner controls get theirs when the pane's is created
  // below.
  KeyControl* inner1 = Make(kKindCheckBox, pane);
  KeyControl* inner2 = Make(kKindCheckBox, pane);
  pane->CreateWindowIfNeeded();
  ASSERT_NE(inner2->hwnd, nullptr);
  SetFocus(first->hwnd);
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), inner2->hwnd);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), first->hwnd) << "out of the Container and round to the first";
  (void)inner1;
}

TEST_F(ControlInput, EnterMovesLikeTabOnlyWhileCuaEnterIsOffAndNeverOnAPushButton) {
  struct Case {
    int kind;
    int cuaEnter;
    bool moves;
  };
  for (const Case& k : {Case{kKindCheckBox, 0, true}, Case{kKindCheckBox, 1, false}, Case{kKindPushButton, 0, false},
                        Case{kKindEntryField, 0, true}}) {
    KeyControl* here = Make(k.kind);
    KeyControl* next = Make(kKindCheckBox);
    GetSetState().switches[kSetCuaEnter] = k.cuaEnter;
    SetFocus(here->hwnd);
    Key(VK_RETURN);
    EXPECT_EQ(GetFocus() == next->hwnd, k.moves) << "kind " << k.kind << " CUAENTER " << k.cuaEnter;
    // Empties the form, so that each case has just its own two controls in the tab order.
    form->DestroyControls();
  }
}

TEST_F(ControlInput, ARefusedValidKeepsTheFocusShowsItsMessageAndAsksAgain) {
  KeyControl* a = Make(kKindCheckBox);
  KeyControl* b = Make(kKindCheckBox);
  Handle(a->LanguageObject(), 27, "VALID");
  bool accept = false;
  // Holds accept by reference, so setting it to true further down changes the answer without a new
  // handler.
  recorder.answers["VALID"] = [&accept](CVar* r) {
    r->SetLogical(accept);
    return true;
  };
  SetFocus(a->hwnd);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), b->hwnd) << "an unchanged control is not checked";
  EXPECT_EQ(Log(), "");

  SetFocus(a->hwnd);
  // The check runs only for a changed control; without this Tab would leave as it did above.
  a->SetModified(true);
  testing::internal::CaptureStderr();
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), a->hwnd);
  // A click on the other control is swallowed while the check refuses.
  b->messages.clear();
  Send(b, WM_LBUTTONDOWN, MK_LBUTTON, 2, 2);
  EXPECT_FALSE(b->Got(WM_LBUTTONDOWN));
  a->validErrorMsg = u"Pick one";
  Key(VK_TAB);
  const std::string boxes = testing::internal::GetCapturedStderr();
  // One call each for the first Tab, the click and the second Tab. The first Tab shows the default
  // message, the last one validErrorMsg.
  EXPECT_EQ(Log(), "VALID() VALID() VALID()");
  EXPECT_NE(boxes.find("Invalid input"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("Pick one"), std::string::npos) << boxes;
  EXPECT_EQ(GetFocus(), a->hwnd);

  accept = true;
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), b->hwnd);
  EXPECT_TRUE(a->LastValidResult());
}

TEST_F(ControlInput, TheKeyEventSeesTheNarrowCodeAndMayDiscardOrReplaceTheCharacter) {
  struct Case {
    const char* name;
    std::function<bool(CVar*)> answer;
    std::u16string arrives;
  };
  const std::vector<Case> cases = {
      {"none", [](CVar*) { return false; }, u"q"},
      {"false", [](CVar* r) { r->SetLogical(false); return true; }, u""},
      {"65", [](CVar* r) { r->SetInt(65); return true; }, u"A"},
      {"text", [](CVar* r) { r->SetString(std::u16string_view(u"xyz")); return true; }, u"x"},
  };
  for (const Case& k : cases) {
    KeyControl* c = Make(kKindCheckBox);
    Handle(c->LanguageObject(), 36, "KEY");
    Handle(c->LanguageObject(), 37, "ONKEY");
    recorder.answers["KEY"] = k.answer;
    SetFocus(c->hwnd);
    // Throws away whatever taking the focus may have logged.
    Log();
    c->SetModified(false);
    InjectChar(u'q');
    Pump();
    EXPECT_EQ(c->typed, k.arrives) << k.name;
    EXPECT_FALSE(c->IsModified()) << k.name << ": the modified bit comes back";
    // KEY gets the typed q, 113, in each case, while ONKEY gets what arrived: 65 for the replacing
    // number, 120 for the x that starts "xyz". A discarded character fires no ONKEY.
    std::string expect = "KEY(113,1,0,0)";
    if (!k.arrives.empty()) expect += " ONKEY(" + std::to_string(k.arrives[0]) + ",1,0,0)";
    EXPECT_EQ(Log(), expect) << k.name;
    form->DestroyControls();
  }
}

TEST_F(ControlInput, MouseEventsGiveTheControlsPointInTheFormsMetricWithoutScrolling) {
  struct Case {
    int metric;
    const char* expect;
  };
  // At 96 dpi a pixel is 15 twips, so the point 4,3 becomes 60,45. The scroll offset of 100,40 set
  // below must not be added.
  for (const Case& k : {Case{kMetricPixels, "DOWN(1,4,3)"}, Case{kMetricTwips, "DOWN(1,60,45)"}}) {
    form->SetMetric(k.metric);
    form->SetScrollOffset(100, 40);
    KeyControl* c = Make(kKindCheckBox);
    Handle(c->LanguageObject(), 9, "DOWN");
    Send(c, WM_LBUTTONDOWN, MK_LBUTTON, 4, 3);
    EXPECT_EQ(Log(), k.expect);
    EXPECT_TRUE(c->Got(WM_LBUTTONDOWN));
    form->DestroyControls();
  }
}

TEST_F(ControlInput, ADoubleClickFiresItsEventBeforeTheSecondButtonUp) {
  KeyControl* c = Make(kKindCheckBox);
  Handle(c->LanguageObject(), 9, "DOWN");
  Handle(c->LanguageObject(), 10, "UP");
  Handle(c->LanguageObject(), 8, "DBL");
  Send(c, WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
  Send(c, WM_LBUTTONUP, 0, 1, 1);
  Send(c, WM_LBUTTONDBLCLK, MK_LBUTTON, 1, 1);
  Send(c, WM_LBUTTONUP, 0, 1, 1);
  Send(c, WM_LBUTTONUP, 0, 1, 1);
  // DBL logs 0, the flags of the button up, although the double click was sent with MK_LBUTTON.
  // The last UP comes alone, so a double click fires its event once.
  EXPECT_EQ(Log(), "DOWN(1,1,1) UP(0,1,1) DBL(0,1,1) UP(0,1,1) UP(0,1,1)");
}

TEST_F(ControlInput, MouseMovesReportEachPixelOnceWhicheverControlItIsOver) {
  KeyControl* a = Make(kKindCheckBox);
  KeyControl* b = Make(kKindCheckBox);
  Handle(a->LanguageObject(), 19, "MOVE_A");
  Handle(b->LanguageObject(), 19, "MOVE_B");
  Send(a, WM_MOUSEMOVE, 0, 5, 5);
  Send(b, WM_MOUSEMOVE, 0, 5, 5);
  Send(b, WM_MOUSEMOVE, 0, 6, 5);
  // The first move over b is dropped because it repeats the point last reported for a, although
  // the control is another one.
  EXPECT_EQ(Log(), "MOVE_A(0,5,5) MOVE_B(0,6,5)");
}

TEST_F(ControlInput, ARightButtonUpReachesOnlyATreeViewButFiresOnEveryControl) {
  for (int kind : {kKindCheckBox, kKindTreeView}) {
    KeyControl* c = Make(kind);
    Handle(c->LanguageObject(), 18, "RUP");
    Send(c, WM_RBUTTONUP, 0, 2, 2);
    // The event fires for both kinds; only the message's way on to the control's own procedure
    // differs.
    EXPECT_EQ(c->Got(WM_RBUTTONUP), kind == kKindTreeView) << kind;
    EXPECT_EQ(Log(), "RUP(0,2,2)");
    form->DestroyControls();
  }
}

TEST_F(ControlInput, OnChangeReachesTheFormOnlyFromAnUnboundControl) {
  Handle(formObject, 42, "FORM_CHANGE");
  for (bool bound : {false, true}) {
    KeyControl* c = Make(kKindCheckBox);
    c->bound = bound;
    Handle(c->LanguageObject(), 42, "CHANGE");
    FireOnChange(c);
    // The control's handler runs before the form's, and a bound control stops after its own.
    EXPECT_EQ(Log(), bound ? "CHANGE()" : "CHANGE() FORM_CHANGE()") << bound;
    form->DestroyControls();
  }
}

TEST_F(ControlInput, OnGotFocusNeverNestsAndAStopInsideItEndsOnlyTheHandler) {
  KeyControl* a = Make(kKindCheckBox);
  KeyControl* b = Make(kKindCheckBox);
  Handle(a->LanguageObject(), 2, "GOT_A");
  Handle(b->LanguageObject(), 2, "GOT_B");
  recorder.answers["GOT_A"] = [b](CVar*) {
    // Fires b's event while a's handler is still running; the log must show no GOT_B for it.
    FireGotFocus(b);
    return false;
  };
  SetFocus(a->hwnd);
  EXPECT_EQ(Log(), "GOT_A()") << "b's onGotFocus inside a's handler";
  recorder.answers.erase("GOT_A");
  recorder.answers["GOT_B"] = [](CVar*) -> bool { throw CEndPromptException(0); };
  EXPECT_NO_THROW(SetFocus(b->hwnd));
  recorder.answers.erase("GOT_B");
  SetFocus(a->hwnd);
  SetFocus(b->hwnd);
  // The first GOT_B is the call that threw, logged before its answer ran. The two after it show
  // that both controls fire again.
  EXPECT_EQ(Log(), "GOT_B() GOT_A() GOT_B()") << "the stop left no guard set";
}

TEST_F(ControlInput, F1FiresTheControlsOnHelpElseTheFormsAndDeleteInAnEntryFieldIsKey127) {
  KeyControl* c = Make(kKindEntryField);
  Handle(formObject, 38, "FORM_HELP");
  SetFocus(c->hwnd);
  Key(VK_F1);
  EXPECT_EQ(Log(), "FORM_HELP()");
  Handle(c->LanguageObject(), 38, "HELP");
  Key(VK_F1);
  EXPECT_EQ(Log(), "HELP()");
  Handle(c->LanguageObject(), 36, "KEY");
  Answer("KEY", [](CVar* r) { r->SetLogical(false); });
  // Forgets the F1 key messages, so that the last check sees only Delete.
  c->messages.clear();
  Key(VK_DELETE);
  EXPECT_EQ(Log(), "KEY(127,1,0,0)");
  EXPECT_FALSE(c->Got(WM_KEYDOWN)) << "the refused Delete stays out of the window";
}

}  // namespace
}  // namespace vorn
