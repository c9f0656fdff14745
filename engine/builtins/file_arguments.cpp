/*
 * Turns a file-name argument into a resolved name and gives the file resolver its access to
 * interpreter state. PopStringArg takes the name off the value stack and hands it to
 * GetFileNameArgument, which asks a dialog when there is no name and then passes the result to the
 * resolver. The resolver calls back through a table of functions, so RegisterFileResolverServices
 * has to run before names are resolved.
 */
#include "engine/builtins/file_arguments.h"

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "engine/objects/file_names.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/low_files.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/services/program_kind.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Only the first chosen name is returned; a cancelled dialog and an answer without names both give
// nothing. The option of the request counts only for a save, since an open passes 0.
std::optional<std::u16string> ShowFileDialog(const FileDialogAsk& ask) {
  if (!App().HasFileDialogs()) RaiseNotAvailable(u"file dialog");
  FileDialogRequest request;
  request.pattern = ask.initialName;
  request.title = ask.title;
  request.fileTypes = ask.filter;
  request.options = ask.save ? ask.option | 4 : 0;
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return std::nullopt;
  return answer.NameAt(0);
}

// A file that an output device writes (the printer, the alternate file, the
// TO targets of a listing).
bool IsOutputDeviceFile(std::u16string_view path) {
  OutputDeviceVariables& d = DeviceVariables();
  // The entries are pointers to the variables, so each device is read as it is now. An unset one
  // is skipped before its kind or name is touched.
  for (const DeviceVariable* device : {&d.PrinterDevice, &d.AlternateDevice, &d.ToPrinterDevice, &d.ToFileDevice,
                                       &d.SayDevice})
    if (*device && (*device)->GetKind() != kDeviceNull && StrCompareNoCase((*device)->Name(), path)) return true;
  return false;
}

// The lambdas read the settings when called, not when the table is built, so a later change of SET
// PATH or SAFETY is seen without registering again.
FileResolverServices MakeServices() {
  FileResolverServices s;
  s.resolveSourceAlias = [](std::u16string_view name, std::u16string& out) { return ResolveSourceAlias(name, out); };
  s.searchPath = [] { return GetSetState().path; };
  s.safetyAndConsoleOn = [] { return GetSetState().switches[kSetSafety] && GetSetState().switches[kSetConsole]; };
  s.networkOn = [] { return GetSetState().network; };
  s.confirmOverwrite = [](std::u16string_view path, bool exclusive) { return ConfirmOverwrite(path, exclusive); };
  // A refused overwrite ends the command without a message.
  s.endQuietly = [] { throw CEndIntExecException(Resumption::IgnoreError); };
  s.raiseError = [](unsigned number, std::u16string_view argument) { ThrowRuntimeError(number, argument); };
  // The Windows error is first reduced to a file cause, and the cause together with the mode
  // selects the runtime error.
  s.raiseFileError = [](unsigned windowsError, unsigned mode, std::u16string_view name) {
    ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(windowsError), mode), HostPathText(name));
  };
  s.isManagedName = [](std::u16string_view path) { return GetFileNameManager().Holds(path); };
  s.isReservedName = IsOutputDeviceFile;
  s.fileDialog = ShowFileDialog;
  s.runtimeProgram = [] { return RunningAsRuntime(); };
  s.locateApplicationFile = LocateFileOfApplication;
  s.archiveHolds = [](std::u16string_view path) { return ArchiveHolds(path); };
  return s;
}

}  // namespace

void RegisterFileResolverServices() {
  // The resolver is given a pointer, so the table is static to outlive this call; a repeated call
  // registers the same table.
  static const FileResolverServices services = MakeServices();
  SetFileResolverServices(&services);
}

std::optional<std::u16string> GetFileNameArgument(const std::u16string* text, FileKind kind, unsigned flags,
                                                  unsigned titleId) {
  std::u16string name;
  if (!text) {
    // The prompt is the open or save dialog of the kind.
    FileDialogAsk ask;
    ask.save = (flags & kResolveForWrite) != 0;
    ask.title = std::u16string(ResourceString(titleId).substr(0, 80));
    ask.initialName = GetFileKindExtension(kind).empty() ? std::u16string() : FileKindPattern(kind);
    std::optional<std::u16string> chosen = ShowFileDialog(ask);
    if (!chosen) return std::nullopt;
    name = *chosen;
    // Only this bit is cleared: the other flags still govern how the chosen name is resolved.
    flags &= ~unsigned(kResolveForWrite);
  } else {
    name = *text;
  }
  return ResolveWildcardFileName(kind, name, flags, titleId);
}

std::optional<std::u16string> PopStringArg(FileKind kind, unsigned flags, unsigned titleId) {
  CVar& top = *Regs.sp;
  std::optional<std::u16string> text;
  if (!top.Is(kFlagNullKind)) {
    ValueCoerceToString(top);
    // The text is copied because the cell is dropped before the name is used.
    text = std::u16string(top.View());
    // A name of blanks names no file: it is asked for like a missing one,
    // never taken as the folder itself or as a file of only an extension.
    if (text->find_first_not_of(u' ') == std::u16string::npos) text.reset();
  }
  // The drop comes before the resolving, which may throw or return early on a cancel, so the
  // argument is off the stack on those paths too.
  VmDrop();
  return GetFileNameArgument(text ? &*text : nullptr, kind, flags, titleId);
}

}  // namespace vorn
