// CEditorWindow: the window an Editor edits its text in, a multi-line edit
// window laid over the Editor's client area. It edits as the system's edit
// window does and tells its parent what happens through WM_NOTIFY with
// code kEditorNotifyCode and an EditorNotification: focus gained and lost,
// the text changed, a character typed (the parent may change or refuse
// it), may-I-edit before every change of the text, the navigation and
// leaving keys, and the mouse. The parent answers in the record's result;
// the standard edit commands (clear, copy, cut, paste, select all, undo)
// act on its text; other commands go on to its parent. While its
// context menu is on, a right button the parent lets through shows that
// menu: cut, copy and paste (each asking may-I-edit as typing does), and
// word wrap and tag evaluation, which go to the parent as the commands
// kEditorToggleWrap and kEditorToggleTags.
#pragma once
#include <cstdint>

#include "controls/classes/system_edit.h"
#include "host/framework/command_ids.h"

namespace vorn {

// The sub-codes of the notification.
enum EditorNotice : int32_t {
  kEditorLeftDown = -1001, kEditorLeftUp = -1002, kEditorLeftDblClick = -1003, kEditorMiddleDown = -1004,
  kEditorMiddleUp = -1005, kEditorMiddleDblClick = -1006, kEditorRightDown = -1007, kEditorRightUp = -1008,
  kEditorRightDblClick = -1009, kEditorMouseMove = -1010, kEditorHelp = -1011, kEditorLeaveByKey = -1012,
  kEditorFocusGained = -1013, kEditorFocusLost = -1014, kEditorFocusRequest = -1015, kEditorCloseRequest = -1016,
  kEditorTextChanged = -1017, kEditorCharacter = -1018, kEditorMayEdit = -1019, kEditorNavigationKey = -1020,
  kEditorFocusLostByTab = -1021,
};
inline constexpr UINT kEditorNotifyCode = static_cast<UINT>(-2);
inline constexpr UINT kEditorWindowId = 1;
inline constexpr UINT kEditorToggleWrap = 4564, kEditorToggleTags = 4565;

struct EditorNotification {
  NMHDR header;        // the editor window, its id, kEditorNotifyCode
  int32_t subCode;     // an EditorNotice
  uint32_t key;        // the virtual key of a key notice
  uint16_t keyWord;    // the high half of the key message's second parameter
  uint32_t flags;      // the mouse message's button flags
  int32_t x, y;        // the mouse point in the editor's client pixels
  int32_t result;      // the parent's answer (1 unless it says otherwise)
  char16_t character;  // a typed character, as the parent leaves it
};

class CEditorWindow final : public CSystemEdit {
  VORN_MESSAGE_MAP()

 public:
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  // The context menu's switches: whether it shows, and the two states it ticks.
  void SetContextMenu(bool on) { contextMenu_ = on; }
  void SetMenuChecks(bool wrap, bool tags) {
    wrapChecked_ = wrap;
    tagsChecked_ = tags;
  }

 private:
  EditorNotification NewNotice(int32_t subCode) const;
  // Sends a notice to the parent; answers the record as the parent left it.
  EditorNotification Send(EditorNotification record) const;
  EditorNotification Notify(int32_t subCode, uint32_t key = 0, uint16_t keyWord = 0, char16_t character = 0);
  EditorNotification NotifyMouse(int32_t subCode, WPARAM wParam, LPARAM lParam);
  bool MayEdit() { return Notify(kEditorMayEdit).result != 0; }

  LRESULT OnSetFocusMessage(WPARAM, LPARAM);
  LRESULT OnKillFocusMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnCharMessage(WPARAM, LPARAM);
  LRESULT OnEditingMessage(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMessage(WPARAM, LPARAM);
  // The edit window's own handling, then the notice of the mouse message.
  LRESULT Mouse(UINT message, WPARAM, LPARAM);
  LRESULT OnRightButtonUp(WPARAM, LPARAM);
  LRESULT OnContextMenuMessage(WPARAM, LPARAM) { return 0; }
  void ShowContextMenu(POINT client);
  LRESULT OnTextChanged(WPARAM, LPARAM);
  // The standard edit commands act on the text as their messages do.
  void OnStandardCommand(UINT id);

  bool leavingByTab_ = false;  // a Tab typed here moves the focus away
  bool contextMenu_ = true, wrapChecked_ = true, tagsChecked_ = true;
};

}  // namespace vorn
