// CDockBar: the bar along one side of a frame (or inside a floating frame)
// that holds docked bars in rows (columns on the left and right sides).
// A bar docked with a rectangle joins the row that rectangle's top (left,
// for columns) falls in, at the rectangle's offset along it, else a new
// row at the end; bars never overlap in a row. An empty dock bar takes no
// room, and a bar it holds that lives in another window for now (a tool
// container's view) is left out of its rows until it comes back.
#pragma once
#include <vector>

#include "host/framework/control_bar.h"

namespace vorn {

class CDockBar : public CControlBar {
  VORN_MESSAGE_MAP()

 public:
  using CWnd::Create;
  ~CDockBar() override;
  // A child of `parent` along the side `align` (CBRS_ALIGN_*).
  bool Create(CWnd* parent, DWORD align, UINT id, bool floating = false);
  // `screenRect` (may be null) says where the bar was dropped.
  void Dock(CControlBar* bar, const RECT* screenRect);
  void Remove(CControlBar* bar);
  bool Holds(const CControlBar* bar) const;
  // Whether the bar's window is this dock bar's child.
  bool Shows(const CControlBar* bar) const;
  // The bars that are shown (or to be shown).
  int VisibleCount() const;
  std::vector<CControlBar*> Bars() const;

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  void OnPlaced() override;
  void OnUpdateCmdUI(CFrameWnd*, bool) override {}

  bool floating = false;

 private:
  struct Slot {
    CControlBar* bar;
    int row;     // rows in increasing order
    int offset;  // along the row, in the dock bar's client
  };
  struct Placed {
    CControlBar* bar;
    RECT rect;
  };
  // Where each shown bar goes and the total size across the rows.
  std::vector<Placed> Arrange(SIZE* total) const;
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);

  std::vector<Slot> slots_;
};

}  // namespace vorn
