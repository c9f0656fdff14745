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

#include "data/engine/companion_position.h"
#include "data/engine/engine_text.h"
#include "data/objects/data_object_key.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDatabase;
class CVXEDatabase;
class CVXERowSet;
struct RowsetSnapshot;  // a rowset's state kept by SuspendEvents

// Database kinds (IDatabase): 1 local engine tables, 2 ODBC, 4-9 SQL servers.
enum DatabaseKind : int { kKindUnknown = 0, kKindStandard = 1, kKindOdbc = 2 };
int DatabaseKindOfDriver(std::u16string_view driverType);

// The names of a list such as masterFields or an index's fields: items
// separated by ";", blanks around them dropped; an empty item makes the
// list ill-formed (no names).
std::vector<std::u16string> SplitNameList(const std::u16string& text);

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


// IEnumStrings (184): the values the design tools offer for a property of
// a data object (for a rowset's engine cursor: "indexName", the index names
// sorted; "masterFields", the master's field names in field order; other
// names count 0 and fill nothing; for a database: "databaseName" and
// "dataSource", the engine's database names).
struct IEnumStrings : ISupports {
  virtual int Count(std::u16string_view property) = 0;
  virtual void Fill(std::vector<std::u16string>& list, std::u16string_view property) = 0;
};

// One key or constraint of a table as a catalog reports it.
struct CIndexConstraintInfo {
  int kind = 0;        // 1 primary key, 2 unique key, 4 foreign key, 8 check, 16 and 32 further kinds
  uint32_t flags = 0;  // a foreign key's two yes/no columns (bits 0 and 1)
  std::u16string name, table, text;
  std::vector<std::u16string> fields;
  void Clear() { *this = CIndexConstraintInfo{}; }
};

// IConstraint (116) of a database: the constraints of its tables, kind by
// kind (a mask of the kinds above), optionally of one table only. Begin ends
// an enumeration in progress; each call answers whether an entry was read.
struct IConstraint : ISupports {
  virtual bool BeginConstraints(uint32_t kinds, CIndexConstraintInfo& entry, const std::u16string* table) = 0;
  virtual bool NextConstraint(CIndexConstraintInfo& entry) = 0;
  virtual void EndConstraints() = 0;
};

// Where a database's constraint entries come from (the integrity part of
// the engine layer registers it): Advance moves to the next entry of the
// enumeration, Read fills it; the state is the database's.
struct ConstraintEnumeration {
  uint32_t kinds = 0;   // the kinds still to read
  int kind = 0;         // the kind in progress (0: none yet)
  std::u16string table; // empty: every table
  std::shared_ptr<void> cursor;  // what the reader keeps between entries
};
struct ConstraintReader {
  bool (*advance)(CDatabase& database, ConstraintEnumeration& state) = nullptr;
  void (*read)(CDatabase& database, ConstraintEnumeration& state, CIndexConstraintInfo& entry) = nullptr;
};
ConstraintReader& RegisteredConstraintReader();
// The reader of an ODBC data source's catalog (the keys its driver tells),
// registered by the data layer's start; the one above serves the servers
// read by catalog statements.
ConstraintReader& OdbcConstraintReader();

// The database's integrity object (105) is made on the first request by the
// integrity part of the engine layer, which registers the maker; without
// one a database has none.
using IntegrityMaker = ISupports* (*)(CDatabase& database);
IntegrityMaker& RegisteredIntegrityMaker();

// How a database fills its pick list of database names: its language
// object's getSchema("databases") (the Database class registers it).
using DatabaseNamesFiller = void (*)(CDatabase& database, std::vector<std::u16string>& names);
DatabaseNamesFiller& RegisteredDatabaseNamesFiller();

// The language object of a session's default database, so that a program
// reaching that database meets a Database object (the Database class
// registers the maker): it answers the object with its creator's reference
// and points the database's `dispatch` at it.
using DatabaseObjectMaker = ISupports* (*)(CDatabase& database);
DatabaseObjectMaker& RegisteredDatabaseObjectMaker();

// Told each time a database closes (the application's database list hands
// its `current` back to the default database).
using DatabaseClosedNotice = void (*)(CDatabase& database);
DatabaseClosedNotice& RegisteredDatabaseClosedNotice();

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
  CDatabase* currentDatabase = nullptr;  // what names without a database reach (SET DATABASE TO)
  CDatabase* defaultDatabase = nullptr;  // counted reference
  CDatabase* CurrentOrDefaultDatabase() const { return currentDatabase ? currentDatabase : defaultDatabase; }
  // The default database's language object, when one was made (counted).
  ISupports* defaultDatabaseObject = nullptr;
  // Keeps a new default database (the caller's reference passes to the
  // session), letting the previous one go.
  void SetDefaultDatabase(CDatabase* database);
  ISupports* dispatch = nullptr;         // the language object, when there is one (not counted)
  ISupports* parent = nullptr;           // not counted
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
  CCompanionPositionObject place{static_cast<CSupports*>(this), kCompanionDatabase};
  bool sqlFeatures = false;
  int defaultTableTypeCode = 1;  // 1 Tazra, 2 Cantrix
  int serverLevel = 0;
  int serverVersion = 0;
  EngineLocale locale;
  // An ODBC database's connection (kind 2): the ODBC engine's database
  // object, made on the first open (counted). The kind is fixed when the
  // database is made as an ODBC one, or found at each open from an alias
  // whose type names an ODBC driver (odbcAlias); dataSource is then the
  // alias's data source (empty: the databaseName is the data source).
  CSupports* odbcConnection = nullptr;
  bool odbcAlias = false;
  std::u16string dataSource;
  // At an open: binds the database to the ODBC engine when its name is an
  // ODBC alias (and unbinds one whose name no longer is); true for an ODBC
  // database.
  bool BindOdbcAlias();
  // The pick list of database names for databaseName (dataSource): filled
  // once, when first asked; emptied when the database changes session.
  std::vector<std::u16string> databaseNames;
  // What a closing database gives up: the constraint enumeration and the
  // integrity object.
  void ReleaseCatalogParts();

 private:
  ~CDatabase() override;
  bool active_ = false;
  bool destroying_ = false;
  CVXEDatabase* native_;
  std::vector<ISupports*> dependents_;
  ConstraintEnumeration constraints_;
  ISupports* integrity_ = nullptr;  // counted, made on the first request
  bool NextEntry(CIndexConstraintInfo& entry);
  struct EnumPart final : IEnumStrings {
    CDatabase* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int Count(std::u16string_view property) override;
    void Fill(std::vector<std::u16string>& list, std::u16string_view property) override;
  } enumPart_;
  struct ConstraintPart final : IConstraint {
    CDatabase* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    bool BeginConstraints(uint32_t kinds, CIndexConstraintInfo& entry, const std::u16string* table) override;
    bool NextConstraint(CIndexConstraintInfo& entry) override;
    void EndConstraints() override;
  } constraintPart_;
  DataObjectKey key_{static_cast<CSupports*>(this), -1};  // written before the queries that name it
};

// Rowset states.
enum RowsetState : int { kStateClosed = 0, kStateBrowse = 1, kStateEdit = 2, kStateAppend = 3, kStateFilter = 4,
                         kStateLocate = 5 };

// IRowSetState (200): a rowset's state as an object. SaveState answers a
// new state object (the caller's reference) with the row, the state,
// `modified`, `notifyControls` and the changed fields' values; RestoreState
// gives the row change up and, with restoreRow, goes back to that row,
// enters its state again and writes the values back. False for an object
// that is no rowset state, and for a state saved while the rowset was closed.
struct IRowSetState : ISupports {
  virtual ISupports* SaveState() = 0;
  virtual bool RestoreState(ISupports* state, bool restoreRow) = 0;
};
// IRowSetLock (145): what a data-linked control asks of a rowset's locks
// before it edits. LockState answers the lock state word as the engine's
// locks stand now: 2 the set is locked, 9 the current row is locked for an
// edit, 1 the row is locked otherwise (lockRow), 0 no lock. The pending
// notice is raised when the lock an edit took found the row changed by
// another holder since it was read, so that the row now holds the other's
// values: whoever shows the row tells the user, clears the notice and
// shows the row again. Leaving the row drops it.
struct IRowSetLock : ISupports {
  virtual int LockState() = 0;
  virtual bool PendingNotice() = 0;
  virtual void ClearPendingNotice() = 0;
};
// IState (202): a data object's state saved into an object (the caller's
// reference) and put back from it; false when it cannot be put back.
struct IState : ISupports {
  virtual ISupports* SaveState() = 0;
  virtual bool RestoreState(ISupports* state) = 0;
};

// An observer of a rowset (grids, controls, queries, fields): hears the
// can-phase kinds and after-phase codes of every row action; a false answer
// in a can-phase vetoes the action.
struct IRowSetNotifiee : ISupports {
  virtual bool Notify(ISupports* sender, int code, int a, int b) = 0;
};
// Codes of the after-phase and the direct notices.
enum RowsetNotice : int {
  kNoticeOpened = 15, kNoticeClosed = 16, kNoticeAppended = 17, kNoticeEdited = 18, kNoticeAbandoned = 19,
  kNoticeDeleted = 20, kNoticeNavigated = 21, kNoticeSaved = 22, kNoticeLocated = 23, kNoticeFiltered = 24,
  kNoticeFilterCleared = 25, kNoticeSetChanged = 26, kNoticeRefresh = 27, kNoticeDetach = 28,
  kNoticeSecondaryDetach = 29, kNoticeDetailNavigation = 30,
};
// Kinds of the can-phase.
enum RowAction : int {
  kActionOpen = 0, kActionClose = 1, kActionAppend = 2, kActionEdit = 3, kActionAbandon = 4, kActionDelete = 5,
  kActionNavigate = 6, kActionSave = 7, kActionLocate = 8, kActionFilter = 9, kActionApplyLocate = 10,
  kActionApplyFilter = 11,
};
constexpr uint16_t kNoWorkArea = 0xFFFF;

// The filters and locates a rowset keeps over the life of its cursors (the
// language rowset's, built by the data objects): installed again on each new
// cursor, forgotten when a cursor closes (its engine filters go with it).
struct IRowsetConditions {
  virtual ~IRowsetConditions() = default;
  virtual void CursorOpened() = 0;
  virtual void CursorClosing() = 0;
  // Whether an engine filter of these hides rows (counts must walk).
  virtual bool FiltersRows() const = 0;
};
constexpr int32_t kBlankDay = 0x7FFFFFFF;

class CRowset;
// The data objects' part when an event handler of a language rowset is
// assigned or cleared (its record-filter event), registered at start-up.
using RowsetHandlerHook = void (*)(CRowset& rowset);
RowsetHandlerHook& RowsetHandlerAssigned();

// The owner of an engine cursor, serving the work-area driver and the
// language Rowset alike. Every row operation runs the can-phase
// (BeginRowAction: the notifiees, the can-event of the language object, a
// pending edit posted) before it changes anything and the after-phase
// (EndRowAction: the on-event, the notifiees) afterwards. A rowset with no
// language object fires no event; one of a work area posts an untouched
// appended row when it moves (APPEND BLANK), where a language rowset
// abandons it. Without an engine cursor the rowset answers as the null
// native rowset: always at the end of an empty set, every move accepted.
// A rowset may be the detail of a master rowset: it then shows the rows
// whose key in its current index equals the master's values of the
// masterFields, follows every move of its master and lets its master's
// moves first pass its own can-phase.
class CRowset : public CSupports {
 public:
  CRowset();
  ISupports* QueryInterface(int id) override;
  // The cursor's reset hands the owner back its defaults.
  void SetDefaults();
  void ResizeFieldChangeMarks(size_t n) { fieldChangeMarks.assign(n, 0); }
  void ClearFieldChangeMarks() {
    std::fill(fieldChangeMarks.begin(), fieldChangeMarks.end(), 0);
    rowChanged = false;
  }
  // Marks field i of the current record changed and the record modified.
  void MarkFieldModified(size_t i);

  // The engine cursor the rowset works through (a counted reference).
  void SetNative(CVXERowSet* cursor);
  CVXERowSet* Native() const { return native_; }

  bool IsOpen() const { return state != kStateClosed; }

  // The action protocol. NotifyLinkedControls tells the primary notifiees
  // (held back while notifyControls is false, except 28); a false answer is
  // a veto. BeginRowAction runs the can-phase of an action kind and answers
  // whether the action may go on; EndRowAction runs the after-phase of a code.
  // (A rowset nobody is linked to, a work area's table in a program, tells
  // nobody: that answer comes inline.)
  bool NotifyLinkedControls(int code, int a, int b) {
    if (notifiees_.empty() || !suspended_.empty()) return true;
    return NotifyLinkedControlsNow(code, a, b);
  }
  bool BeginRowAction(int kind);
  bool EndRowAction(int code, int a, int b);
  void Advise(ISupports* notifiee, bool secondary);
  void Unadvise(ISupports* notifiee);
  // Sends the held notice (27 when none) with notifyControls on for the call.
  void RefreshControls();
  // Whether the language object has a handler for an event (read once
  // after each assignment of a handler, so that a move does not search the
  // object for every event it might fire).
  bool HasHandler(int32_t eventNumber);
  // Calls a row method of the language object by its member id (so that a
  // subclass's override decides), or the rowset's own without one.
  bool CallOwnMember(uint32_t memberId);

  // The row operations (the language's methods; the work-area driver calls
  // them too). Closed rowsets answer false.
  bool First();
  bool Last();
  bool Next(int32_t count = 1);
  bool Goto(int32_t recordNumber);
  // The row action of a key search that already placed the engine cursor
  // on a record (the work-area driver's SEEK): no second positioning.
  bool TakeEnginePosition();
  bool Abandon();
  bool BeginAppend();
  bool BeginEdit();
  bool Save();
  bool Delete();
  // IRowSetActivate (151): opens the cursor on `handle` with a mode; closes it
  // (silent: no can-phase and no after-phase).
  void Activate(int mode);
  void Deactivate(bool silent = false);
  // Master/detail links (rowset_links.cpp). SetMasterRowset raises 208 when
  // the master is this rowset or one of its details at any depth, and keeps
  // the old link then; null drops the link. A new master waits for
  // masterFields. SetMasterFields applies the link when there is a master
  // (an empty text drops it); an error of the link brings the old text back.
  // SetMasterExpr keeps its text, drops the link when it is empty and else
  // applies the link of masterFields again; its errors keep the new text.
  // DetachLinks drops the link to the master (and with alsoDetails every
  // detail's link to this rowset).
  void SetMasterRowset(CRowset* master);
  void SetMasterFields(const std::u16string& text);
  void SetMasterExpr(const std::u16string& text);
  void DetachLinks(bool alsoDetails);
  // Sets the link up, or applies it again, when this rowset and its master are open.
  void ApplyLink();

  // State snapshots (rowset_links.cpp): SuspendEvents keeps the row, the
  // state, `modified`, `notifyControls` and the values of the changed fields
  // and leaves the row unchanged; until the matching ResumeEvents no event
  // fires and no notifiee hears anything. ResumeEvents(restore) gives the
  // row change up and, with restore, goes back to the kept row, enters its
  // state again and writes the kept values back. Details follow suit.
  void SuspendEvents();
  void ResumeEvents(bool restore);
  bool EventsSuppressed() const { return !suspended_.empty(); }
  // Every detail and, in turn, its details; the details and every notifiee
  // that is a query (the objects a designer writes out with the rowset).
  void CollectDetails(std::vector<CRowset*>& list) const;
  void CollectLinkedObjects(std::vector<ISupports*>& list) const;
  CRowset* MasterRowset() const { return master_; }
  const std::vector<CRowset*>& Details() const { return details_; }
  bool IsInLinkChain(const CRowset* candidate) const;
  bool linked = false;  // the link is asked for (applied whenever both rowsets are open)
  // A detail shown from its last row (its master moved backward onto it).
  bool positionAtEnd = false;
  // Navigation through master and details as one sequence: a master with a
  // detail whose navigateByMaster is on steps through that detail's rows
  // before its own; a detail with navigateMaster on that cannot move on
  // moves its master.
  bool DetailsNavigable() const;
  // Setting either switch stores it and, with a master, applies the link of
  // masterFields again (navigateByMaster first tells the master, whose
  // DetailNavigationState tells its notifiees with notice 30).
  void SetNavigateMaster(bool on);
  void SetNavigateByMaster(bool on);
  // 1 while a detail navigated by this master asks for it; setting false
  // keeps 1 while another detail still has navigateByMaster on.
  int DetailNavigationState(bool on, bool set);
  void PositionDetails(bool backward);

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
  // The unlock-pending word of the lock interface: while set, the next
  // unlock clears it instead of giving back the rowset's own lock (the
  // locks its details took still go).
  uint16_t unlockPending = 0;
  // The row differs from what was read: a field was changed, or the record
  // changed on disk before an automatic edit lock read it again.
  bool rowChanged = false;
  // The row was changed by another holder before an edit's lock read it
  // again (the notice of IRowSetLock).
  bool changeNotice = false;
  // Locks a master's lock walk took on this detail: the record numbers, and
  // whether it took the table lock. Only these are released by the walk.
  std::vector<uint32_t> walkLockedRows;
  bool walkLockedSet = false;
  bool exactMatch = true;      // key searches match whole keys (false: a key's start)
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

  // The language Rowset's part (unused by work-area rowsets).
  ISupports* dispatch = nullptr;  // the language object (not counted)
  ISupports* parent = nullptr;    // the owning Query (not counted)
  ISupports* fields = nullptr;    // the FieldArray's language object (counted)
  bool autoEdit = true;
  bool autoNullFields = true;
  bool notifyControls = true;
  bool appending = false;
  bool filterApplied = false;
  bool closing = false;
  bool inEngineCallback = false;
  std::u16string indexName;
  int32_t filterOptions = 0, locateOptions = 0, findOptions = 0, linkOptions = 0, masterChild = 0;
  bool navigateMaster = false, navigateByMaster = false;
  std::u16string masterFields, masterExpr;
  std::vector<int> heldCodes;  // at most the last notice held back
  int slot = -1;               // the data-object slot of a language rowset
  std::unique_ptr<IRowsetConditions> conditions;

 protected:
  ~CRowset() override;

 private:
  bool CancelRowChange();
  void LeaveHiddenRow();
  // Answers kIidHandlerAssigned for the language object.
  struct HandlerTold final : IHandlerAssigned {
    CRowset* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    void HandlerAssigned(uint32_t, int) override {
      owner->handlerMaskValid_ = false;
      if (RowsetHandlerAssigned()) RowsetHandlerAssigned()(*owner);
    }
  };
  HandlerTold handlerTold_;
  // Answers kIidRowSetState.
  struct StateAccess final : IRowSetState {
    CRowset* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    ISupports* SaveState() override;
    bool RestoreState(ISupports* state, bool restoreRow) override;
  };
  StateAccess stateAccess_;
  // Answers kIidRowSetLock.
  struct LockAccess final : IRowSetLock {
    CRowset* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int LockState() override;
    bool PendingNotice() override { return owner->changeNotice; }
    void ClearPendingNotice() override { owner->changeNotice = false; }
  };
  LockAccess lockAccess_;
  uint64_t handlerMask_ = 0;
  bool handlerMaskValid_ = false;
  bool NotifyLinkedControlsNow(int code, int a, int b);
  std::vector<ISupports*> notifiees_, secondaryNotifiees_;
  uint32_t notifieeChanges_ = 0;  // counts the changes of the two lists
  CVXERowSet* native_ = nullptr;
  // The master (its language object counted while linked) and the details
  // (not counted: each leaves the list when it goes).
  CRowset* master_ = nullptr;
  std::vector<CRowset*> details_;
  std::vector<std::shared_ptr<RowsetSnapshot>> suspended_;
  std::shared_ptr<RowsetSnapshot> SaveState();
  void RestoreState(RowsetSnapshot& snapshot, bool restoreRow);
  int detailNavigationState_ = 0;
  bool movingMaster_ = false;  // this detail moves its master
  bool movingDetail_ = false;  // this master steps a detail
  bool NextThroughDetails(int32_t count);
  // The details follow a move of their master (after its after-phase) and
  // may veto it first (in its can-phase).
  void SyncDetails(int code, int a, int b);
  bool DetailsAllow(int kind);
};

// The language layer's part of a rowset's teardown (its Field objects
// forget it), registered once at start-up.
using RowsetTeardownHook = void (*)(CRowset& rowset);
RowsetTeardownHook& RowsetTeardown();

}  // namespace vorn::data
