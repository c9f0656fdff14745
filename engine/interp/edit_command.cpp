#include "engine/interp/edit_command.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/builtins/outside_programs.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/loader.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/app.h"
#include "engine/services/source_editor.h"
#include "host/os/paths.h"
#include "host/os/process.h"
#include "host/os/text.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr unsigned kFlagCreate = 0x4000, kFlagAnyFile = 0x20;
constexpr FileKind kProgramSourceKind = 23, kTextFileKind = 64;
constexpr unsigned kCreateNameFlags = 18912, kModifyNameFlags = 49552, kChooseSourceTitle = 20589;
constexpr int32_t kRecentEditAction = 9;

bool HasExtension(std::u16string_view name) {
  const size_t cut = name.find_last_of(u"\\/:");
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string_view::npos && (cut == std::u16string_view::npos || dot > cut);
}

// The editor the terminal user chose, when one can own the terminal.
std::u16string TerminalEditor() {
  if (!StandardInputIsTerminal()) return {};
  for (const char* variable : {"VISUAL", "EDITOR"})
    if (const char* value = std::getenv(variable); value && *value) return Utf8ToUtf16(value);
  return {};
}

// 258 flags, line: the name (or nothing), a further value on top.
void OpEditSourceFile() {
  const unsigned flags = OperandWord(1);
  VmDrop();
  const bool noName = Regs.sp->type == kTypeFree;
  std::u16string name = noName ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  if (!GetSetState().switches[kSetDesign]) RaiseError(197);
  name = TrimBlanks(name);
  const FileKind kind = (flags & kFlagAnyFile) ? kTextFileKind : kProgramSourceKind;
  std::u16string file = name;
  const bool exists = !name.empty() && !ResolveFileName(kFileKindUnknown, name, kResolveSearchPath | kResolveMayBeMissing).empty();
  if (name.empty() || HasExtension(name) || !exists) {
    // No name, or one to complete: the dialog road, which a terminal
    // answers with nothing when it must ask.
    const std::optional<std::u16string> chosen =
        ResolveWildcardFileName(kind, name.empty() ? u"?" : name,
                                (flags & kFlagCreate) ? kCreateNameFlags : kModifyNameFlags, kChooseSourceTitle);
    if (!chosen || chosen->empty()) {
      Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
      return;
    }
    file = *chosen;
  }
  std::u16string editor = GetSetState().editorTexts[1];
  // In the environment, without an editor of SET EDITOR, the file opens in
  // the environment's own; the editor's save releases the program file.
  if (editor.empty()) {
    if (SourceEditorOpener open = GetSourceEditorOpener()) {
      if (!open(file, kind == kTextFileKind)) RaiseErrorArg(198, u"MODIFY COMMAND (the editor could not open the file)");
      if (IsAtCommandLevel()) RecentListManager().AddFile(file, kind, kRecentEditAction);
      Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
      return;
    }
  }
  if (editor.empty()) editor = TerminalEditor();
  if (editor.empty()) RaiseErrorArg(198, u"MODIFY COMMAND (no editor: SET EDITOR TO)");
  // The file is one argument of its own: blanks and shell characters in its
  // name cannot split it or run anything.
  std::string hostPath;
  if (WindowsToHostPath(file, hostPath) != 0) hostPath = Utf16ToUtf8(file);
  uint32_t exitCode = 0;
  RunDosCommand(editor + u" " + QuoteArgument(Utf8ToUtf16(hostPath)), kRunWait, &exitCode);
  // The editor was waited for: an open procedure file of the edited name
  // is opened again at once, so that its next call runs the new code.
  ReleaseProgramFile(file, true);
  // Typed at the command level, the file goes to the recent files.
  if (IsAtCommandLevel()) RecentListManager().AddFile(file, kind, kRecentEditAction);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

}  // namespace

void RegisterEditCommandHandlers() { RegisterOpcodeHandler(OP_MODIFY_COMMAND, OpEditSourceFile); }

}  // namespace vorn
