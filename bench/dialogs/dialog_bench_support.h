// What the dialog benchmarks share: the queue pumped until empty, an item of
// a dialog template, and the frame window the dialogs are owned by.
#pragma once
#include <string>

#include "engine/builtins/settings_store.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn::dialog_bench {

inline void Paint() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

inline ItemTemplate Item(const char16_t* cls, const char16_t* text, WORD id, DWORD style, short x, short y, short cx,
                         short cy) {
  ItemTemplate item;
  item.className = cls;
  item.title = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

// The application's shown main frame, 900 by 600, with the settings in memory.
inline CFrameWnd* OpenBenchFrame(CWinApp& app) {
  auto* frame = new CFrameWnd;
  frame->deleteOnDestroy = true;
  frame->Create(nullptr, u"Bench", WS_OVERLAPPEDWINDOW, RECT{0, 0, 900, 600}, nullptr, 0);
  app.mainWindow = frame;
  frame->ShowWindow(SW_SHOW);
  InitSettingsFileName(u"");
  Paint();
  return frame;
}

}  // namespace vorn::dialog_bench
