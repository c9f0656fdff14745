// Compiled program files: the writer that the compiler drives in object-file
// mode (the file is created when a program compile starts, each code block is
// written when the emitter closes it, and the last block, the procedure
// directory and the final header are written when the compile ends), the
// compiled-name rule, and the small binary file object that the writer and
// the loader (engine/interp/loader.h) share. The byte layout is documented
// once, at the top of object_file.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/text_stream.h"

namespace vorn {

constexpr uint16_t kObjectFileMagic = 0x163A;
constexpr uint16_t kObjectFileVersion = 171;
constexpr uint32_t kObjectFixedHeaderSize = 51;
constexpr uint32_t kObjectBlockEntrySize = 12;
constexpr uint32_t kObjectFullHeaderSize = 1539;  // 51 + 124 x 12
constexpr uint32_t kObjectGapSize = 69;
constexpr uint32_t kFunctionBitmapSize = 34;
constexpr uint32_t kObjectFirstDataOffset = 1642;  // before the header is cut
constexpr uint32_t kDirectoryEntrySize = 22;
constexpr int kMaxNamesPerBlock = 512;

// The source file that a compiled file was made from (x.prg for x.pro): a
// file beside it whose compiled name is this one; the name itself when no
// such file exists or it is no compiled name.
std::u16string SourceNameOf(std::u16string_view compiledPath);

// Starts the compiled file of `fileName`, which becomes the compiled name.
// Registers WriteObjectCode as the emitter's block writer.
void CreateObjectFile(std::u16string& fileName);
// Writes the code block the emitter has just completed (CodeGen()'s current
// block). Does nothing while no compiled file is open.
void WriteObjectCode();
// Writes the last block, the procedure directory and the final header, and
// closes the file. `directoryInLastBlock` goes to header offset 20, `value`
// to offset 24.
void WriteObjectNameTable(uint32_t directoryInLastBlock, uint32_t value);
// Closes and deletes an unfinished compiled file (a compile that failed).
void AbandonObjectFile();
bool ObjectFileOpen();
// The routine being compiled, or the source file's name part before the
// first routine; for compiler messages.
std::u16string CurrentCompileFileName();

// For jumps patched in blocks already written: the file offset of block k's
// data, and raw access to the open compiled file.
uint32_t WrittenBlockOffset(int block);
void ReadObjectFileBytes(uint32_t offset, uint8_t* into, size_t n);
void WriteObjectFileBytes(uint32_t offset, const uint8_t* bytes, size_t n);

// A binary file read and written at explicit offsets. Names are found
// regardless of case. I/O failures raise the mapped file error with the
// file's name (after closing it).
class ObjectFileStream {
 public:
  ObjectFileStream() = default;
  ~ObjectFileStream();
  ObjectFileStream(const ObjectFileStream&) = delete;
  ObjectFileStream& operator=(const ObjectFileStream&) = delete;

  bool OpenForRead(std::u16string_view name, FileException* error);
  // Creates a new file under a temporary name in the folder of `name`, that
  // InstallReplacement puts in place of `name` in one step: a reader finds
  // the old file or the finished new one, never one half written, and
  // writers of the same name never write into one another's file. Errors
  // name `name`.
  bool CreateReplacement(std::u16string_view name, FileException* error);
  // Closes the replacement and renames it to its name.
  bool InstallReplacement(FileException* error);
  // Closes and deletes a replacement never installed.
  void DiscardReplacement();
  // The path that the replacement takes (empty for a plain file).
  const std::string& TargetPath() const { return target_; }
  // Bytes read; fewer at the end of the file.
  size_t ReadAt(uint64_t offset, void* into, size_t n);
  void WriteAt(uint64_t offset, const void* bytes, size_t n);
  uint64_t Size();
  void Truncate(uint64_t size);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::u16string& Name() const { return name_; }
  const std::string& OsPath() const { return path_; }

 private:
  [[noreturn]] void Fail(int osError);
  int fd_ = -1;
  std::u16string name_;
  std::string path_;
  std::string target_;
};


}  // namespace vorn
