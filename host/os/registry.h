// The registry stand-in: typed values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ,
// REG_DWORD, REG_BINARY, ...) under keys compared regardless of case.
// HKEY_CURRENT_USER is the user's file "user.reg"; HKEY_LOCAL_MACHINE is the
// read-only defaults (built in, plus "vorn-defaults.reg" beside the program)
// overlaid by the user's "machine.reg", which records only the differences;
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes. The files are
// REGEDIT4-style text, in $XDG_CONFIG_HOME/vorn (VORN_REGISTRY_DIR redirects
// them for tests), parsed defensively and replaced atomically under a lock.
// Results are the Windows error numbers: 2 for a missing key or value, 234
// for a buffer too small, 259 at the end of an enumeration.
#pragma once
#include <string>

#include "host/os/win_types.h"

namespace vorn {

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;
inline constexpr DWORD KEY_QUERY_VALUE = 0x1;
inline constexpr DWORD KEY_SET_VALUE = 0x2;
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_WRITE = 0x20006;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegOpenKeyW(HKEY key, const char16_t* subKey, HKEY* result);
LONG RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass, DWORD options,
                     DWORD access, void* security, HKEY* result, DWORD* disposition);
LONG RegCreateKeyW(HKEY key, const char16_t* subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
// A key that still has subkeys is not deleted (ERROR_ACCESS_DENIED).
LONG RegDeleteKeyW(HKEY key, const char16_t* subKey);
LONG RegDeleteValueW(HKEY key, const char16_t* name);
// `size` is in bytes; a null `data` asks the size; REG_SZ "abc" is 8 bytes.
LONG RegQueryValueExW(HKEY key, const char16_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueExW(HKEY key, const char16_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// The default (unnamed) value of a subkey, as text.
LONG RegQueryValueW(HKEY key, const char16_t* subKey, char16_t* data, LONG* size);
LONG RegSetValueW(HKEY key, const char16_t* subKey, DWORD type, const char16_t* data, DWORD size);
LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD size);
LONG RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, char16_t* keyClass,
                   DWORD* classSize, FILETIME* lastWrite);
LONG RegEnumValueW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                   BYTE* data, DWORD* dataSize);
LONG RegQueryInfoKeyW(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                      DWORD* maxValueLength, DWORD* securityDescriptor, FILETIME* lastWrite);
LONG RegFlushKey(HKEY key);
// Only the local machine (a null or empty name) can be reached.
LONG RegConnectRegistryW(const char16_t* machine, HKEY key, HKEY* result);
// Hive files of the Windows kind do not exist here.
LONG RegSaveKeyW(HKEY key, const char16_t* file, void* security);
LONG RegRestoreKeyW(HKEY key, const char16_t* file, DWORD flags);
LONG RegReplaceKeyW(HKEY key, const char16_t* subKey, const char16_t* newFile, const char16_t* oldFile);
LONG RegUnLoadKeyW(HKEY key, const char16_t* subKey);

// The folder of the user's registry files (created 0700 on first write).
std::string RegistryFolder();
// Forgets what was loaded, so that the next call reads the files of the
// current VORN_REGISTRY_DIR afresh (tests).
void ResetRegistryForTests();

}  // namespace vorn
