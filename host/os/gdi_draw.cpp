// Drawing on device contexts: our own combiner for every binary and ternary
// raster operation (cairo has no bitwise operators), brush patterns at the
// brush origin, lines with the platform's rule of leaving out the last
// pixel, rectangles without their right and bottom edges, shapes rendered
// by cairo as aliased coverage masks, and the block transfers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <optional>

#include "host/os/back_end.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/metafile.h"
#include "host/os/gdi_state.h"

namespace vorn {

using gdi::DeviceContext;
using gdi::FindDc;
using gdi::FindObject;
using gdi::Lock;
using gdi::Object;
using gdi::Surface;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// A ternary operation's code is its truth table: bit (P << 2 | S << 1 | D).
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {  // the copies and masks of every blit, without the table walk
    case 0xCC: return s & 0xFFFFFF;        // SRCCOPY
    case 0x88: return s & d & 0xFFFFFF;    // SRCAND
    case 0xEE: return (s | d) & 0xFFFFFF;  // SRCPAINT
    case 0x66: return (s ^ d) & 0xFFFFFF;  // SRCINVERT
    case 0x22: return d & ~s & 0xFFFFFF;   // destination AND NOT source
    case 0xF0: return p & 0xFFFFFF;        // PATCOPY
    case 0x5A: return (p ^ d) & 0xFFFFFF;  // PATINVERT
    default: break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}
// A binary operation R2_x is the truth table x - 1 over bit (P << 1 | D).
uint32_t Rop2(int rop, uint32_t p, uint32_t d) {
  const int table = rop - 1;
  uint32_t r = 0;
  for (int i = 0; i < 4; ++i)
    if ((table >> i) & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}
uint8_t RopCode(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
bool UsesPattern(uint8_t c) { return ((c >> 4) & 0x0F) != (c & 0x0F); }
bool UsesSource(uint8_t c) { return ((c >> 2) & 0x33) != (c & 0x33); }

// Hatches as 8 x 8 bit rows, bit 7 the leftmost pixel.
constexpr BYTE kHatches[6][8] = {
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                              // HS_HORIZONTAL 0
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},         // HS_VERTICAL 1
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},         // HS_FDIAGONAL 2
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},         // HS_BDIAGONAL 3
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},         // HS_CROSS 4
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},         // HS_DIAGCROSS 5
};

int Mod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

// The brush as a pattern for a context: the colour at a surface pixel, or
// none where a transparent hatch leaves the pixel as it was.
struct Pattern {
  enum { kNone, kSolid, kHatch, kBitmap } kind = kNone;
  uint32_t color = 0, background = 0, text = 0;
  bool opaque = true, mono = false, toMono = false;
  int hatch = 0;
  gdi::SurfacePtr bits;
  int orgX = 0, orgY = 0;  // the brush origin in surface coordinates

  bool At(int x, int y, uint32_t* out) const {
    uint32_t p = 0;
    switch (kind) {
      case kNone: return false;
      case kSolid: p = color; break;
      case kHatch:
        if ((kHatches[hatch][Mod(y - orgY, 8)] >> (7 - Mod(x - orgX, 8))) & 1)
          p = color;
        else if (opaque)
          p = background;
        else
          return false;
        break;
      case kBitmap: {
        const uint32_t v = bits->At(Mod(x - orgX, bits->width), Mod(y - orgY, bits->height));
        // A monochrome pattern: 0 bits in the text colour, 1 bits in the background colour.
        p = bits->mono ? ((v & 0xFFFFFF) ? background : text) : v;
        break;
      }
    }
    *out = toMono ? gdi::ToMono(p) : p;
    return true;
  }
};

Pattern PatternOf(DeviceContext& dc, HGDIOBJ brush) {
  Pattern pat;
  Object* b = FindObject(brush, OBJ_BRUSH);
  if (!b) return pat;
  pat.color = gdi::ToPixel(b->brush.color);
  pat.background = gdi::ToPixel(dc.state.background);
  pat.text = gdi::ToPixel(dc.state.text);
  pat.opaque = dc.state.bkMode == OPAQUE;
  pat.toMono = dc.surface && dc.surface->mono;
  pat.orgX = dc.origin.x + dc.state.brushOrg.x;
  pat.orgY = dc.origin.y + dc.state.brushOrg.y;
  switch (b->brush.style) {
    case BS_SOLID: pat.kind = Pattern::kSolid; break;
    case BS_HATCHED:
      pat.kind = Pattern::kHatch;
      pat.hatch = b->brush.hatch;
      break;
    case BS_PATTERN:
      pat.kind = Pattern::kBitmap;
      pat.bits = b->brush.pattern;
      break;
  }
  return pat;
}

// The brush as the page's source under a binary operation (a printer
// context): black or white for R2_BLACK and R2_WHITE, none for R2_NOP and
// R2_NOT, else its colour, or its hatch or bitmap repeated from the brush
// origin as on the screen.
cairo_pattern_t* PageBrush(const Pattern& pat, int rop2) {
  COLORREF c;
  if (pat.kind == Pattern::kNone || !gdi::PageColorOfRop2(rop2, gdi::ToColor(pat.color), &c)) return nullptr;
  if (pat.kind == Pattern::kSolid || rop2 == R2_BLACK || rop2 == R2_WHITE)
    return cairo_pattern_create_rgb((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
  const int w = pat.kind == Pattern::kHatch ? 8 : pat.bits->width, h = pat.kind == Pattern::kHatch ? 8 : pat.bits->height;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const int stride = cairo_image_surface_get_stride(tile) / 4;
  auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = 0;
      // A transparent hatch leaves its gaps clear.
      out[y * stride + x] = pat.At(pat.orgX + x, pat.orgY + y, &p) ? 0xFF000000 | p : 0;
    }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
  cairo_surface_destroy(tile);
  cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
  cairo_matrix_t at;
  cairo_matrix_init_translate(&at, -pat.orgX, -pat.orgY);
  cairo_pattern_set_matrix(source, &at);
  return source;
}

struct PenInfo {
  bool visible = false;
  uint32_t color = 0;
  UINT style = PS_SOLID;
  int width = 1;
};
PenInfo PenOf(DeviceContext& dc) {
  PenInfo info;
  Object* p = FindObject(dc.state.pen, OBJ_PEN);
  if (!p || p->pen.style == PS_NULL) return info;
  info.visible = true;
  info.color = gdi::ToPixel(p->pen.color);
  if (dc.surface && dc.surface->mono) info.color = gdi::ToMono(info.color);
  info.style = p->pen.style;
  info.width = std::max(1, gdi::ScaleX(dc.state, p->pen.width));
  return info;
}

// The part of `area` (surface coordinates) inside the clip and the surface.
RectList ClippedArea(DeviceContext& dc, const RectList& area) {
  RectList clip = gdi::ClipOf(dc);
  clip.IntersectRect({0, 0, dc.surface->width, dc.surface->height});
  clip.Intersect(area);
  return clip;
}

// A context whose pixels are its own surface's rows: neither an
// information context nor the screen's, which reads the windows' surfaces.
bool PlainRows(const DeviceContext& dc) { return dc.surface && !dc.info && !gdi::IsScreenDc(dc); }

// Visits every pixel of `area` (surface coordinates) inside the clip.
template <typename F>
void EachPixel(DeviceContext& dc, const RectList& area, F f) {
  if (!dc.surface || dc.info) return;
  const RectList clip = ClippedArea(dc, area);
  if (gdi::IsScreenDc(dc)) {
    gdi::Pixels pixels(dc);
    for (const RECT& r : clip.Rects())
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) f(x, y, pixels.At(x, y));
    return;
  }
  dc.surface->Flush();
  for (const RECT& r : clip.Rects())
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = dc.surface->Row(y);
      for (int x = r.left; x < r.right; ++x) f(x, y, row[x]);
    }
  dc.surface->Dirty();
}

// A window's context used outside a paint cycle (a dissolve, a drag frame)
// shows what it drew on a display without waiting for the message loop.
void PresentIfOutsidePaint(const DeviceContext& dc) {
  if (dc.kind == OBJ_DC && !dc.info && !dc.paintClip) PresentDisplayBackEnd();
}

// A device rectangle (of the context) in surface coordinates, normalised.
RECT SurfaceRect(const DeviceContext& dc, POINT a, POINT b) {
  return {std::min(a.x, b.x) + dc.origin.x, std::min(a.y, b.y) + dc.origin.y, std::max(a.x, b.x) + dc.origin.x,
          std::max(a.y, b.y) + dc.origin.y};
}
RECT LogicalRect(const DeviceContext& dc, int l, int t, int r, int b) {
  return SurfaceRect(dc, gdi::ToDevice(dc.state, l, t), gdi::ToDevice(dc.state, r, b));
}

// Sets every pixel of `area` (surface coordinates) to one colour.
void PaintRects(DeviceContext& dc, const RectList& area, uint32_t color) {
  if (dc.printer) {
    RectList clip = gdi::ClipOf(dc);
    clip.Intersect(area);
    gdi::PageFill(dc, clip, gdi::ToColor(color));
    return;
  }
  EachPixel(dc, area, [&](int, int, uint32_t& d) { d = color; });
}

void PenRects(DeviceContext& dc, const RectList& area, uint32_t color) {
  const int rop = dc.state.rop2;
  if (dc.printer) {
    COLORREF c;
    if (gdi::PageColorOfRop2(rop, gdi::ToColor(color), &c)) gdi::PageFill(dc, area, c);
    return;
  }
  EachPixel(dc, area, [&](int, int, uint32_t& d) { d = Rop2(rop, color, d); });
}

// Dash patterns of cosmetic pens, in pixels on and off.
const std::vector<int>& DashesOf(UINT style) {
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3},
      kSolid{};
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
  }
  return kSolid;
}

// The length past which a line is cut to the surface before it is walked.
constexpr int64_t kLongLine = 1 << 16;

// The part of the line from a to b inside the surface widened by a pixel
// each way (its ends rounded); false when none is.
bool CutToSurface(POINT& a, POINT& b, int width, int height) {
  const double x0 = a.x, y0 = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  double from = 0, to = 1;
  const double edges[4][2] = {{-dx, x0 + 1}, {dx, width - x0}, {-dy, y0 + 1}, {dy, height - y0}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) from = std::max(from, t);
    else to = std::min(to, t);
    if (from > to) return false;
  }
  b = {static_cast<LONG>(std::lround(x0 + dx * to)), static_cast<LONG>(std::lround(y0 + dy * to))};
  a = {static_cast<LONG>(std::lround(x0 + dx * from)), static_cast<LONG>(std::lround(y0 + dy * from))};
  return true;
}

// A one-pixel line from a to b (surface coordinates) without its last pixel.
void ThinLine(DeviceContext& dc, POINT a, POINT b, const PenInfo& pen) {
  if (COLORREF c; dc.printer && gdi::PageColorOfRop2(dc.state.rop2, gdi::ToColor(pen.color), &c))
    gdi::PageLine(dc, a, b, c, 1, pen.style);
  if (!dc.surface || dc.info) return;
  RectList clip = gdi::ClipOf(dc);
  clip.IntersectRect({0, 0, dc.surface->width, dc.surface->height});
  const std::vector<int>& dashes = DashesOf(pen.style);
  int dashTotal = 0;
  for (int d : dashes) dashTotal += d;
  const uint32_t gap = gdi::ToPixel(dc.state.background);
  const bool opaqueGaps = dc.state.bkMode == OPAQUE;
  const int rop = dc.state.rop2;
  gdi::Pixels pixels(dc);
  if (a.y == b.y && !dashTotal) {
    // A solid row (the rules and frames of most controls): each clip piece's
    // span at once, the same pixels as the walk below, the end point left out.
    const int from = a.x < b.x ? a.x : b.x + 1, to = a.x < b.x ? b.x : a.x + 1;
    for (const RECT& r : clip.Rects()) {
      if (a.y < r.top || a.y >= r.bottom) continue;
      for (int x = std::max<int>(from, r.left); x < std::min<int>(to, r.right); ++x) {
        uint32_t& d = pixels.At(x, a.y);
        d = Rop2(rop, pen.color, d);
      }
    }
    return;
  }
  // A line far longer than any surface (a metafile's or a program's
  // coordinates near the ends of the integers) is first cut to the
  // surface, so the walk below never steps through millions of pixels
  // outside it.
  const int64_t longest = std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y));
  if (longest > kLongLine && !CutToSurface(a, b, dc.surface->width, dc.surface->height)) return;
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy, x = a.x, y = a.y, step = 0;
  while (x != b.x || y != b.y) {
    bool on = true;
    if (dashTotal) {
      int at = step % dashTotal, k = 0;
      while (at >= dashes[k]) at -= dashes[k++];
      on = k % 2 == 0;
    }
    if ((on || opaqueGaps) && clip.Contains(x, y)) {
      uint32_t& d = pixels.At(x, y);
      d = Rop2(rop, on ? pen.color : gap, d);
    }
    ++step;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// A coverage mask the size of `box` (surface coordinates), drawn by `draw`
// on a cairo context whose user space is surface coordinates.
template <typename F>
cairo_surface_t* MaskOf(const RECT& box, F draw) {
  const int w = std::max(1, static_cast<int>(box.right - box.left)),
            h = std::max(1, static_cast<int>(box.bottom - box.top));
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(mask);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -box.left, -box.top);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  return mask;
}

// The part of a shape's box (surface coordinates) that can reach the
// surface: masks are made no larger, so a shape far beyond the surface
// (coordinates out of a metafile, say) asks for no picture cairo cannot make.
// A box grown by `by` on every side, held to what the integers hold: a
// wide pen far out must not overflow the sums.
RECT GrownBox(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t by) {
  auto held = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {held(left - by), held(top - by), held(right + by), held(bottom + by)};
}

RECT ReachableBox(const DeviceContext& dc, const RECT& box) {
  if (!dc.surface) return box;
  RECT r{std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0), std::min<LONG>(box.right, dc.surface->width),
         std::min<LONG>(box.bottom, dc.surface->height)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Takes away from `a` what `b` covers (both masks of the same box).
void MaskMinus(cairo_surface_t* a, cairo_surface_t* b) {
  const int stride = cairo_image_surface_get_stride(a), h = cairo_image_surface_get_height(a);
  unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  for (int k = 0; k < stride * h; ++k)
    if (pb[k]) pa[k] = 0;
  cairo_surface_mark_dirty(a);
}

// Paints a mask with the brush (pattern) through the binary operation.
void BrushMask(DeviceContext& dc, cairo_surface_t* mask, const RECT& box) {
  const Pattern pat = PatternOf(dc, dc.state.brush);
  if (pat.kind == Pattern::kNone) return;
  if (dc.printer) {
    cairo_pattern_t* source = PageBrush(pat, dc.state.rop2);
    if (!source) return;
    cairo_surface_t* inside = cairo_image_surface_create(CAIRO_FORMAT_A8, cairo_image_surface_get_width(mask),
                                                         cairo_image_surface_get_height(mask));
    // The platform's rule: a pixel is inside when at least half covered.
    const int from = cairo_image_surface_get_stride(mask), to = cairo_image_surface_get_stride(inside);
    const unsigned char* m = cairo_image_surface_get_data(mask);
    unsigned char* d = cairo_image_surface_get_data(inside);
    for (int y = 0; y < cairo_image_surface_get_height(mask); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(mask); ++x) d[y * to + x] = m[y * from + x] >= 128 ? 255 : 0;
    cairo_surface_mark_dirty(inside);
    gdi::PageMask(dc, inside, box.left, box.top, source);
    cairo_surface_destroy(inside);
    cairo_pattern_destroy(source);
    return;
  }
  const int rop = dc.state.rop2, stride = cairo_image_surface_get_stride(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  EachPixel(dc, RectList(box), [&](int x, int y, uint32_t& d) {
    if (m[(y - box.top) * stride + (x - box.left)] < 128) return;
    uint32_t p;
    if (pat.At(x, y, &p)) d = Rop2(rop, p, d);
  });
}

// The outline and the inside of a closed shape: the inside is filled with
// the brush, the outline drawn with the pen, each pixel once.
template <typename Path>
void Shape(DeviceContext& dc, const RECT& box, Path path) {
  const PenInfo pen = PenOf(dc);
  const RECT grown = ReachableBox(dc, GrownBox(box.left, box.top, box.right, box.bottom, pen.width));
  cairo_surface_t* inside = MaskOf(grown, [&](cairo_t* cr) {
    path(cr, 0.0);
    cairo_fill(cr);
  });
  if (pen.visible) {
    cairo_surface_t* outline = MaskOf(grown, [&](cairo_t* cr) {
      path(cr, pen.width / 2.0);
      cairo_set_line_width(cr, pen.width);
      cairo_stroke(cr);
    });
    MaskMinus(inside, outline);
    BrushMask(dc, inside, grown);
    gdi::BlendMask(dc, outline, grown.left, grown.top, gdi::ToColor(pen.color), dc.state.rop2);
    cairo_surface_destroy(outline);
  } else {
    BrushMask(dc, inside, grown);
  }
  cairo_surface_destroy(inside);
}

void EllipsePath(cairo_t* cr, const RECT& r, double inset) {
  // In doubles: a box out of a metafile may reach the ends of the integers.
  const double cx = (double(r.left) + r.right) / 2.0, cy = (double(r.top) + r.bottom) / 2.0;
  const double rx = std::max(0.5, (double(r.right) - r.left) / 2.0 - inset),
               ry = std::max(0.5, (double(r.bottom) - r.top) / 2.0 - inset);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

DeviceContext* Dc(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

}  // namespace

namespace gdi {

void PatRects(DeviceContext& dc, const RectList& area, HGDIOBJ brush, DWORD rop) {
  const uint8_t code = RopCode(rop);
  const Pattern pat = PatternOf(dc, brush);
  const bool needsPattern = UsesPattern(code);
  if (needsPattern && pat.kind == Pattern::kNone) return;
  if (dc.printer) {
    // On paper: black, white, or the brush for an operation with the brush.
    RectList clip = ClipOf(dc);
    clip.Intersect(area);
    if (code == 0x00 || code == 0xFF) {
      PageFill(dc, clip, code ? 0xFFFFFF : 0);
    } else if (cairo_pattern_t* source = needsPattern ? PageBrush(pat, R2_COPYPEN) : nullptr) {
      PageFill(dc, clip, source);
      cairo_pattern_destroy(source);
    }
    return;
  }
  if (code == 0xF0 && pat.kind == Pattern::kSolid && PlainRows(dc)) {
    // PATCOPY with a solid brush: rows of one value, as the combiner would write them.
    uint32_t p = 0;
    pat.At(0, 0, &p);
    const uint32_t value = Rop3(code, p, 0, 0);
    const RectList clip = ClippedArea(dc, area);
    dc.surface->Flush();
    for (const RECT& r : clip.Rects())
      for (int y = r.top; y < r.bottom; ++y) std::fill(dc.surface->Row(y) + r.left, dc.surface->Row(y) + r.right, value);
    dc.surface->Dirty();
    return;
  }
  if (code == 0xF0 && PlainRows(dc) &&
      (pat.kind == Pattern::kBitmap || (pat.kind == Pattern::kHatch && pat.opaque))) {
    // PATCOPY with a pattern that covers every pixel: a row is one period
    // of the pattern over and over (a scroll bar's track, a dithered grey).
    const int period = pat.kind == Pattern::kBitmap ? std::max(1, pat.bits->width) : 8;
    const RectList clip = ClippedArea(dc, area);
    dc.surface->Flush();
    std::vector<uint32_t> cycle(static_cast<size_t>(period));
    for (const RECT& r : clip.Rects())
      for (int y = r.top; y < r.bottom; ++y) {
        for (int k = 0; k < period; ++k) {
          uint32_t p = 0;
          pat.At(r.left + k, y, &p);
          cycle[static_cast<size_t>(k)] = dc.surface->mono ? ToMono(p) : p;
        }
        uint32_t* row = dc.surface->Row(y);
        for (int x = r.left, k = 0; x < r.right; ++x) {
          row[x] = cycle[static_cast<size_t>(k)];
          if (++k == period) k = 0;
        }
      }
    dc.surface->Dirty();
    return;
  }
  EachPixel(dc, area, [&](int x, int y, uint32_t& d) {
    uint32_t p = 0;
    if (needsPattern && !pat.At(x, y, &p)) return;
    d = Rop3(code, p, 0, d);
    if (dc.surface->mono) d = ToMono(d);
  });
}

void BlendMask(DeviceContext& dc, cairo_surface_t* mask, int mx, int my, COLORREF color, int rop2) {
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  if (COLORREF on; dc.printer && PageColorOfRop2(rop2, color, &on)) PageMask(dc, mask, mx, my, on);
  uint32_t c = ToPixel(color);
  if (dc.surface && dc.surface->mono) c = ToMono(c);
  EachPixel(dc, RectList({mx, my, mx + w, my + h}), [&](int x, int y, uint32_t& d) {
    const unsigned a = m[(y - my) * stride + (x - mx)];
    if (!a) return;
    if (a == 255 || rop2 != R2_COPYPEN) {
      if (a >= 128) d = Rop2(rop2, c, d);
      return;
    }
    // Partly covered pixels of text blend with what is there.
    auto mix = [&](int shift) {
      const unsigned from = (d >> shift) & 0xFF, to = (c >> shift) & 0xFF;
      return ((from * (255 - a) + to * a + 127) / 255) << shift;
    };
    d = mix(16) | mix(8) | mix(0);
  });
}

}  // namespace gdi

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (old) *old = dc->state.current;
  dc->state.current = {x, y};
  if (dc->recording) gdi::RecordMeta(*dc, 0x0214, {y, x});
  return kTrue;
}

BOOL LineTo(HDC hdc, int x, int y) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  const POINT from = dc->state.current;
  dc->state.current = {x, y};
  if (dc->recording) {
    gdi::RecordMeta(*dc, 0x0213, {y, x});
    return kTrue;
  }
  if (dc->fixed) {
    gdi::RecordFixed(*dc, "line " + std::to_string(from.x) + "," + std::to_string(from.y) + " " + std::to_string(x) +
                              "," + std::to_string(y));
    return kTrue;
  }
  const PenInfo pen = PenOf(*dc);
  if (!pen.visible) return kTrue;
  POINT a = gdi::ToDevice(dc->state, from.x, from.y), b = gdi::ToDevice(dc->state, x, y);
  a = {a.x + dc->origin.x, a.y + dc->origin.y};
  b = {b.x + dc->origin.x, b.y + dc->origin.y};
  if (pen.width <= 1) {
    ThinLine(*dc, a, b, pen);
    return kTrue;
  }
  if (COLORREF c; dc->printer && gdi::PageColorOfRop2(dc->state.rop2, gdi::ToColor(pen.color), &c)) {
    gdi::PageLine(*dc, a, b, c, pen.width, pen.style);
    return kTrue;
  }
  const RECT box = ReachableBox(*dc, GrownBox(std::min(a.x, b.x), std::min(a.y, b.y), int64_t{std::max(a.x, b.x)} + 1,
                                              int64_t{std::max(a.y, b.y)} + 1, pen.width));
  cairo_surface_t* mask = MaskOf(box, [&](cairo_t* cr) {
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
    cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
    cairo_stroke(cr);
  });
  gdi::BlendMask(*dc, mask, box.left, box.top, gdi::ToColor(pen.color), dc->state.rop2);
  cairo_surface_destroy(mask);
  return kTrue;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return kFalse;
  POINT saved{};
  if (!MoveToEx(hdc, points[0].x, points[0].y, &saved)) return kFalse;
  for (int k = 1; k < count; ++k) LineTo(hdc, points[k].x, points[k].y);
  MoveToEx(hdc, saved.x, saved.y, nullptr);  // Polyline leaves the current position alone
  return kTrue;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return kFalse;
  {
    Guard guard(Lock());
    DeviceContext* dc = Dc(hdc);
    if (!dc) return kFalse;
    if (dc->recording) {
      gdi::RecordMetaPolygon(*dc, points, count);
      return kTrue;
    }
    std::vector<POINT> device;
    RECT box{0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
    for (int k = 0; k < count; ++k) {
      POINT p = gdi::ToDevice(dc->state, points[k].x, points[k].y);
      p = {p.x + dc->origin.x, p.y + dc->origin.y};
      device.push_back(p);
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
             std::max(box.bottom, p.y + 1)};
    }
    box = ReachableBox(*dc, box);
    const bool winding = dc->state.polyFillMode == WINDING;
    cairo_surface_t* inside = MaskOf(box, [&](cairo_t* cr) {
      cairo_move_to(cr, device[0].x, device[0].y);
      for (const POINT& p : device) cairo_line_to(cr, p.x, p.y);
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    });
    BrushMask(*dc, inside, box);
    cairo_surface_destroy(inside);
  }
  std::vector<POINT> closed(points, points + count);
  closed.push_back(points[0]);
  return Polyline(hdc, closed.data(), static_cast<int>(closed.size()));
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (dc->recording) {
    gdi::RecordMeta(*dc, 0x041B, {bottom, right, top, left});
    return kTrue;
  }
  if (dc->fixed) {
    gdi::RecordFixed(*dc, "rect " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                              "," + std::to_string(bottom));
    return kTrue;
  }
  RECT r = LogicalRect(*dc, left, top, right, bottom);
  const PenInfo pen = PenOf(*dc);
  if (!pen.visible) {
    // Without a pen the inside reaches one pixel less far right and down.
    gdi::PatRects(*dc, RectList({r.left, r.top, r.right - 1, r.bottom - 1}), dc->state.brush, PATCOPY);
    return kTrue;
  }
  const int w = pen.width;
  if (int64_t{r.right} - r.left <= 2 * int64_t{w} || int64_t{r.bottom} - r.top <= 2 * int64_t{w}) {
    PenRects(*dc, RectList(r), pen.color);
    return kTrue;
  }
  const RECT inner{r.left + w, r.top + w, r.right - w, r.bottom - w};
  const int rop = dc->state.rop2;
  // The inside with the brush through ROP2, then the frame once per pixel.
  const Pattern pat = PatternOf(*dc, dc->state.brush);
  if (cairo_pattern_t* source = dc->printer ? PageBrush(pat, rop) : nullptr) {
    RectList clip = gdi::ClipOf(*dc);
    clip.IntersectRect(inner);
    gdi::PageFill(*dc, clip, source);
    cairo_pattern_destroy(source);
  }
  EachPixel(*dc, RectList(inner), [&](int x, int y, uint32_t& d) {
    uint32_t p;
    if (pat.At(x, y, &p)) d = Rop2(rop, p, d);
  });
  if (w == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
    const POINT corners[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                              {r.left, r.bottom - 1}, {r.left, r.top}};
    for (int k = 0; k < 4; ++k) ThinLine(*dc, corners[k], corners[k + 1], pen);
    return kTrue;
  }
  RectList frame(r);
  frame.Subtract(inner);
  PenRects(*dc, frame, pen.color);
  return kTrue;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (dc->recording) {
    gdi::RecordMeta(*dc, 0x0418, {bottom, right, top, left});
    return kTrue;
  }
  if (dc->fixed) {
    gdi::RecordFixed(*dc, "ellipse " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                              "," + std::to_string(bottom));
    return kTrue;
  }
  const RECT r = LogicalRect(*dc, left, top, right, bottom);
  Shape(*dc, r, [&](cairo_t* cr, double inset) { EllipsePath(cr, r, inset); });
  return kTrue;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (dc->recording) {
    gdi::RecordMeta(*dc, 0x061C, {height, width, bottom, right, top, left});
    return kTrue;
  }
  const RECT r = LogicalRect(*dc, left, top, right, bottom);
  const double rx = std::min<double>(gdi::ScaleX(dc->state, width), double(r.right) - r.left) / 2.0;
  const double ry = std::min<double>(gdi::ScaleY(dc->state, height), double(r.bottom) - r.top) / 2.0;
  Shape(*dc, r, [&](cairo_t* cr, double inset) {
    const double l = r.left + inset, t = r.top + inset, rr = r.right - inset, b = r.bottom - inset;
    auto corner = [&](double cx, double cy, double from) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
      cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
      cairo_restore(cr);
    };
    cairo_new_path(cr);
    corner(rr - rx, t + ry, -M_PI / 2);
    corner(rr - rx, b - ry, 0);
    corner(l + rx, b - ry, M_PI / 2);
    corner(l + rx, t + ry, M_PI);
    cairo_close_path(cr);
  });
  return kTrue;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || !FindObject(brush, OBJ_BRUSH)) return 0;
  if (dc->recording) {
    // The brush chosen for a blit of the rectangle, then the one before.
    const HGDIOBJ before = dc->state.brush;
    gdi::RecordMetaSelect(*dc, brush);
    gdi::RecordMeta(*dc, 0x061D, {0x0021, 0x00F0, static_cast<int>(rect->bottom - rect->top),
                                  static_cast<int>(rect->right - rect->left), static_cast<int>(rect->top),
                                  static_cast<int>(rect->left)});
    gdi::RecordMetaSelect(*dc, before);
    return 1;
  }
  if (dc->fixed) {
    char line[96];
    std::snprintf(line, sizeof line, "fill %ld,%ld,%ld,%ld c=%06X", static_cast<long>(rect->left),
                  static_cast<long>(rect->top), static_cast<long>(rect->right), static_cast<long>(rect->bottom),
                  static_cast<unsigned>(FindObject(brush, OBJ_BRUSH)->brush.color));
    gdi::RecordFixed(*dc, line);
    return 1;
  }
  gdi::PatRects(*dc, RectList(LogicalRect(*dc, rect->left, rect->top, rect->right, rect->bottom)), brush, PATCOPY);
  return 1;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  Object* r = FindObject(region, OBJ_REGION);
  if (!dc || !r || !FindObject(brush, OBJ_BRUSH)) return kFalse;
  RectList area;
  for (const RECT& piece : r->region.Rects()) area.Add(LogicalRect(*dc, piece.left, piece.top, piece.right, piece.bottom));
  gdi::PatRects(*dc, area, brush, PATCOPY);
  return kTrue;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  HGDIOBJ brush;
  {
    Guard guard(Lock());
    DeviceContext* dc = Dc(hdc);
    if (!dc) return kFalse;
    brush = dc->state.brush;
  }
  return FillRgn(hdc, region, brush);
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || !FindObject(brush, OBJ_BRUSH)) return 0;
  const RECT r = LogicalRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  RectList frame(r);
  frame.Subtract({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  gdi::PatRects(*dc, frame, brush, PATCOPY);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return kFalse;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (dc->fixed) {
    gdi::RecordFixed(*dc, "invert " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                              std::to_string(rect->right) + "," + std::to_string(rect->bottom));
    return kTrue;
  }
  gdi::PatRects(*dc, RectList(LogicalRect(*dc, rect->left, rect->top, rect->right, rect->bottom)), nullptr, DSTINVERT);
  return kTrue;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect) return kFalse;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  const RECT r = LogicalRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  RectList frame(r);
  frame.Subtract({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
  // Every other pixel inverted, so that drawing it twice takes it away.
  EachPixel(*dc, frame, [&](int x, int y, uint32_t& d) {
    if ((x + y) % 2 == 0) d ^= 0xFFFFFF;
  });
  return kTrue;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  if (!rect) return kFalse;
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  RECT r = LogicalRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
  // Each ring: the colours of its top-left and bottom-right sides.
  struct Ring {
    UINT bit;
    int topLeft, bottomRight;
  };
  const Ring rings[2][2] = {
      {{BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT}},
      {{BDR_RAISEDINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW}, {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT}},
  };
  for (const auto& level : rings) {
    const Ring* ring = (edge & level[0].bit) ? &level[0] : (edge & level[1].bit) ? &level[1] : nullptr;
    if (!ring) continue;
    const uint32_t tl = gdi::ToPixel(GetSysColor(ring->topLeft)), br = gdi::ToPixel(GetSysColor(ring->bottomRight));
    auto paint = [&](RECT side, uint32_t color) { PaintRects(*dc, RectList(side), color); };
    if (flags & BF_BOTTOM) paint({r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT) paint({r.right - 1, r.top, r.right, r.bottom}, br);
    if (flags & BF_TOP) paint({r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1}, tl);
    if (flags & BF_LEFT) paint({r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)}, tl);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  }
  if (flags & BF_MIDDLE) {
    PaintRects(*dc, RectList(r), gdi::ToPixel(GetSysColor(COLOR_3DFACE)));
  }
  if (flags & BF_ADJUST) {
    POINT corners[2] = {{r.left - dc->origin.x, r.top - dc->origin.y}, {r.right - dc->origin.x, r.bottom - dc->origin.y}};
    DPtoLP(hdc, corners, 2);
    *rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  return kTrue;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return CLR_INVALID;
  if (dc->fixed) {
    char line[64];
    std::snprintf(line, sizeof line, "pixel %d,%d c=%06X", x, y, static_cast<unsigned>(color & 0xFFFFFF));
    gdi::RecordFixed(*dc, line);
    return color;
  }
  const POINT p = gdi::ToDevice(dc->state, x, y);
  uint32_t set = gdi::ToPixel(color);
  if (dc->surface && dc->surface->mono) set = gdi::ToMono(set);
  bool done = false;
  if (dc->printer) {
    const RECT dot{p.x, p.y, p.x + 1, p.y + 1};
    done = gdi::ClipOf(*dc).Contains(p.x, p.y);
    if (done) gdi::PageFill(*dc, RectList(dot), gdi::ToColor(set));
  }
  EachPixel(*dc, RectList({p.x + dc->origin.x, p.y + dc->origin.y, p.x + dc->origin.x + 1, p.y + dc->origin.y + 1}),
            [&](int, int, uint32_t& d) {
              d = set;
              done = true;
            });
  return done ? gdi::ToColor(set) : CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || !dc->surface) return CLR_INVALID;
  const POINT p = gdi::ToDevice(dc->state, x, y);
  const int sx = p.x + dc->origin.x, sy = p.y + dc->origin.y;
  if (!gdi::ClipOf(*dc).Contains(sx, sy) || sx >= dc->surface->width || sy >= dc->surface->height || sx < 0 || sy < 0)
    return CLR_INVALID;
  gdi::Pixels pixels(*dc);
  return gdi::ToColor(pixels.At(sx, sy));
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  if (dc->recording) {
    gdi::RecordMeta(*dc, 0x061D, {static_cast<int>(rop & 0xFFFF), static_cast<int>(rop >> 16), height, width, y, x});
    return kTrue;
  }
  // The far corner kept within the integers (a blit out of a metafile may
  // be that large).
  auto reach = [](int from, int length) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{from} + length, INT32_MIN, INT32_MAX));
  };
  gdi::PatRects(*dc, RectList(LogicalRect(*dc, x, y, reach(x, width), reach(y, height))), dc->state.brush, rop);
  PresentIfOutsidePaint(*dc);
  return kTrue;
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  const uint8_t code = RopCode(rop);
  if (!UsesSource(code)) return PatBlt(hdc, x, y, width, height, rop);
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  DeviceContext* from = Dc(src);
  if (dc && dc->fixed && from) {
    // A recording context keeps where a picture was put, not its pixels.
    char line[96];
    std::snprintf(line, sizeof line, "picture %d,%d,%d,%d", x, y, x + width, y + height);
    gdi::RecordFixed(*dc, line);
    return kTrue;
  }
  const POINT d0 = dc ? gdi::ToDevice(dc->state, x, y) : POINT{},
              d1 = dc ? gdi::ToDevice(dc->state, x + width, y + height) : POINT{};
  if (dc && dc->printer && from && from->surface) {
    // On paper every operation with a source puts the source's picture there.
    const POINT a = gdi::ToDevice(from->state, srcX, srcY), b = gdi::ToDevice(from->state, srcX + srcWidth, srcY + srcHeight);
    gdi::PagePicture(*dc, {d0.x, d0.y, d1.x, d1.y}, *from,
                     {a.x + from->origin.x, a.y + from->origin.y, b.x + from->origin.x, b.y + from->origin.y});
    return kTrue;
  }
  if (!dc || !from || !from->surface || !dc->surface) return kFalse;
  const POINT s0 = gdi::ToDevice(from->state, srcX, srcY),
              s1 = gdi::ToDevice(from->state, srcX + srcWidth, srcY + srcHeight);
  const int dw = d1.x - d0.x, dh = d1.y - d0.y, sw = s1.x - s0.x, sh = s1.y - s0.y;
  if (!dw || !dh || !sw || !sh) return kTrue;
  // A source-only operation at one size onto a colour surface, from a colour
  // or a monochrome one (the copies and masks of every composition).
  const bool plainCopy = !UsesPattern(code) && dw == sw && dh == sh && dw > 0 && dh > 0 && PlainRows(*dc) &&
                         PlainRows(*from) && !dc->surface->mono;
  const int ox = s0.x + from->origin.x - (d0.x + dc->origin.x), oy = s0.y + from->origin.y - (d0.y + dc->origin.y);
  RectList copied = plainCopy ? ClippedArea(*dc, RectList(RECT{d0.x + dc->origin.x, d0.y + dc->origin.y,
                                                             d1.x + dc->origin.x, d1.y + dc->origin.y}))
                            : RectList();
  if (plainCopy) copied.IntersectRect({-ox, -oy, from->surface->width - ox, from->surface->height - oy});
  // Within one surface several pieces could read what another wrote: the general way takes the source first.
  if (plainCopy && (dc->surface != from->surface || copied.Rects().size() <= 1)) {
    // Rows combined over the clip, where the source has pixels, as the
    // general way below would write them.
    Surface& to = *dc->surface;
    Surface& ss = *from->surface;
    ss.Flush();
    to.Flush();
    // 0 bits of a monochrome source in the text colour, 1 bits in the background.
    const uint32_t text = gdi::ToPixel(dc->state.text), back = gdi::ToPixel(dc->state.background);
    const bool monoSource = ss.mono;
    std::vector<uint32_t> row;
    for (const RECT& r : copied.Rects()) {
      // Within one surface the rows are taken in the order that reads each before it is written.
      const bool upward = &ss == &to && oy < 0;
      for (int k = 0; k < r.bottom - r.top; ++k) {
        const int y = upward ? r.bottom - 1 - k : r.top + k;
        const uint32_t* in = ss.Row(y + oy) + r.left + ox;
        row.assign(in, in + (r.right - r.left));
        uint32_t* out = to.Row(y) + r.left;
        if (monoSource)
          for (uint32_t& v : row) v = (v & 0xFFFFFF) ? back : text;
        if (code == 0xCC)
          for (size_t i = 0; i < row.size(); ++i) out[i] = row[i] & 0xFFFFFF;
        else
          for (size_t i = 0; i < row.size(); ++i) out[i] = Rop3(code, 0, row[i] & 0xFFFFFF, out[i]);
      }
    }
    to.Dirty();
    PresentIfOutsidePaint(*dc);
    return kTrue;
  }
  // The source as it will be combined, taken first so that a transfer within
  // one surface reads what was there before.
  Surface& ss = *from->surface;
  std::optional<gdi::Pixels> sourcePixels;
  sourcePixels.emplace(*from);
  const bool monoToColor = ss.mono && !dc->surface->mono, colorToMono = !ss.mono && dc->surface->mono;
  const uint32_t text = gdi::ToPixel(dc->state.text), back = gdi::ToPixel(dc->state.background);
  const uint32_t srcBack = gdi::ToPixel(from->state.background);
  const int adw = std::abs(dw), adh = std::abs(dh);
  const long cells = static_cast<long>(adw) * adh;
  if (cells > gdi::kMaxPixels) return kFalse;
  std::vector<uint32_t> source(static_cast<size_t>(cells));
  std::vector<char> present(static_cast<size_t>(cells));
  for (int j = 0; j < adh; ++j)
    for (int i = 0; i < adw; ++i) {
      // The pixel of the destination's column i (left to right on the device).
      const int di = dw > 0 ? i : adw - 1 - i, dj = dh > 0 ? j : adh - 1 - j;
      const long fx = s0.x + static_cast<long>(sw) * di / adw + (sw < 0 ? -1 : 0) + from->origin.x;
      const long fy = s0.y + static_cast<long>(sh) * dj / adh + (sh < 0 ? -1 : 0) + from->origin.y;
      if (fx < 0 || fy < 0 || fx >= ss.width || fy >= ss.height) continue;
      uint32_t v = sourcePixels->At(static_cast<int>(fx), static_cast<int>(fy)) & 0xFFFFFF;
      if (monoToColor) v = v ? back : text;  // 0 bits in the text colour, 1 bits in the background
      if (colorToMono) v = v == srcBack ? 0xFFFFFF : 0;
      source[static_cast<size_t>(j) * adw + i] = v;
      present[static_cast<size_t>(j) * adw + i] = 1;
    }
  sourcePixels.reset();
  const Pattern pat = PatternOf(*dc, dc->state.brush);
  const bool needsPattern = UsesPattern(code);
  const RECT area{std::min(d0.x, d1.x) + dc->origin.x, std::min(d0.y, d1.y) + dc->origin.y,
                  std::min(d0.x, d1.x) + dc->origin.x + adw, std::min(d0.y, d1.y) + dc->origin.y + adh};
  EachPixel(*dc, RectList(area), [&](int px, int py, uint32_t& d) {
    const size_t k = static_cast<size_t>(py - area.top) * adw + (px - area.left);
    if (!present[k]) return;
    uint32_t p = 0;
    if (needsPattern && !pat.At(px, py, &p)) return;
    d = Rop3(code, p, source[k], d);
    if (dc->surface->mono) d = gdi::ToMono(d);
  });
  PresentIfOutsidePaint(*dc);
  return kTrue;
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (!UsesSource(RopCode(rop))) return PatBlt(hdc, x, y, width, height, rop);
  // The source extent in device units equals the destination's.
  int sw = width, sh = height;
  {
    Guard guard(Lock());
    DeviceContext* dc = Dc(hdc);
    DeviceContext* from = Dc(src);
    if (!dc || !from) return kFalse;
    const int dw = gdi::ScaleX(dc->state, width), dh = gdi::ScaleY(dc->state, height);
    if (from->state.mapMode != MM_TEXT || dc->state.mapMode != MM_TEXT) {
      POINT e{dw, dh};
      const gdi::DcState& s = from->state;
      if (s.viewportExt.cx && s.viewportExt.cy) {
        e.x = static_cast<LONG>(std::lround(static_cast<double>(dw) * s.windowExt.cx / s.viewportExt.cx));
        e.y = static_cast<LONG>(std::lround(static_cast<double>(dh) * s.windowExt.cy / s.viewportExt.cy));
      }
      sw = std::abs(e.x) * (width < 0 ? -1 : 1);
      sh = std::abs(e.y) * (height < 0 ? -1 : 1);
    }
  }
  return StretchBlt(hdc, x, y, width, height, src, srcX, srcY, sw, sh, rop);
}

}  // namespace vorn
