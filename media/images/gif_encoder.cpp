/*
 * Turns a picture into GIF bytes in two steps that a caller chains. RGB pixels are first reduced
 * to palette indices, with one extra entry for see-through pixels, and the indexed picture is then
 * checked and written as header, colour table, one image and trailer. The pixel data goes through
 * an LZW encoder that appends straight to the output vector, so the bytes before it must already
 * be in place and the ending zero byte follows it. One encoder object serves one picture, as its
 * bit buffer and block state are not reset by a second run.
 */
#include "media/images/gif_encoder.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "media/images/lzw_decoder.h"

namespace vorn {

namespace {

constexpr int kHashSize = 5003;
constexpr size_t kSubBlockLimit = 254;

// The hashed LZW encoder, writing its codes low bit first into sub-blocks.
class GifLzwEncoder {
 public:
  GifLzwEncoder(std::vector<uint8_t>& out, int minimumBits)
      : out_(out), initialBits_(minimumBits + 1), clear_(1 << minimumBits), end_(clear_ + 1) {}

  void Encode(const std::vector<uint8_t>& pixels) {
    bits_ = initialBits_;
    largest_ = (1 << bits_) - 1;
    next_ = clear_ + 2;
    // The shift of the hash: 8 less the doublings of the table's size
    // that stay below 65536.
    int shift = 0;
    // 5003 doubles four times before passing 65536, so the shift is 8 - 4 = 4. With c at most 255
    // and a prefix below 4096, the slot (c << 4) ^ prefix stays below 4096 and so inside the
    // table.
    for (long f = kHashSize; f < 65536; f *= 2) ++shift;
    shift = 8 - shift;
    hash_.fill(-1);
    Output(clear_);
    int prefix = pixels.empty() ? 0 : pixels[0];
    for (size_t at = 1; at < pixels.size(); ++at) {
      const int c = pixels[at];
      // The prefix fits in the low kLzwMaxCodeBits bits, so each pair of pixel and prefix has its
      // own key and equal keys mean equal strings.
      const int32_t key = (c << kLzwMaxCodeBits) + prefix;
      int i = (c << shift) ^ prefix;
      bool found = hash_[i] == key;
      if (!found && hash_[i] >= 0) {
        // 5003 is prime, so this step can reach every slot. Twelve-bit codes give fewer entries
        // than slots, so a search finds a free one.
        const int step = i == 0 ? 1 : kHashSize - i;
        do {
          i -= step;
          if (i < 0) i += kHashSize;
          found = hash_[i] == key;
        } while (!found && hash_[i] > 0);
      }
      if (found) {
        prefix = codes_[i];
        continue;
      }
      Output(prefix);
      prefix = c;
      if (next_ < kLzwTableSize) {
        codes_[i] = static_cast<uint16_t>(next_++);
        hash_[i] = key;
      } else {
        // The table is full: it starts again after a clear code.
        hash_.fill(-1);
        next_ = clear_ + 2;
        // Set before the call, because the clear code itself still goes out at the old width;
        // Output returns to the initial width only after writing it.
        cleared_ = true;
        Output(clear_);
      }
    }
    Output(prefix);
    Output(end_);
  }

 private:
  void Byte(uint8_t b) {
    if (blockBytes_ == 0) {
      // The count's place is kept as an index, not a pointer, since later appends may reallocate
      // the vector.
      countAt_ = out_.size();
      out_.push_back(0);
    }
    out_.push_back(b);
    if (++blockBytes_ == kSubBlockLimit) CloseBlock();
  }
  void CloseBlock() {
    // A zero count would end the image data, so an empty block is never written.
    if (blockBytes_ == 0) return;
    out_[countAt_] = static_cast<uint8_t>(blockBytes_);
    blockBytes_ = 0;
  }
  void Output(int code) {
    accumulator_ = (bitCount_ > 0 ? accumulator_ & ((1u << bitCount_) - 1) : 0) | (static_cast<uint32_t>(code) << bitCount_);
    bitCount_ += bits_;
    while (bitCount_ >= 8) {
      Byte(static_cast<uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      bitCount_ -= 8;
    }
    // The width changes after a code is written, in step with a decoder. With minimumBits 2,
    // entries 6 and 7 fill the 3-bit range; the next code still takes 3 bits, and those after it
    // 4.
    if (next_ > largest_ || cleared_) {
      if (cleared_) {
        bits_ = initialBits_;
        largest_ = (1 << bits_) - 1;
        cleared_ = false;
      } else {
        ++bits_;
        largest_ = bits_ == kLzwMaxCodeBits ? kLzwTableSize : (1 << bits_) - 1;
      }
    }
    if (code == end_) {
      // The last bits, padded to a byte.
      while (bitCount_ > 0) {
        Byte(static_cast<uint8_t>(accumulator_ & 0xFF));
        accumulator_ >>= 8;
        bitCount_ = std::max(0, bitCount_ - 8);
      }
      CloseBlock();
    }
  }

  std::vector<uint8_t>& out_;
  const int initialBits_, clear_, end_;
  int bits_ = 0, largest_ = 0, next_ = 0;
  bool cleared_ = false;
  std::array<int32_t, kHashSize> hash_{};
  std::array<uint16_t, kHashSize> codes_{};
  uint32_t accumulator_ = 0;
  int bitCount_ = 0;
  size_t countAt_ = 0, blockBytes_ = 0;
};

void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

bool EncodeGif(const IndexedPicture& picture, std::vector<uint8_t>& gif) {
  gif.clear();
  const int bits = picture.bits;
  if (bits != 1 && bits != 4 && bits != 8) return false;
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) return false;
  const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
  const size_t colours = size_t{1} << bits;
  if (picture.indices.size() != pixels || picture.palette.size() > colours) return false;
  // An index past the table could pass for the clear or end code in the LZW stream.
  for (uint8_t index : picture.indices)
    if (index >= colours) return false;
  const bool keyed = picture.transparentIndex >= 0 && static_cast<size_t>(picture.transparentIndex) < colours;
  const char* signature = keyed ? "GIF89a" : "GIF87a";
  gif.insert(gif.end(), signature, signature + 6);
  Put16(gif, picture.width);
  Put16(gif, picture.height);
  gif.push_back(static_cast<uint8_t>(0x80 | ((bits - 1) << 4) | (bits - 1)));
  gif.push_back(0);
  gif.push_back(0);
  // The colour table; entries past the used colours are black.
  for (size_t i = 0; i < colours; ++i) {
    const uint32_t c = i < picture.palette.size() ? picture.palette[i] : 0;
    gif.insert(gif.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
  if (keyed) gif.insert(gif.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(picture.transparentIndex), 0});
  gif.push_back(0x2C);
  Put16(gif, 0);
  Put16(gif, 0);
  Put16(gif, picture.width);
  Put16(gif, picture.height);
  gif.push_back(static_cast<uint8_t>(bits - 1));
  // One-bit pictures still use code size 2, the least the format allows: clear is 4, end is 5.
  const int minimumBits = std::max(bits, 2);
  gif.push_back(static_cast<uint8_t>(minimumBits));
  GifLzwEncoder(gif, minimumBits).Encode(picture.indices);
  gif.push_back(0);
  gif.push_back(0x3B);
  return true;
}

bool IndexedFromRgb(const RgbImage& image, const std::vector<uint8_t>& transparent, IndexedPicture& picture) {
  const size_t pixels = static_cast<size_t>(std::max(0, image.width)) * std::max(0, image.height);
  if (pixels == 0 || image.rgb.size() < pixels * 3) return false;
  const bool keyed = transparent.size() == pixels;
  std::unordered_map<uint32_t, uint8_t> index;
  picture = IndexedPicture{};
  picture.width = image.width;
  picture.height = image.height;
  picture.indices.resize(pixels);
  // The colour table the picture was read with, in its order, when it
  // holds every colour shown (and leaves room for the key colour); else
  // the colours in the order met.
  const bool ownTable = image.palette.size() + (keyed ? 1 : 0) <= 256 &&
                        IndicesInPalette(image, picture.indices, keyed ? &transparent : nullptr);
  if (ownTable) {
    for (uint32_t c : image.palette) picture.palette.push_back(c & 0xFFFFFF);
  }
  for (size_t i = 0; i < pixels && !ownTable; ++i) {
    if (keyed && transparent[i]) continue;
    const uint8_t* p = &image.rgb[i * 3];
    const uint32_t colour = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    // At 256 colours the cast would wrap to 0, but the check below returns before that index is
    // used.
    auto [it, added] = index.try_emplace(colour, static_cast<uint8_t>(picture.palette.size()));
    if (added) {
      if (picture.palette.size() + (keyed ? 1 : 0) >= 256) return false;
      picture.palette.push_back(colour);
    }
    picture.indices[i] = it->second;
  }
  // The key takes a new last entry even if no pixel is marked, so 16 colours plus the key make 17
  // entries and 8 bits.
  if (keyed) {
    picture.transparentIndex = static_cast<int>(picture.palette.size());
    picture.palette.push_back(0xFFFFFF);
    for (size_t i = 0; i < pixels; ++i)
      if (transparent[i]) picture.indices[i] = static_cast<uint8_t>(picture.transparentIndex);
  }
  const size_t count = picture.palette.size();
  picture.bits = count <= 2 ? 1 : count <= 16 ? 4 : 8;
  return true;
}

}  // namespace vorn
