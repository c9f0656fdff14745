// The colour grid of the source editor's colour page: sixteen cells of the
// system palette's colours. A left click chooses the foreground, a right
// click the background; the grid then sends its parent WM_COMMAND with
// code 1 (foreground) or 2 (background). The chosen cells carry the marks
// "F" and "B" unless their colour is marked as the default one.
//   WM_USER, WM_USER + 1        the foreground, the background colour
//   WM_USER + 2, WM_USER + 3    set them (wParam the colour)
//   WM_USER + 4, WM_USER + 6    foreground default on, off
//   WM_USER + 5, WM_USER + 7    background default on, off
// Colours are the editor's colour values (a palette index or RGB).
#pragma once
#include <cstdint>

#include "host/framework/wnd.h"

namespace vorn {

inline constexpr const char16_t* kColorGridClass = u"VornColorGrid";
inline constexpr UINT kGridGetForeground = WM_USER, kGridGetBackground = WM_USER + 1,
                      kGridSetForeground = WM_USER + 2, kGridSetBackground = WM_USER + 3,
                      kGridForegroundDefault = WM_USER + 4, kGridBackgroundDefault = WM_USER + 5,
                      kGridForegroundOwn = WM_USER + 6, kGridBackgroundOwn = WM_USER + 7;
inline constexpr WORD kGridChoseForeground = 1, kGridChoseBackground = 2;
inline constexpr int kColorGridColumns = 4, kColorGridRows = 4;

// Registers the window class the dialog template names (once).
void RegisterColorGridClass();
// The palette colour of a cell (row by row), and the cell of a colour (-1).
uint32_t ColorGridCellColor(int cell);
int ColorGridCellOf(uint32_t color);

class CColorGrid : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  uint32_t foreground = 0, background = 0;
  bool foregroundDefault = true, backgroundDefault = true;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnLeftDown(WPARAM, LPARAM);
  LRESULT OnRightDown(WPARAM, LPARAM);
  LRESULT OnGridMessage(WPARAM, LPARAM);
  void Choose(LPARAM point, bool foregroundCell);
  int CellAt(int x, int y);
};

}  // namespace vorn
