/*
 * Counts how often the counter instructions of loaded programs run, keeps the sums in a coverage
 * file per program and prints reports from those files. A program's counters are set up when it is
 * loaded, the two counter opcodes add to them, and saving merges them into the file when the
 * program is unloaded or a report starts. All of this shares one map keyed by the program's code
 * block table, so counting and unloading must use the table that was registered. The report itself
 * works from the files, after the counts in memory have been saved.
 */
#include "engine/interp/coverage.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "engine/builtins/file_arguments.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/output_files.h"
#include "engine/interp/stack.h"
#include "engine/objects/text_stream.h"
#include "engine/services/output.h"
#include "host/os/files.h"
#include "host/os/format.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The file: magic, version, a reserved word, the entry count, the source
// extension (four UTF-16 characters, zero-filled), then 12-byte entries of
// two 32-bit counts and two 16-bit lines; little-endian.
constexpr uint32_t kMagic = 4105, kVersion = 2;
// 24 bytes are four 32-bit fields and four 16-bit characters, so a file of 3 counters is 24 + 3 *
// 12 = 60 bytes long.
constexpr size_t kHeaderSize = 24, kEntrySize = 12;

struct Counter {
  uint32_t first = 0, second = 0;
  uint16_t firstLine = 0, secondLine = 0;
};

struct CountedProgram {
  uint16_t blocks = 0;
  std::u16string objectFile;
  std::vector<Counter> counters;
};

std::map<const CodeBlockSlot*, CountedProgram>& Counted() {
  static std::map<const CodeBlockSlot*, CountedProgram> programs;
  return programs;
}

// Low byte first whatever the host's order: 4105, which is 0x1009, is written as 09 10 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The top byte is made unsigned before the shift, because 128 or more shifted by 24 would not fit
// a signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The lines of the counters, from the counter instructions of every block.
void FillLines(CodeBlockSlot* table, CountedProgram& program) {
  for (uint16_t b = 0; b < program.blocks; ++b) {
    CodeBlockSlot& slot = table[b];
    // A block may not be in memory yet, and its counters need lines too. One that cannot be loaded
    // is passed over and its lines are left as they were, so that saving still goes on.
    if (!slot.loaded || !slot.code) {
      try {
        if (LoadObjectBlock(slot, program.objectFile, true) != kObjectLoaded) continue;
      } catch (...) {
        continue;
      }
      if (!slot.code) continue;
    }
    const auto* code = reinterpret_cast<const uint16_t*>(slot.code);
    const size_t words = slot.codeBytes / 2;
    for (size_t at = 0; at < words;) {
      const unsigned op = code[at];
      const unsigned length = op < unsigned(kOpcodeCount) ? OpcodeInfoTable[op].length : 0;
      // Without a length there is no telling where the next instruction starts, so the walk of
      // this block ends here.
      if (length == 0) break;
      if ((op == OP_COVERAGE_COUNT_1 || op == OP_COVERAGE_COUNT_2) && at + 2 < words) {
        const unsigned index = code[at + 1];
        if (index < program.counters.size())
          (op == OP_COVERAGE_COUNT_1 ? program.counters[index].firstLine : program.counters[index].secondLine) =
              code[at + 2];
      }
      at += length;
    }
  }
}

// Adds the counts to the file (a file of another layout or size is
// replaced) and starts them from 0 again.
void SaveCoverage(CodeBlockSlot* table, CountedProgram& program) {
  if (program.counters.empty()) return;
  FillLines(table, program);
  const std::u16string name = CoverageFileName(program.objectFile);
  std::string host;
  if (WindowsToHostPath(name, host) != 0) host = Utf16ToUtf8(name);
  const size_t n = program.counters.size();
  // Starts from a copy of the counters, which brings the lines along; the file's counts are added
  // to the copy and the counters stay untouched until the write has succeeded. With 5 in the file
  // and 2 in memory, 7 is written.
  std::vector<Counter> sums = program.counters;
  if (FILE* in = std::fopen(host.c_str(), "rb")) {
    std::vector<uint8_t> bytes(kHeaderSize + kEntrySize * n);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    if (got == bytes.size() && Get32(&bytes[0]) == kMagic && Get32(&bytes[4]) == kVersion && Get32(&bytes[12]) == n)
      for (size_t i = 0; i < n; ++i) {
        sums[i].first += Get32(&bytes[kHeaderSize + kEntrySize * i]);
        sums[i].second += Get32(&bytes[kHeaderSize + kEntrySize * i + 4]);
      }
  }
  std::vector<uint8_t> out;
  Put32(out, kMagic);
  Put32(out, kVersion);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(n));
  // The length is given because the literal contains a zero, at which the text would otherwise
  // end; File reads this field back as the source extension.
  for (char16_t c : std::u16string(u"prg\0", 4)) Put16(out, c);
  for (const Counter& c : sums) {
    Put32(out, c.first);
    Put32(out, c.second);
    Put16(out, c.firstLine);
    Put16(out, c.secondLine);
  }
  FILE* file = std::fopen(host.c_str(), "wb");
  const bool written = file && std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // Kept here because fclose may change errno. The close is checked as well, since buffered data
  // may reach the file only then.
  const int cause = errno;
  if (file && std::fclose(file) != 0) RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfErrno(errno), 0), name);
  if (!written) RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfErrno(cause), 0), name);
  // Reached after a complete write: an error above leaves the counts in memory, and clearing them
  // here keeps the next save from adding them twice.
  for (Counter& c : program.counters) c.first = c.second = 0;
}

// 481 entry, line: the first count + 1; 482 the second.
void Count(bool first, unsigned index) {
  // The running program is found by its code block table; a program without registered counters,
  // or an index beyond them, is ignored.
  auto it = Counted().find(Regs.codeBlockTable);
  if (it == Counted().end()) return;
  if (index >= it->second.counters.size()) return;
  Counter& c = it->second.counters[index];
  ++(first ? c.first : c.second);
}

void OpCountFirst() { Count(true, OperandWord(1)); }
void OpCountSecond() { Count(false, OperandWord(1)); }

// ---- DISPLAY / LIST COVERAGE ----

constexpr unsigned kDisplay = 0x80, kToPrinter = 0x100, kToFile = 0x200, kNeverRunOnly = 0x1000, kAll = 0x2000;
constexpr FileKind kCoverageKind = 90;
constexpr size_t kMaxAllList = 2000;

struct CoverageTotals {
  int32_t executed = 0, all = 0;
};

class CoverageReport {
 public:
  explicit CoverageReport(unsigned flags) : flags_(flags), mode_((flags & kDisplay) ? 3 | 4 : 3) {}

  void Line(const std::u16string& text) { OutputText(text + u"\n", mode_); }
  // The percentage goes in as text: the formatter has no real conversions.
  void Percentage(unsigned format, int32_t executed, int32_t all) {
    std::u16string text(ResourceString(format));
    char number[32];
    std::snprintf(number, sizeof number, "%6.2f", all ? 100.0 * executed / all : 0.0);
    // Swaps the five characters of the placeholder for the finished number, so 3 of 8 shows as "
    // 37.50". With no counters at all, 0.0 is shown and the division is avoided.
    const size_t at = text.find(u"%6.2f");
    if (at != std::u16string::npos) text.replace(at, 5, Utf8ToUtf16(number));
    Line(FormatToText(text, {}));
  }

  // Reports one file; answers its source extension (for ALL).
  std::u16string File(const std::u16string& name, CoverageTotals& totals, const std::u16string& path) {
    Line(name);
    std::string host;
    if (WindowsToHostPath(path, host) != 0) host = Utf16ToUtf8(path);
    FILE* in = std::fopen(host.c_str(), "rb");
    if (!in) RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfErrno(errno), 0), name);
    std::vector<uint8_t> header(kHeaderSize);
    const bool headerRead = std::fread(header.data(), 1, kHeaderSize, in) == kHeaderSize;
    if (!headerRead || Get32(&header[0]) != kMagic || Get32(&header[4]) != kVersion) {
      std::fclose(in);
      RaiseErrorArg(12, name);
    }
    const uint32_t n = Get32(&header[12]);
    std::vector<uint8_t> entries;
    // The count comes from the file and sets the size of the buffer, so it is capped first; 1 <<
    // 24 entries already take about 200 MB.
    bool read = n <= (1u << 24);
    if (read) {
      entries.resize(size_t(n) * kEntrySize);
      read = std::fread(entries.data(), 1, entries.size(), in) == entries.size();
    }
    std::fclose(in);
    if (!read) RaiseErrorArg(12, name);
    int32_t executed = 0;
    for (uint32_t k = 0; k < n; ++k) {
      const uint8_t* e = &entries[size_t(k) * kEntrySize];
      const uint32_t first = Get32(e), second = Get32(e + 4);
      const int32_t firstLine = e[8] | e[9] << 8, secondLine = e[10] | e[11] << 8;
      if (!(flags_ & kNeverRunOnly) || first == 0) {
        if (first == second)
          Line(FormatToText(ResourceString(31005), {int32_t(k + 1), firstLine, secondLine, first}));
        else
          Line(FormatToText(ResourceString(31006), {int32_t(k + 1), firstLine, secondLine, first, second}));
      }
      // An entry counts as executed when both its counts are above 0: 4 and 1 qualify, 4 and 0 do
      // not.
      if (first > 0 && second > 0) ++executed;
    }
    Line(FormatToText(ResourceString(31002), {executed, int32_t(n)}));
    Percentage(31004, executed, static_cast<int32_t>(n));
    totals.executed += executed;
    totals.all += static_cast<int32_t>(n);
    std::u16string extension;
    for (size_t i = 16; i + 1 < kHeaderSize && (header[i] || header[i + 1]); i += 2)
      extension += static_cast<char16_t>(header[i] | header[i + 1] << 8);
    return extension;
  }

 private:
  unsigned flags_;
  unsigned mode_;
};

std::vector<std::u16string> MatchingFiles(const std::u16string& pattern) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(pattern.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
  } while (FindNextFileW(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

std::u16string UpperAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

// The programs a source file runs with DO (DO CASE and DO WHILE are not calls).
std::vector<std::u16string> CalledPrograms(const std::u16string& source) {
  std::vector<std::u16string> called;
  std::string host;
  if (WindowsToHostPath(source, host) != 0) return called;
  FILE* in = std::fopen(host.c_str(), "rb");
  if (!in) return called;
  std::string line;
  // The second condition lets a last line without a line break through once more at end of file;
  // the break below then ends the loop.
  for (int c; (c = std::fgetc(in)) != EOF || !line.empty();) {
    if (c != EOF && c != '\n' && c != '\r') {
      line += static_cast<char>(c);
      continue;
    }
    size_t at = line.find_first_not_of(" \t");
    // Returns the next word and moves from past it, so two calls in a row give the command and its
    // operand: "DO report WITH 1" yields DO and report. A semicolon also ends a word.
    auto word = [&](size_t& from) {
      const size_t start = line.find_first_not_of(" \t", from);
      if (start == std::string::npos) return std::string();
      size_t end = start;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ';') ++end;
      from = end;
      return line.substr(start, end - start);
    };
    if (at != std::string::npos) {
      std::string first = word(at);
      for (char& ch : first) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (first == "DO") {
        std::string name = word(at);
        std::string upper = name;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (!name.empty() && upper != "CASE" && upper != "WHILE") called.push_back(Utf8ToUtf16(name));
      }
    }
    line.clear();
    if (c == EOF) break;
  }
  std::fclose(in);
  return called;
}

// 215 flags, line: the TO FILE name (or an empty text) on top, the pattern below.
void OpDisplayCoverage() {
  const unsigned flags = OperandWord(1);
  // Saved first because the report reads files, and counts still in memory would be missing from
  // them.
  SaveAllCoverage();
  ToOutputsGuard to((flags & kToPrinter) != 0, (flags & kToFile) != 0);
  // Names are reported with the folder as the pattern gave it.
  std::u16string given;
  if (!Regs.sp->Is(kFlagNullKind)) {
    ValueCoerceToString(*Regs.sp);
    given = std::u16string(Regs.sp->View());
  }
  VmDrop();
  while (!given.empty() && given.back() == u' ') given.pop_back();
  const std::optional<std::u16string> pattern =
      GetFileNameArgument(given.empty() ? nullptr : &given, kCoverageKind, 0, 20589);
  if (!pattern || pattern->empty()) return;
  std::u16string folder = given.empty() ? *pattern : given;
  folder.resize(GetFileNamePart(folder));
  std::u16string searchFolder = *pattern;
  searchFolder.resize(GetFileNamePart(searchFolder));
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
  CoverageReport report(flags);
  CoverageTotals totals;
  int reported = 0;
  if (!(flags & kAll)) {
    for (const std::u16string& name : MatchingFiles(*pattern)) {
      report.File(folder + name, totals, searchFolder + name);
      ++reported;
    }
  } else {
    std::vector<std::u16string> list;
    size_t length = 0;
    auto add = [&](const std::u16string& name) {
      for (const std::u16string& listed : list)
        if (UpperAscii(listed) == UpperAscii(name)) return;
      if (length + name.size() + 1 > kMaxAllList) return;
      length += name.size() + 1;
      list.push_back(name);
    };
    for (std::u16string name : MatchingFiles(*pattern)) {
      const size_t dot = GetFileExtension(name);
      if (dot != std::u16string::npos) name.resize(dot);
      add(name);
    }
    // Goes by index because add appends to the list while it is being walked: each report can
    // bring in the programs its source runs, and they are reported in turn.
    for (size_t i = 0; i < list.size(); ++i) {
      std::u16string shown = folder + list[i], file = searchFolder + list[i];
      if (GetFileExtension(list[i]) == std::u16string::npos) shown += u".cov", file += u".cov";
      const std::u16string extension = report.File(shown, totals, file);
      ++reported;
      std::u16string source = file;
      source.resize(GetFileExtension(source));
      for (const std::u16string& program : CalledPrograms(source + u"." + extension)) {
        const std::u16string cov = CoverageFileName(UpperAscii(program));
        // A called program is followed only if it has a coverage file in the search folder, as
        // File raises an error for one it cannot open.
        if (FileExists(searchFolder + cov)) add(cov);
      }
    }
  }
  if ((flags & kAll) || reported > 1) {
    report.Line(FormatToText(ResourceString(31001), {totals.executed, totals.all}));
    report.Percentage(31003, totals.executed, totals.all);
  }
  to.Close();
}

}  // namespace

// A source extension is replaced by .cov, while another extension has its last letter changed to
// V: "main.prg" gives "main.cov" and "main.app" gives "main.apV". A dot before the last separator
// belongs to a folder, so "c:\v1.0\main" becomes "c:\v1.0\main.cov".
std::u16string CoverageFileName(std::u16string_view file) {
  std::u16string name(file);
  const size_t cut = name.find_last_of(u"\\/:");
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos || (cut != std::u16string::npos && dot < cut)) return name + u".cov";
  std::u16string ext = name.substr(dot);
  for (char16_t& c : ext) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
  if (ext == u".PRG" || ext == u".PRO") return name.substr(0, dot) + u".cov";
  name.back() = u'V';
  return name;
}

void CoverageProgramLoaded(CodeBlockSlot* table, uint16_t blocks, std::u16string_view objectFile, int count) {
  if (!table || count <= 0) return;
  CountedProgram& p = Counted()[table];
  p.blocks = blocks;
  p.objectFile = std::u16string(objectFile);
  p.counters.assign(static_cast<size_t>(count), Counter{});
}

void CoverageProgramUnloaded(CodeBlockSlot* table) {
  auto it = Counted().find(table);
  if (it == Counted().end()) return;
  // The entry leaves the map before the save, so an error raised there cannot leave a key for an
  // unloaded table. The table itself must still be usable, since FillLines reads its blocks.
  CountedProgram program = std::move(it->second);
  Counted().erase(it);
  SaveCoverage(table, program);
}

// Counts the counter instructions right after the current one as if they had run, and returns how
// many 16-bit words they take up. The first opcode is looked for before the second, so a pair in
// that order is taken whole; either may be absent.
unsigned CountSkippedCounters() {
  if (!Regs.pc) return 0;
  const uint16_t* at = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  const auto* end = reinterpret_cast<const uint16_t*>(Interp().endOfCode);
  unsigned words = 0;
  for (const unsigned op : {unsigned(OP_COVERAGE_COUNT_1), unsigned(OP_COVERAGE_COUNT_2)}) {
    const unsigned length = OpcodeInfoTable[op].length;
    if (!end || at + length > end || *at != op) continue;
    Count(op == OP_COVERAGE_COUNT_1, at[1]);
    words += length;
    at += length;
  }
  return words;
}

void SaveAllCoverage() {
  // The table loses its const because FillLines may load blocks into it. An error in one save ends
  // the loop, and the programs after it keep their counts for a later save.
  for (auto& [table, program] : Counted()) SaveCoverage(const_cast<CodeBlockSlot*>(table), program);
}

void RegisterCoverageHandlers() {
  RegisterOpcodeHandler(OP_COVERAGE_COUNT_1, OpCountFirst);
  RegisterOpcodeHandler(OP_COVERAGE_COUNT_2, OpCountSecond);
  RegisterOpcodeHandler(OP_DISPLAY_COVERAGE, OpDisplayCoverage);
}

}  // namespace vorn
