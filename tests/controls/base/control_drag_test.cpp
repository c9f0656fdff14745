// A control dragged at run time: what it offers, when it refuses, and a
// plain move onto another control moving it in its container.
#include "controls/base/control_drag.h"

#include "controls/simple/pellan_line.h"

#include "forms/layout/metrics.h"
#include "forms/view/tazra_form_view.h"
#include "forms/window/form_drop_target.h"
#include "host/os/input.h"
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

}  // namespace
}  // namespace vorn
