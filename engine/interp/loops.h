// The run-time side of the control structures: jumps within and across code
// blocks, the current loop registers that LOOP and EXIT use, the FOR-loop
// stack (20 records, cut back when a routine returns), SCAN over the record
// scope of the selected work area, values kept in the call frame, and RETRY.
// The interpreter's start-up calls RegisterLoopCommandHandlers; the work-area
// layer registers its scan scope.
#pragma once
#include <cstdint>

#include "engine/interp/frames.h"
#include "engine/interp/value.h"

namespace vorn {

void RegisterLoopCommandHandlers();

// The current loop registers: the block of the loop's end (-1: the block that
// runs) and the byte offset just past the loop's closing backward jump (0: no
// loop). Saved in each call frame.
int LoopBlock();
uint16_t LoopTarget();

// FOR records in use (at most 20).
constexpr int kMaxForLoops = 20;
int ForLoopDepth();

// A running FOR loop (the fast paths of its test and NEXT read it).
struct ForRecord {
  CVar variable;   // the reference the loop variable was assigned through
  CVar limit;
  CVar step;
  uint16_t nameId;
  bool ascending;
  bool isNull;
  bool byName;     // a memory variable: found again by its name at each pass
  // byName, not null, and an integer limit and step: the loop the dispatch
  // routine's fast paths step and test (set with the others at FOR).
  bool integerPass;
};
extern ForRecord ForStack[kMaxForLoops];
[[gnu::always_inline]] inline ForRecord* TopForRecord() {
  const uint16_t depth = Interp().forDepth;
  // (An unsigned index: the record's address is one scaled add of the depth.)
  return depth ? ForStack + (static_cast<size_t>(depth) - 1) : nullptr;
}

// What SCAN needs of the work-area layer. The operands are the three scope
// cells of the statement (operands[0] NEXT/RECORD n, [1] FOR, [2] WHILE) and
// its clause bits (1 ALL, 2 REST, 4 NEXT, 8 RECORD, 0x20 FOR, 0x40 WHILE).
// The default has no open tables: starting a scan raises error 34.
struct IScanScope {
  virtual ~IScanScope() = default;
  // Installs the scan scope (kind 4) on the selected work area and positions
  // on its first record; false when the scope has no record.
  virtual bool BeginScan(unsigned clauses, CVar* operands) = 0;
  // Moves to the next record of the scan scope; false at its end.
  virtual bool NextScanRecord() = 0;
  // Stops the scan scope and sets its scope mode to 4.
  virtual void EndScan() = 0;
  // Whether the current record satisfies the scope (the condition-only form).
  virtual bool ScopeHolds(unsigned clauses, CVar* operands) = 0;
};
void RegisterScanScope(IScanScope* scope);  // null restores the default

}  // namespace vorn
