// CEditCommands: the standard edit commands (undo, cut, copy, paste, clear,
// select all) for one edit control, each sending the control its message
// and enabled as the control's state allows. The system's MDI children
// route the commands through it to the focused edit control. CClipEditTarget
// does the same for a window of the system's own that answers its edit
// state (interface 103): the window takes the command itself.
#pragma once
#include "host/framework/command_target.h"

#include <string_view>

namespace vorn {

// Whether the window's class is `className` (class names have no case).
bool WindowClassIs(HWND window, std::u16string_view className);

class CEditCommands : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  explicit CEditCommands(HWND edit) : edit_(edit) {}
  // The edit control that takes the commands: the focus window when it is
  // an "Edit", the edit of a focused "ComboBox"; null otherwise.
  static HWND FocusedEdit();

 private:
  void OnUndo();
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnClear();
  void OnSelectAll();
  void OnUpdateUndo(CommandUpdate* update);
  void OnUpdateNeedsSelection(CommandUpdate* update);
  void OnUpdatePaste(CommandUpdate* update);
  void OnUpdateSelectAll(CommandUpdate* update);
  bool HasSelection() const;
  HWND edit_;
};

struct IControlClipEdit;

class CClipEditTarget : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  CClipEditTarget(HWND window, IControlClipEdit* state) : window_(window), state_(state) {}
  // The focus window and its edit state, when it answers one.
  static HWND FocusedClipEdit(IControlClipEdit** state);

 private:
  // Each command goes to the window as the same command with lParam 0.
  void OnCommand(UINT id);
  void OnUpdate(CommandUpdate* update);
  HWND window_;
  IControlClipEdit* state_;
};

}  // namespace vorn
