#include "engine/interp/run_context.h"

namespace vorn {

namespace {
RunContext outermost;
}  // namespace

RunContext* CurrentRunContextRecord = &outermost;

void PushRunContext(RunContext& record) {
  for (int i = 0; i < 4; ++i) record.flags[i] = CurrentRunContextRecord->flags[i];
  record.link = CurrentRunContextRecord;
  CurrentRunContextRecord = &record;
}

void PopRunContext(RunContext& record) { CurrentRunContextRecord = record.link ? record.link : &outermost; }

void SetCurrentRunContext(RunContext* record) { CurrentRunContextRecord = record ? record : &outermost; }

}  // namespace vorn
