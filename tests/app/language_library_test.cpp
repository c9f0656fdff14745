// The language resource library's file: the Language setting of exactly two
// letters, the user's language (JP looking for JA), then EN, then any.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/the_app.h"
#include "engine/builtins/settings_store.h"
#include "host/os/text.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

TEST(LanguageLibrary, TheCodeComesFromTheSettingTheUserOrEnglish) {
  const testing::ScratchFolder folder("language", testing::ScratchFolder::kEnter);
  const std::filesystem::path& dir = folder.Path();
  const struct {
    std::string setting, user;
    std::vector<std::string> files;
    std::u16string language, name;
  } rows[] = {
      {"DE", "en", {"VORN_EN.DLL"}, u"EN", u"VORN_EN.DLL"},
      {"de", "en", {"VORN_EN.DLL", "VORN_DE.DLL"}, u"DE", u"VORN_DE.DLL"},
      {"DEU", "fr", {"VORN_DE.DLL", "VORN_FR.DLL"}, u"FR", u"VORN_FR.DLL"},  // three letters: ignored
      {"", "JP", {"VORN_EN.DLL", "VORN_JA.DLL"}, u"JA", u"VORN_JA.DLL"},
  };
  for (const auto& row : rows) {
    // The rows share one folder, so a library left by an earlier row could be picked in a later
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    for (const std::string& file : row.files) std::ofstream(dir / file) << "x";
    // The temporary stream closes at the end of this statement, so the setting is on disk before
    // the name is resolved.
    std::ofstream(dir / "VORN.INI") << "[CommandSettings]\nLanguage=" << row.setting << "\n";
    InitSettingsFileName(Utf8ToUtf16((dir / "VORN.INI").string()));
    CTheApp app({});
    // Set here so that the row decides, not the machine's own language.
    app.userLanguageName = Utf8ToUtf16(row.user);
    EXPECT_EQ(app.ResolveLanguageFileName(u"VORN_??.DLL"), row.name) << row.setting;
    // The code is in upper case even when the setting is "de".
    EXPECT_EQ(app.language, row.language) << row.setting;
  }
  // The settings file name outlives the app object, so it is cleared for later tests.
  InitSettingsFileName(u"");
}

}  // namespace
}  // namespace vorn
