/*
 * Turns queued rectangles into table bands and writes the grid indices back into the CDeferItem
 * objects it reaches by pointer. The cells must be sorted first: SortedByLeft gives the order for
 * LayOutColumns and SortedByTopAndLeft the one for LayOutRows, because gaps and overlaps are found
 * by comparing a cell with the last band only. The sorts copy pointers, so both passes fill the
 * same items.
 */
#include "html/web/table_layout.h"

#include <algorithm>
#include <cstdint>

namespace vorn {
namespace {

// The band whose start equals `start`, or -1.
int FindBand(const std::vector<GridBand>& bands, int start) {
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i].start == start) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<CDeferItem*> SortedByLeft(const std::vector<CDeferItem*>& cells) {
  std::vector<CDeferItem*> sorted(cells);
  std::sort(sorted.begin(), sorted.end(), [](const CDeferItem* a, const CDeferItem* b) {
    // std::sort keeps no order among equals, so queueOrder decides between cells that share a left
    // edge.
    return a->left != b->left ? a->left < b->left : a->queueOrder < b->queueOrder;
  });
  return sorted;
}

std::vector<CDeferItem*> SortedByTopAndLeft(const std::vector<CDeferItem*>& cells) {
  std::vector<CDeferItem*> sorted(cells);
  // Top counts before left as long as left stays below 100000: top 20 and left 35 give 2000035.
  // The 64-bit product holds any int top.
  auto key = [](const CDeferItem* c) { return int64_t{c->top} * 100000 + c->left; };
  std::sort(sorted.begin(), sorted.end(), [&](const CDeferItem* a, const CDeferItem* b) {
    return key(a) != key(b) ? key(a) < key(b) : a->queueOrder < b->queueOrder;
  });
  return sorted;
}

int LayOutColumns(const std::vector<CDeferItem*>& cells, std::vector<GridBand>& columns) {
  columns.clear();
  columns.reserve(2 * cells.size() + 1);
  int tableWidth = 0;
  if (!cells.empty() && cells.front()->left > 0) {
    columns.push_back({0, cells.front()->left});
    tableWidth = cells.front()->left;
  }
  for (CDeferItem* cell : cells) {
    const int right = cell->left + cell->width;
    // Sorted by left edge, so a band of this start can only be the last one.
    int found = columns.empty() || columns.back().start != cell->left ? -1 : static_cast<int>(columns.size()) - 1;
    if (found >= 0) {
      columns[found].size = std::min(columns[found].size, cell->width);
    } else {
      if (!columns.empty()) {
        const GridBand last = columns.back();
        const int end = last.start + last.size;
        // Cells at left 0, width 100 and left 40, width 30 give the bands 0-40 and 40-70 here; the
        // table width of 100 then adds 70-100 after the loop.
        if (end < cell->left)
          columns.push_back({end, cell->left - end});
        else if (end > cell->left)
          columns.back().size = cell->left - last.start;
      }
      columns.push_back({cell->left, cell->width});
      found = static_cast<int>(columns.size()) - 1;
    }
    cell->columnIndex = cell->cellPosition = found;
    tableWidth = std::max(tableWidth, right);
  }
  if (!columns.empty()) {
    const int end = columns.back().start + columns.back().size;
    if (end < tableWidth) columns.push_back({end, tableWidth - end});
  }
  return tableWidth;
}

void LayOutRows(const std::vector<CDeferItem*>& cells, std::vector<GridBand>& rows) {
  rows.clear();
  rows.reserve(2 * cells.size() + 1);
  if (!cells.empty() && cells.front()->top > 0) rows.push_back({0, cells.front()->top});
  for (CDeferItem* cell : cells) {
    int found = FindBand(rows, cell->top);
    if (found >= 0) {
      rows[found].size = std::max(rows[found].size, cell->height);
    } else {
      if (!rows.empty()) {
        const GridBand last = rows.back();
        const int end = last.start + last.size;
        // A row {0,50} followed by a cell with top 20 and height 10 gives {0,50}, {0,20}, {20,10},
        // and that cell gets row index 2.
        if (end < cell->top)
          rows.push_back({end, cell->top - end});
        else if (end > cell->top)
          rows.push_back({last.start, cell->top - last.start});  // the row itself keeps its height
      }
      rows.push_back({cell->top, cell->height});
      found = static_cast<int>(rows.size()) - 1;
    }
    cell->rowIndex = found;
  }
}

}  // namespace vorn
