// The frame's top wiring: fills in the frame's slots (app/frame_wiring.h)
// with what lies above the frame as the program starts. The frame's link
// interface keeps this unit in every program that links the frame, by the
// symbol below.
#include <memory>

#include "app/frame_wiring.h"
#include "app/startup/about_box.h"
#include "app/startup/frame_output_window.h"
#include "app/startup/printer_fonts.h"
#include "controls/control_classes.h"
#include "media/dde/dde_service.h"
#include "report/output/colors.h"
#include "report/output/device_creation.h"
#include "report/printing/printer_list.h"
#include "report/output_window/display_window.h"

extern "C" {
// Named to the linker by the frame's link interface (app/CMakeLists.txt).
extern const int vorn_frame_top_wiring;
const int vorn_frame_top_wiring = 1;
}

namespace vorn {

namespace {

const bool wired = [] {
  FrameWiring& wiring = TheFrameWiring();
  wiring.initOutputDrivers = InitOutputDrivers;
  wiring.initColorTable = InitColorTable;
  wiring.initControlClasses = [] { InitControlClasses(nullptr); };
  wiring.linkPrinterFonts = LinkPrinterFontTable;
  wiring.showAboutBox = ShowAboutBox;
  wiring.createOutputWindow = [](CMDIFrameWnd* frame) { return CreateFrameOutputWindow(frame).release(); };
  wiring.releaseOutputWindow = [](CAugmentedDisplayWindow* window) {
    std::unique_ptr<CAugmentedDisplayWindow> owned(window);
    ReleaseFrameOutputWindow(owned);
  };
  wiring.printOutputWindow = [](CAugmentedDisplayWindow* window) { return window->PrintPages(true); };
  wiring.deleteOutputWindow = [](CAugmentedDisplayWindow* window) { delete window; };
  wiring.outputWindowHandle = [](CAugmentedDisplayWindow* window) { return window->hwnd; };
  wiring.createResultsPane = CreateResultsPane;
  wiring.clearResultsPane = ClearResultsPane;
  wiring.resultsPaneSelection = ResultsPaneSelection;
  wiring.resultsPaneLines = ResultsPaneLines;
  wiring.printerSettingsChanged = PrinterSettingsChanged;
  wiring.startDdeService = StartDdeService;
  wiring.stopDdeService = StopDdeService;
  return true;
}();

}  // namespace

}  // namespace vorn
