/*
 * Encodes cells as little-endian records in a memory buffer and writes them to a temporary file
 * that takes the target's name only when complete. Create comes first, then the records in file
 * order, then End and Finish. Cell calls use the current column and row without advancing them.
 * The first write error stays in error_, stops further writing and makes Finish fail.
 */
#include "tableconvert/worksheet_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/os/codepage.h"

namespace vorn::tableconvert {
namespace {

constexpr int kCommonYear[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kLeapYear[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr size_t kFlushAt = 1 << 16;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int32_t SerialDay(int year, int month, int day) {
  if (month < 1 || month > 12) return 0;
  int64_t serial = day + (IsLeap(year) ? kLeapYear : kCommonYear)[month - 1];
  // The quotient adds a day in 1901 and again every fourth year after. 1 January 1900 gives 1 +
  // 693500 + 0 - 693500 = 1; 1 January 1901 gives 1 + 693865 + 1 - 693500 = 367.
  if (year >= 1900) serial += 365LL * year + (year - 1897) / 4 - 693500;
  return serial < 0 ? 0 : static_cast<int32_t>(serial);
}

size_t LabelCut(std::string_view text, unsigned codePage) {
  if (text.size() <= kLongestLabel) return text.size();
  if (!IsDoubleByteCodePage(codePage)) return kLongestLabel;
  size_t at = 0;
  while (at < kLongestLabel) {
    // The walk starts at the first byte because a trail byte cannot be told by its value alone.
    // With 240 single bytes and then a lead byte, the pair would end at 242, so the cut is 240.
    const size_t width = IsDBCSLeadByteEx(codePage, static_cast<uint8_t>(text[at])) ? 2 : 1;
    if (at + width > kLongestLabel) break;
    at += width;
  }
  return at;
}

WorksheetWriter::~WorksheetWriter() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(temporary_.c_str());
  }
}

bool WorksheetWriter::Create(const std::string& target) {
  target_ = target;
  // A name of this process beside the target, made exclusively, so that no
  // other file is taken over; the rename puts it in place at the end.
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%d-%u.tmp", static_cast<int>(getpid()), ++counter);
    temporary_ = target + suffix;
    fd_ = open(temporary_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    // Only a name already taken is worth another try with the next counter value.
    if (errno != EEXIST) break;
  }
  error_ = errno;
  return false;
}

void WorksheetWriter::Word(uint16_t value) {
  buffer_ += static_cast<char>(value & 0xFF);
  buffer_ += static_cast<char>(value >> 8);
}

void WorksheetWriter::Header(uint16_t opcode, uint16_t length) {
  Word(opcode);
  Word(length);
}

void WorksheetWriter::CellHeader(uint8_t format) {
  buffer_ += static_cast<char>(format);
  Word(static_cast<uint16_t>(column_));
  Word(static_cast<uint16_t>(row_));
}

void WorksheetWriter::Flush() {
  size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // Cleared after a failure too, so the buffer does not keep growing while the caller goes on
  // adding cells.
  buffer_.clear();
}

void WorksheetWriter::Beginning(uint16_t version) {
  Header(kOpBeginning, 2);
  Word(version);
}

void WorksheetWriter::Range(uint16_t lastColumn, uint16_t lastRow) {
  Header(kOpRange, 8);
  Word(0);
  Word(0);
  Word(lastColumn);
  Word(lastRow);
}

void WorksheetWriter::Label(std::string_view text) {
  if (!CellFits()) return;
  const size_t n = LabelCut(text, codePage_);
  // The 7 is the five-byte cell header, the quote and the final zero; a three-byte text gives 10.
  Header(kOpLabel, static_cast<uint16_t>(7 + n));
  CellHeader(kFormatPlain);
  buffer_ += '\'';
  buffer_.append(text.data(), n);
  buffer_ += '\0';
  if (buffer_.size() >= kFlushAt) Flush();
}

void WorksheetWriter::Integer(int32_t value) {
  if (!CellFits()) return;
  Header(kOpInteger, 10);
  CellHeader(kFormatPlain);
  const uint32_t bits = static_cast<uint32_t>(value);
  Word(static_cast<uint16_t>(bits));
  Word(static_cast<uint16_t>(bits >> 16));
  buffer_ += '\0';
  if (buffer_.size() >= kFlushAt) Flush();
}

void WorksheetWriter::Number(double value, uint8_t format) {
  if (!CellFits()) return;
  Header(kOpNumber, 14);
  CellHeader(format);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) buffer_ += static_cast<char>(bits >> (8 * i));
  buffer_ += '\0';
  if (buffer_.size() >= kFlushAt) Flush();
}

void WorksheetWriter::End() { Header(kOpEnd, 0); }

bool WorksheetWriter::Finish() {
  if (fd_ < 0) return false;
  Flush();
  // Data reaches the disk before the rename, so the target's old content is not replaced by an
  // unwritten file.
  if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
  if (close(fd_) != 0 && error_ == 0) error_ = errno;
  // Tells the destructor that nothing is left to close or remove.
  fd_ = -1;
  if (error_ == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) error_ = errno;
  if (error_ != 0) {
    unlink(temporary_.c_str());
    return false;
  }
  return true;
}

}  // namespace vorn::tableconvert
