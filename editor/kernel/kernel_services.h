// The three services every part of one kernel instance shares: the host
// services table, the error-frame chain and counted memory; and the text
// routines over 16-bit characters that go through the host's character tests.
//
// Error frames are C++ exceptions: a frame is a scope that catches
// `KernelError`; `Exception::Raise` throws one when a frame is installed and
// otherwise returns to the raiser (the error is then ignored).
#pragma once

#include <cstdint>

#include "editor/kernel/kernel_api.h"

namespace vorn::editor {

// Error codes raised by the kernel.
enum KernelErrorCode : int16_t {
  kErrorOutOfMemory = 1,  // an allocation failed, or the block table is full
  kErrorReader = 2,       // the host's reader reported a failure
  kErrorUndoUnderflow = 3,
  kErrorStopped = 16,     // the host asked the running command to stop
  kErrorNotBuilt = 198,   // the command has no handler in this kernel yet
};

struct KernelError {
  int16_t code;
};

class Exception {
 public:
  void PushFrame() { ++frames_; }
  void PopFrame() {
    if (frames_ > 0) --frames_;
  }
  // Unlinks the innermost frame and unwinds to it with the code.
  void Raise(int16_t code) {
    if (frames_ == 0) return;
    --frames_;
    throw KernelError{code};
  }
  int Depth() const { return frames_; }

 private:
  int frames_ = 0;
};

// Runs body under a frame; answers 0 or the code raised inside it.
template <typename Body>
int16_t RunUnderFrame(Exception& chain, Body&& body) {
  int depth = chain.Depth();
  chain.PushFrame();
  try {
    body();
  } catch (const KernelError& error) {
    while (chain.Depth() > depth) chain.PopFrame();
    return error.code;
  }
  chain.PopFrame();
  return 0;
}

class Storage {
 public:
  explicit Storage(const HostServices* host = nullptr) : host_(host) {}
  void Bind(const HostServices* host) { host_ = host; }
  void* Alloc(int32_t size);
  void Free(void* block, int32_t size);
  // New block of the new size holding the old contents; none on failure
  // (the old block is left alone).
  void* Realloc(void* block, int32_t oldSize, int32_t newSize);
  void Move(int32_t count, const void* source, void* destination) const;
  int32_t Bytes() const { return bytes_; }
  int32_t Blocks() const { return blocks_; }
  const HostServices* Host() const { return host_; }

 private:
  const HostServices* host_;
  int32_t bytes_ = 0;
  int32_t blocks_ = 0;
};

// One copy of these per instance, reached by every part of it.
struct KernelShared {
  const HostServices* host = nullptr;  // the KernelInstance reference
  Exception exception;
  Storage storage;
  // Allocation that raises error 1 through the innermost frame on failure.
  void* AllocOrRaise(int32_t size);
  bool IsBlank(char16_t c) const { return host->isWhiteSpace(c) != 0; }
  bool IsWord(char16_t c) const { return host->isWordChar(c) != 0; }
  bool StopRequested() const { return host->stopRequested != nullptr && host->stopRequested() != 0; }
};

// Text routines.
int CountLeadingBlanks(const KernelShared& shared, const char16_t* chars, int length);
int SkipBlanksForward(const KernelShared& shared, const char16_t* chars, int length, int from);
int SkipNonBlanksForward(const KernelShared& shared, const char16_t* chars, int length, int from);
int FindChar(const KernelShared& shared, const char16_t* chars, int count, char16_t c, bool ignoreCase);
bool CompareChars(const KernelShared& shared, const char16_t* text, const char16_t* pattern, int count,
                  bool ignoreCase);
// Mode 0 upper, 1 lower, 2 toggled.
void ConvertCase(const KernelShared& shared, char16_t* chars, int count, int mode);

}  // namespace vorn::editor
