// CView: a child window that shows its document. WM_PAINT draws through
// OnDraw; WM_INITIALUPDATE from its frame runs OnInitialUpdate; a click
// makes it its frame's active view. Commands reaching it go to its own map,
// then to its document. Views a frame makes go with their window.
#pragma once
#include "host/framework/dc.h"
#include "host/framework/frame_wnd.h"

namespace vorn {

class CView : public CWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNAMIC(CView)

 public:
  ~CView() override;

  CDocument* GetDocument() const { return document_; }
  virtual void OnDraw(CDC* dc);
  virtual void OnInitialUpdate();
  // By default the whole view is painted again.
  virtual void OnUpdate(CView* sender, LPARAM hint, CommandTarget* hintObject);
  virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  void PostNcDestroy() override;

  bool deleteOnDestroy = false;

 protected:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);

 private:
  friend class CDocument;
  CDocument* document_ = nullptr;
};

}  // namespace vorn
