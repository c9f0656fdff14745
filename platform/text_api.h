// The frame of the text-API layer: the platform flags, the lead-byte table,
// the conversion primitives between UTF-16 and the host's ANSI code page,
// and the small character-count helpers that sit beside the Uni* wrappers.
// The wrappers call the wide host functions only (the narrow paths are not
// built); the primitives and counters serve the engine's narrow data.
#pragma once
#include <cstdint>
#include <functional>

#include "host/os/win_types.h"

namespace vorn {

// 0 until InitTextApiFlags runs (the application object's constructor),
// fixed afterwards.
extern int32_t WideApiAvailable;
extern int32_t DbcsEnabled;
// Entry b is nonzero when byte b leads a double-byte character of the host
// code page; all 0 on single-byte systems.
extern uint8_t LeadByteTable[256];

// The constructor's steps: WideApiAvailable (the NT platform), DbcsEnabled
// (SM_DBCSENABLED), then InitLeadByteTable.
void InitTextApiFlags();
void InitLeadByteTable();

// Conversion primitives (source and target may share memory).
int ToWideString(const char* src, char16_t* dst);
int ToNarrowString(const char16_t* src, char* dst);
int ToWideStringN(const char* src, char16_t* dst, int n);
int ToNarrowStringN(const char16_t* src, char* dst, int n);
int ToNarrowCount(const char16_t* src, char* dst, int n);
int ToWideCount(const char* src, char16_t* dst, int n);

char* UniToNarrowBuf(const char16_t* src, char* buf);
char16_t* UniToWideBuf(const char* src, char16_t* buf);
char* UniToNarrowCountBuf(const char16_t* src, int n, char* buf, int* outBytes);

// Characters (bytes) of a list of strings ended by an empty one, every
// terminator counted: the list a, b gives 5.
int MultiStringLength(const char16_t* list);
int MultiStringLengthNarrow(const char* list);
// Bytes that `n` characters (the whole string) take in the ANSI code page.
int WideToNarrow(const char16_t* s, int n);
int WideToNarrowN(const char16_t* s);
// Characters in the first `bytes` bytes; a lead byte in the last position is
// not counted and sets *split.
int DbcsCharCount(const char* s, int bytes, int* split);
// DbcsCharCount over a memo or blob value of `ansiLength` narrow bytes, read
// in 1024-byte blocks by `read(buffer, offset, count)` (answers the bytes
// read); -1 when the value is shorter than `bytes` or a read comes up empty.
int MemoCharCount(uint32_t ansiLength, int bytes, int* split,
                  const std::function<int(char* buffer, uint32_t offset, int count)>& read);
int DbcsStrCompareNoCase(const char* a, const char* b);
int DbcsCharsToBytes(const char* s, int chars, int maxBytes);

// The wide text-metric record (57 bytes) of the font selected into `hdc`,
// through the "GetTextMetricsW" of the GDI32 module; 0 when there is none.
BOOL CallGetTextMetricsW(void* hdc, void* out);
// Narrow bytes of `n` characters for drawing on `hdc`: OEM code page for a
// font of OEM_CHARSET (255), else ANSI.
int UniToNarrowForDC(void* hdc, const char16_t* src, char* dst, int n);

int UniLstrcmp(const char16_t* a, const char16_t* b);
int UniLstrcmpi(const char16_t* a, const char16_t* b);

}  // namespace vorn
