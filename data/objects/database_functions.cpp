#include "data/objects/database_functions.h"

#include <string>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_database.h"
#include "data/objects/database_object.h"
#include "data/objects/query_object.h"
#include "data/workarea/session_security.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/data_errors.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {

// Function numbers of the function table.
enum : unsigned {
  kFnAccess = 1, kFnBeginTrans = 26, kFnCommit = 49, kFnCompleted = 50, kFnDatabase = 55, kFnId = 128,
  kFnIsTable = 137, kFnRollback = 199, kFnSqlExec = 216, kFnUserName = 236,
};

constexpr size_t kDatabaseNameLength = 30;
constexpr size_t kUserNameLength = 8;
constexpr unsigned kTitleAnswerTable = 20588;

// Whether the last transaction ended with its commit.
bool transactionCompleted = false;

CDbSession* Session() { return CurrentWorkAreaSet().Session(); }

// The database that table names without a database prefix reach, or null.
CDatabase* CurrentDatabase() {
  CDbSession* session = Session();
  return session ? session->CurrentOrDefaultDatabase() : nullptr;
}

// The named database of the session (241 when it has none open of that
// name), or the current one without a name (244 when there is none).
CDatabase& DatabaseNamed(std::u16string name) {
  if (name.size() > kDatabaseNameLength) name.resize(kDatabaseNameLength);
  while (!name.empty() && name.back() == u' ') name.pop_back();
  CDbSession* session = Session();
  if (!name.empty()) {
    if (!session) RaiseErrorArg(241, name);
    return *session->FindSessionDatabase(name, true);
  }
  CDatabase* database = CurrentDatabase();
  if (!database) RaiseError(244);
  return *database;
}

// The arguments, first to last, as plain values of their own.
struct Arguments {
  std::vector<CVar> cells;
  bool anyNull = false;
  explicit Arguments(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
      CVar& c = cells.emplace_back();
      c.MakeEmpty();
      c.MakeKeptCopy(*ArgumentCell(count, i));
      if (c.IsField()) FieldCellToValue(c);
      if (c.Is(kFlagNullKind)) anyNull = true;
    }
    DropArguments(count);
  }
  ~Arguments() {
    for (CVar& c : cells) c.Release();
  }
};

void BuiltinDATABASE() {
  const CDatabase* database = CurrentDatabase();
  PushStringResult(database ? std::u16string_view(database->databaseName) : std::u16string_view());
}

// BEGINTRANS([database], [isolation]): one argument is the name when it is
// a text, else the isolation level (0 the database's default).
void BuiltinBEGINTRANS() {
  const Arguments args(PopArgumentCount());
  NullValueFlag = 0;
  if (args.anyNull) return VmPushLogicalChecked(0);
  std::u16string name;
  int32_t isolation = 0;
  for (size_t i = 0; i < args.cells.size(); ++i) {
    const CVar& c = args.cells[i];
    if (c.Is(kFlagCharacter) && i == 0) name = ValueToText(c);
    else isolation = ValueToLong(c);
  }
  CDatabase& database = DatabaseNamed(name);
  const bool started = BeginDatabaseTransaction(database, isolation, false);
  if (started) transactionCompleted = false;
  NullValueFlag = 0;
  VmPushLogicalChecked(started ? 1 : 0);
}

void EndTransaction(bool commit) {
  const Arguments args(PopArgumentCount());
  NullValueFlag = 0;
  if (args.anyNull) return VmPushLogicalChecked(0);
  const std::u16string name = args.cells.empty() ? std::u16string() : ValueToText(args.cells[0]);
  CDatabase& database = DatabaseNamed(name);
  const bool ended = EndDatabaseTransaction(database, commit);
  if (ended) transactionCompleted = commit;
  NullValueFlag = 0;
  VmPushLogicalChecked(ended ? 1 : 0);
}

void BuiltinCOMMIT() { EndTransaction(true); }
void BuiltinROLLBACK() { EndTransaction(false); }
void BuiltinCOMPLETED() { VmPushLogicalChecked(transactionCompleted ? 1 : 0); }

// The statement runner: one statement on the session's default database
// (its answer saved into the prepared table when there is one); the answer
// is the engine's result code the run left, 0 when it ran cleanly, whatever
// an earlier command left.
uint16_t RunSqlStatement(std::u16string_view text, const TableOpenRequest* answerTable) {
  KeepEngineResult(0);
  CDatabase* database = CurrentDatabase();
  if (!database || !database->handle) RaiseError(244);
  // An answer goes to the work areas' side only to be saved into the table.
  ExecuteSqlThroughQuery(*database, text, kQueryEvaluated, answerTable,
                         answerTable ? kQueryQuiet | kQueryToWorkArea : kQueryQuiet, -1);
  return static_cast<uint16_t>(DataErrors().LastEngineError());
}

// SQLEXEC(sql[, table]): the statement's result code. An answer table for
// which no work area can be prepared runs nothing and answers that failure
// (the engine's error when it left one, else 241 for a database prefix
// that does not open and 1 when no table was named), never 0, so that a
// program testing for 0 does not take it for success.
void BuiltinSQLEXEC() {
  const Arguments args(PopArgumentCount());
  const std::u16string text = ValueToText(args.cells[0]);
  TableOpenRequest request;
  const bool save = args.cells.size() >= 2;
  if (save) {
    const std::u16string name = TrimBlanks(ValueToText(args.cells[1]));
    KeepEngineResult(0);
    if (!SettleTableName(name, false, request, kTitleAnswerTable)) {
      constexpr int32_t kDatabaseNotFound = 241, kCannotCreateFile = 1;
      const int32_t left = DataErrors().LastEngineError();
      return PushIntegerResult(left ? left : !name.empty() && name[0] == u':' ? kDatabaseNotFound : kCannotCreateFile);
    }
  }
  PushIntegerResult(RunSqlStatement(text, save ? &request : nullptr));
}

// ISTABLE(name): ":database:table" asks that database, any other name the
// current one, whether the table exists (of the default table type when the
// name has no extension).
void BuiltinISTABLE() {
  std::u16string name = TrimBlanks(ValueToText(*Regs.sp));
  DropArguments(1);
  CDatabase* database = CurrentDatabase();
  if (name.size() > 2 && name[0] == u':') {
    const size_t end = name.find(u':', 1);
    if (end != std::u16string::npos) {
      const std::u16string databaseName = TrimBlanks(name.substr(1, end - 1));
      CDbSession* session = Session();
      database = session ? session->FindSessionDatabase(databaseName, false) : nullptr;
      name.erase(0, end + 1);
    }
  }
  const size_t leaf = name.find_last_of(u"/\\");
  if (GetSetState().dbType == kDbTypeCantrix && name.find(u'.', leaf == std::u16string::npos ? 0 : leaf) == std::u16string::npos)
    name += u".db";
  bool exists = false;
  if (database && database->handle && !name.empty()) database->Native().CanOpenTable(name, 0x08, false, exists);
  VmPushLogicalChecked(exists ? 1 : 0);
}

void BuiltinACCESS() { PushIntegerResult(GetSessionAccessLevel()); }

void BuiltinUSERNAME() {
  std::u16string user = GetSessionSecurityText(2);
  if (user.size() > kUserNameLength) user.resize(kUserNameLength);
  PushStringResult(user);
}

void BuiltinID() {
  std::string name;
  if (vxe::GetNetUserName(name) != 0) name.clear();
  PushStringResult(std::u16string(name.begin(), name.end()));
}

}  // namespace

void RegisterDatabaseFunctions() {
  ReplaceBuiltinHandler(kFnAccess, BuiltinACCESS);
  ReplaceBuiltinHandler(kFnBeginTrans, BuiltinBEGINTRANS);
  ReplaceBuiltinHandler(kFnCommit, BuiltinCOMMIT);
  ReplaceBuiltinHandler(kFnCompleted, BuiltinCOMPLETED);
  ReplaceBuiltinHandler(kFnDatabase, BuiltinDATABASE);
  ReplaceBuiltinHandler(kFnId, BuiltinID);
  ReplaceBuiltinHandler(kFnIsTable, BuiltinISTABLE);
  ReplaceBuiltinHandler(kFnRollback, BuiltinROLLBACK);
  ReplaceBuiltinHandler(kFnSqlExec, BuiltinSQLEXEC);
  ReplaceBuiltinHandler(kFnUserName, BuiltinUSERNAME);
}

}  // namespace vorn::data
