#include "data/workarea/commands/record_commands.h"

#include <cstring>
#include <vector>

#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr unsigned kFlagAppend = 0x100, kFlagOff = 0x2000;

int Selected() { return CurrentWorkAreaSet().Selected(); }

// The driver of an area; error 34 naming the area when it has no table.
CFenwaDriver& UsedDriver(int area) {
  CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(area);
  if (!driver || !driver->IsOpen()) {
    RaiseErrorNumber34(area);
    ThrowRuntimeError(34);
  }
  return *driver;
}

std::u16string PopText() {
  const std::u16string text = ValueToText(*Regs.sp);
  VmDrop();
  return text;
}

// Pops a work-area designator: an empty text is the selected area.
int PopArea() {
  if (Regs.sp->Is(kFlagCharacter) && Regs.sp->Len() == 0) {
    VmDrop();
    return Selected();
  }
  return ResolveWorkArea(kAreaNumber);
}

// ---- USE ----

void OpUse() {
  const unsigned flags = OperandWord(1);
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (flags & 1) {
    CloseWorkArea(set.Selected());
    return;
  }
  const int area = PopArea();
  CloseWorkArea(area);
  const int32_t aliasId = static_cast<int32_t>(CountOf(*Regs.sp));
  VmDrop();
  std::u16string aliasName;
  if (aliasId >= 0) {
    const char16_t* text = NameTableText(static_cast<uint16_t>(aliasId));
    aliasName = text ? text : u"";
    const int owner = WorkAreas().AliasWorkArea(static_cast<uint16_t>(aliasId));
    if ((owner >= 0 && owner != area) || !IsValidAliasName(aliasName, false)) ThrowRuntimeError(180, aliasName);
  }
  const bool noName = Regs.sp->type == kTypeFree;
  const std::u16string table = noName ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  PopText();  // ORDER's OF file
  const std::u16string order = PopText();
  const int32_t indexCount = CountOf(*Regs.sp);
  VmDrop();
  for (int32_t i = 0; i < indexCount; ++i) VmDrop();
  if ((flags & 2) || (!noName && table.empty())) return;
  // Asking for the table (USE ?) is the file dialog's; the unattended answer is cancel.
  if (noName) return;
  if (indexCount > 0 || !order.empty()) RaiseErrorArg(198, u"(INDEX)");
  TableOpenRequest request;
  request.tableName = table;
  request.tableKind = 1;
  uint16_t openFlags = static_cast<uint16_t>(flags & (kOpenExclusive | kOpenReadOnly | kOpenNotExclusive));
  if (!GetSetState().network || (GetSetState().switches[kSetExclusive] && !(flags & 0x80))) openFlags |= kOpenExclusive;
  UseTable(area, request, static_cast<uint16_t>(openFlags | kOpenCheckLanguage), aliasId);
}

// ---- GO and SKIP ----

void OpGoTop() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(PopArea())) d->GoTop(1);
}

void OpGoBottom() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(PopArea())) d->GoBottom(1);
}

void OpGo() {
  const int area = PopArea();
  const int32_t n = ValueToLong(*Regs.sp);
  VmDrop();
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
  if (!d) return;
  if (n < 1) ThrowRuntimeError(5);  // the pointer stays where it is
  d->GoToRecord(n, 1);
}

void SkipBy(CFenwaDriver& d, int32_t n) {
  if (n > 0 && d.Eof()) ThrowRuntimeError(4);
  if (n < 0 && d.Bof()) ThrowRuntimeError(186);
  d.Skip(n, 1);
  if (n < 0 && d.Bof()) ThrowRuntimeError(186);
}

void OpSkip() { UsedDriver(Selected()).SkipNext(1); }

void OpSkipN() {
  const int32_t n = ValueToLong(*Regs.sp);
  VmDrop();
  SkipBy(UsedDriver(Selected()), n);
}

void OpSkipIn() {
  const int area = PopArea();
  const int32_t n = CountOf(*Regs.sp);  // the compiler's 1 is a raw word
  VmDrop();
  SkipBy(UsedDriver(area), n);
}

// ---- APPEND BLANK, REPLACE, DELETE, RECALL ----

void OpAppendBlank() { UsedDriver(Selected()).AppendRecord(0); }

struct Assignment {
  VarType field;
  const uint16_t* code;
  bool additive;
};

// Runs an assignment's inline code and stores its value; true when a number
// did not fit its field.
bool Assign(Assignment& a) {
  if (!EvaluateInlineCode(a.code)) {
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
  }
  // The value stays on the stack while it is stored.
  const VarType& value = *Regs.sp;
  CFenwaDriver* target = DriverOfHandle(static_cast<int16_t>(a.field.FieldDriver()));
  bool overflow = false;
  try {
    if (!target) ThrowRuntimeError(188);
    target->StoreValueInField(a.field, value);
    if ((a.field.type == 21 || a.field.type == 22) && value.Is(kFlagNumeric)) {
      std::u16string text;
      target->FieldDisplayText(a.field, text);
      overflow = text.find(u'*') != std::u16string::npos;
    }
  } catch (...) {
    VmDrop();
    throw;
  }
  VmDrop();
  return overflow;
}

void Replace(bool currentOnly) {
  const unsigned flags = OperandWord(1);
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<Assignment> list(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = count - 1; i >= 0; --i) {
    Assignment& a = list[static_cast<size_t>(i)];
    a.additive = CountOf(*Regs.sp) & 128;
    VmDrop();
    a.code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
    VmDrop();
    std::memcpy(&a.field, Regs.sp, sizeof a.field);
    VmDrop();
  }
  const int32_t scopeCount = Regs.sp->type == kTypeFree ? 0 : ValueToLong(*Regs.sp);
  VmDrop();
  const bool conditions = Regs.sp->type != kTypeFree || Regs.sp[1].type != kTypeFree;
  VmDrop();
  VmDrop();
  if (conditions) RaiseErrorArg(198, u"(FOR/WHILE)");
  CFenwaDriver& d = UsedDriver(Selected());
  bool overflow = false;
  auto replaceRecord = [&] {
    for (Assignment& a : list) overflow = Assign(a) || overflow;
    d.SaveRecord();
  };
  if (flags & kFlagAppend) {
    d.BeginAppendRecord();
    try {
      replaceRecord();
    } catch (...) {
      d.AbandonRecord();
      throw;
    }
  } else if (currentOnly || (flags & kClauseCurrent)) {
    if (!d.Eof()) replaceRecord();
  } else {
    // ALL, REST, NEXT n, RECORD n without conditions.
    if (flags & kClauseAll) d.GoTop(0);
    if (flags & kClauseRecord) d.GoToRecord(scopeCount, 0);
    int32_t left = (flags & kClauseNext) ? scopeCount : (flags & kClauseRecord) ? 1 : -1;
    while (!d.Eof() && left != 0) {
      replaceRecord();
      if (left > 0) --left;
      if (left != 0) d.Skip(1, 0);
    }
  }
  if (overflow) {
    OutputText(u"\n");
    OutputText(ResourceString(20521));
  }
}

void OpReplaceCurrent() { Replace(true); }
void OpReplace() { Replace(false); }

void OpDelete() {
  CFenwaDriver& d = UsedDriver(Selected());
  if (!d.Eof() && !d.IsDeleted()) d.DeleteRecord(1);
}

void OpRecall() {
  CFenwaDriver& d = UsedDriver(Selected());
  if (!d.Eof() && d.IsDeleted()) d.RecallRecord();
}

// ---- DISPLAY and LIST ----

void WriteRecordLine(CFenwaDriver& d, bool off, unsigned attributes) {
  std::u16string line = u"\n";
  if (!off) {
    const std::string digits = std::to_string(d.RecordNumber());
    const std::u16string number(digits.begin(), digits.end());
    line += std::u16string(number.size() < 8 ? 8 - number.size() : 0, u' ') + number + u' ';
  }
  line += d.IsDeleted() ? u'*' : u' ';
  for (size_t i = 0; i < d.FieldCount(); ++i) {
    std::u16string text;
    d.FieldDisplayText(*d.FieldCellAt(i), text);
    line += text + u' ';
  }
  OutputText(line, attributes);
}

void WriteHeadingLine(CFenwaDriver& d, bool off, unsigned attributes) {
  std::u16string line = u"\n";
  if (!off) {
    std::u16string heading(ResourceString(20565));
    line += std::u16string(heading.size() < 8 ? 8 - heading.size() : 0, u' ') + heading + u' ';
  }
  line += u' ';
  for (size_t i = 0; i < d.FieldCount(); ++i) {
    std::u16string text;
    d.FieldHeaderText(*d.FieldCellAt(i), text);
    line += text + u' ';
  }
  OutputText(line, attributes);
}

void ListRecords(CFenwaDriver& d, unsigned flags, int32_t scopeCount, bool display) {
  const bool off = (flags & kFlagOff) != 0;
  const unsigned attributes = display ? 4 : 0;
  const bool headings = GetSetState().switches[kSetHeadings] != 0;
  if (display && (flags & kClauseCurrent)) {
    if (!d.Eof()) {
      if (headings) WriteHeadingLine(d, off, attributes);
      WriteRecordLine(d, off, attributes);
    }
  } else {
    if (flags & kClauseAll) d.GoTop(0);
    if (flags & kClauseRecord) d.GoToRecord(scopeCount, 0);
    int32_t left = (flags & kClauseNext) ? scopeCount : (flags & kClauseRecord) ? 1 : -1;
    if (headings && !d.Eof()) WriteHeadingLine(d, off, attributes);
    while (!d.Eof() && left != 0) {
      WriteRecordLine(d, off, attributes);
      if (left > 0) --left;
      if (left != 0) d.Skip(1, 0);
    }
  }
  OutputText(u"\n", attributes);
}

void OpDisplay() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = UsedDriver(Selected());
  const bool display = (flags & 128) != 0;
  ListRecords(d, display ? kClauseCurrent : kClauseAll, 0, display);
}

void OpDisplayRecords() {
  const unsigned flags = OperandWord(1);
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  for (int32_t i = 0; i < count; ++i) VmDrop();
  // The frame: the scope count, FOR, WHILE, the field list code, the output file.
  const int32_t scopeCount = Regs.sp->type == kTypeFree ? 0 : ValueToLong(*Regs.sp);
  const bool conditions = Regs.sp[1].type != kTypeFree || Regs.sp[2].type != kTypeFree;
  for (int i = 0; i < 5; ++i) VmDrop();
  if (count > 0 || conditions || (flags & 0x300)) RaiseErrorArg(198, u"(LIST clauses)");
  ListRecords(UsedDriver(Selected()), flags, scopeCount, (flags & 128) != 0);
}

// ---- functions ----

// The driver of the work area a function's optional argument names (the
// selected area without one); null for an area without a table.
CFenwaDriver* ArgumentDriver() {
  const uint32_t count = PopArgumentCount();
  if (count == 0) return CurrentWorkAreaSet().DriverOf(Selected());
  const int32_t area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected);
  return CurrentWorkAreaSet().DriverOf(area);
}

void BuiltinRECNO() {
  CFenwaDriver* d = ArgumentDriver();
  PushIntegerResult(d && d->IsOpen() ? d->RecordNumber() : 0);
}

void BuiltinRECCOUNT() {
  CFenwaDriver* d = ArgumentDriver();
  PushIntegerResult(d && d->IsOpen() ? d->RecordCount() : 0);
}

void BuiltinEOF() {
  CFenwaDriver* d = ArgumentDriver();
  VmPushLogicalChecked(d && d->Eof() ? 1 : 0);
}

void BuiltinBOF() {
  CFenwaDriver* d = ArgumentDriver();
  VmPushLogicalChecked(d && d->Bof() ? 1 : 0);
}

void BuiltinDELETED() {
  CFenwaDriver* d = ArgumentDriver();
  VmPushLogicalChecked(d && d->IsOpen() && d->IsDeleted() ? 1 : 0);
}

void BuiltinFOUND() {
  CFenwaDriver* d = ArgumentDriver();
  VmPushLogicalChecked(d && d->GetFoundFlag() ? 1 : 0);
}

}  // namespace

void RegisterRecordCommandHandlers() {
  RegisterOpcodeHandler(OP_USE, OpUse);
  RegisterOpcodeHandler(OP_GO_TOP, OpGoTop);
  RegisterOpcodeHandler(OP_GO_BOTTOM, OpGoBottom);
  RegisterOpcodeHandler(OP_GO, OpGo);
  RegisterOpcodeHandler(OP_SKIP, OpSkip);
  RegisterOpcodeHandler(OP_SKIP_N, OpSkipN);
  RegisterOpcodeHandler(OP_SKIP_IN, OpSkipIn);
  RegisterOpcodeHandler(OP_APPEND_BLANK, OpAppendBlank);
  RegisterOpcodeHandler(OP_REPLACE_CURRENT, OpReplaceCurrent);
  RegisterOpcodeHandler(OP_REPLACE, OpReplace);
  RegisterOpcodeHandler(OP_DELETE, OpDelete);
  RegisterOpcodeHandler(OP_RECALL, OpRecall);
  RegisterOpcodeHandler(OP_DISPLAY, OpDisplay);
  RegisterOpcodeHandler(OP_DISPLAY_RECORDS, OpDisplayRecords);
  // Function numbers of the built-in function table.
  RegisterBuiltinFunction(36, {0, 1, 0, BuiltinBOF});
  RegisterBuiltinFunction(62, {0, 1, 0, BuiltinDELETED});
  RegisterBuiltinFunction(78, {0, 1, 0, BuiltinEOF});
  RegisterBuiltinFunction(107, {0, 1, 0, BuiltinFOUND});
  RegisterBuiltinFunction(191, {0, 1, 0, BuiltinRECCOUNT});
  RegisterBuiltinFunction(192, {0, 1, 0, BuiltinRECNO});
}

}  // namespace vorn::data
