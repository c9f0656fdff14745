/*
 * Answers what one table type of one database can hold, and moves single values between the
 * interpreter's cells and the engine's field buffers. Attach fixes the type name and database
 * kind; the level list and the field-type list are then read from the engine on first use and
 * kept, with TAZRA field types filtered by the current level. Accessors by index go through
 * TypeAt, so an index past the end answers zero, false or an empty text, while lookups by code,
 * name or logical type raise 26 when nothing matches.
 */
#include "data/engine/vxe_data_driver.h"

#include <algorithm>
#include <cstring>

#include "data/engine/engine_config.h"
#include "data/engine/error_mapping.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/data_layer.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"

namespace vorn::data {

namespace {

[[noreturn]] void UnknownFieldType() {
  ThrowRuntimeError(26);
}

// The default-value words of date, time and timestamp fields.
constexpr char16_t kToday[] = u"TODAY";
constexpr char16_t kNow[] = u"NOW";

// Judges the form by counting, not by parsing: 12/31/99 has 6 digits and 2 separators and passes,
// 1/2/99 has 4 digits and does not. The ranges of the parts are not looked at.
bool IsDateText(std::u16string_view text) {
  int digits = 0, separators = 0;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') ++digits;
    else if (c == u'/' || c == u'-' || c == u'.') ++separators;
    else if (c != u' ') return false;
  }
  return (digits == 6 || digits == 8) && separators == 2;
}

bool IsTimeText(std::u16string_view text) {
  int digits = 0, colons = 0;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') ++digits;
    else if (c == u':') ++colons;
    else if (c != u' ' && c != u'.') return false;
  }
  return digits >= 4 && colons >= 1;
}

// True for an empty text too, so CheckValueText lets a time be left blank or as an unfilled
// pattern of blanks and colons.
bool OnlyTimeFiller(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ' && c != u':' && c != u'/' && c != u'.') return false;
  return true;
}

}  // namespace

CVXEDataDriver::~CVXEDataDriver() = default;

ISupports* CVXEDataDriver::QueryInterface(int id) {
  switch (id) {
    case kIidDataDriver:
    case kIidTableVersion:
    case kIidTableVersionList: return static_cast<CSupports*>(this);
    default: return nullptr;
  }
}

void CVXEDataDriver::SetDatabase(CDatabase* database) {
  database_ = database;
  databaseKind_ = database ? database->kind : 0;
}

void CVXEDataDriver::Attach(std::u16string_view driverType, CDatabase* database, int mode) {
  mode_ = mode;
  // SetDatabase comes first because the next line tests the databaseKind_ it sets; without a
  // database the kind is 0 and sqlServer_ becomes false.
  SetDatabase(database);
  sqlServer_ = databaseKind_ == 5 || databaseKind_ == 6 || databaseKind_ == 9;
  typeName_ = std::u16string(driverType);
  // A driver the engine cannot describe raises nothing here: lastResult_ keeps the code and
  // typeName_ keeps the name as given. On success the engine's own spelling replaces it, and the
  // later list calls use that.
  lastResult_ = vxe::DriverDesc(WideToCurrent(driverType), desc_);
  if (lastResult_ == 0) typeName_ = CurrentToWide(desc_.name);
  isTazra_ = EqualsNoCase(driverType, u"TAZRA");
}

// Fills tableTypes_ once. The failure paths throw before the member is set, so the next call tries
// again; once this returns, there is at least one entry and currentType_ points at one.
void CVXEDataDriver::LoadTableTypes() {
  if (tableTypes_) return;
  defaultLevel_ = TableCreateLevel(typeName_);
  if (currentLevel_ == 0) currentLevel_ = defaultLevel_;
  vxe::ListHandle list = 0;
  lastResult_ = vxe::OpenTableTypeList(WideToCurrent(typeName_), list);
  EngineCheck(lastResult_, true);
  std::vector<vxe::TableTypeListEntry> types;
  vxe::TableTypeListEntry entry;
  while (vxe::ListRead(list, entry) == 0) types.push_back(entry);
  vxe::ListClose(list);
  if (types.empty()) {
    ThrowRuntimeError(395);
  }
  tableTypes_ = std::move(types);
  currentType_ = 0;
  bool found = false;
  for (size_t i = 0; i < tableTypes_->size() && !found; ++i)
    if ((*tableTypes_)[i].level == currentLevel_) {
      currentType_ = i;
      found = true;
    }
  if (!found) {
    // No entry has the wanted level, so the type allowing the most fields is taken, the first one
    // on a tie: with limits of 128, 255, 1024 and 1024, index 2 wins. currentLevel_ then follows
    // the entry so that the two agree.
    for (size_t i = 1; i < tableTypes_->size(); ++i)
      if ((*tableTypes_)[i].maxFields > (*tableTypes_)[currentType_].maxFields) currentType_ = i;
    currentLevel_ = (*tableTypes_)[currentType_].level;
  }
}

const vxe::TableTypeListEntry& CVXEDataDriver::CurrentTableType() {
  LoadTableTypes();
  return (*tableTypes_)[currentType_];
}

// Unlike the table types, a field-type list that fails to open raises nothing here: an empty list
// is kept, lastResult_ holds the code, and the lookups then raise 26.
void CVXEDataDriver::LoadFieldTypes() {
  if (fieldTypes_) return;
  const int level = isTazra_ ? CurrentTableType().level : 0;
  std::vector<vxe::FieldTypeListEntry> types;
  vxe::ListHandle list = 0;
  lastResult_ = vxe::OpenFieldTypeList(WideToCurrent(typeName_), list);
  std::optional<vxe::FieldTypeListEntry> lockInfo;
  if (lastResult_ == 0) {
    vxe::FieldTypeListEntry entry;
    while (vxe::ListRead(list, entry) == 0) {
      if (isTazra_ && entry.level > level) continue;  // not a type of this table level
      if (entry.nativeType == vxe::kNativeLockInfo) lockInfo = entry;
      else types.push_back(entry);
    }
    vxe::ListClose(list);
  }
  // Held back during the loop and added last, so the other types have the same indexes whether or
  // not the driver lists this one.
  if (lockInfo) types.push_back(*lockInfo);
  fieldTypes_ = std::move(types);
}

const vxe::FieldTypeListEntry* CVXEDataDriver::TypeAt(size_t i) {
  LoadFieldTypes();
  return i < fieldTypes_->size() ? &(*fieldTypes_)[i] : nullptr;
}

size_t CVXEDataDriver::FieldTypeCount() {
  LoadFieldTypes();
  return fieldTypes_->size();
}

bool CVXEDataDriver::IsLevel7() { return isTazra_ && CurrentTableType().level == 7; }

bool CVXEDataDriver::SupportsValidityChecks() {
  return IsCategory3() || EqualsNoCase(typeName_, u"CANTRIX") || IsLevel7();
}

int CVXEDataDriver::NameLengthLimit() {
  if (isTazra_) return IsLevel7() ? 30 : 10;
  return EqualsNoCase(typeName_, u"CANTRIX") ? 25 : 30;
}

bool CVXEDataDriver::Has(Capability question) {
  const bool cantrix = EqualsNoCase(typeName_, u"CANTRIX");
  // question               Tazra tables        Cantrix tables
  switch (question) {
    case kDescendingIndexes:     return isTazra_ || cantrix;
    case kExpressionIndexes:     return isTazra_;
    case kUniqueIndexes:         return cantrix;
    case kDistinctIndexes:       return isTazra_;
    case kForConditions:         return isTazra_;
    case kPrimaryKeys:           return isTazra_ ? IsLevel7() : cantrix;
    case kIndexesNeedPrimaryKey: return cantrix;
    case kMixedCaseNames:        return !isTazra_;
    case kBlankNames:            return cantrix;
    case kLeadingLetter:         return isTazra_;
  }
  return false;
}

int CVXEDataDriver::MaxFieldCount() { return CurrentTableType().maxFields; }

int CVXEDataDriver::MaxFieldNameLength() { return std::min<int>(CurrentTableType().maxNameLength, 31); }

int CVXEDataDriver::FieldTypeIndexOfCode(uint16_t code) {
  LoadFieldTypes();
  for (size_t i = 0; i < fieldTypes_->size(); ++i) {
    const vxe::FieldTypeListEntry& t = (*fieldTypes_)[i];
    // One code space holds both kinds: up to 18 a code is compared with the logical type, above
    // that with the native type. So 1 finds the first entry of logical type 1, and 514 the first
    // of native type 514.
    if (code <= 18 ? t.logicalType == code : t.nativeType == code) return static_cast<int>(i);
  }
  // Reached when the list has no such code: below level 7 these three are answered with the
  // numeric type instead of error 26, provided the list has that one.
  if (isTazra_ && CurrentTableType().level < 7 && (code == 523 || code == 525 || code == 526))
    return FieldTypeIndexOfCode(vxe::kNativeNumeric);
  UnknownFieldType();
}

// The answer feeds FieldTypeIndexOfCode, which is why the tazra column can mix codes up to 18 with
// native ones. The letter g is folded to G and gives 520 for TAZRA, 3 elsewhere.
uint16_t CVXEDataDriver::FieldTypeCodeOfLetter(char16_t letter, bool tazra) {
  // letter | Tazra native type | logical type elsewhere
  static const struct {
    char16_t letter;
    uint16_t tazra, other;
  } kLetters[] = {
      {u'N', 514, 7}, {u'F', 518, 7}, {u'L', 4, 4}, {u'D', 2, 2},
      {u'C', 1, 1},   {u'M', 3, 3},   {u'G', 520, 3}, {u'B', 521, 3},
  };
  if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - 32);
  for (const auto& l : kLetters)
    if (l.letter == letter) return tazra ? l.tazra : l.other;
  UnknownFieldType();
}

int CVXEDataDriver::FieldTypeIndexOfName(std::u16string_view name) {
  if (name.size() == 1) return FieldTypeIndexOfCode(FieldTypeCodeOfLetter(name[0], isTazra_));
  const std::string narrow = WideToCurrent(name);
  LoadFieldTypes();
  for (size_t i = 0; i < fieldTypes_->size(); ++i)
    if (EqualsNoCase((*fieldTypes_)[i].description, narrow)) return static_cast<int>(i);
  UnknownFieldType();
}

// Compares only the low byte of the entry's type, so an entry with 0x0103 matches 3. The first
// match wins where several native types share a logical one.
int CVXEDataDriver::FieldTypeIndexOfLogical(uint16_t logicalType) {
  LoadFieldTypes();
  for (size_t i = 0; i < fieldTypes_->size(); ++i)
    if (((*fieldTypes_)[i].logicalType & 0xFF) == logicalType) return static_cast<int>(i);
  UnknownFieldType();
}

uint16_t CVXEDataDriver::NativeTypeAt(size_t i) {
  const auto* t = TypeAt(i);
  return t ? t->nativeType : 0;
}

uint16_t CVXEDataDriver::LogicalTypeAt(size_t i) {
  const auto* t = TypeAt(i);
  return t ? t->logicalType : 0;
}

std::u16string CVXEDataDriver::FieldTypeName(size_t i, bool withLetter) {
  const auto* t = TypeAt(i);
  if (!t) return {};
  vxe::FieldDesc desc;
  desc.type = t->nativeType;
  desc.name = t->description;
  return EngineFieldTypeName(desc, withLetter);
}

bool CVXEDataDriver::IsFixedWidth(size_t i) {
  const auto* t = TypeAt(i);
  return t && t->maxUnits1 == t->minUnits1;
}

bool CVXEDataDriver::IsIndexable(size_t i) {
  const auto* t = TypeAt(i);
  return t && t->indexable;
}

// A reported maximum of 1 is handed to DefaultWidth, which gives 10 for native types 515, 520 and
// 521, 8 for 517, and 1 for others whose minimum is also 1.
int CVXEDataDriver::MaxWidth(size_t i) {
  const auto* t = TypeAt(i);
  if (!t) return 0;
  return t->maxUnits1 == 1 ? DefaultWidth(i) : t->maxUnits1;
}

int CVXEDataDriver::MaxDecimals(size_t i) {
  const auto* t = TypeAt(i);
  return t ? t->maxUnits2 : 0;
}

// The listed native types get set widths whatever the engine reports. Others take their one
// possible width when minimum and maximum agree, else 10: a range of 4 to 4 gives 4, 1 to 254
// gives 10.
int CVXEDataDriver::DefaultWidth(size_t i) {
  const auto* t = TypeAt(i);
  if (!t) return 0;
  switch (t->nativeType) {
    case 515: case 520: case 521: return 10;
    case 517: return 8;
    default: return t->minUnits1 == t->maxUnits1 ? t->maxUnits1 : 10;
  }
}

int CVXEDataDriver::MinWidth(size_t i) {
  const auto* t = TypeAt(i);
  if (!t) return 0;
  return IsFixedWidth(i) ? DefaultWidth(i) : std::max<int>(t->minUnits1, 1);
}

bool CVXEDataDriver::IsCreatable(size_t i) {
  const auto* t = TypeAt(i);
  return t && t->creatable != 0 && t->nativeType != vxe::kNativeLockInfo;
}

void CVXEDataDriver::ResetFieldTypeEnumeration() {
  LoadFieldTypes();
  enumeration_ = 0;
}

bool CVXEDataDriver::NextFieldType(std::u16string& name, uint16_t& code) {
  LoadFieldTypes();
  if (enumeration_ >= fieldTypes_->size()) return false;
  const vxe::FieldTypeListEntry& t = (*fieldTypes_)[enumeration_];
  name = FieldTypeName(enumeration_, true);
  code = t.creatable;
  ++enumeration_;
  return true;
}

// A value of another type than the field's is not refused: text becomes empty, numbers and
// logicals 0, dates blank. False comes only from the 16-bit cases; a type code without a case
// leaves the buffer untouched and answers true.
bool CVXEDataDriver::ValueToEngineBuffer(const VarType& value, uint16_t width, uint16_t t, uint8_t* buffer) {
  const bool isInt = value.type == kTypeInteger, isNum = value.type == kTypeNumber;
  const double number = isInt ? value.Int() : isNum ? value.Num() : 0.0;
  switch (t) {
    case 1: case 9: case 15: {
      std::string text;
      if (value.type == kTypeString) locale_.ToEngine(value.View(), text);
      // The cut counts bytes after the conversion, and the terminator goes behind them, so the
      // buffer needs width + 1 bytes. With width 5, an 8-byte text stores 5 bytes and a 0 in
      // buffer[5].
      const size_t n = std::min<size_t>(text.size(), width);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = 0;
      return true;
    }
    case 2: {
      const int32_t day = value.type == kTypeDate ? value.Int() : kBlankDate;
      const int32_t stored = day == kBlankDate ? 0x7FFFFFFF : vxe::DateOfJulianDay(day).days;
      std::memcpy(buffer, &stored, 4);
      return true;
    }
    case 4: {
      const int32_t b = value.type == kTypeLogical ? (value.Int() ? 1 : 0) : 0;
      std::memcpy(buffer, &b, 4);
      return true;
    }
    case 5: case 12: {
      int16_t n = 0;
      if (isInt) {
        // One range serves both signed and unsigned 16-bit fields. 40000 passes and is stored as
        // the bits 0x9C40, which code 12 reads back through uint16_t as 40000.
        if (value.Int() < -32767 || value.Int() > 65534) return false;
        n = static_cast<int16_t>(value.Int());
      } else if (isNum) {
        if (number < -32767 || number >= 65535) return false;
        n = static_cast<int16_t>(static_cast<int32_t>(number));
      }
      std::memcpy(buffer, &n, 2);
      return true;
    }
    case 6: case 13: {
      const int32_t n = isInt || isNum ? static_cast<int32_t>(number) : 0;
      std::memcpy(buffer, &n, 4);
      return true;
    }
    case 7: {
      std::memcpy(buffer, &number, 8);
      return true;
    }
    default: return true;
  }
}

void CVXEDataDriver::EngineBufferToValue(const uint8_t* buffer, CVar& value, uint16_t t, int blank) {
  auto read = [buffer](auto sample) {
    decltype(sample) v{};
    std::memcpy(&v, buffer, sizeof v);
    return v;
  };
  switch (t) {
    case 1: case 9: case 15: case 25: {
      const char* text = reinterpret_cast<const char*>(buffer);
      std::u16string wide;
      locale_.ToWide(std::string_view(text, strnlen(text, 0xFFFF)), wide);
      value.SetString(wide);
      break;
    }
    case 8: {
      vxe::Bcd bcd;
      std::memcpy(&bcd, buffer, sizeof bcd);
      double d = 0;
      vxe::BcdToDouble(bcd, d);
      value.SetDouble(d);
      break;
    }
    case 7: case 21: case 22: value.SetDouble(read(double{})); break;
    case 12: value.SetInt(read(uint16_t{})); break;
    case 5: value.SetInt(read(int16_t{})); break;
    case 6: case 13: value.SetInt(read(int32_t{})); break;
    case 2: case 24:
      if (blank == 2 || blank == 3) value.SetDate(kBlankDate - 1);
      else value.SetDate(vxe::JulianDayOf(vxe::EngineDate{read(int32_t{})}));
      break;
    case 4: case 23: value.SetLogical(read(int32_t{}) != 0); break;
    case 11:
      if (blank == 3) {
        value.SetDateTime(kBlankDate, -2);
      } else {
        vxe::EngineDate date;
        uint32_t time = 0;
        vxe::TimeStampDecode(vxe::EngineTimeStamp{read(double{})}, date, time);
        value.SetDateTime(vxe::JulianDayOf(date), static_cast<int32_t>(time));
      }
      break;
    case 10: value.SetTime(blank == 3 ? -2 : read(int32_t{})); break;
    default: break;
  }
}

// Tests only the form of the text. The words are compared in upper case: NOW passes for date, time
// and timestamp, TODAY for a date alone. When sqlServer_ is set, each text is refused with message
// 63. Type codes without a case accept any text, and message is written only on failure.
bool CVXEDataDriver::CheckValueText(std::u16string_view text, uint16_t t, std::u16string& message) {
  if (sqlServer_) {
    message = ErrorMessageText(63, u"");
    return false;
  }
  const std::u16string upper = UpperWide(text);
  switch (t) {
    case 2:
      if (upper == kToday || upper == kNow) return true;
      if (IsDateText(text)) return true;
      message = ErrorMessageText(300, u"");
      return false;
    case 10:
      if (upper == kNow) return true;
      if (IsTimeText(text) || OnlyTimeFiller(text)) return true;
      message = ErrorMessageText(300, u"");
      return false;
    case 11: {
      if (upper == kNow) return true;
      const size_t blank = text.find(u' ');
      if ((blank == 8 || blank == 10) && IsDateText(text.substr(0, blank)) && IsTimeText(text.substr(blank + 1)))
        return true;
      message = ErrorMessageText(300, u"");
      return false;
    }
    default: return true;
  }
}

std::u16string CVXEDataDriver::LevelText() {
  const std::string digits = std::to_string(CurrentTableType().level);
  return std::u16string(digits.begin(), digits.end());
}

// A request is ignored without an error when the level is already current, is not in the list, or
// lies below the default while lower levels are not allowed. With a default of 7, asking for 5
// changes nothing until SetAllowsLowerLevel(true). Text that is not a number counts as 0.
void CVXEDataDriver::SetLevelText(std::u16string_view text) {
  LoadTableTypes();
  const int level = std::atoi(WideToCurrent(text).c_str());
  if (level == currentLevel_ || (level < defaultLevel_ && !allowLower_)) return;
  for (size_t i = 0; i < tableTypes_->size(); ++i)
    if ((*tableTypes_)[i].level == level) {
      currentType_ = i;
      currentLevel_ = level;
      // The kept field types were filtered for the former level; dropping them makes the next use
      // read them again. Type indexes obtained earlier may then name other types.
      fieldTypes_.reset();
      return;
    }
}

std::vector<std::u16string> CVXEDataDriver::ListLevels() {
  LoadTableTypes();
  std::vector<std::u16string> levels;
  for (const auto& t : *tableTypes_) {
    const std::string digits = std::to_string(t.level);
    levels.emplace_back(digits.begin(), digits.end());
  }
  return levels;
}

void CVXEDataDriver::OpenLanguageDriver(std::u16string_view name, bool isDescription) {
  std::u16string driver(name);
  if (driver.empty()) {
    std::string fromDatabase;
    if (database_ && database_->handle && vxe::DatabaseLanguageDriver(database_->handle, fromDatabase) == 0)
      driver = CurrentToWide(fromDatabase);
  } else if (isDescription) {
    std::u16string found;
    if (CVXE* engine = VxeEngine()) engine->LanguageDriverNameOf(name, found);
    driver = found;
  }
  // Also reached when the database gives no answer or the description was not found, so an unknown
  // description leads to the type's default driver, not straight to an error.
  if (driver.empty()) driver = DriverLanguageDriver(typeName_);
  lastResult_ = locale_.Open(WideToCurrent(driver));
  EngineCheck(lastResult_, true);
}

}  // namespace vorn::data
