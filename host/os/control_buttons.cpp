// The shared pieces of the standard controls (state word, font, colours,
// notifications, registration) and the "Button" and "Static" classes: push,
// default push, check, auto check, radio, auto radio, 3-state, group box
// and owner-drawn buttons; text, icon, bitmap, rectangle and frame statics.
#include <algorithm>
#include <mutex>

#include "host/os/common_controls.h"
#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/icons.h"
#include "host/os/list_view.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/tree_view.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace controls {

constexpr const char16_t* kFontProperty = u"VornControlFont";

// The word at offset 0 of the window's extra bytes, which RegisterControlClass reserves through
// cbWndExtra. On a class registered without those bytes there is nothing to read or write.
LONG_PTR GetStateWord(HWND hwnd) { return GetWindowLongPtrW(hwnd, 0); }
void SetStateWord(HWND hwnd, LONG_PTR value) { SetWindowLongPtrW(hwnd, 0, value); }

void RegisterControlClass(const char16_t* name, WNDPROC proc, UINT style, int background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // CS_GLOBALCLASS lets windows of any module in the process be created from the class, not just
  // those of the module that registers it.
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = name;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  // A class background may be a system colour index plus one. The added one keeps index 0
  // (COLOR_SCROLLBAR) apart from a null brush, and a negative index asks for no brush.
  wc.hbrBackground = background >= 0 ? reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(background + 1)) : nullptr;
  RegisterClassExW(&wc);
}

void SetControlFont(HWND hwnd, WPARAM font, LPARAM redraw) {
  // Just the handle is kept, and nothing here deletes it: the font has to outlive its use by the
  // control.
  SetPropW(hwnd, kFontProperty, reinterpret_cast<HANDLE>(font));
  if (redraw) InvalidateRect(hwnd, nullptr, kTrue);
}

HFONT ControlFont(HWND hwnd) {
  // A property that was never set and a WM_SETFONT with a null font both read as null, and both
  // fall back to the stock font.
  if (HANDLE font = GetPropW(hwnd, kFontProperty)) return reinterpret_cast<HFONT>(font);
  return GetStockObject(DEFAULT_GUI_FONT);
}

TEXTMETRICW ControlFontMetrics(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The old font goes back before the DC is released, so the control's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm;
}

// The metrics start as zeros, so a failed query would give a height of 0. The floor of 1 lets
// callers divide by the result.
int ControlFontHeight(HWND hwnd) { return std::max<int>(1, ControlFontMetrics(hwnd).tmHeight); }

HBRUSH ControlBrush(HWND hwnd, HDC hdc, UINT ctlColorMessage) {
  const bool window = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
  // The default colours are set before the parent is asked, because the parent may change them on
  // the same DC while it handles the message. Set afterwards, they would undo its choice. A
  // disabled control starts with grey text.
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? (window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT) : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  HBRUSH fallback = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
  HWND parent = GetParent(hwnd);
  if (!parent) return fallback;
  const LRESULT brush = SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd));
  // An answer of 0 means the parent has no brush of its own. Whichever brush comes back still
  // belongs to the parent or the system, so callers must not delete it.
  return brush ? reinterpret_cast<HBRUSH>(brush) : fallback;
}

void Notify(HWND hwnd, WORD code, HWND to) {
  HWND target = to ? to : GetParent(hwnd);
  if (!target) return;
  // The low word carries the control's number and the high word the code: number 100 with code 1
  // is sent as 0x00010064. SendMessageW returns only after the target has handled it.
  SendMessageW(target, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(GetDlgCtrlID(hwnd), code)),
               reinterpret_cast<LPARAM>(hwnd));
}

std::u16string WindowText(HWND hwnd) {
  // The extra character makes room for the terminator. The second resize cuts the string to the
  // count really copied, which drops the terminator and any unused end.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// Handles the messages that the controls answer alike. *result is written only when the answer is
// true; after false a caller must not read it and should pass the message on.
bool CommonAnswer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETTEXT:
      *result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, kTrue);
      return true;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, kTrue); *result = 0; return true;
    case WM_SETFONT: SetControlFont(hwnd, wParam, lParam); *result = 0; return true;
    // Answers the raw property, so a control drawing with the stock font reports 0 rather than
    // that font.
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(GetPropW(hwnd, kFontProperty)); return true;
    // Claims the erase as done without drawing. The paint functions fill the background
    // themselves, and erasing first would make the control flicker.
    case WM_ERASEBKGND: *result = 1; return true;
    default: return false;
  }
}

}  // namespace controls

using namespace controls;

namespace {

// ---- buttons

struct ButtonState {
  // `pushed` is the pressed look, and `tracking` says that a mouse press with capture is under
  // way. The space bar sets `pushed` alone, so the two can differ.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false, tracking = false;
  HANDLE image = nullptr;
};

// Read from the style at each use instead of being stored, since BM_SETSTYLE can change the kind
// of a living button.
DWORD ButtonKind(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The buttons of the group `hwnd` is in: from the sibling with WS_GROUP at
// or before it up to the next one with WS_GROUP.
std::vector<HWND> GroupOf(HWND hwnd) {
  // Without any WS_GROUP before it, the group starts at the first sibling. With siblings A
  // (WS_GROUP), B, C and D (WS_GROUP), asking for C walks back to A and then collects A, B and C.
  HWND first = hwnd;
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  std::vector<HWND> group;
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    // The first window's own WS_GROUP opens the group, so it must not end it; hence the test
    // against `first`.
    if (h != first && (StyleOf(h) & WS_GROUP)) break;
    group.push_back(h);
  }
  return group;
}

void SetCheck(HWND hwnd, ButtonState* s, WPARAM check) {
  // An unchanged check causes no repaint.
  if (s->check == check) return;
  s->check = check;
  InvalidateRect(hwnd, nullptr, kFalse);
}

// What a click does before BN_CLICKED: the auto kinds change their check.
void Clicked(HWND hwnd, ButtonState* s) {
  switch (ButtonKind(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, s, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps through unchecked (0), checked (1) and indeterminate (2), then back to 0.
    case BS_AUTO3STATE: SetCheck(hwnd, s, (s->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      for (HWND h : GroupOf(hwnd)) {
        if (h == hwnd) continue;
        char16_t name[16];
        GetClassNameW(h, name, 16);
        // The group may hold other controls, such as statics, so class and kind are both tested
        // before the message goes out. Each sibling clears its own check in its own procedure,
        // because its ButtonState is not reachable from here.
        if (std::u16string(name) == u"Button" && IsRadio(ButtonKind(h))) SendMessageW(h, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      SetCheck(hwnd, s, BST_CHECKED);
      break;
    default: break;
  }
  // Comes last: the new check must already be in place when the parent asks for it in its handler.
  // The handler may also destroy the button, so neither this function nor its callers touch `s`
  // afterwards.
  Notify(hwnd, BN_CLICKED);
}

void PaintButton(HWND hwnd, ButtonState* s, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD kind = ButtonKind(hwnd);
  const bool focused = GetFocus() == hwnd;
  if (kind == BS_OWNERDRAW) {
    // The parent does all the drawing of this kind, including the background. The record lives on
    // the stack, which is enough because SendMessageW returns after the parent has drawn.
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE,
                        (s->pushed ? ODS_SELECTED : 0u) | (focused ? ODS_FOCUS : 0u) |
                            (IsWindowEnabled(hwnd) ? 0u : ODS_GRAYED),
                        hwnd, dc, r, 0};
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  // A group box lies over the controls it frames: it leaves its inside to
  // them and fills only behind its text, or a repaint of the box would wipe
  // them out.
  if (kind != BS_GROUPBOX) FillRect(dc, &r, ControlBrush(hwnd, dc, WM_CTLCOLORBTN));
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const std::u16string text = WindowText(hwnd);
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    if (kind == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // The black frame of a default button takes one pixel on each side, so the raised edge moves
      // inside it.
      InflateRect(&r, -1, -1);
    }
    RECT edge = r;
    DrawEdge(dc, &edge, s->pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT label = r;
    // The label shifts one pixel right and down with the sunken edge, which makes the button look
    // pressed.
    if (s->pushed) OffsetRect(&label, 1, 1);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
      InflateRect(&r, -3, -3);
      DrawFocusRect(dc, &r);
    }
  } else if (kind == BS_GROUPBOX) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The top line runs through the middle of the caption: with a text height of 16 the frame
    // begins 8 pixels down.
    RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    RECT behind{label.left - 2, label.top, label.left + extent.cx + 2, label.bottom};
    // Wipes the frame line where the caption goes, with 2 pixels to spare on each side.
    // ControlBrush also sets the text colour on the DC, so this has to precede DrawTextW.
    FillRect(dc, &behind, ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE);
  } else {
    // Check boxes and radio buttons: a 13-pixel cell, then the text.
    const int box = 13;
    // Centres the cell vertically: in a client area 21 pixels high it runs from 4 to 17.
    RECT mark{r.left, (r.top + r.bottom - box) / 2, r.left + box, (r.top + r.bottom + box) / 2};
    // Moves the cell to the right edge: in a width of 100 it covers 87 to 100, and the label then
    // ends at 83, four pixels before it.
    if (StyleOf(hwnd) & BS_LEFTTEXT) OffsetRect(&mark, r.right - box - r.left, 0);
    // A 3-state box in its third state is the check part's indeterminate form.
    UINT state = IsRadio(kind) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (s->check == BST_CHECKED) state |= DFCS_CHECKED;
    // Assigned, not added, to replace the check box form. It must stay ahead of the next two
    // lines, or it would drop their pushed and inactive flags.
    if (s->check == BST_INDETERMINATE) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (s->pushed) state |= DFCS_PUSHED;
    if (!IsWindowEnabled(hwnd)) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &mark, DFC_BUTTON, state);
    RECT label = r;
    if (StyleOf(hwnd) & BS_LEFTTEXT)
      label.right = mark.left - 4;
    else
      label.left = mark.right + 4;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (focused) DrawFocusRect(dc, &label);
  }
  SelectObject(dc, oldFont);
}

// A mouse click is spread over several messages: the press sets `tracking` and `pushed`, moves
// update `pushed`, and the release calls Clicked if the button is still down. The space bar takes
// a shorter way through `pushed`, and BM_CLICK goes straight to Clicked.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* s = TrackState<ButtonState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const DWORD kind = ButtonKind(hwnd);
  switch (message) {
    // The dialog code reads these answers to move the default button and to handle arrow keys
    // among radio buttons. A group box answers as a static, so it is not taken for a button.
    case WM_GETDLGCODE:
      if (IsRadio(kind)) return DLGC_RADIOBUTTON | DLGC_BUTTON;
      if (kind == BS_DEFPUSHBUTTON) return DLGC_DEFPUSHBUTTON | DLGC_BUTTON;
      if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) return DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON;
      if (kind == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case BM_GETCHECK: return static_cast<LRESULT>(s->check);
    case BM_SETCHECK:
      // Kinds without a third state ignore a request for BST_INDETERMINATE (2) and keep their
      // check.
      if (kind == BS_3STATE || kind == BS_AUTO3STATE || wParam <= BST_CHECKED) SetCheck(hwnd, s, wParam);
      return 0;
    case BM_GETSTATE:
      // The check fills the low two bits, with pushed (4) and focus (8) above it: a checked box
      // with the focus answers 9.
      return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0));
    case BM_SETSTATE:
      // Changes the look alone: `tracking` stays as it is and no BN_CLICKED is sent.
      s->pushed = wParam != 0;
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case BM_SETSTYLE:
      // Replaces the low 16 bits, where the BS_ styles are, and keeps the WS_ bits above:
      // 0x50010000 with wParam 1 becomes 0x50010001. Losing the upper half would drop WS_VISIBLE
      // or WS_GROUP.
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((StyleOf(hwnd) & ~0xFFFFu) | (wParam & 0xFFFF)));
      if (lParam) InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: {
      HANDLE old = s->image;
      s->image = reinterpret_cast<HANDLE>(lParam);
      InvalidateRect(hwnd, nullptr, kTrue);
      // The former handle goes back to the sender, who can then free it; the button deletes no
      // image.
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Clicked(hwnd, s);
      return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two fast presses arrives as a double click.
    // Handling it like a first press makes both count.
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      // With the capture, moves and the release still arrive when the pointer has left the button,
      // so a press cannot be left hanging.
      SetCapture(hwnd);
      s->tracking = s->pushed = true;
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        RECT r;
        GetClientRect(hwnd, &r);
        // Under capture the position can be negative, so the signed macros are needed. Dragging
        // out lifts the button and dragging back presses it again, with a repaint just when that
        // changes.
        const bool inside = PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (inside != s->pushed) {
          s->pushed = inside;
          InvalidateRect(hwnd, nullptr, kFalse);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s->tracking) return 0;
      // Read before the flags are cleared. They in turn are cleared before ReleaseCapture, which
      // sends WM_CAPTURECHANGED to this procedure at once; by then there is no press left to
      // cancel there.
      const bool click = s->pushed;
      s->tracking = s->pushed = false;
      ReleaseCapture();
      InvalidateRect(hwnd, nullptr, kFalse);
      if (click) Clicked(hwnd, s);
      return 0;
    }
    // Another window took the capture in the middle of a press: the press is dropped and no click
    // is reported.
    case WM_CAPTURECHANGED:
      if (s->tracking) {
        s->tracking = s->pushed = false;
        InvalidateRect(hwnd, nullptr, kFalse);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
        s->pushed = true;
        InvalidateRect(hwnd, nullptr, kFalse);
      }
      return 0;
    case WM_KEYUP:
      // Testing `pushed` means that a space pressed elsewhere and released here, after the focus
      // moved, does not click.
      if (wParam == VK_SPACE && s->pushed) {
        s->pushed = false;
        InvalidateRect(hwnd, nullptr, kFalse);
        Clicked(hwnd, s);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The painted button shows the focus, so gaining or losing it needs a repaint.
      InvalidateRect(hwnd, nullptr, kFalse);
      return 0;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { PaintButton(hwnd, s, dc); }))
        return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

// ---- statics

struct StaticState {
  HANDLE image = nullptr;
};

void PaintStatic(HWND hwnd, StaticState* s, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD style = StyleOf(hwnd), kind = style & SS_TYPEMASK;
  // Asked for ahead of the switch, so the parent gets WM_CTLCOLORSTATIC for each kind, even those
  // that fill with a system colour. The text colour used further down is set here too.
  HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  switch (kind) {
    case SS_BLACKRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYRECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); return;
    case SS_BLACKFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); return;
    case SS_GRAYFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); return;
    case SS_ETCHEDHORZ: {
      // An etched line is two pixels thick, so just that strip of the client area is used,
      // whatever the control's height.
      RECT line{r.left, r.top, r.right, r.top + 2};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      return;
    }
    case SS_ETCHEDVERT: {
      RECT line{r.left, r.top, r.left + 2, r.bottom};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
      return;
    }
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); return;
    case SS_OWNERDRAW: {
      DRAWITEMSTRUCT item{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd, dc, r, 0};
      SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
      return;
    }
    default: break;
  }
  FillRect(dc, &r, brush);
  // BF_ADJUST shrinks r by the edge, which keeps the text drawn later inside it.
  if (style & SS_SUNKEN) {
    // A one-pixel sunken edge around what the static shows.
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  if (kind == SS_ICON) {
    if (s->image) DrawIcon(dc, 0, 0, reinterpret_cast<HICON>(s->image));
    return;
  }
  if (kind == SS_BITMAP) {
    // Without a picture the control shows just its filled background.
    if (!s->image) return;
    BITMAP info{};
    HGDIOBJ bitmap = static_cast<HGDIOBJ>(s->image);
    GetObjectW(bitmap, sizeof info, &info);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap must be taken out of the memory DC before that is deleted, since a bitmap can be
    // selected into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    return;
  }
  UINT format = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
  format |= (kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) ? DT_SINGLELINE : DT_WORDBREAK;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so text centred this way does not wrap,
  // even for kinds that got DT_WORDBREAK above.
  if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const std::u16string text = WindowText(hwnd);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_EXPANDTABS);
  SelectObject(dc, oldFont);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* s = TrackState<StaticState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const DWORD style = StyleOf(hwnd);
  switch (message) {
    case WM_CREATE: {
      const DWORD kind = style & SS_TYPEMASK;
      auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // An icon or bitmap static names its picture by its text.
      if ((kind == SS_ICON || kind == SS_BITMAP) && create->lpszName && *create->lpszName) {
        LPCWSTR name = create->lpszName;
        std::u16string ordinal;
        // A first character of 0xFFFF marks a resource number in the next one: 0xFFFF, 101 loads
        // resource 101. Any other text is used as the resource's name.
        if (name[0] == 0xFFFF) name = MAKEINTRESOURCEW(name[1]);
        s->image = kind == SS_ICON ? reinterpret_cast<HANDLE>(LoadIconW(create->hInstance, name))
                                   : reinterpret_cast<HANDLE>(LoadBitmapW(create->hInstance, name));
      }
      // Creation goes on even when the picture could not be loaded; the image is then null and
      // painting skips it.
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Without SS_NOTIFY the static lets the mouse through to what lies under it, so a label does
    // not block clicks meant for its parent.
    case WM_NCHITTEST: return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (style & SS_NOTIFY) Notify(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style & SS_NOTIFY) Notify(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
      HANDLE old = s->image;
      // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam. As with buttons, the old
      // handle is returned and not deleted.
      s->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      InvalidateRect(hwnd, nullptr, kTrue);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(s->image);
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { PaintStatic(hwnd, s, dc); }))
        return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace

// Defined beside their classes.
LRESULT EditControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboListControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MdiClientProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolTipProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ShellViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewProc(HWND, UINT, WPARAM, LPARAM);

void RegisterStandardControls() {
  static std::once_flag once;
  // Callers may come repeatedly and from several threads: the classes are registered once, and a
  // caller that arrives meanwhile waits until the table is done.
  std::call_once(once, [] {
    struct Row {
      const char16_t* name;
      WNDPROC proc;
      UINT style;
      int background;  // COLOR_ index, -1 none
    };
    // A class without CS_DBLCLKS gets a second fast press as a plain WM_LBUTTONDOWN, so that style
    // belongs on each class whose procedure handles double clicks.
    const Row rows[] = {
        {u"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, COLOR_BTNFACE},  //
        {u"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, COLOR_BTNFACE},  //
        {u"Edit", EditControlProc, CS_DBLCLKS | CS_PARENTDC, COLOR_WINDOW},
        {u"ListBox", ListBoxControlProc, CS_DBLCLKS | CS_PARENTDC, COLOR_WINDOW},
        {u"ComboLBox", ComboListControlProc, CS_DBLCLKS, COLOR_WINDOW},
        {u"ComboBox", ComboBoxControlProc, CS_DBLCLKS | CS_PARENTDC, COLOR_WINDOW},
        {u"ScrollBar", ScrollBarControlProc, CS_DBLCLKS | CS_PARENTDC, COLOR_SCROLLBAR},
        {u"MDIClient", MdiClientProc, 0, COLOR_APPWORKSPACE},
        {TOOLBARCLASSNAMEW, ToolBarProc, CS_DBLCLKS, COLOR_BTNFACE},
        {STATUSCLASSNAMEW, StatusBarProc, CS_DBLCLKS, COLOR_BTNFACE},
        {TOOLTIPS_CLASSW, ToolTipProc, 0, COLOR_INFOBK},
        {PROGRESS_CLASSW, ProgressBarProc, 0, COLOR_BTNFACE},
        {WC_TABCONTROLW, TabControlProc, CS_DBLCLKS, COLOR_BTNFACE},
        {TRACKBAR_CLASSW, TrackBarProc, CS_DBLCLKS, COLOR_BTNFACE},
        {UPDOWN_CLASSW, UpDownControlProc, CS_DBLCLKS, COLOR_BTNFACE},
        {WC_LISTVIEWW, ListViewProc, CS_DBLCLKS, COLOR_WINDOW},
        {WC_HEADERW, HeaderControlProc, CS_DBLCLKS, COLOR_BTNFACE},
        {WC_TREEVIEWW, TreeViewProc, CS_DBLCLKS, COLOR_WINDOW},
        {u"SHELLDLL_DefView", ShellViewProc, 0, COLOR_WINDOW},  // the file dialog's frame of its file list
    };
    for (const Row& row : rows) RegisterControlClass(row.name, row.proc, row.style, row.background);
  });
}

}  // namespace vorn
