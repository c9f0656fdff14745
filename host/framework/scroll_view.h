// CScrollView: a view whose scroll bars belong to its owner. The view keeps
// no scroll state; WM_HSCROLL and WM_VSCROLL that reach it are passed to
// its parent window (the owner that keeps the offsets and scrolls the
// view's contents), so that controls inside the view see one origin.
#pragma once
#include "host/framework/view.h"

namespace vorn {

class CScrollView : public CView {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNAMIC(CScrollView)

 protected:
  LRESULT OnScroll(WPARAM, LPARAM);
};

}  // namespace vorn
