#include "engine/interp/soundex.h"

#include "platform/char_services.h"

namespace vorn {

std::u16string Soundex(std::u16string_view text) {
  // The digits come from the current language driver (all 0 without one).
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i >= text.size() || !IsAlphaCharStrict(text[i])) return u"0000";
  std::u16string out(1, CharToUpper(text[i]));
  char16_t previous = SoundexDigit(text[i]);
  for (++i; i < text.size() && IsAlphaCharStrict(text[i]) && out.size() < 4; ++i) {
    const char16_t d = SoundexDigit(text[i]);
    if (d != u'0' && d != previous) out.push_back(d);
    previous = d;
  }
  out.resize(4, u'0');
  return out;
}

}  // namespace vorn
