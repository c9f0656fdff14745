#include "data/workarea/commands/field_list_commands.h"

#include <string>

#include "data/engine/field_cells.h"
#include "data/objects/field_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/compiler/lexer.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/names.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/workareas.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr int kItemReadOnly = 1, kItemCalculated = 2;

// The selected area's table; error 52 when none is open there.
CFenwaDriver& SelectedTable() {
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(CurrentWorkAreaSet().Selected());
  if (!d || !d->IsOpen()) ThrowRuntimeError(52);
  return *d;
}

void FieldsOn() { GetSetState().switches[kSetFields] = 1; }

// Set while a calculated field's expression is checked where it is defined:
// a SET FIELDS command run from inside it is refused.
bool definingCalculated = false;

// Every SET FIELDS command first: not from inside a calculated field's definition.
void CheckNotDefining() {
  if (!definingCalculated) return;
  definingCalculated = false;
  ThrowRuntimeError(199);
}

// Raises the error a compile or evaluation left pending.
[[noreturn]] void RaisePendingExpressionError() {
  const uint16_t number = PendingErrorNumber();
  const std::u16string text = Errors().sharedArgument;
  Errors().current = 0;
  ThrowRuntimeError(number ? number : 69, text);
}

// The value of a calculated field's expression into out (which holds
// nothing): the compiled code, or the full run of its text where it calls
// routines; errors are raised.
void EvaluateExpression(const CWorkAreaContext::CalculatedField& field, CVar& out) {
  CVar* result = nullptr;
  std::vector<uint8_t> buffer;
  if (field.traits & kTraitsNeedingFullRun) {
    buffer.assign(kNestedBufferSize, 0);
    result = EvaluateExpressionText(field.text, buffer.data());
  } else {
    result = EvaluateCompiledExpression(field.code.data(), static_cast<uint32_t>(field.code.size()), 0);
  }
  if (!result || PendingErrorNumber()) RaisePendingExpressionError();
  // The result cell above the stack top holds its own reference: the copy
  // takes one more and the cell's goes.
  out.MakeOwnedCopy(*result);
  result->Release();
  result->type = kTypeFree;
  if (out.IsField()) FieldCellToValue(out);
}

// A calculated item: its expression compiled and evaluated once with SET
// FIELDS off, so that an expression that fails is refused where it is written.
void AddCalculated(uint16_t nameId, std::u16string text) {
  auto field = std::make_shared<CWorkAreaContext::CalculatedField>();
  field->nameId = nameId;
  field->driverHandle = CurrentWorkAreaSet().DriverHandleOf(CurrentWorkAreaSet().Selected());
  field->text = std::move(text);
  field->code.assign(kNestedBufferSize, 0);
  const CompiledText c = CompileExpressionText(field->text, field->code.data(), kLexCommand, false);
  if (!c.ok) RaisePendingExpressionError();
  field->traits = c.traits;
  {
    SaveAndRestore<int32_t> fieldsOff(GetSetState().switches[kSetFields], 0);
    SaveAndRestore<bool> defining(definingCalculated, true);
    CVar probe;
    probe.MakeEmpty();
    EvaluateExpression(*field, probe);
    probe.Release();
  }
  CWorkAreaContext::CalculatedField& added = *field;
  CurrentWorkAreaSet().AddCalculatedField(std::move(field));
  // The item's Field object, over the work area of its table.
  if (DriverOfHandle(static_cast<int16_t>(added.driverHandle)))
    added.fieldObject = FieldRefRowsetValue(CurrentWorkAreaSet().FieldList().back(), NameText(added.nameId));
}

// SET FIELDS TO ALL [LIKE p] [EXCEPT q]: the fields whose names match.
void AddAllFields(std::u16string_view like, std::u16string_view except) {
  CheckNotDefining();
  CFenwaDriver& d = SelectedTable();
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (size_t i = 0; i < d.FieldCount(); ++i) {
    const VarType& field = *d.FieldCellAt(i);
    const std::u16string name = d.FieldNameWide(field);
    if (!like.empty() && !WildcardMatch(name, like)) continue;
    if (!except.empty() && WildcardMatch(name, except)) continue;
    set.AddToFieldList(field);
  }
  FieldsOn();
}

void OpSetFieldsToAll() { AddAllFields({}, {}); }

std::u16string PopPattern() {
  std::u16string text = Regs.sp->Is(kFlagCharacter) ? std::u16string(AsCVar(Regs.sp)->View()) : std::u16string();
  VmDrop();
  if (text.size() > 254) text.resize(254);
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

void OpSetFieldsLike() {
  const std::u16string like = PopPattern();
  const std::u16string except = PopPattern();
  AddAllFields(like, except);
}

// SET FIELDS TO f [/R], ...: the items lie first deepest, four cells each
// (flags, name, expression, field).
// A calculated item (name = expression) has its name and the expression's
// source text in place of the field.
void OpSetFieldsTo() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  struct Item {
    VarType field;
    int flags;
    uint16_t nameId;
    std::u16string text;
  };
  std::vector<Item> items(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = count - 1; i >= 0; --i) {
    Item& item = items[static_cast<size_t>(i)];
    if (Regs.sp->Is(kFlagCharacter) && !Regs.sp->IsField()) item.text = AsCVar(Regs.sp)->View();
    std::memcpy(&item.field, Regs.sp, sizeof item.field);
    VmDrop();
    VmDrop();  // the expression
    item.nameId = static_cast<uint16_t>(Regs.sp->w[0]);
    VmDrop();  // the name
    item.flags = CountOf(*Regs.sp);
    VmDrop();
  }
  CheckNotDefining();
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (Item& item : items) {
    if (item.flags & kItemCalculated) {
      AddCalculated(item.nameId, std::move(item.text));
      continue;
    }
    if (!item.field.IsField()) ThrowRuntimeError(25);
    // A /R item reads only.
    if (item.flags & kItemReadOnly) item.field.SetWord(1, item.field.Word(1) | 1);
    set.AddToFieldList(item.field);
  }
  FieldsOn();
}

void OpClearFields() {
  CheckNotDefining();
  CurrentWorkAreaSet().ClearFieldList();
  GetSetState().switches[kSetFields] = 0;
}

// An item of the SET FIELDS list as FLDLIST() shows it: a calculated item
// as "name = expression", a field qualified by its work area's alias,
// "/R" after one that reads only.
std::u16string FieldListEntryText(const VarType& cell) {
  if (cell.type == kTypeCalculatedField) {
    const auto calculated = CurrentWorkAreaSet().CalculatedFieldOf(cell);
    return calculated ? std::u16string(NameText(calculated->nameId)) + u" = " + calculated->text : std::u16string();
  }
  CFenwaDriver* owner = DriverOfHandle(FieldCell::Driver(cell));
  const vxe::FieldDesc* desc = owner ? owner->FieldDescAt(FieldCell::Position(cell)) : nullptr;
  if (!desc) return {};
  std::u16string text = WorkAreas().WorkAreaText(owner->WorkAreaNumber(), AreaText::Alias, 0);
  text += u"->";
  text += CurrentToWide(desc->name);
  if (cell.Word(1) & 1) text += u"/R";
  return text;
}

constexpr unsigned kFnFldList = 99;
constexpr unsigned kTextNotPositive = 20568;  // argument of error 158

// FLDLIST([n]): entry n of the list, or every entry joined by commas.
void BuiltinFLDLIST() {
  const uint32_t count = PopArgumentCount();
  const std::vector<VarType>& list = CurrentWorkAreaSet().FieldList();
  std::u16string text;
  if (count >= 1) {
    const int32_t n = ValueToLong(*Regs.sp);
    DropArguments(count);
    if (n <= 0) {
      RaiseErrorArg(158, ResourceString(kTextNotPositive));
      return PushStringResult(u"");
    }
    if (static_cast<size_t>(n) <= list.size()) text = FieldListEntryText(list[static_cast<size_t>(n) - 1]);
    return PushStringResult(text);
  }
  for (const VarType& cell : list) {
    if (!text.empty()) text += u",";
    text += FieldListEntryText(cell);
  }
  PushStringResult(text);
}

}  // namespace

void EvaluateCalculatedField(const VarType& cell, CVar& out) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  const std::shared_ptr<CWorkAreaContext::CalculatedField> field = set.CalculatedFieldOf(cell);
  if (!field) ThrowRuntimeError(188);
  // The expression reads the fields of the area it was defined in.
  CFenwaDriver* driver = DriverOfHandle(field->driverHandle);
  const int selected = set.Selected();
  const int area = driver && driver->IsOpen() && driver->WorkAreaNumber() != kNoWorkArea ? driver->WorkAreaNumber() : selected;
  if (area != selected) set.Select(area);
  ScopeExit back([&] {
    if (set.Selected() != selected) set.Select(selected);
  });
  // It reads them whether or not the list holds them, as where it was defined.
  SaveAndRestore<int32_t> fieldsOff(GetSetState().switches[kSetFields], 0);
  SaveAndRestore<int> evaluating(field->evaluating, field->evaluating + 1);
  EvaluateExpression(*field, out);
}

std::u16string CalculatedFieldText(const VarType& cell, bool heading) {
  const std::shared_ptr<CWorkAreaContext::CalculatedField> field = CurrentWorkAreaSet().CalculatedFieldOf(cell);
  if (!field) return {};
  CVar value;
  value.MakeEmpty();
  EvaluateCalculatedField(cell, value);
  std::u16string text = ValueToText(value);
  const bool numeric = (TypeFlags(value.type) & kFlagNumeric) != 0;
  value.Release();
  std::u16string name(NameText(field->nameId));
  // The column is as wide as the longer of the name and the value.
  std::u16string& shown = heading ? name : text;
  const size_t width = std::max<size_t>(NarrowLength(text), NarrowLength(name));
  const size_t length = NarrowLength(shown);
  if (length < width) {
    const std::u16string pad(width - length, u' ');
    shown = numeric ? pad + shown : shown + pad;
  }
  return shown;
}

void RegisterFieldListHandlers() {
  RegisterOpcodeHandler(OP_SET_FIELDS_TO_ALL, OpSetFieldsToAll);
  RegisterOpcodeHandler(OP_SET_FIELDS_LIKE, OpSetFieldsLike);
  RegisterOpcodeHandler(OP_SET_FIELDS_TO, OpSetFieldsTo);
  RegisterOpcodeHandler(OP_CLEAR_FIELDS, OpClearFields);
  ReplaceBuiltinHandler(kFnFldList, BuiltinFLDLIST);
}

}  // namespace vorn::data
