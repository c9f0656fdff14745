// The devices a report renders its pages on. CPrintDevice is the page loop's
// device: page start and end on its contexts, and the pending-page state
// (the page template to render next and the stream sources that still have
// rows) through which stream frames ask for another page. CPrinter is the
// device of a run: it resolves the report's printer, starts and ends the
// print job (a PDF or text printer, a printer file), sends HTML output to a
// file or to standard output (the CGI response) through a record file that
// the forms' page writer turns into the page, and shows the cancel dialog;
// or it is lent the contexts of a window and starts no job.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "report/engine/report_faces.h"

namespace vorn {

class CPageTemplate;
class CReport;
class CStreamSource;

class CPrintDevice : public IPageDevice {
 public:
  explicit CPrintDevice(CReport* report) : report_(report) {}
  ~CPrintDevice() override = default;
  CPrintDevice(const CPrintDevice&) = delete;
  CPrintDevice& operator=(const CPrintDevice&) = delete;

  virtual int StartJob(const std::u16string& title) = 0;
  virtual int EndJob() = 0;
  // The failed flag (or the user's cancel).
  virtual int IsAborted() { return failed_ ? 1 : 0; }
  virtual int ApplySettings() { return 1; }

  // IPageDevice: the page on the printer context, which counts twips from
  // the paper's corner; nothing for HTML output.
  void StartPage(ISupports* printer) override;
  int EndPage() override;
  bool WritesHtml() override;

  // The printer of the job: device, driver and port names (printerSource
  // 1 takes the default printer and the report's printer is set to it).
  int ResolvePrinter();

  // The pending-page state.
  bool SetNextPage(CPageTemplate* page, CStreamSource* source);
  void StreamSourceDone(CStreamSource* source);
  CPageTemplate* PeekNextPage();
  CPageTemplate* TakeNextPage();

 protected:
  CReport* report_;
  std::u16string device_, driver_, port_;
  bool failed_ = true;
  int pagesStarted_ = 0;
  POINT savedOrigin_{};
  std::vector<CStreamSource*> pending_;
};

// The user's cancel of the running job, set by the cancel dialog.
bool PrintCancelled();
// The cancel dialog (at most one): 0 when one is up already.
int ShowCancelDialog(const std::u16string& title);
int DestroyCancelDialog();
void SetCancelDialogText(const std::u16string& text);
// The cancel dialog's Cancel, as the user gives it.
void CancelPrintJob();

class CPrinter final : public CPrintDevice {
 public:
  explicit CPrinter(CReport* report) : CPrintDevice(report) {}
  ~CPrinter() override;

  int StartJob(const std::u16string& title) override;
  int EndJob() override;
  HDC GetPrinterDC() override { return printerDC_; }
  HDC GetInfoDC() override { return infoDC_; }
  int IsAborted() override { return failed_ || PrintCancelled() ? 1 : 0; }
  int ApplySettings() override;

  // Lent contexts get only the twips mapping: no system page is started.
  void StartPage(ISupports* printer) override;
  int EndPage() override;
  // Contexts lent by a window: never deleted here, and no job is started.
  void SetPrinterDC(HDC dc, bool owned);
  void SetInfoDC(HDC dc, bool owned);

 private:
  void CloseRecordFile(bool remove);

  HDC printerDC_ = nullptr, infoDC_ = nullptr;
  bool ownsPrinterDC_ = false, ownsInfoDC_ = false;
  bool documentStarted_ = false, ended_ = false, lent_ = false, showedDialog_ = false;
  std::u16string title_;
  // HTML output: the record file the renderer writes into, in the
  // target's folder, and the page it becomes.
  HANDLE recordFile_ = nullptr;
  std::u16string recordName_, pageName_;
  bool channelSet_ = false;
};

}  // namespace vorn
