// The data-transform protocol: when a copy or restructure moves a memo or
// BLOB value into a field of another physical kind (515 memo, 520 OLE
// object, 521 binary; 262/264/265/266 of the second table format), the
// engine asks the program's callback of kind 19 whether and how to convert
// it. The callback negotiates (request 1), begins (2) and ends (3) a
// conversion; in between its transform function is called step by step and
// answers, through the request code, what the engine is to do next. The
// engine carries out each request on the source value and the destination
// value it builds. Without a callback, or when the program declines, the
// value is copied unchanged.
#pragma once
#include <cstdint>
#include <string>

#include "vxe/types.h"

namespace vorn::vxe {

constexpr uint16_t kCallbackDataTransform = 19;

// Requests (the handler's request codes in, the transform's out).
enum BlobTransformRequest : int32_t {
  kXformNegotiate = 1,
  kXformBegin = 2,
  kXformEnd = 3,
  kXformRead = 5,         // the next `length` bytes of the source at `offset` into the buffer (offset advances;
                          // `length` becomes the bytes read)
  kXformWrite = 6,        // `length` bytes of the buffer appended to the destination
  kXformCopyRest = 7,     // the source from `offset` on, at most `length` bytes, appended unchanged
  kXformSize = 8,         // the source's size, into `size`
  kXformWriteAtStart = 9, // `length` bytes of the buffer written over the destination's first bytes
  kXformEndValue = 10,    // the value ends here
  kXformTranslation = 11, // the 256-byte character translation table into the buffer (`length` 256), or none (0)
  kXformSubType = 12,     // the source field's subtype word, into `size`
  kXformPresentation = 13,  // the source's presentation word, into `size`
};

// The transform record handed to the callback (copied into and out of its
// registered buffer).
struct BlobTransformRecord;
using BlobTransformFn = uint16_t (*)(uint16_t type, uintptr_t clientData, BlobTransformRecord* record);
struct BlobTransformRecord {
  int32_t request = 0;
  uint16_t sourceKind = 0, destinationKind = 0;
  int16_t bufferSize = 0;
  uint8_t* buffer = nullptr;
  uint32_t length = 0;
  int32_t offset = 0;
  uint32_t size = 0;   // the answer of requests 8, 12 and 13
  uint32_t state = 0;  // the transform's own
  BlobTransformFn transform = nullptr;
};

// What the engine knows of the value being converted.
struct BlobTransformSource {
  const std::string* bytes = nullptr;
  uint16_t subType = 0;
  uint16_t presentation = 0;
  const uint8_t* translation = nullptr;  // 256 bytes between the two character sets, or null
};

// Converts `source` of kind `fromKind` into `out` of kind `toKind` through
// the callback registered for `cursor` (or the session). `transformed`
// tells whether the program converted it (else `out` is the source as it
// is). A request the engine does not know fails with kInvalidParameter.
Result TransformBlobValue(CursorHandle cursor, uint16_t fromKind, uint16_t toKind, const BlobTransformSource& source,
                          std::string& out, bool& transformed);

}  // namespace vorn::vxe
