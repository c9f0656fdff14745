/*
 * Prints an editor's text page by page: BeginPrinting builds the printer's fonts and the layout,
 * PrintPage turns a page number into a range of lines, and PrintLine draws one line run by run.
 * The layout is the state they share: PrintPage does nothing without it, and its done flag ends
 * the page loop. Two paths drive these steps, PrintEditorDocument with a loop of its own and
 * CEditorPrintSteps for a frame that asks for one page at a time. Both need BeginPrinting before
 * the first page and EndPrinting after the last.
 */
#include "editor/editor_printing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "editor/editor_commands.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "engine/interp/errors.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "host/os/clock.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/printing.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kPageText = 31560;
constexpr size_t kPageTextLimit = 40;
constexpr int kPrintRunCount = 200;
constexpr int kDefaultPrinterHeight = -15;

// Packs the three styles into one number for SelectAttributeFont: bold in the low byte, italic
// from bit 8, underline from bit 16. Bold and underline flags of 1 give 0x10001; 0 is the plain
// font.
uint32_t AttributesOf(const ColorRecord& r) {
  return uint32_t(r.bold) | (uint32_t(r.italic) << 8) | (uint32_t(r.underline) << 16);
}

std::u16string Decimal(long long n) {
  std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

CEditorPrinting::~CEditorPrinting() { EndPrinting(); }

// layout_ is filled last, so a failure on a fresh object leaves Done() true and PrintPage without
// effect.
bool CEditorPrinting::BeginPrinting(HDC dc) {
  CScrivoView* view = site_.EditorView();
  if (dc == nullptr || view == nullptr || view->Host() == nullptr) return false;
  // The editor's face at the printer's resolution.
  const FontSet& screen = EditorFontSet();
  std::u16string face = screen.face[0] != 0 ? std::u16string(screen.face) : std::u16string(u"Courier New");
  int height = screen.height;
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  // A negative height is a character height in pixels, taken here at 96 per inch: -13 on a 600 dpi
  // printer becomes -13 * 600 / 96 = -81.
  if (height < -1 && dpi > 0) height = int(int64_t(height) * dpi / 96);
  if (height >= -1) height = kDefaultPrinterHeight;
  if (!BuildAltFontSet(dc, face.c_str(), height, screen.charSet == 255 ? 0 : screen.charSet, view->Host()->colors))
    return false;
  auto layout = std::make_unique<PrintLayout>();
  // The metrics are those of the selected font, so the printer's plain font must be in the DC
  // before they are read.
  SelectAttributeFont(dc, 0);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  layout->lineHeight = std::max<int32_t>(1, metrics.tmHeight + metrics.tmExternalLeading);
  layout->physicalOffsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  // With a line height of 100 and an offset of 150 the margin is 250; a page 6600 high then has a
  // body of 6100 and takes 61 lines.
  layout->topMargin = layout->lineHeight + std::max(layout->lineHeight, layout->physicalOffsetY);
  layout->bottomMargin = layout->topMargin;
  layout->bodyHeight = GetDeviceCaps(dc, VERTRES) - layout->topMargin - layout->bottomMargin;
  // A page too small for one line still takes one, so that the pages end.
  layout->linesPerPage = std::max<int32_t>(1, layout->bodyHeight / layout->lineHeight);
  // The clock is read once per job, so each page's footer shows the same time. 14:30:05 is stored
  // as 52205000.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  layout->printDate = DayNumberOfYear(now.wYear) + MonthStartTable(now.wYear, now.wMonth, now.wDay);
  layout->printTime = now.wHour * 3600000 + now.wMinute * 60000 + now.wSecond * 1000;
  layout_ = std::move(layout);
  return true;
}

void CEditorPrinting::PrintPage(HDC dc, int page, bool selection) {
  CScrivoView* view = site_.EditorView();
  if (layout_ == nullptr || view == nullptr || view->Instance() == nullptr || page < 1) return;
  PrintLayout& l = *layout_;
  SelectAttributeFont(dc, 0);
  SetTextColor(dc, 0);
  SetBkColor(dc, 0xFFFFFF);
  std::u16string header = site_.Title();
  if (header.empty()) header = site_.FileName();
  std::u16string footer(ResourceString(kPageText).substr(0, kPageTextLimit));
  footer += Decimal(page) + u" " + DateTimeText(l.printDate, l.printTime, false);
  UINT saved = SetTextAlign(dc, TA_CENTER);
  int middle = GetDeviceCaps(dc, HORZRES) / 2;
  TextOutW(dc, middle, l.topMargin / 2, header.c_str(), int(header.size()));
  TextOutW(dc, middle, l.topMargin + l.bodyHeight, footer.c_str(), int(footer.size()));
  SetTextAlign(dc, saved);
  int32_t count = view->Instance()->lineCount;
  int32_t first = 0, last = count;
  int32_t offset = int32_t(int64_t(l.linesPerPage) * (page - 1));
  if (selection) {
    int32_t blockFirst = 1, blockLast = count;
    GetBlockLineRange(*view, &blockFirst, &blockLast);
    first = offset + blockFirst;
    last = std::min(count, blockLast);
  } else {
    first = offset + 1;
  }
  // Reached when no line is left for this page, as with an empty text; without the flag the page
  // loop would not end.
  if (first > last) {
    l.done = 1;
    return;
  }
  int32_t y = l.topMargin;
  int32_t line = first;
  for (int n = 0; n < l.linesPerPage && line <= last; ++n, ++line, y += l.lineHeight) PrintLine(dc, line, y);
  // The flag is set with the last line's page, so 60 lines at 60 per page end after page 1 with no
  // empty page behind.
  if (line > last) l.done = 1;
}

void CEditorPrinting::PrintLine(HDC dc, int32_t line, int32_t y) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  KernelApi* api = view->Host()->kernel;
  int capacity = int(view->Instance()->maxLineLength) + 1;
  std::vector<char16_t> text;
  std::vector<PaintRun> runs(kPrintRunCount);
  try {
    text.assign(size_t(std::max(capacity, 4097)), u'\0');
  } catch (const std::bad_alloc&) {
    RaiseError(107);
    return;
  }
  LinePaintInfo info;
  api->getBlockForPaint(0, &info, view->Position());
  info.text = text.data();
  info.textCapacity = int16_t(std::min<size_t>(text.size(), 0x7FFF));
  info.runs = runs.data();
  info.runCapacity = kPrintRunCount;
  if (api->getLineForPaint(&info, line, view->Position()) != 1) return;
  view->MergeRuns(info);
  const ColorTable& colors = view->Host()->colors;
  // Of the seven low bits the lowest one set chooses the highlight: 0x06 gives
  // kClassLineHighlightFirst + 1. A highlight overrides the runs' own classes for the whole line.
  uint16_t attribute = view->GetLineAttribute(line) & 0x7F;
  int highlight = -1;
  for (int k = 0; k < 7; ++k)
    if (attribute & (1u << k)) {
      highlight = kClassLineHighlightFirst + k;
      break;
    }
  bool coloured = info.language != 0;
  int32_t x = 0;
  int column = 1;
  // Runs carry only their last column, counted from 1, so each starts where the one before ended:
  // ends of 5 and 12 give columns 1 to 5 and 6 to 12. Ends beyond the line are cut, and empty runs
  // are skipped.
  for (int r = 0; r < info.runCount && column <= info.columns; ++r) {
    int end = std::min<int>(info.runs[r].endColumn, info.columns);
    int count = end - column + 1;
    if (count <= 0) continue;
    int cls = highlight >= 0 ? highlight : coloured ? int(info.runs[r].colorClass) : int(kClassPlainText);
    cls = std::clamp(cls, 0, kColorClassCount - 1);
    SetTextColor(dc, 0);
    SetBkColor(dc, 0xFFFFFF);
    SelectAttributeFont(dc, coloured || highlight >= 0 ? AttributesOf(colors.classes[cls]) : 0);
    const char16_t* piece = info.text + (column - 1);
    view->DrawRun(dc, x, y, column, line, piece, count, false, false);
    // Measured with the run's font still selected, as bold and plain text can differ in width.
    SIZE extent{};
    GetTextExtentPoint32W(dc, piece, count, &extent);
    x += extent.cx;
    column = end + 1;
  }
}

void CEditorPrinting::EndPrinting() {
  if (layout_ == nullptr) return;
  layout_.reset();
  ResetAltFontInfo();
}

bool PrintEditorDocument(SourceEditorSite& site, HDC dc, bool selection, const std::u16string& title,
                         std::string* written) {
  CEditorPrinting printing(site);
  if (!printing.BeginPrinting(dc)) return false;
  DOCINFOW document{int(sizeof(DOCINFOW)), title.c_str(), nullptr, nullptr, 0};
  if (StartDocW(dc, &document) <= 0) return false;
  for (int page = 1; !printing.Done(); ++page) {
    if (StartPage(dc) <= 0) break;
    printing.PrintPage(dc, page, selection);
    if (EndPage(dc) <= 0) {
      printing.EndPrinting();
      AbortDoc(dc);
      return false;
    }
  }
  printing.EndPrinting();
  // The output file's name is asked for before EndDoc closes the job.
  std::string file = DocumentOutputFile(dc);
  if (EndDoc(dc) <= 0) return false;
  if (written != nullptr) *written = file;
  return true;
}

namespace {
// No printing to a file, the copies from the device mode, the selection
// only while a block is marked.
void SetEditorPrintFlags(CScrivoView* view, CTZWPrintInfo& info) {
  info.dialog.Flags |= PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_RETURNDC;
  if (view == nullptr || view->Instance() == nullptr ||
      !IDEApi_HasValidBlock(view->Host()->kernel->runCommands, view->Position()))
    info.dialog.Flags |= PD_NOSELECTION;
}
}  // namespace

bool CEditorPrintSteps::PrintWindow(SourceEditorSite& site, CWnd* owner, CTZWPrintInfo& info, bool dialogFlag) {
  SetEditorPrintFlags(site.EditorView(), info);
  return PrepareChildPrinting(owner, info, dialogFlag);
}

// A failed start drops the object, so PrepareDC stops the job before its first page.
void CEditorPrintSteps::BeginPrinting(SourceEditorSite& site, HDC dc) {
  printing_ = std::make_unique<CEditorPrinting>(site);
  if (!printing_->BeginPrinting(dc)) printing_.reset();
}

void CEditorPrintSteps::PrepareDC(CTZWPrintInfo& info) const {
  info.continuePrinting = printing_ != nullptr && !printing_->Done();
}

void CEditorPrintSteps::PrintPage(HDC dc, const CTZWPrintInfo& info) {
  if (printing_ != nullptr)
    printing_->PrintPage(dc, static_cast<int>(info.currentPage), (info.dialog.Flags & PD_SELECTION) != 0);
}

bool PrintEditor(SourceEditorSite& site) {
  CScrivoView* view = site.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return false;
  CTZWPrintInfo info;
  SetEditorPrintFlags(view, info);
  if (!PrepareChildPrinting(nullptr, info, true) || info.dialog.hDC == nullptr) return false;
  std::u16string title = site.Title();
  if (title.empty()) title = site.FileName();
  return PrintEditorDocument(site, info.dialog.hDC, (info.dialog.Flags & PD_SELECTION) != 0, title, nullptr);
}

}  // namespace vorn::editor
