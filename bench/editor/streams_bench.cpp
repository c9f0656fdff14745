// The edit kernel over the benchmarks' source file (bench/editor/
// make_source.py, 100,000 lines): loading it through a reader of
// 4096-character chunks, writing it back, paging from top to bottom with a
// 50-row view, copying a line block of 10,000 lines and undoing it, and
// 1,000,000 keyword lookups; then searching it: a literal search through all
// of its matches, a case-insensitive whole-word search, a regular-expression
// search, replacing all of about 10,000 matches quietly and undoing that.
// Targets: 40, 25, 20, 20, 60, then 30, 60, 150, 60 and 30 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/editor/bench_host.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/keyword_languages.h"
#include "editor/kernel/search.h"

namespace vorn::editor {
namespace {

using namespace bench;

// Reads the source file once, on the first call, and keeps it for the whole run. Each byte becomes
// one UTF-16 unit with no decoding, so ASCII text comes through unchanged. A file that cannot be
// opened gives an empty text.
const std::u16string& Source() {
  static const std::u16string text = [] {
    std::ifstream in(VORN_EDITOR_SOURCE, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string s = bytes.str();
    return std::u16string(s.begin(), s.end());
  }();
  return text;
}

size_t g_position = 0;
size_t g_written = 0;
// The kernel's reader callback: hands out the next `count` characters of Source(). The count is in
// characters, hence 2 * n bytes for memcpy. With 100 characters left, a request for 4096 copies
// 100 and returns 100; the next call returns 0.
int32_t Read(int32_t count, void* buffer, uint32_t) {
  size_t n = std::min<size_t>(size_t(count), Source().size() - g_position);
  std::memcpy(buffer, Source().data() + g_position, 2 * n);
  g_position += n;
  return int32_t(n);
}
// Discards the text and adds up the counts, so the benchmark measures the kernel's side of writing
// without any file output.
int32_t Write(int32_t count, const void*, uint32_t) {
  g_written += size_t(count);
  return 0;
}

// Appends the raw bytes of a value in host order, without padding. A pointer is stored as an
// address, so what it points to must live until the list has run. Callers name T where the
// operand's width matters, as in Put<uint32_t>(list, 0).
template <typename T>
void Put(std::string& list, T value) {
  list.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One kernel with its view, driven by byte-coded command lists. view.rows points into this same
// object, so a Kernel must not be copied or moved.
struct Kernel {
  Kernel() {
    api = CreateBenchApi();
    view.windowHeight = 50;
    view.rows = rows;
    api->create(0, &view, api);
    // view.kernel is read after create() has run on the view.
    k = EditKernel::From(view.kernel);
  }
  ~Kernel() {
    EditKernel::Destroy(k);
    DestroyEditKernelApi(api);
  }
  // Takes the list by value, so the terminator goes on a copy and the caller can run the same list
  // again.
  void Run(std::string list) {
    list.push_back(35);  // EndList
    list.push_back(0);
    api->runCommands(reinterpret_cast<const uint8_t*>(list.data()), &view);
  }
  // Builds a list of one streaming command: a two-byte opcode, the callback's address and a 32-bit
  // zero. Opcode 5, the writing one, carries one more byte.
  void Stream(uint8_t opcode, void* callback) {
    // The braces make a string of two characters; built from a C string, it would stop at the zero
    // byte.
    std::string list{char(opcode), 0};
    Put(list, callback);
    Put<uint32_t>(list, 0);
    if (opcode == 5) list.push_back(1);
    Run(list);
  }
  void Load() {
    // Without the rewind, a second load would start at the end of the source and read nothing.
    g_position = 0;
    Stream(4, reinterpret_cast<void*>(&Read));
  }
  KernelApi* api;
  ViewPosition view;
  RowRepaint rows[50] = {};
  EditKernel* k;
};

void LoadText(benchmark::State& state) {
  Kernel kernel;
  for (auto _ : state) kernel.Load();
  state.counters["lines"] = kernel.k->docLines.GetLineCount();
}
BENCHMARK(LoadText)->Unit(benchmark::kMillisecond);

void WriteText(benchmark::State& state) {
  Kernel kernel;
  kernel.Load();
  for (auto _ : state) {
    g_written = 0;
    kernel.Stream(5, reinterpret_cast<void*>(&Write));
  }
}
BENCHMARK(WriteText)->Unit(benchmark::kMillisecond);

void PageDownToTheEnd(benchmark::State& state) {
  Kernel kernel;
  kernel.Load();
  for (auto _ : state) {
    // Back to the top, so that each pass pages through the whole text.
    kernel.view.firstVisibleLine = kernel.view.cursorLine = 1;
    std::string list;
    // 100000 / 48 + 1 is 2084 commands. At 48 lines a page, 2083 would cover 99,984 lines and 2084
    // cover 100,032.
    for (int i = 0; i < 100000 / 48 + 1; ++i) list.push_back(72), list.push_back(0);
    kernel.Run(list);
  }
}
BENCHMARK(PageDownToTheEnd)->Unit(benchmark::kMillisecond);

void CopyLineBlockAndUndo(benchmark::State& state) {
  Kernel kernel;
  kernel.Load();
  kernel.k->blockType = 1;
  for (auto _ : state) {
    kernel.k->docLines.Set(2, {0, 1000});
    kernel.k->docLines.Set(3, {0, 10999});
    kernel.k->modes = static_cast<uint16_t>(kernel.k->modes & ~kModeBlockHidden);
    kernel.view.cursorLine = 50000;
    kernel.view.cursorColumn = 1;
    kernel.Run(std::string{char(101), 0, char(40), 0, char(1), 0});  // step, CopyBlock, commit
    // Part of the timed work, and it also takes the copy out again; otherwise the text would grow
    // by 10,000 lines a pass.
    kernel.k->Undo();
  }
}
BENCHMARK(CopyLineBlockAndUndo)->Unit(benchmark::kMillisecond);

void LookupKeywords(benchmark::State& state) {
  Kernel kernel;
  KeywordEntry entries[] = {{-1, 0, u"IF"},      {-1, 0, u"ELSE"},   {-1, 0, u"ENDIF"},  {-1, 0, u"DO"},
                            {-1, 0, u"WHILE"},   {-1, 0, u"ENDDO"},  {-1, 0, u"DEFINE"}, {-1, 0, u"CLASS"},
                            {-1, 0, u"PROCEDURE"}, {-1, 0, u"ENDPROC"}, {-1, 0, u"RETURN"}, {-1, 0, u"LOCAL"}};
  // The 12 is the length of `entries` and must change with it.
  KeywordTable table{entries, 12, 100, 0, 0, 7};
  LanguageRecord* r = kernel.api->defineLanguage(nullptr, nullptr, nullptr, &table, 1, 1, kernel.api);
  // Half of the words are in the table, in other letter case (procedure, EndProc, if); the other
  // three are not, so hits and misses are both measured.
  const char16_t* words[] = {u"procedure", u"x01", u"EndProc", u"Method2_0001", u"if", u"str123"};
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < 1000000; ++i) {
      const char16_t* w = words[i % 6];
      sum += Engine::LookupKeyword(r, w, static_cast<int16_t>(std::char_traits<char16_t>::length(w)));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(LookupKeywords)->Unit(benchmark::kMillisecond);

// FindText, then FindNextText until nothing more is found; the matches.
int FindAll(Kernel& kernel, uint16_t options, const char16_t* pattern, const char16_t* replacement = nullptr) {
  Search* search = nullptr;
  uint8_t found = 0;
  std::string find{char(9), 0};
  Put<uint16_t>(find, options);
  Put(find, pattern);
  // The addresses of `search` and `found` go into the list, not their values; the loop below reads
  // the outcome from `found`.
  Put(find, &search);
  Put(find, &found);
  kernel.Run(find);
  std::string next;
  // With a replacement, each round first replaces the current match and then looks for the next
  // one, in a single list.
  if (replacement != nullptr) {
    next = {char(54), 0};
    Put(next, &search);
    Put(next, replacement);
  }
  next += std::string{char(10), 0};
  Put(next, &search);
  Put(next, &found);
  int matches = 0;
  // The first match is already found here. With three matches the list runs three times, and the
  // last run ends the loop.
  while (found == 1) {
    ++matches;
    kernel.Run(next);
  }
  std::string end{char(75), 0};
  Put(end, &search);
  kernel.Run(end);
  return matches;
}

void SearchAll(benchmark::State& state, uint16_t options, const char16_t* pattern) {
  Kernel kernel;
  kernel.Load();
  int matches = 0;
  uint16_t all = static_cast<uint16_t>(options | kSearchWholeText | kSearchForward | kSearchQuiet);
  for (auto _ : state) matches = FindAll(kernel, all, pattern);
  state.counters["matches"] = matches;
}
BENCHMARK_CAPTURE(SearchAll, Literal, kSearchCaseSensitive, u"str5")->Unit(benchmark::kMillisecond);
// Leaving out kSearchCaseSensitive is what lets X05 match x05 as well.
BENCHMARK_CAPTURE(SearchAll, WholeWordIgnoringCase, kSearchWholeWord, u"X05")->Unit(benchmark::kMillisecond);
// After C++ escaping, the pattern handed over is \<{[a-z]+}_id\>.
BENCHMARK_CAPTURE(SearchAll, RegularExpression, kSearchCaseSensitive | kSearchRegExp, u"\\<{[a-z]+}_id\\>")
    ->Unit(benchmark::kMillisecond);

// Replacing all in one undo step; then undoing it, timed on its own.
void ReplaceAllQuietlyThenUndo(benchmark::State& state) {
  Kernel kernel;
  kernel.Load();
  int matches = 0;
  double replaceSeconds = 0, undoSeconds = 0;
  for (auto _ : state) {
    kernel.Run(std::string{char(101), 0});  // BeginUndoStep
    auto start = std::chrono::steady_clock::now();
    matches = FindAll(kernel, kSearchWholeText | kSearchForward | kSearchCaseSensitive | kSearchQuiet, u"ENDPROC",
                      u"ENDFUNC");
    // Committed before the clock is read, so the replace time includes closing the undo step.
    kernel.Run(std::string{char(1), 0});  // EndAndCommit
    auto replaced = std::chrono::steady_clock::now();
    // The undo also brings ENDPROC back for the next pass, which would otherwise find only
    // ENDFUNC.
    kernel.Run(std::string{char(78), 0, char(1), 0});  // UnDo
    auto undone = std::chrono::steady_clock::now();
    replaceSeconds += std::chrono::duration<double>(replaced - start).count();
    undoSeconds += std::chrono::duration<double>(undone - replaced).count();
  }
  state.counters["matches"] = matches;
  // kAvgIterations divides the sum by the number of passes: 0.6 s over 10 passes is reported as 60
  // ms.
  state.counters["replace_ms"] = benchmark::Counter(replaceSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["undo_ms"] = benchmark::Counter(undoSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ReplaceAllQuietlyThenUndo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn::editor

BENCHMARK_MAIN();
