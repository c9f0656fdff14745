// The settings the data layer reads ([DataEngine] DefaultEngine, [Quelm]
// Configfile01, [Database] SqlTrace, [OnOffCommandSettings] LDAUTOCHANGE),
// from the settings file VORN.INI. Tests replace the reader.
#pragma once
#include <string>
#include <string_view>

namespace vorn::data {

std::u16string DataSetting(std::u16string_view section, std::u16string_view key);
void WriteDataSetting(std::u16string_view section, std::u16string_view key, std::u16string_view value);
using DataSettingReader = std::u16string (*)(std::u16string_view section, std::u16string_view key);
void SetDataSettingReader(DataSettingReader reader);  // null restores the settings file

}  // namespace vorn::data
