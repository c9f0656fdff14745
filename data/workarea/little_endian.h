// Little-endian words in byte strings: reading a 16- or 32-bit value at an
// offset (the caller checks the length) and appending one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::data {

inline uint16_t LeWord(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
inline uint32_t LeLong(std::string_view b, size_t at) {
  return LeWord(b, at) | static_cast<uint32_t>(LeWord(b, at + 2)) << 16;
}
inline void PutLeWord(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
inline void PutLeLong(std::string& out, uint32_t v) {
  PutLeWord(out, static_cast<uint16_t>(v));
  PutLeWord(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace vorn::data
