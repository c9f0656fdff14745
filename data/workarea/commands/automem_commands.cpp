/*
 * Moves values between the fields of the selected table's current record and memory variables that
 * carry the field names. Storing and clearing share one loop over the fields, which assigns each
 * variable either the field's value or a blank of its type; releasing walks the same names.
 * Replacing, appending and inserting leave the copying back to the table driver. Storing, clearing
 * and releasing do nothing when no table is open, and with TALK on the handlers that count their
 * work here report it at the end.
 */
#include "data/workarea/commands/automem_commands.h"

#include <string>

#include "data/engine/data_objects.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/names.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/value.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr unsigned kStoredMessage = 20544, kReleasedMessage = 20543, kReplacedMessage = 20013;

int Selected() { return CurrentWorkAreaSet().Selected(); }

CFenwaDriver* OpenDriver() {
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(Selected());
  return d && d->IsOpen() ? d : nullptr;
}

void Talk(long count, unsigned format) {
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(count, ResourceString(format));
}

// Binary and picture memos have no memory-variable form.
bool HasVariableForm(char16_t letter) { return letter != u'B' && letter != u'G' && letter != 0; }

// The blank value of field i of the driver's table.
void BlankValue(CFenwaDriver& d, size_t i, char16_t letter, CVar& out) {
  int width = 0, decimals = 0;
  d.FieldWidth(i, width, decimals);
  switch (letter) {
    case u'C':
      out.SetString(std::u16string(static_cast<size_t>(width > 0 ? width : 0), u' '));
      break;
    case u'D':
      out.SetDate(kBlankDay);
      break;
    case u'M':
      out.SetString(u"");
      break;
    case u'L':
      out.SetLogical(0);
      break;
    case u'@':
      out.SetDateTime(kBlankDay, -1);
      break;
    default:
      // Whole numbers of up to 8 digits start as integers, others as doubles: width 8 without
      // decimals gives an integer 0, width 9 or a width of 5 with 2 decimals gives a double 0.
      if (width > 8 || decimals > 0)
        out.SetDouble(0);
      else
        out.SetInt(0);
      break;
  }
}

// 330 STORE AUTOMEM, 161 CLEAR AUTOMEM.
void OpStoreAutomem() { StoreAutomem(true); }
void OpClearAutomem() { StoreAutomem(false); }

// 295 RELEASE AUTOMEM: the variables named after the fields go.
void OpReleaseAutomem() {
  CFenwaDriver* d = OpenDriver();
  if (!d) return;
  long count = 0;
  for (size_t i = 0; i < d->FieldCount(); ++i) {
    VarType* cell = d->FieldCellAt(i);
    if (!cell || cell->type == kTypeCalculatedField) continue;
    // Only names for which a variable was really released are counted, so the reported number can
    // be lower than the number of fields.
    if (ReleaseMemoryVariable(InternNameString(d->FieldNameWide(*cell)))) ++count;
  }
  Talk(count, kReleasedMessage);
}

// 301 REPLACE AUTOMEM: the variables are written into the current record.
void OpReplaceAutomem() {
  CFenwaDriver& d = GetTableDriver(Selected());
  long replaced = 0;
  // At end of file there is no record to write: nothing is locked or saved, and the count reported
  // is 0.
  if (!d.Eof()) {
    AutomaticLockScope locks(d);
    d.LockCurrentRecord(true);
    try {
      d.FieldsFromMemvars();
      d.SaveRecord();
    } catch (...) {
      // A failure while filling or saving drops the half-written record before the error goes on
      // to the caller.
      d.AbandonRecord();
      throw;
    }
    if (GetSetState().switches[kSetAutosave]) d.FlushTable();
    replaced = 1;
  }
  Talk(replaced, kReplacedMessage);
}

// 147 APPEND AUTOMEM, 249 INSERT AUTOMEM: a new record from the variables.
void OpAppendAutomem() { GetTableDriver(Selected()).AppendRecord(1); }
void OpInsertAutomem() { GetTableDriver(Selected()).InsertRecord(1, OperandWord(1)); }

}  // namespace

void StoreAutomem(bool withValues) {
  CFenwaDriver* d = OpenDriver();
  if (!d) return;
  // Even with values asked for, an empty table or a pointer at end of file gives blanks, since
  // there is no record to read.
  const bool blank = !withValues || d->Eof() || d->RecordCount() == 0;
  long count = 0;
  for (size_t i = 0; i < d->FieldCount(); ++i) {
    VarType* field = d->FieldCellAt(i);
    if (!field || field->type == kTypeCalculatedField) continue;
    const char16_t letter = d->FieldTypeLetter(*field);
    if (!HasVariableForm(letter)) continue;
    CVar value;
    value.MakeEmpty();
    if (blank) {
      BlankValue(*d, i, letter, value);
    } else {
      value.MakeOwnedCopy(*field);
      if (letter == u'M')
        ValueLoadMemo(value);
      else
        FieldCellToValue(value);
    }
    CVar* variable = VariableForAssignment(InternNameString(d->FieldNameWide(*field)), false);
    variable->Release();
    variable->CopyValueFrom(value);
    // The variable takes over the value's ownership bits and keeps its other flags. Emptying the
    // local value afterwards leaves the variable as the one owner of the data; otherwise both
    // would claim it.
    variable->flags = (variable->flags & ~kOwnBits) | (value.flags & kOwnBits);
    value.MakeEmpty();
    ++count;
  }
  Talk(count, kStoredMessage);
}

void RegisterAutomemHandlers() {
  RegisterOpcodeHandler(OP_STORE_AUTOMEM, OpStoreAutomem);
  RegisterOpcodeHandler(OP_CLEAR_AUTOMEM, OpClearAutomem);
  RegisterOpcodeHandler(OP_RELEASE_AUTOMEM, OpReleaseAutomem);
  RegisterOpcodeHandler(OP_REPLACE_AUTOMEM, OpReplaceAutomem);
  RegisterOpcodeHandler(OP_APPEND_AUTOMEM, OpAppendAutomem);
  RegisterOpcodeHandler(OP_INSERT_AUTOMEM, OpInsertAutomem);
}

}  // namespace vorn::data
