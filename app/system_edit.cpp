/*
 * Carries the edit commands to the focused control by two routes. Each class pairs a static
 * finder, which looks at the focus window, with an object built around the handle that was found;
 * the object borrows the handle and does not own it. CEditCommands talks to a standard edit
 * control in window messages, for the action as for the state. CClipEditTarget asks an interface
 * for the state and passes the command itself on to the window.
 */
#include "app/system_edit.h"

#include "engine/objects/clip_edit.h"
#include "engine/objects/window_objects.h"
#include "host/framework/command_ids.h"
#include "host/framework/frame_wnd.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

bool WindowClassIs(HWND window, std::u16string_view className) {
  // The buffer holds 63 characters and the terminator, so a longer class name arrives cut. A null
  // window or a failed query counts as no match.
  char16_t name[64] = {};
  if (!window || !GetClassNameW(window, name, 64)) return false;
  const std::u16string_view have(name);
  if (have.size() != className.size()) return false;
  // Folds A to Z alone, by adding 32 ('E', 69, becomes 'e', 101); other characters must match
  // exactly.
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t k = 0; k < have.size(); ++k)
    if (lower(have[k]) != lower(className[k])) return false;
  return true;
}

const MessageMapEntry CEditCommands::messageEntries[] = {
    VORN_COMMAND(kEditUndo, CEditCommands::OnUndo),
    VORN_COMMAND(kEditCut, CEditCommands::OnCut),
    VORN_COMMAND(kEditCopy, CEditCommands::OnCopy),
    VORN_COMMAND(kEditPaste, CEditCommands::OnPaste),
    VORN_COMMAND(kEditClear, CEditCommands::OnClear),
    VORN_COMMAND(kEditSelectAll, CEditCommands::OnSelectAll),
    VORN_UPDATE(kEditUndo, CEditCommands::OnUpdateUndo),
    VORN_UPDATE(kEditCut, CEditCommands::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditCopy, CEditCommands::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditPaste, CEditCommands::OnUpdatePaste),
    VORN_UPDATE(kEditClear, CEditCommands::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditSelectAll, CEditCommands::OnUpdateSelectAll),
};
const MessageMap CEditCommands::messageMap{"CEditCommands", &CommandTarget::messageMap, CEditCommands::messageEntries};

HWND CEditCommands::FocusedEdit() {
  HWND focus = GetFocus();
  if (WindowClassIs(focus, u"Edit")) return focus;
  if (WindowClassIs(focus, u"ComboBox")) {
    // A combo box without an edit child gives null here, and WindowClassIs answers false for null,
    // so the result is null too.
    HWND edit = GetDlgItem(focus, kComboEditId);
    return WindowClassIs(edit, u"Edit") ? edit : nullptr;
  }
  return nullptr;
}

void CEditCommands::OnUndo() { SendMessageW(edit_, EM_UNDO, 0, 0); }
void CEditCommands::OnCut() { SendMessageW(edit_, WM_CUT, 0, 0); }
void CEditCommands::OnCopy() { SendMessageW(edit_, WM_COPY, 0, 0); }
void CEditCommands::OnPaste() { SendMessageW(edit_, WM_PASTE, 0, 0); }
void CEditCommands::OnClear() { SendMessageW(edit_, WM_CLEAR, 0, 0); }
void CEditCommands::OnSelectAll() {
  // The range 0 to -1 selects the whole text. EM_SETSEL does not scroll, so the second message
  // brings the caret into view.
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

bool CEditCommands::HasSelection() const {
  DWORD start = 0, end = 0;
  // The positions are taken through the pointers because the message's return value has just 16
  // bits for each. Equal positions are a bare caret.
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

void CEditCommands::OnUpdateUndo(CommandUpdate* update) {
  // Once the control is destroyed the update is left untouched, neither enabled nor disabled here.
  if (IsWindow(edit_)) update->Enable(SendMessageW(edit_, EM_CANUNDO, 0, 0) != 0);
}

void CEditCommands::OnUpdateNeedsSelection(CommandUpdate* update) {
  if (IsWindow(edit_)) update->Enable(HasSelection());
}

// Asks the clipboard and not the control, so the handle needs no check.
void CEditCommands::OnUpdatePaste(CommandUpdate* update) { update->Enable(IsClipboardFormatAvailable(CF_TEXT) != 0); }

void CEditCommands::OnUpdateSelectAll(CommandUpdate* update) {
  if (!IsWindow(edit_)) return;
  const int length = GetWindowTextLengthW(edit_);
  DWORD start = 0, end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // For a text of 5 characters, a selection of 0 to 5 disables the command, while 0 to 3 or a bare
  // caret enables it; an empty text disables it.
  update->Enable(length > 0 && !(start == 0 && end == static_cast<DWORD>(length)));
}

// ---- windows that answer their edit state

const MessageMapEntry CClipEditTarget::messageEntries[] = {
    VORN_COMMAND_RANGE(kEditUndo, kEditUndo, CClipEditTarget::OnCommand),
    VORN_COMMAND_RANGE(kEditCut, kEditCut, CClipEditTarget::OnCommand),
    VORN_COMMAND_RANGE(kEditCopy, kEditCopy, CClipEditTarget::OnCommand),
    VORN_COMMAND_RANGE(kEditPaste, kEditPaste, CClipEditTarget::OnCommand),
    VORN_COMMAND_RANGE(kEditClear, kEditClear, CClipEditTarget::OnCommand),
    VORN_COMMAND_RANGE(kEditSelectAll, kEditSelectAll, CClipEditTarget::OnCommand),
    VORN_UPDATE_RANGE(kEditUndo, kEditUndo, CClipEditTarget::OnUpdate),
    VORN_UPDATE_RANGE(kEditCut, kEditCut, CClipEditTarget::OnUpdate),
    VORN_UPDATE_RANGE(kEditCopy, kEditCopy, CClipEditTarget::OnUpdate),
    VORN_UPDATE_RANGE(kEditPaste, kEditPaste, CClipEditTarget::OnUpdate),
    VORN_UPDATE_RANGE(kEditClear, kEditClear, CClipEditTarget::OnUpdate),
    VORN_UPDATE_RANGE(kEditSelectAll, kEditSelectAll, CClipEditTarget::OnUpdate),
};
const MessageMap CClipEditTarget::messageMap{"CClipEditTarget", &CommandTarget::messageMap,
                                             CClipEditTarget::messageEntries};

HWND CClipEditTarget::FocusedClipEdit(IControlClipEdit** state) {
  HWND focus = GetFocus();
  // Only a window that has a lasting framework object can be asked for the interface. `*state` is
  // written on every path, null when there is nothing to answer.
  CWnd* window = focus ? CWnd::FromHandlePermanent(focus) : nullptr;
  *state = window ? static_cast<IControlClipEdit*>(QueryWndInterface(window, kIidControlClipEdit)) : nullptr;
  return *state ? focus : nullptr;
}

void CClipEditTarget::OnCommand(UINT id) {
  // The send is synchronous, so the window has dealt with the command before the repaint is
  // requested below.
  SendMessageW(window_, WM_COMMAND, id, 0);
  if (id == kEditPaste || id == kEditSelectAll) InvalidateRect(window_, nullptr, 1);
}

void CClipEditTarget::OnUpdate(CommandUpdate* update) {
  // `state_` is used unchecked: the object must be built with the non-null state that
  // FocusedClipEdit gives, and used while that state lives.
  switch (update->id) {
    case kEditUndo: update->Enable(state_->CanUndo()); break;
    case kEditCut: update->Enable(state_->CanCut()); break;
    case kEditCopy: update->Enable(state_->CanCopy()); break;
    case kEditPaste: update->Enable(state_->CanPaste()); break;
    case kEditClear: update->Enable(state_->CanClear()); break;
    case kEditSelectAll: update->Enable(state_->CanSelectAll()); break;
    default: break;
  }
}

}  // namespace vorn
