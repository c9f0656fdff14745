/*
 * Listeners wait in one map keyed by cookie, and an announcement calls them in cookie order, the
 * earliest registered first. Beside them stands the one installed font lookup, which its setter
 * swaps and font queries go through.
 */
#include "report/printing/printer_notifier.h"

#include <map>
#include <utility>
#include <vector>

namespace vorn {

namespace {

std::map<int, std::function<void(unsigned)>>& Listeners() {
  static std::map<int, std::function<void(unsigned)>> listeners;
  return listeners;
}
int g_nextCookie = 1;
PrinterFontLookup g_fontLookup = nullptr;

}  // namespace

int RegisterPrinterListener(std::function<void(unsigned event)> listener) {
  const int cookie = g_nextCookie++;
  Listeners().emplace(cookie, std::move(listener));
  return cookie;
}

void UnregisterPrinterListener(int cookie) { Listeners().erase(cookie); }

void AnnouncePrinterChange(unsigned event) {
  // A listener may unregister itself (or another) while it is told.
  std::vector<int> cookies;
  for (const auto& entry : Listeners()) cookies.push_back(entry.first);
  for (int cookie : cookies) {
    auto it = Listeners().find(cookie);
    if (it != Listeners().end()) {
      // Called through a copy: a listener that unregisters itself erases its map entry while it
      // still runs.
      auto listener = it->second;
      listener(event);
    }
  }
}

PrinterFontLookup SetPrinterFontLookup(PrinterFontLookup lookup) { return std::exchange(g_fontLookup, lookup); }

// Without a lookup this answers false and leaves the font untouched.
bool FindPrinterFontEntry(uint16_t number, PrinterFont* font) { return g_fontLookup && g_fontLookup(number, font); }

}  // namespace vorn
