#include "engine/builtins/function_keys.h"

#include <array>

#include "engine/builtins/set_commands.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"

namespace vorn {

namespace {

// The start-up texts of F1 to F9 (F10 has none).
constexpr const char16_t* kDefaultTexts[9] = {
    u"help;", u"", u"list;", u"dir;", u"display structure;", u"display status;", u"display memory;", u"display;",
    u"append;"};

std::array<std::optional<std::u16string>, kFunctionKeySlots>& Slots() {
  static std::array<std::optional<std::u16string>, kFunctionKeySlots> slots = [] {
    std::array<std::optional<std::u16string>, kFunctionKeySlots> s;
    for (int i = 0; i < 9; ++i) s[static_cast<size_t>(i)] = kDefaultTexts[i];
    return s;
  }();
  return slots;
}

// n from 1 to 10 after a key prefix; 0 when the rest is no such number.
int KeyNumber(std::u16string_view rest) {
  if (rest.empty() || rest.size() > 2) return 0;
  int n = 0;
  for (char16_t c : rest) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + (c - u'0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

int SlotOfText(std::u16string_view given) {
  const std::u16string text = AsciiUpperText(given);
  std::u16string_view t = text;
  if (!t.empty() && t[0] == u'F') {
    const int n = KeyNumber(t.substr(1));
    return n ? n - 1 : -1;
  }
  for (auto [prefix, base] : {std::pair{u"CTRL", 9}, std::pair{u"SHIFT", 19}}) {
    const std::u16string_view p = prefix;
    if (t.size() > p.size() + 2 && t.substr(0, p.size()) == p && (t[p.size()] == u'-' || t[p.size()] == u'+') &&
        t[p.size() + 1] == u'F') {
      const int n = KeyNumber(t.substr(p.size() + 2));
      return n ? n + base : -1;
    }
  }
  return -1;
}

// 369 line: the key value below, the text on top.
void SetFunctionHandler() {
  std::u16string text;
  const bool ok = PopSettingText(text);
  if (!HasSettingOperand()) return EndSetCommand();
  const int slot = ParseFunctionKeyName(*Regs.sp);
  VmDrop();
  if (ok && slot >= 0) SetFunctionKeyText(slot, text);
  EndSetCommand();
}

// 414 line: the key value; CTRL and SHIFT keys become empty, F1 to F9 get
// their start-up texts back, F10 stays as it is.
void ResetFunctionHandler() {
  if (!HasSettingOperand()) return EndSetCommand();
  const int slot = ParseFunctionKeyName(*Regs.sp);
  VmDrop();
  if (slot >= 10)
    ClearFunctionKeyText(slot);
  else if (slot >= 0 && slot < 9)
    SetFunctionKeyText(slot, kDefaultTexts[slot]);
  EndSetCommand();
}

}  // namespace

int ParseFunctionKeyName(const VarType& value) {
  int slot = -1;
  if (value.Is(kFlagNumeric)) {
    const double n = ValueToDouble(value);
    slot = n >= 1 && n <= kFunctionKeySlots ? static_cast<int>(n) - 1 : -1;
  } else if (value.Is(kFlagCharacter)) {
    VarType copy = value;
    slot = SlotOfText(std::u16string_view(ValueStringPtr(copy), ValueCharLength(copy)));
  }
  if (slot < 0 || slot >= kFunctionKeySlots) {
    RaiseError(192);
    return -1;
  }
  return slot;
}

void SetFunctionKeyText(int slot, std::u16string_view text) {
  if (slot >= 0 && slot < kFunctionKeySlots) Slots()[static_cast<size_t>(slot)] = std::u16string(text);
}

void ClearFunctionKeyText(int slot) {
  if (slot >= 0 && slot < kFunctionKeySlots) Slots()[static_cast<size_t>(slot)].reset();
}

const std::optional<std::u16string>& FunctionKeyText(int slot) {
  static const std::optional<std::u16string> none;
  if (slot < 0 || slot >= kFunctionKeySlots) return none;
  return Slots()[static_cast<size_t>(slot)];
}

std::u16string FunctionKeyName(int slot) {
  const int n = slot % 10 + 1;
  std::u16string name = slot < 10 ? u"F" : slot < 20 ? u"CTRL-F" : u"SHIFT-F";
  if (n == 10) name += u"10";
  else name += static_cast<char16_t>(u'0' + n);
  return name;
}

void SetDefaultFunctionKeys() {
  for (int i = 0; i < 9; ++i) SetFunctionKeyText(i, kDefaultTexts[i]);
}

void RegisterFunctionKeyHandlers() {
  RegisterOpcodeHandler(OP_SET_FUNCTION_TO, SetFunctionHandler);
  RegisterOpcodeHandler(OP_SET_FUNCTION_TO_NONE, ResetFunctionHandler);
}

}  // namespace vorn
