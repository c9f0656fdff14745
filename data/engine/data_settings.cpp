#include "data/engine/data_settings.h"

#include "host/os/profile.h"

namespace vorn::data {

namespace {
constexpr char16_t kSettingsFile[] = u"VORN.INI";
DataSettingReader reader = nullptr;
}  // namespace

std::u16string DataSetting(std::u16string_view section, std::u16string_view key) {
  if (reader) return reader(section, key);
  char16_t buffer[1024] = {};
  const std::u16string s(section), k(key);
  const DWORD n = GetPrivateProfileStringW(s.c_str(), k.c_str(), u"", buffer, 1024, kSettingsFile);
  return std::u16string(buffer, n);
}

void WriteDataSetting(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  const std::u16string s(section), k(key), v(value);
  WritePrivateProfileStringW(s.c_str(), k.c_str(), v.c_str(), kSettingsFile);
}

void SetDataSettingReader(DataSettingReader r) { reader = r; }

}  // namespace vorn::data
