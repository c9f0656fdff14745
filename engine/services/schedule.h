// What the object model and the components need of the deferred-task
// queue: ITazraSchedule, reached through GetNotifier(). The interpreter's
// CScheduleTazra (engine/interp/task_queue.h) registers itself at start-up;
// tests register a fake. Until then the default queues nothing and runs
// nothing, freeing the argument cells it is given.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace vorn {

struct CVar;
struct ISupports;

// Argument cells of a call: temporary cells of the interpreter's pool.
using TaskCells = std::vector<CVar*>;
// A routine target: a routine's name id (up to 0xFFFF, called as a function
// pointer bound to the owner) or a code block's code object (above 0xFFFF).
using TaskTarget = uint64_t;
using TaskHandle = uint32_t;  // 0 is no task

struct ITazraSchedule {
  virtual ~ITazraSchedule() = default;
  virtual TaskCells AllocTempCellArray(uint32_t count) = 0;
  // Queues the call (taking the cells over) and posts message 4024 to the
  // main window; *queuedFlag becomes 0 when the queue takes the task out.
  virtual TaskHandle Post(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                          uint32_t* queuedFlag) = 0;
  // Runs the call at once with the owner as THIS, taking the cells over;
  // true when the routine left a value, which `result` (when given) then
  // owns (logical false otherwise).
  virtual bool RunNow(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells, CVar* result) = 0;
  // The same, ending quietly at a run-time error, which stays pending for
  // the caller to take (an outside library's call back into the system).
  virtual bool RunNowQuietly(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells, CVar* result) {
    return RunNow(owner, routine, count, std::move(cells), result);
  }
  virtual void Remove(TaskHandle handle) = 0;
  virtual void RunAll() = 0;
  virtual void ExecuteCommand(std::u16string_view text) = 0;
  virtual bool IsEmpty() = 0;
  virtual void DiscardAll() = 0;
  // The nesting count that keeps queued tasks from running while one runs:
  // set to `count`, the count before answered. A modal loop sets 0 so that
  // the tasks its windows queue run inside it, and gives the count back.
  virtual uint32_t ExchangeNesting(uint32_t count) { return count; }
};

// A queue that drops every call, freeing its cells: what GetNotifier()
// answers before a queue registers, and a base for queues that take only
// some calls.
struct DroppingSchedule : ITazraSchedule {
  TaskCells AllocTempCellArray(uint32_t count) override;
  TaskHandle Post(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, uint32_t*) override;
  bool RunNow(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, CVar*) override;
  void Remove(TaskHandle) override {}
  void RunAll() override {}
  void ExecuteCommand(std::u16string_view) override {}
  bool IsEmpty() override { return true; }
  void DiscardAll() override {}
};

// Frees each cell (releasing what it holds) and empties the list.
void FreeTaskCells(TaskCells& cells);

ITazraSchedule& GetNotifier();
void RegisterNotifier(ITazraSchedule* schedule);  // null restores the default

}  // namespace vorn
