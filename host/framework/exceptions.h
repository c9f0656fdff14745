// The exception family of the application framework: every failure or
// control transfer that travels as an exception derives from CException, so
// "any exception of the framework's family" is one catch. Exceptions are
// thrown by value; Delete() exists for callers written against
// heap-allocated exceptions and does no harm. Every class can throw itself
// again (Rethrow), so code that must clean up can catch a base reference and
// pass the exact object on.
#pragma once
#include <string>

#include "host/os/win_types.h"

namespace vorn {

class CException {
 public:
  virtual ~CException() = default;
  [[noreturn]] virtual void Rethrow() const = 0;
  void Delete() const {}
};

#define VORN_RETHROWABLE(Class) \
  [[noreturn]] void Rethrow() const override { throw Class(*this); }

// A user's deliberate end of an operation (and the base of the engine's
// control transfers).
class CUserException : public CException {
 public:
  VORN_RETHROWABLE(CUserException)
};

class CMemoryException : public CException {
 public:
  VORN_RETHROWABLE(CMemoryException)
};

// A resource (template, string, bitmap) that could not be found or loaded.
class CResourceException : public CException {
 public:
  VORN_RETHROWABLE(CResourceException)
};

// A file operation's failure: the cause (the framework's numbers, which
// callers store and compare), the system error it came from and the file.
class CFileException : public CException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  CFileException(int c = none, LONG error = -1, std::u16string name = {})
      : cause(c), osError(error), fileName(std::move(name)) {}
  VORN_RETHROWABLE(CFileException)
  // The cause for a system error number (GetLastError's); genericException
  // for numbers without a closer cause.
  static int OsErrorToCause(LONG error);
  [[noreturn]] static void ThrowOsError(LONG error, std::u16string fileName = {});

  int cause;
  LONG osError;
  std::u16string fileName;
};

}  // namespace vorn
