#include "grid/spin_box_cell_edit.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// The spin buttons keep a square at the right of the cell: the smaller of
// the cell's height and half its width.
TEST(SpinBoxCellEdit, TextLeavesTheButtonSquareFree) {
  struct Case {
    RECT cell;
    LONG right;
  };
  const Case cases[] = {
      {{0, 0, 40, 17}, 40 - 17},
      {{0, 0, 20, 17}, 20 - 10},
      {{10, 5, 110, 22}, 110 - 17},
      {{0, 0, 1, 17}, 1},
  };
  for (const Case& c : cases) {
    const RECT text = CSpinBoxCellEdit::TextRect(c.cell);
    EXPECT_EQ(text.left, c.cell.left);
    EXPECT_EQ(text.top, c.cell.top);
    EXPECT_EQ(text.bottom, c.cell.bottom);
    EXPECT_EQ(text.right, c.right) << c.cell.right << "x" << c.cell.bottom;
  }
}

}  // namespace
}  // namespace vorn
