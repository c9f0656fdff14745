/*
 * Wraps a Win32 toolbar control so that its buttons, row breaks and states follow the framework's
 * bar. One measuring path serves the whole layout: WrapsFor decides which buttons end a row,
 * SizeFor turns those wraps into a size, and FollowLayout writes the wraps into the control. The
 * control holds the buttons, so the code reads them back through messages and keeps no list of its
 * own. The object itself keeps the floating width, which steers the wraps, and the id last
 * announced for the pointer.
 */
#include "host/framework/tool_bar.h"

#include <algorithm>

#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kMargin = 2, kSeparatorWidth = 8;
constexpr BYTE kUpdatedStates = TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_INDETERMINATE;

// What a button's update handler is given: it changes the button's state
// only where the state differs, so an idle pass that changes nothing
// draws nothing.
class ToolButtonUpdate : public CommandUpdate {
 public:
  explicit ToolButtonUpdate(CToolBar* bar) : bar_(bar) {}
  void Enable(bool on) override {
    enableChanged = true;
    Change(TBSTATE_ENABLED, on ? TBSTATE_ENABLED : 0);
  }
  // The two bits are cleared together, so the states exclude each other: 1 sets checked, 2 sets
  // indeterminate, and 0 or another value leaves neither.
  void SetCheck(int check) override {
    Change(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
           check == 1 ? TBSTATE_CHECKED : check == 2 ? TBSTATE_INDETERMINATE : 0);
  }
  void SetText(const std::u16string&) override {}  // a button shows its image

  BYTE state = 0;

 private:
  // TB_SETSTATE replaces the whole state byte, so bits outside `bits`, such as the wrap bit, are
  // carried over. With state 4 (enabled), SetCheck(1) gives 5 and sends it; a second SetCheck(1)
  // gives 5 again and sends nothing.
  void Change(BYTE bits, BYTE value) {
    const BYTE next = static_cast<BYTE>((state & ~bits) | value);
    if (next == state) return;
    state = next;
    bar_->SendMessage(TB_SETSTATE, id, MAKELPARAM(next, 0));
  }
  CToolBar* bar_;
};

TBBUTTON ButtonOf(const CToolBar* bar, int index) {
  TBBUTTON b{};
  bar->SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
  return b;
}

}  // namespace

const MessageMapEntry CToolBar::messageEntries[] = {
    VORN_MESSAGE(WM_MOUSEMOVE, CToolBar::OnMouseMove),
    VORN_MESSAGE(WM_MOUSELEAVE, CToolBar::OnMouseLeave),
};
const MessageMap CToolBar::messageMap{"CToolBar", &CControlBar::messageMap, CToolBar::messageEntries};

bool CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id) {
  // The frame places the bar; the control never moves itself. Its tips are
  // always made and follow CBRS_TOOLTIPS. The control's styles share bits
  // with the bar styles, so they join the window style only after those
  // are taken out.
  if (!CreateBar(TOOLBARCLASSNAMEW, style, parent, id,
                 controlStyle | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER))
    return false;
  // The control must know the size of TBBUTTON before a button is added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  // Notifications go to the frame even when the bar's parent is another window.
  if (dockSite) SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(dockSite->hwnd));
  OnBarStyleChange(0, barStyle_);
  return true;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

bool CToolBar::LoadBitmap(UINT bitmapId) {
  HINSTANCE module = CurrentResourceHandle();
  // Looked up before the image list is dropped, so a missing resource leaves the present images
  // alone.
  if (!FindResourceW(module, MAKEINTRESOURCEW(bitmapId), MAKEINTRESOURCEW(2))) return false;  // RT_BITMAP
  SendMessage(TB_SETIMAGELIST, 0, 0);
  TBADDBITMAP add{module, bitmapId};
  return SendMessage(TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&add)) >= 0;
}

bool CToolBar::SetButtons(const UINT* ids, int count) {
  // Checked before the old buttons go; past this point they are gone even if adding the new ones
  // fails.
  if (count < 0 || (count > 0 && !ids)) return false;
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  // Separators use up no image: ids 10, 0, 11 give the two buttons images 0 and 1. A separator's
  // iBitmap stays 0, which the layout reads as the default gap.
  int image = 0;
  for (int k = 0; k < count; ++k) {
    TBBUTTON& b = buttons[static_cast<size_t>(k)];
    b.idCommand = static_cast<int>(ids[k]);
    b.iString = -1;
    if (ids[k] == ID_SEPARATOR) {
      b.fsStyle = TBSTYLE_SEP;
    } else {
      b.fsStyle = TBSTYLE_BUTTON;
      b.fsState = TBSTATE_ENABLED;
      b.iBitmap = image++;
    }
  }
  if (!buttons.empty() && !SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
    return false;
  FollowLayout();
  return true;
}

int CToolBar::GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
int CToolBar::CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
UINT CToolBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? static_cast<UINT>(ButtonOf(this, index).idCommand) : 0;
}
void CToolBar::GetItemRect(int index, RECT* rect) const {
  SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

// Replaces the button by deleting it and inserting the changed record at the same index. The state
// is carried over, so a former separator, whose state SetButtons left 0, is not enabled until an
// update enables it. A separator keeps just its wrap bit, which holds the row break in place.
void CToolBar::SetButtonInfo(int index, UINT id, BYTE style, int image) {
  if (index < 0 || index >= GetCount()) return;
  TBBUTTON b = ButtonOf(this, index);
  b.idCommand = static_cast<int>(id);
  b.fsStyle = style;
  b.iBitmap = image;
  if (style & TBSTYLE_SEP) b.fsState = static_cast<BYTE>(b.fsState & TBSTATE_WRAP);
  SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
  SendMessage(TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
}

std::vector<bool> CToolBar::WrapsFor(bool horizontal, int width, const RECT& edges) const {
  // A column wraps after every button; a row wraps before a button that
  // would cross `width` (0: never), after the separator when one ends it.
  const int n = GetCount();
  std::vector<bool> wraps(static_cast<size_t>(n), !horizontal);
  if (!horizontal || width <= 0) return wraps;
  width -= 2 * kMargin + edges.left + edges.right;  // `width` is the bar's, its margins and edges included
  const int buttonW = LOWORD(SendMessage(TB_GETBUTTONSIZE));
  // Hidden buttons are passed over, so `previous` is the last visible one. With 23-pixel buttons,
  // no edges and a bar width of 60, 56 pixels are left: two buttons take 46, a third would reach
  // 69, so button 1 gets the wrap. A button wider than the row still gets a row, since nothing
  // wraps while x is 0.
  int x = 0, previous = -1;
  for (int k = 0; k < n; ++k) {
    const TBBUTTON b = ButtonOf(this, k);
    if (b.fsState & TBSTATE_HIDDEN) continue;
    const int w = (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : buttonW;
    if (x > 0 && x + w > width && previous >= 0) {
      wraps[static_cast<size_t>(previous)] = true;
      x = 0;
    }
    x += w;
    previous = k;
  }
  return wraps;
}

SIZE CToolBar::SizeFor(const std::vector<bool>& wraps, const RECT& edges) const {
  // As the control lays its buttons out: rows ended by wraps, a separator
  // alone at a row's start a gap across the bar.
  const LRESULT sizes = SendMessage(TB_GETBUTTONSIZE);
  const int buttonW = LOWORD(sizes), buttonH = HIWORD(sizes);
  int x = 0, y = 0, widest = 0;
  for (int k = 0, n = GetCount(); k < n; ++k) {
    const TBBUTTON b = ButtonOf(this, k);
    if (b.fsState & TBSTATE_HIDDEN) continue;
    const bool separator = b.fsStyle & TBSTYLE_SEP, ends = wraps[static_cast<size_t>(k)];
    const int gap = b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth;
    int w = separator ? gap : buttonW, h = buttonH;
    // In a column the separator lies flat, as wide as a button and as high as its gap. Button,
    // separator, button at 23 x 21 with the default gap give 21 + 8 + 21 = 50, so 27 x 54 with the
    // margins.
    if (separator && ends && x == 0) {
      w = buttonW;
      h = gap;
    }
    widest = std::max(widest, x + w);
    x += w;
    if (ends) {
      y += h;
      x = 0;
    }
  }
  if (x > 0) y += buttonH;
  return SIZE{widest + 2 * kMargin + edges.left + edges.right, y + 2 * kMargin + edges.top + edges.bottom};
}

std::vector<bool> CToolBar::CurrentWraps(bool horizontal) const {
  return WrapsFor(horizontal, horizontal && IsFloating() ? floatingWidth : 0, BorderEdges());
}

SIZE CToolBar::CalcFixedLayout(bool stretch, bool horizontal) {
  SIZE size = SizeFor(CurrentWraps(horizontal), BorderEdges());
  if (stretch) (horizontal ? size.cx : size.cy) = 32767;
  return size;
}

SIZE CToolBar::CalcDynamicLayout(int length, DWORD mode) {
  if (!(mode & LM_HORZ)) return CalcFixedLayout(mode & LM_STRETCH, false);
  const int width = (mode & LM_MRUWIDTH) ? floatingWidth : (mode & LM_LENGTHY) ? WidthForHeight(length) : length;
  if (mode & LM_COMMIT) floatingWidth = width;
  // Floating, a bar has no edges of its own.
  const RECT edges = (mode & (LM_HORZDOCK | LM_VERTDOCK)) ? BorderEdges() : RECT{};
  return SizeFor(WrapsFor(true, width, edges), edges);
}

int CToolBar::WidthForHeight(int height) const {
  // Rows only get fewer as the width grows; one row when nothing narrower
  // is low enough.
  int low = 1, high = SizeFor(WrapsFor(true, 0, RECT{}), RECT{}).cx;
  // Bisects between 1 and the one-row width. Three 23 x 21 buttons make one row 73 wide; for
  // height 50 two rows (46) are low enough, and the search ends at 50, two buttons and the
  // margins.
  while (low < high) {
    const int middle = (low + high) / 2;
    if (SizeFor(WrapsFor(true, middle, RECT{}), RECT{}).cy <= height)
      high = middle;
    else
      low = middle + 1;
  }
  return high;
}

// The tips are switched by activating their window, not by making or destroying it. The alignment
// may have changed too, hence the new layout.
void CToolBar::OnBarStyleChange(DWORD, DWORD newStyle) {
  if (HWND tips = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)))
    SendMessageW(tips, TTM_ACTIVATE, (newStyle & CBRS_TOOLTIPS) != 0, 0);
  FollowLayout();
}

void CToolBar::OnPlaced() { FollowLayout(); }

void CToolBar::FollowLayout() {
  // The control's wraps follow the bar's rows or column; only a change
  // lays the buttons out again.
  const int n = GetCount();
  const std::vector<bool> wraps = CurrentWraps(IsHorizontal() || !(barStyle_ & CBRS_ALIGN_ANY));
  std::vector<TBBUTTON> buttons;
  bool changed = false;
  for (int k = 0; k < n; ++k) {
    // The full records are collected before a button is deleted, because the buttons are rebuilt
    // from them.
    TBBUTTON b = ButtonOf(this, k);
    const bool wrapped = b.fsState & TBSTATE_WRAP;
    changed |= wrapped != wraps[static_cast<size_t>(k)];
    b.fsState = static_cast<BYTE>(wraps[static_cast<size_t>(k)] ? (b.fsState | TBSTATE_WRAP) : (b.fsState & ~TBSTATE_WRAP));
    buttons.push_back(b);
  }
  if (!changed) return;
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  ToolButtonUpdate update(this);
  for (int k = 0, n = GetCount(); k < n; ++k) {
    const TBBUTTON b = ButtonOf(this, k);
    if (b.fsStyle & TBSTYLE_SEP) continue;
    update.id = static_cast<UINT>(b.idCommand);
    update.index = static_cast<UINT>(k);
    // Change compares with this copy, so it must hold the button's present state before the
    // handler runs.
    update.state = b.fsState;
    update.DoUpdate(target, disableIfNoHandler);
  }
}

int CToolBar::ButtonAt(POINT client) const {
  for (int k = 0, n = GetCount(); k < n; ++k) {
    RECT r{};
    GetItemRect(k, &r);
    if (PtInRect(&r, client)) return (ButtonOf(this, k).fsStyle & TBSTYLE_SEP) ? -1 : k;
  }
  return -1;
}

bool CToolBar::HitsTool(POINT client) const { return ButtonAt(client) >= 0; }

LRESULT CToolBar::OnMouseMove(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  if ((barStyle_ & CBRS_FLYBY) && dockSite && hwnd) {
    const int at = ButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    const UINT id = at >= 0 ? GetItemID(at) : 0;
    // Moves within one button send nothing. Separators and empty space give id 0, which brings the
    // idle message.
    if (id != flyBy_) {
      flyBy_ = id;
      dockSite->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
      if (id) {  // the pointer leaving the bar brings the idle message back
        // The request for WM_MOUSELEAVE is spent once it is delivered, so it is made anew for each
        // button entered.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
      }
    }
  }
  return result;
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (flyBy_ && dockSite) {
    flyBy_ = 0;
    dockSite->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  }
  return result;
}

}  // namespace vorn
