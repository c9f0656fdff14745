// CPropertyPage and CPropertySheet over the window layer's property
// sheets. A page is a dialog of a template of the resource handle; its
// window belongs to the page object from its first message (the page's
// creation callback binds it, as the sheet makes the page only when first
// shown). OnSetActive, OnKillActive (false keeps the sheet on the page),
// OnApply and OnReset answer the sheet's notifications. DoModal answers
// IDOK or IDCANCEL, -1 when no page could be made.
//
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

// The sheet is a window object while it is open: its window belongs to it
// from the sheet's initialisation on (pages added or taken away then go to
// the open sheet), and it leaves it when the window goes.
class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(std::u16string caption, CWnd* parent = nullptr, UINT startPage = 0)
      : caption_(std::move(caption)), parent_(parent), startPage_(startPage) {}
  ~CPropertySheet() override;
  // False when the open sheet could not take the page.
  bool AddPage(CPropertyPage* page);
  void RemovePage(int index);
  void RemovePage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  bool SetActivePage(int index);
  void SetTitle(const std::u16string& text, UINT style = 0);
  // Before the sheet opens: Back, Next and Finish instead of OK and Apply.
  void SetWizardMode() { flags |= PSH_WIZARD; }
  void SetWizardButtons(DWORD wizardFlags);
  void SetFinishText(const std::u16string& text);
  HWND GetTabControl() const;
  bool PressButton(int button);
  intptr_t DoModal();
  // Modeless: false when the sheet could not be made.
  bool Create(CWnd* parent = nullptr);
  using CWnd::Create;
  DWORD flags = 0;  // further PSH_ flags

 private:
  PROPSHEETHEADERW Header(std::vector<PROPSHEETPAGEW>& records, DWORD extra);
  static int SheetCallback(HWND sheet, UINT message, LPARAM);

  std::u16string caption_;
  CWnd* parent_;
  UINT startPage_;
  std::vector<CPropertyPage*> pages_;
  std::vector<HPROPSHEETPAGE> added_;  // handles of pages added to the open sheet
};

}  // namespace vorn
