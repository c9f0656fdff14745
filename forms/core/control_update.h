// Deferred control windows: while a WITH block assigns a control's
// properties, controls make no windows; the block's end (the outermost one,
// when blocks nest) gives every control that asked meanwhile its window, in
// the order they asked. The interpreter's WITH lock drives Begin and End;
// every error raise ends the deferral and the count, so that it can never
// stick after an error left a block.
#pragma once

namespace vorn {

class CPellanPanelObject;

// The deferral flag: set by DeferControlWindows (and BeginControlUpdate),
// cleared with the count.
void DeferControlWindows();
bool ControlWindowsDeferred();
// Reads and clears the flag.
bool TakeControlWindowsDeferred();

void BeginControlUpdate();
void EndControlUpdate();
void RegisterControlForUpdate(CPellanPanelObject* control);
// A control going away leaves the waiting list.
void ForgetControlForUpdate(CPellanPanelObject* control);
// Count 0, flag cleared, list emptied (the designers when they start).
void ResetControlUpdate();
// An error was raised: the flag and the count go (the list waits for the
// next block's end or the next control made).
void ControlUpdateAfterError();
int ControlUpdateCount();

}  // namespace vorn
