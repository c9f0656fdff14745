// The plain control the form benchmarks place: a BUTTON window over the
// control base, of a given kind, joining its container when made.
#pragma once
#include "controls/base/pellan_panel_object.h"
#include "forms/window/control_container.h"
#include "host/framework/wnd.h"

namespace vorn {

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
