/*
 * Turns raw keyboard, character, wheel and pointer input into window messages, and answers queries
 * about key state, capture, cursor and tracking. Injected keys and buttons change asyncState on
 * arrival and are queued as messages; a queue's own keyState follows in NoteMessageTaken, so
 * GetKeyState can trail GetAsyncKeyState. Pointer input runs through DeliverMouse, which clips the
 * point, reports a leave and picks a target, then PostMouse, which builds the message. Shared
 * state is guarded by the one layer lock, a plain std::mutex that must not be taken twice by a
 * thread, so helpers that lock are called after the caller's guard has ended.
 */
#include "host/os/input.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "host/os/back_end.h"
#include "host/os/errors.h"
#include "host/os/icons.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/user_state.h"
#include "host/os/window_tree.h"

namespace vorn {

using user::Find;
using user::Lock;
using user::ThreadQueue;

namespace {

// The US keyboard: virtual key, scan code (0x100: extended), the character
// without and with Shift (0: none). Main keys come before the keypad, so
// that a character maps to its main key.
struct KeyRow {
  BYTE vk;
  WORD scan;
  char16_t normal, shifted;
};
constexpr KeyRow kKeys[] = {
    // vk   scan    normal shifted
    {'A', 0x1E, u'a', u'A'}, {'B', 0x30, u'b', u'B'}, {'C', 0x2E, u'c', u'C'}, {'D', 0x20, u'd', u'D'},
    {'E', 0x12, u'e', u'E'}, {'F', 0x21, u'f', u'F'}, {'G', 0x22, u'g', u'G'}, {'H', 0x23, u'h', u'H'},
    {'I', 0x17, u'i', u'I'}, {'J', 0x24, u'j', u'J'}, {'K', 0x25, u'k', u'K'}, {'L', 0x26, u'l', u'L'},
    {'M', 0x32, u'm', u'M'}, {'N', 0x31, u'n', u'N'}, {'O', 0x18, u'o', u'O'}, {'P', 0x19, u'p', u'P'},
    {'Q', 0x10, u'q', u'Q'}, {'R', 0x13, u'r', u'R'}, {'S', 0x1F, u's', u'S'}, {'T', 0x14, u't', u'T'},
    {'U', 0x16, u'u', u'U'}, {'V', 0x2F, u'v', u'V'}, {'W', 0x11, u'w', u'W'}, {'X', 0x2D, u'x', u'X'},
    {'Y', 0x15, u'y', u'Y'}, {'Z', 0x2C, u'z', u'Z'},
    {'1', 0x02, u'1', u'!'}, {'2', 0x03, u'2', u'@'}, {'3', 0x04, u'3', u'#'}, {'4', 0x05, u'4', u'$'},
    {'5', 0x06, u'5', u'%'}, {'6', 0x07, u'6', u'^'}, {'7', 0x08, u'7', u'&'}, {'8', 0x09, u'8', u'*'},
    {'9', 0x0A, u'9', u'('}, {'0', 0x0B, u'0', u')'},
    {0xBA, 0x27, u';', u':'},  // VK_OEM_1
    {0xBB, 0x0D, u'=', u'+'},  // VK_OEM_PLUS
    {0xBC, 0x33, u',', u'<'},  // VK_OEM_COMMA
    {0xBD, 0x0C, u'-', u'_'},  // VK_OEM_MINUS
    {0xBE, 0x34, u'.', u'>'},  // VK_OEM_PERIOD
    {0xBF, 0x35, u'/', u'?'},  // VK_OEM_2
    {0xC0, 0x29, u'`', u'~'},  // VK_OEM_3
    {0xDB, 0x1A, u'[', u'{'},  // VK_OEM_4
    {0xDC, 0x2B, u'\\', u'|'}, // VK_OEM_5
    {0xDD, 0x1B, u']', u'}'},  // VK_OEM_6
    {0xDE, 0x28, u'\'', u'"'}, // VK_OEM_7
    {VK_SPACE, 0x39, u' ', u' '}, {VK_RETURN, 0x1C, u'\r', u'\r'}, {VK_TAB, 0x0F, u'\t', u'\t'},
    {VK_BACK, 0x0E, 0x08, 0x08}, {VK_ESCAPE, 0x01, 0x1B, 0x1B},
    {VK_SHIFT, 0x2A, 0, 0}, {VK_CONTROL, 0x1D, 0, 0}, {VK_MENU, 0x38, 0, 0}, {VK_CAPITAL, 0x3A, 0, 0},
    {VK_LSHIFT, 0x2A, 0, 0}, {VK_RSHIFT, 0x36, 0, 0}, {VK_LCONTROL, 0x1D, 0, 0}, {VK_RCONTROL, 0x11D, 0, 0},
    {VK_LMENU, 0x38, 0, 0}, {VK_RMENU, 0x138, 0, 0},
    {0x70, 0x3B, 0, 0}, {0x71, 0x3C, 0, 0}, {0x72, 0x3D, 0, 0}, {0x73, 0x3E, 0, 0}, {0x74, 0x3F, 0, 0},
    {0x75, 0x40, 0, 0}, {0x76, 0x41, 0, 0}, {0x77, 0x42, 0, 0}, {0x78, 0x43, 0, 0}, {0x79, 0x44, 0, 0},
    {0x7A, 0x57, 0, 0}, {0x7B, 0x58, 0, 0},  // F1-F12
    {VK_INSERT, 0x152, 0, 0}, {VK_DELETE, 0x153, 0, 0}, {VK_HOME, 0x147, 0, 0}, {VK_END, 0x14F, 0, 0},
    {VK_PRIOR, 0x149, 0, 0}, {VK_NEXT, 0x151, 0, 0}, {VK_LEFT, 0x14B, 0, 0}, {VK_UP, 0x148, 0, 0},
    {VK_RIGHT, 0x14D, 0, 0}, {VK_DOWN, 0x150, 0, 0}, {VK_PAUSE, 0x45, 0, 0}, {VK_NUMLOCK, 0x145, 0, 0},
    {VK_SCROLL, 0x46, 0, 0},
    {0x60, 0x52, u'0', u'0'}, {0x61, 0x4F, u'1', u'1'}, {0x62, 0x50, u'2', u'2'}, {0x63, 0x51, u'3', u'3'},
    {0x64, 0x4B, u'4', u'4'}, {0x65, 0x4C, u'5', u'5'}, {0x66, 0x4D, u'6', u'6'}, {0x67, 0x47, u'7', u'7'},
    {0x68, 0x48, u'8', u'8'}, {0x69, 0x49, u'9', u'9'},  // keypad digits
    {VK_MULTIPLY, 0x37, u'*', u'*'}, {VK_ADD, 0x4E, u'+', u'+'}, {VK_SUBTRACT, 0x4A, u'-', u'-'},
    {VK_DECIMAL, 0x53, u'.', u'.'}, {VK_DIVIDE, 0x135, u'/', u'/'},
};

// Null for a key that is not in the table; callers then use scan code 0 or report no character.
const KeyRow* RowOfKey(UINT vk) {
  for (const KeyRow& row : kKeys)
    if (row.vk == vk) return &row;
  return nullptr;
}

// Indexed by virtual key, with the same bits as a queue's keyState: 0x80 for down, 1 for toggled.
BYTE asyncState[256];  // guarded by the layer's lock
std::atomic<UINT> beeps{0};
constexpr UINT kDoubleClickTime = 500;
// Applied to each axis on its own and inclusive: a second press 4 right and 4 down still pairs, 5
// right does not.
constexpr int kDoubleClickDistance = 4;

// The thread that gets input: the one whose window is active.
ThreadQueue* InputQueue() {
  // The caller holds the lock. The first top-level window whose queue has an active window
  // decides.
  for (HWND top : user::TopLevel()) {
    user::Window* w = Find(top);
    if (w->queue->active) return w->queue;
  }
  // With nothing active the calling thread's queue takes the input, so the result is never null.
  return &user::CurrentQueue();
}

// Works on asyncState and on a queue's keyState alike. From 0, a press gives 0x81, an auto-repeat
// press leaves 0x81, the release gives 0x01, the next press 0x80 and its release 0. The toggle
// must be tested before the down bit is set, or it would never flip.
void SetKeyBits(BYTE* state, int vk, bool down) {
  if (down) {
    if (!(state[vk] & 0x80)) state[vk] ^= 1;  // toggled on each press
    state[vk] |= 0x80;
  } else {
    state[vk] &= static_cast<BYTE>(~0x80);
  }
}

// A key changes its generic and its left-hand state together.
void SetKey(BYTE* state, int vk, bool down) {
  // The linked keys go through SetKeyBits, not SetKey, so a change to one side does not spread
  // back to the other.
  SetKeyBits(state, vk, down);
  if (vk == VK_SHIFT) SetKeyBits(state, VK_LSHIFT, down);
  if (vk == VK_CONTROL) SetKeyBits(state, VK_LCONTROL, down);
  if (vk == VK_MENU) SetKeyBits(state, VK_LMENU, down);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) SetKeyBits(state, VK_SHIFT, down);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) SetKeyBits(state, VK_CONTROL, down);
  if (vk == VK_LMENU || vk == VK_RMENU) SetKeyBits(state, VK_MENU, down);
}

// Reads asyncState, so the caller holds the lock. The flags are those at delivery:
// InjectMouseButton updates the state first, so a press carries its own button's flag and a
// release does not.
WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (asyncState[VK_LBUTTON] & 0x80) keys |= MK_LBUTTON;
  if (asyncState[VK_RBUTTON] & 0x80) keys |= MK_RBUTTON;
  if (asyncState[VK_MBUTTON] & 0x80) keys |= MK_MBUTTON;
  if (asyncState[VK_SHIFT] & 0x80) keys |= MK_SHIFT;
  if (asyncState[VK_CONTROL] & 0x80) keys |= MK_CONTROL;
  return keys;
}

// The last known pointer position in screen coordinates; DeliverMouse stores it after clipping.
POINT cursorPoint{0, 0};

// ClipCursor's rectangle while one is set.
bool cursorClipped = false;
// Meaningful only while cursorClipped is true; freeing the cursor leaves the old values here.
RECT cursorClip{};

// Set by StartNewClick: the next button press pairs with no earlier one.
bool pressStartsAClick = false;

// `hit` other than HTCLIENT makes it the non-client message of the area
// hit, with the screen point and the hit code.
void PostMouse(UINT message, POINT screen, HWND hwnd, LRESULT hit = HTCLIENT) {
  // Takes the lock itself, so callers must have released theirs.
  std::lock_guard<std::mutex> guard(Lock());
  user::Window* w = Find(hwnd);
  // The window was chosen before this lock was taken and may be gone by now; its message is then
  // dropped.
  if (!w) return;
  POINT client = screen;
  // The client origin in screen coordinates.
  {
    // Each client rectangle is relative to the parent's client area, so the offsets add up along
    // the parent chain. A child at (10,20) in a parent at (100,50) has origin (110,70), and screen
    // point (115,75) becomes client (5,5).
    POINT origin{w->client.left, w->client.top};
    for (user::Window* up = w->parent ? Find(w->parent) : nullptr; up; up = up->parent ? Find(up->parent) : nullptr) {
      origin.x += up->client.left;
      origin.y += up->client.top;
    }
    client.x -= origin.x;
    client.y -= origin.y;
  }
  const DWORD now = user::NowTick();
  // Double clicks for classes that ask for them.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    // Any button press to a live window uses up the flag, whether or not its class wants double
    // clicks.
    const bool fresh = pressStartsAClick;
    pressStartsAClick = false;
    // A pair needs the same button on the same window, since the last click is kept per window,
    // and must be close enough in time and place.
    if (!fresh && (w->cls->style & CS_DBLCLKS) && w->lastClickMessage == message &&
        now - w->lastClickTime <= kDoubleClickTime &&
        std::abs(w->lastClickPoint.x - screen.x) <= kDoubleClickDistance &&
        std::abs(w->lastClickPoint.y - screen.y) <= kDoubleClickDistance) {
      // The distance from down to double click is 2 for all three buttons, so the left one's
      // difference serves them all.
      message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
      // Forgetting the pair makes a third quick press an ordinary one that can start a new pair.
      w->lastClickMessage = 0;
    } else {
      w->lastClickMessage = message;
      w->lastClickTime = now;
      w->lastClickPoint = screen;
    }
  }
  ThreadQueue& q = *w->queue;
  MSG msg{hwnd, message, MouseKeys(), MAKELPARAM(client.x, client.y), now, screen};
  if (hit != HTCLIENT) {
    // The non-client mouse messages lie in the same order as the client ones, so shifting the base
    // converts them: 0x201 becomes 0xA1. As this follows the double-click step, 0x203 becomes 0xA3
    // in the same way.
    msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    msg.wParam = static_cast<WPARAM>(hit);
    msg.lParam = MAKELPARAM(screen.x, screen.y);
  }
  // Moves are merged: only the latest position waits.
  if (msg.message == WM_MOUSEMOVE && !q.input.empty() && q.input.back().message == WM_MOUSEMOVE &&
      q.input.back().hwnd == hwnd) {
    // Only the last queued entry is replaced. A click or key queued after an earlier move
    // therefore keeps its place between the two positions.
    q.input.back() = msg;
    return;
  }
  user::PostInput(q, msg);
}

// The window whose leaving is watched (TrackMouseEvent with TME_LEAVE).
HWND trackedWindow = nullptr;

// The client window under a screen point; null over a frame's own parts.
HWND ClientWindowAt(POINT screen) {
  // Codes below HTCLIENT, such as HTNOWHERE, count as client here, just as in DeliverMouse.
  HWND under = WindowFromPoint(screen);
  return under && NonClientHitTest(under, screen) <= HTCLIENT ? under : nullptr;
}

// The tracked window hears that the pointer left it when it is elsewhere now.
void NoteLeaving(HWND under) {
  HWND left;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!trackedWindow || trackedWindow == under) return;
    // Testing and clearing under one guard means the leave is reported once. The post happens
    // after the guard's scope ends.
    left = std::exchange(trackedWindow, nullptr);
  }
  PostMessageW(left, WM_MOUSELEAVE, 0, 0);
}

void DeliverMouse(UINT message, int x, int y) {
  // The capture window gets the mouse, else the deepest visible window
  // under the point.
  POINT screen{x, y};
  // Copied out under the lock, because the hit tests and the posting below run without it.
  HWND target;
  bool tracking;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (cursorClipped) {
      // The right edge is exclusive: with a clip from 0 to 100, x = 250 becomes 99. The inner max
      // keeps the upper bound from falling below the lower one for an empty rectangle, which
      // std::clamp does not allow.
      screen.x = std::clamp<LONG>(screen.x, cursorClip.left, std::max(cursorClip.left, cursorClip.right - 1));
      screen.y = std::clamp<LONG>(screen.y, cursorClip.top, std::max(cursorClip.top, cursorClip.bottom - 1));
    }
    cursorPoint = screen;
    target = InputQueue()->capture;
    tracking = trackedWindow != nullptr;
  }
  // Comes before the capture branch so that a leave is reported during capture too. The hit test
  // is skipped when no window is tracked.
  if (tracking) NoteLeaving(ClientWindowAt(screen));
  if (target) {
    // No hit code is passed, so a capture window gets client messages even when the point is over
    // a frame.
    PostMouse(message, screen, target);
    return;
  }
  target = WindowFromPoint(screen);
  if (!target) return;
  // Outside the client area: the frame's part that was hit.
  const LRESULT hit = NonClientHitTest(target, screen);
  PostMouse(message, screen, target, hit > HTCLIENT ? hit : HTCLIENT);
}

}  // namespace

namespace user {

// Neither accessor takes the lock; the caller has to hold it, as the other users of cursorPoint in
// this file do.
POINT CursorPoint() { return cursorPoint; }
void SetCursorPoint(POINT point) { cursorPoint = point; }

// Brings the queue's key state up to the message just taken, so code handling that message sees
// the keys as they were at that point in the input.
void NoteMessageTaken(ThreadQueue& queue, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: SetKey(queue.keyState, static_cast<int>(msg.wParam & 0xFF), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: SetKey(queue.keyState, static_cast<int>(msg.wParam & 0xFF), false); break;
    case WM_LBUTTONDOWN:
    // The second press of a pair arrives as the double-click message in place of the down message,
    // so it has to set the bit as well.
    case WM_LBUTTONDBLCLK: SetKeyBits(queue.keyState, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKeyBits(queue.keyState, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: SetKeyBits(queue.keyState, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKeyBits(queue.keyState, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: SetKeyBits(queue.keyState, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKeyBits(queue.keyState, VK_MBUTTON, false); break;
  }
}

}  // namespace user

// ---- key state

SHORT GetKeyState(int virtualKey) {
  std::lock_guard<std::mutex> guard(Lock());
  const BYTE b = user::CurrentQueue().keyState[virtualKey & 0xFF];
  // Down fills the high byte, which makes the result negative: state 0x81 gives 0xFF81, while 0x01
  // (toggled but up) gives 1.
  return static_cast<SHORT>(((b & 0x80) ? 0xFF80 : 0) | (b & 1));
}

SHORT GetAsyncKeyState(int virtualKey) {
  std::lock_guard<std::mutex> guard(Lock());
  // Reports only the down bit; the toggle kept in asyncState is not passed on.
  return static_cast<SHORT>((asyncState[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state) {
  if (!state) return kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  std::copy_n(user::CurrentQueue().keyState, 256, state);
  return kTrue;
}

BOOL SetKeyboardState(const BYTE* state) {
  if (!state) return kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  // Replaces the calling thread's view only; asyncState stays as the input left it.
  std::copy_n(state, 256, user::CurrentQueue().keyState);
  return kTrue;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return kFalse;
  const UINT m = msg->message;
  // The answer says whether this was a key message, not whether a character came of it: key-ups,
  // and keys without a character, also return true.
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return m == WM_KEYUP || m == WM_SYSKEYUP ? kTrue : kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  char16_t ch;
  // Nine bits: the scan code plus the extended flag from bit 24. Bit 15 can't be set, so ToUnicode
  // does not take the key for a release.
  const UINT scan = static_cast<UINT>((msg->lParam >> 16) & 0x1FF);
  if (ToUnicode(static_cast<UINT>(msg->wParam), scan, q.keyState, &ch, 1, 0) != 1) return kTrue;
  // The character is the next message the thread takes.
  const MSG character{msg->hwnd, m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, msg->lParam, msg->time, msg->pt};
  // The queue is changed directly here, so the change bit, the attention count and the wake-up
  // have to follow by hand.
  q.posted.push_front(character);
  q.changeBits |= QS_POSTMESSAGE;
  user::CountAttention(q, character.message, 1);
  user::Wake(q);
  return kTrue;
}

// ---- keyboard map

SHORT VkKeyScanW(WCHAR ch) {
  // The unshifted character is tested first, so a space, which is the same with Shift, answers
  // without the Shift bit. 'A' gives 0x141.
  for (const KeyRow& row : kKeys) {
    if (row.normal == ch) return row.vk;
    if (row.shifted == ch) return static_cast<SHORT>(0x100 | row.vk);
  }
  // Control characters without a key of their own become Ctrl plus a letter: 3 gives 0x243,
  // Ctrl+C. Backspace, Tab and Return (8, 9, 13) were already found in the table.
  if (ch >= 1 && ch <= 26) return static_cast<SHORT>(0x200 | ('A' + ch - 1));
  return -1;
}

UINT MapVirtualKeyW(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: {
      const KeyRow* row = RowOfKey(code);
      // The extended flag is dropped, so left and right Ctrl both give 0x1D.
      return row ? row->scan & 0xFF : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
      for (const KeyRow& row : kKeys) {
        // Bit 8 of the code must match the extended flag: 0x11D finds only the right Ctrl, 0x1D
        // the generic or left one.
        if ((row.scan & 0xFF) != (code & 0xFF) || (row.scan >> 8) != ((code >> 8) & 1)) continue;
        if (mapType == MAPVK_VSC_TO_VK) {
          // Needed for the right-hand keys, whose scan codes have no generic row: 0x36 becomes
          // VK_SHIFT.
          if (row.vk == VK_LSHIFT || row.vk == VK_RSHIFT) return VK_SHIFT;
          if (row.vk == VK_LCONTROL || row.vk == VK_RCONTROL) return VK_CONTROL;
          if (row.vk == VK_LMENU || row.vk == VK_RMENU) return VK_MENU;
          return row.vk;
        }
        if (row.vk == VK_SHIFT || row.vk == VK_CONTROL || row.vk == VK_MENU) continue;  // the sided ones follow
        return row.vk;
      }
      return 0;
    case MAPVK_VK_TO_CHAR: {
      const KeyRow* row = RowOfKey(code);
      if (!row || !row->normal) return 0;
      // Letters answer in upper case, other keys with their unshifted character: 0xBA gives a
      // semicolon.
      return (row->normal >= u'a' && row->normal <= u'z') ? row->shifted : row->normal;
    }
  }
  return 0;
}

// Takes no lock, so TranslateMessage can call it while holding one. It writes a single character
// and no terminator.
int ToUnicode(UINT virtualKey, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int size, UINT) {
  if ((scanCode & 0x8000) || size < 1) return 0;  // a key release
  const KeyRow* row = RowOfKey(virtualKey);
  if (!row || !row->normal) return 0;
  const bool shift = keyState[VK_SHIFT] & 0x80, ctrl = keyState[VK_CONTROL] & 0x80, alt = keyState[VK_MENU] & 0x80;
  const bool caps = keyState[VK_CAPITAL] & 1;
  char16_t ch;
  if (ctrl && alt) return 0;
  if (ctrl) {
    // Ctrl with a letter gives its place in the alphabet whatever Shift and Caps Lock say: c gives
    // 3. Keys not listed in this chain give no character under Ctrl.
    if (row->normal >= u'a' && row->normal <= u'z')
      ch = static_cast<char16_t>(row->normal - u'a' + 1);
    else if (row->vk == 0xDB)
      ch = 0x1B;
    else if (row->vk == 0xDC)
      ch = 0x1C;
    else if (row->vk == 0xDD)
      ch = 0x1D;
    else if (row->vk == VK_RETURN)
      ch = 0x0A;
    else if (row->vk == VK_BACK)
      ch = 0x7F;
    else if (row->vk == VK_SPACE || row->vk == VK_ESCAPE)
      ch = row->normal;
    else
      return 0;
  } else {
    const bool letter = row->normal >= u'a' && row->normal <= u'z';
    // Caps Lock counts for letters only and cancels Shift: with both on, A gives a lower-case a,
    // while 1 still gives an exclamation mark.
    ch = (shift != (letter && caps)) ? row->shifted : row->normal;
  }
  buffer[0] = ch;
  return 1;
}

// ---- mouse, capture, cursor

HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> guard(Lock());
    ThreadQueue& q = user::CurrentQueue();
    // An unknown window leaves the present capture untouched.
    if (hwnd && !Find(hwnd)) return nullptr;
    old = q.capture;
    q.capture = hwnd;
  }
  // Sent once the lock is free, because the receiving window procedure may call functions here
  // that take it. A null lParam tells the old window that capture was released, not passed on.
  if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

HWND GetCapture() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().capture;
}

BOOL ReleaseCapture() {
  SetCapture(nullptr);
  return kTrue;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kFalse;
  }
  if (track->dwFlags & TME_QUERY) {
    std::lock_guard<std::mutex> guard(Lock());
    track->dwFlags = trackedWindow ? TME_LEAVE : 0;
    track->hwndTrack = trackedWindow;
    return kTrue;
  }
  if (!(track->dwFlags & TME_LEAVE)) return kTrue;
  if (track->dwFlags & TME_CANCEL) {
    std::lock_guard<std::mutex> guard(Lock());
    // A cancel for a window other than the tracked one changes nothing.
    if (trackedWindow == track->hwndTrack) trackedWindow = nullptr;
    return kTrue;
  }
  if (!IsWindow(track->hwndTrack)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return kFalse;
  }
  POINT at;
  {
    std::lock_guard<std::mutex> guard(Lock());
    at = cursorPoint;
  }
  const HWND under = ClientWindowAt(at);
  {
    std::lock_guard<std::mutex> guard(Lock());
    // There is one tracked window for all threads, so a new request replaces the earlier one
    // without a leave message. It must be stored before NoteLeaving, which compares it with the
    // window under the pointer.
    trackedWindow = track->hwndTrack;
  }
  NoteLeaving(under);
  return kTrue;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    const unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
    // A system cursor's handle is its identifier itself, so loading it again gives the same handle
    // and no module is read.
    if (id >= IDC_ARROW && id <= IDC_HELP) return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(id));
  }
  if (instance) return LoadCursorFromModule(instance, name);
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  HCURSOR old = q.cursor;
  q.cursor = cursor;
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().cursor;
}

int ShowCursor(BOOL show) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  // The count is not limited, so each hide needs a show of its own to undo it.
  q.cursorCount += show ? 1 : -1;
  return q.cursorCount;
}

int CursorDisplayCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().cursorCount;
}

BOOL GetCursorPos(POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  *point = cursorPoint;
  return kTrue;
}

BOOL SetCursorPos(int x, int y) {
  WarpDisplayPointer(POINT{x, y});
  // Going through the normal move path updates the stored position and gives windows the same move
  // and leave messages as real pointer input.
  InjectMouseMove(x, y);
  return kTrue;
}

BOOL ClipCursor(const RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  // The rectangle is applied when the next pointer input arrives; the stored position is not moved
  // here.
  cursorClipped = rect != nullptr;
  if (rect) cursorClip = *rect;
  return kTrue;
}

// With no clip set, the answer spans the signed 16-bit coordinate range.
BOOL GetClipCursor(RECT* rect) {
  if (!rect) return kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  *rect = cursorClipped ? cursorClip : RECT{-32768, -32768, 32767, 32767};
  return kTrue;
}

UINT GetDoubleClickTime() { return kDoubleClickTime; }

namespace {
std::atomic<bool> warningBeepOn{true};
}  // namespace

BOOL MessageBeep(UINT) {
  // Silenced beeps are not counted, yet the call still succeeds. Both variables are atomic, so the
  // layer lock is not needed.
  if (warningBeepOn.load()) ++beeps;
  return kTrue;
}

void SetWarningBeepOn(bool on) { warningBeepOn.store(on); }
bool WarningBeepOn() { return warningBeepOn.load(); }

UINT MessageBeepCount() { return beeps.load(); }

// ---- input from the back end

void InjectKey(int virtualKey, bool down) {
  std::lock_guard<std::mutex> guard(Lock());
  const int vk = virtualKey & 0xFF;
  // Must be read before SetKey overwrites it; it tells an auto-repeat from a first press.
  const bool wasDown = asyncState[vk] & 0x80;
  SetKey(asyncState, vk, down);
  const bool alt = asyncState[VK_MENU] & 0x80, ctrl = asyncState[VK_CONTROL] & 0x80;
  const KeyRow* row = RowOfKey(static_cast<UINT>(vk));
  const WORD scan = row ? row->scan : 0;
  // Repeat count 1 in the low word, the scan code in bits 16 to 23, then flags: 24 extended, 29
  // Alt, 30 was down, 31 release. A first press of right Ctrl gives 0x011D0001, a release of A
  // without Alt 0xC01E0001.
  LPARAM lParam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (scan & 0x100) lParam |= 1 << 24;
  if (alt) lParam |= 1 << 29;
  // A release always reports the key as previously down.
  if (down ? wasDown : true) lParam |= 1 << 30;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31);
  const bool system = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Releasing Alt ends the system-key sequence it began.
  if (!down && (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) && !ctrl) message = WM_SYSKEYUP;
  ThreadQueue* q = InputQueue();
  // With neither focus nor active window the target is null and the key is still queued;
  // InjectMouseWheel drops its event in that case.
  const HWND target = q->focus ? q->focus : q->active;
  user::PostInput(*q, {target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<DWORD>(lParam)),
                       user::NowTick(), cursorPoint});
}

void InjectChar(WCHAR ch) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue* q = InputQueue();
  const HWND target = q->focus ? q->focus : q->active;
  // Only the character is queued: no key state changes, and the lParam holds just a repeat count
  // of 1.
  user::PostInput(*q, {target, WM_CHAR, ch, 1, user::NowTick(), cursorPoint});
}

void InjectMouseMove(int x, int y) { DeliverMouse(WM_MOUSEMOVE, x, y); }

void InjectMouseWheel(int delta, int x, int y) {
  std::lock_guard<std::mutex> guard(Lock());
  cursorPoint = {x, y};
  ThreadQueue* q = InputQueue();
  const HWND target = q->focus ? q->focus : q->active;
  if (!target) return;
  // The high word holds the signed turn and the low word the held keys: a delta of -120 gives
  // 0xFF88 on top.
  const WPARAM wParam = (MouseKeys() & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(static_cast<int16_t>(delta))) << 16);
  user::PostInput(*q, {target, WM_MOUSEWHEEL, wParam, MAKELPARAM(x, y), user::NowTick(), cursorPoint});
}

void StartNewClick() {
  std::lock_guard<std::mutex> guard(Lock());
  pressStartsAClick = true;
}

void InjectMouseButton(int button, bool down, int x, int y) {
  // The three-entry tables here share the button number as index, hence the range check before
  // use.
  static constexpr int kButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  if (button < 0 || button > 2) return;
  {
    std::lock_guard<std::mutex> guard(Lock());
    // Has to precede DeliverMouse, whose message takes its key flags from asyncState. The guard
    // ends first because DeliverMouse locks again.
    SetKeyBits(asyncState, kButtonKeys[button], down);
  }
  // Each up message is the down message plus one: 0x201 becomes 0x202.
  DeliverMouse(down ? kDown[button] : kDown[button] + 1, x, y);
}

}  // namespace vorn
