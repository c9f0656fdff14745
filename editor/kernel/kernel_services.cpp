/*
 * Wraps the host's allocator, byte mover and character tests for the rest of the kernel.
 * Allocation passes through Alloc and Free, which keep running totals of bytes and blocks, so a
 * block must be freed with the size it was allocated with. Realloc is built from those same two
 * calls, and AllocOrRaise turns a null block into a raised error. The text routines keep no state
 * and ask the host about one 16-bit character at a time.
 */
#include "editor/kernel/kernel_services.h"

#include <algorithm>

namespace vorn::editor {

void* Storage::Alloc(int32_t size) {
  void* block = host_->allocate(size);
  if (block == nullptr) return nullptr;
  bytes_ += size;
  blocks_ += 1;
  return block;
}

void Storage::Free(void* block, int32_t size) {
  if (block == nullptr) return;
  bytes_ -= size;
  blocks_ -= 1;
  host_->release(block);
}

void* Storage::Realloc(void* block, int32_t oldSize, int32_t newSize) {
  // Both blocks exist during the copy, so a failure leaves the old block and its contents valid.
  void* fresh = Alloc(newSize);
  if (fresh == nullptr) return nullptr;
  if (block != nullptr) {
    Move(std::min(oldSize, newSize), block, fresh);
    Free(block, oldSize);
  }
  return fresh;
}

void Storage::Move(int32_t count, const void* source, void* destination) const {
  if (count > 0) host_->move(count, source, destination);
}

void* KernelShared::AllocOrRaise(int32_t size) {
  void* block = storage.Alloc(size);
  if (block == nullptr) {
    exception.Raise(kErrorOutOfMemory);
    // No frame: the error is ignored and the caller sees none.
  }
  return block;
}

int CountLeadingBlanks(const KernelShared& shared, const char16_t* chars, int length) {
  return SkipBlanksForward(shared, chars, length, 0);
}

int SkipBlanksForward(const KernelShared& shared, const char16_t* chars, int length, int from) {
  int i = from;
  while (i < length && shared.IsBlank(chars[i])) ++i;
  return i;
}

int SkipNonBlanksForward(const KernelShared& shared, const char16_t* chars, int length, int from) {
  int i = from;
  while (i < length && !shared.IsBlank(chars[i])) ++i;
  return i;
}

int FindChar(const KernelShared& shared, const char16_t* chars, int count, char16_t c, bool ignoreCase) {
  char16_t wanted = ignoreCase ? shared.host->toUpper(c) : c;
  for (int i = 0; i < count; ++i) {
    char16_t here = ignoreCase ? shared.host->toUpper(chars[i]) : chars[i];
    if (here == wanted) return i;
  }
  return -1;
}

// Only text is folded: with ignoreCase the pattern must already be in the host's upper case, or
// equal letters do not match.
bool CompareChars(const KernelShared& shared, const char16_t* text, const char16_t* pattern, int count,
                  bool ignoreCase) {
  for (int i = 0; i < count; ++i) {
    char16_t here = ignoreCase ? shared.host->toUpper(text[i]) : text[i];
    if (here != pattern[i]) return false;
  }
  return true;
}

void ConvertCase(const KernelShared& shared, char16_t* chars, int count, int mode) {
  for (int i = 0; i < count; ++i) {
    char16_t c = chars[i];
    // In mode 2 an upper-case character becomes lower case and the rest go through toUpper, so
    // "aB" turns into "Ab".
    if (mode == 1 || (mode == 2 && shared.host->isUpper(c)))
      chars[i] = shared.host->toLower(c);
    else
      chars[i] = shared.host->toUpper(c);
  }
}

}  // namespace vorn::editor
