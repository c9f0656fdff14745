#include "engine/builtins/key_labels.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/compiler/token_table.h"
#include "engine/interp/errors.h"
#include "host/os/input.h"
#include "platform/char_services.h"
#include "platform/uni_windows.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr uint32_t kShift = 0x100, kCtrl = 0x200, kAlt = 0x400, kCapsLock = 0x800, kCharacter = 0x3000;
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
// The words of key labels, tried in this order; a word's menu text is
// string kFirstKeyWordText + its row.
constexpr unsigned kFirstKeyWordText = 32811;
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

// The row of the key-word table a word matches (a word of four or more
// characters may abbreviate its entry), or -1.
int KeyWordRow(std::u16string_view word) {
  for (size_t i = 0; i < std::size(kKeyWords); ++i)
    if (WordMatchesKeyword(word.data(), static_cast<int>(word.size()), kKeyWords[i].word) == 0)
      return static_cast<int>(i);
  return -1;
}

std::optional<uint32_t> LookUpKeyWord(std::u16string_view word) {
  const int row = KeyWordRow(word);
  if (row < 0) return std::nullopt;
  return Pair(kKeyWords[row].stroke, kKeyWords[row].second);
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

int32_t VirtualKeyToChar(uint32_t stroke, bool allowNegative) {
  BYTE state[256] = {};
  GetKeyboardState(state);
  auto hold = [&](int key, bool down) { state[key] = down ? (state[key] | 0x80) : (state[key] & 0x7F); };
  state[VK_CAPITAL] = (stroke & kCapsLock) ? (state[VK_CAPITAL] | 1) : (state[VK_CAPITAL] & ~1);
  hold(VK_CONTROL, stroke & kCtrl);
  hold(VK_SHIFT, stroke & kShift);
  const UINT key = stroke & 0xFF;
  WCHAR typed[4] = {};
  const int count = ToUnicode(key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC), state, typed, 4, 0);
  int32_t value = count < 0 ? -32001 : -32000;
  if (count == 1) value = static_cast<int32_t>(LocaleTranslateChar(typed[0])) - ((stroke & kAlt) ? 500 : 0);
  return allowNegative || value >= 0 ? value : 0;
}

int32_t KeyStrokeToKeyCode(uint32_t stroke) {
  stroke &= 0xFFFF;
  if (stroke == 0) return 0;
  const bool shift = stroke & kShift, ctrl = stroke & kCtrl, alt = stroke & kAlt;
  const uint32_t key = stroke & 0xFF;
  if ((stroke & kCharacter) == kCharacter) return static_cast<int32_t>(key) - (alt ? 500 : 0);
  if (key >= u'A' && key <= u'Z') {
    if (ctrl && !alt) return static_cast<int32_t>(key - u'A' + 1);
    if (alt && !ctrl) return static_cast<int32_t>(key) - 500;
  } else if (key >= u'0' && key <= u'9') {
    if (ctrl) return key == u'2' ? -404 : key == u'6' ? 30 : -700 - static_cast<int32_t>(key - u'0');
    if (alt) return static_cast<int32_t>(key) - 500;
  } else if (key >= kVkF1 && key <= kVkF10) {
    const int32_t n = static_cast<int32_t>(key - kVkF1 + 1);
    if (ctrl) return -(9 + n);
    if (shift) return -(19 + n);
    if (alt) return -(29 + n);
    return n == 1 ? 28 : -(n - 1);
  } else if (key == kVkF11 || key == kVkF12) {
    const int32_t base = key == kVkF11 ? -544 : -545;
    return base - (ctrl ? 4 : shift ? 2 : alt ? 6 : 0);
  } else {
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
      default: break;
    }
    if (key == kVkTab && shift) return -400;
    if (key == kVkEnter && ctrl) return -402;
    if ((key == kVkMinusPad || key == kVkMinus) && (ctrl || alt)) return ctrl ? -403 : -404;
    if (stroke == 1) return -100;  // the left mouse button
    if (ctrl && key == 0x5B) return 27;
    if (ctrl && key == 0x5D) return 29;
    if (ctrl && key == 0x5C) return 28;
  }
  // Keys without a code of their own give the character they type.
  return VirtualKeyToChar(stroke, true);
}

namespace {

// The strokes of the key codes that are not characters, in the order the
// inverse takes them (the codes a navigation key shares with Ctrl and a
// letter are handled before this table).
struct CodeStroke {
  int32_t code;
  uint32_t stroke;
};
constexpr CodeStroke kCodeStrokes[] = {
    // code   stroke
    {28,      kVkF1},                // F1
    {-544,    kVkF11},               // F11
    {-545,    kVkF12},               // F12
    {-546,    kShift | kVkF11},      // Shift+F11
    {-547,    kShift | kVkF12},      // Shift+F12
    {-548,    kCtrl | kVkF11},       // Ctrl+F11
    {-549,    kCtrl | kVkF12},       // Ctrl+F12
    {-550,    kAlt | kVkF11},        // Alt+F11
    {-551,    kAlt | kVkF12},        // Alt+F12
    {127,     kVkBack},              // Backspace
    {-401,    kCtrl | kVkBack},      // Ctrl+Backspace
    {-403,    kCtrl | kVkMinusPad},  // Ctrl+keypad minus
    {-500,    kShift | kVkLeft},     // Shift+Left
    {-501,    kShift | kVkRight},    // Shift+Right
    {29,      kCtrl | kVkHome},      // Ctrl+Home
    {31,      kCtrl | kVkPageUp},    // Ctrl+Page Up
    {-502,    kShift | kVkDelete},   // Shift+Delete
    {-400,    kShift | kVkTab},      // Shift+Tab
    {-402,    kCtrl | kVkEnter},     // Ctrl+Enter
    {-404,    kCtrl | u'2'},         // Ctrl+2
    {27,      kVkEscape},            // Escape
};

// The navigation key of a code from 1 to 26 that Ctrl and a letter share, or 0.
uint32_t NavigationKeyOfCode(int32_t code) {
  switch (code) {
    case 2: return kVkEnd;
    case 3: return kVkPageDown;
    case 4: return kVkRight;
    case 5: return kVkUp;
    case 7: return kVkDelete;
    case 9: return kVkTab;
    case 13: return kVkEnter;
    case 18: return kVkPageUp;
    case 19: return kVkLeft;
    case 22: return kVkInsert;
    case 24: return kVkDown;
    case 26: return kVkHome;
    default: return 0;
  }
}

// The key that types a wide character, with the modifiers in the stroke's
// bits; a character without a key, or whose key needs Ctrl, is sent as a
// character stroke (only a character of the low byte fits one: others, 0).
uint32_t StrokeOfCharacter(char16_t c, uint32_t modifiers) {
  const SHORT scan = UniVkKeyScan(c);
  const uint32_t shifts = static_cast<uint16_t>(scan) >> 8;
  if (scan == -1 || (shifts & 2)) return c <= 0xFF ? kCharacter | modifiers | c : 0;
  return (static_cast<uint32_t>(scan) & 0xFF) | (shifts & 7) << 8 | modifiers;
}

// A character code of the language driver's set as a wide character.
char16_t WideOfCode(int32_t code, bool isWide) {
  if (isWide) return static_cast<char16_t>(code);
  std::u16string wide;
  const char narrow = static_cast<char>(code);
  LocaleNarrowToWideChecked(wide, std::string_view(&narrow, 1));
  return wide.size() == 1 ? wide[0] : static_cast<char16_t>(code);
}

}  // namespace

uint32_t KeyCodeToKeyStroke(int32_t code, bool isWide) {
  if (code >= u'a' && code <= u'z') return Pair(static_cast<uint32_t>(code - 32));
  if (code >= u'A' && code <= u'Z') return Pair(kShift | static_cast<uint32_t>(code));
  if (code >= 1 && code <= 26) {
    const uint32_t ctrlLetter = 0x240 + static_cast<uint32_t>(code);
    if (const uint32_t key = NavigationKeyOfCode(code)) return Pair(key, ctrlLetter);
    return Pair(ctrlLetter);
  }
  if ((code >= -435 && code <= -410) || (code >= -452 && code <= -443))
    return Pair(kAlt | static_cast<uint32_t>(code + 500));
  if (code >= -709 && code <= -700) return Pair(kCtrl | static_cast<uint32_t>(u'0' - (code + 700)));
  if (code >= -9 && code <= -1) return Pair(kVkF1 - static_cast<uint32_t>(code));
  if (code >= -39 && code <= -10) {
    const uint32_t modifiers[] = {kCtrl, kShift, kAlt};
    const int32_t n = -code;
    return Pair(modifiers[n / 10 - 1] | (kVkF1 + static_cast<uint32_t>(n % 10)));
  }
  for (const CodeStroke& row : kCodeStrokes)
    if (row.code == code) return Pair(row.stroke);
  if (code >= 32 && code <= 255) {
    const uint32_t stroke = StrokeOfCharacter(WideOfCode(code, isWide), 0);
    return stroke ? Pair(stroke) : 0;
  }
  if (code >= -468 && code <= -245) {
    const uint32_t stroke = StrokeOfCharacter(WideOfCode(code + 500, isWide), kAlt);
    return stroke ? Pair(stroke) : 0;
  }
  if (code < 0 || code > 0xFFFF) return 0;
  const uint32_t stroke = StrokeOfCharacter(static_cast<char16_t>(code), 0);
  return stroke ? Pair(stroke) : 0;
}

std::u16string ParseShortcutText(std::u16string_view label, size_t size) {
  if (label.empty() || size == 0) return std::u16string(label);
  const std::u16string upper = UpperText(label.substr(0, 255));
  std::u16string text;
  if (upper.size() == 1) {
    text = upper;
  } else {
    struct Prefix {
      std::u16string_view word;
      size_t skipped;  // the word and its separator, whatever that is
      unsigned string;
    };
    static constexpr Prefix kPrefixes[] = {
        {u"CTRL", 5, 32800},
        {u"SHIFT", 6, 32801},
        {u"ALT", 4, 32802},
    };
    std::u16string_view rest = upper;
    for (const Prefix& p : kPrefixes)
      if (rest.substr(0, p.word.size()) == p.word) {
        text = ResourceString(p.string);
        rest.remove_prefix(std::min(p.skipped, rest.size()));
        break;
      }
    if (text.size() + 1 < size && !rest.empty()) {
      if (rest.size() == 1 || rest[0] == u'F') {
        text += rest;
      } else if (const int row = KeyWordRow(rest); row >= 0) {
        text += ResourceString(kFirstKeyWordText + static_cast<unsigned>(row));
      }
    }
  }
  if (text.size() > size - 1) text.resize(size - 1);
  return text;
}

std::optional<int32_t> KeyCodeOfLabel(std::u16string_view label) {
  const uint32_t key = ParseKeyLabel(label, true);
  if (key == 0) return std::nullopt;
  return KeyStrokeToKeyCode(key & 0xFFFF);
}

}  // namespace vorn
