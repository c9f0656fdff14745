// The image layer's decoders of outside pictures into 24-bit RGB rows:
// PNG (libpng) and JPEG (libjpeg), within the reader's bounds, and the
// detection of a picture's format from its first bytes. Every decoder
// checks the header's size against kMaxPictureSide and kMaxPicturePixels
// before it allocates, and a damaged or truncated file answers false.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/images/gif_decoder.h"

namespace vorn {

// The picture formats by their detected numbers.
enum ImageFormat : int32_t {
  kImageUnknown = 0, kImagePcx = 1, kImageBmp = 2, kImageBmpResource = 3, kImageIco = 4, kImageTif = 5,
  kImageWmf = 6, kImageEps = 7, kImageJpg = 8, kImageEmf = 9, kImageXbm = 10, kImageGif = 11, kImagePng = 12,
};

// The bounds of a decoded picture: a larger header is not decoded.
inline constexpr int kMaxPictureSide = 32768;
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 28;
inline bool PictureSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// The bytes a header check looks at, at most.
inline constexpr size_t kImageHeaderBytes = 512;
// Whether the importer of `format` accepts a source that starts with these
// bytes (its signature and the header fields it checks first).
bool ImageHeaderAccepted(int32_t format, const uint8_t* data, size_t size);
// The lowest format whose importer accepts the bytes, kImageUnknown when
// none does.
int32_t DetectImageFormat(const uint8_t* data, size_t size);
// The file kind of a format (the numbers of the file-kind table: 53 PCX,
// 42 BMP and bitmap resources, 43 ICO, 49 TIFF, 51 WMF, 54 EPS, 45 JPEG,
// 52 EMF, 48 XBM, 44 GIF, 55 PNG); 97 (none) for kImageUnknown and 42 for
// any number outside the list.
int32_t ImageFormatToFileKind(int32_t format);
// The file kind of the picture in the bytes; 97 when they hold none.
int32_t ImageFileKindOfMemory(const uint8_t* data, size_t size);

// PNG: partly transparent pixels composed on black; wholly transparent
// ones white, and 1 in `transparent` (which stays empty when none is).
bool DecodePng(const uint8_t* data, size_t size, RgbImage& image, std::vector<uint8_t>* transparent = nullptr);
// Baseline and progressive JPEG, grey or colour, shown with at most 256
// colours (chosen for the picture, dithered).
bool DecodeJpeg(const uint8_t* data, size_t size, RgbImage& image);

}  // namespace vorn
