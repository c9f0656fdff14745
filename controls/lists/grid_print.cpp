// The Grid printed as a document: every row from the first on, page after
// page, with the columns of a page cut into slices as wide as the sheet and
// each slice on a sheet of its own. The grid paints in screen pixels; the
// device's pixels per inch scale them onto the sheet.
#include <algorithm>
#include <vector>

#include "app/mdi_child.h"
#include "controls/lists/grid_control.h"
#include "forms/core/control_paint.h"
#include "host/os/gdi.h"
#include "host/os/printing.h"

namespace vorn {

namespace {

constexpr UINT kGridPrintMaxPage = 0xFFFF;
constexpr WORD kGridPrintLastRangePage = 255;

}  // namespace

int CPellanGrid::PreparePrint(CTZWPrintInfo& request) {
  Paint().PreparePrint(request);
  request.SetMaxPage(kGridPrintMaxPage);
  if (SourceCountsRows())
    request.dialog.nToPage = kGridPrintLastRangePage;
  else
    request.dialog.Flags &= ~PD_PAGENUMS;
  return 1;
}

void CPellanGrid::BeginPrint(HDC dc, CTZWPrintInfo& request) {
  // A job that was never ended gives the grid back first.
  if (printJob_) EndPrint(dc, request);
  Paint().BeginPrint(dc, request);
  auto job = std::make_unique<GridPrintJob>();
  if (const ControlPrintState* state = Paint().PrintState()) {
    job->bandTop = state->topMargin;
    job->pageHeight = state->printableHeight;
  }
  // A row with its line in device units; the heading row takes one of the
  // page's rows. A page always holds a row, so the print always ends.
  POINT pitch{0, RowPitch()};
  const int saved = SaveDC(dc);
  ApplyDeviceScale(dc);
  LPtoDP(dc, &pitch, 1);
  RestoreDC(dc, saved);
  job->rowsPerPage = pitch.y > 0 ? std::max(1, job->pageHeight / pitch.y - 1) : 1;
  job->firstColumn = firstScrolledColumn;
  busy = true;
  if (source && source->IsActive()) {
    job->current = GridBookmarkHolder(source, source->GetBookmark());
    GridBatch batch(source);
    source->MoveRow(kGridMoveFirst);
    TakeCurrentAsTop();
  }
  FreeBottom();
  if (columns.size() > 1) firstScrolledColumn = FirstDataColumn();
  printJob_ = std::move(job);
}

bool CPellanGrid::PrintFits(CTZWPrintInfo& request) {
  GridPrintJob* job = printJob_.get();
  request.continuePrinting = job != nullptr;
  if (!job) return false;
  busy = true;
  const bool range = (request.dialog.Flags & PD_PAGENUMS) != 0;
  const bool firstPage = job->pagesBegun++ == 0;
  if (job->finished) {
    request.continuePrinting = false;
    return false;
  }
  GridBatch batch(source);
  if (!source || !source->IsActive() || !GoToTopRow()) {
    // No rows: the first page shows the headings, and it is the last.
    job->finished = 1;
    request.continuePrinting = firstPage && !(range && request.currentPage > 1);
    return request.continuePrinting;
  }
  int notTaken = 0;
  if (!firstPage)
    notTaken = StepDown(job->rowsPerPage);
  else if (range && request.currentPage > 1)
    notTaken = StepDown(static_cast<int>(request.currentPage - 1) * job->rowsPerPage);
  if (notTaken) {
    job->finished = notTaken;
    request.continuePrinting = false;
    return false;
  }
  TakeCurrentAsTop();
  return true;
}

void CPellanGrid::PrintPage(HDC dc, CTZWPrintInfo& request) {
  GridPrintJob* job = printJob_.get();
  if (!job) return;
  // Each data column's left and right edge (its line included) on the sheet.
  const int first = FirstDataColumn(), last = LastColumn();
  std::vector<POINT> edges;
  for (int k = first; k <= last; ++k) {
    edges.push_back({columns[static_cast<size_t>(k)]->rect.left, 0});
    edges.push_back({columns[static_cast<size_t>(k)]->rect.right + gridLineWidth, 0});
  }
  int saved = SaveDC(dc);
  ApplyDeviceScale(dc);
  if (!edges.empty()) LPtoDP(dc, edges.data(), static_cast<int>(edges.size()));
  RestoreDC(dc, saved);
  const size_t count = edges.size() / 2;
  const int sheetWidth = GetDeviceCaps(dc, HORZRES);
  // The headings and the page's rows, no partial row below them.
  const int rowsBottom = (job->rowsPerPage + 1) * RowPitch() - 1;
  size_t start = 0;
  do {
    // A slice takes its first column whatever its width, then the next
    // ones while they fit across the sheet.
    size_t end = std::min(start + 1, count);
    while (end < count && edges[2 * end + 1].x - edges[2 * start].x <= sheetWidth) ++end;
    Paint().PrintWindowText(dc, request);
    saved = SaveDC(dc);
    ApplyDeviceScale(dc);
    RECT area{0, 0, 0, rowsBottom};
    if (count) {
      const CGridColumn& left = *columns[static_cast<size_t>(first) + start];
      const CGridColumn& right = *columns[static_cast<size_t>(first) + end - 1];
      area.left = left.rect.left;
      area.right = right.rect.right + gridLineWidth;
      SetViewportOrgEx(dc, -edges[2 * start].x, job->bandTop, nullptr);
    } else {
      SetViewportOrgEx(dc, 0, job->bandTop, nullptr);
    }
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom + 1);
    PaintInto(dc, area, true);
    RestoreDC(dc, saved);
    Paint().PrintNumberedCaption(dc, request);
    start = end;
    if (start < count) {
      EndPage(dc);
      StartPage(dc);
    }
  } while (start < count);
  GridBatch batch(source);
  job->finished = source && source->IsActive() && GoToTopRow() ? StepDown(job->rowsPerPage) : 1;
}

void CPellanGrid::EndPrint(HDC dc, CTZWPrintInfo& request) {
  std::unique_ptr<GridPrintJob> job = std::move(printJob_);
  if (job) {
    firstScrolledColumn = std::clamp(job->firstColumn, 1, std::max(1, LastColumn()));
    busy = false;
    if (job->current && source) {
      GridBatch batch(source);
      if (source->GoToBookmark(job->current.Get())) TakeCurrentAsTop();
    }
    job.reset();
    FreeBottom();
    markerRow = -1;
    if (windowReady) Reload(false, true, false);
  }
  Paint().EndPrint(dc, request);
}

}  // namespace vorn
