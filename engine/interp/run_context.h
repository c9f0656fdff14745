// The run context: a chain of records of four flag bytes, the current one
// reached through one pointer. Code pushes a record around nested runs,
// run-time compiles, form reading and engine callbacks; the error raise reads
// it to decide how an error travels.
#pragma once
#include <concepts>
#include <cstdint>

namespace vorn {

// One bit of a run context's four flag bytes: the byte's index in the high
// byte, the bit's mask in the low byte.
enum class RunFlag : uint16_t {
  // Byte 0: what runs.
  CommandLevel = 0x0001,   // the command level: counts as if no program ran, messages uncut
  Suspended = 0x0002,      // a suspended program runs: an abort ends it
  CommandText = 0x0004,    // a command text runs: the error dialog shows no source position
  Compiling = 0x0008,      // a program file is compiled: declarations and routines allowed
  NestedEval = 0x0010,     // a nested evaluation, or a compile at run time
  ConditionOnly = 0x0020,  // a control statement's condition is compiled at run time
  ReadingForm = 0x0040,    // a form or class file is read: errors throw CParsingFormException
  ProcedureFile = 0x0080,  // the file compiled is a procedure file
  // Byte 1: how a run-time error travels.
  UnwindNested = 0x0101,       // with NestedEval: unwind even code without the ignore-continues kind
  StatusWindow = 0x0102,       // compile messages go to the status window; an error keeps the frame's values
  CompilerActive = 0x0104,     // the compiler runs (program files and every compile at run time)
  ExprEval = 0x0108,           // an expression evaluation: errors throw CEndExprEvalException
  LeaveOnError = 0x0110,       // errors leave the running loop (Resumption::LeaveQuietly)
  StatementOnly = 0x0120,      // one statement is compiled at run time: block statements refused
  NoMessageEcho = 0x0140,      // an error's text stays off the output at the command level
  EmbeddedStatement = 0x0180,  // statements inside an expression are compiled
  // Byte 2: object and engine modes.
  PassFixOutward = 0x0202,       // the fix path passes on; a finished constructor refreshes its object
  CustomConstructor = 0x0204,    // the constructor of a CUSTOM class runs
  ConstructorRefresh = 0x0208,   // with CustomConstructor: the constructed object is refreshed
  EngineCallback = 0x0240,       // an engine callback runs: errors throw CQuelmCBException
  DebuggerWait = 0x0280,         // a message handled while the engine waits for the debugger
  // Byte 3: the application.
  CancelEndsApplication = 0x0301,  // Cancel in the error dialog ends the application
};

struct RunContext {
  uint8_t flags[4] = {0, 0, 0, 0};
  RunContext* link = nullptr;

  bool Has(RunFlag f) const { return (flags[ByteOf(f)] & MaskOf(f)) != 0; }
  template <std::same_as<RunFlag>... F>
  void Set(F... f) {
    ((flags[ByteOf(f)] |= MaskOf(f)), ...);
  }
  template <std::same_as<RunFlag>... F>
  void Clear(F... f) {
    ((flags[ByteOf(f)] &= static_cast<uint8_t>(~MaskOf(f))), ...);
  }
  void Assign(RunFlag f, bool on) { on ? Set(f) : Clear(f); }

 private:
  static constexpr unsigned ByteOf(RunFlag f) { return static_cast<uint16_t>(f) >> 8; }
  static constexpr uint8_t MaskOf(RunFlag f) { return static_cast<uint8_t>(static_cast<uint16_t>(f) & 0xFF); }
};

extern RunContext* CurrentRunContextRecord;
inline RunContext* CurrentRunContext() { return CurrentRunContextRecord; }
// Copies the current flags into `record`, links the current record behind it
// and makes it current. Pair with PopRunContext (RunContextScope does both).
void PushRunContext(RunContext& record);
void PopRunContext(RunContext& record);
// Makes a record current again (the loop restores its saved pointer).
void SetCurrentRunContext(RunContext* record);

class RunContextScope {
 public:
  RunContextScope() { PushRunContext(record_); }
  ~RunContextScope() { PopRunContext(record_); }
  RunContextScope(const RunContextScope&) = delete;
  RunContextScope& operator=(const RunContextScope&) = delete;
  RunContext& operator*() { return record_; }
  RunContext* operator->() { return &record_; }

 private:
  RunContext record_;
};

}  // namespace vorn
