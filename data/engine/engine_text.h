// Text between the system (UTF-16) and the database engine (narrow sets):
// OEM text for local ("STANDARD") databases and for calls without a
// database, a database's own language driver otherwise. Every engine call
// that carries a name goes through one of the wrappers here, which converts
// it, refuses a name the target set cannot hold (result 9987) and then makes
// the call. Wrappers never raise; callers check results with EngineCheck.
// Used by the engine object, databases, data drivers and cursors.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "vxe/vxe.h"

namespace vorn::data {

using vxe::CursorHandle;
using vxe::DatabaseHandle;
using vxe::Result;

constexpr Result kCharNotRepresentable = vxe::kNotRepresentable;  // 9987
constexpr size_t kEngineNameMax = 259;                            // characters of a converted name

// A language-driver locale: the narrow set of one driver. Without a driver
// it converts through the OEM code page.
class EngineLocale {
 public:
  EngineLocale() = default;
  EngineLocale(const EngineLocale&) = delete;
  EngineLocale& operator=(const EngineLocale&) = delete;
  ~EngineLocale() { Close(); }
  // Opens the named driver (closing the one held); the engine's result.
  Result Open(std::string_view driverName);
  void Close();
  bool IsOpen() const { return handle_ != 0; }
  const std::string& Name() const { return desc_.name; }
  uint16_t CodePage() const { return desc_.codePage; }
  // The driver's language byte stands for its identity.
  uint16_t DriverId() const { return desc_.dbfLanguageByte; }
  Result ToWide(std::string_view narrow, std::u16string& wide) const;
  Result ToEngine(std::u16string_view wide, std::string& narrow) const;
  // The short way of ToEngine for a text of printable ASCII characters in a
  // single-byte driver: each character's byte into `out` (room for the
  // whole text); false, with `out` unspecified, for any other text.
  bool AsciiToEngine(std::u16string_view wide, uint8_t* out) const;

 private:
  vxe::LanguageDriverHandle handle_ = 0;
  vxe::LanguageDriverDesc desc_;
  bool singleByte_ = false;  // the driver's set has one byte a character
};

// OEM conversions: characters the OEM set lacks become "?".
std::string WideToOem(std::u16string_view wide);
std::u16string OemToWide(std::string_view narrow);
// The application's current set (the ANSI code page).
std::string WideToCurrent(std::u16string_view wide);
std::u16string CurrentToWide(std::string_view narrow);
std::string Upper(std::string text);
std::u16string UpperWide(std::u16string_view text);
// The file-name part of a path (after the last "/", "\\" or ":"), and a
// leaf without its extension.
std::u16string FileNamePart(std::u16string_view path);
std::u16string WithoutExtension(std::u16string_view leaf);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// Converts `name` (cut to 259 characters) for the database: OEM when there is
// no database or its driver type reads "STANDARD" or cannot be read, else
// through the database's language driver (9987 when that fails). Answers 0,
// 9987 or the result of reading the driver type.
Result EngineCheckNameChars(DatabaseHandle db, std::u16string_view name, std::string& out);
Result WideToEngineForDatabase(DatabaseHandle db, std::u16string_view source, std::string& out);
Result EngineToWideForDatabase(DatabaseHandle db, std::string_view source, std::u16string& out);

// The wrappers.
Result EngineOpenDatabase(std::u16string_view name, const vxe::OpenParams& params, DatabaseHandle& db);
Result EngineOpenTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType, bool readOnly,
                       bool exclusive, CursorHandle& cursor);
// A null folder restores the engine's default folder.
Result EngineSetDirectory(DatabaseHandle db, const std::u16string* folder);
Result EngineGetDirectory(DatabaseHandle db, std::u16string& folder);
Result EngineDeleteTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType);
Result EngineCopyTable(DatabaseHandle db, std::u16string_view source, std::u16string_view driverType,
                       std::u16string_view target, bool overwrite);
Result EngineRenameTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType,
                         std::u16string_view newName);
Result EngineListFamily(DatabaseHandle db, std::u16string_view name, vxe::ListHandle& list);
Result EngineCursorNames(CursorHandle cursor, std::u16string& database, std::u16string& driverType);
Result EngineDatabaseDescription(std::u16string_view name, vxe::DatabaseDescRecord& desc);
Result EngineDatabaseHandleOf(std::u16string_view name, DatabaseHandle& db);
Result EngineValidateName(std::u16string_view name, std::u16string_view driverType, int kind,
                          std::u16string& legal);
Result EngineAddPasswordText(std::u16string_view password);
Result EngineGetTableSecurity(DatabaseHandle db, std::u16string_view table, vxe::TableRights& rights);
Result EngineSetTableSecurity(DatabaseHandle db, std::u16string_view table, const vxe::TableRights& rights);

// The last failure's error chain, texts through the current set.
Result EngineGetErrorEntry(int i, Result& code, int32_t& nativeCode, std::u16string& text);
Result EngineGetErrorMessage(Result code, std::u16string& text);
Result EngineGetErrorContext(int kind, std::u16string& text);

}  // namespace vorn::data
