// The image layer's one LZW decoder, for GIF and TIFF pictures: codes of
// a growing width (from the minimum code size + 1 bits up to 12) name
// strings of a table that each code extends by one index. GIF and TIFF
// differ only in where the codes come from (GIF low bit first in
// sub-blocks, TIFF high bit first in a strip) and in when the width grows:
// a TIFF writer widens one code early. The code source is the caller's:
// an object with `bool Next(int bits, int& code)`, false at the data's end.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vorn {

inline constexpr int kLzwMaxCodeBits = 12;
inline constexpr int kLzwTableSize = 1 << kLzwMaxCodeBits;

enum class LzwResult {
  kEnded,     // the end code came
  kFull,      // `total` indices were produced before any end code
  kCutShort,  // the data ended without an end code
  kDamaged,   // a code that names no string yet
};

// Decodes into out[0 .. total) and counts what arrived in `produced`
// (whatever the result). `earlyChange` widens the codes one code before the
// table fills the width (TIFF). A code one past the next free entry is the
// previous string and its own first index; any code beyond that is damage.
template <typename Codes>
LzwResult DecodeLzw(Codes& codes, int minimumBits, bool earlyChange, uint8_t* out, size_t total, size_t& produced) {
  const int clear = 1 << minimumBits, end = clear + 1;
  std::array<uint16_t, kLzwTableSize> prefix{};
  std::array<uint8_t, kLzwTableSize> suffix{};
  std::array<uint8_t, kLzwTableSize + 1> stack{};
  int bits = minimumBits + 1, next = clear + 2, previous = -1;
  uint8_t first = 0;
  produced = 0;
  const int widen = earlyChange ? 1 : 0;
  for (int code = 0;;) {
    if (produced >= total) return LzwResult::kFull;
    if (!codes.Next(bits, code)) return LzwResult::kCutShort;
    if (code == clear) {
      bits = minimumBits + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) return LzwResult::kEnded;
    if (previous < 0) {
      if (code > clear) return LzwResult::kDamaged;
      first = static_cast<uint8_t>(code);
      out[produced++] = first;
      previous = code;
      continue;
    }
    if (code > next) return LzwResult::kDamaged;
    size_t depth = 0;
    int walk = code;
    if (code == next) {  // the previous string and its own first index
      if (next >= kLzwTableSize) return LzwResult::kDamaged;
      stack[depth++] = first;
      walk = previous;
    }
    while (walk > end) {
      stack[depth++] = suffix[static_cast<size_t>(walk)];
      walk = prefix[static_cast<size_t>(walk)];
    }
    first = static_cast<uint8_t>(walk);
    stack[depth++] = first;
    while (depth > 0 && produced < total) out[produced++] = stack[--depth];
    if (next < kLzwTableSize) {
      prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(previous);
      suffix[static_cast<size_t>(next)] = first;
      ++next;
      if (next + widen >= (1 << bits) && bits < kLzwMaxCodeBits) ++bits;
    }
    previous = code;
  }
}

}  // namespace vorn
