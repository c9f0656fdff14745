// The table structure object a table designer edits (CTableStructure,
// interface 104 ITableStructure): one object for every local table type.
// It holds a table definition (TableDef, handed out as 146, 112, 230 and
// 248) whose Field and Index objects are the fields and keys being
// designed, applies the rules of the table type's data driver (114) to
// every change (names, types, widths, decimals, one-field indexes, the
// field count), remembers which fields were added since opening and which
// are still blank, and on SaveStructure creates the table or restructures
// it in one step through the definition's save, which writes a new table
// beside the old one and swaps it in with backups (no record is lost
// unless a field is dropped or narrowed, which WillLoseData tells first).
// Made by the table designer's opener and by the table expert.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/file_names.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDatabase;
class CTableDef;
class CVXEDataDriver;
class EngineLocale;

// Why the last change was refused (LastErrorCode).
enum StructureRefusal : int {
  kRefusedNone = 0,
  kRefusedOther = 1,          // the engine's or the driver's refusal: LastErrorText says it
  kRefusedDuplicateName = 2,  // another field has the name (also the interpreter's last error 28)
  kRefusedNameTooLong = 3,
  kRefusedFull = 5,           // the driver's maximum field count is reached
  kRefusedNameCharacters = 6, // RefusedNameChars lists what the driver does not take
};

// The operations in their slot order (the number before each).
struct ITableStructure : ISupports {
  virtual int FieldCount() = 0;                                          // 0
  virtual std::u16string TableName() = 0;                                // 1
  virtual bool InsertField(int position) = 0;                            // 2
  virtual bool AppendField() = 0;                                        // 3
  virtual bool AppendFieldFromObject(ISupports* field) = 0;              // 4
  virtual bool SetFieldName(int position, std::u16string_view name) = 0; // 6
  virtual bool SetFieldType(int position, int typePosition) = 0;         // 7
  virtual bool SetFieldWidth(int position, int width) = 0;               // 8
  virtual bool SetFieldDecimals(int position, int decimals) = 0;         // 9
  virtual bool DeleteField(int position) = 0;                            // 10
  virtual bool MoveField(int from, int to) = 0;                          // 11
  virtual bool SetFieldIndex(int position, int mode) = 0;                // 12: 0 none, 1 ascending, 2 descending
  virtual int FieldIndex(int position) = 0;                              // 13
  virtual void SetTableSpec(const TableFileSpec& spec) = 0;              // 14
  virtual int LastErrorCode() = 0;                                       // 15
  virtual std::u16string LastErrorText() = 0;                            // 16
  virtual std::u16string RefusedNameChars() = 0;                         // 17
  virtual bool IsModified() = 0;                                         // 18
  virtual bool IsBlankNewField(int position) = 0;                        // 19
  virtual bool IsKindLocked(int position) = 0;                           // 20
  virtual bool WillLoseData() = 0;                                       // 22
  virtual bool IsNewField(int position) = 0;                             // 23
  virtual std::u16string FieldName(int position) = 0;                    // 24
  virtual std::u16string FieldTypeName(int position, bool withLetter) = 0;  // 25
  virtual int FieldTypePosition(int position) = 0;                       // 26
  virtual int FieldWidth(int position) = 0;                              // 27
  virtual int FieldDecimals(int position) = 0;                           // 28
  virtual ISupports* FieldObject(int position) = 0;                      // 29 (not counted)
  virtual void RefreshFieldProperties(bool readOnly, int position) = 0;  // 30
  virtual void DeleteAllFields() = 0;                                    // 34
  virtual bool ReportsIndexes() = 0;                                     // 36
  virtual bool UsesPrimaryKeys() = 0;                                    // 37
  virtual bool CanDeleteFields() = 0;                                    // 39
  virtual bool SaveStructure(int how) = 0;                               // 43
  virtual EngineLocale* TableLocale() = 0;                               // 44
  virtual CVXEDataDriver* DataDriver() = 0;                              // 45
  virtual CDatabase* TableDatabase() = 0;                                // 46
  virtual void AttachDesigner(std::function<void()> refresh) = 0;        // 47
  virtual bool IsExistingTable() = 0;                                    // 48
};

class CTableStructure final : public CSupports, public ITableStructure {
 public:
  // Mode 0 designs a new table, mode 1 reads the existing table's structure
  // (its engine error raised when it cannot). The caller's reference.
  static CTableStructure* New(const TableFileSpec& spec, CDatabase* database, int mode);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  int FieldCount() override;
  std::u16string TableName() override;
  bool InsertField(int position) override;
  bool AppendField() override;
  bool AppendFieldFromObject(ISupports* field) override;
  bool SetFieldName(int position, std::u16string_view name) override;
  bool SetFieldType(int position, int typePosition) override;
  bool SetFieldWidth(int position, int width) override;
  bool SetFieldDecimals(int position, int decimals) override;
  bool DeleteField(int position) override;
  bool MoveField(int from, int to) override;
  bool SetFieldIndex(int position, int mode) override;
  int FieldIndex(int position) override;
  void SetTableSpec(const TableFileSpec& spec) override;
  int LastErrorCode() override { return lastError_; }
  std::u16string LastErrorText() override { return errorText_; }
  std::u16string RefusedNameChars() override { return refusedChars_; }
  bool IsModified() override;
  bool IsBlankNewField(int position) override;
  bool IsKindLocked(int position) override;
  bool WillLoseData() override;
  bool IsNewField(int position) override;
  std::u16string FieldName(int position) override;
  std::u16string FieldTypeName(int position, bool withLetter) override;
  int FieldTypePosition(int position) override;
  int FieldWidth(int position) override;
  int FieldDecimals(int position) override;
  ISupports* FieldObject(int position) override;
  void RefreshFieldProperties(bool, int) override {}
  void DeleteAllFields() override;
  // Local tables report their indexes: a save asks for no unique index.
  bool ReportsIndexes() override { return true; }
  bool UsesPrimaryKeys() override;
  bool CanDeleteFields() override { return true; }
  bool SaveStructure(int how) override;
  EngineLocale* TableLocale() override;
  CVXEDataDriver* DataDriver() override;
  CDatabase* TableDatabase() override;
  void AttachDesigner(std::function<void()> refresh) override { designer_ = std::move(refresh); }
  bool IsExistingTable() override { return existing_; }

  CTableDef& Definition() const { return *def_; }
  // The table's file name and database as the structure names them now.
  TableFileSpec Spec() const { return spec_; }
  // The table's file as the database finds it now; empty when the table
  // is not there (never written, or gone).
  std::u16string ExistingTablePath();
  // 1 for a Tazra table, 2 for a Cantrix one.
  int TableType() const;
  // The table type by the database's name for it (case ignored), and the
  // name it has now: the definition binds that type's data driver.
  void SetTableTypeName(std::u16string_view name);
  std::u16string TableTypeName() const;
  // The designer state the table allows: 3 read-only (the table's file may
  // not be written), else 0.
  int DesignState() const { return designState_; }
  // The decimal allowance of the table type: a number's point and sign.
  int DecimalAllowance() const;
  // The cell ranges of a field: width from its type's minimum (or its
  // decimals and the allowance) to its maximum, decimals up to the width
  // less the allowance.
  int MinWidthOf(int position);
  int MaxWidthOf(int position);
  int MaxDecimalsOf(int position);
  // The type positions a new field may take, in the driver's order.
  std::vector<int> AvailableTypes();
  // Whether the table has a primary key (a key field list or a primary
  // index that is not deleted).
  bool HasPrimaryKey();
  // A field's object was written by someone else (the inspector): the
  // design counts as changed and the attached designer shows it again.
  void NoteChangedElsewhere();
  // Puts back a field's name, width and decimals as they were before a
  // write from elsewhere, without the rules (the designer then applies
  // the written values through them).
  void RestoreFieldValues(int position, std::u16string_view name, int width, int decimals);

 private:
  CTableStructure() = default;
  ~CTableStructure() override;
  struct FieldState {
    bool isNew = true, blank = false;
    int typePosition = 0;
    int loadedType = -1, loadedWidth = 0, loadedDecimals = 0;  // -1: a field added since opening
  };
  bool ValidPosition(int position) const;
  bool Refuse(int code, std::u16string text = {});
  bool InsertNewField(size_t position);
  std::u16string UnusedFieldName();
  int TypePositionOfText(const std::u16string& type);
  void Changed();

  TableFileSpec spec_;
  ISupports* defObject_ = nullptr;  // the TableDef's language object (counted)
  CTableDef* def_ = nullptr;
  std::vector<FieldState> states_;  // in step with the definition's fields
  bool existing_ = false;
  bool modified_ = false;
  bool lostData_ = false;  // a loaded field was dropped or its type changed
  int designState_ = 0;
  int lastError_ = 0;
  std::u16string errorText_, refusedChars_;
  std::function<void()> designer_;
};

// The structure object behind an object, or null.
CTableStructure* TableStructureOf(ISupports* object);

}  // namespace vorn::data
