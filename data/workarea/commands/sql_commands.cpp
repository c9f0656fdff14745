#include "data/workarea/commands/sql_commands.h"

#include <string>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/sql_run.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "vxe/cursor.h"
#include "vxe/sql.h"

namespace vorn::data {

namespace {

std::u16string PopText() {
  const std::u16string text = Regs.sp->type == kTypeFree ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  return text;
}

CDatabase& CurrentDatabase() {
  CDbSession* session = CurrentWorkAreaSet().Session();
  CDatabase* database = session ? session->defaultDatabase : nullptr;
  if (!database || !database->handle) RaiseError(244);
  return *database;
}

// Closes an answer cursor however the statement ends.
struct AnswerGuard {
  vxe::CursorHandle cursor = 0;
  ~AnswerGuard() {
    if (cursor) vxe::CloseCursor(cursor);
  }
};

// SAVE TO TABLE: the answer written into the named table.
void SaveAnswer(vxe::CursorHandle answer, std::u16string_view name) {
  TableOpenRequest request;
  if (!SettleTableName(name, false, request, 20588)) return;
  CDatabase* database = request.database ? request.database : &CurrentDatabase();
  std::string narrow;
  if (const Result r = EngineCheckNameChars(database->handle, request.tableName, narrow)) EngineCheck(r, true);
  const char* type = request.tableKind == 2 ? "CANTRIX" : "TAZRA";
  if (const Result r = vxe::WriteAnswerToTable(answer, database->handle, narrow, type)) EngineCheck(r, true);
}

// The answer in the lowest free work area, which becomes the selected one.
void OpenAnswer(vxe::CursorHandle& answer, CDatabase& database, int aliasIndex) {
  const int area = FindFreeWorkArea(true, -1);
  // Embedded statements ask for canned answers; a live one has no work-area form yet.
  if (!vxe::IsCannedAnswer(answer)) RaiseNotAvailable(u"live SQL answer in a work area");
  std::string path;
  if (const Result r = vxe::TakeAnswerFile(answer, path)) EngineCheck(r, true);
  TableOpenRequest request;
  EngineToWideForDatabase(database.handle, path, request.tableName);
  request.tableKind = 1;
  request.database = &database;
  UseTable(area, request, kOpenReadOnly | kOpenDeleteOnClose, aliasIndex);
  SelectWorkArea(area);
}

// SELECT ...: alias index (-1 none), answer table name (SAVE TO TABLE), text.
void OpSqlSelect() {
  // A raw word: the name id of the ALIAS name, or -1.
  const int aliasIndex = Regs.sp->type == kTypeFree ? static_cast<int32_t>(static_cast<uint32_t>(Regs.sp->w[0]))
                                                    : static_cast<int>(ValueToLong(*Regs.sp));
  VmDrop();
  const bool save = (OperandWord(1) & 4) != 0;
  const std::u16string saveTo = PopText();
  const std::u16string text = PopText();
  CDatabase& database = CurrentDatabase();
  AnswerGuard answer;
  RunSqlText(database.handle, text, &answer.cursor);
  if (!answer.cursor) return;
  if (save) return SaveAnswer(answer.cursor, saveTo);
  OpenAnswer(answer.cursor, database, aliasIndex);
}

// INSERT, UPDATE, DELETE: the text over the table name.
void OpSqlTableStatement() {
  const std::u16string text = PopText();
  VmDrop();
  RunSqlText(CurrentDatabase().handle, text);
}

// The definition statements; there is no navigator to refresh afterwards.
void OpSqlDdl() { RunSqlText(CurrentDatabase().handle, PopText()); }

void OpSqlControl() { RunSqlText(CurrentDatabase().handle, PopText()); }

}  // namespace

void RegisterSqlCommandHandlers() {
  RegisterOpcodeHandler(OP_SQL_SELECT, OpSqlSelect);
  RegisterOpcodeHandler(OP_SQL_TABLE_STATEMENT, OpSqlTableStatement);
  RegisterOpcodeHandler(OP_SQL_DDL, OpSqlDdl);
  RegisterOpcodeHandler(OP_SQL_CONTROL, OpSqlControl);
}

}  // namespace vorn::data
