/*
 * Items go to a file that is opened lazily, by the first write or the first request for a
 * position, and the header passes through the same write loop as the items. SetFileName must come
 * first, since the open uses the stored name. A write after Close opens that name again and
 * truncates it.
 */
#include "engine/objects/form_binary_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/objects/text_stream.h"
#include "engine/services/output.h"

namespace vorn {

CFormBinaryOutputStream::~CFormBinaryOutputStream() { Close(); }

void CFormBinaryOutputStream::SetFileName(std::u16string_view name) {
  Close();
  name_ = name;
}

void CFormBinaryOutputStream::Close() {
  if (!open_) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_ = false;
}

void CFormBinaryOutputStream::OpenIfNeeded() {
  if (open_) return;
  uint8_t header[kHeaderSize] = {};
  static constexpr char kSignature[] = "Tazra Form Binary File";
  std::memcpy(header, kSignature, sizeof kSignature - 1);
  // The signature fills bytes 0 to 21, so this byte follows it directly.
  header[22] = 0x1A;
  const uint8_t magic[4] = {0x0D, 0xF0, 0xAD, 0xDE};
  std::memcpy(header + 30, magic, 4);
  header[34] = 1;  // format version
  // Create mode: items for a design replace an older file of the name.
  fd_ = ::open(ResolvePathForCreate(name_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  openError_ = fd_ < 0 ? errno : 0;
  // Set before the header is written, because WriteBytes calls OpenIfNeeded again and would
  // otherwise recurse without end.
  open_ = true;
  offset_ = 0;
  WriteBytes(header, kHeaderSize);
}

void CFormBinaryOutputStream::WriteBytes(const void* bytes, uint32_t count) {
  OpenIfNeeded();
  const auto* p = static_cast<const uint8_t*>(bytes);
  uint32_t left = count;
  while (left > 0) {
    ssize_t n = fd_ >= 0 ? ::write(fd_, p, left) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as ENOSPC.
      int error = fd_ < 0 ? openError_ : (n < 0 ? errno : ENOSPC);
      RaiseFileException(FileException{FileCauseOfErrno(error), error, name_}, kModeWrite);
    }
    p += n;
    left -= static_cast<uint32_t>(n);
    offset_ += static_cast<uint64_t>(n);
  }
}

void CFormBinaryOutputStream::WriteLong(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  // Lowest byte first on any machine: 0x12345678 goes out as 78 56 34 12.
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  WriteBytes(bytes, 4);
}

const std::u16string& CFormBinaryOutputStream::PositionText() {
  // Opening first counts the header, so the first item is reported at 56, not 0.
  OpenIfNeeded();
  positionText_ = name_ + u" " + FromUtf8(std::to_string(offset_));
  return positionText_;
}

IFormBinaryOutputStream& TheFormBinaryOutputStream() {
  static CFormBinaryOutputStream stream;
  return stream;
}

}  // namespace vorn
