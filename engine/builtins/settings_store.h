// The settings store: the one settings file of the development environment
// ("VORN.INI"), read and written through the host's INI profile functions.
// Primitives read and write typed values by section and key on every call;
// the accessors of the rows of settings_table.h (Get<Section><Key>,
// Set<Section><Key>) read a setting at most once and keep it. Start-up
// chooses the file (ChooseSettingsFile, InitSettingsFileName), then
// ReadAllSettings loads the source aliases (source_aliases.h). Callers: the
// front ends at start-up, the data layer's settings, and every tool that
// keeps a preference.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/builtins/settings_table.h"

namespace vorn {

struct SettingRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SettingRect&) const = default;
};

struct SettingPair {
  int32_t first = 0, second = 0;
  bool operator==(const SettingPair&) const = default;
};

// One element of a source-editor colour scheme: three style bytes, the text
// and background colours, two flag bytes; the editor gives them meaning.
struct SettingColor {
  uint8_t style[3] = {};
  int32_t text = 0;
  int32_t background = 0;
  uint8_t flags[2] = {};
  bool operator==(const SettingColor&) const = default;
};

// ---- the file ----

// The settings file start-up uses, in the Windows form of the host layer:
// VORN.INI in the folder of the -C switch when one was given; else VORN.INI
// of the current folder when it exists and it and its folder are the user's
// own and writable by nobody else (one that is not is named in a warning on
// standard error and passed over); else VORN.INI in the user's configuration
// folder ($XDG_CONFIG_HOME/vorn, by default ~/.config/vorn), which is made
// when missing.
std::u16string ChooseSettingsFile(std::u16string_view commandLineFolder);
// Every primitive and accessor reads and writes this file from now on; the
// values kept by the accessors are forgotten. An empty name reads nothing
// (the defaults) and writes nothing.
void InitSettingsFileName(std::u16string_view path);
const std::u16string& SettingsFileName();

// ---- primitives ----

// The value as an integer as the platform reads it (a sign, then decimal
// digits or "0x" and hex digits; none: 0), the default when the key is
// missing or the number goes beyond 32 bits.
int32_t ReadSettingInt(std::u16string_view section, std::u16string_view key, int32_t defaultValue);
bool WriteSettingInt(std::u16string_view section, std::u16string_view key, int32_t value);
// At most capacity - 1 characters of the value (the default when missing).
std::u16string ReadSettingString(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view defaultValue, size_t capacity);
// Writes the text; carriage returns and line feeds, which would end the
// line of the file, are left out.
bool WriteSettingString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
bool RemoveSetting(std::u16string_view section, std::u16string_view key);
// The names of the keys of a section, in the file's order.
std::vector<std::u16string> ReadSettingKeys(std::u16string_view section);
// Numbers of a value separated by blanks or tabs; missing ones are 0.
SettingRect ReadSettingRect(std::u16string_view section, std::u16string_view key);
bool WriteSettingRect(std::u16string_view section, std::u16string_view key, const SettingRect& r);
SettingPair ReadSettingPair(std::u16string_view section, std::u16string_view key);
bool WriteSettingPair(std::u16string_view section, std::u16string_view key, const SettingPair& p);
// Exactly seven numbers make an entry; fewer: absent.
std::optional<SettingColor> ReadSettingColorEntry(std::u16string_view section, std::u16string_view key);
bool WriteSettingColorEntry(std::u16string_view section, std::u16string_view key, const SettingColor& c);
// The start of the field after the one `text` starts with (past the next
// blanks or tabs), or the end of the text when there is none.
std::u16string_view SkipSettingField(std::u16string_view text);

// ---- accessors, one pair a row of settings_table.h ----

#define VORN_SETTING_INT(S, K, ...) \
  int32_t Get##S##K();              \
  void Set##S##K(int32_t value);
#define VORN_SETTING_TEXT(S, K) \
  std::u16string Get##S##K();   \
  void Set##S##K(std::u16string_view value);
#define VORN_SETTING_SHORT_TEXT(S, K, D) VORN_SETTING_TEXT(S, K)
#define VORN_SETTING_RECT(S, K) \
  SettingRect Get##S##K();      \
  void Set##S##K(const SettingRect& value);
#define VORN_SETTING_PAIR(S, K) \
  SettingPair Get##S##K();      \
  void Set##S##K(const SettingPair& value);
#define VORN_SETTING_COLOR(S, K)          \
  std::optional<SettingColor> Get##S##K(); \
  void Set##S##K(const SettingColor& value);
VORN_SETTINGS(VORN_SETTING_INT, VORN_SETTING_TEXT, VORN_SETTING_SHORT_TEXT, VORN_SETTING_RECT, VORN_SETTING_PAIR,
              VORN_SETTING_COLOR)
#undef VORN_SETTING_INT
#undef VORN_SETTING_TEXT
#undef VORN_SETTING_SHORT_TEXT
#undef VORN_SETTING_RECT
#undef VORN_SETTING_PAIR
#undef VORN_SETTING_COLOR

// The number of rows of the table.
size_t SettingCount();

// ---- start and end ----

// The start-up load after the file is chosen: the recent-file and
// recent-project lists, the source aliases of the file, and the default
// aliases that it lacks below the home folder (LoadHomeFolderSetting).
void ReadAllSettings(std::u16string_view homeFolder);
// At the end of the program: the recent lists are written back.
void FreeRecentFileList();

}  // namespace vorn
