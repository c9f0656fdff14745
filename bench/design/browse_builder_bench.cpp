// What the data-bound builders cost, headless: the Browse's field-list
// builder opened over a table of 255 fields (the list parsed, the lists
// filled, cancelled at once by the modal script) and the text it writes
// for 255 entries with options; the grid columns dialog's matching on 100
// columns brought into the reverse order.
// Targets: opening at most 50 ms, the text at most 5 ms, the matching at
// most 20 ms.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "design/builders/browse_builder.h"
#include "design/builders/grid_columns_dialog.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/interp/errors.h"
#include "host/os/modal_answers.h"
#include "vxe/vxe.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// A column list over a plain array, as the grid source keeps its columns.
struct ArrayColumns final : GridColumnList {
  std::vector<ISupports*> fields;
  int Count() override { return static_cast<int>(fields.size()); }
  ISupports* FieldAt(int index) override { return fields[static_cast<size_t>(index)]; }
  void Insert(int index, ISupports* field) override { fields.insert(fields.begin() + index, field); }
  void Move(int from, int to) override {
    ISupports* field = fields[static_cast<size_t>(from)];
    fields.erase(fields.begin() + from);
    fields.insert(fields.begin() + to, field);
  }
  void Remove(int index) override { fields.erase(fields.begin() + index); }
};

ISupports* ObjectOf(const char16_t* expression) {
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* v = EvaluateExpressionText(expression, work.data());
  ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
  if (v) v->Release();
  return object;
}

int RunBench();

}  // namespace
}  // namespace vorn

int main() {
  using namespace vorn;
  try {
    return RunBench();
  } catch (const RuntimeError& error) {
    std::fprintf(stderr, "error %u %s\n", error.number, Utf16ToUtf8(error.argument).c_str());
    return 1;
  }
}

namespace vorn {
namespace {

int RunBench() {
  InitInterpreter();
  InitCompiler();
  BenchFrame& frame = TheBenchFrame();
  RegisterListControls();
  data::InitDataLayer();
  char pattern[] = "/tmp/browse_builder_bench_XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::u16string wide = data::CurrentToWide(folder);
  data::EngineSetDirectory(data::DefaultSession()->defaultDatabase->handle, &wide);
  // Too wide for one command line: made through the engine.
  vxe::TableDesc table;
  table.name = "wide";
  for (int i = 1; i <= 255; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d", i);
    vxe::FieldDesc field;
    field.name = name;
    field.type = vxe::kNativeChar;
    field.units1 = 4;
    table.fields.push_back(field);
  }
  vxe::CreateTable(data::DefaultSession()->defaultDatabase->handle, false, table);
  RunCommandLine(u"USE wide");
  RunCommandLine(u"PUBLIC f");
  RunCommandLine(u"f = NEW Form()");
  RunCommandLine(u"f.b = NEW Browse(f)");
  RunCommandLine(u"f.b.alias = \"wide\"");
  ISupports* browse = ObjectOf(u"f.b");
  HWND owner = frame.frame->hwnd;

  const double opening = MedianMs(9, [&] {
    PushModalAnswer(u"cancel");
    RunBrowseInspect(owner, browse);
  });

  std::vector<BrowseFieldItem> entries(255);
  for (size_t i = 0; i < entries.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "WIDE->F%03zu", i + 1);
    entries[i].name = std::u16string(name, name + std::strlen(name));
    entries[i].heading = u"\"Field\"";
    entries[i].width = 8;
    entries[i].valid = u"!EMPTY(F001)";
    entries[i].rangeLow = u"\"A\"";
    entries[i].rangeHigh = u"\"Z\"";
  }
  std::u16string text;
  const double writing = MedianMs(21, [&] {
    text.clear();
    BuildFieldsText(entries, text);
  });

  std::vector<ISupports*> fields(100);
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = reinterpret_cast<ISupports*>(static_cast<uintptr_t>(16 * (i + 1)));
  const std::vector<ISupports*> reversed(fields.rbegin(), fields.rend());
  const double matching = MedianMs(21, [&] {
    ArrayColumns columns;
    columns.fields = fields;
    MatchGridColumns(reversed, {}, columns);
  });

  std::printf("field-list builder over 255 fields opened: %.3f ms (target 50)\n", opening);
  std::printf("fields text of 255 entries with options (%zu characters): %.3f ms (target 5)\n", text.size(), writing);
  std::printf("100 grid columns matched in reverse order: %.3f ms (target 20)\n", matching);
  RunCommandLine(u"RELEASE ALL");
  RunCommandLine(u"CLOSE TABLES");
  data::ShutdownDataLayer();
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace vorn
