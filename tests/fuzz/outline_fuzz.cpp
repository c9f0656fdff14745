// Fuzz target for the outline parser: outside texts (each byte a character)
// become outlines; every entry lies within the text with its first line at
// most its last, and the queries answer for every line without faults.
// Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/outline_parser.cpp"  // the parser alone, without the editor's views

using namespace vorn::editor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text.push_back(char16_t(data[i]));
  StringOutlineText source(text, 1 + (size > 0 ? data[0] % 8 : 0));
  source.cursorLine = size > 1 ? 1 + data[1] % 64 : 1;
  CParseInfo outline;
  outline.Build(&source);
  int32_t lines = source.LineCount();
  for (const CScrivoContextInfo* e : outline.Entries())
    if (e->firstLine < 1 || e->firstLine > e->lastLine || e->lastLine > lines) abort();
  for (int32_t line = 0; line <= lines + 1 && line < 400; ++line) {
    outline.FindEntryAtLine(line);
    outline.EntryKindAtLine(line);
    outline.CheckLineRegion(line);
    outline.IndentFor(line);
  }
  for (size_t i = 0; i < outline.Count(); ++i) {
    int32_t first = 0, last = 0;
    if (!outline.MethodRange(i, &first, &last)) abort();
  }
  CParseInfo again;
  again.Build(&source);
  again.MakeSnapshot();
  outline.cursorLine = source.cursorLine;
  again.RestoreFromSnapshot(outline);
  if (again.cursorLine < 1) abort();
  return 0;
}
