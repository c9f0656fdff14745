// The progress reports of long operations (see progress.h for when they come).
#include "vxe/progress.h"

#include <algorithm>
#include <cstdio>

#include "vxe/dbf_table.h"
#include "vxe/session.h"

namespace vorn::vxe {
namespace {

// The outermost operation under way; the ones inside it stay quiet.
thread_local ProgressReport* outermost = nullptr;
// Set while the program is asked: what it does meanwhile (an index build of
// its own) is no part of the operation that asks.
thread_local bool asking = false;

}  // namespace

ProgressReport::ProgressReport(CursorHandle cursor, uint64_t total) : cursor_(cursor), total_(total) {
  if (outermost) return;
  outermost = this;
  owner_ = true;
  live_ = total >= kProgressChunk && CallbackClientData(cursor, kCallbackProgress) != 0;
  next_ = NextReport();
}

ProgressReport::~ProgressReport() {
  if (owner_) outermost = nullptr;
}

ProgressReport::ProgressReport(Quiet) : cursor_(0), total_(0) {
  if (outermost) return;
  outermost = this;
  owner_ = true;
}

bool ProgressReport::Report() {
  next_ = NextReport();
  if (total_ == kCountUnknown) {
    reported_ = true;
    char message[32];
    std::snprintf(message, sizeof message, "%llu records", static_cast<unsigned long long>(done_));
    return Tell(-1, message);
  }
  if (done_ >= total_) {
    // The last report: nothing inside the operation is heard after it.
    live_ = false;
    return Tell(100, "");
  }
  return Tell(static_cast<int16_t>(done_ * 100 / total_), "");
}

// The next whole thousand, or the last record.
uint64_t ProgressReport::NextReport() const {
  const uint64_t chunk = (done_ / kProgressChunk + 1) * kProgressChunk;
  return total_ == kCountUnknown ? chunk : std::min(chunk, total_);
}

bool ProgressReport::Finish() {
  if (!live_) return true;
  live_ = false;
  return !reported_ || Tell(100, "");
}

bool ProgressReport::Tell(int16_t percentage, const char* message) {
  Cursor* c = cursor_ ? FindCursor(cursor_) : nullptr;
  if (c) ++c->busy;
  asking = true;
  const bool goOn = ReportProgress(cursor_, percentage, message);
  asking = false;
  // A busy cursor is not closed, so it is still there.
  if (c) --c->busy;
  return goOn;
}

Result Cancelled() { return Fail(kCancelled); }

bool ProgressWanted(CursorHandle cursor) {
  return !outermost && CallbackClientData(cursor, kCallbackProgress) != 0;
}

bool ProgressStep() { return !outermost || asking || outermost->Step(1); }

Result CheckNotBusy(CursorHandle cursor) {
  const Cursor* c = FindCursor(cursor);
  return c ? RefuseWhileBusy(*c) : kOk;
}

Result RefuseWhileBusy(const Cursor& c) {
  return c.busy > 0 ? Fail(kBusy, kContextTable, c.path) : kOk;
}

}  // namespace vorn::vxe
