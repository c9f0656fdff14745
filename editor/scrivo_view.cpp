/*
 * Shows one kernel instance's text in a window and turns mouse actions and calls into kernel
 * command lists. A request patches its operands into a list, Run hands the list to the kernel, and
 * UpdateAllViews then brings the views in the ring of positions up to date; a few requests leave
 * that last step to the caller. View and kernel share the ViewPosition, which holds the cursor,
 * the first visible line and column and a pointer to the view's row table. The row table says
 * which rows must be moved or repainted; UpdateDisplay acts on it and clears it.
 */
#include "editor/scrivo_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "editor/command_lists.h"
#include "editor/requests.h"

namespace vorn::editor {

namespace {

// Set at the start of each UpdateDisplay, so it describes the view painted last and not a
// particular view.
bool g_commandWindowDisplay = false;
// One run buffer shared by all views, enough because lines are painted one at a time. PaintLine
// may swap in a larger buffer but has to put this one back.
PaintRun g_staticRuns[kStaticRunCount];

CScrivoView* ViewOf(ViewPosition* position);

// A position with no view behind it counts one pixel as one column, so both queries hand their
// argument back.
int16_t QueryVisibleColumns(ViewPosition* position, int32_t line, int32_t pixelWidth) {
  CScrivoView* v = ViewOf(position);
  return v == nullptr ? int16_t(pixelWidth) : int16_t(v->ColumnAtPixel(line, pixelWidth));
}
int32_t QueryPixelOfColumn(ViewPosition* position, int32_t line, int16_t column) {
  CScrivoView* v = ViewOf(position);
  return v == nullptr ? column : v->PixelOfColumn(line, column);
}
// The address of this table is also the mark by which ViewOf recognises a position that belongs to
// a view; a copy of the table would not be recognised.
const ViewQueries kViewQueries{&QueryVisibleColumns, &QueryPixelOfColumn};

// Positions made by views carry the view behind them; others (a kernel's
// own) have none.
CScrivoView* ViewOf(ViewPosition* position) {
  // The comparison must come before the cast: the cast is right only for a position that is the
  // first member of a ViewLink.
  if (position == nullptr || position->queries != &kViewQueries) return nullptr;
  return reinterpret_cast<ViewLink*>(position)->view;
}

// The Set and SetMove calls address a command by its place in the list, counted from 0. In
// MoveToList, MoveToPosition is the third command, so MoveTo patches command 2. Inserting or
// moving a command here means changing those numbers in the methods as well.
VORN_LIST_TEMPLATE(MoveToList, .Add("BeginUndoStep").Add("EndMatchMark").Add("MoveToPosition").Add("FixScreenPos")
                                   .Add("EndAndCommit"))
VORN_LIST_TEMPLATE(ViewFixScreenList, .Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(SelectRangeList, .Add("SetBlockType").Add("MarkPosition", {0x11}).Add("HideBlock")
                                        .Add("MoveToPosition").Add("MarkPosition", {0x13}).Add("MoveToPosition")
                                        .Add("MarkPosition", {0x12}).Add("HighlightBlock").Add("MarkPosition", {3})
                                        .Add("EndList"))
#define VORN_SELECT_ALL(show)                                                                                    \
  .Add("BeginUndoStep").Add("EndMatchMark").Add("SetBlockType", {3}).Add("MarkPosition", {0x11}).Add("HideBlock") \
      .Add("EndCursor").Add("MarkPosition", {0x13}).Add("HomeCursor").Add("MarkPosition", {0x12}).Add(show)       \
      .Add("MarkPosition", {3}).Add("EndAndCommit")
VORN_LIST_TEMPLATE(SelectAllList, VORN_SELECT_ALL("HighlightBlock"))
VORN_LIST_TEMPLATE(MarkAllList, VORN_SELECT_ALL("NullCmd"))
#undef VORN_SELECT_ALL
VORN_LIST_TEMPLATE(ClearDocumentList, .Add("ClearDocument").Add("ClearModified").Add("EndList"))
VORN_LIST_TEMPLATE(AppendLineList, .Add("BeginUndoStep").Add("EndMatchMark").Add("EndCursor").Add("InsertChar", {13})
                                       .Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(AppendLineEndList, .Add("InsertChar", {32}).Add("LeftOfLine").Add("DeleteChar").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(LastLineList, .Add("EndCursor").Add("LeftOfLine").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(LineTextList, .Add("GetLineText").Add("EndList"))
VORN_LIST_TEMPLATE(LineLengthList, .Add("GetLineLength").Add("EndList"))
VORN_LIST_TEMPLATE(LineFlagsList, .Add("GetLineFlags").Add("EndList"))
VORN_LIST_TEMPLATE(SetLineFlagsList, .Add("SetLineFlags").Add("RepaintLine").Add("EndList"))
VORN_LIST_TEMPLATE(EndListOnly, .Add("EndList"))
VORN_LIST_TEMPLATE(PressList, .Add("BeginUndoStep").Add("EndMatchMark").Add("MoveToPosition").Add("EndList"))
VORN_LIST_TEMPLATE(AnchorList, .Add("HideBlock").Add("ExtendBlockBeg").Add("EndList"))
VORN_LIST_TEMPLATE(MoveAnchorList, .Add("BeginUndoStep").Add("HideBlock").Add("ExtendBlockBeg").Add("EndList"))
VORN_LIST_TEMPLATE(DragMoveList, .Add("EndMatchMark").Add("MoveToPosition").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(DragExtendList, .Add("ExtendBlockEnd").Add("HighlightBlock").Add("EndList"))
VORN_LIST_TEMPLATE(ReanchorList, .Add("ExtendBlockBeg").Add("EndList"))
VORN_LIST_TEMPLATE(ReleaseList, .Add("ExtendBlockEnd").Add("HighlightBlock").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(WordList, .Add("BeginUndoStep").Add("EndMatchMark").Add("SetBlockType", {3})
                                 .Add("MarkPosition", {0x11}).Add("HideBlock").Add("CursorRight")
                                 .Add("SkipCursor", {1}).Add("SkipCursor", {0}).Add("SkipCursor", {0x11})
                                 .Add("SkipCursor", {0x10}).Add("MarkPosition", {0x13}).Add("SkipCursor", {1})
                                 .Add("SkipCursor", {0}).Add("MarkPosition", {0x12}).Add("HighlightBlock")
                                 .Add("MarkPosition", {3}).Add("FixScreenPos").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(WholeLineList, .Add("BeginUndoStep").Add("EndMatchMark").Add("SetBlockType", {3})
                                      .Add("MarkPosition", {0x11}).Add("HideBlock").Add("RightOfLine")
                                      .Add("CursorCharRight").Add("MarkPosition", {0x13}).Add("CursorCharLeft")
                                      .Add("LeftOfLine").Add("MarkPosition", {0x12}).Add("HighlightBlock")
                                      .Add("MarkPosition", {3}).Add("FixScreenPos").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(ExtendToList, .Add("BeginUndoStep").Add("EndMatchMark").Add("ExtendBlockBeg")
                                     .Add("MoveToPosition").Add("EndList"))
VORN_LIST_TEMPLATE(ExtendEndList, .Add("ExtendBlockEnd").Add("HighlightBlock").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(ToggleHideList, .Add("BeginUndoStep").Add("ToggleHideBlock").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(BeginStepList, .Add("BeginUndoStep").Add("EndList"))
VORN_LIST_TEMPLATE(PaintScreenList, .Add("PaintScreen").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(SetUndoLimitList, .Add("SetUndoLimit").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(SetTabStopsList, .Add("SetTabStops").Add("EndList"))

// (line, column) as a list's MoveToPosition operands.
void SetMove(PatchedList& list, int command, int column, int32_t line) {
  // The operands are stored column first, as 16 bits, then the line as 32 bits.
  list.Set<uint16_t>(command, 0, uint16_t(column)).Set<uint32_t>(command, 1, uint32_t(line));
}

}  // namespace

bool CScrivoView::CommandWindowDisplay() { return g_commandWindowDisplay; }

// An owning view opens an instance through the host's hook or, without a hook, directly from the
// kernel. A view that does not own starts without one and can receive it later through
// AttachClone.
CScrivoView::CScrivoView(EditorHost* host, uint32_t instanceId, bool own) : host_(host), owns_(own ? 1 : 0) {
  link_.view = this;
  ViewPosition& p = link_.position;
  if (own) {
    int ok = 0;
    if (host_ != nullptr && host_->openInstance != nullptr) ok = host_->openInstance(host_, instanceId, &p);
    else if (host_ != nullptr && host_->kernel != nullptr) ok = host_->kernel->create(0, &p, host_->kernel);
    // Returning here leaves opened_ false, so the destructor does nothing; the request methods
    // test for an instance or go through Run, which does.
    if (ok != 1) return;  // an inert view
    opened_ = true;
  }
  // The position points into this object, and link_ points back to it, so a view must stay at its
  // address as long as its position is in a ring.
  p.rows = rows_;
  p.queries = &kViewQueries;
  p.windowHeight = 1;
  p.visibleWidth = 1;
  p.preferredXValid = 0;
  p.preferredX = 0;
  // Row r of the table stands for line paintedTopLine + r, so the two tops have to agree from the
  // start.
  p.paintedTopLine = p.firstVisibleLine;
}

CScrivoView::~CScrivoView() {
  if (!owns_ || !opened_ || Instance() == nullptr) return;
  EditKernelState* k = Instance();
  // The last owner closes the instance as a whole, so its position needs no unlinking. With other
  // owners left, the count goes down and only this position leaves the ring.
  if (k->references <= 1) {
    MarkCommandWindowKernel(k, false);
    if (host_->closeInstance != nullptr) host_->closeInstance(host_, k);
    else host_->kernel->destroy(k);
    return;
  }
  --k->references;
  // Unlink this position from the ring; the kernel's current view moves on.
  ViewPosition* me = Position();
  // The ring is singly linked, so the predecessor is found by walking round until a position
  // points back to this one.
  ViewPosition* before = me;
  while (before->nextView != me) before = before->nextView;
  before->nextView = me->nextView;
  if (k->view == me) k->view = me->nextView;
}

// Without an instance or kernel this returns 0 and runs nothing, which is why callers such as
// MoveTo and SelectRange make no test of their own.
uint16_t CScrivoView::Run(const uint8_t* list) {
  if (Instance() == nullptr || host_ == nullptr || host_->kernel == nullptr) return 0;
  return host_->kernel->runCommands(list, Position());
}

// Clamped to the table's size, so loops that run to RowCount() stay inside rows_.
int CScrivoView::RowCount() const { return std::clamp<int>(link_.position.windowHeight, 0, kMaxViewRows); }

// ---- geometry ----

int32_t CScrivoView::LineFromY(int32_t y, int32_t* remainder) {
  // Before the font metrics are known there is nothing to divide by, and each y counts as the top
  // line.
  if (lineHeight_ <= 0) {
    if (remainder != nullptr) *remainder = 0;
    return topLine_ + 1;
  }
  // Rounds down above the window too, where plain division would round towards zero. With 16-pixel
  // lines, y = -1 gives row -1 and remainder 15, and y = 40 gives row 2 and remainder 8. topLine_
  // counts from 0 and lines from 1, hence the + 1 in the result.
  int32_t row = y >= 0 ? y / lineHeight_ : -((-y + lineHeight_ - 1) / lineHeight_);
  if (remainder != nullptr) *remainder = y - row * lineHeight_;
  return row + topLine_ + 1;
}

int CScrivoView::ColumnFromX(int32_t, int32_t x) {
  if (cellWidth_ <= 0) return 1;
  int limit = Instance() != nullptr ? Instance()->maxLineLength : 4096;
  // Half a cell is added so that a click goes to the nearer gap between characters. With 8-pixel
  // cells, no margin and no scrolling, x = 3 gives column 1 and x = 4 gives column 2. The upper
  // bound limit + 1 is the place after the last possible character.
  int column = (x + cellWidth_ / 2 - leftMargin_) / cellWidth_ + leftColumn_ + 1;
  return std::clamp(column, 1, limit + 1);
}

// Unlike ColumnFromX this doesn't round to the nearer gap, and it counts from the window's left
// edge: with 8-pixel cells and no margin, x = 20 is column 3 however far the text is scrolled.
// Callers add leftColumn_ to get the document's column.
int CScrivoView::ColumnAtPixel(int32_t, int32_t x, int32_t* remainder) {
  if (cellWidth_ <= 0) {
    if (remainder != nullptr) *remainder = 0;
    return 1;
  }
  if (remainder != nullptr) *remainder = (x - leftMargin_) % cellWidth_;
  return (x - leftMargin_) / cellWidth_ + 1;
}

int32_t CScrivoView::PixelOfColumn(int32_t, int column) {
  // Measured from the start of the text area, so callers add leftMargin_. With first visible
  // column 5 and 8-pixel cells, column 7 is at 16; a column scrolled off to the left gives a
  // negative value.
  return (column - link_.position.firstVisibleColumn) * cellWidth_;
}

int32_t CScrivoView::RunWidth(int32_t, int, int count) { return count * cellWidth_; }

void CScrivoView::AttachWindow(NativeWindow window) {
  window_ = window;
  UpdateHScrollRange();
  UpdateVScrollRange();
}

void CScrivoView::SetOrigin(int32_t x, int32_t y) {
  text_.left = x;
  text_.top = y;
  text_.right = x + width_;
  text_.bottom = y + height_;
}

void CScrivoView::SetClientSize(int width, int height) {
  // Without metrics or an instance the size is not even remembered, so the owner has to set it
  // again once the fonts are chosen.
  if (cellWidth_ <= 0 || lineHeight_ <= 0 || Instance() == nullptr) return;
  width_ = int16_t(width);
  height_ = int16_t(height);
  text_.right = text_.left + width;
  text_.bottom = text_.top + height;
  ViewPosition& p = link_.position;
  caretColumn_ = int16_t(p.cursorColumn - p.firstVisibleColumn);
  caretRow_ = int16_t(p.cursorLine - (topLine_ + 1));
  UpdateHScrollRange();
  UpdateVScrollRange();
  if (HasFocus()) PlaceCaret(caretColumn_, caretRow_);
  // The view's own scroll state is written into the position here, after UpdateVScrollRange may
  // have lowered topLine_. The row count includes the partly visible last row: 100 pixels with
  // 16-pixel lines make 6 + 1 = 7 rows.
  p.firstVisibleLine = topLine_ + 1;
  // The row table has kMaxViewRows entries: a taller client is treated as
  // that many rows high.
  p.windowHeight = std::min(height / lineHeight_ + 1, kMaxViewRows);
  p.firstVisibleColumn = int16_t(leftColumn_ + 1);
  p.visibleWidth = int16_t(width);
  // Brings the last line to the top when the position still refers to lines past the end: with 10
  // lines and paintedTopLine 15, topLine_ becomes 9 and both line fields 10. A count of 0 is left
  // out because it would make topLine_ -1.
  if (paintedLineCount_ != 0 && (paintedLineCount_ < topLine_ + 1 || paintedLineCount_ < p.paintedTopLine)) {
    topLine_ = paintedLineCount_ - 1;
    p.firstVisibleLine = paintedLineCount_;
    p.paintedTopLine = paintedLineCount_;
  }
}

// ---- scroll bars ----

int CScrivoView::ScaleToScrollRange(int32_t position, int32_t lastTop) {
  // Up to 32766 lines the bar's position is the line itself. Longer documents are scaled to
  // 0..32766: for lastTop 65532, position 32766 is reduced by the common divisor to 1 of 2 and
  // gives 16383. The halving keeps the divisor within 16 bits, and a position above 0 counts as at
  // least 1 while it is halved.
  if (lastTop <= 32766) return position;
  int64_t a = lastTop, b = std::max<int32_t>(position, 0);
  if (b == 0) return 0;
  int64_t g = std::gcd(a, b);
  a /= g;
  b /= g;
  while (a > 0xFFFF) {
    a /= 2;
    b = std::max<int64_t>(b / 2, 1);
  }
  return int(std::min<int64_t>(32766, b * 32766 / std::max<int64_t>(a, 1)));
}

int32_t CScrivoView::ScaleFromScrollRange(int position, int32_t lastTop) {
  if (lastTop < 32767) return position;
  // The reverse scaling: 16383 with lastTop 65532 gives 32766 again. The product needs 64 bits,
  // since 32766 times 100000 is already beyond 32.
  return int32_t(int64_t(position) * lastTop / 32766);
}

void CScrivoView::UpdateHScrollRange() {
  if (Instance() == nullptr) return;
  columnLimit_ = Instance()->maxLineLength;
  // A smaller line limit, as after SetMaxLineLength, may leave the view scrolled too far to the
  // right.
  leftColumn_ = std::min(leftColumn_, columnLimit_);
  SetHScrollRange(0, columnLimit_, cellWidth_ > 0 ? width_ / cellWidth_ : 1);
  SetHScrollPos(leftColumn_);
}

void CScrivoView::UpdateVScrollRange() {
  if (Instance() == nullptr) return;
  int32_t count = Instance()->lineCount;
  lastTopLine_ = std::max(count - 1, 0);
  topLine_ = std::min(topLine_, lastTopLine_);
  int page = lineHeight_ > 0 ? std::max(height_ / lineHeight_, 1) : 1;
  SetVScrollRange(0, lastTopLine_ > 32766 ? 32766 : std::max(lastTopLine_, 1), page);
  SetVScrollPos(ScaleToScrollRange(topLine_, lastTopLine_));
  // The count is brought level here, so UpdateDisplay's line-count step then reacts only to lines
  // added or removed after this call.
  paintedLineCount_ = count;
}

// ---- display ----

void CScrivoView::MarkAllRowsDirty() {
  // leftColumn is the first column to repaint: 1 asks for the whole line, and 0 together with a
  // zero shift means the row is up to date.
  for (int r = 0; r < RowCount(); ++r) rows_[r].leftColumn = 1;
}

void CScrivoView::MarkRowsOfLines(int32_t first, int32_t last) {
  int32_t top = link_.position.paintedTopLine;
  for (int32_t line = std::max(first, top); line <= last; ++line) {
    int32_t r = line - top;
    if (r >= RowCount()) break;
    rows_[r].leftColumn = 1;
  }
}

void CScrivoView::UpdateAllViews(bool changed) {
  // Walks the ring once from this view's position. Positions that no view made are skipped, and
  // the test for null ends the walk if the positions form no ring.
  ViewPosition* first = Position();
  if (Instance() == nullptr) return;
  ViewPosition* p = first;
  do {
    if (CScrivoView* v = ViewOf(p)) v->UpdateDisplay(changed);
    p = p->nextView;
  } while (p != nullptr && p != first);
}

void CScrivoView::ScrollRows(int32_t d) {
  // Moves the row entries along with the text; d must be smaller than the row count, or the sizes
  // below would be negative. The lowered shift records that the pixels still have to move by that
  // many rows, negative meaning up.
  int rows = RowCount();
  for (int r = 0; r < rows; ++r) rows_[r].shift -= d;
  if (d > 0) {
    std::memmove(rows_, rows_ + d, sizeof(RowRepaint) * size_t(rows - d));
    // One row more than d is marked, because the old last row may have been only partly visible.
    // With 10 rows and d = 3, entries 3 to 9 move to 0 to 6 and rows 6 to 9 are repainted.
    for (int r = std::max(0, rows - int(d) - 1); r < rows; ++r) rows_[r].leftColumn = 1;
  } else {
    int n = int(-d);
    std::memmove(rows_ + n, rows_, sizeof(RowRepaint) * size_t(rows - n));
    for (int r = 0; r < n; ++r) rows_[r] = RowRepaint{0, 1};
  }
}

ColorRef CScrivoView::BackgroundOf(const ColorRecord& r) const {
  return r.systemBackground ? ColorRef(0xFFFFFF) : r.background;
}

// Compares the kernel's position and line count with what this view last showed, in a fixed order:
// line count, vertical scroll, horizontal scroll, moved rows, changed rows, the area below the
// text, the caret. Each step may mark rows for a later one, so painting has to come after all the
// scrolling.
void CScrivoView::UpdateDisplay(bool changed) {
  EditKernelState* k = Instance();
  if (k == nullptr || lineHeight_ <= 0 || cellWidth_ <= 0) return;
  ViewPosition& p = link_.position;
  DeviceContext dc = AcquireDC();
  bool focused = HasFocus();
  g_commandWindowDisplay = commandWindow_ != 0;
  ColouringCommandWindow() = g_commandWindowDisplay;
  // Remembers whether anything moved or changed in number; without that the area below the text is
  // not filled again.
  bool something = changed;
  int rows = RowCount();

  // The line count changed: the range and the rows showing new lines.
  bool rangeChanged = false;
  int32_t count = k->lineCount;
  if (count != paintedLineCount_) {
    lastTopLine_ = std::max(count - 1, 0);
    if (topLine_ > lastTopLine_) {
      topLine_ = lastTopLine_;
      rows_[0].leftColumn = 1;
      p.paintedTopLine = topLine_ + 1;
    }
    int page = std::max(height_ / lineHeight_, 1);
    // The position follows once the top line is known: the bar is drawn once.
    SetVScrollRange(0, lastTopLine_ > 32766 ? 32766 : std::max(lastTopLine_, 1), page);
    rangeChanged = true;
    if (count > paintedLineCount_) MarkRowsOfLines(paintedLineCount_ + 1, count);
    paintedLineCount_ = count;
    something = true;
  }
  // The caret is hidden while pixels are moved and painted, or its image could be carried along;
  // PlaceCaret at the end sets it again.
  if (focused) HideCaret();

  // The kernel scrolled vertically: move the row entries with the text.
  if (p.firstVisibleLine != topLine_ + 1) {
    // The kernel's wish is limited to existing lines. With topLine_ 9, firstVisibleLine 15 and
    // lastTopLine_ 11, d is first 5 and then 11 - 9 = 2.
    int32_t d = p.firstVisibleLine - (topLine_ + 1);
    d = std::clamp(topLine_ + d, 0, lastTopLine_) - topLine_;
    topLine_ += d;
    SetVScrollPos(ScaleToScrollRange(topLine_, lastTopLine_));
    rangeChanged = false;
    if (std::abs(d) < rows) ScrollRows(d);
    else MarkAllRowsDirty();
    // The table entries have just moved by d, so the line that row 0 stands for moves too.
    // firstVisibleLine gets the limited value, or the next update would try to scroll again.
    p.paintedTopLine += d;
    p.firstVisibleLine = topLine_ + 1;
    something = true;
  }
  if (rangeChanged) SetVScrollPos(ScaleToScrollRange(topLine_, lastTopLine_));
  // ... or horizontally: the whole text moves by columns.
  if (p.firstVisibleColumn != leftColumn_ + 1) {
    int g = p.firstVisibleColumn - (leftColumn_ + 1);
    g = std::clamp(leftColumn_ + g, 0, int(columnLimit_)) - leftColumn_;
    leftColumn_ = int16_t(leftColumn_ + g);
    p.firstVisibleColumn = int16_t(leftColumn_ + 1);
    ViewRect all{leftMargin_, 0, width_, height_};
    ViewRect uncovered = all;
    ScrollPixels(dc, all, &uncovered, -g * cellWidth_, 0);
    SetHScrollPos(leftColumn_);
    MarkAllRowsDirty();
    something = true;
  }

  // Rows whose lines moved together at the bottom are moved as pixels.
  if (rows > 0 && rows_[rows - 1].shift != 0) {
    // Looks upward from the last row for neighbours with the same shift, which can be moved in one
    // go. Rows further up with another shift keep it and are repainted by the loop below.
    int32_t f = rows_[rows - 1].shift;
    int r = rows - 1;
    int kAbove = 0;
    rows_[r].shift = 0;
    while (r - 1 >= 0 && rows_[r - 1].shift == f) {
      --r;
      rows_[r].shift = 0;
      ++kAbove;
    }
    ViewRect area{0, height_ - kAbove * lineHeight_, width_, height_};
    if (std::abs(f) < rows) {
      ViewRect uncovered = area;
      ScrollPixels(dc, area, &uncovered, 0, f * lineHeight_);
      int32_t first = LineFromY(uncovered.top);
      int32_t last = LineFromY(std::max(uncovered.bottom - 1, uncovered.top));
      // If the uncovered strip begins above the painted top line, some of its lines have no row in
      // the table, so rows are marked without working out which.
      if (first < p.paintedTopLine) {
        for (int i = 0; i < rows - 1; ++i) rows_[i].leftColumn = 1;
      } else {
        MarkRowsOfLines(first, last);
      }
    } else {
      MarkAllRowsDirty();
    }
    something = true;
  }

  // Paint the rows that changed.
  int limit = k->maxLineLength;
  // One line buffer serves all lines of this update, sized for the longest line and a terminator.
  // The capacities are passed as 16-bit values, hence the cap at 32767.
  auto* text = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * size_t(limit + 1)));
  bool coloured = k->language != 0;
  if (text != nullptr) {
    LinePaintInfo info;
    info.text = text;
    info.textCapacity = int16_t(std::min(limit + 1, 32767));
    info.runs = g_staticRuns;
    info.runCapacity = kStaticRunCount;
    host_->kernel->getBlockForPaint(0, &info, &p);
    SetRunColors(dc, host_->colors.classes[kClassPlainText], false, false);
    // This is a newly acquired device context, so the remembered colours and font traits are set
    // to values no run has, and the first run selects its own.
    currentText_ = currentBackground_ = -1;
    currentBold_ = currentItalic_ = currentUnderline_ = 0xFF;
    SelectTextFont(dc, coloured);
    int32_t top = p.paintedTopLine;
    int32_t lastLine = std::min(count, top + rows - 1);
    for (int32_t line = std::max(top, 1); line <= lastLine; ++line) {
      const RowRepaint& row = rows_[line - top];
      // A shift still left here was not moved as pixels, so its row is painted even if no column
      // was marked.
      if (row.shift != 0 || row.leftColumn != 0) PaintLine(dc, info, line, row.leftColumn);
    }
    std::free(text);
  }

  // Below the end of the document.
  if (something && count - topLine_ < rows) {
    const ColorRecord& base = host_->colors.classes[coloured ? kClassColouredText : kClassPlainText];
    int32_t y = lineHeight_ * (count - topLine_);
    ViewRect below{0, y, width_, height_};
    FillRectangle(dc, below, BackgroundOf(base));
    if (showRightMargin_ && p.fixedPitch) {
      int32_t x = PixelOfColumn(0, k->rightMargin + 1) + leftMargin_;
      if (x > leftMargin_ && x < width_) FillRectangle(dc, ViewRect{x, y, x + 1, height_}, rightMarginColor_);
    }
  }

  // From here the table describes the screen just painted, so its first line and its entries are
  // reset together.
  p.paintedTopLine = p.firstVisibleLine;
  for (int r = 0; r < rows; ++r) rows_[r] = RowRepaint{};
  caretColumn_ = int16_t(p.cursorColumn - p.firstVisibleColumn);
  caretRow_ = int16_t(p.cursorLine - (topLine_ + 1));
  if (focused) PlaceCaret(caretColumn_, caretRow_);
  ReleaseDC(dc);
}

// Paints one line from its runs: for each visible run the background after its text is filled,
// then the characters are drawn. The margin strip and the right margin line come last, so they lie
// over the runs.
void CScrivoView::PaintLine(DeviceContext dc, LinePaintInfo& info, int32_t line, int fromColumn) {
  EditKernelState* k = Instance();
  ViewPosition& p = link_.position;
  int32_t top = lineHeight_ * (line - topLine_ - 1);
  int32_t bottom = top + lineHeight_;
  // A line needing more runs than the static buffer gets its own for once.
  PaintRun* ownRuns = nullptr;
  if (host_->kernel->getLineForPaint(&info, line, &p) != 1) {
    // The static buffer was too small (or the line could not be read): once
    // more with a buffer of one run a character.
    int capacity = std::max<int>(k->maxLineLength, kStaticRunCount + 1);
    ownRuns = static_cast<PaintRun*>(std::malloc(sizeof(PaintRun) * size_t(capacity)));
    if (ownRuns == nullptr) return;
    info.runs = ownRuns;
    info.runCapacity = int16_t(std::min(capacity, 32767));
    if (host_->kernel->getLineForPaint(&info, line, &p) != 1) {
      // info is shared with the lines that follow, so the static buffer goes back into it on this
      // way out as well as at the end.
      std::free(ownRuns);
      info.runs = g_staticRuns;
      info.runCapacity = kStaticRunCount;
      return;
    }
  }
  MergeRuns(info);
  const ColorTable& colors = host_->colors;
  bool coloured = info.language != 0;
  int highlight = -1;
  // The lowest set bit wins when a line has several marks: 0x14 has bits 2 and 4 and takes the
  // highlight class at offset 2.
  if (uint16_t bits = uint16_t(info.lineFlags & 0x7F); bits != 0) {
    int kBit = 0;
    while ((bits & (1u << kBit)) == 0) ++kBit;
    highlight = kClassLineHighlightFirst + kBit;
  }
  const ColorRecord& base = colors.classes[coloured ? kClassColouredText : kClassPlainText];
  int firstColumn = p.firstVisibleColumn;
  // ColumnAtPixel counts from the window's edge: the 7th column on screen with first visible
  // column 5 is column 11.
  int lastVisible = ColumnAtPixel(line, width_) + firstColumn - 1;
  int start = 1;
  for (int i = 0; i < info.runCount; ++i) {
    const PaintRun& run = info.runs[i];
    int runStart = start;
    // A run stores only its end, so its start is the column after the previous end: ends 4 and 9
    // mean columns 1 to 4 and 5 to 9. This has to be updated before any run is skipped.
    start = run.endColumn + 1;
    if (runStart > lastVisible) break;
    // Runs that end before the first changed column stay as they are on screen; a run that
    // contains it is painted as a whole.
    if (run.endColumn < fromColumn || run.endColumn < runStart) continue;
    int c = std::max(runStart, firstColumn);
    if (c > run.endColumn) continue;
    // A run may reach past the line's text. With 10 columns of text and a run from 8 to 20, 3
    // characters are drawn and the rest is background.
    int count = std::max(0, std::min(run.endColumn - c + 1, int(info.columns) - c + 1));
    bool last = i == info.runCount - 1 || run.endColumn >= lastVisible;
    int32_t x0 = std::max(PixelOfColumn(line, c + count) + leftMargin_, int32_t(leftMargin_));
    // The last visible run fills up to the window's edge, so its colour continues behind the end
    // of the line.
    int32_t x1 = last ? width_ : PixelOfColumn(line, run.endColumn + 1) + leftMargin_;
    const ColorRecord* look;
    if (highlight >= 0) {
      look = run.highlight == 2 ? &colors.classes[kClassLineHighlightRun] : &colors.classes[highlight];
      // On a highlighted line the selected part is shown by exchanging the highlight's text and
      // background colours, since the block's own colours are not used there.
      bool swap = run.highlight == 1;
      SetRunColors(dc, *look, false, swap);
      if (x1 > x0) FillRectangle(dc, ViewRect{x0, top, x1, bottom}, swap ? look->text : BackgroundOf(*look));
    } else {
      if (x1 > x0)
        FillRectangle(dc, ViewRect{x0, top, x1, bottom},
                      run.highlight == 1 ? BackgroundOf(colors.classes[kClassBlock]) : BackgroundOf(base));
      if (run.highlight != 0) {
        look = &colors.classes[kClassBlock];
        SetRunColors(dc, *look, true, false);
      } else {
        // A class number outside the table falls back to plain text instead of reading past the
        // array.
        look = &colors.classes[run.colorClass < kColorClassCount ? int(run.colorClass) : int(kClassPlainText)];
        SetRunColors(dc, *look, false, false);
      }
    }
    // The font follows the run's own class (a bold word stays bold inside
    // the block), or the highlight on a highlighted line.
    const ColorRecord& own = colors.classes[run.colorClass < kColorClassCount ? int(run.colorClass) : int(kClassPlainText)];
    SelectRunFont(dc, highlight >= 0 ? colors.classes[highlight] : own, coloured);
    if (count > 0) {
      int32_t x = PixelOfColumn(line, c) + leftMargin_;
      DrawRun(dc, x, top, c, line, info.text + (c - 1), count, true, true);
    }
  }
  if (leftMargin_ > 0) FillRectDefault(dc, ViewRect{0, top, leftMargin_, bottom}, BackgroundOf(base), highlight);
  if (showRightMargin_ && p.fixedPitch) {
    int32_t x = PixelOfColumn(line, k->rightMargin + 1) + leftMargin_;
    if (x > leftMargin_ && x < width_) FillRectangle(dc, ViewRect{x, top, x + 1, bottom}, rightMarginColor_);
  }
  // The enlarged buffer is for this line alone; leaving it in info would give the next line a
  // freed pointer.
  if (ownRuns != nullptr) {
    std::free(ownRuns);
    info.runs = g_staticRuns;
    info.runCapacity = kStaticRunCount;
  }
}

void CScrivoView::InvalidateRect(const ViewRect& r) {
  ViewPosition& p = link_.position;
  // If the view has scrolled since the last paint, the rows no longer match the lines under the
  // rectangle, so everything is marked and the table starts afresh at the current top. The bottom
  // edge is exclusive: with 16-pixel lines, 16 to 32 touches one row only.
  if (p.paintedTopLine == LineFromY(0)) MarkRowsOfLines(LineFromY(r.top), LineFromY(std::max(r.bottom - 1, r.top)));
  else {
    MarkAllRowsDirty();
    p.paintedTopLine = LineFromY(0);
  }
  UpdateAllViews(true);
}

void CScrivoView::InvalidateLines(int firstRow, int count) {
  // Takes window rows, not document lines, and only marks them; the painting waits for the next
  // update.
  for (int r = std::max(firstRow, 0); r < std::min(firstRow + count, RowCount()); ++r) rows_[r].leftColumn = 1;
}

// ---- scrolling ----

void CScrivoView::ScrollVertically(int kind, int position) {
  if (Instance() == nullptr || lineHeight_ <= 0) return;
  int page = std::max(height_ / lineHeight_, 1);
  int32_t target = topLine_;
  switch (kind) {
    case 0: target = 0; break;
    case 1: target = lastTopLine_; break;
    case 2: target = topLine_ - 1; break;
    case 3: target = topLine_ + 1; break;
    case 4: target = topLine_ - page; break;
    case 5: target = topLine_ + page; break;
    case 6: {
      target = ScaleFromScrollRange(position, lastTopLine_);
      // In a scaled document a thumb position stands for several lines, so a difference of one
      // line may be mere rounding and is ignored.
      if (lastTopLine_ >= 32767 && std::abs(target - topLine_) < 2) return;
      break;
    }
    default: return;
  }
  int32_t delta = std::clamp(target, 0, lastTopLine_) - topLine_;
  if (delta == 0) return;
  int rows = RowCount();
  // Giving all rows the same shift lets UpdateDisplay move the picture as pixels and paint only
  // what is uncovered. From a full page on there is little to reuse, and all rows are repainted.
  if (std::abs(delta) < page) {
    for (int r = 0; r < rows; ++r) rows_[r].shift = int32_t(rows_[r].shift - delta);
  } else {
    MarkAllRowsDirty();
  }
  ViewPosition& p = link_.position;
  // The three values must change together: if firstVisibleLine differed from topLine_ + 1,
  // UpdateDisplay would take it for a scroll by the kernel and move the rows a second time.
  topLine_ += delta;
  p.firstVisibleLine += delta;
  p.paintedTopLine += delta;
  SetVScrollPos(ScaleToScrollRange(topLine_, lastTopLine_));
  UpdateAllViews(delta > 0);
}

void CScrivoView::ScrollHorizontally(int kind, int position) {
  if (Instance() == nullptr || cellWidth_ <= 0) return;
  int page = std::max((width_ - leftMargin_) / cellWidth_, 1);
  int target = leftColumn_;
  switch (kind) {
    case 0: target = leftColumn_ - 1; break;
    case 1: target = leftColumn_ + 1; break;
    case 2: target = leftColumn_ - page; break;
    case 3: target = leftColumn_ + page; break;
    case 4: target = position; break;
    default: return;
  }
  leftColumn_ = int16_t(std::clamp(target, 0, int(columnLimit_)));
  // Kept in step with leftColumn_, so UpdateDisplay doesn't scroll the pixels as well; the marked
  // rows are simply repainted.
  link_.position.firstVisibleColumn = int16_t(leftColumn_ + 1);
  SetHScrollPos(leftColumn_);
  MarkAllRowsDirty();
  UpdateAllViews(true);
}

// ---- requests ----

void CScrivoView::MoveTo(int32_t line, int column) {
  PatchedList list(MoveToList());
  SetMove(list, 2, column, line);
  Run(list.Data());
  UpdateAllViews(false);
}

void CScrivoView::FixScreenPos() {
  PatchedList list(ViewFixScreenList());
  Run(list.Data());
  UpdateAllViews(false);
}

// Goes to the range's end first (command 3) and then to its beginning (command 5). The views are
// not updated here, so the caller has to do that for the selection to appear.
void CScrivoView::SelectRange(const BlockInfo& range, uint8_t blockType) {
  PatchedList list(SelectRangeList());
  list.Set<uint8_t>(0, 0, blockType);
  SetMove(list, 3, range.end.index, range.end.line);
  SetMove(list, 5, range.begin.index, range.begin.line);
  Run(list.Data());
}

void CScrivoView::SelectAll(bool show) {
  // With show false the same block is marked, but NullCmd stands where HighlightBlock would be.
  PatchedList list(show ? SelectAllList() : MarkAllList());
  Run(list.Data());
  UpdateAllViews(false);
}

void CScrivoView::ClearAll() {
  if (Instance() == nullptr) return;
  PatchedList list(ClearDocumentList());
  Run(list.Data());
  // Cleared after the document, so that undo can't bring the removed text back.
  IDEApi_ClearUndo(host_->kernel->runCommands, Position());
  UpdateAllViews(true);
}

bool CScrivoView::SetMaxLineLength(int n) {
  // n is added to the host's line length and is not the limit itself: with 1024 there, n = 0 gives
  // 1024 and n = -24 gives 1000. A result outside 1 to 4096 is refused before anything changes.
  int limit = n + (host_ != nullptr ? host_->editorLineLength : 0);
  if (limit > 4096 || limit < 1 || Instance() == nullptr) return false;
  // Success costs the text: the document is emptied first, so that no stored line is longer than
  // the new limit. The two line stores and the kernel's own field must then get the same value.
  ClearAll();
  EditKernel* k = EditKernel::From(Instance());
  k->docLines.SetMaxLineLength(int16_t(limit));
  k->tempLines.SetMaxLineLength(int16_t(limit));
  k->maxLineLength = int16_t(limit);
  UpdateHScrollRange();
  return true;
}

void CScrivoView::AppendLine() {
  EditKernelState* k = Instance();
  if (k == nullptr) return;
  uint16_t saved = k->modified;
  // The bit that ProtectionOn sets is on while the lists run. Afterwards only this bit is put
  // back: if it was clear before and the field reads 0x101 after the run, 0x001 remains, so the
  // modified mark survives.
  k->modified = uint16_t(k->modified | 0x100);
  PatchedList first(AppendLineList());
  Run(first.Data());
  // The first list opens an undo step and this one commits it, so both have to run, in this order.
  PatchedList second(AppendLineEndList());
  Run(second.Data());
  k->modified = uint16_t((k->modified & ~0x100u) | (saved & 0x100u));
  UpdateAllViews(false);
}

void CScrivoView::MoveToLastLine() {
  EditKernelState* k = Instance();
  if (k == nullptr) return;
  // The protection bit is set and put back as in AppendLine.
  uint16_t saved = k->modified;
  k->modified = uint16_t(k->modified | 0x100);
  PatchedList list(LastLineList());
  Run(list.Data());
  k->modified = uint16_t((k->modified & ~0x100u) | (saved & 0x100u));
  UpdateAllViews(false);
}

void CScrivoView::InsertText(const char16_t* text) {
  if (Instance() == nullptr) return;
  IDEApi_InsertText(host_->kernel->runCommands, Position(), text);
  UpdateVScrollRange();
  UpdateAllViews(false);
}

char16_t* CScrivoView::GetTextAt(int32_t line, int count) {
  if (count <= 0 || Instance() == nullptr) return nullptr;
  // The buffer starts zeroed, so a line that can't be read gives an empty text. The caller owns it
  // and frees it with delete[].
  auto* out = new char16_t[size_t(count) + 1]();
  EditKernelState* k = Instance();
  uint8_t language = k->language;
  k->language = 0;  // read the text, not its colours
  PatchedList list(LineTextList());
  list.Set<uint16_t>(0, 0, 1).Set<uint32_t>(0, 1, uint32_t(line)).Set<uint16_t>(0, 2, uint16_t(count + 1));
  list.Set(0, 3, static_cast<void*>(out));
  Run(list.Data());
  // Must follow the run directly, or the instance would stay without its colouring language.
  k->language = language;
  out[count] = 0;
  return out;
}

char16_t* CScrivoView::GetTextCopy(int count) {
  if (count <= 0 || Instance() == nullptr) return nullptr;
  auto* out = new char16_t[size_t(count) + 1]();
  // On failure the buffer is freed here; otherwise it passes to the caller, who frees it with
  // delete[].
  if (!IDEApi_GetBlockText(host_->kernel->runCommands, Position(), count, out)) {
    delete[] out;
    return nullptr;
  }
  return out;
}

int16_t CScrivoView::GetLineLength(int32_t line) {
  if (Instance() == nullptr) return 0;
  int16_t length = 0;
  PatchedList list(LineLengthList());
  // The kernel writes the length through this pointer to the local variable, which stays 0 if
  // nothing is written.
  list.Set<uint32_t>(0, 0, uint32_t(line)).Set(0, 1, static_cast<void*>(&length));
  Run(list.Data());
  return length;
}

uint16_t CScrivoView::GetLineAttribute(int32_t line) {
  if (Instance() == nullptr) return 0;
  uint16_t flags = 0;
  PatchedList list(LineFlagsList());
  list.Set<uint32_t>(0, 0, uint32_t(line)).Set(0, 1, static_cast<void*>(&flags));
  Run(list.Data());
  return flags;
}

bool CScrivoView::SetLineAttributes(int32_t first, int32_t last, uint16_t bits, bool set) {
  if (Instance() == nullptr) return false;
  bool any = false;
  // The range is cut to the existing lines, so callers may pass a last line past the end.
  for (int32_t line = std::max(first, 1); line <= std::min(last, Instance()->lineCount); ++line) {
    uint16_t old = GetLineAttribute(line);
    uint16_t now = set ? uint16_t(old | bits) : uint16_t(old & ~bits);
    // Lines that already have the wanted bits are neither written nor repainted. The extra 0x200
    // is added after this comparison, so it can't cause a write by itself.
    if (now == old) continue;
    PatchedList list(SetLineFlagsList());
    list.Set<uint32_t>(0, 0, uint32_t(line)).Set<uint16_t>(0, 1, uint16_t(now | 0x200));
    list.Set<uint32_t>(1, 0, uint32_t(line));
    Run(list.Data());
    any = true;
  }
  return any;
}

bool CScrivoView::IsInBlock(int32_t line, int column) {
  if (Instance() == nullptr) return false;
  EditKernel* k = EditKernel::From(Instance());
  if (!k->IsBlockShown()) return false;
  BlockInfo b = k->GetBlockInfo();
  // A block whose two ends coincide contains nothing.
  if (b.begin.line == b.end.line && b.begin.index == b.end.index) return false;
  if (line < b.begin.line || line > b.end.line) return false;
  // In a column block each line has the same bounds, both included.
  if (b.columns) return b.begin.index <= column && column <= b.end.index;
  int begin = k->PositionToColumn(b.begin);
  int end = k->PositionToColumn(b.end);
  // In a running block the beginning is excluded and the end included: with begin 4 and end 8 on
  // one line, columns 5 to 8 are inside. Lines between the first and the last are inside at any
  // column.
  if (line == b.begin.line) {
    if (column <= begin) return false;
    return b.begin.line != b.end.line || column <= end;
  }
  if (line == b.end.line) return column <= end;
  return true;
}

bool CScrivoView::PointToLineCol(int32_t x, int32_t y, int32_t* line, int* column) {
  if (Instance() == nullptr || cellWidth_ <= 0) return false;
  int32_t l = LineFromY(y);
  int c;
  if (link_.position.fixedPitch) {
    // Left of the margin the half cell is subtracted, so rounding works the same way on both sides
    // of it. With 8-pixel cells, no margin and leftColumn_ 10, x = -3 gives column 11 and x = -5
    // column 10.
    int half = x >= leftMargin_ ? cellWidth_ / 2 : -cellWidth_ / 2;
    c = (x + half - leftMargin_) / cellWidth_ + leftColumn_ + 1;
  } else {
    c = ColumnAtPixel(l, x + spaceWidth_ / 2) + leftColumn_;
  }
  *line = std::clamp(l, 1, std::max(Instance()->lineCount, 1));
  *column = std::clamp(c, 1, Instance()->maxLineLength + 1);
  // The result tells whether the point is inside the window; line and column are set to the
  // nearest valid place either way, which a drag beyond the edge relies on.
  return x >= 0 && x < width_ && y >= 0 && y < height_;
}

void CScrivoView::AttachClone(CScrivoView& other) {
  if (other.Instance() == nullptr) return;
  if (owns_ && opened_ && Instance() != nullptr) {
    if (host_->closeInstance != nullptr) host_->closeInstance(host_, Instance());
    else host_->kernel->destroy(Instance());
  }
  ViewPosition& p = link_.position;
  const ViewPosition& o = other.link_.position;
  // The copy takes over the other view's row table pointer as well, so rows and queries are set
  // again right after; otherwise both views would work on one table.
  p = o;
  p.rows = rows_;
  p.queries = &kViewQueries;
  // Into the ring just before the other's position.
  ViewPosition* before = other.Position();
  while (before->nextView != other.Position()) before = before->nextView;
  before->nextView = &p;
  p.nextView = other.Position();
  // A painted count of 0 makes the next UpdateDisplay see all lines as new and mark the rows that
  // show them.
  paintedLineCount_ = 0;
  p.paintedTopLine = topLine_ + 1;
  for (RowRepaint& r : rows_) r = RowRepaint{};
  if (host_ == nullptr) host_ = other.host_;
  opened_ = true;
  // Counted only for an owning view, to match the destructor, which counts down only for those.
  if (owns_) ++Instance()->references;
}

bool CScrivoView::IsModified() const { return Instance() != nullptr && (Instance()->modified & 1) != 0; }
void CScrivoView::SetModified() {
  if (Instance() != nullptr) Instance()->modified = uint16_t(Instance()->modified | 1);
}
void CScrivoView::ResetModified() {
  // The host can hold the modified mark; then this call has no effect.
  if (Instance() == nullptr || (host_ != nullptr && host_->keepModified)) return;
  Instance()->modified = uint16_t(Instance()->modified & ~1u);
}
void CScrivoView::ProtectionOn() {
  if (Instance() != nullptr) Instance()->modified = uint16_t(Instance()->modified | 0x100);
}
void CScrivoView::ProtectionOff() {
  if (Instance() != nullptr) Instance()->modified = uint16_t(Instance()->modified & ~0x100u);
}
bool CScrivoView::MayClose() const {
  // Closing is refused only when this view owns the last reference to modified text. With another
  // owner left the text lives on, so the view may go.
  return !(owns_ && IsModified() && Instance()->references == 1);
}

// ---- mouse ----

void CScrivoView::OnMouseDown(int32_t x, int32_t y) {
  if (!HasFocus() || Instance() == nullptr) return;
  int32_t line = LineFromY(y);
  int column = ColumnFromX(line, x);
  // Tested before the cursor is moved, because a press inside the block starts dragging it and
  // must leave the selection as it is.
  if (IsInBlock(line, column)) {
    StartBlockDrag(line, column);
    return;
  }
  if (line < topLine_ + 1 || line > topLine_ + RowCount() || column >= ColumnAtPixel(line, width_) + leftColumn_ + 1)
    return;
  PatchedList press(PressList());
  SetMove(press, 2, column, line);
  Run(press.Data());
  UpdateAllViews(false);
  OnContentChanged();
  // With the mouse captured, moves and the release still arrive when the pointer leaves the
  // window; OnMouseUp gives it back.
  CaptureMouse();
  marking_ = 1;
  RunEntry run = host_->kernel->runCommands;
  // The block is anchored at once only for block type 3 and a press on an existing line. Otherwise
  // anchored_ stays 0 and OnMouseMove sets the anchor when the pointer is over the text.
  if (IDEApi_GetBlockType(run, Position()) == 3 && line <= Instance()->lineCount) {
    PatchedList anchor(AnchorList());
    Run(anchor.Data());
    anchored_ = 1;
  } else {
    IDEApi_Refresh(run, Position());
  }
}

void CScrivoView::OnMouseMove() {
  if (!marking_ || Instance() == nullptr) return;
  int32_t x = 0, y = 0;
  GetMousePoint(&x, &y);
  if (!anchored_ && LineFromY(y) <= Instance()->lineCount) {
    PatchedList anchor(MoveAnchorList());
    Run(anchor.Data());
    anchored_ = 1;
  }
  // The host's mouse delay: empty runs that slow the marking down.
  for (int i = 0; i < host_->mouseDelay * 10; ++i) {
    PatchedList idle(EndListOnly());
    Run(idle.Data());
  }
  int32_t line = 0;
  int column = 0;
  PointToLineCol(x, y, &line, &column);
  // Both are still 0 if the point could not be converted, and nothing is moved then.
  if (line < 1 || column < 1) return;
  // Taken from y again, because PointToLineCol has already limited line to the document. Below the
  // text the cursor moves but the block is not extended.
  bool beyond = LineFromY(y) > Instance()->lineCount;
  PatchedList move(DragMoveList());
  SetMove(move, 1, column, line);
  Run(move.Data());
  if (beyond) {
    UpdateAllViews(false);
    OnContentChanged();
    return;
  }
  PatchedList extend(DragExtendList());
  Run(extend.Data());
  UpdateAllViews(false);
  OnContentChanged();
  // Begins the block's extension anew at the cursor, ready for the next move; it has to follow the
  // extension and the repaint above.
  PatchedList again(ReanchorList());
  Run(again.Data());
}

void CScrivoView::OnMouseUp() {
  if (!marking_ || Instance() == nullptr) return;
  ReleaseMouse();
  marking_ = 0;
  // A press that never got an anchor has no extension to finish.
  if (anchored_) {
    PatchedList release(ReleaseList());
    Run(release.Data());
  }
  if (!IDEApi_HasValidBlock(host_->kernel->runCommands, Position()))
    Instance()->options = uint16_t(Instance()->options | 0x8);
  UpdateAllViews(false);
  OnContentChanged();
  anchored_ = 0;
}

void CScrivoView::OnMouseDoubleClick(int32_t x, int32_t y) {
  if (Instance() == nullptr) return;
  int32_t line = LineFromY(y);
  int column = ColumnFromX(line, x);
  // Stricter than a single press: there has to be a line of text under the pointer, not just a row
  // of the window.
  if (line < topLine_ + 1 || line > std::min(Instance()->lineCount, topLine_ + RowCount())) return;
  if (column >= ColumnAtPixel(line, width_) + leftColumn_ + 1) return;
  // The press before the double click put the cursor there.
  PatchedList list(doubleClickSelectsLine_ ? WholeLineList() : WordList());
  Run(list.Data());
  UpdateAllViews(false);
  OnContentChanged();
}

void CScrivoView::ExtendBlockToPoint(int32_t x, int32_t y) {
  if (Instance() == nullptr) return;
  int32_t line = LineFromY(y);
  int column = ColumnFromX(line, x);
  if (line < topLine_ + 1 || line > topLine_ + RowCount() || column >= ColumnAtPixel(line, width_) + leftColumn_ + 1)
    return;
  // The first list opens the undo step and begins the extension before the cursor moves; the
  // second extends to the new place and commits.
  PatchedList first(ExtendToList());
  SetMove(first, 3, column, line);
  Run(first.Data());
  PatchedList second(ExtendEndList());
  Run(second.Data());
  UpdateAllViews(false);
}

void CScrivoView::OnFocusChanged(bool gained, bool ignore) {
  if (ignore || Instance() == nullptr) return;
  if (gained) {
    // The toggle is undone only if this view hid the block itself, since toggling a visible block
    // would hide it. During a search the block is left as it is in both directions.
    if (blockHiddenByFocus_ && !searching_) {
      PatchedList toggle(ToggleHideList());
      Run(toggle.Data());
      UpdateAllViews(false);
      blockHiddenByFocus_ = 0;
    }
    OnContentChanged();
    return;
  }
  if (!searching_ && IDEApi_HasValidBlock(host_->kernel->runCommands, Position())) {
    blockHiddenByFocus_ = 1;
    PatchedList toggle(ToggleHideList());
    Run(toggle.Data());
    UpdateAllViews(false);
  }
}

void CScrivoView::DeleteBlock() {
  if (Instance() == nullptr) return;
  // The step opened here is committed by PaintScreenList, so the deletion is undone as one action.
  PatchedList begin(BeginStepList());
  Run(begin.Data());
  IDEApi_DeleteBlock(host_->kernel->runCommands, Position());
  PatchedList paint(PaintScreenList());
  Run(paint.Data());
  UpdateAllViews(true);
  OnContentChanged();
}

// ---- tab stops ----

bool CScrivoView::SetTabStopsFromText(void (*error)(void* context), void* context) {
  EditKernelState* k = Instance();
  if (k == nullptr || host_ == nullptr) return false;
  auto parse = host_->parseNumber != nullptr ? host_->parseNumber : &ParseHostNumber;
  auto digit = host_->isDigit != nullptr ? host_->isDigit : &IsHostDigit;
  auto blank = host_->isBlank != nullptr ? host_->isBlank : &IsHostBlank;
  // Option bit 0x800 forces the limit to 0, and a negative number counts as 0. The limit is set
  // before the tab text is read, so it applies even when that text is rejected.
  long undoLimit = (k->options & 0x800) != 0 ? 0 : parse(host_->undoText, nullptr);
  PatchedList undo(SetUndoLimitList());
  undo.Set<uint32_t>(0, 0, uint32_t(std::max(undoLimit, 0L)));
  Run(undo.Data());

  std::vector<int16_t> numbers;
  const char16_t* at = host_->tabText;
  bool bad = false;
  while (*at != 0) {
    if (blank(*at)) {
      ++at;
      continue;
    }
    if (!digit(*at)) {
      bad = true;
      break;
    }
    const char16_t* end = at;
    long n = parse(at, &end);
    // Stops must rise strictly and lie within 1 to 4096: "4 8 12" is accepted, "8 4" and "0" are
    // not. The test for end == at also ends the loop when the parser makes no progress.
    if (end == at || n <= 0 || n > 4096 || (!numbers.empty() && n <= numbers.back())) {
      bad = true;
      break;
    }
    numbers.push_back(int16_t(n));
    at = end;
  }
  if (bad) {
    // The rejected text is emptied in the host, so the next call finds no stops and returns false
    // without reporting the error again.
    host_->tabText[0] = 0;
    if (error != nullptr) error(context);
    return false;
  }
  if (numbers.empty()) return false;
  ApplyTabStops(numbers.data(), int(numbers.size()));
  return true;
}

// A single number is an interval: 3 gives {0, 3, 0}. Several are stops, and the interval is the
// distance between the last two: 4, 8 and 14 give {3, 6, 4, 8, 14}. The count must be at least 1,
// which SetTabStopsFromText makes sure of.
void CScrivoView::ApplyTabStops(const int16_t* numbers, int count) {
  // {count, interval, stops...} as 16-bit words, allocated through the host.
  std::vector<int16_t> table(size_t(2 + (count > 1 ? count : 1)), 0);
  if (count == 1) {
    table[0] = 0;
    table[1] = numbers[0];
  } else {
    table[0] = int16_t(count);
    table[1] = int16_t(numbers[count - 1] - numbers[count - 2]);
    for (int i = 0; i < count; ++i) table[size_t(2 + i)] = numbers[i];
  }
  PatchedList list(SetTabStopsList());
  list.Set(0, 0, static_cast<void*>(table.data()));
  Run(list.Data());
}

}  // namespace vorn::editor
