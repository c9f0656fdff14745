// Fuzz target for the image layer's readers of outside pictures: the
// format detection, then the reader of the format found (BMP, PNG, JPEG,
// GIF, ICO, PCX, XBM, TIFF) within the reader's bounds, through the viewer
// the Image control makes; and every reader of our own over the same
// bytes whatever the detection says, so that a damaged header of one
// format reaches the others too, with what they read written as an X
// bitmap and as a GIF that must read back to the same pixels. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/image_viewer.h"
#include "media/images/gif_encoder.h"
#include "media/images/raster_readers.h"
#include "host/os/gdi.h"

using namespace vorn;

namespace {
void CheckSize(const RgbImage& picture) {
  if (picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (bool (*decode)(const uint8_t*, size_t, RgbImage&) : {DecodePcx, DecodeXbm, DecodeTiff}) {
    RgbImage picture;
    if (decode(data, size, picture)) {
      CheckSize(picture);
      (void)EncodeXbm(picture, u"fuzz.xbm");
      // A palette picture written as GIF reads back to the same pixels.
      IndexedPicture indexed;
      std::vector<uint8_t> gif;
      RgbImage back;
      if (IndexedFromRgb(picture, {}, indexed) && EncodeGif(indexed, gif) &&
          (DecodeGif(gif.data(), gif.size(), 0, back) != GifResult::kOk || back.rgb != picture.rgb))
        __builtin_trap();
    }
  }
  auto viewer = CImageViewer::FromBytes(std::vector<uint8_t>(data, data + size));
  if (!viewer) return 0;
  // What a viewer holds is as large as it says.
  const RgbImage* picture = viewer->CurrentPicture();
  if (picture) CheckSize(*picture);
  // Drawn onto a small memory context, stretched. Drawing is linear in the
  // pixels: a picture of millions of them (a few bytes of GIF can ask for
  // that) takes seconds under the fuzzer's instrumentation and finds
  // nothing a smaller one would not.
  if (!picture || static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) > (size_t{1} << 20))
    return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(dc, 16, 12);
  HGDIOBJ old = SelectObject(dc, target);
  viewer->Draw(dc, RECT{0, 0, 16, 12});
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  return 0;
}
