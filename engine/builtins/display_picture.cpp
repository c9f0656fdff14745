/*
 * Turns a value into display text under a template and function codes. A picture is first split
 * into codes and template. FormatValueWithTemplate then copies the value, settles which template
 * dates use, and hands over to FormatValue, which picks a formatter by type. The number, character
 * and date formatters finish in RunCodes, which applies the codes to the laid-out text. The point,
 * separator, currency and date format come from the shared SetState at the time of the call, so a
 * changed setting shows in the next formatting. DateTextToDigits goes the other way, from typed
 * date text to a digit record.
 */
#include "engine/builtins/display_picture.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "engine/services/fields.h"
#include "platform/char_services.h"
#include "platform/localised_words.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The SET DATE format that the "E" code puts in force while one value is formatted.
constexpr int kFrenchDateFormat = 3;
// A codeblock's source longer than this is cut and ends in "...".
constexpr size_t kCodeblockTextMax = 255;
// 251 characters and the three dots make 254. The cut begins at a length of 255, so a source of
// 254 characters passes whole.
constexpr size_t kCodeblockTextKept = 251;
// The state texts of a memo field that holds text and of an empty one.
constexpr unsigned kMemoFilledText = 30468;
// FormatValueWithTemplate shows one of these two texts for a memo field and does not read the
// memo's contents.
constexpr unsigned kMemoEmptyText = 30472;

// Widens byte by byte, which is right for ASCII alone; the callers pass the digits and sign from
// std::to_string.
std::u16string AsciiToText(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// "$" and "*" are digit places as well as choosing the fill character, so "$999" has room for four
// digits.
bool IsDigitPosition(char16_t c) { return c == u'9' || c == u'#' || c == u'*' || c == u'$'; }

std::u16string Word(LocalisedWord word) { return std::u16string(LocalisedWordText(word)); }

// Function codes are upper-cased up to the first "M"; the choice list after
// it keeps its case.
std::u16string UpperCodes(std::u16string_view codes) {
  const size_t m = codes.find_first_of(u"Mm");
  if (m == std::u16string_view::npos) return UpperText(codes);
  return UpperText(codes.substr(0, m)) + std::u16string(codes.substr(m));
}

// The function codes and the template of one formatting.
struct Picture {
  std::u16string codes;
  std::u16string templ;
  bool hasTemplate = false;
  // Codes are read only before the first "M" (a choice list follows it).
  bool Has(char16_t c) const {
    // The comparison is exact, so the codes must have gone through UpperCodes first. Asking for
    // "M" itself gives false.
    for (char16_t k : codes) {
      if (k == u'M') return false;
      if (k == c) return true;
    }
    return false;
  }
  // An empty template counts as none: hasTemplate goes back to false and the formatters use their
  // default layouts.
  void SetTemplate(std::u16string t) {
    templ = std::move(t);
    hasTemplate = !templ.empty();
  }
};

// A template made of a sample text with every digit shown as "9".
std::u16string DigitsToNines(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'0' && c <= u'9') c = u'9';
  }
  return text;
}

// ---- characters ----

char16_t LogicalLetter(char16_t c, bool yesNo) {
  // At a "Y" place, T and F turn into the localised letters of the true and false words; at an "L"
  // place they stay T and F. A localised letter in the value is accepted at both. Other
  // characters, and the blank that stands for a missing one, give a blank.
  const char16_t u = CharToUpper(c);
  if (u == u'T') return yesNo ? LocalisedWordLetter(kWordTrue) : u'T';
  if (u == u'F') return yesNo ? LocalisedWordLetter(kWordFalse) : u'F';
  if (u == LocalisedWordLetter(kWordTrue) || u == LocalisedWordLetter(kWordFalse)) return u;
  return u' ';
}

// Walks the template and takes value characters as it goes. Without the "R" code a literal uses up
// a character, with "R" it is put in between: "ABC" through "X-X" gives "A-C" without "R" and
// "A-B" with it. Value characters beyond the last place are dropped.
std::u16string LayCharacters(std::u16string_view text, const Picture& p) {
  const bool insert = p.Has(u'R');
  std::u16string out;
  size_t k = 0;
  // Past the end of the text this yields blanks, so "A" through "XXX" comes out as "A" and two
  // blanks.
  auto next = [&]() -> char16_t { return k < text.size() ? text[k++] : (++k, u' '); };
  for (char16_t t : p.templ) {
    switch (t) {
      // These places take the character as it is, with no test of its kind: a digit passes through
      // "A" and a letter through "9".
      case u'9': case u'#': case u'A': case u'N': case u'X':
      case u'a': case u'n': case u'x':
        out += next();
        break;
      case u'L': case u'l':
        out += LogicalLetter(next(), false);
        break;
      case u'Y': case u'y':
        out += LogicalLetter(next(), true);
        break;
      case u'!':
        out += CharToUpper(next());
        break;
      default:
        out += t;
        if (!insert) next();  // the literal stands in place of a character
        break;
    }
  }
  return out;
}

// ---- function codes ----

void Upper(std::u16string& text) { text = UpperText(text); }

// Strips ordinary and ideographic (U+3000) blanks from both ends. With keepOneBlank, one leading
// blank stays if there was any. A text of blanks alone becomes empty in both cases.
void Trim(std::u16string& text, bool keepOneBlank) {
  const size_t first = text.find_first_not_of(u" \u3000");
  if (first == std::u16string::npos) {
    text.clear();
    return;
  }
  const size_t last = text.find_last_not_of(u" \u3000");
  text = text.substr(first, last - first + 1);
  if (keepOneBlank && first > 0) text.insert(0, 1, u' ');
}

void LeftJustify(std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  // A blank text has to leave here, because substr(npos) would throw. Otherwise the leading blanks
  // move to the end and the length stays the same, which keeps columns aligned.
  if (first == std::u16string::npos || first == 0) return;
  text = text.substr(first) + std::u16string(first, u' ');
}

void RightJustify(std::u16string& text) {
  const size_t last = text.find_last_not_of(u' ');
  if (last == std::u16string::npos || last + 1 == text.size()) return;
  const size_t blanks = text.size() - last - 1;
  text = std::u16string(blanks, u' ') + text.substr(0, last + 1);
}

// With the switch at 0 the currency is appended and the text grows. Otherwise it overwrites the
// blanks directly before the number and the length stays: "   42" with template "99999" and
// currency "$" gives "  $42". The currency is written whole or left out, depending on the room
// counted below.
void Currency(std::u16string& text, const Picture& p) {
  const SetState& set = GetSetState();
  const std::u16string& currency = set.currency;
  if (set.switches[kSetCurrency] == 0) {
    text += currency;
    return;
  }
  // Without a template, 19 digit places are assumed, so a number behind 20 or more blanks finds no
  // room for a currency on the left.
  const std::u16string templ = p.hasTemplate ? p.templ : std::u16string(19, u'9');
  size_t first = text.find_first_not_of(u' ');
  // An all-blank text, such as a zero blanked by "Z", is treated as a number starting at its end,
  // so the currency lands in the last columns.
  if (first == std::u16string::npos) first = text.size();
  size_t room = 0;
  while (room < first) {
    // Counts the blanks to the left of the number, stopping at the first template place that is a
    // literal, so the currency cannot overwrite one.
    const size_t at = first - room - 1;
    if (at >= templ.size() || !(IsDigitPosition(templ[at]) || templ[at] == u',')) break;
    ++room;
  }
  if (room < currency.size() || currency.empty()) return;
  for (size_t i = 0; i < currency.size(); ++i) text[first - 1 - i] = currency[currency.size() - 1 - i];
}

// The codes in their order; the marks, parentheses and the cut come last.
void RunCodes(std::u16string& text, const Picture& p, bool numeric, bool character, bool negative,
              bool zero, size_t characterLength) {
  // The order of the codes changes the result. With "   42", template "99999" and "$" on the left,
  // "$B" gives "$42" and two blanks. "B$" gives "42" and three blanks, since left justifying has
  // used up the room in front.
  const std::u16string& codes = p.codes;
  for (size_t i = 0; i < codes.size() && codes[i] != u'M'; ++i) {
    switch (codes[i]) {
      case u'!': Upper(text); break;
      case u'$': if (numeric) Currency(text, p); break;
      case u'B': if (numeric) LeftJustify(text); break;
      case u'E':
        // Exchanges the first two characters with the fourth and fifth, so a number laid out as
        // "12/31/99" reads "31/12/99". The size test keeps the indexes inside the text.
        if (numeric && text.size() >= 5) {
          std::swap(text[0], text[3]);
          std::swap(text[1], text[4]);
        }
        break;
      case u'J': if (numeric || character) RightJustify(text); break;
      // "T$" leaves one leading blank so that a one-character currency on the left still has a
      // place: "  42" becomes " 42" and then "$42".
      case u'T': Trim(text, i + 1 < codes.size() && codes[i + 1] == u'$'); break;
      default: break;
    }
  }
  if (numeric) {
    // Zero and null get neither the credit nor the debit mark.
    if (p.Has(u'C') && !negative && !zero) text += LocalisedWordText(kWordCredit);
    if (p.Has(u'X') && negative) text += LocalisedWordText(kWordDebit);
    // A number that is not negative gets a blank on both sides, so it lines up with one in
    // parentheses: " 5 " under "(5)". FormatNumber has already removed the minus. With "X" the
    // debit mark shows the sign instead.
    if (p.Has(u'(') && !p.Has(u'X')) {
      text.insert(0, 1, u' ');
      if (negative) {
        text[0] = u'(';
        text += u')';
      } else {
        text += u' ';
      }
    }
  }
  if (character) {
    const size_t s = codes.find(u'S');
    if (s != std::u16string::npos && p.Has(u'S')) {
      size_t n = 0, j = s + 1;
      while (j < codes.size() && codes[j] >= u'0' && codes[j] <= u'9') n = n * 10 + (codes[j++] - u'0');
      // "S3" cuts "ABCDE" to "ABC". The count is capped at the value's length before the template
      // was applied, and "S" without digits, or with 0, cuts nothing.
      if (n > characterLength) n = characterLength;
      if (n > 0 && text.size() > n) text.resize(n);
    }
  }
}

// ---- numbers ----

std::u16string NumberLayout(double value, int width, int decimals) {
  // The width passed on is at most kDefaultNumberTextMax, the size the buffer is made for. Smaller
  // widths go as 0, and FormatNumber does the padding.
  char16_t buffer[NumberTextCapacity(kDefaultNumberTextMax)];
  return NumberToText(value, width > kDefaultNumberTextMax ? kDefaultNumberTextMax : 0, decimals, buffer);
}

// A number too large for plain digits, laid into the integer and decimal
// digit counts of the template (all "*" when the integer digits do not fit).
std::u16string RebuildLargeNumber(double value, size_t integerDigits, int decimals, char16_t point) {
  int pointPosition = 0;
  bool negative = false;
  const std::u16string digits = DoubleToDigits(value, decimals, pointPosition, negative);
  std::u16string whole = pointPosition > 0 ? digits.substr(0, static_cast<size_t>(pointPosition)) : u"";
  // The minus takes one integer place, so -123 needs four of them or the number turns into stars.
  if (negative) whole.insert(0, 1, u'-');
  std::u16string text;
  if (whole.size() > integerDigits) {
    text.assign(integerDigits, u'*');
    if (decimals > 0) text += point + std::u16string(static_cast<size_t>(decimals), u'*');
    return text;
  }
  text = whole;
  if (decimals > 0) {
    // A number below 1 has its first digits after zeros past the point.
    text += point;
    for (int i = 0; i < decimals; ++i) {
      // Reads the digit i places after the point, with "0" where there is none. With digits "5",
      // pointPosition -1 and three decimals, the indexes are -1, 0 and 1, which gives ".050".
      const long at = static_cast<long>(pointPosition) + i;
      text += at >= 0 && static_cast<size_t>(at) < digits.size() ? digits[static_cast<size_t>(at)] : u'0';
    }
  }
  return text;
}

std::u16string ScientificText(double value, size_t previousLength, char16_t point) {
  const double magnitude = std::fabs(value);
  int d = 0;
  // log10(0) is minus infinity and cannot be converted to int, so zero keeps the exponent 0.
  if (magnitude != 0) {
    const double l = std::log10(magnitude);
    // The exponent is chosen so that the mantissa starts right after the point. For 1234 the log
    // is 3.09, cut to 3 and raised to 4, giving .1234E+4. For 0.05 the log is -1.3, cut to -1 and
    // left there, giving .5E-1.
    d = static_cast<int>(l);
    if (l >= 0) ++d;
  }
  const std::u16string exponent = AsciiToText(std::to_string(d < 0 ? -d : d));
  // The 4 stands for the sign, the point, the "E" and the exponent's sign. With a previous length
  // of 10 and exponent "4", five mantissa digits fit and the result is again 10 long. With no room
  // left the mantissa is empty.
  const long room = static_cast<long>(previousLength) - 4 - static_cast<long>(exponent.size());
  std::u16string mantissa;
  if (room > 0) {
    int pointPosition = 0;
    bool negative = false;
    std::u16string digits = DoubleToDigits(magnitude / std::pow(10.0, d), static_cast<int>(room), pointPosition, negative);
    // Digits of a fraction below 1: leading zeros of the fraction first.
    if (pointPosition < 0) digits.insert(0, static_cast<size_t>(-pointPosition), u'0');
    mantissa = digits.substr(0, static_cast<size_t>(room));
    if (mantissa.size() < static_cast<size_t>(room)) mantissa.append(static_cast<size_t>(room) - mantissa.size(), u'0');
  }
  std::u16string text(1, value < 0 ? u'-' : u' ');
  text += point;
  text += mantissa;
  text += u'E';
  text += d < 0 ? u'-' : u'+';
  text += exponent;
  return text;
}

// The plain text merged into the template, filled from the point leftwards.
std::u16string MergeNumber(const std::u16string& text, const std::u16string& templ, int decimals, char16_t fill,
                           bool zeroFill, bool negative) {
  // Goes through the template's integer part from right to left while k counts the integer
  // characters not yet placed: "1234" through "9,999" gives "1,234". Characters that find no place
  // are lost silently, so FormatNumber must have replaced an oversized number with stars before
  // this call.
  const SetState& set = GetSetState();
  const size_t templPoint = templ.find(u'.');
  const size_t templEnd = templPoint == std::u16string::npos ? templ.size() : templPoint;
  const size_t textPoint = text.find(set.point);
  const std::u16string integer = textPoint == std::u16string::npos ? text : text.substr(0, textPoint);
  const std::u16string fraction = textPoint == std::u16string::npos ? u"" : text.substr(textPoint + 1);

  // Currency on the left fills the places nearest the number.
  const bool currencyFill = fill == u'$' && set.switches[kSetCurrency] != 0;

  std::u16string out(templ.substr(0, templEnd));
  std::vector<size_t> fillPlaces;  // right to left
  size_t k = integer.size();
  for (size_t i = templEnd; i-- > 0;) {
    const char16_t t = templ[i];
    const bool more = k > 0;
    const char16_t c = more ? integer[k - 1] : u' ';
    // A minus that meets a comma takes the comma's place instead of standing before a separator:
    // "-123" through "9,999" gives " -123".
    if (IsDigitPosition(t) || (t == u',' && c == u'-')) {
      if (more) --k;
      if (!more || c == u' ' || (c == u'-' && zeroFill)) {
        out[i] = fill;
        fillPlaces.push_back(i);
      } else {
        out[i] = c;
      }
    } else if (t == u',') {
      // The separator appears when a digit still follows on its left; otherwise the place is
      // filled like an unused digit place.
      if (more && c != u' ') {
        out[i] = set.separator;
      } else {
        out[i] = fill;
        fillPlaces.push_back(i);
      }
    }
  }
  // fillPlaces runs from the number outwards, so the currency is written backwards and its first
  // character repeats in the places left over: 42 through "$$$$9" with currency "Fr" gives
  // "FFr42". With the currency on the right, or too few places, they turn blank.
  if (fill == u'$') {
    const std::u16string& currency = set.currency;
    if (currencyFill && !currency.empty() && fillPlaces.size() >= currency.size()) {
      for (size_t j = 0; j < fillPlaces.size(); ++j)
        out[fillPlaces[j]] = j < currency.size() ? currency[currency.size() - 1 - j] : currency[0];
    } else {
      for (size_t place : fillPlaces) out[place] = u' ';
    }
  }
  // The loop above wrote "0" over the minus; it returns at the leftmost digit place, so -5 through
  // "9999" gives "-005".
  if (zeroFill && negative) {
    for (size_t i = 0; i < out.size(); ++i) {
      if (IsDigitPosition(templ[i])) {
        out[i] = u'-';
        break;
      }
    }
  }
  // The fraction runs from left to right with literals copied. A digit place beyond the end of the
  // fraction adds nothing, and a template such as "999.", without decimal places, loses its point.
  if (decimals > 0 && templPoint != std::u16string::npos) {
    out += set.point;
    size_t f = 0;
    for (size_t i = templPoint + 1; i < templ.size(); ++i) {
      const char16_t t = templ[i];
      if (IsDigitPosition(t)) {
        if (f < fraction.size()) out += fraction[f++];
      } else {
        out += t;
      }
    }
  }
  return out;
}

// Works in stages: fill and widths from the template, plain text of the number, stars if it does
// not fit, the merge into the template, then the function codes. Every later stage relies on the
// text the one before it left, so the stages cannot change places.
std::u16string FormatNumber(const VarType& value, const Picture& p) {
  const SetState& set = GetSetState();
  const bool isNull = value.Is(kFlagNullKind);
  const bool integerValue = value.type == kTypeInteger || value.type == kTypeNullInteger;
  double number = isNull ? 0 : ValueToDouble(value);
  const bool scientific = p.Has(u'^');
  const bool zeroFill = p.Has(u'L');
  char16_t fill = u' ';
  // "L" outranks the template, and "*" in a template outranks "$". Without a template the fill is
  // either "0" or a blank.
  if (zeroFill) {
    fill = u'0';
  } else if (p.hasTemplate) {
    if (p.templ.find(u'*') != std::u16string::npos) fill = u'*';
    else if (p.templ.find(u'$') != std::u16string::npos) fill = u'$';
  }
  int width = 0, decimals = 0;
  size_t integerDigits = 0;
  if (p.hasTemplate) {
    const size_t point = p.templ.find(u'.');
    for (size_t i = 0; i < p.templ.size(); ++i) {
      const char16_t t = p.templ[i];
      // The width counts digit places and the first point but no commas: "9,999.99" gives width 7,
      // four integer digits and two decimals.
      if (IsDigitPosition(t) || (t == u'.' && i == point)) ++width;
      if (IsDigitPosition(t)) (point == std::u16string::npos || i < point) ? ++integerDigits : ++decimals;
    }
  } else if (value.type == kTypeNumber || value.type == kTypeNullNumber) {
    decimals = set.decimals;
  }
  const bool negative = !isNull && number < 0;
  // Parentheses or the debit mark will show the sign, so the minus is removed and needs no digit
  // place: with "(", -5 fits the template "9", which otherwise shows a star.
  const bool marked = negative && (p.Has(u'(') || p.Has(u'X'));
  if (marked) number = -number;

  std::u16string text;
  if (isNull) {
    // A null shows as blanks in the layout of a number. With decimals, the point stands after ten
    // blanks.
    text = decimals > 0 ? std::u16string(11 + static_cast<size_t>(decimals), u' ')
                        : std::u16string(static_cast<size_t>(width > 10 ? width : 10), u' ');
    if (decimals > 0) text[10] = set.point;
  } else if (integerValue && decimals == 0) {
    // Integers without decimals are written directly and come right-aligned in at least ten
    // columns; the merge later discards blanks the template has no place for.
    text = AsciiToText(std::to_string(static_cast<long long>(number)));
    const size_t w = static_cast<size_t>(width > 10 ? width : 10);
    if (text.size() < w) text.insert(0, w - text.size(), u' ');
  } else {
    text = NumberLayout(number, width, decimals);
    // A template sizes the text itself: the default layout's lead is dropped.
    if (p.hasTemplate) {
      const size_t first = text.find_first_not_of(u' ');
      text.erase(0, first == std::u16string::npos ? text.size() : first);
    }
  }
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), u' ');

  const bool exponent = text.find_first_of(u"Ee") != std::u16string::npos;
  if (p.hasTemplate && !scientific) {
    if (exponent) {
      // An exponent in the plain text cannot be merged digit by digit, so the number is converted
      // again.
      text = RebuildLargeNumber(number, integerDigits, decimals, set.point);
    } else {
      const size_t textPoint = text.find(set.point);
      std::u16string integer = textPoint == std::u16string::npos ? text : text.substr(0, textPoint);
      const size_t first = integer.find_first_not_of(u' ');
      integer = first == std::u16string::npos ? u"" : integer.substr(first);
      // The zero before the point needs no place of its own, so 0.5 fits the template ".99".
      if (!integer.empty() && integer[0] == u'0') integer.erase(0, 1);
      // This test comes before the merge, which would quietly drop the leading digits: 12345
      // through "999" must show "***" and not "345".
      if (integer.size() > integerDigits) {
        for (char16_t& c : text) {
          if (c != set.point) c = u'*';
        }
      }
    }
  }
  // Scientific text skips the merge and the other function codes. Of the layout it uses the
  // length, and the sign removed for a mark is put back.
  if (scientific) return ScientificText(marked ? -number : number, text.size(), set.point);

  if (p.hasTemplate) {
    text = MergeNumber(text, p.templ, decimals, fill, zeroFill, negative && !marked);
  } else if (fill != u' ') {
    // Here the fill is "0", since the other fills need a template. The minus moves to the front:
    // -5 in ten columns becomes "-000000005".
    const size_t first = text.find_first_not_of(u' ');
    const size_t end = first == std::u16string::npos ? text.size() : first;
    for (size_t i = 0; i < end; ++i) text[i] = fill;
    if (zeroFill && end < text.size() && text[end] == u'-') {
      text[end] = fill;
      text[0] = u'-';
    }
  }
  const bool zero = isNull || number == 0;
  // Blanks of the same length keep the column width. This precedes RunCodes, so a currency can
  // still be added to the blanked text.
  if (p.Has(u'Z') && zero) text.assign(text.size(), u' ');
  RunCodes(text, p, true, false, negative, zero, 0);
  return text;
}

// ---- the value kinds ----

std::u16string FormatCharacter(const VarType& value, const Picture& p, int mode) {
  std::u16string text;
  if (value.type != kTypeNullString) {
    // The coercion works on an owned copy, so the caller's value stays as it is. The text has to
    // be taken out before Release.
    CVar copy;
    copy.MakeOwnedCopy(value);
    ValueCoerceToString(copy);
    text = copy.View();
    copy.Release();
  }
  // Measured before the template adds its literals, because RunCodes limits the "S" cut by this
  // length.
  const size_t length = text.size();
  if (p.hasTemplate) {
    text = LayCharacters(text, p);
    if (mode == kFormatTemplate && text.size() < p.templ.size()) text.append(p.templ.size() - text.size(), u' ');
  }
  RunCodes(text, p, false, true, false, false, length);
  return text;
}

// The template decides between a localised word, "T" or "F", and "true" or "false", with "Y"
// looked for before "L". The answer replaces the whole template, literals included, and function
// codes are not applied.
std::u16string FormatLogical(const VarType& value, const Picture& p) {
  if (value.type == kTypeNullLogical) return u" ";
  const bool yes = value.Int() != 0;
  if (p.templ.find_first_of(u"Yy") != std::u16string::npos) return Word(yes ? kWordTrue : kWordFalse);
  if (p.templ.find_first_of(u"Ll") != std::u16string::npos) return yes ? u"T" : u"F";
  return yes ? u"true" : u"false";
}

std::u16string FormatDateOrTime(const VarType& value, const Picture& p) {
  std::u16string text = ValueToText(value);
  // The date text already stands in the date layout; an insertion template
  // lays a time's digits among its literals.
  const bool time = value.type == kTypeTime || value.type == kTypeNullTime;
  if (time && p.Has(u'R') && p.hasTemplate) {
    std::u16string out;
    size_t k = 0;
    for (char16_t t : p.templ) {
      // The result stops at 11 characters. A "9" takes the next character of the time's text, or
      // adds nothing once that has run out; the other template characters are copied.
      if (out.size() >= 11) break;
      if (t == u'9') {
        if (k < text.size()) out += text[k++];
      } else {
        out += t;
      }
    }
    text = out;
  }
  RunCodes(text, p, false, false, false, false, 0);
  return text;
}

std::u16string FormatCodeblock(const VarType& value) {
  std::u16string text = CodeblockText(value);
  if (text.size() >= kCodeblockTextMax) text = text.substr(0, kCodeblockTextKept) + u"...";
  return text;
}

bool IsNumberKind(const VarType& v) {
  return v.type == kTypeInteger || v.type == kTypeNumber || v.type == kTypeNullInteger ||
         v.type == kTypeNullNumber;
}

bool IsDateOrTimeKind(const VarType& v) {
  switch (v.type) {
    case kTypeDate: case kTypeNullDate: case kTypeTime: case kTypeNullTime:
    // A plain kTypeNull goes this way too and shows what ValueToText answers for it, without error
    // 188.
    case kTypeDateTime: case kTypeNullDateTime: case kTypeNull:
      return true;
    default:
      return false;
  }
}

// Character values are recognised by flag and so are tested before the switch on the type. The
// kinds in the switch show a fixed word, a routine name or source text, whatever the template and
// codes say.
std::u16string FormatValue(const VarType& value, const Picture& p, int mode) {
  if (IsNumberKind(value)) return FormatNumber(value, p);
  if (value.Is(kFlagCharacter) || value.type == kTypeNullString) return FormatCharacter(value, p, mode);
  if (value.type == kTypeLogical || value.type == kTypeNullLogical) return FormatLogical(value, p);
  if (IsDateOrTimeKind(value)) return FormatDateOrTime(value, p);
  switch (value.type) {
    case kTypeObject: case kTypeDateObject: case kTypeStringObject:
      return Word(kWordObject);
    case kTypeFunctionPointer:
      return Word(kWordFunctionPointer) + u": " + RoutineNameText(static_cast<uint16_t>(value.w[0]));
    case kTypeBookmark:
      return Word(kWordBookmark);
    case kTypeCodeblock:
      return FormatCodeblock(value);
    default:
      RaiseErrorArg(188, TypeLetter(value, true));
      return {};
  }
}

// Saves the SET DATE format and restores it on every way out of one
// formatting or one conversion, errors included.
struct DateFormatKeeper {
  // Must stay declared before saved, which is initialised through it.
  SetState& set = GetSetState();
  const int saved = set.dateFormat;
  ~DateFormatKeeper() { set.dateFormat = saved; }
};

}  // namespace

// "@R 999" splits into codes "R" and template "999". The scan for the closing blank also stops at
// "M", because a choice list may hold blanks: "@M Yes,No" goes to the codes as a whole and leaves
// no template.
PictureParts SplitPictureFunctions(std::u16string_view picture, std::u16string_view explicitFunctions) {
  std::u16string codes(explicitFunctions.substr(0, 254));
  std::u16string_view rest = picture;
  if (!rest.empty() && rest[0] == u'@') {
    size_t i = 1;
    while (i < rest.size() && rest[i] != u' ' && rest[i] != u'M' && rest[i] != u'm') ++i;
    if (i < rest.size() && rest[i] == u' ') {
      codes += rest.substr(1, i - 1);
      while (i < rest.size() && rest[i] == u' ') ++i;
      rest = rest.substr(i);
    } else {
      codes += rest.substr(1);  // the choice list after "M" belongs to the codes
      rest = {};
    }
  }
  PictureParts parts{UpperCodes(codes), std::u16string(rest)};
  // "R " in the codes carries an insertion template before the picture.
  const size_t m = parts.functions.find(u'M');
  const size_t r = parts.functions.find(u"R ");
  // An "R " after the first "M" is part of a choice list and is left alone.
  if (r != std::u16string::npos && (m == std::u16string::npos || r < m)) {
    const std::u16string insertion = parts.functions.substr(r + 2);
    parts.functions.resize(r + 1);
    // Codes "R 99-99" with picture "XX" become codes "R" and template "99-99 XX", cut at 253
    // characters.
    parts.picture = parts.picture.empty() ? insertion : (insertion + u" " + parts.picture).substr(0, 253);
  }
  return parts;
}

std::u16string MakeDateTemplate() {
  CVar sample;
  sample.Init();
  sample.SetDate(2451545);  // any valid date shows the current layout
  return DigitsToNines(ValueToText(sample));
}

std::u16string MakeTimeTemplate() {
  // The digit places of hh:mm:ss; the clock's designator takes any letter.
  std::u16string text = TimeToText(0, GetSetState().switches[kSetHours] != 0, false);
  for (char16_t& c : text) {
    if (IsAsciiDigit(c)) c = u'9';
    else if (IsAlphaChar(c)) c = u'X';
  }
  return text;
}

std::u16string MakeDateTimeTemplate() { return MakeDateTemplate() + u" " + MakeTimeTemplate(); }

std::u16string FormatValueWithTemplate(std::u16string_view templ, std::u16string_view functions, int mode,
                                       const VarType& valueIn) {
  DateFormatKeeper keeper;
  Picture p;
  p.codes = UpperCodes(functions);
  p.SetTemplate(std::u16string(templ));
  // Both field tests come before the cell is turned into a plain value, since they ask the field
  // layer about the field itself.
  if (valueIn.IsField() && valueIn.Is(kFlagMemo)) {
    VarType field = valueIn;
    return std::u16string(ResourceString(GetFieldLayer().FieldIsBlank(field) ? kMemoEmptyText : kMemoFilledText));
  }
  if (valueIn.IsField() && valueIn.Is(kFlagLogical)) {
    VarType field = valueIn;
    if (GetFieldLayer().FieldIsBlank(field)) return u" ";
  }
  CVar value;
  value.MakeOwnedCopy(valueIn);
  // Releases the copy on each way out of the function, after the result has been built.
  struct Release {
    CVar& c;
    ~Release() { c.Release(); }
  } release{value};
  if (value.IsField()) FieldCellToValue(value);
  const bool date = value.type == kTypeDate || value.type == kTypeNullDate;
  const bool dateTime = value.type == kTypeDateTime || value.type == kTypeNullDateTime;
  // A date or date-time ignores the caller's template and takes the layout of the current format.
  // "E" must change the format before the template is made, or the two would disagree.
  if (date || dateTime) {
    if (p.Has(u'E')) keeper.set.dateFormat = kFrenchDateFormat;
    p.SetTemplate(dateTime ? MakeDateTimeTemplate() : MakeDateTemplate());
  } else if (!p.codes.empty()) {
    // For other kinds "E" and "D" replace the caller's template with a date layout. "E" is tested
    // first and so wins when both are present.
    if (p.Has(u'E')) {
      keeper.set.dateFormat = kFrenchDateFormat;
      p.SetTemplate(MakeDateTemplate());
    } else if (p.Has(u'D')) {
      p.SetTemplate(MakeDateTemplate());
    }
  }
  return FormatValue(value, p, mode);
}

std::u16string FormatWithTemplate(std::u16string_view picture, std::u16string_view functionCodes,
                                  const VarType& value) {
  const PictureParts parts = SplitPictureFunctions(picture, functionCodes);
  return FormatValueWithTemplate(parts.picture, parts.functions, kFormatTemplate, value);
}

std::u16string FormatWithPicture(const VarType& value, std::u16string_view picture) {
  return FormatWithTemplate(picture, {}, value);
}

// Cuts the text at the columns the current date format gives for day, month and year, then
// reorders them. With month, day, year columns and an epoch window of 1950 to 2049, "1 /2 /99"
// becomes "19990102".
bool DateTextToDigits(std::u16string_view text, char record[10]) {
  const SetState& set = GetSetState();
  const bool century = OnOffSettingIsOn(kSetCentury);
  const DateFormatRow& f = DateFormatInfo(set.dateFormat);
  // Columns past the end of the text and non-ASCII characters read as blanks, so a short entry
  // behaves like one with empty parts.
  auto at = [&](size_t i) { return i < text.size() && text[i] < 0x80 ? static_cast<char>(text[i]) : ' '; };
  // Two characters right-aligned: a part typed as "1 " is the part 1.
  auto part = [&](size_t from, char out[2]) {
    out[0] = at(from);
    out[1] = at(from + 1);
    if (out[1] == ' ') std::swap(out[0], out[1]);
    return out[0] == ' ' && out[1] == ' ';
  };
  char day[2], month[2], year2[2];
  const bool noDay = part(static_cast<size_t>(century ? f.dayC : f.day), day);
  const bool noMonth = part(static_cast<size_t>(century ? f.monthC : f.month), month);
  const size_t yearAt = static_cast<size_t>(century ? f.yearC : f.year);
  bool noYear;
  std::string year(4, ' ');
  // Four year digits count when at least one of the last two is filled; "19" followed by two
  // blanks is read as the two-digit year 19.
  if (century && (at(yearAt + 2) != ' ' || at(yearAt + 3) != ' ')) {
    for (size_t i = 0; i < 4; ++i) year[i] = at(yearAt + i);
    noYear = year.find_first_not_of(' ') == std::string::npos;
  } else {
    // Two year digits (also the first two of a four-digit place left
    // half-filled) are put into the epoch's window.
    noYear = part(yearAt, year2);
    if (!noYear) {
      auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
      int y = digit(year2[0]) * 10 + digit(year2[1]);
      // With epochCentury 1900 and epochLowDigits 50, the entry 49 becomes 149 and so 2049, while
      // 50 stays 1950.
      if (y < set.epochLowDigits) y += 100;
      year = std::to_string(set.epochCentury + y);
      if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
      year.resize(4);
    }
  }
  for (size_t i = 0; i < 4; ++i) record[i] = year[i];
  record[4] = month[0];
  record[5] = month[1];
  record[6] = day[0];
  record[7] = day[1];
  // The blank flags were taken before this fill, so an empty entry gives "00000000" and still
  // returns true.
  for (int i = 0; i < 8; ++i) {
    if (record[i] == ' ') record[i] = '0';
  }
  // Without " BC" this byte already ends the record as an eight-character string.
  record[8] = text.find(u" BC") != std::u16string_view::npos ? 'B' : '\0';
  record[9] = '\0';
  return noDay && noMonth && noYear;
}

}  // namespace vorn
