#include "data/workarea/commands/browse_commands.h"

#include <algorithm>
#include <vector>

#include "data/engine/dbf_security.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"

namespace vorn::data {

namespace {

// The first word: the command is BROWSE. The second: the options the form
// takes. The third: KEY ... EXCLUDE and COLUMNAR.
constexpr unsigned kWordBrowse = 0x4000;
constexpr unsigned kOptionNoAppend = 0x4, kOptionNoDelete = 0x10, kOptionNoEdit = 0x20;
constexpr unsigned kLayoutKeyExclude = 0x1, kLayoutColumnar = 0x2;
// The cells of the statement below the field list and the KEY values: the
// FOR and WHILE texts and the clause frame (colours, WIDTH, the scope, the
// FOR and WHILE blocks, FREEZE, LOCK, the lone value, TITLE, TABLE).
constexpr int32_t kClauseCells = 2 + 13;
constexpr int32_t kCellsPerField = 12;

void DropBrowseCells(int32_t n) {
  for (int32_t i = 0; i < n; ++i) VmDrop();
}

// Values taken off the stack that live past its cells.
struct OwnedValues {
  std::vector<CVar> values;
  OwnedValues() = default;
  OwnedValues(const OwnedValues&) = delete;
  OwnedValues& operator=(const OwnedValues&) = delete;
  ~OwnedValues() {
    for (CVar& v : values) v.Release();
  }
  void Take(const VarType& cell) {
    values.emplace_back();
    values.back().MakeEmpty();
    values.back().MakeOwnedCopy(cell);
  }
};

// KEY low [, high]: the controlling index's range, as SET KEY TO installs
// it; one value bounds the low end only. 35 without a controlling index,
// 163 for a value the key cannot take; either leaves no range behind.
void ApplyBrowseKey(CFenwaDriver& driver, OwnedValues& keys, bool exclude) {
  vxe::IndexDesc controlling;
  if (!driver.IndexInfo(0, controlling)) RaiseError(35);
  constexpr uint32_t kKinds = kFlagNumeric | kFlagLogical | kFlagCharacter | kFlagDate | kFlagTime;
  for (CVar& v : keys.values) {
    if (v.IsField()) FieldCellToValue(v);
    if (!(TypeFlags(v.type) & TypeFlags(driver.KeyValueKind()) & kKinds))
      RaiseErrorArg(163, std::u16string(1, driver.KeyTypeLetter()));
  }
  driver.ClearKeyRange();
  const CVar* high = keys.values.size() > 1 ? &keys.values[1] : nullptr;
  driver.SetKeyRange(&keys.values[0], high, exclude);
}

// The selected area's driver for a command that shows its records: 34
// without a table, 133 when its rights refuse reading it.
CFenwaDriver& ShownDriver() {
  CFenwaDriver& driver = GetTableDriver(CurrentWorkAreaSet().Selected());
  if (driver.IsSecured() && !driver.SecurityCheck(CDBFSecurity::kRead, 0)) RaiseError(133);
  return driver;
}

void OpBrowse() {
  const BrowseOperands operands = BuildBrowseOptions();
  OpenBrowseForm(operands.request);
}

// APPEND and APPEND COLUMNAR: the columnar form on a new record.
void OpAppendInForm() {
  ShownDriver();
  BrowseFormRequest request;
  request.statement = u"APPEND";
  request.layout = kBrowseLayoutColumnar;
  request.append = true;
  OpenBrowseForm(request);
}

}  // namespace

BrowseOperands BuildBrowseOptions() {
  const unsigned first = OperandWord(1), options = OperandWord(2), layout = OperandWord(3);
  // From the top: the field count (with its list: the text, then twelve
  // cells a field), the KEY count and its values (the first deepest), then
  // the clauses. Every cell is counted before any is read, so that each way
  // out leaves the stack as it was before the statement.
  const int32_t fields = std::max<int32_t>(CountOf(Regs.sp[0]), 0);
  const int32_t keyAt = 1 + (fields > 0 ? 1 + kCellsPerField * fields : 0);
  const int32_t keys = std::max<int32_t>(CountOf(Regs.sp[keyAt]), 0);
  BrowseOperands out;
  BrowseFormRequest& r = out.request;
  const bool browse = (first & kWordBrowse) != 0;
  r.statement = browse ? u"BROWSE" : u"CHANGE/EDIT";
  r.layout = browse ? kBrowseLayoutGrid : (layout & kLayoutColumnar) ? kBrowseLayoutColumnar : kBrowseLayoutForm;
  r.noAppend = (options & kOptionNoAppend) != 0;
  r.noDelete = (options & kOptionNoDelete) != 0;
  r.noEdit = (options & kOptionNoEdit) != 0;
  out.keyCount = keys;
  out.keyExclude = (layout & kLayoutKeyExclude) != 0;
  OwnedValues keyValues;
  if (fields > 0) r.fieldList = ValueToText(Regs.sp[1]);
  // The low value, then the high one.
  for (int32_t i = 0; i < std::min<int32_t>(keys, 2); ++i) keyValues.Take(Regs.sp[keyAt + keys - i]);
  DropBrowseCells(keyAt + 1 + keys + kClauseCells);
  CFenwaDriver& driver = ShownDriver();
  if (keys > 0) ApplyBrowseKey(driver, keyValues, out.keyExclude);
  return out;
}

void RegisterBrowseCommandHandlers() {
  RegisterOpcodeHandler(OP_BROWSE, OpBrowse);
  RegisterOpcodeHandler(OP_APPEND, OpAppendInForm);
}

}  // namespace vorn::data
