// The platform's default handling of a window's messages (DefWindowProc).
#include "host/os/window_tree.h"

#include <algorithm>
#include <mutex>

#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_parts.h"

namespace vorn {

// ---- the default handling

namespace {

HWND ParentOfChild(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}

// Alt pressed and released with no key between opens the menu.
thread_local bool altAlone = false;

void KeyMenu(HWND hwnd, LPARAM character) {
  if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_KEYMENU, character);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      std::lock_guard<std::mutex> guard(Lock());
      if (Window* w = Find(hwnd); w && create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
        w->text = create->lpszName;
      return kTrue;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
      DWORD style = 0, exStyle = 0;
      bool menu = false;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !r) return 0;
        style = w->style;
        exStyle = w->exStyle;
        menu = !(w->style & WS_CHILD) && w->id != 0;
      }
      const NonClientLayout l = LayoutNonClient(style, exStyle, menu, r->right - r->left, r->bottom - r->top);
      *r = {r->left + l.client.left, r->top + l.client.top, r->left + l.client.right, r->top + l.client.bottom};
      return 0;
    }
    case WM_NCHITTEST:
      return NonClientHitTest(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_MOUSEWHEEL:
      // A child that does not scroll hands the wheel to its parent.
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)
        if (HWND parent = GetParent(hwnd)) return SendMessageW(parent, message, wParam, lParam);
      return 0;
    case WM_NCPAINT:
      PaintNonClient(hwnd, FrameDrawnActive(hwnd));
      return 0;
    case WM_NCACTIVATE: {
      {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(hwnd)) w->frameActive = wParam != 0;
      }
      if (IsWindowVisible(hwnd)) PaintNonClient(hwnd, wParam != 0);
      return kTrue;
    }
    case WM_SETREDRAW: {
      std::lock_guard<std::mutex> guard(Lock());
      if (Window* w = Find(hwnd)) w->noRedraw = !wParam;
      return 0;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      if (!w) return kFalse;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text ? text : u"";
      return kTrue;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!w || !buffer || wParam == 0) return 0;
      const size_t n = std::min<size_t>(wParam - 1, w->text.size());
      std::copy_n(w->text.begin(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return kTrue;
    case 0x001F:  // WM_CANCELMODE
      EndMenu();
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH background = nullptr;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !w->cls->background) return 0;
        background = w->cls->background;
      }
      // A class background of COLOR_x + 1 is that system colour.
      const uintptr_t value = reinterpret_cast<uintptr_t>(background);
      if (value > 0 && value <= 31) background = GetSysColorBrush(static_cast<int>(value - 1));
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      return 1;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT client{};
      POINT origin{};
      DWORD style = 0;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !pos) return 0;
        client = ClientSize(w);
        origin = {w->client.left, w->client.top};
        style = w->style;
      }
      if (!(pos->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)) {
        const WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if (HWND parent = ParentOfChild(hwnd)) {
        if (LRESULT answer = Send(parent, message, wParam, lParam)) return answer;
      }
      return 1;  // MA_ACTIVATE
    case WM_SETCURSOR: {
      if (HWND parent = ParentOfChild(hwnd))
        if (Send(parent, message, wParam, lParam)) return kTrue;
      if (LOWORD(lParam) == HTCLIENT) {
        HCURSOR cursor;
        {
          // The cursor is the class cursor of the window under the mouse
          // (wParam), also where a parent's default answers for its child.
          std::lock_guard<std::mutex> guard(Lock());
          Window* w = Find(reinterpret_cast<HWND>(wParam));
          if (!w) w = Find(hwnd);
          cursor = w ? w->cls->cursor : nullptr;
        }
        if (cursor) {
          SetCursor(cursor);
          return kTrue;
        }
        return kFalse;
      }
      // The frame's edges show which way they size.
      unsigned shape = IDC_ARROW;
      switch (static_cast<short>(LOWORD(lParam))) {
        case HTLEFT:
        case HTRIGHT: shape = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: shape = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
        default: break;
      }
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(shape)));
      return kFalse;
    }
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
      if (HWND parent = ParentOfChild(hwnd)) Send(parent, message, wParam, lParam);
      return message == WM_HELP ? kTrue : 0;
    case WM_KEYDOWN:
      altAlone = false;
      if (wParam == static_cast<WPARAM>(VK_F1)) {
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(hwnd), hwnd, 0, user::CursorPoint()};
        Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_SYSKEYDOWN:
      altAlone = wParam == static_cast<WPARAM>(VK_MENU);
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == static_cast<WPARAM>(VK_MENU) && altAlone) || wParam == static_cast<WPARAM>(VK_F10))
        KeyMenu(hwnd, 0);
      altAlone = false;
      return 0;
    case WM_SYSCHAR:
      if (lParam & (1 << 29)) KeyMenu(hwnd, static_cast<LPARAM>(wParam));
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == static_cast<WPARAM>(HTMENU) && message == WM_NCLBUTTONDOWN)
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
        TrackWindowScrollBar(hwnd, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // The caption moves the window, the frame's edges size it (a
      // maximized window stays put).
      if (message == WM_NCLBUTTONDOWN && !IsZoomed(hwnd)) {
        const auto hit = static_cast<LRESULT>(wParam);
        if (hit == HTCAPTION) Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
          Send(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
      }
      return 0;
    case WM_NCLBUTTONUP: {
      // The caption's buttons act when the button is let go over them.
      WPARAM command = 0;
      if (wParam == static_cast<WPARAM>(HTCLOSE)) command = SC_CLOSE;
      if (wParam == static_cast<WPARAM>(HTMINBUTTON)) command = SC_MINIMIZE;
      if (wParam == static_cast<WPARAM>(HTMAXBUTTON)) command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
      if (command) Send(hwnd, WM_SYSCOMMAND, command, lParam);
      return 0;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_KEYMENU: TrackMenuBarByKey(hwnd, static_cast<WCHAR>(lParam)); break;
        case SC_MOUSEMENU: TrackMenuBarByMouse(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
        case SC_MOVE:
        case SC_SIZE:
          // The mouse forms carry in their low bits which edge (or the
          // caption); without them the keyboard moves or sizes.
          if (wParam & 0xF)
            TrackMoveSize(hwnd, (wParam & 0xFFF0) == SC_MOVE ? HTCAPTION : static_cast<LRESULT>((wParam & 0xF) + HTLEFT - 1),
                          POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
          else if (!IsZoomed(hwnd))
            TrackMoveSizeByKey(hwnd, (wParam & 0xFFF0) == SC_SIZE);
          break;
        default: break;
      }
      return 0;
  }
  return 0;
}

}  // namespace vorn
