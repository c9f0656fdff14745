// The HTML renderer's hot paths: a page of 2,000 queued elements on a
// 40 x 50 grid laid out and written (target: at most 20 ms a page), and the
// record stream writing element text to a file (target: at least 200 MB/s).
// Never run by the suite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "html/web/html.h"
#include "html/web/output_channel.h"
#include "html/web/record_stream.h"

using namespace vorn;

namespace {

// A scratch file as the channel while a benchmark runs.
struct ScratchChannel {
  ScratchChannel() {
    char pattern[] = "/tmp/vorn-html-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    path = pattern;
    const std::u16string wide(path.begin(), path.end());
    file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    SetOutputTarget(file);
  }
  ~ScratchChannel() {
    RestoreOutputTarget();
    CloseHandle(file);
    unlink(path.c_str());
  }
  void Rewind() {
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
  }
  std::string path;
  HANDLE file;
};

void PageOf2000Elements(benchmark::State& state) {
  ScratchChannel channel;
  IHTML* html = GetHtmlRenderer();
  const std::u16string caption = u"Caption &text";
  for (auto _ : state) {
    channel.Rewind();
    html->BeginHtmlPage();
    for (int row = 0; row < 40; ++row)
      for (int column = 0; column < 50; ++column) {
        const int top = row * 25, left = column * 60;
        if ((row + column) % 2)
          html->AddText(top, left, (column % 7 == 0) ? 170 : 50, 20, u"<b>value</b>", 0x400, 0x0000FF);
        else
          html->AddCheckBox(top, left, 50, (row % 5 == 0) ? 45 : 20, u"CB", &caption, 1, 0, 0, u"", u"");
      }
    html->WritePageHead(0xFFFFFF, nullptr, u"Bench", u"", u"", u"", u"", u"", nullptr, nullptr);
    html->WritePageBody(0, u"");
    html->EndHtmlPage();
  }
}
BENCHMARK(PageOf2000Elements)->Unit(benchmark::kMillisecond);

void StreamOfElementText(benchmark::State& state) {
  ScratchChannel channel;
  const std::u16string text(static_cast<size_t>(state.range(0)), u'x');
  SetHtmlImmediateMode(false);
  for (auto _ : state) {
    channel.Rewind();
    for (int i = 0; i < 1000; ++i) WriteHtmlText(text);
    FlushHtmlRecord(false);
  }
  state.SetBytesProcessed(state.iterations() * 1000 * state.range(0));
}
BENCHMARK(StreamOfElementText)->Arg(40)->Arg(400)->Arg(40000);

}  // namespace

BENCHMARK_MAIN();
