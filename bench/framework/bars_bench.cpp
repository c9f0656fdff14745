// The framework's bars, measured headless in an MDI frame: one idle pass
// of the update handlers over three tool bars (60 buttons) and a status
// bar of six panes when nothing changed (nothing may be drawn again), and
// RecalcLayout of a frame with four docked bars, the status bar and the
// MDI client, before painting: once when nothing moves, once after the
// left bar was shown or hidden (the MDI client and the left and right dock
// bars move). Each row prints the best of five runs. Never run
// by the suite.
#include <cstdio>
#include <vector>

#include "bench/host/best_of_five.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/status_bar.h"
#include "host/framework/tool_bar.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

class BenchApp : public CWinApp {
  VORN_MESSAGE_MAP()
 public:
  void OnCommand(UINT) {}
  void OnUpdate(CommandUpdate* update) { update->Enable(update->id % 3 != 0); }
  void OnUpdatePane(CommandUpdate* update) { update->SetText(u"Record 1 of 200000"); }
};
const MessageMapEntry BenchApp::messageEntries[] = {
    VORN_COMMAND_RANGE(2000, 2099, BenchApp::OnCommand),
    VORN_UPDATE_RANGE(2000, 2099, BenchApp::OnUpdate),
    VORN_UPDATE_RANGE(30001, 30005, BenchApp::OnUpdatePane),
};
const MessageMap BenchApp::messageMap{"BenchApp", &CWinApp::messageMap, BenchApp::messageEntries};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace

int main() {
  BenchApp app;
  SetCurrentResourceHandle(LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str()));
  auto* frame = new CMDIFrameWnd;
  frame->deleteOnDestroy = true;
  if (!frame->LoadFrame(1100)) return 1;
  app.mainWindow = frame;
  frame->MoveWindow(0, 0, 1000, 700);
  frame->ShowWindow(SW_SHOW);

  CStatusBar status;
  status.Create(frame);
  const UINT panes[] = {ID_SEPARATOR, 30001, 30002, 30003, 30004, 30005};
  status.SetIndicators(panes, 6);
  frame->EnableDocking(CBRS_ALIGN_ANY);
  CToolBar bars[4];
  const UINT sides[4] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};
  for (int b = 0; b < 4; ++b) {
    std::vector<UINT> ids;
    for (int k = 0; k < 20; ++k) ids.push_back(static_cast<UINT>(2000 + 20 * b + k));
    bars[b].CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP);
    bars[b].SetButtons(ids.data(), static_cast<int>(ids.size()));
    bars[b].EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bars[b], sides[b]);
  }
  frame->ShowControlBar(&bars[3], false, false);  // three bars shown: 60 buttons
  app.OnIdle(0);
  Pump();
  for (CToolBar& bar : bars) UpdateWindow(bar.hwnd);
  UpdateWindow(status.hwnd);

  long repainted = 0;
  Row("idle pass, nothing changed: 3 tool bars (60 buttons), 6 panes", Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, true, true);
        RECT dirty;
        for (int b = 0; b < 3; ++b) repainted += GetUpdateRect(bars[b].hwnd, &dirty, 0);  // the shown ones
        repainted += GetUpdateRect(status.hwnd, &dirty, 0);
      }),
      "<= 100 us, no repaint");
  std::printf("%-64s %10ld\n", "  windows left to repaint by it (must be 0)", repainted);

  frame->ShowControlBar(&bars[3], true, false);
  Row("RecalcLayout: four docked bars, status bar, MDI client, unmoved",
      Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) frame->RecalcLayout();
      }),
      "<= 500 us");
  bool shown = true;
  Row("RecalcLayout after a docked bar was shown or hidden (all move)", Best(1000, [&] {
        for (int n = 0; n < 1000; ++n) {
          shown = !shown;
          bars[2].DelayShow(shown);
          frame->RecalcLayout();
        }
      }),
      "<= 500 us");
  frame->DestroyWindow();
  Pump();
  return 0;
}
