// The table grid of an HTML page: queued elements (CDeferItem) with their
// rectangles become grid columns (from left edges and widths) and grid rows
// (from top edges and heights). Columns are cut at a later left edge and a
// shared column keeps the smaller width; rows are never cut: a top inside a
// row adds a band from that row's start. Used by the renderer's page body.
#pragma once
#include <string>
#include <vector>

namespace vorn {

struct GridBand {
  int start = 0;  // left edge of a column, top edge of a row
  int size = 0;   // its width or height
};

struct CDeferItem {
  std::u16string markup;
  int top = 0, left = 0, width = 0, height = 0;
  int rowIndex = 0;     // the grid row that starts at the top edge
  int columnIndex = 0;  // the grid column that starts at the left edge
  int cellPosition = 0; // table cells before this one in its row, reduced by spans
  std::u16string cellAttributes;
  std::u16string verticalAlignment;
  int queueOrder = 0;   // place in the queue: ties of the sorts fall the same way every time
};

// `cells` sorted by left edge; sets column index and cell position, answers
// the table width.
int LayOutColumns(const std::vector<CDeferItem*>& cells, std::vector<GridBand>& columns);
// `cells` sorted by top and left; sets the row index.
void LayOutRows(const std::vector<CDeferItem*>& cells, std::vector<GridBand>& rows);
// The cells in the two orders the layout reads them.
std::vector<CDeferItem*> SortedByLeft(const std::vector<CDeferItem*>& cells);
std::vector<CDeferItem*> SortedByTopAndLeft(const std::vector<CDeferItem*>& cells);

}  // namespace vorn
