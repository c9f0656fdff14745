// The debugger agent CDebug: the engine's side of a debugged run. It starts
// the debugger program (DEBUG, SET ECHO/STEP, the error dialog's debug
// choice), reports every line the interpreter is about to run and every
// run-time error and exception, waits while the debugger looks at the
// stopped program and serves its commands (the inspection commands are in
// debug_inspect.cpp), and resumes, ends the run or goes on without the
// debugger. RegisterDebugLink makes it the engine's debugger link.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/services/debugger_link.h"
#include "host/os/win_types.h"
#include "ide/debuglink/debug_comm.h"

namespace vorn::debuglink {

enum class DebugLinkMode {
  Development,  // vorn: DEBUG starts the debugger program, which serves a numbered pipe
  Runtime,      // vornrun: waits for a debugger on the unnumbered pipe from its start
};

class CDebug : public IDebuggerLink {
 public:
  CDebug();
  ~CDebug() override;

  void SetMode(DebugLinkMode mode, int32_t commandLinePipe) {
    mode_ = mode;
    commandLinePipe_ = commandLinePipe;
  }
  DebugLinkMode Mode() const { return mode_; }

  // IDebuggerLink
  bool StartDebuggerWithFile(std::u16string_view programName) override;
  void DebugStatement() override;
  void ReportRuntimeError() override;
  void ReportException(const VarType* thrown, std::u16string_view text) override;
  void ProgramFinished() override;
  void AddTraceText(std::u16string_view text) override;
  bool Connected() override;
  void FrameClosing() override;

  // A new link object whose connect thread waits for the debugger.
  void StartLink(int32_t pipeNumber, bool engineStarted);
  // 1 when a usable link exists or the started debugger connected.
  bool StartDebuggerProcess();
  // The execution loop's hook before an instruction with a stop marker.
  void BreakHook(unsigned marker);
  void Disconnect();
  // The dispatcher of the debugger's commands; false closes the link.
  bool HandleCommand(int32_t code, const std::vector<uint8_t>* payload);

  // A compiled file's name as its source's (".pro" reports ".prg").
  std::u16string SourceNameOfCompiled(std::u16string_view name) const;
  // A source file's name as its compiled file's (".prg" asks ".pro").
  std::u16string CompiledNameOfSource(std::u16string_view name) const;
  // The name the debugger is told: the source's, made full against the
  // current folder, so that a debugger started elsewhere finds the file
  // and saved breakpoints match whichever folder either side runs from.
  std::u16string ReportedSourceName(const char16_t* compiled) const;
  CDbgComm* Link() { return link_.get(); }

 private:
  bool ReportStop(bool& sent, unsigned marker);
  // The name with its extension of one column of the pairs swapped for the
  // other's (columns 0: compiled, 7: source); other names as they are.
  std::u16string SwapExtension(std::u16string_view name, size_t from, size_t to) const;
  bool ReportError(uint32_t line, std::u16string_view file, int32_t frame, bool messageBox, const std::u16string* message);

  // The inspection commands (debug_inspect.cpp).
  bool OpenScope(int32_t selector, int32_t frame);
  bool NextEntry(int32_t handle);
  bool CloseScope(int32_t handle);
  bool DescribeEntry(int32_t handle);
  bool RunCommandText(std::u16string_view text);
  bool EvaluateForDisplay(std::u16string_view text, int32_t display);
  bool IsAssignableReference(std::u16string_view text);
  bool CompileWatch(std::u16string_view text);
  bool EvaluateWatch(int32_t handle, bool condition);
  bool ReleaseValue(const std::vector<uint8_t>* cell);
  bool FreeWatch(int32_t handle);
  bool ListStopLines(std::u16string_view file);
  bool SendCallStack();
  bool QualifyName(std::u16string_view text);
  bool KeepObject(const std::vector<uint8_t>* cell);

  void RetireLink();

  std::unique_ptr<CDbgComm> link_;
  std::unique_ptr<CDbgComm> retiredLink_;
  DebugLinkMode mode_ = DebugLinkMode::Development;
  int32_t commandLinePipe_ = 0;
  uint32_t stopLine_ = 0;
  std::u16string sourceName_;
  // The compiled name sourceName_ was made from (its text and its place).
  const char16_t* reportedFor_ = nullptr;
  std::u16string reportedText_;
  std::u16string trace_;
  bool engineStarted_ = false;
  bool ranSinceFinish_ = false;
  // The debugger program that could not be started, for DEBUG's error.
  std::u16string debuggerMissing_;
  HANDLE debuggerProcess_ = nullptr;
  std::vector<std::u16string> extensionPairs_;
  // The open scope: a copy of each entry's name and value, taken when the
  // scope opened.
  struct ScopeEntry {
    std::u16string name;
    int id = -1;  // the name id of a variable
    CVar value{};
    ScopeEntry() = default;
    ScopeEntry(ScopeEntry&& other) noexcept : name(std::move(other.name)), id(other.id), value(other.value) {
      other.value = CVar{};
    }
    ScopeEntry& operator=(ScopeEntry&&) = delete;
    ~ScopeEntry() { value.Release(); }
  };
  struct FrameView {
    bool found = false;
    std::map<int, const VarType*> hidden;
    std::vector<int> own;
  };
  FrameView ViewOfFrame(int32_t frameId) const;
  int ScopeIndexOf(int32_t handle) const;
  int32_t KeepSentObject(ISupports* object);
  void ReleaseSentObjects();
  std::vector<ScopeEntry> scope_;
  uint32_t scopeKind_ = 0;
  // Objects sent to the debugger, by the number their value cells carry.
  std::map<int32_t, ISupports*> sentObjects_;
  std::vector<ISupports*> extraHolds_;
  int32_t nextObject_ = 1;
  // Watches: handle -> the expression text, compiled again at each test.
  std::map<int32_t, std::u16string> watches_;
  int32_t nextWatch_ = 1;
};

CDebug& Debugger();
// Shows the main frame in front (the debugged program has finished).
void BringMainFrameToFront();
// The number the debugger knows a call frame by (never 0).
int32_t FrameIdentifier(const CVar* fp);
// The instructions whose line is never reported (nor listed as a stop line).
bool NeverReportedStop(unsigned op);
// Makes the agent the engine's debugger link and hooks the execution loop.
// The runtime program's link waits for a debugger from here on.
void RegisterDebugLink(DebugLinkMode mode, int32_t commandLinePipe = 0);

}  // namespace vorn::debuglink
