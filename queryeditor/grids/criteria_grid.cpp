#include "queryeditor/grids/criteria_grid.h"

#include <algorithm>
#include <cstdio>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr UINT kMenuDeleteRow = 1, kMenuFirstType = 100;
constexpr const char* kDeleteRowCaption = "&Delete Row";

// The grid's in-place editor: its changes go into the edited cell as they
// are typed; leaving it (the focus, or the component's exit message)
// commits the row when the text changed; the navigation keys are the grid's.
class TGQEInPlaceEdit : public TInplaceEdit {
 public:
  explicit TGQEInPlaceEdit(TGQEGrid& grid) : TInplaceEdit(grid), owner_(grid) {}
  void Create(HWND parent) override {
    TInplaceEdit::Create(parent);
    proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TGQEInPlaceEdit>(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
      case WM_KEYDOWN: {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR ||
            wParam == VK_NEXT || (ctrl && wParam == VK_DELETE))
          return SendMessageW(self->owner_.Handle(), message, wParam, lParam);
        break;
      }
      case WM_CHAR:
        if (wParam == '\t' || wParam == '\r') return 0;
        break;
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTARROWS;
      case CM_EXIT: self->owner_.EditorLeft(); return 0;
      case WM_KILLFOCUS: {
        const LRESULT r = CallWindowProcW(self->proc_, hwnd, message, wParam, lParam);
        self->owner_.EditorLeft();
        return r;
      }
      default: break;
    }
    return CallWindowProcW(self->proc_, hwnd, message, wParam, lParam);
  }

 private:
  TGQEGrid& owner_;
  WNDPROC proc_ = nullptr;
};

}  // namespace

std::vector<std::string> PickListItems(uint8_t kind, const TQryObjectManager* manager) {
  switch (kind) {
    case kPickSummaries:
      return {"SUM", "SUM DISTINCT", "COUNT", "COUNT DISTINCT", "AVG", "AVG DISTINCT", "MIN", "MAX"};
    case kPickExists: return {"EXISTS", "NOT EXISTS"};
    case kPickCompare:
      return {"=",  ">",      "<",          ">=",          "<=",      "<>",         "LIKE",
              "NOT LIKE", "IN", "NOT IN", "BETWEEN", "NOT BETWEEN", "IS NULL", "IS NOT NULL"};
    case kPickCompareNoNull:
      return {"=", ">", "<", ">=", "<=", "<>", "LIKE", "NOT LIKE", "IN", "NOT IN", "BETWEEN", "NOT BETWEEN"};
    case kPickCompareSimple: return {"=", ">", "<", ">=", "<=", "<>"};
    case kPickFields:
    case kPickJoinFields: {
      std::vector<std::string> names = manager ? manager->FieldNames() : std::vector<std::string>{};
      std::sort(names.begin(), names.end());
      return names;
    }
    default: return {};
  }
}

TGQEGrid::TGQEGrid(TQryObjectManager* manager) : manager_(manager) {
  Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing | goTabs |
            goAlwaysShowEditor;
  colWidths_.assign(2, DefaultColWidth);
  rowHeights_.assign(2, 18);
  DefaultRowHeight = 18;
  colWidths_[0] = 25;
  rows_.resize(2);
  col_ = 1;
  row_ = 1;
}

TGQEGrid::~TGQEGrid() = default;

void TGQEGrid::CreateGrid(HWND parent, const RECT& bounds) {
  BuildRowDefs();
  InitRow(1);
  Create(parent, bounds);
  EditorMode = true;
  LayoutRows();
}

TRowDef& TGQEGrid::AddRowType(const std::string& caption, bool inMenu, std::vector<TCellDef> cells) {
  auto def = std::make_unique<TRowDef>();
  def->Caption = caption;
  def->InMenu = inMenu;
  def->TypeId = static_cast<int32_t>(rowTypes_.size());
  def->Cells = std::move(cells);
  rowTypes_.push_back(std::move(def));
  return *rowTypes_.back();
}

void TGQEGrid::AppendRowObject(int row) {
  if (row <= 0) return;
  if (static_cast<int>(rows_.size()) <= row) rows_.resize(static_cast<size_t>(row) + 1);
  if (!rows_[static_cast<size_t>(row)]) {
    auto r = std::make_unique<TGridRow>();
    r->Grid = this;
    rows_[static_cast<size_t>(row)] = std::move(r);
  }
  rows_[static_cast<size_t>(row)]->RowNumber = row;
}

TGridRow* TGQEGrid::RowAt(int row) const {
  return row > 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

TGridCell* TGQEGrid::CellAt(TGridRow* row, int index) const {
  if (!row || row->Cells.empty()) return nullptr;
  return &row->Cells[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(row->Cells.size()) - 1))];
}

TGridCell& TGQEGrid::CellOf(int cell, int row) {
  TGridRow* r = RowAt(row);
  if (!r || cell < 0 || cell >= static_cast<int>(r->Cells.size())) {
    char text[64];
    std::snprintf(text, sizeof text, "Error accessing Row %d, Col %d", row, cell);
    const std::u16string wide = Utf8ToUtf16(text);
    MessageBoxW(hwnd_, wide.c_str(), u"Error", MB_OK | MB_ICONHAND);
    throw EQueryError(text);
  }
  return r->Cells[static_cast<size_t>(cell)];
}

void TGQEGrid::SetRowType(TGridRow* row, int type) {
  if (!row || type < 0 || type >= static_cast<int>(rowTypes_.size())) return;
  row->Cells.clear();
  const TRowDef& def = *rowTypes_[static_cast<size_t>(type)];
  if (row->RowNumber != 0)
    for (const TCellDef& c : def.Cells) {
      TGridCell cell;
      cell.Text = c.DefaultText;
      cell.Def = &c;
      cell.Caption = c.Caption;
      cell.EditStyle = c.EditStyle;
      row->Cells.push_back(cell);
    }
  row->Def = &def;
  LayoutRow(row->RowNumber);
}

void TGQEGrid::LayoutRows() {
  if (hwnd_) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    colWidths_[1] = std::max(1, static_cast<int>(client.right) - colWidths_[0] + 3);
  }
  for (int r = 1; r < static_cast<int>(rows_.size()); ++r) LayoutRow(r);
}

// Cells share column 1 by their percentages within their bounds; the last
// takes the rest of the row.
void TGQEGrid::LayoutRow(int row) {
  TGridRow* r = RowAt(row);
  if (!r) return;
  const int width1 = ColWidth(1), width0 = ColWidth(0);
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  const int gridWidth = client.right > 0 ? static_cast<int>(client.right) : width0 + width1;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  const bool bar = hwnd_ && GetScrollInfo(hwnd_, SB_VERT, &info) && info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
  const size_t n = r->Cells.size();
  for (size_t i = 0; i < n; ++i) {
    TGridCell& c = r->Cells[i];
    const TCellDef* d = c.Def;
    if (n == 1) {
      c.Width = width1;
    } else if (i + 1 < n) {
      c.Width = static_cast<int32_t>(width1 * (d ? d->Percent : 0) * 0.01);
      if (d && c.Width < d->MinWidth) c.Width = d->MinWidth;
      if (d && c.Width > d->MaxWidth) c.Width = d->MaxWidth;
    } else {
      c.Width = gridWidth - r->Cells[i - 1].Right - static_cast<int>(n);
      if (bar) c.Width -= GetSystemMetrics(SM_CXVSCROLL) + 3;
    }
    c.Left = i == 0 ? width0 + 1 : r->Cells[i - 1].Right + 1;
    c.Right = c.Left + c.Width - 1;
  }
}

std::string TGQEGrid::GetEditText(int, int row) {
  TGridCell* c = CellAt(RowAt(row), cellIndex_);
  return c ? c->Text : std::string();
}

void TGQEGrid::ShowCellEditor() {
  TCustomGrid::ShowCellEditor();
  if (!editor_ || !editor_->Visible()) return;
  TGridRow* r = RowAt(row_);
  TGridCell* c = CellAt(r, cellIndex_);
  if (!c) return;
  const RECT rowRect = CellRect(1, row_);
  editedCell_ = std::min<int>(cellIndex_, static_cast<int>(r->Cells.size()) - 1);
  editedRow_ = row_;
  editor_->SetText(c->Text);
  oldText_ = c->Text;
  editor_->SelectAll();
  editor_->Move(RECT{c->Left, rowRect.top, c->Left + std::max(1, static_cast<int>(c->Width) - 2), rowRect.bottom});
}

std::unique_ptr<TInplaceEdit> TGQEGrid::CreateEditor() { return std::make_unique<TGQEInPlaceEdit>(*this); }

void TGQEGrid::EditorLeft() {
  if (!editor_ || inExit_) return;
  const std::string text = editor_->Text();
  if (text == oldText_) return;
  inExit_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inExit_};
  oldText_ = text;
  if (TGridRow* r = RowAt(editedRow_); r && editedCell_ >= 0 && editedCell_ < static_cast<int>(r->Cells.size()))
    r->Cells[static_cast<size_t>(editedCell_)].Text = text;
  CommitEdit();
}

void TGQEGrid::FocusGridCell(int cell, int row, bool clearSelection, bool commit) {
  if (clearSelection) ClearSelection();
  if (commit && editor_) EditorLeft();
  if (editor_) editor_->Hide();
  if (row >= RowCount()) row = 1;
  if (row < 1) row = 1;
  cellIndex_ = std::max(0, cell);
  if (TGridRow* r = RowAt(row)) cellIndex_ = std::min<int>(cellIndex_, std::max(0, static_cast<int>(r->Cells.size()) - 1));
  editedCell_ = cellIndex_;
  editedRow_ = row;
  TCustomGrid::SetCurrentCell(1, row, true, true);
  Invalidate();
  ShowCellEditor();
}

bool TGQEGrid::CommitRow(int row) {
  TGridRow* r = RowAt(row);
  if (!r) return false;
  std::vector<std::string> cells;
  for (const TGridCell& c : r->Cells) cells.push_back(c.Text);
  const bool empty = std::all_of(cells.begin(), cells.end(), [](const std::string& t) { return t.empty(); });
  if (empty && row != RowCount() - 1) {
    DeleteGridRow(row);
    return false;
  }
  const bool complete = IsRowComplete(row, cells, r->Expression);
  r = RowAt(row);
  if (!r) return false;
  r->Unstored = !complete;
  bool result = true;
  if (complete) {
    result = StoreRow(row, cells, r->Expression);
    r = RowAt(row);
    if (!r) return result;
    r->Unstored = !result;
    if (result && row == RowCount() - 1) {
      InitRow(RowCount());
      SetRowCount(RowCount() + 1);
    }
  }
  r->Valid = result;
  Invalidate();
  return result;
}

LRESULT TGQEGrid::SendToManager(UINT message, WPARAM wParam, LPARAM lParam) {
  return hObjMgr ? SendMessageW(hObjMgr, message, wParam, lParam) : -1;
}

void TGQEGrid::ClearSelection() {
  bool any = false;
  for (auto& r : rows_)
    if (r && r->Selected) {
      r->Selected = false;
      any = true;
    }
  if (any) Invalidate();
}

void TGQEGrid::RenumberRows() {
  for (size_t i = 1; i < rows_.size(); ++i)
    if (rows_[i]) rows_[i]->RowNumber = static_cast<int32_t>(i);
}

bool TGQEGrid::RowIsStored() {
  TGridRow* r = RowAt(row_);
  return r && !r->Unstored;
}

bool TGQEGrid::IsRowComplete(int, std::vector<std::string>& cells, void*) {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& t) { return !t.empty(); });
}

bool TGQEGrid::StoreRow(int, const std::vector<std::string>&, void*) { return false; }

void TGQEGrid::DeleteGridRow(int row) {
  ClearSelection();
  FocusGridCell(0, std::max(row - 1, 1), false, false);
  Invalidate();
  RenumberRows();
  if (manager_) manager_->QueryChanged();
}

void TGQEGrid::RemoveRow(int row) {
  if (row <= 0 || row >= static_cast<int>(rows_.size())) return;
  rows_.erase(rows_.begin() + row);
  RenumberRows();
  rowHeights_.resize(static_cast<size_t>(std::max(2, RowCount() - 1)), DefaultRowHeight);
  if (static_cast<int>(rows_.size()) < RowCount()) InitRow(RowCount() - 1);
  row_ = std::min(row_, RowCount() - 1);
  UpdateScrollBars();
  Invalidate();
  ShowCellEditor();
  if (manager_) manager_->QueryChanged();
}

int TGQEGrid::MenuItemState(const std::string& caption) {
  TGridRow* r = RowAt(row_);
  return r && r->Def && r->Def->Caption == caption ? kMenuChecked : kMenuUnchecked;
}

void TGQEGrid::MenuItemClick(const std::string& caption) {
  if (caption == kDeleteRowCaption) {
    DeleteGridRow(row_);
    return;
  }
  if (caption == "D&rill down") {
    DrillDown(row_);
    return;
  }
  if (caption == "Drill &Out") {
    DrillOut();
    return;
  }
  const auto type = std::find_if(rowTypes_.begin(), rowTypes_.end(), [&](const auto& d) { return d->Caption == caption; });
  if (type == rowTypes_.end()) return;
  ClearSelection();
  if (row_ < 1) row_ = 1;
  TGridRow* r = RowAt(row_);
  if (!r) return;
  const bool changed = r->Def != type->get();
  const int typeIndex = static_cast<int>(type - rowTypes_.begin());
  SetRowType(r, typeIndex);
  if (!r->Unstored) LoadRow(row_, false, typeIndex);
  cellIndex_ = 0;
  r = RowAt(row_);
  if (changed && r && !r->Cells.empty()) {
    r->Cells[0].Text.clear();
    if (typeIndex == 0) CommitRow(row_);
  }
  if (editor_) editor_->Hide();
  loaded_ = POINT{-1, -1};
  ShowCellEditor();
}

void TGQEGrid::DropField(int cell, int row, const std::string& qualifiedField) {
  TGridCell& c = CellOf(cell, row);
  c.Text = qualifiedField;
  FocusGridCell(cell, row, false, false);
}

void TGQEGrid::PutDroppedText(int cell, int row, const std::string& text) {
  CellOf(cell, row).Text = text;
  editedCell_ = cell;
  editedRow_ = row;
  cellIndex_ = cell;
  CommitEdit();
  FocusGridCell(cell, row, false, false);
}

void TGQEGrid::MoveToCell(int cell, int row) {
  row = std::clamp(row, 1, RowCount() - 1);
  if (row != row_ || cell != cellIndex_) FocusGridCell(cell, row, false, true);
}

void TGQEGrid::NextCell(bool back) {
  TGridRow* r = RowAt(row_);
  const int cells = r ? static_cast<int>(r->Cells.size()) : 1;
  if (!back) {
    if (cellIndex_ + 1 < cells) {
      MoveToCell(cellIndex_ + 1, row_);
    } else if (row_ + 1 < RowCount()) {
      MoveToCell(0, row_ + 1);
    } else if (RowIsStored()) {
      InitRow(RowCount());
      SetRowCount(RowCount() + 1);
      MoveToCell(0, RowCount() - 1);
    } else {
      MoveToCell(0, 1);
    }
    return;
  }
  if (cellIndex_ > 0) {
    MoveToCell(cellIndex_ - 1, row_);
    return;
  }
  const int above = row_ > 1 ? row_ - 1 : RowCount() - 1;
  TGridRow* a = RowAt(above);
  MoveToCell(a ? std::max(0, static_cast<int>(a->Cells.size()) - 1) : 0, above);
}

bool TGQEGrid::KeyDown(WPARAM key) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (ctrl && key == VK_DELETE) {
    DeleteGridRow(row_);
    return true;
  }
  const bool last = row_ == RowCount() - 1;
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
      if (last) EditorLeft();
      if (alt) return true;
      NextCell(shift);
      return true;
    case VK_LEFT: NextCell(true); return true;
    case VK_RIGHT:
      if (last) EditorLeft();
      NextCell(false);
      return true;
    case VK_UP:
      if (row_ > 1) MoveToCell(cellIndex_, row_ - 1);
      return true;
    case VK_DOWN:
      if (last) EditorLeft();
      if (row_ + 1 < RowCount()) MoveToCell(cellIndex_, row_ + 1);
      return true;
    default: return TCustomGrid::KeyDown(key);
  }
}

void TGQEGrid::CellMouseDown(POINT client, WPARAM, int row) {
  ClearSelection();
  TGridRow* r = RowAt(row);
  if (!r) return;
  int cell = 0;
  for (size_t i = 0; i < r->Cells.size(); ++i)
    if (client.x >= r->Cells[i].Left && client.x <= r->Cells[i].Right + 1) cell = static_cast<int>(i);
  FocusGridCell(cell, row, false, true);
}

bool TGQEGrid::FixedMouseDown(POINT, WPARAM, int, int row) {
  if (row > 0) FocusGridCell(0, row, false, true);
  return true;
}

void TGQEGrid::MouseDown(POINT client, WPARAM keys) {
  SetFocus(hwnd_);
  const POINT cell = MouseCell(client);
  if (cell.x < 0) return;
  if (cell.x == 1 && cell.y >= 1) {
    CellMouseDown(client, keys, cell.y);
    return;
  }
  EditorLeft();
  FixedMouseDown(client, keys, cell.x, cell.y);
}

void TGQEGrid::ShowPopupMenu(POINT screen) {
  HMENU menu = CreatePopupMenu();
  auto add = [&](UINT id, const std::string& caption) {
    const int state = MenuItemState(caption);
    if (state == kMenuHidden) return;
    UINT flags = MF_STRING;
    if (state == kMenuChecked) flags |= MF_CHECKED;
    if (state == kMenuDisabled) flags |= MF_GRAYED;
    const std::u16string wide = Utf8ToUtf16(caption);
    AppendMenuW(menu, flags, id, wide.c_str());
  };
  add(kMenuDeleteRow, kDeleteRowCaption);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (size_t i = 0; i < rowTypes_.size(); ++i)
    if (rowTypes_[i]->InMenu) add(kMenuFirstType + static_cast<UINT>(i), rowTypes_[i]->Caption);
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen == kMenuDeleteRow) MenuItemClick(kDeleteRowCaption);
  else if (chosen >= kMenuFirstType && chosen - kMenuFirstType < rowTypes_.size())
    MenuItemClick(rowTypes_[chosen - kMenuFirstType]->Caption);
}

// Row 0 shows the captions of the row under the cursor; a refused row's
// text is red.
void TGQEGrid::DrawCell(HDC hdc, int col, int row, const RECT& rect, uint32_t state) {
  (void)state;
  if (col != 1) return;
  TGridRow* r = row == 0 ? RowAt(row_) : RowAt(row);
  if (!r) return;
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  HPEN pen = CreatePen(PS_SOLID, GridLineWidth, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(hdc, pen);
  for (size_t i = 0; i < r->Cells.size(); ++i) {
    const TGridCell& c = r->Cells[i];
    RECT cell{c.Left, rect.top, c.Right + 1, rect.bottom};
    if (row > 0 && i > 0) {
      MoveToEx(hdc, c.Left - 1, rect.top, nullptr);
      LineTo(hdc, c.Left - 1, rect.bottom);
    }
    const bool selected = row > 0 && r->Selected;
    COLORREF back = GetSysColor(row == 0 ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF fore = GetSysColor(row == 0 ? COLOR_BTNTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (row > 0 && !r->Valid) fore = RGB(255, 0, 0);
    SetBkColor(hdc, back);
    SetTextColor(hdc, fore);
    const std::u16string text = Utf8ToUtf16(row == 0 ? c.Caption : c.Text);
    ExtTextOutW(hdc, c.Left + 2, rect.top + 2, ETO_CLIPPED | ETO_OPAQUE, &cell, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    if (row == 0) DrawEdge(hdc, &cell, BDR_RAISEDINNER, BF_LEFT | BF_RIGHT);
  }
  SelectObject(hdc, old);
  DeleteObject(pen);
}

LRESULT TGQEGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
    case WM_MOVE:
      TCustomGrid::OnMessage(message, wParam, lParam);
      LayoutRows();
      if (editor_ && editor_->Visible()) {
        loaded_ = POINT{-1, -1};
        ShowCellEditor();
      }
      return 0;
    case WM_CONTEXTMENU: {
      POINT p = MessagePoint(lParam);
      if (lParam == -1) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        p = POINT{r.left + 10, r.top + 10};
      }
      ShowPopupMenu(p);
      return 0;
    }
    case WM_COMMAND:
      // A child's notice is handed back to the child as its reflected form.
      if (lParam) return SendMessageW(reinterpret_cast<HWND>(lParam), message + 0xBC00, wParam, lParam);
      break;
    default: break;
  }
  return TCustomGrid::OnMessage(message, wParam, lParam);
}

}  // namespace vorn::queryeditor
