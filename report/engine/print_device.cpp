/*
 * Runs a report's output as one job, on a printer or into an HTML page. StartJob picks the
 * printer, opens the contexts or the record file, shows the cancel dialog and starts the document.
 * Each page then runs between StartPage and EndPage, and EndJob finishes or aborts the document
 * and cleans up. Once failed_ is set, CPrintDevice starts and ends no further pages. Streams that
 * need another page wait in pending_, and the state of the cancel dialog is shared by all jobs of
 * the process.
 */
#include "report/engine/print_device.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/printer_object.h"
#include "engine/services/program_kind.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/input.h"
#include "host/os/kernel_objects.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/printing.h"
#include "host/os/window_tree.h"
#include "html/web/output_channel.h"
#include "html/web/page_writer.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "report/engine/hit_rects.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/stream_source.h"
#include "report/printing/printer_list.h"

namespace vorn {

// ---- the page loop's device ----

bool CPrintDevice::WritesHtml() { return report_ && report_->WritesHtml(); }

void CPrintDevice::StartPage(ISupports*) {
  if (failed_) return;
  ApplySettings();
  if (WritesHtml()) return;
  HDC printer = GetPrinterDC();
  HDC info = GetInfoDC();
  if (printer && ::vorn::StartPage(printer) <= 0) {
    failed_ = true;
    return;
  }
  // EndJob aborts the document when this count is still 0, so a page that failed to start is not
  // counted. HTML pages do not get here.
  ++pagesStarted_;
  HDC measured = info ? info : printer;
  // The offsets are device pixels, as SetViewportOrgEx takes them. At 600 pixels per inch and an
  // offset of 100, a position of 240 twips is 100 pixels and lands on printable pixel 0.
  const int offsetX = measured ? GetDeviceCaps(measured, PHYSICALOFFSETX) : 0;
  const int offsetY = measured ? GetDeviceCaps(measured, PHYSICALOFFSETY) : 0;
  if (info) SetTwipsMode(info);
  if (printer) {
    SetTwipsMode(printer);
    // Report position (0, 0) is the paper's corner, not the printable area's.
    SetViewportOrgEx(printer, -offsetX, -offsetY, &savedOrigin_);
  }
}

int CPrintDevice::EndPage() {
  if (failed_) return 0;
  if (WritesHtml()) return 1;
  if (HDC printer = GetPrinterDC()) {
    SetViewportOrgEx(printer, savedOrigin_.x, savedOrigin_.y, nullptr);
    if (::vorn::EndPage(printer) <= 0) failed_ = true;
  }
  return failed_ ? 0 : 1;
}

int CPrintDevice::ResolvePrinter() {
  CPellanPrinter* own = report_ ? PrinterOf(report_->PrinterObject()) : nullptr;
  const int32_t source = own ? own->PrinterSource(0, false) : 0;
  if (source == 1) {
    std::u16string printer, driver, port;
    const bool found = GetDefaultPrinter(printer, driver, port);
    device_ = printer;
    driver_ = driver;
    port_ = port;
    // The default printer found now is fixed on the report's printer object: with source 2, the
    // next call takes the names from that object instead of asking for the default again.
    if (own) {
      own->PrinterName(&printer);
      own->PrinterSource(2, true);
    }
    return found ? 1 : 0;
  }
  CPellanPrinter& chosen = source == 2 && own ? *own : CPellanPrinter::System();
  device_ = chosen.HiddenPrinterName(nullptr);
  driver_ = chosen.DriverName(nullptr);
  port_ = chosen.PortName(nullptr);
  return 1;
}

bool CPrintDevice::SetNextPage(CPageTemplate* page, CStreamSource* source) {
  if (source) {
    // A source waits only once, however often it asks; a null source drops all the waiting ones.
    if (std::find(pending_.begin(), pending_.end(), source) == pending_.end()) pending_.push_back(source);
  } else {
    pending_.clear();
  }
  if (report_) report_->SetNextPageTemplate(page);
  return page != nullptr;
}

void CPrintDevice::StreamSourceDone(CStreamSource* source) {
  auto it = std::find(pending_.begin(), pending_.end(), source);
  if (it != pending_.end()) pending_.erase(it);
  // With two streams waiting, the first to finish changes nothing here; the second empties the
  // list, withdraws the next page and marks the last page.
  if (pending_.empty() && report_) {
    report_->SetNextPageTemplate(nullptr);
    report_->SetLastPage(true);
  }
}

CPageTemplate* CPrintDevice::PeekNextPage() { return report_ ? report_->NextPage() : nullptr; }

CPageTemplate* CPrintDevice::TakeNextPage() {
  CPageTemplate* page = PeekNextPage();
  // Taking a page clears the request, so it is handed out once.
  if (report_) report_->SetNextPageTemplate(nullptr);
  return page;
}

// ---- the cancel dialog ----

namespace {

constexpr int kCancelDialogResource = 1052;
constexpr int kCancelTitleControl = 10;
bool userCancelled = false;
HWND cancelDialog = nullptr;
bool cancelDialogUp = false;  // also in web-application mode, where no window is made

intptr_t CancelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        // This destroys the dialog inside its own message. ReportAbortProc can go on, because
        // userCancelled ends its loop before the handle is used again.
        CancelPrintJob();
        return 1;
      }
      return 0;
    default: (void)dialog; return 0;
  }
}

// Messages wait while a page prints: the cancel dialog gets its own, the
// rest are dispatched.
BOOL ReportAbortProc(HDC, int) {
  MSG msg{};
  while (!userCancelled && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessageW gives the modeless dialog its keyboard handling and has already dispatched
    // a message it accepts, so that message must not be dispatched again.
    if (cancelDialog && IsDialogMessageW(cancelDialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // GDI goes on printing for a nonzero answer and cancels the job for 0.
  return userCancelled ? 0 : 1;
}

}  // namespace

bool PrintCancelled() { return userCancelled; }

int ShowCancelDialog(const std::u16string& title) {
  // There is one dialog for the process, so a second job that needs it is turned down while it is
  // up.
  if (cancelDialogUp) return 0;
  cancelDialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kCancelDialogResource), nullptr, CancelDialogProc, 0);
  if (cancelDialog) SetDlgItemTextW(cancelDialog, kCancelTitleControl, title.c_str());
  // Without a window for the dialog the job still runs; it cannot be
  // cancelled from the screen then.
  cancelDialogUp = true;
  userCancelled = false;
  return 1;
}

int DestroyCancelDialog() {
  if (!cancelDialogUp) return 0;
  if (cancelDialog) DestroyWindow(cancelDialog);
  cancelDialog = nullptr;
  cancelDialogUp = false;
  return 1;
}

void SetCancelDialogText(const std::u16string& text) {
  if (cancelDialog) SetDlgItemTextW(cancelDialog, kCancelTitleControl, text.c_str());
}

void CancelPrintJob() {
  // The flag outlives the dialog, so PrintCancelled keeps answering true until the next dialog is
  // shown.
  userCancelled = true;
  DestroyCancelDialog();
}

// ---- the report's printer ----

CPrinter::~CPrinter() {
  if (!ended_) {
    // An exception leaving a destructor would end the program.
    try {
      EndJob();
    } catch (const RuntimeError&) {
      // The run's own error is the one that passes on.
    }
  }
  CloseRecordFile(true);
}

void CPrinter::SetPrinterDC(HDC dc, bool owned) {
  printerDC_ = dc;
  ownsPrinterDC_ = owned;
  // For a context that is not owned, StartPage only sets the mapping and EndPage only answers 1;
  // starting and ending the device page is left to the lender.
  lent_ = !owned;
  failed_ = false;
}

void CPrinter::StartPage(ISupports* printer) {
  if (!lent_) return CPrintDevice::StartPage(printer);
  if (printerDC_) SetTwipsMode(printerDC_);
  if (infoDC_) SetTwipsMode(infoDC_);
}

int CPrinter::EndPage() { return lent_ ? 1 : CPrintDevice::EndPage(); }

void CPrinter::SetInfoDC(HDC dc, bool owned) {
  infoDC_ = dc;
  ownsInfoDC_ = owned;
}

int CPrinter::ApplySettings() {
  if (!printerDC_) return 1;
  CPellanPrinter* own = report_ ? PrinterOf(report_->PrinterObject()) : nullptr;
  if (!own || !ownsPrinterDC_) return 1;
  const int applied = own->ApplyDevMode(printerDC_, 0x5F03);
  if (applied) {
    SetTwipsMode(printerDC_);
    if (infoDC_) SetTwipsMode(infoDC_);
  }
  return applied;
}

void CPrinter::CloseRecordFile(bool remove) {
  if (channelSet_) {
    // The output target is restored while the handle is still open, so no output is directed at a
    // closed file.
    RestoreOutputTarget();
    channelSet_ = false;
  }
  if (recordFile_) {
    // The file was opened without sharing, so Windows would refuse to remove it while the handle
    // is open.
    CloseHandle(recordFile_);
    recordFile_ = nullptr;
  }
  if (remove && !recordName_.empty()) {
    std::error_code error;
    std::filesystem::remove(ResolveWindowsPath(recordName_), error);
    recordName_.clear();
  }
}

int CPrinter::StartJob(const std::u16string& title) {
  // Cleared only at the very end, so an early return or an error leaves the job marked as failed.
  failed_ = true;
  ended_ = false;
  if (!ResolvePrinter()) return 0;
  title_ = title;
  const int32_t target = report_->EffectiveOutput();
  const bool html = report_->WritesHtml();
  std::u16string output;
  if (target == 2 || target == 4 || target == 5) {
    // Web output answers the server on standard output only in the runtime
    // program; the development environment writes it to outputFilename, as
    // output 4, so that the page can be looked at.
    const bool toStandardOutput = target == 5 && RunningAsRuntime();
    const std::u16string given = toStandardOutput ? std::u16string(u"stdout") : report_->OutputFilename(nullptr);
    if (given.empty()) ThrowRuntimeError(312, u"");
    std::u16string name;
    if (!MakeFullPath(given, name) || !DirectoryOfPathExists(name)) ThrowRuntimeError(185, given);
    if (target == 2) output = name;
    if (target == 4 || target == 5) {
      // An empty page name stands for standard output; EndJob passes it on as an empty path.
      pageName_ = toStandardOutput ? std::u16string() : name;
      // The record file lies in the target's folder, made for this job
      // alone, and goes on every way out.
      recordName_ = MakeTempFileNameIn(name, u"rep");
      if (recordName_.empty()) ThrowRuntimeError(kErrorDiskFull, name);
      recordFile_ = CreateFileW(recordName_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      if (recordFile_ == INVALID_HANDLE_VALUE) {
        // INVALID_HANDLE_VALUE is not null, and EndJob and CloseRecordFile would take it for an
        // open file.
        recordFile_ = nullptr;
        ThrowRuntimeError(kErrorDiskFull, name);
      }
      SetOutputTarget(recordFile_);
      channelSet_ = true;
    }
  }
  if (!html) {
    infoDC_ = CreateICW(driver_.c_str(), device_.c_str(), nullptr, nullptr);
    ownsInfoDC_ = true;
    printerDC_ = CreateDCW(driver_.c_str(), device_.c_str(), nullptr, nullptr);
    ownsPrinterDC_ = true;
    if (!infoDC_ || !printerDC_) {
      EndJob();
      return 0;
    }
  }
  if (target != 5) {
    if (!ShowCancelDialog(title_)) {
      EndJob();
      return 0;
    }
    showedDialog_ = true;
  }
  if (!html) {
    // GDI wants the abort procedure in place before StartDocW. A null lpszOutput below sends the
    // document to the printer itself, a name sends it to that file.
    SetAbortProc(printerDC_, ReportAbortProc);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title_.c_str();
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    if (StartDocW(printerDC_, &info) <= 0) {
      EndJob();
      return 0;
    }
    documentStarted_ = true;
  }
  failed_ = false;
  return 1;
}

int CPrinter::EndJob() {
  ended_ = true;
  if (showedDialog_) DestroyCancelDialog();
  showedDialog_ = false;
  if (recordFile_) {
    // Read before CloseRecordFile, which switches the output back to its former target.
    const bool channelFailed = OutputChannelFailed();
    CloseRecordFile(false);
    // Closing with false keeps the file for FormPageToHtml; this guard then removes it on each way
    // out, errors included.
    struct RemoveRecords {
      CPrinter* printer;
      ~RemoveRecords() { printer->CloseRecordFile(true); }
    } remove{this};
    if (channelFailed) ThrowRuntimeError(kErrorDiskFull, recordName_);
    if (!pageName_.empty() && !DirectoryOfPathExists(pageName_)) ThrowRuntimeError(185, report_->OutputFilename(nullptr));
    FormPageToHtml(ResolveWindowsPath(recordName_),
                   pageName_.empty() ? std::string() : ResolveWindowsPathForCreate(pageName_), ProgramFolder());
  }
  if (printerDC_) {
    if (documentStarted_) {
      // A job without a page (endPage 0) leaves no document behind.
      if (IsAborted() || pagesStarted_ == 0) AbortDoc(printerDC_);
      else if (EndDoc(printerDC_) <= 0) failed_ = true;
    }
    documentStarted_ = false;
    // Lent contexts are forgotten, not deleted. Clearing the pointers keeps a second EndJob from
    // deleting the owned ones twice.
    if (ownsPrinterDC_) DeleteDC(printerDC_);
    printerDC_ = nullptr;
  }
  if (infoDC_ && ownsInfoDC_) DeleteDC(infoDC_);
  infoDC_ = nullptr;
  title_.clear();
  return 1;
}

}  // namespace vorn
