// Fuzz target for the image layer's GIF reader, which reads pictures that
// pages and Images name: the frames of an animation, and the first picture
// decoded onto its screen and, when it is small, encoded as JPEG as the page
// writer does. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"
#include "media/images/jpeg_conversion.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kEncodedPixels = 64 * 64;  // larger screens only decode, to keep runs fast
  // Every frame of an animation, within a small budget to keep runs fast.
  std::vector<GifFrame> frames;
  DecodeGifFrames(data, size, 0x00FFFFFF, frames, 4 * kEncodedPixels);
  RgbImage image;
  if (DecodeGif(data, size, 0x00FFFFFF, image) != GifResult::kOk) return 0;
  if (static_cast<int64_t>(image.width) * image.height > kEncodedPixels) return 0;
  std::vector<uint8_t> jpeg;
  EncodeJpeg(image, kConvertedJpegQuality, jpeg);
  return 0;
}
