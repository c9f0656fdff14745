// The trackbar "msctls_trackbar32": a thumb that slides along a channel
// over a range (0 to 100 at first), with tick marks and an optional
// selection range. TBS_VERT lays it out top to bottom; ticks show below
// the channel (right when vertical), above it with TBS_TOP (left), on both
// sides with TBS_BOTH, and not at all with TBS_NOTICKS. The ends always
// have a tick; TBS_AUTOTICKS adds one at every step of the tick frequency,
// TBM_SETTIC places one more (TBM_CLEARTICS takes those away). The
// selection range shows as a highlighted stretch of the channel with
// TBS_ENABLESELRANGE. Dragging the thumb, clicking the channel beside it
// and the arrow, paging, Home and End keys move it and tell the parent
// through WM_HSCROLL (WM_VSCROLL when vertical) with the TB_ codes, the
// bar in lParam; every move ends with TB_ENDTRACK.
#include <algorithm>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/gdi.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

struct TrackBarState {
  int min = 0, max = 100, pos = 0;
  int lineSize = 1, pageSize = 20, frequency = 1;
  int selStart = 0, selEnd = 0;
  std::vector<int> tics;  // placed by TBM_SETTIC, in order
  bool dragging = false;
};

// Pixels: the margin before and after the channel along the axis, the
// thumb's length along the axis and its breadth across, the tick length.
constexpr int kChannelMargin = 8, kThumbLength = 11, kThumbBreadth = 18, kTickLength = 3, kTickGap = 2,
              kChannelBreadth = 4,
              kSelectionChannelBreadth = 10;

bool TrackIsVertical(HWND hwnd) { return StyleOf(hwnd) & TBS_VERT; }
bool TrackTicksBefore(HWND hwnd) {
  const DWORD s = StyleOf(hwnd);
  return !(s & TBS_NOTICKS) && (s & (TBS_TOP | TBS_BOTH));
}
bool TrackTicksAfter(HWND hwnd) {
  const DWORD s = StyleOf(hwnd);
  return !(s & TBS_NOTICKS) && (!(s & TBS_TOP) || (s & TBS_BOTH));
}

// The thumb's breadth-wise start (from the window's top, or left when vertical).
int TrackThumbStart(HWND hwnd) { return TrackTicksBefore(hwnd) ? kTickLength + 2 * kTickGap + 2 : 4; }

// Along the axis: the first and last pixel the thumb's centre can take.
void TrackAxisBounds(HWND hwnd, int* first, int* last) {
  RECT r;
  GetClientRect(hwnd, &r);
  const int length = TrackIsVertical(hwnd) ? r.bottom : r.right;
  *first = kChannelMargin;
  *last = std::max(*first, length - kChannelMargin - 1);
}

int TrackPixelOf(HWND hwnd, const TrackBarState* s, int value) {
  int first, last;
  TrackAxisBounds(hwnd, &first, &last);
  if (s->max <= s->min) return first;
  const long long span = static_cast<long long>(s->max) - s->min;
  return first + static_cast<int>((static_cast<long long>(std::clamp(value, s->min, s->max)) - s->min) *
                                  (last - first) / span);
}

int TrackValueAt(HWND hwnd, const TrackBarState* s, int pixel) {
  int first, last;
  TrackAxisBounds(hwnd, &first, &last);
  if (last <= first || s->max <= s->min) return s->min;
  const long long span = static_cast<long long>(s->max) - s->min;
  const long long offset = std::clamp(pixel, first, last) - first;
  return s->min + static_cast<int>((offset * span + (last - first) / 2) / (last - first));
}

// A rectangle given along the axis (a0, a1) and across it (b0, b1).
RECT TrackOriented(HWND hwnd, int a0, int a1, int b0, int b1) {
  return TrackIsVertical(hwnd) ? RECT{b0, a0, b1, a1} : RECT{a0, b0, a1, b1};
}

RECT TrackThumbRect(HWND hwnd, const TrackBarState* s) {
  const int centre = TrackPixelOf(hwnd, s, s->pos), start = TrackThumbStart(hwnd);
  return TrackOriented(hwnd, centre - kThumbLength / 2, centre + kThumbLength / 2 + 1, start, start + kThumbBreadth);
}

RECT TrackChannelRect(HWND hwnd) {
  int first, last;
  TrackAxisBounds(hwnd, &first, &last);
  // A channel that shows a selection is wide enough to show it inside its edge.
  const int breadth = (StyleOf(hwnd) & TBS_ENABLESELRANGE) ? kSelectionChannelBreadth : kChannelBreadth;
  const int middle = TrackThumbStart(hwnd) + kThumbBreadth / 2;
  return TrackOriented(hwnd, first - 2, last + 3, middle - breadth / 2, middle + breadth / 2);
}

// Every tick the bar shows, ends included, in order.
std::vector<int> TrackTickValues(HWND hwnd, const TrackBarState* s) {
  std::vector<int> values{s->min};
  if (StyleOf(hwnd) & TBS_AUTOTICKS)
    for (int v = s->min + s->frequency; s->frequency > 0 && v < s->max; v += s->frequency) values.push_back(v);
  for (int v : s->tics)
    if (v > s->min && v < s->max) values.push_back(v);
  values.push_back(s->max);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

void TrackDrawTicks(HWND hwnd, const TrackBarState* s, HDC dc) {
  HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
  const int start = TrackThumbStart(hwnd);
  for (int v : TrackTickValues(hwnd, s)) {
    const int at = TrackPixelOf(hwnd, s, v);
    if (TrackTicksBefore(hwnd)) {
      const RECT r = TrackOriented(hwnd, at, at + 1, start - kTickGap - kTickLength, start - kTickGap);
      FillRect(dc, &r, ink);
    }
    if (TrackTicksAfter(hwnd)) {
      const int end = start + kThumbBreadth + kTickGap;
      const RECT r = TrackOriented(hwnd, at, at + 1, end, end + kTickLength);
      FillRect(dc, &r, ink);
    }
  }
}

void TrackPaint(HWND hwnd, const TrackBarState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC));
  RECT channel = TrackChannelRect(hwnd);
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  if ((StyleOf(hwnd) & TBS_ENABLESELRANGE) && s->selEnd > s->selStart) {
    const int a0 = TrackPixelOf(hwnd, s, s->selStart), a1 = TrackPixelOf(hwnd, s, s->selEnd) + 1;
    RECT selection = TrackIsVertical(hwnd) ? RECT{channel.left, a0, channel.right, a1} : RECT{a0, channel.top, a1, channel.bottom};
    FillRect(dc, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  TrackDrawTicks(hwnd, s, dc);
  RECT thumb = TrackThumbRect(hwnd, s);
  FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  if (GetFocus() == hwnd) {
    RECT focus = client;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(dc, &focus);
  }
}

void TrackTell(HWND hwnd, WORD code, int pos) {
  HWND parent = GetParent(hwnd);
  if (!parent) parent = GetWindow(hwnd, GW_OWNER);
  if (!parent) return;
  SendMessageW(parent, TrackIsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
               static_cast<WPARAM>(MAKELPARAM(code, static_cast<WORD>(pos))), reinterpret_cast<LPARAM>(hwnd));
}

void TrackMoveTo(HWND hwnd, TrackBarState* s, int pos, bool redraw) {
  const int next = std::clamp(pos, s->min, std::max(s->min, s->max));
  if (next == s->pos) return;
  s->pos = next;
  if (redraw) InvalidateRect(hwnd, nullptr, kFalse);
}

// A move by the user: the thumb goes, the parent hears the code and the end.
void TrackUserMove(HWND hwnd, TrackBarState* s, WORD code, int pos) {
  TrackMoveTo(hwnd, s, pos, true);
  TrackTell(hwnd, code, s->pos);
  TrackTell(hwnd, TB_ENDTRACK, s->pos);
}

int TrackAxisOf(HWND hwnd, LPARAM lParam) { return TrackIsVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

void TrackSetRange(HWND hwnd, TrackBarState* s, int min, int max, bool redraw) {
  s->min = min;
  s->max = max;
  s->pos = std::clamp(s->pos, s->min, std::max(s->min, s->max));
  if (redraw) InvalidateRect(hwnd, nullptr, kFalse);
}

LRESULT TrackKeyDown(HWND hwnd, TrackBarState* s, WPARAM key) {
  switch (key) {
    case VK_LEFT: case VK_UP: TrackUserMove(hwnd, s, TB_LINEUP, s->pos - s->lineSize); break;
    case VK_RIGHT: case VK_DOWN: TrackUserMove(hwnd, s, TB_LINEDOWN, s->pos + s->lineSize); break;
    case VK_PRIOR: TrackUserMove(hwnd, s, TB_PAGEUP, s->pos - s->pageSize); break;
    case VK_NEXT: TrackUserMove(hwnd, s, TB_PAGEDOWN, s->pos + s->pageSize); break;
    case VK_HOME: TrackUserMove(hwnd, s, TB_TOP, s->min); break;
    case VK_END: TrackUserMove(hwnd, s, TB_BOTTOM, s->max); break;
    default: break;
  }
  return 0;
}

LRESULT TrackButtonDown(HWND hwnd, TrackBarState* s, LPARAM lParam) {
  SetFocus(hwnd);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const RECT thumb = TrackThumbRect(hwnd, s);
  if (PtInRect(&thumb, at)) {
    s->dragging = true;
    SetCapture(hwnd);
    return 0;
  }
  const int centre = TrackPixelOf(hwnd, s, s->pos);
  if (TrackAxisOf(hwnd, lParam) < centre)
    TrackUserMove(hwnd, s, TB_PAGEUP, s->pos - s->pageSize);
  else
    TrackUserMove(hwnd, s, TB_PAGEDOWN, s->pos + s->pageSize);
  return 0;
}

}  // namespace

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TrackBarState* s = TrackState<TrackBarState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const bool redraw = wParam != 0;
  switch (message) {
    case TBM_GETPOS: return s->pos;
    case TBM_SETPOS: TrackMoveTo(hwnd, s, static_cast<int>(lParam), redraw); return 0;
    case TBM_GETRANGEMIN: return s->min;
    case TBM_GETRANGEMAX: return s->max;
    case TBM_SETRANGE:
      TrackSetRange(hwnd, s, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), redraw);
      return 0;
    case TBM_SETRANGEMIN: TrackSetRange(hwnd, s, static_cast<int>(lParam), s->max, redraw); return 0;
    case TBM_SETRANGEMAX: TrackSetRange(hwnd, s, s->min, static_cast<int>(lParam), redraw); return 0;
    case TBM_SETTIC: {
      const int v = static_cast<int>(lParam);
      if (v < s->min || v > s->max) return 0;
      if (std::find(s->tics.begin(), s->tics.end(), v) == s->tics.end()) s->tics.push_back(v);
      InvalidateRect(hwnd, nullptr, kFalse);
      return 1;
    }
    case TBM_GETTIC: return wParam < s->tics.size() ? s->tics[wParam] : -1;
    case TBM_GETTICPOS: return wParam < s->tics.size() ? TrackPixelOf(hwnd, s, s->tics[wParam]) : -1;
    case TBM_GETNUMTICS:
      return (StyleOf(hwnd) & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(TrackTickValues(hwnd, s).size());
    case TBM_CLEARTICS:
      s->tics.clear();
      if (redraw) InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case TBM_SETTICFREQ:
      s->frequency = std::max(1, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case TBM_SETSEL:
      s->selStart = static_cast<int16_t>(LOWORD(lParam));
      s->selEnd = static_cast<int16_t>(HIWORD(lParam));
      if (redraw) InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case TBM_SETSELSTART: s->selStart = static_cast<int>(lParam); if (redraw) InvalidateRect(hwnd, nullptr, kFalse); return 0;
    case TBM_SETSELEND: s->selEnd = static_cast<int>(lParam); if (redraw) InvalidateRect(hwnd, nullptr, kFalse); return 0;
    case TBM_GETSELSTART: return s->selStart;
    case TBM_GETSELEND: return s->selEnd;
    case TBM_CLEARSEL:
      s->selStart = s->selEnd = 0;
      if (redraw) InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case TBM_SETPAGESIZE: return std::exchange(s->pageSize, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return s->pageSize;
    case TBM_SETLINESIZE: return std::exchange(s->lineSize, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return s->lineSize;
    case TBM_GETTHUMBRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = TrackThumbRect(hwnd, s);
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = TrackChannelRect(hwnd);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: return TrackKeyDown(hwnd, s, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return TrackButtonDown(hwnd, s, lParam);
    case WM_MOUSEMOVE:
      if (s->dragging) {
        const int v = TrackValueAt(hwnd, s, TrackAxisOf(hwnd, lParam));
        TrackMoveTo(hwnd, s, v, true);
        TrackTell(hwnd, TB_THUMBTRACK, s->pos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (!s->dragging) return 0;
      s->dragging = false;
      ReleaseCapture();
      TrackTell(hwnd, TB_THUMBPOSITION, s->pos);
      TrackTell(hwnd, TB_ENDTRACK, s->pos);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, kFalse); return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { TrackPaint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
