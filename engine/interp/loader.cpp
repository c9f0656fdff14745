// The compiled program loader. The file format is documented beside its
// writer (engine/compiler/object_file.cpp). A block is checked as a whole
// before it is handed out: every instruction is an opcode whose length ends
// inside the code, the last one ends the code (a return, a jump, the end of
// the program or the switch to the next block), name operands are reached
// exactly once by the fix-up chains, literal operands name a cell of the
// literal area, code positions land on an instruction, far jumps and
// directory entries name an existing block and an instruction start in its
// code.
#include "engine/interp/loader.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/coverage.h"
#include "engine/interp/errors.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/services/memory_blocks.h"
#include "platform/file_kinds.h"

namespace vorn {

namespace {

constexpr uint16_t kCodeMemoryKind = 6;  // the code buffers' block kind
constexpr uint16_t kEndOfChain = 0xFFFF;
constexpr size_t kMaxProgramNameLength = 66;

// Damage found in the file; reported as error 17 by the entry points.
struct DamagedFile {};
// A loop's closing jump: the bytes from it to the loop's end.
constexpr uint16_t kLoopCloseBytes = 8;
[[noreturn]] void Damaged() { throw DamagedFile{}; }

uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t Get32(const uint8_t* at) { return Get16(at) | uint32_t(Get16(at + 2)) << 16; }
void Put16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

struct BlockEntry {
  uint16_t codeLength, literalLength, fixups, textChars;
  uint32_t offset;
};

struct Reader {
  ObjectFileStream file;
  uint64_t size = 0;
  void Read(uint64_t offset, void* into, size_t n) {
    if (offset > size || n > size - offset) Damaged();
    if (file.ReadAt(offset, into, n) != n) Damaged();
  }
};

struct Header {
  std::vector<uint8_t> bytes;  // 51 + 12 x B bytes (at least 63)
  uint16_t Blocks() const { return Get16(&bytes[4]); }
  uint16_t DirectoryCount() const { return Get16(&bytes[6]); }
  uint16_t DirectoryTextChars() const { return Get16(&bytes[8]); }
  uint32_t DirectoryOffset() const { return Get32(&bytes[10]); }
  uint16_t CoverageWord() const { return Get16(&bytes[18]); }
  bool DirectoryInLastBlock() const { return Get32(&bytes[20]) != 0; }
  BlockEntry Entry(unsigned k) const {
    const uint8_t* e = &bytes[kObjectFixedHeaderSize + kObjectBlockEntrySize * k];
    return {Get16(e), Get16(e + 2), Get16(e + 4), Get16(e + 6), Get32(e + 8)};
  }
};

Header ReadHeader(Reader& r, bool check) {
  Header h;
  const size_t first = kObjectFixedHeaderSize + kObjectBlockEntrySize;
  h.bytes.assign(first, 0);
  if (r.file.ReadAt(0, h.bytes.data(), first) != first) Damaged();
  if (check && (Get16(&h.bytes[0]) != kObjectFileMagic || Get16(&h.bytes[2]) != kObjectFileVersion)) Damaged();
  const unsigned blocks = h.Blocks();
  if (blocks > unsigned(kMaxCodeBlocks)) Damaged();
  if (blocks > 1) {
    h.bytes.resize(kObjectFixedHeaderSize + kObjectBlockEntrySize * blocks);
    r.Read(0, h.bytes.data(), h.bytes.size());
  }
  return h;
}

// A block entry must describe a non-empty block that fits its memory, with
// all of its data inside the file after the header.
void CheckEntry(const Header& h, unsigned k, uint64_t fileSize) {
  const BlockEntry e = h.Entry(k);
  if (e.codeLength == 0 || e.codeLength % 2 || size_t(e.codeLength) + e.literalLength > kObjectBlockCapacity) Damaged();
  const uint64_t end = uint64_t(e.offset) + e.codeLength + e.literalLength + 4 * uint64_t(e.fixups) + 2 * uint64_t(e.textChars);
  const uint64_t dataStart = kObjectFixedHeaderSize + kObjectBlockEntrySize * uint64_t(h.Blocks()) + kObjectGapSize + kFunctionBitmapSize;
  if (e.offset < dataStart || end > fileSize) Damaged();
}

// Characters of a text area, read little-endian.
std::vector<char16_t> ReadTexts(Reader& r, uint64_t offset, size_t chars) {
  std::vector<uint8_t> raw(2 * chars);
  r.Read(offset, raw.data(), raw.size());
  std::vector<char16_t> texts(chars);
  for (size_t i = 0; i < chars; ++i) texts[i] = static_cast<char16_t>(Get16(&raw[2 * i]));
  return texts;
}

// The name id of the zero-terminated text at `at` of a text area.
uint16_t InternText(const std::vector<char16_t>& texts, size_t at) {
  if (at >= texts.size()) Damaged();
  size_t end = at;
  while (end < texts.size() && texts[end]) ++end;
  if (end == texts.size()) Damaged();
  return NameTableIntern(texts.data() + at, end - at);
}

// Kinds a literal cell of a compiled file may hold: plain values and nulls,
// nothing that carries a pointer.
bool IsStorableLiteral(uint8_t type) {
  return (type >= kTypeInteger && type <= kTypeDateTime) || (type >= kTypeNullInteger && type <= kTypeNullObject);
}

// Checks the literal area (cells from index 20 downward, string characters
// below their cell) and answers which indexes start a cell.
std::vector<uint8_t> CheckLiterals(const uint8_t* end, uint16_t literalLength) {
  std::vector<uint8_t> cellAt(size_t(literalLength) + 1, 0);
  uint64_t index = kStoredCellSize;
  while (index <= literalLength) {
    const uint8_t* cell = end - index;
    const uint8_t type = cell[16];
    if (!IsStorableLiteral(type)) Damaged();
    cellAt[index] = 1;
    const uint64_t textBytes = 2 * uint64_t(Get32(cell + 4)) + 2;
    if ((type == kTypeString || type == kTypeNullString) && index + textBytes > literalLength) Damaged();
    index += kStoredCellSize + (type == kTypeString ? textBytes : 0);
  }
  if (index != uint64_t(literalLength) + kStoredCellSize) Damaged();
  return cellAt;
}

// Marks the code words that start an instruction; every instruction must be
// an opcode whose length ends inside the code, and the last one must end the
// code, so that the dispatch never runs past it into the literals.
std::vector<uint8_t> InstructionStarts(const uint8_t* code, size_t codeLength) {
  std::vector<uint8_t> startAt(codeLength / 2, 0);
  unsigned last = OP_NOP;
  for (size_t at = 0; at < codeLength;) {
    const unsigned op = Get16(code + at);
    if (!IsOpcode(op)) Damaged();
    const OpcodeInfo& info = OpcodeInfoTable[op];
    const size_t next = at + 2 * size_t(info.Length());
    if (info.Length() == 0 || next > codeLength) Damaged();
    startAt[at / 2] = 1;
    last = op;
    at = next;
  }
  if (!EndsCode(last)) Damaged();
  return startAt;
}

// The instruction starts of the file's blocks, each read once when a far
// position or a directory entry points into it, so that no code position
// lands inside an instruction's operands.
class BlockStarts {
 public:
  BlockStarts(Reader& r, const Header& h) : r_(r), h_(h) {}
  void Seed(unsigned k, std::vector<uint8_t> starts) { starts_[k] = std::move(starts); }
  bool IsStart(unsigned k, uint16_t position) {
    auto it = starts_.find(k);
    if (it == starts_.end()) {
      CheckEntry(h_, k, r_.size);
      const BlockEntry e = h_.Entry(k);
      std::vector<uint8_t> code(e.codeLength);
      r_.Read(e.offset, code.data(), code.size());
      it = starts_.emplace(k, InstructionStarts(code.data(), code.size())).first;
    }
    return !(position & 1) && size_t(position / 2) < it->second.size() && it->second[position / 2];
  }

 private:
  Reader& r_;
  const Header& h_;
  std::map<unsigned, std::vector<uint8_t>> starts_;
};

// Checks the instructions of block k; marks in `nameAt` (one byte per code
// word) the words that hold name operands.
void CheckCode(Reader& r, const uint8_t* code, unsigned k, const Header& h, std::vector<uint8_t>& nameAt) {
  const BlockEntry e = h.Entry(k);
  const size_t words = e.codeLength / 2;
  const std::vector<uint8_t> startAt = InstructionStarts(code, e.codeLength);
  nameAt.assign(words, 0);
  for (size_t at = 0; at < e.codeLength;) {
    const OpcodeInfo& info = OpcodeInfoTable[Get16(code + at)];
    if (info.HasName()) nameAt[at / 2 + 1] = 1;
    if (info.HasTwoNames() && info.Length() > 2) nameAt[at / 2 + 2] = 1;
    at += 2 * size_t(info.Length());
  }
  BlockStarts blockStarts(r, h);
  blockStarts.Seed(k, startAt);

  const uint8_t* end = code + kObjectBlockCapacity;
  const std::vector<uint8_t> cellAt = CheckLiterals(end, e.literalLength);
  for (size_t at = 0; at < e.codeLength;) {
    const OpcodeInfo& info = OpcodeInfoTable[Get16(code + at)];
    auto word = [&](unsigned w) -> uint16_t {
      if (w == 0 || w >= info.Length()) Damaged();
      return Get16(code + at + 2 * w);
    };
    if (info.HasLiteral()) {
      const uint16_t index = word(info.LiteralWord());
      if (index > e.literalLength || !cellAt[index]) Damaged();
    }
    const unsigned op = Get16(code + at);
    if (info.HasCodePosition()) {
      const uint16_t position = word(info.CodePositionWord());
      if (position >= e.codeLength || (position & 1) || !startAt[position / 2]) Damaged();
      // LOOP goes on at the loop's closing jump, just before its end.
      if (op == OP_LOOP_BEGIN && position != 0 && (position < kLoopCloseBytes || !startAt[(position - kLoopCloseBytes) / 2]))
        Damaged();
    }
    if (info.HasFarPosition()) {
      const uint16_t block = word(FarBlockIndexWord(op));
      if (block >= h.Blocks()) Damaged();
      if (FarBlockIndexWord(op) != 1) {
        const uint16_t position = word(1);
        if (position >= h.Entry(block).codeLength || !blockStarts.IsStart(block, position)) Damaged();
        if (op == OP_LOOP_BEGIN_FAR &&
            (position < kLoopCloseBytes || !blockStarts.IsStart(block, position - kLoopCloseBytes)))
          Damaged();
      }
    }
    at += 2 * size_t(info.Length());
  }
}

// Tells the code-block entry that its memory is being dropped.
void CodeMemoryDropped(void* data) {
  auto* slot = static_cast<CodeBlockSlot*>(MemBlockHeaderOf(data)->link);
  if (slot && slot->code == data) {
    slot->code = nullptr;
    slot->loaded = 0;
    slot->useCount = 0;
  }
}

// Releases a block's memory without telling its entry again.
void ReleaseCodeMemory(CodeBlockSlot& slot) {
  if (!slot.loaded || !slot.code) return;
  MemoryBlockHeader* mh = MemBlockHeaderOf(slot.code);
  mh->owner = nullptr;
  mh->link = nullptr;
  MemBlockRelease(slot.code);
  slot.code = nullptr;
  slot.loaded = 0;
}

// Owns a block's memory until it is handed to its entry.
struct CodeMemory {
  uint8_t* data = nullptr;
  ~CodeMemory() {
    if (data) MemBlockRelease(data);
  }
};

// Reads, checks and (when resolving) links block k; fills `slot`.
void LoadBlock(Reader& r, const Header& h, unsigned k, bool resolve, CodeBlockSlot& slot) {
  CheckEntry(h, k, r.size);
  const BlockEntry e = h.Entry(k);
  CodeMemory memory;
  memory.data = static_cast<uint8_t*>(MemBlockAlloc(kObjectBlockCapacity, kCodeMemoryKind));
  uint8_t* code = memory.data;
  r.Read(e.offset, code, e.codeLength);
  r.Read(uint64_t(e.offset) + e.codeLength, code + kObjectBlockCapacity - e.literalLength, e.literalLength);
  std::vector<uint8_t> nameAt;
  CheckCode(r, code, k, h, nameAt);

  if (resolve) {
    const uint64_t fixupsAt = uint64_t(e.offset) + e.codeLength + e.literalLength;
    std::vector<uint8_t> fixups(4 * size_t(e.fixups));
    r.Read(fixupsAt, fixups.data(), fixups.size());
    const std::vector<char16_t> texts = ReadTexts(r, fixupsAt + fixups.size(), e.textChars);
    for (size_t i = 0; i < e.fixups; ++i) {
      const uint16_t id = InternText(texts, Get16(&fixups[4 * i]));
      // Each link names the previous operand of the chain, the first holds 0xFFFF.
      for (uint16_t at = Get16(&fixups[4 * i + 2]); at != kEndOfChain;) {
        if (at >= e.codeLength || (at & 1) || nameAt[at / 2] != 1) Damaged();
        nameAt[at / 2] = 2;
        const uint16_t previous = Get16(code + at);
        Put16(code + at, id);
        at = previous;
      }
    }
    for (uint8_t mark : nameAt)
      if (mark == 1) Damaged();  // a name operand that no chain reached
    // Literal cells keep no pointer (their texts are found from the cell's
    // position), so the literal area needs no fix-up.
  }

  slot.code = memory.data;
  memory.data = nullptr;
  ++CodeBlockLoads;
  slot.size = kObjectBlockCapacity;
  slot.codeBytes = e.codeLength;
  slot.literalLength = e.literalLength;
  slot.loaded = 1;
  slot.blockNumber = static_cast<uint8_t>(k);
  if (slot.useCount == 0) slot.useCount = 1;
  MemoryBlockHeader* mh = MemBlockHeaderOf(slot.code);
  mh->link = &slot;
  mh->owner = CodeMemoryDropped;
}

// A program made by a whole-program load.
struct LoadedProgram {
  std::u16string sourceFile;
  std::vector<CodeBlockSlot> blocks;
  std::vector<ProcedureRecord> records;  // the program's own record first
  bool locked = false;
  ~LoadedProgram() {
    for (CodeBlockSlot& slot : blocks) ReleaseCodeMemory(slot);
  }
};
std::vector<std::unique_ptr<LoadedProgram>>& Programs() {
  static std::vector<std::unique_ptr<LoadedProgram>> programs;
  return programs;
}

uint16_t ProgramNameId(std::u16string_view fileName) {
  const size_t cut = fileName.find_last_of(u"\\/:");
  std::u16string_view name = cut == fileName.npos ? fileName : fileName.substr(cut + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != name.npos) name = name.substr(0, dot);
  if (name.size() > kMaxProgramNameLength) name = name.substr(0, kMaxProgramNameLength);
  return NameTableIntern(name.data(), name.size());
}

void LoadDirectory(Reader& r, const Header& h, LoadedProgram& p) {
  const unsigned count = h.DirectoryCount();
  if (count > unsigned(kMaxProcedures)) Damaged();
  p.records.assign(count + 1, ProcedureRecord{});
  if (count == 0) return;
  std::vector<uint8_t> entries(size_t(count) * kDirectoryEntrySize);
  r.Read(h.DirectoryOffset(), entries.data(), entries.size());
  const std::vector<char16_t> texts =
      ReadTexts(r, uint64_t(h.DirectoryOffset()) + entries.size(), h.DirectoryTextChars());
  BlockStarts blockStarts(r, h);
  for (unsigned i = 0; i < count; ++i) {
    const uint8_t* e = &entries[size_t(i) * kDirectoryEntrySize];
    ProcedureRecord& rec = p.records[i + 1];
    rec.block = e[0];
    rec.defined = e[1];
    rec.offset = Get16(e + 2);
    if (rec.block >= h.Blocks() || rec.offset >= h.Entry(rec.block).codeLength ||
        !blockStarts.IsStart(rec.block, rec.offset))
      Damaged();
    rec.name = InternText(texts, Get16(e + 20));
  }
}

int Fail(unsigned n, const std::u16string& name) {
  ObjectLoader().lastError = n;
  RaiseErrorArg(n, name);
  return kObjectLoadFailed;  // a warning returned: the load still fails
}

bool IsClassMemberName(std::u16string_view name) {
  const size_t colon = name.find(u':');
  return colon != name.npos && colon + 1 < name.size() && name[colon + 1] == u':';
}

void OpenCompiled(Reader& r, std::u16string& name) {
  MakeCompiledFileName(name);
  ObjectLoader().lastError = 0;
  FileException error;
  if (!r.file.OpenForRead(name, &error)) {
    ObjectLoader().lastError = FileErrorToRuntimeError(error.cause, 0);
    RaiseFileException(error, 0);
  }
  r.size = r.file.Size();
}

// The running program cannot go on without its block: a failed reload never
// returns, even after the warning that the load reported.
void ReloadBlock(CodeBlockSlot& slot, const char16_t* sourceFile) {
  if (sourceFile && LoadObjectBlock(slot, sourceFile, true) == kObjectLoaded && slot.loaded) return;
  const std::u16string name = sourceFile ? sourceFile : u"";
  ThrowRuntimeError(185, name);
}

int LoadProgram(Reader& r, int mode, std::u16string_view fileName, bool resolve) {
  const Header h = ReadHeader(r, true);
  const unsigned blocks = h.Blocks();
  if (blocks == 0) Damaged();
  for (unsigned k = 0; k < blocks; ++k) CheckEntry(h, k, r.size);
  auto p = std::make_unique<LoadedProgram>();
  p->sourceFile = std::u16string(fileName);
  p->blocks.assign(blocks, CodeBlockSlot{});
  for (unsigned k = 0; k < blocks; ++k) {
    p->blocks[k].discardable = 1;
    p->blocks[k].blockNumber = static_cast<uint8_t>(k);
  }
  const unsigned last = blocks - 1;
  const bool withDirectoryBlock = h.DirectoryInLastBlock();
  if (mode == kLoadWholeProgram) {
    LoadBlock(r, h, 0, resolve, p->blocks[0]);
    if (withDirectoryBlock && last > 0) LoadBlock(r, h, last, resolve, p->blocks[last]);
  } else if (withDirectoryBlock) {
    LoadBlock(r, h, last, resolve, p->blocks[last]);
  }
  LoadDirectory(r, h, *p);
  r.file.Close();

  ObjectLoaderState& state = ObjectLoader();
  state.coverageCount = int(h.CoverageWord()) - 1;
  if (h.CoverageWord() == 0 && GetSetState().switches[kSwitchCoverage]) RaiseError(203);

  ProcedureRecord& program = p->records[0];
  program.block = static_cast<uint8_t>(last);
  program.defined = 0;
  program.offset = h.DirectoryCount();
  program.name = ProgramNameId(fileName);
  for (ProcedureRecord& rec : p->records) {
    rec.table = p->blocks.data();
    rec.sourceFile = p->sourceFile.c_str();
  }
  CodeObjectState& co = CurrentCodeObject();
  co.table = p->blocks.data();
  co.count = static_cast<uint16_t>(blocks);
  co.program = &program;
  co.kindWord = h.DirectoryCount();
  co.currentBlockNumber = 0;
  state.directoryCount = h.DirectoryCount();
  state.lastBlockIndex = static_cast<int>(last);
  state.currentBlockIndex = mode == kLoadWholeProgram ? 0 : static_cast<int>(last);
  // Earlier copies of the file that nothing runs or holds give way to it.
  std::vector<ProcedureRecord*> replaced;
  for (auto& earlier : Programs())
    if (!earlier->locked && !earlier->records.empty() && earlier->sourceFile == p->sourceFile &&
        !ProgramInUse(&earlier->records[0]))
      replaced.push_back(&earlier->records[0]);
  for (ProcedureRecord* old : replaced) {
    try {
      FreeLoadedProgram(old);
    } catch (...) {
      // An older copy whose coverage file cannot be written is gone all the
      // same; the new copy loads.
    }
  }
  LoadedProgram& loaded = *p;
  Programs().push_back(std::move(p));
  CoverageProgramLoaded(loaded.blocks.data(), static_cast<uint16_t>(blocks), loaded.sourceFile,
                        int(h.CoverageWord()) - 1);
  InstallObjectLoader();
  return kObjectLoaded;
}

int LoadOneBlock(Reader& r, const std::u16string& name, CodeBlockSlot& slot, unsigned k, bool resolve) {
  const Header h = ReadHeader(r, false);
  if (k >= h.Blocks()) return Fail(152, name);
  ObjectLoaderState& state = ObjectLoader();
  state.directoryCount = 0;
  state.currentBlockIndex = static_cast<int>(k);
  state.lastBlockIndex = 0;
  if (slot.loaded && slot.code) return kObjectLoaded;
  LoadBlock(r, h, k, resolve, slot);
  return kObjectLoaded;
}

}  // namespace

bool EndsCode(unsigned op) {
  switch (op) {
    case OP_END_OF_PROGRAM:
    case OP_SWITCH_CODE_BLOCK:
    case OP_END_OF_BODY:
    case OP_END_OF_ROUTINE:
    case OP_RETURN:
    case OP_JUMP:
    case OP_JUMP_IN_BLOCK:
    case OP_JUMP_FAR:
      return true;
    default:
      return false;
  }
}

ObjectLoaderState& ObjectLoader() {
  static ObjectLoaderState state;
  return state;
}

void InstallObjectLoader() { SetCodeBlockLoader(ReloadBlock); }

int LoadObjectFile(int blockIndex, std::u16string_view fileName, bool resolve) {
  if (IsClassMemberName(fileName)) return kObjectClassMember;
  std::u16string name(fileName);
  Reader r;
  OpenCompiled(r, name);
  try {
    if (blockIndex < 0) return LoadProgram(r, blockIndex < kLoadWholeProgram ? kLoadDirectoryOnly : kLoadWholeProgram,
                                           fileName, resolve);
    CodeObjectState& co = CurrentCodeObject();
    if (!co.table || unsigned(blockIndex) >= co.count) return Fail(152, name);
    return LoadOneBlock(r, name, co.table[blockIndex], static_cast<unsigned>(blockIndex), resolve);
  } catch (const DamagedFile&) {
    r.file.Close();
    return Fail(17, name);
  }
}

int LoadObjectBlock(CodeBlockSlot& slot, std::u16string_view fileName, bool resolve) {
  if (IsClassMemberName(fileName)) return kObjectClassMember;
  std::u16string name(fileName);
  Reader r;
  OpenCompiled(r, name);
  try {
    return LoadOneBlock(r, name, slot, slot.blockNumber, resolve);
  } catch (const DamagedFile&) {
    r.file.Close();
    return Fail(17, name);
  }
}

void FreeLoadedProgram(ProcedureRecord* program) {
  auto& programs = Programs();
  for (auto it = programs.begin(); it != programs.end(); ++it) {
    LoadedProgram& p = **it;
    if (p.records.empty() || &p.records[0] != program) continue;
    for (size_t i = 1; i < p.records.size(); ++i) {
      ProcedureRecord* rec = &p.records[i];
      NameEntry* e = NameTableEntry(rec->name);
      if (!e) continue;
      auto** link = reinterpret_cast<ProcedureRecord**>(&e->procedure);
      while (*link && *link != rec) link = &(*link)->next;
      if (*link == rec) *link = rec->next;
    }
    CodeObjectState& co = CurrentCodeObject();
    if (co.program == program) co = CodeObjectState{};
    // Nothing points at the program's name once it is gone: neither the
    // interpreter's source file, which a call into the program sets, nor
    // the frames pushed with it since.
    const char16_t* const name = p.sourceFile.c_str();
    for (size_t i = 0; i < FrameStore.size(); ++i)
      if (FrameStore[i].sourceFile == name) FrameStore[i].sourceFile = nullptr;
    if (Interp().sourceFile == name) {
      const CallFrame* running = CurrentFrame();
      Interp().sourceFile = running ? running->sourceFile : nullptr;
    }
    // Its coverage counts are saved; the program goes even when that fails.
    CodeBlockSlot* table = p.blocks.data();
    try {
      CoverageProgramUnloaded(table);
    } catch (...) {
      programs.erase(it);
      throw;
    }
    programs.erase(it);
    return;
  }
}

size_t LoadedProgramCount() { return Programs().size(); }

bool LoadedProgramOfTable(const CodeBlockSlot* table, uint16_t& blocks, uint32_t& procedures) {
  for (const auto& p : Programs()) {
    if (p->blocks.empty() || p->blocks.data() != table || p->records.empty()) continue;
    blocks = static_cast<uint16_t>(p->blocks.size());
    procedures = p->records[0].offset;
    return true;
  }
  return false;
}

bool ProgramInUse(const ProcedureRecord* program) {
  const CodeBlockSlot* table = program ? program->table : nullptr;
  if (!table) return false;
  if (Regs.codeBlockTable == table || Regs.program == program) return true;
  for (size_t i = 0; i < FrameStore.size(); ++i)
    if (FrameStore[i].codeBlockTable == table || FrameStore[i].program == program) return true;
  return false;
}

void LockProgram(ProcedureRecord* program, bool locked) {
  for (auto& p : Programs())
    if (!p->records.empty() && &p->records[0] == program) p->locked = locked;
}

size_t UnloadUnusedPrograms() {
  std::vector<ProcedureRecord*> unused;
  for (auto& p : Programs())
    if (!p->locked && !p->records.empty() && !ProgramInUse(&p->records[0])) unused.push_back(&p->records[0]);
  for (ProcedureRecord* program : unused) FreeLoadedProgram(program);
  return unused.size();
}

// The file-name part of a path, compiled name, upper case.
std::u16string CompiledNamePart(std::u16string_view path) {
  std::u16string name(path);
  MakeCompiledFileName(name);
  const size_t cut = name.find_last_of(u"\\/:");
  if (cut != std::u16string::npos) name.erase(0, cut + 1);
  for (char16_t& c : name)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return name;
}

void UnloadProgramFile(std::u16string_view fileName) {
  // The same file name in another folder goes too: it is only loaded again.
  const std::u16string name = CompiledNamePart(fileName);
  std::vector<ProcedureRecord*> unused;
  for (auto& p : Programs()) {
    if (p->locked || p->records.empty()) continue;
    if (CompiledNamePart(p->sourceFile) == name && !ProgramInUse(&p->records[0])) unused.push_back(&p->records[0]);
  }
  for (ProcedureRecord* program : unused) FreeLoadedProgram(program);
}

bool ReuseLoadedProgram(std::u16string_view fileName) {
  std::u16string name(fileName);
  MakeCompiledFileName(name);
  auto& programs = Programs();
  for (size_t i = programs.size(); i-- > 0;) {
    LoadedProgram& p = *programs[i];
    if (p.locked || p.records.empty() || p.blocks.empty()) continue;
    std::u16string loaded = p.sourceFile;
    MakeCompiledFileName(loaded);
    if (loaded != name || ProgramInUse(&p.records[0])) continue;
    ProcedureRecord& program = p.records[0];
    // Its routines are chained again when it starts.
    UnchainProcedures(&program);
    const unsigned last = static_cast<unsigned>(p.blocks.size() - 1);
    if (!p.blocks[0].loaded || !p.blocks[0].code) {
      if (LoadObjectBlock(p.blocks[0], p.sourceFile, true) != kObjectLoaded || !p.blocks[0].code) return false;
    }
    CodeObjectState& co = CurrentCodeObject();
    co.table = p.blocks.data();
    co.count = static_cast<uint16_t>(p.blocks.size());
    co.program = &program;
    co.kindWord = program.offset;
    co.currentBlockNumber = 0;
    ObjectLoaderState& state = ObjectLoader();
    state.directoryCount = program.offset;
    state.lastBlockIndex = static_cast<int>(last);
    state.currentBlockIndex = 0;
    return true;
  }
  return false;
}

}  // namespace vorn
