// Compiles the text source of a key map into a `KeyMapImage` (version 3).
// One statement a line ("#" starts a comment):
//   mode NAME                     the bindings that follow belong to it
//   KEY [then KEY] : MACRO        a binding; with "then" the first key is a prefix
//   shortcut COMMAND KEY          a shortcut-table entry (second value 0)
//   macro NAME : MACRO            a named macro
// KEY: modifiers and a key joined by "+": Ctrl, Shift, Alt, then F1-F12,
// Esc, Enter, Tab, Space, Backspace, Insert, Delete, Home, End, PageUp,
// PageDown, Left, Right, Up, Down, Num*, Num-, Num+, Num/, Num., NumSeparator,
// a letter or a digit (a virtual key), or a quoted character such as '0' (the
// typed character). Ctrl with a letter alone is that control character
// (Ctrl+C is character 3).
// MACRO: statements joined by ";": a command call `Name` or `Name(1, "text")`
// (integers and texts), and `if [not] Name { ... } [else { ... }]` over a
// query command that sets the condition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn::editor {

struct KeyMapCompileError {
  int line = 0;
  std::string message;
};

// The image, or an empty one with the error filled.
std::vector<uint8_t> CompileKeyMap(const std::string& source, KeyMapCompileError* error);
// One key in the notation above; false when it cannot be read.
bool ParseKeyName(const std::string& text, uint32_t* key);

}  // namespace vorn::editor
