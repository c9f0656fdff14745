// LABEL FORM: mailing labels, several across, for the records of the
// selected work area, from a binary label file (its layout beside its
// reader, engine/interp/legacy_files.cpp) or a generated label program.
#include "data/workarea/commands/label_forms.h"

#include <array>
#include <string>
#include <vector>

#include "data/workarea/commands/legacy_forms.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/legacy_files.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/output_files.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

// The low seven bits of the same operand word (flags & 0x7F) carry the scope, so these flags start
// at 0x80.
constexpr unsigned kFlagSample = 0x80, kFlagToPrinter = 0x100, kFlagToFile = 0x200;
using LabelLayout = LabelFileDefinition;

// One content line: nothing for a blank line, else its compiled list.
struct LabelLine {
  // Empty for a blank content line; FillLabel tests this, not `compiled`, to skip the line.
  std::vector<uint8_t> code;
  CompiledText compiled;
};

// lines[i] belongs to layout.lines[i]; ReadLabelFile sizes both alike, and blank lines keep their
// place with an empty entry.
struct LabelDefinition {
  LabelLayout layout;
  std::vector<LabelLine> lines;
};

void LineEnd() { GetOutputDevices().OutputToDevices(0); }

// Each content line is compiled once here, and its code is then evaluated for each record by
// FillLabel. A line that does not compile raises its error before any output is opened.
LabelDefinition ReadLabelFile(const std::u16string& path) {
  // A longer file comes back as kLabelFileSize + 1 bytes, so the parser can tell it from one of
  // the right size. Error 14 is raised when the read fails.
  const std::string bytes = ReadLegacyFile(path, kLabelFileSize, 14);
  LabelDefinition d;
  if (const unsigned error = ParseLabelFile(bytes, d.layout)) ThrowRuntimeError(error, path);
  d.lines.resize(d.layout.lines.size());
  for (size_t i = 0; i < d.layout.lines.size(); ++i) {
    std::u16string text;
    LocaleNarrowToWide(text, d.layout.lines[i]);
    if (IsBlankText(text)) continue;
    LabelLine& line = d.lines[i];
    line.code.assign(kNestedBufferSize, 0);
    line.compiled = CompileExpressionText(text, line.code.data(), 2, true);
    if (!line.compiled.ok) ThrowRuntimeError(PendingErrorNumber());
  }
  return d;
}

// With 3 labels across, width 35, 2 spaces between and a left margin of 4, this is 3 * 35 + 2 * 2
// + 4 = 113 characters. The gap is counted only between labels, not after the last.
size_t LineLength(const LabelLayout& l) {
  return static_cast<size_t>(l.across * l.width + (l.across - 1) * l.spacesBetween + l.leftMargin);
}

// The text of one value of a content line.
std::u16string LabelValueText(const VarType& v) {
  // A string keeps its full length here, while the text of other types is cut at 259 characters.
  // FillLabel does the trimming and the fitting to the label's width.
  std::u16string text;
  if (v.type == kTypeString) {
    const std::u16string_view view = v.View();
    text.assign(view.begin(), view.end());
  } else {
    text = ValueToText(v);
    if (text.size() > 259) text.resize(259);
  }
  return text;
}

// Writes the current record's label into the row at `column`; blank content
// lines take no line, so a label's text is packed upward.
void FillLabel(size_t column, LabelDefinition& d, std::vector<std::u16string>& row) {
  const LabelLayout& l = d.layout;
  // Counts the lines that received text, apart from the position in d.lines; it advances only when
  // something was written.
  size_t line = 0;
  for (LabelLine& content : d.lines) {
    if (content.code.empty()) continue;
    // The evaluated values stay on the stack, n of them, until the drop loop below; a negative
    // count means the evaluation failed.
    const int32_t n = EvaluateCompiledList(content.code.data(), content.compiled);
    if (n < 0) {
      ++Errors().reraiseCounter;
      ThrowRuntimeError(PendingErrorNumber());
    }
    bool written = false;
    size_t at = column;
    int room = l.width;
    // With three values k runs 2, 1, 0: sp[2] is the first expression of the list and sp[0] the
    // last.
    for (int32_t k = n; k-- > 0;) {  // the first value lies deepest
      std::u16string text = LabelValueText(Regs.sp[k]);
      // A blank value takes no room and no separating space, so first, middle and last name close
      // up when the middle one is blank.
      if (IsBlankText(text) || room <= 0) continue;
      if (k != 0) text = TrimRight(text);
      if (text.size() > static_cast<size_t>(room)) text.resize(static_cast<size_t>(room));
      std::u16string& target = row[line];
      target.replace(at, text.size(), text);
      // One space separates values: in a label of width 35 at column 0, "Ann" leaves the next
      // value at column 4 with 31 characters of room. A value that fills the room brings it to -1,
      // and the rest are skipped.
      at += text.size() + 1;
      room -= static_cast<int>(text.size()) + 1;
      written = true;
    }
    for (int32_t k = 0; k < n; ++k) VmDrop();
    if (written) ++line;
  }
}

// A row always takes `height` lines: its lines with text, then the blank ones.
void PrintLabelRow(std::vector<std::u16string>& row, size_t lineLength) {
  size_t blank = 0;
  for (std::u16string& line : row) {
    const size_t end = line.find_last_not_of(u' ');
    if (end == std::u16string::npos) {
      ++blank;
      continue;
    }
    OutputText(std::u16string_view(line).substr(0, end + 1));
    LineEnd();
    // Back to blanks, since FillLabel overwrites only the characters it needs and old text would
    // show through in the next row. Lines counted as blank need no reset.
    line.assign(lineLength, u' ');
  }
  while (blank--) LineEnd();
}

void PrintLabelGap(const LabelLayout& l) {
  for (int i = 0; i < l.linesBetween; ++i) LineEnd();
}

// Prints a block of asterisks in the shape of one row, at least once and again as long as the
// question returns 2. It draws in row[0], which the caller must blank before real labels are
// filled in.
void PrintSampleLabels(const LabelLayout& l, std::vector<std::u16string>& row) {
  if (row.empty()) return;
  std::u16string& first = row[0];
  // With left margin 2, width 4 and 1 space between, two labels cover columns 2 to 5 and 7 to 10.
  for (int k = 0; k < l.across; ++k)
    first.replace(static_cast<size_t>(l.leftMargin + k * (l.width + l.spacesBetween)),
                  static_cast<size_t>(l.width), static_cast<size_t>(l.width), u'*');
  const std::u16string end = TrimRight(first);
  LineEnd();
  do {
    for (int i = 0; i < l.height; ++i) {
      OutputText(end);
      LineEnd();
    }
    PrintLabelGap(l);
  } while (AskYesNo(ResourceString(20554), ResourceString(20555), u"", false) == 2);
}

// On entry the FORM operand is gone and five operands are left on the stack. An early exit drops
// all five; the normal path drops the VIEW operand and lets PopScopeOperands take the scope's.
void PrintLabelFile(const std::u16string& path, unsigned flags) {
  // Binary definitions are single-byte files: not printed on a double-byte system.
  if (IsDbcsSystem()) {
    DropOperands(5);
    ThrowRuntimeError(15, path.substr(GetFileNamePart(path)));
  }
  const int area = CurrentWorkAreaSet().Selected();
  if (!EnsureTableInCurrentWorkArea(area)) return DropOperands(5);
  CFenwaDriver& driver = GetTableDriver(area);
  // Read before the TO outputs are opened, so a bad label file raises its error first.
  LabelDefinition d = ReadLabelFile(path);
  const LabelLayout& l = d.layout;
  const size_t lineLength = LineLength(l);
  std::vector<std::u16string> row(static_cast<size_t>(l.height), std::u16string(lineLength, u' '));
  ToOutputsGuard to((flags & kFlagToPrinter) != 0, (flags & kFlagToFile) != 0);
  VmDrop();  // the VIEW operand
  if (flags & kFlagSample) {
    PrintSampleLabels(l, row);
    if (!row.empty()) row[0].assign(lineLength, u' ');
  }
  ScopeOperands cells = PopScopeOperands();
  CScope scope(CScope::kCommand, flags & 0x7F, cells.count, std::move(cells.forCondition),
               std::move(cells.whileCondition));
  if (scope.Start(driver)) {
    // The sample has already ended the line that was open, so this is needed only without it.
    if (!(flags & kFlagSample)) LineEnd();
    const size_t step = static_cast<size_t>(l.width + l.spacesBetween);
    size_t column = static_cast<size_t>(l.leftMargin);
    int inRow = 0;
    bool firstRow = true;
    auto printRow = [&] {
      // The gap goes before each row except the first, so none follows the last row.
      if (!firstRow) PrintLabelGap(l);
      firstRow = false;
      PrintLabelRow(row, lineLength);
      inRow = 0;
      column = static_cast<size_t>(l.leftMargin);
    };
    do {
      FillLabel(column, d, row);
      // With width 35, 2 spaces between and no margin, three labels start at columns 0, 37 and 74,
      // and the third one prints the row.
      if (++inRow == l.across)
        printRow();
      else
        column += step;
    } while (scope.Next());
    // A last row with fewer labels than `across` is still waiting here; seven records at three
    // across leave one label.
    if (inRow > 0) printRow();
  }
  scope.End();
  to.Close();
}

// DO label WITH sample.
std::vector<CVar> LabelArguments(unsigned flags) {
  std::vector<CVar> a(1);
  for (CVar& c : a) c.MakeEmpty();
  a[0].SetLogical((flags & kFlagSample) != 0);
  return a;
}

void OpLabelForm() {
  const unsigned flags = OperandWord(1);
  // Set before the form is chosen, so the page number returns to 1 even when the prompt is
  // cancelled.
  if (CVar* page = SystemVarCell(kSysPageNo)) page->SetInt(1);
  static constexpr FormFileKinds kKinds{19, 20, 21, 22, 20591};
  const FormFileChoice choice = ChooseFormFile(kKinds);
  // ChooseFormFile has popped the FORM operand, which leaves the same five operands on each route.
  if (choice.route == FormFileChoice::kNothing) return DropOperands(5);
  if (choice.route == FormFileChoice::kBinary) return PrintLabelFile(choice.path, flags);
  RunFormProgram(choice.path, (flags & kFlagToPrinter) != 0, (flags & kFlagToFile) != 0, 5, LabelArguments, flags);
}

}  // namespace

void RegisterLabelFormHandlers() { RegisterOpcodeHandler(OP_LABEL_FORM, OpLabelForm); }

}  // namespace vorn::data
