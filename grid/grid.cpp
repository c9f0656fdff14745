// The grid window's life cycle, its messages, its IGrid setters and the
// header and tip windows. Layout and horizontal scrolling are in
// grid_layout.cpp, vertical scrolling and reloads in grid_rows.cpp,
// painting in grid_paint.cpp.
#include "grid/grid.h"

#include "engine/builtins/settings_store.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
// The colour question an editor window asks its parent (WM_CTLCOLOR).
constexpr UINT kMessageCtlColor = 0x0019;
}  // namespace

// No brush is made here: `backgroundBrush` stays null until SetBackgroundColor runs, and
// FillBackground then uses a temporary one. The two header windows get their back pointer before
// any of their messages can need it.
CGrid::CGrid()
    : highlightColor(GetSysColor(COLOR_HIGHLIGHT)),
      backgroundColor(GetSysColor(COLOR_WINDOW)),
      defaultMemoEditor(GetGridDefaultMemoEditor() == 1 ? 1 : 0) {
  indicatorWnd.grid = this;
  headingWnd.grid = this;
}

// The tip, the key filter and the timer go first, while the window still exists. DestroyWindow is
// called in the body because the object is still a CGrid there with all its members alive, so
// messages sent during destruction can still be handled.
CGrid::~CGrid() {
  HideTip();
  RemoveKeyFilter();
  StopScrollTimer();
  if (hwnd) DestroyWindow();
  if (backgroundBrush) DeleteObject(backgroundBrush);
  if (rowsBitmap) DeleteObject(rowsBitmap);
  indicatorWnd.DropBitmap();
  headingWnd.DropBitmap();
  // The bookmarks go back while the source still stands.
  selectedRows.clear();
  selectedDetails.clear();
  topBookmark.Reset();
  bottomBookmark.Reset();
  topDetails.Reset();
  bottomDetails.Reset();
}

// Must run before the window is created, since OnCreate fails without a source. `slots` counts the
// fixed columns too: with 6 slots and 1 fixed, GetColumnCount answers 5. The four holders are
// bound to this source but start without a row.
void CGrid::AttachSource(IGridSource* gridSource, int slots, int headings, int fixed, int lineWidth) {
  source = gridSource;
  columnSlots = slots;
  headingRows = headings;
  fixedColumns = fixed;
  gridLineWidth = lineWidth;
  sourcePaintsCells = source && source->PaintsCells();
  topBookmark = GridBookmarkHolder(source, nullptr);
  bottomBookmark = GridBookmarkHolder(source, nullptr);
  topDetails = GridDetailHolder(source);
  bottomDetails = GridDetailHolder(source);
}

// A case that returns has finished with the message; one that breaks hands it on to CWnd
// afterwards, as WM_SIZE and WM_RBUTTONDOWN do.
LRESULT CGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (OnCreate() < 0) return -1;
      break;
    case WM_SIZE:
      OnSize(wParam, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Answering 1 stops the system from erasing, which would flicker because WM_PAINT copies
      // finished bitmaps over the area.
      return 1;
    case WM_HSCROLL:
      OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == 10391 && source) {
        source->SetEditorButtonValue(currentRow, GetCurrentColumnNumber(), 0, 0, 0, 0, nullptr);
        return 0;
      }
      break;
    case 0x13FA:
      if (source) source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), static_cast<int>(wParam));
      return 0;
    case 0x13FB:
      RefreshEditorColumns();
      // The form goes: an empty new row shown is given up, not left pending
      // on a rowset that outlives the form (a work area's).
      if (source && newRowShown && !source->IsRowModified()) source->AbandonRow();
      return 0;
    case WM_KEYDOWN:
      // Other keys fall through to CWnd.
      if (GridKeepsKey(static_cast<UINT>(wParam))) {
        DispatchKey(static_cast<UINT>(wParam));
        return 0;
      }
      break;
    case WM_SETFOCUS: {
      // CWnd handles the focus first and its answer is kept, because FocusCurrentCell may move the
      // focus on to the editor.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      FocusCurrentCell();
      return result;
    }
    case WM_LBUTTONDOWN:
      ClickCell(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_RBUTTONDOWN:
      RightClickCell(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      break;
    case WM_MOUSEMOVE:
      // The coordinates are signed 16-bit values: a captured mouse 5 pixels left of the window
      // sends 0xFFFB, which the cast turns into -5 instead of 65531.
      MouseMoveInGrid(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      break;
    case kMessageCtlColor:
      // Only the open editor gets a brush from the source; for other child windows the answer is
      // 0.
      if (editing && source && reinterpret_cast<HWND>(lParam) == editorWindow)
        return reinterpret_cast<LRESULT>(source->GetEditorBrush(GetCurrentColumnNumber()));
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// Returning -1 without a source makes WM_CREATE fail, and so the window's creation. The order
// matters: columns come before the scroll ranges, and the bars exist before their ranges and thumb
// are set.
int CGrid::OnCreate() {
  if (!source) return -1;
  source->AttachGrid(this);
  sourceCountsRows = DecideScrollModel();
  rowMode = kGridRowModeCurrent;
  // The row the source stands on at creation becomes the top row.
  topBookmark = GridBookmarkHolder(source, source->GetBookmark());
  hasDetails = source->HasLinkedDetails();
  if (hasDetails) {
    // The old details are released before the rowset list is refilled, and the list is filled
    // before CollectBookmarks, which takes it as input.
    topDetails.Reset();
    bottomDetails.Reset();
    selectedDetails.clear();
    source->ClearList(&detailRowsets);
    source->CollectDetailRowsets(&detailRowsets);
    source->CollectBookmarks(detailRowsets, topDetails.List());
  }
  markerRow = -1;
  RECT client{};
  GetClientRect(&client);
  columns.clear();
  // Index 0 is taken by the indicator even when it is not shown; its width is then 0. Data columns
  // therefore start at index 1 either way.
  auto indicator = std::make_unique<CGridColumn>();
  indicator->cellHeight = rowHeight;
  indicator->width = hasIndicator ? source->GetColumnWidth(0) : 0;
  indicator->rect = {client.left, client.top, client.left + indicator->width,
                     client.bottom - GetSystemMetrics(SM_CYHSCROLL)};
  columns.push_back(std::move(indicator));
  BuildDataColumns(true);
  // Set only once the columns exist: `windowReady` is what lets SetBackgroundColor lay out and
  // repaint.
  sizeHandlingReady = true;
  windowReady = true;
  const DWORD childStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  const RECT none{0, 0, 0, 0};
  vScrollBar.Create(u"ScrollBar", u"", childStyle | SBS_VERT | (vScrollBarShown ? 0 : 0), none, this, 1);
  hScrollBar.Create(u"ScrollBar", u"", childStyle | SBS_HORZ, none, this, 2);
  // A bar that is not wanted is still created and only hidden, so it can be shown later without
  // creating a window.
  if (!vScrollBarShown) vScrollBar.ShowWindow(SW_HIDE);
  if (!hScrollBarShown) hScrollBar.ShowWindow(SW_HIDE);
  SetHorizontalRange();
  UpdateVerticalScrollRange();
  indicatorWnd.Create(nullptr, u"", childStyle, none, this, 3);
  headingWnd.Create(nullptr, u"", childStyle, none, this, 4);
  if (!hasIndicator) indicatorWnd.ShowWindow(SW_HIDE);
  if (!hasColumnHeadings) headingWnd.ShowWindow(SW_HIDE);
  currentColumn = 1;
  editing = false;
  currentColumnObject = columns.size() > 1 ? columns[1].get() : nullptr;
  UpdateVerticalThumb();
  EstimateCapacity();
  firstFocusPending = true;
  return 0;
}

bool CGrid::GridKeepsKey(UINT key) {
  switch (key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      return true;
    default:
      return false;
  }
}

// A stored brush goes through the virtual FillWithBrush; without one, a brush of the current
// colour is made and deleted within the call.
void CGrid::FillBackground(HDC dc, const RECT& rect) {
  if (backgroundBrush) {
    FillWithBrush(dc, rect, backgroundBrush);
    return;
  }
  HBRUSH brush = CreateSolidBrush(backgroundColor);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void CGrid::FillWithBrush(HDC dc, const RECT& rect, HBRUSH brush) { FillRect(dc, &rect, brush); }

// A request made while the grid is busy is dropped, not queued. ReloadResetMarker differs only in
// Reload's first argument, which its declaration calls unused.
void CGrid::ReloadKeepMarker() {
  if (!busy) Reload(true, true, true);
}

void CGrid::ReloadResetMarker() {
  if (!busy) Reload(false, true, true);
}

void CGrid::RefreshEditorColumns() {
  if (source) source->RefreshEditorColumns();
}

// The source learns the colour before the repaint, so cells it paints can already use it. A
// transparent grid keeps no brush.
void CGrid::SetBackgroundColor(COLORREF color) {
  GridFlagGuard<bool> changing(colorChange, true);
  backgroundColor = color;
  if (source) source->SetBackgroundColor(color);
  if (backgroundBrush) DeleteObject(backgroundBrush);
  backgroundBrush = transparent ? nullptr : CreateSolidBrush(color);
  if (windowReady) {
    Relayout();
    Invalidate(false);
  }
}

// Translates a display place into the source's column number; they differ once columns are moved.
// If the places hold source columns 1, 3, 2, current column 2 answers 3. An index outside the
// array, as before creation, is returned unchanged.
int CGrid::GetCurrentColumnNumber() {
  if (currentColumn >= 0 && currentColumn < static_cast<int>(columns.size()))
    return columns[currentColumn]->sourceColumn;
  return currentColumn;
}

// Answers a display index, or -1 for none. The source's mark counts from 0 and `sourceColumn` from
// 1, so mark 2 is looked up as source column 3.
int CGrid::GetFrozenColumnIndex() {
  if (!frozenColumnOn || columns.empty() || !source) return -1;
  const int marked = source->GetMarkedColumnIndex();
  if (marked < 0) return -1;
  for (int k = fixedColumns; k < static_cast<int>(columns.size()); ++k)
    if (columns[k]->sourceColumn == marked + 1) return k;
  return -1;
}

void CGrid::SetFrozenColumn(bool on) {
  frozenColumnOn = on;
  if (!on || !editing) return;
  // An open editor moves into the frozen column.
  const int frozen = GetFrozenColumnIndex();
  // A refused commit leaves the editor where it is.
  if (frozen < 0 || frozen == currentColumn || !CommitCellEdit()) return;
  EndCellEdit();
  // EndCellEdit leaves `editing` set when the source refuses, so it is tested again before a
  // second editor is placed.
  if (!editing) PlaceCellEditor(frozen);
}

// ---- header windows and the tip

LRESULT CGridHeaderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  // The range runs from mouse moves through the down, up and double-click messages of the left,
  // right and middle buttons. CWnd still gets them afterwards.
  if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && grid) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    grid->HeaderMouse(*this, message, wParam, p);
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps{};
    // BeginPaint and EndPaint run even without a bitmap; otherwise the area would stay invalid and
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &ps);
    if (bitmap) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, bitmap);
      const RECT& r = ps.rcPaint;
      BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The point is moved into the grid's client coordinates first, because ColumnAt works in those. A
// point past the last column is ignored.
void CGrid::HeadingMouseAction(CGridHeaderWnd& header, UINT message, WPARAM keys, POINT point) {
  if (!source || !header.hwnd) return;
  MapWindowPoints(header.hwnd, hwnd, &point, 1);
  const int k = ColumnAt(point.x);
  if (k < 0 || k >= static_cast<int>(columns.size())) return;
  source->HeadingMouse(columns[k]->sourceColumn, message, keys);
}

// A null bookmark is ignored; duplicates are not checked for.
void CGrid::SelectRow(GridBookmark bookmark) {
  if (bookmark) selectedRows.emplace_back(source, bookmark);
}

// The new bitmap stays selected into the drawing context until EndDrawing. That call must come
// before the window paints, since a bitmap can be selected into only one context at a time. A null
// answer means there is nothing to draw on.
HDC CGridHeaderWnd::BeginDrawing(HDC screen, int width, int height) {
  DropBitmap();
  if (width <= 0 || height <= 0) return nullptr;
  bitmap = CreateCompatibleBitmap(screen, width, height);
  if (!bitmap) return nullptr;
  drawing_ = CreateCompatibleDC(screen);
  old_ = SelectObject(drawing_, bitmap);
  return drawing_;
}

// Puts the old object back so that the bitmap is free to be painted or deleted. Calling it again
// does nothing.
void CGridHeaderWnd::EndDrawing() {
  if (!drawing_) return;
  SelectObject(drawing_, old_);
  DeleteDC(drawing_);
  drawing_ = nullptr;
}

void CGridHeaderWnd::DropBitmap() {
  // A bitmap cannot be deleted while it is selected into a context, so an unfinished drawing is
  // ended first.
  EndDrawing();
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
}

// The whole tip, text included, is drawn while erasing.
LRESULT CScrollBarTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client{};
    GetClientRect(&client);
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(dc, &client, back);
    DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    // DrawTextExW takes a writable buffer, so it gets a copy.
    std::u16string drawn = text;
    DrawTextExW(dc, drawn.data(), static_cast<int>(drawn.size()), &client, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL,
                nullptr);
    SetTextColor(dc, oldColor);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CScrollBarTip::SetText(const std::u16string& value) {
  text = value;
  // The erase flag must be true, since the new text appears only through WM_ERASEBKGND.
  InvalidateRect(nullptr, true);
}

}  // namespace vorn
