/*
 * Setting reads go through a replaceable function pointer and fall back to the settings store with
 * an empty default; writes reach the store even while a replacement reader is installed.
 */
#include "data/engine/data_settings.h"

#include "engine/builtins/settings_store.h"

namespace vorn::data {

namespace {
DataSettingReader reader = nullptr;
}  // namespace

std::u16string DataSetting(std::u16string_view section, std::u16string_view key) {
  if (reader) return reader(section, key);
  return ReadSettingString(section, key, u"", 1024);
}

void WriteDataSetting(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  WriteSettingString(section, key, value);
}

void SetDataSettingReader(DataSettingReader r) { reader = r; }

}  // namespace vorn::data
