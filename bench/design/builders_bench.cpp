// What the property builders cost, headless: a code block of 200
// statements laid out for editing (split, one lexer pass a statement, the
// tabs of its nesting); and the code-block, array, shortcut and colour
// builders opened over a value to their first paint and cancelled (the
// modal script answers cancel).
// Targets: opening any builder at most 30 ms; the layout at most 10 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "design/builders/array_tool.h"
#include "design/builders/code_block_tool.h"
#include "design/builders/color_tool.h"
#include "design/builders/small_tools.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "host/os/modal_answers.h"
#include "report/output/colors.h"

int main() {
  using namespace vorn;
  InitInterpreter();
  InitCompiler();
  InitColorTable();
  BenchFrame& frame = TheBenchFrame();
  HWND owner = frame.frame->hwnd;

  std::u16string source = u";DO WHILE i < 50";
  for (int i = 0; i < 197; ++i) source += i % 4 == 0 ? u";IF i = " + std::u16string(1, u'0' + i % 10) : i % 4 == 3 ? u";ENDIF" : u";x = x + i * 2";
  source += u";i = i + 1;ENDDO";
  std::vector<std::u16string> statements;
  const double split = MedianMs(21, [&] { statements = SplitCodeblockSource(source).statements; });
  bool kind = false;
  std::u16string laid;
  const double layout = MedianMs(21, [&] { laid = LayOutCodeblockBody(statements, kind); });
  std::printf("a code block of %zu statements split: %.3f ms, laid out: %.3f ms\n", statements.size(), split, layout);

  // Each builder opened and answered with a cancel.
  auto cancelled = [](auto open) {
    return MedianMs(9, [&] {
      PushModalAnswer(u"cancel");
      open();
    });
  };
  CVar block = LogicalFalseCell();
  const double codeBlock = cancelled([&] { RunCodeBlockTool(nullptr, block, owner); });
  std::u16string array = u"{\"a\", 'b', [c], x+1}";
  const double arrays = cancelled([&] { RunArrayTool(array, owner); });
  std::u16string key = u"Ctrl-A";
  const double shortcut = cancelled([&] { RunShortcutTool(owner, key, nullptr); });
  std::u16string color = u"W+/B";
  const double colors = cancelled([&] { RunColorPropertyDialog(u"", color, owner); });
  std::printf("opening and cancelling: code block %.2f ms, array %.2f ms, shortcut %.2f ms, colour %.2f ms\n",
              codeBlock, arrays, shortcut, colors);
  block.Release();
  return 0;
}
