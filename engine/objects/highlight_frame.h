// CHighLights: a child window that draws a marching dashed frame around a
// rectangle of its parent (the table designer points at its field list
// with it): four 2-pixel strips hatched in grey whose brush phases move by
// 2 on every tick of timer 1 (300 ms).
#pragma once
#include "host/framework/standard_controls.h"

namespace vorn {

class CHighLights : public CStatic {
  VORN_MESSAGE_MAP()

 public:
  // Creates the frame over the rectangle (hidden until the first tick) and
  // starts its timer; false when either fails.
  bool Show(int left, int top, int right, int bottom, CWnd* parent);
  void Hide(bool keepInside);
  void HideFrame(bool keepInside);

  UINT_PTR timerId = 0;
  int leftPhase = 0, topPhase = 0, bottomPhase = 0, rightPhase = 0;
  bool hidden = true;

 private:
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
};

}  // namespace vorn
