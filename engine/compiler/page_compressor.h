// The application archive's page compressor: a byte-oriented LZ over one
// page of at most 16384 bytes. A compressed page is "GC", three marker bytes
// (the page's three rarest values from 1 to 255), then literal bytes (a marker
// value as the marker and 0) and copies (marker 1: length, one distance byte;
// marker 2: two; marker 3: three; low byte first), which may overlap what
// they produce. The compressor keeps its search tables between pages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

constexpr size_t kArchivePageSize = 16384;

class PageCompressor {
 public:
  PageCompressor();
  // Appends the compressed form of data[0, n) (n at most kArchivePageSize) to out.
  void Compress(const uint8_t* data, size_t n, std::vector<uint8_t>& out);

 private:
  std::vector<int32_t> head_;  // last position of each two-byte pair
  std::vector<int32_t> link_;  // per position: the previous one with the same pair
};

}  // namespace vorn
