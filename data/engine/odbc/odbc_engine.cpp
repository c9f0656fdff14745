/*
 * Loads an ODBC driver manager at run time and offers its data sources, connections, catalog
 * answers and scrollable result sets to the data layer. One CODBC, held by TheEngine, owns the
 * environment handle and the table of library entries; each CODBCDatabase keeps a counted
 * reference to it and allocates its connection and statements through it. Calls usually pass
 * through CODBC::Check, which gathers the driver's messages and raises error 239 or leaves it in
 * Errors(). The engine must be started before a connection is opened, and a connection opened
 * before its tables, keys or statements are asked for. Catalog readers bind text columns, then
 * fetch row by row.
 */
#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/odbc/odbc_query.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "data/engine/data_settings.h"
#include "data/engine/engine_text.h"
#include "engine/interp/errors.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn::data {

namespace {

// entry | name in the library
constexpr const char* kEntryNames[kOdbcEntryCount] = {
    "SQLAllocHandle",       // kAllocHandle
    "SQLFreeHandle",        // kFreeHandle
    "SQLSetConnectAttr",    // kSetConnectAttr
    "SQLSetEnvAttr",        // kSetEnvAttr
    "SQLSetStmtAttr",       // kSetStmtAttr
    "SQLDataSources",       // kDataSources
    "SQLGetDescField",      // kGetDescField
    "SQLGetDescRec",        // kGetDescRec
    "SQLGetDiagRec",        // kGetDiagRec
    "SQLSetDescField",      // kSetDescField
    "SQLSetDescRec",        // kSetDescRec
    "SQLConnectA",          // kConnect
    "SQLDisconnect",        // kDisconnect
    "SQLPrepare",           // kPrepare
    "SQLTables",            // kTables
    "SQLEndTran",           // kEndTran
    "SQLGetInfo",           // kGetInfo
    "SQLProcedureColumns",  // kProcedureColumns
    "SQLProcedures",        // kProcedures
    "SQLBindParameter",     // kBindParameter
    "SQLBindCol",           // kBindCol
    "SQLFetch",             // kFetch
    "SQLFetchScroll",       // kFetchScroll
    "SQLExecute",           // kExecute
    "SQLExecDirect",        // kExecDirect
    "SQLNumResultCols",     // kNumResultCols
    "SQLDescribeCol",       // kDescribeCol
    "SQLColAttribute",      // kColAttribute
    "SQLGetTypeInfo",       // kGetTypeInfo
    "SQLRowCount",          // kRowCount (the answers written back)
    "SQLPrimaryKeys",       // kPrimaryKeys
    "SQLForeignKeys",       // kForeignKeys (the integrity rules of a data source)
    "SQLStatistics",        // kStatistics (a table's indexes)
    "SQLColumns",           // kColumns (a table's required columns and defaults)
};

using AllocHandleFn = SqlReturn (*)(int16_t, SqlHandle, SqlHandle*);
using FreeHandleFn = SqlReturn (*)(int16_t, SqlHandle);
using SetAttrFn = SqlReturn (*)(SqlHandle, int32_t, void*, int32_t);
using DataSourcesFn = SqlReturn (*)(SqlHandle, uint16_t, char*, int16_t, int16_t*, char*, int16_t, int16_t*);
using GetDiagRecFn = SqlReturn (*)(int16_t, SqlHandle, int16_t, char*, int32_t*, char*, int16_t, int16_t*);
using ConnectFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t);
using HandleFn = SqlReturn (*)(SqlHandle);
using TextFn = SqlReturn (*)(SqlHandle, const char*, int32_t);
using TablesFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t,
                               const char*, int16_t);
using ProceduresFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t);
using BindColFn = SqlReturn (*)(SqlHandle, uint16_t, int16_t, void*, SqlLen, SqlLen*);
using FetchScrollFn = SqlReturn (*)(SqlHandle, int16_t, SqlLen);
using GetInfoFn = SqlReturn (*)(SqlHandle, uint16_t, void*, int16_t, int16_t*);
using EndTranFn = SqlReturn (*)(int16_t, SqlHandle, int16_t);
using NumResultColsFn = SqlReturn (*)(SqlHandle, int16_t*);
using DescribeColFn = SqlReturn (*)(SqlHandle, uint16_t, char*, int16_t, int16_t*, int16_t*, uint64_t*, int16_t*,
                                    int16_t*);
using ColAttributeFn = SqlReturn (*)(SqlHandle, uint16_t, uint16_t, void*, int16_t, int16_t*, SqlLen*);

constexpr int16_t kCharType = 1;          // SQL_C_CHAR
constexpr int32_t kAttrOdbcVersion = 200; // SQL_ATTR_ODBC_VERSION
constexpr int32_t kAttrAutocommit = 102;  // SQL_ATTR_AUTOCOMMIT
constexpr int16_t kNts = -3;              // a zero-terminated text

// Returns a reference to the pointer, so that CreateOdbcEngine and DestroyOdbcEngine can assign
// through it; it is null before the first creation and after destruction.
CODBC*& TheEngine() {
  static CODBC* engine = nullptr;
  return engine;
}

// The bytes are read as UTF-8 up to the first zero, the reverse of WideToOdbc.
std::u16string FromAnsi(const char* text) { return OdbcToWide(text); }

// Folds only a to z: "ROWSET" equals "Rowset", while accented letters must match exactly. This is
// enough for the fixed ASCII keywords it is used with.
bool EqualsNoCaseAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// A statement that frees itself.
class Statement {
 public:
  // AllocHandle raises when the driver refuses, so a Statement that finished construction got its
  // handle without an error.
  Statement(CODBC& engine, SqlHandle connection) : engine_(engine), handle_(engine.AllocHandle(kHandleStmt, connection)) {}
  ~Statement() {
    // The result is not checked, because Check could raise and an exception must not leave a
    // destructor, least of all while another error is unwinding through it.
    if (handle_ && engine_.Has(kFreeHandle)) engine_.Entry<FreeHandleFn>(kFreeHandle)(kHandleStmt, handle_);
  }
  SqlHandle Handle() const { return handle_; }

 private:
  CODBC& engine_;
  SqlHandle handle_;
};

// Character columns bound for a walk of a list answer.
struct BoundColumns {
  std::vector<std::vector<char>> buffers;
  // The driver writes each value's length here at every fetch: negative for a null, 0 for an empty
  // text.
  std::vector<SqlLen> lengths;
  // Binds result columns from 1 upward without gaps, so a caller must give a size for every column
  // before the one it wants, even those it never reads. The sizes count the terminating zero.
  BoundColumns(CODBC& engine, SqlHandle statement, std::initializer_list<int> sizes) {
    buffers.reserve(sizes.size());
    // Sized in full before the first bind: the driver keeps the addresses of these elements and
    // writes to them on later fetches, so the vector must not grow afterwards. For the same reason
    // the object has to live as long as the walk.
    lengths.assign(sizes.size(), 0);
    uint16_t column = 0;
    for (int size : sizes) {
      buffers.emplace_back(static_cast<size_t>(size), '\0');
      ++column;
      engine.Check(engine.Entry<BindColFn>(kBindCol)(statement, column, kCharType, buffers.back().data(), size,
                                                     &lengths[column - 1]),
                   kHandleStmt, statement, true);
    }
  }
  // The index is 0-based while ODBC counts columns from 1, so Text(2) reads column 3. A null and
  // an empty value both give an empty text; callers that must tell a null apart test lengths
  // themselves.
  std::u16string Text(size_t i) const {
    return lengths[i] > 0 ? FromAnsi(buffers[i].data()) : std::u16string();
  }
};

}  // namespace

std::string WideToOdbc(std::u16string_view wide) { return Utf16ToUtf8(wide); }
std::u16string OdbcToWide(std::string_view narrow) { return Utf8ToUtf16(narrow); }

// ---- the engine ----

CODBC::CODBC() = default;

// Reports a call to an entry the library does not have as error 239, with the entry's name as its
// argument. Widening byte by byte is enough because the names are plain ASCII.
void CODBC::MissingEntry(OdbcEntry e) const {
  const std::string_view name(kEntryNames[e]);
  ThrowRuntimeError(239, std::u16string(name.begin(), name.end()));
}
CODBC::~CODBC() { Stop(); }

// Answers with the object itself and does not raise the reference count here.
ISupports* CODBC::QueryInterface(int id) {
  // IDatabaseEngine, IDatabaseNames, IDatabaseObject.
  return id == 125 || id == 224 || id == 223 ? this : nullptr;
}

// Does nothing once a library is loaded. A library that fails to load leaves module_ null, so a
// later Start may try again; started_ becomes true only when an environment handle exists.
void CODBC::Start(std::u16string_view library) {
  if (module_) return;
  // LoadLibraryW needs a zero-terminated name, which a string view does not promise.
  const std::u16string name(library);
  HMODULE module = LoadLibraryW(name.c_str());
  if (!module) return;
  module_ = module;
  // The entry's number is also its index in kEntryNames, so that table and the OdbcEntry
  // enumeration must keep the same order. A name the library does not export leaves a null entry.
  for (int e = 0; e < kOdbcEntryCount; ++e)
    entries_[e] = reinterpret_cast<void*>(GetProcAddress(module, kEntryNames[e]));
  if (!Has(kAllocHandle)) return;
  SqlHandle environment = nullptr;
  if (Entry<AllocHandleFn>(kAllocHandle)(kHandleEnv, nullptr, &environment) != kSqlSuccess) return;
  environment_ = environment;
  started_ = true;
  // ODBC 2 behaviour, as the statements here expect.
  if (Has(kSetEnvAttr))
    Entry<SetAttrFn>(kSetEnvAttr)(environment_, kAttrOdbcVersion, reinterpret_cast<void*>(intptr_t{2}), -6);
}

// Frees the environment while the entry table is still filled, since the call goes through that
// table; clearing it first would lose the handle. ODBC requires the connections to be freed before
// their environment. A second call returns at once.
void CODBC::Stop() {
  if (!module_) return;
  if (started_ && environment_ && Has(kFreeHandle)) Entry<FreeHandleFn>(kFreeHandle)(kHandleEnv, environment_);
  environment_ = nullptr;
  started_ = false;
  // The driver manager stays loaded: it keeps what it read of its
  // configuration for the life of the process and is not made to be taken
  // out of it while that is held (its memory would be lost with it).
  module_ = nullptr;
  std::memset(entries_, 0, sizeof entries_);
}

// Returns true even when the engine did not start or the library cannot list sources; the list is
// then empty. Names from an earlier call are dropped.
bool CODBC::GetDatabaseNames(std::vector<std::u16string>& names) {
  names.clear();
  if (!started_ || !Has(kDataSources)) return true;
  auto walk = Entry<DataSourcesFn>(kDataSources);
  char name[256], description[256];
  int16_t nameLength = 0, descriptionLength = 0;
  // Direction 2 asks for the first source and 1 for the next, so the first turn restarts the list
  // and later turns move on through it.
  for (uint16_t direction = 2;; direction = 1) {
    // A name that does not fit reports success with information: the walk ends.
    if (walk(environment_, direction, name, sizeof name, &nameLength, description, sizeof description,
             &descriptionLength) != kSqlSuccess)
      break;
    names.push_back(FromAnsi(name));
  }
  return true;
}

// The kind is matched without regard to ASCII case; an unknown kind gives null. Database and
// Rowset objects are tied to this engine, a Query is made without it.
ISupports* CODBC::CreateObject(std::u16string_view kind) {
  if (EqualsNoCaseAscii(kind, u"Database")) return static_cast<CSupports*>(new CODBCDatabase(*this));
  if (EqualsNoCaseAscii(kind, u"Rowset")) return static_cast<CSupports*>(new CODBCRowSet(*this));
  if (EqualsNoCaseAscii(kind, u"Query")) return static_cast<CSupports*>(new CODBCQuery());
  return nullptr;
}

void CODBC::CloseDatabase(SqlHandle connection) {
  Check(Entry<HandleFn>(kDisconnect)(connection), kHandleDbc, connection, true);
}

// Passes success and success with information through. Anything else counts as a failure,
// kSqlNoData included, which is why the fetch loops compare their results themselves. With raise
// false the error stays in Errors() for the caller and the result is returned.
SqlReturn CODBC::Check(SqlReturn result, int16_t handleType, SqlHandle handle, bool raise) {
  if (result == kSqlSuccess || result == kSqlSuccessWithInfo) return result;
  std::u16string text;
  if (Has(kGetDiagRec) && handle) {
    auto diag = Entry<GetDiagRecFn>(kGetDiagRec);
    // Diagnostic records count from 1 and there may be several for one call; their messages are
    // joined without a separator. A message cut to the buffer comes back as success with
    // information and is still taken.
    for (int16_t record = 1;; ++record) {
      char state[8] = {};
      char message[512] = {};
      int32_t native = 0;
      int16_t length = 0;
      const SqlReturn r = diag(handleType, handle, record, state, &native, message, sizeof message, &length);
      if (r != kSqlSuccess && r != kSqlSuccessWithInfo) break;
      if (length > 0) text += FromAnsi(message);
    }
  }
  Errors().current = 239;
  Errors().sharedArgument = text;
  if (raise) {
    // Cleared first so that error 239 is not left pending here as well as being raised.
    Errors().current = 0;
    RaiseErrorArg(239, text);
  }
  return result;
}

// A connection asked for without an input handle is made under the engine's own environment; a
// statement needs its connection as input.
SqlHandle CODBC::AllocHandle(int16_t type, SqlHandle input) {
  if (!input && type == kHandleDbc) input = environment_;
  SqlHandle out = nullptr;
  if (!Has(kAllocHandle)) RaiseErrorArg(239, u"SQLAllocHandle");
  // A failed allocation leaves no new handle to ask, so diagnostics are read from the parent: the
  // environment for a connection, the connection for a statement.
  Check(Entry<AllocHandleFn>(kAllocHandle)(type, input, &out), type == kHandleDbc ? kHandleEnv : kHandleDbc, input,
        true);
  return out;
}

// A null handle is accepted and ignored. If the driver refuses, the handle is still valid, so its
// own diagnostics can be read.
void CODBC::FreeHandle(int16_t type, SqlHandle handle) {
  if (!handle || !Has(kFreeHandle)) return;
  Check(Entry<FreeHandleFn>(kFreeHandle)(type, handle), type, handle, true);
}

CODBC* OdbcEngine() { return TheEngine(); }

// Keeps an existing engine as it is, even when start is true. With start false the new engine has
// no library loaded until Start is called on it.
void CreateOdbcEngine(bool start, std::u16string_view library) {
  if (TheEngine()) return;
  TheEngine() = new CODBC();
  if (start) TheEngine()->Start(library);
}

void DestroyOdbcEngine() {
  CODBC* engine = TheEngine();
  if (!engine) return;
  // Cleared first, so that OdbcEngine() no longer hands out an engine that is being shut down.
  TheEngine() = nullptr;
  // Called explicitly because open CODBCDatabase objects hold references: Release alone might not
  // run the destructor that would stop it.
  engine->Stop();
  engine->Release();
}

// ---- a connection ----

CODBCDatabase::CODBCDatabase(CODBC& engine) : engine_(engine) { engine_.AddRef(); }

CODBCDatabase::~CODBCDatabase() {
  try {
    Close();
  } catch (const RuntimeError&) {
    // A disconnect that fails while the object goes leaves nothing to report to.
  }
  // Given up last, since Close still makes its calls through the engine.
  engine_.Release();
}

// Splits at the first slash only, so a password may contain slashes: "ann/a/b" gives "ann" and
// "a/b". Without a slash the whole text is the user and the password is empty.
void SplitLogin(std::u16string_view login, std::u16string& user, std::u16string& password) {
  const size_t slash = login.find(u'/');
  user = std::u16string(login.substr(0, slash));
  password = slash == std::u16string_view::npos ? std::u16string() : std::u16string(login.substr(slash + 1));
}

void CODBCDatabase::Open(std::u16string_view dataSource, std::u16string_view login) {
  // A handle left from a failed attempt is used again. Close frees it even if no connection was
  // ever made, because it tests the handle apart from connected_.
  if (!connection_) connection_ = engine_.AllocHandle(kHandleDbc, nullptr);
  std::u16string user, password;
  SplitLogin(login, user, password);
  const std::string source = WideToOdbc(dataSource), u = WideToOdbc(user), p = WideToOdbc(password);
  engine_.Check(engine_.Entry<ConnectFn>(kConnect)(connection_, source.c_str(), kNts, u.c_str(), kNts, p.c_str(), kNts),
                kHandleDbc, connection_, true);
  connected_ = true;
}

// Unlike Open, reports a refused connection by returning 239, with the driver's text left in
// Errors(); 0 means connected. A failure to allocate the handle is still raised.
int CODBCDatabase::OpenWithLogin(std::u16string_view dataSource, std::u16string_view login) {
  if (!connection_) connection_ = engine_.AllocHandle(kHandleDbc, nullptr);
  std::u16string user, password;
  SplitLogin(login, user, password);
  const std::string source = WideToOdbc(dataSource), u = WideToOdbc(user), p = WideToOdbc(password);
  const SqlReturn r = engine_.Check(
      engine_.Entry<ConnectFn>(kConnect)(connection_, source.data(), static_cast<int16_t>(source.size()), u.data(),
                                         static_cast<int16_t>(u.size()), p.data(), static_cast<int16_t>(p.size())),
      kHandleDbc, connection_, false);
  if (r != kSqlSuccess && r != kSqlSuccessWithInfo) return 239;
  connected_ = true;
  return 0;
}

void CODBCDatabase::Close() {
  // A transaction still open is taken back: closing never makes permanent
  // what was not committed, and a driver refuses to disconnect while one
  // is open.
  if (holdsTransaction_ && connection_) {
    // The flags here are cleared before the calls they guard, so a call that raises is not
    // repeated when Close runs again, for instance from the destructor.
    holdsTransaction_ = false;
    if (engine_.Has(kEndTran)) engine_.Entry<EndTranFn>(kEndTran)(kHandleDbc, connection_, 1);
    // A driver that refuses the switch back must not keep the connection
    // open: the disconnect below runs whatever it answers.
    if (engine_.Has(kSetConnectAttr)) SetAutocommit(true, false);
  }
  if (connected_) {
    // If the disconnect raises, connection_ is still set, and the next Close skips the disconnect
    // and goes straight to freeing the handle.
    connected_ = false;
    engine_.CloseDatabase(connection_);
  }
  if (connection_) {
    // ODBC allows a connection handle to be freed only after the disconnect. The member is emptied
    // before the call, so the handle cannot be freed twice.
    SqlHandle connection = connection_;
    connection_ = nullptr;
    engine_.FreeHandle(kHandleDbc, connection);
  }
}

std::vector<std::u16string> CODBCDatabase::TableNames() {
  if (!connection_) RaiseError(241);
  std::string types = "TABLE";
  // The setting counts as on if it holds any character other than 0 or a space: "1" and "10" turn
  // system tables on, while an empty text, "0" and " 00 " do not.
  if (DataSetting(u"Desktop", u"ShowSystemTables").find_first_not_of(u"0 ") != std::u16string::npos)
    types += ", SYSTEM TABLE";
  Statement statement(engine_, connection_);
  engine_.Check(engine_.Entry<TablesFn>(kTables)(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0,
                                                 types.c_str(), kNts),
                kHandleStmt, statement.Handle(), true);
  BoundColumns columns(engine_, statement.Handle(), {100, 100, 100});
  std::vector<std::u16string> names;
  while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) != kSqlNoData) {
    if (columns.lengths[2] > 0) names.push_back(columns.Text(2));
    if (names.size() > 100000) break;
  }
  return names;
}

// Returns the key's columns in key order. An empty list can mean no key, no connection, a library
// without the entry or a failed call; the last is not raised.
std::vector<std::u16string> CODBCDatabase::PrimaryKeyColumns(std::u16string_view table) {
  std::vector<std::u16string> names;
  if (!connection_ || !engine_.Has(kPrimaryKeys)) return names;
  std::string bare = WideToOdbc(table);
  // Catalog calls take the bare name, so one pair of enclosing quotes is removed: "order items" in
  // quotes becomes order items without them. The size test keeps a lone quote from being taken for
  // a pair.
  if (bare.size() >= 2 && bare.front() == '"' && bare.back() == '"') bare = bare.substr(1, bare.size() - 2);
  Statement statement(engine_, connection_);
  using PrimaryKeysFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t);
  if (engine_.Entry<PrimaryKeysFn>(kPrimaryKeys)(statement.Handle(), nullptr, 0, nullptr, 0, bare.c_str(), kNts) !=
      kSqlSuccess)
    return names;
  // Column 4 the column's name, column 5 its place in the key.
  BoundColumns columns(engine_, statement.Handle(), {100, 100, 100, 256, 8});
  std::vector<std::pair<int, std::u16string>> keyed;
  while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) == kSqlSuccess && keyed.size() < 1000)
    if (columns.lengths[3] > 0) keyed.emplace_back(std::atoi(WideToOdbc(columns.Text(4)).c_str()), columns.Text(3));
  // Sorted by the number read from column 5, so place 10 comes after place 2, as it would not when
  // compared as text. Rows (2, line) and (1, order) give order, line.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& k : keyed) names.push_back(std::move(k.second));
  return names;
}

// Reads the driver's whole type list on the first call that has a connection and looks names up in
// it from then on. Returns -1 for a type that is not listed; if a name is listed twice, the first
// entry wins.
int CODBCDatabase::TypeSearchable(std::string_view typeName) {
  if (!typesRead_ && connection_ && engine_.Has(kGetTypeInfo)) {
    // Set before the query, so a driver that refuses it is not asked again; later lookups then
    // answer -1.
    typesRead_ = true;
    Statement statement(engine_, connection_);
    using GetTypeInfoFn = SqlReturn (*)(SqlHandle, int16_t);
    if (engine_.Entry<GetTypeInfoFn>(kGetTypeInfo)(statement.Handle(), 0) == kSqlSuccess) {
      // Column 1 the type's name, column 9 its SEARCHABLE.
      BoundColumns columns(engine_, statement.Handle(), {256, 8, 8, 8, 8, 8, 8, 8, 8});
      while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) == kSqlSuccess && typeSearchable_.size() < 1000) {
        if (columns.lengths[0] <= 0 || columns.lengths[8] <= 0) continue;
        std::string name = WideToOdbc(columns.Text(0));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        typeSearchable_.emplace_back(std::move(name), std::atoi(WideToOdbc(columns.Text(8)).c_str()));
      }
    }
  }
  // The lengths are compared first because typeName is a view without a promised terminator, and
  // so that a mere prefix does not match.
  for (const auto& [name, searchable] : typeSearchable_)
    if (name.size() == typeName.size() && strncasecmp(name.c_str(), typeName.data(), name.size()) == 0) return searchable;
  return -1;
}

// Lists the keys by which this table refers to others: the name is passed in the referring table's
// position and the referred table is left open. A failed call gives an empty list.
std::vector<OdbcForeignKey> CODBCDatabase::ForeignKeys(std::u16string_view table) {
  std::vector<OdbcForeignKey> keys;
  if (!connection_ || !engine_.Has(kForeignKeys)) return keys;
  const std::string child = WideToOdbc(table);
  Statement statement(engine_, connection_);
  using ForeignKeysFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t,
                                      const char*, int16_t, const char*, int16_t, const char*, int16_t);
  if (engine_.Entry<ForeignKeysFn>(kForeignKeys)(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                                 nullptr, 0, child.c_str(), kNts) != kSqlSuccess)
    return keys;
  // 3 the referred table, 4 its column, 7 the table, 8 its column, 9 the
  // column's place, 10 and 11 the update and delete rules (0 cascade), 12 the key's name.
  BoundColumns columns(engine_, statement.Handle(), {100, 100, 256, 256, 100, 100, 256, 256, 8, 8, 8, 256});
  while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) == kSqlSuccess && keys.size() < 10000) {
    const int place = std::atoi(WideToOdbc(columns.Text(8)).c_str());
    // The driver sends one row per column, and place 1 opens a new key: places 1, 2, 1 give two
    // keys, the first with two columns. A missing place reads as 0 and also opens one. The empty
    // test makes sure back() below has an element.
    if (place <= 1 || keys.empty()) {
      OdbcForeignKey key;
      key.name = columns.Text(11);
      key.table = columns.Text(6);
      key.referencedTable = columns.Text(2);
      // The length test matters: a null rule would read as an empty text, which atoi turns into 0,
      // the value for cascade.
      key.cascadeUpdate = columns.lengths[9] > 0 && std::atoi(WideToOdbc(columns.Text(9)).c_str()) == 0;
      key.cascadeDelete = columns.lengths[10] > 0 && std::atoi(WideToOdbc(columns.Text(10)).c_str()) == 0;
      keys.push_back(std::move(key));
    }
    // Both lists grow together, so fields[i] refers to referencedFields[i].
    keys.back().fields.push_back(columns.Text(7));
    keys.back().referencedFields.push_back(columns.Text(3));
  }
  return keys;
}

std::vector<OdbcIndex> CODBCDatabase::Indexes(std::u16string_view table) {
  std::vector<OdbcIndex> indexes;
  if (!connection_ || !engine_.Has(kStatistics)) return indexes;
  const std::string name = WideToOdbc(table);
  Statement statement(engine_, connection_);
  using StatisticsFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t,
                                     uint16_t, uint16_t);
  constexpr uint16_t kAllIndexes = 1, kQuick = 0;
  if (engine_.Entry<StatisticsFn>(kStatistics)(statement.Handle(), nullptr, 0, nullptr, 0, name.c_str(), kNts,
                                               kAllIndexes, kQuick) != kSqlSuccess)
    return indexes;
  // 4 whether keys repeat (0 unique), 6 the index's name, 7 the row's kind
  // (0 the table's statistics), 8 the column's place, 9 the column.
  BoundColumns columns(engine_, statement.Handle(), {100, 100, 256, 8, 100, 256, 8, 8, 256});
  while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) == kSqlSuccess && indexes.size() < 10000) {
    // Rows without an index name and the row with the table's statistics describe no index column
    // and are skipped.
    if (columns.lengths[5] <= 0 || std::atoi(WideToOdbc(columns.Text(6)).c_str()) == 0) continue;
    const std::u16string index = columns.Text(5);
    // Rows of one index are expected to follow each other, as SQLStatistics orders them; only the
    // last index is compared. Rows a, a, b give index a with two fields and b with one.
    if (indexes.empty() || indexes.back().name != index) {
      indexes.push_back({index, {}, std::atoi(WideToOdbc(columns.Text(3)).c_str()) == 0});
    }
    indexes.back().fields.push_back(columns.Text(8));
  }
  return indexes;
}

std::vector<OdbcColumn> CODBCDatabase::Columns(std::u16string_view table) {
  std::vector<OdbcColumn> result;
  if (!connection_ || !engine_.Has(kColumns)) return result;
  const std::string name = WideToOdbc(table);
  Statement statement(engine_, connection_);
  // SQLColumns takes the same argument shape as SQLTables, so TablesFn serves for both; the last
  // pair here is the column name, and null asks for every column.
  if (engine_.Entry<TablesFn>(kColumns)(statement.Handle(), nullptr, 0, nullptr, 0, name.c_str(), kNts, nullptr, 0) !=
      kSqlSuccess)
    return result;
  // 4 the column, 11 whether it takes nulls (0 no), 13 its default as SQL text.
  BoundColumns columns(engine_, statement.Handle(), {100, 100, 256, 256, 8, 100, 16, 16, 8, 8, 8, 256, 512});
  while (engine_.Entry<HandleFn>(kFetch)(statement.Handle()) == kSqlSuccess && result.size() < 10000) {
    OdbcColumn column;
    column.name = columns.Text(3);
    // A column counts as required only if the driver says so outright; with a null answer it does
    // not, although atoi of the empty text would give 0.
    column.required = columns.lengths[10] > 0 && std::atoi(WideToOdbc(columns.Text(10)).c_str()) == 0;
    column.defaultText = columns.Text(12);
    result.push_back(std::move(column));
  }
  return result;
}

std::u16string CODBCDatabase::DbmsName() {
  if (!connection_) RaiseError(241);
  constexpr uint16_t kDbmsName = 17;
  char answer[128] = {};
  int16_t length = 0;
  // One byte less than the buffer is offered, so the final zero set above stays in place.
  engine_.Check(engine_.Entry<GetInfoFn>(kGetInfo)(connection_, kDbmsName, answer, sizeof answer - 1, &length),
                kHandleDbc, connection_, true);
  return OdbcToWide(answer);
}

bool CODBCDatabase::OffersProcedures() {
  if (!connection_) RaiseError(241);
  constexpr uint16_t kProceduresInfo = 21;
  char answer[8] = {};
  int16_t length = 0;
  engine_.Check(engine_.Entry<GetInfoFn>(kGetInfo)(connection_, kProceduresInfo, answer, sizeof answer, &length),
                kHandleDbc, connection_, true);
  // The driver answers this question with the text Y or N.
  return answer[0] == 'Y';
}

std::vector<std::u16string> CODBCDatabase::ProcedureNames() {
  std::vector<std::u16string> names;
  // Asked first, so that a source without procedures gives an empty list instead of an error from
  // the catalog call. Without a connection, OffersProcedures raises 241.
  if (!OffersProcedures()) return names;
  Statement statement(engine_, connection_);
  engine_.Check(engine_.Entry<ProceduresFn>(kProcedures)(statement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0),
                kHandleStmt, statement.Handle(), true);
  BoundColumns columns(engine_, statement.Handle(), {200, 150, 100});
  // Success with information also continues the walk, so a row with a shortened text is still
  // listed; any other result ends it.
  for (SqlReturn r; (r = engine_.Entry<HandleFn>(kFetch)(statement.Handle())) == kSqlSuccess ||
                    r == kSqlSuccessWithInfo;) {
    if (columns.lengths[2] > 0) names.push_back(columns.Text(2));
  }
  return names;
}

// "databases" is answered by the engine and needs no connection, while "tables" and "procedures"
// raise 241 without one. Any other kind gives an empty list.
std::vector<std::u16string> CODBCDatabase::GetSchema(std::u16string_view kind) {
  if (EqualsNoCaseAscii(kind, u"tables")) return TableNames();
  if (EqualsNoCaseAscii(kind, u"procedures")) return ProcedureNames();
  std::vector<std::u16string> names;
  if (EqualsNoCaseAscii(kind, u"databases")) engine_.GetDatabaseNames(names);
  return names;
}

void CODBCDatabase::ExecuteSql(std::u16string_view text) {
  if (!connection_) RaiseError(241);
  // Freed on leaving the function, also when Check raises; any result rows are dropped with it.
  Statement statement(engine_, connection_);
  const std::string narrow = WideToOdbc(text);
  engine_.Check(engine_.Entry<TextFn>(kExecDirect)(statement.Handle(), narrow.c_str(), kNts), kHandleStmt,
                statement.Handle(), true);
}

// Runs the text and hands the open statement to the caller, who must free it. A plain handle is
// used because a Statement would free it on return; the catch block does so when a step fails.
SqlHandle CODBCDatabase::OpenAnswer(std::u16string_view text) {
  if (!connection_) RaiseError(241);
  SqlHandle statement = engine_.AllocHandle(kHandleStmt, connection_);
  try {
    // Must be set before the text is executed. ODBC's default cursor only moves forward, and the
    // first, last, absolute and backward moves of CODBCRowSet::Navigate need one that scrolls.
    constexpr int32_t kAttrCursorType = 6, kCursorStatic = 3;
    engine_.Check(engine_.Entry<SetAttrFn>(kSetStmtAttr)(statement, kAttrCursorType,
                                                         reinterpret_cast<void*>(intptr_t{kCursorStatic}), 0),
                  kHandleStmt, statement, true);
    const std::string narrow = WideToOdbc(text);
    engine_.Check(engine_.Entry<TextFn>(kExecDirect)(statement, narrow.c_str(), kNts), kHandleStmt, statement, true);
  } catch (...) {
    engine_.FreeHandle(kHandleStmt, statement);
    throw;
  }
  return statement;
}

// A driver commits every statement on its own until told otherwise, so a
// transaction is the time the connection spends with that switched off.
void CODBCDatabase::SetAutocommit(bool on, bool raise) {
  // The value travels in the pointer argument itself, 1 for on and 0 for off. Switching autocommit
  // on commits a transaction still open, so Close and EndTransaction end theirs before they come
  // here.
  engine_.Check(engine_.Entry<SetAttrFn>(kSetConnectAttr)(connection_, kAttrAutocommit,
                                                          reinterpret_cast<void*>(intptr_t{on ? 1 : 0}), -5),
                kHandleDbc, connection_, raise);
}

void CODBCDatabase::BeginTransaction() {
  if (!connection_) RaiseError(241);
  SetAutocommit(false);
  // Set only after the switch succeeded: a driver that refuses raises first, and Close then has
  // nothing to take back.
  holdsTransaction_ = true;
}

void CODBCDatabase::EndTransaction(bool commit) {
  // If this raises, holdsTransaction_ stays set and a later Close rolls the work back.
  engine_.Check(engine_.Entry<EndTranFn>(kEndTran)(kHandleDbc, connection_, commit ? 0 : 1), kHandleDbc, connection_,
                true);
  // Without a BeginTransaction the end is still sent to the driver, but the connection's
  // autocommit mode is left alone.
  if (holdsTransaction_) {
    holdsTransaction_ = false;
    SetAutocommit(true);
  }
}

// ---- an answer ----

int CODBCRowSet::Open() {
  columns_.clear();
  if (!statement_) return 0;
  int16_t count = 0;
  const SqlReturn r = engine_.Entry<NumResultColsFn>(kNumResultCols)(statement_, &count);
  // A statement that yields no columns, such as an update, reports 0 and is answered like a failed
  // call: no columns, result 0.
  if ((r != kSqlSuccess && r != kSqlSuccessWithInfo) || count < 1) return 0;
  // ODBC numbers columns from 1, so column i ends up in columns_[i - 1].
  for (uint16_t i = 1; i <= static_cast<uint16_t>(count); ++i) {
    char name[100] = {}, typeName[100] = {};
    int16_t nameLength = 0, type = 0, digits = 0, nullable = 0, typeLength = 0;
    uint64_t size = 0;
    engine_.Check(engine_.Entry<DescribeColFn>(kDescribeCol)(statement_, i, name, sizeof name, &nameLength, &type,
                                                             &size, &digits, &nullable),
                  kHandleStmt, statement_, true);
    SqlLen numeric = 0;
    // The answer is a text and arrives in typeName; numeric is passed only because the call has a
    // place for it.
    engine_.Check(engine_.Entry<ColAttributeFn>(kColAttribute)(statement_, i, 14, typeName, sizeof typeName,
                                                               &typeLength, &numeric),
                  kHandleStmt, statement_, true);
    columns_.push_back(Column{FromAnsi(name), FromAnsi(typeName), type, digits, size});
  }
  return count;
}

bool CODBCRowSet::Navigate(int kind, int64_t count) {
  if (!statement_) return false;
  // Kind 0 moves by count rows from the current one: 1 is the next row, -1 the one before. Kinds 1
  // and 2 go to the first and last row and ignore count; kind 3 goes to row count, counted from 1,
  // or from the end if negative.
  int16_t orientation = 6;  // relative
  if (kind == 1) orientation = 2;
  else if (kind == 2) orientation = 3;
  else if (kind == 3) orientation = 5;
  else if (kind != 0) return false;
  const SqlReturn r = engine_.Entry<FetchScrollFn>(kFetchScroll)(statement_, orientation, count);
  // False covers a move outside the rows as well as a failed call; no error is recorded for
  // either.
  return r == kSqlSuccess || r == kSqlSuccessWithInfo;
}

// Builds ODBC's call escape with one marker per parameter. Name p with a return value and two
// parameters gives {? = call p(?,?)}; without either it gives { call p}, with no parentheses. The
// return value's marker comes first, so it is parameter 1 when binding.
std::u16string ProcedureCallText(std::u16string_view name, bool returnsValue, int parameterCount) {
  std::u16string text = u"{";
  if (returnsValue) text += u"? =";
  text += u" call ";
  text += name;
  if (parameterCount > 0) {
    text += u"(";
    for (int i = 0; i < parameterCount; ++i) text += i ? u",?" : u"?";
    text += u")";
  }
  return text + u"}";
}

}  // namespace vorn::data
