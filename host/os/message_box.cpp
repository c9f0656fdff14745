// The drawn message box: a modal dialog of the layer with one of the
// system's icons (hand, question, exclamation, asterisk), the text word-wrapped, and
// push buttons of 50 x 14 dialog units in the platform's sets, answering
// IDOK 1 to IDNO 7. Esc and the close box answer only where a Cancel
// button exists (or OK stands alone). Headless, once the queue is empty, it
// takes the modal script's "box N", else its default button, and writes
// the one line of every modal run.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The names are private to the box. MessageBoxW puts them in the template's items and
// RegisterBoxClasses ties each to its procedure.
constexpr const char16_t* kButtonClass = u"VornBoxButton";
constexpr const char16_t* kTextClass = u"VornBoxText";
constexpr const char16_t* kIconClass = u"VornBoxIcon";
// Both ids must stay clear of the button ids 1 to 7, because GetDlgItem looks up icon, text and
// buttons in the same parent.
constexpr WORD kTextId = 0xFFFF, kIconId = 20;
constexpr int kMargin = 11, kGap = 6;  // pixels
constexpr UINT MB_TYPEMASK = 0x0F, MB_ICONMASK = 0xF0;

// An unused place holds 0, and each loop over the ids has to skip it.
struct ButtonSet {
  int ids[3];
};
// The order of the rows is the numeric order of the MB_ types, since SetOf uses the type as the
// index: MB_YESNO is 4 and picks the fifth row.
constexpr ButtonSet kSets[] = {
    {{IDOK, 0, 0}},                   // MB_OK
    {{IDOK, IDCANCEL, 0}},            // MB_OKCANCEL
    {{IDABORT, IDRETRY, IDIGNORE}},   // MB_ABORTRETRYIGNORE
    {{IDYES, IDNO, IDCANCEL}},        // MB_YESNOCANCEL
    {{IDYES, IDNO, 0}},               // MB_YESNO
    {{IDRETRY, IDCANCEL, 0}},         // MB_RETRYCANCEL
};

// The id is the index, so entry 0 is only a filler, and an id outside 1 to 7 gives an empty text.
const char16_t* ButtonText(int id) {
  static constexpr const char16_t* kTexts[] = {u"", u"OK", u"Cancel", u"&Abort", u"&Retry", u"&Ignore", u"&Yes", u"&No"};
  return id >= 1 && id <= 7 ? kTexts[id] : u"";
}

// Type 0x24 (a question icon with Yes and No) masks to 4. A kind above MB_RETRYCANCEL falls back
// to the single OK button instead of reading past the table.
const ButtonSet& SetOf(UINT type) {
  const UINT kind = type & MB_TYPEMASK;
  return kSets[kind <= MB_RETRYCANCEL ? kind : 0];
}

// ---- the box's own controls

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Tells the dialog keyboard code whether this button is the default one at the moment, a
      // state that BM_SETSTYLE can change later.
      return DLGC_BUTTON | ((GetWindowLongW(hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
      // Only the low four bits, the button kind, are replaced; visibility, tab stop and group bits
      // in the same word survive.
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((GetWindowLongW(hwnd, GWL_STYLE) & ~0xF) | (wParam & 0xF)));
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case BM_CLICK:
      // The id travels in the low word, where BoxProc reads it; the mouse and the space bar both
      // come through here.
      SendMessageW(GetParent(hwnd), WM_COMMAND, MAKELPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE) ButtonProc(hwnd, BM_CLICK, 0, 0);
      return 0;
    case WM_LBUTTONUP: {
      RECT r;
      GetClientRect(hwnd, &r);
      // A release outside the button's own area is no click.
      if (PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) ButtonProc(hwnd, BM_CLICK, 0, 0);
      return 0;
    }
    // The focus rectangle is drawn only during WM_PAINT, so gaining or losing the focus has to ask
    // for a repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      if (GetWindowLongW(hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The default button gives up one pixel on each side to its black frame; edge, text and
        // focus rectangle then fit inside it.
        InflateRect(&r, -1, -1);
      }
      RECT edge = r;
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
      char16_t text[32];
      const int n = GetWindowTextW(hwnd, text, 32);
      // The controls keep no font of their own but ask the box for it. The old font goes back into
      // the DC before EndPaint.
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      // Without DT_NOPREFIX the "&" in a button's text underlines the letter after it; the message
      // text, drawn with that flag, shows "&" as it is.
      DrawTextW(dc, text, n, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
      if (GetFocus() == hwnd) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT TextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_STATIC;
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  // One place more than the length leaves room for the terminator, which DrawTextW needs when its
  // count is -1.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // The wrapping flags must match those LayOut measures with, or the lines would break differently
  // from the rectangle made for them.
  DrawTextW(dc, text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
  return 0;
}

// The box's icon: one of the system's (icons.h).
LRESULT IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const UINT icon = static_cast<UINT>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The window's user data holds the MB_ICON bits, put there by MessageBoxW. 0x30 >> 4 is 3, so
  // IDI_HAND + 2 picks the exclamation mark.
  DrawIcon(dc, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_HAND + (icon >> 4) - 1)));
  EndPaint(hwnd, &ps);
  return 0;
}

void RegisterBoxClasses() {
  static std::once_flag once;
  // Window classes last for the process, so they are registered once, even when two threads open
  // their first box together.
  std::call_once(once, [] {
    struct Row {
      const char16_t* name;
      WNDPROC proc;
    };
    for (const Row& row : {Row{kButtonClass, ButtonProc}, Row{kTextClass, TextProc}, Row{kIconClass, IconProc}}) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = row.proc;
      wc.lpszClassName = row.name;
      // A class background may be a system colour index plus one in place of a brush handle.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
      RegisterClassExW(&wc);
    }
  });
}

// ---- the box

bool CancelAllowed(UINT type) {
  const ButtonSet& set = SetOf(type);
  for (int id : set.ids)
    if (id == IDCANCEL) return true;
  // A lone OK button has no IDCANCEL in its set, yet it may be cancelled; BoxProc turns that into
  // IDOK.
  return (type & MB_TYPEMASK) == MB_OK;
}

// Lays the box out in pixels from its text: icon, wrapped text, then the
// buttons centred in a row below.
void LayOut(HWND box, UINT type) {
  HWND text = GetDlgItem(box, kTextId), icon = GetDlgItem(box, kIconId);
  // 50 x 14 are dialog units. MapDialogRect turns them into pixels by the box's font, so the
  // buttons grow with it.
  RECT button{0, 0, 50, 14};
  MapDialogRect(box, &button);
  const int bw = button.right, bh = button.bottom;
  std::u16string body(static_cast<size_t>(GetWindowTextLengthW(text)) + 1, u'\0');
  GetWindowTextW(text, body.data(), static_cast<int>(body.size()));
  HDC dc = GetDC(box);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  // Text wraps at 400 pixels. DT_CALCRECT draws nothing and writes back the size really used, so a
  // short text makes a narrow box.
  RECT measured{0, 0, 400, 0};
  DrawTextW(dc, body.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  int count = 0;
  for (int id : SetOf(type).ids) count += id ? 1 : 0;
  const int iconSize = icon ? 32 : 0;
  // With an icon the text starts at 11 + 32 + 11 = 54 pixels, without one at 11.
  const int textLeft = kMargin + (icon ? iconSize + kMargin : 0);
  const int textHeight = std::max<int>(measured.bottom, iconSize);
  const int rowWidth = count * bw + (count - 1) * kGap;
  // The wider of text and button row decides. With buttons 75 pixels wide, two need 156 + 22 =
  // 178, which beats a 100 pixel text without icon at 122.
  const int width = std::max(textLeft + measured.right + kMargin, rowWidth + 2 * kMargin);
  const int height = kMargin + textHeight + kMargin + bh + kMargin;
  if (icon) MoveWindow(icon, kMargin, kMargin, iconSize, iconSize, kFalse);
  // Text lower than the icon is centred beside it: 13 pixels of text next to 32 of icon start at
  // 11 + 9 = 20.
  MoveWindow(text, textLeft, kMargin + (textHeight - measured.bottom) / 2, measured.right, measured.bottom, kFalse);
  int x = (width - rowWidth) / 2;
  for (int id : SetOf(type).ids) {
    if (!id) continue;
    MoveWindow(GetDlgItem(box, id), x, height - kMargin - bh, bw, bh, kFalse);
    x += bw + kGap;
  }
  RECT frame{0, 0, width, height};
  // MoveWindow takes the outer size, so the client size is first grown by caption and borders.
  // Left and top may turn negative, hence the differences below.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), kFalse,
                     static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  MoveWindow(box, area.left + (area.right - area.left - fw) / 2, area.top + (area.bottom - area.top - fh) / 2, fw, fh,
             kTrue);
}

intptr_t BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT type = static_cast<UINT>(GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      // Kept for the later messages. The `type` read at the top is not yet set during this one, so
      // the layout uses lParam.
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      LayOut(box, static_cast<UINT>(lParam));
      const LRESULT def = SendMessageW(box, DM_GETDEFID, 0, 0);
      SetFocus(GetDlgItem(box, LOWORD(def)));
      return 0;  // the focus is set
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Esc in a Yes/No box ends here: the command counts as handled and the box stays open.
      if (id == IDCANCEL && !CancelAllowed(type)) return 1;
      if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK) {
        EndDialog(box, IDOK);
        return 1;
      }
      // Only an id from the box's own set ends it; other commands are taken without effect.
      for (int b : SetOf(type).ids)
        if (b && b == id) EndDialog(box, id);
      return 1;
    }
    default:
      return 0;
  }
}

void AnswerBox(HWND box) {
  const UINT type = static_cast<UINT>(GetWindowLongPtrW(box, DWLP_USER));
  // Fixed buffers: a text of more than 1023 characters is cut in the log line, not in the box.
  char16_t caption[256], text[1024];
  GetWindowTextW(box, caption, 256);
  GetDlgItemTextW(box, kTextId, text, 1024);
  const int answer = ScriptedMessageBoxAnswer(type);
  LogModalRun(u"box", caption, text, Utf8ToUtf16(std::to_string(answer)));
  EndDialog(box, answer);
}

// Written on each call before the box is created and not cleared when it closes; null after a box
// without owner.
HWND lastOwner = nullptr;

}  // namespace

HWND LastMessageBoxOwner() { return lastOwner; }

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  RegisterBoxClasses();
  const ButtonSet& set = SetOf(type);
  const int chosen = DefaultMessageBoxAnswer(type);
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // A provisional size: LayOut replaces it during WM_INITDIALOG, once the font can be measured.
  t.cx = 200;
  t.cy = 80;
  t.title = caption ? caption : u"Error";
  t.pointSize = 8;
  t.face = u"MS Shell Dlg";
  const UINT icon = type & MB_ICONMASK;
  // Icon bits of 0 or above the asterisk's give no icon item, and LayOut then reserves no room for
  // one.
  if (icon >= MB_ICONHAND && icon <= MB_ICONASTERISK) {
    ItemTemplate i;
    i.className = kIconClass;
    i.id = kIconId;
    i.style = WS_VISIBLE;
    t.items.push_back(i);
  }
  ItemTemplate body;
  body.className = kTextClass;
  // The text travels as the control's window title, from which LayOut, TextProc and AnswerBox read
  // it back.
  body.title = text ? text : u"";
  body.id = kTextId;
  body.style = WS_VISIBLE;
  t.items.push_back(body);
  bool first = true;
  for (int id : set.ids) {
    if (!id) continue;
    ItemTemplate b;
    b.className = kButtonClass;
    b.title = ButtonText(id);
    b.id = static_cast<WORD>(id);
    // The first button opens the group that the arrow keys move within, and the one matching
    // `chosen` starts as the default.
    b.style = WS_VISIBLE | WS_TABSTOP | (first ? WS_GROUP : 0) | (id == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    t.items.push_back(b);
    first = false;
  }
  const std::string bytes = BuildDialogTemplate(t);
  // A child window may be passed as owner; the box belongs to its top-level window.
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  lastOwner = root;
  HWND box = CreateDialogFromTemplate(nullptr, bytes.data(), bytes.size(), root, BoxProc, static_cast<LPARAM>(type));
  // 0 is no button's id, so a caller can tell failure from an answer.
  if (!box) return 0;
  if (HWND iconWindow = GetDlgItem(box, kIconId)) SetWindowLongPtrW(iconWindow, GWLP_USERDATA, icon);
  return static_cast<int>(RunModalDialog(box, root, AnswerBox, "box"));
}

}  // namespace vorn
