// Code pages of the host: the emulated ANSI and OEM code pages (1252 and 437
// by default; 932, 936, 949, 950, 874 and 1361 selectable by VORN_CODEPAGE or
// SetHostCodePage), the two conversion functions and the lead-byte queries.
// The tables come from glibc's iconv, built once per code page on first use.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_MACCP = 2;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_WINANSI = 1004;
inline constexpr UINT CP_WINUNICODE = 1200;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MB_PRECOMPOSED = 0x1;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
inline constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

UINT GetACP();
UINT GetOEMCP();
// Makes `acp` the host's ANSI code page (the OEM page follows: 437 for 1252,
// the same page for the others). False for a page the layer does not offer.
bool SetHostCodePage(UINT acp);
bool IsDoubleByteCodePage(UINT codePage);
BOOL IsValidCodePage(UINT codePage);

// Windows semantics: a length of -1 takes the terminator along; a target size
// of 0 asks the size needed; a target too small answers 0 with
// ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcBytes, char16_t* dst, int dstChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int srcChars, char* dst, int dstBytes,
                        const char* defaultChar, BOOL* usedDefault);

BOOL IsDBCSLeadByte(BYTE byte);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE byte);

}  // namespace vorn
