// The engine's call interface in the byte layouts that libraries outside the
// system's own layers read (the table converter): out-blocks of fixed
// layout in place of typed records, texts as zero-terminated narrow bytes,
// results widened to 32 bits whose low 16 bits are 0 on success. Each
// operation is the typed call of database.h or cursor.h underneath, on the
// one engine of the process (this library is shared, so a library that
// links it reaches the program's engine, its handles and its locks).
#pragma once
#include <cstddef>
#include <cstdint>
#include "vxe/types.h"

namespace vorn::vxe {

using EngineResult = uint32_t;

// Cursor properties block (EngineCursorProperties), little-endian:
//   offset size  meaning
//   0      260   table name as opened, zero-terminated (cut to 259 bytes)
//   260    32    table type ("TAZRA"), zero-terminated
//   295    2     field count
//   297    2     index count
//   299    2     record size in bytes (the record buffer of EngineNextRecord)
//   301    2     bookmark size
//   303    2     translate mode
//   305    11    zero
constexpr size_t kCursorPropertiesSize = 316;
constexpr size_t kCursorPropsFieldCount = 295;
constexpr size_t kCursorPropsIndexCount = 297;
constexpr size_t kCursorPropsRecordSize = 299;
constexpr size_t kCursorPropsBookmarkSize = 301;
constexpr size_t kCursorPropsTranslateMode = 303;

// Field descriptor (EngineFieldDescriptors), 62 bytes each, little-endian:
//   offset size  meaning
//   0      2     field number, from 1
//   2      32    field name, zero-terminated
//   34     2     type (logical or native, by the cursor's translate mode)
//   36     2     subtype
//   38     2     width (units 1)
//   40     2     decimals (units 2)
//   42     2     offset in the record buffer
//   44     2     value length: the buffer EngineFieldValue fills (a text's
//                width and its zero byte, 4 for a date, 2 for a logical or
//                a 16-bit integer, 8 for a floating-point number)
//   46     2     rights (0 full, 1 read-only, 2 none)
//   48     14    zero
constexpr size_t kFieldDescriptorSize = 62;
constexpr size_t kFieldDescNumber = 0;
constexpr size_t kFieldDescName = 2;
constexpr size_t kFieldDescNameSize = 32;
constexpr size_t kFieldDescType = 34;
constexpr size_t kFieldDescSubType = 36;
constexpr size_t kFieldDescUnits1 = 38;
constexpr size_t kFieldDescUnits2 = 40;
constexpr size_t kFieldDescOffset = 42;
constexpr size_t kFieldDescValueLength = 44;
constexpr size_t kFieldDescRights = 46;

// Open modes and share modes of EngineOpenTable and EngineOpenDatabase.
constexpr uint16_t kOpenReadWrite = 0, kOpenReadOnly = 1;
constexpr uint16_t kShareShared = 0, kShareExclusive = 1;

// The engine's standard database when `name` is null or empty (the other
// arguments are those of the outside call; optional fields are not taken).
EngineResult EngineOpenDatabase(const char* name, const char* type, uint16_t openMode, uint16_t shareMode,
                                const char* password, uint16_t optionalFields, const void* fieldDescriptors,
                                const void* values, DatabaseHandle* db);
// A table of the database as a cursor. Index arguments name no index (null,
// null, 0): opening on an index is not offered here. Translation mode 0 or 2.
EngineResult EngineOpenTable(DatabaseHandle db, const char* tableName, const char* tableType, const char* indexName,
                             const char* indexTag, uint16_t indexNumber, uint16_t openMode, uint16_t shareMode,
                             uint16_t translationMode, uint16_t unidirectional, const void* optionalParameters,
                             CursorHandle* cursor);
EngineResult EngineRecordCount(CursorHandle cursor, uint32_t* count);
// Fills kCursorPropertiesSize bytes.
EngineResult EngineCursorProperties(CursorHandle cursor, uint8_t* properties);
// Fills field count x kFieldDescriptorSize bytes.
EngineResult EngineFieldDescriptors(CursorHandle cursor, uint8_t* descriptors);
EngineResult EngineSetToBeginning(CursorHandle cursor);
// The next record into `record` (the record size of the properties block);
// lock mode 0 takes no lock, record properties may be null.
EngineResult EngineNextRecord(CursorHandle cursor, uint16_t lockMode, uint8_t* record, void* recordProperties);
// A field's value (field from 1) of `record` into `value`, `valueLength`
// bytes (the descriptor's value length): a text zero-terminated in the
// table's character set, a date as the engine's 32-bit day number, a
// logical or 16-bit integer as a 16-bit word, a 32-bit integer, an 8-byte
// double. A blank value leaves zero bytes in the buffer and sets `blank`.
EngineResult EngineFieldValue(CursorHandle cursor, uint16_t field, const uint8_t* record, void* value,
                              uint16_t valueLength, uint16_t* blank);
// An engine day number (day 1 is 1 January of year 1) into its parts.
EngineResult EngineDecodeDate(int32_t date, uint16_t* month, uint16_t* day, int16_t* year);
// Close and set the handle to 0.
EngineResult EngineCloseCursor(CursorHandle* cursor);
EngineResult EngineCloseDatabase(DatabaseHandle* db);

}  // namespace vorn::vxe
