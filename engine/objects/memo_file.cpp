#include "engine/objects/memo_file.h"

#include <algorithm>

#include "engine/services/blob_fields.h"

namespace vorn {

FileCause EngineErrorToFileCause(uint32_t code) {
  struct Range {
    uint32_t first, last;
    FileCause cause;
  };
  static constexpr Range kCauses[] = {
      {0, 0, FileCause::None},
      {8705, 8710, FileCause::BadSeek},
      {8711, 8711, FileCause::EndOfFile},
      {8712, 8712, FileCause::BadSeek},
      {8714, 8714, FileCause::FileNotFound},
      {9475, 9475, FileCause::DiskFull},
      {9998, 9998, FileCause::BadSeek},
      {10038, 10038, FileCause::BadPath},
      {10241, 10257, FileCause::LockViolation},
  };
  for (const Range& r : kCauses)
    if (code >= r.first && code <= r.last) return r.cause;
  return FileCause::Generic;
}

int64_t SeekOrigin(int origin, int64_t position, int64_t length) {
  switch (origin) {
    case 0: return 0;
    case 1: return position;
    case 2: return length;
    default: return -1;
  }
}

CMemoFile::CMemoFile(VarType* field, unsigned mode) {
  FileException error;
  if (!OpenOnField(field, mode, &error)) throw ToFileException(error);
}

CMemoFile::~CMemoFile() { Close(); }

void CMemoFile::Close() {
  if (open_ && field_) GetBlobFields().Close(*field_);
  field_ = nullptr;
  position_ = 0;
  open_ = false;
}

bool CMemoFile::OpenOnField(VarType* field, unsigned mode, FileException* error) {
  Close();
  field_ = field;
  IBlobFields& blobs = GetBlobFields();
  const bool writing = (mode & (kModeWrite | kModeReadWrite | kModeCreate)) != 0;
  uint32_t code = blobs.Open(*field, writing ? 0 : 1, &length_);
  if (code == 0 && writing && (mode & kModeCreate)) {
    code = blobs.SetSize(*field, 0);
    if (code == 0) length_ = 0;
  }
  if (code != 0) {
    if (error) *error = FileException{EngineErrorToFileCause(code), -1, {}};
    field_ = nullptr;
    return false;
  }
  open_ = true;
  return true;
}

int64_t CMemoFile::Seek(int64_t offset, int origin) {
  const int64_t base = SeekOrigin(origin, position_, length_);
  if (base < 0) return -1;
  const int64_t to = base + offset;
  if (to < 0 || to > length_) throw ToFileException(FileException{FileCause::BadSeek, -1, {}});
  position_ = static_cast<uint32_t>(to);
  return to;
}

uint32_t CMemoFile::SetLength(uint32_t size) {
  if (!field_) return 0;
  uint32_t code = GetBlobFields().SetSize(*field_, size);
  if (code == 0) {
    length_ = size;
    position_ = std::min(position_, length_);
  }
  return code;
}

uint32_t CMemoFile::ReadBytes(void* buffer, uint32_t count) {
  if (!field_ || count == 0) return 0;
  IBlobFields& blobs = GetBlobFields();
  if (blobs.NoCurrentRecord(*field_)) return 0;
  auto* into = static_cast<uint8_t*>(buffer);
  uint32_t total = 0;
  while (total < count) {
    const uint32_t want = std::min(kPart, count - total);
    const uint32_t got = std::min(want, blobs.Read(*field_, position_, want, into + total));
    total += got;
    position_ += got;
    length_ = std::max(length_, position_);
    if (got < want) break;
  }
  return total;
}

void CMemoFile::WriteBytes(const void* bytes, uint32_t count) {
  if (!field_) throw ToFileException(FileException{FileCause::Generic, -1, {}});
  IBlobFields& blobs = GetBlobFields();
  const auto* from = static_cast<const uint8_t*>(bytes);
  uint32_t done = 0;
  while (done < count) {
    const uint32_t part = std::min(kPart, count - done);
    blobs.Write(*field_, position_, part, from + done);
    done += part;
    position_ += part;
    length_ = std::max(length_, position_);
  }
}

}  // namespace vorn
