#include "data/workarea/commands/array_transfers.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/engine/field_cells.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/commands/field_list_commands.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/command_frames.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/talk_progress.h"
#include "engine/objects/array_object.h"
#include "engine/services/number_prompt.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

CFenwaDriver& SelectedDriver() { return GetTableDriver(CurrentWorkAreaSet().Selected()); }

// The fields a FIELDS list names (popped with its count), or every field of
// the table that a value can be stored in, in order.
std::vector<VarType> PopFieldList(CFenwaDriver& d) {
  std::vector<VarType> fields = PopFieldCells();
  if (!fields.empty()) return fields;
  for (size_t i = 0; i < d.FieldCount(); ++i) fields.push_back(*d.FieldCellAt(i));
  return fields;
}

// The rows of an array: a one-dimensional array is one row of its elements.
struct ArrayRows {
  CFixedArray* array = nullptr;
  int32_t rows = 0, columns = 0;
  CVar* Cell(int32_t row, int32_t column) const {
    return array->ElementAddress(row * columns + column + 1);
  }
};

// The array cell on top, popped (held by the caller's reference).
ArrayRows PopArray(CFixedArray*& held) {
  CFixedArray* array = ArrayOf(*Regs.sp);
  if (!array) ThrowRuntimeError(163, std::u16string(CompilerMessageText(134)));
  array->AddRef();
  held = array;
  VmDrop();
  ArrayRows r;
  r.array = array;
  if (array->DimensionCount() >= 2) {
    r.rows = array->Rows();
    r.columns = array->Columns();
  } else {
    r.rows = array->Count() > 0 ? 1 : 0;
    r.columns = array->Count();
  }
  return r;
}

struct ArrayHold {
  CFixedArray* array = nullptr;
  ~ArrayHold() {
    if (array) array->Release();
  }
};

// Memo, binary and OLE fields hold no array element: COPY TO ARRAY leaves
// them out, and the transfers from an array pass over them.
bool MemoKind(CFenwaDriver& d, const VarType& field) {
  const char16_t t = d.FieldTypeLetter(field);
  return t == u'M' || t == u'B' || t == u'G';
}

// A field a row's element can go into: of this table, stored in its records, writable.
bool Storable(CFenwaDriver& d, const VarType& field) {
  if (!field.IsField() || static_cast<int16_t>(field.FieldDriver()) != d.DriverHandle()) return false;
  return !(FieldCell::Flags(field) & kFieldReadOnly) && !MemoKind(d, field);
}

// Stores the elements of a row into the fields in order; fields that take no
// value are passed over without using an element.
void StoreRow(CFenwaDriver& d, const ArrayRows& a, int32_t row, std::vector<VarType>& fields) {
  int32_t column = 0;
  for (VarType& field : fields) {
    if (column >= a.columns) break;
    if (!Storable(d, field)) continue;
    d.StoreValueInField(field, *a.Cell(row, column++));
  }
}

void Talk(long count, unsigned format) {
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(count, ResourceString(format));
}

// APPEND FROM ARRAY: a record per row; with FOR only the rows whose new
// record meets it are saved.
void OpAppendFromArray() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = SelectedDriver();
  std::vector<VarType> fields = PopFieldList(d);
  VmDrop();  // position 1
  ArrayHold hold;
  const ArrayRows a = PopArray(hold.array);
  const uint16_t* condition = Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  long saved = 0;
  AutomaticLockScope locks(d);
  if (a.rows > 1) d.LockTableForCommand(false);
  for (int32_t row = 0; row < a.rows; ++row) {
    if (AppendRecordWhen(d, (flags & 1) ? condition : nullptr, [&] { StoreRow(d, a, row, fields); })) ++saved;
  }
  Interp().lastCommandRecordCount = static_cast<int32_t>(saved);
  Talk(saved, 20008);
  d.GoBottom(0);
}

// REPLACE FROM ARRAY: a row per record of the scope; several rows and no
// scope clause walk as many records from the current one.
void OpReplaceFromArray() {
  unsigned flags = OperandWord(1);
  CFenwaDriver& d = SelectedDriver();
  std::vector<VarType> fields = PopFieldList(d);
  ArrayHold hold;
  const ArrayRows a = PopArray(hold.array);
  ScopeOperands cells = PopScopeOperands();
  if (a.rows > 1 && (flags & kClauseCurrent) && !(flags & kClauseNext)) {
    flags = (flags & ~kClauseCurrent) | kClauseNext;
    cells.count = a.rows;
  }
  int32_t row = 0;
  AutomaticLockScope locks(d);
  CScope scope(CScope::kCommand, flags, cells.count, std::move(cells.forCondition), std::move(cells.whileCondition));
  for (bool more = scope.Start(d); more && row < a.rows; more = scope.Next()) {
    d.LockCurrentRecord(true);
    StoreRow(d, a, row++, fields);
    d.SaveRecord();
  }
  scope.End();
  Interp().lastCommandRecordCount = row;
  Talk(row, 20013);
}

// COPY TO ARRAY: the field list on top, the array (position 1), the unused
// type cell, the scope cells. A row per record of the scope, as many rows as
// the array has; a one-dimensional array is one row.
void OpCopyToArray() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = SelectedDriver();
  const int32_t count = CountOf(*Regs.sp);
  std::vector<VarType> fields = PopFieldList(d);
  ArrayHold hold;
  const ArrayRows a = PopArray(hold.array);
  VmDrop();  // the type cell
  ScopeOperands cells = PopScopeOperands();
  if (count > 0) {
    for (const VarType& f : fields) {
      if (f.IsField() && MemoKind(d, f)) RaiseError(179);
    }
  } else {
    std::erase_if(fields, [&](const VarType& f) { return MemoKind(d, f); });
  }
  int32_t row = 0;
  CScope scope(CScope::kCommand, flags, cells.count, std::move(cells.forCondition), std::move(cells.whileCondition));
  for (bool more = scope.Start(d); more && row < a.rows; more = scope.Next()) {
    for (int32_t column = 0; column < a.columns && column < static_cast<int32_t>(fields.size()); ++column) {
      CVar value;
      value.MakeEmpty();
      const VarType& field = fields[static_cast<size_t>(column)];
      // A calculated field of the SET FIELDS list gives its value.
      if (field.type == kTypeCalculatedField) {
        EvaluateCalculatedField(field, value);
      } else {
        value.Assign(field);
        if (value.IsField()) FieldCellToValue(value);
      }
      AssignValue(value, *a.Cell(row, column));
      value.Clear();
    }
    ++row;
  }
  scope.End();
  Interp().lastCommandRecordCount = row;
  Talk(row, 20010);
}

// GENERATE n: n records of random values by field kind.
std::mt19937& Generator() {
  static std::mt19937 generator(0x5eed);
  return generator;
}

double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(Generator()); }

bool IsLetterOrDigit(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A random value for field i by its kind; false for kinds left blank.
bool RandomValue(CFenwaDriver& d, size_t i, CVar& value) {
  VarType& field = *d.FieldCellAt(i);
  int width = 0, decimals = 0;
  d.FieldWidth(i, width, decimals);
  const char16_t letter = d.FieldTypeLetter(field);
  const double r = Random();
  switch (letter) {
    case u'C': {
      std::u16string text(static_cast<size_t>(std::floor(r * width)) + 1, u' ');
      for (char16_t& c : text) {
        int b = 0;
        do b = static_cast<int>(Random() * 256); while (!IsLetterOrDigit(b));
        c = static_cast<char16_t>(b);
      }
      value.SetString(text);
      return true;
    }
    case u'D': value.SetDate(static_cast<int32_t>(static_cast<float>(r * 36500 + 2415035 + 1000))); return true;
    case u'L': value.SetLogical(static_cast<int>(r * 2)); return true;
    case u'N':
    case u'F':
    case u'I':
    case u'+': {
      int digits = width - (decimals ? 1 : 0) - decimals;
      if (letter == u'I' || letter == u'+') digits = 9;
      double v = r;
      if (digits <= 1) {
        v = r > 0.9 ? 9 : r * 10;
      } else {
        const int times = static_cast<int>(Random() * (digits + 1));
        for (int k = 0; k < times; ++k) v *= 10;
      }
      if (letter == u'I' || letter == u'+' || decimals == 0) value.SetInt(static_cast<int32_t>(v));
      else value.SetDouble(v);
      return true;
    }
    default: return false;  // other kinds stay blank
  }
}

// How many records GENERATE makes when the statement gives no count: up to
// 1,000,000,000 records in the table; 0 when cancelled (or the table is full).
int32_t AskRecordRangeCount(CFenwaDriver& d) {
  constexpr int64_t kMostRecords = 1000000000;
  const int64_t room = kMostRecords - std::max<int64_t>(0, d.RecordCount());
  if (room < 1) return 0;
  NumberQuestion question;
  question.caption = ResourceString(31230);
  question.prompt = ResourceString(31231);
  question.minimum = 1;
  question.maximum = static_cast<int32_t>(room);
  question.value = 1;
  return AskNumber(question) ? question.value : 0;
}

void OpGenerate() {
  const unsigned flags = OperandWord(1);
  int32_t n = -1;
  if (flags & 1) {
    n = ValueToLong(*Regs.sp);
    VmDrop();
  }
  CFenwaDriver& d = SelectedDriver();
  if (!(flags & 1)) n = AskRecordRangeCount(d);
  if (n <= 0) return;
  for (int32_t k = 0; k < n; ++k) {
    d.BeginAppendRecord();
    try {
      for (size_t i = 0; i < d.FieldCount(); ++i) {
        VarType& field = *d.FieldCellAt(i);
        if (FieldCell::Flags(field) & kFieldReadOnly) continue;
        CVar value;
        value.MakeEmpty();
        if (RandomValue(d, i, value)) {
          try {
            d.StoreValueInField(field, value);
          } catch (...) {
            value.Clear();
            throw;
          }
        }
        value.Clear();
      }
      d.SaveRecord();
    } catch (...) {
      d.AbandonRecord();
      throw;
    }
  }
  Interp().lastCommandRecordCount = n;
}

}  // namespace

std::vector<VarType> PopFieldCells() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<VarType> fields(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = count - 1; i >= 0; --i) {
    std::memcpy(&fields[static_cast<size_t>(i)], Regs.sp, sizeof(VarType));
    VmDrop();
  }
  return fields;
}

bool AppendRecordWhen(CFenwaDriver& d, const uint16_t* condition, const std::function<void()>& fill,
                      bool skipRefused) {
  d.BeginAppendRecord();
  // A record given up releases the memos `fill` opened: they belong to the
  // cursor, and later reads would take them for the memos of any record.
  struct GiveUp {
    CFenwaDriver& d;
    void operator()() const {
      d.AbandonRecord();
      vxe::FreeBlob(d.EngineCursor(), nullptr, 0);
    }
  } abandon{d};
  try {
    fill();
    bool keep = true;
    if (condition) {
      if (!EvaluateInlineCode(condition)) {
        const std::u16string text = Errors().sharedArgument;
        RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
      }
      keep = ValueToLogical(*Regs.sp) != 0;
      VmDrop();
    }
    if (!keep) {
      abandon();
      return false;
    }
    if (!skipRefused) {
      d.SaveRecord();
      return true;
    }
    CVXERowSet& cursor = d.EngineRowSet();
    struct Quiet {
      CVXERowSet& c;
      ~Quiet() { c.KeepRefusedSaves(false); }
    } quiet{cursor};
    cursor.KeepRefusedSaves(true);
    d.SaveRecord();
    if (!cursor.AppendingRecord()) return true;
    abandon();
    return false;
  } catch (...) {
    abandon();
    throw;
  }
}

void RegisterArrayTransferHandlers() {
  RegisterOpcodeHandler(OP_APPEND_FROM_ARRAY, OpAppendFromArray);
  RegisterOpcodeHandler(OP_REPLACE_FROM_ARRAY, OpReplaceFromArray);
  RegisterOpcodeHandler(OP_GENERATE, OpGenerate);
  RegisterOpcodeHandler(OP_COPY_TO_ARRAY, OpCopyToArray);
}

}  // namespace vorn::data
