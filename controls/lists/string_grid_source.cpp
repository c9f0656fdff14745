/*
 * Serves a list of texts to a grid: it answers row counts and texts, moves the current row and
 * paints it. Text lookups go through RowText, which maps a 1-based grid row over the order array
 * to a stored string. BuildOrder therefore has to follow a change of the rows, since a lookup
 * finds nothing while the two arrays differ in length. MoveRow reports to the attached grid, and
 * painting asks the owner for font, colours and background.
 */
#include "controls/lists/string_grid_source.h"

#include <algorithm>
#include <numeric>

#include "forms/core/control_base.h"
#include "grid/grid.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

ISupports* CStringGridSource::QueryInterface(int id) {
  return id == kIidGridSource ? static_cast<CSupports*>(this) : nullptr;
}

void CStringGridSource::BuildOrder(bool sorted) {
  order_.clear();
  if (rows_.empty()) return;
  order_.resize(rows_.size());
  std::iota(order_.begin(), order_.end(), 0);
  if (sorted)
    std::sort(order_.begin(), order_.end(), [this](int32_t a, int32_t b) {
      return StrCollate(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]) < 0;
    });
}

// With the rows "pear" and "apple" sorted, order_ holds 1, 0, so row 1 gives "apple". Row 0 and
// rows past the end give null.
const std::u16string* CStringGridSource::RowText(int row) const {
  if (row < 1 || row > Count() || order_.size() != rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(order_[static_cast<size_t>(row - 1)])];
}

const std::u16string* CStringGridSource::CurrentText() const { return RowText(current_ + 1); }

int CStringGridSource::FindByFirstCharacter(char16_t upper) const {
  const int count = Count();
  if (count == 0) return 0;
  const int start = std::clamp(current_ + 1, 1, count);
  int row = start;
  // With 3 rows and the current one last, the rows tried are 1, 2, 3: the current row comes last,
  // so a sole match finds itself again.
  for (int k = 0; k < count; ++k) {
    row = row % count + 1;  // the row after `row`, wrapping past the last
    const std::u16string* text = RowText(row);
    if (text && !text->empty() && CharToUpper((*text)[0]) == upper) return row;
  }
  return 0;
}

bool CStringGridSource::GetCurrentRowNumber(int* row) {
  *row = std::min(current_ + 1, Count());
  return true;
}

bool CStringGridSource::GetRowCount(int* count) {
  *count = Count();
  return true;
}

bool CStringGridSource::GetCellText(int, int row, int, std::u16string* text) {
  const std::u16string* found = RowText(row);
  if (!found) return false;
  *text = *found;
  return true;
}

void CStringGridSource::GetCurrentCellText(int, std::u16string* text) { rows_.push_back(*text); }

void CStringGridSource::PaintRow(int mode, int, const int*, const RECT* rects, int count, HDC dc) {
  // The row painted is the current one, not the row argument, so the source must stand on that row
  // before this is called.
  const std::u16string* text = CurrentText();
  if (!text || count < 1 || !owner_) return;
  const RECT rect = rects[0];
  HGDIOBJ oldFont = nullptr;
  if (HFONT font = owner_->RowFont()) oldFont = SelectObject(dc, font);
  uint32_t foreground = 0, background = 0;
  ParseColorPair(owner_->RowColors((mode & kGridRowModeSelected) != 0), foreground, background);
  if (!owner_->RowsEnabled())
    foreground = static_cast<uint32_t>(CPellanPanelObject::PickDisabledTextColor(static_cast<COLORREF>(background), static_cast<COLORREF>(foreground)));
  SetBkMode(dc, TRANSPARENT);
  if (!owner_->PaintBehindRow(dc, rect)) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(background));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  SetTextColor(dc, static_cast<COLORREF>(foreground));
  RECT textRect = rect;
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text->c_str()), static_cast<int>(text->size()), &textRect,
            DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, oldFont ? oldFont : GetStockObject(DEVICE_DEFAULT_FONT));
}

void CStringGridSource::BeginBatch() {
  // There is one saved position, so batches do not nest. While notify_ is false, moves send the
  // grid no row-moved or refresh calls.
  saved_ = current_;
  notify_ = false;
}

void CStringGridSource::EndBatch() {
  current_ = saved_;
  notify_ = true;
}

bool CStringGridSource::MoveRow(int direction) {
  switch (direction) {
    case kGridMoveNext:
      // Moving on may reach Count(), one past the last row, which IsAtEnd reports as the end.
      if (current_ != Count()) {
        ++current_;
        if (grid_) grid_->SetCellChangePending(true);
      }
      if (notify_ && grid_) grid_->RowMovedDown();
      break;
    case kGridMovePrevious:
      if (current_ != 0) {
        --current_;
        if (grid_) grid_->SetCellChangePending(true);
      }
      if (notify_ && grid_) grid_->RowMovedUp();
      break;
    case kGridMoveFirst:
      current_ = 0;
      if (grid_) grid_->SetCellChangePending(true);
      break;
    case kGridMoveLast:
      // An empty list gives -1 here, which IsAtEnd also counts as the end.
      current_ = Count() - 1;
      if (grid_) grid_->SetCellChangePending(true);
      break;
    default: break;
  }
  return true;
}

bool CStringGridSource::GoToRowNumber(int row) {
  if (row - 1 >= Count() || row < 1) return false;
  current_ = row - 1;
  return true;
}

GridBookmark CStringGridSource::GetBookmark() {
  // Counting from 1 keeps the first row's bookmark from being a null pointer.
  return reinterpret_cast<GridBookmark>(static_cast<intptr_t>(current_ + 1));
}

bool CStringGridSource::GoToBookmark(GridBookmark bookmark) {
  current_ = static_cast<int>(reinterpret_cast<intptr_t>(bookmark)) - 1;
  if (notify_ && grid_) grid_->RefreshCurrentRow();
  return true;
}

HBRUSH CStringGridSource::GetCellBrush(int, COLORREF* color) {
  if (color) *color = static_cast<COLORREF>(-1);
  return nullptr;
}

}  // namespace vorn
