/*
 * Keeps one process-wide state and reaches its array through Array(), which yields null before
 * CreateAppDatabases and after ReleaseAppDatabases, so calls outside that span skip the array.
 * Creation installs two hooks, one that reports closing databases here and one that lends the
 * array to the application object; release takes both out first. Names are looked up in the
 * session of the current work area set, while the fallback database comes from the default
 * session, and the two sessions can differ.
 */
#include "data/objects/app_databases.h"

#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/objects/database_object.h"
#include "data/objects/object_array.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/application_object.h"

namespace vorn::data {

namespace {

struct AppDatabases {
  ISupports* array = nullptr;  // the DatabaseArray's language object, counted
  // Language objects made here for databases a command opened without one
  // (OPEN DATABASE): kept so that the database's `dispatch` stays valid.
  std::vector<ISupports*> madeObjects;
};

AppDatabases& State() {
  static AppDatabases state;
  return state;
}

CObjectArray* Array() { return State().array ? ObjectArrayOf(State().array) : nullptr; }

// The default session's database object, which `current` falls back to.
ISupports* DefaultDatabaseObject() {
  CDbSession* session = DefaultSession();
  return session ? session->defaultDatabaseObject : nullptr;
}

// Acts only when the closing database is the array's current item. If that database is itself the
// default one, current stays as it is, since there is nothing else to fall back to.
void DatabaseClosed(CDatabase& database) {
  CObjectArray* array = Array();
  if (!array || !database.dispatch || array->Current(nullptr, 0) != database.dispatch) return;
  if (ISupports* fallback = DefaultDatabaseObject(); fallback != database.dispatch) array->Current(fallback, 1);
}

// The maker's reference stays in madeObjects, so the pointer answered here is lent and callers
// must not release it.
ISupports* LanguageObjectOf(CDatabase& database) {
  if (database.dispatch) return database.dispatch;
  DatabaseObjectMaker maker = RegisteredDatabaseObjectMaker();
  if (!maker) return nullptr;
  ISupports* object = maker(database);  // sets database.dispatch
  State().madeObjects.push_back(object);
  return object;
}

void MakeSessionCurrent(CDbSession* session, CDatabase* database) {
  if (session) session->currentDatabase = database;
}

}  // namespace

void CreateAppDatabases() {
  AppDatabases& s = State();
  if (s.array) return;
  s.array = NewObjectArray(nullptr, 0, kObjectArrayDatabases);
  RegisteredDatabaseClosedNotice() = DatabaseClosed;
  RegisterApplicationDatabasesProvider(AppDatabasesObject);
  if (ISupports* first = DefaultDatabaseObject()) {
    // AddAppDatabase consumes a reference, and the session's pointer is only borrowed here, so one
    // is added first.
    first->AddRef();
    AddAppDatabase(first, true);
  }
}

void ReleaseAppDatabases() {
  AppDatabases& s = State();
  // With the notice unhooked, a database that closes while the array is being cleared cannot call
  // back into DatabaseClosed.
  RegisteredDatabaseClosedNotice() = nullptr;
  RegisterApplicationDatabasesProvider(nullptr);
  if (CObjectArray* array = Array()) {
    array->Current(nullptr, 1);
    array->Clear();
  }
  if (ISupports* array = std::exchange(s.array, nullptr)) array->Release();
  for (ISupports* object : s.madeObjects) {
    // The link is cut before the reference goes, and only if it still names this object; a
    // database that outlives the object then keeps no stale pointer.
    if (CDatabase* database = DatabaseOfObject(object); database && database->dispatch == object)
      database->dispatch = nullptr;
    object->Release();
  }
  s.madeObjects.clear();
}

ISupports* AppDatabasesObject() { return State().array; }

void AddAppDatabase(ISupports* database, bool makeCurrent) {
  CObjectArray* array = Array();
  if (!array) {
    database->Release();
    return;
  }
  // A Database has no name of its own here: it is listed by position.
  array->AddNamed(u"", database, false);
  if (makeCurrent) array->Current(database, 1);
}

int FindOrOpenDatabase(ISupports** out, std::u16string_view name, int engine) {
  CDbSession* defaultSession = DefaultSession();
  *out = nullptr;
  CDbSession* current = CurrentWorkAreaSet().Session();
  if (!current) RaiseErrorArg(241, name);
  if (CDatabase* found = current->FindSessionDatabase(name, false)) {
    *out = LanguageObjectOf(*found);
    if (!found->Active(false, false)) return 1;
    if (CObjectArray* array = Array(); array && *out) array->Current(*out, 1);
    MakeSessionCurrent(found->session, found);
    return 1;
  }
  ISupports* made = NewDatabaseObject(engine == 2 ? 2 : 1);
  *out = made;
  CDatabase* database = DatabaseOfObject(made);
  // The new database attaches to the default session, although the search above used the current
  // one. Engine 1 gives kind 1 with that session, 2 gives kind 2 with none, and 3 would give kind
  // 1 with none.
  CDbSession* attach = engine == 1 ? defaultSession : nullptr;
  bool opened = false;
  try {
    database->SetSession(attach);
    database->databaseName = std::u16string(name);
    opened = ActivateDatabase(*database);
  } catch (const RuntimeError&) {
    // The engine's refusal to open: the caller hears 0 and decides what to say.
    opened = false;
  }
  if (!opened) {
    made->Release();
    *out = nullptr;
    return 0;
  }
  AddAppDatabase(made, true);  // the array holds it now; the caller does not own it
  if (attach) MakeSessionCurrent(attach, database);
  return 1;
}

void ResetDefaultDatabase() {
  CDbSession* current = CurrentWorkAreaSet().Session();
  if (!current) return;
  // The session's pointer becomes null, while the array gets the default session's object and
  // keeps its old current item if there is none.
  current->currentDatabase = nullptr;
  if (CObjectArray* array = Array())
    if (ISupports* fallback = DefaultDatabaseObject()) array->Current(fallback, 1);
}

}  // namespace vorn::data
