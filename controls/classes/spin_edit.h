// CSpinEdit: the system's edit control with a spin button in its
// non-client area at the right end (a square as wide as the window is
// high, at most half the width). A press on a half calls Spin (0 upper,
// 1 lower) at once and then with the spin window's auto-repeat; the
// default Spin sends the parent WM_VSCROLL with SB_LINEUP / SB_LINEDOWN
// and the edit as lParam. WM_USER + 100 / + 101 with wParam 200 read and
// set the shown flag. Used by the designers, builders and dialogs.
#pragma once
#include "controls/classes/system_edit.h"

namespace vorn {

inline constexpr UINT kSpinEditGetShown = WM_USER + 100, kSpinEditSetShown = WM_USER + 101;
inline constexpr WPARAM kSpinEditShownKey = 200;

class CSpinEdit : public CSystemEdit {
  VORN_MESSAGE_MAP()

 public:
  virtual void Spin(int direction);
  // Shows or hides the spin area and recalculates the frame.
  void ShowSpin(bool show);
  // In window coordinates; empty when no spin area is shown.
  const RECT& SpinRect() const { return spinRect_; }
  uint16_t SpinFlags() const { return flags_; }

 private:
  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetShown(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetShown(WPARAM wParam, LPARAM lParam);

  POINT ToWindow(LPARAM screenPoint) const;
  bool Pressed() const;
  int Direction() const;
  void DrawSpin();
  void EndTracking();

  RECT spinRect_{};
  uint16_t flags_ = 0;
  int shown_ = 1;
  int tracking_ = 0;
};

}  // namespace vorn
