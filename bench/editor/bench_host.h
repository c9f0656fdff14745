// The host services the editor benchmarks build their kernels over: the C
// allocator and ASCII character classes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor::bench {

// Stateless callbacks that CreateBenchApi hands to the kernel API: blocks from malloc go back
// through free, and the character functions compare ASCII ranges without consulting the locale.
inline void* Allocate(int32_t size) { return std::malloc(size); }
inline void Release(void* block) { std::free(block); }
// Takes the source before the destination, the reverse of memmove, which lets the blocks overlap.
inline void Move(int32_t count, const void* source, void* destination) { std::memmove(destination, source, count); }
inline char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
inline char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline int IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline int IsWord(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}
inline int IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The three tests share one signature, as do Lower and Upper, so a swapped pair would still
// compile.
inline KernelApi* CreateBenchApi() {
  return CreateEditKernelApi(1, &IsBlank, &IsWord, &IsUpper, &Lower, &Upper, &Move, &Release, &Allocate,
                             kKernelApiVersion);
}

}  // namespace vorn::editor::bench
