/*
 * Carries a frame window from its resources to its destruction: it loads menu, keys and title,
 * creates the window and its view, divides the client area between bars and pane, and closes
 * documents. LoadFrame keeps the creation context in a member because OnCreate, which hands it to
 * OnCreateClient, runs inside CreateWindowExW. Docking, floating and showing change a bar's state
 * and leave its place to RecalcLayout, which runs at once or, through layoutPending_, at the next
 * idle pass. Title and closing work on the document of the active view, so that view has to be set
 * before they run.
 */
#include "host/framework/frame_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/framework/dock_bar.h"
#include "host/framework/dock_context.h"
#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/status_bar.h"
#include "host/framework/view.h"
#include "host/framework/rect.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

// A control bar's window id doubles as the command that toggles it: OnBarCheck runs the command,
// OnUpdateControlBarMenu sets its check mark, and both find the bar by call.id.
const MessageMapEntry CFrameWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CFrameWnd::OnCreate),
    VORN_MESSAGE(WM_SIZE, CFrameWnd::OnSize),
    VORN_MESSAGE(WM_CLOSE, CFrameWnd::OnClose),
    VORN_MESSAGE(WM_DESTROY, CFrameWnd::OnDestroy),
    VORN_MESSAGE(WM_SETMESSAGESTRING, CFrameWnd::OnSetMessageString),
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CFrameWnd::OnIdleUpdateCmdUI),
    VORN_MESSAGE(WM_MENUSELECT, CFrameWnd::OnMenuSelect),
    VORN_MESSAGE(WM_EXITMENULOOP, CFrameWnd::OnExitMenuLoop),
    VORN_COMMAND_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, CFrameWnd::OnBarCheck),
    VORN_UPDATE_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, CFrameWnd::OnUpdateControlBarMenu),
    VORN_NOTIFY_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, CFrameWnd::OnToolTipText),
};
const MessageMap CFrameWnd::messageMap{"CFrameWnd", &CWnd::messageMap, CFrameWnd::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CFrameWnd, CommandTarget)

CFrameWnd::~CFrameWnd() {
  // The window goes while this class still hears it, then the menu it owns;
  // bars that outlive the frame forget it.
  deleteOnDestroy = false;
  // Destroying the window can reach PostNcDestroy, which would delete this object again from
  // inside its own destructor if deleteOnDestroy were still set. The handle must also still map to
  // this object, so a window that belongs to another one is left alone.
  if (hwnd && IsWindow(hwnd) && FromHandlePermanent(hwnd) == this) vorn::DestroyWindow(hwnd);
  if (defaultMenu) DestroyMenu(defaultMenu);
  for (CControlBar* bar : controlBars_) bar->dockSite = nullptr;
  controlBars_.clear();
  // The floating frames are members and go after this body has run, so their links to the frame
  // are cut while it is still whole.
  for (auto& floating : floatingFrames_) {
    floating->dockBar.dockSite = nullptr;
    floating->site = nullptr;
  }
}

LPCWSTR CFrameWnd::FrameClassFor(HICON icon) {
  return FrameworkWindowClassWith("VornFrame", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)), nullptr, icon);
}

// Returns the icon, which the caller needs for the window class, and leaves the other resources in
// defaultMenu, accelerators and title. For a child frame defaultMenu is not touched.
HICON CFrameWnd::LoadFrameResources(UINT id, bool topLevel) {
  HINSTANCE module = CurrentResourceHandle();
  HICON icon = LoadIconW(module, MAKEINTRESOURCEW(id));
  // A child frame without an icon of its own is usual; a top-level one is named.
  if (!icon && topLevel) std::fprintf(stderr, "frame %u: there is no icon %u; the frame is made without it\n", id, id);
  if (topLevel) {
    defaultMenu = LoadMenuW(module, MAKEINTRESOURCEW(id));
    if (!defaultMenu) std::fprintf(stderr, "frame %u: there is no menu %u; the frame is made without it\n", id, id);
  }
  // A missing key table is not reported: accelerators stays null and PreTranslateMessage then
  // translates nothing.
  accelerators = LoadAcceleratorsW(module, MAKEINTRESOURCEW(id));
  char16_t text[256];
  // The buffer takes up to 255 characters and the terminator; a longer string is cut. A result of
  // 0 means there is no such string.
  const int n = LoadStringW(module, id, text, 256);
  title = n > 0 ? std::u16string(text, static_cast<size_t>(n)) : std::u16string{};
  // "Editor\nText" gives the title "Editor". A string that starts with the line feed gives an
  // empty title and so falls through to the application's name.
  if (auto cut = title.find(u'\n'); cut != std::u16string::npos) title.resize(cut);
  if (title.empty())
    if (CWinApp* app = CurrentWinApp()) title = app->appName;
  return icon;
}

bool CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  // A frame object makes one window at a time. Refusing here, before anything is loaded, keeps the
  // menu and keys of the existing window from being overwritten.
  if (hwnd) return false;
  resourceId = id;
  HICON icon = LoadFrameResources(id, !(style & WS_CHILD));
  CREATESTRUCTW create{nullptr, CurrentResourceHandle(), defaultMenu, parent ? parent->hwnd : nullptr,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, static_cast<LONG>(style),
                       title.c_str(), FrameClassFor(icon), 0};
  HWND made = nullptr;
  // The creation arguments are read from the structure after PreCreateWindow has seen it. When
  // PreCreateWindow refuses, made stays null and the failure branch below cleans up.
  if (PreCreateWindow(create)) {
    // WM_CREATE arrives before CreateWindowExW returns, so OnCreate can reach the caller's context
    // only through this member. It is cleared right after the call because the context belongs to
    // the caller.
    creatingContext_ = context;
    FrameworkCreation creation(this);
    made = CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                           create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                           create.hInstance, create.lpCreateParams);
    creatingContext_ = nullptr;
  }
  // Nothing here assigns hwnd; it has to be set while the window is being created, and a mismatch
  // counts as failure. The menu is destroyed and its handle cleared, so the destructor does not
  // free it twice and LoadFrame can be tried again.
  if (!made || hwnd != made) {
    if (defaultMenu) DestroyMenu(defaultMenu);
    defaultMenu = nullptr;
    return false;
  }
  return true;
}

LRESULT CFrameWnd::OnCreate(WPARAM, LPARAM lParam) {
  // Returning -1 from WM_CREATE makes the system destroy the window and CreateWindowExW return
  // null, so a client pane that cannot be made fails the whole LoadFrame.
  if (Default() == -1) return -1;
  auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
  if (!OnCreateClient(create, creatingContext_)) return -1;
  RecalcLayout();
  return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext* context) {
  // A context without a view class is no error: the frame is made with an empty pane.
  if (context && context->newViewClass) return CreateView(context) != nullptr;
  return true;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  if (!context || !context->newViewClass) return nullptr;
  CommandTarget* object = context->newViewClass->CreateObject();
  // The runtime class may yield null or an object that is no view. Both end in the branch below,
  // where deleting null does nothing.
  auto* view = object && object->IsKindOf(VORN_RUNTIME_CLASS(CView)) ? static_cast<CView*>(object) : nullptr;
  if (!view) {
    delete object;
    std::fprintf(stderr, "frame %u: the view class %s cannot be made\n", resourceId,
                 context->newViewClass->className);
    return nullptr;
  }
  RECT area{};
  GetClientRect(&area);
  // The area is a first guess; RecalcLayout later moves the pane to what the bars leave.
  if (!view->CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, area, this, id)) {
    delete view;
    return nullptr;
  }
  // From here on the view goes with its window. The flag is set only after CreateEx has succeeded,
  // so a failed creation cannot delete the view through its window as well as through the delete
  // above.
  view->deleteOnDestroy = true;
  // The document learns of the view last, so it holds no pointer to a view whose window could not
  // be made.
  if (context->currentDoc) context->currentDoc->AddView(view);
  return view;
}

void CFrameWnd::RecalcLayout() {
  if (!hwnd) return;
  // Cleared before the work starts, so a request for layout made while bars are being placed
  // survives until the next idle pass.
  layoutPending_ = false;
  RECT area{};
  GetClientRect(&area);
  // RepositionBars shrinks area in place; what is left afterwards belongs to the pane.
  RepositionBars(area);
  HWND client = LayoutClient();
  if (!client) return;
  RECT now{};
  vorn::GetWindowRect(client, &now);
  // GetWindowRect answers in screen coordinates and area is in client coordinates. The two corners
  // are converted as two points so that the comparison is valid, and a pane already in place is
  // not moved.
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&now), 2);
  if (!(CRect(now) == area))
    vorn::MoveWindow(client, area.left, area.top, std::max(0, static_cast<int>(area.right - area.left)),
                     std::max(0, static_cast<int>(area.bottom - area.top)), kTrue);
}

HWND CFrameWnd::LayoutClient() const { return vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST)); }

void CFrameWnd::RepositionBars(RECT& area) {
  // Child order decides who gets the outer strip. In an area of 800 by 600, a bottom bar 20 high
  // takes 580 to 600, then a top bar 28 high takes 0 to 28, and 28 to 580 is left for bars that
  // follow and for the pane.
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // Children without an object of their own, and objects that are no bars, such as the view,
    // give null here and take no space.
    auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
    if (!bar) continue;
    // A change that ShowControlBar put off takes effect here, before the visibility test below, so
    // that the bar is counted or skipped by its new state.
    bar->ApplyDelayedShow();
    const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    // The bar's own style bit is tested, not IsWindowVisible, which is false while a parent is
    // hidden. Bars therefore get their place before the frame is first shown.
    if (!align || !(vorn::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    const bool horizontal = align & CBRS_ORIENT_HORZ;
    const SIZE size = bar->CalcFixedLayout(true, horizontal);
    RECT r = area;
    if (align & CBRS_ALIGN_TOP) {
      // The minimum keeps a bar from taking more than is left: with area.top 0, area.bottom 20 and
      // a height of 28 both edges become 20, so the bar gets 20 and the area is empty rather than
      // inverted. The other sides clamp alike.
      r.bottom = area.top = std::min(area.bottom, area.top + size.cy);
    } else if (align & CBRS_ALIGN_BOTTOM) {
      r.top = area.bottom = std::max(area.top, area.bottom - size.cy);
    } else if (align & CBRS_ALIGN_LEFT) {
      r.right = area.left = std::min(area.right, area.left + size.cx);
    } else {
      r.left = area.right = std::max(area.left, area.right - size.cx);
    }
    RECT now{};
    vorn::GetWindowRect(child, &now);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&now), 2);
    if (!(CRect(now) == r))
      vorn::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    // Runs for a bar that kept its rectangle too, not just for one that moved.
    bar->OnPlaced();
  }
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
  // Docking and floating both call this for bars that may be listed already; the search keeps the
  // list free of duplicates.
  if (std::find(controlBars_.begin(), controlBars_.end(), bar) == controlBars_.end()) controlBars_.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  controlBars_.erase(std::remove(controlBars_.begin(), controlBars_.end(), bar), controlBars_.end());
  for (auto& floating : floatingFrames_)
    if (floating->dockBar.Holds(bar)) floating->dockBar.Remove(bar);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  // A bar whose window does not exist yet has no control id and is passed over.
  for (CControlBar* bar : controlBars_)
    if (bar->hwnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

CDockBar* CFrameWnd::GetDockBar(UINT id) const {
  for (const auto& dock : dockBars_)
    if (dock->hwnd && static_cast<UINT>(dock->GetDlgCtrlID()) == id) return dock.get();
  return nullptr;
}

// Null also when the window with the status bar's id is a bar of another class.
CStatusBar* CFrameWnd::GetStatusBar() const { return dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)); }

CMiniDockFrameWnd* CFrameWnd::FloatingFrameOf(const CControlBar* bar) const {
  for (const auto& floating : floatingFrames_)
    if (floating->dockBar.Holds(bar)) return floating.get();
  return nullptr;
}

void CFrameWnd::EnableDocking(DWORD style) {
  for (const DockSide& side : kDockSides) {
    // Sides that already have a dock bar are skipped, so repeated calls with overlapping styles
    // add just the missing ones. A dock bar whose window cannot be made is dropped again.
    if (!(style & side.align) || GetDockBar(side.dockBarId)) continue;
    auto dock = std::make_unique<CDockBar>();
    if (dock->Create(this, side.align, side.dockBarId)) dockBars_.push_back(std::move(dock));
  }
}

bool CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* screenRect) {
  if (!bar || !bar->hwnd) return false;
  CDockBar* target = dockBarId ? GetDockBar(dockBarId) : nullptr;
  if (!dockBarId) {
    // The side the bar is aligned to first, then the others in order.
    const DWORD current = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    // Pass 0 accepts only the side the bar has now, pass 1 any side its docking style allows. A
    // bar aligned left that may dock left or top goes to the left dock bar if there is one,
    // otherwise to the first existing dock bar among its allowed sides in table order.
    for (int pass = 0; pass < 2 && !target; ++pass)
      for (const DockSide& side : kDockSides)
        if ((bar->GetDockingStyle() & side.align) && (pass == 1 || (current & side.align)))
          if ((target = GetDockBar(side.dockBarId))) break;
  }
  if (!target) {
    std::fprintf(stderr, "frame %u: there is no dock bar %u for bar %d; it stays where it is\n", resourceId, dockBarId,
                 bar->GetDlgCtrlID());
    return false;
  }
  return DockControlBar(bar, target, screenRect);
}

bool CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* target, const RECT* screenRect) {
  if (!bar || !bar->hwnd || !target) return false;
  const DWORD side = target->GetBarStyle() & CBRS_ALIGN_ANY;
  // A docking style of 0 sets no limit here. The refusals come before the first change, so a
  // refused bar keeps its place and style.
  if (bar->GetDockingStyle() && !(bar->GetDockingStyle() & side)) return false;
  // Has to be found before the bar is removed, because FloatingFrameOf looks for the frame whose
  // dock bar still holds it.
  CMiniDockFrameWnd* wasFloating = FloatingFrameOf(bar);
  if (bar->dockBar) bar->dockBar->Remove(bar);
  bar->SetBarStyle(BarStyleAlignedAt(bar->GetBarStyle() & ~CBRS_FLOATING, side));
  bar->dockSite = this;
  AddControlBar(bar);
  target->Dock(bar, screenRect);
  // The emptied frame is hidden, not destroyed; FloatControlBar takes it up again for the next
  // bar.
  if (wasFloating) wasFloating->ShowWindow(SW_HIDE);
  RecalcLayout();
  if (bar->dockContext) {
    bar->dockContext->lastDockBarId = static_cast<UINT>(target->GetDlgCtrlID());
    // Read after RecalcLayout, so the remembered rectangle is where the bar really ended up.
    vorn::GetWindowRect(bar->hwnd, &bar->dockContext->lastDockRect);
    bar->dockContext->hasDockRect = true;
  }
  return true;
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT at, DWORD style) {
  if (!bar || !bar->hwnd || !hwnd) return;
  // A bar that floats already skips the whole transfer and is just placed at the new point.
  CMiniDockFrameWnd* floating = FloatingFrameOf(bar);
  if (!floating) {
    // An empty floating frame is used again before a new one is made.
    for (auto& candidate : floatingFrames_)
      if (candidate->hwnd && !candidate->Bar()) {
        floating = candidate.get();
        break;
      }
    if (!floating) {
      auto made = std::make_unique<CMiniDockFrameWnd>();
      // The bar has not been touched yet, so when the frame cannot be made it stays docked where
      // it was.
      if (!made->Create(this)) return;
      floating = made.get();
      floatingFrames_.push_back(std::move(made));
    }
    if (bar->dockBar) bar->dockBar->Remove(bar);
    bar->SetBarStyle(BarStyleAlignedAt(bar->GetBarStyle(), style) | CBRS_FLOATING);
    bar->dockSite = this;
    AddControlBar(bar);
    floating->dockBar.Dock(bar, nullptr);
  }
  floating->Place(at);
  if (bar->dockContext) {
    bar->dockContext->lastFloatPoint = at;
    bar->dockContext->hasFloatPoint = true;
  }
  // The side the bar left may be narrower now, and the pane has to take up the space.
  RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool delay) {
  if (!bar || !bar->hwnd) return;
  if (CMiniDockFrameWnd* floating = FloatingFrameOf(bar)) {
    // SW_SHOWNA shows without activating, so the window the user works in keeps the focus. Bar and
    // floating frame change together, and the main frame needs no layout because a floating bar
    // takes none of its area.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // Shown, the bar is laid out in its frame again: one that floated while
    // hidden was never placed there.
    if (show) floating->FitToBar();
    floating->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    return;
  }
  // This records the wish; RepositionBars carries it out. The immediate path therefore goes
  // through the layout as well, and the two differ only in when it runs.
  bar->DelayShow(show);
  if (delay)
    DelayRecalcLayout();
  else
    RecalcLayout();
}

bool CFrameWnd::OnBarCheck(HandlerCall& call) {
  CControlBar* bar = GetControlBar(call.id);
  if (!bar) return false;
  // A probe asks whether the command has a handler, so it is answered with true and the bar is not
  // toggled.
  if (!call.probe) ShowControlBar(bar, !bar->IsVisible(), false);
  return true;
}

bool CFrameWnd::OnUpdateControlBarMenu(HandlerCall& call) {
  CControlBar* bar = GetControlBar(call.id);
  if (!bar || !call.update) return false;
  call.update->Enable(true);
  call.update->SetCheck(bar->IsVisible() ? 1 : 0);
  return true;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // However many bars were changed with delay since the last pass, they cost one layout.
  if (layoutPending_) RecalcLayout();
  // Floating bars live in top-level windows of their own.
  for (auto& floating : floatingFrames_)
    if (floating->hwnd && floating->IsWindowVisible())
      floating->SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, true, true);
  return 0;
}

namespace {

// The first line of a command's string: its prompt; the second: its tip.
std::u16string LineOfString(UINT id, int line) {
  const char16_t* text = nullptr;
  // With a size of 0 LoadStringW copies nothing and stores a pointer to the resource's own
  // characters. They need not end in a null, so the string is built from the returned length, and
  // no buffer limits it.
  const int n = id ? LoadStringW(CurrentResourceHandle(), id, reinterpret_cast<char16_t*>(&text), 0) : 0;
  if (n <= 0 || !text) return {};
  std::u16string whole(text, static_cast<size_t>(n));
  const size_t cut = whole.find(u'\n');
  if (line == 0) return cut == std::u16string::npos ? whole : whole.substr(0, cut);
  return cut == std::u16string::npos ? std::u16string{} : whole.substr(cut + 1);
}

}  // namespace

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  std::u16string text;
  // A string number in wParam wins over a text pointer in lParam; when both are 0 the message is
  // cleared.
  if (wParam)
    text = LineOfString(static_cast<UINT>(wParam), 0);
  else if (lParam)
    text = reinterpret_cast<LPCWSTR>(lParam);
  SetMessageText(text);
  return 0;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  // Prompts of the items go to the message pane while a status bar shows.
  if (GetStatusBar()) {
    const UINT id = LOWORD(wParam), flags = HIWORD(wParam);
    // Windows reports a closed menu as flags of 0xFFFF with a null menu handle; both are needed,
    // as the flags alone do not tell.
    const bool closed = flags == 0xFFFF && lParam == 0;
    // For an item that opens a pop-up the low word is its position, not a command id, so looking
    // it up would show the prompt of an unrelated string.
    const UINT shown = closed || (flags & (MF_POPUP | MF_SEPARATOR)) || id == 0 ? AFX_IDS_IDLEMESSAGE : id;
    SendMessage(WM_SETMESSAGESTRING, shown);
  }
  return Default();
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM) {
  if (GetStatusBar()) SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  return Default();
}

void CFrameWnd::OnToolTipText(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  UINT id = static_cast<UINT>(header->idFrom);
  // With this flag idFrom holds the tool's window handle, and the command number is that window's
  // control id.
  if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT>(vorn::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
  tipText_ = LineOfString(id, 1);
  info->lpszText = tipText_.data();
  *result = 0;
}

LRESULT CFrameWnd::OnSize(WPARAM, LPARAM) {
  Default();
  RecalcLayout();
  return 0;
}

bool CFrameWnd::FocusActiveView() {
  if (!activeView_ || !activeView_->hwnd || !vorn::IsWindow(activeView_->hwnd)) return false;
  vorn::SetFocus(activeView_->hwnd);
  return true;
}

void CFrameWnd::SetActiveView(CView* view, bool notify) {
  CView* previous = activeView_;
  if (view == previous) return;
  // Stored before the notifications, so a handler that asks the frame for its active view gets the
  // new one. The old view is told first, then the new one, and either may be null.
  activeView_ = view;
  if (!notify) return;
  if (previous) previous->OnActivateView(false, view, previous);
  if (view) view->OnActivateView(true, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() const {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::SetMessageText(const std::u16string& text) {
  messageText = text;
  if (CStatusBar* status = GetStatusBar())
    status->SetPaneText(0, text);
  else
    std::fprintf(stderr, "status: %s\n", Utf16ToUtf8(text).c_str());
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
  CDocument* document = GetActiveDocument();
  std::u16string text = title;
  if (addToTitle && document && !document->GetTitle().empty())
    text = text.empty() ? document->GetTitle() : document->GetTitle() + u" - " + text;
  if (GetWindowText() != text) SetWindowText(text);
}

void CFrameWnd::ActivateFrame(int cmdShow) {
  // A minimized window still counts as visible, so SW_SHOWNORMAL restores it; a hidden one is
  // shown at its current size and place.
  if (cmdShow == -1) cmdShow = IsWindowVisible() ? SW_SHOWNORMAL : SW_SHOW;
  ShowWindow(cmdShow);
  if (!(GetStyle() & WS_CHILD)) SetForegroundWindow(hwnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible) {
  CView* view = activeView_;
  if (!view)
    if (CWnd* pane = CWnd::FromHandlePermanent(vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST))))
      if (pane->IsKindOf(VORN_RUNTIME_CLASS(CView))) view = static_cast<CView*>(pane);
  // The views get their first update before one is activated and before the frame appears. The
  // title follows the activation because it is built from the active view's document.
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, true, true);
  if (view) SetActiveView(view);
  OnUpdateFrameTitle(document != nullptr);
  if (makeVisible) ActivateFrame();
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (activeView_ && activeView_->OnCmdMsg(id, code, call)) return true;
  if (CommandTarget::OnCmdMsg(id, code, call)) return true;
  // A top-level frame passes on to the application; a child frame's caller does.
  if (!hwnd || (GetStyle() & WS_CHILD)) return false;
  if (CWinApp* app = CurrentWinApp()) return app->OnCmdMsg(id, code, call);
  return false;
}

bool CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !accelerators) return false;
  return TranslateAcceleratorW(hwnd, accelerators, msg) != 0;
}

LRESULT CFrameWnd::OnClose(WPARAM, LPARAM) {
  if (CurrentWinApp() && CurrentWinApp()->mainWindow == this) {
    // The main frame: every document may close first.
    const std::vector<CommandTarget*>& templates = CurrentWinApp()->documentTemplates;
    // The templates are all asked before the first document is closed, so a refusal leaves every
    // document open and the frame in place.
    for (CommandTarget* target : templates)
      if (target->IsKindOf(VORN_RUNTIME_CLASS(CDocTemplate)) && !static_cast<CDocTemplate*>(target)->SaveAllModified())
        return 0;
    for (CommandTarget* target : templates)
      if (target->IsKindOf(VORN_RUNTIME_CLASS(CDocTemplate))) static_cast<CDocTemplate*>(target)->CloseAllDocuments();
    DestroyWindow();
    return 0;
  }
  CDocument* document = GetActiveDocument();
  if (document && !document->CanCloseFrame(this)) return 0;
  if (document) {
    // The document's last frame closes the document, which takes the frame along.
    int frames = 0;
    // Counts views that sit outside this frame. Two views inside it still give 0, so closing it
    // closes the document; one view in another frame gives 1, and just this frame goes.
    for (CView* view : document->Views())
      if (view->GetParentFrame() != this) ++frames;
    if (frames == 0) {
      document->OnCloseDocument();
      return 0;
    }
  }
  DestroyWindow();
  return 0;
}

LRESULT CFrameWnd::OnDestroy(WPARAM, LPARAM) {
  // The frame's own menu back in the bar, so the shared one a child brought outlives it.
  if (defaultMenu && !(GetStyle() & WS_CHILD) && GetMenu() != defaultMenu) vorn::SetMenu(hwnd, defaultMenu);
  // A parent gets WM_DESTROY before its children, so the pointer is dropped while the view still
  // exists and cannot dangle afterwards.
  activeView_ = nullptr;
  return Default();
}

void CFrameWnd::PostNcDestroy() {
  // The last call for the window: after the delete nothing may touch the object.
  if (deleteOnDestroy) delete this;
}

}  // namespace vorn
