/*
 * Maintains the chain of records through one global pointer, which falls back to a static
 * outermost record when a link or argument is null.
 */
#include "engine/interp/run_context.h"

#include <cstring>

namespace vorn {

namespace {
RunContext outermost;
}  // namespace

RunContext* CurrentRunContextRecord = &outermost;

void PushRunContext(RunContext& record) {
  std::memcpy(record.flags, CurrentRunContextRecord->flags, sizeof record.flags);
  record.link = CurrentRunContextRecord;
  CurrentRunContextRecord = &record;
}

// Steps back from the given record, not the current one.
void PopRunContext(RunContext& record) { CurrentRunContextRecord = record.link ? record.link : &outermost; }

void SetCurrentRunContext(RunContext* record) { CurrentRunContextRecord = record ? record : &outermost; }

}  // namespace vorn
