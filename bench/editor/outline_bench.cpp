// The outline of a source of 100,000 lines with 2,000 classes and 10,000
// methods (Google Benchmark; the release build by hand, never from the test
// suite): the whole outline of the text in a kernel instance, filling a
// headless tree view from it, and finding and selecting the node of a
// cursor line that moved. Targets: 300 ms, 150 ms and 1 ms. Beside them,
// the designer-kept lines' check of a designer's editor (no target).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/editor/bench_host.h"
#include "editor/outline_parser.h"
#include "editor/outline_tree.h"
#include "editor/outline_view.h"
#include "editor/procedure_design.h"
#include "editor/requests.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "host/os/common_controls.h"
#include "host/os/window_tree.h"

namespace vorn::editor {
namespace {

// 2,000 classes of 50 lines: the class line, a with block of its own, an
// object with its with block, five methods of seven lines, ENDCLASS.
std::u16string OutlineSource() {
  std::string s;
  for (int c = 0; c < 2000; ++c) {
    std::string n = std::to_string(c);
    s += "class Cls" + n + " of Form\r\n   with (this)\r\n      height = " + n + "\r\n";
    s += "      width = 8\r\n      top = 1\r\n   endwith\r\n";
    s += "   this.BUTTON" + n + " = new PushButton(this)\r\n   with (this.BUTTON" + n +
         ")\r\n      text = \"ok\"\r\n      left = 4\r\n   endwith\r\n\r\n";
    for (int m = 0; m < 5; ++m) {
      s += "   function Method" + std::to_string(m) + "_" + n + "(a, b)\r\n";
      s += "      * the method's work\r\n      local x\r\n      x = a + b // sum\r\n";
      s += "      x = x * " + std::to_string(m) + "\r\n      return x\r\n\r\n";
    }
    s += "   && end of the class\r\nendclass\r\n\r\n";
  }
  return std::u16string(s.begin(), s.end());
}

struct OutlineBench {
  OutlineBench() {
    host.kernel = bench::CreateBenchApi();
    view = std::make_unique<CScrivoView>(&host, 0, true);
    std::u16string text = OutlineSource();
    IDEApi_InsertText(host.kernel->runCommands, view->Position(), text.c_str());
    view->MoveTo(1, 1);
  }
  EditorHost host;
  std::unique_ptr<CScrivoView> view;
};

void BuildOutline(benchmark::State& state) {
  static OutlineBench* b = new OutlineBench;
  ViewOutlineText text(b->view.get());
  size_t entries = 0;
  for (auto _ : state) {
    CParseInfo outline;
    outline.Build(&text);
    entries = outline.Count();
  }
  state.counters["lines"] = double(text.LineCount());
  state.counters["entries"] = double(entries);
}
BENCHMARK(BuildOutline)->Unit(benchmark::kMillisecond);

struct TreeBench {
  TreeBench() {
    InitSettingsFileName(u"");
    const INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
    tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_POPUP | WS_VISIBLE | 0x37, 0, 0, 200, 600, nullptr, nullptr,
                           nullptr, nullptr);
  }
  HWND tree = nullptr;
};

TreeBench& TheTree() {
  static TreeBench* t = new TreeBench;
  return *t;
}

void FillTree(benchmark::State& state) {
  static OutlineBench* b = new OutlineBench;
  ViewOutlineText text(b->view.get());
  CScrivoContentToTree builder;
  for (auto _ : state) builder.Fill(&text, u"bench.prg", TheTree().tree);
}
BENCHMARK(FillTree)->Unit(benchmark::kMillisecond);

void FollowCursor(benchmark::State& state) {
  static OutlineBench* b = new OutlineBench;
  ViewOutlineText text(b->view.get());
  static CScrivoContentToTree* builder = nullptr;
  if (builder == nullptr) {
    builder = new CScrivoContentToTree;
    builder->Fill(&text, u"bench.prg", TheTree().tree);
  }
  int32_t line = 50000;
  for (auto _ : state) {
    line = line == 50000 ? 50020 : 50000;
    benchmark::DoNotOptimize(builder->FollowCursor(line));
  }
}
BENCHMARK(FollowCursor)->Unit(benchmark::kMillisecond);

// One form class whose designer-kept lines are 20,000 (2,000 objects of ten
// lines) and one method: the check each change notice of a designer's
// editor makes while those lines are untouched (every line is read).
void DesignerRegionCheck(benchmark::State& state) {
  struct RegionBench {
    RegionBench() {
      host.kernel = bench::CreateBenchApi();
      view = std::make_unique<CScrivoView>(&host, 0, true);
      std::string s = "class Big of Form\r\n";
      for (int o = 0; o < 2000; ++o) {
        const std::string n = std::to_string(o);
        s += "   this.B" + n + " = new PushButton(this)\r\n   with (this.B" + n + ")\r\n";
        s += "      text = \"button " + n + "\"\r\n      left = 4\r\n      top = " + n + "\r\n";
        s += "      width = 12\r\n      height = 1\r\n      enabled = true\r\n   endwith\r\n\r\n";
      }
      s += "   function Click\r\n      return 1\r\nendclass\r\n";
      const std::u16string text(s.begin(), s.end());
      IDEApi_InsertText(host.kernel->runCommands, view->Position(), text.c_str());
      view->MoveTo(1, 1);
      design = std::make_unique<CProcedureDesign>(view.get());
      design->MarkDesignerRegion();
    }
    EditorHost host;
    std::unique_ptr<CScrivoView> view;
    std::unique_ptr<CProcedureDesign> design;
  };
  static RegionBench* b = new RegionBench;
  bool touched = true;
  for (auto _ : state) {
    touched = b->design->DesignerRegionTouched();
    benchmark::DoNotOptimize(touched);
  }
  state.counters["lines"] = double(b->design->RegionLast() - b->design->RegionFirst() + 1);
  state.counters["touched"] = touched ? 1 : 0;
}
BENCHMARK(DesignerRegionCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
