// Modules and resources by number. LoadLibrary maps Windows library names to
// shared objects ("ODBC32.DLL" -> libodbc.so.2, "X.DLL" -> x.so or libx.so),
// a bare name looked for beside the program first, then along the library
// path, and runs an exported DllMain; GetModuleHandle of a pseudo-module
// ("KERNEL32", "GDI32", ...) gives a module whose GetProcAddress answers the
// layer's own functions registered by name or ordinal. Each module holds
// string tables and binary resources (type, name) registered at start-up,
// read through LoadString and FindResource/LoadResource.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x2;

using FARPROC = void (*)();

HMODULE LoadLibraryW(const char16_t* name);
HMODULE LoadLibraryExW(const char16_t* name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
// Null gives the program's own module.
HMODULE GetModuleHandleW(const char16_t* name);
// `name` is a function name or, with its high 16 bits 0, an ordinal.
FARPROC GetProcAddress(HMODULE module, const char* name);
DWORD GetModuleFileNameW(HMODULE module, char16_t* buffer, DWORD size);

// A module of the layer's own, found by name (case and ".DLL" ignored).
HMODULE RegisterPseudoModule(std::u16string_view name);
void RegisterModuleFunction(HMODULE module, std::string_view name, FARPROC function, WORD ordinal = 0);

// String resources of a module (null: the program's module): a lookup that
// answers the text of a number, empty when there is none.
using StringLookup = std::function<std::u16string_view(UINT id)>;
void RegisterStringTable(HMODULE module, StringLookup lookup);
// Copies string `id` into `buffer` (cut to size - 1, terminated) and answers
// its length; 0 and an empty buffer for a missing number. With `size` 0 the
// buffer receives a pointer to the read-only text itself.
int LoadStringW(HINSTANCE module, UINT id, char16_t* buffer, int size);

// Binary resources by type and name (numbers or texts).
void RegisterResource(HMODULE module, const char16_t* type, const char16_t* name, std::string bytes);
HRSRC FindResourceW(HMODULE module, const char16_t* name, const char16_t* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);

}  // namespace vorn
