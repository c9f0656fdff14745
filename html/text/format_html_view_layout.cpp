// The view's layout (whole, from a paragraph's line, for a device), its
// coordinates, scroll bars and automatic height, drawing one line with its
// bullet, painting the window through one memory bitmap or directly,
// rendering into a host's context, and the scroll and size messages.
#include <algorithm>

#include "engine/objects/window_utilities.h"
#include "engine/services/program_kind.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/line_layout.h"
#include "html/text/text_attribute.h"
#include "html/text/text_readers.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

constexpr UINT kLineTextFormat = 0x920;    // single line, no clipping, no prefixes
constexpr UINT kBulletTextFormat = 0x900;  // no clipping, no prefixes
constexpr int32_t kMinimumHorizontalStep = 360;

int32_t LineHeightSum(const CLineList& lines, int from, int to) {
  int32_t sum = 0;
  for (int i = std::max(from, 0); i < to && i < lines.Count(); ++i)
    if (const CLineListEntry* line = lines.At(i)) sum += line->height;
  return sum;
}

// The escapement of a quarter-turned run: turns are clockwise.
LONG EscapementOfRotation(int32_t rotation) { return static_cast<LONG>((3600 - 900 * (rotation & 3)) % 3600); }

}  // namespace

// ---- the measuring context ----

CFormatHtml::MeasureDC::MeasureDC(CFormatHtml& view) : view_(view) {
  // A context the view already holds is borrowed and not released by the destructor; otherwise the
  // window's own context is fetched and owned here.
  if (view.measureDc_) {
    dc_ = view.measureDc_;
  } else {
    dc_ = ::vorn::GetDC(view.hwnd);
    own_ = true;
  }
  // The state is saved for a borrowed context too, so its mapping and font come back when the
  // measuring ends.
  saved_ = SaveDC(dc_);
  view.PrepareDC(dc_);
  view.SelectBaseFont(dc_);
}

CFormatHtml::MeasureDC::~MeasureDC() {
  // The state is restored before the release, which also takes the base font out of the context
  // again.
  RestoreDC(dc_, saved_);
  if (own_) ::vorn::ReleaseDC(view_.hwnd, dc_);
}

void CFormatHtml::PrepareDC(HDC dc) const {
  // In the other coordinate modes the context's mapping stays as it is.
  if (settings_->Get(S::kCoordinateMode) != 1) return;
  const int32_t across = settings_->Get(S::kExtentX), down = settings_->Get(S::kExtentY);
  SetMapMode(dc, MM_ANISOTROPIC);
  // The window extent is laid over one inch of device pixels. With the default of 1440 units on a
  // 96 dpi screen, 15 units make one pixel; the positive extents let y grow downwards.
  SetWindowExtEx(dc, across > 0 ? across : 1440, down > 0 ? down : 1440, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

HGDIOBJ CFormatHtml::SelectBaseFont(HDC dc) const { return SelectObject(dc, FontOfFormat(settings_->Font())); }

void CFormatHtml::BuildWidthTable(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // The table packs the height into the upper 16 bits and the width, less the overhang, into the
  // lower 16. A character 120 wide and 240 high is stored as 0x00F00078. Characters before the
  // font's first one stay 0.
  std::fill(std::begin(widthTable_), std::end(widthTable_), 0u);
  for (unsigned c = std::max<unsigned>(metrics.tmFirstChar, 0); c < 256; ++c) {
    const char16_t one = static_cast<char16_t>(c);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(&one), 1, &size);
    widthTable_[c] = static_cast<uint32_t>(size.cy) << 16 | (static_cast<uint32_t>(size.cx - metrics.tmOverhang) & 0xFFFF);
  }
  // From here on FillLayoutContext() hands out the table. RedoLinesFrom() reuses it, so that
  // typing does not measure 256 characters at each key.
  hasWidthTable_ = true;
}

void CFormatHtml::FillLayoutContext(HDC dc, LayoutContext& context) {
  context.dc = dc;
  context.settings = settings_;
  // These metrics are those of the font selected in the context, so the base font must be selected
  // before this call. MeasureDC does that in its constructor.
  GetTextMetricsW(dc, &context.defaultMetrics);
  context.widthTable = hasWidthTable_ ? widthTable_ : nullptr;
}

// ---- layout ----

void CFormatHtml::LayOut(HDC dc, HtmlTextSettings* settings) {
  HtmlTextSettings* kept = settings_;
  // Foreign settings are swapped in for one layout and the view's own put back; null lays out with
  // the view's own.
  if (settings) settings_ = settings;
  FullLayout(dc);
  settings_ = kept;
}

void CFormatHtml::FullLayout(HDC dc) {
  // The gathered list points at the paragraphs' line entries, so it is emptied before the layout
  // replaces them and gathered again after it.
  DropLineList();
  const HGDIOBJ old = SelectBaseFont(dc);
  BuildWidthTable(dc);
  LayoutContext context;
  FillLayoutContext(dc, context);
  LayOutAll(paragraphs_, context);
  SelectObject(dc, old);
  GatherLines(paragraphs_, lines_);
  linesCurrent_ = true;
  // The new layout may have fewer lines than the old one; the top line is pulled back to the last
  // line, or to 0 if there are none.
  topLine_ = std::clamp<int32_t>(topLine_, 0, std::max(lines_.Count() - 1, 0));
  flags_ |= kLaidOut;
}

void CFormatHtml::FullLayout() {
  DropLineList();
  paragraphs_.FreeAllLines();
  {
    // The block gives the measuring context back before the scroll bars and the size are updated,
    // which takes contexts of its own and may resize the window.
    MeasureDC dc(*this);
    FullLayout(dc);
  }
  UpdateScrollBarsAndSize();
}

void CFormatHtml::LayOutParagraphs(int first, int last) {
  MeasureDC dc(*this);
  BuildWidthTable(dc);
  LayoutContext context;
  FillLayoutContext(dc, context);
  // Numbering runs over the whole list even when one paragraph is laid out, because an item's
  // number depends on the paragraphs before it. The range that follows includes `last`.
  NumberLists(paragraphs_, context);
  for (int i = std::max(first, 0); i <= last && i < paragraphs_.Count(); ++i)
    LayOutParagraph(*paragraphs_.At(i), context);
  GatherLines(paragraphs_, lines_);
  linesCurrent_ = true;
  flags_ |= kLaidOut;
}

void CFormatHtml::LayOutForDevice(HDC dc) {
  const int saved = SaveDC(dc);
  // The view's mapping is applied to the foreign context just for the layout and undone before the
  // window's scroll bars are updated.
  PrepareDC(dc);
  FullLayout(dc);
  RestoreDC(dc, saved);
  UpdateScrollBarsAndSize();
}

void CFormatHtml::RelayoutKeepingCaret() {
  CHourGlass wait;
  // The caret is held as an offset in the text, because its line and column lose their meaning
  // once the lines are broken anew.
  const TextOffset kept = ToTextOffset(caret_);
  FullLayout();
  if (caretToFirstTextLine && (drawToDc || cellMode)) {
    caret_ = ClampCaretPos(CaretPosOfLine(FirstTextLine()));
  } else {
    caret_ = paragraphs_.Count() ? ToCaretPos(kept) : CaretPos{};
  }
  Refresh();
}

int CFormatHtml::RedoLinesFrom(CParagraph& paragraph, int from) {
  // The lines it redoes are new entries: the view's list is gathered again.
  linesCurrent_ = false;
  MeasureDC dc(*this);
  if (!hasWidthTable_) BuildWidthTable(dc);
  LayoutContext context;
  FillLayoutContext(dc, context);
  paragraph.settings = settings_;
  // Breaking lines reads the records' formats, so these are worked out first.
  paragraph.records.ComputeFormats(dc, *settings_);
  CLineList& lines = paragraph.lines;
  const int first = std::max(from - 1, 0);
  int n = lines.Count();
  bool firstChanged = true;
  int j = first;
  for (; j < n; ++j) {
    CLineListEntry* old = lines.At(j);
    // The old values are copied before the entry leaves the list; they decide below what has to be
    // repainted.
    const int32_t oldHeight = old->height, oldCount = old->count;
    lines.DeleteAt(j);
    CLineListEntry* made = BreakLine(paragraph, context, j);
    ++linesRedone_;
    // No line could be made here, so the text ends before it. The old lines still behind this
    // place are trimmed after the loop.
    if (!made) {
      --n;
      break;
    }
    lines.InsertAt(j, made);
    if (j == first) firstChanged = made->count != oldCount;
    // A line of another height moves the lines below it, so these need painting although their
    // text is the same.
    if (made->height != oldHeight)
      for (int k = j + 1; k < n; ++k) lines.At(k)->repaint = 1;
    // The line before the edit is not enough to stop at: it may be unchanged while the edited one
    // still has to be redone. The test compares with old starts, and so depends on
    // ShiftLineStarts() having moved them.
    if (j > first && j + 1 < n) {
      // Where the next old line starts, the rest is unchanged.
      uint32_t next = made->firstChar + static_cast<uint32_t>(made->count);
      while (next < paragraph.Length() && paragraph.text[next] == u' ') ++next;
      if (next == lines.At(j + 1)->firstChar) {
        j = n;
        break;
      }
    }
  }
  if (j >= n) {
    // The text may have grown: further lines appended.
    while (CLineListEntry* more = BreakLine(paragraph, context, lines.Count())) {
      ++linesRedone_;
      lines.Append(more);
    }
  } else {
    while (lines.Count() > j) lines.DeleteLast();
  }
  if (lines.Count() == 0) {
    // An emptied paragraph still has its one line.
    if (CLineListEntry* line = BreakLine(paragraph, context, 0)) lines.Append(line);
  }
  return firstChanged ? first : std::min(from, lines.Count() - 1);
}

CaretPos CFormatHtml::RelayoutParagraph(CaretPos position) {
  CParagraph* paragraph = paragraphs_.At(position.paragraph);
  if (!paragraph) return position;
  const int32_t oldHeight = paragraph->lines.TextExtent().bottom;
  const int line = paragraph->lines.Count() ? RedoLinesFrom(*paragraph, position.line) : (LayOutParagraphs(position.paragraph, position.paragraph), 0);
  GatherLines(paragraphs_, lines_);
  linesCurrent_ = true;
  flags_ |= kLaidOut;
  topLine_ = std::clamp<int32_t>(topLine_, 0, std::max(lines_.Count() - 1, 0));
  // If the paragraph grew or shrank, the paragraphs below have moved and must be painted at their
  // new places. At equal height they can stay on the screen as they are.
  if (paragraph->lines.TextExtent().bottom != oldHeight)
    for (int p = position.paragraph + 1; p < paragraphs_.Count(); ++p) paragraphs_.At(p)->lines.MarkForRepaint();
  UpdateScrollBarsAndSize();
  return CaretPos{position.paragraph, std::max(line, 0), position.column};
}

CLineList& CFormatHtml::GetLineList() {
  // Every change of the paragraphs' lines drops the list; until then it
  // stands as gathered.
  if (!linesCurrent_) {
    GatherLines(paragraphs_, lines_);
    linesCurrent_ = true;
  }
  return lines_;
}

void CFormatHtml::DropLineList() {
  // Call this before a paragraph's lines are freed or replaced: the list shares its entries with
  // the paragraphs and would otherwise point at entries that are gone.
  lines_.RemoveAll();
  linesCurrent_ = false;
}

int CFormatHtml::TotalLineCount() const {
  // Counts in the paragraphs and not in the gathered list, so the result holds while that list is
  // dropped.
  int total = 0;
  for (int i = 0; i < paragraphs_.Count(); ++i) total += paragraphs_.At(i)->lines.Count();
  return total;
}

int CFormatHtml::FirstTextLine() {
  GetLineList();
  for (int i = 0; i < lines_.Count(); ++i) {
    // A line counts as soon as one of its runs holds something other than a space. If there is no
    // such line, the result is 0.
    for (const CLineDisplayEntry* run : lines_.At(i)->runs)
      if (run->text.find_first_not_of(u' ') != std::u16string::npos) return i;
  }
  return 0;
}

int CFormatHtml::MeasureRun(HDC dc, int32_t start, int32_t count, SIZE* size) {
  CParagraph* first = paragraphs_.At(0);
  SIZE measured{0, 0};
  int record = 0;
  // Measures in the first paragraph. Without one, the size and the returned record index are both
  // 0, and a null `size` is allowed.
  if (first) {
    LayoutContext context;
    FillLayoutContext(dc, context);
    measured = MeasureText(*first, context, static_cast<uint32_t>(std::max(start, 0)), count, &record);
  }
  if (size) *size = measured;
  return record;
}

// ---- coordinates ----

int32_t CFormatHtml::DocumentTopOfLine(int line) const { return LineHeightSum(lines_, 0, line); }

bool CFormatHtml::DeviceToDocument(HDC dc, RECT* rect) {
  if (!rect) return false;
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  DPtoLP(dc, corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  // The device point becomes logical units first, then the scroll position is added. With the top
  // line at 2400, a view height of 100 becomes 2500 in the document. Before a layout there are no
  // line heights to add.
  if (flags_ & kLaidOut) {
    const int32_t dy = DocumentTopOfLine(topLine_);
    OffsetRect(rect, horizontalOffset_, dy);
  }
  return true;
}

bool CFormatHtml::DocumentToDevice(HDC dc, RECT* rect) {
  if (!rect) return false;
  // The reverse order of DeviceToDocument(): the scroll position is in logical units, so it is
  // taken off before the conversion to pixels.
  if (flags_ & kLaidOut) DocumentToView(*rect);
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  LPtoDP(dc, corners, 2);
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

void CFormatHtml::DocumentToView(RECT& rect) const {
  OffsetRect(&rect, -horizontalOffset_, -DocumentTopOfLine(topLine_));
}

SIZE CFormatHtml::ClientSizeLogical() {
  RECT client{0, 0, 0, 0};
  if (hwnd) GetClientRect(&client);
  MeasureDC dc(*this);
  // A client area starts at 0,0, so converting its far corner gives the size. Without a window the
  // size is 0 by 0.
  POINT corner{client.right, client.bottom};
  DPtoLP(dc, &corner, 1);
  return SIZE{corner.x, corner.y};
}

// ---- scroll bars, caret visibility, size ----

// A window's scroll bars show by its style: mode 0 shows none, 1 the
// vertical one always and the horizontal one without wrap, 2 each only
// while the text is longer or wider than the view, 3 both (disabled).
// Showing one resizes the client area, which lays out again: not again
// from within.
void CFormatHtml::ShowScrollBars() {
  if (!hwnd || showingScrollBars_) return;
  const int mode = settings_->Get(S::kScrollBarMode);
  const bool wrap = settings_->Get(S::kWrap) != 0;
  bool vertical = mode == 1 || mode == 3, horizontal = mode == 3 || (mode == 1 && !wrap);
  if (mode == 2) {
    const int32_t marginV = settings_->Get(S::kMarginVertical), marginH = settings_->Get(S::kMarginHorizontal);
    const SIZE client = ClientSizeLogical();
    // Asking for the top of the line after the last one gives the height of the text, which is
    // compared with the room between the margins.
    vertical = DocumentTopOfLine(TotalLineCount()) > client.cy - 2 * marginV;
    horizontal = !wrap && lines_.TextExtent().right > viewWidth_ - 2 * marginH;
  }
  // ShowScrollBar() can send WM_SIZE at once, and OnSize() comes back here through
  // UpdateScrollBars(); the flag makes that inner call return.
  showingScrollBars_ = true;
  ShowScrollBar(hwnd, SB_VERT, vertical ? kTrue : kFalse);
  ShowScrollBar(hwnd, SB_HORZ, horizontal ? kTrue : kFalse);
  showingScrollBars_ = false;
}

void CFormatHtml::UpdateScrollBars() {
  if (!hwnd) return;
  ShowScrollBars();
  const int mode = settings_->Get(S::kScrollBarMode);
  if (mode == 1 || mode == 2) {
    const int count = TotalLineCount();
    // The vertical bar counts lines, not units of height, so its position is the top line's index.
    // With fewer than two lines the range is still 0 to 1 and not empty. The redraw is left to
    // SetScrollPos().
    SetScrollRange(hwnd, SB_VERT, 0, count < 2 ? 1 : count - 1, kFalse);
    SetScrollPos(hwnd, SB_VERT, topLine_, kTrue);
  } else {
    SetScrollRange(hwnd, SB_VERT, 0, 0, kTrue);
  }
  if ((mode == 1 || mode == 2) && !settings_->Get(S::kWrap)) {
    const int32_t width = std::max<int32_t>(lines_.TextExtent().right, 1);
    const int32_t space = viewWidth_ - 2 * settings_->Get(S::kMarginHorizontal);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = width;
    // A ratio of widths; no division for a view not wider than its margins.
    info.nPage = space > 0 ? static_cast<UINT>(width / space) : 0;
    info.nPos = horizontalOffset_;
    SetScrollInfo(hwnd, SB_HORZ, &info, kTrue);
  } else {
    SetScrollRange(hwnd, SB_HORZ, 0, 0, kTrue);
  }
}

void CFormatHtml::ScrollCaretIntoView() {
  bool changed = false;
  if (settings_->Get(S::kFollowCaret)) {
    const int32_t margin = settings_->Get(S::kMarginHorizontal);
    const int32_t x = CaretPoint(caret_, false).x - margin;
    const int32_t w = viewWidth_ - 2 * margin;
    if (x < horizontalOffset_ || x - horizontalOffset_ > w) {
      // A caret outside the visible width is brought to one sixth from the left edge. With a width
      // of 6000 and the caret at 9000, the offset becomes 8000; near the line's start it stops at
      // 0.
      const int32_t offset = std::max(0, x - w / 6);
      changed = offset != horizontalOffset_;
      horizontalOffset_ = offset;
    }
  }
  // A view without a fixed height is sized to its text instead, so the vertical scrolling is for
  // the fixed kind.
  if (settings_->Get(S::kFixedHeight) && hwnd) {
    const int d = GlobalLineOf(caret_.paragraph, caret_.line);
    const int total = TotalLineCount();
    if (d < topLine_) {
      topLine_ = d;
      changed = true;
    } else if (d > topLine_) {
      const int e = PageDownTopLine();
      // `e` is the first line that no longer fits on the page, so the caret's line needs scrolling
      // from there on.
      if (e != topLine_ && d >= e) {
        // The first top line from which the caret's line shows whole (or
        // whose own line is taller than the page): the heights from the top
        // to the caret's line are kept as a running sum, so a jump far down
        // costs one pass over the lines between.
        const int32_t available = ClientSizeLogical().cy - 2 * settings_->Get(S::kMarginVertical);
        const auto height = [&](int i) { return i < lines_.Count() ? lines_.At(i)->height : 0; };
        int64_t sum = 0;
        for (int i = topLine_ + 1; i <= d; ++i) sum += height(i);
        while (topLine_ + 1 < total) {
          ++topLine_;
          changed = true;
          if (sum <= available || height(topLine_) > available) break;
          sum -= height(topLine_);
        }
      }
    }
  }
  if (changed) Refresh();
}

void CFormatHtml::UpdateScrollBarsAndSize() {
  GetLineList();
  UpdateScrollBars();
  // A built application's editor keeps the size its form gave it.
  if (!hwnd || settings_->Get(S::kFixedHeight) || RunningAsRuntime()) return;
  const int count = lines_.Count();
  // A single line leaves the window as it is until a first resize has happened. After that, the
  // window also shrinks back when the text returns to one line.
  if (!(count > 1 || (count == 1 && (flags_ & kResizedOnce)))) return;
  const int32_t needed = lines_.TextExtent().bottom + 2 * settings_->Get(S::kMarginVertical) +
                         settings_->Get(S::kExtraHeight1) + settings_->Get(S::kExtraHeight2);
  RECT target{};
  bool move = false;
  int32_t halfPixel = 0;
  {
    MeasureDC dc(*this);
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    DPtoLP(dc, corners, 2);
    if (corners[1].y != needed) {
      POINT pixel[2] = {{0, 0}, {0, 1}};
      DPtoLP(dc, pixel, 2);
      // Half a device pixel is added before converting back, so that a height between two pixels
      // rounds instead of being cut. At 15 units to the pixel this adds 7.
      halfPixel = (pixel[1].y - pixel[0].y) / 2;
      POINT wanted[2] = {corners[0], {corners[1].x, needed + halfPixel}};
      LPtoDP(dc, wanted, 2);
      target = RECT{wanted[0].x, wanted[0].y, wanted[1].x, wanted[1].y};
      move = target.bottom > target.top;
    }
  }
  if (!move) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  HWND parent = ::vorn::GetParent(hwnd);
  // The target in the parent's coordinates, the window's frame kept.
  RECT window{};
  GetWindowRect(&window);
  POINT origin{window.left, window.top};
  // MoveWindow() takes a child's place in its parent's coordinates; a window without a parent
  // stays in screen coordinates.
  if (parent) ScreenToClient(parent, &origin);
  // The target is a client height, while MoveWindow() wants the outer one. A window 120 high with
  // a client area of 100 has a frame of 20, so a target of 140 becomes 160.
  const int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
  const int newHeight = (target.bottom - target.top) + frameHeight;
  if (target.bottom < client.bottom && parent) {
    // What the window no longer covers shows the parent again.
    RECT strip{origin.x, origin.y + newHeight, origin.x + (window.right - window.left),
               origin.y + (window.bottom - window.top)};
    ::vorn::InvalidateRect(parent, &strip, kTrue);
  }
  MoveWindow(origin.x, origin.y, window.right - window.left, newHeight, true);
  if (auto* host = QueryAs<IInPlaceEditHost>(host_, kIidInPlaceEditHost)) {
    RECT rect{origin.x, origin.y, origin.x + (window.right - window.left), origin.y + newHeight};
    FormatHtmlProcess().hostResizeInProgress = true;
    host->ApplyAnchor(host_, 0, SIZE{rect.right - rect.left, rect.bottom - rect.top}, &rect);
    FormatHtmlProcess().hostResizeInProgress = false;
    // Whatever the host did to the window, the wanted place and size are set once more. The handle
    // is tested again because the host's code has run in between.
    if (hwnd) MoveWindow(origin.x, origin.y, window.right - window.left, newHeight, true);
  }
  flags_ |= kResizedOnce;
}

void CFormatHtml::RepaintFrom(CaretPos position) {
  UpdateScrollBarsAndSize();
  if (!hwnd || !IsWindowVisible()) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  RECT update = client;
  {
    MeasureDC dc(*this);
    DeviceToDocument(dc, &update);
  }
  const int line = GlobalLineOf(position.paragraph, position.line);
  if (line > topLine_) update.top += LineHeightSum(lines_, topLine_, line);
  HDC dc = ::vorn::GetDC(hwnd);
  PaintLines(dc, client, false, &update);
  ::vorn::ReleaseDC(hwnd, dc);
}

void CFormatHtml::Refresh() {
  // Without these marks the direct way of painting would skip lines it takes to be still correct
  // on the screen.
  paragraphs_.MarkAllLinesForRepaint();
  topLine_ = std::clamp<int32_t>(topLine_, 0, std::max(TotalLineCount() - 1, 0));
  RepaintFrom(CaretPosOfLine(topLine_));
  UpdateCaret();
}

// ---- drawing one line ----

int32_t CFormatHtml::LineIndent(const CLineListEntry& line) const {
  // Lists are indented by two steps per level: level 2 with a step of 360 gives 1440, to which the
  // alignment and the extra indent are added.
  return line.alignmentOffset + 2 * line.listLevel * line.indentStep + line.extraIndent;
}

int CFormatHtml::DrawLine(HDC dc, CLineListEntry* line, const RECT* rect) {
  if (!line || !rect) return 0;
  return DrawLineAt(dc, *line, rect->left, rect->top);
}

int CFormatHtml::DrawLineAt(HDC dc, const CLineListEntry& line, int32_t left, int32_t top) {
  const int32_t rotation = line.rotation & 3;
  // The line's frame: u along the text from the line's start, v across it
  // from the line's top; a turned line maps the frame onto the rectangle
  // (rotation 1 reads downwards from the right edge, 2 upside down from the
  // right edge leftwards, 3 upwards from the bottom).
  const int32_t width = std::max<int32_t>(line.width + LineIndent(line), 0);
  // With rotation 1, a height of 240 and the line at 100,50, the frame point u 30, v 0 lands at
  // 340,80: the start of the text is at the right edge and reading goes downwards.
  const auto place = [&](int32_t u, int32_t v) -> POINT {
    switch (rotation) {
      case 1: return POINT{left + line.height - v, top + u};
      case 2: return POINT{left + width - u, top + line.height - v};
      case 3: return POINT{left + v, top + width - u};
      default: return POINT{left + u, top + v};
    }
  };
  int32_t u = 0;
  const int32_t indent = LineIndent(line);
  if (indent > 0) {
    u = indent;
    // The marker gets the point where the text begins and steps back from it by its own width.
    if (line.listLevel > 0) DrawBullet(dc, line, place(u, 0));
  }
  const bool twips = settings_->Get(S::kCoordinateMode) == 1;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT);
  const int oldExtra = line.charExtra ? SetTextCharacterExtra(dc, line.charExtra) : 0;
  const COLORREF oldColour = GetTextColor(dc);
  // The loop selects a font for each text run, so the one to put back is noted before it starts.
  const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
  // The base line lies the line's descent above its bottom; a run sits on
  // it shifted by how far its box bottom differs from its font's descent.
  const int32_t baseLine = line.height - line.descent;
  const bool wholeLine = line.runs.size() == 1 && line.runs[0]->count == line.count;
  for (const CLineDisplayEntry* run : line.runs) {
    CTextAttribute* record = run->record;
    if (!record) continue;
    // A run that counts no characters is an image, with its bottom on the base line, shifted by
    // the run's offset. The corners are sorted because a turned frame may swap left with right or
    // top with bottom.
    if (run->count == 0) {
      const SIZE box = record->ImageBox(twips);
      const int32_t bottom = baseLine + run->baseLineOffset;
      const POINT a = place(u, bottom - run->height), b = place(u + box.cx, bottom);
      RECT rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      record->DrawImage(dc, rect);
      u += box.cx;
      continue;
    }
    LOGFONTW format = record->format;
    // GDI counts tenths of a degree counterclockwise while the turns are clockwise, so one quarter
    // turn becomes 2700.
    if (rotation) format.lfEscapement = format.lfOrientation = EscapementOfRotation(rotation);
    SelectObject(dc, FontOfFormat(format));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SetTextColor(dc, record->colorInEffect);
    const int32_t textTop = baseLine + run->baseLineOffset - metrics.tmDescent - metrics.tmAscent;
    const auto* text = reinterpret_cast<LPCWSTR>(run->text.data());
    const int count = static_cast<int>(run->text.size());
    const POINT at = place(u, textTop);
    if (wholeLine && line.slack > 0) {
      // One run over the whole line: drawn in one call, its slack spread
      // over the line's gaps.
      SetTextJustification(dc, line.slack, line.gapCount);
      ExtTextOutW(dc, at.x, at.y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
      // The justification stays in the context until it is cleared and would otherwise stretch the
      // spaces of later text.
      SetTextJustification(dc, 0, 0);
      u += line.width + line.slack;
      continue;
    }
    (void)kLineTextFormat;
    ExtTextOutW(dc, at.x, at.y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
    SIZE extent{0, 0};
    // The advance is measured while the run's own font is still selected; the next run starts
    // where this one ends.
    GetTextExtentPoint32W(dc, text, count, &extent);
    u += extent.cx;
  }
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColour);
  if (line.charExtra) SetTextCharacterExtra(dc, oldExtra);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  return line.height;
}

void CFormatHtml::DrawBullet(HDC dc, const CLineListEntry& line, POINT at) {
  const CParagraph* paragraph = line.paragraph;
  // A marker belongs to a paragraph's first line alone. The comparison by address works because
  // the gathered list and the paragraph share their line entries.
  if (!paragraph || ReaderTagModeOfView() == 3 || line.firstChar != 0 || !paragraph->lines.Count() ||
      paragraph->lines.At(0) != &line)
    return;
  const int kind = paragraph->listKind;
  if (kind < 1 || kind > 4) return;
  CTextAttribute* first = paragraph->records.At(0);
  const LOGFONTW format = first ? first->format : settings_->Font();
  const int32_t rotation = line.rotation & 3;
  const HGDIOBJ oldFont = SelectObject(dc, FontOfFormat(format));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // For the drawn shapes the letter is merely measured, to know how far to step back. A number is
  // measured with its full stop and trailing space, and that space is the gap before the text.
  std::u16string marker = u"X";
  if (kind == 4) {
    const std::string number = std::to_string(paragraph->itemNumber) + ". ";
    marker.assign(number.begin(), number.end());
  }
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(marker.data()), static_cast<int>(marker.size()), &size);
  // Back by the marker's width along the text.
  POINT start = at;
  // Back means against the reading direction, which differs with the turn. Unturned, a text start
  // of 720 and a marker 200 wide give 520.
  switch (rotation) {
    case 1: start.y -= size.cx; break;
    case 2: start.x += size.cx; break;
    case 3: start.y += size.cx; break;
    default: start.x -= size.cx; break;
  }
  if (kind == 4) {
    // The number sits on the line as a run of the paragraph's first record.
    const int32_t textTop = line.height - line.descent - metrics.tmAscent;
    POINT textAt = start;
    if (rotation == 0) textAt.y += textTop;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT);
    (void)kBulletTextFormat;
    ExtTextOutW(dc, textAt.x, textAt.y, 0, nullptr, reinterpret_cast<LPCWSTR>(marker.data()),
                static_cast<UINT>(marker.size()), nullptr);
    SetTextAlign(dc, oldAlign);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    return;
  }
  // The shape takes seven eighths of the smaller of ascent and average character width, so 180 and
  // 96 give 84. Half a device pixel is added to each side length: 91 at 15 units to the pixel.
  const int32_t s = std::min<int32_t>(metrics.tmAscent, metrics.tmAveCharWidth) * 7 / 8;
  POINT pixel[2] = {{0, 0}, {1, 1}};
  DPtoLP(dc, pixel, 2);
  const int32_t px = std::abs(pixel[1].x - pixel[0].x), py = std::abs(pixel[1].y - pixel[0].y);
  const int32_t w = s + px / 2, h = s + py / 2;
  // Centred across the line, from the current point along the text.
  const int32_t across = (line.topOffset + line.height - h) / 2;
  RECT box = rotation == 0 ? RECT{start.x, start.y + across, start.x + w, start.y + across + h}
                           : RECT{start.x, start.y, start.x + w, start.y + h};
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  // Kind 2 is the hollow square; kind 1 is a filled disc and kind 3 a filled square.
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(kind == 2 ? NULL_BRUSH : BLACK_BRUSH));
  if (kind == 1)
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
  else
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, oldBrush);
  // The pen must be out of the context before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, oldFont);
}

int CFormatHtml::ReaderTagModeOfView() const { return ReaderTagMode(*settings_); }

// ---- painting ----

void CFormatHtml::FillBackground(HDC dc, const RECT& rect) const {
  // The brush is made anew for each fill, so a changed background colour takes effect at the next
  // painting.
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(settings_->Get(S::kBackgroundColour)));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

int32_t CFormatHtml::TextWidthOnLine(HDC dc, const CLineListEntry& line, int32_t columns) {
  if (!line.paragraph || columns <= 0) return 0;
  LayoutContext context;
  FillLayoutContext(dc, context);
  // A column past the line's end measures the whole line. The context must have the base font
  // selected, as both ways of painting arrange.
  return MeasureText(*line.paragraph, context, line.firstChar, std::min(columns, line.count)).cx;
}

void CFormatHtml::PaintChosenLines(HDC dc, const RECT& doc, int first, int last, int32_t y, int32_t bottomLimit,
                                   bool eraseAll, bool direct, int32_t right) {
  const bool selecting = (flags_ & kSelection) != 0;
  int startLine = -1, endLine = -1;
  CaretPos startPos, endPos;
  if (selecting) {
    // The ends of the selection are turned into line numbers over the whole text, so that each
    // painted line can tell whether it is the first, the last or between.
    startPos = ToCaretPos(SelectionStart());
    endPos = ToCaretPos(SelectionEnd());
    startLine = GlobalLineOf(startPos.paragraph, startPos.line);
    endLine = GlobalLineOf(endPos.paragraph, endPos.line);
  }
  const int32_t shiftX = -horizontalOffset_, shiftY = -DocumentTopOfLine(topLine_);
  (void)doc;
  for (int i = first; i <= last && i < lines_.Count(); ++i) {
    CLineListEntry* line = lines_.At(i);
    if (!line) continue;
    // An unmarked line is left as it stands on the screen, but its height still counts, or the
    // lines below it would be drawn too high.
    if (!line->repaint && !eraseAll) {
      y += line->height;
      continue;
    }
    RECT rect{line->xOffset, y, right, y + line->height};
    // A line that does not fit entirely above the bottom margin is never drawn.
    if (rect.bottom > bottomLimit) break;
    // The mark is cleared after the test for room, so a line that did not fit stays marked for a
    // later painting.
    line->repaint = 0;
    RECT view = rect;
    OffsetRect(&view, shiftX, shiftY);
    if (direct) {
      // Drawing straight to the window goes over the old text, so the line's whole width is
      // cleared first, margins included. The bitmap was filled beforehand and needs no such step.
      RECT band{view.left - line->xOffset, view.top, view.right + 2 * settings_->Get(S::kMarginHorizontal), view.bottom};
      FillBackground(dc, band);
    }
    DrawLineAt(dc, *line, view.left, view.top);
    if (selecting && i >= startLine && i <= endLine) {
      RECT inverted = rect;
      // The first selected line is inverted from the start column and the last one up to the end
      // column; lines between are inverted from their left offset to the right edge. On a single
      // line both cuts apply.
      if (i == startLine) inverted.left = line->xOffset + LineIndent(*line) + TextWidthOnLine(dc, *line, startPos.column);
      if (i == endLine) inverted.right = line->xOffset + LineIndent(*line) + TextWidthOnLine(dc, *line, endPos.column);
      OffsetRect(&inverted, shiftX, shiftY);
      if (inverted.right > inverted.left) InvertRect(dc, &inverted);
    }
    y += line->height;
  }
}

namespace {

// The lines to paint: from `from` (the top line, or the first that meets
// the update rectangle) to the last that meets it.
struct ChosenLines {
  int first = 0, last = 0;
  bool any = false;
};

ChosenLines ChooseLines(const CLineList& lines, int topLine, int32_t docTop, const RECT& update, bool fromTop) {
  ChosenLines chosen;
  int32_t y = docTop;
  int firstMeeting = -1;
  for (int i = std::max(topLine, 0); i < lines.Count(); ++i) {
    const CLineListEntry* line = lines.At(i);
    const int32_t bottom = y + line->height;
    if (bottom > update.top && y < update.bottom) {
      if (firstMeeting < 0) firstMeeting = i;
      chosen.last = i;
      chosen.any = true;
    }
    y = bottom;
    if (bottom > update.bottom) break;
  }
  chosen.first = fromTop ? std::max(topLine, 0) : (firstMeeting < 0 ? 0 : firstMeeting);
  if (!chosen.any && !fromTop) chosen.first = chosen.last = 0;
  chosen.last = std::max(chosen.last, chosen.first);
  return chosen;
}

}  // namespace

void CFormatHtml::PaintLines(HDC dc, const RECT& client, bool eraseAll, const RECT* updateRect) {
  if (FormatHtmlProcess().directPaint) {
    PaintLinesDirect(dc, client, eraseAll, updateRect);
    return;
  }
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  // Without a bitmap the lines are still painted, straight to the window.
  if (!bitmap) {
    if (memory) DeleteDC(memory);
    PaintLinesDirect(dc, client, eraseAll, updateRect);
    return;
  }
  const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  // The fill comes before PrepareDC() because its rectangle is in pixels.
  FillBackground(memory, RECT{0, 0, width, height});
  PrepareDC(memory);
  const HGDIOBJ oldFont = SelectBaseFont(memory);
  RECT doc{0, 0, width, height};
  DeviceToDocument(memory, &doc);
  const RECT update = updateRect ? *updateRect : doc;
  GetLineList();
  const int32_t docTop = DocumentTopOfLine(topLine_);
  const ChosenLines chosen = ChooseLines(lines_, topLine_, docTop, update, true);
  const int32_t marginV = settings_->Get(S::kMarginVertical);
  // The whole client area is drawn again from the bitmap: every line in it.
  PaintChosenLines(memory, doc, chosen.first, chosen.last, marginV + DocumentTopOfLine(chosen.first),
                   doc.bottom - marginV, true, false, doc.right - doc.left);
  SelectObject(memory, oldFont);
  // One transfer in pixels, whatever mapping the window's context holds.
  SetMapMode(memory, MM_TEXT);
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_TEXT);
  const bool caretHere = hwnd && GetFocus() == this;
  // The caret is inverted into the screen's pixels. Copying over it while it shows would leave a
  // stray mark at its next blink.
  if (caretHere) HideCaret(hwnd);
  BitBlt(dc, client.left, client.top, width, height, memory, 0, 0, SRCCOPY);
  if (caretHere) ShowCaret(hwnd);
  RestoreDC(dc, saved);
  // A bitmap cannot be deleted while it is selected in a context, so the old one goes back first.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  paintedDirectly_ = false;
  (void)eraseAll;
}

void CFormatHtml::PaintLinesDirect(HDC dc, const RECT& client, bool eraseAll, const RECT* updateRect) {
  const bool caretHere = hwnd && GetFocus() == this;
  if (caretHere) HideCaret(hwnd);
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_TEXT);
  // The clip is set in pixels while MM_TEXT holds; after PrepareDC() the same numbers would mean
  // logical units.
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  PrepareDC(dc);
  SelectBaseFont(dc);
  RECT doc = client;
  DeviceToDocument(dc, &doc);
  const RECT update = updateRect ? *updateRect : doc;
  GetLineList();
  const int32_t docTop = DocumentTopOfLine(topLine_);
  const ChosenLines chosen = ChooseLines(lines_, topLine_, docTop, update, false);
  const int32_t marginV = settings_->Get(S::kMarginVertical), marginH = settings_->Get(S::kMarginHorizontal);
  RECT viewClient = doc;
  DocumentToView(viewClient);
  // A full erase, or a view without lines, clears everything at once. Otherwise just the area
  // below the text and the margins are cleared, and each marked line clears its own band.
  if (eraseAll || lines_.Count() == 0) {
    FillBackground(dc, viewClient);
  } else {
    const int32_t textBottom = marginV + lines_.TextExtent().bottom;
    if (textBottom < doc.bottom) {
      RECT below{doc.left, textBottom, doc.right, doc.bottom};
      DocumentToView(below);
      FillBackground(dc, below);
    }
    if (marginV > 0) {
      FillBackground(dc, RECT{viewClient.left, viewClient.top, viewClient.right, viewClient.top + marginV});
      FillBackground(dc, RECT{viewClient.left, viewClient.bottom - marginV, viewClient.right, viewClient.bottom});
    }
    if (marginH > 0) {
      FillBackground(dc, RECT{viewClient.left, viewClient.top, viewClient.left + marginH, viewClient.bottom});
      FillBackground(dc, RECT{viewClient.right - marginH, viewClient.top, viewClient.right, viewClient.bottom});
    }
  }
  // Clipped inside the margins.
  IntersectClipRect(dc, viewClient.left + marginH, viewClient.top + marginV, viewClient.right - marginH,
                    viewClient.bottom - marginV);
  if (lines_.Count())
    PaintChosenLines(dc, doc, chosen.first, chosen.last, marginV + DocumentTopOfLine(chosen.first),
                     doc.bottom - marginV, eraseAll, true, doc.right - doc.left);
  // Restoring the saved state also drops the two clips, the mapping and the base font.
  RestoreDC(dc, saved);
  if (caretHere) ShowCaret(hwnd);
  paintedDirectly_ = true;
}

void CFormatHtml::RenderToDevice(HDC dc, const RECT& rect) {
  const int saved = SaveDC(dc);
  const int32_t oldWidth = settings_->Get(S::kViewWidth);
  // The text is wrapped to the width of the target rectangle, so the view's own width is replaced
  // for the layout and put back at the end.
  settings_->Set(S::kViewWidth, rect.right - rect.left);
  FullLayout(dc);
  const int32_t margin = settings_->Get(S::kMarginVertical);
  const int32_t oldTop = topLine_, oldOffset = horizontalOffset_;
  topLine_ = 0;
  horizontalOffset_ = 0;
  SelectBaseFont(dc);
  int32_t y = rect.top + margin;
  for (int i = 0; i < lines_.Count(); ++i) {
    const CLineListEntry* line = lines_.At(i);
    if (!line) continue;
    if (y + line->height > rect.bottom - margin) break;  // never a line drawn in part
    DrawLineAt(dc, *line, rect.left + line->xOffset, y);
    y += line->height;
  }
  topLine_ = oldTop;
  horizontalOffset_ = oldOffset;
  settings_->Set(S::kViewWidth, oldWidth);
  RestoreDC(dc, saved);
}

// ---- messages ----

LRESULT CFormatHtml::OnPaintMessage(WPARAM, LPARAM) {
  const CParagraph* first = paragraphs_.At(0);
  // A missing layout is made before painting starts; a requested one is redone with the caret kept
  // at its place in the text.
  if (!first || first->lines.Count() == 0) {
    FullLayout();
  } else if (settings_->Get(S::kRepaintNeeded)) {
    RelayoutKeepingCaret();
  }
  settings_->Set(S::kRepaintNeeded, 0);
  PAINTSTRUCT paint{};
  // This pair just marks the window as painted, so that WM_PAINT does not come again at once. The
  // drawing goes through a context of the whole client area and is not limited to the damaged
  // part.
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
  if (caretToFirstTextLine && (drawToDc || cellMode) && !textInserted_) PlaceCaret(CaretPosOfLine(FirstTextLine()), false);
  textInserted_ = false;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  HDC dc = ::vorn::GetDC(hwnd);
  PaintLines(dc, client, true);
  ::vorn::ReleaseDC(hwnd, dc);
  return 0;
}

// Reports the background as erased. PaintLines() fills it together with the text, and a separate
// erase would flicker.
LRESULT CFormatHtml::OnEraseBkgnd(WPARAM, LPARAM) { return 1; }

LRESULT CFormatHtml::OnSize(WPARAM wParam, LPARAM lParam) {
  Default();
  const int width = LOWORD(static_cast<DWORD>(lParam)), height = HIWORD(static_cast<DWORD>(lParam));
  // A minimized or empty window keeps the last width; wrapping to a width of 0 would break the
  // lines for nothing.
  if (wParam == SIZE_MINIMIZED || width == 0 || height == 0) return 0;
  const int32_t logical = settings_->Get(S::kCoordinateMode) == 1 ? ScreenPixelsToTwips(width, ScreenAxis::kX) : width;
  viewWidth_ = logical;
  // With no layout yet there is nothing to redo. The width is noted for the first one.
  if (!(flags_ & kLaidOut)) {
    if (settings_->Get(S::kWrap)) settings_->Set(S::kViewWidth, logical);
    return 0;
  }
  const int32_t marginV = settings_->Get(S::kMarginVertical);
  if (marginV > 0) {
    // The bottom margin of the new size may hold stale text.
    HDC dc = ::vorn::GetDC(hwnd);
    const int saved = SaveDC(dc);
    PrepareDC(dc);
    POINT corner{width, height};
    DPtoLP(dc, &corner, 1);
    FillBackground(dc, RECT{0, corner.y - marginV, corner.x, corner.y});
    RestoreDC(dc, saved);
    ::vorn::ReleaseDC(hwnd, dc);
  }
  GetLineList();
  UpdateScrollBars();
  if (settings_->Get(S::kWrap) && settings_->Get(S::kViewWidth) != logical) {
    // The width is stored before the new layout. That layout may resize the window and come back
    // here, and the inner call then finds the width unchanged and does not lay out again. A change
    // of height alone breaks no lines anew.
    settings_->Set(S::kViewWidth, logical);
    RelayoutKeepingCaret();
  }
  return 0;
}

int32_t CFormatHtml::PageUpTopLine() {
  GetLineList();
  if (lines_.Count() == 0) return 0;
  const int32_t available = ClientSizeLogical().cy - 2 * settings_->Get(S::kMarginVertical);
  int32_t result = std::max(topLine_ - 1, 0);
  int32_t sum = 0;
  for (int i = result; i >= 0; --i) {
    sum += lines_.At(i)->height;
    if (sum > available) break;
    result = i;
  }
  return result;
}

int32_t CFormatHtml::PageDownTopLine() {
  GetLineList();
  if (lines_.Count() == 0) return 0;
  const int32_t available = ClientSizeLogical().cy - 2 * settings_->Get(S::kMarginVertical);
  int32_t sum = 0;
  for (int i = std::max(topLine_, 0); i < lines_.Count(); ++i) {
    sum += lines_.At(i)->height;
    if (sum > available) return i;
  }
  return topLine_;
}

LRESULT CFormatHtml::OnVScroll(WPARAM wParam, LPARAM) {
  const int code = LOWORD(static_cast<DWORD>(wParam));
  const int count = TotalLineCount();
  int32_t top = topLine_;
  switch (code) {
    case SB_LINEUP: top = std::max(top - 1, 0); break;
    case SB_LINEDOWN: top = std::min(top + 1, std::max(count - 1, 0)); break;
    case SB_PAGEUP: top = count ? PageUpTopLine() : 0; break;
    case SB_PAGEDOWN: top = count ? PageDownTopLine() : 0; break;
    // The thumb's position is a line index, because UpdateScrollBars() sets the range in lines.
    case SB_THUMBTRACK: top = static_cast<int16_t>(HIWORD(static_cast<DWORD>(wParam))); break;
    default: return 0;
  }
  if (top == topLine_) return 0;
  topLine_ = top;
  GetLineList();
  UpdateScrollBars();
  Refresh();
  return 0;
}

LRESULT CFormatHtml::OnHScroll(WPARAM wParam, LPARAM) {
  const int code = LOWORD(static_cast<DWORD>(wParam));
  // One step is a sixth of the width between the margins, but at least 360. A view of 9000 with
  // margins of 120 steps by 1460, and a page of three steps, 4380, moves by half the width.
  const int32_t step = std::max((viewWidth_ - 2 * settings_->Get(S::kMarginHorizontal)) / 6, kMinimumHorizontalStep);
  const int32_t widest = lines_.TextExtent().right;
  int32_t offset = horizontalOffset_;
  switch (code) {
    case SB_LINELEFT: offset -= step; break;
    case SB_LINERIGHT: offset += step; break;
    case SB_PAGELEFT: offset -= 3 * step; break;
    case SB_PAGERIGHT: offset += 3 * step; break;
    case SB_THUMBTRACK: offset = static_cast<int16_t>(HIWORD(static_cast<DWORD>(wParam))); break;
    default: return 0;
  }
  offset = std::clamp<int32_t>(offset, 0, std::max(widest, 0));
  if (offset == horizontalOffset_) return 0;
  horizontalOffset_ = offset;
  UpdateScrollBars();
  Refresh();
  return 0;
}

// ---- the sizing handles ----

const MessageMapEntry CDesignNib::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CDesignNib::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CDesignNib::OnEraseBkgnd),
    VORN_MESSAGE(WM_LBUTTONDOWN, CDesignNib::OnPressToView),
    VORN_MESSAGE(WM_MOUSEMOVE, CDesignNib::OnMoveToView),
    VORN_MESSAGE(WM_LBUTTONUP, CDesignNib::OnReleaseToView),
};
const MessageMap CDesignNib::messageMap{"CDesignNib", &CWnd::messageMap, CDesignNib::messageEntries};

bool CDesignNib::Create(CWnd* view, int nibIndex) {
  index = nibIndex;
  // The window class is registered once, at the first handle made. A failure is not reported here
  // but shows when CreateEx() finds no such class.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = u"BNib";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // The handle starts as a square of 5 by 5 outside the view's visible area, at -20,-20, and stays
  // out of sight until it is moved.
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, u"BNib", u"", 0x54000000, RECT{-20, -20, -15, -15}, view, 0))
    return false;
  EnableWindow(false);
  // The zeros for place and size are ignored because of the two flags; the call just brings the
  // handle to the front of its siblings.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return true;
}

// The view resizes its image: a press, move or release on a handle is the
// view's, at the same place of the view.
LRESULT CDesignNib::MouseToView(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND view = ::vorn::GetParent(hwnd);
  if (!view) return 0;
  // The signed macros matter here, since a point left of or above the handle has negative
  // coordinates. The point then goes through screen coordinates into those of the view.
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &point);
  ScreenToClient(view, &point);
  return ::vorn::SendMessageW(view, message, wParam, MAKELPARAM(point.x, point.y));
}

LRESULT CDesignNib::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  // BeginPaint() has the background erased, and OnEraseBkgnd() draws the whole handle that way;
  // nothing is left to paint here.
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
  return 0;
}

LRESULT CDesignNib::OnEraseBkgnd(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetBkMode(dc, OPAQUE);
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  // A nonzero result tells Windows that the background is done.
  return 1;
}

}  // namespace vorn
