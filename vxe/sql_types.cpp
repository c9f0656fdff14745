/*
 * Turns SQL column types into native field descriptors for DBF and .db tables, and into the value
 * kinds that a CAST works with. A name leads through KindOf to a kind, the kind through FieldsOf
 * to a row of sizes and field letters, and the letter to the format's own table, which supplies
 * the native type and the limits. FieldOfSqlType runs that whole path, and AnswerDeclarationOf
 * reuses it for answer columns. For a DBF the letter depends on the level, so DbfLevelFor has to
 * settle the level before the fields are made. The only shared state is constant tables.
 */
#include "vxe/sql_types.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "vxe/cantrix_format.h"
#include "vxe/dbf_format.h"

namespace vorn::vxe {
namespace {

enum class Kind { kText, kVaryingText, kNumeric, kDecimal, kSmallInt, kInteger, kFloat, kDouble, kMoney,
                  kDate, kTime, kTimeStamp, kBoolean, kBlob, kBytes, kAutoInc };

// Every type name a definition statement takes.
struct TypeName {
  // Compared exactly, so names are in capitals with single blanks, and callers have to bring
  // theirs into that form.
  const char* name;
  Kind kind;
};
const TypeName kTypeNames[] = {
    {"CHAR", Kind::kText},
    {"CHARACTER", Kind::kText},
    {"NCHAR", Kind::kText},
    {"NATIONAL CHAR", Kind::kText},
    {"NATIONAL CHARACTER", Kind::kText},
    {"VARCHAR", Kind::kVaryingText},
    {"CHAR VARYING", Kind::kVaryingText},
    {"CHARACTER VARYING", Kind::kVaryingText},
    {"NCHAR VARYING", Kind::kVaryingText},
    {"NATIONAL CHAR VARYING", Kind::kVaryingText},
    {"NATIONAL CHARACTER VARYING", Kind::kVaryingText},
    {"NUMERIC", Kind::kNumeric},
    {"DECIMAL", Kind::kDecimal},
    {"DEC", Kind::kDecimal},
    {"SMALLINT", Kind::kSmallInt},
    {"INTEGER", Kind::kInteger},
    {"INT", Kind::kInteger},
    {"FLOAT", Kind::kFloat},
    {"DOUBLE PRECISION", Kind::kDouble},
    {"DOUBLE", Kind::kDouble},
    {"REAL", Kind::kDouble},
    {"MONEY", Kind::kMoney},
    {"DATE", Kind::kDate},
    {"TIME", Kind::kTime},
    {"TIMESTAMP", Kind::kTimeStamp},
    {"BOOLEAN", Kind::kBoolean},
    {"BLOB", Kind::kBlob},
    {"BYTES", Kind::kBytes},
    {"AUTOINC", Kind::kAutoInc},
};

// What a type's size part may be.
enum class Size { kNone, kWidth, kOptionalWidth, kPrecision, kBlob };

// The field letter of each kind in each format (0: the format has none),
// and the width and decimals a type without a size part gets.
struct FieldRow {
  Kind kind;
  Size size;
  char dbf3, dbf4, dbf7, db;  // DBF levels 3, 4 and 5, 7; .db
  int width, decimals;
};
// Each kind needs a row here, since FieldsOf answers with the first one, CHAR, for a kind it does
// not find. TIME and BYTES have a letter only for .db, so FieldOfSqlType refuses them for a DBF.
const FieldRow kFields[] = {
    {Kind::kText, Size::kOptionalWidth, 'C', 'C', 'C', 'A', 1, 0},
    {Kind::kVaryingText, Size::kWidth, 'C', 'C', 'C', 'A', 0, 0},
    // An exact number keeps its places in a .db as BCD: the format's number
    // field is a double whose header has no room for a scale.
    {Kind::kNumeric, Size::kPrecision, 'N', 'N', 'N', '#', 15, 0},
    {Kind::kDecimal, Size::kPrecision, 'N', 'N', 'N', '#', 15, 0},
    {Kind::kSmallInt, Size::kNone, 'N', 'N', 'N', 'S', 6, 0},
    {Kind::kInteger, Size::kNone, 'N', 'N', 'I', 'I', 11, 0},
    {Kind::kFloat, Size::kPrecision, 'N', 'F', 'F', 'N', 20, 4},
    {Kind::kDouble, Size::kNone, 'N', 'F', 'O', 'N', 20, 4},
    {Kind::kMoney, Size::kNone, 'N', 'N', 'N', '$', 20, 4},
    {Kind::kDate, Size::kNone, 'D', 'D', 'D', 'D', 0, 0},
    {Kind::kTime, Size::kNone, 0, 0, 0, 'T', 0, 0},
    {Kind::kTimeStamp, Size::kNone, '@', '@', '@', '@', 0, 0},
    {Kind::kBoolean, Size::kNone, 'L', 'L', 'L', 'L', 0, 0},
    {Kind::kBlob, Size::kBlob, 'M', 'M', 'M', 'M', 0, 0},
    {Kind::kBytes, Size::kWidth, 0, 0, 0, 'Y', 0, 0},
    {Kind::kAutoInc, Size::kNone, '+', '+', '+', '+', 0, 0},
};

// BLOB(n, kind): the kind's field in a DBF and in a .db table.
struct BlobKind {
  int kind;
  char dbf, db;
};
// Kind 1 is what a BLOB without a kind gets. Kind 5 has no DBF letter and is refused there.
const BlobKind kBlobKinds[] = {
    {1, 'M', 'M'},  // text memo
    {2, 'B', 'B'},  // binary
    {3, 'M', 'F'},  // formatted memo
    {4, 'G', 'O'},  // OLE object
    {5, 0, 'G'},    // graphic
};

// The most digits and places a .db BCD field keeps.
constexpr int kDbBcdDigits = 32;
constexpr int kDbBcdPlaces = 18;
constexpr int kDbMemoLeader = 240;  // bytes of a memo kept in the record

const TypeName* KindOf(const std::string& name) {
  for (const TypeName& t : kTypeNames)
    if (name == t.name) return &t;
  return nullptr;
}

const FieldRow* FieldsOf(Kind kind) {
  for (const FieldRow& f : kFields)
    if (f.kind == kind) return &f;
  return &kFields[0];
}

// The pattern must take the text first and then at most two integers; arguments it does not use
// are ignored. A message longer than the buffer is cut off.
std::string Format(const char* pattern, const std::string& text, int a = 0, int b = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), a, b);
  return buffer;
}

// The DBF letter of a type at a level (0: none).
char DbfLetter(const SqlColumnType& type, int level) {
  const auto* named = KindOf(type.name);
  if (!named) return 0;
  const auto* row = FieldsOf(named->kind);
  if (named->kind == Kind::kBlob) {
    const int kind = type.second < 0 ? 1 : type.second;
    for (const auto& b : kBlobKinds)
      if (b.kind == kind) return b.dbf;
    return 0;
  }
  // Levels between the columns fall back to the lower one. DOUBLE is N at level 3, F at level 5
  // and O at level 7.
  return level >= 7 ? row->dbf7 : level >= 4 ? row->dbf4 : row->dbf3;
}

}  // namespace

std::string SqlColumnType::Text() const {
  std::string text = name;
  // The second number appears only together with the first: NUMERIC(8,2), CHAR(5), or the bare
  // name.
  if (first >= 0) text += "(" + std::to_string(first) + (second >= 0 ? "," + std::to_string(second) : "") + ")";
  return text;
}

bool IsSqlTypeName(const std::string& name) { return KindOf(name) != nullptr; }

SqlValueKind SqlValueKindOf(const std::string& name) {
  const TypeName* named = KindOf(name);
  if (!named) return SqlValueKind::kNone;
  switch (named->kind) {
    case Kind::kText: case Kind::kVaryingText: return SqlValueKind::kText;
    case Kind::kNumeric: case Kind::kDecimal: return SqlValueKind::kExact;
    case Kind::kSmallInt: case Kind::kInteger: case Kind::kAutoInc: return SqlValueKind::kWhole;
    case Kind::kFloat: case Kind::kDouble: case Kind::kMoney: return SqlValueKind::kReal;
    case Kind::kDate: return SqlValueKind::kDate;
    case Kind::kTime: return SqlValueKind::kTime;
    case Kind::kTimeStamp: return SqlValueKind::kTimeStamp;
    case Kind::kBoolean: return SqlValueKind::kLogical;
    // BLOB and BYTES end up here.
    default: return SqlValueKind::kBytes;
  }
}

std::string AnswerDeclarationOf(const SqlColumnType& type) {
  // An answer is a DBF table: its fields as a DBF of level 3 has them.
  FieldDesc field;
  std::string ignored;
  // A type that a level 3 DBF cannot hold, such as TIME, gives an empty declaration, not an error.
  if (!FieldOfSqlType(type, SqlTableFormat{false, 3}, field, ignored)) return {};
  char text[40];
  switch (field.type) {
    case kNativeChar:
      if (type.first < 0) return {};  // no width asked: the values decide
      std::snprintf(text, sizeof text, "CHAR(%d)", field.units1);
      return text;
    case kNativeNumeric:
      // Without a size asked for, the 15 digits in the kind's row are only a default and are not
      // declared.
      if (SqlValueKindOf(type.name) == SqlValueKind::kExact && type.first < 0) return {};
      std::snprintf(text, sizeof text, "NUMERIC(%d,%d)", field.units1, field.units2);
      return text;
    case kNativeDate: return "DATE";
    case kNativeLogical: return "BOOLEAN";
    case kNativeTimeStamp: return "TIMESTAMP";
    default: return {};
  }
}

bool StartsSqlTypeName(const std::string& words) {
  for (const auto& t : kTypeNames)
    if (std::strncmp(t.name, words.c_str(), words.size()) == 0 && t.name[words.size()] == ' ') return true;
  return false;
}

// Raising the level can change the letter of a type that was already looked at, so the list is
// gone through again until a full pass raises nothing. A letter with no field type is passed over
// here.
int DbfLevelFor(const std::vector<SqlColumnType>& types, bool required, int level) {
  if (required) level = 7;  // the level that keeps required fields
  for (bool raised = true; raised;) {
    raised = false;
    for (const SqlColumnType& type : types) {
      const DbfFieldType* t = FindDbfFieldType(DbfLetter(type, level));
      if (t && t->minLevel > level) {
        level = t->minLevel;
        raised = true;
      }
    }
  }
  return level;
}

// On false the message is set, but `field` may be partly filled, because the width checks come
// after it is reset. Callers have to test the result before they use it.
bool FieldOfSqlType(const SqlColumnType& type, const SqlTableFormat& format, FieldDesc& field, std::string& message) {
  const auto* named = KindOf(type.name);
  if (!named) {
    message = "unknown column type " + type.name;
    return false;
  }
  const auto* row = FieldsOf(named->kind);
  const std::string text = type.Text();
  const char* where = format.cantrix ? "a .db" : "a DBF";
  switch (row->size) {
    case Size::kNone:
      if (type.first >= 0) {
        message = Format("%s: the type takes no size", text);
        return false;
      }
      break;
    case Size::kWidth: case Size::kOptionalWidth:
      // VARCHAR without a width and CHAR(5,2) are both refused here; CHAR alone passes and gets
      // width 1 from its row.
      if (type.second >= 0 || (row->size == Size::kWidth && type.first < 0)) {
        message = Format(type.first < 0 ? "%s needs a width" : "%s: the type takes a width alone", text);
        return false;
      }
      break;
    default: break;
  }
  int width = type.first >= 0 ? type.first : row->width;
  // The row's decimals apply only when no size was given at all: FLOAT is 20 wide with 4 decimals,
  // FLOAT(10) has none, and FLOAT(10,3) has 3.
  int decimals = type.second >= 0 && row->size == Size::kPrecision ? type.second : type.first >= 0 ? 0 : row->decimals;
  char letter = format.cantrix ? row->db : DbfLetter(type, format.level);
  if (named->kind == Kind::kBlob) {
    const int kind = type.second < 0 ? 1 : type.second;
    const BlobKind* blob =
        std::find_if(std::begin(kBlobKinds), std::end(kBlobKinds), [&](const BlobKind& b) { return b.kind == kind; });
    if (blob == std::end(kBlobKinds)) {
      message = Format("%s: no such BLOB kind", text);
      return false;
    }
    letter = format.cantrix ? blob->db : blob->dbf;
    // A .db memo keeps its first bytes in the record: the width says how many.
    const bool memo = letter == 'M' || letter == 'F';
    // In a .db, BLOB(10,1) keeps 10 bytes in the record, and a size of 0 or none becomes 1. In a
    // DBF the size is dropped, so the limit below concerns .db memos alone.
    width = memo && format.cantrix ? (type.first > 0 ? type.first : 1) : 0;
    decimals = 0;
    if (width > kDbMemoLeader) {
      message = Format("%s: a .db memo keeps 1 to %d bytes", text, kDbMemoLeader);
      return false;
    }
  }
  if (!letter) {
    message = text + ": " + where + " table has no such field";
    return false;
  }
  field = FieldDesc{};
  // A large width may not fit 16 bits, so the limits below are tested on the int `width` and not
  // on this field.
  field.units1 = static_cast<int16_t>(width);
  field.units2 = static_cast<int16_t>(decimals);
  if (format.cantrix) {
    const CantrixFieldType* t = nullptr;
    for (const CantrixFieldType& c : CantrixFieldTypes())
      if (c.letter == letter) t = &c;
    // Used without a test, so each .db letter in kFields and kBlobKinds must have an entry in
    // CantrixFieldTypes().
    field.type = t->nativeType;
    if (letter == 'A' || letter == 'Y') {
      if (width < t->minSize || width > t->maxSize) {
        message = Format("%s: a .db field holds %d to %d characters", text, t->minSize, t->maxSize);
        return false;
      }
    } else if (letter == '#' && (width < 1 || width > kDbBcdDigits || decimals > std::min(width, kDbBcdPlaces))) {
      // The decimals are reported first: NUMERIC(10,12) is told at most 10 decimals in 10 digits,
      // and NUMERIC(40) is told 1 to 32 digits.
      message = decimals > std::min(width, kDbBcdPlaces)
                    ? Format("%s: at most %d decimals in %d digits", text, std::min(width, kDbBcdPlaces), width)
                    : Format("%s: a .db field holds 1 to %d digits", text, kDbBcdDigits);
      return false;
    }
    // The widths of the other rows are meant for a DBF, such as the 11 of INTEGER, and must not
    // reach a .db field.
    if (letter != '#' && letter != 'A' && letter != 'Y' && letter != 'M' && letter != 'F') field.units1 = 0;
    if (letter != '#') field.units2 = 0;
    return true;
  }
  const DbfFieldType* t = FindDbfFieldType(letter);
  field.type = t->nativeType;
  // A field type with a single possible width takes it from the table, whatever the row or the
  // statement gave.
  if (t->minWidth == t->maxWidth) {
    field.units1 = t->minWidth;
    field.units2 = 0;
    return true;
  }
  if (width < t->minWidth || width > t->maxWidth) {
    message = Format(letter == 'C' ? "%s: a DBF field holds %d to %d characters" : "%s: a DBF field holds %d to %d digits",
                     text, t->minWidth, t->maxWidth);
    return false;
  }
  // A number with decimals keeps a place for the point and one before it.
  const int most = std::min<int>(t->maxDecimals, width - 2);
  // NUMERIC(3,2) leaves room for 1 decimal and is refused. The test for decimals above 0 lets
  // NUMERIC(1) pass, for which `most` is -1.
  if (decimals > 0 && decimals > most) {
    message = Format("%s: at most %d decimals in %d digits", text, std::max(most, 0), width);
    return false;
  }
  return true;
}

}  // namespace vorn::vxe
