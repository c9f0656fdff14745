// The string catalogue: every user-visible text of the engine by resource
// number (run-time error n is 10000 + n, compiler message i is 20000 + i).
// Called by the error raise, the compiler's message table and every listing.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {
inline constexpr unsigned kCompilerMessageBase = 20000;
inline constexpr unsigned kCompilerMessageCount = 174;

std::u16string_view ResourceString(unsigned id);  // empty when there is none
// The text with its "%s" replaced by the number.
std::u16string ResourceStringWithNumber(unsigned id, long long n);
std::u16string_view CompilerMessage(unsigned i);  // ResourceString(20000 + i), i < 174

std::size_t ResourceStringCount();                // rows of the table, in id order
unsigned ResourceStringIdAt(std::size_t index);   // 0 past the end
}  // namespace vorn
