/*
 * Turns one output call into calls on the devices that are active for it, and keeps the shown
 * column and the line count in step. VisitedDevices builds an ordered list from the device
 * variables and the shared switches, and the free functions walk that list. Those functions take
 * the switches as they stand, whereas the methods of DeviceRouting first refresh them through
 * FollowSetState, so there a changed SET state takes effect at the next call. Lines flagged as
 * part of a listing also pass through CountConsoleLine, which can throw to end the listing, so
 * steps after it may not run.
 */
#include "report/output/output_routing.h"

#include <algorithm>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/print_jobs.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/services/frame_window.h"
#include "engine/services/output_routing.h"
#include "report/output/output_window.h"
#include "report/printing/printer_print_driver.h"
#include "resources/strings.h"

namespace vorn {

namespace {

enum class ToFilePlace { kAfterPrinters, kFirst, kNotVisited };

// operation                        place of ToFileDevice
constexpr ToFilePlace kToFilePlaces[] = {
    ToFilePlace::kAfterPrinters,  // kText
    ToFilePlace::kAfterPrinters,  // kItem
    ToFilePlace::kAfterPrinters,  // kSpacingLines
    ToFilePlace::kFirst,          // kNewLine
    ToFilePlace::kFirst,          // kCarriageReturn
    ToFilePlace::kFirst,          // kSetColumn
    ToFilePlace::kNotVisited,     // kNextPage
};

int VisitedDevices(RoutingOperation operation, uint32_t flags, DeviceVariable* devices[kMostActiveDevices]);

// Each active device of the operation that holds a device.
template <typename Visit>
void ForActiveDevices(RoutingOperation operation, uint32_t flags, Visit visit) {
  DeviceVariable* devices[kMostActiveDevices];
  const int n = VisitedDevices(operation, flags, devices);
  // The screen and null variables are listed without a test for a device, so an entry can be empty
  // and is checked before the call.
  for (int i = 0; i < n; ++i)
    if (*devices[i]) visit(*devices[i]);
}

// A missing cell gives 1 and other values are clamped: 0 becomes 1 and 7 becomes 3. Callers rely
// on this for at least one new line, and LineSpacing() - 1 cannot go negative.
int LineSpacing() {
  const CVar* cell = SystemVarCell(kSysPSpacing);
  return cell ? std::clamp<int>(cell->ToLong(), 1, 3) : 1;
}

// A new line on each device of the operation, passes times, each counted
// once with the line step of the first device visited.
void NewLines(RoutingOperation operation, int passes, uint32_t flags, bool resetColumn) {
  // Zero means that no step is known yet. The first nonzero line height is kept for all passes; if
  // no device gives one, each pass counts as 1.0.
  double step = 0;
  const OutputDeviceVariables& v = DeviceVariables();
  for (int pass = 0; pass < passes; ++pass) {
    ForActiveDevices(operation, flags, [&](DeviceVariable& device) {
      if (step == 0) step = device->GetLineHeight();
      // The screen stands last in the list, so when the pause is cancelled here the other devices
      // already have their new line, while the screen's own and the counting of this pass are
      // skipped.
      if (&device == &v.ScreenDevice && (flags & kOutputCountsScreenLines)) CountConsoleLine();
      device->NewLine();
    });
    if (resetColumn) SetColumnShown(0);
    CountNewLine(flags, step > 0 ? step : 1.0);
  }
}

bool IsPrinterVariable(const DeviceVariable* variable) {
  OutputDeviceVariables& v = DeviceVariables();
  return variable == &v.ToPrinterDevice || variable == &v.PrinterDevice;
}

}  // namespace

OutputSwitches& CurrentOutputSwitches() {
  static OutputSwitches switches;
  return switches;
}

namespace {
// Asked on every output call: kept inline in the routing.
[[gnu::always_inline]] inline int VisitedDevices(RoutingOperation operation, uint32_t flags,
                                                 DeviceVariable* devices[kMostActiveDevices]) {
  // The entries are addresses of the variables, not of the devices, so callers can tell an entry's
  // role by comparing addresses. With TO FILE, SET PRINTER and the console active, kText gives
  // PrinterDevice, ToFileDevice, ScreenDevice, while kNewLine gives ToFileDevice, PrinterDevice,
  // ScreenDevice.
  OutputDeviceVariables& v = DeviceVariables();
  const OutputSwitches& on = CurrentOutputSwitches();
  int n = 0;
  // Suppression comes before the flags: even kOutputToScreen does not reach the screen on such a
  // page.
  if (on.suppressed) {
    devices[n++] = &v.NullDevice;
    return n;
  }
  // The table is indexed by the numeric value of the operation, so its rows must keep the order of
  // RoutingOperation, and a new operation needs a row at the same position.
  const ToFilePlace toFile = kToFilePlaces[static_cast<int>(operation)];
  if (operation == RoutingOperation::kNextPage) flags = 0;
  if (!(flags & kOutputNoPrinters)) {
    if (toFile == ToFilePlace::kFirst && v.ToFileDevice) devices[n++] = &v.ToFileDevice;
    // TO PRINTER on the printer's own device while SET PRINTER is on would
    // print everything twice.
    if (v.ToPrinterDevice && !(on.printer && v.ToPrinterDevice.get() == v.PrinterDevice.get()))
      devices[n++] = &v.ToPrinterDevice;
    if (on.printer && v.PrinterDevice) devices[n++] = &v.PrinterDevice;
    if (toFile == ToFilePlace::kAfterPrinters && v.ToFileDevice) devices[n++] = &v.ToFileDevice;
  }
  if (!(flags & kOutputNoAlternate) && on.alternate && v.AlternateDevice) devices[n++] = &v.AlternateDevice;
  // One entry is added here whatever the switches say, so the list is never empty. With the
  // console off, kOutputToScreen still selects the screen; otherwise the null device takes its
  // place.
  devices[n++] = on.console || (flags & kOutputToScreen) ? &v.ScreenDevice : &v.NullDevice;
  return n;
}
}  // namespace

int ActiveDevicesInto(RoutingOperation operation, uint32_t flags, DeviceVariable* devices[kMostActiveDevices]) {
  return VisitedDevices(operation, flags, devices);
}

std::vector<DeviceVariable*> ActiveDevices(RoutingOperation operation, uint32_t flags) {
  DeviceVariable* devices[kMostActiveDevices];
  const int n = ActiveDevicesInto(operation, flags, devices);
  return std::vector<DeviceVariable*>(devices, devices + n);
}

namespace {
// Every text of every device passes here: kept inline in the routing.
[[gnu::always_inline]] inline int WriteText(IPrintDriver& device, const char16_t* text, int count, uint32_t flags,
                                            const OutputAttributes& attributes) {
  // `start` marks the first character not yet handed over. For "ab\ncd" the device gets PutText of
  // 2 characters, LineFeed, then PutText of the remaining 2.
  int start = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n' && c != u'\f') continue;
    if (i > start) device.PutText(text + start, i - start, flags, &attributes);
    start = i + 1;
    const int answer = c == u'\n' ? device.LineFeed() : c == u'\f' ? device.EjectPage() : device.CarriageReturn();
    if (answer == 0) return 0;
  }
  return device.PutText(text + start, count - start, flags, &attributes);
}
}  // namespace

int WriteTextToDriver(IPrintDriver& device, const char16_t* text, int count, uint32_t flags,
                      const OutputAttributes& attributes) {
  return WriteText(device, text, count, flags, attributes);
}

double OutputTextAttr(const char16_t* text, uint32_t flags, int count, const OutputAttributes& attributes) {
  const uint32_t deviceFlags = flags & ~kOutputNewLine;
  double column = 0;
  bool taken = false;
  DeviceVariable* devices[kMostActiveDevices];
  const int n = ActiveDevicesInto(RoutingOperation::kText, flags, devices);
  for (int i = 0; i < n; ++i) {
    DeviceVariable* variable = devices[i];
    if (!*variable) continue;
    WriteTextToDriver(**variable, text, count, deviceFlags, attributes);
    // Printers precede the alternate and screen devices in the kText order, so once `taken` is set
    // those cannot replace the column. With two printers the second one's column stands.
    if (IsPrinterVariable(variable)) {
      column = (*variable)->GetColumn();
      taken = true;
    } else if (!taken) {
      column = (*variable)->GetColumn();
    }
  }
  // This has to come before the line end below, because a new line or carriage return sets the
  // shown column to 0. The caller still gets the column reached by the text itself.
  SetColumnShown(column);
  const uint32_t lineBits = flags & kOutputNewLine;
  if (lineBits == kOutputNewLine)
    OutputToDevices(flags);
  else if (lineBits == 0x01)
    CarriageReturnOnDevices(flags);
  else if (lineBits == 0x02)
    SpacingLinesOnDevices(flags);
  return column;
}

// For "ab\r\ncd" this writes "ab", answers 4 and sets lineEnded; for "ab\rcd" it writes "ab",
// answers 3 and leaves it false. A text without any stop is written whole and answers count, so a
// caller can step through a longer text by adding each answer to its position.
int OutputTextUpToLineEnd(const char16_t* text, uint32_t flags, int count, const OutputAttributes& attributes,
                          bool& lineEnded) {
  lineEnded = false;
  int end = 0, consumed = 0;
  for (; end < count; ++end) {
    const char16_t c = text[end];
    if (c == u'\n') {
      lineEnded = true;
      consumed = end + 1 + (end + 1 < count && text[end + 1] == u'\r');
      break;
    }
    if (c == u'\r') {
      lineEnded = end + 1 < count && text[end + 1] == u'\n';
      consumed = end + 1 + lineEnded;
      break;
    }
    if (c == u';' && (flags & kOutputSemicolonBreaks)) {
      lineEnded = true;
      consumed = end + 1;
      break;
    }
  }
  if (end == count) consumed = count;
  // Bits 0 and 1 are removed so that no new line is started here; the caller learns of the line
  // end only through lineEnded.
  OutputTextAttr(text, flags & ~kOutputNewLine, end, attributes);
  return consumed;
}

int OutputItemToDevices(OutputItem& item) {
  const uint32_t deviceFlags = item.flags & ~kOutputNewLine;
  int consumed = 0;
  double column = 0;
  bool printed = false;  // a printer laid the item out
  DeviceVariable* devices[kMostActiveDevices];
  const int n = ActiveDevicesInto(RoutingOperation::kItem, item.flags, devices);
  for (int i = 0; i < n; ++i) {
    DeviceVariable* variable = devices[i];
    if (!*variable) continue;
    // The kItem order puts the printers first, so the length a printer consumed is known before
    // the other devices are reached.
    if (IsPrinterVariable(variable)) {
      consumed = (*variable)->PutItem(item);
      column = (*variable)->GetColumn();
      printed = true;
    } else if (printed) {
      // Within this branch `printed` is the text and hides the flag of the same name. It is the
      // consumed part cut to PrintedLength, while `consumed` keeps the printer's answer for the
      // caller.
      const std::u16string_view printed(item.text, PrintedLength({item.text, static_cast<size_t>(consumed)}, item.flags));
      // The device is given plain text instead of the item, so the item's alignment has to be
      // produced here as leading blanks.
      if (const size_t pad = ItemAlignmentPad(item, printed)) {
        const std::u16string blanks(pad, u' ');
        (*variable)->PutText(blanks.data(), static_cast<int>(pad), deviceFlags, &item.attributes);
      }
      WriteTextToDriver(**variable, printed.data(), static_cast<int>(printed.size()), deviceFlags, item.attributes);
    } else {
      consumed = (*variable)->PutItem(item);
      column = (*variable)->GetColumn();
    }
  }
  SetColumnShown(column);
  return consumed;
}

void OutputToDevices(uint32_t flags) { NewLines(RoutingOperation::kNewLine, LineSpacing(), flags, true); }

// A spacing of 3 makes two passes and a spacing of 1 makes none. The shown column is left as it
// is, unlike in OutputToDevices.
void SpacingLinesOnDevices(uint32_t flags) {
  NewLines(RoutingOperation::kSpacingLines, LineSpacing() - 1, flags, false);
}

// Uses the devices' SetColumn rather than their CarriageReturn.
void CarriageReturnOnDevices(uint32_t flags) { SetColumnOnDevices(0, flags); }

void SetColumnOnDevices(double column, uint32_t flags) {
  ForActiveDevices(RoutingOperation::kSetColumn, flags, [&](DeviceVariable& device) { device->SetColumn(column); });
  SetColumnShown(column);
}

void AdvanceToNextPage(bool useFormFeed) {
  OutputDeviceVariables& v = DeviceVariables();
  const OutputSwitches& on = CurrentOutputSwitches();
  const CVar* length = SystemVarCell(kSysPLength);
  const CVar* line = SystemVarCell(kSysPLineNo);
  const int passes = static_cast<int>((length ? length->ToDouble() : 0) - (line ? line->ToDouble() : 0));
  // The printers of the page: TO PRINTER unless it is the printer's own
  // device while SET PRINTER is on, and the printer while it is.
  auto forPrinters = [&](auto visit) {
    if (v.ToPrinterDevice && !(on.printer && v.ToPrinterDevice.get() == v.PrinterDevice.get()))
      visit(*v.ToPrinterDevice);
    if (on.printer && v.PrinterDevice) visit(*v.PrinterDevice);
  };
  for (int pass = 0; pass < passes; ++pass) {
    // On a suppressed page only the null device moves, line by line, even when a form feed was
    // asked for.
    if (on.suppressed) {
      if (v.NullDevice) v.NullDevice->NewLine();
      continue;
    }
    // With a form feed the printers get a single EjectPage after the loop instead of these lines;
    // the alternate and screen devices get the lines in both cases.
    if (!useFormFeed) forPrinters([](IPrintDriver& device) { device.NewLine(); });
    if (on.alternate && v.AlternateDevice) v.AlternateDevice->NewLine();
    DeviceVariable& screen = on.console ? v.ScreenDevice : v.NullDevice;
    if (screen) screen->NewLine();
  }
  if (useFormFeed && passes > 0 && !on.suppressed) forPrinters([](IPrintDriver& device) { device.EjectPage(); });
  if (CVar* cell = SystemVarCell(kSysPLineNo)) cell->SetInt(0);
  SetColumnShown(0);
}

double OutputTextN(const char16_t* text, int count, uint32_t flags) {
  return OutputTextAttr(text, flags, count, OutputAttributes{});
}

double OutputText(std::u16string_view text, uint32_t flags) {
  return OutputTextN(text.data(), static_cast<int>(text.size()), flags);
}

double OutputTextInCurrentColor(std::u16string_view text, uint32_t flags) {
  OutputAttributes attributes;
  attributes.colourPair = kBlackOnWhite;
  return OutputTextAttr(text.data(), flags, static_cast<int>(text.size()), attributes);
}

namespace {

// The switches from the SET state and the print job; answers whether the
// screen (or nothing) is all that is active, the common case that needs no
// visiting order.
bool FollowSetState(const OutputDeviceVariables& v) {
  // Must run before VisitedDevices or ItemGoesToPagePrinter, since both read the switches set
  // here. With the console off and no other device active the answer is also true, so callers on
  // the short path still have to test the console switch.
  const auto& switches = GetSetState().switches;
  OutputSwitches& on = CurrentOutputSwitches();
  on.console = switches[kSetConsole] != 0;
  on.printer = switches[kSetPrinter] != 0;
  on.alternate = switches[kSetAlternate] != 0;
  on.suppressed = v.jobActive && v.outOfRange;
  return !on.suppressed && !v.ToFileDevice && !v.ToPrinterDevice && !(on.printer && v.PrinterDevice) &&
         !(on.alternate && v.AlternateDevice);
}

// The devices that hold a device and take the text line by line: all but
// the screen and the null device (which only counts, and whose count no one
// reads here).
int LineDevices(RoutingOperation operation, DeviceVariable* devices[kMostActiveDevices], bool* screen) {
  // `screen` is written only when the screen variable is in the list, so the caller must
  // initialise it to false. Flags of 0 mean that nothing is excluded and the screen is not forced
  // on.
  const OutputDeviceVariables& v = DeviceVariables();
  DeviceVariable* all[kMostActiveDevices];
  const int count = VisitedDevices(operation, 0, all);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (all[i] == &v.ScreenDevice) {
      if (screen) *screen = static_cast<bool>(v.ScreenDevice);
    } else if (all[i] != &v.NullDevice && *all[i]) {
      devices[n++] = all[i];
    }
  }
  return n;
}

const OutputAttributes kPlainText;

void WriteRun(std::u16string_view run, DeviceVariable* const* devices, int n, const OutputAttributes& attributes) {
  if (run.empty()) return;
  // Declared outside the block because `run` becomes a view into it and is read until the end of
  // the function.
  std::u16string kept;
  // Carriage returns are dropped since WriteText would pass them on as CarriageReturn calls: the
  // "ab\r" cut from "ab\r\n" is written as "ab". Form feeds stay and reach EjectPage.
  if (run.find(u'\r') != std::u16string_view::npos) {
    for (char16_t c : run)
      if (c != u'\r') kept.push_back(c);
    run = kept;
  }
  for (int i = 0; i < n; ++i)
    WriteText(**devices[i], run.data(), static_cast<int>(run.size()), 0, attributes);
}

// Whether a printer variable that an item visits holds the page printer,
// which measures the item's text in its own units.
bool ItemGoesToPagePrinter(const OutputDeviceVariables& v) {
  const OutputSwitches& on = CurrentOutputSwitches();
  if (on.suppressed) return false;
  auto measures = [](const DeviceVariable& variable) {
    return variable && dynamic_cast<CPrinterPrintDriver*>(variable.get()) != nullptr;
  };
  return measures(v.ToPrinterDevice) || (on.printer && measures(v.PrinterDevice));
}

// The implementation behind the engine's routing interface. It has no state of its own, and its
// text and new line methods leave the shown column and the line counter alone; only items and page
// advances change the shown column, through the free functions.
class DeviceRouting final : public IOutputRouting {
 public:
  void RouteText(std::u16string_view text, unsigned attributes, const OutputAttributes* style) override {
    const OutputDeviceVariables& v = DeviceVariables();
    DeviceVariable* textDevices[kMostActiveDevices];
    bool screen = false;
    int texts = 0;
    // On the short path no device list is built and `texts` stays 0, so the whole line loop is
    // skipped.
    if (FollowSetState(v))
      screen = CurrentOutputSwitches().console && v.ScreenDevice;
    else
      texts = LineDevices(RoutingOperation::kText, textDevices, &screen);
    if (texts > 0) {
      const OutputAttributes& look = style ? *style : kPlainText;
      DeviceVariable* lineDevices[kMostActiveDevices];
      int lines = -1;  // asked at the first line end
      size_t start = 0;
      for (size_t end; (end = text.find(u'\n', start)) != std::u16string_view::npos; start = end + 1) {
        WriteRun(text.substr(start, end - start), textDevices, texts, look);
        // New lines need their own list because ToFileDevice comes first for them but after the
        // printers for text. It does not change within a call, so it is built once, and not at all
        // for a text without a line feed.
        if (lines < 0) lines = LineDevices(RoutingOperation::kNewLine, lineDevices, nullptr);
        for (int i = 0; i < lines; ++i) (*lineDevices[i])->NewLine();
      }
      WriteRun(text.substr(start), textDevices, texts, look);
    }
    // The window lays out its own line ends, and pauses a listing that
    // fills it by the command's attributes.
    if (screen) {
      // The screen gets the whole text at once, with `attributes` as its flags; `style` applies to
      // the other devices only.
      const OutputAttributes plain;
      v.ScreenDevice->PutText(text.data(), static_cast<int>(text.size()), attributes, &plain);
    }
  }
  bool RouteItem(OutputItem& item, uint32_t& consumed) override {
    const OutputDeviceVariables& v = DeviceVariables();
    // False means that the item was not taken: nothing has been written and `consumed` is
    // untouched.
    if (FollowSetState(v) || !ItemGoesToPagePrinter(v)) return false;
    // A negative answer is raised to 0 before the conversion, since -1 would otherwise become
    // 4294967295 consumed characters.
    consumed = static_cast<uint32_t>(std::max(0, OutputItemToDevices(item)));
    return true;
  }
  void NewLine(unsigned mode) override {
    const OutputDeviceVariables& v = DeviceVariables();
    const bool counts = mode & kOutputCountsScreenLines;
    if (FollowSetState(v)) {
      if (CurrentOutputSwitches().console && v.ScreenDevice) {
        if (counts) CountConsoleLine();
        v.ScreenDevice->NewLine();
      }
      return;
    }
    ForActiveDevices(RoutingOperation::kNewLine, 0, [&](DeviceVariable& device) {
      // The null device can be listed here when the console is off or the page is suppressed; its
      // count is not needed on this path.
      if (&device == &v.NullDevice) return;
      if (&device == &v.ScreenDevice && counts) CountConsoleLine();
      device->NewLine();
    });
  }
  void AdvanceToNextPage(bool useFormFeed) override {
    FollowSetState(DeviceVariables());
    // The qualification is needed: the bare name would find this method and call itself without
    // end.
    vorn::AdvanceToNextPage(useFormFeed);
  }
};

}  // namespace

IOutputRouting& DeviceOutputRouting() {
  static DeviceRouting routing;
  return routing;
}

namespace {
int consoleLines = 0;  // screen lines of the listing since its last pause
constexpr unsigned kMorePrompt = 20515;
}  // namespace

void ResetConsoleLineCount() { consoleLines = 0; }

void CountConsoleLine() {
  IOutputWindow* window = CurrentOutputWindow();
  if (!window || !window->PausesListings()) return;
  // With 25 visible rows the first 24 calls return here and the 25th goes on to the pause. A
  // window that reports 0 rows is treated as having one, so each line pauses.
  if (++consoleLines < std::max(1, window->VisibleRows())) return;
  // Cleared before the prompt, so the count starts anew even when the pause is skipped or ends in
  // the exception.
  consoleLines = 0;
  // Nobody reads a minimised frame's window: the listing goes on unpaused.
  if (IFrameWindowServices* frame = RegisteredFrameWindow(); frame && frame->FrameWindowState() == 1) return;
  if (!window->MorePause(ResourceString(kMorePrompt))) throw CEndIntExecException(Resumption::IgnoreError);
}

}  // namespace vorn
