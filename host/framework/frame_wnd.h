// CFrameWnd: a frame around one or more views. LoadFrame makes it from a
// resource number (menu, accelerators, icon and the first part of the
// string of that number as its title); OnCreateClient makes the view a
// creation context names, RecalcLayout lays the pane over the client area.
// Commands go to the active view (which passes them to its document and its
// template), then to the frame's own map, and from a top-level frame to the
// application; update handlers of a pop-up follow the same way.
//
// Bars: the frame keeps its control bars, makes its dock bars
// (EnableDocking), docks, floats, shows and hides bars, and RecalcLayout
// lays the shown bars along its sides in the order of its children (the
// status bar first, so it stays at the very bottom) and gives the rest to
// the pane (the MDI client in an MDI frame). Its message pane shows
// WM_SETMESSAGESTRING texts, menu prompts and fly-by texts; tool tips of
// its bars are the second line of each command's string.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/framework/control_bar.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/runtime_class.h"
#include "host/framework/wnd.h"
#include "host/os/menus.h"

namespace vorn {

class CDocument;
class CDocTemplate;
class CStatusBar;
class CView;

// The first pane's id: the view a frame lays over its client area.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Sent to a frame's descendants when the frame is first shown with a document.
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

// What a frame is made with: the view to make and the document it shows.
struct CCreateContext {
  const CRuntimeClass* newViewClass = nullptr;
  CDocument* currentDoc = nullptr;
  CDocTemplate* newDocTemplate = nullptr;
  class CFrameWnd* currentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CFrameWnd)

 public:
  ~CFrameWnd() override;

  // False (and no window) when the window cannot be made; a missing menu
  // or icon is one line on standard error and the frame is made without it.
  virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  virtual bool OnCreateClient(CREATESTRUCTW* create, CCreateContext* context);
  // A view of the context's class as a child pane; null when it cannot be made.
  CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  virtual void RecalcLayout();

  virtual CView* GetActiveView() const { return activeView_; }
  void SetActiveView(CView* view, bool notify = true);
  // Hands the focus on to the active view; false when there is none.
  bool FocusActiveView();
  virtual CDocument* GetActiveDocument() const;
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // The status line's text: the status bar's message pane, or without a
  // status bar one line on standard error.
  void SetMessageText(const std::u16string& text);
  std::u16string messageText;

  // ---- bars
  // Makes the dock bars of the sides in `style` (CBRS_ALIGN_*).
  void EnableDocking(DWORD style);
  // Docks the bar on a dock bar (0: the first side it may dock at), at the
  // place `screenRect` says; false, and nothing moves, when the frame has
  // no such dock bar or the bar may not dock there.
  bool DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* screenRect = nullptr);
  bool DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* screenRect);
  // Floats the bar in a floating frame whose top left is `at` (screen).
  void FloatControlBar(CControlBar* bar, POINT at, DWORD style = CBRS_ALIGN_TOP);
  // With `delay` the change waits for the next idle pass or layout.
  void ShowControlBar(CControlBar* bar, bool show, bool delay);
  CControlBar* GetControlBar(UINT id) const;
  CDockBar* GetDockBar(UINT id) const;
  CStatusBar* GetStatusBar() const;
  // The floating frame a bar floats in; null when it is docked or fixed.
  CMiniDockFrameWnd* FloatingFrameOf(const CControlBar* bar) const;
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  // Lays the shown bars along the sides of `area` and leaves the rest in it.
  void RepositionBars(RECT& area);
  void DelayRecalcLayout() { layoutPending_ = true; }
  bool LayoutPending() const { return layoutPending_; }

  virtual void OnUpdateFrameTitle(bool addToTitle);
  virtual void ActivateFrame(int cmdShow = -1);
  void InitialUpdateFrame(CDocument* document, bool makeVisible);

  bool IsFrameWnd() const override { return true; }
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  bool PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;

  // The object goes with its window (frames a template makes).
  bool deleteOnDestroy = false;
  UINT resourceId = 0;
  HMENU defaultMenu = nullptr;   // the frame's own menu, shown when no child brings one
  HACCEL accelerators = nullptr;
  std::u16string title;

 protected:
  LRESULT OnCreate(WPARAM, LPARAM lParam);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
  LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
  bool OnBarCheck(HandlerCall& call);
  bool OnUpdateControlBarMenu(HandlerCall& call);
  void OnToolTipText(NMHDR* header, LRESULT* result);
  // The window RecalcLayout gives what the bars leave (the first pane).
  virtual HWND LayoutClient() const;
  // The icon's window class (one per icon, the framework's procedure).
  static LPCWSTR FrameClassFor(HICON icon);
  // The resources of a number (a top-level frame's menu too); a top-level
  // frame's missing menu or icon is named on standard error.
  HICON LoadFrameResources(UINT id, bool topLevel);

  CCreateContext* creatingContext_ = nullptr;

 private:
  friend class CView;
  CView* activeView_ = nullptr;
  std::vector<CControlBar*> controlBars_;
  std::vector<std::unique_ptr<CDockBar>> dockBars_;
  std::vector<std::unique_ptr<CMiniDockFrameWnd>> floatingFrames_;
  bool layoutPending_ = false;
  std::u16string tipText_;  // the last tip's text, which the tip control reads
};

}  // namespace vorn
