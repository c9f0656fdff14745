/*
 * Moves text between UTF-16 strings and global memory blocks on the clipboard. Outgoing text is
 * built as ANSI bytes in a movable block, unlocked, and handed to SetBlock, which opens, empties
 * and fills the clipboard. Ownership goes with it: whichever way SetBlock ends, its caller no
 * longer has the block. Incoming text is measured up to its first zero byte and is either copied
 * out or left locked in place.
 */
#include "app/clipboard_exchange.h"

#include <cstring>
#include <new>

#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/global_memory.h"

namespace vorn {

namespace {
constexpr UINT kGmemDdeShare = 0x2000;
UINT g_formats[CClipboard::kFormatCount] = {};
const char16_t* const kFormatNames[CClipboard::kFormatCount] = {u"Tazra", u"Data Records", u"Forms Object"};

UINT TextFormat(UINT format) { return format == 0 ? CF_TEXT : format; }

// The clipboard opened with the main window as owner for one routine.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    CWinApp* app = CurrentWinApp();
    HWND owner = app != nullptr && app->mainWindow != nullptr ? app->mainWindow->hwnd : nullptr;
    open_ = OpenClipboard(owner) != 0;
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_ = false;
};

// ANSI bytes of the text into `out` of `room` bytes with the zero byte.
void NarrowInto(const char16_t* text, size_t length, char* out, size_t room) {
  int written = 0;
  // WideCharToMultiByte answers 0 for an empty text and when the bytes do not fit; both end as an
  // empty string. The converter gets one byte less than the buffer so that the zero has a place,
  // which needs a room of at least 1.
  if (length > 0)
    written = WideCharToMultiByte(CP_ACP, 0, text, int(length), out, int(room - 1), nullptr, nullptr);
  out[written > 0 ? written : 0] = 0;
}

// The block must be unlocked on entry. Once SetClipboardData succeeds the system owns it; on the
// two failing ways it is freed here, so a caller must not free it again.
bool SetBlock(HGLOBAL block, UINT format) {
  OpenedClipboard clipboard;
  if (!clipboard.Open()) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  if (SetClipboardData(TextFormat(format), block) == nullptr) {
    GlobalFree(block);
    return false;
  }
  return true;
}
}  // namespace

void RegisterClipboardFormats() {
  for (int i = 0; i < CClipboard::kFormatCount; ++i) CClipboard::SetFormat(i, RegisterClipboardFormatW(kFormatNames[i]));
}

UINT CClipboard::GetFormat(int index) {
  if (index < 0 || index >= kFormatCount) return 0;
  // A slot of 0 means not registered yet. Registering twice changes nothing, since the system
  // gives the same number for the same name.
  if (g_formats[index] == 0) RegisterClipboardFormats();
  return g_formats[index];
}

void CClipboard::SetFormat(int index, UINT format) {
  if (index >= 0 && index < kFormatCount) g_formats[index] = format;
}

bool CClipboard::IsFormatAvailable(UINT format) { return IsClipboardFormatAvailable(TextFormat(format)) != 0; }

HGLOBAL MakeClipboardText(const char16_t* text, size_t length) {
  // Keeps length * 2 + 2 from wrapping round to a small allocation.
  if (length > (SIZE_MAX - 2) / 2) return nullptr;
  // Two bytes a character leave room for double-byte code pages: 3 characters get 8 bytes, one of
  // them for the zero.
  const size_t bytes = length * 2 + 2;
  void* memory = AllocDdeShareMemory(bytes);
  if (memory == nullptr) return nullptr;
  NarrowInto(text, length, static_cast<char*>(memory), bytes);
  HGLOBAL block = GlobalHandle(memory);
  GlobalUnlock(block);
  return block;
}

bool PutClipboardText(const char16_t* text, size_t length, UINT format) {
  HGLOBAL block = MakeClipboardText(text, length);
  if (block == nullptr) return false;
  return SetBlock(block, format);
}

bool PutClipboardString(std::u16string_view text, UINT format) {
  return PutClipboardText(text.data(), text.size(), format);
}

void* AllocDdeShareMemory(size_t bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | kGmemDdeShare, bytes);
  if (block == nullptr) return nullptr;
  void* memory = GlobalLock(block);
  if (memory == nullptr) GlobalFree(block);
  return memory;
}

void FreeDdeShareMemory(void* memory) {
  if (memory == nullptr) return;
  HGLOBAL block = GlobalHandle(memory);
  GlobalUnlock(block);
  GlobalFree(block);
}

bool PutClipboardData(void* memory, UINT format) {
  if (memory == nullptr) return false;
  HGLOBAL block = GlobalHandle(memory);
  if (format & kClipboardRawBytes) {
    format &= ~kClipboardRawBytes;
  } else {
    // The wide text (zero-terminated within the block) becomes ANSI bytes
    // in the same block, which holds twice its characters and two bytes.
    const size_t size = GlobalSize(block);
    const auto* wide = static_cast<const char16_t*>(memory);
    size_t length = 0;
    while ((length + 1) * 2 <= size && wide[length] != 0) ++length;
    // The text is copied out first because the narrow bytes are written over the same memory.
    std::u16string text(wide, length);
    NarrowInto(text.data(), text.size(), static_cast<char*>(memory), size > 0 ? size : 1);
  }
  GlobalUnlock(block);
  return SetBlock(block, format);
}

char* GetClipboardText(UINT format, bool copy, size_t* length) {
  OpenedClipboard clipboard;
  if (!clipboard.Open() || !IsClipboardFormatAvailable(TextFormat(format))) return nullptr;
  HGLOBAL block = GetClipboardData(TextFormat(format));
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<char*>(GlobalLock(block));
  if (bytes == nullptr) return nullptr;
  const size_t size = GlobalSize(block);
  const void* zero = size > 0 ? std::memchr(bytes, 0, size) : nullptr;
  // The count takes in the zero: a 10-byte block that starts with "abc" and a zero gives 4.
  const size_t used = zero != nullptr ? size_t(static_cast<const char*>(zero) - bytes) + 1 : size;
  if (length != nullptr) *length = used;
  if (!copy) return bytes;
  char* out = new (std::nothrow) char[used > 0 ? used : 1];
  if (out != nullptr) {
    if (used > 0) std::memcpy(out, bytes, used);
    // When a zero was found this writes it again; otherwise it replaces the last byte copied. An
    // empty block gives a one-byte buffer holding just the zero.
    out[used > 0 ? used - 1 : 0] = 0;
  }
  GlobalUnlock(block);
  return out;
}

bool UnlockClipboardData(const void* memory) {
  if (memory == nullptr) return false;
  HGLOBAL block = GlobalHandle(memory);
  if (block == nullptr) return false;
  GlobalUnlock(block);
  return true;
}

void FreeClipboardTextCopy(char* copy) { delete[] copy; }

}  // namespace vorn
