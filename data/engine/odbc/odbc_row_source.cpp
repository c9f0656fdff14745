#include "data/engine/odbc/odbc_row_source.h"

#include <cstdio>
#include <cstring>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_query.h"
#include "engine/interp/errors.h"
#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorOdbc = 239;
constexpr int16_t kCChar = 1;
constexpr SqlLen kNts = -3, kNullData = -1;
constexpr int16_t kParamInput = 1;

using HandleFn = SqlReturn (*)(SqlHandle);
using TextFn = SqlReturn (*)(SqlHandle, const char*, int32_t);
using BindParameterFn = SqlReturn (*)(SqlHandle, uint16_t, int16_t, int16_t, int16_t, uint64_t, int16_t, void*, SqlLen,
                                      SqlLen*);
using BindColFn = SqlReturn (*)(SqlHandle, uint16_t, int16_t, void*, SqlLen, SqlLen*);
using RowCountFn = SqlReturn (*)(SqlHandle, SqlLen*);

// A column name as one SQL name: in double quotes, an embedded quote doubled.
std::string QuotedColumn(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// "c = ?" with the value, or "c IS NULL", for each column that names the row.
void AddWhere(OdbcRowStatement& s, const std::vector<OdbcAnswerColumn>& columns, const OdbcRow& row,
              const std::vector<bool>& where) {
  const char* joint = " WHERE ";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i >= where.size() || !where[i]) continue;
    s.text += joint;
    joint = " AND ";
    s.text += QuotedColumn(columns[i].name);
    if (i < row.size() && row[i]) {
      s.text += " = ?";
      s.values.push_back(row[i]);
    } else {
      s.text += " IS NULL";
    }
  }
}

// A field of the cursor's record as the text the driver is given; nullopt
// for a blank field.
// A memo field's text as the record holds it (as edited, when it is); an
// empty memo is a blank field.
std::optional<std::string> MemoText(CVXERowSet& cursor, uint16_t number) {
  const vxe::CursorHandle h = cursor.Handle();
  uint8_t* record = cursor.RecordBuffer();
  Result r = vxe::OpenBlob(h, record, number, 1);
  const bool opened = r == 0;
  if (r && r != vxe::kBlobAlreadyOpen) EngineCheck(r, true);
  uint32_t size = 0;
  std::string bytes;
  r = vxe::BlobSize(h, record, number, size);
  if (r == 0 && size) {
    bytes.resize(size);
    uint32_t read = 0;
    r = vxe::GetBlob(h, record, number, 0, size, bytes.data(), read);
    bytes.resize(read);
  }
  if (opened) vxe::FreeBlob(h, record, number);
  if (r) EngineCheck(r, true);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::optional<std::string> FieldText(CVXERowSet& cursor, size_t i, const EngineLocale& answerSet) {
  const vxe::FieldDesc& desc = cursor.NativeDescAt(i);
  if (desc.type == vxe::kNativeMemo) {
    std::optional<std::string> memo = MemoText(cursor, static_cast<uint16_t>(i + 1));
    if (memo) *memo = AnswerSetTextToOdbc(answerSet, *memo);
    return memo;
  }
  vxe::FieldValue value;
  bool blank = false;
  if (vxe::GetField(cursor.Handle(), static_cast<uint16_t>(i + 1), cursor.RecordView(), value, blank) || blank)
    return std::nullopt;
  char text[64] = {};
  if (const auto* s = std::get_if<std::string>(&value)) {
    std::string t = *s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return AnswerSetTextToOdbc(answerSet, t);
  }
  if (const auto* d = std::get_if<double>(&value)) {
    std::snprintf(text, sizeof text, "%.15g", *d);
  } else if (const auto* b = std::get_if<int16_t>(&value)) {
    return std::string(*b ? "1" : "0");
  } else if (const auto* n = std::get_if<int32_t>(&value)) {
    std::snprintf(text, sizeof text, "%d", *n);
  } else if (const auto* date = std::get_if<vxe::EngineDate>(&value)) {
    uint16_t month = 0, day = 0;
    int16_t year = 0;
    vxe::DateDecode(*date, month, day, year);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  } else if (const auto* stamp = std::get_if<vxe::EngineTimeStamp>(&value)) {
    vxe::EngineDate date;
    uint32_t time = 0;
    vxe::TimeStampDecode(*stamp, date, time);
    CVar v;
    v.MakeEmpty();
    v.SetDateTime(vxe::JulianDayOf(date), static_cast<int32_t>(time));
    return MomentText(v);
  } else {
    return std::nullopt;
  }
  return std::string(text);
}

class COdbcRowSource final : public CVXERowSet::IRowSource {
 public:
  COdbcRowSource(CDatabase& database, std::string table, std::vector<OdbcAnswerColumn> columns,
                 std::vector<OdbcRow> rows, int32_t updateWhere)
      : database_(database), table_(std::move(table)), columns_(std::move(columns)), rows_(std::move(rows)),
        updateWhere_(updateWhere) {}

  void Save(CVXERowSet& cursor, bool appending) override {
    if (!answerSet_.IsOpen()) {
      if (const Result r = answerSet_.Open(cursor.CursorProps().languageDriver)) EngineCheck(r, true);
    }
    OdbcRow after(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) after[i] = FieldText(cursor, i, answerSet_);
    if (appending) {
      Send(OdbcInsertStatement(table_, columns_, after), false);
      rows_.push_back(std::move(after));
      return;
    }
    OdbcRow& before = Row(cursor);
    // A blank field read back from a value that was empty is that value; a
    // text read back as the answer shows it (a character its set lacks
    // replaced) is the value as it was read.
    for (size_t i = 0; i < after.size(); ++i) {
      if (!after[i] && before[i] && before[i]->find_first_not_of(' ') == std::string::npos) after[i] = before[i];
      if (after[i] && before[i] &&
          *after[i] == AnswerSetTextToOdbc(answerSet_, OdbcTextToAnswerSet(answerSet_, *before[i])))
        after[i] = before[i];
    }
    Send(OdbcUpdateStatement(table_, columns_, before, after, Where(before, after)), true);
    before = std::move(after);
  }

  void Delete(CVXERowSet& cursor) override {
    OdbcRow& before = Row(cursor);
    Send(OdbcDeleteStatement(table_, columns_, before, Where(before, before)), true);
  }

 private:
  // The row as read of the cursor's current record (records are numbered as the rows came).
  OdbcRow& Row(CVXERowSet& cursor) {
    std::vector<uint8_t> record(cursor.CursorProps().recordSize);
    vxe::RecordProps props;
    if (const Result r = vxe::GetCurrent(cursor.Handle(), false, record.data(), &props)) EngineCheck(r, true);
    const uint32_t n = props.physicalNo;
    if (n < 1 || n > rows_.size()) ThrowRuntimeError(kErrorOdbc);
    return rows_[n - 1];
  }

  // The columns that name the row: every one, or the key (with the changed ones).
  std::vector<bool> Where(const OdbcRow& before, const OdbcRow& after) {
    std::vector<bool> where(columns_.size(), true);
    if (updateWhere_ == 0) return where;
    const std::vector<bool>& keys = Keys();
    bool anyKey = false;
    for (bool k : keys) anyKey = anyKey || k;
    if (!anyKey) return where;
    for (size_t i = 0; i < where.size(); ++i) where[i] = keys[i] || (updateWhere_ == 2 && before[i] != after[i]);
    return where;
  }

  // The table's primary key columns, asked of the driver once.
  const std::vector<bool>& Keys() {
    if (keysRead_) return keys_;
    keysRead_ = true;
    keys_.assign(columns_.size(), false);
    CODBCDatabase* connection = OdbcConnectionOf(database_);
    if (!connection || !connection->Connected()) return keys_;
    for (const std::u16string& column : connection->PrimaryKeyColumns(OdbcToWide(table_)))
      for (size_t i = 0; i < columns_.size(); ++i)
        if (strcasecmp(columns_[i].name.c_str(), WideToOdbc(column).c_str()) == 0) keys_[i] = true;
    return keys_;
  }

  // Runs the statement on the data source; with `oneRow`, a statement that
  // touched no row is refused (the row is not there as it was read).
  void Send(const OdbcRowStatement& s, bool oneRow) {
    if (s.text.empty()) return;
    CODBC* engine = OdbcEngine();
    CODBCDatabase* connection = OdbcConnectionOf(database_);
    if (!engine || !connection || !connection->Connected()) ThrowRuntimeError(241);
    SqlHandle statement = engine->AllocHandle(kHandleStmt, connection->Connection());
    struct Free {
      CODBC& engine;
      SqlHandle statement;
      ~Free() {
        if (engine.Has(kFreeHandle)) engine.Entry<SqlReturn (*)(int16_t, SqlHandle)>(kFreeHandle)(kHandleStmt, statement);
      }
    } free{*engine, statement};
    engine->Check(engine->Entry<TextFn>(kPrepare)(statement, s.text.c_str(), static_cast<int32_t>(kNts)), kHandleStmt,
                  statement, true);
    std::vector<std::string> buffers(s.values.size());
    std::vector<SqlLen> indicators(s.values.size());
    for (size_t i = 0; i < s.values.size(); ++i) {
      buffers[i] = s.values[i] ? *s.values[i] : std::string();
      indicators[i] = s.values[i] ? kNts : kNullData;
      engine->Check(engine->Entry<BindParameterFn>(kBindParameter)(
                        statement, static_cast<uint16_t>(i + 1), kParamInput, kCChar, 12,
                        std::max<uint64_t>(1, buffers[i].size()), 0, buffers[i].data(),
                        static_cast<SqlLen>(buffers[i].size() + 1), &indicators[i]),
                    kHandleStmt, statement, true);
    }
    engine->Check(engine->Entry<HandleFn>(kExecute)(statement), kHandleStmt, statement, true);
    SqlLen count = 1;
    if (oneRow && engine->Has(kRowCount)) {
      engine->Check(engine->Entry<RowCountFn>(kRowCount)(statement, &count), kHandleStmt, statement, true);
      // The row is not in the table as it was read: changed or deleted there.
      if (count == 0) EngineCheck(vxe::kRecordDeleted, true);
    }
  }

  CDatabase& database_;
  std::string table_;
  std::vector<OdbcAnswerColumn> columns_;
  std::vector<OdbcRow> rows_;
  int32_t updateWhere_ = 0;
  bool keysRead_ = false;
  std::vector<bool> keys_;
  EngineLocale answerSet_;
};

}  // namespace

OdbcRowStatement OdbcUpdateStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& before, const OdbcRow& after, const std::vector<bool>& where) {
  OdbcRowStatement s;
  std::string set;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (before[i] == after[i]) continue;
    set += set.empty() ? " SET " : ", ";
    set += QuotedColumn(columns[i].name) + " = ?";
    s.values.push_back(after[i]);
  }
  if (set.empty()) return {};
  s.text = "UPDATE " + table + set;
  AddWhere(s, columns, before, where);
  return s;
}

OdbcRowStatement OdbcInsertStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& row) {
  OdbcRowStatement s;
  std::string names, marks;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!row[i]) continue;  // a blank field: the column's default
    names += (names.empty() ? "" : ", ") + QuotedColumn(columns[i].name);
    marks += marks.empty() ? "?" : ", ?";
    s.values.push_back(row[i]);
  }
  s.text = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                         : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
  return s;
}

OdbcRowStatement OdbcDeleteStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                     const OdbcRow& row, const std::vector<bool>& where) {
  OdbcRowStatement s;
  s.text = "DELETE FROM " + table;
  AddWhere(s, columns, row, where);
  return s;
}

void OpenAnswerSet(vxe::DatabaseHandle local, EngineLocale& locale) {
  std::string driver;
  if (const Result r = vxe::DatabaseLanguageDriver(local, driver)) EngineCheck(r, true);
  if (const Result r = locale.Open(driver)) EngineCheck(r, true);
}

std::string OdbcTextToAnswerSet(const EngineLocale& locale, const std::string& text) {
  std::string narrow;
  locale.ToEngine(OdbcToWide(text), narrow);  // what the set lacks is replaced
  return narrow;
}

std::string AnswerSetTextToOdbc(const EngineLocale& locale, const std::string& text) {
  std::u16string wide;
  locale.ToWide(text, wide);
  return WideToOdbc(wide);
}

std::unique_ptr<CVXERowSet::IRowSource> MakeOdbcRowSource(CDatabase& database, std::string table,
                                                          std::vector<OdbcAnswerColumn> columns,
                                                          std::vector<OdbcRow> rows, int32_t updateWhere) {
  return std::make_unique<COdbcRowSource>(database, std::move(table), std::move(columns), std::move(rows),
                                          updateWhere);
}

}  // namespace vorn::data
