// What the picture and drawing controls cost, headless: loading a 1024 x
// 768 PNG into an Image and painting it the first time, a repaint of the
// picture already decoded, one Shape drawn, and a full repaint of a running
// form holding 200 Shapes and Rectangles.
// Targets: load and first paint at most 30 ms; the repaint at most 3 ms;
// a Shape at most 0.1 ms; the form of 200 at most 20 ms.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/forms/bench_control.h"
#include "bench/forms/bench_frame.h"
#include "controls/media/image.h"
#include "controls/media/rectangle.h"
#include "controls/media/shape.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr int kPictureWidth = 1024, kPictureHeight = 768, kFigures = 200;

// Drains the queue and returns as soon as it is empty, since PeekMessageW does not wait. It is
// called after building a form so that messages left from creation are not handled inside a timed
// loop.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Most significant byte first, as PNG stores its integers: 1024 is 0x00000400 and is written as 00
// 00 04 00.
void PutBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers the type and the data. The 13-byte
// IHDR thus stores 13 and sums 17 bytes, and the empty IEND stores 0 and sums its 4 type letters.
// The type must have at least four characters.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// A 24-bit PNG of soft gradients (as a photograph compresses), once.
const std::string& PictureFile() {
  // The lambda runs once, on the first call; later calls return the same path, so both picture
  // benchmarks read one file.
  static const std::string path = [] {
    std::string raw;
    for (int y = 0; y < kPictureHeight; ++y) {
      // Each PNG row starts with a filter byte, 0 for no filter. The raw data is therefore 768 *
      // (1 + 3 * 1024) = 2360064 bytes.
      raw += '\0';
      for (int x = 0; x < kPictureWidth; ++x) {
        // Multiplying before dividing keeps the integer gradient smooth: x = 512 gives 127 and the
        // last column, 1023, gives 254, so the value fits a byte.
        raw += static_cast<char>(x * 255 / kPictureWidth);
        raw += static_cast<char>(y * 255 / kPictureHeight);
        raw += static_cast<char>((x + y) & 0xFF);
      }
    }
    // compressBound gives the worst-case size for the buffer. compress2 then overwrites packedSize
    // with the real length, and the resize drops the unused tail so that it does not end up in
    // IDAT.
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              raw.size(), 6);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBigEndian(header, kPictureWidth);
    PutBigEndian(header, kPictureHeight);
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end after two. The bytes mean 8 bits a channel, RGB colour, and the standard
    // compression, filter and no interlacing.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    // The process id keeps two runs at the same time from writing the same file.
    const std::string name = "/tmp/vorn-media-bench-" + std::to_string(getpid()) + ".png";
    FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    return name;
  }();
  return path;
}

// A running form whose client area is 1100 x 800.
struct RunningForm {
  // The struct holds one reference to the form object and releases it in the destructor; window is
  // reached through that object and is not released separately.
  ISupports* object = nullptr;
  CDefFormWind* window = nullptr;
  RunningForm() {
    TheBenchFrame();
    object = NewFormLanguageObject(-1, false);
    window = FormObjectOf(object)->FormWindow();
    window->CreateFormWindow();
    SizeClientArea(window, 1100, 800);
    // Walks up from the form to the topmost parent, because a window is visible only if all its
    // ancestors are.
    for (HWND h = window->hwnd; h; h = GetParent(h)) ShowWindow(h, SW_SHOW);
    Pump();
  }
  ~RunningForm() { object->Release(); }
};

constexpr UINT kRepaintAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

CPellanImage* PictureOn(RunningForm& form) {
  auto* image = new CPellanImage(form.window);
  // The control has exactly the picture's size, and the 1100 x 800 client area holds it whole, so
  // a repaint covers all of its pixels.
  image->SetPixelRect({0, 0, kPictureWidth, kPictureHeight});
  image->Alignment(kAlignTopLeft, true);
  image->CreateWindowStep();
  return image;
}

// Widens the text byte by byte, which is right for ASCII only. The cell's string is released here
// after the call, and an empty text leaves the image with an empty source.
void SetPicture(CPellanImage* image, const std::string& text) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(std::u16string(text.begin(), text.end()));
  image->DataSource(cell, true);
  cell.Release();
}

void BM_LoadAndFirstPaintOf1024x768Png(benchmark::State& state) {
  RunningForm form;
  CPellanImage* image = PictureOn(form);
  // The file is generated here, before the loop, so compressing and writing it are not measured.
  const std::string source = "filename " + PictureFile();
  for (auto _ : state) {
    SetPicture(image, source);
    RedrawWindow(image->WindowHandle(), nullptr, nullptr, kRepaintAll);
    state.PauseTiming();
    // Emptying the source outside the timing makes the next pass start without a picture and load
    // it again.
    SetPicture(image, "");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndFirstPaintOf1024x768Png)->Unit(benchmark::kMillisecond);

void BM_RepaintOfADecoded1024x768Png(benchmark::State& state) {
  RunningForm form;
  CPellanImage* image = PictureOn(form);
  SetPicture(image, "filename " + PictureFile());
  // This first paint is done before the loop so that the timed repaints find the picture already
  // decoded.
  RedrawWindow(image->WindowHandle(), nullptr, nullptr, kRepaintAll);
  for (auto _ : state) RedrawWindow(image->WindowHandle(), nullptr, nullptr, kRepaintAll);
}
BENCHMARK(BM_RepaintOfADecoded1024x768Png)->Unit(benchmark::kMillisecond);

void BM_OneShapeDrawn(benchmark::State& state) {
  RunningForm form;
  auto* shape = new CPellanShape(form.window);
  shape->SetPixelRect({10, 10, 110, 50});
  shape->CreateWindowStep();
  // One device context serves the whole loop, and the shape draws straight into it, so neither
  // invalidation nor message dispatch is part of the time.
  HDC dc = GetDC(form.window->View()->hwnd);
  for (auto _ : state) shape->PaintInContainer(dc);
  ReleaseDC(form.window->View()->hwnd, dc);
}
BENCHMARK(BM_OneShapeDrawn)->Unit(benchmark::kMicrosecond);

void BM_RepaintFormOf200ShapesAndRectangles(benchmark::State& state) {
  RunningForm form;
  for (int i = 0; i < kFigures; ++i) {
    // Ten figures a row in cells of 100 x 38, each 4 pixels smaller, so none overlap. Figure 37
    // sits in column 7, row 3, at (700, 114); the last, 199, ends at (996, 756), inside the client
    // area.
    const int x = (i % 10) * 100, y = (i / 10) * 38;
    // Odd numbers become boxes and even ones shapes, 100 of each. The cast gives the two branches
    // a common pointer type, which the conditional operator needs.
    CPellanPanelObject* c = i % 2 ? static_cast<CPellanPanelObject*>(new CPellanBox(form.window))
                                  : new CPellanShape(form.window);
    c->SetPixelRect({x, y, x + 96, y + 34});
    c->CreateWindowStep();
  }
  Pump();
  for (auto _ : state) benchmark::DoNotOptimize(RedrawWindow(form.window->hwnd, nullptr, nullptr, kRepaintAll));
}
BENCHMARK(BM_RepaintFormOf200ShapesAndRectangles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
