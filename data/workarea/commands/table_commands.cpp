#include "data/workarea/commands/table_commands.h"

#include <string>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/ddl_parser.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/output_files.h"
#include "engine/interp/value_text.h"
#include "vxe/cursor.h"

namespace vorn::data {

namespace {

int Selected() { return CurrentWorkAreaSet().Selected(); }

std::u16string PopText() { return PopTextOperand(); }

// SELECT n | letter | alias.
void OpSelect() { SelectWorkArea(ResolveWorkArea(kAreaNumber)); }

// ZAP needs a table; it asks first under SET SAFETY (the driver's question).
void OpZap() { GetTableDriver(Selected()).ZapTable(); }

void OpPack() {
  if (EnsureTableInCurrentWorkArea(Selected())) GetTableDriver(Selected()).PackTable();
}

// INSERT without BLANK opens no form and changes nothing.
void OpInsert() {}

void OpInsertBlank() {
  if (EnsureTableInCurrentWorkArea(Selected())) GetTableDriver(Selected()).InsertRecord(0, OperandWord(1));
}

// CONVERT TO n: the width of the change-detection field must be 8 to 24.
void OpConvert() {
  const int32_t n = static_cast<int16_t>(ValueToLong(*Regs.sp));
  VmDrop();
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  if (n < 8 || n > 24) RaiseError(242);
  if (!GetTableDriver(Selected()).IsTazraTable()) RaiseError(236);
  RaiseErrorArg(198, u"CONVERT");
}

// DISPLAY / LIST STRUCTURE [IN area]: the IN area is selected while the
// listing is written; the selection is restored afterwards.
void OpDisplayStructure() {
  const int start = Selected();
  const int area = PopWorkAreaDesignator();
  const unsigned flags = OperandWord(1);
  ToOutputsGuard to((flags & 0x100) != 0, (flags & 0x200) != 0);
  struct Reselect {
    int area;
    ~Reselect() { CurrentWorkAreaSet().Select(area); }
  } reselect{start};
  SelectWorkArea(area);
  if (EnsureTableInCurrentWorkArea(area)) GetTableDriver(area).DisplayStructure(static_cast<int>(flags));
  to.Close();
}

// ---- SQL definition statements ----

uint16_t NativeFieldType(char16_t letter) {
  switch (letter) {
    case u'N': return vxe::kNativeNumeric;
    case u'D': return vxe::kNativeDate;
    case u'L': return vxe::kNativeLogical;
    case u'M': return vxe::kNativeMemo;
    case u'B': return vxe::kNativeBinary;
    case u'G': return vxe::kNativeOle;
    default: return vxe::kNativeChar;
  }
}

void CreateTableFrom(const DdlStatement& statement) {
  CDbSession* session = DefaultSession();
  CDatabase* database = session ? session->defaultDatabase : nullptr;
  if (!database) RaiseError(244);
  vxe::TableDesc table;
  if (const Result r = WideToEngineForDatabase(database->handle, statement.tableName, table.name)) EngineCheck(r, true);
  table.driverType = TableTypeOfFileName(statement.tableName) == 2 ? "CANTRIX" : "TAZRA";
  uint16_t number = 0;
  for (const DdlColumn& column : statement.columns) {
    vxe::FieldDesc field;
    field.number = ++number;
    if (const Result r = WideToEngineForDatabase(database->handle, column.name, field.name)) EngineCheck(r, true);
    field.type = NativeFieldType(column.letter);
    field.units1 = static_cast<int16_t>(column.width);
    field.units2 = static_cast<int16_t>(column.decimals);
    table.fields.push_back(field);
  }
  // An existing table is never replaced: the engine refuses with its
  // target-exists result and the file stays as it was.
  EngineCheck(vxe::CreateTable(database->handle, false, table), true);
}

void OpSqlDdl() {
  const std::u16string text = PopText();
  DdlStatement statement;
  std::u16string stoppedAt;
  if (ParseDdl(text, statement, stoppedAt)) return CreateTableFrom(statement);
  if (statement.verb == u"CREATE" && statement.object == u"TABLE") RaiseErrorArg(63, stoppedAt);
  RaiseErrorArg(198, statement.verb + (statement.object.empty() ? u"" : u" " + statement.object));
}

}  // namespace

void RegisterTableCommandHandlers() {
  RegisterOpcodeHandler(OP_SELECT, OpSelect);
  RegisterOpcodeHandler(OP_ZAP, OpZap);
  RegisterOpcodeHandler(OP_PACK, OpPack);
  RegisterOpcodeHandler(OP_INSERT, OpInsert);
  RegisterOpcodeHandler(OP_INSERT_BLANK, OpInsertBlank);
  RegisterOpcodeHandler(OP_CONVERT, OpConvert);
  RegisterOpcodeHandler(OP_DISPLAY_STRUCTURE, OpDisplayStructure);
  RegisterOpcodeHandler(OP_SQL_DDL, OpSqlDdl);
}

}  // namespace vorn::data
