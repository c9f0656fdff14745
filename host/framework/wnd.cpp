/*
 * Binds framework objects to window handles and routes the messages of those windows through
 * message maps. A per-thread map ties handles to objects; CreateEx announces an object through
 * FrameworkCreation, and the hook attaches it and puts FrameworkWindowProc in place before the
 * window gets its first message. From there WindowProc tries OnWndMsg, which offers notifications
 * to the sending control and commands to the OnCmdMsg route, and falls back on DefWindowProc.
 * WM_NCDESTROY ends the binding, after which the object may delete itself. The update handlers,
 * tree walks and thin calls build on the same map and handle.
 */
#include "host/framework/wnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

#include "host/framework/command_ids.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// One per thread, so an object is found just on the thread that attached it. Permanent objects
// belong to their makers; the temporary ones are owned here and freed by DeleteTempMap.
struct HandleMap {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  CWnd* creating = nullptr;  // the object whose Create runs, until its window exists
  HHOOK creationHook = nullptr;
  const MSG* current = nullptr;
};

HandleMap& Map() {
  thread_local HandleMap map;
  return map;
}

// The control a notification of the parent came from, for reflection.
HWND NotifyingControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Null for a window's own scroll bars, so their messages are not reflected.
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // For a menu item hwndItem is a menu handle, not a window.
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
      const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      // WM_MEASUREITEM carries no window handle, so the control is found by its id.
      return item && item->CtlType != ODT_MENU ? vorn::GetDlgItem(parent, static_cast<int>(item->CtlID)) : nullptr;
    }
    default:
      (void)wParam;
      return nullptr;
  }
}

const WindowDispatchHooks* dispatchHooks = nullptr;

// The program's hold on a window while its message is dispatched.
class DispatchHold {
 public:
  explicit DispatchHold(CWnd* window)
      : window_(window), held_(dispatchHooks && dispatchHooks->enter(window)) {}
  ~DispatchHold() {
    if (held_) dispatchHooks->leave(window_);
  }
  DispatchHold(const DispatchHold&) = delete;
  DispatchHold& operator=(const DispatchHold&) = delete;

 private:
  CWnd* window_;
  bool held_;
};

// The message being dispatched, kept for Default().
struct CurrentMessageScope {
  MSG msg;
  const MSG* previous;
  CurrentMessageScope(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
      : msg{hwnd, message, wParam, lParam, 0, {}}, previous(Map().current) {
    // Dispatch nests when a handler sends another message, so the outer message comes back when
    // the inner scope ends. The pointer is to a member of this scope and is good for the dispatch
    // alone.
    Map().current = &msg;
  }
  ~CurrentMessageScope() { Map().current = previous; }
};

}  // namespace

LRESULT FrameworkCreationHook(int code, WPARAM wParam, LPARAM lParam) {
  HandleMap& map = Map();
  if (code == HCBT_CREATEWND && map.creating) {
    CWnd* object = map.creating;
    // Taken once: a window created while this one is being made, such as a child from its
    // WM_CREATE, must not be bound to the same object.
    map.creating = nullptr;
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    if (object->Attach(hwnd)) {
      const auto previous = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
      // A window of a system class has its own procedure kept in superProc_, for DefWindowProc to
      // call. A window of the framework's class has FrameworkWindowProc already; storing that
      // would make DefWindowProc lead back to itself without end.
      if (previous != &FrameworkWindowProc) object->superProc_ = previous;
    }
  }
  return CallNextHookEx(map.creationHook, code, wParam, lParam);
}

FrameworkCreation::FrameworkCreation(CWnd* object) {
  HandleMap& map = Map();
  if (!map.creationHook)
    map.creationHook = SetWindowsHookExW(WH_CBT, &FrameworkCreationHook, nullptr, GetCurrentThreadId());
  // The outer object is put back by the destructor, which also withdraws this one if creation
  // failed before the hook took it.
  outer_ = map.creating;
  map.creating = object;
}

FrameworkCreation::~FrameworkCreation() { Map().creating = outer_; }

void SetWindowDispatchHooks(const WindowDispatchHooks* hooks) { dispatchHooks = hooks; }

LRESULT FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(hwnd);
  if (!object) return DefWindowProcW(hwnd, message, wParam, lParam);
  CurrentMessageScope scope(hwnd, message, wParam, lParam);
  DispatchHold hold(object);
  // WM_NCDESTROY is a window's last message, and the handle is dead after it. The binding is cut
  // even when a handler throws, or the map would keep an entry for a handle the system may give
  // out again.
  if (message != WM_NCDESTROY) return object->WindowProc(message, wParam, lParam);
  LRESULT result = 0;
  try {
    result = object->WindowProc(message, wParam, lParam);
  } catch (...) {
    object->FinishNcDestroy();
    throw;
  }
  // May delete the object, which is why the result was taken into a local first.
  object->FinishNcDestroy();
  return result;
}

LPCWSTR FrameworkWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &FrameworkWindowProc;
    wc.lpszClassName = u"VornFrameworkWindow";
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return u"VornFrameworkWindow";
}

// Answers the same class name for an equal prefix, cursor, brush and icon, and registers a class
// for a new combination. The number in the name is the count of entries so far, shared by all
// prefixes: with prefix "Wnd" the first two are Wnd0 and Wnd1. The pointers stay good because map
// entries do not move and none is erased.
LPCWSTR FrameworkWindowClassWith(const char* prefix, HCURSOR cursor, HBRUSH brush, HICON icon) {
  static std::mutex lock;
  static std::map<std::tuple<std::string, HCURSOR, HBRUSH, HICON>, std::u16string> names;
  std::lock_guard<std::mutex> guard(lock);
  const auto key = std::make_tuple(std::string(prefix), cursor, brush, icon);
  if (auto it = names.find(key); it != names.end()) return it->second.c_str();
  const std::string name = prefix + std::to_string(names.size());
  std::u16string wide(name.begin(), name.end());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &FrameworkWindowProc;
  wc.hIcon = icon;
  wc.hCursor = cursor;
  wc.hbrBackground = brush;
  wc.lpszClassName = wide.c_str();
  RegisterClassExW(&wc);
  return names.emplace(key, std::move(wide)).first->second.c_str();
}

// ---- the handle map

const MessageMap CWnd::messageMap{"CWnd", &CommandTarget::messageMap};

CWnd::~CWnd() {
  // A temporary object borrows its handle; destroying the window here would take it from its real
  // owner.
  if (temporary_) return;
  if (dispatchHooks) dispatchHooks->forget(this);
  if (!hwnd) return;
  // The window goes with its object; its last messages reach this class.
  if (FromHandlePermanent(hwnd) == this && IsWindow(hwnd)) {
    vorn::DestroyWindow(hwnd);
  }
  // Destroying the window clears hwnd through FinishNcDestroy, so this is for a handle that did
  // not go that way.
  if (hwnd) Detach();
}

// Makes no object for a dead handle, and drops a stale temporary one on meeting it. A temporary
// object is valid until the next DeleteTempMap at the latest, so callers use it at once and do not
// store it.
CWnd* CWnd::FromHandle(HWND h) {
  if (!h) return nullptr;
  HandleMap& map = Map();
  if (auto it = map.permanent.find(h); it != map.permanent.end()) return it->second;
  auto it = map.temporary.find(h);
  if (!IsWindow(h)) {
    if (it != map.temporary.end()) map.temporary.erase(it);
    return nullptr;
  }
  if (it != map.temporary.end()) return it->second.get();
  auto object = std::make_unique<CWnd>();
  object->hwnd = h;
  object->temporary_ = true;
  CWnd* raw = object.get();
  map.temporary.emplace(h, std::move(object));
  return raw;
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
  HandleMap& map = Map();
  auto it = map.permanent.find(h);
  return it == map.permanent.end() ? nullptr : it->second;
}

void CWnd::DeleteTempMap() {
  // Moved out first, so the thread's map is already empty while the old objects are destroyed; the
  // clear() is there because a moved-from container's contents are unspecified.
  auto temporaries = std::move(Map().temporary);
  Map().temporary.clear();
  for (auto& [h, object] : temporaries) object->hwnd = nullptr;
}

size_t CWnd::PermanentCount() { return Map().permanent.size(); }
size_t CWnd::TemporaryCount() { return Map().temporary.size(); }

// A handle has at most one permanent object on the thread, and an object at most one handle.
// Attaching frees the handle's temporary object, which ends pointers FromHandle gave out for it.
bool CWnd::Attach(HWND h) {
  if (!h || hwnd || temporary_ || !IsWindow(h)) return false;
  HandleMap& map = Map();
  if (map.permanent.count(h)) return false;
  map.temporary.erase(h);
  map.permanent.emplace(h, this);
  hwnd = h;
  return true;
}

HWND CWnd::Detach() {
  HWND h = hwnd;
  if (h) {
    auto& permanent = Map().permanent;
    if (auto it = permanent.find(h); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  hwnd = nullptr;
  return h;
}

bool CWnd::SubclassWindow(HWND h) {
  if (!Attach(h)) return false;
  const auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
  if (previous != &FrameworkWindowProc) superProc_ = previous;
  return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent || !parent->hwnd) return false;
  HWND control = vorn::GetDlgItem(parent->hwnd, static_cast<int>(id));
  return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow() {
  if (!hwnd) return nullptr;
  if (superProc_) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(superProc_));
  superProc_ = nullptr;
  return Detach();
}

// ---- creation and destruction

bool CWnd::PreCreateWindow(CREATESTRUCTW&) { return true; }

bool CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
  if (hwnd) return false;
  // CREATESTRUCTW lists height before width and y before x. A rect of left 10, top 20, right 110,
  // bottom 70 gives cy 50, cx 100, y 20, x 10. PreCreateWindow may change the fields, and the
  // window is made from what it leaves.
  CREATESTRUCTW create{param,
                       CurrentResourceHandle(),
                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                       parent ? parent->hwnd : nullptr,
                       rect.bottom - rect.top,
                       rect.right - rect.left,
                       rect.top,
                       rect.left,
                       static_cast<LONG>(style),
                       windowName,
                       className ? className : FrameworkWindowClass(),
                       exStyle};
  if (!PreCreateWindow(create)) return false;
  FrameworkCreation creation(this);
  HWND made = CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                              create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                              create.hInstance, create.lpCreateParams);
  // A window the hook did not bind to this object counts as a failure.
  return made != nullptr && hwnd == made;
}

bool CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void* param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

bool CWnd::DestroyWindow() { return hwnd && vorn::DestroyWindow(hwnd); }

void CWnd::FinishNcDestroy() {
  // Detached before PostNcDestroy, so an override that deletes the object finds hwnd null and the
  // destructor does not touch the window again. PostNcDestroy comes last, as the object may be
  // gone after it.
  Detach();
  superProc_ = nullptr;
  PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// ---- dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return false;
    *result = 1;
    return true;
  }
  if (message == WM_NOTIFY) return OnNotify(wParam, lParam, result);
  if (HWND control = NotifyingControl(hwnd, message, wParam, lParam)) {
    // The test against this matters for messages such as WM_CTLCOLORDLG, where the handle is the
    // dialog's own.
    if (CWnd* child = FromHandlePermanent(control); child && child != this)
      if (child->OnChildNotify(message, wParam, lParam, result)) return true;
  }
  // A nonzero high word marks the window menu, which is left alone. The items are updated before
  // the message's own handler runs.
  if (message == WM_INITMENUPOPUP && !HIWORD(lParam)) UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
  HandlerCall call{message, wParam, lParam};
  if (!DispatchEntry(EntryKind::Message, message, 0, 0, call)) return false;
  *result = call.result;
  return true;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The code tells the notifications of one control apart: the high word for WM_COMMAND, the
  // header's code for WM_NOTIFY, 0 for other messages.
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wParam);
  if (message == WM_NOTIFY) code = reinterpret_cast<const NMHDR*>(lParam)->code;
  HandlerCall call{message, wParam, lParam};
  if (message == WM_NOTIFY) call.notify = reinterpret_cast<NMHDR*>(lParam);
  if (!DispatchEntry(EntryKind::Reflected, message, code, 0, call)) return false;
  *result = call.result;
  return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An accelerator for command 100 comes as wParam 0x00010064 with lParam 0: the id is 100, and
  // the code becomes 0 in place of the 1 in the high word.
  const UINT id = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  // A menu's command (0) and an accelerator's (1) route alike.
  const int code = control ? HIWORD(wParam) : 0;
  if (control) {
    // The control's own map hears its notification first.
    if (CWnd* child = FromHandlePermanent(control); child && child != this) {
      LRESULT ignored = 0;
      if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return true;
    }
  }
  HandlerCall call{WM_COMMAND, wParam, lParam};
  if (OnCmdMsg(id, code, call)) return true;
  // A menu or accelerator command the child does not handle goes to its top-level window.
  if (!control && (GetStyle() & WS_CHILD)) {
    CWnd* top = GetTopLevelParent();
    if (top && top != this) {
      // A fresh call, so nothing the first pass left in it reaches the second.
      HandlerCall again{WM_COMMAND, wParam, lParam};
      return top->OnCmdMsg(id, code, again);
    }
  }
  return false;
}

bool CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return false;
  if (CWnd* child = FromHandlePermanent(header->hwndFrom); child && child != this)
    if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return true;
  HandlerCall call{WM_NOTIFY, wParam, lParam};
  call.notify = header;
  call.id = static_cast<UINT>(header->idFrom);
  if (!DispatchEntry(EntryKind::Notify, WM_NOTIFY, header->code, call.id, call)) return false;
  *result = call.result;
  return true;
}

bool CWnd::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // A child answers from its own map alone, which also keeps the walk below from starting anew at
  // the windows it asks.
  if (!hwnd || (GetStyle() & WS_CHILD)) return CommandTarget::OnCmdMsg(id, code, call);
  // A top-level window: the focused window and its parents, itself, the application.
  HWND focus = vorn::GetFocus();
  if (focus && focus != hwnd && IsChild(hwnd, focus)) {
    // Windows without a permanent object are stepped over. The walk stops short of this window,
    // which is asked after it.
    for (HWND h = focus; h && h != hwnd; h = vorn::GetParent(h))
      if (CWnd* object = FromHandlePermanent(h))
        if (object->OnCmdMsg(id, code, call)) return true;
  }
  if (CommandTarget::OnCmdMsg(id, code, call)) return true;
  if (CWinApp* app = CurrentWinApp()) return app->OnCmdMsg(id, code, call);
  return false;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (superProc_) return CallWindowProcW(superProc_, hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG* msg = Map().current;
  // Outside a dispatch there is no message to pass on. Inside one the original parameters are
  // used, whatever a handler did to its own copies.
  if (!msg) return 0;
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

const MSG* CWnd::GetCurrentMessage() { return Map().current; }

bool CWnd::PreTranslateMessage(MSG*) { return false; }

bool CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  // The innermost window is asked first. `stop` itself is still asked; when it is null or not on
  // the path, the walk goes on to the top.
  for (HWND h = msg->hwnd; h; h = vorn::GetParent(h)) {
    if (CWnd* object = FromHandlePermanent(h))
      if (object->PreTranslateMessage(msg)) return true;
    if (h == stop) break;
  }
  return false;
}

// ---- update handlers

void CWnd::UpdateMenuItems(HMENU popup) {
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and pop-ups
    if (id >= AFX_IDM_FIRST_MDICHILD) continue;  // the MDI client's window list
    CommandUpdate update;
    update.id = id;
    update.index = static_cast<UINT>(i);
    update.menu = popup;
    update.DoUpdate(this, autoMenuEnable);
  }
}

void CWnd::UpdateDialogControls(CommandTarget* target, bool disableIfNoHandler) {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = vorn::GetDlgCtrlID(child);
    // -1 and its 16-bit form 0xFFFF are the customary ids of static controls, which stand for no
    // command.
    if (id == 0 || id == 0xFFFF || id == -1) continue;
    CommandUpdate update;
    update.id = static_cast<UINT>(id);
    update.control = child;
    update.DoUpdate(target, disableIfNoHandler);
  }
}

// ---- the tree

CWnd* CWnd::GetParent() const { return FromHandle(vorn::GetParent(hwnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  HWND top = hwnd;
  while (top && (GetWindowLongW(top, GWL_STYLE) & WS_CHILD)) top = vorn::GetParent(top);
  return FromHandle(top);
}

CWnd* CWnd::GetParentFrame() const {
  for (HWND h = vorn::GetParent(hwnd); h; h = vorn::GetParent(h))
    if (CWnd* object = FromHandlePermanent(h); object && object->IsFrameWnd()) return object;
  return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep, bool onlyPermanent) const {
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!onlyPermanent || FromHandlePermanent(child)) SendMessageW(child, message, wParam, lParam);
    // The message may have destroyed the child. The descent also goes through windows without a
    // permanent object; with onlyPermanent they are just not sent the message.
    if (deep && IsWindow(child)) {
      CWnd walker;
      walker.hwnd = child;
      // Marked temporary so that the walker's destructor leaves the real window alone.
      walker.temporary_ = true;
      walker.SendMessageToDescendants(message, wParam, lParam, true, onlyPermanent);
      walker.hwnd = nullptr;
    }
  }
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT own{};
  GetWindowRect(&own);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND center = alternateOwner ? alternateOwner->hwnd : nullptr;
  const bool child = GetStyle() & WS_CHILD;
  // A child is centred in client coordinates, by default its parent's; a top-level window in
  // screen coordinates, by default over its owner. When the chosen window is missing, hidden or
  // minimised, the parent's client area or the whole screen serves instead.
  if (!center) center = child ? vorn::GetParent(hwnd) : GetWindow(hwnd, GW_OWNER);
  if (center && vorn::IsWindowVisible(center) && !IsIconic(center)) {
    if (child) {
      vorn::GetClientRect(center, &area);
    } else {
      vorn::GetWindowRect(center, &area);
    }
  } else if (child) {
    vorn::GetClientRect(vorn::GetParent(hwnd), &area);
  }
  const LONG width = own.right - own.left, height = own.bottom - own.top;
  LONG x = (area.left + area.right - width) / 2, y = (area.top + area.bottom - height) / 2;
  if (!child) {
    // Kept on the screen.
    x = std::max<LONG>(0, std::min<LONG>(x, GetSystemMetrics(SM_CXSCREEN) - width));
    // The upper limit is applied first: a window 900 high on a screen of 768 gives -132, then 0,
    // so its top edge stays in view.
    y = std::max<LONG>(0, std::min<LONG>(y, GetSystemMetrics(SM_CYSCREEN) - height));
  }
  vorn::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- thin calls

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return SendMessageW(hwnd, message, wParam, lParam);
}
bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return PostMessageW(hwnd, message, wParam, lParam);
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(vorn::GetDlgItem(hwnd, id)); }
int CWnd::GetDlgCtrlID() const { return vorn::GetDlgCtrlID(hwnd); }
void CWnd::SetWindowText(const std::u16string& text) { SetWindowTextW(hwnd, text.c_str()); }
std::u16string CWnd::GetWindowText() const {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}
bool CWnd::ShowWindow(int command) { return vorn::ShowWindow(hwnd, command); }
bool CWnd::EnableWindow(bool enable) { return vorn::EnableWindow(hwnd, enable ? kTrue : kFalse); }
bool CWnd::IsWindowVisible() const { return vorn::IsWindowVisible(hwnd); }
bool CWnd::IsWindowEnabled() const { return vorn::IsWindowEnabled(hwnd); }
// Answers the window that had the focus before, null when there was none; the object may be a
// temporary one.
CWnd* CWnd::SetFocus() { return FromHandle(vorn::SetFocus(hwnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(vorn::GetFocus()); }
void CWnd::GetClientRect(RECT* rect) const { vorn::GetClientRect(hwnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { vorn::GetWindowRect(hwnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
  vorn::MoveWindow(hwnd, x, y, width, height, repaint ? kTrue : kFalse);
}
bool CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null insertAfter is HWND_TOP, so the window rises to the front unless the flags hold
  // SWP_NOZORDER.
  return vorn::SetWindowPos(hwnd, insertAfter ? insertAfter->hwnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::Invalidate(bool erase) { vorn::InvalidateRect(hwnd, nullptr, erase ? kTrue : kFalse); }
void CWnd::InvalidateRect(const RECT* rect, bool erase) { vorn::InvalidateRect(hwnd, rect, erase ? kTrue : kFalse); }
void CWnd::ValidateRect(const RECT* rect) { vorn::ValidateRect(hwnd, rect); }
void CWnd::UpdateWindow() { vorn::UpdateWindow(hwnd); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) { return vorn::SetTimer(hwnd, id, elapse, nullptr); }
bool CWnd::KillTimer(UINT_PTR id) { return vorn::KillTimer(hwnd, id); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)); }
HMENU CWnd::GetMenu() const { return vorn::GetMenu(hwnd); }

}  // namespace vorn
