// The X11 back end: one X window per top-level window (children stay
// virtual), kept in step with the window tree on every pump; pop-ups
// without a caption as override-redirect windows, owned windows with
// WM_TRANSIENT_FOR, WS_EX_TOPMOST as _NET_WM_STATE_ABOVE, WS_EX_TOOLWINDOW
// as _NET_WM_STATE_SKIP_TASKBAR and a utility window, a maximized window as
// _NET_WM_STATE's maximized pair, a minimized one as an icon, the window
// manager's decorations off (the layer draws its own frame); what the window
// manager does to these states comes back as WM_SYSCOMMAND, and the work
// area is the desktop's _NET_WORKAREA. Each window's surface is presented with XPutImage, the
// rectangle whose pixels changed, and all of it again on Expose, without
// WM_PAINT; what the screen's context drew over the bare desktop shows in a
// shaped window above the others that takes no input. Keys become the window core's virtual keys (the core's key map
// makes WM_CHAR for what the US map types; other characters come through
// the input method, one WM_CHAR per UTF-16 unit), buttons, the wheel and
// motion its mouse input; WM_DELETE_WINDOW becomes WM_SYSCOMMAND SC_CLOSE.
// Moves and sizes begun on the layer's frame go to the window manager
// through _NET_WM_MOVERESIZE when it takes them, and what it does to a
// window the window follows. The CLIPBOARD selection carries the clipboard between programs (an
// unmapped window holds it; a paste waits at most a second for each
// answer; content above a quarter megabyte is served in pieces). Drags
// from other programs (XDND) reach the window core's drop path: file lists
// as WM_DROPFILES, other data through the registered drop targets, fetched
// only when a target reads it. Client messages and properties from other
// programs are data: only WM_DELETE_WINDOW, the selection and drag
// protocols and the window manager's states are acted on, sizes and
// formats checked before they are read. X errors are logged, never fatal.
// Only the UI thread talks to the display.
#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <poll.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/clipboard.h"
#include "host/os/drag_drop.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

struct XWin {
  Window id = 0;
  RECT rect{};
  bool mapped = false;
  std::u16string title;
  std::vector<uint32_t> shown;  // the pixels last presented
  bool paintAwaited = false;    // held back since `paintAwaitedSince` for a paint to come
  std::chrono::steady_clock::time_point paintAwaitedSince;
  int shownWidth = 0;
  bool exposed = true;
  XIC ic = nullptr;
  bool transientSet = false;
  std::vector<RECT> requested;  // places asked of the server, not yet confirmed
  DWORD shownStyle = 0, shownExStyle = 0;  // the states last told the display
  // A state the window manager gave the window, asked of it with
  // WM_SYSCOMMAND: the style it had, the one asked for, pumps since.
  DWORD askedFrom = 0, askedFor = 0;
  int askedPumps = 0;
  bool typed = false;
};

Display* g_display = nullptr;
int g_screen = 0;
Visual* g_visual = nullptr;
int g_depth = 24;
GC g_gc = nullptr;
XIM g_im = nullptr;
std::map<HWND, XWin> g_windows;
std::map<Window, HWND> g_byId;
HWND g_focused = nullptr;  // the window the display's keyboard was given to
std::chrono::steady_clock::time_point g_lastPresent;

// The mouse cursor last shown on the layer's windows.
struct ShownCursor {
  HCURSOR handle = nullptr;
  bool hidden = false;
  bool set = false;
  Cursor made = 0;  // a cursor made from a picture, freed when another shows
};
ShownCursor g_cursor;

// The clipboard: an unmapped window holds the selection and receives what
// this process asks for. A paste waits at most kPasteTimeoutMs for each
// answer, and no more than kMostClipboardBytes are taken.
constexpr int kPasteTimeoutMs = 1000;
constexpr unsigned long kMostClipboardBytes = 64ul << 20;
Window g_clipWindow = 0;
// Content larger than this goes to the asker in pieces of this size (INCR):
// each piece when it has taken the last; a transfer the asker leaves alone
// for kIncrIdleMs is dropped.
constexpr size_t kIncrPiece = 256 * 1024;
constexpr int kIncrIdleMs = 5000;
struct Transfer {
  Window requestor;
  Atom property, type;
  std::string bytes;
  size_t sent = 0;
  bool ended = false;  // the empty piece that ends it is written
  std::chrono::steady_clock::time_point last;
};
std::vector<Transfer> g_transfers;
Atom g_clipboard, g_targets, g_incr, g_transfer;
std::thread::id g_uiThread;
std::atomic<bool> g_claimPending{false};

Atom g_netSupported, g_moveResize;
// Drags from other programs (XDND, version 5 and the older 3 and 4).
constexpr long kXdndVersion = 5;
Atom g_xdndAware, g_xdndEnter, g_xdndPosition, g_xdndStatus, g_xdndLeave, g_xdndDrop, g_xdndFinished,
    g_xdndSelection, g_xdndTypeList, g_actionCopy, g_actionMove, g_actionLink;
struct Drag {
  Window source = 0, over = 0;  // the other program's window, ours it is over
  int version = 0;              // 0: no drag
  std::map<UINT, Atom> targets;  // the formats offered, and the target that fetches each
  Time time = CurrentTime;
  POINT at{};
  DWORD allowed = DROPEFFECT_NONE, suggested = DROPEFFECT_NONE;
};
Drag g_drag;
bool g_dropPending = false, g_dropRunning = false;  // a drop waits to run after the pump, or runs
Atom g_protocols, g_deleteWindow, g_netName, g_utf8, g_netState, g_stateAbove, g_stateSkipTaskbar, g_stateMaxV,
    g_stateMaxH, g_motifHints, g_wmState, g_workArea, g_currentDesktop, g_windowType, g_typeUtility, g_typeNormal;

int OnXError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text - 1);
  std::fprintf(stderr, "vorn: X error %d (%s), request %d\n", error->error_code, text, error->request_code);
  return 0;
}

bool IsOverrideRedirect(DWORD style) { return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION; }

void SetTitle(XWin& w, const std::u16string& title) {
  const std::string utf8 = Utf16ToUtf8(title);
  XChangeProperty(g_display, w.id, g_netName, g_utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  bool ascii = true;
  for (char16_t c : title) ascii = ascii && c < 0x80;
  XChangeProperty(g_display, w.id, XA_WM_NAME, ascii ? XA_STRING : g_utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  w.title = title;
}

void SetStates(XWin& w, DWORD style, DWORD exStyle) {
  std::vector<Atom> states;
  if (exStyle & WS_EX_TOPMOST) states.push_back(g_stateAbove);
  if (exStyle & WS_EX_TOOLWINDOW) states.push_back(g_stateSkipTaskbar);
  if (style & WS_MAXIMIZE) {
    states.push_back(g_stateMaxV);
    states.push_back(g_stateMaxH);
  }
  XChangeProperty(g_display, w.id, g_netState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  // A tool window (a floating bar) is a utility window of its owner.
  const Atom type = (exStyle & WS_EX_TOOLWINDOW) ? g_typeUtility : g_typeNormal;
  XChangeProperty(g_display, w.id, g_windowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // A window minimized before it is mapped starts as an icon.
  XWMHints hints{};
  hints.flags = StateHint | InputHint;
  hints.input = True;
  hints.initial_state = (style & WS_MINIMIZE) ? IconicState : NormalState;
  XSetWMHints(g_display, w.id, &hints);
  w.shownStyle = style & (WS_MAXIMIZE | WS_MINIMIZE);
  w.shownExStyle = exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
}

// A state of a mapped window is asked of the window manager (the property
// is its to keep then), and written too for a display without one.
void AskState(XWin& w, bool add, Atom first, Atom second) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w.id;
  e.xclient.message_type = g_netState;
  e.xclient.format = 32;
  e.xclient.data.l[0] = add ? 1 : 0;
  e.xclient.data.l[1] = static_cast<long>(first);
  e.xclient.data.l[2] = static_cast<long>(second);
  e.xclient.data.l[3] = 1;  // a normal program asks
  XSendEvent(g_display, RootWindow(g_display, g_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The window's maximized, minimized, topmost and tool states follow its
// styles.
void FollowStates(HWND h, XWin& w) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & (WS_MAXIMIZE | WS_MINIMIZE);
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  if (w.askedPumps > 0) {
    if (style != w.askedFrom) {
      // The window took the window manager's state: the display has it.
      w.askedPumps = 0;
      w.shownStyle = style;
    } else if (++w.askedPumps > 3) {
      // It refused: the display is put back to the window's state.
      w.askedPumps = 0;
      w.shownStyle = w.askedFor;
    } else {
      return;  // the command waits in the queue
    }
  }
  if (style == w.shownStyle && exStyle == w.shownExStyle) return;
  const DWORD was = w.shownStyle, wasEx = w.shownExStyle;
  SetStates(w, style, exStyle);
  if (!w.mapped) return;
  if ((was & WS_MAXIMIZE) != (style & WS_MAXIMIZE)) AskState(w, style & WS_MAXIMIZE, g_stateMaxV, g_stateMaxH);
  if ((wasEx & WS_EX_TOPMOST) != (exStyle & WS_EX_TOPMOST)) AskState(w, exStyle & WS_EX_TOPMOST, g_stateAbove, None);
  if ((style & WS_MINIMIZE) && !(was & WS_MINIMIZE)) XIconifyWindow(g_display, w.id, g_screen);
  if (!(style & WS_MINIMIZE) && (was & WS_MINIMIZE)) XMapRaised(g_display, w.id);
}

void Create(HWND hwnd, const RECT& r) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  XSetWindowAttributes a{};
  a.override_redirect = IsOverrideRedirect(style) ? True : False;
  a.background_pixmap = None;
  a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                 PointerMotionMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;
  XWin w;
  w.rect = r;
  w.id = XCreateWindow(g_display, RootWindow(g_display, g_screen), r.left, r.top,
                       static_cast<unsigned>(std::max<LONG>(1, r.right - r.left)),
                       static_cast<unsigned>(std::max<LONG>(1, r.bottom - r.top)), 0, g_depth, InputOutput, g_visual,
                       CWOverrideRedirect | CWBackPixmap | CWEventMask, &a);
  // The window manager keeps the place and size given and draws no frame.
  XSizeHints hints{};
  hints.flags = USPosition | USSize | PPosition | PSize;
  hints.x = r.left;
  hints.y = r.top;
  hints.width = r.right - r.left;
  hints.height = r.bottom - r.top;
  XSetWMNormalHints(g_display, w.id, &hints);
  const long motif[5] = {2 /* decorations */, 0, 0, 0, 0};
  XChangeProperty(g_display, w.id, g_motifHints, g_motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  XSetWMProtocols(g_display, w.id, &g_deleteWindow, 1);
  XChangeProperty(g_display, w.id, g_xdndAware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&kXdndVersion), 1);
  char16_t className[128] = {};
  GetClassNameW(hwnd, className, 128);
  std::string resClass = Utf16ToUtf8(className), resName = "vorn";
  XClassHint classHint{resName.data(), resClass.data()};
  XSetClassHint(g_display, w.id, &classHint);
  SetTitle(w, [&] {
    std::u16string t(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    t.resize(static_cast<size_t>(GetWindowTextW(hwnd, t.data(), static_cast<int>(t.size()))));
    return t;
  }());
  SetStates(w, style, exStyle);
  if (g_im)
    w.ic = XCreateIC(g_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w.id, XNFocusWindow,
                     w.id, nullptr);
  g_byId[w.id] = hwnd;
  g_windows[hwnd] = std::move(w);
  g_cursor.set = false;  // the new window takes the cursor too
}

void Destroy(HWND hwnd) {
  auto it = g_windows.find(hwnd);
  if (it == g_windows.end()) return;
  if (it->second.ic) XDestroyIC(it->second.ic);
  XDestroyWindow(g_display, it->second.id);
  g_byId.erase(it->second.id);
  g_windows.erase(it);
}

// The X windows follow the top-level windows: made, moved, shown, named
// and destroyed as those are.
void Reconcile() {
  std::set<HWND> alive;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    alive.insert(h);
    RECT r{};
    GetWindowRect(h, &r);
    if (!g_windows.count(h)) Create(h, r);
    XWin& w = g_windows[h];
    if (r.left != w.rect.left || r.top != w.rect.top || r.right != w.rect.right || r.bottom != w.rect.bottom) {
      XMoveResizeWindow(g_display, w.id, r.left, r.top, static_cast<unsigned>(std::max<LONG>(1, r.right - r.left)),
                        static_cast<unsigned>(std::max<LONG>(1, r.bottom - r.top)));
      if (w.requested.size() < 64) w.requested.push_back(r);
      w.rect = r;
      w.exposed = true;
    }
    FollowStates(h, w);
    if (!w.transientSet) {
      HWND owner = GetWindow(h, GW_OWNER);
      auto o = owner ? g_windows.find(owner) : g_windows.end();
      if (!owner) {
        w.transientSet = true;
      } else if (o != g_windows.end()) {
        XSetTransientForHint(g_display, w.id, o->second.id);
        w.transientSet = true;
      }
    }
    const int length = GetWindowTextLengthW(h);
    std::u16string title(static_cast<size_t>(length) + 1, u'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(h, title.data(), static_cast<int>(title.size()))));
    if (title != w.title) SetTitle(w, title);
    const bool visible = IsWindowVisible(h) != 0;
    if (visible && !w.mapped) {
      XMapRaised(g_display, w.id);
      w.mapped = true;
      w.exposed = true;
    } else if (!visible && w.mapped) {
      XUnmapWindow(g_display, w.id);
      w.mapped = false;
    }
  }
  std::vector<HWND> gone;
  for (auto& [h, w] : g_windows)
    if (!alive.count(h)) gone.push_back(h);
  for (HWND h : gone) Destroy(h);
  // The keyboard follows the active window.
  HWND active = GetActiveWindow();
  auto it = active ? g_windows.find(active) : g_windows.end();
  if (active != g_focused && it != g_windows.end() && it->second.mapped) {
    XSetInputFocus(g_display, it->second.id, RevertToPointerRoot, CurrentTime);
    g_focused = active;
  }
  if (!IsWindow(g_focused)) g_focused = nullptr;
}

// ---- the mouse cursor: the UI thread's, on every window of the layer

std::map<unsigned, Cursor> g_systemCursors;

// The system cursors are the display's own shapes.
Cursor SystemCursor(unsigned id) {
  auto it = g_systemCursors.find(id);
  if (it != g_systemCursors.end()) return it->second;
  unsigned shape = XC_left_ptr;
  switch (id) {
    case IDC_IBEAM: shape = XC_xterm; break;
    case IDC_WAIT:
    case IDC_APPSTARTING: shape = XC_watch; break;
    case IDC_CROSS: shape = XC_crosshair; break;
    case IDC_UPARROW: shape = XC_sb_up_arrow; break;
    case IDC_SIZENWSE: shape = XC_bottom_right_corner; break;
    case IDC_SIZENESW: shape = XC_bottom_left_corner; break;
    case IDC_SIZEWE: shape = XC_sb_h_double_arrow; break;
    case IDC_SIZENS: shape = XC_sb_v_double_arrow; break;
    case IDC_SIZEALL: shape = XC_fleur; break;
    case IDC_NO: shape = XC_circle; break;
    case IDC_HAND: shape = XC_hand2; break;
    case IDC_HELP: shape = XC_question_arrow; break;
    default: break;
  }
  return g_systemCursors[id] = XCreateFontCursor(g_display, shape);
}

// A cursor of the display's two colours from a picture: its opaque pixels,
// dark ones black and light ones white; none (0) for a picture that is not.
Cursor PictureCursor(const std::vector<uint32_t>& pixels, int width, int height, POINT hot) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return 0;
  const int rowBytes = (width + 7) / 8;
  std::vector<char> source(static_cast<size_t>(rowBytes * height)), mask(source.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
      const char bit = static_cast<char>(1 << (x % 8));
      if ((p >> 24) < 128) continue;
      mask[static_cast<size_t>(y * rowBytes + x / 8)] |= bit;
      const unsigned luma = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      if (luma < 384) source[static_cast<size_t>(y * rowBytes + x / 8)] |= bit;
    }
  const Window root = RootWindow(g_display, g_screen);
  Pixmap sourceMap = XCreateBitmapFromData(g_display, root, source.data(), static_cast<unsigned>(width),
                                           static_cast<unsigned>(height));
  Pixmap maskMap = XCreateBitmapFromData(g_display, root, mask.data(), static_cast<unsigned>(width),
                                         static_cast<unsigned>(height));
  XColor black{}, white{};
  white.red = white.green = white.blue = 0xFFFF;
  const Cursor c = XCreatePixmapCursor(g_display, sourceMap, maskMap, &black, &white,
                                       static_cast<unsigned>(std::clamp<LONG>(hot.x, 0, width - 1)),
                                       static_cast<unsigned>(std::clamp<LONG>(hot.y, 0, height - 1)));
  XFreePixmap(g_display, sourceMap);
  XFreePixmap(g_display, maskMap);
  return c;
}

// The cursor follows the window core: its shape (or none, when the thread
// has none or hid it) on every window of the layer.
void FollowCursor() {
  const HCURSOR handle = GetCursor();
  const bool hidden = !handle || CursorDisplayCount() < 0;
  if (g_cursor.set && handle == g_cursor.handle && hidden == g_cursor.hidden) return;
  Cursor c = 0, made = 0;
  const auto id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle));
  if (hidden) {
    made = PictureCursor(std::vector<uint32_t>(1, 0), 1, 1, POINT{0, 0});
  } else if (id >= IDC_ARROW && id <= IDC_HELP) {
    c = SystemCursor(id);
  } else {
    int width = 0, height = 0;
    POINT hot{};
    std::vector<uint32_t> pixels;
    if (IconPicture(handle, &width, &height, &hot, &pixels)) made = PictureCursor(pixels, width, height, hot);
  }
  if (made) c = made;
  if (!c) c = SystemCursor(IDC_ARROW);
  for (auto& [h, w] : g_windows) XDefineCursor(g_display, w.id, c);
  if (g_cursor.made) XFreeCursor(g_display, g_cursor.made);
  g_cursor = {handle, hidden, true, made};
}

// Copies a part of a picture (0x00RRGGBB, rows top first) to a window.
bool PutPixels(Window window, std::vector<uint32_t>& pixels, int width, int height, const RECT& part) {
  XImage* image = XCreateImage(g_display, g_visual, static_cast<unsigned>(g_depth), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, width * 4);
  if (!image) return false;
  XPutImage(g_display, window, g_gc, image, part.left, part.top, part.left, part.top,
            static_cast<unsigned>(part.right - part.left), static_cast<unsigned>(part.bottom - part.top));
  image->data = nullptr;  // the pixels are ours
  XDestroyImage(image);
  return true;
}

// False when it came too soon after the last and did nothing. What it
// holds back is owed to the host layer, which has it shown when the pause is
// over even if nothing draws or looks at the display again until then.
bool Present(bool force) {
  constexpr auto kPause = std::chrono::milliseconds(15);
  constexpr auto kPaintWait = std::chrono::milliseconds(100);
  const auto now = std::chrono::steady_clock::now();
  auto ms = [](std::chrono::steady_clock::duration d) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(d).count());
  };
  if (!force && now - g_lastPresent < kPause) {
    OweDisplayPresent(ms(g_lastPresent + kPause - now));
    return false;
  }
  g_lastPresent = now;
  bool held = false;
  auto heldUntil = now + kPaintWait;
  for (auto& [h, w] : g_windows) {
    if (!w.mapped) continue;
    // What waits to be painted again (a child moved or hidden uncovered it)
    // is not shown stale, unless the program keeps from painting for long.
    if (TreeWaitsForPaint(h)) {
      if (!w.paintAwaited) w.paintAwaitedSince = now;
      w.paintAwaited = true;
      if (now - w.paintAwaitedSince < kPaintWait) {
        held = true;
        heldUntil = std::min(heldUntil, w.paintAwaitedSince + kPaintWait);
        continue;
      }
    } else {
      w.paintAwaited = false;
    }
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!CopyWindowPixels(h, &pixels, &width, &height) || width <= 0 || height <= 0) continue;
    // Only the rectangle that changed since the last time goes to the
    // display; all of it after an Expose, a new mapping or a new size.
    int left = 0, top = 0, right = width, bottom = height;
    if (!w.exposed && w.shown.size() == pixels.size() && w.shownWidth == width) {
      left = width;
      top = height;
      right = bottom = 0;
      for (int y = 0; y < height; ++y) {
        const uint32_t* now = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint32_t* was = w.shown.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (std::equal(now, now + width, was)) continue;
        int x0 = 0, x1 = width;
        while (now[x0] == was[x0]) ++x0;
        while (now[x1 - 1] == was[x1 - 1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = y + 1;
      }
      if (right <= left) continue;
    }
    if (!PutPixels(w.id, pixels, width, height, RECT{left, top, right, bottom})) continue;
    w.shownWidth = width;
    w.shown = std::move(pixels);
    w.exposed = false;
  }
  if (held)
    OweDisplayPresent(ms(heldUntil - now));
  else
    DisplayPresentPaid();
  return true;
}

// What the screen's context drew over the bare desktop shows in a window
// of the screen's size above all others, shaped to exactly those pixels and
// taking no input: drawn again (an inverted frame undone) they are gone.
Window g_overlay = 0;
bool g_overlayMapped = false;
unsigned g_screenDrawingsSeen = 0;

void PresentDesktopDrawing() {
  std::vector<uint32_t> pixels;
  std::vector<char> drawn;
  int width = 0, height = 0;
  if (!CopyDesktopDrawing(&g_screenDrawingsSeen, &pixels, &drawn, &width, &height) || width <= 0 || height <= 0) return;
  std::vector<XRectangle> runs;
  int top = height, bottom = 0, left = width, right = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width;) {
      if (!drawn[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && drawn[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]) ++x;
      runs.push_back({static_cast<short>(start), static_cast<short>(y), static_cast<unsigned short>(x - start), 1});
      top = std::min(top, y);
      bottom = y + 1;
      left = std::min(left, start);
      right = std::max(right, x);
    }
  if (runs.empty()) {
    if (g_overlayMapped) XUnmapWindow(g_display, g_overlay);
    g_overlayMapped = false;
    return;
  }
  if (!g_overlay) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixmap = None;
    g_overlay = XCreateWindow(g_display, RootWindow(g_display, g_screen), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), 0, g_depth, InputOutput, g_visual,
                              CWOverrideRedirect | CWBackPixmap, &a);
    XShapeCombineRectangles(g_display, g_overlay, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  }
  // Very many pieces are shown as the rectangle around them.
  if (runs.size() > 20000)
    runs.assign(1, {static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                    static_cast<unsigned short>(bottom - top)});
  XShapeCombineRectangles(g_display, g_overlay, ShapeBounding, 0, 0, runs.data(), static_cast<int>(runs.size()), ShapeSet,
                          Unsorted);
  if (!g_overlayMapped) XMapWindow(g_display, g_overlay);
  XRaiseWindow(g_display, g_overlay);
  g_overlayMapped = true;
  PutPixels(g_overlay, pixels, width, height, RECT{left, top, right, bottom});
}

// ---- input

int VirtualKeyOf(KeySym sym) {
  struct Row {
    KeySym sym;
    int vk;
  };
  static const Row kRows[] = {
      {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},     {XK_Tab, VK_TAB},
      {XK_ISO_Left_Tab, VK_TAB},  {XK_BackSpace, VK_BACK},  {XK_space, VK_SPACE},       {XK_Left, VK_LEFT},
      {XK_Up, VK_UP},             {XK_Right, VK_RIGHT},     {XK_Down, VK_DOWN},         {XK_Home, VK_HOME},
      {XK_End, VK_END},           {XK_Prior, VK_PRIOR},     {XK_Next, VK_NEXT},         {XK_Insert, VK_INSERT},
      {XK_Delete, VK_DELETE},     {XK_Shift_L, VK_SHIFT},   {XK_Shift_R, VK_SHIFT},     {XK_Control_L, VK_CONTROL},
      {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},      {XK_Alt_R, VK_MENU},        {XK_Caps_Lock, VK_CAPITAL},
      {XK_Num_Lock, VK_NUMLOCK},  {XK_Scroll_Lock, VK_SCROLL}, {XK_Pause, VK_PAUSE},    {XK_KP_Multiply, VK_MULTIPLY},
      {XK_KP_Add, VK_ADD},        {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
  };
  for (const Row& row : kRows)
    if (row.sym == sym) return row.vk;
  if (sym >= XK_F1 && sym <= XK_F24) return VK_F1 + static_cast<int>(sym - XK_F1);
  if (sym >= XK_KP_0 && sym <= XK_KP_9) return VK_NUMPAD0 + static_cast<int>(sym - XK_KP_0);
  if (sym >= 0x20 && sym < 0x7F) {
    const SHORT scan = VkKeyScanW(static_cast<WCHAR>(sym));
    return scan == -1 ? 0 : (scan & 0xFF);
  }
  return 0;
}

void Key(XKeyEvent& e, bool down) {
  auto it = g_byId.find(e.window);
  if (it == g_byId.end()) return;
  const int vk = VirtualKeyOf(XLookupKeysym(&e, 0));
  if (vk) InjectKey(vk, down);
  if (!down) return;
  // Characters the US map does not type come from the input method.
  char text[64] = {};
  KeySym sym = 0;
  int n;
  XWin& w = g_windows[it->second];
  if (w.ic) {
    Status status = 0;
    n = Xutf8LookupString(w.ic, &e, text, sizeof text - 1, &sym, &status);
    if (status != XLookupChars && status != XLookupBoth) n = 0;
  } else {
    n = XLookupString(&e, text, sizeof text - 1, &sym, nullptr);
  }
  if (n <= 0) return;
  const std::u16string chars = Utf8ToUtf16(std::string(text, static_cast<size_t>(n)));
  if (chars.size() == 1 && vk) {
    const SHORT scan = VkKeyScanW(chars[0]);
    if (scan != -1 && (scan & 0xFF) == vk) return;  // the core's translation types it
  }
  for (char16_t c : chars)
    if (c >= 0x20) InjectChar(c);
}

void Button(XButtonEvent& e, bool down) {
  auto it = g_byId.find(e.window);
  if (it == g_byId.end()) return;
  const RECT& r = g_windows[it->second].rect;
  const int x = r.left + e.x, y = r.top + e.y;
  if (e.button == Button4 || e.button == Button5) {
    // The wheel comes as buttons 4 (away) and 5 (toward), a press a notch.
    if (down) InjectMouseWheel(e.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, x, y);
    return;
  }
  const int button = e.button == Button1 ? 0 : e.button == Button3 ? 1 : e.button == Button2 ? 2 : -1;
  if (button < 0) return;
  InjectMouseMove(x, y);
  InjectMouseButton(button, down, x, y);
}

void Serve(const XSelectionRequestEvent& r);
bool NextPiece(const XPropertyEvent& e);
void DragMessage(const XClientMessageEvent& m);

// The work area the desktop's panels leave (_NET_WORKAREA of the current
// desktop), checked before it is used; the whole screen without one.
void ReadWorkArea() {
  const Window root = RootWindow(g_display, g_screen);
  auto cardinals = [&](Atom property, long most, std::vector<long>* out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ok = XGetWindowProperty(g_display, root, property, 0, most, False, XA_CARDINAL, &type, &format, &count,
                                       &after, &data) == Success &&
                    data && type == XA_CARDINAL && format == 32;
    if (ok) out->assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
    if (data) XFree(data);
    return ok;
  };
  std::vector<long> area, desktop;
  size_t index = 0;
  if (cardinals(g_currentDesktop, 1, &desktop) && desktop.size() == 1 && desktop[0] >= 0 && desktop[0] < 64)
    index = static_cast<size_t>(desktop[0]);
  if (!cardinals(g_workArea, 4 * 64, &area) || area.size() % 4 != 0 || area.empty()) {
    SetWorkArea(nullptr);
    return;
  }
  if (index * 4 + 4 > area.size()) index = 0;
  const long x = area[index * 4], y = area[index * 4 + 1], width = area[index * 4 + 2], height = area[index * 4 + 3];
  const long limit = 0x8000;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x >= limit || y >= limit || width >= limit || height >= limit) {
    SetWorkArea(nullptr);
    return;
  }
  const RECT r{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + width), static_cast<LONG>(y + height)};
  SetWorkArea(&r);
}

// The window manager minimized, restored or maximized a window (from its
// task bar or its keys): the window is asked with WM_SYSCOMMAND, as the
// layer's own buttons ask it, so that it may refuse.
void StateChanged(const XPropertyEvent& e) {
  auto it = g_byId.find(e.window);
  if (it == g_byId.end()) return;
  HWND h = it->second;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  WPARAM command = 0;
  if (e.atom == g_wmState) {
    if (XGetWindowProperty(g_display, e.window, g_wmState, 0, 2, False, g_wmState, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == g_wmState && format == 32 && count >= 1) {
      const long state = reinterpret_cast<const long*>(data)[0];
      if (state == IconicState && !IsIconic(h)) command = SC_MINIMIZE;
      if (state == NormalState && IsIconic(h)) command = SC_RESTORE;
    }
  } else if (e.atom == g_netState) {
    if (XGetWindowProperty(g_display, e.window, g_netState, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
      bool vertical = false, horizontal = false;
      const auto* atoms = reinterpret_cast<const long*>(data);
      for (unsigned long i = 0; data && i < count; ++i) {
        vertical = vertical || static_cast<Atom>(atoms[i]) == g_stateMaxV;
        horizontal = horizontal || static_cast<Atom>(atoms[i]) == g_stateMaxH;
      }
      if (vertical && horizontal && !IsZoomed(h) && !IsIconic(h)) command = SC_MAXIMIZE;
      if (!vertical && !horizontal && IsZoomed(h)) command = SC_RESTORE;
    }
  }
  if (data) XFree(data);
  if (!command) return;
  // Until the window answers, the display keeps what the window manager did.
  XWin& w = g_windows[h];
  w.askedFrom = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & (WS_MAXIMIZE | WS_MINIMIZE);
  w.askedFor = command == SC_MINIMIZE ? WS_MINIMIZE : command == SC_MAXIMIZE ? WS_MAXIMIZE : 0;
  w.askedPumps = 1;
  PostMessageW(h, WM_SYSCOMMAND, command, 0);
}

// The window manager moved or sized a window (a move begun with
// _NET_WM_MOVERESIZE, say): the top-level window follows, so that the
// layer's geometry stays the display's. Places this back end asked for
// itself are passed over.
void Configured(const XConfigureEvent& e) {
  auto it = g_byId.find(e.window);
  if (it == g_byId.end()) return;
  XWin& w = g_windows[it->second];
  int x = e.x, y = e.y;
  Window child;
  XTranslateCoordinates(g_display, w.id, RootWindow(g_display, g_screen), 0, 0, &x, &y, &child);
  const RECT r{x, y, x + e.width, y + e.height};
  for (size_t i = 0; i < w.requested.size(); ++i) {
    const RECT& q = w.requested[i];
    if (q.left == r.left && q.top == r.top && q.right == r.right && q.bottom == r.bottom) {
      w.requested.erase(w.requested.begin(), w.requested.begin() + static_cast<long>(i) + 1);
      return;
    }
  }
  if (!w.requested.empty()) return;  // ours still on the way
  if (r.left == w.rect.left && r.top == w.rect.top && r.right == w.rect.right && r.bottom == w.rect.bottom) return;
  w.rect = r;
  if (e.width != w.shownWidth) w.exposed = true;
  SetWindowPos(it->second, nullptr, r.left, r.top, e.width, e.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A move or size begun on the layer's own frame goes to the window manager
// when it says it takes _NET_WM_MOVERESIZE; false otherwise.
bool MoveResize(HWND hwnd, LRESULT hit, POINT screen) {
  auto it = g_windows.find(GetAncestor(hwnd, GA_ROOT));
  if (it == g_windows.end() || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool supported = false;
  if (XGetWindowProperty(g_display, RootWindow(g_display, g_screen), g_netSupported, 0, 1024, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32 && type == XA_ATOM) {
    const auto* atoms = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) supported = supported || static_cast<Atom>(atoms[i]) == g_moveResize;
  }
  if (data) XFree(data);
  if (!supported) return false;
  // The directions of the protocol: the eight edges clockwise from the top
  // left, then 8 for a move.
  long direction = 8;
  switch (hit) {
    case HTTOPLEFT: direction = 0; break;
    case HTTOP: direction = 1; break;
    case HTTOPRIGHT: direction = 2; break;
    case HTRIGHT: direction = 3; break;
    case HTBOTTOMRIGHT: direction = 4; break;
    case HTBOTTOM: direction = 5; break;
    case HTBOTTOMLEFT: direction = 6; break;
    case HTLEFT: direction = 7; break;
    default: break;
  }
  ReleaseCapture();
  XUngrabPointer(g_display, CurrentTime);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = it->second.id;
  e.xclient.message_type = g_moveResize;
  e.xclient.format = 32;
  e.xclient.data.l[0] = screen.x;
  e.xclient.data.l[1] = screen.y;
  e.xclient.data.l[2] = direction;
  e.xclient.data.l[3] = Button1;
  e.xclient.data.l[4] = 1;  // a normal program asks
  XSendEvent(g_display, RootWindow(g_display, g_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(g_display);
  // The window manager has the mouse now and sees the button let go: the
  // layer's button state is let go here.
  InjectMouseButton(0, false, screen.x, screen.y);
  return true;
}

void HandleEvent(XEvent& e) {
    if (XFilterEvent(&e, None)) return;
    switch (e.type) {
      case Expose: {
        auto it = g_byId.find(e.xexpose.window);
        if (it != g_byId.end()) g_windows[it->second].exposed = true;
        break;
      }
      case MapNotify: {
        auto it = g_byId.find(e.xmap.window);
        if (it != g_byId.end()) g_windows[it->second].exposed = true;
        break;
      }
      case ConfigureNotify:
        if (e.xconfigure.window == RootWindow(g_display, g_screen)) {
          SetScreenSize(e.xconfigure.width, e.xconfigure.height);
          ReadWorkArea();
        } else {
          Configured(e.xconfigure);
        }
        break;
      case PropertyNotify:
        if (e.xproperty.window == RootWindow(g_display, g_screen)) {
          if (e.xproperty.atom == g_workArea || e.xproperty.atom == g_currentDesktop) ReadWorkArea();
        } else if (!NextPiece(e.xproperty)) {
          StateChanged(e.xproperty);
        }
        break;
      case KeyPress: Key(e.xkey, true); break;
      case KeyRelease: Key(e.xkey, false); break;
      case ButtonPress: Button(e.xbutton, true); break;
      case ButtonRelease: Button(e.xbutton, false); break;
      case MotionNotify: {
        auto it = g_byId.find(e.xmotion.window);
        if (it == g_byId.end()) break;
        const RECT& r = g_windows[it->second].rect;
        InjectMouseMove(r.left + e.xmotion.x, r.top + e.xmotion.y);
        break;
      }
      case FocusOut: {
        // The keyboard went to another program: no window of ours is
        // active until it comes back (or the program activates one).
        if (e.xfocus.mode != NotifyNormal || e.xfocus.detail == NotifyPointer || !g_byId.count(e.xfocus.window)) break;
        Window now = 0;
        int revert = 0;
        XGetInputFocus(g_display, &now, &revert);
        // Gone to the pointer (or the root) the keyboard may still be ours.
        if (now == None || now == PointerRoot || now == RootWindow(g_display, g_screen) || g_byId.count(now)) break;
        g_focused = nullptr;
        if (GetActiveWindow()) SetActiveWindow(nullptr);
        break;
      }
      case FocusIn: {
        // The keyboard given to a window of ours by the desktop (a window
        // manager, a click) activates it; the answer to our own request
        // does not, for the program may have activated another window
        // since (without a window manager it comes late, after the
        // program opened a form).
        auto it = g_byId.find(e.xfocus.window);
        if (it != g_byId.end() && it->second != g_focused && GetActiveWindow() != it->second &&
            IsWindowEnabled(it->second))
          SetActiveWindow(it->second);
        break;
      }
      case ClientMessage: {
        // Of what other programs send, only the close request and the drag
        // protocol count, and only to our windows.
        const Atom type = e.xclient.message_type;
        if (e.xclient.format != 32 || !g_byId.count(e.xclient.window)) break;
        if (type == g_protocols && static_cast<Atom>(e.xclient.data.l[0]) == g_deleteWindow)
          PostMessageW(g_byId[e.xclient.window], WM_SYSCOMMAND, SC_CLOSE, 0);
        if (type == g_xdndEnter || type == g_xdndPosition || type == g_xdndLeave || type == g_xdndDrop)
          DragMessage(e.xclient);
        break;
      }
      case SelectionRequest: Serve(e.xselectionrequest); break;
      case SelectionClear:
        if (e.xselectionclear.window == g_clipWindow && e.xselectionclear.selection == g_clipboard)
          ClipboardTakenByDesktop();
        break;
      default: break;
    }
}

void ReadEvents() {
  while (XPending(g_display)) {
    XEvent e;
    XNextEvent(g_display, &e);
    HandleEvent(e);
  }
}

// ---- the CLIPBOARD selection

bool OnUiThread() { return std::this_thread::get_id() == g_uiThread; }

// Claimed at once on the UI thread; from another thread at the next pump.
void ClaimNow() {
  g_claimPending = false;
  XSetSelectionOwner(g_display, g_clipboard, g_clipWindow, CurrentTime);
  XFlush(g_display);
}

void Claim() {
  if (OnUiThread())
    ClaimNow();
  else
    g_claimPending = true;
}

bool OthersHold() {
  if (!OnUiThread() || g_claimPending) return false;
  const Window owner = XGetSelectionOwner(g_display, g_clipboard);
  return owner != None && owner != g_clipWindow;
}

// Waits for an event on the clipboard window that `wanted` accepts, handling
// every other event as the pump would; false after the time-out.
template <typename Wanted>
bool WaitFor(Wanted wanted, XEvent* out) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPasteTimeoutMs);
  for (;;) {
    while (XPending(g_display)) {
      XNextEvent(g_display, out);
      if (wanted(*out)) return true;
      HandleEvent(*out);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(g_display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// Reads and deletes the clipboard window's transfer property, checking its
// size before it is read.
bool TakeProperty(Atom* type, int* format, std::string* bytes) {
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(g_display, g_clipWindow, g_transfer, 0, 0, False, AnyPropertyType, type, format, &count,
                         &after, &data) != Success)
    return false;
  if (data) XFree(data);
  if (*type == None || after > kMostClipboardBytes) return false;
  if (XGetWindowProperty(g_display, g_clipWindow, g_transfer, 0, static_cast<long>((after + 3) / 4), True,
                         AnyPropertyType, type, format, &count, &after, &data) != Success)
    return false;
  bool ok = data && (*format == 8 || *format == 16 || *format == 32);
  if (ok) {
    // Xlib hands 32-bit items as longs.
    const size_t unit = *format == 8 ? 1 : *format == 16 ? sizeof(short) : sizeof(long);
    bytes->assign(reinterpret_cast<const char*>(data), count * unit);
  } else if (!data) {
    bytes->clear();
    ok = *format == 8 || *format == 0;
  }
  if (data) XFree(data);
  return ok;
}

// Asks the selection's holder for `target`; false when it refuses, sends
// what is not sound, or gives no answer within the time-out.
bool Request(Atom target, Atom* type, int* format, std::string* bytes, Atom selection = None, Time time = CurrentTime) {
  if (selection == None) selection = g_clipboard;
  XDeleteProperty(g_display, g_clipWindow, g_transfer);
  XConvertSelection(g_display, selection, target, g_transfer, g_clipWindow, time);
  XFlush(g_display);
  XEvent e;
  if (!WaitFor(
          [&](const XEvent& x) {
            return x.type == SelectionNotify && x.xselection.requestor == g_clipWindow &&
                   x.xselection.selection == selection;
          },
          &e))
    return false;
  if (e.xselection.property == None || e.xselection.target != target) return false;
  if (!TakeProperty(type, format, bytes)) return false;
  if (*type != g_incr) return true;
  // Large content comes in pieces: each new value of the property is one,
  // an empty one ends it.
  std::string whole;
  for (;;) {
    if (!WaitFor(
            [](const XEvent& x) {
              return x.type == PropertyNotify && x.xproperty.window == g_clipWindow &&
                     x.xproperty.atom == g_transfer && x.xproperty.state == PropertyNewValue;
            },
            &e))
      return false;
    std::string piece;
    if (!TakeProperty(type, format, &piece) || *format != 8) return false;
    if (piece.empty()) break;
    if (whole.size() + piece.size() > kMostClipboardBytes) return false;
    whole += piece;
  }
  *bytes = std::move(whole);
  return true;
}

bool Targets(std::vector<std::string>* targets) {
  if (!OnUiThread()) return false;
  Atom type = None;
  int format = 0;
  std::string bytes;
  if (!Request(g_targets, &type, &format, &bytes) || format != 32 || (type != XA_ATOM && type != g_targets))
    return false;
  const auto* atoms = reinterpret_cast<const long*>(bytes.data());
  const size_t n = bytes.size() / sizeof(long);
  for (size_t i = 0; i < n; ++i) {
    char* name = XGetAtomName(g_display, static_cast<Atom>(atoms[i]));
    if (name) {
      targets->push_back(name);
      XFree(name);
    }
  }
  return true;
}

bool Fetch(const std::string& target, std::string* bytes) {
  if (!OnUiThread()) return false;
  Atom type = None;
  int format = 0;
  return Request(XInternAtom(g_display, target.c_str(), False), &type, &format, bytes) && format == 8;
}

// Another program asks for this process's content.
void Serve(const XSelectionRequestEvent& r) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = g_display;
  reply.requestor = r.requestor;
  reply.selection = r.selection;
  reply.target = r.target;
  reply.time = r.time;
  reply.property = None;
  const Atom property = r.property == None ? r.target : r.property;  // as old clients ask
  if (r.selection == g_clipboard && r.owner == g_clipWindow) {
    if (r.target == g_targets) {
      std::vector<Atom> atoms{g_targets};
      for (const std::string& t : ClipboardDesktopTargets()) atoms.push_back(XInternAtom(g_display, t.c_str(), False));
      XChangeProperty(g_display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
      reply.property = property;
    } else if (char* name = XGetAtomName(g_display, r.target)) {
      std::string bytes;
      const bool got = ClipboardDesktopBytes(name, &bytes);
      XFree(name);
      const long most = std::max(XExtendedMaxRequestSize(g_display), XMaxRequestSize(g_display)) * 4 - 1024;
      if (got && (bytes.size() > kIncrPiece || static_cast<long>(bytes.size()) > most)) {
        // In pieces: the asker learns the size, deletes the property, and
        // each deletion brings the next piece.
        XSelectInput(g_display, r.requestor, PropertyChangeMask);
        const long size = static_cast<long>(bytes.size());
        XChangeProperty(g_display, r.requestor, property, g_incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        g_transfers.push_back({r.requestor, property, r.target, std::move(bytes), 0, false,
                               std::chrono::steady_clock::now()});
        reply.property = property;
      } else if (got) {
        XChangeProperty(g_display, r.requestor, property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
        reply.property = property;
      }
    }
  }
  XSendEvent(g_display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(g_display);
}

// The asker took a piece (deleted the property): the next one, or the
// empty one that ends the transfer. True when the event was a transfer's.
bool NextPiece(const XPropertyEvent& e) {
  if (e.state != PropertyDelete) return false;
  for (size_t i = 0; i < g_transfers.size(); ++i) {
    Transfer& t = g_transfers[i];
    if (t.requestor != e.window || t.property != e.atom) continue;
    if (t.ended) {
      // The asker's window keeps our interest in it: it is often gone by now.
      g_transfers.erase(g_transfers.begin() + static_cast<long>(i));
      return true;
    }
    const size_t n = std::min(kIncrPiece, t.bytes.size() - t.sent);
    XChangeProperty(g_display, t.requestor, t.property, t.type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(t.bytes.data() + t.sent), static_cast<int>(n));
    t.sent += n;
    t.ended = n == 0;
    t.last = std::chrono::steady_clock::now();
    return true;
  }
  return false;
}

void DropIdleTransfers() {
  const auto now = std::chrono::steady_clock::now();
  g_transfers.erase(std::remove_if(g_transfers.begin(), g_transfers.end(),
                                   [&](const Transfer& t) {
                                     return now - t.last > std::chrono::milliseconds(kIncrIdleMs);
                                   }),
                    g_transfers.end());
}

// ---- drags from other programs (XDND)

// The dragged data in one format, asked of the other program only when a
// target reads it; null when it gives nothing sound.
HANDLE FetchDragged(UINT format) {
  auto it = g_drag.targets.find(format);
  if (it == g_drag.targets.end() || !OnUiThread()) return nullptr;
  Atom type = None;
  int bits = 0;
  std::string bytes;
  if (!Request(it->second, &type, &bits, &bytes, g_xdndSelection, g_drag.time) || bits != 8) return nullptr;
  return ClipboardBytesToBlock(format, bytes);
}

// The action answered: the one the source suggested when the target took it.
Atom ActionOf(DWORD effect) {
  if (effect & g_drag.suggested) effect = g_drag.suggested;
  if (effect & DROPEFFECT_COPY) return g_actionCopy;
  if (effect & DROPEFFECT_MOVE) return g_actionMove;
  if (effect & DROPEFFECT_LINK) return g_actionLink;
  return None;
}

void SendToSource(Atom type, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = g_drag.source;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(g_drag.over);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(g_display, g_drag.source, False, NoEventMask, &e);
  XFlush(g_display);
}

// A drag entered one of our windows: the types it offers, from the message
// or (more than three) from the source's list, checked before use; those
// the layer carries become formats.
void DragEntered(const XClientMessageEvent& m) {
  if (g_dropPending || g_dropRunning) return;  // one drop at a time
  OutsideDragLeave();
  g_drag = Drag{};
  const int version = static_cast<int>((static_cast<unsigned long>(m.data.l[1]) >> 24) & 0xFF);
  if (version < 3) return;
  const auto source = static_cast<Window>(m.data.l[0]);
  std::vector<Atom> types;
  if (m.data.l[1] & 1) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(g_display, source, g_xdndTypeList, 0, 256, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_ATOM && format == 32)
      for (unsigned long i = 0; i < count; ++i) types.push_back(static_cast<Atom>(reinterpret_cast<const long*>(data)[i]));
    if (data) XFree(data);
  } else {
    for (int i = 2; i <= 4; ++i)
      if (m.data.l[i]) types.push_back(static_cast<Atom>(m.data.l[i]));
  }
  // Text comes best as UTF-8: each text target has its rank.
  static const char* const kTexts[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
  int textRank = 99;
  for (Atom t : types) {
    char* name = XGetAtomName(g_display, t);
    if (!name) continue;
    const std::string target = name;
    XFree(name);
    int rank = 0;
    while (rank < 3 && target != kTexts[rank]) ++rank;
    if (rank < 3) {
      if (rank < textRank) g_drag.targets[CF_UNICODETEXT] = t;
      textRank = std::min(textRank, rank);
      continue;
    }
    const UINT format = ClipboardFormatOfTarget(target);
    if (format && !g_drag.targets.count(format)) g_drag.targets[format] = t;
  }
  g_drag.source = source;
  g_drag.over = m.window;
  g_drag.version = std::min(version, static_cast<int>(kXdndVersion));
}

OutsideDragData DraggedData() {
  OutsideDragData data;
  for (const auto& [format, target] : g_drag.targets) data.formats.push_back(format);
  data.fetch = FetchDragged;
  return data;
}

void DragMessage(const XClientMessageEvent& m) {
  if (m.message_type == g_xdndEnter) {
    DragEntered(m);
    return;
  }
  // The rest belong to the drag that entered, from its source.
  if (!g_drag.version || g_dropPending || g_dropRunning || static_cast<Window>(m.data.l[0]) != g_drag.source) return;
  if (m.message_type == g_xdndPosition) {
    g_drag.over = m.window;
    g_drag.at = {static_cast<LONG>((m.data.l[2] >> 16) & 0xFFFF), static_cast<LONG>(m.data.l[2] & 0xFFFF)};
    g_drag.time = static_cast<Time>(m.data.l[3]);
    const auto action = static_cast<Atom>(m.data.l[4]);
    // The action the source suggests, or a copy, which every source does.
    g_drag.suggested = action == g_actionMove ? DROPEFFECT_MOVE : action == g_actionLink ? DROPEFFECT_LINK : DROPEFFECT_COPY;
    g_drag.allowed = DROPEFFECT_COPY | g_drag.suggested;
    const DWORD effect = OutsideDragOver(DraggedData(), g_drag.at, 0, g_drag.allowed);
    // Accepted or not, with positions wanted all the time.
    SendToSource(g_xdndStatus, (effect ? 1 : 0) | 2, 0, 0, static_cast<long>(ActionOf(effect)));
  } else if (m.message_type == g_xdndLeave) {
    OutsideDragLeave();
    g_drag = Drag{};
  } else if (m.message_type == g_xdndDrop) {
    g_drag.time = static_cast<Time>(m.data.l[2]);
    g_dropPending = true;
  }
}

// The drop, outside the pump: the target may run a loop of its own.
void RunPendingDrop() {
  if (!g_dropPending || g_dropRunning || !g_display) return;
  g_dropPending = false;
  g_dropRunning = true;  // the loops the target runs pump, and come here again
  struct Ended {
    ~Ended() {
      g_drag = Drag{};
      g_dropRunning = false;
    }
  } ended;
  const DWORD done = OutsideDrop(g_drag.at, 0, g_drag.allowed);
  SendToSource(g_xdndFinished, done ? 1 : 0, static_cast<long>(ActionOf(done)), 0, 0);
}

const DesktopClipboard kDesktop{Claim, OthersHold, Targets, Fetch};

void Pump(bool aboutToWait) {
  if (!g_display) return;
  if (g_claimPending) ClaimNow();
  ReadEvents();
  if (!g_transfers.empty()) DropIdleTransfers();
  Reconcile();
  FollowCursor();
  Present(aboutToWait);
  PresentDesktopDrawing();
  XFlush(g_display);
}

}  // namespace
}  // namespace vorn

extern "C" __attribute__((visibility("default"))) bool VornStartX11BackEnd(std::string* error) {
  using namespace vorn;
  const char* name = std::getenv("DISPLAY");
  XSetErrorHandler(OnXError);
  g_display = name && *name ? XOpenDisplay(name) : nullptr;
  if (!g_display) {
    if (error)
      *error = name && *name ? std::string("VORN_UI=x11: cannot open the display \"") + name + "\""
                             : std::string("VORN_UI=x11: no display to open (DISPLAY is not set)");
    return false;
  }
  g_screen = DefaultScreen(g_display);
  // A held key repeats as presses alone, as the window core's repeats come
  // (WM_KEYDOWN with the previous-state bit, one WM_KEYUP at the end).
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(g_display, True, &detectable);
  g_visual = DefaultVisual(g_display, g_screen);
  g_depth = DefaultDepth(g_display, g_screen);
  g_gc = DefaultGC(g_display, g_screen);
  g_protocols = XInternAtom(g_display, "WM_PROTOCOLS", False);
  g_deleteWindow = XInternAtom(g_display, "WM_DELETE_WINDOW", False);
  g_netName = XInternAtom(g_display, "_NET_WM_NAME", False);
  g_utf8 = XInternAtom(g_display, "UTF8_STRING", False);
  g_netState = XInternAtom(g_display, "_NET_WM_STATE", False);
  g_stateAbove = XInternAtom(g_display, "_NET_WM_STATE_ABOVE", False);
  g_stateSkipTaskbar = XInternAtom(g_display, "_NET_WM_STATE_SKIP_TASKBAR", False);
  g_stateMaxV = XInternAtom(g_display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  g_stateMaxH = XInternAtom(g_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  g_motifHints = XInternAtom(g_display, "_MOTIF_WM_HINTS", False);
  g_wmState = XInternAtom(g_display, "WM_STATE", False);
  g_workArea = XInternAtom(g_display, "_NET_WORKAREA", False);
  g_currentDesktop = XInternAtom(g_display, "_NET_CURRENT_DESKTOP", False);
  g_windowType = XInternAtom(g_display, "_NET_WM_WINDOW_TYPE", False);
  g_typeUtility = XInternAtom(g_display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
  g_typeNormal = XInternAtom(g_display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  std::setlocale(LC_CTYPE, "");
  if (XSupportsLocale()) {
    XSetLocaleModifiers("");
    g_im = XOpenIM(g_display, nullptr, nullptr, nullptr);
  }
  SetScreenSize(DisplayWidth(g_display, g_screen), DisplayHeight(g_display, g_screen));
  XSelectInput(g_display, RootWindow(g_display, g_screen), PropertyChangeMask | StructureNotifyMask);
  ReadWorkArea();
  g_netSupported = XInternAtom(g_display, "_NET_SUPPORTED", False);
  g_moveResize = XInternAtom(g_display, "_NET_WM_MOVERESIZE", False);
  g_clipboard = XInternAtom(g_display, "CLIPBOARD", False);
  g_targets = XInternAtom(g_display, "TARGETS", False);
  g_incr = XInternAtom(g_display, "INCR", False);
  g_transfer = XInternAtom(g_display, "VORN_CLIPBOARD", False);
  g_xdndAware = XInternAtom(g_display, "XdndAware", False);
  g_xdndEnter = XInternAtom(g_display, "XdndEnter", False);
  g_xdndPosition = XInternAtom(g_display, "XdndPosition", False);
  g_xdndStatus = XInternAtom(g_display, "XdndStatus", False);
  g_xdndLeave = XInternAtom(g_display, "XdndLeave", False);
  g_xdndDrop = XInternAtom(g_display, "XdndDrop", False);
  g_xdndFinished = XInternAtom(g_display, "XdndFinished", False);
  g_xdndSelection = XInternAtom(g_display, "XdndSelection", False);
  g_xdndTypeList = XInternAtom(g_display, "XdndTypeList", False);
  g_actionCopy = XInternAtom(g_display, "XdndActionCopy", False);
  g_actionMove = XInternAtom(g_display, "XdndActionMove", False);
  g_actionLink = XInternAtom(g_display, "XdndActionLink", False);
  XSetWindowAttributes clipAttributes{};
  clipAttributes.event_mask = PropertyChangeMask;
  g_clipWindow = XCreateWindow(g_display, RootWindow(g_display, g_screen), -10, -10, 1, 1, 0, CopyFromParent,
                               InputOnly, CopyFromParent, CWEventMask, &clipAttributes);
  g_uiThread = std::this_thread::get_id();
  SetDesktopClipboard(&kDesktop);
  DisplayBackEnd backEnd;
  backEnd.pump = Pump;
  backEnd.descriptor = ConnectionNumber(g_display);
  backEnd.moveResize = MoveResize;
  backEnd.afterPump = RunPendingDrop;
  backEnd.warpPointer = [](POINT p) {
    XWarpPointer(g_display, None, RootWindow(g_display, g_screen), 0, 0, 0, 0, p.x, p.y);
    XFlush(g_display);
  };
  backEnd.present = [] {
    if (Present(false)) PresentDesktopDrawing();
    XFlush(g_display);
  };
  AttachDisplayBackEnd(backEnd);
  return true;
}
