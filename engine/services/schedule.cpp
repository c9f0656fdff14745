/*
 * Keeps one program-wide pointer to the task queue in use, which GetNotifier() dereferences
 * without a check, so registering null must put the built-in dropping queue back.
 */
#include "engine/services/schedule.h"

#include "engine/interp/value.h"

namespace vorn {

namespace {

DroppingSchedule defaultSchedule;  // no queue yet
ITazraSchedule* current = &defaultSchedule;

}  // namespace

TaskCells DroppingSchedule::AllocTempCellArray(uint32_t count) {
  TaskCells cells;
  for (uint32_t i = 0; i < count; ++i) cells.push_back(ValueCellBlock());
  return cells;
}

// The cells came over with the call, so they are freed here although nothing is queued;
// *queuedFlag is left as it was.
TaskHandle DroppingSchedule::Post(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, uint32_t*) {
  FreeTaskCells(cells);
  return 0;
}

bool DroppingSchedule::RunNow(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, CVar*) {
  FreeTaskCells(cells);
  return false;
}

void FreeTaskCells(TaskCells& cells) {
  for (CVar* cell : cells) FreeTempCell(cell);
  cells.clear();
}

ITazraSchedule& GetNotifier() { return *current; }

void RegisterNotifier(ITazraSchedule* schedule) { current = schedule ? schedule : &defaultSchedule; }

}  // namespace vorn
