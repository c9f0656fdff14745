#include "app/system_edit.h"

#include "host/framework/frame_wnd.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr UINT kEditClear = 57632, kEditCopy = 57634, kEditCut = 57635, kEditPaste = 57637, kEditSelectAll = 57642,
               kEditUndo = 57643;

}  // namespace

bool WindowClassIs(HWND window, std::u16string_view className) {
  char16_t name[64] = {};
  if (!window || !GetClassNameW(window, name, 64)) return false;
  const std::u16string_view have(name);
  if (have.size() != className.size()) return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t k = 0; k < have.size(); ++k)
    if (lower(have[k]) != lower(className[k])) return false;
  return true;
}

const MessageMapEntry CSystemEdit::messageEntries[] = {
    VORN_COMMAND(kEditUndo, CSystemEdit::OnUndo),
    VORN_COMMAND(kEditCut, CSystemEdit::OnCut),
    VORN_COMMAND(kEditCopy, CSystemEdit::OnCopy),
    VORN_COMMAND(kEditPaste, CSystemEdit::OnPaste),
    VORN_COMMAND(kEditClear, CSystemEdit::OnClear),
    VORN_COMMAND(kEditSelectAll, CSystemEdit::OnSelectAll),
    VORN_UPDATE(kEditUndo, CSystemEdit::OnUpdateUndo),
    VORN_UPDATE(kEditCut, CSystemEdit::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditCopy, CSystemEdit::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditPaste, CSystemEdit::OnUpdatePaste),
    VORN_UPDATE(kEditClear, CSystemEdit::OnUpdateNeedsSelection),
    VORN_UPDATE(kEditSelectAll, CSystemEdit::OnUpdateSelectAll),
};
const MessageMap CSystemEdit::messageMap{"CSystemEdit", &CommandTarget::messageMap, CSystemEdit::messageEntries};

HWND CSystemEdit::FocusedEdit() {
  HWND focus = GetFocus();
  if (WindowClassIs(focus, u"Edit")) return focus;
  if (WindowClassIs(focus, u"ComboBox")) {
    HWND edit = GetDlgItem(focus, kComboEditId);
    return WindowClassIs(edit, u"Edit") ? edit : nullptr;
  }
  return nullptr;
}

void CSystemEdit::OnUndo() { SendMessageW(edit_, EM_UNDO, 0, 0); }
void CSystemEdit::OnCut() { SendMessageW(edit_, WM_CUT, 0, 0); }
void CSystemEdit::OnCopy() { SendMessageW(edit_, WM_COPY, 0, 0); }
void CSystemEdit::OnPaste() { SendMessageW(edit_, WM_PASTE, 0, 0); }
void CSystemEdit::OnClear() { SendMessageW(edit_, WM_CLEAR, 0, 0); }
void CSystemEdit::OnSelectAll() {
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

bool CSystemEdit::HasSelection() const {
  DWORD start = 0, end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

void CSystemEdit::OnUpdateUndo(CommandUpdate* update) {
  if (IsWindow(edit_)) update->Enable(SendMessageW(edit_, EM_CANUNDO, 0, 0) != 0);
}

void CSystemEdit::OnUpdateNeedsSelection(CommandUpdate* update) {
  if (IsWindow(edit_)) update->Enable(HasSelection());
}

void CSystemEdit::OnUpdatePaste(CommandUpdate* update) { update->Enable(IsClipboardFormatAvailable(CF_TEXT) != 0); }

void CSystemEdit::OnUpdateSelectAll(CommandUpdate* update) {
  if (!IsWindow(edit_)) return;
  const int length = GetWindowTextLengthW(edit_);
  DWORD start = 0, end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  update->Enable(length > 0 && !(start == 0 && end == static_cast<DWORD>(length)));
}

}  // namespace vorn
