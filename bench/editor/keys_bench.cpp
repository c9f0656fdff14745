// What a key costs in the source editor and the command window, headless:
// a character key pressed on line 50,000 of the generated 100,000-line
// source in an editor frame (translation through the key map, the command
// list, the display update), Enter on "x = 1" in the command window with
// a runner that runs nothing, and trimming a history of 600 lines to 512.
// Targets (release build): a key at most 1 ms, Enter at most 2 ms, the
// trim at most 0.2 ms.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_window.h"
#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "bench/design/median_ms.h"
#include "bench/editor/bench_frame.h"
#include "editor/command_wnd.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/document.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace {
void RunNothing(std::u16string_view) {}
}  // namespace

int main() {
  using namespace vorn;
  editor::bench::BenchFrame bench("vorn-keys-bench.prg");
  if (!bench.ready) return 1;
  auto pump = &editor::bench::PumpBenchMessages;
  auto press = [&](int key) {
    InjectKey(key, true);
    InjectKey(key, false);
    pump();
  };
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(bench.name, 50000, 0);
  if (view == nullptr) {
    std::puts("the file could not be opened");
    return 1;
  }
  SetFocus(view->Pane()->hwnd);
  pump();
  const double key = MedianMs(201, [&] { press('A'); });

  SetCommandLineRunner(&RunNothing);
  if (!OpenCommandWindow() || editor::CCommandWnd::Current() == nullptr) {
    std::puts("no command window");
    return 1;
  }
  editor::CCommandWnd* pane = editor::CCommandWnd::Current();
  SetFocus(pane->hwnd);
  pump();
  // Only the Enter is timed: the line is typed before it.
  std::vector<double> times;
  for (int run = 0; run < 101; ++run) {
    for (char16_t c : std::u16string(u"x = 1")) InjectChar(c);
    pump();
    times.push_back(MedianMs(1, [&] { press(VK_RETURN); }));
  }
  std::sort(times.begin(), times.end());
  const double enter = times[times.size() / 2];
  // A full history with one line more, the cursor on the last: the oldest
  // line goes.
  while (pane->LineCount() < editor::kHistoryLimit) pane->RunCommandText(u"x = 1");
  times.clear();
  for (int run = 0; run < 101; ++run) {
    editor::CScrivoEditWindow& history = pane->View();
    history.MoveToLastLine();
    history.InsertText(u"x = 1");
    history.AppendLine();
    times.push_back(MedianMs(1, [&] { pane->TrimHistory(); }));
  }
  std::sort(times.begin(), times.end());
  const double trim = times[times.size() / 2];
  std::printf("a key on line 50,000 of 100,000 %.3f ms, Enter on x = 1 in the command window %.3f ms, "
              "trimming the history of %d lines %.3f ms\n",
              key, enter, int(editor::kHistoryLimit), trim);
  SetCommandLineRunner(nullptr);
  view->GetDocument()->SetModifiedFlag(false);
  view->GetDocument()->OnCloseDocument();
  pump();
  return 0;
}
