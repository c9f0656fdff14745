/*
 * Drives one engine cursor for a rowset, from opening and stepping through records to editing,
 * saving, bookmarks and closing. The owner holds the cursor handle and the outward state (end of
 * set, edit state, lock word), while the code here keeps the record buffer, the record's
 * properties and flags that say whether the current record has been read. Each move turns the
 * engine's result code into that position state, and a lazy move only positions, leaving the read
 * to FetchCurrent. The engine's read-ahead may lend a record instead of copying it, so OwnRecord
 * has to run before the buffer is changed. The owner and its handle must be set before Open; Close
 * ends the cursor, and FreeOpenBuffers then drops the cells and descriptors.
 */
#include "data/engine/vxe_rowset.h"

#include <cstring>

#include "data/engine/data_layer.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_data_driver.h"
#include "data/engine/vxe_engine.h"
#include "data/engine/vxe_field.h"
#include "data/workarea/index_expressions.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/services/output.h"
#include "host/os/codepage.h"
#include "resources/strings.h"
#include "vxe/cached_updates.h"
#include "vxe/cantrix_format.h"
#include "vxe/index.h"

namespace vorn::data {

namespace {

// ReportError hands codes whose low 16 bits are above this to EngineCheck and raises the others by
// their own number. The test is strict, so 0x1000 itself falls on the error-number side.
constexpr uint32_t kFirstEngineResult = 0x1000;

}  // namespace

// The cell's width follows a descriptor whose type has no fixed width.
void FitCellToDescriptor(VarType& cell, vxe::FieldDesc& native, CVXEDataDriver& driver) {
  FieldCell::SetOffset(cell, native.offset);
  // The -1 is replaced in the descriptor itself, so later readers of it see the width too. A field
  // with a five-letter name gets 5 + 2 = 7.
  if (native.units1 == -1) native.units1 = static_cast<int16_t>(native.name.size() + 2);
  const int index = driver.FieldTypeIndexOfCode(native.type);
  if (!driver.IsFixedWidth(static_cast<size_t>(index)) && native.units1 != 0)
    FieldCell::SetWidth(cell, static_cast<uint16_t>(native.units1));
}

// The type text wins over the level: a CANTRIX table gives 4 even at level 3, which would
// otherwise give 1.
int TableKindCode(std::u16string_view tableType, int level) {
  if (EqualsNoCase(tableType, u"CANTRIX")) return 4;
  switch (level) {
    case 3: return 1;
    case 5: case 7: return 5;
    case 25: return 3;
    default: return 2;
  }
}

// Every failure ends in kBlankDay: a property that cannot be read, a value not held as a double,
// or a stamp that does not decode. The time of day is decoded but dropped.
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

CVXERowSet::CVXERowSet()
    : fields_(new CVXEField(*this)),
      bookmarks_([this](const CDbBookmark& a, const CDbBookmark* b) { return CompareBookmarks(a, b); }) {
  Reset();
}

CVXERowSet::~CVXERowSet() {
  if (isOpen_) {
    // ReportError returns at once while this is set, so a failing engine call cannot raise out of
    // the destructor through it.
    deferErrors_ = true;
    Close();
  }
  // This ends in Reset, which calls the owner, so an owner still attached must be alive at this
  // point.
  FreeOpenBuffers();
  fields_->Release();
}

ISupports* CVXERowSet::QueryInterface(int id) {
  switch (id) {
    case kIidRowSetNative:
    case 62:
    case 166: return static_cast<CSupports*>(this);
    case kIidDataDriver: return dataDriver_ ? dataDriver_->QueryInterface(id) : nullptr;
    case kIidField: return static_cast<CSupports*>(fields_);
    case kIidEnumStrings:
      // The enumeration part is a member of the rowset, so the pointer handed out is good no
      // longer than the rowset itself.
      enumPart_.owner = this;
      return &enumPart_;
    default: return nullptr;
  }
}

void CVXERowSet::SetOwner(CRowset* owner) { owner_ = owner; }

// Returns the flags and link data to those of a rowset that is not open. It closes no cursor and
// keeps the record storage, which Open uses again when it is large enough.
void CVXERowSet::Reset() {
  if (owner_) owner_->SetDefaults();
  rowSource_.reset();
  isOpen_ = false;
  recordState_ = kBeforeFirst;
  lazyRead_ = syncPending_ = false;
  recordProps_ = vxe::RecordProps{};
  isTazra_ = isStandardDb_ = false;
  recordFetched_ = translateNeeded_ = deferErrors_ = false;
  // The engine lends to this cursor no more (it may be going away).
  if (pin_.handle) vxe::EndLending(pin_.handle, lent_);
  lent_.lent = false;
  // Cleared only after EndLending, which needs the handle kept in the pin.
  pin_ = vxe::ScanPin{};
  lockInfoField_ = nullptr;
  lockInfo_.clear();
  lockRetryCount_ = 0;
  tableTypeText_.clear();
  otherModeRead_ = false;
  filterError_ = false;
  // A link is set up again on the next open.
  masterFieldIndexes_.clear();
  detailFieldIndexes_.clear();
  newRowFieldIndexes_.clear();
  linkReady_ = linkRangeInstalled_ = rangeActive_ = false;
  linkKey_.clear();
  security_.Reset();
}

void CVXERowSet::FreeOpenBuffers() {
  // Counted up here and again in Open before the cells are built, so the number changes whenever
  // fieldCells_ is emptied or filled.
  ++dataObjectSlotChanges;
  fieldCells_.clear();
  fieldDescs_.clear();
  otherModeDescs_.clear();
  checks_.clear();
  refChecks_.clear();
  if (dataDriver_) dataDriver_->Release();
  dataDriver_ = nullptr;
  logicalTypes_.clear();
  cantrixLogicalTypes_.clear();
  openBlobFlags_.clear();
  Reset();
}

// Acts only when the engine reports a failed key callback and an error is pending. Number and text
// are copied out first because the pending number is cleared before the raise.
void RaiseKeyExpressionError(Result r) {
  if (r != vxe::kKeyCallbackFailed || !Errors().current) return;
  const unsigned number = Errors().current;
  const std::u16string text = Errors().sharedArgument;
  Errors().current = 0;
  RaiseErrorArg(number, std::u16string_view(text));
}

// The order of the tests matters: deferred errors are swallowed first, then a pending key
// expression error goes ahead of the engine's general one. For example 0x2807 is above 0x1000 and
// goes to EngineCheck, while 65 is raised as error 65.
void CVXERowSet::ReportError(uint32_t code, std::u16string_view text) {
  if (deferErrors_) return;
  RaiseKeyExpressionError(static_cast<Result>(code & 0xFFFF));
  if ((code & 0xFFFF) > kFirstEngineResult) EngineCheck(code & 0xFFFF, true);
  else if (code == 163) RaiseErrorArg(163, text);
  else RaiseError(code);
}

// Only the low 16 bits decide, so a code such as 0x10000 counts as success. With deferErrors_ set
// a failure is silent and shows only in the 0 returned.
int CVXERowSet::CheckResult(uint32_t code) {
  if ((code & 0xFFFF) == 0) return 1;
  ReportError(code);
  return 0;
}

// Far stronger than CheckResult: on failure the descriptors, cells and driver are gone and the
// owner's handle is 0, so a caller must return at once. It does not look at deferErrors_.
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

// A cursor opened in native mode already has these descriptors. Otherwise a second list is read on
// first use, by switching the translate mode just for that read.
const vxe::FieldDesc& CVXERowSet::NativeDescAt(size_t i) {
  if (props_.translateMode == vxe::kTranslateNative) return fieldDescs_[i];
  if (!otherModeRead_) {
    const CursorHandle h = Handle();
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateNative}});
    const Result r = vxe::GetFieldDescs(h, otherModeDescs_);
    // The mode goes back before the result is looked at, so a failed read also leaves the cursor
    // in the mode that props_ records.
    vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t(props_.translateMode)});
    // A list of another length is replaced by the opened descriptors, which keeps index i valid.
    // otherModeRead_ then stays false and the next call reads again.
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
  cachedUpdates_ = false;
  if (database && database->cacheUpdates) {
    // The engine gives the cached cursor a handle of its own; the owner holds that one from now on.
    CursorHandle cached = 0;
    CheckResult(vxe::BeginCachedUpdates(owner.handle, cached));
    owner.handle = cached;
    cachedUpdates_ = true;
  }
  if (database && database->session) lockRetryCount_ = database->session->lockRetryCount;
  // Taken after the cached-updates step, which may have given the owner a different handle.
  const CursorHandle h = Handle();
  SetPartialMatch(owner.exactMatch);
  // Deleted records are shown just to a work area cursor, and only while the deleted switch is
  // off. The cursor's properties are read after this and the translate mode are set, so that
  // props_ is not older than either.
  const bool showDeleted = IsWorkAreaCursor() && !GetSetState().switches[kSwitchDeleted];
  if (!Checked(vxe::SetCursorProp(h, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{showDeleted ? 1 : 0}})) ||
      !Checked(vxe::SetCursorProp(h, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{vxe::kTranslateLogical}})) ||
      !Checked(vxe::GetCursorProps(h, props_)))
    return;
  // A temporary table counts as live only with a row source to carry its changes. SetRowSource can
  // also turn this on after the open.
  owner.live = (props_.openMode == 0 && !props_.isTemporary) || rowSource_ != nullptr;
  isTazra_ = EqualsNoCase(props_.tableType, "TAZRA");
  tableTypeText_ = CurrentToWide(props_.tableType);
  // A TAZRA table takes nulls at level 7 only; every other table type is taken as null capable.
  nullCapable_ = !(isTazra_ && props_.level != 7);
  owner.nullCapable = nullCapable_;
  if (const Result r = owner.locale.Open(props_.languageDriver)) {
    ReportError(r);
    return;
  }
  translateNeeded_ = owner.locale.CodePage() != GetACP();
  // One byte more than the record size, the same length Read copies from the scratch buffer. The
  // storages only grow, so a reused one holds old bytes until the first read or InitRecord.
  const size_t recordBytes = size_t(props_.recordSize) + 1;
  lent_.lent = false;  // the engine copies into the record buffer no more
  if (recordStorage_.size() < recordBytes) recordStorage_.assign(recordBytes, 0);
  if (scratchStorage_.size() < recordBytes) scratchStorage_.assign(recordBytes, 0);
  recordBuffer_ = recordStorage_.data();
  scratchBuffer_ = scratchStorage_.data();
  openBlobFlags_.assign(props_.fieldCount, 0);
  owner.ResizeFieldChangeMarks(props_.fieldCount);
  // Logical mode was asked for above, so this branch runs only when the cursor still reports
  // native mode. fieldDescs_ will then hold native types, and the logical ones are collected here
  // under a short mode switch.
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

  security_.Init(props_.isProtected != 0, props_, h);
  const bool readRight = security_.Check(CDBFSecurity::kRead, 0) != 0, noEditRight = false;
  CVXE* engine = VxeEngine();
  ISupports* created = engine ? engine->CreateObject(u"DataDriver") : nullptr;
  // On success the reference is kept in dataDriver_ until FreeOpenBuffers releases it. The created
  // object is released here only when it yields no driver.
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
  cantrixLogicalTypes_.clear();
  for (size_t i = 0; i < fieldDescs_.size(); ++i) {
    native.push_back(NativeDescAt(i));
    const vxe::CantrixFieldType* own = vxe::CantrixTypeOfNative(native.back().type);
    // A native type without a counterpart adds a 0 instead of being skipped, so the list keeps the
    // same index as the fields.
    cantrixLogicalTypes_.push_back(own ? own->logicalType : 0);
  }
  if (fieldDescs_.empty()) return;
  ++dataObjectSlotChanges;
  BuildFieldCells(fieldCells_, fieldDescs_, native, dataDriver_, owner.cursorNumber,
                  props_.translateMode == vxe::kTranslateNative, noEditRight, readRight, props_.openMode == 1);
  // NativeDescAt is called for its side effect of filling otherModeDescs_. The fit must work on
  // the kept descriptor, not on the local copy in native, because it may write units1 back.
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
  // If several fields match, the last one is kept. The pointer goes into a descriptor vector, so
  // that vector must not be resized while lockInfoField_ is set; FreeOpenBuffers ends in Reset,
  // which clears it.
  for (size_t i = 0; i < fieldCells_.size(); ++i) {
    const vxe::FieldDesc& n = NativeDescAt(i);
    if (fieldCells_[i].type == 16 || fieldDescs_[i].type == 16 || n.type == 519 ||
        EqualsNoCase(n.name, vxe::kLockInfoFieldName))
      lockInfoField_ = &n;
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
  // With a nonzero activation mode the cursor is left open but unpositioned: the filters are not
  // applied here and no record is read.
  if (mode != 0) return;
  CheckResult(vxe::SetToBegin(h));
  // The owner's filters go onto the new cursor before its first read.
  if (owner.conditions) owner.conditions->CursorOpened();
  // Makes the first move read its record instead of only positioning on it.
  lazyRead_ = false;
  Move(1);
  // With no record to stand on, the buffer gets the engine's blank record, so it does not show
  // what an earlier cursor left there.
  if (owner.endOfSet) CheckResult(vxe::InitRecord(h, recordBuffer_));
}

// Turns an engine result into the rowset's position. owner.state changes only on success, and
// atBeginning is set here but not cleared, so callers that leave the beginning have to clear it
// themselves.
void CVXERowSet::SetPositionState(Result result) {
  CRowset& owner = *owner_;
  // The whole 0x28 group counts as standing on a record: 0x2807 shifted right by 8 gives 0x28.
  // FetchCurrent answers that code for a row being appended.
  if (result == 0 || (result >> 8) == 0x28) {
    recordState_ = kOnRecord;
    owner.state = kStateBrowse;
    owner.endOfSet = false;
  } else if (result == vxe::kEndOfFile) {
    recordState_ = kAfterLast;
    owner.endOfSet = true;
  } else if (result == vxe::kBeginOfFile) {
    recordState_ = kBeforeFirst;
    // A work area tells its two ends apart; any other rowset reports end of set when it runs off
    // either one.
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

// A client filter has to see each record, and only Read offers records to it, so the direct step
// is taken just when no such filter is set.
int CVXERowSet::Move(int32_t count) { return count == 1 && !clientFilter_ ? MoveNext() : MoveOtherwise(count); }

// A scan's usual step, straight to the engine: a lazy cursor only
// positions on the next record, one whose fields were read reads it, as
// the engine's read-ahead lends it where it can. The usual case of all
// (the record read, lent by the read-ahead) takes no call.
[[gnu::flatten]] int CVXERowSet::MoveNext() {
  // On success the state is set right here instead of through SetPositionState, so a change to the
  // on-record case there must be made here as well.
  if (!lazyRead_ && vxe::LendPlainNext(pin_, Handle(), recordBuffer_, lent_, recordProps_)) {
    stale_ = false;
    if (IsWorkAreaCursor()) owner_->atBeginning = false;
    filterError_ = false;
    recordState_ = kOnRecord;
    owner_->state = kStateBrowse;
    owner_->endOfSet = false;
    ++bufferedReads_;
    recordFetched_ = true;
    // A lock word whose low three bits are 2 survives the move; any other becomes 0x20. For
    // example 0x0A & 7 is 2 and stays, while 9 & 7 is 1 and is replaced.
    if ((owner_->lockWord & 7) != 2) owner_->lockWord = 0x20;
    // The next move will only position, unless FetchCurrent clears this first. A scan that does
    // not look at its records thus stops paying for reads.
    lazyRead_ = true;
    return 1;
  }
  return MoveNextOtherwise();
}

int CVXERowSet::MoveNextOtherwise() {
  LeaveRecord();
  // A lazy cursor passes neither buffer nor properties below, so the engine moves without
  // delivering a record.
  const bool read = !lazyRead_;
  filterError_ = false;
  // MoveNext tried the plain step already (a lazy cursor has none).
  const Result r =
      vxe::LendNextOtherwise(pin_, Handle(), read ? recordBuffer_ : nullptr, lent_, read ? &recordProps_ : nullptr);
  if (r == 0) {
    recordState_ = kOnRecord;
    owner_->state = kStateBrowse;
    owner_->endOfSet = false;
    if (read) {
      ++bufferedReads_;
      recordFetched_ = true;
    }
  } else {
    SetPositionState(r);
    // The extra step has no buffer, so it moves a work area onto the first record without reading
    // it.
    if (read && r == vxe::kBeginOfFile && IsWorkAreaCursor()) SetPositionState(Read(kReadNext, 1, false, nullptr, nullptr));
  }
  return EndMove();
}

// Steps of 1 and -1 use the engine's own next and prior calls. Any other count, 0 included,
// becomes a relative read.
int CVXERowSet::MoveOtherwise(int32_t count) {
  LeaveRecord();
  lent_.lent = false;
  uint8_t* buffer = lazyRead_ ? nullptr : recordBuffer_;
  vxe::RecordProps* props = lazyRead_ ? nullptr : &recordProps_;
  filterError_ = false;
  Result r = Read(count == 1 ? kReadNext : count == -1 ? kReadPrior : kReadRelative, count, false, buffer, props);
  recordFetched_ = !lazyRead_ && r == 0;
  SetPositionState(r);
  // A work area that backs off the first record is put on it again. Move(-1) from record 1 sets
  // atBeginning, the step forward lands on record 1, and atBeginning stays set because
  // SetPositionState does not clear it.
  if (r == vxe::kBeginOfFile && IsWorkAreaCursor()) {
    r = Read(kReadNext, 1, false, nullptr, nullptr);
    recordFetched_ = false;
    SetPositionState(r);
  }
  return EndMove();
}

// An error kept in filterErrorNumber_ goes ahead of one pending in Errors(). The flag and the kept
// error are cleared before the raise, so the same error is not raised a second time.
void CVXERowSet::RaiseFilterError() {
  filterError_ = false;
  if (filterErrorNumber_) {
    const unsigned number = filterErrorNumber_;
    const std::u16string text = std::move(filterErrorText_);
    filterErrorNumber_ = 0;
    filterErrorText_.clear();
    RaiseErrorArg(number, std::u16string_view(text));
  }
  if (!Errors().current) return;
  const unsigned pending = Errors().current;
  const std::u16string text = Errors().sharedArgument;
  RaiseErrorArg(pending, std::u16string_view(text));
}

// Without a client filter this is one engine call. With one, a failed read leaves the caller's
// buffer and properties untouched, since they are filled only after a record was accepted.
Result CVXERowSet::Read(ReadKind kind, int32_t count, bool lock, uint8_t* buffer, vxe::RecordProps* props) {
  const CursorHandle h = Handle();
  auto engineRead = [&](ReadKind k, int32_t n, uint8_t* b, vxe::RecordProps* p) -> Result {
    const Result r = k == kReadNext      ? vxe::GetNext(h, lock, b, p)
                     : k == kReadPrior   ? vxe::GetPrior(h, lock, b, p)
                     : k == kReadCurrent ? vxe::GetCurrent(h, lock, b, p)
                                         : vxe::GetRelative(h, n, lock, b, p);
    // Moves that only position pass no buffer and are not counted. Under a client filter each
    // record offered counts, refused ones too.
    if (b && r == 0) ++bufferedReads_;
    return r;
  };
  if (!clientFilter_) return engineRead(kind, count, buffer, props);
  // Every record is read into the scratch buffer and offered to the filter;
  // the accepted one is copied to the caller's buffer.
  Result r = 0;
  if (kind == kReadCurrent || (kind == kReadRelative && count == 0)) {
    r = engineRead(kReadCurrent, 0, scratchBuffer_, &scratchProps_);
    // There is nowhere else to go for the current record, so a refusal is answered with
    // kOutOfRange, which SetPositionState files under kOtherResult.
    if (r == 0 && !Accepts(scratchBuffer_, scratchProps_)) return vxe::kOutOfRange;
  } else if (kind == kReadNext || kind == kReadPrior) {
    do r = engineRead(kind, 0, scratchBuffer_, &scratchProps_);
    while (r == 0 && !Accepts(scratchBuffer_, scratchProps_));
  } else {
    const ReadKind step = count > 0 ? kReadNext : kReadPrior;
    // Only accepted records count. A count of 3 over records refused, accepted, accepted, refused,
    // accepted reads five of them and stops on the last.
    for (int32_t left = count > 0 ? count : -count; left > 0 && r == 0;) {
      r = engineRead(step, 0, scratchBuffer_, &scratchProps_);
      if (r == 0 && Accepts(scratchBuffer_, scratchProps_)) --left;
    }
  }
  if (r == 0) {
    if (buffer) std::memcpy(buffer, scratchBuffer_, size_t(props_.recordSize) + 1);
    if (props) *props = scratchProps_;
  }
  return r;
}

bool CVXERowSet::Accepts(const uint8_t* record, const vxe::RecordProps& props) {
  // An error already pending is not blamed on the filter; only a different number after the call
  // counts as the filter's own.
  const uint16_t before = Errors().current;
  const int answer = clientFilter_(record, props);
  if (Errors().current && Errors().current != before) {
    filterError_ = true;
    // Accepting the record ends the loop in Read, so the walk stops at the record where the error
    // arose.
    return true;
  }
  if (answer != 0 && answer != 1) {
    // The event gave no logical value: the record stays, the error follows the move.
    Errors().current = 163;
    Errors().sharedArgument = u"Logical";
    filterError_ = true;
    return true;
  }
  return answer == 1;
}

Result CVXERowSet::FetchCurrent(bool lock) {
  // A row being appended exists only in the buffer, and a read would overwrite it.
  if (recordState_ == kAppending) {
    recordFetched_ = true;
    syncPending_ = false;
    return 0x2807;
  }
  stale_ = false;
  lent_.lent = false;
  const Result r = Read(kReadCurrent, 0, lock, recordBuffer_, &recordProps_);
  // Set whatever the result was, so a failed read also counts as done.
  recordFetched_ = true;
  SetPositionState(r);
  // Comes after the position state is set, because the raise may not return.
  RaiseKeyExpressionError(r);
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

// Makes the rowset show a record held in the caller's memory, with the cursor left where it is.
// The caller must keep that memory until TakeRecordBack, and a record lent by the engine is copied
// first so the saved buffer is complete.
CVXERowSet::LentRecord CVXERowSet::LendRecord(uint8_t* record, uint32_t recordNo) {
  OwnRecord();
  LentRecord saved{recordBuffer_, recordFetched_, lazyRead_, owner_->endOfSet, recordState_, recordProps_};
  recordBuffer_ = record;
  recordFetched_ = true;
  lazyRead_ = false;
  recordState_ = kOnRecord;
  owner_->endOfSet = false;
  recordProps_ = vxe::RecordProps{};
  recordProps_.physicalNo = recordNo;
  recordProps_.seqNo = props_.numberingKind == 1 ? vxe::SeqNoOfRecord(Handle(), recordNo) : recordNo;
  recordProps_.deleted = record[0] == '*' ? 1 : 0;
  if (cachedUpdates_ && recordNo >= vxe::kCachedRecordBase) recordProps_.status = 2;  // only the cache holds it
  return saved;
}

// Undoes LendRecord with what it returned. Nested loans have to be taken back in reverse order, as
// each one saved the buffer pointer of the one before.
void CVXERowSet::TakeRecordBack(const LentRecord& saved) {
  recordBuffer_ = saved.buffer;
  recordFetched_ = saved.fetched;
  lazyRead_ = saved.lazy;
  owner_->endOfSet = saved.endOfSet;
  recordState_ = saved.state;
  recordProps_ = saved.props;
}

int CVXERowSet::Navigate(int kind, int32_t count) {
  const CursorHandle h = Handle();
  switch (kind) {
    case kFirst:
      // The engine is set ahead of the first record, so a step of 1 lands on it; kLast mirrors
      // this with -1.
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
      // A read that fails for another reason (a file gone) says so.
      if (r != 0 && r != vxe::kEndOfFile && r != vxe::kBeginOfFile && r != vxe::kOutOfRange &&
          r != vxe::kRecordDeleted && r != vxe::kInvalidParameter)
        CheckResult(r);
      if (r != 0) RaiseError(props_.orderedByIndex ? 31 : 5);
      // SetPositionState leaves this flag alone, so a jump away from the beginning has to clear
      // it.
      owner_->atBeginning = false;
      break;
    }
    default: break;
  }
  return OnUsableRecord() ? 1 : 0;
}

int CVXERowSet::GotoRecordQuiet(int32_t recordNumber) {
  const CursorHandle h = Handle();
  // Starting from a failure covers the cases where no engine call is made: a number of 0 or less,
  // or a table with another kind of numbering. These give 0 without raising an error.
  Result r = 1;
  if (recordNumber > 0) {
    if (props_.numberingKind == 0) r = vxe::SetToRecordNo(h, static_cast<uint32_t>(recordNumber));
    else if (props_.numberingKind == 1) r = vxe::SetToSeqNo(h, static_cast<uint32_t>(recordNumber));
  }
  if (r != 0) return 0;
  FetchCurrent(false);
  return OnUsableRecord() ? 1 : 0;
}

// For use after the engine has already moved the cursor. A client filter must judge the record at
// once, so it is read now; otherwise the rowset just notes that it stands on a record still to be
// read.
void CVXERowSet::TakeEnginePosition() {
  if (clientFilter_) {
    FetchCurrent(false);
    return;
  }
  recordFetched_ = false;
  stale_ = false;
  lent_.lent = false;
  recordState_ = kOnRecord;
  owner_->state = kStateBrowse;
  owner_->endOfSet = false;
  if ((owner_->lockWord & 7) != 2) owner_->lockWord = 0x20;
  lazyRead_ = true;
  syncPending_ = false;
}

// Gives 0 for an index past the last field and for a type without a letter. Logical type 3 covers
// three letters and is told apart by its subtype.
char16_t CVXERowSet::FieldTypeLetter(size_t i) {
  if (i >= fieldDescs_.size()) return 0;
  // TAZRA tables are judged by their native descriptor, the others by the one they were opened
  // with, so the switch has codes of both kinds.
  const vxe::FieldDesc& d = isTazra_ ? NativeDescAt(i) : fieldDescs_[i];
  switch (d.type) {
    case 1: case 513: return u'C';
    case 2: case 517: return u'D';
    case 3: return d.subType == vxe::kSubTypeOle ? u'G' : d.subType == vxe::kSubTypeGraphic ? u'B' : u'M';
    case 515: return u'M';
    case 4: case 516: return u'L';
    case 5: case 6: case 12: case 13: case 514: case 523: case 526: return u'N';
    case 7: case 518: case 525: return u'F';
    case 520: return u'G';
    case 521: return u'B';
    case 524: return u'@';
    default: return 0;
  }
}

// Names are converted through the owner's locale before comparing, so the locale must be open. The
// first match wins and -1 means no such field.
int CVXERowSet::FindFieldIndex(std::u16string_view name) {
  for (size_t i = 0; i < fieldDescs_.size(); ++i) {
    std::u16string wide;
    owner_->locale.ToWide(fieldDescs_[i].name, wide);
    if (EqualsNoCase(wide, name)) return static_cast<int>(i);
  }
  return -1;
}

void CVXERowSet::ResetEdit() {
  // Kept because SetPositionState overwrites it, and the lock handling below must know whether the
  // row was being appended.
  const uint16_t oldState = recordState_;
  SetPositionState(0);
  owner_->atBeginning = false;
  owner_->modified = false;
  owner_->ClearFieldChangeMarks();
  owner_->changeNotice = false;
  recordFetched_ = false;
  lent_.lent = false;
  // Memo and binary values written into the dropped row go with it (a save
  // has written them already): the next save must not write them.
  if (isOpen_) vxe::FreeBlob(Handle(), recordBuffer_, 0);
  if (owner_->lockWord & 1) {
    // The engine's lock is released only for word 9, the value BeginAutoEdit asks for, and not
    // after an append. Other words with bit 1 set are just cleared.
    if (owner_->lockWord == 9 && oldState != kAppending) {
      vxe::ReleaseRecordLock(Handle());
      owner_->state = kStateBrowse;
    }
    owner_->lockWord = 0;
  }
}

// Returns 1 at the end of the set when the caller may go on there. Outside a work area that needs
// allowFieldsAtEnd; without it error 65 is raised.
int CVXERowSet::CheckEndOfSet() {
  if (!owner_->endOfSet) return 0;
  if (!owner_->allowFieldsAtEnd && !IsWorkAreaCursor()) RaiseError(65);
  return 1;
}

// Reads the record first if needed, since the number comes with its properties. -1 stands for no
// number: no usable record, a row held only in the cache, or another kind of numbering.
int32_t CVXERowSet::RecordNumberAlways() {
  RefreshRecord();
  if (!OnUsableRecord()) return -1;
  if (cachedUpdates_ && recordProps_.status == 2) return -1;  // not a table record yet
  if (props_.numberingKind == 0) return static_cast<int32_t>(recordProps_.physicalNo);
  if (props_.numberingKind == 1) return static_cast<int32_t>(recordProps_.seqNo);
  return -1;
}

// For a TAZRA table in index order or under a filter the number is withheld; RecordNumberAlways
// gives it even then.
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
    // An index order or a filter can leave rows out, so the quick count is not used for such a
    // TAZRA cursor.
    if (isTazra_ && (props_.orderedByIndex || props_.filterCount)) return -1;
    return vxe::QuickCount(Handle(), count) == 0 ? static_cast<int32_t>(count) : -1;
  }
  if (EqualsNoCase(props_.tableType, "MSACCESS") && vxe::QuickCount(Handle(), count) == 0)
    return static_cast<int32_t>(count);
  return -1;
}

// Answers -1 when the engine's count might include hidden rows, which tells CountRecords to walk
// the set instead.
int32_t CVXERowSet::CountWithoutWalk() {
  if (!isOpen_) return -1;
  uint32_t count = 0;
  // The engine's count knows nothing of the rows a filter or a range hides
  // (the rowset's own filter, or the engine's own of a live answer), and
  // an order by a conditional index holds only the rows of its condition.
  vxe::CursorProps now;
  vxe::IndexDesc order;
  const bool filtered = rangeActive_ || (owner_->conditions && owner_->conditions->FiltersRows()) ||
                        (vxe::GetCursorProps(Handle(), now) == 0 && now.filterCount > 0) ||
                        (vxe::GetIndexDesc(Handle(), 0, order) == 0 && order.hasFor);
  if (!filtered && vxe::ExactCount(Handle(), count) == 0) return static_cast<int32_t>(count);
  return -1;
}

// Finds out by really stepping, without a buffer, and then coming back. The engine is called
// directly, so recordState_ and the owner's end flags do not change on the way.
bool CVXERowSet::HasNeighbour(int direction) {
  if (!isOpen_ || !OnUsableRecord()) return false;
  const Place place = LeavePlace();
  filterError_ = false;
  const Result r = direction > 0 ? vxe::GetNext(Handle(), false, nullptr, nullptr)
                                 : vxe::GetPrior(Handle(), false, nullptr, nullptr);
  ReturnToPlace(place);
  // Raised only after the return, so the cursor is back on its row when the error is reported.
  if (filterError_) RaiseFilterError();
  return r == 0;
}

int32_t CVXERowSet::CountRecords() {
  if (!isOpen_) return 0;
  if (const int32_t exact = CountWithoutWalk(); exact >= 0) return exact;
  // Walk the set through the filters, then come back to the row.
  const CursorHandle h = Handle();
  const Place place = LeavePlace();
  filterError_ = false;
  int32_t reached = 0;
  CheckResult(vxe::SetToBegin(h));
  while (vxe::GetNext(h, false, nullptr, nullptr) == 0) ++reached;
  ReturnToPlace(place);
  if (filterError_) RaiseFilterError();
  return reached;
}

CVXERowSet::Place CVXERowSet::LeavePlace() {
  Place place;
  place.marked = OnUsableRecord() && vxe::GetBookmark(Handle(), place.mark) == 0;
  // Without a bookmark this is what tells ReturnToPlace which end of the set to go to.
  place.state = recordState_;
  // The record is read now, while the cursor stands on it (a row saved out
  // of a filter is read only there), and a record the read-ahead lent would
  // not outlive the walk.
  if (place.marked) RefreshRecord();
  place.fetched = place.marked && recordFetched_;
  if (place.fetched) OwnRecord();
  return place;
}

void CVXERowSet::ReturnToPlace(const Place& place) {
  const CursorHandle h = Handle();
  if (place.marked) vxe::SetToBookmark(h, place.mark);
  else if (place.state == kBeforeFirst) vxe::SetToBegin(h);
  else vxe::SetToEnd(h);
  // The buffer still holds the row, since LeavePlace made it the rowset's own, so it need not be
  // read again after the walk.
  if (place.marked) recordFetched_ = place.fetched;
  lazyRead_ = false;
}

// Stores the index and table names beside the engine's mark: GoToBookmark uses the first to bring
// the order back, TakesBookmark the second to accept marks of an earlier cursor.
void CVXERowSet::GetBookmark(CDbBookmark& bookmark) {
  bookmark.indexName = CurrentIndexName();
  bookmark.ordered = props_.orderedByIndex != 0 || !bookmark.indexName.empty();
  bookmark.cursorNumber = CursorNumber();
  bookmark.blockSize = std::max<uint16_t>(bookmark.blockSize, props_.bookmarkSize);
  bookmark.rangeValid = false;
  bookmarks_.Issue(bookmark);
  bookmark.table = props_.tableName;
  // A mark that could not be taken gets a cursor number that TakesBookmark will not match to an
  // ordinary cursor.
  if (vxe::GetBookmark(Handle(), bookmark.mark)) bookmark.cursorNumber = 0xFFFF;
}

bool CVXERowSet::TakesBookmark(const CDbBookmark& bookmark) const {
  if (bookmark.cursorNumber != CursorNumber()) return false;
  if (bookmarks_.Issued(bookmark)) return true;
  // One of the owner's earlier cursors on this same table made it.
  return !bookmark.table.empty() && bookmark.table == props_.tableName && bookmark.blockSize == props_.bookmarkSize;
}

uint32_t CVXERowSet::GoToBookmark(const CDbBookmark& bookmark) {
  if (!TakesBookmark(bookmark)) return 184;
  // Drops a pending edit, so changes have to be saved before coming here. A refused bookmark has
  // returned 184 already and leaves the edit as it was.
  ResetEdit();
  // A bookmark taken in another order brings that order back first.
  if (bookmark.indexName != CurrentIndexName()) {
    // Starts as a failure, serves as the loop's stop condition, and is the answer if no index has
    // the bookmark's name.
    Result switched = vxe::kUnknownIndex;
    const uint16_t count = vxe::IndexCount(Handle());
    if (bookmark.indexName.empty()) switched = vxe::SwitchToIndex(Handle(), "", "", true);
    // Position 0 is the order now in use, so the search runs from 1 to the count. The tag name is
    // compared, or the file name when there is no tag.
    for (uint16_t i = 1; i <= count && switched; ++i) {
      vxe::IndexDesc d;
      if (vxe::GetIndexDesc(Handle(), i, d) == 0 &&
          FromUtf8(d.tagName.empty() ? d.fileName : d.tagName) == bookmark.indexName)
        switched = vxe::SwitchToIndex(Handle(), d.fileName, d.tagName, true);
    }
    if (switched) return switched;
    // A new row of a detail fills the key fields of the order it now has.
    if (vxe::IndexDesc d; HasMasterFields() && vxe::GetIndexDesc(Handle(), 0, d) == 0) MapNewRowKeyFields(d);
  }
  const Result r = vxe::SetToBookmark(Handle(), bookmark.mark);
  recordFetched_ = false;
  lazyRead_ = false;
  SetPositionState(r);
  return r;
}

// A null b stands for the current position. 5 means the two cannot be compared; otherwise the
// answer is -1, 0 or 1.
int CVXERowSet::CompareBookmarks(const CDbBookmark& a, const CDbBookmark* b) {
  CDbBookmark current;
  if (!b) {
    if (!TakesBookmark(a)) return 5;
    GetBookmark(current);
    b = &current;
  } else if (a.cursorNumber != b->cursorNumber || a.blockSize != b->blockSize || !TakesBookmark(a) ||
             !TakesBookmark(*b)) {
    return 5;
  }
  int order = 0;
  if (vxe::CompareBookmarks(Handle(), a.mark, b->mark, order)) return 5;
  // The engine's 2 counts as equal, just like 0.
  return order == 0 || order == 2 ? 0 : order == -1 ? -1 : 1;
}

// A missing right is left as a pending error with false returned, whereas BeginEdit raises it at
// once.
bool CVXERowSet::BeginAutoEdit() {
  if (!security_.Check(CDBFSecurity::kEdit, 0)) {
    // The table's edit level does not admit the user: pending error 133.
    Errors().current = 133;
    Errors().sharedArgument.clear();
    return false;
  }
  // In this share mode the row is edited as already read, without a lock; the other modes read it
  // again under one.
  if (props_.shareMode == 1) {
    RefreshRecord();
    OwnRecord();
    if (!OnUsableRecord()) return false;
    recordState_ = kEditing;
    owner_->state = kStateEdit;
    return true;
  }
  // Read afresh under the lock, with the retries of any other lock.
  return LockWithRetry(9) == 0;
}

void CVXERowSet::BeginEdit() {
  if (!security_.Check(CDBFSecurity::kEdit, 0)) RaiseError(133);
  OwnRecord();
  recordState_ = kEditing;
}

void CVXERowSet::BlankRecord() {
  // No master link and no cached updates yet: the engine's blank record.
  lent_.lent = false;
  // The lent flag must be down by now: left set, a later OwnRecord would copy the old record over
  // the blank one.
  CheckResult(vxe::InitRecord(Handle(), recordBuffer_));
}

// Has to run before recordBuffer_ is written to, or the change would go to a buffer that lacks the
// rest of the record. A second call does nothing.
void CVXERowSet::OwnRecord() {
  if (!lent_.lent) return;
  std::memcpy(recordBuffer_, lent_.record, props_.recordSize);
  lent_.lent = false;
}

void CVXERowSet::BeginForm(bool locate) {
  ResetEdit();
  BlankRecord();
  recordState_ = locate ? kLocateForm : kFilterForm;
  syncPending_ = false;
  // Marks the blank form as read, as its values exist only in the buffer.
  recordFetched_ = true;
  lazyRead_ = false;
}

void CVXERowSet::BeginAppend() {
  // Checked before the buffer is blanked, so a refusal leaves the current record intact.
  if (!security_.Check(CDBFSecurity::kAppend, 0)) RaiseError(133);
  BlankRecord();
  syncPending_ = false;
  recordState_ = kAppending;
  recordFetched_ = true;
}

// Returns 1 when the row was written or there was nothing to write. On failure the edit stays
// pending, and moved is set only for an append in index order, where the row may land elsewhere.
int CVXERowSet::SaveRecord(bool force, bool& moved) {
  moved = false;
  OwnRecord();
  Result r = 0;
  bool appendConflict = false;
  if (owner_->modified || recordState_ == kAppending) {
    const CursorHandle h = Handle();
    bool anyBlob = false;
    for (uint8_t& open : openBlobFlags_) {
      anyBlob = anyBlob || open;
      open = 0;
    }
    if (anyBlob) vxe::FreeBlob(h, recordBuffer_, 0);
    if (rowSource_) rowSource_->Save(*this, recordState_ == kAppending);
    // Lives to the end of this block, so it covers the write with its retries and is gone before
    // the error handling below.
    RowsetKeyScope keys(this);
    if (recordState_ == kAppending) {
      // Another's table lock holds an append back: retried like any lock.
      r = LockWithRetry(4);
      if (r == 0 && props_.orderedByIndex) moved = true;
      appendConflict = (r >> 8) == 0x28 && r != vxe::kNoLockHeld;
    } else if (owner_->modified) {
      // Bit 8 asks the engine to drop the lock together with the write: a word of 9 has it, a word
      // of 1 does not.
      const bool release = (owner_->lockWord & 8) != 0;
      r = vxe::Modify(h, recordBuffer_, release);
      // Up to 100 further tries follow the first, for local tables only, and only for the 0x28
      // group or 0x2B33. Any other failure ends the loop at once.
      for (int retry = 0; isStandardDb_ && retry < 100 && ((r >> 8) == 0x28 || r == 0x2B33); ++retry)
        r = vxe::Modify(h, recordBuffer_, release);
      if (r == 0 && release) owner_->savedLock = true;
    }
  }
  if (r == 0) {
    ResetEdit();
    return 1;
  }
  if (force || (keepRefused_ && (r >> 8) == 0x26)) {
    // A forced save does not raise, but its failure is not silent: the edit
    // stays pending and DBERROR() answers the engine's result.
    KeepEngineResult(r);
    return 0;
  }
  if (appendConflict && !deferErrors_) {
    // The retries named the conflict (108, or 372 with the holder): another
    // process may hold the table, so it is not "in use by this program".
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(Errors().current ? Errors().current : 108, std::u16string_view(text));
  }
  ReportError(r);
  return 0;
}

// Takes ownership of the source. Passing null drops the old source but does not turn live off
// again.
void CVXERowSet::SetRowSource(std::unique_ptr<IRowSource> source) {
  rowSource_ = std::move(source);
  if (rowSource_ && owner_) owner_->live = true;
}

int CVXERowSet::DeleteRecord() {
  // The row source is called while the record has not yet been deleted from the engine's cursor.
  if (rowSource_) rowSource_->Delete(*this);
  {
    RowsetKeyScope keys(this);
    CheckResult(vxe::Delete(Handle()));
  }
  recordState_ = kDeletedRecord;
  if (IsWorkAreaCursor()) {
    // The work area stays on the record, now marked (or gone from view).
    FetchCurrent(false);
    return 1;
  }
  if (isTazra_ && props_.deletedVisible) {
    FetchCurrent(false);
    return OnUsableRecord() ? 1 : 0;
  }
  // The deleted record is no longer in view, so the rowset goes on to the next one and reports
  // whether it got there.
  return Move(1);
}

void CVXERowSet::Refresh() {
  if (!isOpen_) return;
  // Worked out before ResetEdit, which clears both the state and the modified flag.
  const bool changed = recordState_ == kAppending || owner_->modified;
  ResetEdit();
  if (!props_.isTemporary && props_.numberingKind != -2) CheckResult(vxe::ForceReread(Handle()));
  if (changed) FetchCurrent(false);
}

// Brings the cursor back to the row the rowset last read, dropping a pending edit. If no record
// had been read, the cursor's own position is used and read now.
int CVXERowSet::RePosition() {
  if (!isOpen_) return 0;
  const bool fetched = recordFetched_;
  ResetEdit();
  if (!fetched) {
    RefreshRecord();
    return OnUsableRecord() ? 1 : 0;
  }
  Result r = 0;
  // ResetEdit leaves recordProps_ alone, so the numbers of the last read are still there. This
  // only positions the cursor; the record itself is not read here.
  if (props_.numberingKind == 0) r = vxe::SetToRecordNo(Handle(), recordProps_.physicalNo);
  else if (props_.numberingKind == 1) r = vxe::SetToSeqNo(Handle(), recordProps_.seqNo);
  else return 0;
  return r == 0 ? 1 : 0;
}

uint32_t CVXERowSet::PutFieldValue(int i, const VarType& value) {
  if (i >= static_cast<int>(fieldCells_.size()) || i < 0) RaiseError(40);
  // A lent record is copied in first, since the write goes to recordBuffer_. The field is marked
  // as modified only if the write succeeds.
  OwnRecord();
  const uint32_t r = fields_->WriteValue(recordBuffer_, fieldCells_[static_cast<size_t>(i)], value, false);
  if (r == 0) owner_->MarkFieldModified(static_cast<size_t>(i));
  return r;
}

// Error reporting stays off after this until Reset turns it on again. Cells and descriptors also
// stay, until FreeOpenBuffers.
void CVXERowSet::Close() {
  deferErrors_ = true;
  if (owner_) {
    // The filters are told first, while the cursor and the locale are still open.
    if (owner_->conditions) owner_->conditions->CursorClosing();
    owner_->locale.Close();
    if (owner_->handle) {
      CursorHandle handle = owner_->handle;
      // What the cache still holds is dropped with the cached mode.
      if (cachedUpdates_ && vxe::EndCachedUpdates(handle, handle) == 0) owner_->handle = handle;
      cachedUpdates_ = false;
      // Closing raises nothing; changes it could not write back are kept
      // aside by the engine and reported by it (ReportUnsavedCopy).
      (void)vxe::CloseCursor(handle);
      owner_->handle = handle;
    }
    owner_->state = kStateClosed;
  }
  // The marks no longer count as issued here, though a later cursor on the same table may still
  // take them by table name and size.
  bookmarks_.Revoke();
  isOpen_ = false;
  lent_.lent = false;
  rowSource_.reset();  // the source was the closed answer's
}

// If the engine refuses the table, the rowset and its database reference stay as they were, and a
// handle that came back with the error is closed.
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
    // The new database gets its reference before the old one is released. When the rowset already
    // has this database the count does not change.
    database.AddRef();
    if (rowset.database) rowset.database->Release();
    rowset.database = &database;
  }
  // Open works through the owner and its handle, so both must be in place before the call below.
  cursor.SetOwner(&rowset);
  cursor.Open(0);
}

}  // namespace vorn::data
