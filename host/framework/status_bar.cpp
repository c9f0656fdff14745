#include "host/framework/status_bar.h"

#include <algorithm>

#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/control_state.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kPanePadding = 6;  // around a pane's text, its edges included

// A pane's update handler: its text, its enabling (a disabled pane shows
// nothing) and its check (drawn popped out).
class PaneUpdate : public CommandUpdate {
 public:
  explicit PaneUpdate(CStatusBar* bar) : bar_(bar) {}
  void Enable(bool on) override {
    enableChanged = true;
    const UINT style = bar_->GetPaneStyle(static_cast<int>(index));
    bar_->SetPaneStyle(static_cast<int>(index), on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
  }
  void SetCheck(int check) override {
    const UINT style = bar_->GetPaneStyle(static_cast<int>(index));
    bar_->SetPaneStyle(static_cast<int>(index), check ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
  }
  void SetText(const std::u16string& text) override { bar_->SetPaneText(static_cast<int>(index), text); }

 private:
  CStatusBar* bar_;
};

std::u16string StringOf(UINT id) {
  if (id == ID_SEPARATOR) return {};
  const char16_t* text = nullptr;
  const int n = LoadStringW(CurrentResourceHandle(), id, reinterpret_cast<char16_t*>(&text), 0);
  return n > 0 && text ? std::u16string(text, static_cast<size_t>(n)) : std::u16string{};
}

}  // namespace

const MessageMap CStatusBar::messageMap{"CStatusBar", &CControlBar::messageMap};

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CreateBar(STATUSCLASSNAMEW, style, parent, id, CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER)) return false;
  const UINT message = ID_SEPARATOR;
  return SetIndicators(&message, 1);
}

int CStatusBar::TextWidth(const std::u16string& text) const {
  if (text.empty() || !hwnd) return 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, controls::ControlFont(hwnd));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
  if (count <= 0 || count > kStatusBarMaxParts || !ids) return false;
  std::vector<Pane> panes;
  for (int k = 0; k < count; ++k) {
    Pane pane{ids[k], k == 0 ? (SBPS_NOBORDERS | SBPS_STRETCH) : SBPS_NORMAL, 0, StringOf(ids[k])};
    pane.width = TextWidth(pane.text);
    panes.push_back(std::move(pane));
  }
  panes_ = std::move(panes);
  UpdateParts(true);
  return true;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t k = 0; k < panes_.size(); ++k)
    if (panes_[k].id == id) return static_cast<int>(k);
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].id : 0;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const {
  SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

void CStatusBar::UpdateParts(bool force) {
  if (!hwnd || panes_.empty()) return;
  RECT client{};
  GetClientRect(&client);
  if (!force && client.right == partsWidth_) return;
  partsWidth_ = client.right;
  // The fixed panes sit at the right; the stretching ones share what is left.
  int fixed = 0, stretching = 0;
  for (const Pane& p : panes_) {
    if (p.style & SBPS_STRETCH)
      ++stretching;
    else
      fixed += p.width + kPanePadding;
  }
  const int spare = std::max(0, client.right - fixed);
  std::vector<int> edges;
  int x = 0;
  for (const Pane& p : panes_) {
    x += (p.style & SBPS_STRETCH) ? std::max(p.width + kPanePadding, spare / stretching) : p.width + kPanePadding;
    edges.push_back(x);
  }
  edges.back() = -1;
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (int k = 0; k < GetCount(); ++k) ShowPane(k);
}

void CStatusBar::ShowPane(int index) {
  const Pane& p = panes_[static_cast<size_t>(index)];
  const UINT type = p.style & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
  const std::u16string shown = (p.style & SBPS_DISABLED) ? std::u16string{} : p.text;
  SendMessage(SB_SETTEXTW, static_cast<WPARAM>(index) | type, reinterpret_cast<LPARAM>(shown.c_str()));
}

bool CStatusBar::SetPaneText(int index, const std::u16string& text, bool update) {
  if (index < 0 || index >= GetCount()) return false;
  Pane& p = panes_[static_cast<size_t>(index)];
  if (p.text == text) return true;
  p.text = text;
  // A fixed pane grows to the widest text it was given ("Rec 1/500" in a
  // pane sized by "Record"); it never shrinks, so the panes do not jump.
  if (!(p.style & SBPS_STRETCH) && hwnd) {
    const int width = TextWidth(text);
    if (width > p.width) {
      p.width = width;
      UpdateParts(true);
      if (update) InvalidateRect(nullptr, false);
      return true;
    }
  }
  if (hwnd) ShowPane(index);
  if (update && hwnd) {
    RECT r{};
    GetItemRect(index, &r);
    InvalidateRect(&r, false);
  }
  return true;
}

std::u16string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].text : std::u16string{};
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& p = panes_[static_cast<size_t>(index)];
  const bool layout = p.width != std::max(0, width) || ((p.style ^ style) & SBPS_STRETCH);
  p.id = id;
  p.width = std::max(0, width);
  const bool restyled = p.style != style;
  p.style = style;
  if (layout)
    UpdateParts(true);
  else if (restyled && hwnd)
    ShowPane(index);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) return;
  const Pane& p = panes_[static_cast<size_t>(index)];
  id = p.id;
  style = p.style;
  width = p.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  Pane& p = panes_[static_cast<size_t>(index)];
  if (p.style == style) return;
  SetPaneInfo(index, p.id, style, p.width);
}

SIZE CStatusBar::CalcFixedLayout(bool stretch, bool horizontal) {
  // A line of the control's font inside its borders above and below, the
  // panes' edges and the bar's own.
  int borders[3] = {0, 0, 0};
  SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  const RECT e = BorderEdges();
  const int height = controls::ControlFontHeight(hwnd) + 2 * borders[1] + 3 + e.top + e.bottom;
  SIZE size{stretch ? 32767 : partsWidth_ + e.left + e.right, height};
  (void)horizontal;
  return size;
}

void CStatusBar::OnPlaced() { UpdateParts(false); }

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, bool) {
  // A pane nobody updates keeps its string: panes are never disabled for
  // want of a handler.
  PaneUpdate update(this);
  for (int k = 0; k < GetCount(); ++k) {
    const UINT id = panes_[static_cast<size_t>(k)].id;
    if (id == ID_SEPARATOR) continue;
    update.id = id;
    update.index = static_cast<UINT>(k);
    update.DoUpdate(target, false);
  }
}

}  // namespace vorn
