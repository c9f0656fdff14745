// CDragListBox: a single-selection list box whose rows are dragged with the
// left button. A press on a row starts a drag (BeginDrag), every move while
// the button is held reports the point (Dragging, which by default draws
// the insertion mark before the row under the point), and the release
// drops (Dropped, with the dragged row and the point: by default the row
// moves before the row it is dropped on, with its item data); Escape or a lost
// capture cancels (CancelDrag). ItemFromPt names the row a point falls on,
// scrolling the list one row when the point lies above or below it. The
// drag messages a list of the platform sends its parent are not needed:
// the derived class answers the virtual calls.
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

class CDragListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  // The row under a point of the list's client area, -1 for none; with
  // `autoScroll` a point above or below the rows scrolls the list one row
  // and answers the row that came into view.
  int ItemFromPt(POINT point, bool autoScroll = true) const;
  // Draws the insertion mark above row `index` (the row count: below the
  // last row); -1 removes it. The last mark drawn is remembered.
  virtual void DrawInsert(int index);
  int InsertMark() const { return insertMark_; }
  bool IsDragging() const { return dragIndex_ >= 0; }
  int DragIndex() const { return dragIndex_; }

  // The drag steps; a test or a keyboard gesture may call them directly.
  virtual bool BeginDrag(POINT point);
  virtual void CancelDrag(POINT point);
  virtual UINT Dragging(POINT point);
  virtual void Dropped(int sourceIndex, POINT point);

 private:
  LRESULT OnDragButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragCaptureChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragKeyDown(WPARAM wParam, LPARAM lParam);
  void PaintInsertMark(int index);

  int dragIndex_ = -1;
  int insertMark_ = -1;
};

}  // namespace vorn
