// The grid's side of editing a cell in place: placing and opening the
// current column's editor through the source, committing, closing and
// taking a change back, moving the editor with the cell, the focus, and
// the key filter laid over the editor's window. The filter keeps the
// procedure it replaced per editor window, so that two grids with open
// editors each put back their own.
#include <algorithm>
#include <exception>
#include <unordered_map>

#include "grid/grid.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

struct FilteredEditor {
  WNDPROC previous = nullptr;
  CGrid* grid = nullptr;
};

std::unordered_map<HWND, FilteredEditor>& FilteredEditors() {
  static std::unordered_map<HWND, FilteredEditor> editors;
  return editors;
}

bool KeyGoesToGrid(WPARAM key) {
  switch (key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
      return true;
    default:
      return false;
  }
}

bool KeyMovesBetweenCells(WPARAM key) {
  return key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT;
}

}  // namespace

// The editor window's procedure while the editor is open: the navigation
// keys go to the grid, the others to the editor; an exception a handler
// raised during the message, kept by the window layer, goes on afterwards.
LRESULT GridEditorKeyFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& editors = FilteredEditors();
  const auto it = editors.find(hwnd);
  if (it == editors.end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  const FilteredEditor entry = it->second;
  if (message == WM_NCDESTROY) {
    editors.erase(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.previous));
    return CallWindowProcW(entry.previous, hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool passOn = true;
  if (message == WM_KEYDOWN) {
    if (KeyGoesToGrid(wParam) || (KeyMovesBetweenCells(wParam) && entry.grid->EditorKeyMode() == 1)) {
      entry.grid->DispatchKey(static_cast<UINT>(wParam));
      passOn = false;
    } else if (!KeyMovesBetweenCells(wParam)) {
      entry.grid->MarkEditorTyped();
    }
  } else if (message == WM_LBUTTONDOWN || message == WM_CHAR) {
    entry.grid->MarkEditorTyped();
  }
  if (passOn) result = CallWindowProcW(entry.previous, hwnd, message, wParam, lParam);
  if (std::exception_ptr pending = TakePendingWindowException()) std::rethrow_exception(pending);
  return result;
}

void CGrid::InstallKeyFilter(HWND window) {
  if (!window || FilteredEditors().count(window)) return;
  FilteredEditor entry;
  entry.grid = this;
  entry.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GridEditorKeyFilter)));
  FilteredEditors()[window] = entry;
}

void CGrid::RemoveKeyFilter() {
  if (!editorWindow) return;
  auto& editors = FilteredEditors();
  const auto it = editors.find(editorWindow);
  if (it != editors.end()) {
    if (IsWindow(editorWindow) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(editorWindow, GWLP_WNDPROC)) == &GridEditorKeyFilter)
      SetWindowLongPtrW(editorWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    editors.erase(it);
  }
}

bool CGrid::EditorHasFocus() const {
  HWND focus = ::vorn::GetFocus();
  return editing && editorWindow && focus && (focus == editorWindow || IsChild(editorWindow, focus));
}

void CGrid::FocusEditor() {
  if (!editing || !editorWindow || !IsWindow(editorWindow)) return;
  // The focus enters through the grid window, so that its form knows the
  // grid as its current control; the grid then hands it to the editor.
  HWND focus = ::vorn::GetFocus();
  if (hwnd && focus != hwnd && !(focus && IsChild(hwnd, focus))) {
    ::vorn::SetFocus(hwnd);
    if (::vorn::GetFocus() == editorWindow) return;
  }
  ::vorn::SetFocus(editorWindow);
}

RECT CGrid::MarkerCellRect(int c) const {
  RECT cell{};
  if (c < 0 || c >= static_cast<int>(columns.size())) return cell;
  const int line = hasColumnHeadings ? markerRow + headingRows : markerRow;
  cell = columns[c]->rect;
  cell.top = line * RowPitch();
  cell.bottom = cell.top + rowHeight - 1;
  OffsetRect(&cell, -horizontalOffset, 0);
  return cell;
}

void CGrid::PlaceCellEditor(int c) {
  if (!hwnd || !source) return;
  if (markerRow == -1) markerRow = FindMarkerRow();
  if (markerRow == -1) {
    // Not in view: the editor waits above the window, where it still
    // takes keys.
    if (!(c > LastColumn() || (SelectMode() && !listStyle)))
      OpenEditor(currentColumn, RECT{0, -rowHeight - 100, 0, -100}, 0, 0, false);
  } else {
    const int previousMarker = currentRow - (hasColumnHeadings ? headingRows : 0);
    OpenEditor(c, MarkerCellRect(c), 0, 0, false);
    editorKeyMode = 1;
    if (!newRowShown && previousMarker != markerRow) MoveMarker(previousMarker);
  }
  if (editing) OnCellEditorShown();
}

void CGrid::OpenEditor(int c, RECT cell, int clickX, int clickY, bool takeClick) {
  if (c < 0 || c > LastColumn()) return;
  CGridColumn* previousObject = currentColumnObject;
  const int previousColumn = currentColumn, previousRow = currentRow;
  currentRow = CurrentRowFromMarker(markerRow);
  currentColumn = c;
  currentColumnObject = columns[c].get();
  bool selected = false;
  if (SelectMode()) {
    SelectForEditor(selectingByMouse);
    selected = true;
  } else if (allowEditing) {
    cell.right = std::min<LONG>(cell.right, dataArea.right);
    cell.bottom = std::min<LONG>(cell.bottom, dataArea.bottom);
    RemoveKeyFilter();
    editing = true;
    HWND window = nullptr;
    try {
      GridFlagGuard<bool> busyNow(busy, true);
      window = source->OpenCellEditor(columns[c]->sourceColumn, currentRow, cell.left, cell.top, cell.right,
                                      cell.bottom, this, clickX, clickY, newRowShown, takeClick);
    } catch (...) {
      // No editor came of it: the grid does not go on as if one were open.
      editing = false;
      editorWindow = nullptr;
      throw;
    }
    editorWindow = window;
    if (window) {
      InstallKeyFilter(window);
    } else {
      editing = false;
    }
  }
  if (previousObject == currentColumnObject && previousColumn == currentColumn && previousRow == currentRow &&
      !selected && !cellChangePending)
    return;
  SetCellChangePending(false);
  OnCurrentCellChanged();
}

bool CGrid::CommitCellEdit() {
  if (!editing || !source) return true;
  if (source->CommitCellEdit() == kGridEditRefused) return false;
  if (markerRow != -1) RepaintCellNow();
  return true;
}

void CGrid::EndCellEdit() {
  if (SelectMode()) {
    AdjustSelectionBeforeMove();
    return;
  }
  if (!editing || !source) return;
  // The filter comes off before the source lets the window go.
  HWND window = editorWindow;
  RemoveKeyFilter();
  const int answer = source->CancelCellEdit();
  if (answer == kGridEditRefused) {
    InstallKeyFilter(window);
    return;
  }
  editing = false;
  editorWindow = nullptr;
  editorKeyMode = 0;
  if (answer == 1) RepaintCellNow();
  OnCellEditEnded();
}

void CGrid::UndoCellEdit() {
  if (!editing || !source) return;
  source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
  source->RefreshCellEditor();
  RepaintCellNow();
}

void CGrid::RepaintCellNow() {
  if (!windowReady || !rowsBitmap || markerRow < 0) return;
  if (currentColumn < 1 || currentColumn > LastColumn()) return;
  HDC screen = GetDC(hwnd);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, rowsBitmap);
  const int top = currentRow * RowPitch();
  RepaintCellAt(dc, *columns[currentColumn], top, top + rowHeight - 1, currentRow);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(hwnd, screen);
  Invalidate(false);
}

void CGrid::MoveEditor() {
  if (!editing || !source) return;
  RECT cell{0, -rowHeight - 100, 0, -100};
  if (markerRow != -1 && currentColumn >= 0 && currentColumn <= LastColumn()) {
    const int line = hasColumnHeadings ? markerRow + headingRows : markerRow;
    RECT r = columns[currentColumn]->rect;
    r.top = RowPitch() * line;
    r.bottom = r.top + rowHeight;
    OffsetRect(&r, -horizontalOffset, 0);
    r.top = std::max(r.top, dataArea.top);
    r.right = std::min(r.right, dataArea.right);
    r.left = std::max(r.left, dataArea.left);
    r.bottom = std::min(r.bottom, dataArea.bottom);
    if (r.left < r.right && r.top < r.bottom) cell = r;
  }
  source->MoveCellEditor(cell);
}

void CGrid::FocusCurrentCell() {
  if (editing) {
    FocusEditor();
    return;
  }
  if (currentColumn > LastColumn() || SelectMode() || !source) return;
  PlaceCellEditor(currentColumn);
  FocusEditor();
}

void CGrid::SetAllowEditing(bool on) {
  if (allowEditing == on) return;
  allowEditing = on;
  // An open editor closes when editing goes off.
  if (!on && editing && CommitCellEdit()) EndCellEdit();
}

void CGrid::ReleaseRowBookmarks() {
  selectedRows.clear();
  selectedDetails.clear();
}

}  // namespace vorn
