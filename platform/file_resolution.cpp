#include "platform/file_resolution.h"

#include <algorithm>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The class library's open modes the resolver uses.
constexpr unsigned kModeCreateExclusiveReadWrite = 0x1012;
constexpr unsigned kModeExclusiveReadWrite = 18;
constexpr unsigned kModeShared = 64;

constexpr size_t kMaxPathEntry = 245;
constexpr size_t kExcerptLength = 14;
constexpr size_t kShortName = 8, kShortExtension = 3, kShortComponent = 12;

constexpr unsigned kBackupPrefixId = 34210, kEditPrefixId = 34215, kExcerptTitleId = 34278;

[[noreturn]] void ThrowDefault(unsigned number, std::u16string_view argument) {
  throw FileResolutionError{number, std::u16string(argument)};
}

unsigned VolumeComponentLength(std::u16string_view root) {
  const std::u16string text(root);
  DWORD length = 0;
  if (!GetVolumeInformationW(text.empty() ? nullptr : text.c_str(), nullptr, 0, nullptr, &length, nullptr, nullptr,
                             0))
    return 0;
  return length;
}

struct ResolverState {
  FileResolverServices defaults;
  const FileResolverServices* services = nullptr;
  ResolverState() {
    defaults.raiseError = [](unsigned number, std::u16string_view argument) { ThrowDefault(number, argument); };
    defaults.raiseFileError = [](unsigned, unsigned, std::u16string_view name) { ThrowDefault(185, name); };
    defaults.endQuietly = [] { ThrowDefault(0, u""); };
    defaults.maxComponentLength = VolumeComponentLength;
  }
};

ResolverState& State() {
  static ResolverState state;
  return state;
}

const FileResolverServices& S() { return FileResolver(); }

[[noreturn]] void Raise(unsigned number, std::u16string_view argument) {
  (S().raiseError ? S().raiseError : State().defaults.raiseError)(number, argument);
  ThrowDefault(number, argument);
}

[[noreturn]] void RaiseOpenError(unsigned windowsError, unsigned mode, std::u16string_view name) {
  (S().raiseFileError ? S().raiseFileError : State().defaults.raiseFileError)(windowsError, mode, name);
  ThrowDefault(185, name);
}

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Opens the file once in the class library's mode and closes it again; a
// failure raises the mapped run-time error with the name.
void ProveOpen(const std::u16string& name, unsigned mode) {
  const bool create = mode & 0x1000;
  const bool readWrite = (mode & 3) == 2;
  const bool exclusive = (mode & 0x70) == 0x10;
  const DWORD access = GENERIC_READ | (readWrite ? GENERIC_WRITE : 0);
  const DWORD share = exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = CreateFileW(name.c_str(), access, share, nullptr, create ? CREATE_NEW : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) RaiseOpenError(GetLastError(), mode, name);
  CloseHandle(h);
  if (create) DeleteFileW(name.c_str());
}

// Cuts a name to the 8.3 form of a short-name volume: the extension to three
// characters, the last part to eight.
void CutToShortName(std::u16string& name) {
  const size_t part = GetFileNamePart(name);
  size_t dot = GetFileExtension(name);
  if (dot != std::u16string::npos && dot < part) dot = std::u16string::npos;
  std::u16string extension;
  if (dot != std::u16string::npos) {
    extension = name.substr(dot, 1 + kShortExtension);
    name.resize(dot);
  }
  const size_t limit = extension.empty() ? kShortComponent : kShortName;
  if (name.size() - part > limit) name.resize(part + kShortName);
  name += extension;
}

bool HasExtension(std::u16string_view name) {
  const size_t dot = GetFileExtension(name);
  return dot != std::u16string_view::npos && dot >= GetFileNamePart(name);
}

// The resource text before the file-name part, cut so that the whole name
// stays within 259 characters.
std::u16string WithPrefixedName(std::u16string_view path, unsigned prefixId) {
  const size_t part = GetFileNamePart(path);
  std::u16string prefix(ResourceString(prefixId));
  const size_t room = path.size() < kMaxPathName ? kMaxPathName - path.size() : 0;
  if (prefix.size() > room) prefix.resize(room);
  return std::u16string(path.substr(0, part)) + prefix + std::u16string(path.substr(part));
}

}  // namespace

void SetFileResolverServices(const FileResolverServices* services) { State().services = services; }

namespace {
std::u16string& ChosenTemporaryFolder() {
  static std::u16string folder;
  return folder;
}
}  // namespace

const std::u16string& ChosenTemporaryFolderName() { return ChosenTemporaryFolder(); }

bool SetTemporaryFolderName(std::u16string_view folder) {
  if (folder.empty()) {
    ChosenTemporaryFolder().clear();
    return true;
  }
  std::u16string text(folder.substr(0, kMaxPathName));
  if (!DirectoryExists(text)) return false;
  if (text[0] == u'/') text = HostToWindowsPath(Utf16ToUtf8(text));
  AddTrailingBackslash(text);
  ChosenTemporaryFolder() = text;
  return true;
}

std::u16string TemporaryFolderName() {
  if (!ChosenTemporaryFolder().empty()) return ChosenTemporaryFolder();
  char16_t buffer[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH, buffer);
  std::u16string folder(buffer, n <= MAX_PATH ? n : 0);
  AddTrailingBackslash(folder);
  return folder;
}

const FileResolverServices& FileResolver() {
  ResolverState& s = State();
  return s.services ? *s.services : s.defaults;
}

bool SupportsLongFileNames(std::u16string_view path, unsigned* length) {
  std::u16string root;
  if (PathHasRoot(path)) {
    root = std::u16string(path.substr(0, PathRootLength(path)));
  } else {
    const std::u16string current = GetCurrentDirectoryName();
    root = current.substr(0, PathRootLength(current));
  }
  if (!root.empty()) AddTrailingBackslash(root);
  auto ask = S().maxComponentLength ? S().maxComponentLength : VolumeComponentLength;
  unsigned n = ask(root);
  if (n == 0) n = kShortComponent;
  if (length) *length = n;
  return n > kShortComponent;
}

bool NeedsFileDialog(std::u16string_view name) {
  return name == u"?" || name.find_first_of(u"*?") != std::u16string_view::npos ||
         (!name.empty() && name.back() == u'\\');
}

std::u16string ResolveFileName(FileKind kind, std::u16string_view text, unsigned flags) {
  // A name in alias form expands first; one that does not stays as it is
  // (a table inside a database alias).
  std::u16string expanded;
  const size_t lead = text.find_first_not_of(u' ');
  const std::u16string_view trimmed = lead == std::u16string_view::npos ? std::u16string_view() : text.substr(lead);
  bool aliasForm = !trimmed.empty() && trimmed.front() == u':';
  const bool runtime = S().runtimeProgram && S().runtimeProgram();
  // A built application names its files as they stand: no alias expands.
  if (aliasForm && !runtime && S().resolveSourceAlias && S().resolveSourceAlias(trimmed, expanded)) {
    text = expanded;
    aliasForm = false;
  }
  CFileName cleaned;
  cleaned.Set(text);
  std::u16string name = cleaned.Text();
  if ((flags & kResolveCleanOnly) || aliasForm) return name;

  const bool longNames = SupportsLongFileNames(name);
  if (!longNames) CutToShortName(name);
  if (!HasExtension(name)) name += GetFileKindExtension(kind);

  std::u16string full;
  if (!MakeFullPath(name, full)) Raise(185, name.substr(PathHasRoot(name) ? PathRootLength(name) : 0));

  if (flags & kResolveSearchPath) {
    if (runtime) {
      if ((flags & kResolveLocateApplication) && S().locateApplicationFile) {
        std::u16string located = S().locateApplicationFile(full);
        if (!located.empty()) return located;
      } else if ((flags & kResolveInArchive) && S().archiveHolds && S().archiveHolds(full)) {
        return full;
      }
      if (!(flags & (kResolveLocateApplication | kResolveInArchive))) return name;
    }
    const std::u16string list = S().searchPath ? S().searchPath() : std::u16string();
    std::u16string found = SearchFileInPathList(name, PathHasRoot(name) ? std::u16string_view() : list);
    if (!found.empty()) return found;
    if (!(flags & kResolveMayBeMissing)) Raise(7, full.substr(GetFileNamePart(full)));
    if (!(flags & kResolveKeepUnfound)) return {};
    return full;
  }

  const bool exists = Exists(full);
  if (flags & kResolveForWrite) {
    if (exists) {
      if (S().safetyAndConsoleOn && S().safetyAndConsoleOn() && S().confirmOverwrite &&
          !S().confirmOverwrite(full, (flags & kResolveExclusive) != 0)) {
        (S().endQuietly ? S().endQuietly : State().defaults.endQuietly)();
        ThrowDefault(0, u"");
      }
    } else {
      ProveOpen(full, kModeCreateExclusiveReadWrite);
    }
  }
  if (((flags & kResolveRefuseInUse) && IsFileInUse(full)) ||
      ((flags & kResolveRefuseReserved) && IsReservedFileName(full)))
    ProveOpen(full, (flags & kResolveExclusive) ? kModeExclusiveReadWrite : kModeShared);
  if ((flags & kResolveForWrite) && exists && S().networkOn && S().networkOn())
    ProveOpen(full, kModeExclusiveReadWrite);
  if (!longNames && full.find(u' ') != std::u16string::npos) Raise(185, full);
  return full;
}

std::optional<std::u16string> ResolveWildcardFileName(FileKind kind, std::u16string_view text, unsigned flags,
                                                      unsigned titleId) {
  CFileName cleaned;
  cleaned.Set(text);
  std::u16string pattern = cleaned.Text();
  if (!NeedsFileDialog(pattern)) return ResolveFileName(kind, pattern, flags);

  const bool anyKind = kind < 0 || kind >= kFileKindCount || kind == kFileKindUnknown;
  const std::u16string extension = anyKind ? std::u16string(u".*") : std::u16string(GetFileKindExtension(kind));
  const size_t part = GetFileNamePart(pattern);
  if (pattern.substr(part) == u"?")
    pattern = pattern.substr(0, part) + u"*" + extension;
  else if (!HasExtension(pattern))
    pattern += extension;

  if (S().webMode && S().webMode()) {
    if (flags & kResolveForWrite) return std::nullopt;
    return pattern;
  }
  FileDialogAsk ask;
  ask.title = std::u16string(ResourceString(titleId).substr(0, 80));
  if (flags & kResolveForWrite) {
    ask.save = true;
    ask.option = (flags & kResolveSaveOption9) ? 9 : 1;
    ask.initialName = kind == kFileKindUnknown ? std::u16string() : pattern;
  } else {
    ask.initialName = pattern;
  }
  CFileTypeList types;
  static constexpr FileKind kRunnable[] = {23, 1, 17, 9};
  static constexpr FileKind kSources[] = {23, 1, 17, 9, 3, 11, 38, 40, 0, 56, 32, 5, 7, 58};
  if (kind == kFileKindRunnableDesigns)
    for (FileKind k : kRunnable) types.Add(k);
  else if (kind == kFileKindAllSources)
    for (FileKind k : kSources) types.Add(k);
  else
    types.Add(kind);
  std::u16string current = ask.initialName;
  types.BuildFilter(ask.filter, current, false, false);

  // Without windows there is no dialog to ask: say so rather than act as if
  // the user had cancelled.
  if (!S().fileDialog) Raise(198, u"(file dialog)");
  std::optional<std::u16string> chosen = S().fileDialog(ask);
  if (!chosen) return std::nullopt;
  CFileName answer;
  answer.Set(*chosen);
  if (ask.save) return answer.Text();
  return ResolveFileName(kind < 0 ? kFileKindUnknown : kind, answer.Text(), flags);
}

std::u16string SearchFileInPathList(std::u16string_view name, std::u16string_view list) {
  auto tryIn = [&](std::u16string_view folder, std::u16string& out) {
    std::u16string joined(folder);
    if (!joined.empty() && !IsPathSeparator(joined.back()) && !name.empty() && !IsPathSeparator(name.front()))
      joined += u'\\';
    joined += name;
    if (joined.size() > kMaxPathName) return false;
    std::u16string full;
    if (!MakeFullPath(joined, full) || !Exists(full)) return false;
    out = std::move(full);
    return true;
  };
  std::u16string found;
  if (tryIn(u"", found)) return found;
  size_t i = 0;
  while (i < list.size()) {
    std::u16string entry;
    char16_t quote = 0;
    for (; i < list.size(); ++i) {
      const char16_t c = list[i];
      if (quote ? c == quote : (c == u'"' || c == u'\'')) {
        quote = quote ? 0 : c;
        continue;
      }
      if (!quote && (c == u' ' || c == u',' || c == u';')) break;
      if (entry.size() == kMaxPathEntry) {
        ++i;  // the character after a cut entry is dropped
        break;
      }
      entry += c;
    }
    ++i;
    if (!entry.empty() && tryIn(entry, found)) return found;
  }
  return {};
}

bool IsReservedFileName(std::u16string_view path) {
  return !path.empty() && S().isReservedName && S().isReservedName(path);
}

bool IsFileInUse(std::u16string_view path) {
  return !path.empty() && (IsReservedFileName(path) || (S().isManagedName && S().isManagedName(path)));
}

std::u16string MakeTempFileNameIn(std::u16string_view path, std::u16string_view prefix) {
  std::u16string folder(path);
  CutPathAtLastSeparator(folder);
  if (folder.empty() || folder == path) folder = GetCurrentDirectoryName();
  const std::u16string pre = prefix.empty() ? std::u16string(u"Temp") : std::u16string(prefix);
  char16_t buffer[MAX_PATH + 1] = {};
  if (!GetTempFileNameW(folder.c_str(), pre.c_str(), 0, buffer)) return {};
  return buffer;
}

std::u16string MakeTempFileName(std::u16string_view prefix) {
  return MakeTempFileNameIn(TemporaryFolderName() + u"x", prefix);
}

std::u16string MakeExcerptFileName(std::u16string_view text, FileKind kind) {
  std::u16string out = TemporaryFolderName() + std::u16string(ResourceString(kExcerptTitleId)) + u" '";
  CFileName copy;
  copy.Set(text.substr(0, 260));
  std::u16string excerpt;
  for (char16_t c : copy.Text()) {
    if (std::u16string_view(u"\\:\r'/*|<>?\"").find(c) != std::u16string_view::npos) continue;
    excerpt += c < 32 ? u' ' : c;
  }
  CFileName again;
  again.Set(excerpt);
  excerpt = again.Text();
  const std::u16string_view extension = GetFileKindExtension(kind);
  const size_t fixed = out.size() + 4 + extension.size();
  const size_t room = fixed < kMaxPathName ? kMaxPathName - fixed : 0;
  excerpt.resize(std::min({excerpt.size(), kExcerptLength, room}));
  out += excerpt + u"...'" + std::u16string(extension);
  return out;
}

std::u16string MakeBackupFileName(std::u16string_view path, std::optional<std::u16string_view> extension) {
  if (SupportsLongFileNames(path)) return WithPrefixedName(path, kBackupPrefixId);
  std::u16string name(path);
  if (extension) {
    if (HasExtension(name)) StripExtension(name);
    if (!extension->empty() && extension->front() != u'.') name += u'.';
    name += *extension;
  } else if (!name.empty()) {
    name.back() = u'K';
  }
  return name;
}

std::u16string MakePrefixedFileName(std::u16string_view path) { return WithPrefixedName(path, kEditPrefixId); }

}  // namespace vorn
