/*
 * Runs a print job's cancel box around one static state shared by the box and the abort procedure.
 * Create shows the box and installs AbortProc; Cancel or closing sets the aborted flag, and
 * AbortProc then answers 0. The flag outlives the window, so cancelled() still answers after the
 * box is gone, until the next box initialises.
 */
#include "app/print_dlg_box.h"

#include "host/framework/exceptions.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// What the box and the abort procedure share: one job at a time.
struct PrintingState {
  HWND box = nullptr;
  bool aborted = false;
};

PrintingState& Printing() {
  static PrintingState state;
  return state;
}

}  // namespace

const MessageMapEntry CPrintDlgBox::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CPrintDlgBox::OnClose),
    VORN_MESSAGE(WM_DESTROY, CPrintDlgBox::OnDestroyBox),
};
const MessageMap CPrintDlgBox::messageMap{"CPrintDlgBox", &CDialog::messageMap, CPrintDlgBox::messageEntries};

CPrintDlgBox::~CPrintDlgBox() {
  if (hwnd) DestroyWindow();
}

bool CPrintDlgBox::Create(CWnd* owner, const std::u16string& document, HDC printer) {
  if (Printing().box && IsWindow(Printing().box)) throw CResourceException();  // one job prints at a time
  if (!CreateModeless(owner)) throw CResourceException();
  Printing().box = hwnd;
  if (!document.empty()) SetWindowText(document);
  if (printer && SetAbortProc(printer, &AbortProc) < 0) {
    DestroyWindow();
    throw CResourceException();
  }
  ShowWindow(SW_SHOW);
  return true;
}

bool CPrintDlgBox::OnInitDialog() {
  // Clears the previous job's cancel; left set, it would make AbortProc answer 0 at its first
  // call.
  Printing().aborted = false;
  if (HMENU menu = GetSystemMenu(hwnd, 0)) EnableMenuItem(menu, SC_CLOSE, MF_GRAYED);
  CenterWindow();
  return CDialog::OnInitDialog();
}

void CPrintDlgBox::OnCancel() {
  Printing().aborted = true;
  // Enabled before the box is destroyed, because a disabled owner could not take the activation
  // back.
  if (parentWindow && parentWindow->hwnd) vorn::EnableWindow(parentWindow->hwnd, 1);
  DestroyWindow();
}

LRESULT CPrintDlgBox::OnClose(WPARAM, LPARAM) {
  OnCancel();
  return 0;
}

LRESULT CPrintDlgBox::OnDestroyBox(WPARAM, LPARAM) {
  // Only the box on record clears the entry.
  if (Printing().box == hwnd) Printing().box = nullptr;
  return Default();
}

bool CPrintDlgBox::cancelled() const { return Printing().aborted; }

void CPrintDlgBox::SetPrintingText(CDialog* box, const std::u16string& text) {
  if (box && box->hwnd) SetDlgItemTextW(box->hwnd, kPrintingBoxText, text.c_str());
}

BOOL AbortProc(HDC, int) {
  PrintingState& s = Printing();
  MSG msg;
  // The flag is tested before each message, so a Cancel dispatched in this loop leaves the
  // remaining messages queued.
  while (!s.aborted && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (s.box && IsWindow(s.box) && IsDialogMessageW(s.box, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return s.aborted ? 0 : 1;
}

void ExportAbortProc() {
  RegisterModuleFunction(GetModuleHandleW(nullptr), "AbortProc", reinterpret_cast<FARPROC>(&AbortProc));
}

}  // namespace vorn
