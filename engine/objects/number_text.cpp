/*
 * Turns numbers into fixed-width text and offers padding, search and comparison helpers for wide
 * and narrow texts. NumberToText nudges the value, DoubleToDigits turns it into bare digits plus a
 * point position, and FormatDigits calls LayOut with fewer and fewer decimals until the result
 * fits the field. FormatNumberText joins that path at FormatDigits, taking its digits from the
 * given text. DoubleToDigits answers a static buffer, so its digits must be used before the next
 * call, and NumberOverflowFlag must be read before the next FormatDigits clears it.
 */
#include "engine/objects/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/builtins/set_state.h"
#include "platform/char_services.h"

namespace vorn {

// Describes the latest FormatDigits call; IntToText and ZeroNumberText leave it as it was.
bool NumberOverflowFlag = false;

namespace {

// Point position that always lays out as asterisks (not-a-number, infinities).
constexpr int kNoNumberPoint = 32766;
constexpr int kDefaultMaxDecimals = 18;
constexpr int kMaxExponent = 4932;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

size_t Length16(const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

char16_t* CopyOut(const std::u16string& text, char16_t* out) {
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return out;
}

// Reads a digit string front to back; once a non-digit is met the string is
// exhausted and every further digit reads as "0".
class DigitReader {
 public:
  explicit DigitReader(const char16_t* digits) : p_(digits) {}
  char16_t Next() { return IsDigit(*p_) ? *p_++ : u'0'; }
  // Digits from FormatNumberText may hold a point after the integer part, those from
  // DoubleToDigits hold none; both must read alike.
  void SkipPoint() {
    if (*p_ == u'.') ++p_;
  }
  bool NextRoundsUp() const { return IsDigit(*p_) && *p_ >= u'5'; }

 private:
  const char16_t* p_;
};

// Four digits are enough: LayOut turns exponents above kMaxExponent into asterisks before it asks.
int DecimalLength(int g) { return g > 999 ? 4 : g > 99 ? 3 : g > 9 ? 2 : 1; }

// One layout attempt with the given decimals; the caller checks the width.
std::u16string LayOut(const char16_t* digits, int width, int decimals, int point, bool negative) {
  const char16_t pointChar = GetSetState().point;
  int D = decimals;
  int P = point;
  bool S = negative;
  // Characters taken by the decimals together with their point; 0 when no point is shown.
  int c = D > 0 ? D + 1 : 0;
  if (P < -10) {  // too small to show: zero
    digits = u"0";
    P = 0;
    S = false;
  }
  size_t n = 0;
  for (const char16_t* p = digits; *p; ++p) {
    if (IsDigit(*p)) ++n;
  }
  const long e = P + (S ? 1 : 0);
  // The default width leaves at least 10 places before the point: 3.14 with 2 decimals gets 3 + 10
  // = 13 characters.
  const long F = width > 0 ? width : c + std::max(10L, e);

  if (P < 0 && D == 0) {  // below 0.1 with no decimals asked
    std::u16string text(static_cast<size_t>(F - 1), u' ');
    return text + u'0';
  }

  // P is never 0 in here: it is either above F, above 20 or below -D. The last case means that the
  // leading zeros alone would use up all decimals, as for 0.000123 (P = -3) with 2 decimals.
  if (P > 20 || P > F || P < -D) {  // scientific: .ddddE+pp
    const int g = std::abs(P);
    const int minWidth = g > 999 ? 9 : g > 99 ? 8 : 7;
    if (g > kMaxExponent || F < minWidth) {
      NumberOverflowFlag = true;
      return std::u16string(width > 0 ? static_cast<size_t>(F) : 13, u'*');
    }
    // The sign, the point, "E" and the exponent's sign take 4 places, the exponent its own length,
    // and digits fill the rest. 0.000123 in width 10 leaves 10 - 4 - 1 = 5 digits: " .12300E-3".
    // Digits past m are cut, not rounded.
    const long m = width > 0 ? F - 4 - DecimalLength(g) : (g > 99 ? 13 : 14);
    std::u16string text;
    text += S ? u'-' : u' ';
    text += pointChar;
    const char16_t* p = digits;
    for (long i = 0; i < m; ++i) {
      while (*p == u'.') ++p;
      text += IsDigit(*p) ? *p++ : u'0';
    }
    if (static_cast<long>(n) > m) NumberOverflowFlag = true;
    text += u'E';
    text += P > 0 ? u'+' : u'-';
    for (char ch : std::to_string(g)) text += static_cast<char16_t>(ch);
    return text;
  }

  // Fixed notation.
  if (F - c < e) {
    // P > F has already gone to scientific notation, so only the sign can be too much here: -123
    // in width 3 gives "***".
    if (e > F) {
      NumberOverflowFlag = true;
      return std::u16string(static_cast<size_t>(F), u'*');
    }
    // 1234.567 in width 6 with 3 decimals has 2 places before the point but needs 4, so 2 decimals
    // go and "1234.6" is shown. In width 5 only the point would be left, so it goes too: " 1235".
    const long giveUp = e - (F - c);  // decimals given up for the integer part
    D -= static_cast<int>(giveUp);
    c -= static_cast<int>(giveUp);
    if (c <= 1) {  // no lone point
      c = 0;
      D = 0;
    }
  }
  // g counts the places left of the integer digits; k takes off the "0" shown before the point of
  // a value below 1. The placeholder uses one of the k places, so k - 1 blanks go before it. With
  // k at 0 or less the placeholder is one character too many and is erased below unless a carry
  // fills it.
  const long g = F - c - std::max(P, 0);
  const long k = std::max(g, 0L) - (P <= 0 ? 1 : 0);

  std::u16string text;
  if (k - 1 > 0) text.assign(static_cast<size_t>(k - 1), u' ');
  const size_t ph = text.size();  // placeholder: room for a rounding carry
  text += u'0';
  DigitReader reader(digits);
  for (int i = 0; i < P; ++i) text += reader.Next();
  // Needed even when no decimals are shown, since the rounding test must see the first decimal and
  // not the point.
  reader.SkipPoint();
  // The zero before the point is dropped when there is no room for it: 0.5 with 2 decimals is
  // "0.50" in width 4 and ".50" in width 3.
  if (P <= 0 && F - ((S ? 1 : 0) + D + 1) > 0) text += u'0';
  size_t pointAt = std::u16string::npos;
  if (D > 0) {
    pointAt = text.size();
    text += pointChar;
    if (P < 0) {
      // The digit string starts at the first nonzero digit, so the zeros after the point are
      // written here. D then counts only the digits still to read, and the sign rule at the end
      // relies on that.
      const int zeros = std::min(-P, D);
      text.append(static_cast<size_t>(zeros), u'0');
      D -= zeros;
    }
    for (int i = 0; i < D; ++i) text += reader.Next();
  }

  // Round half up on the first digit not shown.
  const bool rounded = reader.NextRoundsUp();
  bool carriedIntoPlaceholder = false;
  if (rounded) {
    // The carry runs leftwards over the point and ends at the placeholder at the latest, which
    // starts as "0" and can take the 1: "09.9" rounded up becomes "10.0".
    for (size_t i = text.size(); i-- > ph;) {
      if (i == pointAt) continue;
      if (text[i] == u'9') {
        text[i] = u'0';
        continue;
      }
      ++text[i];
      carriedIntoPlaceholder = i == ph;
      break;
    }
  }

  bool placeholderIsOnlyDigit = true;
  for (size_t i = ph + 1; i < text.size(); ++i) {
    if (IsDigit(text[i])) placeholderIsOnlyDigit = false;
  }
  if (text[ph] == u'0') {
    if (placeholderIsOnlyDigit) {
      return text;  // the field's one digit: "0", never signed
    }
    if (k > 0 || S || *digits == 0) {
      text[ph] = u' ';
    } else {
      text.erase(ph, 1);
      return text;
    }
  }

  // The minus takes the placeholder, or the place before it when a carry has filled that. A value
  // that shows as nothing but zeros gets no sign: with 2 decimals -0.001 gives "0.00", while
  // -0.006 rounds up to "-0.01".
  if (S) {
    if (carriedIntoPlaceholder) {
      if (ph > 0) {
        text[ph - 1] = u'-';
      } else {
        text.insert(text.begin(), u'-');  // no room left: the caller's width check decides
      }
    } else if (ph + 1 < text.size() && text[ph + 1] != u'0') {
      text[ph] = u'-';
    } else if ((GetSetState().decimals != 0 && D > 0) ||
               (rounded && ph + 2 < text.size() && text[ph + 2] == pointChar)) {
      text[ph] = u'-';
    }
  }
  return text;
}

// Bytes of code page 1252 upper-cased: ASCII and Latin-1 as the wide table
// says, and the letters that the code page keeps at 0x80-0x9F.
unsigned char NarrowToUpper(unsigned char b) {
  switch (b) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe ligature
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: break;
  }
  // In this range the byte differs from the wide code of its character, so the wide table cannot
  // be asked.
  if (b >= 0x80 && b < 0xA0) return b;
  return static_cast<unsigned char>(CharToUpper(b));
}

}  // namespace

char16_t* FormatDigits(const char16_t* digits, char16_t* out, int width, int decimals,
                       int pointPosition, bool negative) {
  NumberOverflowFlag = false;
  if (width < 0) width = 0;
  if (decimals < 0) decimals = 0;
  if (width == 0) decimals = std::min(decimals, kDefaultMaxDecimals);
  // A rounding carry or a small width can leave the text longer than the
  // field; decimals are given up one at a time until it fits.
  for (int d = decimals;; --d) {
    // 99.95 in width 4 with 1 decimal first comes out as "100.0", one character too long; the next
    // try with 0 decimals gives " 100".
    std::u16string text = LayOut(digits, width, d, pointPosition, negative);
    if (width == 0 || text.size() == static_cast<size_t>(width)) return CopyOut(text, out);
    if (text.size() < static_cast<size_t>(width)) {
      text.insert(0, static_cast<size_t>(width) - text.size(), u' ');
      return CopyOut(text, out);
    }
    if (d == 0) {
      NumberOverflowFlag = true;
      return CopyOut(std::u16string(static_cast<size_t>(width), u'*'), out);
    }
  }
}

const char16_t* DoubleToDigits(double value, int places, int& pointPosition, bool& negative) {
  // Large enough for the longest case: 309 integer digits of the largest double and 64 places.
  static char16_t digits[400];
  negative = value < 0 || std::isnan(value);
  if (!std::isfinite(value)) {
    digits[0] = 0;
    pointPosition = kNoNumberPoint;
    return digits;
  }
  places = std::clamp(places, 0, 64);
  // The digits printf's "%.*f" gives (correctly rounded, whatever the C
  // locale), written without the stream machinery: several times faster.
  char text[400];
  // to_chars writes no terminator, so one byte is kept back for it.
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::fixed, places);
  *written.ptr = 0;
  const char* dot = std::strchr(text, '.');
  const size_t intLength = dot ? static_cast<size_t>(dot - text) : std::strlen(text);
  const char* fraction = dot ? dot + 1 : "";
  size_t out = 0;
  // 0.0123 with 4 places gives "0.0123", hence digits "123" and point position -1; 123.45 with 2
  // places gives "12345" and 3.
  if (intLength == 1 && text[0] == '0') {
    size_t zeros = 0;
    while (fraction[zeros] == '0') ++zeros;
    if (fraction[zeros] == 0) {  // nothing but zeros
      // Zero, or a value that rounds to it, has no digits. From NumberToText the position is then
      // -19, which LayOut shows as a plain zero.
      pointPosition = -places;
    } else {
      pointPosition = -static_cast<int>(zeros);
      for (const char* p = fraction + zeros; *p; ++p) digits[out++] = static_cast<char16_t>(*p);
    }
  } else {
    pointPosition = static_cast<int>(intLength);
    for (size_t i = 0; i < intLength; ++i) digits[out++] = static_cast<char16_t>(text[i]);
    for (const char* p = fraction; *p; ++p) digits[out++] = static_cast<char16_t>(*p);
  }
  digits[out] = 0;
  return digits;
}

double NudgedForRounding(double value) {
  // A nudge away from zero in extended precision, so that halves written in
  // decimal (0.005) round up although their binary value lies just below.
  // Below 0.1 the nudge shrinks with the value: a fixed 1e-16 would show up
  // among the digits of a small number (0.000123 as 0.00012300000000010).
  const long double magnitude = std::fabs(static_cast<long double>(value));
  // Zero gets a nudge of zero and so stays zero.
  const long double nudge = magnitude < 0.1L ? magnitude * 1e-15L : 1e-16L;
  long double nudged = value;
  nudged += value < 0 ? -nudge : nudge;
  return static_cast<double>(nudged);
}

char16_t* NumberToText(double value, int width, int decimals, char16_t* out) {
  // The huge point position sends LayOut into its scientific branch, where it exceeds kMaxExponent
  // and gives asterisks: as many as the width, or 13 for the default width.
  if (!std::isfinite(value)) return FormatDigits(u"", out, width, decimals, kNoNumberPoint, true);
  int point = 0;
  bool negative = false;
  // The default width shows at most 18 decimals, so 19 places always leave one digit to round on.
  const char16_t* digits = DoubleToDigits(NudgedForRounding(value), 19, point, negative);
  return FormatDigits(digits, out, width, decimals, point, negative);
}

char16_t* DoubleToText(const double* value, int width, int decimals, char16_t* out) {
  return NumberToText(*value, width, decimals, out);
}

char16_t* FormatNumberText(const char16_t* number, int width, int decimals, char16_t* out) {
  while (*number == u' ') ++number;
  // A blank text counts as the number 0, with one digit before the point.
  if (*number == 0) return FormatDigits(u"0", out, width, decimals, 1, false);
  bool negative = false;
  if (*number == u'-') {
    negative = true;
    ++number;
  }
  // Counts the digits before the point: "-12.50" passes "12.50" with point position 2, and ".5"
  // passes position 0. LayOut steps over the point itself.
  int point = 0;
  while (IsDigit(number[point]) && point < kNoNumberPoint) ++point;
  return FormatDigits(number, out, width, decimals, point, negative);
}

char16_t* ZeroNumberText(char16_t* out, int width, int decimals) {
  std::u16string text = u"0";
  if (decimals > 0) {
    text += GetSetState().point;
    text.append(static_cast<size_t>(decimals), u'0');
  }
  if (width > 0) {
    if (text.size() < static_cast<size_t>(width)) {
      text.insert(0, static_cast<size_t>(width) - text.size(), u' ');
    } else {
      // Too long a zero is cut on the right, without asterisks: width 3 with 2 decimals gives
      // "0.0".
      text.resize(static_cast<size_t>(width));
    }
  }
  return CopyOut(text, out);
}

char* DoubleToTextG(double value, char* out) {
  std::snprintf(out, 32, "%g", value);
  return out;
}

char16_t* DoubleToWideTextG(double value, char16_t* out) {
  char narrow[32];
  DoubleToTextG(value, narrow);
  size_t i = 0;
  for (; narrow[i]; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
  out[i] = 0;
  return out;
}

char16_t* IntToText(int32_t value, char16_t* out, int width, char16_t fill) {
  if (width < 0) width = 0;
  // In 64 bits the smallest int32_t can be negated without overflow.
  int64_t magnitude = value;
  const bool negative = magnitude < 0;
  if (negative) magnitude = -magnitude;
  char16_t digits[12];
  int n = 0;
  do {
    // The digits come out last first and are copied back in reverse below. The do loop gives 0 its
    // one digit.
    digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  const int length = n + (negative ? 1 : 0);
  // Width 0 always ends here and gives an empty text.
  if (length > width) {
    std::fill(out, out + width, u'*');
  } else {
    int i = 0;
    while (i < width - length) out[i++] = fill;
    if (negative) out[i++] = u'-';
    while (n > 0) out[i++] = digits[--n];
  }
  out[width] = 0;
  return out;
}

char16_t* PadLeft(char16_t* text, int width, char16_t fill) {
  const size_t length = Length16(text);
  if (width < 0 || length > static_cast<size_t>(width)) return text;
  const size_t shift = static_cast<size_t>(width) - length;
  // Source and target overlap, so this must be a memmove, and the fill must come after it or it
  // would overwrite the text's start.
  std::memmove(text + shift, text, length * sizeof(char16_t));
  std::fill(text, text + shift, fill);
  text[width] = 0;
  return text;
}

char16_t* PadRight(char16_t* text, int width, int length) {
  if (width < 0) width = 0;
  // The caller's length is used as given, not measured. A length at or past the width adds no
  // blanks, and the text is cut at the width.
  for (int i = std::max(length, 0); i < width; ++i) text[i] = u' ';
  text[width] = 0;
  return text;
}

void FillWordArray(uint16_t* cells, uint16_t value, size_t count) { std::fill(cells, cells + count, value); }
void FillWordArray(char16_t* cells, char16_t value, size_t count) { std::fill(cells, cells + count, value); }

const char16_t* SearchText(const char16_t* pattern, size_t patternLength, const char16_t* text,
                           size_t textLength, bool ignoreCase) {
  if (patternLength == 0 || patternLength > textLength) return nullptr;
  if (!ignoreCase) {
    const std::u16string_view haystack(text, textLength);
    const size_t at = haystack.find(std::u16string_view(pattern, patternLength));
    return at == std::u16string_view::npos ? nullptr : text + at;
  }
  // The first character is upper-cased once and tested before the rest, so the inner loop starts
  // at 1.
  const char16_t first = CharToUpper(pattern[0]);
  for (size_t i = 0; i + patternLength <= textLength; ++i) {
    if (CharToUpper(text[i]) != first) continue;
    size_t j = 1;
    while (j < patternLength && CharToUpper(text[i + j]) == CharToUpper(pattern[j])) ++j;
    if (j == patternLength) return text + i;
  }
  return nullptr;
}

const char16_t* FindLastText(const char16_t* pattern, size_t patternLength, const char16_t* text,
                             size_t textLength) {
  if (patternLength == 0 || patternLength > textLength) return nullptr;
  // Overlapping matches count: "aa" in "aaa" is found at index 1.
  const size_t at = std::u16string_view(text, textLength).rfind(std::u16string_view(pattern, patternLength));
  return at == std::u16string_view::npos ? nullptr : text + at;
}

const char* SearchTextNarrow(const char* pattern, size_t patternLength, const char* text,
                             size_t textLength, bool ignoreCase) {
  if (patternLength == 0 || patternLength > textLength) return nullptr;
  auto same = [ignoreCase](char a, char b) {
    const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
    return ignoreCase ? NarrowToUpper(x) == NarrowToUpper(y) : x == y;
  };
  size_t i = 0;
  while (i + patternLength <= textLength) {
    size_t j = 0;
    while (j < patternLength && same(text[i + j], pattern[j])) ++j;
    if (j == patternLength) return text + i;
    // Stepping over both bytes keeps a match from starting at the second half of a character. The
    // step may pass the end of the text, which the loop condition catches.
    i += IsDbcsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return nullptr;
}

int CompareByCollationSetting(std::u16string_view a, std::u16string_view b) {
  // The locale's comparison (with SET EXACT as its option flag) takes over
  // when the locale services arrive; until then the order of code units.
  const int order = a.compare(b);
  // Callers get exactly -1, 0 or 1; a text that is the beginning of the other sorts first.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace vorn
