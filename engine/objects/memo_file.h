// A memo or binary field of the current record read and written as a file,
// for the code that works on files (the memo stream of the Editor control,
// embedded objects). The bytes are reached through the work-area layer's
// blob calls in parts of at most 32768 bytes; engine errors become the
// file-exception causes.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"
#include "engine/objects/text_stream.h"

namespace vorn {

// Where a seek of a stream counts from: origin 0 the start, 1 the current
// position, 2 the length; -1 for another origin.
int64_t SeekOrigin(int origin, int64_t position, int64_t length);

// The file-exception cause of an engine error code.
FileCause EngineErrorToFileCause(uint32_t code);

class CMemoFile {
 public:
  static constexpr uint32_t kPart = 32768;
  CMemoFile() = default;
  // Opens at once; a failed open throws CFileException with its cause.
  CMemoFile(VarType* field, unsigned mode);
  virtual ~CMemoFile();
  CMemoFile(const CMemoFile&) = delete;
  CMemoFile& operator=(const CMemoFile&) = delete;

  uint32_t GetPosition() const { return position_; }
  uint32_t GetLength() const { return length_; }
  bool IsOpen() const { return open_; }
  // Origin 0 begin, 1 current, 2 end (-1 for another); outside 0 to the
  // length throws cause bad-seek.
  int64_t Seek(int64_t offset, int origin);
  // The engine's error code of the resize, 0 when done.
  uint32_t SetLength(uint32_t size);
  uint32_t Read(void* buffer, uint32_t count) { return ReadBytes(buffer, count); }
  void Write(const void* bytes, uint32_t count) { WriteBytes(bytes, count); }
  void Flush() {}
  void Close();

  // With write, read-write or create in the mode the blob is opened for
  // writing (create empties it); false with the cause in `error` on failure.
  virtual bool OpenOnField(VarType* field, unsigned mode, FileException* error);
  // 0 without a current record.
  virtual uint32_t ReadBytes(void* buffer, uint32_t count);
  virtual void WriteBytes(const void* bytes, uint32_t count);

 protected:
  VarType* field_ = nullptr;

 private:
  bool open_ = false;
  uint32_t position_ = 0;
  uint32_t length_ = 0;
};

}  // namespace vorn
