// What the file and the null device share: row and column counted in
// character cells, the document-started and page-pending flags, BeginPage,
// SetRow by repeated line steps, and the operations that only count.
#pragma once
#include "engine/services/print_device.h"

namespace vorn {

class CellPrintDriver : public IPrintDriver {
 public:
  int StartDoc(const char16_t* title) override;
  void EndDoc() override { documentStarted_ = false; }
  void AbortDoc() override { Close(1); }
  int PutItem(OutputItem& item) override;
  int SetRow(double row) override;
  int SayAt(double row, double column, const char16_t* text, int count) override;
  int SetPrinter(const char16_t*, const char16_t*) override { return 1; }
  double GetRow() override { return row_; }
  void SetRowCounter(double row) override { row_ = row; }
  double GetColumn() override { return column_; }
  double GetLineHeight() override { return 1.0; }
  void SetPageLength(double) override {}
  // Starts a document when none is, and a pending page (row and column 0).
  virtual int BeginPage();

 protected:
  // The step SetRow repeats (the file device a new line, the null device a
  // line feed).
  virtual int RowStep() = 0;
  // Whether output can go anywhere (a file device without a file cannot).
  virtual bool CanStartDoc() { return true; }
  bool documentStarted_ = false;
  bool pagePending_ = true;
  double row_ = 0, column_ = 0;
};

}  // namespace vorn
