// CFrameWnd: a frame around one or more views. LoadFrame makes it from a
// resource number (menu, accelerators, icon and the first part of the
// string of that number as its title); OnCreateClient makes the view a
// creation context names, RecalcLayout lays the pane over the client area.
// Commands go to the active view (which passes them to its document and its
// template), then to the frame's own map, and from a top-level frame to the
// application; update handlers of a pop-up follow the same way.
#pragma once
#include <string>

#include "host/framework/runtime_class.h"
#include "host/framework/wnd.h"
#include "host/os/menus.h"

namespace vorn {

class CDocument;
class CDocTemplate;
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
  virtual CDocument* GetActiveDocument() const;
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // The status line's text; headless, until there is a status bar, one line
  // on standard error.
  void SetMessageText(const std::u16string& text);
  std::u16string messageText;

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
  // The icon's window class (one per icon, the framework's procedure).
  static LPCWSTR FrameClassFor(HICON icon);
  // The resources of a number (a top-level frame's menu too); a top-level
  // frame's missing menu or icon is named on standard error.
  HICON LoadFrameResources(UINT id, bool topLevel);

  CCreateContext* creatingContext_ = nullptr;

 private:
  friend class CView;
  CView* activeView_ = nullptr;
};

}  // namespace vorn
