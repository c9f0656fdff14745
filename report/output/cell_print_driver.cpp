/*
 * Starts documents and pages on demand, so a caller may place items or text without opening a
 * document first; row and column go back to zero when a pending page begins.
 */
#include "report/output/cell_print_driver.h"

#include "report/printing/item_layout.h"

namespace vorn {

int CellPrintDriver::StartDoc(const char16_t*) {
  if (documentStarted_ || !CanStartDoc()) return 0;
  pagePending_ = true;
  row_ = column_ = 0;
  documentStarted_ = true;
  return 1;
}

int CellPrintDriver::BeginPage() {
  if (!documentStarted_) {
    StartDoc(u"");
    pagePending_ = true;
  }
  if (pagePending_) {
    pagePending_ = false;
    row_ = column_ = 0;
  }
  return 1;
}

int CellPrintDriver::PutItem(OutputItem& item) {
  BeginPage();
  return LayOutItem(*this, item);
}

int CellPrintDriver::SetRow(double row) {
  BeginPage();
  // Without an eject, a target above the current row moves nothing, and the call still returns 1.
  if (row < row_ && EjectOnReposition()) EjectPage();
  while (row_ < row)
    if (!RowStep()) return 0;
  return 1;
}

int CellPrintDriver::SayAt(double row, double column, const char16_t* text, int count) {
  SetRow(row);
  SetColumn(column);
  return PutText(text, count, 0, nullptr);
}

}  // namespace vorn
