#include "data/engine/engine_text.h"

#include <strings.h>

#include <cctype>

#include "host/os/codepage.h"

namespace vorn::data {

namespace {

std::string ToNarrow(unsigned codePage, std::u16string_view wide) {
  if (wide.empty()) return {};
  const int n = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(codePage, 0, wide.data(), n, out.data(), size, nullptr, nullptr);
  return out;
}

std::u16string ToWideText(unsigned codePage, std::string_view narrow) {
  if (narrow.empty()) return {};
  const int n = static_cast<int>(narrow.size());
  const int size = MultiByteToWideChar(codePage, 0, narrow.data(), n, nullptr, 0);
  std::u16string out(static_cast<size_t>(size > 0 ? size : 0), u'\0');
  if (size > 0) MultiByteToWideChar(codePage, 0, narrow.data(), n, out.data(), size);
  return out;
}

// The driver type of a database; true when it is a local one (or unreadable).
bool IsLocal(DatabaseHandle db, Result& readResult) {
  readResult = 0;
  if (!db) return true;
  vxe::PropValue type;
  readResult = vxe::GetDatabaseProp(db, vxe::kDatabaseDriverType, type);
  if (readResult) return true;
  const std::string* text = std::get_if<std::string>(&type);
  return !text || EqualsNoCase(*text, "STANDARD");
}

// How text travels for a database: OEM for local ones (and without a
// database), else through the database's own driver, opened into `locale`.
enum class TextRoad { Oem, Driver, Failed };
TextRoad RoadFor(DatabaseHandle db, EngineLocale& locale, Result& typeRead) {
  if (IsLocal(db, typeRead)) return TextRoad::Oem;
  std::string driver;
  if (vxe::DatabaseLanguageDriver(db, driver) || locale.Open(driver)) return TextRoad::Failed;
  return TextRoad::Driver;
}

// Converts through the database's driver: 9987 when the driver cannot be
// opened or lacks a character.
Result ConvertForDatabase(DatabaseHandle db, std::u16string_view source, std::string& out) {
  Result typeRead = 0;
  EngineLocale locale;
  switch (RoadFor(db, locale, typeRead)) {
    case TextRoad::Oem: out = WideToOem(source); return typeRead;
    case TextRoad::Driver: return locale.ToEngine(source, out) ? kCharNotRepresentable : 0;
    default: return kCharNotRepresentable;
  }
}

std::u16string_view CutName(std::u16string_view name) {
  return name.size() > kEngineNameMax ? name.substr(0, kEngineNameMax) : name;
}

}  // namespace

Result EngineLocale::Open(std::string_view driverName) {
  Close();
  vxe::LanguageDriverDesc desc;
  const Result r = vxe::OpenLanguageDriver(std::string(driverName), handle_, desc);
  if (r == 0) {
    desc_ = std::move(desc);
    singleByte_ = !IsDoubleByteCodePage(desc_.codePage);
  } else {
    handle_ = 0;
  }
  return r;
}

void EngineLocale::Close() {
  if (handle_) vxe::CloseLanguageDriver(handle_);
  handle_ = 0;
  singleByte_ = false;
  desc_ = vxe::LanguageDriverDesc{};
}

namespace {

// Printable ASCII stands for itself in every single-byte set the drivers
// use (their differences lie in the control codes and above 0x7F), so the
// common plain texts of records skip the code-page conversion.
// Copies `from` into `to` when it is all printable ASCII; false, with `to`
// unspecified, when it is not.
template <class From, class To>
bool CopyPrintableAscii(std::basic_string_view<From> from, std::basic_string<To>& to) {
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) {
    const From c = from[i];
    if (c < 0x20 || c > 0x7E) return false;
    to[i] = static_cast<To>(c);
  }
  return true;
}

}  // namespace

Result EngineLocale::ToWide(std::string_view narrow, std::u16string& wide) const {
  if (!handle_) {
    wide = OemToWide(narrow);
    return 0;
  }
  if (singleByte_ && CopyPrintableAscii(narrow, wide)) return 0;
  return vxe::NativeToWide(handle_, std::string(narrow), wide) ? kCharNotRepresentable : 0;
}

Result EngineLocale::ToEngine(std::u16string_view wide, std::string& narrow) const {
  if (!handle_) {
    narrow = WideToOem(wide);
    return 0;
  }
  if (singleByte_ && CopyPrintableAscii(wide, narrow)) return 0;
  return vxe::WideToNative(handle_, std::u16string(wide), narrow) ? kCharNotRepresentable : 0;
}

bool EngineLocale::AsciiToEngine(std::u16string_view wide, uint8_t* out) const {
  if (!handle_ || !singleByte_) return false;
  for (size_t i = 0; i < wide.size(); ++i) {
    const char16_t c = wide[i];
    if (c < 0x20 || c > 0x7E) return false;
    out[i] = static_cast<uint8_t>(c);
  }
  return true;
}

std::string WideToOem(std::u16string_view wide) { return ToNarrow(CP_OEMCP, wide); }
std::u16string OemToWide(std::string_view narrow) { return ToWideText(CP_OEMCP, narrow); }
std::string WideToCurrent(std::u16string_view wide) { return ToNarrow(CP_ACP, wide); }
std::u16string CurrentToWide(std::string_view narrow) { return ToWideText(CP_ACP, narrow); }

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::u16string UpperWide(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

std::u16string FileNamePart(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/\\:");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string WithoutExtension(std::u16string_view leaf) {
  const size_t dot = leaf.find_last_of(u'.');
  return std::u16string(dot == std::u16string_view::npos ? leaf : leaf.substr(0, dot));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) { return UpperWide(a) == UpperWide(b); }

Result EngineCheckNameChars(DatabaseHandle db, std::u16string_view name, std::string& out) {
  return ConvertForDatabase(db, CutName(name), out);
}

Result WideToEngineForDatabase(DatabaseHandle db, std::u16string_view source, std::string& out) {
  return ConvertForDatabase(db, source, out);
}

Result EngineToWideForDatabase(DatabaseHandle db, std::string_view source, std::u16string& out) {
  Result typeRead = 0;
  EngineLocale locale;
  switch (RoadFor(db, locale, typeRead)) {
    case TextRoad::Oem: out = OemToWide(source); return typeRead;
    case TextRoad::Driver: return locale.ToWide(source, out) ? kCharNotRepresentable : 0;
    default: return kCharNotRepresentable;
  }
}

Result EngineOpenDatabase(std::u16string_view name, const vxe::OpenParams& params, DatabaseHandle& db) {
  return vxe::OpenDatabase(WideToCurrent(CutName(name)), params, db);
}

Result EngineOpenTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType, bool readOnly,
                       bool exclusive, CursorHandle& cursor) {
  vxe::OpenTableArgs args;
  if (const Result r = EngineCheckNameChars(db, name, args.name)) return r;
  args.driverType = WideToCurrent(driverType);
  args.readOnly = readOnly;
  args.exclusive = exclusive;
  return vxe::OpenTable(db, args, cursor);
}

Result EngineSetDirectory(DatabaseHandle db, const std::u16string* folder) {
  if (!folder) return vxe::SetDirectory(db, nullptr);
  std::string narrow;
  Result typeRead = 0;
  if (IsLocal(db, typeRead)) {
    if (const Result r = EngineCheckNameChars(db, *folder, narrow)) return r;
  } else {
    narrow = WideToCurrent(*folder);
  }
  return vxe::SetDirectory(db, &narrow);
}

Result EngineGetDirectory(DatabaseHandle db, std::u16string& folder) {
  std::string narrow;
  if (const Result r = vxe::GetDirectory(db, narrow)) return r;
  return EngineToWideForDatabase(db, narrow, folder);
}

Result EngineDeleteTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(db, name, narrow)) return r;
  return vxe::DeleteTable(db, narrow, WideToCurrent(driverType));
}

Result EngineCopyTable(DatabaseHandle db, std::u16string_view source, std::u16string_view driverType,
                       std::u16string_view target, bool overwrite) {
  std::string from, to;
  if (const Result r = EngineCheckNameChars(db, source, from)) return r;
  if (const Result r = EngineCheckNameChars(db, target, to)) return r;
  return vxe::CopyTable(db, from, WideToCurrent(driverType), to, overwrite);
}

Result EngineRenameTable(DatabaseHandle db, std::u16string_view name, std::u16string_view driverType,
                         std::u16string_view newName) {
  std::string from, to;
  if (const Result r = EngineCheckNameChars(db, name, from)) return r;
  if (const Result r = EngineCheckNameChars(db, newName, to)) return r;
  return vxe::RenameTable(db, from, WideToCurrent(driverType), to);
}

Result EngineListFamily(DatabaseHandle db, std::u16string_view name, vxe::ListHandle& list) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(db, name, narrow)) return r;
  return vxe::OpenFamilyList(db, narrow, list);
}

Result EngineCursorNames(CursorHandle cursor, std::u16string& database, std::u16string& driverType) {
  std::string db, type;
  const Result r = vxe::CursorNames(cursor, db, type);
  database = r ? std::u16string() : CurrentToWide(db);
  driverType = r ? std::u16string() : CurrentToWide(type);
  return r;
}

Result EngineDatabaseDescription(std::u16string_view name, vxe::DatabaseDescRecord& desc) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(0, name, narrow)) return r;
  return vxe::DatabaseDesc(narrow, desc);
}

Result EngineDatabaseHandleOf(std::u16string_view name, DatabaseHandle& db) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(0, name, narrow)) return r;
  return vxe::DatabaseHandleOf(narrow, db);
}

Result EngineValidateName(std::u16string_view name, std::u16string_view driverType, int kind,
                          std::u16string& legal) {
  std::string out;
  const Result r = vxe::ValidateName(WideToCurrent(name), WideToCurrent(driverType), kind, out);
  legal = CurrentToWide(out);
  return r;
}

Result EngineAddPasswordText(std::u16string_view password) { return vxe::AddPassword(WideToCurrent(password)); }

Result EngineGetTableSecurity(DatabaseHandle db, std::u16string_view table, vxe::TableRights& rights) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(db, table, narrow)) return r;
  return vxe::GetTableRights(db, narrow, rights);
}

Result EngineSetTableSecurity(DatabaseHandle db, std::u16string_view table, const vxe::TableRights& rights) {
  std::string narrow;
  if (const Result r = EngineCheckNameChars(db, table, narrow)) return r;
  return vxe::SetTableRights(db, narrow, rights);
}

Result EngineGetErrorEntry(int i, Result& code, int32_t& nativeCode, std::u16string& text) {
  vxe::ErrorInfo entry;
  const Result r = vxe::ErrorEntry(i, entry);
  code = entry.code;
  nativeCode = entry.nativeCode;
  text = CurrentToWide(entry.message.substr(0, 127));
  return r ? r : entry.code;
}

Result EngineGetErrorMessage(Result code, std::u16string& text) {
  text = CurrentToWide(vxe::ErrorMessage(code).substr(0, 127));
  return 0;
}

Result EngineGetErrorContext(int kind, std::u16string& text) {
  std::string narrow;
  const Result r = vxe::ErrorContext(kind, narrow);
  text = r ? std::u16string() : CurrentToWide(narrow.substr(0, 127));
  return r;
}

}  // namespace vorn::data
