/*
 * Fits an output item's text into its field piece by piece: each pass breaks off what fits, aligns
 * it, hands it to the device's PutText and moves over tabs, until the line or the text ends.
 * LayOutItem takes its breaks from BreakLine and counts characters, while LayOutItemInUnits takes
 * them from BreakLineByExtent and counts device units. Both take the position from the device,
 * write hardBreak back into the item and return the number of characters used up.
 */
#include "report/printing/item_layout.h"

#include <string>

#include "engine/interp/print_commands.h"
#include "host/os/gdi_text.h"

namespace vorn {

namespace {
constexpr uint32_t kLayoutBuffer = 256;  // characters one piece of a line may place

bool IsLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
}  // namespace

int LayOutItem(IPrintDriver& device, OutputItem& item) {
  const std::u16string_view text(item.text ? item.text : u"", item.text ? item.length : 0);
  double width = static_cast<double>(static_cast<int64_t>(item.width));
  const double limit = device.GetColumn() + width;
  uint32_t consumed = 0;
  bool lineDone = false;
  bool mayCut = (item.options & kItemMayCutWord) != 0;
  item.hardBreak = 0;
  do {
    std::u16string buffer;
    const LineBreak piece = BreakLine(text.substr(consumed), width, item.flags, mayCut, buffer, kLayoutBuffer);
    // The breaker consumes the tab that stopped it; the layout moves for it.
    const uint32_t breakAt = consumed + piece.consumed - 1;
    // Looks at the last character consumed and the one before it for a line end. The test for
    // consumed > 0 comes first because breakAt is unsigned and would wrap if nothing was used up
    // at the start of the text.
    item.hardBreak = piece.hardBreak && piece.consumed > 0 && (IsLineEnd(text[breakAt]) ||
                                                               (breakAt > consumed && IsLineEnd(text[breakAt - 1])));
    consumed += piece.consumed;
    lineDone = !piece.tabStopped;
    if (piece.placed == 0 && !piece.tabStopped) break;
    mayCut = false;
    const int printed = static_cast<int>(piece.placed);
    // Only the piece that ends the line is aligned, within the width left after the last tab. With
    // 10 columns left and 5 characters, right alignment moves 5 columns and centring 2.
    if (lineDone && (item.flags & kOutputAlignRight))
      device.SetColumn(device.GetColumn() + (width - printed));
    else if (lineDone && (item.flags & kOutputAlignCentre))
      device.SetColumn(device.GetColumn() + static_cast<int>(width - printed) / 2);
    if (printed > 0) device.PutText(buffer.data(), printed, item.flags, &item.attributes);
    width -= printed;
    // The tab that stopped the piece, and every tab right after it.
    for (bool tab = piece.tabStopped; tab && !lineDone;) {
      const double stop = NextTabStop(device.GetColumn());
      // A stop inside the field leaves the columns from there to the limit: limit 30 and a stop at
      // 16 leave 14. A stop at or past the limit ends the line.
      if (stop < limit) {
        device.SetColumn(stop);
        width = limit - stop;
      } else {
        lineDone = true;
      }
      tab = consumed < text.size() && text[consumed] == u'\t';
      if (tab) ++consumed;
    }
  } while (!lineDone && consumed < text.size());
  return static_cast<int>(consumed);
}

int LayOutItemInUnits(IPrintDriver& device, OutputItem& item, HDC dc, int unitsPerColumn) {
  const int count = item.text ? static_cast<int>(item.length) : 0;
  const int fieldUnits = static_cast<int>(unitsPerColumn * item.width);
  const int unitLimit = device.GetColumnUnits() + fieldUnits;
  const double columnLimit = device.GetColumn() + item.width;
  int width = fieldUnits;
  int consumed = 0;
  bool lineDone = false;
  bool mayCut = (item.options & kItemMayCutWord) != 0;
  item.hardBreak = 0;
  char16_t buffer[kLayoutBuffer];
  do {
    ExtentBreak piece;
    // A null text arrives here with a count of 0; the breaker then answers 0 and the loop leaves
    // without printing.
    const int printed = BreakLineByExtent(item.text + consumed, count - consumed, width, item.flags, mayCut, dc, piece,
                                          buffer, kLayoutBuffer);
    consumed += static_cast<int>(piece.consumed);
    item.hardBreak = piece.hardBreak ? 1 : 0;
    // The end of the text ends the line too.
    lineDone = piece.lineEnded || consumed >= count;
    const bool tab = consumed < count && item.text[consumed] == u'\t';
    // An empty piece ends the item unless it used nothing up and stands before a tab, which the
    // loop below then takes.
    if (printed == 0 && !(piece.consumed == 0 && tab)) break;
    mayCut = false;
    if (lineDone && (item.flags & kOutputAlignRight))
      device.SetColumnUnits(device.GetColumnUnits() + (width - piece.usedWidth));
    else if (lineDone && (item.flags & kOutputAlignCentre))
      device.SetColumnUnits(device.GetColumnUnits() + (width - piece.usedWidth) / 2);
    if (printed > 0) device.PutText(buffer, printed, item.flags, &item.attributes);
    // Read back from the device, so the remaining width follows where PutText left the position.
    width = unitLimit - device.GetColumnUnits();
    // Each tab that follows moves to the next tab stop inside the field.
    while (!lineDone && consumed < count && item.text[consumed] == u'\t') {
      ++consumed;
      const double stop = NextTabStop(device.GetColumn());
      if (stop < columnLimit) {
        device.SetColumn(stop);
        width = unitLimit - device.GetColumnUnits();
      } else {
        lineDone = true;
      }
    }
  } while (!lineDone && consumed < count);
  return consumed;
}

// Copies words into the buffer, measures the whole line after each one and remembers the last
// state that fitted; what was copied beyond it is dropped. With room for five equally wide
// characters, "one two" accepts "one", overflows on "two", skips the blank and returns 3 with
// consumed 4.
int BreakLineByExtent(const char16_t* text, int count, int widthUnits, uint32_t flags, bool mayCutWord, HDC dc,
                      ExtentBreak& result, char16_t* buffer, int bufferSize) {
  result = ExtentBreak{};
  if (!text || count <= 0 || !buffer || bufferSize <= 1) return 0;
  const bool semicolons = (flags & kOutputSemicolonBreaks) != 0;
  const int room = bufferSize - 1;
  auto measure = [&](int length) {
    SIZE size{};
    GetTextExtentPoint32W(dc, buffer, length, &size);
    return static_cast<int>(size.cx);
  };
  auto isWordChar = [&](char16_t c) { return c > u' ' && !(semicolons && c == u';'); };
  int pos = 0, length = 0;
  int acceptedPos = 0, acceptedLength = 0, acceptedWidth = 0;
  bool wordAccepted = false, full = false;
  auto accept = [&](int width) {
    acceptedPos = pos;
    acceptedLength = length;
    acceptedWidth = width;
  };
  while (pos < count && text[pos] == u' ' && length < room) buffer[length++] = text[pos++];
  while (true) {
    const int wordStart = length;
    while (pos < count && isWordChar(text[pos]) && length < room) buffer[length++] = text[pos++];
    int width = measure(length);
    if (width <= widthUnits) {
      accept(width);
      if (length > wordStart) wordAccepted = true;
    } else {
      // Only the first word of a line may be cut, and it keeps at least one character. At 10 units
      // a character and a width of 35, a six-letter word shrinks from 60 to 30 units and three
      // letters are accepted.
      if (!wordAccepted && mayCutWord) {
        while (length - wordStart > 1 && width > widthUnits) {
          --length;
          --pos;
          width = measure(length);
        }
        accept(width);
      }
      full = true;
      break;
    }
    if (length >= room) {
      full = true;
      break;
    }
    if (pos >= count) break;
    const char16_t c = text[pos];
    if (semicolons && c == u';') {
      ++pos;
      // The buffer has not changed since the last accept, so its width still holds; just pos
      // moves, past the semicolon that is not printed.
      accept(acceptedWidth);
      result.lineEnded = true;
      break;
    }
    if (IsLineEnd(c)) {
      ++pos;
      // Two different line-end characters count as one break: CR LF uses up both, CR CR just the
      // first.
      if (pos < count && IsLineEnd(text[pos]) && text[pos] != c) ++pos;
      accept(acceptedWidth);
      result.lineEnded = result.hardBreak = true;
      break;
    }
    if (c == u'\t') break;  // the caller moves to the next tab stop
    if (c != u' ') {
      ++pos;  // another control character is dropped
      continue;
    }
    // Blanks one at a time while the line still fits.
    while (pos < count && text[pos] == u' ' && !full) {
      // Blanks are copied but not accepted yet: if the next word overflows, the line ends before
      // them.
      buffer[length++] = text[pos++];
      full = length >= room || measure(length) > widthUnits;
    }
    if (full) break;
  }
  if (full) {
    // A full line leaves no blanks and no empty line behind it.
    int skip = acceptedPos;
    while (skip < count && (text[skip] == u' ' || text[skip] == u'\t')) ++skip;
    // A line end right behind a full line is swallowed with it and does not set hardBreak.
    if (skip < count && IsLineEnd(text[skip])) {
      const char16_t end = text[skip++];
      if (skip < count && IsLineEnd(text[skip]) && text[skip] != end) ++skip;
    }
    acceptedPos = skip;
    result.lineEnded = true;
  }
  buffer[acceptedLength] = 0;
  result.consumed = static_cast<uint32_t>(acceptedPos);
  result.usedWidth = acceptedWidth;
  return acceptedLength;
}

}  // namespace vorn
