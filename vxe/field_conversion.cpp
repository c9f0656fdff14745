/*
 * Moves one field value from a source record's bytes into a target field of another shape.
 * ConvertFieldBytes blanks the target, then tries its branches in order; the first that fits
 * writes the target and returns. Blank sources and type pairs the compatibility table refuses end
 * there, and character, numeric text and same-shape fields are handled on their bytes. What is
 * left is decoded to a FieldValue, turned into the target's logical type by CoerceTo, and encoded
 * again.
 */
#include "vxe/field_conversion.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vxe/numeric_relayout.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

// Which native targets each native source may go to: a bit per type
// 513..526 (bit 0 = 513).
constexpr uint32_t Bit(uint16_t t) { return 1u << (t - 513); }
constexpr uint32_t kAll = 0x3FFF;

// One row for a source type, with Bit(t) set in `targets` for every type t it may become. The row
// of 513 clears the bit of 526, 1 << 13 or 0x2000, so that pair is refused.
struct Compatibility {
  uint16_t source;
  uint32_t targets;
};
// source | compatible targets
constexpr Compatibility kCompatible[] = {
    {513, kAll & ~(Bit(520) | Bit(521) | Bit(526))},                                  // C
    {514, kAll & ~(Bit(517) | Bit(520) | Bit(521) | Bit(524))},                       // N
    {515, Bit(513) | Bit(514) | Bit(515) | Bit(516)},                                  // M
    {516, kAll & ~(Bit(515) | Bit(517) | Bit(520) | Bit(521) | Bit(524) | Bit(526))},  // L
    {517, Bit(513) | Bit(517) | Bit(524)},                                             // D
    {518, kAll & ~(Bit(515) | Bit(517) | Bit(520) | Bit(521) | Bit(524))},            // F
    {520, Bit(520)},                                                                   // G
    {521, Bit(521)},                                                                   // B
    {523, kAll & ~(Bit(515) | Bit(517) | Bit(520) | Bit(521) | Bit(524))},            // I
    {524, Bit(513) | Bit(517) | Bit(524)},                                             // @
    {525, kAll & ~(Bit(515) | Bit(517) | Bit(520) | Bit(521) | Bit(524))},            // O
    {526, kAll & ~(Bit(515) | Bit(517) | Bit(520) | Bit(521) | Bit(524))},            // +
};

// A letter without a field type gives 0, which matches no row and lies outside 513 to 526, so
// NativeTypesCompatible refuses it as source and as target.
uint16_t NativeOf(char letter) {
  const DbfFieldType* t = FindDbfFieldType(letter);
  return t ? t->nativeType : 0;
}

bool IsNumericText(char type) { return type == 'N' || type == 'F'; }

std::string TrimmedText(const uint8_t* bytes, size_t n) {
  size_t a = 0;
  while (a < n && (bytes[a] == ' ' || bytes[a] == 0)) ++a;
  while (n > a && (bytes[n - 1] == ' ' || bytes[n - 1] == 0)) --n;
  return std::string(reinterpret_cast<const char*>(bytes + a), n - a);
}

// A time stamp as text: its date as YYYYMMDD, a blank and hh:mm:ss (the
// milliseconds left out); false for a stamp that is no day.
bool TimeStampText(const EngineTimeStamp& stamp, std::string& out) {
  EngineDate date;
  uint32_t time = 0;
  uint16_t month, day, hour, minute, ms;
  int16_t year;
  if (TimeStampDecode(stamp, date, time) != kOk || DateDecode(date, month, day, year) != kOk ||
      TimeDecode(time, hour, minute, ms) != kOk) {
    // A stamp that is no day is an ordinary answer here, so the error chain is cleared;
    // ConvertFieldBytes then raises its own kValueNotConvertible.
    ClearErrorChain();
    return false;
  }
  char text[32];
  // The decoded `ms` holds seconds and milliseconds together, so 30500 prints as second 30. The 17
  // characters (8 + 1 + 8) are the length TimeStampOfText asks for.
  std::snprintf(text, sizeof text, "%04d%02d%02d %02u:%02u:%02u", year % 10000, month % 100, day % 100, hour % 100u,
                minute % 100u, ms / 1000u % 100u);
  out = text;
  return true;
}

// The text of TimeStampText, or a date alone (YYYYMMDD, its midnight).
bool TimeStampOfText(const std::string& text, EngineTimeStamp& stamp) {
  const auto digits = [&](size_t at, size_t n) {
    return at + n <= text.size() && std::all_of(text.begin() + static_cast<long>(at),
                                                text.begin() + static_cast<long>(at + n),
                                                [](char c) { return c >= '0' && c <= '9'; });
  };
  const auto num = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
  // `num` takes its substrings unchecked, so `digits` has to pass a range, its length included,
  // before `num` reads it.
  if (!digits(0, 8)) return false;
  int hour = 0, minute = 0, second = 0;
  if (text.size() != 8) {
    if (text.size() != 17 || text[8] != ' ' || !digits(9, 2) || text[11] != ':' || !digits(12, 2) ||
        text[14] != ':' || !digits(15, 2)) {
      return false;
    }
    hour = num(9, 2), minute = num(12, 2), second = num(15, 2);
  }
  EngineDate date;
  uint32_t time = 0;
  if (DateEncode(static_cast<uint16_t>(num(4, 2)), static_cast<uint16_t>(num(6, 2)), static_cast<int16_t>(num(0, 4)),
                 date) != kOk ||
      TimeEncode(static_cast<uint16_t>(hour), static_cast<uint16_t>(minute), static_cast<uint16_t>(second * 1000),
                 time) != kOk ||
      TimeStampEncode(date, time, stamp) != kOk) {
    ClearErrorChain();
    return false;
  }
  return true;
}

// The value as the target's logical type wants it, from the source's
// logical value; false when there is no such value.
bool CoerceTo(char target, const FieldValue& in, FieldValue& out) {
  // Reads whatever can stand for a number; a logical true, held as int16_t 1, gives 1. Text counts
  // only when strtod uses all of it and the result is finite: " 12.5 " gives 12.5, while "12abc"
  // and an empty text give false.
  auto number = [&](double& d) -> bool {
    if (const double* p = std::get_if<double>(&in)) return d = *p, true;
    if (const int32_t* p = std::get_if<int32_t>(&in)) return d = *p, true;
    if (const int16_t* p = std::get_if<int16_t>(&in)) return d = *p, true;
    if (const std::string* s = std::get_if<std::string>(&in)) {
      const std::string t = TrimmedText(reinterpret_cast<const uint8_t*>(s->data()), s->size());
      char* end = nullptr;
      d = std::strtod(t.c_str(), &end);
      return !t.empty() && *end == 0 && std::isfinite(d);
    }
    return false;
  };
  switch (target) {
    case 'C': {
      if (const std::string* s = std::get_if<std::string>(&in)) return out = *s, true;
      // This has to stand before `number`, which would also take the int16_t and write a logical
      // as "1" or "0".
      if (const int16_t* b = std::get_if<int16_t>(&in)) return out = std::string(*b ? "T" : "F"), true;
      if (const EngineDate* date = std::get_if<EngineDate>(&in)) {
        uint16_t m, d;
        int16_t y;
        if (DateDecode(*date, m, d, y) != kOk) return false;
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", y % 10000, m % 100, d % 100);
        return out = std::string(text), true;
      }
      if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&in)) {
        std::string text;
        if (!TimeStampText(*t, text)) return false;
        return out = std::move(text), true;
      }
      double d;
      if (!number(d)) return false;
      char text[64];
      std::snprintf(text, sizeof text, "%.15g", d);
      return out = std::string(text), true;
    }
    case 'N': case 'F': case 'O': {
      double d;
      if (!number(d)) return false;
      return out = d, true;
    }
    case 'I': case '+': {
      double d;
      // The range is tested on the unrounded value: 2147483647.0 passes, 2147483647.5 does not.
      // llround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
      if (!number(d) || d < -2147483648.0 || d > 2147483647.0) return false;
      return out = static_cast<int32_t>(std::llround(d)), true;
    }
    case 'L': {
      if (const int16_t* b = std::get_if<int16_t>(&in)) return out = *b, true;
      if (const std::string* s = std::get_if<std::string>(&in)) {
        const char c = s->empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>((*s)[0])));
        if (c == 'T' || c == 'Y') return out = int16_t{1}, true;
        if (c == 'F' || c == 'N') return out = int16_t{0}, true;
        return false;
      }
      double d;
      if (!number(d)) return false;
      return out = int16_t{d != 0}, true;
    }
    case 'D': {
      if (const EngineDate* date = std::get_if<EngineDate>(&in)) return out = *date, true;
      if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&in)) {
        // A day has 86400000 ms. floor drops the time of day and goes down below zero too:
        // 90000000 ms is day 1 and -1 ms is day -1, where a plain cast would give 0.
        return out = EngineDate{static_cast<int32_t>(std::floor(t->ms / 86400000.0))}, true;
      }
      if (const std::string* s = std::get_if<std::string>(&in)) {
        const std::string t = TrimmedText(reinterpret_cast<const uint8_t*>(s->data()), s->size());
        if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        EngineDate date;
        const auto num = [&](size_t at, size_t n) { return std::atoi(t.substr(at, n).c_str()); };
        if (DateEncode(static_cast<uint16_t>(num(4, 2)), static_cast<uint16_t>(num(6, 2)),
                       static_cast<int16_t>(num(0, 4)), date) != kOk) {
          ClearErrorChain();
          return false;
        }
        return out = date, true;
      }
      return false;
    }
    case '@': {
      if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&in)) return out = *t, true;
      // The double factor keeps the product out of 32-bit integers, which 25 days would already
      // overflow. Day 1 becomes 86400000 ms, its midnight.
      if (const EngineDate* date = std::get_if<EngineDate>(&in)) return out = EngineTimeStamp{date->days * 86400000.0}, true;
      if (const std::string* s = std::get_if<std::string>(&in)) {
        EngineTimeStamp stamp;
        if (!TimeStampOfText(TrimmedText(reinterpret_cast<const uint8_t*>(s->data()), s->size()), stamp)) return false;
        return out = stamp, true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace

bool NativeTypesCompatible(uint16_t source, uint16_t target) {
  for (const Compatibility& row : kCompatible) {
    // The range test comes before Bit(target), which would shift by a negative count for a target
    // below 513.
    if (row.source == source) return target >= 513 && target <= 526 && (row.targets & Bit(target)) != 0;
  }
  return false;
}

Result ConvertFieldBytes(const DbfField& fromField, const uint8_t* from, int fromLevel, const DbfField& toField,
                         uint8_t* to, int toLevel) {
  // Blanking first means the returns below leave a blank field without more work, and since `to`
  // is written before `from` is read, the two must not overlap. A blank source and a refused pair
  // both answer kOk, so kOk alone does not tell that a value was carried over.
  BlankField(toField, to, toLevel, false);
  if (FieldIsBlank(fromField, from, fromLevel)) return kOk;
  if (!NativeTypesCompatible(NativeOf(fromField.type), NativeOf(toField.type))) return kOk;
  if (fromField.type == 'C' && toField.type == 'C') {
    // Cut or padded with blanks; an empty value stays empty.
    std::memcpy(to, from, std::min(fromField.width, toField.width));
    return kOk;
  }
  if (IsNumericText(fromField.type) && IsNumericText(toField.type)) {
    const std::string text(reinterpret_cast<const char*>(from), fromField.width);
    // Equal width and decimals need no new layout, so such text goes over byte for byte, also
    // between N and F. The copy below takes toField.width bytes, which the laid out text has to
    // supply.
    const std::string laid = fromField.width == toField.width && fromField.decimals == toField.decimals
                                 ? text
                                 : RelayoutNumericText(text, toField.width, toField.decimals);
    std::memcpy(to, laid.data(), toField.width);
    return kOk;
  }
  if (fromField.type == toField.type && fromField.width == toField.width) {
    std::memcpy(to, from, toField.width);
    return kOk;
  }
  if (IsNumericText(fromField.type) && toField.type == 'C') {
    const std::string text = TrimmedText(from, fromField.width);
    // A shortened number would read as another number, so one that does not fit is refused: "
    // 12.50" trims to five characters and needs a C field at least 5 wide.
    if (text.size() > toField.width) return Fail(kValueNotConvertible);
    std::memcpy(to, text.data(), text.size());
    return kOk;
  }
  FieldValue value, coerced;
  bool blank = false;
  if (Result r = DecodeFieldValue(fromField, from, kTranslateLogical, value, blank, fromLevel)) return r;
  if (blank) return kOk;
  if (!CoerceTo(toField.type, value, coerced)) return Fail(kValueNotConvertible);
  if (IsNumericText(toField.type)) {
    // A number too wide for the field takes the relayout (exponent or "*").
    const double d = std::get<double>(coerced);
    char text[512];
    // The target's decimals are applied before the relayout, so 42 for a field with 2 decimals
    // goes in as "42.00".
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(toField.decimals), d);
    const std::string laid = RelayoutNumericText(text, toField.width, toField.decimals);
    std::memcpy(to, laid.data(), toField.width);
    return kOk;
  }
  if (Result r = EncodeFieldValue(toField, coerced, kTranslateLogical, to)) {
    // A failed encode may already have written to `to`, so it is blanked again. kValueTooBig
    // becomes kValueNotConvertible, the answer for a value the target cannot take; other failures
    // pass unchanged.
    BlankField(toField, to, toLevel, false);
    return r == kValueTooBig ? Fail(kValueNotConvertible) : r;
  }
  return kOk;
}

}  // namespace vorn::vxe
