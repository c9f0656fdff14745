/*
 * Copies text between strings and the clipboard; a call that opens the clipboard closes it again
 * before returning, since other programs are locked out meanwhile.
 */
#include "controls/edit/clipboard_text.h"

#include <algorithm>

#include "host/os/clipboard.h"
#include "host/os/global_memory.h"

namespace vorn {

bool ReadClipboardText(HWND owner, std::u16string& text) {
  if (!OpenClipboard(owner)) return false;
  bool found = false;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
      const size_t size = GlobalSize(block) / sizeof(char16_t);
      // The text ends at the first null or at the block's end, because GlobalSize may report more
      // than was asked for.
      text.assign(p, std::find(p, p + size, u'\0'));
      GlobalUnlock(block);
      found = true;
    }
  }
  CloseClipboard();
  return found;
}

bool WriteClipboardText(HWND owner, std::u16string_view text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  HANDLE block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  bool written = false;
  if (auto* p = block ? static_cast<char16_t*>(GlobalLock(block)) : nullptr) {
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is unlocked before and not touched
    // after.
    written = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  }
  CloseClipboard();
  return written;
}

}  // namespace vorn
