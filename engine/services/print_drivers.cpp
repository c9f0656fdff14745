#include "engine/services/print_drivers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/output_files.h"
#include "engine/interp/sysvars.h"
#include "engine/services/low_files.h"
#include "engine/services/output.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

// Output into a host file: opened at creation, or (spooled) on the first
// write. A named file is held exclusively while the device writes it, so
// that no other command opens, overwrites or erases it meanwhile.
class FileSink {
 public:
  bool Open(const std::string& path, bool append) {
    const std::u16string name = FromUtf8(path);
    handle_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    if (append) {
      // A text file's end-of-file mark is overwritten by what is appended.
      const DWORD size = SetFilePointer(handle_, 0, nullptr, FILE_END);
      if (size != INVALID_SET_FILE_POINTER && size > 0) {
        SetFilePointer(handle_, -1, nullptr, FILE_END);
        char last = 0;
        DWORD read = 0;
        const bool marked = ReadFile(handle_, &last, 1, &read, nullptr) && read == 1 && last == 26;
        SetFilePointer(handle_, marked ? -1 : 0, nullptr, FILE_END);
      }
    }
    return true;
  }
  // A new spool file in the folder, made with exclusive create.
  bool OpenSpool(const std::string& folder) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += "vornprintXXXXXX.prn";
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    file_ = fdopen(fd, "wb");
    if (!file_) ::close(fd);
    return file_ != nullptr;
  }
  bool IsOpen() const { return file_ != nullptr || handle_ != INVALID_HANDLE_VALUE; }
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;
    if (file_) std::fwrite(bytes.data(), 1, bytes.size(), file_);
    if (handle_ == INVALID_HANDLE_VALUE) return;
    pending_.append(bytes);
    if (pending_.size() >= 65536) Flush();
  }
  // False when the pending bytes could not all be written.
  bool Flush() {
    bool ok = true;
    if (file_) ok = std::fflush(file_) == 0;
    if (handle_ != INVALID_HANDLE_VALUE && !pending_.empty()) {
      DWORD written = 0;
      ok = WriteFile(handle_, pending_.data(), static_cast<DWORD>(pending_.size()), &written, nullptr) &&
           written == pending_.size() && ok;
      if (!ok) failure_ = GetLastError();
      pending_.clear();
    }
    return ok;
  }
  uint32_t failure() const { return failure_; }
  ~FileSink() {
    Flush();
    if (file_) std::fclose(file_);
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }

 private:
  std::FILE* file_ = nullptr;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string pending_;
  uint32_t failure_ = 0;
};

std::string& SpoolFolder() {
  static std::string folder;
  return folder;
}

std::string SpoolFolderPath() {
  if (!SpoolFolder().empty()) return SpoolFolder();
  std::string folder = ResolveWindowsPathForCreate(TemporaryFolderName());
  return folder.empty() ? std::string("/tmp") : folder;
}

class FileDriver final : public StandInPrintDriver {
 public:
  FileDriver(int kind, std::u16string name) : kind_(kind), name_(std::move(name)) {
    // A file device on a device name (a port) ends without a mark.
    if (kind_ == kPrintDriverFile) marksEnd_ = !IsOutputDeviceName(name_);
  }
  int Kind() const override { return kind_; }
  std::u16string Name() const override { return name_; }
  // A printer closed inside a job of copies prints what it holds once.
  ~FileDriver() override { EndCopies(1); }
  void Finish() override {
    if (!sink_.IsOpen()) return;
    if (marksEnd_) {
      marksEnd_ = false;
      Put("\x1a");
    }
    // What the device held is on disk before the close counts as done.
    if (!sink_.Flush()) RaiseErrorArg(FileErrorToRuntimeError(FileCauseOfWindowsError(sink_.failure()), 2), name_);
  }
  // A printer holds the output of a job of copies and prints it as many
  // times as there are copies at its end; a job cut short prints nothing.
  void BeginCopies() override {
    if (kind_ != kPrintDriverPrinter) return;
    recording_ = true;
    recorded_.clear();
  }
  void EndCopies(int count) override {
    if (!recording_) return;
    recording_ = false;
    for (int i = 0; i < count; ++i) Put(recorded_);
    recorded_.clear();
  }
  void JobCutShort() override {
    recording_ = false;
    recorded_.clear();
  }
  FileSink sink_;
  bool spooled_ = false;  // the spool file is made on the first write

 protected:
  void Put(std::string_view bytes) override {
    if (recording_) {
      recorded_.append(bytes);
      return;
    }
    if (spooled_ && !sink_.IsOpen()) {
      spooled_ = false;
      if (!sink_.OpenSpool(SpoolFolderPath())) return;
    }
    sink_.Put(bytes);
  }

 private:
  int kind_;
  std::u16string name_;
  bool marksEnd_ = false;  // Finish writes the end-of-file mark (26)
  bool recording_ = false;
  std::string recorded_;
};

class NullDriver final : public StandInPrintDriver {
 public:
  int Kind() const override { return kPrintDriverNull; }
  std::u16string Name() const override { return u"NUL"; }

 protected:
  void Put(std::string_view) override {}
};

}  // namespace

// The printer's file ends its lines as this machine's text does; text files
// (the alternate file, TO FILE listings) are in the language driver's
// character set with carriage return and line feed.
constexpr const char* kLineEnd = "\n";

const char* StandInPrintDriver::LineEnd() const { return Kind() == kPrintDriverFile ? "\r\n" : kLineEnd; }

std::string StandInPrintDriver::Encode(std::u16string_view text) const {
  if (Kind() != kPrintDriverFile) return ToUtf8(text);
  std::string bytes;
  LocaleWideToNarrowChecked(bytes, text);
  return bytes;
}

void StandInPrintDriver::WriteText(std::u16string_view text) {
  std::string bytes;
  size_t start = 0;
  // A printer starts each line at its left offset (SET MARGIN, _PLOFFSET);
  // the column it reports does not count the offset.
  const int offset = Kind() == kPrintDriverPrinter ? OutputLeftOffset() : 0;
  auto flushPart = [&](size_t end) {
    if (end > start) {
      if (column_ == 0 && offset > 0) bytes.append(static_cast<size_t>(offset), ' ');
      bytes += Encode(text.substr(start, end - start));
      column_ += static_cast<int>(end - start);
    }
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || text[i] == u'\r') {
      flushPart(i);
      start = i + 1;
      if (text[i] == u'\n') {
        bytes += LineEnd();
        ++row_;
        column_ = 0;
      }
    }
  }
  flushPart(text.size());
  Put(bytes);
}

void StandInPrintDriver::WriteRaw(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c >= 32) ++column_;
  }
  Put(bytes);
}

void StandInPrintDriver::LineFeed() {
  Put(LineEnd());
  ++row_;
  column_ = 0;
}

void StandInPrintDriver::FormFeed() {
  Put("\f");
  row_ = 0;
  column_ = 0;
}

PrintDriverRef CreateFileDriver(std::u16string_view name, const std::string& hostPath, bool append) {
  auto driver = std::make_shared<FileDriver>(kPrintDriverFile, std::u16string(name));
  if (!driver->sink_.Open(hostPath, append)) return nullptr;
  return driver;
}

PrintDriverRef CreatePrinterDriver(const std::u16string* deviceText, bool isFile, const std::string& hostPath) {
  if (deviceText && !isFile && EqualsNoCase(*deviceText, u"NUL")) return CreateNullDriver();
  if (isFile && deviceText) {
    auto driver = std::make_shared<FileDriver>(kPrintDriverPrinter, *deviceText);
    if (!driver->sink_.Open(hostPath, false)) return nullptr;
    return driver;
  }
  auto driver = std::make_shared<FileDriver>(kPrintDriverPrinter, deviceText ? *deviceText : DefaultPrinter().name);
  driver->spooled_ = true;
  return driver;
}

PrintDriverRef CreateNullDriver() { return std::make_shared<NullDriver>(); }

void ClosePrintDriver(PrintDriverRef& variable) {
  if (!variable) return;
  PrintDriverRef held = std::move(variable);
  variable.reset();
  held->Finish();
}

void ClosePrintDriverQuietly(PrintDriverRef& variable) { variable.reset(); }

const RegisteredPrinter& DefaultPrinter() {
  static const RegisteredPrinter printer{u"PDF", u"PDFDRV", u"FILE:"};
  return printer;
}

bool IsPrinterPort(std::u16string_view name) {
  const std::u16string_view port = DefaultPrinter().port;
  return EqualsNoCase(name, port) || EqualsNoCase(name, port.substr(0, port.size() - 1));
}

bool PrinterForPort(std::u16string_view port, RegisteredPrinter* printer) {
  if (!IsPrinterPort(port)) return false;
  if (printer) *printer = DefaultPrinter();
  return true;
}

bool FindPrinterByDriver(std::u16string_view driver, RegisteredPrinter* printer) {
  const RegisteredPrinter& p = DefaultPrinter();
  if (!EqualsNoCase(driver, p.driver) && !EqualsNoCase(driver, p.name)) return false;
  if (printer) *printer = p;
  return true;
}

void SetSpoolFolder(const std::string& hostFolder) { SpoolFolder() = hostFolder; }

}  // namespace vorn
