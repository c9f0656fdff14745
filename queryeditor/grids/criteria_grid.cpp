/*
 * Edits criteria as rows of typed cells that share grid column 1. A row type lays down a row's
 * cells; the in-place editor shows one of them, and EditorLeft writes its text back and calls
 * CommitEdit, but only when the text changed. CommitRow settles what becomes of a row: an emptied
 * one is deleted, an incomplete one stays unstored, and a complete one goes to StoreRow, with a
 * new entry row opened after the last. editedRow_, editedCell_ and oldText_ tie the editor to its
 * cell, so pending text has to be written back before they move on.
 */
#include "queryeditor/grids/criteria_grid.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/frame_control.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

// TrackPopupMenu answers 0 when nothing is chosen, so the ids start at 1. Row type i has the id
// 100 + i.
constexpr UINT kMenuDeleteRow = 1, kMenuFirstType = 100;
// Sent to the capturing window when another takes the mouse away.
constexpr UINT kCancelModeMessage = 0x001F;
// The caption is also the command's key: MenuItemClick recognizes the command by comparing this
// text.
constexpr const char* kDeleteRowCaption = "&Delete Row";

// The drop-down list of a pick-list cell: a bordered tool window of its
// own; typing searches its items by their beginning.
class TPopupListbox {
 public:
  TPopupListbox() = default;
  // The list is a popup owned by the editor's window and is destroyed together with it, so the
  // handle may be dead by now.
  ~TPopupListbox() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  TPopupListbox(const TPopupListbox&) = delete;
  TPopupListbox& operator=(const TPopupListbox&) = delete;

  HWND Handle() const { return hwnd_; }
  std::function<void()> OnMouseUp;
  void Create(HWND owner) {
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, u"ListBox", u"", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0,
                            10, 10, owner, nullptr, nullptr, nullptr);
    // The list box's own procedure is kept for the messages Proc passes on. Proc finds the object
    // through the user data, which is set only after this.
    proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // Backspace and Escape clear the search; a printable character extends
  // it (a fresh search after two seconds) and selects the first item it
  // begins.
  void Search(char16_t key) {
    // These key codes, 8 and 27, are also the character codes WM_CHAR delivers for the two keys.
    if (key == VK_BACK || key == VK_ESCAPE) {
      search_.clear();
      return;
    }
    if (key < 32) return;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 milliseconds.
    if (now - lastKey_ > 2000) search_.clear();
    lastKey_ = now;
    // A full search text takes no more characters, but the time was already noted, so it expires
    // only after a real pause.
    if (search_.size() >= 32) return;
    search_.push_back(key);
    const int count = static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const LRESULT length = SendMessageW(hwnd_, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      // LB_GETTEXT also writes a terminator, hence the extra character that the resize below cuts
      // off again. An error answer of -1 counts as length 0.
      std::u16string item(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
      SendMessageW(hwnd_, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
      // Only the item's beginning is compared, and an item shorter than the search never matches.
      // Among the comparison operators "n" selects NOT LIKE, the first in the list, and "not i"
      // goes on to NOT IN. Without a match the selection stays where it was.
      if (UpperName(Utf16ToUtf8(item)).compare(0, UpperName(Utf16ToUtf8(search_)).size(),
                                               UpperName(Utf16ToUtf8(search_))) == 0) {
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return;
      }
    }
  }
  const std::u16string& SearchText() const { return search_; }

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TPopupListbox>(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // Characters stop here, so the list box's own search by letter does not move the selection a
    // second time.
    if (message == WM_CHAR) {
      self->Search(static_cast<char16_t>(wParam));
      return 0;
    }
    // The list box handles the release first, so its selection is settled when OnMouseUp closes
    // the list and reads it.
    const LRESULT r = CallWindowProcW(self->proc_, hwnd, message, wParam, lParam);
    if (message == WM_LBUTTONUP && self->OnMouseUp) self->OnMouseUp();
    return r;
  }

 private:
  HWND hwnd_ = nullptr;
  WNDPROC proc_ = nullptr;
  std::u16string search_;
  DWORD lastKey_ = 0;
};

// The grid's in-place editor: its changes go into the edited cell as they
// are typed; leaving it (the focus, or the component's exit message)
// commits the row when the text changed; the navigation keys are the grid's.
// An ellipsis or pick-list cell reserves a button at its right edge; a
// pick-list cell drops its list from there or by Alt+Down.
class TGQEInPlaceEdit : public TInplaceEdit {
 public:
  explicit TGQEInPlaceEdit(TGQEGrid& grid) : TInplaceEdit(grid), owner_(grid) {}
  void Create(HWND parent) override {
    TInplaceEdit::Create(parent);
    proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    buttonWidth_ = GetSystemMetrics(SM_CXVSCROLL);
  }

  // Adapts the editor to the cell it is about to show. An open list is dropped without accepting,
  // since it was filled for the earlier cell's kind. The right margin keeps the text clear of the
  // button: a button 17 pixels wide gives a margin of 19.
  void SetStyle(uint8_t style, uint8_t kind) {
    if (listVisible_) CloseUp(false);
    style_ = style;
    kind_ = kind;
    const int right = style_ == kEditPlain ? 2 : buttonWidth_ + 2;
    SendMessageW(hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, right));
    InvalidateRect(hwnd_, nullptr, kTrue);
  }
  uint8_t Style() const { return style_; }
  bool ListVisible() const { return listVisible_; }
  HWND ListHandle() const { return pickList_ ? pickList_->Handle() : nullptr; }

  // The rectangle is computed for plain cells too, which have no button; callers must test the
  // style themselves.
  RECT ButtonRect() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return RECT{client.right - buttonWidth_, client.top, client.right, client.bottom};
  }

  // Fills the list by the cell's kind, as wide as the editor or its widest
  // item, below the editor or above it where the screen ends; the editor
  // keeps the focus.
  void DropDown() {
    if (listVisible_ || style_ != kEditPickList) return;
    if (!pickList_) {
      pickList_ = std::make_unique<TPopupListbox>();
      pickList_->Create(hwnd_);
      // A mouse release in the list accepts the item under it, by way of the list's Proc.
      pickList_->OnMouseUp = [this] { CloseUp(true); };
      SendMessageW(pickList_->Handle(), LB_SETITEMHEIGHT, 0, 11);
    }
    HWND list = pickList_->Handle();
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    const std::vector<std::string> items = PickListItems(kind_, owner_.Manager());
    RECT editor{};
    GetWindowRect(hwnd_, &editor);
    int width = static_cast<int>(editor.right - editor.left);
    HDC dc = GetDC(list);
    // A fresh DC does not carry the list's font, so that font is selected for the measured widths
    // to match what the list draws.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    const std::u16string current = Utf8ToUtf16(Text());
    int selected = -1;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::u16string text = Utf8ToUtf16(items[i]);
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      width = std::max(width, static_cast<int>(extent.cx) + GetSystemMetrics(SM_CXVSCROLL) + 8);
      // The list has no sort style, so an item's position equals i. The match is exact, case
      // included; without one, -1 leaves nothing selected.
      if (text == current) selected = static_cast<int>(i);
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    const int itemHeight = std::max<int>(11, static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)));
    // At most eight rows show and the rest scroll; an empty list still gets one. Fourteen items at
    // 11 pixels make 8 * 11 + 2 = 90 pixels.
    const int rows = std::clamp(static_cast<int>(items.size()), 1, 8);
    const int height = rows * itemHeight + 2;
    int top = static_cast<int>(editor.bottom);
    if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = static_cast<int>(editor.top) - height;
    SetWindowPos(list, HWND_TOP, editor.left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    listVisible_ = true;
    InvalidateRect(hwnd_, nullptr, kFalse);
  }

  // Hides the list; accepting takes its item into the cell at once.
  void CloseUp(bool accept) {
    if (!listVisible_) return;
    // The editor takes the capture when a button press opens the list; it has to be given back
    // however the list closes.
    if (GetCapture() == hwnd_) ReleaseCapture();
    HWND list = pickList_->Handle();
    std::string value;
    const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
    // The text is read while the selection stands. With nothing selected the value stays empty and
    // the cell keeps its text, even on accept.
    if (index >= 0) {
      const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
      std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
      value = Utf16ToUtf8(text);
    }
    SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    // The state is cleared before anything is committed, because EditorLeft may show the editor on
    // another cell, and SetStyle would then close the list again.
    listVisible_ = false;
    pressed_ = false;
    InvalidateRect(hwnd_, nullptr, kFalse);
    if (accept && !value.empty() && (owner_.Options & goEditing)) {
      SetText(value);
      // EditorLeft compares with the text the editor was loaded with, so choosing the value
      // already there commits nothing.
      owner_.EditorLeft();
    }
  }

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TGQEInPlaceEdit>(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
  }

 private:
  LRESULT Base(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(proc_, hwnd_, message, wParam, lParam);
  }

  bool InButton(LPARAM lParam) const {
    if (style_ == kEditPlain) return false;
    const POINT p = MessagePoint(lParam);
    const RECT b = ButtonRect();
    return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
  }

  // Draws over the edit control's own painting with a separate DC, so it can run after WM_PAINT as
  // well as directly when the button goes down or up.
  void PaintButton() {
    if (style_ == kEditPlain) return;
    HDC dc = GetDC(hwnd_);
    RECT b = ButtonRect();
    if (style_ == kEditPickList) {
      UINT state = DFCS_SCROLLCOMBOBOX;
      if (pressed_ || listVisible_) state |= DFCS_PUSHED;
      // A pick list without items shows a greyed arrow, as for the field kinds when there is no
      // manager.
      if (PickListItems(kind_, owner_.Manager()).empty()) state |= DFCS_INACTIVE;
      DrawFrameControl(dc, &b, DFC_SCROLL, state);
    } else {
      FillSysColor(dc, b, COLOR_BTNFACE);
      RECT edge = b;
      DrawEdge(dc, &edge, pressed_ ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
      // Three squares in the middle.
      const int side = std::max(1, static_cast<int>(b.bottom - b.top) / 8);
      const int cx = static_cast<int>(b.left + b.right) / 2, cy = static_cast<int>(b.top + b.bottom) / 2;
      HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
      for (int i = -1; i <= 1; ++i) {
        // For a button 18 pixels high side is 2, and the three squares start at cx - 5, cx - 1 and
        // cx + 3, with gaps of two pixels.
        const RECT dot{cx + i * side * 2 - side / 2, cy - side / 2, cx + i * side * 2 - side / 2 + side,
                       cy - side / 2 + side};
        FillRect(dc, &dot, black);
      }
      DeleteObject(black);
    }
    ReleaseDC(hwnd_, dc);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    // The pick list's keys come before the general ones: while the list is open, Return, Escape
    // and the arrows belong to it and must not move the grid's cursor.
    if (style_ == kEditPickList && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_CHAR)) {
      if (message != WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE) && listVisible_) {
        CloseUp(wParam == VK_RETURN);
        return 0;
      }
      // Windows sends Alt with an arrow as WM_SYSKEYDOWN. The same keys open the list and, when it
      // is open, close it with its item accepted.
      if ((message == WM_SYSKEYDOWN || (message == WM_KEYDOWN && alt)) && (wParam == VK_DOWN || wParam == VK_UP)) {
        if (listVisible_) CloseUp(true);
        else DropDown();
        return 0;
      }
      if (listVisible_) {
        // A Return or Escape character ends here; passed on, Escape would clear the list's search
        // text.
        if (message == WM_CHAR && (wParam == '\r' || wParam == 27)) return 0;
        // The editor keeps the focus while the list is open, so the list gets its arrows and
        // characters only by this forwarding.
        return SendMessageW(pickList_->Handle(), message, wParam, lParam);
      }
    }
    switch (message) {
      case WM_KEYDOWN: {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        // Left and Right are not among the forwarded keys: in the editor they move the caret,
        // while the grid would change the cell.
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR ||
            wParam == VK_NEXT || (ctrl && (wParam == VK_DELETE || wParam == 'D' || wParam == 'U')))
          return SendMessageW(owner_.Handle(), message, wParam, lParam);
        break;
      }
      case WM_SYSKEYDOWN:
        if (wParam == VK_BACK) {
          SendMessageW(hwnd_, WM_UNDO, 0, 0);
          return 0;
        }
        break;
      case WM_CHAR:
        // The key press of Tab or Return has already gone to the grid; its character would
        // otherwise still arrive at the edit control.
        if (wParam == '\t' || wParam == '\r' || (style_ == kEditEllipsis && wParam == '\n')) return 0;
        break;
      // Undo brings back the text held by the cell instead of the edit control's own last step, so
      // everything typed since the last commit goes at once.
      case WM_UNDO: SetText(owner_.EditedCellText()); return 1;
      // Inside a dialog, Tab, Return and the arrows would otherwise be taken for dialog navigation
      // and never reach the editor.
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS;
      case WM_PAINT: {
        // The edit control paints first; its background would wipe out a button drawn earlier.
        const LRESULT r = Base(message, wParam, lParam);
        PaintButton();
        return r;
      }
      case WM_SETCURSOR: {
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        const RECT b = ButtonRect();
        if (style_ != kEditPlain && p.x >= b.left && p.x < b.right) {
          SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
          // Answering true stops further handling, which would set the text cursor again.
          return kTrue;
        }
        break;
      }
      case WM_LBUTTONDBLCLK:
        if (InButton(lParam)) return 0;
        break;
      case WM_RBUTTONDOWN:
        // A left click is played first, so the caret is at the clicked place before the right
        // button is handled.
        Base(WM_LBUTTONDOWN, wParam, lParam);
        Base(WM_LBUTTONUP, wParam, lParam);
        break;
      case WM_LBUTTONDOWN:
        if (InButton(lParam)) {
          if (style_ == kEditPickList) {
            if (listVisible_) {
              CloseUp(false);
            } else {
              // The focus comes before the list: a focus change after DropDown could close it
              // again through WM_KILLFOCUS.
              SetFocus(hwnd_);
              DropDown();
              // With the capture the editor still sees the mouse outside its window, so one drag
              // can go from the button into the list.
              SetCapture(hwnd_);
              tracking_ = true;
            }
          }
          pressed_ = true;
          PaintButton();
          return 0;
        }
        break;
      case WM_MOUSEMOVE:
        if (tracking_ && listVisible_) {
          POINT p = MessagePoint(lParam);
          ClientToScreen(hwnd_, &p);
          RECT list{};
          GetWindowRect(pickList_->Handle(), &list);
          if (p.x >= list.left && p.x < list.right && p.y >= list.top && p.y < list.bottom) {
            // The held button goes on in the list.
            tracking_ = false;
            // The capture must be free before the list gets its simulated press, so that the list
            // can follow the drag. The final release then reaches the list's Proc, which accepts
            // the item.
            ReleaseCapture();
            POINT inList = p;
            ScreenToClient(pickList_->Handle(), &inList);
            SendMessageW(pickList_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
          }
          return 0;
        }
        break;
      case WM_LBUTTONUP:
        if (tracking_ || pressed_) {
          // Releasing outside the list ends only the press; a list opened by it stays open for a
          // separate click.
          tracking_ = false;
          pressed_ = false;
          if (GetCapture() == hwnd_ && !listVisible_) ReleaseCapture();
          if (GetCapture() == hwnd_) ReleaseCapture();
          PaintButton();
          return 0;
        }
        break;
      case kCancelModeMessage: CloseUp(false); break;
      case CM_EXIT: owner_.EditorLeft(); return 0;
      case WM_KILLFOCUS: {
        // The focus going to the list itself is no reason to close it; going anywhere else
        // discards the choice.
        if (listVisible_ && reinterpret_cast<HWND>(wParam) != pickList_->Handle()) CloseUp(false);
        const LRESULT r = Base(message, wParam, lParam);
        // The commit comes after the base has handled the loss of focus. Unchanged text, or a
        // commit already running, makes this call do nothing.
        owner_.EditorLeft();
        return r;
      }
      default: break;
    }
    return Base(message, wParam, lParam);
  }

  TGQEGrid& owner_;
  WNDPROC proc_ = nullptr;
  std::unique_ptr<TPopupListbox> pickList_;
  uint8_t style_ = kEditPlain, kind_ = kPickFreeText;
  int buttonWidth_ = 16;
  // listVisible_ implies that pickList_ exists. tracking_ holds from the press that opened the
  // list until the drag enters it or the button is released; pressed_ only affects how the button
  // is drawn.
  bool listVisible_ = false, tracking_ = false, pressed_ = false;
};

}  // namespace

// Gives the choices for a cell kind. Field kinds ask the manager and are empty without one; a kind
// with no list is empty too. The order matters, because typing selects the first item that
// matches.
std::vector<std::string> PickListItems(uint8_t kind, const TQryObjectManager* manager) {
  switch (kind) {
    case kPickSummaries:
      return {"SUM", "SUM DISTINCT", "COUNT", "COUNT DISTINCT", "AVG", "AVG DISTINCT", "MIN", "MAX"};
    case kPickExists: return {"EXISTS", "NOT EXISTS"};
    case kPickCompare:
      return {"=",  ">",      "<",          ">=",          "<=",      "<>",         "LIKE",
              "NOT LIKE", "IN", "NOT IN", "BETWEEN", "NOT BETWEEN", "IS NULL", "IS NOT NULL"};
    case kPickCompareNoNull:
      return {"=", ">", "<", ">=", "<=", "<>", "LIKE", "NOT LIKE", "IN", "NOT IN", "BETWEEN", "NOT BETWEEN"};
    case kPickCompareSimple: return {"=", ">", "<", ">=", "<=", "<>"};
    case kPickFields:
    case kPickJoinFields: {
      std::vector<std::string> names = manager ? manager->FieldNames() : std::vector<std::string>{};
      // The sort goes by character code, so capitals come before small letters.
      std::sort(names.begin(), names.end());
      return names;
    }
    default: return {};
  }
}

TGQEGrid::TGQEGrid(TQryObjectManager* manager) : manager_(manager) {
  Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing | goTabs |
            goAlwaysShowEditor;
  colWidths_.assign(2, DefaultColWidth);
  rowHeights_.assign(2, 18);
  DefaultRowHeight = 18;
  colWidths_[0] = 25;
  // rows_ is indexed by grid row number. Slot 0 belongs to the header and stays null; slot 1 is
  // null until a row object is made for it.
  rows_.resize(2);
  col_ = 1;
  row_ = 1;
}

TGQEGrid::~TGQEGrid() = default;

void TGQEGrid::CreateGrid(HWND parent, const RECT& bounds) {
  // Row types come first, because SetRowType ignores an index that rowTypes_ does not hold yet.
  // LayoutRows comes last, as it needs the window's width.
  BuildRowDefs();
  InitRow(1);
  Create(parent, bounds);
  EditorMode = true;
  LayoutRows();
}

// Registers a row type under its position in rowTypes_. Each definition has its own heap object,
// so the pointers that rows and cells keep to it stay valid while the vector grows. Its cell list
// must not be resized once rows use it.
TRowDef& TGQEGrid::AddRowType(const std::string& caption, bool inMenu, std::vector<TCellDef> cells) {
  auto def = std::make_unique<TRowDef>();
  def->Caption = caption;
  def->InMenu = inMenu;
  def->TypeId = static_cast<int32_t>(rowTypes_.size());
  def->Cells = std::move(cells);
  rowTypes_.push_back(std::move(def));
  return *rowTypes_.back();
}

// Makes sure a row object exists at this number. An existing row keeps its cells, and slots
// skipped on the way stay null.
void TGQEGrid::AppendRowObject(int row) {
  if (row <= 0) return;
  if (static_cast<int>(rows_.size()) <= row) rows_.resize(static_cast<size_t>(row) + 1);
  if (!rows_[static_cast<size_t>(row)]) {
    auto r = std::make_unique<TGridRow>();
    r->Grid = this;
    rows_[static_cast<size_t>(row)] = std::move(r);
  }
  rows_[static_cast<size_t>(row)]->RowNumber = row;
}

TGridRow* TGQEGrid::RowAt(int row) const {
  return row > 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

// Clamps the index instead of failing: index 5 in a row of three cells gives the last cell. Null
// means there is no row or it has no cells.
TGridCell* TGQEGrid::CellAt(TGridRow* row, int index) const {
  if (!row || row->Cells.empty()) return nullptr;
  return &row->Cells[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(row->Cells.size()) - 1))];
}

// The strict counterpart of CellAt: a wrong row or cell is shown to the user and then thrown, so
// callers can use the reference without a check.
TGridCell& TGQEGrid::CellOf(int cell, int row) {
  TGridRow* r = RowAt(row);
  if (!r || cell < 0 || cell >= static_cast<int>(r->Cells.size())) {
    char text[64];
    std::snprintf(text, sizeof text, "Error accessing Row %d, Col %d", row, cell);
    const std::u16string wide = Utf8ToUtf16(text);
    MessageBoxW(hwnd_, wide.c_str(), u"Error", MB_OK | MB_ICONHAND);
    throw EQueryError(text);
  }
  return r->Cells[static_cast<size_t>(cell)];
}

// Rebuilds a row from a type's defaults, so the texts it held are lost; a caller that needs them
// must reload them. An unknown type leaves the row untouched. RowNumber has to match the row's
// slot, since the layout finds the row by it.
void TGQEGrid::SetRowType(TGridRow* row, int type) {
  if (!row || type < 0 || type >= static_cast<int>(rowTypes_.size())) return;
  row->Cells.clear();
  const TRowDef& def = *rowTypes_[static_cast<size_t>(type)];
  if (row->RowNumber != 0)
    for (const TCellDef& c : def.Cells) {
      TGridCell cell;
      cell.Text = c.DefaultText;
      cell.Def = &c;
      cell.Caption = c.Caption;
      cell.EditStyle = c.EditStyle;
      row->Cells.push_back(cell);
    }
  row->Def = &def;
  LayoutRow(row->RowNumber);
}

void TGQEGrid::LayoutRows() {
  if (hwnd_) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    colWidths_[1] = std::max(1, static_cast<int>(client.right) - colWidths_[0] + 3);
  }
  for (int r = 1; r < static_cast<int>(rows_.size()); ++r) LayoutRow(r);
}

// Cells share column 1 by their percentages within their bounds; the last
// takes the rest of the row.
void TGQEGrid::LayoutRow(int row) {
  TGridRow* r = RowAt(row);
  if (!r) return;
  const int width1 = ColWidth(1), width0 = ColWidth(0);
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  // Worked example: the client is 400 wide, column 0 is 25 and column 1 is 378, without a scroll
  // bar or limits in play. Of three cells, 50 percent gives 189 pixels (26 to 214), 30 percent
  // gives 113 (215 to 327), and the last gets 400 - 327 - 3 = 70 (328 to 397).
  const int gridWidth = client.right > 0 ? static_cast<int>(client.right) : width0 + width1;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  // The bar counts as present when the scroll range is larger than one page.
  const bool bar = hwnd_ && GetScrollInfo(hwnd_, SB_VERT, &info) && info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
  const size_t n = r->Cells.size();
  for (size_t i = 0; i < n; ++i) {
    TGridCell& c = r->Cells[i];
    const TCellDef* d = c.Def;
    if (n == 1) {
      c.Width = width1;
    } else if (i + 1 < n) {
      c.Width = static_cast<int32_t>(width1 * (d ? d->Percent : 0) * 0.01);
      if (d && c.Width < d->MinWidth) c.Width = d->MinWidth;
      if (d && c.Width > d->MaxWidth) c.Width = d->MaxWidth;
    } else {
      c.Width = gridWidth - r->Cells[i - 1].Right - static_cast<int>(n);
      if (bar) c.Width -= GetSystemMetrics(SM_CXVSCROLL) + 3;
    }
    c.Left = i == 0 ? width0 + 1 : r->Cells[i - 1].Right + 1;
    c.Right = c.Left + c.Width - 1;
  }
}

// The grid's column is ignored, since all cells lie in column 1; cellIndex_ tells which one is
// meant.
std::string TGQEGrid::GetEditText(int, int row) {
  TGridCell* c = CellAt(RowAt(row), cellIndex_);
  return c ? c->Text : std::string();
}

// Lets the base decide whether the editor shows, then puts it on the current cell instead of the
// whole column. It also records the cell and its text, which EditorLeft needs to see a change and
// to know where to write it.
void TGQEGrid::ShowCellEditor() {
  TCustomGrid::ShowCellEditor();
  if (!editor_ || !editor_->Visible()) return;
  TGridRow* r = RowAt(row_);
  TGridCell* c = CellAt(r, cellIndex_);
  if (!c) return;
  const RECT rowRect = CellRect(1, row_);
  editedCell_ = std::min<int>(cellIndex_, static_cast<int>(r->Cells.size()) - 1);
  editedRow_ = row_;
  editor_->SetText(c->Text);
  oldText_ = c->Text;
  static_cast<TGQEInPlaceEdit*>(editor_.get())->SetStyle(c->EditStyle, c->Def ? c->Def->Kind : kPickFreeText);
  editor_->SelectAll();
  editor_->Move(RECT{c->Left, rowRect.top, c->Left + std::max(1, static_cast<int>(c->Width) - 2), rowRect.bottom});
}

// Other methods cast editor_ to TGQEInPlaceEdit unchecked, so the editor made here has to be of
// that class.
std::unique_ptr<TInplaceEdit> TGQEGrid::CreateEditor() { return std::make_unique<TGQEInPlaceEdit>(*this); }

void TGQEGrid::DropDownPickList() {
  if (auto* edit = static_cast<TGQEInPlaceEdit*>(editor_.get())) edit->DropDown();
}

void TGQEGrid::CloseUpPickList(bool accept) {
  if (auto* edit = static_cast<TGQEInPlaceEdit*>(editor_.get())) edit->CloseUp(accept);
}

HWND TGQEGrid::PickListWindow() const {
  auto* edit = static_cast<TGQEInPlaceEdit*>(editor_.get());
  return edit && edit->ListVisible() ? edit->ListHandle() : nullptr;
}

std::string TGQEGrid::EditedCellText() {
  TGridCell* c = CellAt(RowAt(editedRow_), editedCell_);
  // When the edited row is gone, the text the editor was loaded with stands in for the cell's.
  return c ? c->Text : oldText_;
}

// The single way for typed text to get into a cell; focus loss, the exit message, navigation keys
// and an accepted list item all come here. Text equal to oldText_ is no change and commits
// nothing.
void TGQEGrid::EditorLeft() {
  if (!editor_ || inExit_) return;
  const std::string text = editor_->Text();
  if (text == oldText_) return;
  // A commit can move or hide the editor, and the focus loss would call this method again. The
  // guard resets the flag on leaving, also when the commit throws.
  inExit_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inExit_};
  // Noted before the commit, so a later call with the same text does nothing even if the row was
  // refused.
  oldText_ = text;
  if (TGridRow* r = RowAt(editedRow_); r && editedCell_ >= 0 && editedCell_ < static_cast<int>(r->Cells.size()))
    r->Cells[static_cast<size_t>(editedCell_)].Text = text;
  CommitEdit();
}

// Moves the cursor and the editor to a cell. With commit set, pending text is written first, while
// editedRow_ and editedCell_ still name the old cell.
void TGQEGrid::FocusGridCell(int cell, int row, bool clearSelection, bool commit) {
  if (clearSelection) ClearSelection();
  if (commit && editor_) EditorLeft();
  if (editor_) editor_->Hide();
  // Checked after the commit, which may have changed the number of rows. A row past the end goes
  // to row 1, not to the last row.
  if (row >= RowCount()) row = 1;
  if (row < 1) row = 1;
  cellIndex_ = std::max(0, cell);
  // Rows differ in their number of cells, so cell 4 in a row of two becomes cell 1.
  if (TGridRow* r = RowAt(row)) cellIndex_ = std::min<int>(cellIndex_, std::max(0, static_cast<int>(r->Cells.size()) - 1));
  editedCell_ = cellIndex_;
  editedRow_ = row;
  TCustomGrid::SetCurrentCell(1, row, true, true);
  Invalidate();
  ShowCellEditor();
}

bool TGQEGrid::CommitRow(int row) {
  TGridRow* r = RowAt(row);
  if (!r) return false;
  std::vector<std::string> cells;
  for (const TGridCell& c : r->Cells) cells.push_back(c.Text);
  const bool empty = std::all_of(cells.begin(), cells.end(), [](const std::string& t) { return t.empty(); });
  // An emptied row is deleted, except the last, which is the entry row and may be blank.
  if (empty && row != RowCount() - 1) {
    DeleteGridRow(row);
    return false;
  }
  // The texts are passed by reference, so an overriding grid can change them before StoreRow
  // receives them.
  const bool complete = IsRowComplete(row, cells, r->Expression);
  // The row is looked up again after each overridable call, because such a call may remove or
  // replace it.
  r = RowAt(row);
  if (!r) return false;
  r->Unstored = !complete;
  // An incomplete row counts as a success: it is marked unstored but not shown as refused.
  bool result = true;
  if (complete) {
    result = StoreRow(row, cells, r->Expression);
    r = RowAt(row);
    if (!r) return result;
    r->Unstored = !result;
    // Storing the entry row opens the next one. With two rows, header included, storing row 1
    // creates row 2 and raises the count to three.
    if (result && row == RowCount() - 1) {
      InitRow(RowCount());
      SetRowCount(RowCount() + 1);
    }
  }
  r->Valid = result;
  Invalidate();
  return result;
}

LRESULT TGQEGrid::SendToManager(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a manager window the answer is -1, the same value many window messages use for an
  // error.
  return hObjMgr ? SendMessageW(hObjMgr, message, wParam, lParam) : -1;
}

void TGQEGrid::ClearSelection() {
  bool any = false;
  for (auto& r : rows_)
    if (r && r->Selected) {
      r->Selected = false;
      any = true;
    }
  if (any) Invalidate();
}

void TGQEGrid::RenumberRows() {
  for (size_t i = 1; i < rows_.size(); ++i)
    if (rows_[i]) rows_[i]->RowNumber = static_cast<int32_t>(i);
}

// NextCell asks this to decide whether moving on from the last row may open a new one.
bool TGQEGrid::RowIsStored() {
  TGridRow* r = RowAt(row_);
  return r && !r->Unstored;
}

// The base rule: a row is complete when no cell is empty.
bool TGQEGrid::IsRowComplete(int, std::vector<std::string>& cells, void*) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& t) { return !t.empty(); });
}

// The base stores nothing and refuses each row; a derived grid has to override this for rows to be
// accepted.
bool TGQEGrid::StoreRow(int, const std::vector<std::string>&, void*) { return false; }

// The base part of a deletion moves the cursor to the row above and reports the change; taking the
// row object out is left to RemoveRow. The focus moves without a commit, so pending text of the
// deleted row is not stored on the way.
void TGQEGrid::DeleteGridRow(int row) {
  ClearSelection();
  FocusGridCell(0, std::max(row - 1, 1), false, false);
  Invalidate();
  RenumberRows();
  if (manager_) manager_->QueryChanged();
}

void TGQEGrid::RemoveRow(int row) {
  if (row <= 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  RenumberRows();
  // At least two rows remain, the header and an entry row. When the only data row was erased,
  // rows_ is now shorter than the count, and the next line creates a blank row in its place.
  rowHeights_.resize(static_cast<size_t>(std::max(2, RowCount() - 1)), DefaultRowHeight);
  if (static_cast<int>(rows_.size()) < RowCount()) InitRow(RowCount() - 1);
  row_ = std::min(row_, RowCount() - 1);
  UpdateScrollBars();
  Invalidate();
  ShowCellEditor();
  if (manager_) manager_->QueryChanged();
}

int TGQEGrid::MenuItemState(const std::string& caption) {
  TGridRow* r = RowAt(row_);
  return r && r->Def && r->Def->Caption == caption ? kMenuChecked : kMenuUnchecked;
}

void TGQEGrid::MenuItemClick(const std::string& caption) {
  if (caption == kDeleteRowCaption) {
    DeleteGridRow(row_);
    return;
  }
  // The drill captions are tested before the row types, so a type with such a caption calls
  // DrillDown or DrillOut and never becomes the row's type.
  if (caption == "D&rill down") {
    DrillDown(row_);
    return;
  }
  if (caption == "Drill &Out") {
    DrillOut();
    return;
  }
  const auto type = std::find_if(rowTypes_.begin(), rowTypes_.end(), [&](const auto& d) { return d->Caption == caption; });
  if (type == rowTypes_.end()) return;
  ClearSelection();
  if (row_ < 1) row_ = 1;
  TGridRow* r = RowAt(row_);
  if (!r) return;
  // Compared now, because SetRowType replaces Def.
  const bool changed = r->Def != type->get();
  const int typeIndex = static_cast<int>(type - rowTypes_.begin());
  SetRowType(r, typeIndex);
  // SetRowType has just reset the texts to their defaults, so a stored row is loaded again.
  if (!r->Unstored) LoadRow(row_, false, typeIndex);
  cellIndex_ = 0;
  r = RowAt(row_);
  if (changed && r && !r->Cells.empty()) {
    r->Cells[0].Text.clear();
    // After a change to type 0 the row is committed at once; the other types wait for the user's
    // input.
    if (typeIndex == 0) CommitRow(row_);
  }
  if (editor_) editor_->Hide();
  // No cell has these coordinates, so the editor counts as not loaded and is set up for the new
  // cells.
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

// Puts the field into the cell and opens the editor on it, without a commit. The editor takes the
// dropped text as its starting text.
void TGQEGrid::DropField(int cell, int row, const std::string& qualifiedField) {
  TGridCell& c = CellOf(cell, row);
  c.Text = qualifiedField;
  FocusGridCell(cell, row, false, false);
}

// Unlike DropField this commits at once, so the edited cell is pointed at the target first. The
// focus then moves without a second commit.
void TGQEGrid::PutDroppedText(int cell, int row, const std::string& text) {
  CellOf(cell, row).Text = text;
  editedCell_ = cell;
  editedRow_ = row;
  cellIndex_ = cell;
  CommitEdit();
  FocusGridCell(cell, row, false, false);
}

// Moving to the current cell does nothing, so pending text stays in the editor; a real move
// commits it.
void TGQEGrid::MoveToCell(int cell, int row) {
  row = std::clamp(row, 1, RowCount() - 1);
  if (row != row_ || cell != cellIndex_) FocusGridCell(cell, row, false, true);
}

void TGQEGrid::NextCell(bool back) {
  TGridRow* r = RowAt(row_);
  const int cells = r ? static_cast<int>(r->Cells.size()) : 1;
  if (!back) {
    if (cellIndex_ + 1 < cells) {
      MoveToCell(cellIndex_ + 1, row_);
    } else if (row_ + 1 < RowCount()) {
      MoveToCell(0, row_ + 1);
    } else if (RowIsStored()) {
      InitRow(RowCount());
      SetRowCount(RowCount() + 1);
      MoveToCell(0, RowCount() - 1);
    } else {
      MoveToCell(0, 1);
    }
    return;
  }
  if (cellIndex_ > 0) {
    MoveToCell(cellIndex_ - 1, row_);
    return;
  }
  // Going back from the first cell of row 1 wraps to the last cell of the last row.
  const int above = row_ > 1 ? row_ - 1 : RowCount() - 1;
  TGridRow* a = RowAt(above);
  MoveToCell(a ? std::max(0, static_cast<int>(a->Cells.size()) - 1) : 0, above);
}

bool TGQEGrid::KeyDown(WPARAM key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (ctrl && key == VK_DELETE) {
    DeleteGridRow(row_);
    return true;
  }
  // Taken before EditorLeft runs, since a commit may add a row and this would no longer be the
  // last.
  const bool last = row_ == RowCount() - 1;
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
      // The last row is committed before the step, so a row opened by storing it is there to move
      // into. On other rows the move itself commits.
      if (last) EditorLeft();
      if (alt) return true;
      NextCell(shift);
      return true;
    case VK_LEFT: NextCell(true); return true;
    case VK_RIGHT:
      if (last) EditorLeft();
      NextCell(false);
      return true;
    case VK_UP:
      if (row_ > 1) MoveToCell(cellIndex_, row_ - 1);
      return true;
    case VK_DOWN:
      if (last) EditorLeft();
      if (row_ + 1 < RowCount()) MoveToCell(cellIndex_, row_ + 1);
      return true;
    default: return TCustomGrid::KeyDown(key);
  }
}

void TGQEGrid::CellMouseDown(POINT client, WPARAM, int row) {
  ClearSelection();
  TGridRow* r = RowAt(row);
  if (!r) return;
  int cell = 0;
  for (size_t i = 0; i < r->Cells.size(); ++i)
    if (client.x >= r->Cells[i].Left && client.x <= r->Cells[i].Right + 1) cell = static_cast<int>(i);
  FocusGridCell(cell, row, false, true);
}

bool TGQEGrid::FixedMouseDown(POINT, WPARAM, int, int row) {
  if (row > 0) FocusGridCell(0, row, false, true);
  return true;
}

void TGQEGrid::MouseDown(POINT client, WPARAM keys) {
  // Taking the focus from the editor already commits its text through WM_KILLFOCUS.
  SetFocus(hwnd_);
  const POINT cell = MouseCell(client);
  if (cell.x < 0) return;
  if (cell.x == 1 && cell.y >= 1) {
    CellMouseDown(client, keys, cell.y);
    return;
  }
  EditorLeft();
  FixedMouseDown(client, keys, cell.x, cell.y);
  if (cell.x == 0 && cell.y >= 1) BeginRowMove(cell.y);
}

void TGQEGrid::ShowPopupMenu(POINT screen) {
  HMENU menu = CreatePopupMenu();
  auto add = [&](UINT id, const std::string& caption) {
    const int state = MenuItemState(caption);
    if (state == kMenuHidden) return;
    UINT flags = MF_STRING;
    if (state == kMenuChecked) flags |= MF_CHECKED;
    if (state == kMenuDisabled) flags |= MF_GRAYED;
    const std::u16string wide = Utf8ToUtf16(caption);
    AppendMenuW(menu, flags, id, wide.c_str());
  };
  add(kMenuDeleteRow, kDeleteRowCaption);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (size_t i = 0; i < rowTypes_.size(); ++i)
    if (rowTypes_[i]->InMenu) add(kMenuFirstType + static_cast<UINT>(i), rowTypes_[i]->Caption);
  // With TPM_RETURNCMD the choice comes back as the result and no WM_COMMAND is sent, so the menu
  // can be destroyed before the command runs.
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen == kMenuDeleteRow) MenuItemClick(kDeleteRowCaption);
  else if (chosen >= kMenuFirstType && chosen - kMenuFirstType < rowTypes_.size())
    MenuItemClick(rowTypes_[chosen - kMenuFirstType]->Caption);
}

// Row 0 shows the captions of the row under the cursor; a refused row's
// text is red.
void TGQEGrid::DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) {
  (void)state;
  if (col != 1) return;
  TGridRow* r = row == 0 ? RowAt(row_) : RowAt(row);
  if (!r) return;
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  HPEN pen = CreatePen(PS_SOLID, GridLineWidth, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(hdc, pen);
  for (size_t i = 0; i < r->Cells.size(); ++i) {
    const TGridCell& c = r->Cells[i];
    // Right is the cell's last pixel, while a RECT ends one past it.
    RECT cell{c.Left, rect.top, c.Right + 1, rect.bottom};
    if (row > 0 && i > 0) {
      MoveToEx(hdc, c.Left - 1, rect.top, nullptr);
      LineTo(hdc, c.Left - 1, rect.bottom);
    }
    const bool selected = row > 0 && r->Selected;
    COLORREF back = GetSysColor(row == 0 ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF fore = GetSysColor(row == 0 ? COLOR_BTNTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // Set after the selection colours, so a refused row stays red even when selected.
    if (row > 0 && !r->Valid) fore = RGB(255, 0, 0);
    SetBkColor(hdc, back);
    SetTextColor(hdc, fore);
    const std::u16string text = Utf8ToUtf16(row == 0 ? c.Caption : c.Text);
    ExtTextOutW(hdc, c.Left + 2, rect.top + 2, ETO_CLIPPED | ETO_OPAQUE, &cell, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (row == 0) DrawEdge(hdc, &cell, BDR_RAISEDINNER, BF_LEFT | BF_RIGHT);
  }
  // The pen has to be out of the DC before it is deleted.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

LRESULT TGQEGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
    case WM_MOVE:
      // The base handles the new size first; the layout then reads the resulting client width and
      // scroll range.
      TCustomGrid::OnMessage(message, wParam, lParam);
      LayoutRows();
      if (editor_ && editor_->Visible()) {
        loaded_ = POINT{-1, -1};
        ShowCellEditor();
      }
      return 0;
    case WM_CONTEXTMENU: {
      POINT p = MessagePoint(lParam);
      // A menu opened from the keyboard has no mouse position and arrives as -1; it is shown 10
      // pixels inside the window's corner.
      if (lParam == -1) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        p = POINT{r.left + 10, r.top + 10};
      }
      ShowPopupMenu(p);
      return 0;
    }
    case WM_COMMAND:
      // A child's notice is handed back to the child as its reflected form.
      if (lParam) return SendMessageW(reinterpret_cast<HWND>(lParam), message + 0xBC00, wParam, lParam);
      break;
    default: break;
  }
  return TCustomGrid::OnMessage(message, wParam, lParam);
}

}  // namespace vorn::queryeditor
