// The low-level file layer behind FCREATE(), FOPEN(), FREAD(), FPUTS() and
// their kin and behind the File class: integer handles into a list of open
// files ("stdin", "stdout" and "stderr" are the standard handles 0, 1 and 2,
// which a close only detaches), byte reads and writes whose texts pass
// between UTF-16 and the engine's narrow character set, and the last error
// (kept as a Windows error number; FERROR() answers its file-exception
// cause). Every operation on an open file clears it first; one given a
// handle that is not open sets it to 6 and raises run-time error 243. The output-device layer keeps this list; until it
// registers its own, this one serves.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/errors.h"

namespace vorn {

// Creates (truncating) or opens an existing file with an access-mode text:
// "R" read, "W" write, "A" write at the end, combined as "RW", "RA" (either
// order, case ignored), with a "B" for binary (no character-set
// conversion); null or empty gives "RW" for a create and "R" for an open,
// any other text raises 339. A file already open here raises 9 with the
// name (the last error 5) unless both opens only read it. Answers the
// handle, or -1 with the last error set and the cause in `cause`.
int32_t LowFileCreate(std::u16string_view name, const std::u16string* access, FileCause* cause);
int32_t LowFileOpen(std::u16string_view name, const std::u16string* access, FileCause* cause);
bool LowFileClose(int32_t handle);
void LowFileCloseAll();

// Up to `count` bytes as text.
std::u16string LowFileRead(int32_t handle, uint32_t count);
// One line of up to `count` bytes, ending before the end-of-line bytes
// (which are consumed).
std::u16string LowFileGets(int32_t handle, std::string_view endOfLine, uint32_t count);
// Writes at most `count` bytes of the text's narrow form; answers the bytes
// written. Puts adds the end-of-line bytes and answers 0 after an error.
uint32_t LowFileWrite(int32_t handle, std::u16string_view text, uint32_t count);
uint32_t LowFilePuts(int32_t handle, std::u16string_view text, uint32_t count, std::string_view endOfLine);
// Origin 0 start, 1 current position, 2 end; answers the new position. A
// seek that fails (or one of a standard stream, which never moves) answers 0
// with the last error set; a file is left at its start.
int64_t LowFileSeek(int32_t handle, int64_t offset, int origin);
bool LowFileAtEof(int32_t handle);
bool LowFileFlush(int32_t handle);
int64_t LowFileBytesLeft(int32_t handle);
// The length of a line read without one: the bytes left in a file, the
// largest length (0x3FFFFFFF) in a stream whose end is not known.
uint32_t LowFileLineLength(int32_t handle);
uint32_t LowFileLastError();
// What FERROR() answers: the cause of the last error as a file-exception
// number (0 none, 2 not found, 5 access denied, 6 invalid file, 9 bad seek,
// 13 disk full, ...).
uint32_t LowFileErrorNumber();
// Whether the handle names an open low-level file (no error raised).
bool LowFileIsOpen(int32_t handle);

// The class library's exception cause of a Windows error number.
FileCause FileCauseOfWindowsError(uint32_t error);

}  // namespace vorn
