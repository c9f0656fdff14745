// Between the EXTERN call site and the extension object (vorn_extern.h):
// the current library's data word, the error a library's function makes
// pending, and the jump that ends the running call early.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// The data word of the library whose code runs now, or null when none runs.
int32_t* CurrentDllDataWord();

// The value sigsetjmp answers at a call site when the library ended the call
// through ThrowReturnError (a fault answers its signal number).
constexpr int kReturnJumpCode = 1000;
// Jumps back to the call site of the running library call; returns (having
// done nothing) when no call runs.
void JumpToRunningCallSite();

// While the system's own code runs for a library (an operation of the
// extension object), a fault in it is the system's, not the library's: the
// running call's jump point is put aside and given back afterwards.
class SystemCodeForLibrary {
 public:
  SystemCodeForLibrary();
  ~SystemCodeForLibrary();
  SystemCodeForLibrary(const SystemCodeForLibrary&) = delete;
  SystemCodeForLibrary& operator=(const SystemCodeForLibrary&) = delete;

 private:
  void* kept_;
};

// The error a library made pending with SetReturnError; the call site
// clears it before the call and takes it after.
void ClearReturnError();
bool TakeReturnError(std::u16string& text);

}  // namespace vorn
