#include "engine/interp/literals.h"

#include <cstring>

#include "engine/interp/frames.h"

namespace vorn {

namespace {
uint32_t Word(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
}  // namespace

const char16_t* LiteralText(const uint8_t* cell) {
  uint32_t length = Word(cell + 4);
  return reinterpret_cast<const char16_t*>(cell - (2 * size_t(length) + 2));
}

void ReadLiteral(const uint8_t* cell, CVar& out) {
  StoredCell stored;
  std::memcpy(stored.bytes, cell, sizeof stored.bytes);
  uint8_t flags = out.flags, sysvar = out.sysvar;
  LoadCellWords(stored, out);
  out.flags = static_cast<uint8_t>((flags & ~kOwnBits));
  out.sysvar = sysvar;
  switch (out.type) {
    case kTypeString:
    case kTypeNullString:
      out.PutPtr(0, LiteralText(cell));
      out.flags |= kOwnBorrowedText;
      break;
    case kTypeNull:
      out.PutPtr(0, SharedEmptyText());
      out.w[1] = 0;
      out.flags |= kOwnBorrowedText;
      break;
    default:
      break;
  }
}

void ReadRunningLiteral(uint16_t offset, CVar& out) { ReadLiteral(LiteralCellAt(Interp().endOfCode, offset), out); }

void WriteLiteralCell(uint8_t* at, const VarType& value) {
  StoredCell stored;
  VarType copy = value;
  if (copy.type == kTypeString || copy.type == kTypeNullString || copy.type == kTypeNull) {
    copy.w[0] = 0;  // the text lies below the cell; no pointer is stored
    copy.flags = static_cast<uint8_t>((copy.flags & ~kOwnBits) | kOwnBorrowed);
  }
  StoreCellWords(copy, stored);
  std::memcpy(at, stored.bytes, sizeof stored.bytes);
}

}  // namespace vorn
