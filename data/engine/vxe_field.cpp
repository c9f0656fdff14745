#include "data/engine/vxe_field.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "data/engine/error_mapping.h"
#include "platform/locale.h"
#include "resources/strings.h"
#include "vxe/dbf_format.h"

namespace vorn::data {

namespace {

bool IsTazraKind(uint8_t kind) { return kind >= 21 && kind <= 25; }

// Asterisks and blanks only: what a write leaves for a number too wide for its field.
bool IsOverflowMark(std::string_view text) {
  return text.find('*') != std::string_view::npos && text.find_first_not_of("* ") == std::string_view::npos;
}

// A numeric field's text as a number; text that is no number (blank, or
// "1x2" in a damaged record) reads as 0. The usual text (blanks, a sign, at
// most 15 digits with one point, blanks) is read directly: the digits as an
// integer divided by a power of ten, which rounds exactly as strtod does;
// anything else through the table's own reading of a number field's text.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Past the blanks from p on (eight at a time: the first byte that is none ends them).
[[gnu::always_inline]] inline const char* SkipBlanks(const char* p, const char* end) {
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    word ^= 0x2020202020202020u;
    if (word) return p + __builtin_ctzll(word) / 8;
    p += 8;
  }
  while (p < end && *p == ' ') ++p;
  return p;
}

constexpr uint64_t kWholePowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
constexpr uint64_t kEightBlanks = 0x2020202020202020u;
constexpr uint64_t kEightZeros = 0x3030303030303030u;

inline uint64_t LoadEight(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The usual places of money, read as they stand: the two digits at `places`
// added to the mantissa; false when either is no digit.
[[gnu::always_inline]] inline bool AddTwoPlaces(const char* places, uint64_t& mantissa) {
  const unsigned tens = static_cast<unsigned char>(places[0]) - unsigned{'0'};
  const unsigned ones = static_cast<unsigned char>(places[1]) - unsigned{'0'};
  if (tens > 9 || ones > 9) return false;
  mantissa = mantissa * 100 + tens * 10 + ones;
  return true;
}

// Bit 7 of each byte of `word` that is no digit (0x30-0x39). The low seven
// bits of each byte are added to on their own, so no byte carries into the next.
[[gnu::always_inline]] inline uint64_t NonDigitBytes(uint64_t word) {
  const uint64_t low = word & 0x7F7F7F7F7F7F7F7Fu;
  return ~((low + 0x5050505050505050u) & ~(low + 0x4646464646464646u) & ~word) & 0x8080808080808080u;
}

// Eight digit values 0-9, one a byte (the first, the most significant, in
// the low byte), as the number they spell: pairs, then fours, then the
// eight, each step one multiply of every lane at once.
[[gnu::always_inline]] inline uint64_t EightDigitValues(uint64_t d) {
  d = d * 10 + (d >> 8);  // byte 2k: the two digits 2k and 2k + 1
  constexpr uint64_t kPairs = 0x000000FF000000FFu;
  return ((d & kPairs) * (100 + (1000000ull << 32)) + ((d >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
}

// The usual field a word at a time: a width of at least 8, at most 16
// places before the point and at most 7 after it (with `anyPlaces`, else
// none or 2), the places before the point blanks, an optional '-' and one
// to eight digits. False for any other text, which the byte-at-a-time
// reading then takes.
template <bool anyPlaces>
[[gnu::always_inline]] inline bool ParseNumberWords(const char* text, int width, int decimals, double& out) {
  const int point = decimals ? width - decimals - 1 : width;
  if (width < 8 || point < 1 || point > 16 || (anyPlaces ? decimals > 7 : decimals != 0 && decimals != 2) ||
      (decimals && text[point] != '.'))
    return false;
  // The eight places before the point, blanks in front where there are fewer.
  uint64_t whole;
  if (point >= 8) {
    whole = LoadEight(text + point - 8);
    // Whatever stands before them is blank.
    if (point > 8 && ((LoadEight(text) ^ kEightBlanks) << (8 * (16 - point)))) return false;
  } else {
    whole = (LoadEight(text) << (64 - 8 * point)) | (kEightBlanks >> (8 * point));
  }
  // Blanks, at most a '-', and digits to the point.
  const uint64_t marks = whole ^ kEightBlanks;
  if (!marks) return false;
  int front = std::countr_zero(marks) & ~7;
  const bool negative = ((whole >> front) & 0xFF) == '-';
  front += negative ? 8 : 0;
  if (front >= 64) return false;
  // The front as zeros; a byte below '0' borrows, and then it or one below
  // it tops 9 in the test.
  const uint64_t digitBytes = ~0ull << front;
  const uint64_t values = (whole & digitBytes) - (kEightZeros & digitBytes);
  if (((values + 0x7676767676767676u) | values) & 0x8080808080808080u) return false;
  uint64_t mantissa = EightDigitValues(values);
  if (decimals == 2) {
    if (!AddTwoPlaces(text + point + 1, mantissa)) return false;
  } else if (anyPlaces && decimals) {
    // The places after the point are the last bytes of the field.
    const uint64_t tail = LoadEight(text + width - 8), places = ~0ull << (64 - 8 * decimals);
    if (NonDigitBytes(tail) & places) return false;
    mantissa = mantissa * kWholePowersOfTen[decimals] + EightDigitValues((tail & places) - (kEightZeros & places));
  }
  const double d = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  out = negative ? -d : d;
  return true;
}

// The text as the table writes a field of `decimals` places: blanks, a
// sign, digits and, where the width puts it, the point and its digits.
// False for any other text (ParseNumberText then reads it).
[[gnu::always_inline]] inline bool ParseLaidOutNumber(const char* text, int width, int decimals, double& out) {
  const int point = decimals ? width - decimals - 1 : width;
  if (ParseNumberWords<true>(text, width, decimals, out)) return true;
  if (point < 0 || decimals > 15 || (decimals && text[point] != '.')) return false;
  const char* const end = text + point;
  const char* p = SkipBlanks(text, end);
  const bool negative = p < end && *p == '-';
  p += negative;
  const int digits = static_cast<int>(end - p);
  uint64_t mantissa = 0;
  // A field's digits are few: one at a time costs less than setting up a
  // run of four or eight for them. The mantissa may wrap on a text of more
  // than 15 digits, which is refused below before it is used.
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    mantissa = mantissa * 10 + digit;
  }
  if (decimals == 2) {
    if (!AddTwoPlaces(end + 1, mantissa)) return false;
  } else {
    for (const char* q = end + 1, *last = text + width; decimals && q < last; ++q) {
      const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
      if (digit > 9) return false;
      mantissa = mantissa * 10 + digit;
    }
  }
  if (digits + decimals == 0 || digits + decimals > 15) return false;
  const double d = static_cast<double>(mantissa) / kPowersOfTen[decimals];
  out = negative ? -d : d;
  return true;
}

// Any other text as every reader of a number field reads it.
[[gnu::noinline]] double ParseNumberText(const char* text, uint16_t width) {
  double value;
  vxe::ReadNumberText(reinterpret_cast<const uint8_t*>(text), width, value);
  return value;
}

}  // namespace

double NumberTextValue(const char* text, uint16_t width) { return ParseNumberText(text, width); }

double NumberFieldValue(const char* text, uint16_t width, int decimals) {
  double value;
  if (ParseLaidOutNumber(text, width, decimals, value)) return value;
  return ParseNumberText(text, width);
}

namespace {

int Digits(const char* text, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

bool IsNullValue(const VarType& v) { return v.type == kTypeNull || (v.type >= kTypeNullInteger && v.type <= kTypeNullObject); }

// Year, month and day of a day number; false for the blank date.
bool SplitDay(int32_t day, int16_t& year, uint16_t& month, uint16_t& dayOfMonth) {
  if (day == kBlankDay) return false;
  return vxe::DateDecode(vxe::DateOfJulianDay(day), month, dayOfMonth, year) == 0;
}

std::string DigitsOfDay(int32_t day) {
  int16_t y = 0;
  uint16_t m = 0, d = 0;
  if (!SplitDay(day, y, m, d)) return std::string(8, ' ');
  char text[32];
  if (y < 0 || y > 9999 || m > 99 || d > 99) {
    std::snprintf(text, sizeof text, "%04d%02u%02u", y, m, d);
    return text;
  }
  // "YYYYMMDD" written digit by digit: date fields are stored often.
  const unsigned parts[] = {static_cast<unsigned>(y) / 100, static_cast<unsigned>(y) % 100, m, d};
  for (int i = 0; i < 4; ++i) {
    text[2 * i] = static_cast<char>('0' + parts[i] / 10);
    text[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  return std::string(text, 8);
}

void PadInto(uint8_t* at, std::string_view text, uint16_t width) {
  const size_t n = std::min<size_t>(text.size(), width);
  std::memcpy(at, text.data(), n);
  std::memset(at + n, ' ', width - n);
}

// The type letter of a field kind by its kind bits.
std::u16string KindLetter(uint8_t kind) {
  const uint32_t f = TypeFlags(kind);
  if (f & kFlagMemo) return u"M";
  if (f & kFlagNumeric) return u"N";
  if (f & kFlagCharacter) return u"C";
  if (f & kFlagDate) return (f & kFlagTime) ? u"T" : u"D";
  if (f & kFlagLogical) return u"L";
  if (f & kFlagTime) return u"T";
  return u"U";
}

}  // namespace

uint32_t IntegerForKind(uint8_t kind, const VarType& value, int32_t& out) {
  const bool sixteen = kind == 5 || kind == 12;
  double d = 0;
  if (value.type == kTypeInteger) d = value.Int();
  else if (value.Is(kFlagNumeric)) d = ValueToDouble(value);
  else return 0;
  if (!std::isfinite(d)) return 192;
  const double t = std::trunc(d);
  if (sixteen ? (t < -32767 || t > 65534) : (t < -2147483648.0 || t > 2147483647.0)) return 192;
  out = static_cast<int32_t>(t);
  return 0;
}

uint32_t TimeStampOfValue(const VarType& value, vxe::EngineTimeStamp& stamp, bool& blank) {
  blank = false;
  int32_t day = 0, time = 0;
  if (value.type == kTypeDateTime || value.type == kTypeDateObject) {
    int32_t pair[2];
    ValueToDateTime(value, pair);
    day = pair[0];
    time = pair[1] < 0 ? 0 : pair[1];
  } else if (value.Is(kFlagDate)) {
    day = ValueToDayNumber(value);  // a date stands for its midnight
  } else {
    return 163;
  }
  if (day == kBlankDay) {
    blank = true;
    return 0;
  }
  return vxe::TimeStampEncode(vxe::DateOfJulianDay(day), static_cast<uint32_t>(time), stamp);
}

namespace {

// The digits of a scaled value with the point `decimals` places from the
// right (and a minus before them), written backwards so that they end at
// `end`; answers where they begin.
char* LayScaledDigits(uint64_t digits, int decimals, bool negative, char* end) {
  char* p = end;
  for (int i = 0; i < decimals; ++i, digits /= 10) *--p = static_cast<char>('0' + digits % 10);
  if (decimals) *--p = '.';
  do {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits);
  if (negative) *--p = '-';
  return p;
}

// The usual number stores: a value whose digits to `decimals` places are
// exact (the scaled value is an integer below 2^53, the scaling without
// rounding) is written digit by digit, as the formatter would write it,
// backwards so that it ends at `end`. Answers where it begins, or null for
// any other value (and for 0, left to the formatter).
char* ExactNumberText(double value, int decimals, char* end) {
  static constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (decimals >= 10 || value == 0) return nullptr;
  const double scaled = value * kScales[decimals];
  if (!(std::fabs(scaled) < 9007199254740992.0 && scaled == std::trunc(scaled) &&
        std::fma(value, kScales[decimals], -scaled) == 0))
    return nullptr;
  return LayScaledDigits(static_cast<uint64_t>(std::fabs(scaled)), decimals, value < 0, end);
}

// A whole number's text as ExactNumberText lays it out (the same bytes, or
// null where it gives null), made without a double on the way.
char* ExactWholeNumberText(int32_t value, int decimals, char* end) {
  static constexpr uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  if (decimals >= 10 || value == 0) return nullptr;
  const uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const uint64_t digits = magnitude * kScales[decimals];
  if (digits >= 9007199254740992ull) return nullptr;
  return LayScaledDigits(digits, decimals, value < 0, end);
}

// A numeric field's text laid into the record: the exact values straight
// into its bytes (no text made on the way), the rest as NumberFieldText.
// A whole number that fits is laid out from its digits.
bool PutWholeNumberFieldText(uint8_t* at, int32_t value, uint16_t width, int decimals) {
  char text[32];
  if (width == 0 || width > 300) return false;
  const char* p = ExactWholeNumberText(value, std::max(decimals, 0), text + sizeof text);
  if (!p) return false;
  const size_t length = static_cast<size_t>(text + sizeof text - p);
  if (length > width) return false;
  std::memset(at, ' ', width - length);
  std::memcpy(at + (width - length), p, length);
  return true;
}

void PutNumberFieldText(uint8_t* at, double value, uint16_t width, int decimals) {
  char text[64];
  if (std::isfinite(value) && width > 0 && width <= 300) {
    if (const char* p = ExactNumberText(value, std::max(decimals, 0), text + sizeof text)) {
      const size_t length = static_cast<size_t>(text + sizeof text - p);
      if (length <= width) {
        std::memset(at, ' ', width - length);
        std::memcpy(at + (width - length), p, length);
        return;
      }
    }
  }
  PadInto(at, NumberFieldText(value, width, decimals), width);
}

// A finite number with `decimals` places, unpadded: the exact values digit
// by digit, the rest rounded as STR() rounds it: the value is nudged as
// there, a value that then lies exactly halfway (2.5, 0.125) goes away from
// zero, where the C formatter would take it to the even digit, and a value
// that rounds to zero keeps no minus sign.
std::string PlainNumberText(double value, int decimals) {
  char text[400];
  if (const char* p = ExactNumberText(value, decimals, text + sizeof text))
    return std::string(p, static_cast<size_t>(text + sizeof text - p));
  value = NudgedForRounding(value);
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  if (std::fma(value, scale, -scaled) == 0 && std::fabs(scaled - std::trunc(scaled)) == 0.5)
    value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out[0] == '-' && out.find_first_of("123456789") == std::string::npos) out.erase(0, 1);
  return out;
}

}  // namespace

std::string NumberFieldText(double value, int width, int decimals) {
  if (!std::isfinite(value) || width <= 0 || width > 300) return std::string(std::max(width, 0), '*');
  // A value whose integer part fits gives up decimals (the fewest that make
  // it fit, a rounding carry included) rather than all its digits: 1234.567
  // in a width of 6 with 2 decimals is 1234.6. Asterisks stay for an integer
  // part that does not fit even alone.
  for (int d = std::max(decimals, 0);; --d) {
    const std::string out = PlainNumberText(value, d);
    if (out.size() <= size_t(width)) return std::string(size_t(width) - out.size(), ' ') + out;
    if (d == 0) return std::string(size_t(width), '*');
  }
}

bool NumberFitsField(double value, int width, int decimals) {
  if (!std::isfinite(value) || width <= 0 || width > 300) return false;
  decimals = std::max(decimals, 0);
  // Room for the sign and the integer digits. A number below 10^(room-1)-1
  // stays below 10^(room-1) however it rounds: its digits and a sign fit.
  const int room = width - (decimals ? decimals + 1 : 0);
  if (room >= 2 && room <= 16 && std::fabs(value) < std::pow(10.0, room - 1) - 1) return true;
  return NumberFieldText(value, width, decimals).find('*') == std::string::npos;
}

void CVXEField::MarkNull(VarType& field, bool firstGroup) {
  if (cursor_.NullCapable() && (firstGroup || IsTazraKind(field.type))) field.SetFieldNull(true);
}

bool CVXEField::Available(VarType& field) {
  field.SetFieldNull(false);
  if (KeyProbeMode()) return false;
  if (keyRecord_) return true;
  cursor_.UseRecord();
  if (!cursor_.OnUsableRecord() && cursor_.RecordState() != CVXERowSet::kAppending && !cursor_.InForm()) {
    MarkNull(field, field.type <= 20);
    return false;
  }
  return true;
}

[[gnu::noinline]] const char* CVXEField::TazraText(VarType& field) {
  if (const char* text = FetchedText(field)) return text;
  if (!Available(field)) return nullptr;
  const uint8_t* record = keyRecord_ ? keyRecord_ : cursor_.RecordView();
  return reinterpret_cast<const char*>(record) + FieldCell::Offset(field);
}

bool CVXEField::EngineValue(VarType& field, vxe::FieldValue& value) {
  if (!Available(field)) return false;
  bool blank = false;
  const Result r = vxe::GetField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1),
                                 keyRecord_ ? keyRecord_ : cursor_.RecordView(), value, blank);
  if (r) return false;
  if (blank) {
    MarkNull(field, true);
    return false;
  }
  return true;
}

uint32_t CVXEField::ReadText(VarType& field, std::u16string& out, uint32_t start, uint32_t count, int mode) {
  out.clear();
  const uint16_t width = FieldCell::Width(field);
  std::string bytes;
  if (IsTazraKind(field.type)) {
    const uint32_t n = start < width ? std::min<uint32_t>(width - start, count) : 0;
    const char* text = TazraText(field);
    if (!text || (start == 0 && text[0] == 0)) {
      if (text) MarkNull(field, false);
      out.assign(n, u' ');
      return n;
    }
    uint32_t length = n;
    if (cursor_.NullCapable())
      while (length > 0 && text[start + length - 1] == 0) --length;
    bytes.assign(text + start, length);
  } else {
    vxe::FieldValue value;
    if (!EngineValue(field, value)) {
      out.assign(count, u' ');
      return count;
    }
    if (const std::string* s = std::get_if<std::string>(&value))
      bytes = start < s->size() ? s->substr(start, count) : std::string();
  }
  if (mode & 2) {
    cursor_.OwnerLocale().ToWide(bytes, out);
  } else {
    out.assign(bytes.begin(), bytes.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  }
  return static_cast<uint32_t>(out.size());
}

int CVXEField::AsLogical(VarType& field) {
  if (field.type == 23) {
    const char* text = TazraText(field);
    return text && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y') ? 1 : 0;
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return 0;
  const int16_t* b = std::get_if<int16_t>(&value);
  return b && *b ? 1 : 0;
}

double CVXEField::AsNumber(VarType& field) {
  // A scan's usual read, kept apart from the rest so that it stays short.
  if (field.type == 21 || field.type == 22) {
    double value;
    if (const char* text = FetchedText(field);
        text && ParseNumberWords<false>(text, FieldCell::Width(field), FieldCell::Decimals(field), value))
      return value;
  }
  return AsNumberOtherwise(field);
}

double CVXEField::AsNumberOtherwise(VarType& field) {
  if (field.type == 21 || field.type == 22) {
    const char* text = FetchedText(field);
    if (!text && !(text = TazraText(field))) return KeyProbeMode() ? 10 : 0;
    double value;
    if (ParseLaidOutNumber(text, FieldCell::Width(field), FieldCell::Decimals(field), value)) return value;
    return ParseNumberText(text, FieldCell::Width(field));
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return KeyProbeMode() ? 10 : 0;
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const int32_t* n = std::get_if<int32_t>(&value)) return *n;
  if (const int16_t* n = std::get_if<int16_t>(&value)) return *n;
  return 0;
}

int32_t CVXEField::AsInteger(VarType& field) {
  const double d = AsNumber(field);
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(std::trunc(d));
}

int32_t CVXEField::AsDayNumber(VarType& field) {
  if (field.type == 24) {
    const char* text = TazraText(field);
    if (!text) return kBlankDay;
    const int year = Digits(text, 4), month = Digits(text + 4, 2), day = Digits(text + 6, 2);
    vxe::EngineDate date;
    if (year < 0 || month < 0 || day < 0 ||
        vxe::DateEncode(static_cast<uint16_t>(month), static_cast<uint16_t>(day), static_cast<int16_t>(year), date))
      return kBlankDay;
    return vxe::JulianDayOf(date);
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return kBlankDay;
  const vxe::EngineDate* date = std::get_if<vxe::EngineDate>(&value);
  return date ? vxe::JulianDayOf(*date) : kBlankDay;
}

bool CVXEField::IsBlank(VarType& field) {
  cursor_.RefreshRecord();
  if (!cursor_.OnUsableRecord() && !cursor_.InForm()) return true;
  if (IsTazraKind(field.type) && !cursor_.NullCapable()) {
    const char* text = reinterpret_cast<const char*>(cursor_.RecordView()) + FieldCell::Offset(field);
    const uint16_t n = field.type == 23 ? 1 : FieldCell::Width(field);
    for (uint16_t i = 0; i < n; ++i)
      if (text[i] != ' ') return false;
    return true;
  }
  vxe::FieldValue value;
  bool blank = false;
  vxe::GetField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1), cursor_.RecordView(), value,
                blank);
  return blank;
}

}  // namespace vorn::data

namespace vorn::data {

int CVXEField::DatePart(VarType& field, int part) {
  if (field.type == 24) {
    const char* text = TazraText(field);
    if (!text) return 0;
    const int at = part == 0 ? 0 : part == 4 ? 4 : 6;
    const int v = Digits(text + at, part == 0 ? 4 : 2);
    return v < 0 ? 0 : v;
  }
  int16_t y = 0;
  uint16_t m = 0, d = 0;
  if (!SplitDay(AsDayNumber(field), y, m, d)) return 0;
  return part == 0 ? y : part == 4 ? m : d;
}

int32_t CVXEField::AsTime(VarType& field) {
  vxe::FieldValue value;
  if (KeyProbeMode()) return -1;
  if (field.type != 10 || !EngineValue(field, value)) return -1;
  const int32_t* t = std::get_if<int32_t>(&value);
  return t ? *t : -1;
}

Result CVXEField::AsDateTime(VarType& field, int32_t out[2]) {
  out[0] = kBlankDay;
  out[1] = -1;
  vxe::FieldValue value;
  if ((field.type != 11 && field.type != 27) || !EngineValue(field, value)) return 0;  // logical or DBF "@"
  const vxe::EngineTimeStamp* stamp = std::get_if<vxe::EngineTimeStamp>(&value);
  if (!stamp) return 0;
  vxe::EngineDate date;
  uint32_t time = 0;
  const Result r = vxe::TimeStampDecode(*stamp, date, time);
  if (r == 0) {
    out[0] = vxe::JulianDayOf(date);
    out[1] = static_cast<int32_t>(time);
  }
  return r;
}

VarType* CVXEField::FindField(std::u16string_view name) {
  std::string narrow;
  if (cursor_.OwnerLocale().ToEngine(name, narrow)) return nullptr;
  for (size_t i = 0; i < cursor_.FieldCount(); ++i)
    if (EqualsNoCase(cursor_.FieldDescAt(i).name, narrow)) return &cursor_.FieldCellOf(i);
  return nullptr;
}

uint32_t CVXEField::PutValue(VarType& field, const VarType& value, bool raise, std::u16string* argument) {
  const uint32_t kindBits = kFlagNumeric | kFlagLogical | kFlagCharacter | kFlagDate | kFlagMemo | kFlagTime |
                            kFlagCode | kFlagPlainObject;
  // A memo takes texts only: anything else is the wrong field type for it.
  if ((field.type == 3 || field.type == 26) && !IsNullValue(value) && !value.Is(kFlagCharacter) && !value.IsField())
    return 26;
  if (!IsNullValue(value) && (TypeFlags(field.type) & TypeFlags(value.type) & kindBits) == 0) {
    if (argument) *argument = KindLetter(field.type);
    return 163;
  }
  if (const uint32_t refused = BeginWrite(field, argument)) return refused;
  const uint32_t r = WriteValue(cursor_.RecordBuffer(), field, value, false);
  return EndWrite(field, r, raise);
}

uint32_t CVXEField::BeginWrite(VarType& field, std::u16string* argument) {
  CRowset& owner = cursor_.Owner();
  // Values typed into a filter or locate form change no row.
  const bool form = cursor_.InForm();
  if (!owner.live && !form) return 213;
  if ((FieldCell::Flags(field) & kFieldReadOnly) && !form) return 286;
  const uint16_t state = cursor_.RecordState();
  if (state == CVXERowSet::kBeforeFirst || state == CVXERowSet::kAfterLast || state == CVXERowSet::kDeletedRecord)
    return 65;
  if (!owner.modified && state != CVXERowSet::kAppending && !form && !cursor_.BeginAutoEdit()) {
    // A lock another holds: its pending error (109 with the table's name);
    // a protected table refusing the edit: 133.
    if (Errors().current == 108 || Errors().current == 109 || Errors().current == 133) {
      if (argument) *argument = Errors().sharedArgument;
      return Errors().current;
    }
    return 1;
  }
  cursor_.RefreshRecord();
  return 0;
}

uint32_t CVXEField::EndWrite(VarType& field, uint32_t result, bool raise) {
  if (result == 0) cursor_.Owner().MarkFieldModified(FieldCell::Position(field));
  else if (result > 4096) EngineCheck(result, raise);
  return result;
}

uint32_t CVXEField::PutBlobBytes(VarType& field, const std::string& bytes, bool raise, std::u16string* argument) {
  if (field.type != 3 && field.type != 26) return 26;
  if (const uint32_t refused = BeginWrite(field, argument)) return refused;
  return EndWrite(field, WriteMemo(cursor_.RecordBuffer(), field, bytes), raise);
}

uint32_t CVXEField::WriteBlank(uint8_t* record, VarType& field) {
  return vxe::PutField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1), record, nullptr);
}

uint32_t CVXEField::WriteMemo(uint8_t* record, VarType& field, const std::string& bytes) {
  const CursorHandle h = cursor_.Handle();
  const uint16_t number = static_cast<uint16_t>(FieldCell::Position(field) + 1);
  Result r = vxe::OpenBlob(h, record, number, 0);
  if (r && r != vxe::kBlobAlreadyOpen) return r;
  if ((r = vxe::TruncateBlob(h, record, number, 0))) return r;
  return vxe::PutBlob(h, record, number, 0, static_cast<uint32_t>(bytes.size()), bytes.data());
}

std::string CVXEField::ReadMemoBytes(VarType& field) {
  cursor_.RefreshRecord();
  // A row being appended holds what was written into its memo so far.
  if (!cursor_.OnUsableRecord() && !cursor_.AppendingRecord()) return {};
  const CursorHandle h = cursor_.Handle();
  uint8_t* record = cursor_.RecordBuffer();
  const uint16_t number = static_cast<uint16_t>(FieldCell::Position(field) + 1);
  // A memo being edited is read as it stands; any other is opened for the read.
  Result r = vxe::OpenBlob(h, record, number, 1);
  const bool opened = r == 0;
  if (r && r != vxe::kBlobAlreadyOpen) {
    cursor_.CheckResult(r);
    return {};
  }
  uint32_t size = 0;
  std::string bytes;
  r = vxe::BlobSize(h, record, number, size);
  if (r == 0 && size) {
    bytes.resize(size);
    uint32_t read = 0;
    r = vxe::GetBlob(h, record, number, 0, size, bytes.data(), read);
    bytes.resize(read);
  }
  if (opened) vxe::FreeBlob(h, record, number);
  if (r) cursor_.CheckResult(r);
  return bytes;
}

uint32_t CVXEField::WriteEngineValue(uint8_t* record, VarType& field, const vxe::FieldValue& value) {
  const CursorHandle h = cursor_.Handle();
  const uint16_t number = static_cast<uint16_t>(FieldCell::Position(field) + 1);
  if (const Result r = vxe::VerifyField(h, number, value)) return r;
  return vxe::PutField(h, number, record, &value);
}

uint32_t CVXEField::WriteValue(uint8_t* record, VarType& field, const VarType& given, bool criteria) {
  const bool readOnly = (FieldCell::Flags(field) & kFieldReadOnly) != 0;
  const uint8_t kind = field.type;
  if (IsNullValue(given)) {
    if (kind == 3 || kind == 26) return WriteMemo(record, field, std::string());
    const uint32_t r = WriteBlank(record, field);
    return r == vxe::kNotSupported && criteria && readOnly && cursor_.IsTazra() ? 0 : r;
  }
  // The value as written: another field's cell is read first.
  auto write = [&](const VarType* value) -> uint32_t {
    const uint16_t width = FieldCell::Width(field);
    uint8_t* at = record + FieldCell::Offset(field);
    switch (kind) {
      case 1: case 9: case 15: {
        std::string text;
        // A text value is converted as it stands (no wide copy made first).
        if (value->type == kTypeString) cursor_.OwnerLocale().ToEngine(value->View(), text);
        else cursor_.OwnerLocale().ToEngine(ValueToText(*value), text);
        if (text.size() > width) text.resize(width);
        if (criteria && readOnly && cursor_.IsTazra()) {
          PadInto(at, text, width);
          return 0;
        }
        return WriteEngineValue(record, field, vxe::FieldValue{text});
      }
      case 5: case 12: case 6: case 13: {
        int32_t n = 0;
        if (!value->Is(kFlagNumeric)) return kind == 6 || kind == 13 ? WriteEngineValue(record, field, int32_t{0}) : 0;
        // A .db short read as a long is still a 16-bit field: it takes the
        // values a 16-bit field takes, and the engine checks the rest.
        if (const uint32_t r = IntegerForKind(kind == 6 && IsCantrixShort(field) ? 5 : kind, *value, n)) return r;
        if (kind == 5 || kind == 12) return WriteEngineValue(record, field, static_cast<int16_t>(n));
        if (criteria && readOnly && cursor_.IsTazra()) {
          vxe::ReverseBytes4(&n, at);
          return 0;
        }
        const vxe::FieldValue v{n};
        const Result check = vxe::VerifyField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1), v);
        if (check && !(check == vxe::kReadOnlyField && criteria && readOnly)) return check;
        return vxe::PutField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1), record, &v);
      }
      case 7:
        return WriteEngineValue(record, field, value->Is(kFlagNumeric) ? ValueToDouble(*value) : 0.0);
      case 8:
      case 28:  // a DBF double
        if (!value->Is(kFlagNumeric)) return 0;
        return WriteEngineValue(record, field, ValueToDouble(*value));
      case 29: {  // a DBF long, or an autoincrement field (read-only but in criteria)
        int32_t n = 0;
        if (!value->Is(kFlagNumeric)) return 0;
        if (const uint32_t r = IntegerForKind(kind, *value, n)) return r;
        if (criteria && readOnly && cursor_.IsTazra()) {
          vxe::ReverseBytes4(&n, at);
          return 0;
        }
        return WriteEngineValue(record, field, n);
      }
      case 4: return WriteEngineValue(record, field, static_cast<int16_t>(value->Word(0) != 0));
      case 2: {
        const int32_t day = ValueToDayNumber(*value);
        if (day == kBlankDay) return WriteBlank(record, field);
        return WriteEngineValue(record, field, vxe::DateOfJulianDay(day));
      }
      case 11: case 27: {  // logical or DBF "@"
        vxe::EngineTimeStamp stamp;
        bool blank = false;
        if (const uint32_t r = TimeStampOfValue(*value, stamp, blank)) return r;
        return blank ? WriteBlank(record, field) : WriteEngineValue(record, field, stamp);
      }
      case 10: {
        const int32_t t = ValueToTime(*value);
        return t == -1 ? WriteBlank(record, field) : WriteEngineValue(record, field, t);
      }
      case 3: case 26: {
        // A memo takes texts only.
        if (!value->Is(kFlagCharacter)) return 26;
        std::string text;
        cursor_.OwnerLocale().ToEngine(ValueToText(*value), text);
        return WriteMemo(record, field, text);
      }
      case 25: {
        // A text of printable ASCII that fits goes straight into the field's
        // bytes, as the conversion below would lay it there.
        if (value->type == kTypeString) {
          const std::u16string_view view = value->View();
          if (view.size() <= width && cursor_.OwnerLocale().AsciiToEngine(view, at)) {
            std::memset(at + view.size(), ' ', width - view.size());
            return 0;
          }
        }
        std::string text;
        if (value->type == kTypeString) cursor_.OwnerLocale().ToEngine(value->View(), text);
        else cursor_.OwnerLocale().ToEngine(ValueToText(*value), text);
        PadInto(at, text, width);
        return 0;
      }
      case 21: case 22: {
        double d = 0;
        if (value->type == kTypeInteger && PutWholeNumberFieldText(at, value->Int(), width, FieldCell::Decimals(field)))
          return 0;
        if (value->type == kTypeInteger) d = value->Int();
        else if (value->Is(kFlagNumeric)) d = ValueToDouble(*value);
        else return 0;
        // The field's text always takes "." whatever SET POINT says.
        PutNumberFieldText(at, d, width, FieldCell::Decimals(field));
        return 0;
      }
      case 23: *at = value->Word(0) ? 'T' : 'F'; return 0;
      case 24: PadInto(at, DigitsOfDay(ValueToDayNumber(*value)), 8); return 0;
      default: return 26;
    }
  };
  if (!given.IsField()) return write(&given);
  CVar plain{};
  plain.CopyValueFrom(given);
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Clear(); }
  } cleanup{plain};
  FieldCellToValue(plain);
  return write(&plain);
}

std::u16string CVXEField::SideText(VarType& side, bool exact) {
  if (side.type == 25) {
    if (FieldCell::Driver(side) == static_cast<int16_t>(cursor_.CursorNumber())) {
      const char* text = TazraText(side);
      if (!text) return exact ? std::u16string() : std::u16string(FieldCell::Width(side), u' ');
      std::u16string wide;
      cursor_.OwnerLocale().ToWide(std::string_view(text, FieldCell::Width(side)), wide);
      return wide;
    }
    CVar plain{};
    plain.CopyValueFrom(side);
    FieldCellToValue(plain);
    std::u16string text = ValueToText(plain);
    plain.Clear();
    return text;
  }
  return side.IsField() ? DisplayText(side) : ValueToText(side);
}

int CVXEField::CompareText(bool exact, VarType& left, VarType& right) {
  exact = exact || GetSetState().switches[kSetExact] != 0;
  std::u16string a = SideText(left, exact), b = SideText(right, exact);
  if (exact) {
    while (!a.empty() && a.back() == u' ') a.pop_back();
    while (!b.empty() && b.back() == u' ') b.pop_back();
  } else {
    if (b.empty()) return 0;
    if (a.size() > b.size()) a.resize(b.size());
  }
  const int c = CurrentLocale ? CurrentLocale->CompareText(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), exact)
                              : a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A .db short or long is read as a long integer whose width is its 4
// bytes, too narrow for 20000 or 40001: it lists as wide as its widest
// value with its sign. Other integers list in their own width.
uint16_t CVXEField::IntegerListWidth(const VarType& field) {
  switch (cursor_.CantrixLogicalTypeAt(FieldCell::Position(field))) {
    case vxe::kLogicalInt16: return 6;   // -32768
    case vxe::kLogicalInt32: return 11;  // -2147483648
    default: return FieldCell::Width(field);
  }
}

bool CVXEField::IsCantrixShort(const VarType& field) {
  return cursor_.CantrixLogicalTypeAt(FieldCell::Position(field)) == vxe::kLogicalInt16;
}

// A .db BCD number read as a double still has its places: it lists with
// them, as a BCD field does, not with SET DECIMALS.
bool CVXEField::KeepsItsPlaces(const VarType& field) {
  return cursor_.CantrixLogicalTypeAt(FieldCell::Position(field)) == vxe::kLogicalBcd;
}

std::u16string CVXEField::DisplayText(VarType& field) {
  const uint16_t width = FieldCell::Width(field);
  const std::u16string blanks(width, u' ');
  switch (field.type) {
    case 3: case 26: {
      // A memo or blob field lists as its state: which kind of blob, and
      // (upper case) that it holds something.
      const uint8_t kind = FieldCell::BlobKind(field);
      if (kind > 5) return std::u16string();
      const bool value = !IsBlank(field);
      const unsigned text = kind == kBlobText || kind == 5 ? 30468 : kind == kBlobOle ? 30500 : 30508;
      return std::u16string(ResourceString(value ? text : text + 4));
    }
    case 21: case 22: case 24: case 25: {
      const char* text = TazraText(field);
      if (!text) return blanks;
      // A number field shows its own text, unless that holds no number:
      // then the 0 it reads as, so that ?, LIST and STR() show what
      // arithmetic on the field counts. The asterisks of a value that did
      // not fit stay: they tell that the value was lost.
      double number;
      if (field.type != 24 && field.type != 25 &&
          vxe::ReadNumberText(reinterpret_cast<const uint8_t*>(text), width, number) == vxe::NumberTextKind::kNoNumber &&
          !IsOverflowMark(std::string_view(text, width))) {
        const std::string zero = NumberFieldText(0, width, FieldCell::Decimals(field));
        return std::u16string(zero.begin(), zero.end());
      }
      std::u16string wide;
      cursor_.OwnerLocale().ToWide(std::string_view(text, width), wide);
      return wide;
    }
    case 23: {
      const char* text = TazraText(field);
      const char c = text ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))) : 'F';
      return c == 'T' || c == 'Y' ? u"T" : u"F";
    }
    case 1: {
      std::u16string text;
      ReadText(field, text, 0, width, 6);
      text.resize(width, u' ');
      return text;
    }
    case 2: {
      const std::string digits = DigitsOfDay(AsDayNumber(field));
      return std::u16string(digits.begin(), digits.end());
    }
    case 4: {
      vxe::FieldValue value;
      if (!EngineValue(field, value)) return cursor_.NullCapable() ? u" " : u"F";
      const int16_t* b = std::get_if<int16_t>(&value);
      return b && *b ? u"T" : u"F";
    }
    case 5: case 6: case 7: case 8: {
      const double d = AsNumber(field);
      const int decimals = field.type == 5 || field.type == 6 ? 0
                           : field.type == 8 || cursor_.IsTazra() || KeepsItsPlaces(field) ? FieldCell::Decimals(field)
                                                                  : GetSetState().decimals;
      std::string text = NumberFieldText(d, field.type == 5 || field.type == 6 ? IntegerListWidth(field) : width, decimals);
      if (field.type == 7 && text.find('*') != std::string::npos) {
        // A double keeps no text of its own (its width is its 8 bytes): a
        // value too wide for it shows whole, as a DBF double does.
        text = NumberFieldText(d, 40, decimals);
        text.erase(0, text.find_first_not_of(' '));
      }
      return std::u16string(text.begin(), text.end());
    }
    case 28: case 29: {
      // Binary numbers (double, long, autoincrement) keep no text of their
      // own: the value is written out, right-aligned in the field's width
      // when it fits there and whole when it does not (a long of 4 bytes
      // holds ten digits). A blank value shows blanks.
      vxe::FieldValue value;
      if (!EngineValue(field, value)) return blanks;
      double d = 0;
      if (const double* p = std::get_if<double>(&value)) d = *p;
      else if (const int32_t* n = std::get_if<int32_t>(&value)) d = *n;
      else if (const int16_t* n = std::get_if<int16_t>(&value)) d = *n;
      std::string text = NumberFieldText(d, 40, field.type == 29 ? 0 : GetSetState().decimals);
      text.erase(0, text.find_first_not_of(' '));
      if (text.size() < width) text.insert(0, width - text.size(), ' ');
      return std::u16string(text.begin(), text.end());
    }
    case 10: {
      // A time lists in the clock SET HOURS picks; a blank one as blanks as wide.
      const int32_t time = AsTime(field);
      const std::u16string text = TimeToText(time < 0 ? 0 : time, GetSetState().switches[kSetHours] != 0, false);
      return time < 0 ? std::u16string(text.size(), u' ') : text;
    }
    case 11: {
      // A date-time lists as its date digits, a blank and its time in the
      // clock SET HOURS picks. A blank one keeps that layout: the digits of
      // year, month and day 0 and a blank time as wide as a set one.
      int32_t pair[2];
      AsDateTime(field, pair);
      const std::string digits = pair[0] == kBlankDay ? std::string(8, '0') : DigitsOfDay(pair[0]);
      const int32_t time = pair[0] == kBlankDay ? -1 : pair[1];
      const std::u16string clock = TimeToText(time < 0 ? 0 : time, GetSetState().switches[kSetHours] != 0, false);
      return std::u16string(digits.begin(), digits.end()) + u' ' +
             (time < 0 ? std::u16string(clock.size(), u' ') : clock);
    }
    case 27: return std::u16string();
    default: return blanks;  // kinds without a listing form show blanks of their width
  }
}

}  // namespace vorn::data
