/*
 * Picks a language driver name from the given setting or else from the registry, and makes its
 * locale current. LanguageStartupFailureText turns an error code into the message to show.
 */
#include "debugger/language_driver.h"

#include "host/os/registry.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn::debugger {

namespace {
constexpr size_t kDriverNameChars = 8;
constexpr int32_t kWrongLibraryVersion = 774, kNameTooLong = 1;
constexpr UINT kStringStartupFailed = 36403, kStringInitFailed = 36401, kStringWrongVersion = 36402;
}  // namespace

std::u16string EngineRegistryDriver() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Quenmark\\Database Engine\\Settings\\DRIVERS\\TAZRA\\INIT", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  // Room for eight characters and the terminator (one more zero behind, so
  // the text always ends): a longer value is not read at all.
  char16_t buffer[kDriverNameChars + 2] = {};
  DWORD type = 0, size = (kDriverNameChars + 1) * sizeof(char16_t);
  std::u16string name;
  // A missing, oversized or non-string value leaves the name empty, which the caller takes as no
  // driver.
  if (RegQueryValueExW(key, u"Langdriver", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    name = buffer;
  RegCloseKey(key);
  return name;
}

int32_t ApplyDebuggerLanguageDriver(std::u16string_view setting) {
  std::u16string name(setting);
  if (name.empty()) name = EngineRegistryDriver();
  if (name.empty()) return 0;
  if (name.size() > kDriverNameChars) return kNameTooLong;
  // The system locale already serves "WINDOWS" in any letter case, so nothing is created.
  if (CurrentLocale && CurrentLocale->IsSystemLocale() && StrCollateNoCase(name, u"WINDOWS") == 0) return 0;
  CLocale* locale = nullptr;
  // On an error the current locale has not been touched.
  if (const int32_t error = CreateLocale(&locale, name)) return error;
  ReplaceCurrentLocale(locale);
  return 0;
}

std::u16string LanguageStartupFailureText(int32_t error, const std::function<std::u16string(UINT)>& loadString) {
  std::u16string text = loadString(kStringStartupFailed);
  const std::u16string cause = loadString(error == kWrongLibraryVersion ? kStringWrongVersion : kStringInitFailed);
  // "Cannot start: %s" takes the cause in place of the marker; a text without a marker gets the
  // cause in front, so it is never lost.
  const size_t at = text.find(u"%s");
  if (at == std::u16string::npos) return cause + text;
  return text.replace(at, 2, cause);
}

}  // namespace vorn::debugger
