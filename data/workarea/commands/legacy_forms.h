// What LABEL FORM and REPORT FORM share: choosing the form file from the
// command's FORM operand (a generated program, its compiled form or the
// binary definition), running a generated form program with DO, and reading
// a legacy definition file whole. The label and report handlers
// (label_forms.cpp, report_forms.cpp) and the view and filter-file readers
// call these.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "platform/file_kinds.h"

namespace vorn::data {

// The file kinds of one form family: the prompt's kind, the generated
// source, its compiled object, the binary definition; the prompt's title.
struct FormFileKinds {
  FileKind prompt, source, object, binary;
  unsigned titleId;
};

struct FormFileChoice {
  enum Route { kNothing, kProgram, kBinary } route = kNothing;
  std::u16string path;
};

// Pops the FORM operand and finds what it names: an existing file by its
// extension (a name without one, or of another kind, prints nothing), else
// the generated source, its object (error 7 with the source's name when a
// source was named and neither exists), and last the binary definition
// (error 7 from the resolver). A cancelled prompt gives kNothing. Names
// longer than 259 characters are refused with error 185.
// In the runtime program (which compiles nothing) a named form whose
// compiled program the application's archive holds runs from there, before
// any file on disk; a generated source is never looked for; an existing
// file prints only when it is the binary definition; a missing one is the
// binary definition of that name, whose bytes may come from the archive.
FormFileChoice ChooseFormFile(const FormFileKinds& kinds);

// The runtime program's first look for a named compiled form or query
// program: the name upper-cased, `object`'s extension added when it has
// none; that name when its extension is `object`'s and the archive holds
// it, else empty.
std::u16string ArchivedFormProgram(std::u16string_view given, FileKind object);

// The route of a generated form program: with a table in the selected work
// area, opens the command's TO outputs, drops the VIEW operand, installs the
// command's scope on the work area (the program walks the records itself,
// within it; an empty scope runs nothing), takes the DO arguments from
// `arguments` (which may pop operands of its own) and runs DO path WITH
// them, TALK off and, with toPrinter, PRINTER on; both come back after.
// Without a table the `operands` left are dropped and nothing runs.
void RunFormProgram(const std::u16string& path, bool toPrinter, bool toFile, int operands,
                    std::vector<CVar> (*arguments)(unsigned flags), unsigned flags);

void DropOperands(int n);

// Reads a whole legacy file of at most `limit` bytes (in the runtime program
// the archive's copy of an archived name) (one more is read, so
// that a longer file shows as longer). A file that cannot be opened raises
// the mapped file error with the path; a read failure raises `readError`.
std::string ReadLegacyFile(const std::u16string& path, size_t limit, unsigned readError);

// The narrow text at `at` up to its 0 byte or `max` bytes, as UTF-16.
std::u16string NarrowField(std::string_view bytes, size_t at, size_t max);

// Little-endian 16-bit words of a definition.
inline int16_t Int16At(std::string_view b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Whether the text holds only blanks (or nothing).
bool IsBlankText(std::u16string_view text);
std::u16string TrimRight(std::u16string_view text);

}  // namespace vorn::data
