// The field properties of a level-7 table: its validity checks (required,
// minimum, maximum, default of a field; table constraints) and its custom
// field attributes (name and value pairs, the "XBFLDATTRIB" option of a
// create), stored in the header after the field descriptors. Read and
// written by the table create, the restructure and the cursor's readers.
//
// Structure (offsets from its start, little-endian):
//   0  2  standard properties n        2  2  their descriptors' start (16)
//   4  2  custom properties m          6  2  their descriptors' start
//   8  2  referential-integrity ones  10  2  their start
//   12 2  the data's start            14  2  the structure's size with its data
//   standard descriptor (15 bytes): 0 2 generation, 2 2 field (1-based, 0 a
//     table constraint), 4 1 kind (1 required, 2 minimum, 3 maximum,
//     4 default, 6 constraint), 5 1 field type code, 6 1 2 (0 for a
//     constraint), 7 4 reserved, 11 2 data offset (0 for required), 13 2
//     data length
//   custom descriptor (14 bytes): 0 2 generation, 2 2 field, 4 1 type code,
//     5 1 reserved, 6 2 name offset, 8 2 name length, 10 2 data offset,
//     12 2 data length
//   referential-integrity descriptor (168 bytes, one per rule the table
//     keeps, kind 0 its own, kind 1 one of another table that refers to it):
//     0 1 kind, 1 1 flags (bit 0 a new key goes on to the referring records,
//     bit 1 a delete takes them with it), 2 2 this table's key tag and 4 2
//     the other table's (1-based in the production index, 0 none), 6 2
//     linked field count n (1 to 16), 8 32 rule name and 40 64 the other
//     table's file name (upper case, no folder), both NUL-padded, 104 32
//     this table's fields and 136 32 the other's (n 1-based numbers, pair
//     by pair, the rest 0)
//   then the data: values as the field stores them, names, texts.
// Field type codes: C 1, N 2, M 3, L 4, D 5, F 6, G 8, B 9, I 11, @ 12,
// O 13, + 14.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::vxe {

struct DbfField;

enum FieldPropertyKind : uint8_t {
  kPropertyRequired = 1, kPropertyMinimum = 2, kPropertyMaximum = 3, kPropertyDefault = 4, kPropertyConstraint = 6,
};

struct StandardProperty {
  uint16_t field = 0;  // 1-based; 0 a table constraint
  uint8_t kind = kPropertyRequired;
  std::string data;    // the value as the field stores it, or the constraint's text
};

struct CustomProperty {
  uint16_t field = 0;
  uint8_t type = 1;    // the value's type code (1 text)
  std::string name, data;
};

struct FieldProperties {
  std::vector<StandardProperty> standard;
  std::vector<CustomProperty> custom;
  std::vector<uint8_t> integrity;  // referential-integrity descriptors, kept as read
  uint16_t integrityCount = 0;
  bool Empty() const { return standard.empty() && custom.empty() && integrity.empty(); }
};

// The rules of a table's referential-integrity descriptors; kHeaderCorrupt
// for descriptors of another layout (kept as read, never changed).
Result DecodeIntegrityDescriptors(const FieldProperties& properties, std::vector<IntegrityRule>& rules);
// kInvalidParameter for a rule whose names or fields do not fit.
Result EncodeIntegrityDescriptors(const std::vector<IntegrityRule>& rules, FieldProperties& properties);

std::vector<uint8_t> EncodeFieldProperties(const FieldProperties& properties, const std::vector<DbfField>& fields);
// The bytes the structure at the start of `bytes` claims, its data included
// (0 when there is none: fewer bytes than its head, or no properties).
size_t FieldPropertiesSize(const std::vector<uint8_t>& bytes);
// kHeaderCorrupt for a structure whose counts or offsets leave its bytes.
Result DecodeFieldProperties(const std::vector<uint8_t>& bytes, FieldProperties& properties);

// Validity checks (fields by number, 0 a table constraint; values in the
// field's stored form, cut or padded to its width) as standard properties;
// kInvalidParameter for a field the table lacks.
Result CheckProperties(const std::vector<FieldCheck>& checks, const std::vector<DbfField>& fields,
                       std::vector<StandardProperty>& out);

// "NAME:a=1;b=2;AGE:c=3" (a ":" or ";" inside a value written "\:" or "\;") as custom
// text properties of the named fields; kInvalidParameter for a part that
// names no field or has no "=".
Result ParseFieldAttributeText(const std::string& text, const std::vector<DbfField>& fields,
                               std::vector<CustomProperty>& out);

}  // namespace vorn::vxe
