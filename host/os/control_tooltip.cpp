// Tool tips "tooltips_class32": tools by window (TTF_IDISHWND) or by id and
// rectangle within a window, their texts given, taken from a string
// resource or asked for when needed (LPSTR_TEXTCALLBACKW: TTN_GETDISPINFOW
// as WM_NOTIFY to the tool's window). The control sees the pointer through
// TTM_RELAYEVENT or by subclassing the tool's window (TTF_SUBCLASS); when
// the pointer rests on a tool for the initial delay of the host clock, the
// tip shows as a top-level pop-up beside it, never taking activation, and
// hides when the pointer leaves the tool (checked on every relayed move and
// on a short timer), on a click, or after the automatic pop delay.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

// Keeps one TipState per control and drives it from ToolTipProc, which edits the tool list and
// hands relayed mouse messages to Track. Track only picks a candidate and starts the show timer;
// WM_TIMER later checks the real pointer and calls Show, which fetches the text, sizes the window
// and starts the leave and pop timers. Hide undoes this from whichever side it is called. Tools
// are referred to by their index in the list, so a change to its order affects the candidate and
// shown fields too.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  std::u16string text;
  bool callback = false;
  UINT resource = 0;  // a string number, with `instance`
  LPARAM lParam = 0;
};

struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  // Both are indexes into `tools`, with -1 for none: `candidate` waits for the show timer, `shown`
  // has its tip on screen.
  int candidate = -1, shown = -1;
  UINT initial = kTipInitialDelay, autoPop = 5000, reshow = 100;
  int maxWidth = -1;
  std::u16string text;  // the shown tip's
};

constexpr UINT_PTR kShowTimer = 1, kLeaveTimer = 2, kPopTimer = 3;
constexpr UINT kLeaveCheck = 100;
// Window properties on a subclassed window hold its former procedure and its tip, so one
// SubclassProc can serve many windows.
constexpr const char16_t* kSubclassProc = u"VornTipSubclassProc";
constexpr const char16_t* kSubclassTip = u"VornTipControl";

// With TTF_IDISHWND the id is itself the tool's window, while `hwnd` remains the window that gets
// the notifications.
HWND ToolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }

// A tool is identified by `hwnd` and `id` together; the same id may occur under different windows.
int FindTool(const TipState* s, HWND hwnd, UINT_PTR id) {
  for (size_t k = 0; k < s->tools.size(); ++k)
    if (s->tools[k].hwnd == hwnd && s->tools[k].id == id) return static_cast<int>(k);
  return -1;
}

// The tool under a point of `window`'s client area; -1 for none.
int ToolAt(const TipState* s, HWND window, POINT client) {
  // The first match in list order wins, so where rectangles overlap the tool added earlier is
  // taken. PtInRect leaves out the right and bottom edges: a rectangle from 0 to 10 holds 9 but
  // not 10.
  for (size_t k = 0; k < s->tools.size(); ++k) {
    const Tool& t = s->tools[k];
    if (t.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(t.id) == window) return static_cast<int>(k);
    } else if (t.hwnd == window && PtInRect(&t.rect, client)) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

// The tool under the pointer now.
int ToolUnderPointer(const TipState* s) {
  POINT p;
  GetCursorPos(&p);
  HWND window = WindowFromPoint(p);
  if (!window) return -1;
  ScreenToClient(window, &p);
  return ToolAt(s, window, p);
}

std::u16string ResourceText(HINSTANCE instance, UINT id) {
  const char16_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
  // length. That string need not end in a null, so the copy must use the count.
  const int n = LoadStringW(instance, id, reinterpret_cast<char16_t*>(&text), 0);
  return n > 0 && text ? std::u16string(text, static_cast<size_t>(n)) : std::u16string();
}

// A tool's text; a callback asks the tool's window. A text answered in the
// record's own buffer is read within its 80 characters; one answered
// through the pointer is read from there, never copied into the buffer.
std::u16string TextOf(HWND tip, const Tool& t) {
  if (!t.callback) return t.resource ? ResourceText(t.instance, t.resource) : t.text;
  NMTTDISPINFOW info{};
  // Starting at the record's own buffer lets the test after the call tell whether the window
  // filled that buffer or supplied a pointer of its own.
  info.lpszText = info.szText;
  info.hinst = nullptr;
  info.uFlags = static_cast<int>(t.flags);
  info.lParam = t.lParam;
  info.hdr.hwndFrom = tip;
  info.hdr.idFrom = t.id;
  info.hdr.code = TTN_GETDISPINFOW;
  if (t.hwnd) SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText == info.szText) {
    // The search stops at the buffer's end, so an answer that fills all 80 characters without a
    // null is still read correctly.
    const auto* end = std::find(std::begin(info.szText), std::end(info.szText), u'\0');
    return std::u16string(info.szText, static_cast<size_t>(end - info.szText));
  }
  if (info.hinst && IS_INTRESOURCE(info.lpszText))
    return ResourceText(info.hinst, static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText)));
  // A resource number without a module cannot be loaded and must not be followed as a pointer, so
  // it counts as no text.
  if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(info.lpszText)) return {};
  return info.lpszText;
}

void Notify(HWND tip, const Tool& t, UINT code) {
  NMHDR h{tip, t.id, code};
  if (t.hwnd) SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&h));
}

void Hide(HWND tip, TipState* s) {
  KillTimer(tip, kLeaveTimer);
  KillTimer(tip, kPopTimer);
  if (s->shown < 0) return;
  const int was = s->shown;
  // Cleared before the window is hidden and the parent told, so a TTM_POP sent from the TTN_POP
  // handler finds nothing shown and does not notify twice. A pending show timer is left running;
  // callers that want it gone kill it themselves.
  s->shown = -1;
  ShowWindow(tip, SW_HIDE);
  if (was < static_cast<int>(s->tools.size())) Notify(tip, s->tools[static_cast<size_t>(was)], TTN_POP);
}

void Show(HWND tip, TipState* s, int index) {
  const Tool& tool = s->tools[static_cast<size_t>(index)];
  std::u16string text = TextOf(tip, tool);
  if (text.empty()) return;  // a tool without a text shows no tip
  s->text = std::move(text);
  s->shown = index;
  HDC dc = GetDC(tip);
  // Must be the font Paint uses, or the measured size would not fit the drawn text.
  HGDIOBJ old = SelectObject(dc, ControlFont(tip));
  SIZE size{};
  GetTextExtentPoint32W(dc, s->text.c_str(), static_cast<int>(s->text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  POINT at;
  GetCursorPos(&at);
  Notify(tip, tool, TTN_SHOW);
  // The padding matches Paint's insets: a text of 50 by 13 gives a window of 58 by 17, and with no
  // frame Paint's text rectangle is 52 by 14.
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y + 20, size.cx + 8, size.cy + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(tip, nullptr, kTrue);
  SetTimer(tip, kLeaveTimer, kLeaveCheck, nullptr);
  SetTimer(tip, kPopTimer, s->autoPop, nullptr);
}

// The pointer moved over `window` at a client point (or a button went down).
void Track(HWND tip, TipState* s, const MSG& m) {
  if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN) {
    KillTimer(tip, kShowTimer);
    s->candidate = -1;
    Hide(tip, s);
    return;
  }
  if (m.message != WM_MOUSEMOVE || !s->active) return;
  const int at = ToolAt(s, m.hwnd, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
  // Without the `at >= 0` test, a move off every tool while nothing is shown would return here (-1
  // equals -1) and leave the old candidate's timer running.
  if (at == s->shown && at >= 0) return;
  if (s->shown >= 0) Hide(tip, s);
  // Moves within the candidate tool do not restart the timer, so the delay counts from entering
  // the tool.
  if (at == s->candidate) return;
  s->candidate = at;
  KillTimer(tip, kShowTimer);
  if (at >= 0) SetTimer(tip, kShowTimer, s->initial, nullptr);
}

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kSubclassProc));
  HWND tip = static_cast<HWND>(GetPropW(hwnd, kSubclassTip));
  if (tip && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    // The record can live on the stack because SendMessageW returns only after the tip has handled
    // it.
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  // The former procedure was read above, so it can still be called for this last message after the
  // properties are removed.
  if (message == WM_NCDESTROY && old) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    RemovePropW(hwnd, kSubclassProc);
    RemovePropW(hwnd, kSubclassTip);
  }
  return old ? CallWindowProcW(old, hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

void Subclass(HWND tip, HWND window) {
  // Subclassing twice would store SubclassProc as its own former procedure, and it would then call
  // itself without end. A window already subclassed therefore keeps its first tip.
  if (!window || GetPropW(window, kSubclassProc)) return;
  const LONG_PTR old = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
  SetPropW(window, kSubclassProc, reinterpret_cast<HANDLE>(old));
  SetPropW(window, kSubclassTip, tip);
}

Tool FromInfo(const TOOLINFOW& info) {
  Tool t;
  t.flags = info.uFlags;
  t.hwnd = info.hwnd;
  t.id = info.uId;
  t.rect = info.rect;
  t.instance = info.hinst;
  t.lParam = info.lParam;
  // The callback value is tested first because it is not a real string address. Real strings are
  // copied, so the caller may free its buffer afterwards.
  if (info.lpszText == LPSTR_TEXTCALLBACKW) {
    t.callback = true;
  } else if (info.hinst && IS_INTRESOURCE(info.lpszText)) {
    t.resource = static_cast<UINT>(reinterpret_cast<uintptr_t>(info.lpszText));
  } else if (info.lpszText && !IS_INTRESOURCE(info.lpszText)) {
    t.text = info.lpszText;
  }
  return t;
}

void ToInfo(const Tool& t, TOOLINFOW* info) {
  info->uFlags = t.flags;
  info->hwnd = t.hwnd;
  info->uId = t.id;
  info->rect = t.rect;
  info->hinst = t.instance;
  info->lParam = t.lParam;
  // For other tools the caller's `lpszText` is left as it was; TTM_GETTEXTW delivers the text.
  if (t.callback) info->lpszText = LPSTR_TEXTCALLBACKW;
}

void Paint(HWND tip, const TipState* s, HDC dc) {
  RECT r;
  GetClientRect(tip, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &r, GetSysColorBrush(COLOR_INFOTEXT));
  HGDIOBJ old = SelectObject(dc, ControlFont(tip));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT t{r.left + 4, r.top + 2, r.right - 2, r.bottom - 1};
  // Draws the text kept by Show, so a repaint does not ask a callback tool again. DT_NOPREFIX
  // shows an ampersand as it is.
  DrawTextW(dc, s->text.c_str(), static_cast<int>(s->text.size()), &t, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

}  // namespace

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TipState* s = TrackState<TipState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case TTM_ADDTOOLW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      if (!info) return 0;
      Tool t = FromInfo(*info);
      if (t.flags & TTF_SUBCLASS) Subclass(hwnd, ToolWindow(t));
      // Adding a known tool again replaces it in place, which keeps every index valid.
      const int k = FindTool(s, t.hwnd, t.id);
      if (k >= 0)
        s->tools[static_cast<size_t>(k)] = std::move(t);
      else
        s->tools.push_back(std::move(t));
      return 1;
    }
    case TTM_DELTOOLW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int k = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (k < 0) return 0;
      // Hide comes before the erase because its TTN_POP needs the tool's entry.
      if (s->shown == k) Hide(hwnd, s);
      s->tools.erase(s->tools.begin() + k);
      s->shown = s->candidate = -1;
      KillTimer(hwnd, kShowTimer);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int k = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (k >= 0) s->tools[static_cast<size_t>(k)].rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int k = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (k < 0) return 0;
      Tool& t = s->tools[static_cast<size_t>(k)];
      // Only the text source is taken over; flags, rectangle and lParam stay as they were.
      const Tool given = FromInfo(*info);
      t.callback = given.callback;
      t.resource = given.resource;
      t.instance = given.instance;
      t.text = given.text;
      if (s->shown == k) {
        s->text = TextOf(hwnd, t);
        InvalidateRect(hwnd, nullptr, kTrue);
      }
      return 0;
    }
    case TTM_GETTOOLINFOW:
    case TTM_SETTOOLINFOW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      const int k = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (k < 0) return 0;
      if (message == TTM_GETTOOLINFOW)
        ToInfo(s->tools[static_cast<size_t>(k)], info);
      else
        s->tools[static_cast<size_t>(k)] = FromInfo(*info);
      return 1;
    }
    case 0x043A: {  // TTM_ENUMTOOLSW
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      if (!info || wParam >= s->tools.size()) return 0;
      ToInfo(s->tools[wParam], info);
      return 1;
    }
    case TTM_GETTEXTW: {
      // The text, cut to the size given (80 characters when none is).
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      const int k = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (k < 0 || !info->lpszText || IS_INTRESOURCE(info->lpszText)) return 0;
      // The size includes the closing null: with 10 given, a text of 100 characters yields 9 and
      // the null, and 9 is returned. Replacing 0 by 80 also keeps `room - 1` from wrapping round.
      const size_t room = wParam ? wParam : 80;
      const std::u16string text = TextOf(hwnd, s->tools[static_cast<size_t>(k)]);
      const size_t n = std::min(text.size(), room - 1);
      std::copy_n(text.begin(), n, info->lpszText);
      info->lpszText[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_ACTIVATE:
      s->active = wParam != 0;
      if (!s->active) {
        KillTimer(hwnd, kShowTimer);
        s->candidate = -1;
        Hide(hwnd, s);
      }
      return 0;
    case TTM_SETDELAYTIME: {
      // The low word is read as signed, so -1, or any value above 32767, selects the default
      // initial delay whichever time is being set.
      const UINT ms = static_cast<int16_t>(LOWORD(lParam)) < 0 ? kTipInitialDelay : LOWORD(lParam);
      switch (wParam) {
        case TTDT_INITIAL: s->initial = ms; break;
        case TTDT_AUTOPOP: s->autoPop = ms; break;
        case TTDT_RESHOW: s->reshow = ms; break;
        default:
          // Other codes set all three in proportion: 500 gives 500, 5000 and 100.
          s->initial = ms;
          s->autoPop = ms * 10;
          s->reshow = ms / 5;
          break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME: return wParam == TTDT_AUTOPOP ? s->autoPop : wParam == TTDT_RESHOW ? s->reshow : s->initial;
    case TTM_SETMAXTIPWIDTH: return std::exchange(s->maxWidth, static_cast<int>(lParam));
    case TTM_POP: Hide(hwnd, s); return 0;
    case TTM_WINDOWFROMPOINT: {
      const auto* p = reinterpret_cast<const POINT*>(lParam);
      return p ? reinterpret_cast<LRESULT>(WindowFromPoint(*p)) : 0;
    }
    case TTM_RELAYEVENT:
      if (const auto* m = reinterpret_cast<const MSG*>(lParam)) Track(hwnd, s, *m);
      return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) {
        // Window timers repeat, so this one is stopped to fire once per candidate.
        KillTimer(hwnd, kShowTimer);
        const int k = s->candidate;
        s->candidate = -1;
        // The pointer may have left since the last relayed move, so its present position decides.
        if (k >= 0 && k < static_cast<int>(s->tools.size()) && ToolUnderPointer(s) == k) Show(hwnd, s, k);
      } else if (wParam == kLeaveTimer) {
        // A window gets no more moves once the pointer is outside it, so this timer is what
        // notices the leaving.
        if (s->shown >= 0 && ToolUnderPointer(s) != s->shown) Hide(hwnd, s);
      } else if (wParam == kPopTimer) {
        Hide(hwnd, s);
      }
      return 0;
    case WM_MOUSEACTIVATE: return 3;  // MA_NOACTIVATE
    // Lets mouse hits pass to windows of the same thread beneath, so a tip under the pointer does
    // not take the mouse from its tool.
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
