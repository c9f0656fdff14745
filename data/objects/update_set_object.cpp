#include "data/objects/update_set_object.h"

#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/record_pairing.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/file_functions.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "platform/japanese_text.h"
#include "platform/locale.h"
#include "vxe/batch_copy.h"
#include "vxe/cursor.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotARowset = 60, kErrorBadSource = 379, kErrorBadDestination = 380, kErrorBadFileName = 185;

enum BatchMode : int { kAppend = 0, kUpdate = 1, kAppendUpdate = 2, kSubtract = 3, kCopy = 4 };

void Check(vxe::Result r) {
  if (r != 0) EngineCheck(r, true);
}

class CUpdateSet final : public CSupports {
 public:
  explicit CUpdateSet(ISupports* parent) : parent_(parent) {
    source.MakeEmpty();
    source.SetString(u"");
    destination.MakeEmpty();
    destination.SetString(u"");
  }
  ISupports* QueryInterface(int id) override {
    return id == kIidUpdateSet ? static_cast<CSupports*>(this) : nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  ISupports* Parent() const { return parent_; }
  void Execute(int mode);
  void Sort(const std::vector<UpdateSetSortField>& fields);

  CVar source, destination;
  std::u16string keyViolationTableName, problemTableName, changedTableName, indexName;
  bool transliterate = true;
  // What the last operation set aside: records refused for a value, for a
  // key, and target records it changed or deleted.
  uint32_t problemCount = 0, keyViolationCount = 0, changedCount = 0;

 private:
  ~CUpdateSet() override {
    source.Clear();
    destination.Clear();
  }
  ISupports* parent_;
};

CUpdateSet* AsUpdateSet(ISupports* iface) { return static_cast<CUpdateSet*>(static_cast<CSupports*>(iface)); }

// A table named by a text: its database (by a ":database:" prefix, else the
// default one) and its name in the engine's characters.
struct NamedTable {
  vxe::DatabaseHandle db = 0;
  std::string name;
};
// A table to be written whose name holds a wildcard is refused as a bad
// file name rather than made into a file of that name (a source of that
// name is only not found).
void RefuseWildcardTarget(std::u16string_view tableName, std::u16string_view given) {
  if (HasWildcard(tableName)) ThrowRuntimeError(kErrorBadFileName, given);
}

NamedTable NameTable(const std::u16string& text, bool written) {
  TableOpenRequest request;
  SettleTableNameAsGiven(text, request);
  if (written) RefuseWildcardTarget(request.tableName, text);
  if (!request.database) RaiseError(244);
  NamedTable t;
  t.db = request.database->handle;
  Check(WideToEngineForDatabase(t.db, request.tableName, t.name));
  return t;
}

// The Rowset of an object value: error 60 for any other object.
CRowset* RowsetOf(const CVar& cell) {
  ISupports* object = cell.GetObject();
  ISupports* rowset = object ? object->QueryInterface(kIidRowSetProps) : nullptr;
  if (!rowset) ThrowRuntimeError(kErrorNotARowset);
  return static_cast<CRowset*>(static_cast<CSupports*>(rowset));
}

struct OwnedCursor {
  vxe::CursorHandle handle = 0;
  ~OwnedCursor() {
    if (handle) vxe::CloseCursor(handle);
  }
};

// The physical numbers of the cursor's records, in its order.
std::vector<uint32_t> RecordsInOrder(vxe::CursorHandle c) {
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(c, props));
  std::vector<uint8_t> record(props.recordSize);
  std::vector<uint32_t> records;
  Check(vxe::SetToBegin(c));
  for (;;) {
    vxe::RecordProps rp;
    const vxe::Result r = vxe::GetNext(c, false, record.data(), &rp);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    records.push_back(rp.physicalNo);
  }
  return records;
}

// The records one operation sets aside, by their physical numbers: source
// records refused for a value the target cannot take (only when there is a
// problem table to take them; without one the value is left blank) or for a
// key a distinct index has already (when there is a key-violation table;
// without one the refusal is raised), and the target records it changes or
// deletes (collected before the first change, for the changed table).
struct SetAside {
  bool problems = false, keyViolations = false, changes = false;
  std::vector<uint32_t> problemRecords, keyViolationRecords, changedRecords;
  std::unordered_set<uint32_t> changedSeen;
};

// An insert or rewrite the target refused for a key goes aside when it can.
bool KeptAside(vxe::Result r, SetAside& aside, uint32_t sourceRecord) {
  if (r != vxe::kKeyViolation || !aside.keyViolations) return false;
  vxe::ClearErrorChain();
  aside.keyViolationRecords.push_back(sourceRecord);
  return true;
}

// Walks the source: each record is put in the target's layout (a blank
// record filled through the pairs) and given to `each` with its physical
// number. A record with a value the target cannot take is set aside instead
// when there is a problem table (noted only with `note`).
template <class Each>
void EachInTargetLayout(vxe::CursorHandle source, vxe::CursorHandle target, const FieldsByName& pairs,
                        SetAside& aside, bool note, std::vector<uint8_t>& record, Each each) {
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(target, props));
  std::vector<uint8_t> from(pairs.SourceRecordSize());
  record.resize(props.recordSize);
  Check(vxe::SetToBegin(source));
  for (;;) {
    vxe::RecordProps rp;
    const vxe::Result r = vxe::GetNext(source, false, from.data(), &rp);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    Check(vxe::InitRecord(target, record.data()));
    const bool whole = pairs.Fill(from.data(), record.data());
    if (!whole && aside.problems) {
      if (note) aside.problemRecords.push_back(rp.physicalNo);
    } else {
      each(rp.physicalNo, from.data());
    }
    vxe::FreeBlob(target, record.data(), 0);
  }
}

// Every record of the source added to the target, fields paired by name.
void AppendByName(vxe::CursorHandle source, vxe::CursorHandle target, SetAside& aside) {
  const FieldsByName pairs(source, target);
  std::vector<uint8_t> to;
  EachInTargetLayout(source, target, pairs, aside, true, to, [&](uint32_t sourceRecord, const uint8_t*) {
    const vxe::Result inserted = vxe::Insert(target, false, to.data());
    if (!KeptAside(inserted, aside, sourceRecord)) Check(inserted);
  });
}

// Update, append-or-update and delete: each source record, in the target's
// layout (fields paired by name), is sought by its key in the target's
// controlling index; a record found is overwritten with the paired fields or
// deleted, one not found is added (append-or-update) or passed over.
// `noting` walks the same way changing nothing: it notes the target records
// that the walk would change.
void MatchByKey(vxe::CursorHandle source, vxe::CursorHandle target, int mode, SetAside& aside, bool noting) {
  const FieldsByName pairs(source, target);
  std::vector<uint8_t> probe, found, key;
  EachInTargetLayout(source, target, pairs, aside, !noting, probe, [&](uint32_t sourceRecord, const uint8_t* from) {
    Check(vxe::ExtractKey(target, probe.data(), key));
    const vxe::Result sought = vxe::SetToKey(target, 0, key.data(), static_cast<uint16_t>(key.size()));
    if (sought != 0 && sought != vxe::kRecordNotFound) Check(sought);
    vxe::ClearErrorChain();
    found.resize(probe.size());
    vxe::Result written = 0;
    if (noting) {
      if (sought != 0) return;
      vxe::RecordProps at;
      Check(vxe::GetCurrent(target, false, found.data(), &at));
      if (aside.changedSeen.insert(at.physicalNo).second) aside.changedRecords.push_back(at.physicalNo);
      return;
    }
    if (sought == 0) {
      if (mode == kSubtract) {
        written = vxe::Delete(target);
      } else {
        Check(vxe::GetCurrent(target, true, found.data(), nullptr));
        pairs.Fill(from, found.data());
        written = vxe::Modify(target, found.data(), true);
        vxe::FreeBlob(target, found.data(), 0);
      }
    } else if (mode == kAppendUpdate) {
      written = vxe::Insert(target, false, probe.data());
    }
    if (!KeptAside(written, aside, sourceRecord)) Check(written);
  });
}

// A copy into a Rowset replaces what its table held: a table in exclusive
// use is emptied; in a shared one every record the Rowset shows is deleted
// (others may be reading them).
void ReplaceRecords(vxe::CursorHandle target) {
  const vxe::Result emptied = vxe::EmptyTable(target);
  if (emptied == 0) return;
  if (emptied != vxe::kNeedExclusive) Check(emptied);
  vxe::ClearErrorChain();
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(target, props));
  std::vector<uint8_t> record(props.recordSize);
  Check(vxe::SetToBegin(target));
  for (;;) {
    const vxe::Result r = vxe::GetNext(target, false, record.data(), nullptr);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    if (record[0] != '*') Check(vxe::Delete(target));
  }
}

// A table of the records set aside, made by the engine in the database its
// name gives (none is made when there are none).
void WriteAside(vxe::CursorHandle from, const std::vector<uint32_t>& records, const std::u16string& name) {
  if (records.empty()) return;
  const NamedTable t = NameTable(name, true);
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(from, records, {}, t.db, t.name, false, copied));
}

// A Rowset whose cursor the move walks stands where it stood after it, its
// row as read or edited; a destination's row is read again unless edited
// (the move may have changed it).
struct RowsetPlace {
  CVXERowSet* cursor = nullptr;
  CVXERowSet::Place place;
  bool reread = false;
  void Leave(CRowset* rowset, bool destination) {
    cursor = rowset->Native();
    if (cursor) place = cursor->LeavePlace();
    reread = destination;
  }
  ~RowsetPlace() {
    if (!cursor) return;
    cursor->ReturnToPlace(place);
    if (reread) cursor->RereadRecord();
  }
};

void CUpdateSet::Execute(int mode) {
  // The source: a table name or a Rowset.
  OwnedCursor opened;
  RowsetPlace sourcePlace, destinationPlace;
  vxe::CursorHandle from = 0;
  if (source.Is(kFlagCharacter)) {
    if (source.View().empty()) ThrowRuntimeError(kErrorBadSource);
    const NamedTable t = NameTable(std::u16string(source.View()), false);
    vxe::OpenTableArgs args;
    args.name = t.name;
    args.readOnly = true;
    Check(vxe::OpenTable(t.db, args, opened.handle));
    from = opened.handle;
  } else if (source.type == kTypeObject) {
    CRowset* rowset = RowsetOf(source);
    from = rowset->handle;
    if (from) sourcePlace.Leave(rowset, false);
  } else {
    ThrowRuntimeError(kErrorBadSource);
  }
  if (!from) ThrowRuntimeError(kErrorBadSource);
  const bool byKey = mode == kUpdate || mode == kAppendUpdate || mode == kSubtract;
  // The destination: a Rowset's cursor, or a table name.
  vxe::CursorHandle to = 0;
  NamedTable named;
  if (destination.Is(kFlagCharacter)) {
    if (destination.View().empty()) ThrowRuntimeError(kErrorBadDestination);
    named = NameTable(std::u16string(destination.View()), true);
  } else if (destination.type == kTypeObject) {
    CRowset* rowset = RowsetOf(destination);
    to = rowset->handle;
    if (!to) ThrowRuntimeError(kErrorBadDestination);
    if (to != from) destinationPlace.Leave(rowset, true);
    if (byKey && !indexName.empty()) SetRowsetIndexName(rowset, indexName);
  } else {
    ThrowRuntimeError(kErrorBadDestination);
  }
  SetAside aside;
  aside.problems = !problemTableName.empty();
  aside.keyViolations = !keyViolationTableName.empty();
  aside.changes = byKey && !changedTableName.empty();
  // The tables of what was set aside are written once the move is done.
  OwnedCursor target;
  auto finish = [&] {
    problemCount = static_cast<uint32_t>(aside.problemRecords.size());
    keyViolationCount = static_cast<uint32_t>(aside.keyViolationRecords.size());
    changedCount = static_cast<uint32_t>(aside.changedRecords.size());
    WriteAside(from, aside.problemRecords, problemTableName);
    WriteAside(from, aside.keyViolationRecords, keyViolationTableName);
  };
  problemCount = keyViolationCount = changedCount = 0;
  if (byKey) {
    if (!to) {
      // A named table opens here, in the order of `indexName`.
      vxe::OpenTableArgs args;
      args.name = named.name;
      Check(vxe::OpenTable(named.db, args, target.handle));
      if (!indexName.empty()) Check(vxe::SwitchToIndex(target.handle, "", WideToCurrent(indexName), false));
      to = target.handle;
    }
    // The changed table holds the target records as they were: they are
    // noted and copied before the first of them changes.
    if (aside.changes) {
      MatchByKey(from, to, mode, aside, true);
      WriteAside(to, aside.changedRecords, changedTableName);
    }
    MatchByKey(from, to, mode, aside, false);
    finish();
    return;
  }
  if (to) {
    if (mode == kCopy) ReplaceRecords(to);
    AppendByName(from, to, aside);
    finish();
    return;
  }
  // A named table: appended to when it exists; made from the source when
  // it does not, and always for a copy.
  if (mode == kAppend) {
    vxe::OpenTableArgs args;
    args.name = named.name;
    const vxe::Result r = vxe::OpenTable(named.db, args, target.handle);
    if (r == 0) {
      AppendByName(from, target.handle, aside);
      finish();
      return;
    }
    if (r != vxe::kTableNotFound) Check(r);
    vxe::ClearErrorChain();
  }
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(from, RecordsInOrder(from), {}, named.db, named.name, false, copied));
}

// The sort dialog's sort: the source Rowset's records in the order of the
// fields, written as a new table of the default database.
void CUpdateSet::Sort(const std::vector<UpdateSetSortField>& fields) {
  std::vector<vxe::SortKey> keys;
  for (const UpdateSetSortField& f : fields) {
    vxe::SortKey k;
    k.field = static_cast<uint16_t>(f.field + 1);
    k.descending = (f.flags & 1) != 0;
    k.caseInsensitive = (f.flags & 2) != 0;
    // A double-byte system collates by the kind the field asks for.
    if (IsDbcsSystem() && (f.flags & 0x7C)) {
      k.caseInsensitive = false;
      k.compare = AsianSortOfType((f.flags >> 2) & 7);
    }
    keys.push_back(k);
  }
  if (source.type != kTypeObject) ThrowRuntimeError(kErrorBadSource);
  const vxe::CursorHandle from = RowsetOf(source)->handle;
  if (!from) RaiseError(236);
  if (!destination.Is(kFlagCharacter) || destination.View().empty()) ThrowRuntimeError(kErrorBadDestination);
  // A database prefix is passed over: the sorted table goes into the default database.
  std::u16string name(destination.View());
  if (name.size() > 1 && name[0] == u':') {
    const size_t end = name.find(u':', 1);
    if (end != std::u16string::npos) name.erase(0, end + 1);
  }
  RefuseWildcardTarget(name, destination.View());
  CDbSession* session = CurrentWorkAreaSet().Session();
  if (!session || !session->defaultDatabase) RaiseError(244);
  const vxe::DatabaseHandle db = session->defaultDatabase->handle;
  std::string engineName;
  Check(WideToEngineForDatabase(db, name, engineName));
  std::vector<uint32_t> records = RecordsInOrder(from);
  Check(vxe::SortRecordNumbers(from, records, keys));
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(from, records, {}, db, engineName, false, copied));
}

// ---- the language members ----

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsUpdateSet(iface)->Parent();
  return 0;
}

intptr_t TransliterateAccessor(ISupports* iface, AccessorValue* value, int set) {
  CUpdateSet* u = AsUpdateSet(iface);
  if (set) u->transliterate = value->integer != 0;
  value->integer = u->transliterate ? 1 : 0;
  return 0;
}

// `source` and `destination`: any value; an object must be a Rowset (60).
template <CVar CUpdateSet::*member>
intptr_t CellAccessor(ISupports* iface, AccessorValue* value, int set) {
  CVar& cell = AsUpdateSet(iface)->*member;
  CVar& given = *AsCVar(value->cell);
  if (set) {
    if (given.type == kTypeObject) RowsetOf(given);
    cell.Clear();
    cell.MakeKeptCopy(given);
    return 0;
  }
  given.MakeOwnedCopy(cell);
  return 0;
}

template <std::u16string CUpdateSet::*member>
intptr_t TextAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsUpdateSet(iface)->*member = value->text;
  value->text = AsUpdateSet(iface)->*member;
  return 0;
}

template <int mode>
void MethodExecute(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsUpdateSet(t)->Execute(mode);
  result.SetLogical(1);
}

// clang-format off
enum : uint32_t {
  kParentRecord = kUpdateSetRecords, kTransliterateRecord, kSourceRecord, kDestinationRecord,
  kKeyViolationRecord, kProblemRecord, kChangedRecord, kIndexNameRecord,
};
const MemberRecord kUpdateSetRows[] = {
    //       number                name                       cat  type            flags            interface      op
    Property(kParentRecord,        u"parent",                 0,   kMemberObject,  kRecordReadOnly, kIidUpdateSet, 0),
    Property(kTransliterateRecord, u"transliterate",          0,   kMemberLogical, 0,               kIidUpdateSet, 2),
    Property(kSourceRecord,        u"source",                 0,   kMemberValue,   0,               kIidUpdateSet, 6),
    Property(kDestinationRecord,   u"destination",            0,   kMemberValue,   0,               kIidUpdateSet, 7),
    Property(kKeyViolationRecord,  u"keyViolationTableName",  0,   kMemberString,  0,               kIidUpdateSet, 8),
    Property(kProblemRecord,       u"problemTableName",       0,   kMemberString,  0,               kIidUpdateSet, 9),
    Property(kChangedRecord,       u"changedTableName",       0,   kMemberString,  0,               kIidUpdateSet, 10),
    Property(kIndexNameRecord,     u"indexName",              0,   kMemberString,  0,               kIidUpdateSet, 11),
};
const uint16_t kUpdateSetMembers[] = {kRecordClassName, kRecordBaseClassName, kParentRecord, kSourceRecord,
                                      kDestinationRecord, kIndexNameRecord, kKeyViolationRecord, kProblemRecord,
                                      kChangedRecord, kTransliterateRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kUpdateSetMethods[] = {
    //  name              interface      entry                           signature       kind text
    {-1, u"append",       kIidUpdateSet, MethodExecute<kAppend>,         &kAnyArguments, 0,   0},
    {-1, u"update",       kIidUpdateSet, MethodExecute<kUpdate>,         &kAnyArguments, 0,   0},
    {-1, u"appendUpdate", kIidUpdateSet, MethodExecute<kAppendUpdate>,   &kAnyArguments, 0,   0},
    {-1, u"delete",       kIidUpdateSet, MethodExecute<kSubtract>,       &kAnyArguments, 0,   0},
    {-1, u"copy",         kIidUpdateSet, MethodExecute<kCopy>,           &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

void UpdateSetSort(ISupports* updateSet, const std::vector<UpdateSetSortField>& fields) {
  ISupports* inner = updateSet ? updateSet->QueryInterface(kIidUpdateSet) : nullptr;
  if (!inner) ThrowRuntimeError(kErrorBadSource);
  AsUpdateSet(inner)->Sort(fields);
}

void SortRowsetIntoTable(ISupports* rowsetObject, std::u16string_view table,
                         const std::vector<UpdateSetSortField>& fields) {
  auto* updateSet = new CUpdateSet(nullptr);
  struct Held {
    CUpdateSet* set;
    ~Held() { set->Release(); }
  } held{updateSet};
  updateSet->source.SetObject(rowsetObject);
  updateSet->destination.SetString(std::u16string(table));
  updateSet->Sort(fields);
}

void NativeNewUpdateSet(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  RegisterUpdateSetClass();
  ISupports* parent = argc > 0 && args[0]->type == kTypeObject ? args[0]->GetObject() : nullptr;
  auto* inner = new CUpdateSet(parent);
  CAutoDispatch* object = NewBuiltinObject(kClassUpdateSet, static_cast<CSupports*>(inner));
  inner->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  result.SetObject(self);
  self->Release();
}

void RegisterUpdateSetClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kUpdateSetRows, std::size(kUpdateSetRows));
  RegisterInterfaceOperation(kIidUpdateSet, 0, ParentAccessor);
  RegisterInterfaceOperation(kIidUpdateSet, 2, TransliterateAccessor);
  RegisterInterfaceOperation(kIidUpdateSet, 6, CellAccessor<&CUpdateSet::source>);
  RegisterInterfaceOperation(kIidUpdateSet, 7, CellAccessor<&CUpdateSet::destination>);
  RegisterInterfaceOperation(kIidUpdateSet, 8, TextAccessor<&CUpdateSet::keyViolationTableName>);
  RegisterInterfaceOperation(kIidUpdateSet, 9, TextAccessor<&CUpdateSet::problemTableName>);
  RegisterInterfaceOperation(kIidUpdateSet, 10, TextAccessor<&CUpdateSet::changedTableName>);
  RegisterInterfaceOperation(kIidUpdateSet, 11, TextAccessor<&CUpdateSet::indexName>);
  SetClassMembers(kClassUpdateSet, kUpdateSetMembers, kUpdateSetMethods);
}

}  // namespace vorn::data
