// The host services the edit kernel's fuzz targets build their kernels
// over: the C allocator and ASCII character classes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor::fuzz {

inline void* Allocate(int32_t size) { return std::malloc(size_t(size)); }
inline void Release(void* p) { std::free(p); }
inline void Move(int32_t n, const void* from, void* to) { std::memmove(to, from, size_t(n)); }
inline char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
inline char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
inline int IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
inline int IsWord(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
inline int IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// hostFlag 1: readers and writers exchange 16-bit units; 0: the narrow form.
inline KernelApi* CreateFuzzApi(uint8_t hostFlag) {
  return CreateEditKernelApi(hostFlag, &IsBlank, &IsWord, &IsUpper, &Lower, &Upper, &Move, &Release, &Allocate,
                             kKernelApiVersion);
}

}  // namespace vorn::editor::fuzz
