#include "media/images/picture_decoders.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace vorn {

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* signature, size_t length, size_t at = 0) {
  return size >= at + length && std::memcmp(data + at, signature, length) == 0;
}

// ---- JPEG ----

// libjpeg reports a failure through error_exit, which must not return: it
// jumps back to the decoder, past no C++ object.
struct JpegReadError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};
[[noreturn]] void JpegJumpBack(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegReadError*>(info->err)->back, 1);
}
void JpegQuiet(j_common_ptr, int) {}

constexpr int kJpegColours = 256;

// Plain C state only between setjmp and the library's calls; the rows go
// to a buffer the caller owns (malloc'd here, freed by the caller).
bool ReadJpegRows(const uint8_t* data, size_t size, int* width, int* height, unsigned char** rows) {
  jpeg_decompress_struct info;
  JpegReadError error;
  *rows = nullptr;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegJumpBack;
  error.manager.emit_message = JpegQuiet;
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !PictureSizeAllowed(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // At most 256 colours: the library's two-pass quantiser chooses them
  // for the picture and dithers (Floyd-Steinberg); the rows come as
  // indices into its colour map and are spread here to red, green, blue.
  info.out_color_space = JCS_RGB;
  info.quantize_colors = TRUE;
  info.desired_number_of_colors = kJpegColours;
  info.two_pass_quantize = TRUE;
  info.dither_mode = JDITHER_FS;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  *rows = static_cast<unsigned char*>(calloc(stride, info.output_height));
  unsigned char* indices = static_cast<unsigned char*>(malloc(info.output_width));
  if (!*rows || !indices || info.output_components != 1 || info.out_color_components != 3 || !info.colormap) {
    free(indices);
    free(*rows);
    *rows = nullptr;
    jpeg_destroy_decompress(&info);
    return false;
  }
  const int colours = info.actual_number_of_colors;
  while (info.output_scanline < info.output_height) {
    unsigned char* to = *rows + stride * info.output_scanline;
    JSAMPROW row = indices;
    // A file cut short gives what it holds; the rest stays black.
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const int index = indices[x] < colours ? indices[x] : 0;
      for (int c = 0; c < 3; ++c) to[x * 3 + c] = info.colormap[c][index];
    }
  }
  free(indices);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  jpeg_abort_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool ImageHeaderAccepted(int32_t format, const uint8_t* data, size_t size) {
  if (!data) return false;
  switch (format) {
    case kImagePcx: {
      // Manufacturer 10, run-length encoding, a depth the reader shows.
      if (size < 128 || data[0] != 0x0A || data[1] > 5 || data[2] != 1) return false;
      const int bits = data[3], planes = data[65];
      return (planes == 1 && (bits == 1 || bits == 2 || bits == 8)) || (planes == 4 && bits == 1);
    }
    case kImageBmp: {
      if (!StartsWith(data, size, "BM", 2) || size < 18) return false;
      const uint32_t header = data[14] | data[15] << 8 | data[16] << 16 | static_cast<uint32_t>(data[17]) << 24;
      return header == 12 || (header >= 40 && header <= 124);
    }
    case kImageIco: return StartsWith(data, size, "\0\0\1\0", 4);
    case kImageTif: return StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4);
    case kImageWmf:
      return StartsWith(data, size, "\xD7\xCD\xC6\x9A", 4) || StartsWith(data, size, "\1\0\x09\0", 4) ||
             StartsWith(data, size, "\2\0\x09\0", 4);
    case kImageEps: return StartsWith(data, size, "%!PS", 4) || StartsWith(data, size, "\xC5\xD0\xD3\xC6", 4);
    case kImageJpg: return StartsWith(data, size, "\xFF\xD8\xFF", 3);
    case kImageEmf: return StartsWith(data, size, "\1\0\0\0", 4) && StartsWith(data, size, " EMF", 4, 40);
    case kImageXbm: return StartsWith(data, size, "#define", 7);
    case kImageGif: return StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6);
    case kImagePng: return StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8);
    default: return false;  // a bitmap resource is no file's bytes
  }
}

int32_t DetectImageFormat(const uint8_t* data, size_t size) {
  for (int32_t format = kImagePcx; format <= kImagePng; ++format)
    if (ImageHeaderAccepted(format, data, size)) return format;
  return kImageUnknown;
}

namespace {
constexpr int32_t kNoFileKind = 97, kBmpFileKind = 42;
// The file kind of each format, in format order (1 PCX ... 12 PNG).
// clang-format off
constexpr int32_t kFormatFileKinds[] = {
    // PCX BMP  res  ICO  TIF  WMF  EPS  JPG  EMF  XBM  GIF  PNG
       53,  42,  42,  43,  49,  51,  54,  45,  52,  48,  44,  55,
};
// clang-format on
}  // namespace

int32_t ImageFormatToFileKind(int32_t format) {
  if (format == kImageUnknown) return kNoFileKind;
  const int32_t count = static_cast<int32_t>(sizeof kFormatFileKinds / sizeof kFormatFileKinds[0]);
  return format >= 1 && format <= count ? kFormatFileKinds[format - 1] : kBmpFileKind;
}

int32_t ImageFileKindOfMemory(const uint8_t* data, size_t size) {
  return ImageFormatToFileKind(DetectImageFormat(data, size));
}

namespace {

// The colour table of a palette PNG (colour type 3) as the file orders it,
// from its PLTE chunk; empty for any other PNG or a damaged chunk list.
std::vector<uint32_t> PngColourTable(const uint8_t* data, size_t size) {
  std::vector<uint32_t> table;
  constexpr size_t kSignature = 8, kColourTypeAt = 25;
  if (size <= kColourTypeAt || data[kColourTypeAt] != 3) return table;
  auto word = [&](size_t at) {
    return uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 | data[at + 3];
  };
  for (size_t at = kSignature; at + 8 <= size;) {
    const size_t length = word(at);
    if (length > size - at - 8) break;
    const uint8_t* type = data + at + 4;
    if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length / 3 > 256) break;
      for (size_t i = 0; i < length / 3; ++i) {
        const uint8_t* e = data + at + 8 + i * 3;
        table.push_back(uint32_t{e[0]} << 16 | uint32_t{e[1]} << 8 | e[2]);
      }
      break;
    }
    if (std::memcmp(type, "IDAT", 4) == 0) break;  // the table comes before the data
    if (length + 12 > size - at) break;
    at += length + 12;
  }
  return table;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, RgbImage& image, std::vector<uint8_t>* transparent) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  if (!PictureSizeAllowed(png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  // Read with its alpha (a transparent colour of the file becomes alpha 0).
  png.format = PNG_FORMAT_RGBA;
  const size_t pixels = static_cast<size_t>(png.width) * png.height;
  std::vector<uint8_t> rgba(pixels * 4);
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // A palette PNG keeps its colour table, in the file's order and count.
  image.palette = PngColourTable(data, size);
  image.bits = image.palette.empty() ? 24 : DepthOfColours(image.palette.size());
  image.rgb.resize(pixels * 3);
  if (transparent) transparent->clear();
  bool seeThrough = false;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = &rgba[i * 4];
    uint8_t* out = &image.rgb[i * 3];
    const unsigned alpha = p[3];
    if (alpha == 0) {
      // Shows what lies under it (white on paper).
      out[0] = out[1] = out[2] = 255;
      if (transparent) {
        if (!seeThrough) transparent->assign(pixels, 0);
        (*transparent)[i] = 1;
      }
      seeThrough = true;
      continue;
    }
    // Partly transparent pixels are composed on black.
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((p[c] * alpha + 127) / 255);
  }
  return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, RgbImage& image) {
  int width = 0, height = 0;
  unsigned char* rows = nullptr;
  if (!data || size == 0 || !ReadJpegRows(data, size, &width, &height, &rows)) return false;
  image.width = width;
  image.height = height;
  image.rgb.assign(rows, rows + static_cast<size_t>(width) * height * 3);
  image.bits = 8;  // quantised to at most 256 colours
  free(rows);
  return true;
}

}  // namespace vorn
