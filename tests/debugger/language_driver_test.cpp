// The debugger's language driver after start-up, over the registry
// stand-in in a folder of the test's own: the driver of the settings, else
// the engine's registry value, becomes current; an empty choice and
// "windows" over the system locale change nothing; a name too long is
// refused whole; and the start-up failure text for the library's errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "debugger/language_driver.h"
#include "host/os/registry.h"
#include "platform/locale.h"

namespace vorn::debugger {
namespace {

namespace fs = std::filesystem;

class LanguageDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vorn-debugger-driver-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    setenv("VORN_REGISTRY_DIR", folder_.c_str(), 1);
    ResetRegistryForTests();
    ASSERT_TRUE(InitLanguageDriverAndLocale().fatal.empty());
  }
  void TearDown() override {
    ResetRegistryForTests();
    unsetenv("VORN_REGISTRY_DIR");
    fs::remove_all(folder_);
  }
  void SetRegistryDriver(const std::u16string& name) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quenmark\\Database Engine\\Settings\\DRIVERS\\TAZRA\\INIT",
                              0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, u"Langdriver", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                   static_cast<DWORD>(2 * (name.size() + 1)));
    RegCloseKey(key);
  }
  fs::path folder_;
};

TEST_F(LanguageDriverTest, TheSettingOrTheRegistryNamesTheDriver) {
  const CLocale* system = CurrentLocale;
  ASSERT_TRUE(system && system->IsSystemLocale());
  const struct {
    const char16_t* setting;
    const char16_t* registry;  // null: no value
    int32_t result;            // 0, or any error (-1)
    bool changes;
  } cases[] = {
      {u"", nullptr, 0, false},            // nothing named: "WINDOWS" stays
      {u"windows", nullptr, 0, false},     // the system locale is current already
      {u"TZWINUS00", nullptr, 1, false},   // nine characters: refused, not cut
      {u"NOSUCH01", nullptr, -1, false},   // a driver the library lacks
      {u"", u"NOSUCH02", -1, false},       // the registry's, when the setting is empty
      {u"", u"TZWINUS0", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting, c.setting + std::char_traits<char16_t>::length(c.setting)));
    if (c.registry) SetRegistryDriver(c.registry);
    const CLocale* before = CurrentLocale;
    const int32_t result = ApplyDebuggerLanguageDriver(c.setting);
    if (c.result >= 0) EXPECT_EQ(result, c.result);
    else EXPECT_NE(result, 0);
    EXPECT_EQ(CurrentLocale != before, c.changes);
  }
  EXPECT_EQ(EngineRegistryDriver(), u"TZWINUS0");
}

TEST(LanguageDriverText, TheFailureNamesTheCause) {
  auto strings = [](UINT id) -> std::u16string {
    switch (id) {
      case 36401: return u"init";
      case 36402: return u"version";
      case 36403: return u"%s\nno start";
      default: return u"";
    }
  };
  EXPECT_EQ(LanguageStartupFailureText(774, strings), u"version\nno start");
  EXPECT_EQ(LanguageStartupFailureText(2, strings), u"init\nno start");
}

}  // namespace
}  // namespace vorn::debugger
