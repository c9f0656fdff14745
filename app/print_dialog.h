// CTzwPrintDialog: the print dialog every print command of the environment
// asks through. It holds the host's print dialog record and runs it over
// the application's printer: the dialog starts on the printer, settings and
// copies that printer holds (a choice of CHOOSEPRINTER() or of the last
// print dialog), and what the user picks becomes that printer's (printer
// source 2, as a choice in its setup dialog). Without flags of their own the
// callers' flags stand; setup-only shows the printer setup.
#pragma once
#include "host/os/printing.h"
#include "host/os/user_types.h"

namespace vorn {

class CTzwPrintDialog {
 public:
  CTzwPrintDialog(bool setupOnly, DWORD flags, HWND parent);
  CTzwPrintDialog(const CTzwPrintDialog&) = delete;
  CTzwPrintDialog& operator=(const CTzwPrintDialog&) = delete;
  ~CTzwPrintDialog();

  // Shows the dialog (the printer setup when setup-only or `setup`); true
  // on OK, the record then holding the chosen printer's blocks and, with
  // PD_RETURNDC, its context.
  bool DoModal(bool setup = false);

  PRINTDLGW record{};
};

}  // namespace vorn
