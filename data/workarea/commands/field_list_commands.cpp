#include "data/workarea/commands/field_list_commands.h"

#include <string>

#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"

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

// SET FIELDS TO ALL [LIKE p] [EXCEPT q]: the fields whose names match.
void AddAllFields(std::u16string_view like, std::u16string_view except) {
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
void OpSetFieldsTo() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  struct Item {
    VarType field;
    int flags;
  };
  std::vector<Item> items(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = count - 1; i >= 0; --i) {
    Item& item = items[static_cast<size_t>(i)];
    std::memcpy(&item.field, Regs.sp, sizeof item.field);
    VmDrop();
    VmDrop();  // the expression
    VmDrop();  // the name
    item.flags = CountOf(*Regs.sp);
    VmDrop();
  }
  CWorkAreaContext& set = CurrentWorkAreaSet();
  for (Item& item : items) {
    if (item.flags & kItemCalculated) RaiseErrorArg(198, u"(calculated field)");
    if (!item.field.IsField()) ThrowRuntimeError(25);
    // A /R item reads only.
    if (item.flags & kItemReadOnly) item.field.SetWord(1, item.field.Word(1) | 1);
    set.AddToFieldList(item.field);
  }
  FieldsOn();
}

void OpClearFields() {
  CurrentWorkAreaSet().ClearFieldList();
  GetSetState().switches[kSetFields] = 0;
}

}  // namespace

void RegisterFieldListHandlers() {
  RegisterOpcodeHandler(OP_SET_FIELDS_TO_ALL, OpSetFieldsToAll);
  RegisterOpcodeHandler(OP_SET_FIELDS_LIKE, OpSetFieldsLike);
  RegisterOpcodeHandler(OP_SET_FIELDS_TO, OpSetFieldsTo);
  RegisterOpcodeHandler(OP_CLEAR_FIELDS, OpClearFields);
}

}  // namespace vorn::data
