// The language-driver locale: a CLocale is the system's handle on one
// character set and collation, the Windows system locale ("WINDOWS") or a
// language driver of host/langdriver ("TZWINUS0", "TZ850US0", ...). It
// converts between wide text and its narrow set and compares texts the way
// the language's string comparison demands. CurrentLocale is the locale of
// the process; the character services (char_services.h) consult it on every
// call. Start-up calls InitLanguageDriverAndLocale, then
// ApplyLanguageDriverSetting; the engine layer makes further locales bound to
// the drivers of open tables.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/langdriver/langdriver.h"

namespace vorn {

// The system's code-page flags, set once at start-up from the user locale's
// default code page (InitCodePageFlags; tests call it again after
// SetHostCodePages).
enum : uint32_t {
  kCodePageDbcs = 0x01,
  kCodePageJapanese = 0x02,            // 932
  kCodePageChineseTraditional = 0x04,  // 950
  kCodePageChineseSimplified = 0x08,   // 936
  kCodePageKorean = 0x10,              // 949, 1361
  kCodePageThai = 0x20,                // 874, single-byte systems
  kCodePageOwnMonthNames = 0x40,
};
extern uint32_t CodePageFlags;
void InitCodePageFlags();
inline bool IsDbcsSystem() { return (CodePageFlags & kCodePageDbcs) != 0; }
inline bool IsJapaneseSystem() { return (CodePageFlags & kCodePageJapanese) != 0; }

// The driver record of a locale (owned, or read from the engine's object).
struct LanguageDriverRecord {
  uint16_t driverId = 0;         // 0 for the system locale
  std::string name;              // narrow driver name
  std::string description;       // narrow, at most 19 characters
  TXHLOCALE handle = 0;          // the library locale
  uint16_t kind = 0;             // kLdKindSingleByte, kLdKindWindows, kLdKindMultiByte
  uint16_t collation = 0;        // item 2 of the library's collation information
  uint16_t charSetFamily = 2;    // 2 Windows character set, 1 DOS character set
  uint16_t codePage = 0;
};

class CLocale {
 public:
  CLocale();
  ~CLocale();
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

  // Opens by name ("WINDOWS" in any case is the system locale): 0, the
  // library's error code, or 1 when no record could be made.
  int32_t Open(std::u16string_view name);
  // Binding to the language-driver object (its handle) of the database
  // engine: the engine layer is not there yet, so both answer kTxNotLoaded
  // and leave the locale.
  int32_t OpenDriverHandle(uint32_t engineDriver);
  int32_t InitFromDriver(uint32_t engineDriver);
  void Close();
  void ResetToWindowsDefaults();

  // Conversions (0 on success, 1 on failure or lost characters). Sizes in
  // bytes for narrow texts and characters for wide ones.
  int WideToNarrow(char* target, size_t targetSize, const char16_t* source, int32_t sourceLength, size_t* outCount);
  int NarrowToWide(char16_t* target, size_t targetSize, const char* source, int32_t sourceLength, size_t* outCount);
  std::string ToNarrow(std::u16string_view text, bool* lost = nullptr);
  std::u16string ToWide(std::string_view text);
  uint16_t CharToNarrow(char16_t c);
  char16_t CharToWide(uint16_t code);
  // Windows text (file names, window texts).
  int NarrowTextToWide(std::u16string& target, std::string_view source);
  int WideTextToNarrow(std::string& target, std::u16string_view source);
  // Text of the engine's character set (table data, field names).
  int EngineToWide(std::u16string& target, std::string_view source);
  int WideToEngine(std::string& target, std::u16string_view source);
  // OEM() and ANSI().
  int ToOemRepertoire(std::u16string& target, std::u16string_view source);
  int ToAnsiRepertoire(std::u16string& target, std::u16string_view source);
  // Translation hooks: copies.
  int TranslateText(std::u16string& target, std::u16string_view source) { return Copy(target, source); }
  int TranslateText2(std::u16string& target, std::u16string_view source) { return Copy(target, source); }
  char16_t TranslateChar(char16_t c) const { return c; }

  // The language's string comparison: negative, zero or positive.
  int CompareText(const char16_t* left, int32_t leftLength, const char16_t* right, int32_t rightLength, bool exact);

  bool HasDriver() const { return hasRecord_; }
  const LanguageDriverRecord& Record() const { return record_; }
  TXHLOCALE Handle() const { return hasRecord_ ? record_.handle : 0; }
  uint16_t Kind() const { return hasRecord_ ? record_.kind : 0; }
  const std::u16string& Name() const { return name_; }
  const std::u16string& Description() const { return description_; }
  const std::string& CharSetName() const { return charSetName_; }
  bool IsSystemLocale() const { return systemLocale_; }
  bool PlainAsciiDriver() const { return plainAscii_; }
  bool AsciiCharacterRules() const { return asciiRules_; }
  bool DriverCharacterRules() const { return driverRules_; }
  bool ForeignCodePage() const { return foreignCodePage_; }
  bool NonStandardDriver() const { return nonStandard_; }
  uint32_t SystemCodePage() const { return systemCodePage_; }

 private:
  static int Copy(std::u16string& target, std::u16string_view source) {
    target.assign(source);
    return 0;
  }
  void SetDriverFlags();
  TXHCONV ConversionHandle(bool toWide);

  bool hasRecord_ = false;
  bool engineAttached_ = false;
  bool ownsDriver_ = false;
  bool closesLibraryLocale_ = true;
  bool plainAscii_ = false;
  bool systemLocale_ = false;
  bool asciiRules_ = false;
  bool driverRules_ = false;
  bool foreignCodePage_ = false;
  std::string charSetName_;
  uint32_t systemCodePage_ = 0;
  TXHCONV toWide_ = 0;
  TXHCONV fromWide_ = 0;
  bool mayOpenToWide_ = true;
  bool mayOpenFromWide_ = true;
  std::u16string name_;
  std::u16string description_;
  bool nonStandard_ = true;
  LanguageDriverRecord record_;
};

// The locale of the process (never null after start-up).
extern CLocale* CurrentLocale;

// Makes and opens a locale: 0 and the object, or the error code and null.
int32_t CreateLocale(CLocale** out, std::u16string_view name);

// The narrow character-set names of the system ("WIN1252", "DOS437").
const std::string& WindowsCharSetName();
const std::string& OemCharSetName();
void InitCharacterSetNames();  // from the host's code pages
// The same names from the registry's Nls\Codepage key (OEMCP and ACP), each
// value that is missing or not a code page leaving the host's.
void ReadCodePageDriverNames();

// What the language-driver start-up has to report, for the start-up to show:
// a warning lets it go on (a driver named by the settings failed, the default
// one serves instead); a fatal text means the system cannot start.
struct LocaleStartupResult {
  std::u16string warning;
  std::u16string fatal;
  int32_t error = 0;  // the library's error behind a fatal text
};
// Start-up: the library and the "WINDOWS" locale; a failure is fatal.
LocaleStartupResult InitLanguageDriverAndLocale();
// At engine start: the driver named by LDRIVER of [CommandSettings] in the
// settings file, else the default driver, becomes current; failing that, the
// result says why.
LocaleStartupResult ApplyLanguageDriverSetting(std::u16string_view defaultDriver, std::u16string_view settingsFile);
// The driver the system opens when the settings name none.
constexpr char16_t kDefaultLanguageDriver[] = u"TZWINUS0";
// Reads a key of the settings file; the settings store registers its reader.
// Until then no key is set.
using ProfileStringReader = std::u16string (*)(std::u16string_view section, std::u16string_view key,
                                               std::u16string_view file);
void SetProfileStringReader(ProfileStringReader reader);
// At shutdown: back to Windows rules, the library closed, no current locale.
void ShutdownLanguageDriverAndLocale();
// Makes `locale` current (it becomes owned) and destroys the previous one.
void ReplaceCurrentLocale(CLocale* locale);
// The interpreter's start-up: the code-page flags, the input-method object,
// the "WINDOWS" locale, then the driver of the settings (VORN.INI) or the
// default driver. Stops at the first fatal failure.
LocaleStartupResult InitLocaleServices();

}  // namespace vorn
