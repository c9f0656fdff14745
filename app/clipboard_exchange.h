// The system's clipboard exchange: its three registered formats ("Tazra",
// "Data Records" and "Forms Object", numbered by index 0 to 2 and
// registered once per process, in that order) and the routines that put
// narrow text in the ANSI code page on the clipboard and take it off again.
// Every routine opens the clipboard with the main window as owner and
// closes it before it returns; none raises or shows a message: failure is
// its answer. Format 0 means CF_TEXT throughout.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "host/os/win_types.h"

namespace vorn {

class CClipboard {
 public:
  enum : int { kTazra = 0, kDataRecords = 1, kFormsObject = 2, kFormatCount = 3 };
  // The registered number of index 0, 1 or 2 (registering the three first
  // when nothing did yet); 0 for another index.
  static UINT GetFormat(int index);
  static void SetFormat(int index, UINT format);
  // IsClipboardFormatAvailable of the format (0: CF_TEXT).
  static bool IsFormatAvailable(UINT format);
};

// The three names in index order; at start-up, before the DDE service.
void RegisterClipboardFormats();

// Bit of a PutClipboardData format: the block's bytes go as they are.
inline constexpr UINT kClipboardRawBytes = 0x8000;

// The narrow copy of the text is built first; only then is the clipboard
// emptied and the copy set under the format. When the copy cannot be built
// the clipboard keeps what it had.
bool PutClipboardText(const char16_t* text, size_t length, UINT format);
bool PutClipboardString(std::u16string_view text, UINT format);
// A movable block of (length x 2 + 2) bytes holding the text in the ANSI
// code page and a zero byte; null when it cannot be had.
HGLOBAL MakeClipboardText(const char16_t* text, size_t length);
// Shared global memory, locked; null when allocating or locking fails.
void* AllocDdeShareMemory(size_t bytes);
void FreeDdeShareMemory(void* memory);
// `memory` (from AllocDdeShareMemory) holds wide text, converted in place
// to the ANSI code page unless the format carries kClipboardRawBytes; the
// clipboard owns the block from then on, also when setting fails.
bool PutClipboardData(void* memory, UINT format);
// The clipboard's text of the format: with `copy` a new buffer of the bytes
// up to and including the first zero (the whole block, its last byte made
// 0, when it holds none), freed by FreeClipboardTextCopy; without, the
// clipboard's block itself, locked, given back by UnlockClipboardData.
char* GetClipboardText(UINT format, bool copy, size_t* length = nullptr);
bool UnlockClipboardData(const void* memory);
void FreeClipboardTextCopy(char* copy);

}  // namespace vorn
