// The ON/OFF switches: one generic instruction stores a slot, the others
// act when the value changes.
#include "engine/builtins/set_commands.h"
#include "engine/interp/output_files.h"

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "platform/locale.h"
#include "engine/services/app.h"
#include "host/os/nonclient.h"
#include "engine/services/debugger_link.h"
#include "engine/services/program_kind.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

// Kind names of error 163 in the compiler's message table.
constexpr unsigned kNumericKind = 130, kCharacterKind = 131;

int32_t& Slot(int n) { return GetSetState().switches[n]; }

// 345 switch, value, line.
void SetSwitchHandler() {
  const int n = OperandWord(1);
  if (n < kOnOffSettingCount) Slot(n) = OperandWord(2) ? 1 : 0;
  EndSetCommand();
}

// 346 DESIGN, DEVELOPMENT, ECHO, STEP. ECHO and STEP set the debug-run flag
// (the loop runs under the debugger while it is on); ON starts the debugger
// on the innermost program. When the flag changes inside a running program,
// execution goes on at the next instruction in the new mode.
void SetDesignSwitchHandler() {
  const int n = OperandWord(1);
  const int32_t value = OperandWord(2) ? 1 : 0;
  if (n >= kOnOffSettingCount) return EndSetCommand();
  bool changed = false;
  // The runtime program only stores them: its debugger comes by itself.
  if ((n == kSetEcho || n == kSetStep) && !RunningAsRuntime()) {
    InterpreterState& in = Interp();
    changed = in.debuggerAttached != (value != 0);
    in.debuggerAttached = value != 0;
    if (value) DebuggerLink().StartDebuggerWithFile(CurrentProgramName());
  }
  Slot(n) = value;
  EndSetCommand();
  if (changed && !IsAtCommandLevel()) {
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    throw CEndIntExecException(Resumption::UnwoundToLoop);
  }
}

// 203 DEBUG [program]: the debugger link runs it (the program's name, when
// the statement has one, is on top).
void DebugStatementHandler() { DebuggerLink().DebugStatement(); }

// The switches with an instruction of their own whose effect has no
// receiver here (the work-area hooks around SET CENTURY, the caret of SET
// CURSOR, the program unloading of SET COVERAGE): value, line; they store.
template <int N>
void SetOwnSwitchHandler() {
  Slot(N) = OperandWord(1) ? 1 : 0;
  EndSetCommand();
}

// 361 SET DELETED and 365 SET EXACT: every open work area is told.
void SetDeletedHandler() {
  const int32_t value = OperandWord(1) ? 1 : 0;
  if (Slot(kSetDeleted) != value) {
    WorkAreas().BroadcastWorkAreaSetting2(value);
    Slot(kSetDeleted) = value;
  }
  EndSetCommand();
}

void SetExactHandler() {
  const int32_t value = OperandWord(1) ? 1 : 0;
  if (Slot(kSetExact) != value) {
    WorkAreas().BroadcastWorkAreaSetting(value, 1);
    Slot(kSetExact) = value;
  }
  EndSetCommand();
}

// 375 SET LDCONVERT: a double-byte system ignores it entirely.
void SetLdConvertHandler() {
  const int32_t value = OperandWord(1) ? 1 : 0;
  if (!IsDbcsSystem() && Slot(kSetLdConvert) != value) {
    WorkAreas().BroadcastWorkAreaSetting3(value, 1);
    Slot(kSetLdConvert) = value;
  }
  EndSetCommand();
}

// 527 SET PRINTER ON/OFF: ON opens the default printer when no printer
// device is open; without one it raises 266 and the switch stays OFF.
void SetPrinterHandler() {
  const int32_t value = OperandWord(1) ? 1 : 0;
  if (value && !Slot(kSetPrinter) && !OpenPrinterDeviceOnDemand()) {
    RaiseError(266);
    EndSetCommand();
    return;
  }
  Slot(kSetPrinter) = value;
  EndSetCommand();
}

}  // namespace

bool ApplyOnOffSetting(int number, int value) {
  if (number < 0 || number >= kOnOffSettingCount) return false;
  value = value ? 1 : 0;
  if (number == kSetDeleted) WorkAreas().BroadcastWorkAreaSetting2(value);
  if (number == kSetExact) WorkAreas().BroadcastWorkAreaSetting(value, 1);
  if ((number == kSetEcho || number == kSetStep) && !RunningAsRuntime()) Interp().debuggerAttached = value != 0;
  // Without a caret (no window has one) nothing is shown or hidden.
  if (number == kSetCursor && Slot(number) != value) value ? ShowCaret(nullptr) : HideCaret(nullptr);
  Slot(number) = value;
  return true;
}

void EndSetCommand() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

bool HasSettingOperand() {
  if (Regs.sp < Regs.fp) return true;
  RaiseError(147);
  return false;
}

bool PopSettingNumber(int low, int high, int& value) {
  if (!HasSettingOperand()) return false;
  CVar& top = *Regs.sp;
  double d;
  bool ok = true;
  if (top.IsField()) FieldCellToValue(top);
  switch (top.type) {
    case kTypeInteger:
      d = top.Int();
      break;
    case kTypeNumber:
      d = top.Num();
      break;
    case kTypeNullInteger:
    case kTypeNullNumber:
    case kTypeNull:
      d = 0;
      break;
    default:
      ok = false;
      d = 0;
      break;
  }
  VmDrop();
  if (!ok) {
    RaiseWrongKind(kNumericKind);
    return false;
  }
  if (!(d >= low && d <= high)) {
    RaiseError(192);
    return false;
  }
  value = static_cast<int>(d);
  return true;
}

bool PopSettingText(std::u16string& text) {
  if (!HasSettingOperand()) return false;
  CVar& top = *Regs.sp;
  if (top.IsField()) FieldCellToValue(top);
  const bool ok = top.type == kTypeString || top.type == kTypeStringObject;
  if (ok) text.assign(ValueStringPtr(top), ValueCharLength(top));
  VmDrop();
  if (!ok) RaiseWrongKind(kCharacterKind);
  return ok;
}

void RegisterSetCommandHandlers() {
  RegisterOpcodeHandler(OP_SET_SWITCH, SetSwitchHandler);
  RegisterOpcodeHandler(OP_SET_DESIGN_SWITCH, SetDesignSwitchHandler);
  RegisterOpcodeHandler(OP_DEBUG, DebugStatementHandler);
  RegisterOpcodeHandler(OP_SET_CENTURY, SetOwnSwitchHandler<kSetCentury>);
  RegisterOpcodeHandler(OP_SET_COVERAGE, SetOwnSwitchHandler<kSetCoverage>);
  RegisterOpcodeHandler(OP_SET_CURSOR, SetOwnSwitchHandler<kSetCursor>);
  RegisterOpcodeHandler(OP_SET_DELETED, SetDeletedHandler);
  RegisterOpcodeHandler(OP_SET_EXACT, SetExactHandler);
  RegisterOpcodeHandler(OP_SET_LDCONVERT, SetLdConvertHandler);
  RegisterOpcodeHandler(OP_SET_PRINTER, SetPrinterHandler);
  RegisterSetValueHandlers();
}

}  // namespace vorn
