// DBF tables on disk. All numbers little-endian.
//
// Header prefix (32 bytes):
//   0   1  version: 0x03 (levels 3-5, no memo), 0x83 (level 3 with .dbt),
//          0x8B (levels 4-5 with .dbt), 0x04 (level 7), 0x8C (level 7 with .dbt)
//   1   3  last update: year - 1900, month, day
//   4   4  record count
//   8   2  header size (prefix, descriptors, terminator)
//   10  2  record size (deletion byte included)
//   12  16 reserved and multi-user bytes, kept as read; byte 13 counts changes,
//          byte 15 marks an encrypted table
//   28  1  production index flag (1: a .mdx of the same name opens with the table)
//   29  1  language byte (the code page; langdriver.cpp maps it to a driver)
//   30  2  reserved
// Level 7 only: 32 32 language driver name, 64 4 reserved; descriptors from 68.
//
// Field descriptor, levels 3-5 (32 bytes):          level 7 (48 bytes):
//   0  11 name, zero-padded                           0  32 name, zero-padded
//   11 1  type letter                                 32 1  type letter
//   12 4  reserved                                    33 1  width
//   16 1  width                                       34 1  decimals
//   17 1  decimals                                    35 2  reserved
//   18 13 reserved                                    37 1  production index flag
//   31 1  production index flag                       38 2  reserved
//                                                     40 4  next autoincrement value
//                                                     44 4  reserved
// Then 0x0D, and up to the header size what follows it (at level 7 the
// field properties structure, field_properties.cpp; elsewhere what some
// writers leave there: a 0x00, a backlink of 263 bytes). Records follow at
// the header size, each exactly 1 + the field widths: one byte " " (live) or "*"
// (deleted), then the fields in order, as text except the level-7 binary
// forms (I and + big-endian with the sign bit flipped, O the comparable
// double, @ two big-endian words: Julian day and milliseconds of the day).
// 0x1A follows the last record.
//
// The level of a table read from outside: 0x04/0x8C give 7; 0x83 gives 3;
// 0x8B gives 4; 0x03 gives 3. Either is raised to the lowest level that has
// every field type of the table (F: 4; B, G: 5) and its field count (more
// than 128: 4).
#include "vxe/dbf_format.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "vxe/field_properties.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

// letter | native | logical | subtype | min w | max w | max dec | level | indexable | description
const std::vector<DbfFieldType> kTypes = {
    {'C', kNativeChar, kLogicalString, 0, 1, 254, 0, 3, true, "Character"},                 // 1
    {'N', kNativeNumeric, kLogicalFloat, 0, 1, 20, 18, 3, true, "Numeric"},                 // 2
    {'F', kNativeFloat, kLogicalFloat, 0, 1, 20, 18, 4, true, "Float"},                     // 3
    {'D', kNativeDate, kLogicalDate, 0, 8, 8, 0, 3, true, "Date"},                          // 4
    {'L', kNativeLogical, kLogicalBool, 0, 1, 1, 0, 3, false, "Logical"},                   // 5
    {'M', kNativeMemo, kLogicalBlob, kSubTypeMemo, 10, 10, 0, 3, false, "Memo"},            // 6
    {'G', kNativeOle, kLogicalBlob, kSubTypeOle, 10, 10, 0, 5, false, "OLE"},               // 7
    {'B', kNativeBinary, kLogicalBlob, kSubTypeBinary, 10, 10, 0, 5, false, "Binary"},      // 8
    {'I', kNativeLong, kLogicalInt32, 0, 4, 4, 0, 7, true, "Long"},                         // 9
    {'+', kNativeAutoInc, kLogicalInt32, kSubTypeAutoIncrement, 4, 4, 0, 7, true, "Autoincrement"},  // 10
    {'O', kNativeDouble, kLogicalFloat, 0, 8, 8, 0, 7, true, "Double"},                     // 11
    {'@', kNativeTimeStamp, kLogicalTimeStamp, 0, 8, 8, 0, 7, true, "Timestamp"},          // 12
};


size_t DescriptorSize(int level) { return level == 7 ? 48 : 32; }
size_t DescriptorStart(int level) { return level == 7 ? 68 : 32; }

// The text between its padding (blanks and zero bytes on either side).
std::string_view Unpadded(const uint8_t* bytes, size_t n) {
  size_t b = 0, e = n;
  while (b < e && (bytes[b] == ' ' || bytes[b] == 0)) ++b;
  while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == 0)) --e;
  return std::string_view(reinterpret_cast<const char*>(bytes) + b, e - b);
}

std::string Trimmed(const uint8_t* bytes, size_t n) { return std::string(Unpadded(bytes, n)); }

}  // namespace

const std::vector<DbfFieldType>& DbfFieldTypes() { return kTypes; }

const DbfFieldType* FindDbfFieldType(char letter) {
  for (const DbfFieldType& t : kTypes) {
    if (t.letter == letter) return &t;
  }
  return nullptr;
}

const DbfFieldType* DbfFieldTypeOfNative(uint16_t nativeType) {
  for (const DbfFieldType& t : kTypes) {
    if (t.nativeType == nativeType) return &t;
  }
  return nullptr;
}

bool IsMemoLetter(char letter) { return letter == 'M' || letter == 'B' || letter == 'G'; }

size_t MaxFieldCount(int level) { return level == 7 ? 1024 : (level == 3 ? 128 : 255); }
size_t MaxNameLength(int level) { return level == 7 ? 31 : 10; }

uint8_t DbfVersionByte(int level, bool hasMemo) {
  if (level == 7) return hasMemo ? 0x8C : 0x04;
  if (level == 3) return hasMemo ? 0x83 : 0x03;
  return hasMemo ? 0x8B : 0x03;
}

void ComputeLayout(DbfLayout& layout) {
  uint32_t offset = 1;
  for (DbfField& f : layout.fields) {
    f.offset = static_cast<uint16_t>(offset);
    offset += f.width;
  }
  layout.recordSize = static_cast<uint16_t>(offset);
  layout.headerSize = static_cast<uint16_t>(DescriptorStart(layout.level) +
                                            DescriptorSize(layout.level) * layout.fields.size() + 1 +
                                            layout.afterFields.size());
}

bool ValidFieldName(const std::string& name, int level) {
  if (name.empty() || name.size() > MaxNameLength(level)) return false;
  // The lock-information field is the one name that starts otherwise.
  if (strcasecmp(name.c_str(), kLockInfoFieldName) == 0) return true;
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

Result DecodeDbfPrefix(const uint8_t* b, size_t size, DbfLayout& layout) {
  if (size < kDbfPrefixSize) return Fail(kHeaderCorrupt);
  layout = DbfLayout{};
  layout.version = b[0];
  switch (b[0]) {
    case 0x03: layout.level = 3; break;
    case 0x83: layout.level = 3; break;
    case 0x8B: layout.level = 4; break;
    case 0x04: case 0x8C: layout.level = 7; break;
    default: return Fail(kUnknownTableType);
  }
  layout.year = b[1];
  layout.month = b[2];
  layout.day = b[3];
  layout.recordCount = Get32(b + 4);
  layout.headerSize = Get16(b + 8);
  layout.recordSize = Get16(b + 10);
  std::memcpy(layout.reserved12to27, b + 12, 16);
  layout.productionIndex = b[28];
  layout.languageByte = b[29];
  std::memcpy(layout.reserved30to31, b + 30, 2);
  return kOk;
}

Result DecodeDbfHeader(const uint8_t* b, size_t size, uint64_t fileSize, DbfLayout& layout) {
  const size_t start = DescriptorStart(layout.level);
  const size_t descSize = DescriptorSize(layout.level);
  if (layout.headerSize < start + 1 || layout.headerSize > size || layout.headerSize > fileSize) {
    return Fail(kHeaderCorrupt);
  }
  if (layout.level == 7) layout.languageDriverName = Trimmed(b + 32, 32);
  layout.fields.clear();
  size_t pos = start;
  uint32_t offset = 1;
  int neededLevel = layout.level;
  while (true) {
    if (pos >= layout.headerSize) return Fail(kHeaderCorrupt);  // no terminator
    if (b[pos] == kFieldTerminator) break;
    if (pos + descSize > layout.headerSize) return Fail(kHeaderCorrupt);
    // 0x03 stands for levels 3 to 5 alike: their largest count holds here.
    if (layout.fields.size() >= MaxFieldCount(layout.level == 7 ? 7 : 4)) return Fail(kHeaderCorrupt);
    const uint8_t* d = b + pos;
    DbfField f;
    const size_t nameRoom = layout.level == 7 ? 32 : 11;
    size_t nameLength = 0;
    while (nameLength < nameRoom && d[nameLength] != 0) ++nameLength;
    f.name.assign(reinterpret_cast<const char*>(d), nameLength);
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    if (f.name.empty()) return Fail(kHeaderCorrupt);
    for (unsigned char c : f.name) {
      if (c < 0x20 || c == 0x7F) return Fail(kHeaderCorrupt);
    }
    if (layout.level == 7) {
      f.type = static_cast<char>(d[32]);
      f.width = d[33];
      f.decimals = d[34];
      f.productionIndexFlag = d[37];
      f.nextAutoIncrement = Get32(d + 40);
    } else {
      f.type = static_cast<char>(d[11]);
      f.width = d[16];
      f.decimals = d[17];
      f.productionIndexFlag = d[31];
    }
    const DbfFieldType* t = FindDbfFieldType(f.type);
    if (!t) return Fail(kHeaderCorrupt, kContextField, f.name);
    if (t->minLevel == 7 && layout.level != 7) return Fail(kHeaderCorrupt, kContextField, f.name);
    if (f.width < t->minWidth || f.width > t->maxWidth) return Fail(kHeaderCorrupt, kContextField, f.name);
    if (f.decimals > t->maxDecimals || (f.decimals > 0 && f.decimals >= f.width)) {
      return Fail(kHeaderCorrupt, kContextField, f.name);
    }
    if (t->minLevel > neededLevel && layout.level != 7) neededLevel = t->minLevel;
    f.offset = static_cast<uint16_t>(offset);
    offset += f.width;
    layout.fields.push_back(std::move(f));
    pos += descSize;
  }
  if (layout.fields.empty()) return Fail(kHeaderCorrupt);
  layout.afterFields.assign(b + pos + 1, b + layout.headerSize);
  // The header holds the whole field properties structure it starts.
  if (layout.level == 7 && FieldPropertiesSize(layout.afterFields) > layout.afterFields.size()) {
    return Fail(kHeaderCorrupt);
  }
  if (layout.level != 7 && layout.fields.size() > MaxFieldCount(3)) neededLevel = std::max(neededLevel, 4);
  // A record is its deletion byte and its fields, no more and no less: with
  // any other size every record after the first would be read shifted.
  if (layout.recordSize != offset) return Fail(kHeaderCorrupt);
  // Writers leave zeros or a backlink after the terminator; bytes there
  // that start as a record does are the first record, under a header size
  // that is too large. An encrypted table keeps its key material there.
  if (const size_t padding = HeaderPadding(layout); padding > 0 && layout.reserved12to27[3] == 0) {
    const uint8_t first = layout.afterFields[layout.afterFields.size() - padding];
    if (first == ' ' || first == '*') return Fail(kHeaderCorrupt);
  }
  layout.level = neededLevel;
  return kOk;
}

size_t HeaderPadding(const DbfLayout& layout) {
  const size_t properties = layout.level == 7 ? FieldPropertiesSize(layout.afterFields) : 0;
  return layout.afterFields.size() - std::min(properties, layout.afterFields.size());
}

void EncodeDbfPrefix(const DbfLayout& layout, uint8_t out[32]) {
  std::memset(out, 0, 32);
  out[0] = layout.version;
  out[1] = layout.year;
  out[2] = layout.month;
  out[3] = layout.day;
  Put32(out + 4, layout.recordCount);
  Put16(out + 8, layout.headerSize);
  Put16(out + 10, layout.recordSize);
  std::memcpy(out + 12, layout.reserved12to27, 16);
  out[28] = layout.productionIndex;
  out[29] = layout.languageByte;
  std::memcpy(out + 30, layout.reserved30to31, 2);
}

std::vector<uint8_t> EncodeDbfHeader(const DbfLayout& layout) {
  // The fixed prefix is 32 bytes whatever the layout claims, so a layout
  // that was never filled cannot make the prefix write past the buffer.
  std::vector<uint8_t> out(std::max<size_t>(layout.headerSize, 32), 0);
  EncodeDbfPrefix(layout, out.data());
  if (layout.level == 7) {
    std::memcpy(out.data() + 32, layout.languageDriverName.data(), std::min<size_t>(layout.languageDriverName.size(), 32));
  }
  size_t pos = DescriptorStart(layout.level);
  for (const DbfField& f : layout.fields) {
    uint8_t* d = out.data() + pos;
    if (layout.level == 7) {
      std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 31));
      d[32] = static_cast<uint8_t>(f.type);
      d[33] = f.width;
      d[34] = f.decimals;
      d[37] = f.productionIndexFlag;
      Put32(d + 40, f.nextAutoIncrement);
    } else {
      std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
      d[11] = static_cast<uint8_t>(f.type);
      d[16] = f.width;
      d[17] = f.decimals;
      d[31] = f.productionIndexFlag;
    }
    pos += DescriptorSize(layout.level);
  }
  out[pos] = kFieldTerminator;
  const size_t room = out.size() - pos - 1;
  std::copy_n(layout.afterFields.begin(), std::min(room, layout.afterFields.size()), out.begin() + pos + 1);
  return out;
}

bool LayOutNumber(double d, size_t width, size_t decimals, uint8_t* bytes) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals >= std::size(kPowers)) return false;
  // The number's exact value times 10^decimals, rounded to a whole k: the
  // formatter's digits. The product is made exactly (a fused multiply-add
  // gives what it lacks from k); one at or near a tie is left to the
  // formatter, which rounds an exact tie to even.
  const double a = std::fabs(d), scaled = a * kPowers[decimals];
  if (!(scaled < 1e15)) return false;
  const double k = std::nearbyint(scaled);
  if (!(std::fabs(std::fma(a, kPowers[decimals], -k)) < 0.5)) return false;
  const auto whole = static_cast<uint64_t>(k);
  const auto unit = static_cast<uint64_t>(kPowers[decimals]);
  char digits[16];
  size_t n = 0;
  for (uint64_t v = whole / unit; n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  // A negative number that rounds to zero keeps its sign, as in the formatter.
  const bool negative = std::signbit(d);
  const size_t length = (negative ? 1 : 0) + n + (decimals ? decimals + 1 : 0);
  if (length > width) return false;
  uint8_t* at = bytes;
  for (size_t i = length; i < width; ++i) *at++ = ' ';
  if (negative) *at++ = '-';
  while (n > 0) *at++ = static_cast<uint8_t>(digits[--n]);
  if (decimals) {
    *at++ = '.';
    uint64_t fraction = whole % unit;
    for (size_t i = decimals; i > 0; --i, fraction /= 10) at[i - 1] = static_cast<uint8_t>('0' + fraction % 10);
  }
  return true;
}

bool QuickNumberOfText(const uint8_t* bytes, size_t width, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const uint8_t* p = bytes;
  const uint8_t* const end = bytes + width;
  while (p < end && (*p == ' ' || *p == 0)) ++p;
  const bool negative = p < end && *p == '-';
  p += negative;
  // More than 15 digits wrap the sum, but are refused below.
  uint64_t digits = 0;
  const uint8_t* const first = p;
  for (unsigned d; p < end && (d = *p - unsigned{'0'}) <= 9; ++p) digits = digits * 10 + d;
  size_t count = static_cast<size_t>(p - first), places = 0;
  if (p < end && *p == '.') {
    const uint8_t* const point = ++p;
    for (unsigned d; p < end && (d = *p - unsigned{'0'}) <= 9; ++p) digits = digits * 10 + d;
    places = static_cast<size_t>(p - point);
    count += places;
  }
  if (count == 0 || count > 15) return false;
  while (p < end && (*p == ' ' || *p == 0)) ++p;
  if (p != end) return false;
  const double whole = static_cast<double>(digits);
  const double d = places > 0 ? whole / kPowers[places] : whole;
  value = negative ? -d : d;
  return true;
}

bool IsNumberText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == from) return false;
  }
  return i == text.size();
}

NumberTextKind ReadNumberText(const uint8_t* bytes, size_t width, double& value) {
  if (QuickNumberOfText(bytes, width, value)) return NumberTextKind::kNumber;
  value = 0;
  const std::string_view text = Unpadded(bytes, width);
  if (text.empty()) return NumberTextKind::kBlank;
  if (!IsNumberText(text)) return NumberTextKind::kNoNumber;
  // A number too large for a double is no number a field can stand for.
  const double d = std::strtod(std::string(text).c_str(), nullptr);
  if (!std::isfinite(d)) return NumberTextKind::kNoNumber;
  value = d;
  return NumberTextKind::kNumber;
}

std::string NumberKeyText(const uint8_t* bytes, size_t width) {
  const std::string_view text = Unpadded(bytes, width);
  if (!IsNumberText(text)) return "0";
  // Only an exponent takes a number past what a double holds (no number,
  // as ReadNumberText has it): the full reading is for such a text alone.
  if (text.find_first_of("eE") != std::string_view::npos &&
      !std::isfinite(std::strtod(std::string(text).c_str(), nullptr)))
    return "0";
  return std::string(text);
}

bool FieldIsBlank(const DbfField& f, const uint8_t* bytes, int) {
  bool spaces = true, zeros = true;
  for (size_t i = 0; i < f.width; ++i) {
    spaces &= bytes[i] == ' ';
    zeros &= bytes[i] == 0;
  }
  if (IsBinaryForm(f.type)) return zeros;
  if (f.type == 'L') return bytes[0] == '?' || bytes[0] == ' ' || bytes[0] == 0;
  return spaces || zeros;
}

void BlankField(const DbfField& f, uint8_t* bytes, int level, bool asNull) {
  // Level-7 tables keep nulls as zero bytes; other levels use blanks.
  const bool zero = IsBinaryForm(f.type) || (asNull && level == 7);
  std::memset(bytes, zero ? 0 : ' ', f.width);
}

bool MemoBlockOf(const DbfField& f, const uint8_t* bytes, uint32_t& block) {
  block = 0;
  uint64_t value = 0;
  bool digits = false;
  for (size_t i = 0; i < f.width; ++i) {
    const uint8_t c = bytes[i];
    if (c == ' ' || c == 0) {
      if (digits) {
        // blanks after the digits end the number; nothing may follow
        for (size_t j = i; j < f.width; ++j) {
          if (bytes[j] != ' ' && bytes[j] != 0) return false;
        }
        break;
      }
      continue;
    }
    if (c < '0' || c > '9') return false;
    digits = true;
    value = value * 10 + (c - '0');
    if (value > 0xFFFFFFFFull) return false;
  }
  block = static_cast<uint32_t>(value);
  return true;
}

void SetMemoBlock(const DbfField& f, uint8_t* bytes, uint32_t block) {
  if (block == 0) {
    std::memset(bytes, ' ', f.width);
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%10u", static_cast<unsigned>(block));
  std::memset(bytes, ' ', f.width);
  std::memcpy(bytes + (f.width > 10 ? f.width - 10 : 0), text + (f.width < 10 ? 10 - f.width : 0),
              std::min<size_t>(f.width, 10));
}

Result DecodeFieldValue(const DbfField& f, const uint8_t* bytes, uint32_t mode, FieldValue& value, bool& blank,
                        int level) {
  blank = FieldIsBlank(f, bytes, level);
  if (mode == kTranslateNative) {
    value = std::string(reinterpret_cast<const char*>(bytes), f.width);
    return kOk;
  }
  if (blank) {
    value = std::monostate{};
    return kOk;
  }
  switch (f.type) {
    case 'C': {
      size_t n = f.width;
      while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == 0)) --n;
      value = std::string(reinterpret_cast<const char*>(bytes), n);
      return kOk;
    }
    case 'N':
    case 'F': {
      double number = 0;
      if (ReadNumberText(bytes, f.width, number) == NumberTextKind::kBlank) {
        blank = true;
        value = std::monostate{};
      } else {
        value = number;  // a text that holds no number reads as 0
      }
      return kOk;
    }
    case 'D': {
      int y = 0, m = 0, d = 0;
      bool ok = true;
      for (int i = 0; i < 8; ++i) ok &= bytes[i] >= '0' && bytes[i] <= '9';
      EngineDate date;
      if (ok) {
        auto num = [&](int at, int n) {
          int v = 0;
          for (int i = 0; i < n; ++i) v = v * 10 + (bytes[at + i] - '0');
          return v;
        };
        y = num(0, 4);
        m = num(4, 2);
        d = num(6, 2);
        ok = DateEncode(static_cast<uint16_t>(m), static_cast<uint16_t>(d), static_cast<int16_t>(y), date) == kOk;
      }
      if (!ok) {
        blank = true;  // not a date: read as blank
        value = std::monostate{};
        ClearErrorChain();
      } else {
        value = date;
      }
      return kOk;
    }
    case 'L': {
      const char c = static_cast<char>(bytes[0]);
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') {
        value = int16_t{1};
      } else if (c == 'F' || c == 'f' || c == 'N' || c == 'n') {
        value = int16_t{0};
      } else {
        blank = true;
        value = std::monostate{};
      }
      return kOk;
    }
    case 'I':
    case '+':
      value = FromReversedBytes4(bytes);
      return kOk;
    case 'O':
      value = FromComparableDouble(bytes);
      return kOk;
    case '@': {
      uint32_t day = 0, ms = 0;
      for (int i = 0; i < 4; ++i) {
        day = (day << 8) | bytes[i];
        ms = (ms << 8) | bytes[4 + i];
      }
      // In 64 bits: a damaged day near either end of the range must not overflow.
      const int64_t days = static_cast<int64_t>(static_cast<int32_t>(day)) + 1 - kJulianDayOfEngineDay1;
      value = EngineTimeStamp{static_cast<double>(days) * 86400000.0 + ms};
      return kOk;
    }
    default:
      value = std::monostate{};  // memo and binary fields: through the blob calls
      return kOk;
  }
}

Result EncodeFieldValue(const DbfField& f, const FieldValue& value, uint32_t mode, uint8_t* bytes) {
  if (mode == kTranslateNative) {
    const std::string* raw = std::get_if<std::string>(&value);
    if (!raw) return Fail(kInvalidParameter);
    if (raw->size() > f.width) return Fail(kValueTooBig);
    std::memset(bytes, IsBinaryForm(f.type) ? 0 : ' ', f.width);
    std::memcpy(bytes, raw->data(), raw->size());
    return kOk;
  }
  switch (f.type) {
    case 'C': {
      const std::string* text = std::get_if<std::string>(&value);
      if (!text) return Fail(kInvalidParameter);
      // Longer texts are cut to the width, as the field holds no more.
      const size_t n = std::min<size_t>(text->size(), f.width);
      std::memset(bytes, ' ', f.width);
      std::memcpy(bytes, text->data(), n);
      return kOk;
    }
    case 'N':
    case 'F': {
      double d;
      if (const double* p = std::get_if<double>(&value)) {
        d = *p;
      } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
        d = *i;
      } else if (const int16_t* s = std::get_if<int16_t>(&value)) {
        d = *s;
      } else {
        return Fail(kInvalidParameter);
      }
      if (!std::isfinite(d)) return Fail(kValueTooBig);
      if (LayOutNumber(d, f.width, f.decimals, bytes)) return kOk;
      char text[512];
      const int n = std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(f.width), static_cast<int>(f.decimals), d);
      if (n < 0 || n > f.width) return Fail(kValueTooBig);
      std::memcpy(bytes, text, f.width);
      return kOk;
    }
    case 'D': {
      const EngineDate* date = std::get_if<EngineDate>(&value);
      if (!date) return Fail(kInvalidParameter);
      uint16_t m, d;
      int16_t y;
      if (DateDecode(*date, m, d, y) != kOk) return kInvalidParameter;
      char text[32];
      std::snprintf(text, sizeof text, "%04d%02d%02d", y % 10000, m % 100, d % 100);
      std::memcpy(bytes, text, 8);
      return kOk;
    }
    case 'L': {
      const int16_t* b = std::get_if<int16_t>(&value);
      if (!b) return Fail(kInvalidParameter);
      bytes[0] = *b ? 'T' : 'F';
      return kOk;
    }
    case 'I':
    case '+': {
      const int32_t* i = std::get_if<int32_t>(&value);
      if (!i) return Fail(kInvalidParameter);
      ReverseBytes4(i, bytes);
      return kOk;
    }
    case 'O': {
      double d;
      if (const double* p = std::get_if<double>(&value)) {
        d = *p;
      } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
        d = *i;
      } else {
        return Fail(kInvalidParameter);
      }
      ComparableDouble(&d, bytes);
      return kOk;
    }
    case '@': {
      const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&value);
      if (!t) return Fail(kInvalidParameter);
      EngineDate date;
      uint32_t ms;
      if (Result r = TimeStampDecode(*t, date, ms)) return r;
      const uint32_t day = static_cast<uint32_t>(JulianDayOf(date));
      for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(day >> (24 - 8 * i));
        bytes[4 + i] = static_cast<uint8_t>(ms >> (24 - 8 * i));
      }
      return kOk;
    }
    default:
      return Fail(kInvalidParameter);  // memo and binary fields: through the blob calls
  }
}

}  // namespace vorn::vxe
