// The tests' host table for the edit kernel: the heap with an allocation
// counter that can be told to fail at the k-th allocation, memmove, ASCII
// character classes and case.
#pragma once

#include <cstdlib>
#include <cstring>

#include "editor/kernel/kernel_services.h"

namespace vorn::editor::test {

struct FaultingAllocator {
  static inline long allocations = 0;
  static inline long failAt = 0;  // 0 = never; else the allocation number that fails
  static inline long live = 0;    // blocks handed out and not yet released
  static void* Allocate(int32_t size) {
    ++allocations;
    if (failAt != 0 && allocations == failAt) return nullptr;
    void* block = std::malloc(size);
    if (block != nullptr) ++live;
    return block;
  }
  static void Release(void* block) {
    if (block != nullptr) --live;
    std::free(block);
  }
  static void Reset() { allocations = 0; failAt = 0; live = 0; }
};

inline void MoveBytes(int32_t count, const void* source, void* destination) {
  std::memmove(destination, source, count);
}
inline char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
inline char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline int AsciiIsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline int AsciiIsWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}
inline int AsciiIsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

inline const HostServices& TestHost() {
  static const HostServices host{&FaultingAllocator::Allocate, &FaultingAllocator::Release, &MoveBytes,
                                 &AsciiUpper, &AsciiLower, &AsciiIsUpper, &AsciiIsWord, &AsciiIsBlank};
  return host;
}

inline std::u16string Text(const char* ascii) {
  std::u16string s;
  for (const char* p = ascii; *p; ++p) s.push_back(char16_t(static_cast<unsigned char>(*p)));
  return s;
}

// The services of one instance over the test host.
struct SharedServices {
  SharedServices() {
    FaultingAllocator::Reset();
    shared.host = &TestHost();
    shared.storage.Bind(shared.host);
  }
  KernelShared shared;
};

}  // namespace vorn::editor::test
