// Key labels and key codes, for the ON KEY table, KEYBOARD, the keyboard
// functions, the output window's wait for a key and the menus: a key label
// ("F2", "CTRL-F5", "ALT+X", "LEFTARROW") to a key stroke pair, a stroke to
// the language's key code and back, the character a stroke types, and the
// text shown beside a menu item for its shortcut. A stroke is 16 bits: a
// virtual-key code or character in the low byte, 0x100 Shift, 0x200 Ctrl,
// 0x400 Alt, 0x800 Caps Lock, 0x3000 a character rather than a key.
#pragma once
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The stroke in the low 16 bits, a second stroke meaning the same key in the
// high 16 bits (0xFFFF for none). A label that names no key raises 323 with
// the label, or answers 0 when lenient.
uint32_t ParseKeyLabel(std::u16string_view label, bool lenient);

// The language's key code of a stroke (F1 28, F2 -1, Ctrl+A 1, Alt+A -435,
// Enter 13, Escape 27 ...); 0 for the stroke 0.
int32_t KeyStrokeToKeyCode(uint32_t stroke);

// The character a stroke types on the keyboard with the stroke's Caps Lock,
// Ctrl and Shift, less 500 with Alt; -32001 for a dead key, -32000 for a key
// that types no character (or two). Without allowNegative a negative answer
// becomes 0.
int32_t VirtualKeyToChar(uint32_t stroke, bool allowNegative);

// The stroke pair that types a key code (the stroke in the low 16 bits, a
// second stroke meaning the same key in the high 16 bits, 0xFFFF for none),
// for feeding keys into the message queue. isWide: a character code is a
// wide character already, not one of the language driver's set. 0 for a
// code that no stroke types.
uint32_t KeyCodeToKeyStroke(int32_t code, bool isWide);

// The text beside a menu item for its shortcut label ('CTRL+X' gives
// "Ctrl+X" in the English resources), at most size - 1 characters. An empty
// label is answered unchanged.
std::u16string ParseShortcutText(std::u16string_view label, size_t size);

// The key that ended the last READ, which READKEY() answers: always 0, as
// this system has no READ.
inline int32_t LastReadExitKey() { return 0; }

// The key code a label names, nothing when it names no key.
std::optional<int32_t> KeyCodeOfLabel(std::u16string_view label);

}  // namespace vorn
