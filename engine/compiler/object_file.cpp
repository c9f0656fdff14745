// Compiled program file writer.
//
// File layout (integers little-endian, characters UTF-16LE):
//
//   offset      size     meaning
//   0           51       fixed header (below)
//   51          12 x B   code block entries, block k at 51 + 12k
//   51 + 12B    ...      unused entry slots: while the file is written the
//                        header region is 1539 bytes (124 entries); when B is
//                        at most 16 it is cut to 51 + 12B at the end
//   H           69       zero bytes (H = header size, field at 14)
//   H + 69      34       built-in function bitmap: bit n (byte n >> 3,
//                        bit n & 7) set when the code calls built-in n
//   H + 103     ...      code block data, in the order the blocks were completed
//   ...         ...      procedure directory and its name texts
//
// Fixed header:
//   0   u16  magic 0x163A
//   2   u16  format version 171
//   4   u16  number of code blocks B
//   6   u16  number of procedure directory entries D
//   8   u16  size of the directory's name texts, characters (0 when D is 0)
//   10  u32  file offset of the directory (0 when D is 0)
//   14  u32  header size H: 1539, or 51 + 12B after the cut
//   18  u16  coverage word: 0 without coverage, else coverage points + 1
//   20  u32  1 when the directory fits in the free room of the last block
//   24  u32  value given by the writer's caller (0)
//   28  u32  1
//   32  19   zero
//
// Code block entry (12 bytes):
//   0   u16  code length, bytes
//   2   u16  literal area length, bytes
//   4   u16  number of name fix-ups
//   6   u16  size of the fix-up name texts, characters
//   8   u32  file offset of the block's data
//
// Block data: the code, then the literal area exactly as it lies at the end
// of the block in memory, then (only when there are fix-ups) the fix-ups and
// their name texts. Every operand that holds a name id is stored as a link:
// the fix-up names the last operand that refers to the name, that operand
// holds the offset of the previous one, and so on; the first holds 0xFFFF.
//
// Name fix-up (4 bytes):
//   0   u16  offset of the name's text in the block's text area, characters
//   2   u16  byte offset in the code of the last operand naming it
// Texts: upper-cased, zero-terminated, in the order of the fix-ups.
//
// Procedure directory entry (22 bytes), D entries followed by their texts:
//   0   u8   code block in which the routine starts
//   1   u8   kind: 1 FUNCTION or class constructor, 2 PROCEDURE
//   2   u16  position of the routine's first instruction in that block
//   4   16   reserved (zero)
//   20  u16  offset of the routine's name text in the directory's text
//            area, characters (a name id once loaded)
#include "engine/compiler/object_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "host/os/paths.h"
#include "engine/services/output.h"
#include "platform/file_kinds.h"

namespace vorn {

namespace {

constexpr size_t kMoveChunk = 4080;

void Put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
  Put16(at, v & 0xFFFF);
  Put16(at + 2, v >> 16);
}
uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t Get32(const uint8_t* at) { return Get16(at) | uint32_t(Get16(at + 2)) << 16; }

struct Writer {
  ObjectFileStream file;
  std::u16string sourceName;
  std::vector<uint8_t> header;  // the 1539-byte header region as it will be written
  uint32_t position = 0;        // where the next block's data goes
};
Writer& TheWriter() {
  static Writer w;
  return w;
}

// The part of a path after its folders and drive.
std::u16string_view NamePart(std::u16string_view path) {
  size_t cut = path.find_last_of(u"\\/:");
  return cut == path.npos ? path : path.substr(cut + 1);
}

void AppendText(std::vector<uint8_t>& out, const char16_t* text) {
  if (text)
    for (; *text; ++text) {
      out.push_back(static_cast<uint8_t>(*text));
      out.push_back(static_cast<uint8_t>(*text >> 8));
    }
  out.push_back(0);
  out.push_back(0);
}

}  // namespace

// ---- ObjectFileStream

ObjectFileStream::~ObjectFileStream() { Close(); }

bool ObjectFileStream::OpenForRead(std::u16string_view name, FileException* error) {
  Close();
  auto fail = [&](FileCause cause, int osError) {
    if (error) *error = FileException{cause, osError, std::u16string(name)};
    return false;
  };
  // A built application's own file comes from its archive, as an anonymous
  // in-memory file that reads like the disk's; a name with a folder is a
  // disk file.
  if (std::string bytes; name.find_first_of(u"\\/:") == name.npos && ReadArchivedFile(name, bytes)) {
    const int fd = memfd_create("archived", MFD_CLOEXEC);
    if (fd < 0) return fail(FileCauseOfErrno(errno), errno);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        const int e = put < 0 ? errno : ENOSPC;
        ::close(fd);
        return fail(FileCauseOfErrno(e), e);
      }
      done += static_cast<size_t>(put);
    }
    fd_ = fd;
    name_ = std::u16string(name);
    path_.clear();
    return true;
  }
  std::string path = ResolveExistingPath(name);
  if (path.empty()) return fail(FileCause::FileNotFound, ENOENT);
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(FileCause::AccessDenied, EISDIR);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(FileCauseOfErrno(errno), errno);
  fd_ = fd;
  name_ = std::u16string(name);
  path_ = std::move(path);
  return true;
}

bool ObjectFileStream::CreateReplacement(std::u16string_view name, FileException* error) {
  Close();
  auto fail = [&](FileCause cause, int osError) {
    if (error) *error = FileException{cause, osError, std::u16string(name)};
    return false;
  };
  std::string target = ResolvePathForCreate(name);
  if (target.empty()) return fail(FileCause::BadPath, ENOENT);
  std::string path = target + ".XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    return fail(e == ENOENT ? FileCause::BadPath : FileCauseOfErrno(e), e);
  }
  // The permissions a plain create gives a file.
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(fd, 0666 & ~mask) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(path.c_str());
    return fail(FileCauseOfErrno(e), e);
  }
  fd_ = fd;
  name_ = std::u16string(name);
  path_ = std::move(path);
  target_ = std::move(target);
  return true;
}

bool ObjectFileStream::InstallReplacement(FileException* error) {
  Close();
  if (target_.empty()) return true;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    ::unlink(path_.c_str());
    target_.clear();
    if (error) *error = FileException{FileCauseOfErrno(e), e, name_};
    return false;
  }
  path_ = std::move(target_);
  target_.clear();
  return true;
}

void ObjectFileStream::DiscardReplacement() {
  Close();
  if (target_.empty()) return;
  ::unlink(path_.c_str());
  target_.clear();
}

void ObjectFileStream::Fail(int osError) {
  FileException e{FileCauseOfErrno(osError), osError, name_};
  // A replacement that cannot be written goes (a full disk leaves no
  // half-written file beside the old one).
  DiscardReplacement();
  Close();
  RaiseFileException(e, 0);
}

size_t ObjectFileStream::ReadAt(uint64_t offset, void* into, size_t n) {
  size_t done = 0;
  auto* p = static_cast<uint8_t*>(into);
  while (done < n) {
    ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return done;
}

void ObjectFileStream::WriteAt(uint64_t offset, const void* bytes, size_t n) {
  size_t done = 0;
  auto* p = static_cast<const uint8_t*>(bytes);
  while (done < n) {
    ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (r == 0) Fail(ENOSPC);
    done += static_cast<size_t>(r);
  }
}

uint64_t ObjectFileStream::Size() {
  struct stat st;
  if (fstat(fd_, &st) != 0) Fail(errno);
  return static_cast<uint64_t>(st.st_size);
}

void ObjectFileStream::Truncate(uint64_t size) {
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) Fail(errno);
}

void ObjectFileStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// ---- Names

std::u16string SourceNameOf(std::u16string_view compiledPath) {
  std::u16string compiled(compiledPath);
  const std::u16string_view name = NamePart(compiled);
  const size_t dot = name.rfind(u'.');
  if (dot == name.npos || dot + 1 == name.size() || (name.back() != u'o' && name.back() != u'O')) return compiled;
  const std::u16string folder = compiled.substr(0, compiled.size() - name.size());
  const std::u16string wanted = AsciiUpperText(name);
  // The folder is a name of the system's own (a drive letter, "\").
  const std::string hostFolder = folder.empty() ? std::string(".") : ResolveWindowsPath(folder);
  if (hostFolder.empty()) return compiled;
  // Any name with the same stem and extension minus its last letter maps to
  // this compiled name (r.prn as well as r.prg): a file of a kind that
  // compiles is the source; another is taken only when no such file is there.
  const std::u16string sourceKinds = u";" + AsciiUpperText(CompiledSourceExtensionList()) + u";";
  std::u16string other;
  std::error_code error;
  std::filesystem::directory_iterator entries{std::filesystem::path(hostFolder), error};
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::u16string candidate = FromUtf8(entries->path().filename().string());
    if (candidate.size() != name.size()) continue;
    std::u16string asCompiled = candidate;
    if (MakeCompiledFileName(asCompiled) == 1) continue;  // a compiled file itself
    if (AsciiUpperText(asCompiled) != wanted) continue;
    const std::u16string extension = AsciiUpperText(candidate.substr(dot + 1));
    if (sourceKinds.find(u";" + extension + u";") != std::u16string::npos) return folder + candidate;
    if (other.empty()) other = folder + candidate;
  }
  return other.empty() ? compiled : other;
}

std::u16string CurrentCompileFileName() {
  const CodeGenState& g = CodeGen();
  if (!g.procedureDirectory.empty()) {
    const char16_t* text = NameTableText(g.procedureDirectory.back().nameId);
    if (text) return text;
  }
  return std::u16string(NamePart(TheWriter().sourceName));
}

// ---- Writing

void CreateObjectFile(std::u16string& fileName) {
  Writer& w = TheWriter();
  w.file.Close();
  w.sourceName = fileName;
  w.header.assign(kObjectFullHeaderSize, 0);
  Put32(&w.header[14], kObjectFullHeaderSize);
  Put32(&w.header[28], 1);

  const bool replacesItself = MakeCompiledFileName(fileName) == 1;
  const SetState& set = GetSetState();
  if (replacesItself && set.switches[kSetSafety] && set.switches[kSetConsole] &&
      !ResolveExistingPath(fileName).empty() && !ConfirmOverwrite(fileName, 0))
    throw CEndIntExecException(Resumption::UnwoundToLoop);

  // Written under a name of its own and renamed into place when complete:
  // several processes compiling the same program each run what they wrote,
  // and a reader never meets a file half written.
  FileException error;
  if (!w.file.CreateReplacement(fileName, &error)) RaiseFileException(error, 0);
  Compiler().objectFileName = fileName;

  std::vector<uint8_t> start(kObjectFirstDataOffset, 0);
  std::memcpy(start.data(), w.header.data(), kObjectFullHeaderSize);
  std::memcpy(&start[kObjectFullHeaderSize + kObjectGapSize], Compiler().functionUse, kFunctionBitmapSize);
  w.file.WriteAt(0, start.data(), start.size());
  w.position = kObjectFirstDataOffset;
  SetBlockWriter([](int) { WriteObjectCode(); });
}

bool ObjectFileOpen() { return TheWriter().file.IsOpen(); }

void WriteObjectCode() {
  Writer& w = TheWriter();
  if (!w.file.IsOpen()) return;
  App().InterruptCheck();
  CodeGenState& g = CodeGen();
  const int k = g.blockNumber;
  if (k < 0 || k >= kMaxCodeBlocks) RaiseError(106);
  const uint16_t codeLength = g.position;
  const uint16_t literalLength = g.literalSize;

  // Code with every name operand turned into a chain link, then the literals.
  std::vector<uint8_t> data(size_t(codeLength) + literalLength);
  std::memcpy(data.data(), g.codeStart, codeLength);
  std::memcpy(data.data() + codeLength, g.codeEnd - literalLength, literalLength);
  struct Fixup {
    uint16_t name;
    uint16_t last;
  };
  std::vector<Fixup> fixups;
  auto chain = [&](size_t at) {
    const uint16_t id = Get16(&data[at]);
    for (Fixup& f : fixups)
      if (f.name == id) {
        Put16(&data[at], f.last);
        f.last = static_cast<uint16_t>(at);
        return;
      }
    if (fixups.size() == kMaxNamesPerBlock) RaiseError(318);
    fixups.push_back({id, static_cast<uint16_t>(at)});
    Put16(&data[at], 0xFFFF);
  };
  for (size_t at = 0; at + 2 <= codeLength;) {
    const OpcodeInfo& info = GetOpcodeInfo(Get16(&data[at]));
    const size_t next = at + 2 * size_t(info.Length());
    if (next > codeLength) break;
    if (info.HasName()) chain(at + 2);
    if (info.HasTwoNames()) chain(at + 4);
    at = next;
  }

  std::vector<uint8_t> texts;
  std::vector<uint8_t> links;
  for (const Fixup& f : fixups) {
    uint8_t link[4];
    Put16(link, static_cast<uint32_t>(texts.size() / 2));
    Put16(link + 2, f.last);
    links.insert(links.end(), link, link + 4);
    AppendText(texts, NameTableText(f.name));
  }
  data.insert(data.end(), links.begin(), links.end());
  data.insert(data.end(), texts.begin(), texts.end());

  uint8_t* entry = &w.header[kObjectFixedHeaderSize + kObjectBlockEntrySize * k];
  Put16(entry, codeLength);
  Put16(entry + 2, literalLength);
  Put16(entry + 4, static_cast<uint32_t>(fixups.size()));
  Put16(entry + 6, static_cast<uint32_t>(texts.size() / 2));
  Put32(entry + 8, w.position);
  if (g.blockTable.size() <= size_t(k)) g.blockTable.resize(k + 1);
  CodeBlockSlot& slot = g.blockTable[k];
  slot.code = reinterpret_cast<uint8_t*>(uintptr_t(w.position));
  slot.size = static_cast<uint16_t>(g.capacity);
  slot.codeBytes = codeLength;
  slot.literalLength = literalLength;
  slot.blockNumber = static_cast<uint8_t>(k);

  w.file.WriteAt(kObjectFixedHeaderSize + kObjectBlockEntrySize * k, entry, kObjectBlockEntrySize);
  w.file.WriteAt(w.position, data.data(), data.size());
  w.position += static_cast<uint32_t>(data.size());
}

void WriteObjectNameTable(uint32_t directoryInLastBlock, uint32_t value) {
  Writer& w = TheWriter();
  if (!w.file.IsOpen()) return;
  WriteObjectCode();
  if (!w.file.IsOpen()) return;
  CodeGenState& g = CodeGen();
  const uint32_t blocks = static_cast<uint32_t>(g.blockNumber + 1);
  const uint32_t cut = blocks <= 16 ? (kMaxCodeBlocks - blocks) * kObjectBlockEntrySize : 0;

  // The directory: entries with text offsets in place of name ids, then the texts.
  const auto& directory = g.procedureDirectory;
  uint32_t directoryOffset = 0, textChars = 0;
  if (!directory.empty()) {
    std::vector<uint8_t> entries(directory.size() * kDirectoryEntrySize, 0);
    std::vector<uint8_t> texts;
    for (size_t i = 0; i < directory.size(); ++i) {
      uint8_t* e = &entries[i * kDirectoryEntrySize];
      e[0] = directory[i].block;
      e[1] = directory[i].kind;
      Put16(e + 2, directory[i].position);
      Put16(e + 20, static_cast<uint32_t>(texts.size() / 2));
      AppendText(texts, NameTableText(directory[i].nameId));
    }
    directoryOffset = w.position;
    textChars = static_cast<uint32_t>(texts.size() / 2);
    w.file.WriteAt(w.position, entries.data(), entries.size());
    w.file.WriteAt(w.position + entries.size(), texts.data(), texts.size());
    w.position += static_cast<uint32_t>(entries.size() + texts.size());
  }

  uint8_t* h = w.header.data();
  const CompilerState& c = Compiler();
  Put16(h + 0, kObjectFileMagic);
  Put16(h + 2, kObjectFileVersion);
  Put16(h + 4, blocks);
  Put16(h + 6, static_cast<uint32_t>(directory.size()));
  Put16(h + 8, textChars);
  Put32(h + 10, directory.empty() ? 0 : directoryOffset - cut);
  Put32(h + 14, kObjectFullHeaderSize - cut);
  Put16(h + 18, GetSetState().switches[kSwitchCoverage] ? static_cast<uint32_t>(c.coverageCounter + 1) : 0);
  Put32(h + 20, directoryInLastBlock);
  Put32(h + 24, value);
  Put32(h + 28, 1);
  for (uint32_t k = 0; k < blocks; ++k) {
    uint8_t* entry = h + kObjectFixedHeaderSize + kObjectBlockEntrySize * k;
    Put32(entry + 8, Get32(entry + 8) - cut);
    if (k < g.blockTable.size())
      g.blockTable[k].code = reinterpret_cast<uint8_t*>(uintptr_t(Get32(entry + 8)));
  }

  std::vector<uint8_t> gap(kObjectGapSize + kFunctionBitmapSize, 0);
  std::memcpy(&gap[kObjectGapSize], c.functionUse, kFunctionBitmapSize);
  w.file.WriteAt(kObjectFullHeaderSize, gap.data(), gap.size());

  if (cut) {
    const uint32_t headerSize = kObjectFullHeaderSize - cut;
    w.file.WriteAt(0, h, headerSize);
    std::vector<uint8_t> chunk(kMoveChunk);
    for (uint32_t from = kObjectFullHeaderSize; from < w.position;) {
      const size_t n = std::min<size_t>(kMoveChunk, w.position - from);
      if (w.file.ReadAt(from, chunk.data(), n) != n) RaiseErrorArg(29, w.file.Name());
      w.file.WriteAt(from - cut, chunk.data(), n);
      from += static_cast<uint32_t>(n);
    }
    // The moved tail would repeat older bytes: the file ends where its content does.
    w.file.Truncate(w.position - cut);
    w.position -= cut;
  } else {
    w.file.WriteAt(0, h, kObjectFullHeaderSize);
  }
  FileException error;
  if (!w.file.InstallReplacement(&error)) RaiseFileException(error, 0);
  ReleaseCodeBufferMemory();
}

void AbandonObjectFile() {
  Writer& w = TheWriter();
  if (!w.file.IsOpen()) return;
  const std::string target = w.file.TargetPath();
  w.file.DiscardReplacement();
  // A failed compile leaves no compiled file: an older one would otherwise
  // run in its place where the source is not looked at (SET DEVELOPMENT
  // OFF). A source that is its own compiled name stays as it is.
  if (!target.empty() && target != ResolveExistingPath(w.sourceName)) ::unlink(target.c_str());
}

// ---- Patches of blocks already written

uint32_t WrittenBlockOffset(int block) {
  const CodeGenState& g = CodeGen();
  if (block < 0 || size_t(block) >= g.blockTable.size()) return 0;
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g.blockTable[block].code));
}

void ReadObjectFileBytes(uint32_t offset, uint8_t* into, size_t n) {
  Writer& w = TheWriter();
  if (!w.file.IsOpen() || w.file.ReadAt(offset, into, n) != n)
    RaiseFileNameError(FileErrorToRuntimeError(FileCause::EndOfFile, 0), Compiler().objectFileName);
}

void WriteObjectFileBytes(uint32_t offset, const uint8_t* bytes, size_t n) {
  Writer& w = TheWriter();
  if (!w.file.IsOpen())
    RaiseFileNameError(FileErrorToRuntimeError(FileCause::Generic, 0), Compiler().objectFileName);
  w.file.WriteAt(offset, bytes, n);
}

}  // namespace vorn
