// The three buttons drawn into a device other than their window: a printed
// form's page or a designer's drag image. The rectangle is the control's
// size at the scales the caller fixed; the font is the control's at the
// device's resolution.
#include <algorithm>

#include "forms/core/control_paint.h"
#include "controls/simple/push_button.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr int kCornerTextMode = 30, kCornerOtherMode = 150;  // the button's corner ellipse
constexpr int kTickInset = 2;
constexpr int kImageLeft = 12;
constexpr COLORREF kImageKeyColour = RGB(128, 0, 128);

bool IsPrinting(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

// One line of text, vertically centred, from `left` to the rectangle's end.
void DrawLine(HDC dc, const std::u16string& text, RECT r, UINT alignment) {
  if (text.empty()) return;
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r,
            alignment | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// The tick: from the inner left edge e - 1 below the inner top down to e
// left of the inner right edge on the inner bottom line, and up from there
// to the inner right edge e above that line; three times, each one pixel
// higher, so that it reads as a thick stroke.
void DrawTick(HDC dc, const RECT& box) {
  const RECT inner{box.left + kTickInset, box.top + kTickInset, box.right - kTickInset, box.bottom - kTickInset};
  const int e = static_cast<int>(0.8 * (inner.right - inner.left));
  for (int up = 0; up < 3; ++up) {
    MoveToEx(dc, inner.left, inner.top + e - 1 - up, nullptr);
    LineTo(dc, inner.right - e, inner.bottom - up);
    LineTo(dc, inner.right, inner.bottom - e - up);
  }
}

}  // namespace

// The first image of upBitmap at the device's scale, 12 pixels from the
// left and centred in the height when it fits, at most as wide as the
// button less 13; its key colour shows as the white of the page. Answers
// where the text's room starts.
int CPellanButton::DrawUpImage(HDC dc, const RECT& r) {
  BITMAP info{};
  GetObjectW(bitmap_[kUpBitmap], sizeof info, &info);
  const int imageWidth = info.bmWidth / std::max(1, imageCount_), imageHeight = info.bmHeight;
  if (imageWidth <= 0 || imageHeight <= 0) return r.left;
  HDC screen = GetDC(nullptr);
  const double scaleX = GetDeviceCaps(dc, LOGPIXELSX) / static_cast<double>(GetDeviceCaps(screen, LOGPIXELSX));
  const double scaleY = GetDeviceCaps(dc, LOGPIXELSY) / static_cast<double>(GetDeviceCaps(screen, LOGPIXELSY));
  const int width = std::min(static_cast<int>(imageWidth * scaleX), static_cast<int>(r.right - r.left) - 13);
  const int height = static_cast<int>(imageHeight * scaleY);
  const int x = r.left + kImageLeft;
  const int y = height < r.bottom - r.top - 2 ? r.top + (r.bottom - r.top - height) / 2 : r.top + 1;
  // A copy of the image with the key colour made white.
  HDC source = CreateCompatibleDC(screen), copy = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, imageWidth, imageHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldSource = SelectObject(source, bitmap_[kUpBitmap]), oldCopy = SelectObject(copy, page);
  BitBlt(copy, 0, 0, imageWidth, imageHeight, source, 0, 0, SRCCOPY);
  for (int py = 0; py < imageHeight; ++py)
    for (int px = 0; px < imageWidth; ++px)
      if (GetPixel(copy, px, py) == kImageKeyColour) SetPixel(copy, px, py, kWhite);
  if (width > 0) StretchBlt(dc, x, y, width, height, copy, 0, 0, imageWidth, imageHeight, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(copy, oldCopy);
  DeleteObject(page);
  DeleteDC(copy);
  DeleteDC(source);
  return x + std::max(width, 0);
}

void CPellanButton::DrawContent(HDC dc, bool) {
  const RECT r = Paint().GetSizeInPixels();
  const int saved = SaveDC(dc);
  Paint().SelectPrinterFont(dc);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SetTextColor(dc, kBlack);
  SetBkColor(dc, kWhite);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  const bool checked = hwnd ? SendMessage(BM_GETCHECK) == BST_CHECKED : Value(false, false);
  const int side = metrics.tmHeight * 2 / 3;
  const int top = r.top + (r.bottom - r.top - side) / 2;
  RECT text = r;
  text.left = r.left + side + 1 + metrics.tmAveCharWidth;
  switch (kind_) {
    case kKindPushButton: {
      const int corner = GetMapMode(dc) == MM_TEXT ? kCornerTextMode : kCornerOtherMode;
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
      RECT label = r;
      if (bitmap_[kUpBitmap]) label.left = DrawUpImage(dc, r);
      DrawLine(dc, Text(), label, DT_CENTER);
      break;
    }
    case kKindCheckBox: {
      const RECT box{r.left + 1, top, r.left + 1 + side, top + side};
      if (IsPrinting(dc)) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
      }
      if (checked) DrawTick(dc, box);
      DrawLine(dc, Text(), text, DT_LEFT);
      break;
    }
    case kKindRadioButton: {
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, r.left, top, r.left + side, top + side);
      if (checked) {
        const int inset = side / 4;
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Ellipse(dc, r.left + inset, top + inset, r.left + side - inset, top + side - inset);
      }
      text.left = r.left + side + metrics.tmAveCharWidth;
      DrawLine(dc, Text(), text, DT_LEFT);
      break;
    }
    default: break;
  }
  RestoreDC(dc, saved);
}

}  // namespace vorn
