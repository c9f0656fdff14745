// The X11 back end: one X window per top-level window (children stay
// virtual), kept in step with the window tree on every pump; pop-ups
// without a caption as override-redirect windows, owned windows with
// WM_TRANSIENT_FOR, WS_EX_TOPMOST as _NET_WM_STATE_ABOVE, WS_EX_TOOLWINDOW
// as _NET_WM_STATE_SKIP_TASKBAR, a maximized window as _NET_WM_STATE's
// maximized pair, the window manager's decorations off (the layer draws its
// own frame). Each window's surface is presented with XPutImage when its
// pixels changed and again on Expose, without WM_PAINT. Keys become the
// window core's virtual keys (the core's key map makes WM_CHAR for what the
// US map types; other characters come through the input method, one
// WM_CHAR per UTF-16 unit), buttons and motion its mouse input;
// WM_DELETE_WINDOW becomes WM_SYSCOMMAND SC_CLOSE. Client messages and
// properties from other programs are data: only WM_DELETE_WINDOW is acted
// on. X errors are logged, never fatal. Only the UI thread talks to the
// display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/os/back_end.h"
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
  bool exposed = true;
  XIC ic = nullptr;
  bool transientSet = false;
};

Display* g_display = nullptr;
int g_screen = 0;
Visual* g_visual = nullptr;
int g_depth = 24;
GC g_gc = nullptr;
XIM g_im = nullptr;
std::map<HWND, XWin> g_windows;
std::map<Window, HWND> g_byId;
std::chrono::steady_clock::time_point g_lastPresent;

Atom g_protocols, g_deleteWindow, g_netName, g_utf8, g_netState, g_stateAbove, g_stateSkipTaskbar, g_stateMaxV,
    g_stateMaxH, g_motifHints;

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
}

void Create(HWND hwnd, const RECT& r) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  XSetWindowAttributes a{};
  a.override_redirect = IsOverrideRedirect(style) ? True : False;
  a.background_pixmap = None;
  a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                 PointerMotionMask | StructureNotifyMask | FocusChangeMask;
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
      w.rect = r;
      w.exposed = true;
    }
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
  static HWND focused = nullptr;
  HWND active = GetActiveWindow();
  auto it = active ? g_windows.find(active) : g_windows.end();
  if (active != focused && it != g_windows.end() && it->second.mapped) {
    XSetInputFocus(g_display, it->second.id, RevertToPointerRoot, CurrentTime);
    focused = active;
  }
  if (!IsWindow(focused)) focused = nullptr;
}

void Present(bool force) {
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - g_lastPresent < std::chrono::milliseconds(15)) return;
  g_lastPresent = now;
  for (auto& [h, w] : g_windows) {
    if (!w.mapped) continue;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!CopyWindowPixels(h, &pixels, &width, &height) || width <= 0 || height <= 0) continue;
    if (!w.exposed && pixels == w.shown) continue;
    XImage* image = XCreateImage(g_display, g_visual, static_cast<unsigned>(g_depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, width * 4);
    if (!image) continue;
    XPutImage(g_display, w.id, g_gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    image->data = nullptr;  // the pixels are ours
    XDestroyImage(image);
    w.shown = std::move(pixels);
    w.exposed = false;
  }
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
  const int button = e.button == Button1 ? 0 : e.button == Button3 ? 1 : e.button == Button2 ? 2 : -1;
  if (button < 0) return;  // the wheel is not passed on yet
  InjectMouseMove(x, y);
  InjectMouseButton(button, down, x, y);
}

void ReadEvents() {
  while (XPending(g_display)) {
    XEvent e;
    XNextEvent(g_display, &e);
    if (XFilterEvent(&e, None)) continue;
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
      case FocusIn: {
        auto it = g_byId.find(e.xfocus.window);
        if (it != g_byId.end() && GetActiveWindow() != it->second && IsWindowEnabled(it->second))
          SetActiveWindow(it->second);
        break;
      }
      case ClientMessage:
        // Of what other programs send, only the close request counts.
        if (e.xclient.message_type == g_protocols && e.xclient.format == 32 &&
            static_cast<Atom>(e.xclient.data.l[0]) == g_deleteWindow) {
          auto it = g_byId.find(e.xclient.window);
          if (it != g_byId.end()) PostMessageW(it->second, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        break;
      default: break;
    }
  }
}

void Pump(bool aboutToWait) {
  if (!g_display) return;
  ReadEvents();
  Reconcile();
  Present(aboutToWait);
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
  std::setlocale(LC_CTYPE, "");
  if (XSupportsLocale()) {
    XSetLocaleModifiers("");
    g_im = XOpenIM(g_display, nullptr, nullptr, nullptr);
  }
  SetScreenSize(DisplayWidth(g_display, g_screen), DisplayHeight(g_display, g_screen));
  DisplayBackEnd backEnd;
  backEnd.pump = Pump;
  backEnd.descriptor = ConnectionNumber(g_display);
  AttachDisplayBackEnd(backEnd);
  return true;
}
