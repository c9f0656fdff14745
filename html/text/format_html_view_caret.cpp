// The view's positions: caret positions and text offsets, hit tests, the
// system caret, the selection, moves by character, word and line, the
// primitive text changes, and the mouse.
#include <algorithm>
#include <cstdlib>

#include "engine/services/app.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/line_layout.h"
#include "html/text/text_attribute.h"
#include "platform/japanese_text.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

// The order is strict: equal offsets are not before each other in either direction, so an empty
// selection has the same start and end.
bool OffsetBefore(TextOffset a, TextOffset b) {
  return a.paragraph < b.paragraph || (a.paragraph == b.paragraph && a.offset < b.offset);
}

// The height of the run at a column of a line: the caret's height there.
int32_t CaretHeightOnLine(const CLineListEntry& line, int32_t column) {
  // A column on the border of two runs takes the height of the run that follows: with runs of 3
  // and 4 characters, column 3 fails 3 < 3 and is answered by the second run. Past the last
  // character the last run counts, and a line without runs gives its own height.
  int32_t counted = 0;
  const CLineDisplayEntry* last = nullptr;
  for (const CLineDisplayEntry* run : line.runs) {
    last = run;
    counted += run->count;
    if (column < counted) return run->height;
  }
  return last ? last->height : line.height;
}

}  // namespace

// ---- positions ----

TextOffset CFormatHtml::ToTextOffset(CaretPos position) const {
  // A column counts from its line's first character: on a line that begins at 40, column 5 is
  // offset 45. A missing paragraph answers the document's start, a missing line the paragraph's
  // start.
  const CParagraph* paragraph = paragraphs_.At(position.paragraph);
  if (!paragraph) return TextOffset{0, 0};
  const CLineListEntry* line = paragraph->lines.At(position.line);
  if (!line) return TextOffset{position.paragraph, 0};
  return TextOffset{position.paragraph, static_cast<int32_t>(line->firstChar) + position.column};
}

CaretPos CFormatHtml::ToCaretPos(TextOffset offset) const {
  const CParagraph* paragraph = paragraphs_.At(offset.paragraph);
  if (!paragraph) return CaretPos{};
  // The length itself is allowed, since the caret may stand behind the last character.
  const int32_t at = std::clamp<int32_t>(offset.offset, 0, static_cast<int32_t>(paragraph->Length()));
  const CLineList& lines = paragraph->lines;
  if (lines.Count() == 0) return CaretPos{offset.paragraph, 0, 0};
  int line = 0;
  for (int i = 0; i < lines.Count(); ++i)
    if (static_cast<int32_t>(lines.At(i)->firstChar) <= at) line = i;
  const CLineListEntry* entry = lines.At(line);
  const int32_t column = std::clamp<int32_t>(at - static_cast<int32_t>(entry->firstChar), 0, entry->count);
  return CaretPos{offset.paragraph, line, column};
}

int CFormatHtml::GlobalLineOf(int paragraph, int line) const {
  int global = line;
  for (int i = 0; i < paragraph && i < paragraphs_.Count(); ++i) global += paragraphs_.At(i)->lines.Count();
  return global;
}

// The inverse of GlobalLineOf, at column 0. With paragraphs of 3 and 2 lines, 4 becomes 4 - 3 = 1
// in paragraph 1. A negative number means the first line and one past the end means the last line.
CaretPos CFormatHtml::CaretPosOfLine(int globalLine) const {
  int left = std::max(globalLine, 0);
  for (int i = 0; i < paragraphs_.Count(); ++i) {
    const int count = paragraphs_.At(i)->lines.Count();
    if (left < count) return CaretPos{i, left, 0};
    left -= count;
  }
  const int last = paragraphs_.Count() - 1;
  if (last < 0) return CaretPos{};
  return CaretPos{last, std::max(paragraphs_.At(last)->lines.Count() - 1, 0), 0};
}

// Paragraph, line and column are clamped in this order because each one's range comes from the
// choice before it. The inner std::max keeps the upper bound from falling below zero when a
// paragraph has no lines, as std::clamp needs ordered bounds.
CaretPos CFormatHtml::ClampCaretPos(CaretPos position) const {
  if (paragraphs_.Count() == 0) return CaretPos{};
  position.paragraph = std::clamp(position.paragraph, 0, paragraphs_.Count() - 1);
  const CLineList& lines = paragraphs_.At(position.paragraph)->lines;
  position.line = std::clamp(position.line, 0, std::max(lines.Count() - 1, 0));
  const CLineListEntry* line = lines.At(position.line);
  position.column = std::clamp(position.column, 0, line ? line->count : 0);
  return position;
}

// ---- hit tests and the caret's point ----

CaretPos CFormatHtml::HitTest(POINT point, bool fromDevice, int* run) {
  // The caller gets record 0 unless the measuring below finds a prefix that fits.
  if (run) *run = 0;
  MeasureDC dc(*this);
  // A device point is first turned into logical units, then moved by the scroll position, which is
  // kept in those units. CaretPoint undoes both in the reverse order. Callers with document
  // coordinates pass false and skip this.
  if (fromDevice) {
    DPtoLP(dc, &point, 1);
    if (flags_ & kLaidOut) {
      point.x += horizontalOffset_;
      point.y += DocumentTopOfLine(topLine_);
    }
  }
  // A point in the top margin or above counts as the first line.
  const int32_t y = std::max<int32_t>(point.y - settings_->Get(S::kMarginVertical), 0);
  CaretPos hit{};
  const CLineListEntry* line = nullptr;
  int32_t top = 0;
  for (int p = 0; p < paragraphs_.Count() && !line; ++p) {
    const CLineList& lines = paragraphs_.At(p)->lines;
    for (int l = 0; l < lines.Count(); ++l) {
      const CLineListEntry* entry = lines.At(l);
      // Set before the height is tested, so that when no line holds y the position is left on the
      // last line visited, which the case below the text relies on.
      hit = CaretPos{p, l, 0};
      if (top <= y && y < top + entry->height) {
        line = entry;
        break;
      }
      top += entry->height;
    }
  }
  if (!line) {
    // Below the text: the last line.
    const CParagraph* last = paragraphs_.At(hit.paragraph);
    line = last ? last->lines.At(hit.line) : nullptr;
  }
  if (!line || !line->paragraph) return hit;
  // From here x counts from where the line's text begins. A point left of that keeps column 0.
  const int32_t x = point.x - (line->xOffset + LineIndent(*line));
  if (x < 0) return hit;
  LayoutContext context;
  // The first prefix that fits going down is the longest, so a point inside a character lands
  // before it. With characters 10 wide and x at 25, three take 30 and fail, two take 20 and fit:
  // column 2. If none fits, the column stays 0.
  FillLayoutContext(dc, context);
  // The characters wholly left of x, from the longest prefix down.
  for (int32_t n = line->count; n >= 1; --n) {
    int record = 0;
    if (MeasureText(*line->paragraph, context, line->firstChar, n, &record).cx <= x) {
      hit.column = n;
      if (run) *run = record;
      break;
    }
  }
  return hit;
}

// The height of the paragraphs above and of the lines above in the same paragraph is added to the
// top margin. The answer is the caret's top, not its foot; a position whose line is missing gets x
// 0.
POINT CFormatHtml::CaretPoint(CaretPos position, bool toDevice) {
  int32_t y = settings_->Get(S::kMarginVertical);
  for (int p = 0; p < position.paragraph && p < paragraphs_.Count(); ++p) y += paragraphs_.At(p)->lines.TextExtent().bottom;
  POINT point{0, y};
  const CParagraph* paragraph = paragraphs_.At(position.paragraph);
  const CLineListEntry* line = paragraph ? paragraph->lines.At(position.line) : nullptr;
  MeasureDC dc(*this);
  if (line) {
    for (int l = 0; l < position.line; ++l) point.y += paragraph->lines.At(l)->height;
    point.y += line->height - CaretHeightOnLine(*line, position.column);
    point.x = line->xOffset + LineIndent(*line) + TextWidthOnLine(dc, *line, position.column);
  }
  if (toDevice) {
    if (flags_ & kLaidOut) {
      // Scrolling is taken off while the point is still in logical units, the counterpart of the
      // step in HitTest.
      point.x -= horizontalOffset_;
      point.y -= DocumentTopOfLine(topLine_);
    }
    LPtoDP(dc, &point, 1);
  }
  return point;
}

// The system caret is destroyed and made anew each time, because its size and shape follow the
// text at the caret. Each return after DestroyCaret therefore leaves the view without one: before
// layout, with a selection, or outside the visible area.
void CFormatHtml::UpdateCaret() {
  if (!hwnd || GetFocus() != this) return;
  DestroyCaret();
  if (!(flags_ & kLaidOut) || (flags_ & kSelection) || selectedImage_ || !IsWindowVisible()) return;
  // The caret and the client area are compared in document coordinates, so the client rectangle is
  // converted rather than the point.
  const POINT at = CaretPoint(caret_, false);
  MeasureDC dc(*this);
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  DeviceToDocument(dc, &client);
  const int32_t marginH = settings_->Get(S::kMarginHorizontal), marginV = settings_->Get(S::kMarginVertical);
  if (at.x < client.left + marginH || at.x > client.right - marginH || at.y < client.top + marginV ||
      at.y >= client.bottom - marginV)
    return;
  const CParagraph* paragraph = paragraphs_.At(caret_.paragraph);
  const CLineListEntry* line = paragraph ? paragraph->lines.At(caret_.line) : nullptr;
  // Width and height in device pixels.
  int32_t width = 1, height = 0;
  if (line) {
    POINT extent[2] = {{0, 0}, {0, CaretHeightOnLine(*line, caret_.column)}};
    // When typing overwrites, the caret is as wide as the character it stands on. At the line's
    // end there is none to cover, so the width stays one pixel.
    if (!ApplicationInsertMode() && caret_.column < line->count) {
      LayoutContext context;
      FillLayoutContext(dc, context);
      extent[1].x = MeasureText(*line->paragraph, context, line->firstChar + caret_.column, 1).cx;
    }
    // Converted as two points and then subtracted, so that only the scale, not the origin, affects
    // the size.
    LPtoDP(dc, extent, 2);
    width = std::max<int32_t>(extent[1].x - extent[0].x, 1);
    height = std::abs(extent[1].y - extent[0].y);
  } else {
    // A font height may be negative, which in a LOGFONT means character height rather than cell
    // height; only its size matters here.
    POINT extent[2] = {{0, 0}, {0, std::abs(settings_->Font().lfHeight)}};
    LPtoDP(dc, extent, 2);
    height = std::abs(extent[1].y - extent[0].y);
  }
  // CreateCaret takes the value 1 in place of a bitmap as a request for a gray caret, and null as
  // a solid one.
  const HBITMAP shape = settings_->Get(S::kReadOnly) ? reinterpret_cast<HBITMAP>(1) : nullptr;
  CreateCaret(hwnd, shape, width, std::max(height, 1));
  const POINT device = CaretPoint(caret_, true);
  SetCaretPos(device.x, device.y);
  ShowCaret(hwnd);
  // An input method composes where the caret is (nothing without one).
  ImeSetCompositionWindow(hwnd, device.x, device.y);
}

// ---- the selection ----

TextOffset CFormatHtml::SelectionStart() const { return OffsetBefore(end_, anchor_) ? end_ : anchor_; }
// anchor_ is where the selection began and end_ the side that moves, so either can come first in
// the text. SelectionStart and this one put them in order without looking at kSelection, so the
// last ends can still be read after the flag is cleared.
TextOffset CFormatHtml::SelectionEnd() const { return OffsetBefore(end_, anchor_) ? anchor_ : end_; }

// Takes the ends in either order and flags the lines from one to the other, both included. It
// draws nothing itself; its callers follow it with RepaintFrom.
void CFormatHtml::MarkSelectionLines(TextOffset a, TextOffset b) {
  if (OffsetBefore(b, a)) std::swap(a, b);
  const CaretPos from = ToCaretPos(a), to = ToCaretPos(b);
  for (int p = from.paragraph; p <= to.paragraph && p < paragraphs_.Count(); ++p) {
    CLineList& lines = paragraphs_.At(p)->lines;
    const int first = p == from.paragraph ? from.line : 0;
    const int last = p == to.paragraph ? to.line : lines.Count() - 1;
    for (int l = first; l <= last && l < lines.Count(); ++l) lines.At(l)->repaint = 1;
  }
}

// Switching on only sets the flag; the ends are left to the caller. Switching off removes
// whichever selection stood, an image's or the text's, and repaints the lines that were
// highlighted.
void CFormatHtml::SetSelecting(bool on) {
  const bool had = (flags_ & kSelection) || selectedImage_;
  const TextOffset start = SelectionStart(), end = SelectionEnd();
  flags_ = static_cast<uint8_t>(on ? flags_ | kSelection : flags_ & ~kSelection);
  if (had && !on) {
    if (selectedImage_) {
      DeselectImage();
    } else {
      MarkSelectionLines(start, end);
      RepaintFrom(ToCaretPos(start));
    }
  }
  UpdateCaret();
}

// Must run before caret_ moves, since a new selection is anchored at the old caret. A selected
// image blocks it altogether.
void CFormatHtml::ExtendSelection(CaretPos position, bool extend) {
  if (selectedImage_) return;
  if (!extend) {
    SetSelecting(false);
    return;
  }
  const TextOffset moved = ToTextOffset(position);
  TextOffset from;
  if (!(flags_ & kSelection)) {
    anchor_ = end_ = ToTextOffset(caret_);
    flags_ |= kSelection;
    from = anchor_;
  } else {
    from = end_;
  }
  end_ = moved;
  // Just the stretch between the old and the new moving end changes its look: when a selection
  // from 5 to 20 grows to 25, the lines from 20 to 25 are marked.
  MarkSelectionLines(from, moved);
  RepaintFrom(ToCaretPos(OffsetBefore(moved, from) ? moved : from));
}

// The common way to move the caret. The position is clamped first, the selection is settled while
// caret_ still holds the old place, and only then is caret_ replaced. Returns the column counted
// from one.
int CFormatHtml::PlaceCaret(CaretPos position, bool extend) {
  if (selectedImage_) DeselectImage();
  position = ClampCaretPos(position);
  ExtendSelection(position, extend);
  caret_ = position;
  // While the mouse selects, the system caret is left alone; the handler that clears
  // kMouseSelecting calls UpdateCaret afterwards.
  if (!(flags_ & kMouseSelecting)) UpdateCaret();
  if ((flags_ & kPendingPair) && !(caret_ == pendingPos_)) {
    // Pending tags hold only where they were chosen.
    flags_ &= static_cast<uint8_t>(~kPendingPair);
    pendingStart_.reset();
    pendingEnd_.reset();
  }
  ScrollCaretIntoView();
  lastCaret_ = CaretPos{caret_.paragraph, caret_.line, caret_.column + 1};
  // The settings count lines and columns from one, the positions here from zero.
  settings_->Set(S::kLineNumber, GlobalLineOf(caret_.paragraph, caret_.line) + 1);
  settings_->Set(S::kColumnNumber, caret_.column + 1);
  return caret_.column + 1;
}

// The image and the selection flag are put aside so that PlaceCaret finds nothing to deselect or
// repaint, and are put back afterwards. With extend false, anchor_ and end_ are not touched on the
// way.
void CFormatHtml::PlaceCaretKeepSelection(CaretPos position, bool extend) {
  CTextAttribute* image = std::exchange(selectedImage_, nullptr);
  const uint8_t selection = flags_ & kSelection;
  flags_ &= static_cast<uint8_t>(~kSelection);
  PlaceCaret(position, extend);
  selectedImage_ = image;
  flags_ = static_cast<uint8_t>((flags_ & ~kSelection) | selection);
}

// The start belongs to the selection and the end does not. For a selection from 5 to 10, a press
// at 5 is inside, while on release only 6 to 9 are. Without that shift, a selection dragged
// backwards would be dropped on release, as the pointer then rests on its start.
bool CFormatHtml::IsInSelection(POINT point, bool releaseTest) {
  if (!(flags_ & kSelection)) return false;
  const TextOffset at = ToTextOffset(HitTest(point, true));
  TextOffset start = SelectionStart();
  const TextOffset end = SelectionEnd();
  if (releaseTest) ++start.offset;
  return !OffsetBefore(at, start) && OffsetBefore(at, end);
}

CTextAttribute* CFormatHtml::ImageAt(POINT point) {
  int run = 0;
  const CaretPos hit = HitTest(point, true, &run);
  CParagraph* paragraph = paragraphs_.At(hit.paragraph);
  if (!paragraph) return nullptr;
  // HitTest stops before the character under the point, so the record it reports may be the one
  // ahead of the image. Both that record and the next are tried against the image's rectangle.
  for (int k = run; k <= run + 1; ++k) {
    CTextAttribute* record = paragraph->records.At(k);
    if (!record || !record->IsImage()) continue;
    const RECT rect = ImageRectOnScreen(*record, hit.paragraph);
    if (PtInRect(&rect, point)) return record;
  }
  return nullptr;
}

// The handle windows are moved away and kept, not destroyed. The text selection's flag is left as
// it is.
void CFormatHtml::DeselectImage() {
  selectedImage_ = nullptr;
  for (CDesignNib& nib : nibs_)
    if (nib.hwnd) nib.SetWindowPos(nullptr, -20, -20, 5, 5, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each paragraph break counts as two characters. After a paragraph of length 5, index 5 is its
// end, 6 and 7 are both the start of the next paragraph, and 8 is that paragraph's offset 1. An
// index past the text gives the end of the last paragraph.
TextOffset CFormatHtml::OffsetOfCharacter(int32_t index) const {
  int32_t left = std::max(index, 0);
  for (int p = 0; p < paragraphs_.Count(); ++p) {
    const int32_t length = static_cast<int32_t>(paragraphs_.At(p)->Length());
    if (left <= length || p + 1 == paragraphs_.Count()) return TextOffset{p, std::min(left, length)};
    left -= length + 2;
    if (left < 0) return TextOffset{p + 1, 0};
  }
  return TextOffset{0, 0};
}

// ---- word and character moves ----

TextOffset CFormatHtml::PrevWordStart(TextOffset position) const {
  TextOffset at = position;
  // Set as soon as a step would leave the paragraph, also at the document's start where there is
  // nowhere to go. It ends every loop below, so one call crosses one break at most.
  bool done = false;
  const auto blank = [&] {
    const char16_t* c = paragraphs_.CharAt(at);
    return c && *c == u' ';
  };
  const auto atEnd = [&] {
    const CParagraph* p = paragraphs_.At(at.paragraph);
    return !p || static_cast<uint32_t>(at.offset) >= p->Length();
  };
  // One step back; leaving the paragraph answers where it arrived.
  const auto back = [&] {
    if (at.offset > 0) {
      --at.offset;
      return;
    }
    if (at.paragraph > 0) at = TextOffset{at.paragraph - 1, static_cast<int32_t>(paragraphs_.At(at.paragraph - 1)->Length())};
    done = true;
  };
  // In "one two three", offset 10 lies in the last word: the walk goes back to the blank at 7,
  // over it to 6, and the last loop stops at the blank at 3. From a blank or the paragraph's end
  // there is no current word to leave, so the first loop is not needed.
  if (!blank() && !atEnd()) {
    while (!done && !blank()) back();
    while (!done && blank()) back();
  } else {
    while (!done && blank()) back();
  }
  while (!done && !blank()) back();
  return at;
}

TextOffset CFormatHtml::NextWordStart(TextOffset position) const {
  TextOffset at = position;
  const CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return at;
  const auto length = [&] { return static_cast<int32_t>(paragraphs_.At(at.paragraph)->Length()); };
  const auto blank = [&] { return at.offset < length() && paragraphs_.At(at.paragraph)->text[at.offset] == u' '; };
  // To the next blank, not past the paragraph's end.
  while (at.offset < length()) {
    // Steps before it tests, so that starting on a blank does not end the search at once. In "one
    // two", offset 0 stops at the blank at 3 and the step below reaches 4.
    ++at.offset;
    if (blank()) break;
  }
  // Once on, then over the blanks; into the next paragraph stops there.
  if (at.offset < length()) {
    ++at.offset;
    while (blank()) ++at.offset;
  } else if (at.paragraph + 1 < paragraphs_.Count()) {
    // Reached when no blank was left ahead. In the last paragraph the position stays at its end.
    at = TextOffset{at.paragraph + 1, 0};
  }
  return at;
}

// Only the sign of count matters: one step is made per call, and zero goes back. Working through
// text offsets lets the move cross lines and paragraphs without special cases.
CaretPos CFormatHtml::MoveByChars(CaretPos position, int count, bool byWord) const {
  const TextOffset at = ToTextOffset(position);
  TextOffset moved;
  if (count <= 0)
    moved = byWord ? PrevWordStart(at) : paragraphs_.StepOffset(at, -1);
  else
    moved = byWord ? NextWordStart(at) : paragraphs_.StepOffset(at, 1);
  return ToCaretPos(moved);
}

CaretPos CFormatHtml::MoveByLines(CaretPos position, int delta) {
  CaretPos target = position;
  target.line += delta;
  const CParagraph* paragraph = paragraphs_.At(position.paragraph);
  const int lines = paragraph ? paragraph->lines.Count() : 0;
  if (target.line >= 0 && target.line > lines - 1 && position.paragraph + 1 < paragraphs_.Count()) {
    target = CaretPos{position.paragraph + 1, 0, position.column};
  } else if (target.line < 0 && position.paragraph > 0) {
    target = CaretPos{position.paragraph - 1, paragraphs_.At(position.paragraph - 1)->lines.Count() - 1, position.column};
  }
  target = ClampCaretPos(target);
  // The x of the first move is kept while kRememberedX stays set, so passing over a short line
  // does not pull the caret to the left for good.
  if (!(flags_ & kRememberedX)) {
    flags_ |= kRememberedX;
    rememberedX_ = CaretPoint(caret_, false).x;
  }
  // The target gives only the height; the column comes from testing the remembered x there, in
  // document coordinates on both sides.
  return HitTest(POINT{rememberedX_, CaretPoint(target, false).y}, false);
}

// ---- text changes ----

void CFormatHtml::InsertTextAt(int paragraph, uint32_t offset, std::u16string_view text) {
  CParagraph* p = paragraphs_.At(paragraph);
  if (!p || text.empty()) return;
  // The lines no longer describe the text, and with the flag down UpdateCaret shows no caret.
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  // An offset past the end appends.
  p->InsertText(std::min(offset, p->Length()), text);
  MarkModified();
}

void CFormatHtml::DeleteTextAt(int paragraph, uint32_t offset, int32_t count) {
  CParagraph* p = paragraphs_.At(paragraph);
  // An offset at the end has no character to delete, so this refuses it; a paragraph break cannot
  // be removed here.
  if (!p || count <= 0 || offset >= p->Length()) return;
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  p->DeleteText(offset, count);
  MarkModified();
}

void CFormatHtml::DeleteSelection(TextOffset* adjust) {
  if (selectedImage_) {
    // An image occupies one character of the text, so at offset 12 it becomes the selection from
    // 12 to 13 and goes the same way as text.
    anchor_ = selectedImageOffset_;
    end_ = TextOffset{selectedImageOffset_.paragraph, selectedImageOffset_.offset + 1};
    flags_ |= kSelection;
    DeselectImage();
  }
  if (!(flags_ & kSelection)) return;
  flags_ &= static_cast<uint8_t>(~kSelection);
  const TextOffset start = SelectionStart(), end = SelectionEnd();
  // Converted before the line list is dropped, since ToCaretPos looks the line up there.
  caret_ = ToCaretPos(start);
  DropLineList();
  CParagraph* first = paragraphs_.At(start.paragraph);
  if (!first) return;
  // The paragraphs wholly inside go, from the last.
  const int removed = std::max(end.paragraph - start.paragraph - 1, 0);
  // From the highest index down, so that a deletion does not shift the paragraphs still to be
  // deleted. For a selection from paragraph 2 to 5, these are 4 and 3.
  for (int p = end.paragraph - 1; p > start.paragraph; --p) paragraphs_.DeleteAt(p);
  // With those between gone, the selection's last paragraph directly follows its first.
  const int endIndex = end.paragraph > start.paragraph ? start.paragraph + 1 : start.paragraph;
  const uint32_t firstLength = first->Length();
  const uint32_t from = static_cast<uint32_t>(std::clamp<int32_t>(start.offset, 0, static_cast<int32_t>(firstLength)));
  const uint32_t to = end.paragraph == start.paragraph
                          ? static_cast<uint32_t>(std::clamp<int32_t>(end.offset, 0, static_cast<int32_t>(firstLength)))
                          : firstLength;
  if (to > from) first->DeleteText(from, static_cast<int32_t>(to - from));
  bool endRemoved = false;
  if (end.paragraph > start.paragraph) {
    CParagraph* last = paragraphs_.At(endIndex);
    if (last) {
      // The two outer paragraphs are not joined: from offset 3 of paragraph 0 to offset 4 of
      // paragraph 2, paragraph 0 keeps its first 3 characters and the rest of paragraph 2 becomes
      // paragraph 1.
      const int32_t cut = std::clamp<int32_t>(end.offset, 0, static_cast<int32_t>(last->Length()));
      if (cut > 0) last->DeleteText(0, cut);
      if (last->Length() == 0) {
        // Emptied: it goes; the break before it stays as the start's end.
        paragraphs_.DeleteAt(endIndex);
        endRemoved = true;
      }
    }
  }
  if (adjust) {
    // Carries another position of the caller's over the deletion, comparing it with the ends as
    // they were before. With 5 to 9 deleted in one paragraph, 12 becomes 8 and 7 falls back to 5.
    // In a surviving last paragraph cut at 4, offset 10 becomes 6.
    TextOffset& a = *adjust;
    const int32_t deleted = static_cast<int32_t>(to - from);
    if (a.paragraph == start.paragraph && end.paragraph == start.paragraph) {
      if (a.offset >= end.offset) a.offset -= deleted;
      else if (a.offset > start.offset) a.offset = start.offset;
    } else if (a.paragraph == start.paragraph) {
      if (a.offset > start.offset) a.offset = start.offset;
    } else if (a.paragraph > start.paragraph && a.paragraph < end.paragraph) {
      a = TextOffset{start.paragraph, static_cast<int32_t>(first->Length())};
    } else if (a.paragraph == end.paragraph && end.paragraph > start.paragraph) {
      if (endRemoved) a = TextOffset{start.paragraph, static_cast<int32_t>(first->Length())};
      else a = TextOffset{endIndex, std::max(a.offset - end.offset, 0)};
    } else if (a.paragraph > end.paragraph) {
      // A place after the selection keeps its text position.
      a.paragraph -= removed + (endRemoved ? 1 : 0);
    }
  }
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  MarkModified();
}

// Clears the way for new text. The place is taken before the deletion, whose start is also where
// the text goes in; with nothing selected it is the caret's and nothing is deleted.
CaretPos CFormatHtml::DeleteForTyping(TextOffset* offset) {
  CaretPos at = caret_;
  if (flags_ & kSelection) {
    at = ToCaretPos(SelectionStart());
    DeleteSelection();
  } else if (selectedImage_) {
    at = ToCaretPos(selectedImageOffset_);
    DeleteSelection();
  }
  if (offset) *offset = ToTextOffset(at);
  return at;
}

// ---- the mouse ----

namespace {
// These macros keep the sign, which is needed because a captured mouse reports negative
// coordinates left of or above the window.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
}  // namespace

LRESULT CFormatHtml::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  if (!ActivateForClick()) return 0;  // the click neither activates nor reaches the view
  if (!Notify(kNoticeLeftButtonDown, wParam, point.x, point.y)) return Default();
  rightDrag_ = false;
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  // The handles are looked up in screen coordinates and come before the image itself, so a press
  // on one resizes instead of dragging.
  const int nib = selectedImage_ ? NibAt(screen) : -1;
  if (nib >= 0) {
    // A handle: the image is resized when the host allows changes.
    flags_ |= kMouseSelecting;
    if (CanEdit()) StartImageResize(nib, point);
    // Capture is taken even when no resize began, so that the release reaches OnLButtonUp, which
    // clears kMouseSelecting.
    SetCapture(hwnd);
  } else if (selectedImage_ && ImageAt(point) == selectedImage_) {
    StartDrag();
  } else if (selectedImage_) {
    DeselectImage();
    flags_ |= kMouseSelecting;
    PlaceCaret(HitTest(point, true), false);
    SetCapture(hwnd);
  } else if (IsInSelection(point, false)) {
    // A press inside the selection drags it; let go where it was pressed,
    // it is a click.
    StartDrag();
  } else {
    flags_ |= kMouseSelecting;
    // Leaves caret_ at the press; the first move elsewhere anchors a selection there.
    PlaceCaret(HitTest(point, true), false);
    SetCapture(hwnd);
    if (cellMode && firstClickPending) {
      firstClickPending = 0;
      SetFocus();
    }
  }
  if (GetFocus() != this) SetFocus();
  return 0;
}

LRESULT CFormatHtml::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  Notify(kNoticeMouseMove, wParam, point.x, point.y);
  if (ImageResizing()) {
    MoveImageResize(point);
    return 0;
  }
  if (selectedImage_) {
    TrackImageCursor(point);
    SetImageCursor();
  }
  if (flags_ & kMouseSelecting) {
    const CaretPos at = HitTest(point, true);
    // Nothing is done while the pointer stays on the caret's position, which spares scrolling and
    // repainting on every small move.
    if (!(at == caret_)) PlaceCaret(at, true);
  }
  return 0;
}

LRESULT CFormatHtml::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  Notify(kNoticeLeftButtonUp, wParam, point.x, point.y);
  // Read before the flag is cleared, and the flag is cleared before PlaceCaret runs, so that the
  // system caret is shown again.
  const bool selecting = (flags_ & kMouseSelecting) != 0;
  flags_ &= static_cast<uint8_t>(~kMouseSelecting);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (ImageResizing()) {
    EndImageResize();
    return 0;
  }
  if (selecting && !selectedImage_) {
    const CaretPos at = HitTest(point, true);
    bool extend;
    if ((flags_ & kSelection) && IsInSelection(point, true)) {
      SetSelecting(false);
      extend = false;
    } else {
      // An existing selection is extended to the release point; without one, a release away from
      // the press starts it.
      extend = (flags_ & kSelection) || !(at == caret_);
    }
    PlaceCaret(at, extend);
    // A click that leaves no selection, on an image, selects the image.
    if (!(flags_ & kSelection)) {
      // Comes after PlaceCaret, which would deselect the image again.
      if (CTextAttribute* image = ImageAt(point)) SelectImage(image, at.paragraph, static_cast<int32_t>(image->position));
    }
  }
  UpdateCaret();
  return 0;
}

LRESULT CFormatHtml::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  if (!ActivateForClick()) return 0;
  if (!Notify(kNoticeLeftDoubleClick, wParam, point.x, point.y)) Default();
  if (selectedImage_) return 0;
  TextOffset at = ToTextOffset(HitTest(point, true));
  at.paragraph = caret_.paragraph;
  const CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return 0;
  const std::u16string& text = paragraph->text;
  const int32_t length = static_cast<int32_t>(text.size());
  // The offset was found in the paragraph under the pointer but is used in the caret's, which may
  // be shorter.
  at.offset = std::clamp(at.offset, 0, length);
  TextOffset start = at, end = at;
  if (at.offset < length && text[at.offset] == u' ') {
    // On a blank, the selection runs from where PrevWordStart stops up to that blank.
    start = PrevWordStart(at);
  } else {
    while (start.offset > 0 && text[start.offset - 1] != u' ') --start.offset;
    while (end.offset < length && text[end.offset] != u' ') ++end.offset;
  }
  // Nothing to select, as in an empty paragraph or at its end behind a blank.
  if (start == end) return 0;
  // Holds back UpdateCaret during both placements, so the caret is settled once at the end. The
  // first call drops the old selection and sets the anchor's place, the second extends from it.
  flags_ |= kMouseSelecting;
  PlaceCaret(ToCaretPos(start), false);
  PlaceCaret(ToCaretPos(end), true);
  flags_ &= static_cast<uint8_t>(~kMouseSelecting);
  UpdateCaret();
  return 0;
}

LRESULT CFormatHtml::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  Notify(kNoticeRightButtonDown, wParam, point.x, point.y);
  rightDrag_ = true;
  const bool onSelection = selectedImage_ ? ImageAt(point) == selectedImage_ : IsInSelection(point, false);
  if (!onSelection) return 0;
  StartDrag();
  // Not moved away: the right button asked for the menu.
  POINT now{0, 0};
  // The pointer is read afresh because the point of the message dates from before StartDrag. One
  // pixel of movement either way still counts as standing still.
  GetCursorPos(&now);
  ScreenToClient(hwnd, &now);
  if (std::abs(now.x - point.x) <= 1 && std::abs(now.y - point.y) <= 1) ShowContextMenu(point);
  return 0;
}

LRESULT CFormatHtml::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  const intptr_t answer = Notify(kNoticeRightButtonUp, wParam, point.x, point.y);
  // A text selection is left standing, so the menu can act on it; otherwise the caret goes to the
  // click first.
  if (!(flags_ & kSelection)) {
    flags_ |= kMouseSelecting;
    PlaceCaret(HitTest(point, true), false);
    flags_ &= static_cast<uint8_t>(~kMouseSelecting);
    UpdateCaret();
  }
  if (answer) ShowContextMenu(point);
  return 0;
}

LRESULT CFormatHtml::OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  Notify(kNoticeRightDoubleClick, wParam, point.x, point.y);
  return 0;
}

LRESULT CFormatHtml::OnSetCursor(WPARAM, LPARAM lParam) {
  // The low word of lParam is the hit-test code: outside the client area the plain arrow is used.
  if (LOWORD(static_cast<DWORD>(lParam)) != HTCLIENT) {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    return 1;
  }
  if (SetImageCursor()) return 1;
  HWND parent = ::vorn::GetParent(hwnd);
  // The parent may choose the cursor before the text beam is set; a nonzero answer to WM_SETCURSOR
  // means it has done so.
  if (parent && ::vorn::SendMessageW(parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(parent), lParam)) return 1;
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
  return 1;
}

}  // namespace vorn
