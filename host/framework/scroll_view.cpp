#include "host/framework/scroll_view.h"

#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CScrollView::messageEntries[] = {
    VORN_MESSAGE(WM_HSCROLL, CScrollView::OnScroll),
    VORN_MESSAGE(WM_VSCROLL, CScrollView::OnScroll),
};
const MessageMap CScrollView::messageMap{"CScrollView", &CView::messageMap, CScrollView::messageEntries};
VORN_IMPLEMENT_DYNAMIC(CScrollView, CView)

LRESULT CScrollView::OnScroll(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  HWND owner = vorn::GetParent(hwnd);
  if (!owner || !current) return Default();
  return SendMessageW(owner, current->message, wParam, lParam);
}

}  // namespace vorn
