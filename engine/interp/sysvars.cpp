/*
 * Creates the 30 system memory variables, checks values assigned to them, and keeps the printer
 * settings, tab stops and left offset that go with them. InitSystemMemoryVariables builds the
 * cells, and the other functions reach them through `cells`. CheckSystemVarValue runs before an
 * assignment: it throws to refuse, answers true with a corrected value, or answers false to let
 * the source through. Side effects such as telling the printer happen inside that check, while the
 * cell still has its old value. Print forms take another path: LoadPrintFormRecord tests the
 * fields itself and writes cells and settings directly.
 */
#include "engine/interp/sysvars.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvar_check.h"
#include "engine/interp/value.h"
#include "platform/char_services.h"

namespace vorn {
namespace {

// The variables in the order of their numbers (and name ids).
constexpr const char16_t* kNames[kSystemVarCount] = {
    u"_APP",       u"_TZWINHOME", u"_ALIGNMENT",    u"_BOX",     u"_CUROBJ",   //  0- 4
    u"_INDENT",    u"_LMARGIN",   u"_PADVANCE",     u"_PAGENO",  u"_PBPAGE",   //  5- 9
    u"_PCOLNO",    u"_PCOPIES",   u"_PDRIVER",      u"_PECODE",  u"_PEJECT",   // 10-14
    u"_PEPAGE",    u"_PFORM",     u"_PLENGTH",      u"_PLINENO", u"_PLOFFSET", // 15-19
    u"_PORIENTATION", u"_PPITCH", u"_PQUALITY",     u"_PSCODE",  u"_PSPACING", // 20-24
    u"_PWAIT",     u"_RMARGIN",   u"_TABS",         u"_UPDATED", u"_WRAP",     // 25-29
};

// Keyword lists of the keyword variables; the canonical texts are these.
constexpr const char16_t* kAlignments[] = {u"LEFT", u"CENTER", u"RIGHT"};
constexpr const char16_t* kAdvances[] = {u"FORMFEED", u"LINEFEEDS"};
// The order differs from the eject codes of a print form record, which has its own list in
// LoadPrintFormRecord.
constexpr const char16_t* kEjects[] = {u"BEFORE", u"AFTER", u"BOTH", u"NONE"};
constexpr const char16_t* kOrientations[] = {u"DEFAULT", u"PORTRAIT", u"LANDSCAPE"};  // index
// The position is the pitch number kept in printerState, and 0 to 2 are also the pitch codes of a
// print form record.
constexpr const char16_t* kPitches[] = {u"PICA", u"ELITE", u"CONDENSED", u"DEFAULT"};   // index

// Null until InitSystemMemoryVariables has run; NumberOf then reads 0 and PutInt does nothing.
CVar* cells[kSystemVarCount] = {};
// One entry more than the largest number of stops, for the 255 that ParseTabStops writes after the
// last one.
double tabs[kMaxTabStops + 1];
bool tabsSet = false;
// 3 is DEFAULT in kPitches, matching the first text of _PPITCH.
int pitchIndex = 3;
int leftOffset = 0;
PrinterSettings printerState;

// The lookup in force until another is set: it takes the name as given and reports success. A
// lookup has to fill printerState as well as `name`, since the callers store only the variable's
// text.
bool AcceptAnyDriver(std::u16string_view driver, std::u16string* name) {
  name->assign(driver);
  printerState.driver = driver;
  printerState.name = *name;
  return true;
}
PrinterDriverLookup lookupDriver = AcceptAnyDriver;

// A printing variable's new value reaches the printer's settings and is
// announced to the open printer, which may refuse it in the middle of a page
// (249, 250): the settings are then put back and the error passes on.
template <typename Change>
void AnnouncePrinterChange(Change change) {
  // The whole structure is copied before the change, so the handler below can undo it whichever
  // member `change` touches.
  const PrinterSettings kept = printerState;
  change();
  try {
    AnnouncePrinterSettings();
  } catch (...) {
    printerState = kept;
    // Passing the error on also keeps the caller from storing the refused value in the variable.
    throw;
  }
}

void DefaultTabs() {
  for (int i = 0; i < 32; ++i) tabs[i] = 8.0 * (i + 1);
  tabs[32] = 255;
  tabsSet = true;
}

// Being noreturn, it may end a function or a case that would otherwise need a return or a break.
[[noreturn]] void Reject() {
  ThrowRuntimeError(192);
}

double NumberOf(unsigned n) { return cells[n] ? AsCVar(cells[n])->ToDouble() : 0; }
void PutInt(unsigned n, int32_t v) {
  if (cells[n]) cells[n]->SetInt(v);
}

// A numeric value as a double, or rejection.
double RequireNumber(const VarType& v) {
  if (!v.Is(kFlagNumeric)) Reject();
  return AsCVar(&v)->ToDouble();
}

int32_t RequireInteger(const VarType& v, int32_t low, int32_t high) {
  // Truncation comes before the range test: with low = 1, 0.9 becomes 0 and is refused, while
  // 32767.9 passes a high of 32767.
  const double d = std::trunc(RequireNumber(v));
  // Written as a negated "in range" so that a NaN, for which comparisons are false, is refused
  // too.
  if (!(d >= low && d <= high)) Reject();
  return static_cast<int32_t>(d);
}

void RequireLogical(const VarType& v) {
  if (!v.Is(kFlagLogical)) Reject();
}

void RequireCharacter(const VarType& v) {
  if (!v.Is(kFlagCharacter)) Reject();
}

std::u16string TextOf(const VarType& v) {
  // String cells are read by their stored length and may have no text pointer, which counts as
  // empty; other types go through AsString and end at the first 0.
  if (v.type == kTypeString || v.type == kTypeNullString || v.type == kTypeNull) {
    return std::u16string(v.Text() ? v.View() : std::u16string_view());
  }
  const char16_t* s = AsCVar(&v)->AsString();
  return s ? std::u16string(s) : std::u16string();
}

// The index of the keyword the value names, or rejection.
template <size_t N>
int RequireKeyword(const VarType& v, const char16_t* const (&list)[N]) {
  RequireCharacter(v);
  const std::u16string word = NormalizeKeyword(v);
  for (size_t i = 0; i < N; ++i) {
    // The whole word has to match: " center " is normalized to CENTER and accepted, while "CENT"
    // is refused.
    if (word == list[i]) return static_cast<int>(i);
  }
  Reject();
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (CharToUpper(a[i]) != CharToUpper(b[i])) return false;
  }
  return true;
}

std::u16string Trimmed(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return std::u16string(s.substr(b, e - b));
}

std::u16string Upper(std::u16string s) {
  StrUpperN(s.data(), s.size());
  return s;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    // Joins a surrogate pair into one code point and steps over its second half. D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F 98 80. A half without its
    // partner goes through the three-byte branch.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A narrow text of a fixed-size field: up to its 0 byte, never past the field.
std::u16string FieldText(const uint8_t* field, size_t width) {
  std::u16string s;
  for (size_t i = 0; i < width && field[i]; ++i) s += Cp1252ToWide(field[i]);
  return s;
}

// Low byte first whatever the host's byte order: the bytes 34 12 give 0x1234.
uint16_t Word16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Stand-in for the resolution of a print form file name: the name as given,
// with ".prf" when it has no extension, when such a file exists.
bool ResolvePrintFormName(const std::u16string& name, std::u16string* resolved) {
  std::u16string full = name;
  const size_t slash = full.find_last_of(u"\\/");
  const size_t dot = full.find_last_of(u'.');
  // A dot counts as an extension only after the last slash: "my.dir/form" becomes
  // "my.dir/form.prf", while "form.txt" stays as it is.
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) {
    full += u".prf";
  }
  std::error_code ec;
  // With an error code passed in, a failed file query answers false instead of throwing.
  if (!std::filesystem::is_regular_file(ToUtf8(full), ec)) return false;
  *resolved = full;
  return true;
}

void SetKeywordText(unsigned n, const char16_t* keyword) { SetSystemVarText(n, keyword); }

}  // namespace

void InitSystemMemoryVariables() {
  NameTable& t = TheNameTable();
  for (unsigned n = 0; n < kSystemVarCount; ++n) {
    const uint16_t id = NameTableInternSz(kNames[n]);
    if (id != n) {
      // The variables must own name ids 0-29: a name was interned first.
      RaiseErrorArg(192, std::u16string_view(kNames[n]));
      return;
    }
    CVar* cell = ValueCellBlock();
    switch (n) {
      case kSysApp: cell->SetType(kTypeNullObject); break;  // until SetAppObject
      case kSysHome: cell->SetString(u"\\TAZRAWIN\\"); break;
      case kSysAlignment: cell->SetString(u"LEFT"); break;
      case kSysBox: cell->SetLogical(1); break;
      case kSysCurObj: case kSysPageNo: case kSysPBPage: case kSysPCopies: case kSysPSpacing:
        cell->SetInt(1);
        break;
      case kSysPAdvance: cell->SetString(u"FORMFEED"); break;
      case kSysPEject: cell->SetString(u"BEFORE"); break;
      case kSysPEPage: cell->SetInt(32767); break;
      case kSysPLength: cell->SetInt(66); break;
      case kSysPOrientation: cell->SetString(u"PORTRAIT"); break;
      case kSysPPitch: cell->SetString(u"DEFAULT"); break;
      case kSysRMargin: cell->SetInt(79); break;
      case kSysPDriver: case kSysPECode: case kSysPForm: case kSysPSCode: case kSysTabs:
        cell->SetString(u"");
        break;
      case kSysPQuality: case kSysPWait: case kSysUpdated: case kSysWrap:
        cell->SetLogical(0);
        break;
      default: cell->SetInt(0); break;  // _INDENT, _LMARGIN, _PCOLNO, _PLINENO, _PLOFFSET
    }
    cell->flags &= static_cast<uint8_t>(~kCellWatched);
    // Stored one higher than the number, so _APP has 1 and _WRAP has 30, and 0 is left for cells
    // that are no system variable. Code that rewrites such a cell has to keep this mark.
    cell->sysvar = static_cast<uint8_t>(n + 1);
    cells[n] = cell;
    NameEntry* e = NameTableEntry(id);
    e->variable = cell;
    e->flags = kVarOrdinary | kVarSystem;
  }
  // The module's own state goes back to its first values together with the cells, so that the two
  // agree after a repeated call.
  pitchIndex = 3;
  leftOffset = 0;
  printerState = PrinterSettings{};
  DefaultTabs();
  // Interned after the loop above, since ids 0 to 29 belong to the system variables. Both start as
  // ordinary variables holding false.
  for (const char16_t* name : {u"THIS", u"FORM"}) {
    const uint16_t id = NameTableInternSz(name);
    CVar* cell = ValueCellBlock();
    cell->SetLogical(0);
    NameEntry* e = NameTableEntry(id);
    e->variable = cell;
    e->flags = kVarOrdinary;
  }
  // THIS and FORM are in the table by now, so these calls look up their ids; REPORT is given no
  // variable here.
  t.thisId = static_cast<int16_t>(NameTableInternSz(u"THIS"));
  t.formId = static_cast<int16_t>(NameTableInternSz(u"FORM"));
  t.reportId = static_cast<int16_t>(NameTableInternSz(u"REPORT"));
}

CVar* SystemVarCell(unsigned n) { return n < kSystemVarCount ? cells[n] : nullptr; }
const char16_t* SystemVarName(unsigned n) { return n < kSystemVarCount ? kNames[n] : nullptr; }

void SetAppObject(ISupports* app) {
  if (CVar* c = cells[kSysApp]) {
    // An assignment to _APP is refused by CheckSystemVarValue, so the object is put into the cell
    // directly. The variable's mark is saved around the release and the type change; with a null
    // `app` the cell stays a null object.
    const uint8_t keep = c->sysvar;
    c->Release();
    c->SetType(kTypeNullObject);
    if (app) c->SetObject(app);
    c->sysvar = keep;
  }
}

std::u16string NormalizeKeyword(const VarType& value) {
  const std::u16string text = TextOf(value);
  size_t b = 0;
  while (b < text.size() && text[b] == u' ') ++b;
  // The cut to 40 characters comes before trailing spaces are removed. A text of spaces leaves b
  // at its end, where substr gives an empty string.
  std::u16string s = text.substr(b, 40);
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return Upper(std::move(s));
}

bool CheckSystemVarValue(unsigned n, const VarType& v, CVar& replacement) {
  // Nulls are refused for the whole set of variables here, so the cases below deal with real
  // values.
  if (v.Is(kFlagNullKind)) Reject();
  // Keyword variables answer the canonical text (borrowed, static).
  auto keyword = [&](const char16_t* text) {
    // The text is borrowed without a copy, which works because the keyword lists live as long as
    // the program.
    replacement.SetStringRef(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
    return true;
  };
  // Integer variables given a number answer the truncated integer.
  auto integer = [&](int32_t value) {
    // An integer source already equals its truncated value and passes unchanged; a number such as
    // 2.7 is replaced by the integer 2.
    if (v.type == kTypeInteger) return false;
    replacement.SetInt(value);
    return true;
  };
  switch (n) {
    case kSysApp:
    // Both variables are read-only to assignments.
    case kSysHome: Reject();
    case kSysAlignment: return keyword(kAlignments[RequireKeyword(v, kAlignments)]);
    case kSysPAdvance: return keyword(kAdvances[RequireKeyword(v, kAdvances)]);
    case kSysPEject: return keyword(kEjects[RequireKeyword(v, kEjects)]);
    case kSysPOrientation: {
      const int i = RequireKeyword(v, kOrientations);
      AnnouncePrinterChange([i] { printerState.orientation = i; });
      return keyword(kOrientations[i]);
    }
    case kSysPPitch: {
      const int i = RequireKeyword(v, kPitches);
      AnnouncePrinterChange([i] { printerState.pitch = i; });
      // Set after the announcement, so a refusal by the printer leaves the old index in place.
      pitchIndex = i;
      return keyword(kPitches[i]);
    }
    case kSysBox: case kSysPWait: case kSysUpdated: case kSysWrap:
      RequireLogical(v);
      return false;
    case kSysPQuality: {
      RequireLogical(v);
      // LoadPrintFormRecord uses the same pair, 4 for true and 1 for false; keep the two in step.
      const int quality = AsCVar(&v)->ToLogical() ? 4 : 1;
      AnnouncePrinterChange([quality] { printerState.quality = quality; });
      return false;
    }
    case kSysCurObj: case kSysPageNo: case kSysPSpacing:
      return integer(RequireInteger(v, 1, n == kSysPSpacing ? 3 : 32767));
    case kSysPBPage: {
      const int32_t i = RequireInteger(v, 1, 32767);
      // The begin page may not pass the end page, and _PEPAGE has the opposite test. To go from
      // pages 1-5 to 10-20, a program must therefore set _PEPAGE first.
      if (i > NumberOf(kSysPEPage)) Reject();
      return integer(i);
    }
    case kSysPEPage: {
      const int32_t i = RequireInteger(v, 1, 32767);
      if (i < NumberOf(kSysPBPage)) Reject();
      return integer(i);
    }
    case kSysPCopies: {
      const int32_t i = RequireInteger(v, 1, 32767);
      AnnouncePrinterChange([i] { printerState.copies = i; });
      return integer(i);
    }
    case kSysIndent: {
      const double d = RequireNumber(v);
      const double sum = d + NumberOf(kSysLMargin);
      // The indent may be negative as long as the first line stays on the page: with a left margin
      // of 5, -5 is accepted and -6 refused. The sum must also stay below the right margin.
      if (!(sum >= 0 && sum < NumberOf(kSysRMargin))) Reject();
      return false;
    }
    case kSysLMargin: {
      const double d = RequireNumber(v);
      const double sum = NumberOf(kSysIndent) + d;
      if (!(d >= 0 && d <= 254) || !(sum >= 0 && sum < NumberOf(kSysRMargin))) Reject();
      return false;
    }
    case kSysRMargin: {
      // One less than the value is compared, which matches the strict "below the right margin"
      // tests of _INDENT and _LMARGIN. With a left margin of 10 and an indent of 5, 15 gives 14
      // and is refused, and 16 gives 15 and passes.
      const double d = RequireNumber(v) - 1;
      const double lm = NumberOf(kSysLMargin);
      if (!(d >= 0 && d <= 254) || d < lm || d < NumberOf(kSysIndent) + lm) Reject();
      return false;
    }
    case kSysPColNo: {
      const double d = RequireNumber(v);
      if (!(d >= 0 && d <= 255)) Reject();
      return false;
    }
    case kSysPLength: {
      const double d = RequireNumber(v);
      if (!(d >= 1 && d <= 32766)) Reject();
      if (NumberOf(kSysPLineNo) > d) {
        PutInt(kSysPageNo, static_cast<int32_t>(NumberOf(kSysPageNo)) + 1);
        PutInt(kSysPLineNo, 0);
      }
      AnnouncePrinterChange([d] { printerState.pageLength = static_cast<int>(d); });
      return false;
    }
    case kSysPLineNo: {
      const double d = RequireNumber(v);
      // Lines count from 0, so a page length of 66 allows values below 66.
      if (!(d >= 0 && d < NumberOf(kSysPLength))) Reject();
      return false;
    }
    case kSysPLOffset: {
      const double d = RequireNumber(v);
      if (!(d >= 0 && d <= 254)) Reject();
      // Passes the difference from the old value, which the cell still holds during the check:
      // going from 5 to 12 moves by 7. Both sides are truncated first, so the running offset stays
      // a whole number of columns.
      MoveLeftOffset(static_cast<int>(d) - static_cast<int>(NumberOf(kSysPLOffset)));
      return false;
    }
    case kSysPECode:
    case kSysPSCode:
      RequireCharacter(v);
      return false;
    case kSysPDriver: {
      RequireCharacter(v);
      std::u16string driver = Trimmed(TextOf(v));
      if (driver.empty()) Reject();
      if (EqualsNoCase(driver, u"ASCII") || EqualsNoCase(driver, u"ASCII.PR2")) driver = u"TTY";
      // The lookup selects the printer (and keeps the printer's state); its
      // answer is the variable's text.
      std::u16string printer;
      if (!lookupDriver(driver, &printer)) {
        RaiseErrorArg(189, std::u16string_view(driver));
        // Should RaiseErrorArg return, the assignment is still stopped here.
        Reject();
      }
      replacement.SetString(std::u16string_view(printer));
      return true;
    }
    case kSysPForm: {
      RequireCharacter(v);
      const std::u16string name = Trimmed(TextOf(v));
      // A blank name clears the variable without loading a form, so the settings of the previous
      // form stay in force.
      if (name.empty()) {
        replacement.SetString(u"");
        return true;
      }
      std::u16string resolved;
      if (!ResolvePrintFormName(name, &resolved)) {
        RaiseErrorArg(7, std::u16string_view(name));
        Reject();
      }
      // Loading sets many of the other variables as a side effect; _PFORM itself takes the
      // resolved name in upper case.
      if (!LoadPrintForm(resolved)) Reject();
      replacement.SetString(std::u16string_view(Upper(resolved)));
      return true;
    }
    case kSysTabs: {
      RequireCharacter(v);
      // On success the parser has already put the new stops in force, so the variable just takes
      // the text as written.
      if (ParseTabStops(TextOf(v))) Reject();
      return false;
    }
    default: Reject();
  }
}

void SetSystemVarText(unsigned n, std::u16string_view text) {
  CVar* c = SystemVarCell(n);
  if (!c) return;
  // Writes past CheckSystemVarValue, so the caller must pass a valid text. The variable's mark is
  // saved around SetString and put back.
  const uint8_t keep = c->sysvar;
  c->SetString(text);
  c->sysvar = keep;
}

void SetSystemVarLogical(unsigned n, bool b) {
  CVar* c = SystemVarCell(n);
  if (!c) return;
  CVar value;
  value.flags = 0;
  value.Init();
  value.SetLogical(b ? 1 : 0);
  // Goes through AssignValue instead of writing the cell directly as SetSystemVarText does.
  AssignValue(value, *c);
}

const double* TabStops() {
  // Gives the default stops to a caller that asks before they have been set.
  if (!tabsSet) DefaultTabs();
  return tabs;
}

// Reads numbers separated by commas, with spaces allowed around them, and answers 0 on success or
// 1 on an error. "5, 10.5, 300" gives the stops 5, 10.5 and 254, then the closing 255. A blank
// text brings back the defaults.
int ParseTabStops(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i == text.size()) {
    DefaultTabs();
    return 0;
  }
  // Stops are gathered here and copied after the whole text has passed, so a bad text leaves the
  // stops in force untouched.
  double stops[kMaxTabStops];
  int count = 0;
  // Below 0, so that a first stop of 0 counts as ascending.
  double previous = -1;
  for (;;) {
    // Also reached after a comma, so a text ending in one, such as "5,", is an error.
    if (i >= text.size() || !IsAsciiDigit(text[i])) return 1;
    double value = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) value = value * 10 + (text[i++] - u'0');
    if (i < text.size() && text[i] == u'.') {
      ++i;
      double scale = 0.1;
      while (i < text.size() && IsAsciiDigit(text[i])) {
        value += scale * (text[i++] - u'0');
        scale /= 10;
      }
    }
    if (value <= previous || count == kMaxTabStops) return 1;
    // Keeps the value as written, not the limited one, so the ascending test works on what the
    // user gave.
    previous = value;
    stops[count++] = value >= 255 ? 254 : value;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i == text.size()) break;
    if (text[i] != u',') return 1;
    ++i;
    while (i < text.size() && text[i] == u' ') ++i;
  }
  for (int k = 0; k < count; ++k) tabs[k] = stops[k];
  tabs[count] = 255;
  tabsSet = true;
  return 0;
}

int LoadPrintForm(std::u16string_view fileName) {
  const std::string path = ToUtf8(fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    RaiseFileNameError(FileErrorToRuntimeError(FileCause::FileNotFound, 2), fileName);
    return 0;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RaiseFileNameError(FileErrorToRuntimeError(FileCause::AccessDenied, 2), fileName);
    return 0;
  }
  uint8_t record[kPrintFormSize];
  in.read(reinterpret_cast<char*>(record), kPrintFormSize);
  // A shorter file is refused as invalid; bytes after the record are not read.
  if (in.gcount() != static_cast<std::streamsize>(kPrintFormSize)) {
    RaiseFileNameError(FileErrorToRuntimeError(FileCause::InvalidFile, 2), fileName);
    return 0;
  }
  return LoadPrintFormRecord(record);
}

// Print form record (698 bytes, little-endian):
//   0    1  kind (5: the driver name always applies)
//   86  82  printer driver name, narrow, 0-terminated within the field
//   168  1  pitch: 0 PICA, 1 ELITE, 2 CONDENSED, 3 keep
//   169  1  quality: 0 (_PQUALITY true), 1 (false), 2 keep
//   170  1  eject: 0 AFTER, 1 BEFORE, 2 BOTH, 3 NONE
//   171  1  wait: 1 true, 0 false
//   172  1  advance: 0 FORMFEED, 1 LINEFEEDS
//   173 255 start codes (_PSCODE), narrow, 0-terminated within the field
//   428 255 end codes (_PECODE), likewise
//   683  2  begin page    685 2 end page    687 2 page number
//   689  1  spacing - 1   690 2 copies      692 2 page length
//   694  2  left offset   696 2 left margin
int LoadPrintFormRecord(const uint8_t* r) {
  const std::u16string driver = FieldText(r + 86, 168 - 86);
  // The name ASCII is skipped unless the kind is 5, and an empty name is skipped for either,
  // leaving _PDRIVER as it was.
  if ((r[0] == 5 || !EqualsNoCase(driver, u"ASCII")) && !driver.empty()) {
    std::u16string printer;
    const std::u16string upper = Upper(driver);
    // An unknown driver is no error here, unlike in an assignment: the upper-case name becomes the
    // variable's text.
    SetSystemVarText(kSysPDriver, lookupDriver(upper, &printer) ? printer : upper);
  }
  // Fields are tested and stored one after another, and the first bad one ends the load with 0;
  // fields stored before it keep their new values.
  if (r[168] > 3) return 0;
  if (r[168] < 3) {
    pitchIndex = printerState.pitch = r[168];
    SetKeywordText(kSysPPitch, kPitches[r[168]]);
  }
  if (r[169] > 2) return 0;
  if (r[169] < 2) {
    if (CVar* c = cells[kSysPQuality]) c->SetLogical(r[169] == 0);
    printerState.quality = r[169] == 0 ? 4 : 1;
  }
  static constexpr const char16_t* kEjectByCode[] = {u"AFTER", u"BEFORE", u"BOTH", u"NONE"};
  if (r[170] > 3) return 0;
  SetKeywordText(kSysPEject, kEjectByCode[r[170]]);
  if (r[171] > 1) return 0;
  if (CVar* c = cells[kSysPWait]) c->SetLogical(r[171]);
  if (r[172] > 1) return 0;
  SetKeywordText(kSysPAdvance, kAdvances[r[172]]);
  const std::u16string start = FieldText(r + 173, 255);
  // 255 characters mean that the field had no 0 byte; such a text is passed over and the old codes
  // stay.
  if (start.size() < 255) SetSystemVarText(kSysPSCode, start);
  const std::u16string end = FieldText(r + 428, 255);
  if (end.size() < 255) SetSystemVarText(kSysPECode, end);

  auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
  const int begin = Word16(r + 683);
  if (!inRange(begin, 1, 32767)) return 0;
  PutInt(kSysPBPage, begin);
  const int last = Word16(r + 685);
  if (!inRange(last, 1, 32767) || last < begin) return 0;
  PutInt(kSysPEPage, last);
  const int page = Word16(r + 687);
  if (!inRange(page, 1, 32767)) return 0;
  PutInt(kSysPageNo, page);
  // The byte holds the spacing less one, so 0 to 2 stand for 1 to 3.
  const int spacing = r[689] + 1;
  if (!inRange(spacing, 1, 3)) return 0;
  PutInt(kSysPSpacing, spacing);
  const int copies = Word16(r + 690);
  if (!inRange(copies, 1, 32767)) return 0;
  PutInt(kSysPCopies, copies);
  printerState.copies = copies;
  const int length = Word16(r + 692);
  if (!inRange(length, 1, 32767)) return 0;
  // Used instead of PutInt because the page length in printerState and the current line have to
  // follow.
  SetPrinterPageLength(length);
  const int offset = Word16(r + 694);
  if (!inRange(offset, 0, 254)) return 0;
  // Must come before the cell is written: the move is measured from the old offset and would
  // otherwise be 0.
  MoveLeftOffset(offset - static_cast<int>(NumberOf(kSysPLOffset)));
  PutInt(kSysPLOffset, offset);
  const int margin = Word16(r + 696);
  // The record has no indent or right margin, so the margin is tested against the current values
  // of those variables.
  const double sum = NumberOf(kSysIndent) + margin;
  if (!inRange(margin, 0, 254) || !(sum >= 0 && sum < NumberOf(kSysRMargin))) return 0;
  PutInt(kSysLMargin, margin);
  return 1;
}

// Hands out the live settings: a change made through this reference takes effect without being
// announced.
PrinterSettings& ThePrinter() { return printerState; }

namespace {
PrinterChangeAnnouncer printerAnnouncer = nullptr;
}
void SetPrinterChangeAnnouncer(PrinterChangeAnnouncer announcer) { printerAnnouncer = announcer; }
void AnnouncePrinterSettings() {
  // Without an announcer nothing can refuse, and changes to the settings stand.
  if (printerAnnouncer) printerAnnouncer(1);
}

void SetPrinterPageLength(int length) {
  // A length out of range is ignored without an error. This function does not announce the change.
  if (length < 1 || length > 32767) return;
  if (NumberOf(kSysPLineNo) > length) {
    PutInt(kSysPageNo, static_cast<int32_t>(NumberOf(kSysPageNo)) + 1);
    PutInt(kSysPLineNo, 0);
  }
  PutInt(kSysPLength, length);
  printerState.pageLength = length;
}
PrinterDriverLookup SetPrinterDriverLookup(PrinterDriverLookup lookup) {
  // Answers the previous lookup so that a caller can put it back later; null selects
  // AcceptAnyDriver.
  return std::exchange(lookupDriver, lookup ? lookup : AcceptAnyDriver);
}
void MoveLeftOffset(int columns) { leftOffset += columns; }
int OutputLeftOffset() { return leftOffset; }

}  // namespace vorn
