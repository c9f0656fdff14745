// CPrintDialog: the class library's thin print dialog over the layer's
// PrintDlgW. The dialog window belongs to the object while it runs (its
// message map sees the messages first, the layer's dialog handles what the
// map leaves), so a derived dialog sets its caption in OnInitDialog, reads
// its own items in OnOK before the layer's check runs, and answers its help
// context to the Help button. The Setup button of the print dialog opens the
// setup dialog over the same record through the object AttachOnSetup makes.
#pragma once
#include <memory>

#include "host/framework/dialog.h"
#include "host/os/printing.h"

namespace vorn {

class CPrintDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CPrintDialog(bool printSetupOnly, DWORD flags, CWnd* parent = nullptr);
  // The setup dialog that a print dialog's Setup button opens: the same
  // record, no window yet.
  explicit CPrintDialog(PRINTDLGW& shared);
  CPrintDialog(const CPrintDialog&) = delete;
  CPrintDialog& operator=(const CPrintDialog&) = delete;

  // PrintDlgW with the object's hooks: IDOK or IDCANCEL.
  intptr_t DoModal() override;
  // The object of the setup dialog the Setup button opens (the caller owns it).
  virtual std::unique_ptr<CPrintDialog> AttachOnSetup();
  void OnOK() override;      // the layer's dialog checks and takes the items
  void OnCancel() override;  // the layer's dialog ends
  PRINTDLGW& Record() { return *record_; }
  bool IsSetup() const { return (record_->Flags & PD_PRINTSETUP) != 0; }

  static constexpr int kSetupButton = 1024;

 private:
  void OnSetupButton();
  static UINT_PTR HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  PRINTDLGW own_{};
  PRINTDLGW* record_ = &own_;
};

}  // namespace vorn
