// A control dragged at run time: what it offers, when it refuses, and a
// plain move onto another control moving it in its container.
#include "forms/core/control_drag.h"

#include "controls/simple/line.h"

#include "forms/core/metrics.h"
#include "forms/core/form_view.h"
#include "forms/core/form_drop_target.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/services/schedule.h"

#include <cstdio>
#include <functional>
#include <map>
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct ControlDragTest : FormFixture {
  // A running form of 400 by 300 pixels, shown in the shown frame.
  CDefFormWind* ShownForm() {
    auto* form = NewFormWindow();
    EXPECT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, 400, 300);
    ShowWindow(frameHandle, SW_SHOW);
    form->ShowWindow(SW_SHOW);
    return form;
  }
  // A shown control with its window on the form's view.
  static TestControl* ShownButton(CDefFormWind* form, const RECT& rect) {
    auto* control = new TestControl(form->View(), kKindPushButton);
    control->SetPixelRect(rect);
    control->CreateWindowIfNeeded();
    ShowWindow(control->hwnd, SW_SHOW);
    return control;
  }
  // The button goes down at `from` (a handler there would call drag());
  // the moves to `to` and the release wait in the queue for the drag loop.
  // Both points are in the view's client coordinates.
  static void QueueDrag(HWND view, POINT from, POINT to) {
    ClientToScreen(view, &from);
    ClientToScreen(view, &to);
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(0, true, from.x, from.y);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    InjectMouseMove(to.x - 1, to.y);
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(0, false, to.x, to.y);
  }
};

// Reads what a drag offers and answers move.
struct ReadingTarget final : IDropTarget {
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    seen = ReadFormDragData(data, keys);
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  FormDragData seen;
};

TEST_F(ControlDragTest, ADragOffersItsTypeAndNameAndAMoveMovesTheControl) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  form->MoveWindow(0, 0, 400, 300);
  auto* source = new TestControl(form->View(), kKindPushButton);
  source->SetPixelRect({10, 10, 60, 30});
  source->CreateWindowIfNeeded();
  auto* target = new TestControl(form->View(), kKindPushButton);
  target->SetPixelRect({200, 100, 260, 130});
  target->CreateWindowIfNeeded();
  ASSERT_TRUE(source->hwnd && target->hwnd);
  ShowWindow(frameHandle, SW_SHOW);
  form->ShowWindow(SW_SHOW);
  ShowWindow(source->hwnd, SW_SHOW);
  ShowWindow(target->hwnd, SW_SHOW);

  // Refused: dragEffect 0, then a text over 260 characters.
  EXPECT_FALSE(ControlDoDragDrop(*source, u"n1", u""));
  ControlDragEffect(*source) = DROPEFFECT_MOVE;
  try {
    ControlDoDragDrop(*source, std::u16string(261, u'x'), u"");
    ADD_FAILURE() << "a text of 261 characters raises";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 181u);
  }

  ReadingTarget reader;
  ASSERT_EQ(RegisterDragDrop(target->hwnd, &reader), S_OK);
  QueueDrag(form->View()->hwnd, POINT{20, 20}, POINT{210, 110});
  EXPECT_TRUE(ControlDoDragDrop(*source, u"n1", u""));
  EXPECT_EQ(reader.seen.type, u"O") << "an empty type offers O";
  EXPECT_EQ(reader.seen.name, u"n1");
  EXPECT_EQ(ControlDragEffect(*source), DROPEFFECT_MOVE) << "restored after the drag";
  EXPECT_EQ(RunningControlDrag(), nullptr);
  const RECT moved = source->ComputeRect();
  EXPECT_EQ(moved.left, 200);  // the pointer less the grab offset of (10, 10)
  EXPECT_EQ(moved.top, 100);
  RevokeDragDrop(target->hwnd);
  ReleaseFormWindow(form);
}

// A Line moved by a plain drag onto a control that takes moves: the
// direction it was drawn in stays; a drag rectangle at most 2 pixels wide
// makes it exactly vertical.
TEST_F(ControlDragTest, AMovedLineKeepsItsDirection) {
  CDefFormWind* form = ShownForm();
  TestControl* target = ShownButton(form, {200, 100, 300, 200});
  ReadingTarget reader;
  ASSERT_EQ(RegisterDragDrop(target->hwnd, &reader), S_OK);
  HWND view = form->View()->hwnd;
  // Drags the line from a point of its own to a point over the target.
  auto dragLine = [&](CPellanLine* line, POINT from, POINT to) {
    QueueDrag(view, from, to);
    ControlDragEffect(*line) = DROPEFFECT_MOVE;
    EXPECT_TRUE(ControlDoDragDrop(*line, u"line", u"L"));
  };
  const int metric = form->View()->Metric();
  auto px = [&](double v) { return static_cast<int>(form->View()->ConvertX(metric, kMetricPixels, v) + 0.5); };
  auto py = [&](double v) { return static_cast<int>(form->View()->ConvertY(metric, kMetricPixels, v) + 0.5); };

  auto* rising = new CPellanLine(form->View());
  // From bottom-right to top-left.
  rising->EndPoint(kLineLeft, 10, true);
  rising->EndPoint(kLineTop, 5, true);
  rising->EndPoint(kLineRight, 2, true);
  rising->EndPoint(kLineBottom, 1, true);
  const int width = px(10) - px(2);
  const int height = py(5) - py(1);
  dragLine(rising, POINT{px(2), py(1)}, POINT{210, 110});
  EXPECT_GT(rising->EndPoint(kLineLeft, 0, false), rising->EndPoint(kLineRight, 0, false));
  EXPECT_GT(rising->EndPoint(kLineTop, 0, false), rising->EndPoint(kLineBottom, 0, false));
  EXPECT_EQ(px(rising->EndPoint(kLineRight, 0, false)), 210);
  EXPECT_NEAR(px(rising->EndPoint(kLineLeft, 0, false)), 210 + width, 1);
  EXPECT_EQ(py(rising->EndPoint(kLineBottom, 0, false)), 110);
  EXPECT_NEAR(py(rising->EndPoint(kLineTop, 0, false)), 110 + height, 1);

  // Nearly vertical: 1 pixel across becomes exactly vertical.
  auto* upright = new CPellanLine(form->View());
  upright->EndPoint(kLineLeft, 3, true);
  upright->EndPoint(kLineTop, 1, true);
  upright->EndPoint(kLineRight, form->View()->ConvertX(kMetricPixels, metric, px(3) + 1), true);
  upright->EndPoint(kLineBottom, 6, true);
  dragLine(upright, POINT{px(3), py(1)}, POINT{220, 120});
  EXPECT_EQ(upright->EndPoint(kLineLeft, 0, false), upright->EndPoint(kLineRight, 0, false));
  EXPECT_EQ(px(upright->EndPoint(kLineLeft, 0, false)), 220);
  RevokeDragDrop(target->hwnd);
  ReleaseFormWindow(form);
}

// The error panel is about to show while the pointer is over a target: the
// drag ends there, without a drop and without moving the control.
struct ErrorReportingTarget final : IDropTarget {
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    runningBefore = RunningControlDrag();
    ErrorHooks().beforeErrorPanel();
    runningAfter = RunningControlDrag();
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    dropped = true;
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  CPellanPanelObject* runningBefore = nullptr;
  CPellanPanelObject* runningAfter = nullptr;
  bool dropped = false;
};

TEST_F(ControlDragTest, TheErrorPanelEndsARunningDrag) {
  CDefFormWind* form = ShownForm();
  TestControl* source = ShownButton(form, {10, 10, 60, 30});
  TestControl* target = ShownButton(form, {200, 100, 260, 130});
  ErrorReportingTarget reporter;
  ASSERT_EQ(RegisterDragDrop(target->hwnd, &reporter), S_OK);
  ControlDragEffect(*source) = DROPEFFECT_MOVE;
  QueueDrag(form->View()->hwnd, POINT{20, 20}, POINT{210, 110});
  EXPECT_FALSE(ControlDoDragDrop(*source, u"n1", u""));
  EXPECT_EQ(reporter.runningBefore, source);
  EXPECT_EQ(reporter.runningAfter, nullptr);
  EXPECT_FALSE(reporter.dropped);
  EXPECT_EQ(source->ComputeRect().left, 10);
  RevokeDragDrop(target->hwnd);
  ReleaseFormWindow(form);
}

TEST_F(ControlDragTest, ADesignedFormDragsNothing) {
  auto* form = NewFormWindow();
  form->SetRunMode(false);
  ASSERT_TRUE(form->CreateFormWindow());
  auto* control = new TestControl(form->View(), kKindPushButton);
  ControlDragEffect(*control) = DROPEFFECT_MOVE;
  EXPECT_FALSE(ControlDoDragDrop(*control, u"n", u"T"));
  ReleaseFormWindow(form);
}

// Files dropped on a control without a language object have no receiver:
// the drop is finished, then 268 is raised.
TEST_F(ControlDragTest, FilesDroppedWithoutAReceiverRaise268) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  auto* control = new TestControl(form->View(), kKindPushButton);
  control->SetPixelRect({10, 10, 60, 30});
  control->CreateWindowIfNeeded();
  SetControlAllowDrop(*control, true);
  EXPECT_TRUE(ControlAllowsDrop(*control));
  // A re-created window takes drops again.
  control->RecreateWindow();
  EXPECT_TRUE(GetWindowLongW(control->hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  try {
    ControlOnDropFiles(*control, DropFilesBlock({u"/tmp/a.txt"}, POINT{1, 1}, false));
    ADD_FAILURE() << "a drop without receiver raises";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 268u);
  }
  // With nothing running, cancelling is harmless.
  CancelControlDrag();
  EXPECT_EQ(RunningControlDrag(), nullptr);
  SetControlAllowDrop(*control, false);
  ReleaseFormWindow(form);
}

// ---- a control as a drop target, its handlers recorded ----

// Records each handler run as "name(arguments)" and answers with what the
// test set for that name.
struct DropRecorder final : DroppingSchedule {
  std::map<TaskTarget, std::string> names;
  std::vector<std::string> log;
  std::map<std::string, std::function<void(CVar*)>> answers;

  bool RunNow(ISupports*, TaskTarget target, uint32_t, TaskCells&& cells, CVar* result) override {
    std::string line = names[target] + "(";
    for (size_t i = 0; i < cells.size(); ++i) {
      const CVar* c = cells[i];
      line += i ? "," : "";
      if (c->Is(kFlagCharacter)) {
        line += Utf16ToUtf8(std::u16string(c->View()));
      } else {
        char number[32];
        std::snprintf(number, sizeof number, "%g", c->ToDouble());
        line += number;
      }
    }
    log.push_back(line + ")");
    FreeTaskCells(cells);
    auto it = answers.find(names[target]);
    if (it == answers.end() || !result) return false;
    it->second(result);
    return true;
  }
};

// Drag data of one format, a block of bytes.
struct BlockData final : IDataObject {
  UINT format = 0;
  std::string block;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT QueryGetData(const FORMATETC* f) override { return f->cfFormat == format ? S_OK : DV_E_FORMATETC; }
  HRESULT GetData(const FORMATETC* f, STGMEDIUM* medium) override {
    if (f->cfFormat != format) return DV_E_FORMATETC;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, block.size());
    std::copy(block.begin(), block.end(), static_cast<char*>(GlobalLock(copy)));
    GlobalUnlock(copy);
    *medium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
  }
};

struct ControlDropTest : ControlDragTest {
  DropRecorder recorder;
  void SetUp() override {
    ControlDragTest::SetUp();
    InitEventNameTable();
    RegisterNotifier(&recorder);
  }
  void TearDown() override {
    RegisterNotifier(nullptr);
    ControlDragTest::TearDown();
  }
  // The routine NAME handles the event of the object.
  void Handle(ISupports* object, int32_t event, const char* name) {
    IBDispatch* members = GetMemberContainer(object);
    uint32_t id = 0;
    ASSERT_TRUE(members && members->FindMember(EventNameIdOf(event), &id, 0));
    const std::u16string routine = Utf8ToUtf16(name);
    CVar handler{};
    handler.SetFunctionPointer(Name(routine.c_str()), 0, nullptr);
    recorder.names[handler.GetFunctionPointer()] = name;
    members->SetMember(id, handler);
  }
};

TEST_F(ControlDropTest, ADroppingControlHearsWhatArrivesAndItsAnswersSetTheEffect) {
  CDefFormWind* form = ShownForm();
  form->SetMetric(kMetricPixels);
  FormObjectOfWindow(form)->Life().eventsEnabled = true;  // as an opened form's
  TestControl* control = ShownButton(form, {100, 100, 200, 150});
  ISupports* object = NewBuiltinObject(kClassContainer, static_cast<CPellanPanelObject*>(control))->Self();
  control->SetLanguageObject(object);
  for (auto [event, name] : {std::pair{32, "enter"}, {33, "over"}, {34, "leave"}, {35, "drop"}})
    Handle(object, event, name);
  IDropTarget* target = ControlDropTarget(*control);
  BlockData data;
  data.format = DragControlFormat();
  const std::u16string offered(u"T1\0box\0", 8);
  data.block.assign(reinterpret_cast<const char*>(offered.data()), offered.size() * sizeof(char16_t));
  POINT at{110, 120};
  ClientToScreen(form->View()->hwnd, &at);
  const POINTL point{at.x, at.y};

  // A control that does not allow drops hears nothing.
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, 0, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_TRUE(recorder.log.empty());

  SetControlAllowDrop(*control, true);
  // Without keys a dragged control moves; the handler hears the place in
  // the control and the drag's type and name.
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, 0, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  ASSERT_EQ(recorder.log.size(), 1u);
  EXPECT_EQ(recorder.log[0], "enter(10,20,T1,box)");
  // A numeric answer sets the effect, on entering and while over it.
  recorder.answers["enter"] = [](CVar* r) { r->SetInt(1); };
  recorder.answers["over"] = [](CVar* r) { r->SetInt(0); };
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, MK_CONTROL, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragOver(MK_CONTROL, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  // A plain move is the drag source's: onDrop is not fired.
  recorder.log.clear();
  effect = DROPEFFECT_MOVE;
  target->Drop(&data, 0, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_TRUE(recorder.log.empty());
  // A copy fires onDrop; its true answers copy, anything else nothing.
  target->DragEnter(&data, MK_CONTROL, point, &effect);
  recorder.log.clear();
  recorder.answers["drop"] = [](CVar* r) { r->SetLogical(1); };
  effect = DROPEFFECT_COPY;
  target->Drop(&data, MK_CONTROL, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"drop(10,20,T1,box)"}));
  target->DragEnter(&data, MK_CONTROL, point, &effect);
  recorder.answers["drop"] = [](CVar* r) { r->SetInt(1); };
  effect = DROPEFFECT_COPY;
  target->Drop(&data, MK_CONTROL, point, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  // Leaving after an effect was kept tells the control.
  recorder.log.clear();
  recorder.answers.erase("enter");
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, 0, point, &effect);
  target->DragLeave();
  EXPECT_EQ(recorder.log.back(), "leave()");

  // Dropped files reach onDrop one by one as "F" and their full names.
  recorder.log.clear();
  ControlOnDropFiles(*control, DropFilesBlock({u"/tmp/a.txt", u"/tmp/.profile"}, POINT{5, 6}, false));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"drop(5,6,F,/tmp/a.txt)", "drop(5,6,F,/tmp/.profile)"}));
  SetControlAllowDrop(*control, false);
  control->SetLanguageObject(nullptr);
  object->Release();
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
