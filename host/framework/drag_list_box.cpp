#include "host/framework/drag_list_box.h"

#include <string>

#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CDragListBox::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CDragListBox::OnDragButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CDragListBox::OnDragMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CDragListBox::OnDragButtonUp),
    VORN_MESSAGE(WM_CAPTURECHANGED, CDragListBox::OnDragCaptureChanged),
    VORN_MESSAGE(WM_KEYDOWN, CDragListBox::OnDragKeyDown),
};
const MessageMap CDragListBox::messageMap{"CDragListBox", &CWnd::messageMap, CDragListBox::messageEntries};

namespace {
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

int CDragListBox::ItemFromPt(POINT point, bool autoScroll) const {
  const int count = GetCount();
  if (count <= 0) return -1;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const int top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
  if (point.y < client.top) {
    if (!autoScroll || top <= 0) return top > 0 ? top - 1 : -1;
    const_cast<CDragListBox*>(this)->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(top - 1));
    return top - 1;
  }
  if (point.y >= client.bottom) {
    const int height = static_cast<int>(SendMessage(LB_GETITEMHEIGHT));
    const int shown = height > 0 ? (client.bottom - client.top) / height : count;
    const int below = top + shown;
    if (below >= count) return -1;
    if (autoScroll) const_cast<CDragListBox*>(this)->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(top + 1));
    return below;
  }
  const LRESULT at = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  if (HIWORD(at) != 0) return -1;  // below the last row
  return static_cast<int>(LOWORD(at));
}

// The mark: a two-pixel inverted bar at the top of the row (below the last
// row for the row count), drawn and taken away by inverting it again.
void CDragListBox::PaintInsertMark(int index) {
  if (index < 0) return;
  const int count = GetCount();
  RECT row{};
  if (index < count) {
    SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
  } else if (count > 0) {
    SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&row));
    row.top = row.bottom;
  } else {
    return;
  }
  HDC dc = GetDC(hwnd);
  const RECT bar{row.left, row.top > 0 ? row.top - 1 : 0, row.right, (row.top > 0 ? row.top - 1 : 0) + 2};
  InvertRect(dc, &bar);
  ReleaseDC(hwnd, dc);
}

void CDragListBox::DrawInsert(int index) {
  if (index == insertMark_) return;
  PaintInsertMark(insertMark_);
  insertMark_ = index;
  PaintInsertMark(insertMark_);
}

bool CDragListBox::BeginDrag(POINT point) {
  dragIndex_ = ItemFromPt(point, false);
  return dragIndex_ >= 0;
}

void CDragListBox::CancelDrag(POINT) {
  DrawInsert(-1);
  dragIndex_ = -1;
}

UINT CDragListBox::Dragging(POINT point) {
  const int at = ItemFromPt(point);
  DrawInsert(at);
  return 0;
}

// The dragged row goes before the row it is dropped on (after the last row
// when dropped below the rows), with its item data, and stays selected. A
// drop on itself or on the row below it changes nothing.
void CDragListBox::Dropped(int sourceIndex, POINT point) {
  DrawInsert(-1);
  const int count = GetCount();
  int target = ItemFromPt(point, false);
  if (target < 0) {
    RECT client{};
    ::vorn::GetClientRect(hwnd, &client);
    if (point.y < client.top || point.y >= client.bottom || point.x < client.left || point.x >= client.right) return;
    target = count;  // in the list below its last row
  }
  if (sourceIndex < 0 || sourceIndex >= count || target == sourceIndex || target == sourceIndex + 1) return;
  const std::u16string text = GetText(sourceIndex);
  const LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(sourceIndex));
  if (SendMessage(LB_DELETESTRING, static_cast<WPARAM>(sourceIndex)) < 0) return;
  if (sourceIndex < target) --target;
  const LRESULT at = SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(text.c_str()));
  if (at < 0) return;
  SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  SetCurSel(static_cast<int>(at));
}

LRESULT CDragListBox::OnDragButtonDown(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();  // the press selects the row first
  if (BeginDrag(PointOf(lParam))) ::vorn::SetCapture(hwnd);
  return result;
}

LRESULT CDragListBox::OnDragMouseMove(WPARAM wParam, LPARAM lParam) {
  if (dragIndex_ < 0 || !(wParam & MK_LBUTTON)) return Default();
  Dragging(PointOf(lParam));
  return 0;
}

LRESULT CDragListBox::OnDragButtonUp(WPARAM, LPARAM lParam) {
  if (dragIndex_ < 0) return Default();
  const int source = dragIndex_;
  dragIndex_ = -1;  // before the capture goes, so that its loss is no cancel
  Default();         // the list ends its own tracking and lets the capture go
  if (::vorn::GetCapture() == hwnd) ::vorn::ReleaseCapture();
  Dropped(source, PointOf(lParam));
  return 0;
}

LRESULT CDragListBox::OnDragCaptureChanged(WPARAM, LPARAM) {
  if (dragIndex_ >= 0) CancelDrag(POINT{0, 0});
  return Default();
}

LRESULT CDragListBox::OnDragKeyDown(WPARAM wParam, LPARAM) {
  if (dragIndex_ >= 0 && wParam == VK_ESCAPE) {
    if (::vorn::GetCapture() == hwnd) ::vorn::ReleaseCapture();
    CancelDrag(POINT{0, 0});
    return 0;
  }
  return Default();
}

}  // namespace vorn
