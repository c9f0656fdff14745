// The method commands of a source editor (4350 add a method skeleton, 4351
// delete the method at the cursor, 4352 compile it, 4353 a new event
// handler, 4354 link the method at the cursor to an event, 4355 unlink its
// events) with their enabling rules, as a command target the editor's view
// routes through. The operations work on the editor's own cursor; the
// designed object is the one of the procedure manager whose text the
// editor shows (a method editor), none in an ordinary file.
#pragma once

#include <memory>

#include "app/source_commands.h"
#include "editor/editor_search.h"
#include "editor/procedure_design.h"
#include "host/framework/command_target.h"

namespace vorn::editor {

enum : UINT {
  kCmdAddMethod = vorn::kCmdAddMethod,
  kCmdDeleteMethod = 4351,
  kCmdCompileMethod = 4352,
  kCmdNewEventHandler = vorn::kCmdNewEventHandler,
  kCmdLinkMethod = 4354,
  kCmdUnlinkMethod = 4355,
  kCmdShowDesigner = vorn::kCmdShowDesigner,
};

class CProcedureManager;

// An event's handler that lies in another file: that file's editor (opened
// when none shows it) goes to the handler, or makes one for the object's
// event when the file does not hold it.
void OpenOutsideEventHandler(const std::u16string& cls, const std::u16string& member, ISupports* object,
                             const std::u16string& event);

class CMethodCommands : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  explicit CMethodCommands(SourceEditorSite& site);
  ~CMethodCommands() override;
  // The procedure operations over the editor's view (made when first
  // needed), bound to the designed object of the text's manager.
  CProcedureDesign* Design();
  // The manager whose text the editor shows, or null.
  CProcedureManager* Manager();
  // Whether the command may run now (its enabling rule).
  bool Enabled(UINT id);
  // Runs the command when enabled; false when it did nothing.
  bool Run(UINT id);

 private:
  bool OnMethodCommand(HandlerCall& call);
  // 2128 in a method editor: the design's window comes to the front.
  bool OnShowDesigner(HandlerCall& call);
  void OnUpdateMethodCommand(CommandUpdate* update);
  bool BlockMarked();
  bool MayAddMethods();

  SourceEditorSite& site_;
  std::unique_ptr<CProcedureDesign> design_;
  CScrivoView* designView_ = nullptr;
  const EditKernelState* designKernel_ = nullptr;
};

}  // namespace vorn::editor
