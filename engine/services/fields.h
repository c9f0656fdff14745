// What the interpreter needs of the work-area layer's fields: reading a field
// cell (kinds 1-31) as a value, and its blank test. Each read leaves the field's null state in the
// cell's null bit. The work-area layer registers its implementation at
// start-up; until then every read raises error 188.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

struct VarType;

struct IFieldLayer {
  virtual ~IFieldLayer() = default;
  virtual int32_t ReadInteger(VarType& field) = 0;
  virtual double ReadNumber(VarType& field) = 0;
  virtual int ReadLogical(VarType& field) = 0;
  virtual int32_t ReadDate(VarType& field) = 0;  // 0x7FFFFFFF when blank
  virtual int32_t ReadTime(VarType& field) = 0;  // -1 when blank
  virtual void ReadTimestamp(VarType& field, int32_t& day, int32_t& time) = 0;
  // Reads up to max characters of a character field (mode 6) or memo (mode 5).
  virtual uint32_t ReadChars(VarType& field, char16_t* out, uint32_t max, int mode) = 0;
  virtual uint32_t MemoLength(VarType& field, bool inCharacters) = 0;
  // The field's display text as the field layer formats it.
  virtual std::u16string FieldText(VarType& field) = 0;
  virtual char16_t FieldTypeLetter(VarType& field) = 0;
  // The field's own blank test on the current record, and whether its table
  // is a DBF table (the driver's table-type test), as ISBLANK() asks them.
  virtual bool FieldIsBlank(VarType& field) = 0;
  virtual bool OnDbfTable(VarType& field) = 0;
  // The type of a binary field's contents, as BINTYPE() answers it; false
  // for a field that is not binary or keeps no type.
  virtual bool BinaryType(VarType& field, uint16_t& type) = 0;
};

IFieldLayer& GetFieldLayer();
void RegisterFieldLayer(IFieldLayer* layer);  // null restores the default

}  // namespace vorn
