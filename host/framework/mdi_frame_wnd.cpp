/*
 * Hosts child frames inside an MDI client window and makes the main frame act for whichever child
 * is active. Commands and keys are offered to the active child before the frame, and the active
 * view and document are taken from that child. Creating, activating and destroying children goes
 * through messages to the client, which tracks them. As WM_MDIACTIVATE reaches the children, they
 * swap the menu in the frame's bar, and the last child to go puts the frame's own menu back.
 */
#include "host/framework/mdi_frame_wnd.h"

#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

// ---- the MDI frame

const MessageMapEntry CMDIFrameWnd::messageEntries[] = {
    VORN_COMMAND_RANGE(kWindowArrange, kWindowTileVertical, CMDIFrameWnd::OnWindowCommand),
    VORN_UPDATE_RANGE(kWindowArrange, kWindowTileVertical, CMDIFrameWnd::OnUpdateWindowCommand),
};
const MessageMap CMDIFrameWnd::messageMap{"CMDIFrameWnd", &CFrameWnd::messageMap, CMDIFrameWnd::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

HMENU CMDIFrameWnd::WindowMenuOf(HMENU bar) {
  // The window menu is taken to be the last but one: with File, Edit, Window and Help the count is
  // 4 and the index 2. A bar with fewer than two items has none.
  const int count = bar ? GetMenuItemCount(bar) : 0;
  return count >= 2 ? GetSubMenu(bar, count - 2) : nullptr;
}

bool CMDIFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext*) {
  // The client appends its list of open children to this menu and numbers them upward from the
  // given first id.
  CLIENTCREATESTRUCT client{WindowMenuOf(defaultMenu), AFX_IDM_FIRST_MDICHILD};
  RECT area{};
  GetClientRect(&area);
  // The client takes the place of a view, so the creation context is not used here; views belong
  // to the child frames.
  mdiClient = CreateWindowExW(WS_EX_CLIENTEDGE, u"MDIClient", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, area.right,
                              area.bottom, hwnd, nullptr, CurrentResourceHandle(), &client);
  return mdiClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* maximized) const {
  BOOL zoomed = kFalse;
  HWND active = mdiClient ? reinterpret_cast<HWND>(
                                SendMessageW(mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&zoomed)))
                          : nullptr;
  // Written even without an active child, and then false, so the caller need not set it
  // beforehand.
  if (maximized) *maximized = active && zoomed;
  CWnd* object = CWnd::FromHandlePermanent(active);
  // An active child window whose object is of another class, or that has no object, counts as no
  // active child.
  return object && object->IsKindOf(VORN_RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(object)
                                                                      : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

CView* CMDIFrameWnd::GetActiveView() const {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveView() : CFrameWnd::GetActiveView();
}

// The base class asks for the document through this virtual, so its title and its closing follow
// the active child.
CDocument* CMDIFrameWnd::GetActiveDocument() const {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // The active child (its view, document and template, then itself) first.
  if (CMDIChildWnd* child = MDIGetActive())
    if (child->OnCmdMsg(id, code, call)) return true;
  // Reached when the child did not handle the command; the base tries the frame's own view and map
  // and then the application.
  return CFrameWnd::OnCmdMsg(id, code, call);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
  // The MDI system keys, such as Ctrl+F4 and Ctrl+F6, come before the accelerator tables, so a
  // table that uses the same key does not get it.
  if (mdiClient && TranslateMDISysAccel(mdiClient, msg)) return true;
  // The active child's template keys first, then the frame's own.
  CMDIChildWnd* child = MDIGetActive();
  // Translated for the frame's window, not the child's: the command arrives at the frame and takes
  // the usual route from there.
  if (child && child->sharedAccelerators && TranslateAcceleratorW(hwnd, child->sharedAccelerators, msg))
    return true;
  return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(hwnd, mdiClient, message, wParam, lParam);
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
  if (child) SendMessageW(mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->hwnd), 0);
}
void CMDIFrameWnd::MDIMaximize(CWnd* child) {
  if (child) SendMessageW(mdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->hwnd), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* child) {
  if (child) SendMessageW(mdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->hwnd), 0);
}
void CMDIFrameWnd::MDINext() { SendMessageW(mdiClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDITile(WPARAM how) { SendMessageW(mdiClient, WM_MDITILE, how, 0); }
void CMDIFrameWnd::MDICascade() { SendMessageW(mdiClient, WM_MDICASCADE, 0, 0); }

void CMDIFrameWnd::OnWindowCommand(UINT id) {
  if (!mdiClient) return;
  switch (id) {
    case kWindowArrange: SendMessageW(mdiClient, WM_MDIICONARRANGE, 0, 0); break;
    case kWindowCascade: MDICascade(); break;
    case kWindowTileHorizontal: MDITile(MDITILE_HORIZONTAL); break;
    case kWindowTileVertical: MDITile(MDITILE_VERTICAL); break;
  }
}

// Arranging windows makes sense only with a child, so the commands are grey without an active one.
void CMDIFrameWnd::OnUpdateWindowCommand(CommandUpdate* update) { update->Enable(MDIGetActive() != nullptr); }

void CMDIFrameWnd::MDISetMenu(HMENU frameMenu) {
  if (!mdiClient || !frameMenu) return;
  // The matching window menu goes along, so the client moves its list of children into the new
  // menu.
  SendMessageW(mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(frameMenu),
               reinterpret_cast<LPARAM>(WindowMenuOf(frameMenu)));
  // WM_MDISETMENU does not redraw the bar; without this call the old menu would stay on the
  // screen.
  DrawMenuBar(hwnd);
}

// ---- the MDI children

const MessageMapEntry CMDIChildWnd::messageEntries[] = {
    VORN_MESSAGE(WM_MDIACTIVATE, CMDIChildWnd::OnMDIActivate),
    VORN_MESSAGE(WM_DESTROY, CMDIChildWnd::OnChildDestroy),
};
const MessageMap CMDIChildWnd::messageMap{"CMDIChildWnd", &CFrameWnd::messageMap, CMDIChildWnd::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

bool CMDIChildWnd::LoadFrame(UINT id, DWORD style, CWnd* frame, CCreateContext* context) {
  if (hwnd) return false;
  if (!frame)
    if (CWinApp* app = CurrentWinApp()) frame = app->mainWindow;
  // The parent has to be an MDI frame whose client already exists, because the client, not the
  // frame, will create the window.
  if (!frame || !frame->IsKindOf(VORN_RUNTIME_CLASS(CMDIFrameWnd))) return false;
  auto* mdiFrame = static_cast<CMDIFrameWnd*>(frame);
  if (!mdiFrame->mdiClient) return false;
  resourceId = id;
  HICON icon = LoadFrameResources(id, false);
  // The child shows its document's title from its first message on.
  if (context && context->currentDoc && !context->currentDoc->GetTitle().empty())
    title = context->currentDoc->GetTitle();
  // This structure exists for PreCreateWindow to inspect. Of its fields, class, title, instance,
  // position, size and style are copied into the MDI structure below; parent, menu and extended
  // style are not passed on.
  CREATESTRUCTW create{nullptr, CurrentResourceHandle(), nullptr, mdiFrame->mdiClient, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, static_cast<LONG>(style | WS_CHILD),
                       title.c_str(), FrameClassFor(icon), WS_EX_MDICHILD};
  if (!PreCreateWindow(create)) return false;
  MDICREATESTRUCTW mdi{create.lpszClass, create.lpszName, create.hInstance, create.x, create.y,
                       create.cx, create.cy, static_cast<DWORD>(create.style), 0};
  creatingContext_ = context;
  HWND made;
  {
    // The block ends the creation scope as soon as the client has answered. WM_CREATE arrives
    // inside the SendMessageW call, which is why the context is set around it.
    FrameworkCreation creation(this);
    made = reinterpret_cast<HWND>(SendMessageW(mdiFrame->mdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
  }
  creatingContext_ = nullptr;
  return made && hwnd == made;
}

bool CMDIChildWnd::DestroyWindow() {
  if (!hwnd) return false;
  HWND client = vorn::GetParent(hwnd);
  // A child frame made inside another window (a form inside a form) goes
  // as any window does: there is no MDI client to end it.
  if (!IsMDIClient(client)) return CWnd::DestroyWindow();
  // The client has to remove the child itself, so that it can activate another and keep its list
  // in the window menu right.
  SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
  return true;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

// The frame translates the keys of its children.
bool CMDIChildWnd::PreTranslateMessage(MSG*) { return false; }

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  // The direct parent is the MDI client and the frame is one step above it. A child made inside
  // some other window finds no MDI frame here, and the callers then do nothing.
  CWnd* frame = CWnd::FromHandlePermanent(vorn::GetParent(vorn::GetParent(hwnd)));
  return frame && frame->IsKindOf(VORN_RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == -1) cmdShow = SW_SHOW;
  ShowWindow(cmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle) {
  CDocument* document = GetActiveDocument();
  if (addToTitle && document) {
    // A child's caption is the document's title alone, "Notes" and not "Notes - Editor" as the
    // base class would write it.
    if (GetWindowText() != document->GetTitle()) SetWindowText(document->GetTitle());
  } else {
    CFrameWnd::OnUpdateFrameTitle(addToTitle);
  }
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM wParam, LPARAM lParam) {
  Default();
  HWND activated = reinterpret_cast<HWND>(lParam), deactivated = reinterpret_cast<HWND>(wParam);
  // Both children concerned get this message. Going from A to B, A sees a foreign handle in lParam
  // and deactivates its view; B sees its own and activates.
  const bool activate = activated == hwnd;
  UpdateFrameMenu(activate, CWnd::FromHandle(activated), nullptr);
  if (CView* view = GetActiveView()) {
    view->OnActivateView(activate, activate ? view : nullptr, activate ? nullptr : view);
    // The focus goes to the view because the child frame itself has no use for keys.
    if (activate) vorn::SetFocus(view->hwnd);
  }
  (void)deactivated;
  return 0;
}

LRESULT CMDIChildWnd::OnChildDestroy(WPARAM wParam, LPARAM lParam) {
  // The last child going puts the frame's own menu back.
  CMDIFrameWnd* frame = GetMDIFrame();
  LRESULT result = CFrameWnd::OnDestroy(wParam, lParam);
  if (frame && frame->hwnd) {
    bool others = false;
    // The closing child is still in the client's list during WM_DESTROY, so it is left out by its
    // handle. The loop stops at the first other child.
    for (HWND h = GetWindow(frame->mdiClient, GW_CHILD); h && !others; h = GetWindow(h, GW_HWNDNEXT))
      others = h != hwnd;
    if (!others) frame->MDISetMenu(frame->defaultMenu);
  }
  return result;
}

void CMDIChildWnd::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return;
  if (activate) {
    // The caller's menu comes first, then the one shared by the child's template, then the frame's
    // own.
    HMENU menu = menuAlt ? menuAlt : sharedMenu ? sharedMenu : frame->defaultMenu;
    frame->MDISetMenu(menu);
  } else if (!activated) {
    // Reached when no child takes over. When another one does, the child losing activation changes
    // nothing, since the new one sets its own menu and a second change would just be overwritten.
    frame->MDISetMenu(menuAlt ? menuAlt : frame->defaultMenu);
  }
}

}  // namespace vorn
