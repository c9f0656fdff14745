/*
 * Packs what the engine tells about a cursor's fields into the interpreter's reference cells, and
 * classifies field types for that work. BuildFieldCells walks the logical and native descriptors
 * side by side: the native one supplies type, offset and width, the logical one rights, subtype
 * and digits. The small classifiers above it decide kind and blob class.
 */
#include "data/engine/field_cells.h"

#include <cstring>
#include <strings.h>

#include "vxe/cantrix_format.h"

namespace vorn::data {

// A result of 0 is meaningful to BuildFieldCells: the kind then comes from the logical type, and
// the width may be worked out from the digits.
uint8_t NativeTypeKind(uint16_t nativeType) {
  // native type | field kind
  static const struct {
    uint16_t native;
    uint8_t kind;
  } kKinds[] = {
      {513, 25}, {514, 21}, {515, 26}, {516, 23}, {517, 24}, {518, 22}, {519, 16},
      {520, 26}, {521, 26}, {523, 29}, {524, 27}, {525, 28}, {526, 29},
  };
  for (const auto& k : kKinds)
    if (k.native == nativeType) return k.kind;
  return 0;
}

bool IsNumericFieldDesc(const vxe::FieldDesc& desc) {
  switch (desc.type) {
    case 5: case 6: case 7: case 8: case 12: case 13:
    case 514: case 518: case 523: case 525: case 526: return true;
    // .db number, money, short, long, autoincrement and BCD
    case 258: case 259: case 261: case 267: case 271: case 273: return true;
    default: return false;
  }
}

namespace {

// The native type decides first, and the subtype is asked only when that says nothing. The class
// must fit three bits, as the caller shifts it: kBlobOle (4) becomes 0x20 in the flags.
uint8_t BlobClassOf(uint16_t nativeType, uint16_t subType) {
  switch (nativeType) {
    case 515: return kBlobText;
    case 521: return kBlobBinary;
    case 520: return kBlobOle;
    default: break;
  }
  switch (subType) {
    case vxe::kSubTypeMemo: return kBlobText;
    case vxe::kSubTypeBinary: return kBlobBinary;
    case vxe::kSubTypeOle: return kBlobOle;
    default: return kBlobNone;
  }
}

}  // namespace

void BuildFieldCells(std::vector<VarType>& cells, const std::vector<vxe::FieldDesc>& descs,
                     const std::vector<vxe::FieldDesc>& nativeDescs, CVXEDataDriver*, uint16_t cursorNumber,
                     bool nativeMode, bool noEditRight, bool readRight, bool tableReadOnly) {
  cells.assign(descs.size(), VarType{});
  for (size_t i = 0; i < descs.size(); ++i) {
    const vxe::FieldDesc& d = descs[i];
    // A field without a native descriptor is described by its logical one throughout.
    const vxe::FieldDesc& n = i < nativeDescs.size() ? nativeDescs[i] : d;
    VarType& cell = cells[i];
    std::memset(&cell, 0, sizeof cell);
    uint8_t kind = NativeTypeKind(n.type);
    if (!kind) kind = static_cast<uint8_t>(nativeMode ? 0 : d.type);
    cell.type = kind;
    uint8_t flags = 0;
    const bool autoIncrement = n.type == vxe::kNativeAutoInc ||
                               (d.type == vxe::kLogicalInt32 && d.subType == vxe::kSubTypeAutoIncrement);
    if (tableReadOnly || noEditRight || d.rights == 1 || autoIncrement) flags |= kFieldReadOnly;
    // The engine's lock information is no value of the table's: listings
    // leave it out and nothing stores into it.
    const bool lockInfo = strcasecmp(d.name.c_str(), vxe::kLockInfoFieldName) == 0;
    if (lockInfo) flags |= kFieldReadOnly;
    if (readRight && d.rights != 2 && !lockInfo) flags |= kFieldVisible;
    flags |= static_cast<uint8_t>(BlobClassOf(n.type, d.subType) << 3);
    const uint8_t decimals = static_cast<uint8_t>(d.units2 > 0 ? d.units2 : 0);
    // The high half is name index -1: cursor 5 gives 0xFFFF0005.
    cell.SetWord(0, uint32_t(cursorNumber) | (0xFFFFu << 16));
    // Flags 0x03, two decimals and position 4 give 0x00040203.
    cell.SetWord(1, uint32_t(flags) | (uint32_t(decimals) << 8) | (uint32_t(i) << 16));
    uint16_t width = n.length;
    // A number whose structure gives its digits lists them with its point
    // and places. A .db BCD number is held as a numeric text whose width
    // already counts them.
    const vxe::CantrixFieldType* own = vxe::CantrixTypeOfNative(n.type);
    const bool numberText = own && own->logicalType == vxe::kLogicalBcd;
    // Eight digits with two places give 8 + 2 + 1 = 11, the one being the point; without places
    // the width stays 8.
    if (!NativeTypeKind(n.type) && d.type >= 5 && d.type <= 7 && d.units1 > 0 && !numberText)
      width = static_cast<uint16_t>(d.units1 + (d.units2 > 0 ? d.units2 + 1 : 0));
    cell.SetWord(2, uint32_t(n.offset) | (uint32_t(width) << 16));
  }
}

}  // namespace vorn::data
