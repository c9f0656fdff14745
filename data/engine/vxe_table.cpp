/*
 * Opens a database table through the engine and keeps a rowset, with its native cursor, standing
 * over the same engine handle. Name, type and open flags are stored first; TryOpen turns them into
 * an engine cursor, falling back to shared or read-only access where allowed, and ActivateRowset
 * then hands the handle to the rowset and reads the table's facts back. Index and maintenance work
 * needs that open handle and does nothing on a closed table. Table and rowset each hold their own
 * reference to the database.
 */
#include "data/engine/vxe_table.h"

#include "data/workarea/session_security.h"

#include "data/engine/data_layer.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/index_objects.h"
#include "data/workarea/index_expressions.h"
#include "engine/interp/errors.h"
#include "data/engine/engine_text.h"
#include "engine/interp/text_utils.h"
#include "vxe/cursor.h"
#include "vxe/index.h"

namespace vorn::data {

CVXETable* NewVXETable() { return new CVXETable(); }

// The destructor does not run when a constructor throws, so the failure path releases the rowset
// itself before raising 107. On success the local reference is given up once the rowset has the
// cursor, which is reached through rowset_->Native() from then on.
CVXETable::CVXETable() : rowset_(new CRowset()) {
  CVXE* engine = VxeEngine();
  ISupports* object = engine ? engine->CreateObject(u"Rowset") : nullptr;
  auto* cursor = static_cast<CVXERowSet*>(QueryAs<CSupports>(object, kIidRowSetNative));
  if (!cursor) {
    if (object) object->Release();
    rowset_->Release();
    RaiseError(107);
  }
  rowset_->SetNative(cursor);
  cursor->Release();
}

// The order matters: Close works through the rowset and its database, so both references are
// dropped only afterwards.
CVXETable::~CVXETable() {
  Close();
  Database(nullptr, true);
  rowset_->Release();
}

// Identifiers that concern rights or the record go to the native cursor; the table answers only
// for itself, without adding a reference.
ISupports* CVXETable::QueryInterface(int id) {
  switch (id) {
    case kIidTableClass:
    case kIidDbNotifiee: return static_cast<CSupports*>(this);
    case kIidRightsCheck:
    case 216: return rowset_->Native() ? rowset_->Native()->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

bool CVXETable::Active(bool value, bool set) {
  if (set && value != IsOpen()) {
    if (IsOpen()) Close();
    else Open(0);
  }
  return IsOpen();
}

const std::u16string& CVXETable::TableName(std::u16string_view name, bool set) {
  if (set) {
    if (IsOpen()) RaiseError(39);
    tableName_ = name;
  }
  return tableName_;
}

// These three flags only store a value; an open table keeps its access until the next TryOpen
// reads them.
bool CVXETable::ReadOnly(bool value, bool set) { return set ? (readOnly_ = value) : readOnly_; }
bool CVXETable::Exclusive(bool value, bool set) { return set ? (exclusive_ = value) : exclusive_; }
bool CVXETable::RetryOpen(bool value, bool set) { return set ? (retryOpen_ = value) : retryOpen_; }

CDatabase* CVXETable::Database(CDatabase* database, bool set) {
  if (set && database != database_) {
    // The new reference is taken before the old one is dropped, and setting the same database
    // again leaves the counts alone.
    if (database) database->AddRef();
    if (database_) database_->Release();
    database_ = database;
  }
  return database_;
}

// Setting is silently ignored while open, unlike TableName, which raises 39. Opening replaces the
// value with the type the engine reports, so a later reopen asks for that type.
const std::u16string& CVXETable::TableType(std::u16string_view type, bool set) {
  if (set && !IsOpen()) tableType_ = type;
  return tableType_;
}

// A closed table and a refused count both give 0, without an error.
int32_t CVXETable::RecordCount() {
  if (!IsOpen()) return 0;
  uint32_t count = 0;
  return vxe::QuickCount(cursor_, count) == 0 ? static_cast<int32_t>(count) : 0;
}

std::u16string CVXETable::LevelText() {
  if (!IsOpen()) return {};
  const std::string level = std::to_string(props_.level);
  return std::u16string(level.begin(), level.end());
}

void CVXETable::AddIndex(ISupports* object) {
  CDbIndex* index = DbIndexOf(object);
  if (!index) RaiseError(376);
  if (!IsOpen()) return;
  const bool cantrix = EqualsNoCase(props_.tableType, "CANTRIX");
  vxe::IndexDesc d;
  // Tazra tables: a tag of the production index; others: the index's name.
  if (isTazraOrFoxPro_) {
    d.tagName = WideToCurrent(index->indexName);
  } else {
    d.fileName = WideToCurrent(index->indexName);
  }
  d.maintained = 1;
  if (!index->expression.empty()) {
    if (!isTazraOrFoxPro_) RaiseError(236);
    if (index->expression.size() > 220) RaiseError(183);
    d.keyExpression = WideToCurrent(index->expression);
    d.expression = 1;
  } else {
    std::vector<vxe::FieldDesc> fields;
    EngineCheck(vxe::GetFieldDescs(cursor_, fields), true);
    const std::vector<std::u16string> names = SplitNameList(index->fieldList);
    if (names.empty()) RaiseError(174);
    if (names.size() > d.keyFields.size()) RaiseError(236);
    for (const std::u16string& name : names) {
      // Field numbers are 1-based so that 0 can mean not found: with fields CODE and NAME, the
      // name "name" matches at f = 1 and gives 2. The loop stops at the first match.
      uint16_t number = 0;
      for (size_t f = 0; f < fields.size() && !number; ++f)
        if (EqualsNoCase(CurrentToWide(fields[f].name), name)) number = static_cast<uint16_t>(f + 1);
      if (!number) RaiseErrorArg(40, name);
      d.keyFields[d.fieldCount++] = number;
    }
  }
  if (!index->forExpression.empty()) {
    if (!isTazraOrFoxPro_) RaiseError(236);
    if (index->forExpression.size() > 220) RaiseError(183);
    d.forExpression = WideToCurrent(index->forExpression);
    d.hasFor = 1;
  }
  d.descending = index->descending ? 1 : 0;
  // distinct wins over unique when both are set: 33 rather than 1.
  d.unique = index->distinct ? 33 : index->unique ? 1 : 0;
  d.primary = index->primary ? 1 : 0;
  uint16_t keyType = 0, keyLength = 0;
  if (vxe::GetKeyShape(cursor_, keyType, keyLength) == 0) EngineCheck(vxe::SwitchToIndex(cursor_, "", "", false), true);
  // One ascending field of a second-format table names its index itself.
  if (cantrix && d.fieldCount == 1 && !d.descending) {
    d.fileName.clear();
  } else if (d.fileName.empty() && d.tagName.empty() && !d.primary) {
    RaiseError(166);
  }
  // An expression key is evaluated on the records the engine reads, this
  // table's fields in scope: the table is in no work area.
  // The table's fields are found through a data-object slot, which a
  // table object's rowset has only while its keys are made.
  struct KeySlot {
    CRowset* rowset;
    // Initialized after rowset, which it reads, and before the constructor body registers a slot;
    // a slot the rowset already had is therefore left alone by the destructor.
    bool own = rowset->slot < 0;
    explicit KeySlot(CRowset* r) : rowset(r) {
      if (own) rowset->slot = RegisterDataObjectSlot(static_cast<CSupports*>(rowset));
    }
    ~KeySlot() {
      if (!own) return;
      FreeDataObjectSlot(rowset->slot);
      rowset->slot = -1;
    }
  };
  Result r = 0;
  {
    // Declared before the key scope, so the slot is freed only after that scope has ended.
    KeySlot slot(rowset_);
    RowsetKeyScope keys(rowset_->Native());
    // Cleared so that an error found pending after the call comes from this call's key
    // expressions.
    Errors().current = 0;
    r = vxe::AddIndex(databaseHandle_, cursor_, d);
    // An index of the same name is replaced: deleted, then added again. A Tazra or FoxPro index is
    // named by the last argument (its tag), others by the one before it.
    if (r == vxe::kIndexExists) {
      const std::string name = isTazraOrFoxPro_ ? d.tagName : d.primary ? std::string("Primary") : d.fileName;
      r = vxe::DeleteIndex(databaseHandle_, cursor_, isTazraOrFoxPro_ ? std::string() : name, isTazraOrFoxPro_ ? name : std::string());
      if (r == 0) r = vxe::AddIndex(databaseHandle_, cursor_, d);
    }
  }
  // Read again even after a failure, since the old index may already be gone. A key expression's
  // own error is raised ahead of the engine's general result.
  vxe::GetCursorProps(cursor_, props_);
  RaiseKeyExpressionError(r);
  EngineCheck(r, true);
}

void CVXETable::DeleteIndex(std::u16string_view name) {
  if (!IsOpen()) return;
  const std::string text = WideToCurrent(std::u16string(name));
  const Result r = isTazraOrFoxPro_ ? vxe::DeleteIndex(databaseHandle_, cursor_, "", text)
                                    : vxe::DeleteIndex(databaseHandle_, cursor_, text, "");
  vxe::GetCursorProps(cursor_, props_);
  EngineCheck(r, true);
}

void CVXETable::Reindex() {
  if (!IsOpen()) return;
  EngineCheck(vxe::RegenerateIndexes(cursor_), true);
}

void CVXETable::Zap() {
  if (!IsOpen()) return;
  EngineCheck(vxe::EmptyTable(cursor_), true);
  // The record the rowset stood on no longer exists, so it is positioned afresh.
  if (CVXERowSet* native = rowset_->Native()) native->Navigate(CVXERowSet::kFirst, 0);
}

// Close keeps the name, type and flags, which is what lets the table be opened again here. The
// packing cursor is closed before that, or its exclusive hold would stand in the way. The result
// is checked last, so a failed pack is reported with the table open again.
void CVXETable::Pack() {
  if (!IsOpen()) return;
  const bool wasReadOnly = readOnly_, wasExclusive = exclusive_;
  Close();
  // The rewrite needs the table to itself.
  CursorHandle packer = 0;
  Result r = EngineOpenTable(databaseHandle_, tableName_, tableType_, false, true, packer);
  if (r == 0) r = vxe::PackTable(packer);
  if (packer) vxe::CloseCursor(packer);
  readOnly_ = wasReadOnly;
  exclusive_ = wasExclusive;
  Open(0);
  EngineCheck(r, true);
}

Result CVXETable::OpenCursor(bool readOnly, bool exclusive) {
  CVXE* engine = VxeEngine();
  if (!engine) return vxe::kNotStarted;
  const Result r =
      engine->OpenEngineTable(*database_, cursor_, tableName_, tableType_, readOnly, exclusive, database_->IsLocal(), false);
  if (r && cursor_) vxe::CloseCursor(cursor_);
  return r;
}

int CVXETable::Open(int mode) {
  int answer = 0;
  EngineCheck(TryOpen(mode, answer), true);
  return answer;
}

// Returns engine failures of the open instead of raising them, but a missing database raises 38
// and a failed rowset activation raises too. The answer is 0 when opened as asked, 1 when it
// became read-only, 2 when it became shared.
Result CVXETable::TryOpen(int mode, int& answer) {
  answer = 0;
  const bool retry = retryOpen_ || mode == 2 || mode == 3;
  // Mode 2 reads only, unless exclusive use was asked for.
  const bool readOnly = readOnly_ || (mode == 2 && !exclusive_);
  const bool exclusive = exclusive_;
  if (!database_) RaiseError(38);
  databaseHandle_ = database_->handle;
  // A .db table with a password asks for it (a wrong one is asked again).
  Result r = OpenAskingTablePassword(tableName_, database_->session ? database_->session->handle : 0,
                                     [&] { return OpenCursor(readOnly, exclusive); });
  if (r && retry) {
    // A lock conflict opens shared instead; so does a table another holds
    // open ("in use") for the readers of a structure (modes 2 and 3). A USE
    // that asked for exclusive use (to PACK, to rebuild indexes) is refused
    // instead of going on sharing the table unawares.
    const bool inUse = r == vxe::kTableInUse && (mode == 2 || mode == 3);
    // The high byte is the error's category: 0x2801 >> 8 is 0x28, a lock conflict. Without
    // exclusive there is nothing to relax, and the result stands.
    if (((r >> 8) == 0x28 || inUse) && exclusive) {
      r = OpenCursor(false, false);
      answer = 2;
      // A table that takes one writer at a time (a .db table another cursor
      // of this program may write) still shows its structure to a reader.
      if (r == vxe::kFileLocked && (mode == 2 || mode == 3)) {
        r = OpenCursor(true, false);
        answer = 1;
      }
    } else if (r == vxe::kNoWriteAccess || r == vxe::kTableReadOnly) {
      r = OpenCursor(true, false);
      answer = 1;
    }
  }
  if (r) return r;
  // Modes 2 and 3 steer only the engine open; the rowset sees them as 0.
  ActivateRowset(mode == 2 || mode == 3 ? 0 : mode);
  // The engine may grant less than asked without failing; that is reported as 1 too.
  if (props_.openMode == 1 && retry && answer == 0 && !readOnly) answer = 1;
  return 0;
}

// Takes a cursor opened elsewhere in place of TryOpen; the database must be set first.
void CVXETable::Adopt(CursorHandle cursor) {
  if (!database_) RaiseError(38);
  databaseHandle_ = database_->handle;
  cursor_ = cursor;
  ActivateRowset(0);
}

// The handle and database are set before Activate, because the native cursor opens over its
// owner's handle. The table's type, protection and full name are known only after it succeeds.
void CVXETable::ActivateRowset(int mode) {
  rowset_->handle = cursor_;
  if (rowset_->database != database_) {
    database_->AddRef();
    if (rowset_->database) rowset_->database->Release();
    rowset_->database = database_;
  }
  try {
    rowset_->Activate(mode);
  } catch (...) {
    cursor_ = rowset_->handle;  // the cursor's failed open has closed the handle
    throw;
  }
  vxe::GetCursorProps(cursor_, props_);
  tableType_ = CurrentToWide(props_.tableType);
  protected_ = props_.isProtected != 0;
  fullName_ = rowset_->tableName;
  isTazraOrFoxPro_ = EqualsNoCase(props_.tableType, "TAZRA") || EqualsNoCase(props_.tableType, "FOXPRO");
}

// Deactivate comes first because the cursor still needs the handle to close.
void CVXETable::Close() {
  if (!IsOpen()) return;
  rowset_->Deactivate();
  rowset_->handle = 0;
  cursor_ = 0;
}

// Returns to the defaults, where the next open is exclusive. The rowset's database reference is
// separate from the table's, so each is released.
void CVXETable::Reset() {
  databaseHandle_ = 0;
  props_ = vxe::CursorProps{};
  tableName_.clear();
  tableType_.clear();
  fullName_.clear();
  rowset_->handle = 0;
  if (rowset_->database) rowset_->database->Release();
  rowset_->database = nullptr;
  Database(nullptr, true);
  readOnly_ = false;
  exclusive_ = true;
  retryOpen_ = isTazraOrFoxPro_ = protected_ = false;
  levelText_.clear();
}

// Event 0 from the table's own database closes the table; other events and databases are ignored,
// and the answer is 1 either way.
int CVXETable::Notify(CDatabase* database, int event) {
  if (database == database_ && event == 0) Close();
  return 1;
}

}  // namespace vorn::data
