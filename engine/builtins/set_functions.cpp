#include "engine/builtins/set_functions.h"

#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/date_text.h"
#include "host/os/files.h"

namespace vorn {

namespace {

// What SET() or SETTO() answers: an integer or a text.
struct Answer {
  bool isInteger = false;
  int32_t integer = 0;
  std::u16string text;
};
Answer Text(std::u16string text) { return Answer{false, 0, std::move(text)}; }
Answer Integer(int32_t n) { return Answer{true, n, {}}; }

const SetState& Set() { return GetSetState(); }

std::u16string OnOff(bool on) { return on ? u"ON" : u"OFF"; }

// The other words of the ON/OFF settings that SET() accepts.
struct SwitchAlias {
  int16_t token;
  int8_t number;
};
// clang-format off
constexpr SwitchAlias kSwitchAliases[] = {
  // token  no.     word
  {  53,    0 },  // AUTO
  { 107,    2 },  // CENT
  { 207,    6 },  // DELETE
  { 210,    7 },  // DELIMITE
  { 288,   10 },  // EXCLU
  { 317,   11 },  // FIELD
  { 387,   32 },  // HEADING
  { 607,   35 },  // PRINT
  { 444,   40 },  // KANJISTR
  {  24,   20 },  // ALTER
};
// clang-format on

// The setting number that SET() reports as ON/OFF for a keyword token; -1
// for none (CURRENCY and HOURS answer as values, SET, INTDEBUG and ALIAS
// not at all).
int SwitchOfToken(int token) {
  for (const SwitchAlias& a : kSwitchAliases)
    if (a.token == token) return a.number;
  const int n = OnOffSettingOfKeyword(TokenTable[token].name, false);
  if (n == kSetCurrency || n == kSetHours || n == kSetSet || n == kSetIntDebug || n == kSetAlias) return -1;
  return n;
}

// SETTO() of an ON/OFF setting that has a TO part; false for the others.
// Work areas, output devices and procedure files have no state here yet, so
// their lists and names are empty.
bool SwitchValue(int n, Answer& out) {
  switch (n) {
    case kSetCarry:
    case kSetFields:
    case kSetAlternate:
    case kSetPrinter:
    case kSetCatalog:
      out = Text(u"");
      return true;
    case kSetDelimiters:
      out = Text(std::u16string{Set().delimiterLeft, Set().delimiterRight});
      return true;
    case kSetBell:
      out = Text(IntegerText(Set().bellFrequency) + u"," + IntegerText(Set().bellDuration));
      return true;
    case kSetHelp:
      out = Text(Set().helpFile);
      return true;
    default:
      return false;
  }
}

std::u16string CurrentFolder() {
  char16_t buffer[1024];
  const DWORD n = GetCurrentDirectoryW(1024, buffer);
  std::u16string folder(buffer, n < 1024 ? n : 0);
  while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

std::u16string ErrorTexts() {
  std::u16string text = u"\"" + Set().errorPrefix + u"\"";
  if (!Set().errorSuffix.empty()) text += u",\"" + Set().errorSuffix + u"\"";
  return text;
}

// The value settings by keyword: SET() and SETTO() give the same answer
// unless `setAnswer` is given.
struct ValueRow {
  int16_t token;
  Answer (*value)();
  Answer (*setAnswer)();
};
// clang-format off
const ValueRow kValueRows[] = {
  // token  value (SETTO, and SET unless given)                                        SET()           keyword
  {  11, [] { return Text(u""); },                                                     nullptr },    // ADL
  {  74, [] { return Integer(Set().blockSize); },                                      nullptr },    // BLOCKSIZE
  { 123, [] { return Text(u"0,0"); },                                   [] { return Text(u"OFF"); } },  // CLOCK
  { 169, [] { return Text(Set().currency); },
         [] { return Text(Set().switches[kSetCurrency] ? u"LEFT" : u"RIGHT"); } },                   // CURRENCY
  { 171, [] { return Text(Set().currency); },
         [] { return Text(Set().switches[kSetCurrency] ? u"LEFT" : u"RIGHT"); } },                   // CURREN
  { 181, [] { return Text(u""); },                                                     nullptr },    // DATABASE
  { 183, [] { return Text(u""); },                                                     nullptr },    // DATA
  { 185, [] { return Text(DateFormatInfo(Set().dateFormat).keyword); },                nullptr },    // DATE
  { 199, [] { return Text(Set().dbType == kDbTypeTazra ? u"TAZRA" : u"CANTRIX"); },    nullptr },    // DBTYPE
  { 202, [] { return Integer(Set().decimals); },                                       nullptr },    // DECIMALS
  { 204, [] { return Text(Set().defaultFolder.empty() ? u"C:" : Set().defaultFolder); }, nullptr },  // DEFAULT
  { 223, [] { return Text(CurrentFolder()); },                                         nullptr },    // DIRECTORY
  { 251, [] { return Text(Set().editorTexts[1]); },                                    nullptr },    // EDITOR
  { 252, [] { return Text(Set().editorTexts[1]); },                                    nullptr },    // EDIT
  { 279, [] { return Integer(Set().epoch); },                                          nullptr },    // EPOCH
  { 282, [] { return Text(ErrorTexts()); },                                            nullptr },    // ERROR
  { 567, [] { return Text(ErrorTexts()); },                                            nullptr },    // OOPS
  { 311, [] { return Integer(Set().fepType); },                                        nullptr },    // FEPTYPE
  { 322, [] { return Text(u""); },                                                     nullptr },    // FILTER
  { 393, [] { return Text(u"0"); },                                     [] { return Text(u"OFF"); } },  // HISTORY
  { 395, [] { return Integer(Set().switches[kSetHours] ? 24 : 12); },                  nullptr },    // HOURS
  { 398, [] { return Integer(Set().indexBlockSize); },                                 nullptr },    // IBLOCK
  { 410, [] { return Text(u""); },                                                     nullptr },    // INDEX
  { 463, [] { return Text(u""); },                                                     nullptr },    // LIBRARY
  { 490, [] { return Integer(Set().margin); },                                         nullptr },    // MARGIN
  { 491, [] { return Text(std::u16string(1, Set().dateSeparator)); },                  nullptr },    // MARK
  { 494, [] { return Integer(Set().memoBlockSize); },                                  nullptr },    // MBLOCK
  { 501, [] { return Integer(static_cast<int32_t>(Set().memoWidth)); },                nullptr },    // MEMOWIDTH
  { 502, [] { return Integer(static_cast<int32_t>(Set().memoWidth)); },                nullptr },    // MEMO
  { 506, [] { return Text(Set().message); },                                           nullptr },    // MESSAGE
  { 561, [] { return Integer(Set().odometer); },                                       nullptr },    // ODOMETER
  { 571, [] { return Text(u""); },                                                     nullptr },    // ORDER
  { 585, [] { return Text(Set().path); },                                              nullptr },    // PATH
  { 588, [] { return Integer(SystemVarCell(kSysPColNo)->ToLong()); },                  nullptr },    // PCOL
  { 617, [] { return Integer(SystemVarCell(kSysPLineNo)->ToLong()); },                 nullptr },    // PROW
  { 598, [] { return Text(std::u16string(1, Set().point)); },                          nullptr },    // POINT
  { 602, [] { return Integer(Set().precision); },                                      nullptr },    // PRECISION
  { 609, [] { return Text(u""); },                                                     nullptr },    // PROCEDURE
  { 639, [] { return Integer(Set().refresh); },                                        nullptr },    // REFRESH
  { 650, [] { return Integer(Set().reprocess); },                                      nullptr },    // REPROCESS
  { 642, [] { return Text(u""); },                                                     nullptr },    // RELATION
  { 643, [] { return Text(u""); },                                                     nullptr },    // RELA
  { 693, [] { return Text(std::u16string(1, Set().separator)); },                      nullptr },    // SEPARATOR
  { 707, [] { return Text(u""); },                                                     nullptr },    // SKIP
  { 771, [] { return Text(Set().topic); },                                             nullptr },    // TOPIC
  { 783, [] { return Integer(Set().typeAhead / 2); },                                  nullptr },    // TYPEAHEAD
  { 784, [] { return Integer(Set().typeAhead / 2); },                                  nullptr },    // TYPE
  { 837, [] { return Text(Set().editorTexts[0]); },                                    nullptr },    // WP
};
// clang-format on

int KeywordToken(std::u16string_view word) {
  return KeywordLookup(word.data(), static_cast<int>(word.size()), kAttrClause | kAttrFunction);
}

// The ON commands: their texts live with the ON handlers, which keep none
// here yet, so each answers the empty text.
bool OnCommandAnswer(const std::u16string& keyword, Answer& out) {
  if (keyword.size() < 3 || keyword.compare(0, 3, u"ON ") != 0) return false;
  std::u16string rest = keyword.substr(3);
  while (!rest.empty() && rest.front() == u' ') rest.erase(rest.begin());
  const int t = KeywordToken(rest);
  if (t == kTokKey || t == kTokError || t == kTokEscape || t == kTokNetError || t == kTokReadError ||
      rest.compare(0, 10, u"KEY LABEL ") == 0) {
    out = Text(u"");
    return true;
  }
  RaiseErrorArg(192, keyword);
  out = Text(u"");
  return true;
}

// F1 to F30: the function-key texts by slot.
bool FunctionKeyAnswer(const std::u16string& keyword, Answer& out) {
  if (keyword.size() < 2 || keyword[0] != u'F') return false;
  int n = 0;
  for (size_t i = 1; i < keyword.size(); ++i) {
    if (keyword[i] < u'0' || keyword[i] > u'9') return false;
    n = n * 10 + (keyword[i] - u'0');
    if (n > 99) break;
  }
  if (n < 1 || n > kFunctionKeySlots) {
    RaiseErrorArg(192, keyword);
    out = Text(u"");
    return true;
  }
  out = Text(FunctionKeyText(n - 1).value_or(u""));
  return true;
}

Answer Lookup(const std::u16string& keyword, bool isSet) {
  Answer out;
  if (OnCommandAnswer(keyword, out)) return out;
  const int token = keyword.empty() ? -1 : KeywordToken(keyword);
  if (token >= 0) {
    const int n = SwitchOfToken(token);
    if (n >= 0) {
      if (isSet) return Text(OnOff(Set().switches[n] != 0));
      if (SwitchValue(n, out)) return out;
      RaiseErrorArg(192, keyword);
      return Text(u"");
    }
    for (const ValueRow& row : kValueRows)
      if (row.token == token) return isSet && row.setAnswer ? row.setAnswer() : row.value();
  }
  if (FunctionKeyAnswer(keyword, out)) return out;
  const int length = static_cast<int>(keyword.size());
  if (length > 0 && (WordMatchesKeyword(keyword.c_str(), length, u"MAXROWS") == 0 ||
                     WordMatchesKeyword(keyword.c_str(), length, u"MAXCOLS") == 0))
    return Integer(0);  // no output window
  RaiseErrorArg(192, keyword);
  return Text(u"");
}

void SetFunction(bool isSet) {
  const uint32_t count = PopArgumentCount();
  CVar* keywordCell = ArgumentCell(count, 0);
  if (keywordCell->type != kTypeString && keywordCell->type != kTypeStringObject) {
    DropArguments(count);
    RaiseWrongKind(131);
    PushStringResult(u"");
    return;
  }
  std::u16string keyword(ValueStringPtr(*keywordCell), ValueCharLength(*keywordCell));
  DropArguments(count);
  keyword = AsciiUpperText(keyword.substr(0, 80));
  while (!keyword.empty() && keyword.back() == u' ') keyword.pop_back();
  const Answer answer = Lookup(keyword, isSet);
  if (answer.isInteger)
    PushIntegerResult(answer.integer);
  else
    PushStringResult(answer.text);
}

}  // namespace

void BuiltinSET() { SetFunction(true); }
void BuiltinSETTO() { SetFunction(false); }

}  // namespace vorn
