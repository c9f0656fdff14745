/*
 * Helpers here build display texts, and checks judge what was typed into a dialog. A failing bool
 * check ends in Show, which displays the message if the caller wants one and answers false, so the
 * check can return that result directly. The expression checks all lead into
 * EvaluateExpressionOfType and differ only in the kinds and field references they allow. State
 * outside the arguments is touched in two places: IsSingleIdentifier changes the lexer's token
 * limit around one call, and the expression checks really run the text, with whatever effects it
 * has.
 */
#include "engine/objects/dialog_checks.h"

#include <vector>

#include "engine/compiler/lexer.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"
#include "platform/uni_dialogs.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kMessageNameCheck = 31612, kMessageRange = 31610, kMessageLastOr = 31609;

// Strips only the space character, so a tab at either end stays. A text of nothing but spaces
// gives an empty string.
std::u16string Trim(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

bool Show(bool show, std::u16string_view message) {
  if (show) App().MessageBox(message, u"VORN", 0);
  return false;
}

bool IsNameStart(char16_t c) { return IsAlphaChar(c) || c == u'_' || c == u'~'; }
bool IsNameChar(char16_t c) { return IsAlphaChar(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
bool OnlyBlanks(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

// std::to_string writes six decimals, which are cut back here: 2.5 goes from "2.500000" to "2.5",
// and 10 from "10.000000" to "10". The test for a point keeps the zeros of a text without one from
// being stripped.
std::u16string NumberText(double value) {
  std::u16string text = FromUtf8(std::to_string(value));
  if (text.find(u'.') != std::u16string::npos) {
    while (text.back() == u'0') text.pop_back();
    if (text.back() == u'.') text.pop_back();
  }
  return text;
}

// "numeric, logical or date": the kind names with the last joined by "or".
std::u16string KindList(unsigned kinds) {
  const std::pair<unsigned, unsigned> names[] = {
      {kAllowNumeric, kKindNumeric}, {kAllowLogical, kKindLogical},
      {kAllowCharacter, kKindCharacter}, {kAllowDate, kKindDate}};
  std::vector<std::u16string> parts;
  for (auto [bit, name] : names)
    if (kinds & bit) parts.emplace_back(CompilerMessageText(name));
  std::u16string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Two kinds get just the "or" between them, a single kind stands alone, and no kinds give an
    // empty text.
    if (i) text += i + 1 == parts.size() ? u" " + std::u16string(ResourceString(kMessageLastOr)) + u" " : u", ";
    text += parts[i];
  }
  return text;
}

}  // namespace

void SplitSortOrder(std::u16string_view text, std::u16string& name, std::u16string& order) {
  name = Trim(text);
  // The name is already trimmed, so the last blank stands directly before a non-empty last word.
  // "city  desc" splits into "DESC" and "city", the second Trim removing the extra blank. A text
  // of just "DESC" has no blank and stays a name.
  const size_t blank = name.rfind(u' ');
  if (blank == std::u16string::npos) return;
  order = UpperText(std::u16string_view(name).substr(blank + 1));
  if (order == u"DESCENDING" || order == u"DESC" || order == u"ASC" || order == u"ASCENDING") {
    name = Trim(std::u16string_view(name).substr(0, blank));
  } else {
    order.clear();
  }
}

std::u16string MakeFileCaption(std::u16string_view caption, std::u16string_view fileName) {
  const std::u16string file(fileName);
  std::u16string title;
  char16_t buffer[261] = {};
  // A result of 0 means that the title was written to the buffer. Any other result, or an empty
  // file name, takes the fallback below.
  if (!file.empty() && UniGetFileTitle(file.c_str(), buffer, 261) == 0) {
    title = buffer;
  } else {
    title = file.substr(GetFileNamePart(file));
    const size_t dot = title.rfind(u'.');
    // The dot is part of what FileKindFromName gets. An extension for which it answers 97 stays in
    // the title, so a dot inside an ordinary name cuts nothing off.
    if (dot != std::u16string::npos && FileKindFromName(std::u16string_view(title).substr(dot)) != 97) title.resize(dot);
  }
  return title + u" - " + std::u16string(caption);
}

std::u16string TableDisplayName(std::u16string_view text) {
  std::u16string name(text);
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  // A leading colon counts as a database prefix only when a second colon follows; otherwise the
  // text is treated as a file path. ":db:owner.orders" becomes "owner.orders" here, and since
  // ".orders" is neither of the two extensions tested below, the part after the dot is kept.
  if (!name.empty() && name.front() == u':' && name.find(u':', 1) != std::u16string::npos) {
    name = name.substr(name.rfind(u':') + 1);
    const size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos) {
      const std::u16string extension = LowerText(std::u16string_view(name).substr(dot));
      if (extension == GetFileKindExtension(30) || extension == GetFileKindExtension(31))
        name.resize(dot);
      else
        name = name.substr(dot + 1);
    }
  } else {
    name = name.substr(GetFileNamePart(name));
    StripExtension(name);
  }
  // Quotes can also surround the table part alone, as in :db:"orders", and show up only after the
  // prefix is gone.
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  return UpperFirstChar(name);
}

std::u16string SpacesToAddSigns(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c == u' ') c = u'+';
  return out;
}

std::u16string UpperFirstChar(std::u16string_view text) {
  std::u16string out = LowerText(text);
  if (!out.empty()) out[0] = CharToUpper(out[0]);
  return out;
}

std::u16string CapitalizeWords(std::u16string_view text) {
  std::u16string out = LowerText(text);
  // Only a space starts a new word: "new york-city" becomes "New York-city".
  for (size_t i = 0; i < out.size(); ++i)
    if (i == 0 || out[i - 1] == u' ') out[i] = CharToUpper(out[i]);
  return out;
}

std::u16string LoadStringResource(unsigned id) { return std::u16string(ResourceString(id)); }

int IsSingleIdentifier(std::u16string_view text) {
  if (text.empty() || text.front() == u' ' || text.back() == u' ') return 1;
  // The lexer reads through a plain pointer, so it needs a terminated string, which a view does
  // not promise. The tokens point into this copy, and the last line compares against its end, so
  // it has to live as long as they do.
  const std::u16string copy(text);
  std::vector<TokenRecord> tokens(16);
  const int savedMax = TheLexerState().maxTokens;
  // The limit is shared lexer state, so it is lowered or raised to fit this small array, two
  // records short of its 16, and put back straight after the call.
  TheLexerState().maxTokens = static_cast<int>(tokens.size()) - 2;
  const char16_t* p = copy.c_str();
  TokenRecord* out = tokens.data();
  LexToken(p, out, kLexMayTruncate);
  TheLexerState().maxTokens = savedMax;
  tokens.resize(out - tokens.data());
  while (!tokens.empty() && tokens.back().code == kTokEol) tokens.pop_back();
  // Keywords are accepted as the first name too; their codes lie below kKeywordCount.
  if (tokens.empty() || tokens.size() > 2 || !(tokens[0].code == kTokId || tokens[0].code < kKeywordCount)) return 1;
  if (tokens.size() == 2 && tokens[1].code != kTokDotId) return 1;
  const TokenRecord& last = tokens.back();
  // The last token must end exactly where the text ends. Anything after it that produced no token
  // makes the answer 1.
  return last.text + last.length == copy.c_str() + copy.size() ? 0 : 1;
}

bool ValidateNameText(std::u16string_view text, bool show) {
  const size_t start = text.find_first_not_of(u' ');
  if (start != std::u16string_view::npos) {
    text.remove_prefix(start);
    if (IsNameStart(text[0])) {
      size_t i = 1;
      while (i < text.size() && IsNameChar(text[i])) ++i;
      if (OnlyBlanks(text.substr(i))) return true;
    } else if (text[0] == u':') {
      const size_t close = text.find(u':', 1);
      // At least one character must stand between the colons, so "::" fails with close at 1. What
      // that character is does not matter.
      if (close != std::u16string_view::npos && close > 1 && OnlyBlanks(text.substr(close + 1))) return true;
    }
  }
  return Show(show, ResourceString(kMessageNameCheck));
}

bool EvaluateExpressionOfType(std::u16string_view text, unsigned allowedKinds, bool show, bool allowFieldReferences) {
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* cell = EvaluateExpressionText(text, buffer.data());
  if (!cell) {
    // With no error number pending, message 63 is used.
    const unsigned n = PendingErrorNumber();
    return Show(show, ErrorMessageText(n ? n : 63, Errors().sharedArgument));
  }
  // The flags are saved first because the cell is released and reset before they are judged.
  const uint32_t flags = cell->Flags();
  cell->Release();
  cell->type = kTypeFree;
  cell->flags = 0;
  // The low four flag bits of a value are matched directly against the kAllow bits, so those
  // constants must keep the same values as the cell's kind flags. The mask 0xF keeps other flags
  // from counting as a kind.
  if (allowedKinds && (flags & allowedKinds & 0xF) == 0)
    return Show(show, ErrorMessageText(163, KindList(allowedKinds)));
  // A field reference is refused even when its kind fits. With allowedKinds 0 the message names
  // all four kinds.
  if (!allowFieldReferences && (flags & (kFlagFieldA | kFlagFieldB)))
    return Show(show, ErrorMessageText(163, KindList(allowedKinds ? allowedKinds : 0xF)));
  return true;
}

bool EvaluateExpressionChecked(std::u16string_view text, bool show) { return EvaluateExpressionOfType(text, 0, show, true); }
bool EvaluateLogicalExpression(std::u16string_view text, bool show) {
  return EvaluateExpressionOfType(text, kAllowLogical, show, true);
}
bool EvaluateCharacterExpression(std::u16string_view text, bool show, bool allowFieldReferences) {
  return EvaluateExpressionOfType(text, kAllowCharacter, show, allowFieldReferences);
}

bool CheckValueInRange(double low, double high, double value, bool show) {
  // Both bounds belong to the range. A NaN fails both comparisons and is refused.
  if (low <= value && value <= high) return true;
  return Show(show, FormatMessageText(ResourceString(kMessageRange), {NumberText(low), NumberText(high)}));
}

}  // namespace vorn
