// RESTORE IMAGE: the image instruction shows a picture file in a viewer
// form of its own (one Image filling it, titled with the file's name),
// prints that form's page when asked and closes it after a time-out; from
// a binary field, the form's Image is bound to the field. The
// instruction's word 1 holds the clause bits the compiler set; the stack
// holds the source under the time-out (or an unused cell).
#include <optional>
#include <string>

#include "app/file_choice.h"
#include "app/mdi_child.h"
#include "controls/media/image.h"
#include "data/engine/engine_text.h"
#include "data/engine/field_cells.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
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

// The viewer of a binary field: an Image bound to the field by its
// qualified name, titled with it (alias and field).
ISupports* OpenBinaryFieldViewer(const VarType& field, std::u16string& title) {
  data::CFenwaDriver* owner = data::DriverOfHandle(data::FieldCell::Driver(field));
  const vxe::FieldDesc* desc = owner ? owner->FieldDescAt(data::FieldCell::Position(field)) : nullptr;
  if (!desc) ThrowRuntimeError(kRestoreNotBinaryField);
  title = owner->Alias() + u"->" + data::CurrentToWide(desc->name);
  CVar source;
  source.MakeEmpty();
  source.SetString(u"binary " + title);
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{source};
  return OpenFileViewer(true, u"", source, title);
}

void ShowImageInstruction() {
  const unsigned flags = Regs.pc[1];
  int32_t seconds = 0;
  if (flags & kRestoreTimeout) seconds = VmPopLong();
  else VmDrop();
  ISupports* viewer = nullptr;
  std::u16string title;
  if (!(flags & kRestoreFromFile)) {
    // The value must be a reference to a binary field (51 otherwise).
    const VarType& top = *Regs.sp;
    const bool fieldCell = top.type >= kFieldCellFirstKind && top.type <= kFieldCellLastKind;
    const bool binary = fieldCell && data::FieldCell::BlobKind(top) == data::kBlobBinary;
    if (!binary) {
      VmDrop();
      ThrowRuntimeError(kRestoreNotBinaryField);
    }
    const VarType field = top;
    VmDrop();
    viewer = OpenBinaryFieldViewer(field, title);
  } else {
    const FileKind kind = RestoreImageFileKind(flags);
    const std::optional<std::u16string> name = PopStringArg(kind, 0, kRestoreDialogTitle);
    if (!name) return;
    CVar none;
    none.MakeEmpty();
    title = name->substr(GetFileNamePart(*name));
    viewer = OpenFileViewer(false, *name, none, title);
    if (viewer && IsProgramExecuting()) RecentListManager().AddFile(HostPathText(*name), kind, kRecentOpenAction);
  }
  if (!viewer) return;
  auto* image = dynamic_cast<CPellanImage*>(QueryAs<CPellanPanelObject>(viewer, kIidControl));
  if (!image) return;
  // Titled with the file's name part, or the field's qualified name.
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
