/*
 * Interprets an entry's picture and function codes and applies them in both directions. SetPicture
 * and SetFunctions rebuild the template, the codes and the derived flags; BuildDefaultTemplate
 * makes a template from the value's facts. A typed character goes through AcceptKey, which picks
 * the position, and AcceptAt, which tests it there. UnformatText undoes the formatting when the
 * text becomes a value again. The value facts must be filled in before the codes are applied,
 * since the numeric, date and input method modes depend on them.
 */
#include "controls/edit/entry_context.h"

#include <algorithm>

#include "engine/builtins/display_picture.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/app.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "platform/localised_words.h"

namespace vorn {

namespace {

constexpr int kScrollDigitsMax = 5;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSignOrPoint(char16_t c, char16_t point) { return c == u'-' || c == u'+' || c == point; }
bool IsPictureChar(char16_t c) { return kEntryPictureChars.find(c) != std::u16string_view::npos; }
// Template characters and code letters are compared in ASCII upper case (a
// character outside ASCII is a literal either way).
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The number after a code letter: up to five digits from at; false when none.
bool ReadCodeNumber(std::u16string_view codes, size_t at, int& number, size_t& digits) {
  number = 0;
  digits = 0;
  // The limit of five digits keeps the number at 99999 or less, well inside an int; a sixth digit
  // is left for the caller.
  while (digits < kScrollDigitsMax && at + digits < codes.size() && IsDigit(codes[at + digits]))
    number = number * 10 + (codes[at + digits++] - u'0');
  return digits > 0;
}

bool IsDoubleByteChar(char16_t c) {
  if (c <= 0x7F) return false;
  if (c >= 0xFF61 && c <= 0xFF9F) return false;  // half-width katakana take one byte
  return !(c == 0xF8F0 && IsJapaneseSystem());
}

}  // namespace

// One insert state for the whole program: the application's, which its
// insert property and the status bar's typing-mode pane read too.
bool EntryInsertState() { return ApplicationInsertMode(); }
void SetEntryInsertState(bool insert) { SetApplicationInsertMode(insert); }

int InputMethodModeOfDigit(char16_t digit) {
  // Rows: off, then the open modes of the input method by the digit's number.
  static constexpr int kModes[] = {0, 0x81, 0x82, 0x83, 0x85, 0x84, 0x86};
  if (digit < u'0' || digit > u'6') return -1;
  return kModes[digit - u'0'];
}

std::u16string MakeDatePicture() {
  const SetState& set = GetSetState();
  std::u16string picture = u"99/99/99";
  if (OnOffSettingIsOn(kSetCentury)) {
    const bool yearFirst = set.dateFormat == kDateJapan || set.dateFormat == kDateYmd;
    // The century's two digits go beside the year: "9999/99/99" when the year leads, "99/99/9999"
    // otherwise.
    picture = yearFirst ? u"99" + picture : picture + u"99";
  }
  std::replace(picture.begin(), picture.end(), u'/', set.dateSeparator);
  return picture;
}

// Codes run from the "@" to the first blank, or end early at D, E or R. "@S12! xxx" yields the
// functions "S12!", the scroll width 12 and the template "XXX". A picture without "@" is the
// template as it stands.
int SplitEntryPicture(std::u16string& picture, std::u16string& functions) {
  if (picture.empty() || picture[0] != u'@') return 0;
  int scroll = 0;
  size_t i = 1;
  std::u16string rest;
  bool datePicture = false;
  while (i < picture.size() && picture[i] != u' ') {
    const char16_t c = CharToUpper(picture[i]);
    if (c == u'S') {
      int number = 0;
      size_t digits = 0;
      if (ReadCodeNumber(picture, i + 1, number, digits)) {
        functions += u'S';
        functions += picture.substr(i + 1, digits);
        scroll = number;
      }
      i += 1 + digits;  // "S" without a number is dropped
      continue;
    }
    functions += c;
    ++i;
    if (c == u'D' || c == u'E') {
      datePicture = true;
      break;
    }
    // The template may follow R directly: "@R99-99" and "@R 99-99" both leave "99-99".
    if (c == u'R') break;
  }
  if (datePicture) {
    picture = MakeDatePicture();
    return scroll;
  }
  rest = picture.substr(i);
  if (!rest.empty() && rest[0] == u' ') rest.erase(0, 1);
  picture = UpperText(rest);
  return scroll;
}

void CEntryContext::SetWidth(int newWidth) {
  if (newWidth == width) return;
  width = newWidth;
  if (width < 0) width = 0;
  if (IsDbcsSystem())
    text.resize(DisplayWidthToCharCount(text, static_cast<size_t>(width), nullptr));
  else if (text.size() > static_cast<size_t>(width))
    text.resize(static_cast<size_t>(width));
}

void CEntryContext::SetText(std::u16string_view newText) {
  if (newText == text) return;
  text = newText;
  const int length = static_cast<int>(IsDbcsSystem() ? NarrowTextLength(text) : text.size());
  if (length > width) width = length;
}

char16_t CEntryContext::TemplateAt(int position) const {
  if (position < 0 || static_cast<size_t>(position) >= templ.size()) return 0;
  return AsciiUpper(templ[static_cast<size_t>(position)]);
}

bool CEntryContext::TemplateCharIs(char16_t c, int position) const {
  return position >= 0 && static_cast<size_t>(position) < templ.size() && templ[static_cast<size_t>(position)] == c;
}

bool CEntryContext::HasFunction(char16_t code) const {
  return functions.find(AsciiUpper(code)) != std::u16string::npos;
}

bool CEntryContext::IsLiteralAt(int position) const {
  const char16_t c = TemplateAt(position);
  if (c == 0) return false;
  // The point and the comma are not picture characters, so they count as literals and "999.99" has
  // one.
  if (!IsPictureChar(c)) return true;
  return value.linked && IsDateValue() && c == GetSetState().dateSeparator;
}

bool CEntryContext::HasLiterals() const {
  for (size_t i = 0; i < templ.size(); ++i) {
    if (IsLiteralAt(static_cast<int>(i))) return true;
  }
  return false;
}

// Nothing but number characters and at most one point: "$9,999.99" qualifies, "999-99" does not.
// The codes R, D and E rule a number out whatever the template.
bool CEntryContext::IsNumericTemplate() const {
  if (templ.empty()) return false;
  int points = 0;
  for (char16_t c : templ) {
    switch (c) {
      case u'9': case u'#': case u',': case u'$': case u'*':
        break;
      case u'.':
        if (++points > 1) return false;
        break;
      default:
        return false;
    }
  }
  return functions.find_first_of(u"RDE") == std::u16string::npos;
}

// Stricter than IsNumericTemplate: it needs a point or a comma, takes no "#" and allows commas
// only to the left of the point. "9,999.99" passes; "9999" and "9.9,9" do not.
bool CEntryContext::IsNumericEditTemplate() const {
  if (templ.empty() || !(value.linked || IsNumericValue())) return false;
  if (templ.find_first_of(u".,") == std::u16string::npos) return false;
  if (std::count(templ.begin(), templ.end(), u'.') > 1) return false;
  const size_t point = templ.find(u'.');
  if (point != std::u16string::npos && templ.find(u',', point) != std::u16string::npos) return false;
  // Only digit slots, the point and the separator.
  if (templ.find_first_not_of(u"9$*.,") != std::u16string::npos) return false;
  return !HasFunction(u'R') && !HasFunction(u'D') && !HasFunction(u'E');
}

bool CEntryContext::IsDigitSlot(int position) const {
  const char16_t c = TemplateAt(position);
  return c == u'9' || c == u'$' || c == u'*';
}

bool CEntryContext::AcceptCharAtPosition(char16_t& c, int position) const {
  return AcceptAt(c, position, IsNumericTemplate());
}

// Tests the character against the template slot first, then against the function codes, which hold
// without a template too. On acceptance c may come back upper-cased; on refusal it is overwritten
// with the character already at the position, or a blank.
bool CEntryContext::AcceptAt(char16_t& c, int position, bool numericTemplate) const {
  const char16_t point = GetSetState().point;
  const bool numeric = IsNumericValue() || numericTemplate;
  // Under a numeric template a character value is tested as a number, so signs and the point pass
  // a "9" slot and the A code does not apply.
  const bool characterText = IsCharacterValue() && !numericTemplate;
  auto refuse = [&]() {
    c = position >= 0 && static_cast<size_t>(position) < text.size() ? text[static_cast<size_t>(position)] : u' ';
    return false;
  };
  bool accepted = true;
  if (!templ.empty()) {
    if (IsDbcsSystem()) {
      // The room left is counted in bytes up to the position: in a template of 4 with 3 bytes
      // used, a one-byte character fits and a two-byte one is refused.
      const size_t bytes = NarrowTextLength(std::u16string_view(text).substr(
          0, std::min(text.size(), static_cast<size_t>(std::max(position, 0)))));
      if (bytes >= templ.size()) return refuse();
      if (IsDoubleByteChar(c) && bytes + 1 == templ.size()) return refuse();
    }
    if (position < 0 || static_cast<size_t>(position) >= templ.size()) return refuse();
    const char16_t t = TemplateAt(position);
    auto isWordLetter = [](char16_t upper) {
      return upper == CharToUpper(LocalisedWordLetter(kWordTrue)) ||
             upper == CharToUpper(LocalisedWordLetter(kWordFalse));
    };
    // A literal is mapped to 0 so that it reaches the default case even when it is a picture
    // character, as a date separator can be.
    switch (IsLiteralAt(position) ? 0 : t) {
      case u'9': case u'$': case u'*':
        accepted = IsDigit(c) || (numeric && IsSignOrPoint(c, point));
        break;
      case u'#':
        accepted = IsDigit(c) || c == u' ' || IsSignOrPoint(c, point);
        break;
      case u'A':
        accepted = !characterText || IsAlphaChar(c);
        break;
      case u'N':
        accepted = IsAlphaChar(c) || IsDigit(c) || c == u'_';
        break;
      case u'X':
        break;
      case u'L':
      case u'Y': {
        const char16_t upper = CharToUpper(c);
        // L takes T and F as well as the letters of the localised words; Y takes the localised
        // letters alone.
        accepted = (t == u'L' && (upper == u'T' || upper == u'F')) || isWordLetter(upper);
        if (accepted) c = upper;
        break;
      }
      case u'!':
        c = CharToUpper(c);
        break;
      default:  // a literal takes nothing
        accepted = false;
        break;
    }
    if (!accepted) return refuse();
  }
  if (characterText && HasFunction(u'A') && !IsAlphaChar(c)) return refuse();
  if (characterText && (HasFunction(u'D') || HasFunction(u'E')) && !IsDigit(c)) return refuse();
  if (HasFunction(u'!')) c = CharToUpper(c);
  if (HasFunction(u'#') && !(IsDigit(c) || c == u' ' || IsSignOrPoint(c, point))) return refuse();
  return true;
}

// Chooses the position to test and leaves the text alone; only the cursor may move. Usually that
// is the cursor's own position. For a number in insert state it is the slot before the cursor, as
// the digits there are to shift left: with "  123" under "99999" and the cursor at 5, position 4
// is tested.
bool CEntryContext::AcceptKey(char16_t& c, int* position) {
  int at = cursor;
  const bool numericTemplate = IsNumericTemplate();
  auto test = [&](int where) {
    if (position) *position = where;
    return AcceptAt(c, where, numericTemplate);
  };
  if (!ApplicationInsertMode() || !(IsNumericValue() || numericTemplate)) return test(at);

  // Insert state on a number: the integer part grows from the right.
  const char16_t point = GetSetState().point;
  size_t first = 0;
  while (first < text.size() && !(IsDigit(text[first]) || IsSignOrPoint(text[first], point))) ++first;
  if (first < text.size() && cursor < static_cast<int>(first)) cursor = static_cast<int>(first);
  at = cursor;
  const size_t templPoint = templ.find(u'.');
  // Right of the template's point digits are not pushed left, so the cursor's own slot is tested.
  if (templPoint != std::u16string::npos && static_cast<int>(templPoint) < cursor) return test(at);

  auto refuseAt = [&](int where) {
    if (position) *position = where;
    c = where >= 0 && static_cast<size_t>(where) < text.size() ? text[static_cast<size_t>(where)] : u' ';
    return false;
  };
  // Shifting left needs a blank in front; "12345" in five slots has no room and is refused.
  if (text.empty() || text[0] != u' ') return refuseAt(0);
  if (text.size() > 1 && text[1] == u'-' && TemplateCharIs(u',', 1)) return refuseAt(1);
  if (cursor <= 0) return refuseAt(0);
  at = !templ.empty() && cursor >= static_cast<int>(templ.size()) ? static_cast<int>(templ.size()) - 1 : cursor - 1;
  // Points and commas take no digit, so the test steps left over them: under "9,999" with the
  // cursor at 2, position 1 is the comma and position 0 is tested.
  while (TemplateCharIs(u'.', at) || TemplateCharIs(u',', at)) {
    if (at == 0) return refuseAt(0);
    --at;
  }
  return test(at);
}

// Picks the template by kind: none for objects and memos, fixed ones for dates, times and
// logicals, otherwise a row of equal slots with perhaps a point. It reads the functions and the
// value facts, so both must be current.
bool CEntryContext::BuildDefaultTemplate(std::u16string_view valueText) {
  templ.clear();
  const SetState& set = GetSetState();
  const uint8_t type = value.type;
  const bool noTemplate = type == kTypeObject || type == kTypeDateObject || type == kTypeStringObject ||
                          type == kTypeNullObject || type == kTypeFunctionPointer || type == kTypeNullCode ||
                          type == kTypeVariableRef || (value.flags & kFlagMemo) != 0;
  int fieldLength = value.fieldLength;
  if (value.hasField && value.fieldIsDate && OnOffSettingIsOn(kSetCentury)) fieldLength += 2;
  if (noTemplate) {
  } else if (IsDateValue() && IsTimeValue()) {
    templ = MakeDateTimeTemplate();
  } else if (IsDateValue()) {
    templ = MakeDateTemplate();
  } else if (IsTimeValue()) {
    templ = MakeTimeTemplate();
  } else if (value.flags & kFlagLogical) {
    // "L" and an "X" for each further letter of the longer of the two words.
    templ = u"L" + std::u16string(std::u16string_view(u"false").size() - 1, u'X');
  } else {
    const bool numeric = IsNumericValue();
    const int textLength = static_cast<int>(valueText.size());
    // For a linked character or numeric value the field's length wins over the text's. An unlinked
    // number gets 10 slots, or, with a point in its text, 13 when SET DECIMALS is 2 (10 + 2 + 1).
    int length;
    if (value.linked && IsCharacterValue())
      length = value.hasField ? fieldLength : value.valueLength > 0 ? value.valueLength : textLength;
    else if (value.linked && numeric)
      length = value.hasField ? fieldLength : textLength;
    else if (value.linked)
      length = value.valueLength > 0 ? std::min(textLength, value.valueLength) : textLength;
    else if (!numeric)
      length = width;
    else
      length = valueText.find(set.point) != std::u16string_view::npos ? 10 + set.decimals + 1 : 10;
    length = std::clamp(length, 0, kEntryTemplateMax);
    templ.assign(static_cast<size_t>(length), HasFunction(u'#') ? u'#' : numeric ? u'9' : u'X');
    if (numeric && length > 0) {
      // A field's decimals place the point first: length 8 with 2 decimals gives 8 - 2 - 1 = 5, so
      // "99999.99". Failing that, it goes where the text has it; a blank floating value takes SET
      // DECIMALS instead. A result below 0 leaves no point.
      int pointAt = -1;
      const size_t textPoint = valueText.find(set.point);
      const bool blankEnds = !valueText.empty() && valueText.front() == u' ' && valueText.back() == u' ';
      const bool fieldKind = (value.flags & kFlagsField) != 0;
      if (value.hasField && value.fieldDecimals > 0)
        pointAt = length - value.fieldDecimals - 1;
      else if (textPoint != std::u16string_view::npos && static_cast<int>(textPoint) < length)
        pointAt = static_cast<int>(textPoint);
      else if (blankEnds && (value.flags & kFlagFloating) && (!fieldKind || value.fieldDecimals > 0) &&
               set.decimals < length)
        pointAt = length - set.decimals - 1;
      if (pointAt >= 0) templ[static_cast<size_t>(pointAt)] = u'.';
    }
  }
  hasLiterals = HasLiterals() ? 1 : 0;
  return hasLiterals != 0;
}

void CEntryContext::ApplyFunctionString() {
  flags &= ~(kEntryRightAlign | kEntryInteriorAlign);
  const size_t r = functions.find_first_of(u"Rr");
  if (r != std::u16string::npos && noPicture && r + 1 < functions.size()) {
    // "R" and more text without a picture: the text is the template.
    size_t from = r + 1;
    if (functions[from] == u' ') ++from;
    // Taken before the upper-casing below so that lower-case literals survive: "R 99km" gives the
    // template "99km" and the functions "R".
    templ = functions.substr(from);
    functions.resize(r + 1);
  }
  functions = UpperText(functions);
  scrollWidth = 0;
  const size_t s = functions.find(u'S');
  if (s != std::u16string::npos) {
    int number = 0;
    size_t digits = 0;
    if (ReadCodeNumber(functions, s + 1, number, digits)) scrollWidth = number;
  }
  if (HasFunction(u'J'))
    flags |= kEntryRightAlign;
  else if (HasFunction(u'I'))
    flags |= kEntryInteriorAlign;
  hasLiterals = HasLiterals() ? 1 : 0;
  numericMode = IsNumericEditTemplate() && !IsDateValue() ? 1 : 0;
  dateValue = IsDateValue() ? 1 : 0;
  memo = (value.flags & kFlagMemo) ? 1 : 0;
  if (IsJapaneseSystem()) {
    const size_t k = functions.find(u'K');
    // K counts only with a digit after it. The mode it names, such as 0x82 for K2, stays in force
    // below even for a number.
    inputMethodMode = k != std::u16string::npos && k + 1 < functions.size() ? InputMethodModeOfDigit(functions[k + 1]) : -1;
    const size_t p = functions.find(u'P');
    if (p != std::u16string::npos && p + 1 < functions.size() && IsDigit(functions[p + 1]))
      phoneticCode = functions[p + 1] - u'0';
  }
  // Numbers and dates are typed with the input method off.
  if (inputMethodMode == -1 && (IsNumericValue() || numericMode || IsDateValue())) inputMethodMode = 0;
}

void CEntryContext::SetPicture(std::u16string_view picture) {
  pictureText = picture;
  // Set before the reading, since ApplyFunctionString takes a template from the R code only when
  // there is no picture.
  noPicture = picture.empty() ? 1 : 0;
  ReadPictureAndFunctions();
}

void CEntryContext::SetFunctions(std::u16string_view codes) {
  functionText = codes;
  ReadPictureAndFunctions();
}

// Both properties are read again from what the program gave, so that setting
// either twice does not pile up the picture's codes.
void CEntryContext::ReadPictureAndFunctions() {
  std::u16string picture = pictureText;
  pictureFunctions.clear();
  const int scroll = SplitEntryPicture(picture, pictureFunctions);
  // The property's codes come first. With functions "S5" and the picture "@S20" the joined codes
  // give 5, the first S found, and the picture's 20 then replaces it below.
  functions = functionText + pictureFunctions;
  templ = picture;
  defaultForCodes = 0;
  ApplyFunctionString();
  if (scroll) scrollWidth = scroll;
}

// Works by kind: dates and times keep their separators, character text without R keeps its
// literals, numbers lose currency, separators and marks, and R text loses its literals. An empty
// result sets lastEditPosition to -1.
std::u16string CEntryContext::UnformatText(std::u16string_view editText) {
  std::u16string raw(editText);
  const SetState& set = GetSetState();
  const bool numericValue = IsNumericValue();
  if (IsDateValue() || IsTimeValue()) {
    if (!templ.empty() && raw.size() > templ.size()) raw.resize(templ.size());
    lastEditPosition = static_cast<int>(raw.size()) - 1;
    return raw;
  }
  if (IsCharacterValue() && !HasFunction(u'R')) {
    lastEditPosition = static_cast<int>(raw.size()) - 1;
    return raw;
  }
  bool negative = false;
  if (numericMode || IsNumericTemplate() || numericValue) {
    auto blank = [&](std::u16string_view marks) {
      bool found = false;
      for (char16_t& c : raw) {
        if (marks.find(c) != std::u16string_view::npos) {
          c = u' ';
          found = true;
        }
      }
      return found;
    };
    // Marks are blanked, not removed, so that the scan below skips those in front and stops at
    // those behind: "(12.50)" gives "12.50" and the negative flag.
    if (HasFunction(u'(') && blank(u"()")) negative = true;
    if (HasFunction(u'C')) blank(u"CR");
    if (HasFunction(u'X') && blank(u"DB")) negative = true;
    blank(u"*");
    if (!set.currency.empty()) {
      for (size_t at = raw.find(set.currency); at != std::u16string::npos; at = raw.find(set.currency, at))
        std::fill_n(raw.begin() + static_cast<long>(at), set.currency.size(), u' ');
    }
    std::u16string digits;
    size_t i = raw.find_first_not_of(u' ');
    // Separators drop out and the first blank after the number ends it, so "  1,234.50 " gives
    // "1234.50". When the separator is itself a blank, "1 234" is read through to "1234".
    for (; i != std::u16string::npos && i < raw.size(); ++i) {
      const char16_t c = raw[i];
      if (c == set.separator && set.separator != set.point) continue;
      if (c == u' ' && set.separator != u' ') break;
      digits += c;
    }
    raw = digits;
  } else {
    std::u16string kept;
    // Under the template "999-99" the text "123-45" becomes "12345"; characters beyond the
    // template are kept.
    for (size_t i = 0; i < raw.size(); ++i) {
      const bool literal = IsLiteralAt(static_cast<int>(i));
      if (!literal || (numericValue && raw[i] == set.point)) kept += raw[i];
    }
    raw = kept;
  }
  lastEditPosition = static_cast<int>(raw.size()) - 1;
  if (numericValue || numericMode) {
    // This must follow the separator step: a "." used as separator is gone by now, so "1.234,50"
    // becomes "1234.50".
    if (set.point != u'.') std::replace(raw.begin(), raw.end(), set.point, u'.');
    if (negative) {
      std::u16string signed_;
      size_t i = raw.find_first_not_of(u' ');
      for (; i != std::u16string::npos && i < raw.size() && raw[i] != u' '; ++i) {
        // An existing minus is dropped first so that the sign is not doubled; a leading plus stays
        // and no minus is added.
        if (raw[i] != u'-') signed_ += raw[i];
      }
      if (signed_.empty() || signed_[0] != u'+') signed_.insert(0, 1, u'-');
      raw = signed_;
      lastEditPosition = static_cast<int>(raw.size()) - 1;
    }
  }
  return raw;
}

}  // namespace vorn
