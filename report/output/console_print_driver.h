// The screen device: writes to the current output window, which it looks up
// on every call; without one every operation succeeds and goes nowhere (row
// and column 0).
#pragma once
#include "engine/services/print_device.h"

namespace vorn {

class CConsolePrintDriver final : public IPrintDriver {
 public:
  void Open() override {}
  void Close(int) override {}
  int GetKind() override { return kDeviceKindConsole; }
  int IsReady() override { return 1; }
  char16_t* GetName(char16_t* buffer, int size) override;
  char16_t* GetDeviceText(char16_t* buffer, int size) override;
  int StartDoc(const char16_t*) override { return 1; }
  void EndDoc() override {}
  void AbortDoc() override {}
  int PutChar(char16_t c, uint32_t flags, const OutputAttributes& attributes) override;
  int PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) override;
  int PutItem(OutputItem& item) override;
  int WriteRaw(const char*, int) override { return 1; }
  int PutCode(int) override { return 1; }
  int CarriageReturn() override;
  int NewLine() override;
  int LineFeed() override;
  int EjectPage() override { return 1; }
  int SetColumn(double column) override;
  int SetRow(double row) override;
  int SayAt(double row, double column, const char16_t* text, int count) override;
  int SetDeviceName(const char16_t*) override { return 1; }
  int SetPrinter(const char16_t*, const char16_t*) override { return 1; }
  void BeginCopies() override {}
  int EndCopies(int) override { return 1; }
  void CancelCopies() override {}
  double GetRow() override;
  void SetRowCounter(double) override {}
  double GetColumn() override;
  double GetLineHeight() override { return 1.0; }
  void SetPageLength(double) override {}
  // The screen's own page start: nothing to do.
  virtual int BeginPage() { return 1; }
};

}  // namespace vorn
