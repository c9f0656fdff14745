#include "host/framework/print_dialog.h"

#include "host/os/dialogs.h"
#include "host/os/message_queue.h"

namespace vorn {

const MessageMapEntry CPrintDialog::messageEntries[] = {
    VORN_COMMAND(CPrintDialog::kSetupButton, CPrintDialog::OnSetupButton),
};
const MessageMap CPrintDialog::messageMap{"CPrintDialog", &CDialog::messageMap, CPrintDialog::messageEntries};

namespace {
// The object the next dialog window of PrintDlgW belongs to: the setup
// dialog's, from its Setup button until that dialog's first message.
CPrintDialog* attaching = nullptr;
}  // namespace

CPrintDialog::CPrintDialog(bool printSetupOnly, DWORD flags, CWnd* parent) : CDialog(0u, parent) {
  own_.lStructSize = sizeof own_;
  own_.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
  own_.hwndOwner = parent ? parent->hwnd : nullptr;
  own_.nMinPage = 1;
  own_.nMaxPage = 0xFFFF;
  own_.nFromPage = 1;
  own_.nToPage = 0xFFFF;
  own_.nCopies = 1;
}

CPrintDialog::CPrintDialog(PRINTDLGW& shared) : record_(&shared) {}

UINT_PTR CPrintDialog::HookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  CPrintDialog* object = attaching ? attaching : reinterpret_cast<CPrintDialog*>(reinterpret_cast<PRINTDLGW*>(lParam)->lCustData);
  attaching = nullptr;
  if (!object || !object->SubclassWindow(dialog)) return 1;
  return object->OnInitDialog() ? 1 : 0;
}

namespace {
// The record's hooks and data while the dialog runs: the object's, the
// caller's put back afterwards.
struct HooksLent {
  PRINTDLGW& r;
  const DWORD flags;
  const LPPRINTHOOKPROC printHook, setupHook;
  const LPARAM data;
  HooksLent(PRINTDLGW& record, LPPRINTHOOKPROC hook, CPrintDialog* object)
      : r(record), flags(record.Flags & (PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK)), printHook(record.lpfnPrintHook),
        setupHook(record.lpfnSetupHook), data(record.lCustData) {
    r.Flags |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    r.lpfnPrintHook = r.lpfnSetupHook = hook;
    r.lCustData = reinterpret_cast<LPARAM>(object);
  }
  ~HooksLent() {
    attaching = nullptr;
    r.Flags = (r.Flags & ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK)) | flags;
    r.lpfnPrintHook = printHook;
    r.lpfnSetupHook = setupHook;
    r.lCustData = data;
  }
};
}  // namespace

intptr_t CPrintDialog::DoModal() {
  if (hwnd) return -1;
  if (!record_->hwndOwner && parentWindow) record_->hwndOwner = parentWindow->hwnd;
  HooksLent lent(*record_, &CPrintDialog::HookProc, this);
  return PrintDlgW(record_) ? IDOK : IDCANCEL;
}

std::unique_ptr<CPrintDialog> CPrintDialog::AttachOnSetup() { return std::make_unique<CPrintDialog>(*record_); }

void CPrintDialog::OnSetupButton() {
  std::unique_ptr<CPrintDialog> setup = AttachOnSetup();
  if (setup && !setup->parentWindow) setup->parentWindow = parentWindow;
  attaching = setup.get();
  Default();  // the layer's dialog runs the setup dialog over the record
  attaching = nullptr;
}

void CPrintDialog::OnOK() { Default(); }
void CPrintDialog::OnCancel() { Default(); }

}  // namespace vorn
