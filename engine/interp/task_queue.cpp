/*
 * Calls routines with stored arguments, either later from a queue or at once. Post appends a task
 * and posts a message; the message's handler takes one task off the front and runs it, while
 * RunNow and RunNowQuietly bypass the queue. Both ways meet in RunTask, which builds a few words
 * of code around opcode 511, and that opcode's handler finds the task again by its index in
 * runningTasks and makes the call. busy_ keeps messages from starting a queued task inside a
 * running one. RegisterTaskQueue has to come first, since it connects the opcode and the message
 * to their handlers.
 */
#include "engine/interp/task_queue.h"

#include <algorithm>

#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/messages.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

// In words: the opcode and the two halves of the task index.
constexpr unsigned kTaskCallLength = 3;

uint32_t activeTasks = 0;
// The tasks whose code is running; opcode 511 carries an index into it.
std::vector<CTazraTask*> runningTasks;

// A target up to 0xFFFF is a function number; 0x10000 and above is the address of a counted memory
// block.
bool IsCodeObject(TaskTarget routine) { return routine > 0xFFFF; }

// The stack copy counts its own reference, so the call can consume it while the task's cell stays
// valid until the task is destroyed.
void PushCountedCopy(const CVar& source) {
  CVar* cell = VmPush();
  cell->CopyValueFrom(source);
  cell->flags = static_cast<uint8_t>(source.flags & kOwnBits);
  cell->AddRef();
}

// 511: the call of a task's routine on its owner with its argument cells.
void OpCallDeferredTask() {
  const uint16_t* start = Regs.pc;
  // Low word first: the words 2 and 1 give index 0x10002.
  const uint32_t index = uint32_t(start[1]) | uint32_t(start[2]) << 16;
  CTazraTask* task = index < runningTasks.size() ? runningTasks[index] : nullptr;
  if (task && task->owner) {
    IBDispatch* container = GetMemberContainer(task->owner);
    if (container && container->IsReleased()) task = nullptr;
  }
  if (!task) {
    // Skipping the call still has to step over the index words, so that execution goes on at the
    // end of the nested code.
    Regs.pc = start + kTaskCallLength;
    return;
  }
  CVar* callee = ValueCellBlock();
  if (IsCodeObject(task->routine))
    callee->SetCodeblock(reinterpret_cast<void*>(task->routine), task->owner);
  else
    callee->SetFunctionPointer(static_cast<uint32_t>(task->routine), 0, task->owner);
  try {
    // The call handler expects this order on the stack: callee, arguments from first to last, then
    // their raw count.
    PushCountedCopy(*callee);
    for (CVar* argument : task->cells) PushCountedCopy(*argument);
    VmPushRaw(task->cells.size());
    OpcodeHandlerTable[OP_CALL]();
  } catch (...) {
    FreeTempCell(callee);
    throw;
  }
  FreeTempCell(callee);
  // A Qel routine was entered (the program counter is in its code and comes
  // back behind this instruction); a code block ran in place; a native
  // routine stepped over a call opcode's two words.
  if (Regs.pc == start || Regs.pc == start + 2) Regs.pc = start + kTaskCallLength;
}

void AnswerRunDeferredTask(const QueuedMessage&) { TaskQueue().RunNext(); }

}  // namespace

// Gives back what MakeTask took: the argument cells, the count on a code block and the count on
// the owner.
CTazraTask::~CTazraTask() {
  FreeTaskCells(cells);
  if (IsCodeObject(routine)) MemBlockRelease(reinterpret_cast<void*>(routine));
  if (owner) owner->Release();
}

CScheduleTazra& TaskQueue() {
  static CScheduleTazra queue;
  return queue;
}

uint32_t ActiveTaskCount() { return activeTasks; }

TaskCells CScheduleTazra::AllocTempCellArray(uint32_t count) {
  TaskCells cells;
  cells.reserve(count);
  for (uint32_t i = 0; i < count; ++i) cells.push_back(ValueCellBlock());
  return cells;
}

namespace {
std::unique_ptr<CTazraTask> MakeTask(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells) {
  auto task = std::make_unique<CTazraTask>();
  task->cells = std::move(cells);
  // The count passed to the call never exceeds the cells present: 2 cells with a count of 5 make 2
  // arguments.
  task->cells.resize(std::min<size_t>(task->cells.size(), count));
  task->argumentCount = static_cast<uint16_t>(task->cells.size());
  // The task keeps its owner alive: an owner released meanwhile is only
  // marked released, and its call is skipped.
  task->owner = owner;
  if (owner) owner->AddRef();
  task->routine = routine;
  if (IsCodeObject(routine)) MemBlockAddRef(reinterpret_cast<void*>(routine));
  return task;
}
}  // namespace

// queuedFlag, when given, must stay valid while the task is queued, because NextTask writes 0
// through it.
TaskHandle CScheduleTazra::Post(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                                uint32_t* queuedFlag) {
  auto task = MakeTask(owner, routine, count, std::move(cells));
  task->queuedFlag = queuedFlag;
  task->reactivate = 1;
  // Zero is skipped when the counter wraps, so no task gets handle 0.
  task->handle = ++lastHandle_ ? lastHandle_ : ++lastHandle_;
  const TaskHandle handle = task->handle;
  tasks_.push_back(std::move(task));
  PostMainMessage(kMsgRunDeferredTask);
  return handle;
}

bool CScheduleTazra::RunNow(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                            CVar* result) {
  return RunNowWith(owner, routine, count, std::move(cells), result, 0);
}

bool CScheduleTazra::RunNowQuietly(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                                   CVar* result) {
  return RunNowWith(owner, routine, count, std::move(cells), result, kRunQuietErrors);
}

bool CScheduleTazra::RunNowWith(ISupports* owner, TaskTarget routine, uint32_t count, TaskCells&& cells,
                                CVar* result, unsigned extraRunFlags) {
  struct Announce {
    CScheduleTazra& queue;
    // A task posted while this call kept the queue busy had its message
    // answered by nothing: announce the waiting tasks again.
    ~Announce() {
      // The peek avoids a second message when one is already waiting.
      if (queue.IsIdle() && !queue.tasks_.empty() &&
          !PeekMainMessage(kMsgRunDeferredTask, kMsgRunDeferredTask, false))
        PostMainMessage(kMsgRunDeferredTask);
    }
  } announce{*this};
  return RunTask(MakeTask(owner, routine, count, std::move(cells)), result, extraRunFlags);
}

// A task that has started has already left the queue, so its handle finds nothing here and the
// call has no effect.
void CScheduleTazra::Remove(TaskHandle handle) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& t) { return t->handle == handle; });
  if (it != tasks_.end()) tasks_.erase(it);
}

std::unique_ptr<CTazraTask> CScheduleTazra::NextTask() {
  if (tasks_.empty()) return nullptr;
  std::unique_ptr<CTazraTask> task = std::move(tasks_.front());
  tasks_.pop_front();
  // Cleared before the routine runs, so the routine itself can already see the task as no longer
  // queued.
  if (task->queuedFlag) *task->queuedFlag = 0;
  return task;
}

void CScheduleTazra::RunNext() {
  // The message is used up without running anything; the call that holds the queue posts a new one
  // when it ends.
  if (busy_) return;
  std::unique_ptr<CTazraTask> task = NextTask();
  if (!task) return;
  struct PostAgain {
    CScheduleTazra& queue;
    // One task per message, so that other messages come in between.
    ~PostAgain() {
      if (!queue.tasks_.empty()) PostMainMessage(kMsgRunDeferredTask);
    }
  } again{*this};
  RunTask(std::move(task), nullptr);
}

void CScheduleTazra::RunAll() {
  // With busy_ at 0 the queue drains even when called from inside a running task, and the outer
  // value returns afterwards. Tasks posted by the routines run in the same loop; an exception ends
  // it and leaves the rest queued.
  SaveAndRestore<uint32_t> busy(busy_, 0);
  while (std::unique_ptr<CTazraTask> task = NextTask()) RunTask(std::move(task), nullptr);
}

void CScheduleTazra::ExecuteCommand(std::u16string_view text) {
  RunCommandLine(text);
  if (Errors().current) RaiseLastMessageError();
}

// Taking tasks off through NextTask also clears their queued flags; destroying them releases their
// references without a call.
void CScheduleTazra::DiscardAll() {
  while (std::unique_ptr<CTazraTask> task = NextTask()) task.reset();
}

bool CScheduleTazra::RunTask(std::unique_ptr<CTazraTask> task, CVar* result, unsigned extraRunFlags) {
  // 511 with the task's index, the end of the nested code, and the end of
  // the frame should the routine fall through.
  const uint32_t index = static_cast<uint32_t>(runningTasks.size());
  const uint16_t code[9] = {OP_CALL_DEFERRED_TASK, static_cast<uint16_t>(index), static_cast<uint16_t>(index >> 16),
                            OP_END_OF_NESTED_CODE, OP_RETURN, OP_END_OF_NESTED_CODE, 0, 0, 0};
  // Only the outermost run clears busy_: a RunNow inside a task finds it at 1 and leaves it so.
  const bool wasIdle = busy_ == 0;
  runningTasks.push_back(task.get());
  busy_ = 1;
  ++activeTasks;
  // Runs on both the normal and the throwing path. The raw pointer leaves runningTasks before the
  // task is destroyed, and reactivate is read before the reset.
  auto cleanUp = [&] {
    --activeTasks;
    runningTasks.resize(index);
    if (wasIdle) busy_ = 0;
    if (task->reactivate) WorkAreas().ReactivateWorkAreaSet();
    task.reset();
  };
  CVar* out = nullptr;
  try {
    out = RunCodeObject(reinterpret_cast<const uint8_t*>(code), sizeof code, sizeof code,
                        kRunOwnLevel | kRunUnmarked | extraRunFlags);
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  const bool hasValue = out && out->type != kTypeCallee && out->type != kTypeFree;
  if (hasValue && result) {
    // The reference moves to the caller's cell: nothing is counted here and the source is not
    // released, only marked free below. When false is returned, result is untouched.
    result->CopyValueFrom(*out);
    result->flags = static_cast<uint8_t>(out->flags & kOwnBits);
  } else if (hasValue) {
    out->Release();
  }
  if (out) out->type = kTypeFree;
  return hasValue;
}

void RegisterTaskQueue() {
  RegisterOpcodeHandler(OP_CALL_DEFERRED_TASK, OpCallDeferredTask);
  SetMessageHandler(kMsgRunDeferredTask, AnswerRunDeferredTask);
  RegisterNotifier(&TaskQueue());
}

}  // namespace vorn
