// A report's run: render() with its page loop over the report's printer
// device, the preparation before a run, and the display rendering of one
// page into lent contexts.
#include <algorithm>
#include <string>

#include "data/engine/data_objects.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/run_context.h"
#include "app/file_choice.h"
#include "engine/objects/events.h"
#include "platform/file_kinds.h"
#include "host/os/printing.h"
#include "host/os/gdi.h"
#include "engine/services/app.h"
#include "engine/objects/printer_object.h"
#include "engine/services/schedule.h"
#include "forms/core/control_base.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "report/engine/band_body.h"
#include "report/engine/hit_rects.h"
#include "report/engine/page_template.h"
#include "report/engine/print_device.h"
#include "report/engine/rep_container_core.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kDefaultTitleString = 34451;
constexpr unsigned kProgressString = 34453;
constexpr unsigned kPrintToFileTitle = 33220;
constexpr FileKind kPrintFileKind = 94;
constexpr FileKind kHtmlPageKinds[] = {27, 26};  // .htm, .html

// A null object and an object that does not answer the page template interface both give null, so
// callers need one check for "no usable template".
CPageTemplate* TemplateOfObject(ISupports* object) {
  ISupports* page = object ? object->QueryInterface(kIidPageTemplate) : nullptr;
  return page ? static_cast<CPageTemplate*>(static_cast<CSupports*>(page)) : nullptr;
}

// Every element of a band's container forgets its duplicate and drops what
// it had left.
void ResetBandElements(CBandBody* band) {
  CPageElementCont& elements = band->Elements();
  for (int i = 0; i < elements.ElementCount(); ++i) {
    ISupports* element = elements.ElementAt(i);
    if (auto* text = QueryAs<ITextElement>(element, kIidTextElement)) text->ForgetDuplicate();
    if (auto* render = QueryAs<IRender>(element, kIidRender)) render->RenderNotice2();
  }
}

// The rendering flag and device go with the run, however it ends.
struct RunState {
  // The page loop creates this before it starts the job, so a job that fails to start is cleaned
  // up as well. The pending template is dropped too, unlike in the display rendering, where it has
  // to last until the next call.
  CReport* report;
  ~RunState() {
    report->SetRendering(false);
    report->SetRenderingDevice(nullptr);
    report->SetNextPageTemplate(nullptr);
  }
};

// Digits and the minus sign are plain ASCII, so widening them one by one gives the right UTF-16
// text.
std::u16string Decimal(int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// What a print or save command changes for its run comes back however the
// run ends.
struct SavedOutput {
  // The constructor reads through the same accessors the destructor writes through, with false or
  // null meaning read. The output is the exception: it is saved in its stored form.
  CReport* report;
  int32_t startPage, endPage, output;
  bool runFlag;
  std::u16string outputFilename;
  explicit SavedOutput(CReport* r)
      : report(r), startPage(r->StartPage(0, false)), endPage(r->EndPage(0, false)), output(r->StoredOutput()),
        runFlag(r->Runs()), outputFilename(r->OutputFilename(nullptr)) {}
  ~SavedOutput() {
    report->StartPage(startPage, true);
    report->EndPage(endPage, true);
    report->RestoreOutput(output);
    report->SetRunFlag(runFlag);
    report->OutputFilename(&outputFilename);
  }
  // A copy would put the old values back a second time, possibly over newer ones.
  SavedOutput(const SavedOutput&) = delete;
  SavedOutput& operator=(const SavedOutput&) = delete;
};

// The commands' run: an error of render() does not end the command, but
// the front end reports it once instead of losing it.
void RenderReportingErrors(CReport* report) {
  // Only RuntimeError is reported here; other exceptions pass on to the caller. Render's own
  // answer is dropped, so the commands cannot tell an aborted run from a finished one.
  try {
    report->Render();
  } catch (const RuntimeError& error) {
    ErrorReport line;
    line.number = error.number;
    const std::u16string message = ErrorMessageText(error.number, error.argument);
    line.message = message;
    App().ErrorMessageBox(line);
  }
}

}  // namespace

// True means that the command was carried out, not that all pages were printed. False means no
// printer, a dialog not confirmed, or no file chosen, and in these cases the report's settings are
// untouched.
bool CReport::PrintThroughDialog(bool show, HWND owner) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
  dialog.nMinPage = 1;
  dialog.nMaxPage = 65535;
  // An end page of -1 means no limit, so the dialog starts with all pages and without the page
  // range flag.
  if (startPage_ < 1 || endPage_ < 1) {
    dialog.nFromPage = 1;
    dialog.nToPage = 65535;
  } else {
    dialog.Flags |= PD_PAGENUMS;
    // The dialog's fields are 16 bits wide, hence the limit of 65535. An end before the start is
    // raised to it: 5 to 3 is offered as 5 to 5.
    dialog.nFromPage = static_cast<WORD>(std::min(startPage_, 65535));
    dialog.nToPage = static_cast<WORD>(std::min(std::max(startPage_, endPage_), 65535));
  }
  CPellanPrinter* printer = PrinterOf(printer_);
  if (!printer) return false;
  // The device context the dialog hands back is deleted on every way out, also when the file
  // choice is cancelled or the run throws.
  struct Context {
    PRINTDLGW& dialog;
    ~Context() {
      if (dialog.hDC) DeleteDC(dialog.hDC);
    }
  } context{dialog};
  const int answer = show ? printer->RunPrintDialog(&dialog) : printer->PreparePrintDialog(&dialog);
  if (answer != 1) return false;
  std::u16string file;
  if (dialog.Flags & PD_PRINTTOFILE) {
    CFileTypeList kinds;
    kinds.Add(kPrintFileKind);
    file = ChooseFileOfKinds(owner, std::u16string(ResourceString(kPrintToFileTitle)), kinds, true);
    if (file.empty()) return false;
  }
  // Taken after the last early return and before the first change, so that everything below is
  // undone when the function ends.
  SavedOutput saved(this);
  runFlag_ = true;
  const bool pages = (dialog.Flags & PD_PAGENUMS) != 0;
  // Without a page range the run goes from 1 to -1, and the page loop does not test a negative
  // end.
  startPage_ = pages ? dialog.nFromPage : 1;
  endPage_ = pages ? dialog.nToPage : -1;
  output_ = file.empty() ? 1 : 2;
  if (!file.empty()) outputFilename_ = file;
  RenderReportingErrors(this);
  return true;
}

bool CReport::SaveAsHtml(HWND owner) {
  CFileTypeList kinds;
  for (FileKind kind : kHtmlPageKinds) kinds.Add(kind);
  const std::u16string name = ChooseFileOfKinds(owner, u"", kinds, true);
  if (name.empty()) return false;
  // Only the output, the run flag and the file name change for this command; the report's own
  // start and end page still apply.
  SavedOutput saved(this);
  output_ = 4;
  runFlag_ = true;
  outputFilename_ = name;
  RenderReportingErrors(this);
  return true;
}

int CReport::PrinterSetup() {
  if (CPellanPrinter* printer = PrinterOf(printer_)) printer->ChoosePrinter(nullptr);
  return 1;
}

// The order matters: sources and band elements forget the last run before the first rows are
// fetched, and the onOpen handlers come last, when groups and bands are already reset.
bool CReport::PrepareRun() {
  for (CStreamSource* source : sources_) source->Reset();
  if (group_) {
    ResetBandElements(group_->HeaderBand());
    ResetBandElements(group_->FooterBand());
  }
  for (CStreamSource* source : sources_) source->GoFirstRow();
  bool result = true;
  if (autoSort_)
    for (CStreamSource* source : sources_) {
      const std::vector<std::u16string> keys = source->GroupKeys();
      data::CRowset* rowset = data::RowsetOf(source->RowsetObject());
      data::CQuery* query = rowset && rowset->parent ? data::QueryOfObject(rowset->parent) : nullptr;
      // A source without group keys, or whose rowset has no query with SQL text, is left in its
      // own order.
      if (keys.empty() || !query || query->sql.empty()) continue;
      bool changed = false;
      result = query->SetOrderBy(keys, changed) != 0;
      // A failed sort ends only this loop. The resets and onOpen handlers still run, and the false
      // result then makes the caller give up before the first page.
      if (!result) break;
    }
  for (CPageTemplate* page : templates_) page->Elements().ResetRenderState();
  for (CStreamSource* source : sources_) source->ResetGroups();
  if (group_) group_->ResetBands();
  // onOpen of the report's children, with the first page template as the
  // current one; the one before comes back however the handlers end.
  CPageTemplate* saved = current_;
  struct Restore {
    CReport* report;
    CPageTemplate* page;
    ~Restore() { report->SetCurrentPageTemplate(page); }
  } restore{this, saved};
  current_ = TemplateOfObject(firstPageTemplate_);
  auto open = [this](ISupports* child) {
    if (!child) return;
    // In this mode error 343 from a handler is passed over and any other error goes on to the
    // caller. In the other modes nothing is caught.
    if (renderMode_ == 1) {
      RunContextScope context;
      try {
        FireEvent52(child, 0);
      } catch (const RuntimeError& error) {
        if (error.number != 343) throw;
      }
    } else {
      FireEvent51(child);
    }
  };
  for (CPellanPanelObject* control : controls_) open(control->LanguageObject());
  for (CPageTemplate* page : templates_) {
    open(page->LanguageObject());
    for (int i = 0; i < page->Elements().ControlCount(); ++i)
      if (CPellanPanelObject* control = page->Elements().ControlAt(i)) open(control->LanguageObject());
  }
  GetNotifier().RunAll();
  return result;
}

bool CReport::Render() { return PageLoop(); }

namespace {
ReportWindowOpener windowOpener = nullptr;

// A label file's program has the label kind's extension.
bool IsLabelProgram(std::u16string_view name) {
  // The extension has to be exactly four characters counted from the last dot. Setting bit 0x20
  // makes ASCII capitals small and leaves the dot as it is, so "ADDRESS.LAB" matches and
  // "address.label" does not.
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos || name.size() - dot != 4) return false;
  std::u16string_view ext = name.substr(dot);
  const char16_t* label = u".lab";
  for (size_t i = 0; i < 4; ++i)
    if ((ext[i] | 0x20) != label[i]) return false;
  return true;
}
}  // namespace

void RegisterReportWindowOpener(ReportWindowOpener opener) { windowOpener = opener; }

bool CReport::ShowInWindow() {
  // A viewer shows the report already: it paints again.
  if (viewer_) {
    auto* control = QueryAs<CPellanPanelObject>(viewer_, kIidControl);
    HWND window = control ? control->WindowHandle() : nullptr;
    if (!window) return false;
    InvalidateRect(window, nullptr, 1);
    return true;
  }
  // Until an opener has been registered there is no viewer to be had, and the run answers false.
  ISupports* viewer = windowOpener ? windowOpener(object_, title_, programName_, IsLabelProgram(programName_)) : nullptr;
  if (!viewer) return false;
  // The opener may have entered the viewer in the report already; it is set only if that has not
  // happened.
  if (viewer_ != viewer) ReportViewer(viewer, true);
  return true;
}

bool CReport::PageLoop() {
  // The cancel dialog pumps messages between pages: a render() started from
  // one of them while this one runs is refused.
  if (rendering_) return false;
  const int32_t target = EffectiveOutput();
  SetElementEventsEnabled(true);
  renderMode_ = 0;
  uint32_t flags = target == 1 || target == 2 ? 0x8 : 0;
  CPageTemplate* first = TemplateOfObject(firstPageTemplate_);
  if (!first) return false;
  // Window output leaves before any preparation: the viewer does its own rendering, and this call
  // only opens it or has it painted again.
  if (target == 0) return ShowInWindow();
  if (!PrepareRun()) return false;
  CPrinter device(this);
  const std::u16string title = hasTitle_ ? title_ : std::u16string(ResourceString(kDefaultTitleString));
  // Declared after the device and so destroyed before it: the report lets go of its device pointer
  // while the device still exists.
  RunState state{this};
  if (!device.StartJob(title)) return false;
  const bool html = WritesHtml();
  if (html) {
    uint32_t foreground = 0xFFFFFF, background = 0xFFFFFF;
    const std::u16string colours = first->ColorNormal(nullptr);
    if (!colours.empty()) ParseColorPair(colours, foreground, background);
    std::u16string style;
    // The first template's picture is the page's background.
    ISupports* image = first->Background(nullptr).empty() ? nullptr : first->LanguageObject();
    GetHtmlRenderer()->WritePageHead(static_cast<int>(background), image, title.c_str(), u"", u"", u"", u"",
                                     style.c_str(), nullptr, nullptr);
    flags |= 0x2;
  }
  device_ = &device;
  rendering_ = true;
  // The first template is queued by hand; the loop below goes on for as long as the device has a
  // next page pending.
  device.SetNextPage(first, nullptr);
  reportPage_ = 0;
  const std::u16string progress(ResourceString(kProgressString));
  while (CPageTemplate* page = device.TakeNextPage()) {
    ++reportPage_;
    if (target != 5) SetCancelDialogText(progress + Decimal(reportPage_));
    // With pages 2 to 3 wanted, page 1 is rendered without output, 2 and 3 with it, and page 4 is
    // taken and counted but ends the loop unrendered. Skipped pages have to be run because the
    // later ones continue from where they leave off.
    if (endPage_ >= 0 && reportPage_ > endPage_) break;
    const bool output = reportPage_ >= startPage_;
    flags = output ? flags & ~0x4u : flags | 0x4u;
    page->RenderPage(device, output, flags, nullptr);
    FireEvent103(object_);
    if (device.IsAborted()) break;
  }
  if (html) GetHtmlRenderer()->EndHtmlPage();
  device.EndJob();
  rendering_ = false;
  device_ = nullptr;
  return !device.IsAborted();
}

// Renders on from the pending page until the wanted one is done; -1 takes whichever comes next.
// After a restart, page 3 means running 1 and 2 without output, and a following call for page 4
// without restart renders just one more. Hit rectangles are gathered only for the wanted page.
bool CReport::RenderForDisplay(HDC output, HDC layout, bool* lastPage, CHitRects* hitRects, int32_t page,
                               bool restart, int32_t mode) {
  renderMode_ = mode;
  SetElementEventsEnabled(true);
  // Set at the start so that the early returns, which have no page to follow, also report the last
  // page.
  if (lastPage) *lastPage = true;
  CPageTemplate* first = TemplateOfObject(firstPageTemplate_);
  if (!first) return false;
  CPrinter device(this);
  device.SetPrinterDC(output, false);
  device.SetInfoDC(layout, false);
  if (output) SetTwipsMode(output);
  if (layout) SetTwipsMode(layout);
  device_ = &device;
  // The page left pending stays the report's for the next call.
  struct DisplayState {
    CReport* report;
    ~DisplayState() {
      report->SetRendering(false);
      report->SetRenderingDevice(nullptr);
    }
  } state{this};
  if (restart) {
    if (!PrepareRun()) return false;
    device.SetNextPage(first, nullptr);
    reportPage_ = 0;
  }
  try {
    for (;;) {
      rendering_ = true;
      CPageTemplate* next = device.TakeNextPage();
      if (!next) break;
      ++reportPage_;
      const bool wanted = page == -1 || reportPage_ == page;
      next->RenderPage(device, wanted, 0, wanted ? hitRects : nullptr);
      lastRendered_ = next;
      if (runFlag_) FireEvent103(object_);
      if (lastPage) *lastPage = device.PeekNextPage() == nullptr;
      if (wanted) break;
    }
  } catch (const RuntimeError&) {
    // An error during plain display ends the rendering quietly and what has been drawn so far
    // stands; with the run flag set it goes on to the caller.
    if (runFlag_) throw;
  }
  const bool aborted = device.IsAborted() != 0;
  return !aborted;
}

}  // namespace vorn
