// The byte layouts of an object kept in an OLE field, read and written
// byte for byte. Which layout a field has follows its table: a DBF table's
// (layout A) or a .db table's (layout B); other tables keep no object.
// All numbers are little-endian.
//
// Layout A (DBF tables):
//   0   u16  signature 0x1C15 (7189)
//   2   u16  header size: 20 + name size + class size
//   4   u32  object type: 1 to 3 (REPLACE OLE writes 2 embedded, 1 linked;
//            3 is a link too)
//   8   u16  name size (with its zero), 9 for "TazraObj"
//  10   u16  class size (with its zero): the object's short type name
//  12   u16  name offset, 20
//  14   u16  class offset, 20 + name size
//  16   u16  two words kept as stored (the object's picture size where
//  18   u16  its server gave one; 0 for the objects made here)
//  20        the name, then the class name, each with its zero
//  header size  the object's bytes, up to the trailer
//  end - 4  u32  trailer: 0xFE05AD00 with a check value in its low bits
//
// Layout B (.db tables):
//   0   u16  1
//   2   u16  512
//   4   u32  length of everything after these 8 bytes
//   8        a 242-byte block (u16 1, then zeros; some writers put
//            "TazraWin", "TazraDoc" and "TazraObj" at block offsets 2, 82
//            and 162): kept as stored
// 250        the object's bytes
//
// The object's bytes are never interpreted: they come back as they were
// read. A field whose sizes do not add up to its length is damaged (279);
// a layout B field of another version (a second word other than 512) is 280.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::data {

enum class OleLayout : uint8_t { None, Tazra, Cantrix };

struct OleFieldObject {
  // Layout A: the object type, the name and class name as stored (each with
  // its zero), the two words at 16 and 18, the trailer.
  uint32_t objectType = 2;
  std::string nameBytes{"TazraObj", 9};
  std::string classBytes;
  uint16_t extentWords[2] = {0, 0};
  uint32_t trailer = 0xFE05AD00u;
  // Layout B: the block after the header.
  std::string block;
  // The object's bytes.
  std::string data;

  // The short type name: the class name up to its zero (layout A only).
  std::string TypeName() const;
  bool Linked() const { return objectType == 1 || objectType == 3; }
};

// What a field holds: 0 with the object, or with none for an empty field
// and for contents no object is read from (layout A with another signature
// or object type, any field of layout None); else the run-time error
// number (279 damaged, 280 another version) and no object.
int ReadOleFieldObject(std::string_view bytes, OleLayout layout, std::optional<OleFieldObject>& object);
// The field's bytes of the object; empty for layout None.
std::string WriteOleFieldObject(const OleFieldObject& object, OleLayout layout);

}  // namespace vorn::data
