/*
 * Draws the bitmap push button from its record: frame, face, bitmap, text and focus rectangle, in
 * that order. The frame routines shrink a rectangle as they draw; what is left is filled with the
 * face colour and later clips the bitmap. Positions are worked out from the client area instead,
 * so they do not depend on which frame was drawn. The four corner pixels are painted separately by
 * EraseCorners, which must run before PaintButton, since some frames leave the corners open and
 * others draw over them.
 */
#include "stepskin/button_paint.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "stepskin/bitmap_button.h"

namespace vorn::stepskin {
namespace {

// The three one-pixel pens of the frame: window frame, highlight, shadow.
struct FramePens {
  // Selects the frame pen only to learn which pen was there before; Line selects the one it needs.
  explicit FramePens(HDC dc)
      : dc(dc),
        frame(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME))),
        highlight(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT))),
        shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))),
        old(SelectObject(dc, frame)) {}
  ~FramePens() {
    // The old pen goes back first, so that none of the three is still selected when it is deleted.
    SelectObject(dc, old);
    DeleteObject(frame);
    DeleteObject(highlight);
    DeleteObject(shadow);
  }
  // A line through the points, the last point left out as the platform draws.
  void Line(HPEN pen, std::initializer_list<POINT> points) const {
    SelectObject(dc, pen);
    const POINT* p = points.begin();
    MoveToEx(dc, p->x, p->y, nullptr);
    for (++p; p != points.end(); ++p) LineTo(dc, p->x, p->y);
  }
  // The closed line around four corners.
  void Around(HPEN pen, POINT a, POINT b, POINT c, POINT d) const { Line(pen, {a, b, c, d, a}); }
  // Members are initialised in this order, so `old` must stay last: its initialiser selects
  // `frame` and needs `dc`.
  HDC dc;
  HPEN frame, highlight, shadow;
  HGDIOBJ old;
};

void Shrink(RECT& r, int by) { InflateRect(&r, -by, -by); }
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Each line stops short of the corners, which keep the parent's brush. In a 10 by 10 rectangle the
// top line covers x 1 to 8; the bottom line runs back from x 8 and ends at 1, as its end point 0
// is not drawn.
void CornerlessFrame(const FramePens& p, RECT& r) {
  const LONG l = r.left, t = r.top, rr = r.right, b = r.bottom;
  p.Line(p.frame, {{l + 1, t}, {rr - 1, t}});
  p.Line(p.frame, {{rr - 1, t + 1}, {rr - 1, b - 1}});
  p.Line(p.frame, {{rr - 2, b - 1}, {l, b - 1}});
  p.Line(p.frame, {{l, b - 2}, {l, t}});
  Shrink(r, 1);
}

// The bevelled style at border width 2 or 3.
void BevelledFrame(const FramePens& p, const ButtonRecord& button, RECT& r) {
  // Leaves in `r` what the lines did not cover. From a 10 by 10 button, pressed leaves 2 to 8 both
  // ways, focused or default 2 to 7, and the plain state 1 to 8, because the last two have an
  // extra line at the right and bottom.
  const LONG l = r.left, t = r.top, rr = r.right, b = r.bottom;
  if (button.state & kPressed) {
    p.Line(p.frame, {{l, b - 1}, {l, t}, {rr - 1, t}});
    // A toggle button that is down gets a light lower right edge, which tells it from a plain
    // button being pressed.
    p.Line(button.toggle ? p.highlight : p.frame, {{l, b - 1}, {rr - 1, b - 1}, {rr - 1, t}});
    p.Around(p.shadow, {l + 1, t + 1}, {rr - 2, t + 1}, {rr - 2, b - 2}, {l + 1, b - 2});
    Shrink(r, 2);
  } else if (button.state & (kFocused | kDefault)) {
    p.Around(p.frame, {l, t}, {rr - 1, t}, {rr - 1, b - 1}, {l, b - 1});
    p.Line(p.frame, {{rr - 2, t + 1}, {rr - 2, b - 2}, {l, b - 2}});
    p.Line(p.shadow, {{rr - 3, t + 2}, {rr - 3, b - 3}, {l + 1, b - 3}});
    p.Line(p.highlight, {{l + 1, b - 3}, {l + 1, t + 1}, {rr - 2, t + 1}});
    Shrink(r, 2);
    --r.right, --r.bottom;
  } else {
    p.Line(p.highlight, {{l, b - 2}, {l, t}, {rr - 1, t}});
    // The end point l - 1 lies outside on purpose: it is not drawn, so the line still covers the
    // pixel at l.
    p.Line(p.frame, {{rr - 1, t}, {rr - 1, b - 1}, {l - 1, b - 1}});
    p.Line(p.shadow, {{rr - 2, t + 1}, {rr - 2, b - 2}, {l, b - 2}});
    Shrink(r, 1);
    --r.right, --r.bottom;
  }
}

// The flat frame (or a frame without the bevelled style): the cornerless
// frame, the default frame, then a bevel of the border width.
void FlatFrame(const FramePens& p, const ButtonRecord& button, RECT& r) {
  // Each part is drawn only if the rectangle left so far has room for it. The default frame does
  // not depend on the border width, so it appears even at width 0.
  const int w = button.borderWidth;
  if (w >= 1 && Width(r) >= 2 && Height(r) >= 2) CornerlessFrame(p, r);
  if ((button.state & kDefault) && !(button.state & kDisabled) && Width(r) >= 2 && Height(r) >= 2) {
    p.Around(p.frame, {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1});
    Shrink(r, 1);
  }
  // The bevel is w - 1 pixels deep on both sides, so width 3 needs at least 4 pixels each way.
  if (w < 2 || Width(r) < 2 * w - 2 || Height(r) < 2 * w - 2) return;
  const LONG l = r.left, t = r.top, rr = r.right, b = r.bottom;
  if (button.state & kPressed) {
    p.Line(p.shadow, {{l, t}, {rr, t}});
    p.Line(p.shadow, {{l, b - 1}, {l, t}});
    // Pressed, only the top and left have a line, so only those sides move in, by one pixel at
    // width 2 and 3 alike.
    ++r.left, ++r.top;
    return;
  }
  p.Line(p.highlight, {{l, t}, {rr - 1, t}});
  if (w == 3) p.Line(p.highlight, {{l, t + 1}, {rr - 2, t + 1}});
  p.Line(p.highlight, {{l, t + 1}, {l, b - 1}});
  if (w == 3) p.Line(p.highlight, {{l + 1, t + 2}, {l + 1, b - 2}});
  if (w == 3) p.Line(p.shadow, {{rr - 2, t + 1}, {rr - 2, b}});
  p.Line(p.shadow, {{rr - 1, t}, {rr - 1, b}});
  if (w == 3) p.Line(p.shadow, {{l + 1, b - 2}, {rr - 2, b - 2}});
  p.Line(p.shadow, {{l, b - 1}, {rr - 1, b - 1}});
  Shrink(r, w == 3 ? 2 : 1);
}

// kSystemColor stands for "not set": the system colour is then asked for at each painting, so it
// follows a change of the system's colours.
COLORREF ColorOr(int32_t color, int system) {
  return color == kSystemColor ? GetSysColor(system) : static_cast<COLORREF>(color);
}

// The bitmap the state asks for, else the normal one.
BitmapSlot ChosenBitmap(const ButtonRecord& b) {
  // Disabled goes before pressed, and pressed before focused. With several images in one bitmap
  // the disabled look is not a bitmap of its own here; with two, DrawImage takes the second image.
  BitmapSlot slot = kNormalBitmap;
  if ((b.state & kDisabled) && b.imageCount == 1)
    slot = kDisabledBitmap;
  else if (b.state & kPressed)
    slot = kPressedBitmap;
  else if (b.state & kFocused)
    slot = kFocusBitmap;
  // The normal slot may be empty too, so the caller must still check the handle.
  return b.bitmaps[slot] ? slot : kNormalBitmap;
}

void DrawImage(HDC dc, const ButtonRecord& b, HBITMAP bitmap, SIZE image, POINT at, const RECT& clip) {
  // The images lie side by side: in a bitmap 64 wide with two images, the disabled one starts at x
  // 32.
  const int sourceX = (b.imageCount == 2 && (b.state & kDisabled)) ? image.cx : 0;
  // Saved because the clipping and the text and background colours change below; RestoreDC undoes
  // them together.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  BitBlt(dc, at.x, at.y, image.cx, image.cy, source, sourceX, 0, SRCCOPY);
  if (b.options & kTransparentBitmap) {
    // The mask is white where the picture has the transparent colour; there
    // the face brush replaces what was copied.
    HBITMAP mask = CreateBitmap(image.cx, image.cy, 1, 1, nullptr);
    HDC maskDc = CreateCompatibleDC(dc);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    // Copying colour to monochrome turns pixels of the source's background colour white and the
    // others black, which is how the mask arises.
    SetBkColor(source, static_cast<COLORREF>(b.transparentColor));
    BitBlt(maskDc, 0, 0, image.cx, image.cy, source, sourceX, 0, SRCCOPY);
    HBRUSH face = CreateSolidBrush(ColorOr(b.faceColor, COLOR_BTNFACE));
    HGDIOBJ oldBrush = SelectObject(dc, face);
    // Copying monochrome to colour maps black to the text colour and white to the background
    // colour. Both must be pure here, or the raster operation would mix bits.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    // The operation is D ^ (S & (P ^ D)): where the mask is white the brush P results, where it is
    // black the destination D stays.
    BitBlt(dc, at.x, at.y, image.cx, image.cy, maskDc, 0, 0, DSPDxax);
    SelectObject(dc, oldBrush);
    DeleteObject(face);
    SelectObject(maskDc, oldMask);
    DeleteDC(maskDc);
    DeleteObject(mask);
  }
  SelectObject(source, oldSource);
  DeleteDC(source);
  RestoreDC(dc, saved);
}

void DrawButtonText(HDC dc, const ButtonRecord& b, const std::u16string& text, RECT at) {
  SetBkMode(dc, TRANSPARENT);
  const int count = static_cast<int>(text.size());
  if (!(b.state & kDisabled)) {
    SetTextColor(dc, ColorOr(b.textColor, COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), count, &at, b.textFormat);
  } else if (b.options & kEmbossedText) {
    // The light copy is drawn first, one pixel right and down, so that the dark text lies on top
    // of it.
    RECT moved = at;
    OffsetRect(&moved, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, text.c_str(), count, &moved, b.textFormat);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    DrawTextW(dc, text.c_str(), count, &at, b.textFormat);
  } else {
    // The rectangle starts at 0, 0, as GrayStringW is given the place on the button separately.
    // `data` may live on the stack because the text routine is done with it before the call
    // returns.
    GrayStringData data{text.c_str(), {0, 0, Width(at), Height(at)}, b.textFormat};
    HBRUSH brush = CreateSolidBrush(ColorOr(b.textColor, COLOR_BTNTEXT));
    GrayStringW(dc, brush, BtnCCCGrayStringProc, reinterpret_cast<LPARAM>(&data), count, at.left, at.top, Width(at),
                Height(at));
    DeleteObject(brush);
  }
}

std::u16string WindowText(HWND hwnd) {
  // One more than the length, for the terminating zero; the second resize cuts the text to the
  // count really copied.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Where the bitmap and the text go across the button when both show: with
// W the client width, m = W - image width - text width - 6, h = m / 2 and
// t = m / 3, truncated toward zero.
void SpreadAcross(int layout, int clientWidth, int imageWidth, int textWidth, int* bitmapX, int* textX) {
  // With W 100, image 20 and text 40: m = 34, h = 17, t = 11. Bitmap first puts the bitmap at 14
  // and the text at 45; text first puts the text at 14 and the bitmap at 65. With W 60, m = -6 and
  // the two touch without a gap, starting at 0.
  const int m = clientWidth - imageWidth - textWidth - 6, h = m / 2, t = m / 3;
  switch (layout) {
    case kLayoutBitmapRight:
      *textX = h + 3;
      *bitmapX = *textX + textWidth + (m < 0 ? 0 : h);
      break;
    case kLayoutBitmapFirst:
      *bitmapX = m < 0 ? h + 3 : t + 3;
      *textX = m < 0 ? *bitmapX + imageWidth : imageWidth + 2 * t + 3;
      break;
    case kLayoutTextFirst:
      *textX = m < 0 ? h + 3 : t + 3;
      *bitmapX = m < 0 ? h + textWidth + 3 : textWidth + 2 * t + 3;
      break;
    default:
      *bitmapX = m < 0 ? h + 3 : 3;
      *textX = h + 3 + imageWidth;
      break;
  }
}

}  // namespace

// Answers 0 by 0 for a missing or unreadable bitmap, which PaintButton takes as nothing to draw.
// The count is held to at least 1 to avoid a division by zero.
SIZE ImageSize(HBITMAP bitmap, int imageCount) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth / std::max(1, imageCount), info.bmHeight};
}

void EraseCorners(HWND hwnd, HDC dc) {
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(hwnd))
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  // Neither the parent's brush nor the system's is ours, so neither is deleted.
  if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
  RECT client;
  GetClientRect(hwnd, &client);
  for (POINT corner : {POINT{0, 0}, POINT{client.right - 1, 0}, POINT{0, client.bottom - 1},
                       POINT{client.right - 1, client.bottom - 1}}) {
    const RECT pixel{corner.x, corner.y, corner.x + 1, corner.y + 1};
    FillRect(dc, &pixel, brush);
  }
}

void PaintButton(HWND hwnd, const ButtonRecord& b, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT r = client;
  const int w = b.borderWidth;
  const bool pressed = b.state & kPressed;
  {
    // The inner block ends the pens' life before the face is filled, putting the old pen back.
    const FramePens pens(dc);
    // The flat frame option wins over the bevelled style. Bevelled at border width 0 draws no
    // frame at all.
    if ((b.frameStyle & kBevelledFrame) && !(b.options & kFlatFrame)) {
      if (w == 1) CornerlessFrame(pens, r);
      if (w >= 2) BevelledFrame(pens, b, r);
    } else {
      FlatFrame(pens, b, r);
    }
  }
  // Taken from the client area and not from `r`, which differs between states; otherwise the
  // content would jump when the focus comes or goes.
  RECT content = client;
  Shrink(content, w + 1);
  HBRUSH face = CreateSolidBrush(ColorOr(b.faceColor, COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  HGDIOBJ oldFont = b.font ? SelectObject(dc, b.font) : nullptr;

  const BitmapSlot slot = ChosenBitmap(b);
  HBITMAP bitmap = (b.options & kShowBitmap) ? b.bitmaps[slot] : nullptr;
  const SIZE image = bitmap ? ImageSize(bitmap, b.imageCount) : SIZE{0, 0};
  const std::u16string text = (b.options & kShowText) ? WindowText(hwnd) : std::u16string();
  // The text is measured in the width left beside the bitmap, never below 0, so a format that
  // wraps breaks the lines there.
  RECT measured{0, 0, std::max<LONG>(0, Width(content) - image.cx), 0};
  if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, b.textFormat | DT_CALCRECT);
  const int textWidth = text.empty() ? 0 : Width(measured), textHeight = text.empty() ? 0 : Height(measured);

  POINT textAt{b.textX, b.textY}, bitmapAt{b.bitmapX, b.bitmapY};
  if (b.layout != kLayoutExplicit) {
    textAt = {content.left + (Width(content) - textWidth) / 2, content.top + (Height(content) - textHeight) / 2};
    bitmapAt = {content.left + (Width(content) - image.cx) / 2, content.top + (Height(content) - image.cy) / 2};
    // Only the x positions are replaced; both stay centred vertically. A bitmap or text alone
    // stays centred whatever the layout, unless the layout is explicit.
    if (bitmap && !text.empty())
      SpreadAcross(b.layout, Width(client), image.cx, textWidth, &bitmapAt.x, &textAt.x);
  }
  const bool pressedBitmapShown = bitmap && slot == kPressedBitmap, focusBitmapShown = bitmap && slot == kFocusBitmap;
  if (pressed) {
    textAt.x += 1, textAt.y += 1;
    // A pressed bitmap shows the press itself, so it is not moved; any other shifts one pixel with
    // the text.
    if (!pressedBitmapShown) bitmapAt.x += 1, bitmapAt.y += 1;
  }
  // Clipped to `r`, so a large bitmap cannot cover the frame.
  if (bitmap && image.cx > 0 && image.cy > 0) DrawImage(dc, b, bitmap, image, bitmapAt, r);
  const RECT textRect{textAt.x, textAt.y, textAt.x + textWidth, textAt.y + textHeight};
  if (!text.empty()) DrawButtonText(dc, b, text, textRect);

  // A pressed or focus bitmap that is showing already gives the state its own look, so no
  // rectangle is drawn over it.
  if ((b.state & kFocused) && (b.options & kFocusRectangle) && !pressedBitmapShown && !focusBitmapShown) {
    RECT focus = client;
    if (!text.empty()) {
      focus = textRect;
      InflateRect(&focus, 2, 2);
      // Holds the rectangle off the frame when the text is tall: at client height 30 and border
      // width 2 it stays between 2 and 27.
      focus.top = std::max<LONG>(focus.top, w);
      focus.bottom = std::min<LONG>(focus.bottom, client.bottom - w - 1);
    } else {
      Shrink(focus, 5);
      if (pressed) OffsetRect(&focus, 1, 1);
    }
    DrawFocusRect(dc, &focus);
  }
  if (b.font) SelectObject(dc, oldFont);
}

}  // namespace vorn::stepskin
