// Text from a format and typed arguments: wvsprintfW (the %-conversions of
// the Windows formatter: c d i u x X s S with flags, width, precision and the
// h, l and I64 prefixes; at most 1024 characters) and FormatMessageW (%1 ...
// %99 inserts with !printf-format!, texts of the system's error numbers or
// of a module's strings). Arguments are typed values, never a raw va_list.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "host/os/win_types.h"

namespace vorn {

struct FormatArg {
  enum Kind { kSigned, kUnsigned, kDouble, kWide, kNarrow } kind;
  union {
    int64_t s;
    uint64_t u;
    double d;
    const char16_t* w;
    const char* n;
  };
  FormatArg(int v) : kind(kSigned), s(v) {}
  FormatArg(long v) : kind(kSigned), s(v) {}
  FormatArg(long long v) : kind(kSigned), s(v) {}
  FormatArg(unsigned v) : kind(kUnsigned), u(v) {}
  FormatArg(unsigned long v) : kind(kUnsigned), u(v) {}
  FormatArg(unsigned long long v) : kind(kUnsigned), u(v) {}
  FormatArg(char16_t v) : kind(kUnsigned), u(v) {}
  FormatArg(double v) : kind(kDouble), d(v) {}
  FormatArg(const char16_t* v) : kind(kWide), w(v) {}
  FormatArg(const char* v) : kind(kNarrow), n(v) {}
  FormatArg(std::nullptr_t) : kind(kWide), w(nullptr) {}
};

inline constexpr int kFormatLimit = 1024;  // characters wvsprintf writes at most, terminator included

int wvsprintfW(char16_t* out, const char16_t* format, std::span<const FormatArg> args);
inline int wsprintfW(char16_t* out, const char16_t* format, std::initializer_list<FormatArg> args) {
  return wvsprintfW(out, format, std::span<const FormatArg>(args.begin(), args.size()));
}
// The same into a string (at most kFormatLimit - 1 characters).
std::u16string FormatToText(std::u16string_view format, std::initializer_list<FormatArg> args);

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x2000;
inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// With FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer` receives a LocalAlloc block
// (char16_t**) that the caller frees with LocalFree.
DWORD FormatMessageW(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char16_t* buffer, DWORD size,
                     std::span<const FormatArg> args);

}  // namespace vorn
