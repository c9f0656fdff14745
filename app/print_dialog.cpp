#include "app/print_dialog.h"

#include "engine/objects/printer_object.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"

namespace vorn {

CTzwPrintDialog::CTzwPrintDialog(bool setupOnly, DWORD flags, HWND parent) {
  record.lStructSize = sizeof record;
  record.Flags = flags | (setupOnly ? PD_PRINTSETUP : 0);
  record.hwndOwner = parent;
  record.nMinPage = 1;
  record.nMaxPage = 0xFFFF;
  record.nFromPage = 1;
  record.nToPage = 0xFFFF;
  record.nCopies = 1;
}

CTzwPrintDialog::~CTzwPrintDialog() {
  if (record.hDC) DeleteDC(record.hDC);
  if (record.hDevMode) GlobalFree(record.hDevMode);
  if (record.hDevNames) GlobalFree(record.hDevNames);
}

bool CTzwPrintDialog::DoModal(bool setup) {
  if (setup) record.Flags |= PD_PRINTSETUP;
  // The blocks are the application printer's while the dialog runs: it
  // takes them back, the dialog keeps only the context it made.
  return CPellanPrinter::System().RunPrintDialog(&record) != 0;
}

}  // namespace vorn
