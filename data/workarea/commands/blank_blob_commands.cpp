// BLANK (fields blanked over a scope), REPLACE MEMO / BINARY / OLE ... WITH
// a file or an array, REFRESH and FLUSH.
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include "data/engine/field_cells.h"
#include "data/engine/reindex.h"
#include "data/workarea/binary_contents.h"
#include "data/workarea/commands/array_transfers.h"
#include "data/workarea/commands/record_commands.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/compiler/command_frames.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr unsigned kBlankFieldList = 0x80, kBlankReindex = 0x100;

std::u16string PopTextCell() {
  const std::u16string text = Regs.sp->Is(kFlagCharacter) ? std::u16string(ValueToText(*Regs.sp)) : std::u16string();
  VmDrop();
  return text;
}

CFenwaDriver& OwnerOf(const VarType& field) {
  CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()));
  if (!owner || !owner->IsOpen()) RaiseErrorNumber34(owner ? owner->WorkAreaNumber() : CurrentWorkAreaSet().Selected());
  return *owner;
}

// A table opened read-only refuses every change (287); a read-only field 286.
void RequireWritableField(CFenwaDriver& owner, const VarType& field) {
  if (owner.OpenModeCode() == 2) RaiseError(287);
  if (FieldCell::Flags(field) & kFieldReadOnly) ThrowRuntimeError(286, owner.FieldNameWide(field));
}

// The fields BLANK writes without a list: those of the selected table (the
// SET FIELDS list while it is on), neither read-only nor calculated, whose
// names match LIKE and do not match EXCEPT.
std::vector<VarType> FieldsByPattern(CFenwaDriver& d, const std::u16string& like, const std::u16string& except) {
  std::vector<VarType> all;
  const std::vector<VarType>& list = CurrentWorkAreaSet().FieldList();
  if (GetSetState().switches[kSetFields] && !list.empty()) {
    all = list;
  } else {
    for (size_t i = 0; i < d.FieldCount(); ++i) all.push_back(*d.FieldCellAt(i));
  }
  std::vector<VarType> chosen;
  for (const VarType& f : all) {
    if (f.type == kTypeCalculatedField || !f.IsField() || (FieldCell::Flags(f) & kFieldReadOnly)) continue;
    CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(f.FieldDriver()));
    if (!owner || !owner->IsOpen()) continue;
    const std::u16string name = UpperWide(owner->FieldNameWide(f));
    if (!like.empty() && !WildcardMatch(name, like)) continue;
    if (!except.empty() && WildcardMatch(name, except)) continue;
    chosen.push_back(f);
  }
  return chosen;
}

// BLANK [FIELDS list | LIKE p EXCEPT q] [scope] [REINDEX]: every chosen field
// of each record of the scope gets the blank value of its kind; fields of
// other work areas are written in their areas' current records.
void OpBlank() {
  const unsigned flags = OperandWord(1);
  std::vector<VarType> fields;
  if (flags & kBlankFieldList) fields = PopFieldCells();
  const std::u16string like = UpperWide(PopTextCell()).substr(0, 254);
  const std::u16string except = UpperWide(PopTextCell()).substr(0, 254);
  const ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = GetTableDriver(CurrentWorkAreaSet().Selected());
  if (flags & kBlankFieldList) {
    for (const VarType& f : fields) {
      if (!f.IsField()) ThrowRuntimeError(63, ValueToText(f));
      RequireWritableField(OwnerOf(f), f);
    }
  } else {
    fields = FieldsByPattern(d, like, except);
    for (const VarType& f : fields) RequireWritableField(OwnerOf(f), f);
  }
  if (d.OpenModeCode() == 2) RaiseError(287);
  bool allHere = true;
  for (const VarType& f : fields) allHere = allHere && &OwnerOf(f) == &d;
  AutomaticLockScope locks(d);
  std::optional<CReindex> reindex;
  if ((flags & kBlankReindex) && allHere) reindex.emplace(d, true);
  auto blankRecord = [&] {
    std::vector<CFenwaDriver*> touched;
    try {
      for (VarType f : fields) {
        CFenwaDriver& owner = OwnerOf(f);
        bool seen = false;
        for (CFenwaDriver* t : touched) seen = seen || t == &owner;
        if (!seen) {
          owner.LockCurrentRecord(true);
          touched.push_back(&owner);
        }
        owner.ClearField(f, 1);
      }
      for (CFenwaDriver* t : touched) t->SaveRecord();
    } catch (...) {
      for (CFenwaDriver* t : touched) t->AbandonRecord();
      throw;
    }
  };
  long done = WalkRecordScope(d, flags, cells.count, cells.forCondition, cells.whileCondition, blankRecord, 20018);
  Interp().lastCommandRecordCount = done;
  if (reindex) reindex->Rebuild();
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(done, ResourceString(20018));
}

// REPLACE MEMO / BINARY / OLE field WITH file [TYPE n] [ADDITIVE | LINK], or
// REPLACE MEMO field WITH ARRAY a [ADDITIVE] (operand bit 1).
void OpReplaceBlob() {
  const unsigned bits = OperandWord(1);
  if (bits & 1) {
    // The array, then the field under it.
    CFixedArray* array = ArrayOf(*Regs.sp);
    if (!array) ThrowRuntimeError(163, std::u16string(CompilerMessageText(134)));
    array->AddRef();
    struct Hold {
      CFixedArray* a;
      ~Hold() { a->Release(); }
    } hold{array};
    VmDrop();
    VarType field;
    std::memcpy(&field, Regs.sp, sizeof field);
    VmDrop();
    if ((field.type != 3 && field.type != 26) || FieldCell::BlobKind(field) != kBlobText) ThrowRuntimeError(50);
    CFenwaDriver& owner = OwnerOf(field);
    RequireWritableField(owner, field);
    // Each text element is a line; elements of other kinds are skipped.
    std::u16string text;
    if (bits & 4) text = ReplaceMemoText(field);
    for (int32_t i = 1; i <= array->Count(); ++i) {
      const CVar* element = array->ElementAddress(i);
      if (!element || !element->Is(kFlagCharacter)) continue;
      text += ValueToText(*element);
      text += u"\r\n";
    }
    StoreMemoText(owner, field, text);
    return;
  }
  int32_t binaryType = -1;
  if (bits & 0x20) {
    binaryType = static_cast<int32_t>(ValueToLong(*Regs.sp));
    VmDrop();
    if (binaryType & 0x8000) ThrowRuntimeError(164);
  }
  const std::u16string name = PopTextCell();
  VarType field;
  std::memcpy(&field, Regs.sp, sizeof field);
  VmDrop();
  if (name.empty()) return;
  if (field.type != 3 && field.type != 26) ThrowRuntimeError(50);
  const uint8_t kind = FieldCell::BlobKind(field);
  if (bits & 0x10) {
    if (kind != kBlobOle) ThrowRuntimeError(299);
  } else if (bits & 0x40) {
    if (kind != kBlobBinary) ThrowRuntimeError(51);
  } else if (kind != kBlobText) {
    ThrowRuntimeError(50);
  }
  CFenwaDriver& owner = OwnerOf(field);
  RequireWritableField(owner, field);
  if (!(bits & (kLoadOle | kLoadBinary))) {
    ReplaceMemoFromFile(owner, field, name, (bits & kLoadAdditive) != 0);
    return;
  }
  // Binary names default to images, OLE names to any file.
  const FileKind fileKind = (bits & kLoadBinary) ? 42 : kFileKindUnknown;
  const std::u16string path = ResolveFileName(fileKind, name, kResolveSearchPath | kResolveRefuseInUse);
  ReplaceFieldFromFile(owner, field, path, bits, binaryType);
}

// REFRESH [IN area]: the area's table reads its records again.
void OpRefresh() {
  const int area = PopWorkAreaDesignator();
  GetTableDriver(area).RefreshTable(0);
}

// FLUSH: the selected table's pending changes go to disk.
void OpFlush() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(CurrentWorkAreaSet().Selected()); d && d->IsOpen())
    d->FlushTable();
}

}  // namespace

void RegisterBlankAndBlobHandlers() {
  RegisterOpcodeHandler(OP_BLANK, OpBlank);
  RegisterOpcodeHandler(OP_REPLACE_BINARY, OpReplaceBlob);
  RegisterOpcodeHandler(OP_REFRESH, OpRefresh);
  RegisterOpcodeHandler(OP_FLUSH, OpFlush);
}

}  // namespace vorn::data
