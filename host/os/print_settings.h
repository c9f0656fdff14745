// What the printer's units share (only host/os includes this): its papers,
// the settings a caller's device mode asks for, the page geometry at 300
// dots per inch with its fixed margins, and the device mode and device
// names in global memory.
#pragma once
#include <string>

#include "host/os/printing.h"

namespace vorn::printing {

inline constexpr int kDotsPerInch = 300;
inline constexpr int kMarginDots = 75;  // a quarter of an inch on every side

struct Paper {
  short number;          // DMPAPER_
  const char16_t* name;  // its name in the capability lists
  int width, height;     // tenths of a millimetre, portrait
};
// The printer's papers, in the order the capability lists answer them.
const Paper* Papers(int* count);
const Paper* FindPaper(short number);

// The printer's defaults with the fields `in` sets (null: none). An unknown
// paper keeps Letter, with one line on standard error.
DEVMODEW SettingsOf(const DEVMODEW* in);

struct PageGeometry {
  int width = 0, height = 0;  // the paper in dots, turned with the orientation
  double widthPoints = 0, heightPoints = 0;
  int widthTenthsMm = 0, heightTenthsMm = 0;
};
PageGeometry GeometryOf(const DEVMODEW& settings);

// A movable global block holding the 212-byte record, or the device names
// of the printer (driver, device, port, and the default flag).
HGLOBAL NewDevModeBlock(const DEVMODEW& settings);
HGLOBAL NewDevNamesBlock();
// The settings in a caller's block; the defaults when it holds none.
DEVMODEW SettingsOfBlock(HGLOBAL block);
// Writes the record into a caller's block when it is large enough, else
// frees it and answers a new one.
HGLOBAL StoreDevMode(HGLOBAL block, const DEVMODEW& settings);

}  // namespace vorn::printing
