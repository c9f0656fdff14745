#include "media/images/gif_decoder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "media/images/lzw_decoder.h"
#include "media/images/raster_readers.h"

namespace vorn {

namespace {

constexpr uint8_t kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B, kGraphicControl = 0xF9;
constexpr uint8_t kColourTableFlag = 0x80, kInterlacedFlag = 0x40, kTransparentFlag = 0x01;
constexpr uint8_t kGifBlack[3] = {0, 0, 0}, kGifWhite[3] = {255, 255, 255};

// The file's bytes, taken from the front; nothing is read past the end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}
  const uint8_t* Take(size_t n) {
    if (size_ - at_ < n) return nullptr;
    const uint8_t* p = data_ + at_;
    at_ += n;
    return p;
  }
  bool Byte(uint8_t& b) {
    const uint8_t* p = Take(1);
    if (p) b = *p;
    return p != nullptr;
  }
  bool Word(uint16_t& w) {
    const uint8_t* p = Take(2);
    if (p) w = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return p != nullptr;
  }
  // Sub-blocks up to the empty one.
  bool SkipSubBlocks() {
    for (uint8_t n = 0;;) {
      if (!Byte(n)) return false;
      if (n == 0) return true;
      if (!Take(n)) return false;
    }
  }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

// The image data's codes, low bit first, across its sub-blocks.
class CodeReader {
 public:
  explicit CodeReader(ByteReader& in) : in_(in) {}
  // False when the data ends (an empty sub-block or the file's end).
  bool Next(int bits, int& code) {
    while (count_ < bits) {
      if (blockLeft_ == 0) {
        uint8_t n = 0;
        if (ended_ || !in_.Byte(n) || n == 0) {
          ended_ = true;
          return false;
        }
        blockLeft_ = n;
      }
      uint8_t b = 0;
      if (!in_.Byte(b)) {
        ended_ = true;
        return false;
      }
      --blockLeft_;
      buffer_ |= static_cast<uint32_t>(b) << count_;
      count_ += 8;
    }
    code = static_cast<int>(buffer_ & ((1u << bits) - 1));
    buffer_ >>= bits;
    count_ -= bits;
    return true;
  }
  // Past the rest of the data, to the next block.
  bool Finish() {
    if (ended_) return true;
    return in_.Take(blockLeft_) && in_.SkipSubBlocks();
  }

 private:
  ByteReader& in_;
  uint32_t buffer_ = 0;
  int count_ = 0;
  uint8_t blockLeft_ = 0;
  bool ended_ = false;
};

// The colour indices of an image, in the order they were stored; `decoded`
// counts those that arrived (data that ends early leaves a picture cut
// short). A code that names no entry yet is damage.
GifResult DecodeIndices(CodeReader& codes, int minimumBits, std::vector<uint8_t>& indices, size_t& decoded) {
  const LzwResult r = DecodeLzw(codes, minimumBits, false, indices.data(), indices.size(), decoded);
  return r == LzwResult::kDamaged ? GifResult::kDamaged : GifResult::kOk;
}

// The row of the screen that the n-th stored row of an interlaced image
// belongs to: every 8th from 0, every 8th from 4, every 4th from 2, every
// 2nd from 1.
int InterlacedRow(int n, int height) {
  static constexpr struct {
    int start, step;
  } kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
  for (const auto& pass : kPasses) {
    const int rows = height > pass.start ? (height - pass.start + pass.step - 1) / pass.step : 0;
    if (n < rows) return pass.start + n * pass.step;
    n -= rows;
  }
  return height;
}

struct Palette {
  const uint8_t* colours = nullptr;
  int count = 0;
};

bool ReadPalette(ByteReader& in, uint8_t flags, Palette& palette) {
  if (!(flags & kColourTableFlag)) return true;
  palette.count = 2 << (flags & 0x07);
  palette.colours = in.Take(static_cast<size_t>(palette.count) * 3);
  return palette.colours != nullptr;
}

}  // namespace

namespace {

// Disposal methods of a graphic control block: what becomes of a frame's
// rectangle before the next frame is drawn.
constexpr int kDisposeToBackground = 2, kDisposeToPrevious = 3;

void FillScreenRect(RgbImage& canvas, int left, int top, int width, int height, const uint8_t colour[3]) {
  for (int y = std::max(0, top); y < std::min(canvas.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(canvas.width, left + width); ++x)
      std::copy(colour, colour + 3, canvas.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * canvas.width + x) * 3);
}

}  // namespace

GifResult DecodeGifFrames(const uint8_t* data, size_t size, uint32_t background, std::vector<GifFrame>& frames,
                          uint64_t pixelBudget) {
  frames.clear();
  ByteReader in(data, size);
  const uint8_t* signature = in.Take(6);
  if (!signature || !(std::equal(signature, signature + 6, "GIF87a") || std::equal(signature, signature + 6, "GIF89a")))
    return GifResult::kNotGif;
  uint16_t screenWidth = 0, screenHeight = 0;
  uint8_t flags = 0, ignored = 0;
  if (!in.Word(screenWidth) || !in.Word(screenHeight) || !in.Byte(flags) || !in.Byte(ignored) || !in.Byte(ignored))
    return GifResult::kDamaged;
  Palette global;
  if (!ReadPalette(in, flags, global)) return GifResult::kDamaged;
  // A file without any colour table shows in the default colours of its
  // screen's colour bits: black and white for one bit, else the 16.
  const int screenBits = (flags & 0x07) + 1;
  std::array<uint8_t, 256 * 3> defaultColours{};
  Palette fallback;
  fallback.count = 1 << screenBits;
  for (int i = 0; i < fallback.count; ++i) {
    const uint8_t* c = screenBits == 1 ? (i ? kGifWhite : kGifBlack) : kDefaultPalette16[i % 16];
    std::copy(c, c + 3, defaultColours.begin() + i * 3);
  }
  fallback.colours = defaultColours.data();
  const uint8_t backdrop[3] = {static_cast<uint8_t>(background & 0xFF), static_cast<uint8_t>((background >> 8) & 0xFF),
                               static_cast<uint8_t>((background >> 16) & 0xFF)};
  Palette lastLocal;
  RgbImage canvas;
  std::vector<uint8_t> clear;  // 1 where nothing is drawn
  int transparent = -1, disposal = 0, delayHundredths = 0;
  // What a file that ends or breaks after its first picture gives: the
  // frames read so far.
  const auto endWith = [&](GifResult failure) { return frames.empty() ? failure : GifResult::kOk; };
  for (uint8_t block = 0;;) {
    if (!in.Byte(block)) return endWith(GifResult::kDamaged);
    if (block == kTrailer && !frames.empty()) return GifResult::kOk;
    if (block == kExtension) {
      uint8_t label = 0, length = 0;
      if (!in.Byte(label)) return endWith(GifResult::kDamaged);
      if (label == kGraphicControl) {
        const uint8_t* fields = in.Byte(length) ? in.Take(length) : nullptr;
        if (!fields || length < 4) return endWith(GifResult::kDamaged);
        transparent = (fields[0] & kTransparentFlag) ? fields[3] : -1;
        disposal = (fields[0] >> 2) & 0x07;
        delayHundredths = fields[1] | (fields[2] << 8);
      }
      if (!in.SkipSubBlocks()) return endWith(GifResult::kDamaged);
      continue;
    }
    if (block != kImage) return endWith(GifResult::kDamaged);  // the end, or no block, before any picture
    uint16_t left = 0, top = 0, width = 0, height = 0;
    if (!in.Word(left) || !in.Word(top) || !in.Word(width) || !in.Word(height) || !in.Byte(flags))
      return endWith(GifResult::kDamaged);
    Palette local;
    if (!ReadPalette(in, flags, local)) return endWith(GifResult::kDamaged);
    // A frame without a table of its own takes the file's table; in a file
    // without one, the table of the last frame that had one (the default
    // colours before any did). A file with its own table keeps it for
    // such frames, as every reader shows them.
    if (local.colours) lastLocal = local;
    const Palette& palette = local.colours ? local : global.colours ? global : lastLocal.colours ? lastLocal : fallback;
    if (frames.empty()) {
      // A screen of no size is the first picture's own extent.
      const int screenW = screenWidth ? screenWidth : left + width, screenH = screenHeight ? screenHeight : top + height;
      if (screenW > kMaxGifSide || screenH > kMaxGifSide ||
          static_cast<uint64_t>(screenW) * static_cast<uint64_t>(screenH) > kMaxGifPixels ||
          static_cast<uint64_t>(width) * height > kMaxGifPixels)
        return GifResult::kTooLarge;
      canvas.width = screenW;
      canvas.height = screenH;
      canvas.rgb.assign(static_cast<size_t>(screenW) * screenH * 3, 0);
      // One row of the background, then whole rows copied from it.
      const size_t rowBytes = static_cast<size_t>(screenW) * 3;
      for (size_t i = 0; i < rowBytes && i < canvas.rgb.size(); i += 3)
        std::copy(backdrop, backdrop + 3, canvas.rgb.begin() + static_cast<std::ptrdiff_t>(i));
      for (size_t at = rowBytes; rowBytes && at < canvas.rgb.size(); at += rowBytes)
        std::copy_n(canvas.rgb.begin(), rowBytes, canvas.rgb.begin() + static_cast<std::ptrdiff_t>(at));
      clear.assign(static_cast<size_t>(screenW) * screenH, 1);
    } else if (static_cast<uint64_t>(width) * height > kMaxGifPixels ||
               static_cast<uint64_t>(frames.size() + 1) * canvas.width * canvas.height > pixelBudget) {
      // Frames beyond what the budget holds are not read: the animation
      // shows those that fit.
      return GifResult::kOk;
    }
    uint8_t minimumBits = 0;
    if (!in.Byte(minimumBits) || minimumBits < 2 || minimumBits > 8) return endWith(GifResult::kDamaged);
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    CodeReader codes(in);
    size_t decoded = 0;
    if (const GifResult r = DecodeIndices(codes, minimumBits, indices, decoded); r != GifResult::kOk) return endWith(r);
    const bool finished = codes.Finish();
    const RgbImage before = disposal == kDisposeToPrevious ? canvas : RgbImage();
    const std::vector<uint8_t> clearBefore = disposal == kDisposeToPrevious ? clear : std::vector<uint8_t>();
    // Pixels that never arrived show what lies under them, as transparent ones do.
    const bool interlaced = flags & kInterlacedFlag;
    for (int row = 0; row < height && static_cast<size_t>(row) * width < decoded; ++row) {
      const int y = top + (interlaced ? InterlacedRow(row, height) : row);
      if (y >= canvas.height) continue;
      for (int column = 0; column < width; ++column) {
        const int x = left + column;
        const size_t at = static_cast<size_t>(row) * width + column;
        const uint8_t index = indices[at];
        if (x >= canvas.width || at >= decoded || index == transparent) continue;
        clear[static_cast<size_t>(y) * canvas.width + x] = 0;
        uint8_t* pixel = &canvas.rgb[(static_cast<size_t>(y) * canvas.width + x) * 3];
        if (index < palette.count) std::copy(palette.colours + index * 3, palette.colours + index * 3 + 3, pixel);
        else std::fill(pixel, pixel + 3, 0);  // an index past the table is black
      }
    }
    const bool seeThrough = std::find(clear.begin(), clear.end(), 1) != clear.end();
    canvas.bits = DepthOfColours(static_cast<size_t>(palette.count));
    canvas.palette.clear();
    for (int i = 0; i < palette.count; ++i) {
      const uint8_t* c = palette.colours + i * 3;
      canvas.palette.push_back(uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2]);
    }
    frames.push_back({canvas, delayHundredths * 10, seeThrough ? clear : std::vector<uint8_t>()});
    if (frames.size() >= kMaxGifFrames || !finished) return GifResult::kOk;
    if (disposal == kDisposeToBackground) {
      FillScreenRect(canvas, left, top, width, height, backdrop);
      for (int y = std::max(0, static_cast<int>(top)); y < std::min(canvas.height, top + height); ++y)
        for (int x = std::max(0, static_cast<int>(left)); x < std::min(canvas.width, left + width); ++x)
          clear[static_cast<size_t>(y) * canvas.width + x] = 1;
    } else if (disposal == kDisposeToPrevious) {
      canvas = before;
      clear = clearBefore;
    }
    transparent = -1;
    disposal = 0;
    delayHundredths = 0;
  }
}

bool IndicesInPalette(const RgbImage& image, std::vector<uint8_t>& indices, const std::vector<uint8_t>* skip) {
  const size_t pixels = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
  const int bits = image.bits == 1 || image.bits == 4 || image.bits == 8 ? image.bits : 0;
  if (bits == 0 || image.palette.empty() || image.palette.size() > (size_t{1} << bits) || image.rgb.size() < pixels * 3)
    return false;
  if (skip && skip->size() != pixels) skip = nullptr;
  std::unordered_map<uint32_t, uint8_t> index;
  for (size_t i = image.palette.size(); i-- > 0;) index[image.palette[i] & 0xFFFFFF] = static_cast<uint8_t>(i);
  indices.assign(pixels, 0);
  for (size_t i = 0; i < pixels; ++i) {
    if (skip && (*skip)[i]) continue;
    const uint8_t* p = &image.rgb[i * 3];
    const auto found = index.find(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    if (found == index.end()) return false;
    indices[i] = found->second;
  }
  return true;
}

GifResult DecodeGif(const uint8_t* data, size_t size, uint32_t background, RgbImage& image) {
  std::vector<GifFrame> frames;
  const GifResult r = DecodeGifFrames(data, size, background, frames, 0);
  if (r == GifResult::kOk) image = std::move(frames.front().picture);
  return r;
}

}  // namespace vorn
