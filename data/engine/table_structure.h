// The editable structure of one DBF table: its fields (name, type, width,
// decimals, one-field index setting), its index tags, its primary key and
// level. Loaded from a table or started empty, changed field by field with
// the model's rules (default fields, duplicate and invalid names, type
// changes keeping what fits, renames carried into index expressions), then
// saved: a new table is created with its indexes, an existing one is
// restructured into a new file and swapped in with backups. Also the two
// expression helpers the rebuild uses. Called by the table objects and the
// commands that create tables from structures.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/engine/table_create_options.h"
#include "vxe/field_properties.h"
#include "vxe/types.h"

namespace vorn::data {

struct StructureField {
  std::string name;
  char type = 'C';
  int width = 10, decimals = 0;
  int index = 0;              // 0 none, 1 ascending, 2 descending (an index of its own)
  bool isNew = true, defaultName = false;
  uint16_t formerNumber = 0;  // 1-based in the loaded table; 0 for a new field
  std::string loadedName;
  char loadedType = 0;
  int loadedWidth = 0, loadedDecimals = 0;
};

// Change states of an index.
enum IndexChangeState : int { kIndexUnchanged = 0, kIndexNew = 1, kIndexRemoved = 2, kIndexChanged = 3 };

struct StructureIndex {
  std::string indexName;      // the tag
  std::string expression;     // key expression (a field name for a one-field key)
  std::string forExpression;
  bool descending = false;
  uint16_t unique = 0;        // 0, 1, or 33 distinct/primary
  bool primary = false;
  int state = kIndexNew;
  std::string loadedName, loadedExpression, loadedFor;  // as read from the table
};

// Kinds of the last error.
enum StructureError : int {
  kStructureSaveFailed = 1,
  kStructureDuplicateName = 2,
  kStructureLanguageError = 4,
  kStructureTooManyFields = 5,
  kStructureInvalidName = 6,
};

class TableStructure {
 public:
  // Mode 1 changes an existing table; any other creates a new one.
  TableStructure(vxe::DatabaseHandle db, std::string tableName, int mode, int level = 4);

  // Reads the existing table's fields and production tags (mode 1).
  vxe::Result Load();

  size_t FieldCount() const { return fields_.size(); }
  const StructureField& Field(size_t i) const { return fields_[i]; }
  const std::vector<StructureIndex>& Indexes() const { return indexes_; }
  std::vector<StructureIndex>& Indexes() { return indexes_; }

  // A default field ("the new field's name", the first text type, width 10)
  // at the position or the end; false when the table is full.
  bool InsertNewField(size_t position);
  bool AppendNewField() { return InsertNewField(fields_.size()); }
  // False with LastError() set: 5 full (pending error 36), 2 duplicate
  // (pending error 28 with the name), 6 a name or type the table refuses.
  bool AddField(const std::string& name, char type, int width, int decimals);
  bool RenameField(size_t i, const std::string& name);
  bool SetFieldType(size_t i, char type);
  void SetFieldWidth(size_t i, int width);
  void SetFieldDecimals(size_t i, int decimals);
  void DeleteField(size_t i);
  // Field `from` takes position `to`, the fields between shifting over.
  void MoveField(size_t from, size_t to);
  void SetFieldIndex(size_t i, int mode);
  int FieldIndexState(size_t i) const;
  // "_TAZRALOCK" with a width of 8 to 24 (any other becomes 16).
  void AddLockField(int width);
  void SetPrimaryKey(std::vector<std::string> fields) { primaryKey_ = std::move(fields); }
  void SetLevel(int level);
  // A restructure under another name: the new table is made there and the
  // old one is left as it is, without backups.
  void SetSaveAs(std::string name) { saveAs_ = std::move(name); }
  // A restructure for a language-driver conversion: the old table's backup
  // is ".cvt".
  void SetConversion(bool on) { conversion_ = on; }
  // A new level-7 table's validity checks (fields by their 1-based number,
  // values in the field's stored form) and field attributes.
  // Given to a restructure, they take the place of the table's checks.
  void SetChecks(std::vector<vxe::FieldCheck> checks) {
    checks_ = std::move(checks);
    checksGiven_ = true;
  }
  void SetFieldAttributes(std::vector<FieldAttributes> attributes) { attributes_ = std::move(attributes); }
  // A restructure's field attributes given anew (fields by their 1-based
  // numbers in the new order; field 0 names an attribute to drop
  // everywhere): each replaces the table's attributes of its name.
  void SetChangedAttributes(std::vector<vxe::CustomProperty> attributes) { changedAttributes_ = std::move(attributes); }

  int LastError() const { return lastError_; }
  // The run-time error the failure leaves pending (36, 28), with its text.
  int PendingError() const { return pendingError_; }
  const std::string& PendingErrorText() const { return pendingText_; }
  const std::string& ErrorDetail() const { return errorDetail_; }
  // The engine's answer to a field it refused (AddField), else 0.
  vxe::Result FieldResult() const { return fieldResult_; }
  bool DataLoss() const { return dataLoss_; }
  bool Modified() const { return modified_; }
  size_t MaxFields() const;
  uint32_t RecordCount() const { return recordCount_; }
  int Level() const { return level_; }

  // Creates or restructures the table. Failures answer the engine's result
  // (0 success) and set LastError() 1; nothing under the table's name
  // changes unless the whole new table took its place.
  vxe::Result Save();
  // What Save hands the engine's create (exposed for the create options).
  vxe::TableDesc CreateDescription() const;
  // The level a restructure writes: the table's, raised to 5 for an OLE or
  // binary field or an added lock field.
  int RestructureLevel() const;

 private:
  vxe::DatabaseHandle db_;
  std::string tableName_;
  int mode_;
  int level_;
  std::vector<StructureField> fields_;
  std::vector<StructureField> removed_;
  std::vector<StructureIndex> indexes_;
  std::vector<std::string> primaryKey_;
  int lastError_ = 0;
  int pendingError_ = 0;
  std::string pendingText_;
  std::string errorDetail_;
  vxe::Result fieldResult_ = 0;
  std::string saveAs_;
  bool conversion_ = false;
  std::vector<vxe::FieldCheck> checks_;
  bool checksGiven_ = false;
  std::optional<std::vector<vxe::CustomProperty>> changedAttributes_;
  std::vector<FieldAttributes> attributes_;
  bool dataLoss_ = false, modified_ = false;
  uint32_t recordCount_ = 0;
};

// Whether the expression names the field (as a word of the language).
bool ExpressionUsesField(const std::string& expression, const std::string& fieldName);
// Replaces whole-word occurrences of `oldName` (any case) by `newName`;
// answers whether anything changed.
bool RenameInExpression(std::string& expression, const std::string& oldName, const std::string& newName);

// The width a field of `oldWidth` gets when its type changes: the new
// type's default; 10 when the old type had a fixed width and the new one
// has not; for a type without a fixed width the old width when it lies
// between the default and the maximum, else 10 when the maximum exceeds 10.
int WidthAfterTypeChange(int oldWidth, bool oldFixed, int newDefault, int newMax, bool newFixed);

// The key expression of several key fields: character fields as they are,
// numeric ones through STR(), dates through DTOS() (a date alone stays its
// name), joined by "+".
std::string BuildKeyExpression(const std::vector<std::pair<std::string, char>>& fields);

}  // namespace vorn::data
