#include "engine/builtins/number_functions.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/operators.h"
#include "engine/objects/number_text.h"
#include "engine/services/fields.h"

namespace vorn {

namespace {

// ROUND moves a half-way value away from zero when ten times the dropped
// fraction reaches the largest double below 5.
const double kRoundUpLimit = std::bit_cast<double>(0x4013FFFFFFFFFFFFull);
// INT nudges a number this far away from zero before it cuts the fraction, so
// a value a hair below a whole number counts as that number.
constexpr double kIntNudge = 5e-15;

// Numeric field kinds whose stored text STR() reformats as it stands.
bool IsStoredTextNumberField(uint8_t type) { return type == 21 || type == 22 || type == 28 || type == 29; }
bool IsNumericField(const VarType& cell) { return cell.IsField() && cell.Is(kFlagNumeric); }
bool IsNullKind(const VarType& cell) { return !cell.IsField() && cell.Is(kFlagNullKind); }

// The text of a text argument, converted in place when it is a field or a
// string object; nulls set NullValueFlag and read as their (blank) text.
std::u16string_view ArgumentText(CVar& cell) {
  ValueCoerceToString(cell);
  return cell.View();
}

bool IsBlankChar(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }


// Blanks, sign and digits as a decimal integer; 0 when none. The callers give
// at most nine characters, so the value always fits.
int32_t ParseIntegerPrefix(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlankChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  while (i < text.size() && IsAsciiDigit(text[i]) && value < 1000000000000LL) value = value * 10 + (text[i++] - u'0');
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A whole number right-aligned in `width` (1 to 20) characters, as the
// general layout gives it: the characters written to `out`, 0 when the
// digits do not fit (the layout's asterisks are not made here).
int WholeNumberText(int64_t value, int width, char16_t (&out)[24]) {
  if (width <= 0 || width > 20) return 0;
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  // Digits from the right end of the width; blanks before them.
  int at = width;
  do {
    if (at == 0) return 0;
    out[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) {
    if (at == 0) return 0;
    out[--at] = u'-';
  }
  while (at > 0) out[--at] = u' ';
  return width;
}

// A number cell laid out as STR() and LENNUM() lay it out; `cell` is a plain
// value or a numeric field. Answers false for a value that is not numeric.
bool NumberFieldText(CVar& cell, int width, int decimals, std::u16string& out) {
  char16_t buffer[NumberTextCapacity(kDefaultNumberTextMax) + 24];
  if (cell.IsField() && IsStoredTextNumberField(cell.type)) {
    VarType copy = cell;
    const std::u16string stored = GetFieldLayer().FieldText(copy);
    if (copy.FieldIsNull()) NullValueFlag = 1;
    FormatNumberText(stored.c_str(), width, decimals, buffer);
    out = buffer;
    if (out == u" ") out = u"0";
    return true;
  }
  if (IsNumericField(cell)) FieldCellToValue(cell);
  if (cell.type == kTypeInteger) {
    // A whole number without decimals that fits the width: its digits
    // right-aligned, as the layout below gives them (STR(n, 10) in a loop).
    if (decimals == 0) {
      char16_t laid[24];
      if (const int n = WholeNumberText(cell.Int(), width, laid)) {
        NumberOverflowFlag = false;
        out.assign(laid, static_cast<size_t>(n));
        return true;
      }
    }
    const std::string narrow = std::to_string(cell.Int());
    const std::u16string digits(narrow.begin(), narrow.end());
    FormatNumberText(digits.c_str(), width, decimals, buffer);
    out = buffer;
    return true;
  }
  if (cell.type == kTypeNumber || (IsNullKind(cell) && cell.Is(kFlagNumeric))) {
    NumberToText(ValueToDouble(cell), width, decimals, buffer);
    out = buffer;
    return true;
  }
  return false;
}

// MAX and MIN: keep argument a (the older one) or b, drop the other.
void KeepOneOfTwo(bool keepSecond) {
  CVar& a = Regs.sp[1];
  CVar& b = Regs.sp[0];
  if (keepSecond) std::swap(static_cast<VarType&>(a), static_cast<VarType&>(b));
  VmDrop();
  if (Regs.sp->IsField()) FieldCellToValue(*Regs.sp);
}

}  // namespace

double ParseFloatPrefix(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlankChar(text[i])) ++i;
  std::string narrow;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') narrow += '-';
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && IsAsciiDigit(text[i])) narrow += static_cast<char>(text[i++]), ++digits;
  if (i < text.size() && text[i] == u'.') {
    narrow += '.';
    ++i;
    while (i < text.size() && IsAsciiDigit(text[i])) narrow += static_cast<char>(text[i++]), ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) exponent += static_cast<char>(text[j++]);
    if (j < text.size() && IsAsciiDigit(text[j])) {
      while (j < text.size() && IsAsciiDigit(text[j])) exponent += static_cast<char>(text[j++]);
      narrow += exponent;
    }
  }
  double value = 0;
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large: the infinity of its sign; too small: zero.
    const bool negative = narrow[0] == '-';
    const size_t e = narrow.find('e');
    const bool tiny = e != std::string::npos && narrow[e + 1] == '-';
    value = tiny ? 0.0 : HUGE_VAL;
    if (negative) value = -value;
  }
  return value;
}

void BuiltinSTR() {
  const uint32_t count = PopArgumentCount();
  char16_t fill = 0;
  int32_t decimals = 0;
  int32_t length = 10;
  if (count >= 4) {
    const std::u16string_view f = ArgumentText(*ArgumentCell(count, 3));
    if (!f.empty()) fill = f[0];
  }
  if (count >= 3) decimals = ValueToLong(*ArgumentCell(count, 2));
  if (count >= 2) length = ValueToLong(*ArgumentCell(count, 1));
  CVar& number = *ArgumentCell(count, 0);
  if (length <= 0 || length > 20) {
    RaiseError(164);
    DropArguments(count);
    PushStringResult(u"");
    return;
  }
  // Decimals beyond the width are given up by the layout anyway.
  if (decimals < 0) decimals = 0;
  if (decimals > length) decimals = length;
  if (number.type == kTypeInteger && decimals == 0 && !fill) {
    // A whole number's digits go straight into the result (STR(n, 10) in a
    // loop): no text is built on the way.
    char16_t laid[24];
    if (const int n = WholeNumberText(number.Int(), length, laid)) {
      NumberOverflowFlag = false;
      DropArguments(count);
      PushStringResult(std::u16string_view(laid, static_cast<size_t>(n)));
      return;
    }
  }
  std::u16string text;
  if (!NumberFieldText(number, length, decimals, text)) {
    RaiseWrongKind(kKindNumeric);
    char16_t buffer[NumberTextCapacity(kDefaultNumberTextMax)];
    text = NumberToText(0, length, decimals, buffer);
    NullValueFlag = 1;
  }
  if (fill) {
    for (char16_t& c : text) {
      if (c != u' ') break;
      c = fill;
    }
  }
  DropArguments(count);
  PushStringResult(text);
}

void BuiltinVAL() {
  std::u16string_view text = ArgumentText(*Regs.sp);
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  size_t end = text.size();
  while (end > 0 && !IsAsciiDigit(text[end - 1])) --end;
  std::u16string work(text.substr(0, end));
  const char16_t point = GetSetState().point;
  const size_t at = work.find(point);
  if (at != std::u16string::npos) work[at] = u'.';
  double number = 0;
  bool isNumber = true;
  int32_t integer = 0;
  if (work.size() <= 100) {
    if (work.size() > 9 || work.find_first_of(u".eE") != std::u16string::npos) {
      number = ParseFloatPrefix(work);
    } else {
      integer = ParseIntegerPrefix(work);
      isNumber = false;
    }
  }
  VmDrop();
  if (isNumber)
    PushNumberResult(number);
  else
    PushIntegerResult(integer);
}

void BuiltinLENNUM() {
  CVar& cell = *Regs.sp;
  int32_t length = 0;
  if (IsNumericField(cell)) {
    length = cell.FieldWidth();
    if (cell.type >= 5 && cell.type <= 8) {
      VarType copy = cell;
      GetFieldLayer().ReadNumber(copy);
      if (copy.FieldIsNull()) NullValueFlag = 1;
    }
  } else if (cell.type == kTypeInteger || cell.type == kTypeNullInteger) {
    if (cell.type == kTypeNullInteger) NullValueFlag = 1;
    length = 10;
  } else if (cell.type == kTypeNumber || (IsNullKind(cell) && cell.Is(kFlagNumeric))) {
    char16_t buffer[NumberTextCapacity(0)];
    int decimals = GetSetState().decimals;
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    NumberToText(ValueToDouble(cell), 0, decimals, buffer);
    while (buffer[length]) ++length;
  } else {
    RaiseWrongKind(kKindNumeric);
    NullValueFlag = 1;
  }
  VmDrop();
  PushIntegerResult(length);
}

void BuiltinHTOI() {
  std::u16string_view text = ArgumentText(*Regs.sp);
  if (text.size() > 60) text = text.substr(0, 60);
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  double value = 0;
  bool valid = true;
  for (char16_t c : text) {
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else {
      valid = false;
      break;
    }
    value = value * 16 + digit;
  }
  const bool asNumber = text.size() >= 7;
  VmDrop();
  if (!valid) {
    RaiseError(164);
    PushIntegerResult(0);
    return;
  }
  if (asNumber)
    PushNumberResult(value);
  else
    PushIntegerResult(static_cast<int32_t>(value));
}

void BuiltinITOH() {
  const uint32_t count = PopArgumentCount();
  int32_t width = count >= 2 ? ValueToLong(*ArgumentCell(count, 1)) : 0;
  const uint32_t value = ValueToBits(*ArgumentCell(count, 0));
  if (width < 0) width = 0;
  if (width > 255) width = 255;
  std::u16string hex;
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  uint32_t v = value;
  do {
    hex.insert(hex.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v);
  if (hex.size() < static_cast<size_t>(width)) hex.insert(0, static_cast<size_t>(width) - hex.size(), u'0');
  DropArguments(count);
  PushStringResult(hex);
}

void BuiltinINT() {
  CVar& cell = *Regs.sp;
  if (cell.type == kTypeInteger) return;  // unchanged
  const double x = ValueToDouble(cell);
  VmDrop();
  if (NullValueFlag) {
    PushNullOfKind(kTypeNullInteger);
    NullValueFlag = 0;
    return;
  }
  const double part = std::trunc(x > 0 ? x + kIntNudge : x - kIntNudge);
  if (std::fabs(part) >= 100000000.0 || std::isnan(part))
    PushNumberResult(part);
  else
    PushIntegerResult(static_cast<int32_t>(part));
}

void BuiltinROUND() {
  const int32_t d = VmPopLong();
  const double x = VmPopDouble();
  if (x == 0) return PushNumberResult(0);
  const double m = std::pow(10.0, d);
  const double h = x * m;
  // Far more places than a double holds leave the value as it is; far fewer
  // round everything to zero.
  if (!std::isfinite(h) || !std::isfinite(m)) return PushNumberResult(x);
  if (m == 0) return PushNumberResult(0);
  double o = x > 0 ? std::floor(h) : std::ceil(h);
  if (std::fabs((h - o) * 10) >= kRoundUpLimit) o += x > 0 ? 1 : -1;
  PushNumberResult(o / m);
}

void BuiltinABS() {
  CVar& cell = *Regs.sp;
  if (cell.IsField()) FieldCellToValue(cell);
  switch (cell.type) {
    case kTypeInteger:
      cell.w[0] = static_cast<uint32_t>(cell.Int() < 0 ? 0u - static_cast<uint32_t>(cell.Int())
                                                       : static_cast<uint32_t>(cell.Int()));
      break;
    case kTypeNumber:
      if (cell.Num() < 0) cell.PutNum(-cell.Num());
      break;
    case kTypeNull:
      cell.Release();
      cell.type = kTypeNullInteger;
      cell.w[0] = 0;
      break;
    default:
      if (!(IsNullKind(cell) && cell.Is(kFlagNumeric))) {
        RaiseWrongKind(kKindNumeric);
        cell.Release();
        cell.type = kTypeInteger;
        cell.w[0] = 0;
      }
      break;
  }
  NullValueFlag = 0;
}

void BuiltinSIGN() {
  const double x = VmPopDouble();
  PushIntegerResult(NullValueFlag ? 0 : x > 0 ? 1 : x < 0 ? -1 : 0);
}

void BuiltinCEILING() {
  CVar& cell = *Regs.sp;
  if (cell.IsField()) FieldCellToValue(cell);
  if (cell.type == kTypeInteger) return;
  PushNumberResult(std::ceil(VmPopDouble()));
}

void BuiltinFLOOR() {
  CVar& cell = *Regs.sp;
  if (cell.IsField()) FieldCellToValue(cell);
  if (cell.type == kTypeInteger) return;
  PushNumberResult(std::floor(VmPopDouble()));
}

void BuiltinFIXED() {
  if (Regs.sp->Is(kFlagNumeric)) return;
  RaiseWrongKind(kKindNumeric);
  VmDrop();
  PushNumberResult(0);
}

void BuiltinFLOAT() { PushNumberResult(VmPopDouble()); }

void BuiltinMOD() { OpcodeHandlerTable[OP_MODULUS](); }

void BuiltinMAX() {
  const int order = CompareValues(Regs.sp[1], Regs.sp[0], (GetSetState().switches[kSetExact] != 0));
  KeepOneOfTwo(order == kCompareLess);
}

void BuiltinMIN() {
  const int order = CompareValues(Regs.sp[1], Regs.sp[0], (GetSetState().switches[kSetExact] != 0));
  KeepOneOfTwo(order != kCompareLess && order != kCompareIncomparable);
}

}  // namespace vorn
