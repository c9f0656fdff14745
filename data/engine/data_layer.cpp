#include "data/engine/data_layer.h"

#include "data/engine/connection_registry.h"
#include "data/engine/data_objects.h"
#include "data/engine/db_system.h"
#include "data/engine/data_settings.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/sql_run.h"
#include "data/engine/table_backups.h"
#include "data/objects/app_databases.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_query.h"
#include "data/objects/db_exception.h"
#include "data/engine/integrity.h"
#include "data/engine/sql_integrity.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "data/objects/session_object.h"
#include "engine/services/statement_end.h"
#include "vxe/index.h"

namespace vorn::data {

namespace {

struct DataLayerState {
  CVXE* engine = nullptr;
  CDbSession* defaultSession = nullptr;
  std::vector<CDatabase*> databases;
  std::vector<ISupports*> slots;
  std::vector<uint8_t> carryList;
};
DataLayerState& State() {
  static DataLayerState state;
  return state;
}

// member id | name
const std::vector<RowsetMemberName> kRowsetMembers = {
    {18, u"execute"},      {19, u"unprepare"},   {20, u"open"},          {21, u"close"},
    {22, u"lockRow"},      {23, u"getSchema"},   {24, u"next"},          {25, u"first"},
    {26, u"last"},         {27, u"beginLocate"}, {28, u"beginAppend"},   {29, u"beginFilter"},
    {30, u"beginEdit"},    {31, u"save"},        {32, u"applyFilter"},   {33, u"applyLocate"},
    {34, u"abandon"},      {35, u"clearFilter"}, {36, u"requery"},       {37, u"bookmark"},
    {38, u"bookmarksEqual"}, {39, u"goto"},      {40, u"atFirst"},       {41, u"atLast"},
    {42, u"refreshControls"},
};

constexpr size_t kCarryListBytes = 6144;

// The index pages a command or statement changed go to disk once, when it
// ends: the engine asks whether a statement runs, and the execution loop
// calls back at its end.
bool PromiseIndexFlush() {
  if (!StatementRunning()) return false;
  RequestStatementEnd();
  return true;
}

void FlushIndexesAtStatementEnd(bool mayRaise) {
  const vxe::Result r = vxe::FlushIndexChanges();
  if (r && mayRaise) EngineCheck(r, true);
}

}  // namespace

const std::vector<RowsetMemberName>& RowsetMemberNames() { return kRowsetMembers; }

// Interned at each call: the interpreter's reset empties the name table,
// so ids kept from start-up would name nothing afterwards.
uint16_t RowsetMemberNameId(uint32_t memberId) {
  for (const RowsetMemberName& m : kRowsetMembers)
    if (m.memberId == memberId) return NameTableInternSz(m.name);
  return 0;
}

void InitDataLayer() {
  DataLayerState& s = State();
  s.carryList.assign(kCarryListBytes, 0);
  s.slots.assign(kInitialSlotCount, nullptr);
  ResetEngineErrors();
  RegisterEngineErrorFunctions();
  RegisterDataObjectClasses();
  RegisterSqlStatementFactory(MakeEngineStatement);
  RegisteredIntegrityMaker() = NewIntegrityObject;
  RegisterOdbcConstraintReader();
  vxe::RegisterRestructuredSwap(SwapInRestructured);
  vxe::RegisterDateTextReader(ProgramDateOfText);
  vxe::RegisterIndexFlushNotice(PromiseIndexFlush);
  RegisterStatementEndHook(FlushIndexesAtStatementEnd);
  Engine() = EngineFlags{};
  Engine().engineDisabled = UpperWide(DataSetting(u"DataEngine", u"DefaultEngine")) == u"NONE";
  SettleDbSystemPath();
  CreateEngine();
  s.defaultSession = new CDbSession(false);
  if (s.engine->IsStarted()) s.defaultSession->Active(true, true);
  StartWorkAreas();
  if (CDatabase* database = s.defaultSession->defaultDatabase) {
    database->AddRef();
    s.databases.push_back(database);
  }
  CreateAppDatabases();
}

void ShutdownDataLayer() {
  DataLayerState& s = State();
  Engine().closing = true;
  (void)vxe::FlushIndexChanges();
  ReleaseAppDatabases();
  ReleaseDefaultSessionObject();
  StopWorkAreas();  // every table closes while its database stands
  Engine().engineStarted = false;
  for (CDatabase* database : s.databases) database->Release();
  s.databases.clear();
  if (s.defaultSession) {
    s.defaultSession->Active(false, true);
    s.defaultSession->Release();
    s.defaultSession = nullptr;
  }
  FreeDatabaseInfoList();
  FreeConnectionRegistry();
  DestroyEngine();
  s.carryList.clear();
  s.slots.clear();
  ++dataObjectSlotChanges;
  ResetEngineErrors();
  Engine().closing = false;
}

ISupports* GetDatabaseEngine(int kind) {
  if (kind == 2) return OdbcEngine() ? static_cast<CSupports*>(OdbcEngine()) : nullptr;
  return kind == 1 && State().engine ? static_cast<CSupports*>(State().engine) : nullptr;
}

CVXE* VxeEngine() { return State().engine; }
CDbSession* DefaultSession() { return State().defaultSession; }
const std::vector<CDatabase*>& OpenDatabases() { return State().databases; }

uint32_t dataObjectSlotChanges = 0;

int RegisterDataObjectSlot(ISupports* object) {
  ++dataObjectSlotChanges;
  std::vector<ISupports*>& slots = State().slots;
  for (size_t i = 0; i < slots.size(); ++i)
    if (!slots[i]) {
      slots[i] = object;
      return static_cast<int>(i);
    }
  slots.push_back(object);
  return static_cast<int>(slots.size() - 1);
}

void FreeDataObjectSlot(int slot) {
  ++dataObjectSlotChanges;
  std::vector<ISupports*>& slots = State().slots;
  if (slot >= 0 && static_cast<size_t>(slot) < slots.size()) slots[static_cast<size_t>(slot)] = nullptr;
}

ISupports* DataObjectAt(int slot) {
  const std::vector<ISupports*>& slots = State().slots;
  return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? slots[static_cast<size_t>(slot)] : nullptr;
}

size_t DataObjectSlotCount() { return State().slots.size(); }

void EngineNotAvailableText(std::u16string& text, int kind) {
  text = u"Not Available";
  if (kind == 1 && State().engine) State().engine->GetVersionText(text);
}

void CreateEngine() {
  DataLayerState& s = State();
  if (s.engine) return;
  s.engine = new CVXE();
  if (!Engine().engineDisabled) s.engine->Start();
  CreateOdbcEngine(!Engine().engineDisabled);
}

void DestroyEngine() {
  DataLayerState& s = State();
  DestroyOdbcEngine();
  if (!s.engine) return;
  s.engine->Stop();
  s.engine->Release();
  s.engine = nullptr;
}

}  // namespace vorn::data
