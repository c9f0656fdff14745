#include "host/framework/property_sheet.h"

#include <utility>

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

namespace {
// The sheet whose window is being made on this thread: its callback binds it.
thread_local CPropertySheet* t_opening = nullptr;
}  // namespace

CPropertySheet::~CPropertySheet() {
  if (hwnd && IsWindow(hwnd)) vorn::DestroyWindow(hwnd);
  for (HPROPSHEETPAGE handle : added_) DestroyPropertySheetPage(handle);
}

int CPropertySheet::SheetCallback(HWND sheet, UINT message, LPARAM) {
  if (message == PSCB_INITIALIZED && t_opening) std::exchange(t_opening, nullptr)->SubclassWindow(sheet);
  return 0;
}

PROPSHEETHEADERW CPropertySheet::Header(std::vector<PROPSHEETPAGEW>& records, DWORD extra) {
  for (CPropertyPage* page : pages_) records.push_back(page->PageRecord());
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | (flags & ~PSH_MODELESS) | extra;
  header.hwndParent = parent_ ? parent_->hwnd : nullptr;
  if (!header.hwndParent)
    if (CWinApp* app = CurrentWinApp(); app && app->mainWindow) header.hwndParent = app->mainWindow->hwnd;
  header.hInstance = CurrentResourceHandle();
  header.pszCaption = caption_.c_str();
  header.nPages = static_cast<UINT>(records.size());
  header.nStartPage = startPage_;
  header.ppsp = records.data();
  header.pfnCallback = &CPropertySheet::SheetCallback;
  return header;
}

intptr_t CPropertySheet::DoModal() {
  if (hwnd) return -1;
  std::vector<PROPSHEETPAGEW> records;
  const PROPSHEETHEADERW header = Header(records, 0);
  t_opening = this;
  const intptr_t result = PropertySheetW(&header);
  t_opening = nullptr;
  return result < 0 ? -1 : result > 0 ? IDOK : IDCANCEL;
}

bool CPropertySheet::Create(CWnd* parent) {
  if (hwnd) return false;
  if (parent) parent_ = parent;
  std::vector<PROPSHEETPAGEW> records;
  const PROPSHEETHEADERW header = Header(records, PSH_MODELESS);
  t_opening = this;
  const intptr_t made = PropertySheetW(&header);
  t_opening = nullptr;
  return made > 0 && hwnd == reinterpret_cast<HWND>(made);
}

bool CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return false;
  if (hwnd) {
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page->PageRecord());
    if (!SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle))) {
      DestroyPropertySheetPage(handle);
      return false;
    }
    added_.push_back(handle);
  }
  pages_.push_back(page);
  return true;
}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  if (hwnd) SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index));
  pages_.erase(pages_.begin() + index);
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
  for (int k = 0; k < GetPageCount(); ++k)
    if (pages_[static_cast<size_t>(k)] == page) return RemovePage(k);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  if (!hwnd) return GetPage(static_cast<int>(startPage_));
  HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  return dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(page));
}

int CPropertySheet::GetActiveIndex() const {
  CPropertyPage* active = GetActivePage();
  for (int k = 0; k < GetPageCount(); ++k)
    if (pages_[static_cast<size_t>(k)] == active) return k;
  return -1;
}

bool CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return false;
  if (!hwnd) {
    startPage_ = static_cast<UINT>(index);
    return true;
  }
  return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index)) != 0;
}

void CPropertySheet::SetTitle(const std::u16string& text, UINT style) {
  caption_ = text;
  if (style & PSH_PROPTITLE) flags |= PSH_PROPTITLE;
  if (hwnd) SendMessage(PSM_SETTITLEW, style, reinterpret_cast<LPARAM>(caption_.c_str()));
}

void CPropertySheet::SetWizardButtons(DWORD wizardFlags) {
  if (hwnd) SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(wizardFlags));
}

void CPropertySheet::SetFinishText(const std::u16string& text) {
  if (hwnd) SendMessage(PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND CPropertySheet::GetTabControl() const {
  return hwnd ? reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL)) : nullptr;
}

bool CPropertySheet::PressButton(int button) {
  if (!hwnd) return false;
  SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button));
  return true;
}

}  // namespace vorn
