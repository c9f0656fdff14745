// CMiniDockFrameWnd: the small-captioned tool window (WS_EX_TOOLWINDOW,
// owned by the frame) a floating bar lives in, through a dock bar of its
// own. It takes the bar's size and caption, never the activation from
// the frame; closing it hides the bar; a press on its caption drags the
// bar and a double click there docks it again. A bar with
// CBRS_SIZE_DYNAMIC floats in a sizing frame: sizing it lays the bar out
// for the new width (for the new height, sized by its top or bottom edge),
// and the frame then fits the bar, the edge held still that was not
// dragged.
#pragma once
#include "host/framework/dock_bar.h"

namespace vorn {

class CFrameWnd;

class CMiniDockFrameWnd : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  using CWnd::Create;
  bool Create(CFrameWnd* site);
  // Sized to its bar at `topLeft` (screen); shown when the bar is.
  void Place(POINT topLeft);
  void FitToBar();
  CControlBar* Bar() const;
  // The window rectangle (at the origin) that fits `bar` floating.
  static RECT WindowRectFor(CControlBar* bar);
  // The frame's window style for `bar`: sizing edges when it is dynamic.
  static DWORD StyleFor(const CControlBar* bar);

  CDockBar dockBar;
  CFrameWnd* site = nullptr;

  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  static constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

 protected:
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  LRESULT OnGetMinMaxInfo(WPARAM, LPARAM lParam);
  // After the person sized the frame: the bar's new layout, and the frame
  // fitted to it; false when the frame still fits the bar.
  bool FollowSizing(int width, int height);

  bool placing_ = false;  // the frame is being fitted to its bar
  LRESULT sizingEdge_ = HTNOWHERE;
};

}  // namespace vorn
