#include "host/framework/property_sheet.h"

#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

CPropertyPage::CPropertyPage(UINT id, UINT captionId) : CDialog(id) {
  record_.dwSize = sizeof record_;
  record_.dwFlags = PSP_USECALLBACK | (captionId ? PSP_USETITLE : 0);
  record_.pszTemplate = MAKEINTRESOURCEW(id);
  record_.pszTitle = captionId ? MAKEINTRESOURCEW(captionId) : nullptr;
  record_.pfnDlgProc = &CPropertyPage::PageProc;
  record_.pfnCallback = &CPropertyPage::Callback;
  record_.lParam = reinterpret_cast<LPARAM>(this);
}

CPropertyPage::~CPropertyPage() = default;

const PROPSHEETPAGEW& CPropertyPage::PageRecord() {
  record_.hInstance = CurrentResourceHandle();
  return record_;
}

void CPropertyPage::SetModified(bool changed) {
  if (HWND sheet = hwnd ? vorn::GetParent(hwnd) : nullptr)
    SendMessageW(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(hwnd), 0);
}

UINT CPropertyPage::Callback(HWND, UINT message, PROPSHEETPAGEW* record) {
  auto* page = reinterpret_cast<CPropertyPage*>(record->lParam);
  if (message == 2 /* PSPCB_CREATE */) page->creation_ = std::make_unique<FrameworkCreation>(page);
  if (message == 1 /* PSPCB_RELEASE */) page->creation_.reset();
  return 1;
}

intptr_t CPropertyPage::PageProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
    page->creation_.reset();  // the window is the page's by now
    return page->OnInitDialog() ? 1 : 0;
  }
  if (message != WM_NOTIFY) return 0;
  auto* page = dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(dialog));
  if (!page) return 0;
  LRESULT answer = 0;
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE: answer = page->OnSetActive() ? 0 : -1; break;
    case PSN_KILLACTIVE: answer = page->OnKillActive() ? 0 : 1; break;
    case PSN_APPLY: answer = page->OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: page->OnReset(); break;
    default: return 0;
  }
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
  return 1;
}

intptr_t CPropertySheet::DoModal() {
  std::vector<PROPSHEETPAGEW> records;
  for (CPropertyPage* page : pages_) records.push_back(page->PageRecord());
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | (flags & ~PSH_MODELESS);
  header.hwndParent = parent_ ? parent_->hwnd : nullptr;
  if (!header.hwndParent)
    if (CWinApp* app = CurrentWinApp(); app && app->mainWindow) header.hwndParent = app->mainWindow->hwnd;
  header.hInstance = CurrentResourceHandle();
  header.pszCaption = caption_.c_str();
  header.nPages = static_cast<UINT>(records.size());
  header.nStartPage = startPage_;
  header.ppsp = records.data();
  const intptr_t result = PropertySheetW(&header);
  return result < 0 ? -1 : result > 0 ? IDOK : IDCANCEL;
}

}  // namespace vorn
