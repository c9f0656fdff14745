#include "app/print_dlg_box.h"

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
constexpr int kCancelId = 2;  // IDCANCEL
}

const MessageMapEntry CPrintDlgBox::messageEntries[] = {
    VORN_COMMAND(kCancelId, CPrintDlgBox::OnCancel),
    VORN_MESSAGE(WM_CLOSE, CPrintDlgBox::OnClose),
};
const MessageMap CPrintDlgBox::messageMap{"CPrintDlgBox", &CWnd::messageMap, CPrintDlgBox::messageEntries};

bool CPrintDlgBox::Create(CWnd* owner, const std::u16string& document) {
  if (!CreateEx(0, nullptr, document.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{200, 200, 460, 300},
                owner, 0))
    return false;
  text_ = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 10, 240, 20, hwnd, nullptr, nullptr, nullptr);
  CreateWindowExW(0, u"Button", u"Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 90, 40, 80, 24, hwnd,
                  reinterpret_cast<HMENU>(static_cast<intptr_t>(kCancelId)), nullptr, nullptr);
  return true;
}

void CPrintDlgBox::SetPageText(const std::u16string& text) {
  if (text_) SetWindowTextW(text_, text.c_str());
}

void CPrintDlgBox::PumpMessages() {
  MSG msg;
  while (hwnd && PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void CPrintDlgBox::OnCancel() { cancelled = true; }

LRESULT CPrintDlgBox::OnClose(WPARAM, LPARAM) {
  cancelled = true;
  return 0;
}

}  // namespace vorn
