/*
 * Builds a monochrome mouse cursor by painting the same picture twice into an off-screen bitmap
 * and turning each pass into one bit plane. Both drawing methods hand a paint callback to the
 * shared composer, which thresholds the pixels, fills the two plane members and replaces the
 * cursor handle. The object owns that handle, so a handle returned earlier is dead once the next
 * picture is composed or the object goes.
 */
#include "design/palette/palette_cursor.h"

#include "controls/fonts/default_fonts.h"
#include "design/palette/palette_bar.h"
#include "host/framework/dc.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "host/os/gdi_types.h"
#include "host/os/gdi_text.h"
#include "host/os/icons.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"

namespace vorn {

namespace {

// The pixels of the small arrow at the hot spot.
constexpr POINT kCursorArrow[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {1, 2}};
constexpr POINT kTextArrow[] = {{0, 0}, {0, 1}, {1, 1}};

// The channel sum must exceed 381: pure red (255) counts as dark, yellow (510) as light.
bool IsLight(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) > 3 * 127; }

}  // namespace

CDynamicCursor::~CDynamicCursor() {
  if (cursor_) DestroyIcon(cursor_);
}

void CDynamicCursor::Init() {
  if (initialised_) return;
  initialised_ = true;
  width_ = GetSystemMetrics(SM_CXCURSOR);
  height_ = GetSystemMetrics(SM_CYCURSOR);
  if (width_ <= 0) width_ = 32;
  if (height_ <= 0) height_ = 32;
  // Points to pixels, rounded down: at 96 dpi, 96 * 8 / 72 gives 10.
  fontHeight_ = ScreenLogPixelsY() * 8 / 72;
}

// The callback runs once per ground, so it must paint the same shapes both times.
template <typename Paint>
HCURSOR CDynamicCursor::Compose(Paint paint) {
  Init();
  // CreateCursor expects rows padded to 16 bits: a width of 32 takes 4 bytes, 33 takes 6.
  const size_t rowBytes = static_cast<size_t>((width_ + 15) / 16) * 2;
  andPlane_.assign(rowBytes * static_cast<size_t>(height_), 0);
  xorPlane_.assign(rowBytes * static_cast<size_t>(height_), 0);
  HDC screen = GetDC(nullptr);
  CBitmap canvas;
  canvas.CreateCompatibleBitmap(screen, width_, height_);
  ReleaseDC(nullptr, screen);
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory.hdc, canvas.GetSafeHandle());
  const RECT all{0, 0, width_, height_};
  for (int pass = 0; pass < 2; ++pass) {
    const COLORREF ground = pass == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(memory.hdc, &all, brush);
    DeleteObject(brush);
    paint(memory, ground);
    std::vector<uint8_t>& plane = pass == 0 ? andPlane_ : xorPlane_;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (IsLight(GetPixel(memory.hdc, x, y)))
          plane[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  SelectObject(memory.hdc, old);
  if (cursor_) DestroyIcon(cursor_);
  cursor_ = CreateCursor(nullptr, 0, 0, width_, height_, andPlane_.data(), xorPlane_.data());
  return cursor_;
}

HCURSOR CDynamicCursor::DrawItem(CControlRegisterItem* item) {
  bool drawn = true;
  HCURSOR made = Compose([&](CDC& dc, COLORREF ground) {
    for (const POINT& p : kCursorArrow) SetPixel(dc.hdc, p.x, p.y, RGB(0, 0, 0));
    // The second pass overwrites the first's result. On failure the caller gets null, though the
    // previous cursor has already been replaced.
    drawn = item && item->DrawDragCursor(&dc, ground, 4, 4);
  });
  return drawn ? made : nullptr;
}

HCURSOR CDynamicCursor::DrawText(const std::u16string& first, const std::u16string* second) {
  // The font height is needed before Compose runs its own Init call.
  Init();
  LOGFONTW face{};
  face.lfHeight = -fontHeight_;
  face.lfWeight = 400;
  face.lfCharSet = FontCharSet();
  const std::u16string& name = DefaultFonts().controlFace;
  // Stops one short of LF_FACESIZE, so the zeroed structure keeps its terminator.
  for (size_t i = 0; i < name.size() && i + 1 < LF_FACESIZE; ++i) face.lfFaceName[i] = name[i];
  CFont font;
  font.CreateFontIndirect(&face);
  return Compose([&](CDC& dc, COLORREF) {
    for (const POINT& p : kTextArrow) SetPixel(dc.hdc, p.x, p.y, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc.hdc, font.GetSafeHandle());
    SetBkMode(dc.hdc, TRANSPARENT);
    SetTextColor(dc.hdc, RGB(0, 0, 0));
    TextOutW(dc.hdc, 3, 0, first.c_str(), static_cast<int>(first.size()));
    if (second) TextOutW(dc.hdc, 3, height_ / 2, second->c_str(), static_cast<int>(second->size()));
    SelectObject(dc.hdc, old);
  });
}

}  // namespace vorn
