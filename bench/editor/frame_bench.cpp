// What opening and saving a large source costs in an editor frame,
// headless: the generated 100,000-line source opened into a new frame and
// its first page painted, and the text saved back (through a new file
// renamed over the old one), and a second view of that text opened in a
// frame of its own (the way correcting an error in it opens it) and painted.
// Targets (release build): opening at most 150 ms, saving at most 50 ms, a
// second view at most 5 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "bench/design/median_ms.h"
#include "bench/editor/bench_frame.h"
#include "editor/editor_frame.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/document.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

int main() {
  using namespace vorn;
  editor::bench::BenchFrame bench("vorn-frame-bench.prg");
  if (!bench.ready) return 1;
  const std::u16string& name = bench.name;
  auto pump = &editor::bench::PumpBenchMessages;
  editor::CScrivoEditorView* view = nullptr;
  const double open = MedianMs(11, [&] {
    if (view != nullptr) {
      view->GetDocument()->OnCloseDocument();
      pump();
    }
    view = editor::OpenSourceEditor(name, 0, 0);
    UpdateWindow(view != nullptr ? view->Pane()->hwnd : nullptr);
    pump();
  });
  if (view == nullptr) {
    std::puts("the file could not be opened");
    return 1;
  }
  const double save = MedianMs(11, [&] {
    view->GetDocument()->SetModifiedFlag(true);
    view->GetDocument()->DoFileSave();
  });
  // Only the opening is timed: each second view's frame closes between runs.
  std::vector<double> times;
  for (int run = 0; run < 11; ++run) {
    const auto start = std::chrono::steady_clock::now();
    editor::CScrivoEditorView* second = editor::OpenSourceEditor(name, 0, editor::kFixModeFlag);
    if (second == nullptr) {
      std::puts("no second view could be opened");
      return 1;
    }
    UpdateWindow(second->Pane()->hwnd);
    pump();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    SendMessageW(second->GetParentFrame()->hwnd, WM_CLOSE, 0, 0);
    pump();
  }
  std::sort(times.begin(), times.end());
  const double again = times[times.size() / 2];
  std::printf("100,000 lines: opened into a new frame and painted %.1f ms, saved %.1f ms, a second view %.2f ms\n",
              open, save, again);
  view->GetDocument()->OnCloseDocument();
  pump();
  return 0;
}
