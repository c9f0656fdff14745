#include "data/workarea/commands/table_commands.h"

#include <string>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/table_structure.h"
#include "data/objects/session_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/session_security.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/output_files.h"
#include "engine/interp/short_commands.h"
#include "engine/interp/value_text.h"
#include "engine/services/navigator.h"
#include "vxe/cursor.h"

namespace vorn::data {

namespace {

int Selected() { return CurrentWorkAreaSet().Selected(); }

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

// CONVERT TO n: the change-detection field "_TAZRALOCK" of width n (8 to 24)
// is added to the selected table, or given that width; the table is closed,
// restructured and opened again in its area.
void OpConvert() {
  // TO n gives a value; without TO the compiler's count cell holds 16.
  const int32_t n = static_cast<int16_t>(Regs.sp->Is(kFlagNumeric) ? ValueToLong(*Regs.sp) : CountOf(*Regs.sp));
  VmDrop();
  const int area = Selected();
  if (!EnsureTableInCurrentWorkArea(area)) return;
  if (n < 8 || n > 24) RaiseError(242);
  CFenwaDriver& d = GetTableDriver(area);
  if (!d.IsTazraTable()) RaiseError(236);
  CDatabase* db = d.Database();
  // Any transaction that covers the table's file, whichever Database began it.
  d.RefuseDuringTransaction();
  if (d.OpenModeCode() == 2) RaiseError(287);
  if (d.OpenModeCode() != 0) RaiseError(110);
  TableOpenRequest request;
  request.tableName = d.TableFileName();
  request.tableKind = 1;
  request.database = db;
  std::string engineName;
  const vxe::DatabaseHandle handle = db ? db->handle : 0;
  if (const Result r = WideToEngineForDatabase(handle, request.tableName, engineName)) EngineCheck(r, true);
  CloseWorkArea(area);
  TableStructure structure(handle, engineName, 1);
  vxe::Result r = structure.Load();
  if (r == 0) {
    structure.AddLockField(n);
    if (structure.Modified()) r = structure.Save();
  }
  // The table opens again whatever the restructure answered.
  UseTable(area, request, kOpenExclusive);
  if (r != 0) EngineCheck(r, true);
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

// CLOSE TABLES: every work area of the set is closed, area 0 selected; an
// area that fails to close stays selected and the error goes on.
void OpCloseTables() {
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    if (CurrentWorkAreaSet().DriverHandleOf(area) < 0) continue;
    try {
      CloseWorkArea(area);
    } catch (...) {
      CurrentWorkAreaSet().Select(area);
      throw;
    }
  }
  CurrentWorkAreaSet().Select(0);
}

// A database of the session closes, the work areas whose tables it holds
// first; the current one gives way to the session's own database.
void CloseSessionDatabase(CDbSession& session, CDatabase* database) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  const int selected = set.Selected();
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    CFenwaDriver* driver = set.DriverHandleOf(area) < 0 ? nullptr : set.DriverOf(area);
    if (driver && driver->Database() == database) CloseWorkArea(area);
  }
  set.Select(selected);
  if (session.currentDatabase == database) session.currentDatabase = session.defaultDatabase;
  database->Active(false, true);
  NotifyNavigatorFileChanged(u"");
}

// CLOSE DATABASES [names]: names, their count on top. Without names every
// table is closed and then every database the session opened (its own
// database stays); a name that is no open database of the session gives 241.
void OpCloseDatabases() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < count; ++i) names.insert(names.begin(), PopTextOperand());
  CDbSession* session = CurrentWorkAreaSet().Session();
  if (count <= 0) {
    OpCloseTables();
    if (!session) return;
    const std::vector<CDatabase*> databases = session->Databases();
    for (CDatabase* database : databases)
      if (database != session->defaultDatabase && !database->sessionDatabase && database->Active(false, false))
        CloseSessionDatabase(*session, database);
    return;
  }
  for (const std::u16string& name : names) {
    if (!session) RaiseErrorArg(241, UpperWide(name));
    CloseSessionDatabase(*session, session->FindSessionDatabase(name, true));
  }
}

// OPEN DATABASE name [LOGIN text] [WITH options]: the login text (or an
// empty string) above the name, the options and their count on top with bit
// 1. The database opens by name in the current session; one of that name
// already there gives 232, more than 16 options 192. The options are checked
// but not kept: the database's parameter array is not there yet.
void OpOpenDatabase() {
  const unsigned flags = OperandWord(1);
  if (flags & 1) {
    const int32_t count = CountOf(*Regs.sp);
    VmDrop();
    for (int32_t i = 0; i < count; ++i) VmDrop();
    if (count > 16) {
      VmDrop();
      VmDrop();
      RaiseError(192);
      return;
    }
  }
  const std::u16string login = PopTextOperand();
  const std::u16string name = PopTextOperand();
  CWorkAreaContext& set = CurrentWorkAreaSet();
  CDatabase* known = set.LookupDatabaseName(name);
  // A database of another session is that session's: this one opens its own.
  if (known && known->session != set.Session()) known = nullptr;
  if (known) {
    if (known->Active(false, false)) RaiseErrorArg(232, name);
    // Closed by CLOSE DATABASES: it opens again as it was.
    known->loginString = login;
    known->Active(true, true);
    return;
  }
  auto* opened = new CDatabase();
  opened->databaseName = name;
  opened->loginString = login;
  // A member of the session, so that CLOSE DATABASES finds it.
  opened->SetSession(set.Session());
  bool active = false;
  try {
    active = opened->Active(true, true);
  } catch (...) {
    opened->Release();
    throw;
  }
  if (!active) {
    opened->Release();
    return;
  }
  set.AddDatabase(opened);
  NotifyNavigatorFileChanged(u"");
}

// SET DATABASE TO name: that database of the session (open, by name; 241
// when it has none) becomes the one that table names and SQL statements
// without a database reach. SET DATABASE TO: the session's own database.
void OpSetDatabaseTo() {
  const std::u16string name = PopTextOperand();
  CDbSession* session = CurrentWorkAreaSet().Session();
  if (!session) RaiseErrorArg(241, UpperWide(name));
  session->currentDatabase = session->FindSessionDatabase(name, true);
  NotifyNavigatorFileChanged(u"");
}

void OpSetDatabaseToNone() {
  if (CDbSession* session = CurrentWorkAreaSet().Session()) session->currentDatabase = session->defaultDatabase;
  NotifyNavigatorFileChanged(u"");
}

// 282 PROTECT: the security administration of protected tables.
void OpProtect() { ProtectCommand(); }

}  // namespace

void RegisterTableCommandHandlers() {
  RegisterOpcodeHandler(OP_PROTECT, OpProtect);
  SetLogoutSecurityLogon(EnsureProtectLogon);
  RegisterOpcodeHandler(OP_OPEN_DATABASE, OpOpenDatabase);
  RegisterOpcodeHandler(OP_SET_DATABASE_TO, OpSetDatabaseTo);
  RegisterOpcodeHandler(OP_SET_DATABASE_TO_NONE, OpSetDatabaseToNone);
  RegisterOpcodeHandler(OP_CLOSE_TABLES, OpCloseTables);
  RegisterOpcodeHandler(OP_CLOSE_DATABASES, OpCloseDatabases);
  RegisterOpcodeHandler(OP_SELECT, OpSelect);
  RegisterOpcodeHandler(OP_ZAP, OpZap);
  RegisterOpcodeHandler(OP_PACK, RaisingProgressFailure<OpPack>);
  RegisterOpcodeHandler(OP_INSERT, OpInsert);
  RegisterOpcodeHandler(OP_INSERT_BLANK, OpInsertBlank);
  RegisterOpcodeHandler(OP_CONVERT, RaisingProgressFailure<OpConvert>);
  RegisterOpcodeHandler(OP_DISPLAY_STRUCTURE, OpDisplayStructure);
}

}  // namespace vorn::data
