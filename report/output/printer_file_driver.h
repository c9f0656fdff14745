// The printer device until the printing layer has its own: it answers the
// printer's kind and writes its text as UTF-8 with line feeds into the file
// it was made on or, without one, into a spool file of the default printer
// made on the first write. Each line starts at the printer's left offset
// (SET MARGIN, _PLOFFSET), which the column does not count. No closing mark.
// Between BeginCopies and EndCopies the output is held and then written once
// per copy; CancelCopies drops it.
#pragma once
#include <string>

#include "host/os/files.h"
#include "report/output/cell_print_driver.h"

namespace vorn {

class CPrinterFilePrintDriver final : public CellPrintDriver {
 public:
  // name: the printer's name (or the file's); file: the file to write, none
  // for the spool file.
  CPrinterFilePrintDriver(std::u16string name, bool toFile);
  ~CPrinterFilePrintDriver() override;
  void Open() override;
  void Close(int quiet) override;
  int GetKind() override { return kDeviceKindPrinter; }
  int IsReady() override { return ready_; }
  char16_t* GetName(char16_t* buffer, int size) override { return CopyToDeviceBuffer(name_, buffer, size); }
  char16_t* GetDeviceText(char16_t* buffer, int size) override { return CopyToDeviceBuffer(name_, buffer, size); }
  // Writes out what the device holds; a failure raises the file error.
  void EndDoc() override;
  int PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) override;
  int PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) override;
  int WriteRaw(const char* bytes, int count) override;
  int PutCode(int code) override;
  int CarriageReturn() override;
  int NewLine() override;
  int LineFeed() override { return NewLine(); }
  int EjectPage() override;
  // Forward with blanks; backward only moves the count (a stream cannot go
  // back on its line).
  int SetColumn(double column) override;
  int SetDeviceName(const char16_t*) override { return 1; }
  void BeginCopies() override;
  int EndCopies(int count) override;
  void CancelCopies() override;

 private:
  int RowStep() override { return NewLine(); }
  void Put(std::string_view bytes);
  // Writes what is held; false when the file refused it.
  bool Flush();

  std::u16string name_;
  bool toFile_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  int ready_ = 1;
  uint32_t failure_ = 0;
  bool recording_ = false;
  std::string recorded_;  // the output of a job of copies
  std::string pending_;   // bytes not yet written
};

}  // namespace vorn
