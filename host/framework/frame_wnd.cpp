#include "host/framework/frame_wnd.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CFrameWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CFrameWnd::OnCreate),
    VORN_MESSAGE(WM_SIZE, CFrameWnd::OnSize),
    VORN_MESSAGE(WM_CLOSE, CFrameWnd::OnClose),
    VORN_MESSAGE(WM_DESTROY, CFrameWnd::OnDestroy),
};
const MessageMap CFrameWnd::messageMap{"CFrameWnd", &CWnd::messageMap, CFrameWnd::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CFrameWnd, CommandTarget)

CFrameWnd::~CFrameWnd() {
  // The window goes while this class still hears it, then the menu it owns.
  deleteOnDestroy = false;
  if (hwnd && IsWindow(hwnd) && FromHandlePermanent(hwnd) == this) vorn::DestroyWindow(hwnd);
  if (defaultMenu) DestroyMenu(defaultMenu);
}

LPCWSTR CFrameWnd::FrameClassFor(HICON icon) {
  static std::mutex lock;
  static std::map<HICON, std::u16string> names;
  std::lock_guard<std::mutex> guard(lock);
  auto it = names.find(icon);
  if (it != names.end()) return it->second.c_str();
  std::string name = "VornFrame" + std::to_string(names.size());
  std::u16string wide(name.begin(), name.end());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &FrameworkWindowProc;
  wc.hIcon = icon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.lpszClassName = wide.c_str();
  RegisterClassExW(&wc);
  return names.emplace(icon, std::move(wide)).first->second.c_str();
}

HICON CFrameWnd::LoadFrameResources(UINT id, bool topLevel) {
  HINSTANCE module = CurrentResourceHandle();
  HICON icon = LoadIconW(module, MAKEINTRESOURCEW(id));
  // A child frame without an icon of its own is usual; a top-level one is named.
  if (!icon && topLevel) std::fprintf(stderr, "frame %u: there is no icon %u; the frame is made without it\n", id, id);
  if (topLevel) {
    defaultMenu = LoadMenuW(module, MAKEINTRESOURCEW(id));
    if (!defaultMenu) std::fprintf(stderr, "frame %u: there is no menu %u; the frame is made without it\n", id, id);
  }
  accelerators = LoadAcceleratorsW(module, MAKEINTRESOURCEW(id));
  char16_t text[256];
  const int n = LoadStringW(module, id, text, 256);
  title = n > 0 ? std::u16string(text, static_cast<size_t>(n)) : std::u16string{};
  if (auto cut = title.find(u'\n'); cut != std::u16string::npos) title.resize(cut);
  if (title.empty())
    if (CWinApp* app = CurrentWinApp()) title = app->appName;
  return icon;
}

bool CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent, CCreateContext* context) {
  if (hwnd) return false;
  resourceId = id;
  HICON icon = LoadFrameResources(id, !(style & WS_CHILD));
  CREATESTRUCTW create{nullptr, CurrentResourceHandle(), defaultMenu, parent ? parent->hwnd : nullptr,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, static_cast<LONG>(style),
                       title.c_str(), FrameClassFor(icon), 0};
  HWND made = nullptr;
  if (PreCreateWindow(create)) {
    creatingContext_ = context;
    FrameworkCreation creation(this);
    made = CreateWindowExW(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                           create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                           create.hInstance, create.lpCreateParams);
    creatingContext_ = nullptr;
  }
  if (!made || hwnd != made) {
    if (defaultMenu) DestroyMenu(defaultMenu);
    defaultMenu = nullptr;
    return false;
  }
  return true;
}

LRESULT CFrameWnd::OnCreate(WPARAM, LPARAM lParam) {
  if (Default() == -1) return -1;
  auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
  if (!OnCreateClient(create, creatingContext_)) return -1;
  RecalcLayout();
  return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext* context) {
  if (context && context->newViewClass) return CreateView(context) != nullptr;
  return true;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  if (!context || !context->newViewClass) return nullptr;
  CommandTarget* object = context->newViewClass->CreateObject();
  auto* view = object && object->IsKindOf(VORN_RUNTIME_CLASS(CView)) ? static_cast<CView*>(object) : nullptr;
  if (!view) {
    delete object;
    std::fprintf(stderr, "frame %u: the view class %s cannot be made\n", resourceId,
                 context->newViewClass->className);
    return nullptr;
  }
  RECT area{};
  GetClientRect(&area);
  if (!view->CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, area, this, id)) {
    delete view;
    return nullptr;
  }
  view->deleteOnDestroy = true;
  if (context->currentDoc) context->currentDoc->AddView(view);
  return view;
}

void CFrameWnd::RecalcLayout() {
  if (!hwnd) return;
  RECT area{};
  GetClientRect(&area);
  if (HWND pane = vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
    vorn::MoveWindow(pane, 0, 0, area.right, area.bottom, kTrue);
}

LRESULT CFrameWnd::OnSize(WPARAM, LPARAM) {
  Default();
  RecalcLayout();
  return 0;
}

void CFrameWnd::SetActiveView(CView* view, bool notify) {
  CView* previous = activeView_;
  if (view == previous) return;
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
  if (cmdShow == -1) cmdShow = IsWindowVisible() ? SW_SHOWNORMAL : SW_SHOW;
  ShowWindow(cmdShow);
  if (!(GetStyle() & WS_CHILD)) SetForegroundWindow(hwnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible) {
  CView* view = activeView_;
  if (!view)
    if (CWnd* pane = CWnd::FromHandlePermanent(vorn::GetDlgItem(hwnd, static_cast<int>(AFX_IDW_PANE_FIRST))))
      if (pane->IsKindOf(VORN_RUNTIME_CLASS(CView))) view = static_cast<CView*>(pane);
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
  activeView_ = nullptr;
  return Default();
}

void CFrameWnd::PostNcDestroy() {
  if (deleteOnDestroy) delete this;
}

}  // namespace vorn
