#include "data/workarea/commands/sql_commands.h"

#include <string>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/sql_run.h"
#include "data/objects/database_object.h"
#include "data/objects/query_object.h"
#include "data/objects/query_builder.h"
#include "data/objects/session_object.h"
#include "data/objects/sql_text.h"
#include "data/workarea/commands/copy_commands.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/app.h"
#include "engine/services/navigator.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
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
  CDatabase* database = session ? session->CurrentOrDefaultDatabase() : nullptr;
  // An ODBC database has no engine handle: its open connection serves.
  if (!database || !(database->handle || (database->kind == kKindOdbc && database->Active(false, false))))
    RaiseError(244);
  return *database;
}

// An ODBC answer is a canned table of the session's default database: it
// opens in a work area and is saved there.
CDatabase& AnswerDatabase(CDatabase& database) {
  if (database.kind != kKindOdbc) return database;
  CDbSession* session = CurrentWorkAreaSet().Session();
  if (!session || !session->defaultDatabase || !session->defaultDatabase->handle) RaiseError(244);
  return *session->defaultDatabase;
}

// SAVE TO TABLE: the answer written into the table the request names.
void SaveAnswer(vxe::CursorHandle answer, const TableOpenRequest& request) {
  CDatabase* database = &AnswerDatabase(request.database ? *request.database : CurrentDatabase());
  std::string narrow;
  if (const Result r = EngineCheckNameChars(database->handle, request.tableName, narrow)) EngineCheck(r, true);
  const char* type = request.tableKind == 2 ? "CANTRIX" : "TAZRA";
  if (const Result r = vxe::WriteAnswerToTable(answer, database->handle, narrow, type)) EngineCheck(r, true);
}

// What the embedded statements' work-area queries do with their answers.
class WorkAreaAnswers final : public IWorkAreaAnswers {
 public:
  // Into the answer table, or as an SQL result into the lowest free work
  // area, which becomes the selected one.
  void Open(CQuery& query, vxe::CursorHandle& answer) override {
    if (query.answerTable) return SaveAnswer(answer, *query.answerTable);
    CDatabase& database = AnswerDatabase(*query.Database());
    const int area = FindFreeWorkArea(true, -1);
    const vxe::CursorHandle cursor = answer;
    answer = 0;  // the work area has it now, also when attaching it fails
    AttachAnswer(area, cursor, database, query.WorkAreaAliasId());
    SelectWorkArea(area);
  }
};

// The statements run through a query of the embedded kind on the session's
// default database: its ":name" parameters are host values.
void ExecuteEmbedded(std::u16string_view text, const TableOpenRequest* answerTable, int32_t options, int aliasIndex) {
  ExecuteSqlThroughQuery(CurrentDatabase(), text, kQueryEvaluated, answerTable, options, aliasIndex);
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
  TableOpenRequest request;
  if (save && (!SettleTableName(saveTo, false, request, 20588) || !ConfirmTableReplace(request))) return;
  // An answer opened in a work area is live where the statement allows.
  ExecuteEmbedded(text, save ? &request : nullptr, kQueryToWorkArea, aliasIndex);
}

// INSERT, UPDATE, DELETE: the text over the table name.
void OpSqlTableStatement() {
  const std::u16string text = PopText();
  VmDrop();
  ExecuteEmbedded(text, nullptr, 0, -1);
}

// The definition statements: the tables they make or drop are listed anew.
void OpSqlDdl() {
  ExecuteEmbedded(PopText(), nullptr, 0, -1);
  RefreshNavigator();
}

void OpSqlControl() { ExecuteEmbedded(PopText(), nullptr, 0, -1); }

constexpr FileKind kSqlFileKind = 32;  // ".sql", as the Query's "@file" reads it

// CREATE QUERY / CREATE VIEW (flags, line; the file name or nothing on top):
// the SQL designer on the file, in the database its header names (found
// in the session or opened) or the session's default one. A header naming
// a database that cannot be opened is said, and the default one serves.
void OpCreateQuery() {
  const std::u16string name = Regs.sp->type == kTypeFree ? std::u16string() : TrimBlanks(ValueToText(*Regs.sp));
  VmDrop();
  if (!GetSetState().switches[kSetDesign]) RaiseError(197);
  std::u16string file;
  if (!name.empty())
    file = ResolveFileName(kSqlFileKind, name, kResolveSearchPath | kResolveMayBeMissing | kResolveKeepUnfound);
  ISupports* opened = nullptr;
  struct Release {
    ISupports*& object;
    ~Release() {
      if (object) object->Release();
    }
  } release{opened};
  CDbSession* session = CurrentWorkAreaSet().Session();
  CDatabase* database = session ? session->defaultDatabase : nullptr;
  std::u16string databaseName;
  if (!file.empty() && FileExists(file)) {
    CSqlParse parse;
    parse.Scan(file, true);
    if (parse.LookupName(u"database", databaseName) && !databaseName.empty() && session) {
      if (CDatabase* found = session->FindSessionDatabase(databaseName, false)) {
        database = found;
      } else {
        // A database the session does not have open is opened for the designer.
        opened = NewDatabaseObject();
        CDatabase* made = DatabaseOfObject(opened);
        made->SetSession(session);
        made->databaseName = databaseName;
        bool active = false;
        try {
          active = made->Active(true, true);
          if (!active) ShowErrorText(241, databaseName);
        } catch (const RuntimeError& e) {
          ShowErrorText(e.number, e.argument);
        }
        if (active) database = made;
      }
    }
  }
  InvokeQueryBuilder(file, database, nullptr);
}

}  // namespace

void RegisterSqlCommandHandlers() {
  static WorkAreaAnswers answers;
  RegisterWorkAreaAnswers(&answers);
  RegisterOpcodeHandler(OP_SQL_SELECT, RaisingProgressFailure<OpSqlSelect>);
  RegisterOpcodeHandler(OP_SQL_TABLE_STATEMENT, RaisingProgressFailure<OpSqlTableStatement>);
  RegisterOpcodeHandler(OP_SQL_DDL, RaisingProgressFailure<OpSqlDdl>);
  RegisterOpcodeHandler(OP_SQL_CONTROL, OpSqlControl);
  RegisterOpcodeHandler(OP_CREATE_QUERY, OpCreateQuery);
}

}  // namespace vorn::data
