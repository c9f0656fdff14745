#include "forms/core/designer_hook.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

struct HookState {
  HHOOK hook = nullptr;
  int uses = 0;
  std::unordered_map<HWND, HWND> redirects = std::unordered_map<HWND, HWND>(10);
  std::vector<HWND> exempt;
};

HookState& State() {
  static HookState state;
  return state;
}

// The window that receives the mouse of `under`, or null: the first window
// up from it that is exempt (none) or a redirected surface (its target).
HWND RedirectTarget(HWND under) {
  HookState& s = State();
  if (s.redirects.empty()) return nullptr;
  for (HWND h = under; h; h = GetParent(h)) {
    if (std::find(s.exempt.begin(), s.exempt.end(), h) != s.exempt.end()) return nullptr;
    auto it = s.redirects.find(h);
    if (it != s.redirects.end()) return it->second == under ? nullptr : it->second;
  }
  return nullptr;
}

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

WPARAM KeyFlags(UINT message) {
  if (message == WM_LBUTTONUP) return 0;
  WPARAM flags = 0;
  if (Down(VK_SHIFT)) flags |= MK_SHIFT;
  if (Down(VK_CONTROL)) flags |= MK_CONTROL;
  if (Down(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (Down(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (Down(VK_RBUTTON)) flags |= MK_RBUTTON;
  return flags;
}

}  // namespace

CDesignerHook::CDesignerHook() {
  HookState& s = State();
  if (s.uses++ == 0) s.hook = UniSetWindowsHookEx(WH_MOUSE, DesignerHook, nullptr, GetCurrentThreadId());
}

CDesignerHook::~CDesignerHook() {
  HookState& s = State();
  if (--s.uses == 0 && s.hook) {
    UnhookWindowsHookEx(s.hook);
    s.hook = nullptr;
  }
}

void CDesignerHook::RedirectAdd(HWND window, HWND target) { State().redirects[window] = target; }
void CDesignerHook::RedirectRemove(HWND window) { State().redirects.erase(window); }
void CDesignerHook::ExemptAdd(HWND window) { State().exempt.push_back(window); }

void CDesignerHook::ExemptRemove(HWND window) {
  auto& list = State().exempt;
  auto it = std::find(list.begin(), list.end(), window);
  if (it != list.end()) list.erase(it);
}

HHOOK CDesignerHook::HookHandle() { return State().hook; }
int CDesignerHook::UseCount() { return State().uses; }

void CDesignerHook::ForgetRedirects() {
  State().redirects.clear();
  State().exempt.clear();
}

LRESULT DesignerHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* data = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
  HWND target = code >= 0 && data ? RedirectTarget(data->hwnd) : nullptr;
  if (!target) return CallNextHookEx(State().hook, code, wParam, lParam);
  const auto message = static_cast<UINT>(wParam);
  POINT point = data->pt;
  ScreenToClient(target, &point);
  const LPARAM packed = static_cast<LPARAM>((static_cast<uint32_t>(point.y) << 16) | (point.x & 0xFFFF));
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
    UniPostMessage(data->hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(GetAncestor(target, GA_ROOT)),
                   static_cast<LPARAM>((message << 16) | (data->wHitTestCode & 0xFFFF)));
  UniPostMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), static_cast<LPARAM>((message << 16) + HTCLIENT));
  UniPostMessage(target, message, KeyFlags(message), packed);
  return 1;
}

}  // namespace vorn
