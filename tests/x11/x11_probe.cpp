// The X side of the X11 smoke test, as another program on the display sees
// it: finds windows by name or class, reads their geometry and properties,
// takes screenshots of the root window (XGetImage, written as PNG), types
// and clicks through XTest, asks a window to close, unmaps and maps it.
//   probe geometry NAME         -> "x y w h override transient-owner-name"
//   probe class CLASS           -> the same for the window of that class
//   probe exists NAME           -> "yes" or "no"
//   probe shot X Y W H FILE     -> a PNG of that part of the screen
//   probe key SPEC              -> "a", "shift+a", "alt+f", "F10"
//   probe hold KEY MS           -> holds the key down for MS
//   probe click X Y             -> button 1 at the root point
//   probe delete NAME           -> WM_DELETE_WINDOW to the window
//   probe remap NAME            -> unmaps and maps the window again
//   probe wheel X Y up|down     -> one wheel notch at the root point
//   probe selection TARGET      -> the CLIPBOARD's bytes for TARGET, or "refused"
//   probe selection-digest TARGET -> "SIZE FNV1A" of those bytes
//   probe silent-owner MS       -> holds CLIPBOARD for MS without answering
//   probe cursor X Y            -> the cursor shown with the pointer at the root point:
//                                  "W H XHOT YHOT DIGEST"
//   probe focus-away MS         -> gives the keyboard to a window of this program for MS
//   probe focus NAME            -> gives the keyboard to the named window
//   probe focused               -> the name of the window that has the keyboard
//   probe pointer               -> "X Y" of the pointer on the root
//   probe states NAME           -> "STATE... | TYPE | iconic|normal" (_NET_WM_STATE,
//                                  _NET_WM_WINDOW_TYPE, WM_HINTS' initial state)
//   probe workarea X Y W H|bad  -> sets _NET_WORKAREA on the root (bad: of bytes)
//   probe wmstate NAME N        -> sets WM_STATE as a window manager would (1, 3)
//   probe netstate NAME max|none -> sets _NET_WM_STATE as a window manager would
//   probe xdnd NAME X Y TYPE DATA [leave|move]
//                               -> drags DATA as TYPE from this program onto the
//                                  window at the root point: "status ACCEPT ACTION",
//                                  then "finished SUCCESS ACTION" for the drop, or
//                                  "left" when it leaves instead; a move is suggested
//                                  with "move", else a copy
//   probe wm-move DX DY         -> a window manager that takes _NET_WM_MOVERESIZE:
//                                  says "ready", and for the first request prints
//                                  "moveresize NAME DIRECTION X Y" and moves that
//                                  window by DX, DY
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Display* display;

std::string NameOf(Window w) {
  char* name = nullptr;
  std::string out;
  if (XFetchName(display, w, &name) && name) out = name;
  if (name) XFree(name);
  return out;
}

std::string ClassOf(Window w) {
  XClassHint hint{};
  std::string out;
  if (XGetClassHint(display, w, &hint)) {
    if (hint.res_class) out = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return out;
}

Window Find(const std::string& wanted, bool byClass) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i)
      if ((byClass ? ClassOf(children[i]) : NameOf(children[i])) == wanted) found = children[i];
    XFree(children);
  }
  return found;
}

int Geometry(Window w) {
  if (!w) {
    std::puts("none");
    return 1;
  }
  XWindowAttributes a{};
  XGetWindowAttributes(display, w, &a);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, w, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  Window owner = 0;
  std::string ownerName = "-";
  if (XGetTransientForHint(display, w, &owner) && owner) ownerName = NameOf(owner);
  std::printf("%d %d %d %d %d %s %s\n", x, y, a.width, a.height, a.override_redirect ? 1 : 0, ownerName.c_str(),
              a.map_state == IsViewable ? "mapped" : "unmapped");
  return 0;
}

int Shot(int x, int y, int w, int h, const char* file) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                            static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!image) return 1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(image, col, row);
      *reinterpret_cast<uint32_t*>(data + row * stride + col * 4) = static_cast<uint32_t>(p & 0xFFFFFF);
    }
  cairo_surface_mark_dirty(s);
  const bool ok = cairo_surface_write_to_png(s, file) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  XDestroyImage(image);
  return ok ? 0 : 1;
}

void Press(KeySym sym, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), down ? True : False, 0);
  XSync(display, False);
}

// A key typed as a person does: "shift+" or "alt+" held down around it
// (Alt down, the key down and up, Alt up).
int TypeKey(std::string spec) {
  KeySym modifier = NoSymbol;
  if (spec.rfind("shift+", 0) == 0) {
    modifier = XK_Shift_L;
    spec = spec.substr(6);
  } else if (spec.rfind("alt+", 0) == 0) {
    modifier = XK_Alt_L;
    spec = spec.substr(4);
  }
  const KeySym sym = XStringToKeysym(spec.c_str());
  if (sym == NoSymbol) return 1;
  if (modifier != NoSymbol) Press(modifier, true);
  Press(sym, true);
  Press(sym, false);
  if (modifier != NoSymbol) Press(modifier, false);
  return 0;
}

// FNV-1a of bytes, for content too large to print.
uint32_t Digest(const std::string& bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

// Asks the CLIPBOARD's holder for one target, as another program would,
// taking large content in pieces (INCR).
int Selection(const char* target, bool digest) {
  Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, w, PropertyChangeMask);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False), property = XInternAtom(display, "PROBE", False);
  const Atom incr = XInternAtom(display, "INCR", False);
  XConvertSelection(display, clipboard, XInternAtom(display, target, False), property, w, CurrentTime);
  XFlush(display);
  auto take = [&](std::string* out, Atom* type) {
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, w, property, 0, 1 << 24, True, AnyPropertyType, type, &format, &count, &after, &data);
    if (data) {
      out->assign(reinterpret_cast<const char*>(data), count * (format / 8));
      XFree(data);
    }
  };
  std::string bytes;
  bool got = false;
  for (int tries = 0; tries < 300 && !got; ++tries) {
    XEvent e;
    if (XCheckTypedWindowEvent(display, w, SelectionNotify, &e)) {
      if (e.xselection.property == None) break;
      Atom type = None;
      take(&bytes, &type);
      got = true;
      if (type == incr) {
        bytes.clear();
        for (int waits = 0; waits < 500;) {
          if (!XCheckTypedWindowEvent(display, w, PropertyNotify, &e)) {
            usleep(10000);
            ++waits;
            continue;
          }
          if (e.xproperty.state != PropertyNewValue) continue;
          std::string piece;
          type = None;
          take(&piece, &type);
          if (type == None) continue;  // a notice from before the pieces began
          if (piece.empty()) break;
          bytes += piece;
        }
      }
    }
    if (!got) usleep(10000);
  }
  if (!got) {
    std::fputs("refused", stdout);
  } else if (digest) {
    std::printf("%zu %08x", bytes.size(), Digest(bytes));
  } else {
    fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
  return 0;
}

// A window manager for one move: it lets every other request through.
int WindowManagerMove(int dx, int dy) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&moveResize), 1);
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  int result = 1;
  for (int tries = 0; tries < 500 && result; ++tries) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == MapRequest) XMapWindow(display, e.xmaprequest.window);
      if (e.type == ConfigureRequest) {
        XWindowChanges c{e.xconfigurerequest.x, e.xconfigurerequest.y, e.xconfigurerequest.width,
                         e.xconfigurerequest.height, 0, 0, 0};
        XConfigureWindow(display, e.xconfigurerequest.window,
                         static_cast<unsigned>(e.xconfigurerequest.value_mask) & (CWX | CWY | CWWidth | CWHeight), &c);
      }
      if (e.type == ClientMessage && e.xclient.message_type == moveResize && result) {
        XWindowAttributes a{};
        XGetWindowAttributes(display, e.xclient.window, &a);
        std::printf("moveresize %s %ld %ld %ld\n", NameOf(e.xclient.window).c_str(), e.xclient.data.l[2],
                    e.xclient.data.l[0], e.xclient.data.l[1]);
        XMoveWindow(display, e.xclient.window, a.x + dx, a.y + dy);
        result = 0;
      }
    }
    usleep(10000);
  }
  XDeleteProperty(display, root, supported);
  return result;
}

std::string AtomNames(Window w, const char* property) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 64, False, XA_ATOM, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32)
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(display, static_cast<Atom>(reinterpret_cast<long*>(data)[i]));
      if (name) {
        out += std::string(out.empty() ? "" : " ") + name;
        XFree(name);
      }
    }
  if (data) XFree(data);
  return out;
}

int States(Window w) {
  if (!w) return 1;
  XWMHints* hints = XGetWMHints(display, w);
  const bool iconic = hints && (hints->flags & StateHint) && hints->initial_state == IconicState;
  if (hints) XFree(hints);
  std::printf("%s | %s | %s\n", AtomNames(w, "_NET_WM_STATE").c_str(), AtomNames(w, "_NET_WM_WINDOW_TYPE").c_str(),
              iconic ? "iconic" : "normal");
  return 0;
}

std::string NameOfAtom(Atom a) {
  if (a == None) return "None";
  char* name = XGetAtomName(display, a);
  std::string out = name ? name : "?";
  if (name) XFree(name);
  return out;
}

// The source's side of a drag onto another program's window.
int Xdnd(Window target, int x, int y, const char* type, const std::string& data, bool leave, bool move) {
  if (!target) return 1;
  auto atom = [](const char* name) { return XInternAtom(display, name, False); };
  {
    Atom t;
    int format;
    unsigned long count = 0, after;
    unsigned char* aware = nullptr;
    XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, False, XA_ATOM, &t, &format, &count, &after, &aware);
    const long version = aware && count == 1 ? reinterpret_cast<long*>(aware)[0] : 0;
    if (aware) XFree(aware);
    if (version < 5) {
      std::puts("not aware");
      return 1;
    }
  }
  Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
  auto send = [&](const char* message, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = atom(message);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &e);
    XFlush(display);
  };
  // Waits for a message to the source, answering what is asked meanwhile.
  auto await = [&](const char* message, XEvent* out) {
    for (int tries = 0; tries < 500; ++tries) {
      while (XPending(display)) {
        XNextEvent(display, out);
        if (out->type == ClientMessage && out->xclient.message_type == atom(message)) return true;
        if (out->type == SelectionRequest) {
          const XSelectionRequestEvent& r = out->xselectionrequest;
          XSelectionEvent reply{SelectionNotify, 0, True, display, r.requestor, r.selection, r.target, None, r.time};
          if (r.target == atom(type)) {
            XChangeProperty(display, r.requestor, r.property, r.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
            reply.property = r.property;
          }
          XSendEvent(display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
          XFlush(display);
        }
      }
      usleep(10000);
    }
    return false;
  };
  send("XdndEnter", 5L << 24, static_cast<long>(atom(type)), 0, 0);
  send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(atom(move ? "XdndActionMove" : "XdndActionCopy")));
  XEvent e;
  if (!await("XdndStatus", &e)) {
    std::puts("no status");
    return 1;
  }
  std::printf("status %ld %s ", e.xclient.data.l[1] & 1, NameOfAtom(static_cast<Atom>(e.xclient.data.l[4])).c_str());
  if (leave) {
    send("XdndLeave", 0, 0, 0, 0);
    std::puts("left");
    return 0;
  }
  send("XdndDrop", 0, CurrentTime, 0, 0);
  if (!await("XdndFinished", &e)) {
    std::puts("not finished");
    return 1;
  }
  std::printf("finished %ld %s\n", e.xclient.data.l[1] & 1, NameOfAtom(static_cast<Atom>(e.xclient.data.l[2])).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "probe: no display\n");
    return 2;
  }
  const std::string command = argv[1];
  int result = 2;
  if (command == "geometry" && argc == 3) result = Geometry(Find(argv[2], false));
  if (command == "class" && argc == 3) result = Geometry(Find(argv[2], true));
  if (command == "exists" && argc == 3) {
    std::puts(Find(argv[2], false) ? "yes" : "no");
    result = 0;
  }
  if (command == "shot" && argc == 7) result = Shot(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), argv[6]);
  if (command == "key" && argc == 3) result = TypeKey(argv[2]);
  if (command == "focused" && argc == 2) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    std::puts(focus == None || focus == PointerRoot ? "-" : NameOf(focus).c_str());
    result = 0;
  }
  if (command == "hold" && argc == 4) {
    const KeySym sym = XStringToKeysym(argv[2]);
    Press(sym, true);
    usleep(static_cast<useconds_t>(atoi(argv[3])) * 1000);
    Press(sym, false);
    result = 0;
  }
  if (command == "click" && argc == 4) {
    XTestFakeMotionEvent(display, DefaultScreen(display), atoi(argv[2]), atoi(argv[3]), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    result = 0;
  }
  if (command == "delete" && argc == 3) {
    Window w = Find(argv[2], false);
    if (w) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = w;
      e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
      e.xclient.data.l[1] = CurrentTime;
      XSendEvent(display, w, False, NoEventMask, &e);
      result = 0;
    } else {
      result = 1;
    }
  }
  if (command == "remap" && argc == 3) {
    Window w = Find(argv[2], false);
    if (w) {
      XUnmapWindow(display, w);
      XSync(display, False);
      usleep(50000);
      XMapWindow(display, w);
      result = 0;
    } else {
      result = 1;
    }
  }
  if (command == "wheel" && argc == 5) {
    XTestFakeMotionEvent(display, DefaultScreen(display), atoi(argv[2]), atoi(argv[3]), 0);
    const unsigned button = std::string(argv[4]) == "up" ? 4 : 5;
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
    result = 0;
  }
  if (command == "selection" && argc == 3) result = Selection(argv[2], false);
  if (command == "selection-digest" && argc == 3) result = Selection(argv[2], true);
  if (command == "xdnd" && (argc == 7 || argc == 8))
    result = Xdnd(Find(argv[2], false), atoi(argv[3]), atoi(argv[4]), argv[5], argv[6],
                  argc == 8 && std::string(argv[7]) == "leave", argc == 8 && std::string(argv[7]) == "move");
  if (command == "cursor" && argc == 4) {
    XTestFakeMotionEvent(display, DefaultScreen(display), atoi(argv[2]), atoi(argv[3]), 0);
    XSync(display, False);
    usleep(200000);  // the program under the pointer answers the move
    if (XFixesCursorImage* c = XFixesGetCursorImage(display)) {
      std::string pixels;
      for (int i = 0; i < c->width * c->height; ++i) pixels += std::to_string(c->pixels[i]) + ",";
      std::printf("%d %d %d %d %08x\n", c->width, c->height, c->xhot, c->yhot, Digest(pixels));
      XFree(c);
      result = 0;
    }
  }
  if (command == "focus-away" && argc == 3) {
    Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 700, 600, 50, 50, 0, 0, 0);
    XSelectInput(display, w, StructureNotifyMask);
    XMapWindow(display, w);
    XEvent e;
    do XNextEvent(display, &e);
    while (e.type != MapNotify);
    XSetInputFocus(display, w, RevertToParent, CurrentTime);
    XSync(display, False);
    std::puts("away");
    std::fflush(stdout);
    usleep(static_cast<useconds_t>(atoi(argv[2])) * 1000);
    result = 0;
  }
  if (command == "focus" && argc == 3) {
    const Window w = Find(argv[2], false);
    if (w) XSetInputFocus(display, w, RevertToParent, CurrentTime);
    result = w ? 0 : 1;
  }
  if (command == "pointer" && argc == 2) {
    Window root, child;
    int x = 0, y = 0, wx, wy;
    unsigned mask;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
    std::printf("%d %d\n", x, y);
    result = 0;
  }
  if (command == "states" && argc == 3) result = States(Find(argv[2], false));
  if (command == "workarea" && (argc == 6 || argc == 3)) {
    const Atom area = XInternAtom(display, "_NET_WORKAREA", False);
    if (argc == 6) {
      const long values[4] = {atol(argv[2]), atol(argv[3]), atol(argv[4]), atol(argv[5])};
      XChangeProperty(display, DefaultRootWindow(display), area, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(values), 4);
    } else {
      XChangeProperty(display, DefaultRootWindow(display), area, XA_CARDINAL, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>("0 0 10 10"), 9);
    }
    result = 0;
  }
  if (command == "wmstate" && argc == 4) {
    const Window w = Find(argv[2], false);
    const Atom state = XInternAtom(display, "WM_STATE", False);
    const long values[2] = {atol(argv[3]), 0};
    if (w) XChangeProperty(display, w, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(values), 2);
    result = w ? 0 : 1;
  }
  if (command == "netstate" && argc == 4) {
    const Window w = Find(argv[2], false);
    const Atom states[2] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                            XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    if (w)
      XChangeProperty(display, w, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(states), std::string(argv[3]) == "max" ? 2 : 0);
    result = w ? 0 : 1;
  }
  if (command == "wm-move" && argc == 4) result = WindowManagerMove(atoi(argv[2]), atoi(argv[3]));
  if (command == "silent-owner" && argc == 3) {
    Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), w, CurrentTime);
    XSync(display, False);
    std::puts("holding");
    std::fflush(stdout);
    usleep(static_cast<useconds_t>(atoi(argv[2])) * 1000);
    result = 0;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return result;
}
