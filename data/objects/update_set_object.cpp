#include "data/objects/update_set_object.h"

#include <iterator>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/record_pairing.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "vxe/batch_copy.h"
#include "vxe/cursor.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNotARowset = 60, kErrorBadSource = 379, kErrorBadDestination = 380;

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

  CVar source, destination;
  std::u16string keyViolationTableName, problemTableName, changedTableName, indexName;
  bool transliterate = true;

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
NamedTable NameTable(const std::u16string& text) {
  TableOpenRequest request;
  if (!SettleTableName(text, false, request, 0) || !request.database) RaiseError(244);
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

// Every record of the source added to the target, fields paired by name.
void AppendByName(vxe::CursorHandle source, vxe::CursorHandle target) {
  const FieldsByName pairs(source, target);
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(target, props));
  std::vector<uint8_t> from(pairs.SourceRecordSize()), to(props.recordSize);
  Check(vxe::SetToBegin(source));
  for (;;) {
    const vxe::Result r = vxe::GetNext(source, false, from.data(), nullptr);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    Check(vxe::InitRecord(target, to.data()));
    pairs.Fill(from.data(), to.data());
    const vxe::Result inserted = vxe::Insert(target, false, to.data());
    vxe::FreeBlob(target, to.data(), 0);
    Check(inserted);
  }
}

// Update, append-or-update and delete: each source record, in the target's
// layout (fields paired by name), is sought by its key in the target's
// controlling index; a record found is overwritten with the paired fields or
// deleted, one not found is added (append-or-update) or passed over.
void MatchByKey(vxe::CursorHandle source, vxe::CursorHandle target, int mode) {
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(target, props));
  const FieldsByName pairs(source, target);
  std::vector<uint8_t> from(pairs.SourceRecordSize()), probe(props.recordSize), found(props.recordSize);
  std::vector<uint8_t> key;
  Check(vxe::SetToBegin(source));
  for (;;) {
    const vxe::Result r = vxe::GetNext(source, false, from.data(), nullptr);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    Check(vxe::InitRecord(target, probe.data()));
    pairs.Fill(from.data(), probe.data());
    Check(vxe::ExtractKey(target, probe.data(), key));
    const vxe::Result sought = vxe::SetToKey(target, 0, key.data(), static_cast<uint16_t>(key.size()));
    if (sought != 0 && sought != vxe::kRecordNotFound) Check(sought);
    vxe::ClearErrorChain();
    vxe::Result written = 0;
    if (sought == 0) {
      if (mode == kSubtract) {
        written = vxe::Delete(target);
      } else {
        Check(vxe::GetCurrent(target, true, found.data(), nullptr));
        pairs.Fill(from.data(), found.data());
        written = vxe::Modify(target, found.data(), true);
        vxe::FreeBlob(target, found.data(), 0);
      }
    } else if (mode == kAppendUpdate) {
      written = vxe::Insert(target, false, probe.data());
    }
    vxe::FreeBlob(target, probe.data(), 0);
    Check(written);
  }
}

void CUpdateSet::Execute(int mode) {
  // The source: a table name or a Rowset.
  OwnedCursor opened;
  vxe::CursorHandle from = 0;
  if (source.Is(kFlagCharacter)) {
    if (source.View().empty()) ThrowRuntimeError(kErrorBadSource);
    const NamedTable t = NameTable(std::u16string(source.View()));
    vxe::OpenTableArgs args;
    args.name = t.name;
    args.readOnly = true;
    Check(vxe::OpenTable(t.db, args, opened.handle));
    from = opened.handle;
  } else if (source.type == kTypeObject) {
    from = RowsetOf(source)->handle;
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
    named = NameTable(std::u16string(destination.View()));
  } else if (destination.type == kTypeObject) {
    CRowset* rowset = RowsetOf(destination);
    to = rowset->handle;
    if (!to) ThrowRuntimeError(kErrorBadDestination);
    if (byKey && !indexName.empty()) SetRowsetIndexName(rowset, indexName);
  } else {
    ThrowRuntimeError(kErrorBadDestination);
  }
  if (byKey) {
    OwnedCursor target;
    if (!to) {
      // A named table opens here, in the order of `indexName`.
      vxe::OpenTableArgs args;
      args.name = named.name;
      Check(vxe::OpenTable(named.db, args, target.handle));
      if (!indexName.empty()) Check(vxe::SwitchToIndex(target.handle, "", WideToCurrent(indexName), false));
      to = target.handle;
    }
    MatchByKey(from, to, mode);
    return;
  }
  if (to) {
    if (mode == kCopy) RaiseErrorArg(198, u"UpdateSet copy into a Rowset");
    AppendByName(from, to);
    return;
  }
  // A named table: appended to when it exists; made from the source when
  // it does not, and always for a copy.
  if (mode == kAppend) {
    OwnedCursor target;
    vxe::OpenTableArgs args;
    args.name = named.name;
    const vxe::Result r = vxe::OpenTable(named.db, args, target.handle);
    if (r == 0) {
      AppendByName(from, target.handle);
      return;
    }
    if (r != vxe::kTableNotFound) Check(r);
    vxe::ClearErrorChain();
  }
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(from, RecordsInOrder(from), {}, named.db, named.name, false, copied));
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
    cell.MakeOwnedCopy(given);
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
