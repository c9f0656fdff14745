// The MDI client, DefFrameProc, DefMDIChildProc and TranslateMDISysAccel
// (see mdi.h). The client keeps its children in the order they were made;
// their ids run from the first child id without gaps, so the window list's
// items and the children agree.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/control_state.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

constexpr int kListed = 9;  // the window list holds the first nine children

// What one MDI client window remembers. active is null or one of children, and maximized describes
// the active child, so a newly activated child can take the state over.
struct ClientState {
  HMENU windowMenu = nullptr;
  UINT firstId = 0xFF00;
  // The index is the link to the menu: the child at index i has the id firstId + i, which
  // DefFrameProcW turns back into an index.
  std::vector<HWND> children;
  HWND active = nullptr;
  bool maximized = false;
  bool listed = false;  // the window list (and its separator) is in the window menu
  RECT restore{};       // the maximized child's place before
  int cascade = 0;
};

ClientState* ClientOf(HWND client) { return StateOf<ClientState>(client); }

// Drops children whose windows have gone without passing through Destroy. Functions that walk the
// list or trust active call it first, so that they do not send messages to dead handles.
void Prune(ClientState* s) {
  s->children.erase(std::remove_if(s->children.begin(), s->children.end(), [](HWND h) { return !IsWindow(h); }),
                    s->children.end());
  if (s->active && !IsWindow(s->active)) s->active = nullptr;
}

// Closes the gap after a removal. With firstId 0xFF00 and the second of three children gone, the
// third changes from 0xFF02 to 0xFF01.
void Renumber(ClientState* s) {
  for (size_t i = 0; i < s->children.size(); ++i)
    SetWindowLongPtrW(s->children[i], GWLP_ID, static_cast<LONG_PTR>(s->firstId + i));
}

// ---- the window list in the window menu

void RemoveList(ClientState* s) {
  // The menu belongs to the application, which may have destroyed it since it was given to the
  // client.
  if (!s->windowMenu || !IsMenu(s->windowMenu)) return;
  // Tries all nine ids without asking how many were added; deleting one that is not there just
  // fails.
  for (UINT id = s->firstId; id < s->firstId + kListed; ++id) DeleteMenu(s->windowMenu, id, MF_BYCOMMAND);
  // Looks for the separator once the items below it are gone, which makes it the last entry. The
  // listed flag keeps a second call from deleting a separator that the application itself put at
  // the end.
  if (s->listed) {
    const int last = GetMenuItemCount(s->windowMenu) - 1;
    if (last >= 0 && (GetMenuState(s->windowMenu, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
      DeleteMenu(s->windowMenu, static_cast<UINT>(last), MF_BYPOSITION);
  }
  s->listed = false;
}

// Rebuilds the list from nothing, so it can be called after any change of children, titles or
// active child without leaving duplicates.
void RefreshList(ClientState* s) {
  Prune(s);
  RemoveList(s);
  if (!s->windowMenu || !IsMenu(s->windowMenu) || s->children.empty()) return;
  // An empty menu needs no line above the list. listed is still set in that case, because
  // RemoveList checks that the last entry really is a separator.
  if (GetMenuItemCount(s->windowMenu) > 0) AppendMenuW(s->windowMenu, MF_SEPARATOR, 0, nullptr);
  s->listed = true;
  for (size_t i = 0; i < s->children.size() && i < kListed; ++i) {
    // Gives texts such as "&1 Report", where the digit is the access key; the limit of nine keeps
    // it to one digit.
    const std::u16string text =
        u"&" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u" " + WindowText(s->children[i]);
    AppendMenuW(s->windowMenu, MF_STRING | (s->children[i] == s->active ? MF_CHECKED : 0), s->firstId + i,
                text.c_str());
  }
}

// ---- the maximized child in the frame's bar

HWND FrameOf(HWND client) { return GetParent(client); }

// Removes the first bar entry when it is a bitmap whose submenu is this child's system menu.
// Without both tests an ordinary first menu of the application could be taken out, for instance
// when the icon is already gone.
void TakeIconOut(HWND client, HWND child) {
  HMENU bar = GetMenu(FrameOf(client));
  if (!IsMenu(bar) || GetMenuItemCount(bar) == 0) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA;
  if (!GetMenuItemInfoW(bar, 0, kTrue, &info)) return;
  if ((info.fType & MFT_BITMAP) && info.hSubMenu == GetSystemMenu(child, kFalse)) {
    // RemoveMenu detaches the submenu without destroying it; DeleteMenu would destroy the child's
    // system menu along with the entry.
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DrawMenuBar(FrameOf(client));
  }
}

// Puts the child's system menu at the front of the frame's bar, with the child's handle passed
// where a bitmap would go. MaximizedMdiChildOf looks at this same entry to find the child again.
void PutIconIn(HWND client, HWND child) {
  HMENU bar = GetMenu(FrameOf(client));
  if (!IsMenu(bar)) return;
  InsertMenuW(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(GetSystemMenu(child, kFalse)),
              reinterpret_cast<LPCWSTR>(child));
  DrawMenuBar(FrameOf(client));
}

// Turns the child's screen rectangle into client coordinates, which SetWindowPos and MoveWindow
// expect for a child. With the client's origin at (100, 80), a child at (130, 100) to (430, 300)
// gives (30, 20) to (330, 220).
RECT ClientPlace(HWND client, HWND child) {
  RECT place;
  GetWindowRect(child, &place);
  POINT corner{place.left, place.top};
  ScreenToClient(client, &corner);
  return RECT{corner.x, corner.y, corner.x + place.right - place.left, corner.y + place.bottom - place.top};
}

void Maximize(HWND client, ClientState* s, HWND child) {
  if (!child) return;
  // A second pass would save the maximized place as the one to restore and add a second icon to
  // the bar.
  if (s->maximized && s->active == child && IsZoomed(child)) return;
  // Has to be read before the window is moved below.
  s->restore = ClientPlace(client, child);
  RECT area;
  GetClientRect(client, &area);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
  // Grows the area by the child's caption and borders, so that its inside fills the client while
  // the frame falls outside and is clipped. The left and top therefore usually come out negative.
  AdjustWindowRectEx(&area, style, kFalse, static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE)));
  SetWindowLongW(child, GWL_STYLE, static_cast<LONG>((style | WS_MAXIMIZE) & ~WS_MINIMIZE));
  SetWindowPos(child, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOACTIVATE | SWP_FRAMECHANGED);
  s->maximized = true;
  PutIconIn(client, child);
}

// Undoes Maximize for a maximized child and uses ShowWindow for a minimized one; a child in
// neither state is left as it is.
void Restore(HWND client, ClientState* s, HWND child) {
  if (!child) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
  if (style & WS_MAXIMIZE) {
    TakeIconOut(client, child);
    SetWindowLongW(child, GWL_STYLE, static_cast<LONG>(style & ~WS_MAXIMIZE));
    const RECT& r = s->restore;
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (child == s->active) s->maximized = false;
  } else if (style & WS_MINIMIZE) {
    ShowWindow(child, SW_RESTORE);
  }
}

// Moves the active state from one child to another, or away from all when child is null. A window
// that is not in the list is ignored, which is why Create adds a new child before it calls this.
void Activate(HWND client, ClientState* s, HWND child) {
  Prune(s);
  if (child && std::find(s->children.begin(), s->children.end(), child) == s->children.end()) return;
  HWND old = s->active;
  if (old == child) return;
  // Noted before Restore, which clears s->maximized. The old child is put back to its normal place
  // first, because there is just one restore rectangle and one icon entry.
  const bool keepMaximized = s->maximized && old && child;
  if (keepMaximized) Restore(client, s, old);
  // Set before the messages and the focus change below: DefMDIChildProcW also activates on
  // WM_SETFOCUS, and finding the child already active is what stops it from coming back here.
  s->active = child;
  if (old) SendMessageW(old, WM_NCACTIVATE, kFalse, 0);
  if (child) {
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The active child's caption shows whether its frame is active.
    SendMessageW(child, WM_NCACTIVATE, FrameDrawnActive(FrameOf(client)) ? kTrue : kFalse, 0);
  }
  // Both children get the same pair, the old one in wParam and the new one in lParam, so a child
  // learns which side it is on by comparing with its own handle.
  if (old) SendMessageW(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  if (child) SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  if (keepMaximized) Maximize(client, s, child);
  // The focus stays put if it is already on the child or a control inside it; otherwise a click
  // into an edit field would lose the field its focus.
  if (child && GetFocus() != child && !IsChild(child, GetFocus())) SetFocus(child);
  RefreshList(s);
}

// Walks the children in a circle, starting beside from, or beside the active child when from is
// null, and returns the first that is enabled and visible. The starting child is tried last, so
// the result can be from itself and callers have to check for that.
HWND NextOf(ClientState* s, HWND from, bool previous) {
  Prune(s);
  if (s->children.empty()) return nullptr;
  auto it = std::find(s->children.begin(), s->children.end(), from ? from : s->active);
  const int n = static_cast<int>(s->children.size());
  int at = it == s->children.end() ? 0 : static_cast<int>(it - s->children.begin());
  for (int k = 1; k <= n; ++k) {
    // The extra + n keeps the index from going negative: from 0 backwards among 3 children, -1 % 3
    // is -1, and (-1 + 3) % 3 gives 2.
    HWND h = s->children[static_cast<size_t>(((previous ? at - k : at + k) % n + n) % n)];
    if (IsWindowEnabled(h) && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

HWND Create(HWND client, ClientState* s, const MDICREATESTRUCTW* cs) {
  if (!cs) return nullptr;
  Prune(s);
  const DWORD style = cs->style | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION |
                      WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  RECT area;
  GetClientRect(client, &area);
  int x = cs->x, y = cs->y, cx = cs->cx, cy = cs->cy;
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  if (x == CW_USEDEFAULT) {
    // A default x sets y as well. The offset grows by one caption and frame height per child and
    // starts again at the corner with the ninth.
    x = y = (s->cascade++ % 8) * step;
  }
  if (cx == CW_USEDEFAULT) {
    // Three quarters of the client with a lower limit: a 400 by 300 client gives 300 by 225. A
    // default width decides the height too.
    cx = std::max<int>(100, area.right * 3 / 4);
    cy = std::max<int>(60, area.bottom * 3 / 4);
  }
  // The index that push_back will give the child, so the numbering stays without gaps; Prune above
  // made the count current.
  const UINT id = s->firstId + static_cast<UINT>(s->children.size());
  // The child is created hidden and not maximized whatever the caller asked for. It has to be in
  // the list before it can be activated, and Maximize needs its normal place to save for later.
  HWND child = CreateWindowExW(WS_EX_MDICHILD, cs->szClass, cs->szTitle, style & ~(WS_VISIBLE | WS_MAXIMIZE), x, y,
                               cx, cy, client, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                               reinterpret_cast<HINSTANCE>(cs->hOwner), const_cast<MDICREATESTRUCTW*>(cs));
  if (!child) return nullptr;
  s->children.push_back(child);
  ShowWindow(child, SW_SHOWNOACTIVATE);
  const bool maximize = s->maximized || (cs->style & WS_MAXIMIZE);
  Activate(client, s, child);
  // Does nothing if Activate has already carried the maximized state over. It is needed when the
  // style asked for it or when there was no earlier active child.
  if (maximize) Maximize(client, s, child);
  RefreshList(s);
  return child;
}

void Destroy(HWND client, ClientState* s, HWND child) {
  Prune(s);
  auto it = std::find(s->children.begin(), s->children.end(), child);
  if (it == s->children.end()) return;
  const bool wasMaximized = IsZoomed(child) != 0;
  // Done while the window still exists, since TakeIconOut compares the bar entry with the child's
  // system menu.
  if (wasMaximized) TakeIconOut(client, child);
  if (s->active == child) {
    HWND next = NextOf(s, child, true);
    // The child itself comes back when no other one can be activated.
    if (next == child) next = nullptr;
    if (next) {
      Activate(client, s, next);
    } else {
      s->active = nullptr;
      // With no successor the closing child still hears that it is losing activation; the zero
      // lParam says that nobody follows.
      SendMessageW(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    }
  }
  // Searched for again because Activate prunes the vector and can move its elements, which would
  // leave the earlier iterator invalid. The entry goes before the window does, so messages sent
  // during DestroyWindow no longer find it in the list.
  s->children.erase(std::find(s->children.begin(), s->children.end(), child));
  DestroyWindow(child);
  Renumber(s);
  // With other children left the flag stays, since the successor has taken over the maximized
  // state.
  if (s->children.empty()) s->maximized = false;
  RefreshList(s);
}

void Tile(HWND client, ClientState* s, bool horizontal) {
  Prune(s);
  std::vector<HWND> tiled;
  for (HWND h : s->children)
    if (IsWindowVisible(h) && !IsIconic(h)) tiled.push_back(h);
  if (tiled.empty()) return;
  // A maximized child would cover the tiles, and its icon would stay in the bar after it was
  // moved.
  if (s->maximized && s->active) Restore(client, s, s->active);
  RECT area;
  GetClientRect(client, &area);
  const int n = static_cast<int>(tiled.size());
  // Finds the smallest square grid that holds n windows, then drops rows not needed. Five windows
  // give 3 columns and (5 + 2) / 3 = 2 rows; horizontal tiling swaps this to 2 columns and 3 rows.
  int columns = 1;
  while (columns * columns < n) ++columns;
  int rows = (n + columns - 1) / columns;
  if (horizontal) std::swap(columns, rows);
  for (int i = 0; i < n; ++i) {
    // Vertical tiling fills column by column, horizontal row by row. Of five windows, the last (i
    // = 4) lands in column 2, row 0 vertically and in column 0, row 2 horizontally.
    const int c = horizontal ? i % columns : i / rows, r = horizontal ? i / columns : i % rows;
    const int w = area.right / columns, h = area.bottom / rows;
    MoveWindow(tiled[static_cast<size_t>(i)], c * w, r * h, w, h, kTrue);
  }
}

void Cascade(HWND client, ClientState* s) {
  Prune(s);
  if (s->maximized && s->active) Restore(client, s, s->active);
  RECT area;
  GetClientRect(client, &area);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  // Counts just the windows that are placed, so hidden and minimized ones leave no gap in the
  // staircase.
  int k = 0;
  for (HWND h : s->children) {
    if (!IsWindowVisible(h) || IsIconic(h)) continue;
    MoveWindow(h, k * step, k * step, std::max<int>(100, area.right * 3 / 4), std::max<int>(60, area.bottom * 3 / 4),
               kTrue);
    ++k;
  }
  // The active child can stand anywhere in the creation order, so it is raised after the others
  // have been placed.
  if (s->active) SetWindowPos(s->active, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Lines the minimized children up along the bottom edge in one row, in creation order; the third
// starts at x = 320. Other children are not moved.
void ArrangeIcons(HWND client, ClientState* s) {
  Prune(s);
  RECT area;
  GetClientRect(client, &area);
  const int w = 160, h = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
  int x = 0;
  for (HWND child : s->children) {
    if (!IsIconic(child)) continue;
    MoveWindow(child, x, area.bottom - h, w, h, kTrue);
    x += w;
  }
}

void Minimize(HWND client, ClientState* s, HWND child) {
  // Restoring first takes the icon out of the frame's bar and clears the maximized flag, so the
  // child activated below is not maximized in turn.
  if (IsZoomed(child)) Restore(client, s, child);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
  SetWindowLongW(child, GWL_STYLE, static_cast<LONG>((style | WS_MINIMIZE) & ~WS_MAXIMIZE));
  // Runs after the style change, because it picks out the children that are already iconic, this
  // one included.
  ArrangeIcons(client, s);
  if (child == s->active) {
    HWND next = NextOf(s, child, false);
    // If the next candidate is minimized too, or there is none, the minimized child stays active.
    if (next && next != child && !IsIconic(next)) Activate(client, s, next);
  }
}

}  // namespace

LRESULT MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ClientState* s = TrackState<ClientState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // A client created without parameters keeps the default first id and has no window menu, and
      // the list functions then return early.
      if (const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(create->lpCreateParams)) {
        s->windowMenu = ccs->hWindowMenu;
        s->firstId = ccs->idFirstChild;
      }
      return 0;
    }
    case WM_MDICREATE: return reinterpret_cast<LRESULT>(Create(hwnd, s, reinterpret_cast<const MDICREATESTRUCTW*>(lParam)));
    case WM_MDIDESTROY: Destroy(hwnd, s, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIACTIVATE: Activate(hwnd, s, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
      Prune(s);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s->active && s->maximized ? kTrue : kFalse;
      return reinterpret_cast<LRESULT>(s->active);
    case WM_MDIMAXIMIZE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      // Activated first, so that the maximized flag and the active child refer to the same window.
      if (child != s->active) Activate(hwnd, s, child);
      Maximize(hwnd, s, child);
      return 0;
    }
    case WM_MDIRESTORE: Restore(hwnd, s, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDINEXT: {
      HWND next = NextOf(s, reinterpret_cast<HWND>(wParam), lParam != 0);
      if (next) Activate(hwnd, s, next);
      return 0;
    }
    case WM_MDITILE: Tile(hwnd, s, (wParam & MDITILE_HORIZONTAL) != 0); return 1;
    case WM_MDICASCADE: Cascade(hwnd, s); return 1;
    case WM_MDIICONARRANGE: ArrangeIcons(hwnd, s); return 0;
    case WM_MDISETMENU: {
      HWND frame = FrameOf(hwnd);
      HMENU old = GetMenu(frame);
      HMENU frameMenu = reinterpret_cast<HMENU>(wParam), windowMenu = reinterpret_cast<HMENU>(lParam);
      if (windowMenu && windowMenu != s->windowMenu) {
        // The list has to leave the old menu while s->windowMenu still points to it.
        RemoveList(s);
        s->windowMenu = windowMenu;
      }
      if (frameMenu && frameMenu != old) {
        // Both icon helpers work on the frame's current bar, so the icon is taken out before
        // SetMenu and put in after it; otherwise it would stay behind in the old menu.
        if (s->maximized && s->active) TakeIconOut(hwnd, s->active);
        SetMenu(frame, frameMenu);
        if (s->maximized && s->active) PutIconIn(hwnd, s->active);
      }
      RefreshList(s);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
      RefreshList(s);
      return reinterpret_cast<LRESULT>(GetMenu(FrameOf(hwnd)));
    case WM_SIZE:
      // A maximized child follows the client's size, with its frame kept outside the edges as in
      // Maximize. The new size comes from lParam.
      if (s->maximized && s->active && IsZoomed(s->active)) {
        RECT area{0, 0, LOWORD(lParam), HIWORD(lParam)};
        AdjustWindowRectEx(&area, static_cast<DWORD>(GetWindowLongW(s->active, GWL_STYLE)), kFalse,
                           static_cast<DWORD>(GetWindowLongW(s->active, GWL_EXSTYLE)));
        SetWindowPos(s->active, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      // The client does not keep the focus itself; it passes it to the active child.
      if (s->active && IsWindow(s->active)) SetFocus(s->active);
      return 0;
    case WM_NCACTIVATE:
      // The frame's activation, passed on by DefFrameProc: the active child's caption follows it.
      Prune(s);
      if (s->active) SendMessageW(s->active, WM_NCACTIVATE, wParam, 0);
      return kTrue;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// Finds the maximized child from the frame's bar alone, without the client. The first entry has to
// be a bitmap, and its data a live, zoomed window; an application's own bitmap entry is turned
// down by the last test.
HWND MaximizedMdiChildOf(HWND frame) {
  HMENU bar = GetMenu(frame);
  if (!IsMenu(bar) || GetMenuItemCount(bar) == 0) return nullptr;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
  if (!GetMenuItemInfoW(bar, 0, kTrue, &info) || !(info.fType & MFT_BITMAP)) return nullptr;
  HWND child = reinterpret_cast<HWND>(info.dwItemData);
  return IsWindow(child) && IsZoomed(child) ? child : nullptr;
}

LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null when client is not an MDI client; all messages then go straight to DefWindowProcW.
  ClientState* s = client && IsWindow(client) ? ClientOf(client) : nullptr;
  switch (message) {
    case WM_COMMAND: {
      if (!s) break;
      const UINT id = LOWORD(wParam);
      Prune(s);
      // Covers all the children, also those past the ninth that have no menu entry. With firstId
      // 0xFF00, id 0xFF02 activates children[2].
      if (id >= s->firstId && id < s->firstId + s->children.size()) {
        SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(s->children[id - s->firstId]), 0);
        return 0;
      }
      // System commands chosen from the icon's menu in the frame's bar belong to the maximized
      // child. This test comes second because the default child ids, from 0xFF00 on, also lie
      // above 0xF000.
      if (id >= 0xF000 && s->active && s->maximized) return SendMessageW(s->active, WM_SYSCOMMAND, wParam, lParam);
      break;
    }
    case WM_SIZE:
      if (s) {
        RECT r;
        GetClientRect(frame, &r);
        MoveWindow(client, 0, 0, r.right, r.bottom, kTrue);
      }
      break;
    case WM_SETFOCUS:
      if (s) {
        SetFocus(client);
        return 0;
      }
      break;
    case WM_NCACTIVATE:
      if (s) SendMessageW(client, WM_NCACTIVATE, wParam, 0);
      break;
    default: break;
  }
  return DefWindowProcW(frame, message, wParam, lParam);
}

BOOL IsMDIClient(HWND window) { return window && IsWindow(window) && ClientOf(window) ? kTrue : kFalse; }

LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND client = GetParent(child);
  ClientState* s = client ? ClientOf(client) : nullptr;
  if (!s) return DefWindowProcW(child, message, wParam, lParam);
  switch (message) {
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command for itself, so they are masked off
      // before comparing.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0); return 0;
        case SC_RESTORE: SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0); return 0;
        case SC_MINIMIZE: Minimize(client, s, child); return 0;
        // Goes through the child's own WM_CLOSE, so its window procedure can ask or refuse; the
        // child is destroyed once that message reaches this function.
        case SC_CLOSE: SendMessageW(child, WM_CLOSE, 0, 0); return 0;
        case SC_NEXTWINDOW: SendMessageW(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), 0); return 0;
        case SC_PREVWINDOW: SendMessageW(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), 1); return 0;
        default: break;
      }
      break;
    case WM_CLOSE: SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0); return 0;
    case WM_MOUSEACTIVATE:
    case WM_CHILDACTIVATE:
      if (s->active != child) Activate(client, s, child);
      if (message == WM_MOUSEACTIVATE) return 1;  // MA_ACTIVATE
      return 0;
    case WM_SETFOCUS:
      if (s->active != child) Activate(client, s, child);
      break;
    case WM_SETTEXT: {
      // The default handling stores the new title first, because RefreshList reads it back for the
      // menu.
      const LRESULT result = DefWindowProcW(child, message, wParam, lParam);
      RefreshList(s);
      return result;
    }
    default: break;
  }
  return DefWindowProcW(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND client, const MSG* msg) {
  if (!msg || !client || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return kFalse;
  ClientState* s = ClientOf(client);
  // GetKeyState is negative while a key is held, so this asks for Ctrl down and Alt up.
  if (!s || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return kFalse;
  Prune(s);
  if (!s->active) return kFalse;
  WPARAM command;
  // Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next one, or to the previous
  // one with Shift.
  if (msg->wParam == VK_F4) command = SC_CLOSE;
  else if (msg->wParam == 0x75 /* VK_F6 */ || msg->wParam == VK_TAB)
    command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
  else
    return kFalse;
  SendMessageW(s->active, WM_SYSCOMMAND, command, 0);
  // Tells the message loop that the key is used up and should not be translated or dispatched.
  return kTrue;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
  if (!placement || !IsWindow(window)) return kFalse;
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof(WINDOWPLACEMENT);
  HWND parent = GetParent(window);
  const bool zoomed = IsZoomed(window) != kFalse;
  placement->showCmd = zoomed ? SW_SHOWMAXIMIZED : IsIconic(window) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
  ClientState* s = parent ? ClientOf(parent) : nullptr;
  if (zoomed && s) {
    // A maximized child's window rectangle is not its normal one, so the place saved by Maximize
    // is given instead. Other children report client coordinates of their parent, top-level
    // windows screen coordinates.
    placement->rcNormalPosition = s->restore;
  } else if (parent) {
    placement->rcNormalPosition = ClientPlace(parent, window);
  } else {
    GetWindowRect(window, &placement->rcNormalPosition);
  }
  return kTrue;
}

}  // namespace vorn
