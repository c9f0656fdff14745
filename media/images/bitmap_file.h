// The image layer's reader of BMP files ("BM", a 14-byte file header, then
// a packed DIB), through the host's checked DIB decoder: the picture as
// 24-bit RGB rows, top to bottom; and the same rows of a bitmap already
// made (a resource's).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/gdi_types.h"
#include "media/images/gif_decoder.h"

namespace vorn {

inline bool IsBitmapFile(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

// Windows headers of 40 to 124 bytes and OS/2 core headers of 12 (16-bit
// sizes, 3-byte colour entries), the rows from the file's pixel offset.
// False for a file the host's decoder refuses (malformed, or too large).
bool DecodeBitmapFile(const uint8_t* data, size_t size, RgbImage& image);
// The bitmap's pixels; false for a handle that is none.
bool RgbImageFromBitmap(HBITMAP bitmap, RgbImage& image);
// A 24-bit BMP file of the rows (bottom-up, each padded to 4 bytes):
//   offset  size  meaning
//   0       2     "BM"
//   2       4     the file's size
//   6       4     0
//   10      4     54: where the pixels start
//   14      40    BITMAPINFOHEADER: 40, width, height, 1 plane, 24 bits,
//                 no compression, the pixels' size, 2835 x 2835 per metre
//   54            the rows, blue-green-red
std::vector<uint8_t> EncodeBitmapFile(const RgbImage& image);

// The picture as a packed DIB of its depth (image.bits): a 40-byte header,
// for 1, 4 or 8 bits a colour table of the picture's colours (blue, green,
// red, 0; the used-colour count set) and the rows bottom-up, each padded
// to 4 bytes. A picture with more colours than its depth holds is made a
// 24-bit DIB.
std::vector<uint8_t> PackedDibOfPicture(const RgbImage& image);
// A BMP file of a packed DIB with a 40-byte header: "BM", the file's size,
// the pixel offset 54 + 4n (n: the used-colour count, or 2^bits for 1 to
// 8 bits when it is 0), then the DIB as it is. Empty for a DIB that is
// not one (short, another header size, a table or rows past its end).
std::vector<uint8_t> BmpFileOfDib(const uint8_t* dib, size_t size);
// BmpFileOfDib written to a new file in pieces of 16384 bytes; false when
// the DIB is not one or the file could not be written whole.
bool WriteDIBAsBMP(const std::vector<uint8_t>& dib, const std::u16string& fileName);

}  // namespace vorn
