// A NoteBook turning its page, headless: a running 640 x 480 form holding a
// notebook with 100 CheckBoxes on page 1 and 100 on page 2; each turn
// selects the other tab and switches the controls as the posted page
// message does (100 hidden, 100 shown, in one deferred window-position
// batch), beside a notebook that holds one control a page (the anchor).
// Target: the turn of 200 controls in at most 20 ms.
#include <benchmark/benchmark.h>

#include "bench/forms/bench_control.h"
#include "controls/simple/check_box.h"
#include "controls/simple/note_book.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"
#include "host/os/common_controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr UINT kMessagePageSwitch = WM_USER + 1000;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

struct NoteBookForm {
  ISupports* object = nullptr;
  CDefFormWind* window = nullptr;
  CPellanNoteBook* book = nullptr;
  explicit NoteBookForm(int perPage) {
    TheBenchFrame();
    object = NewFormLanguageObject(-1, false);
    window = FormObjectOf(object)->FormWindow();
    window->CreateFormWindow();
    SizeClientArea(window, 640, 480);
    for (HWND h = window->hwnd; h; h = GetParent(h)) ShowWindow(h, SW_SHOW);
    book = new CPellanNoteBook(window, -1);
    book->SetPixelRect({0, 0, 640, 480});
    book->CreateWindowStep();
    for (int i = 0; i < 2 * perPage; ++i) {
      auto* c = new CPellanCheckBox(book, -1);
      const int k = i % perPage, x = (k % 10) * 64, y = 40 + (k / 10) * 24;
      c->SetPixelRect({x, y, x + 60, y + 20});
      c->SetPageNo(i < perPage ? 1 : 2);
      c->CreateWindowStep();
    }
    Pump();
  }
  ~NoteBookForm() { object->Release(); }
  void Turn(int page) {
    book->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(page - 1));
    book->SendMessage(kMessagePageSwitch);
  }
};

void BM_TurnNoteBookPageOf100And100Controls(benchmark::State& state) {
  NoteBookForm form(100);
  int page = 1;
  for (auto _ : state) form.Turn(page = 3 - page);
}
BENCHMARK(BM_TurnNoteBookPageOf100And100Controls)->Unit(benchmark::kMillisecond);

void BM_TurnNoteBookPageOfOneAndOneAnchor(benchmark::State& state) {
  NoteBookForm form(1);
  int page = 1;
  for (auto _ : state) form.Turn(page = 3 - page);
}
BENCHMARK(BM_TurnNoteBookPageOfOneAndOneAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
