// What the form benchmarks share: the headless main frame the form windows
// open in (made once, with the forms layer and the language library), and
// the plain control they place: a BUTTON window over the control base, of
// a given kind, joining its container when made; and a window sized by
// its client area.
#pragma once
#include "bench/forms/bench_frame.h"
#include "forms/core/control_base.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/startup/forms_layer.h"
#include "forms/core/container_interface.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn {

// The window at the frame's top left with a client area of that size.
inline void SizeClientArea(CWnd* window, int width, int height) {
  RECT outer{}, client{};
  window->GetWindowRect(&outer);
  window->GetClientRect(&client);
  window->MoveWindow(0, 0, width + (outer.right - outer.left - client.right),
                     height + (outer.bottom - outer.top - client.bottom));
}

class BenchControl : public CWnd, public CPellanPanelObject {
 public:
  BenchControl(IControlContainer* container, int kind, const char16_t* name = nullptr)
      : CPellanPanelObject(container, this) {
    kind_ = kind;
    className = u"BUTTON";
    style = WS_CHILD;
    if (name) defaultName = name;
    container->AddControl(this);
  }
  ISupports* QueryInterface(int id) override { return CPellanPanelObject::QueryInterface(id); }
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }

 protected:
  ~BenchControl() override {
    if (hwnd) DestroyWindow();
  }
  void PostNcDestroy() override {}
};

}  // namespace vorn
