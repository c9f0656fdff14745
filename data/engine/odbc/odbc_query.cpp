/*
 * Runs a query against an ODBC data source and turns the driver's answer into a table of the local
 * engine. Prepare allocates a statement on the database's connection, BindParams hands it the
 * parameter values, and Execute runs it, reads the rows as texts, frees the statement and builds
 * the local table from them. A stored procedure enters through PrepareProcedure, which makes the
 * call text and then goes the same way, with its output values copied back before the statement is
 * freed. The statement handle and the bound buffers are shared between these steps: the driver
 * keeps addresses into the buffers, so they may not move between binding and execution.
 */
#include "data/engine/odbc/odbc_query.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_row_source.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/sql_text.h"
#include "data/engine/vxe_query.h"
#include "data/objects/parameter_object.h"
#include "engine/interp/errors.h"
#include "resources/strings.h"
#include "vxe/sql.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotOpen = 241;
constexpr unsigned kErrorNoParameterValue = 378;
constexpr unsigned kErrorParameterType = 188;

using HandleFn = SqlReturn (*)(SqlHandle);
using TextFn = SqlReturn (*)(SqlHandle, const char*, int32_t);
using SetAttrFn = SqlReturn (*)(SqlHandle, int32_t, void*, int32_t);
using BindParameterFn = SqlReturn (*)(SqlHandle, uint16_t, int16_t, int16_t, int16_t, uint64_t, int16_t, void*, SqlLen,
                                      SqlLen*);
using BindColFn = SqlReturn (*)(SqlHandle, uint16_t, int16_t, void*, SqlLen, SqlLen*);
using FetchScrollFn = SqlReturn (*)(SqlHandle, int16_t, SqlLen);
using NumResultColsFn = SqlReturn (*)(SqlHandle, int16_t*);
using ColAttributeFn = SqlReturn (*)(SqlHandle, uint16_t, uint16_t, void*, int16_t, int16_t*, SqlLen*);
using DescribeColFn = SqlReturn (*)(SqlHandle, uint16_t, char*, int16_t, int16_t*, int16_t*, uint64_t*, int16_t*,
                                    int16_t*);

// Values of the ODBC standard.
constexpr int16_t kCChar = 1, kCLong = 4, kCDouble = 8;
// The date, time and time stamp codes are the ODBC 2 ones (9, 10, 11), in keeping with the
// environment's ODBC 2 behaviour; ODBC 3 numbers them 91, 92 and 93.
constexpr int16_t kSqlInteger = 4, kSqlDouble = 8, kSqlVarchar = 12, kSqlDate = 9, kSqlTime = 10,
                  kSqlTimeStamp = 11;
// The ODBC directions are 1 for input, 2 for input and output, 4 for output; BindParams writes the
// last two as plain numbers.
constexpr int16_t kParamInput = 1;
// As a length, -3 tells the driver that a text ends at its zero byte; -1 in a length or indicator
// stands for NULL, in both directions.
constexpr SqlLen kNts = -3, kNullData = -1;
constexpr int32_t kAttrCursorType = 6, kCursorStatic = 3;
// Fetching relative by 0 rows reads the current row once more, which Execute uses after it has
// widened a buffer.
constexpr int16_t kFetchRelative = 6;

// How a column of an answer is kept in the canned table.
enum class Shape { kText, kInteger, kDecimal, kReal, kLogical, kDate, kTimeStamp };
// Takes both the ODBC 2 and the ODBC 3 codes for dates (9, 91) and time stamps (11, 93), since a
// driver may report either. An unknown code becomes text, which can hold whatever the driver
// writes.
Shape ShapeOfType(int16_t sqlType) {
  switch (sqlType) {
    case 4: case 5: case -6: case -5: return Shape::kInteger;
    case 2: case 3: return Shape::kDecimal;
    case 6: case 7: case 8: return Shape::kReal;
    case -7: return Shape::kLogical;
    case 9: case 91: return Shape::kDate;
    case 11: case 93: return Shape::kTimeStamp;
    default: return Shape::kText;  // characters, times, binary data as the driver writes them
  }
}

// One column of the answer while it is read. The driver writes into buffer and length at each
// fetch through addresses given at binding, so neither the column nor its buffer may move without
// a new binding.
struct AnswerColumn {
  std::string name;
  std::string typeName;    // as the driver names the column's type
  int searchable = -1;     // the column's SEARCHABLE, -1 when the driver tells none
  int16_t sqlType = 0, digits = 0;
  uint64_t size = 0;
  std::vector<char> buffer;
  SqlLen length = 0;
};

// The buffer a column's texts are read into: what the driver says it holds.
size_t BufferSizeOf(const AnswerColumn& c) {
  // The extra byte is for the closing zero. A reported size of 0 or 100 gives 256 bytes, 4000
  // gives 4001, and anything past 1048576 gives 1048577; a longer value is met in Execute, which
  // grows the buffer. The other shapes have short texts, for which 64 bytes do.
  switch (ShapeOfType(c.sqlType)) {
    case Shape::kText: return static_cast<size_t>(std::clamp<uint64_t>(c.size, 255, 1u << 20)) + 1;
    default: return 64;
  }
}

// `writable`: a text column has room for what the driver says it holds
// (up to 254 characters), not only for the longest value read.
vxe::FieldDesc FieldOfColumn(const AnswerColumn& c, const std::vector<std::vector<std::optional<std::string>>>& rows,
                             size_t index, bool writable) {
  vxe::FieldDesc field;
  field.name = c.name;
  size_t longest = 0;
  // Nulls do not count, so a column without values leaves the longest length at 0.
  for (const auto& row : rows)
    if (row[index]) longest = std::max(longest, row[index]->size());
  switch (ShapeOfType(c.sqlType)) {
    case Shape::kInteger:
      field.type = vxe::kNativeNumeric;
      // The bounds fit the integer types: "-2147483648" has 11 characters and
      // "-9223372036854775808" has 20.
      field.units1 = static_cast<int16_t>(std::clamp<size_t>(longest, 11, 20));
      break;
    case Shape::kDecimal:
      field.type = vxe::kNativeNumeric;
      field.units1 = 20;
      // A driver may report a negative or very large number of digits; the clamp keeps the
      // decimals between 0 and 18, below the field's width of 20.
      field.units2 = static_cast<int16_t>(std::clamp<int>(c.digits, 0, 18));
      break;
    case Shape::kReal: {
      // As the local answers keep computed reals, when that holds every
      // value as it is; else a double, which holds any (a value rounded
      // to four places would read as another number, and be written back
      // so; one too large would not open the answer at all).
      bool exact = true;
      // A field has one type for all its rows, so a single value that four places cannot hold
      // turns the whole column into a double. Nulls have no say.
      for (const auto& row : rows) {
        if (!row[index]) continue;
        if (!vxe::FourPlacesHold(std::strtod(row[index]->c_str(), nullptr))) exact = false;
      }
      field.type = exact ? vxe::kNativeNumeric : vxe::kNativeDouble;
      field.units1 = exact ? 20 : 8;
      field.units2 = exact ? 4 : 0;
      break;
    }
    case Shape::kLogical: field.type = vxe::kNativeLogical; break;
    case Shape::kDate: field.type = vxe::kNativeDate; break;
    case Shape::kTimeStamp: {
      // A time stamp field when every value reads as a date and a time, else the texts.
      bool stamps = true;
      CVar probe;
      probe.MakeEmpty();
      // MomentOfText accepts a bare date as a date and time at midnight, so the length test is
      // what insists on a time: "2024-01-31" has exactly 10 characters and makes the column text.
      // The first value that fails ends the search; a column of nulls stays a time stamp.
      for (const auto& row : rows)
        if (row[index] && !(stamps = row[index]->size() > 10 && MomentOfText(kTypeDateTime, *row[index], probe))) break;
      probe.Release();
      if (stamps) {
        field.type = vxe::kNativeTimeStamp;
        field.units1 = 8;
        break;
      }
      [[fallthrough]];
    }
    case Shape::kText:
      // A writable answer holds what the column can take: a column wider
      // than a character field is a memo, so that no longer text is cut.
      if (longest > 254 || (writable && c.size > 254)) {
        field.type = vxe::kNativeMemo;
      } else {
        field.type = vxe::kNativeChar;
        // For a column of 40 characters whose longest value has 12, a writable answer gets a field
        // of 40 and a read-only one a field of 12.
        if (writable) longest = std::max<size_t>(longest, std::min<uint64_t>(c.size, 254));
        // A character field needs a width of at least 1, also when each value is null or empty.
        field.units1 = static_cast<int16_t>(std::max<size_t>(1, longest));
      }
      break;
  }
  return field;
}

// The local database in which answer tables are made, as opposed to the ODBC database the query
// runs on. Null without a session or a default database; Execute then raises 241.
CDatabase* DefaultDatabaseOfSession() {
  CDbSession* session = DefaultSession();
  return session ? session->defaultDatabase : nullptr;
}

}  // namespace

// ---- the connection ----

CODBCDatabase* OdbcConnectionOf(const CDatabase& database) {
  // The pointer is kept as the base class and set in OpenOdbcDatabase from the object made for
  // "Database", which is what makes this cast valid. A null pointer stays null, so callers test
  // the result.
  return static_cast<CODBCDatabase*>(database.odbcConnection);
}

// Answers true or raises; there is no false result. The connection object is made on the first
// call and stored before it is opened, so a failed log-in leaves it in place and the next attempt
// uses it again.
bool OpenOdbcDatabase(CDatabase& database) {
  CODBC* engine = OdbcEngine();
  if (!engine || !engine->IsStarted()) ThrowRuntimeError(kErrorNotOpen, database.databaseName);
  if (!database.odbcConnection)
    database.odbcConnection = static_cast<CSupports*>(engine->CreateObject(u"Database"));
  CODBCDatabase* connection = OdbcConnectionOf(database);
  if (connection->Connected()) return true;
  // Without a log-in text the data source is asked with an empty one (the
  // log-in dialog has nothing to ask headless).
  connection->Open(database.dataSource.empty() ? database.databaseName : database.dataSource, database.loginString);
  return true;
}

// Only the connection is closed. The object stays with the database, and OpenOdbcDatabase can open
// it again.
void CloseOdbcDatabase(CDatabase& database) {
  if (CODBCDatabase* connection = OdbcConnectionOf(database)) connection->Close();
}

// ---- the statement ----

CDatabase& CODBCQuery::Db() const {
  if (!database_) RaiseError(241);
  return *database_;
}

CODBCQuery::~CODBCQuery() {
  // Freed unchecked: a statement that cannot be freed while its query goes
  // has no one to tell, and a raised report must never leave a destructor.
  if (statement_ && OdbcEngine() && OdbcEngine()->Has(kFreeHandle))
    OdbcEngine()->Entry<SqlReturn (*)(int16_t, SqlHandle)>(kFreeHandle)(kHandleStmt, statement_);
}

// Raises when the engine is missing or stopped, which is why the destructor asks OdbcEngine()
// itself instead of calling this.
CODBC& CODBCQuery::Engine() {
  CODBC* engine = OdbcEngine();
  if (!engine || !engine->IsStarted()) ThrowRuntimeError(kErrorNotOpen);
  return *engine;
}

// Does nothing to the driver when there is no statement, so it can be called at any time. It also
// drops the bound buffers, so output values have to be copied out before.
void CODBCQuery::ReleaseStatement(CQuery&) {
  bound_.clear();
  if (!statement_) return;
  SqlHandle statement = statement_;
  // Cleared before the free, because FreeHandle is a checked call and may raise; a later release
  // then finds no handle and does not free the same one twice.
  statement_ = nullptr;
  Engine().FreeHandle(kHandleStmt, statement);
}

namespace {

// A failure of the statement's prepare or execute: raised, or recorded and
// left quietly for a quiet query (QueryFlags bit 1).
void StatementCheck(const CQuery& query, CODBC& engine, SqlReturn result, SqlHandle statement) {
  const bool quiet = QuietStatement(query);
  const SqlReturn r = engine.Check(result, kHandleStmt, statement, !quiet);
  if (quiet && r != kSqlSuccess && r != kSqlSuccessWithInfo) LeaveQueryQuietly();
}

}  // namespace

// Starts from a clean state by releasing the previous statement together with its bound
// parameters, so binding must follow preparing, never precede it. On success statement_ holds a
// prepared statement, and on failure it is null again; BindParams and Execute rely on that when
// they test it.
void CODBCQuery::Prepare(CQuery& query) {
  ReleaseStatement(query);
  CODBCDatabase* connection = OdbcConnectionOf(Db());
  if (!connection || !connection->Connected()) ThrowRuntimeError(kErrorNotOpen);
  CODBC& engine = Engine();
  statement_ = engine.AllocHandle(kHandleStmt, connection->Connection());
  try {
    // A scrollable answer, so that a row can be read again with wider buffers.
    engine.Check(engine.Entry<SetAttrFn>(kSetStmtAttr)(statement_, kAttrCursorType,
                                                       reinterpret_cast<void*>(intptr_t{kCursorStatic}), 0),
                 kHandleStmt, statement_, true);
    const std::string text = WideToOdbc(query.workingSql);
    StatementCheck(query, engine, engine.Entry<TextFn>(kPrepare)(statement_, text.c_str(), static_cast<int32_t>(kNts)),
                   statement_);
  } catch (...) {
    // Without this a handle whose prepare failed would stay in statement_ and pass for a prepared
    // one in the next Execute.
    ReleaseStatement(query);
    throw;
  }
}

// The starting value of a described parameter by its SQL data type.
bool StartingValue(int16_t sqlType, CVar& value) {
  // The value's type matters as much as its content, because BindParams picks the C type of the
  // buffer from it. Dates and times start as typed nulls, having no natural zero. For a code not
  // listed the value is left alone and the caller raises error 26.
  switch (sqlType) {
    case 1: case 2: case 3: case 12: case -1: case -2: case -3: case -4: value.SetString(std::u16string_view()); return true;
    case 4: value.SetInt(0); return true;
    case 5: case -7: case -6: value.SetLogical(0); return true;
    case 6: case 7: case 8: case -5: value.SetDouble(0); return true;
    case 9: case 91: value.SetFixedString(kTypeNullDate, 0); return true;
    case 10: case 92: value.SetFixedString(kTypeNullTime, 0); return true;
    case 11: case 93: value.SetFixedString(kTypeNullDateTime, 0); return true;
    default: return false;
  }
}

// Asks the driver's catalog for the procedure's parameters and gives the query one Parameter
// object for each row of the reply. It uses a statement of its own, since the call itself cannot
// be prepared until the number of markers is known.
void CODBCQuery::DescribeProcParams(CQuery& query) {
  using ProcedureColumnsFn = SqlReturn (*)(SqlHandle, const char*, int16_t, const char*, int16_t, const char*, int16_t,
                                           const char*, int16_t);
  constexpr int16_t kCShort = 5;
  constexpr unsigned kErrorUnknownType = 26;
  constexpr unsigned kTextUnnamedParameter = 20072;
  paramInfo_.clear();
  CODBC& engine = Engine();
  CODBCDatabase* connection = OdbcConnectionOf(Db());
  if (!connection || !connection->Connected()) ThrowRuntimeError(kErrorNotOpen);
  SqlHandle statement = engine.AllocHandle(kHandleStmt, connection->Connection());
  // Frees the catalog statement on every way out, the early return and raised errors included.
  // Like the query's destructor it frees unchecked, as a destructor must not raise.
  struct Free {
    CODBC& engine;
    SqlHandle statement;
    ~Free() {
      if (engine.Has(kFreeHandle)) engine.Entry<SqlReturn (*)(int16_t, SqlHandle)>(kFreeHandle)(kHandleStmt, statement);
    }
  } free{engine, statement};
  const std::string name = WideToOdbc(query.procedureName);
  // A driver that cannot describe the procedure describes no parameters.
  if (engine.Entry<ProcedureColumnsFn>(kProcedureColumns)(statement, nullptr, 0, nullptr, 0, name.c_str(),
                                                          static_cast<int16_t>(kNts), nullptr, 0) != kSqlSuccess)
    return;
  char column[200] = {};
  int16_t kind = 0, sqlType = 0;
  SqlLen lengths[3] = {};
  auto bind = [&](uint16_t n, int16_t cType, void* buffer, SqlLen size, SqlLen* length) {
    engine.Check(engine.Entry<BindColFn>(kBindCol)(statement, n, cType, buffer, size, length), kHandleStmt, statement,
                 true);
  };
  // In the reply of SQLProcedureColumns, column 4 is the parameter's name, 5 its kind and 6 its
  // SQL data type. The three locals are overwritten by each fetch.
  bind(4, kCChar, column, sizeof column, &lengths[0]);
  bind(5, kCShort, &kind, sizeof kind, &lengths[1]);
  bind(6, kCShort, &sqlType, sizeof sqlType, &lengths[2]);
  query.ClearParameters();
  int32_t previous = kParamIn;
  for (SqlReturn r; (r = engine.Entry<HandleFn>(kFetch)(statement)) == kSqlSuccess || r == kSqlSuccessWithInfo;) {
    // ODBC's kinds are 1 input, 2 input and output, 3 result column, 4 output and 5 return value.
    // Kind 3 takes the type of the row before it, and a kind not listed counts as input.
    const int32_t type = kind == 2 ? kParamInOut : kind == 4 ? kParamOut : kind == 5 ? kParamResult
                         : kind == 3 ? previous : kParamIn;
    previous = type;
    CVar start;
    start.MakeEmpty();
    if (!StartingValue(sqlType, start)) ThrowRuntimeError(kErrorUnknownType);
    // The length is -1 for a NULL name and 0 for an empty one; both get the resource text for an
    // unnamed parameter.
    std::u16string parameterName = lengths[0] > 0 ? OdbcToWide(column) : std::u16string();
    if (parameterName.empty()) parameterName = ResourceString(kTextUnnamedParameter);
    ISupports* parameter = NewParameterObject(type, start);
    start.Release();
    CVar cell;
    cell.MakeEmpty();
    cell.SetObject(parameter);
    parameter->Release();
    query.AddParameter(parameterName, cell);
    cell.Release();
    // Added in step with AddParameter, so that entry i here describes parameter name i. BindParams
    // looks up the SQL type by that index.
    paramInfo_.push_back(ProcParam{kind, sqlType});
    std::memset(column, 0, sizeof column);
  }
}

// The driver is asked for a description only when the query has no parameters yet. The resulting
// call text has one marker per parameter, and markers are bound by position.
void CODBCQuery::PrepareProcedure(CQuery& query) {
  if (query.ParamNames().empty()) DescribeProcParams(query);
  // The call's markers: the described parameters, or (when the program gave
  // the Parameter objects itself) its parameters by their types.
  bool returnsValue = false;
  // The return value is a flag and not part of the count, since its marker stands before the call:
  // a result and two others give "{? = call name(?,?)}". As BindParams ties name i to marker i +
  // 1, a result parameter has to be the first name.
  int others = 0;
  if (!paramInfo_.empty()) {
    for (const ProcParam& p : paramInfo_) {
      if (p.kind == 5) returnsValue = true;
      else ++others;
    }
  } else {
    for (const std::u16string& name : query.ParamNames()) {
      CVar entry;
      entry.MakeEmpty();
      CParameter* parameter = nullptr;
      if (QueryParameterValue(query, name, entry) && entry.type == kTypeObject)
        parameter = ParameterOfObject(entry.GetObject());
      // From here the parameter pointer relies on the query itself still holding the object.
      entry.Release();
      if (parameter && parameter->type == kParamResult) returnsValue = true;
      else ++others;
    }
  }
  query.workingSql = ProcedureCallText(query.procedureName, returnsValue, others);
  // The order matters: Prepare clears the bound buffers, so binding first would lose them.
  Prepare(query);
  BindParams(query);
}

void CODBCQuery::BindParams(CQuery& query) {
  const std::vector<std::u16string>& names = query.ParamNames();
  if (names.empty()) return;
  if (!statement_) Prepare(query);
  if (!query.Params()) ThrowRuntimeError(kErrorNoParameterValue, names.front());
  CODBC& engine = Engine();
  // Sized once for all parameters before the first binding. The driver keeps the address of each
  // buffer and indicator until execution, so growing this vector inside the loop would leave it
  // with dead addresses.
  bound_.assign(names.size(), Bound{});
  for (size_t i = 0; i < names.size(); ++i) {
    CVar value;
    value.MakeEmpty();
    // Several checks below raise out of the loop, and the guard releases the value on those paths
    // too.
    struct Release {
      CVar& v;
      ~Release() { v.Release(); }
    } release{value};
    if (!(query.kind == kQueryStoredProc ? QueryParameterValue(query, names[i], value)
                                         : BoundParameterValue(query, names[i], value)))
      ThrowRuntimeError(kErrorNoParameterValue, names[i]);
    // A StoredProc's entry is a Parameter object: its value and direction.
    int16_t direction = kParamInput;
    if (query.kind == kQueryStoredProc) {
      CParameter* parameter = value.type == kTypeObject ? ParameterOfObject(value.GetObject()) : nullptr;
      if (!parameter) ThrowRuntimeError(kErrorNoParameterValue, names[i]);
      // A procedure's return value is bound as an output, like any other value that only comes
      // back.
      direction = parameter->type == kParamOut ? 4 : parameter->type == kParamInOut ? 2 : parameter->type == kParamResult ? 4
                                                                                                              : kParamInput;
      // The copy goes through a second variable because value still holds the Parameter object
      // whose content is being read; releasing it first could take the source away.
      CVar inner;
      inner.MakeEmpty();
      inner.MakeOwnedCopy(parameter->value);
      value.Release();
      value.MakeEmpty();
      value.MakeOwnedCopy(inner);
      inner.Release();
    }
    // An untyped null is refused, as it gives no hint which SQL type to bind. The typed nulls pass
    // and go to the driver as NULL.
    if (value.type == kTypeNull) ThrowRuntimeError(kErrorNoParameterValue, names[i]);
    Bound& b = bound_[i];
    b.direction = direction;
    int16_t cType = kCChar, sqlType = kSqlVarchar;
    uint64_t columnSize = 0;
    // Relies on the typed nulls having consecutive type numbers from the null integer to the null
    // date and time; a new null type has to lie in that range to be sent as NULL.
    const bool null = value.type >= kTypeNullInteger && value.type <= kTypeNullDateTime;
    // The bytes are copied into the Bound entry because the driver reads them at execution, when
    // the local value is long gone.
    auto put = [&](const void* bytes, size_t n) {
      b.buffer.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + n);
      b.indicator = static_cast<SqlLen>(n);
    };
    switch (value.type) {
      case kTypeInteger: case kTypeNullInteger: case kTypeLogical: case kTypeNullLogical: {
        cType = kCLong;
        sqlType = kSqlInteger;
        // A logical value travels as the integer 1 or 0. For a null the 0 only fills the buffer;
        // the indicator set after the switch is what the driver goes by.
        const int32_t v = value.type == kTypeLogical ? (value.Int() ? 1 : 0) : null ? 0 : value.Int();
        put(&v, 4);
        break;
      }
      case kTypeNumber: case kTypeNullNumber: {
        cType = kCDouble;
        sqlType = kSqlDouble;
        const double v = null ? 0 : value.Num();
        put(&v, 8);
        break;
      }
      case kTypeDate: case kTypeNullDate: case kTypeTime: case kTypeNullTime: case kTypeDateTime:
      case kTypeNullDateTime: {
        // Dates and times go as their texts, which the driver converts.
        const bool date = value.type == kTypeDate || value.type == kTypeNullDate;
        const bool time = value.type == kTypeTime || value.type == kTypeNullTime;
        sqlType = date ? kSqlDate : time ? kSqlTime : kSqlTimeStamp;
        const std::string text = null ? std::string() : MomentText(value);
        put(text.c_str(), text.size() + 1);
        b.indicator = kNts;
        // The widths are those of the texts: "2024-01-31" has 10 characters, "13:45:30" has 8 and
        // "2024-01-31 13:45:30.250" has 23.
        columnSize = date ? 10 : time ? 8 : 23;
        // The text sent in may be empty, as for a null, so a value that comes back gets 32 bytes,
        // enough for a full time stamp. This must happen before the binding, which passes the
        // buffer's address.
        if (direction != kParamInput && b.buffer.size() < 32) b.buffer.resize(32, '\0');
        break;
      }
      case kTypeString: case kTypeStringObject: case kTypeNullString: {
        // Trailing spaces are not sent: "ab  " goes as "ab", and a text of spaces alone goes as an
        // empty one.
        std::u16string wide(null ? std::u16string_view() : value.View());
        while (!wide.empty() && wide.back() == u' ') wide.pop_back();
        const std::string text = WideToOdbc(wide);
        put(text.c_str(), text.size() + 1);
        b.indicator = kNts;
        // Counted in bytes of the UTF-8 text, not in characters, and at least 1 even for an empty
        // text.
        columnSize = std::max<size_t>(1, text.size());
        // A text that comes back has room for 255 bytes at least.
        if (direction != kParamInput && b.buffer.size() < 256) b.buffer.resize(256, '\0');
        // The closing zero is not part of the size: "ab" as an output has its 3 bytes grown to 256
        // and is declared as 255.
        if (direction != kParamInput) columnSize = b.buffer.size() - 1;
        break;
      }
      default: ThrowRuntimeError(kErrorParameterType);
    }
    // Set after the switch so that it replaces the length or the -3 put there by the value's
    // branch.
    if (null) b.indicator = kNullData;
    // The SQL type the driver described for a procedure's parameter.
    if (i < paramInfo_.size()) sqlType = paramInfo_[i].sqlType;
    // Tells CopyOutputParams in which form the buffer was bound and therefore how to read it back.
    b.valueType = value.type;
    engine.Check(engine.Entry<BindParameterFn>(kBindParameter)(statement_, static_cast<uint16_t>(i + 1), direction,
                                                               cType, sqlType, columnSize, 0, b.buffer.data(),
                                                               static_cast<SqlLen>(b.buffer.size()), &b.indicator),
                 kHandleStmt, statement_, true);
  }
}

// Finds the first answer column with the given name, case ignored, and asks the driver which table
// it comes from. This needs a prepared statement, and Execute releases it at its end, so it
// answers false after an execution until the next Prepare.
bool CODBCQuery::BaseTable(CQuery&, std::u16string_view field, std::u16string& table) {
  CODBC& engine = Engine();
  int16_t count = 0;
  if (!statement_ || engine.Entry<NumResultColsFn>(kNumResultCols)(statement_, &count) != kSqlSuccess) return false;
  constexpr uint16_t kDescBaseTableName = 23;
  for (uint16_t i = 1; i <= count; ++i) {
    char name[256] = {};
    int16_t nameLength = 0, type = 0, digits = 0, nullable = 0;
    uint64_t size = 0;
    if (engine.Entry<DescribeColFn>(kDescribeCol)(statement_, i, name, sizeof name, &nameLength, &type, &size, &digits,
                                                  &nullable) != kSqlSuccess ||
        !EqualsNoCase(OdbcToWide(name), field))
      continue;
    char base[256] = {};
    int16_t length = 0;
    const SqlReturn r = engine.Entry<ColAttributeFn>(kColAttribute)(statement_, i, kDescBaseTableName, base,
                                                                   sizeof base, &length, nullptr);
    if (r != kSqlSuccess && r != kSqlSuccessWithInfo) return false;
    table = OdbcToWide(base);
    return true;
  }
  return false;
}

// The whole answer is read into memory before the local table is made, because the type and width
// of a field depend on the values of all rows. A statement without result columns stops once the
// output parameters are copied and the statement is freed.
void CODBCQuery::Execute(CQuery& query) {
  if (!statement_) Prepare(query);
  CODBC& engine = Engine();
  const SqlHandle statement = statement_;
  StatementCheck(query, engine, engine.Entry<HandleFn>(kExecute)(statement), statement);
  int16_t count = 0;
  engine.Check(engine.Entry<NumResultColsFn>(kNumResultCols)(statement, &count), kHandleStmt, statement, true);
  // The vector gets its final size here, before anything is bound, so the columns and their length
  // fields keep their addresses.
  std::vector<AnswerColumn> columns(static_cast<size_t>(std::max<int16_t>(count, 0)));
  std::vector<std::vector<std::optional<std::string>>> rows;
  for (size_t i = 0; i < columns.size(); ++i) {
    AnswerColumn& c = columns[i];
    char name[256] = {};
    int16_t nameLength = 0, nullable = 0;
    engine.Check(engine.Entry<DescribeColFn>(kDescribeCol)(statement, static_cast<uint16_t>(i + 1), name, sizeof name,
                                                           &nameLength, &c.sqlType, &c.size, &c.digits, &nullable),
                 kHandleStmt, statement, true);
    c.name = name;
    c.buffer.assign(BufferSizeOf(c), '\0');
    // What a live answer's WHERE may compare: the type's name and searchability.
    constexpr uint16_t kDescSearchable = 13, kDescTypeName = 14;
    char typeName[128] = {};
    int16_t typeLength = 0;
    SqlLen searchable = -1;
    // These two attributes are optional: a driver that refuses leaves the name empty and the
    // searchability at -1, and no error is raised. Successful ODBC results are 0 or above, errors
    // are negative.
    if (engine.Entry<ColAttributeFn>(kColAttribute)(statement, static_cast<uint16_t>(i + 1), kDescTypeName, typeName,
                                                    sizeof typeName, &typeLength, nullptr) >= 0)
      c.typeName = typeName;
    if (engine.Entry<ColAttributeFn>(kColAttribute)(statement, static_cast<uint16_t>(i + 1), kDescSearchable, nullptr,
                                                    0, nullptr, &searchable) >= 0)
      c.searchable = static_cast<int>(searchable);
  }
  // Every column is read as characters whatever its SQL type, so one reading path serves all. It
  // is called again for a column whose buffer has been replaced, as the driver still has the old
  // address.
  auto bind = [&](size_t i) {
    AnswerColumn& c = columns[i];
    engine.Check(engine.Entry<BindColFn>(kBindCol)(statement, static_cast<uint16_t>(i + 1), kCChar, c.buffer.data(),
                                                   static_cast<SqlLen>(c.buffer.size()), &c.length),
                 kHandleStmt, statement, true);
  };
  for (size_t i = 0; i < columns.size(); ++i) bind(i);
  // Without columns there is no answer to fetch from, and asking would be an error. The end of the
  // rows is taken out before the check, which would otherwise raise on it.
  for (SqlReturn r; !columns.empty() && (r = engine.Entry<HandleFn>(kFetch)(statement)) != kSqlNoData;) {
    engine.Check(r, kHandleStmt, statement, true);
    // A value longer than its buffer: the buffer grows and the row is read again.
    bool again = false;
    for (size_t i = 0; i < columns.size(); ++i) {
      AnswerColumn& c = columns[i];
      // The length is that of the full value and a text needs one byte more for its zero, so
      // equality already means a cut: with a 256-byte buffer a value of 255 fits, while one of 256
      // gets a new buffer of 257.
      if (c.length >= static_cast<SqlLen>(c.buffer.size())) {
        c.buffer.assign(static_cast<size_t>(c.length) + 1, '\0');
        bind(i);
        again = true;
      }
    }
    // Reads all columns of the same row again, now into buffers that fit. Staying on the row needs
    // the scrollable cursor that Prepare asked for.
    if (again)
      engine.Check(engine.Entry<FetchScrollFn>(kFetchScroll)(statement, kFetchRelative, 0), kHandleStmt, statement,
                   true);
    std::vector<std::optional<std::string>>& row = rows.emplace_back(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      const AnswerColumn& c = columns[i];
      // NULL leaves the entry without a value, which keeps it apart from an empty text.
      if (c.length == kNullData) continue;
      // A known length is used as it is, so zero bytes inside a value survive. A negative length
      // other than NULL means the driver could not tell the total, and the text is taken up to its
      // zero byte.
      row[i] = std::string(c.buffer.data(), c.length >= 0 ? static_cast<size_t>(c.length) : std::strlen(c.buffer.data()));
    }
  }
  // The place is fixed from both sides: drivers may fill output parameters only once the results
  // are read to the end, and ReleaseStatement drops the buffers they were written to.
  if (query.kind == kQueryStoredProc) CopyOutputParams(query);
  // The statement is read to its end: a new execution prepares it again.
  ReleaseStatement(query);
  if (columns.empty()) return;
  // A live answer of one table is writable: its changes go to the data source first.
  std::u16string table;
  bool writable = query.requestLive && query.kind == kQueryPlain && SelectAllOfOneTable(query.workingSql, table);
  CDatabase* local = DefaultDatabaseOfSession();
  if (!local || !local->handle) ThrowRuntimeError(kErrorNotOpen);
  // The answer's table holds the texts in its own set; the row source keeps
  // them as the driver gave them.
  EngineLocale answerSet;
  OpenAnswerSet(local->handle, answerSet);
  std::vector<std::vector<std::optional<std::string>>> shown = rows;
  for (auto& row : shown)
    for (auto& value : row)
      if (value) *value = OdbcTextToAnswerSet(answerSet, *value);
  std::vector<vxe::FieldDesc> fields;
  // Widths are measured on the converted texts, since a text may take a different number of bytes
  // in the answer's own set than in UTF-8.
  for (size_t i = 0; i < columns.size(); ++i) fields.push_back(FieldOfColumn(columns[i], shown, i, writable));
  vxe::CursorHandle answer = 0;
  if (const Result r = vxe::MakeTextAnswer(local->handle, fields, shown, answer, writable)) EngineCheck(r, true);
  // On this path no row source is attached, even when the answer was made writable.
  if (!query.ProducesRowset() || query.WorkAreaQuery()) return query.OpenAnswer(answer);
  ActivateQueryRowset(query, answer);
  // Only a writable answer with a native row set gets a row source. It takes over the driver's
  // original texts, so rows may not be used after the move.
  if (CVXERowSet* native = writable ? query.Rowset().Native() : nullptr) {
    std::vector<OdbcAnswerColumn> described;
    CODBCDatabase* connection = OdbcConnectionOf(Db());
    for (const AnswerColumn& c : columns) {
      // The driver's type list is asked for by name here; without an open connection the value is
      // -1, the same as for an unknown type.
      const int typeSearchable = connection && connection->Connected() ? connection->TypeSearchable(c.typeName) : -1;
      described.push_back({c.name, c.sqlType, OdbcColumnNamesRows(c.sqlType, c.typeName, c.searchable, typeSearchable)});
    }
    native->SetRowSource(
        MakeOdbcRowSource(Db(), WideToOdbc(table), std::move(described), std::move(rows), query.updateWhere));
  }
}

// Reads each output buffer in the form recorded by BindParams and stores the value in its
// Parameter object. It must run between execution and ReleaseStatement; with no bound buffers it
// copies nothing.
void CODBCQuery::CopyOutputParams(CQuery& query) {
  const std::vector<std::u16string>& names = query.ParamNames();
  for (size_t i = 0; i < names.size() && i < bound_.size(); ++i) {
    CVar entry;
    entry.MakeEmpty();
    if (!QueryParameterValue(query, names[i], entry)) continue;
    CParameter* parameter = entry.type == kTypeObject ? ParameterOfObject(entry.GetObject()) : nullptr;
    entry.Release();
    // Input parameters keep the value the program gave them, and one marked as read back is left
    // alone.
    if (!parameter || parameter->type == kParamIn || parameter->readBack) continue;
    const Bound& b = bound_[i];
    CVar& out = parameter->value;
    const uint8_t type = b.valueType;
    if (b.indicator == kNullData) {
      // The null of the parameter's own type.
      uint8_t null = kTypeNullString;
      switch (type) {
        case kTypeInteger: null = kTypeNullInteger; break;
        case kTypeNumber: null = kTypeNullNumber; break;
        case kTypeLogical: null = kTypeNullLogical; break;
        case kTypeDate: null = kTypeNullDate; break;
        case kTypeTime: null = kTypeNullTime; break;
        case kTypeDateTime: null = kTypeNullDateTime; break;
        // A parameter that was sent in as a typed null keeps that null type.
        default: if (type >= kTypeNullInteger) null = type;
      }
      out.Clear();
      out.SetFixedString(null, 0);
      continue;
    }
    switch (type) {
      case kTypeInteger: case kTypeNullInteger: case kTypeLogical: case kTypeNullLogical: {
        int32_t v = 0;
        // Copied byte by byte because a character buffer promises no alignment for an integer. The
        // 4 bytes match what BindParams put there.
        std::memcpy(&v, b.buffer.data(), 4);
        out.Clear();
        if (type == kTypeLogical || type == kTypeNullLogical) out.SetLogical(v != 0);
        else out.SetInt(v);
        break;
      }
      case kTypeNumber: case kTypeNullNumber: {
        double v = 0;
        std::memcpy(&v, b.buffer.data(), 8);
        out.Clear();
        out.SetDouble(v);
        break;
      }
      case kTypeDate: case kTypeNullDate: case kTypeTime: case kTypeNullTime: case kTypeDateTime:
      case kTypeNullDateTime: {
        // MomentOfText knows only the plain types, so a parameter that went in as a null date is
        // read as a date.
        uint8_t shown = type;
        if (type == kTypeNullDate) shown = kTypeDate;
        else if (type == kTypeNullTime) shown = kTypeTime;
        else if (type == kTypeNullDateTime) shown = kTypeDateTime;
        // The search for the zero byte stops at the buffer's end, so a text that fills it
        // completely is not read past.
        const std::string text(b.buffer.data(), strnlen(b.buffer.data(), b.buffer.size()));
        if (!MomentOfText(shown, text, out)) ThrowRuntimeError(kErrorParameterType);
        break;
      }
      case kTypeString: case kTypeStringObject: case kTypeNullString: {
        // The text the procedure gave back.
        const size_t n = b.indicator >= 0 ? std::min(static_cast<size_t>(b.indicator), b.buffer.size())
                                          : strnlen(b.buffer.data(), b.buffer.size());
        out.Clear();
        out.SetString(OdbcToWide(std::string(b.buffer.data(), n)));
        break;
      }
      default: break;
    }
  }
}

void CODBCQuery::Unprepare(CQuery& query) { ReleaseStatement(query); }

// Writes a moment in the form ODBC drivers read: "2024-01-31", "13:45:30", or both with a space
// between. Any other type, typed nulls included, gives an empty text, and MomentOfText is the way
// back.
std::string MomentText(const CVar& value) {
  char text[40] = {};
  size_t n = 0;
  if (value.type == kTypeDate || value.type == kTypeDateTime) {
    uint16_t month = 0, day = 0;
    int16_t year = 0;
    vxe::DateDecode(vxe::DateOfJulianDay(value.Int()), month, day, year);
    n = static_cast<size_t>(std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day));
  }
  if (value.type == kTypeTime || value.type == kTypeDateTime) {
    // A plain time is the value's first word; a date with time has the day number there and the
    // time in the second word.
    const uint32_t ms = value.type == kTypeTime ? static_cast<uint32_t>(value.Int()) : value.Word(1);
    uint16_t hour = 0, minute = 0, milliseconds = 0;
    vxe::TimeDecode(ms, hour, minute, milliseconds);
    // The third part that TimeDecode gives holds seconds and milliseconds together: 30250 is
    // written as second 30, with 250 left over. The space appears only after a date.
    n += static_cast<size_t>(std::snprintf(text + n, sizeof text - n, "%s%02d:%02d:%02d", n ? " " : "", hour, minute,
                                           milliseconds / 1000));
    // A fraction is written only for a date with time and only when it is not zero; a plain time
    // loses its milliseconds.
    if (value.type == kTypeDateTime && milliseconds % 1000)
      std::snprintf(text + n, sizeof text - n, ".%03d", milliseconds % 1000);
  }
  return text;
}

// Reads a moment from a driver's text, with spaces allowed around it, and answers false without
// touching out when the text does not fit the type. A date with time may lack the time, which is
// then midnight, but "2024-01-31 00:00:00" is refused as a plain date.
bool MomentOfText(uint8_t type, std::string_view text, CVar& out) {
  // Digits at `at` up to `count` of them, the value in `v`.
  auto number = [&](size_t& at, size_t count, int& v) {
    const size_t start = at;
    v = 0;
    while (at < text.size() && at - start < count && text[at] >= '0' && text[at] <= '9') v = v * 10 + (text[at++] - '0');
    // At least one digit is needed but fewer than the full count will do, so "2024-1-5" reads as a
    // date too.
    return at > start;
  };
  // Steps past the character only when it matches, so several separators can be tried in turn at
  // the same place.
  auto expect = [&](size_t& at, char c) { return at < text.size() && text[at] == c && (++at, true); };
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  int32_t julian = 0;
  uint32_t time = 0;
  if (type == kTypeDate || type == kTypeDateTime) {
    int year = 0, month = 0, day = 0;
    if (!number(at, 4, year) || !expect(at, '-') || !number(at, 2, month) || !expect(at, '-') || !number(at, 2, day))
      return false;
    vxe::EngineDate date{};
    // The parser checks only the form; whether the day exists in the calendar is left to
    // DateEncode.
    if (vxe::DateEncode(static_cast<uint16_t>(month), static_cast<uint16_t>(day), static_cast<int16_t>(year), date) !=
        vxe::kOk)
      return false;
    julian = vxe::JulianDayOf(date);
    // After the date may come a space, a "T" or the end of the text; anything else is refused.
    if (type == kTypeDateTime && !expect(at, ' ') && !expect(at, 'T') && at < text.size()) return false;
  }
  if ((type == kTypeTime || type == kTypeDateTime) && at < text.size()) {
    int hour = 0, minute = 0, second = 0, fraction = 0;
    if (!number(at, 2, hour) || !expect(at, ':') || !number(at, 2, minute) || !expect(at, ':') || !number(at, 2, second))
      return false;
    // Only the milliseconds of a longer fraction count.
    if (expect(at, '.')) {
      const size_t start = at;
      number(at, 3, fraction);
      // Scales a short fraction to milliseconds: ".5" reads 5 and becomes 500, ".25" becomes 250.
      // Of ".123456" the first three digits give 123 and the loop below skips the rest.
      for (size_t digits = at - start; digits < 3; ++digits) fraction *= 10;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
    // The range test comes before the conversion: with a second of at most 59 the sum is at most
    // 59999, which fits 16 bits.
    if (hour > 23 || minute > 59 || second > 59 ||
        vxe::TimeEncode(static_cast<uint16_t>(hour), static_cast<uint16_t>(minute),
                        static_cast<uint16_t>(second * 1000 + fraction), time) != vxe::kOk)
      return false;
  } else if (type == kTypeTime) {
    // A plain time cannot come from an empty text, whereas a date with time can do without this
    // part.
    return false;
  }
  while (at < text.size() && text[at] == ' ') ++at;
  // The whole text must have been used; trailing characters other than spaces make it unreadable,
  // so no value is taken from half a text.
  if (at != text.size()) return false;
  if (type == kTypeDate) out.SetDate(julian);
  else if (type == kTypeTime) out.SetTime(static_cast<int32_t>(time));
  else out.SetDateTime(julian, static_cast<int32_t>(time));
  return true;
}

}  // namespace vorn::data
