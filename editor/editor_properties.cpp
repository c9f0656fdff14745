/*
 * Looks up the registered dialog for the kind of window, runs it over the view and passes on
 * whether the user confirmed.
 */
#include "editor/editor_properties.h"

#include "engine/interp/errors.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

EditorPropertiesDialogs& RegisteredEditorPropertiesDialogs() {
  static EditorPropertiesDialogs dialogs;
  return dialogs;
}

bool OpenEditorProperties(CScrivoView& view, HWND owner, bool commandWindow) {
  const EditorPropertiesDialogs& dialogs = RegisteredEditorPropertiesDialogs();
  auto run = commandWindow ? dialogs.forCommandWindow : dialogs.forEditor;
  if (run == nullptr) RaiseNotAvailable(commandWindow ? u"RunEditorPropertiesDialog" : u"RunEditorInspector");
  const bool confirmed = run(view, owner);
  // The owner may have gone while the dialog ran, so its handle is checked before the focus moves.
  if (owner != nullptr && vorn::IsWindow(owner)) vorn::SetFocus(owner);
  return confirmed;
}

}  // namespace vorn::editor
