// The ? and ?? output commands (opcodes 274 and 275): each item becomes a
// print segment that is written line by line through the output devices;
// items that do not finish on their line (memo columns) continue on the
// following lines side by side. Also the routines the output devices call:
// the tab stops and the line breaker. Registered at interpreter start-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct VarType;

void RegisterPrintHandlers();

// _PCOLNO takes a column that no print command is to adopt as the program's
// (the page ejects set it without moving the devices).
void SetColumnShown(double column);
// The first tab stop greater than x (x when there is none).
double NextTabStop(double x);
// The last tab stop before the first stop that is not below x (0 when the
// first stop already is not below x).
double PrevTabStop(double x);

// Fits text into one line of `width` columns, appending to `target` at most
// `room` characters. `first`: this is the first piece of the line (a word
// longer than the line is then cut hard).
struct LineBreak {
  uint32_t placed = 0;     // characters appended to target
  uint32_t consumed = 0;   // characters of text used up
  bool tabStopped = false; // a tab ended the piece
  bool hardBreak = false;  // CR, LF or ";" (flag 0x4000) ended the line
};
LineBreak BreakLine(std::u16string_view text, double width, uint32_t flags, bool first,
                    std::u16string& target, uint32_t room);

// The display-picture engine (the forms layer registers it): a value as text
// through a template and function codes, both possibly empty. Until then the
// built-in functions' start-up registers the minimal picture formatter of the
// string functions.
using TemplateFormatter = std::u16string (*)(std::u16string_view picture, std::u16string_view functionCodes,
                                             const VarType& value);
void SetTemplateFormatter(TemplateFormatter formatter);

// Splits the "@" function codes off the front of a picture and joins them to
// the explicit function text: functionCodes (upper-cased up to the first M)
// and the picture that remains.
void SplitPictureFunctions(std::u16string_view picture, std::u16string_view function,
                           std::u16string& functionCodes, std::u16string& remainingPicture);

}  // namespace vorn
