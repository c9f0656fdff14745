#include "media/images/jpeg_conversion.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace vorn {

namespace {

// libjpeg reports a failure through error_exit, which must not return: it
// jumps back to EncodeRows, past no C++ object.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1); }
void Quiet(j_common_ptr, int) {}

// The encoding itself, with plain C state only between setjmp and the
// library's calls; the library's buffer goes to *out (the caller frees it).
bool EncodeRows(const uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* outSize) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpBack;
  error.manager.emit_message = Quiet;
  if (setjmp(error.back)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool EncodeJpeg(const RgbImage& image, int quality, std::vector<uint8_t>& jpeg) {
  jpeg.clear();
  if (image.width <= 0 || image.height <= 0 || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
    return false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool encoded = EncodeRows(image.rgb.data(), image.width, image.height, quality, &buffer, &size);
  if (encoded && buffer) jpeg.assign(buffer, buffer + size);
  std::free(buffer);
  return encoded && !jpeg.empty();
}

}  // namespace vorn
