// The layout of every kernel command: name, flag byte (bit 0 changes the
// text, bits 4-7 the undo class) and operand fields, one row per opcode. The
// length and operand-offset tables the interpreter steps with are derived
// from it; pointer operands are pointer-wide in this build.
#pragma once

#include <cstdint>
#include <cstring>

namespace vorn::editor {

inline constexpr int kOpcodeCount = 136;
inline constexpr uint8_t kOpInsertInlineText = 46;

// Undo classes (flag bits 4-7).
enum UndoClass : uint8_t { kClassAny = 0, kClassNone = 1, kClassInsert = 2, kClassDelete = 3, kClassCursor = 4 };
inline constexpr uint8_t kFlagChangesText = 0x01;

// Operand kinds, one letter each in a row's operand string:
//   b 8-bit   w 16-bit   d 32-bit   p pointer   k KernelPosition (16 + 32)
//   t zero-terminated 16-bit text inline (opcode 46 only)
struct CommandLayout {
  const char* name;
  uint8_t flags;
  const char* operands;
};

extern const CommandLayout kCommandLayouts[kOpcodeCount];

// Length of an opcode's fixed part with pointers of the given width.
int FixedCommandLength(int opcode, int pointerSize);
// Length of the command at `at` (inline text of opcode 46 included); the
// opcode must be valid.
int CommandLength(const uint8_t* at);
// Byte offset of operand i of an opcode in this build.
int OperandOffset(int opcode, int operand);
inline uint8_t CommandFlags(int opcode) { return kCommandLayouts[opcode].flags; }
// The opcode of a name, or -1.
int OpcodeByName(const char* name);

// A command's bytes with its operands read and written at their offsets.
struct Command {
  uint8_t* at;
  uint8_t Opcode() const { return at[0]; }
  void SetResult(uint8_t value) const { at[1] = value; }
  template <typename T>
  T Get(int operand) const {
    T v;
    std::memcpy(&v, at + OperandOffset(at[0], operand), sizeof v);
    return v;
  }
  template <typename T>
  T* Pointer(int operand) const {
    return static_cast<T*>(Get<void*>(operand));
  }
};

}  // namespace vorn::editor
