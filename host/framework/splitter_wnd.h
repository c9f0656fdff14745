// CSplitterWnd: a static splitter of one row and one or two columns. The
// caller makes the panes as children of the splitter and hands their
// windows over (SetPane); the splitter lays them out side by side with a
// bar between the two columns that the user drags with the left button.
// A first column narrower than its minimum closes (width 0: no bar, the
// second pane takes the whole width). Notifications and commands of the
// panes go on to the splitter's parent, as if the panes were its own; the
// owner hears of every width the user sets by dragging.
#pragma once
#include <functional>

#include "host/framework/wnd.h"

namespace vorn {

class CSplitterWnd : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  static constexpr int kMaxColumns = 2;
  // The width of the bar between the columns, in pixels.
  static constexpr int kBarWidth = 6;

  // One row and `columns` columns (1 or 2); false for another layout or
  // when the window cannot be made.
  bool CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id);
  void SetPane(int row, int column, HWND pane);
  HWND GetPane(int row, int column) const;
  int GetColumnCount() const { return columns_; }
  // The first column's width (0 closes it) and the least it may have
  // while open; the last column takes what remains.
  void SetColumnInfo(int column, int ideal, int minimum);
  void GetColumnInfo(int column, int& current, int& minimum) const;
  // Places the panes in the splitter's client area.
  void RecalcLayout();
  // The first column's left and right edge of the bar in client
  // coordinates (both 0 while the first column is closed).
  bool BarRect(RECT& bar) const;
  // Told the first column's new width after the user dragged the bar.
  std::function<void(int width)> onColumnDragged;

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnLeftButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnLeftButtonUp(WPARAM, LPARAM);
  LRESULT OnCaptureChanged(WPARAM, LPARAM);
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The first column's width for a bar whose left edge is at x.
  int WidthForBarAt(int x) const;

  int columns_ = 1;
  HWND panes_[kMaxColumns] = {};
  int width_ = 0, minimum_ = 0;
  // While the bar is dragged: the offset of the press inside the bar.
  bool tracking_ = false;
  int grip_ = 0;
};

}  // namespace vorn
