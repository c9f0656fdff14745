#include "engine/interp/run_context.h"

namespace vorn {

namespace {
RunContext outermost;
RunContext* current = &outermost;
}  // namespace

RunContext* CurrentRunContext() { return current; }

void PushRunContext(RunContext& record) {
  for (int i = 0; i < 4; ++i) record.flags[i] = current->flags[i];
  record.link = current;
  current = &record;
}

void PopRunContext(RunContext& record) { current = record.link ? record.link : &outermost; }

void SetCurrentRunContext(RunContext* record) { current = record ? record : &outermost; }

}  // namespace vorn
