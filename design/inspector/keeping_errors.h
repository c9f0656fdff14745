// RunKeepingError: runs a step of the inspector (reading or writing a
// member, evaluating typed text, a builder) in a run context of its own
// where a run-time error leaves the step instead of going to the program's
// handling; answers the error number (0 when none) with its argument, so
// the inspector shows it and keeps the row. The program's other transfers
// (an interrupt, QUIT) pass on. ObjectMemberOf reads an object-valued
// member that way.
#pragma once
#include <string>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"

namespace vorn {

template <class Step>
unsigned RunKeepingError(Step step, std::u16string* argument = nullptr) {
  RunContextScope context;
  context->Clear(RunFlag::NestedEval, RunFlag::UnwindNested, RunFlag::ExprEval, RunFlag::ReadingForm,
                 RunFlag::EngineCallback);
  context->Set(RunFlag::LeaveOnError);
  try {
    step();
  } catch (const CEndIntExecException& leave) {
    if (leave.code != Resumption::LeaveQuietly) throw;
    if (argument) *argument = Errors().sharedArgument;
    return Errors().current ? Errors().current : 1;
  } catch (const RuntimeError& error) {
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

}  // namespace vorn
