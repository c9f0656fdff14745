// The core of the data objects that the engine layer works for: the session
// (its engine session handle and settings), the database (its engine handle,
// name, driver, log-in and switches) and the rowset that owns an engine
// cursor (its handle, state and the table facts the cursor reports). The
// language classes Session, Database and Rowset grow on these cores; until
// then they are plain counted objects. Also the table of database kinds by
// driver type and the remembered log-ins.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/engine_text.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDatabase;
class CVXEDatabase;
class CVXERowSet;

// Database kinds (IDatabase): 1 local engine tables, 2 ODBC, 4-9 SQL servers.
enum DatabaseKind : int { kKindUnknown = 0, kKindStandard = 1, kKindOdbc = 2 };
int DatabaseKindOfDriver(std::u16string_view driverType);

// Remembered log-ins by database name, in memory only and never written out.
void AddDatabaseInfoRef(std::u16string_view name, std::u16string_view login);
const std::u16string* FindDatabaseInfo(std::u16string_view name);
void FreeDatabaseInfoList();

// 207: a notice from the session or database an object depends on (the
// codes of CDatabase::NotifyDependents; a session sends 0 when it closes).
struct IDbNotifiee : ISupports {
  virtual int DbNotify(ISupports* from, int code) = 0;
};
enum DbNotice : int { kNoticeClosing = 0, kNoticeDestroyed = 2, kNoticeBeforeTransactionEnd = 3,
                      kNoticeAfterTransactionEnd = 4 };

// A data session.
class CDbSession : public CSupports {
 public:
  explicit CDbSession(bool additional) : additional_(additional) {}
  ISupports* QueryInterface(int id) override;
  // `active`: setting it opens or closes the engine session. Closing tells
  // every database of the session first (each closes and leaves it), then
  // ends the engine session.
  bool Active(bool value, bool set);
  bool IsAdditional() const { return additional_; }
  // IDbNotify: the databases that belong to the session (not counted). While
  // the session closes, a database leaving does not change the list.
  void Advise(CDatabase* database);
  void Unadvise(CDatabase* database);
  const std::vector<CDatabase*>& Databases() const { return databases_; }
  // The first active database of the list whose name matches (case
  // ignored); null, or error 241 with the name when `raise`.
  CDatabase* FindSessionDatabase(std::u16string_view name, bool raise);

  vxe::SessionHandle handle = 0;
  int32_t lockRetryCount = 0;
  std::u16string folder;        // the folder of the session's work-area set
  CDatabase* currentDatabase = nullptr;
  CDatabase* defaultDatabase = nullptr;  // counted reference
  ISupports* dispatch = nullptr;         // the language object, when there is one (not counted)
  int slot = 0;                          // the data-session slot

 private:
  ~CDbSession() override;
  bool additional_;
  bool active_ = false;
  bool closing_ = false;
  std::vector<CDatabase*> databases_;
};

// A database.
class CDatabase : public CSupports {
 public:
  CDatabase();
  ISupports* QueryInterface(int id) override;
  // `active`: setting it opens the database through its engine object.
  bool Active(bool value, bool set);
  CVXEDatabase& Native() { return *native_; }
  bool IsLocal() const { return kind == kKindStandard; }
  // IDbNotify: the objects that depend on the database (not counted); each
  // gets notices through its IDbNotifiee (207): 0 the database closes, 2 it
  // goes, 3 before and 4 after a transaction ends.
  void Advise(ISupports* dependent);
  void Unadvise(ISupports* dependent);
  // Sends a notice to every dependent; one that leaves during the walk is
  // not skipped over.
  void NotifyDependents(int code);
  const std::vector<ISupports*>& Dependents() const { return dependents_; }
  // Moves the database to another session (or none): leaves the old one's
  // list and joins the new one's.
  void SetSession(CDbSession* newSession);
  // The session's closing notice: the database closes, tells its
  // dependents it goes, and has no session afterwards.
  void SessionClosing(CDbSession* from);
  // The language's open and close (a subclass's answer, or an open without
  // a session, which connects nothing) decide the flag.
  void SetActiveFlag(bool value) { active_ = value; }

  std::u16string databaseName;
  std::u16string driverName;
  std::u16string loginString;  // never logged or stored
  std::u16string path;
  vxe::DatabaseHandle handle = 0;
  CDbSession* session = nullptr;
  int kind = kKindUnknown;
  bool sessionDatabase = false;
  bool proceduresAsFunctions = false;
  bool sharedConnection = false;
  bool rememberLogin = false;
  bool cacheUpdates = false;
  bool inTransaction = false;
  int share = 1;           // 1: the connection may be shared with databases of the same name
  int isolationLevel = 1;
  ISupports* dispatch = nullptr;  // the language object, when there is one (not counted)
  ISupports* parent = nullptr;    // not counted
  bool sqlFeatures = false;
  int defaultTableTypeCode = 1;  // 1 Tazra, 2 Cantrix
  int serverLevel = 0;
  int serverVersion = 0;
  EngineLocale locale;

 private:
  ~CDatabase() override;
  bool active_ = false;
  bool destroying_ = false;
  CVXEDatabase* native_;
  std::vector<ISupports*> dependents_;
};

// Rowset states.
enum RowsetState : int { kStateClosed = 0, kStateBrowse = 1, kStateEdit = 2, kStateAppend = 3 };
constexpr uint16_t kNoWorkArea = 0xFFFF;
constexpr int32_t kBlankDay = 0x7FFFFFFF;

// The owner of an engine cursor. Its row operations (first, last, next,
// goto, abandon, beginAppend, save, delete) each ask the permission check
// first, which grants everything until the Rowset's can-events exist; a move
// or append posts a pending edit first.
class CRowset : public CSupports {
 public:
  ISupports* QueryInterface(int id) override;
  // The cursor's reset hands the owner back its defaults.
  void SetDefaults();
  void ResizeFieldChangeMarks(size_t n) { fieldChangeMarks.assign(n, 0); }
  void ClearFieldChangeMarks() { std::fill(fieldChangeMarks.begin(), fieldChangeMarks.end(), 0); }
  // Marks field i of the current record changed and the record modified.
  void MarkFieldModified(size_t i);

  // The engine cursor the rowset works through (a counted reference).
  void SetNative(CVXERowSet* cursor);
  CVXERowSet* Native() const { return native_; }

  // The permission check of an action (6 navigate); true until can-events exist.
  bool CanAct(int action) const;
  bool First();
  bool Last();
  bool Next(int32_t count = 1);
  bool Goto(int32_t recordNumber);
  bool Abandon();
  bool BeginAppend();
  bool Save();
  bool Delete();
  // IRowSetActivate (151): opens the cursor on `handle` with a mode; closes it.
  void Activate(int mode);
  void Deactivate();
  // IRowSetStatus (253).
  bool StatusDeleted();
  int32_t StatusRecordNumber();
  void StatusRefresh(int flag);

  vxe::CursorHandle handle = 0;
  int state = kStateClosed;
  bool live = false;
  bool endOfSet = false;
  bool atBeginning = false;     // the beginning indicator of work-area cursors
  bool allowFieldsAtEnd = false;
  bool modified = false;
  uint16_t lockWord = 0;        // low bits: 1 record locked, 2 table locked; 0x20 moved, no lock
  bool savedLock = false;       // a save released the edit lock
  bool exactMatch = false;
  bool tempTable = false;
  bool nullCapable = true;
  std::u16string tableName;
  int tableLevel = 0;
  std::u16string tableDriver;
  std::u16string languageDriver;
  int codePage = 0;
  int32_t lastUpdate = kBlankDay;
  std::u16string filter;
  int activationMode = 0;
  int tableKindCode = 0;
  uint16_t cursorNumber = 0;
  uint16_t workArea = kNoWorkArea;
  CDatabase* database = nullptr;  // counted reference
  EngineLocale locale;
  std::vector<uint8_t> fieldChangeMarks;

 protected:
  ~CRowset() override;

 private:
  // Posts a pending edit or append before the rowset moves.
  bool PostPending();
  CVXERowSet* native_ = nullptr;
};

}  // namespace vorn::data
