// Keyboard and mouse of the window layer: the per-thread key state, which
// follows the messages taken from the queue (GetKeyState), the
// asynchronous state, which follows the input as it arrives; key lParams
// with the platform's bits; TranslateMessage, whose character is the next
// message the thread takes; a fixed US keyboard map; mouse messages,
// capture, WM_SETCURSOR, SetCursor and the ShowCursor count, and the
// pointer leaving a tracked window (TrackMouseEvent). The back ends
// deliver input through the Inject calls (headless: tests), which make the
// same messages the X11 back end will make. MessageBeep is counted.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

using SHORT = int16_t;

SHORT GetKeyState(int virtualKey);       // high bit: down; low bit: toggled
SHORT GetAsyncKeyState(int virtualKey);  // high bit: down now
BOOL GetKeyboardState(BYTE* state);      // 256 bytes
BOOL SetKeyboardState(const BYTE* state);

// A key-down of a key with a character in the map puts WM_CHAR (WM_SYSCHAR
// under Alt without Ctrl) with the key's lParam at the front of the queue.
BOOL TranslateMessage(const MSG* msg);

// The US keyboard: VkKeyScan answers the key in the low byte and the shift
// state (1 Shift, 2 Ctrl) in the high byte, -1 for a character not on it.
SHORT VkKeyScanW(WCHAR ch);
UINT MapVirtualKeyW(UINT code, UINT mapType);
// The characters of a key with the given key state: 1, or 0 for none.
int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int size, UINT flags);

// Mouse: capture belongs to the thread; the cursor is the thread's too.
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);  // system cursors: IDC_
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);  // the display count after the change
int CursorDisplayCount();   // the thread's count (below 0: no cursor shows)
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// The pointer kept inside a screen rectangle: input beyond it arrives at
// its nearest edge (right and bottom exclusive). Null frees it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);
UINT GetDoubleClickTime();

// Pointer tracking: with TME_LEAVE the window hears WM_MOUSELEAVE (posted,
// once) when the pointer leaves its client area or moves onto another
// window, capture or not; TME_CANCEL ends the tracking, TME_QUERY fills
// the record with what is tracked. A pointer already elsewhere leaves at
// once.
inline constexpr UINT WM_MOUSEHOVER = 0x02A1, WM_MOUSELEAVE = 0x02A3;
inline constexpr DWORD TME_HOVER = 0x1, TME_LEAVE = 0x2, TME_NONCLIENT = 0x10, TME_QUERY = 0x40000000,
                       TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

BOOL MessageBeep(UINT type);
UINT MessageBeepCount();  // headless: the beeps so far
// The process's warning beep (SystemParametersInfo SPI_SETBEEP): on at start.
void SetWarningBeepOn(bool on);
bool WarningBeepOn();

// Input from a back end (or a test): the key goes to the focus window (or
// the active one) with WM_KEYDOWN/WM_KEYUP, or the system-key messages
// under Alt and for F10; a character goes as WM_CHAR; mouse input goes to
// the capture window or the window under the point (screen coordinates),
// with double clicks for classes that ask for them.
void InjectKey(int virtualKey, bool down);
void InjectChar(WCHAR ch);
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button, bool down, int x, int y);  // 0 left, 1 right, 2 middle
// The next button press is a click of its own, never the second half of a
// double click: for a driver whose clicks a user would make apart, however
// close together it delivers them.
void StartNewClick();
// The wheel turned by `delta` (WHEEL_DELTA a notch, away from the user
// positive) with the pointer at a screen point: WM_MOUSEWHEEL to the focus
// window (or the active one); DefWindowProc hands it up to the parent.
void InjectMouseWheel(int delta, int x, int y);

}  // namespace vorn
