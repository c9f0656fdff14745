/*
 * Drives a conversion as a loop over one shared record: the transform leaves a request in it, the
 * engine carries that out and puts the answer back for the next step. The result grows in a
 * separate string and replaces the output only when the conversion ends normally. Declined and
 * failed conversions therefore both leave the output equal to the source.
 */
#include "vxe/blob_transform.h"

#include <algorithm>
#include <cstring>

#include "vxe/result_codes.h"
#include "vxe/session.h"

namespace vorn::vxe {

namespace {

// Steps of one value before the engine stops a transform that never ends.
constexpr int kMaxSteps = 1 << 24;

}  // namespace

Result TransformBlobValue(CursorHandle cursor, uint16_t fromKind, uint16_t toKind, const BlobTransformSource& source,
                          std::string& out, bool& transformed) {
  const std::string& value = *source.bytes;
  transformed = false;
  out = value;
  BlobTransformRecord record;
  record.request = kXformNegotiate;
  record.sourceKind = fromKind;
  record.destinationKind = toKind;
  const uint16_t answer = InvokeCallback(cursor, kCallbackDataTransform, &record, sizeof record);
  if (answer != 4 || !record.transform) return kOk;  // copied as it is
  const uintptr_t clientData = CallbackClientData(cursor, kCallbackDataTransform);
  record.request = kXformBegin;
  InvokeCallback(cursor, kCallbackDataTransform, &record, sizeof record);
  // From here on each return path, failures included, sends the end request, so a begun conversion
  // is always closed.
  struct End {
    CursorHandle cursor;
    BlobTransformRecord& record;
    ~End() {
      record.request = kXformEnd;
      InvokeCallback(cursor, kCallbackDataTransform, &record, sizeof record);
    }
  } end{cursor, record};
  if (!record.buffer || record.bufferSize <= 0) return Fail(kOutOfMemory);
  const size_t room = static_cast<size_t>(static_cast<uint16_t>(record.bufferSize));
  std::string made;
  for (int step = 0; step < kMaxSteps; ++step) {
    // An answer other than 1 finishes the value, and the request then in the record is not carried
    // out.
    if (record.transform(kCallbackDataTransform, clientData, &record) != 1) {
      out = std::move(made);
      transformed = true;
      return kOk;
    }
    switch (record.request) {
      case kXformRead: {
        const size_t at = record.offset < 0 ? 0 : static_cast<size_t>(record.offset);
        // Clamped to the buffer and to what is left: with 10 source bytes, offset 8 and length
        // 100, a buffer of 64 gets 2 bytes and the offset becomes 10. The next read then reports
        // length 0, the sign of the end.
        const size_t n = at >= value.size() ? 0 : std::min({static_cast<size_t>(record.length), room, value.size() - at});
        if (n) std::memcpy(record.buffer, value.data() + at, n);
        record.length = static_cast<uint32_t>(n);
        record.offset = static_cast<int32_t>(at + n);
        break;
      }
      case kXformWrite:
        made.append(reinterpret_cast<const char*>(record.buffer), std::min<size_t>(record.length, room));
        break;
      case kXformWriteAtStart: {
        const size_t n = std::min<size_t>(record.length, room);
        // Only grows the destination: writing 4 bytes over 10 keeps the last 6.
        if (made.size() < n) made.resize(n, '\0');
        made.replace(0, n, reinterpret_cast<const char*>(record.buffer), n);
        break;
      }
      case kXformCopyRest: {
        const size_t at = record.offset < 0 ? 0 : static_cast<size_t>(record.offset);
        // Bypasses the buffer, so its size sets no limit here; the offset stays where it was.
        if (at < value.size()) made.append(value, at, std::min<size_t>(record.length, value.size() - at));
        break;
      }
      case kXformSize: record.size = static_cast<uint32_t>(value.size()); break;
      case kXformSubType: record.size = source.subType; break;
      case kXformPresentation: record.size = source.presentation; break;
      case kXformTranslation:
        record.length = 0;
        // A buffer under 256 bytes gets length 0, the same answer as no table.
        if (source.translation && room >= 256) {
          std::memcpy(record.buffer, source.translation, 256);
          record.length = 256;
        }
        break;
      case kXformEndValue:
        out = std::move(made);
        transformed = true;
        return kOk;
      default: return Fail(kInvalidParameter);
    }
  }
  return Fail(kInvalidParameter);
}

}  // namespace vorn::vxe
