// Field reference cells: the value cell (kinds 1-31) by which the
// interpreter, filters and field access name a table field. In the 20-byte
// stored form:
//   offset 0  i16  driver handle (the cursor number)
//   offset 2  i16  name-table index (-1 until field names are published)
//   offset 4  u8   flags: bit 0 read-only, bit 1 visible, bit 2 null,
//                  bits 3-5 blob class (1 text memo, 2 binary, 4 OLE)
//   offset 5  u8   decimals
//   offset 6  u16  field position (0-based)
//   offset 8  u16  offset in the record buffer
//   offset 10 u16  width
//   offset 16 u8   kind (the cell's type code)
// In memory 32-bit word k of that form is the cell's word k. Built once per
// cursor open by BuildFieldCells.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/interp/value.h"
#include "vxe/types.h"

namespace vorn::data {

class CVXEDataDriver;

enum FieldCellFlag : uint8_t { kFieldReadOnly = 0x01, kFieldVisible = 0x02, kFieldNull = 0x04 };
enum BlobClass : uint8_t { kBlobNone = 0, kBlobText = 1, kBlobBinary = 2, kBlobOle = 4 };

// The field kind of a native Tazra type (0 for any other type).
uint8_t NativeTypeKind(uint16_t nativeType);
// True for descriptors of number fields (logical types 5-8, 12, 13; Tazra N, F, I, O, +;
// .db N, $, S, I, + and #).
bool IsNumericFieldDesc(const vxe::FieldDesc& desc);

struct FieldCell {
  static int16_t Driver(const VarType& c) { return static_cast<int16_t>(c.Word(0) & 0xFFFF); }
  static int16_t NameIndex(const VarType& c) { return static_cast<int16_t>(c.Word(0) >> 16); }
  static uint8_t Flags(const VarType& c) { return static_cast<uint8_t>(c.Word(1) & 0xFF); }
  static uint8_t BlobKind(const VarType& c) { return static_cast<uint8_t>((Flags(c) >> 3) & 7); }
  static uint8_t Decimals(const VarType& c) { return static_cast<uint8_t>((c.Word(1) >> 8) & 0xFF); }
  static uint16_t Position(const VarType& c) { return static_cast<uint16_t>(c.Word(1) >> 16); }
  static uint16_t Offset(const VarType& c) { return static_cast<uint16_t>(c.Word(2) & 0xFFFF); }
  static uint16_t Width(const VarType& c) { return static_cast<uint16_t>(c.Word(2) >> 16); }
  static void SetOffset(VarType& c, uint16_t v) { c.SetWord(2, (c.Word(2) & 0xFFFF0000u) | v); }
  static void SetWidth(VarType& c, uint16_t v) { c.SetWord(2, (c.Word(2) & 0xFFFFu) | (uint32_t(v) << 16)); }
};

// One cell per field from the descriptors in the cursor's mode and in native
// mode: kind, cursor number, position, read-only and blob flags, decimals,
// offset and width.
void BuildFieldCells(std::vector<VarType>& cells, const std::vector<vxe::FieldDesc>& descs,
                     const std::vector<vxe::FieldDesc>& nativeDescs, CVXEDataDriver* driver, uint16_t cursorNumber,
                     bool nativeMode, bool noEditRight, bool readRight, bool tableReadOnly);

}  // namespace vorn::data
