// The routing of output to the active devices: which device variables an
// operation visits, in which order, and the column _PCOLNO takes after a
// text. The switches are the SET state's (CONSOLE, PRINTER, ALTERNATE) and
// the print job's suppression of pages outside its range.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/services/device_variables.h"

namespace vorn {

struct OutputSwitches {
  bool console = true, printer = false, alternate = false;
  bool suppressed = false;  // in a print job, on a page outside its range
};
OutputSwitches& CurrentOutputSwitches();

// Flags that choose devices.
enum : uint32_t {
  kOutputCountsScreenLines = 0x04,  // a paged listing's line: counted on the screen for the "More" pause
  kOutputToScreen = 0x08,
  kOutputNoPrinters = 0x20,
  kOutputNoAlternate = 0x80,
};

// The routing operations, each with its place of ToFileDevice.
enum class RoutingOperation {
  kText, kItem, kSpacingLines,           // TO FILE after the two printer variables
  kNewLine, kCarriageReturn, kSetColumn, // TO FILE first
  kNextPage,                             // TO FILE not visited, flags ignored
};
// The variables the operation visits for these flags, in visiting order.
constexpr int kMostActiveDevices = 6;
int ActiveDevicesInto(RoutingOperation operation, uint32_t flags, DeviceVariable* devices[kMostActiveDevices]);
std::vector<DeviceVariable*> ActiveDevices(RoutingOperation operation, uint32_t flags);

// A text with its control characters: runs to PutText, line feed, form feed
// and carriage return to their operations; one of those answering 0 ends
// the text for this device. The run after the last control character always
// goes to PutText, even when empty, and its answer is the result.
int WriteTextToDriver(IPrintDriver& device, const char16_t* text, int count, uint32_t flags,
                      const OutputAttributes& attributes);

// Writes the text to every active device (the flags' bits 0 and 1 stripped)
// and answers the column _PCOLNO takes: the printers' when one received the
// text, else the last device's. Then bits 0 and 1 together start a new line,
// bit 0 alone returns the carriage, bit 1 alone adds the spacing lines.
double OutputTextAttr(const char16_t* text, uint32_t flags, int count, const OutputAttributes& attributes);
// Plain output: attributes of zeros in the devices' current colours; the
// "current colour" form in black on white.
double OutputTextN(const char16_t* text, int count, uint32_t flags);
double OutputText(std::u16string_view text, uint32_t flags);
double OutputTextInCurrentColor(std::u16string_view text, uint32_t flags);

// Writes the text up to its first line end (a line feed with a carriage
// return after it, a carriage return with a line feed after it, ";" with
// flag 0x4000); a carriage return alone stops the text without ending the
// line. Answers the characters consumed, line end included.
int OutputTextUpToLineEnd(const char16_t* text, uint32_t flags, int count, const OutputAttributes& attributes,
                          bool& lineEnded);
// An item laid out by the printers when they take it (every later device
// prints exactly the characters the printer consumed), else by each device
// itself; answers the characters consumed.
int OutputItemToDevices(OutputItem& item);
// A new line on every active device, _PSPACING times, each counted in
// _PLINENO and _PAGENO by the interpreter's one line counter (the line step
// asked of the first device visited).
void OutputToDevices(uint32_t flags);
// The carriage back to column 0, the extra lines of _PSPACING (none for a
// spacing of 1), the column moved on every active device.
void CarriageReturnOnDevices(uint32_t flags);
void SpacingLinesOnDevices(uint32_t flags);
void SetColumnOnDevices(double column, uint32_t flags);
// To the top of the next page (EJECT): the lines the page has left, then a
// form feed to the printers when asked; _PLINENO and _PCOLNO back to 0.
void AdvanceToNextPage(bool useFormFeed);

// The engine's output onto the devices besides the screen (registered by
// InitOutputDrivers): the switches follow the SET state and the print job.
struct IOutputRouting;
IOutputRouting& DeviceOutputRouting();

}  // namespace vorn
