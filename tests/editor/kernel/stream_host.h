// Readers that deliver a fixed text in chunks of a chosen size (in either
// form) and writers that collect what they are given, for the text-stream
// tests. The 32-bit user value selects the slot.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vorn::editor::test {

struct StreamSlot {
  std::string bytes;  // the text, one byte per unit (widened under the 16-bit form)
  bool narrow = false;
  size_t position = 0;
  int chunk = 4096;
  int failAfter = -1;  // chunks delivered before the reader answers -1
  int overAnswer = 0;  // added to the count the reader answers
  std::string written;
  int writeCalls = 0;
  int failWriteAt = -1;
};

inline StreamSlot g_streamSlots[4];

inline int32_t SlotReader(int32_t count, void* buffer, uint32_t user) {
  StreamSlot& s = g_streamSlots[user];
  if (s.failAfter == 0) return -1;
  if (s.failAfter > 0) --s.failAfter;
  size_t n = std::min<size_t>({size_t(count), size_t(s.chunk), s.bytes.size() - s.position});
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(s.bytes[s.position + i]);
    if (s.narrow) {
      static_cast<uint8_t*>(buffer)[i] = b;
    } else {
      char16_t c = b;
      std::memcpy(static_cast<uint8_t*>(buffer) + 2 * i, &c, 2);
    }
  }
  s.position += n;
  return n == 0 ? 0 : int32_t(n) + s.overAnswer;
}

inline int32_t SlotWriter(int32_t count, const void* buffer, uint32_t user) {
  StreamSlot& s = g_streamSlots[user];
  if (s.failWriteAt == s.writeCalls++) return -1;
  for (int32_t i = 0; i < count; ++i) {
    if (s.narrow) {
      s.written.push_back(char(static_cast<const uint8_t*>(buffer)[i]));
    } else {
      char16_t c;
      std::memcpy(&c, static_cast<const uint8_t*>(buffer) + 2 * i, 2);
      s.written.push_back(char(c));
    }
  }
  return 0;
}

}  // namespace vorn::editor::test
