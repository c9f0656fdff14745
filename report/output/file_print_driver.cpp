/*
 * Writes printed output to a file through a byte buffer. Text is converted to narrow characters
 * and, like the control codes, collected in pending_, which Flush writes at the file pointer once
 * enough is held, at a close, or before the copy functions need the true file position. The row
 * and column are counted here as output passes, since a file has no cursor to ask. A name must be
 * set before opening, and a failed write silences the device until the next open.
 */
#include "report/output/file_print_driver.h"

#include <algorithm>

#include "engine/interp/errors.h"
#include "engine/interp/output_files.h"
#include "engine/interp/print_commands.h"
#include "engine/services/low_files.h"
#include "host/os/errors.h"
#include "host/os/kernel_objects.h"
#include "platform/char_services.h"

namespace vorn {

namespace {
constexpr size_t kHeldBytes = 65536;  // written out when this much is held
constexpr int kMaxBlanks = 256;       // SetColumn writes at most this many
constexpr DWORD kCopyPiece = 1024;
}  // namespace

CFilePrintDriver::~CFilePrintDriver() {
  // A device destroyed unclosed ends its file as Close(0) would, but a
  // destructor may not raise: a failure only leaves the ready flag clear.
  if (!IsOpen()) return;
  // The mark is added to the buffer directly, because PutCode goes through Write, which can raise.
  EndDoc();
  if (!isDevice_) pending_ += '\x1a';
  Flush();
  CloseHandle(file_);
}

// The cause is read from GetLastError here, so this must follow the failing call before another
// system call changes the code.
void CFilePrintDriver::RaiseFileError(unsigned flags) {
  // The file as this machine names it.
  RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), flags), name_);
}

// Share mode 0 keeps the file from being opened elsewhere while it is held. Read access is needed
// beside write access: OpenAppend reads the last byte and EndCopies reads the marked section back.
void CFilePrintDriver::OpenWith(DWORD disposition, unsigned errorFlags) {
  file_ = CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (!IsOpen()) RaiseFileError(errorFlags);
  ready_ = 1;
  writeFailed_ = false;
}

void CFilePrintDriver::Open() {
  Close(0);
  OpenWith(CREATE_ALWAYS, 0x1002);
}

void CFilePrintDriver::OpenAppend() {
  Close(0);
  // OPEN_EXISTING would fail on a missing file too, but this test gives that case its own error 7.
  if (GetFileAttributesW(name_.c_str()) == INVALID_FILE_ATTRIBUTES) RaiseErrorArg(7, name_);
  OpenWith(OPEN_EXISTING, 2);
  const DWORD size = SetFilePointer(file_, 0, nullptr, FILE_END);
  if (size == INVALID_SET_FILE_POINTER) RaiseErrorArg(6, name_);
  // An empty file has no last byte to step back to.
  if (size == 0) return;
  char last = 0;
  DWORD read = 0;
  // Reading the last byte moves the pointer to the end again. In a file of 10 bytes whose byte 9
  // is 26, the second step back makes the new output start at 9; with any other last byte it
  // starts at 10.
  if (SetFilePointer(file_, -1, nullptr, FILE_END) == INVALID_SET_FILE_POINTER ||
      !ReadFile(file_, &last, 1, &read, nullptr) || read != 1)
    RaiseErrorArg(6, name_);
  // A text file's end-of-file mark is overwritten by what is appended.
  if (last == 26 && SetFilePointer(file_, -1, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) RaiseErrorArg(6, name_);
}

void CFilePrintDriver::Close(int quiet) {
  if (!IsOpen()) return;
  EndDoc();
  // A quiet close leaves the mark out, and so does a close after a failed write. This must come
  // before Flush, as the mark goes through the buffer too.
  if (!isDevice_ && quiet == 0 && !writeFailed_) PutCode(26);
  // What the device held is on disk before the close counts as done: a
  // loud close raises the failure, a quiet one only clears the ready flag.
  const bool written = Flush();
  // The code is saved because CloseHandle may change it; it is put back below before the error is
  // raised.
  const DWORD failure = GetLastError();
  const bool closed = CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  ready_ = written && closed ? 1 : 0;
  // A write that failed was said when it failed: the close says it again
  // for nothing (the file is closed all the same).
  if (!written && quiet == 0 && !writeFailed_) {
    SetLastError(failure);
    RaiseFileError(2);
  }
}

char16_t* CFilePrintDriver::GetDeviceText(char16_t* buffer, int size) {
  return CopyToDeviceBuffer(u"FILE " + name_, buffer, size);
}

int CFilePrintDriver::StartDoc(const char16_t* title) {
  if (!CellPrintDriver::StartDoc(title)) return 0;
  ready_ = 1;
  return 1;
}

void CFilePrintDriver::EndDoc() {
  if (IsOpen()) documentStarted_ = false;
}

// The buffer is emptied even when the write fails, so the same bytes are not tried again. A write
// that takes fewer bytes than given counts as failed.
bool CFilePrintDriver::Flush() {
  if (pending_.empty() || !IsOpen()) return true;
  DWORD written = 0;
  const bool ok = WriteFile(file_, pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr) &&
                  written == pending_.size();
  pending_.clear();
  return ok;
}

void CFilePrintDriver::Write(std::string_view bytes) {
  // After a failed write (a full disk) the output stops: its error was
  // raised once.
  if (writeFailed_) return;
  pending_.append(bytes);
  if (pending_.size() >= kHeldBytes && !Flush()) {
    // Set before raising, so that later output is dropped and the close does not report the same
    // failure again.
    writeFailed_ = true;
    RaiseFileError(2);
  }
}

void CFilePrintDriver::WriteCharacters(std::u16string_view text) {
  std::string bytes;
  LocaleWideToNarrowChecked(bytes, text);
  Write(bytes);
  column_ += static_cast<double>(text.size());
}

int CFilePrintDriver::PutChar(char16_t c, uint32_t, const OutputAttributes&) {
  if (!IsOpen()) return 0;
  BeginPage();
  WriteCharacters(std::u16string_view(&c, 1));
  return 1;
}

int CFilePrintDriver::PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes*) {
  if (!IsOpen()) return 0;
  BeginPage();
  const std::u16string_view all(text, count > 0 ? static_cast<size_t>(count) : 0);
  if (!(flags & kOutputExpandTabs)) {
    WriteCharacters(all);
    return 1;
  }
  size_t start = 0;
  // For "a", a tab and "b" this writes "a", lets SetColumn fill up to the next stop with blanks,
  // and leaves "b" to the write after the loop. Without the flag a tab goes out as a character and
  // counts as one column.
  for (size_t tab; (tab = all.find(u'\t', start)) != std::u16string_view::npos; start = tab + 1) {
    WriteCharacters(all.substr(start, tab - start));
    SetColumn(NextTabStop(column_));
  }
  WriteCharacters(all.substr(start));
  return 1;
}

int CFilePrintDriver::WriteRaw(const char* bytes, int count) {
  if (!IsOpen()) return 0;
  Write(std::string_view(bytes, count > 0 ? static_cast<size_t>(count) : 0));
  return 1;
}

// Unlike WriteControl, this and WriteRaw neither begin a page nor move the counted position.
int CFilePrintDriver::PutCode(int code) {
  if (!IsOpen()) return 0;
  Write(std::string(1, static_cast<char>(code)));
  return 1;
}

// The callers change row and column only after this succeeds, so a raised write error leaves the
// counted position as it was.
bool CFilePrintDriver::WriteControl(std::string_view bytes) {
  if (!IsOpen()) return false;
  BeginPage();
  Write(bytes);
  return true;
}

int CFilePrintDriver::CarriageReturn() {
  if (!WriteControl("\r")) return 0;
  column_ = 0;
  return 1;
}

int CFilePrintDriver::NewLine() {
  if (!WriteControl("\r\n")) return 0;
  column_ = 0;
  row_ += 1;
  return 1;
}

int CFilePrintDriver::LineFeed() {
  if (!WriteControl("\n")) return 0;
  row_ += 1;
  return 1;
}

int CFilePrintDriver::EjectPage() {
  if (!WriteControl("\f")) return 0;
  row_ = column_ = 0;
  return 1;
}

int CFilePrintDriver::SetColumn(double column) {
  if (!IsOpen()) return 0;
  BeginPage();
  // Going back means starting the line again: from column 20 to 5, the carriage return sets
  // column_ to 0 and the next step writes 5 blanks.
  if (column < column_) CarriageReturn();
  if (column > column_) {
    const int blanks = std::min(static_cast<int>(column - column_), kMaxBlanks);
    Write(std::string(static_cast<size_t>(blanks), ' '));
  }
  column_ = column;
  return 1;
}

int CFilePrintDriver::SayAt(double row, double column, const char16_t* text, int count) {
  if (!IsOpen() || !BeginPage()) return 0;
  return CellPrintDriver::SayAt(row, column, text, count);
}

int CFilePrintDriver::SetDeviceName(const char16_t* name) {
  // Both states are noted before Close, which clears them. Close must also come before the new
  // name, since it uses the old name for its error and the old isDevice_ to decide on the mark. A
  // device that was open is opened again under the new name, which empties a file that exists.
  const bool wasStarted = documentStarted_;
  const bool wasOpen = IsOpen();
  Close(0);
  if (!name) return 1;
  name_.assign(std::u16string_view(name).substr(0, kMaxName));
  isDevice_ = IsOutputDeviceName(name_);
  if (wasOpen) {
    Open();
    if (wasStarted) StartDoc(u"");
  }
  return 1;
}

void CFilePrintDriver::BeginCopies() {
  copyMark_ = 0;
  // Held bytes are written first, or the file pointer would lie before the true start of the
  // section.
  if (!IsOpen() || !Flush()) return;
  const DWORD position = SetFilePointer(file_, 0, nullptr, FILE_CURRENT);
  if (position != INVALID_SET_FILE_POINTER) copyMark_ = position;
}

// The count is of further copies: with 2, the section stands in the file three times.
int CFilePrintDriver::EndCopies(int count) {
  if (!IsOpen()) return 0;
  if (!Flush()) RaiseFileError(2);
  const DWORD end = SetFilePointer(file_, 0, nullptr, FILE_END);
  if (end == INVALID_SET_FILE_POINTER) RaiseFileError(2);
  // With the mark at 100 and the end at 2600, the length is 2500, copied in pieces of 1024, 1024
  // and 452 bytes; one copy ends at 5100. Copies are written from the old end on, so the section
  // being read is not overwritten.
  const DWORD length = end > copyMark_ ? end - copyMark_ : 0;
  DWORD target = end;
  char piece[kCopyPiece];
  for (int copy = 0; copy < count; ++copy) {
    for (DWORD done = 0; done < length;) {
      const DWORD want = std::min(kCopyPiece, length - done);
      DWORD read = 0, written = 0;
      // Reading and writing share one file pointer, so it is set anew before each.
      if (SetFilePointer(file_, static_cast<LONG>(copyMark_ + done), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
          !ReadFile(file_, piece, want, &read, nullptr) || read != want ||
          SetFilePointer(file_, static_cast<LONG>(target), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
          !WriteFile(file_, piece, want, &written, nullptr) || written != want)
        RaiseFileError(2);
      done += want;
      target += want;
    }
  }
  if (SetFilePointer(file_, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) RaiseFileError(2);
  return 1;
}

void CFilePrintDriver::CancelCopies() {
  if (!IsOpen()) return;
  // What is held belongs after the mark and is dropped with the section.
  pending_.clear();
  SetFilePointer(file_, static_cast<LONG>(copyMark_), nullptr, FILE_BEGIN);
}

}  // namespace vorn
