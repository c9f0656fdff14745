/*
 * Pairs a count of nested runs with one pending mark, so several requests before a statement's end
 * share a single hook call.
 */
#include "engine/services/statement_end.h"

namespace vorn {

namespace {
StatementEndHook registeredHook = nullptr;
int runs = 0;
}  // namespace

bool StatementEndDue = false;

void RegisterStatementEndHook(StatementEndHook hook) { registeredHook = hook; }

void RunStatementEnd(bool mayRaise) {
  // Cleared first, so a request the hook itself makes stays due.
  StatementEndDue = false;
  if (registeredHook) registeredHook(mayRaise);
}

bool StatementRunning() { return runs > 0; }

StatementRunScope::StatementRunScope() { ++runs; }

StatementRunScope::~StatementRunScope() {
  // Passes false because an exception must not leave a destructor.
  if (--runs == 0 && StatementEndDue) RunStatementEnd(false);
}

}  // namespace vorn
