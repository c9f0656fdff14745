// CPropListBox: the property list of the inspector's pages. It keeps no
// model: each row's name, value text, shape, fonts and edit flags come from
// the inspector through IPropertyInspector. It knows the row height (the
// inspector's font height and 3 pixels), the split between the name and
// value columns (120 at first, dragged with the mouse), the current row and
// the top index, draws a row into a memory bitmap (marks of shapes 0 to 4,
// grey display-only and bold stored values, the dotted split and row
// lines), and answers the keys and the mouse. The in-place editors and
// value buttons are not built: the current row is only framed.
#pragma once
#include <cstdint>
#include <string>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

struct IPropertyInspector;

class CPropListBox {
 public:
  // Over the list box window that holds the rows (sorted, each item's data a row).
  CPropListBox(IPropertyInspector* inspector, HWND list);
  ~CPropListBox();
  CPropListBox(const CPropListBox&) = delete;
  CPropListBox& operator=(const CPropListBox&) = delete;

  void SetListWindow(HWND list) { list_ = list; }
  HWND ListWindow() const { return list_; }

  // The inspector's font height and 3 pixels, measured once.
  int RowHeight();
  // Whole rows the client area shows.
  int RowsPerPage();
  int Count() const;
  int Split() const { return split_; }
  void SetSplit(int split) { split_ = split; }
  // 0.4 of the width less twice the sizing frame, at least 20.
  void SetDefaultSplit(const RECT& client);

  int CurrentRow() const { return current_; }
  int TopIndex() const;
  void SetCurrentRow(int row, bool keepScreenPosition, bool notify);
  // Current row and trackings back to none.
  void Reset();

  // WM_KEYDOWN and WM_CHAR; true when handled.
  bool KeyDown(UINT key, bool ctrl);
  bool Char(char16_t c);
  // The left button and the mouse over the list, in client coordinates.
  void LeftButtonDown(POINT point);
  void MouseMove(POINT point);
  void LeftButtonUp(POINT point);
  void CancelMode();
  bool DraggingSplit() const { return draggingSplit_; }
  bool TrackingRows() const { return trackingRows_; }

  // One row into the rectangle of a context (no background fill).
  void DrawRow(HDC dc, const RECT& rect, int row);
  // A list item: drawn into a memory bitmap of its size, with the row
  // separator, then copied into the context.
  void DrawItem(HDC dc, const RECT& item, int row);
  // The value text a row draws: at most its first 1024 characters.
  std::u16string DrawnValueText(int row);
  // The shared width of a row mark (twice "+"), once measured.
  static int MarkWidth();

 private:
  void SelectRowAtPoint(POINT point);
  void FillLinePattern(HDC dc, const RECT& rect);

  IPropertyInspector* inspector_;
  HWND list_;
  int split_ = 120;
  int current_ = -1;
  int pending_ = -1;
  int rowHeight_ = 0;
  bool trackingRows_ = false;
  bool draggingSplit_ = false;
  int dragX_ = 0;
  bool inSetCurrentRow_ = false;
  HBRUSH linePattern_ = nullptr;
  HBITMAP patternBits_ = nullptr;
};

}  // namespace vorn
