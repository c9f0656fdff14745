// The SET commands with values: each checks its operand and stores it in the
// SET state; the reset form (SET x TO with nothing) restores the default,
// often the locale's.
#include <string>
#include <vector>

#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/sysvars.h"
#include "engine/objects/date_text.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "engine/services/workareas.h"
#include "host/os/clock.h"
#include "host/os/locale_info.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

SetState& Set() { return GetSetState(); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A fact of the user locale; empty when the locale has none.
std::u16string LocaleText(DWORD type) {
  char16_t buffer[80];
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 80);
  if (n <= 1) return std::u16string();
  return std::u16string(buffer, static_cast<size_t>(n - 1));
}

// Up to three runs of digits, each ended by one other character; answers
// how many runs were found.
int DigitGroups(std::u16string_view text, int (&groups)[3]) {
  size_t i = 0;
  int found = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  for (; found < 3; ++found) {
    if (i >= text.size() || !IsDigit(text[i])) break;
    long v = 0;
    while (i < text.size() && IsDigit(text[i])) {
      if (v < 100000) v = v * 10 + (text[i] - u'0');
      ++i;
    }
    groups[found] = static_cast<int>(v);
    if (i < text.size()) ++i;  // the separator
  }
  return found;
}

// Handlers that take one number in a range and store it.
template <int Low, int High, int SetState::*Field>
void StoreNumberHandler() {
  int n;
  if (PopSettingNumber(Low, High, n)) Set().*Field = n;
  EndSetCommand();
}

template <int Value, int SetState::*Field>
void ResetNumberHandler() {
  Set().*Field = Value;
  EndSetCommand();
}

// 348 SET BELL TO frequency, duration.
void SetBellHandler() {
  int duration, frequency;
  if (PopSettingNumber(1, 2000, duration) && PopSettingNumber(37, 32767, frequency)) {
    Set().bellFrequency = frequency;
    Set().bellDuration = duration;
  }
  EndSetCommand();
}

void ResetBellHandler() {
  Set().bellFrequency = 512;
  Set().bellDuration = 50;
  EndSetCommand();
}

// 349 SET BLOCKSIZE TO n: the memo blocks are eight times larger.
void SetBlockSizeHandler() {
  int n;
  if (PopSettingNumber(1, 63, n)) {
    Set().blockSize = n;
    Set().indexBlockSize = n;
    Set().memoBlockSize = n * 8;
  }
  EndSetCommand();
}

// 353 SET CURRENCY TO text.
void SetCurrencyHandler() {
  std::u16string text;
  if (PopSettingText(text)) {
    bool digit = false;
    for (char16_t c : text) digit = digit || IsDigit(c);
    if (digit)
      RaiseErrorArg(156, text);
    else
      Set().currency = text.substr(0, kCurrencyLength);
  }
  EndSetCommand();
}

// 406 SET CURRENCY TO: the locale's symbol and side.
void ResetCurrencyHandler() {
  const std::u16string position = LocaleText(LOCALE_ICURRENCY);
  const int p = !position.empty() && IsDigit(position[0]) ? position[0] - u'0' : 0;
  const bool left = p == 0 || p == 2;
  Set().switches[kSetCurrency] = left ? 1 : 0;
  std::u16string symbol = LocaleText(LOCALE_SCURRENCY).substr(0, 10);
  if (symbol.empty()) symbol = u"$";
  if (p == 2) symbol += u' ';
  if (p == 3) symbol.insert(symbol.begin(), u' ');
  Set().currency = symbol;
  EndSetCommand();
}

// 355 SET DATE format: the format and its separator.
void SetDateFormatHandler() {
  const int code = OperandWord(1);
  if (code <= kDateDmy) {
    Set().dateFormat = code;
    Set().dateSeparator = DateFormatInfo(code).separator;
  }
  EndSetCommand();
}

// 356 SET DATE TO text: the process's date, read in the SET DATE order.
void SetDateToHandler() {
  std::u16string text;
  if (!PopSettingText(text)) return EndSetCommand();
  int g[3] = {0, 0, 0};
  const int found = DigitGroups(text, g);
  const DateFormatRow& f = DateFormatInfo(Set().dateFormat);
  int year, month, day;
  if (f.yearC == 0) {  // year first
    year = g[0], month = g[1], day = g[2];
  } else if (f.month < f.day) {
    month = g[0], day = g[1], year = g[2];
  } else {
    day = g[0], month = g[1], year = g[2];
  }
  if (year < 100) year = WindowedYear(year);
  SYSTEMTIME now;
  GetLocalTime(&now);
  SYSTEMTIME wanted = now;
  wanted.wYear = static_cast<WORD>(year);
  wanted.wMonth = static_cast<WORD>(month);
  wanted.wDay = static_cast<WORD>(day);
  bool ok = found == 3 && year <= 30827 && SetLocalTime(&wanted);
  if (ok) {
    SYSTEMTIME after;
    GetLocalTime(&after);
    ok = after.wYear == wanted.wYear && after.wMonth == wanted.wMonth && after.wDay == wanted.wDay;
  }
  if (!ok) RaiseError(192);
  EndSetCommand();
}

// 400 SET TIME TO text: hours, minutes and seconds of the process's clock.
void SetTimeHandler() {
  std::u16string text;
  if (!PopSettingText(text)) return EndSetCommand();
  int g[3] = {0, 0, 0};
  const int found = DigitGroups(text, g);
  SYSTEMTIME wanted;
  GetLocalTime(&wanted);
  wanted.wHour = static_cast<WORD>(g[0]);
  wanted.wMinute = static_cast<WORD>(g[1]);
  wanted.wSecond = static_cast<WORD>(g[2]);
  wanted.wMilliseconds = 0;
  if (found == 0 || g[0] > 23 || g[1] > 59 || g[2] > 59 || !SetLocalTime(&wanted)) RaiseError(192);
  EndSetCommand();
}

// 408 SET DECIMALS TO: the locale's digit count.
void ResetDecimalsHandler() {
  const std::u16string digits = LocaleText(LOCALE_IDIGITS);
  Set().decimals = !digits.empty() && IsDigit(digits[0]) ? digits[0] - u'0' : 2;
  EndSetCommand();
}

// 360 SET DEFAULT TO drive.
void SetDefaultHandler() {
  std::u16string text;
  if (PopSettingText(text)) ApplyDefaultDrive(std::move(text));
  EndSetCommand();
}

void ResetDefaultHandler() {
  Set().defaultFolder.clear();
  EndSetCommand();
}

// 362 SET DELIMITERS TO text.
void SetDelimitersHandler() {
  std::u16string text;
  if (PopSettingText(text) && !text.empty()) {
    Set().delimiterLeft = text[0];
    Set().delimiterRight = text.size() > 1 ? text[1] : text[0];
  }
  EndSetCommand();
}

void ResetDelimitersHandler() {
  Set().delimiterLeft = Set().delimiterRight = u':';
  EndSetCommand();
}

// 363 which, line: SET EDITOR TO text (which 1: the program editor).
void SetEditorHandler() {
  const int which = OperandWord(1) ? 1 : 0;
  std::u16string text;
  if (PopSettingText(text)) Set().editorTexts[which] = text.substr(0, kEditorTextLength);
  EndSetCommand();
}

void ResetEditorHandler() {
  Set().editorTexts[OperandWord(1) ? 1 : 0].clear();
  EndSetCommand();
}

// 364 SET EPOCH TO n.
void SetEpochHandler() {
  int n;
  if (PopSettingNumber(0, 9900, n)) SetEpochYear(n);
  EndSetCommand();
}

// 370 SET HELP TO file.
void SetHelpHandler() {
  std::u16string text;
  if (PopSettingText(text)) {
    while (!text.empty() && text.back() == u' ') text.pop_back();
    Set().helpFile = text;
    Set().helpFileByUser = !text.empty();
  }
  EndSetCommand();
}

// 415 SET HELP TO: no product help file ships here.
void ResetHelpHandler() {
  Set().helpFile.clear();
  Set().helpFileByUser = false;
  EndSetCommand();
}

// 377 SET MARGIN TO n: the printer's left offset follows _PLOFFSET.
void SetMarginHandler() {
  int n;
  if (PopSettingNumber(0, 254, n)) {
    CVar* offset = SystemVarCell(kSysPLOffset);
    const int old = offset->ToLong();
    MoveLeftOffset(n - old);
    offset->SetInt(n);
    Set().margin = n;
  }
  EndSetCommand();
}

// 378 SET MARK TO c.
void SetMarkHandler() {
  std::u16string text;
  if (PopSettingText(text) && !text.empty()) Set().dateSeparator = text[0];
  EndSetCommand();
}

// 418 SET MARK TO: the locale's date separator, else the date format's.
void ResetMarkHandler() {
  const std::u16string mark = LocaleText(LOCALE_SDATE);
  Set().dateSeparator = mark.empty() ? DateFormatInfo(Set().dateFormat).separator : mark[0];
  EndSetCommand();
}

// 380 SET MEMOWIDTH TO n.
void SetMemoWidthHandler() {
  int n;
  if (PopSettingNumber(8, 255, n)) Set().memoWidth = n;
  EndSetCommand();
}

void ResetMemoWidthHandler() {
  Set().memoWidth = 50;
  EndSetCommand();
}

// 381 SET MESSAGE TO text: kept and shown in the status bar.
void SetMessageHandler() {
  std::u16string text;
  if (PopSettingText(text)) {
    Set().message = text.substr(0, kMessageLength);
    GetOutputDevices().SetStatusText(Set().message);
  }
  EndSetCommand();
}

void ResetMessageHandler() {
  Set().message.clear();
  GetOutputDevices().SetStatusText(u"");
  EndSetCommand();
}

// 383 SET ERROR TO prefix [, suffix]: a missing or null suffix is empty.
void SetErrorHandler() {
  if (!HasSettingOperand()) return EndSetCommand();
  std::u16string suffix, prefix;
  const bool suffixIsText = Regs.sp->type == kTypeString || Regs.sp->type == kTypeStringObject;
  if (suffixIsText) {
    PopSettingText(suffix);
  } else {
    VmDrop();
  }
  if (PopSettingText(prefix)) {
    Set().errorPrefix = prefix.substr(0, kErrorTextLength);
    Set().errorSuffix = suffix.substr(0, kErrorTextLength);
  }
  EndSetCommand();
}

void ResetErrorHandler() {
  Set().errorPrefix = std::u16string(ResourceString(30050));
  Set().errorSuffix.clear();
  EndSetCommand();
}

// 385 SET PATH TO text: quotes must pair up.
void SetPathHandler() {
  std::u16string text;
  if (!PopSettingText(text)) return EndSetCommand();
  char16_t open = 0;
  for (char16_t c : text) {
    if (open) {
      if (c == open) open = 0;
    } else if (c == u'"' || c == u'\'') {
      open = c;
    }
  }
  if (open) {
    RaiseErrorArg(63, text);
    return EndSetCommand();
  }
  size_t first = text.find_first_not_of(u' ');
  size_t last = text.find_last_not_of(u' ');
  text = first == text.npos ? std::u16string() : text.substr(first, last - first + 1);
  Set().path = text.substr(0, kPathLength);
  EndSetCommand();
}

void ResetPathHandler() {
  Set().path.clear();
  EndSetCommand();
}

// 386 SET POINT TO c.
void SetPointHandler() {
  std::u16string text;
  if (!PopSettingText(text)) return EndSetCommand();
  if (text.empty() || IsAlphaChar(text[0]) || IsDigit(text[0]) || text[0] == u' ')
    RaiseError(192);
  else
    Set().point = text[0];
  EndSetCommand();
}

void ResetPointHandler() {
  const std::u16string point = LocaleText(LOCALE_SDECIMAL);
  Set().point = point.empty() ? u'.' : point[0];
  EndSetCommand();
}

// 390 SET PCOL TO n and 393 SET PROW TO n: the printing position variables.
void SetPrinterColumnHandler() {
  int n;
  if (PopSettingNumber(0, 32767, n)) SystemVarCell(kSysPColNo)->SetInt(n);
  EndSetCommand();
}

void SetPrinterRowHandler() {
  int n;
  if (PopSettingNumber(0, 32767, n)) {
    if (n >= SystemVarCell(kSysPLength)->ToLong())
      RaiseError(192);
    else
      SystemVarCell(kSysPLineNo)->SetInt(n);
  }
  EndSetCommand();
}

// 398 SET SEPARATOR TO c; an empty text restores the locale's.
void ResetSeparatorHandler() {
  const std::u16string separator = LocaleText(LOCALE_STHOUSAND);
  Set().separator = separator.empty() ? u',' : separator[0];
  EndSetCommand();
}

void SetSeparatorHandler() {
  std::u16string text;
  if (!PopSettingText(text)) return EndSetCommand();
  if (text.empty()) return ResetSeparatorHandler();
  if (IsAlphaChar(text[0]) || IsDigit(text[0]))
    RaiseError(192);
  else
    Set().separator = text[0];
  EndSetCommand();
}

// 402 SET TYPEAHEAD TO n: the queue is resized, the limit kept as twice
// the number of keys.
void SetTypeAheadHandler() {
  int n;
  if (PopSettingNumber(0, 1600, n)) {
    SetTypeAheadLimit(static_cast<size_t>(n));
    Set().typeAhead = 2 * n;
  }
  EndSetCommand();
}

// 358 type, line: SET DBTYPE.
void SetDbTypeHandler() {
  const int type = OperandWord(1);
  if (type <= kDbTypeCantrix) Set().dbType = type;
  EndSetCommand();
}

void ClearTopic() {
  Set().topic.clear();
  Set().topicExpression.clear();
  Set().topicText.clear();
  Set().topicCode.clear();
  Set().topicWorkArea = -1;
}

// Raises the error a nested run left pending; false when there is none.
bool RaisePendingError() {
  const unsigned n = PendingErrorNumber();
  if (!n) return false;
  RaiseErrorArg(n, Errors().sharedArgument);
  return true;
}

// 401 SET TOPIC TO expression: below, the expression's text; on top, the
// expression as inline code, or its text again when it held a macro.
void SetTopicHandler() {
  ClearTopic();
  if (!HasSettingOperand()) return EndSetCommand();
  const CVar top = *Regs.sp;
  std::u16string text;
  const bool isText = top.type == kTypeString;
  if (isText) text.assign(top.View());
  VmDrop();
  std::u16string source;
  PopSettingText(source);
  CVar result{};
  result.type = kTypeNull;
  std::vector<uint8_t> code;
  std::u16string expressionText;
  if (isText) {
    const size_t start = text.find_first_not_of(u' ');
    if (start == text.npos) return EndSetCommand();  // an empty text sets no topic
    expressionText = text.substr(start);
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* value = EvaluateExpressionText(std::u16string_view(text).substr(start), buffer.data());
    if (!value) {
      RaisePendingError();
      return EndSetCommand();
    }
    result.CopyValueFrom(*value);
    if (result.type == kTypeString) text.assign(result.View());
    // The result cell above the stack top held the value's reference.
    value->Release();
    value->type = kTypeFree;
  } else if (top.type == kTypeFree && top.w[0]) {
    // The expression's code is kept to give the topic again at help time.
    std::vector<uint8_t> buffer(kNestedBufferSize);
    const CodeSnippet s =
        ExtractCodeSnippet(buffer.data(), reinterpret_cast<const uint16_t*>(top.w[0]), OP_END_OF_NESTED_CODE);
    code.assign(buffer.begin(), buffer.begin() + s.codeLength);
    code.insert(code.end(), buffer.end() - s.literalSize, buffer.end());
    CVar* mark = Regs.sp;
    RunNested(reinterpret_cast<const uint16_t*>(top.w[0]));
    if (RaisePendingError()) return EndSetCommand();
    if (Regs.sp < mark) {
      result.CopyValueFrom(*Regs.sp);
      if (result.type == kTypeString) text.assign(result.View());
      while (Regs.sp < mark) VmDrop();
    }
  }
  if (result.type != kTypeString) {
    RaiseErrorArg(163, u"TOPIC");
    return EndSetCommand();
  }
  Set().topic = text;
  Set().topicExpression = source;
  Set().topicText = std::move(expressionText);
  Set().topicCode = std::move(code);
  Set().topicWorkArea = WorkAreas().SelectedWorkArea();
  EndSetCommand();
}

void ResetTopicHandler() {
  ClearTopic();
  EndSetCommand();
}

}  // namespace

void ApplyDefaultDrive(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(text.begin());
  // The operand is bare text: a quoted name arrives with its quotes.
  if (text.size() >= 2 && (text[0] == u'"' || text[0] == u'\'') && text.back() == text[0])
    text = text.substr(1, text.size() - 2);
  if (text.size() == 1) text += u':';
  std::u16string root;
  if (text.size() >= 2 && IsAlphaChar(text[0]) && text[1] == u':' && text[0] < 128)
    root = std::u16string{static_cast<char16_t>(text[0] & ~0x20), u':'};
  else if (!text.empty() && (text[0] == u'\\' || text[0] == u'/'))
    root = u"\\";
  if (root.empty()) return RaiseErrorArg(211, text);
  // A drive that does not exist gives the folder of the start.
  if (root.size() == 2 && !(GetLogicalDrives() & (1u << (root[0] - u'A')))) root.clear();
  Set().defaultFolder = root;
}

void RegisterSetValueHandlers() {
  RegisterFunctionKeyHandlers();
  RegisterOpcodeHandler(OP_SET_TOPIC_TO, SetTopicHandler);
  RegisterOpcodeHandler(OP_SET_TOPIC_TO_NONE, ResetTopicHandler);
  RegisterOpcodeHandler(OP_SET_BELL_TO, SetBellHandler);
  RegisterOpcodeHandler(OP_SET_BELL_TO_NONE, ResetBellHandler);
  RegisterOpcodeHandler(OP_SET_BLOCKSIZE_TO, SetBlockSizeHandler);
  RegisterOpcodeHandler(OP_SET_IBLOCK_TO, StoreNumberHandler<1, 63, &SetState::indexBlockSize>);
  RegisterOpcodeHandler(OP_SET_MBLOCK_TO, StoreNumberHandler<1, 511, &SetState::memoBlockSize>);
  RegisterOpcodeHandler(OP_SET_CURRENCY_TO, SetCurrencyHandler);
  RegisterOpcodeHandler(OP_SET_CURRENCY_TO_NONE, ResetCurrencyHandler);
  RegisterOpcodeHandler(OP_SET_DATE, SetDateFormatHandler);
  RegisterOpcodeHandler(OP_SET_DATE_TO, SetDateToHandler);
  RegisterOpcodeHandler(OP_SET_TIME_TO, SetTimeHandler);
  RegisterOpcodeHandler(OP_SET_DBTYPE_TO, SetDbTypeHandler);
  RegisterOpcodeHandler(OP_SET_DECIMALS_TO, StoreNumberHandler<0, 18, &SetState::decimals>);
  RegisterOpcodeHandler(OP_SET_DECIMALS_TO_NONE, ResetDecimalsHandler);
  RegisterOpcodeHandler(OP_SET_DEFAULT_TO, SetDefaultHandler);
  RegisterOpcodeHandler(OP_SET_DEFAULT_TO_NONE, ResetDefaultHandler);
  RegisterOpcodeHandler(OP_SET_DELIMITERS_TO, SetDelimitersHandler);
  RegisterOpcodeHandler(OP_SET_DELIMITERS_TO_NONE, ResetDelimitersHandler);
  RegisterOpcodeHandler(OP_SET_EDITOR_TO, SetEditorHandler);
  RegisterOpcodeHandler(OP_SET_EDITOR_TO_NONE, ResetEditorHandler);
  RegisterOpcodeHandler(OP_SET_EPOCH_TO, SetEpochHandler);
  RegisterOpcodeHandler(OP_SET_HELP_TO, SetHelpHandler);
  RegisterOpcodeHandler(OP_SET_HELP_TO_NONE, ResetHelpHandler);
  RegisterOpcodeHandler(OP_SET_MARGIN_TO, SetMarginHandler);
  RegisterOpcodeHandler(OP_SET_MARK_TO, SetMarkHandler);
  RegisterOpcodeHandler(OP_SET_MARK_TO_NONE, ResetMarkHandler);
  RegisterOpcodeHandler(OP_SET_MEMOWIDTH_TO, SetMemoWidthHandler);
  RegisterOpcodeHandler(OP_SET_MEMOWIDTH_TO_NONE, ResetMemoWidthHandler);
  RegisterOpcodeHandler(OP_SET_MESSAGE_TO, SetMessageHandler);
  RegisterOpcodeHandler(OP_SET_MESSAGE_TO_NONE, ResetMessageHandler);
  RegisterOpcodeHandler(OP_SET_ODOMETER_TO, StoreNumberHandler<1, 32767, &SetState::odometer>);
  RegisterOpcodeHandler(OP_SET_ODOMETER_TO_NONE, ResetNumberHandler<100, &SetState::odometer>);
  RegisterOpcodeHandler(OP_SET_ERROR_TO, SetErrorHandler);
  RegisterOpcodeHandler(OP_SET_ERROR_TO_NONE, ResetErrorHandler);
  RegisterOpcodeHandler(OP_SET_PATH_TO, SetPathHandler);
  RegisterOpcodeHandler(OP_SET_PATH_TO_NONE, ResetPathHandler);
  RegisterOpcodeHandler(OP_SET_POINT_TO, SetPointHandler);
  RegisterOpcodeHandler(OP_SET_POINT_TO_NONE, ResetPointHandler);
  RegisterOpcodeHandler(OP_SET_PRECISION_TO, StoreNumberHandler<10, 20, &SetState::precision>);
  RegisterOpcodeHandler(OP_SET_PRECISION_TO_NONE, ResetNumberHandler<10, &SetState::precision>);
  RegisterOpcodeHandler(OP_SET_PCOL_TO, SetPrinterColumnHandler);
  RegisterOpcodeHandler(OP_SET_PROW_TO, SetPrinterRowHandler);
  RegisterOpcodeHandler(OP_SET_REFRESH_TO, StoreNumberHandler<0, 3600, &SetState::refresh>);
  RegisterOpcodeHandler(OP_SET_REFRESH_TO_NONE, ResetNumberHandler<0, &SetState::refresh>);
  RegisterOpcodeHandler(OP_SET_REPROCESS_TO, StoreNumberHandler<-1, 32000, &SetState::reprocess>);
  RegisterOpcodeHandler(OP_SET_SEPARATOR_TO, SetSeparatorHandler);
  RegisterOpcodeHandler(OP_SET_SEPARATOR_TO_NONE, ResetSeparatorHandler);
  RegisterOpcodeHandler(OP_SET_TYPEAHEAD_TO, SetTypeAheadHandler);
  RegisterOpcodeHandler(OP_SET_FEPTYPE_TO, StoreNumberHandler<0, 10, &SetState::fepType>);
  RegisterOpcodeHandler(OP_SET_FEPTYPE_TO_NONE, ResetNumberHandler<0, &SetState::fepType>);
}

}  // namespace vorn
