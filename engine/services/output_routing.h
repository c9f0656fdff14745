// What the interpreter's output needs of the output library: the routing of
// a text onto the active devices of device_variables.h. The output library
// registers it at start-up.
#pragma once
#include <string_view>

#include "engine/services/print_device.h"

namespace vorn {

// The routing of output onto the devices (the screen, the printers, the
// alternate file, the TO targets, in the device variables of
// device_variables.h), registered by the output library at start-up. Until
// it is, output reaches the registered output devices' screen writer alone.
struct IOutputRouting {
  virtual ~IOutputRouting() = default;
  // A text on every active device. The screen takes it whole with the
  // writing command's attributes; on the others each line feed starts a new
  // line (carriage return and line feed on a file), a form feed ejects the
  // page, a carriage return alone is dropped. style: how the devices besides
  // the screen print it (null: plainly).
  virtual void RouteText(std::u16string_view text, unsigned attributes, const OutputAttributes* style) = 0;
  // One line of an item laid out in its field by a printer that measures
  // its text on the page; every other active device prints the characters
  // that printer consumed. False, with nothing written, when no such printer
  // is active: the caller lays the item out in character cells itself.
  virtual bool RouteItem(OutputItem& item, uint32_t& consumed) = 0;
  // One new line on every active device (the line counting is the caller's).
  // Mode bit 0x04 marks a paged listing's line: the screen counts it for
  // the "More" pause before its new line.
  virtual void NewLine(unsigned mode) = 0;
  // To the top of the next page (EJECT, the print job's ejects): the lines
  // the page has left on every page device, a form feed to the printers when
  // asked; _PLINENO and _PCOLNO back to 0 (_PAGENO is the caller's).
  virtual void AdvanceToNextPage(bool useFormFeed) = 0;
};
void RegisterOutputRouting(IOutputRouting* routing);
// The registered routing, or null before the output library registers it.
IOutputRouting* RegisteredOutputRouting();

}  // namespace vorn
