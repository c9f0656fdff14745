/*
 * Prints an expression list in columns, one line for each record in a command's scope.
 * ListExpressionRecords walks the scope, and for each record Evaluate runs the list code and turns
 * the stacked values into columns, whose text, width and padding side ColumnOf picks by type. The
 * heading waits for the first record, because its widths come from evaluated values. Memo text
 * past the first line stays in its column entry and is printed on continuation lines before the
 * walk moves on.
 */
#include "data/workarea/commands/list_expressions.h"


#include "data/engine/field_cells.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/memo_lines.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

// Leaves the record number out of each line and out of the heading.
constexpr unsigned kFlagOff = 0x2000;

std::u16string Blanks(size_t n) { return std::u16string(n, u' '); }

}  // namespace

// Record 42 gives six blanks, "42", a blank and the deletion mark, 10 characters in all; with
// `off` only the mark's one character is left.
std::u16string RecordLinePrefix(CFenwaDriver& d, bool off, bool heading) {
  std::u16string text;
  if (!off) {
    std::u16string number;
    if (heading) {
      number = ResourceString(20565);
    } else {
      const std::string digits = std::to_string(d.RecordNumber());
      number.assign(digits.begin(), digits.end());
    }
    // The heading picks its width by the current record number too, so it lines up with the line
    // of the record it is printed for.
    const size_t width = d.RecordNumber() > 9999999 ? 11 : 8;
    text += Blanks(number.size() < width ? width - number.size() : 0) + number + u' ';
  }
  // The mark's place is always filled, with a blank when there is no mark, so deleted and other
  // records keep the same columns.
  text += !heading && d.IsDeleted() ? u'*' : u' ';
  return text;
}

namespace {

// `left` says where the blanks go, so true aligns the text to the right. Text wider than the
// column is returned whole, never cut.
std::u16string PaddedColumn(const std::u16string& text, size_t width, bool left) {
  if (text.size() >= width) return text;
  return left ? Blanks(width - text.size()) + text : text + Blanks(width - text.size());
}

// One value of the list as the line shows it, and the width of its column.
struct Column {
  std::u16string text;
  size_t width = 0;
  bool number = false;  // padded on the left
  bool plainString = false;
  // A memo with text shows its first line (at SET MEMOWIDTH); the lines
  // after it follow on continuation lines.
  std::vector<std::u16string> memoLines;
  // Index of the first memo line not yet printed; it stays 0 for columns without memo lines.
  size_t nextLine = 0;
};

Column ColumnOf(const VarType& v, std::u16string_view heading) {
  Column c;
  const SetState& set = GetSetState();
  if (v.IsField() && (v.type == 3 || v.type == 26) && FieldCell::BlobKind(v) == kBlobText) {
    // A width below 1 is raised to 1, so the memo is never split into lines of no width.
    const size_t width = static_cast<size_t>(std::max(set.memoWidth, 1.0));
    c.memoLines = MemoDisplayLines(MemoTextOf(v), width);
    if (!c.memoLines.empty()) {
      c.text = PaddedColumn(c.memoLines[0], width, false);
      c.width = width;
      c.nextLine = 1;
      return c;
    }
    // An empty memo shows its state text.
    c.text = GetFieldLayer().FieldText(*const_cast<VarType*>(&v));
    c.width = c.text.size();
    return c;
  }
  if (v.type == kTypeString) {
    c.text.assign(v.View());
    // The width set here serves the heading; the record line pads a plain string to its heading's
    // length instead.
    c.plainString = true;
    c.width = c.text.size();
    return c;
  }
  if (v.type == kTypeCodeblock || v.type == kTypeFunctionPointer || v.Is(kFlagPlainObject | kFlagObjectKind)) {
    c.text = ValueToText(v);
    c.width = c.text.size();
    return c;
  }
  c.text = ValueToText(v);
  const uint32_t flags = v.Flags();
  if (v.IsField()) {
    // A field's column is at least as wide as its name (numbers to the right).
    c.number = (flags & kFlagNumeric) != 0;
    if (CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(v.FieldDriver()))) {
      const size_t name = owner->FieldName(v, false).size();
      // For a field named "amount", the number 42 becomes four blanks and "42", and the column is
      // 6 wide. A field whose table is not found keeps the width of its text.
      if (c.text.size() < name)
        c.text = c.number ? Blanks(name - c.text.size()) + c.text : c.text + Blanks(name - c.text.size());
    }
    c.width = c.text.size();
  } else if (v.type >= kTypeNullInteger && v.type <= kTypeNullObject) {
    // Width 0 means no padding: the null's text is printed as it is.
    c.width = 0;
  } else if (v.type == kTypeInteger) {
    c.number = true;
    c.width = 10;
  } else if (v.type == kTypeNumber) {
    c.number = true;
    c.width = c.text.size();
  } else if (v.type == kTypeLogical) {
    c.width = 3;
  } else if (v.type == kTypeDate) {
    // The year takes four digits with CENTURY on and two with it off.
    c.width = set.switches[kSetCentury] ? 10 : 8;
  } else if (v.type == kTypeTime) {
    c.width = set.switches[kSetHours] ? 8 : 11;
  } else if (v.type == kTypeDateTime) {
    // 19 characters hold a four-digit year and a 24-hour time. A 12-hour time adds 3 and a
    // two-digit year takes 2 away, so with both switches off the width is 20.
    c.width = 19 + (set.switches[kSetHours] ? 0 : 3) - (set.switches[kSetCentury] ? 0 : 2);
  } else if (v.type == kTypeStringObject || v.type == kTypeDateObject || v.type == kTypeBookmark) {
    c.width = c.text.size();
  } else {
    // The expression's text goes with the error, so the message can name the one at fault.
    RaiseErrorArg(188, heading);
  }
  return c;
}

// Runs the list code; the columns of its values, which leave the stack.
std::vector<Column> Evaluate(const uint16_t* code, const std::vector<std::u16string>& texts) {
  if (!EvaluateInlineCode(code)) {
    // Copied first, so the text passed on does not depend on the shared error state while the
    // error is raised.
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
  }
  // The list code leaves its value count on top. It is dropped before the values are read, so that
  // sp[0] is the last value and sp[n - 1] the first.
  const int32_t n = CountOf(*Regs.sp);
  VmDrop();
  std::vector<Column> columns;
  columns.reserve(static_cast<size_t>(n));
  try {
    for (int32_t i = n; i-- > 0;) {
      // The columns built so far give the position in the list, which picks the expression's text
      // while i runs downward.
      const size_t at = columns.size();
      columns.push_back(ColumnOf(Regs.sp[i], at < texts.size() ? std::u16string_view(texts[at]) : u""));
    }
  } catch (...) {
    // ColumnOf can raise an error while all n values are still on the stack; they are dropped
    // before the error goes on.
    for (int32_t i = 0; i < n; ++i) VmDrop();
    throw;
  }
  for (int32_t i = 0; i < n; ++i) VmDrop();
  return columns;
}

}  // namespace

void ListExpressionRecords(CFenwaDriver& d, unsigned flags, const ScopeOperands& cells, const uint16_t* listCode,
                           const std::vector<std::u16string>& texts, bool display) {
  const bool off = (flags & kFlagOff) != 0;
  const unsigned attributes = display ? 4 : 0;
  const bool headings = GetSetState().switches[kSetHeadings] != 0;
  bool headingDue = headings;
  const long done = WalkRecordScope(d, flags, cells.count, cells.forCondition, cells.whileCondition, [&] {
    std::vector<Column> columns = Evaluate(listCode, texts);
    // Printed once, with the first record; a scope without records prints no heading.
    if (headingDue) {
      headingDue = false;
      std::u16string line = u"\n" + RecordLinePrefix(d, off, true);
      for (size_t i = 0; i < columns.size(); ++i) {
        // A column without a heading text gets an empty one, padded to its width.
        const std::u16string& text = i < texts.size() ? texts[i] : std::u16string();
        line += PaddedColumn(text, columns[i].width, columns[i].number) + u' ';
      }
      // Long headings go out in pieces.
      for (size_t at = 0; at < line.size(); at += 255)
        OutputText(std::u16string_view(line).substr(at, 255), attributes);
    }
    std::u16string line = u"\n" + RecordLinePrefix(d, off, false);
    for (size_t i = 0; i < columns.size(); ++i) {
      const Column& c = columns[i];
      std::u16string text = c.text;
      // With HEADINGS off the values are not aligned, only separated by one blank.
      if (headings) {
        const size_t headingLength = i < texts.size() ? texts[i].size() : 0;
        // Under the heading "name", the string "Ann" is padded to 4 characters, while "Roberto"
        // keeps its 7 and moves the rest of the line to the right.
        text = c.plainString ? PaddedColumn(text, headingLength, false) : PaddedColumn(text, c.width, c.number);
      }
      line += text + u' ';
    }
    OutputText(line, attributes);
    // Memo lines left go on continuation lines under their columns.
    const size_t prefix = RecordLinePrefix(d, off, false).size();
    // Each pass prints the next line of every memo that has one left, so the tallest memo sets the
    // number of passes.
    for (;;) {
      bool more = false;
      for (const Column& c : columns) more = more || c.nextLine < c.memoLines.size();
      if (!more) break;
      std::u16string next = u"\n" + Blanks(prefix);
      for (Column& c : columns) {
        // A memo that has run out is filled with blanks to its width, which keeps the memos after
        // it in place.
        next += c.nextLine < c.memoLines.size() ? PaddedColumn(c.memoLines[c.nextLine++], c.width, false) : Blanks(c.width);
        next += u' ';
      }
      OutputText(next, attributes);
    }
  });
  Interp().lastCommandRecordCount = done;
  // Lines start with a line break rather than end with one, so the last needs this; it is sent
  // even when no record was listed.
  OutputText(u"\n", attributes);
}

}  // namespace vorn::data
