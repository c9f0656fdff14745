#include "platform/uni_locale_shell.h"

#include <string>

#include "host/os/errors.h"
#include "host/os/process.h"
#include "host/os/text.h"

namespace vorn {

int UniCompareString(LCID locale, DWORD flags, const char16_t* a, int countA, const char16_t* b, int countB) {
  return CompareStringW(locale, flags, a, countA, b, countB);
}
int UniGetLocaleInfo(LCID locale, DWORD type, char16_t* buffer, int size) {
  return GetLocaleInfoW(locale, type, buffer, size);
}
std::u16string UserLocaleText(DWORD type) {
  char16_t buffer[128];
  const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 128);
  return n > 1 ? std::u16string(buffer, static_cast<size_t>(n - 1)) : std::u16string();
}
BOOL UniSetLocaleInfo(LCID, DWORD, const char16_t*) {
  SetLastError(ERROR_ACCESS_DENIED);
  return 0;
}
int UniGetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, const char16_t* format, char16_t* buffer,
                     int size) {
  return GetDateFormatW(locale, flags, date, format, buffer, size);
}
BOOL UniGetStringTypeEx(LCID locale, DWORD type, const char16_t* text, int count, WORD* out) {
  return GetStringTypeExW(locale, type, text, count, out);
}
BOOL UniGetStringType(DWORD type, const char16_t* text, int count, WORD* out) {
  return GetStringTypeW(type, text, count, out);
}
int UniLCMapString(LCID locale, DWORD flags, const char16_t* src, int count, char16_t* dst, int size) {
  return LCMapStringW(locale, flags, src, count, dst, size);
}

HINSTANCE UniShellExecute(void* window, const char16_t* operation, const char16_t* file, const char16_t* parameters,
                          const char16_t* folder, int show) {
  return ShellExecuteW(window, operation, file, parameters, folder, show);
}
HINSTANCE UniFindExecutable(const char16_t* file, const char16_t* folder, char16_t* result) {
  return FindExecutableW(file, folder, result);
}

DWORD UniDoEnvironmentSubst(char16_t* text, UINT size) {
  if (!text) return 0;
  std::u16string expanded(size ? size : 1, u'\0');
  const DWORD needed = ExpandEnvironmentStringsW(text, expanded.data(), static_cast<DWORD>(expanded.size()));
  if (needed == 0 || needed > size) return size & 0xFFFF;
  CopyTruncated(std::u16string_view(expanded.data(), needed - 1), text, size);
  return ((needed - 1) & 0xFFFF) | (1u << 16);
}

DWORD UniWNetAddConnection(const char16_t* remote, const char16_t* password, const char16_t* local) {
  return WNetAddConnectionW(remote, password, local);
}
DWORD UniWNetCancelConnection(const char16_t* name, BOOL force) { return WNetCancelConnectionW(name, force); }
DWORD UniWNetGetConnection(const char16_t* local, char16_t* remote, DWORD* size) {
  return WNetGetConnectionW(local, remote, size);
}
DWORD UniWNetGetUser(const char16_t* name, char16_t* user, DWORD* size) { return WNetGetUserW(name, user, size); }

DWORD UniGetFileVersionInfoSize(const char16_t* file, DWORD* handle) { return GetFileVersionInfoSizeW(file, handle); }
BOOL UniGetFileVersionInfo(const char16_t* file, DWORD handle, DWORD size, void* data) {
  return GetFileVersionInfoW(file, handle, size, data);
}

BOOL UniVerQueryValue(const void* block, const char16_t* subBlock, char16_t* buffer, UINT* length) {
  void* value = nullptr;
  UINT n = 0;
  if (!VerQueryValueW(block, subBlock, &value, &n) || !value) {
    if (buffer) buffer[0] = 0;
    return 0;
  }
  if (buffer) {
    const auto* text = static_cast<const char16_t*>(value);
    for (UINT i = 0; i < n; ++i) buffer[i] = text[i];
    buffer[n] = 0;
  }
  if (length) *length = n;
  return 1;
}

BOOL UniSndPlaySound(const char16_t* sound, UINT flags) { return sndPlaySoundW(sound, flags); }
BOOL UniPlaySound(const char16_t* sound, HMODULE module, DWORD flags) { return PlaySoundW(sound, module, flags); }

}  // namespace vorn
