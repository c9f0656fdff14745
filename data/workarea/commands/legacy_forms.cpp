/*
 * Finds out whether a form name leads to a generated program or to a binary definition, runs the
 * program route, and reads definition files into memory. ChooseFormFile pops the FORM operand and
 * returns a route; RunFormProgram then consumes the operands left on the stack, while a binary
 * route leaves them to its caller, which can load the file with ReadLegacyFile. The runtime
 * program looks in the archive first and never falls back to a generated source. While a form
 * program runs, the shared TALK and PRINTER switches are changed, and guards put them back on
 * every way out.
 */
#include "data/workarea/commands/legacy_forms.h"

#include <optional>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/output_files.h"
#include "engine/interp/print_jobs.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/services/archive_files.h"
#include "engine/services/program_kind.h"
#include "engine/services/low_files.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"
#include "platform/path_names.h"

namespace vorn::data {

namespace {

constexpr size_t kMaxFormName = 259;
constexpr unsigned kPromptOptions = 400;  // search path, may be missing, keep the name

// Compares the kinds that the extensions map to, not their spelling; a path without an extension
// matches no kind.
bool SameExtension(std::u16string_view path, FileKind kind) {
  const size_t dot = GetFileExtension(path);
  return dot != std::u16string_view::npos && FileKindFromName(path.substr(dot)) == kind;
}

std::u16string FileNameOf(const std::u16string& path) { return path.substr(GetFileNamePart(path)); }

// The runtime program's choice once the archive holds no compiled form of
// the name: nothing is compiled, so only the binary definition prints.
FormFileChoice ChooseRuntimeFormFile(const std::u16string& given, const std::u16string& name, FileKind binary) {
  // `given` is the name as asked for and `name` what the file argument made of it. An existing
  // file of another kind leaves the route at kNothing, without an error.
  FormFileChoice choice;
  if (FileExists(name)) {
    if (GetFileExtension(name) != std::u16string::npos && FileKindOfName(name) == binary) {
      choice.route = FormFileChoice::kBinary;
      choice.path = name;
    }
    return choice;
  }
  choice.route = FormFileChoice::kBinary;
  choice.path = ResolveFileName(binary, given, 0x10);
  if (choice.path.empty()) ThrowRuntimeError(7, FileNameOf(given));
  return choice;
}

}  // namespace

std::u16string ArchivedFormProgram(std::u16string_view given, FileKind object) {
  std::u16string name = UpperText(given);
  // Without this an empty name would get the extension and be looked up as a file of its own.
  if (name.empty()) return {};
  if (GetFileExtension(name) == std::u16string::npos) ChangeExtensionToKind(name, object);
  return SameExtension(name, object) && ArchiveHolds(name) ? name : std::u16string();
}

FormFileChoice ChooseFormFile(const FormFileKinds& kinds) {
  CVar& top = *Regs.sp;
  std::u16string given;
  // A null operand leaves `given` empty, so it is handled like an empty name.
  if (!top.Is(kFlagNullKind)) {
    ValueCoerceToString(top);
    given = std::u16string(top.View());
  }
  VmDrop();
  while (!given.empty() && given.back() == u' ') given.pop_back();
  // Measured after the trailing blanks are gone, so padding does not count towards the limit.
  if (given.size() > kMaxFormName) ThrowRuntimeError(185, given);
  FormFileChoice choice;
  if (RunningAsRuntime()) {
    // The compiled form in the archive comes before anything on disk.
    if (std::u16string archived = ArchivedFormProgram(given, kinds.object); !archived.empty()) {
      choice.route = FormFileChoice::kProgram;
      choice.path = std::move(archived);
      return choice;
    }
  }
  // An empty name is passed as a null pointer; no result means that nothing was chosen, and the
  // route stays kNothing.
  std::optional<std::u16string> name =
      GetFileNameArgument(given.empty() ? nullptr : &given, kinds.prompt, kPromptOptions, kinds.titleId);
  if (!name) return choice;
  // The lookups below search by `given`, so a name picked at the prompt has to take its place.
  if (given.empty()) given = *name;
  if (RunningAsRuntime()) return ChooseRuntimeFormFile(given, *name, kinds.binary);
  if (FileExists(*name)) {
    if (GetFileExtension(*name) == std::u16string::npos) return choice;
    const FileKind kind = FileKindOfName(*name);
    if (kind == kinds.source || kind == kinds.object) {
      choice.route = FormFileChoice::kProgram;
      choice.path = *name;
      // Both kinds of program leave here under the source's name, which is the name RunFormProgram
      // hands to DO.
      if (kind == kinds.object) ChangeExtensionToKind(choice.path, kinds.source);
    } else if (kind == kinds.binary) {
      choice.route = FormFileChoice::kBinary;
      choice.path = *name;
    }
    return choice;
  }
  // A name without an extension is tried as source, then object, then binary. One with the
  // source's extension is tried as source, then object, and never as binary. One with another
  // extension skips the object.
  const bool noExtension = GetFileExtension(given) == std::u16string::npos;
  std::u16string found = ResolveFileName(kinds.source, given, 0x90);
  if (found.empty() && noExtension) found = ResolveFileName(kinds.object, given, 0x90);
  if (found.empty() && SameExtension(given, kinds.source)) {
    // Changed in a copy, so that error 7 still names the source that was asked for.
    std::u16string object = given;
    ChangeExtensionToKind(object, kinds.object);
    found = ResolveFileName(kinds.object, object, 0x90);
    if (found.empty()) ThrowRuntimeError(7, FileNameOf(given));
  }
  if (!found.empty()) {
    choice.route = FormFileChoice::kProgram;
    choice.path = ChangeExtensionToKind(found, kinds.source);
    return choice;
  }
  choice.route = FormFileChoice::kBinary;
  choice.path = ResolveFileName(kinds.binary, given, 0x10);
  if (choice.path.empty()) ThrowRuntimeError(7, FileNameOf(given));
  return choice;
}

void DropOperands(int n) {
  for (int i = 0; i < n; ++i) VmDrop();
}

void RunFormProgram(const std::u16string& path, bool toPrinter, bool toFile, int operands,
                    std::vector<CVar> (*arguments)(unsigned flags), unsigned flags) {
  const int area = CurrentWorkAreaSet().Selected();
  // `operands` counts what ChooseFormFile left on the stack; this is the only exit that uses it.
  if (!EnsureTableInCurrentWorkArea(area)) return DropOperands(operands);
  ToOutputsGuard to(toPrinter, toFile);
  VmDrop();  // the VIEW operand
  ScopeOperands cells = PopScopeOperands();
  std::vector<CVar> values = arguments(flags);
  // The guards run in reverse order: the scope ends first, then the name is released, the switches
  // are restored and these values are released. They also run when the program raises an error.
  ScopeExit release([&] {
    for (CVar& a : values) a.Release();
  });
  SetState& set = GetSetState();
  // Saved before the two switches are changed below.
  const int32_t talk = set.switches[kSetTalk], printer = set.switches[kSetPrinter];
  ScopeExit restore([&] {
    GetSetState().switches[kSetTalk] = talk;
    // If PRINTER was on already, setting it to 1 changed nothing and there is nothing to undo.
    if (!printer) GetSetState().switches[kSetPrinter] = 0;
    EndPrintJobState();  // a job the program left open ends with it
  });
  set.switches[kSetTalk] = 0;
  if (toPrinter) set.switches[kSetPrinter] = 1;
  CVar name;
  name.MakeEmpty();
  name.SetString(path);
  ScopeExit releaseName([&] { name.Release(); });
  std::vector<const VarType*> pointers;
  // These point into `values`, which must not grow or shrink until the program has returned.
  for (const CVar& a : values) pointers.push_back(&a);
  // The program walks the records itself, inside the command's scope: its
  // conditions stay installed on the work area while it runs, and an empty
  // scope runs nothing.
  CScope scope(CScope::kCommand, flags & 0x7F, cells.count, std::move(cells.forCondition),
               std::move(cells.whileCondition));
  ScopeExit end([&] { scope.End(); });
  if (scope.Start(GetTableDriver(area))) DoProgramWithArguments(name, pointers);
  to.Close();
}

std::string ReadLegacyFile(const std::u16string& path, size_t limit, unsigned readError) {
  // Only the open uses this path; the errors name the path the caller gave.
  const std::u16string served = RunningAsRuntime() ? RuntimeReadPath(path) : path;
  HANDLE h = CreateFileW(served.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), 0), HostPathText(path));
  // With a limit of 100, a file of 250 bytes returns 101 bytes and shows as too long, while one of
  // 60 returns 60.
  std::string bytes(limit + 1, '\0');
  DWORD got = 0;
  const bool ok = ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) != 0;
  // Closed before the result is tested, so a read error does not leak the handle.
  CloseHandle(h);
  if (!ok) ThrowRuntimeError(readError, path);
  bytes.resize(got);
  return bytes;
}

// An offset past the end gives empty text, and a field cut short by the end of the data gives what
// is there. From the bytes AB, 0, CD, offset 0 with max 5 gives "AB", and offset 3 with max 1
// gives "C".
std::u16string NarrowField(std::string_view bytes, size_t at, size_t max) {
  if (at >= bytes.size()) return {};
  std::string_view rest = bytes.substr(at, max);
  const size_t end = rest.find('\0');
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  std::u16string out;
  LocaleNarrowToWide(out, rest);
  return out;
}

// Only the space character counts as blank here and in TrimRight; a tab is text.
bool IsBlankText(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

std::u16string TrimRight(std::u16string_view text) {
  const size_t end = text.find_last_not_of(u' ');
  return std::u16string(end == std::u16string_view::npos ? std::u16string_view() : text.substr(0, end + 1));
}

}  // namespace vorn::data
