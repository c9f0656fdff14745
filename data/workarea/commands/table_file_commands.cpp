// COPY TABLE, RENAME TABLE and DELETE TABLE: a table with its family files,
// through the database object of its name.
#include <optional>
#include <string>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_database.h"
#include "data/workarea/commands/copy_commands.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/services/navigator.h"

namespace vorn::data {

namespace {

std::optional<std::u16string> PopName() {
  std::optional<std::u16string> name;
  if (Regs.sp->type != kTypeFree) name = ValueToText(*Regs.sp);
  VmDrop();
  return name;
}

int KindOf(unsigned flags, unsigned tazra, unsigned cantrix) {
  if (flags & tazra) return 1;
  if (flags & cantrix) return 2;
  return GetSetState().dbType == kDbTypeCantrix ? 2 : 1;
}

bool Settle(const std::optional<std::u16string>& name, int kind, unsigned titleId, TableOpenRequest& request) {
  request.tableKind = kind;
  return SettleTableName(name ? *name : std::u16string(), !name, request, titleId);
}

// Two tables of one command must be of one type and, when both names say
// so, of one database.
void CheckPair(const TableOpenRequest& a, const TableOpenRequest& b, const std::optional<std::u16string>& aName,
               const std::optional<std::u16string>& bName) {
  const bool aNamed = aName && !aName->empty() && (*aName)[0] == u':';
  const bool bNamed = bName && !bName->empty() && (*bName)[0] == u':';
  if (a.tableKind != b.tableKind || (aNamed && bNamed && !EqualsNoCase(a.databaseName, b.databaseName))) {
    RaiseError(333);
  }
}

// COPY TABLE a TO b: the target on top, the type cell, the source.
void OpCopyTable() {
  const unsigned flags = OperandWord(1);
  const std::optional<std::u16string> targetName = PopName();
  VmDrop();  // the type cell
  const int kind = KindOf(flags, 0x80, 0x100);
  TableOpenRequest target, source;
  if (!Settle(targetName, kind, 20588, target)) {
    VmDrop();
    return;
  }
  const std::optional<std::u16string> sourceName = PopName();
  if (!Settle(sourceName, kind, 20598, source)) return;
  CheckPair(source, target, sourceName, targetName);
  source.database->Native().CopyTable(source.tableName, target.tableName, source.tableKind, false);
  RefreshNavigator();
}

// RENAME TABLE a TO b: the old name on top, then the new one.
void OpRenameTable() {
  const unsigned flags = OperandWord(1);
  const std::optional<std::u16string> oldName = PopName();
  const int kind = KindOf(flags, 0x01, 0x02);
  TableOpenRequest from, to;
  if (!Settle(oldName, kind, 20598, from)) {
    VmDrop();
    return;
  }
  const std::optional<std::u16string> newName = PopName();
  if (!Settle(newName, kind, 20588, to)) return;
  CheckPair(from, to, oldName, newName);
  from.database->Native().RenameTable(from.tableName, to.tableName, from.tableKind);
  RefreshNavigator();
}

void OpDeleteTable() {
  const unsigned flags = OperandWord(1);
  const std::optional<std::u16string> name = PopName();
  TableOpenRequest request;
  if (!Settle(name, KindOf(flags, 0x01, 0x02), 20607, request)) return;
  request.database->Native().DeleteTable(request.tableName, request.tableKind, true);
  RefreshNavigator();
}

}  // namespace

void RegisterTableFileHandlers() {
  RegisterOpcodeHandler(OP_COPY_TABLE, OpCopyTable);
  RegisterOpcodeHandler(OP_RENAME_TABLE, OpRenameTable);
  RegisterOpcodeHandler(OP_DELETE_TABLE, OpDeleteTable);
}

}  // namespace vorn::data
