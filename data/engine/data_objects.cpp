#include "data/engine/data_objects.h"

#include <algorithm>
#include <utility>

#include "data/engine/data_layer.h"
#include "data/engine/data_settings.h"
#include "data/engine/engine_config.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/sql_message.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_engine.h"
#include "engine/interp/errors.h"

namespace vorn::data {

namespace {

struct DatabaseInfo {
  std::u16string name, login;
  int uses = 0;
};
std::vector<DatabaseInfo>& InfoList() {
  static std::vector<DatabaseInfo> list;
  return list;
}

}  // namespace

int DatabaseKindOfDriver(std::u16string_view driverType) {
  // driver type prefix | kind (in this order; the first prefix that matches wins)
  static const struct {
    const char16_t* prefix;
    int kind;
  } kKinds[] = {
      {u"STANDARD", 1},  {u"ORACLE", 5},     {u"SYBASE", 4},   {u"VOLTERM", 6},
      {u"VSQL", 6},      {u"SQLSERVER", 4},  {u"MICROSOFT SQL SERVER", 4},
      {u"MSSQL", 4},     {u"INFORMIX", 7},   {u"ACCESS", 8},   {u"ODBC", 2},
  };
  const std::u16string upper = UpperWide(driverType);
  for (const auto& k : kKinds)
    if (upper.starts_with(k.prefix)) return k.kind;
  return kKindUnknown;
}

void AddDatabaseInfoRef(std::u16string_view name, std::u16string_view login) {
  for (DatabaseInfo& info : InfoList())
    if (EqualsNoCase(info.name, name)) {
      info.login = std::u16string(login);
      ++info.uses;
      return;
    }
  InfoList().push_back(DatabaseInfo{std::u16string(name), std::u16string(login), 1});
}

const std::u16string* FindDatabaseInfo(std::u16string_view name) {
  for (const DatabaseInfo& info : InfoList())
    if (EqualsNoCase(info.name, name)) return &info.login;
  return nullptr;
}

void FreeDatabaseInfoList() {
  for (DatabaseInfo& info : InfoList()) info.login.assign(info.login.size(), u'\0');
  InfoList().clear();
}

ISupports* CDbSession::QueryInterface(int id) {
  return id == kIidSession ? static_cast<CSupports*>(this) : nullptr;
}

namespace {

// A rowset may keep the default database after its session lets it go: the
// database then no longer points back at the session.
// Its language object goes with the session's hold (a program's variable
// may keep it; the database no longer names it, as it may go first).
void ReleaseDefaultDatabase(CDbSession& session) {
  CDatabase*& database = session.defaultDatabase;
  if (!database) return;
  if (database->session == &session) database->session = nullptr;
  if (ISupports* object = std::exchange(session.defaultDatabaseObject, nullptr)) {
    if (database->dispatch == object) database->dispatch = nullptr;
    object->Release();
  }
  database->Release();
  database = nullptr;
}

}  // namespace

void CDbSession::SetDefaultDatabase(CDatabase* database) {
  ReleaseDefaultDatabase(*this);
  defaultDatabase = database;
  if (DatabaseObjectMaker maker = RegisteredDatabaseObjectMaker()) defaultDatabaseObject = maker(*database);
}

bool CDbSession::Active(bool value, bool set) {
  if (set && value != active_) {
    CVXE* engine = VxeEngine();
    if (value) {
      if (engine && engine->IsStarted()) engine->OpenSession(*this);
      active_ = handle != 0;
    } else {
      // Every database of the session closes and leaves it before the
      // engine session ends; the list stays as it is during the walk.
      closing_ = true;
      const std::vector<CDatabase*> databases = databases_;
      for (CDatabase* database : databases) database->SessionClosing(this);
      databases_.clear();
      closing_ = false;
      if (engine) engine->CloseSession(*this);
      if (defaultDatabase) {
        defaultDatabase->Active(false, true);
        ReleaseDefaultDatabase(*this);
      }
      currentDatabase = nullptr;
      active_ = false;
    }
  }
  return active_;
}

CDbSession::~CDbSession() {
  for (CDatabase* database : databases_) database->session = nullptr;
  ReleaseDefaultDatabase(*this);
}

void CDbSession::Advise(CDatabase* database) {
  if (std::find(databases_.begin(), databases_.end(), database) == databases_.end()) databases_.push_back(database);
}

void CDbSession::Unadvise(CDatabase* database) {
  if (closing_) return;
  databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

CDatabase* CDbSession::FindSessionDatabase(std::u16string_view name, bool raise) {
  for (CDatabase* database : databases_)
    if (database->Active(false, false) && EqualsNoCase(database->databaseName, name)) return database;
  if (raise) RaiseErrorArg(241, UpperWide(name));
  return nullptr;
}

namespace {
// A log-in that connected is kept (in memory only) for the next open of its
// database unless the settings file says [Database] RememberLogin=0.
bool RememberLoginSetting() {
  const std::u16string text = DataSetting(u"Database", u"RememberLogin");
  return text.empty() || text.find_first_not_of(u"0 ") != std::u16string::npos;
}
}  // namespace

CDatabase::CDatabase() : rememberLogin(RememberLoginSetting()), native_(new CVXEDatabase()) {
  native_->SetOwner(this);
}

CDatabase::~CDatabase() {
  destroying_ = true;
  if (active_) {
    NotifyDependents(kNoticeClosing);
    if (kind == kKindOdbc) CloseOdbcDatabase(*this);
    else native_->Close();
  }
  NotifyDependents(kNoticeDestroyed);
  ReleaseCatalogParts();
  // A session whose current database this was goes back to its unnamed
  // database (its own, when no other is open).
  if (session && session->currentDatabase == this) {
    session->currentDatabase = nullptr;
    CDatabase* unnamed = session->FindSessionDatabase(u"", false);
    session->currentDatabase = unnamed && unnamed != this ? unnamed : session->defaultDatabase;
    if (session->currentDatabase == this) session->currentDatabase = nullptr;
  }
  SetSession(nullptr);
  native_->Release();
  if (odbcConnection) odbcConnection->Release();
}

void CDatabase::Advise(ISupports* dependent) {
  if (std::find(dependents_.begin(), dependents_.end(), dependent) == dependents_.end())
    dependents_.push_back(dependent);
}

void CDatabase::Unadvise(ISupports* dependent) {
  auto it = std::find(dependents_.begin(), dependents_.end(), dependent);
  if (it == dependents_.end()) return;
  // While the database goes the entry is emptied, so the walk keeps its places.
  if (destroying_) *it = nullptr;
  else dependents_.erase(it);
}

void CDatabase::NotifyDependents(int code) {
  ISupports* from = dispatch ? dispatch : static_cast<CSupports*>(this);
  for (size_t i = 0; i < dependents_.size(); ++i) {
    ISupports* dependent = dependents_[i];
    if (!dependent) continue;
    if (auto* told = QueryAs<IDbNotifiee>(dependent, kIidDbNotifiee)) told->DbNotify(from, code);
    // A dependent that left during its notice moved the rest down: the walk
    // steps back (from 0 the index wraps and the increment brings it to 0).
    if (i >= dependents_.size() || dependents_[i] != dependent) --i;
  }
}

void CDatabase::SetSession(CDbSession* newSession) {
  if (newSession == session) return;
  databaseNames.clear();  // the names another session's engine offers may differ
  if (session) session->Unadvise(this);
  session = newSession;
  if (session) session->Advise(this);
}

void CDatabase::SessionClosing(CDbSession* from) {
  if (from != session) return;
  Active(false, true);
  NotifyDependents(kNoticeDestroyed);
  session = nullptr;
}

ISupports* CDatabase::QueryInterface(int id) {
  switch (id) {
    case kIidDatabase:
    case kIidDatabaseProps: return static_cast<CSupports*>(this);
    case kIidDesignCompanion: return &place;
    case kIidEnumStrings:
      enumPart_.owner = this;
      return &enumPart_;
    case kIidConstraint:
      constraintPart_.owner = this;
      return &constraintPart_;
    case kIidIntegrity:
      if (!integrity_ && RegisteredIntegrityMaker() && !destroying_) integrity_ = RegisteredIntegrityMaker()(*this);
      return integrity_;
    case kIidKey: return &key_;
    case kIidSetParent: return static_cast<CSupports*>(this);  // made without argument, parent by assignment
    default: return native_->QueryInterface(id);
  }
}

ConstraintReader& RegisteredConstraintReader() {
  static ConstraintReader reader;
  return reader;
}

ConstraintReader& OdbcConstraintReader() {
  static ConstraintReader reader;
  return reader;
}

IntegrityMaker& RegisteredIntegrityMaker() {
  static IntegrityMaker maker = nullptr;
  return maker;
}

DatabaseNamesFiller& RegisteredDatabaseNamesFiller() {
  static DatabaseNamesFiller filler = nullptr;
  return filler;
}

DatabaseClosedNotice& RegisteredDatabaseClosedNotice() {
  static DatabaseClosedNotice notice = nullptr;
  return notice;
}

DatabaseObjectMaker& RegisteredDatabaseObjectMaker() {
  static DatabaseObjectMaker maker = nullptr;
  return maker;
}

namespace {
bool IsDatabaseNameProperty(std::u16string_view property) {
  return EqualsNoCase(property, u"databaseName") || EqualsNoCase(property, u"dataSource");
}
}  // namespace

int CDatabase::EnumPart::Count(std::u16string_view property) {
  std::vector<std::u16string>& names = owner->databaseNames;
  if (IsDatabaseNameProperty(property) && names.empty() && RegisteredDatabaseNamesFiller())
    RegisteredDatabaseNamesFiller()(*owner, names);
  return static_cast<int>(names.size());
}

void CDatabase::EnumPart::Fill(std::vector<std::u16string>& list, std::u16string_view property) {
  if (!IsDatabaseNameProperty(property)) return;
  list.insert(list.end(), owner->databaseNames.begin(), owner->databaseNames.end());
}

bool CDatabase::ConstraintPart::BeginConstraints(uint32_t kinds, CIndexConstraintInfo& entry,
                                                 const std::u16string* table) {
  EndConstraints();
  owner->constraints_.kinds = kinds;
  owner->constraints_.kind = 0;
  owner->constraints_.table = table ? *table : std::u16string();
  return owner->NextEntry(entry);
}

bool CDatabase::ConstraintPart::NextConstraint(CIndexConstraintInfo& entry) { return owner->NextEntry(entry); }

void CDatabase::ConstraintPart::EndConstraints() { owner->constraints_ = ConstraintEnumeration{}; }

// The next entry through the registered reader (an ODBC data source's own).
// Without one, a database whose kind has no catalog query for any asked
// kind (local tables) has no constraints to tell; one that has such queries would need
// the reader, and says that it is not there.
bool CDatabase::NextEntry(CIndexConstraintInfo& entry) {
  entry.Clear();
  const ConstraintReader& reader = kind == kKindOdbc ? OdbcConstraintReader() : RegisteredConstraintReader();
  if (!reader.advance || !reader.read) {
    const SQLMessage statements(kind, false);
    for (int asked : ConstraintKindsInOrder(constraints_.kinds)) {
      if (statements.HasStatement(kind, CatalogStatementOf(asked))) RaiseNotAvailable(u"constraint catalog queries");
    }
    constraints_.kinds = 0;
    return false;
  }
  if (!reader.advance(*this, constraints_)) return false;
  reader.read(*this, constraints_, entry);
  return true;
}

void CDatabase::ReleaseCatalogParts() {
  constraints_ = ConstraintEnumeration{};
  if (ISupports* integrity = integrity_) {
    integrity_ = nullptr;
    integrity->Release();
  }
}

bool CDatabase::BindOdbcAlias() {
  if (kind == kKindOdbc && !odbcAlias) return true;
  std::u16string type, source;
  if (!sessionDatabase && OdbcAliasSource(databaseName, type, source)) {
    kind = kKindOdbc;
    odbcAlias = true;
    driverName = type;
    dataSource = source;
  } else if (odbcAlias) {
    kind = kKindUnknown;
    odbcAlias = false;
    dataSource.clear();
  }
  return kind == kKindOdbc;
}

bool CDatabase::Active(bool value, bool set) {
  if (set && value != active_) {
    if (value) {
      BindOdbcAlias();
      active_ = kind == kKindOdbc ? OpenOdbcDatabase(*this) : native_->Open() == 0;
    } else {
      ReleaseCatalogParts();
      if (handle || kind == kKindOdbc) NotifyDependents(kNoticeClosing);
      if (kind == kKindOdbc) CloseOdbcDatabase(*this);
      else native_->Close();
      driverName.clear();
      inTransaction = false;
      active_ = false;
      if (DatabaseClosedNotice notice = RegisteredDatabaseClosedNotice()) notice(*this);
    }
  }
  return active_;
}

RowsetTeardownHook& RowsetTeardown() {
  static RowsetTeardownHook hook = nullptr;
  return hook;
}

RowsetHandlerHook& RowsetHandlerAssigned() {
  static RowsetHandlerHook hook = nullptr;
  return hook;
}

ISupports* CRowset::QueryInterface(int id) {
  switch (id) {
    case kIidRowSetProps:
    case kIidRowSetNotify: return static_cast<CSupports*>(this);
    case kIidHandlerAssigned:
      handlerTold_.owner = this;
      return &handlerTold_;
    case kIidRowSetState:
      stateAccess_.owner = this;
      return &stateAccess_;
    case kIidRowSetLock:
      lockAccess_.owner = this;
      return &lockAccess_;
    default: return nullptr;
  }
}

void CRowset::SetDefaults() {
  endOfSet = false;
  live = false;
  tableKindCode = 0;
  nullCapable = true;
}

CRowset::~CRowset() {
  // No link outlives the rowset.
  for (CRowset* d : details_) d->master_ = nullptr;
  details_.clear();
  DetachLinks(false);
  // The observers hear that the rowset goes; its Field objects forget it.
  closing = true;
  dispatch = nullptr;
  NotifyLinkedControls(kNoticeDetach, 0, 0);
  notifiees_.clear();
  secondaryNotifiees_.clear();
  ++notifieeChanges_;
  if (RowsetTeardown()) RowsetTeardown()(*this);
  if (fields) fields->Release();
  if (slot >= 0) FreeDataObjectSlot(slot);
  SetNative(nullptr);  // the cursor closes while its owner still stands
  if (database) database->Release();
}

}  // namespace vorn::data
