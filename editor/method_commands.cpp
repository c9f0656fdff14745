/*
 * Connects the method commands of a source editor to the procedure operations on its view and
 * decides when each may run. The message map leads to OnMethodCommand and Run, or to
 * OnUpdateMethodCommand, and both paths ask Enabled. The operations come from Design, which keeps
 * one CProcedureDesign per view and kernel instance and refreshes its designed object and
 * callbacks on every call. Callers should therefore fetch it anew through Design rather than keep
 * the pointer.
 */
#include "editor/method_commands.h"

#include "editor/editor_frame.h"
#include "editor/procedure_manager.h"
#include "editor/requests.h"
#include "editor/source_editor.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/object_file.h"
#include "engine/interp/calls.h"
#include "engine/interp/frames.h"
#include "platform/file_kinds.h"

namespace vorn::editor {

// The range takes in the ids between its two ends as well, so a command added there also needs a
// case in Enabled and in Run; without one it stays disabled.
const MessageMapEntry CMethodCommands::messageEntries[] = {
    VORN_COMMAND_RANGE(kCmdAddMethod, kCmdUnlinkMethod, CMethodCommands::OnMethodCommand),
    VORN_UPDATE_RANGE(kCmdAddMethod, kCmdUnlinkMethod, CMethodCommands::OnUpdateMethodCommand),
    VORN_COMMAND_RANGE(kCmdShowDesigner, kCmdShowDesigner, CMethodCommands::OnShowDesigner),
};
const MessageMap CMethodCommands::messageMap{"CMethodCommands", &CommandTarget::messageMap,
                                             CMethodCommands::messageEntries};

CMethodCommands::CMethodCommands(SourceEditorSite& site) : site_(site) {}
CMethodCommands::~CMethodCommands() = default;

void OpenOutsideEventHandler(const std::u16string& cls, const std::u16string& member, ISupports* object,
                             const std::u16string& event) {
  // The routine is looked up as "class::member". An unknown name, or a routine without a source
  // file, ends the call with no editor opened.
  const int id = NameTableFind(cls + u"::" + member);
  const ProcedureRecord* routine = id >= 0 ? FindRoutineRecord(static_cast<uint16_t>(id)) : nullptr;
  if (routine == nullptr || routine->sourceFile == nullptr || routine->sourceFile[0] == 0) return;
  // The routine knows the compiled file it was loaded from.
  CScrivoEditorView* view = OpenSourceEditor(SourceNameOf(routine->sourceFile), 0, kEditorKindSourceFile);
  if (view == nullptr || view->Methods() == nullptr) return;
  if (CProcedureDesign* design = view->Methods()->Design()) design->EditEventHandler(object, event);
}

// Looked up afresh from the view's kernel instance each time, so a view that changes its text gets
// the matching manager at the next call.
CProcedureManager* CMethodCommands::Manager() {
  CScrivoView* view = site_.EditorView();
  return view != nullptr ? ProcedureManagerOfKernel(view->Instance()) : nullptr;
}

CProcedureDesign* CMethodCommands::Design() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return nullptr;
  // A view that came to show another text (a method editor joining its
  // designer's text) starts over.
  if (!design_ || designView_ != view || designKernel_ != view->Instance()) {
    // The old design is destroyed first; assignment alone would construct the new one while the
    // old still exists.
    design_.reset();
    design_ = std::make_unique<CProcedureDesign>(view);
    designView_ = view;
    designKernel_ = view->Instance();
    design_->openOutsideHandler = &OpenOutsideEventHandler;
  }
  CProcedureManager* manager = Manager();
  ISupports* object = manager != nullptr && manager->Surface() != nullptr ? manager->Surface()->DesignObject() : nullptr;
  // Enabling queries come through here too, so the object is set only when it differs from the
  // present one.
  if (design_->DesignObject() != object) design_->SetDesignObject(object);
  if (manager != nullptr) {
    design_->className = manager->Design().className;
    // The callbacks hold the manager as a plain pointer. Each call to Design renews them, or
    // clears them when the text has no manager.
    design_->changed = [manager](uint16_t flags) { manager->NotifySourceChanged(flags); };
    design_->designChanged = [manager] {
      if (manager->Surface() != nullptr) manager->Surface()->MarkDesignModified();
    };
  } else {
    design_->changed = nullptr;
    design_->designChanged = nullptr;
  }
  return design_.get();
}

bool CMethodCommands::BlockMarked() {
  CScrivoView* view = site_.EditorView();
  return view != nullptr && view->Instance() != nullptr && IDEApi_HasValidBlock(view->Host()->kernel->runCommands, view->Position());
}

// Methods go into untitled texts and into files compiled to object files.
bool CMethodCommands::MayAddMethods() {
  const std::u16string name = site_.FileName();
  return name.empty() || Manager() != nullptr || IsCompiledSourceFileName(name);
}

// A marked block disables all the commands. Otherwise each has its own condition: with a designed
// object and the cursor in a method that is no event handler, linking is enabled but unlinking is
// not.
bool CMethodCommands::Enabled(UINT id) {
  if (BlockMarked()) return false;
  CProcedureDesign* design = Design();
  if (design == nullptr) return false;
  const bool designed = design->DesignObject() != nullptr;
  switch (id) {
    case kCmdAddMethod:
      return MayAddMethods() && design->Outline().CheckLineRegion(design->View()->Position()->cursorLine);
    case kCmdDeleteMethod:
    case kCmdCompileMethod:
      return MayAddMethods() && design->MethodAtCursor() != nullptr;
    case kCmdNewEventHandler:
      return designed;
    case kCmdLinkMethod:
      return designed && design->MethodAtCursor() != nullptr;
    case kCmdUnlinkMethod: {
      const CScrivoContextInfo* e = designed ? design->MethodAtCursor() : nullptr;
      return e != nullptr && e->kind == kOutlineEventHandler;
    }
    default:
      return false;
  }
}

bool CMethodCommands::Run(UINT id) {
  if (!Enabled(id)) return false;
  // Enabled has just returned true, which it does only after Design gave a non-null result, so the
  // dereference holds.
  CProcedureDesign& design = *Design();
  switch (id) {
    case kCmdAddMethod: return design.AddMethodSkeleton();
    case kCmdDeleteMethod: return design.DeleteMethodAtCursor() != 0;
    case kCmdCompileMethod: return design.CompileCurrentMethod();
    case kCmdNewEventHandler: return design.NewMethod();
    case kCmdLinkMethod: return design.LinkMethodAtCursor();
    case kCmdUnlinkMethod: return design.UnlinkMethodAtCursor();
    default: return false;
  }
}

// Returns true even when Run refused the command, unlike OnShowDesigner, which returns false when
// there is no design surface.
bool CMethodCommands::OnMethodCommand(HandlerCall& call) {
  Run(call.id);
  return true;
}

bool CMethodCommands::OnShowDesigner(HandlerCall&) {
  CProcedureManager* manager = Manager();
  if (manager == nullptr || manager->Surface() == nullptr) return false;
  manager->Surface()->ActivateDesigner();
  return true;
}

void CMethodCommands::OnUpdateMethodCommand(CommandUpdate* update) { update->Enable(Enabled(update->id)); }

}  // namespace vorn::editor
