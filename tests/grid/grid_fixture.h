// A top-level window holding one grid over the tests' source, sized and
// laid out, with probes of the grid's bitmaps.
#pragma once
#include <memory>

#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "tests/grid/fake_grid_source.h"

namespace vorn::testing_grid {

// A top-level window holding one grid over a test source.
struct GridFixture {
  explicit GridFixture(FakeGridSource* src, int width = 300, int height = 200, int lineWidth = 1,
                       void (*options)(CGrid&) = nullptr) : source(src) {
    top.CreateEx(0, nullptr, u"grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}, nullptr, 0);
    grid = std::make_unique<CGrid>();
    if (options) options(*grid);
    grid->AttachSource(source, 1, 1, 1, lineWidth);
    grid->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &top, 7);
    grid->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  }
  ~GridFixture() {
    grid.reset();
    top.DestroyWindow();
  }
  // The grid's rows bitmap's pixel.
  COLORREF RowsPixel(int x, int y) { return BitmapPixel(grid->RowsBitmap(), x, y); }
  COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }
  FakeGridSource* source;
  CWnd top;
  std::unique_ptr<CGrid> grid;
};

}  // namespace vorn::testing_grid
