#include "media/images/bitmap_file.h"

#include <vector>

#include "host/os/gdi.h"

namespace vorn {

namespace {

constexpr size_t kFileHeaderSize = 14;

}  // namespace

bool DecodeBitmapFile(const uint8_t* data, size_t size, RgbImage& image) {
  if (!IsBitmapFile(data, size) || size <= kFileHeaderSize) return false;
  HBITMAP bitmap = CreateBitmapFromPackedDib(data + kFileHeaderSize, size - kFileHeaderSize);
  if (!bitmap) return false;
  const bool read = RgbImageFromBitmap(bitmap, image);
  DeleteObject(bitmap);
  return read;
}

bool RgbImageFromBitmap(HBITMAP bitmap, RgbImage& image) {
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bool read = dc && GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) && info.bmiHeader.biWidth > 0 &&
              info.bmiHeader.biHeight != 0;
  if (read) {
    const int width = info.bmiHeader.biWidth;
    const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
    // Top-down rows of blue, green, red and one unused byte.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biHeight = -height;
    std::vector<uint8_t> bgrx(static_cast<size_t>(width) * height * 4);
    read = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bgrx.data(), &info, DIB_RGB_COLORS) == height;
    if (read) {
      image.width = width;
      image.height = height;
      image.rgb.resize(static_cast<size_t>(width) * height * 3);
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        image.rgb[i * 3] = bgrx[i * 4 + 2];
        image.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        image.rgb[i * 3 + 2] = bgrx[i * 4];
      }
    }
  }
  if (dc) DeleteDC(dc);
  return read;
}

}  // namespace vorn
