// CToolBar: the framework's tool bar, itself a "ToolbarWindow32" that the
// frame places. Its buttons come from a list of command ids (0 a
// separator) and take the images of one bitmap resource in order; at idle
// each button's update handler enables, checks or greys it through the
// frame's command routing (a button nobody handles is disabled), and only
// a button whose state changed is drawn again. Docked on the left or right
// it lays its buttons out as a column. With CBRS_TOOLTIPS its buttons show
// tips (the frame answers with the second line of the command's string),
// with CBRS_FLYBY the pointer over a button shows the first line in the
// frame's message pane.
#pragma once
#include <vector>

#include "host/framework/control_bar.h"
#include "host/os/common_controls.h"

namespace vorn {

class CToolBar : public CControlBar {
  VORN_MESSAGE_MAP()

 public:
  using CWnd::Create;
  bool CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                UINT id = AFX_IDW_TOOLBAR);
  bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR) {
    return CreateEx(parent, 0, style, id);
  }
  // Button and image sizes (23 x 21 and 16 x 15 for small buttons).
  void SetSizes(SIZE button, SIZE image);
  // The images of bitmap resource `bitmapId` (of the current resource
  // module) replace the bar's; false, keeping the old ones, when it cannot
  // be read.
  bool LoadBitmap(UINT bitmapId);
  // The buttons: command ids, 0 a separator; images are given in order.
  bool SetButtons(const UINT* ids, int count);
  int GetCount() const;
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, RECT* rect) const;
  // The button at `index` takes the id, style and image; a separator
  // (TBSTYLE_SEP) is a gap `image` pixels wide, as a place for a control.
  void SetButtonInfo(int index, UINT id, BYTE style, int image);

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  // Rows no wider than `length` (LM_MRUWIDTH: the floating width;
  // LM_LENGTHY: the narrowest rows no taller than `length`; with LM_COMMIT
  // the width becomes the floating width).
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  void OnPlaced() override;
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  bool HitsTool(POINT client) const override;

  // Floating, the buttons wrap into rows no wider than this (0: one row).
  int floatingWidth = 0;

 protected:
  void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  // Which buttons end a row: all in a column, where `width` (the bar's,
  // its margins and `edges` included) runs out in a row.
  std::vector<bool> WrapsFor(bool horizontal, int width, const RECT& edges) const;
  std::vector<bool> CurrentWraps(bool horizontal) const;
  SIZE SizeFor(const std::vector<bool>& wraps, const RECT& edges) const;
  // The narrowest floating width whose rows are no taller than `height`.
  int WidthForHeight(int height) const;
  // The control's wraps made to follow the bar's layout.
  void FollowLayout();
  int ButtonAt(POINT client) const;

  UINT flyBy_ = 0;
};

}  // namespace vorn
