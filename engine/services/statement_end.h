// Work a lower layer leaves for the end of the running statement. The data
// layer's engine keeps the index pages a command changed in memory and asks
// for the statement's end (RequestStatementEnd); the execution loop runs the
// registered hook after the handler that asked returns, and when the
// outermost run of code ends however it ends. Registered by the data layer
// at start-up; without a hook nothing runs.
#pragma once

namespace vorn {

// `mayRaise`: the hook may raise the run-time error of its failure (after
// a handler); false where the run is being left.
using StatementEndHook = void (*)(bool mayRaise);
void RegisterStatementEndHook(StatementEndHook hook);

// Set by RequestStatementEnd, cleared when the hook runs; the loop looks at
// it after every handler.
extern bool StatementEndDue;
inline void RequestStatementEnd() { StatementEndDue = true; }
void RunStatementEnd(bool mayRaise);

// Whether compiled code runs (so that a statement end will come).
bool StatementRunning();
// Counts the runs of compiled code; the outermost one's end runs the hook
// when it is due.
class StatementRunScope {
 public:
  StatementRunScope();
  ~StatementRunScope();
  StatementRunScope(const StatementRunScope&) = delete;
  StatementRunScope& operator=(const StatementRunScope&) = delete;
};

}  // namespace vorn
