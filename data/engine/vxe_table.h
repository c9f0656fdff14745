// CVXETable: the engine object of one table. It opens the engine cursor of a
// table of a database (with the shared and read-only retries when asked),
// hands the cursor to its Rowset, and carries out what needs the table as a
// whole: the record count, the level text, pack and empty. Created closed,
// exclusive by default, with a new Rowset over a new engine cursor; the table
// driver of a work area, the TableDef and Database objects and the update
// sets make it through NewVXETable. The name and the type change only while
// the table is closed.
#pragma once
#include <cstdint>
#include <string>

#include "data/engine/data_objects.h"
#include "vxe/types.h"

namespace vorn::data {

class CVXETable final : public CSupports {
 public:
  CVXETable();
  // 147 and 207 the table; 153 and 216 its rowset; null otherwise.
  ISupports* QueryInterface(int id) override;

  bool IsOpen() const { return cursor_ != 0; }
  bool Active(bool value, bool set);
  // Setting the name while open raises 39.
  const std::u16string& TableName(std::u16string_view name, bool set);
  bool ReadOnly(bool value, bool set);
  bool Exclusive(bool value, bool set);
  bool RetryOpen(bool value, bool set);
  CRowset* Rowset() const { return rowset_; }
  // Setting a null database clears it; the table's notifications go with it.
  CDatabase* Database(CDatabase* database, bool set);
  const std::u16string& TableType(std::u16string_view type, bool set);
  int32_t RecordCount();
  std::u16string LevelText();
  const std::u16string& FullName() const { return fullName_; }
  const vxe::CursorProps& CursorProps() const { return props_; }
  // Adds the index an Index or DbfIndex object describes (376 for any other
  // object); an existing one of the name is replaced.
  void AddIndex(ISupports* index);
  void DeleteIndex(std::u16string_view name);
  // Removes the deleted records; the table is open again afterwards, also
  // when the rewrite failed (the error is raised after the reopen).
  void Pack();
  void Reindex();
  // Empties the table (every record and memo).
  void Zap();
  // 0 opened as asked, 1 read-only after a retry, 2 shared after a lock
  // conflict; a failure raises the mapped engine error (38 without a database).
  int Open(int mode);
  // The same without raising: the engine result of the open (0 when open).
  Result TryOpen(int mode, int& answer);
  // Serves a cursor that is open already (an SQL answer), which the table
  // closes with itself; a failure raises (38 without a database).
  void Adopt(CursorHandle cursor);
  void Close();
  void Reset();
  uint16_t RefIntegrityCount() const { return props_.refCount; }
  // IDbNotifiee: event 0 of this table's database closes the table.
  int Notify(CDatabase* database, int event);

 private:
  ~CVXETable() override;
  Result OpenCursor(bool readOnly, bool exclusive);
  // Hands the open cursor to the Rowset and reads its properties.
  void ActivateRowset(int mode);

  CursorHandle cursor_ = 0;
  DatabaseHandle databaseHandle_ = 0;
  vxe::CursorProps props_;
  std::u16string tableName_, tableType_, fullName_;
  bool readOnly_ = false, exclusive_ = true, retryOpen_ = false;
  CRowset* rowset_;
  CDatabase* database_ = nullptr;  // counted reference
  bool isTazraOrFoxPro_ = false;
  bool protected_ = false;
  std::u16string levelText_;
};

// A new table object; the caller holds its reference.
CVXETable* NewVXETable();

}  // namespace vorn::data
