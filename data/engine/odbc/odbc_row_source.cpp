#include "data/engine/odbc/odbc_row_source.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "data/engine/data_objects.h"
#include "data/engine/error_mapping.h"
#include "data/engine/odbc/odbc_query.h"
#include "engine/interp/errors.h"
#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"
#include "vxe/sql.h"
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

// A statement over the rows that hold the values naming the row.
OdbcRowStatement OverNamedRows(std::string head, const std::vector<OdbcAnswerColumn>& columns, const OdbcRow& row,
                               const std::vector<bool>& where) {
  OdbcRowStatement s;
  s.text = std::move(head);
  AddWhere(s, columns, row, where);
  return s;
}

// How many rows of the table hold the values that name the row.
OdbcRowStatement OdbcCountStatement(const std::string& table, const std::vector<OdbcAnswerColumn>& columns,
                                    const OdbcRow& row, const std::vector<bool>& where) {
  return OverNamedRows("SELECT COUNT(*) FROM " + table, columns, row, where);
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
      // With its whole key given the new row was in the table before by no
      // means: only what the data source filled in is read back.
      const std::optional<std::vector<OdbcRow>> earlier =
          KeyGiven(after) ? (LeavesBlank(after) ? std::optional(std::vector<OdbcRow>{}) : std::nullopt)
                          : RowsHolding(after);
      Send(OdbcInsertStatement(table_, columns_, after), false, std::nullopt);
      if (earlier) ReadBack(cursor, after, *earlier);
      rows_.push_back(std::move(after));
      return;
    }
    OdbcRow& before = Row(cursor);
    // A column the edit left alone keeps the value it was read with,
    // whatever the answer's field made of it (a number rounded to the
    // field's places): only what was changed is written back.
    const vxe::TextAnswerFields fields(cursor.Handle());
    std::vector<uint8_t> copy;
    for (size_t i = 0; i < after.size(); ++i)
      if (ShowsAsRead(cursor, fields, copy, i, before[i])) after[i] = before[i];
    // A blank field read back from a value that was empty is that value; a
    // text read back as the answer shows it (a character its set lacks
    // replaced) is the value as it was read.
    for (size_t i = 0; i < after.size(); ++i) {
      if (!after[i] && before[i] && before[i]->find_first_not_of(' ') == std::string::npos) after[i] = before[i];
      if (after[i] && before[i] &&
          *after[i] == AnswerSetTextToOdbc(answerSet_, OdbcTextToAnswerSet(answerSet_, *before[i])))
        after[i] = before[i];
    }
    const std::vector<bool> where = Where(before, after);
    Send(OdbcUpdateStatement(table_, columns_, before, after, where), true, Twins(before, where));
    before = std::move(after);
  }

  void Delete(CVXERowSet& cursor) override {
    OdbcRow& before = Row(cursor);
    const std::vector<bool> where = Where(before, before);
    Send(OdbcDeleteStatement(table_, columns_, before, where), true, Twins(before, where));
  }

 private:
  // Whether field i of the record holds what the answer made of the text
  // the row was read with: that text loaded into a copy of the record (in
  // `copy`, kept from field to field) gives the field's bytes as they are
  // now. Memos compare as texts elsewhere.
  bool ShowsAsRead(CVXERowSet& cursor, const vxe::TextAnswerFields& fields, std::vector<uint8_t>& copy, size_t i,
                   const std::optional<std::string>& read) {
    const vxe::FieldDesc& desc = cursor.NativeDescAt(i);
    const size_t size = cursor.CursorProps().recordSize;
    if (desc.type == vxe::kNativeMemo || size_t{desc.offset} + desc.length > size) return false;
    const uint8_t* record = cursor.RecordView();
    copy.assign(record, record + size);
    const std::optional<std::string> shown =
        read ? std::optional<std::string>(OdbcTextToAnswerSet(answerSet_, *read)) : std::nullopt;
    if (fields.Put(static_cast<uint16_t>(i + 1), copy.data(), shown ? &*shown : nullptr)) return false;
    return std::memcmp(copy.data() + desc.offset, record + desc.offset, desc.length) == 0;
  }

  // The row as read of the cursor's current record (records are numbered as the rows came).
  OdbcRow& Row(CVXERowSet& cursor) {
    std::vector<uint8_t> record(cursor.CursorProps().recordSize);
    vxe::RecordProps props;
    if (const Result r = vxe::GetCurrent(cursor.Handle(), false, record.data(), &props)) EngineCheck(r, true);
    const uint32_t n = props.physicalNo;
    if (n < 1 || n > rows_.size()) ThrowRuntimeError(kErrorOdbc);
    return rows_[n - 1];
  }

  // The columns that name the row: every one, or the key (with the changed
  // ones), of those that can (OdbcColumnNamesRows).
  bool Nameable(size_t i) const { return columns_[i].comparable; }

  std::vector<bool> Where(const OdbcRow& before, const OdbcRow& after) {
    std::vector<bool> where(columns_.size(), true);
    for (size_t i = 0; i < columns_.size(); ++i) where[i] = Nameable(i);
    if (updateWhere_ == 0) return where;
    const std::vector<bool>& keys = Keys();
    bool anyKey = false;
    for (bool k : keys) anyKey = anyKey || k;
    if (!anyKey) return where;
    for (size_t i = 0; i < where.size(); ++i)
      where[i] = keys[i] || (updateWhere_ == 2 && before[i] != after[i] && Nameable(i));
    return where;
  }

  // The table's primary key columns, asked of the driver once.
  const std::vector<bool>& Keys() {
    if (keysRead_) return keys_;
    keysRead_ = true;
    keys_.assign(columns_.size(), false);
    CODBCDatabase* connection = OdbcConnectionOf(database_);
    if (!connection || !connection->Connected()) return keys_;
    const std::vector<std::u16string> key = connection->PrimaryKeyColumns(OdbcToWide(table_));
    wholeKey_ = !key.empty();
    for (const std::u16string& column : key) {
      bool found = false;
      for (size_t i = 0; i < columns_.size(); ++i)
        if (strcasecmp(columns_[i].name.c_str(), WideToOdbc(column).c_str()) == 0) keys_[i] = found = true;
      wholeKey_ = wholeKey_ && found;
    }
    return keys_;
  }

  // Whether the answer holds every column of the table's primary key, so
  // that no two rows of the table are alike in its columns.
  bool WholeKey() {
    Keys();
    return wholeKey_;
  }

  // Whether a new row gives a value to every key column.
  bool KeyGiven(const OdbcRow& row) {
    if (!WholeKey()) return false;
    for (size_t i = 0; i < columns_.size(); ++i)
      if (keys_[i] && !row[i]) return false;
    return true;
  }

  // Whether a new row leaves a column to the data source.
  bool LeavesBlank(const OdbcRow& row) const {
    const std::vector<bool> given = Given(row);
    return std::find(given.begin(), given.end(), false) != given.end();
  }

  // The count of the rows a statement's WHERE names, where twins can be
  // (a table whose whole key the answer does not hold); none otherwise.
  std::optional<OdbcRowStatement> Twins(const OdbcRow& before, const std::vector<bool>& where) {
    if (WholeKey()) return std::nullopt;
    return OdbcCountStatement(table_, columns_, before, where);
  }

  // A statement on the connection with its values bound; the caller frees it.
  struct BoundStatement {
    CODBC& engine;
    SqlHandle handle;
    std::vector<std::string> buffers;
    std::vector<SqlLen> indicators;
    ~BoundStatement() {
      if (engine.Has(kFreeHandle)) engine.Entry<SqlReturn (*)(int16_t, SqlHandle)>(kFreeHandle)(kHandleStmt, handle);
    }
  };

  std::unique_ptr<BoundStatement> Execute(const OdbcRowStatement& s) {
    CODBC* engine = OdbcEngine();
    CODBCDatabase* connection = OdbcConnectionOf(database_);
    if (!engine || !connection || !connection->Connected()) ThrowRuntimeError(241);
    std::unique_ptr<BoundStatement> b(
        new BoundStatement{*engine, engine->AllocHandle(kHandleStmt, connection->Connection()), {}, {}});
    const SqlHandle statement = b->handle;
    engine->Check(engine->Entry<TextFn>(kPrepare)(statement, s.text.c_str(), static_cast<int32_t>(kNts)), kHandleStmt,
                  statement, true);
    b->buffers.resize(s.values.size());
    b->indicators.resize(s.values.size());
    for (size_t i = 0; i < s.values.size(); ++i) {
      b->buffers[i] = s.values[i] ? *s.values[i] : std::string();
      b->indicators[i] = s.values[i] ? kNts : kNullData;
      engine->Check(engine->Entry<BindParameterFn>(kBindParameter)(
                        statement, static_cast<uint16_t>(i + 1), kParamInput, kCChar, 12,
                        std::max<uint64_t>(1, b->buffers[i].size()), 0, b->buffers[i].data(),
                        static_cast<SqlLen>(b->buffers[i].size() + 1), &b->indicators[i]),
                    kHandleStmt, statement, true);
    }
    engine->Check(engine->Entry<HandleFn>(kExecute)(statement), kHandleStmt, statement, true);
    return b;
  }

  // How many rows the count statement finds (-1 when the driver tells none).
  int64_t CountRows(const OdbcRowStatement& count) {
    const std::unique_ptr<BoundStatement> b = Execute(count);
    char text[32] = {};
    SqlLen length = 0;
    b->engine.Check(b->engine.Entry<BindColFn>(kBindCol)(b->handle, 1, kCChar, text, sizeof text, &length),
                    kHandleStmt, b->handle, true);
    const SqlReturn r = b->engine.Entry<HandleFn>(kFetch)(b->handle);
    if ((r != kSqlSuccess && r != kSqlSuccessWithInfo) || length <= 0) return -1;
    return std::strtoll(text, nullptr, 10);
  }

  // The columns of a new row that name it when it is read back: those
  // given a value (binary ones aside).
  std::vector<bool> Given(const OdbcRow& row) const {
    std::vector<bool> given(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) given[i] = row[i].has_value() && Nameable(i);
    return given;
  }

  // Every row of the table that holds the values a new row was given, as
  // texts; none to read back (nullopt) when the row left no column to the
  // data source, gives none that could name it, a value is too long to be
  // read whole, or more than a few rows hold them.
  std::optional<std::vector<OdbcRow>> RowsHolding(const OdbcRow& row) {
    constexpr SqlLen kLongest = 4096;
    constexpr size_t kMostAlike = 16;
    const std::vector<bool> given = Given(row);
    bool blank = false;
    std::string names;
    for (size_t i = 0; i < columns_.size(); ++i) {
      blank = blank || !given[i];
      names += (i ? ", " : "") + QuotedColumn(columns_[i].name);
    }
    if (!blank || std::find(given.begin(), given.end(), true) == given.end()) return std::nullopt;
    const std::unique_ptr<BoundStatement> b =
        Execute(OverNamedRows("SELECT " + names + " FROM " + table_, columns_, row, given));
    std::vector<std::string> texts(columns_.size(), std::string(static_cast<size_t>(kLongest), '\0'));
    std::vector<SqlLen> lengths(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
      b->engine.Check(b->engine.Entry<BindColFn>(kBindCol)(b->handle, static_cast<uint16_t>(i + 1), kCChar,
                                                           texts[i].data(), kLongest, &lengths[i]),
                      kHandleStmt, b->handle, true);
    std::vector<OdbcRow> rows;
    for (SqlReturn r; (r = b->engine.Entry<HandleFn>(kFetch)(b->handle)) == kSqlSuccess || r == kSqlSuccessWithInfo;) {
      // Among many rows alike in what it was given, the new one is not
      // worth telling apart: it stays as it was sent.
      if (rows.size() == kMostAlike) return std::nullopt;
      OdbcRow& read = rows.emplace_back(columns_.size());
      for (size_t i = 0; i < columns_.size(); ++i) {
        if (lengths[i] == kNullData) continue;
        // Cut (longer than the buffer, or of a length the driver cannot
        // tell): not the value as the table holds it.
        if (lengths[i] >= kLongest || lengths[i] < 0) return std::nullopt;
        read[i] = texts[i].substr(0, static_cast<size_t>(lengths[i]));
      }
    }
    return rows;
  }

  // What the data source filled in itself for the columns a new row left
  // blank (a generated key, a default) is read back into the row and the
  // record, so that the row is named by what the table holds when it is
  // changed or deleted later. The new row is the one row holding its given
  // values that was not there before the insert; when that does not single
  // it out, the row stays as it was sent.
  void ReadBack(CVXERowSet& cursor, OdbcRow& row, std::vector<OdbcRow> earlier) {
    const std::optional<std::vector<OdbcRow>> now = RowsHolding(row);
    if (!now) return;
    std::vector<const OdbcRow*> fresh;
    for (const OdbcRow& candidate : *now) {
      const auto seen = std::find(earlier.begin(), earlier.end(), candidate);
      if (seen != earlier.end()) earlier.erase(seen);
      else fresh.push_back(&candidate);
    }
    if (fresh.size() != 1) return;  // twins: the new row is not told apart from them
    const std::vector<bool> given = Given(row);
    for (size_t i = 0; i < columns_.size(); ++i) {
      const std::optional<std::string>& read = (*fresh[0])[i];
      if (given[i] || !read) continue;
      const std::string shown = OdbcTextToAnswerSet(answerSet_, *read);
      const uint16_t number = static_cast<uint16_t>(i + 1);
      if (const Result r = vxe::PutTextAnswerField(cursor.Handle(), number, cursor.RecordBuffer(), &shown))
        EngineCheck(r, true);
      row[i] = read;
    }
  }

  // Runs the statement on the data source. One that names one row by its
  // values (`namesRow`) is refused when the table has no such row any
  // longer (changed or deleted there) or, where `twins` counts the rows
  // holding them, holds it more than once: a table without a key may have
  // twin rows, and changing or deleting one must never take its twins with it.
  void Send(const OdbcRowStatement& s, bool namesRow, const std::optional<OdbcRowStatement>& twins) {
    if (s.text.empty()) return;
    if (twins) {
      const int64_t rows = CountRows(*twins);
      if (rows == 0) EngineCheck(vxe::kRowChanged, true);
      if (rows > 1) EngineCheck(vxe::kRowNotUnique, true);
    }
    const std::unique_ptr<BoundStatement> b = Execute(s);
    SqlLen count = 1;
    if (namesRow && b->engine.Has(kRowCount)) {
      b->engine.Check(b->engine.Entry<RowCountFn>(kRowCount)(b->handle, &count), kHandleStmt, b->handle, true);
      // The row is not in the table as it was read: changed or deleted there.
      if (count == 0) EngineCheck(vxe::kRowChanged, true);
    }
  }

  CDatabase& database_;
  std::string table_;
  std::vector<OdbcAnswerColumn> columns_;
  std::vector<OdbcRow> rows_;
  int32_t updateWhere_ = 0;
  bool keysRead_ = false, wholeKey_ = false;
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
  return OverNamedRows("DELETE FROM " + table, columns, row, where);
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

bool OdbcColumnNamesRows(int16_t sqlType, std::string_view typeName, int columnSearchable, int typeSearchable) {
  constexpr int16_t kLongText = -1, kBinary = -2, kVarBinary = -3, kLongBinary = -4, kLongWideText = -10;
  if (sqlType == kLongText || sqlType == kBinary || sqlType == kVarBinary || sqlType == kLongBinary ||
      sqlType == kLongWideText)
    return false;
  // SEARCHABLE: 0 not at all, 1 with LIKE only.
  if (columnSearchable == 0 || columnSearchable == 1 || typeSearchable == 0 || typeSearchable == 1) return false;
  return !(typeName.size() == 7 && strncasecmp(typeName.data(), "unknown", 7) == 0);
}

std::unique_ptr<CVXERowSet::IRowSource> MakeOdbcRowSource(CDatabase& database, std::string table,
                                                          std::vector<OdbcAnswerColumn> columns,
                                                          std::vector<OdbcRow> rows, int32_t updateWhere) {
  return std::make_unique<COdbcRowSource>(database, std::move(table), std::move(columns), std::move(rows),
                                          updateWhere);
}

}  // namespace vorn::data
