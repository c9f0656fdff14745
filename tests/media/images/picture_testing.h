// What the picture tests draw on and compare: a memory context to draw a
// picture into, rows of 8-bit samples as a PNG (for decoder fixtures),
// and a picture of the image layer (RGB rows) against its golden PNG in
// tests/media/images/golden/, compared as every golden is
// (tests/golden_png.h; scripts/regenerate-media-goldens.sh writes them
// again).
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/os/gdi.h"
#include "media/images/gif_decoder.h"
#include "tests/file_bytes.h"
#include "tests/golden_png.h"

namespace vorn::testing_pictures {

// A memory context of the screen's colours with a bitmap of its own,
// freed at the end; `Fill` paints a rectangle of one colour, `Pixels`
// reads the whole bitmap back as RGB rows.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  int width = 0, height = 0;
  Canvas(int w, int h) : width(w), height(h) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Fill(const RECT& area, COLORREF colour) const {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  }
  RgbImage Pixels() const {
    RgbImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        image.rgb.insert(image.rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
      }
    return image;
  }
};

// A PNG whose header gives the size and colour type (2 RGB, 3 palette, 6
// RGBA; 8 bits a sample) over `rows`: each row its filter byte and its
// samples, as they are deflated (the size claimed need not be theirs);
// `palette` (red, green, blue triples) goes into a PLTE chunk when given.
inline std::vector<uint8_t> PngOfRows(uint32_t width, uint32_t height, uint8_t colourType, const std::vector<uint8_t>& rows,
                                      const std::vector<uint8_t>& palette = {}) {
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [](std::vector<uint8_t>& to, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(v >> shift));
  };
  auto chunk = [&](const char* kind, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  chunk("IHDR", header);
  if (!palette.empty()) chunk("PLTE", palette);
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
  packed.resize(size);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

// The picture as an RGB PNG file; false for a picture without pixels.
inline bool WriteRgbPng(const RgbImage& image, const std::string& path) {
  const size_t row = static_cast<size_t>(image.width) * 3;
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != row * image.height) return false;
  std::vector<uint8_t> rows;
  for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), image.rgb.begin() + static_cast<long>(y * row), image.rgb.begin() + static_cast<long>((y + 1) * row));
  }
  testing_files::WriteFileBytes(path, PngOfRows(static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), 2, rows));
  return true;
}

// The folder of the media goldens, beside this header.
inline std::string MediaGoldenFolder() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/golden";
}

inline void ExpectRgbMatchesGolden(const RgbImage& image, const std::string& name) {
  ExpectPictureMatchesGolden([&image](const std::string& path) { return WriteRgbPng(image, path); }, MediaGoldenFolder(),
                             name);
}

}  // namespace vorn::testing_pictures
