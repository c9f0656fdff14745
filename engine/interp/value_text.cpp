#include "engine/interp/value_text.h"

#include <cmath>
#include <cstring>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/char_services.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "engine/objects/supports.h"
#include "engine/services/fields.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v'; }

std::u16string Resource(unsigned id) { return std::u16string(ResourceString(id)); }
std::u16string Message(unsigned i) { return std::u16string(CompilerMessage(i)); }

std::u16string IntegerText(int32_t v) {
  char16_t buf[16];
  IntToText(v, buf, 10, u' ');
  return std::u16string(buf, 10);
}

std::u16string NumberText(double d, int width, int decimals) {
  char16_t buf[NumberTextCapacity(64)];
  if (width > 64) width = 64;
  return NumberToText(d, width, decimals, buf);
}

std::u16string TimeDisplay(int32_t t) {
  if (t == -2) return Resource(34002);
  return TimeToText(t, (GetSetState().switches[kSetHours] != 0), false);
}

std::u16string LogicalFieldText(VarType& f) {
  std::u16string letter = GetFieldLayer().FieldText(f);
  char16_t ch = letter.empty() ? u' ' : letter[0];
  char16_t mark = ch == u' ' ? u' ' : u'.';
  return std::u16string{mark, ch, mark};
}

}  // namespace

uint32_t NarrowLength(std::u16string_view text) { return static_cast<uint32_t>(NarrowTextLength(text)); }

std::u16string NumericDisplayText(const VarType& cell, int width) {
  if (cell.type == kTypeInteger && width == 0) return IntegerText(cell.Int());
  double d = cell.type == kTypeInteger ? cell.Int() : cell.Num();
  return NumberText(d, width, GetSetState().decimals);
}

std::u16string ValueToText(const VarType& cellIn, bool withProperties, ISupports* context) {
  (void)context;
  VarType cell = cellIn;
  const SetState& set = GetSetState();
  switch (cell.type) {
    case 1: case 5: case 6: case 9: case 10: case 12: case 13: case 15: case 25:
      return GetFieldLayer().FieldText(cell);
    case 2: case 24:
      return FormatDateFromDigits(GetFieldLayer().FieldText(cell));
    case 3: case 26: {
      std::u16string text = GetFieldLayer().FieldText(cell);
      size_t width = static_cast<size_t>(set.memoWidth);
      if (text.size() < width) text.resize(width, u' ');
      return text;
    }
    case 4: case 23:
      return LogicalFieldText(cell);
    case 7: case 8: case 14: case 21: case 22: case 28: case 29: {
      std::u16string text = GetFieldLayer().FieldText(cell);
      if (IsBlank(text)) {
        std::u16string zero(cell.FieldWidth() + 1, u'\0');
        ZeroNumberText(zero.data(), cell.FieldWidth(), cell.FieldDecimals());
        zero.resize(cell.FieldWidth());
        return zero;
      }
      for (char16_t& c : text)
        if (c == u'.') c = set.point;
      return text;
    }
    case 11: case 27: {
      int32_t day, t;
      GetFieldLayer().ReadTimestamp(cell, day, t);
      return DateToText(day) + u" " + TimeDisplay(t);
    }
    case kTypeInteger:
      return IntegerText(cell.Int());
    case kTypeNumber:
      return NumberText(cell.Num(), 0, set.decimals);
    case kTypeLogical:
      return cell.Int() ? u"true" : u"false";
    case kTypeDate:
      if (cell.Int() == 0x7FFFFFFE) return Resource(34000);
      return DateToText(cell.Int());
    case kTypeString:
      return std::u16string(cell.View());
    case kTypeStringObject:
      return std::u16string(cell.Ptr<VarType>(3)->View());
    case kTypeTime:
      return TimeDisplay(cell.Int());
    case kTypeDateTime:
      return DateToText(cell.Int()) + u" " + TimeDisplay(static_cast<int32_t>(cell.w[1]));
    case kTypeDateObject: {
      const VarType* inner = cell.Ptr<VarType>(3);
      return DateToText(inner->Int()) + u" " + TimeDisplay(static_cast<int32_t>(inner->w[1]));
    }
    case kTypeObject: {
      ISupports* object = cell.Ptr<ISupports>(0);
      if (object->QueryInterface(kIidArray)) return Message(kKindArray);
      if (object->QueryInterface(89)) return Message(kKindSecondObject);
      if (withProperties) return PropertyListText(object);
      return Message(kKindObject);
    }
    case kTypeCodeblock:
      return CodeblockText(cell);
    case kTypeFunctionPointer:
      return Message(kKindFunctionPointer) + u": " + RoutineNameText(static_cast<uint16_t>(cell.w[0]));
    case kTypeBookmark:
      return cell.w[0] ? Message(kKindBookmark) : std::u16string();
    default:
      if (cell.Is(kFlagNullKind)) return std::u16string();
      RaiseError(188);
      return std::u16string();
  }
}

void ValueToCString(std::u16string& out, const VarType& cell, bool withProperties, ISupports* context) {
  out = ValueToText(cell, withProperties, context);
}

std::u16string TypeLetter(const VarType& cellIn, bool shortForm) {
  VarType cell = cellIn;
  auto pick = [&](const char16_t* letters, unsigned message) {
    return shortForm ? std::u16string(letters) : Message(message);
  };
  switch (cell.type) {
    case 11: case kTypeDateTime: case kTypeNullDateTime:
      return pick(u"DT", kKindDateTime);
    case kTypeDateObject: case kTypeStringObject: case kTypeObject:
      if (cell.Ptr<ISupports>(0)->QueryInterface(kIidArray)) return pick(u"A", kKindArray);
      return pick(u"O", kKindObject);
    case kTypeCodeblock:
      return pick(u"CB", kKindCodeblock);
    case kTypeFunctionPointer: case kTypeNullCode:
      return pick(u"FP", kKindFunctionPointer);
    case kTypeBookmark: case kTypeNullBookmark:
      return pick(u"BM", kKindBookmark);
    case kTypeNull:
      return pick(u"U", kKindUndefined);
    case kTypeNumber: case kTypeNullNumber:
      return pick(u"N", kKindNumeric);
    default:
      break;
  }
  uint32_t f = cell.Flags();
  if (cell.IsField() && (f & (kFlagNumeric | kFlagFloating))) {
    char16_t letter = GetFieldLayer().FieldTypeLetter(cell);
    return shortForm ? std::u16string(1, letter) : Message(letter == u'N' ? kKindNumeric : kKindFloating);
  }
  if (f & kFlagFloating) return pick(u"F", kKindFloating);
  if (f & kFlagNumeric) return pick(u"N", kKindNumeric);
  if (f & kFlagLogical) return pick(u"L", kKindLogical);
  if (f & kFlagDate) return pick(u"D", kKindDate);
  if (f & kFlagTime) return pick(u"T", kKindTime);
  if (f & kFlagMemo) {
    if (shortForm) return std::u16string(1, cell.IsField() ? GetFieldLayer().FieldTypeLetter(cell) : u'M');
    return Message(kKindMemo);
  }
  if (f & kFlagCharacter) return pick(u"C", kKindCharacter);
  return pick(u"U", kKindUndefined);
}

// ---- progress under SET TALK ----

std::u16string FormatMessageText(std::u16string_view format, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      if (format[i + 1] == u'%') {
        out.push_back(u'%');
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < format.size() && (format[j] == u'-' || format[j] == u'l' || IsAsciiDigit(format[j]))) ++j;
      if (j < format.size() && (format[j] == u'd' || format[j] == u'u' || format[j] == u's')) {
        if (next != args.end()) out += *next++;
        i = j;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

static std::u16string FormatCount(long n, std::u16string_view format) {
  std::u16string number = FromUtf8(std::to_string(n));
  return FormatMessageText(format, {number});
}

void ShowProgressCount(long n, std::u16string_view format) {
  const SetState& set = GetSetState();
  if (!set.switches[kSwitchTalk]) return;
  int interval = set.odometer > 0 ? set.odometer : 1;
  if (n == 1 || n % interval == 0) GetOutputDevices().SetStatusText(FormatCount(n, format));
}

void ShowProgressFinal(long n, std::u16string_view format) {
  if (!GetSetState().switches[kSwitchTalk]) return;
  std::u16string text = FormatCount(n, format);
  GetOutputDevices().SetStatusText(text);
  OutputText(text + u"\n", 0);
}

void ClearProgress() {
  if (!GetSetState().switches[kSwitchTalk]) return;
  OutputText(u"", 19);
}

void ShowProgressText(std::u16string_view text, unsigned) {
  if (!GetSetState().switches[kSwitchTalk]) return;
  GetOutputDevices().SetStatusText(text);
}

// ---- small text utilities ----

const char16_t* SkipSpaces(const char16_t* text) {
  while (*text == u' ') ++text;
  return text;
}

const char* SkipSpacesA(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

size_t RTrimLen(std::u16string& text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == u' ') --n;
  text.resize(n);
  return n;
}

bool IsBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ') return false;
  return true;
}

bool IsBlankN(const char16_t* text, size_t n) { return IsBlank(std::u16string_view(text, n)); }

bool IsDigits(std::u16string_view text) {
  for (char16_t c : text)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

const char* FindTrailingBlanksA(const char* bytes, size_t n) {
  if (n == 0 || bytes[n - 1] != ' ') return nullptr;
  size_t i = n;
  while (i > 0 && bytes[i - 1] == ' ') --i;
  return bytes + i;
}

void SqueezeBlanks(std::u16string& text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  size_t start = 0;
  while (start < end && text[start] == u' ') ++start;
  std::u16string out;
  char16_t quote = 0;
  int brackets = 0;
  for (size_t i = start; i < end; ++i) {
    char16_t c = text[i];
    if (c == u'\\' && i + 1 < end) {
      out.push_back(c);
      out.push_back(text[++i]);
      continue;
    }
    if (quote) {
      if (c == quote) quote = 0;
      out.push_back(c);
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'[') {
      ++brackets;
    } else if (c == u']' && brackets > 0) {
      --brackets;
    } else if (c == u' ' && brackets == 0 && !out.empty() && out.back() == u' ') {
      continue;
    }
    out.push_back(c);
  }
  text = out;
}

std::u16string AsciiUpperText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

std::u16string IntegerText(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string ProperCase(std::u16string_view src) {
  std::u16string out;
  bool first = true;
  for (char16_t c : src) {
    if (IsWhite(c)) {
      out.push_back(c);
      first = true;
    } else {
      out.push_back(first ? AsciiUpper(c) : AsciiLower(c));
      first = false;
    }
  }
  return out;
}

void CrLfToBlanks(std::u16string& s) {
  for (char16_t& c : s)
    if (c == u'\r' || c == u'\n') c = u' ';
}

void Unquote(std::u16string& s) {
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
}

void CollapseDoubleBlanks(std::u16string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == u' ' && i + 1 < s.size() && s[i + 1] == u' ')) out.push_back(s[i]);
  s = out;
}

void StripDoubleQuotes(std::u16string& s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u'"') ++a;
  while (b > a && s[b - 1] == u'"') --b;
  s = s.substr(a, b - a);
}

void UnderscoresToBlanks(std::u16string& s) {
  for (char16_t& c : s)
    if (c == u'_') c = u' ';
  bool first = true;
  for (char16_t& c : s) {
    if (c == u' ') {
      first = true;
    } else {
      if (first) c = AsciiUpper(c);
      first = false;
    }
  }
}

namespace {

template <class Char>
int MatchFrom(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern) {
  size_t t = 0, p = 0;
  while (p < pattern.size()) {
    Char pc = pattern[p];
    if (pc == Char('*')) {
      while (p < pattern.size() && pattern[p] == Char('*')) ++p;
      if (p == pattern.size()) return 1;
      std::basic_string_view<Char> rest = pattern.substr(p);
      bool moreWild = rest.find(Char('*')) != rest.npos || rest.find(Char('?')) != rest.npos;
      if (!moreWild) return text.size() - t >= rest.size() && text.substr(text.size() - rest.size()) == rest;
      // Try each place where the pattern's next character can start.
      for (size_t k = t; k <= text.size(); ++k) {
        if (rest[0] != Char('?') && (k >= text.size() || text[k] != rest[0])) continue;
        if (rest[0] == Char('?') && k >= text.size()) break;
        if (MatchFrom(text.substr(k), rest)) return 1;
      }
      return 0;
    }
    if (t >= text.size()) return 0;
    if (pc != Char('?') && pc != text[t]) return 0;
    ++t;
    ++p;
  }
  return t == text.size();
}

template <class Char>
int Wildcard(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern) {
  // A failed literal comparison retries with the text advanced by one character.
  for (size_t start = 0; start <= text.size(); ++start) {
    if (MatchFrom(text.substr(start), pattern)) return 1;
    if (!pattern.empty() && pattern[0] == Char('*')) return 0;
  }
  return 0;
}

}  // namespace

int WildcardMatch(std::u16string_view text, std::u16string_view pattern) { return Wildcard(text, pattern); }
int WildcardMatchA(std::string_view text, std::string_view pattern) { return Wildcard(text, pattern); }

std::u16string Soundex(std::u16string_view text) {
  // The digits come from the current language driver (all 0 without one).
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i >= text.size() || !IsAlphaCharStrict(text[i])) return u"0000";
  std::u16string out(1, CharToUpper(text[i]));
  char16_t previous = SoundexDigit(text[i]);
  for (++i; i < text.size() && IsAlphaCharStrict(text[i]) && out.size() < 4; ++i) {
    const char16_t d = SoundexDigit(text[i]);
    if (d != u'0' && d != previous) out.push_back(d);
    previous = d;
  }
  out.resize(4, u'0');
  return out;
}

std::u16string CenterText(std::u16string_view text, int width, char16_t fill) {
  if (width <= 0) return std::u16string();
  int n = static_cast<int>(text.size());
  if (n >= width) {
    int cut = (n - width) / 2;
    return std::u16string(text.substr(cut, width));
  }
  std::u16string out(width, fill);
  int offset = (width - n) / 2;
  std::copy(text.begin(), text.end(), out.begin() + offset);
  return out;
}

static bool IsPlainName(std::u16string_view s) {
  if (s.empty()) return false;
  if (!(IsAsciiLetter(s[0]) || s[0] == u'_' || s[0] >= 0x80)) return false;
  for (char16_t c : s)
    if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_' || c >= 0x80)) return false;
  return true;
}

static std::u16string QuoteIfNeeded(std::u16string_view s) {
  if (IsPlainName(s)) return std::u16string(s);
  return u":" + std::u16string(s) + u":";
}

static std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

void NormalizeFieldReference(std::u16string& text) {
  std::u16string_view s = text;
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  size_t arrow = s.find(u"->");
  std::u16string result;
  if (arrow != s.npos) {
    result = QuoteIfNeeded(Trim(s.substr(0, arrow))) + u"->" + QuoteIfNeeded(Trim(s.substr(arrow + 2)));
  } else {
    result = QuoteIfNeeded(Trim(s));
  }
  text = result;
}

int IsValidAliasName(std::u16string_view text, bool plainAllowed) {
  if (text.size() == 1) return !(text[0] >= u'A' && text[0] <= u'J');
  size_t numberAt = std::u16string_view::npos;
  if (text.size() >= 2 && text[0] == u'_' && IsAsciiDigit(text[1]))
    numberAt = 1;
  else if (text.size() >= 4 && AsciiUpper(text[0]) == u'S' && AsciiUpper(text[1]) == u'Q' &&
           AsciiUpper(text[2]) == u'L' && text[3] == u'_')
    numberAt = 4;
  if (numberAt != std::u16string_view::npos) {
    long n = 0;
    for (size_t i = numberAt; i < text.size() && IsAsciiDigit(text[i]) && n < 100000; ++i) n = n * 10 + (text[i] - u'0');
    return !(n >= 1 && n <= kUserWorkAreas + 1);
  }
  if (plainAllowed) return 1;
  if (text.empty()) return 0;
  if (!(IsAsciiLetter(text[0]) || text[0] == u'_' || text[0] == u'~' || text[0] >= 0xC0)) return 0;
  for (size_t i = 1; i < text.size(); ++i)
    if (!(IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == u'_' || text[i] >= 0xC0)) return 0;
  return 1;
}

int32_t TimeOfDayHundredths() {
  int32_t day, ms;
  CurrentDateTime(day, ms);
  return ms / 10;
}

std::u16string DateStamp8() {
  int32_t day, ms;
  CurrentDateTime(day, ms);
  int y, m, d;
  DayNumberToDate(day, y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  return FromUtf8(buf);
}

bool IsNaNDouble(uint32_t low, uint32_t high) {
  return (high & 0x7FF00000u) == 0x7FF00000u && ((high & 0x000FFFFFu) != 0 || low != 0);
}

std::u16string WrapInTag(std::u16string_view text, std::u16string_view tag, std::u16string_view value, bool upper) {
  std::u16string t(tag);
  if (upper)
    for (char16_t& c : t) c = AsciiUpper(c);
  std::u16string v(value);
  StripDoubleQuotes(v);
  std::u16string open = value.empty() ? u"<" + t + u">" : u"<" + t + u"=\"" + v + u"\">";
  return open + std::u16string(text) + u"</" + t + u">";
}

std::u16string InitialsInFontTag(std::u16string_view text, std::u16string_view size) {
  std::u16string out;
  bool first = true;
  for (char16_t c : text) {
    if (c == u' ') {
      out.push_back(c);
      first = true;
    } else if (first) {
      out += WrapInTag(std::u16string(1, c), u"font size", size, false);
      first = false;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace vorn
