// Key labels and key codes, the least the ON KEY table, KEYBOARD and the
// keyboard functions need: a key label ("F2", "CTRL-F5", "ALT+X",
// "LEFTARROW") to a key stroke pair, and the language's key codes of the
// labels KEYBOARD's braces name ("{ENTER}", "{CTRL-L}"). A stroke is 16 bits:
// a virtual-key code or character in the low byte, 0x100 Shift, 0x200 Ctrl,
// 0x400 Alt, 0x3000 a character rather than a key.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

// The stroke in the low 16 bits, a second stroke meaning the same key in the
// high 16 bits (0xFFFF for none). A label that names no key raises 323 with
// the label, or answers 0 when lenient.
uint32_t ParseKeyLabel(std::u16string_view label, bool lenient);

// The language's key code of a stroke (F1 28, F2 -1, Ctrl+A 1, Alt+A -435,
// Enter 13, Escape 27 ...); 0 for the stroke 0.
int32_t KeyStrokeToKeyCode(uint32_t stroke);

// The key code a label names, nothing when it names no key.
std::optional<int32_t> KeyCodeOfLabel(std::u16string_view label);

}  // namespace vorn
