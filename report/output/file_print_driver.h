// The file device: writes a text file (or a device name such as a port) in
// the language driver's character set, with carriage return and line feed,
// and ends a file that is not a device with the end-of-file mark 26. The
// column counts the characters given, not the bytes written. Between
// BeginCopies and EndCopies the output is marked and then repeated.
#pragma once
#include <string>

#include "host/os/files.h"
#include "report/output/cell_print_driver.h"

namespace vorn {

class CFilePrintDriver final : public CellPrintDriver {
 public:
  static constexpr size_t kMaxName = 259;
  ~CFilePrintDriver() override;
  void Open() override;
  // Opens an existing file and continues at its end (over its mark 26).
  virtual void OpenAppend();
  void Close(int quiet) override;
  int GetKind() override { return kDeviceKindFile; }
  int IsReady() override { return ready_; }
  char16_t* GetName(char16_t* buffer, int size) override { return CopyToDeviceBuffer(name_, buffer, size); }
  char16_t* GetDeviceText(char16_t* buffer, int size) override;
  int StartDoc(const char16_t* title) override;
  void EndDoc() override;
  int PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) override;
  int PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) override;
  int WriteRaw(const char* bytes, int count) override;
  int PutCode(int code) override;
  int CarriageReturn() override;
  int NewLine() override;
  int LineFeed() override;
  int EjectPage() override;
  int SetColumn(double column) override;
  int SayAt(double row, double column, const char16_t* text, int count) override;
  int SetDeviceName(const char16_t* name) override;
  void BeginCopies() override;
  int EndCopies(int count) override;
  void CancelCopies() override;

 private:
  int RowStep() override { return NewLine(); }
  bool CanStartDoc() override { return IsOpen(); }
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  // Opens the file with a disposition; the error mapping's flags on failure.
  void OpenWith(DWORD disposition, unsigned errorFlags);
  void Write(std::string_view bytes);
  // A control code at the page's position; false when no file is open.
  bool WriteControl(std::string_view bytes);
  void WriteCharacters(std::u16string_view text);
  // Writes what is held; false when the file refused it.
  bool Flush();
  // Raises the file error of the last failure with the name.
  void RaiseFileError(unsigned flags);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::u16string name_;
  int ready_ = 1;
  bool isDevice_ = false;
  uint32_t copyMark_ = 0;
  std::string pending_;  // bytes not yet written
  bool writeFailed_ = false;  // a write failed and was raised: the rest is dropped
};

}  // namespace vorn
