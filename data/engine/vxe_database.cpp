/*
 * Connects database objects to the engine and runs their table work: opening, listing, copying,
 * deleting, password changes and transactions. State shared with other code, such as the handle,
 * driver name and kind, lives in owner_; this class keeps the table list and the stack of open
 * transactions. Open takes the session's connection, a shared one or a new one, and Close releases
 * it unless it is the session's. Engine results go to EngineCheck, whose flag decides whether a
 * failure is raised.
 */
#include "data/engine/vxe_database.h"

#include <cstdio>
#include <cstring>

#include "vxe/cantrix_table.h"
#include "vxe/dbf_table.h"
#include "vxe/restructure.h"
#include "vxe/secure_crypto.h"

#include "data/engine/connection_registry.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_settings.h"
#include "engine/builtins/settings_store.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/table_backups.h"
#include "data/workarea/engine_prompts.h"
#include "data/workarea/session_security.h"
#include "engine/interp/errors.h"
#include "platform/file_resolution.h"

namespace vorn::data {

namespace {

std::u16string TypeOfTableType(int tableType) { return tableType == 2 ? u"CANTRIX" : u"TAZRA"; }

bool IsLockConflict(Result r) { return r == 10025 || r == 10241 || r == 10243 || r == 10245 || r == 11058; }

// The log-in the open-database dialog tries: a connection opened with the
// typed user name and password, kept for the open that asked.
struct EngineLogin : DatabaseLogin {
  DatabaseHandle handle = 0;
  // Open picks up the connection from handle after the dialog has closed. The parameters carry the
  // typed password, so their text is overwritten before the vector is released.
  int LogIn(std::u16string_view name, std::u16string_view login) override {
    vxe::OpenParams params = LoginParameters(login);
    const Result r = EngineOpenDatabase(name, params, handle);
    for (auto& p : params) p.second.assign(p.second.size(), '\0');
    if (r) EngineCheck(r, false);
    return static_cast<int>(r);
  }
  std::u16string ErrorText(int) override { return EngineErrorText(); }
};

}  // namespace

// Existence and answer are decided apart: 10243 gives exists true and kTableLocked, 8961 gives
// exists false and kTableBadName. A result with high byte 0x2C (11264 to 11519) counts as a
// missing table. A result named in neither switch and outside that range, 0 among them, counts as
// existing and answers kTableOpens.
int CanOpenAnswerOf(Result result, bool& exists) {
  switch (result) {
    case 8715: case 8961: case 9217: case 9986: case 9987: case 10024: case 10039: case 10041: case 11011:
      exists = false;
      break;
    default: exists = (result >> 8) != 0x2C;
  }
  int answer = exists ? kTableOpens : kTableMissing;
  switch (result) {
    case 8961: case 9217: case 9987: case 10039: case 10041: answer = kTableBadName; break;
    case 10243: case 10245: case 11023: answer = kTableLocked; break;
    default: break;
  }
  return answer;
}

// Splits at the first slash only: ann/a/b gives user ann and password a/b. Without a slash no
// PASSWORD entry is made, while ann/ makes an empty one.
vxe::OpenParams LoginParameters(std::u16string_view login) {
  vxe::OpenParams params;
  const size_t slash = login.find(u'/');
  params.emplace_back("USER NAME", WideToCurrent(login.substr(0, slash)));
  if (slash != std::u16string_view::npos) params.emplace_back("PASSWORD", WideToCurrent(login.substr(slash + 1)));
  return params;
}

CVXEDatabase::~CVXEDatabase() { CloseTableList(); }

ISupports* CVXEDatabase::QueryInterface(int id) {
  switch (id) {
    case kIidDatabaseObject: return static_cast<CSupports*>(this);
    default: return nullptr;
  }
}

// Remembers the log-in only after the engine accepted it, and wipes the parameters before checking
// the result. owner_->handle is replaced only on success, so a failed attempt leaves an earlier
// one in place.
Result CVXEDatabase::OpenWithLogin(std::u16string_view name, std::u16string_view login) {
  vxe::OpenParams params;
  if (!login.empty()) params = LoginParameters(login);
  DatabaseHandle handle = 0;
  const Result r = EngineOpenDatabase(name, params, handle);
  if (r == 0 && !login.empty() && owner_->rememberLogin) AddDatabaseInfoRef(name, login);
  for (auto& p : params) p.second.assign(p.second.size(), '\0');
  EngineCheck(r, false);
  if (r == 0) owner_->handle = handle;
  return r;
}

// The session's own database and a database without a name use the
// session's connection to its folder; it stays when they close.
bool CVXEDatabase::UsesSessionConnection() const { return owner_->sessionDatabase || owner_->databaseName.empty(); }

Result CVXEDatabase::Open() {
  isAccessDriver_ = false;
  CDbSession* session = owner_->session;
  if (!session) RaiseError(383);
  Result result = 0;
  DatabaseHandle handle = 0;
  bool sharedHere = false;
  vxe::DatabaseDescRecord desc;
  const bool sessionConnection = UsesSessionConnection();
  if (sessionConnection) {
    vxe::SetCurrentSession(session->handle);
    result = EngineDatabaseHandleOf(u"", handle);
    desc.type = "STANDARD";
  } else {
    result = EngineDatabaseDescription(owner_->databaseName, desc);
    // An alias the configuration does not know connects nothing: the open
    // fails as a refused connection does.
    if (result == 8712) {
      EngineCheck(result, false);
      return 1;
    }
    EngineCheck(result, true);
    vxe::SetCurrentSession(session->handle);
    // A connection of the same name in the same session is shared.
    if (owner_->share == 1)
      if (const uint32_t shared = FindSharedConnection(owner_->databaseName, 0, session->handle, 1)) {
        handle = shared;
        sharedHere = true;
      }
  }
  if (!sessionConnection && !sharedHere) {
    vxe::OpenParams params;
    bool loggedIn = false;
    std::u16string login = owner_->loginString;
    if (login.empty()) {
      owner_->path = CurrentToWide(desc.path);
      vxe::DriverDescRecord driver;
      const bool needsLogin = vxe::DriverDesc(desc.type, driver) == 0 && driver.category != 0;
      if (needsLogin) {
        if (const std::u16string* remembered = FindDatabaseInfo(owner_->databaseName)) login = *remembered;
        // Without a remembered log-in the open-database dialog asks; its OK
        // has connected with what the user typed.
        if (login.empty()) {
          EngineLogin asked;
          // A dialog that answers false ends the open with 1. Otherwise result is still 0 from the
          // description above, so the code below goes on with asked.handle and does not open a
          // second connection.
          if (!EnginePrompts().ShowOpenDatabaseDialog(owner_->databaseName, login, &asked, nullptr)) return 1;
          handle = asked.handle;
          loggedIn = true;
        }
      }
    }
    if (!login.empty()) params = LoginParameters(login);
    if (!loggedIn) result = EngineOpenDatabase(owner_->databaseName, params, handle);
    if (result == 0 && !login.empty() && owner_->rememberLogin) AddDatabaseInfoRef(owner_->databaseName, login);
    // Overwrites the password in both places, also when the open failed. AddDatabaseInfoRef still
    // needs login, so this comes after it.
    for (auto& p : params) p.second.assign(p.second.size(), '\0');
    login.assign(login.size(), u'\0');
  }
  if (result) return result;
  // Stored before DefaultDriver runs below, because that works on owner_->handle. A failed open
  // returns earlier and leaves the old handle.
  owner_->handle = handle;
  if (!sessionConnection && !sharedHere) RegisterConnectionInfo(owner_->databaseName, handle, 0, session->handle, 1);
  std::string driverName;
  if (vxe::DatabaseLanguageDriver(handle, driverName) == 0 && !driverName.empty()) owner_->locale.Open(driverName);
  owner_->driverName = CurrentToWide(desc.type);
  vxe::PropValue type;
  if (vxe::GetDatabaseProp(handle, vxe::kDatabaseDriverType, type) == 0)
    if (const std::string* text = std::get_if<std::string>(&type)) {
      owner_->kind = DatabaseKindOfDriver(CurrentToWide(*text));
      isAccessDriver_ = EqualsNoCase(*text, "MSACCESS");
    }
  if (owner_->IsLocal()) {
    // The database's own default driver counts if it has one; otherwise the program's default
    // table type is written to the database and read back. Anything but CANTRIX gives code 1.
    std::u16string driver = DefaultDriver(u"", false);
    if (driver.empty()) driver = DefaultDriver(DefaultTableType(), true);
    owner_->defaultTableTypeCode = EqualsNoCase(driver, u"CANTRIX") ? 2 : 1;
    owner_->serverLevel = 4;
  }
  vxe::SetDatabaseProp(handle, vxe::kDatabaseOpenFlag, vxe::PropValue{int64_t{1}});
  owner_->sqlFeatures = false;
  // The desktop's SQL trace setting traces the session's statements.
  if (::vorn::GetDatabaseSqlTrace())
    if (CVXE* engine = VxeEngine()) engine->SqlTrace(session->handle, true);
  return 0;
}

void CVXEDatabase::Close() {
  owner_->locale.Close();
  CloseTableList();
  // The connection closes with the last database that uses it.
  if (owner_->handle && !UsesSessionConnection()) ReleaseConnection(owner_->handle);
  owner_->handle = 0;
}

void CVXEDatabase::CloseTableList() {
  if (tableList_) vxe::ListClose(tableList_);
  tableList_ = 0;
}

// Finds out by really opening the table and closing the cursor again. Flag 0x08 asks for read-only
// and 0x04 for exclusive, which 0x80 cancels: 0x04 opens exclusively, 0x84 does not. With raise
// set, a bad name or a lock is raised, while a missing table is only answered.
int CVXEDatabase::CanOpenTable(std::u16string_view name, uint32_t flags, bool raise, bool& exists) {
  CVXE* engine = VxeEngine();
  CursorHandle cursor = 0;
  const bool readOnly = (flags & 0x08) != 0;
  const bool exclusive = (flags & 0x04) && !(flags & 0x80);
  const Result r = engine ? engine->OpenEngineTable(*owner_, cursor, name, u"", readOnly, exclusive,
                                                    owner_->IsLocal(), true)
                          : vxe::kNotStarted;
  if (cursor) vxe::CloseCursor(cursor);
  const int answer = CanOpenAnswerOf(r, exists);
  if (r) EngineCheck(r, false);
  if (raise && (answer == kTableBadName || answer == kTableLocked)) RaiseLastMessageError();
  return answer;
}

// The property is read back even after a write, so the answer is what the engine now holds. A
// failed read or a value that is not text gives an empty string, and longer names are cut to 31
// characters.
std::u16string CVXEDatabase::DefaultDriver(std::u16string_view value, bool set) {
  if (set) vxe::SetDatabaseProp(owner_->handle, vxe::kDatabaseDefaultDriver, vxe::PropValue{WideToCurrent(value)});
  vxe::PropValue driver;
  if (vxe::GetDatabaseProp(owner_->handle, vxe::kDatabaseDefaultDriver, driver)) return {};
  const std::string* text = std::get_if<std::string>(&driver);
  return text ? CurrentToWide(text->substr(0, 31)) : std::u16string();
}

bool CVXEDatabase::ValidateName(std::u16string_view name, int kind, std::u16string& legal, bool raise) {
  const Result r = EngineValidateName(name, owner_->driverName.empty() ? u"TAZRA" : owner_->driverName, kind, legal);
  if (r) EngineCheck(r, raise);
  return r == 0;
}

// Transactions nest as a stack in transactions_, and depth_ grows only when the engine began one.
// Isolation 1, 2 and 3 become engine levels 0, 1 and 2; 0 takes the database's default, or level 0
// when that cannot be read; other values raise 192.
Result CVXEDatabase::StartTransaction(int isolation, bool raise) {
  if (depth_ >= kMaxTransactions) return 0;
  uint16_t level = 0;
  switch (isolation) {
    case 0: {
      // The database's own default level.
      vxe::PropValue value;
      if (vxe::GetDatabaseProp(owner_->handle, vxe::kDatabaseDefaultIsolation, value) == 0) {
        if (const int64_t* n = std::get_if<int64_t>(&value)) level = static_cast<uint16_t>(*n);
      }
      break;
    }
    case 1: case 2: case 3: level = static_cast<uint16_t>(isolation - 1); break;
    default: RaiseError(192);
  }
  vxe::TransactionHandle t = 0;
  const Result r = vxe::BeginTransaction(owner_->handle, level, t);
  if (r == 0) transactions_[depth_++] = t;
  else EngineCheck(r, raise);
  return r;
}

// Ends the innermost transaction. depth_ drops only on success, so after a failure the same
// transaction is still on top and can be ended again. With none open it answers 4 without raising.
Result CVXEDatabase::EndTransaction(bool commit) {
  if (depth_ == 0) return 4;
  const Result r = vxe::EndTransaction(transactions_[depth_ - 1], commit);
  if (r == 0) --depth_;
  EngineCheck(r, true);
  return r;
}

void CVXEDatabase::DeleteTable(std::u16string_view name, int tableType, bool raise) {
  // The flag is cleared before EngineCheck, which may throw; checked the other way round, a
  // failure would leave it set.
  Engine().tableOpenInProgress[0] = true;
  const Result r = EngineDeleteTable(owner_->handle, name, TypeOfTableType(tableType));
  Engine().tableOpenInProgress[0] = false;
  EngineCheck(r, raise);
}

void CVXEDatabase::CopyTable(std::u16string_view source, std::u16string_view target, int tableType,
                             bool overwrite) {
  const std::u16string type = TypeOfTableType(tableType);
  int retries = owner_->session ? owner_->session->lockRetryCount : 0;
  Result r = 0;
  for (;;) {
    r = EngineCopyTable(owner_->handle, source, type, target, false);
    // The count is of extra tries: a lockRetryCount of 2 allows three copies in all.
    if (IsLockConflict(r) && retries-- > 0) continue;
    // With overwrite, these two results delete the target and copy once more. The result of that
    // second copy is final, even if it is a lock conflict.
    if ((r == 13057 || r == 13060) && overwrite) {
      EngineDeleteTable(owner_->handle, target, type);
      r = EngineCopyTable(owner_->handle, source, type, target, false);
    }
    break;
  }
  EngineCheck(r, true);
}

void CVXEDatabase::RenameTable(std::u16string_view name, std::u16string_view newName, int tableType) {
  EngineCheck(EngineRenameTable(owner_->handle, name, TypeOfTableType(tableType), newName), true);
}

namespace {

// Whether a table's name is a backup copy's ("Backup of " before it).
bool IsBackupName(std::u16string_view name) {
  // Derived once from MakeBackupFileName instead of being spelled out, so the two cannot drift
  // apart: the name made for X loses its last character, and what remains is the prefix.
  static const std::u16string prefix = [] {
    const std::u16string marked = FileNamePart(MakeBackupFileName(u"/X", std::nullopt));
    return UpperWide(marked.substr(0, marked.size() - 1));
  }();
  return !prefix.empty() && UpperWide(name).starts_with(prefix);
}

}  // namespace

bool CVXEDatabase::TableSecurity(std::u16string_view name, TableSecurityInfo& info) {
  info = {};
  if (!owner_->handle) RaiseError(241);
  std::string path;
  bool exists = false, cantrix = false;
  if (vxe::ResolveTableName(owner_->handle, WideToCurrent(name), "CANTRIX", path, exists, &cantrix) != 0 || !exists ||
      !cantrix)
    return false;
  // The header's password word (offset 0x25): 0 for a table without one.
  uint8_t word[4] = {};
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    if (std::fseek(file, 0x25, SEEK_SET) != 0 || std::fread(word, 1, 4, file) != 4) std::memset(word, 0, 4);
    std::fclose(file);
  }
  info.hasPassword = (word[0] | word[1] | word[2] | word[3]) != 0 ? 1 : 0;
  CursorHandle cursor = 0;
  // The open itself is the test of access: opened and mayChange are set only if it succeeds. The
  // function answers true even when it does not; false is kept for a table that is missing, cannot
  // be resolved or is not CANTRIX.
  const Result r = OpenAskingTablePassword(name, owner_->session ? owner_->session->handle : 0, [&] {
    return EngineOpenTable(owner_->handle, CurrentToWide(path), u"CANTRIX", true, false, cursor);
  });
  if (r == 0) {
    vxe::CloseCursor(cursor);
    info.opened = info.mayChange = 1;
  }
  return true;
}

void CVXEDatabase::SetTablePassword(std::u16string_view name, std::u16string_view password) {
  if (!owner_->handle) RaiseError(241);
  std::string path;
  bool exists = false, cantrix = false;
  EngineCheck(vxe::ResolveTableName(owner_->handle, WideToCurrent(name), "CANTRIX", path, exists, &cantrix), true);
  vxe::RestructureDesc d;
  d.name = path;
  d.password = WideToCurrent(password);
  vxe::RestructuredFiles made;
  // The password is set by rebuilding the table into new files, which then take its place. If the
  // swap fails, the rebuilt table is deleted; after any failure EngineCheck raises, so the backup
  // deletion at the end is not reached.
  Result r = vxe::RestructureTable(owner_->handle, d, made);
  vxe::WipeText(*d.password);
  if (r == 0) {
    r = SwapInRebuiltCantrix(path, made);
    if (r != 0) vxe::DeleteCantrixTable(made.table);
  }
  EngineCheck(r, true);
  // The old family went to its backup: with the old password (or none) it
  // would keep the data readable as it was.
  vxe::DeleteCantrixTable(WideToCurrent(MakeBackupFileName(CurrentToWide(path), {})));
}

// Rewinds the kept list only for the same flags and a database that is neither local nor MSACCESS;
// otherwise the list is opened anew. The two progress flags are cleared before EngineCheck can
// throw.
bool CVXEDatabase::FirstTable(uint32_t flags, std::u16string& name) {
  if (!owner_->handle) RaiseError(241);
  if (tableList_ && tableListFlags_ == flags && !owner_->IsLocal() && !isAccessDriver_) {
    vxe::ListRewind(tableList_);
  } else {
    CloseTableList();
    EngineFlags& engine = Engine();
    engine.tableOpenInProgress[0] = engine.tableOpenInProgress[1] = true;
    const Result r = vxe::OpenTableList(owner_->handle, "*", (flags & 0x02) != 0, tableList_);
    engine.tableOpenInProgress[0] = engine.tableOpenInProgress[1] = false;
    EngineCheck(r, true);
    tableListFlags_ = flags;
  }
  return NextTable(name);
}

// The conversion writes into name, so name can hold a skipped backup's name when the answer is
// false. An entry ORDERS with folder SALES comes out as SALES/ORDERS.
bool CVXEDatabase::NextTable(std::u16string& name) {
  vxe::TableListEntry entry;
  while (tableList_ && vxe::ListRead(tableList_, entry) == 0) {
    std::u16string table = EngineToWideForDatabase(owner_->handle, entry.name, name) == 0 ? name : u"";
    // Backup copies of local tables stay out of the list: those of the
    // short name (.DBK) and those named with the backup prefix.
    if (owner_->IsLocal() && (UpperWide(table).ends_with(u".DBK") || IsBackupName(table))) continue;
    if (!entry.folder.empty()) table = CurrentToWide(entry.folder) + u"/" + table;
    name = table;
    return true;
  }
  return false;
}

// An unknown kind gives an empty list, not an error. Listing tables goes through FirstTable, so it
// disturbs a walk with NextTable that is already under way.
std::vector<std::u16string> CVXEDatabase::GetSchema(std::u16string_view kind) {
  std::vector<std::u16string> names;
  if (EqualsNoCase(kind, u"tables")) {
    std::u16string name;
    for (bool more = FirstTable(0, name); more; more = NextTable(name)) names.push_back(name);
  } else if (EqualsNoCase(kind, u"procedures")) {
    names = ProcedureNames();
  } else if (EqualsNoCase(kind, u"databases")) {
    if (CVXE* engine = VxeEngine()) engine->GetDatabaseNames(names);
  }
  return names;
}

std::vector<std::u16string> CVXEDatabase::TableTypes() {
  if (owner_->IsLocal()) return {u"TAZRA", u"CANTRIX", u"FOXPRO"};
  return {owner_->driverName};
}

std::vector<std::u16string> CVXEDatabase::ProcedureNames() {
  // Local databases have no stored procedures: the engine's list is empty.
  std::vector<std::u16string> names;
  vxe::ListHandle list = 0;
  if (vxe::OpenEmptyList(list) == 0) vxe::ListClose(list);
  return names;
}

}  // namespace vorn::data
