// What the design surface costs, headless: a full repaint of a 1024 x 768
// design view with an 8 x 8 grid and 100 controls (the double-buffered
// erase, grid, Lines and Shapes and copy) beside filling the same area once
// (the anchor); and a mouse message that the design hook does not redirect
// beside the same message with no hook installed (the anchor).
// Targets: the repaint in at most 5 ms; the hook adds at most 2 microseconds.
#include <benchmark/benchmark.h>

#include "app/frame_window.h"
#include "bench/forms/bench_control.h"
#include "forms/core/control_base.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/designer_hook.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The frame, with the designer's grid of 8 by 8 pixels.
BenchFrame& TheFrame() {
  static bool gridSet = false;
  if (!gridSet) {
    gridSet = true;
    TheBenchFrame();
    GetFormDesignerGridPixelUnits();
    SetFormDesignerGridPixelUnits({8, 8});
  }
  return TheBenchFrame();
}

// A design form whose view is 1024 x 768, with 100 controls of which every
// fifth is a Line or a Shape that the form draws.
CDefFormWind* DesignForm() {
  TheFrame();
  auto* form = new CDefFormWind();
  form->SetRunMode(false);
  form->CreateFormWindow();
  SizeClientArea(form, 1024, 768);
  for (int i = 0; i < 100; ++i) {
    const int kind = i % 5 == 0 ? kKindLine : i % 5 == 1 ? kKindShape : kKindPushButton;
    auto* c = new BenchControl(form->View(), kind);
    const int x = (i % 10) * 100, y = (i / 10) * 75;
    c->SetPixelRect({x + 5, y + 5, x + 90, y + 60});
    if (kind == kKindPushButton) c->CreateWindowIfNeeded();
  }
  return form;
}

void BM_RepaintDesignView1024x768(benchmark::State& state) {
  CDefFormWind* form = DesignForm();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1025, 769);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (auto _ : state) benchmark::DoNotOptimize(form->View()->PaintBackground(dc));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  form->Release();
}
BENCHMARK(BM_RepaintDesignView1024x768)->Unit(benchmark::kMillisecond);

void BM_FillArea1024x768Anchor(benchmark::State& state) {
  TheFrame();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 1025, 769);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
  const RECT all{0, 0, 1024, 768};
  for (auto _ : state) benchmark::DoNotOptimize(FillRect(dc, &all, brush));
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
BENCHMARK(BM_FillArea1024x768Anchor)->Unit(benchmark::kMillisecond);

// The hook's answer for a mouse message over a window of the main frame,
// outside every design surface, with a design surface registered.
void BM_MouseMessageThroughDesignHook(benchmark::State& state) {
  CDefFormWind* form = DesignForm();
  MOUSEHOOKSTRUCT data{{10, 10}, TheFrame().frame->mdiClient, HTCLIENT, 0};
  for (auto _ : state)
    benchmark::DoNotOptimize(DesignerHook(0, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data)));
  form->Release();
}
BENCHMARK(BM_MouseMessageThroughDesignHook);

void BM_MouseMessageWithoutHookAnchor(benchmark::State& state) {
  TheFrame();
  MOUSEHOOKSTRUCT data{{10, 10}, nullptr, HTCLIENT, 0};
  for (auto _ : state)
    benchmark::DoNotOptimize(CallNextHookEx(nullptr, 0, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data)));
}
BENCHMARK(BM_MouseMessageWithoutHookAnchor);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
