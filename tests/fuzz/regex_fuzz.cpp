// Fuzz target for search patterns, which come from the user: the first part
// of the input is a pattern of 16-bit characters, compiled in both case
// modes; the rest is a text whose lines it is matched against from every
// starting point, through the matcher itself and through a search and
// replace in a kernel. A bad pattern answers its error; no run passes the
// step bound without answering 15. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/kernel/edit_kernel.h"
#include "tests/fuzz/editor_fuzz_host.h"
#include "editor/kernel/regexp.h"
#include "editor/kernel/search.h"

using namespace vorn::editor;

namespace {


template <typename T>
void Put(std::vector<uint8_t>& list, T value) {
  list.insert(list.end(), reinterpret_cast<const uint8_t*>(&value), reinterpret_cast<const uint8_t*>(&value) + sizeof value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t patternUnits = std::min<size_t>(data[0], (size - 1) / 2);
  std::u16string pattern(patternUnits, 0);
  std::memcpy(pattern.data(), data + 1, patternUnits * 2);
  for (char16_t& c : pattern)
    if (c == 0) c = u'.';
  std::u16string text;
  for (size_t i = 1 + patternUnits * 2; i < size; ++i) text.push_back(data[i]);
  KernelApi* api = fuzz::CreateFuzzApi(1);
  api->maxLineLength = 80;
  ViewPosition view;
  RowRepaint rows[20] = {};
  view.windowHeight = 20;
  view.rows = rows;
  if (api->create(0, &view, api) != 1) abort();
  EditKernel* k = EditKernel::From(view.kernel);
  for (bool caseSensitive : {true, false}) {
    RegExp re(&k->shared);
    int16_t code = RunUnderFrame(k->shared.exception, [&] { re.Compile(pattern.c_str(), caseSensitive); });
    if (code != 0) {
      if (re.Compiled() || code < 1 || code > 15) abort();
      continue;
    }
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find(u'\n', start);
      if (end == std::u16string::npos) end = text.size();
      for (size_t from = start; from <= end; ++from) {
        bool matched = false;
        int16_t run = RunUnderFrame(k->shared.exception, [&] {
          matched = re.Execute(text.data() + start, int(end - start), int(from - start));
        });
        if (run != 0 && run != 15) abort();
        if (matched && (re.starts[0] < text.data() + start || re.ends[0] > text.data() + end || re.ends[0] < re.starts[0]))
          abort();
      }
      start = end + 1;
    }
  }
  // The same pattern through a search that replaces every match quietly.
  std::u16string typed = text.substr(0, 200);
  for (char16_t& c : typed)
    if (c == u'\n') c = 13;
  typed.push_back(0);
  std::vector<uint8_t> list;
  list.push_back(56);  // InsertString
  list.push_back(0);
  Put<const char16_t*>(list, typed.c_str());
  Search* search = nullptr;
  uint8_t found = 0;
  list.push_back(9);  // FindText
  list.push_back(0);
  Put<uint16_t>(list, kSearchWholeText | kSearchForward | kSearchRegExp | kSearchQuiet);
  Put<const char16_t*>(list, pattern.c_str());
  Put<Search**>(list, &search);
  Put<uint8_t*>(list, &found);
  list.push_back(35);
  list.push_back(0);
  EditKernel::RunCommands(list.data(), &view);
  std::vector<uint8_t> next;
  next.push_back(54);  // ReplaceText
  next.push_back(0);
  Put<Search**>(next, &search);
  Put<const char16_t*>(next, u"<\\0\\n>");
  next.push_back(10);  // FindNextText
  next.push_back(0);
  Put<Search**>(next, &search);
  Put<uint8_t*>(next, &found);
  next.push_back(35);
  next.push_back(0);
  for (int i = 0; i < 300 && found == 1; ++i) EditKernel::RunCommands(next.data(), &view);
  std::vector<uint8_t> end{75, 0};
  Put<Search**>(end, &search);
  end.push_back(78);  // UnDo
  end.push_back(0);
  end.push_back(35);
  end.push_back(0);
  EditKernel::RunCommands(end.data(), &view);
  EditKernel::Destroy(k);
  DestroyEditKernelApi(api);
  return 0;
}
