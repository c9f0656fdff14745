// The deferred-task queue (CScheduleTazra): calls of Qel routines or code
// blocks that native code cannot run at once (an event fired while a window
// message is handled inside a running statement). Post keeps the call as a
// CTazraTask and posts message 4024 to the main window; the answer to that
// message runs the next task, one task per message. The queue also runs a
// call at once (RunNow, synchronous events), runs or discards everything,
// and runs a command text. The event firing of the object model and the
// controls call it through GetNotifier(); the front end's message loop
// drains the messages. Owns opcode 511, the call inside a task's code.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/services/schedule.h"

namespace vorn {

struct CTazraTask {
  ISupports* owner = nullptr;       // counted while the task exists
  TaskTarget routine = 0;           // a code object is counted too
  uint16_t argumentCount = 0;
  TaskCells cells;
  uint32_t* queuedFlag = nullptr;   // set to 0 when taken off the queue
  uint32_t reactivate = 0;          // reactivate the work-area set after the run
  TaskHandle handle = 0;
  ~CTazraTask();
};

class CScheduleTazra final : public ITazraSchedule {
 public:
  TaskCells AllocTempCellArray(uint32_t count) override;
  TaskHandle Post(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                  uint32_t* queuedFlag) override;
  // Exceptions of the run pass on after the task was cleaned up.
  bool RunNow(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells, CVar* result) override;
  bool RunNowQuietly(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                     CVar* result) override;
  void Remove(TaskHandle handle) override;
  // Every queued task in order, the busy flag cleared meanwhile.
  void RunAll() override;
  void ExecuteCommand(std::u16string_view text) override;
  bool IsEmpty() override { return tasks_.empty(); }
  // Takes every task off the queue and destroys it (cells freed).
  void DiscardAll() override;

  // The answer to message 4024.
  void RunNext();
  void SetBusy() { busy_ = 1; }
  void ClearBusy() { busy_ = 0; }
  bool IsIdle() const { return busy_ == 0; }
  uint32_t ExchangeNesting(uint32_t count) override {
    const uint32_t before = busy_;
    busy_ = count;
    return before;
  }
  size_t Count() const { return tasks_.size(); }

 private:
  std::unique_ptr<CTazraTask> NextTask();
  bool RunNowWith(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells, CVar* result,
                  unsigned extraRunFlags);
  bool RunTask(std::unique_ptr<CTazraTask> task, CVar* result, unsigned extraRunFlags = 0);

  std::list<std::unique_ptr<CTazraTask>> tasks_;
  uint32_t busy_ = 0;
  TaskHandle lastHandle_ = 0;
};

// The application's single queue (registered as GetNotifier() at start-up).
CScheduleTazra& TaskQueue();
// Tasks running now (nested RunNow calls count each).
uint32_t ActiveTaskCount();

// Registers opcode 511 and the handler of message 4024.
void RegisterTaskQueue();

}  // namespace vorn
