// Pictures as JPEG, for the web pages that carry images only as JPEG or
// XBM: a GIF (gif_decoder.h), laid onto a background colour, or a BMP
// (bitmap_file.h) is encoded by libjpeg. Other formats are not converted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {

enum class JpegConversion {
  kOk,
  kUnknownFormat,  // no format this layer converts
  kDamaged,        // the picture's file is damaged
  kTooLarge,       // a picture over the reader's bound
  kEncodeFailed,   // the encoder refused the picture
};

// Quality of the pictures converted for pages (libjpeg's 0 to 100).
inline constexpr int kConvertedJpegQuality = 90;

// The RGB rows as a baseline JPEG file's bytes; false when the encoder
// fails (the bytes are then empty).
bool EncodeJpeg(const RgbImage& image, int quality, std::vector<uint8_t>& jpeg);

// A picture file's bytes as JPEG bytes; transparent and uncovered pixels
// take `background` (0x00BBGGRR; negative: white).
JpegConversion ConvertImageToJpeg(const uint8_t* data, size_t size, int32_t background, std::vector<uint8_t>& jpeg);

}  // namespace vorn
