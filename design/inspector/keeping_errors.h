// RunKeepingError: runs a step of the inspector (reading or writing a
// member, evaluating typed text, a builder) in a run context of its own
// where a run-time error leaves the step instead of going to the program's
// handling; answers the error number (0 when none) with its argument, so
// the inspector shows it and keeps the row. The program's other transfers
// (an interrupt, QUIT) pass on. ObjectMemberOf reads an object-valued
// member that way. VariableBinding lets a variable of the name table (FORM,
// THIS) stand for an object while typed text is evaluated.
#pragma once
#include <string>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"

namespace vorn {

// The values a running program has on the stack when one of its routines
// called in: an error that leaves a step clears them (down to the program's
// frame), so they are kept aside and put back, and the program goes on.
class KeptStackValues {
 public:
  KeptStackValues() : sp_(Regs.sp) {
    if (!Regs.sp || !Regs.fp || Regs.sp >= Regs.fp) return;
    kept_.resize(static_cast<size_t>(Regs.fp - Regs.sp));
    for (size_t i = 0; i < kept_.size(); ++i) kept_[i].MakeOwnedCopy(sp_[i]);
  }
  ~KeptStackValues() {
    for (CVar& cell : kept_) cell.Release();
  }
  KeptStackValues(const KeptStackValues&) = delete;
  KeptStackValues& operator=(const KeptStackValues&) = delete;
  void Restore() {
    if (kept_.empty() || Regs.sp <= sp_) return;
    for (size_t i = 0; i < kept_.size(); ++i) {
      sp_[i].Release();
      static_cast<VarType&>(sp_[i]) = kept_[i];  // the kept reference passes back to the stack
      kept_[i].MakeEmpty();
    }
    Regs.sp = sp_;
  }

 private:
  CVar* sp_;
  std::vector<CVar> kept_;
};

template <class Step>
unsigned RunKeepingError(Step step, std::u16string* argument = nullptr) {
  KeptStackValues values;
  RunContextScope context;
  context->Clear(RunFlag::NestedEval, RunFlag::UnwindNested, RunFlag::ExprEval, RunFlag::ReadingForm,
                 RunFlag::EngineCallback);
  context->Set(RunFlag::LeaveOnError);
  try {
    step();
  } catch (const CEndIntExecException& leave) {
    if (leave.code != Resumption::LeaveQuietly) throw;
    values.Restore();
    if (argument) *argument = Errors().sharedArgument;
    return Errors().current ? Errors().current : 1;
  } catch (const RuntimeError& error) {
    values.Restore();
    if (argument) *argument = error.argument;
    return error.number ? error.number : 1;
  }
  return 0;
}

// The object a member of `object` holds (`form`, `parent`, `rowset`), null
// when it holds none or cannot be read. Not counted: the object that holds
// it keeps it alive.
inline ISupports* ObjectMemberOf(ISupports* object, std::u16string_view name) {
  if (!object) return nullptr;
  CVar cell = LogicalFalseCell();
  ReleaseCellOnExit guard{cell};
  bool found = false;
  if (RunKeepingError([&] { found = GetMemberByName(object, name, cell); }) || !found || cell.type != kTypeObject)
    return nullptr;
  return cell.GetObject();
}

// While it lives, the variable `name` (upper case) holds the object; none
// given: the variable is left as it is.
class VariableBinding {
 public:
  VariableBinding(std::u16string_view name, ISupports* object) {
    cell_.Init();
    if (!object) return;
    const int id = NameTableFind(name);
    entry_ = id >= 0 ? NameTableEntry(static_cast<uint16_t>(id)) : nullptr;
    if (!entry_) return;
    cell_.SetObject(object);
    saved_ = entry_->variable;
    entry_->variable = &cell_;
  }
  ~VariableBinding() {
    if (entry_) entry_->variable = saved_;
    cell_.Release();
  }
  VariableBinding(const VariableBinding&) = delete;
  VariableBinding& operator=(const VariableBinding&) = delete;

 private:
  NameEntry* entry_ = nullptr;
  CVar* saved_ = nullptr;
  CVar cell_{};
};

}  // namespace vorn
