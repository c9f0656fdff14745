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

bool& EjectOnReposition() {
  static bool flag = false;
  return flag;
}

}  // namespace vorn
