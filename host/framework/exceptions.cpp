#include "host/framework/exceptions.h"

#include <algorithm>
#include <iterator>

namespace vorn {

namespace {

struct ErrorCause {
  LONG error;  // the system error number
  int cause;   // what a CFileException carries for it
};

// Sorted by error number.
constexpr ErrorCause kErrorCauses[] = {
    {2, CFileException::fileNotFound},        // ERROR_FILE_NOT_FOUND
    {3, CFileException::badPath},             // ERROR_PATH_NOT_FOUND
    {4, CFileException::tooManyOpenFiles},    // ERROR_TOO_MANY_OPEN_FILES
    {5, CFileException::accessDenied},        // ERROR_ACCESS_DENIED
    {6, CFileException::invalidFile},         // ERROR_INVALID_HANDLE
    {15, CFileException::badPath},            // ERROR_INVALID_DRIVE
    {16, CFileException::removeCurrentDir},   // ERROR_CURRENT_DIRECTORY
    {18, CFileException::directoryFull},      // ERROR_NO_MORE_FILES
    {19, CFileException::accessDenied},       // ERROR_WRITE_PROTECT
    {23, CFileException::hardIO},             // ERROR_CRC
    {25, CFileException::badSeek},            // ERROR_SEEK
    {29, CFileException::hardIO},             // ERROR_WRITE_FAULT
    {30, CFileException::hardIO},             // ERROR_READ_FAULT
    {31, CFileException::hardIO},             // ERROR_GEN_FAILURE
    {32, CFileException::sharingViolation},   // ERROR_SHARING_VIOLATION
    {33, CFileException::lockViolation},      // ERROR_LOCK_VIOLATION
    {36, CFileException::lockViolation},      // ERROR_SHARING_BUFFER_EXCEEDED
    {38, CFileException::endOfFile},          // ERROR_HANDLE_EOF
    {39, CFileException::diskFull},           // ERROR_HANDLE_DISK_FULL
    {53, CFileException::badPath},            // ERROR_BAD_NETPATH
    {65, CFileException::accessDenied},       // ERROR_NETWORK_ACCESS_DENIED
    {67, CFileException::badPath},            // ERROR_BAD_NET_NAME
    {80, CFileException::accessDenied},       // ERROR_FILE_EXISTS
    {82, CFileException::directoryFull},      // ERROR_CANNOT_MAKE
    {87, CFileException::badPath},            // ERROR_INVALID_PARAMETER
    {112, CFileException::diskFull},          // ERROR_DISK_FULL
    {123, CFileException::badPath},           // ERROR_INVALID_NAME
    {161, CFileException::badPath},           // ERROR_BAD_PATHNAME
    {183, CFileException::accessDenied},      // ERROR_ALREADY_EXISTS
    {206, CFileException::badPath},           // ERROR_FILENAME_EXCED_RANGE
    {267, CFileException::badPath},           // ERROR_DIRECTORY
};

}  // namespace

int CFileException::OsErrorToCause(LONG error) {
  const auto* end = std::end(kErrorCauses);
  const auto* it =
      std::lower_bound(std::begin(kErrorCauses), end, error, [](const ErrorCause& e, LONG n) { return e.error < n; });
  return it != end && it->error == error ? it->cause : genericException;
}

void CFileException::ThrowOsError(LONG error, std::u16string fileName) {
  throw CFileException(OsErrorToCause(error), error, std::move(fileName));
}

}  // namespace vorn
