// A control dragged at run time: what it offers, when it refuses, and a
// plain move onto another control moving it in its container.
#include "controls/base/control_drag.h"

#include "forms/view/tazra_form_view.h"
#include "forms/window/form_drop_target.h"
#include "host/os/input.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct ControlDragTest : FormFixture {};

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
  POINT from{20, 20}, to{210, 110};
  ClientToScreen(form->View()->hwnd, &from);
  ClientToScreen(form->View()->hwnd, &to);
  // The button goes down on the control (its handler would call drag()
  // there); the rest of the drag waits in the queue.
  InjectMouseMove(from.x, from.y);
  InjectMouseButton(0, true, from.x, from.y);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  InjectMouseMove(to.x - 1, to.y);
  InjectMouseMove(to.x, to.y);
  InjectMouseButton(0, false, to.x, to.y);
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

TEST_F(ControlDragTest, ADesignedFormDragsNothing) {
  auto* form = NewFormWindow();
  form->SetRunMode(false);
  ASSERT_TRUE(form->CreateFormWindow());
  auto* control = new TestControl(form->View(), kKindPushButton);
  ControlDragEffect(*control) = DROPEFFECT_MOVE;
  EXPECT_FALSE(ControlDoDragDrop(*control, u"n", u"T"));
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
