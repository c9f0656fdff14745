/*
 * Keeps a sequence of coded records in a temporary file and plays them back in the order written.
 * A caller fills a RecordPayload, Write puts it behind an eight-byte header, and Play hands each
 * payload to a callback through a RecordReader. The payload carries no type tags, so the callback
 * must read fields in the order they were added. Write and Play share one file position, so all
 * writing, ended by Finish, comes before playing.
 */
#include "report/printing/copy_recording.h"

#include <cstring>
#include <vector>

#include "engine/interp/errors.h"
#include "engine/services/low_files.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

void PutLittle(std::string& out, uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// Bytes beyond the end of the input count as zero, so a short payload yields zeros for its missing
// fields.
uint64_t GetLittle(std::string_view in, size_t at, int bytes) {
  uint64_t v = 0;
  for (int k = 0; k < bytes && at + k < in.size(); ++k) v |= uint64_t{static_cast<unsigned char>(in[at + k])} << (8 * k);
  return v;
}

}  // namespace

RecordPayload& RecordPayload::U8(uint8_t v) { return PutLittle(bytes_, v, 1), *this; }
RecordPayload& RecordPayload::U16(uint16_t v) { return PutLittle(bytes_, v, 2), *this; }
RecordPayload& RecordPayload::U32(uint32_t v) { return PutLittle(bytes_, v, 4), *this; }
RecordPayload& RecordPayload::F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return PutLittle(bytes_, bits, 8), *this;
}
RecordPayload& RecordPayload::Bytes(std::string_view bytes) { return bytes_.append(bytes), *this; }
// Twelve bytes in all (4 + 1 + 1 + 2 + 4); RecordReader::Attributes must keep the same order and
// widths.
RecordPayload& RecordPayload::Attributes(const OutputAttributes& a) {
  return U32(a.font).U8(a.style).U8(a.lineGraphic).U16(a.colourPair).U32(a.rawMark);
}

// The position moves first and the old one is passed on, so it advances even past the end.
uint8_t RecordReader::U8() { return static_cast<uint8_t>(GetLittle(bytes_, (at_ += 1) - 1, 1)); }
uint16_t RecordReader::U16() { return static_cast<uint16_t>(GetLittle(bytes_, (at_ += 2) - 2, 2)); }
uint32_t RecordReader::U32() { return static_cast<uint32_t>(GetLittle(bytes_, (at_ += 4) - 4, 4)); }
double RecordReader::F64() {
  const uint64_t bits = GetLittle(bytes_, (at_ += 8) - 8, 8);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
std::string_view RecordReader::Bytes(size_t n) {
  // Clamped because substr throws when its start lies beyond the end.
  const size_t from = std::min(at_, bytes_.size());
  at_ += n;
  return bytes_.substr(from, n);
}
OutputAttributes RecordReader::Attributes() {
  OutputAttributes a;
  a.font = U32();
  a.style = U8();
  a.lineGraphic = U8();
  a.colourPair = U16();
  a.rawMark = U32();
  return a;
}

CopyRecording::CopyRecording() {
  // A new empty file of a unique name: no existing file is ever reused.
  name_ = MakeTempFileName(u"");
  if (name_.empty()) RaiseFileError();
  file_ = CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) {
    // The other methods test for null, which INVALID_HANDLE_VALUE is not.
    file_ = nullptr;
    // Saved because the calls in Delete can overwrite the last error, from which RaiseFileError
    // derives its code.
    const DWORD failure = GetLastError();
    Delete();
    SetLastError(failure);
    RaiseFileError();
  }
}

CopyRecording::~CopyRecording() { Delete(); }

void CopyRecording::RaiseFileError() {
  RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), 0x1002), name_);
}

// Code 5 with a three-byte payload makes 11 bytes: 05 00 00 00, 03 00 00 00, then the payload.
void CopyRecording::Write(uint32_t code, const RecordPayload& payload) {
  std::string record;
  PutLittle(record, code, 4);
  PutLittle(record, payload.data().size(), 4);
  record += payload.data();
  DWORD written = 0;
  if (!file_ || !WriteFile(file_, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) ||
      written != record.size())
    RaiseFileError();
}

void CopyRecording::Finish() { Write(kRecordEnd); }

bool CopyRecording::Play(const std::function<bool(uint32_t code, RecordReader& payload)>& play) {
  if (!file_ || SetFilePointer(file_, 0, nullptr, FILE_BEGIN) != 0) RaiseFileError();
  for (;;) {
    char head[8];
    DWORD read = 0;
    if (!ReadFile(file_, head, 8, &read, nullptr)) RaiseFileError();
    // The end of the file also ends playing normally, without an end record.
    if (read < 8) return true;
    const uint32_t code = static_cast<uint32_t>(GetLittle({head, 8}, 0, 4));
    const uint32_t length = static_cast<uint32_t>(GetLittle({head, 8}, 4, 4));
    if (code == kRecordEnd) return true;
    std::string payload(length, '\0');
    if (length && (!ReadFile(file_, payload.data(), length, &read, nullptr) || read != length)) RaiseFileError();
    // The reader's data lives only for this round, so the callback must copy what it keeps.
    RecordReader reader(payload);
    if (!play(code, reader)) return false;
  }
}

// The handle was opened without sharing, so it must be closed before the file can be deleted.
// Clearing the name makes a second call, such as the destructor's, do nothing and return true.
bool CopyRecording::Delete() {
  if (file_) CloseHandle(file_);
  file_ = nullptr;
  if (name_.empty()) return true;
  const bool gone = DeleteFileW(name_.c_str());
  name_.clear();
  return gone;
}

}  // namespace vorn
