#include "data/objects/database_object.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/server_table.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_rowset.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_table.h"
#include "data/objects/companion_place.h"
#include "data/objects/index_objects.h"
#include "data/objects/query_object.h"
#include "data/objects/session_object.h"
#include "data/workarea/engine_prompts.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/array_object.h"
#include "engine/services/app.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/run_escape.h"
#include "engine/services/navigator.h"
#include "resources/strings.h"
#include "vxe/cached_updates.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorWhileActive = 39;
constexpr unsigned kErrorNotASession = 64;
constexpr unsigned kErrorBadArgument = 163;
constexpr unsigned kErrorReadOnly = 282;
constexpr unsigned kErrorNotAString = 384;
constexpr unsigned kErrorOpenRefused = 241;
constexpr unsigned kTextCharacterKind = 20131;
constexpr unsigned kTextObjectKind = 20136;

CDatabase* AsDatabase(ISupports* iface) { return static_cast<CDatabase*>(static_cast<CSupports*>(iface)); }

// The default database keeps its connection members: a program reads them.
void RefuseOnDefault(CDatabase* db, const char16_t* member) {
  if (db->sessionDatabase) ThrowRuntimeError(kErrorReadOnly, member);
}

// The type of a table named to a local database: 1 for ".dbf", 2 for
// ".db", else the database's default type.
int TableTypeOf(CDatabase* db, std::u16string_view name) {
  if (db->IsLocal()) {
    const std::u16string type = TableTypeOfName(name);
    if (type == u"TAZRA") return 1;
    if (type == u"CANTRIX") return 2;
  }
  return db->defaultTableTypeCode;
}

// Connected through an engine session: what the table utilities need.
bool Connected(CDatabase* db) { return db->Active(false, false) && db->session && db->handle; }

// The connection of an open ODBC database, or null.
CODBCDatabase* OdbcConnected(CDatabase* db) {
  CODBCDatabase* connection = db->kind == kKindOdbc && db->Active(false, false) ? OdbcConnectionOf(*db) : nullptr;
  return connection && connection->Connected() ? connection : nullptr;
}

std::u16string TextArgument(CVar* const* args, uint32_t i) {
  if (!args[i]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
  return std::u16string(args[i]->View());
}

bool Open(CDatabase* db);
void Close(CDatabase* db);

// ---- properties ----

// The database's own open or close: a subclass's override when there is
// one (assigning active inside it runs the built-in one), else the built-in.
void CallOpenOrClose(CDatabase* db, bool open) {
  static std::vector<CDatabase*> inOverride;
  const uint16_t nameId = NameTableInternSz(open ? u"open" : u"close");
  if (db->dispatch && std::find(inOverride.begin(), inOverride.end(), db) == inOverride.end() &&
      HasRoutineMember(db->dispatch, nameId)) {
    inOverride.push_back(db);
    struct Leave {
      CDatabase* db;
      ~Leave() { std::erase(inOverride, db); }
    } leave{db};
    CVar result;
    result.MakeEmpty();
    CallMember(db->dispatch, nameId, true, 0, nullptr, result);
    result.Release();
    return;
  }
  if (open) Open(db);
  else Close(db);
}

intptr_t ActiveAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set && (value->integer != 0) != db->Active(false, false)) {
    RefuseOnDefault(db, u"active");
    CallOpenOrClose(db, value->integer != 0);
  }
  value->integer = db->Active(false, false) ? 1 : 0;
  return 0;
}

intptr_t DatabaseNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) {
    RefuseOnDefault(db, u"databaseName");
    if (db->Active(false, false)) ThrowRuntimeError(kErrorWhileActive);
    db->databaseName = value->text;
  }
  value->text = db->databaseName;
  return 0;
}

intptr_t DriverNameAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsDatabase(iface)->driverName;
  return 0;
}

intptr_t HandleAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = static_cast<int32_t>(AsDatabase(iface)->handle);
  return 0;
}

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) {
    RefuseOnDefault(db, u"parent");
    db->parent = value->object;
  }
  value->object = db->parent;
  return 0;
}

intptr_t CacheUpdatesAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) db->cacheUpdates = value->integer != 0;
  value->integer = db->cacheUpdates ? 1 : 0;
  return 0;
}

// The log-in text is kept for the open only: the language can set it but
// never reads it back in clear.
intptr_t LoginStringAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) {
    RefuseOnDefault(db, u"loginString");
    db->loginString.assign(db->loginString.size(), u'\0');
    db->loginString = value->text;
    value->text.assign(value->text.size(), u'\0');
  }
  value->text = std::u16string(db->loginString.size(), u'*');
  return 0;
}

intptr_t ShareAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) db->share = value->integer;
  value->integer = db->share;
  return 0;
}

// A value cell both ways: a Session object or null; anything else is no
// session (64).
intptr_t SessionAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) {
    RefuseOnDefault(db, u"session");
    if (db->Active(false, false)) ThrowRuntimeError(kErrorWhileActive);
    const CVar& given = *AsCVar(value->cell);
    CDbSession* session = nullptr;
    if (given.type == kTypeObject) {
      session = SessionOfObject(given.GetObject());
      if (!session) ThrowRuntimeError(kErrorNotASession);
    } else if (given.type != kTypeNull && given.type != kTypeNullObject) {
      ThrowRuntimeError(kErrorNotASession);
    }
    db->SetSession(session);
    return 0;
  }
  CVar& out = *AsCVar(value->cell);
  if (ISupports* object = SessionObjectOf(db->session)) {
    out.SetObject(object);
    object->Release();
  } else {
    out.SetFixedString(kTypeNullObject, 0);
  }
  return 0;
}

intptr_t IsolationLevelAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDatabase* db = AsDatabase(iface);
  if (set) db->isolationLevel = value->integer;
  value->integer = db->isolationLevel;
  return 0;
}

// ---- methods ----

bool Open(CDatabase* db) {
  if (db->Active(false, false)) return true;
  // An ODBC data source (or an alias of one) needs no session: its
  // connection is the ODBC engine's.
  if (db->BindOdbcAlias()) {
    const bool opened = db->Active(true, true);
    RefreshNavigatorIfIdle();
    return opened;
  }
  // Without a session nothing is connected and the open still succeeds.
  if (!db->session) {
    db->SetActiveFlag(true);
    RefreshNavigatorIfIdle();
    return true;
  }
  const Result r = db->Native().Open();
  if (r == 1) {
    // The log-in was refused or cancelled.
    if (!IsProgramExecuting()) RaiseErrorArg(kErrorOpenRefused, db->databaseName);
    return false;
  }
  // Any other failure is the engine's: reported, never taken for an open.
  EngineCheck(r, true);
  db->SetActiveFlag(true);
  RefreshNavigatorIfIdle();
  return true;
}

void MethodOpen(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(Open(AsDatabase(t)) ? 1 : 0);
}

void Close(CDatabase* db) {
  if (db->session || db->kind == kKindOdbc) db->Active(false, true);
  db->SetActiveFlag(false);
  db->parent = nullptr;
  RefreshNavigatorIfIdle();
}

void MethodClose(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  Close(AsDatabase(t));
  result.SetLogical(1);
}

void MethodBeginTrans(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CDatabase* db = AsDatabase(t);
  BeginDatabaseTransaction(*db, db->isolationLevel, true);
  result.SetLogical(1);
}

// Every open rowset of the program, work areas' included.
template <typename Visit>
void ForEachOpenRowset(Visit visit) {
  for (size_t i = 0; i < DataObjectSlotCount(); ++i) {
    ISupports* object = DataObjectAt(static_cast<int>(i));
    if (!object) continue;
    CRowset* rowset = nullptr;
    CFenwaDriver* driver = DriverOfHandle(static_cast<int32_t>(i));
    if (driver) rowset = &driver->Rowset();
    else if (ISupports* iface = object->QueryInterface(kIidRowSetProps))
      rowset = static_cast<CRowset*>(static_cast<CSupports*>(iface));
    if (rowset && rowset->Native() && rowset->Native()->IsOpen()) visit(*rowset, driver);
  }
}

void EndTransaction(ISupports* t, CVar& result, uint32_t argc, bool commit) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(EndDatabaseTransaction(*AsDatabase(t), commit) ? 1 : 0);
}

void MethodCommit(ISupports* t, CVar& result, uint32_t argc, CVar* const*) { EndTransaction(t, result, argc, true); }
void MethodRollback(ISupports* t, CVar& result, uint32_t argc, CVar* const*) { EndTransaction(t, result, argc, false); }

// The text runs through a temporary Query (kind 0) on the database, local
// or ODBC; an answer set is dropped with it. What the last statement left
// (DBERROR(), SQLMESSAGE()) is cleared first, so that it tells of this one.
void MethodExecuteSql(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string text = TextArgument(args, 0);
  KeepEngineResult(0);
  if (!OdbcConnected(db)) {
    if (!Connected(db)) RaiseError(241);
    if (db->kind != kKindStandard) RaiseNotAvailable(u"executeSQL");
  }
  ExecuteSqlThroughQuery(*db, text, kQueryPlain, nullptr, 0, -1);
  result.SetLogical(1);
}

void MethodCopyTable(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  CDatabase* db = AsDatabase(t);
  const std::u16string source = TextArgument(args, 0), target = TextArgument(args, 1);
  if (OdbcConnected(db)) {
    CopyServerTable(*db, source, target);
    RefreshNavigatorIfIdle();
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  db->Native().CopyTable(source, target, TableTypeOf(db, source), false);
  RefreshNavigatorIfIdle();
  result.SetLogical(1);
}

void MethodRenameTable(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0), newName = TextArgument(args, 1);
  if (OdbcConnected(db)) {
    RenameServerTable(*db, name, newName);
    RefreshNavigatorIfIdle();
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  db->Native().RenameTable(name, newName, TableTypeOf(db, name));
  RefreshNavigatorIfIdle();
  result.SetLogical(1);
}

void MethodDropTable(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0);
  if (OdbcConnected(db)) {
    DropServerTable(*db, name);
    RefreshNavigatorIfIdle();
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  db->Native().DeleteTable(name, TableTypeOf(db, name), true);
  RefreshNavigatorIfIdle();
  result.SetLogical(1);
}

// The utilities that work on the table as a whole open it exclusively
// through an engine table object, released on every path.
// The engine calls run in the database's session, so that its callbacks
// (progress) are the ones that hear them.
// An onProgress handler that failed is reported once the engine is back.
template <class Work>
void WithTable(CDatabase* db, std::u16string_view name, int mode, Work work) {
  RaisingProgressFailureOf([&] {
    vxe::SessionHandle previous = 0;
    vxe::CurrentSession(previous);
    vxe::SetCurrentSession(db->session->handle);
    CVXETable* table = NewVXETable();
    try {
      table->Database(db, true);
      table->TableName(name, true);
      table->Exclusive(true, true);
      table->Open(mode);
      work(*table);
      table->Close();
    } catch (...) {
      table->Release();
      vxe::SetCurrentSession(previous);
      throw;
    }
    table->Release();
    vxe::SetCurrentSession(previous);
  });
}

void MethodPackTable(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  if (OdbcConnected(AsDatabase(t))) {
    PackServerTable(*AsDatabase(t), TextArgument(args, 0));
    return result.SetLogical(1);
  }
  result.SetLogical(PackDatabaseTable(*AsDatabase(t), TextArgument(args, 0)) ? 1 : 0);
}

void MethodReindex(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0);
  if (OdbcConnected(db)) {
    ReindexServerTable(*db, name);
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  WithTable(db, name, 1, [](CVXETable& table) { table.Reindex(); });
  result.SetLogical(1);
}

void MethodDropIndex(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0), index = TextArgument(args, 1);
  if (OdbcConnected(db)) {
    DropServerIndex(*db, name, index);
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  WithTable(db, name, 1, [&](CVXETable& table) { table.DeleteIndex(index); });
  result.SetLogical(1);
}

// createIndex(table, Index object) or createIndex(table, name, key fields).
void MethodCreateIndex(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 2) ThrowRuntimeError(58, u"2");
  CheckMaxArgs(argc, 3);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0);
  ISupports* index = nullptr;
  // The text form describes its index by a temporary Index object.
  struct Temporary {
    ISupports* object = nullptr;
    ~Temporary() {
      if (object) object->Release();
    }
  } temporary;
  if (args[1]->type == kTypeObject) {
    index = args[1]->GetObject();
    if (!index || !index->QueryInterface(kIidDbIndex)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextObjectKind));
  } else if (args[1]->Is(kFlagCharacter) && argc == 3) {
    if (!args[2]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
    index = temporary.object = NewDbIndexObject(nullptr, 0, true);
    CDbIndex* made = DbIndexOf(index);
    made->indexName = std::u16string(args[1]->View());
    made->fieldList = std::u16string(args[2]->View());
  } else {
    ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextObjectKind));
  }
  if (OdbcConnected(db)) {
    CreateServerIndex(*db, name, *DbIndexOf(index));
    return result.SetLogical(1);
  }
  if (!Connected(db)) return result.SetLogical(0);
  WithTable(db, name, 0, [&](CVXETable& table) { table.AddIndex(index); });
  result.SetLogical(1);
}

void MethodEmptyTable(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0);
  if (OdbcConnected(db)) EmptyServerTable(*db, name);
  else if (Connected(db)) WithTable(db, name, 1, [](CVXETable& table) { table.Zap(); });
  result.SetLogical(1);
}

// The open cached-updates cursors of the database's queries, in the order
// the queries joined it (taken before anything runs, as a walk may change
// the list).
std::vector<CRowset*> CachedRowsets(CDatabase* db) {
  std::vector<CRowset*> rowsets;
  for (ISupports* dependent : db->Dependents()) {
    ISupports* props = dependent ? dependent->QueryInterface(kIidQueryProps) : nullptr;
    if (!props) continue;
    CRowset& r = static_cast<CQuery*>(static_cast<CSupports*>(props))->Rowset();
    if (r.Native() && r.Native()->IsOpen() && r.Native()->CachedUpdates()) rowsets.push_back(&r);
  }
  return rowsets;
}

void EndTransaction(ISupports* t, CVar& result, uint32_t argc, bool commit);

// The queries' cached changes go to their tables in one transaction: a
// refusal rolls all of it back (the caches keep what they held) and is
// raised; after the commit the caches are emptied.
void MethodApplyUpdates(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CDatabase* db = AsDatabase(t);
  if (!db->cacheUpdates || db->Dependents().empty() || !Connected(db)) return result.SetLogical(0);
  if (db->Native().StartTransaction(db->isolationLevel + 1, true)) return result.SetLogical(0);
  db->inTransaction = true;
  const std::vector<CRowset*> rowsets = CachedRowsets(db);
  CVar ended;
  try {
    for (CRowset* r : rowsets) {
      // A row still in the buffer is part of what is applied.
      if (r->modified || r->state == kStateAppend) r->Save();
      r->Native()->ApplyCachedUpdates(vxe::kCachedWrite);
    }
  } catch (...) {
    EndTransaction(t, ended, 0, false);
    throw;
  }
  EndTransaction(t, ended, 0, true);
  if (!ended.ToLogical()) RaiseLastMessageError();
  for (CRowset* r : rowsets) r->Native()->ApplyCachedUpdates(vxe::kCachedAccept);
  result.SetLogical(1);
}

void MethodAbandonUpdates(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CDatabase* db = AsDatabase(t);
  if (db->cacheUpdates) {
    for (CRowset* r : CachedRowsets(db)) {
      if (r->modified || r->state == kStateAppend) r->Abandon();
      r->Native()->ApplyCachedUpdates(vxe::kCachedCancel);
    }
  }
  result.Clear();
}

void MethodTableExists(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string name = TextArgument(args, 0);
  bool exists = false;
  if (CODBCDatabase* connection = OdbcConnected(db)) {
    // The data source's table list tells; its names are compared as it keeps them, case ignored.
    const std::vector<std::u16string> tables = connection->GetSchema(u"tables");
    exists = std::any_of(tables.begin(), tables.end(),
                         [&](const std::u16string& table) { return EqualsNoCase(table, name); });
  } else if (Connected(db)) {
    db->Native().CanOpenTable(name, 0x08, false, exists);
  }
  result.SetLogical(exists ? 1 : 0);
}

void MethodGetSchema(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDatabase* db = AsDatabase(t);
  const std::u16string kind = TextArgument(args, 0);
  std::vector<std::u16string> names;
  if (CODBCDatabase* connection = OdbcConnected(db)) names = connection->GetSchema(kind);
  else if (Connected(db)) names = db->Native().GetSchema(kind);
  // The engine's aliases are the session's to tell, before the database connects.
  else if (db->session && db->kind != kKindOdbc && EqualsNoCase(kind, u"databases")) names = db->Native().GetSchema(kind);
  const int32_t size = static_cast<int32_t>(names.size());
  ISupports* array = NewArrayObject(1, &size);
  result.SetObject(array);
  array->Release();
  CFixedArray* elements = ArrayOf(result);
  for (int32_t i = 0; i < size; ++i) elements->ElementAddress(i + 1)->SetString(names[static_cast<size_t>(i)]);
}

CCompanionPositionObject& DatabasePlace(ISupports* iface) { return AsDatabase(iface)->place; }

intptr_t NameAccessor(ISupports* iface, AccessorValue* value, int) {
  CDatabase* db = AsDatabase(iface);
  value->text = NameInParent(db->parent, db->dispatch);
  return 0;
}

// clang-format off
enum : uint32_t {
  kNameRecord = kDatabasePlaceRecords, kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord,
};
const MemberRecord kDatabasePlaceRows[] = {
    //       number        name       cat  type            flags            interface          op
    Property(kNameRecord,  u"name",   0,   kMemberString,  kRecordReadOnly, kIidDatabaseProps, 40),
    Property(kLeftRecord,  u"left",   0,   kMemberNumber,  0,               kIidDatabaseProps, 41),
    Property(kTopRecord,   u"top",    0,   kMemberNumber,  0,               kIidDatabaseProps, 42),
    Property(kWidthRecord, u"width",  0,   kMemberNumber,  0,               kIidDatabaseProps, 43),
    Property(kHeightRecord, u"height", 0,  kMemberNumber,  0,               kIidDatabaseProps, 44),
};
enum : uint32_t {
  kActiveRecord = kDatabaseRecords, kDatabaseNameRecord, kDriverNameRecord, kHandleRecord, kParentRecord,
  kCacheUpdatesRecord, kLoginStringRecord, kShareRecord, kSessionRecord, kIsolationLevelRecord, kDataSourceRecord,
};
const MemberRecord kDatabaseRows[] = {
    //       number                 name               cat  type                flags            interface          op
    Property(kActiveRecord,         u"active",         0,   kMemberLogical,     0,               kIidDatabaseProps, 0),
    Property(kDatabaseNameRecord,   u"databaseName",   0,   kMemberString,      0,               kIidDatabaseProps, 1),
    Property(kDriverNameRecord,     u"driverName",     0,   kMemberString,      kRecordReadOnly, kIidDatabaseProps, 2),
    Property(kHandleRecord,         u"handle",         0,   kMemberInteger,     kRecordReadOnly, kIidDatabaseProps, 3),
    Property(kParentRecord,         u"parent",         0,   kMemberObject,      0,               kIidDatabaseProps, 4),
    Property(kCacheUpdatesRecord,   u"cacheUpdates",   0,   kMemberLogical,     0,               kIidDatabaseProps, 7),
    Property(kLoginStringRecord,    u"loginString",    0,   kMemberString,      0,               kIidDatabaseProps, 8),
    Property(kShareRecord,          u"share",          0,   kMemberEnumeration, 0,               kIidDatabaseProps, 9, {1, 0, nullptr}, 143),
    Property(kSessionRecord,        u"session",        0,   kMemberValue,       0,               kIidDatabaseProps, 11),
    Property(kIsolationLevelRecord, u"isolationLevel", 0,   kMemberEnumeration, 0,               kIidDatabaseProps, 13, {1, 0, nullptr}, 139),
    Property(kDataSourceRecord,     u"dataSource",     0,   kMemberString,      0,               kIidDatabaseProps, 1),
};
const uint16_t kDatabaseMembers[] = {
    kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord,
    kRecordClassName, kRecordBaseClassName, kNameRecord, kDriverNameRecord, kHandleRecord, kParentRecord, kCacheUpdatesRecord,
    kDatabaseNameRecord, kSessionRecord, kLoginStringRecord, kShareRecord, kActiveRecord, kIsolationLevelRecord,
    kEndOfMembers};
// An ODBC data source's database: the connection's members only.
const uint16_t kOdbcDatabaseMembers[] = {
    kLeftRecord, kTopRecord, kRecordClassName, kRecordBaseClassName, kDriverNameRecord, kHandleRecord, kParentRecord, kDataSourceRecord,
    kLoginStringRecord, kActiveRecord, kIsolationLevelRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kDatabaseMethods[] = {
    //  name                interface          entry                 signature       kind text
    {-1, u"open",           kIidDatabaseProps, MethodOpen,           &kAnyArguments, 0,   0},
    {-1, u"close",          kIidDatabaseProps, MethodClose,          &kAnyArguments, 0,   0},
    {-1, u"beginTrans",     kIidDatabaseProps, MethodBeginTrans,     &kAnyArguments, 0,   0},
    {-1, u"rollback",       kIidDatabaseProps, MethodRollback,       &kAnyArguments, 0,   0},
    {-1, u"commit",         kIidDatabaseProps, MethodCommit,         &kAnyArguments, 0,   0},
    {-1, u"executeSQL",     kIidDatabaseProps, MethodExecuteSql,     &kAnyArguments, 0,   0},
    {-1, u"dropTable",      kIidDatabaseProps, MethodDropTable,      &kAnyArguments, 0,   0},
    {-1, u"copyTable",      kIidDatabaseProps, MethodCopyTable,      &kAnyArguments, 0,   0},
    {-1, u"renameTable",    kIidDatabaseProps, MethodRenameTable,    &kAnyArguments, 0,   0},
    {-1, u"createIndex",    kIidDatabaseProps, MethodCreateIndex,    &kAnyArguments, 0,   0},
    {-1, u"dropIndex",      kIidDatabaseProps, MethodDropIndex,      &kAnyArguments, 0,   0},
    {-1, u"packTable",      kIidDatabaseProps, MethodPackTable,      &kAnyArguments, 0,   0},
    {-1, u"reindex",        kIidDatabaseProps, MethodReindex,        &kAnyArguments, 0,   0},
    {-1, u"emptyTable",     kIidDatabaseProps, MethodEmptyTable,     &kAnyArguments, 0,   0},
    {-1, u"applyUpdates",   kIidDatabaseProps, MethodApplyUpdates,   &kAnyArguments, 0,   0},
    {-1, u"abandonUpdates", kIidDatabaseProps, MethodAbandonUpdates, &kAnyArguments, 0,   0},
    {-1, u"tableExists",    kIidDatabaseProps, MethodTableExists,    &kAnyArguments, 0,   0},
    {-1, u"getSchema",      kIidDatabaseProps, MethodGetSchema,      &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

bool BeginDatabaseTransaction(CDatabase& database, int32_t isolationLevel, bool raise) {
  CDatabase* db = &database;
  if (CODBCDatabase* connection = OdbcConnected(db)) {
    // A driver that cannot switch off committing each statement has no
    // transaction to offer: its refusal is the answer, never a rollback
    // that would take nothing back.
    try {
      connection->BeginTransaction();
    } catch (const RuntimeError&) {
      if (raise) throw;
      return false;
    }
    db->inTransaction = true;
    return true;
  }
  const Result r = Connected(db) ? db->Native().StartTransaction(isolationLevel + 1, raise) : 0;
  db->inTransaction = r == 0;
  return r == 0;
}

bool EndDatabaseTransaction(CDatabase& database, bool commit) {
  CDatabase* db = &database;
  db->NotifyDependents(kNoticeBeforeTransactionEnd);
  const bool open = (Connected(db) || OdbcConnected(db)) && db->inTransaction;
  // A row still in a buffer belongs to the transaction: it is written
  // before the end, so that a rollback takes it back as well.
  if (open)
    ForEachOpenRowset([](CRowset& r, CFenwaDriver* driver) {
      if (!r.modified && r.state != kStateAppend) return;
      if (driver) driver->SaveRecord();
      else r.Save();
    });
  if (CODBCDatabase* connection = OdbcConnected(db)) connection->EndTransaction(commit);
  const Result r = Connected(db) ? db->Native().EndTransaction(commit) : 0;
  if (r) return false;
  // After a rollback every rowset reads its table afresh.
  if (open && !commit) ForEachOpenRowset([](CRowset& r, CFenwaDriver*) { r.StatusRefresh(1); });
  db->inTransaction = false;
  db->NotifyDependents(kNoticeAfterTransactionEnd);
  return true;
}

bool ResolvePendingTransaction(bool mayCancel) {
  CDbSession* session = CurrentWorkAreaSet().Session();
  CDatabase* db = session ? session->CurrentOrDefaultDatabase() : nullptr;
  if (!db || !db->inTransaction) return true;
  const int answer = EnginePrompts().ShowCommitWarning(mayCancel, nullptr);
  if (answer != 1 && answer != 2) return false;
  // A refused end is recorded for DBERROR(); the question was answered.
  EndDatabaseTransaction(*db, answer == 1);
  return true;
}

bool PackDatabaseTable(CDatabase& database, std::u16string_view table) {
  if (!Connected(&database)) return false;
  WithTable(&database, table, 1, [](CVXETable& t) { t.Pack(); });
  return true;
}

ISupports* NewDatabaseObject(int kind) {
  RegisterDatabaseClass();
  auto* db = new CDatabase();
  if (kind == kKindOdbc) db->kind = kKindOdbc;
  // A new database joins the application's session.
  else db->SetSession(DefaultSession());
  CAutoDispatch* object = NewBuiltinObject(kind == kKindOdbc ? kClassODBCDatabase : kClassDatabase,
                                           static_cast<CSupports*>(db));
  db->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  db->dispatch = self;
  return self;
}

bool ActivateDatabase(CDatabase& database) {
  AccessorValue value;
  value.integer = 1;
  ActiveAccessor(static_cast<CSupports*>(&database), &value, 1);
  return value.integer != 0;
}

CDatabase* DatabaseOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidDatabaseProps) : nullptr;
  return iface ? AsDatabase(iface) : nullptr;
}

void NativeNewDatabase(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* object = NewDatabaseObject();
  std::u16string name;
  bool named = false;
  if (argc >= 1) {
    if (args[0]->Is(kFlagCharacter)) {
      name = args[0]->View();
      named = true;
    } else {
      try {
        RaiseError(kErrorNotAString);  // should the handling return, it goes on without a name
      } catch (...) {
        object->Release();
        throw;
      }
    }
  }
  if (named) {
    try {
      CDatabase* db = DatabaseOfObject(object);
      db->databaseName = name;
      AccessorValue value;
      value.integer = 1;
      ActiveAccessor(static_cast<CSupports*>(db), &value, 1);
      if (!value.integer) throw CEndIntExecException(Resumption::IgnoreError);
    } catch (...) {
      object->Release();
      throw;
    }
  }
  result.SetObject(object);
  object->Release();
}

// A session's default database is a Database object too (its connection
// members then refuse a program's assignments).
ISupports* MakeDefaultDatabaseObject(CDatabase& database) {
  RegisterDatabaseClass();
  CAutoDispatch* object = NewBuiltinObject(kClassDatabase, static_cast<CSupports*>(&database));
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  database.dispatch = self;
  return self;
}

// The pick list of database names: the database's own getSchema("databases")
// (a subclass's, when it has one).
void FillDatabaseNames(CDatabase& database, std::vector<std::u16string>& names) {
  CVar kind, result;
  kind.MakeEmpty();
  result.MakeEmpty();
  kind.SetString(u"databases");
  struct Free {
    CVar& a;
    CVar& b;
    ~Free() {
      a.Release();
      b.Release();
    }
  } free{kind, result};
  const uint16_t nameId = NameTableInternSz(u"getSchema");
  CVar* args[] = {&kind};
  if (database.dispatch && HasRoutineMember(database.dispatch, nameId)) {
    const VarType* const routineArgs[] = {&kind};
    CallMember(database.dispatch, nameId, true, 1, routineArgs, result);
  } else {
    MethodGetSchema(static_cast<CSupports*>(&database), result, 1, args);
  }
  if (result.type != kTypeObject) return;
  CFixedArray* elements = ArrayOf(result);
  for (int32_t i = 1; elements && i <= elements->Count(); ++i) {
    const CVar* element = elements->ElementAddress(i);
    if (element && element->Is(kFlagCharacter)) names.emplace_back(element->View());
  }
}

void RegisterDatabaseClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisteredDatabaseNamesFiller() = FillDatabaseNames;
  RegisteredDatabaseObjectMaker() = MakeDefaultDatabaseObject;
  AddMemberRecords(kDatabaseRows, std::size(kDatabaseRows));
  AddMemberRecords(kDatabasePlaceRows, std::size(kDatabasePlaceRows));
  const struct {
    unsigned operation;
    InterfaceOperation entry;
  } accessors[] = {
      {0, ActiveAccessor},        {1, DatabaseNameAccessor}, {2, DriverNameAccessor}, {3, HandleAccessor},
      {4, ParentAccessor},        {7, CacheUpdatesAccessor}, {8, LoginStringAccessor}, {9, ShareAccessor},
      {11, SessionAccessor},      {13, IsolationLevelAccessor},
      {40, NameAccessor},
      {41, PlaceAccessor<DatabasePlace, &CCompanionPositionObject::Left>},
      {42, PlaceAccessor<DatabasePlace, &CCompanionPositionObject::Top>},
      {43, PlaceAccessor<DatabasePlace, &CCompanionPositionObject::Width>},
      {44, PlaceAccessor<DatabasePlace, &CCompanionPositionObject::Height>},
  };
  for (const auto& a : accessors) RegisterInterfaceOperation(kIidDatabaseProps, a.operation, a.entry);
  SetClassMembers(kClassDatabase, kDatabaseMembers, kDatabaseMethods);
  // An ODBC database offers only the connection's methods of the Database class.
  static std::vector<MethodRecord> odbcMethods;
  for (const MethodRecord& m : kDatabaseMethods) {
    static const std::u16string_view kOdbcMethods[] = {u"open",   u"close",      u"beginTrans", u"rollback",
                                                      u"commit", u"executeSQL", u"getSchema"};
    if (!m.name || std::find(std::begin(kOdbcMethods), std::end(kOdbcMethods), m.name) != std::end(kOdbcMethods))
      odbcMethods.push_back(m);
  }
  SetClassMembers(kClassODBCDatabase, kOdbcDatabaseMembers, odbcMethods.data());
}

}  // namespace vorn::data
