/*
 * Encodes interpreter values as the raw bytes of engine fields and keys, and answers questions
 * about engine field types. ValueToEngineField branches on the value's kind and then on the field
 * type; numbers and integers go on to PutNumeric, while a text or date that the type cannot take
 * ends in Mismatch, which throws. For an index key, KeyBufferTypeOfIndexKey gives the field type
 * to pass in. The type-name functions share the table kTypeNames.
 */
#include "data/engine/field_values.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "host/os/codepage.h"
#include "vxe/index.h"
#include "host/os/packed_decimal.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

// A value that the key or field type cannot take: 163 naming the kind the
// type wants.
[[noreturn]] void Mismatch(uint16_t fieldType) {
  constexpr unsigned kNumberKind = 130, kCharacterKind = 131, kDateKind = 133;
  const unsigned kind = fieldType == kKeyCharacter ? kCharacterKind : fieldType == kKeyTimeStamp ? kDateKind : kNumberKind;
  ThrowRuntimeError(163, std::u16string(CompilerMessageText(kind)));
}

// The number a text begins with, as VAL() reads it (leading blanks, a sign,
// digits and a decimal point): "0" when it begins with none.
std::string LeadingNumberText(const std::string& text) {
  // "  -12.5kg" gives "-12.5" and "1.2.3" gives "1.2", since a second point ends the number.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return "0";
  const size_t start = i;
  if (text[i] == '-' || text[i] == '+') ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits = true;
    else if (text[i] == '.' && !point) point = true;
    else break;
  }
  // A sign or point without a digit, such as "-.", counts as no number.
  return digits ? text.substr(start, i - start) : std::string("0");
}

// The double is stored as it lies in memory, unlike kKeyDouble, which goes through
// ComparableDouble.
void PutDouble(uint8_t* buffer, double d, uint16_t& length) {
  std::memcpy(buffer, &d, 8);
  length = 8;
}

void PutBcd(uint8_t* buffer, const PackedDecimal& bcd, uint16_t& length) {
  std::memcpy(buffer, bcd.data(), bcd.size());
  length = 12;
}

// Integer and number values share one road.
void PutNumeric(uint8_t* buffer, uint16_t& length, uint16_t type, const double* value, bool integer) {
  // A null `value` stands for a null number. Plain numbers and BCD then store zero, while the
  // other forms hand the null pointer on to the coder.
  switch (type) {
    case kKeyCharacter: Mismatch(type);
    case kKeyNumber: PutDouble(buffer, value ? *value : 0.0, length); break;
    case kKeyBcd: {
      PackedDecimal bcd{};
      // An int32 passes through a double without loss, so the cast back restores the exact
      // integer.
      if (integer) LongToBcd(value ? static_cast<int32_t>(*value) : 0, bcd);
      else NumberToBcd(value ? *value : 0.0, bcd);
      PutBcd(buffer, bcd, length);
      break;
    }
    case kKeyLong:
    case kKeyAutoIncrement: {
      // The fraction is cut toward zero: 2.7 gives 2 and -2.7 gives -2.
      const int32_t n = value ? static_cast<int32_t>(std::trunc(*value)) : 0;
      vxe::ReverseBytes4(value ? &n : nullptr, buffer);
      length = 4;
      break;
    }
    case kKeyDouble:
      vxe::ComparableDouble(value, buffer);
      length = 8;
      break;
    default: break;
  }
}

// Unused places in `types` are zero, so searches must skip zero before comparing. A zero letter
// means that the name gets no prefix.
struct TypeName {
  uint16_t types[3];
  char16_t letter;
  const char16_t* name;
};
// types | letter | name
const TypeName kTypeNames[] = {
    {{0x101}, u'A', u"Alpha"},           {{0x102}, u'N', u"Number"},
    {{0x202, 0x302}, u'N', u"Numeric"},  {{0x103}, u'$', u"Money"},
    {{0x104, 0x205, 0x304}, u'D', u"Date"}, {{0x105}, u'S', u"Short"},
    {{0x106, 0x203}, u'M', u"Memo"},     {{0x107, 0x209}, u'B', u"Binary"},
    {{0x108}, u'F', u"Formatted memo"},  {{0x109, 0x208}, u'O', u"OLE"},
    {{0x10A}, u'G', u"Graphic"},         {{0x10B, 0x20B}, u'I', u"Long"},
    {{0x10C}, u'T', u"Time"},            {{0x10D, 0x20C, 0x306}, u'@', u"Timestamp"},
    {{0x10E, 0x204, 0x303}, u'L', u"Logical"}, {{0x10F, 0x20E}, u'+', u"Autoincrement"},
    {{0x110}, u'Y', u"Bytes"},           {{0x111}, u'#', u"BCD"},
    {{0x201, 0x301}, u'C', u"Character"}, {{0x206, 0x305}, u'F', u"Float"},
    {{0x20D}, u'D', u"Double"},          {{0x207}, 0, u"Lock"},
};

}  // namespace

int ValueToEngineField(const VarType& value, uint8_t* buffer, bool pad, uint16_t& length, uint16_t fieldType,
                       const EngineLocale* locale) {
  if (value.IsField()) {
    ThrowRuntimeError(395);
  }
  // `length` is overwritten with the result below, so the width on entry is kept here.
  const uint16_t width = length;
  switch (value.type) {
    case kTypeString: {
      std::string text;
      // Conversion comes before any length test, because the width counts engine bytes and not
      // UTF-16 characters.
      if (locale) locale->ToEngine(value.View(), text);
      else text = WideToOem(value.View());
      if (fieldType == kKeyCharacter) {
        // When padding, trailing blanks beyond the width are no overflow: "Smith   " fits a width
        // of 5.
        if (pad && text.size() > width) {
          while (text.size() > width && text.back() == ' ') text.pop_back();
        }
        if (text.size() > width) {
          // One byte more than the width is written and reported, which tells the caller that the
          // text was too long: "abcd" for width 3 returns length 4. This is why the buffer needs
          // its extra byte.
          std::memcpy(buffer, text.data(), width + 1u);
          length = static_cast<uint16_t>(width + 1);
        } else if (pad) {
          std::memcpy(buffer, text.data(), text.size());
          std::memset(buffer + text.size(), ' ', width - text.size());
          length = width;
        } else {
          std::memcpy(buffer, text.data(), text.size());
          length = static_cast<uint16_t>(text.size());
        }
      } else if (fieldType == kKeyNumber) {
        // Text of blanks only counts as 0.
        size_t start = text.find_first_not_of(' ');
        PutDouble(buffer, start == std::string::npos ? 0.0 : std::strtod(text.c_str() + start, nullptr), length);
      } else if (fieldType == kKeyBcd) {
        PackedDecimal bcd{};
        ParseDecimalToBcd(LeadingNumberText(text).c_str(), bcd);
        PutBcd(buffer, bcd, length);
      } else {
        Mismatch(fieldType);
      }
      return 0;
    }
    case kTypeNumber:
    case kTypeNullNumber: {
      const double d = value.Num();
      PutNumeric(buffer, length, fieldType, value.type == kTypeNumber ? &d : nullptr, false);
      return 0;
    }
    case kTypeInteger:
    case kTypeNullInteger: {
      const double d = value.Int();
      PutNumeric(buffer, length, fieldType, value.type == kTypeInteger ? &d : nullptr, true);
      return 0;
    }
    case kTypeDate:
    case kTypeNullDate:
    case kTypeDateTime:
    case kTypeNullDateTime: {
      const bool isNull = value.type == kTypeNullDate || value.type == kTypeNullDateTime;
      // Null dates and blank dates are brought to one value here, so both are stored alike.
      const int32_t day = isNull ? kBlankDate : value.Int();
      const bool blank = day == kBlankDate;
      if (fieldType == kKeyNumber) {
        // The blank key 1.0e100 exceeds any 32-bit day number, so blank dates compare above all
        // real ones.
        PutDouble(buffer, blank ? kBlankDateKey : static_cast<double>(day), length);
      } else if (fieldType == kKeyTimeStamp) {
        if (blank) {
          std::memset(buffer, 0, 8);
        } else {
          // Only a date-time carries a time, in its word 1; a plain date is encoded with time 0.
          const uint32_t time = value.type == kTypeDateTime ? value.Word(1) : 0;
          vxe::EngineTimeStamp stamp;
          vxe::TimeStampEncode(vxe::DateOfJulianDay(day), time, stamp);
          vxe::ReverseTimeStamp(&stamp, buffer);
        }
        length = 8;
      } else {
        Mismatch(fieldType);
      }
      return 0;
    }
    case kTypeNullString:
      length = 0;
      // A character field is filled with blanks to its full width whatever `pad` says; for other
      // types the length 0 reports that nothing was written.
      if (fieldType == kKeyCharacter) {
        std::memset(buffer, ' ', width);
        length = width;
      }
      return 0;
    case kTypeNull:
      length = 0;
      return 0;
    default: Mismatch(fieldType);
  }
}

uint16_t KeyBufferTypeOfIndexKey(uint16_t keyType) {
  switch (keyType) {
    case vxe::kKeyBcd: return kKeyBcd;
    // Dates share the plain double form with numbers, matching the day number that
    // ValueToEngineField writes for kKeyNumber.
    case vxe::kKeyNumber: case vxe::kKeyNumericField: case vxe::kKeyDate: return kKeyNumber;
    case vxe::kKeyTime: return kKeyLong;
    case vxe::kKeyDouble: return kKeyDouble;
    case vxe::kKeyDateTime: return kKeyTimeStamp;
    default: return kKeyCharacter;
  }
}

bool IsBlobFieldDesc(const vxe::FieldDesc* desc) {
  if (!desc) return false;
  const uint16_t t = desc->type;
  // Besides logical type 3, these are 0x106 to 0x10A (Memo to Graphic in kTypeNames) and 0x203,
  // 0x208 and 0x209 (Memo, OLE, Binary).
  return t == 3 || (t >= 262 && t <= 266) || t == 515 || t == 520 || t == 521;
}

bool HasEngineFieldTypeName(const vxe::FieldDesc& desc) {
  for (const TypeName& row : kTypeNames)
    for (uint16_t t : row.types)
      if (t && t == desc.type) return true;
  return false;
}

std::u16string EngineFieldTypeName(const vxe::FieldDesc& desc, bool withLetter) {
  for (const TypeName& row : kTypeNames)
    for (uint16_t t : row.types)
      if (t && t == desc.type) {
        std::u16string name(row.name);
        // On such a system "Numeric" becomes "N.Numeric".
        if (withLetter && row.letter && IsDoubleByteCodePage(GetACP())) name = std::u16string(1, row.letter) + u"." + name;
        return name;
      }
  return CurrentToWide(desc.name);
}

uint16_t DbfNativeTypeOfName(std::u16string_view name) {
  const std::u16string upper = UpperWide(name);
  for (const TypeName& row : kTypeNames) {
    if (UpperWide(row.name) != upper) continue;
    // One name may cover several formats: "Date" has 0x104, 0x205 and 0x304 and yields 0x205.
    // "Alpha" has only 0x102's neighbour 0x101, so the search runs on and ends with 0.
    for (uint16_t t : row.types)
      if (t >= 0x200 && t < 0x300) return t;
  }
  return 0;
}

int IsStandardDatabase(DatabaseHandle db) {
  vxe::PropValue type;
  if (vxe::GetDatabaseProp(db, vxe::kDatabaseDriverType, type)) return 1;
  const std::string* text = std::get_if<std::string>(&type);
  // A property that is not text counts as standard, just as a failed read does.
  return !text || EqualsNoCase(*text, "STANDARD") ? 1 : 0;
}

}  // namespace vorn::data
