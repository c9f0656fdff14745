#include "engine/interp/file_commands.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/file_names.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/low_files.h"
#include "engine/services/messages.h"
#include "engine/services/navigator.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "engine/services/workareas.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/characters.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "platform/uni_windows.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kQuietTargetFlags = 4098;
// The names of COPY FILE and RENAME: an existing source (found along SET
// PATH), a target about to be written; ERASE's may be missing.
constexpr unsigned kSourceFlags = kResolveSearchPath | kResolveRefuseInUse;
constexpr unsigned kTargetFlags = kResolveForWrite | kResolveRefuseInUse;
constexpr unsigned kEraseFlags = kResolveSearchPath | kResolveRefuseInUse | kResolveMayBeMissing | kResolveKeepUnfound;
constexpr unsigned kSourceTitle = 20589, kTargetTitle = 20588, kEraseTitle = 20586;
constexpr size_t kCopyChunk = 1024;
constexpr unsigned kCopyProgress = 20536;

std::u16string Trimmed(std::u16string_view text) { return TrimBlanks(text); }

// The file-name operand on top of the stack, popped. An empty name is where
// the file prompt would ask; without a prompt it answers no name.
bool PopFileName(std::u16string& name) {
  CVar& top = *Regs.sp;
  if (top.Is(kFlagNullKind)) {
    name.clear();
  } else {
    ValueCoerceToString(top);
    name = Trimmed(top.View());
  }
  VmDrop();
  return !name.empty();
}

void ShowResourceText(unsigned resource, std::u16string_view argument) {
  ShowProgressText(FormatMessageText(ResourceString(resource), {argument}), 0);
}

[[noreturn]] void RaiseFileError(DWORD windowsError, unsigned flags, std::u16string_view name) {
  ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(windowsError), flags), HostPathText(name));
}

// Whether the two names reach one file (same device and inode).
bool SameFile(std::u16string_view a, std::u16string_view b) {
  const std::string pa = ResolveWindowsPath(a), pb = ResolveWindowsPath(b);
  struct stat sa {}, sb {};
  if (pa.empty() || pb.empty() || ::stat(pa.c_str(), &sa) != 0 || ::stat(pb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool Exists(std::u16string_view name) { return !ResolveWindowsPath(name).empty(); }

// The user's trash folder in the freedesktop layout: $XDG_DATA_HOME/Trash,
// else ~/.local/share/Trash; empty when neither is known.
std::string TrashFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/Trash";
  return {};
}

bool MakeFolders(const std::string& path) {
  std::error_code failed;
  std::filesystem::create_directories(path, failed);
  return !failed && std::filesystem::is_directory(path, failed);
}

// The path as the trash record writes it: bytes outside the unreserved set
// and "/" percent-encoded.
std::string EncodedPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Moves a file into the trash with its record; false (the file untouched)
// when there is no trash on the file's own file system.
bool MoveToTrash(const std::string& hostPath) {
  const std::string trash = TrashFolder();
  if (trash.empty() || !MakeFolders(trash + "/files") || !MakeFolders(trash + "/info")) return false;
  struct stat file {}, folder {};
  if (::stat(hostPath.c_str(), &file) != 0 || ::stat((trash + "/files").c_str(), &folder) != 0 ||
      file.st_dev != folder.st_dev)
    return false;
  char* resolved = ::realpath(hostPath.c_str(), nullptr);
  if (!resolved) return false;
  const std::string absolute = resolved;
  std::free(resolved);
  const std::string name = absolute.substr(absolute.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = stem.size() == name.size() ? "" : name.substr(stem.size());
  for (int n = 1; n < 10000; ++n) {
    const std::string entry = n == 1 ? name : stem + "." + std::to_string(n) + extension;
    const std::string info = trash + "/info/" + entry + ".trashinfo";
    // The record is made first and exclusively: it reserves the entry's name.
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string record = "[Trash Info]\nPath=" + EncodedPath(absolute) + "\nDeletionDate=" + date + "\n";
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    const std::string target = trash + "/files/" + entry;
    if (written && ::renameat2(AT_FDCWD, absolute.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return true;
    const bool taken = errno == EEXIST;
    ::unlink(info.c_str());
    if (!written || !taken) return false;
  }
  return false;
}


// ---- Opcode handlers

// 181 COPY FILE source TO target: the source on top.
void CopyFileHandler() {
  // The runtime program's source may be a file of the application's archive.
  const unsigned sourceFlags =
      RunningAsRuntime() ? kSourceFlags | kResolveMayBeMissing | kResolveKeepUnfound : kSourceFlags;
  const std::optional<std::u16string> source = PopStringArg(kFileKindUnknown, sourceFlags, kSourceTitle);
  if (!source || source->empty()) {
    VmDrop();
    return;
  }
  // A copy onto the source itself is refused before anyone is asked to
  // replace the target.
  std::optional<std::u16string> target = PopStringArg(kFileKindUnknown, kResolveRefuseInUse, kTargetTitle);
  if (!target || target->empty()) return;
  if (!SameFile(*source, *target)) target = ResolveFileName(kFileKindUnknown, *target, kTargetFlags);
  CopyDiskFile(*source, *target, GetSetState().switches[kSwitchTalk] != 0);
  RefreshNavigator();
}

// 228 ERASE name, DELETE FILE name: no name is every file, which only the
// file dialog can narrow down.
void EraseHandler() {
  CVar& top = *Regs.sp;
  std::u16string name = u"*.*";
  if (!top.Is(kFlagNullKind)) {
    ValueCoerceToString(top);
    name = Trimmed(top.View());
  }
  const std::optional<std::u16string> resolved = ResolveWildcardFileName(kFileKindUnknown, name, kEraseFlags, kEraseTitle);
  VmDrop();
  if (resolved && !resolved->empty() && DeleteFileChecked(*resolved, true, false, false)) RefreshNavigator();
}

// 257 MD name, MKDIR name.
void MakeDirectoryHandler() {
  std::u16string name;
  PopFileName(name);
  const uint32_t error = CreateDirectoryOrError(name);
  if (error) RaiseErrorArg(error == ERROR_ACCESS_DENIED ? 319 : 185, name);
}

void RenameHandler() {
  RenameFileCommand();
  RefreshNavigator();
}

constexpr unsigned kNoHelpFile = 20606, kNoHelpEngine = 20608, kDefaultTopic = 20617, kTopicNotText = 20131;
constexpr size_t kMaxTopic = 255, kMaxHelpKeyword = 32;
// The language's own help file, whose topics are keywords in full.
constexpr char16_t kLanguageHelpFile[] = u"VORN_EN.HLP";

// HELP and the help key: the topic (the SET TOPIC topic when empty) opened
// in the help file; without one the user is told so.
void AskForHelp(std::u16string topic) {
  if (GetSetState().helpFile.empty()) {
    App().MessageBox(ResourceString(kNoHelpFile), u"VORN", 0);
    return;
  }
  if (topic.size() >= 2 && topic[0] == u' ' && topic[1] == u' ') topic.erase(0, topic.find_first_not_of(u' ') - 1);
  if (topic.size() > kMaxTopic) topic.resize(kMaxTopic);
  HelpOnTopic(UpperText(topic));
}

// 243 HELP topic: the topic on top.
void HelpHandler() {
  CVar& top = *Regs.sp;
  std::u16string topic;
  if (!GetSetState().helpFile.empty()) {
    ValueCoerceToString(top);
    topic.assign(top.View());
  }
  VmDrop();
  AskForHelp(std::move(topic));
}

bool IsTopicLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 127; }

}  // namespace

void CopyDiskFile(std::u16string_view sourceName, std::u16string_view targetName, bool progress) {
  const std::u16string source(sourceName), target(targetName);
  // The runtime program copies an archived file out of the application's
  // archive; a target of the same name is then no copy onto itself.
  const std::u16string served = RunningAsRuntime() ? RuntimeReadPath(source) : source;
  const bool archived = served != source && !IsFileOnDisk(source);
  if (!archived && (StrCompareNoCase(source, target) || SameFile(source, target))) ThrowRuntimeError(9, source);
  HANDLE in = CreateFileW(served.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) RaiseFileError(GetLastError(), 0, source);
  HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    CloseHandle(in);
    RaiseFileError(error, kQuietTargetFlags, target);
  }
  if (progress) ClearProgress();
  std::vector<char> buffer(kCopyChunk);
  long copied = 0;
  for (;;) {
    DWORD got = 0, put = 0;
    if (!ReadFile(in, buffer.data(), kCopyChunk, &got, nullptr)) {
      const DWORD error = GetLastError();
      CloseHandle(in);
      CloseHandle(out);
      RaiseFileError(error, 0, source);
    }
    if (got == 0) break;
    if (!WriteFile(out, buffer.data(), got, &put, nullptr) || put != got) {
      const DWORD error = put != got && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError();
      CloseHandle(in);
      CloseHandle(out);
      RaiseFileError(error, kQuietTargetFlags, target);
    }
    copied += static_cast<long>(got);
    if (progress) ShowProgressText(FormatMessageText(ResourceString(kCopyProgress), {IntegerText(copied)}), 49);
  }
  if (progress) ShowProgressFinal(copied, ResourceString(kCopyProgress));
  FILETIME created{}, accessed{}, written{};
  if (GetFileTime(in, &created, &accessed, &written)) SetFileTime(out, &created, &accessed, &written);
  CloseHandle(in);
  CloseHandle(out);
}

int CopyFileIfExists(std::u16string_view source, std::u16string_view target) {
  if (!Exists(source)) return 0;
  CopyDiskFile(source, target, false);
  return 1;
}

bool RenameNoReplace(std::u16string_view sourceName, std::u16string_view targetName) {
  const std::string source = ResolveWindowsPath(sourceName);
  if (source.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  const std::string existing = ResolveWindowsPath(targetName);
  std::string target;
  if (!existing.empty()) {
    // Another case of the file's own name is the file itself.
    if (!SameFile(sourceName, targetName)) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return false;
    }
    if (WindowsToHostPath(targetName, target) != 0) return false;
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
  }
  target = ResolveWindowsPathForCreate(targetName);
  if (target.empty() || !HostFolderOfPathExists(target)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // The target test and the rename are one step, so a target that appears
  // meanwhile is never overwritten.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    if (::link(source.c_str(), target.c_str()) == 0) {
      ::unlink(source.c_str());
      return true;
    }
  }
  if (errno == EXDEV) {
    struct stat st {};
    if (::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      SetLastError(ERROR_NOT_SAME_DEVICE);
      return false;
    }
    const std::u16string from(sourceName), to(targetName);
    if (!CopyFileW(from.c_str(), to.c_str(), 1)) return false;
    ::unlink(source.c_str());
    return true;
  }
  SetLastErrorFromErrno(errno);
  return false;
}

int MoveDiskFile(std::u16string_view source, std::u16string_view target) {
  if (!Exists(source) || Exists(target)) return 0;
  const bool sourceDrive = source.size() >= 2 && source[1] == u':';
  const bool targetDrive = target.size() >= 2 && target[1] == u':';
  if (sourceDrive == targetDrive && (!sourceDrive || source[0] == target[0]))
    return RenameNoReplace(source, target) ? 1 : 0;
  if (CopyFileIfExists(source, target) != 1) return 0;
  const std::u16string from(source);
  DeleteFileW(from.c_str());
  return 1;
}

bool DeleteFileChecked(std::u16string_view nameView, bool message, bool recycle, bool) {
  const std::u16string name(nameView);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ShowResourceText(20538, name);
    return false;
  }
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) {
    RaiseErrorArg(24, name);
    return false;
  }
  char16_t full[MAX_PATH + 1] = {};
  const DWORD n = GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
  // A name the system holds: a temporary name, or a file an output device writes.
  if (n && n <= MAX_PATH && IsFileInUse(std::u16string_view(full, n))) {
    RaiseErrorArg(9, name);
    return false;
  }
  if (GetSetState().network) {
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) RaiseFileError(GetLastError(), 0, name);
    CloseHandle(h);
  }
  // With recycle the file goes into the user's trash when that is on the
  // file's own file system; otherwise it is deleted.
  const std::string hostPath = ResolveWindowsPath(name);
  if (!recycle || hostPath.empty() || !MoveToTrash(hostPath)) DeleteFileW(name.c_str());
  const bool gone = GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES;
  if (gone && message) ShowResourceText(20541, name);
  return gone;
}

void RenameFileCommand() {
  const std::optional<std::u16string> oldName = PopStringArg(kFileKindUnknown, kSourceFlags, kSourceTitle);
  if (!oldName || oldName->empty()) {
    VmDrop();
    return;
  }
  // A rename never replaces a file, so there is no overwrite to confirm.
  const std::optional<std::u16string> newName = PopStringArg(kFileKindUnknown, kResolveRefuseInUse, kTargetTitle);
  if (!newName || newName->empty()) return;
  if (Exists(*newName) && !SameFile(*oldName, *newName)) ThrowRuntimeError(8, *newName);
  if (!RenameNoReplace(*oldName, *newName)) {
    if (GetLastError() == ERROR_ALREADY_EXISTS) ThrowRuntimeError(8, *newName);
    ThrowRuntimeError(Exists(*oldName) ? 10 : 7, *oldName);
  }
  ShowResourceText(20542, *oldName);
}

std::u16string EvaluateHelpTopic(bool raise) {
  const SetState& set = GetSetState();
  if (set.topicWorkArea < 0) return {};
  // A copy: the expression may set another topic while it runs.
  const std::vector<uint8_t> code = set.topicCode;
  const std::u16string text = set.topicText;
  IWorkAreas& areas = WorkAreas();
  const int previous = areas.SelectedWorkArea();
  if (set.topicWorkArea != previous) areas.SelectArea(set.topicWorkArea);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* value = code.empty() ? EvaluateExpressionText(text, buffer.data())
                             : EvaluateCompiledExpression(code.data(), static_cast<uint32_t>(code.size()), 0);
  std::u16string topic;
  bool isText = false;
  if (value) {
    if (value->IsField()) FieldCellToValue(*value);
    isText = value->Is(kFlagCharacter) && !value->Is(kFlagNullKind);
    if (isText && value->Text()) topic.assign(value->View().substr(0, kMaxTopic));
    // The result cell just above the stack top holds the value's reference.
    value->Release();
    value->type = kTypeFree;
  }
  if (areas.SelectedWorkArea() != previous) areas.SelectArea(previous);
  if (!value) {
    const std::u16string argument = Errors().sharedArgument;
    if (const uint16_t error = PendingErrorNumber(); raise && error) RaiseErrorArg(error, argument);
    return {};
  }
  if (!isText && raise) RaiseErrorArg(163, ResourceString(kTopicNotText));
  return topic;
}

void ExpandHelpKeywords(std::u16string& topic) {
  std::u16string out;
  size_t at = 0;
  for (;;) {
    while (at < topic.size() && topic[at] == u' ') out += topic[at++];
    size_t end = at;
    while (end < topic.size() && IsTopicLetter(topic[end])) ++end;
    if (end == at || end - at > kMaxHelpKeyword) break;
    const std::u16string word = UpperText(topic.substr(at, end - at));
    const int code = KeywordLookup(word.c_str(), static_cast<int>(word.size()), kAttrContextMask);
    if (code < 0) break;
    out += TokenTable[KeywordFullForm(code)].name;
    at = end;
  }
  out += topic.substr(at);
  if (out.size() > kMaxTopic) out.resize(kMaxTopic);
  topic = std::move(out);
}

bool HelpOnTopic(std::u16string topic) {
  if (topic.empty()) topic = EvaluateHelpTopic(true);
  if (topic.empty()) {
    topic = ResourceString(kDefaultTopic);
  } else {
    const std::u16string& file = GetSetState().helpFile;
    const std::u16string name = file.substr(GetFileNamePart(file));
    if (StrCompareNoCase(name, kLanguageHelpFile)) ExpandHelpKeywords(topic);
  }
  const std::u16string file = GetSetState().helpFile;
  if (UniWinHelp(reinterpret_cast<HWND>(MainWindowHandle()), file.c_str(), HELP_PARTIALKEY,
                 reinterpret_cast<ULONG_PTR>(topic.c_str())))
    return true;
  // No help viewer runs here: the status line says so each time, and the
  // user is told once.
  GetOutputDevices().SetStatusText(ResourceString(kNoHelpEngine));
  static bool told = false;
  if (!told) {
    told = true;
    App().MessageBox(ResourceString(kNoHelpEngine), u"VORN", 0);
  }
  return false;
}

void HelpKey() { AskForHelp(std::u16string()); }

void RegisterFileCommandHandlers() {
  RegisterOpcodeHandler(OP_HELP, HelpHandler);
  RegisterOpcodeHandler(OP_COPY_FILE, CopyFileHandler);
  RegisterOpcodeHandler(OP_ERASE, EraseHandler);
  RegisterOpcodeHandler(OP_MKDIR, MakeDirectoryHandler);
  RegisterOpcodeHandler(OP_RENAME, RenameHandler);
}

}  // namespace vorn
