// Pictures as JPEG through libjpeg: the one encoder of the image layer
// (saving a picture, web pages that carry images only as JPEG or XBM).
// ConvertImageToJpeg reads any format the image viewer reads
// (image_viewer.h), laid onto a background colour.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {

enum class JpegConversion {
  kOk,
  kUnknownFormat,  // no picture format this layer reads
  kDamaged,        // the picture's file is damaged or over the reader's bounds
  kEncodeFailed,   // the encoder refused the picture
};

// Quality of the pictures converted for pages (libjpeg's 0 to 100).
inline constexpr int kConvertedJpegQuality = 90;

// The RGB rows as a baseline JPEG file's bytes; false when the encoder
// fails (the bytes are then empty).
bool EncodeJpeg(const RgbImage& image, int quality, std::vector<uint8_t>& jpeg);

// A picture file's bytes (any format the viewer reads; a metafile at its
// natural size) as JPEG bytes; transparent and uncovered pixels take
// `background` (0x00BBGGRR; negative: white). Defined with the viewer.
JpegConversion ConvertImageToJpeg(const uint8_t* data, size_t size, int32_t background, std::vector<uint8_t>& jpeg);

}  // namespace vorn
