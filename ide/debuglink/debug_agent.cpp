/*
 * Connects the running interpreter to a separate debugger program over a pipe, reports stops,
 * errors and the end of a run to it, and serves its commands. RegisterDebugLink installs
 * BreakThunk as the interpreter's hook; a stop then goes through BreakHook and ReportStop to the
 * link's wait, from where HandleThunk brings incoming commands to HandleCommand. The single CDebug
 * object holds the link, and the interpreter's debuggerAttached flag tells whether a debugger is
 * in charge. A command that fails ends in Disconnect, which clears that flag, and BreakHook checks
 * it after the wait to decide whether the program goes on under the debugger.
 */
#include "ide/debuglink/debug_agent.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"
#include "ide/debuglink/debug_protocol.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "platform/uni_system.h"
#include "resources/strings.h"

namespace vorn::debuglink {

// Keeps the low 31 bits, so the number is positive as an int32_t: a pointer ending in 80001230
// (hexadecimal) gives 1231. It names a frame but cannot be turned back into a pointer, and a null
// frame gives 1.
int32_t FrameIdentifier(const CVar* fp) {
  // Never 0, which ends the debugger's list of frames.
  return static_cast<int32_t>((reinterpret_cast<uintptr_t>(fp) & 0x7FFFFFFF) | 1);
}

// At these opcodes ReportStop answers false though the instruction may carry a line, so BreakHook
// lets the program run on without waiting.
bool NeverReportedStop(unsigned op) {
  switch (op) {
    case 94: case 101: case 105: case 106: case 107: case 227: case 235: case 480:
      return true;
    default:
      return false;
  }
}

namespace {

constexpr unsigned kDebuggerProgramString = 33141;
constexpr unsigned kOnErrorStoppedString = 33143;
constexpr unsigned kExceptionStoppedString = 33144;
constexpr char16_t kDebuggerProgramFallback[] = u"VORNDEBUG.exe";


// A text into a record's zero-terminated UTF-16 field of `chars` characters.
void PutText(uint8_t* at, std::u16string_view text, size_t chars) {
  // A longer text is cut. The zero follows the last character, so the field needs room for chars +
  // 1 characters.
  const size_t n = std::min(text.size(), chars);
  for (size_t i = 0; i < n; ++i) std::memcpy(at + 2 * i, &text[i], 2);
  std::memset(at + 2 * n, 0, 2);
}

// The link takes a plain function for incoming commands; this one passes them to the single agent.
bool HandleThunk(int32_t code, const std::vector<uint8_t>* payload) {
  return Debugger().HandleCommand(code, payload);
}

void BreakThunk(unsigned marker) { Debugger().BreakHook(marker); }

// The innermost call frame that carries a routine's name, with its pointer.
CallFrame* InnermostNamedFrame(CVar** at = nullptr) {
  // Walks from the current frame outward until the frame limit. When no named frame is found, `at`
  // is left as it was, so callers set their pointer to null first.
  for (CVar* fp = Regs.fp; fp && fp < Regs.frameLimit;) {
    CallFrame* frame = FrameAt(fp);
    if (!frame) break;
    if (IsNamedFrame(frame)) {
      if (at) *at = fp;
      return frame;
    }
    fp = CallerFrameOf(*frame, fp);
  }
  return nullptr;
}

std::u16string ProgramFolder() {
  char16_t path[1024] = {};
  const DWORD n = UniGetModuleFileName(nullptr, path, 1024);
  std::u16string folder(path, n);
  // The separator stays at the end, because callers append the program's name directly. A path
  // without any separator gives an empty folder.
  const size_t cut = folder.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : folder.substr(0, cut + 1);
}

uint32_t MainWindowNumber() {
  CWinApp* app = CurrentWinApp();
  if (!app || !app->mainWindow) return 0;
  // Cut to 31 bits so that the number survives the cast to int32_t when it serves as the pipe
  // number.
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(app->mainWindow->GetSafeHwnd()) & 0x7FFFFFFF);
}

}  // namespace

CDebug& Debugger() {
  static CDebug agent;
  return agent;
}

CDebug::CDebug() {
  // Compiled kinds first, then the source kind of each, seven places on.
  for (FileKind kind : {24, 2, 4, 10, 12, 39, 41, 23, 1, 3, 9, 11, 38, 40})
    extensionPairs_.emplace_back(GetFileKindExtension(kind));
}

CDebug::~CDebug() = default;

std::u16string CDebug::SwapExtension(std::u16string_view name, size_t from, size_t to) const {
  const size_t dot = name.rfind(u'.');
  const size_t slash = name.find_last_of(u"\\/");
  // A dot before the last separator belongs to a folder's name, so the file has no extension and
  // the name comes back unchanged.
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
    return std::u16string(name);
  std::u16string ext(name.substr(dot));
  // Only A to Z are folded, and only in the copy used for comparing: the part before the dot keeps
  // its case, and the new extension is spelled as in the table.
  for (char16_t& c : ext) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
  for (size_t i = 0; i < 7 && i + 7 < extensionPairs_.size(); ++i)
    if (ext == extensionPairs_[i + from]) return std::u16string(name.substr(0, dot)) + extensionPairs_[i + to];
  return std::u16string(name);
}

std::u16string CDebug::SourceNameOfCompiled(std::u16string_view name) const { return SwapExtension(name, 0, 7); }

std::u16string CDebug::CompiledNameOfSource(std::u16string_view name) const { return SwapExtension(name, 7, 0); }

namespace {
// The full name in the Windows form, with one kind of separator, so that
// two spellings of a file report one name.
std::u16string FullReportedName(std::u16string name) {
  for (char16_t& c : name)
    if (c == u'/') c = u'\\';
  std::u16string full;
  // A name that cannot be completed is still reported, with its separators changed; an empty name
  // stays empty.
  if (!name.empty() && MakeFullPath(name, full)) name = std::move(full);
  return name;
}
}  // namespace

std::u16string CDebug::ReportedSourceName(const char16_t* compiled) const {
  return FullReportedName(SourceNameOfCompiled(compiled ? compiled : u""));
}

// ---- the link ----

void CDebug::StartLink(int32_t pipeNumber, bool engineStarted) {
  // Disconnect reads this later: a link to a debugger started from here is dropped, any other is
  // replaced by a new one that waits again.
  engineStarted_ = engineStarted;
  // Must come before the new link is stored, since assigning over link_ would destroy an object
  // whose wait may still be on the call stack.
  RetireLink();
  link_ = std::make_unique<CDbgComm>();
  link_->StartConnect(pipeNumber, mode_ == DebugLinkMode::Runtime);
}

bool CDebug::Connected() { return link_ && link_->Connected(); }

void CDebug::Disconnect() {
  if (!link_) return;
  link_->ClosePipe();
  // BreakHook looks at this flag after its wait and leaves the interpreter loop when it is
  // cleared.
  Interp().debuggerAttached = false;
  DebuggerCollectsOutput = false;
  // What the debugger held goes with it.
  ReleaseSentObjects();
  // Each entry stands for one reference, given back here exactly once before the list is emptied.
  for (ISupports* object : extraHolds_) object->Release();
  extraHolds_.clear();
  watches_.clear();
  TakeDebuggerConnectedNotice();
  if (!engineStarted_) {
    // A program waiting for debuggers waits for the next one.
    StartLink(commandLinePipe_, false);
    return;
  }
  // The process handle is owned here from StartDebuggerProcess on; clearing it keeps a second
  // Disconnect from closing it twice.
  if (debuggerProcess_) {
    CloseHandle(debuggerProcess_);
    debuggerProcess_ = nullptr;
  }
  RetireLink();
}

// A link being left may still be inside its wait (the command that ends it
// is served from there): it goes when the next one is left.
void CDebug::RetireLink() { retiredLink_ = std::move(link_); }

bool CDebug::StartDebuggerProcess() {
  if (link_) {
    // A connected link is also polled, because the other end may have gone since the last
    // exchange.
    if (link_->Connected() && link_->Poll()) return true;
    Disconnect();
    // Disconnect may have put a fresh waiting link in place, and a debugger may have connected to
    // it already.
    if (link_ && link_->Connected() && link_->Poll()) return true;
  }
  if (mode_ == DebugLinkMode::Runtime) return false;
  const uint32_t window = MainWindowNumber();
  const std::u16string_view program = ResourceString(kDebuggerProgramString);
  // The window number goes to the debugger as an argument and to StartLink as the pipe number, so
  // both ends use the same one: window 4660 ends the line with -d 4660. The quotes keep a folder
  // with blanks in one piece.
  std::u16string line = u"\"" + ProgramFolder() + std::u16string(program.empty() ? std::u16string_view(kDebuggerProgramFallback) : program) +
                        u"\" -d " + [&] { const std::string d = std::to_string(window); return std::u16string(d.begin(), d.end()); }();
  STARTUPINFOW startup{};
  startup.cb = 68;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = 5;
  PROCESS_INFORMATION info{};
  debuggerMissing_.clear();
  if (!UniCreateProcess(nullptr, line.data(), nullptr, nullptr, 1, 0x04000100, nullptr, nullptr, &startup, &info)) {
    // DebugStatement raises its file error from this name; it was cleared above, so it tells of
    // the latest launch only.
    debuggerMissing_ = ProgramFolder() + std::u16string(program.empty() ? std::u16string_view(kDebuggerProgramFallback) : program);
    return false;
  }
  StartLink(static_cast<int32_t>(window), true);
  debuggerProcess_ = info.hProcess;
  if (info.hThread) CloseHandle(info.hThread);
  while (!link_->Connected()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    DWORD code = 0;
    // The wait lasts as long as the new process lives. When it ends before connecting, the link
    // and the process handle stay set, and the next call clears them through Disconnect.
    if (!GetExitCodeProcess(debuggerProcess_, &code) || code != 259) return false;
  }
  TakeDebuggerConnectedNotice();
  Interp().debuggerAttached = true;
  DebuggerCollectsOutput = true;
  return true;
}

bool CDebug::StartDebuggerWithFile(std::u16string_view programName) {
  if (mode_ == DebugLinkMode::Runtime) return false;
  if (!StartDebuggerProcess()) return false;
  // Without a name the debugger is only started; with one, the answer is whether the link could
  // pass the start on.
  if (!programName.empty()) {
    return link_->SendProgramStart(FullReportedName(std::u16string(programName)), HandleThunk);
  }
  return true;
}

// ---- stops, errors, the end of a run ----

bool CDebug::ReportStop(bool& sent, unsigned marker) {
  const uint16_t* pc = Regs.pc;
  const unsigned op = *pc;
  // An unknown opcode counts as one word long, so the table is not read outside its range and no
  // line is found.
  const unsigned length = IsOpcode(op) ? OpcodeInfoTable[op].length : 1;
  // The line number is the last word of an instruction: with length 3 it is pc[2]. An instruction
  // of one word has no room for a line and is not reported.
  stopLine_ = length >= 2 ? pc[length - 1] : 0;
  if (stopLine_ == 0 || NeverReportedStop(op)) return false;
  CallFrame* frame = CurrentFrame();
  // Every line of a file reports the same name: it is made once a file.
  const char16_t* compiled = frame ? frame->sourceFile : nullptr;
  // The address alone does not prove the same file, since the memory may later hold another name;
  // so the text is compared too.
  if (compiled != reportedFor_ || !compiled || reportedText_ != compiled) {
    sourceName_ = ReportedSourceName(compiled);
    reportedFor_ = compiled;
    reportedText_ = compiled ? compiled : u"";
  }
  uint8_t record[stop_record::kSize] = {};
  PutInt32(record + stop_record::kLine, static_cast<int32_t>(stopLine_));
  PutText(record + stop_record::kFileName, sourceName_, stop_record::kFileNameChars);
  // The count is in bytes and includes the terminating zero: a trace of 5 characters gives 12, no
  // trace gives 0.
  PutInt32(record + stop_record::kTraceBytes, trace_.empty() ? 0 : static_cast<int32_t>(2 * (trace_.size() + 1)));
  PutInt32(record + stop_record::kCallDepth, static_cast<int32_t>(NamedFrameDepth()));
  PutInt32(record + stop_record::kMarker, static_cast<int32_t>(marker));
  // Up to here `sent` keeps the caller's value, so BreakHook can tell a stop with nothing to
  // report from one whose sending failed.
  if (!link_ || !link_->Connected()) return false;
  // Lets ProgramFinished tell the debugger once that this run has ended.
  ranSinceFinish_ = true;
  sent = link_->SendStop(record, trace_);
  trace_.clear();
  return sent;
}

void CDebug::BreakHook(unsigned marker) {
  bool sent = true;
  const bool reported = ReportStop(sent, marker);
  // A stop that could not be sent is handled as if the debugger had asked to end the link.
  if (!sent)
    HandleCommand(kCommandEndLink, nullptr);
  else if (reported)
    link_->WaitForMessage(kWaitAfterStop, HandleThunk);
  if (Interp().debuggerAttached) return;
  // The debugger went away: the program goes on from here without it.
  throw CEndIntExecException(Resumption::DebuggerTookOver);
}

bool CDebug::ReportError(uint32_t line, std::u16string_view file, int32_t frame, bool messageBox,
                         const std::u16string* message) {
  uint8_t record[error_record::kSize] = {};
  PutText(record + error_record::kFileName, file, error_record::kFileNameChars);
  PutInt32(record + error_record::kLine, static_cast<int32_t>(line));
  PutInt32(record + error_record::kFrame, frame);
  PutInt32(record + error_record::kOwnMessage, message ? 1 : 0);
  PutInt32(record + error_record::kMessageBox, messageBox ? 1 : 0);
  // Without a message of its own the record goes with the text of the interpreter's current error,
  // and kOwnMessage is 0.
  const std::u16string text = message ? *message : ErrorMessageText(Errors().current, Errors().sharedArgument);
  const bool ok = link_ && link_->SendError(record, text, HandleThunk);
  if (!ok) Disconnect();
  return ok;
}

void CDebug::ReportRuntimeError() {
  // Unlike ReportException, this starts a debugger when none is connected; if that fails, the
  // error is not reported here.
  if (!StartDebuggerProcess()) return;
  CVar* fp = nullptr;
  CallFrame* frame = InnermostNamedFrame(&fp);
  ReportError(CurrentLineNumber(), ReportedSourceName(frame ? frame->sourceFile : nullptr),
              FrameIdentifier(fp), false, nullptr);
}

void CDebug::ReportException(const VarType* thrown, std::u16string_view text) {
  // The runtime program does not report exceptions or ON jumps.
  if (mode_ == DebugLinkMode::Runtime || !Connected()) return;
  std::u16string message;
  // A null `thrown` means an ON jump, described by `text`. A thrown value that is no object, or an
  // object without a class name, leaves the message empty and nothing is sent.
  if (thrown) {
    if (thrown->type == kTypeObject) {
      if (IBDispatch* container = GetMemberContainer(thrown->Ptr<ISupports>(0))) {
        const int32_t id = container->GetClassNameId();
        const char16_t* name = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
        if (name) message = std::u16string(ResourceString(kExceptionStoppedString)) + name;
      }
    }
  } else {
    message = std::u16string(ResourceString(kOnErrorStoppedString)) + std::u16string(text);
  }
  if (message.empty()) return;
  CVar* fp = nullptr;
  CallFrame* frame = InnermostNamedFrame(&fp);
  ReportError(CurrentLineNumber(), ReportedSourceName(frame ? frame->sourceFile : nullptr),
              FrameIdentifier(fp), true, &message);
}

void CDebug::ProgramFinished() {
  // Told once per run: a program's last return and its end both come here.
  if (!std::exchange(ranSinceFinish_, false)) return;
  const bool ok = link_ && link_->Connected() && link_->Handshake(HandleThunk);
  // The user comes back from the debugger to the environment.
  if (NamedFrameDepth() == 0) BringMainFrameToFront();
  // Also reached when the debugger left during the run; a link that was not started from here then
  // waits for the next one.
  if (!ok) Disconnect();
}

void BringMainFrameToFront() {
  CWinApp* app = CurrentWinApp();
  const HWND frame = app && app->mainWindow ? app->mainWindow->GetSafeHwnd() : nullptr;
  if (!frame) return;
  SetForegroundWindow(frame);
  ShowWindow(frame, SW_SHOW);
}

void CDebug::AddTraceText(std::u16string_view text) {
  if (mode_ == DebugLinkMode::Runtime || !Connected()) return;
  // What the debugger does not fetch is not kept without end.
  if (trace_.size() < (1u << 20)) trace_ += text;
}

void CDebug::FrameClosing() {
  // Nothing is sent while the link is inside a wait, or when the other end no longer answers.
  if (!link_ || !link_->Connected() || link_->InWait() || !link_->Poll()) return;
  if (mode_ == DebugLinkMode::Runtime) {
    link_->SendSessionEnd();
    return;
  }
  link_->SendEndOfLink();
  link_->ClosePipe();
}

// ---- DEBUG [program] ----

void CDebug::DebugStatement() {
  if (mode_ == DebugLinkMode::Runtime) {
    // The runtime program debugs nothing by itself: the statement's values
    // go and the program goes on.
    VmDrop();
    // The count lies under the value just dropped, and that many values lie under the count: a
    // count of 2 removes four values in all.
    const int32_t count = CountOf(*Regs.sp);
    VmDrop();
    for (int32_t i = 0; i < count; ++i) VmDrop();
    // The statement is finished by hand here, so the program counter must be moved past its
    // instruction.
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    return;
  }
  // A value that is no text counts as no name, which ends in AbortExecution below.
  std::u16string name(Regs.sp->Is(kFlagCharacter) ? ValueToText(*Regs.sp) : std::u16string());
  while (!name.empty() && name.back() == u' ') name.pop_back();
  std::u16string resolved;
  // A pattern or no name would ask through the file dialog, which has no
  // unattended answer but cancel.
  if (!name.empty() && name[0] != u'?' && name[0] != u'*') {
    resolved = ResolveFileName(23, name, 0);
    // A name that cannot be found goes to the debugger as it was written, without its trailing
    // blanks.
    if (resolved.empty()) resolved = name;
  }
  bool started = false;
  if (!resolved.empty()) {
    DoProgramFile();
    started = StartDebuggerWithFile(resolved);
  }
  if (resolved.empty() || !started) {
    Interp().debuggerAttached = false;
    // A debugger program that is not there is said, not passed over.
    if (!debuggerMissing_.empty()) RaiseErrorArg(7, HostPathText(std::exchange(debuggerMissing_, std::u16string())));
    AbortExecution();
  }
  // With a debugger attached the statement does not return normally: the exception unwinds to the
  // interpreter loop.
  if (Interp().debuggerAttached) throw CEndIntExecException(Resumption::UnwoundToLoop);
}

// ---- the commands ----

namespace {

std::u16string PayloadText(const std::vector<uint8_t>* payload) {
  std::u16string text;
  if (!payload) return text;
  // Reads two bytes at a time up to a zero character or the end; an odd last byte is ignored. The
  // bytes 41 00 42 00 00 00 give "AB".
  for (size_t i = 0; i + 1 < payload->size(); i += 2) {
    char16_t c;
    std::memcpy(&c, payload->data() + i, 2);
    if (!c) break;
    text += c;
  }
  return text;
}

int32_t PayloadInt(const std::vector<uint8_t>* payload, int32_t fallback = 0) {
  int32_t value = fallback;
  // A missing or short payload gives the fallback instead of reading past its end.
  if (payload && payload->size() >= 4) std::memcpy(&value, payload->data(), 4);
  return value;
}

}  // namespace

// The result tells the link whether to go on: false means that the link was given up. Codes
// outside the known range are passed over and keep it.
bool CDebug::HandleCommand(int32_t code, const std::vector<uint8_t>* payload) {
  if (code > kLastCommand || code < 0) return true;
  bool ok = true;
  switch (code) {
    case 0:
      if (PayloadInt(payload) != 0) AbortExecution();
      // No failure: false takes the requested end of the link through Disconnect below.
      ok = false;
      break;
    case 1: case 2: case 19:
      break;
    case 3: {
      int32_t frame = 0;
      // The command's second number follows its payload on the pipe and must be read first;
      // without it no scope is opened.
      ok = link_->ReceiveInt(frame) && OpenScope(PayloadInt(payload), frame);
      break;
    }
    case 4: ok = link_->SendIntBlock(1); break;
    case 5: ok = CloseScope(PayloadInt(payload)); break;
    case 6: ok = NextEntry(PayloadInt(payload)); break;
    case 7: ok = DescribeEntry(PayloadInt(payload)); break;
    case 8: ok = RunCommandText(PayloadText(payload)); break;
    case 9: {
      int32_t display = 1;
      ok = link_->ReceiveInt(display) && EvaluateForDisplay(PayloadText(payload), display);
      break;
    }
    case 10: ok = IsAssignableReference(PayloadText(payload)); break;
    case 11: ok = CompileWatch(PayloadText(payload)); break;
    case 12: ok = EvaluateWatch(PayloadInt(payload), false); break;
    case 13: ok = EvaluateWatch(PayloadInt(payload), true); break;
    case 14: ok = ReleaseValue(payload); break;
    case 15: ok = FreeWatch(PayloadInt(payload)); break;
    case 16: ok = ListStopLines(PayloadText(payload)); break;
    case 17: ok = SendCallStack(); break;
    case 18: AbortExecution();
    case 20: ok = QualifyName(PayloadText(payload)); break;
    case 21: ok = KeepObject(payload); break;
    default: break;
  }
  // Any command that fails ends the whole link, so a debugger does not go on with half an answer.
  if (!ok) Disconnect();
  return ok;
}

void RegisterDebugLink(DebugLinkMode mode, int32_t commandLinePipe) {
  CDebug& agent = Debugger();
  // Set before StartLink, which reads the mode; Disconnect later needs the pipe number to wait
  // again on the same pipe.
  agent.SetMode(mode, commandLinePipe);
  RegisterDebuggerLink(&agent);
  SetDebuggerHook(BreakThunk);
  if (mode == DebugLinkMode::Runtime) {
    agent.StartLink(commandLinePipe, false);
    // A debugger that waits already is attached before the first line.
    if (UniWaitNamedPipe(CDbgComm::PipeNameFor(commandLinePipe).c_str(), 0)) {
      // Waits at most 30 times 10 milliseconds, about 0.3 seconds; after that the program starts
      // without a debugger and the link goes on waiting.
      for (int i = 0; i < 30 && !agent.Connected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

}  // namespace vorn::debuglink
