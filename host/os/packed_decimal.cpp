// Packed decimal key numbers.
#include "host/os/packed_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vorn {
namespace {

// The exponents -307 to 308 are stored as 1 to 616, which leaves 0 free to mark a number that
// cannot be held.
constexpr int kBias = 308;
constexpr int kMaxDigits = 20;

// Zero is the word 0x0134: exponent 0 stored as 308, digit count 0 and no sign. PlainText finds
// the exponent in range and gives "0" because of the empty digit count.
void SetZero(PackedDecimal& out) {
  out.fill(0);
  out[0] = 0x34;
  out[1] = 0x01;
}

int BiasedExponent(const PackedDecimal& b) { return (b[0] | (b[1] << 8)) & 0x3FF; }
int DigitCount(const PackedDecimal& b) { return ((b[0] | (b[1] << 8)) >> 10) & 0x1F; }
bool Negative(const PackedDecimal& b) { return (b[1] & 0x80) != 0; }
// An even index is the high nibble and an odd one the low. The caller must keep i below 20, since
// nothing here stops a read past the array.
int Digit(const PackedDecimal& b, int i) { return (i % 2 == 0) ? (b[2 + i / 2] >> 4) : (b[2 + i / 2] & 0x0F); }

// The plain text of step 3 of the format, without width.
std::string PlainText(const PackedDecimal& b) {
  const int biased = BiasedExponent(b);
  if (biased == 0 || biased > 2 * kBias) return std::string(13, '*');
  // The count field has five bits and could say 31, while the array has nibbles for only 20
  // digits.
  const int n = std::min(DigitCount(b), kMaxDigits);
  if (n == 0) return "0";
  const int e = biased - kBias;
  std::string text = Negative(b) ? "-" : "";
  std::string digits;
  for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + Digit(b, i));
  // The digits 15 give ".15" with exponent 0, "1.5" with 1, "15" with 2 and "1500" with 4. Outside
  // 0 to 20 the exponent is written out instead, as in ".15E-2".
  if (e >= 0 && e <= kMaxDigits) {
    if (e == 0) {
      text += "." + digits;
    } else if (n <= e) {
      text += digits + std::string(static_cast<size_t>(e - n), '0');
    } else {
      text += digits.substr(0, static_cast<size_t>(e)) + "." + digits.substr(static_cast<size_t>(e));
    }
  } else {
    text += "." + digits + "E" + (e >= 0 ? "+" : "") + std::to_string(e);
  }
  return text;
}

}  // namespace

PackedDecimal& ParseDecimalToBcd(const char* text, PackedDecimal& out) {
  // Starting from zero makes every early return below a valid key, for null, empty and all-zero
  // text alike.
  SetZero(out);
  if (!text) return out;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  } else if (*p == '+') {
    ++p;
  }
  while (*p == '0') ++p;
  // The mantissa runs to the first E.
  const char* end = p;
  while (*end && *end != 'E' && *end != 'e') ++end;
  long exponent = 0;
  if (*end) {
    const char* q = end + 1;
    bool expNegative = false;
    if (*q == '-' || *q == '+') expNegative = *q++ == '-';
    while (*q >= '0' && *q <= '9') {
      // The exponent stops growing once it has reached 100000, so a long run of digits cannot
      // overflow it, and the clamp below still sees it as out of range.
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
      ++q;
    }
    if (expNegative) exponent = -exponent;
  }
  const size_t mantissaLength = static_cast<size_t>(end - p);
  if (mantissaLength == 0) return out;
  const char* point = static_cast<const char*>(std::memchr(p, '.', mantissaLength));
  // Only the first 20 characters of the mantissa are used, a point among them included, so text
  // with a point there gives at most 19 digits. What follows is cut, not rounded.
  std::string used(p, std::min<size_t>(mantissaLength, kMaxDigits));
  if (!point) {
    // The full length counts here, not the cut one, so an integer of 25 digits keeps its magnitude
    // although only 20 digits are stored.
    exponent += static_cast<long>(mantissaLength);
  } else {
    const size_t position = static_cast<size_t>(point - p);
    exponent += static_cast<long>(position);
    if (position < used.size()) used.erase(position, 1);
  }
  size_t first = 0;
  // Zeros right after the point move into the exponent: ".05" has the digits 05 and exponent 0,
  // and becomes the digit 5 with exponent -1.
  while (first < used.size() && used[first] == '0') {
    ++first;
    --exponent;
  }
  used.erase(0, first);
  // A mantissa of zeros alone keeps the zero set at the start, so "-0.00" loses its sign and
  // equals "0".
  if (used.empty()) return out;
  out.fill(0);
  const int n = static_cast<int>(std::min<size_t>(used.size(), kMaxDigits));
  for (int i = 0; i < n; ++i) {
    const uint8_t nibble = static_cast<uint8_t>((used[static_cast<size_t>(i)] - '0') & 0x0F);
    out[2 + i / 2] |= (i % 2 == 0) ? static_cast<uint8_t>(nibble << 4) : nibble;
  }
  // Out-of-range exponents stay out of range instead of wrapping into a valid one.
  const long biased = std::clamp<long>(exponent + kBias, 0, 0x3FF);
  // For "-12.5" the digits are 125 and the exponent 2, stored as 310: 0x136 with 3 << 10 and the
  // sign bit makes 0x8D36, so the key begins 36 8D 12 50.
  const unsigned word = static_cast<unsigned>(biased) | (static_cast<unsigned>(n) << 10) | (negative ? 0x8000u : 0u);
  out[0] = static_cast<uint8_t>(word & 0xFF);
  out[1] = static_cast<uint8_t>(word >> 8);
  return out;
}

std::u16string FormatBcd(const PackedDecimal& bcd, int width, int decimals) {
  const std::string plain = PlainText(bcd);
  auto widen = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  if (plain[0] == '*' || width <= 0) return widen(plain);
  if (decimals < 0) decimals = 0;
  // Fixed point with `decimals` places, rounded half up on the decimal digits.
  const int biased = BiasedExponent(bcd);
  const int n = std::min(DigitCount(bcd), kMaxDigits);
  const int e = biased - kBias;
  std::string digits;  // all digits of the value to `decimals` places, no point
  const int intCount = std::max(e, 0);
  // Collects one digit more than asked for, which then only decides the rounding. With a negative
  // exponent the index k starts below 0, and those places read as the zeros after the point.
  for (int pos = 0; pos < intCount + decimals + 1; ++pos) {
    // Digit index within 0.d1d2... for position pos (pos < intCount: integer part).
    const int k = pos - std::max(e, 0) + e;  // index into the digit string
    const int d = (n > 0 && k >= 0 && k < n) ? Digit(bcd, k) : 0;
    digits += static_cast<char>('0' + d);
  }
  const bool roundUp = digits.back() >= '5';
  digits.pop_back();
  // 2.675 to two places collects 2675, drops the 5 and raises 267 to 268. 9.99 to one place turns
  // 99 into 00, and a 1 is put in front, giving 10.0.
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<size_t>(i)];
    } else {
      digits.insert(0, "1");
    }
  }
  // Counted from the end, because a carry may have made the integer part one digit longer.
  const size_t intPart = digits.size() - static_cast<size_t>(decimals);
  std::string integer = digits.substr(0, intPart);
  while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
  if (integer.empty()) integer = "0";
  std::string text = integer;
  if (decimals > 0) text += "." + digits.substr(intPart);
  // A negative value that rounds away shows no sign: -0.004 to two places is "0.00".
  const bool allZero = text.find_first_not_of("0.") == std::string::npos;
  if (Negative(bcd) && !allZero) text.insert(0, "-");
  if (text.size() > static_cast<size_t>(width)) return std::u16string(static_cast<size_t>(width), u'*');
  return widen(std::string(static_cast<size_t>(width) - text.size(), ' ') + text);
}

// A key out of range gives 0.0, which the caller cannot tell from a real zero.
double BcdToDouble(const PackedDecimal& bcd) {
  const std::string plain = PlainText(bcd);
  if (plain[0] == '*') return 0.0;
  return std::strtod(plain.c_str(), nullptr);
}

// Takes only the digits before the point, so -12.75 gives -12. Values below 1 and values with ten
// or more integer digits give 0, so the result fits int32_t.
int32_t BcdToLong(const PackedDecimal& bcd) {
  const int biased = BiasedExponent(bcd);
  const int e = biased - kBias;
  if (biased == 0 || e < 0 || e > 9) return 0;
  const int n = std::min(DigitCount(bcd), kMaxDigits);
  int64_t value = 0;
  for (int i = 0; i < e; ++i) value = value * 10 + (i < n ? Digit(bcd, i) : 0);
  return static_cast<int32_t>(Negative(bcd) ? -value : value);
}

PackedDecimal& LongToBcd(int32_t value, PackedDecimal& out) {
  const std::string text = std::to_string(value);
  return ParseDecimalToBcd(text.c_str(), out);
}

PackedDecimal& NumberToBcd(double value, PackedDecimal& out) {
  if (!std::isfinite(value)) {
    out.fill(0);  // biased exponent 0: out of range
    return out;
  }
  // The shortest text that reads back as the same double: every distinct
  // number keeps a distinct key.
  char text[40];
  // to_chars writes no terminator, so one byte is held back for the zero stored after it.
  const auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = 0;
  return ParseDecimalToBcd(text, out);
}

}  // namespace vorn
