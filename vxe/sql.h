// Local SQL statements on a database: the text is run by SQLite over the
// engine's own tables, which it sees through a virtual-table module; the
// definition statements of local tables (CREATE/DROP TABLE and INDEX, ALTER
// TABLE) go to the engine's own table and index calls instead. Parameters
// are always bound, never put into the text. An answer set comes back as a
// cursor: canned (a read-only temporary table that goes when its cursor
// closes) or, when asked for and the statement is SELECT * of one table
// with at most a WHERE, live (the base table limited to the answer's
// records, which can be edited and written back). Called by
// the data layer's statement objects and embedded SQL.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "vxe/restructure.h"
#include "vxe/types.h"

namespace vorn::vxe {

using StatementHandle = uint32_t;
constexpr uint16_t kQueryLanguageSql = 2;

// Statement property ids.
constexpr uint32_t kStmtLanguageDriver = 0x60004;   // text, get
constexpr uint32_t kStmtUnidirectional = 0x60010;   // number, set
constexpr uint32_t kStmtAnswerKind = 0x60021;       // number, get and set: 1 live, 2 canned
constexpr uint32_t kStmtConstrained = 0x60031;      // number, set
constexpr uint32_t kStmtDetectTableType = 0x60042;  // number, set
constexpr uint32_t kStmtBaseTable = 0x6009B;        // text, get: in the field name, out its table
constexpr uint32_t kStmtFieldOrigins = 0x6009F;     // number, set (kept)
constexpr uint32_t kStmtRowsAffected = 0x60100;     // number, get: records the last execution changed

// Result codes of this unit.
constexpr Result kSqlError = 0x2E01;  // the statement text was refused; the message is in the chain
constexpr Result kRequestRefused = 0x3001;

// Parameter value types of the descriptors.
enum ParamType : uint16_t {
  kParamString = 1,     // zero-terminated text; a 16-byte slot holds the address of a longer one
  kParamDate = 2,       // int32 engine day
  kParamLogical = 4,    // int32 0 or 1
  kParamInt32 = 6,
  kParamDouble = 7,
  kParamTime = 10,      // uint32 milliseconds since midnight
  kParamTimeStamp = 11, // double, EngineTimeStamp milliseconds
  kParamCursor = 17,
};
// Where parameter n's value lies in the record: a 32-bit null indicator at
// nullOffset (-1 is null), the value at offset with `length` bytes. A text
// of `length` 16 is passed by address: the slot holds a pointer to a
// zero-terminated text (all the bytes of an address on this platform).
struct ParamDesc {
  uint16_t number = 0;  // 1-based
  uint16_t type = 0;
  uint16_t width = 0;
  uint16_t offset = 0;
  uint16_t length = 0;
  uint16_t nullOffset = 0;
};
constexpr uint16_t kLongTextSlot = 16;

Result AllocStatement(DatabaseHandle db, uint16_t language, StatementHandle& statement);
Result FreeStatement(StatementHandle& statement);
Result SetStatementProp(StatementHandle statement, uint32_t id, const PropValue& value);
Result GetStatementProp(StatementHandle statement, uint32_t id, PropValue& value);
// Prepares the text (in the engine's character set). Table names resolve
// against the database: a name SQLite does not know is made a virtual table
// over the engine table of that name, a bounded number of times. Every
// text is handed to the SQL trace callback (type 27) first.
Result Prepare(StatementHandle statement, const std::string& text);
// Binds `count` parameters from the descriptors and the record; the values
// are copied, so the record may change afterwards.
Result BindParams(StatementHandle statement, uint16_t count, const ParamDesc* descs, const uint8_t* record);
// Runs the statement. With `answer` given, a statement with an answer set
// opens it there (0 when there is none); without, the answer is dropped.
// The statement stays prepared with its parameters for another execution.
Result Execute(StatementHandle statement, CursorHandle* answer);
// The table an answer column comes from (empty for an expression).
Result GetBaseTable(StatementHandle statement, const std::string& field, std::string& table);
// Local databases have no stored procedures: refused.
Result PrepareProcedure(DatabaseHandle db, const std::string& name, StatementHandle& statement);

// Writes an answer into a new table of the database (an existing one of
// the name is replaced unless it is in use). The answer stays open.
Result WriteAnswerToTable(CursorHandle answer, DatabaseHandle db, const std::string& name,
                          const std::string& driverType);
// A canned answer over rows another source gives as texts (an empty entry
// is a blank field): numbers in C notation, dates 'YYYY-MM-DD', time stamps
// 'YYYY-MM-DD hh:mm:ss[.fff]', logicals 1/0 or T/F. The fields are native
// descriptors as CreateTable takes them; they are numbered in order and
// their names made field names as a statement's answer columns are.
// `writable`: the answer opens exclusively for writing (still removed at close).
Result MakeTextAnswer(DatabaseHandle db, const std::vector<FieldDesc>& fields,
                      const std::vector<std::vector<std::optional<std::string>>>& rows, CursorHandle& answer,
                      bool writable = false);
// Field `number` of a record of such an answer from a text of the same
// forms (null: blank), into `buffer`.
Result PutTextAnswerField(CursorHandle answer, uint16_t number, uint8_t* buffer, const std::string* text);
// The same for many fields of one answer: its field descriptions are
// looked up once.
class TextAnswerFields {
 public:
  explicit TextAnswerFields(CursorHandle answer);
  Result Put(uint16_t number, uint8_t* buffer, const std::string* text) const;

 private:
  CursorHandle answer_;
  std::vector<FieldDesc> logical_;  // before described_, which fills it
  Result described_;
  std::vector<bool> doubles_;
};
// Whether a numeric field of four places holds a real exactly: under 1e15
// in size, and the same rounded to four places.
bool FourPlacesHold(double value);
// ALTER TABLE rewrites the table (RestructureTable) and has the data layer
// put the new files in place of the old ones, keeping backups; until that
// step is registered ALTER TABLE answers not supported.
using RestructuredSwap = Result (*)(const std::string& tablePath, const RestructuredFiles& made);
void RegisterRestructuredSwap(RestructuredSwap swap);
// Texts in the program's date format, which a statement compares with date
// fields and stores in them as dates: the data layer registers the reader
// (false for a text that is no date). Without one only 'YYYY-MM-DD' texts
// are dates.
using DateTextReader = bool (*)(const std::string& text, EngineDate& date);
void RegisterDateTextReader(DateTextReader reader);

// --- for engine units ---
void FreeAllStatements();

}  // namespace vorn::vxe
