// RESTORE IMAGE: the image instruction shows a picture file in a viewer
// form of its own (one Image filling it, titled with the file's name),
// prints that form's page when asked and closes it after a time-out. The
// instruction's word 1 holds the clause bits the compiler set; the stack
// holds the source under the time-out (or an unused cell).
#include <optional>
#include <string>

#include "app/file_choice.h"
#include "app/mdi_child.h"
#include "controls/media/image.h"
#include "data/engine/field_cells.h"
#include "engine/builtins/file_arguments.h"
#include "engine/builtins/recent_lists.h"
#include "engine/compiler/external_statements.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/run_escape.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window_base.h"
#include "forms/language/value_viewer.h"
#include "host/os/paths.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr unsigned kRestoreFromFile = 0x1, kRestoreTimeout = 0x4, kRestoreToPrinter = 0x2000;
constexpr unsigned kRestoreNotBinaryField = 51;
constexpr unsigned kRestoreDialogTitle = 32195;  // "Open Image"
constexpr int32_t kRecentOpenAction = 2;
// Field reference cells carry their field's kind as their type.
constexpr int kFieldCellFirstKind = 1, kFieldCellLastKind = 31;

void ShowImageInstruction() {
  const unsigned flags = Regs.pc[1];
  int32_t seconds = 0;
  if (flags & kRestoreTimeout) seconds = VmPopLong();
  else VmDrop();
  if (!(flags & kRestoreFromFile)) {
    // The value must be a reference to a binary field (51 otherwise); the
    // viewer of a work area's field is not built yet.
    const VarType& top = *Regs.sp;
    const bool fieldCell = top.type >= kFieldCellFirstKind && top.type <= kFieldCellLastKind;
    const bool binary = fieldCell && data::FieldCell::BlobKind(top) == data::kBlobBinary;
    VmDrop();
    if (!binary) ThrowRuntimeError(kRestoreNotBinaryField);
    RaiseNotAvailable(u"RESTORE IMAGE FROM BINARY");
  }
  const FileKind kind = RestoreImageFileKind(flags);
  const std::optional<std::u16string> name = PopStringArg(kind, 0, kRestoreDialogTitle);
  if (!name) return;
  CVar none;
  none.MakeEmpty();
  const std::u16string title = name->substr(GetFileNamePart(*name));
  ISupports* viewer = OpenFileViewer(false, *name, none, title);
  if (!viewer) return;
  if (IsProgramExecuting()) RecentListManager().AddFile(HostPathText(*name), kind, kRecentOpenAction);
  auto* image = dynamic_cast<CPellanImage*>(QueryAs<CPellanPanelObject>(viewer, kIidControl));
  if (!image) return;
  // Titled with the file's name part.
  if (ISupports* form = GetWndObject(image->FormWindow())) {
    CVar text;
    text.MakeEmpty();
    text.SetString(title);
    SetMemberByName(form, u"text", text);
    text.Release();
  }
  if (flags & kRestoreToPrinter) PrintObjectPage(dynamic_cast<CSystemMDIChildWnd*>(image->FormWindow()));
  if (seconds > 0) image->CloseAfter(seconds);
}

}  // namespace

void RegisterImageInstruction() { RegisterOpcodeHandler(OP_RESTORE_IMAGE, ShowImageInstruction); }

}  // namespace vorn
