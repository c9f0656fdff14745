// The locks of a work area's table: the explicit ones of the language
// (RLOCK(), LOCK() with a list, FLOCK(), UNLOCK) and the automatic ones that
// the record-changing commands take and give up when they end. Only a shared
// table locks; on any other every answer is success without an engine call.
// All of them go through the engine cursor's lock operation, which retries
// as SET REPROCESS says and leaves a conflict pending as 108 or 109.
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "vxe/cursor.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr size_t kMaxLockList = 100;  // the room of LOCK()'s record list

// Lock modes of the cursor's lock operation.
constexpr uint16_t kExplicitRecord = 1, kExplicitTable = 2, kAutomaticRecord = 9, kAutomaticTable = 10;

// An answer of the explicit locks leaves nothing pending: the program asked
// a question and gets .F.
class KeepCurrentError {
 public:
  KeepCurrentError() : number_(Errors().current), text_(Errors().sharedArgument) {}
  ~KeepCurrentError() {
    Errors().current = number_;
    Errors().sharedArgument = text_;
  }

 private:
  uint16_t number_;
  std::u16string text_;
};

[[noreturn]] void RaisePending(unsigned fallback) {
  const unsigned number = Errors().current ? Errors().current : fallback;
  const std::u16string text = Errors().sharedArgument;
  RaiseErrorArg(number, std::u16string_view(text));
  throw;  // not reached: RaiseErrorArg throws
}

}  // namespace

bool CFenwaDriver::LocksApply() { return !closed_ && OpenModeCode() == 1; }

bool CFenwaDriver::LockedRecordNumbers(std::vector<uint32_t>& numbers) {
  numbers.clear();
  return !closed_ && vxe::LockedRecords(EngineCursor(), numbers) == 0;
}

int CFenwaDriver::LockMode() {
  if (OpenModeCode() == 2) return 2;
  return OpenModeCode() == 0 ? 0 : 1;
}

int CFenwaDriver::LockStateCode() {
  if (closed_) return 0;
  switch (rowset_->lockWord) {
    case kAutomaticRecord: return 4;
    case kAutomaticTable: return 3;
    case kExplicitTable: return 1;
    case kExplicitRecord: return 2;
    default: return 0;
  }
}

Result CFenwaDriver::LockTable(bool automatic, std::u16string* nameOut) {
  if (!LocksApply()) return 0;
  const Result r = Cursor().LockWithRetry(automatic ? kAutomaticTable : kExplicitTable);
  if (r != 0 && nameOut && nameOut->empty()) *nameOut = tableFileName_;
  return r;
}

Result CFenwaDriver::LockRecord(bool automatic) {
  if (!LocksApply()) return 0;
  // What is locked is read again (the lock operation reads it under the lock).
  return Cursor().LockWithRetry(automatic ? kAutomaticRecord : kExplicitRecord);
}

void CFenwaDriver::UnlockAll(bool alsoAutomatic) {
  if (!LocksApply()) return;
  KeepEngineResult(0);
  // Nothing held is no error.
  Cursor().Unlock(kExplicitTable);
  vxe::ClearErrorChain();
  if (alsoAutomatic) ReleaseAutomaticLocks(true);
}

void CFenwaDriver::ReleaseAutomaticLocks(bool) {
  if (!LocksApply()) return;
  const int state = LockStateCode();
  if (state == 4) Cursor().Unlock(kAutomaticRecord);
  else if (state == 3) Cursor().Unlock(kAutomaticTable);
}

void CFenwaDriver::LockTableForCommand(bool onlyIfSet) {
  if (onlyIfSet && !GetSetState().switches[kSetLock]) return;
  std::u16string name;
  if (LockTable(true, &name) != 0) RaisePending(108);
}

Result CFenwaDriver::LockCurrentRecord(bool raise) {
  if (closed_ || rowset_->state == kStateAppend) return 0;
  const Result r = LockRecord(true);
  if (r != 0 && raise) RaisePending(109);
  return r;
}

bool CFenwaDriver::LockExplicitRecord() {
  if (closed_ || Eof()) return false;
  if (!LocksApply()) return true;
  Result r = 0;
  {
    KeepCurrentError keep;
    r = LockRecord(false);
  }
  if (r != 0 && GetSetState().lockFailureMode == 2) RaiseError(223);
  return r == 0;
}

bool CFenwaDriver::LockRecordList(const std::vector<int32_t>& records) {
  if (closed_ || records.empty()) return false;
  if (!LocksApply() || rowset_->state == kStateAppend) return true;
  Result r = 0;
  const int32_t count = RecordCount();
  // A list longer than its room, or a number outside the table, locks nothing.
  if (records.size() > kMaxLockList) r = vxe::kRecordLocked;
  for (int32_t n : records)
    if (n < 1 || n > count) r = vxe::kRecordLocked;
  if (r == 0) {
    KeepCurrentError keep;
    const int32_t start = RecordNumber();
    const bool atEnd = Eof();
    bool moved = false;
    for (int32_t n : records) {
      if (n != RecordNumber()) {
        GoToRecord(n, 0);
        moved = true;
      }
      if ((r = LockRecord(false)) != 0) break;
    }
    // Back to where the walk started.
    if (moved) {
      if (atEnd) {
        GoBottom(0);
        Skip(1, 0);
      } else if (start > 0) {
        GoToRecord(start, 0);
      }
    }
  }
  if (r == 0) return true;
  if (GetSetState().lockFailureMode == 2) RaiseError(223);
  if ((r >> 8) != 0x28) KeepEngineResult(static_cast<uint16_t>(r));
  return false;
}

bool CFenwaDriver::LockWholeTable() {
  if (closed_) return false;
  if (!LocksApply()) return true;
  Result r = 0;
  {
    KeepCurrentError keep;
    r = LockTable(false, nullptr);
  }
  if (r == 0) return true;
  if (GetSetState().lockFailureMode == 2) RaiseError(223);
  return false;
}

AutomaticLockScope::~AutomaticLockScope() {
  try {
    driver_.ReleaseAutomaticLocks(true);
  } catch (const RuntimeError&) {
    // An unlock that fails while the command ends keeps the command's own outcome.
  }
}

}  // namespace vorn::data
