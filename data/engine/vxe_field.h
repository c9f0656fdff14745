// Field access of an engine cursor: the bytes of one field of the current
// record as language values. Tazra fields (kinds 21-25) are read straight
// from the record buffer; every other field through the engine's field
// read. Every read makes the current record available first (the lazy read
// of the cursor), clears the reference's null bit and sets it again for a
// field without a value where the table distinguishes nulls. Writes put a
// value cell into the record buffer by field kind (Tazra kinds as text at
// the field's offset, other kinds through the engine's field write); the
// rowset posts the record.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/vxe_rowset.h"

namespace vorn::data {

// The range rules of the integer kinds: 5 and 12 take -32767 to 65534, 6 and
// 13 take the 32-bit range; other values are 192. `out` receives the value
// truncated toward zero.
uint32_t IntegerForKind(uint8_t kind, const VarType& value, int32_t& out);
// A date or date-time value as an engine timestamp (a date is midnight);
// 163 for a value of another kind, blank for the blank date.
uint32_t TimeStampOfValue(const VarType& value, vxe::EngineTimeStamp& stamp, bool& blank);
// A number as the text of a numeric field: right-aligned in `width` with
// `decimals` places (halves rounded away from zero) and "." as the point;
// asterisks when it does not fit.
std::string NumberFieldText(double value, int width, int decimals);
// Whether NumberFieldText lays the number out without asterisks; most
// numbers are told without laying them out.
bool NumberFitsField(double value, int width, int decimals);
// The value of a numeric field's text of `width` bytes: blanks, a sign, at
// most 15 digits with one point, blanks, or a number with an exponent; any
// other text (a blank field, "1x2") is 0. NumberFieldValue reads the text
// as a field of `decimals` places lays it out the short way, and answers
// the same as NumberTextValue for every text.
double NumberTextValue(const char* text, uint16_t width);
double NumberFieldValue(const char* text, uint16_t width, int decimals);

// Nonzero while an index key expression is evaluated only for its type and
// length: every read then answers a sample value without touching the record.
inline int& KeyProbeMode() {
  static int mode = 0;
  return mode;
}

class CVXEField final : public CSupports {
 public:
  explicit CVXEField(CVXERowSet& cursor) : cursor_(cursor) {}
  ISupports* QueryInterface(int id) override { return id == kIidField ? static_cast<CSupports*>(this) : nullptr; }
  CVXERowSet& Cursor() const { return cursor_; }
  // Mode bit 2: wide characters (else bytes as stored, one per character).
  // Answers the characters delivered; `out` holds them.
  uint32_t ReadText(VarType& field, std::u16string& out, uint32_t start, uint32_t count, int mode);
  int AsLogical(VarType& field);
  double AsNumber(VarType& field);
  int32_t AsInteger(VarType& field);
  int32_t AsDayNumber(VarType& field);  // 0x7FFFFFFF when blank
  bool IsBlank(VarType& field);
  // Part 0 year, 4 month, 6 day; 0 when blank.
  int DatePart(VarType& field, int part);
  int32_t AsTime(VarType& field);  // -1 when blank
  // {day number, time}; {0x7FFFFFFF, -1} when blank.
  Result AsDateTime(VarType& field, int32_t out[2]);
  // The cell of the field with this name (the locale's comparison), or null.
  VarType* FindField(std::u16string_view name);

  // Writes a value into the current record; 0 or the number of the rule
  // that refused it (163 with the field's type letter as `argument`, 213
  // not live, 286 read-only, 65 no current record, 1 the edit was refused).
  // Engine results above 4096 are raised through the error mapping when
  // `raise` is set, and answered in every case.
  uint32_t PutValue(VarType& field, const VarType& value, bool raise, std::u16string* argument = nullptr);
  // Replaces a memo or BLOB field's contents by `bytes` as they are (no
  // character-set conversion); answers as PutValue.
  uint32_t PutBlobBytes(VarType& field, const std::string& bytes, bool raise, std::u16string* argument = nullptr);
  // Writes a value into `record` by field kind: 0, an error number or an
  // engine result.
  uint32_t WriteValue(uint8_t* record, VarType& field, const VarType& value, bool criteria);
  // A memo field's text as stored (the table's character set), of the
  // current record: empty at the end of the table. A damaged memo raises the
  // mapped engine error.
  std::string ReadMemoBytes(VarType& field);
  // -1, 0 or 1; each side a field cell or a value.
  int CompareText(bool exact, VarType& left, VarType& right);
  // The listing text of the field: width characters.
  std::u16string DisplayText(VarType& field);
  // While an index key is made, fields read from the record the engine
  // passes instead of the cursor's (null: the cursor's again).
  void SetKeyRecord(const uint8_t* record) { keyRecord_ = record; }

 private:
  // The record bytes of a Tazra field, or null (and the reference marked) when
  // there is no current row or the field is blank.
  const char* TazraText(VarType& field);
  [[gnu::noinline]] double AsNumberOtherwise(VarType& field);
  // The same for a field of a record already read (null otherwise): the
  // short way of a scan that reads a field of every record.
  [[gnu::always_inline]] const char* FetchedText(VarType& field) {
    if (keyRecord_ || KeyProbeMode()) return nullptr;
    const uint8_t* record = cursor_.FetchedRecord();
    if (!record) return nullptr;
    field.SetFieldNull(false);
    return reinterpret_cast<const char*>(record) + FieldCell::Offset(field);
  }
  // The engine's value of a field of the first group; false when blank.
  bool EngineValue(VarType& field, vxe::FieldValue& value);
  bool Available(VarType& field);
  void MarkNull(VarType& field, bool firstGroup);

  const uint8_t* keyRecord_ = nullptr;
  // The text of a comparison side.
  std::u16string SideText(VarType& side, bool exact);
  // The steps around every write of the current record: the edit begun (0,
  // or the rule that refused it), and the field marked modified or the
  // engine's failure reported.
  uint32_t BeginWrite(VarType& field, std::u16string* argument);
  uint32_t EndWrite(VarType& field, uint32_t result, bool raise);
  // Sets a field blank through the engine.
  uint32_t WriteBlank(uint8_t* record, VarType& field);
  // Replaces a memo's text; it is written with the record.
  uint32_t WriteMemo(uint8_t* record, VarType& field, const std::string& bytes);
  uint32_t WriteEngineValue(uint8_t* record, VarType& field, const vxe::FieldValue& value);

  // The width a field of integer kind lists in.
  uint16_t IntegerListWidth(const VarType& field);
  // True for a .db short, which the cursor reads as a long.
  bool IsCantrixShort(const VarType& field);
  // True for a number that lists with its own places whatever its kind.
  bool KeepsItsPlaces(const VarType& field);

  ~CVXEField() override = default;
  CVXERowSet& cursor_;
};

}  // namespace vorn::data
