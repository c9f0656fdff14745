#include "app/print_dialog.h"

#include "engine/objects/printer_object.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/window_tree.h"

namespace vorn {

void CTzwPrintDialog::UseOwnTemplates(PRINTDLGW& r) {
  r.Flags |= PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE;
  r.hInstance = CurrentResourceHandle();
  r.lpPrintTemplateName = MAKEINTRESOURCEW(kPrintTemplate);
  r.lpSetupTemplateName = MAKEINTRESOURCEW(kPrintSetupTemplate);
}

CTzwPrintDialog::CTzwPrintDialog(bool setupOnly, DWORD flags, CWnd* parent, const std::u16string* caption)
    : CPrintDialog(setupOnly, flags, parent), record(Record()), ownsRecord_(true) {
  if (caption) caption_ = *caption;
  UseOwnTemplates(record);
  record.Flags &= ~PD_HIDEPRINTTOFILE;  // offered unless the caller hides it afterwards
}

CTzwPrintDialog::CTzwPrintDialog(PRINTDLGW& shared, const std::u16string* caption)
    : CPrintDialog(shared), record(Record()), ownsRecord_(false) {
  if (caption) caption_ = *caption;
}

CTzwPrintDialog::~CTzwPrintDialog() {
  if (!ownsRecord_) return;
  if (record.hDC) DeleteDC(record.hDC);
  if (record.hDevMode) GlobalFree(record.hDevMode);
  if (record.hDevNames) GlobalFree(record.hDevNames);
}

bool CTzwPrintDialog::OnInitDialog() {
  if (caption_) SetWindowText(*caption_);
  const bool result = CPrintDialog::OnInitDialog();
  // A built application without a help file offers no Help here.
  if (RuntimeOffersNoHelp())
    if (HWND help = ::vorn::GetDlgItem(hwnd, kPrintHelpButton)) ::vorn::ShowWindow(help, SW_HIDE);
  return result;
}

void CTzwPrintDialog::OnOK() {
  if (::vorn::GetDlgItem(hwnd, kPrintOptionCheckBox))
    optionChecked = ::vorn::IsDlgButtonChecked(hwnd, kPrintOptionCheckBox) == BST_CHECKED;
  CPrintDialog::OnOK();
}

std::unique_ptr<CPrintDialog> CTzwPrintDialog::AttachOnSetup() { return std::make_unique<CTzwPrintDialog>(record); }

bool CTzwPrintDialog::AskOverPrinter(bool setup) {
  if (setup) record.Flags |= PD_PRINTSETUP;
  // The blocks are the application printer's while the dialog runs: it
  // takes them back, the dialog keeps only the context it made.
  CPellanPrinter& printer = CPellanPrinter::System();
  printer.LendBlocks(&record);
  bool chosen = false;
  try {
    chosen = DoModal() == IDOK;
  } catch (...) {
    printer.TakeBackBlocks(&record, false);
    throw;
  }
  printer.TakeBackBlocks(&record, chosen);
  return chosen;
}

namespace {

// A print dialog of the Printer object or the report engine over its own
// record: the templates asked for while it runs, the record's own given
// back; the caller's print-to-file choice stands.
BOOL RunTzwPrintDialog(PRINTDLGW* r, const std::u16string* caption) {
  if (!r) return 0;
  const PRINTDLGW kept = *r;
  CTzwPrintDialog::UseOwnTemplates(*r);
  auto restore = [&] {
    r->Flags = (r->Flags & ~(PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE)) |
               (kept.Flags & (PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE));
    r->hInstance = kept.hInstance;
    r->lpPrintTemplateName = kept.lpPrintTemplateName;
    r->lpSetupTemplateName = kept.lpSetupTemplateName;
  };
  BOOL chosen = 0;
  try {
    CTzwPrintDialog dialog(*r, caption);
    chosen = dialog.DoModal() == IDOK ? 1 : 0;
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return chosen;
}

}  // namespace

void RegisterTzwPrintDialog() { SetPrintDialogRunner(RunTzwPrintDialog); }

}  // namespace vorn
