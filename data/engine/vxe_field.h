// Field access of an engine cursor: the bytes of one field of the current
// record as language values. Tazra fields (kinds 21-25) are read straight
// from the record buffer; every other field through the engine's field
// read. Every read makes the current record available first (the lazy read
// of the cursor), clears the reference's null bit and sets it again for a
// field without a value where the table distinguishes nulls. The writes come
// with the table driver.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/vxe_rowset.h"

namespace vorn::data {

// Nonzero while an index key expression is evaluated only for its type and
// length: every read then answers a sample value without touching the record.
int& KeyProbeMode();

class CVXEField {
 public:
  explicit CVXEField(CVXERowSet& cursor) : cursor_(cursor) {}
  // Mode bit 2: wide characters (else bytes as stored, one per character).
  // Answers the characters delivered; `out` holds them.
  uint32_t ReadText(VarType& field, std::u16string& out, uint32_t start, uint32_t count, int mode);
  int AsLogical(VarType& field);
  double AsNumber(VarType& field);
  int32_t AsInteger(VarType& field);
  int32_t AsDayNumber(VarType& field);  // 0x7FFFFFFF when blank
  bool IsBlank(VarType& field);

 private:
  // The record bytes of a Tazra field, or null (and the reference marked) when
  // there is no current row or the field is blank.
  const char* TazraText(VarType& field);
  // The engine's value of a field of the first group; false when blank.
  bool EngineValue(VarType& field, vxe::FieldValue& value);
  bool Available(VarType& field);
  void MarkNull(VarType& field, bool firstGroup);

  CVXERowSet& cursor_;
};

}  // namespace vorn::data
