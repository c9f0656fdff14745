/*
 * Draws a scrolling cell grid in its own window and lays a single child EDIT control over the
 * current cell for typing. WindowProc finds the grid object and OnMessage sends keys and clicks to
 * GoToCell, which asks SelectCell, moves the cursor, scrolls and then shows the editor. CellRect
 * is the shared geometry: painting, hit testing and editor placement rely on it, and it answers an
 * empty rectangle for a scrolled-out cell. loaded_ names the cell whose text the editor holds,
 * {-1, -1} for none, and decides where HideCellEditor writes the text back. Create must run before
 * anything can be shown.
 */
#include "queryeditor/grids/draw_grid.h"

#include <algorithm>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kGridClass = u"TDrawGrid";

}  // namespace

// ---- the in-place editor

TInplaceEdit::TInplaceEdit(TCustomGrid& grid) : grid_(grid) {}

// The EDIT is a child window, so the system destroys it along with its parent. IsWindow covers the
// case where the handle is already dead.
TInplaceEdit::~TInplaceEdit() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void TInplaceEdit::Create(HWND parent) {
  hwnd_ = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
}

std::string TInplaceEdit::Text() const {
  if (!hwnd_) return {};
  const int length = GetWindowTextLengthW(hwnd_);
  // GetWindowTextW also writes a terminating null, so the buffer has one extra unit, which the
  // second resize cuts off again.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(hwnd_, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Utf16ToUtf8(text);
}

void TInplaceEdit::SetText(const std::string& text) {
  const std::u16string wide = Utf8ToUtf16(text);
  if (hwnd_) SetWindowTextW(hwnd_, wide.c_str());
}

// Zero and negative limits are sent as 0, which the edit control takes as its own largest limit.
// The value as given is kept in maxLength_, so the -1 that ShowCellEditor checks for is not lost.
void TInplaceEdit::SetMaxLength(int length) {
  maxLength_ = length;
  if (hwnd_) SendMessageW(hwnd_, EM_SETLIMITTEXT, length > 0 ? static_cast<WPARAM>(length) : 0, 0);
}

void TInplaceEdit::SelectAll() {
  if (hwnd_) SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

// Places, shows and focuses the editor in one go. An empty rectangle, as CellRect gives for a
// scrolled-out cell, shrinks it to nothing without touching its text.
void TInplaceEdit::Move(const RECT& cell) {
  if (!hwnd_) return;
  SetWindowPos(hwnd_, nullptr, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  SetFocus(hwnd_);
}

// Hidden without a redraw of its own: the grid paints the cell again.
void TInplaceEdit::Hide() {
  if (!hwnd_ || !Visible()) return;
  // Read before hiding, while the answer still holds. Focus goes back to the grid only if the
  // editor had it, so hiding does not take focus from another window.
  const bool focused = Focused();
  InvalidateRect(hwnd_, nullptr, kTrue);
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (focused) SetFocus(grid_.Handle());
}

// Tests the control's own style bit, so the answer does not depend on whether the parent windows
// are visible.
bool TInplaceEdit::Visible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }
bool TInplaceEdit::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

// ---- the grid

TCustomGrid::TCustomGrid() {
  colWidths_.assign(5, DefaultColWidth);
  rowHeights_.assign(5, DefaultRowHeight);
}

TCustomGrid::~TCustomGrid() {
  // The editor refers to this grid and its window is a child of hwnd_, so it goes first. Clearing
  // the user data next keeps messages sent during DestroyWindow from reaching a half-destroyed
  // object.
  editor_.reset();
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TCustomGrid::Create(HWND parent, const RECT& bounds) {
  RegisterQueryWindowClass(kGridClass, &TCustomGrid::WindowProc, CS_DBLCLKS, GetSysColorBrush(COLOR_WINDOW));
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, kGridClass, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
                          bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                          nullptr, nullptr, nullptr);
  // Messages sent during CreateWindowExW, including the first WM_SIZE, arrive before this pointer
  // is set and get default handling. That is why the scroll bar is set up explicitly afterwards.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  UpdateScrollBars();
}

void TCustomGrid::SetColCount(int count) {
  // At least one column beyond the fixed ones must remain. Existing widths are kept, new columns
  // get DefaultColWidth and surplus ones drop off the end.
  if (count <= FixedCols) throw EInvalidGridOperation("Fixed column count must be less than column count");
  colWidths_.resize(static_cast<size_t>(count), DefaultColWidth);
  col_ = std::min(col_, count - 1);
  Invalidate();
}

void TCustomGrid::SetRowCount(int count) {
  if (count <= FixedRows) throw EInvalidGridOperation("Fixed row count must be less than row count");
  rowHeights_.resize(static_cast<size_t>(count), DefaultRowHeight);
  row_ = std::min(row_, count - 1);
  // The cursor and the top row must stay valid indexes: with 20 rows and topRow_ 15, a new count
  // of 10 brings topRow_ to 9. The scroll bar is updated last because it reads both the count and
  // topRow_.
  topRow_ = std::clamp(topRow_, FixedRows, count - 1);
  UpdateScrollBars();
  Invalidate();
}

// Outside the grid the getters answer 0, while the setters throw.
int TCustomGrid::ColWidth(int col) const {
  return col >= 0 && col < ColCount() ? colWidths_[static_cast<size_t>(col)] : 0;
}
void TCustomGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) throw EInvalidGridOperation("Grid index out of range");
  colWidths_[static_cast<size_t>(col)] = width;
  Invalidate();
}
int TCustomGrid::RowHeight(int row) const {
  return row >= 0 && row < RowCount() ? rowHeights_[static_cast<size_t>(row)] : 0;
}
void TCustomGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) throw EInvalidGridOperation("Grid index out of range");
  rowHeights_[static_cast<size_t>(row)] = height;
  Invalidate();
}
// Overwrites heights set for single rows as well. Rows added later by SetRowCount also start with
// this height.
void TCustomGrid::SetDefaultRowHeight(int height) {
  DefaultRowHeight = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  Invalidate();
}

void TCustomGrid::Invalidate() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

void TCustomGrid::InvalidateCell(int col, int row) {
  if (!hwnd_) return;
  const RECT r = CellRect(col, row);
  if (r.right > r.left) InvalidateRect(hwnd_, &r, kTrue);
}

// Fixed rows and columns stay; the others start at the top row and left
// column. Each cell is followed by its grid line.
RECT TCustomGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return RECT{};
  // Callers recognise a hidden cell by right not being greater than left. With one fixed row,
  // topRow_ 4, rows 24 high and a line width of 1, row 0 spans 0 to 24, rows 1 to 3 are empty and
  // row 4 starts at 25.
  if ((row >= FixedRows && row < topRow_) || (col >= FixedCols && col < leftCol_)) return RECT{};
  int x = 0, y = 0;
  for (int c = 0; c < col; ++c)
    if (c < FixedCols || c >= leftCol_) x += ColWidth(c) + GridLineWidth;
  for (int r = 0; r < row; ++r)
    if (r < FixedRows || r >= topRow_) y += RowHeight(r) + GridLineWidth;
  return RECT{x, y, x + ColWidth(col), y + RowHeight(row)};
}

// The line to the right of and below a cell counts as part of it, so a click on a grid line still
// hits a cell. {-1, -1} means no cell was hit.
POINT TCustomGrid::MouseCell(POINT p) const {
  for (int row = 0; row < RowCount(); ++row)
    for (int col = 0; col < ColCount(); ++col) {
      const RECT r = CellRect(col, row);
      if (r.right > r.left && p.x >= r.left && p.x < r.right + GridLineWidth && p.y >= r.top &&
          p.y < r.bottom + GridLineWidth)
        return POINT{col, row};
    }
  return POINT{-1, -1};
}

// Counts the scrolling rows that fit completely, from topRow_ on. With a client height of 100, one
// fixed row and rows of 24 plus a line of 1, rows end at 49, 74 and 99, giving 3. The minimum of 1
// keeps page steps from becoming zero, even without a window.
int TCustomGrid::VisibleRows() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  int y = 0;
  for (int r = 0; r < FixedRows; ++r) y += RowHeight(r) + GridLineWidth;
  int rows = 0;
  for (int r = topRow_; r < RowCount() && y + RowHeight(r) <= client.bottom; ++r, ++rows) y += RowHeight(r) + GridLineWidth;
  return std::max(1, rows);
}

// Out-of-range rows are clamped, so scrolling callers can pass topRow_ plus or minus a step
// unchecked. A visible editor is moved along with its cell, and TopRowChanged runs last, when the
// new position is in force.
void TCustomGrid::SetTopRow(int row) {
  const int top = std::clamp(row, FixedRows, std::max(FixedRows, RowCount() - 1));
  if (top == topRow_) return;
  topRow_ = top;
  UpdateScrollBars();
  Invalidate();
  if (editor_ && editor_->Visible()) editor_->Move(CellRect(col_, row_));
  TopRowChanged();
}

// Scrolls by rows only and ignores the column. With topRow_ 1 and 3 visible rows, going to row 6
// sets the top row to 4, so rows 4 to 6 show.
void TCustomGrid::ScrollIntoView(int, int row) {
  if (row < FixedRows) return;
  if (row < topRow_) SetTopRow(row);
  else if (row >= topRow_ + VisibleRows()) SetTopRow(row - VisibleRows() + 1);
}

void TCustomGrid::UpdateScrollBars() {
  if (!hwnd_) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range is in row numbers, so a thumb position from WM_VSCROLL can go straight to SetTopRow.
  info.nMin = FixedRows;
  info.nMax = std::max(FixedRows, RowCount() - 1);
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = topRow_;
  SetScrollInfo(hwnd_, SB_VERT, &info, kTrue);
}

std::string TCustomGrid::GetEditText(int, int) { return {}; }
void TCustomGrid::SetEditText(int, int, const std::string&) {}
std::string TCustomGrid::GetEditMask(int, int) { return {}; }
int TCustomGrid::GetEditLimit() { return 0; }

std::unique_ptr<TInplaceEdit> TCustomGrid::CreateEditor() { return std::make_unique<TInplaceEdit>(*this); }

bool TCustomGrid::CanEditShow() {
  if (!(Options & goEditing) || (Options & goRowSelect) || !EditorMode || Designing || !hwnd_) return false;
  // Once the editor has the focus the grid itself does not, so the editor's focus must count too.
  return (Options & goAlwaysShowEditor) || GetFocus() == hwnd_ || (editor_ && editor_->Focused());
}

bool TCustomGrid::SelectCell(int, int) { return true; }

// Loads text only when the editor is new or holds another cell. Calling it again for the same cell
// just repositions the editor and keeps what was typed.
void TCustomGrid::ShowCellEditor() {
  if (!CanEditShow()) return;
  bool load = false;
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->Create(hwnd_);
    load = true;
  } else if (loaded_.x != col_ || loaded_.y != row_) {
    HideCellEditor();
    load = true;
  }
  if (load) {
    loaded_ = POINT{col_, row_};
    editor_->EditMask = GetEditMask(col_, row_);
    editor_->SetText(GetEditText(col_, row_));
    editor_->SetMaxLength(GetEditLimit());
    mayModify_ = editor_->MaxLength() != -1;
    editor_->SelectAll();
  }
  // Asked again because HideCellEditor and the overridable text methods ran in between and may
  // have changed the focus or the mode.
  if (CanEditShow()) editor_->Move(CellRect(col_, row_));
}

HWND TCustomGrid::EditorWindow() {
  if (!editor_ && hwnd_) {
    editor_ = CreateEditor();
    editor_->Create(hwnd_);
    // No cell is loaded yet, so the next ShowCellEditor fetches the text, and a hide before that
    // writes nothing back.
    loaded_ = POINT{-1, -1};
  }
  return editor_ ? editor_->Handle() : nullptr;
}

void TCustomGrid::HideCellEditor() {
  if (!editor_) return;
  // The guard hides the editor even when SetEditText throws. It resets loaded_ before Hide,
  // because Hide may move the focus to the grid and re-enter ShowCellEditor, which must not store
  // the same text twice.
  struct Hide {
    TCustomGrid* grid;
    ~Hide() {
      grid->loaded_ = POINT{-1, -1};
      grid->editor_->Hide();
    }
  } hide{this};
  if (loaded_.x >= 0) SetEditText(loaded_.x, loaded_.y, editor_->Text());
}

// If SelectCell refuses, the cursor stays put, yet the editor is still shown for the old cell and
// OnClick still runs. Keyboard moves come through here as well.
void TCustomGrid::GoToCell(int col, int row, bool moveAnchor) {
  SetCurrentCell(col, row, moveAnchor, true);
  ShowCellEditor();
  if (OnClick) OnClick();
}

void TCustomGrid::SetCurrentCell(int col, int row, bool moveAnchor, bool show) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
    throw EInvalidGridOperation("Grid index out of range");
  if (!SelectCell(col, row)) return;
  const int oldCol = col_, oldRow = row_;
  col_ = col;
  row_ = row;
  // The cursor has already moved, so the text is written back through loaded_, not col_ and row_.
  // With goAlwaysShowEditor this is left to ShowCellEditor, which notices the changed cell.
  if (!(Options & goAlwaysShowEditor)) HideCellEditor();
  // For row selection the anchor sits in the last column and the cursor in the first scrolling
  // one, so the range between them spans the row: with 5 columns and one fixed, columns 1 to 4.
  if (moveAnchor || !(Options & goRangeSelect)) anchor_ = POINT{(Options & goRowSelect) ? ColCount() - 1 : col, row};
  if (Options & goRowSelect) col_ = FixedCols;
  if (show) ScrollIntoView(col_, row_);
  InvalidateCell(oldCol, oldRow);
  InvalidateCell(col_, row_);
  if (Options & goRowSelect) Invalidate();
}

void TCustomGrid::Paint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillSysColor(hdc, client, COLOR_WINDOW);
  HPEN line = CreatePen(PS_SOLID, GridLineWidth, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(hdc, line);
  for (int row = 0; row < RowCount(); ++row)
    for (int col = 0; col < ColCount(); ++col) {
      const RECT r = CellRect(col, row);
      if (r.right <= r.left || r.top >= client.bottom || r.left >= client.right) continue;
      const bool fixed = col < FixedCols || row < FixedRows;
      uint32_t state = fixed ? static_cast<uint32_t>(gdFixed) : 0u;
      if (!fixed && col == col_ && row == row_) state |= gdFocused;
      // The anchor may lie on either side of the cursor: anchor row 5 and current row 2 select
      // rows 2 to 5.
      const bool inRange = row >= std::min<int>(anchor_.y, row_) && row <= std::max<int>(anchor_.y, row_) &&
                           col >= std::min<int>(anchor_.x, col_) && col <= std::max<int>(anchor_.x, col_);
      if (!fixed && (inRange || ((Options & goRowSelect) && row == row_))) state |= gdSelected;
      if (fixed) FillSysColor(hdc, r, COLOR_BTNFACE);
      DrawCell(hdc, col, row, r, state);
      const bool vert = fixed ? (Options & goFixedVertLine) : (Options & goVertLine);
      const bool horz = fixed ? (Options & goFixedHorzLine) : (Options & goHorzLine);
      // The lines run in the gap CellRect leaves after each cell. LineTo omits its end point, so
      // the extra GridLineWidth fills the corner.
      if (vert) {
        MoveToEx(hdc, r.right, r.top, nullptr);
        LineTo(hdc, r.right, r.bottom + GridLineWidth);
      }
      if (horz) {
        MoveToEx(hdc, r.left, r.bottom, nullptr);
        LineTo(hdc, r.right + GridLineWidth, r.bottom);
      }
      if ((state & gdFocused) && !(Options & goRowSelect) && GetFocus() == hwnd_) DrawFocusRect(hdc, &r);
    }
  // A pen must not be deleted while it is selected into a device context, so the old one goes back
  // first.
  SelectObject(hdc, old);
  DeleteObject(line);
  EndPaint(hwnd_, &ps);
}

// Returns false for keys it does not use, which OnMessage then hands to default processing. Moves
// past an edge are clamped after the switch.
bool TCustomGrid::KeyDown(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  int col = col_, row = row_;
  switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT: --col; break;
    case VK_RIGHT: ++col; break;
    case VK_PRIOR: row -= VisibleRows(); break;
    case VK_NEXT: row += VisibleRows(); break;
    case VK_HOME: col = FixedCols; break;
    case VK_END: col = ColCount() - 1; break;
    case VK_TAB:
      if (!(Options & goTabs)) return false;
      // Tab wraps between rows: with 5 columns and one fixed, Tab in column 4 of row 2 goes to
      // column 1 of row 3, and Shift+Tab goes back.
      if (shift) {
        if (--col < FixedCols) {
          col = ColCount() - 1;
          --row;
        }
      } else if (++col >= ColCount()) {
        col = FixedCols;
        ++row;
      }
      break;
    case VK_F1 + 1:  // F2
      EditorMode = true;
      ShowCellEditor();
      return true;
    default: return false;
  }
  col = std::clamp(col, FixedCols, ColCount() - 1);
  row = std::clamp(row, FixedRows, RowCount() - 1);
  // Shift keeps the anchor so that a range can grow, except with Tab, where it only gives the
  // direction.
  if (col != col_ || row != row_) GoToCell(col, row, !shift || key == VK_TAB);
  return true;
}

void TCustomGrid::BeginRowMove(int row) {
  if (!(Options & goRowMoving) || row < FixedRows || row >= RowCount()) return;
  movingRow_ = row;
  // With the capture, the button release reaches this window even when the mouse has left it.
  SetCapture(hwnd_);
}

void TCustomGrid::MouseDown(POINT client, WPARAM keys) {
  SetFocus(hwnd_);
  const POINT cell = MouseCell(client);
  if (cell.x >= 0 && cell.x < FixedCols && cell.y >= FixedRows) BeginRowMove(cell.y);
  // Also catches a click outside the cells, since MouseCell then gives -1.
  if (cell.x < FixedCols || cell.y < FixedRows) return;
  if (Options & goEditing) EditorMode = true;
  GoToCell(cell.x, cell.y, !(keys & MK_SHIFT));
}

LRESULT TCustomGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScrollBars(); return 0;
    // In a dialog, Tab comes to the grid only with goTabs; otherwise it moves on to the next
    // control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | ((Options & goTabs) ? DLGC_WANTTAB : 0);
    case WM_KEYDOWN:
      if (KeyDown(wParam)) return 0;
      break;
    case WM_LBUTTONDOWN: MouseDown(MessagePoint(lParam), wParam); return 0;
    case WM_LBUTTONUP:
      if (movingRow_ >= 0) {
        const int from = movingRow_;
        // Cleared before ReleaseCapture and RowMoved, so that messages they cause do not find a
        // move still in progress.
        movingRow_ = -1;
        if (GetCapture() == hwnd_) ReleaseCapture();
        const POINT p = MessagePoint(lParam);
        POINT cell = MouseCell(p);
        if (cell.y < 0) {
          // Released outside the cells: above the rows is the first row, else the last.
          RECT first = CellRect(0, FixedRows);
          cell.y = p.y < first.top ? FixedRows : RowCount() - 1;
        }
        const int to = std::clamp(static_cast<int>(cell.y), FixedRows, std::max(FixedRows, RowCount() - 1));
        if (to != from) RowMoved(from, to);
        return 0;
      }
      break;
    case WM_VSCROLL:
      switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTopRow(topRow_ - 1); break;
        case SB_LINEDOWN: SetTopRow(topRow_ + 1); break;
        case SB_PAGEUP: SetTopRow(topRow_ - VisibleRows()); break;
        case SB_PAGEDOWN: SetTopRow(topRow_ + VisibleRows()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTopRow(HIWORD(wParam)); break;
        default: break;
      }
      return 0;
    case WM_SETFOCUS:
      if (Options & goAlwaysShowEditor) {
        EditorMode = true;
        ShowCellEditor();
      }
      InvalidateCell(col_, row_);
      return 0;
    case WM_KILLFOCUS: InvalidateCell(col_, row_); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TCustomGrid::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // No object is found before Create has stored the pointer or after the destructor has cleared
  // it.
  if (TCustomGrid* grid = WindowObject<TCustomGrid>(hwnd)) return grid->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// ---- the draw grid

TDrawGrid::TDrawGrid() = default;

// Without a handler the cell shows just the background that Paint filled in.
void TDrawGrid::DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) {
  if (OnDrawCell) OnDrawCell(hdc, col, row, rect, state);
}

// Without a handler the cursor may go to any cell.
bool TDrawGrid::SelectCell(int col, int row) { return OnSelectCell ? OnSelectCell(col, row) : true; }

}  // namespace vorn::queryeditor
