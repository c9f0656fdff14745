// What the designers' and the desktop's properties dialogs cost, headless,
// each opened to its first paint and answered by the modal script: the
// desktop properties with their seven pages (cancelled, and with Apply
// pressed first: the difference is what Apply costs, writing the settings
// file included); the source editor's properties confirmed over 20 open
// editors (against the same dialog cancelled), and the editors' settings
// applied alone; the custom class files dialog over a list of 99 files.
// Targets: desktop open 100 ms, Apply 50 ms; editor settings over 20
// editors 50 ms; the class files dialog 20 ms.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "design/properties/custom_class_dialogs.h"
#include "design/properties/desktop_dialog.h"
#include "design/properties/editor_inspector.h"
#include "editor/editor_pane.h"
#include "editor/scrivo_global.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"

int main() {
  using namespace vorn;
  InitInterpreter();
  InitCompiler();
  BenchFrame& frame = TheBenchFrame();
  HWND owner = frame.frame->hwnd;
  char folder[] = "/tmp/vorn-dialogs-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string settings = std::string(folder) + "/VORN.INI";
  InitSettingsFileName(Utf8ToUtf16(settings));

  auto answered = [](const char16_t* answer, auto open) {
    return MedianMs(15, [&] {
      PushModalAnswer(answer);
      open();
    });
  };

  const double desktopOpen = answered(u"cancel", [] { ShowDesktopProperties(); });
  const double desktopApply = answered(u"dialog 2 !500", [] { ShowDesktopProperties(); });
  std::printf("desktop properties: opened and cancelled %.2f ms, with Apply %.2f ms (Apply %.2f ms)\n", desktopOpen,
              desktopApply, desktopApply - desktopOpen);

  editor::CScrivoGlobal* global = editor::CreateScrivoGlobal(CurrentResourceHandle());
  // Twenty editor windows of 50 lines each, side by side in the frame.
  std::vector<std::unique_ptr<editor::CScrivoEditorPane>> editors;
  for (int i = 0; i < 20; ++i) {
    editors.push_back(std::make_unique<editor::CScrivoEditorPane>(*global, "Editor"));
    const RECT place{(i % 5) * 230, (i / 5) * 200, (i % 5) * 230 + 220, (i / 5) * 200 + 190};
    editors.back()->Create(frame.frame, WS_CHILD | WS_VISIBLE, 100 + i, place);
    for (int line = 0; line < 50; ++line) editors.back()->View().InsertText(u"   x = x + 1 && a line of the sample\r\n");
  }
  editor::CScrivoView& first = editors.front()->View();
  const double inspectorCancel = answered(u"cancel", [&] { RunEditorInspector(first, owner); });
  const double inspectorOk = answered(u"dialog 1 61=4", [&] { RunEditorInspector(first, owner); });
  const double applied = MedianMs(15, [&] {
    global->ApplyEditorSettings(0, global->OptionWord(), 80, u"4", 3, u"32767", 0);
  });
  std::printf("editor properties over 20 editors: cancelled %.2f ms, confirmed %.2f ms (OK %.2f ms); "
              "the settings applied alone %.3f ms\n",
              inspectorCancel, inspectorOk, inspectorOk - inspectorCancel, applied);
  for (auto& e : editors) e->DestroyWindow();
  editors.clear();

  for (int i = 0; i < 99; ++i)
    WriteSettingString(u"CustomClasses", u"CC" + Utf8ToUtf16(std::to_string(i)),
                       Utf8ToUtf16(std::string(folder) + "/classes" + std::to_string(i) + ".cc"));
  const double classFiles = answered(u"cancel", [&] { RunSetupCustomControlsDialog(owner); });
  std::printf("custom class files dialog with 99 files: opened and cancelled %.2f ms\n", classFiles);

  std::remove(settings.c_str());
  rmdir(folder);
  return 0;
}
