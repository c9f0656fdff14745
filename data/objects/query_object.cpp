/*
 * Implements the language's Query and StoredProc objects over one native class, CQuery, each tied
 * to a database, a rowset and an array of parameters. A new `sql` text is loaded and its colon
 * markers are turned into parameters; setting `active` then runs Execute, which prepares on demand
 * and either opens a table directly or runs a statement made by the registered factory. A cursor
 * becomes the rowset's through ActivateQueryRowset, and DetachRowset undoes it. The flags `active`
 * and `prepared` steer these steps, and the database can change only while the query is closed.
 */
#include "data/objects/query_object.h"

#include <cwctype>
#include <iterator>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/sql_run.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/companion_place.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/parameter_object.h"
#include "data/objects/rowset_object.h"
#include "data/objects/session_object.h"
#include "data/objects/sql_text.h"
#include "engine/builtins/source_aliases.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/designer.h"
#include "engine/services/program_kind.h"
#include "engine/services/workareas.h"
#include "engine/objects/array_object.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotADatabase = 38;
constexpr unsigned kErrorWhileActive = 39;
constexpr unsigned kErrorNoSql = 52;
constexpr unsigned kErrorNotASession = 64;
constexpr unsigned kErrorNoProcedures = 261;
constexpr unsigned kErrorNotARowset = 60;
constexpr unsigned kErrorBadArgument = 163;
constexpr unsigned kErrorAliasInUse = 180;
constexpr unsigned kTextCharacterKind = 20131;
constexpr uint32_t kMemberExecute = 18, kMemberUnprepare = 19, kMemberGetSchema = 23, kMemberRequery = 36, kMemberRefreshControls = 42;

// Null until RegisterWorkAreaAnswers has run; OpenAnswer then closes its cursor and reports
// work-area queries as not available.
IWorkAreaAnswers*& WorkAreaAnswers() {
  static IWorkAreaAnswers* answers = nullptr;
  return answers;
}

// Null until a factory is registered. MakeStatement then leaves the query without a statement, and
// Prepare raises for every text that needs one.
SqlStatementFactory& Factory() {
  static SqlStatementFactory factory = nullptr;
  return factory;
}

// CQuery has several interface bases, so the cast has to name the one the pointer came from: the
// CSupports face that QueryInterface answers for kIidQueryProps.
CQuery* AsQuery(ISupports* iface) { return static_cast<CQuery*>(static_cast<CSupports*>(iface)); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Every character above 0x7F counts as a letter, so a parameter name may hold accented letters,
// for instance é (0xE9).
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 0x7F; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }

std::u16string Trimmed(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::u16string(s);
}

// The statement text of an SQL file: its lines without a leading
// "--Database:" line.
std::u16string ReadSqlFile(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened reads like an empty one; callers that must tell the two apart
  // have to check beforehand, as SetSql does in a built application.
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  std::u16string text = CurrentToWide(bytes);
  if (text.size() >= 11 && EqualsNoCase(std::u16string_view(text).substr(0, 11), u"--Database:")) {
    // The cut falls after the line feed, so a carriage return before it goes with the header.
    // Without a line feed the file is nothing but its header, and the statement is empty.
    const size_t end = text.find(u'\n');
    text = end == std::u16string::npos ? std::u16string() : text.substr(end + 1);
  }
  return Trimmed(text);
}

// The query's own member by its id: a subclass's override when there is
// one, else the built-in method.
void CallQueryMember(CQuery* q, uint32_t memberId, CVar& result) {
  const uint16_t nameId = RowsetMemberNameId(memberId);
  // SetActive and Notify come through here, so a subclass's execute, unprepare or requery also
  // runs when a program merely sets `active` or the master row moves.
  if (HasRoutineMember(q->Dispatch(), nameId)) {
    CallMember(q->Dispatch(), nameId, true, 0, nullptr, result);
    return;
  }
  switch (memberId) {
    case kMemberExecute: result.SetLogical(q->Execute() ? 1 : 0); break;
    case kMemberUnprepare: q->Unprepare(); result.SetLogical(1); break;
    case kMemberRequery: q->Requery(); result.SetLogical(1); break;
    default: break;
  }
}

// ---- properties ----

intptr_t ActiveAccessor(ISupports* iface, AccessorValue* value, int set) {
  CQuery* q = AsQuery(iface);
  if (set) q->SetActive(value->integer != 0);
  // Read back after a set, because a handler may have stopped the opening or closing and left the
  // query as it was.
  value->integer = q->active ? 1 : 0;
  return 0;
}

intptr_t DatabaseAccessor(ISupports* iface, AccessorValue* value, int set) {
  CQuery* q = AsQuery(iface);
  CVar& cell = *AsCVar(value->cell);
  if (set) {
    if (q->active) ThrowRuntimeError(kErrorWhileActive);
    if (cell.type == kTypeNull || cell.type == kTypeNullObject) {
      q->SetDatabase(nullptr, nullptr);
      return 0;
    }
    // A value that is not an object becomes null here and ends in error 38, like an object that is
    // no database; nothing of the query has changed by then.
    ISupports* object = cell.type == kTypeObject ? cell.GetObject() : nullptr;
    CDatabase* database = DatabaseOfObject(object);
    if (!database) ThrowRuntimeError(kErrorNotADatabase);
    q->SetDatabase(database, object);
    // The query's session is the new database's from now on.
    if (q->sessionObject) q->sessionObject->Release();
    q->sessionObject = nullptr;
    return 0;
  }
  // The object the program assigned comes first, then the language object of the database itself;
  // a query with neither reads as the null object.
  if (q->databaseObject) cell.SetObject(q->databaseObject);
  else if (q->Database() && q->Database()->dispatch) cell.SetObject(q->Database()->dispatch);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// `session` moves the query to a session's database; it reads as the
// session assigned, else its database's session.
intptr_t SessionAccessor(ISupports* iface, AccessorValue* value, int set) {
  CQuery* q = AsQuery(iface);
  CVar& cell = *AsCVar(value->cell);
  if (set) {
    if (q->active) ThrowRuntimeError(kErrorWhileActive);
    ISupports* object = cell.type == kTypeObject ? cell.GetObject() : nullptr;
    CDbSession* session = object ? SessionOfObject(object) : nullptr;
    // Null clears the session; everything else that is no session is refused before a reference
    // changes hands.
    if (cell.type != kTypeNull && cell.type != kTypeNullObject && !session) ThrowRuntimeError(kErrorNotASession);
    // The new session is counted before the old one is released, so assigning the same session
    // again cannot drop its last reference.
    if (object) object->AddRef();
    if (q->sessionObject) q->sessionObject->Release();
    q->sessionObject = object;
    // A session without a default database leaves the query with no database, while the session
    // assigned is still kept and read back.
    CDatabase* database = session ? session->defaultDatabase : nullptr;
    q->SetDatabase(database, database ? database->dispatch : nullptr);
    return 0;
  }
  CDbSession* session = q->Database() ? q->Database()->session : nullptr;
  if (q->sessionObject) cell.SetObject(q->sessionObject);
  else if (session && session->dispatch) cell.SetObject(session->dispatch);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}

CCompanionPositionObject& QueryPlace(ISupports* iface) { return AsQuery(iface)->place; }

intptr_t NameAccessor(ISupports* iface, AccessorValue* value, int) {
  CQuery* q = AsQuery(iface);
  value->text = NameInParent(q->parent, q->Dispatch());
  return 0;
}

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsQuery(iface)->parent = value->object;
  value->object = AsQuery(iface)->parent;
  return 0;
}

intptr_t RowsetAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsQuery(iface)->RowsetObject();
  return 0;
}

intptr_t SqlAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsQuery(iface)->SetSql(value->text);
  // Answers the text as assigned, so a query set from "@file" reads back as that name and not as
  // the file's statement, which is in loadedSql.
  value->text = AsQuery(iface)->sql;
  return 0;
}

// The engine's own tables keep no stored procedures: a StoredProc over a
// local database is refused with 261 naming it.
void RefuseLocalProcedures(const CDatabase* database) {
  if (database && database->IsLocal()) ThrowRuntimeError(kErrorNoProcedures, database->databaseName);
}

intptr_t ProcedureNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  CQuery* q = AsQuery(iface);
  if (set) {
    // Refused before anything is closed or replaced, so the query keeps its former procedure.
    RefuseLocalProcedures(q->Database());
    q->SetActive(false);
    q->loadedSql = q->workingSql = q->procedureName = value->text;
    // procedureName is cut at the parenthesis while the other two keep the whole text:
    // "GetPay(:id)" has it at index 6, so procedureName becomes "GetPay" and the property still
    // reads "GetPay(:id)".
    if (const size_t paren = q->procedureName.find(u'('); paren != std::u16string::npos)
      q->procedureName.resize(paren);
    if (q->kind == kQueryStoredProc) q->DescribeProcedure();
  }
  value->text = q->loadedSql;
  return 0;
}

// The field is a template argument, so each flag gets a plain function that the operation table
// can hold. Any nonzero number sets the flag, and it reads back as 1.
template <bool CQuery::*member>
intptr_t FlagAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsQuery(iface)->*member = value->integer != 0;
  value->integer = AsQuery(iface)->*member ? 1 : 0;
  return 0;
}

intptr_t HandleAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsQuery(iface)->handle;
  return 0;
}

intptr_t UpdateWhereAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsQuery(iface)->updateWhere = value->integer;
  value->integer = AsQuery(iface)->updateWhere;
  return 0;
}

intptr_t ParamsAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsQuery(iface)->Params();
  return 0;
}

// The builders of sql and params (the inspector's builder button): the SQL
// property dialog over the text, stored through the member so that the
// designer writes it (a text the query refuses is shown and the old one
// kept); the parameters dialog over params, plain values for a Query and
// Parameter objects for a StoredProc.
intptr_t EditSqlBuilder(ISupports* iface, AccessorValue* value, int) {
  CQuery* q = AsQuery(iface);
  std::u16string text = q->sql;
  if (!DataDesignDialogs().RunSqlPropertyDialog(text, value->object, nullptr)) return 0;
  try {
    CVar cell = LogicalFalseCell();
    ReleaseCellOnExit release{cell};
    cell.SetString(text);
    // The language member is tried first; the query is set directly when there is no object or the
    // member could not be set.
    if (!value->object || !SetMemberByName(value->object, u"sql", cell)) q->SetSql(text);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
  if (value->object) MarkMemberSet(value->object, u"sql");
  return 1;
}

intptr_t EditParamsBuilder(ISupports* iface, AccessorValue* value, int) {
  CQuery* q = AsQuery(iface);
  if (!DataDesignDialogs().RunQueryParamsDialog(nullptr, q->Params(), value->object, q->kind != kQueryStoredProc))
    return 0;
  if (value->object) MarkMemberSet(value->object, u"params");
  return 1;
}

intptr_t MasterSourceAccessor(ISupports* iface, AccessorValue* value, int set) {
  CQuery* q = AsQuery(iface);
  CVar& cell = *AsCVar(value->cell);
  // A master may be given as a query or as a rowset. A query stands for its own rowset, looked up
  // at each use because SetDatabase replaces it.
  auto masterOf = [](ISupports* source) -> CRowset* {
    if (CQuery* query = QueryOfObject(source)) return &query->Rowset();
    return RowsetOf(source);
  };
  if (set) {
    ISupports* source = cell.type == kTypeObject ? cell.GetObject() : nullptr;
    const bool none = cell.type == kTypeNull || cell.type == kTypeNullObject;
    CRowset* master = source ? masterOf(source) : nullptr;
    // Checked before the present master is let go, so a wrong value leaves the old link working.
    // Null passes and only unlinks.
    if (!none && !master) ThrowRuntimeError(kErrorNotARowset);
    if (q->masterSource) {
      // The old rowset is told while the reference to its source still keeps it alive.
      if (CRowset* old = masterOf(q->masterSource)) old->Unadvise(static_cast<CSupports*>(q));
      q->masterSource->Release();
      q->masterSource = nullptr;
    }
    if (master) {
      // From here the master's notices arrive in Notify, which runs this query again.
      master->Advise(static_cast<CSupports*>(q), false);
      source->AddRef();
      q->masterSource = source;
    }
    return 0;
  }
  if (q->masterSource) cell.SetObject(q->masterSource);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// ---- methods ----

void MethodExecute(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsQuery(t)->Execute() ? 1 : 0);
}

void MethodUnprepare(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsQuery(t)->Unprepare();
  result.SetLogical(1);
}

void MethodPrepare(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsQuery(t)->Prepare();
  result.SetLogical(0);
}

void MethodRequery(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsQuery(t)->Requery();
  result.SetLogical(1);
}

// clang-format off
enum : uint32_t {
  kActiveRecord = kQueryRecords, kDatabaseRecord, kParentRecord, kRowsetRecord, kSqlRecord,
  kProcedureNameRecord, kHandleRecord, kConstrainedRecord, kRequestLiveRecord, kUnidirectionalRecord,
  kUpdateWhereRecord, kParamsRecord, kMasterSourceRecord,
};
// The op column must agree with the accessor table in RegisterQueryClasses: `sql` has 5, which is
// SqlAccessor there, and its builder number 20 is EditSqlBuilder. A number changed in one place
// has to change in the other.
const MemberRecord kQueryRows[] = {
    //       number                 name               cat type                flags            interface       op
    Property(kActiveRecord,         u"active",         0,  kMemberLogical,     0,               kIidQueryProps, 0),
    Property(kDatabaseRecord,       u"database",       0,  kMemberValue,       0,               kIidQueryProps, 1),
    Property(kParentRecord,         u"parent",         0,  kMemberObject,      0,               kIidQueryProps, 2),
    Property(kRowsetRecord,         u"rowset",         0,  kMemberObject,      kRecordReadOnly, kIidQueryProps, 3),
    Property(kSqlRecord,            u"sql",            0,  kMemberString,      kRecordHasBuilder, kIidQueryProps, 5, {0, 0, nullptr}, 0, 20),
    Property(kProcedureNameRecord,  u"procedureName",  0,  kMemberString,      0,               kIidQueryProps, 7),
    Property(kHandleRecord,         u"handle",         0,  kMemberInteger,     kRecordReadOnly, kIidQueryProps, 14),
    Property(kConstrainedRecord,    u"constrained",    0,  kMemberLogical,     0,               kIidQueryProps, 11),
    Property(kRequestLiveRecord,    u"requestLive",    0,  kMemberLogical,     0,               kIidQueryProps, 12),
    Property(kUnidirectionalRecord, u"unidirectional", 0,  kMemberLogical,     0,               kIidQueryProps, 10),
    Property(kUpdateWhereRecord,    u"updateWhere",    0,  kMemberEnumeration, 0,               kIidQueryProps, 15, {0, 0, nullptr}, 129),
    Property(kParamsRecord,         u"params",         0,  kMemberObject,      kRecordReadOnly | kRecordHasBuilder, kIidQueryProps, 18, {0, 0, nullptr}, 0, 21),
    Property(kMasterSourceRecord,   u"masterSource",   0,  kMemberValue,       0,               kIidQueryProps, 19),
};
enum : uint32_t {
  kSessionRecord = kQueryPlaceRecords, kNameRecord, kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord,
};
const MemberRecord kQueryPlaceRows[] = {
    //       number          name         cat type            flags            interface       op
    Property(kSessionRecord, u"session",  0,  kMemberValue,   0,               kIidQueryProps, 4),
    Property(kNameRecord,    u"name",     0,  kMemberString,  kRecordReadOnly, kIidQueryProps, 41),
    Property(kLeftRecord,    u"left",     0,  kMemberNumber,  0,               kIidQueryProps, 42),
    Property(kTopRecord,     u"top",      0,  kMemberNumber,  0,               kIidQueryProps, 43),
    Property(kWidthRecord,   u"width",    0,  kMemberNumber,  0,               kIidQueryProps, 44),
    Property(kHeightRecord,  u"height",   0,  kMemberNumber,  0,               kIidQueryProps, 45),
};
const uint16_t kQueryMembers[] = {
    kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord, kNameRecord, kSessionRecord,
    kRecordClassName, kRecordBaseClassName, kHandleRecord, kParentRecord, kDatabaseRecord, kSqlRecord,
    kConstrainedRecord, kRequestLiveRecord, kUnidirectionalRecord, kUpdateWhereRecord, kParamsRecord,
    kMasterSourceRecord, kActiveRecord, kRowsetRecord, kEndOfMembers};
// A StoredProc has `procedureName` where a Query has `sql`, and it lists none of `constrained`,
// `requestLive`, `unidirectional`, `updateWhere` and `masterSource`.
const uint16_t kStoredProcMembers[] = {
    kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord, kNameRecord, kSessionRecord, kRecordClassName, kRecordBaseClassName, kHandleRecord, kParentRecord, kDatabaseRecord, kProcedureNameRecord,
    kParamsRecord, kActiveRecord, kRowsetRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kQueryMethods[] = {
    //  name           interface       entry            signature       kind text
    {-1, u"prepare",   kIidQueryProps, MethodPrepare,   &kAnyArguments, 0,   0},
    {-1, u"requery",   kIidQueryProps, MethodRequery,   &kAnyArguments, 0,   0},
    {-1, u"execute",   kIidQueryProps, MethodExecute,   &kAnyArguments, 0,   0},
    {-1, u"unprepare", kIidQueryProps, MethodUnprepare, &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

void RegisterSqlStatementFactory(SqlStatementFactory factory) { Factory() = factory; }
void RegisterWorkAreaAnswers(IWorkAreaAnswers* answers) { WorkAreaAnswers() = answers; }

// ---- the SQL texts ----

bool ScanSqlParams(std::u16string_view text, std::u16string& table) {
  // Recognises only SELECT * FROM with a single table, the form Prepare can open without a
  // statement. `select * from staff` gives "staff"; a second table, a WHERE or a closing semicolon
  // leaves text over and answers false. The table argument may already be filled by then, so it
  // counts only when the answer is true.
  size_t i = 0;
  auto word = [&](std::u16string_view expected) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (text.size() - i < expected.size() || !EqualsNoCase(text.substr(i, expected.size()), expected)) return false;
    i += expected.size();
    return true;
  };
  if (!word(u"SELECT") || !word(u"*") || !word(u"FROM")) return false;
  // FROM has to end at a blank or at the end of the text; without this test "select * fromage"
  // would be read as a table named "age".
  if (i < text.size() && !IsBlank(text[i])) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
    const size_t close = text.find(text[i], i + 1);
    // An unclosed quote or an empty quoted name is no table.
    if (close == std::u16string_view::npos || close == i + 1) return false;
    table = std::u16string(text.substr(i + 1, close - i - 1));
    i = close + 1;
  } else {
    while (i < text.size() && !IsBlank(text[i]) && text[i] != u',' && text[i] != u'(' && text[i] != u';') ++i;
    if (i == start) return false;
    table = std::u16string(text.substr(start, i - start));
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size();
}

// Puts "?" in place of each marker, blanks out the rest of it and lists the names in order,
// repeated ones included. "a = :id" becomes "a = ?" followed by two blanks, with the name "id".
// The length stays the same, so offsets found earlier in the scan stay valid. The caller's text
// changes only when a marker was found.
bool ScanQueryParameters(std::u16string& text, std::vector<std::u16string>& names) {
  std::u16string copy = text;
  const size_t n = copy.size();
  bool found = false;
  size_t i = 0;
  // The end of an unquoted part: a name run, or a part enclosed in colons;
  // npos when there is none.
  auto part = [&](size_t at) -> size_t {
    if (at >= n) return std::u16string::npos;
    if (copy[at] == u':') {
      const size_t close = copy.find(u':', at + 1);
      return close == std::u16string::npos || close == at + 1 ? std::u16string::npos : close + 1;
    }
    if (!IsNameChar(copy[at]) && copy[at] != u'~') return std::u16string::npos;
    size_t end = at + 1;
    while (end < n && IsNameChar(copy[end])) ++end;
    return end;
  };
  while (i < n) {
    const char16_t c = copy[i];
    // Quoted strings and bracketed names are stepped over whole, so a colon inside them is no
    // marker. An unclosed one ends the scan, but the markers found before it still count. A
    // doubled quote reads as two strings side by side, which skips the same characters.
    if (c == u'\'' || c == u'"' || c == u'[') {
      const size_t close = copy.find(c == u'[' ? u']' : c, i + 1);
      if (close == std::u16string::npos) break;
      i = close + 1;
      continue;
    }
    if (c != u':') {
      ++i;
      continue;
    }
    // Two colons are a server's cast operator ("n::text"), never a marker.
    if (i + 1 < n && copy[i + 1] == u':') {
      while (i < n && copy[i] == u':') ++i;
      continue;
    }
    const size_t colon = i;
    // Blanks may stand between the colon and the name, so ": id" is the parameter "id" as well.
    size_t k = i + 1;
    while (k < n && IsBlank(copy[k])) ++k;
    if (k >= n) break;
    size_t end = std::u16string::npos;
    std::u16string name;
    const char16_t d = copy[k];
    if (d == u'"' || d == u'\'') {
      const size_t close = copy.find(d, k + 1);
      // An empty quoted name is no parameter; the walk goes on after it.
      if (close == std::u16string::npos) break;
      if (close == k + 1) {
        i = close + 1;
        continue;
      }
      // The quotes are not part of the name: :"net pay" gives the name net pay, with its inner
      // blank.
      name = copy.substr(k + 1, close - k - 1);
      end = close + 1;
    } else {
      end = part(k);
      if (end == std::u16string::npos) {
        // The colon stays in the text, and the scan goes on at the character that could not begin
        // a name, as with the "=" of ":=".
        i = k;
        continue;
      }
      size_t b = end;
      while (b < n && IsBlank(copy[b])) ++b;
      bool valid = true;
      // An arrow joins two parts into one name, so ":staff->id" yields "staff->id", and blanks may
      // stand before the arrow. An arrow with no name behind it spoils the marker.
      if (b + 1 < n && copy[b] == u'-' && copy[b + 1] == u'>') {
        const size_t next = b + 2 < n && (IsLetter(copy[b + 2]) || copy[b + 2] == u':') ? part(b + 2)
                                                                                        : std::u16string::npos;
        if (next == std::u16string::npos) valid = false;
        else end = next;
      } else {
        // Subscripts and dotted parts are taken in as far as they go: ":form.rows[2].id" is one
        // name, "form.rows[2].id". A dot not followed by a letter, or a bracket left open, spoils
        // the whole marker.
        while (valid && end < n && (copy[end] == u'[' || copy[end] == u'.')) {
          if (copy[end] == u'[') {
            const size_t close = copy.find(u']', end + 1);
            if (close == std::u16string::npos) valid = false;
            else end = close + 1;
          } else if (end + 1 < n && IsLetter(copy[end + 1])) {
            end = part(end + 1);
          } else {
            valid = false;
          }
        }
      }
      // A colon right after the name spoils it, unless a cast follows.
      if (valid && end < n && copy[end] == u':' && !(end + 1 < n && copy[end + 1] == u':')) valid = false;
      if (!valid) {
        // A spoiled marker stays as written, and the scan resumes at its name, so a later colon
        // can still open one. In ":a:b" the first is spoiled by the second colon, and then "b" is
        // found, leaving ":a?" and a blank.
        i = k;
        continue;
      }
      name = copy.substr(k, end - k);
    }
    // Only a quoted name can have blanks at its ends.
    names.push_back(Trimmed(name));
    copy[colon] = u'?';
    for (size_t p = colon + 1; p < end; ++p) copy[p] = u' ';
    found = true;
    i = end;
  }
  if (found) text = copy;
  return found;
}

// ---- the query ----

CQuery::CQuery(CDatabase* database, int32_t k) : kind(k), requestLive(k == kQueryPlain) {
  // The database is counted and asked for its notices, and both are undone in SetDatabase or the
  // destructor. The rowset, the parameter array and the language object are not made here but in
  // NewQueryObject, and most methods rely on them.
  if (database) {
    database->AddRef();
    database_ = database;
    database_->Advise(static_cast<CSupports*>(this));
  }
}

CQuery::~CQuery() {
  // A high count keeps references that are taken and dropped during the teardown from reaching
  // zero and deleting the object a second time.
  refCount_ = 10000;
  if (masterSource) {
    CRowset* master = QueryOfObject(masterSource) ? &QueryOfObject(masterSource)->Rowset() : RowsetOf(masterSource);
    if (master) master->Unadvise(static_cast<CSupports*>(this));
    masterSource->Release();
  }
  if (rowset_) {
    if (active || rowset_->IsOpen()) DetachRowset();
    // A program may still hold the rowset object; without this its parent would point to a query
    // that is gone.
    rowset_->parent = nullptr;
  }
  // The statement was made for the database, so it goes before the database reference does.
  ReleaseStatement();
  if (rowsetObject_) rowsetObject_->Release();
  if (database_) {
    database_->Unadvise(static_cast<CSupports*>(this));
    database_->Release();
  }
  if (databaseObject) databaseObject->Release();
  if (sessionObject) sessionObject->Release();
  if (params_) params_->Release();
}

// The pointers are answered without being counted, and callers such as QueryOfObject never release
// them. Each case casts to its own base, since the address differs from base to base.
ISupports* CQuery::QueryInterface(int id) {
  switch (id) {
    case kIidQueryProps: return static_cast<CSupports*>(this);
    case kIidDbNotifiee: return static_cast<IDbNotifiee*>(this);
    case kIidRowSetNotifiee: return static_cast<IRowSetNotifiee*>(this);
    case kIidState: return static_cast<IState*>(this);
    case kIidEnumStrings: return static_cast<IEnumStrings*>(this);
    case kIidKey: return &key_;
    case kIidSetParent: return static_cast<CSupports*>(this);  // made without argument, parent by assignment
    case kIidDesignCompanion: return &place;
    default: return nullptr;
  }
}

int CQuery::DbNotify(ISupports*, int code) {
  if (code == kNoticeClosing) {
    // While the engine shuts down the rowset is detached directly, with no override and no event
    // handler run; otherwise the closing goes through the unprepare member, where a handler may
    // stop it.
    if (Engine().closing) DetachRowset();
    else if (active) SetActive(false);
    // An ODBC statement belongs to its connection: it goes before the
    // connection does, a prepared one that never ran too.
    if (statement_ && database_ && database_->kind == kKindOdbc && statement_->Prepared(*this))
      statement_->Unprepare(*this);
  } else if (code == kNoticeDestroyed) {
    // The database goes: the query keeps no reference to it.
    if (active || rowset_->IsOpen()) DetachRowset();
    // SetDatabase refuses an active query; the detaching above has cleared that flag.
    SetDatabase(nullptr, nullptr);
  }
  return 1;
}

bool CQuery::Notify(ISupports*, int code, int, int) {
  if (code == kNoticeDetach) {
    // The master is going away, so only the reference to it is dropped and no Unadvise is made.
    if (masterSource) masterSource->Release();
    masterSource = nullptr;
  } else if (code >= 14 && code != kNoticeClosed) {
    // The other codes from 14 up, except kNoticeClosed, run the query again so that its rows
    // follow the master. Going through the member lets an override of requery take part.
    CVar result;
    result.MakeEmpty();
    CallQueryMember(this, kMemberRequery, result);
    result.Release();
  }
  return true;
}

namespace {

// A query's saved state: its rowset's state object and the loaded SQL.
class CQueryState final : public CSupports {
 public:
  CQueryState(ISupports* state, std::u16string sql) : rowsetState(state), loadedSql(std::move(sql)) {}
  ISupports* QueryInterface(int id) override { return id == kIidQueryState ? this : nullptr; }
  ISupports* rowsetState;  // owned
  std::u16string loadedSql;

 private:
  ~CQueryState() override {
    if (rowsetState) rowsetState->Release();
  }
};

}  // namespace

// The reference to the rowset's state passes to the new object, which releases it when it goes,
// and the new object's own reference passes to the caller. A rowset that cannot save gives a null
// inner state, which RestoreState refuses.
ISupports* CQuery::SaveState() {
  auto* rowsetState = QueryAs<IRowSetState>(static_cast<CSupports*>(rowset_), kIidRowSetState);
  return static_cast<CSupports*>(new CQueryState(rowsetState ? rowsetState->SaveState() : nullptr, loadedSql));
}

// The comparison uses loadedSql, so a state saved under the same "@file" name is refused when the
// file has since been loaded with another statement.
bool CQuery::RestoreState(ISupports* state) {
  auto* saved = state ? static_cast<CQueryState*>(static_cast<CSupports*>(state->QueryInterface(kIidQueryState)))
                      : nullptr;
  // A state of another statement does not fit this one's rows.
  if (!saved || !saved->rowsetState || StrCollate(saved->loadedSql, loadedSql) != 0) return false;
  auto* rowsetState = QueryAs<IRowSetState>(static_cast<CSupports*>(rowset_), kIidRowSetState);
  return rowsetState && rowsetState->RestoreState(saved->rowsetState, true);
}

int CQuery::Count(std::u16string_view property) {
  if (!EqualsNoCase(property, u"procedureName")) return 0;
  // The list is fetched by calling the database object's own schema method and is kept until
  // SetDatabase clears it. An empty result is not remembered, so the next call asks again.
  // Elements are numbered from 1, and those that are not text are passed over.
  if (procedures_.empty() && database_ && database_->dispatch) {
    CVar argument, result;
    argument.MakeEmpty();
    result.MakeEmpty();
    argument.SetString(u"procedures");
    const VarType* args[] = {&argument};
    CallMember(database_->dispatch, RowsetMemberNameId(kMemberGetSchema), true, 1, args, result);
    CFixedArray* array = result.type == kTypeObject ? ArrayOf(result) : nullptr;
    for (int32_t i = 1; array && i <= array->Count(); ++i)
      if (const CVar* element = array->ElementAddress(i); element && element->Is(kFlagCharacter))
        procedures_.emplace_back(element->View());
    argument.Release();
    result.Release();
  }
  return static_cast<int>(procedures_.size());
}

void CQuery::Fill(std::vector<std::u16string>& list, std::u16string_view property) {
  // Count comes first because it loads the list; for any property but procedureName it answers 0
  // and nothing is added.
  if (Count(property) > 0) list.insert(list.end(), procedures_.begin(), procedures_.end());
}

// Ranks a query above those it depends on, so that a lower key means it can be opened earlier. One
// with neither master nor lookups has -100, its detail -99, and a query that looks values up in
// that detail has at least -98.
int CQuery::DependencyKey() {
  int key = -100;
  // Breaks circles. If A and B are each other's master and A is asked, B gets -100 back for A and
  // answers -99, so A ends at -98 instead of recursing without end.
  if (keying_) return key;
  keying_ = true;
  auto queryOfRowset = [](CRowset* rowset) { return rowset ? QueryOfObject(rowset->parent) : nullptr; };
  CQuery* master = nullptr;
  // An assigned masterSource takes precedence; the rowset's own master link counts only when there
  // is none.
  if (masterSource) {
    CQuery* source = QueryOfObject(masterSource);
    master = queryOfRowset(source ? &source->Rowset() : RowsetOf(masterSource));
  } else {
    master = queryOfRowset(rowset_->MasterRowset());
  }
  if (master) key = master->DependencyKey() + 1;
  if (CObjectArray* fields = ObjectArrayOf(rowset_->fields)) {
    for (int32_t i = 0; i < fields->Count(); ++i) {
      CFieldProps* field = FieldOfObject(fields->ItemAt(i));
      // Fields without a lookup rowset, and those whose lookup comes from lookupSql, add no
      // dependency.
      if (!field || !field->lookupRowset || !field->lookupSql.empty()) continue;
      if (CQuery* lookup = queryOfRowset(RowsetOf(field->lookupRowset))) key = std::max(key, lookup->DependencyKey() + 1);
    }
  }
  keying_ = false;
  return key;
}

void CQuery::SetDatabase(CDatabase* database, ISupports* languageObject) {
  if (active) ThrowRuntimeError(kErrorWhileActive);
  // The procedure names belonged to the former database; Count fetches them again when next asked.
  procedures_.clear();
  if (database_) {
    database_->Unadvise(static_cast<CSupports*>(this));
    database_->Release();
  }
  if (databaseObject) databaseObject->Release();
  database_ = database;
  databaseObject = languageObject;
  if (databaseObject) databaseObject->AddRef();
  if (database_) {
    database_->AddRef();
    database_->Advise(static_cast<CSupports*>(this));
  }
  // The statement belongs to the old database. MakeStatement builds another when the next
  // preparation needs it.
  ReleaseStatement();
  prepared = false;
  // The rowset is made anew over the new database's cursor.
  ISupports* old = rowsetObject_;
  // The program may still hold the old rowset object, so its link to this query is cut before the
  // new one takes its place. Nothing set on the old rowset is carried over here.
  rowset_->parent = nullptr;
  rowsetObject_ = NewRowsetObject(dispatch_, database_);
  rowset_ = RowsetOf(rowsetObject_);
  old->Release();
}

void CQuery::SetActive(bool value) {
  // Setting the state the query already has runs no member and fires no event.
  if (value == active) return;
  CVar result;
  result.MakeEmpty();
  if (value) {
    CallQueryMember(this, kMemberExecute, result);
    // An execute override need not return a logical. With any other result `active` stays as the
    // call left it, which is true if the override reached the built-in method.
    active = result.type == kTypeLogical ? result.Int() != 0 : active;
  } else {
    // The close sequence clears `active` when it closes; a canClose that
    // vetoed leaves the statement open, and the query stays active with it.
    CallQueryMember(this, kMemberUnprepare, result);
  }
  result.Release();
}

void CQuery::SetSql(std::u16string_view text) {
  const bool wasActive = active;
  SetActive(false);
  prepared = false;
  sql = text;
  // Three texts are kept: `sql` as assigned, loadedSql with the statement itself (read from the
  // file for "@name"), and workingSql, in which ScanParameters replaces the markers.
  loadedSql = sql;
  // "@name": the statement of an SQL file (".sql" when the name has none, a
  // query file for ".qry"); a name in a source alias's folder is kept in
  // the alias form ("@:alias:file").
  if (sql.size() > 1 && sql[0] == u'@') {
    const std::u16string name = Trimmed(std::u16string_view(sql).substr(1));
    std::u16string aliasForm;
    if (!name.empty() && name[0] != u':' && name.find_first_of(u"\\/") != std::u16string::npos &&
        ToSourceAliasPath(name, aliasForm))
      sql = u"@" + aliasForm;
    // Five characters are the least a query file can have, as in "a.qry"; a bare ".qry" is treated
    // as an ordinary SQL name.
    const bool queryFile = name.size() >= 5 && EqualsNoCase(std::u16string_view(name).substr(name.size() - 4), u".qry");
    std::u16string path;
    // A name that cannot be resolved leaves `path` empty. A built application then tries the name
    // as given; otherwise loadedSql keeps the "@name" text, and the failure shows up when the
    // query is opened.
    try {
      path = ResolveFileName(queryFile ? 33 : 32, name, 0x90);
    } catch (const FileResolutionError&) {
    }
    if (RunningAsRuntime()) {
      // A built application reads the file from its archive or its folders;
      // one found nowhere is named.
      const std::u16string served = RuntimeReadPath(path.empty() ? name : path);
      if (!IsFileOnDisk(served)) ThrowRuntimeError(7, name);
      loadedSql = ReadSqlFile(served);
    } else if (!path.empty()) {
      loadedSql = ReadSqlFile(path);
    }
  }
  workingSql = procedureName = loadedSql;
  // Starts the parameters afresh, so values given for the former text are gone, even when the new
  // text has the same names.
  ScanParameters();
  // A query that was open opens again with the new text, so an error in it can be raised from this
  // call.
  if (wasActive) SetActive(true);
}

void CQuery::DescribeProcedure() {
  // Nothing to ask for without a database, over a local one or with an empty name; the parameters
  // then stay as they are.
  if (!database_ || database_->IsLocal() || procedureName.empty()) return;
  MakeStatement();
  if (statement_) statement_->DescribeParameters(*this);
}

void CQuery::ClearParameters() {
  paramNames_.clear();
  if (auto* array = QueryAs<IAssociativeArray>(params_, kIidAssociativeArray)) array->RemoveAll();
}

// The name list keeps order and repetitions while the associative array has one entry per name:
// with ":id" used twice there are two names but a single value for the program to set.
void CQuery::AddParameter(const std::u16string& name, const CVar& value) {
  paramNames_.push_back(name);
  auto* index = QueryAs<IIndex>(params_, kIidIndex);
  CVar key;
  key.MakeEmpty();
  key.SetString(name);
  const VarType* keys[] = {&key};
  uint32_t id = 0;
  if (index && index->IndexIdOfKey(1, keys, &id, 8)) index->IndexPutValue(id, value);
  key.Release();
}

void CQuery::ScanParameters() {
  ClearParameters();
  std::u16string text = workingSql;
  std::vector<std::u16string> names;
  if (!ScanQueryParameters(text, names)) return;
  workingSql = text;
  CVar null;
  null.MakeEmpty();
  null.SetFixedString(kTypeNull, 0);
  for (const std::u16string& name : names) {
    // A StoredProc's parameters are Parameter objects; a Query's are values.
    if (kind == kQueryStoredProc) {
      ISupports* parameter = NewParameterObject(kParamIn, null);
      CVar cell;
      cell.MakeEmpty();
      cell.SetObject(parameter);
      // The cell holds the object now, and the creation reference is no longer needed.
      parameter->Release();
      AddParameter(name, cell);
      cell.Release();
    } else {
      AddParameter(name, null);
    }
  }
}

void CQuery::Prepare() {
  if (active) return;
  if (kind == kQueryStoredProc) {
    if (database_) {
      RefuseLocalProcedures(database_);
      MakeStatement();
      if (!statement_) RaiseNotAvailable(u"stored procedures");
      statement_->PrepareProcedure(*this);
    }
    // Without a database the query still counts as prepared, and Execute then has nothing to run.
    prepared = true;
    return;
  }
  if (workingSql.empty()) ThrowRuntimeError(kErrorNoSql);
  if (database_) {
    // An ODBC data source's tables are not the engine's: every text is a statement there.
    // A work-area query's answer is the SQL executor's (live where it can be).
    directTable_ = database_->kind != kKindOdbc && !WorkAreaQuery() &&
                   ScanSqlParams(sql.size() > 1 && sql[0] == u'@' ? loadedSql : sql, directTableName_);
    // For "select * from staff" only the name "staff" is kept, for Execute to open. Every other
    // text goes to a statement, whose Prepare can raise an error; `prepared` is set only after
    // that has succeeded.
    if (!directTable_) {
      MakeStatement();
      if (!statement_) RaiseNotAvailable(u"SQL statements");
      statement_->Prepare(*this);
    }
  }
  prepared = true;
}

void ActivateQueryRowset(CQuery& query, vxe::CursorHandle cursor) {
  // Takes over the cursor: on success the rowset has it, and on failure it is closed here before
  // the error goes on, so callers must not close it again.
  CRowset& rowset = query.Rowset();
  rowset.handle = cursor;
  try {
    rowset.Activate(0);
  } catch (...) {
    // The handle is tested because a failed activation may already have given it up; closing
    // happens only while the rowset still has it.
    if (rowset.handle) {
      vxe::CursorHandle h = rowset.handle;
      vxe::CloseCursor(h);
      rowset.handle = 0;
    }
    throw;
  }
  // A field whose lookup cannot open (a table's lookupSQL attribute naming
  // what is not there) fails the open: the rowset closes again.
  try {
    BuildRowsetFields(rowset, !query.forLookup);
  } catch (...) {
    // At this point the rowset is open, so it is deactivated as a whole and not just relieved of
    // its cursor.
    rowset.Deactivate(true);
    rowset.handle = 0;
    throw;
  }
}

void CQuery::OpenTableDirect() {
  CVXE* engine = VxeEngine();
  vxe::CursorHandle cursor = 0;
  const Result r = engine ? engine->OpenEngineTable(*database_, cursor, directTableName_, u"", !requestLive, false,
                                                    database_->IsLocal(), false)
                          : vxe::kNotStarted;
  if (r) {
    // The engine may deliver a cursor along with an error. It is closed first, because
    // StatementCheck leaves by an exception for any nonzero result.
    if (cursor) vxe::CloseCursor(cursor);
    StatementCheck(*this, r);
    return;
  }
  ActivateQueryRowset(*this, cursor);
}

bool CQuery::Execute() {
  // A handler that stops the action leaves everything untouched, and the answer is the state as it
  // was.
  if (dispatch_ && FireEvent69(dispatch_).StopsAction()) return active;
  if (!prepared) Prepare();
  // Without a database or a native rowset nothing runs and `active` does not change, yet the
  // closing event still fires.
  if (database_ && rowset_->Native()) {
    if (kind == kQueryStoredProc) {
      statement_->Execute(*this);
    } else if (directTable_) {
      OpenTableDirect();
    } else {
      // Host values are worked out right before binding, so each run sees their present values.
      if (kind == kQueryEvaluated) EvaluateParameters();
      statement_->BindParams(*this);
      statement_->Execute(*this);
    }
    // Reached only when the run raised nothing, so a failed statement does not mark the query
    // active.
    active = true;
  }
  if (dispatch_) FireEvent72(dispatch_);
  return active;
}

ISqlStatement* SqlStatementOf(ISupports* object) { return dynamic_cast<ISqlStatement*>(object); }

bool QuietStatement(const CQuery& query) { return (query.queryFlags & kQueryQuiet) != 0; }

void LeaveQueryQuietly() { throw CEndIntExecException(Resumption::LeaveQuietly); }

// Returns only for 0. A loud query gets the program's own key error if there was one, else the
// engine's. A quiet one skips the first and ends in the exception that leaves quietly, which
// ExecuteSqlThroughQuery catches. The low 16 bits of the result are what the key check receives.
void StatementCheck(const CQuery& query, uint32_t result) {
  if (!result) return;
  // A key the program makes (a tag rebuilt by ALTER TABLE) failed with an
  // error of its own: that error is what happened.
  if (!QuietStatement(query)) RaiseKeyExpressionError(static_cast<vxe::Result>(result & 0xFFFF));
  EngineCheck(result, !QuietStatement(query));
  LeaveQueryQuietly();
}

// Made once and reused until ReleaseStatement. With no database or no factory it stays null, so
// callers have to test it.
void CQuery::MakeStatement() {
  if (statement_ || !database_ || !Factory()) return;
  statementObject_ = Factory()(*database_);
  statement_ = SqlStatementOf(statementObject_);
  if (statement_) return statement_->SetOwner(*this);
  // An object that does not offer the statement interface is of no use and is released again.
  ReleaseStatement();
}

void CQuery::ReleaseStatement() {
  // statement_ is an uncounted view of statementObject_, so it is cleared before the object can
  // go.
  statement_ = nullptr;
  if (statementObject_) statementObject_->Release();
  statementObject_ = nullptr;
}

void CQuery::SetWorkAreaAliasId(int32_t nameId) {
  // -1 (also as its 16-bit form) keeps the stored name.
  if (nameId < 0 || nameId >= 0xFFFF) return;
  const uint16_t id = static_cast<uint16_t>(nameId);
  if (WorkAreas().AliasWorkArea(id) >= 0) {
    const char16_t* text = NameTableText(id);
    ThrowRuntimeError(kErrorAliasInUse, text ? text : u"");
  }
  aliasNameId_ = nameId;
}

void CQuery::EvaluateParameters() {
  if (paramNames_.empty()) return;
  // One value per entry of the name list, matched by position; the guard releases them even when
  // evaluating raises. A name the array does not know is passed over.
  std::vector<CVar> values(paramNames_.size());
  ReleasedValues release{values};
  for (CVar& v : values) v.MakeEmpty();
  EvaluateHostValues(paramNames_, values);
  auto* index = QueryAs<IIndex>(params_, kIidIndex);
  for (size_t i = 0; i < paramNames_.size() && index; ++i) {
    CVar key;
    key.MakeEmpty();
    key.SetString(paramNames_[i]);
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    if (index->IndexIdOfKey(1, keys, &id, 0)) index->IndexPutValue(id, values[i]);
    key.Release();
  }
}

bool CQuery::GetBaseTable(std::u16string_view fieldName, std::u16string& table) {
  table.clear();
  // An unprepared query is prepared just for this question and detached again, which also closes
  // it; a prepared one is left as it is. A text that opens its table directly has no prepared
  // statement, so the answer for it is false.
  const bool preparedHere = !statement_ || !statement_->Prepared(*this);
  if (preparedHere) {
    try {
      SetActive(false);
      Prepare();
    } catch (const RuntimeError&) {
      return false;
    }
  }
  const bool found = statement_ && statement_->Prepared(*this) && statement_->BaseTable(*this, fieldName, table);
  if (preparedHere) DetachRowset();
  return found;
}

bool CQuery::TrialPrepares(const std::u16string& text) {
  SetActive(false);
  DetachRowset();
  prepared = false;
  MakeStatement();
  if (!statement_) return false;
  // The trial text needs the same marker replacement as a real one. The names found are dropped,
  // so the query's own parameters keep their values.
  std::u16string trial = text;
  std::vector<std::u16string> names;
  ScanQueryParameters(trial, names);
  const std::u16string own = workingSql;
  workingSql = trial;
  bool prepares = false;
  try {
    statement_->Prepare(*this);
    prepares = statement_->Prepared(*this);
  } catch (const RuntimeError&) {
  }
  // The query's own text is put back whether or not the trial prepared. The query itself ends up
  // closed and unprepared, and the caller has to reopen it.
  workingSql = own;
  DetachRowset();
  return prepares;
}

std::u16string CQuery::QualifyOrderField(const std::u16string& field, const std::u16string& soFar) {
  // A field name that needs no quotes is returned as it came, without a preparation.
  if (SqlNameQuote(field).empty()) return field;
  const std::u16string quoted = QuotedSqlName(field);
  std::u16string table;
  if (GetBaseTable(field, table) && !table.empty()) return QuotedSqlName(table) + u"." + quoted;
  // The trial is the composed text (the sound form of the Part's open
  // question: preparing the query's own statement would let the first
  // table always win).
  for (const std::u16string& candidate : FromListTables(loadedSql))
    if (TrialPrepares(soFar + u" " + candidate + u"." + quoted)) return candidate + u"." + quoted;
  // No table could be found for the field, so it goes into the text unqualified.
  return field;
}

namespace {

// `sql` := text (with `reopen`: the query closed first and opened after);
// a run-time error puts the previous `sql` back, the query open again when
// it was, and answers false.
bool ReplaceQuerySql(CQuery& query, std::u16string previous, bool wasActive, const std::u16string& text,
                     bool reopen) {
  try {
    // With `reopen` the query ends up open even if it was closed before. Without it SetSql alone
    // decides and reopens only a query that was active.
    if (reopen) query.SetActive(false);
    query.SetSql(text);
    if (reopen) query.SetActive(true);
    return true;
  } catch (const RuntimeError&) {
  }
  // Putting the old text back can fail as well; that error is swallowed too, and the answer is
  // false either way.
  try {
    query.SetActive(false);
    query.SetSql(previous);
    if (wasActive) query.SetActive(true);
  } catch (const RuntimeError&) {
  }
  return false;
}

}  // namespace

int CQuery::SetOrderBy(const std::vector<std::u16string>& items, bool& changed) {
  // The trial preparations of qualifying close the query.
  const std::u16string previous = sql;
  const bool wasActive = active;
  std::u16string text;
  bool differs = false;
  // The namespace is spelled out to reach the free function, since the member of the same name
  // would hide it.
  const int made = data::SetOrderBy(loadedSql, items, differs, text,
                                    [this](const std::u16string& field, const std::u16string& soFar) {
                                      return QualifyOrderField(field, soFar);
                                    });
  if (!made) return 0;
  changed = differs;
  if (!differs) return 1;
  if (!ReplaceQuerySql(*this, previous, wasActive, text, true)) return 0;
  // The rowset's index name is emptied once the new ORDER BY is in force.
  SetRowsetIndexName(rowset_, u"");
  return 1;
}

int CQuery::AddWhereCondition(std::u16string_view condition) {
  std::u16string text;
  // Composed from loadedSql, so a query that came from "@file" now has the full statement as its
  // `sql` and no longer refers to the file.
  if (!data::AddWhereCondition(loadedSql, condition, text)) return 0;
  return ReplaceQuerySql(*this, sql, active, text, false) ? 1 : 0;
}

int CQuery::MakeDeleteStatement(std::u16string_view condition) {
  std::u16string text;
  if (!data::MakeDeleteStatement(loadedSql, condition, text)) return 0;
  // Unlike AddWhereCondition, an error here passes on to the caller and the previous text is not
  // restored.
  SetSql(text);
  return 1;
}

// Owns the cursor it is given, and each path either closes it or hands it on.
void CQuery::OpenAnswer(vxe::CursorHandle answer) {
  if (!ProducesRowset()) {
    vxe::CloseCursor(answer);
    return;
  }
  if (WorkAreaQuery()) {
    if (!WorkAreaAnswers()) {
      vxe::CloseCursor(answer);
      RaiseNotAvailable(u"work-area queries");
    }
    WorkAreaAnswers()->Open(*this, answer);
    // Whatever Open has left in `answer` is still this method's to close; zero means there is
    // nothing left.
    if (answer) vxe::CloseCursor(answer);
    return;
  }
  ActivateQueryRowset(*this, answer);
}

// The closing without events or overrides, used by Unprepare, the destructor and the trial
// preparations. The statement lets go before the rowset is deactivated, and the open test allows
// calls on a closed rowset. It clears both state flags, so the next Execute prepares anew.
void CQuery::DetachRowset() {
  if (statement_) statement_->Unprepare(*this);
  if (rowset_->IsOpen()) rowset_->Deactivate(false);
  if (rowset_->Native()) rowset_->Native()->FreeOpenBuffers();
  rowset_->handle = 0;
  prepared = false;
  active = false;
}

void CQuery::Unprepare() {
  if (dispatch_ && FireEvent70(dispatch_).StopsAction()) return;
  // Remembered first, because detaching clears the flag; the closing event is fired only for a
  // query that was open.
  const bool wasActive = active;
  DetachRowset();
  if (wasActive && dispatch_) FireEvent71(dispatch_);
}

void CQuery::Requery() {
  // The rowset's order and filter outlive the reopen.
  const std::u16string indexName = rowset_->indexName, filter = rowset_->filter;
  if (rowset_->IsOpen()) rowset_->Deactivate(false);
  if (kind == kQueryStoredProc) SetActive(false);
  if (statement_) statement_->Unprepare(*this);
  // For a Query the flag is cleared by hand rather than through SetActive, so the unprepare member
  // and its events do not run; only a StoredProc takes that way, above.
  active = false;
  prepared = false;
  // Emptied so that the reopening starts without them; they are set again once the new rows are
  // there.
  rowset_->indexName.clear();
  rowset_->filter.clear();
  SetActive(true);
  // When the opening was stopped there are no rows to apply them to, and index name and filter
  // remain empty.
  if (!active) return;
  auto restore = [&](std::u16string_view member, const std::u16string& text) {
    if (text.empty()) return;
    CVar cell;
    cell.MakeEmpty();
    cell.SetString(text);
    // Set through the language object's member, so that the property's own setter does its work on
    // the reopened rowset.
    SetMemberByName(rowsetObject_, member, cell);
    cell.Release();
  };
  restore(u"indexName", indexName);
  restore(u"filter", filter);
  // A refreshControls written by the program is called in place of the native one.
  const uint16_t nameId = RowsetMemberNameId(kMemberRefreshControls);
  if (HasRoutineMember(rowsetObject_, nameId)) {
    CVar result;
    result.MakeEmpty();
    CallMember(rowsetObject_, nameId, false, 0, nullptr, result);
  } else {
    rowset_->RefreshControls();
  }
}

// ---- construction ----

ISupports* NewQueryObject(CDatabase* database, int32_t kind) {
  RegisterQueryClasses();
  auto* query = new CQuery(database, kind);
  if (kind == kQueryStoredProc) query->place.SetBitmapId(kCompanionStoredProc);
  CAutoDispatch* object = NewBuiltinObject(kind == kQueryStoredProc ? kClassStoredProc : kClassQuery,
                                           static_cast<CSupports*>(query));
  query->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  // The language object comes before the rowset, because the rowset is made with it as parent.
  // Only after the lines below is the query ready for use; the reference returned is the caller's.
  query->dispatch_ = self;
  query->rowsetObject_ = NewRowsetObject(self, database);
  query->rowset_ = RowsetOf(query->rowsetObject_);
  query->params_ = NewAssocArrayDispatch(kAssocArray);
  return self;
}

CQuery* QueryOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidQueryProps) : nullptr;
  return iface ? AsQuery(iface) : nullptr;
}

ISupports* QueryRowsetObject(ISupports* query) {
  CQuery* q = QueryOfObject(query);
  return q ? q->RowsetObject() : nullptr;
}

namespace {

CDatabase* DefaultDatabase() {
  CDbSession* session = DefaultSession();
  return session ? session->defaultDatabase : nullptr;
}

}  // namespace

ISupports* NewLookupQuery(CDatabase* database, std::u16string_view sqlText) {
  ISupports* object = NewQueryObject(database ? database : DefaultDatabase(), kQueryPlain);
  CQuery* q = QueryOfObject(object);
  try {
    // Both flags have to be set before the opening, which reads them when it opens the table and
    // builds the fields.
    q->requestLive = false;
    q->forLookup = true;
    q->SetSql(sqlText);
    q->SetActive(true);
  } catch (...) {
    object->Release();
    throw;
  }
  return object;
}

ISupports* CreateDefaultQuery(std::u16string_view table, bool requestLive, bool quiet, std::u16string_view extra) {
  CDatabase* database = DefaultDatabase();
  // Without a default database the answer is null even for a caller that is not quiet.
  if (!database) return nullptr;
  ISupports* object = NewQueryObject(database, kQueryPlain);
  CQuery* q = QueryOfObject(object);
  std::u16string text = u"select * from " + QuotedSqlName(table);
  if (!extra.empty()) text += u" " + std::u16string(extra);
  try {
    q->requestLive = requestLive;
    q->SetSql(text);
    q->SetActive(true);
  } catch (const RuntimeError&) {
    // A failed query is released before the error goes on. Quiet turns only run-time errors into
    // null; other exceptions pass in every case.
    object->Release();
    if (quiet) return nullptr;
    throw;
  } catch (...) {
    object->Release();
    throw;
  }
  return object;
}

bool PackTableInDefaultDatabase(std::u16string_view table) {
  CDatabase* database = DefaultDatabase();
  return database && PackDatabaseTable(*database, table);
}

void ExecuteSqlThroughQuery(CDatabase& database, std::u16string_view text, int32_t kind,
                            const TableOpenRequest* answerTable, int32_t options, int32_t aliasNameId) {
  // What the last statement left (DBERROR(), SQLMESSAGE()) tells of this one from now on.
  KeepEngineResult(0);
  ISupports* object = NewQueryObject(&database, kind);
  // Releases the query on every way out, including the exceptions that are passed on.
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{object};
  CQuery* q = QueryOfObject(object);
  q->queryFlags = options;
  q->SetSql(text);
  // Live rows are asked for only when the answer goes to a work area, no area has to be picked and
  // no answer table is given. Like the alias and the table, this has to be set before the opening
  // below.
  q->requestLive = (options & kQueryToWorkArea) && !(options & kQueryPickArea) && !answerTable;
  q->SetWorkAreaAliasId(aliasNameId);
  q->answerTable = answerTable;
  try {
    q->SetActive(true);
  } catch (const CEndIntExecException& e) {
    // The quiet failure: the error stays recorded (DBERROR()) and the call returns.
    if (e.code != Resumption::LeaveQuietly || !QuietStatement(*q)) throw;
  }
}

void NativeNewQuery(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc >= 1 && !args[0]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
  ISupports* object = NewQueryObject(DefaultDatabase(), kQueryPlain);
  // Without an argument the program gets a closed query over the default database, to be filled by
  // its properties; with a text the query is already open when the object is returned.
  if (argc >= 1) {
    try {
      CQuery* q = QueryOfObject(object);
      q->SetSql(args[0]->View());
      q->SetActive(true);
    } catch (...) {
      object->Release();
      throw;
    }
  }
  result.SetObject(object);
  object->Release();
}

void NativeNewStoredProc(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewQueryObject(DefaultDatabase(), kQueryStoredProc);
  result.SetObject(object);
  object->Release();
}

void RegisterQueryClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the work is done; later calls return at once, so every constructor can ask for
  // registration.
  registered = true;
  AddMemberRecords(kQueryRows, std::size(kQueryRows));
  AddMemberRecords(kQueryPlaceRows, std::size(kQueryPlaceRows));
  // Pairs each operation number of the member rows with its function. Numbers 42 to 45 share one
  // template, which finds the position object through QueryPlace and differs only in the field.
  const struct {
    unsigned operation;
    InterfaceOperation entry;
  } accessors[] = {
      {0, ActiveAccessor},
      {1, DatabaseAccessor},
      {2, ParentAccessor},
      {3, RowsetAccessor},
      {4, SessionAccessor},
      {41, NameAccessor},
      {42, PlaceAccessor<QueryPlace, &CCompanionPositionObject::Left>},
      {43, PlaceAccessor<QueryPlace, &CCompanionPositionObject::Top>},
      {44, PlaceAccessor<QueryPlace, &CCompanionPositionObject::Width>},
      {45, PlaceAccessor<QueryPlace, &CCompanionPositionObject::Height>},
      {5, SqlAccessor},
      {7, ProcedureNameAccessor},
      {10, FlagAccessor<&CQuery::unidirectional>},
      {11, FlagAccessor<&CQuery::constrained>},
      {12, FlagAccessor<&CQuery::requestLive>},
      {14, HandleAccessor},
      {15, UpdateWhereAccessor},
      {18, ParamsAccessor},
      {19, MasterSourceAccessor},
      {20, EditSqlBuilder},
      {21, EditParamsBuilder},
  };
  for (const auto& a : accessors) RegisterInterfaceOperation(kIidQueryProps, a.operation, a.entry);
  SetClassMembers(kClassQuery, kQueryMembers, kQueryMethods);
  SetClassMembers(kClassStoredProc, kStoredProcMembers, kQueryMethods);
}

}  // namespace vorn::data
