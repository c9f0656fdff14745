#include "engine/services/schedule.h"

#include "engine/interp/value.h"

namespace vorn {

namespace {

// No queue yet: calls are dropped, their cells freed.
struct NoSchedule final : ITazraSchedule {
  TaskCells AllocTempCellArray(uint32_t count) override {
    TaskCells cells;
    for (uint32_t i = 0; i < count; ++i) cells.push_back(ValueCellBlock());
    return cells;
  }
  TaskHandle Post(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, uint32_t*) override {
    FreeTaskCells(cells);
    return 0;
  }
  bool RunNow(ISupports*, TaskTarget, uint32_t, TaskCells&& cells, CVar*) override {
    FreeTaskCells(cells);
    return false;
  }
  void Remove(TaskHandle) override {}
  void RunAll() override {}
  void ExecuteCommand(std::u16string_view) override {}
  bool IsEmpty() override { return true; }
  void DiscardAll() override {}
};

NoSchedule defaultSchedule;
ITazraSchedule* current = &defaultSchedule;

}  // namespace

void FreeTaskCells(TaskCells& cells) {
  for (CVar* cell : cells) FreeTempCell(cell);
  cells.clear();
}

ITazraSchedule& GetNotifier() { return *current; }

void RegisterNotifier(ITazraSchedule* schedule) { current = schedule ? schedule : &defaultSchedule; }

}  // namespace vorn
