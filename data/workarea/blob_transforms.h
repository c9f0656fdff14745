// The memo and BLOB transforms of a table copy or restructure: when a memo or
// BLOB field changes its physical kind, the engine asks BlobXFormHandler
// whether and how to convert the value, and xMemo2Memo converts it one
// request at a time (line breaks, the character set through the engine's
// translation table, the headers of formatted memos and OLE objects).
//
// The request protocol, as the engine carries it out (the transform record
// below is the engine's; the context is ours):
//   5  read: up to `length` source bytes from source position `offset` into
//      `buffer`; `length` becomes the count read and `offset` advances by it.
//   6  write: `length` bytes of `buffer` at the end of the destination value,
//      or, when `secondCount` is kWriteAtOffset, at destination position
//      `offset` (a header written over its placeholder).
//   7  copy: `length` source bytes from source position `offset` to the end
//      of the destination unchanged; kRestOfValue copies the rest.
//   8  size: `offset` becomes the size of the source value.
//   10 end: `length` bytes of `buffer` (maybe none) end the destination value.
//   11 translation table: 256 bytes into `buffer`, `length` 256 (0: none).
//   13 presentation data: into `buffer`, its first word the source subtype.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorn::data {

// Physical field kinds (native type codes).
constexpr uint16_t kCantrixMemo = 262, kCantrixFormattedMemo = 264, kCantrixOle = 265, kCantrixGraphic = 266,
                   kTazraMemo = 515, kTazraOle = 520, kTazraBinary = 521;
// Kinds above this belong to other drivers.
constexpr uint16_t kOtherDriverKinds = 768;

// Request codes: 1-3 in calls to the handler, the rest in xMemo2Memo's answers.
enum BlobTransformRequest : int32_t {
  kTransformNegotiate = 1, kTransformBegin = 2, kTransformEnd = 3,
  kRequestRead = 5, kRequestWrite = 6, kRequestCopy = 7, kRequestSize = 8, kRequestEnd = 10,
  kRequestTranslation = 11, kRequestSubtype = 12, kRequestPresentation = 13,
};
constexpr uint32_t kWriteAtOffset = 1;
constexpr uint32_t kRestOfValue = 0xFFFFFFFFu;
constexpr uint32_t kTransformBufferSize = 4096;

struct BlobTransformContext;
struct BlobTransformRecord;
// Answers 1: carry out the request and call again; 2: finished (or the
// source is not of the expected form).
using BlobTransformFn = int (*)(int kind, BlobTransformContext& context, BlobTransformRecord& record);

// The engine's transform record.
struct BlobTransformRecord {
  int32_t request = 0;
  uint16_t sourceKind = 0;
  uint16_t destinationKind = 0;
  uint32_t bufferSize = 0;
  uint8_t* buffer = nullptr;
  uint32_t length = 0;
  int32_t offset = 0;
  uint32_t secondCount = 0;
  uint32_t state = 0;
  BlobTransformFn transform = nullptr;
};

// The program's context of one conversion.
struct BlobTransformContext {
  std::vector<uint8_t> work;  // the work buffer, kTransformBufferSize bytes
  uint16_t scanFlags = 0;
  uint16_t segmentStart = 0;
  uint16_t scanPosition = 0;
  uint16_t bytesInBuffer = 0;
  uint16_t controlCount = 0;  // control bytes of the last scan result; the entry count of a directory
  uint16_t finalState = 0;
  uint16_t savedByte = 0;
  int32_t remaining = 0;
  int32_t total = 0;
  std::unique_ptr<std::array<uint8_t, 256>> translation;
  uint16_t headerState = 0;
  uint16_t checksum = 0;
  uint32_t objectKind = 0;
  uint16_t writtenClassNameLength = 0;
  uint16_t sourceClassNameLength = 0;
  uint16_t presentationSize = 0;
};

// Negotiate (answers 2: copy unchanged, 4: convert through xMemo2Memo),
// begin and end (answer 1); any other request answers 0.
int BlobXFormHandler(int kind, BlobTransformContext& context, BlobTransformRecord& record);
int xMemo2Memo(int kind, BlobTransformContext& context, BlobTransformRecord& record);

// Scan results of MemoScanLine.
enum MemoScanResult : uint16_t {
  kScanNothing = 0, kScanOtherControl = 1, kScanCrLf = 2, kScanLoneCr = 4, kScanLoneLf = 8, kScanSoftReturn = 16,
  kScanCrAtEnd = 32, kScanEndOfText = 64, kScanFormFeed = 128,
};
uint16_t MemoScanLine(BlobTransformContext& context);
void MemoTranslateBytes(uint8_t* bytes, uint32_t count, const std::array<uint8_t, 256>& table);
uint8_t MemoChecksum(const uint8_t* bytes, uint32_t count);

}  // namespace vorn::data
