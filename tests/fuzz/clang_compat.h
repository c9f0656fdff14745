// Included first into every unit of the fuzz builds. clang 14 over libstdc++
// 12 has no std::source_location (the header needs a builtin that came with
// clang 15): a stand-in that records no position serves there.
#pragma once
#include <version>

#if !defined(__cpp_lib_source_location)
#include <cstdint>
namespace std {
struct source_location {
  static constexpr source_location current() noexcept { return {}; }
  constexpr uint_least32_t line() const noexcept { return 0; }
  constexpr uint_least32_t column() const noexcept { return 0; }
  constexpr const char* file_name() const noexcept { return ""; }
  constexpr const char* function_name() const noexcept { return ""; }
};
}  // namespace std
#endif
