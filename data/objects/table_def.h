// The TableDef class (CTableDef): the structure of one table of one
// database — its fields (Field objects), its indexes (DbfIndex objects for
// DBF tables, Index objects with IndexField keys for the others), its
// constraints, primary key, table type, language driver, level, record
// count and date of last update — read from the table with `load`. It binds
// a data driver for its table type, keeps the fields removed since the load
// and the key state, and offers the helpers through which the data driver's
// create and restructure (table_def_save.h) and the designers walk and
// change a structure. NEW TableDef([parent]) takes the current database of
// the current session.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/data_objects.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CFieldProps;
class CVXETable;
class CVXEDataDriver;
class CDbIndex;

// Open states: 0 never loaded, 1 a local table, 2 a server table of kind 5
// or 6, 3 another server's, 4 and 6 the table's fallback answers, 5 opened
// again without exclusive use because of table security.
enum TableDefOpenState : int { kDefNeverLoaded = 0, kDefLocal = 1, kDefReopenedShared = 5 };

// The kinds of .db field (by native type) whose validity check values the
// Field objects carry: texts, numbers, money, dates, short and long integers
// and autoincrement numbers.
bool IsCantrixCheckKind(uint16_t nativeType);

// An Index object's key: one IndexField object per name, in order, and its
// field list text ("A;B").
void SetIndexKeyFields(CDbIndex& index, const std::vector<std::u16string>& names);

class CTableDef final : public CSupports, public IDbNotifiee {
 public:
  CTableDef(ISupports* parent, bool byLanguage);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  int DbNotify(ISupports*, int) override { return 1; }

  // `database`: a Database object, else run-time error 38.
  void SetDatabaseObject(ISupports* object);
  void SetDatabase(CDatabase* database);
  CDatabase* Database() const { return database_; }
  ISupports* DatabaseObject();
  // `tableType`: a different type (case ignored) binds a new data driver
  // and tells the parent; 282 after `load`.
  void SetTableType(std::u16string_view type);
  void SetTableName(std::u16string_view name);
  void SetLanguage(std::u16string_view name);
  std::u16string Language();
  // Trimmed; a different level only while there are no fields.
  void SetVersion(std::u16string_view text);
  void Load();

  // The data driver, bound on first need (held by the definition).
  CVXEDataDriver* DataDriver();

  // Fields.
  uint16_t FieldCount() const;
  ISupports* FieldObjectAt(size_t i) const;  // the language object
  CFieldProps* FieldPropsAt(size_t i) const;
  bool FindField(std::u16string_view name, size_t& i) const;
  void AddField(ISupports* field);
  void InsertField(size_t i, ISupports* field);
  void MoveField(size_t from, size_t to);
  void RemoveField(size_t i);
  // The index objects whose key is field i alone.
  std::vector<CDbIndex*> IndexesOfField(size_t i) const;
  // Marks what a rebuild must write again: every index kept becomes new.
  bool PrepareRestructure();
  bool HasAutoincField() const;
  size_t ConstraintCount() const;
  const std::vector<CFieldProps*>& RemovedFields() const { return removed_; }

  // IPrimaryKey.
  bool GetKeyFields(std::vector<std::u16string>& names) const;
  bool SetKeyFields(const std::vector<std::u16string>& names);
  bool DropKey();
  void GetKeyCandidates(std::vector<std::u16string>& names);

  // The index objects, in collection order (not counted).
  std::vector<CDbIndex*> Indexes() const;

  // ITableDef's change test: the definition marked modified, its key
  // changed, or an index object modified.
  bool IsModified() const;

  // The pick lists (IEnumStrings): "tableType" the database's table types,
  // "language" the language drivers sorted in collation order, "version"
  // the data driver's table levels; each read once.
  int PickCount(std::u16string_view property);
  void PickFill(std::vector<std::u16string>& list, std::u16string_view property);

  ISupports* parent = nullptr;    // not counted
  ISupports* dispatch = nullptr;  // the language object (not counted)
  ISupports* fields = nullptr;    // FieldArray (counted)
  ISupports* indexes = nullptr;   // IndexArray (counted)
  ISupports* constraints = nullptr;  // AssocArray (counted)
  bool exclusive = true;
  bool byLanguage;
  bool nameChanged = false;
  bool modified = false;
  bool loaded = false;  // tableType and language are read-only afterwards
  bool conversionMark = false;
  // The custom property names the fields had when loaded: a restructure
  // drops those no field keeps.
  std::vector<std::u16string> loadedAttributeNames;
  bool customProperties = false;  // some field carries custom property pairs  // restructured for a language-driver conversion
  std::u16string tableName, loadedName, tableType, primaryKey, version, keyText;
  std::vector<uint16_t> keyFields, loadedKeyFields;  // 1-based field numbers
  bool keyChanged = false, keyDropped = false;
  int keyState = 0;  // 2 a new key was set, 3 the key was dropped
  int32_t recordCount = 0;
  int32_t lastUpdate = 0x7FFFFFFF;
  int openState = kDefNeverLoaded;
  bool isProtected = false;
  // A table of an SQL data source: its columns as loaded (by field index),
  // what a change is told against.
  struct ServerColumn {
    std::u16string name, type;
    int32_t length = 0, decimals = 0;
    bool required = false;
    std::u16string defaultValue, minimum, maximum;  // as SQL literals
  };
  std::vector<ServerColumn> serverColumns;

 private:
  ~CTableDef() override;
  void BindDriver(std::u16string_view type, std::u16string_view languageSource);
  void FillIndexes(CRowset& rowset);
  void FillConstraints(CRowset& rowset);
  void FillCantrixChecks(CRowset& rowset);

  CDatabase* database_ = nullptr;        // counted
  ISupports* databaseObject_ = nullptr;  // counted; made here for a database without one
  bool madeDatabaseObject_ = false;
  CVXETable* table_ = nullptr;
  CVXEDataDriver* driver_ = nullptr;     // counted
  bool driverKnown_ = false;             // the engine knows its type
  std::vector<CFieldProps*> removed_;    // counted
  std::optional<std::vector<std::u16string>> tableTypes_, languages_, levels_;
  bool singleType_ = false;  // the database offers one table type: tableType is read-only
  struct EnumPart final : IEnumStrings {
    CTableDef* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int Count(std::u16string_view property) override { return owner->PickCount(property); }
    void Fill(std::vector<std::u16string>& list, std::u16string_view property) override {
      owner->PickFill(list, property);
    }
  } enumPart_;
};

// The definition behind a language object (or the definition itself), or null.
CTableDef* TableDefOf(ISupports* object);
// A new TableDef (or, by a designer, TableDefDesign) under a parent; its
// language object with the caller's reference.
ISupports* NewTableDefObject(ISupports* parent, bool byLanguage);
void NativeNewTableDef(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterTableDefClass();

}  // namespace vorn::data
