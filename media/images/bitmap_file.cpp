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

namespace {

void BmpFilePutWord(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> EncodeBitmapFile(const RgbImage& image) {
  constexpr size_t kHeaders = 54;
  const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
  const size_t pixels = stride * static_cast<size_t>(image.height);
  std::vector<uint8_t> out(kHeaders + pixels, 0);
  out[0] = 'B';
  out[1] = 'M';
  BmpFilePutWord(out, 2, static_cast<uint32_t>(out.size()), 4);
  BmpFilePutWord(out, 10, kHeaders, 4);
  BmpFilePutWord(out, 14, 40, 4);
  BmpFilePutWord(out, 18, static_cast<uint32_t>(image.width), 4);
  BmpFilePutWord(out, 22, static_cast<uint32_t>(image.height), 4);
  BmpFilePutWord(out, 26, 1, 2);
  BmpFilePutWord(out, 28, 24, 2);
  BmpFilePutWord(out, 34, static_cast<uint32_t>(pixels), 4);
  BmpFilePutWord(out, 38, 2835, 4);
  BmpFilePutWord(out, 42, 2835, 4);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = image.rgb.data() + static_cast<size_t>(y) * image.width * 3;
    uint8_t* to = out.data() + kHeaders + stride * static_cast<size_t>(image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      to[x * 3] = from[x * 3 + 2];
      to[x * 3 + 1] = from[x * 3 + 1];
      to[x * 3 + 2] = from[x * 3];
    }
  }
  return out;
}

}  // namespace vorn
