// A form as a web page, headless: a form of 200 Containers, and one of 200
// buttons and entry fields, rendered into the record stream beside the
// renderer writing an empty page (the anchor),
// a page of 1 MB of body records written by the page writer beside copying
// the same file (the anchor), and 1000 posted fields applied to 1000 named
// controls beside splitting the block alone (the anchor).
// Targets: the 200 controls in at most 5 ms, the 1 MB page in at most
// 20 ms, the 1000 fields in at most 10 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_window.h"
#include "bench/forms/bench_control.h"
#include "forms/core/container_control.h"
#include "controls/edit/entry_field.h"
#include "controls/simple/check_box.h"
#include "controls/simple/push_button.h"
#include "controls/simple/radio_button.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/html/form_html.h"
#include "html/web/page_writer.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/form_window_base.h"
#include "host/framework/win_app.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "html/web/html.h"
#include "html/web/output_channel.h"

namespace vorn {
namespace {

// The frame and a folder for the files the benchmarks write.
struct Frame {
  std::string folder;
  Frame() {
    TheBenchFrame();
    char pattern[] = "/tmp/vorn-form-html-bench-XXXXXX";
    folder = mkdtemp(pattern);
  }
  ~Frame() { std::filesystem::remove_all(folder); }
};
Frame& TheFrame() {
  static Frame frame;
  return frame;
}

// The output channel directed to a file of the bench folder while in scope.
struct Channel {
  HANDLE file;
  explicit Channel(const std::string& path) {
    const std::u16string wide = Utf8ToUtf16(path);
    file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    SetOutputTarget(file);
  }
  ~Channel() {
    RestoreOutputTarget();
    CloseHandle(file);
  }
};

void BM_Render200ControlsAsRecords(benchmark::State& state) {
  Frame& f = TheFrame();
  auto* form = new CDefWind();
  for (int i = 0; i < 200; ++i) {
    auto* pane = new CPellanPane(form);
    pane->SetNameId(InternNameString(u"PANE" + Utf8ToUtf16(std::to_string(i))));
    pane->SetInitialRect({(i % 20) * 30, (i / 20) * 30, (i % 20) * 30 + 25, (i / 20) * 30 + 25});
  }
  Channel channel(f.folder + "/records");
  for (auto _ : state) form->SendAsHtml(true);
  form->Release();
}
BENCHMARK(BM_Render200ControlsAsRecords)->Unit(benchmark::kMillisecond);

// The input controls: 50 each of PushButton, CheckBox, RadioButton and
// EntryField, each with its own element markup.
void BM_Render200InputControlsAsRecords(benchmark::State& state) {
  Frame& f = TheFrame();
  auto* form = new CDefWind();
  for (int i = 0; i < 200; ++i) {
    const int32_t name = InternNameString(u"C" + Utf8ToUtf16(std::to_string(i)));
    CPellanPanelObject* control = nullptr;
    switch (i % 4) {
      case 0: control = new CPellanButton(form, name); break;
      case 1: control = new CPellanCheckBox(form, name); break;
      case 2: control = new CPellanRadioButton(form, name); break;
      default: control = new CPellanEntry(form, name); break;
    }
    control->SetNameId(name);
    control->SetInitialRect({(i % 20) * 30, (i / 20) * 30, (i % 20) * 30 + 25, (i / 20) * 30 + 25});
  }
  Channel channel(f.folder + "/records");
  for (auto _ : state) form->SendAsHtml(true);
  form->Release();
}
BENCHMARK(BM_Render200InputControlsAsRecords)->Unit(benchmark::kMillisecond);

void BM_RenderAnEmptyPageAnchor(benchmark::State& state) {
  Frame& f = TheFrame();
  Channel channel(f.folder + "/records");
  IHTML* html = GetHtmlRenderer();
  for (auto _ : state) {
    html->BeginHtmlPage();
    html->WritePageHead(-1, nullptr, nullptr, u"", u"", u"", u"", u"", nullptr, nullptr);
    html->WritePageBody(0, u"");
    html->EndHtmlPage();
  }
}
BENCHMARK(BM_RenderAnEmptyPageAnchor)->Unit(benchmark::kMillisecond);

// A record file of the page head and 1 MB of body records of 4 KB each.
std::string OneMegabyteRecords() {
  const std::string path = TheFrame().folder + "/big";
  std::ofstream out(path, std::ios::binary);
  auto record = [&](const std::string& bytes) {
    const int32_t n = static_cast<int32_t>(bytes.size());
    out.write(reinterpret_cast<const char*>(&n), 4);
    out.write(bytes.data(), n);
  };
  const int32_t zero = 0, end = -1;
  out.write(reinterpret_cast<const char*>(&zero), 4);
  for (int i = 2; i <= 10; ++i) record(std::string(i == 2 ? "Orders" : "", i == 2 ? 6 : 0) + '\0');
  const std::string block(4096, 'x');
  for (int i = 0; i < 256; ++i) record(block);
  out.write(reinterpret_cast<const char*>(&end), 4);
  return path;
}

void BM_PageOfOneMegabyte(benchmark::State& state) {
  const std::string records = OneMegabyteRecords();
  const std::string page = TheFrame().folder + "/page.htm";
  for (auto _ : state) FormPageToHtml(records, page, "/nonexistent");
}
BENCHMARK(BM_PageOfOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_CopyOneMegabyteAnchor(benchmark::State& state) {
  const std::string records = OneMegabyteRecords();
  const std::string copy = TheFrame().folder + "/copy";
  for (auto _ : state)
    std::filesystem::copy_file(records, copy, std::filesystem::copy_options::overwrite_existing);
}
BENCHMARK(BM_CopyOneMegabyteAnchor)->Unit(benchmark::kMillisecond);

std::string ThousandFields() {
  std::string block = "Orders";
  block += '\0';
  for (int i = 0; i < 1000; ++i) {
    block += "F" + std::to_string(i) + "=value " + std::to_string(i);
    block += '\0';
  }
  block += '\0';
  return block;
}

void BM_Apply1000PostedFields(benchmark::State& state) {
  TheFrame();
  auto* form = new CDefWind();
  form->SetRunMode(true);
  for (int i = 0; i < 1000; ++i) {
    auto* control = new BenchControl(form, kKindEntryField);
    control->SetNameId(InternNameString(u"F" + Utf8ToUtf16(std::to_string(i))));
  }
  const std::string block = ThousandFields();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) form->ControlAt(i)->ValueCell().SetString(u"");
    state.ResumeTiming();
    form->SubmitHtmlForm(block.data(), block.size(), 0);
  }
  form->Release();
}
BENCHMARK(BM_Apply1000PostedFields)->Unit(benchmark::kMillisecond);

void BM_SplitPostedBlockAnchor(benchmark::State& state) {
  const std::string block = ThousandFields();
  for (auto _ : state) benchmark::DoNotOptimize(PostedStrings(block.data(), block.size()));
}
BENCHMARK(BM_SplitPostedBlockAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
