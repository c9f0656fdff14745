#include "engine/compiler/compile_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/builtins/set_state.h"
#include "engine/builtins/source_aliases.h"
#include "engine/compiler/object_file.h"
#include "engine/compiler/preprocessor.h"
#include "engine/interp/execute.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/text_stream.h"
#include "engine/services/program_kind.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

CCompFileInfo* bookkeeping = nullptr;
std::vector<CCompFileItem> lastItems;  // of the list that ended last
CompileCounters counters;
bool progressShown = false;
long errorsWritten = 0;
CompileErrorRecord lastError;
OpenBlockKindQuery openBlockQuery = nullptr;

std::u16string Upper(std::u16string_view s) {
  std::u16string u(s);
  for (char16_t& c : u)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return u;
}

std::u16string Lower(std::u16string_view s) {
  std::u16string u(s);
  for (char16_t& c : u)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return u;
}

size_t NamePartStart(std::u16string_view path) {
  size_t slash = path.find_last_of(u"/\\");
  if (slash != path.npos) return slash + 1;
  return path.size() >= 2 && path[1] == u':' ? 2 : 0;
}

std::u16string NamePart(std::u16string_view path) { return std::u16string(path.substr(NamePartStart(path))); }
std::u16string FolderPart(std::u16string_view path) { return std::u16string(path.substr(0, NamePartStart(path))); }

// The extension (from the last "."), upper-cased; empty when none.
std::u16string ExtensionOf(std::u16string_view path) {
  std::u16string_view name = path.substr(NamePartStart(path));
  size_t dot = name.rfind(u'.');
  return dot == name.npos ? std::u16string() : Upper(name.substr(dot));
}

bool IsOutputDeviceName(std::u16string_view name) {
  static const char16_t* const kDevices[] = {u"PRN", u"LPT1", u"LPT2", u"LPT3", u"COM1", u"COM2", u"CON", u"NUL", u"AUX"};
  std::u16string u = Upper(name);
  while (!u.empty() && u.back() == u':') u.pop_back();
  for (const char16_t* d : kDevices)
    if (u == d) return true;
  return false;
}

bool FileExistsAnyCase(std::u16string_view name) { return !ResolveExistingPath(name).empty(); }

// "*" any run of characters, "?" one character, regardless of case.
bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
  size_t n = 0, p = 0, star = std::u16string_view::npos, mark = 0;
  auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || up(pattern[p]) == up(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      mark = n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// The files matching a skeleton, in name order, each as folder + found name.
std::vector<std::u16string> FindMatchingFiles(const std::u16string& skeleton) {
  std::vector<std::u16string> found;
  std::u16string folder = FolderPart(skeleton), pattern = NamePart(skeleton);
  std::string osFolder = folder.empty() ? std::string(".") : ResolveExistingPath(folder);
  if (osFolder.empty() || pattern.empty()) return found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(osFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::u16string name = FromUtf8(it->path().filename().string());
    if (MatchesPattern(name, pattern)) found.push_back(folder + name);
  }
  std::sort(found.begin(), found.end(), [](const std::u16string& a, const std::u16string& b) { return Upper(a) < Upper(b); });
  return found;
}

// True when the file starts with the compiled-program magic and version.
bool IsCompiledProgram(const std::u16string& name) {
  ObjectFileStream file;
  FileException error;
  if (!file.OpenForRead(name, &error)) return false;
  uint8_t b[4] = {};
  size_t n = file.ReadAt(0, b, 4);
  file.Close();
  return n == 4 && (b[0] | b[1] << 8) == kObjectFileMagic && (b[2] | b[3] << 8) == kObjectFileVersion;
}

std::u16string Number(long n) { return FromUtf8(std::to_string(n)); }

std::u16string LogSummaryText(int warnings, int errors) {
  if (warnings == 1 && errors == 1) return std::u16string(ResourceString(20613));
  if (warnings == 1) return FormatMessageText(ResourceString(20610), {Number(errors)});
  if (errors == 1) return FormatMessageText(ResourceString(20611), {Number(warnings)});
  return FormatMessageText(ResourceString(20612), {Number(warnings), Number(errors)});
}

// The log is text for people on this machine: its lines end with LF.
void WriteLogLine(CCompFileInfo& info, std::u16string_view text) {
  info.log->WriteString(text);
  info.log->WriteString(u"\n");
}

void WriteLogSummary(CCompFileInfo& info) {
  if (!info.log) return;
  WriteLogLine(info, LogSummaryText(info.warnings, info.errors));
  WriteLogLine(info, u"");
}

// Preprocessor errors during a list go to the status window, and the
// preprocessor goes on with the next line.
void PreprocessorErrorToStatus(unsigned n, std::u16string_view argument, long line) {
  CompileStatusMessage(u"", n, argument, line, true);
  throw CEndIntExecException(Resumption::ReportedParseError);
}

// The value stack arguments of CompileFileList.
struct ListArguments {
  std::vector<std::u16string> definitions;  // "NAME value"
  std::u16string logName;
  std::vector<std::u16string> skeletons;
};

std::u16string PopText() {
  RequireFrameCells(1);
  const char16_t* chars = Regs.sp->type == kTypeFree ? nullptr : ValueStringPtr(*Regs.sp);
  std::u16string text(chars ? chars : u"");
  VmDrop();
  return text;
}

ListArguments PopListArguments(unsigned flags) {
  ListArguments a;
  RequireFrameCells(1);
  int32_t definitions = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::u16string> pairs;
  for (int32_t i = 0; i < 2 * definitions; ++i) pairs.push_back(PopText());
  // Popped value first, then name: pairs were pushed name, value.
  for (int32_t i = definitions - 1; i >= 0; --i) {
    std::u16string value = pairs[2 * i], name = pairs[2 * i + 1];
    a.definitions.push_back(value.empty() ? name : name + u" " + value);
  }
  if (flags & kCompileLog) a.logName = PopText();
  RequireFrameCells(1);
  int32_t skeletons = CountOf(*Regs.sp);
  VmDrop();
  for (int32_t i = 0; i < skeletons; ++i) a.skeletons.push_back(PopText());
  std::reverse(a.skeletons.begin(), a.skeletons.end());
  return a;
}

std::u16string SkeletonName(std::u16string name) {
  while (!name.empty() && name.front() == u' ') name.erase(0, 1);
  while (!name.empty() && name.back() == u' ') name.pop_back();
  std::u16string expanded;
  if (ResolveSourceAlias(name, expanded)) name = expanded;
  if (!name.empty() && ExtensionOf(name).empty() && name.back() != u'\\' && name.back() != u'/') name += u".prg";
  return name;
}

// Outcome of one listed file.
enum class FileOutcome { Compiled, Failed, Interrupted };

FileOutcome CompileListedFile(CCompFileInfo& info, const std::u16string& file, const ListArguments& args) {
  size_t index = info.AddFile(file, kCompileItemDone);
  if (IsCompiledProgram(file)) {
    info.items.erase(info.items.begin() + static_cast<long>(index));
    CompileStatusReport(5);
    return FileOutcome::Failed;
  }
  for (;;) {
    CompileCounters& s = counters;
    s.fileLines = s.fileStatements = s.fileWarnings = s.fileErrors = 0;
    CompileStatusReport(6);
    info.compilingFile = file;
    s.fileName = Lower(NamePart(file));
    info.errors = info.warnings = 0;
    if (info.log) WriteLogLine(info, file);
    try {
      ProgramDriver().sourceFile = file;
      CompileProgramFile(kDriverCompileCommand, file, &args.definitions);
      WriteLogSummary(info);
      CompileStatusReport(8);
      CompileStatusReport(4);
      return FileOutcome::Compiled;
    } catch (const CEndIntExecException& e) {
      if (e.code == Resumption::IgnoreError) {
        info.items[std::min(index, info.items.size() - 1)].flags |= kCompileItemInterrupted;
        return FileOutcome::Interrupted;
      }
      // The error dialog's compile fix has no source editor to fix the file
      // in, so the file counts as failed like a reported error.
      if (e.code == Resumption::ReportedParseError || e.code == Resumption::FixCompileError) {
        CompileStatusReport(10);
        CompileStatusReport(8);
        CompileStatusReport(4);
        WriteLogSummary(info);
        return FileOutcome::Failed;
      }
      CurrentRunContext()->Clear(RunFlag::Compiling);
      throw;
    }
  }
}

// The next dependency to compile after the skeletons, or empty.
std::u16string NextDependency(CCompFileInfo& info, const std::u16string& searchFolder) {
  while (info.nextDependency < info.items.size()) {
    size_t i = info.nextDependency++;
    CCompFileItem& item = info.items[i];
    if (item.flags & kCompileItemDone) continue;
    std::u16string name = item.name;
    if (NamePartStart(name) == 0) name = searchFolder + name;
    if (ExtensionOf(name).empty()) name += u".prg";
    const std::string onDisk = ResolveExistingPath(name);
    if (onDisk.empty()) {
      item.flags |= kCompileItemNotFound;
      continue;
    }
    std::u16string upper = Upper(name);
    // The list keeps names upper-cased; the file compiles (and names its
    // compiled file) in the case its name has on disk.
    name = FolderPart(name) + NamePart(FromUtf8(onDisk));
    bool earlier = false;
    for (size_t k = 0; k < i; ++k)
      if (info.items[k].name == upper) earlier = true;
    if (earlier) {
      info.items.erase(info.items.begin() + static_cast<long>(i));
      --info.nextDependency;
      continue;
    }
    item.name = upper;
    return name;
  }
  return {};
}

void OpCompile() {
  const CVar* frame = Regs.fp;
  try {
    CompileFileList(OperandWord(1), false);
  } catch (const CEndIntExecException& e) {
    // The user declined to replace a file: the command ends there and the
    // code goes on after it (its arguments are already taken). An error
    // that entered the ON ERROR handler's frame unwinds the same way.
    if (e.code != Resumption::UnwoundToLoop || Regs.fp != frame) throw;
    return;
  }
  App().InterruptCheck();
}

}  // namespace

// ---- bookkeeping ----

CCompFileInfo::CCompFileInfo() = default;
CCompFileInfo::~CCompFileInfo() {
  if (log) log->Close();
}

CCompFileInfo* CompileBookkeeping() { return bookkeeping; }

void CCompFileInfo::SetCurrentFile(std::u16string_view path) {
  currentPath = Upper(path.substr(0, std::min<size_t>(path.size(), 259)));
}

bool CCompFileInfo::IsActive() const { return log != nullptr; }

size_t CCompFileInfo::AddFile(std::u16string_view name, unsigned flags) {
  std::u16string upper = Upper(name);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == upper) {
      items[i].flags |= flags;
      return i;
    }
  items.push_back({upper, flags});
  return items.size() - 1;
}

void CCompFileInfo::AddCurrentFile(unsigned flags) { AddFile(currentPath, flags); }

void CCompFileInfo::AddDependency(std::u16string_view sourceExt, std::u16string_view compiledExt) {
  if (!autoFollow) return;
  std::u16string path = currentPath;
  if (path.empty() || IsOutputDeviceName(path) || path.find_first_of(u"?*") != path.npos) return;
  std::u16string ext = ExtensionOf(path);
  if (ext.empty()) {
    path += Upper(sourceExt);
    ext = Upper(sourceExt);
  }
  if (ext != Upper(sourceExt) && ext != Upper(compiledExt)) return;
  if (NamePartStart(path) == 0) path = Upper(FolderPart(compilingFile)) + path;
  if (FileExistsAnyCase(path))
    AddFile(path, ext == Upper(compiledExt) ? kCompileItemDone : 0);
  else
    AddFile(path, kCompileItemNotFound);
}

void CCompFileInfo::AddDependencyWithExt(std::u16string_view extension) {
  if (!autoFollow) return;
  std::u16string path = currentPath;
  if (path.empty() || IsOutputDeviceName(path) || path.find_first_of(u"?*") != path.npos) return;
  if (ExtensionOf(path).empty()) path += Upper(extension);
  if (NamePartStart(path) == 0) path = Upper(FolderPart(compilingFile)) + path;
  AddFile(path, FileExistsAnyCase(path) ? kCompileItemDone | kCompileItemRecorded : kCompileItemNotFound);
}

namespace {
// The bookkeeping when the list follows dependencies and the last file
// operand named a file; that operand is forgotten.
CCompFileInfo* FollowedReference() {
  CCompFileInfo* info = bookkeeping;
  return info && info->autoFollow && !info->currentPath.empty() ? info : nullptr;
}
}  // namespace

void RecordCurrentFile() {
  if (CCompFileInfo* info = FollowedReference()) info->AddCurrentFile(0);
  if (bookkeeping) bookkeeping->currentPath.clear();
}

void RecordDependency(int sourceKind, int compiledKind) {
  if (CCompFileInfo* info = FollowedReference())
    info->AddDependency(GetFileKindExtension(sourceKind), GetFileKindExtension(compiledKind));
  if (bookkeeping) bookkeeping->currentPath.clear();
}

void RecordDependencyOfKind(int kind) {
  if (CCompFileInfo* info = FollowedReference()) info->AddDependencyWithExt(GetFileKindExtension(kind));
  if (bookkeeping) bookkeeping->currentPath.clear();
}

void RecordRoutineName(std::u16string_view name, unsigned kind) {
  if (bookkeeping && bookkeeping->autoFollow && !name.empty()) bookkeeping->AddFile(name, kind);
}

// ---- progress window ----

CompileCounters& CompileStatus() { return counters; }
bool CompileProgressShown() { return progressShown; }
long CompileErrorsWritten() { return errorsWritten; }

void CompileStatusReport(int event, long argument) {
  if (!progressShown || !GetSetState().switches[kSwitchTalk]) return;
  CompileCounters& s = counters;
  switch (event) {
    case 1:
      if (argument > s.fileLines) {
        s.lines += argument - s.fileLines;
        s.fileLines = argument;
      }
      break;
    case 2: ++s.fileErrors; ++s.errors; break;
    case 3: ++s.fileWarnings; ++s.warnings; break;
    case 4: ++s.filesCompiled; break;
    case 5:
    case 10:
      ++s.filesFailed;
      if (event == 10) --s.filesCompiled;
      s.lines -= s.fileLines;
      s.statements -= s.fileStatements;
      s.warnings -= s.fileWarnings;
      s.errors -= s.fileErrors;
      break;
    case 7: ++s.fileStatements; ++s.statements; break;
    case 9: --s.filesFailed; break;
    default: break;  // 6 (the file name) and 8 (a refresh) only redraw
  }
}

const CompileErrorRecord& LastCompileError() { return lastError; }
void ForgetLastCompileError() { lastError = CompileErrorRecord{}; }

void CompileStatusMessage(std::u16string_view lineText, unsigned n, std::u16string_view argument, long line,
                          bool isError) {
  std::u16string where =
      FormatMessageText(ResourceString(isError ? 20614 : 20615), {Number(line)}) + ErrorMessageText(n, argument);
  CCompFileInfo* info = bookkeeping;
  if (info) (isError ? info->errors : info->warnings)++;
  if (isError) {
    ++errorsWritten;
    lastError = CompileErrorRecord{n, line, std::u16string(argument)};
    App().NoteFailure();
  }
  if (info && info->log) {
    WriteLogLine(*info, lineText);
    WriteLogLine(*info, where);
  }
  CompileStatusReport(isError ? 2 : 3);
  // The status window's line: file(line): error n: message.
  std::u16string file = info ? NamePart(info->compilingFile) : NamePart(ProgramDriver().sourceFile);
  App().CompileStatusText(file + u"(" + Number(line) + u"): " + (isError ? u"error " : u"warning ") + Number(n) +
                          u": " + ErrorMessageText(n, argument));
}

const std::vector<CCompFileItem>& LastCompileListItems() { return lastItems; }

void EndCompileList(bool showSummary) {
  if (bookkeeping) lastItems = std::move(bookkeeping->items);
  delete bookkeeping;
  bookkeeping = nullptr;
  if (!progressShown) return;
  if (showSummary) {
    const CompileCounters& s = counters;
    App().CompileStatusText(u"Compiled " + Number(s.filesCompiled) + u" file(s), " + Number(s.filesFailed) +
                            u" failed; " + Number(s.lines) + u" lines, " + Number(s.errors) + u" error(s), " +
                            Number(s.warnings) + u" warning(s); coverage " +
                            std::u16string(ResourceString(GetSetState().switches[kSwitchCoverage] ? 33380 : 33381)));
  }
  progressShown = false;
}

int CompareTmTimes(const std::tm& a, const std::tm& b) {
  const int left[] = {a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec};
  const int right[] = {b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec};
  for (int i = 0; i < 6; ++i)
    if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
  return 1;
}

bool ConfirmInterruptCompile() {
  if (bookkeeping && progressShown) return true;
  return App().MessageBox(ResourceString(20578), ResourceString(20576), kMbYesNo | kMbIconQuestion) == kIdYes;
}

void SetOpenBlockKindQuery(OpenBlockKindQuery query) { openBlockQuery = query; }
int OpenBlockKind() { return openBlockQuery ? openBlockQuery() : -1; }

// ---- the list ----

int CompileFileList(unsigned flags, bool quiet) {
  if (bookkeeping) EndCompileList(false);  // a list never nests
  ListArguments args = PopListArguments(flags);
  bookkeeping = new CCompFileInfo;
  CCompFileInfo& info = *bookkeeping;
  info.autoFollow = (flags & kCompileAuto) != 0;
  counters = CompileCounters{};
  SetPreprocessorErrorHook(PreprocessorErrorToStatus);
  ScopeExit unhook([] { SetPreprocessorErrorHook(nullptr); });
  SaveAndRestore<std::u16string> source(ProgramDriver().sourceFile);
  SaveAndRestore<std::u16string> module(ProgramDriver().moduleName);
  int result = 1;
  try {
    if (!args.logName.empty()) {
      info.log = NewTextFileStreamEx(true, false);
      FileException error;
      if (!info.log->Open(args.logName, kModeCreate | kModeReadWrite | kShareExclusive, &error)) {
        info.log.reset();
        error.fileName = args.logName;
        RaiseFileException(error, 0);
      }
    }
    bool anyMatch = false;
    for (const std::u16string& given : args.skeletons) {
      std::u16string skeleton = SkeletonName(given);
      std::vector<std::u16string> files = FindMatchingFiles(skeleton);
      if (files.empty()) {
        info.notFound = true;
        if (args.skeletons.size() == 1) RaiseErrorArg(7, NamePart(skeleton));
        if (info.log)
          info.AddFile(skeleton, kCompileItemNotFound);
        else
          App().MessageBox(ErrorMessageText(7, NamePart(skeleton)), u"", kMbOk | kMbIconExclamation);
        continue;
      }
      if (!anyMatch && !quiet && GetSetState().switches[kSwitchTalk]) progressShown = true;
      anyMatch = true;
      std::u16string folder = FolderPart(skeleton);
      for (const std::u16string& file : files) {
        if (info.items[info.AddFile(file, 0)].flags & kCompileItemDone) continue;  // compiled earlier in this list
        if (CompileListedFile(info, file, args) != FileOutcome::Compiled) result = 0;
      }
      if (info.autoFollow) {
        for (std::u16string next = NextDependency(info, folder); !next.empty(); next = NextDependency(info, folder))
          if (CompileListedFile(info, next, args) != FileOutcome::Compiled) result = 0;
      }
    }
  } catch (...) {
    EndCompileList(false);
    throw;
  }
  EndCompileList(true);
  return result;
}

// The runtime program compiles nothing: a compiled COMPILE statement is passed over.
void RegisterCompileManagerHandlers() {
  RegisterOpcodeHandler(OP_COMPILE, RunningAsRuntime() ? OpUnwindToLoop : OpCompile);
}

}  // namespace vorn
