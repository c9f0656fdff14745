// The explicit locks of a work area's table (RLOCK(), LOCK() with a list,
// FLOCK(), UNLOCK). Only a shared table locks; on any other the answers are
// success without an engine call. A lock another holds is tried again up to
// SET REPROCESS more times.
#include <chrono>
#include <thread>

#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/builtins/set_state.h"
#include "vxe/cursor.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

constexpr size_t kMaxLockList = 100;  // the room of LOCK()'s record list

// Runs a lock attempt until it succeeds, fails other than by a conflict, or
// the retries are used up; answers the last result.
template <class Attempt>
vxe::Result LockWithRetry(Attempt&& attempt) {
  const int retries = std::max(0, GetSetState().reprocess);
  vxe::Result r = attempt();
  for (int i = 0; i < retries && (r >> 8) == 0x28; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    r = attempt();
  }
  return r;
}

}  // namespace

bool CFenwaDriver::LocksApply() { return !closed_ && OpenModeCode() == 1; }

bool CFenwaDriver::LockCurrentRecord() {
  if (closed_ || Eof()) return false;
  if (!LocksApply()) return true;
  const vxe::CursorHandle h = EngineCursor();
  const vxe::Result r = LockWithRetry([&] { return vxe::GetCurrent(h, true, nullptr, nullptr); });
  // What is locked is read again.
  Cursor().RereadRecord();
  return r == 0;
}

bool CFenwaDriver::LockRecordList(const std::vector<int32_t>& records) {
  if (closed_ || records.empty() || records.size() > kMaxLockList) return false;
  const int32_t count = RecordCount();
  for (int32_t n : records)
    if (n < 1 || n > count) return false;
  if (!LocksApply()) return true;
  const int32_t start = RecordNumber();
  const bool atEnd = Eof();
  bool all = true;
  for (int32_t n : records) {
    if (n != RecordNumber()) GoToRecord(n, 0);
    if (!LockCurrentRecord()) {
      all = false;
      break;
    }
  }
  // Back to where the list walk started.
  if (atEnd) {
    GoBottom(0);
    Skip(1, 0);
  } else if (start > 0 && start != RecordNumber()) {
    GoToRecord(start, 0);
  }
  return all;
}

bool CFenwaDriver::LockWholeTable() {
  if (closed_) return false;
  if (!LocksApply()) return true;
  const vxe::CursorHandle h = EngineCursor();
  return LockWithRetry([&] { return vxe::AcquireTableLock(h, 1); }) == 0;
}

void CFenwaDriver::UnlockAll() {
  if (!LocksApply()) return;
  const vxe::CursorHandle h = EngineCursor();
  // Nothing held is no error.
  vxe::ReleaseAllRecordLocks(h);
  uint16_t held = 0;
  if (vxe::TableLockCount(h, 1, held) == 0 && held) vxe::ReleaseTableLock(h, 1);
  vxe::ClearErrorChain();
}

}  // namespace vorn::data
