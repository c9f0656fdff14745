/*
 * Binds declared functions to a database and runs its stored procedures through a query object.
 * LinkProcedureDatabase finds and checks the database and returns an OwnedLink around a counted
 * CProcedureLink, which receives the database's notices. RunStoredProcedure gives a query one
 * parameter object per argument, activates it and copies the values back by name before the query
 * is released.
 */
#include "data/objects/stored_procedures.h"

#include <utility>

#include "data/engine/data_objects.h"
#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/odbc/odbc_query.h"
#include "data/engine/vxe_query.h"
#include "data/objects/parameter_object.h"
#include "data/objects/query_object.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "data/engine/engine_text.h"

namespace vorn::data {

namespace {

bool OffersProcedures(const CDatabase& database) {
  CODBCDatabase* connection = OdbcConnectionOf(database);
  return connection && connection->Connected() && connection->OffersProcedures();
}

// Watches its database as one of its dependents.
class CProcedureLink final : public CSupports, public IDbNotifiee, public ProcedureDatabaseLink {
 public:
  CProcedureLink(CDatabase& database, std::function<void()> closed) : database_(&database), closed_(std::move(closed)) {
    // The class has several bases, so the pointer registered here must be the very one that
    // Unadvise gets later.
    database.Advise(static_cast<CSupports*>(this));
  }
  ISupports* QueryInterface(int id) override {
    return id == kIidDbNotifiee ? static_cast<IDbNotifiee*>(this) : nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  int DbNotify(ISupports*, int code) override {
    if ((code == kNoticeClosing || code == kNoticeDestroyed) && database_) {
      database_->Unadvise(static_cast<CSupports*>(this));
      database_ = nullptr;
      // The owner may drop the link (and so this object) from here.
      AddRef();
      // The callback is moved out before it runs, so it runs once, and a Detach from inside it
      // cannot destroy the function being executed.
      if (closed_) std::exchange(closed_, nullptr)();
      Release();
    }
    return 0;
  }
  CDatabase* Database() const override { return database_; }
  // Ends the watch without calling the callback; afterwards Database() answers null.
  void Detach() {
    if (database_) database_->Unadvise(static_cast<CSupports*>(this));
    database_ = nullptr;
    closed_ = nullptr;
  }

 private:
  ~CProcedureLink() override = default;
  CDatabase* database_;  // not counted: the notice clears it before it goes
  std::function<void()> closed_;
};

// What the caller owns: the counted watcher, let go when the link goes.
class OwnedLink final : public ProcedureDatabaseLink {
 public:
  explicit OwnedLink(CProcedureLink* link) : link_(link) {}
  ~OwnedLink() override {
    // Detached first: should someone else still hold the watcher, it can no longer call an owner
    // that is gone.
    link_->Detach();
    link_->Release();
  }
  CDatabase* Database() const override { return link_->Database(); }

 private:
  CProcedureLink* link_;
};

}  // namespace

std::unique_ptr<ProcedureDatabaseLink> LinkProcedureDatabase(std::u16string_view name,
                                                             std::function<void()> closed) {
  constexpr unsigned kErrorNoDatabase = 241, kErrorNoProcedures = 261;
  CDbSession* session = CurrentWorkAreaSet().Session();
  CDatabase* database = nullptr;
  if (session) database = name.empty() ? session->CurrentOrDefaultDatabase() : session->FindSessionDatabase(name, false);
  if (!database) RaiseErrorArg(kErrorNoDatabase, UpperWide(name));
  if (!OffersProcedures(*database))
    RaiseErrorArg(kErrorNoProcedures, UpperWide(name.empty() ? std::u16string_view(database->databaseName) : name));
  // The creator's reference to the watcher passes to OwnedLink, which releases it.
  return std::make_unique<OwnedLink>(new CProcedureLink(*database, std::move(closed)));
}

void RunStoredProcedure(CDatabase& database, std::u16string_view procedure, std::vector<ProcedureArgument>& arguments) {
  ISupports* object = NewQueryObject(&database, kQueryStoredProc);
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{object};
  CQuery& query = *QueryOfObject(object);
  // The parameters are the call's own: the procedure's description is not asked for.
  query.procedureName = std::u16string(procedure);
  query.ClearParameters();
  for (const ProcedureArgument& argument : arguments) {
    ISupports* parameter = NewParameterObject(argument.direction, argument.value);
    CVar cell;
    cell.MakeEmpty();
    cell.SetObject(parameter);
    // The cell holds its own reference, so the creator's can go.
    parameter->Release();
    query.AddParameter(argument.name, cell);
    cell.Release();
  }
  try {
    query.SetActive(true);
  } catch (const CEndIntExecException& e) {
    if (e.code != Resumption::LeaveQuietly) throw;
    // The arguments have not been touched yet, so they keep their starting values.
    return;
  }
  for (ProcedureArgument& argument : arguments) {
    CVar entry;
    entry.MakeEmpty();
    if (QueryParameterValue(query, argument.name, entry) && entry.type == kTypeObject) {
      if (CParameter* parameter = ParameterOfObject(entry.GetObject())) {
        argument.value.Release();
        argument.value.MakeEmpty();
        // An owned copy, because the parameter's value may go with the query when this function
        // ends.
        argument.value.MakeOwnedCopy(parameter->value);
      }
    }
    entry.Release();
  }
  // Only after the values are read back; a failure that leaves earlier still releases the query
  // through the guard.
  query.SetActive(false);
}

}  // namespace vorn::data
