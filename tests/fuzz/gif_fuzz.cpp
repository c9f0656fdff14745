// Fuzz target for the image layer's GIF reader, which reads pictures that
// pages name: a file decoded onto its screen and, when the picture is small,
// encoded as JPEG as the page writer does. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"
#include "media/images/jpeg_conversion.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int64_t kEncodedPixels = 64 * 64;  // larger screens only decode, to keep runs fast
  RgbImage image;
  if (DecodeGif(data, size, 0x00FFFFFF, image) != GifResult::kOk) return 0;
  if (static_cast<int64_t>(image.width) * image.height > kEncodedPixels) return 0;
  std::vector<uint8_t> jpeg;
  EncodeJpeg(image, kConvertedJpegQuality, jpeg);
  return 0;
}
