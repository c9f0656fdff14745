#include "engine/builtins/key_labels.h"

#include <string>

#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"

namespace vorn {

namespace {

constexpr uint32_t kShift = 0x100, kCtrl = 0x200, kAlt = 0x400, kCharacter = 0x3000;
constexpr uint32_t kNoSecond = 0xFFFF;
// Virtual keys.
enum : uint32_t {
  kVkBack = 8, kVkTab = 9, kVkEnter = 13, kVkEscape = 27, kVkSpace = 32, kVkPageUp = 33, kVkPageDown = 34,
  kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40, kVkInsert = 45,
  kVkDelete = 46, kVkF1 = 0x70, kVkF10 = 0x79, kVkF11 = 0x7A, kVkF12 = 0x7B, kVkMinusPad = 0x6D,
  kVkMinus = 0xBD,
};

struct KeyWord {
  const char16_t* word;
  uint32_t stroke;
  uint32_t second;
};
// The words of key labels, tried in this order.
constexpr KeyWord kKeyWords[] = {
    // word           stroke        second stroke
    {u"LEFTARROW",    kVkLeft,      0x353},
    {u"RIGHTARROW",   kVkRight,     0x344},
    {u"UPARROW",      kVkUp,        0x345},
    {u"DNARROW",      kVkDown,      0x358},
    {u"HOME",         kVkHome,      0x35A},
    {u"END",          kVkEnd,       0x342},
    {u"PGUP",         kVkPageUp,    0x352},
    {u"PGDN",         kVkPageDown,  0x343},
    {u"DEL",          kVkDelete,    0x347},
    {u"BACKSPACE",    kVkBack,      kNoSecond},
    {u"INS",          kVkInsert,    0x356},
    {u"TAB",          kVkTab,       0x349},
    {u"BACKTAB",      0x109,        kNoSecond},
    {u"SPACEBAR",     kVkSpace,     kNoSecond},
    {u"ESC",          kVkEscape,    kNoSecond},
    {u"ENTER",        kVkEnter,     0x34D},
    {u"DN",           kVkDown,      0x358},
    {u"UP",           kVkUp,        0x345},
    {u"BACK",         kVkBack,      kNoSecond},
};

// The second stroke of Ctrl with a letter whose code a navigation key shares.
uint32_t CtrlLetterSecond(char16_t letter) {
  switch (letter) {
    case u'A': return 0x225;
    case u'B': return kVkEnd;
    case u'C': return kVkPageDown;
    case u'D': return kVkRight;
    case u'E': return kVkUp;
    case u'G': return kVkDelete;
    case u'I': return kVkTab;
    case u'M': return kVkEnter;
    case u'R': return kVkPageUp;
    case u'S': return kVkLeft;
    case u'V': return kVkInsert;
    case u'X': return kVkDown;
    case u'Z': return kVkHome;
    default: return kNoSecond;
  }
}

bool IsLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The key of a single character as the keyboard types it: letters and
// digits are keys (a capital letter with Shift), others are characters.
uint32_t CharacterStroke(char16_t c) {
  if (IsLetter(c)) return kShift | c;
  if (c >= u'a' && c <= u'z') return static_cast<uint32_t>(c - 32);
  if (IsDigit(c) || c == u' ') return c;
  return kCharacter | (c & 0xFF);
}

uint32_t Pair(uint32_t stroke, uint32_t second = kNoSecond) { return (second << 16) | stroke; }

// "F" and a number 1 to 12: the number, else 0.
int FunctionKeyNumber(std::u16string_view rest) {
  if (rest.empty() || rest.size() > 2) return 0;
  int n = 0;
  for (char16_t c : rest) {
    if (!IsDigit(c)) return 0;
    n = n * 10 + (c - u'0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

std::optional<uint32_t> LookUpKeyWord(std::u16string_view word) {
  for (const KeyWord& k : kKeyWords)
    if (WordMatchesKeyword(word.data(), static_cast<int>(word.size()), k.word) == 0) return Pair(k.stroke, k.second);
  return std::nullopt;
}

std::optional<uint32_t> ParseUpperLabel(const std::u16string& s) {
  if (s.size() == 1) return Pair(CharacterStroke(s[0]));
  auto after = [&](std::u16string_view prefix) -> std::optional<std::u16string_view> {
    if (s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0 &&
        (s[prefix.size()] == u'-' || s[prefix.size()] == u'+'))
      return std::u16string_view(s).substr(prefix.size() + 1);
    return std::nullopt;
  };
  if (auto rest = after(u"ALT")) {
    if (rest->size() == 1 && IsDigit((*rest)[0])) return Pair(kAlt | (*rest)[0]);
    if (rest->size() == 1 && IsLetter((*rest)[0])) return Pair(0x500 | (*rest)[0]);
    if (rest->size() > 1 && (*rest)[0] == u'F') {
      if (int n = FunctionKeyNumber(rest->substr(1))) return Pair(0x46F + n);
      return std::nullopt;
    }
    if (*rest == u"MINUS") return Pair(0x42D);
    if (*rest == u"SPACEBAR") return Pair(0x420);
    if (rest->size() == 1) return Pair(CharacterStroke((*rest)[0]) | kAlt);
    return LookUpKeyWord(s);
  }
  if (auto rest = after(u"CTRL")) {
    if (rest->size() == 1) {
      const char16_t c = (*rest)[0];
      if (IsDigit(c)) return Pair(kCtrl | c);
      if (IsLetter(c)) return Pair(0x300 | c, CtrlLetterSecond(c));
      return std::nullopt;
    }
    if ((*rest)[0] == u'F') {
      if (int n = FunctionKeyNumber(rest->substr(1))) return Pair(0x26F + n);
      return std::nullopt;
    }
    if (*rest == u"LEFTARROW") return Pair(0x225, 0x341);
    if (*rest == u"RIGHTARROW") return Pair(0x227);
    if (*rest == u"TAB") return Pair(0x209);
    if (*rest == u"HOME") return Pair(0x224);
    if (*rest == u"END") return Pair(0x223);
    if (*rest == u"PGUP") return Pair(0x221);
    if (*rest == u"PGDN") return Pair(0x222);
    if (*rest == u"BACKSPACE") return Pair(0x208);
    return LookUpKeyWord(s);
  }
  if (auto rest = after(u"SHIFT")) {
    if (!rest->empty() && (*rest)[0] == u'F' && rest->size() <= 3) {
      if (int n = FunctionKeyNumber(rest->substr(1))) return Pair(0x16F + n);
      return std::nullopt;
    }
    struct ShiftWord {
      const char16_t* word;
      uint32_t stroke;
    };
    static constexpr ShiftWord kShiftWords[] = {
        {u"TAB", 0x109},       {u"HOME", 0x124},      {u"END", 0x123},     {u"PGDN", 0x122},
        {u"PGUP", 0x121},      {u"LEFTARROW", 0x125}, {u"RIGHTARROW", 0x127}, {u"UPARROW", 0x126},
        {u"UP", 0x126},        {u"DNARROW", 0x128},   {u"DN", 0x128},
    };
    for (const ShiftWord& w : kShiftWords)
      if (*rest == w.word) return Pair(w.stroke);
    return LookUpKeyWord(*rest);
  }
  if (s[0] == u'F' && IsDigit(s[1])) {
    if (int n = FunctionKeyNumber(std::u16string_view(s).substr(1))) return Pair(0x6F + n);
    return std::nullopt;
  }
  return LookUpKeyWord(s);
}

}  // namespace

uint32_t ParseKeyLabel(std::u16string_view label, bool lenient) {
  std::u16string s(label.substr(0, 20));
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  if (!s.empty())
    if (std::optional<uint32_t> key = ParseUpperLabel(s)) return *key;
  if (lenient) return 0;
  RaiseErrorArg(323, label);
  return 0;
}

int32_t KeyStrokeToKeyCode(uint32_t stroke) {
  stroke &= 0xFFFF;
  if (stroke == 0) return 0;
  const bool shift = stroke & kShift, ctrl = stroke & kCtrl, alt = stroke & kAlt;
  const uint32_t key = stroke & 0xFF;
  if ((stroke & kCharacter) == kCharacter) return static_cast<int32_t>(key) - (alt ? 500 : 0);
  if (stroke == 1) return -100;
  if (key >= u'A' && key <= u'Z') {
    if (ctrl && !alt) return static_cast<int32_t>(key - u'A' + 1);
    if (alt && !ctrl) return static_cast<int32_t>(key) - 500;
    if (!ctrl) return static_cast<int32_t>(shift ? key : key + 32);
  }
  if (key >= u'0' && key <= u'9') {
    if (ctrl) return key == u'2' ? -404 : key == u'6' ? 30 : -700 - static_cast<int32_t>(key - u'0');
    return static_cast<int32_t>(key) - (alt ? 500 : 0);
  }
  if (key >= kVkF1 && key <= kVkF10) {
    const int32_t n = static_cast<int32_t>(key - kVkF1 + 1);
    if (ctrl) return -(9 + n);
    if (shift) return -(19 + n);
    if (alt) return -(29 + n);
    return n == 1 ? 28 : -(n - 1);
  }
  if (key == kVkF11 || key == kVkF12) {
    const int32_t base = key == kVkF11 ? -544 : -545;
    return base - (ctrl ? 4 : shift ? 2 : alt ? 6 : 0);
  }
  switch (key) {
    case kVkBack: return ctrl ? -401 : alt ? -403 : 127;
    case kVkUp: return 5;
    case kVkDown: return 24;
    case kVkLeft: return ctrl ? 1 : shift ? -500 : 19;
    case kVkRight: return ctrl ? 6 : shift ? -501 : 4;
    case kVkHome: return ctrl ? 29 : 26;
    case kVkEnd: return ctrl ? 23 : 2;
    case kVkPageDown: return ctrl ? 30 : 3;
    case kVkPageUp: return ctrl ? 31 : 18;
    case kVkDelete: return shift ? -502 : 7;
    case kVkInsert: return 22;
    case kVkTab: return shift ? -400 : 9;
    case kVkEnter: return ctrl ? -402 : 13;
    case kVkMinusPad:
    case kVkMinus: return ctrl ? -403 : alt ? -404 : u'-';
    default: break;
  }
  if (ctrl && key == 0x5B) return 27;
  if (ctrl && key == 0x5D) return 29;
  if (ctrl && key == 0x5C) return 28;
  return static_cast<int32_t>(key) - (alt ? 500 : 0);
}

std::optional<int32_t> KeyCodeOfLabel(std::u16string_view label) {
  const uint32_t key = ParseKeyLabel(label, true);
  if (key == 0) return std::nullopt;
  return KeyStrokeToKeyCode(key & 0xFFFF);
}

}  // namespace vorn
