// The plain formatted-text layout of the Text control and of report text
// elements: a text broken into lines at blanks by a device's text extents
// within a layout width (or only at line ends without wrap), each line with
// its width, placed by a horizontal alignment; text between "<" and ">" is
// shown as written. One measuring pass per paragraph: the cumulative extents
// of its characters decide every break.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/os/gdi.h"

namespace vorn {

struct TextLayoutLine {
  std::u16string text;
  int width = 0;   // device units on the measuring context
  int blanks = 0;  // blanks inside the line (what justification spreads)
  bool endsParagraph = false;  // a line end or the text's end follows: never spread
};

// The lines of `text` on dc with its selected font and character extra;
// `width` <= 0 breaks only at line ends. A blank at a break is dropped.
std::vector<TextLayoutLine> LayOutText(HDC dc, std::u16string_view text, int width, bool wrap);

// How far a line starts inside the layout width for alignment 0 left,
// 1 centre, 2 right, 3 justify (which starts at 0); never negative.
int LineOffset(const TextLayoutLine& line, int layoutWidth, int horizontal);

// Draws a line at (x, y) in the selected font; `spread` extra device units
// go to its blanks, as evenly as whole units allow (a justified line).
void DrawLayoutLine(HDC dc, int x, int y, const TextLayoutLine& line, int spread);

}  // namespace vorn
