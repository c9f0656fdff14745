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

// The cell's width follows a descriptor whose type has no fixed width.
void FitCellToDescriptor(VarType& cell, vxe::FieldDesc& native, CVXEDataDriver& driver) {
  FieldCell::SetOffset(cell, native.offset);
  if (native.units1 == -1) native.units1 = static_cast<int16_t>(native.name.size() + 2);
  const int index = driver.FieldTypeIndexOfCode(native.type);
  if (!driver.IsFixedWidth(static_cast<size_t>(index)) && native.units1 != 0)
    FieldCell::SetWidth(cell, static_cast<uint16_t>(native.units1));
}

}  // namespace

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
  recordState_ = 2;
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
  vxe::RecordProps record;
  const Result r = vxe::GetNext(h, false, recordBuffer_, &record);
  if (r == vxe::kEndOfFile) {
    owner.endOfSet = true;
    CheckResult(vxe::InitRecord(h, recordBuffer_));
  } else if (CheckResult(r)) {
    recordFetched_ = true;
    recordState_ = 0;
  }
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
