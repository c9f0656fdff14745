#include "app/tool_container.h"

#include "app/tool_bars.h"
#include "host/framework/bar_placement.h"
#include "host/framework/doc_template.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CToolContainerDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CDummyDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CToolContainerView, CView)
VORN_IMPLEMENT_DYNCREATE(CToolContainerWnd, CSystemMDIChildWnd)

namespace {

constexpr int kHiddenBorder = 2;  // the bar's border lies outside the view
constexpr WPARAM kClosedByProgram = 1;

CMDIFrameWnd* MainMdiFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
}

void RemoveClientEdge(CWnd* window) {
  SetWindowLongW(window->hwnd, GWL_EXSTYLE, static_cast<LONG>(window->GetExStyle() & ~WS_EX_CLIENTEDGE));
  vorn::SetWindowPos(window->hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CToolContainerView* ViewOf(CDocument* document) {
  for (CView* view : document->Views())
    if (auto* container = dynamic_cast<CToolContainerView*>(view)) return container;
  return nullptr;
}

}  // namespace

// ---- the document

void CToolContainerDoc::OnCloseDocument() {
  if (CToolContainerView* view = ViewOf(this)) ReleaseBarFromContainer(view);
  CDocument::OnCloseDocument();
}

// ---- the view

const MessageMapEntry CToolContainerView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CToolContainerView::OnSizeView),
};
const MessageMap CToolContainerView::messageMap{"CToolContainerView", &CView::messageMap,
                                                CToolContainerView::messageEntries};

CWnd* CToolContainerView::GetBarWindow() const { return bar ? bar->GetBarWindow() : nullptr; }

bool CToolContainerView::PreCreateWindow(CREATESTRUCTW& create) {
  create.style |= WS_CLIPCHILDREN;
  return CView::PreCreateWindow(create);
}

void CToolContainerView::OnInitialUpdate() {
  RemoveClientEdge(this);
  CView::OnInitialUpdate();
}

LRESULT CToolContainerView::OnSizeView(WPARAM, LPARAM lParam) {
  const LRESULT result = Default();
  if (CWnd* window = GetBarWindow(); window && window->hwnd)
    window->MoveWindow(-kHiddenBorder, -kHiddenBorder, LOWORD(lParam) + 2 * kHiddenBorder,
                       HIWORD(lParam) + 2 * kHiddenBorder);
  return result;
}

bool CToolContainerView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (CWnd* window = GetBarWindow(); window && window->OnCmdMsg(id, code, call)) return true;
  return CView::OnCmdMsg(id, code, call);
}

// ---- the frame

const MessageMapEntry CToolContainerWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CToolContainerWnd::OnCloseContainer),
    VORN_MESSAGE(WM_QUERYENDSESSION, CToolContainerWnd::OnQueryEndSessionContainer),
};
const MessageMap CToolContainerWnd::messageMap{"CToolContainerWnd", &CSystemMDIChildWnd::messageMap,
                                               CToolContainerWnd::messageEntries};

bool CToolContainerWnd::PreCreateWindow(CREATESTRUCTW& create) {
  create.style = (create.style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_CLIPCHILDREN;
  create.dwExStyle |= WS_EX_TOOLWINDOW;
  return CSystemMDIChildWnd::PreCreateWindow(create);
}

bool CToolContainerWnd::OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) {
  if (!CSystemMDIChildWnd::OnCreateClient(create, context)) return false;
  // The MDI client makes its children with the boxes of every child: a tool window has none.
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_CLIPCHILDREN));
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() | WS_EX_TOOLWINDOW));
  RemoveClientEdge(this);
  return true;
}

CToolContainerView* CToolContainerWnd::View() const {
  CDocument* document = GetActiveDocument();
  if (!document)
    if (auto* pane = dynamic_cast<CView*>(GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))))
      document = pane->GetDocument();
  return document ? ViewOf(document) : nullptr;
}

void CToolContainerWnd::StoreBarPlace(bool visible) {
  CToolContainerView* view = View();
  if (!view || !view->bar) return;
  RECT rect;
  GetWindowRect(&rect);
  if (CMDIFrameWnd* main = MainMdiFrame(); main && main->mdiClient)
    MapWindowPoints(nullptr, main->mdiClient, reinterpret_cast<POINT*>(&rect), 2);
  view->bar->SetPosition(SettingRect{rect.left, rect.top, rect.right, rect.bottom});
  view->bar->SetVisibleSetting(visible);
}

LRESULT CToolContainerWnd::OnCloseContainer(WPARAM wParam, LPARAM lParam) {
  if (wParam != kClosedByProgram) StoreBarPlace(false);
  // The bar leaves before the window goes, also when its document stays.
  ReleaseBarFromContainer(View());
  return CFrameWnd::OnClose(wParam, lParam);
}

LRESULT CToolContainerWnd::OnQueryEndSessionContainer(WPARAM, LPARAM) {
  StoreBarPlace(true);
  return 1;  // ending is allowed
}

// ---- moving bars in and out

void CloseContainerWindow(CFrameWnd* window) {
  if (!window || !window->hwnd) return;
  if (auto* container = dynamic_cast<CToolContainerWnd*>(window))
    if (CToolContainerView* view = container->View(); view && view->bar) view->bar->SetVisibleSetting(true);
  window->SendMessage(WM_CLOSE, kClosedByProgram, 0);
}

void ReleaseBarFromContainer(CToolContainerView* view) {
  ISystemBar* bar = view ? view->bar : nullptr;
  if (!bar) return;
  CControlBar* window = bar->GetBarWindow();
  if (window && window->hwnd) {
    if (CMDIFrameWnd* main = MainMdiFrame()) main->ShowControlBar(window, false, false);
    window->ShowWindow(SW_HIDE);
    if (CWnd* parent = bar->GetSavedParent()) vorn::SetParent(window->hwnd, parent->hwnd);
  }
  bar->SetSavedParent(nullptr);
  bar->SetContainerWindow(nullptr);
  view->bar = nullptr;
}

bool PutBarIntoContainer(ISystemBar* bar) {
  IToolBarOwner* owner = bar ? bar->GetOwner() : nullptr;
  CDocTemplate* containers = owner ? owner->ContainerTemplate() : nullptr;
  CControlBar* window = bar ? bar->GetBarWindow() : nullptr;
  CMDIFrameWnd* main = MainMdiFrame();
  if (!containers || !window || !window->hwnd || !main || !main->mdiClient) return false;
  CFrameWnd* old = bar->GetContainerWindow();
  if (old) {
    CToolContainerView* oldView = static_cast<CToolContainerWnd*>(old)->View();
    if (oldView && oldView->GetDocument() && oldView->GetDocument()->GetDocTemplate() == containers) return true;
  }
  CDocument* document = containers->OpenDocumentFile(nullptr, false);
  CToolContainerView* view = document ? ViewOf(document) : nullptr;
  auto* container = view ? dynamic_cast<CToolContainerWnd*>(view->GetParentFrame()) : nullptr;
  if (!container) return false;
  // The stored place is in the MDI client; kept inside it.
  const SettingRect stored = bar->GetPosition();
  RECT place{stored.left, stored.top, stored.right, stored.bottom};
  RECT clientWindow, client;
  vorn::GetWindowRect(main->mdiClient, &clientWindow);
  GetClientRect(main->mdiClient, &client);
  MapWindowPoints(main->mdiClient, nullptr, reinterpret_cast<POINT*>(&place), 2);
  ClampToClientArea(place, clientWindow, client);
  container->MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
  // Out of the old container first, then into the new one.
  if (old && old != container) {
    CToolContainerView* oldView = static_cast<CToolContainerWnd*>(old)->View();
    if (oldView) oldView->bar = nullptr;
    bar->SetContainerWindow(nullptr);
    CloseContainerWindow(old);
  } else {
    bar->SetSavedParent(window->GetParent());
  }
  container->SetWindowText(window->GetWindowText());
  vorn::SetParent(window->hwnd, view->hwnd);
  view->bar = bar;
  bar->SetContainerWindow(container);
  RECT inside;
  view->GetClientRect(&inside);
  window->MoveWindow(-kHiddenBorder, -kHiddenBorder, inside.right + 2 * kHiddenBorder, inside.bottom + 2 * kHiddenBorder);
  window->ShowWindow(SW_SHOWNA);
  container->ShowWindow(SW_SHOWNOACTIVATE);
  return true;
}

void ToggleBarMode(ISystemBar* bar) {
  if (!bar) return;
  CControlBar* window = bar->GetBarWindow();
  const bool showing = window && window->hwnd && window->IsVisible();
  bar->SetVisibleSetting(true);
  SaveBarPlacement(bar);
  bar->SetPlacementPending(true);
  const bool toWindow = bar->IsFrameMode();
  bar->SetFrameMode(!toWindow);
  if (toWindow) {
    if (showing) {
      if (CMDIFrameWnd* main = MainMdiFrame()) main->ShowControlBar(window, false, false);
      PutBarIntoContainer(bar);
    }
  } else if (CFrameWnd* container = bar->GetContainerWindow()) {
    CloseContainerWindow(container);
    if (showing)
      if (CMDIFrameWnd* main = MainMdiFrame()) main->ShowControlBar(window, true, false);
  }
  bar->SetPlacementPending(false);
  if (CFrameWnd* container = bar->GetContainerWindow())
    if (CMDIFrameWnd* main = MainMdiFrame()) main->MDIActivate(container);
}

}  // namespace vorn
