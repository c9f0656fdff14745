// PARAMETERS of names that each take an argument passed by value, which
// needs no copy of its own: every name is bound to its argument's cell in
// one pass, as the general PARAMETERS binds them. Shared by the PARAMETERS
// of names in the code (declarations) and by the binding a routine's call
// makes in the level it has just opened (frames), where the save of each
// name goes inline.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/compiler/name_table.h"
#include "engine/interp/fast_paths.h"
#include "engine/interp/frames.h"
#include "engine/services/app.h"

namespace vorn {

// Binds `count` names to the arguments of `frame` (the PARAMETERS
// instruction the program counter is on): names[stride * i] is the name of
// argument i. save(name, entry) saves a name's binding in the routine's
// level, answering whether it saved one. With knownNames every name is an
// entry of the name table as it stands (a plan made under the table's
// generation: entries are never taken back and the table only grows).
// Answers false, having changed nothing, when a name or an argument is
// otherwise.
template <bool knownNames, class Save>
VORN_FRAME_INLINE bool BindArguments(const CallFrame& frame, const uint16_t* names, unsigned stride, unsigned count,
                                     Save save) {
  if (count > frame.argumentCount) return false;
  // Each name's entry, looked up once: the first argument is the deepest.
  NameEntry* entries[fast::kMostNamesInCode];
  CVar* const firstArgument = frame.argumentTop - 1;
  for (unsigned i = 0; i < count; ++i) {
    NameEntry* e = knownNames ? &NameTableStore.entries[names[stride * i]] : NameTableEntry(names[stride * i]);
    const CVar& argument = firstArgument[-static_cast<ptrdiff_t>(i)];
    if (!e || (e->flags & kVarSystem) || argument.type == kTypeVariableRef || argument.type == kTypeIndirect ||
        (argument.type == kTypeString && argument.TextBorrowed()))
      return false;
    if (!knownNames) entries[i] = e;
  }
  bool moved = false;
  for (unsigned i = 0; i < count; ++i) {
    const uint16_t name = names[stride * i];
    CVar* cell = &firstArgument[-static_cast<ptrdiff_t>(i)];
    NameEntry* e = knownNames ? &NameTableStore.entries[name] : moved ? NameTableEntry(name) : entries[i];
    VarType* old = e->variable;
    const bool ownedOld = (e->flags & (kVarOrdinary | kVarHidden)) && !(e->flags & kVarSystem);
    const int saved = save(name, *e);
    // The entries move only if freeing the cell ran code that interned a name.
    if (!saved && old && ownedOld && old != cell) {
      FreeTempCell(AsCVar(old));
      moved = true;
      e = knownNames ? &NameTableStore.entries[name] : NameTableEntry(name);
    }
    e->variable = cell;
    e->flags = kVarParamByValue;
  }
  InterpreterState& in = Interp();
  in.pendingParameters = -1;
  // The end of the PARAMETERS command.
  in.restartPoint = Regs.pc + fast::kLengthWords[OP_PARAMETERS];
  // InterruptPoint, inline: out of line, its call costs more than its test.
  if (InterruptCheckDue()) [[unlikely]]
    RegisteredApplication.services->InterruptCheck();
  return true;
}

// The same for the `count` names pushed from firstPush on.
template <class Save>
VORN_FRAME_INLINE bool BindPlainArguments(const CallFrame& frame, const uint16_t* firstPush, unsigned count,
                                          Save save) {
  if ((Regs.pc[1] & 1) || count > fast::kMostNamesInCode) return false;
  constexpr unsigned step = fast::kLengthWords[OP_PUSH_NAME_ID];
  return BindArguments<false>(frame, firstPush + 1, step, count, save);
}

}  // namespace vorn
