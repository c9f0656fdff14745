// The three forms of a key: labels to strokes, strokes to the language's key
// codes and back, the character a stroke types, and menu shortcut texts.
#include "engine/builtins/key_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/interp/exceptions.h"
#include "resources/strings.h"

namespace vorn {
namespace {

constexpr uint32_t kNone = 0xFFFF;

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// A label's stroke pair, or the error it raises (as 0x80000000 | number).
uint32_t LabelOrError(std::u16string_view label) {
  try {
    return ParseKeyLabel(label, false);
  } catch (const RuntimeError& e) {
    return 0x80000000u | e.number;
  }
}

TEST(KeyLabels, LabelsGiveTheirStrokesAndCodes) {
  struct Case {
    std::u16string_view label;
    uint32_t stroke, second;  // stroke 0x80000000 | n: error n
    int32_t code;             // of the stroke (and of the second stroke)
  };
  const Case cases[] = {
      // label           stroke       second     key code
      {u"F1",            0x70,        kNone,     28},
      {u"F12",           0x7B,        kNone,     -545},
      {u"F13",           0x80000143,  0,         0},
      {u"F0",            0x80000143,  0,         0},
      {u"ALT-A",         0x541,       kNone,     -435},
      {u"CTRL-A",        0x341,       0x225,     1},
      {u"CTRL-S",        0x353,       37,        19},
      {u"SHIFT-DEL",     46,          0x347,     7},
      {u"shift+f1",      0x170,       kNone,     -20},
      {u"ESC",           27,          kNone,     27},
      {u"ENTER",         13,          0x34D,     13},
      {u"SPACEBAR",      32,          kNone,     32},
      {u"BACKTAB",       0x109,       kNone,     -400},
      {u"BACKS",         8,           kNone,     127},
      {u"LEFT",          37,          0x353,     19},
      {u"LE",            0x80000143,  0,         0},
      {u"CTRL-%",        0x80000143,  0,         0},
      {u"ALT-2",         0x432,       kNone,     -450},
      {u"CTRL-6",        0x236,       kNone,     30},
  };
  for (const Case& c : cases) {
    const uint32_t pair = LabelOrError(c.label);
    if (c.stroke & 0x80000000u) {
      EXPECT_EQ(pair, c.stroke) << Narrow(c.label);
      EXPECT_EQ(ParseKeyLabel(c.label, true), 0u) << Narrow(c.label);
      continue;
    }
    EXPECT_EQ(pair & 0xFFFF, c.stroke) << Narrow(c.label);
    EXPECT_EQ(pair >> 16, c.second) << Narrow(c.label);
    EXPECT_EQ(KeyStrokeToKeyCode(pair & 0xFFFF), c.code) << Narrow(c.label);
    if (c.second != kNone) {
      EXPECT_EQ(KeyStrokeToKeyCode(c.second), c.code) << Narrow(c.label);
    }
  }
}

TEST(KeyLabels, StrokesGiveTheLanguagesKeyCodes) {
  struct Case {
    uint32_t stroke;
    int32_t code;
  };
  const Case cases[] = {
      // stroke   code     key
      {0x70,      28},     // F1
      {0x170,     -20},    // Shift+F1
      {0x270,     -10},    // Ctrl+F1
      {0x470,     -30},    // Alt+F1
      {0x370,     -10},    // Ctrl+Shift+F1: Ctrl first
      {0x17A,     -546},   // Shift+F11
      {0x125,     -500},   // Shift+Left
      {0x325,     1},      // Ctrl+Shift+Left: Ctrl first
      {0x41,      'a'},    // A
      {0x141,     'A'},    // Shift+A
      {0x841,     'A'},    // A with Caps Lock
      {0x941,     'a'},    // Shift+A with Caps Lock
      {0x131,     '!'},    // Shift+1
      {0x32,      '2'},    // 2
      {0x232,     -404},   // Ctrl+2
      {0x239,     -709},   // Ctrl+9
      {0xBA,      ';'},    // the semicolon key
      {0x4BA,     ';' - 500},  // Alt with it
      {9,         9},      // Tab
      {0x109,     -400},   // Shift+Tab
      {13,        13},     // Enter
      {0x20D,     -402},   // Ctrl+Enter
      {0xBD,      '-'},    // minus
      {0x1BD,     '_'},    // Shift+minus
      {0x2BD,     -403},   // Ctrl+minus
      {0x4BD,     -404},   // Alt+minus
      {0x208,     -401},   // Ctrl+Backspace
      {0x25B,     27},     // Ctrl with 0x5B
      {1,         -100},   // the left mouse button
      {0x3041,    'A'},    // a character stroke
      {0x3441,    'A' - 500},
      {0x14,      -32000}, // Caps Lock types nothing
  };
  for (const Case& c : cases) EXPECT_EQ(KeyStrokeToKeyCode(c.stroke), c.code) << std::hex << c.stroke;
  EXPECT_EQ(KeyStrokeToKeyCode(0), 0);
  EXPECT_EQ(VirtualKeyToChar(0x14, false), 0);
  EXPECT_EQ(VirtualKeyToChar(0x441, false), 0);  // 'a' less 500 is negative
  EXPECT_EQ(VirtualKeyToChar(0x441, true), 'a' - 500);
}

// Every code KEYBOARD sends comes back as itself, and the strokes are the
// keys the code names.
TEST(KeyLabels, KeyCodesGiveTheStrokesThatTypeThem) {
  struct Case {
    int32_t code;
    uint32_t stroke, second;
  };
  const Case cases[] = {
      // code    stroke    second
      {19,       37,       0x253},  // Left, with Ctrl+S
      {1,        0x241,    kNone},  // Ctrl+A
      {-435,     0x441,    kNone},  // Alt+A
      {65,       0x141,    kNone},  // Shift with A
      {'a',      0x41,     kNone},
      {-709,     0x239,    kNone},  // Ctrl with 9
      {-450,     0x432,    kNone},  // Alt+2
      {28,       0x70,     kNone},  // F1
      {-1,       0x71,     kNone},  // F2
      {-19,      0x279,    kNone},  // Ctrl+F10
      {-20,      0x170,    kNone},  // Shift+F1
      {-39,      0x479,    kNone},  // Alt+F10
      {-551,     0x47B,    kNone},  // Alt+F12
      {127,      8,        kNone},  // Backspace
      {27,       27,       kNone},  // Escape
      {'!',      0x131,    kNone},  // Shift with 1
      {0x20AC,   0,        0},      // no key, and too wide for a character stroke
      {-32000,   0,        0},
  };
  for (const Case& c : cases) {
    const uint32_t pair = KeyCodeToKeyStroke(c.code, false);
    EXPECT_EQ(pair & 0xFFFF, c.stroke) << c.code;
    EXPECT_EQ(pair >> 16, c.second) << c.code;
    if (c.stroke) {
      EXPECT_EQ(KeyStrokeToKeyCode(c.stroke), c.code) << c.code;
    }
  }
  // Alt with a shifted character is sent as Alt with its key (which reads
  // back as Alt with the digit).
  EXPECT_EQ(KeyCodeToKeyStroke('!' - 500, false), 0xFFFF0531u);
  // The round trip over the codes of every key with every modifier.
  for (uint32_t modifiers : {0x000u, 0x100u, 0x200u, 0x400u})
    for (uint32_t key : {0x70u, 0x75u, 0x7Au, 0x7Bu, 8u, 37u, 39u, 36u, 33u, 46u, 0x41u, 0x5Au, 0x30u, 0x39u}) {
      const int32_t code = KeyStrokeToKeyCode(modifiers | key);
      const uint32_t back = KeyCodeToKeyStroke(code, false) & 0xFFFF;
      EXPECT_EQ(KeyStrokeToKeyCode(back), code) << std::hex << (modifiers | key);
    }
}

TEST(KeyLabels, ShortcutTextsUseTheModifierAndKeyStrings) {
  const std::u16string ctrl(ResourceString(32800)), shift(ResourceString(32801)), alt(ResourceString(32802));
  ASSERT_FALSE(ctrl.empty());
  struct Case {
    std::u16string_view label;
    std::u16string text;
  };
  const Case cases[] = {
      {u"CTRL+X", ctrl + u"X"},
      {u"CTRL-X", ctrl + u"X"},
      {u"ctrl-f5", ctrl + u"F5"},
      {u"SHIFT+F12", shift + u"F12"},
      {u"ALT-LEFTARROW", alt + std::u16string(ResourceString(32811))},
      {u"ALT+BACK", alt + std::u16string(ResourceString(32820))},  // abbreviates BACKSPACE,
      {u"PGDN", std::u16string(ResourceString(32818))},
      {u"q", u"Q"},
      {u"ALT-NOSUCHKEY", alt},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseShortcutText(c.label, 64), c.text) << Narrow(c.label);
  // The text is cut to the room there is.
  EXPECT_EQ(ParseShortcutText(u"CTRL+F11", ctrl.size() + 2), ctrl + u"F");
  EXPECT_EQ(LastReadExitKey(), 0);
}

}  // namespace
}  // namespace vorn
