/*
 * Answers SET() and SETTO() by turning a keyword text into the current value of a setting.
 * SetFunction takes the arguments off the stack, normalizes the keyword and pushes the Answer that
 * Lookup finds. Lookup tries the ON commands, then PROCEDURE, the ON/OFF switches, the value
 * table, the function keys and last MAXROWS and MAXCOLS; the first match wins, and no match raises
 * 192. Most values come from the shared SetState, which is read here and not changed; the filter,
 * order and relation texts come from readers that RegisterWorkAreaSetTexts stores.
 */
#include "engine/builtins/set_functions.h"

#include <string>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/date_text.h"
#include "host/os/files.h"
#include "host/os/paths.h"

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
  // Compared before the lookup by the keyword's own name, so a row here decides the setting
  // whatever that lookup would say.
  int16_t token;
  int8_t number;
};
// clang-format off
constexpr SwitchAlias kSwitchAliases[] = {
  // token        no.
  { kTokAuto,         0 },
  { kTokCent,         2 },
  { kTokDelete,       6 },
  { kTokDelimite,     7 },
  { kTokExclu,       10 },
  { kTokField,       11 },
  { kTokHeading,     32 },
  { kTokPrint,       35 },
  { kTokKanjistr,    40 },
  { kTokAlter,       20 },
};
// clang-format on

// The setting number that SET() reports as ON/OFF for a keyword token; -1
// for none (CURRENCY and HOURS answer as values, SET, INTDEBUG and ALIAS
// not at all).
int SwitchOfToken(int token) {
  // `token` indexes TokenTable below, so it must not be negative; Lookup tests that first.
  for (const SwitchAlias& a : kSwitchAliases)
    if (a.token == token) return a.number;
  const int n = OnOffSettingOfKeyword(TokenTable[token].name, false);
  // These must not be taken for switches: with -1, CURRENCY and HOURS go on to their rows in
  // kValueRows, so SET("HOURS") gives 24 or 12 rather than ON or OFF. The other three have no row
  // there and end in error 192.
  if (n == kSetCurrency || n == kSetHours || n == kSetSet || n == kSetIntDebug || n == kSetAlias) return -1;
  return n;
}

// SETTO() of an ON/OFF setting that has a TO part; false for the others.
// Work areas and output devices have no state here yet, so their lists and
// names are empty.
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
      // Frequency, then duration: 512 and 2 give "512,2".
      out = Text(IntegerText(Set().bellFrequency) + u"," + IntegerText(Set().bellDuration));
      return true;
    case kSetHelp:
      out = Text(Set().helpFile);
      return true;
    default:
      return false;
  }
}

// Trailing separators go, so "C:\" becomes "C:"; the size test in the loop keeps a folder that is
// a single separator.
std::u16string CurrentFolder() {
  char16_t buffer[1024];
  const DWORD n = GetCurrentDirectoryW(1024, buffer);
  // GetCurrentDirectoryW answers the length without the terminating null, 0 on failure, or the
  // size it needs when the buffer is too small. That size is above the limit tested here, so both
  // failures give an empty folder.
  std::u16string folder(buffer, n < 1024 ? n : 0);
  while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

// The prefix is quoted even when empty, while the suffix is added only when there is one: Oops and
// Sorry give "Oops","Sorry", and Oops alone gives "Oops".
std::u16string ErrorTexts() {
  std::u16string text = u"\"" + Set().errorPrefix + u"\"";
  if (!Set().errorSuffix.empty()) text += u",\"" + Set().errorSuffix + u"\"";
  return text;
}

// The one holder of the readers, built at the first call, so registering does not depend on the
// order in which static objects are set up.
WorkAreaSetTexts& WorkAreaTexts() {
  static WorkAreaSetTexts readers;
  return readers;
}

// An unset reader gives an empty text instead of a call through null.
Answer WorkAreaText(std::u16string (*reader)()) { return Text(reader ? reader() : std::u16string()); }

// The value settings by keyword: SET() and SETTO() give the same answer
// unless `setAnswer` is given.
struct ValueRow {
  // Some settings have a row for a second token, as kTokMemowidth and kTokMemo do; a change to one
  // row belongs in the other too.
  int16_t token;
  // Called at the time of the query, so the answer follows the current state. TYPEAHEAD answers
  // half the stored number: 40 stored gives 20.
  Answer (*value)();
  // For a setting whose SET() word differs from its value: CURRENCY gives LEFT or RIGHT to SET()
  // and the currency text to SETTO().
  Answer (*setAnswer)();
};
// clang-format off
const ValueRow kValueRows[] = {
  // token        value (SETTO, and SET unless given)                                        SET()
  { kTokAdl,       [] { return Text(u""); },                                                     nullptr },
  { kTokBlocksize, [] { return Integer(Set().blockSize); },                                      nullptr },
  { kTokClock,     [] { return Text(u"0,0"); },                                   [] { return Text(u"OFF"); } },
  { kTokCurrency,  [] { return Text(Set().currency); },
                   [] { return Text(Set().switches[kSetCurrency] ? u"LEFT" : u"RIGHT"); } },
  { kTokCurren,    [] { return Text(Set().currency); },
                   [] { return Text(Set().switches[kSetCurrency] ? u"LEFT" : u"RIGHT"); } },
  { kTokDatabase,  [] { return Text(u""); },                                                     nullptr },
  { kTokData,      [] { return Text(u""); },                                                     nullptr },
  { kTokDate,      [] { return Text(DateFormatInfo(Set().dateFormat).keyword); },                nullptr },
  { kTokDbType,    [] { return Text(Set().dbType == kDbTypeTazra ? u"TAZRA" : u"CANTRIX"); },    nullptr },
  { kTokDecimals,  [] { return Integer(Set().decimals); },                                       nullptr },
  { kTokDefault,   [] { return Text(Set().defaultFolder.empty() ? u"C:" : HostPathText(Set().defaultFolder)); },
                   nullptr },
  { kTokDirectory, [] { return Text(HostPathText(CurrentFolder())); },                           nullptr },
  { kTokEditor,    [] { return Text(Set().editorTexts[1]); },                                    nullptr },
  { kTokEdit,      [] { return Text(Set().editorTexts[1]); },                                    nullptr },
  { kTokEpoch,     [] { return Integer(Set().epoch); },                                          nullptr },
  { kTokError,     [] { return Text(ErrorTexts()); },                                            nullptr },
  { kTokOops,      [] { return Text(ErrorTexts()); },                                            nullptr },
  { kTokFeptype,   [] { return Integer(Set().fepType); },                                        nullptr },
  { kTokFilter,    [] { return WorkAreaText(WorkAreaTexts().filter); },                         nullptr },
  { kTokHistory,   [] { return Text(u"0"); },                                     [] { return Text(u"OFF"); } },
  { kTokHours,     [] { return Integer(Set().switches[kSetHours] ? 24 : 12); },                  nullptr },
  { kTokIblock,    [] { return Integer(Set().indexBlockSize); },                                 nullptr },
  { kTokIndex,     [] { return Text(u""); },                                                     nullptr },
  { kTokLibrary,   [] { return Text(HostPathText(LibraryFileName())); },                         nullptr },
  { kTokMargin,    [] { return Integer(Set().margin); },                                         nullptr },
  { kTokMark,      [] { return Text(std::u16string(1, Set().dateSeparator)); },                  nullptr },
  { kTokMblock,    [] { return Integer(Set().memoBlockSize); },                                  nullptr },
  { kTokMemowidth, [] { return Integer(static_cast<int32_t>(Set().memoWidth)); },                nullptr },
  { kTokMemo,      [] { return Integer(static_cast<int32_t>(Set().memoWidth)); },                nullptr },
  { kTokMessage,   [] { return Text(Set().message); },                                           nullptr },
  { kTokOdometer,  [] { return Integer(Set().odometer); },                                       nullptr },
  { kTokOrder,     [] { return WorkAreaText(WorkAreaTexts().order); },                          nullptr },
  { kTokPath,      [] { return Text(Set().path); },                                              nullptr },
  { kTokPcol,      [] { return Integer(SystemVarCell(kSysPColNo)->ToLong()); },                  nullptr },
  { kTokProw,      [] { return Integer(SystemVarCell(kSysPLineNo)->ToLong()); },                 nullptr },
  { kTokPoint,     [] { return Text(std::u16string(1, Set().point)); },                          nullptr },
  { kTokPrecision, [] { return Integer(Set().precision); },                                      nullptr },
  { kTokRefresh,   [] { return Integer(Set().refresh); },                                        nullptr },
  { kTokReprocess, [] { return Integer(Set().reprocess); },                                      nullptr },
  { kTokRelation,  [] { return WorkAreaText(WorkAreaTexts().relations); },                      nullptr },
  { kTokRela,      [] { return WorkAreaText(WorkAreaTexts().relations); },                      nullptr },
  { kTokSeparator, [] { return Text(std::u16string(1, Set().separator)); },                      nullptr },
  { kTokSkip,      [] { return Text(u""); },                                                     nullptr },
  { kTokTopic,     [] { return Text(Set().topic); },                                             nullptr },
  { kTokTypeahead, [] { return Integer(Set().typeAhead / 2); },                                  nullptr },
  { kTokType,      [] { return Integer(Set().typeAhead / 2); },                                  nullptr },
  { kTokWp,        [] { return Text(Set().editorTexts[0]); },                                    nullptr },
};
// clang-format on

int KeywordToken(std::u16string_view word) {
  return KeywordLookup(word.data(), static_cast<int>(word.size()), kAttrClause | kAttrFunction);
}

// The ON commands: the command text each stored, empty when none.
bool OnCommandAnswer(const std::u16string& keyword, Answer& out) {
  // False means that the keyword is no ON form and Lookup goes on. Past this line the answer is
  // true, even after an error, so that no later test tries the text. The exact compare works
  // because SetFunction has put the keyword in upper case.
  if (keyword.size() < 3 || keyword.compare(0, 3, u"ON ") != 0) return false;
  std::u16string rest = keyword.substr(3);
  while (!rest.empty() && rest.front() == u' ') rest.erase(rest.begin());
  struct OnRow {
    int token;
    StoredOnCommand which;
  };
  constexpr OnRow kOnRows[] = {
      {kTokKey, StoredOnCommand::AnyKey},       {kTokError, StoredOnCommand::Error},
      {kTokEscape, StoredOnCommand::Escape},    {kTokNetError, StoredOnCommand::NetError},
      {kTokReadError, StoredOnCommand::ReadError},
  };
  const int t = KeywordToken(rest);
  for (const OnRow& row : kOnRows) {
    if (row.token != t) continue;
    out = Text(StoredOnCommandText(row.which));
    return true;
  }
  // compare() cuts the count to the length of `rest`, so a shorter text simply differs. "ON KEY
  // LABEL F5" asks for the command of "F5".
  if (rest.compare(0, 10, u"KEY LABEL ") == 0) {
    out = Text(OnKeyLabelCommandText(TrimBlanks(rest.substr(10))));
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
    // Stops before a long run of digits can overflow n; 123 is already out of range and raises 192
    // below.
    if (n > 99) break;
  }
  if (n < 1 || n > kFunctionKeySlots) {
    RaiseErrorArg(192, keyword);
    out = Text(u"");
    return true;
  }
  // Slots count from 0, so F1 reads slot 0; a key without a text answers an empty one.
  out = Text(FunctionKeyText(n - 1).value_or(u""));
  return true;
}

// RaiseErrorArg may return, so the error paths still hand back an empty text for SetFunction to
// push. `fileNumber` matters for PROCEDURE alone.
Answer Lookup(const std::u16string& keyword, bool isSet, int32_t fileNumber) {
  Answer out;
  if (OnCommandAnswer(keyword, out)) return out;
  const int token = keyword.empty() ? -1 : KeywordToken(keyword);
  // PROCEDURE names the procedure file of that number, 1 the first.
  if (token == kTokProcedure) {
    const std::vector<std::u16string> files = ProcedureFileNames();
    // The range test guards the index: with two files, 1 and 2 name them, while 0 and 3 give an
    // empty text and no error.
    return Text(fileNumber >= 1 && static_cast<size_t>(fileNumber) <= files.size() ? HostPathText(files[fileNumber - 1])
                                                                                   : u"");
  }
  if (token >= 0) {
    const int n = SwitchOfToken(token);
    // SET("DELETED") gives ON or OFF here, while SETTO("DELETED") raises 192, since SwitchValue
    // has no TO part for it.
    if (n >= 0) {
      if (isSet) return Text(OnOff(Set().switches[n] != 0));
      if (SwitchValue(n, out)) return out;
      RaiseErrorArg(192, keyword);
      return Text(u"");
    }
    // A keyword that is no setting matches no row and falls through to the tests below.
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

// Leaves one result on the stack in place of the arguments, also after an error that returns.
void SetFunction(bool isSet) {
  const uint32_t count = PopArgumentCount();
  CVar* keywordCell = ArgumentCell(count, 0);
  if (keywordCell->type != kTypeString && keywordCell->type != kTypeStringObject) {
    DropArguments(count);
    RaiseWrongKind(131);
    PushStringResult(u"");
    return;
  }
  // The text is copied and the number read before DropArguments, because the cells are not to be
  // used once they are dropped.
  std::u16string keyword(ValueStringPtr(*keywordCell), ValueCharLength(*keywordCell));
  const int32_t fileNumber = count >= 2 ? ValueToLong(*ArgumentCell(count, 1)) : 1;
  DropArguments(count);
  // The cut to 80 characters comes before the trimming, so blanks left at its end go too; leading
  // blanks stay.
  keyword = AsciiUpperText(keyword.substr(0, 80));
  while (!keyword.empty() && keyword.back() == u' ') keyword.pop_back();
  const Answer answer = Lookup(keyword, isSet, fileNumber);
  if (answer.isInteger)
    PushIntegerResult(answer.integer);
  else
    PushStringResult(answer.text);
}

}  // namespace

void BuiltinSET() { SetFunction(true); }

// Replaces the whole set of readers, so a caller has to fill in the ones it wants to keep; a null
// reader makes its setting answer an empty text.
void RegisterWorkAreaSetTexts(const WorkAreaSetTexts& readers) { WorkAreaTexts() = readers; }
void BuiltinSETTO() { SetFunction(false); }

}  // namespace vorn
