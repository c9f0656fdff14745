#include "engine/interp/procedure_files.h"

#include <cwctype>
#include <vector>

#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/short_commands.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/app.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr FileKind kProgramKind = 23;
constexpr unsigned kProcedureNameFlags = kResolveSearchPath | kResolveMayBeMissing | kResolveKeepUnfound;

// An open procedure file: its full file name, the loaded program, how many
// times it was opened, and whether it stays open through SET PROCEDURE
// without ADDITIVE and CLOSE ALL.
struct ProcedureEntry {
  std::u16string name;
  ProcedureRecord* program = nullptr;
  int uses = 0;
  bool persistent = false;
  // Its source changed while its routines ran: released (and with
  // `reopenWhenIdle` opened again) once nothing runs them.
  bool releaseWhenIdle = false;
  bool reopenWhenIdle = false;
};

std::vector<ProcedureEntry>& OpenFiles() {
  static std::vector<ProcedureEntry> files;
  return files;
}

ProcedureEntry& Library() {
  static ProcedureEntry library;
  return library;
}

ProcedureEntry& SystemProcedures() {
  static ProcedureEntry system;
  return system;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

bool HasExtension(std::u16string_view name) {
  const size_t cut = name.find_last_of(u"\\/:");
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string_view::npos && (cut == std::u16string_view::npos || dot > cut);
}

// The file's routines no longer resolve; the program goes unless one of its
// routines is still running (its code stays loaded until it returns).
void ReleaseEntry(ProcedureEntry& entry) {
  if (ProcedureRecord* program = entry.program) {
    entry.program = nullptr;
    LockProgram(program, false);
    if (ProgramInUse(program))
      UnchainProcedures(program);
    else
      FreeLoadedProgram(program);
  }
  entry.uses = 0;
}

// Compiles when needed and loads the file, its routines appended to their
// names' chains. The running program's driver and code-object state stay.
ProcedureRecord* LoadProcedureProgram(std::u16string_view name) {
  const ProgramDriverState savedDriver = ProgramDriver();
  const CodeObjectState savedCode = CurrentCodeObject();
  struct Restore {
    const ProgramDriverState& driver;
    const CodeObjectState& code;
    ~Restore() {
      ProgramDriver() = driver;
      CurrentCodeObject() = code;
    }
  } restore{savedDriver, savedCode};
  CurrentCodeObject().program = nullptr;
  const int result = CompileProgramFile(kDriverProcedureFile, std::u16string(name));
  if (result == kDriverNoFile) return nullptr;
  if (result & kDriverCompiled) {
    std::u16string objectName = ProgramDriver().sourceFile;
    MakeCompiledFileName(objectName);
    if (LoadObjectFile(kLoadDirectoryOnly, objectName, true) != kObjectLoaded) ThrowRuntimeError(185, objectName);
  }
  ProcedureRecord* program = CurrentCodeObject().program;
  if (program) {
    LockProgram(program, true);
    ChainProcedures(true);
  }
  return program;
}

std::u16string PopName() {
  const std::u16string text = Regs.sp->type == kTypeFree ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  return text;
}

void EndCommand() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

// 392 flags (1 ADDITIVE, 2 PERSISTENT), line: the file name on top.
void OpSetProcedureTo() {
  const unsigned flags = OperandWord(1);
  const std::u16string name = PopName();
  OpenProcedureFile(name, (flags & 1) != 0, (flags & 2) != 0);
  EndCommand();
}

// 175 SET PROCEDURE TO, CLOSE PROCEDURE; 548 CLOSE PROCEDURE PERSISTENT.
void OpCloseProcedures() {
  CloseProcedureFiles(false);
  EndCommand();
}

void OpCloseProceduresPersistent() {
  CloseProcedureFiles(true);
  EndCommand();
}

// 174 CLOSE PROCEDURE names: the names, their count on top; a name that is
// not open gives 207 with its full file name.
void OpCloseProcedureList() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::u16string> names;
  for (int32_t i = 0; i < count; ++i) names.insert(names.begin(), PopName());
  for (const std::u16string& name : names) {
    const std::u16string full = ProcedureFileName(name);
    if (CloseProcedureFile(full, false) == 0) RaiseErrorArg(207, full);
  }
  EndCommand();
}

// 376 SET LIBRARY TO file; 172 SET LIBRARY TO.
void OpSetLibraryTo() {
  SetLibraryFile(PopName());
  EndCommand();
}

void OpSetLibraryToNone() {
  SetLibraryFile(u"");
  EndCommand();
}

}  // namespace

std::u16string ProcedureFileName(std::u16string_view name) {
  std::u16string text = TrimBlanks(name);
  if (!HasExtension(text)) text += u".prg";
  std::u16string full = ResolveFileName(kProgramKind, text, kProcedureNameFlags);
  return full.empty() ? text : full;
}

void OpenProcedureFile(std::u16string_view nameIn, bool additive, bool persistent) {
  if (persistent) additive = true;
  if (!additive) CloseProcedureFiles(false);
  const std::u16string typed = TrimBlanks(nameIn);
  if (typed.empty()) return;
  const std::u16string full = ProcedureFileName(typed);
  std::vector<ProcedureEntry>& files = OpenFiles();
  for (ProcedureEntry& e : files) {
    if (!SameName(e.name, full)) continue;
    ++e.uses;
    if (persistent) e.persistent = true;
    return;
  }
  ProcedureEntry entry;
  entry.name = full;
  entry.program = LoadProcedureProgram(full);
  if (!entry.program) return;
  entry.uses = 1;
  entry.persistent = persistent;
  files.push_back(std::move(entry));
}

void CloseProcedureFiles(bool all) {
  std::vector<ProcedureEntry>& files = OpenFiles();
  for (size_t i = files.size(); i-- > 0;) {
    if (!all && files[i].persistent) continue;
    ReleaseEntry(files[i]);
    files.erase(files.begin() + static_cast<ptrdiff_t>(i));
  }
}

int CloseProcedureFile(std::u16string_view fullName, bool force, bool* persistent) {
  std::vector<ProcedureEntry>& files = OpenFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    ProcedureEntry& e = files[i];
    if (!SameName(e.name, fullName)) continue;
    const int before = e.uses;
    if (persistent) *persistent = e.persistent;
    if (--e.uses <= 0 || force) {
      ReleaseEntry(e);
      files.erase(files.begin() + static_cast<ptrdiff_t>(i));
    }
    return before;
  }
  return 0;
}

void ReleaseProgramFile(std::u16string_view fileName, bool reload) {
  const std::u16string full = ProcedureFileName(fileName);
  std::vector<ProcedureEntry>& files = OpenFiles();
  ProcedureEntry closed;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!SameName(files[i].name, full)) continue;
    // Frames still run its old code, whose blocks load from the compiled
    // file on demand: it stays until they end.
    if (files[i].program && ProgramInUse(files[i].program)) {
      files[i].releaseWhenIdle = true;
      files[i].reopenWhenIdle = files[i].reopenWhenIdle || reload;
      return;
    }
    closed.name = files[i].name;
    closed.uses = files[i].uses;
    closed.persistent = files[i].persistent;
    ReleaseEntry(files[i]);
    files.erase(files.begin() + static_cast<ptrdiff_t>(i));
    break;
  }
  UnloadProgramFile(full);
  if (!reload || closed.name.empty()) return;
  // Opened again as it was: its routines answer after those of the files
  // still open, as for a file opened now.
  closed.program = LoadProcedureProgram(closed.name);
  if (closed.program) files.push_back(std::move(closed));
}

void ReleaseIdleProcedureFiles() {
  std::vector<std::pair<std::u16string, bool>> idle;
  for (const ProcedureEntry& e : OpenFiles())
    if (e.releaseWhenIdle && !(e.program && ProgramInUse(e.program))) idle.emplace_back(e.name, e.reopenWhenIdle);
  for (const auto& [name, reopen] : idle) ReleaseProgramFile(name, reopen);
}

namespace {
void LoadIntoEntry(ProcedureEntry& entry, std::u16string_view name) {
  ReleaseEntry(entry);
  entry.name.clear();
  const std::u16string typed = TrimBlanks(name);
  if (typed.empty()) return;
  entry.name = ProcedureFileName(typed);
  entry.program = LoadProcedureProgram(entry.name);
  entry.uses = entry.program ? 1 : 0;
}
}  // namespace

void SetLibraryFile(std::u16string_view name) { LoadIntoEntry(Library(), name); }
void SetSystemProcedureFile(std::u16string_view name) { LoadIntoEntry(SystemProcedures(), name); }

std::vector<std::u16string> ProcedureFileNames() {
  std::vector<std::u16string> names;
  for (const ProcedureEntry& e : OpenFiles()) names.push_back(e.name);
  return names;
}

std::u16string LibraryFileName() { return Library().program ? Library().name : std::u16string(); }

void RegisterProcedureFileHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode                          handler
  const Row rows[] = {
      {OP_SET_PROCEDURE_TO,            OpSetProcedureTo},             // SET PROCEDURE TO file, CLASS ... FROM
      {OP_SET_PROCEDURE_TO_NONE,       OpCloseProcedures},            // SET PROCEDURE TO, CLOSE PROCEDURE
      {OP_CLOSE_PROCEDURE_PERSISTENT,  OpCloseProceduresPersistent},  // CLOSE PROCEDURE PERSISTENT
      {OP_CLOSE_PROCEDURE,             OpCloseProcedureList},         // CLOSE PROCEDURE names
      {OP_SET_LIBRARY_TO,              OpSetLibraryTo},               // SET LIBRARY TO file
      {OP_SET_LIBRARY_TO_NONE,         OpSetLibraryToNone},           // SET LIBRARY TO
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
  SetProcedureFileCloser(CloseProcedureFiles);
}

}  // namespace vorn
