// The image layer's GIF reader: the pictures of a GIF87a or GIF89a file
// laid onto its logical screen as 24-bit RGB rows (the first, for the pages
// that send pictures as JPEG; or every frame of an animation with its
// delay). The file is outside input: every length and code
// is checked against what the bytes hold, the screen is bounded
// (kMaxGifPixels), and a damaged file answers an error, never a picture
// read past its end.
//
// The file, as far as the reader goes (little-endian, sizes in bytes):
//   offset  size  meaning
//   0       6     "GIF87a" or "GIF89a"
//   6       2     logical screen width
//   8       2     logical screen height
//   10      1     flags: 0x80 global colour table, low 3 bits n: 2^(n+1) entries
//   11      1     background colour index (not used: the caller's colour shows)
//   12      1     pixel aspect (not used)
//   13      3*k   the global colour table (red, green, blue), when flagged
// then blocks, each by its first byte:
//   0x21 0xF9 4 flags delay(2) index 0: graphic control (flags bit 0: the
//        index is transparent; bits 2-4 the disposal: 2 the frame's
//        rectangle back to the background, 3 the screen back to what it
//        was before the frame; delay in hundredths of a second); other 0x21
//        extensions: a label, sub-blocks
//   0x2C left(2) top(2) width(2) height(2) flags: an image (flags 0x80 local
//        colour table of 2^(n+1) entries follows, 0x40 interlaced rows),
//        then the LZW minimum code size (2..8) and the data in sub-blocks
//   0x3B: the end
// A sub-block is a length byte 1..255 and that many bytes; length 0 ends
// the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

// The largest screen read (width x height): larger files answer kTooLarge.
inline constexpr uint64_t kMaxGifPixels = 16u * 1024u * 1024u;
// The longest side of a screen: the widest bitmap the drawing layer makes.
inline constexpr int kMaxGifSide = 0x8000;

enum class GifResult {
  kOk,
  kNotGif,    // no GIF signature
  kDamaged,   // cut short, a length or code that the format does not allow
  kTooLarge,  // a screen over kMaxGifPixels
};

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
  // The depth the picture was read in (1, 4, 8 for a palette of up to 2,
  // 16, 256 colours; 24 otherwise): what saving writes it as.
  int bits = 24;
  // The colour table it was read with (0x00RRGGBB), in the file's order
  // and count; empty for a picture without one. Saving writes it again
  // while every pixel's colour is one of its entries.
  std::vector<uint32_t> palette;
};

// Each pixel's index in the picture's colour table (the first entry of its
// colour); false when it has none, more entries than its depth holds, or
// a pixel of a colour the table lacks (pixels `skip` marks are not
// looked up and get 0).
bool IndicesInPalette(const RgbImage& image, std::vector<uint8_t>& indices,
                      const std::vector<uint8_t>* skip = nullptr);

// The depth of a palette of `colours` entries.
inline int DepthOfColours(size_t colours) { return colours <= 2 ? 1 : colours <= 16 ? 4 : colours <= 256 ? 8 : 24; }

// The first picture of the file on its screen; pixels it leaves uncovered
// and transparent ones take `background` (0x00BBGGRR).
GifResult DecodeGif(const uint8_t* data, size_t size, uint32_t background, RgbImage& image);

// The pictures of an animation, each the whole screen as it shows then
// (the frames before it drawn and disposed of as their graphic control
// blocks say), and how long each shows.
struct GifFrame {
  RgbImage picture;
  int32_t delayMs = 0;
  // 1 for each pixel of the screen that no frame has drawn (or a disposal
  // gave back), row by row; empty when every pixel is drawn.
  std::vector<uint8_t> transparent;
};
// At most this many frames are read.
inline constexpr size_t kMaxGifFrames = 1024;
// Every frame of the file while the frames' pixels together stay within
// `pixelBudget` (the first frame is always read); a file that ends or
// breaks after its first frame gives the frames before the break.
GifResult DecodeGifFrames(const uint8_t* data, size_t size, uint32_t background, std::vector<GifFrame>& frames,
                          uint64_t pixelBudget = kMaxGifPixels);

}  // namespace vorn
