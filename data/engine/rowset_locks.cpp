// The engine cursor's record and table locks: one attempt, the retries of
// SET REPROCESS (work areas) or the session's lockRetryCount (Rowsets), the
// conflict left pending as the language's error, and unlocking.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/index_expressions.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/value_text.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/services/messages.h"
#include "vxe/cursor.h"

namespace vorn::data {

namespace {

bool IsLockConflict(Result r) { return (r >> 8) == 0x28 && r != vxe::kNoLockHeld; }

// The pause between two attempts: long enough for the holder to get on.
void PauseBeforeRetry() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

bool EscapePending() { return InterruptKeyNoted(); }

// What the retry dialog polls: 0 once the lock has been had.
class LockAttempt final : public ILockTester {
 public:
  LockAttempt(CVXERowSet& cursor, uint16_t kind) : cursor_(cursor), kind_(kind) {}
  ISupports* QueryInterface(int id) override { return id == kIidLockTester ? this : nullptr; }
  // Lives on its caller's stack for one wait.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  int Test(int) override { return cursor_.LockOperation(kind_) == 0 ? 0 : 1; }

 private:
  CVXERowSet& cursor_;
  uint16_t kind_;
};

}  // namespace

Result CVXERowSet::LockOperation(uint16_t kind) {
  if (!isOpen_) return 0;
  const CursorHandle h = Handle();
  Result r = 0;
  switch (kind & 7) {
    case 1: {
      if (recordState_ == kAppending || (owner_->lockWord & 7) == 1) return 0;
      // A lock this cursor holds already (an RLOCK before a move) stays the
      // program's: the save after an edit must not give it up.
      bool held = false;
      if (OnUsableRecord() && vxe::IsRecordLocked(h, held) != 0) held = false;
      // An automatic lock keeps the record as it was read, to tell whether
      // it changed before the lock read it again.
      std::vector<uint8_t> asRead;
      if (kind == 9 && OnUsableRecord() && recordFetched_) asRead.assign(recordBuffer_, recordBuffer_ + props_.recordSize);
      r = FetchCurrent(true);
      if (r == 0x2807) {
        recordFetched_ = true;
        r = 0;
      }
      if (r == 0) {
        owner_->lockWord = held ? 1 : kind;
        if (!asRead.empty()) {
          const bool changedByOther = ChangedSinceRead(asRead.data());
          owner_->rowChanged = owner_->modified || changedByOther;
          if (changedByOther) owner_->changeNotice = true;
        }
      }
      break;
    }
    case 2:
      if ((owner_->lockWord & 7) == 2) return 0;
      // A table lock this cursor holds already (an edit's row lock took
      // the word over) is not taken twice, or one unlock would not free it.
      // An explicit lock takes the word back; an automatic one leaves it, so
      // that the command's end does not give up the program's lock.
      if (IsTableLocked()) {
        if (kind == 2) owner_->lockWord = kind;
        return 0;
      }
      r = vxe::AcquireTableLock(h, 1);
      if (r == 0) owner_->lockWord = kind;
      break;
    case 4:
      OwnRecord();
      {
        RowsetKeyScope keys(this);
        r = vxe::Insert(h, false, recordBuffer_);
      }
      break;
    default: break;
  }
  return r;
}

namespace {

constexpr size_t kLockInfoMax = 40;  // the bytes of the field a lock text reads

bool Blank(const std::vector<uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == ' ' || b == 0; });
}

}  // namespace

std::vector<uint8_t> CVXERowSet::FreshLockInfo(bool table) {
  if (!isOpen_ || !lockInfoField_ || lockInfoField_->length < 8) return {};
  const CursorHandle h = Handle();
  // Read afresh, without a lock: the holder wrote it after our last read.
  std::vector<uint8_t> record(std::max<size_t>(props_.recordSize, recordStorage_.size()));
  Result r = vxe::ForceReread(h);
  if (table) {
    // A table's holder is told in the first record.
    vxe::Bookmark back;
    const bool marked = vxe::GetBookmark(h, back) == 0;
    if (r == 0) r = vxe::SetToRecordNo(h, 1);
    if (r == 0) r = vxe::GetCurrent(h, false, record.data(), nullptr);
    if (marked) vxe::SetToBookmark(h, back);
  } else if (r == 0) {
    r = vxe::GetCurrent(h, false, record.data(), nullptr);
  }
  const size_t from = lockInfoField_->offset, length = std::min<size_t>(lockInfoField_->length, kLockInfoMax);
  if (r != 0 || from + length > record.size()) return {};
  return std::vector<uint8_t>(record.begin() + from, record.begin() + from + length);
}

std::u16string CVXERowSet::LockInfoText(const std::vector<uint8_t>& info, int kind) {
  if (info.size() < 8 || Blank(info)) return {};
  switch (kind % 3) {
    case 0: return TimeToText(((info[2] * 60 + info[3]) * 60 + info[4]) * 1000, true, false);
    case 1: {
      const int year = info[6] ? info[5] + 1900 : info[5];
      CVar date{};
      date.InitDate(DateToDayNumber(year, info[6], info[7]));
      return ValueToText(date);
    }
    default: {
      size_t end = info.size();
      while (end > 8 && (info[end - 1] == ' ' || info[end - 1] == 0)) --end;
      std::u16string holder;
      OwnerLocale().ToWide(std::string_view(reinterpret_cast<const char*>(info.data()) + 8, end - 8), holder);
      return holder;
    }
  }
}

bool CVXERowSet::ChangedSinceRead(const uint8_t* asRead) const {
  if (lockInfoField_ && lockInfoField_->length >= 2) {
    // The change counter tells (a blank field counts none).
    auto count = [&](const uint8_t* record) {
      const uint8_t* p = record + lockInfoField_->offset;
      return p[0] == ' ' && p[1] == ' ' ? 0 : p[0] | (p[1] << 8);
    };
    return count(asRead) < count(recordBuffer_);
  }
  // Otherwise every field that is no blob, byte for byte.
  for (size_t i = 0; i < fieldDescs_.size(); ++i) {
    if ((FieldCell::Flags(fieldCells_[i]) >> 3) & 7) continue;
    const size_t at = FieldCell::Offset(fieldCells_[i]), width = FieldCell::Width(fieldCells_[i]);
    if (at + width <= props_.recordSize && std::memcmp(asRead + at, recordBuffer_ + at, width) != 0) return true;
  }
  return false;
}

std::u16string CVXERowSet::ReportLockInfo(int kind) {
  if (!isOpen_ || !lockInfoField_) return {};
  RefreshRecord();
  if (CheckEndOfSet()) return {};
  // Kinds 3 to 5 tell the record as it stands now; 0 to 2 the last conflict.
  if (kind >= 3) {
    const std::vector<uint8_t> fresh = FreshLockInfo(false);
    if (!Blank(fresh)) return LockInfoText(fresh, kind);
  }
  return LockInfoText(lockInfo_, kind);
}

bool CVXERowSet::LockInfoChanged() {
  if (!isOpen_ || !lockInfoField_ || lockInfoField_->length < 2) return false;
  RefreshRecord();
  if (CheckEndOfSet()) return false;
  const uint8_t* mine = recordBuffer_ + lockInfoField_->offset;
  if ((mine[0] == ' ' || mine[0] == 0) && (mine[1] == ' ' || mine[1] == 0)) return false;
  const std::vector<uint8_t> fresh = FreshLockInfo(false);
  return fresh.size() >= 2 && (fresh[0] != mine[0] || fresh[1] != mine[1]);
}

void CVXERowSet::ReportLockConflict(uint16_t kind) {
  // A table with lock information names who holds the lock.
  const bool record = (kind & 1) != 0;
  lockInfo_ = FreshLockInfo(!record);
  std::u16string holder = LockInfoText(lockInfo_, 2);
  if (!holder.empty()) {
    Errors().current = record ? 373 : 372;
    Errors().sharedArgument = std::move(holder);
    return;
  }
  Errors().current = record ? 109 : 108;
  Errors().sharedArgument = owner_->tableName;
}

Result CVXERowSet::LockWithRetry(uint16_t kind) {
  Result r = LockOperation(kind);
  if (r == vxe::kBeginOfFile || r == vxe::kEndOfFile) r = 0;
  if (IsLockConflict(r)) {
    const int retries = IsWorkAreaCursor() ? GetSetState().reprocess : lockRetryCount_;
    if (retries == 0) {
      ReportLockConflict(kind);
      // The holder is known only from a table's lock information (372, 373).
      const bool told = Errors().current == 372 || Errors().current == 373;
      LockAttempt attempt(*this, kind);
      if (AskRetryLocked(0, kind & 1, 0, owner_->tableName, told ? Errors().sharedArgument : u"", kind, &attempt)) r = 0;
    } else {
      for (int i = 0; IsLockConflict(r) && (retries < 0 || i < retries) && !(retries < 0 && EscapePending()); ++i) {
        PauseBeforeRetry();
        r = LockOperation(kind);
      }
    }
  }
  // A key expression that failed while an insert built its keys left its
  // own error pending: that one is raised, not the engine's code.
  if (r != 0 && r != vxe::kKeyCallbackFailed) {
    EngineCheck(r, false);
    if (IsLockConflict(r)) ReportLockConflict(kind);
  }
  return r;
}

int CVXERowSet::Unlock(uint16_t kind) {
  if (!isOpen_) return 1;
  const CursorHandle h = Handle();
  Result r = 0;
  if (kind & 1) {
    if (recordState_ != kAppending) {
      r = vxe::ReleaseRecordLock(h);
      if (r == 0) owner_->state = kStateBrowse;
    }
  } else if (kind & 2) {
    r = vxe::ReleaseAllRecordLocks(h);
    if (r != 0 && r != vxe::kNoLockHeld) CheckResult(r);
    r = vxe::ReleaseTableLock(h, 1);
    owner_->state = kStateBrowse;
    owner_->lockWord = 0;
  }
  if (r != 0 && r != vxe::kNoLockHeld && r != vxe::kRecordDeleted && r != vxe::kBeginOfFile &&
      r != vxe::kOutOfRange && r != vxe::kEndOfFile)
    CheckResult(r);
  owner_->lockWord = 0;
  return 1;
}

bool CVXERowSet::IsRecordLocked() {
  bool locked = false;
  return isOpen_ && vxe::IsRecordLocked(Handle(), locked) == 0 && locked;
}

void CVXERowSet::ReleaseRowLock(uint32_t recordNo) {
  if (!isOpen_) return;
  const Result r = vxe::ReleaseRecordLockOf(Handle(), recordNo);
  if (r != 0 && r != vxe::kNoLockHeld) CheckResult(r);
}

bool CVXERowSet::IsTableLocked() {
  uint16_t count = 0;
  return isOpen_ && vxe::TableLockCount(Handle(), 1, count) == 0 && count > 0;
}

// The engine's locks tell, not the lock word alone: a word left behind by
// a lock given up elsewhere must not let a control edit without an edit.
int CRowset::LockAccess::LockState() {
  CVXERowSet* cursor = owner->Native();
  if (!cursor || !cursor->IsOpen()) return 0;
  if (cursor->IsTableLocked()) return 2;
  if (cursor->IsRecordLocked()) return owner->lockWord == 9 ? 9 : 1;
  return 0;
}

}  // namespace vorn::data
