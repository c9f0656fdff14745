/*
 * Works in two passes over the container: the first decides for each control with a window whether
 * it should show and refreshes linked values, the second applies just the differences in one
 * batch.
 */
#include "forms/core/page_controls.h"

#include <utility>
#include <vector>

#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/data_link.h"
#include "host/os/window_tree.h"

namespace vorn {

void ShowControlsForPage(IControlContainer* container, bool runMode) {
  if (!container) return;
  std::vector<std::pair<HWND, bool>> changes;
  for (int i = 0; i < container->ControlCount(); ++i) {
    CPellanPanelObject* c = container->ControlAt(i);
    HWND h = c ? c->WindowHandle() : nullptr;
    if (!h) continue;
    // In design the visible bit is ignored, so a control with visible off still shows on its page.
    const bool wanted = c->IsOnCurrentPage() && (!runMode || c->IsVisibleBit());
    if (wanted && c->Link().IsLinked() && !c->HasPendingEdit()) {
      c->Link().ReadLinkedValue();
      c->UpdateDisplay();
    }
    // The window's own bit: a hidden container's children read as hidden.
    if (((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0) == wanted) continue;
    changes.emplace_back(h, wanted);
  }
  if (changes.empty()) return;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(changes.size()));
  for (const auto& [h, wanted] : changes) {
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (wanted ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // Each call may answer a new handle that replaces the old one; null means the batch is gone
    // and must not be ended.
    if (batch) batch = DeferWindowPos(batch, h, nullptr, 0, 0, 0, 0, flags);
  }
  if (batch) EndDeferWindowPos(batch);
}

}  // namespace vorn
