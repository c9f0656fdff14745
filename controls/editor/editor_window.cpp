/*
 * Turns the messages of an edit window into WM_NOTIFY records for its parent, and lets the
 * parent's answers steer the edit. The message map routes input to handlers, which build a record,
 * send it and read back what the parent wrote into it. Sending is synchronous, so the answer is
 * known before a handler goes on. Requests that may be refused go out before the edit acts, while
 * focus and mouse reports follow its own handling. Menu choices and standard commands come back in
 * as window messages, so they meet the same permission check as typing.
 */
#include "controls/editor/editor_window.h"

#include <iterator>

#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Mouse searches these rows by message; a message without a row would still get the edit's own
// handling but send no notice.
struct MouseNotice {
  UINT message;
  int32_t subCode;
};
// clang-format off
//  message            notice
constexpr MouseNotice kMouseNotices[] = {
    {WM_LBUTTONDOWN,   kEditorLeftDown},
    {WM_LBUTTONUP,     kEditorLeftUp},
    {WM_LBUTTONDBLCLK, kEditorLeftDblClick},
    {WM_MBUTTONDOWN,   kEditorMiddleDown},
    {WM_MBUTTONUP,     kEditorMiddleUp},
    {WM_MBUTTONDBLCLK, kEditorMiddleDblClick},
    {WM_RBUTTONDOWN,   kEditorRightDown},
    {WM_RBUTTONUP,     kEditorRightUp},
    {WM_RBUTTONDBLCLK, kEditorRightDblClick},
    {WM_MOUSEMOVE,     kEditorMouseMove},
};
// clang-format on

struct ContextMenuItem {
  // Zero marks a separator, and is also what the menu returns when nothing is chosen, so no real
  // command may be zero.
  UINT command;
  unsigned text;  // string resource
};
// clang-format off
//  command             text
constexpr ContextMenuItem kContextMenu[] = {
    {kEditCut,   33262},  // Cut
    {kEditCopy,  33263},  // Copy
    {kEditPaste, 33264},  // Paste
    {0,                   0},      // separator
    {kEditorToggleWrap,   33265},  // Word wrap (ticked while on)
    {kEditorToggleTags,   33266},  // Evaluate tags (ticked while on)
};
// clang-format on

// The standard edit commands (the frame's, the form's and the language's
// cut, copy and paste methods send them) and what the edit window does for
// each; the editing ones ask may-I-edit as typing does.
struct StandardCommand {
  UINT command, message;
  WPARAM wParam;
  // For EM_SETSEL, a start of 0 with an end of -1 selects the whole text.
  LPARAM lParam;
};
// clang-format off
//  command                 message     wParam lParam
constexpr StandardCommand kStandardCommands[] = {
    {kEditClear,   WM_CLEAR,   0,     0},
    {kEditCopy,    WM_COPY,    0,     0},
    {kEditCut,     WM_CUT,     0,     0},
    {kEditPaste,   WM_PASTE,   0,     0},
    {kEditSelectAll, EM_SETSEL, 0,    -1},
    {kEditUndo,    EM_UNDO,    0,     0},
};
// clang-format on

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The arrow keys have consecutive codes, 0x25 to 0x28 (left, up, right, down), so one range test
// covers all four. Home and End lie just below it and stay with the editor.
bool IsNavigationKey(WPARAM key) {
  return key == VK_TAB || key == VK_NEXT || key == VK_PRIOR || (key >= VK_LEFT && key <= VK_DOWN);
}

}  // namespace

// Only the left and right presses go through OnButtonDown, which may refuse the focus. The
// messages that change text share OnEditingMessage; WM_COPY has no entry, as copying needs no
// permission. WM_CONTEXTMENU is swallowed so that the edit's built-in menu does not appear beside
// the one shown on the right button's release.
const MessageMapEntry CEditorWindow::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CEditorWindow::OnSetFocusMessage),
    VORN_MESSAGE(WM_KILLFOCUS, CEditorWindow::OnKillFocusMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CEditorWindow::OnGetDlgCodeMessage),
    VORN_MESSAGE(WM_KEYDOWN, CEditorWindow::OnKeyDownMessage),
    VORN_MESSAGE(WM_CHAR, CEditorWindow::OnCharMessage),
    VORN_MESSAGE(WM_PASTE, CEditorWindow::OnEditingMessage),
    VORN_MESSAGE(WM_CUT, CEditorWindow::OnEditingMessage),
    VORN_MESSAGE(WM_CLEAR, CEditorWindow::OnEditingMessage),
    VORN_MESSAGE(WM_UNDO, CEditorWindow::OnEditingMessage),
    VORN_MESSAGE(EM_UNDO, CEditorWindow::OnEditingMessage),
    VORN_MESSAGE(WM_LBUTTONDOWN, CEditorWindow::OnButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_MBUTTONDOWN, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_MBUTTONUP, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_MBUTTONDBLCLK, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_RBUTTONDOWN, CEditorWindow::OnButtonDown),
    VORN_MESSAGE(WM_RBUTTONUP, CEditorWindow::OnRightButtonUp),
    VORN_MESSAGE(WM_RBUTTONDBLCLK, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_MOUSEMOVE, CEditorWindow::OnMouseMessage),
    VORN_MESSAGE(WM_CONTEXTMENU, CEditorWindow::OnContextMenuMessage),
    VORN_REFLECT_CODE(WM_COMMAND, EN_CHANGE, CEditorWindow::OnTextChanged),
    VORN_COMMAND_RANGE(kEditClear, kEditUndo, CEditorWindow::OnStandardCommand),
};
const MessageMap CEditorWindow::messageMap{"CEditorWindow", &CSystemEdit::messageMap, CEditorWindow::messageEntries};

// The editor's owner handles what the editor does not (the file commands).
bool CEditorWindow::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // The editor's own handlers come first; the test against this keeps a command from being routed
  // back here endlessly.
  if (CSystemEdit::OnCmdMsg(id, code, call)) return true;
  CWnd* owner = GetParent();
  return owner && owner != this && owner->OnCmdMsg(id, code, call);
}

EditorNotification CEditorWindow::NewNotice(int32_t subCode) const {
  EditorNotification record{};
  record.header = {hwnd, kEditorWindowId, kEditorNotifyCode};
  record.subCode = subCode;
  // The default answer is consent: a parent that ignores the notice lets the edit, the focus or
  // the key through.
  record.result = 1;
  return record;
}

// The parent writes its answer into this function's copy, through a pointer that is valid only
// during the call. Without a parent the record returns unchanged, so its result is still 1.
EditorNotification CEditorWindow::Send(EditorNotification record) const {
  if (HWND parent = ::vorn::GetParent(hwnd))
    SendMessageW(parent, WM_NOTIFY, kEditorWindowId, reinterpret_cast<LPARAM>(&record));
  return record;
}

EditorNotification CEditorWindow::Notify(int32_t subCode, uint32_t key, uint16_t keyWord, char16_t character) {
  EditorNotification record = NewNotice(subCode);
  record.key = key;
  record.keyWord = keyWord;
  record.character = character;
  return Send(record);
}

EditorNotification CEditorWindow::NotifyMouse(int32_t subCode, WPARAM wParam, LPARAM lParam) {
  EditorNotification record = NewNotice(subCode);
  record.flags = static_cast<uint32_t>(wParam);
  // The coordinates are signed: while the mouse is captured, a point 5 pixels left of the window
  // must arrive as -5, not 65531.
  record.x = GET_X_LPARAM(lParam);
  record.y = GET_Y_LPARAM(lParam);
  return Send(record);
}

LRESULT CEditorWindow::OnSetFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  Notify(kEditorFocusGained);
  return result;
}

LRESULT CEditorWindow::OnKillFocusMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // The flag is set only while a Tab notice is being sent. If the parent moves the focus in
  // answer, this message arrives nested inside that call and is reported as a loss by Tab.
  Notify(leavingByTab_ ? kEditorFocusLostByTab : kEditorFocusLost);
  return result;
}

LRESULT CEditorWindow::OnGetDlgCodeMessage(WPARAM, LPARAM) {
  // Asking for all keys keeps a dialog's keyboard handling from consuming Tab and Escape before
  // OnKeyDownMessage sees them.
  return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTALLKEYS;
}

LRESULT CEditorWindow::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  const auto key = static_cast<uint32_t>(wParam);
  const auto keyWord = static_cast<uint16_t>(HIWORD(lParam));
  // The parent may take a navigation key away (to the grid it serves).
  if (IsNavigationKey(wParam) && Notify(kEditorNavigationKey, key, keyWord).result == 0) return 0;
  switch (wParam) {
    case VK_TAB:
      // Ctrl+Tab leaves the editor; a plain Tab arrives as a character.
      if (KeyIsDown(VK_CONTROL)) {
        leavingByTab_ = true;
        Notify(kEditorLeaveByKey, key, keyWord);
        leavingByTab_ = false;
      }
      return 0;
    case VK_ESCAPE: Notify(kEditorCloseRequest, key, keyWord); return 0;
    case VK_F1: Notify(kEditorHelp, key, keyWord); return 0;
    case VK_DELETE:
      // Delete acts on the key press and yields no character, so permission is asked here.
      // Backspace does arrive as a character and is checked in OnCharMessage.
      if (!MayEdit()) return 0;
      break;
    case VK_INSERT:
      // Shift+Insert pastes; Insert without Shift changes no text and passes unasked.
      if (KeyIsDown(VK_SHIFT) && !MayEdit()) return 0;
      break;
    default: break;
  }
  return Default();
}

LRESULT CEditorWindow::OnCharMessage(WPARAM wParam, LPARAM lParam) {
  const auto typed = static_cast<char16_t>(wParam);
  if (typed == u'\t') {
    leavingByTab_ = true;
    // The Tab is reported but never inserted, whatever the parent answers.
    Notify(kEditorCharacter, 0, static_cast<uint16_t>(HIWORD(lParam)), typed);
    leavingByTab_ = false;
    return 0;
  }
  // Escape was the close request of its key; Ctrl-C only copies;
  // everything else changes the text.
  constexpr char16_t kCopy = 0x03, kEscape = 0x1B;
  if (typed == kEscape) return 0;
  if (typed != kCopy && !MayEdit()) return 0;
  const EditorNotification answer = Notify(kEditorCharacter, 0, static_cast<uint16_t>(HIWORD(lParam)), typed);
  // The parent can refuse in two ways: a zero result or a zero character.
  if (answer.result == 0 || answer.character == 0) return 0;
  // The character is passed explicitly because the parent may have replaced it: if 'a' comes back
  // as 'A', 'A' is inserted.
  return DefWindowProc(WM_CHAR, answer.character, lParam);
}

// A refusal drops the message before the edit sees it, whether it came from the keyboard, the
// context menu or a standard command.
LRESULT CEditorWindow::OnEditingMessage(WPARAM, LPARAM) { return MayEdit() ? Default() : 0; }

// A click from outside asks first whether the focus may come here.
LRESULT CEditorWindow::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  // Read before the notice goes out, since the parent's handling may send this window further
  // messages.
  const UINT message = GetCurrentMessage()->message;
  // A refused click is dropped whole: the caret does not move and no button notice follows.
  if (::vorn::GetFocus() != hwnd && Notify(kEditorFocusRequest).result == 0) return 0;
  return Mouse(message, wParam, lParam);
}

LRESULT CEditorWindow::OnMouseMessage(WPARAM wParam, LPARAM lParam) {
  return Mouse(GetCurrentMessage()->message, wParam, lParam);
}

LRESULT CEditorWindow::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The edit acts first, so a left press that brings the focus here reports the focus gained
  // before the button.
  const LRESULT result = DefWindowProc(message, wParam, lParam);
  for (const MouseNotice& row : kMouseNotices)
    if (row.message == message) NotifyMouse(row.subCode, wParam, lParam);
  return result;
}

// The parent's answer to the button's release says whether the editor may
// take the focus and show its own menu.
LRESULT CEditorWindow::OnRightButtonUp(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProc(WM_RBUTTONUP, wParam, lParam);
  const EditorNotification answer = NotifyMouse(kEditorRightUp, wParam, lParam);
  // The parent may have destroyed the window while handling the notice, hence the IsWindow test.
  if (answer.result != 0 && contextMenu_ && IsWindow(hwnd)) ShowContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return result;
}

void CEditorWindow::ShowContextMenu(POINT client) {
  HMENU menu = CreatePopupMenu();
  for (const ContextMenuItem& item : kContextMenu) {
    if (!item.command) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const bool ticked = (item.command == kEditorToggleWrap && wrapChecked_) ||
                        (item.command == kEditorToggleTags && tagsChecked_);
    const std::u16string text(ResourceString(item.text));
    AppendMenuW(menu, MF_STRING | (ticked ? MF_CHECKED : MF_UNCHECKED), item.command,
                reinterpret_cast<LPCWSTR>(text.c_str()));
  }
  // Taking the focus sends the parent its focus notice before the menu opens.
  if (::vorn::GetFocus() != hwnd) ::vorn::SetFocus(hwnd);
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  // TPM_RETURNCMD makes the call wait and return the chosen id, or 0 when the menu is dismissed,
  // instead of posting a command. The point must be in screen coordinates.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, hwnd, nullptr));
  DestroyMenu(menu);
  switch (chosen) {
    // Sent to this window rather than carried out directly, so cut and paste pass through
    // OnEditingMessage.
    case kEditCut: SendMessage(WM_CUT); break;
    case kEditCopy: SendMessage(WM_COPY); break;
    case kEditPaste: SendMessage(WM_PASTE); break;
    case kEditorToggleWrap:
    case kEditorToggleTags:
      // Posted: the parent opens its editor again for the new style.
      if (HWND parent = ::vorn::GetParent(hwnd)) PostMessageW(parent, WM_COMMAND, chosen, 0);
      break;
    default: break;
  }
}

void CEditorWindow::OnStandardCommand(UINT id) {
  // An id without a row does nothing.
  for (const StandardCommand& row : kStandardCommands)
    if (row.command == id) SendMessage(row.message, row.wParam, row.lParam);
}

LRESULT CEditorWindow::OnTextChanged(WPARAM, LPARAM) {
  // This comes after the change and its answer is ignored; refusing an edit is possible only
  // earlier, through MayEdit.
  Notify(kEditorTextChanged);
  return 0;
}

}  // namespace vorn
