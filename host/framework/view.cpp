/*
 * Ties a child window to its document and its frame. Painting, the first update and commands pass
 * from a message to a virtual method or on to the document. When the window is destroyed, the view
 * leaves its frames and its document before the object may be deleted.
 */
#include "host/framework/view.h"

#include "host/framework/document.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CView::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CView::OnPaint),
    VORN_MESSAGE(WM_INITIALUPDATE, CView::OnInitialUpdateMessage),
    VORN_MESSAGE(WM_MOUSEACTIVATE, CView::OnMouseActivate),
    VORN_MESSAGE(WM_DESTROY, CView::OnDestroy),
};
const MessageMap CView::messageMap{"CView", &CWnd::messageMap, CView::messageEntries};
VORN_IMPLEMENT_DYNAMIC(CView, CommandTarget)

CView::~CView() {
  // Cleared first, so a window destroyed while this body runs cannot delete the object a second
  // time.
  deleteOnDestroy = false;
  if (document_) document_->RemoveView(this);
}

bool CView::PreCreateWindow(CREATESTRUCTW& create) {
  // Keeps the view from drawing over sibling windows that overlap it.
  create.style |= WS_CLIPSIBLINGS;
  return true;
}

void CView::OnDraw(CDC*) {}
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CommandTarget*) { Invalidate(true); }
void CView::OnActivateView(bool, CView*, CView*) {}

bool CView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (CommandTarget::OnCmdMsg(id, code, call)) return true;
  return document_ && document_->OnCmdMsg(id, code, call);
}

LRESULT CView::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  OnDraw(&dc);
  return 0;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (CWnd* frame = GetParentFrame()) static_cast<CFrameWnd*>(frame)->SetActiveView(this);
  return result;
}

LRESULT CView::OnDestroy(WPARAM, LPARAM) {
  // The walk goes on past the nearest frame, since nested frames may each hold this view as
  // active.
  for (HWND h = vorn::GetParent(hwnd); h; h = vorn::GetParent(h))
    if (CWnd* object = CWnd::FromHandlePermanent(h); object && object->IsFrameWnd()) {
      auto* frame = static_cast<CFrameWnd*>(object);
      if (frame->activeView_ == this) frame->activeView_ = nullptr;
    }
  const LRESULT result = Default();
  if (document_) document_->RemoveView(this);
  return result;
}

void CView::PostNcDestroy() {
  // The object may be gone after this, so callers must not use it again.
  if (deleteOnDestroy) delete this;
}

}  // namespace vorn
