// Event firing over built-in class objects, with a fake deferred-task
// queue that records what it is asked: no handler, queued and synchronous
// events, coalescing, re-entry, errors in a handler, argument signatures,
// and the convention that only a logical false stops the action. One test
// runs a code-block handler through the real queue.
#include "engine/objects/events.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/interp/task_queue.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/event_handlers.h"
#include "engine/objects/notify.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "engine/services/schedule.h"
#include "tests/engine/objects/object_test_support.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Records posts and immediate runs; a run answers what `answer` puts in the
// result (nothing when it is not set).
struct FakeSchedule final : ITazraSchedule {
  // One recorded request. The argument cells are freed right after recording, so their types and
  // values are copied out here. The owner is kept as a plain pointer without a reference, good
  // only for comparing.
  struct Call {
    ISupports* owner;
    TaskTarget target;
    std::vector<uint8_t> types;
    std::vector<double> numbers;
  };
  std::vector<Call> posted, ran;
  std::vector<TaskHandle> removed;
  std::function<bool(CVar*)> answer;
  // Post raises this before returning it, so the first handle is 101 and no handle is 0, the value
  // the tests read as "nothing pending".
  TaskHandle next = 100;

  static Call Record(ISupports* owner, TaskTarget target, const TaskCells& cells) {
    Call call{owner, target, {}, {}};
    for (CVar* c : cells) {
      call.types.push_back(c->type);
      call.numbers.push_back(c->type == kTypeLogical ? c->Int() : c->ToDouble());
    }
    return call;
  }
  TaskCells AllocTempCellArray(uint32_t count) override {
    TaskCells cells;
    for (uint32_t i = 0; i < count; ++i) cells.push_back(ValueCellBlock());
    return cells;
  }
  // The cells must be recorded before they are freed. Ownership of them ends here, because the
  // fake never runs a posted task. The last pointer argument is left unwritten.
  TaskHandle Post(ISupports* owner, TaskTarget target, uint32_t, TaskCells&& cells, uint32_t*) override {
    posted.push_back(Record(owner, target, cells));
    FreeTaskCells(cells);
    return ++next;
  }
  // The call is recorded before `answer` runs, so an answer that fires another event already finds
  // itself counted in `ran`, and one that throws still leaves its entry there. Without an answer
  // the result cell is not touched.
  bool RunNow(ISupports* owner, TaskTarget target, uint32_t, TaskCells&& cells, CVar* result) override {
    ran.push_back(Record(owner, target, cells));
    FreeTaskCells(cells);
    return answer ? answer(result) : false;
  }
  // Only the handle is logged. The entry stays in `posted`, which therefore counts every post,
  // including those taken off later.
  void Remove(TaskHandle handle) override { removed.push_back(handle); }
  void RunAll() override {}
  void ExecuteCommand(std::u16string_view) override {}
  bool IsEmpty() override { return posted.empty(); }
  void DiscardAll() override {}
};

struct Component final : CSupports {};

// Takes the output while it lives.
struct RegisteredCapture final : testing::CaptureOutput {
  RegisteredCapture() { RegisterOutputDevices(this); }
  ~RegisteredCapture() override { RegisterOutputDevices(nullptr); }
};

class EventsTest : public testing::QelTest {
 protected:
  // The fake goes in before the objects are made, and each test starts with an empty record
  // because the fake is a member of the fixture.
  void SetUp() override {
    RegisterNotifier(&schedule_);
    form_ = Make(kClassForm);
    button_ = Make(kClassPushButton);
    entry_ = Make(kClassEntryField);
  }
  // The objects are released while the fake is still registered, so anything their end asks of the
  // queue reaches a live one. The registration is then cleared because the fake dies with the
  // fixture.
  void TearDown() override {
    for (CAutoDispatch* o : {form_, button_, entry_}) o->Release();
    RegisterNotifier(nullptr);
  }
  // The object is built around a fresh component. Releasing `inner` gives up the creator's own
  // reference, so the object alone keeps the component. The caller owns the returned object and
  // must release it.
  static CAutoDispatch* Make(BuiltinClass number) {
    auto* inner = new Component();
    CAutoDispatch* object = NewBuiltinObject(number, inner);
    inner->Release();
    return object;
  }
  // Assigns a function-pointer handler (routine name id) to the event.
  static void Handle(CAutoDispatch* object, int32_t event, const char16_t* routine) {
    // SetMember takes a member id, so the event's name id is resolved first. The flag 0 asks for
    // an existing member only, which a built-in class has for its events. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    uint32_t id = 0;
    ASSERT_TRUE(object->FindMember(EventNameIdOf(event), &id, 0));
    Cell handler;
    handler->SetFunctionPointer(Name(routine), 0, nullptr);
    object->SetMember(id, *handler);
  }

  FakeSchedule schedule_;
  CAutoDispatch* form_ = nullptr;
  CAutoDispatch* button_ = nullptr;
  CAutoDispatch* entry_ = nullptr;
};

TEST_F(EventsTest, WithoutAHandlerNothingRunsAndNothingIsQueued) {
  // The count of cells in use is taken before the firings and compared after them, so a firing
  // that allocates argument cells and then finds no handler would show up as a leak.
  const uint32_t cells = TempCellStats().inUse;
  EXPECT_FALSE(FireEvent41(button_->Self()));
  EXPECT_FALSE(FireEvent29(form_->Self()));
  EXPECT_FALSE(FireEvent9(form_->Self(), 1, 2.0, 3.0));
  // A null owner is a valid argument and answers like an object without a handler.
  EXPECT_FALSE(FireEvent41(nullptr));
  EXPECT_TRUE(schedule_.posted.empty());
  EXPECT_TRUE(schedule_.ran.empty());
  EXPECT_EQ(TempCellStats().inUse, cells);
  EXPECT_FALSE(ObjectHasEventHandler(button_->Self(), 41));
  Handle(button_, 41, u"CLICKED");
  EXPECT_TRUE(ObjectHasEventHandler(button_->Self(), 41));
}

TEST_F(EventsTest, MouseMovesCoalesceClicksDoNot) {
  Handle(form_, 19, u"MOVED");
  Handle(button_, 41, u"CLICKED");
  EXPECT_FALSE(FireEvent19(form_->Self(), 0, 1.0, 1.0)) << "queued events answer nothing";
  // In the fake's numbers this move is handle 101 and the next one 102, so `removed` must then
  // hold exactly 101.
  const TaskHandle first = PendingEventTask(form_->Self(), 19);
  FireEvent19(form_->Self(), 0, 2.0, 2.0);
  ASSERT_EQ(schedule_.removed.size(), 1u);
  EXPECT_EQ(schedule_.removed[0], first) << "the earlier move is taken off the queue";
  EXPECT_NE(PendingEventTask(form_->Self(), 19), first);

  FireEvent41(button_->Self());
  FireEvent41(button_->Self());
  EXPECT_EQ(schedule_.removed.size(), 1u) << "clicks are not coalesced";
  // Two moves and two clicks were posted. The removed move still counts, which puts the clicks at
  // indexes 2 and 3.
  ASSERT_EQ(schedule_.posted.size(), 4u);
  EXPECT_EQ(schedule_.posted[2].owner, button_->Self());
  EXPECT_EQ(schedule_.posted[2].target, Name(u"CLICKED"));
  EXPECT_TRUE(schedule_.ran.empty());

  // Another object's move does not take this one's off the queue.
  Handle(button_, 19, u"MOVED");
  // This is handle 102. The button's first move becomes 105 and removes nothing. Its second
  // becomes 106 and must remove 105, not 102, so the pending entry belongs to the pair of object
  // and event.
  const TaskHandle formMove = PendingEventTask(form_->Self(), 19);
  FireEvent19(button_->Self(), 0, 3.0, 3.0);
  EXPECT_EQ(schedule_.removed.size(), 1u);
  EXPECT_EQ(PendingEventTask(form_->Self(), 19), formMove);
  EXPECT_NE(PendingEventTask(button_->Self(), 19), 0u);
  FireEvent19(button_->Self(), 0, 4.0, 4.0);
  ASSERT_EQ(schedule_.removed.size(), 2u);
  EXPECT_NE(schedule_.removed[1], formMove) << "the button's own earlier move goes";
}

TEST_F(EventsTest, HandlersGetTheEventsArgumentSignature) {
  Handle(form_, 9, u"DOWN");
  Handle(entry_, 37, u"KEYED");
  Handle(form_, 21, u"MOVED");
  FireEvent9(form_->Self(), 5, 10.5, 20.25);
  FireEvent37(entry_->Self(), 65, 2, 1, 0);
  FireEvent21(form_->Self(), 1.5, 2.5, 3);
  ASSERT_EQ(schedule_.posted.size(), 2u);
  ASSERT_EQ(schedule_.ran.size(), 1u) << "onKey runs at once";
  // Events 9 and 21 are queued while 37 runs at once, so the records lie in two lists. They are
  // put back in firing order here to line up with `expected`.
  const FakeSchedule::Call calls[] = {schedule_.posted[0], schedule_.ran[0], schedule_.posted[1]};
  struct Case {
    std::vector<uint8_t> types;
    std::vector<double> values;
  };
  const Case expected[] = {
      {{kTypeInteger, kTypeNumber, kTypeNumber}, {5, 10.5, 20.25}},                  // onLeftMouseDown
      {{kTypeInteger, kTypeInteger, kTypeLogical, kTypeLogical}, {65, 2, 1, 0}},     // onKey
      {{kTypeNumber, kTypeNumber, kTypeInteger}, {1.5, 2.5, 3}},                     // onMove
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(calls[i].types, expected[i].types) << "firing " << i;
    EXPECT_EQ(calls[i].numbers, expected[i].values) << "firing " << i;
  }
}

TEST_F(EventsTest, OnlyALogicalFalseStopsTheAction) {
  Handle(form_, 29, u"CANCLOSE");
  struct Case {
    std::function<bool(CVar*)> answer;
    bool stops;
  };
  // The four answers are a logical false, a logical true, an integer 0, and a run that reports no
  // result. The integer 0 matters most: it is as false as a number can be and must still let the
  // action go on.
  const Case cases[] = {
      {[](CVar* r) { r->SetLogical(0); return true; }, true},
      {[](CVar* r) { r->SetLogical(1); return true; }, false},
      {[](CVar* r) { r->SetInt(0); return true; }, false},
      {[](CVar*) { return false; }, false},
  };
  for (const Case& c : cases) {
    schedule_.answer = c.answer;
    EventResult result = FireEvent29(form_->Self());
    EXPECT_EQ(result.StopsAction(), c.stops);
  }
  // The record is not cleared between cases, so four firings leave four runs.
  EXPECT_EQ(schedule_.ran.size(), std::size(cases)) << "synchronous events run at once";
  EXPECT_TRUE(schedule_.posted.empty());
}

TEST_F(EventsTest, AValidFiredInsideItsOwnHandlerIsSkipped) {
  Handle(entry_, 27, u"VALIDATE");
  // It starts as true so that the test also fails when the nested firing never takes place.
  bool innerAnswered = true;
  schedule_.answer = [&](CVar* r) {
    // The outer run has already been recorded, so the size is 1 and the event is fired again from
    // inside its handler. If the guard let that through, the size would be 2 and this branch would
    // not be taken again, so the recursion would stop there.
    if (schedule_.ran.size() == 1) innerAnswered = static_cast<bool>(FireEvent27(entry_->Self()));
    r->SetLogical(1);
    return true;
  };
  // The outer firing still gets its logical true, so the skipped inner one does not spoil the
  // result.
  EventResult outer = FireEvent27(entry_->Self());
  EXPECT_TRUE(outer);
  EXPECT_FALSE(innerAnswered) << "the nested firing answers null";
  EXPECT_EQ(schedule_.ran.size(), 1u);
}

TEST_F(EventsTest, AnErrorInCanNavigateReachesTheFirerAndResetsTheGuard) {
  Handle(form_, 30, u"CANNAV");
  // The error passes through RunNow after the call was recorded, so the failed firing counts as
  // the first run.
  schedule_.answer = [](CVar*) -> bool { throw RuntimeError(12, u""); };
  EXPECT_THROW(FireEvent30(form_->Self(), 1), RuntimeError);
  schedule_.answer = [](CVar* r) {
    r->SetLogical(0);
    return true;
  };
  // If the throw left the re-entry guard set, this firing would be skipped like a nested one: it
  // would not stop the action, and the run count would stay at 1.
  EXPECT_TRUE(FireEvent30(form_->Self(), 1).StopsAction()) << "a later firing runs normally";
  EXPECT_EQ(schedule_.ran.size(), 2u);
}

TEST_F(EventsTest, TheEventTableCarriesTheFactsOfEachEvent) {
  struct Case {
    int32_t number;
    const char16_t* name;
    uint32_t flags;
    uint16_t text;
    int16_t check;
  };
  // The columns follow Case: event number, member name, flags, parameter text id and check
  // operation. The 21 for event 41 is the operation that the refusal test below registers.
  const Case cases[] = {
      {0, u"onFormSize", 1, 31386, -1}, {19, u"onMouseMove", 1, 31385, -1}, {27, u"valid", 2, 0, -1},
      {41, u"onClick", 4, 0, 21},       {43, u"onServerChange", 2, 0, 20},  {106, u"canRender", 2, 0, 19},
      {110, u"onNotify", 2, 0, -1},
  };
  for (const Case& c : cases) {
    const EventRecord& r = EventTableRecord(c.number);
    EXPECT_EQ(std::u16string(r.name), c.name);
    EXPECT_EQ(r.flags, c.flags) << c.number;
    EXPECT_EQ(r.parameterTextId, c.text) << c.number;
    EXPECT_EQ(r.checkOperation, c.check) << c.number;
  }
  EXPECT_EQ(EventNameIdOf(2), EventNameIdOf(4)) << "names repeat; numbers tell the events apart";
  EXPECT_EQ(EventTableRecord(32).defaultResult, 3u);
}

// A component that refuses handlers for the events its check operation 21 guards.
struct Refusing final : CSupports {
  // The object answers the check interface with itself and any other id with null, so it has the
  // interface through which an assignment can be checked.
  ISupports* QueryInterface(int id) override { return id == kIidEventCheck ? this : nullptr; }
};
// An answer of 0 refuses the handler, whichever object, value or direction it is asked about.
intptr_t RefuseAll(ISupports*, AccessorValue*, int) { return 0; }

TEST_F(EventsTest, AnAssignmentCheckThatAnswersFalseRefusesTheHandler) {
  // The operation is registered under 21, the number the event table holds for event 41.
  RegisterInterfaceOperation(kIidEventCheck, 21, RefuseAll);
  auto* inner = new Refusing();
  CAutoDispatch* guarded = NewBuiltinObject(kClassPushButton, inner);
  inner->Release();
  uint32_t id = 0;
  ASSERT_TRUE(guarded->FindMember(EventNameIdOf(41), &id, 0));
  Cell handler;
  handler->SetFunctionPointer(Name(u"CLICKED"), 0, nullptr);
  EXPECT_EQ(ErrorOf([&] { guarded->SetMember(id, *handler); }), 135u) << "onClick is guarded";
  ASSERT_TRUE(guarded->FindMember(EventNameIdOf(38), &id, 0));
  // The same handler on the same object is accepted for event 38, so the refusal came from the
  // event's own check and not from the object or the handler value.
  EXPECT_EQ(ErrorOf([&] { guarded->SetMember(id, *handler); }), 0u) << "onHelp has no check";
  guarded->Release();
}

TEST_F(EventsTest, HandlerInspectionNamesTheRoutineOrTheCodeblockText) {
  // The -1 shows whether the call writes `kind`. With no handler it must return null and leave the
  // variable alone.
  int kind = -1;
  EXPECT_EQ(EventHandlerState(button_->Self(), 41), 0) << "no handler";
  EXPECT_EQ(GetEventHandlerName(button_->Self(), 41, &kind), nullptr);
  EXPECT_EQ(kind, -1);
  Handle(button_, 41, u"PUSHBUTTON1::ONCLICK");
  EXPECT_EQ(EventHandlerState(button_->Self(), 41), 1);
  // Only the part after `::` comes back, so PUSHBUTTON1::ONCLICK is reported as ONCLICK.
  EXPECT_EQ(std::u16string(GetEventHandlerName(button_->Self(), 41, &kind)), u"ONCLICK");
  EXPECT_EQ(kind, kHandlerNameRoutine);
  // The text is filled beforehand to prove that a null answer leaves the caller's string
  // unchanged.
  std::u16string text = u"kept";
  EXPECT_EQ(GetEventHandlerSource(button_->Self(), 41, text), nullptr) << "no procedure manager here";
  EXPECT_EQ(text, u"kept");

  // A plain object holds handlers that its container does not count.
  CBDispatchBagDebug* plain = NewPlainObject();
  uint32_t id = 0;
  // A plain object has no event members of its own, so the slot is created here. The built-in
  // button above found the same name with flag 0.
  ASSERT_TRUE(plain->FindMember(EventNameIdOf(41), &id, kSlotCreate));
  Cell number;
  number->SetInt(5);
  plain->SetMember(id, *number);
  EXPECT_EQ(EventHandlerState(plain->Self(), 41), 0) << "a number is no handler";
  // The block is made by running a command and then fetched by evaluating the variable's name,
  // which gives a real compiled code block instead of one built by hand.
  RunCommandLine(u"ev_text = {; ?? 'x'}");
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* block = EvaluateExpressionText(u"ev_text", buffer.data());
  ASSERT_TRUE(block && block->type == kTypeCodeblock);
  plain->SetMember(id, *block);
  // The evaluated cell is given up by hand: the value is released, then the cell is marked free.
  // The state check that follows shows that the object still has the block after this.
  block->Release();
  block->type = kTypeFree;
  EXPECT_EQ(EventHandlerState(plain->Self(), 41), 2);
  const char16_t* shown = GetEventHandlerName(plain->Self(), 41, &kind);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(kind, kHandlerNameCodeblock);
  EXPECT_NE(shown[0], u';') << "the leading ; is skipped";
  EXPECT_NE(std::u16string(shown).find(u"?? 'x'"), std::u16string::npos);
  plain->Release();
}

TEST_F(EventsTest, AQueuedCodeblockHandlerRunsFromTheMainLoopWithThis) {
  // The fake is replaced by the real queue for this test only, and TearDown clears whichever one
  // is registered.
  RegisterNotifier(&TaskQueue());
  RegisteredCapture capture;
  RunCommandLine(u"ev_handler = {; ?? 'clicked ' + this.className}");
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(u"ev_handler", buffer.data());
  ASSERT_TRUE(cell && cell->type == kTypeCodeblock);
  uint32_t id = 0;
  ASSERT_TRUE(button_->FindMember(EventNameIdOf(41), &id, 0));
  button_->SetMember(id, *cell);

  ASSERT_TRUE(button_->FindMember(EventNameIdOf(19), &id, 0));
  // One block serves two events, so each run prints the same text and the output shows how many
  // runs there were.
  button_->SetMember(id, *cell);
  cell->Release();
  cell->type = kTypeFree;

  FireEvent41(button_->Self());
  // The second move replaces the first, so three firings leave two tasks: the click and one move.
  FireEvent19(button_->Self(), 0, 1.0, 1.0);
  FireEvent19(button_->Self(), 0, 2.0, 2.0);
  EXPECT_EQ(capture.out, u"") << "nothing runs before the main loop";
  EXPECT_EQ(TaskQueue().Count(), 2u) << "the click and the last move";
  EXPECT_FALSE(DispatchMainMessages());
  // The text appears twice, once for the click and once for the remaining move. The class name in
  // it proves that `this` was bound to the button although the block ran long after the firing.
  EXPECT_EQ(capture.out, u"clicked PUSHBUTTONclicked PUSHBUTTON");
  EXPECT_EQ(PendingEventTask(button_->Self(), 41), 0u) << "the queue cleared the pending entry";
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

struct Delivery {
  uintptr_t user;
  ISupports* sender;
  uint32_t code;
};
// The callback is a plain function that gets just one integer of user data, so the deliveries go
// into a shared vector. A test must clear it before it subscribes.
std::vector<Delivery> deliveries;
uint32_t Told(uintptr_t user, ISupports* sender, uint32_t code) {
  deliveries.push_back({user, sender, code});
  return 0;
}

TEST(NotifySinks, CookiesAreReusedAndEachSinkGetsItsKinds) {
  deliveries.clear();
  Component sender;
  auto* sink = QueryAs<INotify>(NewNotifySink(&sender), kIidNotify);
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(sink->IsEmpty());
  // Cookies are handed out from 0 upward. The last argument is the user value, which comes back
  // with each delivery and identifies the subscriber.
  EXPECT_EQ(sink->Advise(kSinkTellChange, Told, 0, 0, 10), 0u);
  EXPECT_EQ(sink->Advise(kSinkTellRelease, Told, 0, 0, 20), 1u);
  EXPECT_EQ(sink->Advise(kSinkTellChange | kSinkTellRelease, Told, 0, 0, 30), 2u);
  sink->Unadvise(0);
  EXPECT_EQ(sink->Advise(kSinkTellChange, Told, 0, 0, 40), 0u) << "the freed cookie is used again";
  sink->EnableSink(0, 0);  // marked, still told
  sink->FireChange(64);
  sink->FireRelease();
  // Subscribers are told in cookie order, not in order of subscription: 40 took over the freed
  // cookie 0 and so comes before 30. FireChange(64) arrives as 65 and skips 20, which asked for
  // releases only. FireRelease arrives as 2 and skips 40, which asked for changes only.
  const std::vector<std::pair<uintptr_t, uint32_t>> expected = {{40, 65}, {30, 65}, {20, 2}, {30, 2}};
  ASSERT_EQ(deliveries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(deliveries[i].user, expected[i].first) << i;
    EXPECT_EQ(deliveries[i].code, expected[i].second) << i;
    EXPECT_EQ(deliveries[i].sender, &sender);
  }
  // Cookies 0 to 2 are all in use at this point, so dropping these three must leave the sink
  // empty.
  for (uint32_t cookie = 0; cookie < 3; ++cookie) sink->Unadvise(cookie);
  EXPECT_TRUE(sink->IsEmpty());
  sink->Release();
}

TEST(NotifySinks, AnObjectTellsItsSubscribersOfAssignments) {
  // This test has no engine fixture, so it sets up the name table itself, before the first use of
  // Name. The sinks are installed before the object is made, so that the object can answer for
  // INotify.
  InitNameTable();
  InitObjectNameId();
  InstallNotifySinks();
  deliveries.clear();
  CBDispatchBagDebug* object = NewPlainObject();
  auto* sink = QueryAs<INotify>(object->Self(), kIidNotify);
  ASSERT_NE(sink, nullptr);
  sink->Advise(kSinkTellChange | kSinkTellRelease, Told, 0, 0, 7);
  uint32_t id = 0;
  ASSERT_TRUE(object->FindMember(Name(u"a"), &id, kSlotCreate));
  Cell value;
  value->SetInt(1);
  object->SetMember(id, *value);
  // Just the last delivery is checked, so the test does not depend on whether creating the slot
  // was told as well.
  ASSERT_FALSE(deliveries.empty());
  EXPECT_EQ(deliveries.back().code, 1u);
  EXPECT_EQ(deliveries.back().sender, object->Self());
  // This release ends the object. Only the code is compared afterwards, because the sender's
  // address no longer belongs to a live object.
  object->Release();
  EXPECT_EQ(deliveries.back().code, 2u) << "the end of the object is told";
}

}  // namespace
}  // namespace vorn
