// The thread hooks of the combo boxes: a get-message hook over the keys
// typed into a combo box's edit part, a call-procedure hook that sees the
// edit part lose the focus, and a mouse hook that refuses clicks into it
// while the form's current control may not be left. They always pass the
// message on to the next hook of the thread.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "controls/combo/combo_box.h"
#include "forms/core/control_events.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "forms/core/rowset_editable.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// The count covers every combo window entered, while the map holds just those that had an edit
// part, so the two sizes can differ. The hooks recognise a combo box solely through this map, by
// the window a message is addressed to.
struct ComboHookRegistry {
  int count = 0;
  HHOOK mouse = nullptr, getMessage = nullptr, callProc = nullptr;
  std::unordered_map<HWND, CPellanComboBox*> edits;  // edit child to its combo box
};
ComboHookRegistry& Registry() {
  static ComboHookRegistry registry;
  return registry;
}

CPellanComboBox* ComboOfEdit(HWND window) {
  auto& edits = Registry().edits;
  auto found = edits.find(window);
  return found == edits.end() ? nullptr : found->second;
}

// Both ends are fetched through pointers because the packed return value of EM_GETSEL has only 16
// bits for each position. With no selection, the start is the caret's position.
int32_t EditSelectionStart(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int32_t>(start);
}

// A key typed into the edit part: false refuses it (the edit never sees it).
bool HandleEditKey(CPellanComboBox* combo, HWND edit, MSG& msg) {
  HWND window = combo->hwnd;
  const UINT key = static_cast<UINT>(msg.wParam);
  bool accepted = true;
  // These two fire the key event here because no character message will do it: Delete produces no
  // WM_CHAR, and Tab's key-down is swallowed below, before it can be translated into one. A
  // replacement character chosen by the event is not used; only the refusal counts.
  if (key == VK_TAB || key == VK_DELETE) {
    char16_t character = key == VK_TAB ? u'\t' : char16_t(127);
    accepted = FireKeyEvent(combo, &character, EditSelectionStart(edit));
    if (!accepted) return false;
  }
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_F1:
      // The combo window gets the key as if it had been pressed there, and the false answer keeps
      // the edit part from acting on it as well.
      SendMessageW(window, WM_KEYDOWN, msg.wParam, msg.lParam);
      return false;
    case VK_UP:
    case VK_DOWN: {
      // With nothing chosen CB_GETCURSEL gives -1 and the arrow does nothing. With 5 items and the
      // last one chosen, at is 4, Down makes next 5, which is not below count, so the selection
      // stays; it does not wrap round.
      const LRESULT at = SendMessageW(window, CB_GETCURSEL, 0, 0);
      const LRESULT count = SendMessageW(window, CB_GETCOUNT, 0, 0);
      if (at >= 0) {
        const LRESULT next = key == VK_UP ? at - 1 : at + 1;
        if (next >= 0 && next < count) {
          SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
          // CB_SETCURSEL sends no selection notification to anyone, so the change has to be
          // flagged here for a later commit to notice it.
          combo->SetModifiedFlag(true);
        }
      }
      // Refused even when the selection did not move, so that the edit part does not move its
      // caret with the arrow.
      return false;
    }
    case VK_DELETE:
      combo->SetModifiedFlag(true);
      return true;
    default: return true;
  }
}

// A character: the key event may replace or refuse it; a linked control
// takes it only while its value may be edited.
bool HandleEditCharacter(CPellanComboBox* combo, HWND edit, MSG& msg) {
  char16_t character = static_cast<char16_t>(msg.wParam);
  bool result = FireKeyEvent(combo, &character, EditSelectionStart(edit));
  // The rowset is asked after the key event has accepted the character, and not for Tab, which
  // changes no text.
  if (result && character != u'\t' && combo->Link().IsLinked()) result = CanEditValue(*combo);
  combo->SetModifiedFlag(result);
  if (result && character != static_cast<char16_t>(msg.wParam)) msg.wParam = character;
  return result;
}

// Runs as a message is fetched, before the thread translates or dispatches it, so changes made to
// the MSG here are what the edit part receives.
LRESULT ComboGetMsgHook(int code, WPARAM wParam, LPARAM lParam) {
  ComboHookRegistry& registry = Registry();
  // A message that is merely peeked at stays in the queue and comes through again; acting only on
  // its removal keeps one key press from firing its event twice.
  if (code >= 0 && wParam == PM_REMOVE) {
    MSG& msg = *reinterpret_cast<MSG*>(lParam);
    if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
      if (CPellanComboBox* combo = ComboOfEdit(msg.hwnd); combo && combo->hwnd) {
        HWND edit = msg.hwnd;
        if (msg.message == WM_KEYDOWN) {
          // This kind of hook cannot drop a message, so a refused one is turned into WM_NULL,
          // which windows ignore. A key-down changed this way also yields no WM_CHAR.
          if (!HandleEditKey(combo, edit, msg)) msg.message = WM_NULL;
        } else if (HandleEditCharacter(combo, edit, msg)) {
          // Posted rather than sent, because the edit part has not yet taken the character; the
          // combo box hears of it once the text has changed. It carries the character as the key
          // event left it.
          PostMessageW(combo->hwnd, kComboAfterCharacter, msg.wParam, 0);
        } else {
          msg.message = WM_NULL;
        }
      }
    }
  }
  return CallNextHookEx(registry.getMessage, code, wParam, lParam);
}

// Sees sent messages before the target window does, so the edit part still holds its text when the
// value is committed.
LRESULT ComboCallProcHook(int code, WPARAM wParam, LPARAM lParam) {
  ComboHookRegistry& registry = Registry();
  if (code >= 0) {
    const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call.message == WM_KILLFOCUS) {
      CPellanComboBox* combo = ComboOfEdit(call.hwnd);
      HWND next = reinterpret_cast<HWND>(call.wParam);
      // A null next means no window was named as taking the focus, and a move to the combo box's
      // own window stays within the control; neither counts as leaving it.
      if (combo && combo->hwnd && next && next != combo->hwnd) {
        // Posted so that the selection is cleared after the edit part has handled losing the
        // focus.
        PostMessageW(call.hwnd, EM_SETSEL, static_cast<WPARAM>(-1), static_cast<LPARAM>(-1));
        // The commit comes first, so whatever runs on the lost focus finds the new value already
        // written or refused.
        combo->CommitValue();
        combo->FireLostFocus();
      }
    }
  }
  return CallNextHookEx(registry.callProc, code, wParam, lParam);
}

LRESULT ComboMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  ComboHookRegistry& registry = Registry();
  if (code >= 0) {
    const auto& mouse = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    const UINT message = static_cast<UINT>(wParam);
    const bool button = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
                        message == WM_RBUTTONUP || message == WM_MBUTTONDOWN;
    // Other mouse messages, such as moves and the wheel, are let through without asking the form.
    if (button)
      if (CPellanComboBox* combo = ComboOfEdit(mouse.hwnd); combo && combo->hwnd) {
        if (!CanLeaveForControl(combo)) return 1;  // the click is discarded
      }
  }
  return CallNextHookEx(registry.mouse, code, wParam, lParam);
}

}  // namespace

// Must run on the thread that owns the window, since the hooks are set for the calling thread
// alone, and after the edit part is known, since its handle is the key. A combo box without an
// edit part is still counted.
void EnterComboHooks(CPellanComboBox* combo) {
  ComboHookRegistry& registry = Registry();
  if (registry.count == 0) {
    const DWORD thread = GetCurrentThreadId();
    registry.mouse = SetWindowsHookExW(WH_MOUSE, ComboMouseHook, nullptr, thread);
    registry.getMessage = SetWindowsHookExW(WH_GETMESSAGE, ComboGetMsgHook, nullptr, thread);
    registry.callProc = SetWindowsHookExW(WH_CALLWNDPROC, ComboCallProcHook, nullptr, thread);
  }
  ++registry.count;
  if (HWND edit = combo->EditWindow()) registry.edits[edit] = combo;
}

// Calls must pair with EnterComboHooks: with three combo boxes entered, the count goes 3, 2, 1,
// and the hooks are removed by the call that finds 1.
void LeaveComboHooks(CPellanComboBox* combo) {
  ComboHookRegistry& registry = Registry();
  if (registry.count == 1) {
    for (HHOOK* hook : {&registry.mouse, &registry.getMessage, &registry.callProc})
      if (*hook) UnhookWindowsHookEx(std::exchange(*hook, nullptr));
  }
  registry.count = std::max(0, registry.count - 1);
  // Entries are matched by combo box rather than by edit handle, so the cleanup does not depend on
  // EditWindow still giving the handle that was entered. An entry left behind would hand the hooks
  // a pointer to a control that is gone.
  for (auto it = registry.edits.begin(); it != registry.edits.end();)
    it = it->second == combo ? registry.edits.erase(it) : std::next(it);
}

int ComboHookCount() { return Registry().count; }
bool ComboHooksInstalled() { return Registry().getMessage != nullptr; }

}  // namespace vorn
