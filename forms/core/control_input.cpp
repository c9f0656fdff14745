#include "forms/core/control_input.h"

#include "forms/core/form_window.h"
#include "forms/core/form_window_services.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "forms/core/control_drag.h"
#include "forms/core/control_events.h"
#include "forms/core/control_frames.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/status_bar.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_key_actions.h"
#include "forms/core/window_lock_manager.h"
#include "forms/services/form_face.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kStringInvalidInput = 20570;
constexpr int32_t kEventGotFocus = 2, kEventLostFocus = 3, kEventValid = 27, kEventWhen = 28, kEventHelp = 38;

struct Subclassed {
  CPellanPanelObject* control;
  WNDPROC previous;
};

// Window handle -> control, for every subclassed control window.
std::unordered_map<HWND, Subclassed>& ControlMap() {
  static std::unordered_map<HWND, Subclassed> map(10);
  return map;
}

HWND& DoubleClickWindow() {
  static HWND window = nullptr;
  return window;
}

bool& GotFocusRunning() {
  static bool running = false;
  return running;
}

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

CPellanPanelObject* ControlOfWnd(CWnd* window) {
  if (!window) return nullptr;
  if (CPellanPanelObject* c = window->hwnd ? ControlOfWindow(window->hwnd) : nullptr) return c;
  return QueryAs<CPellanPanelObject>(GetWndSupports(window), kIidControl);
}

bool ContainerHasWindow(CPellanPanelObject* control) {
  IControlContainer* container = control->Container();
  CWnd* window = container ? container->ContainerWindow() : nullptr;
  return window && window->hwnd;
}

IFormFace* FormFaceOfControl(CPellanPanelObject* control) {
  CDefWind* form = control->FormWindow();
  return form ? FormFaceOf(form->LanguageObject()) : nullptr;
}

bool FormUsesTablePopup(CPellanPanelObject* control) {
  IFormFace* face = FormFaceOfControl(control);
  return face && face->UsesTablePopup();
}

bool ComboListOpen(CPellanPanelObject* control) {
  return control->Kind() == kKindComboBox && control->WindowHandle() &&
         SendMessageW(control->WindowHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// A logical answer of a handler; `otherwise` when it answered nothing.
bool LogicalAnswer(const EventResult& result, bool otherwise) {
  if (!result) return otherwise;
  const CVar& value = result.Value();
  if (value.type == kTypeLogical) return value.Int() != 0;
  return otherwise;
}

// Alt+key goes to the menu when the form has a menu of its own, or is no form.
bool SysCharGoesToMenu(CPellanPanelObject* control) {
  ISupports* object = control->Container() ? control->Container()->ContainerObject() : nullptr;
  if (!object || !object->QueryInterface(kIidFormProps)) return true;
  CVar menuFile{};
  menuFile.type = kTypeLogical;
  const bool has = GetMemberByName(object, u"menuFile", menuFile) && menuFile.type == kTypeString &&
                   menuFile.Len() > 0;
  menuFile.Release();
  return has;
}

LRESULT HandleCharMessage(CPellanPanelObject* control, WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  char16_t character = static_cast<char16_t>(wParam);
  if (HandleChar(control, &character)) return 0;
  const LRESULT result = CallWindowProcW(previous, hwnd, message, character, lParam);
  FireOnKey(control, character, static_cast<uint32_t>(lParam));
  return result;
}

// A control inside a subform that takes the focus draws its subform's
// caption active; the focus stays where it went.
void ActivateSubFormOfControl(CPellanPanelObject* control) {
  auto* subForm = dynamic_cast<CDefFormWind*>(control->FormWindow());
  if (!subForm || !subForm->IsSubFormWindow() || subForm->SubFormActivating()) return;
  bool& flag = subForm->FocusActivation();
  const bool saved = flag;
  flag = true;
  subForm->ActivateSubForm(true);
  flag = saved;
}

LRESULT Dispatch(CPellanPanelObject* control, WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam,
                 LPARAM lParam) {
  auto passOn = [&] { return CallWindowProcW(previous, hwnd, message, wParam, lParam); };
  const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
  const uint32_t flags = static_cast<uint32_t>(wParam);
  CDefWind* form = control->FormWindow();
  switch (message) {
    case WM_SETFOCUS: {
      if (!ContainerHasWindow(control)) return 0;
      ActivateSubFormOfControl(control);
      AnnounceControlFocus(control, wParam);
      const LRESULT result = passOn();
      // A control that edits in a window of its own handed the focus on;
      // that window reports it.
      if (HWND focus = GetFocus(); focus && IsChild(hwnd, focus)) return result;
      FireGotFocus(control);
      return result;
    }
    case WM_KILLFOCUS: {
      if (!ContainerHasWindow(control)) return 0;
      // The focus going into the control's own child window stays in the control.
      if (HWND next = reinterpret_cast<HWND>(wParam); next && IsChild(hwnd, next)) return passOn();
      AnnounceControlFocusLost(control, wParam);
      const LRESULT result = passOn();
      if (!ComboListOpen(control)) FireEvent3(control->LanguageObject());
      return result;
    }
    case WM_HELP: ShowControlHelp(control); return 0;
    // The control's mousePointer, when it has one, is the cursor over it
    // (its own child windows too, whose default asks it first); without
    // one the window's own choice stands.
    case WM_SETCURSOR: return control->ApplyMousePointer() ? 1 : passOn();
    case WM_DROPFILES:
      // A Sound takes dropped files into its field, an Image in the
      // designer as its picture: their windows handle the drop.
      if (control->Kind() == kKindSound || (control->Kind() == kKindImage && !control->FormIsRunning())) return passOn();
      ControlOnDropFiles(*control, reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CONTEXTMENU: {
      IFormFace* face = FormFaceOfControl(control);
      if (face && face->PopupMenuObject()) {
        POINT point{x, y};
        ScreenToClient(hwnd, &point);
        OpenPopupAtPoint(control, point.x, point.y);
        return 0;
      }
      return FormUsesTablePopup(control) ? passOn() : 0;
    }
    case WM_SETFONT: {
      // A changed font: the control lays its text out again as it paints.
      const LRESULT result = passOn();
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, 1);
      return result;
    }
    case WM_NCCALCSIZE:
    case WM_NCPAINT: {
      LRESULT result = 0;
      if (FrameWindowMessage(control, message, lParam, &result, passOn)) return result;
      return passOn();
    }
    case WM_KEYDOWN: {
      UINT key = static_cast<UINT>(wParam);
      if (HandleKeyDown(control, &key, lParam)) return 0;
      return CallWindowProcW(previous, hwnd, message, key, lParam);
    }
    case WM_SYSCHAR:
      if (SysCharGoesToMenu(control)) return passOn();
      return HandleCharMessage(control, previous, hwnd, message, wParam, lParam);
    case WM_CHAR: return HandleCharMessage(control, previous, hwnd, message, wParam, lParam);
    case WM_MOUSEMOVE: {
      const LRESULT result = passOn();
      FireMouseEvent(control, kEventMouseMove, flags, x, y);
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      DoubleClickWindow() = nullptr;
      LRESULT result = 0;
      if (CanLeaveForControl(control)) result = passOn();
      const int32_t event = message == WM_LBUTTONDOWN   ? kEventLeftMouseDown
                            : message == WM_RBUTTONDOWN ? kEventRightMouseDown
                                                        : kEventMiddleMouseDown;
      FireMouseEvent(control, event, flags, x, y);
      if (message == WM_LBUTTONDOWN && form && !form->RunMode()) return 0;
      return result;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const bool left = message == WM_LBUTTONUP, right = message == WM_RBUTTONUP;
      if (DoubleClickWindow() == hwnd)
        FireMouseEvent(control, left ? kEventLeftDblClick : right ? kEventRightDblClick : kEventMiddleDblClick, flags,
                       x, y);
      DoubleClickWindow() = nullptr;
      LRESULT result = 0;
      // The controls with a context menu of their own (a tree, a picture,
      // a sound, an OLE object) get the right button's release.
      const bool ownMenu = control->Kind() == kKindTreeView || control->Kind() == kKindImage ||
                           control->Kind() == kKindSound || control->Kind() == kKindOle;
      if (!right || ownMenu || !form || FormUsesTablePopup(control)) result = passOn();
      // A scroll bar tracks the mouse itself: its mouse hook reports the release.
      const bool scrollBar = control->Kind() == kKindScrollBarH || control->Kind() == kKindScrollBarV;
      if (!(left && scrollBar))
        FireMouseEvent(control, left ? kEventLeftMouseUp : right ? kEventRightMouseUp : kEventMiddleMouseUp, flags,
                       x, y);
      return result;
    }
    case WM_LBUTTONDBLCLK:
      DoubleClickWindow() = hwnd;
      return CanLeaveForControl(control) ? passOn() : 0;
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: DoubleClickWindow() = hwnd; return passOn();
    default: return passOn();
  }
}

}  // namespace

CPellanPanelObject* ControlOfWindow(HWND hwnd) {
  auto it = ControlMap().find(hwnd);
  return it == ControlMap().end() ? nullptr : it->second.control;
}

void SubclassControlWindow(CPellanPanelObject* control) {
  HWND hwnd = control ? control->WindowHandle() : nullptr;
  if (!hwnd) return;
  Subclassed& entry = ControlMap()[hwnd];
  entry.control = control;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &ControlWindowProc)
    entry.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWindowProc)));
  // The window was measured before the procedure saw it: now its frame is
  // measured and drawn by the procedure.
  constexpr int32_t kBorderDefault = 0, kBorderSunken = 7;
  const int32_t border = control->Aggregate() ? control->Aggregate()->BorderStyle() : kBorderDefault;
  if ((border != kBorderDefault && border != kBorderSunken) || control->Kind() == kKindContainer)
    RemeasureFrame(hwnd);
}

namespace {

// Gives the window its own procedure back; true when our procedure is out of
// the chain (or the window is gone). While a procedure subclassed later sits
// above ours (a tool tip's), ours cannot be taken out: it stays, without a
// control, and passes every message on until the window goes, so that the
// window's own procedure still sees them all, its last ones too.
bool LetGoOfWindow(HWND hwnd, Subclassed& entry) {
  if (!IsWindow(hwnd)) return true;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &ControlWindowProc) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.previous));
    return true;
  }
  entry.control = nullptr;
  return false;
}

}  // namespace

void UnsubclassControlWindow(CPellanPanelObject* control) {
  HWND hwnd = control ? control->WindowHandle() : nullptr;
  auto it = hwnd ? ControlMap().find(hwnd) : ControlMap().end();
  if (it == ControlMap().end()) return;
  if (LetGoOfWindow(hwnd, it->second)) ControlMap().erase(it);
}

void ForgetSubclassedControl(CPellanPanelObject* control) {
  for (auto it = ControlMap().begin(); it != ControlMap().end();) {
    if (it->second.control == control && LetGoOfWindow(it->first, it->second)) it = ControlMap().erase(it);
    else ++it;
  }
}

LRESULT ControlWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = ControlMap().find(hwnd);
  if (it == ControlMap().end()) return 0;
  const Subclassed entry = it->second;
  if (message == WM_NCDESTROY) {
    // The window goes: its own procedure comes back for the last message.
    ControlMap().erase(it);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.previous));
    return CallWindowProcW(entry.previous, hwnd, message, wParam, lParam);
  }
  if (!entry.control || !entry.control->Window())
    return CallWindowProcW(entry.previous, hwnd, message, wParam, lParam);
  // The control, its object and its form stay while it handles the message.
  WindowHold hold(entry.control->Window());
  return Dispatch(entry.control, entry.previous, hwnd, message, wParam, lParam);
}

// ---- focus ----

bool TakesFocus(CPellanPanelObject* control) {
  HWND hwnd = control ? control->WindowHandle() : nullptr;
  if (!hwnd || !control->IsOnCurrentPage() || control->Kind() == kKindLine || control->Kind() == kKindShape)
    return false;
  return IsWindowVisible(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(hwnd);
}

bool TakesFocusInTabOrder(CPellanPanelObject* control) {
  if (!TakesFocus(control)) return false;
  return control->Kind() != kKindRadioButton || SendMessageW(control->WindowHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

namespace {

int CanLeave(CPellanPanelObject* next, bool cached) {
  IControlContainer* container = next ? next->Container() : nullptr;
  CPellanPanelObject* current = container ? ControlOfWnd(container->GetFocusControl()) : nullptr;
  if (!current || current == next) return 1;
  if (current->Kind() == kKindComboBox && current->WindowHandle())
    SendMessageW(current->WindowHandle(), CB_SHOWDROPDOWN, 0, 0);
  bool accepted;
  if (cached && current->LeaveAnswered()) {
    accepted = current->LastValidResult();
  } else {
    accepted = Validate(current, next->Window()) != 0;
    if (cached) current->SetLeaveAnswered(true);
  }
  return accepted ? When(next, 0) : 0;
}

}  // namespace

int CanLeaveForControl(CPellanPanelObject* next) { return CanLeave(next, false); }
int CanLeaveForControlCached(CPellanPanelObject* next) { return CanLeave(next, true); }

int Validate(CPellanPanelObject* control, CWnd*) {
  if (!control->ValidRequired() && !control->IsModified()) return 1;
  bool answer = true;
  if (ISupports* object = control->LanguageObject()) {
    control->SetValidRunning(true);
    struct EndRunning {
      CPellanPanelObject* c;
      ~EndRunning() { c->SetValidRunning(false); }
    } end{control};
    answer = LogicalAnswer(FireEvent27(object), true);
    if (!answer) {
      const std::u16string text = control->validErrorMsg.empty() ? std::u16string(ResourceString(kStringInvalidInput))
                                                                  : control->validErrorMsg;
      // The box takes the focus while it is up; it comes back to where it was.
      HWND focus = GetFocus();
      FrameworkMessageBox(text, MB_OK);
      if (focus && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
    }
  }
  if (answer) control->CommitValue();
  control->SetLastValidResult(answer);
  return answer ? 1 : 0;
}

int When(CPellanPanelObject* control, int32_t argument) {
  ISupports* object = control ? control->LanguageObject() : nullptr;
  if (!object) return 1;
  const bool answer = LogicalAnswer(FireEvent28(object, argument), true);
  control->SetLastWhenResult(answer);
  return answer ? 1 : 0;
}

int FocusNext(CPellanPanelObject* control, bool backwards) {
  control->SetLeaveAnswered(false);
  IControlContainer* container = control->Container();
  if (!container || !container->ControlAt(0)) return 0;
  CDefWind* form = control->FormWindow();
  IControlContainer* top = form ? static_cast<IControlContainer*>(form) : container;
  auto step = [backwards](CPellanPanelObject* c) -> CPellanPanelObject* {
    IControlContainer* holder = c->Container();
    if (!holder) return nullptr;
    return backwards ? holder->PreviousControl(c) : holder->NextControl(c);
  };
  CPellanPanelObject* candidate = step(control);
  // Every control is looked at at most twice: the search ends on the
  // second wrap in either direction.
  int wraps = 0;
  for (int guard = 0; guard < 1000000; ++guard) {
    if (!candidate) {
      if (++wraps > 1) return 0;
      if (!backwards) {
        candidate = top->ControlAt(0);
      } else {
        candidate = container->ControlAt(container->ControlCount() - 1);
        while (candidate) {
          IControlContainer* inner = ContainerOf(candidate);
          if (!inner || inner->ControlCount() == 0) break;
          candidate = inner->ControlAt(inner->ControlCount() - 1);
        }
      }
      if (!candidate) return 0;
    }
    if (candidate != control && TakesFocusInTabOrder(candidate) && CanLeaveForControlCached(candidate)) {
      CWnd* window = candidate->GetFocusWindow();
      if (window && window->hwnd) SetFocus(window->hwnd);
      return 1;
    }
    candidate = step(candidate);
  }
  return 0;
}

void AnnounceControlFocus(CPellanPanelObject* control, WPARAM previous) {
  HWND hwnd = control->WindowHandle();
  if (HWND parent = hwnd ? GetParent(hwnd) : nullptr) SendMessageW(parent, kMessageChildGotFocus, previous, 0);
  control->ShowStatusMessage();
  // Scrolled into view before it becomes the focus control: a control
  // already remembered as the focus control is not scrolled again.
  if (IControlContainer* container = control->Container()) {
    container->ScrollControlIntoView(control->Window());
    container->SetFocusControl(control->Window());
  }
}

void AnnounceControlFocusLost(CPellanPanelObject* control, WPARAM next) {
  HWND hwnd = control->WindowHandle();
  if (HWND parent = hwnd ? GetParent(hwnd) : nullptr) SendMessageW(parent, kMessageChildLostFocus, next, 0);
}

void FireGotFocus(CPellanPanelObject* control) {
  if (!control->Window() || !control->WindowHandle()) return;
  ISupports* object = GetWndObject(control->Window());
  if (!object || GotFocusRunning() || InSendMessage() || !ObjectHasEventHandler(object, kEventGotFocus)) return;
  GotFocusRunning() = true;
  try {
    FireEvent2(object);
  } catch (const CEndPromptException&) {
    // A program stopped inside onGotFocus: the stop ends the handler only.
  } catch (...) {
    GotFocusRunning() = false;
    throw;
  }
  GotFocusRunning() = false;
}

void ShowControlHelp(CPellanPanelObject* control) {
  CPellanPanelAg* aggregate = control->Aggregate();
  std::u16string file = aggregate->helpFile;
  IFormFace* formAggregate = FormFaceOfControl(control);
  if (file.empty() && formAggregate) file = formAggregate->HelpFile(u"", false);
  const std::u16string id = aggregate->helpID;
  ISupports* object = control->LanguageObject();
  CDefWind* form = control->FormWindow();
  ISupports* formObject = form ? form->LanguageObject() : nullptr;
  if (ObjectHasEventHandler(object, kEventHelp)) {
    FireEvent38(object);
  } else if (ObjectHasEventHandler(formObject, kEventHelp)) {
    FireEvent38(formObject);
  } else if (!file.empty() && !id.empty()) {
    const LPCWSTR helpFile = reinterpret_cast<LPCWSTR>(file.c_str());
    if (id[0] == u'#') {
      WinHelpW(control->WindowHandle(), helpFile, HELP_CONTEXT, HelpContextNumber(id));
    } else {
      WinHelpW(control->WindowHandle(), helpFile, HELP_KEY, reinterpret_cast<ULONG_PTR>(id.c_str()));
    }
  } else if (form) {
    ShowFormHelp(form);
  }
}

// ---- keys ----

namespace {

// Where a typed character goes in an edit window: the start of its
// selection, else the caret.
int32_t CaretPosition(HWND hwnd) {
  DWORD start = 0, end = 0;
  SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int32_t>(std::min(start, end));
}

}  // namespace

bool EnterActsAsTab(CPellanPanelObject* control) {
  if (control->TakesEnterKey()) return false;
  return control->Kind() != kKindPushButton && GetSetState().switches[kSetCuaEnter] == 0;
}

int HandleKeyDown(CPellanPanelObject* control, UINT* key, LPARAM) {
  if (*key == VK_RETURN && EnterActsAsTab(control)) *key = VK_TAB;
  if (control->WantsKey(*key)) return 0;
  IControlContainer* container = control->Container();
  HWND hwnd = control->WindowHandle();
  switch (*key) {
    case VK_DELETE: {
      // The handler sees Delete as character 127; the key goes on as Delete
      // (46). Character 127 typed (Ctrl+Backspace) stays the word deletion.
      if (control->Kind() != kKindEntryField) return 0;
      char16_t character = 127;
      return FireKeyEvent(control, &character, CaretPosition(hwnd)) ? 0 : 1;
    }
    case VK_RETURN:
      if (control->TakesEnterKey()) return 0;
      if (container) container->SubmitFromControl(control);
      return 1;
    case VK_ESCAPE:
      if (ComboListOpen(control)) {
        SendMessageW(hwnd, CB_SHOWDROPDOWN, 0, 0);
      } else if (container) {
        container->CloseIfAllowed();
      }
      return 1;
    case VK_F1: ShowControlHelp(control); return 1;
    case VK_TAB: FocusNext(control, KeyIsDown(VK_SHIFT)); return 1;
    case VK_NEXT:
    case VK_PRIOR:
    case VK_HOME: {
      if (control->Kind() != kKindReportViewer) return 0;
      CDefWind* form = control->FormWindow();
      if (form && form->hwnd) SendMessageW(form->hwnd, WM_KEYDOWN, *key, 0);
      return 1;
    }
    default: return 0;
  }
}

int HandleChar(CPellanPanelObject* control, char16_t* character) {
  if (*character == u'\r' && EnterActsAsTab(control)) *character = u'\t';
  HWND hwnd = control->WindowHandle();
  const bool field = (control->Kind() == kKindEntryField || control->Kind() == kKindSpinBox) && hwnd;
  if (!FireKeyEvent(control, character, field ? CaretPosition(hwnd) : control->KeyEventPosition())) return 1;
  if (!control->FormWindow()) return 0;
  if (control->Kind() == kKindTreeView && (*character == u'\t' || *character == u' ')) return 1;
  if (*character != u'\t' &&
      (KeyIsDown(VK_MENU) || KeyIsDown(VK_CONTROL) || control->Kind() == kKindPushButton))
    return HandleMnemonic(control->FormWindow(), *character);
  return 0;
}

}  // namespace vorn
