// The INI profile store with Windows semantics: sections and keys compared
// regardless of case, values trimmed with one surrounding pair of quotes
// removed, ";" comment lines, the first of duplicate sections or keys wins,
// a null section or key asks the list of names (each terminated, the list
// ending in a second terminator), a null value deletes the key and a null
// key the section. Files hold narrow text in the host's ANSI code page (a
// UTF-16 file with its byte-order mark stays UTF-16); every write replaces
// the file atomically (temporary file + rename) under a lock on its folder.
// Reads are answered from the file's parse while the file is unchanged, so a
// run that reads many keys of a large file reads and parses it once.
// A bare file name lives in the Windows folder; WIN.INI backs the
// GetProfile* forms.
#pragma once
#include <string>

#include "host/os/win_types.h"

namespace vorn {

DWORD GetPrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                               char16_t* buffer, DWORD size, const char16_t* file);
UINT GetPrivateProfileIntW(const char16_t* section, const char16_t* key, INT defaultValue, const char16_t* file);
BOOL WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* file);
// The lines "key=value" of a section as a list of strings.
DWORD GetPrivateProfileSectionW(const char16_t* section, char16_t* buffer, DWORD size, const char16_t* file);
// Replaces a section's lines by the list "key=value\0...\0\0".
BOOL WritePrivateProfileSectionW(const char16_t* section, const char16_t* lines, const char16_t* file);
DWORD GetPrivateProfileSectionNamesW(char16_t* buffer, DWORD size, const char16_t* file);

DWORD GetProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                        DWORD size);
UINT GetProfileIntW(const char16_t* section, const char16_t* key, INT defaultValue);
BOOL WriteProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value);
DWORD GetProfileSectionW(const char16_t* section, char16_t* buffer, DWORD size);
BOOL WriteProfileSectionW(const char16_t* section, const char16_t* lines);

// The host file that a profile file name stands for ("" when it does not map).
std::string ProfileHostPath(const char16_t* file);

}  // namespace vorn
