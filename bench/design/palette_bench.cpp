// What the form designer's palettes cost, headless, with 200 loaded classes
// derived from PushButton: the component palette's buttons rebuilt from
// the kept item list (a page switch, a draw-mode change), the item list
// reloaded from the registry and the open programs with the buttons (a
// forced refresh), and a tool pressed without moving (the click that only
// chooses it, its drag cursor drawn), the page of the 200 classes rebuilt;
// the field palette rebuilt over a
// form with four queries of 50 fields each (it reloads its items at every
// rebuild); and, on that form's design window, the mouse-up of a click
// with the EntryField tool up to the new control selected and painted.
// Targets: a rebuild at most 20 ms, a reload at most 20 ms, the field
// palette at most 20 ms, the mouse-up at most 20 ms.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "design/designer/design_source.h"
#include "design/designer/form_designer.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "forms/core/form_window.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace {

using namespace vorn;

constexpr int kCustomClasses = 200, kQueries = 4, kFields = 50;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The tables, the class file and the form with its queries, in a folder of
// their own that goes at the end.
struct Workspace {
  std::string folder;
  ISupports* form = nullptr;
  Workspace() {
    char pattern[] = "/tmp/palette_bench_XXXXXX";
    folder = mkdtemp(pattern);
    const std::u16string wide = data::CurrentToWide(folder);
    data::EngineSetDirectory(data::DefaultSession()->defaultDatabase->handle, &wide);
    // Four class files of 50 (a file holds a limited number of routines).
    for (int file = 0; file < kCustomClasses / 50; ++file) {
      std::ofstream classes(folder + "/tools" + std::to_string(file) + ".cc");
      classes << "** END HEADER -- control classes of a program's own\n";
      for (int i = file * 50 + 1; i <= file * 50 + 50; ++i)
        classes << "CLASS Tool" << i << "(parentObj, name) OF PUSHBUTTON(parentObj, name)\n   this.text = \"T" << i
                << "\"\nENDCLASS\n";
    }
    std::ofstream make(folder + "/make.prg");
    for (int t = 1; t <= kQueries; ++t) {
      make << "CREATE TABLE t" << t << " (";
      for (int f = 1; f <= kFields; ++f) make << (f > 1 ? ", " : "") << "F" << f << " CHAR(10)";
      make << ")\n";
    }
    for (int file = 0; file < kCustomClasses / 50; ++file)
      make << "SET PROCEDURE TO " << folder << "/tools" << file << ".cc ADDITIVE\n";
    make << "PUBLIC benchForm\nbenchForm = NEW Form()\n";
    for (int t = 1; t <= kQueries; ++t)
      make << "benchForm.query" << t << " = NEW Query(\"select * from t" << t << "\")\n";
    make.close();
    if (const unsigned error = RunCommandLineKeepingError(data::CurrentToWide("DO " + folder + "/make.prg")))
      std::printf("making the tables and the form: error %u\n", error);
    std::vector<uint8_t> work(kNestedBufferSize);
    CVar* v = EvaluateExpressionText(u"benchForm", work.data());
    if (v && v->type == kTypeObject) {
      form = v->GetObject();
      form->AddRef();
    }
    if (v) v->Release();
  }
  ~Workspace() {
    if (form) form->Release();
    RunCommandLine(u"RELEASE ALL");
    std::filesystem::remove_all(folder);
  }
};

}  // namespace

int main() {
  InitInterpreter();
  InitCompiler();
  TheBenchFrame();
  data::InitDataLayer();
  RegisterDesignLayer();
  RegisterPalettes();
  ShowWindow(TheBenchFrame().frame->hwnd, SW_SHOW);
  Workspace space;
  CFormObject* formObject = space.form ? FormObjectOf(space.form) : nullptr;
  if (!formObject) {
    std::puts("the form with its queries could not be made");
    return 1;
  }

  CPaletteBar& palette = GetFormControlPalette();
  if (!palette.Show(nullptr)) {
    std::puts("the palette's window could not be made");
    return 1;
  }
  const double rebuild = MedianMs(21, [&] { palette.RebuildButtons(0); });
  const double reload = MedianMs(21, [&] {
    palette.RequestRebuild(true);
    palette.List();
  });
  const size_t items = palette.List().Items().size();
  // The page of the loaded classes: 200 buttons.
  const int customPage = static_cast<int>(palette.Pages().size()) - 1;
  const double customRebuild = MedianMs(21, [&] { palette.RebuildButtons(customPage); });
  const int customButtons = palette.Strip().GetButtonCount();
  palette.RebuildButtons(0);
  RECT button{};
  palette.Strip().GetItemRect(1, &button);
  POINT at{button.left + 2, button.top + 2};
  const double press = MedianMs(21, [&] {
    palette.SelectTool(kPaletteFirstButton + 1, at);
    palette.SelectPointer();
  });

  CFieldPaletteBar& fields = GetFormFieldPalette();
  if (!fields.Show(nullptr)) {
    std::puts("the field palette's window could not be made");
    return 1;
  }
  fields.SetSource(space.form);
  const double fieldRebuild = MedianMs(21, [&] { fields.RebuildButtons(0); });
  const size_t fieldItems = fields.List().Items().size();

  // The form's design window; each click places an EntryField one grid
  // row lower, the press not timed.
  CDefFormWind* window = formObject->FormWindow();
  window->SetRunMode(false);
  OpenForm(*formObject);
  CFormDesigner* designer = window ? CFormDesigner::AttachTo(window) : nullptr;
  if (!designer) {
    std::puts("the design window could not be made");
    return 1;
  }
  window->MoveWindow(0, 0, 800, 700);
  Pump();
  int row = 0;
  const double mouseUp = MedianMsAfter(
      21,
      [&] {
        palette.PressTool(u"EntryField");
        const LPARAM point = MAKELPARAM(20 + (row % 4) * 180, 20 + (row / 4) * 30);
        ++row;
        SendMessageW(designer->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
        return point;
      },
      [&](LPARAM point) {
        SendMessageW(designer->hwnd, WM_LBUTTONUP, 0, point);
        UpdateWindow(window->hwnd);
        Pump();
      });
  std::printf("form palette of %zu items (%d buttons): rebuilt %.2f ms, reloaded %.2f ms, a tool pressed %.2f ms\n",
              items, palette.Strip().GetButtonCount(), rebuild, reload, press);
  std::printf("its page of loaded classes (%d buttons) rebuilt %.2f ms\n", customButtons, customRebuild);
  std::printf("field palette of %zu items over %d queries: rebuilt %.2f ms\n", fieldItems, kQueries, fieldRebuild);
  int made = 0;
  for (CPellanPanelObject* c : designer->DesignWalk()) made += c ? 1 : 0;
  std::printf("a click with a tool: mouse-up to the new control selected and painted %.2f ms (%d made, %d selected)\n",
              mouseUp, made, designer->GetSelectedCount());
  return 0;
}
