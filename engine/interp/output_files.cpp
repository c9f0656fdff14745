#include "engine/interp/output_files.h"

#include <string>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/services/output.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

// The text kind of output files, their name flags (64 keeps an existing
// file for ADDITIVE, 96 also asks before replacing one) and the title of a
// prompted name.
constexpr FileKind kOutputFileKind = 64;
constexpr unsigned kAppendNameFlags = 64, kNewNameFlags = 96;
constexpr unsigned kTitleOutputFile = 20588;

void AlternateOff() {
  CloseAlternateFile();
  GetSetState().switches[kSetAlternate] = 0;
}

// 347: ADDITIVE flag; the file name on top.
void OpSetAlternateTo() {
  const bool additive = Regs.pc[1] & 1;
  CloseAlternateFile();
  const CVar& top = *Regs.sp;
  const bool blank = !top.Is(kFlagCharacter) || !top.Text() ||
                     top.View().find_first_not_of(u' ') == std::u16string_view::npos;
  if (blank && !top.Is(kFlagNullKind)) {
    VmDrop();
    GetSetState().switches[kSetAlternate] = 0;
    return;
  }
  std::optional<std::u16string> name =
      PopStringArg(kOutputFileKind, additive ? kAppendNameFlags : kNewNameFlags, kTitleOutputFile);
  if (!name) return;
  const std::string path = ResolveWindowsPathForCreate(*name);
  if (path.empty() || !OpenAlternateFile(path, additive)) RaiseErrorArg(248, *name);
}

void OpSetAlternateToNone() { AlternateOff(); }

}  // namespace

void RegisterOutputFileHandlers() {
  RegisterOpcodeHandler(OP_SET_ALTERNATE_TO, OpSetAlternateTo);
  RegisterOpcodeHandler(OP_SET_ALTERNATE_TO_NONE, OpSetAlternateToNone);
}

}  // namespace vorn
