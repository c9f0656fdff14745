/*
 * Writes printer output as a byte stream to a named file or to a spool file created on demand. The
 * output methods keep the row and column counts and hand their bytes to Put, which collects them
 * in recorded_ during a job of copies and otherwise in pending_. Flush moves pending_ to the file
 * when enough is held, at EndDoc, at Close and on destruction. The file handle stays open until
 * the destructor.
 */
#include "report/output/printer_file_driver.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "engine/interp/errors.h"
#include "engine/interp/output_files.h"
#include "engine/interp/sysvars.h"
#include "engine/services/low_files.h"
#include "engine/services/output.h"
#include "engine/services/print_drivers.h"
#include "host/os/errors.h"
#include "host/os/kernel_objects.h"

namespace vorn {

namespace {
constexpr size_t kHeldBytes = 65536;  // written out when this much is held

// A new spool file in the folder, made with exclusive create; its Windows
// name for the file calls.
std::u16string MakeSpoolFile() {
  // mkstemps replaces the X's in place, hence the modifiable string, and its 4 is the length of
  // the ".prn" suffix. The descriptor is closed at once because Flush reopens the file by name; an
  // empty result means that no file could be made.
  std::string pattern = SpoolFolderPath();
  if (!pattern.empty() && pattern.back() != '/') pattern += '/';
  pattern += "vornprintXXXXXX.prn";
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return FromUtf8(pattern);
}
}  // namespace

CPrinterFilePrintDriver::CPrinterFilePrintDriver(std::u16string name, bool toFile)
    : name_(std::move(name)), toFile_(toFile) {}

CPrinterFilePrintDriver::~CPrinterFilePrintDriver() {
  // A printer closed inside a job of copies prints what it holds once; a
  // destructor may not raise, so a failure only goes unreported.
  if (recording_) {
    // The recording goes straight into pending_ because Put may raise an error.
    recording_ = false;
    pending_ += recorded_;
  }
  Flush();
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void CPrinterFilePrintDriver::Open() {
  if (!toFile_) return;  // the spool file is made on the first write
  file_ = CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (file_ == INVALID_HANDLE_VALUE)
    RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), 0x1002), name_);
}

void CPrinterFilePrintDriver::Close(int quiet) {
  // Does nothing unless copies are being recorded; then the recording is written once.
  EndCopies(1);
  const bool written = Flush();
  ready_ = written ? 1 : 0;
  if (!written && quiet == 0)
    RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfWindowsError(failure_), 2), name_);
}

void CPrinterFilePrintDriver::EndDoc() {
  // The flush comes last so that any bytes put while the base class ends the document go out too.
  CellPrintDriver::EndDoc();
  if (!Flush()) RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfWindowsError(failure_), 2), name_);
}

bool CPrinterFilePrintDriver::Flush() {
  if (pending_.empty()) return true;
  if (file_ == INVALID_HANDLE_VALUE && !toFile_) {
    const std::u16string spool = MakeSpoolFile();
    if (!spool.empty())
      file_ = CreateFileW(spool.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // From here on toFile_ no longer tells how the driver was made; it only keeps this block from
    // running again.
    toFile_ = true;  // one attempt: a spool file that cannot be made takes nothing
  }
  // Without a file the bytes are dropped and this counts as success, so callers raise no error.
  if (file_ == INVALID_HANDLE_VALUE) {
    pending_.clear();
    return true;
  }
  DWORD written = 0;
  const bool ok = WriteFile(file_, pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr) &&
                  written == pending_.size();
  if (!ok) failure_ = GetLastError();
  // Cleared after a failure too: the bytes are not tried again, and the next Flush finds nothing
  // held and answers true.
  pending_.clear();
  return ok;
}

void CPrinterFilePrintDriver::Put(std::string_view bytes) {
  if (recording_) {
    recorded_.append(bytes);
    return;
  }
  pending_.append(bytes);
  // The check follows the append, so 65530 held bytes plus 10 new ones go out together as 65540. A
  // recording has no such limit and grows until the copies end.
  if (pending_.size() >= kHeldBytes && !Flush())
    RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfWindowsError(failure_), 2), name_);
}

int CPrinterFilePrintDriver::PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) {
  return PutText(&c, 1, flags, &attributes);
}

int CPrinterFilePrintDriver::PutText(const char16_t* text, int count, uint32_t, const OutputAttributes*) {
  BeginPage();
  if (count <= 0) return 1;
  std::string bytes;
  // With an offset of 5, "abc" at column 0 writes five blanks and the text, yet the column becomes
  // 3. The column counts UTF-16 units, not the UTF-8 bytes written.
  if (column_ == 0) bytes.append(static_cast<size_t>(std::max(OutputLeftOffset(), 0)), ' ');
  bytes += ToUtf8(std::u16string_view(text, static_cast<size_t>(count)));
  Put(bytes);
  column_ += count;
  return 1;
}

int CPrinterFilePrintDriver::WriteRaw(const char* bytes, int count) {
  BeginPage();
  // Bytes below 32 do not move the column, so "A\tB" adds 2. The cast keeps bytes from 128 up from
  // counting as negative where char is signed.
  for (int i = 0; i < count; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 32) column_ += 1;
  Put(std::string_view(bytes, count > 0 ? static_cast<size_t>(count) : 0));
  return 1;
}

int CPrinterFilePrintDriver::PutCode(int code) {
  Put(std::string(1, static_cast<char>(code)));
  return 1;
}

// Only the count goes back; no byte is written.
int CPrinterFilePrintDriver::CarriageReturn() {
  column_ = 0;
  return 1;
}

int CPrinterFilePrintDriver::NewLine() {
  BeginPage();
  Put("\n");
  row_ += 1;
  column_ = 0;
  return 1;
}

int CPrinterFilePrintDriver::EjectPage() {
  BeginPage();
  Put("\f");
  row_ = column_ = 0;
  return 1;
}

int CPrinterFilePrintDriver::SetColumn(double column) {
  BeginPage();
  if (column > column_) {
    // The distance is cut to whole blanks: from 3 to 10.7 writes 7 and leaves the column at 10.
    // From column 0, PutText adds the left offset as well.
    const int blanks = static_cast<int>(column - column_);
    std::u16string pad(static_cast<size_t>(blanks), u' ');
    return PutText(pad.data(), blanks, 0, nullptr);
  }
  column_ = column < 0 ? 0 : column;
  return 1;
}

void CPrinterFilePrintDriver::BeginCopies() {
  recording_ = true;
  recorded_.clear();
}

int CPrinterFilePrintDriver::EndCopies(int count) {
  if (!recording_) return 1;
  // Must be cleared before the loop, or Put would append the recording to itself instead of to
  // pending_. A count of 3 writes it three times, 0 drops it, and the row and column are not
  // changed.
  recording_ = false;
  for (int i = 0; i < count; ++i) Put(recorded_);
  recorded_.clear();
  return 1;
}

// Bytes held before BeginCopies stay in pending_, and the row and column keep what the dropped
// output added.
void CPrinterFilePrintDriver::CancelCopies() {
  recording_ = false;
  recorded_.clear();
}

}  // namespace vorn
