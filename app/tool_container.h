// Tool container windows: the MDI child that holds a designer's bar in
// window mode. The document (CToolContainerDoc) gives the bar back to the
// main frame when its window closes; the frame (CToolContainerWnd) is a
// tool window without minimize and maximize boxes that stores the bar's
// place as it closes; the view (CToolContainerView) holds the bar window
// as its only child, its border 2 pixels outside the visible area.
// CDummyDoc is the document of windows that need one without content.
#pragma once
#include "app/mdi_child.h"
#include "host/framework/document.h"
#include "host/framework/view.h"

namespace vorn {

class ISystemBar;

class CToolContainerDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CToolContainerDoc)

 public:
  void OnCloseDocument() override;
};

class CDummyDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CDummyDoc)
};

class CToolContainerView : public CView {
  VORN_DECLARE_DYNCREATE(CToolContainerView)
  VORN_MESSAGE_MAP()

 public:
  ISystemBar* bar = nullptr;
  // The bar's window, or null.
  CWnd* GetBarWindow() const;
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

 private:
  LRESULT OnSizeView(WPARAM, LPARAM lParam);
};

class CToolContainerWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CToolContainerWnd)
  VORN_MESSAGE_MAP()

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
  CToolContainerView* View() const;

 private:
  LRESULT OnCloseContainer(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryEndSessionContainer(WPARAM, LPARAM);
  // The container's rectangle in the MDI client becomes the bar's place.
  void StoreBarPlace(bool visible);
};

// Sets the bar's visible setting and closes its window as the program does
// (the first message parameter 1), which keeps that setting.
void CloseContainerWindow(CFrameWnd* window);
// Window mode: the bar goes into a new container of its owner's container
// template at its stored place (kept in the MDI client), shown without
// activation; a container of another template is closed after the move.
// False without owner or template.
bool PutBarIntoContainer(ISystemBar* bar);
// Takes the bar out of its container: hidden in the main frame, its saved
// parent given back, the view and the bar forgetting each other.
void ReleaseBarFromContainer(CToolContainerView* view);
// Command 4895: the bar's mode flipped, its place taken over into the new
// mode, shown there when it was showing; a bar that now has a container
// has it activated.
void ToggleBarMode(ISystemBar* bar);

}  // namespace vorn
