// Snapshots: a window's surface or the desktop composed from the visible
// top-level windows, bottom first, with the caret inverted over them.
#include "host/os/snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Copies `from` into `to` with its top-left corner at (x, y).
void Place(gdi::Surface& to, gdi::Surface& from, int x, int y) {
  // Cairo wants a flush before its pixels are read directly and a dirty mark after they are
  // written, hence the calls around the loops.
  from.Flush();
  for (int row = 0; row < from.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= to.height) continue;
    for (int col = 0; col < from.width; ++col) {
      // Clips against the target: with x = -10, columns 0 to 9 are dropped and column 10 lands at
      // 0. Pixels replace what was there, without blending.
      const int tx = x + col;
      if (tx >= 0 && tx < to.width) to.At(tx, ty) = from.At(col, row);
    }
  }
  to.Dirty();
}

// The caret in surface coordinates of the picture whose top-left corner is
// the screen point `origin`.
void OverlayCaret(gdi::Surface& picture, POINT origin, HWND only) {
  HWND hwnd = nullptr;
  RECT caret{};
  // With `only` set, a caret belonging to another top-level window is left out; null accepts the
  // caret of whichever window has it.
  if (!VisibleCaret(&hwnd, &caret) || (only && GetAncestor(hwnd, GA_ROOT) != only)) return;
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&caret), 2);
  RECT client{};
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // Keeps the caret off the frame and whatever lies outside the client area. Without an overlap
  // the rectangle becomes empty and the loops do nothing.
  IntersectRect(&caret, &caret, &client);
  picture.Flush();
  for (int y = caret.top; y < caret.bottom; ++y)
    for (int x = caret.left; x < caret.right; ++x) {
      // From screen to picture coordinates: a caret at x = 130 in a window whose left edge is at
      // 100 is drawn at 30. The XOR inverts the three colour channels and leaves the top byte as
      // it was.
      const int px = x - origin.x, py = y - origin.y;
      if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) picture.At(px, py) ^= 0xFFFFFF;
    }
  picture.Dirty();
}

bool Write(gdi::Surface& s, const std::string& path) {
  s.Flush();
  return cairo_surface_write_to_png(s.cairo, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool SaveWindowPng(HWND hwnd, const std::string& path) {
  if (!IsWindow(hwnd)) return false;
  // A child window is accepted too, but the picture is that of its whole top-level window.
  HWND root = GetAncestor(hwnd, GA_ROOT);
  // Held until the file is written, so the surface and the caret drawn over it belong to the same
  // moment for code that takes this lock. The mutex is recursive, so this thread may take it again
  // further down.
  Guard guard(gdi::Lock());
  gdi::SurfacePtr backing = gdi::BackingOf(root ? root : hwnd);
  if (!backing) return false;
  // The caret is inverted into a copy; drawn into the backing surface, it would stay in the
  // window's own pixels.
  gdi::SurfacePtr copy = gdi::NewSurface(backing->width, backing->height, false);
  Place(*copy, *backing, 0, 0);
  RECT r{};
  GetWindowRect(root, &r);
  OverlayCaret(*copy, {r.left, r.top}, root);
  return Write(*copy, path);
}

bool SaveDesktopPng(const std::string& path) {
  Guard guard(gdi::Lock());
  gdi::SurfacePtr desktop = gdi::NewSurface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false,
                                            gdi::ToPixel(GetSysColor(COLOR_BACKGROUND)));
  // The desktop's own surface first: what the screen's context drew there.
  if (gdi::SurfacePtr own = gdi::BackingOf(GetDesktopWindow())) Place(*desktop, *own, 0, 0);
  std::vector<HWND> order;
  // The walk runs from the topmost window down, so the list is replayed backwards and higher
  // windows cover lower ones.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!IsWindowVisible(*it)) continue;
    RECT r{};
    GetWindowRect(*it, &r);
    // A window without a surface is skipped, and Place cuts off what reaches beyond the screen.
    if (gdi::SurfacePtr s = gdi::BackingOf(*it)) Place(*desktop, *s, r.left, r.top);
  }
  OverlayCaret(*desktop, {0, 0}, nullptr);
  return Write(*desktop, path);
}

COLORREF WindowPixel(HWND hwnd, int x, int y) {
  if (!IsWindow(hwnd)) return CLR_INVALID;
  Guard guard(gdi::Lock());
  // Reads the surface itself, without the caret, so the result can differ from CopyWindowPixels
  // where the caret stands. For a child window, x and y still count from the corner of its
  // top-level window.
  gdi::SurfacePtr s = gdi::BackingOf(GetAncestor(hwnd, GA_ROOT));
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return CLR_INVALID;
  s->Flush();
  return gdi::ToColor(s->At(x, y));
}

bool CopyWindowPixels(HWND topLevel, std::vector<uint32_t>* pixels, int* width, int* height) {
  if (!IsWindow(topLevel) || !pixels) return false;
  Guard guard(gdi::Lock());
  // Asks for the surface of the given window itself and does not climb to its root as
  // SaveWindowPng does. `width` and `height` must not be null; they are written only on success.
  gdi::SurfacePtr backing = gdi::BackingOf(topLevel);
  if (!backing) return false;
  gdi::SurfacePtr copy = gdi::NewSurface(backing->width, backing->height, false);
  Place(*copy, *backing, 0, 0);
  RECT r{};
  GetWindowRect(topLevel, &r);
  OverlayCaret(*copy, {r.left, r.top}, topLevel);
  copy->Flush();
  *width = copy->width;
  *height = copy->height;
  pixels->resize(static_cast<size_t>(copy->width) * static_cast<size_t>(copy->height));
  for (int y = 0; y < copy->height; ++y)
    for (int x = 0; x < copy->width; ++x)
      (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(copy->width) + static_cast<size_t>(x)] =
          copy->At(x, y) & 0xFFFFFF;
  return true;
}

bool CopyDesktopDrawing(unsigned* since, std::vector<uint32_t>* pixels, std::vector<char>* drawn, int* width,
                        int* height) {
  // Read before the pixels are copied: if the count moves in between, the next call sees a
  // difference and copies again instead of missing it. The new count is stored even when there
  // turns out to be no desktop surface.
  const unsigned now = gdi::ScreenContextDrawings();
  if (now == *since) return false;
  *since = now;
  Guard guard(gdi::Lock());
  gdi::SurfacePtr desktop = gdi::BackingOf(GetDesktopWindow());
  if (!desktop) return false;
  desktop->Flush();
  // Drawing is recognised by colour alone, so a pixel painted in exactly the background colour
  // counts as not drawn.
  const uint32_t plain = gdi::ToPixel(GetSysColor(COLOR_BACKGROUND)) & 0xFFFFFF;
  *width = desktop->width;
  *height = desktop->height;
  const size_t n = static_cast<size_t>(desktop->width) * static_cast<size_t>(desktop->height);
  pixels->resize(n);
  drawn->assign(n, 0);
  for (int y = 0; y < desktop->height; ++y)
    for (int x = 0; x < desktop->width; ++x) {
      const size_t k = static_cast<size_t>(y) * static_cast<size_t>(desktop->width) + static_cast<size_t>(x);
      (*pixels)[k] = desktop->At(x, y) & 0xFFFFFF;
      (*drawn)[k] = (*pixels)[k] != plain;
    }
  return true;
}

PngDifference ComparePng(const std::string& a, const std::string& b, int tolerance) {
  PngDifference d;
  // Cairo returns a surface object even when reading fails, so the status can be asked and the
  // surface destroyed in every case.
  cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
  if (cairo_surface_status(sa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(sb) == CAIRO_STATUS_SUCCESS) {
    d.loaded = true;
    const int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
    // When a file fails to load or the sizes differ, `differing` and `total` both stay 0; a caller
    // has to look at `loaded` and `sameSize` before taking 0 as a match.
    d.sameSize = w == cairo_image_surface_get_width(sb) && h == cairo_image_surface_get_height(sb);
    if (d.sameSize) {
      // Both read as 32-bit pixels (RGB24 or ARGB32), four bytes a pixel.
      const int strideA = cairo_image_surface_get_stride(sa), strideB = cairo_image_surface_get_stride(sb);
      const unsigned char* pa = cairo_image_surface_get_data(sa);
      const unsigned char* pb = cairo_image_surface_get_data(sb);
      d.total = static_cast<long>(w) * h;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Rows are stepped by stride, which may exceed 4 * w and may differ between the two
          // pictures.
          const unsigned char* qa = pa + y * strideA + 4 * x;
          const unsigned char* qb = pb + y * strideB + 4 * x;
          for (int c = 0; c < 3; ++c)
            if (std::abs(qa[c] - qb[c]) > tolerance) {
              // Counts a pixel once, however many channels are off. With a tolerance of 2, 10
              // against 12 passes and 10 against 13 differs.
              ++d.differing;
              break;
            }
        }
    }
  }
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return d;
}

COLORREF PngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  COLORREF color = CLR_INVALID;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 && x < cairo_image_surface_get_width(s) &&
      y < cairo_image_surface_get_height(s)) {
    // A pixel is one native 32-bit word, red in bits 16 to 23.
    uint32_t v;
    std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, sizeof v);
    // COLORREF keeps red in the low byte, the reverse of the picture's word: 0xFF8000 becomes
    // 0x0080FF.
    color = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  cairo_surface_destroy(s);
  return color;
}

}  // namespace vorn
