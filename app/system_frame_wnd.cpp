/*
 * Switches a frame's default handling and key translation on its MDI flag, and runs a modal loop
 * whose end flag lives on the caller's stack.
 */
#include "app/system_frame_wnd.h"

#include <utility>

#include "app/the_app.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

VORN_IMPLEMENT_DYNCREATE(CSystemFrameWnd, CSystemMDIChildWnd)

CSystemFrameWnd::~CSystemFrameWnd() { EndModalLoop(); }

LRESULT CSystemFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return mdiFlag ? CSystemMDIChildWnd::DefWindowProc(message, wParam, lParam)
                 : DefWindowProcW(hwnd, message, wParam, lParam);
}

bool CSystemFrameWnd::PreTranslateMessage(MSG* msg) {
  if (mdiFlag) return CSystemMDIChildWnd::PreTranslateMessage(msg);
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
  // The frame's own accelerator table wins; the shared one serves when it has none.
  HACCEL keys = accelerators ? accelerators : sharedAccelerators;
  return keys != nullptr && TranslateAcceleratorW(hwnd, keys, msg) != 0;
}

void CSystemFrameWnd::RunModalLoop() {
  if (modalEnded_ != nullptr) return;
  bool ended = false;
  modalEnded_ = &ended;
  // The frame may go while the loop runs: its end sets the flag, which
  // lives here, not in the frame.
  PumpEnvironmentMessages(ended, false);
  // After a quit the flag is still false and the frame still there, so the pointer to this dying
  // local must be cleared. When `ended` is true the frame may be gone, and no member may be
  // touched.
  if (!ended) modalEnded_ = nullptr;
}

void CSystemFrameWnd::EndModalLoop() {
  // The pointer is cleared as the flag is set, so a second call, such as the destructor's, does
  // nothing.
  if (modalEnded_ != nullptr) *std::exchange(modalEnded_, nullptr) = true;
}

}  // namespace vorn
