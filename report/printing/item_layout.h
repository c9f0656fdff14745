// Laying an output item out in its field width: word wrap, right alignment
// and centring, tabs inside the field, ";" line breaks. LayOutItem serves the
// devices counted in character cells (screen, file, null) and calls them
// from their PutItem; BreakLineByExtent breaks lines by the text's measured
// width on a device context, for the printer.
#pragma once
#include <cstdint>

#include "engine/services/print_device.h"
#include "host/os/user_types.h"

namespace vorn {

int LayOutItem(IPrintDriver& device, OutputItem& item);
// The same for a device that positions in units of its context (the
// printer): the field is unitsPerColumn units a column wide, lines break by
// measured width, alignment moves by units (GetColumnUnits and
// SetColumnUnits), tabs by columns.
int LayOutItemInUnits(IPrintDriver& device, OutputItem& item, HDC dc, int unitsPerColumn);

// Greedy word wrap of text into widthUnits measured on the device context;
// copies the characters to print into the buffer and answers their number.
struct ExtentBreak {
  uint32_t consumed = 0;  // characters used up, skipped blanks and line end included
  bool lineEnded = false;
  bool hardBreak = false;  // a carriage return or line feed ended the line
  int usedWidth = 0;
};
int BreakLineByExtent(const char16_t* text, int count, int widthUnits, uint32_t flags, bool mayCutWord, HDC dc,
                      ExtentBreak& result, char16_t* buffer, int bufferSize);

}  // namespace vorn
