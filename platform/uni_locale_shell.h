// Text-API wrappers of locale and string-type functions, the shell, network
// connections, version resources and sounds; each forwards to the wide host
// function. Dynamic data exchange, services and the multimedia devices have
// no host facilities yet and are not declared.
#pragma once
#include <string>
#include "host/os/locale_info.h"
#include "host/os/system_info.h"
#include "host/os/win_types.h"

namespace vorn {

int UniCompareString(LCID locale, DWORD flags, const char16_t* a, int countA, const char16_t* b, int countB);
int UniGetLocaleInfo(LCID locale, DWORD type, char16_t* buffer, int size);
// A fact of the user's default locale as text; empty when it has none.
std::u16string UserLocaleText(DWORD type);
// Locale facts are fixed here; setting one is refused.
BOOL UniSetLocaleInfo(LCID locale, DWORD type, const char16_t* value);
int UniGetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, const char16_t* format, char16_t* buffer,
                     int size);
BOOL UniGetStringTypeEx(LCID locale, DWORD type, const char16_t* text, int count, WORD* out);
BOOL UniGetStringType(DWORD type, const char16_t* text, int count, WORD* out);
int UniLCMapString(LCID locale, DWORD flags, const char16_t* src, int count, char16_t* dst, int size);

HINSTANCE UniShellExecute(void* window, const char16_t* operation, const char16_t* file, const char16_t* parameters,
                          const char16_t* folder, int show);
HINSTANCE UniFindExecutable(const char16_t* file, const char16_t* folder, char16_t* result);
// Replaces %NAME% in `text` (room: `size` characters); the low word of the
// result is the new length, the high word 1 on success (0 and the size
// unchanged when it does not fit).
DWORD UniDoEnvironmentSubst(char16_t* text, UINT size);

DWORD UniWNetAddConnection(const char16_t* remote, const char16_t* password, const char16_t* local);
DWORD UniWNetCancelConnection(const char16_t* name, BOOL force);
DWORD UniWNetGetConnection(const char16_t* local, char16_t* remote, DWORD* size);
DWORD UniWNetGetUser(const char16_t* name, char16_t* user, DWORD* size);

DWORD UniGetFileVersionInfoSize(const char16_t* file, DWORD* handle);
BOOL UniGetFileVersionInfo(const char16_t* file, DWORD handle, DWORD size, void* data);
// The third argument is a wide buffer that receives the value's text.
BOOL UniVerQueryValue(const void* block, const char16_t* subBlock, char16_t* buffer, UINT* length);

BOOL UniSndPlaySound(const char16_t* sound, UINT flags);
BOOL UniPlaySound(const char16_t* sound, HMODULE module, DWORD flags);

}  // namespace vorn
