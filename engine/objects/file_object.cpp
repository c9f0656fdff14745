/*
 * Gives programs an object that owns at most one low-level file handle and also answers questions
 * about files by name. NativeNewFile registers the class tables on first use and wraps a
 * CFileObject in a language object. Methods are then reached through kFileMethods, and properties
 * through numbered accessors. Create and open set handle and path together, and close or
 * destruction resets them; reading, writing and seeking work on that handle. The queries, rename,
 * copy, delete and exists ignore the handle and start from the name they are given.
 */
#include "engine/objects/file_object.h"

#include <algorithm>
#include <cmath>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/file_functions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/file_commands.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/date_text.h"
#include "engine/objects/method_args.h"
#include "engine/services/low_files.h"
#include "host/os/errors.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr size_t kMaxQueryName = 259;
constexpr unsigned kLogicalExpected = 20132;  // argument text of error 163
// How the methods' names are resolved: an open along SET PATH keeping the
// full name of a file not found; rename's and copy's source and target; a
// delete's name, which may be missing.
constexpr unsigned kOpenFlags = kResolveSearchPath | kResolveMayBeMissing | kResolveKeepUnfound;
constexpr unsigned kSourceFlags = kResolveSearchPath | kResolveRefuseInUse;
constexpr unsigned kTargetFlags = kResolveRefuseInUse;
constexpr unsigned kDeleteFlags = kOpenFlags | kResolveRefuseInUse;
constexpr unsigned kSourceTitle = 20589, kTargetTitle = 20588, kDeleteTitle = 20586;

// The pointer must be the IFileObject base that QueryInterface hands out. Static casts check
// nothing, and going through that base is what leads to the right address of the whole object.
CFileObject* FileOf(ISupports* t) { return static_cast<CFileObject*>(static_cast<IFileObject*>(t)); }

// An argument that must be text: 188 with its type letter otherwise.
std::u16string NameArgument(const CVar& cell) {
  if (!cell.Is(kFlagCharacter)) ThrowRuntimeError(188, TypeLetter(cell, true));
  return std::u16string(cell.View());
}

const CVar& NumberArgument(const CVar& cell) {
  if (!cell.Is(kFlagNumeric)) ThrowRuntimeError(188, TypeLetter(cell, true));
  return cell;
}

// The text after the last backslash, slash or colon: `C:\dir\a.txt` and `C:a.txt` both give
// `a.txt`. A bare name comes back whole, and a path ending in a separator gives an empty text.
std::u16string FileNamePart(std::u16string_view path) {
  const size_t at = path.find_last_of(u"\\/:");
  return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

// The names the system reserves for devices, with or without an extension.
bool IsDeviceName(std::u16string_view path) {
  // Cut at the first dot, not the last, so `nul.tar.gz` is compared as `nul`. Without a dot, find
  // gives npos and substr keeps the whole name.
  std::u16string base = FileNamePart(path);
  base = base.substr(0, base.find(u'.'));
  static constexpr std::u16string_view kDevices[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CLOCK$"};
  for (std::u16string_view d : kDevices)
    if (StrCompareNoCase(base, d)) return true;
  // The length must be exactly four and the digit 1 to 9, so COM1 is a device while COM0 and COM10
  // are ordinary names.
  if (base.size() == 4 && base[3] >= u'1' && base[3] <= u'9')
    return StrCompareNoCase(base.substr(0, 3), u"COM") || StrCompareNoCase(base.substr(0, 3), u"LPT");
  return false;
}

// ---- properties (operations 0 to 2)

intptr_t HandleAccessor(ISupports* t, AccessorValue* value, int) {
  value->integer = FileOf(t)->handle;
  return 0;
}

intptr_t PositionAccessor(ISupports* t, AccessorValue* value, int) {
  const CFileObject* f = FileOf(t);
  value->integer = 0;
  // The object keeps its handle number even if the layer no longer has that file open, so the
  // layer is asked before the seek.
  if (f->handle >= 0 && LowFileIsOpen(f->handle)) {
    const int64_t at = LowFileSeek(f->handle, 0, 1);
    // The property is a 32-bit integer, so a failed seek or a position above 2,147,483,647 reads
    // as 0. The seek method can return such a position as a number.
    value->integer = at > 0 && at <= INT32_MAX ? static_cast<int32_t>(at) : 0;
  }
  return 0;
}

intptr_t PathAccessor(ISupports* t, AccessorValue* value, int) {
  value->text = HostPathText(FileOf(t)->path);
  return 0;
}

// ---- create and open

void OpenFile(ISupports* t, CVar& result, uint32_t argc, CVar* const* args, bool create) {
  // Shared body of create and open. The arguments are checked before the old file is closed, so a
  // wrong type or a refused device name leaves the object's current file open. A failure after
  // CloseQuietly leaves the object with no file.
  CheckArgCount(argc, 1, 2);
  const std::u16string name = NameArgument(*args[0]);
  std::u16string access;
  if (argc >= 2) access = NameArgument(*args[1]);
  if (create && IsDeviceName(name)) ThrowRuntimeError(185, FileNamePart(name));
  CFileObject* f = FileOf(t);
  f->CloseQuietly();
  const bool standard = !create && IsStandardFileName(name);
  const std::u16string full = standard ? name
                              : create  ? FullPathName(name)
                                        : ResolveFileName(kFileKindUnknown, name, kOpenFlags);
  FileCause cause = FileCause::None;
  // A missing second argument reaches the layer as null, which keeps it distinct from an empty
  // text that the program passed.
  const std::u16string* mode = argc >= 2 ? &access : nullptr;
  const int32_t h = create ? LowFileCreate(full, mode, &cause) : LowFileOpen(full, mode, &cause);
  // Create reports the name as the program wrote it, open the resolved one. The fields are
  // assigned only after this check, so a failed call leaves handle at -1 and path empty.
  if (h < 0) ThrowRuntimeError(FileErrorToRuntimeError(cause, 0), HostPathText(create ? name : full));
  f->handle = h;
  f->path = standard ? std::u16string() : full;
  result.SetLogical(1);
}

void MethodCreate(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  OpenFile(t, result, argc, args, true);
}

void MethodOpen(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  OpenFile(t, result, argc, args, false);
}

// Answers true even when nothing was open. Unlike CloseQuietly it does not ask LowFileIsOpen
// first; a held handle goes straight to the layer.
void MethodClose(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CFileObject* f = FileOf(t);
  if (f->handle >= 0) LowFileClose(f->handle);
  f->handle = -1;
  f->path.clear();
  result.SetLogical(1);
}

// ---- reading and writing (the handle goes to the layer unchanged)

void MethodRead(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const uint32_t n = CountArgument(NumberArgument(*args[0]));
  result.SetString(LowFileRead(FileOf(t)->handle, n));
}

// Serves both readln and gets. Without a count, LowFileLineLength supplies one for this handle;
// without a second argument the line ending is CR LF.
void MethodReadln(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 0, 2);
  const int32_t h = FileOf(t)->handle;
  std::string eol = "\r\n";
  if (argc >= 2) eol = EndOfLineArgument(*args[1]);
  uint32_t n = 0;
  if (argc >= 1)
    n = CountArgument(NumberArgument(*args[0]));
  else
    n = LowFileLineLength(h);
  result.SetString(LowFileGets(h, eol, n));
}

void MethodWriteln(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 3);
  const std::u16string text = NameArgument(*args[0]);
  const uint32_t n = argc >= 2 ? CountArgument(NumberArgument(*args[1])) : 0x3FFFFFFF;
  std::string eol = "\r\n";
  if (argc >= 3) eol = EndOfLineArgument(*args[2]);
  result.SetInt(static_cast<int32_t>(LowFilePuts(FileOf(t)->handle, text, n, eol)));
}

void MethodWrite(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const std::u16string text = NameArgument(*args[0]);
  const uint32_t n = argc >= 2 ? CountArgument(NumberArgument(*args[1])) : 0x3FFFFFFF;
  result.SetInt(static_cast<int32_t>(LowFileWrite(FileOf(t)->handle, text, n)));
}

void MethodSeek(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const double offset = ValueToDouble(NumberArgument(*args[0]));
  const double origin = argc >= 2 ? ValueToDouble(NumberArgument(*args[1])) : 0;
  // The comparisons are negated so that NaN, for which they are all false, is refused too. An
  // offset beyond 2,147,483,647 either way, or an origin such as 0.5 or 3, raises 192. This has to
  // come before the casts below, because converting NaN or an out-of-range double to an integer is
  // undefined.
  if (!(std::fabs(offset) <= 2147483647.0) || !(origin == 0 || origin == 1 || origin == 2))
    ThrowRuntimeError(192);
  const int64_t at = LowFileSeek(FileOf(t)->handle, static_cast<int64_t>(offset), static_cast<int>(origin));
  // Only the offset is limited to 31 bits, not the position reached: two seeks of 2,000,000,000
  // from the current position end at 4,000,000,000, which an int could not hold.
  SetIntegerOrNumber(result, static_cast<double>(at));
}

void MethodEof(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(LowFileAtEof(FileOf(t)->handle));
}

void MethodFlush(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(LowFileFlush(FileOf(t)->handle));
}

void MethodError(ISupports*, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetInt(static_cast<int32_t>(LowFileErrorNumber()));
}

// ---- queries by name

FileFacts FactsOf(uint32_t argc, CVar* const* args, bool sizeOnly) {
  // Common front of the date, time, size and short-name queries. A wildcard or a file whose facts
  // cannot be read raises error 7, so callers get usable facts or do not continue. The size query
  // alone is exempt from the length limit.
  CheckArgCount(argc, 1, 1);
  const std::u16string name = NameArgument(*args[0]);
  if (HasWildcard(name) || (!sizeOnly && name.size() > kMaxQueryName)) ThrowRuntimeError(7, name);
  FileFacts facts;
  const std::u16string resolved = ResolveFileName(kFileKindUnknown, name, kResolveSearchPath);
  if (!QueryFileFacts(resolved, facts)) ThrowRuntimeError(7, resolved);
  return facts;
}

void MethodDate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetDate(FactsOf(argc, args, false).writeDay);
}

void MethodCreateDate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  const FileFacts f = FactsOf(argc, args, false);
  // Creation data may be absent, so hasCreation is tested before createDay is used.
  // MethodCreateTime does the same and answers an empty text.
  result.SetDate(f.hasCreation ? f.createDay : kBlankDate);
}

void MethodAccessDate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetDate(FactsOf(argc, args, false).accessDay);
}

void MethodTime(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetString(TimeToText(FactsOf(argc, args, false).writeTimeMs, true, false));
}

void MethodCreateTime(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  const FileFacts f = FactsOf(argc, args, false);
  result.SetString(f.hasCreation ? TimeToText(f.createTimeMs, true, false) : std::u16string());
}

// Sizes of 4 GB and more are answered as numbers, never wrapped.
void MethodSize(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  SetIntegerOrNumber(result, static_cast<double>(FactsOf(argc, args, true).size));
}

// The host keeps no short names: the short form is the long one.
void MethodShortName(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  // Called only for its checks; the facts are dropped. A wrong count, a non-text argument or a
  // missing file raises here, so the code below can use args[0] without testing it again.
  FactsOf(argc, args, false);
  // The path as this machine writes it; with FULLPATH off its file name
  // alone, since a host path has no drive to put before it.
  const std::u16string full =
      HostPathText(ResolveFileName(kFileKindUnknown, args[0]->View(), kResolveSearchPath));
  if (GetSetState().switches[kSetFullPath]) return result.SetString(full);
  result.SetString(FileNamePart(full));
}

// ---- rename, copy, delete, exists

// A name argument of rename and copy; a cancelled dialog is no name.
std::u16string NameFor(const CVar& cell, unsigned flags, unsigned titleId) {
  const std::u16string text = NameArgument(cell);
  std::optional<std::u16string> name = GetFileNameArgument(&text, kFileKindUnknown, flags, titleId);
  // RefusableFileAction turns this exception into the answer false, so NameFor has to be called
  // inside the action passed to it.
  if (!name || name->empty()) throw CEndIntExecException(Resumption::IgnoreError);
  return *name;
}

// Runs a rename or copy; the program's quiet end after a refusal (code 3)
// is the answer false.
template <typename Action>
void RefusableFileAction(CVar& result, Action action) {
  try {
    action();
  } catch (const CEndIntExecException& e) {
    if (e.code != Resumption::IgnoreError) throw;
    result.SetLogical(0);
    return;
  }
  result.SetLogical(1);
}

void MethodRename(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  RefusableFileAction(result, [&] {
    const std::u16string source = NameFor(*args[0], kSourceFlags, kSourceTitle);
    const std::u16string target = NameFor(*args[1], kTargetFlags, kTargetTitle);
    if (!RenameNoReplace(source, target)) {
      // The error code is read straight after the failed rename, before another call can replace
      // it. An existing target raises 8 with the target's name; any other failure raises 10 with
      // the source's name.
      if (GetLastError() == ERROR_ALREADY_EXISTS) ThrowRuntimeError(8, target);
      ThrowRuntimeError(10, source);
    }
    ShowProgressText(FormatMessageText(ResourceString(20542), {source}), 0);
  });
}

void MethodCopy(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  RefusableFileAction(result, [&] {
    const std::u16string source = NameFor(*args[0], kSourceFlags, kSourceTitle);
    const std::u16string target = NameFor(*args[1], kTargetFlags, kTargetTitle);
    CopyDiskFile(source, target, GetSetState().switches[kSwitchTalk] != 0);
  });
}

void MethodDelete(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const std::u16string name = NameArgument(*args[0]);
  bool recycle = false;
  if (argc >= 2) {
    if (!args[1]->Is(kFlagLogical)) ThrowRuntimeError(163, ResourceString(kLogicalExpected));
    recycle = args[1]->ToLong() != 0;
  }
  // Confirmation is requested only when the program asked for recycling and the safety switch is
  // on; a plain delete passes false whatever the switch says.
  const bool confirm = recycle && GetSetState().switches[kSetSafety];
  const std::optional<std::u16string> resolved =
      ResolveWildcardFileName(kFileKindUnknown, name, kDeleteFlags, kDeleteTitle);
  // The tests run left to right, so a missing or empty resolved name answers false before
  // DeleteFileChecked is called.
  result.SetLogical(resolved && !resolved->empty() && DeleteFileChecked(*resolved, true, recycle, confirm));
}

void MethodExists(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(FileExistsAlongPath(NameArgument(*args[0])));
}

// clang-format off
enum : uint32_t { kHandleRecord = kFileRecords, kPositionRecord, kPathRecord };
// The last column is the operation number that RegisterFileClass ties to an accessor: 0 handle, 1
// position, 2 path. Both places must change together, or a property would reach the wrong
// accessor.
const MemberRecord kFileRows[] = {
    //       number           name          cat  type            flags  interface       op
    Property(kHandleRecord,   u"handle",    0,   kMemberInteger, 0x1,   kIidFileObject, 0),
    Property(kPositionRecord, u"position",  0,   kMemberInteger, 0x1,   kIidFileObject, 1),
    Property(kPathRecord,     u"path",      0,   kMemberString,  0x1,   kIidFileObject, 2),
};
const uint16_t kFileMembers[] = {kRecordClassName, kRecordBaseClassName, kHandleRecord, kPositionRecord, kPathRecord,
                                 kEndOfMembers};
const uint32_t kAnyResult[] = {kTypeLogical};
// All the methods share this one signature, so the real limits on argument count and type are
// those enforced inside each method.
const MethodSignature kAnyArguments = {1 | 0x8000, kAnyResult};
// readln and gets share one entry, as do writeln and puts. The table is passed on without a
// length, so the row with the null name must stay last.
const MethodRecord kFileMethods[] = {
    //  name             interface       entry              signature       kind text
    {-1, u"create",      kIidFileObject, MethodCreate,      &kAnyArguments, 0,   0},  // 3
    {-1, u"open",        kIidFileObject, MethodOpen,        &kAnyArguments, 0,   0},  // 4
    {-1, u"close",       kIidFileObject, MethodClose,       &kAnyArguments, 0,   0},  // 5
    {-1, u"read",        kIidFileObject, MethodRead,        &kAnyArguments, 0,   0},  // 6
    {-1, u"readln",      kIidFileObject, MethodReadln,      &kAnyArguments, 0,   0},  // 7
    {-1, u"gets",        kIidFileObject, MethodReadln,      &kAnyArguments, 0,   0},  // 7
    {-1, u"writeln",     kIidFileObject, MethodWriteln,     &kAnyArguments, 0,   0},  // 8
    {-1, u"puts",        kIidFileObject, MethodWriteln,     &kAnyArguments, 0,   0},  // 8
    {-1, u"write",       kIidFileObject, MethodWrite,       &kAnyArguments, 0,   0},  // 9
    {-1, u"seek",        kIidFileObject, MethodSeek,        &kAnyArguments, 0,   0},  // 10
    {-1, u"eof",         kIidFileObject, MethodEof,         &kAnyArguments, 0,   0},  // 11
    {-1, u"flush",       kIidFileObject, MethodFlush,       &kAnyArguments, 0,   0},  // 12
    {-1, u"date",        kIidFileObject, MethodDate,        &kAnyArguments, 0,   0},  // 13
    {-1, u"createDate",  kIidFileObject, MethodCreateDate,  &kAnyArguments, 0,   0},  // 14
    {-1, u"accessDate",  kIidFileObject, MethodAccessDate,  &kAnyArguments, 0,   0},  // 15
    {-1, u"time",        kIidFileObject, MethodTime,        &kAnyArguments, 0,   0},  // 16
    {-1, u"createTime",  kIidFileObject, MethodCreateTime,  &kAnyArguments, 0,   0},  // 17
    {-1, u"shortName",   kIidFileObject, MethodShortName,   &kAnyArguments, 0,   0},  // 18
    {-1, u"size",        kIidFileObject, MethodSize,        &kAnyArguments, 0,   0},  // 19
    {-1, u"rename",      kIidFileObject, MethodRename,      &kAnyArguments, 0,   0},  // 20
    {-1, u"copy",        kIidFileObject, MethodCopy,        &kAnyArguments, 0,   0},  // 21
    {-1, u"delete",      kIidFileObject, MethodDelete,      &kAnyArguments, 0,   0},  // 22
    {-1, u"exists",      kIidFileObject, MethodExists,      &kAnyArguments, 0,   0},  // 23
    {-1, u"error",       kIidFileObject, MethodError,       &kAnyArguments, 0,   0},  // 24
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

// The pointer is returned without AddRef, so the caller borrows it. Other interface numbers give
// null.
ISupports* CFileObject::QueryInterface(int id) {
  return id == kIidFileObject ? static_cast<IFileObject*>(this) : nullptr;
}

void CFileObject::CloseQuietly() {
  if (handle >= 0 && LowFileIsOpen(handle)) LowFileClose(handle);
  handle = -1;
  path.clear();
}

// Private, so outside code cannot delete the object and has to use Release. A file the program
// left open is closed here.
CFileObject::~CFileObject() { CloseQuietly(); }

void NativeNewFile(ISupports*, CVar& result, uint32_t argc, CVar* const*) {
  if (argc) ThrowRuntimeError(59, u"0");
  RegisterFileClass();
  auto* file = new CFileObject();
  CAutoDispatch* object = NewBuiltinObject(kClassFile, static_cast<CSupports*>(file));
  file->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  result.SetObject(self);
  // The reference obtained from Self is given back only after result has taken the object, so the
  // object is held throughout.
  self->Release();
}

void RegisterFileClass() {
  static bool registered = false;
  if (registered) return;
  // Set before the work, so later calls return at once and NativeNewFile can call this for each
  // new object. The property rows are added before SetClassMembers refers to their numbers.
  registered = true;
  AddMemberRecords(kFileRows, std::size(kFileRows));
  RegisterInterfaceOperation(kIidFileObject, 0, HandleAccessor);
  RegisterInterfaceOperation(kIidFileObject, 1, PositionAccessor);
  RegisterInterfaceOperation(kIidFileObject, 2, PathAccessor);
  SetClassMembers(kClassFile, kFileMembers, kFileMethods);
}

}  // namespace vorn
