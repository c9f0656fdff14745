// The engine cursor's record and table locks: one attempt, the retries of
// SET REPROCESS (work areas) or the session's lockRetryCount (Rowsets), the
// conflict left pending as the language's error, and unlocking.
#include <chrono>
#include <cstring>
#include <thread>

#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/services/messages.h"
#include "vxe/cursor.h"

namespace vorn::data {

namespace {

bool IsLockConflict(Result r) { return (r >> 8) == 0x28 && r != vxe::kNoLockHeld; }

// The pause between two attempts: long enough for the holder to get on.
void PauseBeforeRetry() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

bool EscapePending() { return InputWaitState.interruptKey != 0; }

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
      r = FetchCurrent(true);
      if (r == 0x2807) {
        recordFetched_ = true;
        r = 0;
      }
      if (r == 0) owner_->lockWord = held ? 1 : kind;
      break;
    }
    case 2:
      if ((owner_->lockWord & 7) == 2) return 0;
      r = vxe::AcquireTableLock(h, 1);
      if (r == 0) owner_->lockWord = kind;
      break;
    case 4:
      OwnRecord();
      r = vxe::Insert(h, false, recordBuffer_);
      break;
    default: break;
  }
  return r;
}

std::u16string CVXERowSet::LockHolder(bool table) {
  if (!isOpen_ || !lockInfoField_ || lockInfoField_->length <= 8) return {};
  const CursorHandle h = Handle();
  // Read afresh, without a lock: the holder wrote it after our last read.
  std::vector<uint8_t> record(std::max<size_t>(props_.recordSize, recordStorage_.size()));
  Result r = 0;
  if (table) {
    // A table's holder is told in the first record.
    vxe::Bookmark back;
    const bool marked = vxe::GetBookmark(h, back) == 0;
    r = vxe::SetToRecordNo(h, 1);
    if (r == 0) r = vxe::GetCurrent(h, false, record.data(), nullptr);
    if (marked) vxe::SetToBookmark(h, back);
  } else {
    r = vxe::GetCurrent(h, false, record.data(), nullptr);
  }
  const size_t from = lockInfoField_->offset + 8u, to = lockInfoField_->offset + size_t{lockInfoField_->length};
  if (r != 0 || to > record.size()) return {};
  size_t end = to;
  while (end > from && (record[end - 1] == ' ' || record[end - 1] == 0)) --end;
  std::u16string holder;
  OwnerLocale().ToWide(std::string_view(reinterpret_cast<const char*>(record.data()) + from, end - from), holder);
  return holder;
}

void CVXERowSet::ReportLockConflict(uint16_t kind) {
  // A table with lock information names who holds the lock.
  const bool record = (kind & 1) != 0;
  std::u16string holder = LockHolder(!record);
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
      LockAttempt attempt(*this, kind);
      if (AskRetryLocked(0, kind & 1, 0, 0, owner_->tableName, 0, &attempt)) r = 0;
    } else {
      for (int i = 0; IsLockConflict(r) && (retries < 0 || i < retries) && !(retries < 0 && EscapePending()); ++i) {
        PauseBeforeRetry();
        r = LockOperation(kind);
      }
    }
  }
  if (r != 0) {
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

bool CVXERowSet::IsTableLocked() {
  uint16_t count = 0;
  return isOpen_ && vxe::TableLockCount(Handle(), 1, count) == 0 && count > 0;
}

}  // namespace vorn::data
