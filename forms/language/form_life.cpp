#include "forms/language/form_life.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/show_state.h"
#include "forms/core/control_base.h"
#include "data/objects/database_object.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/work_areas.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/events.h"
#include "engine/services/forms.h"
#include "engine/services/schedule.h"
#include "engine/services/status_bar.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/menus/menu_owners.h"
#include "forms/core/form_window.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "forms/language/form_refresh.h"
#include "forms/core/form_window_services.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/clock.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

[[noreturn]] void RefuseWithoutFrame() {
  std::fputs("Forms need the application frame: run with VORN_UI=headless or VORN_UI=x11\n", stderr);
  ThrowRuntimeError(kErrorFormNotCreated);
}

namespace {

FormClosedObserver formClosedObserver = nullptr;

constexpr unsigned kErrorParentNoWindow = 128, kErrorParentElsewhere = 132;
// The frame an MDI client gives every child.
constexpr DWORD kMdiChildFrameStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION |
                                      WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr unsigned kErrorAlreadyOpen = 340, kErrorSubFormNotCreated = 254;
constexpr unsigned kTextObjectKind = 20136, kUntitledSubFormString = 31716;
constexpr UINT kMessageGridLosesFocus = 0xFEB;

std::vector<CFormObject*>& ModalStack() {
  static std::vector<CFormObject*> stack;
  return stack;
}

HWND MainFrameHandle() {
  CWinApp* app = CurrentWinApp();
  CWnd* frame = app ? app->mainWindow : nullptr;
  return frame && frame->hwnd && IsWindow(frame->hwnd) ? frame->hwnd : nullptr;
}

void ShowStatusBarText(std::u16string_view text) {
  if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(text);
}

// Calls into the form's language code keep the form alive; the hold goes
// on every way out.
struct FormHold {
  CFormObject& form;
  explicit FormHold(CFormObject& f) : form(f) {
    form.AddRef();
    if (ISupports* o = form.LanguageObject()) o->AddRef();
  }
  ~FormHold() {
    if (ISupports* o = form.LanguageObject()) o->Release();
    form.Release();
  }
};

bool ObjectReleased(ISupports* object) {
  auto* container = QueryAs<IBDispatch>(object, kIidMemberContainer);
  return !container || container->IsReleased();
}

void TakeObjectReference(CFormObject& form) {
  if (form.Life().holdsObject || !form.LanguageObject()) return;
  form.LanguageObject()->AddRef();
  form.Life().holdsObject = true;
}
void DropObjectReference(CFormObject& form) {
  if (!form.Life().holdsObject) return;
  form.Life().holdsObject = false;
  if (ISupports* o = form.LanguageObject()) o->Release();
}

// The invisible window that owns the top-level forms without a task-bar
// button, made on first use.
HWND hiddenOwner = nullptr;
HWND HiddenOwnerWindow() {
  HWND& owner = hiddenOwner;
  if (owner && IsWindow(owner)) return owner;
  static const char16_t kClass[] = u"VornFormOwner";
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
    registered = true;
  }
  owner = CreateWindowExW(0, kClass, u"", WS_POPUP, -100, -100, -90, -90, nullptr, nullptr, nullptr, nullptr);
  return owner;
}

// What decides a form window's styles. A subform is a child of its parent's
// view: it has no menu bar of its own, and standing above other windows
// means nothing for it.
FormStyleInputs StyleInputsOf(CFormObject& form, bool modal, bool subForm) {
  FormWindowValues& v = form.Values();
  CFormAg& ag = form.Aggregate();
  FormStyleInputs in;
  in.style = subForm ? WS_OVERLAPPEDWINDOW : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  in.styleBits = v.styleBits;
  in.modal = modal;
  in.hasMenu = !subForm && !v.menuFile.empty();
  in.running = form.Running();
  in.contextHelp = ag.BitA(CFormAg::kContextHelp);
  in.smallTitle = ag.BitB(CFormAg::kSmallTitle);
  in.topMost = !subForm && ag.BitA(CFormAg::kTopMost);
  in.scrollBar = v.scrollBar;
  in.windowState = v.windowState;
  return in;
}

// The Windows window of a top-level form: a popup (modal) or an overlapped
// window with the styles its properties decide, owned by its hWndParent.
bool CreateTopLevelWindow(CFormObject& form, bool modal) {
  FormWindowValues& v = form.Values();
  const FormStyleInputs in = StyleInputsOf(form, modal, false);
  const FormStyles styles = TopLevelFormStyles(in);
  const RECT initial{-100, -100, -90, -90};
  // A form without a task-bar button is owned: by its hWndParent, which
  // must be a window of this program, else by the hidden owner window.
  HWND parent = nullptr;
  if (!v.showTaskBarButton && !in.smallTitle) {
    if (v.hWndParent) {
      DWORD process = 0;
      if (!IsWindow(v.hWndParent)) ThrowRuntimeError(kErrorParentNoWindow);
      GetWindowThreadProcessId(v.hWndParent, &process);
      if (process != GetCurrentProcessId()) ThrowRuntimeError(kErrorParentElsewhere);
      parent = v.hWndParent;
    } else {
      parent = HiddenOwnerWindow();
      v.hWndParent = parent;
    }
  }
  const std::u16string caption = form.Props().TextOrDefault();
  return form.Window()->CreateEx(styles.exStyle, FrameworkWindowClass(), caption.c_str(), styles.style & 0xEFFFFFFFu,
                                 initial, parent ? CWnd::FromHandle(parent) : nullptr, 0) &&
         form.FormWindow()->CreateViewWindow();
}

// The window a subform is made in: its parent form's view, or null while
// that form has no window.
CWnd* SubFormParentWindow(CFormObject& form) {
  IControlContainer* container = ContainerOf(form.ParentObject());
  CWnd* window = container ? container->ContainerWindow() : nullptr;
  return window && window->hwnd && IsWindow(window->hwnd) ? window : nullptr;
}

// A subform's window: the form's own frame and caption as a child of its
// parent's view, made hidden and shown once it is placed.
bool CreateSubFormWindow(CFormObject& form) {
  CWnd* parent = SubFormParentWindow(form);
  if (!parent) return false;
  FormWindowValues& v = form.Values();
  const FormStyles styles = TopLevelFormStyles(StyleInputsOf(form, false, true));
  const DWORD style = (styles.style & ~(WS_POPUP | WS_VISIBLE)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  const std::u16string caption = v.text.empty() ? std::u16string(ResourceString(kUntitledSubFormString)) : v.text;
  const RECT initial{0, 0, 10, 10};
  return form.Window()->CreateEx(styles.exStyle, FrameworkWindowClass(), caption.c_str(), style, initial, parent, 0) &&
         form.FormWindow()->CreateViewWindow();
}

// A subform shown in its parent stands above the parent's controls, and the
// parent's scroll ranges take it in.
void FitSubFormInParent(CFormObject& form) {
  SetWindowPos(form.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (CFormObject* parent = FormObjectOf(form.ParentObject()); parent && parent->FormWindow())
    parent->FormWindow()->LayoutScrollBars();
}

// The subforms of a form that have a window are closed with it: their
// windows would go with its view, their close events unheard.
void CloseOpenSubForms(CFormObject& form) {
  CDefFormWind* window = form.FormWindow();
  if (!window) return;
  const std::vector<ISupports*> items = window->SubFormItems();
  for (ISupports* item : items) {
    CFormObject* sub = FormObjectOf(item);
    if (sub && sub != &form && sub->Handle()) CloseFormWindow(*sub, 0, false);
  }
}

// Places the window at its stored client rectangle, grown by its frame,
// or centred when autoCenter is on.
// autoSize: the client area takes the extent of the controls on the
// current page that have no anchor (scroll offsets included), with room for
// the scroll bars the window has.
void SizeAroundControls(CFormObject& form) {
  HWND hwnd = form.Handle();
  const SIZE extent = form.FormWindow()->ControlsExtent();
  int right = extent.cx, bottom = extent.cy;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (style & WS_VSCROLL) right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) bottom += GetSystemMetrics(SM_CYHSCROLL);
  RECT& rect = form.Values().rect;
  rect.right = rect.left + right;
  rect.bottom = rect.top + bottom;
}

void PlaceWindow(CFormObject& form) {
  HWND hwnd = form.Handle();
  FormWindowValues& v = form.Values();
  if (form.Aggregate().BitA(CFormAg::kAutoSize) && form.Window()->ControlCount() > 0) SizeAroundControls(form);
  RECT r = v.rect;
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), 0,
                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  // The frame grows the window right and down: left and top stay where the
  // form put them, so that they read back as they were set.
  OffsetRect(&r, v.rect.left - r.left, v.rect.top - r.top);
  if (form.Aggregate().BitA(CFormAg::kAutoCenter)) {
    RECT area{};
    if (HWND parent = GetParent(hwnd); parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
      GetClientRect(parent, &area);
    else
      area = {0, 0, GetSystemMetrics(0), GetSystemMetrics(1)};
    const int width = r.right - r.left, height = r.bottom - r.top;
    r.left = (area.right - area.left - width) / 2;
    r.top = (area.bottom - area.top - height) / 2;
    r.right = r.left + width;
    r.bottom = r.top + height;
  }
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
}

void FireCloseEvents(CFormObject& form) {
  FormLifeState& life = form.Life();
  struct ProgramFileCloses {
    CFormObject& form;
    ~ProgramFileCloses() { CloseFormProgramFile(form, false); }
  } programFile{form};
  if (!form.Running() || life.closeEventsFired) return;
  life.closeEventsFired = true;
  struct EventsOff {
    FormLifeState& life;
    ~EventsOff() { life.eventsEnabled = false; }
  } off{life};
  // The focus control loses the focus first (a grid is told by message).
  CDefWind* w = form.Window();
  CWnd* focus = w->GetFocusControl();
  for (int i = 0; focus && i < w->ControlCount(); ++i)
    if (CPellanPanelObject* c = w->ControlAt(i); c && c->Window() == focus) {
      if (c->Kind() == kKindGrid || c->Kind() == kKindBrowse) {
        if (HWND h = c->WindowHandle()) SendMessageW(h, kMessageGridLosesFocus, static_cast<WPARAM>(-1), 0);
      } else if (ISupports* control = c->GetLanguageObject()) {
        FireEvent3(control);
      }
      break;
    }
  ISupports* object = form.LanguageObject();
  FireEvent3(object);
  FireEvent26(object);
  for (int i = 0; i < w->ControlCount(); ++i)
    if (CPellanPanelObject* c = w->ControlAt(i); c && (c->Kind() == kKindOle || c->Kind() == kKindPaintBox))
      if (ISupports* control = c->GetLanguageObject()) FireEvent26(control);
  GetNotifier().RunAll();
}

// Hidden with the form's handlers off: the focus that leaves with the
// window is the close events' to report.
void HideQuietly(CFormObject& form) {
  bool& enabled = form.Life().eventsEnabled;
  const bool was = enabled;
  enabled = false;
  struct Restore {
    bool& enabled;
    bool was;
    ~Restore() { enabled = was; }
  } restore{enabled, was};
  ShowWindow(form.Handle(), SW_HIDE);
}

// Hide and destroy the Windows window; the window object stays.
void HideAndDestroy(CFormObject& form) {
  HWND hwnd = form.Handle();
  if (!hwnd) return;
  // However the form ends (closed, its modal run over, all forms closed),
  // its subforms close first and hear their close events.
  CloseOpenSubForms(form);
  // Closed without questions, the current record is given up; otherwise
  // what the controls hold is written and saved.
  const bool finished =
      !(form.Values().styleBits & kStyleSkipCanClose) && !form.Values().viewerForm && SaveLinkedRowsets(form);
  ShowWindow(hwnd, SW_HIDE);
  DestroyToolTips(form);
  // The controls finish their edits (nothing is committed without
  // questions; a refused date told once) and let go of their memo editors.
  FinishControlEdits(form, true, !finished);
  CDefWind* window = form.Window();
  window->SetFocusControl(nullptr);
  // With the window gone, the runtime's application may have nothing left open.
  struct Report {
    ~Report() { ReportFormWindowsChanged(); }
  } report;
  // A closed subform is no longer its parent's active one.
  if (CDefFormWind* formWindow = form.FormWindow(); formWindow && formWindow->SubFormParent())
    formWindow->SubFormParent()->SubFormGone(formWindow);
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) {
    window->DestroyFormWindow();  // an MDI child goes through its MDI client
    return;
  }
  window->DestroyChildWindows();
  DestroyWindow(hwnd);
  // An owner the system chose is chosen again for the next window.
  if (form.Values().hWndParent && form.Values().hWndParent == hiddenOwner) form.Values().hWndParent = nullptr;
}

// The windows a modal form disables while it runs, the main frame's state
// and the data session current before, given back on every way out.
struct DisabledWindows {
  std::vector<HWND> disabled;
  HWND frame = nullptr;
  bool frameWasEnabled = false;
  int sessionSlot = 0;
  void DisableOthers(HWND keep) {
    frame = MainFrameHandle();
    if (frame) {
      frameWasEnabled = IsWindowEnabled(frame);
      EnableWindow(frame, 0);
    }
    // From the last opened; the form's own windows (a form inside it) stay.
    for (int i = CDefWind::OpenWindowCount() - 1; i >= 0; --i) {
      CDefWind* w = CDefWind::OpenWindowAt(i);
      if (w && w->hwnd && w->hwnd != keep && !IsChild(keep, w->hwnd) && IsWindowEnabled(w->hwnd)) {
        EnableWindow(w->hwnd, 0);
        disabled.push_back(w->hwnd);
      }
    }
  }
  void Restore() {
    if (frame && IsWindow(frame)) EnableWindow(frame, frameWasEnabled);
    for (HWND window : disabled)  // from the last opened, as they were disabled
      if (IsWindow(window)) EnableWindow(window, 1);
    disabled.clear();
    frame = nullptr;
    if (data::CurrentSessionSlot() != sessionSlot) data::SetActiveWorkAreaSlot(sessionSlot);
  }
};

// Nothing queued: the next "form" answer of the script, or the ending of
// the system menu's Close, which a refusing canClose cannot stop.
void EndIdleModalLoop(CFormObject& form) {
  std::optional<ModalAnswer> answer = TakeModalAnswer(u"form");
  const std::u16string caption = form.Props().TextOrDefault();
  if (answer && answer->value == u"close") {
    LogModalRun(u"form", caption, u"readModal", u"close");
    if (QueryClose(form)) CloseFormWindow(form, 0, true);
    return;
  }
  if (answer && answer->value == u"esc") {
    LogModalRun(u"form", caption, u"readModal", u"esc");
    if (form.Values().escExit && QueryClose(form)) CloseFormWindow(form, 0, true);
    return;
  }
  LogModalRun(u"form", caption, u"readModal", u"system close");
  form.Values().styleBits |= kStyleSkipCanClose;
  CloseFormWindow(form, 0, true);
}

void RunModalLoop(CFormObject& form) {
  FormLifeState& life = form.Life();
  life.inModalLoop = true;
  int idlePasses = 0;
  while (life.inModalLoop) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, 1 /* PM_REMOVE */)) {
      idlePasses = 0;
      if (msg.message == 0x0012 /* WM_QUIT */) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    // A second empty look lets what the first one's work posted come in.
    if (++idlePasses < 2) continue;
    idlePasses = 0;
    // A timer to come: the test clock moves to it, a real one is waited for.
    if (DWORD wait = 0; NextTimerDue(&wait)) {
      if (TestClockActive())
        AdvanceTestClock(wait);
      else
        WaitMessage();
      continue;
    }
    EndIdleModalLoop(form);
  }
}

namespace {
// Every control of the form hears onOpen (a design surface: onDesignOpen)
// after the form, those of a Container after it; a handler may release
// controls, so the list is read afresh at each step.
void OpenEveryControl(CFormObject& form, bool design) {
  CDefWind* window = form.Window();
  for (int i = 0; window && i < window->ControlCount(); ++i) {
    CPellanPanelObject* control = window->ControlAt(i);
    ISupports* object = control ? control->LanguageObject() : nullptr;
    if (!object) continue;
    ObjectHold hold(object);
    if (design)
      window->DesignOpenControl(object);
    else
      window->OpenControl(object);
    if (!form.Handle()) ThrowRuntimeError(kErrorWindowGone);
  }
}
}  // namespace

void CreateFormWindow(CFormObject& form, bool modal) {
  FormLifeState& life = form.Life();
  FormWindowValues& v = form.Values();
  FormHold hold(form);
  life.closeEventsFired = false;
  life.closeRequested = false;
  v.styleBits &= static_cast<uint16_t>(~kStyleSkipCanClose);
  // An open window holds its object, a design window too (nothing else
  // may hold the object the designer opened); closing lets it go.
  TakeObjectReference(form);
  if (form.Running()) OpenFormProgramFile(form);
  // A subform being made and placed leaves its parent's layout alone until
  // it is in place (also when a step on the way fails).
  struct CreatingFlag {
    CDefFormWind* window;
    ~CreatingFlag() {
      if (window) window->SubFormCreating() = false;
    }
  } creating{form.IsSubForm() && !form.Handle() ? form.FormWindow() : nullptr};
  if (creating.window) creating.window->SubFormCreating() = true;
  if (!form.Handle()) {
    if (!MainFrameHandle()) {
      DropObjectReference(form);
      RefuseWithoutFrame();
    }
    const bool mdiChild = !form.IsSubForm() && (form.Running() ? (v.mdi && !v.hWndParent) : true);
    if (mdiChild) {
      // An MDI child shows as soon as it is made: it is made where the form
      // stands, under its own caption (autoSize and autoCenter still move
      // it once the controls are in).
      RECT outer = v.rect;
      AdjustWindowRectEx(&outer, form.Window()->WindowStyle() | kMdiChildFrameStyle, 0, WS_EX_MDICHILD);
      OffsetRect(&outer, v.rect.left - outer.left, v.rect.top - outer.top);
      form.Window()->SetCreationPlace(outer, form.Props().TextOrDefault());
    }
    const bool made = form.IsSubForm() ? CreateSubFormWindow(form)
                      : mdiChild       ? form.Window()->CreateFormWindow()
                                       : CreateTopLevelWindow(form, modal);
    if (!made) {
      DropObjectReference(form);
      ThrowRuntimeError(form.IsSubForm() ? kErrorSubFormNotCreated
                        : mdiChild       ? kErrorFormNotCreated
                                         : kErrorControlNotCreated);
    }
    form.Window()->TellToolBarsWindowMade();
    if (CDefFormWind* window = form.FormWindow(); window && !window->RunMode()) window->RebuildCaption();
    else if (mdiChild) form.Window()->SetWindowText(form.Props().TextOrDefault());
    EnableWindow(form.Handle(), (v.styleBits & kStyleEnabled) != 0);
    ApplyMenuBar(form.Window());
    data::SetActiveWorkAreaSlot(form.FormWindow()->SessionSlot());
  }
  RefreshControls(form);
  form.FormWindow()->CreateToolTips();
  PlaceWindow(form);
  const bool show = !(form.Running() && !v.visible);
  if (show) ShowWindow(form.Handle(), SW_SHOWNA);
  if (form.IsSubForm()) {
    if (creating.window) creating.window->SubFormCreating() = false;
    FitSubFormInParent(form);
  }
  RecreateControlWindows(form);
  form.FormWindow()->SetScrollBarSetting(v.scrollBar);
  if (form.Running() && show) UpdateFormatBar(form);
  if (v.windowState != 0 && show) form.Props().ApplyWindowState();
  // A form without controls shows its own status message.
  if (form.Window()->ControlCount() == 0) ShowStatusBarText(v.statusMessage);
  // A control made current before the window (OPEN FORM at a control,
  // activeControl) keeps the focus when it can take it.
  CWnd* focus = form.Window()->GetFocusControl();
  if (!focus || !focus->hwnd || !IsWindow(focus->hwnd) || !IsWindowEnabled(focus->hwnd) ||
      !(GetWindowLongW(focus->hwnd, GWL_STYLE) & WS_VISIBLE))
    focus = form.Window()->FirstFocusableControl();
  if (focus) {
    form.Window()->SetFocusControl(focus);
    if (focus->hwnd) SetFocus(focus->hwnd);
  } else if (form.Running() && show && !(GetWindowLongW(form.Handle(), GWL_STYLE) & WS_CHILD)) {
    // A top-level form none of whose controls takes the focus takes it
    // itself, as one with such a control does through it: its keys and
    // menu shortcuts reach it, not the window that had the focus before.
    SetFocus(form.Handle());
  }
  if (form.Running()) {
    life.eventsEnabled = true;
    FireEvent51(form.LanguageObject());
    if (!form.Handle()) ThrowRuntimeError(kErrorWindowGone);
    OpenEveryControl(form, false);
    GetNotifier().RunAll();
    if (modal && !life.closeRequested) {
      SetActiveWindow(form.Handle());
      ShowWindow(form.Handle(), SW_SHOW);
    }
  } else {
    // A design surface: its form and controls hear onDesignOpen, with the
    // events let through for the while.
    const bool eventsBefore = life.eventsEnabled;
    struct Restore {
      FormLifeState& life;
      bool before;
      ~Restore() { life.eventsEnabled = before; }
    } restore{life, eventsBefore};
    life.eventsEnabled = true;
    FireEvent52(form.LanguageObject(), 0);
    if (!form.Handle()) ThrowRuntimeError(kErrorWindowGone);
    OpenEveryControl(form, true);
  }
}

// The end of a modal run: the windows enabled again, the close events,
// the window gone; errors of these steps go no further.
void EndOfModalCleanup(CFormObject& form, DisabledWindows& windows) {
  FormLifeState& life = form.Life();
  try {
    ShowStatusBarText({});
    windows.Restore();
    if (form.Handle()) ShowWindow(form.Handle(), SW_HIDE);
    FireCloseEvents(form);
    if (ObjectReleased(form.LanguageObject())) return;
    life.inModalLoop = false;
    life.eventsEnabled = false;
    HideAndDestroy(form);
    DropObjectReference(form);
  } catch (const CEndIntExecException&) {
    throw;
  } catch (const CException&) {
  }
}

void RunModal(CFormObject& form) {
  FormLifeState& life = form.Life();
  ModalStack().push_back(&form);
  struct PopModal {
    ~PopModal() { ModalStack().pop_back(); }
  } pop;
  life.closeRequested = false;
  const int sessionBefore = data::CurrentSessionSlot();
  {
    life.modalOpening = true;
    struct Opened {
      FormLifeState& life;
      ~Opened() { life.modalOpening = false; }
    } opened{life};
    CreateFormWindow(form, true);
  }
  if (life.closeRequested) {
    // The form closed itself while it opened (in onOpen), or has nothing
    // to do: it goes without a loop, and its open count with it.
    if (life.openCount > 0) --life.openCount;
    if (form.Handle()) ShowWindow(form.Handle(), SW_HIDE);
    FireCloseEvents(form);
    HideAndDestroy(form);
    DropObjectReference(form);
    if (data::CurrentSessionSlot() != sessionBefore) data::SetActiveWorkAreaSlot(sessionBefore);
    return;
  }
  // The tasks the loop's windows queue run inside it; the count before
  // comes back on every way out.
  struct Nesting {
    uint32_t before = GetNotifier().ExchangeNesting(0);
    ~Nesting() { GetNotifier().ExchangeNesting(before); }
  } nesting;
  DisabledWindows windows;
  windows.sessionSlot = sessionBefore;
  windows.DisableOthers(form.Handle());
  if (!IsWindowEnabled(form.Handle()) && (form.Values().styleBits & kStyleEnabled)) EnableWindow(form.Handle(), 1);
  try {
    RunModalLoop(form);
  } catch (const CEndReadException& end) {
    EndOfModalCleanup(form, windows);
    if (end.form != &form) throw CEndReadException(end.value, end.form);
    return;
  } catch (const CEndIntExecException&) {
    life.inModalLoop = false;
    windows.Restore();
    throw;
  } catch (...) {
    windows.Restore();
    if (form.Handle()) ShowWindow(form.Handle(), SW_HIDE);
    life.inModalLoop = false;
    throw;
  }
  EndOfModalCleanup(form, windows);
}

}  // namespace

CFormObject* CurrentModalForm() { return ModalStack().empty() ? nullptr : ModalStack().back(); }
int ModalDepth() { return static_cast<int>(ModalStack().size()); }

bool OpenForm(CFormObject& form) {
  if (HWND hwnd = form.Handle()) {
    SetActiveWindow(hwnd);
    return true;
  }
  // A subform opens inside its parent's window: while the parent has none
  // there is nothing to open in, and the answer says so.
  if (form.IsSubForm() && !SubFormParentWindow(form)) return false;
  FormHold hold(form);
  ++form.Life().openCount;
  form.Life().openedByOpen = true;
  try {
    CreateFormWindow(form, false);
  } catch (...) {
    if (!form.Handle() && form.Life().openCount > 0) --form.Life().openCount;
    throw;
  }
  ReportFormWindowsChanged();
  return true;
}

void ReadModalForm(CFormObject& form, CVar& result) {
  const std::u16string name = form.Name();
  if (form.Values().mdi) ThrowRuntimeError(kErrorNotOnMdiForm, name);
  if (form.Handle()) ThrowRuntimeError(kErrorAlreadyOpen, name);
  if (form.Window()->ControlCount() == 0 && form.Values().menuFile.empty()) {
    result.SetLogical(0);
    return;
  }
  FormHold hold(form);
  ++form.Life().openCount;
  CVar& cell = form.Window()->ResultCell();
  cell.SetLogical(0);
  try {
    RunModal(form);
  } catch (...) {
    if (!form.Handle() && form.Life().openCount > 0) form.Life().openCount = 0;
    cell.SetLogical(0);
    throw;
  }
  result.Assign(cell);
  cell.SetLogical(0);
}

namespace {

bool FormAndSubFormsMayClose(CFormObject& form) {
  FormLifeState& life = form.Life();
  life.askingClose = true;
  struct Clear {
    FormLifeState& life;
    ~Clear() { life.askingClose = false; }
  } clear{life};
  // A modal form's menu bar that is opening keeps its form open.
  if (life.inModalLoop && form.Window()->InitMenuRunning()) return false;
  if (form.Values().styleBits & kStyleSkipCanClose) return true;
  if (!form.Running()) return true;
  EventResult answer = FireEvent29(form.LanguageObject());
  if (answer.StopsAction()) return false;
  if (!CurrentControlLetsClose(form)) return false;
  ISubFormList* subForms = form.FormWindow()->SubForms();
  for (int32_t i = 1; i <= subForms->Count(); ++i)
    if (CFormObject* sub = FormObjectOf(subForms->Item(i)); sub && sub != &form && !QueryClose(*sub)) return false;
  return true;
}

// A transaction still open in the form's own work-area set is the user's
// to end (or keep, and the form stays).
bool OwnSessionMayClose(CFormObject& form) {
  const int slot = form.FormWindow()->SessionSlot();
  if (!data::HasOwnWorkAreaSet(slot) || data::GetWorkAreaSetOf(slot).UseCount() != 1) return true;
  struct Current {
    int previous;
    explicit Current(int slot) : previous(data::ActivateWorkAreaSet(slot)) {}
    ~Current() { data::ActivateWorkAreaSet(previous); }
  } current(slot);
  return data::ResolvePendingTransaction(true);
}

}  // namespace

bool QueryClose(CFormObject& form) { return FormAndSubFormsMayClose(form) && OwnSessionMayClose(form); }

void CloseFormOnRequest(CFormObject& form) {
  FormHold hold(form);
  FinishControlEdits(form, false);
  if (QueryClose(form) && form.Handle()) CloseFormWindow(form, 0, true);
}

void SetFormClosedObserver(FormClosedObserver observer) { formClosedObserver = observer; }

void CloseFormWindow(CFormObject& form, int32_t value, bool hide) {
  FormLifeState& life = form.Life();
  if (life.closingGuard) return;
  if (life.openCount > 0) --life.openCount;
  life.closingGuard = true;
  struct Guard {
    FormLifeState& life;
    ~Guard() { life.closingGuard = false; }
  } guard{life};
  form.Window()->CloseDropDowns();
  if (!life.inModalLoop) {
    if (hide && form.Handle()) HideQuietly(form);
    FireCloseEvents(form);
    if (formClosedObserver) formClosedObserver(form);
    HideAndDestroy(form);
    ShowStatusBarText({});
    DropObjectReference(form);
    return;
  }
  life.inModalLoop = false;
  throw CEndReadException(value, &form);
}

bool CloseForm(CFormObject& form, uint32_t argc, CVar* const* args) {
  FormLifeState& life = form.Life();
  if (life.openCount == 0 || life.askingClose) return false;
  CVar& cell = form.Window()->ResultCell();
  cell.SetLogical(0);
  life.closeRequested = true;
  if (argc > 1) ThrowRuntimeError(kErrorTooManyArguments, u"1");
  FormHold hold(form);
  if (life.inModalLoop) {
    if (argc == 1) {
      cell.Assign(*args[0]);
    } else {
      ISupports* focus = form.Props().ActiveControl(nullptr, false);
      if (focus) cell.SetObject(focus);
    }
  }
  if (form.Handle() && QueryClose(form)) {
    // While readModal() opens the form, the run ends before its loop.
    if (life.modalOpening) return true;
    CloseFormWindow(form, 0, true);
    return true;
  }
  // A refused close leaves readModal() nothing to answer.
  cell.SetLogical(0);
  return false;
}

void CloseFormIfAllowed(CFormObject& form) {
  FormHold hold(form);
  if (!form.Handle() || !QueryClose(form)) return;
  uint16_t& bits = form.Values().styleBits;
  bits |= kStyleSkipCanClose;
  struct Clear {
    uint16_t& bits;
    ~Clear() { bits &= static_cast<uint16_t>(~kStyleSkipCanClose); }
  } clear{bits};
  if (form.Life().inModalLoop)
    CloseFormWindow(form, 0, true);
  else
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
}

bool ReleaseForm(CFormObject& form) {
  FormHold hold(form);
  if (form.Handle()) CloseFormWindow(form, 0, true);
  form.Life().released = true;
  form.FormWindow()->ReleaseDataSession();
  if (auto* container = QueryAs<IBDispatch>(form.LanguageObject(), kIidMemberContainer)) container->ReleaseObject();
  return true;
}

void EndAllFormWindows() {
  for (int i = CDefWind::OpenWindowCount() - 1; i >= 0; --i) {
    CDefWind* w = CDefWind::OpenWindowAt(i);
    if (!w || !w->hwnd) continue;
    CFormObject* form = FormObjectOfWindow(w);
    if (!form) {
      ShowWindow(w->hwnd, SW_HIDE);
      w->DestroyFormWindow();
      continue;
    }
    FormHold hold(*form);
    form->Life().inModalLoop = false;
    form->Life().eventsEnabled = false;
    form->Life().openCount = 0;
    form->Values().styleBits |= kStyleSkipCanClose;
    // What watches forms close (a memo's viewer and the field it shows)
    // lets go of this one now, not after it is gone.
    if (formClosedObserver) formClosedObserver(*form);
    HideAndDestroy(*form);
    CloseFormProgramFile(*form, true);
    DropObjectReference(*form);
  }
}

void CloseAllForms() {
  for (int i = CDefWind::OpenWindowCount() - 1; i >= 0; --i) {
    CFormObject* form = FormObjectOfWindow(CDefWind::OpenWindowAt(i));
    if (form && form->Life().inModalLoop) {
      CloseForm(*form, 0, nullptr);
      return;
    }
  }
  for (int i = CDefWind::OpenWindowCount() - 1; i >= 0; --i) {
    CFormObject* form = FormObjectOfWindow(CDefWind::OpenWindowAt(i));
    if (form && form->Handle()) CloseForm(*form, 0, nullptr);
  }
}

namespace {

// The form of an object cell, or null.
CFormObject* FormInCell(const VarType* cell) {
  return cell && cell->type == kTypeObject ? FormObjectOf(cell->Ptr<ISupports>(0)) : nullptr;
}

std::u16string NameOfId(uint16_t id) {
  const char16_t* text = NameTableText(id);
  return text ? std::u16string(text) : std::u16string();
}

// The open form of the name id, else the form the variable of that name
// holds; null for neither.
CFormObject* FormNamed(int32_t id) {
  const int index = id >= 0 ? CDefWind::OpenWindowIndexOfKey(id) : -1;
  if (CFormObject* form = index >= 0 ? FormObjectOfWindow(CDefWind::OpenWindowAt(index)) : nullptr) return form;
  return id >= 0 ? FormInCell(MemoryVariableCell(static_cast<uint16_t>(id))) : nullptr;
}

void CloseFormNamed(uint16_t id) {
  CFormObject* form = FormNamed(id);
  if (!form) ThrowRuntimeError(kErrorFormMissing, NameOfId(id));
  CloseForm(*form, 0, nullptr);
}

void CloseModalWith(const VarType& value) {
  CFormObject* form = CurrentModalForm();
  if (!form) ThrowRuntimeError(kErrorFormMissing);
  CVar copy{};
  copy.MakeOwnedCopy(value);
  struct Drop {
    CVar& v;
    ~Drop() { v.Release(); }
  } drop{copy};
  CVar* args[] = {&copy};
  CloseForm(*form, 1, args);
}

// The control an OPEN FORM names: an object, else the form's control of
// that name id, else the object the variable of that name holds.
CPellanPanelObject* ControlNamed(CFormObject& form, const VarType* control, int32_t nameId) {
  auto controlOf = [](const VarType& cell) -> CPellanPanelObject* {
    if (cell.type != kTypeObject) ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kTextObjectKind));
    return QueryAs<CPellanPanelObject>(cell.Ptr<ISupports>(0), kIidControl);
  };
  if (control) return controlOf(*control);
  if (nameId < 0) return nullptr;
  CDefWind* w = form.Window();
  for (int i = 0; i < w->ControlCount(); ++i)
    if (CPellanPanelObject* c = w->ControlAt(i); c && c->NameId() == nameId) return c;
  VarType* variable = MemoryVariableCell(static_cast<uint16_t>(nameId));
  if (!variable) ThrowRuntimeError(kErrorVariableUndefined, NameOfId(static_cast<uint16_t>(nameId)));
  return controlOf(*variable);
}

bool OpenFormAt(const VarType& formCell, const VarType* control, int32_t controlNameId) {
  if (formCell.type != kTypeObject) ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kTextObjectKind));
  CFormObject* form = FormInCell(&formCell);
  if (!form) ThrowRuntimeError(kErrorFormMissing);
  if (CPellanPanelObject* c = ControlNamed(*form, control, controlNameId); c && c->Window())
    form->Window()->SetFocusControl(c->Window());
  return OpenForm(*form);
}

}  // namespace

void CloseFormByName(std::u16string_view name) {
  const int id = NameTableFind(name);
  CFormObject* form = FormNamed(id);
  if (!form) ThrowRuntimeError(kErrorFormMissing, name);
  CloseForm(*form, 0, nullptr);
}

void OpenFormProgramFile(CFormObject& form) {
  const std::u16string& file = form.FormWindow()->FileName();
  if (file.empty()) return;
  FormLifeState& life = form.Life();
  try {
    OpenProcedureFile(file, true, false);
  } catch (const RuntimeError&) {
    // A program file that cannot be opened leaves the form as it is: its
    // methods are found where they were.
    Errors().current = 0;
    return;
  }
  if (life.programFileOpens == 0) life.programFile = ProcedureFileName(file);
  ++life.programFileOpens;
}

void CloseFormProgramFile(CFormObject& form, bool all) {
  FormLifeState& life = form.Life();
  while (life.programFileOpens > 0) {
    --life.programFileOpens;
    try {
      CloseProcedureFile(life.programFile, false);
    } catch (const RuntimeError&) {
      Errors().current = 0;
    }
    if (!all) break;
  }
}

void RegisterFormLife() {
  static bool done = false;
  if (done) return;
  done = true;
  FormConstructors().newForm = LanguageNewForm;
  FormConstructors().newSubForm = LanguageNewSubForm;
  FormConstructors().closeAllForms = CloseAllForms;
  FormConstructors().closeFormNamed = CloseFormNamed;
  FormConstructors().closeModalWith = CloseModalWith;
  FormConstructors().openFormAt = OpenFormAt;
}

}  // namespace vorn
