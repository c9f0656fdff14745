/*
 * Runs one SQL text on an engine database, with the program's values as its parameters. Host
 * expressions are collected from the text and evaluated first; then a statement is allocated, its
 * locale opened, the text prepared, the values bound and the statement executed. The locale comes
 * from the statement's language driver and translates both the text and the string values. Any
 * engine error is raised, and the statement and values are released on the way out. A separate
 * function reads date texts more strictly than the program does.
 */
#include "data/engine/sql_run.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/objects/query_object.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/objects/date_text.h"
#include "vxe/sql.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

// Raised when a value's type has no parameter form in BindSqlParams.
constexpr unsigned kErrorParameterType = 188;
// Raised when the statement names no language driver, as no text can be translated for it.
constexpr unsigned kErrorNoDatabase = 241;

}  // namespace

namespace {

// The digit groups of a date text, in their order.
std::vector<std::u16string> DigitGroups(std::u16string_view text) {
  // Any character but a digit ends a group: "12/05/2024" gives 12, 05 and 2024, with leading zeros
  // kept.
  std::vector<std::u16string> groups;
  bool inGroup = false;
  for (char16_t c : text) {
    const bool digit = c >= u'0' && c <= u'9';
    if (digit && !inGroup) groups.emplace_back();
    if (digit) groups.back() += c;
    inGroup = digit;
  }
  return groups;
}

}  // namespace

bool ProgramDateOfText(const std::string& text, vxe::EngineDate& date) {
  // A date text has digits and marks alone: the engine set reads as it stands.
  const std::u16string wide(text.begin(), text.end());
  const int32_t day = TextToDate(wide.c_str());
  // The date is written only on success; every false leaves the caller's value as it was.
  if (day == kBlankDate) return false;
  // The program's reading carries a day or a month past its end into the
  // next (13/45 is a date there); a statement takes only the date the text
  // names: its numbers must be those of the date it reads as.
  const std::vector<std::u16string> given = DigitGroups(wide), shown = DigitGroups(DateToText(day));
  if (given.size() != 3 || shown.size() != 3) return false;
  // Nine digits always fit a long, even one of 32 bits, so the conversions below cannot overflow.
  for (const std::u16string& g : given)
    if (g.size() > 9) return false;
  for (size_t i = 0; i < 3; ++i) {
    const long a = std::stol(std::string(given[i].begin(), given[i].end()));
    const long b = std::stol(std::string(shown[i].begin(), shown[i].end()));
    // A year may be written with two digits on either side: 24 against 2024 differs, but both
    // leave 24 after division by 100, so the text is taken.
    const bool shortYear = given[i].size() <= 2 || shown[i].size() <= 2;
    if (a != b && !(shortYear && a % 100 == b % 100)) return false;
  }
  date = vxe::DateOfJulianDay(day);
  return true;
}

// The list of values must be as long as the list of names; each result goes to the place of its
// name.
void EvaluateHostValues(const std::vector<std::u16string>& names, std::vector<CVar>& values) {
  std::vector<uint8_t> buffer(kNestedBufferSize, 0);
  for (size_t i = 0; i < names.size(); ++i) {
    CVar* value = EvaluateExpressionText(names[i], buffer.data());
    // An expression can fail with no value or with an error pending beside one; a value that did
    // come is released in both cases.
    if (!value || PendingErrorNumber()) {
      if (value) value->Release();
      // Argument and number are copied before the pending error is cleared, then raised as a new
      // error; 69 stands in when no number was pending.
      const std::u16string argument = Errors().sharedArgument;
      const unsigned number = PendingErrorNumber();
      Errors().current = 0;
      RaiseErrorArg(number ? number : 69, std::u16string_view(argument));
    }
    // The popped result holds its reference: the copy takes it over.
    values[i].MakeOwnedCopy(*value);
    value->Release();
    // A field reference is replaced by the field's value, because binding chooses by plain value
    // types.
    if (values[i].IsField()) FieldCellToValue(values[i]);
  }
}

void OpenStatementLocale(vxe::StatementHandle statement, EngineLocale& locale) {
  vxe::PropValue driver = std::string();
  if (const Result r = vxe::GetStatementProp(statement, vxe::kStmtLanguageDriver, driver)) EngineCheck(r, true);
  const std::string* name = std::get_if<std::string>(&driver);
  if (!name || name->empty()) RaiseError(kErrorNoDatabase);
  if (const Result r = locale.Open(*name)) EngineCheck(r, true);
}

std::string StatementText(const EngineLocale& locale, std::u16string_view wide) {
  std::string narrow;
  if (const Result r = locale.ToEngine(wide, narrow)) EngineCheck(r, true);
  return narrow;
}

// Works in two passes: the first describes each parameter and adds up the record's size, the
// second writes values and null indicators into the record.
void BindSqlParams(vxe::DatabaseHandle, vxe::StatementHandle statement, const std::vector<CVar>& values) {
  EngineLocale locale;
  bool localeOpen = false;
  // The layout first: a 32-bit null indicator after each value.
  uint16_t offset = 0;
  std::vector<vxe::ParamDesc> descs(values.size());
  // Holds the translated text of each string parameter. Addresses are taken only in the second
  // pass, when the list no longer grows, since growing could move the texts.
  std::vector<std::string> longTexts;
  for (size_t i = 0; i < values.size(); ++i) {
    const CVar& value = values[i];
    vxe::ParamDesc& d = descs[i];
    d.number = static_cast<uint16_t>(i + 1);
    switch (value.type) {
      case kTypeInteger: case kTypeNullInteger: d.type = vxe::kParamInt32; d.length = 4; break;
      case kTypeNumber: case kTypeNullNumber: d.type = vxe::kParamDouble; d.length = 8; break;
      case kTypeLogical: case kTypeNullLogical: d.type = vxe::kParamLogical; d.length = 4; break;
      case kTypeDate: case kTypeNullDate: d.type = vxe::kParamDate; d.length = 4; break;
      case kTypeTime: case kTypeNullTime: d.type = vxe::kParamTime; d.length = 4; break;
      case kTypeDateTime: case kTypeDateObject: case kTypeNullDateTime:
        d.type = vxe::kParamTimeStamp;
        d.length = 8;
        break;
      case kTypeString: case kTypeStringObject: case kTypeNullString: {
        d.type = vxe::kParamString;
        std::string text;
        // A null string keeps an empty text and needs no locale. Others lose their trailing blanks
        // before translation.
        if (value.type != kTypeNullString) {
          std::u16string wide(value.View());
          while (!wide.empty() && wide.back() == u' ') wide.pop_back();
          // Opened at the first string that needs it, so a statement with only numbers or dates
          // never asks for the driver.
          if (!localeOpen) OpenStatementLocale(statement, locale);
          localeOpen = true;
          text = StatementText(locale, wide);
        }
        d.width = static_cast<uint16_t>(std::min<size_t>(text.size(), 0xFFFF));
        // Up to 255 bytes with the terminator in the record; longer texts by address.
        d.length = text.size() <= 255 ? static_cast<uint16_t>(text.size() + 1) : vxe::kLongTextSlot;
        // Null strings are stored too: the second pass counts through this list by string
        // parameter and would otherwise take the wrong text.
        longTexts.push_back(std::move(text));
        break;
      }
      default: RaiseError(kErrorParameterType);
    }
    d.offset = offset;
    // One byte stays free before the indicator. An integer at 0 has its indicator at 5 and the
    // next value starts at 9; a 10-byte text there has length 11, its indicator at 21 and the next
    // value at 25.
    d.nullOffset = static_cast<uint16_t>(offset + d.length + 1);
    offset = static_cast<uint16_t>(offset + d.length + 5);
  }
  // Filled with zeros, so the place of a null value holds zeros under its indicator.
  std::vector<uint8_t> record(offset, 0);
  size_t text = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const CVar& value = values[i];
    const vxe::ParamDesc& d = descs[i];
    // Relies on the null types standing together in the type numbering; a new one must be placed
    // inside this range.
    const bool null = value.type >= kTypeNullInteger && value.type <= kTypeNullDateTime;
    const int32_t indicator = null ? -1 : 1;
    // Copied bytewise because the offsets are not aligned, as 5 in the layout above shows.
    std::memcpy(record.data() + d.nullOffset, &indicator, 4);
    uint8_t* at = record.data() + d.offset;
    if (d.type == vxe::kParamString) {
      // The index moves on before the null test, which keeps it in step with the list.
      const std::string& t = longTexts[text++];
      if (null) continue;
      if (d.length == vxe::kLongTextSlot) {
        const char* address = t.c_str();
        std::memcpy(at, &address, sizeof address);
      } else {
        std::memcpy(at, t.c_str(), t.size() + 1);
      }
      continue;
    }
    if (null) continue;
    switch (d.type) {
      case vxe::kParamInt32: case vxe::kParamLogical: case vxe::kParamTime: {
        // Any nonzero logical is written as 1.
        const int32_t v = value.type == kTypeLogical ? (value.Int() ? 1 : 0) : value.Int();
        std::memcpy(at, &v, 4);
        break;
      }
      case vxe::kParamDouble: {
        const double v = value.Num();
        std::memcpy(at, &v, 8);
        break;
      }
      case vxe::kParamDate: {
        // The program's Julian day is turned into the engine's own day count.
        const int32_t v = vxe::DateOfJulianDay(value.Int()).days;
        std::memcpy(at, &v, 4);
        break;
      }
      case vxe::kParamTimeStamp: {
        vxe::EngineTimeStamp stamp;
        // Only a datetime has its time of day in the second word; a date object is bound with time
        // 0.
        vxe::TimeStampEncode(vxe::DateOfJulianDay(value.Int()), value.type == kTypeDateTime ? value.Word(1) : 0,
                             stamp);
        std::memcpy(at, &stamp.ms, 8);
        break;
      }
      default: break;
    }
  }
  const Result r = vxe::BindParams(statement, static_cast<uint16_t>(values.size()),
                                   descs.data(), record.data());
  if (r) EngineCheck(r, true);
}

void RunSqlText(vxe::DatabaseHandle db, std::u16string_view text, vxe::CursorHandle* answer, bool live,
                bool hostValues) {
  // Cleared first, so an error raised below leaves the caller no old cursor handle.
  if (answer) *answer = 0;
  std::u16string working(text);
  std::vector<std::u16string> names;
  // Without host values the names stay empty, and the text runs as it was given.
  if (hostValues) ScanQueryParameters(working, names);
  std::vector<CVar> values(names.size());
  ReleasedValues release{values};
  // All values are made empty before any is evaluated, so the release is valid for the whole list
  // even if evaluation stops halfway.
  for (CVar& v : values) v.MakeEmpty();
  // Done before a statement exists, so a failing expression leaves nothing to free in the engine.
  EvaluateHostValues(names, values);
  vxe::StatementHandle statement = 0;
  if (const Result r = vxe::AllocStatement(db, vxe::kQueryLanguageSql, statement)) EngineCheck(r, true);
  // Frees the statement at the end and on any raise after this point.
  struct Free {
    vxe::StatementHandle& h;
    ~Free() {
      if (h) vxe::FreeStatement(h);
    }
  } free{statement};
  EngineLocale locale;
  OpenStatementLocale(statement, locale);
  Result r = live ? vxe::SetStatementProp(statement, vxe::kStmtAnswerKind, vxe::PropValue{1}) : 0;
  // Skipped when the live setting was refused, so that refusal is the error raised.
  if (r == 0) r = vxe::Prepare(statement, StatementText(locale, working));
  if (r) EngineCheck(r, true);
  // Binding belongs between preparing and executing, and is left out when there are no parameters.
  if (!values.empty()) BindSqlParams(db, statement, values);
  r = vxe::Execute(statement, answer);
  if (r) EngineCheck(r, true);
}

}  // namespace vorn::data
