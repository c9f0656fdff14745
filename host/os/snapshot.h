// Test support of the headless back end: a top-level window (or the
// composed desktop) saved as PNG, with the caret drawn over it as the
// screen would show it; pixels of a window as drawn; and a comparison of
// two PNG files that counts the pixels differing by more than a tolerance
// in any channel, and a pixel of a PNG file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/gdi_types.h"

namespace vorn {

bool SaveWindowPng(HWND hwnd, const std::string& path);
bool SaveDesktopPng(const std::string& path);
// A pixel of a top-level window in window coordinates; CLR_INVALID outside.
COLORREF WindowPixel(HWND hwnd, int x, int y);
// The pixels of a top-level window as the screen shows them (0x00RRGGBB,
// rows top first, the caret over them): what a display back end presents.
bool CopyWindowPixels(HWND topLevel, std::vector<uint32_t>* pixels, int* width, int* height);
// What the screen's context drew over the bare desktop: the desktop's
// pixels where they differ from its own colour (`drawn` 1 there), false
// while it has drawn nothing there since `since` (ScreenContextDrawings).
bool CopyDesktopDrawing(unsigned* since, std::vector<uint32_t>* pixels, std::vector<char>* drawn, int* width,
                        int* height);

struct PngDifference {
  bool loaded = false;    // both files read
  bool sameSize = false;
  long differing = 0, total = 0;
};
PngDifference ComparePng(const std::string& a, const std::string& b, int tolerance);
// A pixel of a PNG file; CLR_INVALID when the file cannot be read or the
// point lies outside the picture.
COLORREF PngPixel(const std::string& path, int x, int y);

}  // namespace vorn
