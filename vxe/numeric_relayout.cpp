// Numeric relayout: the cases follow the shape of the text (its integer
// digits I, decimal digits D and length L) against the new width W, the new
// decimals Dn and the room R = W - Dn - 1 (W without decimals) left for the
// integer part.
#include "vxe/numeric_relayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorn::vxe {
namespace {

std::string RightAlign(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '*');
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

int DigitCount(int n) {
  int count = 1;
  for (n = std::abs(n); n >= 10; n /= 10) ++count;
  return count;
}

// " .ddddE+x" (or "-.ddddE-x"): `digits` are the value's significant digits
// and the value is 0.digits times ten to the power `exponent`. The mantissa
// gets as many digits as the width leaves; "*" when it leaves none.
std::string ExponentForm(bool negative, std::string digits, int exponent, int width) {
  int m = width - 4 - DigitCount(exponent);
  if (m <= 0) return std::string(static_cast<size_t>(width), '*');
  if (static_cast<int>(digits.size()) > m) {
    const bool up = digits[static_cast<size_t>(m)] >= '5';
    digits.resize(static_cast<size_t>(m));
    if (up) {
      int i = m - 1;
      for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
      if (i >= 0) {
        ++digits[static_cast<size_t>(i)];
      } else {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
        m = width - 4 - DigitCount(exponent);
        if (m <= 0) return std::string(static_cast<size_t>(width), '*');
        digits.resize(static_cast<size_t>(m), '0');
      }
    }
  }
  digits.resize(static_cast<size_t>(m), '0');
  std::string text = negative ? "-." : " .";
  text += digits;
  text += exponent < 0 ? "E-" : "E+";
  text += std::to_string(std::abs(exponent));
  return RightAlign(text, width);
}

struct Shape {
  std::string text;  // from the first non-blank character
  bool negative = false;
  int integerChars = 0;  // I: before the point, a "-" included
  int decimals = 0;      // D
  bool hasPoint = false;
};

Shape ShapeOf(const std::string& text) {
  Shape s;
  s.text = text;
  s.negative = !text.empty() && text[0] == '-';
  const size_t point = text.find('.');
  s.hasPoint = point != std::string::npos;
  s.integerChars = static_cast<int>(s.hasPoint ? point : text.size());
  s.decimals = s.hasPoint ? static_cast<int>(text.size() - point - 1) : 0;
  return s;
}

// The significant digits of a fixed-point text and the exponent that makes
// it 0.digits times ten to that power.
void SignificantDigits(const std::string& text, std::string& digits, int& exponent) {
  digits.clear();
  int integerDigits = 0;
  bool afterPoint = false, seen = false;
  int zerosAfterPoint = 0;
  for (char ch : text) {
    if (ch == '.') {
      afterPoint = true;
    } else if (ch >= '0' && ch <= '9') {
      if (!seen && ch == '0') {
        if (afterPoint) ++zerosAfterPoint;
        continue;
      }
      seen = true;
      digits += ch;
      if (!afterPoint) ++integerDigits;
    }
  }
  exponent = integerDigits > 0 ? integerDigits : -zerosAfterPoint;
  if (digits.empty()) exponent = 0;
}

std::string RelayoutPlain(const Shape& s, int width, int decimals) {
  const int W = width, Dn = decimals;
  const int R = Dn > 0 ? W - Dn - 1 : W;
  const int L = static_cast<int>(s.text.size());
  const int I = s.integerChars, D = s.decimals;
  const double value = std::strtod(s.text.c_str(), nullptr);
  if (L > W) {
    if (I > W) {
      std::string digits;
      int exponent = 0;
      SignificantDigits(s.text, digits, exponent);
      return ExponentForm(s.negative, digits, exponent, W);
    }
    if (I > R) {
      const int places = W - I - 1;
      return FormatFixed(value, places < 1 ? 0 : places, W);
    }
    // Below 1 with more leading zeros after the point than the decimals keep.
    const std::string whole = s.text.substr(0, static_cast<size_t>(I));
    if (whole.find_first_not_of("-0") == std::string::npos && s.hasPoint) {
      const std::string fraction = s.text.substr(static_cast<size_t>(I) + 1);
      const size_t firstSignificant = fraction.find_first_not_of('0');
      if (firstSignificant != std::string::npos && static_cast<int>(firstSignificant) > Dn) {
        std::string digits;
        int exponent = 0;
        SignificantDigits(s.text, digits, exponent);
        return ExponentForm(s.negative, digits, exponent, W);
      }
    }
    return FormatFixed(value, Dn, W);
  }
  if (I > R) {
    if (L == W) return s.text;
    if (W - L >= 2 && Dn > 0) {
      std::string text = s.text;
      if (!s.hasPoint) text += '.';
      text.resize(static_cast<size_t>(W), '0');
      return text;
    }
    return RightAlign(s.text, W);
  }
  if (D > Dn) return FormatFixed(value, Dn, W);
  std::string text = s.text;
  if (!s.hasPoint && Dn > 0) text += '.';
  text.append(static_cast<size_t>(Dn - D), '0');
  return RightAlign(text, W);
}

}  // namespace

std::string FormatFixed(double value, int decimals, int width) {
  if (value != 0) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double cut = std::trunc(scaled);
    if (std::fabs(scaled - cut) * 10 >= 4.999999999999999) cut += value < 0 ? -1 : 1;
    value = cut / scale;
  }
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text == "-0" || text.rfind("-0.", 0) == 0) {
    if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  }
  return RightAlign(text, width);
}

std::string RelayoutNumericText(const std::string& value, int width, int decimals) {
  const int oldWidth = static_cast<int>(value.size());
  const size_t first = value.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(static_cast<size_t>(width), ' ');
  if (value[first] == '*') {
    if (width > oldWidth) return std::string(static_cast<size_t>(width), ' ');
    return value.substr(0, static_cast<size_t>(width));
  }
  std::string text = value.substr(first);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const size_t e = text.find('E');
  if (e == std::string::npos) return RelayoutPlain(ShapeOf(text), width, decimals);

  // A text with an exponent: its fixed-point form when that fits.
  const double number = std::strtod(text.c_str(), nullptr);
  const int exponent = std::atoi(text.c_str() + e + 1);
  const std::string mantissa = text.substr(0, e);
  const size_t point = mantissa.find('.');
  const int mantissaDecimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int fixedDecimals = std::max(0, mantissaDecimals - exponent);
  const std::string fixed = FormatFixed(number, fixedDecimals, 400);
  const Shape shape = ShapeOf(fixed.substr(fixed.find_first_not_of(' ')));
  if (static_cast<int>(shape.text.size()) <= width) return RightAlign(shape.text, width);
  const int grown = width - oldWidth;
  if (grown > 0 && ((exponent < 0 && -exponent > decimals) || (exponent > 0 && exponent > width))) {
    std::string widened = text.substr(0, e) + std::string(static_cast<size_t>(grown), '0') + text.substr(e);
    return RightAlign(widened, width);
  }
  if (grown < 0) {
    const int exponentPart = static_cast<int>(text.size() - e);
    if (width <= exponentPart + 2) return std::string(static_cast<size_t>(width), '*');
    // Leading blanks go first, then the last digits of the mantissa.
    int lost = -grown;
    std::string stored = value;
    const int blanks = std::min(lost, static_cast<int>(first));
    stored.erase(0, static_cast<size_t>(blanks));
    lost -= blanks;
    const size_t at = stored.find('E');
    if (lost > 0) stored.erase(at - static_cast<size_t>(lost), static_cast<size_t>(lost));
    return RightAlign(stored, width);
  }
  return RelayoutPlain(shape, width, decimals);
}

}  // namespace vorn::vxe
