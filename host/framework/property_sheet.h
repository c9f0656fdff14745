// CPropertyPage and CPropertySheet over the window layer's property
// sheets. A page is a dialog of a template of the resource handle; its
// window belongs to the page object from its first message (the page's
// creation callback binds it, as the sheet makes the page only when first
// shown). OnSetActive, OnKillActive (false keeps the sheet on the page),
// OnApply and OnReset answer the sheet's notifications. DoModal answers
// IDOK or IDCANCEL, -1 when no page could be made.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/framework/dialog.h"
#include "host/os/common_controls.h"

namespace vorn {

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  ~CPropertyPage() override;
  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return UpdateData(true); }
  virtual bool OnApply() { return true; }
  virtual void OnReset() {}
  // Enables the sheet's Apply button (or disables it again).
  void SetModified(bool changed = true);
  // The record the sheet is given for this page.
  const PROPSHEETPAGEW& PageRecord();

 private:
  static UINT Callback(HWND, UINT message, PROPSHEETPAGEW* page);
  static intptr_t PageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  PROPSHEETPAGEW record_{};
  std::unique_ptr<FrameworkCreation> creation_;  // from the page's creation to its first messages
};

class CPropertySheet {
 public:
  explicit CPropertySheet(std::u16string caption, CWnd* parent = nullptr, UINT startPage = 0)
      : caption_(std::move(caption)), parent_(parent), startPage_(startPage) {}
  void AddPage(CPropertyPage* page) { pages_.push_back(page); }
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  intptr_t DoModal();
  DWORD flags = 0;  // further PSH_ flags

 private:
  std::u16string caption_;
  CWnd* parent_;
  UINT startPage_;
  std::vector<CPropertyPage*> pages_;
};

}  // namespace vorn
