/*
 * Carries out CALCULATE, SUM, AVERAGE and COUNT. Each handler pops its operands from the VM stack
 * in a fixed order, walks the records in scope on the selected table, and then stores or shows the
 * results. CALCULATE runs inline code on each record, in which opcode 156 finds its accumulator
 * through the shared Run() state; SUM and AVERAGE add the values themselves, and COUNT needs only
 * the walk's count. Null values are passed over, and a null-typed accumulator means that no value
 * has been taken yet.
 */
#include "data/workarea/commands/aggregate_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/command_frames.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/operators.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

// The numbers arrive as operands in compiled code and on the stack, so they must keep their
// values.
enum AggregateKind : uint16_t { kAvg = 1, kCnt = 2, kMax = 3, kMin = 4, kNpv = 5, kStd = 6, kSum = 7, kVar = 8 };

// One aggregate's running value: the value (for STD and VAR the sum of
// squares, with the plain sum beside it) and the count of values taken.
struct Accumulator {
  CVar value{};
  CVar sum{};
  uint32_t counter = 0;
  uint16_t kind = 0;
  // The cells need a defined state before the first assignment, and Clear() when the accumulator
  // goes. As it can be neither copied nor moved, a vector of accumulators gets its full size when
  // constructed and cannot grow.
  Accumulator() {
    value.MakeEmpty();
    sum.MakeEmpty();
  }
  ~Accumulator() {
    value.Clear();
    sum.Clear();
  }
  Accumulator(const Accumulator&) = delete;
  Accumulator& operator=(const Accumulator&) = delete;
};

// The state that the CALCULATE handler shares with opcode 156 while its
// aggregate code runs on a record.
struct AggregateRun {
  // Null unless RunAggregateCode is at work; opcode 156 raises error 63 then.
  std::vector<Accumulator>* accumulators = nullptr;
  size_t next = 0;
  // True on the first record of the walk, when each aggregate sets its starting value.
  bool initialising = false;
};

AggregateRun& Run() {
  static AggregateRun run;
  return run;
}

CFenwaDriver& SelectedDriver() { return GetTableDriver(CurrentWorkAreaSet().Selected()); }

// The variable a TO target's reference cell stands for.
VarType* TargetCell(VarType& reference) {
  // Answers null for any other cell; callers test for that before they store.
  if (reference.type == kTypeIndirect) return reference.Ptr<VarType>(0);
  if (reference.type == kTypeVariableRef) return ResolveVariableReference(reference);
  return nullptr;
}

// Relies on the null type codes forming one unbroken range.
bool IsNullCell(const VarType& v) { return v.type >= kTypeNullInteger && v.type <= kTypeNullObject; }

// The top value as a number for SUM, AVG, STD and VAR (163 otherwise); false when null.
bool TakeNumber(double& out, bool& integer, int32_t& whole) {
  CVar& top = *static_cast<CVar*>(Regs.sp);
  // A field reference is replaced by its value first, as the tests below look at the value's type.
  if (top.IsField()) FieldCellToValue(top);
  const bool null = IsNullCell(top);
  if (!null && !top.Is(kFlagNumeric)) ThrowRuntimeError(163, std::u16string(CompilerMessageText(130)));
  // A null integer counts as integer too, so the caller can start its sum with the matching null
  // type.
  integer = top.type == kTypeInteger || top.type == kTypeNullInteger;
  out = null ? 0 : ValueToDouble(top);
  whole = integer && !null ? top.Int() : 0;
  VmDrop();
  return !null;
}

// Adds to a running sum: integers stay exact, a sum past the 32-bit range
// becomes a number of the exact total.
void AddToSum(CVar& sum, double value, bool integer, int32_t whole) {
  // Still null means nothing has been added: the first value replaces the cell and sets its type.
  if (sum.type == kTypeNullInteger || sum.type == kTypeNullNumber) {
    if (integer) sum.SetInt(whole);
    else sum.SetDouble(value);
    return;
  }
  if (sum.type == kTypeInteger && integer) {
    // Added in 64 bits, so the overflow can be seen: 2147483647 + 1 gives 2147483648, which is
    // stored as a double. From then on the sum stays a double.
    const int64_t total = int64_t{sum.Int()} + whole;
    if (total >= INT32_MIN && total <= INT32_MAX) sum.SetInt(static_cast<int32_t>(total));
    else sum.SetDouble(static_cast<double>(total));
    return;
  }
  sum.SetDouble(ValueToDouble(sum) + value);
}

void SetNullNumber(CVar& cell, bool integer) {
  // The cell first becomes a plain 0, then only its type is changed to mark it as null.
  cell.SetInt(0);
  cell.type = integer ? kTypeNullInteger : kTypeNullNumber;
}

// Opcode 156: one accumulation step of the aggregate whose turn it is.
void OpCalculateFunction() {
  AggregateRun& run = Run();
  if (!run.accumulators || run.next >= run.accumulators->size()) ThrowRuntimeError(63);
  // Accumulators are matched to functions purely by the order in which the code reaches them, so
  // each function must run exactly once per record.
  Accumulator& a = (*run.accumulators)[run.next++];
  a.kind = static_cast<uint16_t>(OperandWord(1));
  double value = 0;
  bool integer = false;
  int32_t whole = 0;
  switch (a.kind) {
    case kSum:
    case kAvg: {
      const bool present = TakeNumber(value, integer, whole);
      // Set to null even when the first value is present. If every value turns out null, the
      // result remains null instead of 0.
      if (run.initialising) SetNullNumber(a.value, integer);
      if (present) {
        AddToSum(a.value, value, integer, whole);
        ++a.counter;
      }
      return;
    }
    case kCnt:
      if (run.initialising) a.value.SetInt(0);
      // Counts the record itself and takes no value from the stack.
      ++a.counter;
      return;
    case kMax:
    case kMin: {
      CVar& top = *static_cast<CVar*>(Regs.sp);
      if (top.IsField()) FieldCellToValue(top);
      if (!IsNullCell(top)) {
        // A stored null gives way to the first real value. The comparisons are strict, so of equal
        // values the earliest stays.
        const bool take = run.initialising || IsNullCell(a.value) ||
                          (a.kind == kMax ? CompareValues(top, a.value, false) > 0
                                          : CompareValues(top, a.value, false) < 0);
        if (take) a.value.Assign(top);
        ++a.counter;
      } else if (run.initialising) {
        // A null on the first record is stored as it is, so a column of nulls ends as null.
        a.value.Assign(top);
      }
      VmDrop();
      return;
    }
    case kNpv: {
      // From the top the stack holds the argument count, the investment if there are three
      // arguments, the value, and the rate.
      const int32_t count = CountOf(*Regs.sp);
      VmDrop();
      if (count < 2 || count > 3) ThrowRuntimeError(63);
      double investment = 0;
      if (count == 3) {
        // The investment is evaluated on each record and must be popped each time, but its value
        // is read on the first one only.
        investment = run.initialising ? ValueToDouble(*Regs.sp) : 0;
        VmDrop();
      }
      const bool present = TakeNumber(value, integer, whole);
      double rate = 0;
      TakeNumber(rate, integer, whole);
      if (run.initialising) SetNullNumber(a.value, false);
      if (present) {
        // The exponent is the number of values taken so far plus one. At a rate of 0.1, a first
        // value of 110 adds 110 / 1.1 = 100 and a second of 121 adds 121 / 1.21 = 100; an
        // investment of -150 makes the total 50. A rate of -1 would make the divisor 0, so
        // HUGE_VAL is used.
        const double step = rate == -1 ? HUGE_VAL : value / std::pow(1 + rate, a.counter + 1.0);
        a.value.SetDouble((a.value.type == kTypeNumber ? a.value.Num() : investment) + step);
        ++a.counter;
      }
      return;
    }
    case kStd:
    case kVar: {
      const bool present = TakeNumber(value, integer, whole);
      if (run.initialising) {
        SetNullNumber(a.value, false);
        SetNullNumber(a.sum, false);
      }
      if (present) {
        // Both running sums start as null cells, which count as 0 here until the first value makes
        // them numbers.
        const double squares = a.value.type == kTypeNumber ? a.value.Num() : 0;
        const double sum = a.sum.type == kTypeNumber ? a.sum.Num() : 0;
        a.value.SetDouble(squares + value * value);
        a.sum.SetDouble(sum + value);
        ++a.counter;
      }
      return;
    }
    default: ThrowRuntimeError(63);
  }
}

// The result of an aggregate after the walk.
void Finish(Accumulator& a) {
  const double n = a.counter;
  switch (a.kind) {
    case kAvg:
      // An average without any value taken keeps its null, and nothing is divided by 0.
      if (a.counter && (a.value.type == kTypeInteger || a.value.type == kTypeNumber))
        a.value.SetDouble(ValueToDouble(a.value) / n);
      return;
    case kCnt: a.value.SetInt(static_cast<int32_t>(a.counter)); return;
    case kStd:
    case kVar: {
      // With no value taken both cells may still be null, so the result is left as it is.
      if (a.counter < 1) return;
      const double squares = a.value.Num(), sum = a.sum.Num();
      // Divides by n, not n - 1. Values 2 and 6 give squares 40 and sum 8: (40 - 64 / 2) / 2 = 4,
      // so VAR is 4 and STD is 2.
      const double variance = (squares - sum * sum / n) / n;
      // Rounding can push a variance of nearly 0 just below it, and a square root would then give
      // NaN.
      const double result = variance < 0 ? 0 : a.kind == kVar ? variance : std::sqrt(variance);
      a.value.SetDouble(result);
      return;
    }
    default: return;
  }
}

// The TO targets of SUM, AVERAGE and CALCULATE: popped, the array or the
// variable cells, at most `results` of them.
struct Targets {
  // Holds a counted reference, because code run during the walk could otherwise free the array;
  // the destructor gives it back.
  CFixedArray* array = nullptr;
  std::vector<VarType*> variables;
  bool given = false;
  Targets() = default;
  Targets(const Targets&) = delete;
  Targets& operator=(const Targets&) = delete;
  ~Targets() {
    if (array) array->Release();
  }
};

void PopTargets(Targets& t, bool arrayForm, size_t results, bool tooShortIs193) {
  const int32_t n = CountOf(*Regs.sp);
  VmDrop();
  // Without a TO clause only the count cell is on the stack, so nothing more may be popped.
  if (n < 1) return;
  t.given = true;
  if (arrayForm) {
    CFixedArray* array = ArrayOf(*Regs.sp);
    if (!array) ThrowRuntimeError(163, std::u16string(CompilerMessageText(134)));
    // SUM and AVERAGE refuse an array with fewer elements than results; for CALCULATE, Store fills
    // as many as there are.
    if (tooShortIs193 && static_cast<size_t>(array->Count()) < results) ThrowRuntimeError(193);
    // Taken before the stack cell is dropped, since that cell may hold a reference too.
    array->AddRef();
    t.array = array;
    VmDrop();
    return;
  }
  t.variables.resize(static_cast<size_t>(n));
  // The last target lies on top, so the list is filled from its end.
  for (int32_t i = n - 1; i >= 0; --i) {
    t.variables[static_cast<size_t>(i)] = TargetCell(*Regs.sp);
    VmDrop();
  }
  // Extra targets stay unchanged. Store depends on this cut, as it uses the same index for targets
  // and results.
  if (t.variables.size() > results) t.variables.resize(results);
}

void Store(Targets& t, std::vector<Accumulator>& results) {
  if (t.array) {
    const size_t n = std::min(static_cast<size_t>(t.array->Count()), results.size());
    // Array elements are numbered from 1, results from 0.
    for (size_t i = 0; i < n; ++i) AssignValue(results[i].value, *t.array->ElementAddress(static_cast<int32_t>(i + 1)));
    return;
  }
  for (size_t i = 0; i < t.variables.size(); ++i)
    if (t.variables[i]) AssignValue(results[i].value, *t.variables[i]);
}

std::u16string Padded(const std::u16string& text, size_t width, bool left) {
  if (text.size() >= width) return text;
  const std::u16string pad(width - text.size(), u' ');
  return left ? pad + text : text + pad;
}

// With SET TALK on the heading (SET HEADINGS, or no TO target) and the
// values; without a TO target and with TALK off the results go to the
// results display instead.
void ShowResults(const std::vector<std::u16string>& names, std::vector<Accumulator>& results, bool toGiven,
                 std::u16string_view caption) {
  const bool talk = GetSetState().switches[kSetTalk] != 0;
  if (!talk && toGiven) return;
  std::u16string heading, values;
  for (size_t i = 0; i < results.size(); ++i) {
    const CVar& v = results[i].value;
    const std::u16string text = ValueToText(v);
    const std::u16string name = i < names.size() ? names[i] : u"";
    // An integer column is at least 10 wide: 42 under the name QTY gives ten characters in both
    // lines, after one space. Headings are set to the right, values to the right only if numeric.
    const size_t width = std::max(v.type == kTypeInteger ? size_t{10} : text.size(), name.size());
    heading += u" " + Padded(name, width, true);
    values += u" " + Padded(text, width, v.Is(kFlagNumeric));
  }
  if (talk) {
    if (GetSetState().switches[kSetHeadings] || !toGiven) OutputText(u"\n" + heading);
    OutputText(u"\n" + values);
  }
  // The results box stands in for the TALK lines: shown once, in one place.
  if (!toGiven && !talk) {
    WriteMessageLine(std::u16string(caption) + u":" + heading);
    WriteMessageLine(std::u16string(caption) + u":" + values);
  }
}

// Runs the aggregate code of CALCULATE on the current record.
void RunAggregateCode(const uint16_t* code, std::vector<Accumulator>& accumulators, bool initialising) {
  AggregateRun& run = Run();
  // An aggregate's argument may itself run another CALCULATE, which uses the same state. The outer
  // run is put back before any error is raised.
  const AggregateRun saved = run;
  run.accumulators = &accumulators;
  run.next = 0;
  run.initialising = initialising;
  const bool ok = EvaluateInlineCode(code);
  run = saved;
  if (!ok) {
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
  }
}

std::vector<std::u16string> PopTexts(size_t n) {
  std::vector<std::u16string> texts(n);
  // The last text is on top; filling from the end gives the order of the expressions.
  for (size_t i = n; i-- > 0;) {
    texts[i] = ValueToText(*Regs.sp);
    VmDrop();
  }
  return texts;
}

void Talk(long count, unsigned format) {
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(count, ResourceString(format));
}

// ---- CALCULATE ----

void OpCalculate() {
  const unsigned flags = OperandWord(1);
  const size_t c = OperandWord(2);
  const std::vector<std::u16string> texts = PopTexts(c);
  std::vector<Accumulator> results(c);
  // The kinds, the first function's on top.
  for (size_t i = 0; i < c; ++i) {
    // These lie the other way round from the texts, so this loop counts upward.
    results[i].kind = static_cast<uint16_t>(CountOf(*Regs.sp));
    VmDrop();
  }
  Targets targets;
  PopTargets(targets, (flags & 0x100) != 0, c, false);
  // The cell carries the address of the inline code. Any other type means there is none, and the
  // walk then only counts records.
  const uint16_t* code = Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = SelectedDriver();
  bool first = true;
  const long count = WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition),
                                     std::move(cells.whileCondition), [&] {
                                       if (c && code) RunAggregateCode(code, results, first);
                                       // Cleared after the first record that passes the scope, not
                                       // the first one visited, since the body runs only for
                                       // records taken.
                                       first = false;
                                     }, 20007);
  Interp().lastCommandRecordCount = static_cast<int32_t>(count);
  Talk(count, 20007);
  if (!c) return;
  // No record: every aggregate counts 0 and holds 0.
  if (!count)
    for (Accumulator& a : results) a.value.SetInt(0);
  // After an empty walk the counters are 0 as well, so Finish leaves the zeros just set.
  for (Accumulator& a : results) Finish(a);
  ShowResults(texts, results, targets.given, u"CALCULATE");
  Store(targets, results);
}

// ---- SUM and AVERAGE ----

void SumOrAverage(bool average) {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = SelectedDriver();
  size_t c = static_cast<size_t>(std::max<int32_t>(0, CountOf(*Regs.sp)));
  VmDrop();
  std::vector<std::u16string> texts = PopTexts(c);
  // Without expressions: every numeric field of the table.
  std::vector<size_t> fields;
  // The field names serve as headings, and `fields` replaces the value code as the source of each
  // record's values.
  if (!c) {
    for (size_t i = 0; i < d.FieldCount(); ++i) {
      const char16_t t = d.FieldTypeLetter(*d.FieldCellAt(i));
      if (t == u'N' || t == u'F' || t == u'I' || t == u'+' || t == u'O') {
        fields.push_back(i);
        texts.push_back(d.FieldNameWide(*d.FieldCellAt(i)));
      }
    }
    c = fields.size();
    // Raised before the walk when the table has no numeric field either.
    if (!c) ThrowRuntimeError(49);
  }
  Targets targets;
  // The array form has its own flag bit here, 0x400, where CALCULATE uses 0x100.
  PopTargets(targets, (flags & 0x400) != 0, c, true);
  const uint16_t* code = Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  ScopeOperands cells = PopScopeOperands();
  std::vector<Accumulator> results(c);
  for (Accumulator& a : results) a.kind = average ? kAvg : kSum;
  bool first = true;
  const long count = WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition),
                                     std::move(cells.whileCondition), [&] {
    if (code && !EvaluateInlineCode(code)) {
      const std::u16string text = Errors().sharedArgument;
      RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
    }
    // The value code pushes the values and their count.
    if (code) VmDrop();
    // All values of the record are taken off the stack before any is added, which leaves the stack
    // level even if a later check raises an error. They come off last first.
    std::vector<CVar> row(c);
    for (size_t i = c; i-- > 0;) {
      CVar& v = row[i];
      v.MakeEmpty();
      if (code) {
        v.Assign(*Regs.sp);
        VmDrop();
      } else {
        v.Assign(*d.FieldCellAt(fields[i]));
      }
      // The field cell is only a reference; its value is read now, while the record is current.
      if (v.IsField()) FieldCellToValue(v);
    }
    for (size_t i = 0; i < c; ++i) {
      CVar& v = row[i];
      Accumulator& a = results[i];
      if (!IsNullCell(v) && !v.Is(kFlagNumeric)) {
        // The cells are cleared by hand before the error leaves this block, because the loop's own
        // Clear() is not reached.
        for (CVar& r : row) r.Clear();
        ThrowRuntimeError(163, std::u16string(CompilerMessageText(130)));
      }
      // The first record decides the type of the null start; AddToSum then goes by the values.
      if (first) SetNullNumber(a.value, v.type == kTypeInteger || v.type == kTypeNullInteger);
      if (!IsNullCell(v)) {
        AddToSum(a.value, ValueToDouble(v), v.type == kTypeInteger, v.type == kTypeInteger ? v.Int() : 0);
        ++a.counter;
      }
      v.Clear();
    }
    first = false;
  }, average ? 20004 : 20006);
  Interp().lastCommandRecordCount = static_cast<int32_t>(count);
  Talk(count, average ? 20004 : 20006);
  for (Accumulator& a : results) {
    // No record at all gives 0, while records with nothing but nulls keep the null.
    if (!count || IsNullCell(a.value)) {
      if (!count) a.value.SetInt(0);
      continue;
    }
    if (!average || !a.counter) continue;
    // Only a sum that has stayed an integer is rounded, and only with SET DECIMALS at 0. A sum of
    // 5 over 2 gives floor(2.5 + 0.5) = 3, and -5 over 2 gives floor(-2.5 + 0.5) = -2.
    if (a.value.type == kTypeInteger && GetSetState().decimals == 0) {
      // A half rounds toward positive infinity.
      a.value.SetInt(static_cast<int32_t>(std::floor(a.value.Int() / static_cast<double>(a.counter) + 0.5)));
    } else {
      a.value.SetDouble(ValueToDouble(a.value) / a.counter);
    }
  }
  ShowResults(texts, results, targets.given, average ? u"AVERAGE" : u"SUM");
  Store(targets, results);
}

void OpSum() { SumOrAverage(false); }
void OpAverage() { SumOrAverage(true); }

// ---- COUNT ----

void OpCount() {
  const unsigned flags = OperandWord(1);
  // The target's cell is on the stack with or without TO; the flag only says whether it means
  // anything, and it is popped either way.
  VarType* target = (flags & 0x100) ? TargetCell(*Regs.sp) : nullptr;
  VmDrop();
  ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = SelectedDriver();
  // The variable is 0 during the walk, so a FOR or WHILE condition that reads it sees 0 and not
  // its old value.
  if (target) {
    CVar zero;
    zero.MakeEmpty();
    zero.SetInt(0);
    AssignValue(zero, *target);
  }
  // The body is empty: the number of records the walk took is the whole result.
  const long count = WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition),
                                     std::move(cells.whileCondition), [] {}, 20015);
  Interp().lastCommandRecordCount = static_cast<int32_t>(count);
  Talk(count, 20015);
  if (target) {
    CVar result;
    result.MakeEmpty();
    result.SetInt(static_cast<int32_t>(count));
    AssignValue(result, *target);
    return;
  }
  // Without TO the count is the command's answer: the box says it whether
  // or not TALK has also written it to the output devices.
  AppMessageBox(ResourceStringWithNumber(20015, count), ResourceString(32177), 0);
}

}  // namespace

void RegisterAggregateCommandHandlers() {
  RegisterOpcodeHandler(OP_CALCULATE, OpCalculate);
  // Reached from the inline code that CALCULATE evaluates, which is why it needs a handler of its
  // own.
  RegisterOpcodeHandler(OP_CALCULATE_FUNCTION, OpCalculateFunction);
  RegisterOpcodeHandler(OP_SUM, OpSum);
  RegisterOpcodeHandler(OP_AVERAGE, OpAverage);
  RegisterOpcodeHandler(OP_COUNT, OpCount);
}

}  // namespace vorn::data
