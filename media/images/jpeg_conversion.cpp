#include "media/images/jpeg_conversion.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "media/images/bitmap_file.h"

namespace vorn {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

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

JpegConversion ConvertImageToJpeg(const uint8_t* data, size_t size, int32_t background, std::vector<uint8_t>& jpeg) {
  jpeg.clear();
  RgbImage image;
  if (IsBitmapFile(data, size)) {
    if (!DecodeBitmapFile(data, size, image)) return JpegConversion::kDamaged;
    return EncodeJpeg(image, kConvertedJpegQuality, jpeg) ? JpegConversion::kOk : JpegConversion::kEncodeFailed;
  }
  switch (DecodeGif(data, size, background < 0 ? kWhite : static_cast<uint32_t>(background), image)) {
    case GifResult::kOk: break;
    case GifResult::kNotGif: return JpegConversion::kUnknownFormat;
    case GifResult::kDamaged: return JpegConversion::kDamaged;
    case GifResult::kTooLarge: return JpegConversion::kTooLarge;
  }
  return EncodeJpeg(image, kConvertedJpegQuality, jpeg) ? JpegConversion::kOk : JpegConversion::kEncodeFailed;
}

}  // namespace vorn
