#include "engine/builtins/display_picture.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/number_text.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// The display's own words: the true and false words (their first letters are
// what logical template positions show) and the credit and debit marks.
constexpr char16_t kTrueWord[] = u"Y";
constexpr char16_t kFalseWord[] = u"N";
constexpr char16_t kCreditMark[] = u" CR";
constexpr char16_t kDebitMark[] = u" DB";

constexpr int kFrenchDateFormat = 3;

std::u16string AsciiToText(const std::string& text) { return std::u16string(text.begin(), text.end()); }

bool IsDigitPosition(char16_t c) { return c == u'9' || c == u'#' || c == u'*' || c == u'$'; }

// The function codes and the template of a picture.
struct Picture {
  std::u16string codes;  // upper-cased up to the first "M"
  std::u16string templ;
  bool hasTemplate = false;
  // Codes are read only before the first "M" (a choice list follows it).
  bool Has(char16_t c) const {
    for (char16_t k : codes) {
      if (k == u'M') return false;
      if (k == c) return true;
    }
    return false;
  }
};

Picture SplitPicture(std::u16string_view picture, std::u16string_view explicitCodes) {
  Picture p;
  std::u16string codes(explicitCodes.substr(0, 254));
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
  const size_t m = codes.find_first_of(u"Mm");
  p.codes = UpperText(std::u16string_view(codes).substr(0, m)) +
            (m == std::u16string::npos ? std::u16string() : codes.substr(m));
  std::u16string templ(rest);
  // "R " in the codes carries an insertion template before the picture.
  const size_t r = p.codes.find(u"R ");
  if (r != std::u16string::npos && (m == std::u16string::npos || r < m)) {
    const std::u16string insertion = p.codes.substr(r + 2);
    p.codes.resize(r + 1);
    templ = templ.empty() ? insertion : (insertion + u" " + templ).substr(0, 253);
  }
  p.templ = templ;
  p.hasTemplate = !templ.empty();
  return p;
}

// A template made of a sample text with every digit shown as "9".
std::u16string DigitsToNines(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'0' && c <= u'9') c = u'9';
  }
  return text;
}

std::u16string DateTemplate() {
  CVar sample;
  sample.Init();
  sample.SetDate(2451545);  // any valid date shows the current layout
  return DigitsToNines(ValueToText(sample));
}

std::u16string DateTimeTemplate() {
  CVar sample;
  sample.Init();
  sample.SetDateTime(2451545, 0);
  return DigitsToNines(ValueToText(sample));
}

// ---- characters ----

char16_t LogicalLetter(char16_t c, bool yesNo) {
  const char16_t u = CharToUpper(c);
  if (u == u'T') return yesNo ? kTrueWord[0] : u'T';
  if (u == u'F') return yesNo ? kFalseWord[0] : u'F';
  if (u == kTrueWord[0] || u == kFalseWord[0]) return u;
  return u' ';
}

std::u16string LayCharacters(std::u16string_view text, const Picture& p) {
  const bool insert = p.Has(u'R');
  std::u16string out;
  size_t k = 0;
  auto next = [&]() -> char16_t { return k < text.size() ? text[k++] : (++k, u' '); };
  for (char16_t t : p.templ) {
    switch (t) {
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
  if (first == std::u16string::npos || first == 0) return;
  text = text.substr(first) + std::u16string(first, u' ');
}

void RightJustify(std::u16string& text) {
  const size_t last = text.find_last_not_of(u' ');
  if (last == std::u16string::npos || last + 1 == text.size()) return;
  const size_t blanks = text.size() - last - 1;
  text = std::u16string(blanks, u' ') + text.substr(0, last + 1);
}

void Currency(std::u16string& text, const Picture& p) {
  const SetState& set = GetSetState();
  const std::u16string& currency = set.currency;
  if (set.switches[kSetCurrency] == 0) {
    text += currency;
    return;
  }
  const std::u16string templ = p.hasTemplate ? p.templ : std::u16string(19, u'9');
  size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) first = text.size();
  size_t room = 0;
  while (room < first) {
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
  const std::u16string& codes = p.codes;
  for (size_t i = 0; i < codes.size() && codes[i] != u'M'; ++i) {
    switch (codes[i]) {
      case u'!': Upper(text); break;
      case u'$': if (numeric) Currency(text, p); break;
      case u'B': if (numeric) LeftJustify(text); break;
      case u'E':
        if (numeric && text.size() >= 5) {
          std::swap(text[0], text[3]);
          std::swap(text[1], text[4]);
        }
        break;
      case u'J': if (numeric || character) RightJustify(text); break;
      case u'T': Trim(text, i + 1 < codes.size() && codes[i + 1] == u'$'); break;
      default: break;
    }
  }
  if (numeric) {
    if (p.Has(u'C') && !negative && !zero) text += kCreditMark;
    if (p.Has(u'X') && negative) text += kDebitMark;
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
      if (n > characterLength) n = characterLength;
      if (n > 0 && text.size() > n) text.resize(n);
    }
  }
}

// ---- numbers ----

std::u16string NumberLayout(double value, int width, int decimals) {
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
      const long at = static_cast<long>(pointPosition) + i;
      text += at >= 0 && static_cast<size_t>(at) < digits.size() ? digits[static_cast<size_t>(at)] : u'0';
    }
  }
  return text;
}

std::u16string ScientificText(double value, size_t previousLength, char16_t point) {
  const double magnitude = std::fabs(value);
  int d = 0;
  if (magnitude != 0) {
    const double l = std::log10(magnitude);
    d = static_cast<int>(l);
    if (l >= 0) ++d;
  }
  const std::u16string exponent = AsciiToText(std::to_string(d < 0 ? -d : d));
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
    if (IsDigitPosition(t) || (t == u',' && c == u'-')) {
      if (more) --k;
      if (!more || c == u' ' || (c == u'-' && zeroFill)) {
        out[i] = fill;
        fillPlaces.push_back(i);
      } else {
        out[i] = c;
      }
    } else if (t == u',') {
      if (more && c != u' ') {
        out[i] = set.separator;
      } else {
        out[i] = fill;
        fillPlaces.push_back(i);
      }
    }
  }
  if (fill == u'$') {
    const std::u16string& currency = set.currency;
    if (currencyFill && !currency.empty() && fillPlaces.size() >= currency.size()) {
      for (size_t j = 0; j < fillPlaces.size(); ++j)
        out[fillPlaces[j]] = j < currency.size() ? currency[currency.size() - 1 - j] : currency[0];
    } else {
      for (size_t place : fillPlaces) out[place] = u' ';
    }
  }
  if (zeroFill && negative) {
    for (size_t i = 0; i < out.size(); ++i) {
      if (IsDigitPosition(templ[i])) {
        out[i] = u'-';
        break;
      }
    }
  }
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

std::u16string FormatNumber(const VarType& value, const Picture& p) {
  const SetState& set = GetSetState();
  const bool isNull = value.Is(kFlagNullKind);
  const bool integerValue = value.type == kTypeInteger || value.type == kTypeNullInteger;
  double number = isNull ? 0 : ValueToDouble(value);
  const bool scientific = p.Has(u'^');
  const bool zeroFill = p.Has(u'L');
  char16_t fill = u' ';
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
      if (IsDigitPosition(t) || (t == u'.' && i == point)) ++width;
      if (IsDigitPosition(t)) (point == std::u16string::npos || i < point) ? ++integerDigits : ++decimals;
    }
  } else if (value.type == kTypeNumber || value.type == kTypeNullNumber) {
    decimals = set.decimals;
  }
  const bool negative = !isNull && number < 0;
  const bool marked = negative && (p.Has(u'(') || p.Has(u'X'));
  if (marked) number = -number;

  std::u16string text;
  if (isNull) {
    text = decimals > 0 ? std::u16string(11 + static_cast<size_t>(decimals), u' ')
                        : std::u16string(static_cast<size_t>(width > 10 ? width : 10), u' ');
    if (decimals > 0) text[10] = set.point;
  } else if (integerValue && decimals == 0) {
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
      text = RebuildLargeNumber(number, integerDigits, decimals, set.point);
    } else {
      const size_t textPoint = text.find(set.point);
      std::u16string integer = textPoint == std::u16string::npos ? text : text.substr(0, textPoint);
      const size_t first = integer.find_first_not_of(u' ');
      integer = first == std::u16string::npos ? u"" : integer.substr(first);
      if (!integer.empty() && integer[0] == u'0') integer.erase(0, 1);
      if (integer.size() > integerDigits) {
        for (char16_t& c : text) {
          if (c != set.point) c = u'*';
        }
      }
    }
  }
  if (scientific) return ScientificText(marked ? -number : number, text.size(), set.point);

  if (p.hasTemplate) {
    text = MergeNumber(text, p.templ, decimals, fill, zeroFill, negative && !marked);
  } else if (fill != u' ') {
    const size_t first = text.find_first_not_of(u' ');
    const size_t end = first == std::u16string::npos ? text.size() : first;
    for (size_t i = 0; i < end; ++i) text[i] = fill;
    if (zeroFill && end < text.size() && text[end] == u'-') {
      text[end] = fill;
      text[0] = u'-';
    }
  }
  const bool zero = isNull || number == 0;
  if (p.Has(u'Z') && zero) text.assign(text.size(), u' ');
  RunCodes(text, p, true, false, negative, zero, 0);
  return text;
}

// ---- the value kinds ----

std::u16string FormatValue(const VarType& value, Picture& p) {
  GetSetState();
  if (value.type == kTypeInteger || value.type == kTypeNumber || value.type == kTypeNullInteger ||
      value.type == kTypeNullNumber)
    return FormatNumber(value, p);
  if (value.Is(kFlagCharacter) || value.type == kTypeNullString) {
    std::u16string text;
    if (value.type != kTypeNullString) {
      CVar copy;
      copy.MakeOwnedCopy(value);
      ValueCoerceToString(copy);
      text = copy.View();
      copy.Release();
    }
    const size_t length = text.size();
    if (p.hasTemplate) {
      text = LayCharacters(text, p);
      if (text.size() < p.templ.size()) text.append(p.templ.size() - text.size(), u' ');
    }
    RunCodes(text, p, false, true, false, false, length);
    return text;
  }
  if (value.type == kTypeLogical || value.type == kTypeNullLogical) {
    if (value.type == kTypeNullLogical) return u" ";
    const bool yes = value.Int() != 0;
    if (p.templ.find_first_of(u"Yy") != std::u16string::npos) return yes ? kTrueWord : kFalseWord;
    if (p.templ.find_first_of(u"Ll") != std::u16string::npos) return yes ? u"T" : u"F";
    return yes ? u"true" : u"false";
  }
  const bool dateLike = value.type == kTypeDate || value.type == kTypeNullDate || value.type == kTypeTime ||
                        value.type == kTypeNullTime || value.type == kTypeDateTime ||
                        value.type == kTypeNullDateTime || value.type == kTypeNull;
  std::u16string text = ValueToText(value);
  if (dateLike) {
    // The date text already stands in the date layout; an insertion template
    // lays a time's digits among its literals.
    const bool time = value.type == kTypeTime || value.type == kTypeNullTime;
    if (time && p.Has(u'R') && p.hasTemplate) {
      std::u16string out;
      size_t k = 0;
      for (char16_t t : p.templ) {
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
  }
  return text;
}

}  // namespace

std::u16string FormatWithTemplate(std::u16string_view picture, std::u16string_view functionCodes,
                                  const VarType& valueIn) {
  CVar value;
  value.MakeOwnedCopy(valueIn);
  SetState& set = GetSetState();
  const int savedFormat = set.dateFormat;
  struct Restore {
    CVar& c;
    SetState& set;
    int format;
    ~Restore() {
      set.dateFormat = format;
      c.Release();
    }
  } restore{value, set, savedFormat};
  if (value.IsField()) FieldCellToValue(value);
  Picture p = SplitPicture(picture, functionCodes);
  const bool date = value.type == kTypeDate || value.type == kTypeNullDate;
  const bool dateTime = value.type == kTypeDateTime || value.type == kTypeNullDateTime;
  if (date || dateTime) {
    if (p.Has(u'E')) set.dateFormat = kFrenchDateFormat;
    p.templ = dateTime ? DateTimeTemplate() : DateTemplate();
    p.hasTemplate = true;
  } else if (!p.codes.empty()) {
    if (p.Has(u'E')) {
      set.dateFormat = kFrenchDateFormat;
      p.templ = DateTemplate();
      p.hasTemplate = true;
    } else if (p.Has(u'D')) {
      p.templ = DateTemplate();
      p.hasTemplate = true;
    }
  }
  return FormatValue(value, p);
}

std::u16string FormatWithPicture(const VarType& value, std::u16string_view picture) {
  return FormatWithTemplate(picture, {}, value);
}

}  // namespace vorn
