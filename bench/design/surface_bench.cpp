// What the design surface costs, headless, on a design form of 500
// controls (25 columns of 20): a rubber band over all of them from the
// mouse-up to the painted selection; one step of moving all 500 (every
// outline erased and drawn again); the mouse-up of that move (500
// rectangles set, the properties touched, one repaint); and a repaint of
// the horizontal ruler. The anchor beside them: the design walk reading
// each control's design rectangle once.
// Targets: the band at most 20 ms; a move step at most 8 ms; the move's
// mouse-up at most 150 ms; a ruler repaint at most 1 ms.
#include <benchmark/benchmark.h>

#include "bench/forms/bench_control.h"
#include "design/designer/form_designer.h"
#include "design/designer/form_ruler.h"
#include "engine/builtins/settings_store.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/services/designer.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr int kColumns = 25, kRows = 20;

struct Board {
  FormDesignerServices services;
  CDefFormWind* form = nullptr;
  CFormDesigner* designer = nullptr;
  Board() {
    TheBenchFrame();
    GetFormDesignerGridPixelUnits();
    SetFormDesignerGridPixelUnits({8, 8});
    GetFormDesignerShowRuler();
    SetFormDesignerShowRuler(1);
    UseTestClock(100000, 0);
    RegisterDesignerServices(&services);
    ShowWindow(TheBenchFrame().frame->hwnd, SW_SHOW);
    form = new CDefFormWind();
    form->SetRunMode(false);
    form->CreateFormWindow();
    SizeClientArea(form, kColumns * 40 + 40, kRows * 32 + 40);
    ShowWindow(form->hwnd, SW_SHOW);
    for (int i = 0; i < kColumns * kRows; ++i) {
      auto* c = new BenchControl(form->View(), kKindPushButton);
      const int x = 16 + (i % kColumns) * 40, y = 16 + (i / kColumns) * 32;
      c->SetPixelRect({x, y, x + 32, y + 24});
      c->CreateWindowIfNeeded();
    }
    designer = CFormDesigner::AttachTo(form);
    Pump();
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void Send(UINT message, WPARAM flags, int x, int y) {
    SendMessageW(designer->hwnd, message, flags, MAKELPARAM(x, y));
  }
};

Board& TheBoard() {
  static Board board;
  return board;
}

void BM_DesignWalkRects500(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) {
    long sum = 0;
    for (CPellanPanelObject* c : b.designer->DesignWalk()) sum += c->GetDesignRect().left;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DesignWalkRects500)->Unit(benchmark::kMillisecond);

void BM_RubberBandOver500(benchmark::State& state) {
  Board& b = TheBoard();
  for (auto _ : state) {
    state.PauseTiming();
    b.designer->ClearSelection();
    b.Send(WM_LBUTTONDOWN, MK_LBUTTON, 4, 4);
    b.Send(WM_MOUSEMOVE, MK_LBUTTON, kColumns * 40 + 30, kRows * 32 + 30);
    Board::Pump();
    state.ResumeTiming();
    b.Send(WM_LBUTTONUP, 0, kColumns * 40 + 30, kRows * 32 + 30);
    Board::Pump();
  }
  state.counters["selected"] = b.designer->GetSelectedCount();
}
BENCHMARK(BM_RubberBandOver500)->Unit(benchmark::kMillisecond);

// All 500 selected and a move under way: each step moves every outline.
void StartMoveOfAll(Board& b) {
  b.designer->SelectAll();
  b.Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  AdvanceTestClock(700);
  b.Send(WM_MOUSEMOVE, MK_LBUTTON, 40, 20);
}

void BM_MoveStepOf500(benchmark::State& state) {
  Board& b = TheBoard();
  StartMoveOfAll(b);
  int x = 40;
  for (auto _ : state) {
    x = x == 40 ? 48 : 40;
    b.Send(WM_MOUSEMOVE, MK_LBUTTON, x, 20);
  }
  b.Send(WM_LBUTTONUP, 0, 20, 20);  // back where it started: nothing moves
  Board::Pump();
}
BENCHMARK(BM_MoveStepOf500)->Unit(benchmark::kMillisecond);

void BM_MoveMouseUpOf500(benchmark::State& state) {
  Board& b = TheBoard();
  int dx = 8;
  for (auto _ : state) {
    state.PauseTiming();
    StartMoveOfAll(b);
    b.Send(WM_MOUSEMOVE, MK_LBUTTON, 20 + dx, 20);
    state.ResumeTiming();
    b.Send(WM_LBUTTONUP, 0, 20 + dx, 20);
    Board::Pump();
    dx = -dx;  // back and forth, so the board stays where it is
  }
}
BENCHMARK(BM_MoveMouseUpOf500)->Unit(benchmark::kMillisecond);

void BM_RulerRepaint(benchmark::State& state) {
  Board& b = TheBoard();
  CFormHRuler& ruler = b.designer->Ruler()->Horizontal();
  RECT client{};
  GetClientRect(ruler.hwnd, &client);
  for (auto _ : state) {
    HDC dc = GetDC(ruler.hwnd);
    ruler.PaintRuler(dc, client);
    ReleaseDC(ruler.hwnd, dc);
  }
}
BENCHMARK(BM_RulerRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
