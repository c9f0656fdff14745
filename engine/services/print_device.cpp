/*
 * Helpers shared by the output devices: bounded text copies, string forms of the buffer calls, and
 * the trimming and padding that keep an item's line in its field.
 */
#include "engine/services/print_device.h"

namespace vorn {

char16_t* CopyToDeviceBuffer(std::u16string_view text, char16_t* buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, count);
  buffer[count] = 0;
  return buffer;
}

std::u16string IPrintDriver::Name() {
  char16_t buffer[260];
  return GetName(buffer, 260);
}

std::u16string IPrintDriver::DeviceText() {
  char16_t buffer[270];
  return GetDeviceText(buffer, 270);
}

size_t PrintedLength(std::u16string_view consumed, uint32_t flags) {
  size_t n = consumed.size();
  while (n > 0 && (consumed[n - 1] == u'\r' || consumed[n - 1] == u'\n')) --n;
  // The semicolon goes only when no line end was stripped: with the flag, "ab;" gives 2 but "ab;"
  // plus a carriage return gives 3.
  if (n == consumed.size() && n > 0 && consumed[n - 1] == u';' && (flags & kOutputSemicolonBreaks)) --n;
  return n;
}

size_t ItemAlignmentPad(const OutputItem& item, std::u16string_view printed) {
  if (!(item.flags & (kOutputAlignRight | kOutputAlignCentre))) return 0;
  size_t n = printed.size();
  while (n > 0 && printed[n - 1] == u' ') --n;
  const size_t field = item.width > 0 ? static_cast<size_t>(item.width) : 0;
  const size_t spare = field > n ? field - n : 0;
  // Trailing blanks do not count: "abc  " in width 10 leaves 7 spare, so 7 right aligned or 3
  // centred.
  return (item.flags & kOutputAlignRight) ? spare : spare / 2;
}

bool& EjectOnReposition() {
  static bool flag = false;
  return flag;
}

}  // namespace vorn
