/*
 * Wraps the COM object that parses and edits an SQL statement, and gives the editor typed calls
 * for its tables, projectors, groups, orders and joins. The constructor registers and creates the
 * object, and SetSQL or the first AddStatementTable binds it to a database; until database_ is
 * set, the group and order counts read as 0. Edits go straight to the object and the text is read
 * back with GetSQLText, so no second model has to be kept in step. Positions count from 1. Results
 * mostly pass through CheckResult and raise, but several methods hand the code back instead, as
 * noted at each.
 */
#include "queryeditor/query_statement.h"

#include <fstream>
#include <sstream>

#include "host/os/com.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "queryeditor/query_levels.h"
#include "vxe/session.h"

namespace vorn::queryeditor {
namespace {

using namespace qstmt;

constexpr uint32_t kNamesNothingResult = 8712;

// The text's lines (ended by CR LF, LF or CR, the last one perhaps by
// nothing), each followed by CR LF.
std::string WithCrLfLines(const std::string& text) {
  // A CR followed by LF counts as one line end, so "a\r\nb" and "a\nb" both become "a\r\nb\r\n".
  // Empty lines are kept, and empty text stays empty.
  std::string out, line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += line + "\r\n";
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) out += line + "\r\n";
  return out;
}

// The engine's folder from the registry: the part of DLLPATH before the
// first ";", with a final "\" when longer than two characters.
std::u16string EngineFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\QUENMARK\\DATABASE ENGINE", 0, KEY_READ, &key) != 0) return {};
  char16_t buffer[261] = {};
  // One character of the zeroed buffer is held back because a registry string may be stored
  // without its terminator; the last zero then ends it. A value too long for the buffer makes the
  // query fail and the folder come back empty.
  DWORD size = sizeof buffer - sizeof(char16_t);
  DWORD type = 0;
  const LONG r = RegQueryValueExW(key, u"DLLPATH", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (r != 0) return {};
  std::u16string folder(buffer);
  // A value such as C:\Engine;D:\Other is cut to C:\Engine and then given its final backslash.
  if (const size_t semi = folder.find(u';'); semi != std::u16string::npos) folder.resize(semi);
  if (folder.size() > 2 && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

}  // namespace

// The steps depend on one another: the registry entry must be there before the class object is
// asked for, COM must be started before that too, and the class object makes the instance that
// supplies the statement interface. If the engine's folder is unknown, the bare library name is
// registered.
TQStatement::TQStatement() {
  const std::u16string library = EngineFolder() + u"QUELMSQL32.DLL";
  HKEY key = nullptr;
  const std::u16string path = u"CLSID\\" + GuidText(kClassId) + u"\\InProcServer32";
  // The registration is made at every creation; a value already in place
  // is not written again (each write rewrites the registry's file).
  char16_t current[600] = {};
  LONG size = sizeof current - sizeof(char16_t);
  // A null key from here on means that nothing has to be written. Otherwise the key is created or
  // opened for writing, and failing to do so ends the construction before COM has been started.
  if (RegQueryValueW(HKEY_CLASSES_ROOT, path.c_str(), current, &size) == 0 && library == current) key = nullptr;
  else if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != 0)
    throw EComError("Error creating system registry entry");
  if (key) {
    // The length is in bytes and includes the terminator, as REG_SZ requires: the bare
    // 14-character name takes (14 + 1) * 2 = 30.
    const LONG set = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(library.c_str()),
                                    static_cast<DWORD>((library.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    if (set != 0) throw EComError("Error creating system registry entry");
  }
  if (FAILED(CoInitialize(nullptr))) throw EComError("COM could not be started");
  comStarted_ = true;
  // A constructor that throws does not get its destructor run, so what has been obtained so far is
  // released here before raising.
  auto fail = [this](const char* what) {
    Release();
    throw EComError(what);
  };
  if (FAILED(CoGetClassObject(kClassId, CLSCTX_INPROC_SERVER, nullptr, kClassObjectIid,
                              reinterpret_cast<void**>(&classObject_))) ||
      !classObject_) {
    // A success code with a null pointer is treated as a failure too. The member is set to null
    // before fail, because Release calls through whatever is not null.
    classObject_ = nullptr;
    fail("The SQL statement object is not registered");
  }
  if (FAILED(classObject_->CreateInstance(nullptr, kInstanceIid, reinterpret_cast<void**>(&instance_))) || !instance_) {
    instance_ = nullptr;
    fail("The SQL statement object could not be created");
  }
  if (FAILED(instance_->QueryInterface(kIQStmtIid, reinterpret_cast<void**>(&stmt_))) || !stmt_) {
    stmt_ = nullptr;
    fail("The SQL statement object has no statement interface");
  }
}

TQStatement::~TQStatement() { Release(); }

// Interfaces go in the reverse order of their creation, and COM is closed last, since releasing an
// interface after CoUninitialize could call into an unloaded library. Clearing the pointers and
// the flag makes a second call do nothing, and one CoUninitialize matches the one successful
// CoInitialize.
void TQStatement::Release() {
  if (stmt_) stmt_->Release();
  if (instance_) instance_->Release();
  if (classObject_) classObject_->Release();
  stmt_ = nullptr;
  instance_ = nullptr;
  classObject_ = nullptr;
  if (comStarted_) CoUninitialize();
  comStarted_ = false;
}

// Binds the statement to the database and gives it new text. It returns 0 on success and
// kNotGraphical when the object reports that code; other failures raise. The member copy of the
// text is made first, so that the pointer passed to the object stays valid after the caller's
// string is gone.
uint32_t TQStatement::SetSQL(TDatabase* database, const std::string& text) {
  sqlText_ = text;
  sqlTextPtr_ = sqlText_.c_str();
  if (!database) throw EQueryError("No database");
  if (!database->Connected())
    if (vxe::Result r = database->Connect()) CheckResult(r);
  for (;;) {
    const uint32_t r = stmt_->SetText(database->Handle, sqlTextPtr_) & 0xFFFF;
    if (r == 0) break;
    // A password that was entered is added to the engine and the same text is tried again, as
    // often as it takes. Without a prompt, or when the user cancels, CheckResult raises on this
    // nonzero code, which also ends the loop.
    if (r == kPasswordNeeded) {
      std::string password;
      if (QuerySession().PasswordPrompt && QuerySession().PasswordPrompt(password)) {
        vxe::AddPassword(password);
        continue;
      }
      CheckResult(r);
    }
    if (r == kNotGraphical) {
      // The object is emptied so that it does not go on holding the refused text. The code is
      // returned rather than raised, leaving the caller to decide how to show the query.
      stmt_->SetText(database->Handle, "");
      return kNotGraphical;
    }
    CheckResult(r);
  }
  database_ = database;
  empty_ = TableCount() == 0;
  return 0;
}

void TQStatement::GetSQLText(uint32_t& mask, std::string& text) {
  if (!IsValid()) {
    text.clear();
    return;
  }
  // The old text is copied before the pointer is cleared, as it is the fallback if the object
  // throws or returns no text. In that case the member string is restored as well, and the pointer
  // aims at it again.
  const std::string previous = sqlTextPtr_ ? sqlTextPtr_ : "";
  sqlTextPtr_ = nullptr;
  try {
    stmt_->GetText(&sqlTextPtr_, &mask, -1, 2);
  } catch (...) {
  }
  text = sqlTextPtr_ ? std::string(sqlTextPtr_) : previous;
  if (!sqlTextPtr_) {
    sqlText_ = previous;
    sqlTextPtr_ = sqlText_.c_str();
  }
}

// Splits the heading that SaveQueryFile writes from the SQL below it. Both outputs are cleared
// first, so text without a well-formed heading gives two empty strings.
void TQStatement::ParseAliasComment(const std::string& text, std::string& alias, std::string& sql) {
  alias.clear();
  sql.clear();
  const size_t p1 = text.find("/*");
  const size_t p2 = text.find("*/");
  if (p1 == std::string::npos || p2 == std::string::npos || p2 < p1 + 3) return;
  const std::string inner = text.substr(p1 + 2, p2 - p1 - 3);
  if (inner.find("/*") != std::string::npos) return;
  const std::string upper = UpperName(inner);
  const size_t colon = upper.find("ALIAS:");
  if (colon == std::string::npos) return;
  size_t k = colon + 6 + 1;  // the character after the colon is skipped
  while (k < inner.size() && inner[k] == ' ') ++k;
  while (k < inner.size() && inner[k] != '\r' && inner[k] != '*') alias += inner[k++];
  if (alias.size() > 128) alias.resize(128);  // never more than an alias holds
  // The 4 covers the closing mark and the CR LF after it, which is why LoadFromQueryFile
  // normalises line ends before parsing; with a lone LF the first character of the SQL would be
  // lost.
  if (p2 + 4 <= text.size()) sql = text.substr(p2 + 4);
}

void TQStatement::LoadFromQueryFile(const std::string& fileName, std::string& alias, std::string& sql) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EQueryError("File Not Found");
  std::stringstream whole;
  whole << in.rdbuf();
  std::string bytes = whole.str();
  if (const size_t nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);  // read up to a NUL
  ParseAliasComment(WithCrLfLines(bytes), alias, sql);
}

bool TQStatement::SaveQueryFile(const std::string& fileName, bool fromStatement, const std::string& alias,
                                const std::string& sql) {
  std::string a = alias, text = sql;
  // When saving from the statement, the text and alias passed in are replaced by the object's
  // current text and the bound database's name. An empty query is refused before the file is
  // opened, because opening truncates what was there.
  if (fromStatement) {
    if (!IsValid()) throw EQueryError("Error:  Query is empty. Nothing to save");
    uint32_t mask = 0;
    GetSQLText(mask, text);
    a = database_ ? database_->DatabaseName : std::string();
  }
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EQueryError("File Not Found");
  out << "/* ALIAS: " << a << " " << "*/" << "\r\n" << WithCrLfLines(text);
  return true;
}

namespace {
// The getter is passed as a member pointer, so one helper serves the five counts below and a
// failing result raises in one place.
uint16_t CountOf(QResult (IQStmt::*slot)(uint16_t*), IQStmt* stmt) {
  uint16_t n = 0;
  CheckResult((stmt->*slot)(&n));
  return n;
}
}  // namespace

uint16_t TQStatement::TableCount() { return CountOf(&IQStmt::GetTableCount, stmt_); }
uint16_t TQStatement::ProjectorCount() { return CountOf(&IQStmt::GetProjectorCount, stmt_); }
uint16_t TQStatement::JoinCount() { return CountOf(&IQStmt::GetJoinCount, stmt_); }
uint16_t TQStatement::GroupByCount() { return database_ ? CountOf(&IQStmt::GetGroupCount, stmt_) : 0; }
uint16_t TQStatement::OrderByCount() { return database_ ? CountOf(&IQStmt::GetOrderCount, stmt_) : 0; }

QTable* TQStatement::GetTable(uint16_t position) {
  if (position > TableCount()) throw EQueryError("Requested table index that doesn't exist");
  QTable* t = nullptr;
  CheckResult(stmt_->GetTable(position, &t));
  if (!t) throw EQueryError("Invalid Table Interface returned");
  return t;
}

std::string TQStatement::TableNameOf(QTable* table) {
  if (!table) return {};
  const char* name = nullptr;
  table->fns->Name(table, &name);
  return name ? name : "";
}

uint32_t TQStatement::AddStatementTable(TDatabase* database, const std::string& tableName, QTable*& out,
                                        const std::string& alias, const std::string& driverType,
                                        const std::string& databaseName) {
  out = nullptr;
  if (!database) throw EQueryError("No database");
  // The first table binds an unbound statement: setting empty text gives the object its database
  // handle. Later tables leave this binding alone, even if they come from another database.
  if (!database_) {
    if (!database->Connected())
      if (vxe::Result r = database->Connect()) CheckResult(r);
    CheckResult(stmt_->SetText(database->Handle, ""));
    database_ = database;
  }
  std::string name = tableName;
  std::string dbName = databaseName;
  // A table in a plain folder is named by its path: folder C:\Data and table orders give
  // C:\Data\orders. This must be decided before dbName is cleared below, or a table whose database
  // was named explicitly would get the folder prefix as well.
  if (dbName.empty() && !database->IsAlias) name = database->DatabaseName + "\\" + tableName;
  std::string driver = UpperName(driverType);
  if (driver == "STANDARD") driver.clear();
  // The database name is passed on only when the table lies outside the statement's own database.
  // Empty name, driver and alias become null pointers in the call, and STANDARD counts as no
  // driver.
  if (database_->Handle == database->Handle) dbName.clear();
  uint32_t r = 0;
  try {
    r = stmt_->AddTable(name.c_str(), dbName.empty() ? nullptr : dbName.c_str(), driver.empty() ? nullptr : driver.c_str(),
                        alias.empty() ? nullptr : alias.c_str(), &out, 0);
  } catch (const std::exception& e) {
    throw EEngineError(0, e.what());
  }
  CheckResult(r);
  empty_ = false;
  return 0;
}

uint32_t TQStatement::SetTableAlias(QTable* table, const std::string& alias) {
  if (!table) return 0;
  const uint32_t r = stmt_->SetTableAlias(table, alias.c_str());
  CheckResult(r);
  return r;
}

uint32_t TQStatement::RemoveStatementTable(QTable* table, RemovalReport*& report) {
  uint32_t r = 0;
  try {
    r = stmt_->RemoveTable(table, &report);
  } catch (...) {
    r = 0;
  }
  // The flag is brought up to date before the result is checked, so that raising on a failed
  // removal does not leave it behind the real table count.
  if (TableCount() == 0) empty_ = true;
  CheckResult(r);
  return r;
}

// Gives null when the object has no projector at that position. The caller owns the wrapper, but
// it points back to this statement and so must not be used after it.
std::unique_ptr<TProjector> TQStatement::GetProjector(uint16_t position) {
  QProjector* p = nullptr;
  CheckResult(stmt_->GetProjector(position, &p));
  if (!p) return nullptr;
  auto projector = std::make_unique<TProjector>();
  projector->Statement = this;
  projector->InitProjector(p);
  return projector;
}

uint32_t TQStatement::AddFieldProjector(QTable* table, uint16_t fieldNumber, std::unique_ptr<TProjector>& out) {
  out.reset();
  if (!table) return 0;
  QProjector* p = nullptr;
  CheckResult(stmt_->AddFieldProjector(table, fieldNumber, &p, 0, -1));
  out = std::make_unique<TProjector>();
  out->Statement = this;
  out->InitProjector(p);
  return 0;
}

QGroup* TQStatement::GroupAt(uint16_t position) {
  QGroup* g = nullptr;
  CheckResult(stmt_->GetGroup(position, &g));
  // A success code with no item is turned into the engine's own result 8712, so callers get either
  // a usable pointer or an exception.
  if (!g) CheckResult(kNamesNothingResult);  // no item there: never used as one
  return g;
}
QOrder* TQStatement::OrderAt(uint16_t position) {
  QOrder* o = nullptr;
  CheckResult(stmt_->GetOrder(position, &o));
  if (!o) CheckResult(kNamesNothingResult);
  return o;
}

// Takes out the group and the order that depend on the projector before the projector itself. The
// two positions report where they stood, counted from 1, with -1 for none, so the caller can
// update its own lists.
uint32_t TQStatement::RemoveProjector(TProjector& projector, int& groupPosition, int& orderPosition) {
  groupPosition = -1;
  orderPosition = -1;
  if (projector.IsFieldProjector()) {
    QField* field = projector.ProjectorFieldId();
    const uint16_t groups = GroupByCount();
    for (uint16_t k = 1; k <= groups; ++k) {
      QGroup* g = GroupAt(k);
      QField* f = nullptr;
      CheckResult(g->fns->Field(g, &f));
      // Fields are matched by pointer, not by name. The loop ends at the first match, so the count
      // taken before the removal is not used again.
      if (f == field) {
        CheckResult(stmt_->RemoveGroup(g));
        groupPosition = k;
        break;
      }
    }
  }
  const uint16_t orders = OrderByCount();
  for (uint16_t k = 1; k <= orders; ++k) {
    QOrder* o = OrderAt(k);
    QProjector* p = nullptr;
    if (o->fns->Projector(o, &p) == 0 && p == projector.EngineProjector) {
      CheckResult(stmt_->RemoveOrder(o));
      orderPosition = k;
      break;
    }
  }
  int32_t ignored = 0;
  const uint32_t r = stmt_->RemoveProjector(projector.EngineProjector, &ignored);
  CheckResult(r);
  return r;
}

uint32_t TQStatement::MoveProjector(uint16_t from, uint16_t to) { return stmt_->MoveProjector(from, to); }

bool TQStatement::GetDistinct() {
  int32_t flag = 0;
  CheckResult(stmt_->GetDistinct(&flag));
  return flag != 0;
}
void TQStatement::SetDistinct(bool on) { CheckResult(stmt_->SetDistinct(on ? -1 : 0)); }

uint32_t TQStatement::AddGroupBy(TProjector& projector, int position) {
  // An expression that is not a plain field cannot be grouped here; it returns 0, just as a
  // successful call does.
  if (!projector.IsFieldProjector()) return 0;
  QNode* e = nullptr;
  CheckResult(projector.EngineProjector->fns->Expression(projector.EngineProjector, &e));
  QField* field = nullptr;
  CheckResult(e->fns->Field(e, &field));
  QGroup* before = nullptr;
  // The new group goes before the one now at the position. With three groups, position 2 inserts
  // before the second, while position 4 finds none and passes null.
  if (GroupByCount() >= position) before = GroupAt(static_cast<uint16_t>(position));
  QGroup* made = nullptr;
  CheckResult(stmt_->AddGroup(field, &made, before));
  return 0;
}

// Failure codes come back as the return value instead of being raised, so the caller has to look
// at it. RemoveOrderBy works the same way.
uint32_t TQStatement::RemoveGroupBy(int position) {
  uint32_t r = 0;
  try {
    QGroup* g = nullptr;
    r = stmt_->GetGroup(static_cast<uint16_t>(position), &g);
    if (g) r = stmt_->RemoveGroup(g);
  } catch (...) {
    try {
      CheckResult(r);
    } catch (...) {
    }
  }
  return r;
}

int TQStatement::GroupByPosition(TProjector& projector) {
  if (!projector.IsFieldProjector()) return -1;
  QField* field = projector.ProjectorFieldId();
  const uint16_t groups = GroupByCount();
  for (uint16_t k = 1; k <= groups; ++k) {
    QGroup* g = GroupAt(k);
    QField* f = nullptr;
    g->fns->Field(g, &f);
    if (f == field) return k;
  }
  return -1;
}

uint32_t TQStatement::AddOrderBy(TProjector& projector, bool descending) {
  uint16_t count = 0;
  stmt_->GetOrderCount(&count);
  QOrder* made = nullptr;
  // The new item takes the place after the last one, count + 1. Direction flags are passed as -1
  // for descending and 0 for ascending, and IsDescending reads any nonzero value as descending.
  const uint32_t r = stmt_->AddOrder(projector.EngineProjector, static_cast<uint16_t>(count + 1), descending ? -1 : 0,
                                     &made, 0);
  CheckResult(r);
  return r;
}

uint32_t TQStatement::RemoveOrderBy(int position) {
  uint32_t r = 0;
  try {
    QOrder* o = nullptr;
    r = stmt_->GetOrder(static_cast<uint16_t>(position), &o);
    CheckResult(r);
    r = stmt_->RemoveOrder(o);
    CheckResult(r);
  } catch (...) {
    try {
      CheckResult(r);
    } catch (...) {
    }
  }
  return r;
}

uint32_t TQStatement::MoveOrderBy(int position, bool up) {
  // The item is looked up before the edge tests, so a position without an item raises, while
  // moving the first up or the last down returns 0 and changes nothing.
  QOrder* item = OrderAt(static_cast<uint16_t>(position));
  const int count = OrderByCount();
  uint32_t r = 0;
  if (up) {
    if (position <= 1) return 0;
    r = stmt_->MoveOrder(item, OrderAt(static_cast<uint16_t>(position - 1)));
  } else {
    if (position >= count) return 0;
    // MoveOrder places an item before another, so moving down one place means going before the
    // item two further on. With four items, moving 2 down puts it before 4 and gives 1, 3, 2, 4.
    // For item 3 there is no fifth to name, so null is passed.
    r = position == count - 1 ? stmt_->MoveOrder(item, nullptr)
                              : stmt_->MoveOrder(item, OrderAt(static_cast<uint16_t>(position + 2)));
  }
  CheckResult(r);
  return r;
}

uint32_t TQStatement::SetOrderDescending(int position, bool descending) {
  QOrder* o = OrderAt(static_cast<uint16_t>(position));
  const uint32_t r = o->fns->SetDirection(o, descending ? -1 : 0);
  CheckResult(r);
  return r;
}

bool TQStatement::IsDescending(int position) {
  try {
    QOrder* o = OrderAt(static_cast<uint16_t>(position));
    int32_t flag = 0;
    CheckResult(o->fns->Descending(o, &flag));
    return flag != 0;
  } catch (...) {
    // The cause, including an engine code, is replaced by this one general message.
    throw EQueryError("Exception getting OrderBY information");
  }
}

int TQStatement::OrderByPosition(TProjector& projector) {
  const uint16_t orders = OrderByCount();
  for (uint16_t k = 1; k <= orders; ++k) {
    QOrder* o = OrderAt(k);
    QProjector* p = nullptr;
    // An order item may report that it has no projector of its own. It is then resolved through
    // the projector position it names, so that the pointer comparison below still works.
    if ((o->fns->Projector(o, &p) & 0xFFFF) == kNamesNothingResult) {
      uint16_t at = 0;
      o->fns->Position(o, &at);
      CheckResult(stmt_->GetProjector(at, &p));
    }
    if (p == projector.EngineProjector) return k;
  }
  return -1;
}

std::unique_ptr<TWhereExpression> TQStatement::NewWhereExpression() {
  auto level = std::make_unique<TWhereExpression>();
  level->InitAsRoot(this);
  return level;
}
std::unique_ptr<THavingExpression> TQStatement::NewHavingExpression() {
  auto level = std::make_unique<THavingExpression>();
  level->InitAsRoot(this);
  return level;
}

// Null means either that there is no WHERE clause or that reading it failed; the caller cannot
// tell the two apart. HavingRoot answers in the same way.
QNode* TQStatement::WhereRoot() {
  try {
    QNode* root = nullptr;
    CheckResult(stmt_->GetWhere(&root));
    if (root) {
      const char* text = nullptr;
      root->fns->SqlText(root, &text);  // asked once and let go, as the object expects
    }
    return root;
  } catch (...) {
    return nullptr;
  }
}

QNode* TQStatement::HavingRoot() {
  try {
    QNode* root = nullptr;
    CheckResult(stmt_->GetHaving(&root));
    return root;
  } catch (...) {
    return nullptr;
  }
}

uint32_t TQStatement::AddJoin(QTable* first, QTable* second, QJoin*& out, int32_t kind) {
  out = nullptr;
  const uint32_t r = stmt_->AddJoin(first, second, kind, &out, 0);
  CheckResult(r);
  return r;
}

// Looks up the first name in the join's first table and the second name in its second, and returns
// the names as the fields themselves report them. A name not found raises with the table named,
// before the join has been changed.
void TQStatement::FindJoinFields(QJoin* join, const std::string& first, const std::string& second, std::string& a,
                                 std::string& b) {
  auto one = [](QTable* table, const std::string& name, std::string& value) {
    QField* field = nullptr;
    const uint32_t r = table->fns->FindField(table, name.c_str(), &field);
    if ((r & 0xFFFF) == kNamesNothingResult || !field)
      throw EQueryError("Error: \"" + name + "\" is not a field in table \"" + TableNameOf(table) + "\"");
    const char* text = nullptr;
    field->fns->Name(field, &text);
    value = text ? text : "";
  };
  QTable* t1 = nullptr;
  QTable* t2 = nullptr;
  join->fns->First(join, &t1);
  join->fns->Second(join, &t2);
  one(t1, first, a);
  one(t2, second, b);
}

uint32_t TQStatement::AddJoinPair(QJoin* join, const std::string& first, QPair*& out, int32_t op,
                                  const std::string& second) {
  out = nullptr;
  std::string a, b;
  FindJoinFields(join, first, second, a, b);
  QPair* pair = nullptr;
  // The final null names no pair to insert before, in contrast to ReplaceJoinPair, which passes
  // the following pair to keep the row.
  uint32_t r = join->fns->AddPair(join, a.c_str(), b.c_str(), op, &pair, nullptr);
  // The pair's fields and operator were checked as it was made.
  if ((r & 0xFFFF) == 0) out = pair;
  CheckResult(r);
  return r;
}

// The new pair is added first and the old one removed after, so a wrong field or a refused
// operator raises while the old pair is still in place. With three pairs and row 2, the new one
// goes before pair 3, and once the old is removed it stands at row 2. For the last row there is no
// next pair, and null is passed.
uint32_t TQStatement::ReplaceJoinPair(QJoin* join, uint16_t row, QPair*& out, int32_t op, const std::string& first,
                                      const std::string& second) {
  out = nullptr;
  uint16_t count = 0;
  join->fns->PairCount(join, &count);
  QPair* next = nullptr;
  if (row < count) join->fns->PairAt(join, static_cast<uint16_t>(row + 1), &next);
  QPair* old = nullptr;
  join->fns->PairAt(join, row, &old);
  std::string a, b;
  FindJoinFields(join, first, second, a, b);
  QPair* pair = nullptr;
  const uint32_t r = join->fns->AddPair(join, a.c_str(), b.c_str(), op, &pair, next);
  CheckResult(r);
  if (old) join->fns->RemovePair(join, old);
  out = pair;
  return r;
}

uint32_t TQStatement::DeleteJoinPair(QJoin* join, uint16_t row) {
  QPair* pair = nullptr;
  uint32_t r = join ? join->fns->PairAt(join, row, &pair) : kNamesNothingResult;
  if ((r & 0xFFFF) == 0 && pair) r = join->fns->RemovePair(join, pair);
  // A missing pair is shown to the user at once and returned as a code, with no exception. A null
  // join takes the same path. Other failures raise.
  if ((r & 0xFFFF) == kNamesNothingResult) {
    ShowErrorMessage(EQueryError("Attempt to access non-existent Join"));
    return kNamesNothingResult;
  }
  CheckResult(r);
  return r;
}

uint32_t TQStatement::DeleteJoin(QJoin* join) {
  const uint32_t r = stmt_->RemoveJoin(join);
  CheckResult(r);
  return r;
}

QJoin* TQStatement::GetJoin(uint16_t position) {
  if (position < 1 || position > JoinCount()) throw EQueryError("Requested join index that doesn't exist");
  QJoin* join = nullptr;
  CheckResult(stmt_->GetJoin(position, &join));
  if (!join) throw EQueryError("Invalid Join Interface returned");
  return join;
}

// The result is not checked here, and a null join gives 1, so callers must test the return value.
uint32_t TQStatement::SetJoinKind(QJoin* join, int32_t kind) { return join ? join->fns->SetKind(join, kind) : 1; }

// Does not raise: the full code goes out through result, and the field is null unless its low 16
// bits are 0.
QField* TQStatement::FindFieldRef(const std::string& reference, uint32_t& result) {
  QField* field = nullptr;
  result = stmt_->FindFieldRef(reference.c_str(), &field);
  return (result & 0xFFFF) == 0 ? field : nullptr;
}

void TQStatement::Reconcile() {
  if (stmt_) stmt_->Reconcile(-1);
}

namespace {
// The member pointer selects which text to read from the table's function table, so the three
// getters below share the handling of null tables and null texts.
std::string TableText(QTable* table, QResult (*QTableFns::*get)(QTable*, const char**)) {
  if (!table) return {};
  const char* text = nullptr;
  (table->fns->*get)(table, &text);
  return text ? text : "";
}
}  // namespace

std::string TQStatement::TableAliasOf(QTable* table) { return TableText(table, &qstmt::QTableFns::Alias); }
std::string TQStatement::TableDatabaseOf(QTable* table) { return TableText(table, &qstmt::QTableFns::DatabaseName); }
std::string TQStatement::TableDriverOf(QTable* table) { return TableText(table, &qstmt::QTableFns::DriverType); }

// This and the readers below do not check results. They preset their outputs to null, 0 or empty
// text and accept null arguments, so a screen can query an incomplete join without handling
// exceptions.
void TQStatement::JoinTables(QJoin* join, QTable*& first, QTable*& second) {
  first = second = nullptr;
  if (!join) return;
  join->fns->First(join, &first);
  join->fns->Second(join, &second);
}

int32_t TQStatement::JoinKind(QJoin* join) {
  int32_t kind = 0;
  if (join) join->fns->Kind(join, &kind);
  return kind;
}

uint16_t TQStatement::JoinPairCount(QJoin* join) {
  uint16_t count = 0;
  if (join) join->fns->PairCount(join, &count);
  return count;
}

QPair* TQStatement::JoinPairAt(QJoin* join, uint16_t position) {
  QPair* pair = nullptr;
  if (join) join->fns->PairAt(join, position, &pair);
  return pair;
}

QTable* TQStatement::FieldTableOf(QField* field) {
  QTable* table = nullptr;
  if (field) field->fns->Table(field, &table);
  return table;
}

std::string TQStatement::FieldNameOf(QField* field) {
  const char* name = nullptr;
  if (field) field->fns->Name(field, &name);
  return name ? name : "";
}

void TQStatement::PairFieldNames(QPair* pair, std::string& first, std::string& second) {
  first.clear();
  second.clear();
  if (!pair) return;
  QField* a = nullptr;
  QField* b = nullptr;
  pair->fns->First(pair, &a);
  pair->fns->Second(pair, &b);
  // The fields may still be null here; FieldNameOf then gives an empty name.
  first = FieldNameOf(a);
  second = FieldNameOf(b);
}

int32_t TQStatement::PairOperator(QPair* pair) {
  int32_t op = 0;
  if (pair) pair->fns->Operator(pair, &op);
  return op;
}

}  // namespace vorn::queryeditor
