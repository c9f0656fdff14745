// Fields of two tables paired by name (or by position), and records of one written in the
// other's layout through the pairs: values converted between the field
// kinds, memo values of the same kind copied blob to blob, fields without a
// namesake left blank. Used by APPEND FROM a table and by update sets.
#pragma once
#include <cstdint>
#include <vector>

#include "vxe/dbf_format.h"
#include "vxe/types.h"

namespace vorn::data {

class FieldsByName {
 public:
  // Reads both cursors' stored field descriptions (their translate modes
  // given back); an engine failure is raised. `byPosition` pairs the i-th
  // fields of both, as many as both have: a source whose field names are
  // made up (an imported worksheet's) has no namesakes to pair.
  // `transliterate` carries texts and memo texts between two tables of
  // different code pages as characters (SET LDCONVERT), not as bytes.
  FieldsByName(vxe::CursorHandle source, vxe::CursorHandle target, bool byPosition = false,
               bool transliterate = false);
  uint16_t SourceRecordSize() const { return sourceSize_; }
  // Fills the target record buffer (already blank) from a source record;
  // the deletion mark comes along. A value the target field cannot take
  // leaves the field blank; false when that happened.
  bool Fill(const uint8_t* sourceRecord, uint8_t* targetRecord) const;

 private:
  struct Pair {
    vxe::DbfField from, to;
    uint16_t fromNumber, toNumber;
  };
  vxe::CursorHandle source_, target_;
  int sourceLevel_ = 0, targetLevel_ = 0;
  uint16_t sourceCodePage_ = 0, targetCodePage_ = 0;  // both 0 unless texts are transliterated
  uint16_t sourceSize_ = 0;
  std::vector<Pair> pairs_;
};

// The DBF type a stored field description has in a record: a .db table's
// own types (a short, a time, BCD ...) name the working copy's field that
// holds them. Null for a type of neither family.
const vxe::DbfFieldType* StoredDbfTypeOf(const vxe::FieldDesc& f);

// A cursor's stored field descriptions (translate mode 0), the cursor's
// own mode given back whatever the read answered.
void ReadStoredFieldDescs(vxe::CursorHandle cursor, const vxe::CursorProps& props,
                          std::vector<vxe::FieldDesc>& descs);

}  // namespace vorn::data
