// Language values as engine field and key buffers: the buffer form of a
// value cell for each engine field type, the byte orders that make numbers
// compare as raw bytes in keys, the memo/binary descriptor test, the display
// names of engine field types, and the local-database test of a handle.
// Used by index searches, ranges, relation keys and field writes.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/engine_text.h"

namespace vorn {
struct VarType;
}

namespace vorn::data {

// Engine field types of key buffers (Tazra codes and two pure key codes).
enum EngineKeyType : uint16_t {
  kKeyCharacter = 0x201, kKeyLong = 0x20B, kKeyTimeStamp = 0x20C, kKeyDouble = 0x20D,
  kKeyAutoIncrement = 0x20E, kKeyNumber = 0x210, kKeyBcd = 0x211,
};
constexpr double kBlankDateKey = 1.0e100;
// The key-buffer type of ValueToEngineField for an index's key type (vxe/index.h).
uint16_t KeyBufferTypeOfIndexKey(uint16_t keyType);

// Writes `value` for a field or key of `fieldType`. `length` is the width
// on entry and the bytes written on return; the buffer holds width + 1 bytes.
// Raises 163 for a value the type cannot take (395 for a field reference).
int ValueToEngineField(const VarType& value, uint8_t* buffer, bool pad, uint16_t& length, uint16_t fieldType,
                       const EngineLocale* locale);

bool IsBlobFieldDesc(const vxe::FieldDesc* desc);
// Whether EngineFieldTypeName has a name of its own for the descriptor's
// type (the local formats' types); for any other it gives the field's name.
bool HasEngineFieldTypeName(const vxe::FieldDesc& desc);
// The display name of a descriptor's combined type (the letter and a period
// first when asked on double-byte systems).
std::u16string EngineFieldTypeName(const vxe::FieldDesc& desc, bool withLetter);
// The DBF field type (native, 0x2xx) of such a name, any case; 0 for none.
uint16_t DbfNativeTypeOfName(std::u16string_view name);
// 1 when the handle's driver type reads "STANDARD" (or cannot be read).
int IsStandardDatabase(DatabaseHandle db);

}  // namespace vorn::data
