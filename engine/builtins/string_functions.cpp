/*
 * Implements the character functions of the language on the interpreter's stack: a function reads
 * its arguments, computes, drops them and pushes one result. Functions with a fixed number of
 * arguments read Regs.sp directly, where sp[0] is the last argument; those with optional ones call
 * PopArgumentCount first and count from the first argument with ArgumentCell. The plain and the
 * "C" names of a pair share one worker, where a flag and the system's character set decide between
 * byte and character positions. After raising an error the code still drops the arguments and
 * pushes a fallback, so the stack stays balanced.
 */
#include "engine/builtins/string_functions.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/display_picture.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/soundex.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/number_text.h"
#include "engine/services/memory_blocks.h"
#include "platform/char_services.h"
#include "platform/japanese_text.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// In characters. At two bytes each the longest text takes 2,147,483,646 bytes, which still fits a
// signed 32-bit number.
constexpr uint32_t kMaxResultLength = 0x3FFFFFFF;

// Converts the cell in place and returns a copy. The copy matters because callers drop the
// arguments before they push the result.
std::u16string ArgumentText(CVar& cell) {
  ValueCoerceToString(cell);
  return std::u16string(cell.View());
}

bool IsCharacterValue(const VarType& cell) { return cell.Is(kFlagCharacter); }

// The plain names count bytes of the driver's narrow set unless SET DBCSSTR
// is ON; on a single-byte system both forms agree.
bool ByteForm(bool characterForm) {
  return !characterForm && IsDbcsSystem() && !GetSetState().switches[kSetDbcsStr];
}

// Byte lengths are measured as display columns, with a double-width character counting 2.
// FromColumn and LeftColumns cut by the same measure, so the byte forms stay consistent.
uint32_t LengthIn(std::u16string_view text, bool bytes) {
  return static_cast<uint32_t>(bytes ? TextDisplayWidth(text) : text.size());
}

void RaiseWithResource(unsigned error, unsigned resource) { RaiseErrorArg(error, ResourceString(resource)); }

// The first `columns` display columns; a double-width character that
// straddles the limit becomes a blank.
std::u16string LeftColumns(std::u16string_view text, size_t columns) {
  std::u16string out(text);
  ClipToDisplayWidth(out, columns);
  return out;
}

// The text from display column `column` (0-based) on; a double-width
// character split there leaves a blank for its second half.
std::u16string FromColumn(std::u16string_view text, size_t column) {
  // With X as a double-width character, "Xb" from column 2 gives "b". From column 1 the loop stops
  // before X, which becomes one blank, and the result is " b".
  size_t i = 0, at = 0;
  while (i < text.size() && at + static_cast<size_t>(CharDisplayWidth(text[i])) <= column) {
    at += static_cast<size_t>(CharDisplayWidth(text[i]));
    ++i;
  }
  std::u16string out;
  if (at < column && i < text.size()) {
    out += u' ';
    ++i;
  }
  out += text.substr(i);
  return out;
}

// ---- AT and RAT ----

void Search(bool fromEnd, bool characterForm) {
  const uint32_t count = PopArgumentCount();
  uint32_t n = 1;
  if (count >= 3) {
    // The occurrence is checked before the kind of the target, so when both are wrong only the
    // first error is raised.
    const int32_t occurrence = ValueToLong(*ArgumentCell(count, 2));
    if (occurrence <= 0) {
      RaiseWithResource(158, 20568);
      DropArguments(count);
      PushIntegerResult(0);
      return;
    }
    n = static_cast<uint32_t>(occurrence);
  }
  CVar& target = *ArgumentCell(count, 1);
  if (!IsCharacterValue(target)) {
    RaiseWrongKind(kKindCharacter);
    DropArguments(count);
    PushIntegerResult(0);
    return;
  }
  const std::u16string text = ArgumentText(target);
  const std::u16string search = ArgumentText(*ArgumentCell(count, 0));
  uint32_t at = fromEnd ? FindOccurrenceFromEnd(search, text, n) : FindOccurrence(search, text, n);
  // Turns a character position into a byte position by measuring what precedes it: after two
  // double-width characters, position 3 becomes 4 + 1 = 5. A result of 0 means not found and must
  // stay 0.
  if (at && ByteForm(characterForm)) at = static_cast<uint32_t>(TextDisplayWidth(text.substr(0, at - 1))) + 1;
  DropArguments(count);
  PushIntegerResult(static_cast<int32_t>(at));
}

// ---- LEFT and RIGHT ----

void LeftOrRight(bool right, bool characterForm) {
  int64_t n = ValueToLong(Regs.sp[0]);
  CVar& textCell = Regs.sp[1];
  const std::u16string text = ArgumentText(textCell);
  const bool bytes = ByteForm(characterForm);
  const uint32_t length = LengthIn(text, bytes);
  std::u16string result;
  // A negative count gives an empty text without an error, while one above the limit raises 181
  // and is then clipped.
  if (n < 0) {
    n = 0;
  } else if (n > kMaxResultLength) {
    RaiseError(181);
    n = kMaxResultLength;
  }
  // Handling the whole text here keeps the subtractions below from going under zero.
  if (static_cast<uint32_t>(n) >= length) {
    result = text;
  } else if (!bytes) {
    result = right ? text.substr(text.size() - static_cast<size_t>(n)) : text.substr(0, static_cast<size_t>(n));
  } else {
    result = right ? FromColumn(text, length - static_cast<size_t>(n)) : LeftColumns(text, static_cast<size_t>(n));
  }
  DropArguments(2);
  PushStringResult(result);
}

// ---- SUBSTR ----

void Substring(bool characterForm) {
  const uint32_t count = PopArgumentCount();
  const std::u16string text = ArgumentText(*ArgumentCell(count, 0));
  const int32_t start = ValueToLong(*ArgumentCell(count, 1));
  const bool bytes = ByteForm(characterForm);
  const uint32_t length = LengthIn(text, bytes);
  // The start is checked against the length in the unit of the call. An empty text has no valid
  // start, so it takes this path for any number.
  if (start <= 0 || static_cast<uint32_t>(start) > length) {
    RaiseWithResource(164, 20569);
    DropArguments(count);
    PushStringResult(u"");
    return;
  }
  // The characters from the start to the end, both included: length 10 and start 8 leave 3.
  int64_t available = static_cast<int64_t>(length) - start + 1;
  if (count >= 3) {
    int64_t wanted = ValueToLong(*ArgumentCell(count, 2));
    if (wanted > kMaxResultLength) {
      RaiseError(181);
      wanted = kMaxResultLength;
    }
    // A negative count is read as 0 and gives an empty text; one that is too large stops at the
    // end.
    available = std::min(available, std::max<int64_t>(wanted, 0));
  }
  std::u16string result;
  if (!bytes) {
    result = text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(available));
  } else {
    result = LeftColumns(FromColumn(text, static_cast<size_t>(start - 1)), static_cast<size_t>(available));
  }
  DropArguments(count);
  PushStringResult(result);
}

// ---- STUFF ----

void Stuff(bool characterForm) {
  const std::u16string replacement = ArgumentText(Regs.sp[0]);
  int64_t count = ValueToLong(Regs.sp[1]);
  int64_t start = ValueToLong(Regs.sp[2]);
  const std::u16string text = ArgumentText(Regs.sp[3]);
  const bool bytes = ByteForm(characterForm);
  const int64_t length = LengthIn(text, bytes);
  // Positions are clamped and raise no error. A start of length + 1 is allowed and appends the
  // replacement.
  start = std::clamp<int64_t>(start, 1, length + 1);
  // Keeps start - 1 + count within the text: with length 6, start 3 and count 99 the count becomes
  // 4 and no tail remains. With "abcdef", start 3, count 2 and "XY!" the result is "abXY!ef".
  count = std::clamp<int64_t>(count, 0, length - start + 1);
  std::u16string result;
  if (!bytes) {
    result = text.substr(0, static_cast<size_t>(start - 1)) + replacement +
             text.substr(static_cast<size_t>(start - 1 + count));
  } else {
    result = LeftColumns(text, static_cast<size_t>(start - 1)) + replacement +
             FromColumn(text, static_cast<size_t>(start - 1 + count));
  }
  if (result.size() > kMaxResultLength) {
    RaiseError(181);
    result.resize(kMaxResultLength);
  }
  DropArguments(4);
  PushStringResult(result);
}

// ---- LIKE ----

void Like(bool characterForm) {
  const std::u16string pattern = ArgumentText(Regs.sp[1]);
  std::u16string text = ArgumentText(Regs.sp[0]);
  // Unlike ByteForm, this does not look at SET DBCSSTR.
  const bool bytes = !characterForm && IsDbcsSystem();
  const size_t patternLength = bytes ? TextDisplayWidth(pattern) : pattern.size();
  // Trailing blanks of the text are dropped only down to the length of the pattern. "abc   " thus
  // matches "abc", while for "abc?" one blank is left for the question mark.
  while (!text.empty() && text.back() == u' ' && (bytes ? TextDisplayWidth(text) : text.size()) > patternLength)
    text.pop_back();
  int matched;
  if (bytes)
    matched = WildcardMatchA(DupWideToEngineText(text), DupWideToEngineText(pattern));
  else
    matched = WildcardMatch(text, pattern);
  DropArguments(2);
  VmPushLogicalChecked(matched);
}

// ---- trimming and building ----

void MapText(char16_t (*map)(char16_t)) {
  // Maps one character to one character, so the length never changes.
  std::u16string text = ArgumentText(Regs.sp[0]);
  for (char16_t& c : text) c = map(c);
  VmDrop();
  PushStringResult(text);
}

void TestFirstChar(bool (*test)(char16_t)) {
  const std::u16string text = ArgumentText(Regs.sp[0]);
  // The empty test comes first, so an empty text answers false and its first character is never
  // read.
  const bool result = !text.empty() && test(text[0]);
  VmDrop();
  VmPushLogicalChecked(result);
}

void RepertoireConversion(bool toOem) {
  const std::u16string text = ArgumentText(Regs.sp[0]);
  std::u16string out;
  if (CurrentLocale) {
    if (toOem)
      CurrentLocale->ToOemRepertoire(out, text);
    else
      CurrentLocale->ToAnsiRepertoire(out, text);
  } else {
    out = text;
  }
  VmDrop();
  PushStringResult(out);
}

// ---- memo lines ----

// The display lines of a memo text at a width: hard breaks at CR LF (or
// LF), long lines wrapped after their last blank within the width.
std::vector<std::u16string> MemoLines(std::u16string_view text, size_t width) {
  // The result has at least one line: an empty text gives one empty line. A text that ends in a
  // line feed gets a further empty line after it.
  std::vector<std::u16string> lines;
  size_t i = 0;
  while (i <= text.size()) {
    size_t end = text.find(u'\n', i);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(i, end - i);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    do {
      if (line.size() <= width) {
        lines.emplace_back(line);
        break;
      }
      // The window is one wider than the line so that a blank right after a full line counts: at
      // width 8, "abcdefgh ij" is cut at 8 into "abcdefgh" and "ij".
      size_t cut = line.substr(0, width + 1).find_last_of(u' ');
      // A word longer than the width is cut at the width. A blank at position 0 is no use as a cut
      // either, because it would produce an empty line.
      if (cut == std::u16string_view::npos || cut == 0) cut = width;
      lines.emplace_back(line.substr(0, cut));
      // The blanks at the cut belong to neither line; when nothing else is left, the loop ends
      // without adding an empty line.
      line.remove_prefix(cut);
      while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
    } while (!line.empty());
    if (end >= text.size()) break;
    i = end + 1;
  }
  return lines;
}

// The cell has to be a memo field itself; a text value taken from a memo does not qualify.
bool IsMemoField(const VarType& cell) { return cell.IsField() && cell.Is(kFlagMemo); }

}  // namespace

// Positions count from 1 and 0 means not found, which is also the answer for an empty search text.
uint32_t FindOccurrence(std::u16string_view search, std::u16string_view target, uint32_t n) {
  if (search.empty() || search.size() > target.size()) return 0;
  size_t from = 0;
  size_t at = std::u16string_view::npos;
  for (uint32_t k = 0; k < n; ++k) {
    at = target.find(search, from);
    if (at == std::u16string_view::npos) return 0;
    // Moving on by one character lets occurrences overlap: "aa" is found in "aaaa" at 1, 2 and 3.
    from = at + 1;
  }
  return static_cast<uint32_t>(at + 1);
}

// The occurrences are counted from the end, but the position still counts from the start: in
// "aaaa" the first "aa" is at 3 and the second at 2.
uint32_t FindOccurrenceFromEnd(std::u16string_view search, std::u16string_view target, uint32_t n) {
  if (search.empty() || search.size() > target.size()) return 0;
  std::u16string_view part = target;
  size_t at = std::u16string_view::npos;
  for (uint32_t k = 0; k < n; ++k) {
    at = part.rfind(search);
    if (at == std::u16string_view::npos) return 0;
    // The next one ends at least one character before this one's end.
    part = target.substr(0, at + search.size() - 1);
  }
  return static_cast<uint32_t>(at + 1);
}

// The wide blank U+3000 is trimmed on double-byte systems only. Tabs and line ends are never
// trimmed.
bool IsTrimBlank(char16_t c) { return c == u' ' || (c == u'\u3000' && IsDbcsSystem()); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWordSeparator(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string TrimLeadingBlanks(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsTrimBlank(text[i])) ++i;
  return std::u16string(text.substr(i));
}

std::u16string TrimTrailingBlanks(std::u16string_view text) {
  size_t n = text.size();
  while (n > 0 && IsTrimBlank(text[n - 1])) --n;
  return std::u16string(text.substr(0, n));
}

// Only blanks and control separators start a new word, so "o'NEIL smith" becomes "O'neil Smith".
// The separators themselves are kept as they are.
std::u16string ProperCaseText(std::u16string_view source) {
  std::u16string text(source);
  size_t i = 0;
  while (i < text.size() && IsWordSeparator(text[i])) ++i;
  while (i < text.size()) {
    text[i] = CharToUpper(text[i]);
    for (++i; i < text.size() && !IsWordSeparator(text[i]); ++i) text[i] = CharToLower(text[i]);
    while (i < text.size() && IsWordSeparator(text[i])) ++i;
  }
  return text;
}

int32_t NarrowCharCode(char16_t c) {
  if (CurrentLocale) return CurrentLocale->CharToNarrow(c);
  char bytes[4];
  // A double-byte character packs its lead byte into the high half: the bytes 0x82 and 0xA0 give
  // 0x82A0, which is 33440. A conversion that yields no bytes gives 0.
  const size_t n = HostWideToMultiByte(0, &c, 1, bytes, sizeof bytes, nullptr);
  return n >= 2 ? (static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1]))
                : n == 1 ? static_cast<uint8_t>(bytes[0]) : 0;
}

int32_t MaxNarrowCharCode() { return IsDbcsSystem() ? 65535 : 255; }

// The reverse of NarrowCharCode: a code above 255 is split again into lead and trail byte, and a
// smaller one is a single byte.
char16_t CharOfNarrowCode(uint16_t code) {
  if (CurrentLocale) return CurrentLocale->CharToWide(code);
  if (code <= 0xFF)
    if (const char16_t* table = HostSingleByteTable(0)) return table[code];
  char16_t c = 0;
  const char bytes[2] = {static_cast<char>(code > 0xFF ? code >> 8 : code), static_cast<char>(code)};
  HostMultiByteToWide(0, bytes, code > 0xFF ? 2 : 1, &c, 1, nullptr);
  return c;
}

// In this group the last flag is the character form; the first, where there are two, picks the end
// of the text to work from.
void BuiltinAT() { Search(false, false); }
void BuiltinATC() { Search(false, true); }
void BuiltinRAT() { Search(true, false); }
void BuiltinRATC() { Search(true, true); }
void BuiltinLEFT() { LeftOrRight(false, false); }
void BuiltinLEFTC() { LeftOrRight(false, true); }
void BuiltinRIGHT() { LeftOrRight(true, false); }
void BuiltinRIGHTC() { LeftOrRight(true, true); }
void BuiltinSUBSTR() { Substring(false); }
void BuiltinSUBSTRC() { Substring(true); }
void BuiltinSTUFF() { Stuff(false); }
void BuiltinSTUFFC() { Stuff(true); }
void BuiltinLIKE() { Like(false); }
void BuiltinLIKEC() { Like(true); }

void BuiltinLEN() {
  const uint32_t n = ValueAnsiLength(Regs.sp[0]);
  VmDrop();
  PushIntegerResult(static_cast<int32_t>(n));
}

void BuiltinCLEN() {
  const uint32_t n = ValueCharLength(Regs.sp[0]);
  VmDrop();
  PushIntegerResult(static_cast<int32_t>(n));
}

void BuiltinLTRIM() {
  const std::u16string result = TrimLeadingBlanks(ArgumentText(Regs.sp[0]));
  VmDrop();
  PushStringResult(result);
}

void BuiltinRTRIM() {
  const std::u16string result = TrimTrailingBlanks(ArgumentText(Regs.sp[0]));
  VmDrop();
  PushStringResult(result);
}

void BuiltinCENTER() {
  const uint32_t count = PopArgumentCount();
  char16_t fill = u' ';
  int32_t width = 80;
  if (count >= 3) {
    const std::u16string f = ArgumentText(*ArgumentCell(count, 2));
    if (!f.empty()) fill = f[0];
  }
  if (count >= 2) width = ValueToLong(*ArgumentCell(count, 1));
  // A negative width is brought to 0 before the cast to unsigned below, which would otherwise turn
  // it into a huge number.
  if (width < 0) {
    RaiseError(164);
    width = 0;
  }
  // No text grows beyond the longest the language holds.
  if (static_cast<uint32_t>(width) > kMaxResultLength) {
    RaiseError(181);
    width = kMaxResultLength;
  }
  const std::u16string text = ArgumentText(*ArgumentCell(count, 0));
  // A text that already fills the width in narrow units is returned untouched; CenterText handles
  // the others.
  const std::u16string result =
      static_cast<size_t>(width) == NarrowTextLength(text) ? text : CenterText(text, width, fill);
  DropArguments(count);
  PushStringResult(result);
}

void BuiltinSPACE() {
  int64_t n = ValueToLong(Regs.sp[0]);
  VmDrop();
  if (n < 0) {
    RaiseWithResource(158, 20568);
    PushStringResult(u"");
    return;
  }
  if (n > kMaxResultLength) {
    RaiseError(181);
    n = kMaxResultLength;
  }
  // The memory left is checked before the allocation, and an allocation that fails all the same is
  // caught below, leaving an empty result to push.
  if (!MemBlockMemoryLeftFor(size_t(n) * sizeof(char16_t))) RaiseError(107);
  std::u16string blanks;
  try {
    blanks.assign(static_cast<size_t>(n), u' ');
  } catch (const std::bad_alloc&) {
    RaiseError(107);
  }
  PushStringResult(blanks);
}

void BuiltinREPLICATE() {
  int64_t n = ValueToLong(Regs.sp[0]);
  const std::u16string text = ArgumentText(Regs.sp[1]);
  // The arguments can go this early because both values have been copied out.
  DropArguments(2);
  if (n < 0) {
    RaiseError(158);
    n = 0;
  }
  // The product is formed in 64 bits: a count below 2^31 and a text within the length limit stay
  // below 2^61. Unlike SPACE, which clips its count, this gives an empty text when the result
  // would be too long.
  if (static_cast<uint64_t>(n) * text.size() > kMaxResultLength) {
    RaiseError(181);
    PushStringResult(u"");
    return;
  }
  if (!MemBlockMemoryLeftFor(static_cast<size_t>(n) * text.size() * sizeof(char16_t))) RaiseError(107);
  std::u16string out;
  out.reserve(static_cast<size_t>(n) * text.size());
  for (int64_t i = 0; i < n; ++i) out += text;
  PushStringResult(out);
}

void BuiltinUPPER() { MapText(CharToUpper); }
void BuiltinLOWER() { MapText(CharToLower); }

void BuiltinPROPER() {
  const std::u16string text = ProperCaseText(ArgumentText(Regs.sp[0]));
  VmDrop();
  PushStringResult(text);
}

void BuiltinISALPHA() { TestFirstChar(IsAlphaCharStrict); }
void BuiltinISLOWER() { TestFirstChar(IsLowerChar); }
void BuiltinISUPPER() { TestFirstChar(IsUpperChar); }

void BuiltinASC() {
  const std::u16string text = ArgumentText(Regs.sp[0]);
  const int32_t code = text.empty() ? 0 : NarrowCharCode(text[0]);
  VmDrop();
  PushIntegerResult(code);
}

void BuiltinCHR() {
  const double value = ValueToDouble(Regs.sp[0]);
  VmDrop();
  // NaN needs its own test, since both comparisons would be false for it. The fraction is cut off
  // before the range check, so 65.9 stands for 65 and -0.5 for 0.
  if (std::isnan(value) || std::trunc(value) < 0 || std::trunc(value) > MaxNarrowCharCode()) {
    RaiseError(164);
    PushStringResult(u"");
    return;
  }
  const char16_t c = CharOfNarrowCode(static_cast<uint16_t>(std::trunc(value)));
  // The explicit length of 1 keeps the character for code 0, which would otherwise end the text.
  PushStringResult(std::u16string_view(&c, 1));
}

void BuiltinSOUNDEX() {
  const std::u16string code = Soundex(ArgumentText(Regs.sp[0]));
  VmDrop();
  PushStringResult(code);
}

// Compares two sound codes from 0 (nothing in common) to 4 (equal). The score depends on which
// code is walked, so both directions are tried and the better one counts. For "S530" and "S300"
// one direction gives 1 for the letter alone; the other also finds 3 and 0 in order and gives 3.
int SoundCodeDifference(std::u16string_view a, std::u16string_view b) {
  auto score = [](std::u16string_view s, std::u16string_view t) {
    int result = s[0] == t[0] ? 1 : 0;
    for (int k = 1; k <= 3; ++k) {
      int matched = 0;
      for (int i = 1; i <= 3; ++i) {
        // `matched` moves on in t only after a hit, so the digits have to appear in the same
        // order, though not side by side. The bound on k + matched keeps the index within the four
        // characters.
        if (k + matched <= 3 && t[static_cast<size_t>(k + matched)] == s[static_cast<size_t>(i)]) {
          ++result;
          ++matched;
        }
      }
      // A later starting digit is tried only while nothing has matched, so equal first letters
      // limit the search to the first start.
      if (result != 0) break;
    }
    return result;
  };
  // The scoring reads positions 0 to 3 without checks, so shorter codes must be turned away before
  // it.
  if (a.size() < 4 || b.size() < 4) return 0;
  return std::max(score(b, a), score(a, b));
}

void BuiltinDIFFERENCE() {
  const std::u16string t = Soundex(ArgumentText(Regs.sp[1]));
  const std::u16string s = Soundex(ArgumentText(Regs.sp[0]));
  DropArguments(2);
  PushIntegerResult(SoundCodeDifference(t, s));
}

void BuiltinANSI() { RepertoireConversion(false); }
void BuiltinOEM() { RepertoireConversion(true); }

// ---- TRANSFORM ----

void BuiltinTRANSFORM() {
  const std::u16string picture = ArgumentText(Regs.sp[0]);
  // The formatter gets the cell itself and not its text, so the value must not be converted or
  // dropped before this call.
  const std::u16string result = FormatWithPicture(Regs.sp[1], picture);
  DropArguments(2);
  PushStringResult(result);
}

// ---- MLINE and MEMLINES ----

namespace {
// Checks the width and the memo; false (after the error) when the call
// gives its fallback.
bool MemoArguments(uint32_t count, uint32_t widthIndex, size_t& width) {
  // SET MEMOWIDTH supplies the width when the argument is absent. `widthIndex` differs by caller:
  // 2 for MLINE, whose second argument is the line, and 1 for MEMLINES.
  width = static_cast<size_t>(GetSetState().memoWidth);
  if (count > widthIndex) {
    const int32_t w = ValueToLong(*ArgumentCell(count, widthIndex));
    // The same range, 8 to 255, that ApplyNumericCommandSetting accepts for MEMOWIDTH.
    if (w < 8 || w >= 256) {
      RaiseError(158);
      return false;
    }
    width = static_cast<size_t>(w);
  }
  if (!IsMemoField(*ArgumentCell(count, 0))) {
    RaiseWithResource(163, 20135);
    return false;
  }
  return true;
}
}  // namespace

void BuiltinMLINE() {
  const uint32_t count = PopArgumentCount();
  size_t width = 0;
  std::u16string result;
  if (MemoArguments(count, 2, width)) {
    const int32_t line = count >= 2 ? ValueToLong(*ArgumentCell(count, 1)) : 1;
    const std::vector<std::u16string> lines = MemoLines(ArgumentText(*ArgumentCell(count, 0)), width);
    // A line number outside the memo gives an empty text and no error.
    if (line >= 1 && static_cast<size_t>(line) <= lines.size()) result = lines[static_cast<size_t>(line - 1)];
  }
  DropArguments(count);
  PushStringResult(result);
}

void BuiltinMEMLINES() {
  const uint32_t count = PopArgumentCount();
  size_t width = 0;
  int32_t n = 0;
  if (MemoArguments(count, 1, width)) {
    const std::u16string text = ArgumentText(*ArgumentCell(count, 0));
    const std::vector<std::u16string> lines = MemoLines(text, width);
    // MemoLines returns one empty line for an empty memo, which counts as no lines here.
    n = lines.size() == 1 && lines[0].empty() ? 0 : static_cast<int32_t>(lines.size());
  }
  DropArguments(count);
  PushIntegerResult(n);
}

// ---- double-byte and Japanese text ----

void BuiltinISCHINA() {
  const std::u16string text = ArgumentText(Regs.sp[0]);
  const char16_t c = text.empty() ? 0 : text[0];
  // U+FF61 to U+FF9F are the half-width katakana forms, which do not count as double-byte
  // characters on a Japanese system.
  const bool halfWidth = IsJapaneseSystem() && ((c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0);
  const bool result = IsDbcsSystem() && c >= 128 && !halfWidth;
  VmDrop();
  VmPushLogicalChecked(result);
}

namespace {
void Convert(std::u16string (*conversion)(std::u16string_view), bool japaneseOnly) {
  const std::u16string text = ArgumentText(Regs.sp[0]);
  // The Japanese conversions return the text unchanged on any other system.
  const std::u16string result = japaneseOnly && !IsJapaneseSystem() ? text : conversion(text);
  VmDrop();
  PushStringResult(result);
}
}  // namespace

void BuiltinBTOW() { Convert(ToFullWidthText, false); }
void BuiltinWTOB() { Convert(ToHalfWidthText, false); }
void BuiltinTOHIRA() { Convert(ToHiraganaText, true); }
void BuiltinTOKATA() { Convert(ToKatakanaText, true); }
void BuiltinTOROMAJI() { Convert(ToRomajiText, true); }

void BuiltinFEPMODE() {
  const uint32_t count = PopArgumentCount();
  // Taken before any change, because the function answers the mode that was in force when it was
  // called.
  const int32_t previous = static_cast<int32_t>(ImeRememberedMode());
  if (count >= 1) {
    // The input-method mode word of each number (4 and 5 swap places).
    static constexpr int kModeWords[7] = {0, 0x81, 0x82, 0x83, 0x85, 0x84, 0x86};
    const int32_t mode = ValueToLong(*ArgumentCell(count, 0));
    // A number outside 0 to 6 is ignored without an error, which also keeps the table index in
    // range. Setting the mode already remembered does nothing.
    if (mode >= 0 && mode <= 6 && mode != previous) {
      ImeSetInputMode(nullptr, kModeWords[mode]);
      ImeRememberInputMode(static_cast<uint32_t>(mode));
    }
  }
  DropArguments(count);
  PushIntegerResult(previous);
}

void BuiltinATOC() {
  const uint32_t count = PopArgumentCount();
  CVar& text = *ArgumentCell(count, 0);
  std::u16string result;
  // The text comes back unchanged; the call only insists on a character value and gives an empty
  // text for any other kind.
  if (!IsCharacterValue(text))
    RaiseWrongKind(kKindCharacter);
  else
    result = ArgumentText(text);
  DropArguments(count);
  PushStringResult(result);
}

void BuiltinATOCL() {
  const uint32_t count = PopArgumentCount();
  std::u16string text = ArgumentText(*ArgumentCell(count, 0));
  if (IsJapaneseSystem()) {
    static constexpr char16_t kKanjiDigits[10] = {u'\uFF10', u'\u4E00', u'\u4E8C', u'\u4E09', u'\u56DB',
                                                  u'\u4E94', u'\u516D', u'\u4E03', u'\u516B', u'\u4E5D'};
    // Digits are replaced one for one with no place values: "10" becomes U+4E00 U+FF10. On other
    // systems the text passes through unchanged.
    for (char16_t& c : text)
      if (c >= u'0' && c <= u'9') c = kKanjiDigits[c - u'0'];
  }
  DropArguments(count);
  PushStringResult(text);
}

}  // namespace vorn
