#include "data/workarea/scope.h"

#include "engine/interp/nested_eval.h"

#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/compiler/command_frames.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"

namespace vorn::data {

namespace {

ConditionCode PopCondition() {
  ConditionCode condition;
  if (Regs.sp->type == kTypeFree) {
    condition.code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
    condition.context = CurrentInlineCodeContext();
  } else if (Regs.sp->Is(kFlagCharacter) && Regs.sp->Len() > 0) {
    condition.text.assign(Regs.sp->View());
  }
  VmDrop();
  return condition;
}

}  // namespace

ScopeOperands PopScopeOperands() {
  ScopeOperands cells;
  cells.count = Regs.sp->type == kTypeFree ? 0 : ValueToLong(*Regs.sp);
  VmDrop();
  cells.forCondition = PopCondition();
  cells.whileCondition = PopCondition();
  return cells;
}

bool PopPlainScopeOperands(int32_t& count) {
  // A condition that was not given is a free cell with no code.
  const CVar& forCell = Regs.sp[1];
  const CVar& whileCell = Regs.sp[2];
  if (forCell.type != kTypeFree || forCell.w[0] || whileCell.type != kTypeFree || whileCell.w[0]) return false;
  count = Regs.sp->type == kTypeFree ? 0 : ValueToLong(*Regs.sp);
  VmDrop();
  VmDrop();
  VmDrop();
  return true;
}

CScope::CScope(int kind, unsigned flags, int32_t count, ConditionCode forCondition, ConditionCode whileCondition)
    : kind_(kind),
      flags_(flags),
      count_(count),
      forCondition_(std::move(forCondition)),
      whileCondition_(std::move(whileCondition)) {}

CScope::~CScope() = default;

void CScope::SwitchConditions(bool on) {
  for (CFilter* f : {next_.get(), while_.get(), for_.get()}) {
    if (!f) continue;
    if (on) f->Activate();
    else f->Deactivate();
  }
}

bool CScope::Start(CFenwaDriver& d) {
  driver_ = &d;
  done_ = stopped_ = false;
  stopReason_ = 0;
  state_ = ScanState{};
  FilterError() = PendingFilterError{};
  if (flags_ & kClauseAll) d.GoTop(0);
  if (flags_ & kClauseCurrent) {
    done_ = true;
    return !d.Eof() && Qualifies();
  }
  // A condition is evaluated in scope order when anything but FOR limits the walk.
  const int mode = (flags_ & (kClauseWhile | kClauseNext | kClauseRecord)) ? 1 : 0;
  if (forCondition_.Given()) for_ = std::make_unique<CFilter>(CFilter::kFor, mode, forCondition_);
  if (whileCondition_.Given()) while_ = std::make_unique<CFilter>(CFilter::kWhile, 1, whileCondition_);
  if (flags_ & kClauseNext) {
    if (count_ < 1) {
      done_ = true;
      return false;
    }
    if (count_ == 1) done_ = true;
    else next_ = std::make_unique<CFilter>(1, count_);
  }
  if (flags_ & kClauseRecord) {
    if (count_ < 1) ThrowRuntimeError(186);
    d.GoToRecord(count_, 0);
    done_ = true;
  }
  // A walk does not start on a record the table hides (one it was put on
  // by number): it starts on the next one the table shows.
  if (!(flags_ & kClauseRecord) && d.CurrentHidden()) d.Skip(1, 0);
  // The starting record is read before the filters are on: the scope itself
  // decides whether it qualifies.
  d.EngineRowSet().RefreshRecord();
  for (CFilter* f : {next_.get(), while_.get(), for_.get()})
    if (f) f->Install(d, state_);
  return Qualifies();
}

// The current record against WHILE and FOR; a record that fails FOR moves
// the walk on (except for RECORD n).
bool CScope::Qualifies() {
  CFenwaDriver& d = *driver_;
  if (d.Eof()) return false;
  if (while_ || (whileCondition_.Given() && (flags_ & kClauseCurrent))) {
    CFilter* w = while_.get();
    std::unique_ptr<CFilter> once;
    if (!w) {
      once = std::make_unique<CFilter>(CFilter::kWhile, 1, whileCondition_);
      w = once.get();
    }
    if (w->EvaluateCurrent() != 1) {
      RaisePendingFilterError();
      stopped_ = true;
      stopReason_ = (flags_ & kClauseRecord) ? 8 : 0x10;
      return false;
    }
  }
  if (!for_ && !(forCondition_.Given() && (flags_ & kClauseCurrent))) return true;
  CFilter* f = for_.get();
  std::unique_ptr<CFilter> once;
  if (!f) {
    once = std::make_unique<CFilter>(CFilter::kFor, 1, forCondition_);
    f = once.get();
  }
  const int value = f->EvaluateCurrent();
  if (value == 1) return true;
  RaisePendingFilterError();
  if (flags_ & (kClauseRecord | kClauseCurrent)) {
    stopped_ = true;
    stopReason_ = 8;
    return false;
  }
  return Next();
}

bool CScope::Next() {
  CFenwaDriver& d = *driver_;
  if (d.Eof() || done_ || stopped_) return false;
  state_.lastAnswer = vxe::kFilterPass;
  d.Skip(1, 0);
  RaisePendingFilterError();
  if (state_.lastAnswer == vxe::kFilterStop) {
    stopped_ = true;
    stopReason_ = state_.stopReason;
  }
  if (d.Eof()) {
    done_ = true;
    return false;
  }
  if (state_.endFlag) done_ = true;
  return true;
}

void CScope::End() {
  if (!driver_) return;
  SwitchConditions(false);
  // A stop inside the engine leaves the cursor past the scope: back to
  // where the scope really ended.
  // A NEXT count whose last record failed FOR ends on that record, not at the end.
  const bool countEnded = state_.endFlag && (stopped_ || driver_->Eof());
  if (((stopped_ && stopReason_ == 64) || countEnded) && state_.stopRecord)
    driver_->GoToRecord(static_cast<int32_t>(state_.stopRecord), 0);
  if (kind_ != kLocate) {
    next_.reset();
    while_.reset();
    for_.reset();
  }
}

bool CScope::Continue() {
  // A NEXT count used up or a single record has nothing left to continue with.
  if (stopReason_ == 4 || state_.endFlag || (flags_ & (kClauseRecord | kClauseCurrent)) ||
      ((flags_ & kClauseNext) && !next_))
    return false;
  done_ = stopped_ = false;
  state_.lastAnswer = vxe::kFilterPass;
  SwitchConditions(true);
  bool found = false;
  try {
    found = Next();
  } catch (...) {
    SwitchConditions(false);
    throw;
  }
  End();
  return found;
}

int64_t ProgressTotalOf(CFenwaDriver& driver) { return driver.RecordCount(); }

}  // namespace vorn::data
