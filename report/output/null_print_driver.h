// The null device: discards its output but counts rows and columns, so that
// page counting goes on where nothing is to be printed (the pages of a print
// job outside its page range).
#pragma once
#include "report/output/cell_print_driver.h"

namespace vorn {

class CNullPrintDriver final : public CellPrintDriver {
 public:
  void Open() override {}
  void Close(int) override {
    if (documentStarted_) EndDoc();
  }
  int GetKind() override { return kDeviceNull; }
  int IsReady() override { return 1; }
  char16_t* GetName(char16_t* buffer, int size) override { return CopyToDeviceBuffer(u"NULL", buffer, size); }
  char16_t* GetDeviceText(char16_t* buffer, int size) override { return CopyToDeviceBuffer(u"NULL", buffer, size); }
  int PutChar(char16_t, uint32_t, const OutputAttributes&) override {
    BeginPage();
    column_ += 1;
    return 1;
  }
  int PutText(const char16_t*, int count, uint32_t, const OutputAttributes*) override {
    BeginPage();
    column_ += count;
    return 1;
  }
  int WriteRaw(const char*, int) override { return BeginPage(); }
  int PutCode(int) override { return BeginPage(); }
  int CarriageReturn() override {
    column_ = 0;
    return 1;
  }
  int NewLine() override {
    column_ = 0;
    row_ += 1;
    return 1;
  }
  int LineFeed() override {
    row_ += 1;
    return 1;
  }
  int EjectPage() override {
    row_ = column_ = 0;
    return 1;
  }
  int SetColumn(double column) override {
    column_ = column;
    return 1;
  }
  int SetDeviceName(const char16_t*) override { return 1; }
  void BeginCopies() override {}
  int EndCopies(int) override { return 1; }
  void CancelCopies() override {}

 private:
  int RowStep() override { return LineFeed(); }
};

}  // namespace vorn
