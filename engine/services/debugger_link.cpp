#include "engine/services/debugger_link.h"

#include <atomic>

#include "engine/interp/errors.h"

namespace vorn {

namespace {
// Without a link nothing is debugged: DEBUG is a statement not built into
// this program, and the reports have no receiver.
struct NoDebuggerLink : IDebuggerLink {
  bool StartDebuggerWithFile(std::u16string_view) override { return false; }
  void DebugStatement() override { RaiseNotAvailable(u"DEBUG"); }
  void ReportRuntimeError() override {}
  void ReportException(const VarType*, std::u16string_view) override {}
  void ProgramFinished() override {}
  void AddTraceText(std::u16string_view) override {}
  bool Connected() override { return false; }
  void FrameClosing() override {}
};
NoDebuggerLink none;
std::atomic<bool> connectedNotice{false};
IDebuggerLink* current = &none;
}  // namespace

bool DebuggerCollectsOutput = false;

IDebuggerLink& DebuggerLink() { return *current; }
void RegisterDebuggerLink(IDebuggerLink* link) { current = link ? link : &none; }
void NoteDebuggerConnected() { connectedNotice.store(true, std::memory_order_release); }
bool TakeDebuggerConnectedNotice() {
  return connectedNotice.load(std::memory_order_relaxed) && connectedNotice.exchange(false, std::memory_order_acquire);
}

}  // namespace vorn
