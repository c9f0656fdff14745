// Record scopes (CScope): the records a scoped command works on (ALL, REST,
// NEXT n, RECORD n, FOR, WHILE, or the current record alone), walked by a
// work area's table driver with the scope's conditions installed as engine
// filters, so that the engine itself skips what does not qualify. LOCATE's
// scope is kept by the driver for CONTINUE. Used by the record and
// aggregate commands.
#pragma once
#include <cstdint>
#include <memory>

#include "data/workarea/record_filter.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/talk_progress.h"
#include "engine/services/app.h"
#include "resources/strings.h"

namespace vorn::data {

class CFenwaDriver;

// The three scope cells of a scoped command (NEXT/RECORD n, FOR, WHILE) as
// the command's frame holds them; each condition is a code address (a raw
// cell), nothing, or the condition's text (built by macros).
struct ScopeOperands {
  int32_t count = 0;
  ConditionCode forCondition, whileCondition;
};
// Pops them from the value stack.
ScopeOperands PopScopeOperands();
// Pops them when neither condition was given, keeping the count: a scope
// without conditions needs no condition built. False (nothing popped) when
// one was given.
bool PopPlainScopeOperands(int32_t& count);

class CScope {
 public:
  enum Kind { kCommand = 0, kLocate = 1 };
  // flags: the command's clause bits (1 ALL, 2 REST, 4 NEXT, 8 RECORD, 0x10
  // current record only, 0x20 FOR, 0x40 WHILE); count: n of NEXT or RECORD.
  CScope(int kind, unsigned flags, int32_t count, ConditionCode forCondition, ConditionCode whileCondition);
  CScope(const CScope&) = delete;
  CScope& operator=(const CScope&) = delete;
  ~CScope();

  // Stands on the first record of the scope: true when there is one.
  bool Start(CFenwaDriver& driver);
  // Moves on to the next record of the scope: true when there is one.
  bool Next();
  // Switches the conditions off and leaves the work area where the scope
  // ended: after a stop inside the engine, on the record that failed WHILE,
  // or on the last record of a NEXT count.
  void End();
  // CONTINUE: the next record of a kept LOCATE scope; true when found.
  bool Continue();
  uint16_t StopReason() const { return stopReason_; }

 private:
  bool Qualifies();
  void SwitchConditions(bool on);

  int kind_;
  unsigned flags_;
  int32_t count_;
  ConditionCode forCondition_, whileCondition_;
  std::unique_ptr<CFilter> for_, while_, next_;
  ScanState state_;
  CFenwaDriver* driver_ = nullptr;
  bool done_ = false;
  bool stopped_ = false;
  uint16_t stopReason_ = 0;
};

// The record count that the frame's progress bar of a walk runs over.
int64_t ProgressTotalOf(CFenwaDriver& driver);

// Walks a command's scope, calling process() on each record; answers the
// number of records processed. With a progress format (a message text with
// the count) and SET TALK on, the running count shows on the progress line
// at the first record and every SET ODOMETER records; the frame's progress
// bar runs over the table's record count meanwhile. The conditions are off
// and the bar is gone again afterwards, whatever happened.
template <class Process>
long WalkRecordScope(CFenwaDriver& driver, unsigned flags, int32_t count, ConditionCode forCondition,
                     ConditionCode whileCondition, Process&& process, unsigned progressFormat = 0) {
  CScope scope(CScope::kCommand, flags, count, std::move(forCondition), std::move(whileCondition));
  const std::u16string_view format =
      progressFormat && GetSetState().switches[kSwitchTalk] ? ResourceString(progressFormat) : std::u16string_view();
  struct ProgressBarGoes {
    ~ProgressBarGoes() { RemoveStatusBarProgress(); }
  } progressBarGoes;
  const int64_t total = ProgressTotalOf(driver);
  long done = 0;
  for (bool more = scope.Start(driver); more; more = scope.Next()) {
    process();
    ++done;
    StatusBarProgress(format, total, done, true);
    if (!format.empty()) ShowProgressCount(done, format);
  }
  scope.End();
  return done;
}

}  // namespace vorn::data
