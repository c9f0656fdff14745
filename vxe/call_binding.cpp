#include "vxe/call_binding.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

void PutWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// Copies `text` with its zero byte into `size` bytes, cut to fit.
void PutText(uint8_t* at, size_t size, const std::string& text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(at, text.data(), n);
  at[n] = 0;
}

bool Empty(const char* text) { return !text || !*text; }

// The native type of a .db table's short integer field.
constexpr uint16_t kNativeCantrixShort = 0x105;

// The bytes EngineFieldValue writes for a field of this descriptor.
uint16_t ValueLengthOf(const FieldDesc& d, uint32_t translateMode) {
  if (translateMode == kTranslateNative) return d.length;
  switch (d.type) {
    case kLogicalString: return static_cast<uint16_t>(std::max<int>(d.units1, d.length) + 1);
    case kLogicalDate: case kLogicalInt32: case kLogicalUInt32: case kLogicalTime: return 4;
    case kLogicalBool: case kLogicalInt16: case kLogicalUInt16: return 2;
    case kLogicalFloat: case kLogicalTimeStamp: return 8;
    default: return d.length;
  }
}

}  // namespace

EngineResult EngineOpenDatabase(const char* name, const char* type, uint16_t openMode, uint16_t shareMode,
                                const char* password, uint16_t optionalFields, const void*, const void*,
                                DatabaseHandle* db) {
  if (!db) return Fail(kInvalidParameter);
  *db = 0;
  if (!Empty(type) || openMode > kOpenReadOnly || shareMode > kShareExclusive || optionalFields != 0) {
    return Fail(kNotSupported);
  }
  OpenParams params;
  if (!Empty(password)) params.emplace_back("PASSWORD", password);
  return OpenDatabase(name ? name : "", params, *db);
}

EngineResult EngineOpenTable(DatabaseHandle db, const char* tableName, const char* tableType, const char* indexName,
                             const char* indexTag, uint16_t indexNumber, uint16_t openMode, uint16_t shareMode,
                             uint16_t translationMode, uint16_t, const void*, CursorHandle* cursor) {
  if (!cursor) return Fail(kInvalidParameter);
  *cursor = 0;
  if (Empty(tableName) || openMode > kOpenReadOnly || shareMode > kShareExclusive) return Fail(kInvalidParameter);
  if (!Empty(indexName) || !Empty(indexTag) || indexNumber != 0) return Fail(kNotSupported);
  OpenTableArgs args;
  args.name = tableName;
  args.driverType = tableType ? tableType : "";
  args.readOnly = openMode == kOpenReadOnly;
  args.exclusive = shareMode == kShareExclusive;
  args.translateMode = translationMode;
  return OpenTable(db, args, *cursor);
}

EngineResult EngineRecordCount(CursorHandle cursor, uint32_t* count) {
  if (!count) return Fail(kInvalidParameter);
  *count = 0;
  return QuickCount(cursor, *count);
}

EngineResult EngineCursorProperties(CursorHandle cursor, uint8_t* properties) {
  if (!properties) return Fail(kInvalidParameter);
  CursorProps p;
  if (Result r = GetCursorProps(cursor, p)) return r;
  std::memset(properties, 0, kCursorPropertiesSize);
  PutText(properties, 260, p.tableName);
  PutText(properties + 260, 32, p.tableType);
  PutWord(properties + kCursorPropsFieldCount, p.fieldCount);
  PutWord(properties + kCursorPropsIndexCount, p.indexCount);
  PutWord(properties + kCursorPropsRecordSize, p.recordSize);
  PutWord(properties + kCursorPropsBookmarkSize, p.bookmarkSize);
  PutWord(properties + kCursorPropsTranslateMode, static_cast<uint16_t>(p.translateMode));
  return kOk;
}

EngineResult EngineFieldDescriptors(CursorHandle cursor, uint8_t* descriptors) {
  if (!descriptors) return Fail(kInvalidParameter);
  CursorProps p;
  if (Result r = GetCursorProps(cursor, p)) return r;
  std::vector<FieldDesc> fields, native;
  if (Result r = GetFieldDescs(cursor, fields)) return r;
  // The kinds as the outside interface states them: a .db table's short
  // integer (kept as a 32-bit value inside) is the 16-bit kind.
  if (p.translateMode == kTranslateLogical && SetCursorProp(cursor, kCursorTranslateMode,
                                                            PropValue{int64_t{kTranslateNative}}) == kOk) {
    const Result r = GetFieldDescs(cursor, native);
    SetCursorProp(cursor, kCursorTranslateMode, PropValue{int64_t{kTranslateLogical}});
    if (r != kOk) native.clear();
  }
  for (size_t i = 0; i < fields.size() && i < native.size(); ++i)
    if (native[i].type == kNativeCantrixShort) fields[i].type = kLogicalInt16;
  for (const FieldDesc& d : fields) {
    uint8_t* at = descriptors + (d.number - 1u) * kFieldDescriptorSize;
    std::memset(at, 0, kFieldDescriptorSize);
    PutWord(at + kFieldDescNumber, d.number);
    PutText(at + kFieldDescName, kFieldDescNameSize, d.name);
    PutWord(at + kFieldDescType, d.type);
    PutWord(at + kFieldDescSubType, d.subType);
    PutWord(at + kFieldDescUnits1, static_cast<uint16_t>(d.units1));
    PutWord(at + kFieldDescUnits2, static_cast<uint16_t>(d.units2));
    PutWord(at + kFieldDescOffset, d.offset);
    PutWord(at + kFieldDescValueLength, ValueLengthOf(d, p.translateMode));
    PutWord(at + kFieldDescRights, d.rights);
  }
  return kOk;
}

EngineResult EngineSetToBeginning(CursorHandle cursor) { return SetToBegin(cursor); }

EngineResult EngineNextRecord(CursorHandle cursor, uint16_t lockMode, uint8_t* record, void* recordProperties) {
  if (!record) return Fail(kInvalidParameter);
  RecordProps props;
  const Result r = GetNext(cursor, lockMode != 0, record, &props);
  if (r == kOk && recordProperties) {
    uint8_t* at = static_cast<uint8_t*>(recordProperties);
    std::memset(at, 0, 12);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(props.seqNo >> (8 * i));
    for (int i = 0; i < 4; ++i) at[4 + i] = static_cast<uint8_t>(props.physicalNo >> (8 * i));
    PutWord(at + 8, props.status);
    PutWord(at + 10, props.deleted);
  }
  return r;
}

EngineResult EngineFieldValue(CursorHandle cursor, uint16_t field, const uint8_t* record, void* value,
                              uint16_t valueLength, uint16_t* blank) {
  if (!record || !value || valueLength == 0) return Fail(kInvalidParameter);
  FieldValue v;
  bool isBlank = false;
  if (Result r = GetField(cursor, field, record, v, isBlank)) return r;
  uint8_t* out = static_cast<uint8_t*>(value);
  std::memset(out, 0, valueLength);
  if (blank) *blank = isBlank ? 1 : 0;
  auto put = [&](const void* bytes, size_t n) { std::memcpy(out, bytes, std::min<size_t>(n, valueLength)); };
  if (const std::string* text = std::get_if<std::string>(&v)) {
    PutText(out, valueLength, *text);
  } else if (const double* d = std::get_if<double>(&v)) {
    // A table whose stored form is wider than the kind it shows (a .db
    // table's short integers live in 32-bit fields of its working copy)
    // gives a wider value than the descriptor states: the buffer gets the
    // width the descriptor promised.
    if (valueLength == 2) {
      const auto w = static_cast<int16_t>(std::clamp(*d, -32768.0, 32767.0));
      put(&w, sizeof w);
    } else if (valueLength == 4) {
      const auto n = static_cast<int32_t>(std::clamp(*d, -2147483648.0, 2147483647.0));
      put(&n, sizeof n);
    } else {
      put(d, sizeof *d);
    }
  } else if (const int16_t* w = std::get_if<int16_t>(&v)) {
    put(w, sizeof *w);
  } else if (const int32_t* n = std::get_if<int32_t>(&v)) {
    if (valueLength == 2) {
      const auto w = static_cast<int16_t>(std::clamp<int32_t>(*n, -32768, 32767));
      put(&w, sizeof w);
    } else {
      put(n, sizeof *n);
    }
  } else if (const EngineDate* date = std::get_if<EngineDate>(&v)) {
    put(&date->days, sizeof date->days);
  } else if (const EngineTimeStamp* stamp = std::get_if<EngineTimeStamp>(&v)) {
    put(&stamp->ms, sizeof stamp->ms);
  }
  return kOk;
}

EngineResult EngineDecodeDate(int32_t date, uint16_t* month, uint16_t* day, int16_t* year) {
  if (!month || !day || !year) return Fail(kInvalidParameter);
  *month = *day = 0;
  *year = 0;
  return DateDecode(EngineDate{date}, *month, *day, *year);
}

EngineResult EngineCloseCursor(CursorHandle* cursor) {
  if (!cursor) return Fail(kInvalidParameter);
  return CloseCursor(*cursor);
}

EngineResult EngineCloseDatabase(DatabaseHandle* db) {
  if (!db) return Fail(kInvalidParameter);
  return CloseDatabase(*db);
}

}  // namespace vorn::vxe
