// The status bar "msctls_statusbar32": up to 256 parts given by their right
// edges (-1: to the bar's end), a text and a drawing type per part
// (SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW with WM_DRAWITEM to the parent
// carrying the part's item data), a simple mode with a text of its own, and
// a size grip (SBARS_SIZEGRIP). In a part's text a tab centres what
// follows it and a second tab aligns the rest right. Unless CCS_NORESIZE it places itself along
// its parent's bottom (CCS_TOP: its top) whenever it is sized, as parents
// forward their WM_SIZE. A part is painted again only when its text or type
// changed.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct Part {
  std::u16string text;
  UINT type = 0;
  LPARAM data = 0;  // an owner-drawn part's item data
};

struct StatusState {
  std::vector<int> edges{-1};
  std::vector<Part> parts{Part{}};
  Part simpleText;
  bool simple = false, placing = false;
  int minHeight = 0;
};

constexpr int kBorderX = 0, kBorderY = 2, kGap = 2, kGrip = 13;

// A part's rectangle in client coordinates (the simple text spans the bar).
RECT PartRect(HWND hwnd, const StatusState* s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT r{client.left + kBorderX, client.top + kBorderY, client.right - kBorderX, client.bottom};
  if (s->simple) return r;
  const auto right = [&](int k) { return s->edges[k] < 0 ? r.right : std::min<int>(s->edges[k], r.right); };
  r.left = index == 0 ? r.left : right(index - 1) + kGap;
  r.right = std::max<int>(r.left, right(index));
  return r;
}

void PaintPart(HWND hwnd, const Part& part, RECT r, int index, HDC dc) {
  if (!(part.type & SBT_OWNERDRAW)) {
    DrawStatusTextW(dc, &r, part.text.c_str(), part.type);
    return;
  }
  if (!(part.type & SBT_NOBORDERS))
    DrawEdge(dc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  DRAWITEMSTRUCT item{};
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  item.itemID = static_cast<UINT>(index);
  item.itemAction = 1;  // ODA_DRAWENTIRE
  item.hwndItem = hwnd;
  item.hDC = dc;
  item.rcItem = r;
  item.itemData = static_cast<ULONG_PTR>(part.data);
  if (HWND parent = GetParent(hwnd)) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Paint(HWND hwnd, const StatusState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  if (s->simple) {
    PaintPart(hwnd, s->simpleText, PartRect(hwnd, s, 0), SB_SIMPLEID, dc);
  } else {
    // Only the parts the paint needs: a pane's new text paints that pane.
    RECT box, common;
    GetClipBox(dc, &box);
    for (size_t k = 0; k < s->parts.size(); ++k)
      if (const RECT r = PartRect(hwnd, s, static_cast<int>(k)); IntersectRect(&common, &r, &box))
      PaintPart(hwnd, s->parts[k], PartRect(hwnd, s, static_cast<int>(k)), static_cast<int>(k), dc);
  }
  SelectObject(dc, old);
  if (StyleOf(hwnd) & SBARS_SIZEGRIP) {
    RECT grip{client.right - kGrip, client.bottom - kGrip, client.right, client.bottom};
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

int BarHeight(HWND hwnd, const StatusState* s) {
  return std::max(s->minHeight, ControlFontHeight(hwnd) + 2 * kBorderY + 3);
}

// Along the parent's bottom (CCS_TOP: top).
void Place(HWND hwnd, StatusState* s) {
  PlaceBar(hwnd, BarHeight(hwnd, s), (StyleOf(hwnd) & CCS_BOTTOM) != CCS_TOP, &s->placing);
}

Part* PartAt(StatusState* s, WPARAM wParam) {
  const size_t index = wParam & 0xFF;
  if (index == SB_SIMPLEID) return &s->simpleText;
  return index < s->parts.size() ? &s->parts[index] : nullptr;
}

LRESULT SetText(HWND hwnd, StatusState* s, WPARAM wParam, LPARAM lParam) {
  Part* part = PartAt(s, wParam);
  if (!part) return 0;
  const UINT type = static_cast<UINT>(wParam & 0xFF00);
  std::u16string text;
  if (!(type & SBT_OWNERDRAW) && lParam) text = reinterpret_cast<LPCWSTR>(lParam);
  const LPARAM data = (type & SBT_OWNERDRAW) ? lParam : 0;
  if (part->type == type && part->text == text && part->data == data && !(type & SBT_OWNERDRAW)) return 1;
  part->type = type;
  part->text = std::move(text);
  part->data = data;
  const bool shown = ((wParam & 0xFF) == SB_SIMPLEID) == s->simple;
  if (shown) {
    RECT r = PartRect(hwnd, s, static_cast<int>(wParam & 0xFF));
    InvalidateRect(hwnd, &r, kFalse);
  }
  return 1;
}

LRESULT SetParts(HWND hwnd, StatusState* s, WPARAM count, LPARAM lParam) {
  const auto* edges = reinterpret_cast<const int*>(lParam);
  if (!edges || static_cast<intptr_t>(count) <= 0 || count > static_cast<WPARAM>(kStatusBarMaxParts)) return 0;
  s->edges.assign(edges, edges + count);
  s->parts.resize(count);
  InvalidateRect(hwnd, nullptr, kFalse);
  return 1;
}

// The length in the low word and the type in the high one.
LRESULT TextAnswer(const Part& part) {
  return MAKELPARAM(static_cast<WORD>(part.text.size()), static_cast<WORD>(part.type));
}

}  // namespace

LRESULT StatusBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusState* s = TrackState<StatusState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      if (const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam); cs && cs->lpszName)
        s->parts[0].text = cs->lpszName;
      Place(hwnd, s);
      return 0;
    case WM_SIZE: Place(hwnd, s); return 0;
    case WM_SETTEXT: DefWindowProcW(hwnd, message, wParam, lParam); return SetText(hwnd, s, 0, lParam);
    case SB_SETTEXTW: return SetText(hwnd, s, wParam, lParam);
    case SB_GETTEXTW: {
      const Part* part = PartAt(s, wParam);
      if (!part) return 0;
      if (part->type & SBT_OWNERDRAW) return part->data;
      if (auto* out = reinterpret_cast<LPWSTR>(lParam)) {
        std::copy(part->text.begin(), part->text.end(), out);
        out[part->text.size()] = 0;
      }
      return TextAnswer(*part);
    }
    case SB_GETTEXTLENGTHW: {
      const Part* part = PartAt(s, wParam);
      return part ? TextAnswer(*part) : 0;
    }
    case SB_SETPARTS: return SetParts(hwnd, s, wParam, lParam);
    case SB_GETPARTS: {
      if (auto* out = reinterpret_cast<int*>(lParam))
        std::copy_n(s->edges.begin(), std::min<size_t>(wParam, s->edges.size()), out);
      return static_cast<LRESULT>(s->edges.size());
    }
    case SB_GETRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || wParam >= s->parts.size()) return 0;
      *out = PartRect(hwnd, s, static_cast<int>(wParam));
      return 1;
    }
    case SB_GETBORDERS: {
      if (auto* out = reinterpret_cast<int*>(lParam)) {
        out[0] = kBorderX;
        out[1] = kBorderY;
        out[2] = kGap;
      }
      return 1;
    }
    case SB_SETMINHEIGHT: s->minHeight = static_cast<int>(wParam); return 0;
    case SB_SIMPLE:
      if (s->simple != (wParam != 0)) {
        s->simple = wParam != 0;
        InvalidateRect(hwnd, nullptr, kFalse);
      }
      return 0;
    case SB_ISSIMPLE: return s->simple;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id) {
  RegisterCommonControls();
  return CreateWindowExW(0, STATUSCLASSNAMEW, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

void DrawStatusTextW(HDC hdc, const RECT* rect, LPCWSTR text, UINT flags) {
  if (!hdc || !rect) return;
  RECT r = *rect;
  if (!(flags & SBT_NOBORDERS))
    DrawEdge(hdc, &r, (flags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (!text || !*text) return;
  r.left += 2;
  const int oldMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  // A text of the form "left\tcentre\tright": the part after the first tab
  // is centred, the part after the second right-aligned.
  const std::u16string_view all(text);
  constexpr UINT kAlign[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  size_t from = 0;
  for (int piece = 0; piece < 3 && from <= all.size(); ++piece) {
    const size_t tab = piece < 2 ? all.find(u'\t', from) : std::u16string_view::npos;
    const std::u16string_view part = all.substr(from, tab == std::u16string_view::npos ? all.npos : tab - from);
    if (!part.empty())
      DrawTextW(hdc, part.data(), static_cast<int>(part.size()), &r,
                kAlign[piece] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (tab == std::u16string_view::npos) break;
    from = tab + 1;
  }
  SetTextColor(hdc, oldColour);
  SetBkMode(hdc, oldMode);
}

}  // namespace vorn
