#include "data/workarea/commands/relation_commands.h"

#include <string>
#include <vector>

#include "data/engine/field_cells.h"
#include "data/workarea/carry.h"
#include "data/workarea/commands/query_filter_file.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/dispatch.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"

namespace vorn::data {

namespace {

int Selected() { return CurrentWorkAreaSet().Selected(); }

std::u16string PopText() { return PopTextOperand(); }

// SET FILTER TO condition (operand 2) or SET FILTER TO FILE name (operand 1).
void OpSetFilterTo() {
  const uint32_t form = OperandWord(1);
  const std::u16string text = PopText();
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  if (form & 1) return SetFilterFromQueryFile(text);
  GetTableDriver(Selected()).SetFilter(text);
}

void OpSetFilterToNone() {
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  GetTableDriver(Selected()).ClearFilter(true);
}

// The components of a key text: its parts separated by commas outside
// quotes, brackets and parentheses.
std::vector<std::u16string> KeyComponents(const std::u16string& text) {
  std::vector<std::u16string> parts(1);
  int depth = 0;
  char16_t quote = 0;
  for (char16_t c : text) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'(' || c == u'[' || c == u'{') {
      ++depth;
    } else if ((c == u')' || c == u']' || c == u'}') && depth > 0) {
      --depth;
    } else if (c == u',' && depth == 0) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

// The value type of a key component on the current record, SET FIELDS off.
uint8_t ComponentKind(const std::u16string& text) {
  int32_t& fields = GetSetState().switches[kSetFields];
  const int32_t saved = fields;
  fields = 0;
  struct Restore {
    int32_t& fields;
    int32_t saved;
    ~Restore() { fields = saved; }
  } restore{fields, saved};
  std::vector<uint8_t> buffer(kNestedBufferSize, 0);
  CVar* value = EvaluateExpressionText(text, buffer.data());
  if (!value || PendingErrorNumber()) {
    const std::u16string argument = Errors().sharedArgument;
    const unsigned number = PendingErrorNumber();
    Errors().current = 0;
    RaiseErrorArg(number ? number : 69, std::u16string_view(argument));
  }
  CVar v;
  // The result cell above the stack top holds its own reference.
  v.MakeOwnedCopy(*value);
  value->Release();
  value->type = kTypeFree;
  if (v.IsField()) FieldCellToValue(v);
  const uint8_t kind = v.type;
  v.Release();
  return kind;
}

// SET RELATION TO key INTO alias [CONSTRAIN] ..., ... [ADDITIVE]: the count
// on top, then per relation (the first on top) its flags, the INTO
// designator, the key code and the key text.
void OpSetRelationTo() {
  const bool additive = (OperandWord(1) & 1) != 0;
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  struct Relation {
    uint16_t flags = 0;
    int area = 0;
    std::u16string text;
  };
  std::vector<Relation> relations;
  for (int32_t i = 0; i < count; ++i) {
    Relation r;
    r.flags = static_cast<uint16_t>(CountOf(*Regs.sp));
    VmDrop();
    r.area = PopWorkAreaDesignator();
    VmDrop();  // the key code: the key is compiled from its text
    r.text = PopText();
    relations.push_back(std::move(r));
  }
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  CFenwaDriver& parent = GetTableDriver(Selected());
  if (!additive) parent.ClearRelations(false, true);
  // At most nine relations from a table: refused before any is added.
  if (parent.RelationCount() + count >= 10) RaiseError(44);
  for (const Relation& r : relations) {
    CFenwaDriver& child = GetTableDriver(r.area);
    if (&child == &parent || child.IsParentOf(parent)) RaiseError(41);
    if (child.IsRelationChild()) RaiseError(42);
    const std::vector<std::u16string> components = KeyComponents(r.text);
    std::vector<uint8_t> kinds;
    if (components.size() < 2 || !child.IsTazraTable())
      for (const std::u16string& c : components) kinds.push_back(ComponentKind(c));
    else
      kinds.assign(components.size(), 0);
    parent.AddRelation(child, r.text, kinds, r.flags);
  }
}

void OpSetRelationToNone() {
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  GetTableDriver(Selected()).ClearRelations(false, true);
}

void ClearSkipMarks() {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (int area = 0; area < kDefaultWorkAreaCount; ++area)
    if (CFenwaDriver* d = set.DriverOf(area); d && d->IsOpen()) d->SetRelationSkip(false);
}

// SET SKIP TO alias, ...: the count on top, then the designators.
void OpSetSkipTo() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<int> areas;
  for (int32_t i = 0; i < count; ++i) areas.push_back(PopWorkAreaDesignator());
  ClearSkipMarks();
  for (int area : areas) GetTableDriver(area).SetRelationSkip(true);
}

void OpSetSkipToNone() { ClearSkipMarks(); }

// SET CARRY TO fields [ADDITIVE]: the count on top, then the field references.
void OpSetCarryTo() {
  const bool additive = OperandWord(1) != 0;
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<CarriedField> fields;
  for (int32_t i = 0; i < count; ++i) {
    if (Regs.sp->IsField()) fields.push_back({FieldCell::Driver(*Regs.sp), FieldCell::Position(*Regs.sp)});
    else if (!(Regs.sp->type == kTypeFree)) {
      VmDrop();
      ThrowRuntimeError(25);
    }
    VmDrop();
  }
  std::vector<CarriedField>& list = CarryList();
  if (!additive) list.clear();
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    if (list.size() >= kMaxCarriedFields) RaiseError(218);
    list.push_back(*it);
  }
  GetSetState().switches[kSetCarry] = 1;
}

void OpSetCarryToNone() {
  CarryList().clear();
  GetSetState().switches[kSetCarry] = 1;
}

}  // namespace

void RegisterRelationCommandHandlers() {
  RegisterOpcodeHandler(OP_SET_RELATION_TO, OpSetRelationTo);
  RegisterOpcodeHandler(OP_SET_RELATION_TO_NONE, OpSetRelationToNone);
  RegisterOpcodeHandler(OP_SET_SKIP_TO, OpSetSkipTo);
  RegisterOpcodeHandler(OP_SET_SKIP_TO_NONE, OpSetSkipToNone);
  RegisterOpcodeHandler(OP_SET_CARRY_TO, OpSetCarryTo);
  RegisterOpcodeHandler(OP_SET_CARRY_TO_NONE, OpSetCarryToNone);
  RegisterOpcodeHandler(OP_SET_FILTER_TO, OpSetFilterTo);
  RegisterOpcodeHandler(OP_SET_FILTER_TO_NONE, OpSetFilterToNone);
}

}  // namespace vorn::data
