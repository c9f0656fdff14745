#include "engine/interp/program_driver.h"

#include <cstdint>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/source_aliases.h"
#include "engine/compiler/class_statements.h"
#include "engine/compiler/output_statements.h"
#include "engine/compiler/compile_manager.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/preprocessor.h"
#include "engine/compiler/statements.h"
#include "engine/interp/calls.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/loader.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/value_access.h"
#include "engine/interp/run_context.h"
#include "engine/objects/application_object.h"
#include "engine/objects/object_cycles.h"
#include "engine/objects/text_stream.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/program_kind.h"
#include "engine/services/source_editor.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/output.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

// The action a program run from the command level is listed with in the
// recent files (the file actions' run).
constexpr int32_t kRecentRunAction = 4;
constexpr DWORD kMaxPathLength = 260;

// The error for a control structure still open at the end of the text: 72
// + the structure's kind names its missing closing keyword. A program file
// reports it as a parse error (with its line), a command line as a run-time
// error.
// The compiler reads a line up to its first NUL character: a line that
// holds one is refused (error 97, as for any character that is no token)
// rather than cut short.
void RefuseNulCharacter(const std::u16string& line, bool parseError) {
  if (line.find(u'\0') == line.npos) return;
  if (parseError) ParseError(97, u"CHR(0)");
  RaiseErrorArg(97, u"CHR(0)");
}

void RaiseErrorForOpenBlock(bool parseError) {
  int openKind = OpenBlockKind();
  if (openKind < 0 && Compiler().blockDepth > 0) openKind = 0;
  if (openKind < 0) return;
  const unsigned n = 72 + (static_cast<unsigned>(openKind) & 0x1F);
  if (parseError)
    ParseError(n);
  else
    RaiseError(n);
}

ProgramDriverState driverState;

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

std::u16string FileNamePart(const std::u16string& path) {
  size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string Extension(const std::u16string& path) {
  std::u16string name = FileNamePart(path);
  size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : Upper(name.substr(dot));
}

// The modification time of a file as local broken-down time, with the
// nanoseconds within its second.
bool ModifiedTime(const std::u16string& name, std::tm& time, long& nanoseconds) {
  std::string path = ResolveExistingPath(name);
  if (path.empty()) return false;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  nanoseconds = st.st_mtim.tv_nsec;
  return localtime_r(&st.st_mtime, &time) != nullptr;
}

bool HasWildcard(const std::u16string& name) {
  return name.find_first_of(u"*?") != std::u16string::npos || (!name.empty() && name.back() == u'\\');
}

// A program that is not in the current folder, as source or compiled, is
// sought along SET PATH (its source first, then its compiled file); when
// found there, the source name becomes its full path beside what was found,
// and the compiled name follows it. Answers whether the names changed.
bool SeekProgramAlongPath(std::u16string& sourceName, std::u16string& objectName, bool compiledName) {
  const std::u16string& path = GetSetState().path;
  if (path.empty() || PathHasRoot(sourceName)) return false;
  if (!ResolveExistingPath(sourceName).empty() || (!compiledName && !ResolveExistingPath(objectName).empty()))
    return false;
  std::u16string found = SearchFileInPathList(sourceName, path);
  if (found.empty() && !compiledName) {
    found = SearchFileInPathList(objectName, path);
    if (!found.empty()) found = found.substr(0, found.size() - FileNamePart(found).size()) + FileNamePart(sourceName);
  }
  if (found.empty()) return false;
  sourceName = std::move(found);
  objectName = sourceName;
  MakeCompiledFileName(objectName);
  return true;
}

// The module name: the file-name part without a .prg or .pro extension, at
// most 66 characters, upper-cased.
std::u16string ModuleNameOf(const std::u16string& path) {
  std::u16string name = FileNamePart(path);
  std::u16string ext = Extension(name);
  if (ext == u".PRG" || ext == u".PRO") name.resize(name.size() - 4);
  if (name.size() > 66) name.resize(66);
  return Upper(name);
}

RoutineEntry routineEntry = nullptr;

// A FUNCTION or PROCEDURE bound to the module name, or null.
ProcedureRecord* RoutineNamed(const std::u16string& module) {
  int id = NameTableFind(std::u16string_view(module));
  if (id < 0) return nullptr;
  NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
  auto* rec = e ? static_cast<ProcedureRecord*>(e->procedure) : nullptr;
  return rec && (rec->defined == 1 || rec->defined == 2) ? rec : nullptr;
}

// A compile of one program file in object-file mode, undone when it fails.
void CompileSourceFile(const std::u16string& sourceName, std::u16string& objectName, unsigned mode,
                       const std::vector<std::u16string>* definitions) {
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  const bool compileCommand = (mode & kDriverCompileCommand) != 0;
  const bool coverage = GetSetState().switches[kSwitchCoverage] != 0;
  CurrentRunContext()->Set(RunFlag::Compiling);
  RunContextScope rc;
  rc->Clear(RunFlag::NestedEval, RunFlag::ConditionOnly);
  rc->Set(RunFlag::CompilerActive);
  if (mode & kDriverProcedureFile) rc->Set(RunFlag::ProcedureFile);
  if (compileCommand) rc->Set(RunFlag::StatusWindow);
  CodeObjectState savedObject = CurrentCodeObject();
  CurrentCodeObject().currentBlockNumber = -1;

  CPreProcessor preprocessor;
  std::unique_ptr<CTextFileStream> stream;
  bool created = false;
  CompilerState savedCompiler = c;
  const long errorsBefore = CompileErrorsWritten();
  auto cleanUp = [&]() {
    EndParserClass();  // a file may end inside a class
    ReleaseCodeBufferMemory();
    g.objectFileMode = 0;
    c = savedCompiler;
    if (compileCommand) CurrentCodeObject() = savedObject;
    CurrentRunContext()->link->Clear(RunFlag::Compiling);
    SetSourceLineReader(nullptr);
  };
  try {
    std::u16string preprocessed = preprocessor.PreprocessFile(sourceName, definitions);
    stream = NewTextFileStream(true);
    FileException error{};
    if (!stream->Open(preprocessed, kModeRead | kShareDenyNone, &error)) RaiseFileException(error, 2);

    c = CompilerState{};
    c.stackCapacity = 500;
    c.parametersOpen = 1;
    c.coverageBlockOpen = 1;
    g.objectFileMode = 1;
    g.blockNumber = 0;
    g.procedureDirectory.clear();
    g.blockTable.clear();
    NewCodeBuffer(4080);
    BeginCodeBlock(kObjectBlockCapacity);
    objectName = sourceName;
    CreateObjectFile(objectName);
    created = true;

    // Code the driver adds between statements: a full block takes back only
    // that code, never the statement before it, and it goes into the next block.
    auto emitOnItsOwn = [&](auto emit) {
      TakeStatementStartCopies();
      for (;;) {
        try {
          emit();
          return;
        } catch (const CEndParsingException& e) {
          if (e.code != ParseRestart::NextBlock) throw;
        }
      }
    };
    std::u16string line;
    // The compiler keeps a pointer to the line it reports errors against: a
    // line a statement (TEXT) reads on its own is kept here, as long as the
    // compile, not in the statement's own buffer.
    std::u16string readLine;
    SetSourceLineReader([&stream, &readLine](std::u16string& text, uint16_t& number) {
      if (stream->AtEnd()) return false;
      stream->ReadLine(readLine, 4096);
      text = readLine;
      number = static_cast<uint16_t>(stream->LineNumber());
      SetCompileLine(readLine.c_str(), number);
      return true;
    });
    while (!stream->AtEnd()) {
      stream->ReadLine(line, 4096);
      uint16_t number = static_cast<uint16_t>(stream->LineNumber());
      c.currentLine = number;
      if (compileCommand) CompileStatusReport(1, number);
      SetCompileLine(line.c_str(), number);
      RefuseNulCharacter(line, true);
      const char16_t* text = line.c_str();
      TokenRecord* out = TokenArray();
      TheLexerState().maxTokens = kTokenArraySize;
      TheLexerState().macroReferences = false;
      LexToken(text, out, kStatementLexFlags);
      TokenRecord* first = TokenArray();
      while (first->code == kTokSemicolon) ++first;
      if (first->code == kTokEol) continue;
      c.cursor = first;
      c.firstToken = TokenArray();
      c.lineMacro = TheLexerState().macroReferences ? 1 : 0;
      if (c.parametersOpen && first->code != 582 && first->code != 583) {
        // A full block must drop only the 480, never the routine header before it.
        emitOnItsOwn([&] { EmitCode(OP_COVERAGE_START, {number}); });
        c.parametersOpen = 0;
      }
      const long errorsAtLine = CompileErrorsWritten();
      CompileStatement();
      if (compileCommand) {
        CompileStatusReport(7);
        // A parse error the status window took without its message.
        if (c.lastParseError && CompileErrorsWritten() == errorsAtLine)
          CompileStatusMessage(line, static_cast<unsigned>(c.lastParseError), u"", number, true);
      }
      if (coverage && c.coverageBlockOpen == 1) {
        emitOnItsOwn([&] { EmitCode(OP_COVERAGE_COUNT_1, {c.coverageCounter, number}); });
        c.coverageBlockOpen = 0;
      }
    }
    stream->Close();
    // Statements skipped at the end of the file leave the emission off: the
    // implicit RETURN and the end mark belong to the file all the same.
    c.emit = 1;
    RaiseErrorForOpenBlock(true);
    if (c.coverageCounter > 2729) ParseError(106);
    if (coverage && c.coverageBlockOpen == 0) {
      emitOnItsOwn([&] { EmitCode(OP_COVERAGE_COUNT_2, {c.coverageCounter, c.currentLine}); });
      ++c.coverageCounter;
    }
    // A file whose errors went to the status window is not kept.
    if (CompileErrorsWritten() != errorsBefore) throw CEndIntExecException(Resumption::ReportedParseError);
    emitOnItsOwn([&] {
      EmitCode(OP_END_OF_BODY, {c.currentLine});
      EmitCode(OP_END_OF_PROGRAM);
    });
    WriteObjectNameTable(0, 0);
    created = false;
    if (compileCommand) CompileStatusReport(8);
  } catch (...) {
    if (stream) stream->Close();
    if (created) AbandonObjectFile();
    cleanUp();
    throw;
  }
  cleanUp();
}

}  // namespace

ProgramDriverState& ProgramDriver() { return driverState; }

void SetRoutineEntry(RoutineEntry entry) { routineEntry = entry; }

bool ObjectFileIsCurrent(const std::u16string& sourceName, const std::u16string& objectName) {
  std::tm objectTime{}, sourceTime{};
  long objectNanoseconds = 0, sourceNanoseconds = 0;
  if (!ModifiedTime(objectName, objectTime, objectNanoseconds)) return false;
  if (!GetSetState().switches[kSwitchDevelopment]) return true;
  if (!ModifiedTime(sourceName, sourceTime, sourceNanoseconds)) return true;
  if (CompareTmTimes(objectTime, sourceTime) != 1) return false;
  // Equal to the second, the file system still tells which came last: a
  // source saved in the second of its compile must not run the old code.
  // Times are kept to the kernel's clock tick, so a source saved in the tick
  // of its compile carries the same time: equal times compile again.
  return CompareTmTimes(sourceTime, objectTime) != 1 || objectNanoseconds > sourceNanoseconds;
}

namespace {

// The runtime program compiles nothing: a program is its compiled file, by
// its file-name part (a folder given is not looked in), from the
// application's archive, else from the application's folder or its object
// path; with allowDEOExeOverride set a disk file comes before the archive's.
int LoadRuntimeProgram(unsigned mode, const std::u16string& given) {
  std::u16string name = given.substr(given.find_last_of(u"\\/:") == std::u16string::npos
                                         ? 0
                                         : given.find_last_of(u"\\/:") + 1);
  const std::u16string extension = Extension(name);
  if (extension.empty() || extension == u".PRG" || extension == u".PRO")
    name = name.substr(0, name.size() - extension.size()) + u".pro";
  else
    // What runs is always a compiled file: a form file's ".wfo" for its ".wfm".
    MakeCompiledFileName(name);
  if (name == u".pro") RaiseErrorArg(7, given);
  driverState.moduleName = ModuleNameOf(name);
  const bool mayReuse = (mode & kDriverDo) && !GetSetState().switches[kSwitchDevelopment];
  if (mayReuse && ReuseLoadedProgram(name)) {
    driverState.sourceFile = name;
    return kDriverLoaded;
  }
  std::u16string file;
  const bool archived = ArchiveHolds(name);
  if (!archived || CurrentAllowDeoExeOverride()) file = LocateApplicationFile(name);
  if (file.empty() && archived) file = name;
  if (file.empty()) RaiseErrorArg(7, name);
  driverState.sourceFile = file;
  const int loadMode = (mode & (kDriverDo | kDriverNamedRoutine)) ? kLoadWholeProgram : kLoadDirectoryOnly;
  if (LoadObjectFile(loadMode, file, true) != kObjectLoaded) AbortExecution();
  return kDriverLoaded;
}

}  // namespace

int CompileProgramFile(unsigned mode, const std::u16string& nameIn, const std::vector<std::u16string>* definitions) {
  std::u16string sourceName;
  if (mode & (kDriverCompileCommand | kDriverRecompileCurrent)) {
    // The caller named the file: no search, compile it.
    sourceName = nameIn.empty() ? driverState.sourceFile : nameIn;
  } else {
    std::u16string name = (mode & kDriverCurrentFile) ? driverState.sourceFile : nameIn;
    while (!name.empty() && name.front() == u' ') name.erase(0, 1);
    if (name.size() > 259) name.resize(259);
    while (!name.empty() && name.back() == u' ') name.pop_back();
    std::u16string expanded;
    if (ResolveSourceAlias(name, expanded)) name = expanded;

    // A routine of that name already in memory is entered directly.
    if ((mode & kDriverDo) && routineEntry && !HasWildcard(name)) {
      if (ProcedureRecord* routine = RoutineNamed(ModuleNameOf(name))) {
        routineEntry(routine);
        return kDriverEntered;
      }
    }

    // A wildcard asks for the file with the file dialog, which a terminal
    // cannot show: nothing is chosen.
    if (HasWildcard(name)) return kDriverNoFile;
    if (RunningAsRuntime()) return LoadRuntimeProgram(mode, name);
    sourceName = name;
    if (Extension(sourceName).empty()) sourceName += u".prg";
    std::u16string objectName = sourceName;
    // A name with a compiled extension (".pro") is the compiled file itself.
    const bool compiledName = MakeCompiledFileName(objectName) == 1;
    // Without SET DEVELOPMENT a program once loaded runs again as loaded;
    // only a program not loaded under its own name is sought along SET PATH.
    const bool mayReuse = (mode & kDriverDo) && !GetSetState().switches[kSwitchDevelopment];
    bool reuse = mayReuse && ReuseLoadedProgram(objectName);
    if (!reuse && SeekProgramAlongPath(sourceName, objectName, compiledName))
      reuse = mayReuse && ReuseLoadedProgram(objectName);
    driverState.moduleName = ModuleNameOf(sourceName);
    if (reuse) {
      driverState.sourceFile = sourceName;
      return kDriverLoaded;
    }
    // A compiled file in a built application's archive is there as if on disk.
    bool sourceExists = (compiledName && ArchiveHolds(sourceName)) || !ResolveExistingPath(sourceName).empty();
    driverState.sourceFile = sourceExists ? sourceName : objectName;

    if (compiledName ? sourceExists : ArchiveHolds(objectName) || ObjectFileIsCurrent(sourceName, objectName)) {
      int loadMode = (mode & (kDriverDo | kDriverNamedRoutine)) ? kLoadWholeProgram : kLoadDirectoryOnly;
      if (LoadObjectFile(loadMode, objectName, true) == kObjectLoaded) return kDriverLoaded;
      // A damaged .pro is no source: compiling it would ask to replace the
      // file by what its bytes compile to. The loader has shown why it
      // failed; the command ends there.
      if (compiledName && Upper(Extension(objectName)) == u".PRO") AbortExecution();
    }
    if (!sourceExists) {
      // A call of a name that is no built-in function and no routine looked
      // for a program file last: the message names the call as well.
      if (mode & kDriverNamedRoutine)
        RaiseErrorArg(7, FileNamePart(sourceName) + u" (no function or program " + Upper(nameIn) + u"() found)");
      RaiseErrorArg(7, FileNamePart(sourceName));
    }
  }
  driverState.moduleName = ModuleNameOf(sourceName);
  driverState.sourceFile = sourceName;
  std::u16string compiledName;
  CompileSourceFile(sourceName, compiledName, mode, definitions);
  return kDriverCompiled;
}

void FinishLoadedProgram(bool compiled) {
  if (compiled) {
    std::u16string objectName = driverState.sourceFile;
    MakeCompiledFileName(objectName);
    // A compiled file that does not load must not run what was current before.
    if (LoadObjectFile(kLoadWholeProgram, objectName, true) != kObjectLoaded) {
      ThrowRuntimeError(185, objectName);
    }
  }
}

void CallLoadedProgram(bool chain) {
  InterpreterState& in = Interp();
  CodeObjectState& co = CurrentCodeObject();
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  in.routineName = driverState.moduleName;
  in.sourceFile = co.program ? co.program->sourceFile : nullptr;
  PushCallFrame(in.parameterCountForCall, kFrameOwnLevel | kFrameUnpinCaller, nullptr);
  Regs.codeBlockTable = co.table;
  Regs.codeBlockCount = co.count;
  Regs.procedureCount = co.kindWord;
  Regs.program = co.program;
  CodeBlockSlot* first = co.table;
  Regs.codeBlock = first;
  Regs.pc = reinterpret_cast<const uint16_t*>(first->code);
  in.restartPoint = Regs.pc;
  Regs.sp = Regs.fp;
  in.endOfCode = first->code + first->size;
  in.literalList = co.program ? co.program->literalList : nullptr;
  if (chain) ChainProcedures(false);
  NotifyProgramStarting(driverState.moduleName);
  StartProgramMainRoutine();
  Regs.continueLoop = true;
  Regs.stop = true;  // the dispatch loop starts again at the program's first instruction
}

// DO: the arguments, their count and the program name on top.
void DoProgramFile() {
  if (Regs.sp - StackBottom <= static_cast<long>(1624 / kStoredCellSize)) RaiseError(221);
  RequireFrameCells(2);
  std::u16string name(ValueStringPtr(*Regs.sp));
  VmDrop();
  int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count > 255) RaiseError(175);
  RequireFrameCells(count);
  Interp().parameterCountForCall = static_cast<uint16_t>(count);
  int r;
  const CVar* frame = Regs.fp;
  try {
    r = CompileProgramFile(kDriverDo, name);
  } catch (const CEndIntExecException& e) {
    // The user declined to replace the file that the compile would write
    // over: nothing runs, as when no file was chosen. An error that entered
    // the ON ERROR handler's frame unwinds the same way; the handler runs.
    if (e.code != Resumption::UnwoundToLoop || Regs.fp != frame) throw;
    r = kDriverNoFile;
  }
  if (r == kDriverNoFile) {
    // Nothing chosen: the arguments go and the program goes on after the DO.
    for (int32_t i = 0; i < count; ++i) VmDrop();
    Regs.pc += OpcodeInfoTable[*Regs.pc].length;
    return;
  }
  if (r == kDriverEntered) return;  // the routine's frame is already entered
  FinishLoadedProgram(r == kDriverCompiled);
  // A program started at the command level is one the user ran: it goes
  // to the recent files with the run action, as this machine names it.
  if (IsAtCommandLevel() && !driverState.sourceFile.empty()) {
    char16_t full[kMaxPathLength] = {};
    const DWORD length = GetFullPathNameW(driverState.sourceFile.c_str(), kMaxPathLength, full, nullptr);
    if (length > 0 && length < kMaxPathLength) {
      RecentListManager().AddFile(HostPathText(full), 0, kRecentRunAction);
      SaveRecentLists();
    }
  }
  CallLoadedProgram(r != kDriverReusedAgain);
  CurrentRunContext()->Clear(RunFlag::CommandLevel);
}

namespace {

void OpDoProgram() { DoProgramFile(); }

void OpEndOfProgram() {
  Regs.stop = true;
  ReturnFromCall();
}

void OpStatementMarker() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  // As at every statement start: the check only when input waits.
  InterruptPoint();
}

void OpMarkOnly() {}

// 164 CLEAR PROGRAM: the programs that nothing runs or holds are unloaded.
void OpClearProgram() {
  UnloadUnusedPrograms();
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

// 157 CANCEL: the running program ends, back at the prompt.
void OpCancel() {
  if (CurrentRunContext()->Has(RunFlag::Suspended)) throw CEndSuspendException(3);
  ContextObjectCell().Clear();
  throw CEndPromptException(kPromptCancelled);
}

// 335 SUSPEND: the program waits in the environment's suspend loop (the
// user works at the command window) until RESUME ends that loop; then it goes
// on after the SUSPEND. Under the debugger: 199. Without an environment (the
// terminal) the statement is not available.
void OpSuspend() {
  SuspendLoop loop = GetSuspendLoop();
  if (loop == nullptr) UnboundOpcodeHandler();
  Regs.pc += OpcodeInfoTable[*Regs.pc].length;
  Interp().restartPoint = Regs.pc;
  if (Interp().debuggerAttached) RaiseError(199);
  loop();
  App().InterruptCheck();
}

// 308 RESUME: ends the innermost suspended level (its loop catches the
// exception); nothing suspended, or under the debugger: 118.
void OpResume() {
  if (CurrentRunContext()->Has(RunFlag::Suspended) && !Interp().debuggerAttached) throw CEndSuspendException(1);
  RaiseError(118);
}

// 519 INTDEBUG n: 1 asks for a break into a system debugger; none is
// attached here, so every value goes by and the program goes on.
void OpIntDebug() { VmDrop(); }

}  // namespace

void RegisterProgramDriverHandlers() {
  RegisterOpcodeHandler(OP_DO, OpDoProgram);
  RegisterOpcodeHandler(OP_END_OF_PROGRAM, OpEndOfProgram);
  RegisterOpcodeHandler(OP_STATEMENT_MARKER, OpStatementMarker);
  RegisterOpcodeHandler(OP_COVERAGE_START, OpMarkOnly);
  RegisterOpcodeHandler(OP_CANCEL, OpCancel);
  // The runtime program opens no nested command loop: its SUSPEND goes on
  // (the loop handlers register that).
  if (!RunningAsRuntime()) RegisterOpcodeHandler(OP_SUSPEND, OpSuspend);
  RegisterOpcodeHandler(OP_RESUME, OpResume);
  RegisterOpcodeHandler(OP_INTDEBUG, OpIntDebug);
  RegisterOpcodeHandler(OP_CLEAR_PROGRAM, OpClearProgram);
}

int RunProgramFile(const std::u16string& name, const std::vector<std::u16string>& arguments) {
  // The name and each argument as a string cell, released however the run ends.
  struct StringCells {
    std::vector<CVar> cells;
    ~StringCells() {
      for (CVar& cell : cells) cell.Clear();
    }
  } values;
  values.cells.resize(arguments.size() + 1);
  for (size_t i = 0; i < values.cells.size(); ++i) {
    values.cells[i].Init();
    values.cells[i].SetString(std::u16string_view(i == 0 ? name : arguments[i - 1]));
  }
  std::vector<const VarType*> pointers;
  for (size_t i = 1; i < values.cells.size(); ++i) pointers.push_back(&values.cells[i]);
  DoProgramWithArguments(values.cells[0], pointers);
  return 0;
}

namespace {

// The code block over what the code generator emitted; its buffer's owner
// goes with it.
CodeBlockSlot EmittedBlock(void*& owner) {
  const CodeGenState& g = CodeGen();
  CodeBlockSlot block;
  block.code = g.codeStart;
  block.size = static_cast<uint16_t>(g.codeEnd - g.codeStart);
  block.codeBytes = g.position;
  block.loaded = 1;
  owner = g.bufferOwner;
  return block;
}

// Runs one block of command code as the current code object, then frees the
// block's buffer and gives the interrupted code object back.
// The end of a top-level run also frees the objects that only hold each
// other, whatever way the run ended.
void RunCommandBlock(CodeBlockSlot& block, void* owner) {
  ScopeExit collect([] {
    if (--driverState.runDepth == 0) ReleaseUnreachableObjects();
  });
  // A top-level run has no caller code: whatever the code registers still
  // name (an earlier run that was cancelled or ended in an error can leave
  // them at a block that lived on a stack since gone) is not read as one.
  if (++driverState.runDepth == 1) Regs.codeBlock = nullptr;
  SaveAndRestore<CodeObjectState> object(CurrentCodeObject(), CodeObjectState{});
  ScopeExit release([owner] { MemBlockRelease(owner); });
  // The block lives on this function's stack and its code is freed on the way
  // out: registers still pointing into them are given back what they held
  // before, so the next run never reads a block that is gone.
  ScopeExit forget([&block, codeBlock = Regs.codeBlock, pc = Regs.pc] {
    const auto at = reinterpret_cast<uintptr_t>(Regs.pc), start = reinterpret_cast<uintptr_t>(block.code);
    if (Regs.codeBlock == &block) Regs.codeBlock = codeBlock;
    if (block.code && at >= start && at < start + block.size) Regs.pc = pc;
  });
  CurrentCodeObject().table = &block;
  CurrentCodeObject().count = 1;
  // A block run from native code inside a running program has an execution
  // loop of its own: a CATCH, RETURN TO or ignored error that reaches past it
  // must leave that loop rather than go on running the outer code inside it.
  CurrentCodeObject().kindWord = kKindOtherCommand | (driverState.runDepth > 1 ? kKindIgnoreContinues : 0);
  CurrentCodeObject().currentBlockNumber = -1;
  Execute(reinterpret_cast<const uint16_t*>(block.code), &block);
}

}  // namespace

namespace {

void RunLine(std::u16string_view text, bool keepError) {
  std::u16string line(text);
  for (char16_t& ch : line)
    if (ch == u'\t' || ch == u'\n' || ch == u'\r') ch = u' ';
  RunContextScope rc;
  rc->Set(RunFlag::CommandLevel);
  if (keepError) rc->Set(RunFlag::LeaveOnError);
  void* owner = nullptr;
  CodeBlockSlot block;
  {
    SaveAndRestore<CodeGenState> code(CodeGen(), CodeGenState{});
    SaveAndRestore<CompilerState> compiler(Compiler(), CompilerState{});
    NewCodeBuffer(4080);
    BeginCodeBlock(4076);
    try {
      if (line.size() > kMaxCommandLine) RaiseError(55);
      RefuseNulCharacter(line, false);
      CompileLine(line.c_str(), 0);
      // A block statement left open at the end of the line has nothing to
      // close it: it is refused, as at the end of a program file.
      RaiseErrorForOpenBlock(false);
      EmitCode(OP_END_OF_ROUTINE);
    } catch (...) {
      ReleaseCodeBufferMemory();
      throw;
    }
    block = EmittedBlock(owner);
  }
  RunCommandBlock(block, owner);
  // A procedure file edited while its routines ran gets its new code now.
  ReleaseIdleProcedureFiles();
}

}  // namespace

void RunCommandLine(std::u16string_view text) { RunLine(text, false); }

unsigned RunCommandLineKeepingError(std::u16string_view text) {
  try {
    RunLine(text, true);
  } catch (const CEndIntExecException& e) {
    if (e.code != Resumption::LeaveQuietly) throw;
    return Errors().current ? Errors().current : 1;
  } catch (const RuntimeError& e) {
    return e.number;
  }
  return 0;
}

void DoProgramWithArguments(const VarType& name, const std::vector<const VarType*>& arguments) {
  // The code: a copy of each argument, their count, the name, the DO, the end.
  void* owner = nullptr;
  CodeBlockSlot block;
  {
    SaveAndRestore<CodeGenState> code(CodeGen(), CodeGenState{});
    SaveAndRestore<int32_t> emit(Compiler().emit, 1);
    NewCodeBuffer(static_cast<uint32_t>(64 + 8 * arguments.size()));
    BeginCodeBlock(static_cast<uint32_t>(60 + 8 * arguments.size()));
    auto pushCopy = [](const VarType* cell) {
      uint32_t index = AddAddressedCell(cell);
      EmitCode(OP_PUSH_LITERAL_AT, {static_cast<int>(index & 0xFFFF), static_cast<int>(index >> 16)});
    };
    for (const VarType* argument : arguments) pushCopy(argument);
    EmitCode(OP_PUSH_SMALL_INT, {static_cast<int>(arguments.size())});
    pushCopy(&name);
    EmitCode(OP_DO, {0});
    EmitCode(OP_END_OF_ROUTINE);
    block = EmittedBlock(owner);
  }
  driverState.sourceFile.clear();
  RunCommandBlock(block, owner);
}

}  // namespace vorn
