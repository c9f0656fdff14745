// CMDIFrameWnd and CMDIChildWnd: the frame whose work area is the layer's
// MDI client, and the frames inside it. Each calls the layer's MDI work
// (WM_MDI* messages, DefFrameProc, DefMDIChildProc, TranslateMDISysAccel)
// and adds only the object side: commands through the active child first,
// the accelerators of the active child's template, and the child's
// template menu in the frame's bar while that child is active
// (UpdateFrameMenu, the hook a child class may override). The frame
// handles the window commands (cascade, tile, arrange icons), enabled while
// it has children.
#pragma once
#include "host/framework/command_ids.h"
#include "host/framework/frame_wnd.h"
#include "host/os/mdi.h"

namespace vorn {

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) override;
  CFrameWnd* GetActiveFrame() override;
  CView* GetActiveView() const override;
  CDocument* GetActiveDocument() const override;
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  bool PreTranslateMessage(MSG* msg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void MDIActivate(CWnd* child);
  CMDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;
  void MDIMaximize(CWnd* child);
  void MDIRestore(CWnd* child);
  void MDINext();
  void MDITile(WPARAM how = MDITILE_VERTICAL);
  void MDICascade();
  // Puts a menu in the bar with its window pop-up for the window list.
  void MDISetMenu(HMENU frameMenu);
  // The window list's pop-up of a bar: the one before the last.
  static HMENU WindowMenuOf(HMENU bar);

  HWND mdiClient = nullptr;

 protected:
  HWND LayoutClient() const override { return mdiClient; }
  void OnWindowCommand(UINT id);
  void OnUpdateWindowCommand(CommandUpdate* update);
};

class CMDIChildWnd : public CFrameWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  // Made through the MDI client of `frame` (the application's main window
  // when null).
  bool LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CWnd* frame = nullptr,
                 CCreateContext* context = nullptr) override;
  bool DestroyWindow() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* msg) override;
  void ActivateFrame(int cmdShow = -1) override;
  void OnUpdateFrameTitle(bool addToTitle) override;

  // Puts the menu this child shows (its template's, else the frame's own)
  // in the frame's bar when it is activated, and the frame's own when the
  // last child loses activation.
  virtual void UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt);
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  HMENU sharedMenu = nullptr;  // the template's menu, not owned
  HACCEL sharedAccelerators = nullptr;

 protected:
  LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildDestroy(WPARAM, LPARAM);
};

}  // namespace vorn
