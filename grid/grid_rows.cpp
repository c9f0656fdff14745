// Where the grid stands in its source: the top and bottom bookmarks, the
// two scroll models, vertical scrolling, the reloads after the source
// changed, the new row, and the scroll tip.
#include <algorithm>
#include <cstdlib>

#include "grid/grid.h"
#include "host/os/format.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/system_info.h"
#include "host/os/nonclient.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The three thumb positions used when the source does not number its rows: top row is the first
// row, somewhere between, or the last row.
constexpr int kThumbTop = 0, kThumbMiddle = 4000, kThumbBottom = 12000;
constexpr unsigned kTipString = 35550;

// Without rangeToo the mask holds SIF_POS alone, so min, max and page are ignored and the bar
// keeps its range. A bar without a window is skipped.
void SetVerticalBar(CWnd& bar, int min, int max, int page, int pos, bool rangeToo) {
  if (!bar.hwnd) return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, min, max, static_cast<UINT>(page), pos, 0};
  if (rangeToo) info.fMask |= SIF_RANGE | SIF_PAGE;
  SetScrollInfo(bar.hwnd, SB_CTL, &info, kTrue);
}

}  // namespace

// True only if the source gives a row count, has no linked details and can number its current row.
// A count refreshes rowCount even when the answer is false.
bool CGrid::DecideScrollModel() {
  int count = 0, row = 0;
  const bool counted = source->GetRowCount(&count);
  if (counted) rowCount = count;
  const bool details = source->HasLinkedDetails();
  const bool numbered = source->GetCurrentRowNumber(&row);
  return counted && !details && numbered;
}

// Moves the source itself, so the callers in this file open a GridBatch first. False means there
// is no bookmark or the source refused it.
bool CGrid::GoToTopRow() {
  if (!topBookmark || !source->GoToBookmark(topBookmark.Get())) return false;
  if (hasDetails) source->RestoreDetailPositions(detailRowsets, topDetails.Get());
  return true;
}

bool CGrid::GoToBottomRow() {
  if (!bottomBookmark || !source->GoToBookmark(bottomBookmark.Get())) return false;
  if (hasDetails) source->RestoreDetailPositions(detailRowsets, bottomDetails.Get());
  return true;
}

// The old bookmarks are released before the new ones are fetched. Detail positions are collected
// beside the row, because GoToTopRow restores both.
void CGrid::TakeCurrentAsTop() {
  topBookmark.Reset();
  topDetails.Reset();
  topBookmark = GridBookmarkHolder(source, source->GetBookmark());
  if (hasDetails) source->CollectBookmarks(detailRowsets, topDetails.List());
}

void CGrid::FreeBottom() {
  bottomBookmark.Reset();
  bottomDetails.Reset();
}

// Returns the number of steps that could not be taken, not the number taken. From the third row
// with k = 5 the loop reaches the start with left = 2; stepping back onto the first row undoes one
// move, so it returns 3 and two rows were climbed.
int CGrid::StepUp(int k) {
  if (source->IsAtStart()) return k;
  int left = k;
  while (left > 0 && !source->IsAtStart()) {
    source->MoveRow(kGridMovePrevious);
    --left;
  }
  if (source->IsAtStart()) {
    source->MoveRow(kGridMoveFirst);
    ++left;
  }
  return left;
}

// Mirror of StepUp: returns the steps not taken and leaves the source on the last row instead of
// past it. A source already at the end gives k + 1, which FindBottomAfterScroll turns into zero
// painted rows.
int CGrid::StepDown(int k) {
  int left = k;
  while (left > 0 && !source->IsAtEnd()) {
    source->MoveRow(kGridMoveNext);
    --left;
  }
  if (source->IsAtEnd()) {
    source->MoveRow(kGridMovePrevious);
    ++left;
  }
  return left;
}

// Picks the top row so that the current row, or the last one, lands at the bottom, and sets
// markerRow to match. Callers free the bottom bookmark themselves.
void CGrid::PutCurrentRowAtBottom(bool goToLast) {
  topBookmark.Reset();
  topDetails.Reset();
  GridBatch batch(source);
  if (goToLast) source->MoveRow(kGridMoveLast);
  // Without integral height one more row is held back, since the lowest one may be cut off. A
  // shown new row takes another place. With capacity 10, integral height and goToLast for a new
  // row, n is 8 and the marker becomes 9, one below the last data row.
  int n = visibleRowCapacity - (integralHeight ? 1 : 2);
  if (newRowShown && !source->IsAtEnd()) n -= 1;
  n = std::max(0, n);
  const int notTaken = StepUp(n);
  markerRow = n - notTaken + (newRowShown && goToLast ? 1 : 0);
  TakeCurrentAsTop();
}

// Returns the painted index of the source's saved row, or -1. After an upward move the walk starts
// at the bottom bookmark and does not fall back to the top if it misses; without a usable bottom
// bookmark it starts at the top.
int CGrid::FindMarkerRow() {
  GridBatch batch(source);
  int found = -1;
  if (moveDirection < 0 && GoToBottomRow()) {
    for (int index = paintedRows - 1; index >= 0; --index) {
      if (source->IsAtSavedRow()) {
        found = index;
        break;
      }
      if (index == 0 || source->IsAtStart()) break;
      source->MoveRow(kGridMovePrevious);
    }
  } else if (GoToTopRow()) {
    for (int index = 0; index < std::max(1, visibleRowCapacity) && !source->IsAtEnd(); ++index) {
      if (source->IsAtSavedRow()) {
        found = index;
        break;
      }
      source->MoveRow(kGridMoveNext);
    }
  }
  return found;
}

// Needs the top bookmark to be current already; without one nothing changes.
void CGrid::FindBottomAfterScroll() {
  GridBatch batch(source);
  if (!GoToTopRow()) return;
  const int capacity = std::max(1, visibleRowCapacity);
  // With capacity 10 and four rows from the top on, StepDown(9) returns 6, so paintedRows is 4 and
  // the source stands on the fourth row, which becomes the bottom.
  paintedRows = capacity - StepDown(capacity - 1);
  FreeBottom();
  bottomBookmark = GridBookmarkHolder(source, source->GetBookmark());
  if (hasDetails) source->CollectBookmarks(detailRowsets, bottomDetails.List());
}

void CGrid::SetVerticalThumb(int value) {
  verticalThumb = value;
  SetVerticalBar(vScrollBar, 0, 0, 0, value, false);
}

// Derives the thumb from the top bookmark, so call it after the top has been replaced.
void CGrid::UpdateVerticalThumb() {
  if (!sourceCountsRows) {
    topRowNumber = 1;
    int thumb = kThumbTop;
    if (topBookmark) {
      GridBatch batch(source);
      GoToTopRow();
      // The first row is tested before the last, so a source with a single row shows the thumb at
      // the top.
      thumb = source->IsAtFirstRow() ? kThumbTop : source->IsAtLastRow() ? kThumbBottom : kThumbMiddle;
    }
    uncountedThumb = thumb;
    SetVerticalThumb(thumb);
    return;
  }
  {
    GridBatch batch(source);
    GoToTopRow();
    int row = 1;
    // If the source gives no number, topRowNumber keeps its earlier value.
    if (source->GetCurrentRowNumber(&row)) topRowNumber = row;
  }
  SetVerticalThumb(topRowNumber);
}

void CGrid::UpdateVerticalScrollRange() {
  if (sourceCountsRows) {
    verticalThumb = topRowNumber;
    // A page of 1 lets the thumb reach rowCount itself, since Windows limits the position to max -
    // page + 1.
    SetVerticalBar(vScrollBar, 1, std::max(1, rowCount), 1, topRowNumber, true);
  } else {
    // By the same limit the highest position here is 12000 - 4000 + 1 = 8001, so a thumb set to
    // kThumbBottom rests there. OnVScroll therefore tests for 8000 and above.
    SetVerticalBar(vScrollBar, 0, kThumbBottom, kThumbMiddle, verticalThumb, true);
  }
}

// Counts by walking from the first row, so a short source yields its own row count rather than the
// room available.
void CGrid::EstimateCapacity() {
  ComputeDataArea();
  GridBatch batch(source);
  source->MoveRow(kGridMoveFirst);
  int sum = dataArea.top, count = 0;
  // With the area from 20 to 100, rowHeight 20 and pitch 21, integral height gives 3 rows, as the
  // fourth would end at 103. Otherwise a row only has to begin inside the area, which gives 4.
  auto fits = [&] { return dataArea.bottom >= sum + (integralHeight ? rowHeight : 0); };
  while (!source->IsAtEnd() && fits()) {
    source->MoveRow(kGridMoveNext);
    sum += RowPitch();
    ++count;
  }
  visibleRowCapacity = count;
}

// Returns 0 and only sets the reloaded flag while the window is not ready. Otherwise it settles
// the scroll model, then the top row, then the thumb, and paints last, since each step uses the
// one before.
int CGrid::Reload(bool, bool reopenEditor, bool resetTop) {
  reloaded = true;
  if (!windowReady) return 0;
  const bool counting = DecideScrollModel();
  if (counting != sourceCountsRows) {
    sourceCountsRows = counting;
    UpdateVerticalScrollRange();
  }
  if (source->IsAtEnd()) {
    if (busy) source->MoveRow(kGridMoveLast);
    paintedRows = -1;
  }
  // After a change of order the old top bookmark no longer marks a useful place, so the current
  // row becomes the top.
  if (source->OrderChangedSince(topBookmark.Get())) {
    TakeCurrentAsTop();
  } else {
    int row = 0;
    bool numbered = false;
    {
      GridBatch batch(source);
      GoToTopRow();
      numbered = source->GetCurrentRowNumber(&row);
    }
    // The old top survives only if the caller did not ask for a reset and the source can still
    // number a row.
    if (resetTop || !numbered) TakeCurrentAsTop();
  }
  UpdateVerticalThumb();
  FreeBottom();
  markerRow = -1;
  if (reopenEditor) CloseEditor();
  RepaintRows();
  RebuildIndicator();
  // The editor stays closed if CloseEditor left editing set, or if a row selection has just been
  // made.
  if (reopenEditor && !editing && !((rowSelect || multiSelect) && selectionFresh)) PlaceEditor();
  Invalidate(false);
  return 1;
}

void CGrid::ReloadRows() {
  if (!newRowStep) Reload(false, true, false);
}

// Makes the current row the top one, unlike RefreshRows, which puts it at the bottom.
void CGrid::ReloadFromSource() {
  if (busy || !windowReady) return;
  const bool wasEditing = editing;
  if (editing || rowSelect || multiSelect) CloseEditor();
  if (!shiftHeld) extendingSelection = false;
  if (sourceCountsRows) {
    int row = 1;
    if (source->GetCurrentRowNumber(&row)) topRowNumber = row;
    SetVerticalThumb(topRowNumber);
  } else {
    SetVerticalThumb(0);
  }
  uncountedThumb = 0;
  TakeCurrentAsTop();
  FreeBottom();
  markerRow = -1;
  Relayout();
  // wasEditing && !editing means the editor really closed; if it stayed open it must not be placed
  // a second time.
  if ((wasEditing && !editing) || (!wasEditing && (rowSelect || multiSelect))) PlaceEditor();
  Invalidate(false);
}

void CGrid::RefreshRows() {
  if (pageDownStep) {
    ReloadResetMarker();
    return;
  }
  if (busy) return;
  const bool wasEditing = editing;
  if (editing || rowSelect || multiSelect) CloseEditor();
  if (!shiftHeld) extendingSelection = false;
  PutCurrentRowAtBottom(false);
  FreeBottom();
  // The walk of the paint finds the current row again.
  markerRow = -1;
  Relayout();
  UpdateVerticalThumb();
  if (wasEditing && !editing) {
    if (source->IsAtEnd()) markerRow = -1;
    PlaceEditor();
  }
  Invalidate(false);
}

void CGrid::BeginAppendRow() {
  // Set before PutCurrentRowAtBottom, which reads it to put the marker on the new row.
  newRowShown = true;
  const bool wasEditing = editing;
  if (editing || rowSelect || multiSelect) CloseEditor();
  SetVerticalThumb(kThumbBottom);
  PutCurrentRowAtBottom(true);
  // The marker is kept aside and written back after Relayout, because it points at the new row,
  // which has no source row to be found by.
  const int marker = markerRow;
  FreeBottom();
  topRowNumber = 1;
  uncountedThumb = kThumbBottom;
  Relayout();
  markerRow = marker;
  RebuildIndicator();
  if (wasEditing && !editing) PlaceEditor();
  Invalidate(false);
}

void CGrid::EndAppendRow() {
  if (!newRowShown) return;
  newRowShown = false;
  ReloadResetMarker();
}

void CGrid::ResyncToSource(bool keepPaintedRows) {
  if (busy) return;
  int count = 0;
  if (source->GetRowCount(&count)) rowCount = count;
  UpdateVerticalScrollRange();
  // Cleared before the rows are placed, so no room is kept for a new row.
  newRowShown = false;
  PutCurrentRowAtBottom(false);
  if (!keepPaintedRows) paintedRows = -1;
  const bool wasEditing = editing;
  CloseEditor();
  FreeBottom();
  markerRow = -1;
  Relayout();
  UpdateVerticalThumb();
  if (wasEditing) PlaceEditor();
  Invalidate(true);
}

// Repaints only the row the marker leaves and then moves marker and editor. During a page step, or
// if the current row is not among the painted ones, it does a full reload instead.
void CGrid::RefreshCurrentRow() {
  if (busy || !windowReady) return;
  const int previous = markerRow;
  const int found = FindMarkerRow();
  if (pageDownStep || pageUpStep || found < 0) {
    Reload(false, true, true);
    return;
  }
  if (editing || rowSelect || multiSelect) CloseEditor();
  if (previous >= 0 && rowsBitmap) {
    HDC screen = GetDC(hwnd);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, rowsBitmap);
    {
      GridBatch batch(source);
      if (GoToTopRow()) {
        // Walks from the top to the row that held the marker, so that row's data is painted back
        // into its own place in the bitmap.
        StepDown(previous);
        PaintRowsFromCurrent(dc, previous, 1);
      }
    }
    // The bitmap must be selected out before the DC is deleted, since GDI allows a bitmap in only
    // one memory DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(hwnd, screen);
  }
  markerRow = found;
  currentRow = CurrentRowFromMarker(found);
  if (!((rowSelect || multiSelect) && selectionFresh)) {
    PlaceEditor();
    MoveEditor();
  }
  RebuildIndicator();
  Invalidate(true);
}

void CGrid::DropRowState() {
  editorHadFocus = false;
  if (GridBookmarkList* saved = source->GetSavedDetailBookmarks(); saved && !saved->empty())
    source->FreeBookmarks(saved);
  // The detail bookmarks go before detailRowsets is cleared, because they were collected from
  // those rowsets.
  topBookmark.Reset();
  bottomBookmark.Reset();
  topDetails.Reset();
  bottomDetails.Reset();
  selectedRows.clear();
  selectedDetails.clear();
  source->ClearList(&detailRowsets);
  hasDetails = false;
  headingWnd.DropBitmap();
  const bool editingAllowed = allowEditing;
  // Editing is switched off only for the length of the reload; the caller's setting is put back
  // afterwards.
  allowEditing = false;
  ReloadResetMarker();
  allowEditing = editingAllowed;
}

int CGrid::RelayoutAndRefocus() { return RelayoutAndRepaint(true); }

int CGrid::ReloadDetails() {
  const bool had = hasDetails;
  const bool now = source->HasLinkedDetails();
  if (had || !detailRowsets.empty()) {
    topDetails.Reset();
    bottomDetails.Reset();
    selectedDetails.clear();
    source->ClearList(&detailRowsets);
  }
  if (now) source->CollectDetailRowsets(&detailRowsets);
  // Set before Reload, which takes a new top row and collects detail bookmarks according to this
  // flag.
  hasDetails = now;
  return Reload(true, false, true);
}

void CGrid::RepaintCurrentRow() {
  if (!windowReady || markerRow < 0 || !rowsBitmap) return;
  const bool wasEditing = editing;
  CloseEditor();
  HDC screen = GetDC(hwnd);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, rowsBitmap);
  // With a pitch of 21, marker 3 and a heading top of 20, the row starts at 63 + 20 = 83 in the
  // bitmap.
  const int top = RowPitch() * markerRow + HeadingTop();
  for (int k = firstScrolledColumn; k < firstScrolledColumn + visibleColumns && k < static_cast<int>(columns.size());
       ++k)
    RepaintCellAt(dc, *columns[k], top, top + rowHeight, 1);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(hwnd, screen);
  if (wasEditing) PlaceEditor();
  Invalidate(false);
}

void CGrid::RepaintCurrentCell() {
  if (editing) RepaintCellNow();
}

// ---- vertical scrolling

void CGrid::ScrollToFirstOrLast(bool last) {
  {
    GridBatch batch(source);
    source->MoveRow(last ? kGridMoveLast : kGridMoveFirst);
    // Runs inside the batch, while the source stands on the first or last row, so that the reset
    // makes that row the top. Reload clears the marker, hence the search afterwards.
    Reload(false, false, true);
  }
  markerRow = FindMarkerRow();
  if (!last || markerRow < 0) {
    MoveEditor();
    RebuildIndicator();
  }
}

// Two models share this handler: a counting source scrolls to a row number, any other by steps
// from the top bookmark. Nothing scrolls while the new row is shown.
void CGrid::OnVScroll(int code, int position) {
  if (!source) return;
  source->SetEditorButtonState(currentRow, GetCurrentColumnNumber(), 0);
  if (newRowShown) return;
  const int capacity = std::max(1, visibleRowCapacity);
  if (sourceCountsRows) {
    if (code == SB_ENDSCROLL) {
      HideTip();
      return;
    }
    if (!tipShown && hasVScrollHintText && !suppressTip) ShowTip(TipText(verticalThumb));
    const int t = topRowNumber;
    int p = t;
    bool force = false;
    switch (code) {
      case SB_LINEUP: p = t - 1; break;
      case SB_LINEDOWN: p = t + 1; break;
      // A page keeps one row in view. With capacity 10 and top row 21, page down goes to 30, the
      // former bottom row, and page up goes to 12, which leaves 21 at the bottom.
      case SB_PAGEUP: p = t + 1 - capacity; break;
      case SB_PAGEDOWN: p = t + capacity - 1; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: {
        // The position is asked from the bar because the scroll message carries only 16 bits of
        // it, too few for long sources.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(vScrollBar.hwnd, SB_CTL, &info);
        p = info.nTrackPos;
        if (p == verticalThumb) force = true;
        break;
      }
      default: break;
    }
    if (p > rowCount) {
      p = rowCount;
      force = true;
    }
    // Comes after the upper limit, so an empty source with rowCount 0 still asks for row 1.
    if (p < 2) p = 1;
    if (p == t && !force) return;
    bool reached = false;
    {
      // While busy is set, ReloadFromSource, RefreshRows, ResyncToSource and RefreshCurrentRow
      // return at once, so notifications from this move cannot disturb the top row being replaced.
      GridFlagGuard<bool> busyNow(busy, true);
      GridBatch batch(source);
      reached = source->GoToRowNumber(p) && source->HasCurrentRow();
      if (reached) {
        TakeCurrentAsTop();
        FreeBottom();
      }
    }
    if (reached) {
      SetVerticalThumb(p);
      const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
      // Shifting the bitmap pays only if at least five rows stay in view. With capacity 10 a line
      // step keeps 9 and shifts; a page step keeps 1 and repaints everything.
      if (thumb || capacity - std::abs(t - p) < 5) {
        markerRow = -1;
        topRowNumber = p;
        RepaintRows();
        RebuildIndicator();
      } else {
        topRowNumber = p;
        FindBottomAfterScroll();
        ScrollRowsBitmap(t - p);
      }
    } else {
      // A row the source cannot reach by number: this message scrolls as
      // for a source that does not count.
      sourceCountsRows = false;
      OnVScroll(code, position);
      // The inner call left the thumb at one of the three fixed positions, so it is worked out
      // again from the new top row's number.
      sourceCountsRows = true;
      UpdateVerticalThumb();
    }
    MoveEditor();
    if (scrollTip) scrollTip->SetText(TipText(p));
    Invalidate(false);
    UpdateWindow();
    return;
  }
  int c = 0;
  bool first = false, last = false;
  switch (code) {
    case SB_LINEUP: c = -1; break;
    case SB_LINEDOWN: c = 1; break;
    case SB_PAGEUP: c = 1 - capacity; break;
    case SB_PAGEDOWN: c = capacity - 1; break;
    // Only the final drop counts here; tracking is ignored. The drop is read against the last
    // settled position: from the middle, 6500 pages down, 1500 pages up, 3000 does nothing, and 0
    // or 8000 and above jump to an end.
    case SB_THUMBPOSITION:
      if (uncountedThumb == kThumbTop) {
        if (position >= 8000) last = true;
        else if (position > 0) c = capacity - 1;
      } else if (uncountedThumb == kThumbMiddle) {
        if (position >= 8000) last = true;
        else if (position == 0) first = true;
        else if (position > 6000) c = capacity - 1;
        else if (position < 2000) c = 1 - capacity;
      } else if (uncountedThumb == kThumbBottom) {
        if (position == 0) first = true;
        else if (position < kThumbBottom) c = 1 - capacity;
      }
      break;
    default: break;
  }
  if (first || last) {
    ScrollToFirstOrLast(last);
    Invalidate(false);
    return;
  }
  if (c == 0) return;
  // The thumb already says there is nothing further that way, so the source is not asked.
  if (!sourceCountsRows && ((c > 0 && uncountedThumb == kThumbBottom) || (c < 0 && uncountedThumb == kThumbTop)))
    return;
  int taken = 0;
  {
    GridBatch batch(source);
    if (!GoToTopRow()) {
      // The batch is ended first because ScrollToFirstOrLast opens its own.
      batch.End();
      ScrollToFirstOrLast(false);
      Invalidate(false);
      return;
    }
    if (c < 0) {
      const int left = StepUp(-c);
      // For c = -9 with three steps left over, taken is -6. Any step left over also means the
      // first row was hit, so the thumb goes to the top.
      taken = -(-c - left);
      uncountedThumb = left ? kThumbTop : source->IsAtFirstRow() ? kThumbTop : kThumbMiddle;
    } else {
      const int left = StepDown(c);
      taken = c - left;
      uncountedThumb = (left || source->IsAtLastRow()) ? kThumbBottom : kThumbMiddle;
    }
    SetVerticalThumb(uncountedThumb);
    // Leaves before the bookmarks are replaced, as the top row did not change.
    if (taken == 0) return;
    TakeCurrentAsTop();
    FreeBottom();
  }
  if (capacity - std::abs(taken) < 5) {
    markerRow = -1;
    RepaintRows();
    RebuildIndicator();
  } else {
    FindBottomAfterScroll();
    // The sign is turned round: rows move up in the bitmap when the top row moves down, as with t
    // - p above.
    ScrollRowsBitmap(-taken);
  }
  topRowNumber += taken;
  MoveEditor();
  Invalidate(false);
}

// ---- the tip

std::u16string CGrid::TipText(int top) const {
  const std::u16string format(ResourceString(kTipString));
  return FormatToText(format, {top, std::max(1, rowCount)});
}

// Does nothing while a tip exists. tipShown is set only after the window was created; a failed
// attempt drops the object, so a later scroll can try again.
void CGrid::ShowTip(const std::u16string& text) {
  if (scrollTip) return;
  RECT bar{};
  vScrollBar.GetWindowRect(&bar);
  static LPCWSTR tipClass = FrameworkWindowClassWith("VornGridTip", nullptr, nullptr, nullptr);
  scrollTip = std::make_unique<CScrollBarTip>();
  scrollTip->text = text;
  // Screen coordinates, as a popup needs: a box 150 wide and 20 high, directly left of the scroll
  // bar.
  const RECT r{bar.left - 150, bar.top, bar.left, bar.top + 20};
  if (!scrollTip->CreateEx(0, tipClass, u"", WS_POPUP | WS_DISABLED | WS_BORDER, r, this, 0)) {
    scrollTip.reset();
    return;
  }
  // Shown without activation, so the focus stays where it is during the scroll.
  scrollTip->ShowWindow(SW_SHOWNOACTIVATE);
  tipShown = true;
}

void CGrid::HideTip() {
  if (scrollTip) {
    // The window is destroyed while its object still exists, and only then is the object released.
    if (scrollTip->hwnd) scrollTip->DestroyWindow();
    scrollTip.reset();
  }
  tipShown = false;
}

}  // namespace vorn
