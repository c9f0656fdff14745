// Fuzz target for the image layer's readers of outside pictures: the
// format detection, then the reader of the format found (BMP, PNG, JPEG,
// GIF, ICO) within the reader's bounds, through the viewer the Image
// control makes. Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/image_viewer.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto viewer = CImageViewer::FromBytes(std::vector<uint8_t>(data, data + size));
  if (!viewer) return 0;
  // What a viewer holds is as large as it says.
  const RgbImage* picture = viewer->CurrentPicture();
  if (picture && picture->rgb.size() != static_cast<size_t>(picture->width) * picture->height * 3) __builtin_trap();
  return 0;
}
