/*
 * Turns character indexes into pixel positions: XOfIndex and AlignmentOffset both measure through
 * TextWidth, which reads the string from Shown, so an appended currency symbol shifts aligned text
 * too.
 */
#include "controls/edit/text_display.h"

#include <algorithm>

#include "engine/builtins/set_state.h"
#include "platform/uni_drawing.h"

namespace vorn {

const std::u16string& CTextDisplay::Shown() {
  static const std::u16string empty;
  if (!source) return empty;
  if (!currencyAfter) return *source;
  // Rebuilt on each call, so a reference returned earlier sees the new contents.
  shownText = *source + GetSetState().currency;
  return shownText;
}

int CTextDisplay::CharWidth(HDC dc, char16_t c) const {
  const char16_t twice[2] = {c == u' ' ? u'8' : c, c == u' ' ? u'8' : c};
  SIZE size{};
  UniGetTextExtentPoint32(dc, reinterpret_cast<LPCWSTR>(twice), 2, &size);
  return size.cx / 2;
}

int CTextDisplay::TextWidth(HDC dc, int from, int to) {
  const std::u16string& text = Shown();
  from = std::clamp(from, 0, static_cast<int>(text.size()));
  // A reversed range collapses to an empty one, so XOfIndex gives an index left of firstVisible
  // the x of the first visible character.
  to = std::clamp(to, from, static_cast<int>(text.size()));
  if (from == to) return 0;
  if (perCharacterMeasuring) {
    int width = 0;
    for (int i = from; i < to; ++i) width += CharWidth(dc, text[static_cast<size_t>(i)]);
    return width;
  }
  SIZE size{};
  UniGetTextExtentPoint32(dc, reinterpret_cast<LPCWSTR>(text.data() + from), to - from, &size);
  return size.cx;
}

int CTextDisplay::AlignmentOffset(HDC dc, int clientWidth) {
  if (!rightAligned && !centred) return 0;
  // With client width 100, text 60 and right margin 3 this is 36, halved to 18 when centred; text
  // too wide ends at 0.
  int offset = clientWidth - TextWidth(dc, firstVisible, static_cast<int>(Shown().size())) - rightMargin - 1;
  if (centred) offset /= 2;
  return std::max(offset, 0);
}

int CTextDisplay::XOfIndex(HDC dc, int index, int clientWidth) {
  return leftMargin + AlignmentOffset(dc, clientWidth) + TextWidth(dc, firstVisible, index);
}

}  // namespace vorn
