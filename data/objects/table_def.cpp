/*
 * Keeps the structure of one table (fields, indexes, constraints, key, type, language and level)
 * as objects that the language and the design tools read and change. A definition is bound to a
 * database first, which also binds a data driver for the table type; Load then opens the table,
 * copies its structure into the object arrays and closes it again. Later edits touch only these
 * objects and set flags such as `modified`, `keyChanged` and `keyDropped`. The accessors at the
 * top are tied by operation number to the property rows, and RegisterTableDefClass must have run
 * before an object is made.
 */
#include "data/objects/table_def.h"

#include <algorithm>
#include <iterator>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/server_table.h"
#include "data/engine/vxe_data_driver.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_rowset.h"
#include "data/engine/vxe_table.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/object_array.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "platform/char_services.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/value_coding.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"
#include "vxe/users_file.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotADatabase = 38;
constexpr unsigned kErrorNoRight = 133;
constexpr unsigned kErrorNoDatabase = 241;
constexpr unsigned kErrorReadOnly = 282;
constexpr int kNoticeTableType = 4;

// Goes through CSupports because that is the base pointer QueryInterface gives out for
// kIidTableDef; a direct cast from another interface of the object would be off.
CTableDef* AsDef(ISupports* iface) { return static_cast<CTableDef*>(static_cast<CSupports*>(iface)); }

// Takes off blanks only, not tabs; a text of nothing but blanks gives an empty one.
std::u16string Trimmed(std::u16string_view s) {
  const size_t a = s.find_first_not_of(u' ');
  if (a == std::u16string_view::npos) return {};
  const size_t b = s.find_last_not_of(u' ');
  return std::u16string(s.substr(a, b - a + 1));
}

// The current database of the current session (241 when there is none).
CDatabase* CurrentDatabase() {
  // A work-area set without a session falls back to the default session.
  CDbSession* session = CurrentWorkAreaSet().Session();
  if (!session) session = DefaultSession();
  CDatabase* database = session ? session->currentDatabase : nullptr;
  if (!database) ThrowRuntimeError(kErrorNoDatabase);
  return database;
}

// The extension of a table name (from its last full stop, when no folder
// separator follows), or npos.
size_t ExtensionAt(std::u16string_view name) {
  // "orders.dbf" gives 6; in "data.dir\orders" the full stop belongs to the folder, so the answer
  // is npos.
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return dot;
  if (name.find_first_of(u"\\/", dot) != std::u16string_view::npos) return std::u16string_view::npos;
  return dot;
}

// ---- accessors (ITableDef operations 2-13) ----

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsDef(iface)->parent;
  return 0;
}
template <ISupports* CTableDef::*member>
intptr_t CollectionAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsDef(iface)->*member;
  return 0;
}
intptr_t DatabaseAccessor(ISupports* iface, AccessorValue* value, int set) {
  CTableDef* def = AsDef(iface);
  CVar& cell = *AsCVar(value->cell);
  if (set) {
    // A cell that holds no object is passed on as null, so clearing the property is not a way to
    // detach the database.
    def->SetDatabaseObject(cell.type == kTypeObject ? cell.GetObject() : nullptr);
    return 0;
  }
  ISupports* object = def->DatabaseObject();
  // Without a database the cell becomes a null object rather than staying untouched.
  if (object) cell.SetObject(object);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}
template <std::u16string CTableDef::*member>
intptr_t ReadTextAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsDef(iface)->*member;
  return 0;
}
intptr_t TableNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  CTableDef* def = AsDef(iface);
  if (set) def->SetTableName(value->text);
  value->text = def->tableName;
  return 0;
}
intptr_t TableTypeAccessor(ISupports* iface, AccessorValue* value, int set) {
  CTableDef* def = AsDef(iface);
  if (set) def->SetTableType(value->text);
  // Read back after setting, since BindDriver takes the type's name from the driver and the caller
  // may have written it differently.
  value->text = def->tableType;
  return 0;
}
intptr_t RecordCountAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsDef(iface)->recordCount;
  return 0;
}
intptr_t LastUpdateAccessor(ISupports* iface, AccessorValue* value, int) {
  CVar& out = *AsCVar(value->cell);
  const int32_t day = AsDef(iface)->lastUpdate;
  // A table with no update date shows as a null date.
  if (day == kBlankDay) out.SetFixedString(kTypeNullDate, 0);
  else out.SetDate(day);
  return 0;
}
intptr_t LanguageAccessor(ISupports* iface, AccessorValue* value, int set) {
  CTableDef* def = AsDef(iface);
  if (set) def->SetLanguage(value->text);
  // Answers the name of the driver's open locale, which need not be the text just set.
  value->text = def->Language();
  return 0;
}
intptr_t VersionAccessor(ISupports* iface, AccessorValue* value, int set) {
  CTableDef* def = AsDef(iface);
  if (set) def->SetVersion(value->text);
  value->text = def->version;
  return 0;
}

void MethodLoad(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsDef(t)->Load();
  result.SetLogical(1);
}

// The constraints' builder: their names and texts in the names-and-values
// dialog (names given automatically, "Constraint" and a number); on OK the
// lists replace them. A table of another type than the engine's own three
// (STANDARD, TAZRA, CANTRIX) keeps its constraints: the list shows read-only.
constexpr int16_t kConstraintsBuilderSlot = 14;
constexpr size_t kConstraintNameLength = 129;
// Answers 1 only when the constraints were replaced; a cancelled dialog, a read-only list or a
// missing collection answers 0.
intptr_t EditConstraintsBuilder(ISupports* iface, AccessorValue* value, int) {
  CTableDef* def = AsDef(iface);
  auto* keys = def->constraints ? QueryAs<IEnumProps>(def->constraints, kIidEnumProps) : nullptr;
  CAssociativeArray* array = AssocArrayOf(def->constraints);
  if (!keys || !array) return 0;
  std::vector<std::u16string> names, texts;
  for (bool more = keys->First(); more && !keys->AtEnd(); more = keys->Skip(1) == 1) {
    CVar text = LogicalFalseCell();
    ReleaseCellOnExit guard{text};
    keys->GetCurrentValue(text);
    names.push_back(keys->CurrentName(kConstraintNameLength));
    // A value that is no character text is shown as an empty one, which keeps the two lists the
    // same length.
    texts.push_back(text.Is(kFlagCharacter) ? std::u16string(text.View()) : std::u16string());
  }
  // A definition without a type yet counts as one of the engine's own and may be edited.
  const bool native = def->tableType.empty() || EqualsNoCase(def->tableType, u"STANDARD") ||
                      EqualsNoCase(def->tableType, u"TAZRA") || EqualsNoCase(def->tableType, u"CANTRIX");
  // The dialog opens for foreign types too, but its answer is then ignored.
  if (!RunNamesValuesDialog(nullptr, names, texts, 30113, 30114, 1530, 1535, false, true, !native) || !native)
    return 0;
  // Emptied first, so that constraints renamed or deleted in the dialog do not stay under their
  // old names.
  array->RemoveAll();
  auto* index = QueryAs<IIndex>(def->constraints, kIidIndex);
  for (size_t i = 0; index && i < names.size(); ++i) {
    CVar key = LogicalFalseCell(), text = LogicalFalseCell();
    ReleaseCellOnExit keyGuard{key}, textGuard{text};
    key.SetString(names[i]);
    text.SetString(texts[i]);
    const VarType* keyCells[] = {&key};
    uint32_t id = 0;
    // The key is turned into the id of its entry, and the text is then stored by that id.
    if (index->IndexIdOfKey(1, keyCells, &id, 8)) index->IndexPutValue(id, text);
  }
  def->modified = true;
  if (value->object) MarkMemberSet(value->object, u"constraints");
  return 1;
}

// clang-format off
enum : uint32_t {
  kParentRecord = kTableDefRecords, kDatabaseRecord, kFieldsRecord, kIndexesRecord, kConstraintsRecord,
  kLanguageRecord, kPrimaryKeyRecord, kRecordCountRecord, kVersionRecord, kTableNameRecord, kTableTypeRecord,
  kLastUpdateRecord,
};
// The last column is the operation number that RegisterTableDefClass ties to an accessor, so a row
// and its registration must change together: tableName has 8, and 8 is TableNameAccessor.
const MemberRecord kTableDefRows[] = {
    //       number               name             cat  type            flags            interface      op
    Property(kParentRecord,       u"parent",       0,   kMemberObject,  kRecordReadOnly, kIidTableDef,  2),
    Property(kDatabaseRecord,     u"database",     0,   kMemberValue,   0,               kIidTableDef,  6),
    Property(kFieldsRecord,       u"fields",       0,   kMemberObject,  kRecordReadOnly, kIidTableDef,  3),
    Property(kIndexesRecord,      u"indexes",      0,   kMemberObject,  kRecordReadOnly, kIidTableDef,  4),
    Property(kConstraintsRecord,  u"constraints",  0,   kMemberObject,  kRecordReadOnly | kRecordHasBuilder, kIidTableDef,  5,
             {0, 0, nullptr}, 0, kConstraintsBuilderSlot),
    Property(kLanguageRecord,     u"language",     0,   kMemberString,  0,               kIidTableDef,  12),
    Property(kPrimaryKeyRecord,   u"primaryKey",   0,   kMemberString,  kRecordReadOnly, kIidTableDef,  7),
    Property(kRecordCountRecord,  u"recordCount",  0,   kMemberInteger, kRecordReadOnly, kIidTableDef,  10),
    Property(kVersionRecord,      u"version",      0,   kMemberString,  kRecordReadOnly, kIidTableDef,  13),
    Property(kTableNameRecord,    u"tableName",    0,   kMemberString,  0,               kIidTableDef,  8),
    Property(kTableTypeRecord,    u"tableType",    0,   kMemberString,  0,               kIidTableDef,  9),
    Property(kLastUpdateRecord,   u"lastUpdate",   0,   kMemberValue,   kRecordReadOnly, kIidTableDef,  11),
};
const uint16_t kTableDefMembers[] = {
    kRecordClassName, kRecordBaseClassName, kParentRecord, kDatabaseRecord, kFieldsRecord, kIndexesRecord,
    kConstraintsRecord, kLanguageRecord, kPrimaryKeyRecord, kRecordCountRecord, kVersionRecord, kTableNameRecord,
    kTableTypeRecord, kEndOfMembers};
// The design class shows no parent, database, fields, indexes or tableName.
const uint16_t kTableDefDesignMembers[] = {
    kRecordClassName, kRecordBaseClassName, kTableTypeRecord, kLanguageRecord, kPrimaryKeyRecord,
    kConstraintsRecord, kRecordCountRecord, kLastUpdateRecord, kVersionRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kNoArguments = {1, kLogicalResult};
const MethodRecord kTableDefMethods[] = {
    //  name        interface      entry       signature      kind text
    {-1, u"load",   kIidTableDef,  MethodLoad, &kNoArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

// ---- construction ----

CTableDef::CTableDef(ISupports* parentObject, bool madeByLanguage)
    : parent(parentObject), byLanguage(madeByLanguage), table_(NewVXETable()) {
  enumPart_.owner = this;
}

// Releases each counted pointer, the loaded fields kept in `removed_` included. `parent` is not
// among them: the constructor stores it without adding a reference.
CTableDef::~CTableDef() {
  for (CFieldProps* f : removed_) f->Release();
  if (driver_) driver_->Release();
  if (table_) table_->Release();
  if (databaseObject_) databaseObject_->Release();
  if (database_) database_->Release();
  if (fields) fields->Release();
  if (indexes) indexes->Release();
  if (constraints) constraints->Release();
}

// The pointers are handed out without an added reference. The data driver is not part of this
// object: the request goes on to the driver, which may be bound only now.
ISupports* CTableDef::QueryInterface(int id) {
  switch (id) {
    case kIidTableDef:
    case kIidPrimaryKey:
    case kIidFindField:
    case kIidIndexKey: return static_cast<CSupports*>(this);
    case kIidDbNotifiee: return static_cast<IDbNotifiee*>(this);
    case kIidEnumStrings: return &enumPart_;
    case kIidDataDriver: {
      CVXEDataDriver* driver = DataDriver();
      return driver ? driver->QueryInterface(id) : nullptr;
    }
    default: return nullptr;
  }
}

CTableDef* TableDefOf(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidTableDef) : nullptr;
  return iface ? AsDef(iface) : nullptr;
}

ISupports* NewTableDefObject(ISupports* parent, bool byLanguage) {
  RegisterTableDefClass();
  auto* def = new CTableDef(parent, byLanguage);
  CAutoDispatch* object = NewBuiltinObject(byLanguage ? kClassTableDef : kClassTableDefDesign, static_cast<CSupports*>(def));
  def->Release();  // the language object holds it now
  // The arrays need the language object as their owner, so it must exist before they are made.
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  def->dispatch = self;
  try {
    def->fields = NewObjectArray(self, NameTableInternSz(u"fields"), kObjectArrayFields);
    def->indexes = NewObjectArray(self, NameTableInternSz(u"indexes"), kObjectArrayIndexes);
    def->constraints = NewAssocArrayObject();
    // Raises 241 when no database is current; the handler below then releases the half-made
    // object, and with it what was already built.
    def->SetDatabase(CurrentDatabase());
  } catch (...) {
    self->Release();
    throw;
  }
  return self;
}

void NativeNewTableDef(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 1);
  // An argument that is no object is ignored, and the definition has no parent.
  ISupports* parent = argc > 0 && args[0]->type == kTypeObject ? args[0]->GetObject() : nullptr;
  ISupports* self = NewTableDefObject(parent, true);
  // The cell takes its own reference, so the creator's is released next.
  result.SetObject(self);
  self->Release();
}

// ---- the database and the data driver ----

void CTableDef::SetDatabaseObject(ISupports* object) {
  CDatabase* database = DatabaseOfObject(object);
  if (!database) ThrowRuntimeError(kErrorNotADatabase);
  // Counted before the old one is released, because both may be the same object.
  object->AddRef();
  if (databaseObject_) databaseObject_->Release();
  databaseObject_ = object;
  madeDatabaseObject_ = false;
  SetDatabase(database);
}

// Expects a database, not null. Besides taking the reference it resets the table type to the
// database's own, so a type chosen earlier has to be set again.
void CTableDef::SetDatabase(CDatabase* database) {
  if (database != database_) {
    database->AddRef();
    if (database_) database_->Release();
    database_ = database;
    // A language object kept for the former database would make DatabaseObject answer the wrong
    // one.
    if (databaseObject_ && DatabaseOfObject(databaseObject_) != database) {
      databaseObject_->Release();
      databaseObject_ = nullptr;
    }
  }
  // The table types are the new database's; one alone cannot be changed.
  tableTypes_ = database->Native().TableTypes();
  singleType_ = tableTypes_->size() == 1;
  // The database's own type; a local database has the one engine type list.
  BindDriver(database->driverName, {});
}

// The pointer is lent. It is the object set or made earlier, else the database's own language
// object, else one made here and kept for the next call.
ISupports* CTableDef::DatabaseObject() {
  if (databaseObject_) return databaseObject_;
  if (!database_) return nullptr;
  if (database_->dispatch) return database_->dispatch;
  // The session's own database has no language object: one is made for it.
  RegisterDatabaseClass();
  CAutoDispatch* object = NewBuiltinObject(kClassDatabase, static_cast<CSupports*>(database_));
  databaseObject_ = static_cast<CBDispatchBag*>(object)->Self();
  madeDatabaseObject_ = true;
  return databaseObject_;
}

CVXEDataDriver* CTableDef::DataDriver() {
  // Binds on first need. The answer can still be null, without a database or when the engine makes
  // no driver.
  if (!driver_ && database_) BindDriver(tableType, {});
  return driver_;
}

void CTableDef::BindDriver(std::u16string_view type, std::u16string_view languageSource) {
  // SetDatabase binds a driver of its own, which the one for the asked type replaces further down.
  if (!database_) SetDatabase(CurrentDatabase());
  const std::u16string name(type.empty() ? std::u16string_view(database_->driverName) : type);
  CVXE* engine = VxeEngine();
  ISupports* made = engine ? engine->CreateObject(u"DataDriver") : nullptr;
  // Without an engine or a driver object the former driver and type stay in place.
  if (!made) return;
  auto* driver = static_cast<CVXEDataDriver*>(static_cast<CSupports*>(made));
  driver->Attach(name, database_, openState != kDefNeverLoaded ? 2 : 1);
  // A type the driver does not accept is still bound, but `driverKnown_` then keeps its levels
  // from being asked for or set.
  const bool known = driver->LastResult() == 0;
  if (known) {
    try {
      driver->OpenLanguageDriver(languageSource, false);
    } catch (...) {
      // The former driver is still bound at this point, so a language that cannot be opened leaves
      // the definition as it was.
      driver->Release();
      throw;
    }
  }
  if (driver_) driver_->Release();
  driver_ = driver;
  driverKnown_ = known;
  tableType = driver->DriverTypeName();
  // A local table's name follows its type: ".dbf" for one, ".db" for the other.
  if (database_->kind == kKindStandard && !tableName.empty()) {
    const size_t dot = ExtensionAt(tableName);
    if (dot != std::u16string::npos) {
      const std::u16string_view extension = std::u16string_view(tableName).substr(dot);
      std::u16string renamed;
      // "orders.dbf" becomes "orders.db" when the type turns to CANTRIX, and back again for TAZRA;
      // other extensions stay.
      if (EqualsNoCase(extension, u".dbf") && EqualsNoCase(tableType, u"CANTRIX")) renamed = tableName.substr(0, dot) + u".db";
      else if (EqualsNoCase(extension, u".db") && EqualsNoCase(tableType, u"TAZRA")) renamed = tableName.substr(0, dot) + u".dbf";
      if (!renamed.empty()) SetTableName(renamed);
    }
  }
  if (known) version = driver->LevelText();
}

void CTableDef::SetTableType(std::u16string_view type) {
  // The type is fixed once a structure is loaded, and also where the database offers a single
  // type.
  if (loaded || singleType_) ThrowRuntimeError(kErrorReadOnly, u"tableType");
  // Setting the present type again binds nothing and sends no notice.
  if (!tableType.empty() && EqualsNoCase(tableType, type)) return;
  BindDriver(type, {});
  if (IDbNotifiee* notifiee = parent ? QueryAs<IDbNotifiee>(parent, kIidDbNotifiee) : nullptr)
    notifiee->DbNotify(dispatch, kNoticeTableType);
}

void CTableDef::SetTableName(std::u16string_view name) {
  // Giving a first name is no change. Replacing one by another, even in letter case only, makes
  // the next Load reset the table object.
  if (!tableName.empty() && tableName != name) nameChanged = true;
  tableName = std::u16string(name);
}

std::u16string CTableDef::Language() {
  CVXEDataDriver* driver = DataDriver();
  if (!driver || !driver->Locale().IsOpen()) return {};
  return CurrentToWide(driver->Locale().Name());
}

void CTableDef::SetLanguage(std::u16string_view name) {
  // Once a structure is loaded its language can no longer be chosen.
  if (loaded) ThrowRuntimeError(kErrorReadOnly, u"language");
  if (CVXEDataDriver* driver = DataDriver()) driver->OpenLanguageDriver(name, false);
}

void CTableDef::SetVersion(std::u16string_view text) {
  const std::u16string level = Trimmed(text);
  // The present level in another spelling only updates the text and is accepted even with fields
  // present.
  if (EqualsNoCase(level, version)) {
    version = level;
    return;
  }
  // With fields already defined a new level is ignored without an error.
  if (FieldCount() != 0) return;
  version = level;
  CVXEDataDriver* driver = DataDriver();
  if (driver && driverKnown_) driver->SetLevelText(level);
}

// ---- load ----

void CTableDef::Load() {
  if (table_->IsOpen()) table_->Close();
  // The table object still holds what it learned under the old name, so it is reset before the new
  // one is given.
  if (nameChanged) {
    table_->Reset();
    nameChanged = false;
  }
  // Everything from an earlier load goes before the table is opened, so a failed open leaves no
  // old fields, keys or indexes that could pass for the new table's.
  primaryKey.clear();
  keyFields.clear();
  loadedKeyFields.clear();
  for (CFieldProps* f : removed_) f->Release();
  removed_.clear();
  ObjectArrayOf(fields)->Clear();
  ObjectArrayOf(indexes)->Clear();
  if (CAssociativeArray* c = AssocArrayOf(constraints)) c->RemoveAll();

  // A table of an SQL data source is read through the connection.
  if (database_ && database_->kind == kKindOdbc) {
    LoadServerTable(*this);
    tableType = database_->driverName;
    // The server path ends here and sets the same final flags as the local one: nothing modified,
    // no key change pending, and `loaded` on.
    openState = 3;
    modified = keyChanged = keyDropped = false;
    keyState = 0;
    for (uint16_t n : keyFields) loadedKeyFields.push_back(n);
    loaded = true;
    return;
  }
  table_->Database(database_, true);
  table_->TableName(tableName, true);
  table_->Exclusive(exclusive, true);
  // Set before BindDriver is called below, which passes Attach a 2 instead of a 1 once openState
  // has left kDefNeverLoaded.
  openState = kDefLocal;
  int answer = 0;
  const vxe::Result opened = table_->TryOpen(byLanguage ? 3 : 2, answer);
  // A protected table whose user may not read it opens not at all: no right,
  // no structure.
  if (opened == vxe::kNotAuthorised) {
    // The engine's error chain is emptied because the runtime error raised next takes its place.
    vxe::ClearErrorChain();
    ThrowRuntimeError(kErrorNoRight);
  }
  EngineCheck(opened, true);
  // The answer of the open decides first: 1 gives state 4 and 2 gives 6. Otherwise the database
  // kind does: kinds 5 and 6 give 2, others that are not standard give 3, and a standard one keeps
  // kDefLocal.
  if (answer == 1) openState = 4;
  else if (answer == 2) openState = 6;
  else if (database_->kind == 5 || database_->kind == 6) openState = 2;
  else if (database_->kind != kKindStandard) openState = 3;

  CRowset& rowset = *table_->Rowset();
  // Table security: no read right, no structure; without every right the
  // table is read without exclusive use.
  if (CVXERowSet* cursor = rowset.Native()) {
    CDBFSecurity& security = cursor->Security();
    isProtected = security.IsProtected();
    if (isProtected && !security.Check(CDBFSecurity::kRead, 0)) {
      table_->Close();
      ThrowRuntimeError(kErrorNoRight);
    }
    // The table has to be closed before its exclusive use can be given up and it is opened again.
    if (isProtected && !security.Check(CDBFSecurity::kAllRights, 0)) {
      table_->Close();
      table_->Exclusive(false, true);
      table_->Open(byLanguage ? 3 : 2);
      openState = kDefReopenedShared;
    }
  }

  // Taken before BindDriver, which may change the extension in tableName.
  loadedName = tableName;
  tableType = table_->TableType({}, false);
  // Bound again with the language driver of the table itself, in place of the default one.
  BindDriver(tableType, rowset.languageDriver);
  // BindDriver has overwritten the type with the driver's name for it, so the table's own answer
  // is taken once more.
  tableType = table_->TableType({}, false);
  lastUpdate = rowset.lastUpdate;
  // The row set is made to share the definition's own array, so the fields built next appear in
  // `fields`. The new reference is added before the old array is released.
  if (rowset.fields != fields) {
    fields->AddRef();
    if (rowset.fields) rowset.fields->Release();
    rowset.fields = fields;
  }
  customProperties = BuildRowsetFields(rowset, false);
  // Collects the custom property names over all fields, each once: "Note" on one field and "NOTE"
  // on another give a single entry.
  loadedAttributeNames.clear();
  for (size_t i = 0, n = FieldCount(); i < n; ++i)
    if (CFieldProps* f = FieldPropsAt(i); f && f->dispatch)
      for (const auto& pair : CustomPropertyTexts(f->dispatch))
        if (std::none_of(loadedAttributeNames.begin(), loadedAttributeNames.end(),
                         [&](const std::u16string& known) { return EqualsNoCase(known, pair.first); }))
          loadedAttributeNames.push_back(pair.first);
  FillConstraints(rowset);
  // The checks are written into Field objects, so the fields have to be built first.
  if (EqualsNoCase(tableType, u"CANTRIX")) FillCantrixChecks(rowset);
  FillIndexes(rowset);
  for (uint16_t n : keyFields) loadedKeyFields.push_back(n);
  recordCount = table_->RecordCount();
  // The level read from the table replaces the one BindDriver took from the driver, and the driver
  // is then set to it.
  version = table_->LevelText();
  if (driver_ && driverKnown_) driver_->SetLevelText(version);
  // Constraints, checks, indexes and the record count are read through the open cursor, so the
  // table is closed only after them.
  table_->Close();
  modified = keyChanged = keyDropped = false;
  keyState = 0;
  loaded = true;
}

// A level-7 table's constraints into `constraints`, each named by its
// number in the table ("1", "2", ...): the table keeps only their texts.
void CTableDef::FillConstraints(CRowset& rowset) {
  vxe::FieldProperties properties;
  auto* index = QueryAs<IIndex>(constraints, kIidIndex);
  if (!index || !rowset.handle || vxe::GetFieldProperties(rowset.handle, properties) != vxe::kOk) {
    // Properties that cannot be read leave the list empty, and the load goes on.
    vxe::ClearErrorChain();
    return;
  }
  // Counts only the constraints taken, so the names have no gaps whatever other properties stand
  // between them.
  int number = 0;
  for (const vxe::StandardProperty& p : properties.standard) {
    if (p.field != 0 || p.kind != vxe::kPropertyConstraint) continue;
    const std::string digits = std::to_string(++number);
    std::u16string wide;
    rowset.locale.ToWide(p.data, wide);
    CVar key, text;
    key.MakeEmpty();
    text.MakeEmpty();
    key.SetString(std::u16string(digits.begin(), digits.end()));
    text.SetString(wide);
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    if (index->IndexIdOfKey(1, keys, &id, 8)) index->IndexPutValue(id, text);
    key.Release();
    text.Release();
  }
}

bool IsCantrixCheckKind(uint16_t nativeType) {
  switch (nativeType) {
    case 0x101: case 0x102: case 0x103: case 0x104: case 0x105: case 0x10B: case 0x10F: return true;
    default: return false;
  }
}

// A .db table's validity checks (its .val file) into its Field objects'
// required, minimum, maximum and default: the values of texts, numbers,
// short and long integers and dates (a restructure carries those of the
// other kinds as they are).
void CTableDef::FillCantrixChecks(CRowset& rowset) {
  std::vector<vxe::ValidityCheck> checks;
  if (!rowset.handle || vxe::GetValidityChecks(rowset.handle, checks) != vxe::kOk) {
    vxe::ClearErrorChain();
    return;
  }
  for (const vxe::ValidityCheck& check : checks) {
    // The check numbers its fields from 1 and the array from 0; number 0 finds no field and is
    // skipped.
    CFieldProps* f = check.field >= 1 ? FieldPropsAt(check.field - 1u) : nullptr;
    // The object must stand for that very column of the cursor, otherwise a check could land on
    // another field.
    if (!f || f->kind != kFieldOfCursor || f->index != check.field - 1) continue;
    // Set before the kind is tested, so a field whose limits are not taken over still learns that
    // it is required.
    f->required = check.required;
    auto put = [&](bool has, const vxe::FieldValue& value, CVar& cell) {
      if (has) CheckValueToCell(rowset.locale, value, cell);
    };
    const uint16_t type = rowset.Native() ? rowset.Native()->NativeDescAt(check.field - 1u).type : 0;
    if (!IsCantrixCheckKind(type)) continue;
    put(check.hasMin, check.minimum, f->minimum);
    put(check.hasMax, check.maximum, f->maximum);
    put(check.hasDefault, check.defaultValue, f->defaultValue);
  }
}

// The tags and indexes of the open table as index objects: DbfIndex objects
// by key expression for DBF tables, Index objects by key fields for the
// others, whose primary index becomes the primary key instead.
void CTableDef::FillIndexes(CRowset& rowset) {
  CObjectArray* array = ObjectArrayOf(indexes);
  const vxe::CursorHandle cursor = rowset.handle;
  CVXERowSet* native = rowset.Native();
  if (!array || !cursor || !native) return;
  const vxe::CursorProps& props = table_->CursorProps();
  // FoxPro tables take the same path as TAZRA: their indexes are tags with key expressions.
  const bool tazraLike = EqualsNoCase(props.tableType, "TAZRA") || EqualsNoCase(props.tableType, "FOXPRO");
  const size_t fieldCount = native->FieldCount();
  auto fieldName = [&](uint16_t number) {
    std::u16string name;
    // Field numbers count from 1; one outside the table gives an empty name instead of a read past
    // the end.
    if (number >= 1 && number <= fieldCount) rowset.locale.ToWide(native->FieldDescAt(number - 1u).name, name);
    return name;
  };
  auto wide = [&](const std::string& narrow) {
    std::u16string text;
    rowset.locale.ToWide(narrow, text);
    return text;
  };
  bool keyTaken = false;
  for (uint16_t n = 1, count = vxe::IndexCount(cursor); n <= count; ++n) {
    vxe::IndexDesc d;
    if (vxe::GetIndexDesc(cursor, n, d) != vxe::kOk) {
      vxe::ClearErrorChain();
      // An index that cannot be described is left out, and the others are still read.
      continue;
    }
    if (d.fieldCount != 0 && d.keyFields[0] > fieldCount) continue;
    if (!tazraLike && d.primary) {
      // The key: its fields in key order.
      for (uint16_t k = 0; k < d.fieldCount; ++k) {
        // Fields 1 and 2 named order and line give keyFields {1, 2} and primaryKey "order;line".
        // No index object is made for the key.
        keyFields.push_back(d.keyFields[k]);
        if (!primaryKey.empty()) primaryKey += u';';
        primaryKey += fieldName(d.keyFields[k]);
      }
      continue;
    }
    ISupports* object = NewDbIndexObject(dispatch, tazraLike ? 1 : 0, false);
    CDbIndex* index = DbIndexOf(object);
    if (tazraLike) {
      // A tag on a plain field has no expression of its own, so the field's name serves as one.
      index->expression = d.expression ? wide(d.keyExpression) : fieldName(d.keyFields[0]);
      index->indexName = wide(d.tagName);
    } else {
      std::vector<std::u16string> names;
      for (uint16_t k = 0; k < d.fieldCount; ++k) names.push_back(fieldName(d.keyFields[k]));
      SetIndexKeyFields(*index, names);
      index->indexName = wide(d.fileName);
    }
    // The value 33 sets `distinct` and leaves `unique` alone; any other value but 0 sets `unique`.
    if (d.unique == 33) index->distinct = true;
    else index->unique = d.unique != 0;
    index->descending = d.descending != 0;
    index->primary = d.primary != 0;
    if (d.hasFor) index->forExpression = wide(d.forExpression);
    index->engineText = index->indexName;
    // An index just read is no change; IsModified would otherwise report the table as modified
    // after each load.
    index->modified = false;
    // Here the primary key is an expression, the first primary tag's, and keyFields gets no entry.
    if (tazraLike && d.primary && !keyTaken) {
      primaryKey = index->expression;
      keyTaken = true;
    }
    // The creator's reference goes to the array, so nothing is released here.
    array->AddNamed(index->indexName, object, false);
  }
}

void SetIndexKeyFields(CDbIndex& index, const std::vector<std::u16string>& names) {
  CObjectArray* keys = ObjectArrayOf(index.keyFields);
  for (size_t k = 0; k < names.size(); ++k) {
    CVar made;
    made.MakeEmpty();
    NativeNewIndexField(nullptr, made, 0, nullptr);
    ISupports* item = made.GetObject();
    auto* keyField = static_cast<CDbIndexField*>(static_cast<CSupports*>(item->QueryInterface(kIidDbIndexField)));
    keyField->Assign(names[k], false, true);
    const std::string digits = std::to_string(k + 1);
    // The number is set right in three places, "  1" and " 10", so the names also sort in key
    // order as text, up to 999.
    std::u16string position(3 - std::min<size_t>(3, digits.size()), u' ');
    position.append(digits.begin(), digits.end());
    // One reference for the array; the cell gives up its own when it is released below.
    item->AddRef();
    if (keys) keys->AddNamed(position, item, false);
    made.Release();
    // Appends to what the list already holds, so the index is expected to have no key fields yet;
    // a and b give "a;b".
    if (!index.fieldList.empty()) index.fieldList += u';';
    index.fieldList += names[k];
  }
}

// ---- fields ----

uint16_t CTableDef::FieldCount() const {
  const CObjectArray* array = ObjectArrayOf(fields);
  return static_cast<uint16_t>(array ? array->Count() : 0);
}

ISupports* CTableDef::FieldObjectAt(size_t i) const {
  const CObjectArray* array = ObjectArrayOf(fields);
  return array ? array->ItemAt(static_cast<int32_t>(i)) : nullptr;
}

CFieldProps* CTableDef::FieldPropsAt(size_t i) const { return FieldOfObject(FieldObjectAt(i)); }

// Ignores case and gives a position counted from 0; `i` is left alone when nothing is found.
bool CTableDef::FindField(std::u16string_view name, size_t& i) const {
  for (size_t k = 0, n = FieldCount(); k < n; ++k) {
    const CFieldProps* f = FieldPropsAt(k);
    if (f && EqualsNoCase(f->fieldName, name)) {
      i = k;
      return true;
    }
  }
  return false;
}

void CTableDef::AddField(ISupports* field) {
  CFieldProps* f = FieldOfObject(field);
  // An object that is no Field is ignored, and the definition does not count as modified.
  if (!f) return;
  field->AddRef();
  ObjectArrayOf(fields)->AddNamed(f->fieldName, field, false);
  modified = true;
}

void CTableDef::InsertField(size_t i, ISupports* field) {
  CVar cell{};
  // The cell counts the field for the time of the call and is released after the insertion.
  cell.SetObject(field);
  ObjectArrayOf(fields)->Insert(static_cast<int32_t>(i), cell);
  cell.Release();
  modified = true;
}

void CTableDef::MoveField(size_t from, size_t to) {
  CObjectArray* array = ObjectArrayOf(fields);
  if (from == to || from >= FieldCount() || to >= FieldCount()) return;
  const int step = to > from ? 1 : -1;
  // Swaps neighbours step by step, so the fields between keep their order: moving 0 to 2 in A, B,
  // C gives B, A, C and then B, C, A. Equal or outside positions change nothing.
  for (size_t k = from; k != to; k += step) array->Swap(static_cast<int32_t>(k), static_cast<int32_t>(k + step));
  modified = true;
}

void CTableDef::RemoveField(size_t i) {
  CFieldProps* f = FieldPropsAt(i);
  if (!f) return;
  const bool wasLoaded = f->kind == kFieldOfCursor && f->index >= 0;
  // Read before the field leaves the array, which may hold its last reference. It is the field's
  // number in the loaded table, not its present position.
  const uint16_t number = static_cast<uint16_t>(f->index + 1);
  if (wasLoaded) {
    // A field that exists in the table is kept with a reference of its own until the next Load or
    // the end of the definition; a newly added one simply goes.
    f->AddRef();
    removed_.push_back(f);
  }
  CVar key{};
  // The array's keys count from 1, the parameter from 0.
  key.SetInt(static_cast<int32_t>(i + 1));
  ObjectArrayOf(fields)->Delete(key);
  const auto at = std::find(keyFields.begin(), keyFields.end(), number);
  if (wasLoaded && at != keyFields.end()) {
    // A field that leaves a key of several fields ends the key unless it was its last.
    if (keyFields.size() > 1 && at + 1 != keyFields.end()) {
      DropKey();
    } else {
      keyFields.erase(at);
      keyChanged = true;
    }
  }
  modified = true;
}

// The pointers are lent by the array and hold only while their indexes stay in it.
std::vector<CDbIndex*> CTableDef::Indexes() const {
  std::vector<CDbIndex*> list;
  const CObjectArray* array = ObjectArrayOf(indexes);
  for (int32_t k = 0; array && k < array->Count(); ++k)
    if (CDbIndex* index = DbIndexOf(array->ItemAt(k))) list.push_back(index);
  return list;
}

std::vector<CDbIndex*> CTableDef::IndexesOfField(size_t i) const {
  std::vector<CDbIndex*> list;
  const CFieldProps* f = FieldPropsAt(i);
  if (!f) return list;
  for (CDbIndex* index : Indexes()) {
    // Only an index on exactly this field counts. The characters searched for mark compound keys
    // and function calls, so "UPPER(name)" and "a;b" belong to no single field.
    const std::u16string key = Trimmed(index->kind == 1 ? index->expression : index->fieldList);
    if (!key.empty() && key.find_first_of(u"+;,()") == std::u16string::npos && EqualsNoCase(key, f->fieldName))
      list.push_back(index);
  }
  return list;
}

bool CTableDef::PrepareRestructure() {
  for (CDbIndex* index : Indexes()) {
    const int state = index->ChangeState();
    // Indexes marked deleted, and those in a state other than 0 or 3, keep the state they have.
    if ((state == 0 || state == 3) && !index->deleted) index->SetChangeState(1);
  }
  return true;
}

bool CTableDef::HasAutoincField() const {
  for (size_t k = 0, n = FieldCount(); k < n; ++k) {
    const CFieldProps* f = FieldPropsAt(k);
    // The short name, or the name a loaded field shows.
    if (f && (EqualsNoCase(f->type, u"AUTOINC") || EqualsNoCase(f->type, u"AUTOINCREMENT"))) return true;
  }
  return false;
}

size_t CTableDef::ConstraintCount() const {
  CAssociativeArray* c = AssocArrayOf(constraints);
  return c ? static_cast<size_t>(c->KeyCount()) : 0;
}

bool CTableDef::IsModified() const {
  // `keyDropped` alone does not count: DropKey sets `keyChanged` as well when there was a key to
  // lose.
  if (modified || keyChanged) return true;
  for (const CDbIndex* index : Indexes())
    if (index->modified) return true;
  return false;
}

// ---- pick lists ----

int CTableDef::PickCount(std::u16string_view property) {
  if (EqualsNoCase(property, u"tableType")) {
    // SetDatabase normally fills this list; it is asked for here only when that has not happened.
    if (!tableTypes_) tableTypes_ = database_ ? database_->Native().TableTypes() : std::vector<std::u16string>{};
    return static_cast<int>(tableTypes_->size());
  }
  // Answers 1 without reading the languages; the list itself is fetched and sorted only when
  // PickFill needs it.
  if (EqualsNoCase(property, u"language")) return 1;
  if (EqualsNoCase(property, u"version")) {
    if (!levels_) {
      CVXEDataDriver* driver = DataDriver();
      levels_ = driver && driverKnown_ ? driver->ListLevels() : std::vector<std::u16string>{};
    }
    return static_cast<int>(levels_->size());
  }
  return 0;
}

void CTableDef::PickFill(std::vector<std::u16string>& list, std::u16string_view property) {
  if (EqualsNoCase(property, u"language")) {
    if (!languages_) {
      CVXE* engine = VxeEngine();
      languages_ = engine ? engine->LanguageDriverDescriptions() : std::vector<std::u16string>{};
      std::stable_sort(languages_->begin(), languages_->end(),
                       [](const std::u16string& a, const std::u16string& b) { return StrCollate(a, b) < 0; });
    }
    // Appended, so entries the caller already has in the list stay in front.
    list.insert(list.end(), languages_->begin(), languages_->end());
    return;
  }
  const bool types = EqualsNoCase(property, u"tableType");
  if (!types && !EqualsNoCase(property, u"version")) return;
  // Called for its effect, not its answer: it fills the list that is dereferenced next.
  PickCount(property);
  const std::vector<std::u16string>& from = types ? *tableTypes_ : *levels_;
  list.insert(list.end(), from.begin(), from.end());
}

// ---- the primary key ----

bool CTableDef::GetKeyFields(std::vector<std::u16string>& names) const {
  for (uint16_t n : keyFields)
    if (const CFieldProps* f = n >= 1 ? FieldPropsAt(n - 1u) : nullptr) names.push_back(f->fieldName);
  // The answer tells whether there is a key, even if none of its numbers leads to a field any
  // more.
  return !keyFields.empty();
}

bool CTableDef::SetKeyFields(const std::vector<std::u16string>& names) {
  // An empty list leaves the present key alone; removing a key is the work of DropKey.
  if (names.empty()) return true;
  keyFields.clear();
  primaryKey.clear();
  for (const std::u16string& name : names) {
    size_t i = 0;
    if (!FindField(name, i)) break;
    // Key numbers count from 1: fields "id" and "line" at positions 0 and 2 give {1, 3} and the
    // text "id;line". An unknown name ends the loop, and the names after it are not taken.
    keyFields.push_back(static_cast<uint16_t>(i + 1));
    keyChanged = true;
    keyState = 2;
    if (!primaryKey.empty()) primaryKey += u';';
    primaryKey += FieldPropsAt(i)->fieldName;
  }
  return true;
}

bool CTableDef::DropKey() {
  // Tested before the list is cleared, since dropping a key that does not exist is no change to
  // the table.
  if (!keyFields.empty()) keyChanged = true;
  keyFields.clear();
  keyDropped = true;
  keyState = 3;
  primaryKey.clear();
  return true;
}

void CTableDef::GetKeyCandidates(std::vector<std::u16string>& names) {
  CVXEDataDriver* driver = DataDriver();
  for (size_t k = 0, n = FieldCount(); k < n; ++k) {
    const CFieldProps* f = FieldPropsAt(k);
    // Without a driver no type can be judged, so no field is offered.
    if (!f || !driver) continue;
    const int type = driver->FieldTypeIndexOfName(f->type);
    if (driver->IsIndexable(static_cast<size_t>(type))) names.push_back(f->fieldName);
  }
}

void RegisterTableDefClass() {
  static bool registered = false;
  // Each new object calls this, and only the first call registers anything.
  if (registered) return;
  registered = true;
  RegisterObjectArrayClasses();
  AddMemberRecords(kTableDefRows, std::size(kTableDefRows));
  const struct {
    unsigned operation;
    InterfaceOperation entry;
  } accessors[] = {
      {2, ParentAccessor},
      {3, CollectionAccessor<&CTableDef::fields>},
      {4, CollectionAccessor<&CTableDef::indexes>},
      {5, CollectionAccessor<&CTableDef::constraints>},
      {kConstraintsBuilderSlot, EditConstraintsBuilder},
      {6, DatabaseAccessor},
      {7, ReadTextAccessor<&CTableDef::primaryKey>},
      {8, TableNameAccessor},
      {9, TableTypeAccessor},
      {10, RecordCountAccessor},
      {11, LastUpdateAccessor},
      {12, LanguageAccessor},
      {13, VersionAccessor},
  };
  // Ties each number to its accessor; these are the operation numbers the property rows refer to.
  for (const auto& a : accessors) RegisterInterfaceOperation(kIidTableDef, a.operation, a.entry);
  SetClassMembers(kClassTableDef, kTableDefMembers, kTableDefMethods);
  SetClassMembers(kClassTableDefDesign, kTableDefDesignMembers, kTableDefMethods);
}

}  // namespace vorn::data
