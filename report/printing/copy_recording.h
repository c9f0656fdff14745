// The recording of a print job that is printed in several copies: the
// printer device writes each output operation into a temporary file while
// the job runs and plays the file back once per copy. The file is made in
// the folder of temporary files under a new unique name (never an existing
// file) and deleted on every way out, errors included.
//
// Record layout, all little-endian:
//   offset 0  4  operation code (the table below)
//   offset 4  4  payload length in bytes
//   offset 8  n  payload
// Codes and payloads:
//   0x7700 end of recording   none
//   0x7701 PutCode            1 byte: the code
//   0x7702 WriteRaw           4 count, count bytes
//   0x7703 PutChar            2 character, 4 flags, 12 attribute bytes
//   0x7704 PutText            4 byte length (2 x characters), the UTF-16
//                             characters, 4 flags, 12 attribute bytes
//   0x7705 SetColumn          8 double
//   0x7706 SetRow             8 double
//   0x7707 SetColumnUnits     4 device units
//   0x7708 CarriageReturn     none
//   0x7709 NewLine            none
//   0x770A LineFeed           none
//   0x770B EjectPage          none
//   0x770C SetPitch           4 pitch code
//   0x770D SetPrintQuality    4 flag
//   0x770E SetOrientation     4 value
//   0x770F SetDuplex          4 value
//   0x7710 SetPaperSource     4 value
// The attribute bytes are the 12 bytes of OutputAttributes, field by field.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/print_device.h"
#include "host/os/win_types.h"

namespace vorn {

enum CopyRecordCode : uint32_t {
  kRecordEnd = 0x7700,
  kRecordPutCode = 0x7701,
  kRecordWriteRaw = 0x7702,
  kRecordPutChar = 0x7703,
  kRecordPutText = 0x7704,
  kRecordSetColumn = 0x7705,
  kRecordSetRow = 0x7706,
  kRecordSetColumnUnits = 0x7707,
  kRecordCarriageReturn = 0x7708,
  kRecordNewLine = 0x7709,
  kRecordLineFeed = 0x770A,
  kRecordEjectPage = 0x770B,
  kRecordSetPitch = 0x770C,
  kRecordSetPrintQuality = 0x770D,
  kRecordSetOrientation = 0x770E,
  kRecordSetDuplex = 0x770F,
  kRecordSetPaperSource = 0x7710,
};

// A payload built field by field.
class RecordPayload {
 public:
  RecordPayload& U8(uint8_t v);
  RecordPayload& U16(uint16_t v);
  RecordPayload& U32(uint32_t v);
  RecordPayload& F64(double v);
  RecordPayload& Bytes(std::string_view bytes);
  RecordPayload& Attributes(const OutputAttributes& a);
  const std::string& data() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a payload's fields in order (zero past its end).
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  double F64();
  std::string_view Bytes(size_t n);
  OutputAttributes Attributes();

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

class CopyRecording {
 public:
  // Creates the file; a failure raises the file's error.
  CopyRecording();
  ~CopyRecording();  // deletes the file
  CopyRecording(const CopyRecording&) = delete;
  CopyRecording& operator=(const CopyRecording&) = delete;
  void Write(uint32_t code, const RecordPayload& payload = {});
  // Writes the end record and closes the file for writing.
  void Finish();
  // Reads the records from the start until the end record; `play` answers
  // false to stop. Answers false when play stopped.
  bool Play(const std::function<bool(uint32_t code, RecordReader& payload)>& play);
  // Deletes the file; answers whether it is gone.
  bool Delete();
  const std::u16string& Name() const { return name_; }

 private:
  void RaiseFileError();
  std::u16string name_;
  HANDLE file_ = nullptr;
};

}  // namespace vorn
