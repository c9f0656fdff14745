/*
 * Arranges the bars docked in one dock bar, in rows when it is horizontal or floating and
 * otherwise in columns. The slots are the shared state: Dock keeps them sorted by row and then by
 * offset, and Arrange depends on that order to compute every rectangle. CalcFixedLayout uses
 * Arrange for the total size, and OnPlaced uses it again to move the windows once the dock bar has
 * its place. Row numbers only group and order the bars, so they may be negative or have gaps.
 */
#include "host/framework/dock_bar.h"

#include <algorithm>

#include "host/framework/rect.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CDockBar::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CDockBar::OnEraseBkgnd),
};
const MessageMap CDockBar::messageMap{"CDockBar", &CControlBar::messageMap, CDockBar::messageEntries};

CDockBar::~CDockBar() {
  // The slots do not own their bars; only pointers that still lead here are cleared, as a bar may
  // have moved to another dock bar.
  for (const Slot& s : slots_)
    if (s.bar->dockBar == this) s.bar->dockBar = nullptr;
}

bool CDockBar::Create(CWnd* parent, DWORD align, UINT id, bool isFloating) {
  // Set before the window is made, so a layout during creation already sees it.
  floating = isFloating;
  return CreateBar(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (align & CBRS_ALIGN_ANY),
                   parent, id);
}

// A bar whose window sits under another parent keeps its slot but takes no room. As long as either
// window is missing, the bar counts as shown.
bool CDockBar::Shows(const CControlBar* bar) const {
  return !bar->hwnd || !hwnd || vorn::GetParent(bar->hwnd) == hwnd;
}

bool CDockBar::Holds(const CControlBar* bar) const {
  return std::any_of(slots_.begin(), slots_.end(), [bar](const Slot& s) { return s.bar == bar; });
}

std::vector<CControlBar*> CDockBar::Bars() const {
  std::vector<CControlBar*> bars;
  for (const Slot& s : slots_) bars.push_back(s.bar);
  return bars;
}

int CDockBar::VisibleCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.bar->IsVisible(); }));
}

std::vector<CDockBar::Placed> CDockBar::Arrange(SIZE* total) const {
  const bool rows = floating || IsHorizontal();
  std::vector<Placed> placed;
  int across = 0, longest = 0;
  for (size_t k = 0; k < slots_.size();) {
    const int row = slots_[k].row;
    int along = 0, thickness = 0;
    for (; k < slots_.size() && slots_[k].row == row; ++k) {
      CControlBar* bar = slots_[k].bar;
      if (!bar->IsVisible() || !Shows(bar)) continue;
      // A floating bar keeps its own orientation: a column when it was
      // floated along a side.
      const SIZE size = bar->CalcFixedLayout(false, floating ? bar->IsHorizontal() : rows);
      // A bar starts at its wanted offset or where its neighbour ends, whichever is further. With
      // offsets 0 and 50 and lengths 100 and 80, the bars cover 0 to 100 and 100 to 180.
      const int at = std::max(slots_[k].offset, along);
      const int length = rows ? size.cx : size.cy, depth = rows ? size.cy : size.cx;
      placed.push_back({bar, rows ? RECT{at, across, at + length, across + depth}
                                  : RECT{across, at, across + depth, at + length}});
      along = at + length;
      thickness = std::max(thickness, depth);
    }
    longest = std::max(longest, along);
    // The thickest bar sets the row's depth; a row with no visible bar adds nothing.
    across += thickness;
  }
  if (total) *total = rows ? SIZE{longest, across} : SIZE{across, longest};
  return placed;
}

void CDockBar::Dock(CControlBar* bar, const RECT* screenRect) {
  // Taken out first, so a bar dropped again in the same dock bar is not listed twice and the rows
  // are measured without it.
  Remove(bar);
  const bool rows = floating || IsHorizontal();
  // Without a drop position, or with a drop beyond the last row, the bar gets a new row at the
  // end.
  int row = slots_.empty() ? 0 : slots_.back().row + 1, offset = 0;
  if (screenRect && hwnd) {
    POINT corner{screenRect->left, screenRect->top};
    ScreenToClient(hwnd, &corner);
    const int across = rows ? corner.y : corner.x;
    offset = std::max(0, rows ? corner.x : corner.y);
    // The row the drop's top (left, in columns) falls in; above the first
    // row a new first row.
    if (across < 0 && !slots_.empty()) row = slots_.front().row - 1;
    for (const Placed& p : Arrange(nullptr)) {
      const int from = rows ? p.rect.top : p.rect.left, to = rows ? p.rect.bottom : p.rect.right;
      if (across >= from && across < to) {
        row = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.bar == p.bar; })->row;
        break;
      }
    }
  }
  const Slot slot{bar, row, offset};
  // Finds the first slot that must follow the new one; at an equal offset the new bar goes after
  // those already there.
  auto at = std::find_if(slots_.begin(), slots_.end(),
                         [&](const Slot& s) { return s.row > row || (s.row == row && s.offset > offset); });
  slots_.insert(at, slot);
  bar->dockBar = this;
  if (bar->hwnd && hwnd && vorn::GetParent(bar->hwnd) != hwnd) SetParent(bar->hwnd, hwnd);
}

void CDockBar::Remove(CControlBar* bar) {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [bar](const Slot& s) { return s.bar == bar; }),
               slots_.end());
  if (bar->dockBar == this) bar->dockBar = nullptr;
}

SIZE CDockBar::CalcFixedLayout(bool stretch, bool horizontal) {
  SIZE total{};
  Arrange(&total);
  // The large length fills the whole side, so 180 by 26 becomes 32767 by 26 in a row. An empty
  // dock bar stays at zero and takes no room from the client.
  if (stretch && (total.cx || total.cy)) (horizontal ? total.cx : total.cy) = 32767;
  if (stretch && !total.cx && !total.cy) total = SIZE{};
  return total;
}

void CDockBar::OnPlaced() {
  for (const Placed& p : Arrange(nullptr)) {
    if (!p.bar->hwnd) continue;
    // Arrange also counts bars still waiting to be shown, so they are shown here as they get their
    // place.
    p.bar->ApplyDelayedShow();
    RECT now{};
    vorn::GetWindowRect(p.bar->hwnd, &now);
    // Brings the screen rectangle into the dock bar's client coordinates, those of Arrange, so
    // that a bar already in place is not moved again.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&now), 2);
    if (!(CRect(now) == p.rect))
      vorn::SetWindowPos(p.bar->hwnd, nullptr, p.rect.left, p.rect.top, p.rect.right - p.rect.left,
                         p.rect.bottom - p.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    p.bar->OnPlaced();
  }
  // Bars to be hidden go now too.
  for (const Slot& s : slots_)
    if (Shows(s.bar)) s.bar->ApplyDelayedShow();
}

LRESULT CDockBar::OnEraseBkgnd(WPARAM wParam, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
  // Nonzero reports the background as erased.
  return 1;
}

}  // namespace vorn
