// CTextDisplay: the painting and measuring half of the single-line edit
// windows. It knows which characters are visible (the first visible index
// scrolls by whole characters), how wide a run of them is (with
// per-character measuring a character is half the extent of itself written
// twice and a blank counts as the digit '8', so the digits and blanks of
// numeric templates line up), the alignment offset of functions J and I,
// and draws the visible text with its selection highlight. Plain data and
// helpers, no virtual table; CSEdit is built on it.
#pragma once
#include <string>

#include "host/os/gdi.h"

namespace vorn {

struct CTextDisplay {
  const std::u16string* source = nullptr;  // the text shown (the edit context's text)
  std::u16string shownText;                // the source and, when set below, the currency symbol
  int currencyAfter = 0;                   // the currency symbol is shown after the text
  int perCharacterMeasuring = 0;           // the template has literals or is numeric
  int rightAligned = 0;                    // function code J
  int centred = 0;                         // function code I
  int verticallyCentred = 0;
  int paintBackground = 1;  // fill before drawing; while clear no selection or memo focus rectangle either
  int fontHeight = 0;
  int firstVisible = 0;
  int leftMargin = 2;
  int rightMargin = 3;
  int backgroundMode = OPAQUE;
  COLORREF textColour = RGB(255, 255, 255);
  COLORREF backgroundColour = RGB(0, 0, 0);
  COLORREF selectionTextColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
  COLORREF selectionBackground = GetSysColor(COLOR_HIGHLIGHT);
  int showSelection = 1;

  // The text as drawn: the source, with the currency symbol after it when set.
  const std::u16string& Shown();
  int CharWidth(HDC dc, char16_t c) const;
  // The width of the shown characters [from, to) measured on dc.
  int TextWidth(HDC dc, int from, int to);
  // How far aligned text stands right of the left margin in a client this
  // wide: never negative, 0 unless J or I is set.
  int AlignmentOffset(HDC dc, int clientWidth);
  // The x of the character at index in client coordinates.
  int XOfIndex(HDC dc, int index, int clientWidth);
};

}  // namespace vorn
