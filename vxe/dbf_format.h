// The DBF table format: the field-type table, the header and field
// descriptors (levels 3, 4, 5 and 7), checked decoding of a header read from
// disk, encoding field by field, and the coding of field values in records.
// Used by the cursor unit, table creation and the type lists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

// One row per DBF field type.
struct DbfFieldType {
  char letter;
  uint16_t nativeType;
  uint16_t logicalType;
  uint16_t subType;
  uint8_t minWidth, maxWidth;  // equal: a fixed width
  uint8_t maxDecimals;
  uint8_t minLevel;
  bool indexable;
  const char* description;
};
const std::vector<DbfFieldType>& DbfFieldTypes();
const DbfFieldType* FindDbfFieldType(char letter);
const DbfFieldType* DbfFieldTypeOfNative(uint16_t nativeType);
bool IsMemoLetter(char letter);  // M, B, G: a block number into the .dbt

struct DbfField {
  std::string name;
  char type = 'C';
  uint8_t width = 0;
  uint8_t decimals = 0;
  uint8_t productionIndexFlag = 0;
  uint32_t nextAutoIncrement = 0;  // level 7 only
  uint16_t offset = 0;             // in the record, deletion byte at 0
};

struct DbfLayout {
  uint8_t version = 0x03;
  uint8_t year = 0, month = 1, day = 1;  // last update; year from 1900
  uint32_t recordCount = 0;
  uint16_t headerSize = 0;
  uint16_t recordSize = 0;
  uint8_t reserved12to27[16] = {};  // byte 13 (index 1 here) is the change counter
  uint8_t productionIndex = 0;
  uint8_t languageByte = 0;
  uint8_t reserved30to31[2] = {};
  std::string languageDriverName;  // level 7 only
  std::vector<DbfField> fields;
  // The header's bytes after the field terminator: at level 7 the field
  // properties structure (field_properties.h), elsewhere what a writer left.
  // Kept as read, so that a header written again keeps them.
  std::vector<uint8_t> afterFields;
  int level = 4;
  bool HasMemo() const { return (version & 0x80) != 0; }
};

constexpr size_t kDbfPrefixSize = 32;
constexpr uint8_t kFieldTerminator = 0x0D;
constexpr uint8_t kEndOfData = 0x1A;

// Field limits by level.
size_t MaxFieldCount(int level);
size_t MaxNameLength(int level);
constexpr size_t kMaxRecordSize = 32767;

// Header size and record size from the fields; fills each field's offset.
void ComputeLayout(DbfLayout& layout);
// The version byte for a level and a memo flag.
uint8_t DbfVersionByte(int level, bool hasMemo);

// The first 32 bytes; kHeaderCorrupt or kUnknownTableType for what cannot be a
// table of ours.
Result DecodeDbfPrefix(const uint8_t* bytes, size_t size, DbfLayout& layout);
// The whole header (headerSize bytes, the prefix already decoded), checked
// field by field against the file size: kHeaderCorrupt unless the record
// size is 1 + the field widths, the header holds the descriptors, their
// terminator and at level 7 the field properties structure, every field
// has a type, width and decimals its level allows, and what follows the
// terminator does not start as a record (" " or "*") does.
Result DecodeDbfHeader(const uint8_t* bytes, size_t size, uint64_t fileSize, DbfLayout& layout);
// The header's bytes after the terminator that nothing reads (a writer's
// padding or backlink; at level 7 what follows the field properties).
size_t HeaderPadding(const DbfLayout& layout);
void EncodeDbfPrefix(const DbfLayout& layout, uint8_t out[32]);
std::vector<uint8_t> EncodeDbfHeader(const DbfLayout& layout);
// Field names: a letter, then letters, digits and "_", within the level's length.
bool ValidFieldName(const std::string& name, int level);

// Field values. `bytes` points at the field within a record.
bool FieldIsBlank(const DbfField& field, const uint8_t* bytes, int level);
// The number in the text of a numeric field (blanks or zero bytes around
// an optional minus, at most 15 digits and an optional point) without the
// general number reader, exactly as that reader gives it: the digits are
// whole in a double, so one division by a power of ten rounds as reading
// the text does. False for any other text (the caller reads it in full).
bool QuickNumberOfText(const uint8_t* bytes, size_t width, double& value);
// What a numeric field's text means, for every reader of the field (the
// language's values, display, STR(), index keys, filters, local SQL):
// blank (nothing but blanks or zero bytes), a number (padding around a
// sign, digits with at most one point and an optional exponent: the text
// another program or an overflowing write may leave is read whole, never
// as its leading digits), or no number (a damaged record, the asterisks of
// a value that did not fit), which reads as 0. `value` is 0 unless a number.
enum class NumberTextKind : uint8_t { kBlank, kNumber, kNoNumber };
NumberTextKind ReadNumberText(const uint8_t* bytes, size_t width, double& value);
// Whether a text (without its padding) is such a number.
bool IsNumberText(std::string_view text);
// The text of a number field as it stands without its padding when it is a
// number ("0" otherwise): the digits a packed decimal key keeps.
std::string NumberKeyText(const uint8_t* bytes, size_t width);
// Lays a number out as the text of a numeric field of `width` and
// `decimals` places (at most 15) exactly as the general formatter does
// ("%*.*f"), without it; false (nothing written) for a number of 15 digits
// or more at those places, one whose last place lies at or near a tie, or one
// that does not fit (the caller formats it in full).
bool LayOutNumber(double d, size_t width, size_t decimals, uint8_t* bytes);
// The field types kept in binary form (zero bytes when blank): I, +, O, @.
inline bool IsBinaryForm(char letter) { return letter == 'I' || letter == '+' || letter == 'O' || letter == '@'; }
void BlankField(const DbfField& field, uint8_t* bytes, int level, bool asNull);
Result DecodeFieldValue(const DbfField& field, const uint8_t* bytes, uint32_t translateMode, FieldValue& value,
                        bool& blank, int level);
Result EncodeFieldValue(const DbfField& field, const FieldValue& value, uint32_t translateMode, uint8_t* bytes);
// The memo block number of a memo field (0: none); false when the text is not a number.
bool MemoBlockOf(const DbfField& field, const uint8_t* bytes, uint32_t& block);
void SetMemoBlock(const DbfField& field, uint8_t* bytes, uint32_t block);

// Little-endian helpers for the format units.
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace vorn::vxe
