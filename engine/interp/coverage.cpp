#include "engine/interp/coverage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/stack.h"
#include "engine/objects/text_stream.h"
#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn {

namespace {

// The file: magic, version, a reserved word, the entry count, the source
// extension (four UTF-16 characters, zero-filled), then 12-byte entries of
// two 32-bit counts and two 16-bit lines; little-endian.
constexpr uint32_t kMagic = 4105, kVersion = 2;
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

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The lines of the counters, from the counter instructions of every block.
void FillLines(CodeBlockSlot* table, CountedProgram& program) {
  for (uint16_t b = 0; b < program.blocks; ++b) {
    CodeBlockSlot& slot = table[b];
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
  for (char16_t c : std::u16string(u"prg\0", 4)) Put16(out, c);
  for (const Counter& c : sums) {
    Put32(out, c.first);
    Put32(out, c.second);
    Put16(out, c.firstLine);
    Put16(out, c.secondLine);
  }
  FILE* file = std::fopen(host.c_str(), "wb");
  const bool written = file && std::fwrite(out.data(), 1, out.size(), file) == out.size();
  const int cause = errno;
  if (file && std::fclose(file) != 0) RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfErrno(errno), 0), name);
  if (!written) RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfErrno(cause), 0), name);
  for (Counter& c : program.counters) c.first = c.second = 0;
}

// 481 entry, line: the first count + 1; 482 the second.
void Count(bool first) {
  auto it = Counted().find(Regs.codeBlockTable);
  if (it == Counted().end()) return;
  const unsigned index = OperandWord(1);
  if (index >= it->second.counters.size()) return;
  Counter& c = it->second.counters[index];
  ++(first ? c.first : c.second);
}

void OpCountFirst() { Count(true); }
void OpCountSecond() { Count(false); }

}  // namespace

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
  CountedProgram program = std::move(it->second);
  Counted().erase(it);
  SaveCoverage(table, program);
}

void SaveAllCoverage() {
  for (auto& [table, program] : Counted()) SaveCoverage(const_cast<CodeBlockSlot*>(table), program);
}

void RegisterCoverageHandlers() {
  RegisterOpcodeHandler(OP_COVERAGE_COUNT_1, OpCountFirst);
  RegisterOpcodeHandler(OP_COVERAGE_COUNT_2, OpCountSecond);
}

}  // namespace vorn
