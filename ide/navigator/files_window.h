// CProjectFilesWindow, the navigator's file list (control 19): the display
// list of the view's model laid out in cells of the current icon type and
// painted once into an off-screen picture that painting and scrolling copy
// from (the selection is drawn on the window itself), a vertical scroll
// bar when the list is higher than the window, the details header above
// the client area, the keys and the mouse (Enter or a double-click runs
// the selection, Delete deletes it, Space or a right click shows its item
// menu) and a file dragged out onto a window that takes files.
#pragma once
#include <functional>

#include "host/framework/wnd.h"
#include "host/os/gdi_types.h"
#include "host/os/menus.h"

namespace vorn::navigator {

class CProjectView;
class CProjectFileItem;

// Whether an off-screen list picture of that size can be made; tests cut
// it short to take the path of a list too large for memory. Null: always.
using ListBitmapCheck = std::function<bool(int width, int height)>;
void SetListBitmapCheck(ListBitmapCheck check);

class CNavigatorModel;
// The item menu of an item: the first pop-up of its menu resource, with
// Open as Text (and Compile, Debug) added where its kind has them. The
// menu to destroy is put in `loaded`; null when the menu cannot be loaded.
HMENU BuildNavigatorItemMenu(const CNavigatorModel& model, const CProjectFileItem& item, HMENU* loaded);

class CProjectFilesWindow : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  ~CProjectFilesWindow() override;
  CProjectView* view = nullptr;
  // The index of the item under a client point, -1 for none.
  int ItemAt(int x, int y) const;
  // Lays the display list out for the client width, sets the scroll bar,
  // paints the list picture (cutting the list in halves while no picture
  // of its height can be made) and repaints; message 30150 follows a cut.
  void PaintList();
  // Scrolls so that the list's top pixel is `position` (kept in range).
  void ScrollTo(int position);
  void ScrollIntoView(int index);
  // The details header: made again for the width; the frame laid out anew
  // when the icon type switched to or from details.
  void BuildHeaderBitmap();
  void IconTypeChanged();
  // The selected item's menu at the item; its command goes to the view.
  void ShowItemMenu();
  // The text rectangle of an item in client coordinates.
  RECT ItemTextRect(const CProjectFileItem& item) const;

  int cellWidth = 0, cellHeight = 0, columns = 1, listHeight = 0;
  int topPixel = 0;           // the list's pixel at the window's top
  bool scrollBarShown = false;
  bool listWasCut = false;    // the last paint had to drop items
  int paints = 0;             // list pictures made (tests count them)

 private:
  // Places the items for a client width; answers the list's height.
  int LayOut(int width);
  void PaintItem(HDC dc, const CProjectFileItem& item, int dy, bool selected, bool focused);
  void FreeListBitmap();
  LRESULT OnPaintList(WPARAM, LPARAM);
  LRESULT OnEraseList(WPARAM, LPARAM);
  LRESULT OnKeyDownList(WPARAM, LPARAM);
  LRESULT OnSysKeyDownList(WPARAM, LPARAM);
  LRESULT OnCharList(WPARAM, LPARAM);
  LRESULT OnSysCharList(WPARAM, LPARAM);
  LRESULT OnLeftDown(WPARAM, LPARAM);
  LRESULT OnMouseMoveList(WPARAM, LPARAM);
  LRESULT OnLeftUp(WPARAM, LPARAM);
  LRESULT OnLeftDoubleClick(WPARAM, LPARAM);
  LRESULT OnRightUp(WPARAM, LPARAM);
  LRESULT OnSetFocusList(WPARAM, LPARAM);
  LRESULT OnKillFocusList(WPARAM, LPARAM);
  LRESULT OnVerticalScroll(WPARAM, LPARAM);
  LRESULT OnNonClientSize(WPARAM, LPARAM);
  LRESULT OnNonClientPaint(WPARAM, LPARAM);
  LRESULT OnSizeList(WPARAM, LPARAM);
  void MoveSelection(int index);
  // The item reached from `from` by a row up (-1) or down (1).
  int RowStep(int from, int direction) const;
  HBITMAP listBitmap_ = nullptr;
  int bitmapWidth_ = 0, bitmapHeight_ = 0;
  HBITMAP headerBitmap_ = nullptr;
  int headerWidth_ = 0;
  bool detailsFrame_ = false;  // the non-client area holds the header
  // Dragging a file out: the press, whether a drag runs, the item dragged.
  bool leftPressed_ = false, dragging_ = false;
  int draggedItem_ = -1;
};

}  // namespace vorn::navigator
