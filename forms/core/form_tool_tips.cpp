// The tool tips of a form: one tip control over the form's window, a tool
// for each control window whose speedTip is not empty.
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window.h"
#include "forms/services/form_face.h"
#include "host/os/common_controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

void AddTool(HWND tips, HWND window, std::u16string& text) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = ::vorn::GetParent(window);
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text.data();
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void CDefFormWind::DestroyToolTips() {
  if (toolTips_ && ::vorn::IsWindow(toolTips_)) ::vorn::DestroyWindow(toolTips_);
  toolTips_ = nullptr;
}

void CDefFormWind::CreateToolTips() {
  DestroyToolTips();
  if (!hwnd) return;
  toolTips_ = ::vorn::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd, nullptr,
                              nullptr, nullptr);
  if (!toolTips_) return;
  // Every control, nested ones too, in tab order.
  CPellanPanelObject* first = ControlCount() > 0 ? ControlAt(0) : nullptr;
  CPellanPanelObject* c = first;
  for (int guard = 0; c && guard < 100000; ++guard) {
    HWND window = c->WindowHandle();
    std::u16string& tip = c->Aggregate()->speedTip;
    if (window && !tip.empty()) {
      AddTool(toolTips_, window, tip);
      // An editor's inner windows show the editor's tip as well.
      if (c->Kind() == kKindEditor)
        for (HWND child = ::vorn::GetWindow(window, GW_CHILD); child; child = ::vorn::GetWindow(child, GW_HWNDNEXT))
          AddTool(toolTips_, child, tip);
    }
    IControlContainer* container = c->Container();
    c = container ? container->NextControl(c) : nullptr;
    if (c == first) break;
  }
  IFormFace* form = FormFace();
  const bool show = !form || form->ShowsSpeedTips();
  SendMessageW(toolTips_, TTM_ACTIVATE, show ? 1 : 0, 0);
}

}  // namespace vorn
