/*
 * Supplies the character tests and the number parser whose signatures match the host table's
 * function pointers.
 */
#include "editor/editor_host.h"

namespace vorn::editor {

int IsHostDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
int IsHostBlank(char16_t c) { return c == u' ' || c == u'\t'; }

long ParseHostNumber(const char16_t* text, const char16_t** end) {
  const char16_t* at = text;
  if (at == nullptr) return 0;
  while (IsHostBlank(*at)) ++at;
  bool negative = false;
  if (*at == u'-' || *at == u'+') negative = *at++ == u'-';
  int base = 10;
  if (at[0] == u'0' && (at[1] == u'x' || at[1] == u'X')) {
    base = 16;
    at += 2;
  } else if (at[0] == u'0' && IsHostDigit(at[1])) {
    base = 8;
    ++at;
  }
  long value = 0;
  const char16_t* digits = at;
  for (;; ++at) {
    int d;
    if (*at >= u'0' && *at <= u'9') d = *at - u'0';
    else if (base == 16 && *at >= u'a' && *at <= u'f') d = *at - u'a' + 10;
    else if (base == 16 && *at >= u'A' && *at <= u'F') d = *at - u'A' + 10;
    else break;
    if (d >= base) break;
    // From 100000000 on, further digits are read but not added, which keeps the value within 32
    // bits: "12345678901" gives 123456789.
    if (value < 100000000L) value = value * base + d;
  }
  // Without a decimal digit the end is the start of the text, before blanks and sign.
  if (end != nullptr) *end = at == digits && base == 10 ? text : at;
  return negative ? -value : value;
}

}  // namespace vorn::editor
