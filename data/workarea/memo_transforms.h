// The program's side of the engine's data-transform callback (kind 19):
// BlobXFormHandler negotiates a conversion between two memo or BLOB kinds
// and manages its buffers; xMemo2Memo converts one value as a state machine
// that asks the engine, one request at a time, to read parts of the source
// and write parts of the destination: line breaks changed between the
// memo kinds, characters translated between the tables' character sets,
// the headers of formatted memos written and read, the header of an OLE
// object skipped. RegisterBlobTransform runs when an engine session starts.
#pragma once
#include <cstdint>

#include "vxe/blob_transform.h"

namespace vorn::data {

// The program's context of one conversion (the callback's client data).
struct MemoTransformContext {
  uint8_t* work = nullptr;  // 4096 bytes while a value is converted
  uint16_t scanFlags = 0;   // which scan results end a segment (the results' bits)
  uint16_t segmentStart = 0, scanPosition = 0, inBuffer = 0;
  uint16_t controlCount = 0;  // control bytes of the last scan result; or the directory's entry count
  uint16_t finalState = 0;
  uint16_t savedByte = 0;
  int32_t remaining = 0, total = 0;
  uint8_t* translation = nullptr;  // 256 bytes, or none
  uint16_t headerState = 0;
  bool lastReadFull = false;
  // An OLE object's conversion: its format, class name and presentation
  // name lengths, the header length of a DBF table's object, the checksum.
  uint32_t objectKind = 0;
  uint16_t classNameLength = 0, presentationSize = 0, headerLength = 0;
  uint8_t checksum = 0;
};

uint16_t BlobXFormHandler(uint16_t type, uintptr_t clientData, void* record);
uint16_t xMemo2Memo(uint16_t type, uintptr_t clientData, vxe::BlobTransformRecord* record);

// Registers the handler for every cursor of the current engine session.
void RegisterBlobTransform();

// The scan of the work buffer from the scan position (results: 0 nothing
// found, 1 another control byte, 2 CR LF, 4 a lone CR, 8 a lone LF, 16 a
// soft return, 32 CR at the end of a buffer, 64 the end of the text, 128 a
// form feed); a result among the scan flags ends the segment before its
// control bytes.
int MemoScanLine(MemoTransformContext& context);
void MemoTranslateBytes(uint8_t* bytes, size_t count, const uint8_t* table);
uint8_t MemoChecksum(const uint8_t* bytes, size_t count);

}  // namespace vorn::data
