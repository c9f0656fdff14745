// Importing an HTML page into a form, its two steps before the controls
// are made: tokenizing a page of 1,000 table cells, 300 of them text
// inputs, and collecting its controls and properties (target: at most
// 50 ms for both). Never run by the suite.
#include <benchmark/benchmark.h>

#include <string>

#include "html/import/html_import.h"

using namespace vorn;

namespace {

std::u16string Number(int n) {
  const std::string text = std::to_string(n);
  return std::u16string(text.begin(), text.end());
}

// 100 rows of 10 cells; the first three cells of a row hold an input.
std::u16string PageOf1000Cells() {
  std::u16string page = u"<HTML><BODY><FORM><TABLE>\n";
  for (int row = 0; row < 100; ++row) {
    page += u"<TR>";
    for (int column = 0; column < 10; ++column) {
      page += u"<TD WIDTH=80 HEIGHT=22>";
      if (column < 3)
        page += u"<INPUT TYPE=TEXT NAME=field" + Number(row * 3 + column) + u" VALUE=\"value\" SIZE=10>";
      else
        page += u"Cell " + Number(row * 10 + column);
      page += u"</TD>";
    }
    page += u"</TR>\n";
  }
  page += u"</TABLE></FORM></BODY></HTML>\n";
  return page;
}

void TokenizeAndCollect(benchmark::State& state) {
  const std::u16string page = PageOf1000Cells();
  size_t controls = 0;
  for (auto _ : state) {
    CHtmlTokens tokens;
    tokens.Tokenize(page);
    CHtmlParser parser;
    parser.Collect(tokens);
    controls = parser.kinds.size() - 1;
    benchmark::DoNotOptimize(parser.properties.data());
  }
  state.counters["controls"] = static_cast<double>(controls);
}
BENCHMARK(TokenizeAndCollect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
