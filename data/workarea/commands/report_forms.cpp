// REPORT FORM: a columnar report of the records of the selected work area
// (page headings, column headings, wrapped texts and memos, group and
// subgroup breaks with subtotals, grand totals) from a binary report file
// (its layout beside its reader, engine/interp/legacy_files.cpp), or a
// generated report program run with DO.
#include "data/workarea/commands/report_forms.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/workarea/commands/legacy_forms.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/memo_lines.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/legacy_files.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/output_files.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/number_text.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/statements.h"
#include "engine/services/output.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

// The buffer holds 501 characters but ReportPut refuses a text whose end would reach 501, so 500
// columns are usable. PlaceCharacterText cuts its texts to the same 500.
constexpr size_t kLineBufferSize = 501;
// The clause bits start above the low seven, which PrintReportFormFile hands to CScope as the
// scope bits of the same operand word. A new clause bit must stay clear of 0x7F.
constexpr unsigned kFlagPlain = 0x80, kFlagHeading = 0x100, kFlagNoEject = 0x200, kFlagSummary = 0x400,
                   kFlagToPrinter = 0x800, kFlagToFile = 0x1000, kFlagMore = 0x2000;
using ReportColumn = ReportFileColumn;

// One compiled expression: a column's content, the group or the subgroup.
struct ReportExpression {
  std::vector<uint8_t> code;
  CompiledText compiled;
  // The type the expression gave when CompileReportExpression first ran it. It decides the
  // alignment of the column heading and whether the column can be totalled.
  uint8_t type = 0;
};

// A running total of one column. `type` says which member counts: `integer` for kTypeInteger,
// `number` for kTypeNumber, and neither while it is still a null type, when the total prints as
// blanks. `column` is the index of the column it adds up.
struct TotalSlot {
  double number = 0;
  int32_t integer = 0;
  uint8_t type = kTypeNullInteger;
  int column = -1;
};

// All that one run of the report carries from line to line, on top of the parsed definition. The
// print routines share `line` as the one buffer under construction and `lineNo` as the count of
// lines written since the last page heading, so whatever writes a line must go through ReportPut
// to keep both right.
struct ReportState : ReportFileDefinition {
  bool noEjectBefore = false, plain = false, ejectAfter = false, headingGiven = false, paged = false;
  unsigned outputFlags = 0;
  bool firstPageStarted = false, plainHeadingDone = false, hasTotals = false;
  int pageNo = 1, lineNo = 0, lineUsed = 0;
  std::u16string line = std::u16string(kLineBufferSize, u' ');
  std::u16string heading;
  // In fixed order: one per column, then the group at index n, then the subgroup at n + 1, where n
  // is the number of columns.
  std::vector<ReportExpression> expressions;
  bool hasGroup = false, hasSubgroup = false;
  // These lists are built alike and filled side by side by AddToTotals; a level the report does
  // not have leaves its list empty.
  std::vector<TotalSlot> grand, groupTotals, subgroupTotals;
  std::u16string groupKey, subgroupKey;
};

// ---- text routines ----

std::u16string PoolText(const ReportState& s, int index) {
  std::u16string text;
  if (index >= 0) LocaleNarrowToWide(text, s.texts[static_cast<size_t>(index)]);
  return text;
}

// From start + width back towards start: the first blank, else start + width.
size_t FindWrapPoint(size_t start, size_t width, std::u16string_view text) {
  // The search stops before `start` itself, so for a width above zero the result lies past `start`
  // and a caller's loop moves on. In "ab cdefg" with start 0 and width 5 it looks at positions 5,
  // 4, 3 and finds the blank at 2; without a blank it would return 5 and split the word.
  for (size_t i = start + width; i > start; --i)
    if (i < text.size() && text[i] == u' ') return i;
  return start + width;
}

// ---- reading ----

ReportState ReadReportFile(const std::u16string& path, unsigned flags) {
  ReportState s;
  const std::string bytes = ReadLegacyFile(path, kReportFileSize, 19);
  if (const unsigned error = ParseReportFile(bytes, s)) ThrowRuntimeError(error, path);
  // A clause of the command and the option bit in the file are joined by "or": the command can
  // turn a setting on but cannot turn off what the file asks for.
  s.noEjectBefore = (flags & kFlagNoEject) || (s.options & 1);
  s.summary = (flags & kFlagSummary) || s.summary;
  s.plain = (flags & kFlagPlain) || (s.options & 4);
  s.ejectAfter = (s.options & 2) != 0;
  s.headingGiven = (flags & kFlagHeading) != 0;
  s.outputFlags = (flags & kFlagMore) ? 4 : 0;
  // Form feeds before pages are sent just for paged output, that is with the printer switched on
  // or a printer or file clause given.
  s.paged = GetSetState().switches[kSetPrinter] || (flags & (kFlagToPrinter | kFlagToFile));
  s.lineNo = s.pageLength;
  return s;
}

// ---- lines ----

// Places a text at `column` of the line (nothing, and no write, when it
// would reach column 501) and with `write` writes the line: a line end,
// then the text without its trailing blanks.
void ReportPut(ReportState& s, int column, std::u16string_view text, bool write) {
  // Column -1 places nothing, so the call just writes what earlier calls have put into the line.
  if (column != -1) {
    if (column < 0 || column + static_cast<int>(text.size()) >= static_cast<int>(kLineBufferSize)) return;
    s.line.replace(static_cast<size_t>(column), text.size(), text);
    s.lineUsed = std::max(s.lineUsed, column + static_cast<int>(text.size()));
  }
  if (!write) return;
  s.lineUsed = 0;
  // The line end goes out before the text, so the output is left at the end of the last written
  // line. A line of blanks sends the line end alone, yet still counts in `lineNo`.
  GetOutputDevices().OutputToDevices(s.outputFlags);
  const size_t end = s.line.find_last_not_of(u' ');
  if (end != std::u16string::npos) OutputText(std::u16string_view(s.line).substr(0, end + 1), s.outputFlags);
  s.line.assign(kLineBufferSize, u' ');
  ++s.lineNo;
}

// Writes the pending line, whatever it holds: it is an empty line just when nothing has been
// placed since the last write. The column headings use it to write their finished rows.
void EmptyLine(ReportState& s) { ReportPut(s, -1, u"", true); }

void PrintPageHeading(ReportState& s);

// `line` is the line number that must still fit. Passing lineNo + 1 asks for room for two lines,
// which keeps a caption with the line after it. The heading itself does not come back here, so the
// two cannot recurse.
void CheckPageBreak(ReportState& s, int line) {
  if (line >= s.pageLength) PrintPageHeading(s);
}

// A heading or title text cut into its lines: at ";" and, past `width`, at
// a blank.
std::vector<std::u16string> HeadingPieces(std::u16string_view text, size_t width) {
  std::vector<std::u16string> pieces;
  size_t at = 0;
  // The test includes the end of the text, so an empty text gives one empty piece and a text
  // ending in ";" gives an empty last piece.
  while (at <= text.size()) {
    size_t end = text.find(u';', at);
    const bool semicolon = end != std::u16string_view::npos;
    if (!semicolon) end = text.size();
    // A piece is not cut for width 0, since the wrap point would then equal `at` and the loop
    // would not advance.
    if (end - at > width && width > 0) {
      const size_t cut = FindWrapPoint(at, width, text.substr(0, end));
      pieces.emplace_back(text.substr(at, cut - at));
      // The blank at the cut is kept and opens the next piece: "Unit price;USD" in width 6 becomes
      // "Unit", " price" and "USD".
      at = cut;
      continue;
    }
    pieces.emplace_back(text.substr(at, end - at));
    if (!semicolon) break;
    at = end + 1;
  }
  return pieces;
}

// Starts a page: resets the line count, then writes through the shared line buffer. A caller that
// has a half-built line must put it aside first, as PrintDetailLine does.
void PrintPageHeading(ReportState& s) {
  s.lineNo = 0;
  if (s.paged) {
    // Leaving out the eject concerns the first page alone; from the second heading on the form
    // feed is sent even when it was asked for.
    if (!s.noEjectBefore || s.firstPageStarted) OutputText(u"\f", s.outputFlags);
    s.firstPageStarted = true;
  }
  const int lm = s.leftMargin;
  if (!s.plain) {
    std::u16string page(ResourceString(20564));
    const size_t mark = page.find(u"%d");
    if (mark != std::u16string::npos) {
      const std::string n = std::to_string(s.pageNo);
      page.replace(mark, 2, std::u16string(n.begin(), n.end()));
    }
    // Placed but not written, so that the first line of the heading lands on the same line as the
    // page number.
    ReportPut(s, lm, page, false);
    // The heading is centred in the space between the margins less 15 columns on each side. With
    // page width 80, left margin 8 and right margin 0 there are 42 columns, and a heading of 10
    // characters starts at 8 + 15 + 16 = 39.
    const int room = s.pageWidth - s.rightMargin - lm - 30;
    if (!s.headingGiven || s.heading.empty() || room <= 0) {
      ReportPut(s, -1, u"", true);
    } else {
      std::u16string_view rest = s.heading;
      size_t start = 0;
      while (rest.size() - start > static_cast<size_t>(room)) {
        const size_t cut = FindWrapPoint(start, static_cast<size_t>(room), rest);
        const std::u16string_view piece = rest.substr(start, cut - start);
        ReportPut(s, lm + 15 + (room - static_cast<int>(piece.size())) / 2, piece, true);
        start = cut;
      }
      const std::u16string_view piece = rest.substr(start);
      ReportPut(s, lm + 15 + (room - static_cast<int>(piece.size())) / 2, piece, true);
    }
    ReportPut(s, lm, TodayText(), true);
  }
  // A plain report gets the title and the column headings once; on later pages this routine then
  // writes at most the form feed.
  if (!(s.plain && s.plainHeadingDone)) {
    const int width = s.pageWidth - s.rightMargin - lm;
    if (s.title < 0) {
      EmptyLine(s);
    } else {
      const std::u16string title = PoolText(s, s.title);
      const int n = static_cast<int>(title.size());
      if (title.find(u';') == std::u16string::npos && n <= width) {
        ReportPut(s, lm + (width - n - 2) / 2, title, true);
      } else {
        for (const std::u16string& piece : HeadingPieces(title, static_cast<size_t>(width)))
          ReportPut(s, lm + (width - static_cast<int>(piece.size())) / 2, piece, true);
      }
    }
    if (!s.columns.empty()) {
      EmptyLine(s);
      // Headings can wrap to different numbers of lines, so all are cut first and then printed row
      // by row, up to the tallest. A column that has run out of pieces leaves its place blank.
      std::vector<std::vector<std::u16string>> pieces(s.columns.size());
      size_t lines = 1;
      for (size_t i = 0; i < s.columns.size(); ++i) {
        const ReportColumn& c = s.columns[i];
        if (c.heading < 0) continue;
        pieces[i] = HeadingPieces(PoolText(s, c.heading), static_cast<size_t>(c.width));
        lines = std::max(lines, pieces[i].size());
      }
      for (size_t k = 0; k < lines; ++k) {
        int col = lm;
        for (size_t i = 0; i < s.columns.size(); ++i) {
          const ReportColumn& c = s.columns[i];
          if (k < pieces[i].size() && !pieces[i][k].empty()) {
            const std::u16string& piece = pieces[i][k];
            // Headings of numeric columns are set to the right, over their numbers. This reads the
            // types found by CompileReportExpression, so the expressions must be compiled before
            // the first page heading.
            const bool numeric = (TypeFlags(s.expressions[i].type) & kFlagNumeric) != 0;
            ReportPut(s, numeric ? col + c.width - static_cast<int>(piece.size()) : col, piece, false);
          }
          col += c.width + 1;
        }
        EmptyLine(s);
      }
      EmptyLine(s);
      EmptyLine(s);
    }
    ++s.pageNo;
    if (s.plain) s.plainHeadingDone = true;
  }
}

// ---- expressions ----

// Evaluates one compiled expression; the result cell (released by the
// caller), or the pending error raised with the shared message text.
CVar* EvaluateReportExpression(ReportExpression& e) {
  CVar* result = nullptr;
  // Expressions without the special traits are evaluated directly. The others run as a code
  // object, and the states of the code generator and the compiler are saved around that run and
  // put back after it.
  if (!(e.compiled.traits & kTraitsNeedingFullRun)) {
    result = EvaluateCompiledExpression(e.code.data(), kNestedBufferSize, 0);
  } else {
    SaveAndRestore<CodeGenState> savedGen(CodeGen());
    SaveAndRestore<CompilerState> savedCompiler(Compiler());
    result = RunCodeObject(e.code.data(), kNestedBufferSize, e.compiled.codeLength, kRunQuietErrors);
  }
  if (!result) {
    ++Errors().reraiseCounter;
    const std::u16string text = Errors().sharedArgument;
    ThrowRuntimeError(PendingErrorNumber(), text);
  }
  return result;
}

// The width in characters a value wants, used to narrow the columns. Texts are measured, the other
// known types have a fixed width, and memos take the current memo width. A type not listed gives
// 0, which the caller raises to 1.
int ReportValueWidth(const VarType& v) {
  switch (v.type) {
    case 25: case 21: case 22: case 27: case 28: case 29: {
      std::u16string text = ValueToText(v);
      return static_cast<int>(text.size());
    }
    case 23: case kTypeLogical: return 3;
    case 24: case kTypeDate: case kTypeInteger: return 10;
    case 26: return static_cast<int>(GetSetState().memoWidth);
    case kTypeNumber: return 21;
    case kTypeString: return static_cast<int>(v.Len());
    case kTypeStringObject: return static_cast<int>(ValueToText(v).size());
    default: return 0;
  }
}

void CompileReportExpression(ReportState& s, int textIndex, size_t e, bool narrowColumns) {
  ReportExpression& x = s.expressions[e];
  // A missing text is compiled as an empty string literal, so that the column still has an
  // expression and a type.
  const std::u16string text = textIndex < 0 ? std::u16string(u"\"\"") : PoolText(s, textIndex);
  x.code.assign(kNestedBufferSize, 0);
  x.compiled = CompileExpressionText(text, x.code.data(), 2, false);
  if (!x.compiled.ok) {
    const std::u16string argument = Errors().sharedArgument;
    ThrowRuntimeError(PendingErrorNumber(), argument);
  }
  // A trial run on the current record, the first in scope, finds the type. Its value also sets the
  // width when the columns do not fit the page.
  CVar* result = EvaluateReportExpression(x);
  x.type = result->type;
  // Columns are narrowed, not widened: a column of 30 whose first value has 12 characters becomes
  // 12, and one whose first value is empty becomes 1. Later records play no part in it. The index
  // test keeps the group and subgroup expressions out.
  if (narrowColumns && e < s.columns.size())
    s.columns[e].width = std::max(1, std::min(s.columns[e].width, ReportValueWidth(*result)));
  result->Release();
}

// ---- numbers ----

// A number in the column: a double with DoubleToText; an integer right-
// aligned in width - decimals - 1 characters ("*" when it has more digits),
// then the point and as many zeros as decimals.
std::u16string NumberInColumn(bool integer, int32_t i, double d, int width, int decimals) {
  if (width <= 0) return {};
  std::vector<char16_t> buffer(NumberTextCapacity(width) + 64, 0);
  if (!integer) {
    DoubleToText(&d, width, std::max(decimals, 0), buffer.data());
    return std::u16string(buffer.data());
  }
  const int places = std::max(decimals, 0);
  // The point takes a place only when there are decimals. The integer 42 in width 8 with 2
  // decimals has 8 - 2 - 1 = 5 places, giving "   42" followed by ".00".
  const int intWidth = width - places - (places > 0 ? 1 : 0);
  std::u16string out;
  if (intWidth > 0) {
    IntToText(i, buffer.data(), intWidth, u' ');
    out = buffer.data();
  }
  if (places > 0) out += u'.' + std::u16string(static_cast<size_t>(places), u'0');
  return out;
}

void AddToTotal(TotalSlot& slot, const VarType& v) {
  const bool isInteger = v.type == kTypeInteger;
  const double value = ValueToDouble(v);
  switch (slot.type) {
    case kTypeInteger:
      if (isInteger) {
        // Summed in 64 bits so that overflow shows: 2147483647 + 1 no longer fits, and the slot
        // goes on as a double holding 2147483648.
        const int64_t sum = int64_t{slot.integer} + ValueToLong(v);
        if (sum > INT32_MAX || sum < INT32_MIN) {
          slot.type = kTypeNumber;
          slot.number = static_cast<double>(sum);
        } else {
          slot.integer = static_cast<int32_t>(sum);
        }
      } else {
        slot.type = kTypeNumber;
        slot.number = static_cast<double>(slot.integer) + value;
      }
      break;
    case kTypeNumber:
      slot.number += value;
      break;
    case kTypeNullNumber:
      slot.type = kTypeNumber;
      slot.number = value;
      break;
    // A slot that began as a null integer takes the type of the first value added to it, while one
    // that began as a null number turns into a double whatever comes.
    case kTypeNullInteger:
    case kTypeNull:
      if (isInteger) {
        slot.type = kTypeInteger;
        slot.integer = ValueToLong(v);
      } else {
        slot.type = kTypeNumber;
        slot.number = value;
      }
      break;
    default:
      break;
  }
  // Once a total has left the finite range it becomes not-a-number and stays so, as further sums
  // with it give the same, until PrintTotalsLine sets it back to zero.
  if (slot.type == kTypeNumber && !std::isfinite(slot.number)) slot.number = std::nan("");
}

// Each value goes into all the lists at once. Subtotals are therefore not carried upwards when
// they are printed, and clearing one list leaves the others untouched.
void AddToTotals(ReportState& s, int column, const VarType& v) {
  for (std::vector<TotalSlot>* list : {&s.grand, &s.groupTotals, &s.subgroupTotals})
    for (TotalSlot& slot : *list)
      if (slot.column == column) AddToTotal(slot, v);
}

void PrintTotalsLine(ReportState& s, std::vector<TotalSlot>& list, unsigned caption, bool gap) {
  CheckPageBreak(s, gap ? s.lineNo + 1 : s.lineNo);
  ReportPut(s, s.leftMargin > 0 ? s.leftMargin - 1 : 0, ResourceString(caption), true);
  if (gap) CheckPageBreak(s, s.lineNo);
  for (TotalSlot& slot : list) {
    if (slot.column < 0) continue;
    int col = s.leftMargin;
    // Each column takes its width and one blank. With margin 8 and widths 10 and 5 the third
    // column starts at 8 + 11 + 6 = 25, the same place the detail lines use.
    for (int i = 0; i < slot.column; ++i) col += s.columns[static_cast<size_t>(i)].width + 1;
    const ReportColumn& c = s.columns[static_cast<size_t>(slot.column)];
    std::u16string text;
    if (slot.type == kTypeInteger || slot.type == kTypeNumber)
      text = NumberInColumn(slot.type == kTypeInteger, slot.integer, slot.number, c.width, c.decimals);
    ReportPut(s, col, text, false);
    // Printing a total ends its group, so the sums restart at zero. The type is kept: a subtotal
    // that has turned into a double stays one for the following groups.
    slot.integer = 0;
    slot.number = 0;
  }
  ReportPut(s, -1, u"", true);
  if (gap) CheckPageBreak(s, s.lineNo);
}

// ---- records ----

std::u16string GroupKey(ReportState& s, size_t e) {
  CVar* result = EvaluateReportExpression(s.expressions[e]);
  std::u16string key;
  ValueToCString(key, *result);
  result->Release();
  std::string narrow;
  LocaleWideToNarrow(narrow, key);
  // Keys are limited to 255 bytes in the narrow encoding. Values that differ only beyond that
  // count as one group, and no longer key is printed.
  if (narrow.size() > 255) {
    narrow.resize(255);
    key.clear();
    LocaleNarrowToWide(key, narrow);
  }
  return key;
}

void PrintGroupHeading(ReportState& s, bool isGroup, const std::u16string& key) {
  CheckPageBreak(s, s.lineNo + 1);
  const int col = s.leftMargin > 0 ? s.leftMargin - 1 : 0;
  if (!isGroup) {
    EmptyLine(s);
    CheckPageBreak(s, s.lineNo);
  }
  ReportPut(s, col, isGroup ? u"** " : u"* ", false);
  const int heading = isGroup ? s.groupHeading : s.subgroupHeading;
  if (heading < 0) {
    ReportPut(s, col + 4, key, true);
  } else {
    const std::u16string text = PoolText(s, heading);
    ReportPut(s, col + 3, text, false);
    // The key's column comes from the count kept with the heading text in the definition, not from
    // the length of the converted text. With left margin 8 the stars stand at 7, the text at 10
    // and, for a count of 8, the key at 18.
    ReportPut(s, col + 3 + s.counts[static_cast<size_t>(heading)], key, true);
  }
  CheckPageBreak(s, s.lineNo);
}

// The per-column state of one detail: how far its text or memo has got.
struct DetailColumn {
  // True while the column has something for a further line. A column that is done is not evaluated
  // again for this record.
  bool more = true;
  // A character offset for texts, but an index into `memoLines` for memos.
  size_t position = 0;
  bool memoStarted = false;
  std::vector<std::u16string> memoLines;
};

// Places one line's worth of a character value and moves `d.position` past it. "red apple;green"
// in width 5 takes three calls: "red" (cut at the blank, position 4), "apple" (up to the ";",
// position 10) and "green". The position also advances in a summary, where nothing is placed, so
// that the caller's loop ends.
void PlaceCharacterText(ReportState& s, DetailColumn& d, const ReportColumn& c, int col, std::u16string text) {
  if (text.size() > kLineBufferSize - 1) text.resize(kLineBufferSize - 1);
  const size_t width = static_cast<size_t>(c.width);
  size_t end = text.find(u';', d.position);
  const bool semicolon = end != std::u16string::npos;
  if (!semicolon) end = text.size();
  // The expression is evaluated anew for each line and might return a shorter text than before;
  // the limits keep the start within the text.
  const std::u16string part = TrimRight(std::u16string_view(text).substr(std::min(d.position, text.size()),
                                                                        end - std::min(d.position, end)));
  if (part.size() <= width) {
    if (!s.summary) ReportPut(s, col, part, false);
    // A ";" with nothing but blanks after it does not cause a further line.
    const bool rest = semicolon && !IsBlankText(std::u16string_view(text).substr(end + 1));
    d.more = rest;
    if (rest) d.position = end + 1;
    return;
  }
  const size_t cut = FindWrapPoint(0, width, part);
  if (!s.summary) ReportPut(s, col, std::u16string_view(part).substr(0, cut), false);
  d.position += cut;
  // Drops the one blank at the cut, so the next line does not begin with it.
  if (d.position < text.size() && text[d.position] == u' ') ++d.position;
  d.more = true;
}

void PrintDetailLine(ReportState& s) {
  if (s.columns.empty()) return;
  std::vector<DetailColumn> state(s.columns.size());
  const double memoWidth = GetSetState().memoWidth;
  // Memo columns set the memo width to their own below. The guard puts the user's setting back on
  // each way out, errors included.
  ScopeExit restoreWidth([&] { GetSetState().memoWidth = memoWidth; });
  for (;;) {
    int col = s.leftMargin;
    bool any = false;
    for (size_t i = 0; i < s.columns.size(); ++i) {
      const ReportColumn& c = s.columns[i];
      DetailColumn& d = state[i];
      if (d.more) {
        CVar* result = EvaluateReportExpression(s.expressions[i]);
        VarType& v = *result;
        ScopeExit release([&] { result->Release(); });
        // References to plain fields become values here. Type 3 is left as it is, for the memo
        // case below loads its text itself.
        if (v.IsField() && v.type <= 20 && v.type != 3) FieldCellToValue(v);
        switch (v.type) {
          case 25: case kTypeString: case kTypeStringObject:
            PlaceCharacterText(s, d, c, col, v.type == kTypeString ? std::u16string(v.View()) : ValueToText(v));
            break;
          // Numbers of any stored form: text (21, 22) or binary (28, 29).
          case 21: case 22: case 28: case 29: case kTypeInteger: case kTypeNumber: {
            // The conversion works on a copy, not on the result cell. Adding to the totals does
            // not depend on `summary`, which is how a report without detail lines still gets its
            // sums.
            CVar number;
            number.MakeEmpty();
            number.CopyValueFrom(v);
            ValueCoerceToNumber(number);
            if (c.totals) AddToTotals(s, static_cast<int>(i), number);
            const bool integer = number.type == kTypeInteger;
            if (!s.summary)
              ReportPut(s, col,
                        NumberInColumn(integer, integer ? number.ToLong() : 0, integer ? 0 : ValueToDouble(number),
                                       c.width, c.decimals),
                        false);
            number.Clear();
            // Besides ending the column, this keeps the number from being added to the totals
            // again when other columns need more lines.
            d.more = false;
            break;
          }
          case 23: case 24: case 27: case kTypeLogical: case kTypeDate: {
            std::u16string text = ValueToText(v);
            // Padded to the column but not cut, so a longer text runs on into the next column's
            // place.
            if (text.size() < static_cast<size_t>(c.width)) text.resize(static_cast<size_t>(c.width), u' ');
            if (!s.summary) ReportPut(s, col, text, false);
            d.more = false;
            break;
          }
          case 3: case 26: {
            // The memo is loaded and split once per record; the later rounds just step through the
            // lines.
            if (!d.memoStarted) {
              d.memoStarted = true;
              CVar text;
              text.MakeEmpty();
              text.CopyValueFrom(v);
              ValueLoadMemo(text);
              // A value that is not of a character type after loading, such as a null, counts as
              // an empty memo.
              const std::u16string memo(text.Is(kFlagCharacter) ? text.View() : std::u16string_view());
              text.Clear();
              GetSetState().memoWidth = c.width;
              d.memoLines = MemoDisplayLines(memo, static_cast<size_t>(c.width));
              d.position = 0;
            }
            if (d.position < d.memoLines.size()) {
              std::u16string line = d.memoLines[d.position++];
              if (line.size() < static_cast<size_t>(c.width)) line.resize(static_cast<size_t>(c.width), u' ');
              if (!s.summary) ReportPut(s, col, line, false);
            }
            d.more = d.position < d.memoLines.size();
            break;
          }
          default:
            if (v.Is(kFlagNullKind)) s.lineUsed = std::max(s.lineUsed, col);
            d.more = false;
            break;
        }
        any = any || d.more;
      }
      col += c.width + 1;
    }
    // The page is full while this line is already built in the shared buffer. It is put aside,
    // since the page heading writes through the same buffer, and restored to be printed below the
    // heading. A long record can thus break across pages.
    if (s.lineNo >= s.pageLength) {
      const std::u16string pending = s.line;
      const int used = s.lineUsed;
      s.line.assign(kLineBufferSize, u' ');
      s.lineUsed = 0;
      PrintPageHeading(s);
      s.line = pending;
      s.lineUsed = used;
    }
    if (!s.summary) ReportPut(s, -1, u"", true);
    if (!any) break;
  }
  if (s.doubleSpacing && !s.summary) EmptyLine(s);
}

// Opens the groups of the first record. With the keys stored here, ReportRecord finds them equal
// for that record; otherwise it would take it for a change of group and print totals before any
// detail.
void InitGroupKeys(ReportState& s) {
  const size_t n = s.columns.size();
  if (!s.hasGroup) return;
  s.groupKey = GroupKey(s, n);
  PrintGroupHeading(s, true, s.groupKey);
  if (!s.hasSubgroup) return;
  s.subgroupKey = GroupKey(s, n + 1);
  PrintGroupHeading(s, false, s.subgroupKey);
}

// Compares keys before printing the detail, because PrintDetailLine adds the record's values: the
// totals of the finished group must be printed and cleared first.
void ReportRecord(ReportState& s) {
  const size_t n = s.columns.size();
  if (s.hasGroup) {
    const std::u16string key = GroupKey(s, n);
    if (!s.hasSubgroup) {
      if (key != s.groupKey) {
        if (s.hasTotals) PrintTotalsLine(s, s.groupTotals, 20562, true);
        EmptyLine(s);
        CheckPageBreak(s, s.lineNo);
        if (s.newPagePerGroup) PrintPageHeading(s);
        PrintGroupHeading(s, true, key);
        s.groupKey = key;
      }
    } else {
      const std::u16string subkey = GroupKey(s, n + 1);
      if (key == s.groupKey && subkey != s.subgroupKey) {
        s.subgroupKey = subkey;
        if (s.hasTotals) PrintTotalsLine(s, s.subgroupTotals, 20563, true);
        PrintGroupHeading(s, false, subkey);
      } else if (key != s.groupKey) {
        if (s.hasTotals) {
          PrintTotalsLine(s, s.subgroupTotals, 20563, true);
          PrintTotalsLine(s, s.groupTotals, 20562, true);
        }
        EmptyLine(s);
        CheckPageBreak(s, s.lineNo);
        if (s.newPagePerGroup) PrintPageHeading(s);
        PrintGroupHeading(s, true, key);
        PrintGroupHeading(s, false, subkey);
        s.groupKey = key;
        s.subgroupKey = subkey;
      }
    }
  }
  PrintDetailLine(s);
}

// The last group has no key change to close it, so its totals are printed here, from the innermost
// level outwards and before the grand totals.
void PrintReportTotals(ReportState& s) {
  if (s.hasTotals) {
    if (s.hasSubgroup) PrintTotalsLine(s, s.subgroupTotals, 20563, true);
    if (s.hasGroup) PrintTotalsLine(s, s.groupTotals, 20562, true);
    PrintTotalsLine(s, s.grand, 20561, false);
  }
  GetOutputDevices().OutputToDevices(s.outputFlags);
  if (s.ejectAfter) OutputText(u"\f", s.outputFlags);
  GetOutputDevices().OutputToDevices(s.outputFlags);
}

void RunReportForm(ReportState& s, CScope& scope) {
  const size_t n = s.columns.size();
  if (n == 0) return;
  s.hasGroup = s.group != -1;
  // A subgroup without a group is ignored.
  s.hasSubgroup = s.hasGroup && s.subgroup != -1;
  s.expressions.resize(n + (s.hasGroup ? 1 : 0) + (s.hasSubgroup ? 1 : 0));
  int sum = 0;
  for (const ReportColumn& c : s.columns) sum += c.width;
  // The blanks between the columns count as well. Page width 80 with margins 8 and 0 leaves 72;
  // three columns of 25 need 75 + 2 = 77, so they are narrowed.
  const bool narrowColumns = (s.pageWidth - s.leftMargin - s.rightMargin) < sum + static_cast<int>(n) - 1;
  for (size_t e = 0; e < s.expressions.size(); ++e)
    CompileReportExpression(s, e < n ? s.columns[e].content : e == n ? s.group : s.subgroup, e, narrowColumns);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t type = s.expressions[i].type;
    if (!s.columns[i].totals || !(TypeFlags(type) & kFlagNumeric)) continue;
    s.hasTotals = true;
    TotalSlot slot;
    slot.column = static_cast<int>(i);
    // A null in the first record says nothing about the later values, so the slot keeps its null
    // type and AddToTotal settles it.
    if (TypeFlags(type) & kFlagNullKind)
      slot.type = type;
    else
      slot.type = (TypeFlags(type) & kFlagFloating) ? uint8_t{kTypeNumber} : uint8_t{kTypeInteger};
    s.grand.push_back(slot);
  }
  if (s.hasTotals) {
    // Copied while the sums are still zero, which gives each level its own slots for the same
    // columns.
    if (s.hasGroup) s.groupTotals = s.grand;
    if (s.hasSubgroup) s.subgroupTotals = s.grand;
  }
  // The scope already stands on its first record, so that one is printed before the loop asks for
  // the next.
  PrintPageHeading(s);
  InitGroupKeys(s);
  ReportRecord(s);
  while (scope.Next()) {
    // Checked when a further record is known to exist, so a page filled exactly by the last record
    // does not bring up a heading here.
    CheckPageBreak(s, s.lineNo);
    ReportRecord(s);
  }
  PrintReportTotals(s);
}

void PrintReportFormFile(const std::u16string& path, unsigned flags) {
  // Binary definitions are single-byte files: not printed on a double-byte system.
  if (IsDbcsSystem()) {
    // A path that leaves before taking its operands must drop all six itself; below, they are
    // popped one after another: VIEW, the scope operands, HEADING.
    DropOperands(6);
    ThrowRuntimeError(13, path.substr(GetFileNamePart(path)));
  }
  const int area = CurrentWorkAreaSet().Selected();
  if (!EnsureTableInCurrentWorkArea(area)) return DropOperands(6);
  CFenwaDriver& driver = GetTableDriver(area);
  ReportState s = ReadReportFile(path, flags);
  // Opened after the definition has been read, so that a bad report file raises its error before
  // the printer or the output file is involved.
  ToOutputsGuard to((flags & kFlagToPrinter) != 0, (flags & kFlagToFile) != 0);
  VmDrop();  // the VIEW operand
  ScopeOperands cells = PopScopeOperands();
  if (flags & kFlagHeading) {
    ValueCoerceToString(*Regs.sp);
    // The text is copied out while its operand is still on the stack.
    s.heading = TrimRight(Regs.sp->View());
  }
  VmDrop();  // the HEADING operand
  CScope scope(CScope::kCommand, flags & 0x7F, cells.count, std::move(cells.forCondition),
               std::move(cells.whileCondition));
  // When the scope has no record to start on, nothing is printed, not even a page heading.
  if (scope.Start(driver)) RunReportForm(s, scope);
  scope.End();
  to.Close();
}

// DO report WITH noeject, plain, summary, heading, .F.; the HEADING operand
// is taken here.
std::vector<CVar> ReportArguments(unsigned flags) {
  std::vector<CVar> a(5);
  for (CVar& c : a) c.MakeEmpty();
  a[0].SetLogical((flags & kFlagNoEject) != 0);
  a[1].SetLogical((flags & kFlagPlain) != 0);
  a[2].SetLogical((flags & kFlagSummary) != 0);
  if (flags & kFlagHeading) {
    ValueCoerceToString(*Regs.sp);
    a[3].SetString(Regs.sp->View());
  } else {
    a[3].SetString(u"");
  }
  // The operand is on the stack with or without the clause, so it is dropped in both cases.
  VmDrop();
  a[4].SetLogical(0);
  return a;
}

void OpReportForm() {
  const unsigned flags = OperandWord(1);
  // Set before the form is chosen, so a generated program also begins at page 1.
  if (CVar* page = SystemVarCell(kSysPageNo)) page->SetInt(1);
  static constexpr FormFileKinds kKinds{13, 14, 15, 16, 20590};
  const FormFileChoice choice = ChooseFormFile(kKinds);
  // PrintReportFormFile takes the six operands itself; here nothing is run and they are just
  // dropped.
  if (choice.route == FormFileChoice::kNothing) return DropOperands(6);
  if (choice.route == FormFileChoice::kBinary) return PrintReportFormFile(choice.path, flags);
  RunFormProgram(choice.path, (flags & kFlagToPrinter) != 0, (flags & kFlagToFile) != 0, 6, ReportArguments, flags);
}

}  // namespace

void RegisterReportFormHandlers() { RegisterOpcodeHandler(OP_REPORT_FORM, OpReportForm); }

}  // namespace vorn::data
