// CVXE: the database engine inside the system. Starts and stops the engine,
// reports its version, creates the engine-side data objects by kind name
// ("DataDriver", "Database", "Rowset"), opens and closes the engine sessions
// behind data sessions, lists databases and language drivers, and opens a
// table on a database with the retries every opener goes through. Created
// and started by the data-layer start-up as the engine object of kind 1.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "vxe/vxe.h"

namespace vorn::data {

// Process-wide engine state: whether engine calls may be made, whether the
// settings disabled the engine, and the two flags that a table open sets.
struct EngineFlags {
  bool engineStarted = false;
  bool engineDisabled = false;
  bool closing = false;
  bool tableOpenInProgress[2] = {false, false};
};
EngineFlags& Engine();

class CVXE final : public CSupports {
 public:
  CVXE();
  ISupports* QueryInterface(int id) override;

  // IDatabaseEngine
  void Start();
  void Stop();
  bool IsStarted() const { return started_; }
  Result CloseDatabase(DatabaseHandle& handle);
  // The engine's version text; false (text unchanged) when not started.
  bool GetVersionText(std::u16string& text);
  // IDatabaseNames
  Result GetDatabaseNames(std::vector<std::u16string>& names);
  // IDatabaseObject: a new object (holding its creator's reference) or null.
  ISupports* CreateObject(std::u16string_view kind);

  // IVXESession
  Result OpenSession(CDbSession& session);
  void CloseSession(CDbSession& session);
  Result SessionFolder(vxe::SessionHandle handle, std::u16string& folder, bool set);
  uint16_t LockRetryInterval(uint16_t value, bool set);
  bool AddPassword(vxe::SessionHandle handle, std::u16string_view password);
  bool PassSessionText(vxe::SessionHandle handle, std::u16string_view text);
  // With `on`, the engine's SQL statements of the session are traced to the
  // output devices (callback 27 on an 8198-byte buffer); off registers nothing.
  void SqlTrace(vxe::SessionHandle handle, bool on);
  static constexpr size_t kSqlTraceBufferSize = 8198;

  // Language drivers.
  std::vector<std::u16string> LanguageDriverDescriptions();
  // The name of the first driver with this description; `name` unchanged when none.
  void LanguageDriverNameOf(std::u16string_view description, std::u16string& name);

  // Opens a table on a database: the type from the name's extension (or the
  // default type) with `detectType`, a retry with the other type when the
  // first is unknown, and a read-only retry when writing is refused.
  Result OpenEngineTable(CDatabase& database, CursorHandle& cursor, std::u16string_view name,
                         std::u16string_view driverType, bool readOnly, bool exclusive, bool detectType,
                         bool quiet);

 private:
  ~CVXE() override;
  // Callback registrations of a session, checked (a failure is raised).
  void RegisterSessionCallbacks();
  void ReportStartFailure(Result result);

  bool started_ = false;
  std::vector<uint8_t> questionBuffer_, sharedBuffer_, progressBuffer_, smallBuffer_, logOnBuffer_;
  std::vector<uint8_t> sharedBlock_, traceBuffer_;
  std::vector<vxe::LanguageDriverListEntry> languageDrivers_;
};

// The table type of a name by its extension: "TAZRA" for .dbf, "CANTRIX"
// for .db, empty for any other.
std::u16string TableTypeOfName(std::u16string_view name);
// The default table type setting ("TAZRA" until SET DBTYPE exists).
std::u16string DefaultTableType();

}  // namespace vorn::data
