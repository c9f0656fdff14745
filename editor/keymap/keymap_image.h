// The compiled key map (`KeyMapImage`) and a writer that builds one from
// modes, bindings, shortcuts and named macros. The loader (key_macro_engine)
// and the writer share this layout; every word is little-endian.
//
// Header (offsets from the start of the image, 16-bit words):
//   0 total size in bytes        2 format version (2 or 3)   4 number of modes
//   6 offset of the code area    8 size of the code area    10 offset of the name table
//  12 number of names           14 offset of the shortcut table  16 number of shortcuts
//  18 version 3: offset of the named-macro table   20 version 3: their number
//  18 (version 2) or 22 (version 3): the mode table
// Name table: one 16-bit offset per name from the table's start (0 none),
//   then the zero-terminated 8-bit names.
// Mode table: per mode 4 bytes: name index, offset of the mode's first
//   key-table header from the mode table's start.
// Key-table headers of a mode: 4 bytes each: offset of the table's entries
//   from the mode's first header, entry count. The mode's table first, then
//   one header per prefix key in the order its entries name them, depth
//   first; a zero header ends the run.
// Key-table entry: 6 bytes: key code (32-bit), macro offset in the code area
//   (16-bit); a macro whose first byte is 0xFF is a prefix key.
// Shortcut: 10 bytes: name index, key code (32-bit), second value (32-bit).
// Named macro: 4 bytes: name index, code offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn::editor {

inline constexpr int kKeyMapHeaderV2 = 18, kKeyMapHeaderV3 = 22;
inline constexpr uint8_t kPrefixMacro = 0xFF;

// Key code bits.
enum : uint32_t {
  kKeyVirtual = 0x800000,
  kKeyShift = 0x400000,
  kKeyAlt = 0x200000,
  kKeyCtrl = 0x100000,
  kKeyNavigation = 0x080000,
};

// Macro opcodes.
enum MacroOp : uint8_t {
  kMacroNop = 0,
  kMacroCall = 1,   // name index (16)
  kMacroEnd = 2,
  kMacroDrop = 3,
  kMacroPushSmall = 4,  // 4-13 push 0-9
  kMacroPush = 14,      // value (32)
  kMacroPushText = 15,  // zero-terminated text
  kMacroJump = 16,      // offset (16) from the operand's position
  kMacroJumpUnless = 17,
  kMacroJumpIf = 18,
};

// A source description of a map for the writer.
struct KeyMapSource {
  struct Binding {
    std::vector<uint32_t> keys;  // one key, or a prefix key then the key
    std::vector<uint8_t> macro;
  };
  struct Mode {
    std::string name;
    std::vector<Binding> bindings;
  };
  struct Shortcut {
    std::string name;
    uint32_t key = 0, second = 0;
  };
  struct NamedMacro {
    std::string name;
    std::vector<uint8_t> macro;
  };
  uint16_t version = 3;
  std::vector<Mode> modes;
  std::vector<Shortcut> shortcuts;
  std::vector<NamedMacro> macros;
  std::vector<std::string> names;  // command names the macros call, by index
  // The index of a name, added when new.
  uint16_t Name(const std::string& name);
};

// Macro code built call by call: arguments, their count, the call, then
// the drop of count + 1 values.
class MacroBuilder {
 public:
  explicit MacroBuilder(KeyMapSource& map) : map_(map) {}
  MacroBuilder& Call(const std::string& command, std::vector<int32_t> arguments = {});
  MacroBuilder& CallText(const std::string& command, const std::string& text);
  MacroBuilder& Op(uint8_t op) {
    code_.push_back(op);
    return *this;
  }
  // A jump with its 16-bit offset patched later; its operand position.
  size_t Jump(uint8_t op);
  void Land(size_t operand);  // the jump at `operand` lands here
  std::vector<uint8_t> End();

 private:
  void Push(int32_t value);
  KeyMapSource& map_;
  std::vector<uint8_t> code_;
};

std::vector<uint8_t> WriteKeyMap(const KeyMapSource& source);

}  // namespace vorn::editor
