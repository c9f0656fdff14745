#include "grid/editor_cell_edit.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// The popup drops below its cell; where it does not fit it goes above
// (its bottom on the cell's top), or takes the larger space beside the
// cell; wider than the form it spans the form.
TEST(EditorCellEdit, ThePopupGoesWhereTheFormHasRoom) {
  const RECT client{0, 0, 400, 300};
  struct Case {
    const char* what;
    RECT cell, whole;
    int height;
    RECT popup;
  };
  const Case cases[] = {
      {"fits below", {100, 20, 178, 45}, {100, 20, 200, 45}, 100, {100, 45, 200, 145}},
      {"taller than the form, more room below", {100, 20, 178, 45}, {100, 20, 200, 45}, 400, {100, 45, 200, 300}},
      {"taller than the form, more room above", {100, 250, 178, 275}, {100, 250, 200, 275}, 400, {100, 0, 200, 250}},
      {"fits only above", {100, 250, 178, 275}, {100, 250, 200, 275}, 100, {100, 150, 200, 250}},
      {"fits in neither, more room below", {100, 120, 178, 145}, {100, 120, 200, 145}, 200, {100, 145, 200, 300}},
      {"wider than the form", {-10, 20, 478, 45}, {-10, 20, 500, 45}, 100, {0, 45, 400, 145}},
  };
  for (const Case& c : cases) {
    const RECT got = CEditorCellEdit::PlacePopup(c.cell, c.whole, c.height, client);
    EXPECT_EQ(got.left, c.popup.left) << c.what;
    EXPECT_EQ(got.top, c.popup.top) << c.what;
    EXPECT_EQ(got.right, c.popup.right) << c.what;
    EXPECT_EQ(got.bottom, c.popup.bottom) << c.what;
  }
}

}  // namespace
}  // namespace vorn
