/*
 * Drives one open table of a work area: it opens and closes it, moves through it, changes its
 * records and structure listings, and tells its state. table_ opens and closes, rowset_ holds the
 * position and the pending edit, and some commands go straight to the engine's cursor and then
 * bring the rowset up to date. OpenTable and AttachRowset both go through FinishOpen, which fills
 * desc_, the description that much of the other code reads. Once closed_ is set, many methods
 * answer with a neutral value instead of reaching the cursor. CloseTable should come before the
 * last Release, because it posts a pending record where the destructor abandons it.
 */
#include "data/workarea/fenwa_driver.h"

#include "engine/services/app.h"
#include "data/workarea/clone_layer.h"


#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_field.h"
#include "data/workarea/carry.h"
#include "data/workarea/index_expressions.h"
#include "data/workarea/relations.h"
#include "data/workarea/scope.h"
#include "data/engine/vxe_rowset.h"
#include "data/engine/vxe_table.h"
#include "data/objects/rowset_object.h"
#include "data/workarea/work_areas.h"
#include "vxe/cantrix_format.h"
#include "vxe/dbf_table.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/names.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/file_names.h"
#include "engine/services/output.h"
#include "host/os/paths.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr uint16_t kInternalWorkArea = 226;
constexpr Result kNoRecordToUndelete = 10756;  // RECALL of a record without the mark
constexpr unsigned kTextIndexFileMissing = 20619;

// Counts the drivers constructed and not yet destroyed, so a closed driver that is still
// referenced is included.
int& LiveDrivers() {
  static int count = 0;
  return count;
}

std::u16string NumberText(int32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::u16string Resource(unsigned id) { return std::u16string(ResourceString(id)); }

// The pending error of a failed open, by engine result.
MappedError MapOpenFailure(Result r, int kind, const std::u16string& name, const std::u16string& namingText,
                           const std::u16string& tablePath) {
  std::u16string index, message;
  // An index named in the engine's error context turns some failures of a kind 1 table into index
  // errors. For 0x220A that is 337, with a message when the index file is not beside the table and
  // with the bare index name when it is; without an index it is 239 with the engine's own text.
  const bool hasIndex = EngineGetErrorContext(kContextIndex, index) == 0 && !index.empty();
  EngineGetErrorMessage(r, message);
  switch (r) {
    case 0x220A:
      // An index that is not there says so: the same error as one that
      // does not fit the table, with what happened.
      if (kind == 1 && hasIndex && !IndexFileBesideTable(tablePath, index))
        return {337, FormatMessageText(ResourceString(kTextIndexFileMissing), {index})};
      if (kind == 1 && hasIndex) return {337, index};
      return {239, message};
    case 0x2301: case 0x2401: return {kind == 1 ? 30u : 325u, name};
    case 0x2406: return {287, name};
    case 0x2703: case 0x2737: case 0x2739:
      // A name no file can have (a NUL in it) is an invalid file name, not
      // a damaged table.
      if (name.find(u'\0') != std::u16string::npos) return {185, name};
      return {320, name};
    case 0x270D: return kind == 1 && hasIndex ? MappedError{338, index} : MappedError{239, message};
    case 0x271F: return kind == 1 ? MappedError{133, {}} : MappedError{0, {}};
    // Three causes are told apart in order: what MapHeldByThisProgram recognises, then 231 when
    // the file name manager holds the name, and 108 otherwise.
    case 0x2729: case 0x2803: case 0x2805: case 0x2B32:
      if (std::optional<MappedError> here = MapHeldByThisProgram(static_cast<uint16_t>(r))) return *here;
      return {GetFileNameManager().Holds(name) ? 231u : 108u, HostPathText(namingText)};
    case 0x272F: return {231, name};
    case 0x2907: case 0x2B02: return {165, name};
    default: return MapEngineCode(r);
  }
}

}  // namespace

int CFenwaDriver::LiveCount() { return LiveDrivers(); }

// The rowset belongs to the table object, so the driver takes a reference of its own. The slot
// number from the registration also serves as the rowset's cursor number, and the destructor must
// free that slot.
CFenwaDriver::CFenwaDriver(uint16_t workArea) : workArea_(workArea), table_(NewVXETable()), rowset_(table_->Rowset()) {
  rowset_->AddRef();
  rowset_->workArea = workArea;
  driverHandle_ = static_cast<int16_t>(RegisterDataObjectSlot(this));
  rowset_->cursorNumber = static_cast<uint16_t>(driverHandle_);
  ++LiveDrivers();
}

CFenwaDriver::~CFenwaDriver() {
  --LiveDrivers();
  locateScope_.reset();
  scanScopes_.clear();
  filter_.reset();
  if (!closed_) {
    // The work-area layer closes a table before it lets its driver go; a
    // driver dropped while open still closes its table (and a temporary one
    // is deleted), without posting what is pending.
    rowset_->Abandon();
    RegisterOpenFileNames(false);
    RelationClearAll(*this, true);
    table_->Close();
    closed_ = true;
    ++dataObjectSlotChanges;
    if (deleteOnClose_) EngineDeleteTable(databaseHandle_, tableFileName_, u"");
  }
  // Done for a closed driver too: CloseTable leaves the slot, the alias and the references in
  // place, so the alias stays taken until the driver itself goes.
  FreeDataObjectSlot(driverHandle_);
  GiveUpAlias();
  rowset_->Release();
  table_->Release();
  if (database_) database_->Release();
}

uint32_t CFenwaDriver::Release() {
  // The count is kept in a local because the object, and refCount_ with it, is gone after the
  // delete.
  const int32_t n = --refCount_;
  if (n == 0) delete this;
  return static_cast<uint32_t>(n);
}

ISupports* CFenwaDriver::QueryInterface(int id) {
  // The listed rowset ids go to the rowset and unknown ids to the table object. Handing out `this`
  // or the fields adds no reference here.
  switch (id) {
    case kIidTableDriver: return this;
    case kIidField: return &Fields();
    case kIidPrimaryKey: case kIidRowSetProps: case kIidRowSetLock: case kIidRightsCheck: case 155: case 156:
    case kIidRowSetNotify: case 220: case 252:
      return rowset_->QueryInterface(id);
    default: return table_->QueryInterface(id);
  }
}

CVXERowSet& CFenwaDriver::Cursor() const { return *rowset_->Native(); }
CVXEField& CFenwaDriver::Fields() const { return Cursor().Fields(); }

// ---- opening and closing ----

uint16_t CFenwaDriver::OpenTable(const TableOpenRequest& request, uint16_t flags, int aliasIndex) {
  tableKind_ = request.tableKind;
  // Cleared first so that the failure path below can tell an error noted during this open from an
  // older one.
  Errors().current = 0;
  CDatabase* database = request.database;
  if (!database) {
    CDbSession* session = DefaultSession();
    database = session ? session->defaultDatabase : nullptr;
  }
  if (!database) RaiseError(38);
  // A work area holds engine tables: a data source's are reached by SQL.
  if (database->kind == kKindOdbc) RaiseNotAvailable(u"USE");
  // The new reference is taken before the old one is released, so opening again on the same
  // database cannot drop its last reference.
  database->AddRef();
  if (database_) database_->Release();
  database_ = database;
  fileDatabase_ = database->IsLocal();
  databaseHandle_ = database->handle;
  tableFileName_ = request.tableName;
  // The alias is taken before the open, from the name as requested, which is why the failure path
  // has to give it up again.
  if (!(flags & kOpenNoAlias)) AssignAlias(aliasIndex);
  table_->Database(database, true);
  table_->TableName(request.tableName, true);
  // kOpenNotExclusive wins when both flags are set.
  table_->Exclusive((flags & kOpenExclusive) && !(flags & kOpenNotExclusive), true);
  table_->ReadOnly((flags & kOpenReadOnly) != 0, true);
  table_->RetryOpen(true, true);
  int answer = 0;
  Result r = table_->TryOpen(0, answer);
  if (r == 0) r = FinishOpen();
  if (r && r != vxe::kEndOfFile) {
    GiveUpAlias();
    if (table_->IsOpen()) table_->Close();
    closed_ = true;
    ++dataObjectSlotChanges;
    // A table named in a database lies in the database's folder.
    std::u16string tablePath = request.tableName;
    // Only a name without a slash is joined: with the database path /data, t.dbf becomes
    // /data/t.dbf, while sub/t.dbf stays as it is. MapOpenFailure uses the result to look for an
    // index file beside the table.
    if (!database->path.empty() && tablePath.find(u'/') == std::u16string::npos)
      tablePath = database->path + u"/" + tablePath;
    const MappedError mapped = MapOpenFailure(r, tableKind_, request.tableName, request.tableName, tablePath);
    // An error already noted during the open is kept; the mapped one only fills the gap.
    if (!Errors().current) {
      KeepEngineResult(r);
      Errors().current = static_cast<uint16_t>(mapped.number);
      Errors().sharedArgument = mapped.text;
    }
    return r;
  }
  // Set after the open has succeeded. The names are reserved last because RegisterOpenFileNames
  // reads desc_ and tableFileName_, which FinishOpen has just filled from the opened table.
  deleteOnClose_ = (flags & kOpenDeleteOnClose) != 0;
  written_ = false;
  RegisterOpenFileNames(true);
  return r;
}

// Takes over a cursor that is already open, where OpenTable opens one by name. Failures are raised
// from here rather than returned, and each failure path marks the driver closed first, so that the
// destructor does not close the table again.
void CFenwaDriver::AttachRowset(vxe::CursorHandle cursor, CDatabase& database, int aliasIndex) {
  Errors().current = 0;
  database.AddRef();
  if (database_) database_->Release();
  database_ = &database;
  fileDatabase_ = database.IsLocal();
  databaseHandle_ = database.handle;
  table_->Database(&database, true);
  try {
    table_->Adopt(cursor);
  } catch (...) {
    closed_ = true;
    ++dataObjectSlotChanges;
    throw;
  }
  if (const Result r = FinishOpen()) {
    table_->Close();
    closed_ = true;
    ++dataObjectSlotChanges;
    EngineCheck(r, true);
  }
  deleteOnClose_ = false;
  written_ = false;
  if (desc_.isSqlResult) {
    // The answer has no file of its own to name: its work area names it.
    tableFileName_ = u"SQL_" + NumberText(workArea_ + 1);
    if (aliasIndex == -1) ownAlias_ = tableFileName_.substr(0, 7);
    else AssignAlias(aliasIndex);
    return;
  }
  RegisterOpenFileNames(true);
  AssignAlias(aliasIndex);
}

uint16_t CFenwaDriver::FinishOpen() {
  // The cached positions belong to the fields of the table that was open before, so they are
  // dropped at each open.
  fieldOfName_.clear();
  SetHideDeleted(GetSetState().switches[kSetDeleted]);
  // Set before the clone layer is attached and the rowset refreshed, because the field lookups
  // answer null while closed_ holds.
  closed_ = false;
  ++dataObjectSlotChanges;
  busy_ = false;
  if (const Result r = AttachCloneLayer(*this)) return r;
  const CursorHandle h = EngineCursor();
  if (const Result r = vxe::GetCursorProps(h, desc_)) return r;
  // Makes OpenModeCode answer 2 for an SQL answer, so CheckWritable refuses changes to it with
  // 287.
  if (desc_.isSqlResult) desc_.openMode = 1;
  isTazra_ = EqualsNoCase(desc_.tableType, "TAZRA");
  // From here on the kind is what the engine opened, not what the request asked for.
  tableKind_ = isTazra_ ? 1 : EqualsNoCase(desc_.tableType, "CANTRIX") ? 2 : 0;
  tableFileName_ = rowset_->tableName;
  EngineCursorNames(h, engineNames_[0], engineNames_[1]);
  // Only a table opened shared and for writing needs locks; an exclusive one gives code 0 and a
  // read-only one code 2.
  needsLocks_ = !desc_.isSqlResult && OpenModeCode() == 1;
  // The field names are published with the work areas; the cells are the cursor's.
  rowset_->StatusRefresh(1);
  return 0;
}

void CFenwaDriver::AssignAlias(int aliasIndex) {
  // An alias the caller gives is taken as it is. Only one derived from the table name is tested
  // for its form and for being in use.
  if (aliasIndex != -1) {
    if (NameEntry* entry = NameTableEntry(static_cast<uint16_t>(aliasIndex))) entry->aliasArea = static_cast<int16_t>(workArea_);
    aliasIndex_ = aliasIndex;
    return;
  }
  if (workArea_ == kInternalWorkArea || workArea_ == kNoWorkArea) return;
  std::u16string candidate;
  if (fileDatabase_) {
    candidate = WithoutExtension(FileNamePart(tableFileName_));
  } else {
    // A table that is not local is named by what follows the last dot: owner.orders gives orders.
    // A name that ends in a dot is used whole, since nothing follows it.
    const size_t dot = tableFileName_.find_last_of(u'.');
    candidate = dot == std::u16string::npos || dot + 1 == tableFileName_.size() ? tableFileName_
                                                                                : tableFileName_.substr(dot + 1);
  }
  if (candidate.size() > 32) candidate.resize(32);
  candidate = AsciiUpperText(candidate);
  if (candidate.find(u' ') == std::u16string::npos && IsValidAliasName(candidate, false)) {
    const uint16_t id = InternNameString(candidate);
    NameEntry* entry = NameTableEntry(id);
    // The entry must be free or already this area's. Otherwise the alias falls back to the area's
    // number, _5 for workArea_ 4, which is kept in ownAlias_ and not in the name table;
    // aliasIndex_ then stays -1 and Alias() answers from ownAlias_.
    if (entry && (entry->aliasArea == -1 || entry->aliasArea == static_cast<int16_t>(workArea_))) {
      entry->aliasArea = static_cast<int16_t>(workArea_);
      aliasIndex_ = id;
      return;
    }
  }
  ownAlias_ = u"_" + NumberText(workArea_ + 1);
}

void CFenwaDriver::GiveUpAlias() {
  if (aliasIndex_ == -1) return;
  NameEntry* entry = NameTableEntry(static_cast<uint16_t>(aliasIndex_));
  // The entry is cleared only while it still names this area, since AssignAlias for another area
  // may have taken it over in the meantime.
  if (entry && entry->aliasArea == static_cast<int16_t>(workArea_)) entry->aliasArea = -1;
  aliasIndex_ = -1;
}

std::u16string CFenwaDriver::Alias() {
  if (aliasIndex_ == -1) return ownAlias_;
  const char16_t* text = NameTableText(static_cast<uint16_t>(aliasIndex_));
  return text ? std::u16string(text) : std::u16string();
}

void CFenwaDriver::RegisterOpenFileNames(bool reserve) {
  if (desc_.isSqlResult) return;  // no file of its own
  CFileNameManager& names = GetFileNameManager();
  std::u16string memo;
  bool hasMemo = false;
  for (size_t i = 0; i < desc_.fieldCount; ++i)
    if (const vxe::FieldDesc* d = FieldDescPtr(i); d && d->type == vxe::kLogicalBlob) hasMemo = true;
  // The memo file's name is the table's with its last letter changed and the case kept: orders.dbf
  // gives orders.dbt and ORDERS.DBF gives ORDERS.DBT. Reserving and releasing work the name out
  // separately, so tableFileName_ and desc_ must be the same at both calls.
  if (isTazra_ && hasMemo && !tableFileName_.empty()) {
    memo = tableFileName_;
    const char16_t last = memo.back();
    memo.back() = last >= u'a' && last <= u'z' ? u't' : u'T';
  }
  if (reserve) {
    names.Reserve(tableFileName_);
    if (!memo.empty()) names.Reserve(memo);
  } else {
    names.Release(tableFileName_);
    if (!memo.empty()) names.Release(memo);
  }
}

uint16_t CFenwaDriver::CloseTable() {
  if (closed_) return 0;
  // Raised before anything has changed, so a busy table stays open and usable.
  if (busy_) RaiseError(199);
  // A pending record is posted; when that fails the close still completes
  // and the failure is reported after it.
  std::exception_ptr failure;
  try {
    if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  } catch (...) {
    failure = std::current_exception();
  }
  // A record that could not be saved is given up here, so that the close below finds nothing
  // pending.
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Abandon();
  RegisterOpenFileNames(false);
  // The table leaves every relation first: the layers go before the cursor.
  ClearRelations(true, false);
  DetachCloneLayer(*this);
  // Set before the engine's table closes, so that driver methods called back during the close
  // answer as for no table.
  closed_ = true;
  fieldOfName_.clear();
  ++dataObjectSlotChanges;
  locateScope_.reset();
  scanScopes_.clear();
  filter_.reset();
  try {
    table_->Close();
  } catch (...) {
    // A control showing the table that cannot let go of it (a form's
    // pending edit it cannot store) is reported after the close, which
    // completes without asking again.
    if (!failure) failure = std::current_exception();
    rowset_->Deactivate(true);
    table_->Close();
    // Those who show it still hear that it closed; the failure reported is
    // the first one.
    try {
      rowset_->EndRowAction(kNoticeClosed, 0, 0);
    } catch (...) {
    }
  }
  Result r = 0;
  // A temporary table is deleted only once its cursor is closed.
  if (deleteOnClose_) r = EngineDeleteTable(databaseHandle_, tableFileName_, u"");
  // Raised last, when the table is closed and the deletion has been tried, so whoever catches it
  // has no table left to close. The result of the deletion is not returned in that case.
  if (failure) std::rethrow_exception(failure);
  return r;
}

// ---- navigation ----

int CFenwaDriver::GoTop(int) {
  ResetFoundState();
  if (!closed_) rowset_->First();
  return 0;
}

int CFenwaDriver::GoBottom(int) {
  ResetFoundState();
  if (!closed_) rowset_->Last();
  return 0;
}

int CFenwaDriver::Skip(int32_t n, int) {
  ResetFoundState();
  if (!closed_) rowset_->Next(n);
  return 0;
}

int CFenwaDriver::SkipNext(int checkEnd) {
  ResetFoundState();
  if (closed_) return 0;
  // Only with `checkEnd` does a skip from the end of the set raise error 4.
  if (checkEnd && Eof()) RaiseError(4);
  if (!rowset_->Next()) Eof();
  return 0;
}

int CFenwaDriver::SkipPrior() {
  if (!closed_) rowset_->Next(-1);
  return 0;
}

int CFenwaDriver::GoToRecord(int32_t n, int) {
  ResetFoundState();
  if (!closed_) rowset_->Goto(n);
  return 0;
}

ISupports* CFenwaDriver::NewBookmark() { return closed_ ? nullptr : NewRowsetBookmark(rowset_); }

bool CFenwaDriver::GoToBookmark(ISupports* mark) {
  ResetFoundState();
  return !closed_ && GoToRowsetBookmark(rowset_, mark);
}

// InsertRecord stops when this answers 0, while RefreshTable, ZapTable and PackTable call it for
// its effect on the rowset and ignore the answer.
int CFenwaDriver::CanMove() { return rowset_->BeginRowAction(kActionNavigate) ? 1 : 0; }

// A child of a relation follows its parent before it tells where it stands.
int CFenwaDriver::Bof() {
  if (closed_) return 0;
  Cursor().FollowIfStale();
  return rowset_->atBeginning ? 1 : 0;
}
int CFenwaDriver::Eof() {
  if (closed_) return 0;
  Cursor().FollowIfStale();
  return rowset_->endOfSet ? 1 : 0;
}

int CFenwaDriver::IsDeleted() {
  if (closed_) return 0;
  Cursor().FollowIfStale();
  return rowset_->StatusDeleted() ? 1 : 0;
}

int CFenwaDriver::AppendState() { return !closed_ && rowset_->state == kStateAppend ? 3 : 0; }

int CFenwaDriver::GetFoundFlag() {
  // Called for its effect: a child of a relation follows its parent first, and found_ is read
  // after that.
  Eof();
  return found_ ? 1 : 0;
}

int32_t CFenwaDriver::RowsetRecordNumber() {
  if (closed_) return 0;
  Cursor().FollowIfStale();
  return rowset_->StatusRecordNumber();
}

int32_t CFenwaDriver::RecordNumber() {
  if (closed_) return 0;
  // A nonzero keyRecordNo_ goes before the cursor's own position.
  if (keyRecordNo_) return static_cast<int32_t>(keyRecordNo_);
  // With 10 stored records the end of the set gives 11. During an append RecordCount() already
  // counts the new record, so the 1 is taken off again: 11 - 1 gives 10, or 11 when the set is at
  // its end as well.
  if (Eof() || AppendState() == 3) return RecordCount() + (Eof() ? 1 : 0) - (AppendState() == 3 ? 1 : 0);
  return RowsetRecordNumber();
}

int32_t CFenwaDriver::RecordCount() {
  if (closed_) return 0;
  uint32_t count = 0;
  vxe::QuickCount(EngineCursor(), count);
  // A record being appended is not in the engine's count yet, so it is added here.
  return static_cast<int32_t>(count) + (AppendState() == 3 ? 1 : 0);
}

vxe::CursorHandle CFenwaDriver::EngineCursor() { return rowset_->handle; }

int CFenwaDriver::OpenModeCode() {
  // Read-only is tested first, so a table opened both read-only and exclusive gives 2. The other
  // codes are 0 for exclusive and 1 for shared.
  if (desc_.openMode == 1) return 2;
  return desc_.shareMode == 1 ? 0 : 1;
}

int CFenwaDriver::IsSecured() const { return !closed_ && rowset_ && Cursor().Security().IsProtected() ? 1 : 0; }

int CFenwaDriver::SecurityCheck(int kind, int flag) const {
  return closed_ || !rowset_ ? 0 : Cursor().Security().Check(kind, flag);
}

bool CFenwaDriver::IsSameTable(const TableOpenRequest& request, bool exclusiveOnly) {
  if (closed_) return false;
  // The database names decide only when both are known; otherwise the comparison of the files
  // below settles it.
  if (!request.databaseName.empty() && !engineNames_[0].empty() && !EqualsNoCase(request.databaseName, engineNames_[0]))
    return false;
  const DatabaseHandle db = request.database ? request.database->handle : databaseHandle_;
  std::string name, resolved;
  bool exists = false, cantrix = false;
  // A request of the other table kind names the other file ("t" asked as a
  // .db table is not the open t.dbf).
  const std::string type = request.tableKind == 1 ? "TAZRA" : request.tableKind == 2 ? "CANTRIX" : desc_.tableType;
  if (WideToEngineForDatabase(db, request.tableName, name) ||
      vxe::ResolveTableName(db, name, type, resolved, exists, &cantrix) || !exists)
    return false;
  std::error_code error;
  // Compares the files and not their names, so two paths to one file count as the same table. An
  // error, such as a file that is gone, counts as different.
  const bool same = std::filesystem::equivalent(resolved, WideToCurrent(tableFileName_), error) && !error;
  return same && (!exclusiveOnly || desc_.shareMode == 1);
}

int CFenwaDriver::TableTypeCode() { return TableKindCode(CurrentToWide(desc_.tableType), desc_.level); }

uint16_t CFenwaDriver::SetHideDeleted(int value) {
  hideDeleted_ = value != 0;
  // The engine's property says whether deleted records are shown, so the value is turned round:
  // hiding them stores 0.
  const Result r = vxe::SetCursorProp(EngineCursor(), vxe::kCursorShowDeleted, vxe::PropValue{int64_t{value ? 0 : 1}});
  KeepEngineResult(r);
  return r;
}

int32_t CFenwaDriver::LastUpdate() {
  if (closed_) return kBlankDay;
  // A change made through this driver counts as today, before the engine or the file is asked,
  // since their dates may not show it yet.
  if (written_) return vxe::JulianDayOf(vxe::Today());
  const int32_t day = LastUpdateDay(EngineCursor());
  if (day != kBlankDay) return day;
  if (!fileDatabase_) return kBlankDay;
  // The file's own date when the engine keeps none.
  struct stat st;
  if (stat(ToUtf8(tableFileName_).c_str(), &st) != 0) return kBlankDay;
  // Whole days since 1970-01-01 in UTC, moved to Julian day numbers, where that date is 2440588. A
  // time of 172800 seconds is day 2 and gives 2440590.
  return static_cast<int32_t>(st.st_mtime / 86400) + 2440588;
}

std::u16string CFenwaDriver::StatusLockText() {
  if (OpenModeCode() == 2) return Resource(30036);
  if (OpenModeCode() == 1) {
    const int state = LockStateCode();
    if (state == 1 || state == 3) return Resource(30035);
    if (state == 2 || state == 4) return Resource(30037);
    return {};
  }
  return Resource(30034);
}

std::u16string CFenwaDriver::StatusTableText() const {
  std::u16string_view name = tableFileName_;
  if (!fileDatabase_) {
    // Cuts at the first dot, where AssignAlias cuts at the last: a.b.c shows as b.c here, while
    // its alias comes from c.
    const size_t dot = name.find(u'.');
    return std::u16string(dot == name.npos ? name : name.substr(dot + 1));
  }
  const size_t slash = name.find_last_of(u"/\\:");
  if (slash != name.npos) name.remove_prefix(slash + 1);
  std::u16string text(name);
  // Only the letters A to Z are lowered, so ORDERS.DBF shows as orders.dbf and accented letters
  // stay as they are.
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

std::u16string CFenwaDriver::StatusPositionText() {
  if (closed_) return {};
  return FormatRecordStatusText(RecordNumber(), RecordCount(), Bof() != 0, Eof() != 0, AppendState() == 3);
}

// ---- the record layer ----

void CFenwaDriver::CheckWritable(bool checkNetwork) {
  // Read-only tables are refused with 287 in either case. `checkNetwork` is for commands that need
  // the table to themselves: with the network setting on, a table not opened exclusively is
  // refused with 110.
  if (OpenModeCode() == 2) RaiseError(287);
  if (checkNetwork && GetSetState().network && OpenModeCode() != 0) RaiseError(110);
}

int CFenwaDriver::DeleteRecord(int) {
  // Answers 1 when nothing was done, either because the table is closed or because the record
  // already carries the mark.
  if (closed_ || IsDeleted()) return 1;
  rowset_->Delete();
  written_ = true;
  return 0;
}

uint16_t CFenwaDriver::RecallRecord() {
  if (closed_) return 0;
  if (!IsDeleted()) return kNoRecordToUndelete;  // nothing to recall, nothing for the engine
  const Result r = vxe::Undelete(EngineCursor());
  // A record without the mark is an answer for the caller, not an engine failure, so it is not
  // kept as the last engine error.
  if (r != 0 && r != kNoRecordToUndelete) SetLastEngineError(r);
  if (r == 0) {
    written_ = true;
    // The mark was removed by a direct engine call, so the record is fetched again to bring the
    // rowset into line.
    Cursor().FetchCurrent(false);
  }
  return r;
}

int CFenwaDriver::BeginAppendRecord() {
  rowset_->BeginAppend();
  return 0;
}

int CFenwaDriver::SaveRecord() {
  if (rowset_->Save()) written_ = true;
  return 0;
}

int CFenwaDriver::AbandonRecord() {
  rowset_->Abandon();
  return 0;
}

bool CFenwaDriver::IsRecordChanged() { return rowset_->modified; }

uint16_t CFenwaDriver::FlushTable() {
  const Result r = vxe::Flush(EngineCursor());
  KeepEngineResult(r);
  return r;
}

uint16_t CFenwaDriver::RefreshTable(int flag) {
  if (closed_ || desc_.isSqlResult || deleteOnClose_) return 0;
  CanMove();
  Result r = 0;
  if (!flag && desc_.numberingKind != -2) {
    r = vxe::ForceReread(EngineCursor());
    if (r) EngineCheck(r, true);
  }
  return r;
}

void CFenwaDriver::FieldsFromMemvars() {
  for (size_t i = 0; i < desc_.fieldCount; ++i) {
    VarType* cell = FieldCellAt(i);
    if (!cell || cell->type == kTypeCalculatedField) continue;
    // Of the field types 3 and 26 only those whose content is text take part; the others cannot be
    // filled from a variable here.
    if ((cell->type == 3 || cell->type == 26) && FieldCell::BlobKind(*cell) != kBlobText) continue;
    const uint16_t id = InternNameString(FieldNameWide(*cell));
    // A field with no memory variable of its name keeps the value it has.
    if (VarType* variable = MemoryVariableCell(id)) StoreValueInField(*cell, *variable);
  }
}

int CFenwaDriver::AppendRecord(int fromMemvars) {
  if (closed_) return 0;
  CheckWritable(false);
  // SET CARRY: the values the new record takes from the current one.
  std::vector<std::pair<size_t, CVar>> carried;
  // The carried values are owned copies that need an explicit Release. The guard does it on every
  // way out, including an error raised while the record is stored.
  struct ReleaseCarried {
    std::vector<std::pair<size_t, CVar>>& values;
    ~ReleaseCarried() {
      for (auto& v : values) v.second.Release();
    }
  } releaseCarried{carried};
  // The values are collected before BeginAppend, because from then on the field cells show the new
  // record. At the end of the set there is no current record to carry from.
  if (GetSetState().switches[kSetCarry] && !Eof()) {
    const std::vector<CarriedField>& list = CarryList();
    for (size_t i = 0; i < desc_.fieldCount; ++i) {
      VarType* cell = FieldCellAt(i);
      if (!cell || cell->type == kTypeCalculatedField) continue;
      if ((cell->type == 3 || cell->type == 26) && FieldCell::BlobKind(*cell) != kBlobText) continue;
      // An empty list carries every field. Otherwise the entry must name both this driver and this
      // field, since the list can hold fields of other work areas.
      bool listed = list.empty();
      for (const CarriedField& f : list) listed = listed || (f.driver == driverHandle_ && f.field == i);
      if (!listed) continue;
      CVar value;
      value.MakeOwnedCopy(*cell);
      FieldCellToValue(value);
      carried.emplace_back(i, value);
    }
  }
  rowset_->BeginAppend();
  // Set by hand because a plain blank append stores into no field that would mark the record as
  // changed.
  rowset_->modified = true;
  try {
    // Carried values go in first, so a memory variable of the same name replaces the carried one.
    for (auto& [i, value] : carried) StoreValueInField(*FieldCellAt(i), value);
    if (fromMemvars) FieldsFromMemvars();
    rowset_->Save();
  } catch (...) {
    // A record that could not be filled or saved is dropped, so the area is not left in the middle
    // of an append.
    AbandonRecord();
    throw;
  }
  written_ = true;
  if (GetSetState().switches[kSetAutosave]) FlushTable();
  return 0;
}

int CFenwaDriver::InsertRecord(int fromMemvars, int flags) {
  if (closed_) return 0;
  CheckWritable(true);
  // Under an index order the key places the record: it is appended.
  vxe::IndexDesc order;
  if (IndexInfo(0, order)) return AppendRecord(fromMemvars);
  if (!CanMove()) return 0;
  RefuseDuringTransaction();
  CVXERowSet& cursor = Cursor();
  const CursorHandle h = EngineCursor();
  // A record goes next to the current one: after it, unless asked before
  // (or standing before the first record). The engine inserts ahead of the
  // record it stands on, so a record after the current one goes ahead of
  // the next one, or at the end when there is none.
  const bool after = !(flags & 1) || Bof();
  uint32_t count = 0;
  vxe::QuickCount(h, count);
  // With 10 records and the pointer on 4, inserting after gives 5 and inserting before gives 4. On
  // record 10, after gives 11, which is past the count and so is added at the end. Before the
  // first record the answer is 1, and in an empty table it is 1 as well.
  const uint32_t at = Eof() || count == 0 ? count + 1
                      : Bof()             ? 1
                                          : static_cast<uint32_t>(RecordNumber()) + (after ? 1 : 0);
  std::vector<uint8_t> blank(size_t(desc_.recordSize) + 1, 0);
  Result r = vxe::InitRecord(h, blank.data());
  if (r == 0 && at > count) {
    r = vxe::Insert(h, false, blank.data());
  } else if (r == 0) {
    r = vxe::SetToRecordNo(h, at);
    // Records after the new one are renumbered and every index is made
    // again, expression tags through this work area.
    SetEngineCallbackDriver(this, kCallbackReindex);
    if (r == 0) r = vxe::InsertInPlace(h, blank.data());
  }
  written_ = true;
  // The engine placed the record without the rowset, so the edit state is cleared and the record
  // fetched before any field is stored into.
  cursor.ResetEdit();
  cursor.FetchCurrent(false);
  if (r == 0) SetLastEngineError(0);
  else ReportIndexResult(r);
  if (fromMemvars) {
    FieldsFromMemvars();
    SaveRecord();
  }
  if (GetSetState().switches[kSetAutosave]) FlushTable();
  return 0;
}

void CFenwaDriver::RefuseDuringTransaction() {
  // Transactions cover the files of their database's folder.
  if (vxe::CursorInTransaction(EngineCursor())) RaiseError(234);
}

uint16_t CFenwaDriver::ZapTable() {
  if (closed_) return 0;
  RefuseDuringTransaction();
  CheckWritable(false);
  uint32_t count = 0;
  vxe::QuickCount(EngineCursor(), count);
  // An empty table returns here, before the user is asked anything.
  if (count == 0) return 0;
  if (GetSetState().switches[kSetSafety]) {
    const std::u16string question =
        Resource(20530) + FormatMessageText(ResourceString(20522), {FileNamePart(tableFileName_)});
    // Only Yes empties the table; the unattended answer is No.
    if (!ConfirmCommand(u"", question)) return 0;
  }
  if (GetSetState().network && OpenModeCode() != 0) RaiseError(110);
  CanMove();
  const Result r = vxe::EmptyTable(EngineCursor());
  written_ = written_ || r == 0;
  SetLastEngineError(r);
  // The cursor's position belonged to records that are gone, so the table is read again and the
  // pointer set anew.
  vxe::ForceReread(EngineCursor());
  GoTop(0);
  // Set by hand because an empty table has no first record for GoTop to stand on.
  rowset_->atBeginning = true;
  return r;
}

uint16_t CFenwaDriver::PackTable() {
  if (closed_) return 0;
  RefuseDuringTransaction();
  CheckWritable(true);
  // Unlike ZAP, PACK asks nothing: it removes only records already marked
  // deleted, so SET SAFETY does not stand in its way.
  CanMove();
  // A pending record is posted before the pack, which removes records and so changes the numbers
  // of those that follow.
  if (rowset_->modified || rowset_->state == kStateAppend) rowset_->Save();
  const Result r = vxe::PackTable(EngineCursor());
  // A pack that did not happen (stopped from its progress report) leaves
  // the table, and the record the area stands on, as they were.
  if (r == 0) {
    written_ = true;
    vxe::ForceReread(EngineCursor());
    GoTop(0);
  }
  SetLastEngineError(r);
  return r;
}

uint32_t CFenwaDriver::StoreValueInField(VarType& field, const VarType& value) {
  std::u16string argument;
  // `argument` comes back with the text that belongs to an error code, and AfterFieldWrite turns
  // both into the raised error. A store marks the table as written even though the record itself
  // is still pending.
  const uint32_t r = Fields().PutValue(field, value, true, &argument);
  if (r == 0) {
    writeState_ = 0;
    written_ = true;
    return 0;
  }
  return AfterFieldWrite(field, r, argument);
}

uint32_t CFenwaDriver::StoreBytesInField(VarType& field, const std::string& bytes) {
  std::u16string argument;
  const uint32_t r = Fields().PutBlobBytes(field, bytes, true, &argument);
  return AfterFieldWrite(field, r, argument);
}

uint32_t CFenwaDriver::AfterFieldWrite(VarType& field, uint32_t r, std::u16string& argument) {
  if (r == 0) {
    writeState_ = 0;
    // Codes up to 4096 are raised as errors of the program; larger ones are left to the caller as
    // the return value.
    written_ = true;
  } else if (r <= 4096) {
    // A read-only field is named as "alias->field".
    if (r == 286) argument = QuoteAliasName(Alias()) + u"->" + FieldNameWide(field);
    RaiseErrorArg(r, std::u16string_view(argument));
  }
  return r;
}

int CFenwaDriver::ClearField(VarType& field, int) {
  // The blank depends on the field's class: an empty text, the blank date, a logical 0 or the
  // number 0, and an empty string for types with none of these flags. It is stored like any other
  // value, so a read-only field raises its error here too.
  CVar blank{};
  if (TypeFlags(field.type) & kFlagCharacter) blank.SetFixedString(kTypeNullString, 0);
  else if (TypeFlags(field.type) & kFlagDate) blank.InitDate(kBlankDate);
  else if (TypeFlags(field.type) & kFlagLogical) blank.InitLogicalRaw(0);
  else if (TypeFlags(field.type) & kFlagNumeric) blank.SetInt(0);
  else blank.SetString(std::u16string_view());
  StoreValueInField(field, blank);
  blank.Clear();
  return 0;
}

uint16_t CFenwaDriver::IncrementChangeCounter() {
  std::array<uint8_t, 32> header{};
  const CursorHandle h = EngineCursor();
  if (const Result r = vxe::GetHeader(h, header)) return r;
  // A counter of 0 is taken as 1: the answer is 1 and 2 is stored. At 255 the answer is 255 and
  // the stored byte wraps to 0, which the next call again takes as 1.
  const uint8_t before = header[13] == 0 ? 1 : header[13];
  header[13] = static_cast<uint8_t>(before + 1);
  vxe::PutHeader(h, header);
  vxe::Flush(h);
  return before;
}

// ---- fields ----

const vxe::FieldDesc* CFenwaDriver::FieldDescAt(size_t i) {
  // This is the native description, whose widths the structure listing shows. FieldDescPtr below
  // gives the cursor's other description, which is where names and rights are read. Both answer
  // null for a closed table or an index past the last field, so callers have to test.
  if (closed_ || i >= Cursor().FieldCount()) return nullptr;
  return &Cursor().NativeDescAt(i);
}

const vxe::FieldDesc* CFenwaDriver::FieldDescPtr(size_t i) {
  if (closed_ || i >= Cursor().FieldCount()) return nullptr;
  return &Cursor().FieldDescAt(i);
}

VarType* CFenwaDriver::FieldCellAt(size_t i) {
  if (closed_ || i >= Cursor().FieldCount()) return nullptr;
  return &Cursor().FieldCellOf(i);
}

VarType* CFenwaDriver::FieldCellByName(std::u16string_view name) {
  if (closed_) return nullptr;
  std::string narrow;
  // The name is turned into the engine's character set once and compared there without regard to
  // case; the first field that matches is taken.
  rowset_->locale.ToEngine(name, narrow);
  for (size_t i = 0; i < Cursor().FieldCount(); ++i)
    if (EqualsNoCase(Cursor().FieldDescAt(i).name, narrow)) return &Cursor().FieldCellOf(i);
  return nullptr;
}

VarType* CFenwaDriver::FieldCellByNameId(uint16_t nameId) {
  if (closed_) return nullptr;
  // The cache is indexed by name id and holds -2 for not looked up yet, -1 for no such field, and
  // otherwise the field's position. Names that are not fields are remembered too, so the search
  // through the fields runs once per name while the table is open.
  if (nameId >= fieldOfName_.size()) fieldOfName_.resize(size_t(nameId) + 1, -2);
  int16_t& known = fieldOfName_[nameId];
  if (known == -2) {
    const char16_t* name = NameTableText(nameId);
    VarType* cell = name ? FieldCellByName(name) : nullptr;
    known = cell ? static_cast<int16_t>(FieldCell::Position(*cell)) : -1;
  }
  return known < 0 ? nullptr : &Cursor().FieldCellOf(static_cast<size_t>(known));
}

std::string CFenwaDriver::FieldName(const VarType& cell, bool check) {
  const vxe::FieldDesc* d = FieldDescPtr(FieldCell::Position(cell));
  if (!d) return {};
  // With `check`, a field the user may not read has no name: either the table refuses reading or
  // the field's own rights are 2.
  if (check && (!Cursor().Security().Check(CDBFSecurity::kRead, 0) || d->rights == 2)) return {};
  return d->name;
}

std::u16string CFenwaDriver::FieldNameWide(const VarType& cell) {
  std::u16string wide;
  rowset_->locale.ToWide(FieldName(cell, false), wide);
  return wide;
}

char16_t CFenwaDriver::FieldTypeLetter(const VarType& cell) {
  return closed_ ? 0 : Cursor().FieldTypeLetter(FieldCell::Position(cell));
}

int CFenwaDriver::FieldWidth(size_t i, int& width, int& decimals) {
  // A field that does not exist gives 0 for both sizes; the return value is 1 either way.
  const vxe::FieldDesc* d = FieldDescAt(i);
  width = d ? d->units1 : 0;
  decimals = d ? d->units2 : 0;
  return 1;
}

bool CFenwaDriver::FieldOverflowed(const VarType& cell) const {
  if (closed_) return false;
  const uint8_t* record = Cursor().RecordView();
  const uint16_t width = FieldCell::Width(cell);
  // Looks for an asterisk in the raw bytes of the record, the sign of a number too wide for its
  // field. The answer therefore means something only for fields that store numbers as text.
  return record && width && std::memchr(record + FieldCell::Offset(cell), '*', width) != nullptr;
}

int CFenwaDriver::FieldDisplayText(VarType& cell, std::u16string& out) {
  out.clear();
  // A field that is not visible gives 1 and an empty text, which is how callers tell it from a
  // field that is merely blank.
  if (!(FieldCell::Flags(cell) & kFieldVisible)) return 1;
  const uint32_t flags = TypeFlags(cell.type);
  // A date-time lists in the SET DATE picture, read as its pair rather than
  // as its field text.
  const bool dateTime = (flags & kFlagDate) && (flags & kFlagTime);
  const std::u16string text = dateTime ? std::u16string() : Fields().DisplayText(cell);
  if (dateTime) {
    int32_t pair[2];
    Fields().AsDateTime(cell, pair);
    out = DateTimeText(pair[0], pair[1], false);
  } else if (flags & kFlagDate) {
    out = FormatDateFromDigits(text);
  } else if (flags & kFlagLogical) {
    out = u".";
    // A logical field never filled in lists as .F., the same as false.
    out += text.empty() || text[0] == u' ' ? u'F' : text[0];
    out += u".";
  } else {
    out = text;
  }
  const size_t nameLength = FieldName(cell, false).size();
  const uint32_t width = NarrowLength(out);
  // Pads to the field name's length, so the value fills its column: under AMOUNT, 42 gets four
  // spaces in front as a number, while a text gets its spaces behind. Both lengths are taken in
  // narrow characters.
  if (width < nameLength) {
    const std::u16string pad(nameLength - width, u' ');
    out = (flags & kFlagNumeric) ? pad + out : out + pad;
  }
  return 0;
}

std::u16string CFenwaDriver::FieldValueText(VarType& cell) {
  if (!(FieldCell::Flags(cell) & kFieldVisible)) return {};
  return Fields().DisplayText(cell);
}

void CFenwaDriver::FieldHeaderText(VarType& cell, std::u16string& out) {
  const uint32_t flags = TypeFlags(cell.type);
  size_t width = FieldCell::Width(cell);
  // A memo or blob column is as wide as the state text it lists.
  if (cell.type == 3 || cell.type == 26) width = FieldValueText(cell).size();
  // The listed text is longer than the stored field here: a date of width 8 takes 10 with the
  // century shown. A date-time takes three more columns while the SET HOURS switch is off.
  if ((flags & kFlagDate) && !(flags & kFlagTime) && GetSetState().switches[kSetCentury]) width += 2;
  if ((flags & kFlagDate) && (flags & kFlagTime) && !GetSetState().switches[kSetHours]) width += 3;
  if (flags & kFlagLogical) width = 3;  // ".T."
  out = FieldNameWide(cell);
  // The column is as wide as the record lines make it: a value shorter than
  // the field's name is padded to the name.
  width = std::max(width, FieldName(cell, false).size());
  if (out.size() > width) out.resize(width);
  // Padded on the same side as FieldDisplayText pads its values, so headings stand above their
  // columns.
  const std::u16string pad(width - out.size(), u' ');
  out = (flags & kFlagNumeric) ? pad + out : out + pad;
}

void CFenwaDriver::DisplayStructure(int) {
  if (closed_) return;
  // Each line starts on a new line, as the record listings do; a final new
  // line ends the listing.
  auto line = [](std::u16string_view text) {
    OutputText(u"\n");
    OutputText(text);
  };
  line(FormatMessageText(ResourceString(20524), {tableFileName_}));
  line(FormatMessageText(ResourceString(20525), {CurrentToWide(desc_.tableType)}));
  if (desc_.level) line(FormatMessageText(ResourceString(20523), {NumberText(desc_.level)}));
  if (fileDatabase_) line(FormatMessageText(ResourceString(20526), {NumberText(RecordCount())}));
  const int32_t updated = LastUpdate();
  if (updated != kBlankDay) line(FormatMessageText(ResourceString(20527), {DateToText(updated)}));
  const std::u16string rule(73, u'-');
  line(rule);
  line(ResourceString(20528));
  // The fields that are keys of an open index: the key fields of an index
  // made on fields, and the field an index's expression names alone.
  std::vector<bool> keyField(desc_.fieldCount, false);
  for (int n = 1; n <= IndexCount(); ++n) {
    vxe::IndexDesc x;
    if (!IndexInfo(n, x)) continue;
    // Key field numbers start at 1, so number 3 marks entry 2. Numbers outside the table's fields
    // are passed over.
    for (size_t k = 0; !x.expression && k < x.fieldCount && k < x.keyFields.size(); ++k)
      if (x.keyFields[k] >= 1 && x.keyFields[k] <= keyField.size()) keyField[x.keyFields[k] - 1] = true;
    if (!x.expression) continue;
    std::string key = x.keyExpression;
    // Outer spaces do not count, so an expression of NAME between spaces marks the field NAME,
    // while UPPER(NAME) marks nothing.
    key.erase(0, key.find_first_not_of(' '));
    key.erase(key.find_last_not_of(' ') + 1);
    for (size_t f = 0; f < keyField.size(); ++f)
      if (const vxe::FieldDesc* d = FieldDescAt(f); d && EqualsNoCase(d->name, key)) keyField[f] = true;
  }
  for (size_t i = 0; i < desc_.fieldCount; ++i) {
    const vxe::FieldDesc* d = FieldDescAt(i);
    const vxe::FieldDesc* logical = FieldDescPtr(i);
    // A field with rights 2 is left out of the listing, but the others keep their numbers, so the
    // numbering can show a gap.
    if (!d || logical->rights == 2) continue;
    std::u16string row(80, u' ');
    auto put = [&row](size_t at, std::u16string_view text) {
      for (size_t k = 0; k < text.size() && at + k < row.size(); ++k) row[at + k] = text[k];
    };
    // Places a text so that its last character lands in column `end`: 12 with end 4 fills columns
    // 3 and 4. A text longer than the space starts at column 0.
    auto right = [&put](size_t end, std::u16string_view text) { put(end + 1 - std::min(end + 1, text.size()), text); };
    right(4, NumberText(static_cast<int32_t>(i + 1)));
    std::u16string name;
    rowset_->locale.ToWide(d->name, name);
    put(7, name);
    // The type by the structure's name for it (a .db table's own types, a
    // level-7 long), else by the field's letter.
    if (HasEngineFieldTypeName(*d)) {
      put(41, UpperWide(EngineFieldTypeName(*d, false)));
    } else {
      const char16_t letter = FieldTypeLetter(Cursor().FieldCellOf(i));
      static constexpr struct {
        char16_t letter;
        const char16_t* name;
      } kTypeNames[] = {{u'C', u"CHARACTER"}, {u'N', u"NUMERIC"}, {u'F', u"FLOAT"},  {u'D', u"DATE"},
                        {u'L', u"LOGICAL"},   {u'M', u"MEMO"},    {u'G', u"OLE"},    {u'B', u"BINARY"},
                        {u'@', u"TIMESTAMP"}};
      for (const auto& t : kTypeNames)
        if (t.letter == letter) put(41, t.name);
    }
    int width = d->type == 515 || d->type == 520 || d->type == 521 ? 10 : d->type == 517 ? 8 : d->units1;
    // A .db type of one size has that width, whatever field the working copy
    // holds it in.
    if (const vxe::CantrixFieldType* own = vxe::CantrixTypeOfNative(d->type); own && own->minSize == own->maxSize)
      width = own->minSize;
    right(60, NumberText(width));
    if (IsNumericFieldDesc(*d) && d->units2 > 0) right(65, NumberText(d->units2));
    put(72, keyField[i] ? u"Y" : u"N");
    while (!row.empty() && row.back() == u' ') row.pop_back();
    line(row);
  }
  line(rule);
  // The total is a record of the table's own file: a .db record is its
  // fields packed, not the record of the copy it is worked on in.
  int32_t recordSize = desc_.recordSize;
  vxe::PropValue stored;
  // When the engine gives no stored size, the size from the description stands.
  if (vxe::GetCursorProp(EngineCursor(), vxe::kCursorStoredRecordSize, stored) == 0)
    if (const int64_t* size = std::get_if<int64_t>(&stored)) recordSize = static_cast<int32_t>(*size);
  line(FormatMessageText(ResourceString(20529), {NumberText(recordSize)}));
  OutputText(u"\n");
  KeepEngineResult(0);
}

void CFenwaDriver::CopyStructure(const TableOpenRequest& request) {
  if (closed_) return;
  vxe::TableDesc t;
  std::string name;
  rowset_->locale.ToEngine(request.tableName, name);
  t.name = name;
  t.driverType = desc_.tableType;
  // A request of kind 4 gets level 3, a TAZRA table keeps its own level, and for other kinds 0 is
  // passed.
  t.level = request.tableKind == 4 ? 3 : isTazra_ ? desc_.level : 0;
  t.languageDriver = desc_.languageDriver;
  for (size_t i = 0; i < desc_.fieldCount; ++i) {
    vxe::FieldDesc f = *FieldDescAt(i);
    // The lock field is not copied; the other fields keep their order.
    if (f.type == vxe::kNativeLockInfo) continue;
    t.fields.push_back(f);
  }
  CDatabase* database = request.database ? request.database : database_;
  // The new table goes to the request's database when it names one, else to this table's own. Only
  // the structure is made, no records are copied, and a failure is raised.
  const Result r = vxe::CreateTable(database ? database->handle : databaseHandle_, false, t);
  if (r) EngineCheck(r, true);
  KeepEngineResult(0);
}

}  // namespace vorn::data
