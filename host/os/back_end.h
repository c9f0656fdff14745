// The display back end behind the window core. Headless (the default) has
// none: each top-level window keeps its image surface and tests read it.
// With VORN_UI=x11, StartDisplayBackEnd loads the X11 back end (a shared
// library of its own, so terminal and headless runs never map libX11) and
// attaches it to the calling thread, the UI thread: that thread's queue
// calls the back end's pump whenever it looks for messages, and waits on
// the back end's descriptor as well as its own.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn {

struct DisplayBackEnd {
  // Reads the display's events (turning them into input), keeps the
  // display's windows in step with the top-level windows, and presents
  // what was drawn; `aboutToWait`: the queue is empty and will block.
  void (*pump)(bool aboutToWait) = nullptr;
  int descriptor = -1;  // polled by WaitMessage; -1 none
  // Hands a move (`hit` HTCAPTION) or a size (HTLEFT..HTBOTTOMRIGHT) begun
  // by the mouse at a screen point to the window manager; false when there
  // is none that takes it (the layer then moves the window itself).
  bool (*moveResize)(HWND hwnd, LRESULT hit, POINT screen) = nullptr;
  // Shows what was drawn outside a paint cycle (a dissolve, a drag frame on
  // the screen's context) without reading events; it may skip a call that
  // comes too soon after the last.
  void (*present)() = nullptr;
  // Runs after the pump, outside it, what may wait for the person (a drop
  // from another program, whose target may ask with a menu).
  void (*afterPump)() = nullptr;
  // Puts the display's pointer at a screen point (SetCursorPos).
  void (*warpPointer)(POINT screen) = nullptr;
};

// The calling thread becomes the UI thread.
void AttachDisplayBackEnd(const DisplayBackEnd& backEnd);
void DetachDisplayBackEnd();
bool DisplayBackEndAttached();
// Called by the queue: nothing without a back end, on another thread, or
// from inside the pump.
void PumpDisplayBackEnd(bool aboutToWait);
int DisplayBackEndDescriptor();
bool DisplayBackEndMoveResize(HWND hwnd, LRESULT hit, POINT screen);  // on the UI thread only
// The drawing layer's call after drawing through a window's context outside
// a paint cycle: nothing without a back end, on another thread, or from
// inside the pump.
void PresentDisplayBackEnd();
// A present the back end held back (it came too soon after the last, or a
// window waited for its paint) is owed, not dropped: the back end notes it
// with the time until it may be shown, and tells when it showed everything.
// Once that time is over the UI thread's queue asks for attention (and its
// wait wakes), so that a program busy without looking at its messages has
// its interrupt check show the drawing (ShowOwedDisplayDrawing).
void OweDisplayPresent(int afterMs);
void DisplayPresentPaid();
// The interrupt check's call on the UI thread: nothing unless a present is
// owed and due.
void ShowOwedDisplayDrawing();
// SetCursorPos's call: the display's pointer goes there too (UI thread only).
void WarpDisplayPointer(POINT screen);

// Headless: nothing to start (true). "x11": loads and attaches the X11 back
// end; false with one line in `error` naming the display it tried.
bool StartDisplayBackEnd(std::string* error);

// The screen the back end reports (SM_CXSCREEN, SM_CYSCREEN, the work
// area); 0 puts back the headless 1024 x 768.
void SetScreenSize(int width, int height);
bool ScreenSizeOverride(int* width, int* height);
// The part of the screen the desktop's panels leave to windows (what
// SPI_GETWORKAREA answers and a maximized window fills); null puts back
// the whole screen.
void SetWorkArea(const RECT* area);
RECT WorkArea();

}  // namespace vorn
