// CSystemFrameWnd: a frame of the environment that works as an MDI child
// when its MDI flag is set (the environment always sets it) and as a plain
// window otherwise, and that can hold its caller in a modal loop: messages
// go through the type-ahead queue until the frame ends the loop (or the
// application ends). A headless run never blocks in it: the test clock and
// the queue drive it as they drive the main loop.
#pragma once
#include "app/mdi_child.h"

namespace vorn {

class CSystemFrameWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CSystemFrameWnd)

 public:
  ~CSystemFrameWnd() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* msg) override;

  // Runs until EndModalLoop, the frame's end or the application's quit.
  void RunModalLoop();
  // Ends a running modal loop; nothing when none runs.
  void EndModalLoop();
  bool InModalLoop() const { return modalEnded_ != nullptr; }

  bool mdiFlag = true;

 private:
  bool* modalEnded_ = nullptr;  // the running loop's flag (it lives on the loop's stack)
};

}  // namespace vorn
