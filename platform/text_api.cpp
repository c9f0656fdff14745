#include "platform/text_api.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/codepage.h"
#include "host/os/locale_info.h"
#include "host/os/modules.h"
#include "host/os/system_info.h"
#include "host/os/text.h"

namespace vorn {

int32_t WideApiAvailable = 0;
int32_t DbcsEnabled = 0;
uint8_t LeadByteTable[256] = {};

namespace {

using TextMetricsFn = BOOL (*)(void*, void*);
TextMetricsFn getTextMetricsW = nullptr;

constexpr int kOemCharset = 255;
constexpr size_t kCharsetOffsetA = 52;  // tmCharSet in the narrow record

int Length(const char* s) { return static_cast<int>(std::strlen(s)); }
int Length(const char16_t* s) { return static_cast<int>(WideLength(s)); }

}  // namespace

void InitTextApiFlags() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
  WideApiAvailable = GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT ? 1 : 0;
  DbcsEnabled = GetSystemMetrics(SM_DBCSENABLED) != 0 ? 1 : 0;
  InitLeadByteTable();
}

void InitLeadByteTable() {
  for (int b = 0; b < 256; ++b) LeadByteTable[b] = 0;
  if (!DbcsEnabled) return;
  for (int b = 128; b <= 254; ++b) LeadByteTable[b] = IsDBCSLeadByte(static_cast<BYTE>(b)) ? 1 : 0;
}

int ToWideString(const char* src, char16_t* dst) {
  const std::string copy(src);  // the source may be the target
  const int n = static_cast<int>(copy.size());
  const int r = MultiByteToWideChar(CP_ACP, 0, copy.c_str(), -1, dst, n + 1);
  if (r == 0) {
    dst[n] = 0;
    return n;
  }
  return r - 1;
}

int ToNarrowString(const char16_t* src, char* dst) {
  const std::u16string copy(src);
  const int n = static_cast<int>(copy.size());
  const int room = 2 * n + 2;
  const int r = WideCharToMultiByte(CP_ACP, 0, copy.c_str(), -1, dst, room, nullptr, nullptr);
  if (r == 0) {
    dst[room - 1] = 0;
    return 2 * n;
  }
  return r - 1;
}

int ToWideStringN(const char* src, char16_t* dst, int n) {
  const std::string copy(src);
  if (n > 0) dst[0] = 0;
  const int r = n > 0 ? MultiByteToWideChar(CP_ACP, 0, copy.c_str(), -1, dst, n) : 0;
  return r ? r : n;
}

int ToNarrowStringN(const char16_t* src, char* dst, int n) {
  const std::u16string copy(src);
  if (n > 0) dst[0] = 0;
  const int r = n > 0 ? WideCharToMultiByte(CP_ACP, 0, copy.c_str(), -1, dst, n, nullptr, nullptr) : 0;
  return r ? r : n;
}

int ToNarrowCount(const char16_t* src, char* dst, int n) {
  if (n <= 0) return 0;
  const std::u16string copy(src, static_cast<size_t>(n));
  const int r = WideCharToMultiByte(CP_ACP, 0, copy.data(), n, dst, 2 * n, nullptr, nullptr);
  return r ? r : 2 * n;
}

int ToWideCount(const char* src, char16_t* dst, int n) {
  if (n <= 0) return 0;
  const std::string copy(src, static_cast<size_t>(n));
  const int r = MultiByteToWideChar(CP_ACP, 0, copy.data(), n, dst, n);
  return r ? r : n;
}

char* UniToNarrowBuf(const char16_t* src, char* buf) {
  ToNarrowString(src, buf);
  return buf;
}

char16_t* UniToWideBuf(const char* src, char16_t* buf) {
  ToWideString(src, buf);
  return buf;
}

char* UniToNarrowCountBuf(const char16_t* src, int n, char* buf, int* outBytes) {
  const int bytes = ToNarrowCount(src, buf, n);
  if (outBytes) *outBytes = bytes;
  return buf;
}

int MultiStringLength(const char16_t* list) {
  int n = 0;
  while (list[n]) n += Length(list + n) + 1;
  return n + 1;
}

int MultiStringLengthNarrow(const char* list) {
  int n = 0;
  while (list[n]) n += Length(list + n) + 1;
  return n + 1;
}

int WideToNarrow(const char16_t* s, int n) {
  if (!DbcsEnabled) return n;
  return n > 0 ? WideCharToMultiByte(CP_ACP, 0, s, n, nullptr, 0, nullptr, nullptr) : 0;
}

int WideToNarrowN(const char16_t* s) {
  if (!DbcsEnabled) return Length(s);
  const int r = WideCharToMultiByte(CP_ACP, 0, s, -1, nullptr, 0, nullptr, nullptr);
  return r > 0 ? r - 1 : 0;
}

int DbcsCharCount(const char* s, int bytes, int* split) {
  if (split) *split = 0;
  if (!DbcsEnabled) return bytes;
  int count = 0, i = 0;
  while (i < bytes) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0) {
      count += bytes - i;  // what follows an early terminator counts a character a byte
      break;
    }
    if (LeadByteTable[b]) {
      if (i == bytes - 1) {
        if (split) *split = 1;
        break;
      }
      ++count;
      i += 2;
    } else {
      ++count;
      ++i;
    }
  }
  return count;
}

int MemoCharCount(uint32_t ansiLength, int bytes, int* split,
                  const std::function<int(char* buffer, uint32_t offset, int count)>& read) {
  if (split) *split = 0;
  if (bytes < 0 || ansiLength < static_cast<uint32_t>(bytes)) return -1;
  std::vector<char> block(1024);
  int count = 0;
  uint32_t offset = 0;
  while (offset < static_cast<uint32_t>(bytes)) {
    const int want = static_cast<int>(std::min<uint32_t>(1024, static_cast<uint32_t>(bytes) - offset));
    const int got = read(block.data(), offset, want);
    if (got <= 0) return -1;
    int cut = 0;
    const int take = std::min(got, want);
    count += DbcsCharCount(block.data(), take, &cut);
    offset += static_cast<uint32_t>(take);
    if (cut) {
      if (offset >= static_cast<uint32_t>(bytes)) {
        if (split) *split = 1;
        break;
      }
      // A double-byte character across two blocks counts once: go back to its lead byte.
      --offset;
    }
  }
  return count;
}

int DbcsStrCompareNoCase(const char* a, const char* b) {
  for (size_t i = 0;; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    const int ua = ca < 0x80 ? std::toupper(ca) : ca, ub = cb < 0x80 ? std::toupper(cb) : cb;
    if (ua != ub) return static_cast<signed char>(ua) < static_cast<signed char>(ub) ? -1 : 1;
    if (ca == 0) return 0;
    if (LeadByteTable[ca]) {
      ++i;
      const auto ta = static_cast<unsigned char>(a[i]), tb = static_cast<unsigned char>(b[i]);
      if (ta != tb) return static_cast<signed char>(ta) < static_cast<signed char>(tb) ? -1 : 1;
      if (ta == 0) return 0;
    }
  }
}

int DbcsCharsToBytes(const char* s, int chars, int maxBytes) {
  int bytes = 0;
  for (int k = 0; k < chars && bytes < maxBytes && s[bytes]; ++k)
    bytes += LeadByteTable[static_cast<unsigned char>(s[bytes])] && s[bytes + 1] ? 2 : 1;
  // A double-byte character at the limit is not split past the room given.
  return bytes > maxBytes ? maxBytes : bytes;
}

BOOL CallGetTextMetricsW(void* hdc, void* out) {
  if (!getTextMetricsW) {
    HMODULE gdi = GetModuleHandleW(u"GDI32");
    getTextMetricsW = gdi ? reinterpret_cast<TextMetricsFn>(GetProcAddress(gdi, "GetTextMetricsW")) : nullptr;
    if (!getTextMetricsW) return 0;
  }
  unsigned char record[60] = {};
  const BOOL result = getTextMetricsW(hdc, record);
  std::memcpy(out, record, 57);
  return result;
}

int UniToNarrowForDC(void* hdc, const char16_t* src, char* dst, int n) {
  HMODULE gdi = GetModuleHandleW(u"GDI32");
  auto metricsA = gdi ? reinterpret_cast<TextMetricsFn>(GetProcAddress(gdi, "GetTextMetricsA")) : nullptr;
  unsigned char record[60] = {};
  if (!metricsA || !metricsA(hdc, record) || record[kCharsetOffsetA] != kOemCharset) return ToNarrowCount(src, dst, n);
  if (n <= 0) return 0;
  const std::u16string copy(src, static_cast<size_t>(n));
  const int r = WideCharToMultiByte(CP_OEMCP, 0, copy.data(), n, dst, 2 * n, nullptr, nullptr);
  return r ? r : 2 * n;
}

int UniLstrcmp(const char16_t* a, const char16_t* b) { return lstrcmpW(a, b); }
int UniLstrcmpi(const char16_t* a, const char16_t* b) { return lstrcmpiW(a, b); }

}  // namespace vorn
