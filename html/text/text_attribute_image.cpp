// The image support of tag records: loading a record's picture through the
// process's image cache, its box with borders and spaces, and drawing it.
#include <algorithm>
#include <string>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "html/text/image_cache.h"
#include "html/text/text_attribute.h"
#include "media/images/image_viewer.h"
#include "platform/char_services.h"

namespace vorn {
namespace {

// Whether an image source names a file on this machine: no address of a
// scheme (the "file:///" form is taken off before), no device name, no
// name of the device namespace.
bool IsLocalImageFile(std::u16string_view name) {
  if (name.empty()) return false;
  if (name.find(u"://") != std::u16string_view::npos) return false;
  if (name.size() >= 4 && (name.substr(0, 4) == u"\\\\.\\" || name.substr(0, 4) == u"//./")) return false;
  size_t colon = name.find(u':');
  if (colon != std::u16string_view::npos && colon != 1) return false;  // "http:", "mailto:"; a drive is "C:"
  size_t slash = name.find_last_of(u"\\/");
  std::u16string_view base = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
  base = base.substr(0, base.find(u'.'));
  std::u16string upper = LowerText(base);
  static const char16_t* const kDevices[] = {u"con", u"prn", u"aux", u"nul", u"clock$"};
  for (const char16_t* device : kDevices)
    if (upper == device) return false;
  if (upper.size() == 4 && (upper.substr(0, 3) == u"com" || upper.substr(0, 3) == u"lpt") && upper[3] >= u'0' &&
      upper[3] <= u'9')
    return false;
  return true;
}

bool InTwipsOn(HDC dc) {
  SIZE window{0, 0};
  return GetWindowExtEx(dc, &window) && window.cx == 1440;
}

}  // namespace

void CTextAttribute::ReadMetrics(HDC dc) {
  metrics = TEXTMETRICW{};
  GetTextMetricsW(dc, &metrics);
  metricsValid = 1;
}

bool CTextAttribute::LoadImage(std::u16string_view fileName) {
  picture = nullptr;
  changed = 0;  // set by a view when an image was selected at a drop
  if (IsLocalImageFile(fileName)) picture = CachedImage(fileName);
  if (!picture) return false;
  SIZE size = picture->PictureSize();
  imageWidth = ScreenPixelsToTwips(size.cx, ScreenAxis::kX);
  imageHeight = ScreenPixelsToTwips(size.cy, ScreenAxis::kY);
  return picture->IsDecoded();
}

SIZE CTextAttribute::ImageBox(bool inTwips) const {
  if (inTwips)
    return SIZE{2 * (borderXTwips + hspaceTwips) + imageWidth, 2 * (borderYTwips + vspaceTwips) + imageHeight};
  return SIZE{2 * (borderXPixels + hspacePixels) + TwipsToScreenPixels(imageWidth, ScreenAxis::kX),
              2 * (borderYPixels + vspacePixels) + TwipsToScreenPixels(imageHeight, ScreenAxis::kY)};
}

void CTextAttribute::ShrinkByBorderAndSpace(bool inTwips, RECT& rect) const {
  int dx = inTwips ? borderXTwips + hspaceTwips : borderXPixels + hspacePixels;
  int dy = inTwips ? borderYTwips + vspaceTwips : borderYPixels + vspacePixels;
  rect.left += dx, rect.right -= dx, rect.top += dy, rect.bottom -= dy;
}

void CTextAttribute::ShrinkBySpace(bool inTwips, RECT& rect) const {
  int dx = inTwips ? hspaceTwips : hspacePixels;
  int dy = inTwips ? vspaceTwips : vspacePixels;
  rect.left += dx, rect.right -= dx, rect.top += dy, rect.bottom -= dy;
}

void CTextAttribute::DrawImage(HDC dc, const RECT& rect) {
  const bool inTwips = InTwipsOn(dc);
  int frameX;  // the pen is as wide as the border across
  imageRect = rect;
  if (inTwips) {
    imagePixelRect = RECT{TwipsToScreenPixels(rect.left, ScreenAxis::kX), TwipsToScreenPixels(rect.top, ScreenAxis::kY),
                          TwipsToScreenPixels(rect.right, ScreenAxis::kX),
                          TwipsToScreenPixels(rect.bottom, ScreenAxis::kY)};
    frameX = borderXTwips;
  } else {
    imagePixelRect = rect;
    frameX = borderXPixels;
  }
  if (picture && picture->IsDecoded()) {
    RECT inner = rect;
    ShrinkByBorderAndSpace(inTwips, inner);
    picture->Draw(dc, inner);
  } else if (frameX == 0) {
    // A picture that is missing still shows where it stands.
    frameX = inTwips ? ScreenPixelsToTwips(1, ScreenAxis::kX) : 1;
  }
  if (frameX < 1) return;
  RECT frame = rect;
  ShrinkBySpace(inTwips, frame);
  const int half = frameX / 2;
  frame.left += half, frame.top += half, frame.right -= half, frame.bottom -= half;
  HPEN pen = CreatePen(PS_SOLID, frameX, 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace vorn
