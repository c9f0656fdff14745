#include "app/mdi_child.h"

#include <algorithm>
#include <cstdio>

#include "app/print_dlg_box.h"
#include "app/system_edit.h"
#include "host/os/window_tree.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "engine/interp/text_utils.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvars.h"
#include "host/framework/win_app.h"
#include "host/framework/exceptions.h"
#include "host/os/gdi.h"
#include "host/os/gdi_types.h"
#include "host/os/errors.h"
#include "host/os/global_memory.h"
#include "host/os/modal_answers.h"
#include "host/framework/status_bar.h"
#include "host/os/back_end.h"
#include "host/os/printing.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CSystemMDIChildWnd, CMDIChildWnd)

namespace {

constexpr UINT kPaneInsertMode = 30003, kPaneRecordPosition = 30011, kPaneRecordState = 30012, kPaneTable = 30013;
constexpr UINT kTextInsertOn = 30020, kTextInsertOff = 30021;
constexpr UINT kCommandPopupAtFocus = 2330, kCommandPrint = 2030;
constexpr unsigned kErrorNoPrinter = 131, kErrorNoDeviceContext = 196;
constexpr UINT kDocumentTitle = 31255, kPrintFailed = 31561, kPrintingPageOf = 31562, kPrintingPage = 31563,
               kPrintedTo = 31564;

// The indicator's text from the selected work area's table.
void ShowWorkAreaText(CommandUpdate* update, AreaText text) {
  update->Enable(true);
  IWorkAreas& areas = WorkAreas();
  update->SetText(areas.WorkAreaText(areas.SelectedWorkArea(), text, 0));
}

}  // namespace

const MessageMapEntry CSystemMDIChildWnd::messageEntries[] = {
    VORN_UPDATE(kPaneInsertMode, CSystemMDIChildWnd::OnUpdateInsertMode),
    VORN_UPDATE(kPaneRecordPosition, CSystemMDIChildWnd::OnUpdateRecordPosition),
    VORN_UPDATE(kPaneRecordState, CSystemMDIChildWnd::OnUpdateRecordState),
    VORN_UPDATE(kPaneTable, CSystemMDIChildWnd::OnUpdateTableName),
    VORN_MESSAGE(WM_CONTEXTMENU, CSystemMDIChildWnd::OnContextMenu),
    VORN_COMMAND(kCommandPopupAtFocus, CSystemMDIChildWnd::OnPopupMenuAtFocus),
    VORN_COMMAND(kCommandPrint, CSystemMDIChildWnd::OnPrint),
};
const MessageMap CSystemMDIChildWnd::messageMap{"CSystemMDIChildWnd", &CMDIChildWnd::messageMap,
                                                CSystemMDIChildWnd::messageEntries};

CSystemMDIChildWnd::ActivationHook& CSystemMDIChildWnd::ActivationChanged() {
  static ActivationHook hook = nullptr;
  return hook;
}

CSystemMDIChildWnd::PopupHook& CSystemMDIChildWnd::ContextMenuShown() {
  static PopupHook hook = nullptr;
  return hook;
}

void CSystemMDIChildWnd::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIChildWnd::UpdateFrameMenu(activate, activated, menuAlt);
  if (ActivationHook hook = ActivationChanged()) hook(this, activate, activated);
  OnActivationChange(activate, activate ? nullptr : activated);
}

bool CSystemMDIChildWnd::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (HWND edit = CEditCommands::FocusedEdit()) {
    CEditCommands target(edit);
    if (target.OnCmdMsg(id, code, call)) return true;
  }
  IControlClipEdit* state = nullptr;
  if (HWND window = CClipEditTarget::FocusedClipEdit(&state)) {
    CClipEditTarget target(window, state);
    if (target.OnCmdMsg(id, code, call)) return true;
  }
  return CMDIChildWnd::OnCmdMsg(id, code, call);
}

// Forms are not built yet: every window's indicators follow the selected work area.
void CSystemMDIChildWnd::OnUpdateInsertMode(CommandUpdate* update) {
  update->Enable(true);
  update->SetText(std::u16string(ResourceString(ApplicationInsertMode() ? kTextInsertOn : kTextInsertOff)));
}

void CSystemMDIChildWnd::OnUpdateTableName(CommandUpdate* update) { ShowWorkAreaText(update, AreaText::IndicatorTable); }

void CSystemMDIChildWnd::OnUpdateRecordState(CommandUpdate* update) {
  ShowWorkAreaText(update, AreaText::IndicatorState);
}

void CSystemMDIChildWnd::OnUpdateRecordPosition(CommandUpdate* update) {
  ShowWorkAreaText(update, AreaText::IndicatorPosition);
}

LRESULT CSystemMDIChildWnd::OnContextMenu(WPARAM, LPARAM lParam) {
  if (PopupHook hook = ContextMenuShown()) hook(false, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  return 0;
}

void CSystemMDIChildWnd::OnPopupMenuAtFocus() {
  if (PopupHook hook = ContextMenuShown()) hook(true, 0, 0);
}

// ---- printing

CTZWPrintInfo::CTZWPrintInfo() = default;
CTZWPrintInfo::~CTZWPrintInfo() = default;

bool PrepareChildPrinting(CWnd* window, CTZWPrintInfo& info, bool dialogFlag) {
  info.SetMinPage(1);
  info.SetMaxPage(kUnknownLastPage);
  if (info.direct) return true;
  info.dialog.nFromPage = static_cast<WORD>(info.GetMinPage());
  info.dialog.nToPage = static_cast<WORD>(info.GetMaxPage());
  info.dialog.hwndOwner = window ? window->hwnd : nullptr;
  return info.printDialog.AskOverPrinter(!dialogFlag);
}

std::u16string CSystemMDIChildWnd::BuildTitle() {
  return std::u16string(ResourceString(kDocumentTitle)) + u" - [" + GetWindowText() + u"]";
}

bool CSystemMDIChildWnd::PrintWindow(CTZWPrintInfo& info, bool dialogFlag) {
  info.dialog.Flags |= PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE | PD_RETURNDC;
  return PrepareChildPrinting(this, info, dialogFlag);
}

void CSystemMDIChildWnd::PrepareDC(HDC, CTZWPrintInfo& info) {
  info.continuePrinting = info.GetMaxPage() != kUnknownLastPage || info.currentPage == 1;
}

void CSystemMDIChildWnd::SetFixedRect(const RECT* rect, double horizontal, double vertical) {
  useClientSize_ = rect == nullptr;
  if (rect) fixedRect_ = *rect;
  horizontalScale_ = horizontal;
  verticalScale_ = vertical;
  scaleSet_ = true;
}

void CSystemMDIChildWnd::PrintPage(HDC dc, CTZWPrintInfo&) {
  SetFixedRect(nullptr, GetDeviceCaps(dc, LOGPIXELSX) / 10.0, GetDeviceCaps(dc, LOGPIXELSY) / 6.0);
  const int saved = SaveDC(dc);
  BeforeDraw(dc);
  PaintViewDraw(dc, true);
  RestoreDC(dc, saved);
  ClearFixedRect();
}

// Steps 3 and 4 of a job: the range clamped into the window's pages, then
// page by page in its direction until the end mark, the cancel box, or the
// window's own stop.
void CSystemMDIChildWnd::PrintRange(HDC dc, CTZWPrintInfo& info) {
  UINT from = 1, to = kUnknownLastPage;
  if (info.dialog.Flags & PD_PAGENUMS) {
    from = info.GetFromPage();
    to = info.GetToPage();
  }
  const UINT low = info.GetMinPage(), high = info.GetMaxPage();
  from = std::clamp(from, low, high);
  to = std::clamp(to, low, high);
  const int direction = to < from ? -1 : 1;
  const UINT end = to == kUnknownLastPage ? kUnknownLastPage : to + direction;
  for (info.currentPage = from; info.currentPage != end; info.currentPage += direction) {
    PrepareDC(dc, info);
    // A last page the window learns while printing ends the loop there, not in blank pages.
    if (info.GetMaxPage() != kUnknownLastPage && info.currentPage > info.GetMaxPage()) info.continuePrinting = false;
    // The box's Cancel, taken between the pages as the printer takes it.
    if (info.cancelBox && !AbortProc(dc, 0)) info.continuePrinting = false;
    if (!info.continuePrinting) break;
    const std::u16string page = FromUtf8(std::to_string(info.currentPage));
    info.pageText = high == kUnknownLastPage
                        ? FormatMessageText(ResourceString(kPrintingPage), {page})
                        : FormatMessageText(ResourceString(kPrintingPageOf), {page, FromUtf8(std::to_string(high))});
    if (info.cancelBox) info.cancelBox->SetPageText(info.pageText);
    if (!PrintOnePage(dc, info)) break;
  }
}

bool CSystemMDIChildWnd::PrintOnePage(HDC dc, CTZWPrintInfo& info) {
  POINT corners[2] = {{0, 0}, {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)}};
  DPtoLP(dc, corners, 2);
  info.drawRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  StartPage(dc);
  PrintPage(dc, info);
  return EndPage(dc) >= 0;
}

namespace {
// Where a printed window went: the status bar's message pane and, with no
// display to show that on, standard error.
void TellWherePrinted(const std::string& file) {
  if (file.empty()) return;
  const std::u16string told = FormatMessageText(ResourceString(kPrintedTo), {FromUtf8(file)});
  CWinApp* app = CurrentWinApp();
  if (auto* frame = dynamic_cast<CFrameWnd*>(app ? app->mainWindow : nullptr)) {
    frame->SetMessageText(told);
    if (CStatusBar* bar = frame->GetStatusBar()) bar->UpdateWindow();
  }
  if (!DisplayBackEndAttached()) std::fprintf(stderr, "%s\n", Utf16ToUtf8(told).c_str());
}
}  // namespace

bool CSystemMDIChildWnd::RunPrintJob(HDC dc, CTZWPrintInfo& info, const std::u16string& title, bool allPages,
                                     std::string& written) {
  // SET PRINTER TO a file: the window's pages go into it too.
  const std::u16string output = PrinterOutputFile();
  DOCINFOW document{static_cast<int>(sizeof(DOCINFOW)), title.c_str(), output.empty() ? nullptr : output.c_str(),
                    nullptr, 0};
  if (StartDocW(dc, &document) <= 0) {
    // The printer's own word on why, under the error action; no file is left.
    const std::u16string_view why = SystemErrorText(GetLastError());
    FrameworkMessageBox(why.empty() ? std::u16string(ResourceString(kPrintFailed)) : std::u16string(why),
                        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  try {
    if (allPages)
      PrintRange(dc, info);
    else
      PrintOnePage(dc, info);
    EndPrinting(dc, info);
    if (info.cancelBox && info.cancelBox->cancelled()) {
      // A cancelled job leaves no document behind.
      AbortDoc(dc);
      return false;
    }
    const std::string file = DocumentOutputFile(dc);
    if (EndDoc(dc) <= 0) return false;
    written = file;
    return true;
  } catch (CUserException&) {
    // The language's own endings stop the job without a word.
    EndPrinting(dc, info);
    AbortDoc(dc);
  } catch (CException&) {
    EndPrinting(dc, info);
    AbortDoc(dc);
    FrameworkMessageBox(std::u16string(ResourceString(kPrintFailed)), MB_OK | MB_ICONEXCLAMATION);
  }
  return false;
}

bool CSystemMDIChildWnd::PrintPages(bool dialogFlag) {
  CTZWPrintInfo info;
  if (!PrintWindow(info, dialogFlag)) return false;
  HDC dc = info.dialog.hDC;
  if (!dc) return false;
  BeginPrinting(dc, info);
  info.cancelBox = std::make_unique<CPrintDlgBox>();
  const std::u16string title = BuildTitle();
  try {
    info.cancelBox->Create(this, title, dc);
  } catch (const CResourceException&) {
    info.cancelBox.reset();  // the job prints without its box
  }
  std::string written;
  const bool printed = RunPrintJob(dc, info, title, true, written);
  if (info.cancelBox && info.cancelBox->hwnd) info.cancelBox->DestroyWindow();
  // Said once the cancel box has gone and the focus is back where it was,
  // so that the focus's own status text does not replace it at once.
  if (printed) TellWherePrinted(written);
  return printed;
}

RECT PlaceInParent(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
  if (HWND parent = vorn::GetParent(window))
    for (POINT& p : corners) ScreenToClient(parent, &p);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void PrintObjectPage(CSystemMDIChildWnd* window) {
  DeviceVariable& printer = DeviceVariables().PrinterDevice;
  if (!printer) RaiseError(kErrorNoPrinter);
  const RegisteredPrinter& known = DefaultPrinter();
  HDC dc = CreateDCW(known.driver.c_str(), known.name.c_str(), known.port.c_str(), nullptr);
  if (!dc) RaiseError(kErrorNoDeviceContext);
  // The page turned as the printer's settings say: landscape only when they
  // ask for it, so that a printer never set up prints upright.
  DEVMODEW turn{};
  turn.dmSize = sizeof turn;
  turn.dmFields = DM_ORIENTATION;
  turn.dmOrientation = ThePrinter().orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (HDC turned = ResetDCW(dc, &turn)) dc = turned;
  CTZWPrintInfo info;
  info.dialog.hDC = dc;  // the job's record deletes it
  CWinApp* app = CurrentWinApp();
  CWnd* main = app ? app->mainWindow : nullptr;
  // The frame takes no input while the page goes out.
  if (main) main->EnableWindow(false);
  std::string written;
  const bool printed = window && window->RunPrintJob(dc, info, window->BuildTitle(), false, written);
  if (main) main->EnableWindow(true);
  if (printed) TellWherePrinted(written);
}

void CSystemMDIChildWnd::OnPrint() { PrintPages(true); }

}  // namespace vorn
