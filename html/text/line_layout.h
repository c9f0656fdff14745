// Line layout of formatted text: each paragraph's records get their
// character formats, its text is broken into lines that fit the view's
// width (wrapping, forced breaks, margins, line alignment, justification
// with its stretch limit, lists indented by their numbers' width), and each
// line gets its runs, height, descent and base line (fonts of several
// sizes, sub- and superscripts, images by their align). Units are the
// device context's logical units.
#pragma once
#include <cstdint>

#include "html/text/html_text_settings.h"
#include "html/text/line_list.h"
#include "html/text/paragraph.h"

namespace vorn {

// What one layout runs with: the context measured on, the host's settings
// (read, and its no-text-yet word written), the metrics of the base font on
// that context, optionally a width table of the base font (256 entries,
// height << 16 | width), and optionally one left margin per line laid out
// (advanced by every line).
struct LayoutContext {
  HDC dc = nullptr;
  HtmlTextSettings* settings = nullptr;
  TEXTMETRICW defaultMetrics{};
  const uint32_t* widthTable = nullptr;
  const int32_t* lineMargins = nullptr;
};

inline constexpr int32_t kMaxLineCharacters = 32000;

// The font of a character format, kept by the process for the next use (a
// handful of formats covers a text): callers neither delete nor keep it
// past the next call.
HFONT FontOfFormat(const LOGFONTW& format);
// Lists numbered, then every paragraph laid out.
void LayOutAll(CParagraphList& paragraphs, LayoutContext& context);
void LayOutParagraph(CParagraph& paragraph, LayoutContext& context);
// Line `lineIndex` of the paragraph (its earlier lines made), or null when
// the text has ended.
CLineListEntry* BreakLine(CParagraph& paragraph, LayoutContext& context, int lineIndex);
void MeasureLine(CParagraph& paragraph, CLineListEntry& line, const HtmlTextSettings& settings);
// Width and height of `count` characters from `offset`; `lastRecord` (when
// given) gets the index of the last record measured.
SIZE MeasureText(CParagraph& paragraph, const LayoutContext& context, uint32_t offset, int32_t count,
                 int* lastRecord = nullptr);
SIZE MeasureRun(CTextAttribute& record, HDC dc, const char16_t* characters, int32_t count, uint32_t offset,
                bool mnemonic, const uint32_t* widthTable);
// Item numbers and bullet kinds by level, and the indent step: the width of
// "xxx%d. " of the largest number. Paragraphs already laid out whose step
// changes are laid out again.
void NumberLists(CParagraphList& paragraphs, LayoutContext& context);
// Every paragraph's lines, in order, into `lines` (which borrows them).
void GatherLines(const CParagraphList& paragraphs, CLineList& lines);

}  // namespace vorn
