// Base types of the Windows-like host layer: fixed-width integers under their
// Windows names, UTF-16 text, handles that carry 32-bit ids, and the error
// numbers and constants the callers test. Included by every host/os header
// and by the text-API layer above it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using WCHAR = char16_t;  // UTF-16: wchar_t is 32-bit here
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPSTR = char*;
using LPCSTR = const char*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ATOM = uint16_t;
using LCID = uint32_t;
using LANGID = uint16_t;
using HRESULT = int32_t;

// S_FALSE is a success too. Test the sign (result >= 0) rather than equality with S_OK.
inline constexpr HRESULT S_OK = 0, S_FALSE = 1;
// The literals do not fit a signed 32-bit integer; the casts make them negative, which marks
// failure: E_FAIL is -2147467259. In the 0x8007 codes the low word is a plain error number: 0x57
// is 87, ERROR_INVALID_PARAMETER.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001), E_NOINTERFACE = static_cast<HRESULT>(0x80004002),
                         E_POINTER = static_cast<HRESULT>(0x80004003), E_FAIL = static_cast<HRESULT>(0x80004005),
                         E_INVALIDARG = static_cast<HRESULT>(0x80070057),
                         E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);

// A BOOL is an integer and any nonzero value counts as true, so compare with kFalse and not with
// kTrue.
inline constexpr BOOL kTrue = 1;
inline constexpr BOOL kFalse = 0;

// Handles are opaque pointers whose value is a 32-bit id in one of the
// layer's tables, so that they fit the 32-bit fields callers keep them in.
using HANDLE = void*;
using HGLOBAL = void*;
using HLOCAL = void*;
// HINSTANCE is the same type as HMODULE, so a module handle passes for either without a cast.
struct HMODULE__;
using HMODULE = HMODULE__*;
using HINSTANCE = HMODULE;
struct HKEY__;
using HKEY = HKEY__*;
struct HRSRC__;
using HRSRC = HRSRC__*;

inline HANDLE HandleFromId(uint32_t id) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(id)); }
// Keeps the low 32 bits, which undoes HandleFromId exactly. A real address would lose its upper
// half, so this is for handles that carry ids.
inline uint32_t IdOfHandle(const void* h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); }
// Not null, so a null check does not catch it. With 64-bit pointers all 64 bits are set, and
// HandleFromId(0xFFFFFFFF) is a different value.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

// A resource name or type given by number: the high 16 bits of the pointer are 0.
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }
// The mask guarantees that IS_INTRESOURCE accepts the result, at the price of the higher bits:
// 0x12345 becomes 0x2345. The pointer is a number in disguise and must never be read through; id 0
// gives null.
inline const char16_t* MAKEINTRESOURCEW(unsigned id) {
  return reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(id & 0xFFFF));
}

// Two 32-bit halves need only 4-byte alignment, so build the 64-bit value by shifting instead of
// casting the pointer: high 1 and low 2 give 0x100000002.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// By the platform's convention months count from 1 but weekdays from 0, Sunday.
struct SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Error numbers (GetLastError, registry results).
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_DRIVE = 15;
inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
// The normal end of a directory listing, to be told apart from a listing that failed.
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_PRINT_CANCELLED = 63;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_BAD_NETPATH = 53;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_BROKEN_PIPE = 109;
inline constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_INVALID_LEVEL = 124;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_BAD_PATHNAME = 161;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_PIPE_BUSY = 231;
inline constexpr DWORD ERROR_NO_DATA = 232;
inline constexpr DWORD ERROR_MORE_DATA = 234;
// The same number as STILL_ACTIVE below; only the call that returned it tells which is meant.
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_DIRECTORY = 267;
inline constexpr DWORD ERROR_PIPE_CONNECTED = 535;
inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;
inline constexpr DWORD ERROR_BADKEY = 1010;
inline constexpr DWORD ERROR_KEY_DELETED = 1018;
inline constexpr DWORD ERROR_NO_ASSOCIATION = 1155;
inline constexpr DWORD ERROR_NO_NETWORK = 1222;
inline constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// A thread or process that ends with exit code 259 looks as if it were still running.
inline constexpr DWORD STILL_ACTIVE = 259;
// As a timeout this is a marker, not a duration: test for it before adding it to a tick count,
// where it would wrap around and act as -1.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
// A wait on several objects answers this plus the index of the one that was ready.
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
// Being unsigned, it is the largest DWORD and not a negative number, so test for it by equality.
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// The count includes the terminating null, so a buffer of this size holds at most 259 UTF-16 units
// of path.
inline constexpr unsigned MAX_PATH = 260;

}  // namespace vorn
