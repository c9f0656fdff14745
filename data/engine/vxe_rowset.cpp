#include "data/engine/vxe_rowset.h"

#include "data/engine/data_layer.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_data_driver.h"
#include "data/engine/vxe_engine.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "host/os/codepage.h"

namespace vorn::data {

namespace {

constexpr uint32_t kFirstEngineResult = 0x1000;

}  // namespace

// The cell's width follows a descriptor whose type has no fixed width.
void FitCellToDescriptor(VarType& cell, vxe::FieldDesc& native, CVXEDataDriver& driver) {
  FieldCell::SetOffset(cell, native.offset);
  if (native.units1 == -1) native.units1 = static_cast<int16_t>(native.name.size() + 2);
  const int index = driver.FieldTypeIndexOfCode(native.type);
  if (!driver.IsFixedWidth(static_cast<size_t>(index)) && native.units1 != 0)
    FieldCell::SetWidth(cell, static_cast<uint16_t>(native.units1));
}

int TableKindCode(std::u16string_view tableType, int level) {
  if (EqualsNoCase(tableType, u"CANTRIX")) return 4;
  switch (level) {
    case 3: return 1;
    case 5: case 7: return 5;
    case 25: return 3;
    default: return 2;
  }
}

int32_t LastUpdateDay(CursorHandle cursor) {
  vxe::PropValue value;
  if (vxe::GetCursorProp(cursor, vxe::kCursorLastUpdate, value)) return kBlankDay;
  const double* ms = std::get_if<double>(&value);
  if (!ms) return kBlankDay;
  vxe::EngineDate date;
  uint32_t time = 0;
  if (vxe::TimeStampDecode(vxe::EngineTimeStamp{*ms}, date, time)) return kBlankDay;
  return vxe::JulianDayOf(date);
}

CVXERowSet::CVXERowSet() { Reset(); }

CVXERowSet::~CVXERowSet() {
  if (isOpen_) {
    deferErrors_ = true;
    Close();
  }
  FreeOpenBuffers();
}

ISupports* CVXERowSet::QueryInterface(int id) {
  switch (id) {
    case kIidRowSetNative:
    case 62:
    case 166: return static_cast<CSupports*>(this);
    case kIidDataDriver: return dataDriver_ ? dataDriver_->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

void CVXERowSet::SetOwner(CRowset* owner) { owner_ = owner; }

void CVXERowSet::Reset() {
  if (owner_) owner_->SetDefaults();
  isOpen_ = false;
  recordState_ = kBeforeFirst;
  lazyRead_ = syncPending_ = false;
  recordProps_ = vxe::RecordProps{};
  isTazra_ = isStandardDb_ = false;
  recordFetched_ = translateNeeded_ = deferErrors_ = false;
  lockInfoField_ = nullptr;
  lockRetryCount_ = 0;
  tableTypeText_.clear();
  otherModeRead_ = false;
}

void CVXERowSet::FreeOpenBuffers() {
  fieldCells_.clear();
  fieldDescs_.clear();
  otherModeDescs_.clear();
  checks_.clear();
  refChecks_.clear();
  if (dataDriver_) dataDriver_->Release();
  dataDriver_ = nullptr;
  logicalTypes_.clear();
  openBlobFlags_.clear();
  Reset();
}

void CVXERowSet::ReportError(uint32_t code, std::u16string_view text) {
  if (deferErrors_) return;
  if ((code & 0xFFFF) > kFirstEngineResult) EngineCheck(code & 0xFFFF, true);
  else if (code == 163) RaiseErrorArg(163, text);
  else RaiseError(code);
}

int CVXERowSet::CheckResult(uint32_t code) {
  if ((code & 0xFFFF) == 0) return 1;
  ReportError(code);
  return 0;
}

bool CVXERowSet::Checked(Result r) {
  if (r == 0) return true;
  // A cursor whose properties or descriptors could not be read is not used:
  // it is closed and the engine's error raised.
  const Result code = r;
  FreeOpenBuffers();
  if (owner_ && owner_->handle) {
    CursorHandle handle = owner_->handle;
    vxe::CloseCursor(handle);
    owner_->handle = 0;
    owner_->state = kStateClosed;
  }
  EngineCheck(code, true);
  return false;
}

void CVXERowSet::ReadCursorProps() { Checked(vxe::GetCursorProps(Handle(), props_)); }

const vxe::FieldDesc& CVXERowSet::NativeDescAt(size_t i) {
  if (props_.translateMode == vxe::kTranslateNative) return fieldDescs_[i];
  if (!otherModeRead_) {
    const CursorHandle h = Handle();
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateNative}});
    const Result r = vxe::GetFieldDescs(h, otherModeDescs_);
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t(props_.translateMode)});
    if (r == 0 && otherModeDescs_.size() == fieldDescs_.size()) otherModeRead_ = true;
    else otherModeDescs_ = fieldDescs_;
    if (r) Checked(r);
  }
  return otherModeDescs_[i];
}

void CVXERowSet::Open(int) {
  CRowset& owner = *owner_;
  const int mode = owner.activationMode;
  CDatabase* database = owner.database;
  isStandardDb_ = database ? database->IsLocal() : true;
  if (database && database->cacheUpdates) CheckResult(vxe::kNotSupported);  // cached updates are not built yet
  if (database && database->session) lockRetryCount_ = database->session->lockRetryCount;
  const CursorHandle h = Handle();
  const bool showDeleted = IsWorkAreaCursor() && !GetSetState().switches[kSwitchDeleted];
  if (!Checked(vxe::SetCursorProp(h, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{showDeleted ? 1 : 0}})) ||
      !Checked(vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateLogical}})) ||
      !Checked(vxe::GetCursorProps(h, props_)))
    return;
  owner.live = props_.openMode == 0 && !props_.isTemporary;
  isTazra_ = EqualsNoCase(props_.tableType, "TAZRA");
  tableTypeText_ = CurrentToWide(props_.tableType);
  nullCapable_ = !(isTazra_ && props_.level != 7);
  owner.nullCapable = nullCapable_;
  if (const Result r = owner.locale.Open(props_.languageDriver)) {
    ReportError(r);
    return;
  }
  translateNeeded_ = owner.locale.CodePage() != GetACP();
  const size_t recordBytes = size_t(props_.recordSize) + 1;
  if (recordStorage_.size() < recordBytes) recordStorage_.assign(recordBytes, 0);
  if (scratchStorage_.size() < recordBytes) scratchStorage_.assign(recordBytes, 0);
  recordBuffer_ = recordStorage_.data();
  scratchBuffer_ = scratchStorage_.data();
  openBlobFlags_.assign(props_.fieldCount, 0);
  owner.ResizeFieldChangeMarks(props_.fieldCount);
  if (props_.translateMode == vxe::kTranslateNative) {
    std::vector<vxe::FieldDesc> logical;
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateLogical}});
    const Result r = vxe::GetFieldDescs(h, logical);
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateNative}});
    if (!Checked(r)) return;
    for (const vxe::FieldDesc& d : logical) logicalTypes_.push_back(d.type);
  }
  if (!Checked(vxe::GetFieldDescs(h, fieldDescs_))) return;
  vxe::PropValue fileName;
  if (!Checked(vxe::GetCursorProp(h, vxe::kCursorFileName, fileName))) return;
  const std::string* name = std::get_if<std::string>(&fileName);
  const std::string tableName = name ? name->substr(0, 261) : std::string();
  if (isStandardDb_) owner.tableName = CurrentToWide(tableName);
  else owner.locale.ToWide(tableName, owner.tableName);

  // Table security is not built yet: every table grants reading, and writing
  // unless it is open read-only.
  const bool readRight = true, noEditRight = false;
  CVXE* engine = VxeEngine();
  ISupports* created = engine ? engine->CreateObject(u"DataDriver") : nullptr;
  dataDriver_ = static_cast<CVXEDataDriver*>(QueryAs<CSupports>(created, kIidDataDriver));
  if (!dataDriver_) {
    if (created) created->Release();
    ReportError(vxe::kNotStarted);
    return;
  }
  dataDriver_->Attach(tableTypeText_, database, 1);
  dataDriver_->OpenLanguageDriver(CurrentToWide(props_.languageDriver), false);
  if (isTazra_ && props_.level != 0) {
    const std::string level = std::to_string(props_.level);
    dataDriver_->SetLevelText(std::u16string(level.begin(), level.end()));
  }
  std::vector<vxe::FieldDesc> native;
  for (size_t i = 0; i < fieldDescs_.size(); ++i) native.push_back(NativeDescAt(i));
  if (fieldDescs_.empty()) return;
  BuildFieldCells(fieldCells_, fieldDescs_, native, dataDriver_, owner.cursorNumber,
                  props_.translateMode == vxe::kTranslateNative, noEditRight, readRight, props_.openMode == 1);
  for (size_t i = 0; i < fieldCells_.size(); ++i) {
    NativeDescAt(i);
    vxe::FieldDesc& nativeDesc = props_.translateMode == vxe::kTranslateNative ? fieldDescs_[i] : otherModeDescs_[i];
    FitCellToDescriptor(fieldCells_[i], nativeDesc, *dataDriver_);
  }
  // The engine keeps no validity-check or integrity records for these tables:
  // their lists are empty when the counts are not 0.
  if (props_.checkCount || props_.refCount) {
    vxe::ListHandle list = 0;
    if (vxe::OpenEmptyList(list) == 0) vxe::ListClose(list);
  }
  for (size_t i = 0; i < fieldCells_.size(); ++i) {
    const vxe::FieldDesc& n = NativeDescAt(i);
    if (fieldCells_[i].type == 16 || fieldDescs_[i].type == 16 || n.type == 519) lockInfoField_ = &n;
  }
  isOpen_ = true;
  owner.state = kStateBrowse;
  owner.tableKindCode = TableKindCode(tableTypeText_, props_.level);
  owner.lastUpdate = LastUpdateDay(h);
  owner.tableLevel = props_.level;
  owner.tableDriver = tableTypeText_;
  owner.tempTable = props_.isTemporary != 0;
  owner.languageDriver = CurrentToWide(props_.languageDriver);
  owner.codePage = props_.codePage;
  if (mode != 0) return;
  CheckResult(vxe::SetToBegin(h));
  if (!owner.filter.empty()) RaiseErrorArg(198, u"(filter)");  // expression filters are not built yet
  lazyRead_ = false;
  Move(1);
  if (owner.endOfSet) CheckResult(vxe::InitRecord(h, recordBuffer_));
}

void CVXERowSet::SetPositionState(Result result) {
  CRowset& owner = *owner_;
  if (result == 0 || (result >> 8) == 0x28) {
    recordState_ = kOnRecord;
    owner.state = kStateBrowse;
    owner.endOfSet = false;
  } else if (result == vxe::kEndOfFile) {
    recordState_ = kAfterLast;
    owner.endOfSet = true;
  } else if (result == vxe::kBeginOfFile) {
    recordState_ = kBeforeFirst;
    if (IsWorkAreaCursor()) {
      owner.atBeginning = true;
      owner.endOfSet = false;
    } else {
      owner.endOfSet = true;
    }
  } else if (result == vxe::kRecordDeleted) {
    recordState_ = kDeletedRecord;
    owner.endOfSet = false;
  } else {
    recordState_ = kOtherResult;
    owner.endOfSet = false;
  }
}

int CVXERowSet::Move(int32_t count) {
  recordFetched_ = false;
  const CursorHandle h = Handle();
  uint8_t* buffer = lazyRead_ ? nullptr : recordBuffer_;
  vxe::RecordProps* props = lazyRead_ ? nullptr : &recordProps_;
  Result r = count == 1    ? vxe::GetNext(h, false, buffer, props)
             : count == -1 ? vxe::GetPrior(h, false, buffer, props)
                           : vxe::GetRelative(h, count, false, buffer, props);
  recordFetched_ = !lazyRead_ && r == 0;
  SetPositionState(r);
  if (r == vxe::kBeginOfFile && IsWorkAreaCursor()) {
    r = vxe::GetNext(h, false, nullptr, nullptr);
    recordFetched_ = false;
    SetPositionState(r);
  }
  if ((owner_->lockWord & 7) != 2) owner_->lockWord = 0x20;
  lazyRead_ = true;
  return OnUsableRecord() ? 1 : 0;
}

Result CVXERowSet::FetchCurrent(bool lock) {
  if (recordState_ == kAppending) {
    recordFetched_ = true;
    syncPending_ = false;
    return 0x2807;
  }
  const Result r = vxe::GetCurrent(Handle(), lock, recordBuffer_, &recordProps_);
  recordFetched_ = true;
  SetPositionState(r);
  if (r == 0) {
    if (lock) {
      recordState_ = kEditing;
      owner_->state = kStateEdit;
    } else if ((owner_->lockWord & 7) != 2) {
      owner_->lockWord = 0x20;
    }
  }
  lazyRead_ = false;
  syncPending_ = false;
  return r;
}

int CVXERowSet::Navigate(int kind, int32_t count) {
  const CursorHandle h = Handle();
  switch (kind) {
    case kFirst:
      if (CheckResult(vxe::SetToBegin(h))) Move(1);
      break;
    case kLast:
      if (CheckResult(vxe::SetToEnd(h))) Move(-1);
      break;
    case kMoveBy: Move(count); break;
    case kRecordNumber: {
      Result r = 0;
      if (props_.numberingKind == 0) r = vxe::SetToRecordNo(h, static_cast<uint32_t>(count));
      else if (props_.numberingKind == 1) r = vxe::SetToSeqNo(h, static_cast<uint32_t>(count));
      else RaiseError(236);
      // A number the table does not have is error 5 (31 in an index order),
      // whether the engine refuses the position or the read.
      if (r == 0) r = FetchCurrent(false);
      if (r != 0) RaiseError(props_.orderedByIndex ? 31 : 5);
      break;
    }
    default: break;
  }
  return OnUsableRecord() ? 1 : 0;
}

void CVXERowSet::RefreshRecord() {
  if (isOpen_ && !recordFetched_) FetchCurrent(false);
}

void CVXERowSet::ResetEdit() {
  SetPositionState(0);
  owner_->atBeginning = false;
  owner_->modified = false;
  owner_->ClearFieldChangeMarks();
  recordFetched_ = false;
  if (owner_->lockWord & 1) {
    if (owner_->lockWord == 9) {
      vxe::ReleaseRecordLock(Handle());
      owner_->state = kStateBrowse;
    }
    owner_->lockWord = 0;
  }
}

int CVXERowSet::CheckEndOfSet() {
  if (!owner_->endOfSet) return 0;
  if (!owner_->allowFieldsAtEnd && !IsWorkAreaCursor()) RaiseError(65);
  return 1;
}

int32_t CVXERowSet::RecordNumberAlways() {
  RefreshRecord();
  if (!OnUsableRecord()) return -1;
  if (props_.numberingKind == 0) return static_cast<int32_t>(recordProps_.physicalNo);
  if (props_.numberingKind == 1) return static_cast<int32_t>(recordProps_.seqNo);
  return -1;
}

int32_t CVXERowSet::RecordNumber() {
  if (isTazra_ && (props_.orderedByIndex || props_.filterCount)) return -1;
  return RecordNumberAlways();
}

bool CVXERowSet::IsDeleted() {
  RefreshRecord();
  return OnUsableRecord() && isTazra_ && recordProps_.deleted != 0;
}

int32_t CVXERowSet::RecordCount() {
  if (!isOpen_) return -1;
  uint32_t count = 0;
  if (isStandardDb_) {
    if (isTazra_ && (props_.orderedByIndex || props_.filterCount)) return -1;
    return vxe::QuickCount(Handle(), count) == 0 ? static_cast<int32_t>(count) : -1;
  }
  if (EqualsNoCase(props_.tableType, "MSACCESS") && vxe::QuickCount(Handle(), count) == 0)
    return static_cast<int32_t>(count);
  return -1;
}

int32_t CVXERowSet::CountRecords() {
  if (!isOpen_) return 0;
  uint32_t count = 0;
  if (vxe::ExactCount(Handle(), count) == 0) return static_cast<int32_t>(count);
  // The engine cannot count: walk the table.
  lazyRead_ = true;
  CheckResult(vxe::SetToBegin(Handle()));
  int32_t reached = 0;
  while (Move(1)) ++reached;
  return reached;
}

void CVXERowSet::Close() {
  deferErrors_ = true;
  if (owner_) {
    owner_->locale.Close();
    if (owner_->handle) {
      CursorHandle handle = owner_->handle;
      vxe::CloseCursor(handle);
      owner_->handle = handle;
    }
    owner_->state = kStateClosed;
  }
  isOpen_ = false;
}

void OpenTableIntoRowset(CRowset& rowset, CVXERowSet& cursor, CDatabase& database, std::u16string_view name,
                         bool readOnly, bool exclusive) {
  CVXE* engine = VxeEngine();
  CursorHandle handle = 0;
  const Result r = engine ? engine->OpenEngineTable(database, handle, name, u"", readOnly, exclusive,
                                                    database.IsLocal(), false)
                          : vxe::kNotStarted;
  if (r) {
    if (handle) vxe::CloseCursor(handle);
    EngineCheck(r, true);
    return;
  }
  rowset.handle = handle;
  if (rowset.database != &database) {
    database.AddRef();
    if (rowset.database) rowset.database->Release();
    rowset.database = &database;
  }
  cursor.SetOwner(&rowset);
  cursor.Open(0);
}

}  // namespace vorn::data
