// Fuzz target for the compiled-program loader and the interpreter: the input
// is a compiled program file, run alone (no source beside it) for at most
// kStepLimit instructions or kTimeLimit, whichever ends first (an input's
// instructions may take long on what earlier inputs left, public variables
// among them); then the run is cancelled as the error dialog's Cancel does.
// The memory a program may take is capped at kMemoryLimit, so that a text or
// array asked for beyond it fails with 107 at once instead of being filled
// (a few instructions asking for the largest the language allows took longer
// than a run may). Instructions that would write a file outside the scratch
// folder or start a process are refused. Built with clang's libFuzzer by
// tests/fuzz/build.sh; the seeds are compiled files of the Qel tests.
//
// Built with VORN_FUZZ_FAST_PATHS (run_fast_fuzz.cpp), the interpreter's
// inline paths stay on: the instructions they complete pass no handler and
// are not counted, so a watchdog thread marks the interrupt key when the
// time is up; every path that can loop gives way to its handler then.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/interp/dispatch.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/program_driver.h"
#include "engine/services/messages.h"
#include "host/os/global_memory.h"
#include "tests/fuzz/engine_fuzz_host.h"

using namespace vorn;

namespace {

constexpr unsigned long kStepLimit = 20000;
constexpr size_t kMemoryLimit = size_t(256) * 1024 * 1024;
constexpr auto kTimeLimit = std::chrono::seconds(1);

// Opcodes whose handler writes a file the program names.
constexpr unsigned kRefused[] = {OP_DISPLAY_STATUS};

OpcodeHandler handlers[kOpcodeCount];
unsigned long steps = 0;
#ifdef VORN_FUZZ_FAST_PATHS
constexpr bool kFastPaths = true;
#else
constexpr bool kFastPaths = false;
#endif
std::atomic<int64_t> deadline{INT64_MAX};  // steady-clock ticks; INT64_MAX while no input runs

int64_t Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

void WatchTheTime() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Now() > deadline.load()) NoteInterruptKey();
  }
}

// Every instruction that a handler runs passes here: it counts, then runs
// the opcode's own handler.
void CountedStep() {
  if (++steps > kStepLimit) AbortExecution();
  if (steps % 64 == 0 && Now() > deadline.load()) AbortExecution();
  handlers[*Regs.pc]();
}

void RefusedStep() { ThrowRuntimeError(198, u"(fuzz)"); }

void InstallStepCounter() {
  static bool done = false;
  if (done) return;
  done = true;
  for (unsigned op = 0; op < kOpcodeCount; ++op) handlers[op] = OpcodeHandlerTable[op];
  for (unsigned op : kRefused) handlers[op] = RefusedStep;
  for (unsigned op = 0; op < kOpcodeCount; ++op) OpcodeHandlerTable[op] = CountedStep;
  Interp().fastPaths = kFastPaths;
  SetGlobalMemoryLimit(kMemoryLimit);
  if (kFastPaths) std::thread(WatchTheTime).detach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  fuzz::StartEngineOnce();
  InstallStepCounter();
  steps = 0;
  deadline = Now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kTimeLimit).count();
  const std::string name = fuzz::FreshFileName("r", ".pro");
  fuzz::WriteBytes(name, data, size);
  fuzz::Quietly([&] { RunProgramFile(std::u16string(name.begin(), name.end())); });
  // Every input loads a program of a new name: unloaded here, they do not
  // pile up (a command that unloads them, CD, grew slower with every input
  // run before it), and the unload itself is run after every program.
  fuzz::Quietly([] { UnloadUnusedPrograms(); });
  deadline = INT64_MAX;
  TakeInterruptKey();
  std::remove(name.c_str());
  return 0;
}
