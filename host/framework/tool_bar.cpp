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
  void SetCheck(int check) override {
    Change(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
           check == 1 ? TBSTATE_CHECKED : check == 2 ? TBSTATE_INDETERMINATE : 0);
  }
  void SetText(const std::u16string&) override {}  // a button shows its image

  BYTE state = 0;

 private:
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
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  if (dockSite) SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(dockSite->hwnd));
  column_ = !IsHorizontal() && (barStyle_ & CBRS_ALIGN_ANY);
  OnBarStyleChange(0, barStyle_);
  return true;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

bool CToolBar::LoadBitmap(UINT bitmapId) {
  HINSTANCE module = CurrentResourceHandle();
  if (!FindResourceW(module, MAKEINTRESOURCEW(bitmapId), MAKEINTRESOURCEW(2))) return false;  // RT_BITMAP
  SendMessage(TB_SETIMAGELIST, 0, 0);
  TBADDBITMAP add{module, bitmapId};
  return SendMessage(TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&add)) >= 0;
}

bool CToolBar::SetButtons(const UINT* ids, int count) {
  if (count < 0 || (count > 0 && !ids)) return false;
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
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
    if (column_) b.fsState |= TBSTATE_WRAP;
  }
  return buttons.empty() || SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

int CToolBar::GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }
int CToolBar::CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }
UINT CToolBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? static_cast<UINT>(ButtonOf(this, index).idCommand) : 0;
}
void CToolBar::GetItemRect(int index, RECT* rect) const {
  SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

SIZE CToolBar::CalcFixedLayout(bool stretch, bool horizontal) {
  // A row of buttons, or a column with each separator a gap across it.
  const LRESULT sizes = SendMessage(TB_GETBUTTONSIZE);
  const int buttonW = LOWORD(sizes), buttonH = HIWORD(sizes);
  int length = 0;
  for (int k = 0, n = GetCount(); k < n; ++k) {
    const TBBUTTON b = ButtonOf(this, k);
    if (b.fsState & TBSTATE_HIDDEN) continue;
    const int gap = b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth;
    length += (b.fsStyle & TBSTYLE_SEP) ? gap : (horizontal ? buttonW : buttonH);
  }
  SIZE size = horizontal ? SIZE{length + 2 * kMargin, buttonH + 2 * kMargin}
                         : SIZE{buttonW + 2 * kMargin, length + 2 * kMargin};
  if (stretch) (horizontal ? size.cx : size.cy) = 32767;
  return size;
}

void CToolBar::OnBarStyleChange(DWORD, DWORD newStyle) {
  if (HWND tips = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)))
    SendMessageW(tips, TTM_ACTIVATE, (newStyle & CBRS_TOOLTIPS) != 0, 0);
  const bool column = (newStyle & CBRS_ORIENT_VERT) && !(newStyle & CBRS_ORIENT_HORZ);
  if (column != column_) {
    column_ = column;
    FollowOrientation();
  }
}

void CToolBar::FollowOrientation() {
  const int n = GetCount();
  std::vector<TBBUTTON> buttons;
  for (int k = 0; k < n; ++k) {
    TBBUTTON b = ButtonOf(this, k);
    b.fsState = static_cast<BYTE>(column_ ? (b.fsState | TBSTATE_WRAP) : (b.fsState & ~TBSTATE_WRAP));
    buttons.push_back(b);
  }
  while (GetCount() > 0) SendMessage(TB_DELETEBUTTON, 0);
  if (!buttons.empty()) SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  ToolButtonUpdate update(this);
  for (int k = 0, n = GetCount(); k < n; ++k) {
    const TBBUTTON b = ButtonOf(this, k);
    if (b.fsStyle & TBSTYLE_SEP) continue;
    update.id = static_cast<UINT>(b.idCommand);
    update.index = static_cast<UINT>(k);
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
    if (id != flyBy_) {
      flyBy_ = id;
      dockSite->SendMessage(WM_SETMESSAGESTRING, id ? id : AFX_IDS_IDLEMESSAGE);
      if (id) {  // the pointer leaving the bar brings the idle message back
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
