#include "engine/compiler/page_compressor.h"

#include <algorithm>
#include <limits>

namespace vorn {

namespace {

constexpr int kMaxMatch = 255;

unsigned PairAt(const uint8_t* data, size_t n, size_t i) {
  return (unsigned(data[i]) << 8) | (i + 1 < n ? data[i + 1] : 0u);
}

}  // namespace

PageCompressor::PageCompressor() : head_(65536), link_(kArchivePageSize) {}

void PageCompressor::Compress(const uint8_t* data, size_t n, std::vector<uint8_t>& out) {
  n = std::min(n, kArchivePageSize);
  // The markers: the three lowest counts among 1-255, earlier values winning ties.
  size_t count[256] = {};
  for (size_t i = 0; i < n; ++i) ++count[data[i]];
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  unsigned m[3] = {0, 0, 0};
  size_t c[3] = {kNone, kNone, kNone};
  for (unsigned v = 1; v < 256; ++v) {
    if (count[v] < c[0]) {
      m[2] = m[1], c[2] = c[1], m[1] = m[0], c[1] = c[0], m[0] = v, c[0] = count[v];
    } else if (count[v] < c[1]) {
      m[2] = m[1], c[2] = c[1], m[1] = v, c[1] = count[v];
    } else if (count[v] < c[2]) {
      m[2] = v, c[2] = count[v];
    }
  }
  bool isMarker[256] = {};
  for (unsigned v : m) isMarker[v] = true;
  out.push_back('G');
  out.push_back('C');
  for (unsigned v : m) out.push_back(static_cast<uint8_t>(v));

  std::fill(head_.begin(), head_.end(), -1);
  auto linkIn = [&](size_t i) {
    const unsigned pair = PairAt(data, n, i);
    link_[i] = head_[pair];
    head_[pair] = static_cast<int32_t>(i);
  };
  for (size_t i = 0; i < n;) {
    linkIn(i);
    int best = 3;
    int32_t bestAt = -1;
    for (int32_t at = link_[i]; at >= 0; at = link_[static_cast<size_t>(at)]) {
      const size_t limit = std::min<size_t>(kMaxMatch, n - i);
      size_t len = 0;
      while (len < limit && data[static_cast<size_t>(at) + len] == data[i + len]) ++len;
      if (static_cast<int>(len) >= best) {
        best = static_cast<int>(len);
        bestAt = at;
      }
      if (best == kMaxMatch || (i - static_cast<size_t>(at) <= 2 && best > 10)) break;
    }
    if (bestAt >= 0) {
      const size_t d = i - static_cast<size_t>(bestAt);
      const int len = best;
      if (len > 5 || (d < 256 && len > 3) || (d < 65536 && len > 4)) {
        if (d < 256) {
          out.insert(out.end(), {static_cast<uint8_t>(m[0]), static_cast<uint8_t>(len), static_cast<uint8_t>(d)});
        } else if (d < 65536) {
          out.insert(out.end(), {static_cast<uint8_t>(m[1]), static_cast<uint8_t>(len), static_cast<uint8_t>(d),
                                 static_cast<uint8_t>(d >> 8)});
        } else {
          out.insert(out.end(), {static_cast<uint8_t>(m[2]), static_cast<uint8_t>(len), static_cast<uint8_t>(d),
                                 static_cast<uint8_t>(d >> 8), static_cast<uint8_t>(d >> 16)});
        }
        for (size_t k = i + 1; k < i + static_cast<size_t>(len); ++k) linkIn(k);
        i += static_cast<size_t>(len);
        continue;
      }
    }
    out.push_back(data[i]);
    if (isMarker[data[i]]) out.push_back(0);
    ++i;
  }
}

}  // namespace vorn
