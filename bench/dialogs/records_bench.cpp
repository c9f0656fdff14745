// What the data dialogs cost, headless: the web error page built from a
// template of 60 KB with every placeholder in it (the template read from
// its file each time, as an error writes it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "design/dialogs/web_error_page.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_maps.h"
#include "host/os/paths.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

void SetTemplate(const std::u16string& name) {
  ISupports* app = NewApplicationComponent();
  AccessorValue value;
  value.text = name;
  static_cast<CAppProps*>(static_cast<CSupports*>(app->QueryInterface(kIidAppProps)))->ErrorHtmFile(value, true);
  app->Release();
}

void BM_WebErrorPageFrom60KBTemplate(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("vorn-bench-err-" + std::to_string(getpid()) + ".htm");
  {
    std::ofstream out(file, std::ios::binary);
    out << "<html><body><p>%d %e %s %p %l</p>";
    for (int i = 0; out.tellp() < 60 * 1024 - 40; ++i) out << "<p>line " << i << " of the developer's page</p>\n";
    out << "<p>%m</p><p>%c</p></body></html>";
  }
  SetTemplate(HostToWindowsPath(file.string()));
  WebErrorDetails details;
  details.number = 17;
  details.message = u"Variable undefined: <X>";
  details.dateTime = u"12/31/26 08:00:00";
  details.programName = u"app.exe";
  details.sourceFile = u"C:\\web\\a.prg";
  details.routine = u"MAIN";
  details.line = 12;
  for (auto _ : state) benchmark::DoNotOptimize(BuildWebErrorPage(details));
  SetTemplate(u"");
  fs::remove(file);
}
BENCHMARK(BM_WebErrorPageFrom60KBTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
