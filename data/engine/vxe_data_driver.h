// CVXEDataDriver: the table-level facts of one table type of one database
// over the engine: its table levels, field types and index types (three
// engine lists, loaded on first use), name lengths and features, the buffer
// form of a value for a logical type and back, the checks of default and
// limit texts, and the driver's language driver. Reached by cursors, table
// definitions and the table structure model through IDataDriver (114).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"

namespace vorn {
struct VarType;
struct CVar;
}

namespace vorn::data {

class CVXEDataDriver final : public CSupports {
 public:
  ISupports* QueryInterface(int id) override;

  // Slot 0: must come first. The mode is kept, not used.
  void Attach(std::u16string_view driverType, CDatabase* database, int mode);
  const std::u16string& DriverTypeName() const { return typeName_; }
  void SetDatabase(CDatabase* database);

  bool IsTazra() const { return isTazra_; }
  bool IsLevel7();
  bool IsCategory3() const { return desc_.category == 3; }
  bool SupportsValidityChecks();
  bool SupportsExpressionIndexes() { return true; }
  int NameLengthLimit();
  int MaxFieldCount();
  int MaxFieldNameLength();
  // What a table designer asks of the type before it lets a cell be edited
  // (IDataDriver's questions by their numbers).
  enum Capability : int {
    kDescendingIndexes = 12,
    kExpressionIndexes = 13,   // key expressions, FOR conditions, a primary index object
    kUniqueIndexes = 15,       // unique field-list indexes
    kDistinctIndexes = 16,
    kForConditions = 17,
    kPrimaryKeys = 18,
    kIndexesNeedPrimaryKey = 22,
    kMixedCaseNames = 38,
    kBlankNames = 39,
    kLeadingLetter = 40,
  };
  bool Has(Capability question);

  // Field types by index in the driver's list (the lock-information type last).
  size_t FieldTypeCount();
  int FieldTypeIndexOfCode(uint16_t code);   // raises 26 when none
  int FieldTypeIndexOfName(std::u16string_view name);  // raises 26 when none
  // The type code a one-letter type name stands for; raises 26 for other letters.
  static uint16_t FieldTypeCodeOfLetter(char16_t letter, bool tazra);
  int FieldTypeIndexOfLogical(uint16_t logicalType);   // raises 26 when none
  uint16_t NativeTypeAt(size_t i);
  uint16_t LogicalTypeAt(size_t i);
  std::u16string FieldTypeName(size_t i, bool withLetter);
  bool IsFixedWidth(size_t i);
  bool IsIndexable(size_t i);
  int MaxWidth(size_t i);
  int MaxDecimals(size_t i);
  int DefaultWidth(size_t i);
  int MinWidth(size_t i);
  // A type a new field may take (the lock-information type may not).
  bool IsCreatable(size_t i);
  void ResetFieldTypeEnumeration();
  bool NextFieldType(std::u16string& name, uint16_t& code);

  // A value for a logical type into an engine field buffer; false on overflow.
  bool ValueToEngineBuffer(const VarType& value, uint16_t width, uint16_t logicalType, uint8_t* buffer);
  // An engine field buffer of a logical type into a value cell; `blank` 2 or
  // 3 marks a blank date (3 also a blank time). Other types leave the cell.
  void EngineBufferToValue(const uint8_t* buffer, CVar& value, uint16_t logicalType, int blank);
  // A default, minimum or maximum text for a logical type; false with a message.
  bool CheckValueText(std::u16string_view text, uint16_t logicalType, std::u16string& message);

  // ITableVersion and ITableVersionList.
  std::u16string LevelText();
  void SetLevelText(std::u16string_view text);
  bool AllowsLowerLevel() const { return allowLower_; }
  void SetAllowsLowerLevel(bool allow) { allowLower_ = allow; }
  std::vector<std::u16string> ListLevels();

  // The driver's language driver: empty takes the database's, a description
  // (with the flag) is looked up by name. Engine failures are raised.
  void OpenLanguageDriver(std::u16string_view name, bool isDescription);
  EngineLocale& Locale() { return locale_; }
  Result LastResult() const { return lastResult_; }

 private:
  ~CVXEDataDriver() override;
  void LoadTableTypes();
  void LoadFieldTypes();
  const vxe::TableTypeListEntry& CurrentTableType();
  const vxe::FieldTypeListEntry* TypeAt(size_t i);

  vxe::DriverDescRecord desc_;
  std::u16string typeName_;
  bool isTazra_ = false;
  bool sqlServer_ = false;
  CDatabase* database_ = nullptr;  // not counted: the database outlives its drivers
  int databaseKind_ = 0;
  int mode_ = 0;
  std::optional<std::vector<vxe::TableTypeListEntry>> tableTypes_;
  size_t currentType_ = 0;
  std::optional<std::vector<vxe::FieldTypeListEntry>> fieldTypes_;
  size_t enumeration_ = 0;
  int currentLevel_ = 0;
  int defaultLevel_ = 0;
  bool allowLower_ = false;
  Result lastResult_ = 0;
  EngineLocale locale_;
};

}  // namespace vorn::data
