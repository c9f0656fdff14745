// The opcode information table and the opcode mnemonics, one row per opcode
// of opcode_list.h. Each row carries its number, so the build fails when a row
// is out of step with its position.
#include "engine/interp/opcode_info.h"

#include <iterator>
#include <string>

#include "engine/interp/errors.h"

namespace vorn {
namespace {

struct OpcodeRow {
  uint16_t op;
  OpcodeInfo info;
  const char* name;
};

constexpr OpcodeRow kRows[] = {
#define OPCODE(name, number, advance, length, operands, line) {number, {advance, length, operands, line}, #name},
#include "engine/interp/opcode_list.h"
#undef OPCODE
};

static_assert(std::size(kRows) == kOpcodeCount);

constexpr bool RowsInOpcodeOrder() {
  for (unsigned i = 0; i < std::size(kRows); ++i)
    if (kRows[i].op != i) return false;
  return true;
}
static_assert(RowsInOpcodeOrder(), "a row of opcode_list.h is out of step with its number");

constexpr std::array<OpcodeInfo, kOpcodeCount> InfoColumns() {
  std::array<OpcodeInfo, kOpcodeCount> table{};
  for (unsigned i = 0; i < std::size(kRows); ++i) table[i] = kRows[i].info;
  return table;
}

}  // namespace

constinit const std::array<OpcodeInfo, kOpcodeCount> OpcodeInfoTable = InfoColumns();

const OpcodeInfo& GetOpcodeInfo(unsigned op) {
  if (!IsOpcode(op)) RaiseNotAvailable(op);
  return OpcodeInfoTable[op];
}

namespace {
// Bit k set: word k is an operand that the flags name.
unsigned OperandWordMask(unsigned op, const OpcodeInfo& info) {
  unsigned mask = 0;
  if (info.HasName()) mask |= 1u << 1;
  if (info.HasTwoNames()) mask |= 1u << 2;
  if (info.HasLiteral()) mask |= 1u << info.LiteralWord();
  if (info.HasCodePosition()) mask |= 1u << info.CodePositionWord();
  if (info.HasFarPosition()) mask |= (1u << 1) | (1u << FarBlockIndexWord(op));
  return mask;
}
}  // namespace

const char* OpcodeName(unsigned op) { return IsOpcode(op) ? kRows[op].name : "?"; }

unsigned FarBlockIndexWord(unsigned op) {
  if (!IsOpcode(op) || !OpcodeInfoTable[op].HasFarPosition()) return 0;
  return op == OP_SWITCH_CODE_BLOCK ? 1 : 2;
}

unsigned LineNumberWord(unsigned op) {
  if (!IsOpcode(op)) return 0;
  const OpcodeInfo& info = OpcodeInfoTable[op];
  const unsigned last = info.OperandWordCount();
  if (!info.HasLineMarker() || last == 0) return 0;
  return (OperandWordMask(op, info) >> last) & 1u ? 0 : last;
}

}  // namespace vorn
