#include "engine/builtins/file_functions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <random>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/services/archive_files.h"
#include "engine/services/low_files.h"
#include "engine/services/program_kind.h"
#include "engine/services/workareas.h"
#include "host/os/clock.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr uint32_t kMaxCount = 0x3FFFFFFF;
constexpr size_t kMaxNameLength = 259;
constexpr std::string_view kDefaultEndOfLine = "\r\n";
// An open finds its file along SET PATH and keeps the full name of one that
// is not there for the error.
constexpr unsigned kFindFileFlags = kResolveSearchPath | kResolveMayBeMissing | kResolveKeepUnfound;

std::u16string TextOf(CVar& cell) {
  ValueCoerceToString(cell);
  return std::u16string(cell.View());
}

std::u16string WithoutLeadingBlanks(std::u16string text) {
  const size_t at = text.find_first_not_of(u' ');
  return at == std::u16string::npos ? std::u16string() : text.substr(at);
}

std::u16string WithoutTrailingBlanks(std::u16string text) {
  const size_t at = text.find_last_not_of(u' ');
  return at == std::u16string::npos ? std::u16string() : text.substr(0, at + 1);
}



int32_t HandleOf(const CVar& cell) { return ValueToLong(cell); }



void OpenOrCreate(bool create) {
  const uint32_t count = PopArgumentCount();
  std::u16string access;
  const bool hasAccess = count >= 2;
  if (hasAccess) access = TextOf(*ArgumentCell(count, 1));
  std::u16string name = WithoutLeadingBlanks(TextOf(*ArgumentCell(count, 0)));
  DropArguments(count);
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  // A create names the file to make; an open finds it along SET PATH and
  // through source aliases, keeping the full name of one not found for the
  // error. The standard handles' names pass as they are.
  if (create)
    name = FullPathName(name);
  else if (!IsStandardFileName(name) && !HasWildcard(name))
    name = ResolveFileName(kFileKindUnknown, name, kFindFileFlags);
  FileCause cause = FileCause::None;
  const int32_t handle = create ? LowFileCreate(name, hasAccess ? &access : nullptr, &cause)
                                : LowFileOpen(name, hasAccess ? &access : nullptr, &cause);
  // A built application's program asks FERROR() why a file it opens is not
  // there: the archive, the application's folders and the disk lacked it.
  if (handle < 0 && !(RunningAsRuntime() && !create)) RaiseFileNameError(FileErrorToRuntimeError(cause, 0), name);
  PushIntegerResult(handle < 0 ? -1 : handle);
}

// Local day number and milliseconds of a time since 1970.
void LocalDayAndTime(int64_t seconds, long nanoseconds, int32_t& day, int32_t& ms) {
  const FILETIME utc = FileTimeFromUnix(seconds, nanoseconds);
  FILETIME local{};
  SYSTEMTIME t{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) {
    day = kBlankDate;
    ms = 0;
    return;
  }
  day = DateToDayNumber(t.wYear, t.wMonth, t.wDay);
  ms = ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000;
}

// A file query's name: a wildcard raises 7 with the name, so does a file
// that is not there (with the name resolved).
bool FactsForQuery(std::u16string name, FileFacts& facts) {
  name = WithoutTrailingBlanks(WithoutLeadingBlanks(std::move(name)));
  if (HasWildcard(name) || name.size() > kMaxNameLength) {
    RaiseErrorArg(7, name);
    return false;
  }
  name = ResolveFileName(kFileKindUnknown, name, kResolveSearchPath);
  if (QueryFileFacts(name, facts)) return true;
  RaiseErrorArg(7, name);
  return false;
}

template <typename Push>
void FileQuery(Push push) {
  const std::u16string name = TextOf(Regs.sp[0]);
  VmDrop();
  FileFacts facts;
  if (!FactsForQuery(name, facts)) facts = FileFacts{};
  push(facts);
}

std::u16string TimeText(int32_t ms) { return TimeToText(ms, true, false); }

struct UniqueNames {
  std::mt19937_64 generator;
  UniqueNames() : generator(static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(time(nullptr))) {}
};

UniqueNames& Unique() {
  static UniqueNames names;
  return names;
}

bool ExistsByName(const std::u16string& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Creates the file exclusively; false when it exists (or cannot be made).
bool CreateExclusively(const std::u16string& name) {
  HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

size_t FileNamePartStart(std::u16string_view path) {
  const size_t at = path.find_last_of(u"\\/:");
  return at == std::u16string_view::npos ? 0 : at + 1;
}

// FUNIQUE's search: fills the digit positions of the template and creates
// the first name that does not exist.
std::u16string UniqueFileName(std::u16string templ) {
  const size_t namePart = FileNamePartStart(templ);
  if (namePart == templ.size()) templ += u"????????";
  std::vector<size_t> positions;
  for (size_t i = namePart; i < templ.size(); ++i)
    if (templ[i] == u'?') positions.push_back(i);
  if (positions.empty()) return CreateExclusively(templ) ? templ : std::u16string();
  const size_t k = std::min<size_t>(positions.size(), 11);
  uint64_t range = 1;
  for (size_t i = 0; i < k; ++i) range *= 10;
  std::uniform_int_distribution<uint64_t> draw(0, range - 1);
  for (uint64_t tries = 0; tries < range; ++tries) {
    uint64_t n = draw(Unique().generator);
    char16_t digits[11];
    for (size_t i = k; i-- > 0;) {
      digits[i] = static_cast<char16_t>(u'0' + n % 10);
      n /= 10;
    }
    std::u16string name = templ;
    for (size_t i = 0; i < positions.size(); ++i) name[positions[i]] = digits[i % k];
    if (!ExistsByName(name) && CreateExclusively(name)) return name;
  }
  return {};
}

std::u16string DriveRoot(char16_t letter) { return std::u16string{letter, u':', u'\\'}; }

char16_t DefaultDriveLetter() {
  const std::u16string& folder = GetSetState().defaultFolder;
  if (folder.size() >= 2 && folder[1] == u':') return folder[0];
  return CurrentDriveLetter();
}

}  // namespace

bool HasWildcard(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

uint32_t CountArgument(const CVar& cell) {
  const double n = ValueToDouble(cell);
  if (!(n > 0)) return 0;
  return n > kMaxCount ? kMaxCount : static_cast<uint32_t>(n);
}

// The end-of-line argument in the narrow set: 1 or 2 bytes, else error 192
// and the default.
std::string EndOfLineArgument(CVar& cell) {
  std::string bytes;
  WideToEngineText(bytes, TextOf(cell));
  if (bytes.size() == 1 || bytes.size() == 2) return bytes;
  RaiseError(192);
  return std::string(kDefaultEndOfLine);
}

// Trailing blanks are no part of a file name (the system's names never end
// in one, and FOPEN() and FILE() drop them), so a create does not keep them.
std::u16string FullPathName(const std::u16string& given) {
  const std::u16string name = WithoutTrailingBlanks(given);
  std::u16string full;
  if (!MakeFullPath(name, full)) ThrowRuntimeError(185, name.substr(PathHasRoot(name) ? PathRootLength(name) : 0));
  return full;
}

bool IsStandardFileName(std::u16string_view name) {
  return StrCompareNoCase(name, u"stdin") || StrCompareNoCase(name, u"stdout") || StrCompareNoCase(name, u"stderr");
}

bool FileExistsAlongPath(std::u16string name) {
  name = WithoutTrailingBlanks(std::move(name));
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  if (name.empty() || HasWildcard(name)) return false;
  return !SearchFileInPathList(name, GetSetState().path).empty();
}

bool QueryFileFacts(std::u16string_view name, FileFacts& facts) {
  const std::string path = ResolveWindowsPath(name);
  if (path.empty()) return false;
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  facts.size = static_cast<int64_t>(sx.stx_size);
  LocalDayAndTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec, facts.writeDay, facts.writeTimeMs);
  int32_t ignored = 0;
  LocalDayAndTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec, facts.accessDay, ignored);
  facts.hasCreation = (sx.stx_mask & STATX_BTIME) != 0;
  if (facts.hasCreation)
    LocalDayAndTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec, facts.createDay, facts.createTimeMs);
  return true;
}

bool DiskSpaceOfPath(std::u16string_view path, double& total, double& free) {
  total = free = 0;
  uint64_t toCaller = 0, size = 0, allFree = 0;
  const std::u16string folder(path);
  if (!GetDiskFreeSpaceExW(folder.c_str(), &toCaller, &size, &allFree)) return false;
  total = static_cast<double>(size);
  free = static_cast<double>(toCaller);
  return true;
}

void InsertThousandsSeparators(std::u16string& digits) {
  if (digits.size() <= 3) return;
  const char16_t separator = GetSetState().separator;
  for (size_t at = digits.size() - 3; at > 0; at -= std::min<size_t>(at, 3)) {
    digits.insert(at, 1, separator);
    if (at <= 3) break;
  }
}

void BuiltinFCREATE() { OpenOrCreate(true); }
void BuiltinFOPEN() { OpenOrCreate(false); }

void BuiltinFCLOSE() {
  const int32_t h = HandleOf(Regs.sp[0]);
  VmDrop();
  VmPushLogical(LowFileClose(h));
}

void BuiltinFEOF() {
  const int32_t h = HandleOf(Regs.sp[0]);
  VmDrop();
  VmPushLogical(LowFileAtEof(h));
}

void BuiltinFFLUSH() {
  const int32_t h = HandleOf(Regs.sp[0]);
  VmDrop();
  VmPushLogical(LowFileFlush(h));
}

void BuiltinFERROR() { PushIntegerResult(static_cast<int32_t>(LowFileErrorNumber())); }

// FGETS(h), (h, length), (h, eol), (h, length, eol).
void BuiltinFGETS() {
  const uint32_t count = PopArgumentCount();
  const int32_t h = HandleOf(*ArgumentCell(count, 0));
  bool hasLength = false;
  uint32_t length = 0;
  std::string eol(kDefaultEndOfLine);
  for (uint32_t i = 1; i < count; ++i) {
    CVar& cell = *ArgumentCell(count, i);
    if (cell.Is(kFlagCharacter)) {
      eol = EndOfLineArgument(cell);
    } else {
      hasLength = true;
      length = CountArgument(cell);
    }
  }
  DropArguments(count);
  if (!hasLength) length = LowFileLineLength(h);
  PushStringResult(LowFileGets(h, eol, length));
}

// FPUTS(h, text), (h, text, length), (h, text, eol), (h, text, length, eol).
void BuiltinFPUTS() {
  const uint32_t count = PopArgumentCount();
  const int32_t h = HandleOf(*ArgumentCell(count, 0));
  const std::u16string text = TextOf(*ArgumentCell(count, 1));
  uint32_t length = kMaxCount;
  std::string eol(kDefaultEndOfLine);
  for (uint32_t i = 2; i < count; ++i) {
    CVar& cell = *ArgumentCell(count, i);
    if (cell.Is(kFlagCharacter))
      eol = EndOfLineArgument(cell);
    else
      length = CountArgument(cell);
  }
  DropArguments(count);
  PushIntegerResult(static_cast<int32_t>(LowFilePuts(h, text, length, eol)));
}

void BuiltinFREAD() {
  const uint32_t n = CountArgument(Regs.sp[0]);
  const int32_t h = HandleOf(Regs.sp[1]);
  DropArguments(2);
  PushStringResult(LowFileRead(h, n));
}

void BuiltinFWRITE() {
  const uint32_t count = PopArgumentCount();
  const int32_t h = HandleOf(*ArgumentCell(count, 0));
  const std::u16string text = TextOf(*ArgumentCell(count, 1));
  const uint32_t length = count >= 3 ? CountArgument(*ArgumentCell(count, 2)) : kMaxCount;
  DropArguments(count);
  PushIntegerResult(static_cast<int32_t>(LowFileWrite(h, text, length)));
}

void BuiltinFSEEK() {
  const uint32_t count = PopArgumentCount();
  const int32_t h = HandleOf(*ArgumentCell(count, 0));
  const double offset = ValueToDouble(*ArgumentCell(count, 1));
  const double origin = count >= 3 ? ValueToDouble(*ArgumentCell(count, 2)) : 0;
  DropArguments(count);
  if (!(origin == 0 || origin == 1 || origin == 2) || !(std::fabs(offset) <= 2147483647.0)) {
    RaiseError(192);
    return PushIntegerResult(0);
  }
  const int64_t at = LowFileSeek(h, static_cast<int64_t>(offset), static_cast<int>(origin));
  PushIntegerOrNumberResult(static_cast<double>(at));
}

// FILE(name[, x]): whether the file is found as given or along SET PATH.
// The runtime program asks, with a second argument, whether the
// application's archive holds the file (the disk when no archive is open).
void BuiltinFILES() {
  const uint32_t count = PopArgumentCount();
  std::u16string name = TextOf(*ArgumentCell(count, 0));
  DropArguments(count);
  if (count < 2 || !RunningAsRuntime()) return VmPushLogical(FileExistsAlongPath(name));
  name = WithoutTrailingBlanks(std::move(name));
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  if (name.empty() || HasWildcard(name)) return VmPushLogical(false);
  const IArchiveFiles* archive = RegisteredArchiveFiles();
  VmPushLogical(archive && archive->HasArchive() ? ArchiveHolds(name) : IsFileOnDisk(name));
}

void BuiltinFDATE() {
  FileQuery([](const FileFacts& f) { VmPush()->InitDate(f.writeDay ? f.writeDay : kBlankDate); });
}

void BuiltinFTIME() {
  FileQuery([](const FileFacts& f) { PushStringResult(f.writeDay ? TimeText(f.writeTimeMs) : u""); });
}

void BuiltinFACCESSDATE() {
  FileQuery([](const FileFacts& f) { VmPush()->InitDate(f.accessDay ? f.accessDay : kBlankDate); });
}

void BuiltinFCREATEDATE() {
  FileQuery([](const FileFacts& f) { VmPush()->InitDate(f.hasCreation ? f.createDay : kBlankDate); });
}

void BuiltinFCREATETIME() {
  FileQuery([](const FileFacts& f) { PushStringResult(f.hasCreation ? TimeText(f.createTimeMs) : u""); });
}

// Sizes of 4 GB and more are answered as numbers, never wrapped.
void BuiltinFSIZE() {
  // A table's file counts as the table is, not with the space its appends keep reserved.
  WorkAreas().SettleTableFiles();
  FileQuery([](const FileFacts& f) { PushIntegerOrNumberResult(static_cast<double>(f.size)); });
}

// The host keeps no short names: the short form is the long one.
void BuiltinFSHORTNAME() {
  std::u16string name = WithoutTrailingBlanks(TextOf(Regs.sp[0]));
  VmDrop();
  FileFacts facts;
  if (!FactsForQuery(name, facts)) return PushStringResult(u"");
  name = ResolveFileName(kFileKindUnknown, name, kResolveSearchPath);
  if (GetSetState().switches[kSetFullPath]) return PushStringResult(HostPathText(name));
  PushStringResult(name.substr(FileNamePartStart(name)));
}

void BuiltinFNAMEMAX() {
  const uint32_t count = PopArgumentCount();
  std::u16string path = count ? WithoutTrailingBlanks(TextOf(*ArgumentCell(count, 0))) : u"";
  DropArguments(count);
  if (path.size() >= 260 || (!path.empty() && !ExistsByName(path))) {
    RaiseErrorArg(7, path);
    return PushIntegerResult(0);
  }
  const std::string host = ResolveWindowsPath(path.empty() ? u"." : path);
  const long n = host.empty() ? -1 : ::pathconf(host.c_str(), _PC_NAME_MAX);
  PushIntegerResult(n > 0 ? static_cast<int32_t>(n) : 255);
}

void BuiltinFUNIQUE() {
  const uint32_t count = PopArgumentCount();
  std::u16string templ;
  if (count) {
    templ = WithoutTrailingBlanks(WithoutLeadingBlanks(TextOf(*ArgumentCell(count, 0))));
    if (templ.size() > kMaxNameLength) templ.resize(kMaxNameLength);
  }
  DropArguments(count);
  if (!count) {
    char16_t folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    templ.assign(folder, n <= MAX_PATH ? n : 0);
  }
  const bool hadFolder = FileNamePartStart(templ) > 0;
  std::u16string name = UniqueFileName(templ);
  if (!name.empty() && !hadFolder) name = name.substr(FileNamePartStart(name));
  PushStringResult(HostPathText(name));
}

void BuiltinDISKSPACE() {
  const uint32_t count = PopArgumentCount();
  char16_t letter = DefaultDriveLetter();
  if (count) {
    const double n = ValueToDouble(*ArgumentCell(count, 0));
    if (n >= 1 && n <= 26)
      letter = static_cast<char16_t>(u'A' + static_cast<int>(n) - 1);
    else if (n < 0 || n > 26)
      letter = CurrentDriveLetter();
  }
  DropArguments(count);
  double total = 0, free = 0;
  if (letter) DiskSpaceOfPath(DriveRoot(letter), total, free);
  PushIntegerOrNumberResult(free);
}

// A drive is usable when the host maps its letter (a fixed drive); network
// shares and unmapped letters are not.
void BuiltinVALIDDRIVE() {
  std::u16string text = WithoutTrailingBlanks(WithoutLeadingBlanks(TextOf(Regs.sp[0])));
  VmDrop();
  if (!text.empty() && (text[0] == u'\\' || text[0] == u'/')) {
    if (text.size() >= 2 && (text[1] == u'\\' || text[1] == u'/')) return VmPushLogical(0);
    return VmPushLogical(CurrentDriveLetter() != 0);
  }
  if (text.find(u':') == std::u16string::npos) text += u':';
  if (text.size() < 2 || text[1] != u':') return VmPushLogical(0);
  const char16_t letter = static_cast<char16_t>(text[0] & ~0x20);
  if (letter < u'A' || letter > u'Z') return VmPushLogical(0);
  VmPushLogical(GetDriveTypeW(DriveRoot(letter).c_str()) == DRIVE_FIXED);
}

// The folder the system runs from, with a trailing backslash.
void BuiltinHOME() {
  char16_t module[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::u16string folder(module, n <= MAX_PATH ? n : 0);
  folder.resize(FileNamePartStart(folder));
  PushStringResult(HostPathText(folder));
}

}  // namespace vorn
