/*
 * Draws a four by four grid of palette colours and lets the user pick a foreground and a
 * background from it. The two colours and their default flags are the whole state: mouse clicks
 * change them through Choose, and the owner changes them through the kGrid messages. Both ways
 * invalidate the window, and OnPaint works out the marks again from that state. A click also
 * notifies the parent, whereas a change made by message does not.
 */
#include "design/properties/color_grid.h"

#include "editor/scrivo_global.h"
#include "host/framework/dc.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
// The cells' palette indexes: the sixteen colours of the classic palette
// (the four extra entries 8 to 11 are left out).
constexpr int kCellPalette[kColorGridColumns * kColorGridRows] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19};

void DrawMark(HDC dc, const RECT& cell, const char16_t* text, COLORREF fill) {
  // The channel sum runs from 0 to 765. Yellow (255, 255, 0) gives 510 and gets black ink, while
  // blue (0, 0, 255) gives 255 and gets white.
  const COLORREF ink = (GetRValue(fill) + GetGValue(fill) + GetBValue(fill)) > 384 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  SetTextColor(dc, ink);
  SetBkMode(dc, TRANSPARENT);
  // DrawTextW takes a rectangle it may change, so it gets a copy of the cell.
  RECT r = cell;
  DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
}  // namespace

uint32_t ColorGridCellColor(int cell) {
  return cell >= 0 && cell < kColorGridColumns * kColorGridRows ? editor::PaletteIndex(kCellPalette[cell]) : 0;
}

int ColorGridCellOf(uint32_t color) {
  // Both sides are resolved before they are compared, so an RGB value matches the cell whose
  // palette entry has that colour. If several cells resolve alike, the lowest one wins.
  const uint32_t resolved = editor::ResolvePaletteColor(color);
  for (int cell = 0; cell < kColorGridColumns * kColorGridRows; ++cell)
    if (editor::ResolvePaletteColor(ColorGridCellColor(cell)) == resolved) return cell;
  return -1;
}

void RegisterColorGridClass() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  // Registering the same class name twice in a module fails, so an existing class ends the call
  // here.
  if (GetClassInfoExW(instance, kColorGridClass, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class itself has only default behaviour; painting and clicks come from CColorGrid's
  // message map.
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.lpszClassName = kColorGridClass;
  RegisterClassExW(&wc);
}

const MessageMapEntry CColorGrid::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CColorGrid::OnPaint),
    VORN_MESSAGE(WM_LBUTTONDOWN, CColorGrid::OnLeftDown),
    VORN_MESSAGE(WM_RBUTTONDOWN, CColorGrid::OnRightDown),
    VORN_MESSAGE(kGridGetForeground, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridGetBackground, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridSetForeground, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridSetBackground, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridForegroundDefault, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridBackgroundDefault, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridForegroundOwn, CColorGrid::OnGridMessage),
    VORN_MESSAGE(kGridBackgroundOwn, CColorGrid::OnGridMessage),
};
const MessageMap CColorGrid::messageMap{"CColorGrid", &CWnd::messageMap, CColorGrid::messageEntries};

LRESULT CColorGrid::OnGridMessage(WPARAM wParam, LPARAM) {
  // Eight messages share this handler and its parameters don't carry the message number, so it is
  // taken from the current message. With no current message the number is 0, which falls to the
  // default case.
  const MSG* current = GetCurrentMessage();
  const UINT message = current ? current->message : 0;
  switch (message) {
    case kGridGetForeground:
      return static_cast<LRESULT>(foreground);
    case kGridGetBackground:
      return static_cast<LRESULT>(background);
    case kGridSetForeground:
      // Setting a colour leaves the default flag alone. While that flag is on, OnPaint shows no
      // mark for the new colour until kGridForegroundOwn turns it off.
      foreground = static_cast<uint32_t>(wParam);
      break;
    case kGridSetBackground:
      background = static_cast<uint32_t>(wParam);
      break;
    case kGridForegroundDefault:
    case kGridForegroundOwn:
      foregroundDefault = message == kGridForegroundDefault;
      break;
    case kGridBackgroundDefault:
    case kGridBackgroundOwn:
      backgroundDefault = message == kGridBackgroundDefault;
      break;
    default:
      return 0;
  }
  // The setters and flag messages get here to repaint; the two getters have already returned.
  Invalidate(false);
  return 0;
}

int CColorGrid::CellAt(int x, int y) {
  RECT client{};
  GetClientRect(&client);
  // The test for an empty client area also keeps the divisions below from dividing by zero.
  if (client.right <= 0 || client.bottom <= 0 || x < 0 || y < 0) return -1;
  // In a client area of 100 by 80 the point (60, 30) gives column 60 * 4 / 100 = 2 and row 30 * 4
  // / 80 = 1, hence cell 6. An x of 100 would give column 4 and is refused.
  const int column = x * kColorGridColumns / client.right, row = y * kColorGridRows / client.bottom;
  if (column >= kColorGridColumns || row >= kColorGridRows) return -1;
  return row * kColorGridColumns + column;
}

void CColorGrid::Choose(LPARAM point, bool foregroundCell) {
  // The casts to int16_t keep the sign of each coordinate, so a point left of or above the window
  // stays negative and CellAt refuses it.
  const int cell = CellAt(static_cast<int16_t>(point & 0xFFFF), static_cast<int16_t>((point >> 16) & 0xFFFF));
  if (cell < 0) return;
  if (foregroundCell) {
    foreground = ColorGridCellColor(cell);
    foregroundDefault = false;
  } else {
    background = ColorGridCellColor(cell);
    backgroundDefault = false;
  }
  Invalidate(false);
  const WORD code = foregroundCell ? kGridChoseForeground : kGridChoseBackground;
  const int id = ::vorn::GetDlgCtrlID(hwnd);
  // The state is already updated when the parent is told, so its handler can ask for the new
  // colour with kGridGetForeground or kGridGetBackground. The low word carries the control's id,
  // the high word the code.
  SendMessageW(::vorn::GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)) | (static_cast<WPARAM>(code) << 16),
               reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CColorGrid::OnLeftDown(WPARAM, LPARAM lParam) {
  ::vorn::SetFocus(hwnd);
  Choose(lParam, true);
  return 0;
}

LRESULT CColorGrid::OnRightDown(WPARAM, LPARAM lParam) {
  ::vorn::SetFocus(hwnd);
  Choose(lParam, false);
  return 0;
}

LRESULT CColorGrid::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  // A default colour becomes -1, which equals no cell, so it gets no mark. The same happens to a
  // colour outside the grid.
  const int foregroundCell = foregroundDefault ? -1 : ColorGridCellOf(foreground);
  const int backgroundCell = backgroundDefault ? -1 : ColorGridCellOf(background);
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  for (int cell = 0; cell < kColorGridColumns * kColorGridRows; ++cell) {
    const int column = cell % kColorGridColumns, row = cell / kColorGridColumns;
    // Each edge is computed from the full size, so neighbours share it and rounding leaves no gap.
    // A width of 102 gives the edges 0, 25, 51, 76 and 102.
    const RECT r{column * client.right / kColorGridColumns, row * client.bottom / kColorGridRows,
                 (column + 1) * client.right / kColorGridColumns, (row + 1) * client.bottom / kColorGridRows};
    const COLORREF fill = editor::ResolvePaletteColor(ColorGridCellColor(cell));
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc.hdc, &r, brush);
    DeleteObject(brush);
    FrameRect(dc.hdc, &r, frame);
    if (cell == foregroundCell && cell == backgroundCell) {
      DrawMark(dc.hdc, r, u"FB", fill);
    } else if (cell == foregroundCell) {
      DrawMark(dc.hdc, r, u"F", fill);
    } else if (cell == backgroundCell) {
      DrawMark(dc.hdc, r, u"B", fill);
    }
  }
  DeleteObject(frame);
  return 0;
}

}  // namespace vorn
