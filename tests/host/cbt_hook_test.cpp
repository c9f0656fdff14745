// The creation hook (WH_CBT): HCBT_CREATEWND with the new handle before the
// window's first message, HCBT_DESTROYWND before WM_DESTROY, and a refusal
// that leaves no window behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// One log shared by the hook and the window procedure, so a single vector shows how their calls
// interleave.
std::vector<std::string> events;
// While true, the hook refuses new windows. It has to be reset right after the refused call, or
// later windows on this thread would be refused too.
bool refuseCreation = false;

LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const auto* cbt = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
    // IsWindow shows that the handle is already valid when the hook runs. The number is the
    // requested width, so a 30 by 20 window logs "create hook live 30".
    events.push_back("create hook " + std::string(IsWindow(reinterpret_cast<HWND>(wParam)) ? "live" : "dead") +
                     " " + std::to_string(cbt->lpcs->cx));
    // A nonzero answer to HCBT_CREATEWND makes CreateWindowExW return null.
    if (refuseCreation) return 1;
  }
  if (code == HCBT_DESTROYWND) events.push_back("destroy hook");
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETMINMAXINFO) events.push_back("getminmaxinfo");
  if (message == WM_NCCREATE) events.push_back("nccreate");
  if (message == WM_DESTROY) events.push_back("destroy");
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(CreationHook, ComesBeforeTheFirstMessageAndCanRefuse) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = u"CbtHookTest";
  RegisterClassExW(&wc);
  HHOOK hook = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  events.clear();
  HWND h = CreateWindowExW(0, u"CbtHookTest", u"", WS_OVERLAPPED, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  DestroyWindow(h);
  EXPECT_EQ(events, (std::vector<std::string>{"create hook live 30", "getminmaxinfo", "nccreate", "destroy hook",
                                              "destroy"}));
  // Emptied so that the checks below see just the refused creation.
  events.clear();
  refuseCreation = true;
  EXPECT_EQ(CreateWindowExW(0, u"CbtHookTest", u"", WS_OVERLAPPED, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  refuseCreation = false;
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "create hook live 30");
  // The refusal must take effect before WM_NCCREATE, so the procedure never learns of the window.
  EXPECT_EQ(std::count(events.begin(), events.end(), "nccreate"), 0);
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

}  // namespace
}  // namespace vorn
