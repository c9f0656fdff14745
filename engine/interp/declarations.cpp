#include "engine/interp/declarations.h"

#include "engine/compiler/name_table.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/services/app.h"

namespace vorn {

CVar* VariableForAssignment(uint16_t nameId, bool mustExist) {
  NameEntry* entry = NameTableEntry(nameId);
  if (!entry) RaiseError(167);
  if (entry->variable) return entry->variable;
  if (mustExist) RaiseErrorArg(167, std::u16string_view(NameTableText(nameId)));
  DeclarePrivate(nameId, -1);
  entry->variable = ValueCellBlock();
  entry->flags = kVarOrdinary;
  return entry->variable;
}

namespace {

void AssignConstant(const VarType& value) {
  CVar* variable = VariableForAssignment(Regs.pc[1], Regs.pc[Regs.pc[0] == 470 ? 3 : 2] != 0);
  AssignValue(value, *variable);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

void OpSetConstant() {
  CVar literal{};
  ReadRunningLiteral(Regs.pc[2], literal);
  AssignConstant(literal);
}

void OpSetOne() {
  CVar one{};
  one.InitLogicalRaw(0);
  one.type = kTypeInteger;
  one.w[0] = 1;
  AssignConstant(one);
}

void OpSetZero() {
  CVar zero{};
  zero.type = kTypeInteger;
  zero.w[0] = 0;
  AssignConstant(zero);
}

}  // namespace

void RegisterDeclarationHandlers() {
  RegisterOpcodeHandler(OP_NAME_SET_CONSTANT, OpSetConstant);
  RegisterOpcodeHandler(OP_NAME_SET_ONE, OpSetOne);
  RegisterOpcodeHandler(OP_NAME_SET_ZERO, OpSetZero);
}

}  // namespace vorn
