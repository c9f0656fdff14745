/*
 * Breaks paragraphs into lines that fit the view and gives each line its runs and vertical size.
 * LayOutAll numbers the lists first, because the indent step narrows the lines, then
 * LayOutParagraph asks BreakLine for one line after another until the text or the height runs out.
 * BreakLine measures through MeasureText and MeasureRun, and passes the finished line to
 * MeasureLine. It finds its start from the previous line in the paragraph's list, so a line must
 * be appended before the next is asked for. Paragraphs own their lines; GatherLines only collects
 * the pointers.
 */
#include "html/text/line_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {
namespace {

using S = HtmlTextSettings;

bool IsPrinting(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

// A window extent 1440 wide is the sign of twips, which run 1440 to the inch; a failed call counts
// as no.
bool WindowInTwips(HDC dc) {
  SIZE window{0, 0};
  return GetWindowExtEx(dc, &window) && window.cx == 1440;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The end of a cut of `count` units from `start`, moved back off the middle
// of a surrogate pair (never below one code point).
uint32_t CutBetweenCodePoints(const std::u16string& text, uint32_t start, uint32_t end) {
  // A cut at 5 between a high half at 4 and its low half at 5 moves back to 4. A cut one unit
  // after the start stays, so a cut with something in it never becomes empty.
  if (end > start + 1 && end < text.size() && IsLowSurrogate(text[end]) && IsHighSurrogate(text[end - 1])) --end;
  return end;
}

// One code point on from `at`.
uint32_t NextCodePoint(const std::u16string& text, uint32_t at) {
  // A lone surrogate half counts as one unit. At the last character the result is the text's
  // length.
  if (at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1])) return at + 2;
  return at + 1;
}

}  // namespace

// The fonts of the formats measured, kept for the next measurement:
// creating a font loads its face, which costs more than measuring a line.
// A handful of formats covers a text; past that many the cache starts over.
HFONT FontOfFormat(const LOGFONTW& format) {
  struct Entry {
    LOGFONTW format;
    HFONT font;
  };
  // Shared by all callers for the life of the process. The whole structure is compared byte by
  // byte, so formats that differ only behind the face name's terminator get separate fonts.
  static std::vector<Entry> fonts;
  for (const Entry& e : fonts)
    if (std::memcmp(&e.format, &format, sizeof format) == 0) return e.font;
  // The 65th format deletes the 64 fonts before it. A font must therefore be out of its device
  // context before another format is asked for.
  if (fonts.size() >= 64) {
    for (const Entry& e : fonts) DeleteObject(e.font);
    fonts.clear();
  }
  fonts.push_back({format, CreateFontIndirectW(&format)});
  return fonts.back().font;
}

namespace {

int32_t Blanks(const std::u16string& text, uint32_t from, uint32_t to) {
  return static_cast<int32_t>(std::count(text.begin() + from, text.begin() + to, u' '));
}

// Two passes: the first hands out numbers and finds the largest, the second gives the list
// paragraphs the step that number needs. The width depends on the font selected in the device
// context at the call.
void NumberListsOf(CParagraphList& paragraphs, LayoutContext& context, bool relayout) {
  std::vector<uint16_t> counters;
  int32_t largest = 1;
  for (int i = 0; i < paragraphs.Count(); ++i) {
    CParagraph& p = *paragraphs.At(i);
    if (p.blockEntry.id != kTagIdLi || p.listLevel <= 0) {
      // A paragraph outside a list ends the numbering, so the next numbered item starts again at
      // 1.
      counters.clear();
      continue;
    }
    if (p.listKind == 4) {
      // One counter per level, new ones from 0: numbered items at levels 1, 1, 2 get 1, 2, 1.
      if (counters.size() < static_cast<size_t>(p.listLevel)) counters.resize(p.listLevel, 0);
      p.itemNumber = ++counters[p.listLevel - 1];
      largest = std::max<int32_t>(largest, p.itemNumber);
    } else {
      // Unnumbered items take their kind from the depth; level 3 and deeper share kind 3.
      p.listKind = p.listLevel == 1 ? 1 : p.listLevel == 2 ? 2 : 3;
    }
  }
  char narrow[32];
  std::snprintf(narrow, sizeof narrow, "xxx%d. ", largest);
  std::u16string sample(narrow, narrow + std::char_traits<char>::length(narrow));
  SIZE size{0, 0};
  GetTextExtentPoint32W(context.dc, reinterpret_cast<LPCWSTR>(sample.c_str()), static_cast<int>(sample.size()), &size);
  for (int i = 0; i < paragraphs.Count(); ++i) {
    CParagraph& p = *paragraphs.At(i);
    // An unchanged step leaves the line widths as they were, so the paragraph need not be laid out
    // again.
    if (p.listLevel <= 0 || p.indentStep == size.cx) continue;
    p.indentStep = size.cx;
    if (relayout) LayOutParagraph(p, context);
  }
}

}  // namespace

void LayOutAll(CParagraphList& paragraphs, LayoutContext& context) {
  NumberListsOf(paragraphs, context, false);
  // Set before the first line is made; BreakLine clears it at the first line holding something
  // other than blanks, so afterwards it still tells whether any was met.
  context.settings->Set(S::kNoTextYet, 1);
  for (int i = 0; i < paragraphs.Count(); ++i) LayOutParagraph(*paragraphs.At(i), context);
}

void NumberLists(CParagraphList& paragraphs, LayoutContext& context) { NumberListsOf(paragraphs, context, true); }

void LayOutParagraph(CParagraph& paragraph, LayoutContext& context) {
  const HtmlTextSettings& s = *context.settings;
  paragraph.settings = context.settings;
  paragraph.lines.DeleteAll();
  paragraph.records.ComputeFormats(context.dc, s);
  const bool printing = IsPrinting(context.dc);
  // The budget starts afresh for each paragraph. With a height of 100 and lines of 40 it goes 60,
  // 20, -20: the third line, only partly inside, is the last one made. Editing on screen gets a
  // budget that ordinary text does not use up.
  int64_t budget = s.Get(S::kEditing) && !printing ? 1000000 : s.Get(S::kViewHeight);
  const bool layOutAll = s.Get(S::kLayOutAll) != 0;
  for (int i = 0;; ++i) {
    CLineListEntry* line = BreakLine(paragraph, context, i);
    if (!line) break;
    paragraph.lines.Append(line);
    budget -= line->height;
    // Lay out all makes the lines whatever the height; otherwise a line past
    // the budget ends the paragraph, and a printer with a fixed height does
    // not keep the line that overflows.
    if (budget < 0 && !layOutAll) {
      if (printing && s.Get(S::kFixedHeight)) paragraph.lines.DeleteLast();
      break;
    }
    // The context is the caller's, so the margins run on into the next paragraph instead of
    // starting over.
    if (context.lineMargins) ++context.lineMargins;
    // A line that uses up the budget exactly is kept and ends the paragraph.
    if (!(budget > 0 || layOutAll)) break;
  }
}

CLineListEntry* BreakLine(CParagraph& p, LayoutContext& context, int lineIndex) {
  HtmlTextSettings& s = *context.settings;
  const std::u16string& t = p.text;
  const uint32_t len = p.Length();
  uint32_t start = 0;
  if (lineIndex > 0) {
    const CLineListEntry* previous = p.lines.At(lineIndex - 1);
    if (!previous) return nullptr;
    // The previous count includes its trailing blanks. Any blanks still ahead are skipped, so only
    // the paragraph's first line can begin with one.
    start = previous->firstChar + previous->count;
    if (start >= len) return nullptr;
    while (start < len && t[start] == u' ') ++start;
    if (start >= len) return nullptr;
  }

  const bool editing = s.Get(S::kEditing) != 0;
  const int32_t rotation = editing ? 0 : s.Get(S::kRotation);
  const int32_t margin = !editing && (rotation == 1 || rotation == 3) ? s.Get(S::kMarginVertical)
                                                                        : s.Get(S::kMarginHorizontal);
  int32_t m, xOffset;
  // A margin given per line is taken from the width once; the margin of the settings is taken on
  // both sides, so 10 costs 20 of the width and shifts the line by 10.
  if (context.lineMargins) {
    m = xOffset = *context.lineMargins;
  } else {
    m = 2 * margin;
    xOffset = margin;
  }
  // A view of 500 with margin 10, list level 1 and step 30 leaves 500 - 20 - 60 = 420. Narrow
  // views can bring this to zero or below.
  const int32_t w = s.Get(S::kViewWidth) - m - 2 * p.listLevel * p.indentStep -
                    (s.Get(S::kExtraWidth1) + s.Get(S::kExtraWidth2));

  // The forced break: a line break or block record after the line's start.
  // (One at the start itself would give an empty line over and over.)
  uint32_t forced = len;
  // Record 0 opens the paragraph itself and is passed over. The search stops at the first match,
  // which is the nearest because records stand in order of position.
  for (int k = 1; k < p.records.Count(); ++k) {
    const CTextAttribute& r = *p.records.At(k);
    if (r.position > start && (r.Flags() & (kTagLineBreak | kTagBlock))) {
      forced = std::min(r.position, len);
      break;
    }
  }

  uint32_t end = start;  // the measured end, exclusive
  int32_t gaps = 0;
  int32_t hardEnd = 0;
  if (!s.Get(S::kWrap)) {
    end = len;
    gaps = Blanks(t, start, len) + 1;
    hardEnd = 1;
  } else if (forced == len && MeasureText(p, context, start, static_cast<int32_t>(len - start)).cx <= w) {
    end = len;
    gaps = Blanks(t, start, len) + 1;
    hardEnd = 1;
  } else {
    bool fitted = false;
    uint32_t firstWordEnd = start;
    // The width from the start grows by each word and the blank before it.
    uint32_t measuredEnd = start;
    int32_t measuredWidth = 0;
    // Each turn adds one word. With w 60, a first word of 30 fits; a blank and second word of 35
    // make 65, so the line ends after the first. An image ends a word as a blank does, and its
    // width is counted with what follows it.
    for (uint32_t at = start;;) {
      uint32_t q = at;
      while (q < len && q < forced && t[q] != u' ' && t[q] != kImageCharacter) ++q;
      if (!fitted) firstWordEnd = q;
      const int32_t width = measuredWidth + MeasureText(p, context, measuredEnd, static_cast<int32_t>(q - measuredEnd)).cx;
      if (width > w) break;
      measuredEnd = q;
      measuredWidth = width;
      fitted = true;
      end = q;
      ++gaps;
      // Reaching the end of the text or a forced break makes a hard end, which justification
      // leaves unstretched.
      if (q >= len || q >= forced || w < 1) {
        hardEnd = 1;
        break;
      }
      at = q + 1;
    }
    if (!fitted) {
      // Not even the first word fits: the longest part of it that does,
      // cut between code points, at least one code point.
      uint32_t good = NextCodePoint(t, start);
      // A binary search over the cut. For a word of 10 units of which 6 fit, it tries 6 (fits), 8
      // and 7 (too wide) and keeps 6.
      for (uint32_t lo = good + 1, hi = firstWordEnd; lo <= hi;) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint32_t cut = CutBetweenCodePoints(t, start, mid);
        if (cut > good && MeasureText(p, context, start, static_cast<int32_t>(cut - start)).cx <= w) {
          good = cut;
          lo = mid + 1;
        } else if (cut <= good) {
          // The cut was moved back off a surrogate pair onto what is already known to fit. That
          // says nothing about longer cuts, so the search goes up, not down.
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      end = std::min(good, len);
      ++gaps;
    } else {
      // Words were counted, and three words have two gaps between them.
      --gaps;
    }
  }

  while (end > start && t[end - 1] == u' ') --end, --gaps;
  if (std::any_of(t.begin() + start, t.begin() + end, [](char16_t c) { return c != u' '; })) s.Set(S::kNoTextYet, 0);

  // Text beyond the cap is left to the next line, which starts at firstChar plus count. The cap
  // may fall inside a surrogate pair, so the cut is adjusted once more.
  int32_t count = static_cast<int32_t>(std::min<uint32_t>(end - start, kMaxLineCharacters));
  count = static_cast<int32_t>(CutBetweenCodePoints(t, start, start + count) - start);
  // Measured again because blanks were trimmed and the cap may have shortened the line.
  int32_t width = MeasureText(p, context, start, count).cx;

  int32_t slack = 0, charExtra = 0;
  switch (editing ? 0 : s.Get(S::kLineAlignment)) {
    case 1: xOffset += (w - width) / 2; break;
    case 2: xOffset += w - width; break;
    case 3:
      if (!hardEnd) {
        slack = w - width;
        const int32_t limit = s.Get(S::kGapStretchLimit);
        const int32_t base = s.Get(S::kCharExtraBase);
        // With w 400, width 340, 20 characters, 4 gaps, limit 10 and base 0, each gap would get
        // 15. The gaps keep 40, the other 20 go to the characters as 1 each, the width becomes 360
        // and the slack 40. A limit of 0 turns this off and leaves all the slack to the gaps.
        if (gaps > 0 && limit && slack / gaps > limit) {
          charExtra = (slack - limit * gaps) / std::max(count, 1) + base;
          width += charExtra * count;  // drawn with that much more per character
          slack = w - width;
        } else if (gaps <= 0 && limit) {
          // A single word has no gap to stretch, so the slack is shared among its characters.
          charExtra = slack / std::max(count, 1) + base;
        }
      }
      break;
    default: break;
  }

  // The trailing blanks rejoin the count only after the width is measured, so the next line starts
  // behind them while alignment ignores them. Blanks after a forced break are not taken in.
  while (start + count < forced && start + count < len && count < kMaxLineCharacters && t[start + count] == u' ')
    ++count;

  // MeasureLine reads these metrics, so they must be filled before it is called.
  for (int k = 0; k < p.records.Count(); ++k) {
    CTextAttribute& r = *p.records.At(k);
    if (r.metricsValid) continue;
    if (r.defaultFormat) {
      r.SetMetrics(context.defaultMetrics);
    } else {
      HGDIOBJ old = SelectObject(context.dc, FontOfFormat(r.format));
      r.ReadMetrics(context.dc);
      // The old font goes back at once, since the font cache may delete this one at a later
      // request.
      SelectObject(context.dc, old);
    }
  }

  auto* line = new CLineListEntry;
  line->firstChar = start;
  line->count = count;
  line->gapCount = std::max(gaps, 1);
  line->hardEnd = hardEnd;
  // A centred or right-aligned line wider than w would otherwise start left of the view.
  line->xOffset = std::max(xOffset, 0);
  line->charExtra = charExtra;
  line->slack = std::max(slack, 0);
  line->rotation = rotation;
  line->width = width;
  line->lineSpacing = s.Get(S::kLineSpacing);
  line->listLevel = p.listLevel;
  line->indentStep = p.indentStep;
  const int32_t k = 2 * p.listLevel * p.indentStep + width;
  line->alignmentOffset = p.alignment == 1 ? std::max(0, (w - k) / 2) : p.alignment == 2 ? std::max(0, w - k) : 0;
  // Comes last because it reads the line's firstChar, count and lineSpacing.
  MeasureLine(p, *line, s);
  return line;
}

// Collects the runs in two passes. Text and images with a fixed place come first; images aligned
// to the text wait until the ascent of the whole line is known. Old runs are deleted first, so a
// line can be measured again.
void MeasureLine(CParagraph& p, CLineListEntry& line, const HtmlTextSettings& settings) {
  line.DeleteRuns();
  line.paragraph = &p;
  int32_t a = 0, d = 0, top = 0, bottom = 0, subShift = 0;
  // An empty line has no runs and takes its height and descent from the first record.
  if (line.count == 0) {
    if (const CTextAttribute* first = p.records.At(0)) {
      bottom = first->metrics.tmHeight;
      d = first->metrics.tmDescent;
    }
  }
  const bool twips = settings.Get(S::kCoordinateMode) == 1;
  std::vector<int32_t> textAscents;  // of the line's text runs, in order
  struct ImageRun {
    CLineDisplayEntry* run;
    int32_t height;
  };
  std::vector<ImageRun> images;
  const uint32_t end = std::min<uint32_t>(line.firstChar + line.count, p.Length());
  for (uint32_t pos = line.firstChar; pos < end;) {
    CParagraph::Run run = p.RunAt(pos);
    CTextAttribute* r = p.records.At(run.record);
    if (!r) break;
    // A run length of 0 stands for the rest of the line, so each turn moves on.
    uint32_t n = std::min<uint32_t>(run.length ? run.length : end - pos, end - pos);
    // Only the placeholder at the record's own position is the image; further characters of the
    // record are handled as text below.
    if (r->IsImage() && r->position >= line.firstChar && r->position == pos && p.text[pos] == kImageCharacter) {
      const int32_t h = r->ImageBox(twips).cy;
      int32_t above = h, below = 0;
      // Align 2 puts half the image below the base line. Align 5 puts the font's ascent above it:
      // height 40 with ascent 12 gives 12 above and 28 below. Aligns 4, 6 and 8 add nothing until
      // the second pass.
      switch (r->imageAlign) {
        case 2: above = h / 2, below = h / 2; break;
        case 5: above = std::min<int32_t>(r->metrics.tmAscent, h), below = h - above; break;
        case 4: case 6: case 8: above = below = 0; break;
        default: break;
      }
      a = std::max(a, above), d = std::max(d, below), top = std::min(top, -above), bottom = std::max(bottom, below);
      auto* image = new CLineDisplayEntry{0, r, h, below, std::u16string(1, kImageCharacter)};
      line.runs.push_back(image);
      images.push_back({image, h});
      ++pos, --n;
    }
    if (n == 0) continue;
    const TEXTMETRICW& m = r->metrics;
    // A line spacing above 0 replaces the font's own leading.
    const int32_t leading = line.lineSpacing > 0 ? line.lineSpacing : m.tmExternalLeading;
    int32_t height = m.tmHeight + leading;
    int32_t offset = m.tmHeight - m.tmAscent;
    const int32_t levels = std::max(r->superscriptLevel, r->subscriptLevel);
    int32_t shift = 0;
    // Each level shifts by half the ascent of one earlier text run, the nearest first: after
    // ascents 20 and 10, level 2 shifts 5 + 10 = 15. With no text before it on the line, a run is
    // not shifted.
    for (int32_t k = 0; k < levels && k < static_cast<int32_t>(textAscents.size()); ++k)
      shift += textAscents[textAscents.size() - 1 - k] / 2;
    if (r->superscriptLevel > 0) {
      offset -= shift, height += shift;
    } else if (r->subscriptLevel > 0) {
      offset += shift, height += shift;
      subShift = std::max(subShift, shift);
    }
    a = std::max<int32_t>(a, m.tmAscent);
    d = std::max<int32_t>(d, m.tmDescent);
    // With ascent 12, descent 4 and no leading, offset is 4, top -8 and bottom 8, which makes a
    // line of plain text 16 high.
    top = std::min<int32_t>(top, offset - m.tmAscent - leading);
    bottom = std::max<int32_t>(bottom, offset + m.tmDescent);
    line.runs.push_back(new CLineDisplayEntry{static_cast<int32_t>(n), r, height, offset, p.text.substr(pos, n)});
    textAscents.push_back(m.tmAscent);
    pos += n;
  }
  // The ascent is final now and this pass leaves it alone, so these images do not influence one
  // another. For height 40 and ascent 12, align 4 gives 12 above and 28 below, align 6 gives 26
  // and 14.
  for (ImageRun& image : images) {
    int32_t above, below;
    switch (image.run->record->imageAlign) {
      case 4: above = a, below = image.height - a; break;
      case 6: above = image.height / 2 + a / 2, below = image.height / 2 - a / 2; break;
      case 8: above = image.height, below = 0; break;
      default: continue;
    }
    image.run->baseLineOffset = below;
    d = std::max(d, below), top = std::min(top, -above), bottom = std::max(bottom, below);
  }
  line.topOffset = 0;
  line.descent = d + subShift;
  line.height = bottom - top;
}

// Adds up the widths of the runs touched and takes the greatest height. A count past the end is
// clipped; an offset past it, or a count of 0 or less, gives an empty size and leaves lastRecord
// untouched.
SIZE MeasureText(CParagraph& p, const LayoutContext& context, uint32_t offset, int32_t count, int* lastRecord) {
  SIZE total{0, 0};
  if (offset >= p.Length() || count <= 0) return total;
  uint32_t left = std::min<uint32_t>(static_cast<uint32_t>(count), p.Length() - offset);
  // The readers took the mnemonic marks out: a text is measured as drawn.
  const bool mnemonic = false;
  for (uint32_t pos = offset; left > 0;) {
    CParagraph::Run run = p.RunAt(pos);
    uint32_t n = std::min(run.length ? run.length : left, left);
    SIZE size{0, 0};
    if (CTextAttribute* r = p.records.At(run.record)) {
      r->SetMetrics(context.defaultMetrics);
      size = MeasureRun(*r, context.dc, p.text.data() + pos, static_cast<int32_t>(n), pos, mnemonic, context.widthTable);
      if (lastRecord) *lastRecord = run.record;
    } else {
      GetTextExtentPoint32W(context.dc, reinterpret_cast<LPCWSTR>(p.text.data() + pos), static_cast<int>(n), &size);
    }
    total.cx += size.cx;
    total.cy = std::max(total.cy, size.cy);
    pos += n;
    left -= n;
  }
  return total;
}

SIZE MeasureRun(CTextAttribute& r, HDC dc, const char16_t* characters, int32_t count, uint32_t offset, bool mnemonic,
                const uint32_t* widthTable) {
  SIZE size{0, 0};
  if (count <= 0) return size;
  // The image's box stands in for its placeholder character, which is stepped over; the rest is
  // measured as text and added.
  if (r.IsImage() && offset == r.position) {
    size = r.ImageBox(WindowInTwips(dc));
    ++characters;
    --count;
  }
  // The table spares a GDI call per run for the base font. An entry of 0x00100007 means 16 high
  // and 7 wide; characters from 256 up are not in it and are measured singly.
  if (r.defaultFormat && widthTable) {
    for (int32_t k = 0; k < count; ++k) {
      const char16_t c = characters[k];
      if (c >= 256) {
        SIZE one{0, 0};
        GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(&c), 1, &one);
        size.cx += one.cx;
        size.cy = std::max(size.cy, one.cy);
      } else if (mnemonic && c == u'&' && !(k + 1 < count && characters[k + 1] == u'&')) {
        continue;
      } else {
        size.cx += static_cast<LONG>(widthTable[c] & 0xFFFF);
        size.cy = std::max<LONG>(size.cy, static_cast<LONG>(widthTable[c] >> 16));
      }
    }
    return size;
  }
  if (count == 0) return size;
  HGDIOBJ old = nullptr;
  // Text in the default format is measured with the font the device context already holds, so the
  // caller must have the base font selected.
  if (!r.defaultFormat) {
    old = SelectObject(dc, FontOfFormat(r.format));
    r.ReadMetrics(dc);
  }
  // One line without prefix processing is the text's extent; with the
  // mnemonic the text-drawing measurement leaves the "&" out.
  SIZE extent{0, 0};
  if (mnemonic) {
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, characters, count, &box, DT_SINGLELINE | DT_CALCRECT);
    extent = SIZE{box.right - box.left, box.bottom - box.top};
  } else {
    GetTextExtentPoint32W(dc, characters, count, &extent);
  }
  size.cx += extent.cx;
  size.cy = std::max(size.cy, extent.cy);
  if (old) SelectObject(dc, old);
  return size;
}

void GatherLines(const CParagraphList& paragraphs, CLineList& lines) {
  int total = 0;
  for (int i = 0; i < paragraphs.Count(); ++i) total += paragraphs.At(i)->lines.Count();
  // Emptied without deleting: the lines belong to the paragraphs, which may have deleted the
  // earlier ones in a new layout. The pointers gathered here last only until a paragraph is laid
  // out again.
  lines.RemoveAll();
  lines.Resize(total);
  int at = 0;
  for (int i = 0; i < paragraphs.Count(); ++i) {
    const CLineList& own = paragraphs.At(i)->lines;
    for (int k = 0; k < own.Count(); ++k) lines.Set(at++, own.At(k));
  }
}

}  // namespace vorn
