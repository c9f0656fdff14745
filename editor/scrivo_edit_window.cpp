/*
 * Draws an editor view with GDI and supplies the view base class with fonts, text measurements,
 * caret, scroll bars and clipboard transfer. A shared font set holds eight style variants;
 * ApplyFontMetrics turns it into cell sizes and tells the view whether the face is fixed pitch.
 * With a fixed face the base class arithmetic is used, while a proportional face goes through
 * WidthsOf and MeasureLine, which ask the kernel for a line's runs and measure them in the fonts
 * they are drawn with. Painting keeps one measured line for its duration. The clipboard methods
 * move the marked block as ANSI text plus one private byte for the block type, so that a paste can
 * insert it the same way.
 */
#include "editor/scrivo_edit_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/command_lists.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/japanese_text.h"
#include "platform/locale.h"

namespace vorn::editor {

namespace {

// Windows constructed and not yet destroyed. The editor font set is shared by them, so the
// destructor frees it only when this count returns to zero.
int g_liveWindows = 0;
// Registered by the first window that is given a non-empty name, then kept for the process. Zero
// means there is no private format, and copy and paste then handle text alone.
UINT g_privateFormat = 0;

// The fallback wherever a requested font is missing. Stock objects belong to the system, which is
// why IsStockFont is asked before a font is deleted.
HFONT StockFixedFont() {
  return static_cast<HFONT>(GetStockObject(IsDbcsSystem() ? SYSTEM_FIXED_FONT : ANSI_FIXED_FONT));
}

bool IsStockFont(HFONT font) {
  return font == GetStockObject(SYSTEM_FIXED_FONT) || font == GetStockObject(ANSI_FIXED_FONT);
}

HFONT MakeFont(const LOGFONTW& base, bool bold, bool italic, bool underline) {
  LOGFONTW lf = base;
  lf.lfWeight = bold ? 700 : 400;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  return CreateFontIndirectW(&lf);
}

// Measures into a separate FontSet and replaces the caller's set only at the end. A set with the
// same face, height and character set is kept as it is; the colour table is not part of that
// comparison, so a kept set retains the cell sizes computed from the table it was built with.
bool BuildFontSet(FontSet& set, HDC dc, const char16_t* face, int height, uint8_t charSet, const ColorTable& colors) {
  if (set.fonts[0] != nullptr && set.height == height && set.charSet == charSet &&
      std::char_traits<char16_t>::compare(set.face, face, 32) == 0)
    return true;
  // Heights from -1 to 1 are refused before anything is created, so the set still holds its
  // earlier fonts after a false return.
  if (height >= -1 && height <= 1) return false;
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = 400;
  lf.lfCharSet = charSet;
  size_t n = std::min<size_t>(std::char_traits<char16_t>::length(face), 31);
  std::char_traits<char16_t>::copy(lf.lfFaceName, face, n);
  lf.lfFaceName[n] = 0;
  HFONT base = CreateFontIndirectW(&lf);
  if (base == nullptr) base = StockFixedFont();
  HGDIOBJ previous = SelectObject(dc, base);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  FontSet built;
  std::char_traits<char16_t>::copy(built.face, lf.lfFaceName, 32);
  built.height = height;
  // The character set GDI really selected, which can differ from the one asked for. The variants
  // below request this one so that they match the base font.
  built.charSet = tm.tmCharSet;
  built.raster = (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0 ? 1 : 0;
  built.fixedPitch = tm.tmAveCharWidth == tm.tmMaxCharWidth ? 1 : 0;
  SIZE two{};
  GetTextExtentPoint32W(dc, u"  ", 2, &two);
  built.spaceWidth = std::max<int32_t>(set.spaceWidth, two.cx / 2);
  // Set for a proportional face whose two spaces together are as wide as its widest character.
  // MeasureLine then counts an all-space run with the stored space width instead of measuring it.
  built.wideSpaces = !built.fixedPitch && two.cx == tm.tmMaxCharWidth ? 1 : 0;
  built.fonts[0] = base;
  built.averageWidth = built.widestAverage = tm.tmAveCharWidth;
  built.lineHeight = built.tallestLine = tm.tmHeight + tm.tmExternalLeading;
  // The variants, by bold + 2 x italic + 4 x underline.
  LOGFONTW vf = lf;
  // A positive lfHeight asks for a cell height, so the variants are requested at the size the base
  // font actually got, not at the caller's height.
  vf.lfHeight = tm.tmHeight;
  vf.lfWidth = tm.tmAveCharWidth;
  vf.lfCharSet = tm.tmCharSet;
  for (int v = 1; v < 8; ++v) {
    HFONT f = MakeFont(vf, (v & 1) != 0, (v & 2) != 0, (v & 4) != 0);
    // A variant that cannot be created shares the base handle. DeleteFontSetFonts relies on
    // comparing against the base to avoid deleting that handle twice.
    built.fonts[v] = f != nullptr ? f : base;
  }
  int32_t widths[8] = {}, lines[8] = {};
  TEXTMETRICW last = tm;
  for (int v = 0; v < 8; ++v) {
    SelectObject(dc, built.fonts[v]);
    TEXTMETRICW m{};
    GetTextMetricsW(dc, &m);
    int32_t average = m.tmAveCharWidth;
    // For a font that is not a raster one, the average is taken over the lower-case alphabet: an
    // extent of 212 with an overhang of 4 gives (212 - 4) / 26 = 8. A result of zero keeps the
    // average from the text metrics.
    if (!built.raster) {
      SIZE alphabet{};
      GetTextExtentPoint32W(dc, u"abcdefghijklmnopqrstuvwxyz", 26, &alphabet);
      int32_t measured = (alphabet.cx - m.tmOverhang) / 26;
      if (built.fixedPitch) measured = m.tmAveCharWidth;  // a fixed face: its cell is the measure
      if (measured > 0) average = measured;
    }
    widths[v] = average;
    lines[v] = m.tmHeight + m.tmExternalLeading;
    built.widestAverage = std::max(built.widestAverage, average);
    built.tallestLine = std::max(built.tallestLine, lines[v]);
    last = m;
  }
  // Taken before the unused variants are levelled below, so these extras reflect the real widths.
  // With a widest average of 9, a variant averaging 8 gets 1 extra pixel per character.
  for (int v = 0; v < 8; ++v) built.averageExtra[v] = std::max(0, built.widestAverage - widths[v]);
  // Variants no colour class uses do not widen the cell.
  bool boldUsed = false, italicUsed = false, boldItalicUsed = false, underlineUsed = false;
  // A class that is both bold and italic counts only as bold italic, since it uses that variant
  // and neither of the single ones. Underline is noted separately because it combines with each of
  // them.
  for (const ColorRecord& r : colors.classes) {
    boldUsed |= r.bold && !r.italic;
    italicUsed |= r.italic && !r.bold;
    boldItalicUsed |= r.bold && r.italic;
    underlineUsed |= r.underline != 0;
  }
  // Gives a variant the plain font's measurements, so it cannot raise the maxima taken below. Its
  // font handle stays in the set.
  auto useBase = [&](int v) {
    widths[v] = widths[0];
    lines[v] = lines[0];
  };
  // Indices 4 to 7 are those with the underline bit. The pairs below differ only in that bit: 1
  // and 5 are bold, 2 and 6 italic, 3 and 7 both.
  if (!underlineUsed)
    for (int v = 4; v < 8; ++v) useBase(v);
  if (!boldUsed) useBase(1), useBase(5);
  if (!italicUsed) useBase(2), useBase(6);
  if (!boldItalicUsed) useBase(3), useBase(7);
  // In a fixed face the cell must hold the widest variant in use, and narrower ones are padded to
  // it so that columns line up. Widths of 8 for plain and 9 for bold give a cell of 9, with an
  // extra of 1 for plain and 0 for bold.
  if (built.fixedPitch) {
    built.cellWidth = 0;
    built.cellHeight = 1;
    for (int v = 0; v < 8; ++v) {
      built.cellWidth = std::max(built.cellWidth, widths[v]);
      built.cellHeight = std::max(built.cellHeight, lines[v]);
    }
    for (int v = 0; v < 8; ++v) built.cellExtra[v] = std::max(0, built.cellWidth - widths[v]);
  } else {
    // last holds the metrics of variant 7, the final one measured in the loop above.
    built.cellWidth = last.tmMaxCharWidth;
    built.cellHeight = last.tmHeight + last.tmExternalLeading;
  }
  // The DC gets its earlier font back before the old set is freed. DeleteFontSetFonts also clears
  // the set, so the new one has to be assigned after it.
  SelectObject(dc, previous);
  DeleteFontSetFonts(set);
  set = built;
  return true;
}

// Records the extra of a variant and selects it.
void SelectVariant(FontSet& set, HDC dc, uint32_t attributes) {
  // The attributes carry bold, italic and underline in one byte each, as AttributesOf packs them,
  // and any non-zero byte counts as set. For example 0x010001 is bold and underline, 1 + 4 =
  // variant 5.
  int v = ((attributes & 0xFF) ? 1 : 0) + ((attributes & 0xFF00) ? 2 : 0) + ((attributes & 0xFF0000) ? 4 : 0);
  HFONT font = set.fonts[v] != nullptr ? set.fonts[v] : set.fonts[0];
  if (font == nullptr) return;
  SelectObject(dc, font);
  // Uses averageExtra, which evens out average widths, where SelectRunFont uses cellExtra, which
  // fills the cell.
  set.currentExtra = set.averageExtra[v];
  SetTextCharacterExtra(dc, set.currentExtra);
}

// Run by PlaceCaret, which first patches in the address of the byte that receives the state.
VORN_LIST_TEMPLATE(CursorTabStateList, .Add("GetCursorTabState").Add("EndList"))

COLORREF AsColor(ColorRef c) { return COLORREF(ResolvePaletteColor(c)); }

}  // namespace

// One set for the whole process, constructed on first use. Changing it affects each window that
// reads its metrics from it.
FontSet& EditorFontSet() {
  static FontSet set;
  return set;
}
FontSet& AltFontSet() {
  static FontSet set;
  return set;
}

// Frees the variants before the base because each is compared with the base handle. Clearing the
// set afterwards makes the next build start afresh instead of matching the old face and height.
void DeleteFontSetFonts(FontSet& set) {
  HFONT base = set.fonts[0];
  for (int v = 1; v < 8; ++v)
    if (set.fonts[v] != nullptr && set.fonts[v] != base && !IsStockFont(set.fonts[v])) DeleteObject(set.fonts[v]);
  if (base != nullptr && !IsStockFont(base)) DeleteObject(base);
  set = FontSet{};
}

bool BuildEditorFontSet(HDC dc, const char16_t* face, int height, uint8_t charSet, const ColorTable& colors) {
  return BuildFontSet(EditorFontSet(), dc, face, height, charSet, colors);
}
bool BuildAltFontSet(HDC dc, const char16_t* face, int height, uint8_t charSet, const ColorTable& colors) {
  return BuildFontSet(AltFontSet(), dc, face, height, charSet, colors);
}
void ResetAltFontInfo() { DeleteFontSetFonts(AltFontSet()); }
void SelectMainAttributeFont(HDC dc, uint32_t attributes) { SelectVariant(EditorFontSet(), dc, attributes); }
void SelectAttributeFont(HDC dc, uint32_t attributes) { SelectVariant(AltFontSet(), dc, attributes); }

// ---- the window ----

UINT CScrivoEditWindow::PrivateFormat() { return g_privateFormat; }
int CScrivoEditWindow::LiveWindows() { return g_liveWindows; }

// Remembers the text mode in force at creation; DrawRun compares against it to decide whether a
// run needs converting before it is shown.
CScrivoEditWindow::CScrivoEditWindow(EditorHost* host, const char16_t* privateFormatName) : CScrivoView(host, 0, true) {
  ++g_liveWindows;
  textMode_ = LocaleTextMode();
  currentText_ = currentBackground_ = 0;
  if (g_privateFormat == 0 && privateFormatName != nullptr && privateFormatName[0] != 0)
    g_privateFormat = RegisterClipboardFormatW(privateFormatName);
}

// The last window frees the editor set only. The alternative set is released through
// ResetAltFontInfo.
CScrivoEditWindow::~CScrivoEditWindow() {
  if (--g_liveWindows == 0) DeleteFontSetFonts(EditorFontSet());
}

// Half a space is added to the pixel so that a click near the end of a character goes to the
// column after it. The upper limit is one past the longest line, which is the position behind its
// last character.
int CScrivoEditWindow::ColumnFromX(int32_t line, int32_t x) {
  if (link_.position.fixedPitch || Instance() == nullptr) return CScrivoView::ColumnFromX(line, x);
  int column = ColumnAtPixel(line, x + spaceWidth_ / 2) + leftColumn_;
  return std::clamp(column, 1, Instance()->maxLineLength + 1);
}

// ---- measuring a proportional face ----

namespace {
// The run capacity of the first attempt; MeasureLine enlarges the buffer and asks again when a
// line does not fit.
constexpr int kMeasuredRuns = 256;
// Packs the styles one per byte, in the layout that SelectVariant unpacks.
uint32_t AttributesOf(const ColorRecord& r) {
  return uint32_t(r.bold) | (uint32_t(r.italic) << 8) | (uint32_t(r.underline) << 16);
}
}  // namespace

// Fills one width per character, with column c at index c - 1. Without a kernel or window, or for
// a line past the end, it succeeds with an empty list, and callers then count space widths. False
// makes them fall back to the base class; that happens for a line below 1, a failed kernel request
// or a missing DC.
bool CScrivoEditWindow::MeasureLine(int32_t line, std::vector<int32_t>& widths) {
  widths.clear();
  EditKernelState* k = Instance();
  if (k == nullptr || window_ == 0 || line < 1 || line > k->lineCount) return line >= 1;
  KernelApi* api = host_->kernel;
  std::vector<char16_t> text(size_t(std::max<int>(k->maxLineLength, 1)) + 1, u'\0');
  std::vector<PaintRun> runs(kMeasuredRuns);
  LinePaintInfo info;
  api->getBlockForPaint(0, &info, Position());
  info.text = text.data();
  info.textCapacity = int16_t(std::min<size_t>(text.size(), 0x7FFF));
  info.runs = runs.data();
  info.runCapacity = kMeasuredRuns;
  if (api->getLineForPaint(&info, line, Position()) != 1) {
    // More runs than the buffer holds: once more with one run a character,
    // as the paint does; the line is measured, never placed by cells.
    runs.resize(size_t(std::clamp<int>(k->maxLineLength, kMeasuredRuns + 1, 0x7FFF)));
    info.runs = runs.data();
    info.runCapacity = int16_t(runs.size());
    if (api->getLineForPaint(&info, line, Position()) != 1) return false;
  }
  MergeRuns(info);
  const FontSet& set = EditorFontSet();
  HDC dc = GetDC(Window());
  if (dc == nullptr) return false;
  HGDIOBJ previous = SelectObject(dc, set.fonts[0] != nullptr ? set.fonts[0] : StockFixedFont());
  // Language 0 means the line has no colouring, so its runs are measured as plain text whatever
  // class they carry.
  const bool coloured = info.language != 0;
  const int columns = std::max<int>(0, std::min<int>(info.columns, int(text.size()) - 1));
  widths.assign(size_t(columns), 0);
  std::vector<int> extents;
  for (int r = 0, column = 1; r < info.runCount && column <= columns; ++r) {
    // endColumn is inclusive and a run starts right after the one before it. From column 1, a run
    // ending at 5 has 5 characters and the next starts at 6. A run that adds nothing is skipped
    // without moving column.
    const int end = std::min<int>(info.runs[r].endColumn, columns), count = end - column + 1;
    if (count <= 0) continue;
    const int cls = std::clamp<int>(coloured ? int(info.runs[r].colorClass) : int(kClassPlainText), 0,
                                    kColorClassCount - 1);
    // Measured as the runs are drawn: in a proportional face without extra.
    SelectMainAttributeFont(dc, coloured ? AttributesOf(host_->colors.classes[cls]) : 0);
    // Selecting the font also set an extra per character; it is taken back here, as it would be
    // counted in each extent.
    SetTextCharacterExtra(dc, 0);
    const char16_t* piece = info.text + (column - 1);
    if (set.wideSpaces && std::all_of(piece, piece + count, [](char16_t c) { return c == u' '; })) {
      std::fill_n(widths.begin() + (column - 1), count, spaceWidth_);
    } else {
      extents.assign(size_t(count), 0);
      SIZE size{};
      // The extents are cumulative from the start of the run, so each width is the difference to
      // the one before: 7, 12, 20 become 7, 5, 8. With no fit count requested, the maximum width
      // of 0 is ignored.
      GetTextExtentExPointW(dc, piece, count, 0, nullptr, extents.data(), &size);
      for (int i = 0; i < count; ++i) widths[size_t(column - 1 + i)] = extents[size_t(i)] - (i > 0 ? extents[size_t(i - 1)] : 0);
    }
    column = end + 1;
  }
  SelectObject(dc, previous);
  vorn::ReleaseDC(Window(), dc);
  return true;
}

// Null tells the caller to use the base class, either because the face is fixed or because
// measuring failed. Outside a paint the result points at the caller's own vector, so it lives no
// longer than that. During a paint it points at the kept line, and a different line replaces those
// widths.
const std::vector<int32_t>* CScrivoEditWindow::WidthsOf(int32_t line, std::vector<int32_t>& own) {
  if (link_.position.fixedPitch) return nullptr;
  if (paintedLine_ == nullptr) return MeasureLine(line, own) ? &own : nullptr;
  if (paintedLine_->line != line) {
    paintedLine_->line = line;
    // A failure is kept too, so a line that cannot be measured is not tried again for each run.
    paintedLine_->measured = MeasureLine(line, paintedLine_->widths);
  }
  return paintedLine_->measured ? &paintedLine_->widths : nullptr;
}

void CScrivoEditWindow::PaintLine(DeviceContext dc, LinePaintInfo& info, int32_t line, int fromColumn) {
  // A line's paint asks for its widths for every run; nothing changes the
  // text, its colours or the fonts meanwhile, so it is measured once.
  PaintedLine measured;
  paintedLine_ = &measured;
  // Clears the pointer on a normal return and on an exception alike, because the object it points
  // to ends with this call.
  struct Scope {
    PaintedLine*& slot;
    ~Scope() { slot = nullptr; }
  } scope{paintedLine_};
  CScrivoView::PaintLine(dc, info, line, fromColumn);
}

// Returns a column counted from 1 at the first visible one, with the pixels left inside it as the
// remainder. With a margin of 4, widths 7, 5, 8 and no scrolling, x = 20 leaves 16, then 9, then
// 4, which is less than 8: column 3, remainder 4.
int CScrivoEditWindow::ColumnAtPixel(int32_t line, int32_t x, int32_t* remainder) {
  std::vector<int32_t> own;
  const std::vector<int32_t>* measured = WidthsOf(line, own);
  if (measured == nullptr) return CScrivoView::ColumnAtPixel(line, x, remainder);
  const std::vector<int32_t>& widths = *measured;
  // Kept at 1 or more because it is a divisor below.
  const int32_t space = std::max<int32_t>(spaceWidth_, 1);
  int32_t left = std::max<int32_t>(0, x - leftMargin_);
  const int first = link_.position.firstVisibleColumn;
  int column = first;
  for (; column <= int(widths.size()); ++column) {
    const int32_t w = widths[size_t(column - 1)];
    if (left < w) break;
    left -= w;
  }
  // Also reached when the first visible column already lies behind the text; the loop then did not
  // run at all.
  if (column > int(widths.size())) {
    // Past the text: space widths.
    column += left / space;
    left %= space;
  }
  if (remainder != nullptr) *remainder = left;
  return column - first + 1;
}

// Measures from the first visible column and leaves out the margin, which PlaceCaret adds itself.
// A column scrolled out to the left gives a negative result: with column 3 first and widths 7 and
// 5 before it, column 1 is at -12.
int32_t CScrivoEditWindow::PixelOfColumn(int32_t line, int column) {
  std::vector<int32_t> own;
  const std::vector<int32_t>* measured = WidthsOf(line, own);
  if (measured == nullptr) return CScrivoView::PixelOfColumn(line, column);
  const std::vector<int32_t>& widths = *measured;
  const int first = link_.position.firstVisibleColumn;
  const int from = std::min(first, column), to = std::max(first, column);
  int32_t sum = 0;
  for (int c = from; c < to; ++c) sum += c <= int(widths.size()) ? widths[size_t(c - 1)] : spaceWidth_;
  return column < first ? -sum : sum;
}

// Columns outside the text count as one space each, so a width is available for padding and for a
// caret behind the line's end.
int32_t CScrivoEditWindow::RunWidth(int32_t line, int column, int count) {
  std::vector<int32_t> own;
  const std::vector<int32_t>* measured = WidthsOf(line, own);
  if (measured == nullptr) return CScrivoView::RunWidth(line, column, count);
  const std::vector<int32_t>& widths = *measured;
  int32_t sum = 0;
  for (int c = column; c < column + count; ++c)
    sum += c >= 1 && c <= int(widths.size()) ? widths[size_t(c - 1)] : spaceWidth_;
  return sum;
}

// Pairs with ReleaseDC. previousFont_ holds a single font, so one DC must be released before the
// next is acquired.
DeviceContext CScrivoEditWindow::AcquireDC() {
  if (window_ == 0) return nullptr;
  HDC dc = GetDC(Window());
  if (dc != nullptr) previousFont_ = SelectObject(dc, StockFixedFont());
  return dc;
}

// The original font goes back first, so the DC is not returned with one of the shared fonts
// selected, which may be deleted later.
void CScrivoEditWindow::ReleaseDC(DeviceContext dc) {
  if (dc == nullptr) return;
  HDC h = static_cast<HDC>(dc);
  if (previousFont_ != nullptr) SelectObject(h, previousFont_);
  previousFont_ = nullptr;
  vorn::ReleaseDC(Window(), h);
}

// Also resets the current style to plain. SelectRunFont skips work by comparing with that style,
// so it has to agree with the font actually in the DC.
void CScrivoEditWindow::SelectTextFont(DeviceContext dc, bool withExtra) {
  if (dc == nullptr) return;
  FontSet& set = EditorFontSet();
  if (set.fonts[0] != nullptr) SelectObject(static_cast<HDC>(dc), set.fonts[0]);
  set.currentExtra = withExtra ? set.cellExtra[0] : 0;
  SetTextCharacterExtra(static_cast<HDC>(dc), set.currentExtra);
  currentBold_ = currentItalic_ = currentUnderline_ = 0;
}

// Changes the DC only when the style differs from the current one. Uncoloured runs go back to the
// plain font without extra; coloured ones take the cell padding of their variant.
void CScrivoEditWindow::SelectRunFont(DeviceContext dc, const ColorRecord& record, bool coloured) {
  if (dc == nullptr) return;
  FontSet& set = EditorFontSet();
  HDC h = static_cast<HDC>(dc);
  if (!coloured) {
    if (currentBold_ == 0 && currentItalic_ == 0 && currentUnderline_ == 0) return;
    if (set.fonts[0] != nullptr) SelectObject(h, set.fonts[0]);
    currentBold_ = currentItalic_ = currentUnderline_ = 0;
    set.currentExtra = 0;
    SetTextCharacterExtra(h, 0);
    return;
  }
  uint8_t bold = record.bold ? 1 : 0, italic = record.italic ? 1 : 0, underline = record.underline ? 1 : 0;
  if (bold == currentBold_ && italic == currentItalic_ && underline == currentUnderline_) return;
  currentBold_ = bold;
  currentItalic_ = italic;
  currentUnderline_ = underline;
  // The same index as in BuildFontSet: bold with underline is 1 + 4 = 5.
  int v = bold + 2 * italic + 4 * underline;
  if (set.fonts[v] != nullptr) SelectObject(h, set.fonts[v]);
  set.currentExtra = set.cellExtra[v];
  SetTextCharacterExtra(h, set.currentExtra);
}

// A record marked for the system colour ignores its own colour and follows the selection; any
// other record has the same colour selected or not. BackColorOf works alike.
ColorRef CScrivoEditWindow::TextColorOf(const ColorRecord& r, bool selected) const {
  if (r.systemText) return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  return AsColor(r.text);
}
ColorRef CScrivoEditWindow::BackColorOf(const ColorRecord& r, bool selected) const {
  if (r.systemBackground) return GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  return AsColor(r.background);
}

// The swap comes after both colours are resolved, so an inverted run exchanges the final colours.
// GDI is called only for a colour that differs from the last one set here.
void CScrivoEditWindow::SetRunColors(DeviceContext dc, const ColorRecord& record, bool selected, bool swap) {
  if (dc == nullptr) return;
  ColorRef text = TextColorOf(record, selected), back = BackColorOf(record, selected);
  if (swap) std::swap(text, back);
  HDC h = static_cast<HDC>(dc);
  if (int32_t(text) != currentText_) {
    SetTextColor(h, text);
    currentText_ = int32_t(text);
  }
  if (int32_t(back) != currentBackground_) {
    SetBkColor(h, back);
    currentBackground_ = int32_t(back);
  }
}

void CScrivoEditWindow::DrawRun(DeviceContext dc, int32_t x, int32_t y, int column, int32_t line,
                                const char16_t* text, int count, bool opaque, bool) {
  if (dc == nullptr || count <= 0) return;
  HDC h = static_cast<HDC>(dc);
  // A private copy, because the conversion below writes its result into it while the source is
  // const.
  std::u16string copy(text, size_t(count));
  // The driver's text mode changed since the window was made: the run is
  // shown in the mode the text was typed in.
  if (int mode = LocaleTextMode(); mode != textMode_) {
    LocaleTextConversionPair convert = LocaleTextConversions();
    (mode == 2 ? convert.fromMode2 : convert.toMode2)(text, copy.data(), count);
  }
  if (opaque) {
    // The background is as wide as the measured columns, and clipping keeps glyphs from reaching
    // into the next run. The transparent branch draws glyphs only and leaves the background as it
    // was.
    RECT clip{x, y, x + RunWidth(line, column, count), y + lineHeight_};
    SetBkMode(h, OPAQUE);
    ExtTextOutW(h, x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, copy.data(), UINT(count), nullptr);
  } else {
    SetBkMode(h, TRANSPARENT);
    ExtTextOutW(h, x, y, 0, nullptr, copy.data(), UINT(count), nullptr);
  }
}

// Gives client coordinates when a window is attached, otherwise screen coordinates.
void CScrivoEditWindow::GetMousePoint(int32_t* x, int32_t* y) {
  POINT p{};
  GetCursorPos(&p);
  if (window_ != 0) ScreenToClient(Window(), &p);
  *x = p.x;
  *y = p.y;
}

void CScrivoEditWindow::FillRectangle(DeviceContext dc, const ViewRect& r, ColorRef color) {
  if (dc == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  LOGBRUSH lb{};
  lb.lbStyle = BS_SOLID;
  lb.lbColor = AsColor(color);
  HBRUSH brush = CreateBrushIndirect(&lb);
  RECT rect{r.left, r.top, r.right, r.bottom};
  FillRect(static_cast<HDC>(dc), &rect, brush);
  DeleteObject(brush);
}

bool CScrivoEditWindow::HasFocus() { return window_ != 0 && GetFocus() == Window(); }

// Only looks into the queue: the message stays there and is still dispatched normally.
bool CScrivoEditWindow::IsButtonUpPending() {
  MSG msg;
  return window_ != 0 && PeekMessageW(&msg, Window(), WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

// Qualified because the bare name would find this method instead of the system call.
void CScrivoEditWindow::HideCaret() {
  if (window_ != 0) vorn::HideCaret(Window());
}
void CScrivoEditWindow::CaptureMouse() {
  if (window_ != 0) SetCapture(Window());
}
void CScrivoEditWindow::ReleaseMouse() { ReleaseCapture(); }

// Movement is clipped to the client area. The system does not repaint the exposed strip here; its
// bounds are handed back for the caller to draw.
void CScrivoEditWindow::ScrollPixels(DeviceContext dc, const ViewRect& r, ViewRect* uncovered, int32_t dx,
                                     int32_t dy) {
  if (dc == nullptr) return;
  RECT scroll{r.left, r.top, r.right, r.bottom};
  RECT client{0, 0, width_, height_};
  RECT update{};
  ScrollDC(static_cast<HDC>(dc), dx, dy, &scroll, &client, nullptr, &update);
  if (uncovered != nullptr) *uncovered = ViewRect{update.left, update.top, update.right, update.bottom};
}

void CScrivoEditWindow::PlaceCaret(int column, int row) {
  if (window_ == 0 || Instance() == nullptr) return;
  EditKernelState* k = Instance();
  // Starts at 2, so that value stands if the command leaves the byte unwritten. Larger answers are
  // limited to 2 because the state indexes the shape tables.
  uint8_t state = 2;
  PatchedList query(CursorTabStateList());
  query.Set(0, 0, static_cast<void*>(&state));
  Run(query.Data());
  if (state > 2) state = 2;
  int shape = (k->modes & kModeInsert) != 0 ? InsertCaretShapes()[state] : OvertypeCaretShapes()[state];
  // In a proportional face the caret takes the width of the character under the cursor, or a space
  // width behind the text.
  int32_t w = link_.position.fixedPitch ? cellWidth_
                                          : RunWidth(link_.position.cursorLine, link_.position.cursorColumn, 1);
  int32_t h = lineHeight_;
  int32_t cw = w, ch = h, dy = 0, dx = 0;
  // For a cell 8 wide and 16 high: shape 0 is a bar 3 wide and 14 high, shifted 1 left and 1 down;
  // shape 1 is 3 high at offset 13; shape 2 is 6 high at offset 10; shape 3 is 6 high at the top.
  // Other values fill the cell.
  switch (shape) {
    case 0: cw = w / 4 + 1; ch = h - 2; dy = 1; dx = -((w + 4) / 8); break;
    case 1: ch = h / 8 + 1; dy = h - h / 8 - 1; break;
    case 2: ch = (h / 8) * 2 + 2; dy = h - ch; break;
    case 3: ch = (h / 8) * 2 + 2; dy = 0; break;
    default: break;
  }
  bool grey = (GetLineAttribute(link_.position.cursorLine) & 0x400) != 0;
  // The bitmap value 1 is the system's way of asking for a grey caret. CreateCaret replaces the
  // previous caret and leaves the new one hidden, so it is positioned first and shown afterwards.
  CreateCaret(Window(), grey ? reinterpret_cast<HBITMAP>(1) : nullptr, cw, ch);
  // The column argument counts in the fixed case only; otherwise the place is measured from the
  // cursor's own line and column.
  int32_t x = link_.position.fixedPitch ? w * column : PixelOfColumn(link_.position.cursorLine, link_.position.cursorColumn);
  x += leftMargin_ + dx;
  int32_t y = h * row + dy;
  SetCaretPos(x, y);
  ShowCaret(Window());
  caret_ = CaretPlace{x, y, cw, ch, grey, shape};
}

// A new range is drawn with the position the view sets right after it, so
// the bar is painted once for both.
void CScrivoEditWindow::SetBar(int bar, UINT mask, int minimum, int maximum, int page, int position) {
  // Requests are dropped while there is no window, the bars are suppressed or this bar is absent.
  // The system reads only the fields named by the mask, so the zeros passed along with a position
  // do not reset the range.
  if (window_ == 0 || barsSuppressed_ || !(bar == SB_HORZ ? horizontalBar_ : verticalBar_)) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = mask;
  si.nMin = minimum;
  si.nMax = maximum;
  si.nPage = UINT(std::max(page, 0));
  si.nPos = position;
  SetScrollInfo(Window(), bar, &si, (mask & SIF_POS) ? 1 : 0);
}

void CScrivoEditWindow::SetHScrollPos(int position) { SetBar(SB_HORZ, SIF_POS, 0, 0, 0, position); }

void CScrivoEditWindow::SetHScrollRange(int minimum, int maximum, int page) {
  SetBar(SB_HORZ, SIF_RANGE | SIF_PAGE, minimum, maximum, page, 0);
}

void CScrivoEditWindow::SetVScrollPos(int position) { SetBar(SB_VERT, SIF_POS, 0, 0, 0, position); }

void CScrivoEditWindow::SetVScrollRange(int minimum, int maximum, int page) {
  // Scrolled into a text shorter than a page: keep the bar so that the top
  // can be reached again.
  if (link_.position.firstVisibleLine > 1 && Instance() != nullptr && page >= Instance()->lineCount) maximum = page;
  SetBar(SB_VERT, SIF_RANGE | SIF_PAGE, minimum, maximum, page, 0);
}

// The window is stored first because refreshing the metrics reads its client size.
void CScrivoEditWindow::AttachWindow(NativeWindow window) {
  window_ = window;
  RefreshFontMetrics();
}

void CScrivoEditWindow::RefreshFontMetrics() {
  bool coloured = Instance() != nullptr && IDEApi_GetSyntaxMode(host_->kernel->runCommands, Position()) != 0;
  ApplyFontMetrics(coloured);
}

// Coloured text takes the cell computed for the styles in use, plain text the base font's own
// size. Without a built set nothing changes. Both dimensions are kept at 1 or more.
void CScrivoEditWindow::ApplyFontMetrics(bool coloured) {
  const FontSet& set = EditorFontSet();
  if (set.fonts[0] == nullptr) return;
  cellWidth_ = int16_t(coloured ? set.cellWidth : set.averageWidth);
  lineHeight_ = int16_t(std::max<int32_t>(coloured ? set.cellHeight : set.lineHeight, 1));
  if (cellWidth_ <= 0) cellWidth_ = 1;
  spaceWidth_ = int16_t(set.spaceWidth);
  // This flag decides whether the measuring methods use cell arithmetic or real character widths,
  // so it has to change together with the cell sizes.
  link_.position.fixedPitch = set.fixedPitch;
  paintRightToLeft_ = set.raster;
  if (window_ != 0) {
    // The client size is passed on last, when the new cell sizes are already in place.
    RECT client{};
    GetClientRect(Window(), &client);
    SetClientSize(client.right - client.left, client.bottom - client.top);
  }
}

// The codes are the SB_ values of the scroll message. Thumb release and thumb tracking (4 and 5)
// are treated alike, and the remaining codes are ignored.
void CScrivoEditWindow::HandleHScroll(int code, int position) {
  if (code >= 0 && code <= 3) ScrollHorizontally(code, position);
  else if (code == 4 || code == 5) ScrollHorizontally(4, position);
}

// Line and page codes 0 to 3 become actions 2 to 5, both thumb codes become 6, and top and bottom
// (6 and 7) become 0 and 1. The end-of-scroll code 8 does nothing.
void CScrivoEditWindow::HandleVScroll(int code, int position) {
  if (code >= 0 && code <= 3) ScrollVertically(code + 2, position);
  else if (code == 4 || code == 5) ScrollVertically(6, position);
  else if (code == 6) ScrollVertically(0, position);
  else if (code == 7) ScrollVertically(1, position);
}

// ---- clipboard ----

namespace {

// The block as ANSI text in movable memory; null when empty or too large.
HGLOBAL BlockToAnsi(RunEntry run, ViewPosition* view) {
  int32_t length = IDEApi_GetBlockTextLength(run, view);
  if (length <= 0 || length > (1 << 28)) return nullptr;
  // One cell more than the length, because IDEApi_GetBlockText also writes a terminator.
  std::vector<char16_t> wide(size_t(length) + 1, 0);
  IDEApi_GetBlockText(run, view, length, wide.data());
  // The first call only counts: in a double-byte code page a character can take more than one
  // byte, so the length in characters does not size the buffer.
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (bytes < 0) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_t(bytes) + 1);
  if (memory == nullptr) return nullptr;
  auto* out = static_cast<char*>(GlobalLock(memory));
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, out, bytes, nullptr, nullptr);
  out[bytes] = 0;
  GlobalUnlock(memory);
  return memory;
}

// The length of a clipboard text, bounded by its block (a block without a
// terminating zero is read to its end only).
size_t BoundedLength(const char* text, size_t size) {
  size_t n = 0;
  while (n < size && text[n] != 0) ++n;
  return n;
}

}  // namespace

void CScrivoEditWindow::CopyToClipboard(uint32_t format) {
  if (Instance() == nullptr) return;
  RunEntry run = host_->kernel->runCommands;
  // Built before the clipboard is opened, so an empty block or a failed allocation leaves the
  // current clipboard contents alone.
  HGLOBAL text = BlockToAnsi(run, Position());
  if (text == nullptr) return;
  if (!OpenClipboard(Window())) {
    // The memory was not handed over, so it is still ours to free. Once SetClipboardData succeeds,
    // the system owns it.
    GlobalFree(text);
    return;
  }
  EmptyClipboard();
  SetClipboardData(format == 0 ? CF_TEXT : format, text);
  // Adds the block type beside the text, which lets a paste insert a column block as columns
  // again.
  if (HGLOBAL type = CopyBlockToPrivateGlobal()) SetClipboardData(g_privateFormat, type);
  CloseClipboard();
  OnContentChanged();
}

HGLOBAL CScrivoEditWindow::CopyBlockToAnsiGlobal() {
  if (Instance() == nullptr || !IDEApi_HasValidBlock(host_->kernel->runCommands, Position())) return nullptr;
  return BlockToAnsi(host_->kernel->runCommands, Position());
}

// The format's whole content is one byte, the block type. The result is null when no private
// format was registered, and the copy then consists of text only.
HGLOBAL CScrivoEditWindow::CopyBlockToPrivateGlobal() {
  if (Instance() == nullptr || g_privateFormat == 0) return nullptr;
  HGLOBAL type = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  if (type == nullptr) return nullptr;
  *static_cast<uint8_t*>(GlobalLock(type)) = IDEApi_GetBlockType(host_->kernel->runCommands, Position());
  GlobalUnlock(type);
  return type;
}

void CScrivoEditWindow::PasteFromClipboard(uint32_t format) {
  if (Instance() == nullptr) return;
  if (format == 0) format = CF_TEXT;
  if (!IsClipboardFormatAvailable(format) || !OpenClipboard(Window())) return;
  RunEntry run = host_->kernel->runCommands;
  uint32_t word = EditKernel::From(Instance())->optionWord;
  // The marked block is replaced only with 0x400 set and 0x200 clear. This comes after the
  // clipboard was opened with the format present, so a refused paste does not cost the user the
  // block.
  if ((word & 0x200) == 0 && (word & 0x400) != 0) IDEApi_DeleteBlock(run, Position());
  // Type 3, non-inclusive, applies to text that comes without the private format. A stored value
  // above 3 is treated the same.
  uint8_t type = 3;
  if (g_privateFormat != 0 && IsClipboardFormatAvailable(g_privateFormat)) {
    HGLOBAL data = static_cast<HGLOBAL>(GetClipboardData(g_privateFormat));
    if (data != nullptr && GlobalSize(data) >= 1) {
      type = *static_cast<const uint8_t*>(GlobalLock(data));
      GlobalUnlock(data);
      if (type > 3) type = 3;
    }
  }
  HGLOBAL data = static_cast<HGLOBAL>(GetClipboardData(format));
  if (data != nullptr) {
    const auto* text = static_cast<const char*>(GlobalLock(data));
    size_t length = text != nullptr ? BoundedLength(text, GlobalSize(data)) : 0;
    if (length > 0) {
      int chars = MultiByteToWideChar(CP_ACP, 0, text, int(length), nullptr, 0);
      std::vector<char16_t> wide(size_t(std::max(chars, 0)) + 1, 0);
      // The byte count is passed explicitly, so no terminator is converted; the vector's extra
      // zero cell ends the text for InsertText.
      MultiByteToWideChar(CP_ACP, 0, text, int(length), wide.data(), chars);
      // The text is inserted under the block type it was copied with, and the user's own type is
      // put back afterwards.
      uint8_t saved = IDEApi_GetBlockType(run, Position());
      IDEApi_SetBlockType(run, Position(), type);
      InsertText(wide.data());
      IDEApi_SetBlockType(run, Position(), saved);
    }
    // Unlocked only after the conversion has read the text. The handle belongs to the clipboard
    // and is not freed.
    GlobalUnlock(data);
  }
  CloseClipboard();
}

void CScrivoEditWindow::AppendBlockToClipboard() {
  if (Instance() == nullptr || !IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(Window())) return;
  RunEntry run = host_->kernel->runCommands;
  HGLOBAL old = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  std::string previous;
  if (old != nullptr) {
    const auto* text = static_cast<const char*>(GlobalLock(old));
    // Copied out because EmptyClipboard later frees the memory this text lives in.
    if (text != nullptr) previous.assign(text, BoundedLength(text, GlobalSize(old)));
    GlobalUnlock(old);
  }
  int32_t m = IDEApi_GetBlockTextLength(run, Position());
  // The joined text with its terminator may take at most 65535 bytes: 60000 bytes plus 5534 fit,
  // plus 5535 do not. This first test counts characters; the one after the conversion length is
  // known counts the real bytes.
  if (m <= 0 || previous.size() + size_t(m) + 1 > 65535) {
    CloseClipboard();
    return;
  }
  std::vector<char16_t> wide(size_t(m) + 1, 0);
  IDEApi_GetBlockText(run, Position(), m, wide.data());
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), m, nullptr, 0, nullptr, nullptr);
  if (bytes < 0 || previous.size() + size_t(bytes) + 1 > 65535) {
    CloseClipboard();
    return;
  }
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, previous.size() + size_t(bytes) + 1);
  if (memory == nullptr) {
    CloseClipboard();
    return;
  }
  auto* out = static_cast<char*>(GlobalLock(memory));
  std::memcpy(out, previous.data(), previous.size());
  WideCharToMultiByte(CP_ACP, 0, wide.data(), m, out + previous.size(), bytes, nullptr, nullptr);
  out[previous.size() + size_t(bytes)] = 0;
  GlobalUnlock(memory);
  // Emptied only once the joined text is complete, so the earlier exits leave the old contents in
  // place. Only text is put back, so a later paste finds no block type and uses type 3.
  EmptyClipboard();
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
  OnContentChanged();
}

// ---- runs ----

void CScrivoEditWindow::MergeRuns(LinePaintInfo& info) {
  // Joins neighbouring runs that would look the same, compacting the array in place. out stays
  // behind i, so no run is overwritten before it is read. Runs ending at 4, 6 and 10 with the
  // first two alike become runs ending at 6 and 10.
  if (info.language == 0 || info.runCount < 2) return;
  const ColorTable& colors = host_->colors;
  int out = 0;
  for (int i = 1; i < info.runCount; ++i) {
    PaintRun& a = info.runs[out];
    const PaintRun& b = info.runs[i];
    // A class outside the table is looked up as class 0, here and for the right-hand run.
    const ColorRecord& ra = colors.classes[a.colorClass < kColorClassCount ? a.colorClass : 0];
    const ColorRecord& rb = colors.classes[b.colorClass < kColorClassCount ? b.colorClass : 0];
    bool sameBack = BackColorOf(ra, a.highlight == 1) == BackColorOf(rb, b.highlight == 1);
    // A right-hand run of class 0 needs only the same underline, besides equal highlight and
    // background; its text colour, bold and italic are not compared. Other classes must agree in
    // all of these.
    bool sameLook = b.colorClass != 0 ? (ra.bold == rb.bold && ra.italic == rb.italic && ra.underline == rb.underline &&
                                         TextColorOf(ra, false) == TextColorOf(rb, false))
                                      : ra.underline == rb.underline;
    if (a.highlight == b.highlight && sameBack && sameLook) {
      // Moving the end is enough, since a run's start follows from the end of the one before it.
      // The joined run keeps the left run's class.
      a.endColumn = b.endColumn;
    } else {
      info.runs[++out] = b;
    }
  }
  info.runCount = int16_t(out + 1);
}

}  // namespace vorn::editor
