// The compile side of TRY / CATCH (class variable) / FINALLY / ENDTRY and
// THROW. A TRY structure compiles to: an entry jump to a handler table at the
// end; the body; each CATCH clause (the caught object assigned to its LOCAL
// variable, then the body); the FINALLY clause between 538 and 539; the
// handler table (534, one 536 per CATCH class, the FINALLY entry last, a jump
// back to the body); and 537. Open structures live on the control-flow block
// stack (kinds 51, 19, 83); the CATCH records and the jumps that leave a part
// are kept in two lists for the whole compile. The compiler's start-up calls
// RegisterTryStatements; the compile drivers call ResetTryLists(true) before
// and after a file.
#pragma once

namespace vorn {

// Block-stack kinds: a TRY without a clause yet, after a CATCH, after FINALLY.
enum TryBlockKind : int { kBlockTry = 51, kBlockTryCatch = 19, kBlockTryFinally = 83 };

void CompileTry();
void CompileCatch();
void CompileFinally();
void CompileEndTry();
void CompileThrow();
void CompileCatchVariable();
// all: every record of both lists goes and both marks become 0; otherwise
// only the records beyond the current marks go, each exit jump among them
// with its target set (a compile that would leave one open is refused).
void ResetTryLists(bool all);

void RegisterTryStatements();

}  // namespace vorn
