// What the image layer's readers and writers cost over pictures made in
// memory: decoding a 1024 x 768 PNG, colour JPEG, 24-bit BMP, 256-colour
// PCX and 8-bit LZW TIFF, an 800 x 600 8-bit GIF; building the frames of
// a 100-frame 320 x 240 animated GIF; writing an 800 x 600 8-bit GIF and a
// 1024 x 768 JPEG; playing a Windows metafile of 10,000
// records into 800 x 600; detecting a PNG's format through the image
// reader with no stored format (the PCX and BMP importers refuse it first).
// Targets: PNG 25 ms, JPEG 60 ms, BMP 5 ms, PCX 10 ms, TIFF 10 ms, GIF
// decoding 8 ms and writing 15 ms, the animation's frames 150 ms, saving as JPEG 30 ms, the metafile 20
// ms, the detection 0.2 ms.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/os/gdi.h"
#include "host/os/metafile.h"
#include "media/images/bitmap_file.h"
#include "media/images/gif_decoder.h"
#include "media/images/gif_encoder.h"
#include "media/images/image_viewer.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/picture_decoders.h"
#include "media/images/raster_readers.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kWide = 1024, kHigh = 768, kGifWide = 800, kGifHigh = 600;

// Soft gradients with a little texture, as a photograph or drawing holds.
RgbImage Gradient(int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(x * 255 / width);
      p[1] = static_cast<uint8_t>(y * 255 / height);
      p[2] = static_cast<uint8_t>((x ^ y) & 0x3F);
    }
  return image;
}

// 8-bit indices of bands of 32 pixels and a slow diagonal.
Bytes Indices(int width, int height) {
  Bytes out(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x / 32 + y / 8) & 0xFF);
  return out;
}

void Put32(Bytes& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(Bytes& out, const char* kind, const Bytes& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  Bytes body(kind, kind + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

Bytes PngOf(const RgbImage& image) {
  Bytes raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.rgb.begin() + static_cast<long>(y) * image.width * 3,
               image.rgb.begin() + static_cast<long>(y + 1) * image.width * 3);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(size);
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  Put32(header, static_cast<uint32_t>(image.width));
  Put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

// A 256-colour version 5 PCX of the indices, run-length coded.
Bytes PcxOf(const Bytes& indices, int width, int height) {
  Bytes b(128, 0);
  b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
  b[8] = static_cast<uint8_t>((width - 1) & 0xFF), b[9] = static_cast<uint8_t>((width - 1) >> 8);
  b[10] = static_cast<uint8_t>((height - 1) & 0xFF), b[11] = static_cast<uint8_t>((height - 1) >> 8);
  b[65] = 1, b[66] = static_cast<uint8_t>(width & 0xFF), b[67] = static_cast<uint8_t>(width >> 8);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &indices[static_cast<size_t>(y) * width];
    for (int x = 0; x < width;) {
      int run = 1;
      while (x + run < width && run < 63 && row[x + run] == row[x]) ++run;
      if (run > 1 || row[x] >= 0xC0) b.push_back(static_cast<uint8_t>(0xC0 | run));
      b.push_back(row[x]);
      x += run;
    }
  }
  b.push_back(12);
  for (int i = 0; i < 256; ++i) b.insert(b.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 0});
  return b;
}

// An 8-bit grey TIFF of one LZW strip: literal codes of 9 bits, a clear
// code every 250 so that the table never widens them.
Bytes TiffOf(const Bytes& indices, int width, int height) {
  Bytes codes;
  uint32_t buffer = 0;
  int count = 0;
  auto put = [&](int code) {
    buffer = (buffer << 9) | static_cast<uint32_t>(code);
    count += 9;
    while (count >= 8) {
      codes.push_back(static_cast<uint8_t>(buffer >> (count - 8)));
      count -= 8;
    }
  };
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 250 == 0) put(256);
    put(indices[i]);
  }
  put(257);
  if (count > 0) codes.push_back(static_cast<uint8_t>(buffer << (8 - count)));
  Bytes f = {'I', 'I', 42, 0};
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  le32(static_cast<uint32_t>(8 + codes.size()));
  f.insert(f.end(), codes.begin(), codes.end());
  const uint32_t entries[][3] = {{256, 3, static_cast<uint32_t>(width)}, {257, 3, static_cast<uint32_t>(height)},
                                 {258, 3, 8},  {259, 3, 5}, {262, 3, 1}, {273, 4, 8},
                                 {278, 3, static_cast<uint32_t>(height)}};
  f.push_back(7);
  f.push_back(0);
  for (const auto& e : entries) {
    f.insert(f.end(), {static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[0] >> 8), static_cast<uint8_t>(e[1]), 0, 1, 0, 0, 0});
    le32(e[2]);
  }
  le32(0);
  return f;
}

IndexedPicture GifPicture() {
  IndexedPicture p;
  p.width = kGifWide;
  p.height = kGifHigh;
  p.bits = 8;
  p.indices = Indices(kGifWide, kGifHigh);
  for (uint32_t i = 0; i < 256; ++i) p.palette.push_back(i * 0x010203u & 0xFFFFFF);
  return p;
}

void DecodeLoop(benchmark::State& state, const Bytes& file, bool (*decode)(const uint8_t*, size_t, RgbImage&)) {
  for (auto _ : state) {
    RgbImage image;
    if (!decode(file.data(), file.size(), image)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.rgb.data());
  }
}

void BM_DecodePng1024x768(benchmark::State& state) {
  static const Bytes file = PngOf(Gradient(kWide, kHigh));
  DecodeLoop(state, file, [](const uint8_t* d, size_t n, RgbImage& i) { return DecodePng(d, n, i); });
}
void BM_DecodeColourJpeg1024x768(benchmark::State& state) {
  static const Bytes file = [] {
    Bytes jpeg;
    EncodeJpeg(Gradient(kWide, kHigh), 75, jpeg);
    return jpeg;
  }();
  DecodeLoop(state, file, DecodeJpeg);
}
void BM_Decode24BitBmp1024x768(benchmark::State& state) {
  static const Bytes file = EncodeBitmapFile(Gradient(kWide, kHigh));
  DecodeLoop(state, file, DecodeBitmapFile);
}
void BM_Decode256ColourPcx1024x768(benchmark::State& state) {
  static const Bytes file = PcxOf(Indices(kWide, kHigh), kWide, kHigh);
  DecodeLoop(state, file, DecodePcx);
}
void BM_DecodeLzwTiff1024x768(benchmark::State& state) {
  static const Bytes file = TiffOf(Indices(kWide, kHigh), kWide, kHigh);
  DecodeLoop(state, file, DecodeTiff);
}
void BM_DecodeGif800x600(benchmark::State& state) {
  static const Bytes file = [] {
    Bytes gif;
    EncodeGif(GifPicture(), gif);
    return gif;
  }();
  DecodeLoop(state, file, [](const uint8_t* d, size_t n, RgbImage& i) { return DecodeGif(d, n, 0, i) == GifResult::kOk; });
}
// An animation of `count` frames of 320 x 240, each the bands moved on
// one step and shown 50 ms, the first over the whole screen and every
// later one a smaller rectangle of it, going back to the background
// (disposal 2) after it shows.
Bytes AnimatedGif(int count) {
  constexpr int kScreenWide = 320, kScreenHigh = 240;
  Bytes out;
  for (int f = 0; f < count; ++f) {
    IndexedPicture p = GifPicture();
    p.width = f == 0 ? kScreenWide : kScreenWide / 2;
    p.height = f == 0 ? kScreenHigh : kScreenHigh / 2;
    p.indices = Indices(p.width + f, p.height);
    for (int y = 0; y < p.height; ++y)  // the rows of the wider bands, cut to the frame
      std::memmove(&p.indices[static_cast<size_t>(y) * p.width], &p.indices[static_cast<size_t>(y) * (p.width + f) + f],
                   static_cast<size_t>(p.width));
    p.indices.resize(static_cast<size_t>(p.width) * p.height);
    Bytes gif;
    EncodeGif(p, gif);  // GIF87a: the header, the 256 colours, the image, the end
    const size_t imageAt = 13 + 3 * 256;
    if (f == 0) {
      out.assign(gif.begin(), gif.begin() + imageAt);
      out[4] = '9';
    }
    out.insert(out.end(), {0x21, 0xF9, 4, 2 << 2, 5, 0, 0, 0});
    Bytes image(gif.begin() + imageAt, gif.end() - 1);
    if (f > 0) image[1] = image[3] = static_cast<uint8_t>(f % 100);  // left and top of the rectangle
    out.insert(out.end(), image.begin(), image.end());
  }
  out.push_back(0x3B);
  return out;
}
void BM_BuildGifFrames100x320x240(benchmark::State& state) {
  static const Bytes file = AnimatedGif(100);
  for (auto _ : state) {
    auto viewer = CImageViewer::FromBytes(file);
    if (!viewer || viewer->DelayList().size() != 101) state.SkipWithError("not 100 frames");
    benchmark::DoNotOptimize(viewer.get());
  }
}
void BM_WriteGif800x600(benchmark::State& state) {
  const IndexedPicture picture = GifPicture();
  for (auto _ : state) {
    Bytes gif;
    if (!EncodeGif(picture, gif)) state.SkipWithError("not written");
    benchmark::DoNotOptimize(gif.data());
  }
}
void BM_SaveJpeg1024x768(benchmark::State& state) {
  const RgbImage picture = Gradient(kWide, kHigh);
  for (auto _ : state) {
    Bytes jpeg;
    if (!EncodeJpeg(picture, 75, jpeg)) state.SkipWithError("not written");
    benchmark::DoNotOptimize(jpeg.data());
  }
}

// A Windows metafile of `count` drawing records in an 800 x 600 window:
// short lines, rectangles and ellipses scattered over it, with a pen and a
// brush selected now and then.
Bytes DrawingMetafile(int count) {
  Bytes records;
  auto word = [&](int v) {
    records.push_back(static_cast<uint8_t>(v));
    records.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto record = [&](uint16_t function, std::initializer_list<int> params) {
    const uint32_t words = static_cast<uint32_t>(3 + params.size());
    word(static_cast<int>(words & 0xFFFF));
    word(static_cast<int>(words >> 16));
    word(function);
    for (int p : params) word(p);
  };
  record(0x020C, {600, 800});                   // window extent
  record(0x02FA, {0, 1, 0, 0x3060, 0});         // pen 0
  record(0x02FC, {0, 0x60C0, 0x0020, 0});       // brush 1
  record(0x012D, {0});
  record(0x012D, {1});
  for (int i = 5; i < count; ++i) {
    const int x = (i * 37) % 780, y = (i * 53) % 580;
    switch (i % 10) {
      case 0: record(0x012D, {i % 20 == 0 ? 0 : 1}); break;
      case 1: case 2: record(0x0214, {y, x}); break;                       // move to
      case 3: case 4: record(0x0213, {(y + 15) % 600, (x + 12) % 800}); break;  // line to
      case 5: case 6: case 7: record(0x041B, {y + 14, x + 18, y, x}); break;    // rectangle
      default: record(0x0418, {y + 16, x + 16, y, x}); break;              // ellipse
    }
  }
  record(0, {});
  Bytes file;
  auto fileWord = [&](int v) {
    file.push_back(static_cast<uint8_t>(v));
    file.push_back(static_cast<uint8_t>(v >> 8));
  };
  const uint32_t total = static_cast<uint32_t>((18 + records.size()) / 2);
  for (int v : {1, 9, 0x300, static_cast<int>(total & 0xFFFF), static_cast<int>(total >> 16), 2, 16, 0, 0})
    fileWord(v);
  file.insert(file.end(), records.begin(), records.end());
  return file;
}

void BM_PlayWmf10000RecordsInto800x600(benchmark::State& state) {
  const Bytes file = DrawingMetafile(10000);
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(file.size()), file.data());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, 800, 600);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, page);
  for (auto _ : state) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 800, 600, nullptr);
    if (!PlayMetaFile(dc, metafile)) state.SkipWithError("the metafile did not play");
  }
  SelectObject(dc, old);
  DeleteObject(page);
  DeleteDC(dc);
  DeleteMetaFile(metafile);
}

void BM_DetectPngFormat1024x768(benchmark::State& state) {
  CImageReader reader;
  reader.SetMemory(PngOf(Gradient(kWide, kHigh)));
  reader.Measure();
  for (auto _ : state) {
    int32_t format = kImageUnknown;
    if (reader.DetectFormat(format) != 0 || format != kImagePng) state.SkipWithError("not found as a PNG");
    reader.format = kImageUnknown;  // nothing stored: the search starts from the lowest number again
  }
}

BENCHMARK(BM_DecodePng1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectPngFormat1024x768)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeColourJpeg1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode24BitBmp1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode256ColourPcx1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLzwTiff1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGif800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGifFrames100x320x240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGif800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpeg1024x768)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayWmf10000RecordsInto800x600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
