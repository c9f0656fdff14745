// The tool bar "ToolbarWindow32": buttons and separators in rows (a button
// with TBSTATE_WRAP ends one; TBSTYLE_WRAPABLE wraps at the width), their
// images from an image list (bitmaps added with TB_ADDBITMAP are cut at the
// bitmap size, light grey transparent), optional strings under them (with
// TBSTYLE_LIST right of them), the button and bitmap sizes, the enabled,
// checked, pressed, hidden and indeterminate states, item rectangles, check
// buttons and check groups. A click on an enabled button sends WM_COMMAND
// (the command id, BN_CLICKED) to the owner (the parent unless TB_SETPARENT
// named another). With TBSTYLE_FLAT a button shows its edge only while the
// pointer is over it (the bar tracks the pointer's leaving while a button is
// hot). With TBSTYLE_TOOLTIPS the bar makes a tip control with one tool per
// button whose text is asked of the owner (TTN_GETDISPINFOW, forwarded).
// A disabled button's image is drawn embossed; an image index past the
// list's count draws the button without an image. A state change repaints
// only the button it changed.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/dialogs.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct ToolBarState {
  std::vector<TBBUTTON> buttons;
  std::vector<std::u16string> strings;
  int bitmapW = 16, bitmapH = 15, buttonW = 23, buttonH = 22;
  HIMAGELIST images = nullptr;
  bool ownsImages = false, placing = false;
  int wrapWidth = 0;  // TBSTYLE_WRAPABLE: the client width rows wrap at
  int hot = -1, pressed = -1;
  HWND tips = nullptr, owner = nullptr;
  ~ToolBarState() {
    if (ownsImages) ImageList_Destroy(images);
  }
};

constexpr int kTop = 2, kSeparator = 8;
// List style: the image's distance from the button's left edge, and the
// gap between the image and the text.
constexpr int kListPadding = 3, kListGap = 4;
constexpr COLORREF kBitmapFace = RGB(192, 192, 192);

bool IsSeparator(const TBBUTTON& b) { return b.fsStyle & TBSTYLE_SEP; }
bool IsFlat(HWND hwnd) { return StyleOf(hwnd) & TBSTYLE_FLAT; }
HWND Owner(HWND hwnd, const ToolBarState* s) { return s->owner ? s->owner : GetParent(hwnd); }

int IndexOf(const ToolBarState* s, WPARAM id) {
  for (size_t k = 0; k < s->buttons.size(); ++k)
    if (s->buttons[k].idCommand == static_cast<int>(id)) return static_cast<int>(k);
  return -1;
}

// The button's rectangle; empty for a hidden one or an index outside.
// Buttons run left to right; one with TBSTATE_WRAP ends its row, and with
// TBSTYLE_WRAPABLE a button that would cross the bar's right edge starts
// the next. A separator that stands alone in its row (a bar wrapped after
// every button) is a gap as high as a separator is wide.
RECT ItemRect(const ToolBarState* s, int index) {
  int x = 0, y = kTop;
  for (int k = 0; k < static_cast<int>(s->buttons.size()); ++k) {
    const TBBUTTON& b = s->buttons[static_cast<size_t>(k)];
    if (b.fsState & TBSTATE_HIDDEN) {
      if (k == index) return RECT{};
      continue;
    }
    const int gap = b.iBitmap > 0 ? b.iBitmap : kSeparator;
    const bool wraps = b.fsState & TBSTATE_WRAP;
    int w = IsSeparator(b) ? gap : s->buttonW, h = s->buttonH;
    if (s->wrapWidth > 0 && x > 0 && x + w > s->wrapWidth) {
      x = 0;
      y += s->buttonH;
    }
    if (IsSeparator(b) && wraps && x == 0) {  // a gap between rows
      w = s->buttonW;
      h = gap;
    }
    if (k == index) return RECT{x, y, x + w, y + h};
    x += w;
    if (wraps) {
      y += h;
      x = 0;
    }
  }
  return RECT{};
}

void FollowWidth(HWND hwnd, ToolBarState* s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  s->wrapWidth = (StyleOf(hwnd) & TBSTYLE_WRAPABLE) ? client.right : 0;
}

int ButtonAt(const ToolBarState* s, POINT p) {
  for (int k = 0; k < static_cast<int>(s->buttons.size()); ++k) {
    const RECT r = ItemRect(s, k);
    if (PtInRect(&r, p) && !IsSeparator(s->buttons[static_cast<size_t>(k)])) return k;
  }
  return -1;
}

void Repaint(HWND hwnd, const ToolBarState* s, int index) {
  if (index < 0) return;
  RECT r = ItemRect(s, index);
  InvalidateRect(hwnd, &r, kFalse);
}

std::u16string ButtonText(const ToolBarState* s, const TBBUTTON& b) {
  if (b.iString >= 0 && b.iString < static_cast<intptr_t>(s->strings.size()))
    return s->strings[static_cast<size_t>(b.iString)];
  if (b.iString >= 0x10000) return reinterpret_cast<LPCWSTR>(b.iString);  // a text given by pointer
  return {};
}

void PaintButton(HWND hwnd, const ToolBarState* s, int index, HDC dc) {
  const TBBUTTON& b = s->buttons[static_cast<size_t>(index)];
  RECT r = ItemRect(s, index);
  if (r.right <= r.left) return;
  if (IsSeparator(b)) {
    if (IsFlat(hwnd)) {
      RECT line{(r.left + r.right) / 2 - 1, r.top, (r.left + r.right) / 2 + 1, r.bottom};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    }
    return;
  }
  const bool enabled = b.fsState & TBSTATE_ENABLED;
  const bool down = b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED);
  if (b.fsState & TBSTATE_CHECKED && !(b.fsState & TBSTATE_PRESSED)) FillRect(dc, &r, GetSysColorBrush(COLOR_3DLIGHT));
  if (down) {
    RECT e = r;
    DrawEdge(dc, &e, IsFlat(hwnd) ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  } else if (!IsFlat(hwnd)) {
    RECT e = r;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
  } else if (index == s->hot && enabled) {
    RECT e = r;
    DrawEdge(dc, &e, BDR_RAISEDINNER, BF_RECT);
  }
  const std::u16string text = ButtonText(s, b);
  const bool image = b.iBitmap >= 0 && b.iBitmap < ImageList_GetImageCount(s->images);  // else: face and text only
  // TBSTYLE_LIST: the image at the left, the text right of it, both centred
  // in the height; a button without an image keeps its text below.
  const bool list = image && (StyleOf(hwnd) & TBSTYLE_LIST);
  const int textH = text.empty() || list ? 0 : ControlFontHeight(hwnd);
  const int shift = down ? 1 : 0;
  const int x = (list ? r.left + kListPadding : r.left + (s->buttonW - s->bitmapW) / 2) + shift;
  const int y = r.top + (s->buttonH - s->bitmapH - textH) / 2 + shift;
  if (image) {
    if (enabled)
      ImageList_Draw(s->images, b.iBitmap, dc, x, y, ILD_TRANSPARENT);
    else
      DrawImageDisabled(s->images, b.iBitmap, dc, x, y);
  }
  if (!text.empty()) {
    RECT t = list ? RECT{x + s->bitmapW + kListGap, r.top + shift, r.right + shift, r.bottom + shift}
                  : RECT{r.left + shift, y + s->bitmapH + 1, r.right + shift, r.bottom + shift};
    HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t,
              (list ? DT_LEFT | DT_VCENTER : DT_CENTER) | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
  }
}

void Paint(HWND hwnd, const ToolBarState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT box, common;
  GetClipBox(dc, &box);
  for (int k = 0; k < static_cast<int>(s->buttons.size()); ++k)
    if (const RECT r = ItemRect(s, k); IntersectRect(&common, &r, &box)) PaintButton(hwnd, s, k, dc);
}

// Along the parent's top (CCS_BOTTOM: bottom).
void Place(HWND hwnd, ToolBarState* s) {
  PlaceBar(hwnd, s->buttonH + 2 * kTop, (StyleOf(hwnd) & CCS_BOTTOM) == CCS_BOTTOM, &s->placing);
}

// The tip control's tools follow the buttons: one per button, by command.
void SyncTools(HWND hwnd, const ToolBarState* s) {
  if (!s->tips) return;
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = hwnd;
  while (SendMessageW(s->tips, TTM_GETTOOLCOUNT, 0, 0) > 0) {
    SendMessageW(s->tips, 0x043A /* TTM_ENUMTOOLSW */, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(s->tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  for (int k = 0; k < static_cast<int>(s->buttons.size()); ++k) {
    const TBBUTTON& b = s->buttons[static_cast<size_t>(k)];
    if (IsSeparator(b)) continue;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = hwnd;
    tool.uId = static_cast<UINT_PTR>(b.idCommand);
    tool.rect = ItemRect(s, k);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(s->tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void ButtonsChanged(HWND hwnd, ToolBarState* s) {
  InvalidateRect(hwnd, nullptr, kFalse);
  SyncTools(hwnd, s);
}

// Gives the button `id` the state `next`, painting it again only when it
// changed (the whole bar when it hid or showed); FALSE for a command not there.
LRESULT SetState(HWND hwnd, ToolBarState* s, WPARAM id, BYTE next) {
  const int k = IndexOf(s, id);
  if (k < 0) return 0;
  TBBUTTON& b = s->buttons[static_cast<size_t>(k)];
  if (next == b.fsState) return 1;
  const bool layout = (next ^ b.fsState) & (TBSTATE_HIDDEN | TBSTATE_WRAP);
  b.fsState = next;
  if (layout)
    ButtonsChanged(hwnd, s);
  else
    Repaint(hwnd, s, k);
  return 1;
}

LRESULT SetStateBit(HWND hwnd, ToolBarState* s, WPARAM id, BYTE bit, bool on) {
  const int k = IndexOf(s, id);
  if (k < 0) return 0;
  const BYTE state = s->buttons[static_cast<size_t>(k)].fsState;
  return SetState(hwnd, s, id, on ? (state | bit) : (state & ~bit));
}

LRESULT AddBitmap(ToolBarState* s, LPARAM lParam) {
  const auto* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
  if (!add) return -1;
  HBITMAP bitmap = add->hInst ? LoadBitmapW(add->hInst, MAKEINTRESOURCEW(static_cast<unsigned>(add->nID)))
                              : reinterpret_cast<HBITMAP>(add->nID);
  if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP) return -1;  // nothing there: nothing added
  if (!s->images) {
    s->images = ImageList_Create(s->bitmapW, s->bitmapH, ILC_MASK | ILC_COLOR32, 0, 0);
    s->ownsImages = true;
  }
  const LRESULT first = ImageList_AddMasked(s->images, bitmap, kBitmapFace);
  if (add->hInst) DeleteObject(bitmap);
  return first;
}

LRESULT AddStrings(ToolBarState* s, WPARAM instance, LPARAM lParam) {
  const LRESULT first = static_cast<LRESULT>(s->strings.size());
  if (instance) {
    const char16_t* text = nullptr;
    const int n = LoadStringW(reinterpret_cast<HINSTANCE>(instance), static_cast<UINT>(lParam),
                              reinterpret_cast<char16_t*>(&text), 0);
    if (n <= 0 || !text) return -1;
    s->strings.emplace_back(text, static_cast<size_t>(n));
    return first;
  }
  const auto* p = reinterpret_cast<const char16_t*>(lParam);
  if (!p) return -1;
  while (*p) {  // texts one after another, ended by an empty one
    std::u16string one(p);
    p += one.size() + 1;
    s->strings.push_back(std::move(one));
  }
  return first;
}

void SetHot(HWND hwnd, ToolBarState* s, int hot) {
  if (hot == s->hot) return;
  Repaint(hwnd, s, s->hot);
  s->hot = hot;
  Repaint(hwnd, s, s->hot);
  // The pointer leaving the bar takes the hot button's edge away.
  if (hot >= 0) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
  }
}

void Relay(HWND hwnd, const ToolBarState* s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!s->tips) return;
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  SendMessageW(s->tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

void Click(HWND hwnd, ToolBarState* s, int k) {
  TBBUTTON& b = s->buttons[static_cast<size_t>(k)];
  if ((b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    // One of a group of check buttons (neighbours of that style) is down.
    int from = k, to = k;
    while (from > 0 && (s->buttons[static_cast<size_t>(from - 1)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
      --from;
    while (to + 1 < static_cast<int>(s->buttons.size()) &&
           (s->buttons[static_cast<size_t>(to + 1)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
      ++to;
    for (int j = from; j <= to; ++j)
      if (j != k && (s->buttons[static_cast<size_t>(j)].fsState & TBSTATE_CHECKED)) {
        s->buttons[static_cast<size_t>(j)].fsState &= ~TBSTATE_CHECKED;
        Repaint(hwnd, s, j);
      }
    b.fsState |= TBSTATE_CHECKED;
  } else if (b.fsStyle & TBSTYLE_CHECK) {
    b.fsState ^= TBSTATE_CHECKED;
  }
  if (HWND owner = Owner(hwnd, s))
    SendMessageW(owner, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(b.idCommand, BN_CLICKED)),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT Mouse(HWND hwnd, ToolBarState* s, UINT message, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int at = ButtonAt(s, p);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (at < 0 || !(s->buttons[static_cast<size_t>(at)].fsState & TBSTATE_ENABLED)) {
        if (at < 0) SetHot(hwnd, s, -1);
        return 0;
      }
      s->pressed = at;
      s->buttons[static_cast<size_t>(at)].fsState |= TBSTATE_PRESSED;
      Repaint(hwnd, s, at);
      SetCapture(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (s->pressed >= 0) {
        TBBUTTON& b = s->buttons[static_cast<size_t>(s->pressed)];
        const BYTE next = at == s->pressed ? (b.fsState | TBSTATE_PRESSED) : (b.fsState & ~TBSTATE_PRESSED);
        if (next != b.fsState) {
          b.fsState = next;
          Repaint(hwnd, s, s->pressed);
        }
      } else if (IsFlat(hwnd)) {
        SetHot(hwnd, s, at >= 0 && (s->buttons[static_cast<size_t>(at)].fsState & TBSTATE_ENABLED) ? at : -1);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (s->pressed < 0) return 0;
      const int k = s->pressed;
      s->pressed = -1;
      TBBUTTON& b = s->buttons[static_cast<size_t>(k)];
      const bool inside = at == k;
      b.fsState &= ~TBSTATE_PRESSED;
      Repaint(hwnd, s, k);
      ReleaseCapture();
      if (IsFlat(hwnd)) SetHot(hwnd, s, at);
      if (inside && (b.fsState & TBSTATE_ENABLED)) Click(hwnd, s, k);
      return 0;
    }
    default: return 0;
  }
}

LRESULT IsState(const ToolBarState* s, WPARAM id, BYTE bit) {
  const int k = IndexOf(s, id);
  return k < 0 ? 0 : (s->buttons[static_cast<size_t>(k)].fsState & bit);
}

}  // namespace

LRESULT ToolBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolBarState* s = TrackState<ToolBarState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      if (StyleOf(hwnd) & TBSTYLE_TOOLTIPS)
        s->tips = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
      Place(hwnd, s);
      FollowWidth(hwnd, s);
      return 0;
    case WM_DESTROY:
      if (s->tips) DestroyWindow(s->tips);
      s->tips = nullptr;
      return 0;
    case WM_SIZE:
      FollowWidth(hwnd, s);
      Place(hwnd, s);
      return 0;
    case WM_NOTIFY: {  // the tip control asks the owner for texts
      HWND owner = Owner(hwnd, s);
      return owner ? SendMessageW(owner, WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: Relay(hwnd, s, message, wParam, lParam); return Mouse(hwnd, s, message, lParam);
    case WM_MOUSELEAVE:
      SetHot(hwnd, s, -1);
      if (s->tips) SendMessageW(s->tips, TTM_POP, 0, 0);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd && s->hot >= 0) {
        Repaint(hwnd, s, s->hot);
        s->hot = -1;
      }
      return 0;
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_ADDBITMAP: return AddBitmap(s, lParam);
    case TB_ADDSTRINGW: return AddStrings(s, wParam, lParam);
    case TB_ADDBUTTONSW:
    case TB_INSERTBUTTONW: {
      const auto* add = reinterpret_cast<const TBBUTTON*>(lParam);
      if (!add) return 0;
      const size_t count = message == TB_ADDBUTTONSW ? wParam : 1;
      const size_t at = message == TB_ADDBUTTONSW ? s->buttons.size() : std::min<size_t>(wParam, s->buttons.size());
      s->buttons.insert(s->buttons.begin() + static_cast<ptrdiff_t>(at), add, add + count);
      ButtonsChanged(hwnd, s);
      return 1;
    }
    case TB_DELETEBUTTON:
      if (wParam >= s->buttons.size()) return 0;
      s->buttons.erase(s->buttons.begin() + static_cast<ptrdiff_t>(wParam));
      s->hot = s->pressed = -1;
      ButtonsChanged(hwnd, s);
      return 1;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(s->buttons.size());
    case TB_COMMANDTOINDEX: return IndexOf(s, wParam);
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      if (!out || wParam >= s->buttons.size()) return 0;
      *out = s->buttons[wParam];
      return 1;
    }
    case TB_GETITEMRECT:
    case TB_GETRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int k = message == TB_GETRECT ? IndexOf(s, wParam) : static_cast<int>(wParam);
      if (!out || k < 0 || k >= static_cast<int>(s->buttons.size())) return 0;
      *out = ItemRect(s, k);
      return out->right > out->left;
    }
    case TB_SETBUTTONSIZE:
      s->buttonW = std::max<int>(1, LOWORD(lParam));
      s->buttonH = std::max<int>(1, HIWORD(lParam));
      ButtonsChanged(hwnd, s);
      return 1;
    case TB_GETBUTTONSIZE: return MAKELPARAM(s->buttonW, s->buttonH);
    case TB_SETBITMAPSIZE:
      if (LOWORD(lParam) == 0 || HIWORD(lParam) == 0) return 0;
      s->bitmapW = LOWORD(lParam);
      s->bitmapH = HIWORD(lParam);
      s->buttonW = std::max(s->buttonW, s->bitmapW + 7);
      s->buttonH = std::max(s->buttonH, s->bitmapH + 7);
      InvalidateRect(hwnd, nullptr, kFalse);
      return 1;
    case TB_ENABLEBUTTON: return SetStateBit(hwnd, s, wParam, TBSTATE_ENABLED, LOWORD(lParam));
    case TB_CHECKBUTTON: return SetStateBit(hwnd, s, wParam, TBSTATE_CHECKED, LOWORD(lParam));
    case TB_PRESSBUTTON: return SetStateBit(hwnd, s, wParam, TBSTATE_PRESSED, LOWORD(lParam));
    case TB_HIDEBUTTON: return SetStateBit(hwnd, s, wParam, TBSTATE_HIDDEN, LOWORD(lParam));
    case TB_INDETERMINATE: return SetStateBit(hwnd, s, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam));
    case TB_ISBUTTONENABLED: return IsState(s, wParam, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return IsState(s, wParam, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return IsState(s, wParam, TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return IsState(s, wParam, TBSTATE_HIDDEN);
    case TB_ISBUTTONINDETERMINATE: return IsState(s, wParam, TBSTATE_INDETERMINATE);
    case TB_GETSTATE: {
      const int k = IndexOf(s, wParam);
      return k < 0 ? -1 : s->buttons[static_cast<size_t>(k)].fsState;
    }
    case TB_SETSTATE: return SetState(hwnd, s, wParam, static_cast<BYTE>(LOWORD(lParam)));
    case TB_SETCMDID:
      if (wParam >= s->buttons.size()) return 0;
      s->buttons[wParam].idCommand = static_cast<int>(lParam);
      SyncTools(hwnd, s);
      return 1;
    case TB_CHANGEBITMAP: {
      const int k = IndexOf(s, wParam);
      if (k < 0) return 0;
      s->buttons[static_cast<size_t>(k)].iBitmap = static_cast<int>(lParam);
      Repaint(hwnd, s, k);
      return 1;
    }
    case TB_GETBITMAP: {
      const int k = IndexOf(s, wParam);
      return k < 0 ? -1 : s->buttons[static_cast<size_t>(k)].iBitmap;
    }
    case TB_SETIMAGELIST: {
      HIMAGELIST old = s->images;
      if (s->ownsImages) old = nullptr;  // the bar's own list goes with it
      if (s->ownsImages) ImageList_Destroy(s->images);
      s->ownsImages = false;
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      if (s->images) ImageList_GetIconSize(s->images, &s->bitmapW, &s->bitmapH);
      InvalidateRect(hwnd, nullptr, kFalse);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST: return reinterpret_cast<LRESULT>(s->images);
    case TB_SETTOOLTIPS:
      s->tips = reinterpret_cast<HWND>(wParam);
      SyncTools(hwnd, s);
      return 0;
    case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(s->tips);
    case TB_SETPARENT: {
      HWND old = Owner(hwnd, s);
      s->owner = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case TB_SETSTYLE:
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(lParam));
      FollowWidth(hwnd, s);
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case TB_GETSTYLE: return StyleOf(hwnd);
    case TB_GETHOTITEM: return s->hot;
    case TB_SETHOTITEM: {
      const int old = s->hot;
      Repaint(hwnd, s, s->hot);
      s->hot = static_cast<int>(wParam) < static_cast<int>(s->buttons.size()) ? static_cast<int>(wParam) : -1;
      Repaint(hwnd, s, s->hot);
      return old;
    }
    case TB_GETBUTTONTEXTW: {
      const int k = IndexOf(s, wParam);
      if (k < 0) return -1;
      const std::u16string text = ButtonText(s, s->buttons[static_cast<size_t>(k)]);
      if (auto* out = reinterpret_cast<LPWSTR>(lParam)) {
        std::copy(text.begin(), text.end(), out);
        out[text.size()] = 0;
      }
      return static_cast<LRESULT>(text.size());
    }
    case TB_AUTOSIZE: Place(hwnd, s); return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
