// The function-key texts: 30 slots, each a text typed into the keyboard
// buffer when its key is pressed (slots 0-9 F1-F10, 10-19 CTRL-F1 to
// CTRL-F10, 20-29 SHIFT-F1 to SHIFT-F10), or nothing. SET FUNCTION writes
// them (its handlers register with the SET value handlers); SET("Fn"),
// DISPLAY STATUS and the keyboard of the application frame read them.
#pragma once
#include <optional>
#include <string>

#include "engine/interp/value.h"

namespace vorn {

constexpr int kFunctionKeySlots = 30;

// The slot a key value names: a number n is slot n - 1; a text "Fn",
// "CTRL-Fn" / "CTRL+Fn" or "SHIFT-Fn" / "SHIFT+Fn" (any case, n 1 to 10).
// Raises 192 for anything else; answers -1 when the error returned.
int ParseFunctionKeyName(const VarType& value);
void SetFunctionKeyText(int slot, std::u16string_view text);
void ClearFunctionKeyText(int slot);
// The slot's text; nothing when the slot is empty.
const std::optional<std::u16string>& FunctionKeyText(int slot);
// The key's name as DISPLAY STATUS shows it: "F1", "CTRL-F1", "SHIFT-F1".
std::u16string FunctionKeyName(int slot);
// F1 to F9 get their start-up texts.
void SetDefaultFunctionKeys();

void RegisterFunctionKeyHandlers();

}  // namespace vorn
