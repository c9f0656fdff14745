// The host table of the editor's global object that every view points to:
// the kernel's entry table and how instances are opened and closed, the
// colour classes, the mouse delay, the tab and undo-limit texts and the
// small parsers the views use on them.
#pragma once

#include <cstdint>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

using ColorRef = uint32_t;  // 0x00BBGGRR, or 0x01000000 + a system palette index

// How one colour class looks.
struct ColorRecord {
  uint8_t bold = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  ColorRef text = 0;
  ColorRef background = 0xFFFFFF;
  uint8_t systemText = 1;        // use the system's window text colour
  uint8_t systemBackground = 1;  // use the system's window colour
};

inline constexpr int kColorClassCount = 37;
struct ColorTable {
  ColorRecord classes[kColorClassCount];
};

// Colour classes the views use.
enum : uint8_t {
  kClassColouredText = 0,
  kClassPlainText = 14,
  kClassBlock = 15,
  kClassLineHighlightRun = 16,
  kClassLineHighlightFirst = 28,  // 28 + k for the lowest set bit k of the line attribute's low 7 bits
};

struct EditorHost {
  KernelApi* kernel = nullptr;
  // Opens a kernel instance for a view position; 1 on success.
  int (*openInstance)(EditorHost* host, uint32_t id, ViewPosition* view) = nullptr;
  void (*closeInstance)(EditorHost* host, EditKernelState* instance) = nullptr;
  ColorTable colors;
  uint16_t mouseDelay = 0;       // 0 to 1000
  uint8_t keepModified = 0;      // ResetModified leaves the modified bit set
  int16_t editorLineLength = 0;  // added to a view's own line limit
  char16_t tabText[64] = u"3";
  char16_t undoText[16] = u"32767";
  // The host's number parser (0x for hexadecimal, a leading 0 for octal);
  // `end` receives the character after the number.
  long (*parseNumber)(const char16_t* text, const char16_t** end) = nullptr;
  int (*isDigit)(char16_t c) = nullptr;
  int (*isBlank)(char16_t c) = nullptr;
};

// The parsers a host table starts with.
long ParseHostNumber(const char16_t* text, const char16_t** end);
int IsHostDigit(char16_t c);
int IsHostBlank(char16_t c);

}  // namespace vorn::editor
