/*
 * Copies the locale's facts into the shared state that GetSetState returns. A source answers each
 * fact as text, and the reader keeps its first character, as a digit or a separator, or the start
 * of the currency symbol.
 */
#include "app/locale_defaults.h"

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/os/locale_info.h"

namespace vorn {

LocaleFactSource HostLocaleFacts() {
  return [](DWORD fact) -> std::optional<std::u16string> {
    char16_t buffer[64];
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, fact, buffer, 64);
    // The count includes the terminating null, so 1 is an empty text and 0 a failure, such as a
    // text longer than the buffer.
    if (n <= 1) return std::nullopt;
    return std::u16string(buffer, static_cast<size_t>(n - 1));
  };
}

void ReadWindowsLocaleSettings(const LocaleFactSource& source) {
  SetState& state = GetSetState();
  auto digit = [&](DWORD fact, int fallback) {
    const std::optional<std::u16string> text = source(fact);
    return text && !text->empty() && (*text)[0] >= u'0' && (*text)[0] <= u'9' ? (*text)[0] - u'0' : fallback;
  };
  auto character = [&](DWORD fact, char16_t& out) {
    if (const std::optional<std::u16string> text = source(fact); text && !text->empty()) out = (*text)[0];
  };
  // The currency: its side from the position digit (even: before the
  // amount); from 2 on, a blank between symbol and amount.
  const int position = digit(LOCALE_ICURRENCY, 0);
  const bool left = position % 2 == 0;
  state.switches[kSetCurrency] = left ? 1 : 0;
  if (const std::optional<std::u16string> symbol = source(LOCALE_SCURRENCY); symbol && !symbol->empty()) {
    std::u16string text = symbol->substr(0, kCurrencyLength);
    // The blank is added after the cut, so it does not count towards kCurrencyLength. Position 3
    // is odd and at least 2: blank, then symbol.
    if (position >= 2) text = left ? text + u' ' : u' ' + text;
    state.currency = text;
  }
  character(LOCALE_SDATE, state.dateSeparator);
  const int date = digit(LOCALE_IDATE, 0);
  // A missing fact reads as 0 and so gives month, day, year.
  state.dateFormat = date == 1 ? kDateDmy : date == 2 ? kDateYmd : kDateMdy;
  state.switches[kSetCentury] = digit(LOCALE_ICENTURY, 1) == 1 ? 1 : 0;
  character(LOCALE_SDECIMAL, state.point);
  character(LOCALE_STHOUSAND, state.separator);
  state.decimals = digit(LOCALE_IDIGITS, state.decimals);
  state.switches[kSetHours] = digit(LOCALE_ITIME, 1) == 1 ? 1 : 0;
}

}  // namespace vorn
