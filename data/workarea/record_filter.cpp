#include "data/workarea/record_filter.h"

#include <optional>

#include "data/engine/field_cells.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/relations.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/function_call.h"
#include "engine/compiler/lexer.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/opcode_info.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

struct FilterCounters {
  PendingFilterError error;
  uint64_t callbacks = 0;
};

FilterCounters& Counters() {
  static FilterCounters counters;
  return counters;
}

// The first failure of a scan is the one reported.
void SetPending(uint16_t number, std::u16string_view argument) {
  if (Counters().error.number) return;
  Counters().error.number = number ? number : 69;
  Counters().error.argument.assign(argument);
}

// Engine priorities and whether the filter may stop the scan, by kind: for
// conditions evaluated in scope order (mode 1) and for the others.
struct PriorityRow {
  uint16_t scoped, other;
  bool scopedAbort, otherAbort;
};
constexpr PriorityRow kPriorities[] = {
    {9, 20, true, false},  // FOR
    {8, 12, true, true},   // WHILE
    {7, 10, true, true},   // NEXT count
    {9, 5, true, false},   // SET FILTER
};

// ---- translation of compiled conditions into engine trees ----

using Writer = vxe::FilterTreeWriter;

// An operand on the translation stack.
struct Operand {
  enum Kind { kOpaque, kField, kConstant, kLogical, kPartial, kRawCount } kind = kOpaque;
  Writer::Node node = 0;  // kField, kLogical
  char fieldType = 0;
  enum ConstKind { kNumber, kDate, kBool, kText } constKind = kNumber;
  double number = 0;
  std::string text;  // kText, in the table's character set
  int32_t days = 0;  // engine days
  bool truth = false;
  uint32_t count = 0;                // kRawCount
  std::vector<Writer::Node> parts;   // kPartial: the translated parts of an AND
};

// The most operands the translation holds at once; one more stops it.
constexpr size_t kMaxOperands = 17;

bool IsNumericLetter(char t) { return t == 'N' || t == 'F' || t == 'I' || t == '+' || t == 'O'; }

// Where the translation finds the condition's fields and how it treats
// names that are not fields.
struct FieldSource {
  CVXERowSet* cursor = nullptr;
  // A work area's driver: names find fields as plain identifiers do (the
  // field list honoured). Without one, the cursor's own fields by name.
  int32_t driverHandle = -1;
  int level = 0;
  // Memory variables become constants of their value (a work area's); a
  // rowset's condition reads them afresh in the callback.
  bool variablesAsConstants = true;
  bool formIsError = true;  // FORM and THIS raise 204
  // Text fields compared with text constants go to the engine (a rowset's
  // conditions, by its options); a work area keeps them with the language.
  bool compareTexts = false;
  bool partialMatch = false;
  bool ignoreCase = false;
};

class Translator {
 public:
  Translator(const FieldSource& source, const uint8_t* base, const uint8_t* literalEnd,
             std::vector<VarType*>* watched = nullptr)
      : source_(source), base_(base), literalEnd_(literalEnd), watched_(watched) {}
  // The tree, empty when nothing could be translated; whole tells whether
  // the tree is the entire condition.
  std::vector<uint8_t> Run(const uint16_t* code, bool& whole);

 private:
  bool Step(const uint16_t*& pc);
  Operand Constant(const VarType& value);
  Operand NameOperand(uint16_t nameId);
  Operand AsLogical(const Operand& o);
  Operand Compare(uint32_t op, const Operand& a, const Operand& b);
  Operand Join(uint32_t op, const Operand& a, const Operand& b);
  Writer::Node ConstantNode(const Operand& c);
  bool Pop(Operand& out) {
    if (stack_.empty()) return false;
    out = std::move(stack_.back());
    stack_.pop_back();
    return true;
  }

  const FieldSource& source_;
  const uint8_t* base_;
  const uint8_t* literalEnd_;
  std::vector<VarType*>* watched_;  // the variables the tree holds as constants
  Writer writer_;
  std::vector<Operand> stack_;
  struct Pending {
    const uint16_t* target;
    uint32_t op;
    Operand left;
  };
  std::vector<Pending> pending_;
};

Operand Translator::Constant(const VarType& v) {
  Operand o;
  o.kind = Operand::kConstant;
  switch (v.type) {
    case kTypeInteger: o.number = v.Int(); return o;
    case kTypeNumber: o.number = v.Num(); return o;
    case kTypeLogical:
      o.constKind = Operand::kBool;
      o.truth = v.Word(0) != 0;
      return o;
    case kTypeDate:
      if (v.Int() == kBlankDate || v.Int() <= 0) break;
      o.constKind = Operand::kDate;
      o.days = vxe::DateOfJulianDay(v.Int()).days;
      return o;
    default:
      if (v.Is(kFlagCharacter) && source_.compareTexts) {
        o.constKind = Operand::kText;
        if (source_.cursor->OwnerLocale().ToEngine(v.View(), o.text) == 0) return o;
      }
      break;
  }
  o.kind = Operand::kOpaque;
  return o;
}

Operand Translator::NameOperand(uint16_t nameId) {
  const std::u16string_view name = NameText(nameId);
  if (name == u"FORM" || name == u"THIS") {
    if (source_.formIsError) RaiseErrorArg(204, name);
    return Operand{};
  }
  VarType* field = nullptr;
  if (source_.driverHandle >= 0) {
    field = FindFieldCell(nameId, source_.driverHandle);
  } else if (const int i = source_.cursor->FindFieldIndex(name); i >= 0) {
    field = &source_.cursor->FieldCellOf(static_cast<size_t>(i));
  }
  // A calculated item of the field list is evaluated by the language.
  if (field && field->type == kTypeCalculatedField) return Operand{};
  if (field) {
    Operand o;
    // Fields of tables with nulls stay with the language's own comparison,
    // and so do texts unless the source sends them.
    const size_t position = FieldCell::Position(*field);
    const char letter = static_cast<char>(source_.cursor->FieldTypeLetter(position));
    static constexpr char kNative[] = "NFDLI+O";
    const bool native = std::char_traits<char>::find(kNative, 7, letter) || (letter == 'C' && source_.compareTexts);
    if (source_.level == 7 || !native) return o;
    o.kind = Operand::kField;
    o.fieldType = letter;
    std::string narrow(name.begin(), name.end());
    o.node = writer_.Field(static_cast<uint16_t>(position + 1), narrow);
    return o;
  }
  if (!source_.variablesAsConstants) return Operand{};
  if (VarType* variable = MemoryVariableCell(nameId)) {
    Operand o = Constant(*variable);
    if (o.kind == Operand::kConstant && watched_) watched_->push_back(variable);
    return o;
  }
  return Operand{};
}

Writer::Node Translator::ConstantNode(const Operand& c) {
  switch (c.constKind) {
    case Operand::kDate: return writer_.Date(c.days);
    case Operand::kBool: return writer_.Logical(c.truth);
    default: return writer_.Number(c.number);
  }
}

Operand Translator::AsLogical(const Operand& o) {
  if (o.kind == Operand::kLogical || o.kind == Operand::kPartial) return o;
  Operand out;
  if (o.kind == Operand::kField && o.fieldType == 'L') {
    out.kind = Operand::kLogical;
    out.node = writer_.Binary(vxe::kOpEqual, o.node, writer_.Logical(true));
  }
  return out;
}

Operand Translator::Compare(uint32_t op, const Operand& a, const Operand& b) {
  Operand out;
  const Operand* field = &a;
  const Operand* other = &b;
  if (a.kind != Operand::kField) {
    std::swap(field, other);
    // The operands change sides: so does the ordering.
    static constexpr uint32_t kMirror[] = {0, 0, 0, vxe::kOpEqual, vxe::kOpNotEqual, vxe::kOpLess, vxe::kOpGreater,
                                           vxe::kOpLessEqual, vxe::kOpGreaterEqual};
    op = kMirror[op];
  }
  if (field->kind != Operand::kField) return out;
  const char t = field->fieldType;
  Writer::Node right = 0;
  if (t == 'C') {
    // A text field against a text constant, compared as the source's options say.
    if (other->kind != Operand::kConstant || other->constKind != Operand::kText) return out;
    if (source_.partialMatch && other->text.empty()) return out;  // matches all: the language decides
    const uint16_t partial = source_.partialMatch ? static_cast<uint16_t>(std::min<size_t>(other->text.size(), 0xFFFF)) : 0;
    out.kind = Operand::kLogical;
    out.node = writer_.Comparison(op, source_.ignoreCase, partial, field->node, writer_.String(other->text));
    return out;
  }
  if (other->kind == Operand::kConstant) {
    const bool fits = (IsNumericLetter(t) && other->constKind == Operand::kNumber) ||
                      (t == 'D' && other->constKind == Operand::kDate) ||
                      (t == 'L' && other->constKind == Operand::kBool && (op == vxe::kOpEqual || op == vxe::kOpNotEqual));
    if (!fits) return out;
    right = ConstantNode(*other);
  } else if (other->kind == Operand::kField) {
    const bool fits = (IsNumericLetter(t) && IsNumericLetter(other->fieldType)) || (t == 'D' && other->fieldType == 'D');
    if (!fits) return out;
    right = other->node;
  } else {
    return out;
  }
  out.kind = Operand::kLogical;
  out.node = writer_.Binary(op, field->node, right);
  return out;
}

Operand Translator::Join(uint32_t op, const Operand& a, const Operand& b) {
  const Operand l = AsLogical(a), r = AsLogical(b);
  Operand out;
  if (l.kind == Operand::kLogical && r.kind == Operand::kLogical) {
    out.kind = Operand::kLogical;
    out.node = writer_.Binary(op, l.node, r.node);
    return out;
  }
  if (op != vxe::kOpAnd) return out;
  // An AND keeps the parts it could translate; the callback checks the rest.
  for (const Operand* side : {&l, &r}) {
    if (side->kind == Operand::kLogical) out.parts.push_back(side->node);
    if (side->kind == Operand::kPartial) out.parts.insert(out.parts.end(), side->parts.begin(), side->parts.end());
  }
  if (!out.parts.empty()) out.kind = Operand::kPartial;
  return out;
}

// One instruction; false ends the translation (nothing of it is kept).
bool Translator::Step(const uint16_t*& pc) {
  const unsigned op = pc[0];
  if (!IsOpcode(op)) return false;
  Operand a, b;
  switch (op) {
    case OP_PUSH_NAME_VALUE: stack_.push_back(NameOperand(pc[1])); break;
    case OP_PUSH_SMALL_INT: {
      Operand o;
      o.kind = Operand::kRawCount;
      o.count = pc[1];
      stack_.push_back(o);
      break;
    }
    case OP_PUSH_LITERAL: {
      CVar cell;
      cell.MakeEmpty();
      ReadLiteral(LiteralCellAt(literalEnd_, pc[1]), cell);
      stack_.push_back(Constant(cell));
      break;
    }
    case OP_CALL_BUILTIN: {
      const BuiltinFunction* f = FindBuiltinFunction(pc[1]);
      if (!f) return false;
      size_t n = f->minArgs;
      if (f->minArgs != f->maxArgs) {
        if (stack_.empty() || stack_.back().kind != Operand::kRawCount) return false;
        n = stack_.back().count + 1;
      }
      if (stack_.size() < n) return false;
      stack_.resize(stack_.size() - n);
      stack_.push_back(Operand{});
      break;
    }
    case OP_JUMP_IF_TRUE_EXPR:
    case OP_JUMP_IF_FALSE_EXPR:
      if (!Pop(a)) return false;
      pending_.push_back({reinterpret_cast<const uint16_t*>(base_ + pc[1]),
                          op == OP_JUMP_IF_TRUE_EXPR ? vxe::kOpOr : vxe::kOpAnd, std::move(a)});
      break;
    case OP_NOT: {
      if (!Pop(a)) return false;
      Operand out;
      if (a.kind == Operand::kField && a.fieldType == 'L') {
        out.kind = Operand::kLogical;
        out.node = writer_.Binary(vxe::kOpNotEqual, a.node, writer_.Logical(true));
      } else if (a.kind == Operand::kLogical) {
        out.kind = Operand::kLogical;
        out.node = writer_.Unary(vxe::kOpNot, a.node);
      }
      stack_.push_back(std::move(out));
      break;
    }
    case OP_CHECK_LOGICAL: break;
    case OP_GREATER:
    case OP_LESS:
    case OP_GREATER_EQUAL:
    case OP_LESS_EQUAL:
    case OP_NOT_EQUAL:
    case OP_EQUAL:
    case OP_EXACT_EQUAL: {
      if (!Pop(b) || !Pop(a)) return false;
      // Texts never reach the engine, so SET EXACT cannot change what "=" means here.
      const uint32_t engineOp = op == OP_GREATER         ? vxe::kOpGreater
                                : op == OP_LESS          ? vxe::kOpLess
                                : op == OP_GREATER_EQUAL ? vxe::kOpGreaterEqual
                                : op == OP_LESS_EQUAL    ? vxe::kOpLessEqual
                                : op == OP_NOT_EQUAL     ? vxe::kOpNotEqual
                                                         : vxe::kOpEqual;
      stack_.push_back(Compare(engineOp, a, b));
      break;
    }
    case OP_NEGATE:
      if (!Pop(a)) return false;
      if (a.kind == Operand::kConstant && a.constKind == Operand::kNumber) a.number = -a.number;
      else a = Operand{};
      stack_.push_back(std::move(a));
      break;
    case OP_CONTAINED_IN:
    case OP_POWER:
    case OP_ADD:
    case OP_SUBTRACT:
    case OP_DIVIDE:
    case OP_MULTIPLY:
    case OP_MODULUS:
      if (!Pop(b) || !Pop(a)) return false;
      stack_.push_back(Operand{});
      break;
    default: return false;
  }
  pc += GetOpcodeInfo(op).Length();
  return stack_.size() + pending_.size() <= kMaxOperands;
}

std::vector<uint8_t> Translator::Run(const uint16_t* code, bool& whole) {
  whole = false;
  const uint16_t* pc = code;
  for (int guard = 0; guard < 4096; ++guard) {
    // A short-circuit operator's right side ends where its jump lands.
    while (!pending_.empty() && pending_.back().target == pc) {
      Operand right;
      if (!Pop(right)) return {};
      Pending p = std::move(pending_.back());
      pending_.pop_back();
      stack_.push_back(Join(p.op, p.left, right));
    }
    if (*pc == OP_END_OF_NESTED_CODE) break;
    if (!Step(pc)) return {};
  }
  if (stack_.size() != 1 || !pending_.empty()) return {};
  const Operand top = AsLogical(stack_.back());
  if (top.kind == Operand::kLogical) {
    whole = true;
    return writer_.Finish(top.node);
  }
  if (top.kind != Operand::kPartial) return {};
  Writer::Node joined = top.parts[0];
  for (size_t i = 1; i < top.parts.size(); ++i) joined = writer_.Binary(vxe::kOpAnd, joined, top.parts[i]);
  return writer_.Finish(joined);
}

}  // namespace

PendingFilterError& FilterError() { return Counters().error; }

void RaisePendingFilterError() {
  PendingFilterError& e = Counters().error;
  if (!e.number) return;
  const uint16_t number = e.number;
  const std::u16string argument = std::move(e.argument);
  e = PendingFilterError{};
  RaiseErrorArg(number, std::u16string_view(argument));
}

uint64_t FilterCallbackCount() { return Counters().callbacks; }
void CountFilterCallback() { ++Counters().callbacks; }

CFilter::CFilter(Kind kind, int mode, ConditionCode condition)
    : kind_(kind), mode_(mode), condition_(std::move(condition)) {}

CFilter::CFilter(int mode, int32_t count) : kind_(kNextCount), mode_(mode), count_(count) {}

// The notice of a watched variable's cell.
struct CFilter::Watcher final : INotify {
  CFilter* filter = nullptr;
  VarType* cell = nullptr;
  ISupports* QueryInterface(int id) override { return id == kIidNotify ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  uint32_t Advise(uint32_t, NotifyCallback, uint32_t, uint32_t, uintptr_t) override { return 0; }
  void Unadvise(uint32_t) override {}
  void EnableSink(uint32_t, int) override {}
  bool IsEmpty() override { return false; }
  void FireChange(uint32_t) override {}
  void FireRelease() override {}
  void SetSender(ISupports*) override {}
  void SetSinkData(uint32_t, uintptr_t) override {}
  void Notify(int code) override { filter->VariableChanged(nullptr, code); }
};

CFilter::~CFilter() {
  Unwatch();
  Drop();
}

void CFilter::Drop() {
  if (!handle_) return;
  // The cursor the work area holds now: a layer may have been stacked since.
  if (driver_) cursor_ = driver_->EngineCursor();
  vxe::DeactivateFilter(cursor_, handle_);
  vxe::DropFilter(cursor_, handle_);
  handle_ = 0;
  active_ = false;
}

void CFilter::Unwatch() {
  for (VarType* cell : watched_) UnwatchCell(cell);
  watched_.clear();
}

void CFilter::VariableChanged(VarType*, int code) {
  if (code == 2) {
    // A freed cell is no longer watched (the cell pool unwatches it); the
    // filter keeps the value it was installed with.
    watched_.clear();
    return;
  }
  if (!driver_ || !state_ || evaluating_) return;
  // The tree holds the old value: translated again with the new one.
  ScanState* state = state_;
  Install(*driver_, *state);
}

std::vector<uint8_t> CFilter::Translate(CFenwaDriver& driver, bool& whole) {
  whole = false;
  // A tree cannot stop a scan: WHILE stays with the callback.
  if (kind_ != kFor && kind_ != kSetFilter) return {};
  std::vector<VarType*>* watched = kind_ == kSetFilter ? &watched_ : nullptr;
  FieldSource source;
  source.cursor = &driver.EngineRowSet();
  source.driverHandle = driver.DriverHandle();
  source.level = driver.TableLevel();
  if (!compiled_.empty()) {
    Translator t(source, compiled_.data(), compiled_.data() + compiled_.size(), watched);
    return t.Run(reinterpret_cast<const uint16_t*>(compiled_.data()), whole);
  }
  Translator t(source, Regs.codeBlock->code, Interp().endOfCode, watched);
  return t.Run(condition_.code, whole);
}

std::vector<uint8_t> CFilter::RowsetTree(CVXERowSet& cursor, int options, bool& whole) {
  whole = false;
  Compile();
  if (compiled_.empty()) return {};
  FieldSource source;
  source.cursor = &cursor;
  source.level = cursor.CursorProps().level;
  source.variablesAsConstants = false;
  source.formIsError = false;
  source.compareTexts = true;
  source.partialMatch = (options & kMatchPartialLength) != 0;
  source.ignoreCase = (options & kIgnoreCase) != 0;
  Translator t(source, compiled_.data(), compiled_.data() + compiled_.size());
  return t.Run(reinterpret_cast<const uint16_t*>(compiled_.data()), whole);
}

void CFilter::Install(CFenwaDriver& driver, ScanState& state) {
  Drop();
  Unwatch();
  driver_ = &driver;
  state_ = &state;
  cursor_ = driver.EngineCursor();
  const PriorityRow& row = kPriorities[kind_];
  const uint16_t priority = mode_ == 1 ? row.scoped : row.other;
  const bool mayAbort = mode_ == 1 ? row.scopedAbort : row.otherAbort;
  std::vector<uint8_t> tree;
  bool whole = false;
  if (kind_ == kNextCount) {
    lastRecord_ = static_cast<uint32_t>(std::max<int32_t>(0, driver.RecordNumber()));
  } else {
    Compile();
    tree = Translate(driver, whole);
  }
  Result r = 1;
  hasTree_ = !tree.empty();
  hasCallback_ = !whole;
  if (hasTree_) {
    r = vxe::AddFilter(cursor_, this, priority, mayAbort, tree.data(), whole ? nullptr : Callback, handle_);
    // The engine may refuse a tree: the callback then evaluates everything.
    if (r) hasTree_ = false;
  }
  if (!hasTree_) {
    hasCallback_ = true;
    r = vxe::AddFilter(cursor_, this, priority, true, nullptr, Callback, handle_);
  }
  if (r) {
    handle_ = 0;
    driver.EngineRowSet().CheckResult(r);
    return;
  }
  if (!watched_.empty()) {
    if (!watcher_) watcher_ = std::make_unique<Watcher>();
    watcher_->filter = this;
    for (VarType* cell : watched_) WatchCell(cell, watcher_.get());
  }
  Activate();
}

void CFilter::Activate() {
  if (handle_ && !active_) active_ = vxe::ActivateFilter(cursor_, handle_) == 0;
}

void CFilter::Deactivate() {
  if (handle_ && active_ && vxe::DeactivateFilter(cursor_, handle_) == 0) active_ = false;
}

void CFilter::Compile() {
  if (condition_.code || !compiled_.empty()) return;
  compiled_.assign(kNestedBufferSize, 0);
  const CompiledText c = CompileExpressionText(condition_.text, compiled_.data(), kLexCommand, false);
  if (!c.ok) {
    compiled_.clear();
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
  }
  compiledTraits_ = c.traits;
  compiledLength_ = c.codeLength;
}

int CFilter::EvaluateCurrent(const ConditionTextRule* texts) {
  Compile();
  int answer = -1;
  // The rule covers the code the condition runs in, wherever that is.
  std::optional<ConditionTextRuleScope> rule;
  auto follow = [&](const uint8_t* code, size_t size) {
    if (!texts) return;
    ConditionTextRule r = *texts;
    r.codeBegin = code;
    r.codeEnd = code + size;
    rule.emplace(r);
  };
  try {
    const VarType* result = nullptr;
    bool onStack = false;
    if (!compiled_.empty()) {
      if (compiledTraits_ & kTraitsNeedingFullRun) {
        std::vector<uint8_t> buffer(kNestedBufferSize);
        follow(buffer.data(), buffer.size());
        result = EvaluateExpressionText(condition_.text, buffer.data());
      } else {
        follow(compiled_.data(), compiled_.size());
        result = EvaluateCompiledExpression(compiled_.data(), static_cast<uint32_t>(compiled_.size()), 0);
      }
    } else if (EvaluateInlineCodeIn(condition_.context, condition_.code)) {
      result = Regs.sp;
      onStack = true;
    }
    // A condition that is a logical field alone answers the field's cell:
    // its value is read from the record.
    CVar loaded;
    if (result && !PendingErrorNumber() && result->IsField() && result->Is(kFlagLogical)) {
      loaded.MakeEmpty();
      loaded.CopyValueFrom(*result);
      FieldCellToValue(loaded);
      result = &loaded;
    }
    if (!result || PendingErrorNumber()) {
      SetPending(PendingErrorNumber(), Errors().sharedArgument);
      Errors().current = 0;
    } else if (result->type == kTypeLogical || result->type == kTypeNullLogical) {
      answer = result->type == kTypeLogical && result->Word(0) != 0 ? 1 : 0;
    } else {
      SetPending(163, u"Logical");
    }
    if (onStack) VmDrop();
  } catch (const RuntimeError& e) {
    SetPending(e.number, e.argument);
  } catch (const CException&) {
    SetPending(69, u"");
  }
  return answer;
}

uint16_t CFilter::Callback(void* self, uint8_t* record, uint32_t recordNo) {
  return static_cast<CFilter*>(self)->Offer(record, recordNo);
}

uint16_t CFilter::Offer(uint8_t* record, uint32_t recordNo) {
  ScanState& s = *state_;
  uint16_t answer = vxe::kFilterPass;
  if (kind_ == kNextCount) {
    if (recordNo == lastRecord_) return s.lastAnswer = vxe::kFilterPass;
    if (static_cast<uint32_t>(count_) < 2) {
      s.stopReason = 4;
      s.endFlag = true;
      return s.lastAnswer = vxe::kFilterStop;
    }
    lastRecord_ = recordNo;
    s.stopRecord = recordNo;
    if (--count_ == 1) {
      s.stopReason = 4;
      s.endFlag = true;
    }
    return s.lastAnswer = vxe::kFilterPass;
  }
  ++Counters().callbacks;
  CVXERowSet& rowset = driver_->EngineRowSet();
  CWorkAreaContext& areas = CurrentWorkAreaSet();
  const int selected = areas.Selected();
  const CVXERowSet::LentRecord lent = rowset.LendRecord(record, recordNo);
  // The engine offers the record before the cursor moves onto it: related
  // tables are brought in line with the offered record for the condition,
  // and with the table's own record again afterwards.
  RelationRecordChanged(*driver_);
  if (selected != driver_->WorkAreaNumber()) areas.Select(driver_->WorkAreaNumber());
  ++evaluating_;
  const int value = EvaluateCurrent();
  --evaluating_;
  if (areas.Selected() != selected) areas.Select(selected);
  rowset.TakeRecordBack(lent);
  RelationRecordChanged(*driver_);
  if (value == 0) {
    answer = vxe::kFilterReject;
    if (kind_ == kWhile) {
      s.stopReason = 64;
      s.stopRecord = recordNo;
      answer = vxe::kFilterStop;
    }
  }
  return s.lastAnswer = answer;
}

}  // namespace vorn::data
