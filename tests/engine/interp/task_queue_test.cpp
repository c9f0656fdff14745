// The deferred-task queue with real Qel code blocks: posting order and one
// task per message 4024, THIS bound to the owner, an owner released before
// its task runs, discarding tasks (their cells freed), and RunNow's result.
#include "engine/interp/task_queue.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/property_bag.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/messages.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

class TaskQueueTest : public testing::QelTest {
 protected:
  void SetUp() override {
    RegisterOutputDevices(&devices_);
    SetEngineRunning(true);
    // Announcements left by an earlier test would upset the message counts.
    DiscardMainMessages();
  }
  void TearDown() override {
    // Tasks go first, while the output devices are still registered and the code blocks they point
    // to are still held; the blocks are released later, in the destructor.
    TaskQueue().DiscardAll();
    DiscardMainMessages();
    SetEngineRunning(false);
    RegisterOutputDevices(nullptr);
  }

  // A code block made by a command line, with the queue's own reference.
  TaskTarget Codeblock(std::u16string_view source) {
    // The block is made by assigning it to a variable and is then fetched by evaluating that
    // variable's name. The next call assigns the same variable again, so the extra reference is
    // what keeps an earlier block alive.
    RunCommandLine(u"tq_block = " + std::u16string(source));
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(u"tq_block", buffer.data());
    EXPECT_TRUE(cell && cell->type == kTypeCodeblock);
    void* block = cell->GetCodeblock();
    blocks_.push_back(block);
    MemBlockAddRef(block);
    cell->Release();
    cell->type = kTypeFree;
    // A task target is a plain number: here the block's address, in a later test the name id of a
    // routine.
    return reinterpret_cast<TaskTarget>(block);
  }
  // The cells come from the queue's own pool, and whoever receives the result owns them; Post and
  // RunNow take them over.
  TaskCells Arguments(std::initializer_list<int32_t> values) {
    TaskCells cells = TaskQueue().AllocTempCellArray(static_cast<uint32_t>(values.size()));
    size_t i = 0;
    for (int32_t v : values) cells[i++]->SetInt(v);
    return cells;
  }
  std::u16string Output() { return devices_.Take(); }
  void RunOneMessage() {
    // Takes one announcement off the message list and dispatches it, so a test can stop between
    // two tasks.
    auto message = PeekMainMessage(kMsgRunDeferredTask, kMsgRunDeferredTask, true);
    ASSERT_TRUE(message);
    DispatchMainMessage(*message);
  }
  ~TaskQueueTest() override {
    for (void* block : blocks_) MemBlockRelease(block);
  }

  testing::CaptureOutput devices_;
  std::vector<void*> blocks_;
};

TEST_F(TaskQueueTest, TasksRunInPostingOrderOnePerMessage) {
  const TaskTarget show = Codeblock(u"{|a|; ?? a}");
  uint32_t firstQueued = 1, secondQueued = 1;
  // Post answers a non-zero value for the queued task and also keeps the address it is given, to
  // write 0 there once the task leaves the queue. The variable must therefore live until the task
  // has run or been discarded.
  firstQueued = TaskQueue().Post(nullptr, show, 1, Arguments({1}), &firstQueued);
  secondQueued = TaskQueue().Post(nullptr, show, 1, Arguments({2}), &secondQueued);
  EXPECT_EQ(PendingMainMessages(), 2u) << "each post announces itself";

  RunOneMessage();
  // A number prints right-aligned in ten columns, hence the nine blanks.
  EXPECT_EQ(Output(), u"         1");
  EXPECT_EQ(firstQueued, 0u) << "taken off the queue";
  EXPECT_NE(secondQueued, 0u);
  EXPECT_EQ(TaskQueue().Count(), 1u);

  EXPECT_FALSE(DispatchMainMessages());
  EXPECT_EQ(Output(), u"         2");
  EXPECT_TRUE(TaskQueue().IsEmpty());
  EXPECT_EQ(PendingMainMessages(), 0u);
}

TEST_F(TaskQueueTest, ATaskPostedWhileTheQueueIsBusyWaitsAndStillRuns) {
  const TaskTarget show = Codeblock(u"{|a|; ?? a}");
  const TaskTarget twice = Codeblock(u"{|a| a * 2}");
  TaskQueue().SetBusy();  // as while a synchronous handler runs
  TaskQueue().Post(nullptr, show, 1, Arguments({4}), nullptr);
  // This uses up the announcement without running the task, so the task is now queued with no
  // message to start it.
  EXPECT_FALSE(DispatchMainMessages());
  EXPECT_EQ(Output(), u"") << "nothing starts while a task runs";
  // Clearing the mark alone announces nothing; the RunNow below does that when it ends.
  TaskQueue().ClearBusy();
  EXPECT_EQ(TaskQueue().Count(), 1u);
  // The end of an immediate run announces the waiting task again.
  EXPECT_TRUE(TaskQueue().RunNow(nullptr, twice, 1, Arguments({1}), nullptr));
  EXPECT_FALSE(DispatchMainMessages());
  EXPECT_EQ(Output(), u"         4");
}

TEST_F(TaskQueueTest, TheOwnerIsThisAndAReleasedOwnerIsSkipped) {
  const TaskTarget show = Codeblock(u"{|a|; ?? this.x, a}");
  CBDispatchBagDebug* owner = NewPlainObject();
  CVar three{};
  three.SetInt(3);
  uint32_t id = 0;
  // The member must exist before SetMember can store through its id, so it is created here.
  ASSERT_TRUE(owner->FindMember(InternNameString(u"x"), &id, kSlotCreate));
  owner->SetMember(id, three);

  TaskQueue().Post(owner->Self(), show, 1, Arguments({7}), nullptr);
  DispatchMainMessages();
  EXPECT_EQ(Output(), u"         3          7");

  TaskQueue().Post(owner->Self(), show, 1, Arguments({8}), nullptr);
  ReleaseRoutine(owner->Self());  // the object is gone before its task runs
  EXPECT_FALSE(DispatchMainMessages());
  EXPECT_EQ(Output(), u"");
  // Skipping the task is silent: nothing is printed and no error is recorded.
  EXPECT_EQ(Errors().current, 0u);
  owner->Release();
}

TEST_F(TaskQueueTest, DiscardAllFreesTheArgumentCells) {
  const TaskTarget show = Codeblock(u"{|a, b|; ?? a}");
  // Counted after the code block is made, so that only the argument cells change the number.
  const uint32_t before = TempCellStats().inUse;
  uint32_t queued = 0;
  TaskCells cells = TaskQueue().AllocTempCellArray(2);
  cells[0]->SetString(std::u16string_view(u"a text that needs its own block"));
  cells[1]->SetInt(5);
  queued = TaskQueue().Post(nullptr, show, 2, std::move(cells), &queued);
  TaskQueue().Post(nullptr, show, 1, Arguments({9}), nullptr);
  // Two cells for the first task and one for the second, all still held by the queue.
  EXPECT_EQ(TempCellStats().inUse, before + 3);

  TaskQueue().DiscardAll();
  EXPECT_TRUE(TaskQueue().IsEmpty());
  EXPECT_EQ(TempCellStats().inUse, before);
  // Discarding a task clears the caller's variable just as running it does.
  EXPECT_EQ(queued, 0u);
  DispatchMainMessages();
  EXPECT_EQ(Output(), u"") << "the announcements find nothing to run";
}

TEST_F(TaskQueueTest, RunNowAnswersTheResultAndFreesTheCells) {
  const TaskTarget twice = Codeblock(u"{|a| a * 2}");
  const uint32_t before = TempCellStats().inUse;
  CVar result{};
  // The result is copied to the caller's cell, which the caller releases; the argument cell is
  // back in the pool by then, as the count shows.
  ASSERT_TRUE(TaskQueue().RunNow(nullptr, twice, 1, Arguments({21}), &result));
  EXPECT_EQ(result.ToLong(), 42);
  result.Release();
  EXPECT_EQ(TempCellStats().inUse, before);
  EXPECT_TRUE(TaskQueue().IsIdle());
  EXPECT_EQ(PendingMainMessages(), 0u) << "running at once posts nothing";
}

TEST_F(TaskQueueTest, ARoutineOfALoadedProgramRunsAsATask) {
  const testing::ScratchFolder folder("tasks", testing::ScratchFolder::kEnter);
  // The leading RETURN ends the main program at once, so running the file only makes its function
  // known.
  folder.Write("handlers.prg",
               "RETURN\n"
               "FUNCTION shown(a, b)\n"
               "  ?? a + b\n"
               "  RETURN a * b\n");
  RunProgramFile(u"handlers");
  // Throws away anything printed while the program was loaded.
  Output();
  const uint16_t routine = InternNameString(u"shown");
  TaskQueue().Post(nullptr, routine, 2, Arguments({3, 4}), nullptr);
  DispatchMainMessages();
  EXPECT_EQ(Output(), u"         7");
  CVar result{};
  // Called at once, the function both prints its sum, 5 + 6 = 11, and hands back its product, 30.
  EXPECT_TRUE(TaskQueue().RunNow(nullptr, routine, 2, Arguments({5, 6}), &result));
  EXPECT_EQ(result.ToLong(), 30);
  EXPECT_EQ(Output(), u"        11");
}

TEST_F(TaskQueueTest, AnErrorInATaskPassesOnAfterCleanUp) {
  const TaskTarget failing = Codeblock(u"{|a| a + nosuchvariable}");
  const uint32_t before = TempCellStats().inUse;
  SetEngineRunning(false);  // the raise reaches the caller as RuntimeError
  EXPECT_THROW(TaskQueue().RunNow(nullptr, failing, 1, Arguments({1}), nullptr), CException);
  EXPECT_EQ(TempCellStats().inUse, before);
  // The busy mark must be taken back even when the task throws, or later tasks would wait as in
  // the busy test above.
  EXPECT_TRUE(TaskQueue().IsIdle());
  EXPECT_EQ(ActiveTaskCount(), 0u);
}

}  // namespace
}  // namespace vorn
