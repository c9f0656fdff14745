#include "engine/interp/print_jobs.h"

#include <cmath>
#include <string>

#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/output_files.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"

namespace vorn {

namespace {

// The frame that ran PRINTJOB; the job ends when it is left.
CVar* jobFrame = nullptr;

OutputDeviceVariables& Vars() { return DeviceVariables(); }

double Number(unsigned n) {
  const CVar* cell = SystemVarCell(n);
  return cell ? ValueToDouble(*cell) : 0;
}

std::u16string Keyword(unsigned n) {
  const CVar* cell = SystemVarCell(n);
  return cell ? NormalizeKeyword(*cell) : std::u16string();
}

void SetSysNumber(unsigned n, double value) {
  CVar* cell = SystemVarCell(n);
  if (!cell) return;
  if (value == std::floor(value) && std::fabs(value) < 2147483647.0)
    cell->SetInt(static_cast<int32_t>(value));
  else
    cell->SetDouble(value);
}

bool PrinterOn() { return GetSetState().switches[kSetPrinter] != 0; }

// The second printer-class device: a TO PRINTER target of its own.
IPrintDriver* SecondDevice() {
  const OutputDeviceVariables& d = Vars();
  IPrintDriver* target = d.ToPrinterDevice.get();
  return target && target != d.PrinterDevice.get() && target->GetKind() == kDeviceKindPrinter ? target : nullptr;
}

// The printers that streaming output reaches: the printer under SET PRINTER
// ON, and the second device.
template <typename F>
void ForPrinters(F f) {
  if (Vars().PrinterDevice && PrinterOn()) f(*Vars().PrinterDevice);
  if (IPrintDriver* second = SecondDevice()) f(*second);
}

void ComputeOutOfRange() {
  const double page = Number(kSysPageNo);
  Vars().outOfRange = page < Number(kSysPBPage) || page > Number(kSysPEPage);
}

void SendPrinterCode(unsigned variable) {
  const CVar* cell = SystemVarCell(variable);
  if (!cell || !cell->Is(kFlagCharacter) || !cell->Text()) return;
  const std::string bytes = PrinterCodeBytes(cell->View());
  if (bytes.empty()) return;
  ForPrinters([&](IPrintDriver& device) { device.WriteRaw(bytes.data(), static_cast<int>(bytes.size())); });
}

// To the top of the next page through the routing (the page's lines on
// each page device, a form feed to the printers when asked); without it the
// screen alone gets the lines. _PLINENO and _PCOLNO start again at 0.
void AdvanceToNextPage(bool formFeed) {
  const int lines = static_cast<int>(Number(kSysPLength) - Number(kSysPLineNo));
  const bool suppressed = Vars().jobActive && Vars().outOfRange;
  if (IOutputRouting* routing = RegisteredOutputRouting()) {
    routing->AdvanceToNextPage(formFeed);
    if (lines > 0 && !suppressed) GetOutputDevices().FollowLineEnd();
  } else {
    for (int pass = 0; pass < lines && !suppressed; ++pass) GetOutputDevices().WriteScreen(u"\n", 0);
  }
  if (CVar* line = SystemVarCell(kSysPLineNo)) line->SetInt(0);
  SetColumnShown(0);
}

void EjectPage() { AdvanceToNextPage(Keyword(kSysPAdvance).starts_with(u"F")); }

// 277 PRINTJOB.
void OpPrintJob() {
  if (Vars().jobActive) RaiseError(251);
  Vars().jobActive = true;
  jobFrame = Regs.fp;
  ArmFrameReturnStates();
  ComputeOutOfRange();
  if (Number(kSysPCopies) > 1) {
    if (IPrintDriver* second = SecondDevice()) second->BeginCopies();
    if (Vars().PrinterDevice) Vars().PrinterDevice->BeginCopies();
  }
  if (Keyword(kSysPEject).starts_with(u"B")) EjectPage();
  if (PrinterOn() || SecondDevice()) SendPrinterCode(kSysPSCode);
  EndSetCommand();
}

// 226 ENDPRINTJOB.
void OpEndPrintJob() {
  const int copies = static_cast<int>(Number(kSysPCopies));
  const std::u16string eject = Keyword(kSysPEject);
  Vars().jobActive = false;
  Vars().outOfRange = false;
  jobFrame = nullptr;
  if (eject.starts_with(u"BO") || eject.starts_with(u"A")) EjectPage();
  if (PrinterOn() || SecondDevice()) SendPrinterCode(kSysPECode);
  if (copies > 1) {
    if (Vars().PrinterDevice) Vars().PrinterDevice->EndCopies(copies);
    if (IPrintDriver* second = SecondDevice()) second->EndCopies(copies);
  }
  EndSetCommand();
}

// 224 EJECT.
void OpEject() {
  if (!Vars().PrinterDevice) RaiseError(326);
  const CVar* advance = SystemVarCell(kSysPAdvance);
  AdvanceToNextPage(advance && advance->Is(kFlagCharacter) && advance->Text() && advance->View() == u"FORMFEED");
  EndSetCommand();
}

// 225 EJECT PAGE.
void OpEjectPage() {
  const double line = Number(kSysPLineNo);
  double spacing = Number(kSysPSpacing);
  if (spacing < 1) spacing = 1;
  const double pageLine = OnPageLine();
  if (line >= pageLine) {
    EjectPage();
    if (CVar* page = SystemVarCell(kSysPageNo)) page->SetInt(static_cast<int32_t>(Number(kSysPageNo)) + 1);
    ComputeOutOfRange();
  } else {
    const int lines = static_cast<int>(std::ceil((pageLine - line) / spacing));
    // The empty lines reach the ON PAGE line themselves: the command runs
    // once, after them.
    for (int i = 0; i < lines; ++i) GetOutputDevices().OutputToDevices(3 | kNewLineHoldsOnPage);
    RunOnPage();
  }
  EndSetCommand();
}

// A job ends with the frame that started it: when that frame returns, or
// when an error has unwound past it.
// PRINTJOB arms the frame-return hooks; this answers whether a job is still
// bound to a frame.
bool EndJobOfReturningFrame() {
  if (jobFrame && jobFrame <= Regs.fp && Vars().jobActive) EndPrintJobState();
  return jobFrame != nullptr;
}

void EndJobOfLeftFrame() {
  if (Vars().jobActive && jobFrame && jobFrame < Regs.fp) EndPrintJobState();
}

}  // namespace

void CountNewLine(uint32_t flags, double lineStep) {
  const double page = Number(kSysPageNo);
  double line = Number(kSysPLineNo) + lineStep;
  SetSysNumber(kSysPLineNo, line);
  const double pageLine = OnPageLine();
  if (!(flags & kOutputHoldsOnPage) && pageLine >= 0 && pageLine < line && RunOnPage()) {
    // The command moved on to the next page if it meant to.
  } else if (const double length = Number(kSysPLength); length >= 1 && line >= length) {
    SetSysNumber(kSysPageNo, Number(kSysPageNo) + 1);
    line -= length;
    SetSysNumber(kSysPLineNo, line);
  }
  if (flags & kOutputNoPageCheck) return;
  if (Number(kSysPageNo) > page) ComputeOutOfRange();
  InterruptPoint();
}

void EndPrintJobState() {
  Vars().jobActive = false;
  Vars().outOfRange = false;
  jobFrame = nullptr;
  if (Vars().PrinterDevice) Vars().PrinterDevice->CancelCopies();
  if (IPrintDriver* second = SecondDevice()) second->CancelCopies();
}

void RegisterPrintJobHandlers() {
  RegisterOpcodeHandler(OP_PRINTJOB, OpPrintJob);
  RegisterOpcodeHandler(OP_ENDPRINTJOB, OpEndPrintJob);
  RegisterOpcodeHandler(OP_EJECT, OpEject);
  RegisterOpcodeHandler(OP_EJECT_PAGE, OpEjectPage);
  AddLeaveFrameStatesHook(EndJobOfLeftFrame);
  AddFrameReturnStateHook(EndJobOfReturningFrame);
}

}  // namespace vorn
