// Fuzz target for the image layer's readers of outside pictures: the
// format detection, then the reader of the format found (BMP, PNG, JPEG,
// GIF, ICO, PCX, XBM, TIFF with CCITT rows, WMF, EMF, EPS) within the
// reader's bounds, through the viewer the Image control makes; and every
// reader of our own over the same bytes whatever the detection says, so
// that a damaged header of one format reaches the others too, with what
// they read written as an X bitmap and as a GIF that must read back to the
// same pixels; what the viewer shows is written as a BMP of its depth that
// must read back the same. Metafiles are read, rendered and played through the host's
// record player. Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/bitmap_file.h"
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
  // Drawing is linear in the pixels: a picture of millions of them (a few
  // bytes of GIF or a metafile's box can ask for that) takes seconds under
  // the fuzzer's instrumentation and finds nothing a smaller one would not.
  // A metafile's pixels are made only when asked for: large ones are not.
  const SIZE natural = viewer->PictureSize();
  const bool small = static_cast<size_t>(natural.cx) * static_cast<size_t>(natural.cy) <= (size_t{1} << 20);
  const RgbImage* picture = viewer->Metafile() && !small ? nullptr : viewer->CurrentPicture();
  // What a viewer holds is as large as it says.
  if (picture) CheckSize(*picture);
  if (!picture || !small) return 0;
  // Written as a BMP of its depth, in memory: it reads back the same.
  if (!picture->rgb.empty()) {
    const std::vector<uint8_t> dib = PackedDibOfPicture(*picture);
    const std::vector<uint8_t> bmp = BmpFileOfDib(dib.data(), dib.size());
    RgbImage back;
    if (bmp.empty() || !DecodeBitmapFile(bmp.data(), bmp.size(), back) || back.rgb != picture->rgb) __builtin_trap();
  }
  // Drawn onto a small memory context, stretched (a metafile by playing
  // its records into it).
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(dc, 16, 12);
  HGDIOBJ old = SelectObject(dc, target);
  viewer->Draw(dc, RECT{0, 0, 16, 12});
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  return 0;
}
