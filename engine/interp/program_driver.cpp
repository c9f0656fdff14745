#include "engine/interp/program_driver.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/preprocessor.h"
#include "engine/compiler/statements.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/loader.h"
#include "engine/interp/run_context.h"
#include "engine/objects/text_stream.h"
#include "engine/services/app.h"
#include "engine/services/memory_blocks.h"
#include "engine/services/output.h"

namespace vorn {

namespace {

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

std::u16string WithoutExtension(const std::u16string& path) {
  std::u16string name = FileNamePart(path);
  size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

bool ModifiedTime(const std::u16string& name, std::filesystem::file_time_type& time) {
  std::string path = ResolveExistingPath(name);
  if (path.empty()) return false;
  std::error_code ec;
  time = std::filesystem::last_write_time(path, ec);
  return !ec;
}

// A compile of one program file in object-file mode, undone when it fails.
void CompileSourceFile(const std::u16string& sourceName, std::u16string& objectName, unsigned mode) {
  CompilerState& c = Compiler();
  CodeGenState& g = CodeGen();
  CurrentRunContext()->flags[0] |= 0x08;
  RunContextScope rc;
  rc->flags[0] &= static_cast<uint8_t>(~0x30);
  rc->flags[1] |= 0x04;
  if (mode & kDriverProcedureFile) rc->flags[0] |= 0x80;
  if (mode & kDriverCompileCommand) rc->flags[1] |= 0x02;
  CurrentCodeObject().currentBlockNumber = -1;

  CPreProcessor preprocessor;
  std::unique_ptr<CTextFileStream> stream;
  bool created = false;
  CompilerState savedCompiler = c;
  try {
    std::u16string preprocessed = preprocessor.PreprocessFile(sourceName);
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

    std::u16string line;
    while (!stream->AtEnd()) {
      stream->ReadLine(line, 4096);
      uint16_t number = static_cast<uint16_t>(stream->LineNumber());
      c.currentLine = number;
      SetCompileLine(line.c_str(), number);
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
        for (;;) {
          try {
            EmitCode(480, {number});
            break;
          } catch (const CEndParsingException& e) {
            if (e.code != 2) throw;
          }
        }
        c.parametersOpen = 0;
      }
      CompileStatement();
    }
    stream->Close();
    if (c.blockDepth > 0) ParseError(72);
    EmitCode(94, {c.currentLine});
    EmitCode(544);
    WriteObjectNameTable(0, 0);
    created = false;
  } catch (...) {
    if (stream) stream->Close();
    if (created) AbandonObjectFile();
    ReleaseCodeBufferMemory();
    g.objectFileMode = 0;
    c = savedCompiler;
    CurrentRunContext()->link->flags[0] &= static_cast<uint8_t>(~0x08);
    throw;
  }
  ReleaseCodeBufferMemory();
  g.objectFileMode = 0;
  c = savedCompiler;
  CurrentRunContext()->link->flags[0] &= static_cast<uint8_t>(~0x08);
}

}  // namespace

ProgramDriverState& ProgramDriver() { return driverState; }

bool ObjectFileIsCurrent(const std::u16string& sourceName, const std::u16string& objectName) {
  std::filesystem::file_time_type objectTime, sourceTime;
  if (!ModifiedTime(objectName, objectTime)) return false;
  if (!GetSetState().switches[kSwitchDevelopment]) return true;
  if (!ModifiedTime(sourceName, sourceTime)) return true;
  // Compared to the second, as the file times of the platform are.
  auto seconds = [](std::filesystem::file_time_type t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  return seconds(objectTime) >= seconds(sourceTime);
}

int CompileProgramFile(unsigned mode, const std::u16string& nameIn) {
  std::u16string name = nameIn;
  while (!name.empty() && name.front() == u' ') name.erase(0, 1);
  while (!name.empty() && name.back() == u' ') name.pop_back();
  if (name.size() > 259) name.resize(259);
  std::u16string ext = Extension(name);
  std::u16string sourceName = name, objectName;
  if (ext.empty()) sourceName = name + u".prg";
  if (ext == u".PRO") {
    objectName = name;
    sourceName = name.substr(0, name.size() - 4) + u".prg";
  } else {
    objectName = sourceName;
    AddDefaultExtension(objectName);
  }
  std::u16string module = Upper(WithoutExtension(sourceName));
  if (module.size() > 66) module.resize(66);
  driverState.moduleName = module;
  bool sourceExists = !ResolveExistingPath(sourceName).empty();
  driverState.sourceFile = sourceExists ? sourceName : objectName;

  if (!(mode & kDriverCompileCommand) && ObjectFileIsCurrent(sourceName, objectName)) {
    if (LoadObjectFile((mode & kDriverDo) ? kLoadWholeProgram : kLoadDirectoryOnly, objectName, true) ==
        kObjectLoaded)
      return kDriverLoaded;
  }
  if (!sourceExists) RaiseErrorArg(7, FileNamePart(sourceName));
  std::u16string compiledName;
  CompileSourceFile(sourceName, compiledName, mode);
  return kDriverCompiled;
}

void FinishLoadedProgram(bool compiled) {
  if (compiled) {
    std::u16string objectName = driverState.sourceFile;
    AddDefaultExtension(objectName);
    LoadObjectFile(kLoadWholeProgram, objectName, true);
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
  Regs.continueLoop = true;
  Regs.stop = true;  // the dispatch loop starts again at the program's first instruction
}

namespace {

// DO: the arguments, their count and the program name on top.
void OpDoProgram() {
  if (Regs.sp - StackBottom <= static_cast<long>(1624 / kStoredCellSize)) RaiseError(221);
  std::u16string name(ValueStringPtr(*Regs.sp));
  VmDrop();
  int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count > 255) RaiseError(175);
  Interp().parameterCountForCall = static_cast<uint16_t>(count);
  int r = CompileProgramFile(kDriverDo, name);
  FinishLoadedProgram(r == kDriverCompiled);
  CallLoadedProgram(true);
  CurrentRunContext()->flags[0] &= static_cast<uint8_t>(~0x01);
}

// The end of a routine body and RETURN without a value.
void OpEndRoutine() {
  Regs.stop = true;
  ReturnFromCall();
}

void OpEndOfProgram() {
  Regs.stop = true;
  ReturnFromCall();
}

void OpStatementMarker() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

void OpMarkOnly() {}

}  // namespace

void RegisterProgramDriverHandlers() {
  RegisterOpcodeHandler(OP_DO, OpDoProgram);
  RegisterOpcodeHandler(OP_END_OF_BODY, OpEndRoutine);
  RegisterOpcodeHandler(313, OpEndRoutine);
  RegisterOpcodeHandler(OP_END_OF_PROGRAM, OpEndOfProgram);
  RegisterOpcodeHandler(OP_STATEMENT_MARKER, OpStatementMarker);
  RegisterOpcodeHandler(OP_COVERAGE_START, OpMarkOnly);
}

int RunProgramFile(const std::u16string& name) {
  // The code DO name: an argument count of 0, the name, the DO, the end.
  CodeGenState& g = CodeGen();
  CodeGenState saved = g;
  g = CodeGenState{};
  int32_t emit = Compiler().emit;
  Compiler().emit = 1;
  NewCodeBuffer(256);
  BeginCodeBlock(252);
  uint16_t literal = InternCodeString(name.data(), static_cast<uint32_t>(name.size()));
  EmitCode(OP_PUSH_SMALL_INT, {0});
  EmitCode(OP_PUSH_LITERAL, {literal});
  EmitCode(OP_DO, {0});
  EmitCode(OP_END_OF_ROUTINE);
  CodeBlockSlot block;
  block.code = g.codeStart;
  block.size = static_cast<uint16_t>(g.codeEnd - g.codeStart);
  block.codeBytes = g.position;
  block.loaded = 1;
  void* owner = g.bufferOwner;
  g = saved;
  Compiler().emit = emit;
  CodeObjectState savedObject = CurrentCodeObject();
  CurrentCodeObject() = CodeObjectState{};
  CurrentCodeObject().table = &block;
  CurrentCodeObject().count = 1;
  CurrentCodeObject().kindWord = kKindOtherCommand;
  CurrentCodeObject().currentBlockNumber = -1;
  try {
    Execute(reinterpret_cast<const uint16_t*>(block.code), &block);
  } catch (...) {
    MemBlockRelease(owner);
    CurrentCodeObject() = savedObject;
    throw;
  }
  MemBlockRelease(owner);
  CurrentCodeObject() = savedObject;
  return 0;
}

}  // namespace vorn
