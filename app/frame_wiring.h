// What the frame asks of the floors above it, which it does not know by
// name: the engine start's UI steps (the output devices, the colour table,
// the control classes with the default fonts), the printer's look-up of the
// settings fonts, the About box, the frame's output window (made,
// printed and released) and the command window's results pane. The frame's
// top wiring (app/startup/frame_wiring.cpp) fills the slots in as the
// program starts, before any frame or engine start; every program that
// links the frame links it too. An empty slot does nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class CAugmentedDisplayWindow;
class CMDIFrameWnd;
class CWnd;

struct FrameWiring {
  void (*initOutputDrivers)() = nullptr;
  void (*initColorTable)() = nullptr;
  void (*initControlClasses)() = nullptr;
  void (*linkPrinterFonts)() = nullptr;
  void (*showAboutBox)(CWnd* parent) = nullptr;
  CAugmentedDisplayWindow* (*createOutputWindow)(CMDIFrameWnd* frame) = nullptr;
  // Takes the window back from the screen device and deletes it.
  void (*releaseOutputWindow)(CAugmentedDisplayWindow* window) = nullptr;
  // Prints its text page by page after the print dialog (File > Print
  // with no document in front); false when nothing was printed.
  bool (*printOutputWindow)(CAugmentedDisplayWindow* window) = nullptr;
  // Only deletes it (a frame that never saw its WM_DESTROY).
  void (*deleteOutputWindow)(CAugmentedDisplayWindow* window) = nullptr;
  // Its window.
  HWND (*outputWindowHandle)(CAugmentedDisplayWindow* window) = nullptr;
  // The command window's results pane: an output window made as a child of
  // the command window's view, which deletes itself with its window and is
  // the screen's output window while it lives (null: the view makes a
  // read-only edit that only shows the screen output).
  CWnd* (*createResultsPane)(CWnd* view, const std::u16string& title) = nullptr;
  // Its text and colours cleared (the command window's command 2053).
  void (*clearResultsPane)(CWnd* pane) = nullptr;
  // Whether the user selected cells in it; with `drop`, the selection goes.
  bool (*resultsPaneSelection)(CWnd* pane, bool drop) = nullptr;
  // Its rows down to the last that holds a character, blanks cut from their ends.
  std::vector<std::u16string> (*resultsPaneLines)(CWnd* pane) = nullptr;
  // The host's settings changed: the printer lists are built again.
  void (*printerSettingsChanged)() = nullptr;
  // The program's DDE service: started once the frame is up, stopped when
  // the application ends.
  bool (*startDdeService)() = nullptr;
  void (*stopDdeService)() = nullptr;
  // View > Navigator: the one navigator opened or activated; false when
  // none could be (the runtime program has none).
  bool (*showNavigator)() = nullptr;
  // What the layers above keep until the next start (the recent folders,
  // the current database), written as the environment shuts down.
  void (*saveAtShutdown)() = nullptr;
  // The tool bars dialog (the designers' dialogs fill it in): true for OK.
  bool (*showToolbarsDialog)(HWND owner) = nullptr;
  // The database administration dialog.
  void (*showDbAdminDialog)(HWND owner) = nullptr;
};
FrameWiring& TheFrameWiring();

// The frame's output window, deleted through the wiring.
struct OutputWindowDeleter {
  void operator()(CAugmentedDisplayWindow* window) const;
};
using FrameOutputWindowPtr = std::unique_ptr<CAugmentedDisplayWindow, OutputWindowDeleter>;

}  // namespace vorn
