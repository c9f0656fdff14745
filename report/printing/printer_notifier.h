// What the printer device needs of the system printer beyond its settings
// (the engine's ThePrinter()): the announcements of a change (bit 0 of the
// event: the settings changed), which the device listens to and re-applies;
// and the program's font table by font number, which the application
// registers (no lookup: no font number is known).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vorn {

inline constexpr unsigned kPrinterSettingsChanged = 1;

// Answers a cookie for UnregisterPrinterListener (never 0).
int RegisterPrinterListener(std::function<void(unsigned event)> listener);
void UnregisterPrinterListener(int cookie);
void AnnouncePrinterChange(unsigned event);

// A font of the program's font table, as the printer reads it.
struct PrinterFont {
  std::u16string face;      // at most 31 characters
  uint8_t charSet = 1;      // DEFAULT_CHARSET
  uint8_t pitchAndFamily = 0;
  uint8_t strikeOut = 0;
  int pointSize = 12;
};
using PrinterFontLookup = bool (*)(uint16_t number, PrinterFont* font);
// Installs a lookup (null: none) and answers the previous one.
PrinterFontLookup SetPrinterFontLookup(PrinterFontLookup lookup);
bool FindPrinterFontEntry(uint16_t number, PrinterFont* font);

}  // namespace vorn
