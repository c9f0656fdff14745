#include "data/workarea/commands/scan_loops.h"

#include <memory>
#include <vector>

#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/command_frames.h"
#include "engine/interp/conversions.h"
#include "engine/interp/frames.h"
#include "engine/interp/loops.h"
#include "engine/interp/stack.h"
#include "engine/interp/try_runtime.h"

namespace vorn::data {

namespace {

ConditionCode ConditionOf(const CVar& cell) {
  ConditionCode condition;
  if (cell.type == kTypeFree)
    condition.code = reinterpret_cast<const uint16_t*>(cell.w[0]);
  else if (cell.Is(kFlagCharacter) && cell.Len() > 0)
    condition.text.assign(cell.View());
  return condition;
}

// A SCAN running: the table it walks, known by its work-area set, area and
// driver handle, so that a table closed or replaced in the loop's body ends
// the scan instead of leaving it on a driver that is gone; the frame it runs
// in; and its scope, which the driver owns (it goes with the table).
struct RunningScan {
  CWorkAreaContext* set;
  int area;
  int32_t handle;
  CVar* frame;
  size_t tryDepth;  // the TRY blocks around the SCAN statement
  CScope* scope;
};

class WorkAreaScans final : public IScanScope {
 public:
  bool BeginScan(unsigned clauses, CVar* operands) override {
    DropReturned();
    CWorkAreaContext& set = CurrentWorkAreaSet();
    const int area = set.Selected();
    CFenwaDriver& driver = GetTableDriver(area);  // 34 when the area has no table
    const int32_t count = operands[0].type == kTypeFree ? 0 : ValueToLong(operands[0]);
    auto& owned = driver.ScanScopes();
    owned.push_back(std::make_unique<CScope>(CScope::kCommand, clauses, count, ConditionOf(operands[1]),
                                             ConditionOf(operands[2])));
    scans_.push_back({&set, area, set.DriverHandleOf(area), Regs.fp, TryBlockDepth(), owned.back().get()});
    ArmFrameReturnStates();
    return Guarded([&] { return scans_.back().scope->Start(driver); });
  }

  bool NextScanRecord() override {
    if (scans_.empty() || !DriverOf(scans_.back())) return false;
    return Guarded([&] { return scans_.back().scope->Next(); });
  }

  void EndScan() override {
    if (!scans_.empty()) Finish();
    DropReturned();
  }

  bool ScopeHolds(unsigned clauses, CVar* operands) override {
    CFenwaDriver& driver = GetTableDriver(CurrentWorkAreaSet().Selected());
    const int32_t count = operands[0].type == kTypeFree ? 0 : ValueToLong(operands[0]);
    // The current record alone, against the statement's conditions.
    CScope scope(CScope::kCommand, (clauses & (kClauseFor | kClauseWhile)) | kClauseCurrent, count,
                 ConditionOf(operands[1]), ConditionOf(operands[2]));
    const bool holds = scope.Start(driver);
    scope.End();
    return holds;
  }

  void Clear() {
    while (!scans_.empty()) Finish();
  }

  // A routine returns from inside its SCAN loops (RETURN in the body, or an
  // error that unwinds it): those scans end with it.
  void FrameReturns() {
    while (!scans_.empty() && scans_.back().frame <= Regs.fp) Finish();
  }
  bool Running() const { return !scans_.empty(); }

  // An exception caught by a TRY of depth n: the scans begun inside its body
  // were left by the jump to the CATCH clause.
  void Caught(size_t tryDepth) {
    while (!scans_.empty() && scans_.back().tryDepth >= tryDepth) Finish();
  }

 private:
  // The driver of a scan while its table is still the one it started on and
  // still owns the scan's scope (a handle may be given again to a table
  // opened in the loop's body).
  static CFenwaDriver* DriverOf(const RunningScan& scan) {
    if (&CurrentWorkAreaSet() != scan.set || scan.set->DriverHandleOf(scan.area) != scan.handle) return nullptr;
    CFenwaDriver* driver = scan.set->DriverOf(scan.area);
    if (!driver) return nullptr;
    for (const auto& owned : driver->ScanScopes())
      if (owned.get() == scan.scope) return driver;
    return nullptr;
  }

  // Ends the innermost scan: its conditions go off and the driver lets its
  // scope go (nothing to do when its table is gone: the scope went with it).
  void Finish() {
    const RunningScan scan = scans_.back();
    scans_.pop_back();
    CFenwaDriver* driver = DriverOf(scan);
    if (!driver) return;
    auto& owned = driver->ScanScopes();
    for (auto it = owned.begin(); it != owned.end(); ++it) {
      if (it->get() != scan.scope) continue;
      std::unique_ptr<CScope> scope = std::move(*it);
      owned.erase(it);
      scope->End();
      return;
    }
  }

  // Scans of routines that returned from inside their loop (the value stack
  // grows downwards: a frame below the current one has returned).
  void DropReturned() {
    while (!scans_.empty() && scans_.back().frame < Regs.fp) Finish();
  }

  // A failing condition ends the scan before the error goes on.
  template <class Step>
  bool Guarded(Step step) {
    try {
      return step();
    } catch (...) {
      Finish();
      throw;
    }
  }

  std::vector<RunningScan> scans_;
};

// Every routine return asks it: a plain object, so the question costs no
// initialisation guard.
WorkAreaScans scans;
WorkAreaScans& Scans() { return scans; }

bool ScansOfReturningFrame() {
  if (scans.Running()) scans.FrameReturns();
  return scans.Running();
}

}  // namespace

void StartScanLoops() {
  static const bool hooked = (AddFrameReturnStateHook(ScansOfReturningFrame),
                              AddCatchHook([](size_t depth) { Scans().Caught(depth); }), true);
  (void)hooked;
  RegisterScanScope(&Scans());
}

void StopScanLoops() {
  Scans().Clear();
  RegisterScanScope(nullptr);
}

}  // namespace vorn::data
