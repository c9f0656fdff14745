// Local SQL: SQLite over the engine's tables.
//
// Every statement has its own in-memory SQLite connection. The engine
// tables a statement names become virtual tables of the module "vxe" in
// that connection's temp schema, made when preparing meets "no such table:
// X" (the name quoted as an identifier, the file as a literal), so they live
// exactly as long as the statement. A virtual table opens an engine cursor
// for each scan and a writing cursor for the first change of a transaction,
// closed (a .db's working copy written back) in the first step of the
// commit, where a failure still fails the statement and takes it back; it
// offers the planner its tags, and a scan over a tag reads the key range
// of the constraint's values.
//
// Values as SQLite sees them: character fields as text without trailing
// blanks (in the set of the database's language driver, as the statement
// text is), numbers as integers or reals, dates as 'YYYY-MM-DD' text that
// compares as a date (a text in the program's date format too), logical
// fields as 0 or 1, memos as text, blank fields as NULL.
#include "vxe/sql.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "vxe/cantrix_table.h"
#include "vxe/config.h"
#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/dbf_table.h"
#include "vxe/ddl_parser.h"
#include "vxe/engine_state.h"
#include "vxe/filter.h"
#include "vxe/index.h"
#include "vxe/index_hooks.h"
#include "vxe/journal.h"
#include "vxe/langdriver.h"
#include "vxe/progress.h"
#include "vxe/restructure.h"
#include "vxe/result_codes.h"
#include "vxe/sql_dialect.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

// IndexDesc::unique of a DISTINCT tag, which refuses a second record of a
// key instead of leaving it out of the tag.
constexpr uint16_t kDistinctIndex = 33;

// How often one preparation may meet an unknown table name and make it.
constexpr int kMaxNameResolutions = 32;

// The collation of date columns: their texts compare as dates, and a text
// that is no date is refused instead of being compared letter by letter.
constexpr char kDateCollation[] = "VXEDATE";

struct Statement {
  DatabaseHandle db = 0;
  sqlite3* connection = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::string text;  // in SQLite's terms
  // The answer types of the columns that are a CAST (sql_dialect.h).
  std::vector<std::string> castTypes;
  DialectContext dialect;
  bool ddl = false;
  DdlStatement definition;
  int64_t answerKind = 2;
  int64_t unidirectional = 0, constrained = 0, detectType = 0, fieldOrigins = 0;
  int64_t rowsAffected = 0;
  Result engineFailure = kOk;  // what an engine call inside SQLite answered
  ProgressReport* progress = nullptr;  // while the statement runs
  bool changes = false;                // it changes tables (found as it runs)
  // A text compared with a date column that is no date: the statement is
  // refused at the next call into a table (a collation cannot fail).
  std::optional<std::string> refusedDate;
  // The single-table form a live answer needs: the table and where its
  // FROM starts in the text (npos when the statement has no such form).
  std::string liveTable;
  size_t liveFrom = std::string::npos;
  // Where its WHERE stands (npos without one): a constrained answer's
  // writes must meet that condition.
  size_t liveWhere = std::string::npos;
  // The bound values, kept for the statements made from this one.
  struct Bound {
    int number = 0;
    int kind = SQLITE_NULL;
    int64_t whole = 0;
    double real = 0;
    std::string text;
  };
  std::vector<Bound> bound;
  ~Statement() {
    if (stmt) sqlite3_finalize(stmt);
    if (connection) sqlite3_close_v2(connection);
  }
};
using StatementTable = HandleTable<Statement, HandleKind::kStatement>;
StatementTable& Statements() {
  static StatementTable table;
  return table;
}

Result SqlFail(const std::string& message);

// ---- values ----

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Texts between a table's code page and the statement's (the set of the
// database's language driver, which the statement text and its parameters
// are written in): recoded where the two differ, so that a literal compares
// with the stored text and a text is stored as the statement wrote it.
struct TextRecoding {
  uint32_t table = 0, statement = 0;
  bool Needed() const { return table && statement && table != statement; }
};
// False when a character has no form in the other set (it was replaced).
bool Recode(uint32_t from, uint32_t to, std::string& text) {
  if (text.empty()) return true;
  std::u16string wide(text.size(), u'\0');
  bool lost = false;
  wide.resize(HostMultiByteToWide(from, text.data(), text.size(), wide.data(), wide.size(), &lost));
  std::string out(wide.size() * 2, '\0');
  out.resize(HostWideToMultiByte(to, wide.data(), wide.size(), out.data(), out.size(), &lost));
  text = std::move(out);
  return !lost;
}
void ToStatementSet(const TextRecoding& recoding, std::string& text) {
  if (recoding.Needed()) Recode(recoding.table, recoding.statement, text);
}

std::string DateText(EngineDate date) {
  uint16_t month = 0, day = 0;
  int16_t year = 0;
  if (DateDecode(date, month, day, year) != kOk) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  return text;
}

bool ParseDateText(const char* text, EngineDate& date) {
  int year = 0, month = 0, day = 0;
  if (!text || std::sscanf(text, "%d-%d-%d", &year, &month, &day) != 3) return false;
  return DateEncode(static_cast<uint16_t>(month), static_cast<uint16_t>(day), static_cast<int16_t>(year), date) == kOk;
}

DateTextReader& ProgramDateReader() {
  static DateTextReader reader = nullptr;
  return reader;
}

// A date of a statement's text: 'YYYY-MM-DD' (a four-digit year first), or
// a date in the program's date format when the data layer reads those.
bool DateOfText(const char* text, size_t length, EngineDate& date) {
  if (!text) return false;
  std::string plain(text, length);
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  const size_t start = plain.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  plain.erase(0, start);
  const bool iso = plain.size() > 5 && std::all_of(plain.begin(), plain.begin() + 4, [](char c) {
                     return std::isdigit(static_cast<unsigned char>(c));
                   }) && plain[4] == '-';
  if (iso) return ParseDateText(plain.c_str(), date);
  return ProgramDateReader() && ProgramDateReader()(plain, date);
}

// A time stamp as SQL text: 'YYYY-MM-DD hh:mm:ss', '.fff' after the seconds
// when there are milliseconds.
std::string StampText(EngineTimeStamp stamp) {
  EngineDate date;
  uint32_t time = 0;
  if (TimeStampDecode(stamp, date, time) != kOk) return {};
  uint16_t hour = 0, minute = 0, ms = 0;
  if (TimeDecode(time, hour, minute, ms) != kOk) return {};
  char text[48];
  int n = std::snprintf(text, sizeof text, "%s %02u:%02u:%02u", DateText(date).c_str(), hour, minute, ms / 1000u);
  if (ms % 1000u) std::snprintf(text + n, sizeof text - static_cast<size_t>(n), ".%03u", ms % 1000u);
  return text;
}

// The time stamp of a text 'YYYY-MM-DD[ hh:mm[:ss[.fff]]]'; false when the date is none.
bool ParseStampText(const char* text, EngineTimeStamp& stamp) {
  EngineDate date;
  if (!text || !ParseDateText(text, date)) return false;
  int hour = 0, minute = 0;
  double second = 0;
  const char* blank = std::strpbrk(text, " T");
  if (blank) std::sscanf(blank + 1, "%d:%d:%lf", &hour, &minute, &second);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second >= 60) return false;
  const auto ms = static_cast<uint32_t>(((hour * 60 + minute) * 60) * 1000 + std::lround(second * 1000));
  return TimeStampEncode(date, std::min<uint32_t>(ms, 86399999u), stamp) == kOk;
}

// The declared type SQLite gets for a field, and the field it stands for.
std::string DeclaredType(const FieldDesc& native) {
  char text[40];
  switch (native.type) {
    case kNativeChar: std::snprintf(text, sizeof text, "CHAR(%d)", native.units1); return text;
    case kNativeNumeric: case kNativeFloat:
      std::snprintf(text, sizeof text, "NUMERIC(%d,%d)", native.units1, native.units2);
      return text;
    case kNativeDate: return "DATE";
    case kNativeLogical: return "BOOLEAN";
    case kNativeMemo: return "MEMO";
    case kNativeLong: case kNativeAutoInc: return "INTEGER";
    case kNativeDouble: return "DOUBLE";
    case kNativeTimeStamp: return "TIMESTAMP";
    default: return "BLOB";
  }
}

bool FieldOfDeclaredType(const char* declared, FieldDesc& field) {
  if (!declared) return false;
  int a = 0, b = 0;
  if (std::sscanf(declared, "CHAR(%d)", &a) == 1) {
    field.type = kNativeChar;
    field.units1 = static_cast<int16_t>(a);
  } else if (std::sscanf(declared, "NUMERIC(%d,%d)", &a, &b) == 2) {
    field.type = kNativeNumeric;
    field.units1 = static_cast<int16_t>(a);
    field.units2 = static_cast<int16_t>(b);
  } else if (std::strcmp(declared, "DATE") == 0) {
    field.type = kNativeDate;
  } else if (std::strcmp(declared, "BOOLEAN") == 0) {
    field.type = kNativeLogical;
  } else if (std::strcmp(declared, "MEMO") == 0) {
    field.type = kNativeMemo;
  } else if (std::strcmp(declared, "TIMESTAMP") == 0) {
    field.type = kNativeTimeStamp;
    field.units1 = 8;
  } else {
    return false;
  }
  return true;
}

// A field of a cursor's record buffer as an SQLite result.
// A number of a field without places that is whole is an integer to SQLite.
void ResultOfNumber(sqlite3_context* context, const FieldDesc& logical, double number) {
  if (logical.units2 == 0 && std::fabs(number) < 9e15 && number == std::floor(number)) {
    return sqlite3_result_int64(context, static_cast<sqlite3_int64>(number));
  }
  sqlite3_result_double(context, number);
}

void ResultOfField(sqlite3_context* context, CursorHandle cursor, const FieldDesc& logical, uint8_t* buffer,
                   const TextRecoding& recoding) {
  if (logical.type == kLogicalBlob) {
    uint32_t size = 0;
    if (OpenBlob(cursor, buffer, logical.number, 1) != kOk) return sqlite3_result_null(context);
    std::string bytes;
    if (BlobSize(cursor, buffer, logical.number, size) == kOk && size > 0) {
      bytes.resize(size);
      uint32_t read = 0;
      GetBlob(cursor, buffer, logical.number, 0, size, bytes.data(), read);
      bytes.resize(read);
    }
    FreeBlob(cursor, buffer, logical.number);
    if (bytes.empty()) return sqlite3_result_null(context);
    if (logical.subType == kSubTypeMemo) {
      ToStatementSet(recoding, bytes);
      return sqlite3_result_text(context, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    return sqlite3_result_blob(context, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  FieldValue value;
  bool blank = false;
  if (GetField(cursor, logical.number, buffer, value, blank) != kOk || blank) {
    if (logical.type == kLogicalString) return sqlite3_result_text(context, "", 0, SQLITE_STATIC);
    return sqlite3_result_null(context);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::string trimmed = TrimRight(*text);
    ToStatementSet(recoding, trimmed);
    return sqlite3_result_text(context, trimmed.data(), static_cast<int>(trimmed.size()), SQLITE_TRANSIENT);
  }
  if (const auto* number = std::get_if<double>(&value)) return ResultOfNumber(context, logical, *number);
  if (const auto* flag = std::get_if<int16_t>(&value)) return sqlite3_result_int(context, *flag ? 1 : 0);
  if (const auto* whole = std::get_if<int32_t>(&value)) return sqlite3_result_int(context, *whole);
  if (const auto* date = std::get_if<EngineDate>(&value)) {
    const std::string text = DateText(*date);
    return sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  if (const auto* stamp = std::get_if<EngineTimeStamp>(&value)) {
    const std::string text = StampText(*stamp);
    return sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  sqlite3_result_null(context);
}

// The text of an SQLite value without its trailing blanks.
std::string TrimmedText(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  return TrimRight(text ? reinterpret_cast<const char*>(text) : "");
}

// A text that stands for a logical value: 1, 0, or -1 for none.
int LogicalOfText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text == "T" || text == "TRUE" || text == "Y" || text == "YES") return 1;
  if (text == "F" || text == "FALSE" || text == "N" || text == "NO") return 0;
  return -1;
}

// An SQLite value as the value of a field (logical descriptor); monostate
// for NULL and for an empty text given to a field that is not text. A text
// that reads as no value of the field's kind sets `refused`: stored as a
// blank or a zero it would lose what the statement meant to write.
FieldValue ValueForField(const FieldDesc& logical, sqlite3_value* value, bool& refused) {
  refused = false;
  if (!value || sqlite3_value_type(value) == SQLITE_NULL) return std::monostate{};
  const bool text = sqlite3_value_type(value) == SQLITE_TEXT || sqlite3_value_type(value) == SQLITE_BLOB;
  switch (logical.type) {
    case kLogicalFloat: case kLogicalBcd: case kLogicalInt16: case kLogicalInt32: case kLogicalUInt16:
    case kLogicalUInt32: case kLogicalBool: {
      if (text) {
        const std::string t = TrimmedText(value);
        if (t.empty()) return std::monostate{};
        const int numeric = sqlite3_value_numeric_type(value);
        if (numeric != SQLITE_INTEGER && numeric != SQLITE_FLOAT) {
          const int truth = logical.type == kLogicalBool ? LogicalOfText(t) : -1;
          if (truth < 0) {
            refused = true;
            return std::monostate{};
          }
          return static_cast<int16_t>(truth);
        }
      }
      if (logical.type == kLogicalFloat || logical.type == kLogicalBcd) return sqlite3_value_double(value);
      if (logical.type == kLogicalBool) return static_cast<int16_t>(sqlite3_value_double(value) != 0 ? 1 : 0);
      const sqlite3_int64 whole = sqlite3_value_int64(value);
      // A signed field keeps 32 bits at most: a wider value would wrap.
      if ((logical.type == kLogicalInt16 || logical.type == kLogicalInt32) && (whole < INT32_MIN || whole > INT32_MAX)) {
        refused = true;
        return std::monostate{};
      }
      return static_cast<int32_t>(whole);
    }
    case kLogicalDate: {
      EngineDate date;
      if (!DateOfText(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                      static_cast<size_t>(sqlite3_value_bytes(value)), date)) {
        refused = !TrimmedText(value).empty();
        return std::monostate{};
      }
      return date;
    }
    case kLogicalTimeStamp: {
      EngineTimeStamp stamp;
      if (!ParseStampText(reinterpret_cast<const char*>(sqlite3_value_text(value)), stamp)) {
        refused = !TrimmedText(value).empty();
        return std::monostate{};
      }
      return stamp;
    }
    default: {
      const unsigned char* chars = sqlite3_value_text(value);
      return std::string(chars ? reinterpret_cast<const char*>(chars) : "",
                         static_cast<size_t>(sqlite3_value_bytes(value)));
    }
  }
}

// Puts an SQLite value into field `logical` of a record buffer. A number
// for a field that keeps its digits as text (`roundToPlaces`) is rounded to
// the field's places first; a binary number (a double) is stored whole.
// A number rounded to a field's places (the powers of ten that a double
// holds exactly from a table: as the power function gives them, without it).
double RoundedToPlaces(double d, int places) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double scale = places >= 0 && places < static_cast<int>(std::size(kPowers)) ? kPowers[places] : std::pow(10.0, places);
  return std::round(d * scale) / scale;
}

Result PutValue(CursorHandle cursor, const FieldDesc& logical, uint8_t* buffer, sqlite3_value* value,
                bool roundToPlaces = true, const TextRecoding& recoding = {}) {
  bool refused = false;
  FieldValue v = ValueForField(logical, value, refused);
  if (refused) return Fail(kValueNotConvertible, kContextField, logical.name);
  if (auto* text = std::get_if<std::string>(&v); text && recoding.Needed() &&
                                                 !Recode(recoding.statement, recoding.table, *text))
    return Fail(kNotRepresentable, kContextField, logical.name);
  if (std::holds_alternative<std::monostate>(v)) return PutField(cursor, logical.number, buffer, nullptr);
  if (roundToPlaces && (logical.type == kLogicalFloat || logical.type == kLogicalBcd)) {
    // Round to the field's places, so that a computed value fits.
    v = RoundedToPlaces(std::get<double>(v), logical.units2);
  }
  return PutField(cursor, logical.number, buffer, &v);
}

// ---- the virtual-table module ----

struct VTable : sqlite3_vtab {
  Statement* owner = nullptr;
  DatabaseHandle db = 0;
  std::string path;
  std::vector<FieldDesc> fields;  // logical
  // The tags SQLite's planner is offered: the key is one field and the tag
  // holds every record, so a key range is a superset of the records a
  // constraint on the field selects (SQLite still tests each one itself).
  struct Tag {
    std::string file, name;
    size_t column = 0;
    bool ranges = false;  // the key order is the value order SQLite compares in
    bool distinct = false;
  };
  std::vector<Tag> tags;
  uint32_t records = 0;  // for the planner's costs
  uint16_t recordSize = 0;
  TextRecoding recoding;
  std::vector<bool> rounds;  // per field: a number kept as digits in the record
  // Per column, how a record's bytes give its value straight into the
  // result, resolved once when the table is connected: a numeric field's
  // digits, a character field's text (in the statement's set already).
  // Other columns, and a text the quick reading refuses, go through the
  // engine's field access.
  struct Direct {
    enum Kind : uint8_t { kEngine, kNumber, kText } kind = kEngine;
    uint16_t offset = 0, width = 0;
  };
  std::vector<Direct> direct;
  CursorHandle writer = 0;
  std::vector<uint8_t> writeBuffer;
};

// A gathered record's place with its key (the numeric order term, as a
// whole number that orders as the values do).
struct OrderedPlace {
  uint64_t key;
  uint32_t place;
};
// The records a scan gathered (their bytes one after another, and their
// record numbers), the order of their places, and room for sorting them.
struct Gathering {
  std::vector<uint8_t> records;
  std::vector<uint32_t> recordNos, sorted;
  std::vector<OrderedPlace> places, other;
};

struct VCursor : sqlite3_vtab_cursor {
  CursorHandle cursor = 0;
  size_t tag = 0;       // 1-based: the controlling tag, 0 natural order
  bool ranged = false;  // a key range is set on it
  std::vector<uint8_t> buffer, keyRecord;
  RecordProps props;
  bool eof = true;
  Cursor* raw = nullptr;  // the cursor's engine object, found when the scan starts
  // Comparisons that the scan applies before a record reaches SQLite: a
  // numeric column with a value, a character column's equality with a
  // text. SQLite tests again each record it gets, unless the test `decides`
  // (it gave the constraint up: the test then answers exactly as SQLite's
  // own comparison would, for every record).
  struct Test {
    size_t column;
    unsigned char op;  // SQLITE_INDEX_CONSTRAINT_EQ, _GT, _LE, _LT, _GE
    bool decides;
    // What a numeric column is compared with: a real, a whole number, a
    // text or blob (which every number sorts below), or NULL (no record passes).
    enum Against : uint8_t { kReal, kWhole, kAbove, kNothing } against;
    double value;
    int64_t whole;
    std::string text;  // a character column's
    // A real's comparison as the range of numbers that pass it.
    double low, high;
    bool lowIn, highIn;
  };
  std::vector<Test> tests;
  // The number a comparison read from the current record's column, so
  // that ModuleColumn does not read it again.
  static constexpr size_t kNoColumn = ~size_t{0};
  size_t knownColumn = kNoColumn;
  double knownNumber = 0;
  // The order the scan hands its records over in (TakeOverOrder): the
  // records that passed, gathered when the scan starts, and the order of
  // their places.
  struct OrderTerm {
    size_t column;
    bool descending;
  };
  std::vector<OrderTerm> order;
  std::unique_ptr<Gathering> gathering;
  size_t sortedAt = 0;
};

// The store a scan gathers its records in to sort them: taken from the
// thread's spare one, and given back when the scan's cursor closes (up to
// a bound), so that the next statement's gathering writes into memory
// already in place instead of having fresh pages faulted in.
constexpr size_t kMostSpareGatheringBytes = 16 * 1024 * 1024;
std::unique_ptr<Gathering>& SpareGathering() {
  thread_local std::unique_ptr<Gathering> spare;
  return spare;
}
std::unique_ptr<Gathering> TakeGathering() {
  std::unique_ptr<Gathering> taken = std::move(SpareGathering());
  return taken ? std::move(taken) : std::make_unique<Gathering>();
}
void GiveBackGathering(std::unique_ptr<Gathering> gathering) {
  if (!gathering) return;
  const size_t bytes = gathering->records.capacity() +
                       sizeof(uint32_t) * (gathering->recordNos.capacity() + gathering->sorted.capacity()) +
                       sizeof(OrderedPlace) * (gathering->places.capacity() + gathering->other.capacity());
  if (bytes <= kMostSpareGatheringBytes) SpareGathering() = std::move(gathering);
}

int EngineError(sqlite3_vtab* vtab, Result r) {
  auto* t = static_cast<VTable*>(vtab);
  if (t->owner) t->owner->engineFailure = r;
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("%s", ErrorMessage(r).c_str());
  return SQLITE_ERROR;
}

// One more record the statement read or added; false when the program,
// asked through the statement's progress, wants it to stop.
bool CountRecord(sqlite3_vtab* vtab) {
  const Statement* s = static_cast<VTable*>(vtab)->owner;
  return !s || !s->progress || s->progress->Step();
}

// The collation of date columns. Two dates compare by their days; a text
// that is no date is noted for refusal and compares by its bytes until then.
int DateCollation(void* data, int lengthA, const void* a, int lengthB, const void* b) {
  const auto* textA = static_cast<const char*>(a);
  const auto* textB = static_cast<const char*>(b);
  EngineDate dateA, dateB;
  const bool isA = DateOfText(textA, static_cast<size_t>(lengthA), dateA);
  const bool isB = DateOfText(textB, static_cast<size_t>(lengthB), dateB);
  if (isA && isB) return dateA.days < dateB.days ? -1 : dateA.days > dateB.days ? 1 : 0;
  auto* owner = static_cast<Statement*>(data);
  if (owner && !owner->refusedDate)
    owner->refusedDate = isA ? std::string(textB, static_cast<size_t>(lengthB)) : std::string(textA, static_cast<size_t>(lengthA));
  const int order = std::memcmp(a, b, static_cast<size_t>(std::min(lengthA, lengthB)));
  return order ? order : lengthA - lengthB;
}

// Refuses the statement once a date column met a text that is no date.
Result DateRefusal(Statement& s) {
  if (!s.refusedDate) return kOk;
  const std::string text = *s.refusedDate;
  s.refusedDate.reset();
  return s.engineFailure = SqlFail("not a date: '" + text + "'");
}
int CheckDateRefusal(sqlite3_vtab* vtab) {
  auto* t = static_cast<VTable*>(vtab);
  if (!t->owner || !t->owner->refusedDate) return SQLITE_OK;
  DateRefusal(*t->owner);
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("no date");
  return SQLITE_ERROR;
}

Result OpenEngineCursor(DatabaseHandle db, const std::string& path, bool readOnly, CursorHandle& cursor) {
  OpenTableArgs args;
  args.name = path;
  args.readOnly = readOnly;
  if (Result r = OpenTable(db, args, cursor)) return r;
  const PropValue hide = int64_t{0};
  SetCursorProp(cursor, kCursorShowDeleted, hide);
  return kOk;
}

// Offers a tag to the planner when its key is one field of a kind whose
// constraints a key range answers: a text by equality (its order is the
// table's collation, not SQLite's), a number or a date by equality and by
// range. A tag that leaves records out (a FOR condition, or UNIQUE: one
// record of each key) cannot stand for the table.
void AddPlannerTag(VTable& table, const IndexDesc& d) {
  if (d.hasFor || d.descending || (d.unique && d.unique != kDistinctIndex)) return;
  size_t column = table.fields.size();
  if (!d.expression && d.fieldCount == 1) {
    column = static_cast<size_t>(d.keyFields[0]) - 1;
  } else if (d.expression) {
    std::string expression = d.keyExpression;
    while (!expression.empty() && expression.back() == ' ') expression.pop_back();
    while (!expression.empty() && expression.front() == ' ') expression.erase(0, 1);
    for (size_t f = 0; f < table.fields.size(); ++f)
      if (strcasecmp(table.fields[f].name.c_str(), expression.c_str()) == 0) column = f;
  }
  if (column >= table.fields.size()) return;
  VTable::Tag tag{d.fileName, d.tagName, column, false, d.unique == kDistinctIndex};
  switch (table.fields[column].type) {
    case kLogicalString: break;
    case kLogicalDate: case kLogicalFloat: case kLogicalBcd: case kLogicalInt16: case kLogicalInt32:
      tag.ranges = true;
      break;
    default: return;
  }
  table.tags.push_back(std::move(tag));
}

int ModuleConnect(sqlite3* connection, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  if (argc < 4) {
    *error = sqlite3_mprintf("vxe: no table named");
    return SQLITE_ERROR;
  }
  // The argument is the file as an SQL literal.
  std::string path = argv[3];
  if (path.size() >= 2 && path.front() == '\'' && path.back() == '\'') {
    std::string plain;
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      plain += path[i];
      if (path[i] == '\'' && path[i + 1] == '\'') ++i;
    }
    path = plain;
  }
  auto* owner = static_cast<Statement*>(aux);
  CursorHandle cursor = 0;
  if (Result r = OpenEngineCursor(owner->db, path, true, cursor)) {
    owner->engineFailure = r;
    *error = sqlite3_mprintf("%s", ErrorMessage(r).c_str());
    return SQLITE_ERROR;
  }
  auto table = std::make_unique<VTable>();
  std::memset(static_cast<sqlite3_vtab*>(table.get()), 0, sizeof(sqlite3_vtab));
  table->owner = owner;
  table->db = owner->db;
  table->path = path;
  std::vector<FieldDesc> native;
  CursorProps props;
  GetCursorProps(cursor, props);
  table->recordSize = props.recordSize;
  table->recoding.table = props.codePage;
  std::string statementDriver;
  if (DatabaseLanguageDriver(owner->db, statementDriver) == kOk)
    if (const LanguageDriverDesc* d = FindLanguageDriver(statementDriver)) table->recoding.statement = d->codePage;
  GetFieldDescs(cursor, table->fields);
  table->direct.assign(table->fields.size(), {});
  if (const Cursor* raw = FindCursor(cursor); raw && !raw->protectedCopy) {
    for (size_t i = 0; i < table->fields.size() && i < raw->layout.fields.size(); ++i) {
      const DbfField& f = raw->layout.fields[i];
      VTable::Direct& d = table->direct[i];
      d.offset = static_cast<uint16_t>(f.offset);
      d.width = static_cast<uint16_t>(f.width);
      if (f.type == 'N' || f.type == 'F') d.kind = VTable::Direct::kNumber;
      if (f.type == 'C' && table->fields[i].type == kLogicalString && !table->recoding.Needed())
        d.kind = VTable::Direct::kText;
    }
  }
  for (uint16_t i = 1; i <= IndexCount(cursor); ++i) {
    IndexDesc d;
    if (GetIndexDesc(cursor, i, d) == kOk) AddPlannerTag(*table, d);
  }
  QuickCount(cursor, table->records);
  SetCursorProp(cursor, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}});
  GetFieldDescs(cursor, native);
  CloseCursor(cursor);
  for (const FieldDesc& f : native) table->rounds.push_back(f.type == kNativeNumeric || f.type == kNativeFloat);
  std::string declaration = "CREATE TABLE x(";
  for (size_t i = 0; i < native.size(); ++i) {
    if (i) declaration += ", ";
    std::string name;
    for (char c : native[i].name) name += c == '"' ? std::string("\"\"") : std::string(1, c);
    declaration += "\"" + name + "\" " + DeclaredType(native[i]);
    // A date compares as a date with a text in the program's date format.
    if (i < table->fields.size() && table->fields[i].type == kLogicalDate)
      declaration += std::string(" COLLATE ") + kDateCollation;
  }
  declaration += ")";
  if (sqlite3_declare_vtab(connection, declaration.c_str()) != SQLITE_OK) {
    *error = sqlite3_mprintf("%s", sqlite3_errmsg(connection));
    return SQLITE_ERROR;
  }
  *out = table.release();
  return SQLITE_OK;
}

int ModuleDisconnect(sqlite3_vtab* vtab) {
  auto* t = static_cast<VTable*>(vtab);
  if (t->writer) CloseCursor(t->writer);
  sqlite3_free(vtab->zErrMsg);
  delete t;
  return SQLITE_OK;
}

// What a plan of xBestIndex asks of xFilter: the tag (1-based) in the low
// byte, and which values come in argv, in this order.
constexpr int kPlanEqual = 0x100, kPlanLow = 0x200, kPlanHigh = 0x400;

// Whether SQLite compares a constraint on the column as the tag orders its
// keys: a text by plain bytes (its equality is the key's), a date in date
// order; numbers have no collation.
bool ConstraintMatchesTag(const VTable& t, const VTable::Tag& tag, sqlite3_index_info* info, int i) {
  const uint16_t type = t.fields[tag.column].type;
  if (type != kLogicalString && type != kLogicalDate) return true;
  const char* collation = sqlite3_vtab_collation(info, i);
  const char* wanted = type == kLogicalDate ? kDateCollation : "BINARY";
  return collation && sqlite3_stricmp(collation, wanted) == 0;
}

// A character field's value is its text without trailing blanks (a blank
// field: the empty text): its length.
size_t FieldTextLength(const uint8_t* text, size_t width) {
  while (width > 0 && (text[width - 1] == ' ' || text[width - 1] == 0)) --width;
  return width;
}

// Hands the scan the comparisons of a numeric column with a value, and the
// equalities of a character column compared by plain bytes, that the plan
// does not use already: "column op argument decides;" for each in idxStr,
// the values after the plan's own in argv. A comparison with a literal
// number (a text, for a character column) is given up by SQLite (omit 1):
// the scan's answer is exact for such a value, and SQLite then reads no
// column for it. Any other keeps omit 0: its value may come from another
// table's column with an affinity of its own.
void PushComparisons(const VTable& t, sqlite3_index_info* info, std::string& pushed) {
  int argument = 0;
  for (int i = 0; i < info->nConstraint; ++i) argument = std::max(argument, info->aConstraintUsage[i].argvIndex);
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.iColumn < 0 || static_cast<size_t>(c.iColumn) >= t.direct.size() ||
        info->aConstraintUsage[i].argvIndex)
      continue;
    const VTable::Direct::Kind kind = t.direct[static_cast<size_t>(c.iColumn)].kind;
    if (kind == VTable::Direct::kText) {
      const char* collation = sqlite3_vtab_collation(info, i);
      if (c.op != SQLITE_INDEX_CONSTRAINT_EQ || !collation || sqlite3_stricmp(collation, "BINARY") != 0) continue;
    } else if (kind != VTable::Direct::kNumber) {
      continue;
    }
    switch (c.op) {
      case SQLITE_INDEX_CONSTRAINT_EQ: case SQLITE_INDEX_CONSTRAINT_GT: case SQLITE_INDEX_CONSTRAINT_LE:
      case SQLITE_INDEX_CONSTRAINT_LT: case SQLITE_INDEX_CONSTRAINT_GE:
        break;
      default: continue;
    }
    sqlite3_value* literal = nullptr;
    bool decides = false;
    if (sqlite3_vtab_rhs_value(info, i, &literal) == SQLITE_OK && literal) {
      const int type = sqlite3_value_type(literal);
      decides = kind == VTable::Direct::kText ? type == SQLITE_TEXT : type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }
    info->aConstraintUsage[i] = {++argument, static_cast<unsigned char>(decides)};
    pushed += std::to_string(c.iColumn) + " " + std::to_string(c.op) + " " + std::to_string(argument - 1) + " " +
              (decides ? "1;" : "0;");
  }
}

// The most a scan gathers to sort (the table's records): beyond it SQLite
// sorts, spilling to files as it needs.
constexpr double kMostSortedBytes = 64.0 * 1024 * 1024;

// Takes over the ORDER BY (or the grouping of a GROUP BY) that SQLite asks
// for when it is one numeric column, appending "S column descending;" to
// idxStr: the scan then gathers the records that pass and hands them over
// in that order, sorted stably, so that equal keys keep the order of the
// scan, as they keep it in SQLite's own sorter (and a GROUP BY gets its
// groups in the order it would have sorted them in, each group's rows in
// the same order). A DISTINCT may leave its rows in the order of the scan:
// not taken. Other orders SQLite sorts faster itself (a character column's
// text, measured: the gathering costs more than its sorter of the rows).
void TakeOverOrder(const VTable& t, sqlite3_index_info* info, std::string& pushed) {
  if (info->nOrderBy != 1 || sqlite3_vtab_distinct(info) > 1) return;
  if (static_cast<double>(t.records) * t.recordSize > kMostSortedBytes) return;
  // The records are handed over after the scan has moved on: every column
  // the statement reads must come from the record's bytes alone.
  for (size_t i = 0; i < t.direct.size(); ++i)
    if ((info->colUsed & (uint64_t{1} << std::min<size_t>(i, 63))) && t.direct[i].kind == VTable::Direct::kEngine) return;
  const auto& term = info->aOrderBy[0];
  if (term.iColumn < 0 || static_cast<size_t>(term.iColumn) >= t.direct.size() ||
      t.direct[static_cast<size_t>(term.iColumn)].kind != VTable::Direct::kNumber)
    return;
  const std::string order = "S" + std::to_string(term.iColumn) + (term.desc ? " 1;" : " 0;");
  pushed += order;
  info->orderByConsumed = 1;
}

// The comparisons idxStr hands the scan, each with the value SQLite
// compares the column with: for a numeric column the value with numeric
// affinity (the column's), as SQLite compares it. False when memory ran out.
bool TakeComparisons(VCursor& c, const VTable& t, const char* pushed, int argc, sqlite3_value** argv) {
  c.tests.clear();
  c.order.clear();
  for (const char* at = pushed; at && *at;) {
    char* end = nullptr;
    if (*at == 'S') {
      const long column = std::strtol(at + 1, &end, 10);
      const long descending = std::strtol(end, &end, 10);
      if (*end != ';') break;
      at = end + 1;
      if (column >= 0 && static_cast<size_t>(column) < t.direct.size())
        c.order.push_back({static_cast<size_t>(column), descending != 0});
      continue;
    }
    const long column = std::strtol(at, &end, 10);
    const long op = std::strtol(end, &end, 10);
    const long argument = std::strtol(end, &end, 10);
    const long decides = std::strtol(end, &end, 10);
    if (*end != ';') break;
    at = end + 1;
    if (argument < 0 || argument >= argc || column < 0 || static_cast<size_t>(column) >= t.direct.size()) continue;
    VCursor::Test test{static_cast<size_t>(column), static_cast<unsigned char>(op), decides != 0,
                       VCursor::Test::kReal, 0, 0, {}, 0, 0, true, true};
    sqlite3_value* v = argv[argument];
    const int type = sqlite3_value_type(v);
    if (t.direct[test.column].kind == VTable::Direct::kText) {
      // Text affinity turns a number into its text; NULL and a blob equal no text.
      if (type == SQLITE_NULL || type == SQLITE_BLOB) {
        test.against = VCursor::Test::kNothing;
      } else {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!text) return false;
        test.text.assign(text, static_cast<size_t>(sqlite3_value_bytes(v)));
      }
      c.tests.push_back(std::move(test));
      continue;
    }
    sqlite3_value* copy = type == SQLITE_TEXT ? sqlite3_value_dup(v) : nullptr;
    if (type == SQLITE_TEXT && !copy) return false;
    const int kind = copy ? sqlite3_value_numeric_type(copy) : type;
    sqlite3_value* number = copy ? copy : v;
    // A whole number a double holds exactly compares as that double.
    constexpr int64_t kExactWhole = int64_t{1} << 53;
    if (kind == SQLITE_INTEGER && (sqlite3_value_int64(number) > kExactWhole ||
                                   sqlite3_value_int64(number) < -kExactWhole)) {
      test.against = VCursor::Test::kWhole;
      test.whole = sqlite3_value_int64(number);
    } else if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
      test.value = sqlite3_value_double(number);
      if (test.value != test.value) test.against = VCursor::Test::kNothing;
    } else {
      test.against = kind == SQLITE_NULL ? VCursor::Test::kNothing : VCursor::Test::kAbove;
    }
    if (copy) sqlite3_value_free(copy);
    constexpr double kAll = HUGE_VAL;
    test.low = test.op == SQLITE_INDEX_CONSTRAINT_LT || test.op == SQLITE_INDEX_CONSTRAINT_LE ? -kAll : test.value;
    test.high = test.op == SQLITE_INDEX_CONSTRAINT_GT || test.op == SQLITE_INDEX_CONSTRAINT_GE ? kAll : test.value;
    test.lowIn = test.op != SQLITE_INDEX_CONSTRAINT_GT;
    test.highIn = test.op != SQLITE_INDEX_CONSTRAINT_LT;
    c.tests.push_back(std::move(test));
  }
  return true;
}

// The order of a real and a whole number, exact where the whole number has
// no double of its own (as SQLite orders them).
int CompareWithWhole(double r, int64_t i) {
  if (r < -9223372036854775808.0) return -1;
  if (r >= 9223372036854775808.0) return 1;
  const auto y = static_cast<int64_t>(r);
  if (y != i) return y < i ? -1 : 1;
  const double s = static_cast<double>(i);
  return r < s ? -1 : r > s ? 1 : 0;
}


// What SQLite gets for a numeric column of `record` (what ModuleColumn
// gives): NULL for a blank field, else the number its text reads as (0 for
// a text holding no number, as every other reader of the field has it).
// The number is kept for ModuleColumn.
struct NumberColumn {
  bool null = true;
  double number = 0;
};
NumberColumn ColumnValueOf(VCursor& c, const VTable& t, size_t column, const uint8_t* record) {
  const VTable::Direct& d = t.direct[column];
  NumberColumn v;
  if (ReadNumberText(record + d.offset, d.width, v.number) == NumberTextKind::kBlank) return v;
  v.null = false;
  c.knownColumn = column;
  c.knownNumber = v.number;
  return v;
}

// Whether `record` can pass the comparisons. The number a reading gave is
// kept for ModuleColumn.
bool PassesComparisons(VCursor& c, const VTable& t, const uint8_t* record) {
  c.knownColumn = VCursor::kNoColumn;
  for (const VCursor::Test& test : c.tests) {
    if (test.against == VCursor::Test::kNothing) return false;
    const VTable::Direct& d = t.direct[test.column];
    const uint8_t* at = record + d.offset;
    if (d.kind == VTable::Direct::kText) {
      const size_t n = FieldTextLength(at, d.width);
      if (n != test.text.size() || std::memcmp(at, test.text.data(), n) != 0) return false;
      continue;
    }
    const NumberColumn value = ColumnValueOf(c, t, test.column, record);
    if (value.null) return false;  // NULL meets no comparison
    const double v = value.number;
    if (test.against == VCursor::Test::kReal) {
      if (!((v > test.low || (test.lowIn && v == test.low)) && (v < test.high || (test.highIn && v == test.high))))
        return false;
      continue;
    }
    const int order = test.against == VCursor::Test::kAbove ? -1 : CompareWithWhole(v, test.whole);
    bool pass = true;
    switch (test.op) {
      case SQLITE_INDEX_CONSTRAINT_EQ: pass = order == 0; break;
      case SQLITE_INDEX_CONSTRAINT_GT: pass = order > 0; break;
      case SQLITE_INDEX_CONSTRAINT_LE: pass = order <= 0; break;
      case SQLITE_INDEX_CONSTRAINT_LT: pass = order < 0; break;
      case SQLITE_INDEX_CONSTRAINT_GE: pass = order >= 0; break;
      default: break;
    }
    if (!pass) return false;
  }
  return true;
}

// Chooses the tag that narrows the scan most: an equality on its field
// first, else a range. Every constraint the range uses keeps omit 0, so
// SQLite tests each record the range gives: the range only has to hold every record
// that can pass, never exactly those.
int ModuleBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  auto* t = static_cast<VTable*>(vtab);
  const double records = std::max<double>(t->records, 1);
  // A seek reads a few index pages; a scan reads every record.
  const double seek = 1 + std::log2(records + 1) / 4;
  info->estimatedCost = records + 1;
  info->estimatedRows = static_cast<sqlite3_int64>(records);
  for (size_t k = 0; k < t->tags.size(); ++k) {
    const VTable::Tag& tag = t->tags[k];
    int equal = -1, low = -1, high = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
      const auto& c = info->aConstraint[i];
      if (!c.usable || c.iColumn < 0 || static_cast<size_t>(c.iColumn) != tag.column) continue;
      if (!ConstraintMatchesTag(*t, tag, info, i)) continue;
      switch (c.op) {
        case SQLITE_INDEX_CONSTRAINT_EQ: if (equal < 0) equal = i; break;
        case SQLITE_INDEX_CONSTRAINT_GT: case SQLITE_INDEX_CONSTRAINT_GE:
          if (tag.ranges && low < 0) low = i;
          break;
        case SQLITE_INDEX_CONSTRAINT_LT: case SQLITE_INDEX_CONSTRAINT_LE:
          if (tag.ranges && high < 0) high = i;
          break;
        default: break;
      }
    }
    if (equal < 0 && low < 0 && high < 0) continue;
    double rows = equal >= 0 ? (tag.distinct ? 1 : std::min(records / 10, 10.0))
                             : records / (low >= 0 && high >= 0 ? 16 : 4);
    rows = std::max(rows, 1.0);
    const double cost = seek + rows;
    if (cost >= info->estimatedCost) continue;
    for (int i = 0; i < info->nConstraint; ++i) info->aConstraintUsage[i] = {0, 0};
    int plan = static_cast<int>(k + 1), argument = 0;
    auto use = [&](int i, int flag) {
      if (i < 0) return;
      plan |= flag;
      info->aConstraintUsage[i].argvIndex = ++argument;
      info->aConstraintUsage[i].omit = 0;
    };
    if (equal >= 0) {
      use(equal, kPlanEqual);
    } else {
      use(low, kPlanLow);
      use(high, kPlanHigh);
    }
    info->idxNum = plan;
    info->estimatedCost = cost;
    info->estimatedRows = static_cast<sqlite3_int64>(rows);
    info->idxFlags = equal >= 0 && tag.distinct ? SQLITE_INDEX_SCAN_UNIQUE : 0;
  }
  std::string pushed;
  PushComparisons(*t, info, pushed);
  TakeOverOrder(*t, info, pushed);
  if (!pushed.empty()) {
    if (!(info->idxStr = sqlite3_mprintf("%s", pushed.c_str()))) return SQLITE_NOMEM;
    info->needToFreeIdxStr = 1;
  }
  return SQLITE_OK;
}

int ModuleOpen(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
  auto* t = static_cast<VTable*>(vtab);
  auto c = std::make_unique<VCursor>();
  std::memset(static_cast<sqlite3_vtab_cursor*>(c.get()), 0, sizeof(sqlite3_vtab_cursor));
  if (Result r = OpenEngineCursor(t->db, t->path, true, c->cursor)) return EngineError(vtab, r);
  c->buffer.resize(t->recordSize);
  *out = c.release();
  return SQLITE_OK;
}

int ModuleClose(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<VCursor*>(cursor);
  if (c->cursor) CloseCursor(c->cursor);
  GiveBackGathering(std::move(c->gathering));
  delete c;
  return SQLITE_OK;
}

// Steps to the next record that passes the comparisons. Within the
// read-ahead the records are passed over in place, and only the one that
// passes is copied into the buffer; past it the engine steps.
int NextPassing(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<VCursor*>(cursor);
  const auto* t = static_cast<const VTable*>(cursor->pVtab);
  c->knownColumn = VCursor::kNoColumn;
  // Every record read counts, the ones the comparisons pass over too.
  ProgressReport* progress = t->owner ? t->owner->progress : nullptr;
  for (;;) {
    if (c->raw) {
      const StatementRun run = StatementScanRun(*c->raw);
      const uint8_t* at = run.bytes;
      for (uint32_t i = 0; i < run.count; ++i, at += run.size) {
        if (run.hideDeleted && at[0] == '*') continue;
        if (progress && !progress->Step()) {
          StatementScanArrive(*c->raw, run.first + i, at, nullptr, nullptr);
          return EngineError(cursor->pVtab, Fail(kCancelled));
        }
        if (!c->tests.empty() && !PassesComparisons(*c, *t, at)) continue;
        StatementScanArrive(*c->raw, run.first + i, at, c->buffer.data(), &c->props);
        c->eof = false;
        return SQLITE_OK;
      }
      if (run.count) StatementScanArrive(*c->raw, run.first + run.count - 1, at - run.size, nullptr, nullptr);
    }
    const Result r = GetNext(c->cursor, false, c->buffer.data(), &c->props);
    if (r == kEndOfFile) {
      c->eof = true;
      return SQLITE_OK;
    }
    if (r) return EngineError(cursor->pVtab, r);
    if (!CountRecord(cursor->pVtab)) return EngineError(cursor->pVtab, Fail(kCancelled));
    if (c->tests.empty() || PassesComparisons(*c, *t, c->buffer.data())) {
      c->eof = false;
      return SQLITE_OK;
    }
  }
}

// One record of the gathered ones, in the order taken over, into the buffer.
void HandOverSorted(VCursor& c) {
  c.knownColumn = VCursor::kNoColumn;
  const Gathering& g = *c.gathering;
  if (c.sortedAt >= g.sorted.size()) {
    c.eof = true;
    return;
  }
  const uint32_t place = g.sorted[c.sortedAt];
  std::memcpy(c.buffer.data(), g.records.data() + static_cast<size_t>(place) * c.buffer.size(), c.buffer.size());
  c.props = RecordProps{};
  c.props.seqNo = c.props.physicalNo = g.recordNos[place];
  c.eof = false;
}

// A numeric key as a whole number that orders as SQLite orders the values:
// NULL below every number, minus zero equal to zero; reversed when descending.
uint64_t OrderedKey(bool present, double v, bool descending) {
  uint64_t key = 0;
  if (present) {
    if (v == 0) v = 0;
    std::memcpy(&key, &v, sizeof key);
    key = key >> 63 ? ~key : key | (uint64_t{1} << 63);
  }
  return descending ? ~key : key;
}

// Sorts places by their keys, stably: a radix sort, a byte of the key a
// pass (a byte all keys share takes none), `other` the room it moves them in.
void SortPlaces(std::vector<OrderedPlace>& places, std::vector<OrderedPlace>& other) {
  other.resize(places.size());
  for (unsigned shift = 0; shift < 64; shift += 8) {
    size_t counts[256] = {};
    for (const OrderedPlace& p : places) ++counts[(p.key >> shift) & 0xFF];
    if (!places.empty() && counts[(places[0].key >> shift) & 0xFF] == places.size()) continue;
    size_t at = 0;
    for (size_t& n : counts) at += std::exchange(n, at);
    for (const OrderedPlace& p : places) other[counts[(p.key >> shift) & 0xFF]++] = p;
    places.swap(other);
  }
}

// Gathers every record that passes the comparisons and sorts their places
// stably by the order term.
int SortGathered(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<VCursor*>(cursor);
  const auto* t = static_cast<const VTable*>(cursor->pVtab);
  Gathering& g = *c->gathering;
  const size_t size = c->buffer.size();
  for (;;) {
    if (int rc = NextPassing(cursor)) return rc;
    if (c->eof) break;
    g.records.insert(g.records.end(), c->buffer.begin(), c->buffer.end());
    g.recordNos.push_back(c->props.physicalNo);
  }
  const size_t count = g.recordNos.size();
  // One numeric term: its keys as whole numbers in the same order, sorted by
  // their bytes.
  const bool descending = c->order[0].descending;
  g.places.resize(count);
  for (size_t r = 0; r < count; ++r) {
    const NumberColumn v = ColumnValueOf(*c, *t, c->order[0].column, g.records.data() + r * size);
    g.places[r] = {OrderedKey(!v.null, v.number, descending), static_cast<uint32_t>(r)};
  }
  SortPlaces(g.places, g.other);
  g.sorted.resize(count);
  for (size_t r = 0; r < count; ++r) g.sorted[r] = g.places[r].place;
  HandOverSorted(*c);
  return SQLITE_OK;
}
int GatherSorted(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<VCursor*>(cursor);
  c->sortedAt = 0;
  try {
    if (!c->gathering) c->gathering = TakeGathering();
    c->gathering->records.clear();
    c->gathering->recordNos.clear();
    return SortGathered(cursor);
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  }
}

int ModuleNext(sqlite3_vtab_cursor* cursor) {
  auto* c = static_cast<VCursor*>(cursor);
  if (int rc = CheckDateRefusal(cursor->pVtab)) return rc;
  if (c->order.empty()) return NextPassing(cursor);
  ++c->sortedAt;
  HandOverSorted(*c);
  return SQLITE_OK;
}

// The first record of a scan: in the order taken over, or as the scan meets it.
int FirstOfScan(sqlite3_vtab_cursor* cursor) {
  if (int rc = CheckDateRefusal(cursor->pVtab)) return rc;
  return static_cast<VCursor*>(cursor)->order.empty() ? NextPassing(cursor) : GatherSorted(cursor);
}

// The key a constraint's value has in the controlling tag: the key of a
// record holding the value in the tag's field, so that it is exactly the
// key such a record has in the tag.
enum class KeyOfValue { kMade, kNoRecord, kOpen };
KeyOfValue KeyOf(VCursor& c, const VTable& t, const VTable::Tag& tag, sqlite3_value* value, std::vector<uint8_t>& key) {
  // No record's field compares with NULL.
  if (sqlite3_value_type(value) == SQLITE_NULL) return KeyOfValue::kNoRecord;
  const FieldDesc& field = t.fields[tag.column];
  c.keyRecord.resize(t.recordSize);
  if (InitRecord(c.cursor, c.keyRecord.data()) != kOk) return KeyOfValue::kOpen;
  if (field.type == kLogicalString) {
    // Trailing blanks are no part of a field's value.
    FieldValue text = TrimmedText(value);
    std::string& bytes = std::get<std::string>(text);
    // A text the table's set cannot hold, or longer than the field, is in no record.
    if (t.recoding.Needed() && !Recode(t.recoding.statement, t.recoding.table, bytes)) return KeyOfValue::kNoRecord;
    if (bytes.size() > static_cast<size_t>(field.units1)) return KeyOfValue::kNoRecord;
    if (PutField(c.cursor, field.number, c.keyRecord.data(), &text) != kOk) return KeyOfValue::kOpen;
  } else if (field.type == kLogicalDate) {
    // A text that is no date narrows nothing: the scan meets it and refuses it.
    EngineDate date;
    if (sqlite3_value_type(value) != SQLITE_TEXT ||
        !DateOfText(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                    static_cast<size_t>(sqlite3_value_bytes(value)), date))
      return KeyOfValue::kOpen;
    const FieldValue v = date;
    if (PutField(c.cursor, field.number, c.keyRecord.data(), &v) != kOk) return KeyOfValue::kOpen;
  } else {
    sqlite3_value* copy = sqlite3_value_dup(value);
    if (!copy) return KeyOfValue::kOpen;
    // A number in a text compares as the number; any other text is no value of the field.
    const int kind = sqlite3_value_numeric_type(copy);
    const double wanted = sqlite3_value_double(copy);
    const bool usable = kind == SQLITE_INTEGER || kind == SQLITE_FLOAT;
    const Result put = usable ? PutValue(c.cursor, field, c.keyRecord.data(), copy, true) : kInvalidParameter;
    sqlite3_value_free(copy);
    if (put != kOk) return KeyOfValue::kOpen;
    // The field keeps the value within one unit of its last place, or it
    // cannot hold it: then no record has it, and a range end is left open.
    FieldValue back;
    bool blank = false;
    const double unit = std::pow(10.0, -std::max<int>(field.units2, 0));
    double stored = 0;
    if (GetField(c.cursor, field.number, c.keyRecord.data(), back, blank) == kOk && !blank) {
      if (const auto* d = std::get_if<double>(&back)) stored = *d;
      else if (const auto* i = std::get_if<int32_t>(&back)) stored = *i;
      else if (const auto* h = std::get_if<int16_t>(&back)) stored = *h;
      else blank = true;
    }
    if (blank || !(std::fabs(stored - wanted) < unit)) return KeyOfValue::kOpen;
  }
  return ExtractKey(c.cursor, c.keyRecord.data(), key) == kOk ? KeyOfValue::kMade : KeyOfValue::kOpen;
}

// Natural order, or the plan's tag with the range of its values (both ends
// included: SQLite tests the records at the ends itself).
int ModuleFilter(sqlite3_vtab_cursor* cursor, int idxNum, const char* idxStr, int argc, sqlite3_value** argv) {
  auto* c = static_cast<VCursor*>(cursor);
  auto* t = static_cast<VTable*>(cursor->pVtab);
  if (int rc = CheckDateRefusal(cursor->pVtab)) return rc;
  if (!TakeComparisons(*c, *t, idxStr, argc, argv)) return SQLITE_NOMEM;
  if ((c->raw = FindCursor(c->cursor))) StartStatementScan(*c->raw);
  const size_t tagNumber = static_cast<size_t>(idxNum & 0xFF);
  std::vector<uint8_t> low, high;
  bool narrowed = false;
  if (tagNumber >= 1 && tagNumber <= t->tags.size()) {
    const VTable::Tag& tag = t->tags[tagNumber - 1];
    if (c->tag != tagNumber) {
      if (c->ranged) ResetRange(c->cursor);
      c->ranged = false;
      if (Result r = SwitchToIndex(c->cursor, tag.file, tag.name, false)) return EngineError(cursor->pVtab, r);
      c->tag = tagNumber;
    }
    int at = 0;
    for (int flag : {kPlanEqual, kPlanLow, kPlanHigh}) {
      if (!(idxNum & flag) || at >= argc) continue;
      std::vector<uint8_t> key;
      const KeyOfValue made = KeyOf(*c, *t, tag, argv[at++], key);
      if (made == KeyOfValue::kNoRecord) {
        c->order.clear();
        c->eof = true;
        return SQLITE_OK;
      }
      if (made != KeyOfValue::kMade) continue;
      narrowed = true;
      if (flag != kPlanHigh) low = key;
      if (flag != kPlanLow) high = std::move(key);
    }
  } else if (c->tag) {
    if (c->ranged) ResetRange(c->cursor);
    c->ranged = false;
    SwitchToIndex(c->cursor, "", "", false);
    c->tag = 0;
  }
  if (narrowed) {
    if (Result r = SetRange(c->cursor, low.empty() ? nullptr : low.data(), static_cast<uint16_t>(low.size()),
                            high.empty() ? nullptr : high.data(), static_cast<uint16_t>(high.size()), true))
      return EngineError(cursor->pVtab, r);
    c->ranged = true;
    return FirstOfScan(cursor);
  }
  if (c->ranged) ResetRange(c->cursor);
  c->ranged = false;
  if (Result r = SetToBegin(c->cursor)) return EngineError(cursor->pVtab, r);
  return FirstOfScan(cursor);
}

int ModuleEof(sqlite3_vtab_cursor* cursor) { return static_cast<VCursor*>(cursor)->eof ? 1 : 0; }

int ModuleColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column) {
  auto* c = static_cast<VCursor*>(cursor);
  auto* t = static_cast<VTable*>(cursor->pVtab);
  if (column < 0 || static_cast<size_t>(column) >= t->fields.size()) {
    sqlite3_result_null(context);
    return SQLITE_OK;
  }
  // A column an UPDATE does not set is asked for without a value: the
  // change then leaves its bytes as stored.
  if (t->owner && t->owner->changes && sqlite3_vtab_nochange(context)) return SQLITE_OK;
  const VTable::Direct& direct = t->direct[static_cast<size_t>(column)];
  const uint8_t* at = c->buffer.data() + direct.offset;
  if (direct.kind == VTable::Direct::kText) {
    const size_t n = FieldTextLength(at, direct.width);
    sqlite3_result_text(context, reinterpret_cast<const char*>(at), static_cast<int>(n), SQLITE_TRANSIENT);
    return SQLITE_OK;
  }
  if (direct.kind == VTable::Direct::kNumber) {
    const FieldDesc& field = t->fields[static_cast<size_t>(column)];
    if (c->knownColumn == static_cast<size_t>(column)) {
      ResultOfNumber(context, field, c->knownNumber);
      return SQLITE_OK;
    }
    const NumberColumn v = ColumnValueOf(*c, *t, static_cast<size_t>(column), c->buffer.data());
    if (v.null) sqlite3_result_null(context);
    else ResultOfNumber(context, field, v.number);
    return SQLITE_OK;
  }
  ResultOfField(context, c->cursor, t->fields[static_cast<size_t>(column)], c->buffer.data(), t->recoding);
  return SQLITE_OK;
}

int ModuleRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* rowid) {
  *rowid = static_cast<VCursor*>(cursor)->props.physicalNo;
  return SQLITE_OK;
}

// Gives up the writer's record locks when it holds any: asking with none
// would put "no lock is held" in place of the failure being reported.
void ReleaseWriterLocks(CursorHandle writer) {
  const Cursor* c = FindCursor(writer);
  if (!c || !c->recordLocks.empty()) ReleaseAllRecordLocks(writer);
}

// Changes: argc 1 deletes argv[0]; argv[0] NULL inserts; else updates the
// record argv[0] (a new rowid in argv[1] is refused: record numbers stay).
int ModuleUpdate(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* rowid) {
  auto* t = static_cast<VTable*>(vtab);
  if (int rc = CheckDateRefusal(vtab)) return rc;
  if (!t->writer) {
    // Inside a program's transaction an earlier statement's writer may
    // still hold the records it changed: this statement writes through it.
    t->writer = TakeParkedCursor(t->db, t->path);
    if (!t->writer) {
      if (Result r = OpenEngineCursor(t->db, t->path, false, t->writer)) return EngineError(vtab, r);
    }
    t->writeBuffer.assign(t->recordSize, 0);
    // Alone on the table, the statement locks it once instead of each
    // record; not inside a transaction around the statement's own level,
    // which keeps the records it changes locked after the statement ends.
    if (Cursor* c = FindCursor(t->writer)) {
      c->statementWriter = true;
      if (TransactionLevelsOver(c->path) <= 1) HoldTableForStatement(*c);
    }
  }
  uint8_t* buffer = t->writeBuffer.data();
  const bool inserting = argc > 1 && sqlite3_value_type(argv[0]) == SQLITE_NULL;
  // A record changed or deleted was counted as it was read.
  if (inserting && !CountRecord(vtab)) return EngineError(vtab, Fail(kCancelled));
  if (!inserting) {
    const sqlite3_int64 recordNo = sqlite3_value_int64(argv[0]);
    if (recordNo < 1 || recordNo > 0xFFFFFFFFll) return EngineError(vtab, kInvalidParameter);
    if (Result r = SetToRecordNo(t->writer, static_cast<uint32_t>(recordNo))) return EngineError(vtab, r);
    if (argc == 1) {
      if (Result r = GetCurrent(t->writer, true, nullptr, nullptr)) return EngineError(vtab, r);
      const Result r = Delete(t->writer);
      ReleaseWriterLocks(t->writer);
      return r ? EngineError(vtab, r) : SQLITE_OK;
    }
    if (sqlite3_value_int64(argv[1]) != recordNo) return EngineError(vtab, kNotSupported);
    if (Result r = GetCurrent(t->writer, true, buffer, nullptr)) return EngineError(vtab, r);
  } else {
    if (Result r = InitRecord(t->writer, buffer)) return EngineError(vtab, r);
  }
  for (size_t i = 0; i < t->fields.size() && static_cast<int>(i) + 2 < argc; ++i) {
    // An update passes every column; unchanged ones are left as stored.
    if (!inserting && sqlite3_value_nochange(argv[i + 2])) continue;
    if (t->fields[i].subType == kSubTypeAutoIncrement) continue;  // the engine numbers it
    if (Result r = PutValue(t->writer, t->fields[i], buffer, argv[i + 2], i < t->rounds.size() && t->rounds[i],
                                t->recoding)) {
      ReleaseWriterLocks(t->writer);
      return EngineError(vtab, r);
    }
  }
  if (inserting) {
    if (Result r = Insert(t->writer, false, buffer)) return EngineError(vtab, r);
    RecordProps props;
    GetCurrent(t->writer, false, nullptr, &props);
    *rowid = props.physicalNo;
    return SQLITE_OK;
  }
  // Modify gives the record's lock up, whether it wrote or not.
  const Result r = Modify(t->writer, buffer, true);
  return r ? EngineError(vtab, r) : SQLITE_OK;
}

// The writing cursor lasts one transaction, so no table stays open for
// writing between statements. It is finished in the first step of SQLite's
// commit, whose failure SQLite reports and answers with a rollback: closing
// writes a .db or protected table's working copy back and a DBF's header and
// index pages, any of which can fail (a full disk, a folder that may not be
// written), and the statement must then fail and change nothing. The
// commit's own step comes too late for that: SQLite ignores its answer.
int ModuleSync(sqlite3_vtab* vtab) {
  auto* t = static_cast<VTable*>(vtab);
  // Records changed inside a program's transaction (a level around the
  // statement's own) stay locked until it ends, as a record command's do,
  // so that no one changes what its rollback would take back: the writer
  // keeps them, open.
  if (const Cursor* c = t->writer ? FindCursor(t->writer) : nullptr; c && !c->transactionLocks.empty() &&
                                                                     !c->cantrix && !c->protectedCopy &&
                                                                     TransactionLevelsOver(c->path) > 1) {
    ParkCursor(t->writer, t->path);
    t->writer = 0;
    return SQLITE_OK;
  }
  if (t->writer) {
    // Closed whether or not it writes: a working copy that could not go
    // back is dropped with it, and the table keeps what it held before.
    if (Cursor* c = FindCursor(t->writer); c && c->cantrix) c->cantrix->keepUnsaved = false;
    const Result r = CloseCursor(t->writer);
    t->writer = 0;
    if (r) return EngineError(vtab, r);
  }
  return SQLITE_OK;
}
// After a sync that worked there is nothing left to do; a writer still
// open here was never synced and is closed all the same.
int ModuleCommit(sqlite3_vtab* vtab) {
  ModuleSync(vtab);
  return SQLITE_OK;
}
// A statement that failed gives up what its writer changed: a DBF's changes
// go back with the statement's transaction level, and the working copy of a
// .db or protected table is closed without being written back.
int ModuleRollback(sqlite3_vtab* vtab) {
  auto* t = static_cast<VTable*>(vtab);
  if (Cursor* c = t->writer ? FindCursor(t->writer) : nullptr; c && (c->cantrix || c->protectedCopy))
    c->readOnly = true;
  return ModuleSync(vtab);
}
int ModuleBegin(sqlite3_vtab*) { return SQLITE_OK; }

const sqlite3_module& Module() {
  static sqlite3_module module = [] {
    sqlite3_module m;
    std::memset(&m, 0, sizeof m);
    m.iVersion = 1;
    m.xCreate = ModuleConnect;
    m.xConnect = ModuleConnect;
    m.xBestIndex = ModuleBestIndex;
    m.xDisconnect = ModuleDisconnect;
    m.xDestroy = ModuleDisconnect;
    m.xOpen = ModuleOpen;
    m.xClose = ModuleClose;
    m.xFilter = ModuleFilter;
    m.xNext = ModuleNext;
    m.xEof = ModuleEof;
    m.xColumn = ModuleColumn;
    m.xRowid = ModuleRowid;
    m.xUpdate = ModuleUpdate;
    m.xBegin = ModuleBegin;
    m.xSync = ModuleSync;
    m.xCommit = ModuleCommit;
    m.xRollback = ModuleRollback;
    return m;
  }();
  return module;
}

// ---- errors ----

Result SqlFail(const std::string& message) {
  Fail(kSqlError, kContextSqlMessage, message);
  AddErrorEntry(kSqlError, 0, message);
  return kSqlError;
}

// sqlite3_step, refusing a row or the end that a text which is no date
// compared with a date column gave.
int Step(Statement& s, sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if ((rc == SQLITE_ROW || rc == SQLITE_DONE) && DateRefusal(s)) return SQLITE_ERROR;
  return rc;
}

Result StepFailure(Statement& s) {
  if (s.engineFailure) {
    const Result r = s.engineFailure;
    s.engineFailure = kOk;
    return r;
  }
  return SqlFail(sqlite3_errmsg(s.connection));
}

// ---- preparing ----

std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}
std::string QuoteLiteral(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

std::u16string Widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::string Narrowed(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += static_cast<char>(c);
  return out;
}

// Upper-cased words of a text outside quotes, with where each starts.
struct Word {
  std::string text;
  size_t at;
  int depth;  // parentheses around it
};
std::vector<Word> WordsOf(const std::string& text) {
  std::vector<Word> words;
  int depth = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      size_t j = i + 1;
      while (j < text.size() && text[j] != close) ++j;
      words.push_back({std::string(1, c), i, depth});
      i = j + 1;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      std::string w;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' || text[j] == '.'))
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(text[j++])));
      words.push_back({w, i, depth});
      i = j;
    } else {
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (!std::isspace(static_cast<unsigned char>(c))) words.push_back({std::string(1, c), i, depth});
      ++i;
    }
  }
  return words;
}

// SELECT columns FROM one-table [WHERE ...]: no join, grouping, ordering,
// set operation, DISTINCT, aggregate or parameter before FROM.
void FindLiveForm(Statement& s) {
  const std::vector<Word> words = WordsOf(s.text);
  if (words.empty() || words[0].text != "SELECT") return;
  size_t from = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i].text;
    if (w == "DISTINCT" || w == "COUNT" || w == "SUM" || w == "AVG" || w == "MIN" || w == "MAX" || w == "GROUP" ||
        w == "ORDER" || w == "HAVING" || w == "UNION" || w == "EXCEPT" || w == "INTERSECT" || w == "JOIN" ||
        w == "LIMIT" || w == "TOTAL" || (w == "SELECT" && i > 0))
      return;
    if (!from && (w == ":" || w == "?")) return;
    if (w == "FROM" && words[i].depth == 0 && !from) from = i;
    if (from && i > from && w == "," && words[i].depth == 0) return;
  }
  // The answer's columns are the table's own: a live answer shows every field.
  if (from != 2 || words[1].text != "*") return;
  if (from + 1 >= words.size()) return;
  const Word& table = words[from + 1];
  if (from + 2 < words.size() && words[from + 2].text != "WHERE" && words[from + 2].text != ";") return;
  size_t end = table.at;
  if (table.text == "\"" || table.text == "'") {
    end = s.text.find(table.text[0], table.at + 1);
    if (end == std::string::npos) return;
    s.liveTable = s.text.substr(table.at + 1, end - table.at - 1);
  } else {
    while (end < s.text.size() && (std::isalnum(static_cast<unsigned char>(s.text[end])) || s.text[end] == '_')) ++end;
    s.liveTable = s.text.substr(table.at, end - table.at);
    if (s.liveTable.empty()) return;
  }
  s.liveFrom = words[from].at;
  if (from + 2 < words.size() && words[from + 2].text == "WHERE") s.liveWhere = words[from + 2].at;
}

// Prepares `text` on the statement's connection, making a virtual table of
// every name SQLite does not know.
Result PrepareSql(Statement& s, const std::string& text, sqlite3_stmt*& out) {
  static const std::string kNoSuchTable = "no such table: ";
  for (int resolutions = 0;; ++resolutions) {
    const char* tail = nullptr;
    s.engineFailure = kOk;
    int rc = sqlite3_prepare_v2(s.connection, text.c_str(), static_cast<int>(text.size()), &out, &tail);
    if (rc == SQLITE_OK) {
      while (tail && *tail && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';')) ++tail;
      if (tail && *tail) {
        sqlite3_finalize(out);
        out = nullptr;
        return SqlFail("one statement at a time");
      }
      if (!out) return SqlFail("empty statement");
      return kOk;
    }
    if (s.engineFailure) return StepFailure(s);
    const std::string message = sqlite3_errmsg(s.connection);
    if (message.compare(0, kNoSuchTable.size(), kNoSuchTable) != 0) return SqlFail(message);
    std::string name = message.substr(kNoSuchTable.size());
    if (resolutions >= kMaxNameResolutions) return Fail(kTableNotFound, kContextTable, name);
    std::string path;
    bool exists = false;
    bool cantrix = false;  // a .db table is read and written through its cursor like a DBF
    if (Result r = ResolveTableName(s.db, name, "", path, exists, &cantrix)) return r;
    if (!exists) return Fail(kTableNotFound, kContextTable, name);
    // The module opens the file by this name: made absolute, it cannot be
    // joined to the database folder a second time.
    if (!path.empty() && path[0] != '/') path = std::filesystem::absolute(path).lexically_normal().string();
    const std::string create =
        "CREATE VIRTUAL TABLE temp." + QuoteIdentifier(name) + " USING vxe(" + QuoteLiteral(path) + ")";
    char* error = nullptr;
    if (sqlite3_exec(s.connection, create.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string why = error ? error : "";
      sqlite3_free(error);
      if (s.engineFailure) return StepFailure(s);
      return SqlFail(why);
    }
  }
}

Statement* Find(StatementHandle h) { return Statements().Find(h); }

Result ApplyBindings(Statement& s, sqlite3_stmt* stmt) {
  sqlite3_clear_bindings(stmt);
  for (const Statement::Bound& b : s.bound) {
    int rc = SQLITE_OK;
    switch (b.kind) {
      case SQLITE_INTEGER: rc = sqlite3_bind_int64(stmt, b.number, b.whole); break;
      case SQLITE_FLOAT: rc = sqlite3_bind_double(stmt, b.number, b.real); break;
      case SQLITE_TEXT:
        rc = sqlite3_bind_text(stmt, b.number, b.text.data(), static_cast<int>(b.text.size()), SQLITE_STATIC);
        break;
      default: rc = sqlite3_bind_null(stmt, b.number); break;
    }
    if (rc == SQLITE_RANGE) return Fail(kInvalidParameter);
    if (rc != SQLITE_OK) return SqlFail(sqlite3_errmsg(s.connection));
  }
  return kOk;
}

// ---- canned answers ----

// A folder of the process for answers, made when first needed and removed
// when the engine stops.
std::string& AnswerRootName() {
  static std::string root;
  return root;
}
const std::string& AnswerRoot() {
  std::string& root = AnswerRootName();
  if (root.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vxe-answers-XXXXXX";
    if (mkdtemp(pattern.data())) {
      root = pattern;
      NotePrivateFolder(root);
    }
  }
  return root;
}

// A field name from a column name: letters, digits and "_", upper case, at
// most 10 characters, not starting with a digit, unique in the table.
std::string FieldNameOf(const char* column, size_t index, const std::vector<FieldDesc>& taken) {
  std::string name;
  for (const char* p = column ? column : ""; *p && name.size() < 10; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c) || c == '_') name += static_cast<char>(std::toupper(c));
  }
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "EXPR" + std::to_string(index + 1);
  auto used = [&](const std::string& n) {
    return std::any_of(taken.begin(), taken.end(), [&](const FieldDesc& f) { return strcasecmp(f.name.c_str(), n.c_str()) == 0; });
  };
  for (int suffix = 1; used(name); ++suffix) {
    const std::string tail = std::to_string(suffix);
    name = name.substr(0, std::min(name.size(), 10 - tail.size())) + tail;
  }
  return name;
}

// What the values of an undeclared column need.
struct ColumnShape {
  bool text = false, real = false, integer = false, blob = false;
  bool allDates = true;  // every text is a date as the tables give dates (YYYY-MM-DD)
  size_t textLength = 0, digits = 0;
  size_t numberLength = 0;  // the longest number as text, for a column that mixes numbers with texts
  // A real that four places would round, or too large for a numeric field.
  bool inexact = false;
};
// A date field's value as SQL sees it: the date of MIN() or MAX() of a date
// column, or of a CASE over dates, stays a date.
bool IsDateText(const unsigned char* text, int bytes) {
  if (!text || bytes != 10) return false;
  for (int i = 0; i < 10; ++i) {
    if ((i == 4 || i == 7) ? text[i] != '-' : !std::isdigit(text[i])) return false;
  }
  EngineDate date;
  return ParseDateText(reinterpret_cast<const char*>(text), date);
}
void NoteValue(ColumnShape& shape, sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_TEXT && !IsDateText(sqlite3_value_text(v), sqlite3_value_bytes(v)))
    shape.allDates = false;
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
      shape.integer = true;
      shape.digits = std::max(shape.digits, std::to_string(sqlite3_value_int64(v)).size());
      shape.numberLength = std::max(shape.numberLength, shape.digits);
      break;
    }
    case SQLITE_FLOAT: {
      shape.real = true;
      if (!FourPlacesHold(sqlite3_value_double(v))) shape.inexact = true;
      // The text the field would be given: SQLite's own form of the number.
      sqlite3_value* copy = sqlite3_value_dup(v);
      if (copy) shape.numberLength = std::max(shape.numberLength, static_cast<size_t>(sqlite3_value_bytes(copy)));
      sqlite3_value_free(copy);
      break;
    }
    case SQLITE_TEXT:
      shape.text = true;
      shape.textLength = std::max(shape.textLength, static_cast<size_t>(sqlite3_value_bytes(v)));
      break;
    case SQLITE_BLOB: shape.blob = true; break;
    default: break;
  }
}
void FieldOfShape(const ColumnShape& shape, FieldDesc& field) {
  if (shape.blob || shape.textLength > 254) {
    field.type = kNativeMemo;
  } else if (shape.text && shape.allDates && !shape.integer && !shape.real) {
    field.type = kNativeDate;
    field.units1 = 8;
  } else if (shape.text || (!shape.integer && !shape.real)) {
    field.type = kNativeChar;
    field.units1 = static_cast<int16_t>(std::max<size_t>(1, std::max(shape.textLength, shape.numberLength)));
  } else if (shape.real && shape.inexact) {
    // A double holds every value as it is: four places would read as
    // another number, and a numeric field could not hold a large one.
    field.type = kNativeDouble;
    field.units1 = 8;
  } else if (shape.real) {
    field.type = kNativeNumeric;
    field.units1 = 20;
    field.units2 = 4;
  } else {
    field.type = kNativeNumeric;
    field.units1 = static_cast<int16_t>(std::clamp<size_t>(shape.digits, 11, 20));
  }
}

// Whether a value can be stored in a declared column's field as it is: a
// compound statement declares its columns by its first SELECT alone, and
// the rows of the others may hold longer texts or larger numbers.
bool ValueFits(const FieldDesc& field, sqlite3_value* v) {
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_NULL) return true;
  switch (field.type) {
    case kNativeChar: {
      if (type == SQLITE_BLOB) return false;
      // A number's text is measured on a copy, which keeps the value as it is.
      sqlite3_value* copy = type == SQLITE_TEXT ? v : sqlite3_value_dup(v);
      const bool fits = copy && sqlite3_value_bytes(copy) <= field.units1;
      if (copy != v) sqlite3_value_free(copy);
      return fits;
    }
    case kNativeNumeric: {
      if (type == SQLITE_TEXT && sqlite3_value_numeric_type(v) != SQLITE_INTEGER &&
          sqlite3_value_numeric_type(v) != SQLITE_FLOAT)
        return TrimmedText(v).empty();
      if (type == SQLITE_BLOB) return false;
      char text[400];
      const int n = std::snprintf(text, sizeof text, "%.*f", std::max<int>(field.units2, 0), sqlite3_value_double(v));
      return n > 0 && n <= field.units1;
    }
    case kNativeDate: return type == SQLITE_TEXT && IsDateText(sqlite3_value_text(v), sqlite3_value_bytes(v));
    case kNativeLogical: return type == SQLITE_INTEGER && (sqlite3_value_int64(v) == 0 || sqlite3_value_int64(v) == 1);
    case kNativeMemo: return true;
    default: return type == SQLITE_TEXT;
  }
}

// UNION, EXCEPT or INTERSECT anywhere in the statement.
bool HasSetOperation(const std::string& text) {
  for (const Word& w : WordsOf(text))
    if (w.text == "UNION" || w.text == "EXCEPT" || w.text == "INTERSECT") return true;
  return false;
}

struct RowBuffer {
  std::vector<std::vector<sqlite3_value*>> rows;
  ~RowBuffer() {
    for (auto& row : rows)
      for (sqlite3_value* v : row) sqlite3_value_free(v);
  }
};

// Which of a table's fields are doubles (by field, from the first), looked
// up once for all the rows written into it.
std::vector<bool> DoubleFields(CursorHandle cursor) {
  std::vector<bool> doubles;
  if (const Cursor* c = FindCursor(cursor))
    for (const DbfField& f : c->layout.fields) doubles.push_back(f.type == 'O');
  return doubles;
}
bool IsDoubleField(const std::vector<bool>& doubles, size_t field) { return field < doubles.size() && doubles[field]; }

Result WriteRow(CursorHandle cursor, const std::vector<FieldDesc>& fields, const std::vector<bool>& doubles,
                std::vector<uint8_t>& buffer, sqlite3_value* const* values) {
  if (Result r = InitRecord(cursor, buffer.data())) return r;
  for (size_t i = 0; i < fields.size(); ++i) {
    // A double keeps every digit; numbers kept as digits round to their places.
    if (Result r = PutValue(cursor, fields[i], buffer.data(), values[i], !IsDoubleField(doubles, i))) return r;
  }
  return Insert(cursor, false, buffer.data());
}

// Creates the temporary table of an answer in a private folder, has
// `writeRows` fill it, and opens it read-only in `answer`; nothing is left
// behind on a failure.
template <class WriteRows>
Result WriteCannedAnswer(DatabaseHandle db, TableDesc& table, CursorHandle& answer, WriteRows writeRows,
                         bool writable = false) {
  static unsigned counter = 0;
  const std::string& root = AnswerRoot();
  if (root.empty()) return Fail(kNoWriteAccess, kContextFile, "answer folder");
  std::string folder = root + "/a" + std::to_string(++counter) + "-XXXXXX";
  if (!mkdtemp(folder.data())) return Fail(kNoWriteAccess, kContextFile, folder, errno);
  table.name = folder + "/ANSWER.DBF";
  if (Result r = CreateScratchTable(db, table)) {
    rmdir(folder.c_str());
    return r;
  }
  OpenTableArgs args;
  args.name = table.name;
  args.exclusive = true;
  CursorHandle writer = 0;
  Result result = OpenTable(db, args, writer);
  if (result == kOk) {
    Cursor* c = Cursors().Find(writer);
    c->cannedAnswer = true;  // gone with the cursor if writing fails
    UpdatePlainScan(*c);
    std::vector<FieldDesc> fields;
    GetFieldDescs(writer, fields);
    CursorProps props;
    GetCursorProps(writer, props);
    std::vector<uint8_t> buffer(props.recordSize);
    result = writeRows(writer, fields, buffer);
    if (result == kOk) {
      c->cannedAnswer = false;
      UpdatePlainScan(*c);
      result = CloseCursor(writer);
    } else {
      CloseCursor(writer);
    }
  }
  if (result != kOk) {
    std::filesystem::remove_all(folder);
    return result;
  }
  // A writable answer's changes go to its source first (the caller's part).
  args.exclusive = writable;
  args.readOnly = !writable;
  if ((result = OpenTable(db, args, answer)) != kOk) {
    std::filesystem::remove_all(folder);
    return result;
  }
  Cursor* c = Cursors().Find(answer);
  c->cannedAnswer = true;
  c->sqlResult = true;
  UpdatePlainScan(*c);
  return kOk;
}

// Runs the prepared statement and writes its rows into a new temporary
// table, opened read-only in `answer`.
Result CanAnswer(Statement& s, CursorHandle& answer, bool allBuffered = false) {
  const int columns = sqlite3_column_count(s.stmt);
  TableDesc table;
  table.driverType = "TAZRA";
  bool allDeclared = true;
  for (int i = 0; i < columns; ++i) {
    FieldDesc field;
    field.number = static_cast<uint16_t>(i + 1);
    field.name = FieldNameOf(sqlite3_column_name(s.stmt, i), static_cast<size_t>(i), table.fields);
    const char* cast = static_cast<size_t>(i) < s.castTypes.size() ? s.castTypes[static_cast<size_t>(i)].c_str() : "";
    if (!FieldOfDeclaredType(sqlite3_column_decltype(s.stmt, i), field) && !FieldOfDeclaredType(cast, field)) {
      allDeclared = false;
      field.type = 0;
    }
    // The level that has time stamps and doubles.
    if (field.type == kNativeTimeStamp || field.type == kNativeDouble) table.level = 7;
    table.fields.push_back(field);
  }
  RowBuffer rows;
  std::vector<sqlite3_value*> values(static_cast<size_t>(columns));
  int rc = SQLITE_ROW;
  // A compound statement's declared columns are checked against every row.
  const bool buffered = allBuffered || !allDeclared || HasSetOperation(s.text);
  if (buffered) {
    // The types of computed columns come from their values: every row first.
    std::vector<ColumnShape> shapes(static_cast<size_t>(columns));
    std::vector<bool> fits(static_cast<size_t>(columns), true);
    while ((rc = Step(s, s.stmt)) == SQLITE_ROW) {
      std::vector<sqlite3_value*> row(static_cast<size_t>(columns));
      for (int i = 0; i < columns; ++i) {
        const auto c = static_cast<size_t>(i);
        row[c] = sqlite3_value_dup(sqlite3_column_value(s.stmt, i));
        if (!row[c]) return Fail(kOutOfMemory);
        NoteValue(shapes[c], row[c]);
        if (fits[c] && table.fields[c].type != 0) fits[c] = ValueFits(table.fields[c], row[c]);
      }
      rows.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return StepFailure(s);
    for (size_t c = 0; c < static_cast<size_t>(columns); ++c) {
      FieldDesc& field = table.fields[c];
      if (field.type != 0 && fits[c]) continue;
      field.units1 = field.units2 = 0;
      FieldOfShape(shapes[c], field);
      if (field.type == kNativeDouble) table.level = 7;
    }
  }
  Result result = WriteCannedAnswer(s.db, table, answer, [&](CursorHandle writer, const std::vector<FieldDesc>& fields,
                                                              std::vector<uint8_t>& buffer) {
    Result r = kOk;
    const std::vector<bool> doubles = DoubleFields(writer);
    if (!buffered) {
      while (r == kOk && (rc = Step(s, s.stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) values[static_cast<size_t>(i)] = sqlite3_column_value(s.stmt, i);
        r = WriteRow(writer, fields, doubles, buffer, values.data());
      }
      if (r == kOk && rc != SQLITE_DONE) r = StepFailure(s);
    } else {
      for (const auto& row : rows.rows) {
        if ((r = WriteRow(writer, fields, doubles, buffer, row.data())) != kOk) break;
      }
    }
    return r;
  });
  sqlite3_reset(s.stmt);
  // A declared column (a CAST to a real type) with a value its field cannot
  // hold: the rows are read again, and such a column takes its values' type.
  if (result == kValueTooBig && !buffered) {
    ClearErrorChain();
    return CanAnswer(s, answer, true);
  }
  return result;
}

// A live answer: the base table, limited to the records the statement
// selects, in the table's order; records appended after the statement ran
// (numbers above the table's count then) are the answer's too.
struct LiveRecords {
  std::vector<bool> in;
  uint32_t known = 0;
};
uint16_t LiveFilter(void* data, uint8_t*, uint32_t recordNo) {
  const auto* live = static_cast<LiveRecords*>(data);
  if (recordNo > live->known) return 1;
  return recordNo < live->in.size() && live->in[recordNo] ? 1 : 0;
}

Result NewStatement(DatabaseHandle db, std::unique_ptr<Statement>& out);

// A constrained live answer's condition, tested on each record before it
// is written: the statement's WHERE over a one-row table of the record's
// values under the table's name. It runs on a connection of its own, as
// the statement may be freed while its answer stays open.
struct LiveCondition {
  std::unique_ptr<Statement> statement;
  sqlite3_stmt* test = nullptr;
  std::vector<FieldDesc> fields;
  TextRecoding recoding;
  CursorHandle cursor = 0;  // the record's, while it is tested
  uint8_t* record = nullptr;
  LiveCondition() = default;
  LiveCondition(const LiveCondition&) = delete;
  LiveCondition& operator=(const LiveCondition&) = delete;
  ~LiveCondition() {
    if (test) sqlite3_finalize(test);
  }
};

void WrittenField(sqlite3_context* context, int, sqlite3_value** argv) {
  auto* condition = static_cast<LiveCondition*>(sqlite3_user_data(context));
  const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
  if (!condition->record || i < 0 || static_cast<size_t>(i) >= condition->fields.size())
    return sqlite3_result_null(context);
  ResultOfField(context, condition->cursor, condition->fields[static_cast<size_t>(i)], condition->record,
                condition->recoding);
}

Result MakeLiveCondition(const Statement& s, CursorHandle cursor, std::shared_ptr<LiveCondition>& out) {
  auto condition = std::make_shared<LiveCondition>();
  if (Result r = NewStatement(s.db, condition->statement)) return r;
  Statement& own = *condition->statement;
  own.bound = s.bound;
  if (Result r = GetFieldDescs(cursor, condition->fields)) return r;
  CursorProps props;
  GetCursorProps(cursor, props);
  condition->recoding.table = props.codePage;
  condition->recoding.statement = own.dialect.codePage;
  if (sqlite3_create_function_v2(own.connection, "vxe_written_field", 1, SQLITE_UTF8, condition.get(), WrittenField,
                                 nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(kOutOfMemory);
  std::string columns;
  for (size_t i = 0; i < condition->fields.size(); ++i) {
    const FieldDesc& f = condition->fields[i];
    std::string name;
    for (char c : f.name) name += c == '"' ? std::string("\"\"") : std::string(1, c);
    columns += (i ? ", " : "") + std::string("vxe_written_field(") + std::to_string(i) + ")";
    if (f.type == kLogicalDate) columns += std::string(" COLLATE ") + kDateCollation;
    columns += " AS \"" + name + "\"";
  }
  std::string table;
  for (char c : s.liveTable) table += c == '"' ? std::string("\"\"") : std::string(1, c);
  const std::string text = "SELECT 1 FROM (SELECT " + columns + ") AS \"" + table + "\" " + s.text.substr(s.liveWhere);
  if (Result r = PrepareSql(own, text, condition->test)) return r;
  out = std::move(condition);
  return kOk;
}

Result TestLiveCondition(LiveCondition& condition, CursorHandle cursor, uint8_t* record) {
  Statement& own = *condition.statement;
  sqlite3_reset(condition.test);
  if (Result r = ApplyBindings(own, condition.test)) return r;
  condition.cursor = cursor;
  condition.record = record;
  const int rc = Step(own, condition.test);
  condition.record = nullptr;
  Result result = kOk;
  if (rc == SQLITE_DONE) {
    result = Fail(kOutsideCondition);
  } else if (rc != SQLITE_ROW) {
    result = StepFailure(own);
  }
  sqlite3_reset(condition.test);
  return result;
}

Result LiveAnswer(Statement& s, CursorHandle& answer) {
  std::string path;
  bool exists = false;
  bool cantrix = false;
  if (Result r = ResolveTableName(s.db, s.liveTable, "", path, exists, &cantrix)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, s.liveTable);
  // A .db table is read through a working copy: its answers are canned.
  if (cantrix) return kNotSupported;
  sqlite3_stmt* numbers = nullptr;
  const std::string text = "SELECT rowid " + s.text.substr(s.liveFrom);
  if (Result r = PrepareSql(s, text, numbers)) return r;
  // Nothing stands before FROM that takes a parameter, so the numbers match.
  Result result = ApplyBindings(s, numbers);
  auto live = std::make_shared<LiveRecords>();
  int rc = SQLITE_DONE;
  while (result == kOk && (rc = Step(s, numbers)) == SQLITE_ROW) {
    const sqlite3_int64 n = sqlite3_column_int64(numbers, 0);
    if (n < 1 || n > 0xFFFFFFFFll) continue;
    if (static_cast<size_t>(n) >= live->in.size()) live->in.resize(static_cast<size_t>(n) + 1);
    live->in[static_cast<size_t>(n)] = true;
  }
  if (result == kOk && rc != SQLITE_DONE) result = StepFailure(s);
  sqlite3_finalize(numbers);
  if (result) return result;
  if (!path.empty() && path[0] != '/') path = std::filesystem::absolute(path).lexically_normal().string();
  CursorHandle cursor = 0;
  if (Result r = OpenEngineCursor(s.db, path, false, cursor)) return r;
  FilterHandle filter = 0;
  if ((result = QuickCount(cursor, live->known)) == kOk &&
      (result = AddFilter(cursor, live.get(), 0, false, nullptr, LiveFilter, filter)) == kOk)
    result = ActivateFilter(cursor, filter);
  if (result) {
    CloseCursor(cursor);
    return result;
  }
  std::shared_ptr<LiveCondition> condition;
  if (s.constrained && s.liveWhere != std::string::npos && (result = MakeLiveCondition(s, cursor, condition)) != kOk) {
    CloseCursor(cursor);
    return result;
  }
  if (Cursor* c = FindCursor(cursor)) {
    c->attached = live;
    if (condition) {
      c->writeCheck = [condition](CursorHandle h, uint8_t* record) { return TestLiveCondition(*condition, h, record); };
    }
  }
  answer = cursor;
  return kOk;
}

RestructuredSwap& SwapStep() {
  static RestructuredSwap swap = nullptr;
  return swap;
}

// The fields the columns of a definition statement make in a table of the
// format (numbered from `first`); false after the refusal is reported.
Result FieldsOfColumns(const std::vector<DdlColumn>& columns, const SqlTableFormat& format, uint16_t first,
                       std::vector<FieldDesc>& fields) {
  for (const DdlColumn& column : columns) {
    FieldDesc field;
    std::string refusal;
    if (!FieldOfSqlType(column.type, format, field, refusal)) return SqlFail(refusal);
    field.number = first++;
    field.name = Narrowed(column.name);
    fields.push_back(std::move(field));
  }
  return kOk;
}

std::vector<SqlColumnType> TypesOf(const std::vector<DdlColumn>& columns) {
  std::vector<SqlColumnType> types;
  for (const DdlColumn& column : columns) types.push_back(column.type);
  return types;
}

// ALTER TABLE: the table is rewritten with the columns added and dropped
// (every record kept, the tags whose fields stay kept) and swapped in.
Result AlterTable(Statement& s, const std::string& table) {
  const DdlStatement& d = s.definition;
  if (!SwapStep()) return Fail(kNotSupported, kContextTable, table);
  std::string path;
  bool exists = false, cantrix = false;
  if (Result r = ResolveTableName(s.db, table, "", path, exists, &cantrix)) return r;
  // A name without an extension names a table of the other format when
  // there is none of the default one, as an open of the name finds it.
  const size_t leaf = table.find_last_of("/\\:");
  if (!exists && table.find('.', leaf == std::string::npos ? 0 : leaf + 1) == std::string::npos) {
    std::string other;
    bool otherExists = false, otherCantrix = false;
    if (ResolveTableName(s.db, table, cantrix ? "TAZRA" : "CANTRIX", other, otherExists, &otherCantrix) == kOk &&
        otherExists)
      path = other, exists = true, cantrix = otherCantrix;
  }
  if (!exists) return Fail(kTableNotFound, kContextTable, table);
  // Nobody may have the table open while its files are replaced.
  OpenTableArgs args;
  args.name = path;
  args.exclusive = true;
  CursorHandle cursor = 0;
  if (Result r = OpenTable(s.db, args, cursor)) return r;
  std::vector<FieldDesc> fields;
  CursorProps props;
  // The kept fields as they are stored: a float stays a float.
  Result result = SetCursorProp(cursor, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}});
  if (result == kOk) result = GetFieldDescs(cursor, fields);
  if (result == kOk) result = GetCursorProps(cursor, props);
  if (Result closed = CloseCursor(cursor); result == kOk) result = closed;
  if (result) return result;
  // The columns added are fields of the table's own format; a DBF table
  // goes up to the level their types need.
  SqlTableFormat format{strcasecmp(props.tableType.c_str(), "CANTRIX") == 0, props.level};
  if (!format.cantrix) format.level = DbfLevelFor(TypesOf(d.columns), false, props.level);
  std::vector<FieldDesc> added;
  if (Result r = FieldsOfColumns(d.columns, format, 1, added)) return r;
  auto named = [&](const std::string& name) {
    return std::find_if(fields.begin(), fields.end(),
                        [&](const FieldDesc& f) { return strcasecmp(f.name.c_str(), name.c_str()) == 0; });
  };
  RestructureDesc desc;
  desc.name = path;
  if (!format.cantrix && format.level != props.level) desc.level = format.level;
  for (const std::u16string& column : d.dropColumns)
    if (named(Narrowed(column)) == fields.end()) return Fail(kInvalidFieldName, kContextField, Narrowed(column));
  for (const FieldDesc& f : fields) {
    const bool dropped = std::any_of(d.dropColumns.begin(), d.dropColumns.end(), [&](const std::u16string& c) {
      return strcasecmp(Narrowed(c).c_str(), f.name.c_str()) == 0;
    });
    if (dropped) continue;
    RestructureField kept;
    kept.field = f;
    kept.formerNumber = f.number;
    desc.fields.push_back(kept);
  }
  for (FieldDesc& field : added) {
    RestructureField column;
    field.number = static_cast<uint16_t>(desc.fields.size() + 1);
    column.field = field;
    column.operation = kFieldAdd;
    const bool taken = std::any_of(desc.fields.begin(), desc.fields.end(), [&](const RestructureField& f) {
      return strcasecmp(f.field.name.c_str(), field.name.c_str()) == 0;
    });
    if (taken) return Fail(kInvalidFieldName, kContextField, field.name);
    desc.fields.push_back(column);
  }
  if (desc.fields.empty()) return Fail(kInvalidParameter, kContextTable, table);
  RestructuredFiles made;
  if (Result r = RestructureTable(s.db, desc, made)) return r;
  return SwapStep()(path, made);
}

// CREATE TABLE: the fields of the table's format (the name's type: a .db
// table, or a DBF table of the configured level or the one its types
// need), NOT NULL as the format keeps required fields, and the primary key
// as the format has one: a .db table's index of its first fields, a DBF
// table's distinct tag "Primary" of one field.
Result CreateTableOfDefinition(Statement& s, const std::string& table) {
  const DdlStatement& d = s.definition;
  std::string path;
  bool exists = false, cantrix = false;
  // A pattern names no table to make: no file of that name is written.
  if (table.find_first_of("*?") != std::string::npos) return Fail(kInvalidFileName, kContextFile, table);
  if (Result r = ResolveTableName(s.db, table, "", path, exists, &cantrix)) return r;
  // An existing table is never replaced: CREATE answers target-exists.
  if (exists) return Fail(kTargetExists, kContextTable, table);
  const bool required = std::any_of(d.columns.begin(), d.columns.end(), [](const DdlColumn& c) { return c.notNull; });
  SqlTableFormat format{cantrix, cantrix ? 0 : DbfLevelFor(TypesOf(d.columns), required, ConfiguredDbfLevel())};
  TableDesc desc;
  desc.name = table;
  if (!cantrix) desc.level = format.level;
  if (Result r = FieldsOfColumns(d.columns, format, 1, desc.fields)) return r;
  for (size_t i = 0; i < d.columns.size(); ++i) {
    if (!d.columns[i].notNull) continue;
    const auto number = static_cast<uint16_t>(i + 1);
    if (cantrix) {
      ValidityCheck check;
      check.field = number;
      check.required = true;
      desc.validity.push_back(check);
    } else {
      FieldCheck check;
      check.field = number;
      check.required = true;
      desc.checks.push_back(check);
    }
  }
  std::vector<uint16_t> key;
  for (const std::u16string& column : d.primaryKey) {
    const std::string name = Narrowed(column);
    auto it = std::find_if(desc.fields.begin(), desc.fields.end(),
                           [&](const FieldDesc& f) { return strcasecmp(f.name.c_str(), name.c_str()) == 0; });
    if (it == desc.fields.end() || std::count(key.begin(), key.end(), it->number))
      return Fail(kInvalidFieldName, kContextField, name);
    key.push_back(it->number);
  }
  IndexDesc primary;
  primary.primary = 1;
  if (!key.empty() && cantrix) {
    for (size_t i = 0; i < key.size(); ++i)
      if (key[i] != i + 1) return SqlFail("PRIMARY KEY: a .db key is its first fields");
    primary.fieldCount = static_cast<uint16_t>(key.size());
    std::copy(key.begin(), key.end(), primary.keyFields.begin());
  } else if (!key.empty()) {
    primary.tagName = "Primary";
    primary.unique = kDistinctIndex;
    primary.maintained = 1;
    // Several fields would make an expression key, which only the program
    // can compute, and not while the table is being made.
    if (key.size() > 1) return SqlFail("PRIMARY KEY: a DBF key is one field");
    primary.fieldCount = 1;
    primary.keyFields[0] = key[0];
    desc.indexes.push_back(primary);
  }
  if (Result r = CreateTable(s.db, false, desc)) return r;
  if (key.empty() || !cantrix) return kOk;
  // A .db table is made first and keyed afterwards; a key it refuses leaves no table.
  OpenTableArgs args;
  args.name = table;
  args.exclusive = true;
  CursorHandle cursor = 0;
  Result result = OpenTable(s.db, args, cursor);
  if (result == kOk) result = AddIndex(s.db, cursor, primary);
  if (cursor) {
    const Result closed = CloseCursor(cursor);
    if (result == kOk) result = closed;
  }
  if (result) DeleteTable(s.db, table, "");
  return result;
}

Result RunDefinition(Statement& s) {
  const DdlStatement& d = s.definition;
  const std::string table = Narrowed(d.tableName);
  if (d.verb == u"ALTER") return AlterTable(s, table);
  if (d.object == u"TABLE" && d.verb == u"DROP") return DeleteTable(s.db, table, "");
  if (d.object == u"TABLE") return CreateTableOfDefinition(s, table);
  OpenTableArgs args;
  args.name = table;
  args.exclusive = true;
  CursorHandle cursor = 0;
  if (Result r = OpenTable(s.db, args, cursor)) return r;
  Result result = kOk;
  if (d.verb == u"DROP") {
    result = DeleteIndex(s.db, cursor, "", Narrowed(d.indexName));
  } else {
    std::vector<FieldDesc> fields;
    GetFieldDescs(cursor, fields);
    IndexDesc index;
    index.tagName = Narrowed(d.indexName);
    index.unique = d.unique ? 1 : 0;
    for (const std::u16string& column : d.indexColumns) {
      const std::string name = Narrowed(column);
      auto it = std::find_if(fields.begin(), fields.end(),
                             [&](const FieldDesc& f) { return strcasecmp(f.name.c_str(), name.c_str()) == 0; });
      if (it == fields.end()) {
        result = Fail(kInvalidFieldName, kContextField, name);
        break;
      }
      if (index.fieldCount >= index.keyFields.size()) {
        result = Fail(kInvalidParameter);
        break;
      }
      index.keyFields[index.fieldCount++] = it->number;
    }
    if (result == kOk) result = AddIndex(s.db, cursor, index);
  }
  const Result closed = CloseCursor(cursor);
  return result ? result : closed;
}

}  // namespace

namespace {
Result NewStatement(DatabaseHandle db, std::unique_ptr<Statement>& out) {
  auto s = std::make_unique<Statement>();
  s->db = db;
  if (sqlite3_open_v2(":memory:", &s->connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    return Fail(kOutOfMemory);
  }
  // Only the statement runs: no loading of extensions, no other files.
  sqlite3_db_config(s->connection, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_limit(s->connection, SQLITE_LIMIT_ATTACHED, 0);
  std::string driver;
  if (DatabaseLanguageDriver(db, driver) == kOk)
    if (const LanguageDriverDesc* d = FindLanguageDriver(driver)) s->dialect.codePage = d->codePage;
  s->dialect.dateOfText = DateOfText;
  if (sqlite3_create_module_v2(s->connection, "vxe", &Module(), s.get(), nullptr) != SQLITE_OK ||
      !RegisterDialectFunctions(s->connection, &s->dialect) ||
      sqlite3_create_collation_v2(s->connection, kDateCollation, SQLITE_UTF8, s.get(), DateCollation, nullptr) !=
          SQLITE_OK) {
    return Fail(kOutOfMemory);
  }
  out = std::move(s);
  return kOk;
}
}  // namespace

Result AllocStatement(DatabaseHandle db, uint16_t language, StatementHandle& statement) {
  statement = 0;
  if (!EngineStarted()) return Fail(kNotStarted);
  if (!Databases().Find(db)) return Fail(kInvalidHandle);
  if (language != kQueryLanguageSql) return Fail(kNotSupported);
  std::unique_ptr<Statement> s;
  if (Result r = NewStatement(db, s)) return r;
  statement = Statements().Add(std::move(s));
  if (!statement) return Fail(0x250D);
  return kOk;
}

Result FreeStatement(StatementHandle& statement) {
  if (!Statements().Remove(statement)) return Fail(kInvalidHandle);
  statement = 0;
  return kOk;
}

void FreeAllStatements() {
  Statements().Clear();
  std::string& root = AnswerRootName();
  if (!root.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    root.clear();
  }
}

Result SetStatementProp(StatementHandle h, uint32_t id, const PropValue& value) {
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  const int64_t* n = std::get_if<int64_t>(&value);
  if (!n) return Fail(kInvalidParameter);
  switch (id) {
    case kStmtAnswerKind:
      if (*n != 1 && *n != 2) return Fail(kInvalidParameter);
      s->answerKind = *n;
      return kOk;
    case kStmtUnidirectional: s->unidirectional = *n; return kOk;
    case kStmtConstrained: s->constrained = *n; return kOk;
    case kStmtDetectTableType: s->detectType = *n; return kOk;
    case kStmtFieldOrigins: s->fieldOrigins = *n; return kOk;
    default: return Fail(kInvalidParameter);
  }
}

Result GetStatementProp(StatementHandle h, uint32_t id, PropValue& value) {
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  switch (id) {
    case kStmtAnswerKind: value = s->answerKind; return kOk;
    case kStmtUnidirectional: value = s->unidirectional; return kOk;
    case kStmtConstrained: value = s->constrained; return kOk;
    case kStmtRowsAffected: value = s->rowsAffected; return kOk;
    case kStmtLanguageDriver: return DatabaseLanguageDriver(s->db, std::get<std::string>(value = std::string()));
    case kStmtBaseTable: {
      const std::string* field = std::get_if<std::string>(&value);
      if (!field) return Fail(kInvalidParameter);
      std::string table;
      if (Result r = GetBaseTable(h, *field, table)) return r;
      value = table;
      return kOk;
    }
    default: return Fail(kInvalidParameter);
  }
}

// The trace record of a statement (callback 27), as the program's handler
// reads it:
//   offset  size  meaning
//   0       4     0
//   4       2     n, the text's length (at most kSqlTraceTextLimit)
//   6       n     the statement's text, then a zero
namespace {
void TraceStatement(const std::string& text) {
  const size_t n = std::min(text.size(), kSqlTraceTextLimit);
  std::vector<uint8_t> record(6 + n + 1, 0);
  record[4] = static_cast<uint8_t>(n & 0xFF);
  record[5] = static_cast<uint8_t>(n >> 8);
  std::memcpy(record.data() + 6, text.data(), n);
  InvokeCallback(0, kCallbackSqlTrace, record.data(), static_cast<uint32_t>(record.size()));
}
}  // namespace

Result Prepare(StatementHandle h, const std::string& text) {
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  if (s->stmt) {
    sqlite3_finalize(s->stmt);
    s->stmt = nullptr;
  }
  s->text = text;
  s->ddl = false;
  s->liveTable.clear();
  s->liveFrom = std::string::npos;
  s->liveWhere = std::string::npos;
  TraceStatement(text);
  s->castTypes.clear();
  const std::u16string wide = Widened(text);
  if (IsLocalDdl(wide)) {
    std::u16string refusal;
    if (!ParseDdl(wide, s->definition, refusal)) return SqlFail(Narrowed(refusal));
    s->ddl = true;
    return kOk;
  }
  s->text = RewriteDialect(text, &s->castTypes);
  if (Result r = PrepareSql(*s, s->text, s->stmt)) return r;
  FindLiveForm(*s);
  return kOk;
}

Result BindParams(StatementHandle h, uint16_t count, const ParamDesc* descs, const uint8_t* record) {
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  if (!s->stmt) return count == 0 ? kOk : Fail(kInvalidParameter);
  if (count && (!descs || !record)) return Fail(kInvalidParameter);
  std::vector<Statement::Bound> bound;
  for (uint16_t i = 0; i < count; ++i) {
    const ParamDesc& d = descs[i];
    Statement::Bound b;
    b.number = d.number;
    int32_t indicator = 0;
    std::memcpy(&indicator, record + d.nullOffset, 4);
    const uint8_t* at = record + d.offset;
    if (indicator != -1) {
      switch (d.type) {
        case kParamString: {
          const char* text = reinterpret_cast<const char*>(at);
          if (d.length == kLongTextSlot) std::memcpy(&text, at, sizeof text);
          if (!text) return Fail(kInvalidParameter);
          b.kind = SQLITE_TEXT;
          b.text.assign(text, d.length == kLongTextSlot ? std::strlen(text) : strnlen(text, d.length));
          break;
        }
        case kParamDate: {
          EngineDate date;
          std::memcpy(&date.days, at, 4);
          b.kind = SQLITE_TEXT;
          b.text = DateText(date);
          break;
        }
        case kParamLogical: case kParamInt32: {
          int32_t v = 0;
          std::memcpy(&v, at, 4);
          b.kind = SQLITE_INTEGER;
          b.whole = d.type == kParamLogical ? (v != 0) : v;
          break;
        }
        case kParamTime: {
          uint32_t v = 0;
          std::memcpy(&v, at, 4);
          b.kind = SQLITE_INTEGER;
          b.whole = v;
          break;
        }
        case kParamDouble: {
          b.kind = SQLITE_FLOAT;
          std::memcpy(&b.real, at, 8);
          break;
        }
        case kParamTimeStamp: {
          // As a time-stamp field reads in SQL, so that the two compare.
          EngineTimeStamp stamp;
          std::memcpy(&stamp.ms, at, 8);
          b.kind = SQLITE_TEXT;
          b.text = StampText(stamp);
          break;
        }
        default: return Fail(kInvalidParameter);
      }
    }
    bound.push_back(std::move(b));
  }
  s->bound = std::move(bound);
  return ApplyBindings(*s, s->stmt);
}

namespace {

// A statement's answer, and its last progress report (which may still
// cancel it: the answer is not given).
Result Answer(Statement& s, CursorHandle& answer) {
  Result r = kNotSupported;
  if (s.answerKind == 1 && s.liveFrom != std::string::npos) r = LiveAnswer(s, answer);
  if (r == kNotSupported) r = CanAnswer(s, answer);
  if (r == kOk && !s.progress->Finish()) {
    CloseCursor(answer);
    return Fail(kCancelled);
  }
  return r;
}

Result ExecuteStatement(StatementHandle h, CursorHandle* answer);

}  // namespace

// One engine call however many records the statement writes: a shared
// table's index changes are written once, at its end.
Result Execute(StatementHandle h, CursorHandle* answer) {
  EnterWriteCall();
  return LeaveWriteCall(ExecuteStatement(h, answer));
}

namespace {

Result ExecuteStatement(StatementHandle h, CursorHandle* answer) {
  if (answer) *answer = 0;
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  s->rowsAffected = 0;
  s->refusedDate.reset();
  if (s->ddl) return RunDefinition(*s);
  if (!s->stmt) return Fail(kInvalidParameter);
  s->engineFailure = kOk;
  s->changes = !sqlite3_stmt_readonly(s->stmt);
  // The records the statement reads and writes are counted in its progress.
  ProgressReport progress(0, kCountUnknown);
  struct Counting {
    Statement& s;
    ~Counting() { s.progress = nullptr; }
  } counting{*s};
  s->progress = &progress;
  if (sqlite3_column_count(s->stmt) > 0 && answer) return Answer(*s, *answer);
  // A statement that changes tables runs as a transaction level of its own:
  // when it fails part way (a value that does not fit the third record), the
  // records it changed before go back, so a refused statement changes nothing.
  // (The level is the journal's alone: the statement writes no work area's
  // .db working copy, so none is kept for it.)
  TransactionHandle transaction = 0;
  if (s->changes) {
    if (Result r = OpenTransaction(s->db, transaction)) return r;
  }
  int rc;
  while ((rc = Step(*s, s->stmt)) == SQLITE_ROW) {
  }
  Result result = rc == SQLITE_DONE ? kOk : StepFailure(*s);
  // The last report comes before the changes are kept.
  if (result == kOk && !progress.Finish()) result = Fail(kCancelled);
  s->rowsAffected = result == kOk ? sqlite3_changes64(s->connection) : 0;
  sqlite3_reset(s->stmt);
  if (transaction) {
    // Index pages that cannot be written (a full disk) leave the level
    // open: the statement then changes nothing. A commit that fails later
    // has closed the level itself, so it is not ended twice (the second
    // end would answer a lost handle in place of the commit's error).
    Result unwritten = result == kOk ? FlushIndexChangesForCommit() : kOk;
    Result ended = EndTransaction(transaction, result == kOk && !unwritten);
    if (result == kOk) result = unwritten ? unwritten : ended;
  }
  return result;
}

}  // namespace

Result GetBaseTable(StatementHandle h, const std::string& field, std::string& table) {
  table.clear();
  Statement* s = Find(h);
  if (!s) return Fail(kInvalidHandle);
  if (!s->stmt) return kOk;
  for (int i = 0; i < sqlite3_column_count(s->stmt); ++i) {
    const char* name = sqlite3_column_name(s->stmt, i);
    if (name && strcasecmp(name, field.c_str()) == 0) {
      const char* base = sqlite3_column_table_name(s->stmt, i);
      if (base) table = base;
      return kOk;
    }
  }
  return kOk;
}

Result PrepareProcedure(DatabaseHandle db, const std::string& name, StatementHandle& statement) {
  statement = 0;
  if (!Databases().Find(db)) return Fail(kInvalidHandle);
  return Fail(kRequestRefused, kContextTable, name);
}

Result WriteAnswerToTable(CursorHandle answer, DatabaseHandle db, const std::string& name,
                          const std::string& driverType) {
  std::vector<FieldDesc> fields;
  if (Result r = GetFieldDescs(answer, fields)) return r;
  CursorHandle nativeView = 0;
  {
    // The new table takes the answer's fields as they are stored.
    PropValue mode;
    GetCursorProp(answer, kCursorTranslateMode, mode);
    SetCursorProp(answer, kCursorTranslateMode, PropValue{int64_t{kTranslateNative}});
    GetFieldDescs(answer, fields);
    SetCursorProp(answer, kCursorTranslateMode, mode);
  }
  (void)nativeView;
  TableDesc table;
  table.name = name;
  table.driverType = driverType;
  table.fields = fields;
  // The level that has time stamps and doubles.
  for (const FieldDesc& f : fields)
    if ((f.type == kNativeTimeStamp || f.type == kNativeDouble) && driverType != "CANTRIX") table.level = 7;
  if (Result r = CreateTable(db, true, table)) return r;
  OpenTableArgs args;
  args.name = name;
  args.driverType = driverType;
  args.exclusive = true;
  CursorHandle target = 0;
  if (Result r = OpenTable(db, args, target)) return r;
  CursorProps props, targetProps;
  GetCursorProps(answer, props);
  GetCursorProps(target, targetProps);
  std::vector<uint8_t> buffer(props.recordSize);
  std::vector<FieldDesc> logical;
  GetFieldDescs(target, logical);
  // A table of another type lays its records out in its own way: the
  // fields are copied by value there, not as the answer's record bytes.
  const bool sameLayout = strcasecmp(driverType.c_str(), "CANTRIX") != 0 && targetProps.recordSize == props.recordSize;
  std::vector<uint8_t> record(targetProps.recordSize);
  Result result = SetToBegin(answer);
  while (result == kOk) {
    const Result r = GetNext(answer, false, buffer.data(), nullptr);
    if (r == kEndOfFile) break;
    if ((result = r) != kOk) break;
    if (sameLayout) {
      record = buffer;
    } else if ((result = InitRecord(target, record.data())) == kOk) {
      for (const FieldDesc& f : logical) {
        if (f.type == kLogicalBlob) continue;
        FieldValue value;
        bool blank = false;
        if ((result = GetField(answer, f.number, buffer.data(), value, blank)) != kOk) break;
        if ((result = PutField(target, f.number, record.data(), blank ? nullptr : &value)) != kOk) break;
      }
    }
    if (result != kOk) break;
    // Memo fields are copied by value: the block numbers are the answer's.
    for (const FieldDesc& f : logical) {
      if (f.type != kLogicalBlob) continue;
      std::string bytes;
      uint32_t size = 0, read = 0;
      if (OpenBlob(answer, buffer.data(), f.number, 1) == kOk) {
        if (BlobSize(answer, buffer.data(), f.number, size) == kOk && size) {
          bytes.resize(size);
          GetBlob(answer, buffer.data(), f.number, 0, size, bytes.data(), read);
          bytes.resize(read);
        }
        FreeBlob(answer, buffer.data(), f.number);
      }
      PutField(target, f.number, record.data(), nullptr);
      if (!bytes.empty()) {
        const FieldValue v = bytes;
        if ((result = PutField(target, f.number, record.data(), &v)) != kOk) break;
      }
    }
    if (result == kOk) result = Insert(target, false, record.data());
  }
  const Result closed = CloseCursor(target);
  SetToBegin(answer);
  return result ? result : closed;
}

namespace {

// A text of another source as the value of a field (logical types). A
// number is rounded to the field's places, unless the field is a double,
// which keeps every digit (its places are none).
FieldValue ValueOfText(const FieldDesc& logical, const std::string& text, bool isDouble) {
  switch (logical.type) {
    case kLogicalFloat: case kLogicalBcd: {
      const double d = std::strtod(text.c_str(), nullptr);
      return isDouble ? d : RoundedToPlaces(d, logical.units2);
    }
    case kLogicalInt16: case kLogicalInt32: case kLogicalUInt16: case kLogicalUInt32:
      return static_cast<int32_t>(std::strtoll(text.c_str(), nullptr, 10));
    case kLogicalBool: {
      const char c = text.empty() ? '0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      return static_cast<int16_t>(c == 'T' || c == 'Y' || (c >= '1' && c <= '9') ? 1 : 0);
    }
    case kLogicalDate: {
      EngineDate date;
      if (!ParseDateText(text.c_str(), date)) return std::monostate{};
      return date;
    }
    case kLogicalTimeStamp: {
      EngineDate date;
      int hour = 0, minute = 0;
      double second = 0;
      if (!ParseDateText(text.c_str(), date)) return std::monostate{};
      const size_t blank = text.find_first_of(" T");
      if (blank != std::string::npos) std::sscanf(text.c_str() + blank + 1, "%d:%d:%lf", &hour, &minute, &second);
      EngineTimeStamp stamp;
      const auto ms = static_cast<uint32_t>(((hour * 60 + minute) * 60) * 1000 + std::lround(second * 1000));
      if (TimeStampEncode(date, ms, stamp) != kOk) return std::monostate{};
      return stamp;
    }
    default: return text;
  }
}

// A text of another source into a field of a record (null: blank).
Result PutTextField(CursorHandle cursor, const FieldDesc& logical, const std::vector<bool>& doubles, uint8_t* buffer,
                    const std::string* text) {
  if (!text) return PutField(cursor, logical.number, buffer, nullptr);
  const FieldValue v = ValueOfText(logical, *text, logical.number >= 1 && IsDoubleField(doubles, logical.number - 1u));
  return PutField(cursor, logical.number, buffer, std::holds_alternative<std::monostate>(v) ? nullptr : &v);
}

}  // namespace

Result MakeTextAnswer(DatabaseHandle db, const std::vector<FieldDesc>& fields,
                      const std::vector<std::vector<std::optional<std::string>>>& rows, CursorHandle& answer,
                      bool writable) {
  answer = 0;
  TableDesc table;
  table.driverType = "TAZRA";
  for (size_t i = 0; i < fields.size(); ++i) {
    FieldDesc field = fields[i];
    field.number = static_cast<uint16_t>(i + 1);
    field.name = FieldNameOf(fields[i].name.c_str(), i, table.fields);
    // The level that has time stamps and doubles.
    if (field.type == kNativeTimeStamp || field.type == kNativeDouble) table.level = 7;
    table.fields.push_back(std::move(field));
  }
  return WriteCannedAnswer(db, table, answer, [&](CursorHandle writer, const std::vector<FieldDesc>& logical,
                                                  std::vector<uint8_t>& buffer) {
    const std::vector<bool> doubles = DoubleFields(writer);
    for (const auto& row : rows) {
      if (Result r = InitRecord(writer, buffer.data())) return r;
      for (size_t i = 0; i < logical.size() && i < row.size(); ++i) {
        if (Result r = PutTextField(writer, logical[i], doubles, buffer.data(), row[i] ? &*row[i] : nullptr))
          return r;
      }
      if (Result r = Insert(writer, false, buffer.data())) return r;
    }
    return kOk;
  }, writable);
}

Result PutTextAnswerField(CursorHandle answer, uint16_t number, uint8_t* buffer, const std::string* text) {
  return TextAnswerFields(answer).Put(number, buffer, text);
}

TextAnswerFields::TextAnswerFields(CursorHandle answer)
    : answer_(answer), logical_(), described_(GetFieldDescs(answer, logical_)), doubles_(DoubleFields(answer)) {}

Result TextAnswerFields::Put(uint16_t number, uint8_t* buffer, const std::string* text) const {
  if (described_) return described_;
  if (number < 1 || number > logical_.size()) return Fail(kInvalidParameter);
  return PutTextField(answer_, logical_[number - 1u], doubles_, buffer, text);
}

bool FourPlacesHold(double value) { return std::fabs(value) < 1e15 && std::round(value * 1e4) / 1e4 == value; }

void RegisterRestructuredSwap(RestructuredSwap swap) { SwapStep() = swap; }
void RegisterDateTextReader(DateTextReader reader) { ProgramDateReader() = reader; }

}  // namespace vorn::vxe
