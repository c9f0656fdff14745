// The run context: a chain of records of four flag bytes, the current one
// reached through one pointer. Code pushes a record around nested runs,
// run-time compiles, form reading and engine callbacks; the error raise reads
// it to decide how an error travels.
#pragma once
#include <cstdint>

namespace vorn {

struct RunContext {
  uint8_t flags[4] = {0, 0, 0, 0};
  RunContext* link = nullptr;
};

// Byte 0 bits.
constexpr uint8_t kRunCommandLevel = 0x01;
constexpr uint8_t kRunSuspended = 0x02;
constexpr uint8_t kRunCommandText = 0x04;
constexpr uint8_t kRunCompiling = 0x08;
constexpr uint8_t kRunNestedEval = 0x10;
constexpr uint8_t kRunReadingForm = 0x40;

RunContext* CurrentRunContext();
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
