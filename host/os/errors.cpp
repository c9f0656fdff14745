/*
 * Keeps the calling thread's last error code, translates errno values into Windows error codes and
 * gives the English text for a code. Both translations scan constant tables from the top, and each
 * has a fixed answer for a value it does not list. SetLastErrorFromErrno joins the errno lookup to
 * the stored code, which GetLastError then reads on the same thread.
 */
#include "host/os/errors.h"

#include <atomic>
#include <cerrno>

namespace vorn {
namespace {

// One value per thread, starting at 0, so a failure on one thread does not overwrite the code
// another is about to read. Nothing here resets it on success: it stays until the next
// SetLastError on that thread.
thread_local DWORD t_lastError = 0;

// Several errno values may share one code, as EACCES, EPERM and EISDIR do, so the original errno
// cannot be recovered from the result.
struct ErrnoRow {
  int err;
  DWORD code;
};

// errno, Windows error                                    // row
constexpr ErrnoRow kErrnoMap[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},                         // 1
    {ENOTDIR, ERROR_PATH_NOT_FOUND},                        // 2
    {ELOOP, ERROR_PATH_NOT_FOUND},                          // 3
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},                    // 4
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},                    // 5
    {EACCES, ERROR_ACCESS_DENIED},                          // 6
    {EPERM, ERROR_ACCESS_DENIED},                           // 7
    {EISDIR, ERROR_ACCESS_DENIED},                          // 8
    {EROFS, ERROR_WRITE_PROTECT},                           // 9
    {EBADF, ERROR_INVALID_HANDLE},                          // 10
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},                      // 11
    {EBUSY, ERROR_SHARING_VIOLATION},                       // 12
    {ETXTBSY, ERROR_SHARING_VIOLATION},                     // 13
    {EAGAIN, ERROR_LOCK_VIOLATION},                         // 14
    {EEXIST, ERROR_ALREADY_EXISTS},                         // 15
    {EINVAL, ERROR_INVALID_PARAMETER},                      // 16
    {EPIPE, ERROR_BROKEN_PIPE},                             // 17
    {ENOSPC, ERROR_DISK_FULL},                              // 18
    {EDQUOT, ERROR_DISK_FULL},                              // 19
    {EFBIG, ERROR_DISK_FULL},                               // 20
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},             // 21
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},                       // 22
    {EXDEV, ERROR_NOT_SAME_DEVICE},                         // 23
    {ENOEXEC, ERROR_BAD_EXE_FORMAT},                        // 24
    {ENOSYS, ERROR_CALL_NOT_IMPLEMENTED},                   // 25
    {ENOTSUP, ERROR_NOT_SUPPORTED},                         // 26
    {ESPIPE, ERROR_INVALID_PARAMETER},                      // 27
};

// The texts are string literals that last as long as the program, so pointers to them can be
// handed out without copying. They carry no line break at the end.
struct TextRow {
  DWORD code;
  const char16_t* text;
};

// error, text                                                              // row
constexpr TextRow kTexts[] = {
    {0, u"The operation completed successfully."},                          // 1
    {1, u"Incorrect function."},                                            // 2
    {2, u"The system cannot find the file specified."},                     // 3
    {3, u"The system cannot find the path specified."},                     // 4
    {4, u"The system cannot open the file."},                               // 5
    {5, u"Access is denied."},                                              // 6
    {6, u"The handle is invalid."},                                         // 7
    {8, u"Not enough storage is available to process this command."},       // 8
    {15, u"The system cannot find the drive specified."},                   // 9
    {17, u"The system cannot move the file to a different disk drive."},    // 10
    {18, u"There are no more files."},                                      // 11
    {19, u"The media is write protected."},                                 // 12
    {31, u"A device attached to the system is not functioning."},           // 13
    {32, u"The process cannot access the file because it is being used by another process."},  // 14
    {33, u"The process cannot access the file because another process has locked a portion of the file."},  // 15
    {38, u"Reached the end of the file."},                                  // 16
    {50, u"The request is not supported."},                                 // 17
    {53, u"The network path was not found."},                               // 18
    {80, u"The file exists."},                                              // 19
    {87, u"The parameter is incorrect."},                                   // 20
    {109, u"The pipe has been ended."},                                     // 21
    {111, u"The file name is too long."},                                   // 22
    {112, u"There is not enough space on the disk."},                       // 23
    {120, u"This function is not supported on this system."},               // 24
    {122, u"The data area passed to a system call is too small."},          // 25
    {123, u"The filename, directory name, or volume label syntax is incorrect."},  // 26
    {126, u"The specified module could not be found."},                     // 27
    {127, u"The specified procedure could not be found."},                  // 28
    {145, u"The directory is not empty."},                                  // 29
    {161, u"The specified path is invalid."},                               // 30
    {183, u"Cannot create a file when that file already exists."},          // 31
    {193, u"The program is not a valid application."},                      // 32
    {206, u"The filename or extension is too long."},                       // 33
    {231, u"All pipe instances are busy."},                                 // 34
    {232, u"The pipe is being closed."},                                    // 35
    {234, u"More data is available."},                                      // 36
    {259, u"No more data is available."},                                   // 37
    {267, u"The directory name is invalid."},                               // 38
    {1018, u"Illegal operation attempted on a registry key that has been marked for deletion."},  // 39
    {1155, u"No application is associated with the specified file for this operation."}, // 40
    {1222, u"The network is not present or not started."},                  // 41
    {1812, u"The specified image file did not contain a resource section."},  // 42
    {1813, u"The specified resource type cannot be found in the image file."},  // 43
    {1814, u"The specified resource name cannot be found in the image file."},  // 44
};

}  // namespace

DWORD GetLastError() { return t_lastError; }
UINT SetErrorMode(UINT mode) {
  // Unlike the last error, the mode is shared by all threads. The first call answers 0, the
  // starting value.
  static std::atomic<UINT> current{0};
  // Storing the new mode and reading the old one is a single step, so two threads setting it at
  // once cannot both be given the same earlier setting.
  return current.exchange(mode);
}

void SetLastError(DWORD code) { t_lastError = code; }

// The first matching row decides, so a second row for the same errno would have no effect. The
// last error is left alone; SetLastErrorFromErrno is the variant that stores it.
DWORD ErrorFromErrno(int err) {
  for (const ErrnoRow& row : kErrnoMap)
    if (row.err == err) return row.code;
  // An errno without a row ends here, and so does 0, which has no row either: call this only after
  // a failure. The code has its own text in kTexts, so SystemErrorText can still describe it.
  return 31;  // ERROR_GEN_FAILURE
}

// The errno is passed in, not read here, so the caller can save it before other calls change it.
// ENOENT, for example, becomes ERROR_FILE_NOT_FOUND (2), which is both stored and returned, and
// whose text is "The system cannot find the file specified."
DWORD SetLastErrorFromErrno(int err) {
  const DWORD code = ErrorFromErrno(err);
  SetLastError(code);
  return code;
}

// The caller must not free or change the text. Every row is compared in turn, so the rising order
// of the codes helps the reader but is not needed by the search.
const char16_t* SystemErrorText(DWORD code) {
  for (const TextRow& row : kTexts)
    if (row.code == code) return row.text;
  // An unlisted code gives an empty string and not null, so the result can be read without a null
  // check; test its first character to see whether there is a text.
  return u"";
}

}  // namespace vorn
