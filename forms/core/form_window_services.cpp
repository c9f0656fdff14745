#include "forms/core/form_window_services.h"

#include <utility>

#include "app/status_bar.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/clip_edit.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/services/form_face.h"
#include "forms/services/form_menus.h"
#include "forms/services/object_faces.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_key_actions.h"
#include "host/framework/command_ids.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/characters.h"
#include "host/os/clipboard.h"
#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int32_t kEventSize = 20, kEventMove = 21;
constexpr int kSizeMinimized = 1;
// The frame's window-list command, which a child without its own bar keeps.
constexpr UINT kCommandWindowList = 2030;
constexpr UINT kSystemMove = 0xF010;

// The point of a window message in the form's metric, without the scroll
// offsets: a size or a place of the window is no point of its contents.
std::pair<double, double> InFormMetric(CDefWind* form, int x, int y) {
  double a = 0, b = 0;
  PixelsToFormMetric(form, x, y, &a, &b, false);
  return {a, b};
}

}  // namespace

// ---- the current control and its edit state ----

CPellanPanelObject* CurrentFormControl(CDefWind* form) {
  CWnd* focus = form ? form->GetFocusControl() : nullptr;
  for (int i = 0; focus && i < form->ControlCount(); ++i)
    if (CPellanPanelObject* c = form->ControlAt(i); c && c->Window() == focus) return c;
  return nullptr;
}

bool EditStateOf(CPellanPanelObject* control, EditState* state) {
  *state = {};
  if (!control) return false;
  if (auto* clip = QueryAs<IControlClipEdit>(control, kIidControlClipEdit)) {
    *state = {clip->CanUndo() != 0, clip->CanCut() != 0,   clip->CanCopy() != 0,
              clip->CanPaste() != 0, clip->CanClear() != 0, clip->CanSelectAll() != 0};
    return true;
  }
  CWnd* window = control->Window();
  auto* edit = dynamic_cast<ILineEditSelection*>(window);
  if (!edit || !window->hwnd) return false;
  const bool selected = edit->HasSelection();
  const bool locked = edit->TextLocked();
  const int length = GetWindowTextLengthW(window->hwnd);
  state->canUndo = control->IsModified();
  state->canCut = selected && !locked;
  state->canCopy = selected;
  state->canPaste = !locked && IsClipboardFormatAvailable(CF_UNICODETEXT);
  state->canClear = !locked;
  state->canSelectAll = !(selected && edit->SelectionLow() == 0 && edit->SelectionHigh() >= length);
  return true;
}

// ---- help, size and moves ----

void TellMembersChanged(ISupports* object) {
  if (IBDispatch* members = object ? GetMemberContainer(object) : nullptr) members->NotifyChanged();
}

void ReportFormSize(CDefWind* form, int type, int width, int height) {
  ISupports* object = form->LanguageObject();
  if (!form->RunMode() || !ObjectHasEventHandler(object, kEventSize)) {
    TellMembersChanged(object);
    return;
  }
  const auto [w, h] = InFormMetric(form, width, height);
  ObjectHold hold(object);
  // A minimized form reports its size also while its events are off.
  IFormFace* owner = form->FormFace();
  const bool wasEnabled = owner && owner->EventsEnabled();
  if (owner && type == kSizeMinimized) owner->EventsEnabled() = true;
  struct Restore {
    IFormFace* owner;
    bool was;
    int type;
    ~Restore() {
      if (owner && type == kSizeMinimized) owner->EventsEnabled() = was;
    }
  } restore{owner, wasEnabled, type};
  FireEvent20(object, type, w, h);
  TellMembersChanged(object);
}

// ---- lookups ----

CDefWind* GetOpenFormWindow(int index) { return CDefWind::OpenWindowAt(index); }

void RequireWindow(HWND handle) {
  if (!handle || !IsWindow(handle)) ThrowRuntimeError(kErrorWindowGone);
}

// ---- mnemonics ----

// The form's one mnemonic search (a menu's Alt+letter that no item marks).
bool CDefWind::PressMnemonic(char16_t c) { return c != 0 && ::vorn::HandleMnemonic(this, c) != 0; }

// ---- CDefWind's messages of menus, keys and the session ----

// A list box of the form runs round: Up on its first item goes to the last,
// Down on its last to the first.
LRESULT CDefWind::OnFormVKeyToItem(WPARAM wParam, LPARAM lParam) {
  HWND list = reinterpret_cast<HWND>(lParam);
  const int key = LOWORD(wParam);
  if (!list || (key != VK_UP && key != VK_DOWN)) return -1;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const int current = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  if (count <= 0) return -1;
  if (key == VK_UP && current == 0) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
    return count - 1;
  }
  if (key == VK_DOWN && current == count - 1) {
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    return 0;
  }
  return -1;
}

LRESULT CDefWind::OnFormMenuChar(WPARAM wParam, LPARAM lParam) {
  // A designed form's buttons are not pressed.
  if (RunMode() && PressMnemonic(static_cast<char16_t>(LOWORD(wParam)))) return static_cast<LRESULT>(1) << 16;  // close the menu
  (void)lParam;
  return Default();
}

// A press in an MDI child that is not the active one (or in one of its
// controls) makes it the active child, as a click on a window does.
LRESULT CDefWind::OnFormMouseActivate(WPARAM, LPARAM) {
  if (!(GetStyle() & WS_CHILD)) return 0;
  const LRESULT answer = Default();
  constexpr LRESULT kNoActivate = 3, kNoActivateAndEat = 4;
  if (answer == kNoActivate || answer == kNoActivateAndEat) return answer;
  HWND client = ::vorn::GetParent(hwnd);
  if (client && IsMDIClient(client) && !IsActiveMdiChild())
    SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0);
  return answer;
}

// A running modal form keeps the session from ending: the frame is disabled then.
LRESULT CDefWind::OnFormQueryEndSession(WPARAM, LPARAM) {
  CMDIFrameWnd* frame = MainFrame();
  return frame && frame->hwnd && ::vorn::IsWindowEnabled(frame->hwnd) ? 1 : 0;
}

LRESULT CDefWind::OnCloseDropDownsFirst(WPARAM, LPARAM) {
  CloseDropDowns();
  return Default();
}

// The error an onInitMenu handler left in the menu loop is raised here, once.
LRESULT CDefWind::OnRaiseDeferredError(WPARAM, LPARAM) {
  const DeferredMenuError kept = FormMenuServices().TakeDeferredError();
  if (kept.number) ThrowRuntimeError(kept.number, kept.text);
  return 0;
}

LRESULT CDefWind::OnFormInitMenu(WPARAM wParam, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(wParam);
  FormMenuServices().UpdateEditItems(this);
  if (RunMode() && FormMenuServices().HasOwnMenuBar(this)) {
    flagsC_ |= kFlagInitMenuRunning;
    struct Clear {
      uint8_t& flags;
      ~Clear() { flags &= static_cast<uint8_t>(~kFlagInitMenuRunning); }
    } clear{flagsC_};
    // An error of the handler is raised once the menu has closed.
    FormMenuServices().FireInitMenu(this);
  }
  CloseDropDowns();
  if ((GetStyle() & WS_CHILD) && !FormMenuServices().HasOwnMenu(this)) EnableMenuItem(menu, kCommandWindowList, MF_BYCOMMAND | MF_ENABLED);
  if (IFormFace* owner = FormFace(); owner && RunMode() && !owner->Moveable())
    EnableMenuItem(GetSystemMenu(hwnd, 0), kSystemMove, MF_BYCOMMAND | MF_GRAYED);
  CPellanPanelObject* control = CurrentFormControl(this);
  if (!control) return Default();
  if (control->Kind() == kKindEntryField) {
    EditState state;
    EditStateOf(control, &state);
    const auto set = [menu](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    set(kEditCut, state.canCut);
    set(kEditClear, state.canCut);
    set(kEditCopy, state.canCopy);
  }
  return 0;
}

LRESULT CDefWind::OnFormMenuSelect(WPARAM wParam, LPARAM lParam) {
  FormMenuServices().SelectItem(this, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
  return 0;
}

// F1 with the focus on the form itself (or on a window of it that has no
// help of its own): the form's help.
LRESULT CDefWind::OnFormHelp(WPARAM wParam, LPARAM lParam) {
  if (!RunMode()) return Default();
  (void)wParam;
  (void)lParam;
  return ShowFormHelp(this) ? 1 : 0;
}

// While a menu is open: the highlighted item's status text, or its help.
LRESULT CDefWind::OnFormEnterIdle(WPARAM wParam, LPARAM) {
  if (wParam == MSGF_MENU) FormMenuServices().ShowItemHelp(this);
  return Default();
}

LRESULT CDefWind::OnFormMove(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  ISupports* object = LanguageObject();
  if (!RunMode() || !ObjectHasEventHandler(object, kEventMove)) return result;
  const auto [left, top] = InFormMetric(this, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
  ObjectHold hold(object);
  FireEvent21(object, left, top, 0);
  TellMembersChanged(object);
  return result;
}

}  // namespace vorn
