/*
 * Lets one row of a property list be edited in place: a child window laid over the current row
 * hosts an edit control and value buttons, and a pop-up list hangs from a button. Keys and
 * notifications climb from those controls to the selection window, which relays them to the list
 * box or turns them into calls on it. Committing, reverting and stepping a value are left to the
 * list, reached through list_; the windows here keep view state such as the open list, the redraw
 * lock count and the double-click timer. A button fills its pop-up for each use and empties it
 * afterwards.
 */
#include "design/inspector/prop_editors.h"

#include "controls/fonts/default_fonts.h"
#include "design/inspector/prop_list_box.h"
#include "design/inspector/property_inspector.h"
#include "host/os/menus.h"
#include "controls/classes/class_registration.h"
#include "host/framework/win_app.h"
#include "engine/builtins/set_state.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/dialogs.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet, so Ctrl+C is 3 and
// Ctrl+Z is 26.
constexpr char16_t kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26;

// The faces of the buttons by bit: a bitmap of the resource library, or the
// drawn arrow of a drop-down list.
UINT FaceOf(UINT bit) {
  // The result 0 tells CreateIn that there is no resource to load and that DrawnArrow must supply
  // the face.
  switch (bit) {
    case 0x0800: return 144;
    case 0x0100: return 145;
    case 0x0200: return 146;
    case 0x1000: return 147;
    default: return 0;
  }
}

// The caller owns the bitmap returned; CPropButton deletes it in its destructor. Row y is black
// from y up to 7 - y, so the four rows are 7, 5, 3 and 1 pixels wide and form a triangle pointing
// down.
HBITMAP DrawnArrow() {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not the memory one: a new memory context holds a monochrome
  // bitmap and would yield another monochrome one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 7, 4);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 7, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int y = 0; y < 4; ++y) {
    RECT line{y, y, 7 - y, y + 1};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // The bitmap has to leave the context before it can be selected elsewhere or deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// The right and bottom edges are exclusive, as in any RECT. The brush belongs to the system and
// must not be deleted.
void EdgeLine(HDC dc, int left, int top, int right, int bottom, int colour) {
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(colour));
}

}  // namespace

// ---- the selection window ----

bool CPropSelection::CreateOver(HWND list) {
  const LPCWSTR className = FrameworkWindowClassWith("VornPropSelection", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                     nullptr, nullptr);
  // Created empty and without WS_VISIBLE, so nothing shows until it is placed. WS_CLIPCHILDREN
  // keeps Paint from drawing over the editor and the buttons.
  return CreateEx(0, className, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 0, 0},
                  CWnd::FromHandle(list), kSelectionWindowId);
}

// BeginPaint and EndPaint run even without a current row, because they validate the window;
// otherwise Windows would send WM_PAINT again and again.
void CPropSelection::Paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  const int row = list_->CurrentRow();
  if (row >= 0) {
    RECT client{};
    GetClientRect(&client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    // The row is drawn by the list itself, inset by a pixel at the left, right and bottom to leave
    // room for the frame.
    list_->DrawRow(dc, RECT{1, 0, client.right - 1, client.bottom - 1}, row);
    if (old) SelectObject(dc, old);
    // A sunken frame.
    const int w = client.right, h = client.bottom;
    // The order settles the corners: the bottom highlight comes last and takes the lowest pixel of
    // the left line, while the right highlight starts at y = 2 and spares the ends of both top
    // lines.
    EdgeLine(dc, 0, 1, 1, h, COLOR_WINDOWFRAME);
    EdgeLine(dc, 0, 0, w, 1, COLOR_BTNSHADOW);
    EdgeLine(dc, 1, 1, w, 2, COLOR_WINDOWFRAME);
    EdgeLine(dc, w - 1, 2, w, h, COLOR_BTNHIGHLIGHT);
    EdgeLine(dc, 0, h - 1, w, h, COLOR_BTNHIGHLIGHT);
  }
  EndPaint(hwnd, &paint);
}

// Sets the text and background colours for a WM_CTLCOLOR message and returns the brush for the
// background. The brushes are the system's, so the caller has nothing to free.
LRESULT InspectorChildColor(UINT message, HDC dc, HWND child) {
  constexpr int kFirstFaceId = 103, kLastFaceId = 108;
  RECT place{};
  if (child) ::vorn::GetWindowRect(child, &place);
  // Brush patterns repeat every 8 pixels, so the origin is the child's screen position modulo 8: a
  // left edge at 203 gives 3. Without a child it is 0, 0.
  SetBrushOrgEx(dc, place.left % 8, place.top % 8, nullptr);
  if (message == WM_CTLCOLORBTN) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  const int id = child ? ::vorn::GetDlgCtrlID(child) : 0;
  // A list box with an id in this range is excluded and falls through to the window colours below.
  if (message != WM_CTLCOLORLISTBOX && id >= kFirstFaceId && id <= kLastFaceId) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

LRESULT CPropSelection::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = ::vorn::GetParent(hwnd);
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Claims the erasing as done, since Paint fills the whole client area for a current row;
      // erasing first would only flicker.
      return 1;
    case WM_NCHITTEST:
      // Mouse hits on the bare row pass through to the list underneath, while the child controls
      // still receive their own.
      return HTTRANSPARENT;
    case WM_SETFONT:
      // Only the handle is kept, for Paint to select; the font stays the sender's and must outlive
      // its use here.
      font_ = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditorWindowId && HIWORD(wParam) == EN_CHANGE) list_->EditChanged();
      // List buttons are missing here because they act on the mouse press in their own window
      // procedure. The permanent lookup and the cast skip a control that has no CPropButton behind
      // it.
      if ((LOWORD(wParam) == kBuilderButtonId || LOWORD(wParam) == kInspectButtonId) && HIWORD(wParam) == BN_CLICKED)
        if (auto* button = dynamic_cast<CPropButton*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam))))
          button->Press();
      return 0;
    case WM_VSCROLL:
      // 0 stands for a line up and 1 for a line down; every other scroll code, the end of
      // scrolling included, is passed as 2.
      list_->StepValue(LOWORD(wParam) == SB_LINEUP ? 0 : LOWORD(wParam) == SB_LINEDOWN ? 1 : 2);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      // The editor and the buttons send the keys they do not use to this window, which makes this
      // the single relay to the list.
      return ::vorn::SendMessageW(list, message, wParam, lParam);
    case WM_CTLCOLOREDIT: {
      // The editor shows a modified value black on yellow.
      auto dc = reinterpret_cast<HDC>(wParam);
      if (list_->IsModified()) {
        // Created once and kept: Windows does not free a brush returned from this message, so one
        // made per message would leak.
        static HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 0));
        return reinterpret_cast<LRESULT>(yellow);
      }
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      return InspectorChildColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the double-click window ----

bool EditorDoubleClick::Follow(HWND editor, UINT message, WPARAM wParam) {
  // A start message opens a period as long as the system's double-click time, in which the next
  // press counts as the second click. Ending a running period first restarts the full time; if no
  // timer can be had, running_ stays false and presses remain ordinary.
  if (message == kMessageStartDoubleClick) {
    End(editor);
    running_ = ::vorn::SetTimer(editor, timerId_, GetDoubleClickTime(), nullptr) != 0;
    return true;
  }
  // Windows timers repeat, so the first tick must stop this one.
  if (message == WM_TIMER && wParam == timerId_) {
    End(editor);
    return true;
  }
  return false;
}

// Claims one press at most: the period ends here, and a further press is an ordinary click again.
bool EditorDoubleClick::TakePress(HWND editor) {
  if (!running_) return false;
  End(editor);
  return true;
}

void EditorDoubleClick::End(HWND editor) {
  if (!running_) return;
  // With the window already gone there is no timer to kill, but running_ is still cleared.
  if (editor) ::vorn::KillTimer(editor, timerId_);
  running_ = false;
}

// ---- the editor ----

CPropSpinEdit::~CPropSpinEdit() { doubleClick_.End(hwnd); }

bool CPropSpinEdit::CreateIn(HWND selection) {
  if (!CreateEx(0, u"Edit", u"", WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, RECT{0, 0, 0, 0},
                CWnd::FromHandle(selection), kEditorWindowId))
    return false;
  ShowSpin(false);
  return true;
}

void CPropSpinEdit::SetEditFlags(uint16_t flags) {
  flags_ = flags;
  ShowSpin((flags & 0x0004) != 0);
}

void CPropSpinEdit::SetSelection(int start, int end) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  // EM_SETSEL does not scroll by itself, so the caret might otherwise stay out of sight in a long
  // value.
  SendMessage(EM_SCROLLCARET);
}

void CPropSpinEdit::Reset() {
  // Stopped first, so that a press after the editor is used again cannot count as the second click
  // of an earlier one.
  doubleClick_.End(hwnd);
  ShowWindow(SW_HIDE);
  SetWindowText(u"");
  SendMessage(EM_SETMODIFY, 0);
  locks_ = 0;
}

void CPropSpinEdit::BeginUpdate() {
  // Calls nest, and only the outermost switches drawing off.
  if (locks_++ == 0) SendMessage(WM_SETREDRAW, 0);
}

void CPropSpinEdit::EndUpdate(bool invalidate) {
  // Ignores an end without a begin. After two begins the first end takes locks_ from 2 to 1 and
  // returns; the second reaches 0 and restores drawing, so only its invalidate argument counts.
  if (locks_ <= 0 || --locks_ > 0) return;
  SendMessage(WM_SETREDRAW, 1);
  if (invalidate) ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
}

void CPropSpinEdit::SetModified(bool modified) {
  // Setting the flag does not repaint; the invalidation makes the control ask its parent for
  // colours again.
  SendMessage(EM_SETMODIFY, modified ? 1 : 0);
  ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
}

// Limits typing only while the value can be stepped. Backspace is on the list because it too
// arrives as a character, and the decimal point of the current settings is accepted beside the
// period.
bool CPropSpinEdit::KeepsCharacter(char16_t c) const {
  if (!Steps()) return true;
  return (c >= u'0' && c <= u'9') || c == u'\b' || c == u'-' || c == u'.' || c == GetSetState().point;
}

// Returns true when the key has been dealt with, and the caller must then return result without
// passing the key on. False leaves it to the edit control.
bool PassEditorKey(CPropListBox& list, HWND selection, UINT message, WPARAM wParam, LPARAM lParam, bool ctrl,
                   bool ctrlEnterIsOwn, LRESULT& result) {
  result = 0;
  switch (wParam) {
    case VK_RETURN:
      if (ctrl) {
        if (ctrlEnterIsOwn) return false;  // the edit window's own handling
        result = ::vorn::SendMessageW(selection, message, wParam, lParam);
        return true;
      }
      list.CommitEdit(-1);
      return true;
    case VK_ESCAPE:
      list.RevertEdit();
      return true;
    case VK_TAB: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN: case VK_MULTIPLY:
    // 0x71 and 0x7A are the virtual-key codes of F2 and F11.
    case VK_F1: case 0x71: case 0x7A: case VK_F12:
      result = ::vorn::SendMessageW(selection, message, wParam, lParam);
      return true;
    case VK_HOME: case VK_END:
      // Plain Home and End move the caret within the text; only with Ctrl do they go to the list.
      if (!ctrl) return false;
      result = ::vorn::SendMessageW(selection, message, wParam, lParam);
      return true;
    default:
      return false;
  }
}

LRESULT CPropSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND selection = ::vorn::GetParent(hwnd);
  switch (message) {
    case WM_KEYDOWN: {
      const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
      if (LRESULT result = 0; PassEditorKey(*list_, selection, message, wParam, lParam, ctrl, false, result))
        return result;
      break;
    }
    case WM_SYSKEYDOWN:
      return ::vorn::SendMessageW(selection, message, wParam, lParam);
    case WM_CHAR: {
      const auto c = static_cast<char16_t>(wParam);
      // The edit control does its clipboard work and undo on these characters, so they must get
      // past the numeric filter below.
      if (c == kCtrlC || c == kCtrlV || c == kCtrlX || c == kCtrlZ) break;
      // Their key-down was handled already, but the translated character still follows; the edit
      // control would beep at it or insert it.
      if (c == u'\t' || c == u'\n' || c == u'\r' || c == 27) return 0;
      // On a double-byte system the wide ideographic space is typed as two ordinary blanks.
      if (!CanStep() && c == u'\u3000' && GetSystemMetrics(SM_DBCSENABLED)) {
        CSpinEdit::WindowProc(WM_CHAR, u' ', lParam);
        return CSpinEdit::WindowProc(WM_CHAR, u' ', lParam);
      }
      if (!KeepsCharacter(c)) return 0;
      break;
    }
    case kMessageStartDoubleClick:
    case WM_TIMER:
      if (doubleClick_.Follow(hwnd, message, wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
      // The second click steps the value and never reaches the edit control, so it does not move
      // the caret.
      if (doubleClick_.TakePress(hwnd)) return list_->CycleValue();
      break;
    case WM_LBUTTONDBLCLK:
      return list_->CycleValue();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      break;
    case WM_MOUSEACTIVATE:
      list_->CloseDropDowns();
      break;
    case WM_CONTEXTMENU:
      // Goes straight to the list, the selection window's parent, in place of the edit control's
      // own menu.
      return ::vorn::SendMessageW(::vorn::GetParent(selection), message, wParam, lParam);
    default:
      break;
  }
  return CSpinEdit::WindowProc(message, wParam, lParam);
}

// ---- the value buttons ----

CPropButton::~CPropButton() {
  dropDown_.reset();
  // The button owns its face whether it was loaded or drawn, as both kinds must be deleted by the
  // program.
  if (face_) DeleteObject(face_);
}

bool CPropButton::CreateIn(HWND selection) {
  // Every bit but the builder's and the inspector's shares the list button's id.
  const UINT id = bit_ == 0x0800 ? kBuilderButtonId : bit_ == 0x1000 ? kInspectButtonId : kListButtonId;
  CWnd* parent = CWnd::FromHandle(selection);
  // The bitmap push button where its class is registered, else the system's.
  if (!Create(u"", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, parent, id) &&
      !CWnd::Create(u"Button", u"", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, parent, id))
    return false;
  const UINT face = FaceOf(bit_);
  face_ = face ? LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(face)) : DrawnArrow();
  for (const auto& [option, value] : {std::pair{16, 2}, {1, 0}, {0, 1}, {3, 1}, {20, 0}, {21, 1}})
    SetAttribute(static_cast<WPARAM>(option), value);
  // The pop-up is owned by the button's window, so that window has to exist first.
  dropDown_ = std::make_unique<CPropDropDown>(this);
  return dropDown_->CreateFor(hwnd);
}

void CPropButton::ApplyLook() {
  SetAttribute(7, reinterpret_cast<LPARAM>(face_));
  SetAttribute(10, reinterpret_cast<LPARAM>(face_));
  // These two bits have the drawn arrow as face, and white is the background DrawnArrow paints on.
  const bool arrow = bit_ == 0x0080 || bit_ == 0x0400;
  SetAttribute(15, static_cast<LPARAM>(arrow ? RGB(255, 255, 255) : RGB(128, 0, 128)));
}

// A null rect means that only the contents are wanted, as in CycleList, and skips the placing. The
// item the inspector reports as standard, or -1 for none, is remembered for DrawItem, which gives
// it another font.
void CPropButton::FillList(RECT* rect) {
  std::u16string text;
  list_->GetEditText(text);
  int standard = -1;
  list_->Inspector().FillReferenceDropDown(dropDown_->hwnd, static_cast<uint16_t>(bit_), text, rect, &standard);
  dropDown_->defaultItem = standard;
  if (rect) list_->DropDownRect(dropDown_->hwnd, *rect);
}

void CPropButton::OpenList() {
  if (!HasList() || dropped_ || !dropDown_) return;
  // The pop-up is shown without activation, so the button must hold the focus to receive the keys
  // and hand them on.
  if (::vorn::GetFocus() != hwnd) SetFocus();
  RECT place{};
  FillList(&place);
  ::vorn::SetWindowPos(dropDown_->hwnd, HWND_TOP, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  dropped_ = true;
}

void CPropButton::CloseList(bool apply, bool keepFocus) {
  if (!dropped_) return;
  // Cleared first, because applying a value or hiding the list can move the focus and call this
  // again; the nested call then returns at once.
  dropped_ = false;
  // Applying needs a selected item; without one the edit is reverted, as on a cancel.
  if (apply && dropDown_->GetCurSel() >= 0) list_->ApplyDropDownSelection(dropDown_->hwnd, bit_);
  else list_->RevertEdit();
  if (dropDown_->hwnd) {
    dropDown_->ShowWindow(SW_HIDE);
    dropDown_->ResetContent();
  }
  if (!keepFocus) list_->Inspector().PassToList(0);
}

// Steps to the next value without showing the list and returns its index, wrapping at the end:
// with 3 items and the last, 2, selected, (2 + 1) % 3 gives 0. Returns -1 and applies nothing with
// fewer than two items or none selected.
int CPropButton::CycleList() {
  FillList(nullptr);
  const int count = dropDown_->GetCount();
  const int at = dropDown_->GetCurSel();
  int next = -1;
  if (count >= 2 && at >= 0) {
    next = (at + 1) % count;
    if (dropDown_->SetCurSel(next) >= 0) list_->ApplyDropDownSelection(dropDown_->hwnd, bit_);
  }
  dropDown_->ResetContent();
  return next;
}

void CPropButton::HideAll() {
  CloseList(false, true);
  // CloseList does nothing when the list is not open, so hiding and emptying are repeated here for
  // that case.
  if (dropDown_ && dropDown_->hwnd) {
    dropDown_->ShowWindow(SW_HIDE);
    dropDown_->ResetContent();
  }
  dropped_ = false;
  ShowWindow(SW_HIDE);
}

void CPropButton::SendListKey(UINT key) {
  if (dropped_) dropDown_->SendMessage(WM_KEYDOWN, key, 0);
  else ::vorn::SendMessageW(::vorn::GetParent(hwnd), WM_KEYDOWN, key, 0);
}

void CPropButton::Press() { list_->Inspector().RunRowBuilder(static_cast<uint16_t>(bit_)); }

// Takes a position in the button's client area and, on success, gives it in the list's; on false
// inList is left untouched.
bool CPropButton::OverDropDown(LPARAM lParam, POINT* inList) const {
  if (!dropped_ || !dropDown_->hwnd) return false;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &at);
  if (WindowFromPoint(at) != dropDown_->hwnd) return false;
  // Excludes the border and the scroll bar, where a press would not mean an item.
  if (dropDown_->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) != HTCLIENT) return false;
  ScreenToClient(dropDown_->hwnd, &at);
  *inList = at;
  return true;
}

LRESULT CPropButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = CGlyphButton::WindowProc(message, wParam, lParam);
      if (!HasList()) return result;
      if (dropped_) {
        // A press on the open arrow ends the press and closes the list.
        dropped_ = false;
        // While dropped_ is false, a CloseList set off by this release does nothing; it is set
        // again so that the call below does the closing, once.
        CGlyphButton::WindowProc(WM_LBUTTONUP, 0, lParam);
        dropped_ = true;
        CloseList(false, false);
      } else {
        OpenList();
      }
      return result;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      POINT inList{};
      if (HasList() && GetCapture() == hwnd && OverDropDown(lParam, &inList)) {
        // Dragged into the open list: the list tracks the mouse from here.
        CGlyphButton::WindowProc(WM_LBUTTONUP, 0, lParam);
        // The list box takes the capture itself on the press sent next, so the button must let go
        // of it first.
        if (GetCapture() == hwnd) ReleaseCapture();
        dropDown_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
        // If the mouse was released over the list, the press is completed at once, and the list's
        // own handler applies the item and closes.
        if (message == WM_LBUTTONUP) dropDown_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inList.x, inList.y));
        return 0;
      }
      break;
    }
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys to move between controls.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (dropped_) {
        if (wParam == VK_RETURN) CloseList(true, false);
        else if (wParam == VK_ESCAPE) CloseList(false, false);
        else if (wParam == VK_TAB || wParam == VK_MULTIPLY || wParam == VK_F1) {
          // The list is closed before the key is passed on, so that its receiver finds the edit
          // already reverted.
          CloseList(false, false);
          ::vorn::SendMessageW(::vorn::GetParent(hwnd), message, wParam, lParam);
        } else {
          dropDown_->SendMessage(message, wParam, lParam);
        }
        return 0;
      }
      // Space stays with the button, whose default handling presses it.
      if (wParam == VK_SPACE) break;
      return ::vorn::SendMessageW(::vorn::GetParent(hwnd), message, wParam, lParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        if (dropped_) CloseList(false, false);
        else OpenList();
        return 0;
      }
      if (!dropped_) return ::vorn::SendMessageW(::vorn::GetParent(hwnd), message, wParam, lParam);
      break;
    case WM_CHAR:
      if (dropped_) return dropDown_->SendMessage(message, wParam, lParam);
      break;
    case WM_SETFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      break;
    case WM_KILLFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      // Focus moving to the pop-up itself must not close it. For other windows keepFocus is true,
      // as the focus is already on its way and must not be pulled back.
      if (reinterpret_cast<HWND>(wParam) != DropDownWindow()) CloseList(false, true);
      break;
    case WM_CANCELMODE:
      CloseList(false, true);
      break;
    case WM_SETFONT:
      if (dropDown_ && dropDown_->hwnd) dropDown_->SendMessage(message, wParam, lParam);
      break;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // A list with fixed item height asks only once, while it is being created, so list_ must be
      // set before CreateIn.
      measure->itemHeight = static_cast<UINT>(FontTextHeight(hwnd, list_->Inspector().GetInspectorFont()));
      return 1;
    }
    case WM_DRAWITEM:
      if (dropped_ && dropDown_) dropDown_->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    default:
      break;
  }
  return CGlyphButton::WindowProc(message, wParam, lParam);
}

bool CPropDropDown::CreateFor(HWND button) {
  // A pop-up owned by the button: it shows over everything without taking
  // the activation, and its owner-drawing goes to the button.
  return CreateEx(WS_EX_TOOLWINDOW, u"ListBox", u"",
                  WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                      LBS_NOINTEGRALHEIGHT,
                  RECT{0, 0, 0, 0}, CWnd::FromHandle(button), 0);
}

void CPropDropDown::DrawItem(const DRAWITEMSTRUCT& item) {
  // An item id of -1 means that there is no item to draw, as when an empty list gets the focus.
  if (static_cast<int>(item.itemID) < 0) return;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  const std::u16string text = GetText(static_cast<int>(item.itemID));
  HFONT font = nullptr;
  // Stock font 0 marks the items other than the default; font 3 serves the default and also steps
  // in when font 0 is missing.
  if (static_cast<int>(item.itemID) != defaultItem)
    if (CFont* bold = GetStockUIFont(0)) font = static_cast<HFONT>(bold->GetSafeHandle());
  if (!font)
    if (CFont* plain = GetStockUIFont(3)) font = static_cast<HFONT>(plain->GetSafeHandle());
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  const bool selected = item.itemState & ODS_SELECTED;
  if (selected) {
    // The highlight covers the text plus a pixel on each side, not the whole row: text 40 wide
    // marks 42 pixels, and a longer one stops at the item's right edge.
    RECT mark{item.rcItem.left, item.rcItem.top, std::min<LONG>(item.rcItem.right, item.rcItem.left + extent.cx + 2),
              item.rcItem.bottom};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT box = item.rcItem;
  box.left += 1;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

LRESULT CPropDropDown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return 3;  // no activation
    case WM_MOUSEMOVE:
      // Without a capture the item under the mouse is selected as it moves; during a drag the list
      // box tracks the mouse itself.
      if (!GetCapture()) {
        const int height = std::max(1, static_cast<int>(SendMessage(LB_GETITEMHEIGHT, 0)));
        // With item 5 at the top, a height of 16 and the mouse at y = 40, this gives 5 + 2 = 7.
        // The minimum height of 1 guards the division when the height query fails.
        const int item = static_cast<int>(SendMessage(LB_GETTOPINDEX)) + GET_Y_LPARAM(lParam) / height;
        if (item >= 0 && item < GetCount() && item != GetCurSel()) SetCurSel(item);
      }
      break;
    case WM_LBUTTONUP: {
      // The list box goes first, so that its selection is final and its capture released before
      // CloseList reads the selection and empties the list.
      const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
      RECT client{};
      GetClientRect(&client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A release inside the list applies the selected item; one outside cancels.
      owner_->CloseList(PtInRect(&client, at) != 0, false);
      return result;
    }
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

}  // namespace vorn
