// The kernel entry table the editor's tests build their views over: the C
// allocator and ASCII character classes.
#pragma once

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor::test {

inline KernelApi* CreateTestKernelApi() {
  return CreateEditKernelApi(1, [](char16_t c) { return int(c == u' ' || c == u'\t'); },
                             [](char16_t c) { return int(c < 128 && std::isalnum(int(c))); },
                             [](char16_t c) { return int(c >= u'A' && c <= u'Z'); },
                             [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); },
                             [](char16_t c) { return char16_t(c >= u'a' && c <= u'z' ? c - 32 : c); },
                             [](int32_t n, const void* s, void* d) { std::memmove(d, s, size_t(n)); }, &std::free,
                             [](int32_t n) { return std::malloc(size_t(n)); }, kKernelApiVersion);
}

}  // namespace vorn::editor::test
